/*
 * Sets up and tears down the process-wide state for one GUI test. The constructor copies the
 * shipped files into a temporary folder and points ProgramFolder at it, installs the scripted
 * host, replaces modal showing, program ending and the system figures with recorders, and resets
 * the globals. The destructor discards the windows, removes each hook and puts the previous folder
 * back. Every hook is process-wide, so a second TestEnv alive at the same time would replace the
 * first one's hooks.
 */
#include "testenv.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "data/settingsrow.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "shell/mainwindow.h"
#include "shell/windowrequests.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <filesystem>

namespace {

// Copies the generated files; a generator that has not run yet leaves the folder empty.
void copyShipped(const QString& from, const QString& to)
{
    const QDir src(from);
    // When the shipped folder does not exist, nothing is copied and the temporary folder stays
    // empty.
    if (!src.exists())
        return;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName() == QLatin1String(".generated"))
            continue; // the generator's stamp
        // The path relative to the source keeps the subfolder layout in the copy.
        const QString target = to + QLatin1Char('/') + src.relativeFilePath(info.filePath());
        if (info.isDir()) {
            QDir().mkpath(target);
        } else {
            // A plain copy: QFile::copy's temporary-and-rename costs more than it buys here.
            std::error_code ec;
            // Errors go into ec and are not checked, so a file that fails to copy is simply
            // missing from the test folder.
            std::filesystem::create_directories(QFileInfo(target).path().toStdString(), ec);
            std::filesystem::copy_file(info.filePath().toStdString(), target.toStdString(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            // Shipped copies may be read-only in the build tree; tests write to theirs.
            std::filesystem::permissions(target.toStdString(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        }
    }
}

} // namespace

TestEnv::TestEnv()
{
    // Saved before setPath so that the destructor can restore it.
    m_previousFolder = ProgramFolder::path();
    // When the temporary folder could not be made, the program folder is left unchanged; isValid()
    // lets the test see this.
    if (m_dir.isValid()) {
        copyShipped(QStringLiteral(QUARVEL_SHIPPED_DIR), m_dir.path());
        ProgramFolder::setPath(m_dir.path());
    }
    setMessageHost(&m_host);
    WindowRequests::install();
    // The runner shows the form without blocking and records its class name, which modalShown()
    // returns in order.
    Forms::setModalRunner([this](Form* f) {
        m_modalShown << QString::fromLatin1(f->metaObject()->className());
        f->show();
    });
    Forms::setEndProgramAction([this] { ++m_endCalls; });
    // The override returns m_figures at the time of each call, so setScreen or setMemoryMB after
    // construction still reach later reads.
    SysInfo::setOverride([this] { return m_figures; });
    resetGlobals();
}

TestEnv::~TestEnv()
{
    Forms::discardAll();
    Popup::clearLast();
    Forms::setMdiHost({}, {});
    Forms::setModalRunner({});
    Forms::setEndProgramAction({});
    SysInfo::setOverride({});
    setMessageHost(nullptr);
    setWorkspace(nullptr);
    SettingsRow::close();
    resetGlobals();
    // The folder is restored last, after the settings row has been closed.
    ProgramFolder::setPath(m_previousFolder);
}

QString TestEnv::file(const QString& relative) const
{
    // cleanPath resolves "." and "..", so file("a/../set.pvq") gives "<folder>/set.pvq".
    return QDir::cleanPath(m_dir.path() + QLatin1Char('/') + relative);
}

void TestEnv::setScreen(int width, int height)
{
    m_figures.width = width;
    m_figures.height = height;
}

void TestEnv::setMemoryMB(int mb)
{
    m_figures.memoryMB = mb;
}

MainWindow* activeMainWindow()
{
    MainWindow* main = Forms::get<MainWindow>();
    // The input hint is turned off before the window is shown.
    globals().inputHintOn = false;
    main->show();
    main->activateWindow();
    // qWaitForWindowActive waits up to its default timeout. If the window never becomes active,
    // the caller gets null.
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    return main;
}
