/*
 * Tests the program's exit: the confirmation box for each of the three ways out, and the daily
 * backup copied into databak under today's date. It also covers removing what a killed backup left
 * behind, and the message and final state when a database or the disk fails. Each test writes the
 * settings row, gets MainWindow through Forms::get, and queues box answers with
 * env.host().expectBox before the click that shows the boxes. It then checks the boxes shown,
 * env.endProgramCalls, the stored toolbfix text and the files in databak.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/dailybackup.h"
#include "entry/inputwindow.h"
#include "maintenance/datacomparator.h"
#include "maintenance/exportwindow.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "query/detailwindow.h"
#include "query/picturepreview.h"
#include "query/querywindow1.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/fulldisk.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <optional>

using SettingsFixture::stored;

namespace {
QString todaysBackup(const TestEnv& env)
{
    // The path of today's backup inside this environment's databak folder, named by
    // DailyBackup::fileName.
    return env.file(QStringLiteral("databak/") + DailyBackup::fileName(QDate::currentDate()));
}

int rowsIn(const QString& path)
{
    // Opens the file with the program's password, so a backup that is not a database, or that has
    // another password, fails here. The row count compares a backup with the system database.
    return Database::open(path, DbFiles::password())->scalar("select count(*) from transistor").toInt();
}

void exitBy(MainWindow* m, const QString& entry)
{
    // The three exit routes: the window's close box, the action "tviu", and, for any other text,
    // the button axButton19.
    if (entry == "close box")
        m->close();
    else if (entry == "tviu")
        control<QAction>(m, "tviu")->trigger();
    else
        control<AxButton>(m, "axButton19")->click();
}

// The prefix of the message for a system database held by another program. failures_data appends
// the file part to it.
const QString kInUse =
    QStringLiteral("由于其他程序正占用数据库，备份无法完成！强烈建议您退出所有的程序后手动备份：");
} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    void backupName();
    void confirmation_data();
    void confirmation();
    void dailyBackup_data();
    void dailyBackup();
    void secondExitSameDay();
    void staleTemporariesRemoved();
    void failures_data();
    void failures();
    void exitClosesToolWindows();
};

void TestShutdown::backupName()
{
    QCOMPARE(DailyBackup::fileName(QDate(2024, 5, 7)), QStringLiteral("Data 2024-05-07.bak"));
}

void TestShutdown::confirmation_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");
    // Each of the three exit routes is tried with both answers, which gives six rows.
    for (const char* entry : {"close box", "tviu", "exit button"}) {
        QTest::addRow("%s, OK", entry) << entry << int(Mb::OK);
        QTest::addRow("%s, Cancel", entry) << entry << int(Mb::Cancel);
    }
}

void TestShutdown::confirmation()
{
    QFETCH(QString, entry);
    QFETCH(int, answer);
    TestEnv env;
    // today "1" turns the backup on, so OK must leave today's file and Cancel must leave none.
    SettingsFixture::writeRow({{"showwin", "1"}, {"today", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Pinned during the run: stored only by the exit.
    control<AxButton>(m, "axButton13")->click();
    QVERIFY(globals().toolbarPinned);

    // Only one box is queued. The size check below shows that no other box appears after the
    // confirmation.
    env.host().expectBox(answer, QStringLiteral("您确定要退出程序吗？"));
    exitBy(m, entry);

    const ScriptedHost::Box box = env.host().boxes().first();
    QCOMPARE(box.prompt, QStringLiteral("您确定要退出程序吗？"));
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.buttons, Mb::Buttons::OKCancel);
    QCOMPARE(box.icon, Mb::Icon::Warning);
    QCOMPARE(env.host().boxes().size(), 1);
    if (answer == Mb::OK) {
        // After OK the program ends once, the pin set during the run is written as "1", and the
        // tool windows are unloaded.
        QCOMPARE(env.endProgramCalls(), 1);
        QCOMPARE(stored("toolbfix").toString(), QStringLiteral("1"));
        QVERIFY(!Forms::isLoaded<QueryWindow1>());
        QVERIFY(!Forms::isLoaded<InputWindow>());
        QVERIFY(QFile::exists(todaysBackup(env)));
    } else {
        QCOMPARE(env.endProgramCalls(), 0);
        QVERIFY(Forms::isLoaded<MainWindow>());
        QVERIFY(Forms::isLoaded<QueryWindow1>());
        QVERIFY(!control<AxButton>(m, "axButton10")->isHidden());
        // After Cancel nothing is written, so toolbfix keeps the "0" it started with.
        QCOMPARE(stored("toolbfix").toString(), QStringLiteral("0"));
        QVERIFY(!QFile::exists(todaysBackup(env)));
    }
    QVERIFY_HOST(env.host());
}

void TestShutdown::dailyBackup_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<bool>("copied");

    // Only the exact text "1" turns the backup on, so empty and "yes" leave no copy. A missing
    // databak folder is created for the copy.
    QTest::newRow("on") << "1" << true << true;
    QTest::newRow("on, folder created") << "1" << false << true;
    QTest::newRow("off") << "0" << true << false;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("other text") << "yes" << true << false;
}

void TestShutdown::dailyBackup()
{
    QFETCH(QString, today);
    QFETCH(bool, folderThere);
    QFETCH(bool, copied);
    TestEnv env;
    SettingsFixture::writeRow({{"today", today}});
    // The folder is removed first and made again only when folderThere, so the "folder created"
    // row starts without it.
    QDir(env.file("databak")).removeRecursively();
    if (folderThere)
        QVERIFY(QDir().mkpath(env.file("databak")));
    MainWindow* m = Forms::get<MainWindow>();
    // The unpinned start state, which the exit would write back.
    QCOMPARE(stored("toolbfix").toString(), QStringLiteral("0"));

    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton19")->click();

    QCOMPARE(env.endProgramCalls(), 1);
    QCOMPARE(QFile::exists(todaysBackup(env)), copied);
    if (copied) {
        // A whole database that opens with the password, and nothing else in the folder.
        QCOMPARE(rowsIn(todaysBackup(env)), rowsIn(DbFiles::systemPath()));
        // As readable as the database, not private like the temporary file it was made in.
        QCOMPARE(QFileInfo(todaysBackup(env)).permissions(), QFileInfo(DbFiles::systemPath()).permissions());
        // The folder must hold only today's file, with no work file left beside it.
        QCOMPARE(QDir(env.file("databak")).entryList(QDir::Files),
                 QStringList{DailyBackup::fileName(QDate::currentDate())});
    }
    QVERIFY_HOST(env.host());
}

void TestShutdown::secondExitSameDay()
{
    TestEnv env;
    SettingsFixture::writeRow({{"today", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton19")->click();
    // The first exit's copy is counted before the system database gains one more row.
    const int before = rowsIn(todaysBackup(env));

    Database::open(DbFiles::systemPath(), DbFiles::password())
        ->exec("insert into transistor (型号) values (?)", {QStringLiteral("LATER")});
    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton19")->click();

    // One file for the day, the copy of the later exit.
    QCOMPARE(rowsIn(todaysBackup(env)), before + 1);
    QCOMPARE(QDir(env.file("databak")).entryList(QDir::Files).size(), 1);
    // Each exit click counts one endProgram call.
    QCOMPARE(env.endProgramCalls(), 2);
    QVERIFY_HOST(env.host());
}

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    // Parent folders are created first. A file that cannot be opened is skipped without an error.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // "(missing)" stands in for an unreadable file, so a comparison fails instead of matching
    // empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Every file and folder below `folder`, as relative paths.
QStringList entriesBelow(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    // Hidden entries are included, so a leftover whose name starts with a dot would still be
    // listed.
    for (const QFileInfo& e :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        // A folder is listed with a trailing "/" and then again as the prefix of every path found
        // inside it by recursion.
        names << e.fileName() + (e.isDir() ? QStringLiteral("/") : QString());
        if (e.isDir()) {
            for (const QString& inner : entriesBelow(e.filePath()))
                names << e.fileName() + QLatin1Char('/') + inner;
        }
    }
    return names;
}
} // namespace

// A program killed during its backup left its work folders and its lock behind: the next backup
// takes the lock over and removes the work folders, and nothing else.
void TestShutdown::staleTemporariesRemoved()
{
    TestEnv env;
    SettingsFixture::writeRow({{"today", "1"}});
    const QString bak = env.file("databak");
    // Left by the killed program: a half copy with its journal, and an empty work folder.
    writeFile(bak + "/Data backup Ab12Cd.tmp/Data 2024-01-01.bak", QByteArray(5000, 'x'));
    writeFile(bak + "/Data backup Ab12Cd.tmp/Data 2024-01-01.bak-journal", "journal");
    QVERIFY(QDir().mkpath(bak + "/Data backup zz99ZZ.tmp"));
    // Its lock, naming a process that has ended.
    {
        // Takes a real lock to get the content QLockFile writes, whose first line is the holder's
        // process id.
        QLockFile lock(bak + "/Data backup.lock");
        QVERIFY(lock.tryLock(0));
        QByteArray content = readFile(bak + "/Data backup.lock");
        lock.unlock();
        // Starts a short process and waits for it to end, so its process id belongs to no running
        // process.
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        QVERIFY(ended.waitForStarted());
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        // Keeps everything from the first newline on and puts the ended process's id in place of
        // the first line.
        content = QByteArray::number(pid) + content.mid(content.indexOf('\n'));
        writeFile(bak + "/Data backup.lock", content);
    }
    // The user's own files, some of them named much like the work folders, and earlier backups.
    writeFile(bak + "/Data backup Qq11qq.tmp/notes.txt", "mine");
    writeFile(bak + "/Data backup Ww22ww.tmp", "a file, not a folder");
    writeFile(bak + "/Data backup/Data 2024-01-02.bak", "kept copy");
    writeFile(bak + "/Data backup Xy12.tmp/Data 2024-01-03.bak", "short tag");
    writeFile(bak + "/Data 2024-01-01.bak", "earlier backup");
    writeFile(todaysBackup(env), "today's earlier copy");

    MainWindow* m = Forms::get<MainWindow>();
    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton19")->click();

    QCOMPARE(env.endProgramCalls(), 1);
    const QString today = DailyBackup::fileName(QDate::currentDate());
    // The lock file and the two work folders are absent from this list, so all three must be gone
    // after the exit.
    QStringList expected = {"Data 2024-01-01.bak",
                            "Data backup Qq11qq.tmp/",
                            "Data backup Qq11qq.tmp/notes.txt",
                            "Data backup Ww22ww.tmp",
                            "Data backup Xy12.tmp/",
                            "Data backup Xy12.tmp/Data 2024-01-03.bak",
                            "Data backup/",
                            "Data backup/Data 2024-01-02.bak",
                            today};
    expected.sort();
    QStringList found = entriesBelow(bak);
    found.sort();
    QCOMPARE(found, expected);
    QCOMPARE(readFile(bak + "/Data 2024-01-01.bak"), QByteArray("earlier backup"));
    QCOMPARE(readFile(bak + "/Data backup Qq11qq.tmp/notes.txt"), QByteArray("mine"));
    QCOMPARE(readFile(bak + "/Data backup/Data 2024-01-02.bak"), QByteArray("kept copy"));
    // Today's old placeholder is replaced by a full copy of the system database.
    QCOMPARE(rowsIn(todaysBackup(env)), rowsIn(DbFiles::systemPath()));
    QVERIFY_HOST(env.host());
}

void TestShutdown::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("message"); // {databak} and {data}: the paths of the two
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("backupAfter"); // "earlier", "new" or "none"
    QTest::addColumn<QString>("toolbfix");

    // The closing part shared by every backup failure. backupFailed puts the fixed prefix, then
    // the cause, then this part.
    const QString manually = QStringLiteral("请手动备份：{data} 文件。");
    const auto backupFailed = [&](const char* cause) {
        return QStringLiteral("备份无法完成！") + QString::fromUtf8(cause) + manually;
    };
    const int critical = int(Mb::Icon::Critical);
    const int warning = int(Mb::Icon::Warning);
    // With databak a plain file, no folder can be made, so no backup exists afterwards ("none").
    QTest::newRow("backup folder cannot be made")
        << "databak"
        << "is a file"
        << "1" << backupFailed("备份文件夹 {databak} 无法建立。") << "错误" << critical << "none"
        << "0";
    // A failed copy must leave the earlier file of the day untouched.
    QTest::newRow("disk full during the backup, earlier backup kept")
        << "databak"
        << "disk full"
        << "1" << backupFailed("磁盘已满，备份文件无法写入文件夹 {databak}。") << "错误" << critical
        << "earlier"
        << "0";
    // The folder can be written; the disk has no room for the backup's work folder.
    QTest::newRow("disk full, no room for the work folder")
        << "databak"
        << "disk full for folders"
        << "1" << backupFailed("磁盘已满，备份文件无法写入文件夹 {databak}。") << "错误" << critical
        << "earlier"
        << "0";
    QTest::newRow("system database missing")
        << "data.pvq"
        << "missing"
        << "1" << backupFailed("数据库文件 data.pvq 无法使用：找不到这个文件。") << "错误" << critical
        << "earlier"
        << "0";
    QTest::newRow("system database not a database")
        << "data.pvq"
        << "garbage"
        << "1" << backupFailed("数据库文件 data.pvq 无法使用：文件不是有效的数据库（格式不对或已损坏）。")
        << "错误" << critical << "earlier"
        << "0";
    QTest::newRow("system database of another password")
        << "data.pvq"
        << "other password"
        << "1" << backupFailed("数据库文件 data.pvq 无法使用：数据库密码不正确。") << "错误" << critical
        << "earlier"
        << "0";
    // The old program's words, where they fit.
    QTest::newRow("system database held by another program")
        << "data.pvq"
        << "locked"
        << "1" << kInUse + QStringLiteral("{data} 文件。") << "警告" << warning << "earlier"
        << "0";
    // Not the backup's words: no backup was involved.
    QTest::newRow("settings held by another program, backup off")
        << "set.pvq"
        << "locked"
        << "0"
        << "数据库文件 set.pvq 无法使用：文件已打开或正在被其他程序使用。\n侧边工具栏的固定状态没有保存。"
        << "警告" << warning << "earlier"
        << "1";
    // The settings write fails while the backup still replaces the earlier file ("new").
    QTest::newRow("pin state not saved, backup still made")
        << "set.pvq"
        << "refuses writes"
        << "1"
        << "数据库文件 set.pvq 无法使用：数据库拒绝了这次写入（read-only）。\n"
           "侧边工具栏的固定状态没有保存。"
        << "警告" << warning << "new"
        << "1";
}

void TestShutdown::failures()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, today);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, backupAfter);
    QFETCH(QString, toolbfix);
    TestEnv env;
    // toolbfix starts at "1" and the click below unpins, so a stored "1" after the exit shows that
    // the settings write failed.
    SettingsFixture::writeRow({{"today", today}, {"toolbfix", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    control<AxButton>(m, "axButton13")->click(); // unpinned now: the exit would store "0"
    QVERIFY(QDir().mkpath(env.file("databak")));
    {
        // A placeholder with known content, so the test can tell whether the exit kept it or
        // replaced it.
        QFile earlier(todaysBackup(env));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString path = file == "databak" ? env.file("databak") : env.file(file);
    // holder keeps the locking connection and its transaction open through the exit. It is rolled
    // back only after the click.
    std::shared_ptr<Database> holder;
    // Held in an optional so the simulated full disk ends on reset, before the files are examined.
    std::optional<FullDisk> fullDisk;
    if (damage == "is a file") {
        QVERIFY(QDir(path).removeRecursively());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (damage == "disk full") {
        fullDisk.emplace(QStringLiteral("/databak/"));
    } else if (damage == "disk full for folders") {
        fullDisk.emplace(QStringLiteral("/databak/"), FullDisk::Folders::Refused);
    } else if (damage == "missing") {
        QVERIFY(QFile::remove(path));
    } else if (damage == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (damage == "other password") {
        Database::open(path, DbFiles::password())->setPassword(QStringLiteral("another"));
    } else if (damage == "locked") {
        // Another program writes: the file can be read, not written.
        holder = Database::open(path, DbFiles::password());
        holder->exec(file == "set.pvq" ? "begin immediate" : "begin exclusive");
    } else {
        SettingsFixture::refuseWrites();
    }

    // Two OK answers, one for the exit's first box and one for the error box. The size check below
    // requires exactly two boxes.
    env.host().expectBox(Mb::OK);
    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton19")->click();
    if (holder)
        holder->exec("rollback");
    fullDisk.reset();

    QCOMPARE(env.host().boxes().size(), 2);
    // The error box is the last one shown.
    const ScriptedHost::Box box = env.host().lastBox();
    // {databak} is filled in with native separators, while {data} gets the system path as DbFiles
    // returns it.
    message.replace(QStringLiteral("{databak}"), QDir::toNativeSeparators(env.file("databak")));
    message.replace(QStringLiteral("{data}"), DbFiles::systemPath());
    QCOMPARE(box.prompt, message);
    QCOMPARE(box.title, title);
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.buttons, Mb::Buttons::OKOnly);
    // The program ends all the same, and every other step was carried out.
    QCOMPARE(env.endProgramCalls(), 1);
    QVERIFY(!Forms::isLoaded<InputWindow>());
    QCOMPARE(stored("toolbfix").toString(), toolbfix);
    const QString backup = todaysBackup(env);
    if (backupAfter == "none") {
        QVERIFY(!QFile::exists(backup));
    } else {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The content equals "earlier" exactly when the row expects the earlier file kept, so a
        // "new" row requires it replaced.
        QCOMPARE(f.readAll() == "earlier", backupAfter == "earlier");
    }
    // In the "is a file" row databak is not a folder, so its contents are checked only when it is
    // one.
    if (QFileInfo(env.file("databak")).isDir())
        QCOMPARE(QDir(env.file("databak")).entryList(QDir::Files),
                 QStringList{DailyBackup::fileName(QDate::currentDate())}); // no temporary left
    QVERIFY_HOST(env.host());
}

// The exit closes the tool windows with their connections, whichever are open.
void TestShutdown::exitClosesToolWindows()
{
    TestEnv env;
    // today "0" leaves the backup out, so only the closing of the windows is tested.
    SettingsFixture::writeRow({{"today", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    control<QAction>(m, "outdata")->trigger();
    control<QAction>(m, "databijiao")->trigger();
    // DetailWindow is shown, while PicturePreview is only loaded, not shown. The exit must unload
    // both.
    Forms::get<DetailWindow>()->showWindow();
    Forms::get<PicturePreview>();
    QVERIFY(Forms::isLoaded<ExportWindow>() && Forms::isLoaded<DataComparator>());

    env.host().expectBox(Mb::OK, QStringLiteral("您确定要退出程序吗？"));
    control<QAction>(m, "tviu")->trigger();

    QCOMPARE(env.endProgramCalls(), 1);
    QVERIFY(!Forms::isLoaded<ExportWindow>());
    QVERIFY(!Forms::isLoaded<DataComparator>());
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    QVERIFY(!Forms::isLoaded<PicturePreview>());
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
