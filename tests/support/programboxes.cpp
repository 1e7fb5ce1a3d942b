/*
 * Answers the program's message boxes in tests. A timer firing every 5 ms looks for a visible
 * active modal MessageDialog and hands it to the check, then clicks the button for the returned
 * answer. The constructor saves the current host and sets it to nullptr, and the destructor
 * restores the saved host.
 */
#include "programboxes.h"

#include "platform/messagedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>

ProgramBoxes::ProgramBoxes(Check check) : m_check(std::move(check)), m_previous(&messageHost())
{
    setMessageHost(nullptr);
    connect(&m_timer, &QTimer::timeout, this, &ProgramBoxes::poll);
    m_timer.start(5);
}

ProgramBoxes::~ProgramBoxes()
{
    setMessageHost(m_previous);
}

void ProgramBoxes::poll()
{
    auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    const Mb::Result answer = m_check(*box);
    // Counts every box given to the check, including one whose answer has no button.
    ++m_answered;
    if (QAbstractButton* b = box->button(answer)) {
        b->click();
        return;
    }
    box->reject(); // never leave a test blocked on a box
}

QRect ProgramBoxes::availableArea(const MessageDialog& box)
{
    return box.screen()->availableGeometry();
}

bool ProgramBoxes::onScreen(const MessageDialog& box)
{
    const QRect area = availableArea(box);
    if (!area.contains(box.frameGeometry()))
        return false;
    for (const QAbstractButton* b : box.buttons()) {
        // A hidden button counts as off screen.
        if (!b->isVisible() || !area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            return false;
    }
    return true;
}
