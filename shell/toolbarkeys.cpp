#include "shell/toolbarkeys.h"

#include "platform/axbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

#include <algorithm>

ToolbarKeys::ToolbarKeys(QWidget* window, QWidget* toolbar, QMdiArea* clientArea)
    : QObject(window), m_window(window), m_toolbar(toolbar), m_clientArea(clientArea)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &ToolbarKeys::enter);
    for (AxButton* b : toolbar->findChildren<AxButton*>())
        b->installEventFilter(this);
}

QList<AxButton*> ToolbarKeys::buttons() const
{
    QList<AxButton*> reachable;
    for (AxButton* b : m_toolbar->findChildren<AxButton*>()) {
        if (b->isVisible() && b->isEnabled())
            reachable << b;
    }
    std::sort(reachable.begin(), reachable.end(), [](AxButton* a, AxButton* b) { return a->x() < b->x(); });
    return reachable;
}

void ToolbarKeys::enter()
{
    const QList<AxButton*> row = buttons();
    if (row.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_toolbar->isAncestorOf(focus))
        m_before = focus;
    row.first()->setFocus(Qt::ShortcutFocusReason);
}

void ToolbarKeys::step(AxButton* from, int by)
{
    const QList<AxButton*> row = buttons();
    const qsizetype at = row.indexOf(from);
    if (at < 0)
        return;
    row.at((at + by + row.size()) % row.size())->setFocus(Qt::TabFocusReason);
}

void ToolbarKeys::leave()
{
    if (m_before && m_before->isVisible() && m_window->isAncestorOf(m_before)) {
        m_before->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // What had the focus is gone: the active child window takes it back, where it last had it.
    if (QMdiSubWindow* child = m_clientArea->activeSubWindow()) {
        child->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    m_window->setFocus(Qt::ShortcutFocusReason);
}

bool ToolbarKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* button = static_cast<AxButton*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
        step(button, -1);
        return true;
    case Qt::Key_Right:
        step(button, 1);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
