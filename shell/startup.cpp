#include "shell/startup.h"

#include "core/globals.h"
#include "shell/programicon.h"
#include "shell/splashwindow.h"

#include "platform/forms.h"

void startProgram()
{
    globals().AboutMode = 0;
    globals().ToolbarFixed = QStringLiteral("0");
    useProgramIcon();
    // When the screen check has unloaded the splash already, its showWindow() does nothing.
    Forms::get<SplashWindow>()->showWindow();
}
