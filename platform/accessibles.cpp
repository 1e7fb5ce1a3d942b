#include "platform/accessibles.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Qt calls the container of the pages a filler.
QAccessibleInterface* tabWidgetAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QTabWidget") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

// Qt announces a focus change once the focus-in handler of the widget receiving it and the
// listeners of the change have returned. When one of them passed the focus on (a box opening its
// panel, a child frame handing the focus to its control), the widget it left is announced after the
// one that has the focus. So when the focus moved more than once in one go, the widget that has it
// is announced again once the handling is over.
void announceFocusAsItEnds()
{
    static int changes = 0;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [] {
        if (changes++ > 0)
            return; // the announcement is queued already
        QMetaObject::invokeMethod(
            qApp,
            [] {
                const bool passedOn = changes > 1;
                changes = 0;
                QWidget* focus = QApplication::focusWidget();
                // Menus announce their own items.
                if (!passedOn || !focus || focus->inherits("QMenu") || focus->inherits("QMenuBar"))
                    return;
                QAccessibleEvent event(focus, QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
    });
}

class PageTurnKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* tabs = static_cast<QTabWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && !back) ||
            tabs->count() < 2 || tabs->tabBar()->hasFocus())
            return false;
        // With the tab bar out of reach for the turn, the focus stays put until the new page takes it.
        QTabBar* bar = tabs->tabBar();
        const Qt::FocusPolicy policy = bar->focusPolicy();
        bar->setFocusPolicy(Qt::NoFocus);
        tabs->setCurrentIndex((tabs->currentIndex() + (back ? -1 : 1) + tabs->count()) % tabs->count());
        bar->setFocusPolicy(policy);
        return true;
    }
};

} // namespace

void installPanelAndFocusAccessibles()
{
    static const bool installed = [] {
        QAccessible::installFactory(tabWidgetAccessible);
        announceFocusAsItEnds();
        return true;
    }();
    Q_UNUSED(installed);
}

void nameTabPages(QTabWidget* tabs, const QString& name)
{
    tabs->setAccessibleName(name);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->widget(i)->setAccessibleName(tabs->tabText(i).remove(QLatin1Char('&')));
}

void turnPagesStraight(QTabWidget* tabs)
{
    tabs->installEventFilter(new PageTurnKeys(tabs));
}
