#include "shell/startup.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/maintenance.h"
#include "shell/programicon.h"
#include "shell/splashwindow.h"
#include "shell/windowrequests.h"

#include "platform/forms.h"
#include "platform/msghost.h"

void startProgram()
{
    globals().splashIsAboutBox = false;
    globals().toolbarPinned = false;
    useProgramIcon();
    WindowRequests::install();
    // When the screen check has unloaded the splash already, its showWindow() does nothing.
    Forms::get<SplashWindow>()->showWindow();
}

void tellUnusableRecordDatabases()
{
    for (const QString& path : {DbFiles::systemPath(), DbFiles::contrastPath()}) {
        try {
            Maintenance::checkRecordDatabase(path);
        } catch (const DbError& e) {
            Message::notice(fileFailureText(path, e));
        }
    }
}
