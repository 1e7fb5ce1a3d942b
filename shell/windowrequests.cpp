#include "shell/windowrequests.h"

#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "query/detailfill.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"

#include <QScopedValueRollback>

void WindowRequests::install()
{
    static WindowRequests requests;
    setWorkspace(&requests);
}

void WindowRequests::pointerAtLeftEdge(int x)
{
    if (MainWindow* main = Forms::slot<MainWindow>().data())
        main->toolbarAutoHide(x);
}

void WindowRequests::setTaskButtonVisible(Child child, bool visible)
{
    // Never reaches for a main window that is not there (the frame may be closing).
    if (MainWindow* main = Forms::slot<MainWindow>().data())
        main->setTaskButtonVisible(child, visible);
}

void WindowRequests::showMainWindow()
{
    Forms::get<MainWindow>()->showWindow();
}

void WindowRequests::openParametricQuery()
{
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    w->showWindow();
    w->activate();
    w->setFrameState(Form::FrameState::Normal);
}

void WindowRequests::closeParametricQuery()
{
    // Query window 2 closes the parametric query window as it loads; not when that window is
    // loading it to show its result there, which would end the command the user gave it.
    if (m_parametricQueryReachingTarget)
        return;
    Forms::unload<ParametricQueryWindow>();
}

ResultView& WindowRequests::resultView(Child child)
{
    const QScopedValueRollback reaching(m_parametricQueryReachingTarget, true);
    switch (child) {
    case Child::QueryWindow1:
        return *Forms::get<QueryWindow1>();
    case Child::QueryWindow2:
        return *Forms::get<QueryWindow2>();
    case Child::InputWindow:
        break;
    }
    return *Forms::get<InputWindow>();
}

void WindowRequests::showRecordDetails(Recordset* rs)
{
    DetailFill::fill(rs, DetailFill::Trim::None);
}

void WindowRequests::reloadActiveQueryWindow()
{
    if (auto* query = qobject_cast<QueryWindow*>(Forms::activeMdiChild()))
        query->reloadList();
}

void WindowRequests::closeSplash()
{
    Forms::unload<SplashWindow>();
}
