// The keyboard is never trapped in a grid: Tab and Shift+Tab leave every grid, a look-up panel of the
// input window is left by Tab on to the next field, and the grids' menus open by key. Keys go to the
// window that has the keyboard, which hands them to its focus widget, as the user's keys do.

#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "entry/codetablewindow.h"
#include "entry/inputwindow.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/datacomparator.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "query/detailwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/recordfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

// A key as the keyboard sends it: to the window that has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus->window()->windowHandle(), key, modifiers);
}

void shiftTab()
{
    press(Qt::Key_Backtab, Qt::ShiftModifier);
}

// A control by its given name; a grid's table by the grid's.
QString nameOf(QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* grid = qobject_cast<DataGrid*>(p))
            return grid->objectName();
    }
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The grids and their windows, opened as the user opens them, each grid holding rows.
struct GridCase
{
    QWidget* window = nullptr;
    DataGrid* grid = nullptr;
    QMenu* menu = nullptr; // the grid's right-button menu, if it has one
};

GridCase openGrid(MainWindow* main, const QString& which)
{
    if (which.startsWith(QLatin1String("query window"))) {
        const bool one = which.endsWith(QLatin1Char('1'));
        (one ? control<QAction>(main, "win1") : control<QAction>(main, "win2"))->trigger();
        QueryWindow* q = one ? static_cast<QueryWindow*>(Forms::get<QueryWindow1>())
                             : static_cast<QueryWindow*>(Forms::get<QueryWindow2>());
        control<QPushButton>(q, "Command3")->click(); // 查看全部数据
        return {q, control<DataGrid>(q, "DataGrid1"), control<QMenu>(q, "edit")};
    }
    if (which == QLatin1String("input window")) {
        RecordFixture::insert(DbFiles::userPath(), {RecordFixture::record(QStringLiteral("U1")),
                                                    RecordFixture::record(QStringLiteral("U2"))});
        control<AxButton>(main, "axButton4")->click();
        InputWindow* w = Forms::get<InputWindow>();
        w->refreshList();
        return {w, control<DataGrid>(w, "DataGrid1"), control<QMenu>(w, "edit")};
    }
    if (which == QLatin1String("maker panel")) {
        control<AxButton>(main, "axButton4")->click();
        InputWindow* w = Forms::get<InputWindow>();
        control<QLineEdit>(w, "Text1")->setFocus();
        press(Qt::Key_Tab); // into the manufacturer box, which opens its panel
        return {w, control<DataGrid>(w, "DataGrid2"), nullptr};
    }
    if (which.startsWith(QLatin1String("comparator"))) {
        // Loading empties the comparison database: the records to compare come after.
        DataComparator* c = DataComparator::openWithFocus();
        RecordFixture::insert(DbFiles::contrastPath(), {RecordFixture::record(QStringLiteral("M1")),
                                                        RecordFixture::record(QStringLiteral("M2"))});
        c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
        c->refreshActiveGrid();
        RecordBinding* target = control<RecordBinding>(c, "Adodc2");
        target->setConnectionString(DbFiles::connectionString(DbFiles::systemPath()));
        target->setRecordSource(Records::all());
        target->refresh();
        const bool source = which.endsWith(QLatin1String("source"));
        return {c, source ? control<DataGrid>(c, "DataGrid1") : control<DataGrid>(c, "DataGrid2"),
                control<QMenu>(c, "edit")};
    }
    if (which == QLatin1String("code tables")) {
        CodeTableWindow* w = Forms::get<CodeTableWindow>();
        w->showWindow();
        return {w, control<DataGrid>(w, "DataGrid2"), nullptr};
    }
    DetailWindow* d = Forms::get<DetailWindow>();
    d->showWindow();
    control<QPushButton>(d, "Command2")->click(); // 转换到查询视图
    return {d, control<DataGrid>(d, "DataGrid1"), control<QMenu>(d, "edit")};
}

const QStringList kGrids = {"query window 1",    "query window 2",    "input window", "maker panel",
                            "comparator source", "comparator target", "code tables",  "detail window"};
} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabLeavesEveryGrid_data();
    void tabLeavesEveryGrid();
    void queryWindowGridReachesSearchBox();
    void menuKeyOpensGridMenu_data();
    void menuKeyOpensGridMenu();
    void tabWalksInputFieldsToInsert();
    void shiftTabLeavesPanel_data();
    void shiftTabLeavesPanel();
    void tabLeavesTextBoxes_data();
    void tabLeavesTextBoxes();
    void f10ReachesTheToolbar();
    void comparatorByKeys();
    void ctrlF4LeavesNextWindowShown();
    void lookUpPanelReturnAddsRow();
    void altMinusOpensChildMenu_data();
    void altMinusOpensChildMenu();

private:
    std::unique_ptr<TestEnv> m_env;
    MainWindow* m_main = nullptr;
};

void TestKeyboard::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    m_env->host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    m_main = activeMainWindow();
    if (!m_main)
        QSKIP("no window activation on this platform");
}

void TestKeyboard::cleanup()
{
    m_env.reset();
}

void TestKeyboard::tabLeavesEveryGrid_data()
{
    QTest::addColumn<QString>("which");
    for (const QString& which : kGrids)
        QTest::newRow(qPrintable(which)) << which;
}

// Tab and Shift+Tab take the focus out of the grid, to another control of its window; the arrows
// still move within the grid.
void TestKeyboard::tabLeavesEveryGrid()
{
    QFETCH(QString, which);
    const GridCase g = openGrid(m_main, which);
    QTableView* view = g.grid->view();
    QVERIFY(g.grid->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(g.window->window()));
    if (which != QLatin1String("detail window")) // its lookup grid is empty until a lookup
        QVERIFY(g.grid->model()->rowCount() > 0);
    for (bool forward : {true, false}) {
        view->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), view);
        forward ? press(Qt::Key_Tab) : shiftTab();
        QWidget* now = QApplication::focusWidget();
        QVERIFY2(now != view, qPrintable(nameOf(now)));
        QVERIFY2(now && g.window->isAncestorOf(now), qPrintable(nameOf(now)));
    }
    if (g.grid->model()->rowCount() > 1) {
        view->setFocus(Qt::MouseFocusReason);
        view->setCurrentIndex(g.grid->model()->index(0, 0));
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->currentIndex().row(), 1);
    }
}

// At start-up the focus is in query window 1's grid; Tab from there comes round to the search box.
void TestKeyboard::queryWindowGridReachesSearchBox()
{
    const GridCase g = openGrid(m_main, QStringLiteral("query window 1"));
    g.grid->view()->setFocus(Qt::MouseFocusReason);
    QStringList visited;
    auto* modelEdit = control<QLineEdit>(Forms::get<QueryWindow1>(), "Text1");
    for (int i = 0; i < 20 && QApplication::focusWidget() != modelEdit; ++i) {
        press(Qt::Key_Tab);
        visited << nameOf(QApplication::focusWidget());
    }
    QVERIFY2(QApplication::focusWidget() == modelEdit, qPrintable(visited.join(' ')));
}

void TestKeyboard::menuKeyOpensGridMenu_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const QString& which : kGrids) {
        if (which == QLatin1String("maker panel") || which == QLatin1String("code tables"))
            continue; // no menu there
        QTest::addRow("%s, Menu", qPrintable(which)) << which << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::addRow("%s, Shift+F10", qPrintable(which))
            << which << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
}

// The Menu key and Shift+F10 open the grid's right-button menu at the current cell.
void TestKeyboard::menuKeyOpensGridMenu()
{
    QFETCH(QString, which);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const GridCase g = openGrid(m_main, which);
    QTableView* view = g.grid->view();
    QVERIFY(QTest::qWaitForWindowActive(g.window->window()));
    view->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), view);
    const int rows = g.grid->model()->rowCount();
    if (rows > 2)
        view->setCurrentIndex(g.grid->model()->index(2, 1));
    const QRect cell = view->visualRect(view->currentIndex());
    const QPoint at = view->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0));

    Popup::clearLast();
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Popup::last(), g.menu);
    QTRY_VERIFY(g.menu->isVisible());
    QVERIFY2(g.menu->geometry().adjusted(-1, -1, 1, 1).contains(at),
             qPrintable(QStringLiteral("menu at %1,%2, cell at %3,%4")
                            .arg(g.menu->x())
                            .arg(g.menu->y())
                            .arg(at.x())
                            .arg(at.y())));
    // Its items act on the grid's rows as they do from the mouse.
    if (which != QLatin1String("detail window"))
        QVERIFY(g.menu->actions().first()->isEnabled());
    if (auto* c = qobject_cast<DataComparator*>(g.window))
        QCOMPARE(c->activeGrid(), g.grid == control<DataGrid>(c, "DataGrid1") ? DataComparator::SourceGrid
                                                                              : DataComparator::TargetGrid);
    g.menu->close();
}

// Tab from the model box walks every field of the input window down to "输入(&O)": through each
// look-up panel right after its box, which closes once Tab has left it.
void TestKeyboard::tabWalksInputFieldsToInsert()
{
    control<AxButton>(m_main, "axButton4")->click();
    InputWindow* w = Forms::get<InputWindow>();
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "Text1"));
    QStringList visited;
    for (int i = 0; i < 40 && QApplication::focusWidget() != control<QPushButton>(w, "Command1"); ++i) {
        press(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        visited << nameOf(now);
        if (now == control<QComboBox>(w, "Combo1"))
            QVERIFY(!control<QGroupBox>(w, "Frame2")->isVisible());
        if (now == control<QComboBox>(w, "Combo2"))
            QVERIFY(!control<QGroupBox>(w, "Frame3")->isVisible());
    }
    const QStringList expected = {
        "Text12", "xpb1",   "DataGrid2", "Option1", "Combo1", "Text13", "xpb2",     "DataGrid3", "Combo2",
        "Text4",  "Combo7", "Text5",     "Combo3",  "Text6",  "Combo4", "Combo9",   "Text7",     "Combo5",
        "Text11", "Combo8", "Text8",     "Combo6",  "Text9",  "Text10", "Command4", "Command1"};
    QCOMPARE(visited, expected);
    // Nothing was typed, so nothing was appended on the way.
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QString());
    QCOMPARE(control<QPlainTextEdit>(w, "Text3")->toPlainText(), QString());
    QVERIFY_HOST(m_env->host());
}

void TestKeyboard::shiftTabLeavesPanel_data()
{
    QTest::addColumn<bool>("maker");
    QTest::newRow("manufacturer panel") << true;
    QTest::newRow("characteristic panel") << false;
}

// Shift+Tab from a panel's code box goes back past its box (which would only open the panel again);
// Shift+Tab within the panel stays in it.
void TestKeyboard::shiftTabLeavesPanel()
{
    QFETCH(bool, maker);
    control<AxButton>(m_main, "axButton4")->click();
    InputWindow* w = Forms::get<InputWindow>();
    QWidget* before =
        maker ? static_cast<QWidget*>(control<QLineEdit>(w, "Text1")) : control<QComboBox>(w, "Combo1");
    QGroupBox* panel = maker ? control<QGroupBox>(w, "Frame2") : control<QGroupBox>(w, "Frame3");
    QLineEdit* code = maker ? control<QLineEdit>(w, "Text12") : control<QLineEdit>(w, "Text13");
    before->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Tab);
    QVERIFY(panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), code);
    QTest::keyClicks(code, QStringLiteral("mot"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(nameOf(QApplication::focusWidget()),
             maker ? QStringLiteral("DataGrid2") : QStringLiteral("DataGrid3"));
    shiftTab();
    shiftTab();
    QCOMPARE(QApplication::focusWidget(), code);
    QVERIFY(panel->isVisible());
    shiftTab();
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(!panel->isVisible());
    QCOMPARE(
        (maker ? control<QPlainTextEdit>(w, "Text2") : control<QPlainTextEdit>(w, "Text3"))->toPlainText(),
        QString());
}

void TestKeyboard::tabLeavesTextBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("detail window, remarks") << "detail"
                                            << "Text13";
    QTest::newRow("detail window, replacement models") << "detail"
                                                       << "Text11";
    QTest::newRow("detail window, manufacturer") << "detail"
                                                 << "Text2";
    QTest::newRow("detail window, text view") << "detail"
                                              << "RBox1";
    QTest::newRow("simple window, remarks") << "simple"
                                            << "Text14";
    QTest::newRow("simple window, manufacturer") << "simple"
                                                 << "Text2";
}

// A box of several lines, editable or not, is left by Tab and Shift+Tab; no tab is typed into it.
void TestKeyboard::tabLeavesTextBoxes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    Form* w = nullptr;
    if (window == QLatin1String("detail"))
        w = Forms::get<DetailWindow>();
    else
        w = Forms::get<SimpleWindow>();
    w->showWindow();
    QWidget* target = control<QWidget>(w, box);
    if (box == QLatin1String("RBox1"))
        control<QPushButton>(w, "cb1")->click(); // 文本方式查看
    QVERIFY(target->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    const auto text = [target] {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
            return plain->toPlainText();
        return qobject_cast<QTextEdit*>(target)->toPlainText();
    };
    const QString before = text();
    for (bool forward : {true, false}) {
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        forward ? press(Qt::Key_Tab) : shiftTab();
        QVERIFY2(QApplication::focusWidget() != target, qPrintable(nameOf(QApplication::focusWidget())));
    }
    QCOMPARE(text(), before);
}

// F10 puts the focus on the top toolbar, as on a menu bar: the arrows move along its buttons, Enter
// presses one, Esc gives the focus back.
void TestKeyboard::f10ReachesTheToolbar()
{
    const GridCase g = openGrid(m_main, QStringLiteral("query window 1"));
    QTableView* view = g.grid->view();
    view->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_F10);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton1")); // 查询窗体
    press(Qt::Key_Right);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton2")); // 视图
    press(Qt::Key_Left);
    press(Qt::Key_Left); // round to the last button on the right
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton6")); // 关闭全部窗口
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), view);

    // 合并与导出数据 drops down its menu; 数据输入 opens the input window.
    press(Qt::Key_F10);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton3"));
    press(Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->parent(), m_main); // the main window's 合并与导出数据 menu
    QCOMPARE(menu->objectName(), QStringLiteral("edit"));
    menu->close();
    press(Qt::Key_Right);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton4"));
    press(Qt::Key_Space);
    QTRY_VERIFY(Forms::isLoaded<InputWindow>() && Forms::get<InputWindow>()->isVisible());
}

// The comparator without the mouse: Tab and Shift+Tab walk both grids and the bar between them in
// either direction; Return on the bar opens it with its buttons in the Tab order, which act on the
// grid last entered by Tab, and the arrows move it; its file chooser is filled and confirmed by keys;
// Ctrl+F4 closes the window.
void TestKeyboard::comparatorByKeys()
{
    const GridCase g = openGrid(m_main, QStringLiteral("comparator source"));
    auto* c = static_cast<DataComparator*>(g.window);
    QVERIFY(QTest::qWaitForWindowActive(c->window()));
    g.grid->view()->setFocus(Qt::MouseFocusReason);
    const auto walk = [](bool forward, int steps) {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            forward ? press(Qt::Key_Tab) : shiftTab();
            visited << nameOf(QApplication::focusWidget());
        }
        return visited;
    };
    QCOMPARE(walk(true, 3), QStringList({"Picture2", "DataGrid2", "DataGrid1"}));
    QCOMPARE(walk(false, 3), QStringList({"DataGrid2", "Picture2", "DataGrid1"}));

    // Into the target grid by Tab: the bar's commands act on it.
    QCOMPARE(walk(true, 2), QStringList({"Picture2", "DataGrid2"}));
    QCOMPARE(c->activeGrid(), DataComparator::TargetGrid);
    shiftTab();
    press(Qt::Key_Return);
    QVERIFY(c->splitterOpen());
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("axButton1"));
    QCOMPARE(walk(true, 5), QStringList({"axButton5", "axButton7", "axButton8", "axButton9", "DataGrid2"}));
    QCOMPARE(walk(false, 3), QStringList({"axButton9", "axButton8", "axButton7"}));
    m_env->host().expectBox(Mb::Cancel,
                            control<RecordBinding>(c, "Adodc2")->recordset()->text(QStringLiteral("型号")) +
                                QStringLiteral("   您确定要删除此条记录吗？"));
    press(Qt::Key_Space); // "—"
    QVERIFY_HOST(m_env->host());
    QCOMPARE(walk(true, 2), QStringList({"axButton8", "axButton9"}));
    // "■": the keyboard goes straight to the bar, not through the grid beside it.
    QStringList focused;
    const auto tracking = connect(qApp, &QApplication::focusChanged, c,
                                  [&](QWidget*, QWidget* now) { focused << nameOf(now); });
    press(Qt::Key_Space);
    disconnect(tracking);
    QVERIFY(!c->splitterOpen());
    QCOMPARE(focused, QStringList({"Picture2"}));
    // Left and Right move the bar, as a drag does.
    const int left = c->splitterLeft();
    press(Qt::Key_Right);
    QCOMPARE(c->splitterLeft(), left + DataComparator::kKeyStep);
    press(Qt::Key_Left);
    QCOMPARE(c->splitterLeft(), left);

    // "比较数据库", pressed by Enter as any button: the chooser opens with the keyboard in its first
    // box.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ComparatorFileChooser* chooser = Forms::slot<ComparatorFileChooser>();
    QVERIFY(chooser && chooser->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(chooser, "Text1"));
    QTest::keyClicks(QApplication::focusWidget(), DbFiles::userPath());
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(chooser, "Text2"));
    m_env->host().expectOpenFile(DbFiles::systemPath());
    press(Qt::Key_F4);
    QCOMPARE(control<QLineEdit>(chooser, "Text2")->text(), DbFiles::systemPath());
    press(Qt::Key_Return);
    QVERIFY(!Forms::isLoaded<ComparatorFileChooser>());
    QCOMPARE(parseConnectionString(control<RecordBinding>(c, "Adodc1")->connectionString()).path,
             DbFiles::userPath());

    // Ctrl+F4 closes it, as its close box does.
    QTRY_VERIFY(c->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(!Forms::isLoaded<DataComparator>());
    QVERIFY_HOST(m_env->host());
}

// Ctrl+F4 closes the child window that has the keyboard; the one shown next stays maximised, as the
// client area shows it, with the keyboard on one of its controls that can be seen.
void TestKeyboard::ctrlF4LeavesNextWindowShown()
{
    control<QAction>(m_main, "win1")->trigger();
    openGrid(m_main, QStringLiteral("input window"));
    InputWindow* input = Forms::get<InputWindow>();
    QTRY_VERIFY(input->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(!Forms::isLoaded<InputWindow>());
    QueryWindow1* q = Forms::get<QueryWindow1>();
    QTRY_COMPARE(Forms::activeMdiChild(), static_cast<Form*>(q));
    QTRY_COMPARE(q->frameState(), Form::FrameState::Maximized);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->isVisible() && q->isAncestorOf(focus));
}

// Return on a look-up panel's row appends that row's text, as a double-click does, and leaves the
// keyboard in the code box.
void TestKeyboard::lookUpPanelReturnAddsRow()
{
    const GridCase g = openGrid(m_main, QStringLiteral("maker panel"));
    InputWindow* w = Forms::get<InputWindow>();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.grid->view());
    press(Qt::Key_Down);
    const QString second = control<RecordBinding>(w, "Adodc2")->recordset()->text(QStringLiteral("生产厂家"));
    QVERIFY(!second.isEmpty());
    press(Qt::Key_Return);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), second);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "Text12"));
    QVERIFY(control<QGroupBox>(w, "Frame2")->isVisible());
}

void TestKeyboard::altMinusOpensChildMenu_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("input window, model") << "input"
                                         << "Text1";
    QTest::newRow("input window, manufacturer code") << "input"
                                                     << "Text12";
    QTest::newRow("input window, picture code") << "input"
                                                << "Text4";
    QTest::newRow("input window, frequency") << "input"
                                             << "Text8";
    QTest::newRow("input window, frequency unit") << "input"
                                                  << "Combo6";
    QTest::newRow("input window, replacement models") << "input"
                                                      << "Text10";
    QTest::newRow("query window 2, model") << "query 2"
                                           << "Text1";
}

// Alt+- opens the child window's own menu from its text boxes and lists as from its grids and
// buttons, and types nothing there; Esc gives the keyboard back to the box, where '-' types.
void TestKeyboard::altMinusOpensChildMenu()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    Form* w = nullptr;
    if (window == QLatin1String("input")) {
        control<AxButton>(m_main, "axButton4")->click();
        w = Forms::get<InputWindow>();
    } else {
        control<QAction>(m_main, "win2")->trigger();
        w = Forms::get<QueryWindow2>();
    }
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    auto* target = control<QWidget>(w, box);
    if (box == QLatin1String("Text12")) {
        // The manufacturer's code box, on its panel, which opens as the keyboard comes to the field.
        control<QLineEdit>(w, "Text1")->setFocus();
        press(Qt::Key_Tab);
    } else {
        target->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(QApplication::focusWidget(), target);
    const auto value = [target] {
        if (auto* line = qobject_cast<QLineEdit*>(target))
            return line->text();
        if (auto* lines = qobject_cast<QPlainTextEdit*>(target))
            return lines->toPlainText();
        return qobject_cast<QComboBox*>(target)->currentText();
    };
    const QString before = value();
    QMenu* menu = qobject_cast<QMdiSubWindow*>(w->frame())->systemMenu();
    press(Qt::Key_Minus, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QCOMPARE(value(), before);
    if (!qobject_cast<QComboBox*>(target)) {
        press(Qt::Key_Minus);
        QCOMPARE(value(), before + QLatin1Char('-'));
    }
    QVERIFY(!menu->isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
