/*
 * Opens QMenus without blocking: at the pointer, below a control, at a twips position or at a
 * screen point. Each menu opened is recorded in a guarded pointer that last() reads and
 * clearLast() empties.
 */
#include "platform/popup.h"

#include "platform/units.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QMenu>& lastMenu()
{
    // A QPointer turns null when the menu is destroyed, so last() never returns a deleted menu.
    static QPointer<QMenu> menu;
    return menu;
}
} // namespace

namespace Popup {

void atPointer(QMenu* menu)
{
    at(menu, QCursor::pos());
}

void at(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    lastMenu() = menu;
    menu->popup(globalPos);
}

void forControl(QMenu* menu, QWidget* control)
{
    if (!menu)
        return;
    if (!control || control->rect().contains(control->mapFromGlobal(QCursor::pos()))) {
        atPointer(menu);
        return;
    }
    lastMenu() = menu;
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

void atTwips(QMenu* menu, QWidget* window, int xTwips, int yTwips)
{
    if (!menu)
        return;
    lastMenu() = menu;
    const QPoint local(twipsToPx(xTwips), twipsToPx(yTwips));
    // Without a window, the converted point is taken as screen coordinates. Twips divide down: 100
    // twips give 6 pixels.
    menu->popup(window ? window->mapToGlobal(local) : local);
}

QMenu* last()
{
    return lastMenu().data();
}

void clearLast()
{
    lastMenu() = nullptr;
}

bool isMenuKey(const QKeyEvent* key)
{
    // The keypad flag is masked off, so a key reported from the keypad still matches.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace Popup
