#pragma once

#include <QPoint>

class QKeyEvent;
class QMenu;
class QWidget;

// Pop-up menus. They do not block: the menu opens and its items run their handlers later.
// The last menu popped up is kept for tests.
namespace Popup {
void atPointer(QMenu* menu);
// The menu of a control: at the pointer while it is over the control (a click), else just below
// the control (the keyboard).
void forControl(QMenu* menu, QWidget* control);
void atTwips(QMenu* menu, QWidget* window, int xTwips, int yTwips);
// At a point of the screen, e.g. the current cell of a grid whose menu was opened by key.
void at(QMenu* menu, const QPoint& globalPos);
QMenu* last();
void clearLast();
// The keys that open a control's right-button menu: the Menu key and Shift+F10.
bool isMenuKey(const QKeyEvent* key);
} // namespace Popup
