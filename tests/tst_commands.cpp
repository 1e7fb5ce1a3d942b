/*
 * Drives the main window's commands and checks what each one leaves behind: the active MDI child
 * and its frame state, the visible task buttons, the parametric query window and its caption, a
 * shown tool window, the hint message box, and the database and record source behind each window's
 * grid. Every test follows the same order. It creates a fresh TestEnv, writes a settings row
 * through SettingsFixture, fetches the main window with Forms::get, fires a command through run,
 * and ends with QVERIFY_HOST on the environment's host. Data-driven tests list their cases in the
 * matching _data function, one row per case.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "storage/recordset.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"
#include "workspace/querylisting.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Opens the database file at path with the shared password and returns its transistor row count.
// sortedRequery uses this number to build the grid caption it expects.
int rows(const QString& path)
{
    return Database::open(path, DbFiles::password())->scalar("select count(*) from transistor").toInt();
}

// Runs a command of the main window by the given name of its button or menu item. The child
// windows in the client area are not searched: their controls have names of their own.
void run(MainWindow* m, const QString& command)
{
    // Toolbars are searched before menus, so a toolbar button wins over a menu item with the same
    // name. Each toolbar is a direct child of the main window, but the button search inside it is
    // recursive.
    for (const char* toolbar : {"Picture1", "Picture2"}) {
        auto* bar = m->findChild<QWidget*>(QLatin1String(toolbar), Qt::FindDirectChildrenOnly);
        if (auto* button = bar->findChild<AxButton*>(command)) {
            button->click();
            return;
        }
    }
    // Only menus that are direct children of the main window are searched. The first menu holding
    // an action of that name is triggered, and the search stops there.
    for (QMenu* menu : m->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (auto* item = menu->findChild<QAction*>(command)) {
            item->trigger();
            return;
        }
    }
    // Reached only when neither toolbar nor any menu has a button or action by that name. The
    // failure message carries the name.
    QFAIL(qPrintable("unknown command " + command));
}

// Joins the names of the task buttons that are not hidden, always in the fixed order 10, 11, 12,
// so the result compares as one string. For example, with only the first two shown it is
// "axButton10,axButton11"; with none shown it is empty. isHidden reads the button's own hidden
// flag, so the result does not depend on the main window being on screen.
QString visibleTaskButtons(MainWindow* m)
{
    QStringList names;
    if (!control<AxButton>(m, "axButton10")->isHidden())
        names << "axButton10";
    if (!control<AxButton>(m, "axButton11")->isHidden())
        names << "axButton11";
    if (!control<AxButton>(m, "axButton12")->isHidden())
        names << "axButton12";
    return names.join(',');
}
} // namespace

// Each private slot is a test run by QTest. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void opensWindow_data();
    void opensWindow();
    void opensToolWindow_data();
    void opensToolWindow();
    void inputHint_data();
    void inputHint();
    void inputWindowBackOnUserDatabase_data();
    void inputWindowBackOnUserDatabase();
    void sortedRequery_data();
    void sortedRequery();
    void sortedRequeryIgnoresCase_data();
    void sortedRequeryIgnoresCase();
    void targetChangesWhileOpen();
    void loadingQueryWindow2ClosesTheParametricQuery();
};

// Each row gives a command, the class of the active child expected afterwards, the task buttons
// expected visible, and the expected caption of the parametric query window. A toolbar button, a
// side button and a menu item can reach the same window, and each gets its own row.
void TestCommands::opensWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("active");      // class of the active child afterwards, empty for none
    QTest::addColumn<QString>("taskButtons"); // visible afterwards
    QTest::addColumn<QString>("parametric");  // caption of the parametric query window, empty: not loaded

    QTest::newRow("win1") << "win1"
                          << "QueryWindow1"
                          << "axButton10"
                          << "";
    QTest::newRow("side 查询窗体1") << "axButton14"
                                    << "QueryWindow1"
                                    << "axButton10"
                                    << "";
    QTest::newRow("win2") << "win2"
                          << "QueryWindow2"
                          << "axButton11"
                          << "";
    QTest::newRow("side 查询窗体2") << "axButton15"
                                    << "QueryWindow2"
                                    << "axButton11"
                                    << "";
    QTest::newRow("input button") << "axButton4"
                                  << "InputWindow"
                                  << "axButton12"
                                  << "";
    QTest::newRow("side 数据输入窗体") << "axButton16"
                                       << "InputWindow"
                                       << "axButton12"
                                       << "";
    QTest::newRow("inform") << "inform"
                            << "InputWindow"
                            << "axButton12"
                            << "";
    // Task buttons bring a window forward; they do not show another task button.
    QTest::newRow("task 查询1") << "axButton10"
                                << "QueryWindow1"
                                << ""
                                << "";
    QTest::newRow("task 查询2") << "axButton11"
                                << "QueryWindow2"
                                << ""
                                << "";
    QTest::newRow("task 输入") << "axButton12"
                               << "InputWindow"
                               << ""
                               << "";
    // The rows win1kj, win2看 and userkj open their target window and also load the parametric
    // query window, whose caption names that target.
    QTest::newRow("win1kj") << "win1kj"
                            << "QueryWindow1"
                            << "axButton10"
                            << "<查询窗体1>高级查询......";
    QTest::newRow("win2看") << "win2看"
                            << "QueryWindow2"
                            << "axButton11"
                            << "<查询窗体2>高级查询......";
    QTest::newRow("userkj") << "userkj"
                            << "InputWindow"
                            << "axButton12"
                            << "<用户输入数据>高级查询......";
    // "us" is found by run, otherwise the test would fail there, but it leaves no active child, no
    // task button and no parametric query window.
    QTest::newRow("us does nothing") << "us"
                                     << ""
                                     << ""
                                     << "";
}

void TestCommands::opensWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, active);
    QFETCH(QString, taskButtons);
    QFETCH(QString, parametric);
    TestEnv env;
    // ynstart is 0 here. In inputHint, the row with ynstart 0 is the one that shows no hint box,
    // so no box interferes with these checks.
    SettingsFixture::writeRow({{"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();

    run(m, command);

    Form* child = Forms::activeMdiChild();
    // className gives the most derived Q_OBJECT class, so it matches names such as QueryWindow1.
    // With no active child the empty string matches the rows that open nothing.
    QCOMPARE(child ? QString::fromLatin1(child->metaObject()->className()) : QString(), active);
    if (child) {
        QVERIFY(child->isWindowShown());
        // Every window these commands bring up is expected to be shown and maximized.
        QCOMPARE(child->frameState(), Form::FrameState::Maximized);
    }
    QCOMPARE(visibleTaskButtons(m), taskButtons);
    // Whether the window is loaded must agree with whether a caption is expected. The caption and
    // visibility are read only in the loaded case.
    QCOMPARE(Forms::isLoaded<ParametricQueryWindow>(), !parametric.isEmpty());
    if (!parametric.isEmpty()) {
        QCOMPARE(Forms::slot<ParametricQueryWindow>()->windowTitle(), parametric);
        QVERIFY(Forms::slot<ParametricQueryWindow>()->isVisible());
    }
    QVERIFY_HOST(env.host());
}

// Each row gives a command and the object name of the form that must end up shown. inuser and
// uqtedate both reach the form named update, and the side button axButton21 reaches the same form
// as databijiao.
void TestCommands::opensToolWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window"); // given name of the tool window shown

    QTest::newRow("export") << "outdata"
                            << "dkuida";
    QTest::newRow("merge") << "inuser"
                           << "update";
    QTest::newRow("upgrade") << "uqtedate"
                             << "update";
    QTest::newRow("comparator") << "databijiao"
                                << "updatabj";
    QTest::newRow("side comparator") << "axButton21"
                                     << "updatabj";
    QTest::newRow("code tables") << "userset"
                                 << "setf";
}

void TestCommands::opensToolWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();

    run(m, command);

    // A matching form must be both loaded and shown; a form that is loaded but hidden does not
    // satisfy the check.
    const QList<Form*> shown = Forms::loadedForms();
    const auto it = std::find_if(shown.begin(), shown.end(),
                                 [&](Form* f) { return f->objectName() == window && f->isWindowShown(); });
    QVERIFY2(it != shown.end(), qPrintable(window + " not shown"));
    QVERIFY_HOST(env.host());
}

// Per the rows, toolbar and side input buttons prompt, with a colon, even when ynindex is 0. The
// inform menu item prompts, without the colon, only when ynindex is 1. There is no prompt when
// ynstart is 0, when zhy_msg is "0", from the task button, or through userkj.
void TestCommands::inputHint_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ynstart");
    QTest::addColumn<QString>("zhyMsg"); // at start
    QTest::addColumn<int>("ynindex");
    QTest::addColumn<QString>("prompt"); // empty: no hint

    QTest::newRow("input button: colon, last model") << "axButton4"
                                                     << "1"
                                                     << "3DD15" << 0 << "您最后输入的数据是：2SC1815 ";
    QTest::newRow("side button as the input button") << "axButton16"
                                                     << "1"
                                                     << "3DD15" << 0 << "您最后输入的数据是：2SC1815 ";
    QTest::newRow("menu item, sorted: no colon") << "inform"
                                                 << "1"
                                                 << "3DD15" << 1 << "您最后输入的数据是2SC1815 ";
    QTest::newRow("menu item, unsorted: none") << "inform"
                                               << "1"
                                               << "3DD15" << 0 << "";
    QTest::newRow("hint off") << "axButton4"
                              << "0"
                              << "3DD15" << 1 << "";
    QTest::newRow("no hint text at start, none all run") << "axButton4"
                                                         << "1"
                                                         << "0" << 0 << "";
    QTest::newRow("task button: none") << "axButton12"
                                       << "1"
                                       << "3DD15" << 1 << "";
    QTest::newRow("with the parametric query: none") << "userkj"
                                                     << "1"
                                                     << "3DD15" << 1 << "";
}

void TestCommands::inputHint()
{
    QFETCH(QString, command);
    QFETCH(QString, ynstart);
    QFETCH(QString, zhyMsg);
    QFETCH(int, ynindex);
    QFETCH(QString, prompt);
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", ynstart}, {"zhy_msg", zhyMsg}, {"ynindex", ynindex}});
    MainWindow* m = Forms::get<MainWindow>();
    // A record entered since start: its model is what the hint shows.
    SettingsRow::setText(Setting::InputHintText, QStringLiteral("2SC1815"));

    // A box is expected, with OK as its answer, only when a prompt is expected. Otherwise no box
    // at all may be recorded.
    if (!prompt.isEmpty())
        env.host().expectBox(Mb::OK);
    run(m, command);

    if (prompt.isEmpty()) {
        QVERIFY(env.host().boxes().isEmpty());
    } else {
        // The title, the single OK button and the warning icon are the same for every prompting
        // row; only the text varies.
        const ScriptedHost::Box box = env.host().lastBox();
        QCOMPARE(box.prompt, prompt);
        QCOMPARE(box.title, QStringLiteral("提示"));
        QCOMPARE(box.buttons, Mb::Buttons::OKOnly);
        QCOMPARE(box.icon, Mb::Icon::Warning);
        // Showing the hint leaves the model in the globals' hint text, so it is not cleared by the
        // prompt.
        QCOMPARE(globals().inputHintText, QStringLiteral("2SC1815"));
    }
    QVERIFY_HOST(env.host());
}

// sortOnOpen is written as ynindex. Only the menu item with ynindex 1 expects the list sorted by
// model; the input button keeps the plain list even when ynindex is 1.
void TestCommands::inputWindowBackOnUserDatabase_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("sortOnOpen");
    QTest::addColumn<QString>("recordSource");
    QTest::newRow("input button") << "axButton4" << 1 << Records::all().statement();
    QTest::newRow("menu item sorts") << "inform" << 1 << Records::allByModel().statement();
    QTest::newRow("menu item, unsorted") << "inform" << 0 << Records::all().statement();
    QTest::newRow("input button, unsorted") << "axButton4" << 0 << Records::all().statement();
}

// A parametric query into the input window lists system records there; the input window's own
// commands then list the user database whole, never filtered by a statement meant for the system
// database.
void TestCommands::inputWindowBackOnUserDatabase()
{
    QFETCH(QString, command);
    QFETCH(int, sortOnOpen);
    QFETCH(QString, recordSource);
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}, {"ynindex", sortOnOpen}});
    // Exactly two rows go into the user database, which is why the later checks expect a count of
    // 2 and the caption [2].
    Database::open(DbFiles::userPath(), DbFiles::password())
        ->exec("insert into transistor (型号, 极限工作电压, vtest) values ('U30', '30V', 30), ('U60', '60V', "
               "60)");
    MainWindow* m = Forms::get<MainWindow>();
    run(m, "userkj");
    ParametricQueryWindow* p = Forms::slot<ParametricQueryWindow>();
    QCOMPARE(p->windowTitle(), QStringLiteral("<用户输入数据>高级查询......"));
    // The following steps run the parametric query through its named controls. The test relies
    // only on the end state: the input window lists a non-empty set of system database rows.
    control<AxButton>(p, "axButton2")->click(); // the limit voltage on
    auto* op = control<QComboBox>(p, "Combo1");
    op->setCurrentIndex(op->findText(QStringLiteral(">=")));
    control<QLineEdit>(p, "Text4")->setText(QStringLiteral("400"));
    control<QPushButton>(p, "Command5")->click();
    control<QMenu>(p, "f")->findChild<QAction*>(QStringLiteral("v"))->trigger();
    control<QPushButton>(p, "Command9")->click();
    InputWindow* w = Forms::get<InputWindow>();
    // The count is read back, not fixed, because it depends on the system database contents. The
    // caption must name the system database and give that same count.
    const int systemRows = control<RecordBinding>(w, "Adodc1")->recordset()->count();
    QVERIFY(systemRows > 0);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(),
             QStringLiteral("系统数据库 [%1] 条数据").arg(systemRows));
    // Unloaded first, so the command runs with no parametric query window open.
    Forms::unload<ParametricQueryWindow>();

    run(m, command);

    // After the command, the binding points at the user database again, uses the row's record
    // source, and holds only the two inserted rows.
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->connectionString(),
             DbFiles::connectionString(DbFiles::userPath()));
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordSource().statement(), recordSource);
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->count(), 2);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 [2] 条数据"));
    QVERIFY_HOST(env.host());
}

// easyshow is the setting written for the window. userChosen clicks the window's user option
// before the command. ynindex is 1 in every row, so the re-query is sorted.
void TestCommands::sortedRequery_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("easyshow");
    QTest::addColumn<bool>("userChosen");
    QTest::addColumn<bool>("userDb"); // the database re-queried

    // With easyshow 0 the binding starts with no connection string. The database re-queried then
    // follows the option the window has selected.
    QTest::newRow("query 1 without a database yet: its choice, system") << "win1" << 0 << false << false;
    QTest::newRow("query 1 without a database yet: its choice, user") << "win1" << 0 << true << true;
    QTest::newRow("query 2 without a database yet") << "win2" << 0 << false << false;
    QTest::newRow("query 2 without a database yet: its choice, user") << "win2" << 0 << true << true;
    // The caption names the database that was re-queried.
    QTest::newRow("query 1 listing the user database") << "win1" << 1 << true << true;
    QTest::newRow("side button, query 2 listing the system database") << "axButton15" << 1 << false << false;
}

void TestCommands::sortedRequery()
{
    QFETCH(QString, command);
    QFETCH(int, easyshow);
    QFETCH(bool, userChosen);
    QFETCH(bool, userDb);
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}, {"ynindex", 1}, {"easyshow", easyshow}});
    MainWindow* m = Forms::get<MainWindow>();
    RecordBinding* binding = nullptr;
    DataGrid* grid = nullptr;
    // Only win1 uses QueryWindow1; every other command, axButton15 included, uses QueryWindow2.
    // Option5 and Option2 are the options clicked in each window when userChosen is set.
    if (command == "win1") {
        QueryWindow1* w = Forms::get<QueryWindow1>();
        if (userChosen)
            control<QRadioButton>(w, "Option5")->click();
        binding = control<RecordBinding>(w, "Adodc1");
        grid = control<DataGrid>(w, "DataGrid1");
    } else {
        QueryWindow2* w = Forms::get<QueryWindow2>();
        if (userChosen)
            control<QRadioButton>(w, "Option2")->click();
        binding = control<RecordBinding>(w, "Adodc1");
        grid = control<DataGrid>(w, "DataGrid1");
    }
    // The binding starts empty exactly when easyshow is 0. The easyshow 1 rows start from a window
    // that already lists a database.
    QCOMPARE(binding->connectionString().isEmpty(), easyshow == 0);

    run(m, command);

    // The caption counts every row of the chosen file. For example, a user database holding 5 rows
    // expects "用户数据库 [5] 条数据".
    const QString path = userDb ? DbFiles::userPath() : DbFiles::systemPath();
    QCOMPARE(binding->connectionString(), DbFiles::connectionString(path));
    QCOMPARE(binding->recordSource(), Records::allByModel());
    QCOMPARE(grid->caption(),
             QStringLiteral("%1 [%2] 条数据").arg(userDb ? "用户数据库" : "系统数据库").arg(rows(path)));
    QVERIFY_HOST(env.host());
}

void TestCommands::sortedRequeryIgnoresCase_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("query window 1") << "win1";
    QTest::newRow("query window 2") << "win2";
    // The input window has no option to click; it is re-queried as it stands.
    QTest::newRow("input window") << "inform";
}

// A model typed in lower case sorts among its upper-case neighbours, not after all of them.
void TestCommands::sortedRequeryIgnoresCase()
{
    QFETCH(QString, command);
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}, {"ynindex", 1}});
    {
        // The handle lives only in this block, so it is out of scope before any window is loaded.
        auto db = Database::open(DbFiles::userPath(), DbFiles::password());
        // "AAB1" is inserted before "aaa1". The test requires aaa1 first, which holds when models
        // compare without regard to case, since AAA1 sorts before AAB1.
        for (const char* model : {"AAB1", "aaa1"})
            db->exec(QStringLiteral("insert into transistor (型号) values (?)"), {QString::fromUtf8(model)});
    }
    MainWindow* m = Forms::get<MainWindow>();
    RecordBinding* binding = nullptr;
    if (command == "win1") {
        // The user option is clicked so the query window lists the user database, where the two
        // models were inserted.
        control<QRadioButton>(Forms::get<QueryWindow1>(), "Option5")->click();
        binding = control<RecordBinding>(Forms::get<QueryWindow1>(), "Adodc1");
    } else if (command == "win2") {
        control<QRadioButton>(Forms::get<QueryWindow2>(), "Option2")->click();
        binding = control<RecordBinding>(Forms::get<QueryWindow2>(), "Adodc1");
    } else {
        binding = control<RecordBinding>(Forms::get<InputWindow>(), "Adodc1");
    }

    run(m, command);

    QStringList models;
    Recordset* rs = binding->recordset();
    // Walks the recordset from its first row to the end, collecting each model in order.
    for (rs->first(); !rs->atEnd(); rs->next())
        models << rs->text(QStringLiteral("型号"));
    // Checking contains first matters: a missing aaa1 would give indexOf -1, which would pass the
    // order check below.
    QVERIFY(models.contains("aaa1"));
    QVERIFY(models.indexOf("aaa1") < models.indexOf("AAB1"));
    QVERIFY_HOST(env.host());
}

void TestCommands::targetChangesWhileOpen()
{
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // The action is triggered directly, and the second target is chosen while the first parametric
    // query is still open.
    control<QAction>(m, "win1kj")->trigger();
    ParametricQueryWindow* first = Forms::slot<ParametricQueryWindow>();
    QCOMPARE(first->windowTitle(), QStringLiteral("<查询窗体1>高级查询......"));

    control<QAction>(m, "win2看")->trigger();
    // Delivers pending deferred deletions, so any window closed with deleteLater is gone before
    // the state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closed and opened again, on the new target.
    QVERIFY(Forms::isLoaded<ParametricQueryWindow>());
    QCOMPARE(Forms::slot<ParametricQueryWindow>()->windowTitle(),
             QStringLiteral("<查询窗体2>高级查询......"));
    // Each of the two commands opened its query window, so both task buttons show; the input
    // window's button stays hidden.
    QCOMPARE(visibleTaskButtons(m), QStringLiteral("axButton10,axButton11"));
    QVERIFY_HOST(env.host());
}

void TestCommands::loadingQueryWindow2ClosesTheParametricQuery()
{
    TestEnv env;
    SettingsFixture::writeRow({{"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Query window 2 is unloaded first, so the run below has to load it.
    Forms::unload<QueryWindow2>();
    control<QAction>(m, "win1kj")->trigger();
    QVERIFY(Forms::isLoaded<ParametricQueryWindow>());

    // Loading query window 2 from the main window's command unloads the open parametric query
    // window.
    run(m, "win2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Forms::isLoaded<QueryWindow2>());
    QVERIFY(!Forms::isLoaded<ParametricQueryWindow>());

    // Not when the parametric query window itself loads query window 2 to show its result there.
    Forms::unload<QueryWindow2>();
    control<QAction>(m, "win1kj")->trigger();
    ParametricQueryWindow* p = Forms::slot<ParametricQueryWindow>();
    // Loading query window 2 from the parametric query window's own action keeps that window. The
    // slot still holds the very same object p, now captioned for query window 2.
    control<QAction>(p, "win2admini")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Forms::isLoaded<QueryWindow2>());
    QCOMPARE(Forms::slot<ParametricQueryWindow>().data(), p);
    QCOMPARE(p->windowTitle(), QStringLiteral("<查询窗体2>高级查询......"));
    QVERIFY_HOST(env.host());
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
