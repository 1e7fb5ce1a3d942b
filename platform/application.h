#pragma once

#include <QApplication>

// The program's application object. Its notify() is the last-resort guard: an exception that a
// handler let through is shown as a message, and the program goes on instead of ending.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
