#pragma once

#include "platform/forms.h"

class QPushButton;

// The maintenance window: restores the input hint's welcome text in the settings row, through a
// connection of its own. Opened modally by a double-click on the main window's side toolbar.
class MaintenanceWindow : public Form
{
    Q_OBJECT
public:
    MaintenanceWindow();

private:
    // Writes the welcome text into the settings row and says so; a settings database that cannot
    // be opened or written is reported and nothing is changed.
    void restoreWelcomeText();

    QPushButton* m_restoreWelcomeButton;
};
