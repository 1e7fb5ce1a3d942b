#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

// A window's controls as a test reaches them: by their given names (objectName), the way the
// program names them; windows keep their controls to themselves. A name that finds no control, or
// more than one, is a mistake in the test: it stops the test program with the name.
namespace Controls {
[[noreturn]] inline void missing(const QObject* window, const QString& name, const char* why)
{
    std::fprintf(stderr, "control \"%s\" of %s: %s\n", qPrintable(name),
                 qPrintable(window ? window->objectName() : QStringLiteral("(no window)")), why);
    std::abort();
}
} // namespace Controls

// The one control of type T named `name` inside `window` (menus and their items included).
template <class T> T* control(const QObject* window, const QString& name)
{
    const QList<T*> found = window ? window->findChildren<T*>(name) : QList<T*>();
    if (found.isEmpty())
        Controls::missing(window, name, "not found");
    if (found.size() > 1)
        Controls::missing(window, name, "more than one: give the index of a control array");
    return found.first();
}

// A member of a control array: the controls share the name and their Index property tells them apart.
template <class T> T* control(const QObject* window, const QString& name, int index)
{
    if (window) {
        for (T* c : window->findChildren<T*>(name)) {
            if (c->property("Index").toInt() == index)
                return c;
        }
    }
    Controls::missing(window, name + QStringLiteral("(%1)").arg(index), "not found");
}
