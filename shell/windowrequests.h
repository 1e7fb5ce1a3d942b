#pragma once

#include "workspace/workspace.h"

// What the windows ask of the program's frame, answered here, where every window is known: the
// other window folders reach each other only through this. Requests about the main window's own
// controls (side toolbar, task buttons) do nothing while it is not loaded; showing it loads it.
class WindowRequests final : public Workspace
{
public:
    // Makes the requests answered from here (at start-up, and in tests).
    static void install();

    void pointerAtLeftEdge(int x) override;
    void setTaskButtonVisible(Child child, bool visible) override;
    void showMainWindow() override;
    void openParametricQuery() override;
    void closeParametricQuery() override;
    ResultView& resultView(Child child) override;
    void showRecordDetails(Recordset* rs) override;
    void reloadActiveQueryWindow() override;
    void closeSplash() override;

private:
    // Set while the parametric query reaches the window that shows its result, loading it.
    bool m_parametricQueryReachingTarget = false;
};
