#include "platform/accessibles.h"

#include <QAccessibleWidget>
#include <QApplication>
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
