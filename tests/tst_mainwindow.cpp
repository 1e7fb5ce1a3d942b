/*
 * Checks how the main window starts from the settings row. Most cases write chosen columns through
 * the settings fixture, then build the window with Forms::get. They check which check items carry
 * a mark, which task button and child window are shown, the background picture and colour, the
 * toolbar pin state and what start-up wrote back. Each test makes its own TestEnv, whose scripted
 * message host receives any expected boxes. The helpers in the anonymous namespace reduce marks,
 * shown windows and menu trees to one list or string, so each data row compares a single value.
 * Further tests cover damaged settings files, query window listings, toolbar pop-ups, menu trees,
 * opening windows and the input hint box.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

using Settings = QMap<QString, QVariant>;
// Registers the map alias so a QTest data column can hold a set of column changes and QFETCH can
// read it back.
Q_DECLARE_METATYPE(Settings)

using SettingsFixture::plainRow;
using SettingsFixture::stored;
using SettingsFixture::writeRow;

namespace {
// The hint text that startWindowAndMarks expects in globals() after every start-up, whatever the
// row changes.
const QString kWelcome = QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");

// Builds a picture path under the program folder's wall subfolder: wall("白羊座") gives
// ProgramFolder::file("wall/白羊座.jpg"). The sign is read as UTF-8, so Chinese names can be passed
// as string literals.
QString wall(const char* sign)
{
    return ProgramFolder::file(QStringLiteral("wall/") + QString::fromUtf8(sign) + QStringLiteral(".jpg"));
}

// Opens set.pvq in the program folder with the shared password; missingSettings uses it to delete
// the settings row.
std::shared_ptr<Database> openSettings()
{
    return Database::open(ProgramFolder::file(QStringLiteral("set.pvq")), DbFiles::password());
}

// The given names of the check items that carry a mark.
QStringList checkedItems(MainWindow* m)
{
    QStringList names;
    // Names are tested in this fixed order and appended in it, so every expected list in the data
    // rows must follow it, for example "alwayseasy" before "ynmsg" and "ynmsg" before "nonewin".
    for (const char* name :
         {"ynindex", "alwayseasy", "yntoday", "fixtoolbar", "hbdel", "setpiczd", "ynmsg", "byz",
          "myz",     "sizz",       "rmz",     "txz",        "jxz",   "cnz",      "syz",   "shzz",
          "spz",     "tpz",        "jnz",     "defule",     "iaxpo", "iaxpt",    "datai", "nonewin"}) {
        if (control<QAction>(m, QString::fromLatin1(name))->isChecked())
            names << QString::fromLatin1(name);
    }
    return names;
}

// Which task button is visible, and whether its window was loaded and shown.
QString startWindow(MainWindow* m)
{
    // A window counts only when its task button is visible, its form is loaded and the window is
    // shown. Because && short-circuits, Forms::slot is never called for a form that is not loaded.
    QStringList shown;
    if (!control<AxButton>(m, "axButton10")->isHidden() && Forms::isLoaded<QueryWindow1>() &&
        Forms::slot<QueryWindow1>()->isWindowShown())
        shown << "QueryWindow1";
    if (!control<AxButton>(m, "axButton11")->isHidden() && Forms::isLoaded<QueryWindow2>() &&
        Forms::slot<QueryWindow2>()->isWindowShown())
        shown << "QueryWindow2";
    if (!control<AxButton>(m, "axButton12")->isHidden() && Forms::isLoaded<InputWindow>() &&
        Forms::slot<InputWindow>()->isWindowShown())
        shown << "InputWindow";
    // startWindowAndMarks expects one name or none, so two shown windows would give "A,B" and fail
    // that compare.
    return shown.join(',');
}
// A menu as text: each item as its given name and caption ("*" before a check item), "—" for a
// separator, a submenu's items in brackets after it.
QString menuText(const QMenu* menu)
{
    QStringList items;
    // Actions are read in menu order, so the expected strings in menuTree_data also fix the order
    // of the items.
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            items << QStringLiteral("—");
        } else if (const QMenu* sub = a->menu()) {
            items << sub->objectName() + QLatin1Char(' ') + a->text() + QStringLiteral(" [") + menuText(sub) +
                         QLatin1Char(']');
        } else {
            // The "*" shows that an item is checkable, not that it is checked.
            items << (a->isCheckable() ? QStringLiteral("*") : QString()) + a->objectName() +
                         QLatin1Char(' ') + a->text();
        }
    }
    return items.join(QStringLiteral(", "));
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startWindowAndMarks_data();
    void startWindowAndMarks();
    void pinState_data();
    void pinState();
    void background_data();
    void background();
    void missingSettings_data();
    void missingSettings();
    void columnWithoutValueFallsBack_data();
    void columnWithoutValueFallsBack();
    void queryWindowListing_data();
    void queryWindowListing();
    void toolbarMenus_data();
    void toolbarMenus();
    void menuTree_data();
    void menuTree();
    void openingWindows();
    void inputHint();
};

void TestMainWindow::startWindowAndMarks_data()
{
    // Each row gives the changes written over the default row, the marked items in checkedItems
    // order and the name of the window that should be shown, or an empty string for none.
    QTest::addColumn<Settings>("changes");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("shown");

    // With no changes the row keeps its defaults, which mark ynmsg and nonewin and open no window.
    QTest::newRow("showwin 0") << Settings{} << QStringList{"ynmsg", "nonewin"} << "";
    QTest::newRow("showwin 1") << Settings{{"showwin", "1"}} << QStringList{"ynmsg", "iaxpo"}
                               << "QueryWindow1";
    QTest::newRow("showwin 2") << Settings{{"showwin", "2"}} << QStringList{"ynmsg", "iaxpt"}
                               << "QueryWindow2";
    QTest::newRow("showwin 3, no hint")
        << Settings{{"showwin", "3"}} << QStringList{"ynmsg", "datai"} << "InputWindow";
    // A showwin value outside 1 to 3 marks none of the four start-window items and opens nothing.
    QTest::newRow("showwin 9 checks none") << Settings{{"showwin", "9"}} << QStringList{"ynmsg"} << "";
    // easyshow is given as an int rather than text, and the value 2 still marks alwayseasy.
    QTest::newRow("easyshow 2") << Settings{{"easyshow", 2}} << QStringList{"alwayseasy", "ynmsg", "nonewin"}
                                << "";
    // Only the value 1 marks ynindex; 2 leaves the item unmarked.
    QTest::newRow("ynindex 2 is off") << Settings{{"ynindex", 2}} << QStringList{"ynmsg", "nonewin"} << "";
    QTest::newRow("ynindex 1") << Settings{{"ynindex", 1}} << QStringList{"ynindex", "ynmsg", "nonewin"}
                               << "";
    // del "2" marks hbdel, yet deleteAfterMerge stays off, because that flag needs the text "1"
    // (see the check on deleteAfterMerge below).
    QTest::newRow("del 2, auto 1, today 1")
        << Settings{{"del", "2"}, {"auto", "1"}, {"today", "1"}}
        << QStringList{"yntoday", "hbdel", "setpiczd", "ynmsg", "nonewin"} << "";
    // ynstart "0" removes the ynmsg mark and turns inputHintOn off; today "2" leaves yntoday
    // unmarked.
    QTest::newRow("today 2, ynstart 0")
        << Settings{{"today", "2"}, {"ynstart", "0"}} << QStringList{"nonewin"} << "";
}

void TestMainWindow::startWindowAndMarks()
{
    QFETCH(Settings, changes);
    QFETCH(QStringList, checked);
    QFETCH(QString, shown);
    TestEnv env;
    // The row is written before Forms::get, so the window's start-up reads these values.
    writeRow(changes);

    MainWindow* m = Forms::get<MainWindow>();

    QCOMPARE(checkedItems(m), checked);
    QCOMPARE(startWindow(m), shown);
    // A task button is visible only for the window shown.
    QCOMPARE(!control<AxButton>(m, "axButton10")->isHidden() +
                 !control<AxButton>(m, "axButton11")->isHidden() +
                 !control<AxButton>(m, "axButton12")->isHidden(),
             shown.isEmpty() ? 0 : 1);
    // The expected window name is compared with the class name of the active MDI child, so these
    // names must match the classes exactly.
    if (!shown.isEmpty())
        QCOMPARE(Forms::activeMdiChild()->metaObject()->className(), shown.toLatin1());
    // Kept for the run: the hint text, and the hint and the merge's clearing, on only for "1".
    QCOMPARE(globals().inputHintText, kWelcome);
    // When a row does not set ynstart, the lookup default "1" applies, so the hint is expected on.
    QCOMPARE(globals().inputHintOn, changes.value("ynstart", "1").toString() == "1");
    // del defaults to "0" here; only the exact text "1" turns deletion after a merge on.
    QCOMPARE(globals().deleteAfterMerge, changes.value("del", "0").toString() == "1");
    // None of these rows sets a picture, so no background picture is expected.
    QVERIFY(!m->hasPicture());
    QVERIFY_HOST(env.host());
}

void TestMainWindow::pinState_data()
{
    QTest::addColumn<QString>("toolbfix");
    QTest::addColumn<qint64>("toolbarcolor");
    QTest::addColumn<bool>("pinned");

    // Only the text "1" pins the toolbar; both "0" and "yes" leave it unpinned.
    QTest::newRow("1 pins") << "1" << qint64(255) << true;
    // The colour is held as qint64 so that a negative 32-bit value can be stored. The compare
    // below casts it to quint32, which keeps the low 32 bits: -2147483648 becomes 0x80000000.
    QTest::newRow("0 hides") << "0" << qint64(qint32(0x80000000u)) << false;
    QTest::newRow("other text hides") << "yes" << qint64(0x00FF00) << false;
}

void TestMainWindow::pinState()
{
    QFETCH(QString, toolbfix);
    QFETCH(qint64, toolbarcolor);
    QFETCH(bool, pinned);
    TestEnv env;
    writeRow({{"toolbfix", toolbfix}, {"toolbarcolor", toolbarcolor}});

    MainWindow* m = Forms::get<MainWindow>();

    // Picture2 is visible exactly when the toolbar is pinned.
    QCOMPARE(!control<QWidget>(m, "Picture2")->isHidden(), pinned);
    QCOMPARE(globals().toolbarPinned, pinned);
    QCOMPARE(control<QAction>(m, "fixtoolbar")->isChecked(), pinned);
    QCOMPARE(control<AxButton>(m, "axButton13")->isPressed(), pinned);
    // Button 13's caption shows the pin state: a star when pinned, a diamond otherwise.
    QCOMPARE(control<AxButton>(m, "axButton13")->text(),
             pinned ? QStringLiteral("★ ") : QStringLiteral("◆ "));
    // The side-toolbar buttons listed here must all take the stored toolbarcolor.
    for (AxButton* b : {control<AxButton>(m, "axButton13"), control<AxButton>(m, "axButton14"),
                        control<AxButton>(m, "axButton15"), control<AxButton>(m, "axButton16"),
                        control<AxButton>(m, "axButton17"), control<AxButton>(m, "axButton18"),
                        control<AxButton>(m, "axButton19"), control<AxButton>(m, "axButton20"),
                        control<AxButton>(m, "axButton21"), control<AxButton>(m, "axButton23")})
        QCOMPARE(b->backColor(), quint32(toolbarcolor));
    // The top toolbar keeps its own colour.
    QCOMPARE(control<AxButton>(m, "axButton1")->backColor(), quint32(0xFFC0C0));
    QVERIFY_HOST(env.host());
}

void TestMainWindow::background_data()
{
    // picpath and mebackcolor are QVariant so a row can store Null. The "@..." and "wall:<name>"
    // tokens in these rows are turned into real paths by background() before use.
    QTest::addColumn<QVariant>("picpath");
    QTest::addColumn<QVariant>("mebackcolor");
    QTest::addColumn<QString>("picture"); // path shown, empty for none
    QTest::addColumn<quint32>("backColor");
    QTest::addColumn<QStringList>("marks"); // zodiac items and defule
    QTest::addColumn<QVariant>("storedColor");

    const QString bad = QStringLiteral("@bad");         // a file that is no picture
    const QString missing = QStringLiteral("@missing"); // a file that is not there
    const QString own = QStringLiteral("@own");         // a picture outside wall
    // An empty or Null colour falls back to 0xA96D39, writes "&HA96D39" back to the row and marks
    // defule.
    QTest::newRow("no picture, empty colour written back")
        << QVariant("0") << QVariant("") << "" << quint32(0xA96D39) << QStringList{"defule"}
        << QVariant("&HA96D39");
    QTest::newRow("no picture, Null colour written back")
        << QVariant("0") << QVariant() << "" << quint32(0xA96D39) << QStringList{"defule"}
        << QVariant("&HA96D39");
    // Plain decimal text such as "255" and "&H"-prefixed hex text both parse, and the stored text
    // is left as given.
    QTest::newRow("no picture, colour 255")
        << QVariant("0") << QVariant("255") << "" << quint32(255) << QStringList{} << QVariant("255");
    QTest::newRow("no picture, hex colour") << QVariant("0") << QVariant("&HFF0000") << ""
                                            << quint32(0xFF0000) << QStringList{} << QVariant("&HFF0000");
    // A wall picture marks the item of its name: 金牛座 marks jnz.
    QTest::newRow("zodiac 金牛座") << QVariant("wall:金牛座") << QVariant("255") << "wall:金牛座"
                                   << quint32(255) << QStringList{"jnz"} << QVariant("255");
    QTest::newRow("zodiac 狮子座, the last compared")
        << QVariant("wall:狮子座") << QVariant("&HA96D39") << "wall:狮子座" << quint32(0xA96D39)
        << QStringList{"sizz"} << QVariant("&HA96D39");
    // A picture outside the wall folder is shown, but no item is marked for it.
    QTest::newRow("own picture marks nothing")
        << QVariant(own) << QVariant("255") << own << quint32(255) << QStringList{} << QVariant("255");
    QTest::newRow("empty path shows no picture")
        << QVariant("") << QVariant("255") << "" << quint32(255) << QStringList{} << QVariant("255");
    // A missing or unreadable picture falls back to the 双子座 picture and colour 0xA96D39 and marks
    // shzz. The stored colour "255" is kept.
    QTest::newRow("missing picture falls back")
        << QVariant(missing) << QVariant("255") << "wall:双子座" << quint32(0xA96D39) << QStringList{"shzz"}
        << QVariant("255");
    QTest::newRow("unreadable picture falls back")
        << QVariant(bad) << QVariant("255") << "wall:双子座" << quint32(0xA96D39) << QStringList{"shzz"}
        << QVariant("255");
    // A colour that does not parse also triggers the fallback, with a good picture or with none.
    // "12abc" shows that text starting with digits is still rejected, and the bad text stays
    // stored.
    QTest::newRow("bad colour with zodiac falls back")
        << QVariant("wall:金牛座") << QVariant("abc") << "wall:双子座" << quint32(0xA96D39)
        << QStringList{"shzz"} << QVariant("abc");
    QTest::newRow("bad colour without picture falls back")
        << QVariant("0") << QVariant("12abc") << "wall:双子座" << quint32(0xA96D39) << QStringList{"shzz"}
        << QVariant("12abc");
}

void TestMainWindow::background()
{
    QFETCH(QVariant, picpath);
    QFETCH(QVariant, mebackcolor);
    QFETCH(QString, picture);
    QFETCH(quint32, backColor);
    QFETCH(QStringList, marks);
    QFETCH(QVariant, storedColor);
    TestEnv env;
    // Placeholders become files of this test's folder.
    const QMap<QString, QString> files = {{"@bad", env.file("bad.jpg")},
                                          {"@missing", env.file("wall/不存在.jpg")},
                                          {"@own", env.file("own.jpg")}};
    // "wall:" tokens become wall picture paths and "@" tokens become files in this test's folder.
    // Any other text, such as "0" or "", passes through unchanged.
    auto resolve = [&files](const QString& token) {
        if (token.startsWith(QLatin1String("wall:")))
            return wall(token.mid(5).toUtf8().constData());
        return files.value(token, token);
    };
    // Only a valid QVariant is resolved; an invalid one would stay Null instead of becoming an
    // empty string.
    if (picpath.isValid())
        picpath = resolve(picpath.toString());
    picture = resolve(picture);
    {
        QFile f(env.file("bad.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // own.jpg is a real picture placed outside the wall folder.
    QVERIFY(QFile::copy(wall("白羊座"), env.file("own.jpg")));
    // The start window shows that the steps after the background still run.
    writeRow({{"picpath", picpath}, {"mebackcolor", mebackcolor}, {"showwin", "1"}, {"toolbfix", "1"}});

    MainWindow* m = Forms::get<MainWindow>();

    QCOMPARE(m->picturePath(), picture);
    QCOMPARE(m->hasPicture(), !picture.isEmpty());
    QCOMPARE(m->backColor(), backColor);
    // showwin 1 and toolbfix 1 add iaxpo and fixtoolbar, and ynmsg comes from the default row.
    // Removing them leaves only the zodiac items and defule.
    QStringList zodiac = checkedItems(m);
    zodiac.removeIf([](const QString& n) { return n == "fixtoolbar" || n == "ynmsg" || n == "iaxpo"; });
    QCOMPARE(zodiac, marks);
    // mebackcolor is rewritten only in the empty and Null rows; every other row expects its
    // original text.
    QCOMPARE(stored("mebackcolor"), storedColor);
    // The stored path is never rewritten by a fallback of this run.
    QCOMPARE(stored("picpath"), picpath);
    QCOMPARE(startWindow(m), QStringLiteral("QueryWindow1"));
    QVERIFY(control<QAction>(m, "fixtoolbar")->isChecked());
    QVERIFY_HOST(env.host());
}

void TestMainWindow::missingSettings_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause");
    // There are three kinds of damage: delete the file, delete its row, or overwrite it with bytes
    // that are not a database. The cause is the text after the fixed prefix of the box prompt.
    QTest::newRow("no file") << "remove"
                             << "找不到这个文件。";
    QTest::newRow("no row") << "empty"
                            << "数据表 mainsetdata 中没有设置记录。";
    QTest::newRow("not a database") << "garbage"
                                    << "文件不是有效的数据库（格式不对或已损坏）。";
}

void TestMainWindow::missingSettings()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    TestEnv env;
    // Settings that would show a picture, pin the toolbar and open a window if they were read.
    writeRow({{"picpath", wall("金牛座")}, {"toolbfix", "1"}, {"showwin", "1"}});
    const QString path = env.file("set.pvq");
    if (damage == "remove") {
        QVERIFY(QFile::remove(path));
    } else if (damage == "empty") {
        openSettings()->exec("delete from mainsetdata");
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' are not a valid database file.
        f.write(QByteArray(4096, 'x'));
    }
    // Exactly one OK box is expected during start-up.
    env.host().expectBox(Mb::OK);

    MainWindow* m = Forms::get<MainWindow>();

    QVERIFY_HOST(env.host());
    const ScriptedHost::Box box = env.host().lastBox();
    // The prompt is a fixed prefix naming set.pvq, followed by the cause from the data row.
    QCOMPARE(box.prompt, QStringLiteral("数据库文件 set.pvq 无法使用：") + cause);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.buttons, Mb::Buttons::OKOnly);
    QCOMPARE(box.icon, Mb::Icon::Warning);
    // The window still loads, with the fallback colour, no picture, the toolbar unpinned and no
    // start window, even though the damaged row asked for all three.
    QVERIFY(Forms::isLoaded<MainWindow>());
    QCOMPARE(m->backColor(), quint32(0xA96D39));
    QVERIFY(!m->hasPicture());
    QVERIFY(control<QWidget>(m, "Picture2")->isHidden());
    QVERIFY(!globals().toolbarPinned);
    QCOMPARE(control<AxButton>(m, "axButton13")->text(), QStringLiteral("◆ "));
    QVERIFY(!Forms::isLoaded<QueryWindow1>());
    QVERIFY(control<AxButton>(m, "axButton10")->isHidden());
    if (damage == "remove")
        QVERIFY(!QFile::exists(path)); // never created
}

void TestMainWindow::columnWithoutValueFallsBack_data()
{
    QTest::addColumn<Settings>("changes");
    // Each row spoils one column, either with Null or with text that is not a number; each one
    // alone triggers the full fallback.
    QTest::newRow("del Null") << Settings{{"del", QVariant()}};
    QTest::newRow("zhy_msg Null") << Settings{{"zhy_msg", QVariant()}};
    QTest::newRow("toolbarcolor not a number") << Settings{{"toolbarcolor", "blue"}};
    QTest::newRow("easyshow not a number") << Settings{{"easyshow", "x"}};
}

void TestMainWindow::columnWithoutValueFallsBack()
{
    QFETCH(Settings, changes);
    TestEnv env;
    // showwin 1 is added so that skipping the start window can be seen.
    changes.insert("showwin", "1");
    writeRow(changes);

    MainWindow* m = Forms::get<MainWindow>();

    // The fallback: 双子座 shown, marked and stored; the start window is skipped.
    QCOMPARE(m->picturePath(), wall("双子座"));
    QCOMPARE(m->backColor(), quint32(0xA96D39));
    QVERIFY(control<QAction>(m, QStringLiteral("shzz"))->isChecked());
    // Here the fallback is also written to the stored picpath, unlike the fallbacks in
    // background(), where the stored path is kept.
    QCOMPARE(stored("picpath").toString(), wall("双子座"));
    QVERIFY(!Forms::isLoaded<QueryWindow1>());
    QVERIFY(control<AxButton>(m, "axButton10")->isHidden());
    QVERIFY_HOST(env.host());
}

void TestMainWindow::queryWindowListing_data()
{
    QTest::addColumn<int>("easyshow");
    QTest::newRow("easyshow 1 lists") << 1;
    QTest::newRow("easyshow 0 stays empty") << 0;
    QTest::newRow("easyshow 2 stays empty") << 2;
}

void TestMainWindow::queryWindowListing()
{
    QFETCH(int, easyshow);
    TestEnv env;
    // easyshow is written as an int.
    writeRow({{"easyshow", easyshow}});
    Forms::get<MainWindow>();
    // The row count is read straight from the system database to build the expected caption.
    const int rows = Database::open(DbFiles::systemPath(), DbFiles::password())
                         ->scalar("select count(*) from transistor")
                         .toInt();
    // A count above zero keeps the caption check meaningful; with 120 rows the caption would read
    // "系统数据库 [120] 条数据".
    QVERIFY(rows > 0);

    QueryWindow1* one = Forms::get<QueryWindow1>();
    QueryWindow2* two = Forms::get<QueryWindow2>();

    auto* oneGrid = control<DataGrid>(one, "DataGrid1");
    auto* twoGrid = control<DataGrid>(two, "DataGrid1");
    // Only easyshow 1 fills both grids when the windows load; 0 and 2 leave the placeholder
    // captions.
    if (easyshow == 1) {
        const QString caption = QStringLiteral("系统数据库 [%1] 条数据").arg(rows);
        QCOMPARE(oneGrid->caption(), caption);
        QCOMPARE(twoGrid->caption(), caption);
        // Choosing the user database lists it at once.
        control<QRadioButton>(one, "Option5")->click();
        const int userRows = Database::open(DbFiles::userPath(), DbFiles::password())
                                 ->scalar("select count(*) from transistor")
                                 .toInt();
        QCOMPARE(oneGrid->caption(), QStringLiteral("用户数据库 [%1] 条数据").arg(userRows));
    } else {
        QCOMPARE(oneGrid->caption(), QStringLiteral("数据库"));
        QCOMPARE(twoGrid->caption(), QStringLiteral("双击即可查看详细数据"));
        // While not listing, choosing Option2 in window two leaves the caption unchanged.
        control<QRadioButton>(two, "Option2")->click();
        QCOMPARE(twoGrid->caption(), QStringLiteral("双击即可查看详细数据"));
    }
    QCOMPARE(one->windowTitle(), QStringLiteral("查询窗体1"));
    QCOMPARE(two->windowTitle(), QStringLiteral("查询窗体2"));
    QVERIFY_HOST(env.host());
}

void TestMainWindow::toolbarMenus_data()
{
    // Each row gives the button's object name, the title of the pop-up it should open and whether
    // the click goes to the drop-down part.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("dropDown");

    QTest::newRow("查询窗体") << "axButton1"
                              << "查询窗口" << false;
    // axButton2 opens its menu through the drop-down part, not through a plain click.
    QTest::newRow("视图 drop-down") << "axButton2"
                                    << "视 图" << true;
    QTest::newRow("合并与导出数据") << "axButton3"
                                    << "合并数据库" << false;
    QTest::newRow("系统设置") << "axButton9"
                              << "set" << false;
    QTest::newRow("帮助") << "axButton5"
                          << "帮 助" << false;
    // Side buttons 17 and 20 open the same menus as top buttons 3 and 9.
    QTest::newRow("side 合并导出数据库") << "axButton17"
                                         << "合并数据库" << false;
    QTest::newRow("side 高级查询") << "axButton18"
                                   << "gkji" << false;
    QTest::newRow("side 系统设置") << "axButton20"
                                   << "set" << false;
}

void TestMainWindow::toolbarMenus()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    QFETCH(bool, dropDown);
    TestEnv env;
    MainWindow* m = Forms::get<MainWindow>();
    auto* b = control<AxButton>(m, button);
    QVERIFY(b);
    // Clearing first makes Popup::last refer only to a pop-up opened by this click.
    Popup::clearLast();
    if (dropDown)
        b->clickDropDown();
    else
        b->click();
    QVERIFY(Popup::last());
    QCOMPARE(Popup::last()->title(), menu);
    // The pop-up is closed so it does not stay open after the test.
    Popup::last()->close();
}

void TestMainWindow::menuTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("items");

    // Expected texts use the menuText format: "*" for checkable items, "—" for separators and
    // brackets for submenus.
    QTest::newRow("query windows")
        << "iaxp"
        << "查询窗口"
        << "win1 查询窗口1, win2 查询窗口2, easyform 简单窗体, inform 输入窗口, —, tviu 退出";
    QTest::newRow("view") << "uitu"
                          << "视 图"
                          << "ivvi 垂直平铺, uvpy 水平平铺, cgdx 层叠窗口, ispl 重新排列";
    QTest::newRow("merge and export")
        << "edit"
        << "合并数据库"
        << "uqtedate 数据库升级..., inuser 导入用户数据库, —, outdata 导出数据库, —, databijiao 数据比较器";
    QTest::newRow("help") << "help"
                          << "帮 助"
                          << "about 关于本软件, us 怎样使用？";
    // The settings menu nests two levels: setformbp holds xyzo, which holds the zodiac items,
    // defule and clsfbpic.
    QTest::newRow("settings")
        << "s"
        << "set"
        << "setformbp 设置窗体背景图片 [xyzo 十二星座系列 [*byz 白羊座, *myz 牧羊座, *sizz 狮子座, *rmz "
           "人马座, "
           "*txz 天蝎座, *jxz 巨蟹座, *cnz 处女座, *syz 双鱼座, *shzz 双子座, *spz 水瓶座, *tpz 天平座, *jnz "
           "金牛座, "
           "—, *defule 默认选项, —, clsfbpic 清除背景图片], —, userfcolor 自定义窗体背景颜色..., —, "
           "useryi 自定义窗体背景图片...], "
           "sw 启动时显示哪个窗体 [*iaxpo 查询窗体1, *iaxpt 查询窗体2, *datai 数据输入窗体, —, *nonewin "
           "不显示窗体], "
           "*ynmsg 是否启动输入自动提示, *setpiczd 设置图片预览窗体自动跟随, *hbdel "
           "合并后删除用户数据库中的内容, —, "
           "*alwayseasy 在启动时是否加载数据库, *ynindex 启动查询窗体时是否索引, *yntoday "
           "是否启用每天备份数据库功能, —, "
           "userset ★　用户数据系统维护　★";
    QTest::newRow("side toolbar") << "settoolbar"
                                  << "settoolbar"
                                  << "*fixtoolbar 固定工具栏, settbc 设置工具栏的颜色, —, dcolor 默认颜色";
    QTest::newRow("advanced query") << "gkji"
                                    << "gkji"
                                    << "win1kj 在查询窗体1中进行高级查询, win2看 在查询窗体2中进行高级查询, "
                                       "userkj 在输入窗体中进行高级查询";
}

// Each menu tree as the table builds it: items in order, captions, given names and check items.
void TestMainWindow::menuTree()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, items);
    TestEnv env;
    MainWindow* m = Forms::get<MainWindow>();

    // Only direct children of the window are searched, so a top-level menu must be parented to the
    // window itself.
    const auto* menu = m->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    QCOMPARE(menuText(menu), items);
}

void TestMainWindow::openingWindows()
{
    TestEnv env;
    // An empty change set gives the default row.
    writeRow({});
    MainWindow* m = Forms::get<MainWindow>();
    // The flag is set after the window is built, so it affects only the clicks that follow.
    globals().lowMemory = true;

    // Low memory: the side button only explains itself.
    env.host().expectBox(Mb::OK, QStringLiteral("由于系统内存低于128M，程序将不加载查询窗体2 ！"));
    control<AxButton>(m, "axButton15")->click();
    QVERIFY(!Forms::isLoaded<QueryWindow2>());
    QVERIFY(control<AxButton>(m, "axButton11")->isHidden());
    // The menu item opens it all the same.
    control<QAction>(m, "win2")->trigger();
    QVERIFY(Forms::isLoaded<QueryWindow2>());
    QVERIFY(Forms::slot<QueryWindow2>()->isWindowShown());
    QVERIFY(!control<AxButton>(m, "axButton11")->isHidden());

    // axButton14 opens QueryWindow1 maximized, makes it the active child and shows its task
    // button.
    control<AxButton>(m, "axButton14")->click();
    QVERIFY(Forms::slot<QueryWindow1>()->isWindowShown());
    QVERIFY(!control<AxButton>(m, "axButton10")->isHidden());
    QCOMPARE(Forms::activeMdiChild(), Forms::slot<QueryWindow1>().data());
    QCOMPARE(Forms::slot<QueryWindow1>()->frameState(), Form::FrameState::Maximized);

    // Clicking an open window's task button makes that window the active child again.
    control<AxButton>(m, "axButton11")->click();
    QCOMPARE(Forms::activeMdiChild(), Forms::slot<QueryWindow2>().data());

    // Closing a query window hides its task button; the other stays.
    QVERIFY(Forms::unload<QueryWindow1>());
    QVERIFY(control<AxButton>(m, "axButton10")->isHidden());
    QVERIFY(!control<AxButton>(m, "axButton11")->isHidden());
    QVERIFY(Forms::unload<QueryWindow2>());
    QVERIFY(control<AxButton>(m, "axButton11")->isHidden());
    QVERIFY_HOST(env.host());
}

void TestMainWindow::inputHint()
{
    TestEnv env;
    // 3DD15 is the value at start-up; the later write replaces it.
    writeRow({{"zhy_msg", "3DD15"}});
    MainWindow* m = Forms::get<MainWindow>();
    // A model entered since start-up (written through the settings connection) is the one shown.
    SettingsRow::setText(Setting::InputHintText, QStringLiteral("2SC1815"));

    // The box is expected before the click that raises it.
    env.host().expectBox(Mb::OK);
    control<AxButton>(m, "axButton4")->click();
    // The box from the toolbar button has a colon and a trailing space; the one from the menu
    // item, checked below, has no colon.
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("您最后输入的数据是：2SC1815 "));
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QVERIFY(Forms::slot<InputWindow>()->isWindowShown());
    QVERIFY(!control<AxButton>(m, "axButton12")->isHidden());
    QVERIFY(control<DataGrid>(Forms::slot<InputWindow>(), "DataGrid1")
                ->caption()
                .startsWith(QStringLiteral("用户数据库 [")));

    // Without the sort option the menu item shows no hint.
    control<QAction>(m, "inform")->trigger();
    // With it, the hint comes without the colon.
    control<QAction>(m, "ynindex")->setChecked(true);
    env.host().expectBox(Mb::OK);
    control<QAction>(m, "inform")->trigger();
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("您最后输入的数据是2SC1815 "));

    // Switched off: no hint at all.
    globals().inputHintOn = false;
    control<AxButton>(m, "axButton4")->click();
    // Only the two earlier boxes were recorded; the click with the hint off added none.
    QCOMPARE(env.host().boxes().size(), 2);
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
