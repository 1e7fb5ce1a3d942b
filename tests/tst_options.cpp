/*
 * Drives the main window's settings-menu items through Qt Test data-driven cases and checks each
 * trigger against the stored settings row, the global flags and the boxes the host records. Each
 * test builds a TestEnv and seeds the row with SettingsFixture::writeRow before Forms::get creates
 * the window, so the window's marks come from that seed. It then triggers an item and compares the
 * mark, the stored value and, where set, the column's storage type. Forms::discardAll followed by
 * Forms::get builds a fresh window, which is how reading the value back is checked. Every test
 * ends by checking the environment's host with QVERIFY_HOST.
 */
#include "core/globals.h"
#include "platform/forms.h"
#include "query/picturepreview.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using SettingsFixture::stored;
using SettingsFixture::storedType;

namespace {
// An item of the settings menu by its given name.
QAction* item(MainWindow* m, const QString& name)
{
    // findChild returns nullptr when no child has that name, and callers use the result directly,
    // so every name in the data rows must exist under the menu named "s".
    return control<QMenu>(m, "s")->findChild<QAction*>(name);
}

// Lists the checked start-window items in the fixed order iaxpo, iaxpt, datai, nonewin; callers
// compare it with a one-name list to require that exactly one mark remains.
QStringList startMarks(MainWindow* m)
{
    QStringList marks;
    for (const char* n : {"iaxpo", "iaxpt", "datai", "nonewin"}) {
        if (item(m, n)->isChecked())
            marks << n;
    }
    return marks;
}
} // namespace

// Each slot with a _data partner runs once per row that partner adds, and QFETCH reads that row's
// columns.
class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void checkOption_data();
    void checkOption();
    void markFromOtherValueWritesOff_data();
    void markFromOtherValueWritesOff();
    void startWindow_data();
    void startWindow();
    void writeRefused_data();
    void writeRefused();
    void hintFollowsOption();
    void mergeAndPreviewOptionsFollowAtOnce();
};

// Each row pairs a menu item with its settings column and the off and on values it writes;
// alwayseasy and ynindex use int 0/1, the others the strings "0"/"1".
void TestOptions::checkOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("off");
    QTest::addColumn<QVariant>("on");

    QTest::newRow("ynmsg") << "ynmsg"
                           << "ynstart" << QVariant("0") << QVariant("1");
    QTest::newRow("setpiczd") << "setpiczd"
                              << "auto" << QVariant("0") << QVariant("1");
    QTest::newRow("hbdel") << "hbdel"
                           << "del" << QVariant("0") << QVariant("1");
    QTest::newRow("alwayseasy") << "alwayseasy"
                                << "easyshow" << QVariant(0) << QVariant(1);
    QTest::newRow("ynindex") << "ynindex"
                             << "ynindex" << QVariant(0) << QVariant(1);
    QTest::newRow("yntoday") << "yntoday"
                             << "today" << QVariant("0") << QVariant("1");
}

void TestOptions::checkOption()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QVariant, off);
    QFETCH(QVariant, on);
    TestEnv env;
    // Seeding the off value before the window exists makes the item start unchecked, which the
    // first QVERIFY relies on.
    SettingsFixture::writeRow({{column, off}});
    // Untyped columns keep the type each value is written with.
    SettingsFixture::untypeColumns();
    // The expected storage type follows the QVariant type of on: the string "1" expects text, the
    // int 1 expects integer.
    const QString type = on.typeId() == QMetaType::QString ? "text" : "integer";
    MainWindow* m = Forms::get<MainWindow>();
    QVERIFY(!item(m, name)->isChecked());

    // One trigger must both check the item and write on at once, with the type the row's value
    // carries.
    item(m, name)->trigger();
    QVERIFY(item(m, name)->isChecked());
    QCOMPARE(stored(column).toString(), on.toString());
    QCOMPARE(storedType(column), type);

    // The main window's load() reads it back as the mark.
    Forms::discardAll();
    m = Forms::get<MainWindow>();
    QVERIFY(item(m, name)->isChecked());

    // The second trigger, on the rebuilt window, turns the item off; off must then be written and
    // survive another rebuild, as on did.
    item(m, name)->trigger();
    QVERIFY(!item(m, name)->isChecked());
    QCOMPARE(stored(column).toString(), off.toString());
    QCOMPARE(storedType(column), type);
    Forms::discardAll();
    m = Forms::get<MainWindow>();
    QVERIFY(!item(m, name)->isChecked());
    QVERIFY_HOST(env.host());
}

// Rows seed a column with a value outside the 0/1 pair; the item still shows checked, and
// unchecking writes "0" rather than restoring the seeded value.
void TestOptions::markFromOtherValueWritesOff_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("del 2") << "hbdel"
                           << "del"
                           << "2";
    QTest::newRow("auto yes") << "setpiczd"
                              << "auto"
                              << "yes";
    QTest::newRow("ynstart 7") << "ynmsg"
                               << "ynstart"
                               << "7";
}

void TestOptions::markFromOtherValueWritesOff()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, value);
    TestEnv env;
    SettingsFixture::writeRow({{column, value}});
    MainWindow* m = Forms::get<MainWindow>();
    // A seeded "2", "yes" or "7" is shown as checked.
    QVERIFY(item(m, name)->isChecked());

    item(m, name)->trigger();

    QVERIFY(!item(m, name)->isChecked());
    QCOMPARE(stored(column).toString(), QStringLiteral("0"));
    QVERIFY_HOST(env.host());
}

// showwin is the seeded code, name the item to trigger, code the expected showwin afterwards:
// iaxpo writes "1", iaxpt "2", datai "3", nonewin "0". The last two rows trigger the item that
// already matches the seed, and start from a code outside the four.
void TestOptions::startWindow_data()
{
    QTest::addColumn<QString>("showwin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    QTest::newRow("查询窗体1") << "0"
                               << "iaxpo"
                               << "1";
    QTest::newRow("查询窗体2") << "1"
                               << "iaxpt"
                               << "2";
    QTest::newRow("数据输入窗体") << "1"
                                  << "datai"
                                  << "3";
    QTest::newRow("不显示窗体") << "3"
                                << "nonewin"
                                << "0";
    QTest::newRow("the marked one again") << "2"
                                          << "iaxpt"
                                          << "2";
    QTest::newRow("from a value outside the four") << "9"
                                                   << "datai"
                                                   << "3";
}

void TestOptions::startWindow()
{
    QFETCH(QString, showwin);
    QFETCH(QString, name);
    QFETCH(QString, code);
    TestEnv env;
    SettingsFixture::writeRow({{"showwin", showwin}});
    // Untyping the column lets storedType report what the trigger itself writes, which must be
    // text.
    SettingsFixture::untypeColumns();
    MainWindow* m = Forms::get<MainWindow>();
    // The row is written even when the code does not change.
    SettingsFixture::writeRow({{"showwin", "x"}});

    // After the trigger only the triggered item may be checked, so the four items act as one
    // exclusive group.
    item(m, name)->trigger();

    QCOMPARE(startMarks(m), QStringList{name});
    QCOMPARE(stored("showwin").toString(), code);
    QCOMPARE(storedType("showwin"), QStringLiteral("text"));
    QVERIFY_HOST(env.host());
}

// Covers three check options and both kinds of start-window trigger: a different item, and iaxpo,
// which the seeded showwin "1" already marks.
void TestOptions::writeRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    QTest::newRow("ynmsg") << "ynmsg"
                           << "ynstart";
    QTest::newRow("alwayseasy") << "alwayseasy"
                                << "easyshow";
    QTest::newRow("yntoday") << "yntoday"
                             << "today";
    QTest::newRow("start window, another item") << "datai"
                                                << "showwin";
    QTest::newRow("start window, the marked item") << "iaxpo"
                                                   << "showwin";
}

void TestOptions::writeRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    TestEnv env;
    SettingsFixture::writeRow({{"showwin", "1"}, {"ynstart", "1"}, {"easyshow", 0}, {"today", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // State is captured before writes are refused, so a refused write must leave the mark, the
    // start group and the stored value exactly as they were.
    const bool wasChecked = item(m, name)->isChecked();
    const QStringList marks = startMarks(m);
    const QVariant before = stored(column);
    SettingsFixture::refuseWrites();

    // The trigger must raise one OK box with this text; its title is checked through lastBox
    // afterwards.
    env.host().expectBox(Mb::OK, QStringLiteral("设置无法保存"));
    item(m, name)->trigger();

    QCOMPARE(item(m, name)->isChecked(), wasChecked);
    QCOMPARE(startMarks(m), marks);
    QCOMPARE(stored(column), before);
    // ynstart was seeded "1", so inputHintOn must stay set even when the refused item is ynmsg.
    QVERIFY(globals().inputHintOn);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QVERIFY_HOST(env.host());
}

// zhy_msg is seeded so that the input window has a last entry to show when the hint is on.
void TestOptions::hintFollowsOption()
{
    TestEnv env;
    SettingsFixture::writeRow({{"zhy_msg", "2SC1815"}});
    MainWindow* m = Forms::get<MainWindow>();

    // Off: the input button shows no hint, without a restart.
    control<QAction>(m, "ynmsg")->trigger();
    QVERIFY(!globals().inputHintOn);
    m->openInputWindow();
    // With the hint off, opening the input window must raise no box at all.
    QCOMPARE(env.host().boxes().size(), 0);

    // On again: the hint is back.
    control<QAction>(m, "ynmsg")->trigger();
    QVERIFY(globals().inputHintOn);
    // The expected text is the seeded zhy_msg value followed by a space.
    env.host().expectBox(Mb::OK, QStringLiteral("您最后输入的数据是：2SC1815 "));
    m->openInputWindow();
    QVERIFY_HOST(env.host());
}

// The merge's clearing and the preview's docking read the choice the user just made.
void TestOptions::mergeAndPreviewOptionsFollowAtOnce()
{
    TestEnv env;
    // del and auto are seeded "0" so both flags start off; each trigger must change its flag
    // immediately, with no rebuild in between.
    SettingsFixture::writeRow({{"del", "0"}, {"auto", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    QVERIFY(!globals().deleteAfterMerge);
    control<QAction>(m, "hbdel")->trigger();
    QVERIFY(globals().deleteAfterMerge);
    QVERIFY(!PicturePreview::docksToDetailWindow());
    control<QAction>(m, "setpiczd")->trigger();
    QVERIFY(PicturePreview::docksToDetailWindow());
    // A second trigger turns docking back off, so the flag follows the option both ways.
    control<QAction>(m, "setpiczd")->trigger();
    QVERIFY(!PicturePreview::docksToDetailWindow());
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
