/*
 * Checks the program's start-up: the screen-size check before the splash, and the splash's
 * timer-driven loader with its progress steps and memory-dependent windows. It also covers the
 * splash reused as the About box, the window icons, and the message box for each database file
 * that cannot be used. Tests either call startProgram and wait for the splash's timer, or use
 * startUp, which runs the loader at once and leaves the main window loaded. TestEnv sets the
 * screen size, memory and files, the boxes are answered in order through its host, and
 * endProgramCalls counts requests to end the program.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "entry/inputwindow.h"
#include "platform/forms.h"
#include "platform/msghost.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startup.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void screenCheck_data();
    void screenCheck();
    void loader_data();
    void loader();
    void clicksDuringStartUpDoNothing();
    void aboutBox();
    void aboutBoxSkipsScreenCheck();
    void programIcon();
    void databaseFailures_data();
    void databaseFailures();

private:
    // Runs the whole start-up at once (the loader called directly).
    static void startUp();
};

// The full prompt is compared exactly with the box's prompt, while the expectBox call in
// screenCheck names only "800X600".
const QString kScreenPrompt =
    QStringLiteral("本软件工作最低分辨率为 800X600 或更高，请点击“确定”退出程序调整分辨率！否则"
                   "点击“取消”系统将自动启动简单窗体！");

void TestStartup::startUp()
{
    startProgram();
    QVERIFY(Forms::isLoaded<SplashWindow>());
    // Calls the loader directly instead of waiting for Timer1, so the test goes on with the main
    // window already loaded.
    Forms::slot<SplashWindow>()->runLoader();
    QVERIFY(Forms::isLoaded<MainWindow>());
}

void TestStartup::screenCheck_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("answer"); // 0: no message expected

    // The exact 800 x 600 size passes; 799 wide or 599 high fails, and the answer then chooses
    // between ending and the simple window.
    QTest::newRow("800x600 passes") << 800 << 600 << 0;
    QTest::newRow("large passes") << 1920 << 1080 << 0;
    QTest::newRow("799 wide, OK ends") << 799 << 600 << int(Mb::OK);
    QTest::newRow("599 high, OK ends") << 800 << 599 << int(Mb::OK);
    QTest::newRow("799 wide, Cancel opens SimpleWindow") << 799 << 600 << int(Mb::Cancel);
    QTest::newRow("599 high, Cancel opens SimpleWindow") << 1024 << 599 << int(Mb::Cancel);
}

void TestStartup::screenCheck()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, answer);
    TestEnv env;
    env.setScreen(width, height);
    // A box is expected only on a failing screen; with answer 0 the start-up must raise none.
    if (answer)
        env.host().expectBox(answer, QStringLiteral("800X600"));

    startProgram();

    QVERIFY_HOST(env.host());
    // Right after startProgram the loader has not run yet, so no main window exists in any row.
    QVERIFY(!Forms::isLoaded<MainWindow>());
    if (!answer) {
        QVERIFY(Forms::isLoaded<SplashWindow>());
        SplashWindow* splash = Forms::slot<SplashWindow>();
        QVERIFY(splash->isVisible());
        // On a passing screen the splash waits on Timer1, a single 500 ms shot that later runs the
        // loader.
        QVERIFY(control<QTimer>(splash, "Timer1")->isActive());
        QCOMPARE(control<QTimer>(splash, "Timer1")->interval(), 500);
        QVERIFY(control<QTimer>(splash, "Timer1")->isSingleShot());
        QCOMPARE(env.endProgramCalls(), 0);
        return;
    }
    const ScriptedHost::Box box = env.host().lastBox();
    QCOMPARE(box.prompt, kScreenPrompt);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.buttons, Mb::Buttons::OKCancel);
    QCOMPARE(box.icon, Mb::Icon::Warning);
    // The splash is gone before the message and never comes back.
    QVERIFY(!Forms::isLoaded<SplashWindow>());
    // OK ends the program once and opens nothing. Cancel keeps it running with the simple window
    // shown instead of the splash.
    if (answer == Mb::OK) {
        QCOMPARE(env.endProgramCalls(), 1);
        QVERIFY(!Forms::isLoaded<SimpleWindow>());
    } else {
        QCOMPARE(env.endProgramCalls(), 0);
        QVERIFY(Forms::isLoaded<SimpleWindow>());
        QVERIFY(Forms::slot<SimpleWindow>()->isVisible());
        QCOMPARE(Forms::slot<SimpleWindow>()->windowTitle(), QStringLiteral("简单窗体"));
    }
}

void TestStartup::loader_data()
{
    QTest::addColumn<int>("memory");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<bool>("lowMemory");

    // 124 MB is the largest size counted as low. The fourth progress step is 60 instead of 75
    // there, and QueryWindow2 is not loaded.
    QTest::newRow("124 MB is low") << 124 << QList<int>{10, 30, 55, 60, 100} << true;
    QTest::newRow("125 MB loads query window 2") << 125 << QList<int>{10, 30, 55, 75, 100} << false;
}

void TestStartup::loader()
{
    QFETCH(int, memory);
    QFETCH(QList<int>, progress);
    QFETCH(bool, lowMemory);
    TestEnv env;
    env.setMemoryMB(memory);
    // Presets the flag to the opposite of the expected value, so the later comparison proves that
    // the loader writes it.
    globals().lowMemory = !lowMemory;

    startProgram();
    QVERIFY(Forms::isLoaded<SplashWindow>());
    SplashWindow* splash = Forms::slot<SplashWindow>();
    QCOMPARE(control<QProgressBar>(splash, "PB")->value(), 0);
    // The spy is attached after startProgram, so the initial 0 is not recorded and only the
    // loader's steps are.
    QSignalSpy spy(control<QProgressBar>(splash, "PB"), &QProgressBar::valueChanged);
    // The timer runs the loader once; the splash is unloaded at its end.
    QTRY_VERIFY_WITH_TIMEOUT(!Forms::isLoaded<SplashWindow>(), 10000);

    QList<int> seen;
    for (const QList<QVariant>& args : spy)
        seen << args.at(0).toInt();
    QCOMPARE(seen, progress);
    QCOMPARE(globals().lowMemory, lowMemory);
    QVERIFY(Forms::isLoaded<MainWindow>());
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QVERIFY(Forms::isLoaded<InputWindow>());
    QCOMPARE(Forms::isLoaded<QueryWindow2>(), !lowMemory);
    MainWindow* mdi = Forms::slot<MainWindow>();
    QVERIFY(mdi->isVisible());
    QCOMPARE(mdi->frameState(), Form::FrameState::Maximized);
    // The loader does not come back.
    QTest::qWait(600);
    QVERIFY(!Forms::isLoaded<SplashWindow>());
    QVERIFY_HOST(env.host());
}

void TestStartup::clicksDuringStartUpDoNothing()
{
    TestEnv env;
    startProgram();
    SplashWindow* splash = Forms::slot<SplashWindow>();
    QVERIFY(splash);
    // These clicks and closeAboutBox close the About box in aboutBox; on the start-up splash they
    // must change nothing.
    QTest::mouseClick(control<QLabel>(splash, "Image1"), Qt::LeftButton);
    QTest::mouseClick(control<QLabel>(splash, "Label1"), Qt::LeftButton);
    QTest::mousePress(control<QProgressBar>(splash, "PB"), Qt::LeftButton);
    splash->closeAboutBox();
    QVERIFY(Forms::isLoaded<SplashWindow>());
    QVERIFY(splash->loaded());
    QVERIFY(control<QTimer>(splash, "Timer1")->isActive());
    QVERIFY(!globals().splashIsAboutBox);
}

void TestStartup::aboutBox()
{
    TestEnv env;
    startUp();
    MainWindow* mdi = Forms::slot<MainWindow>();

    // The about action opens the same SplashWindow class as an About box: the flag is set, the
    // text label hidden and the bar full, with Timer1 idle so the loader cannot run.
    control<QAction>(mdi, "about")->trigger();
    QVERIFY(globals().splashIsAboutBox);
    QVERIFY(Forms::isLoaded<SplashWindow>());
    SplashWindow* box = Forms::slot<SplashWindow>();
    QVERIFY(box->isVisible());
    QVERIFY(control<QLabel>(box, "Label1")->isHidden());
    QCOMPARE(control<QProgressBar>(box, "PB")->value(), 100);
    QVERIFY(!control<QTimer>(box, "Timer1")->isActive());

    // About again while it is open: the same box stays, full.
    mdi->showAbout();
    QCOMPARE(Forms::slot<SplashWindow>().data(), box);
    QVERIFY(box->isVisible());
    QCOMPARE(control<QProgressBar>(box, "PB")->value(), 100);

    // A click on the image closes the About box.
    QTest::mouseClick(control<QLabel>(box, "Image1"), Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<SplashWindow>());

    // Each of the three closes it; the loader never runs again.
    mdi->showAbout();
    box = Forms::slot<SplashWindow>();
    // A press on the progress bar closes the About box as well.
    QTest::mousePress(control<QProgressBar>(box, "PB"), Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<SplashWindow>());
    mdi->showAbout();
    // The text is hidden in the About box; a click that reaches it closes the box all the same.
    QTest::mouseClick(control<QLabel>(Forms::slot<SplashWindow>(), "Label1"), Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<SplashWindow>());
    QVERIFY(Forms::isLoaded<MainWindow>());
    QVERIFY_HOST(env.host());
}

void TestStartup::aboutBoxSkipsScreenCheck()
{
    TestEnv env;
    startUp();
    // The screen has shrunk since start-up: the About box must not offer to end the program.
    env.setScreen(640, 480);
    Forms::slot<MainWindow>()->showAbout();
    QVERIFY(Forms::isLoaded<SplashWindow>());
    SplashWindow* box = Forms::slot<SplashWindow>();
    QVERIFY(box->isVisible());
    QVERIFY(!control<QTimer>(box, "Timer1")->isActive());
    QCOMPARE(env.endProgramCalls(), 0);
    QVERIFY(!Forms::isLoaded<SimpleWindow>());
    QVERIFY_HOST(env.host());
}

// Every window shows the program's own icon, the child windows of the client area included (Qt's
// logo is what a window without one shows).
void TestStartup::programIcon()
{
    TestEnv env;
    // With showwin set to "3" the input window is expected to be shown after start-up, which gives
    // an MDI sub-window to check.
    SettingsFixture::writeRow({{"showwin", "3"}});
    startUp();
    // Icons are compared as 32-pixel images, because two QIcon objects cannot be compared by
    // content.
    const QImage expected = QIcon(env.file("quarvel.png")).pixmap(32).toImage();
    QVERIFY(!expected.isNull());
    InputWindow* input = Forms::slot<InputWindow>();
    QVERIFY(input && input->isWindowShown());
    // The input window's frame must be a QMdiSubWindow for the child-window case to be covered.
    auto* sub = qobject_cast<QMdiSubWindow*>(input->frame());
    QVERIFY(sub);
    for (QWidget* w : {static_cast<QWidget*>(Forms::slot<MainWindow>().data()), static_cast<QWidget*>(sub),
                       static_cast<QWidget*>(Forms::get<SimpleWindow>())})
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), expected);
    QVERIFY_HOST(env.host());
}

void TestStartup::databaseFailures_data()
{
    QTest::addColumn<QStringList>("files"); // each damaged the same way
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("messages"); // the boxes of the start-up, in order

    // Each row names the files, one damage applied to every one of them, and the prompts expected
    // in order.
    const auto row = [](const char* name, const QStringList& files, const char* damage,
                        const QStringList& messages) {
        QTest::newRow(name) << files << QString::fromUtf8(damage) << messages;
    };
    const QString set = QStringLiteral("数据库文件 set.pvq 无法使用：");
    const QString user = QStringLiteral("数据库文件 user.pvq 无法使用：");
    const QString factory = QStringLiteral("数据库文件 Factory.pvq 无法使用：");
    row("set.pvq of another password", {"set.pvq"}, "other password", {set + "数据库密码不正确。"});
    row("set.pvq empty", {"set.pvq"}, "empty", {set + "文件是空的，不是有效的数据库。"});
    row("set.pvq missing", {"set.pvq"}, "missing", {set + "找不到这个文件。"});
    row("set.pvq without column today", {"set.pvq"}, "drop column today",
        {set + "数据表 mainsetdata 缺少列“today”。"});
    row("user.pvq of another password", {"user.pvq"}, "other password", {user + "数据库密码不正确。"});
    row("user.pvq of garbage bytes", {"user.pvq"}, "garbage",
        {user + "文件不是有效的数据库（格式不对或已损坏）。"});
    row("user.pvq with damaged pages", {"user.pvq"}, "damaged pages", {user + "数据库文件已损坏。"});
    row("user.pvq without column vtest", {"user.pvq"}, "drop column vtest",
        {user + "数据表 transistor 缺少列“vtest”。"});
    row("user.pvq held by another program", {"user.pvq"}, "locked",
        {user + "文件已打开或正在被其他程序使用。"});
    row("Factory.pvq without its table", {"Factory.pvq"}, "drop table transistor",
        {factory + "数据库中没有数据表 transistor。"});
    row("Factory.pvq without column 生产厂家", {"Factory.pvq"}, "drop column 生产厂家",
        {factory + "数据表 transistor 缺少列“生产厂家”。"});
    // Both query windows list data.pvq at start (the shipped setting): one file, one box.
    row("data.pvq of garbage bytes", {"data.pvq"}, "garbage",
        {"数据库文件 data.pvq 无法使用：文件不是有效的数据库（格式不对或已损坏）。"});
    // No window reads these two at start-up: they are checked on their own.
    row("data.pvq without column vtest", {"data.pvq"}, "drop column vtest",
        {"数据库文件 data.pvq 无法使用：数据表 transistor 缺少列“vtest”。"});
    // Contrast.pvq is among the files that no window reads at start-up, so it is checked on its
    // own.
    const QString contrast = QStringLiteral("数据库文件 Contrast.pvq 无法使用：");
    row("Contrast.pvq missing", {"Contrast.pvq"}, "missing", {contrast + "找不到这个文件。"});
    row("Contrast.pvq of garbage bytes", {"Contrast.pvq"}, "garbage",
        {contrast + "文件不是有效的数据库（格式不对或已损坏）。"});
    row("Contrast.pvq with damaged pages", {"Contrast.pvq"}, "damaged pages",
        {contrast + "数据库文件已损坏。"});
    // Two files, two boxes.
    row("user.pvq and Factory.pvq missing", {"user.pvq", "Factory.pvq"}, "missing",
        {user + "找不到这个文件。", factory + "找不到这个文件。"});
    // The input window tells the characteristic table that its panel reads when it opens.
    const QString kind = QStringLiteral("数据库文件 Kind.pvq 无法使用：");
    row("Kind.pvq missing", {"Kind.pvq"}, "missing", {kind + "找不到这个文件。"});
    row("Kind.pvq without column 特性解析", {"Kind.pvq"}, "drop column 特性解析",
        {kind + "数据表 transistor 缺少列“特性解析”。"});
    // The files that only a later window reads, each with what that window needs of it.
    const QString userpic = QStringLiteral("数据库文件 userpic.pvq 无法使用：");
    row("userpic.pvq missing", {"userpic.pvq"}, "missing", {userpic + "找不到这个文件。"});
    row("userpic.pvq without column pic", {"userpic.pvq"}, "drop column pic",
        {userpic + "数据表 picture 缺少列“pic”。"});
    // Deleting the row named 19 leaves 19 rows, one fewer than the 20 picture slots, so the count
    // check fails.
    row("userpic.pvq with a slot's row gone", {"userpic.pvq"}, "delete from picture where name = 19",
        {userpic + "数据表 picture 只有 19 条记录，少于 20 个图片位置。"});
    // Renaming slot 7 to 3 keeps all 20 rows, so the count check passes and the lookup of slot 7
    // fails instead.
    row("userpic.pvq with a slot numbered twice", {"userpic.pvq"},
        "update picture set name = 3 where name = 7", {userpic + "找不到第7号图片位置的记录。"});
    const QString temp = QStringLiteral("数据库文件 temp.pvq 无法使用：");
    row("temp.pvq missing", {"temp.pvq"}, "missing", {temp + "找不到这个文件。"});
    row("temp.pvq of another password", {"temp.pvq"}, "other password", {temp + "数据库密码不正确。"});
    row("temp.pvq with damaged pages", {"temp.pvq"}, "damaged pages", {temp + "数据库文件已损坏。"});
    row("temp.pvq without column 图片代号", {"temp.pvq"}, "drop column 图片代号",
        {temp + "数据表 transistor 缺少列“图片代号”。"});
    // The lookup writes fourteen columns of a record, not the base-unit values.
    row("temp.pvq without column vtest", {"temp.pvq"}, "drop column vtest", {});
    const QString outuser = QStringLiteral("数据库文件 template/outuser.pvq 无法使用：");
    row("template/outuser.pvq missing", {"template/outuser.pvq"}, "missing", {outuser + "找不到这个文件。"});
    // The template must not already hold a transistor table; creating one is the damage.
    row("template/outuser.pvq holding table transistor", {"template/outuser.pvq"},
        "create table transistor (x)", {outuser + "数据库中已有数据表 transistor。"});
    row("Kind.pvq, userpic.pvq and temp.pvq missing", {"Kind.pvq", "userpic.pvq", "temp.pvq"}, "missing",
        {kind + "找不到这个文件。", userpic + "找不到这个文件。", temp + "找不到这个文件。"});
}

// Each database file that cannot be used at start-up is told in a box of its own, by its name and
// its cause, in the words later uses of the file give.
void TestStartup::databaseFailures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, damage);
    QFETCH(QStringList, messages);
    TestEnv env;
    // Keeps the connection that holds the exclusive transaction open across start-up; it is rolled
    // back only afterwards.
    std::shared_ptr<Database> holder;
    for (const QString& name : files) {
        const QString path = env.file(name);
        if (damage == "missing") {
            QVERIFY(QFile::remove(path));
        } else if (damage == "empty" || damage == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == "garbage")
                f.write(QByteArray(4096, 'x'));
        } else if (damage == "other password") {
            // Opens the file with the usual password and sets a different one, so later opens with
            // the usual password fail.
            Database::open(path, DbFiles::password())->setPassword(QStringLiteral("another"));
        } else if (damage == "damaged pages") {
            // Finds the first page of the transistor table. Pages are numbered from 1 and taken as
            // 4096 bytes, so page 3 starts at byte 8192; that whole page is overwritten with one
            // repeated byte.
            const int page = Database::open(path, DbFiles::password())
                                 ->scalar("select rootpage from sqlite_master where name = 'transistor'")
                                 .toInt();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(qint64(page - 1) * 4096));
            f.write(QByteArray(4096, char(0x5A)));
        } else if (damage == "locked") {
            holder = Database::open(path, DbFiles::password());
            holder->exec("begin exclusive");
        } else if (damage.startsWith("drop column ")) {
            // Picks the table that holds the named column: mainsetdata for set.pvq, picture for
            // userpic.pvq, transistor for the rest.
            const QString table = name == "set.pvq"       ? "mainsetdata"
                                  : name == "userpic.pvq" ? "picture"
                                                          : "transistor";
            Database::open(path, DbFiles::password())
                ->exec(QStringLiteral("alter table %1 drop column %2").arg(table, damage.mid(12)));
        } else {
            // Any other damage string is SQL run on the file as it stands, such as the delete and
            // update rows for userpic.pvq.
            Database::open(path, DbFiles::password())->exec(damage);
        }
    }
    // Queues one OK answer for each expected message; rows with no message, such as temp.pvq
    // without vtest, queue none.
    for (int i = 0; i < messages.size(); ++i)
        env.host().expectBox(Mb::OK);

    startUp();
    // Releases the lock only after start-up, so the open during start-up finds the file in use.
    if (holder)
        holder->rollback();

    QVERIFY_HOST(env.host());
    QStringList shown;
    // Collects every prompt raised in order, so a missing, extra or reordered box fails the
    // comparison.
    for (const ScriptedHost::Box& box : env.host().boxes())
        shown << box.prompt;
    QCOMPARE(shown, messages);
    // The main window is still shown whatever files failed.
    QVERIFY(Forms::slot<MainWindow>()->isVisible());
    // A setting saved later tells the same cause.
    if (files.first() == "set.pvq") {
        // Saving a setting through the yntoday action gives a box that repeats the start-up cause
        // after its own prefix.
        env.host().expectBox(Mb::OK, QStringLiteral("设置无法保存：") + messages.first());
        control<QAction>(Forms::slot<MainWindow>(), "yntoday")->trigger();
        QVERIFY_HOST(env.host());
    }
}

// QTEST_MAIN supplies main() for this test class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
