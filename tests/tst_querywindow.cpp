/*
 * Drives the two query windows through a QtTest suite. Before each test a fresh TestEnv is built
 * and the system and user transistor tables are refilled; the test then opens a window through
 * Forms and works its named controls by typing, clicking, triggering actions and emitting grid
 * signals. Message boxes a step should raise are queued on the environment's host with expectBox
 * before that step, and QVERIFY_HOST checks afterwards that they came as planned. The Window
 * struct gathers the matching controls of QueryWindow1 and QueryWindow2 in one shape, so most data
 * tables add each case once per window. Results are read back from the binding's recordset, the
 * grid caption and the database files themselves.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "query/detailwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {
// The warning expected when a search or extended search runs with the model field empty.
const QString kNoModel = QStringLiteral("请输入要查询的元器件型号！");
// Only the opening of the full offer prompt that similarOffer compares, so one expectation with
// this text serves every test that meets the offer.
const QString kOffer = QStringLiteral("未找到符合条件的数据");

// The system database of these tests, in table order: a Null model, two identical rows, a Greek
// letter, a quote and a model stored in lower case.
const QVariantList kSystemModels = {
    QStringLiteral("2SC1815"), QStringLiteral("2SC1815A"), QStringLiteral("S9013"), QVariant(),
    QStringLiteral("BD139"),   QStringLiteral("BD139"),    QStringLiteral("β100"),  QStringLiteral("O'K"),
    QStringLiteral("2sa1015"),
};

// Opens a database file with the shared password on the transistor table, apart from the windows'
// own binding; fill and the delete checks use it to change or read a file directly.
std::shared_ptr<Database> openDb(const QString& path)
{
    return Database::open(path, DbFiles::password(), QStringLiteral("transistor"));
}

// Puts the given models into the table in list order, each with the same maker and type, so only
// the model and the row id tell rows apart. A QVariant() entry is bound as Null. The unsorted
// comparisons in exactSearch and userDatabaseAndExtendedSearch expect rows back in this order.
void fill(const QString& path, const QVariantList& models)
{
    auto db = openDb(path);
    // Clearing first means a second call within a test, as in refreshNamesBoundDatabase, leaves
    // only the new rows.
    db->exec(QStringLiteral("delete from transistor"));
    for (const QVariant& m : models)
        db->exec(QStringLiteral("insert into transistor (型号, 生产厂家, 元件类型) values (?, ?, ?)"),
                 {m, QStringLiteral("东芝"), QStringLiteral("普通三极管")});
}

// Reads the model column of every row in the binding's current recordset. A Null model comes back
// as an empty string. With no recordset the list is empty, so "never queried" and "queried, no
// rows" compare the same here; tests that must tell them apart call recordsetOrNull themselves.
QStringList models(RecordBinding* binding)
{
    QStringList out;
    Recordset* rs = binding->recordsetOrNull();
    if (!rs)
        return out;
    // The column is found by name once, so the field order of whatever statement is bound does not
    // matter.
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->count(); ++i)
        out << rs->value(i, col).toString();
    return out;
}

// For example caption("系统数据库", 2) gives "系统数据库 [2] 条数据", the grid caption after the system
// database returns two rows.
QString caption(const QString& db, int n)
{
    return QStringLiteral("%1 [%2] 条数据").arg(db).arg(n);
}

// The two twins behind one face, so that a table runs its cases on both.
struct Window
{
    // Held as the common base, so queryClose and objectName can be checked the same way on both
    // windows.
    QueryWindow* form = nullptr;
    QLineEdit* modelEdit = nullptr;
    // The two database options have different given names in the two windows; open picks the right
    // pair.
    QRadioButton* systemDbOption = nullptr;
    QRadioButton* userDbOption = nullptr;
    // The binding whose recordset, connection string and record source the tests inspect after
    // each action.
    RecordBinding* dataControl = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* listAllButton = nullptr;
    // The menu that a right button release over the grid should pop up.
    QMenu* gridMenu = nullptr;
    QAction *refreshAction = nullptr, *deleteAction = nullptr, *showDetailsAction = nullptr,
            *listAllAction = nullptr, *extendedSearchAction = nullptr;
    // A double click on the grid, and a mouse button let go over it.
    void doubleClick() const { emit grid->doubleClicked(); }
    // The coordinates are fixed; popupMenu shows that only the button decides whether the menu
    // appears.
    void mouseRelease(Qt::MouseButton button) const { emit grid->mouseReleased(button, 300, 300); }
};

// Builds a Window for QueryWindow1 when which is 1 and for QueryWindow2 otherwise, looking up each
// control by its given name. The braced list fills the fields in declaration order, so moving a
// line binds the wrong control without any error wherever the types agree, as they do for the
// three push buttons and the five actions.
Window open(int which)
{
    // The cast is needed because the two branches yield different window types.
    QueryWindow* q = which == 1 ? static_cast<QueryWindow*>(Forms::get<QueryWindow1>())
                                : static_cast<QueryWindow*>(Forms::get<QueryWindow2>());
    const bool one = which == 1;
    return {q,
            control<QLineEdit>(q, "Text1"),
            control<QRadioButton>(q, one ? "Option4" : "Option1"),
            control<QRadioButton>(q, one ? "Option5" : "Option2"),
            control<RecordBinding>(q, "Adodc1"),
            control<DataGrid>(q, "DataGrid1"),
            control<QPushButton>(q, "Command1"),
            control<QPushButton>(q, "Command2"),
            control<QPushButton>(q, "Command3"),
            control<QMenu>(q, "edit"),
            control<QAction>(q, "uwxn"),
            control<QAction>(q, "del"),
            control<QAction>(q, "showxx"),
            control<QAction>(q, "iakjall"),
            control<QAction>(q, "iaxpflt")};
}

// Query window 2's query type: 元器件型号 or 高级查询.
QComboBox* queryType()
{
    // Index 0 is the model search and index 1 the advanced type, as queryTypeAndAdvancedQuery and
    // refreshNamesBoundDatabase use them.
    return control<QComboBox>(Forms::get<QueryWindow2>(), "Combo1");
}

// Goes through the search button, while exactSearch presses Return to exercise the key path
// instead.
void search(Window& w, const QString& typed)
{
    w.modelEdit->setText(typed);
    w.searchButton->click();
}

// A settings row that the windows read "list on open" from, as the main window's connection would.
struct Settings
{
    // Writes the row and opens it before any window is opened, so a test must build this object
    // before calling open for the setting to count.
    explicit Settings(const QString& easyshow)
    {
        SettingsFixture::writeRow({{"easyshow", easyshow}});
        SettingsRow::open(DbFiles::settingsPath());
    }
    // Closing in the destructor keeps the row open only for the test that made it.
    ~Settings() { SettingsRow::close(); }
};
} // namespace

// QtTest runs each private slot as a test. init and cleanup wrap each run, so every test starts
// from the same nine system rows and two user rows, whatever the one before deleted or broke.
class TestQueryWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exactSearch_data();
    void exactSearch();
    void similarOffer_data();
    void similarOffer();
    void emptyInput_data();
    void emptyInput();
    void userDatabaseAndExtendedSearch_data();
    void userDatabaseAndExtendedSearch();
    void listAll_data();
    void listAll();
    void easyshow_data();
    void easyshow();
    void brokenDatabaseKeepsGrid_data();
    void brokenDatabaseKeepsGrid();
    void refreshNamesBoundDatabase();
    void popupMenu_data();
    void popupMenu();
    void deleteOneOfTwoIdentical_data();
    void deleteOneOfTwoIdentical();
    void deleteEmptyAndNullModel();
    void deleteFailureIsReported();
    void menuDeleteRefreshesOtherWindow();
    void doubleClick();
    void queryTypeAndAdvancedQuery();
    void layoutRule_data();
    void layoutRule();
    void closeHidesTaskButton();
    void toolbarAutoHide_data();
    void toolbarAutoHide();
    void toolbarFollowsGridPointer();
    void givenNames();

private:
    // Owns the environment whose host records and answers message boxes; it is replaced on every
    // init.
    std::unique_ptr<TestEnv> m_env;
};

// QVERIFY stops the test at once if the environment could not be set up, before any file is
// touched.
void TestQueryWindow::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    fill(DbFiles::systemPath(), kSystemModels);
    fill(DbFiles::userPath(), {QStringLiteral("U1815"), QStringLiteral("USER2")});
}

void TestQueryWindow::cleanup()
{
    // Destroying the environment here means no window or host state carries into the next test.
    m_env.reset();
}

// Columns: the window, the text typed, the text the field must hold after the search, and the
// models expected in the order the database returns them.
void TestQueryWindow::exactSearch_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("found");
    // The shown column records that a search upper-cases the field (β becomes Β) but does not trim
    // it. The two wildcard rows show _ and % reaching the match as pattern characters: 2SC% finds
    // both 2SC models.
    const struct
    {
        const char* name;
        const char* typed;
        const char* shown;
        QStringList found;
    } cases[] = {
        {"lower case", "2sc1815", "2SC1815", {"2SC1815"}},
        {"blanks around", "  2SC1815  ", "  2SC1815  ", {"2SC1815"}},
        {"stored lower case", "2SA1015", "2SA1015", {"2sa1015"}},
        {"Greek letter any case", "β100", "Β100", {"β100"}},
        {"quote", "o'k", "O'K", {"O'K"}},
        {"underscore is a wildcard", "2SC181_", "2SC181_", {"2SC1815"}},
        {"percent is a wildcard", "2SC%", "2SC%", {"2SC1815", "2SC1815A"}},
        {"two identical rows", "bd139", "BD139", {"BD139", "BD139"}},
    };
    // Each case goes in once per window, with row names such as "2: quote"; fromUtf8 is needed
    // because the literals hold the Greek letter.
    for (int window : {1, 2}) {
        for (const auto& c : cases)
            QTest::addRow("%d: %s", window, c.name)
                << window << QString::fromUtf8(c.typed) << QString::fromUtf8(c.shown) << c.found;
    }
}

void TestQueryWindow::exactSearch()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, found);
    Window w = open(window);
    w.modelEdit->setText(typed);
    // Return in the field runs the search just as the button does, while the model type is chosen.
    QTest::keyClick(w.modelEdit, Qt::Key_Return);
    // Nothing was queued with expectBox, so this fails if any box appeared, the offer included.
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(w.dataControl), found);
    QCOMPARE(w.modelEdit->text(), shown);
    // The count follows the rows found, so the BD139 case expects "[2]" because both identical
    // rows are listed.
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), found.size()));
    // Nothing typed reaches the statement's text.
    QVERIFY(!w.dataControl->recordSource().statement().contains(typed.trimmed(), Qt::CaseInsensitive));
}

// "1815" matches no model exactly, so the offer appears; OK lists the models containing it,
// 2SC1815 and 2SC1815A, but not 2sa1015 or the user database's U1815. Cancel and a text found
// nowhere both leave no rows.
void TestQueryWindow::similarOffer_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("found");
    for (int window : {1, 2}) {
        QTest::addRow("%d: part, OK", window)
            << window << "1815" << int(Mb::OK) << QStringList{"2SC1815", "2SC1815A"};
        QTest::addRow("%d: part, Cancel", window) << window << "1815" << int(Mb::Cancel) << QStringList{};
        QTest::addRow("%d: nothing like it, OK", window) << window << "XYZ" << int(Mb::OK) << QStringList{};
        // Blanks only are not empty: the pattern "%%" lists every model that is not Null.
        QTest::addRow("%d: blanks, OK", window)
            << window << "   " << int(Mb::OK)
            << QStringList{"2SC1815", "2SC1815A", "S9013", "BD139", "BD139", "β100", "O'K", "2sa1015"};
    }
}

// The answer is queued before the search so the host can return it when the offer box asks.
void TestQueryWindow::similarOffer()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, found);
    Window w = open(window);
    m_env->host().expectBox(answer, kOffer);
    search(w, typed);
    QVERIFY_HOST(m_env->host());
    // The offer is the first box recorded; its prompt, buttons, icon and title are then compared
    // in full.
    const auto box = m_env->host().boxes().first();
    QCOMPARE(box.prompt, QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？"));
    QCOMPARE(box.buttons, Mb::Buttons::OKCancel);
    QCOMPARE(box.icon, Mb::Icon::Warning);
    QCOMPARE(box.title, QStringLiteral("提示"));
    // The order is the one the database returns.
    QStringList shown = models(w.dataControl);
    shown.sort();
    found.sort();
    QCOMPARE(shown, found);
    // After Cancel, or with nothing similar, the caption still names the system database with a
    // count of 0.
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), found.size()));
}

// Six rows: search and extended search, each with an empty model in both windows, plus window 2
// with no query type chosen.
void TestQueryWindow::emptyInput_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("noType");
    QTest::addColumn<QString>("message");
    for (bool extended : {false, true}) {
        const char* how = extended ? "extended" : "search";
        QTest::addRow("1 %s: empty model", how) << 1 << extended << false << kNoModel;
        QTest::addRow("2 %s: empty model", how) << 2 << extended << false << kNoModel;
        QTest::addRow("2 %s: no query type", how)
            << 2 << extended << true << QStringLiteral("请选择查询条件！");
    }
}

void TestQueryWindow::emptyInput()
{
    QFETCH(int, window);
    QFETCH(bool, extended);
    QFETCH(bool, noType);
    QFETCH(QString, message);
    Window w = open(window);
    if (noType) {
        // A model is typed so that only the missing query type can raise the message.
        queryType()->setCurrentIndex(-1);
        w.modelEdit->setText(QStringLiteral("s9013"));
    }
    m_env->host().expectBox(Mb::OK, message);
    if (extended)
        w.extendedSearchAction->trigger();
    else
        w.searchButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);
    // An empty connection string shows that no query was bound.
    QVERIFY(w.dataControl->connectionString().isEmpty());
    // The caption stays at its starting text, which differs between the two windows.
    QCOMPARE(w.grid->caption(),
             window == 1 ? QStringLiteral("数据库") : QStringLiteral("双击即可查看详细数据"));
}

void TestQueryWindow::userDatabaseAndExtendedSearch_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("window 1") << 1;
    QTest::newRow("window 2") << 2;
}

// Choosing the user database and searching binds the user file's connection string and names 用户数据库
// in the caption.
void TestQueryWindow::userDatabaseAndExtendedSearch()
{
    QFETCH(int, window);
    Window w = open(window);
    w.userDbOption->click();
    w.modelEdit->setText(QStringLiteral("u1815"));
    w.searchButton->click();
    QCOMPARE(models(w.dataControl), QStringList{"U1815"});
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("用户数据库"), 1));
    QCOMPARE(w.dataControl->connectionString(), DbFiles::connectionString(DbFiles::userPath()));

    // The extended search asks nothing, in whichever database is chosen.
    w.modelEdit->setText(QStringLiteral("1815"));
    // The extended search matches by part of the model: "1815" finds U1815 in the user database
    // and, after switching, both 2SC models in the system one. No box is queued, so the final
    // QVERIFY_HOST confirms it never asked.
    w.extendedSearchAction->trigger();
    QCOMPARE(models(w.dataControl), QStringList{"U1815"});
    w.systemDbOption->click();
    w.extendedSearchAction->trigger();
    QCOMPARE(models(w.dataControl), (QStringList{"2SC1815", "2SC1815A"}));
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 2));
    QVERIFY_HOST(m_env->host());
}

// Window 1 lists all rows sorted by model; window 2 keeps the database order. Both paths, button
// and menu item, are tried in each.
void TestQueryWindow::listAll_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("1 button") << 1 << false << true;
    QTest::newRow("1 menu") << 1 << true << true;
    QTest::newRow("2 button") << 2 << false << false;
    QTest::newRow("2 menu") << 2 << true << false;
}

void TestQueryWindow::listAll()
{
    QFETCH(int, window);
    QFETCH(bool, menu);
    QFETCH(bool, sorted);
    Window w = open(window);
    if (menu)
        w.listAllAction->trigger();
    else
        w.listAllButton->click();
    QVERIFY_HOST(m_env->host());
    // Sorted without regard to case: 2sa1015 before 2SC1815.
    const QStringList byModel = {"",      "2sa1015", "2SC1815", "2SC1815A", "BD139",
                                 "BD139", "O'K",     "S9013",   "β100"};
    if (sorted) {
        QCOMPARE(models(w.dataControl), byModel);
    } else {
        // In the order the database returns them.
        QCOMPARE(w.dataControl->recordSource(), Records::all());
        QStringList shown = models(w.dataControl);
        shown.sort(Qt::CaseInsensitive);
        QCOMPARE(shown, byModel);
    }
    // Nine rows: the Null model and both BD139 rows are all counted.
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 9));
}

// Only "1" turns listing on open on; "0" and an empty value both leave it off.
void TestQueryWindow::easyshow_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("easyshow");
    for (int window : {1, 2}) {
        QTest::addRow("%d: on", window) << window << "1";
        QTest::addRow("%d: off", window) << window << "0";
        QTest::addRow("%d: empty", window) << window << "";
    }
}

void TestQueryWindow::easyshow()
{
    QFETCH(int, window);
    QFETCH(QString, easyshow);
    Settings settings(easyshow);
    Window w = open(window);
    const bool on = easyshow == QLatin1String("1");
    if (on) {
        // In both windows the list on open puts the Null model first, while window 2's own
        // list-all keeps database order.
        QCOMPARE(models(w.dataControl).first(), QString()); // the Null model sorts first
        QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 9));
    } else {
        QVERIFY(!w.dataControl->recordsetOrNull());
        QCOMPARE(w.grid->caption(),
                 window == 1 ? QStringLiteral("数据库") : QStringLiteral("双击即可查看详细数据"));
    }
    // With the setting on, choosing the user database lists that database at once; with it off
    // nothing is loaded and the list stays empty.
    w.userDbOption->click();
    QCOMPARE(models(w.dataControl), on ? (QStringList{"U1815", "USER2"}) : QStringList());
    if (on)
        QCOMPARE(w.grid->caption(), caption(QStringLiteral("用户数据库"), 2));
    QVERIFY_HOST(m_env->host());
}

void TestQueryWindow::brokenDatabaseKeepsGrid_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("how"); // 0 missing, 1 not a database, 2 no table
    for (int window : {1, 2}) {
        QTest::addRow("%d: missing", window) << window << 0;
        QTest::addRow("%d: not a database", window) << window << 1;
        QTest::addRow("%d: no table", window) << window << 2;
    }
}

// A first search binds the system database and its one S9013 row, and the connection and record
// source are kept. Then user.pvq is removed, replaced by text, or replaced by a database without
// the table. Each of the three actions on the user database must raise one OK box naming the file
// and the cause, and leave the grid, caption, connection and source as they were.
void TestQueryWindow::brokenDatabaseKeepsGrid()
{
    QFETCH(int, window);
    QFETCH(int, how);
    Window w = open(window);
    search(w, QStringLiteral("S9013"));
    const QString connection = w.dataControl->connectionString();
    const RecordSource source = w.dataControl->recordSource();

    QVERIFY(QFile::remove(DbFiles::userPath()));
    if (how == 1) {
        // The file object goes out of scope at the end of this block, so the text is written and
        // the file closed before any action runs.
        QFile bad(DbFiles::userPath());
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a database at all");
    } else if (how == 2) {
        createDatabase(DbFiles::userPath(), DbFiles::password());
    }
    // Only the option changes here; nothing is opened until one of the actions runs.
    w.userDbOption->click();
    // Search (no offer follows a search that could not run), extended search, list all.
    for (int step = 0; step < 3; ++step) {
        // The file and what is wrong with it.
        const char* const causes[] = {"找不到这个文件。", "文件不是有效的数据库（格式不对或已损坏）。",
                                      "数据库中没有数据表 transistor。"};
        // A box is queued on each pass, because each of the three actions must raise its own.
        m_env->host().expectBox(Mb::OK, QStringLiteral("数据库文件 user.pvq 无法使用：") +
                                            QString::fromUtf8(causes[how]));
        if (step == 0)
            search(w, QStringLiteral("U1815"));
        else if (step == 1)
            w.extendedSearchAction->trigger();
        else
            w.listAllButton->click();
        QVERIFY_HOST(m_env->host());
        QCOMPARE(models(w.dataControl), QStringList{"S9013"});
        QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 1));
        QCOMPARE(w.dataControl->connectionString(), connection);
        QCOMPARE(w.dataControl->recordSource(), source);
    }
}

// The search binds the system database with two BD139 rows, and the file is then refilled with
// one. Choosing the user option without a new query and refreshing still gives one BD139 row, so a
// refresh reruns the bound query on the bound connection rather than following the options.
void TestQueryWindow::refreshNamesBoundDatabase()
{
    Window w = open(1);
    search(w, QStringLiteral("BD139"));
    fill(DbFiles::systemPath(), {QStringLiteral("BD139")});
    // The option changed without a query: the rows still come from the system database.
    w.userDbOption->click();
    w.refreshAction->trigger();
    QCOMPARE(models(w.dataControl), QStringList{"BD139"});
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 1));

    // Query window 2 with the advanced type: the extended search switches the connection only; the
    // caption keeps naming the rows' database until a refresh runs on the new one.
    Window w2 = open(2);
    search(w2, QStringLiteral("BD139"));
    queryType()->setCurrentIndex(1);
    w2.userDbOption->click();
    w2.modelEdit->setText(QStringLiteral("U"));
    w2.extendedSearchAction->trigger();
    QCOMPARE(w2.grid->caption(), caption(QStringLiteral("系统数据库"), 1));
    QCOMPARE(w2.dataControl->connectionString(), DbFiles::connectionString(DbFiles::userPath()));
    w2.refreshAction->trigger();
    // The refresh runs the kept BD139 query on the user database, which has no BD139 rows, so the
    // list is empty and the caption becomes "用户数据库 [0] 条数据".
    QCOMPARE(models(w2.dataControl), QStringList{});
    QCOMPARE(w2.grid->caption(), caption(QStringLiteral("用户数据库"), 0));
    QVERIFY_HOST(m_env->host());
}

void TestQueryWindow::popupMenu_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("state"); // 0 no query yet, 1 empty result, 2 rows
    for (int window : {1, 2}) {
        QTest::addRow("%d: no query", window) << window << 0;
        QTest::addRow("%d: empty", window) << window << 1;
        QTest::addRow("%d: rows", window) << window << 2;
    }
}

// A left release must not pop anything; a right release pops the grid menu. Refresh and delete are
// enabled only when rows are shown, so an empty result, with the offer cancelled, counts the same
// as no query. Show details and list all are always enabled, and the four items keep their order.
void TestQueryWindow::popupMenu()
{
    QFETCH(int, window);
    QFETCH(int, state);
    Window w = open(window);
    if (state == 1) {
        m_env->host().expectBox(Mb::Cancel, kOffer);
        search(w, QStringLiteral("NONE"));
    } else if (state == 2) {
        search(w, QStringLiteral("S9013"));
    }
    // Clearing first keeps a popup from an earlier step from passing the check.
    Popup::clearLast();
    w.mouseRelease(Qt::LeftButton);
    QVERIFY(!Popup::last());
    w.mouseRelease(Qt::RightButton);
    QCOMPARE(Popup::last(), w.gridMenu);
    QCOMPARE(w.refreshAction->isEnabled(), state == 2);
    QCOMPARE(w.deleteAction->isEnabled(), state == 2);
    QVERIFY(w.showDetailsAction->isEnabled() && w.listAllAction->isEnabled());
    const QStringList items = {"刷新", "删除", "查看详细信息", "查看全部数据"};
    QStringList shown;
    for (QAction* a : w.gridMenu->actions())
        shown << a->text();
    QCOMPARE(shown, items);
    QVERIFY_HOST(m_env->host());
}

void TestQueryWindow::deleteOneOfTwoIdentical_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<int>("answer");
    for (int window : {1, 2}) {
        QTest::addRow("%d button OK", window) << window << false << int(Mb::OK);
        QTest::addRow("%d menu OK", window) << window << true << int(Mb::OK);
        QTest::addRow("%d button Cancel", window) << window << false << int(Mb::Cancel);
    }
}

// The two BD139 rows are the same in every column but their row ids. After OK only the first id is
// left in the file, so the delete removes the current row and not every row with equal values; the
// list then holds one row at position 0. Cancel leaves both rows, position 1 and a count of 2.
void TestQueryWindow::deleteOneOfTwoIdentical()
{
    QFETCH(int, window);
    QFETCH(bool, menu);
    QFETCH(int, answer);
    Window w = open(window);
    search(w, QStringLiteral("BD139"));
    Recordset* rs = w.dataControl->recordset();
    const qint64 first = rs->rowId(0);
    const qint64 second = rs->rowId(1);
    // Moving the recordset must move the grid's current row too, which is checked before deleting.
    rs->setPosition(1);
    QCOMPARE(w.grid->view()->currentIndex().row(), 1);

    // The prompt is the model followed by three spaces and the question.
    m_env->host().expectBox(answer, QStringLiteral("BD139   您确定要删除此条记录吗？"));
    if (menu)
        w.deleteAction->trigger();
    else
        w.deleteButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);

    auto db = openDb(DbFiles::systemPath());
    // The ids are read through a separate connection, so they show what the file holds and not
    // what the window has cached.
    const auto ids = [&db] {
        QList<qint64> out;
        Recordset all(db, Records::modelsLike(QStringLiteral("BD139")));
        for (int i = 0; i < all.count(); ++i)
            out << all.rowId(i);
        return out;
    }();
    if (answer == Mb::OK) {
        QCOMPARE(ids, QList<qint64>{first});
        QCOMPARE(models(w.dataControl), QStringList{"BD139"});
        QCOMPARE(w.dataControl->recordset()->position(), 0);
        QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 1));
    } else {
        QCOMPARE(ids, (QList<qint64>{first, second}));
        QCOMPARE(w.dataControl->recordset()->position(), 1);
        QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 2));
    }
}

// With nothing queried, the button and the menu item give different messages, both titled 提示;
// lastBox checks the title of the second.
void TestQueryWindow::deleteEmptyAndNullModel()
{
    Window w = open(2);
    m_env->host().expectBox(Mb::OK, QStringLiteral("无记录可删除！"));
    w.deleteButton->click();
    m_env->host().expectBox(Mb::OK, QStringLiteral("数据库内无记录！"));
    w.deleteAction->trigger();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));

    // A row without a model: the question alone.
    w.listAllButton->click();
    // The Null model appears as an empty string, so indexOf(QString()) finds its row. The cast is
    // needed because indexOf returns a size type while setPosition takes an int.
    w.dataControl->recordset()->setPosition(int(models(w.dataControl).indexOf(QString())));
    // No text is given for this expectation; the prompt is checked afterwards, and with no model
    // it starts with the three spaces.
    m_env->host().expectBox(Mb::OK);
    w.deleteButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().prompt, QStringLiteral("   您确定要删除此条记录吗？"));
    QCOMPARE(openDb(DbFiles::systemPath())
                 ->scalar(QStringLiteral("select count(*) from transistor where 型号 is null")),
             QVariant(0));
    // Eight rows remain of nine, showing that the row with a Null model was deleted and the list
    // requeried.
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 8));
}

void TestQueryWindow::deleteFailureIsReported()
{
    Window w = open(1);
    search(w, QStringLiteral("S9013"));
    // The trigger aborts every delete on the table, so the confirmed delete must fail at the
    // database.
    openDb(DbFiles::systemPath())
        ->exec(QStringLiteral("create trigger keep before delete on transistor "
                              "begin select raise(abort, '记录被锁定'); end"));
    // Two boxes in order: the confirmation, matched by its model and answered OK, and then the
    // failure message.
    m_env->host().expectBox(Mb::OK, QStringLiteral("S9013"));
    m_env->host().expectBox(Mb::OK, QStringLiteral("删除失败"));
    w.deleteButton->click();
    QVERIFY_HOST(m_env->host());
    // After the failure the row is still listed and the count stays 1.
    QCOMPARE(models(w.dataControl), QStringList{"S9013"});
    QCOMPARE(w.grid->caption(), caption(QStringLiteral("系统数据库"), 1));
}

// Both windows list all nine rows. Window 1 sorts, so position 0 is the Null model; deleting it
// with the button leaves window 2 still showing nine. The position then falls on 2sa1015, the next
// in sorted order, which the menu delete names in its prompt. After that, window 2 is requeried
// and shows seven rows, both deletions included.
void TestQueryWindow::menuDeleteRefreshesOtherWindow()
{
    Window one = open(1);
    Window two = open(2);
    one.listAllButton->click();
    two.listAllButton->click();
    // The button leaves the other window alone; the menu item refreshes it.
    one.dataControl->recordset()->setPosition(0); // the Null model sorts first
    m_env->host().expectBox(Mb::OK);
    one.deleteButton->click();
    QCOMPARE(models(two.dataControl).size(), 9);
    m_env->host().expectBox(Mb::OK, QStringLiteral("2sa1015"));
    one.deleteAction->trigger();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(two.dataControl).size(), 7);
    QVERIFY(!models(two.dataControl).contains(QStringLiteral("2sa1015")));
    QCOMPARE(two.grid->caption(), caption(QStringLiteral("系统数据库"), 7));

    // And the reverse, also when the other window is closed: nothing is loaded for it.
    QVERIFY(Forms::unload<QueryWindow1>());
    two.dataControl->recordset()->setPosition(0);
    m_env->host().expectBox(Mb::OK);
    two.deleteAction->trigger();
    QVERIFY_HOST(m_env->host());
    QVERIFY(!Forms::isLoaded<QueryWindow1>());
}

// For each window, a double click before any query and show details after an empty result must not
// open the detail window. After a hit, a double click loads and shows it with the row's model in
// Text1 and its type in Label14.
void TestQueryWindow::doubleClick()
{
    for (int window : {1, 2}) {
        Window w = open(window);
        // Nothing queried yet, then an empty result: no detail window.
        w.doubleClick();
        m_env->host().expectBox(Mb::Cancel, kOffer);
        search(w, QStringLiteral("none"));
        w.showDetailsAction->trigger();
        QVERIFY(!Forms::isLoaded<DetailWindow>());

        search(w, QStringLiteral("2SC1815"));
        w.doubleClick();
        QVERIFY(Forms::isLoaded<DetailWindow>());
        DetailWindow* d = Forms::get<DetailWindow>();
        QVERIFY(d->isVisible());
        QCOMPARE(control<QLineEdit>(d, "Text1")->text(), QStringLiteral("2SC1815"));
        QCOMPARE(control<QLabel>(d, "Label14")->text(), QStringLiteral("普通三极管"));
        // Unloading here is needed, because the second pass starts by checking that no detail
        // window is loaded.
        QVERIFY(Forms::unload<DetailWindow>());
        QVERIFY_HOST(m_env->host());
    }
}

void TestQueryWindow::queryTypeAndAdvancedQuery()
{
    // Installs an MDI host whose first callback shows each form and whose second returns the
    // loaded QueryWindow2.
    Forms::setMdiHost([](Form* f) { f->show(); }, [] { return Forms::slot<QueryWindow2>().data(); });
    QueryWindow2* q2 = Forms::get<QueryWindow2>();
    Window w2 = open(2);
    QCOMPARE(queryType()->currentText(), QStringLiteral("元器件型号"));
    QVERIFY(w2.searchButton->isEnabled());

    queryType()->setCurrentIndex(1);
    // queryTypeChosen is called directly after the index is set; changing the index is not relied
    // on to run it.
    q2->queryTypeChosen();
    QVERIFY(Forms::isLoaded<ParametricQueryWindow>());
    QVERIFY(!w2.searchButton->isEnabled());
    // A QPointer notices when the parametric window is deleted, so its identity can be checked
    // after later calls.
    QPointer<ParametricQueryWindow> first = Forms::get<ParametricQueryWindow>();

    // Enter does nothing now; "普通查询" looks at the result already shown (none: the offer).
    w2.modelEdit->setText(QStringLiteral("s9013"));
    QTest::keyClick(w2.modelEdit, Qt::Key_Return);
    QVERIFY(!w2.dataControl->recordsetOrNull());
    m_env->host().expectBox(Mb::Cancel, kOffer);
    // iaxpflo is window 2's given name for the action that window 1 calls iaxpfo.
    control<QAction>(q2, "iaxpflo")->trigger();
    QVERIFY_HOST(m_env->host());
    QVERIFY(!w2.dataControl->recordsetOrNull());

    // Window 2's button keeps an open parametric window; window 1's opens it afresh.
    q2->openAdvancedQuery();
    // Window 2 keeps the parametric window already open, so the same object is returned.
    QCOMPARE(Forms::get<ParametricQueryWindow>(), first.data());
    QueryWindow1* q1 = Forms::get<QueryWindow1>();
    q1->openAdvancedQuery();
    // Window 1 replaces it, and the old one is only deleted once deferred deletes run, so the
    // posted events must be sent before first can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(Forms::isLoaded<ParametricQueryWindow>());

    // Back to the model search: the parametric window closes, the button works again.
    queryType()->setCurrentIndex(0);
    q2->queryTypeChosen();
    QVERIFY(!Forms::isLoaded<ParametricQueryWindow>());
    QVERIFY(w2.searchButton->isEnabled());

    // Loading window 2 starts it on the model search, which closes an open parametric window.
    Forms::get<ParametricQueryWindow>();
    QVERIFY(Forms::unload<QueryWindow2>());
    Forms::get<QueryWindow2>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Forms::isLoaded<ParametricQueryWindow>());
    QVERIFY_HOST(m_env->host());
}

void TestQueryWindow::layoutRule_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1 design") << 1 << 11700 << 5580;
    QTest::newRow("1 large") << 1 << 15000 << 9000;
    QTest::newRow("1 tiny") << 1 << 150 << 900;
    QTest::newRow("2 design") << 2 << 10005 << 7860;
    QTest::newRow("2 tiny") << 2 << 900 << 300;
}

// Sizes are in twips; tw converts widget pixels to twips, and near allows under 15 twips so pixel
// rounding does not fail the checks. In window 1 the grid and search frame are 200 twips narrower
// than the outer width and the grid is 1600 twips shorter; when a result would drop below zero the
// old size is kept. At the design size 11700 by 5580 the grid comes out near 11500 by 3980.
void TestQueryWindow::layoutRule()
{
    QFETCH(int, window);
    QFETCH(int, width);
    QFETCH(int, height);
    auto tw = [](int px) { return pxToTwips(px); };
    auto near = [](int actual, int expected) { return std::abs(actual - expected) < 15; };
    if (window == 1) {
        QueryWindow1* w = Forms::get<QueryWindow1>();
        auto* grid = control<DataGrid>(w, "DataGrid1");
        auto* searchFrame = control<QGroupBox>(w, "Frame1");
        auto* searchButton = control<QPushButton>(w, "Command1");
        auto* listAllButton = control<QPushButton>(w, "Command3");
        auto* deleteButton = control<QPushButton>(w, "Command2");
        auto* advancedQueryButton = control<QPushButton>(w, "Command4");
        const QSize gridBefore = grid->size();
        w->layoutForOuterSize(width, height);
        if (width >= 200) {
            QVERIFY(near(tw(grid->width()), width - 200));
            QVERIFY(near(tw(searchFrame->width()), width - 200));
        } else {
            QCOMPARE(grid->width(), gridBefore.width());
        }
        if (height >= 1600)
            QVERIFY(near(tw(grid->height()), height - 1600));
        else
            QCOMPARE(grid->height(), gridBefore.height());
        // The frame's top sits at the grid's height plus 110 twips.
        QVERIFY(near(tw(searchFrame->y()), tw(grid->height()) + 110));
        // The advanced query button's right edge sits 500 twips inside the outer width.
        QVERIFY(near(tw(advancedQueryButton->x()), width - tw(advancedQueryButton->width()) - 500));
        // Right-aligned, 100 twips apart: 开始查询, 查看全部数据, 删除, 高级查询.
        const QPushButton* order[] = {searchButton, listAllButton, deleteButton, advancedQueryButton};
        for (int i = 0; i < 3; ++i)
            QVERIFY(near(tw(order[i + 1]->x()), tw(order[i]->x() + order[i]->width()) + 100));
    } else {
        QueryWindow2* w = Forms::get<QueryWindow2>();
        auto* grid = control<DataGrid>(w, "DataGrid1");
        auto* searchFrame = control<QGroupBox>(w, "Frame1");
        const QSize gridBefore = grid->size();
        w->layoutForOuterSize(width, height);
        // Window 2's grid takes the width left beside the search frame, less 200 twips; its height
        // matches the frame's, which is the outer height less the frame's top and 500 twips.
        // Negative results keep the old sizes, as in the 900 by 300 row.
        const int gridWidth = width - tw(searchFrame->width()) - 200;
        if (gridWidth >= 0)
            QVERIFY(near(tw(grid->width()), gridWidth));
        else
            QCOMPARE(grid->width(), gridBefore.width());
        const int frameHeight = height - tw(searchFrame->y()) - 500;
        if (frameHeight >= 0) {
            QVERIFY(near(tw(searchFrame->height()), frameHeight));
            QCOMPARE(grid->height(), searchFrame->height());
        } else {
            QCOMPARE(grid->height(), gridBefore.height());
        }
    }
}

void TestQueryWindow::closeHidesTaskButton()
{
    // The main window's task buttons are used, so its unplanned boxes are tolerated here.
    m_env->host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = Forms::get<MainWindow>();
    for (int window : {1, 2}) {
        Window w = open(window);
        search(w, QStringLiteral("S9013"));
        AxButton* task =
            window == 1 ? control<AxButton>(main, "axButton10") : control<AxButton>(main, "axButton11");
        task->setVisible(true);
        // The binding is kept before closing so it can be checked after the window has handled the
        // close.
        RecordBinding* binding = w.dataControl;
        // A user close must be allowed, hide the window's task button (axButton10 or axButton11,
        // made visible first) and drop the recordset.
        QVERIFY(w.form->queryClose(Form::CloseReason::User));
        QVERIFY(task->isHidden());
        QVERIFY(!binding->recordsetOrNull());
    }
}

void TestQueryWindow::toolbarAutoHide_data()
{
    QTest::addColumn<int>("surface"); // 1 window 1's grid, 2 window 2's frame, 3 window 2's grid
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("x"); // twips within the surface
    QTest::addColumn<bool>("visibleAfter");
    for (int surface : {1, 2, 3}) {
        QTest::addRow("%d unpinned, 0", surface) << surface << false << 0 << true;
        QTest::addRow("%d unpinned, 9", surface) << surface << false << 9 << true;
        QTest::addRow("%d unpinned, 10", surface) << surface << false << 10 << false;
        QTest::addRow("%d pinned, 0", surface) << surface << true << 0 << false;
    }
}

// Picture2 is hidden first. When not pinned, a pointer at x 0 to 9 twips within the surface shows
// it and 10 leaves it hidden; when pinned even 0 leaves it hidden. The three surfaces are window
// 1's grid, window 2's frame through pointerMoved, and window 2's grid.
void TestQueryWindow::toolbarAutoHide()
{
    QFETCH(int, surface);
    QFETCH(bool, pinned);
    QFETCH(int, x);
    QFETCH(bool, visibleAfter);
    m_env->host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = Forms::get<MainWindow>();
    // The pin is a global flag, so each row sets it before the move.
    globals().toolbarPinned = pinned;
    control<QWidget>(main, "Picture2")->setVisible(false);
    // The pointer on the screen says the opposite: only the place within the surface may count.
    QCursor::setPos(x < 10 ? 3000 : 0, 300);
    if (surface == 1)
        emit control<DataGrid>(Forms::get<QueryWindow1>(), "DataGrid1")->mouseMoved(x, 100);
    else if (surface == 2)
        Forms::get<QueryWindow2>()->pointerMoved(x);
    else
        emit control<DataGrid>(Forms::get<QueryWindow2>(), "DataGrid1")->mouseMoved(x, 100);
    QCOMPARE(!control<QWidget>(main, "Picture2")->isHidden(), visibleAfter);
}

// A real mouse move is sent to the caption label inside the grid.
void TestQueryWindow::toolbarFollowsGridPointer()
{
    // A real pointer movement over window 2's grid, which lies right of the search column: its
    // left edge shows the toolbar, one pixel further hides it.
    m_env->host().setFailTestOnUnplanned(false);
    MainWindow* main = Forms::get<MainWindow>();
    globals().toolbarPinned = false;
    QueryWindow2* w = Forms::get<QueryWindow2>();
    auto* grid = control<DataGrid>(w, "DataGrid1");
    auto* searchFrame = control<QGroupBox>(w, "Frame1");
    auto* caption = grid->findChild<QLabel*>();
    QVERIFY(caption);
    // The label's left edge is the grid's, while the grid lies more than 10 pixels right of the
    // window's edge; the toolbar showing at px 0 proves the place within the grid counts, not the
    // place within the window.
    QCOMPARE(caption->mapTo(grid, QPoint(0, 0)).x(), 0);
    QVERIFY(grid->mapTo(w, QPoint(0, 0)).x() > 10);
    quint64 stamp = 1000; // each movement is a new event to the grid
    // The third move returns to 0 to show that the toolbar can appear again after being hidden.
    for (const auto& [px, shown] : {std::pair{0, true}, std::pair{1, false}, std::pair{0, true}}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(px, 2), caption->mapToGlobal(QPointF(px, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        move.setTimestamp(++stamp);
        QCoreApplication::sendEvent(caption, &move);
        QCOMPARE(!control<QWidget>(main, "Picture2")->isHidden(), shown);
    }
    // The search column's frame, by the pointer's place within it.
    for (const auto& [px, shown] : {std::pair{0, true}, std::pair{1, false}}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(px, 200), searchFrame->mapToGlobal(QPointF(px, 200)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // These events carry no timestamp of their own; only the frame-relative place decides.
        QCoreApplication::sendEvent(searchFrame, &move);
        QCOMPARE(!control<QWidget>(main, "Picture2")->isHidden(), shown);
    }
}

// Each given name must match exactly one descendant of the window and that object must inherit the
// listed type; QVERIFY2 reports the failing name. The windows themselves are named chaxun and
// chaxun2.
void TestQueryWindow::givenNames()
{
    // Each window and control answers to its given name, and to that name alone.
    for (int window : {1, 2}) {
        QueryWindow* q = open(window).form;
        const bool one = window == 1;
        const std::pair<const char*, const char*> names[] = {
            {"Frame1", "QGroupBox"},
            {"Text1", "QLineEdit"},
            {"Frame2", "QGroupBox"},
            {one ? "Option4" : "Option1", "QRadioButton"},
            {one ? "Option5" : "Option2", "QRadioButton"},
            {"Command1", "QPushButton"},
            {"Command3", "QPushButton"},
            {"Command2", "QPushButton"},
            {"Command4", "QPushButton"},
            {"Image1", "QLabel"},
            {"Adodc1", "RecordBinding"},
            {"DataGrid1", "DataGrid"},
            {"iaxpfl", "QMenu"},
            {one ? "iaxpfo" : "iaxpflo", "QAction"},
            {"iaxpflt", "QAction"},
            {"edit", "QMenu"},
            {"uwxn", "QAction"},
            {"del", "QAction"},
            {"showxx", "QAction"},
            {"iakjall", "QAction"},
            {one ? "Label1" : "Combo1", one ? "QLabel" : "QComboBox"},
        };
        QCOMPARE(q->objectName(), one ? QStringLiteral("chaxun") : QStringLiteral("chaxun2"));
        for (const auto& [name, type] : names) {
            // The search is recursive, so a duplicate anywhere below the window fails the count of
            // one.
            const QList<QObject*> found = q->findChildren<QObject*>(QString::fromLatin1(name));
            QVERIFY2(found.size() == 1 && found.first()->inherits(type), name);
        }
    }
    // The buttons and the search menu by caption.
    QueryWindow1* q1 = Forms::get<QueryWindow1>();
    const std::pair<const char*, const char*> captions[] = {
        {"Command1", "开始查询"},
        {"Command3", "查看全部数据"},
        {"Command2", "删除"},
        {"Command4", "高级查询"},
    };
    // Window 1's buttons are checked by caption text, along with its two search menu items.
    for (const auto& [name, caption] : captions)
        QCOMPARE(control<QPushButton>(q1, name)->text(), QString::fromUtf8(caption));
    QCOMPARE(control<QAction>(q1, "iaxpfo")->text(), QStringLiteral("普通查询"));
    QCOMPARE(control<QAction>(q1, "iaxpflt")->text(), QStringLiteral("扩展查询"));
}

// Builds the application object and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQueryWindow)
#include "tst_querywindow.moc"
