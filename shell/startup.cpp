#include "shell/startup.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/maintenance.h"
#include "data/pictureslots.h"
#include "data/replacementlookup.h"
#include "data/userexport.h"
#include "shell/programicon.h"
#include "shell/splashwindow.h"
#include "shell/windowrequests.h"

#include "platform/forms.h"
#include "platform/msghost.h"

#include <functional>

void startProgram()
{
    globals().splashIsAboutBox = false;
    globals().toolbarPinned = false;
    useProgramIcon();
    WindowRequests::install();
    // When the screen check has unloaded the splash already, its showWindow() does nothing.
    Forms::get<SplashWindow>()->showWindow();
}

void tellUnusableDatabaseFiles()
{
    struct DatabaseFile
    {
        QString path;
        std::function<void()> check; // what the file's user opens and expects
    };
    const auto recordDatabase = [](const QString& path) {
        return DatabaseFile{path, [path] { Maintenance::checkRecordDatabase(path); }};
    };
    // The settings (main window), the user database, Factory.pvq and Kind.pvq (input window) were
    // checked and told as their windows loaded; the query windows list the system database, but
    // without its base-unit columns.
    const DatabaseFile files[] = {
        recordDatabase(DbFiles::systemPath()),
        {DbFiles::userpicPath(), &PictureSlotTable::check},
        {DbFiles::tempPath(), [] { ReplacementLookup::checkScratchDatabase(DbFiles::tempPath()); }},
        recordDatabase(DbFiles::contrastPath()),
        {DbFiles::templatePath(), &UserExport::checkTemplate},
    };
    for (const DatabaseFile& file : files) {
        try {
            file.check();
        } catch (const DbError& e) {
            Message::notice(fileFailureText(file.path, e, ProgramFolder::path()));
        }
    }
}
