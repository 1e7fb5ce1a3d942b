#pragma once

class QString;
class QTabWidget;

// What screen readers hear beyond what each control tells of itself: a tab widget is a panel, named
// with nameTabPages(); and a focus change is told where it ends, so that a widget that passed the
// focus on while it received it (a box opening its panel) is not the last one heard. Installed
// once, by the first window.
void installPanelAndFocusAccessibles();

// Names a tab widget for screen readers, and each of its pages by its tab's caption.
void nameTabPages(QTabWidget* tabs, const QString& name);

// Ctrl+Tab and Ctrl+Shift+Tab turn a tab widget's page, as in Qt, but move the focus once, from the
// page left straight to the page shown: Qt's own turn hides the page under the focus first, which
// passes the focus through the tab bar, and a screen reader announces the tab bar on the way. On the
// tab bar itself the keys keep Qt's way.
void turnPagesStraight(QTabWidget* tabs);
