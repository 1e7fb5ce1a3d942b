/*
 * Builds a pop-up menu from a list of items, naming the menu and each action and connecting its
 * handler.
 */
#include "query/controls.h"

#include <QAction>
#include <QMenu>

QMenu* buildPopupMenu(QWidget* parent, const QString& title, const char* givenName,
                      std::initializer_list<MenuItem> items)
{
    auto* menu = named(new QMenu(title, parent), givenName);
    for (const MenuItem& item : items) {
        QAction* action = named(menu->addAction(item.caption), item.givenName);
        QObject::connect(action, &QAction::triggered, parent, item.handler);
        // A null slot is allowed, for items the window never needs again.
        if (item.action)
            *item.action = action;
    }
    return menu;
}
