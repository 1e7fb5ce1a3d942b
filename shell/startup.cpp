#include "shell/startup.h"

#include "core/globals.h"
#include "shell/programicon.h"
#include "shell/splashwindow.h"
#include "shell/windowrequests.h"

#include "platform/forms.h"

void startProgram()
{
    globals().splashIsAboutBox = false;
    globals().toolbarPinned = false;
    useProgramIcon();
    WindowRequests::install();
    // When the screen check has unloaded the splash already, its showWindow() does nothing.
    Forms::get<SplashWindow>()->showWindow();
}
