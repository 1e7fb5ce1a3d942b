#pragma once

#include <QApplication>

// The program's application object. Its notify() is the last-resort guard: every handler catches its
// own failures at its boundary (Handler::run), so an exception that reaches Qt's event delivery is a
// fault of the program. The guard logs it, shows it as the boundary does, and the program goes on
// instead of ending.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The windows ask for 宋体: maps it, and the default font, to a CJK font the system has.
    static void useProgramFonts();

    // What the guard does with the failure being handled (called inside a catch block): logs the
    // receiver and the event it escaped from, and shows it.
    static void reportEscaped(const QObject* receiver, const QEvent* event);
};
