/*
 * Tests the maintenance window: a double-click on the background of the main window's side toolbar
 * closes the windows that work on the databases and opens it modally, and its one button writes
 * the welcome text into the settings database. Each test starts a TestEnv, writes a settings row
 * through SettingsFixture and scripts the expected message boxes on the host; stored() reads back
 * what the settings file holds. settingsFailures damages the settings file in one of six ways
 * before the click. It then checks the message, and checks that the stored text is unchanged
 * wherever it can still be read.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "platform/units.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/maintenancewindow.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using SettingsFixture::stored;

namespace {
// The exact text the button must store, compared character for character with what the settings
// file holds.
const QString kWelcome = QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");
const QString kRestored = QStringLiteral("欢迎用语已经恢复！");

// A double-click of the left button at a point of the side toolbar.
void doubleClickToolbar(MainWindow* m, QPoint at)
{
    // Picture2 is the toolbar background, and the point is relative to it, so callers can aim
    // clear of its buttons.
    QTest::mouseDClick(control<QWidget>(m, "Picture2"), Qt::LeftButton, {}, at);
}
} // namespace

class TestMaintenanceWindow : public QObject
{
    Q_OBJECT
private slots:
    void openedByDoubleClick();
    void onlyTheBackgroundOpensIt();
    void restoresWelcomeText();
    void settingsFailures_data();
    void settingsFailures();
};

// The windows that work on the databases close, with their task buttons, and the maintenance window
// opens modally.
void TestMaintenanceWindow::openedByDoubleClick()
{
    TestEnv env;
    SettingsFixture::writeRow({{"toolbfix", "1"}, {"showwin", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    // These steps load the database windows and the picture browser and show task buttons 10 to
    // 12, all of which the double-click must close.
    control<QAction>(m, "win2")->trigger();
    control<QAction>(m, "inform")->trigger();
    Forms::get<PictureBrowser>()->showWindow();
    QVERIFY(!control<AxButton>(m, "axButton10")->isHidden());
    QVERIFY(!control<AxButton>(m, "axButton11")->isHidden());
    QVERIFY(!control<AxButton>(m, "axButton12")->isHidden());

    doubleClickToolbar(m, QPoint(1, 1));

    QVERIFY(!Forms::isLoaded<QueryWindow1>());
    QVERIFY(!Forms::isLoaded<QueryWindow2>());
    QVERIFY(!Forms::isLoaded<InputWindow>());
    QVERIFY(!Forms::isLoaded<PictureBrowser>());
    QVERIFY(control<AxButton>(m, "axButton10")->isHidden());
    QVERIFY(control<AxButton>(m, "axButton11")->isHidden());
    QVERIFY(control<AxButton>(m, "axButton12")->isHidden());
    // modalShown records each window shown modally; here it must be exactly one, the maintenance
    // window.
    QCOMPARE(env.modalShown(), QStringList{"MaintenanceWindow"});

    MaintenanceWindow* w = Forms::slot<MaintenanceWindow>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->objectName(), QStringLiteral("Adminif"));
    QCOMPARE(w->windowTitle(), QStringLiteral("调试窗体"));
    QCOMPARE(w->size(), QSize(twipsToPx(4035), twipsToPx(3555)));
    // The size is fixed, since the minimum equals the maximum, and there is no minimize or
    // maximize button.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* button = control<QPushButton>(w, "Command2");
    QCOMPARE(button->text(), QStringLiteral("恢复输入窗口欢迎语"));
    QCOMPARE(button->geometry(), QRect(twipsToPx(360), twipsToPx(1350), twipsToPx(3345), twipsToPx(420)));
    QVERIFY_HOST(env.host());
}

void TestMaintenanceWindow::onlyTheBackgroundOpensIt()
{
    TestEnv env;
    SettingsFixture::writeRow({{"toolbfix", "1"}, {"showwin", "1"}});
    MainWindow* m = Forms::get<MainWindow>();

    // A double-click on one of the toolbar's buttons belongs to that button; single clicks and the
    // right button do not open the window either.
    QTest::mouseDClick(control<AxButton>(m, "axButton13"), Qt::LeftButton);
    QTest::mouseClick(control<QWidget>(m, "Picture2"), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseDClick(control<QWidget>(m, "Picture2"), Qt::RightButton, {}, QPoint(1, 1));
    // The right button may open the settoolbar menu, so it is closed to keep it from lingering
    // into the next steps.
    if (auto* menu = control<QMenu>(m, "settoolbar"); menu->isVisible())
        menu->close();
    QVERIFY(!Forms::isLoaded<MaintenanceWindow>());
    // QueryWindow1 is still loaded, so none of these clicks closed the database windows.
    QVERIFY(Forms::isLoaded<QueryWindow1>());

    // With no window open it comes at once.
    QVERIFY(Forms::unload<QueryWindow1>());
    // A point near the bottom edge of the background opens the window too.
    doubleClickToolbar(m, QPoint(1, control<QWidget>(m, "Picture2")->height() - 2));
    QCOMPARE(env.modalShown(), QStringList{"MaintenanceWindow"});
    QVERIFY_HOST(env.host());
}

// Each click writes the welcome text and says so; the hint copy of this run stays as it was.
void TestMaintenanceWindow::restoresWelcomeText()
{
    TestEnv env;
    // zhy_msg starts as "0", so each click must overwrite it.
    SettingsFixture::writeRow({{"zhy_msg", "0"}});
    Forms::get<MainWindow>();
    MaintenanceWindow* w = Forms::get<MaintenanceWindow>();
    w->showWindow();

    // Each click shows its own box, so the count matches the click number, and each writes the
    // same text again.
    for (int click = 1; click <= 2; ++click) {
        env.host().expectBox(Mb::OK, kRestored);
        QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(env.host().boxes().size(), click);
        const ScriptedHost::Box box = env.host().lastBox();
        QCOMPARE(box.prompt, kRestored);
        QCOMPARE(box.title, QStringLiteral("Quarvel"));
        QCOMPARE(box.buttons, Mb::Buttons::OKOnly);
        QCOMPARE(box.icon, Mb::Icon::NoIcon);
        QCOMPARE(stored("zhy_msg").toString(), kWelcome);
    }
    QCOMPARE(SettingsRow::welcomeText(), kWelcome);
    // globals().inputHintText keeps the "0" read when the run started; only the settings file and
    // SettingsRow see the new text.
    QCOMPARE(globals().inputHintText, QStringLiteral("0"));
    // The main window's settings row sees the new text.
    QCOMPARE(SettingsRow::text(Setting::InputHintText), kWelcome);
    QVERIFY_HOST(env.host());
}

void TestMaintenanceWindow::settingsFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause"); // a part of the message

    QTest::newRow("no settings file") << "remove"
                                      << "无法打开设置数据库";
    QTest::newRow("not a database") << "garbage"
                                    << "无法打开设置数据库";
    QTest::newRow("held by another program") << "locked"
                                             << "正在被其他程序使用";
    QTest::newRow("writes refused") << "refuse"
                                    << "无法写入";
    QTest::newRow("no settings row") << "empty"
                                     << "没有设置记录";
    QTest::newRow("no column zhy_msg") << "no column"
                                       << "无法写入";
}

// A settings database that cannot be opened or written: a clear message, and nothing changes.
void TestMaintenanceWindow::settingsFailures()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    TestEnv env;
    // A known value is stored first so that a write that fails can be told apart from one that
    // succeeds.
    SettingsFixture::writeRow({{"zhy_msg", "2SC1815"}});
    const QString path = DbFiles::settingsPath();
    std::shared_ptr<Database> holder;
    if (damage == "remove") {
        QVERIFY(QFile::remove(path));
    } else if (damage == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (damage == "locked") {
        holder = Database::open(path, DbFiles::password());
        // A second connection holds an exclusive transaction, keeping the file busy until the
        // rollback after the click.
        holder->exec("begin exclusive");
    } else if (damage == "refuse") {
        SettingsFixture::refuseWrites();
    } else if (damage == "empty") {
        Database::open(path, DbFiles::password())->exec("delete from mainsetdata");
    } else {
        auto db = Database::open(path, DbFiles::password());
        db->exec("alter table mainsetdata rename column zhy_msg to other_msg");
    }
    MaintenanceWindow* w = Forms::get<MaintenanceWindow>();
    w->showWindow();

    env.host().expectBox(Mb::OK, cause);
    QTest::mouseClick(control<QPushButton>(w, "Command2"), Qt::LeftButton);
    // The rollback releases the lock, so stored() can read the file afterwards.
    if (holder)
        holder->exec("rollback");

    const ScriptedHost::Box box = env.host().lastBox();
    QVERIFY2(box.prompt.endsWith(QStringLiteral("欢迎用语没有恢复。")), qPrintable(box.prompt));
    // The message must not carry SQL or database wording.
    QVERIFY2(!box.prompt.contains(QLatin1String("SQL")) && !box.prompt.contains(QLatin1String("database")),
             qPrintable(box.prompt));
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.icon, Mb::Icon::Warning);
    QCOMPARE(env.host().boxes().size(), 1);
    // Only the locked and refused cases leave a readable file to confirm the old value; a removed
    // file must not be created by the failed attempt.
    if (damage == "remove")
        QVERIFY(!QFile::exists(path)); // never created
    else if (damage == "locked" || damage == "refuse")
        QCOMPARE(stored("zhy_msg").toString(), QStringLiteral("2SC1815"));
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenancewindow.moc"
