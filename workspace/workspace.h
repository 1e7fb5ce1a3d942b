#pragma once

#include <QString>

class Recordset;
struct RecordSource;

// A window that shows a result that another window chooses: query windows 1 and 2 and the input
// window show what the parametric query finds.
class ResultView
{
public:
    virtual ~ResultView() = default;
    // Shows the rows of `source` in the database file at `path`, the grid's caption naming the
    // database `dbName`. On failure the view keeps what it showed and the failure is told; false then.
    virtual bool showResult(const QString& path, const RecordSource& source, const QString& dbName) = 0;
    // Shows the window and gives it the focus.
    virtual void present() = 0;
};

// What a window asks of the program's frame, the main window, which implements it: windows reach
// each other through it, never through each other's headers. There is none while no main window is
// loaded (a window under test on its own): workspace() is null then and a window carries on alone.
class Workspace
{
public:
    // The child windows that have a task button and can show a chosen result.
    enum class Child { QueryWindow1, QueryWindow2, InputWindow };

    virtual ~Workspace() = default;

    // The side toolbar's auto-hide rule for the pointer at `x` from the left edge of a surface.
    virtual void pointerAtLeftEdge(int x) = 0;
    // A child window's task button shows while the window is open.
    virtual void setTaskButtonVisible(Child child, bool visible) = 0;
    // The main window shown again (the simple window's way back).
    virtual void showMainWindow() = 0;
    // The parametric query window, opened in front of the query windows; closed with them, except
    // while it is loading the window that shows its result (resultView()).
    virtual void openParametricQuery() = 0;
    virtual void closeParametricQuery() = 0;
    // The child window that shows a result the parametric query chooses, loaded when it is not.
    virtual ResultView& resultView(Child child) = 0;
    // The current row of a result (the first when none is current) in the detail window, every
    // value as stored. Throws DbError when the result has no row.
    virtual void showRecordDetails(Recordset* rs) = 0;
    // The query window the user works in lists its database again, when a query window is active.
    virtual void reloadActiveQueryWindow() = 0;
    // The splash window goes, so that a message at start-up is not hidden behind it.
    virtual void closeSplash() = 0;
};

// The program's frame, or null while there is none.
Workspace* workspace();
// The main window sets itself while it exists; nullptr clears it.
void setWorkspace(Workspace* frame);
