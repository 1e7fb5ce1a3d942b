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
