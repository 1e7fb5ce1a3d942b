#include "shell/startup.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/codetables.h"
#include "data/maintenance.h"
#include "data/pictureslots.h"
#include "data/replacementlookup.h"
#include "data/settingsrow.h"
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
    const DatabaseFile files[] = {
        recordDatabase(DbFiles::systemPath()),
        recordDatabase(DbFiles::userPath()),
        {DbFiles::settingsPath(), [] { SettingsRow::check(DbFiles::settingsPath()); }},
        {DbFiles::factoryPath(), [] { CodeTables::check(CodeTables::makers()); }},
        {DbFiles::kindPath(), [] { CodeTables::check(CodeTables::characteristics()); }},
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
