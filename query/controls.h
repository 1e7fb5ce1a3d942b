#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QObject;
class QWidget;

// Gives a control its given name, so that findChild finds it by that name, and returns it.
template <class T> T* named(T* control, const char* givenName)
{
    control->setObjectName(QString::fromLatin1(givenName));
    return control;
}

// One item of a pop-up menu: its caption, its given name, where the window keeps it and what it runs.
struct MenuItem
{
    QString caption;
    const char* givenName;
    QAction** action;
    std::function<void()> handler;
};

// A pop-up menu of the given items, in their order. Pop-up menus never stand in a menu bar.
QMenu* buildPopupMenu(QWidget* parent, const QString& title, const char* givenName,
                      std::initializer_list<MenuItem> items);
