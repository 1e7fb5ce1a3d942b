#pragma once

#include "platform/msghost.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class MessageDialog;

// Answers the program's own message boxes (the Qt host, not the scripted one) as they come up, so
// that a test can look at the real box: each box is handed to a check that returns the answer to
// press. The program's host is in use while this object lives; the host before it comes back after.
class ProgramBoxes : public QObject
{
public:
    using Check = std::function<Mb::Result(MessageDialog& box)>;
    explicit ProgramBoxes(Check check);
    ~ProgramBoxes() override;

    int answered() const { return m_answered; }

    // The screen area the box may use, and whether the box and every one of its buttons lie in it.
    static QRect availableArea(const MessageDialog& box);
    static bool onScreen(const MessageDialog& box);

private:
    void poll();

    Check m_check;
    QTimer m_timer;
    MessageHost* m_previous;
    int m_answered = 0;
};
