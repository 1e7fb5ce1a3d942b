#pragma once

#include <QAction>
#include <QMenu>

#include <initializer_list>
#include <type_traits>

// One item of a menu built from a table: where the window keeps the action, its caption, its object
// name (the name the item was given) and the window's handler it runs.
template <class Window> struct MenuItem
{
    QAction** action;
    const char* caption;
    const char* objectName;
    void (Window::*handler)();
};

// Adds the items to the menu in table order, each connected to its handler on the window.
template <class Window>
void addMenuItems(QMenu* menu, Window* window,
                  std::initializer_list<MenuItem<std::type_identity_t<Window>>> items)
{
    for (const MenuItem<Window>& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.objectName));
        QObject::connect(action, &QAction::triggered, window, item.handler);
        *item.action = action;
    }
}
