/*
 * Drives the parametric query window through its own controls under Qt Test and checks several
 * things: its controls' names and layout, its toggles, operator boxes, unit menus and number
 * boxes, and the queries it runs into a target query or input window. Each test starts from a
 * fresh TestEnv with a five-row system database and a two-row user database written by
 * writeRecords. The MDI host in each test reports as its active child whatever open() was last
 * given. controlsOf finds a criterion's ten controls by name from kCriterionNames, and
 * setCriterion and choose press them as a user would, so a run's result can be read back from the
 * target's Adodc1 recordset and DataGrid1 caption. Message boxes are expected on the environment's
 * host before the click that raises them and are checked with QVERIFY_HOST afterwards.
 */
#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/transistor.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/indicatorshape.h"
#include "platform/popup.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <memory>

namespace {
// The warning expected when the system database cannot be opened, both on a run and on switching
// the target to a query window.
const QString kNoDb = QStringLiteral("未找到数据库或无效的数据库格式！");
// The warning expected when a numeric criterion that is on has an empty value, no unit ever chosen
// for its box, or the empty operator.
const QString kBadNumber = QStringLiteral("请输入正确的数值！");

// One row of the transistor table: text fields are UTF-8 strings where nullptr stores Null, and
// the numeric fields are QVariants where a default QVariant stores Null.
struct Rec
{
    const char* model;
    // Written in this order into the vtest, atest, wtest and htest columns.
    QVariant v, a, w, h;
    const char* gain;
    const char* package;
};

// The system database of these tests: voltages around 5 V as the input window stores "5", ">5" and
// "<5", a Null, and a few currents, powers, frequencies and texts.
QList<Rec> systemRecords()
{
    const QVariant null;
    // V5P and V5M store their voltage through BaseUnit::vtest with ">" and "<", and V5M stores its
    // current through atest as 33 UA. VN has a Null voltage, power, gain and package, so every
    // numeric query below must pass it over.
    return {
        {"V5", 5.0, 0.1, 1.0, 2e8, "β100", "TO-92"},
        {"V5P", *BaseUnit::vtest(">", "5", "V"), 2.0, 0.1, 5e7, "Β50", "TO-3"},
        {"V5M", *BaseUnit::vtest("<", "5", "V"), *BaseUnit::atest("33", "UA"), 0.5, null, "未知放大倍数",
         "SOT-23"},
        {"VN", null, 0.05, null, 2e8, nullptr, nullptr},
        {"O'K 1", 400.0, 1.0, 2.0, 1e9, "β1000", "TO-220"},
    };
}

// Replaces the file at path with a new database holding only a transistor table and the given
// rows, each written by one parametrized insert inside a single transaction.
void writeRecords(const QString& path, const QList<Rec>& rows)
{
    // Removing the file first makes every test start from exactly these rows, not from what an
    // earlier test left behind.
    QFile::remove(path);
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    // A nullptr becomes a Null QVariant rather than an empty string, which is how VN and the user
    // rows get no gain or package.
    auto text = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    db->begin();
    for (const Rec& r : rows) {
        // The bound values follow the column list: model, gain and package, then v, a, w and h
        // into vtest, atest, wtest and htest.
        db->exec(
            QStringLiteral("insert into transistor (型号, 放大倍数, 封装形式, vtest, atest, wtest, htest) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            {text(r.model), text(r.gain), text(r.package), r.v, r.a, r.w, r.h});
    }
    db->commit();
}

// Returns the 型号 value of every row in the binding's recordset, sorted, so an expected list is
// compared regardless of the order the query returned the rows in; an empty recordset gives an
// empty list.
QStringList models(RecordBinding* binding)
{
    QStringList out;
    Recordset* rs = binding->recordset();
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->count(); ++i)
        out << rs->value(i, col).toString();
    out.sort();
    return out;
}

// A query window's result and the grid that shows it, by their given names.
RecordBinding* resultOf(QWidget* window)
{
    return control<RecordBinding>(window, QStringLiteral("Adodc1"));
}
DataGrid* gridOf(QWidget* window)
{
    return control<DataGrid>(window, QStringLiteral("DataGrid1"));
}

// Brings a top-level window to the front as the window manager does.
bool activate(QWidget* window)
{
    // qWaitForWindowActive returns false if the window has not become active within Qt Test's
    // default wait, and the callers turn that into a failed check.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A click into a box; on a window behind another, the window manager then brings it to the front,
// after the press has already chosen the box.
void clickInto(QWidget* box)
{
    // The press lands at the box's centre. Activating the window afterwards and then checking the
    // focus widget confirms that the press itself, made while the window was still behind, put the
    // focus into the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(activate(box->window()));
    QCOMPARE(QApplication::focusWidget(), box);
}

// Whether a number box shows all of `text` as a unit item leaves it: with the cursor after the
// last character, the box has not scrolled its first one out of sight.
bool showsWhole(QLineEdit* box, const QString& text)
{
    auto cursor = [box] {
        box->grab(); // a paint works out how far the text scrolls
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    // Clearing and painting the empty box first keeps the scroll worked out for a previous sample
    // from carrying over to this one.
    box->clear();
    cursor();
    box->setText(text);
    // The cursor rectangle with the cursor after the last character, where setText leaves it.
    const QRect end = cursor();
    box->setCursorPosition(0);
    // The same rectangle with the cursor moved before the first character.
    const QRect start = cursor();
    // The text counts as whole when the two cursor positions lie at least its full advance apart
    // and the end cursor still falls inside the box; for "100MHZ" the gap must cover all six
    // characters.
    return end.x() - start.x() >= box->fontMetrics().horizontalAdvance(text) &&
           box->rect().contains(end.center());
}

// Returns the menu's first item whose text is exactly unit, or nullptr if none matches; tests
// trigger such an item directly to reach it without popping the menu up.
QAction* unitAction(QMenu* menu, const QString& unit)
{
    for (QAction* item : menu->actions()) {
        if (item->text() == unit)
            return item;
    }
    return nullptr;
}

using ParametricQuery::Criterion;
using ParametricQuery::Current;
using ParametricQuery::Frequency;
using ParametricQuery::Power;
using ParametricQuery::Voltage;

// One numeric criterion's controls, found by their given names.
struct CriterionControls
{
    // Enabled exactly while its criterion is on, which disables every box and button inside it
    // otherwise.
    QGroupBox* frame;
    QLineEdit* lowEdit;
    // The lower-bound box and its unit button are usable only while "～" is the chosen operator.
    QPushButton* lowUnitButton;
    QComboBox* operatorBox;
    QLineEdit* valueEdit;
    QPushButton* valueUnitButton;
    QMenu* unitMenu; // popped up by both unit buttons
    // Flips the criterion on or off, going by its indicator's colour rather than by the frame.
    AxButton* toggle;
    IndicatorShape* indicator;
    QAction* menuAction; // the criteria menu's item
};
// In the order of Criterion and of CriterionControls' members.
const char* const kCriterionNames[][10] = {
    {"Frame1", "Text2", "Command4", "Combo1", "Text4", "Command5", "f", "axButton2", "Shape1", "jixmh"},
    {"Frame2", "Text5", "Command7", "Combo2", "Text3", "Command6", "p", "axButton4", "Shape3", "zvdah"},
    {"Frame3", "Text1", "Command1", "Combo3", "Text6", "Command2", "d", "axButton3", "Shape2", "zvdaa"},
    {"Frame4", "Text7", "Command3", "Combo4", "Text8", "Command8", "g", "axButton5", "Shape4", "zvdaw"},
};

// Looks up the ten controls of criterion c by the names in row c of kCriterionNames, relying on
// every Criterion value being a row index from 0 to 3.
CriterionControls controlsOf(const QWidget* w, Criterion c)
{
    const auto& n = kCriterionNames[c];
    return {control<QGroupBox>(w, n[0]), control<QLineEdit>(w, n[1]), control<QPushButton>(w, n[2]),
            control<QComboBox>(w, n[3]), control<QLineEdit>(w, n[4]), control<QPushButton>(w, n[5]),
            control<QMenu>(w, n[6]),     control<AxButton>(w, n[7]),  control<IndicatorShape>(w, n[8]),
            control<QAction>(w, n[9])};
}
} // namespace

// Each private slot is a test function, and a slot ending in _data supplies the rows for the slot
// of the same name without it.
class TestParametricQueryWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after every test function, so each one starts from
    // freshly written databases and a new environment.
    void init();
    void cleanup();

    void givenNames();
    void loadChoosesTarget_data();
    void loadChoosesTarget();
    void layout_data();
    void layout();
    void togglesAndIndicators();
    void operatorBoxes();
    void unitItemsWriteBack();
    void valueMenusFollowLowerBound();
    void numberBoxFilter();
    void focusEmptiesNumberBox_data();
    void focusEmptiesNumberBox();
    void criterionItems();
    void run_data();
    void run();
    void unitsStayWithTheirBox();
    void bareNumberTakesItsBoxUnit_data();
    void bareNumberTakesItsBoxUnit();
    void numberBeyondADouble();
    void runWithoutStatement_data();
    void runWithoutStatement();
    void runOnBrokenDatabase();
    void targetItems();
    void userTargetHint();
    void criteriaMenuFromKeyboard();

private:
    // Makes activeChild the MDI host's active child, then shows the parametric query window, which
    // picks its target from that child.
    ParametricQueryWindow* open(Form* activeChild);
    // Switches a criterion on with an operator, a value and a unit (and a lower bound for "～"),
    // through the panel's own controls.
    void setCriterion(ParametricQueryWindow* w, ParametricQuery::Criterion c, const QString& op,
                      const QString& value, const QString& unit, const QString& low = {},
                      const QString& lowUnit = {});
    // Pops up menu through button, checks the button really popped up that menu, triggers every
    // item whose text is unit, and hides the menu again.
    void choose(QPushButton* button, QMenu* menu, const QString& unit);

    // Recreated for each test in init and destroyed in cleanup; its host is where message boxes
    // are expected and recorded.
    std::unique_ptr<TestEnv> m_env;
    // The child the MDI host reports as active; a QPointer, so it reads as null once that form is
    // destroyed.
    QPointer<Form> m_active;
};

void TestParametricQueryWindow::init()
{
    // A fresh environment for each test; if it is not valid, the test stops here.
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    // The system database gets the five records and the user database two rows with only a model,
    // so a user-target caption counts 2 against the system's 5.
    writeRecords(DbFiles::systemPath(), systemRecords());
    writeRecords(DbFiles::userPath(),
                 {{"U1", {}, {}, {}, {}, nullptr, nullptr}, {"U2", {}, {}, {}, {}, nullptr, nullptr}});
    // Reset before the host is installed, so no form from an earlier test is reported as active.
    m_active = nullptr;
    // The first function shows each child form; the second answers which child is active with
    // m_active, which open() sets.
    Forms::setMdiHost([](Form* f) { f->show(); }, [this] { return m_active.data(); });
}

void TestParametricQueryWindow::cleanup()
{
    // Dropping the environment here leaves the next test's init to build a new one from scratch.
    m_env.reset();
}

ParametricQueryWindow* TestParametricQueryWindow::open(Form* activeChild)
{
    m_active = activeChild;
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    // The target is chosen when the window is shown, so m_active must already be set at this
    // point.
    w->showWindow();
    return w;
}

void TestParametricQueryWindow::choose(QPushButton* button, QMenu* menu, const QString& unit)
{
    // Cleared first so that the comparison below sees only the pop-up opened by this click.
    Popup::clearLast();
    button->click();
    QCOMPARE(Popup::last(), menu);
    // Every item whose text equals unit is triggered; the unit texts within each menu are
    // distinct, so this triggers one item at most.
    for (QAction* item : menu->actions()) {
        if (item->text() == unit)
            item->trigger();
    }
    // Hidden explicitly so the menu does not stay up over the steps that follow.
    menu->hide();
}

void TestParametricQueryWindow::setCriterion(ParametricQueryWindow* w, ParametricQuery::Criterion c,
                                             const QString& op, const QString& value, const QString& unit,
                                             const QString& low, const QString& lowUnit)
{
    const CriterionControls k = controlsOf(w, c);
    // A fill of 255 is the red of a criterion that is off. Because the toggle flips the state, it
    // is clicked only in that case, and a criterion already on stays on.
    if (k.indicator->fillColor() == 255)
        k.toggle->click();
    // findText returns -1 for an operator that is not in the box, which leaves the box with no
    // current item.
    k.operatorBox->setCurrentIndex(k.operatorBox->findText(op));
    // A lower bound is typed and given its unit before the value, and only when one is given; with
    // op "～" its box is enabled by then.
    if (!low.isEmpty()) {
        k.lowEdit->setText(low);
        choose(k.lowUnitButton, k.unitMenu, lowUnit);
    }
    // The unit item appends its unit to the typed number, so "400" followed by V gives "400V".
    k.valueEdit->setText(value);
    if (!unit.isEmpty())
        choose(k.valueUnitButton, k.unitMenu, unit);
}

void TestParametricQueryWindow::givenNames()
{
    // Every given name is on one control of its kind, and in its place: a criterion's boxes and unit
    // buttons in its frame, its toggle beside its indicator in a small frame of their own.
    ParametricQueryWindow* w = open(nullptr);
    // The expected type of each kCriterionNames column, in the same order as the members of
    // CriterionControls.
    const QMetaObject* const criterionTypes[] = {
        &QGroupBox::staticMetaObject, &QLineEdit::staticMetaObject, &QPushButton::staticMetaObject,
        &QComboBox::staticMetaObject, &QLineEdit::staticMetaObject, &QPushButton::staticMetaObject,
        &QMenu::staticMetaObject,     &AxButton::staticMetaObject,  &IndicatorShape::staticMetaObject,
        &QAction::staticMetaObject};
    // The names outside the four criteria: the keyword search, the criteria menu button and menu,
    // the run button, and the three target items.
    QList<std::pair<const char*, const QMetaObject*>> named = {
        {"Frame5", &QGroupBox::staticMetaObject},     {"Text9", &QLineEdit::staticMetaObject},
        {"axButton6", &AxButton::staticMetaObject},   {"Shape5", &IndicatorShape::staticMetaObject},
        {"mohu", &QAction::staticMetaObject},         {"axButton1", &AxButton::staticMetaObject},
        {"Command9", &QPushButton::staticMetaObject}, {"iaxutcjj", &QMenu::staticMetaObject},
        {"win1admini", &QAction::staticMetaObject},   {"win2admini", &QAction::staticMetaObject},
        {"useradmini", &QAction::staticMetaObject},
    };
    // Adds the forty criterion names, each with its column's type.
    for (const auto& names : kCriterionNames) {
        for (int i = 0; i < 10; ++i)
            named.append({names[i], criterionTypes[i]});
    }
    // Each name must match exactly one object, and that object must be of the listed type; cast
    // returns null otherwise.
    for (const auto& [name, type] : named) {
        const QList<QObject*> found = w->findChildren<QObject*>(QLatin1String(name));
        QVERIFY2(found.size() == 1, name);
        QVERIFY2(type->cast(found.first()), name);
    }
    auto* criteriaMenu = control<QMenu>(w, "iaxutcjj");
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const CriterionControls k = controlsOf(w, c);
        for (QWidget* inFrame : std::initializer_list<QWidget*>{k.lowEdit, k.lowUnitButton, k.operatorBox,
                                                                k.valueEdit, k.valueUnitButton})
            QCOMPARE(inFrame->parentWidget(), k.frame);
        QCOMPARE(k.indicator->parentWidget(), k.toggle->parentWidget());
        // Each toggle's small frame is named Frame6; the count further down expects five of them,
        // one per criterion and one for the keyword search.
        QCOMPARE(k.toggle->parentWidget()->objectName(), QStringLiteral("Frame6"));
        // A criterion's menu item carries the same text as its frame's title.
        QCOMPARE(k.menuAction->text(), k.frame->title());
        QVERIFY(criteriaMenu->actions().contains(k.menuAction));
    }
    QCOMPARE(control<QLineEdit>(w, "Text9")->parentWidget(), control<QGroupBox>(w, "Frame5"));
    QCOMPARE(control<IndicatorShape>(w, "Shape5")->parentWidget(),
             control<AxButton>(w, "axButton6")->parentWidget());
    QCOMPARE(w->objectName(), QStringLiteral("admini"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("在此输入开始关键字："));
    QCOMPARE(w->findChildren<QGroupBox*>(QStringLiteral("Frame6")).size(), 5);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("高级查询..."));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("Label1"))->parent() ==
            w->findChild<QFrame*>(QStringLiteral("Picture1")));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("Image3")));

    // The unit items, by name, in menu order and with their units.
    const struct
    {
        Criterion criterion;
        QStringList names;
        QString units;
    } units[] = {{Voltage, {"u", "m", "v", "k"}, "UV MV V KV"},
                 {Frequency, {"h", "kh", "mh", "gh"}, "HZ KHZ MHZ GHZ"},
                 {Current, {"ua", "ma", "a"}, "UA MA A"},
                 {Power, {"uw", "mw", "w", "kw"}, "UW MW W KW"}};
    // For each criterion, the unit menu's item names and texts must match in order, and each name
    // must find that very item.
    for (const auto& u : units) {
        QStringList names, texts;
        const QList<QAction*> items = controlsOf(w, u.criterion).unitMenu->actions();
        for (QAction* item : items)
            names << item->objectName(), texts << item->text();
        QCOMPARE(names, u.names);
        QCOMPARE(texts.join(QLatin1Char(' ')), u.units);
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(control<QAction>(w, u.names[i]), items[i]);
    }
    // The criteria menu in its order, with its separator.
    QStringList menuNames;
    for (QAction* item : criteriaMenu->actions())
        menuNames << item->objectName();
    QCOMPARE(menuNames, (QStringList{"jixmh", "zvdah", "zvdaa", "zvdaw", "mohu", "q", "win1admini",
                                     "win2admini", "useradmini"}));
}

void TestParametricQueryWindow::loadChoosesTarget_data()
{
    QTest::addColumn<int>("child"); // 0 none, 1 QueryWindow1, 2 QueryWindow2, 3 InputWindow
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("marked"); // 1 query window 1, 2 query window 2, 3 input window

    QTest::newRow("query window 1") << 1 << "<查询窗体1>高级查询......" << 1;
    QTest::newRow("query window 2") << 2 << "<查询窗体2>高级查询......" << 2;
    QTest::newRow("input window") << 3 << "<用户输入数据>高级查询......" << 3;
    // With no active child, the window falls back to the input window as its target.
    QTest::newRow("no child") << 0 << "<用户输入数据>高级查询......" << 3;
}

void TestParametricQueryWindow::loadChoosesTarget()
{
    QFETCH(int, child);
    QFETCH(QString, caption);
    QFETCH(int, marked);
    // The chosen form is loaded and passed to open, which makes it the active MDI child the window
    // reads when it is shown.
    Form* active = nullptr;
    if (child == 1)
        active = Forms::get<QueryWindow1>();
    else if (child == 2)
        active = Forms::get<QueryWindow2>();
    else if (child == 3)
        active = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(active);
    auto* query1Item = control<QAction>(w, "win1admini");
    auto* query2Item = control<QAction>(w, "win2admini");
    auto* inputItem = control<QAction>(w, "useradmini");
    // The title names the target in angle brackets, and exactly one of the three target items is
    // checked.
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(query1Item->isChecked(), marked == 1);
    QCOMPARE(query2Item->isChecked(), marked == 2);
    QCOMPARE(inputItem->isChecked(), marked == 3);

    // A fresh window: everything off, lower bounds unusable, every indicator red.
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // A fixed size: the minimum equals the maximum, at 171 pixels high.
    QCOMPARE(w->height(), 171);
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!control<QGroupBox>(w, "Frame5")->isEnabled());
    QVERIFY(!control<QAction>(w, "mohu")->isChecked());
    QCOMPARE(control<IndicatorShape>(w, "Shape5")->fillColor(), 255u);
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const CriterionControls k = controlsOf(w, c);
        QVERIFY(!k.frame->isEnabled());
        QVERIFY(!k.menuAction->isChecked());
        QCOMPARE(k.indicator->fillColor(), 255u);
        // isEnabledTo looks only up to the frame, so these checks find the lower-bound controls
        // disabled in themselves, which the disabled frame would otherwise hide.
        QVERIFY(!k.lowEdit->isEnabledTo(k.frame));
        QVERIFY(!k.lowUnitButton->isEnabledTo(k.frame));
        QVERIFY(k.valueEdit->isEnabledTo(k.frame));
        QVERIFY(k.valueUnitButton->isEnabledTo(k.frame));
    }
    // Seven operators with "～" last; index 0 is the empty entry that other tests choose to leave a
    // criterion without an operator.
    QCOMPARE(controlsOf(w, Voltage).operatorBox->count(), 7);
    QCOMPARE(controlsOf(w, Voltage).operatorBox->itemText(6), QStringLiteral("～"));
}

void TestParametricQueryWindow::layout_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("default font") << QApplication::font();
    QFont program(QStringLiteral("WenQuanYi Zen Hei"));
    // setFamilies gives a second family that is used when the first is not installed, so this row
    // still tests a CJK font at 9 points.
    program.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
    program.setPointSize(9);
    QTest::newRow("the program's CJK font") << program;
}

void TestParametricQueryWindow::layout()
{
    QFETCH(QFont, font);
    const QFont before = QApplication::font();
    QApplication::setFont(font);
    // The application font is swapped for this row and restored by the scope guard, even when a
    // failed check returns from the test early.
    auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    ParametricQueryWindow* w = open(nullptr);
    auto* keywordFrame = control<QGroupBox>(w, "Frame5");
    auto* keywordEdit = control<QLineEdit>(w, "Text9");
    auto* keywordToggle = control<AxButton>(w, "axButton6");
    auto* keywordIndicator = control<IndicatorShape>(w, "Shape5");
    auto* criteriaMenuButton = control<AxButton>(w, "axButton1");
    auto* runButton = control<QPushButton>(w, "Command9");
    const QFontMetrics fm = w->fontMetrics();
    // Gives the geometry of a toggle's small frame, which is the toggle's parent widget.
    auto frameOf = [](QWidget* toggle) { return toggle->parentWidget()->geometry(); };

    // The frames in two columns: voltage over frequency on the left, current over power on the right.
    const QRect voltage = controlsOf(w, Voltage).frame->geometry();
    const QRect frequency = controlsOf(w, Frequency).frame->geometry();
    const QRect current = controlsOf(w, Current).frame->geometry();
    const QRect power = controlsOf(w, Power).frame->geometry();
    // The two columns: tops aligned across each row and lefts aligned within each column, with
    // frequency below voltage and the keyword frame below both.
    QCOMPARE(current.top(), voltage.top());
    QCOMPARE(power.top(), frequency.top());
    QCOMPARE(frequency.left(), voltage.left());
    QCOMPARE(power.left(), current.left());
    QVERIFY(voltage.bottom() < frequency.top());
    QVERIFY(keywordFrame->geometry().top() > frequency.bottom());
    QCOMPARE(keywordFrame->geometry().left(), voltage.left());
    for (const QRect& r : {frequency, current, power})
        QCOMPARE(r.size(), voltage.size());

    // Each toggle, a small button without caption, stands in a small frame directly right of its
    // criterion's frame, below its indicator (beside it for the keyword search).
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const CriterionControls k = controlsOf(w, c);
        const QRect toggleFrame = frameOf(k.toggle);
        // One pixel of slack either way for where the small frame meets the right edge of the
        // criterion frame.
        QVERIFY(qAbs(toggleFrame.left() - (k.frame->geometry().right() + 1)) <= 1);
        QCOMPARE(toggleFrame.top(), k.frame->geometry().top());
        QCOMPARE(toggleFrame.height(), k.frame->geometry().height());
        QCOMPARE(k.indicator->parentWidget(), k.toggle->parentWidget());
        QVERIFY(k.indicator->geometry().bottom() < k.toggle->geometry().top());
        QVERIFY(k.toggle->text().isEmpty());
        // The toggles show no caption and are at most 16 by 16 pixels; the indicator above each
        // one shows the state.
        QVERIFY(k.toggle->width() <= 16 && k.toggle->height() <= 16);
    }
    // The voltage toggle's frame must end before the current frame starts, so the left column's
    // toggles sit between the two columns.
    QVERIFY(frameOf(controlsOf(w, Voltage).toggle).right() < current.left());
    const QRect keywordToggleFrame = frameOf(keywordToggle);
    // Two pixels of slack for the keyword frame, one more than for the criterion frames.
    QVERIFY(qAbs(keywordToggleFrame.left() - (keywordFrame->geometry().right() + 1)) <= 2);
    // The keyword toggle frame lines up on the right with the toggle frames of the right column.
    QCOMPARE(keywordToggleFrame.right(), frameOf(controlsOf(w, Current).toggle).right());
    QCOMPARE(keywordIndicator->geometry().top(), keywordToggle->geometry().top());
    QVERIFY(keywordIndicator->geometry().right() < keywordToggle->geometry().left());
    QVERIFY(keywordToggle->text().isEmpty());

    // Inside each frame, one row left to right; every box shows a number with its widest unit.
    QStringList samples{QStringLiteral("100MHZ")};
    // The samples grow as the loop runs: each criterion adds "100" with each of its units, so
    // later boxes are checked against every earlier unit too, and "100MHZ" is checked from the
    // first criterion on.
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const CriterionControls k = controlsOf(w, c);
        const QList<QWidget*> row{k.lowEdit, k.lowUnitButton, k.operatorBox, k.valueEdit, k.valueUnitButton};
        for (int i = 0; i < row.size(); ++i) {
            // Each control lies inside its frame and starts no further left than the previous one
            // ends.
            QVERIFY(k.frame->rect().contains(row[i]->geometry()));
            if (i > 0)
                QVERIFY(row[i]->geometry().left() >= row[i - 1]->geometry().right());
        }
        for (const QString& unit : ParametricQuery::units(c))
            samples << QStringLiteral("100") + unit;
        for (QLineEdit* box : {k.lowEdit, k.valueEdit}) {
            for (const QString& text : samples)
                QVERIFY2(showsWhole(box, text), qPrintable(box->objectName() + QLatin1Char(' ') + text));
        }
        // Each operator's text, plus one pixel, must fit the combo box's edit field as the current
        // style lays it out.
        QStyleOptionComboBox opt;
        opt.initFrom(k.operatorBox);
        const QRect field = k.operatorBox->style()->subControlRect(
            QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, k.operatorBox);
        for (const QString& op : ParametricQuery::operatorList())
            QVERIFY2(fm.horizontalAdvance(op) + 1 <= field.width(), qPrintable(op));
        QVERIFY(fm.horizontalAdvance(k.frame->title()) < k.frame->width());
    }
    auto* keywordLabel = w->findChild<QLabel*>(QStringLiteral("Label4"));
    // The label's size hint must fit its actual size, so the caption is not cut in either
    // direction.
    QVERIFY(keywordLabel->sizeHint().width() <= keywordLabel->width());
    QVERIFY(keywordLabel->sizeHint().height() <= keywordLabel->height());
    QVERIFY(keywordLabel->geometry().right() < keywordEdit->geometry().left());
    QVERIFY(keywordFrame->rect().contains(keywordEdit->geometry()));

    // The banner on the left edge holds its caption, two pictures and two rules.
    auto* banner = w->findChild<QFrame*>(QStringLiteral("Picture1"));
    QVERIFY(banner->geometry().right() < voltage.left());
    QVERIFY(banner->height() > 150);
    auto* bannerCaption = w->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(bannerCaption->sizeHint().width() <= bannerCaption->width());
    int pictures = 0;
    // Only the banner's labels that carry a pixmap are counted, and there must be exactly two.
    for (QLabel* label : banner->findChildren<QLabel*>())
        pictures += label->pixmap().isNull() ? 0 : 1;
    QCOMPARE(pictures, 2);

    // Right of the frames and toggles: the criteria menu button, the picture and the start button.
    const int toggles = frameOf(controlsOf(w, Current).toggle).right();
    auto* picture = w->findChild<QLabel*>(QStringLiteral("Image3"));
    QVERIFY(!picture->pixmap().isNull());
    // Everything in this group must start right of the right column's toggle frames.
    for (QWidget* right : {static_cast<QWidget*>(criteriaMenuButton), static_cast<QWidget*>(picture),
                           static_cast<QWidget*>(runButton)})
        QVERIFY(right->geometry().left() > toggles);
    QVERIFY(criteriaMenuButton->geometry().bottom() < picture->geometry().top());
    QVERIFY(picture->geometry().bottom() < runButton->geometry().top());
    const QString menuCaption = criteriaMenuButton->text();
    QCOMPARE(menuCaption, QStringLiteral("选择查询条件      "));
    // The caption ends in spaces, so the button may be narrower than its size hint by the advance
    // of those trailing spaces, but by no more.
    QVERIFY(criteriaMenuButton->sizeHint().width() -
                fm.horizontalAdvance(menuCaption.mid(menuCaption.trimmed().size())) <=
            criteriaMenuButton->width());
    QVERIFY(runButton->sizeHint().width() <= runButton->width());

    // Nothing sticks out of the window.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only direct children are checked, and a child that is a window of its own is skipped,
        // since its geometry is not given in this window's coordinates.
        if (!child->isWindow())
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

void TestParametricQueryWindow::togglesAndIndicators()
{
    ParametricQueryWindow* w = open(nullptr);
    auto* criteriaMenuButton = control<AxButton>(w, "axButton1");
    auto* criteriaMenu = control<QMenu>(w, "iaxutcjj");
    const CriterionControls voltage = controlsOf(w, Voltage);
    const CriterionControls frequency = controlsOf(w, Frequency);
    const CriterionControls current = controlsOf(w, Current);
    const CriterionControls power = controlsOf(w, Power);
    // The four criteria and the keyword search, each with its toggle, indicator, frame and
    // criteria-menu item.
    const struct
    {
        AxButton* toggle;
        IndicatorShape* indicator;
        QGroupBox* frame;
        QAction* item;
    } toggles[] = {{voltage.toggle, voltage.indicator, voltage.frame, voltage.menuAction},
                   {frequency.toggle, frequency.indicator, frequency.frame, frequency.menuAction},
                   {current.toggle, current.indicator, current.frame, current.menuAction},
                   {power.toggle, power.indicator, power.frame, power.menuAction},
                   {control<AxButton>(w, "axButton6"), control<IndicatorShape>(w, "Shape5"),
                    control<QGroupBox>(w, "Frame5"), control<QAction>(w, "mohu")}};
    // Text put in before the toggling shows that switching a criterion on and off leaves its boxes
    // alone.
    voltage.valueEdit->setText(QStringLiteral("7V"));
    for (const auto& t : toggles) {
        // Every indicator starts with a red border. One click turns its fill and border to 65280
        // and switches the frame and item on; a second click brings back the red and switches them
        // off.
        QCOMPARE(t.indicator->borderColor(), 255u);
        t.toggle->click();
        QCOMPARE(t.indicator->fillColor(), 65280u);
        QCOMPARE(t.indicator->borderColor(), 65280u);
        QVERIFY(t.frame->isEnabled());
        QVERIFY(t.item->isChecked());
        t.toggle->click();
        QCOMPARE(t.indicator->fillColor(), 255u);
        QCOMPARE(t.indicator->borderColor(), 255u);
        QVERIFY(!t.frame->isEnabled());
        QVERIFY(!t.item->isChecked());
    }
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));

    // After the menu made voltage the only criterion, the red indicator still decides the toggle.
    voltage.menuAction->trigger();
    // The menu item switches the frame on but leaves the indicator red, and the toggle goes by the
    // indicator: its next click keeps the frame on and sets 65280, and the click after that
    // switches the criterion off.
    QVERIFY(voltage.frame->isEnabled());
    voltage.toggle->click();
    QVERIFY(voltage.frame->isEnabled());
    QCOMPARE(voltage.indicator->fillColor(), 65280u);
    voltage.toggle->click();
    QVERIFY(!voltage.frame->isEnabled());

    // Hover colours.
    AxButton* currentToggle = current.toggle;
    // The pointer signals are emitted directly to check the colours the toggle takes when the
    // pointer enters and when it leaves.
    emit currentToggle->pointerEntered();
    QCOMPARE(currentToggle->backColor(), 0x80FFFFu);
    emit currentToggle->pointerLeft();
    QCOMPARE(currentToggle->backColor(), 0xFF8080u);

    // The drop-down part pops up the criteria menu.
    Popup::clearLast();
    // Presses only the drop-down part of the button.
    criteriaMenuButton->clickDropDown();
    QCOMPARE(Popup::last(), criteriaMenu);
    criteriaMenu->hide();
}

void TestParametricQueryWindow::operatorBoxes()
{
    ParametricQueryWindow* w = open(nullptr);
    auto select = [](QComboBox* c, const QString& t) { c->setCurrentIndex(c->findText(t)); };
    const CriterionControls current = controlsOf(w, Current);

    // Choosing "～" enables the lower-bound box and its unit button; any other choice empties the
    // box and disables both again.
    select(current.operatorBox, QStringLiteral("～"));
    QVERIFY(current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(current.lowUnitButton->isEnabledTo(current.frame));
    current.lowEdit->setText(QStringLiteral("2MA"));
    select(current.operatorBox, QStringLiteral("="));
    QVERIFY(current.lowEdit->text().isEmpty());
    QVERIFY(!current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(!current.lowUnitButton->isEnabledTo(current.frame));
    QCOMPARE(w->chosenOperator(Current), QStringLiteral("="));
    // The empty entry also keeps the lower bound disabled, and chosenOperator then returns an
    // empty string.
    select(current.operatorBox, QString());
    QVERIFY(!current.lowEdit->isEnabledTo(current.frame));
    QCOMPARE(w->chosenOperator(Current), QString());
    // Back on "～", the lower-bound box is enabled again but stays empty: the cleared "2MA" is not
    // restored.
    select(current.operatorBox, QStringLiteral("～"));
    QVERIFY(current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(current.lowEdit->text().isEmpty());

    // A plain voltage operator forgets the lower-bound unit; a plain frequency one does not.
    const CriterionControls frequency = controlsOf(w, Frequency);
    // The window keeps a single lower-bound unit, rangeLowUnit, for all criteria. A frequency
    // operator other than "～" leaves "GHZ" in place, yet the voltage "<" below clears it although
    // the unit came from frequency.
    frequency.toggle->click();
    select(frequency.operatorBox, QStringLiteral("～"));
    choose(frequency.lowUnitButton, frequency.unitMenu, QStringLiteral("GHZ"));
    QCOMPARE(w->rangeLowUnit(), QStringLiteral("GHZ"));
    select(frequency.operatorBox, QStringLiteral("<"));
    QCOMPARE(w->rangeLowUnit(), QStringLiteral("GHZ"));
    select(controlsOf(w, Voltage).operatorBox, QStringLiteral("<"));
    QVERIFY(w->rangeLowUnit().isEmpty());
    QCOMPARE(w->chosenOperator(Voltage), QStringLiteral("<"));
}

void TestParametricQueryWindow::unitItemsWriteBack()
{
    ParametricQueryWindow* w = open(nullptr);
    const CriterionControls current = controlsOf(w, Current);
    const CriterionControls voltage = controlsOf(w, Voltage);
    current.toggle->click();
    voltage.toggle->click();
    current.valueEdit->setText(QStringLiteral("12"));
    // "12" followed by MA gives "12MA".
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("MA"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12MA"));
    // The menu keeps serving the box it popped up for.
    unitAction(current.unitMenu, QStringLiteral("UA"))->trigger();
    // Triggered again without a new pop-up, the item goes to the same value box and replaces the
    // unit rather than appending it: "12MA" becomes "12UA".
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12UA"));
    QVERIFY(current.lowEdit->text().isEmpty());
    // Popped up from the value button again, A replaces UA, giving "12A".
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("A"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12A"));

    // A lower bound takes its own unit and leaves the value box as it shows.
    current.operatorBox->setCurrentIndex(current.operatorBox->findText(QStringLiteral("～")));
    current.lowEdit->setText(QStringLiteral("2"));
    // Chosen through the lower-bound button, MA goes into the lower-bound box and becomes
    // rangeLowUnit, while the value box keeps "12A".
    choose(current.lowUnitButton, current.unitMenu, QStringLiteral("MA"));
    QCOMPARE(current.lowEdit->text(), QStringLiteral("2MA"));
    QCOMPARE(w->rangeLowUnit(), QStringLiteral("MA"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12A"));

    // An empty box becomes 0 with the unit; a unit for voltage never touches the current boxes.
    choose(voltage.valueUnitButton, voltage.unitMenu, QStringLiteral("MV"));
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("0MV"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12A"));
    QCOMPARE(current.lowEdit->text(), QStringLiteral("2MA"));
}

void TestParametricQueryWindow::valueMenusFollowLowerBound()
{
    ParametricQueryWindow* w = open(nullptr);
    // Lists the texts of the menu's enabled items, space-separated, in menu order.
    auto enabled = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            if (a->isEnabled())
                out << a->text();
        return out.join(QLatin1Char(' '));
    };
    const CriterionControls power = controlsOf(w, Power);
    const CriterionControls voltage = controlsOf(w, Voltage);
    power.toggle->click();
    voltage.toggle->click();
    power.operatorBox->setCurrentIndex(power.operatorBox->findText(QStringLiteral("～")));
    // With a KW lower bound, only KW, no unit smaller than it, is enabled for the value; with MW
    // further down, MW, W and KW are.
    choose(power.lowUnitButton, power.unitMenu, QStringLiteral("KW"));
    power.valueUnitButton->click();
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("KW"));
    power.unitMenu->hide();
    // A smaller unit cannot be chosen for the value.
    power.valueEdit->setText(QStringLiteral("5"));
    // The disabled MW item, triggered directly, leaves "5" without a unit.
    unitAction(power.unitMenu, QStringLiteral("MW"))->trigger();
    QCOMPARE(power.valueEdit->text(), QStringLiteral("5"));

    choose(power.lowUnitButton, power.unitMenu, QStringLiteral("MW"));
    power.valueUnitButton->click();
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("MW W KW"));
    power.unitMenu->hide();

    // Worked out again when the menu opens: another criterion's lower bound frees every power unit.
    voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("～")));
    choose(voltage.lowUnitButton, voltage.unitMenu, QStringLiteral("V"));
    power.valueUnitButton->click();
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("UW MW W KW"));
    power.unitMenu->hide();
    voltage.valueUnitButton->click();
    QCOMPARE(enabled(voltage.unitMenu), QStringLiteral("V KV"));
    voltage.unitMenu->hide();
    // An operator other than "～" clears rangeLowUnit, so every voltage unit is enabled again.
    voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("=")));
    voltage.valueUnitButton->click();
    QCOMPARE(enabled(voltage.unitMenu), QStringLiteral("UV MV V KV"));
    voltage.unitMenu->hide();

    // The lower-bound menu always offers every unit.
    power.lowUnitButton->click();
    // Opened from the lower-bound button, the same menu enables every unit even while rangeLowUnit
    // is set.
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("UW MW W KW"));
    power.unitMenu->hide();
}

void TestParametricQueryWindow::numberBoxFilter()
{
    ParametricQueryWindow* w = open(nullptr);
    QList<QLineEdit*> boxes;
    // All four criteria are switched on with "～" so that both boxes of each one are enabled,
    // giving eight number boxes.
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const CriterionControls k = controlsOf(w, c);
        k.toggle->click();
        k.operatorBox->setCurrentIndex(k.operatorBox->findText(QStringLiteral("～")));
        boxes << k.lowEdit << k.valueEdit;
    }
    // Switches the keyword search on for the keyword box check at the end.
    control<AxButton>(w, "axButton6")->click();
    QCOMPARE(boxes.size(), 8);
    for (QLineEdit* box : boxes) {
        // Letters, minus signs and spaces are dropped and Return adds nothing, so "12a.5- " gives
        // "12.5".
        QTest::keyClicks(box, QStringLiteral("12a.5- "));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("12.5"));
        // Points are kept however many there are: ".3" followed by Backspace gives "12.5.".
        QTest::keyClicks(box, QStringLiteral(".3"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12.5."));
        // Pasted or composed text goes through the same filter.
        box->insert(QStringLiteral("4x-5"));
        // The insert loses "x" and "-", so "4x-5" adds "45".
        QCOMPARE(box->text(), QStringLiteral("12.5.45"));
        // Clicking into the box empties it, as focusEmptiesNumberBox checks for every way in.
        clickInto(box);
        QVERIFY(box->text().isEmpty());
    }
    // The keyword box takes anything; text set by the program (a unit) is not filtered.
    auto* keywordEdit = control<QLineEdit>(w, "Text9");
    QTest::keyClicks(keywordEdit, QStringLiteral("to-92"));
    QCOMPARE(keywordEdit->text(), QStringLiteral("to-92"));
    const CriterionControls current = controlsOf(w, Current);
    current.valueEdit->setText(QStringLiteral("5"));
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("MA"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("5MA"));
}

void TestParametricQueryWindow::focusEmptiesNumberBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click that brings the window to the front") << "click from behind";
    QTest::newRow("click") << "click";
    QTest::newRow("tab") << "tab";
    QTest::newRow("shift-tab") << "backtab";
    QTest::newRow("window back in front") << "window";
}

void TestParametricQueryWindow::focusEmptiesNumberBox()
{
    // However the focus arrives, a number box starts empty: the number typed next stands alone.
    QFETCH(QString, how);
    // QueryWindow1 is shown and made the active child, so the window has another window to lose
    // the activation to.
    QueryWindow1* other = Forms::get<QueryWindow1>();
    other->showWindow();
    ParametricQueryWindow* w = open(other);
    auto* criteriaMenuButton = control<AxButton>(w, "axButton1");
    auto* criteriaMenu = control<QMenu>(w, "iaxutcjj");
    QVERIFY(activate(w));
    const CriterionControls voltage = controlsOf(w, Voltage);
    // The box holds "400V" before the focus moves, so an emptied box shows up as a change.
    setCriterion(w, Voltage, QStringLiteral("="), QStringLiteral("400"), QStringLiteral("V"));
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("400V"));

    if (how == QLatin1String("click from behind")) {
        // A row of the other window was clicked last.
        QTest::mouseClick(gridOf(other), Qt::LeftButton);
        // Clicking the other window's grid makes that window active, so the click into the voltage
        // box must bring the parametric window back to the front.
        QVERIFY(activate(other));
        clickInto(voltage.valueEdit);
    } else if (how == QLatin1String("click")) {
        // The focus starts on the operator box, so the click is a real focus change into the value
        // box.
        voltage.operatorBox->setFocus();
        clickInto(voltage.valueEdit);
    } else if (how == QLatin1String("tab")) {
        voltage.operatorBox->setFocus();
        // Tab from the operator box reaches the value box, the next control in the row.
        QTest::keyClick(voltage.operatorBox, Qt::Key_Tab);
    } else if (how == QLatin1String("backtab")) {
        voltage.valueUnitButton->setFocus();
        // Backtab from the value unit button goes back to the value box.
        QTest::keyClick(voltage.valueUnitButton, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        // Here the box already has the focus with "5" typed in it, and losing and regaining the
        // activation must empty it again.
        clickInto(voltage.valueEdit);
        QTest::keyClicks(voltage.valueEdit, QStringLiteral("5"));
        QVERIFY(activate(other));
        QVERIFY(activate(w));
    }
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    // Typing 7 into the emptied box gives "7" alone, not "400V7" or "57".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7"));
    choose(voltage.valueUnitButton, voltage.unitMenu, QStringLiteral("V"));
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));

    // A menu that pops up over the box and closes hands back a focus the box never lost.
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    // A click near the button's right edge lands on its drop-down part, which pops up the criteria
    // menu.
    QTest::mouseClick(criteriaMenuButton, Qt::LeftButton, {},
                      QPoint(criteriaMenuButton->width() - 4, criteriaMenuButton->height() / 2));
    QVERIFY(QTest::qWaitForWindowExposed(criteriaMenu));
    QTest::keyClick(criteriaMenu, Qt::Key_Escape);
    QVERIFY(!criteriaMenu->isVisible());
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));
}

void TestParametricQueryWindow::criterionItems()
{
    ParametricQueryWindow* w = open(nullptr);
    const CriterionControls voltage = controlsOf(w, Voltage);
    const CriterionControls current = controlsOf(w, Current);
    const CriterionControls power = controlsOf(w, Power);
    auto* keywordFrame = control<QGroupBox>(w, "Frame5");
    auto* keywordItem = control<QAction>(w, "mohu");
    current.toggle->click(); // current on
    power.toggle->click();   // power on
    // With "～" chosen, voltage's lower-bound controls are enabled even though voltage is off.
    voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("～")));
    // A unit chosen for the voltage lower bound, voltage off again: the unit menu serves that box.
    voltage.toggle->click();
    // A disabled frame disables the unit button inside it, so voltage goes on for this choice and
    // off again; V becomes rangeLowUnit, and the unit menu keeps serving the lower-bound box.
    choose(voltage.lowUnitButton, voltage.unitMenu, QStringLiteral("V"));
    voltage.toggle->click();
    QList<QLineEdit*> boxes{control<QLineEdit>(w, "Text9")};
    QList<QGroupBox*> numericFrames;
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        boxes << controlsOf(w, c).lowEdit << controlsOf(w, c).valueEdit;
        numericFrames << controlsOf(w, c).frame;
    }
    // Every box, the keyword box included, gets "1" so that any clearing shows.
    for (QLineEdit* box : boxes)
        box->setText(QStringLiteral("1"));

    // The keyword item switches only the frames.
    keywordItem->trigger();
    // The keyword frame comes on, every numeric frame goes off, and the checked items follow, yet
    // the boxes and rangeLowUnit keep what they held.
    QVERIFY(keywordFrame->isEnabled());
    for (QGroupBox* fr : numericFrames)
        QVERIFY(!fr->isEnabled());
    QVERIFY(keywordItem->isChecked() && !current.menuAction->isChecked() && !power.menuAction->isChecked());
    QCOMPARE(current.valueEdit->text(), QStringLiteral("1"));
    QCOMPARE(w->rangeLowUnit(), QStringLiteral("V"));

    // A numeric item also clears every box and operator and forgets the units.
    voltage.menuAction->trigger();
    QVERIFY(voltage.frame->isEnabled());
    // The criterion item leaves only its own frame on, the keyword frame included in those it
    // switches off.
    for (QGroupBox* fr : {controlsOf(w, Frequency).frame, current.frame, power.frame, keywordFrame})
        QVERIFY(!fr->isEnabled());
    QVERIFY(voltage.menuAction->isChecked() && !keywordItem->isChecked());
    for (QLineEdit* box : boxes)
        QVERIFY(box->text().isEmpty());
    for (Criterion c : {Voltage, Frequency, Current, Power})
        QCOMPARE(controlsOf(w, c).operatorBox->currentIndex(), 0);
    QVERIFY(w->chosenOperator(Voltage).isEmpty());
    QVERIFY(w->rangeLowUnit().isEmpty());
    // The cleared lower bound stays usable; the indicators stay as they were.
    QVERIFY(voltage.lowEdit->isEnabledTo(voltage.frame));
    // Current and power keep the on colour although their frames are now off, and voltage stays
    // red although its frame is on.
    QCOMPARE(current.indicator->fillColor(), 65280u);
    QCOMPARE(power.indicator->fillColor(), 65280u);
    QCOMPARE(voltage.indicator->fillColor(), 255u);
    // The unit menu no longer serves the lower bound: an item writes into the value box.
    unitAction(voltage.unitMenu, QStringLiteral("V"))->trigger();
    // Triggered with no pop-up since the reset, the V item goes to the value box, which was empty
    // and so becomes "0V".
    QVERIFY(voltage.lowEdit->text().isEmpty());
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("0V"));
}

void TestParametricQueryWindow::run_data()
{
    QTest::addColumn<QString>("criteria"); // "C:～:2:A:100:MA;F:>:100:MHZ" or "K:keyword"
    QTest::addColumn<QString>("found");

    // Voltages stored as ">5" and "<5" count on the side of 5 they name: ">= 5 V" finds 5 V, ">5"
    // and 400 V, but not "<5" or the Null.
    QTest::newRow(">= 5 V") << "V:>=:5:V"
                            << "O'K 1,V5,V5P";
    QTest::newRow("= 5 V") << "V:=:5:V"
                           << "V5";
    QTest::newRow("< 5 V") << "V:<:5:V"
                           << "V5M";
    // 0.4 KV is read as 400 V, so only the 400 V row matches.
    QTest::newRow(">= 400 V in KV") << "V:>=:0.4:KV"
                                    << "O'K 1";
    // 33 UA matches the current stored through atest as 33 UA.
    QTest::newRow("= 33 UA") << "C:=:33:UA"
                             << "V5M";
    // Current from 100 MA to 2 A with both ends included, and frequency above 100 MHZ: the 0.1 A /
    // 2e8 Hz and 1 A / 1e9 Hz rows match, while the 2 A row fails on its 5e7 Hz.
    QTest::newRow("range and frequency") << "C:～:2:A:100:MA;F:>:100:MHZ"
                                         << "O'K 1,V5";
    // With an empty lower bound, only the upper one applies: the 0.5 W and 0.1 W rows are at most
    // 0.5 W, and the Null power row drops out.
    QTest::newRow("range, no lower bound") << "P:～:0.5:W::"
                                           << "V5M,V5P";
    // A lower bound above the upper bound matches no row.
    QTest::newRow("lower above upper") << "P:～:1:W:2:W"
                                       << "";
    // β100 matches the gains β100 and β1000 but not Β50; the run test then expects the keyword box
    // upper-cased.
    QTest::newRow("keyword gain, any case") << "K:β100"
                                            << "O'K 1,V5";
    // The blanks around the keyword are dropped, and "to-9" finds the package TO-92 regardless of
    // case.
    QTest::newRow("keyword with blanks") << "K: to-9 "
                                         << "V5";
    // The quote in the keyword finds the model O'K 1.
    QTest::newRow("keyword with quote") << "K:o'k"
                                        << "O'K 1";
}

void TestParametricQueryWindow::run()
{
    QFETCH(QString, criteria);
    QFETCH(QString, found);
    // QueryWindow1 is the active child, so it is the target whose binding and grid receive the
    // result.
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    auto* keywordEdit = control<QLineEdit>(w, "Text9");
    QString typed;
    for (const QString& entry : criteria.split(QLatin1Char(';'))) {
        // A "K:" entry switches the keyword search on and types the rest, blanks included, as the
        // keyword.
        if (entry.startsWith(QLatin1String("K:"))) {
            control<AxButton>(w, "axButton6")->click();
            typed = entry.mid(2);
            keywordEdit->setText(typed);
            continue;
        }
        const QStringList f = entry.split(QLatin1Char(':'));
        // "VFCP" maps each letter to its Criterion value, in the order of kCriterionNames.
        const int c = QStringLiteral("VFCP").indexOf(f[0]);
        // f.value returns an empty string past the end, so entries without a lower bound pass none
        // and setCriterion skips that box.
        setCriterion(w, ParametricQuery::Criterion(c), f[1], f[2], f[3], f.value(4), f.value(5));
    }
    control<QPushButton>(w, "Command9")->click();
    QVERIFY_HOST(m_env->host());
    // An empty "found" means no rows, not one row with an empty model.
    const QStringList expected = found.isEmpty() ? QStringList() : found.split(QLatin1Char(','));
    QCOMPARE(models(resultOf(target)), expected);
    // The grid caption counts the rows, for example 3 for the first data row.
    QCOMPARE(gridOf(target)->caption(), QStringLiteral("系统数据库 [%1] 条数据").arg(expected.size()));
    // The target is bound to the system database, whatever the run found.
    QCOMPARE(resultOf(target)->connectionString(), DbFiles::connectionString(DbFiles::systemPath()));
    if (!typed.isEmpty())
        QCOMPARE(keywordEdit->text(), typed.toUpper());
}

void TestParametricQueryWindow::unitsStayWithTheirBox()
{
    // A unit chosen afterwards for another criterion's box never changes the numbers of the first,
    // even once that criterion is off again: each box is read with the unit it shows.
    QueryWindow1* target = Forms::get<QueryWindow1>();
    // Current = 33 UA matches only V5M; voltage is on just long enough to take 5 KV, then off
    // again, so the run uses current alone.
    ParametricQueryWindow* w = open(target);
    auto* runButton = control<QPushButton>(w, "Command9");
    setCriterion(w, ParametricQuery::Current, QStringLiteral("="), QStringLiteral("33"),
                 QStringLiteral("UA"));
    const CriterionControls voltage = controlsOf(w, Voltage);
    voltage.toggle->click();
    voltage.valueEdit->setText(QStringLiteral("5"));
    choose(voltage.valueUnitButton, voltage.unitMenu, QStringLiteral("KV"));
    voltage.toggle->click();
    runButton->click();
    QCOMPARE(models(resultOf(target)), QStringList{QStringLiteral("V5M")});

    // Two criteria: the current box retyped and given its unit again is read as it now shows.
    setCriterion(w, ParametricQuery::Voltage, QStringLiteral("<="), QStringLiteral("500"),
                 QStringLiteral("V"));
    // Voltage at most 500 V, with current retyped as 1 A: only the 400 V, 1 A row matches, and the
    // 0.1 A row with 5 V drops out.
    const CriterionControls current = controlsOf(w, Current);
    // The click empties "33UA", so the typed 1 stands alone before A is added.
    clickInto(current.valueEdit);
    QTest::keyClicks(current.valueEdit, QStringLiteral("1"));
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("A"));
    runButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(resultOf(target)), QStringList{QStringLiteral("O'K 1")});
    QCOMPARE(gridOf(target)->caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQueryWindow::bareNumberTakesItsBoxUnit_data()
{
    QTest::addColumn<bool>("twoCriteria");
    QTest::newRow("one criterion") << false;
    QTest::newRow("two criteria") << true;
}

// A box empties as it gets the focus; a number typed again there without its unit takes the unit
// last chosen for that box, whatever was chosen for the other boxes since.
void TestParametricQueryWindow::bareNumberTakesItsBoxUnit()
{
    QFETCH(bool, twoCriteria);
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    auto* runButton = control<QPushButton>(w, "Command9");
    // Voltage of at least 5 V finds 5 V, ">5" and 400 V; the power limit of at most 1000 MW, which
    // is 1 W, drops the 2 W row.
    setCriterion(w, Voltage, QStringLiteral(">="), QStringLiteral("5"), QStringLiteral("V"));
    if (twoCriteria)
        setCriterion(w, Power, QStringLiteral("<="), QStringLiteral("1000"), QStringLiteral("MW"));
    runButton->click();
    QStringList found = {QStringLiteral("V5"), QStringLiteral("V5P")};
    if (!twoCriteria)
        found.prepend(QStringLiteral("O'K 1"));
    QCOMPARE(models(resultOf(target)), found);

    const CriterionControls voltage = controlsOf(w, Voltage);
    // The focus empties "5V", and "400" then goes in with no unit item chosen, so it is read in V.
    clickInto(voltage.valueEdit);
    QCOMPARE(voltage.valueEdit->text(), QString());
    QTest::keyClicks(voltage.valueEdit, QStringLiteral("400"));
    if (twoCriteria) {
        const CriterionControls power = controlsOf(w, Power);
        clickInto(power.valueEdit);
        // "2000" is read in power's own MW, which is 2 W, not in the V chosen last for voltage; so
        // the 2 W row passes, and only the 400 V row remains.
        QTest::keyClicks(power.valueEdit, QStringLiteral("2000"));
    }
    runButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(resultOf(target)), QStringList{QStringLiteral("O'K 1")});
    QCOMPARE(gridOf(target)->caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

// A number too large for a double is refused with a word, when a unit is chosen for it and when
// the query runs; nothing changes.
void TestParametricQueryWindow::numberBeyondADouble()
{
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    auto* runButton = control<QPushButton>(w, "Command9");
    // Current above 1 A finds only the 2 A row, since the 1 A row is not above it.
    setCriterion(w, Current, QStringLiteral(">"), QStringLiteral("1"), QStringLiteral("A"));
    runButton->click();
    QCOMPARE(models(resultOf(target)), (QStringList{QStringLiteral("V5P")}));

    const CriterionControls current = controlsOf(w, Current);
    // Four hundred nines is far beyond the largest double, about 1.8e308.
    const QString huge(400, QLatin1Char('9'));
    clickInto(current.valueEdit);
    QTest::keyClicks(current.valueEdit, huge);
    const QString tooLarge = QStringLiteral("最大电流允许值的数值太大！");
    // The box is expected before the click that raises it, together with its text.
    m_env->host().expectBox(Mb::OK, tooLarge);
    runButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().prompt, tooLarge);
    // The result still holds the earlier run's row.
    QCOMPARE(models(resultOf(target)), (QStringList{QStringLiteral("V5P")}));

    m_env->host().expectBox(Mb::OK, tooLarge);
    // Choosing a unit for the huge number raises the same box and leaves the text without the
    // unit.
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("MA"));
    QVERIFY_HOST(m_env->host());
    QCOMPARE(current.valueEdit->text(), huge);
}

void TestParametricQueryWindow::runWithoutStatement_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");

    QTest::newRow("value emptied") << 0 << kBadNumber;
    QTest::newRow("number without any unit chosen") << 1 << kBadNumber;
    QTest::newRow("operator emptied") << 2 << kBadNumber;
    QTest::newRow("empty keyword") << 3 << QStringLiteral("请输入要查询的元器件型号！");
    // Keyword and voltage both on, with no message expected.
    QTest::newRow("keyword with a number") << 4 << QString();
    QTest::newRow("nothing on") << 5 << QString();
}

void TestParametricQueryWindow::runWithoutStatement()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    // QueryWindow2 is the target and first gets a one-row result, so that any change from the
    // refused run would show.
    QueryWindow2* target = Forms::get<QueryWindow2>();
    ParametricQueryWindow* w = open(target);
    auto* keywordToggle = control<AxButton>(w, "axButton6");
    auto* runButton = control<QPushButton>(w, "Command9");
    setCriterion(w, ParametricQuery::Voltage, QStringLiteral("="), QStringLiteral("5"), QStringLiteral("V"));
    runButton->click();
    QCOMPARE(models(resultOf(target)), QStringList{QStringLiteral("V5")});

    const CriterionControls voltage = controlsOf(w, Voltage);
    switch (step) {
    case 0:
        voltage.valueEdit->clear();
        break;
    case 1:
        // The criterion item starts the criterion afresh, with no unit chosen for any box.
        voltage.menuAction->trigger();
        voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("=")));
        // A bare "7" with no unit ever chosen for the box since the reset is refused like an empty
        // value.
        clickInto(voltage.valueEdit);
        QTest::keyClicks(voltage.valueEdit, QStringLiteral("7"));
        break;
    case 2:
        // Index 0 is the empty operator.
        voltage.operatorBox->setCurrentIndex(0);
        break;
    case 3:
        // Voltage goes off and the keyword search on, with the keyword box left empty.
        voltage.toggle->click();
        keywordToggle->click();
        break;
    case 4:
        keywordToggle->click();
        control<QLineEdit>(w, "Text9")->setText(QStringLiteral("TO"));
        break;
    case 5:
        voltage.toggle->click();
        break;
    }
    // Rows with an empty message expect no box at all.
    if (!message.isEmpty())
        m_env->host().expectBox(Mb::OK, message);
    runButton->click();
    QVERIFY_HOST(m_env->host());
    if (!message.isEmpty()) {
        // Every refusal is the same kind of box: this title, OK only, and a warning icon.
        QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));
        QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKOnly);
        QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);
    }
    // The target keeps its rows and caption.
    QCOMPARE(models(resultOf(target)), QStringList{QStringLiteral("V5")});
    QCOMPARE(gridOf(target)->caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQueryWindow::runOnBrokenDatabase()
{
    InputWindow* target = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(target);
    auto* runButton = control<QPushButton>(w, "Command9");
    auto* query1Item = control<QAction>(w, "win1admini");
    auto* inputItem = control<QAction>(w, "useradmini");
    // The input window is made the target through its item first, so its grid shows the user
    // database's two rows.
    inputItem->trigger();
    QCOMPARE(control<DataGrid>(target, "DataGrid1")->caption(), QStringLiteral("用户数据库 [2] 条数据"));
    const QString userConnection = control<RecordBinding>(target, "Adodc1")->connectionString();

    // The system database file is replaced by plain text, so opening it fails on the next run.
    QFile::remove(DbFiles::systemPath());
    QFile bad(DbFiles::systemPath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();

    setCriterion(w, ParametricQuery::Voltage, QStringLiteral(">"), QStringLiteral("1"), QStringLiteral("V"));
    m_env->host().expectBox(Mb::OK, kNoDb);
    runButton->click();
    QVERIFY_HOST(m_env->host());
    // Still the user database's rows, under its own name, and still bound to it.
    QCOMPARE(models(target->findChild<RecordBinding*>(QStringLiteral("Adodc1"))),
             (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
    QCOMPARE(target->findChild<DataGrid*>(QStringLiteral("DataGrid1"))->caption(),
             QStringLiteral("用户数据库 [2] 条数据"));
    // The binding keeps the user database's connection string taken before the run.
    QCOMPARE(target->findChild<RecordBinding*>(QStringLiteral("Adodc1"))->connectionString(), userConnection);

    // A target item on the broken database reports it too, and still switches the target.
    m_env->host().expectBox(Mb::OK, kNoDb);
    // Switching to QueryWindow1, which shows the system database, reports the same message, yet
    // the title and items still move to it.
    query1Item->trigger();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体1>高级查询......"));
    QVERIFY(query1Item->isChecked() && !inputItem->isChecked());
}

void TestParametricQueryWindow::targetItems()
{
    ParametricQueryWindow* w = open(nullptr);
    auto* runButton = control<QPushButton>(w, "Command9");
    auto* query1Item = control<QAction>(w, "win1admini");
    auto* query2Item = control<QAction>(w, "win2admini");
    auto* inputItem = control<QAction>(w, "useradmini");
    // The item loads QueryWindow2, shows it and fills it with all five system rows.
    query2Item->trigger();
    QueryWindow2* q2 = Forms::get<QueryWindow2>();
    QVERIFY(query2Item->isChecked() && !query1Item->isChecked() && !inputItem->isChecked());
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体2>高级查询......"));
    QCOMPARE(gridOf(q2)->caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QVERIFY(q2->isVisible());

    // The next run shows its rows there.
    setCriterion(w, ParametricQuery::Frequency, QStringLiteral(">="), QStringLiteral("1"),
                 QStringLiteral("GHZ"));
    // Frequency of at least 1 GHZ matches only the 1e9 Hz row.
    runButton->click();
    QCOMPARE(models(resultOf(q2)), QStringList{QStringLiteral("O'K 1")});

    query1Item->trigger();
    QueryWindow1* q1 = Forms::get<QueryWindow1>();
    QVERIFY(query1Item->isChecked() && !query2Item->isChecked());
    QCOMPARE(gridOf(q1)->caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体1>高级查询......"));

    // A target closed before the run is loaded again and bound.
    QVERIFY(Forms::unload<QueryWindow1>());
    runButton->click();
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QCOMPARE(models(resultOf(Forms::get<QueryWindow1>())), QStringList{QStringLiteral("O'K 1")});
    QVERIFY_HOST(m_env->host());
}

void TestParametricQueryWindow::userTargetHint()
{
    // The settings connection of the main window, on the test's settings row.
    SettingsRow::open(DbFiles::settingsPath());
    // The text stored in the settings row is the one the hint box names and the one inputHintText
    // ends up holding.
    SettingsRow::setText(Setting::InputHintText, QStringLiteral("3DD15"));

    ParametricQueryWindow* w = open(nullptr);
    auto* query1Item = control<QAction>(w, "win1admini");
    auto* inputItem = control<QAction>(w, "useradmini");
    const struct
    {
        bool hintOn;
        const char* hintText;
        bool shown;
    } cases[] = {{true, "0", false}, {false, "9013", false}, {true, "9013", true}};
    // Of these cases, only the last, with the hint on and a text other than "0", expects the box
    // naming the stored text.
    for (const auto& c : cases) {
        // The globals are set before each trigger, since the item reads them at that point.
        globals().inputHintOn = c.hintOn;
        globals().inputHintText = QString::fromLatin1(c.hintText);
        if (c.shown)
            m_env->host().expectBox(Mb::OK, QStringLiteral("您最后输入的数据是3DD15 "));
        inputItem->trigger();
        QVERIFY_HOST(m_env->host());
    }
    QCOMPARE(m_env->host().lastBox().prompt, QStringLiteral("您最后输入的数据是3DD15 "));
    // After the shown case, inputHintText holds the settings text instead of "9013".
    QCOMPARE(globals().inputHintText, QStringLiteral("3DD15"));
    QCOMPARE(w->windowTitle(), QStringLiteral("<用户输入数据>高级查询......"));
    QVERIFY(inputItem->isChecked() && !query1Item->isChecked());
    InputWindow* input = Forms::get<InputWindow>();
    QCOMPARE(input->findChild<DataGrid*>(QStringLiteral("DataGrid1"))->caption(),
             QStringLiteral("用户数据库 [2] 条数据"));
    SettingsRow::close();
}

// The keys that open a drop-down button's menu elsewhere open the criteria menu: its button's main
// part runs nothing, so Space opens it too.
void TestParametricQueryWindow::criteriaMenuFromKeyboard()
{
    ParametricQueryWindow* w = open(nullptr);
    auto* criteriaMenuButton = control<AxButton>(w, "axButton1");
    auto* criteriaMenu = control<QMenu>(w, "iaxutcjj");
    // The window must be active for the keys sent to its window handle to reach the focused
    // button.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Space, Down and Alt+Down must each pop up the menu.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Down),
                                      QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        criteriaMenuButton->setFocus();
        Popup::clearLast();
        // Sent to the window handle, the key is delivered as a real key press to the focused
        // button.
        QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
        QCOMPARE(Popup::last(), criteriaMenu);
        QTRY_VERIFY(criteriaMenu->isVisible());
        // Opened from the keyboard, it drops down from the button (moved left only as far as the screen
        // asks), not wherever the pointer is.
        QCOMPARE(criteriaMenu->y(),
                 criteriaMenuButton->mapToGlobal(QPoint()).y() + criteriaMenuButton->height());
        QTest::keyClick(criteriaMenu, Qt::Key_Escape);
        QTRY_VERIFY(!criteriaMenu->isVisible());
    }
}

// Builds main, which creates the application Qt Test needs for widgets and runs every private slot
// in order.
QTEST_MAIN(TestParametricQueryWindow)
#include "tst_parametricquerywindow.moc"
