/*
 * Drives the merge/upgrade window through its controls against a test environment whose host
 * answers the message boxes and file dialogs that each test queues up ahead of time. Each test
 * builds its own TestEnv, seeds the user, system and comparison databases with the RecordFixture
 * helpers, and opens the window with openForMerge or openForUpgrade. It then presses Command3.
 * That press only arms the run, showing Picture1 and leaving Timer1 to start it. A test either
 * calls run() itself or waits for the timer. It then checks the boxes that were asked, the row
 * counts in each database, and which windows stay loaded.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/settingsrow.h"
#include "maintenance/datacomparator.h"
#include "maintenance/mergewindow.h"
#include "platform/datagrid.h"
#include "platform/messagedialog.h"
#include "query/querywindow1.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/programboxes.h"
#include "support/recordfixture.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace RecordFixture;

namespace {
// Cause text for a file another connection holds. heldFileNamed_data appends it to each
// file-specific prefix.
const QString kInUse = QStringLiteral("文件已打开或正在被其他程序使用。");
// Starts with a newline. It is appended only in the rows where the run had begun before the held
// file stopped it. The user.pvq row fails earlier and has no such line.
const QString kUnchanged = QStringLiteral("\n合并未完成，数据库都没有改变。");

// Returns -1 when the binding has no recordset. A missing recordset then fails a count comparison
// differently from an empty one, which gives 0.
int rows(const RecordBinding* binding)
{
    const Recordset* rs = binding->recordsetOrNull();
    return rs ? rs->count() : -1;
}

// Start pressed and the armed run let go at once.
void startAndRun(MergeWindow* w)
{
    // Command3 only arms the run. The two checks confirm it armed and showed the indicator before
    // run() performs it synchronously, without waiting for Timer1.
    control<QPushButton>(w, "Command3")->click();
    // A failing QVERIFY returns from this helper only. The calling test carries on, with the
    // failure already recorded.
    QVERIFY(w->runArmed());
    QVERIFY(control<QWidget>(w, "Picture1")->isVisibleTo(w));
    w->run();
}
} // namespace

// QtTest runs the private slots in the order declared. Each slot makes its own TestEnv, so no
// state passes between them.
class TestMergeWindow : public QObject
{
    Q_OBJECT
private slots:
    void modes();
    void startChecks();
    void sourceLimit();
    void duplicatesReportedAndHandedToComparator();
    void completionYesOffersAnotherSource();
    void completionNoRefreshesAndClearsWhatWasCopied();
    void upgradeProgressReachesTheSourceCount();
    void reportOfManyDuplicatesFitsTheScreen();
    void failedRunChangesNothingAndAsksNothing();
    // Supplies the rows that heldFileNamed fetches by column name.
    void heldFileNamed_data();
    void heldFileNamed();
    void emptySource();
};

void TestMergeWindow::modes()
{
    TestEnv env;
    MergeWindow::openForMerge();
    // The window opens modal, and it is the only modal shown.
    QCOMPARE(env.modalShown(), QStringList({QStringLiteral("MergeWindow")}));
    MergeWindow* w = Forms::get<MergeWindow>();
    QCOMPARE(w->objectName(), QStringLiteral("update"));
    QCOMPARE(w->windowTitle(), QStringLiteral("数据库合并、升级"));
    QCOMPARE(control<QLabel>(w, "Label1")->buddy(), control<QLineEdit>(w, "Text1"));
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), DbFiles::userPath());
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), DbFiles::systemPath());
    QCOMPARE(control<QPushButton>(w, "Command3")->text(), QStringLiteral("开始合并"));
    // A freshly opened window defaults to merge mode, with both paths pre-filled.
    QVERIFY(w->mergeMode());

    // Switching to Option2 relabels Label1 and the buttons and clears Text1. Text2 keeps the
    // system path.
    control<QRadioButton>(w, "Option2")->click();
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("目标数据库"));
    QCOMPARE(control<QPushButton>(w, "Command3")->text(), QStringLiteral("开始升级"));
    QCOMPARE(control<QPushButton>(w, "Command4")->text(), QStringLiteral("取消升级"));
    QVERIFY(control<QLineEdit>(w, "Text1")->text().isEmpty());
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), DbFiles::systemPath());
    QVERIFY(!w->mergeMode());
    // Tab enters the options on the chosen one, where the arrows choose.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    control<QPushButton>(w, "Command2")->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    // Tab from Command2 lands on the checked Option2, not on the first radio in the group.
    QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(w, "Option2"));

    // The browse fills its own row only; a cancelled dialog leaves the box.
    env.host().expectOpenFile(env.file(QStringLiteral("other.pvq")));
    control<QPushButton>(w, "Command2")->click();
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), env.file(QStringLiteral("other.pvq")));
    // The request records the filter string and the initial directory the window passed to the
    // dialog.
    QCOMPARE(env.host().fileRequests().last().filter, QStringLiteral("数据库文件|*.mdb;*.pvq"));
    QCOMPARE(env.host().fileRequests().last().initialDir, env.path());
    // nullopt stands for a cancelled dialog. Text2 must keep the path chosen before.
    env.host().expectOpenFile(std::nullopt);
    control<QPushButton>(w, "Command2")->click();
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), env.file(QStringLiteral("other.pvq")));

    control<QRadioButton>(w, "Option1")->click();
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("用户数据库"));
    // Going back to Option1 restores Text2 to the system path, overwriting the browsed file.
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), DbFiles::systemPath());
    // Command4 closes the window and unloads it from Forms.
    control<QPushButton>(w, "Command4")->click();
    QVERIFY(!Forms::isLoaded<MergeWindow>());
    QVERIFY_HOST(env.host());
}

void TestMergeWindow::startChecks()
{
    TestEnv env;
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    const QString noPath = QStringLiteral("数据库路径为空！请指定正确的路径！");

    // With both boxes empty, the empty-path box comes up and focus goes to Text1, the first empty
    // box.
    control<QLineEdit>(w, "Text1")->clear();
    control<QLineEdit>(w, "Text2")->clear();
    env.host().expectBox(Mb::OK, noPath);
    control<QPushButton>(w, "Command3")->click();
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text1"));

    control<QLineEdit>(w, "Text1")->setText(DbFiles::userPath());
    // With only Text2 empty, the same message comes up, but focus moves to Text2.
    env.host().expectBox(Mb::OK, noPath);
    control<QPushButton>(w, "Command3")->click();
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text2"));

    // The same file under another spelling is refused before anything is opened.
    control<QLineEdit>(w, "Text2")->setText(env.file(QStringLiteral("pic/../user.pvq")));
    env.host().expectBox(Mb::OK, QStringLiteral("同一个文件"));
    control<QPushButton>(w, "Command3")->click();

    // A file that cannot be opened is named with its cause.
    control<QLineEdit>(w, "Text1")->setText(QStringLiteral("   "));
    control<QLineEdit>(w, "Text2")->setText(DbFiles::systemPath());
    // Queued without text, so the full prompt, buttons, icon and title are checked afterwards
    // through lastBox.
    env.host().expectBox(Mb::OK);
    control<QPushButton>(w, "Command3")->click();
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("数据库文件     无法使用：找不到这个文件。"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));

    control<QLineEdit>(w, "Text1")->setText(DbFiles::userPath());
    // A missing source is named by file name only, not by full path. Focus moves to its box.
    control<QLineEdit>(w, "Text2")->setText(env.file(QStringLiteral("missing.pvq")));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库文件 missing.pvq 无法使用：找不到这个文件。"));
    control<QPushButton>(w, "Command3")->click();
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text2"));
    // A failed check leaves nothing armed and Picture1 hidden.
    QVERIFY(!w->runArmed());
    QVERIFY(!control<QWidget>(w, "Picture1")->isVisibleTo(w));
    // The check must not create the missing file as a side effect.
    QVERIFY(!QFile::exists(env.file(QStringLiteral("missing.pvq"))));
    QVERIFY_HOST(env.host());
}

void TestMergeWindow::sourceLimit()
{
    TestEnv env;
    // Exactly 500 user records sit on the limit and are accepted.
    insert(DbFiles::userPath(), records(QStringLiteral("L"), 500));
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    control<QPushButton>(w, "Command3")->click();
    QVERIFY(w->runArmed()); // 500 are accepted
    // Stops the armed run so it never executes and the window stays open for the second press.
    control<QTimer>(w, "Timer1")->stop();

    // A 501st record makes the same press refuse the run and unload the window.
    insert(DbFiles::userPath(), {record(QStringLiteral("L501"))});
    env.host().expectBox(Mb::OK, QStringLiteral("系统无法合并超过500条数据的数据库！"));
    control<QPushButton>(w, "Command3")->click();
    QVERIFY(!Forms::isLoaded<MergeWindow>());
    QVERIFY_HOST(env.host());
}

void TestMergeWindow::duplicatesReportedAndHandedToComparator()
{
    TestEnv env;
    insert(DbFiles::systemPath(), {record(QStringLiteral("A1")), record(QStringLiteral("B2"))});
    // A stale record in the comparison database, which must not survive into the comparator.
    insert(DbFiles::contrastPath(), {record(QStringLiteral("FROM BEFORE"))});
    // Counted after A1 and B2 are in, so "system + 3" below counts only new records.
    const int system = count(DbFiles::systemPath());
    insert(DbFiles::userPath(),
           {record(QStringLiteral("N1")), record(QStringLiteral("A1")), record(QStringLiteral("N2")),
            record(QStringLiteral("b2")), record(QStringLiteral("N3"))});
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();

    const QString report = QStringLiteral("已合并 [3] 条数据，有2条信息无法合并！分别是  A1  b2  "
                                          "请仔细检查数据库中是否已经存在该数据！点击确定启用数据比较器。");
    env.host().expectBox(Mb::OK, report);
    startAndRun(w);
    QCOMPARE(env.host().lastBox().prompt, report);
    // The report offers OK/Cancel. The queued OK is the answer that opens the comparator.
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QVERIFY_HOST(env.host());

    QVERIFY(!Forms::isLoaded<MergeWindow>());
    QCOMPARE(count(DbFiles::systemPath()), system + 3);
    // The user database keeps all 5 records; merging copies rather than moves.
    QCOMPARE(count(DbFiles::userPath()), 5);
    // The comparator was not loaded: it starts from an empty comparison database.
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({QStringLiteral("A1"), QStringLiteral("b2")}));

    DataComparator* c = Forms::get<DataComparator>();
    QVERIFY(c->isWindowShown());
    // Adodc1 shows the comparison database, with its 2 rows. Adodc2 shows the system database with
    // the merged total.
    const RecordBinding* source = control<RecordBinding>(c, "Adodc1");
    const RecordBinding* target = control<RecordBinding>(c, "Adodc2");
    QCOMPARE(rows(source), 2);
    QCOMPARE(parseConnectionString(source->connectionString()).path, DbFiles::contrastPath());
    QCOMPARE(parseConnectionString(target->connectionString()).path, DbFiles::systemPath());
    QCOMPARE(rows(target), system + 3);
}

void TestMergeWindow::completionYesOffersAnotherSource()
{
    TestEnv env;
    insert(DbFiles::userPath(), records(QStringLiteral("Y"), 12));
    const int system = count(DbFiles::systemPath());
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    // Upgrade mode clears Text1, so the source is set again after the switch.
    control<QRadioButton>(w, "Option2")->click();
    control<QLineEdit>(w, "Text1")->setText(DbFiles::userPath());
    // Yes keeps the same window and resets it for another source, checked below: non-modal,
    // upgrade mode, Text1 empty, indicator hidden.
    env.host().expectBox(Mb::Yes, QStringLiteral("合并完成，共合并[12] 条数据，继续合并吗？"));
    startAndRun(w);
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::YesNo);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system + 12);
    QCOMPARE(Forms::get<MergeWindow>(), w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(control<QLineEdit>(w, "Text1")->text().isEmpty());
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), DbFiles::systemPath());
    QVERIFY(!w->mergeMode());
    QVERIFY(!control<QWidget>(w, "Picture1")->isVisibleTo(w));

    // Cancel on a report, then Yes: the window opens afresh with both boxes empty.
    insert(DbFiles::userPath(), {record(QStringLiteral("A1"))});
    insert(DbFiles::systemPath(), {record(QStringLiteral("A1"))});
    control<QLineEdit>(w, "Text1")->setText(DbFiles::userPath());
    // Cancel on the duplicate report skips the comparator offer, and the run goes on to the
    // completion question.
    env.host().expectBox(Mb::Cancel, QStringLiteral("已合并 [0] 条数据，有13条信息无法合并！"));
    env.host().expectBox(Mb::Yes, QStringLiteral("合并完成，共合并[0] 条数据"));
    startAndRun(w);
    QVERIFY_HOST(env.host());
    // Flushes deleteLater so the old window is destroyed. Forms::get then returns a new one, in
    // merge mode with both boxes empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MergeWindow* fresh = Forms::get<MergeWindow>();
    QVERIFY(fresh->isVisible());
    QVERIFY(fresh->mergeMode());
    QVERIFY(control<QLineEdit>(fresh, "Text1")->text().isEmpty());
    QVERIFY(control<QLineEdit>(fresh, "Text2")->text().isEmpty());
    QVERIFY(Forms::isLoaded<DataComparator>());
    // After Cancel the comparator is loaded but never shown.
    QVERIFY(!Forms::get<DataComparator>()->isWindowShown());
}

void TestMergeWindow::completionNoRefreshesAndClearsWhatWasCopied()
{
    TestEnv env;
    SettingsFixture::writeRow({{"easyshow", 1}});
    SettingsRow::open(DbFiles::settingsPath());
    // The option that offers to delete merged records from the user database once the run ends.
    globals().deleteAfterMerge = true;
    QueryWindow1* query = Forms::get<QueryWindow1>();
    // The MDI host reports the query window as the active child, so the run can refresh its
    // Adodc1.
    Forms::setMdiHost({}, [query] { return query; });
    const int system = count(DbFiles::systemPath());
    auto* queryResult = control<RecordBinding>(query, "Adodc1");
    QCOMPARE(rows(queryResult), system);

    insert(DbFiles::systemPath(), {record(QStringLiteral("A1"))});
    QList<QVariantList> user = records(QStringLiteral("C"), 12);
    // A1, already in the system database, sits at index 5 among 12 C records. That makes 13 user
    // records: 12 merged, 1 refused.
    user.insert(5, record(QStringLiteral("A1")));
    insert(DbFiles::userPath(), user);
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    // Cancel, No, OK and the closing notice must come in this order. The clear confirmation only
    // follows No on the continue question.
    env.host().expectBox(Mb::Cancel, QStringLiteral("已合并 [12] 条数据，有1条信息无法合并！分别是  A1  "));
    env.host().expectBox(Mb::No, QStringLiteral("合并完成，共合并[12] 条数据，继续合并吗？"));
    env.host().expectBox(Mb::OK, QStringLiteral("您确定要清空用户数据库吗？"));
    env.host().expectBox(Mb::OK, QStringLiteral("已从用户数据库删除合并过的12条数据；其余1条数据"));
    startAndRun(w);
    QVERIFY_HOST(env.host());
    // Index 2 is the third box asked, the clear confirmation.
    QCOMPARE(env.host().boxes().at(2).title, QStringLiteral("警告"));
    QCOMPARE(env.host().boxes().at(2).buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().boxes().at(2).icon, Mb::Icon::Warning);

    // The query window lists the merged records; the user database keeps what was not merged.
    QCOMPARE(rows(queryResult), system + 13);
    QCOMPARE(models(DbFiles::userPath()), QStringList({QStringLiteral("A1")}));

    // Without the option, or with Cancel, the user database stays whole.
    clear(DbFiles::userPath());
    insert(DbFiles::userPath(), records(QStringLiteral("D"), 2));
    MergeWindow::openForMerge();
    w = Forms::get<MergeWindow>();
    env.host().expectBox(Mb::No, QStringLiteral("合并完成，共合并[2] 条数据"));
    env.host().expectBox(Mb::Cancel, QStringLiteral("您确定要清空用户数据库吗？"));
    startAndRun(w);
    QCOMPARE(count(DbFiles::userPath()), 2);
    // With the option off, no confirmation is asked at all. Only the No answer is queued.
    globals().deleteAfterMerge = false;
    clear(DbFiles::userPath());
    insert(DbFiles::userPath(), records(QStringLiteral("E"), 2));
    MergeWindow::openForMerge();
    env.host().expectBox(Mb::No, QStringLiteral("合并完成，共合并[2] 条数据"));
    startAndRun(w);
    QCOMPARE(count(DbFiles::userPath()), 2);
    QVERIFY_HOST(env.host());
    // 13 + 2 D + 2 E = 17 records added to the system database over the whole test.
    QCOMPARE(rows(queryResult), system + 17);
}

void TestMergeWindow::upgradeProgressReachesTheSourceCount()
{
    TestEnv env;
    const QString source = env.file(QStringLiteral("upgrade.pvq"));
    create(source);
    // 23 new records plus the first 2 system records, which will be refused as duplicates.
    QList<QVariantList> upgrade = records(QStringLiteral("U"), 23);
    upgrade << all(DbFiles::systemPath()).mid(0, 2);
    insert(source, upgrade);
    MergeWindow::openForUpgrade();
    MergeWindow* w = Forms::get<MergeWindow>();
    QVERIFY(control<QLineEdit>(w, "Text1")->text().isEmpty());
    control<QLineEdit>(w, "Text1")->setText(source);
    QList<int> values;
    int maximum = 0;
    QProgressBar* bar = control<QProgressBar>(w, "PB");
    // Records every value the bar takes and the maximum set at that moment.
    connect(bar, &QProgressBar::valueChanged, w, [&](int v) {
        values << v;
        maximum = bar->maximum();
    });
    env.host().expectBox(Mb::Cancel, QStringLiteral("已合并 [23] 条数据，有2条信息无法合并！"));
    env.host().expectBox(Mb::No, QStringLiteral("合并完成，共合并[23] 条数据"));
    QElapsedTimer clock;
    clock.start();
    // Only Command3 is pressed. QTRY_VERIFY waits for Timer1 to perform the run.
    control<QPushButton>(w, "Command3")->click();
    QTRY_VERIFY(!Forms::isLoaded<MergeWindow>()); // the timer ran it, and the report closed the window
    QVERIFY_HOST(env.host());
    // Every record passed, duplicates too; the bar moved at the first record and at the last, and
    // in between only every 200 ms, never record by record.
    QCOMPARE(values.last(), 25);
    QCOMPARE(maximum, 25);
    // At most two updates, plus one per 200 ms elapsed. For example, a 1000 ms run allows 7
    // values.
    QVERIFY2(values.size() <= 2 + clock.elapsed() / 200, qPrintable(QString::number(values.size())));
}

void TestMergeWindow::reportOfManyDuplicatesFitsTheScreen()
{
    TestEnv env;
    // 300 records the system database holds, models of 6 to 15 characters, and two new ones.
    QList<QVariantList> held;
    QString unmerged;
    for (int i = 0; i < 300; ++i) {
        // Zero-pads i to three digits and fills with K up to 6 + i % 10 characters. For i = 7 that
        // gives "D007KKKKKKKKK", 13 characters long.
        const QString model =
            QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(6 + i % 10, QLatin1Char('K'));
        held << record(model);
        // Each model is preceded by two spaces, matching the report's separator.
        unmerged += QStringLiteral("  ") + model;
    }
    insert(DbFiles::systemPath(), held);
    // The 300 held models are refused and the 2 NEW records are merged.
    insert(DbFiles::userPath(), held + records(QStringLiteral("NEW"), 2));
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();

    // The program's own boxes: the report keeps its whole text, and the box and its buttons stay on
    // the screen (800 x 600 on the offscreen platform).
    QStringList prompts;
    bool reportOnScreen = false;
    {
        // Real MessageDialog boxes reach this callback, and its return value is taken as the
        // answer.
        ProgramBoxes boxes([&](MessageDialog& box) {
            prompts << box.text();
            // The first box is the duplicate report. Its placement is checked, and Cancel skips
            // the comparator.
            if (prompts.size() == 1) {
                reportOnScreen = ProgramBoxes::onScreen(box);
                return Mb::Cancel;
            }
            return Mb::No;
        });
        startAndRun(w);
    }
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.first(),
             QStringLiteral("已合并 [2] 条数据，有300条信息无法合并！分别是") + unmerged +
                 QStringLiteral("  请仔细检查数据库中是否已经存在该数据！点击确定启用数据比较器。"));
    QVERIFY(reportOnScreen);
    QCOMPARE(prompts.at(1), QStringLiteral("合并完成，共合并[2] 条数据，继续合并吗？"));
    QVERIFY_HOST(env.host());
}

void TestMergeWindow::failedRunChangesNothingAndAsksNothing()
{
    TestEnv env;
    insert(DbFiles::userPath(), records(QStringLiteral("F"), 3));
    // The trigger aborts only the insert of F2, the second of the three records, with the text the
    // message later quotes.
    open(DbFiles::systemPath())
        ->exec(QStringLiteral("create trigger fault before insert on transistor when new.型号 = 'F2' "
                              "begin select raise(abort, '磁盘已满'); end"));
    const int system = count(DbFiles::systemPath());
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    // Exactly one box: the failure and the conclusion come together in one prompt.
    env.host().expectBox(Mb::OK);
    startAndRun(w);
    // What failed, then the run's conclusion, once.
    QCOMPARE(env.host().lastBox().prompt,
             QStringLiteral("第2条数据（型号“F2”）写入目标数据库时出错：数据库文件 data.pvq 无法使用："
                            "数据库拒绝了这次写入（磁盘已满）。\n"
                            "合并未完成，数据库都没有改变。"));
    QVERIFY_HOST(env.host());
    // F1, written before F2 failed, is not kept either. The run commits all or nothing.
    QCOMPARE(count(DbFiles::systemPath()), system);
    // The window stays open with the indicator hidden, so the user can try again.
    QVERIFY(w->isVisible());
    QVERIFY(!control<QWidget>(w, "Picture1")->isVisibleTo(w));
}

void TestMergeWindow::heldFileNamed_data()
{
    QTest::addColumn<QString>("file");
    // An exclusive lock blocks reading as well. An immediate lock blocks only writing.
    QTest::addColumn<QString>("lock"); // what the other program holds
    QTest::addColumn<bool>("duplicate");
    // An empty message means the run is expected to complete normally.
    QTest::addColumn<QString>("message"); // empty: the run goes through
    QTest::addColumn<bool>("upgrade");
    QTest::newRow("user.pvq, not even read")
        << "user.pvq"
        << "begin exclusive" << false << QStringLiteral("数据库文件 user.pvq 无法使用：") + kInUse << false;
    QTest::newRow("data.pvq, being written")
        << "data.pvq"
        << "begin immediate" << false
        << QStringLiteral("数据库文件 data.pvq 无法使用：") + kInUse + kUnchanged << false;
    QTest::newRow("data.pvq, being written, an upgrade")
        << "data.pvq"
        << "begin immediate" << false
        << QStringLiteral("数据库文件 data.pvq 无法使用：") + kInUse +
               QStringLiteral("\n升级未完成，数据库都没有改变。")
        << true;
    // A1 is a duplicate here, so writing it to the held comparison database is what fails.
    QTest::newRow("Contrast.pvq, being written, a duplicate")
        << "Contrast.pvq"
        << "begin immediate" << true
        << QStringLiteral("第2条数据（型号“A1”）写入比较数据库时出错：数据库文件 Contrast.pvq 无法使用：") +
               kInUse + kUnchanged
        << false;
    // With no duplicate the comparison database is never written, so its lock does not matter.
    QTest::newRow("Contrast.pvq, being written, no duplicate")
        << "Contrast.pvq"
        << "begin immediate" << false << QString() << false;
}

// A file another program holds is named in the message, whichever file of the run it is; a run
// that does not need the held file goes through.
void TestMergeWindow::heldFileNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, lock);
    QFETCH(bool, duplicate);
    QFETCH(QString, message);
    QFETCH(bool, upgrade);
    TestEnv env;
    insert(DbFiles::userPath(), {record(QStringLiteral("N1")), record(QStringLiteral("A1"))});
    // Seeds A1 into the system database so the run sends it to the comparison database.
    if (duplicate)
        insert(DbFiles::systemPath(), {record(QStringLiteral("A1"))});
    const int system = count(DbFiles::systemPath());
    // A separate connection takes the row's lock and holds it for the whole run.
    const auto holder = open(env.file(file));
    holder->exec(lock);

    if (upgrade) {
        MergeWindow::openForUpgrade();
        control<QLineEdit>(Forms::get<MergeWindow>(), "Text1")->setText(DbFiles::userPath());
    } else {
        MergeWindow::openForMerge();
    }
    MergeWindow* w = Forms::get<MergeWindow>();
    // No answers the continue question of a successful run. OK dismisses an error box.
    env.host().expectBox(message.isEmpty() ? Mb::No : Mb::OK);
    control<QPushButton>(w, "Command3")->click();
    // The user.pvq row fails at Command3 without arming, so run() is called only when armed.
    if (w->runArmed())
        w->run();
    // Releases the lock before the checks, so no row leaves the file held.
    holder->rollback();

    QVERIFY_HOST(env.host());
    if (message.isEmpty()) {
        QCOMPARE(env.host().lastBox().prompt, QStringLiteral("合并完成，共合并[2] 条数据，继续合并吗？"));
        // N1 and A1 are both new when nothing is duplicated, hence 2.
        QCOMPARE(count(DbFiles::systemPath()), system + 2);
        return;
    }
    QCOMPARE(env.host().lastBox().prompt, message);
    QCOMPARE(count(DbFiles::systemPath()), system);
    QVERIFY(w->isVisible());
}

void TestMergeWindow::emptySource()
{
    TestEnv env;
    // The environment's user database starts empty. The run arms anyway, so emptiness is found
    // only when run() executes.
    MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    env.host().expectBox(Mb::OK, QStringLiteral("用户数据库为空，请重新定位！"));
    startAndRun(w);
    // In upgrade mode Text1 names the user database and the other side is checked, which yields a
    // different empty message.
    control<QRadioButton>(w, "Option2")->click();
    control<QLineEdit>(w, "Text1")->setText(DbFiles::userPath());
    env.host().expectBox(Mb::OK, QStringLiteral("系统数据库为空，请重新定位！"));
    startAndRun(w);
    QVERIFY_HOST(env.host());
    // After either refusal the window stays open and Picture1 is hidden again.
    QVERIFY(w->isVisible());
    QVERIFY(!control<QWidget>(w, "Picture1")->isVisibleTo(w));
}

// Creates the QApplication that the widget tests need and runs the slots in declared order.
QTEST_MAIN(TestMergeWindow)
#include "tst_mergewindow.moc"
