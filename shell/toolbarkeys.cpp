/*
 * Lets the keyboard reach the main window's two toolbars. F10 puts the focus on the leftmost
 * reachable button of the top toolbar, Tab and Shift+Tab on either toolbar cross over to the
 * other, and the arrow keys step round the one that has the focus. One event filter on the top
 * buttons, the side bar and its buttons handles the keys. Entering a toolbar from elsewhere
 * remembers the focused widget in m_before, and Esc returns the focus there. The side toolbar
 * stays shown while the keys are on it, and hides again on leave() or when the focus moves on
 * within the window.
 */
#include "shell/toolbarkeys.h"

#include "platform/axbutton.h"
#include "platform/forms.h"
#include "platform/popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

#include <algorithm>

namespace {
// The picture buttons of a bar that the keyboard can reach, in the order of `position`.
template <class Position> QList<QWidget*> reachableButtons(const QWidget* bar, Position position)
{
    // The bar is searched afresh on each call, so a button hidden or disabled since the last key
    // is no longer a stop.
    QList<AxButton*> buttons;
    for (AxButton* b : bar->findChildren<AxButton*>()) {
        if (b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus)
            buttons << b;
    }
    std::sort(buttons.begin(), buttons.end(),
              [&](const AxButton* a, const AxButton* b) { return position(a) < position(b); });
    return QList<QWidget*>(buttons.begin(), buttons.end());
}
} // namespace

ToolbarKeys::ToolbarKeys(QWidget* window, QWidget* topToolbar, SideToolbar side, QMdiArea* clientArea)
    : QObject(window), m_window(window), m_topToolbar(topToolbar), m_side(std::move(side)),
      m_clientArea(clientArea)
{
    // A window shortcut, so F10 works wherever the focus is inside the window.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &ToolbarKeys::enter);
    for (AxButton* b : topToolbar->findChildren<AxButton*>())
        b->installEventFilter(this);
    // The side bar itself is filtered too, as it is a stop of its own.
    m_side.bar->installEventFilter(this);
    for (AxButton* b : m_side.bar->findChildren<AxButton*>())
        b->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &ToolbarKeys::focusChanged);
}

QList<QWidget*> ToolbarKeys::topStops() const
{
    return reachableButtons(m_topToolbar, [](const QWidget* w) { return w->x(); });
}

QList<QWidget*> ToolbarKeys::sideStops() const
{
    // The bar comes first: with buttons at y 0 and 40 the stops are bar, 0, 40, so Up from the top
    // button lands on the bar and Down from the last button wraps to it.
    return QList<QWidget*>{m_side.bar} +
           reachableButtons(m_side.bar, [](const QWidget* w) { return w->y(); });
}

bool ToolbarKeys::onSideToolbar(const QWidget* w) const
{
    // A null widget is never on the side toolbar.
    return w && (w == m_side.bar || m_side.bar->isAncestorOf(w));
}

void ToolbarKeys::enter()
{
    const QList<QWidget*> row = topStops();
    if (row.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    // Only a focus from outside both toolbars is remembered, so F10 or Tab pressed on a toolbar
    // keeps the place Esc returns to.
    if (!focus || (!m_topToolbar->isAncestorOf(focus) && !onSideToolbar(focus)))
        m_before = focus;
    row.first()->setFocus(Qt::ShortcutFocusReason);
}

void ToolbarKeys::enterSideToolbar()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (!m_topToolbar->isAncestorOf(focus) && !onSideToolbar(focus)))
        m_before = focus;
    // The bar is made shown before it is given the focus.
    m_side.setShownForKeys(true);
    m_side.bar->setFocus(Qt::TabFocusReason);
}

void ToolbarKeys::step(const QList<QWidget*>& stops, QWidget* from, int by)
{
    const qsizetype at = stops.indexOf(from);
    // A widget that is no longer a stop, such as one just disabled, leaves the focus where it is.
    if (at < 0)
        return;
    // Adding the size keeps the index positive: three stops, at 0, by -1 gives (0 - 1 + 3) % 3 =
    // 2, the last stop.
    stops.at((at + by + stops.size()) % stops.size())->setFocus(Qt::TabFocusReason);
}

void ToolbarKeys::leave()
{
    // The remembered widget must still be shown and still inside the window.
    if (m_before && m_before->isVisible() && m_window->isAncestorOf(m_before)) {
        m_before->setFocus(Qt::ShortcutFocusReason);
    } else if (QMdiSubWindow* child = m_clientArea->activeSubWindow()) {
        // What had the focus is gone: the active child window takes it back, where it last had it.
        if (auto* form = qobject_cast<Form*>(child->widget()))
            form->activate();
        else
            child->setFocus(Qt::ShortcutFocusReason);
    } else {
        m_window->setFocus(Qt::ShortcutFocusReason);
    }
    // The side toolbar stays shown only if the focus came back to it.
    if (!onSideToolbar(QApplication::focusWidget()))
        m_side.setShownForKeys(false);
}

void ToolbarKeys::focusChanged(QWidget* old, QWidget* now)
{
    // The side toolbar hides again once the focus has gone on to another control of the window; a
    // menu, a dialog or another window opened from it leaves it shown, as the focus comes back.
    if (onSideToolbar(old) && now && !onSideToolbar(now) && (now == m_window || m_window->isAncestorOf(now)))
        m_side.setShownForKeys(false);
}

bool ToolbarKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped, so keypad Enter counts as an unmodified Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool side = onSideToolbar(w);
    const bool bar = w == m_side.bar;

    // Shift+Tab arrives as Backtab; Ctrl+Tab and other modified Tabs fall through to the modifier
    // check and pass on.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier)) {
        // The two toolbars are one stop each: Tab goes over to the other.
        if (side)
            enter();
        else
            enterSideToolbar();
        return true;
    }
    if (side && Popup::isMenuKey(key)) {
        // The side toolbar's menu opens at the top-right corner of the focused stop.
        m_side.menuRequested(w->mapToGlobal(QPoint(w->width(), 0)));
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (side)
            return QObject::eventFilter(watched, event);
        step(topStops(), w, key->key() == Qt::Key_Left ? -1 : 1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!side)
            return QObject::eventFilter(watched, event); // Down opens a drop-down part
        step(sideStops(), w, key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Space:
        if (!bar)
            return QObject::eventFilter(watched, event); // a button presses itself
        m_side.pressed();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The bar has no click of its own, so Enter on it calls the side toolbar's pressed
        // handler.
        if (bar)
            m_side.pressed();
        else
            static_cast<AxButton*>(w)->click();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
