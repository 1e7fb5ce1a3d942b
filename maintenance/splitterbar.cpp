#include "maintenance/splitterbar.h"

#include "platform/controls.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace {
class SplitterBarAccessible : public QAccessibleWidget
{
public:
    explicit SplitterBarAccessible(SplitterBar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = bar()->isOpen();
        s.collapsed = !bar()->isOpen();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit bar()->toggleRequested();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SplitterBar* bar() const { return static_cast<SplitterBar*>(widget()); }
};

QAccessibleInterface* splitterBarAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(SplitterBar::staticMetaObject.className()) && object->isWidgetType())
        return new SplitterBarAccessible(static_cast<SplitterBar*>(object));
    return nullptr;
}
} // namespace

SplitterBar::SplitterBar(QWidget* parent) : QFrame(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(splitterBarAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // By Tab only: a click on the bar begins a drag and leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

void SplitterBar::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SplitterBar::keyPressEvent(QKeyEvent* event)
{
    // A key that one of its buttons leaves (Enter, the arrows) goes on to the window: Enter presses
    // the button there, and the bar opens, closes and moves only by keys pressed on the bar itself.
    if (!hasFocus()) {
        QFrame::keyPressEvent(event);
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit toggleRequested();
        return;
    }
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        emit moveRequested(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QFrame::keyPressEvent(event);
}

void SplitterBar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    paintFocusFrame(this);
}
