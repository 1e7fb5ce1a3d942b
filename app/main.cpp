/*
 * Starts the GUI program. It creates the application object, sets its name and fonts, and installs
 * Qt's own translation for Chinese (China) when the Qt translations folder has it. It then starts
 * the program and runs the event loop.
 */
#include "shell/startup.h"

#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvel"));

    Application::useProgramFonts();

    // The file and colour dialogs speak the program's language (Debian: qt6-translations-l10n).
    QTranslator qtBase;
    if (qtBase.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtBase);

    // Runs before exec, so whatever it sets up is in place when the event loop starts.
    startProgram();
    return app.exec();
}
