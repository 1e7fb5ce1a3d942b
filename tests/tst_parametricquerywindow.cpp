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
const QString kNoDb = QStringLiteral("未找到数据库或无效的数据库格式！");
const QString kBadNumber = QStringLiteral("请输入正确的数值！");

struct Rec
{
    const char* model;
    QVariant v, a, w, h;
    const char* gain;
    const char* package;
};

// The system database of these tests: voltages around 5 V as the input window stores "5", ">5" and
// "<5", a Null, and a few currents, powers, frequencies and texts.
QList<Rec> systemRecords()
{
    const QVariant null;
    return {
        {"V5", 5.0, 0.1, 1.0, 2e8, "β100", "TO-92"},
        {"V5P", *BaseUnit::vtest(">", "5", "V"), 2.0, 0.1, 5e7, "Β50", "TO-3"},
        {"V5M", *BaseUnit::vtest("<", "5", "V"), *BaseUnit::atest("33", "UA"), 0.5, null, "未知放大倍数",
         "SOT-23"},
        {"VN", null, 0.05, null, 2e8, nullptr, nullptr},
        {"O'K 1", 400.0, 1.0, 2.0, 1e9, "β1000", "TO-220"},
    };
}

void writeRecords(const QString& path, const QList<Rec>& rows)
{
    QFile::remove(path);
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    auto text = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    db->begin();
    for (const Rec& r : rows) {
        db->exec(
            QStringLiteral("insert into transistor (型号, 放大倍数, 封装形式, vtest, atest, wtest, htest) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            {text(r.model), text(r.gain), text(r.package), r.v, r.a, r.w, r.h});
    }
    db->commit();
}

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

// Brings a top-level window to the front as the window manager does.
bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A click into a box; on a window behind another, the window manager then brings it to the front,
// after the press has already chosen the box.
void clickInto(QWidget* box)
{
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
    box->clear();
    cursor();
    box->setText(text);
    const QRect end = cursor();
    box->setCursorPosition(0);
    const QRect start = cursor();
    return end.x() - start.x() >= box->fontMetrics().horizontalAdvance(text) &&
           box->rect().contains(end.center());
}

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
using Controls = ParametricQueryWindow::CriterionControls;
} // namespace

class TestParametricQueryWindow : public QObject
{
    Q_OBJECT
private slots:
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
    void runWithoutStatement_data();
    void runWithoutStatement();
    void runOnBrokenDatabase();
    void targetItems();
    void userTargetHint();
    void criteriaMenuFromKeyboard();

private:
    ParametricQueryWindow* open(Form* activeChild);
    // Switches a criterion on with an operator, a value and a unit (and a lower bound for "～"),
    // through the panel's own controls.
    void setCriterion(ParametricQueryWindow* w, ParametricQuery::Criterion c, const QString& op,
                      const QString& value, const QString& unit, const QString& low = {},
                      const QString& lowUnit = {});
    void choose(QPushButton* button, QMenu* menu, const QString& unit);

    std::unique_ptr<TestEnv> m_env;
    QPointer<Form> m_active;
};

void TestParametricQueryWindow::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    writeRecords(DbFiles::systemPath(), systemRecords());
    writeRecords(DbFiles::userPath(),
                 {{"U1", {}, {}, {}, {}, nullptr, nullptr}, {"U2", {}, {}, {}, {}, nullptr, nullptr}});
    m_active = nullptr;
    Forms::setMdiHost([](Form* f) { f->show(); }, [this] { return m_active.data(); });
}

void TestParametricQueryWindow::cleanup()
{
    m_env.reset();
}

ParametricQueryWindow* TestParametricQueryWindow::open(Form* activeChild)
{
    m_active = activeChild;
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    w->showWindow();
    return w;
}

void TestParametricQueryWindow::choose(QPushButton* button, QMenu* menu, const QString& unit)
{
    Popup::clearLast();
    button->click();
    QCOMPARE(Popup::last(), menu);
    for (QAction* item : menu->actions()) {
        if (item->text() == unit)
            item->trigger();
    }
    menu->hide();
}

void TestParametricQueryWindow::setCriterion(ParametricQueryWindow* w, ParametricQuery::Criterion c,
                                             const QString& op, const QString& value, const QString& unit,
                                             const QString& low, const QString& lowUnit)
{
    Controls& k = w->controls(c);
    if (k.indicator->FillColor() == 255)
        k.toggle->click();
    k.operatorBox->setCurrentIndex(k.operatorBox->findText(op));
    if (!low.isEmpty()) {
        k.lowEdit->setText(low);
        choose(k.lowUnitButton, k.unitMenu, lowUnit);
    }
    k.valueEdit->setText(value);
    if (!unit.isEmpty())
        choose(k.valueUnitButton, k.unitMenu, unit);
}

void TestParametricQueryWindow::givenNames()
{
    // Every control can be found by the name it was given, and that name is the member's.
    ParametricQueryWindow* w = open(nullptr);
    Controls& voltage = w->controls(Voltage);
    Controls& frequency = w->controls(Frequency);
    Controls& current = w->controls(Current);
    Controls& power = w->controls(Power);
    const QList<std::pair<const char*, QObject*>> members = {
        {"Frame1", voltage.frame},
        {"Text2", voltage.lowEdit},
        {"Command4", voltage.lowUnitButton},
        {"Combo1", voltage.operatorBox},
        {"Text4", voltage.valueEdit},
        {"Command5", voltage.valueUnitButton},
        {"f", voltage.unitMenu},
        {"axButton2", voltage.toggle},
        {"Shape1", voltage.indicator},
        {"jixmh", voltage.menuAction},
        {"Frame2", frequency.frame},
        {"Text5", frequency.lowEdit},
        {"Command7", frequency.lowUnitButton},
        {"Combo2", frequency.operatorBox},
        {"Text3", frequency.valueEdit},
        {"Command6", frequency.valueUnitButton},
        {"p", frequency.unitMenu},
        {"axButton4", frequency.toggle},
        {"Shape3", frequency.indicator},
        {"zvdah", frequency.menuAction},
        {"Frame3", current.frame},
        {"Text1", current.lowEdit},
        {"Command1", current.lowUnitButton},
        {"Combo3", current.operatorBox},
        {"Text6", current.valueEdit},
        {"Command2", current.valueUnitButton},
        {"d", current.unitMenu},
        {"axButton3", current.toggle},
        {"Shape2", current.indicator},
        {"zvdaa", current.menuAction},
        {"Frame4", power.frame},
        {"Text7", power.lowEdit},
        {"Command3", power.lowUnitButton},
        {"Combo4", power.operatorBox},
        {"Text8", power.valueEdit},
        {"Command8", power.valueUnitButton},
        {"g", power.unitMenu},
        {"axButton5", power.toggle},
        {"Shape4", power.indicator},
        {"zvdaw", power.menuAction},
        {"Frame5", w->keywordFrame},
        {"Text9", w->keywordEdit},
        {"axButton6", w->keywordToggle},
        {"Shape5", w->keywordIndicator},
        {"mohu", w->keywordMenuAction},
        {"axButton1", w->criteriaMenuButton},
        {"Command9", w->runButton},
        {"iaxutcjj", w->criteriaMenu},
        {"win1admini", w->query1TargetAction},
        {"win2admini", w->query2TargetAction},
        {"useradmini", w->inputTargetAction},
    };
    for (const auto& [name, member] : members) {
        QVERIFY2(member, name);
        QCOMPARE(w->findChild<QObject*>(QLatin1String(name)), member);
    }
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
        Controls& controls;
        QStringList names;
        QString units;
    } units[] = {{voltage, {"u", "m", "v", "k"}, "UV MV V KV"},
                 {frequency, {"h", "kh", "mh", "gh"}, "HZ KHZ MHZ GHZ"},
                 {current, {"ua", "ma", "a"}, "UA MA A"},
                 {power, {"uw", "mw", "w", "kw"}, "UW MW W KW"}};
    for (const auto& u : units) {
        QStringList names, texts;
        for (QAction* item : u.controls.unitMenu->actions())
            names << item->objectName(), texts << item->text();
        QCOMPARE(names, u.names);
        QCOMPARE(texts.join(QLatin1Char(' ')), u.units);
        QCOMPARE(u.controls.unitActions, u.controls.unitMenu->actions());
    }
    // The criteria menu in its order, with its separator.
    QStringList menuNames;
    for (QAction* item : w->criteriaMenu->actions())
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
    QTest::newRow("no child") << 0 << "<用户输入数据>高级查询......" << 3;
}

void TestParametricQueryWindow::loadChoosesTarget()
{
    QFETCH(int, child);
    QFETCH(QString, caption);
    QFETCH(int, marked);
    Form* active = nullptr;
    if (child == 1)
        active = Forms::get<QueryWindow1>();
    else if (child == 2)
        active = Forms::get<QueryWindow2>();
    else if (child == 3)
        active = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(active);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->query1TargetAction->isChecked(), marked == 1);
    QCOMPARE(w->query2TargetAction->isChecked(), marked == 2);
    QCOMPARE(w->inputTargetAction->isChecked(), marked == 3);

    // A fresh window: everything off, lower bounds unusable, every indicator red.
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->height(), 171);
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!w->keywordFrame->isEnabled());
    QVERIFY(!w->keywordMenuAction->isChecked());
    QCOMPARE(w->keywordIndicator->FillColor(), 255u);
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const Controls& k = w->controls(c);
        QVERIFY(!k.frame->isEnabled());
        QVERIFY(!k.menuAction->isChecked());
        QCOMPARE(k.indicator->FillColor(), 255u);
        QVERIFY(!k.lowEdit->isEnabledTo(k.frame));
        QVERIFY(!k.lowUnitButton->isEnabledTo(k.frame));
        QVERIFY(k.valueEdit->isEnabledTo(k.frame));
        QVERIFY(k.valueUnitButton->isEnabledTo(k.frame));
    }
    QCOMPARE(w->controls(Voltage).operatorBox->count(), 7);
    QCOMPARE(w->controls(Voltage).operatorBox->itemText(6), QStringLiteral("～"));
}

void TestParametricQueryWindow::layout_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("default font") << QApplication::font();
    QFont program(QStringLiteral("WenQuanYi Zen Hei"));
    program.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
    program.setPointSize(9);
    QTest::newRow("the program's CJK font") << program;
}

void TestParametricQueryWindow::layout()
{
    QFETCH(QFont, font);
    const QFont before = QApplication::font();
    QApplication::setFont(font);
    auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    ParametricQueryWindow* w = open(nullptr);
    const QFontMetrics fm = w->fontMetrics();
    auto frameOf = [](QWidget* toggle) { return toggle->parentWidget()->geometry(); };

    // The frames in two columns: voltage over frequency on the left, current over power on the right.
    const QRect voltage = w->controls(Voltage).frame->geometry();
    const QRect frequency = w->controls(Frequency).frame->geometry();
    const QRect current = w->controls(Current).frame->geometry();
    const QRect power = w->controls(Power).frame->geometry();
    QCOMPARE(current.top(), voltage.top());
    QCOMPARE(power.top(), frequency.top());
    QCOMPARE(frequency.left(), voltage.left());
    QCOMPARE(power.left(), current.left());
    QVERIFY(voltage.bottom() < frequency.top());
    QVERIFY(w->keywordFrame->geometry().top() > frequency.bottom());
    QCOMPARE(w->keywordFrame->geometry().left(), voltage.left());
    for (const QRect& r : {frequency, current, power})
        QCOMPARE(r.size(), voltage.size());

    // Each toggle, a small button without caption, stands in a small frame directly right of its
    // criterion's frame, below its indicator (beside it for the keyword search).
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const Controls& k = w->controls(c);
        const QRect toggleFrame = frameOf(k.toggle);
        QVERIFY(qAbs(toggleFrame.left() - (k.frame->geometry().right() + 1)) <= 1);
        QCOMPARE(toggleFrame.top(), k.frame->geometry().top());
        QCOMPARE(toggleFrame.height(), k.frame->geometry().height());
        QCOMPARE(k.indicator->parentWidget(), k.toggle->parentWidget());
        QVERIFY(k.indicator->geometry().bottom() < k.toggle->geometry().top());
        QVERIFY(k.toggle->text().isEmpty());
        QVERIFY(k.toggle->width() <= 16 && k.toggle->height() <= 16);
    }
    QVERIFY(frameOf(w->controls(Voltage).toggle).right() < current.left());
    const QRect keywordToggleFrame = frameOf(w->keywordToggle);
    QVERIFY(qAbs(keywordToggleFrame.left() - (w->keywordFrame->geometry().right() + 1)) <= 2);
    QCOMPARE(keywordToggleFrame.right(), frameOf(w->controls(Current).toggle).right());
    QCOMPARE(w->keywordIndicator->geometry().top(), w->keywordToggle->geometry().top());
    QVERIFY(w->keywordIndicator->geometry().right() < w->keywordToggle->geometry().left());
    QVERIFY(w->keywordToggle->text().isEmpty());

    // Inside each frame, one row left to right; every box shows a number with its widest unit.
    QStringList samples{QStringLiteral("100MHZ")};
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        const Controls& k = w->controls(c);
        const QList<QWidget*> row{k.lowEdit, k.lowUnitButton, k.operatorBox, k.valueEdit, k.valueUnitButton};
        for (int i = 0; i < row.size(); ++i) {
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
        QStyleOptionComboBox opt;
        opt.initFrom(k.operatorBox);
        const QRect field = k.operatorBox->style()->subControlRect(
            QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, k.operatorBox);
        for (const QString& op : ParametricQuery::operatorList())
            QVERIFY2(fm.horizontalAdvance(op) + 1 <= field.width(), qPrintable(op));
        QVERIFY(fm.horizontalAdvance(k.frame->title()) < k.frame->width());
    }
    auto* keywordLabel = w->findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(keywordLabel->sizeHint().width() <= keywordLabel->width());
    QVERIFY(keywordLabel->sizeHint().height() <= keywordLabel->height());
    QVERIFY(keywordLabel->geometry().right() < w->keywordEdit->geometry().left());
    QVERIFY(w->keywordFrame->rect().contains(w->keywordEdit->geometry()));

    // The banner on the left edge holds its caption, two pictures and two rules.
    auto* banner = w->findChild<QFrame*>(QStringLiteral("Picture1"));
    QVERIFY(banner->geometry().right() < voltage.left());
    QVERIFY(banner->height() > 150);
    auto* bannerCaption = w->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(bannerCaption->sizeHint().width() <= bannerCaption->width());
    int pictures = 0;
    for (QLabel* label : banner->findChildren<QLabel*>())
        pictures += label->pixmap().isNull() ? 0 : 1;
    QCOMPARE(pictures, 2);

    // Right of the frames and toggles: the criteria menu button, the picture and the start button.
    const int toggles = frameOf(w->controls(Current).toggle).right();
    auto* picture = w->findChild<QLabel*>(QStringLiteral("Image3"));
    QVERIFY(!picture->pixmap().isNull());
    for (QWidget* right : {static_cast<QWidget*>(w->criteriaMenuButton), static_cast<QWidget*>(picture),
                           static_cast<QWidget*>(w->runButton)})
        QVERIFY(right->geometry().left() > toggles);
    QVERIFY(w->criteriaMenuButton->geometry().bottom() < picture->geometry().top());
    QVERIFY(picture->geometry().bottom() < w->runButton->geometry().top());
    const QString menuCaption = w->criteriaMenuButton->text();
    QCOMPARE(menuCaption, QStringLiteral("选择查询条件      "));
    QVERIFY(w->criteriaMenuButton->sizeHint().width() -
                fm.horizontalAdvance(menuCaption.mid(menuCaption.trimmed().size())) <=
            w->criteriaMenuButton->width());
    QVERIFY(w->runButton->sizeHint().width() <= w->runButton->width());

    // Nothing sticks out of the window.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

void TestParametricQueryWindow::togglesAndIndicators()
{
    ParametricQueryWindow* w = open(nullptr);
    Controls& voltage = w->controls(Voltage);
    const struct
    {
        AxButton* toggle;
        IndicatorShape* indicator;
        QGroupBox* frame;
        QAction* item;
    } toggles[] = {{voltage.toggle, voltage.indicator, voltage.frame, voltage.menuAction},
                   {w->controls(Frequency).toggle, w->controls(Frequency).indicator,
                    w->controls(Frequency).frame, w->controls(Frequency).menuAction},
                   {w->controls(Current).toggle, w->controls(Current).indicator, w->controls(Current).frame,
                    w->controls(Current).menuAction},
                   {w->controls(Power).toggle, w->controls(Power).indicator, w->controls(Power).frame,
                    w->controls(Power).menuAction},
                   {w->keywordToggle, w->keywordIndicator, w->keywordFrame, w->keywordMenuAction}};
    voltage.valueEdit->setText(QStringLiteral("7V"));
    for (const auto& t : toggles) {
        QCOMPARE(t.indicator->BorderColor(), 255u);
        t.toggle->click();
        QCOMPARE(t.indicator->FillColor(), 65280u);
        QCOMPARE(t.indicator->BorderColor(), 65280u);
        QVERIFY(t.frame->isEnabled());
        QVERIFY(t.item->isChecked());
        t.toggle->click();
        QCOMPARE(t.indicator->FillColor(), 255u);
        QCOMPARE(t.indicator->BorderColor(), 255u);
        QVERIFY(!t.frame->isEnabled());
        QVERIFY(!t.item->isChecked());
    }
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));

    // After the menu made voltage the only criterion, the red indicator still decides the toggle.
    voltage.menuAction->trigger();
    QVERIFY(voltage.frame->isEnabled());
    voltage.toggle->click();
    QVERIFY(voltage.frame->isEnabled());
    QCOMPARE(voltage.indicator->FillColor(), 65280u);
    voltage.toggle->click();
    QVERIFY(!voltage.frame->isEnabled());

    // Hover colours.
    AxButton* currentToggle = w->controls(Current).toggle;
    emit currentToggle->pointerEntered();
    QCOMPARE(currentToggle->backColor(), 0x80FFFFu);
    emit currentToggle->pointerLeft();
    QCOMPARE(currentToggle->backColor(), 0xFF8080u);

    // The drop-down part pops up the criteria menu.
    Popup::clearLast();
    w->criteriaMenuButton->clickDropDown();
    QCOMPARE(Popup::last(), w->criteriaMenu);
    w->criteriaMenu->hide();
}

void TestParametricQueryWindow::operatorBoxes()
{
    ParametricQueryWindow* w = open(nullptr);
    auto select = [](QComboBox* c, const QString& t) { c->setCurrentIndex(c->findText(t)); };
    Controls& current = w->controls(Current);

    select(current.operatorBox, QStringLiteral("～"));
    QVERIFY(current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(current.lowUnitButton->isEnabledTo(current.frame));
    current.lowEdit->setText(QStringLiteral("2MA"));
    select(current.operatorBox, QStringLiteral("="));
    QVERIFY(current.lowEdit->text().isEmpty());
    QVERIFY(!current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(!current.lowUnitButton->isEnabledTo(current.frame));
    QCOMPARE(current.chosenOperator, QStringLiteral("="));
    select(current.operatorBox, QString());
    QVERIFY(!current.lowEdit->isEnabledTo(current.frame));
    QCOMPARE(current.chosenOperator, QString());
    select(current.operatorBox, QStringLiteral("～"));
    QVERIFY(current.lowEdit->isEnabledTo(current.frame));
    QVERIFY(current.lowEdit->text().isEmpty());

    // A plain voltage operator forgets the lower-bound unit; a plain frequency one does not.
    w->rangeLowUnit = QStringLiteral("GHZ");
    select(w->controls(Frequency).operatorBox, QStringLiteral("<"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("GHZ"));
    select(w->controls(Voltage).operatorBox, QStringLiteral("<"));
    QVERIFY(w->rangeLowUnit.isEmpty());
    QCOMPARE(w->controls(Voltage).chosenOperator, QStringLiteral("<"));
}

void TestParametricQueryWindow::unitItemsWriteBack()
{
    ParametricQueryWindow* w = open(nullptr);
    Controls& current = w->controls(Current);
    Controls& voltage = w->controls(Voltage);
    current.toggle->click();
    voltage.toggle->click();
    current.valueEdit->setText(QStringLiteral("12"));
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("MA"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12MA"));
    QCOMPARE(w->unitMenuBox, current.valueEdit);
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("A"));
    QCOMPARE(current.valueEdit->text(), QStringLiteral("12A"));

    // A lower bound takes its own unit and leaves the value box as it shows.
    current.operatorBox->setCurrentIndex(current.operatorBox->findText(QStringLiteral("～")));
    current.lowEdit->setText(QStringLiteral("2"));
    choose(current.lowUnitButton, current.unitMenu, QStringLiteral("MA"));
    QCOMPARE(current.lowEdit->text(), QStringLiteral("2MA"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("MA"));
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
    auto enabled = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            if (a->isEnabled())
                out << a->text();
        return out.join(QLatin1Char(' '));
    };
    Controls& power = w->controls(Power);
    Controls& voltage = w->controls(Voltage);
    power.toggle->click();
    voltage.toggle->click();
    power.operatorBox->setCurrentIndex(power.operatorBox->findText(QStringLiteral("～")));
    choose(power.lowUnitButton, power.unitMenu, QStringLiteral("KW"));
    power.valueUnitButton->click();
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("KW"));
    power.unitMenu->hide();
    // A smaller unit cannot be chosen for the value.
    power.valueEdit->setText(QStringLiteral("5"));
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
    voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("=")));
    voltage.valueUnitButton->click();
    QCOMPARE(enabled(voltage.unitMenu), QStringLiteral("UV MV V KV"));
    voltage.unitMenu->hide();

    // The lower-bound menu always offers every unit.
    power.lowUnitButton->click();
    QCOMPARE(enabled(power.unitMenu), QStringLiteral("UW MW W KW"));
    power.unitMenu->hide();
}

void TestParametricQueryWindow::numberBoxFilter()
{
    ParametricQueryWindow* w = open(nullptr);
    QList<QLineEdit*> boxes;
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        Controls& k = w->controls(c);
        k.toggle->click();
        k.operatorBox->setCurrentIndex(k.operatorBox->findText(QStringLiteral("～")));
        boxes << k.lowEdit << k.valueEdit;
    }
    w->keywordToggle->click();
    QCOMPARE(boxes.size(), 8);
    for (QLineEdit* box : boxes) {
        QTest::keyClicks(box, QStringLiteral("12a.5- "));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("12.5"));
        QTest::keyClicks(box, QStringLiteral(".3"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12.5."));
        // Pasted or composed text goes through the same filter.
        box->insert(QStringLiteral("4x-5"));
        QCOMPARE(box->text(), QStringLiteral("12.5.45"));
        clickInto(box);
        QVERIFY(box->text().isEmpty());
    }
    // The keyword box takes anything; text set by the program (a unit) is not filtered.
    QTest::keyClicks(w->keywordEdit, QStringLiteral("to-92"));
    QCOMPARE(w->keywordEdit->text(), QStringLiteral("to-92"));
    Controls& current = w->controls(Current);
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
    QueryWindow1* other = Forms::get<QueryWindow1>();
    other->showWindow();
    ParametricQueryWindow* w = open(other);
    QVERIFY(activate(w));
    Controls& voltage = w->controls(Voltage);
    setCriterion(w, Voltage, QStringLiteral("="), QStringLiteral("400"), QStringLiteral("V"));
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("400V"));

    if (how == QLatin1String("click from behind")) {
        // A row of the other window was clicked last.
        QTest::mouseClick(other->grid, Qt::LeftButton);
        QVERIFY(activate(other));
        clickInto(voltage.valueEdit);
    } else if (how == QLatin1String("click")) {
        voltage.operatorBox->setFocus();
        clickInto(voltage.valueEdit);
    } else if (how == QLatin1String("tab")) {
        voltage.operatorBox->setFocus();
        QTest::keyClick(voltage.operatorBox, Qt::Key_Tab);
    } else if (how == QLatin1String("backtab")) {
        voltage.valueUnitButton->setFocus();
        QTest::keyClick(voltage.valueUnitButton, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        clickInto(voltage.valueEdit);
        QTest::keyClicks(voltage.valueEdit, QStringLiteral("5"));
        QVERIFY(activate(other));
        QVERIFY(activate(w));
    }
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7"));
    choose(voltage.valueUnitButton, voltage.unitMenu, QStringLiteral("V"));
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));

    // A menu that pops up over the box and closes hands back a focus the box never lost.
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    QTest::mouseClick(w->criteriaMenuButton, Qt::LeftButton, {},
                      QPoint(w->criteriaMenuButton->width() - 4, w->criteriaMenuButton->height() / 2));
    QVERIFY(QTest::qWaitForWindowExposed(w->criteriaMenu));
    QTest::keyClick(w->criteriaMenu, Qt::Key_Escape);
    QVERIFY(!w->criteriaMenu->isVisible());
    QCOMPARE(QApplication::focusWidget(), voltage.valueEdit);
    QCOMPARE(voltage.valueEdit->text(), QStringLiteral("7V"));
}

void TestParametricQueryWindow::criterionItems()
{
    ParametricQueryWindow* w = open(nullptr);
    Controls& voltage = w->controls(Voltage);
    Controls& current = w->controls(Current);
    Controls& power = w->controls(Power);
    current.toggle->click(); // current on
    power.toggle->click();   // power on
    voltage.operatorBox->setCurrentIndex(voltage.operatorBox->findText(QStringLiteral("～")));
    w->rangeLowUnit = QStringLiteral("V");
    w->unitMenuBox = voltage.lowEdit;
    QList<QLineEdit*> boxes{w->keywordEdit};
    QList<QGroupBox*> numericFrames;
    for (Criterion c : {Voltage, Frequency, Current, Power}) {
        boxes << w->controls(c).lowEdit << w->controls(c).valueEdit;
        numericFrames << w->controls(c).frame;
    }
    for (QLineEdit* box : boxes)
        box->setText(QStringLiteral("1"));

    // The keyword item switches only the frames.
    w->keywordMenuAction->trigger();
    QVERIFY(w->keywordFrame->isEnabled());
    for (QGroupBox* fr : numericFrames)
        QVERIFY(!fr->isEnabled());
    QVERIFY(w->keywordMenuAction->isChecked() && !current.menuAction->isChecked() &&
            !power.menuAction->isChecked());
    QCOMPARE(current.valueEdit->text(), QStringLiteral("1"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("V"));

    // A numeric item also clears every box and operator and forgets the units.
    voltage.menuAction->trigger();
    QVERIFY(voltage.frame->isEnabled());
    for (QGroupBox* fr : {w->controls(Frequency).frame, current.frame, power.frame, w->keywordFrame})
        QVERIFY(!fr->isEnabled());
    QVERIFY(voltage.menuAction->isChecked() && !w->keywordMenuAction->isChecked());
    for (QLineEdit* box : boxes)
        QVERIFY(box->text().isEmpty());
    for (Criterion c : {Voltage, Frequency, Current, Power})
        QCOMPARE(w->controls(c).operatorBox->currentIndex(), 0);
    QVERIFY(voltage.chosenOperator.isEmpty());
    QVERIFY(w->rangeLowUnit.isEmpty());
    QCOMPARE(w->unitMenuBox, nullptr);
    // The cleared lower bound stays usable; the indicators stay as they were.
    QVERIFY(voltage.lowEdit->isEnabledTo(voltage.frame));
    QCOMPARE(current.indicator->FillColor(), 65280u);
    QCOMPARE(power.indicator->FillColor(), 65280u);
    QCOMPARE(voltage.indicator->FillColor(), 255u);
}

void TestParametricQueryWindow::run_data()
{
    QTest::addColumn<QString>("criteria"); // "C:～:2:A:100:MA;F:>:100:MHZ" or "K:keyword"
    QTest::addColumn<QString>("found");

    QTest::newRow(">= 5 V") << "V:>=:5:V"
                            << "O'K 1,V5,V5P";
    QTest::newRow("= 5 V") << "V:=:5:V"
                           << "V5";
    QTest::newRow("< 5 V") << "V:<:5:V"
                           << "V5M";
    QTest::newRow(">= 400 V in KV") << "V:>=:0.4:KV"
                                    << "O'K 1";
    QTest::newRow("= 33 UA") << "C:=:33:UA"
                             << "V5M";
    QTest::newRow("range and frequency") << "C:～:2:A:100:MA;F:>:100:MHZ"
                                         << "O'K 1,V5";
    QTest::newRow("range, no lower bound") << "P:～:0.5:W::"
                                           << "V5M,V5P";
    QTest::newRow("lower above upper") << "P:～:1:W:2:W"
                                       << "";
    QTest::newRow("keyword gain, any case") << "K:β100"
                                            << "O'K 1,V5";
    QTest::newRow("keyword with blanks") << "K: to-9 "
                                         << "V5";
    QTest::newRow("keyword with quote") << "K:o'k"
                                        << "O'K 1";
}

void TestParametricQueryWindow::run()
{
    QFETCH(QString, criteria);
    QFETCH(QString, found);
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    QString typed;
    for (const QString& entry : criteria.split(QLatin1Char(';'))) {
        if (entry.startsWith(QLatin1String("K:"))) {
            w->keywordToggle->click();
            typed = entry.mid(2);
            w->keywordEdit->setText(typed);
            continue;
        }
        const QStringList f = entry.split(QLatin1Char(':'));
        const int c = QStringLiteral("VFCP").indexOf(f[0]);
        setCriterion(w, ParametricQuery::Criterion(c), f[1], f[2], f[3], f.value(4), f.value(5));
    }
    w->runButton->click();
    QVERIFY_HOST(m_env->host());
    const QStringList expected = found.isEmpty() ? QStringList() : found.split(QLatin1Char(','));
    QCOMPARE(models(target->dataControl), expected);
    QCOMPARE(target->grid->caption(), QStringLiteral("系统数据库 [%1] 条数据").arg(expected.size()));
    QCOMPARE(target->dataControl->connectionString(), DbFiles::connectionString(DbFiles::systemPath()));
    if (!typed.isEmpty())
        QCOMPARE(w->keywordEdit->text(), typed.toUpper());
}

void TestParametricQueryWindow::unitsStayWithTheirBox()
{
    // A unit chosen afterwards for another criterion's box never changes the numbers of the first,
    // even once that criterion is off again: each box is read with the unit it shows.
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    setCriterion(w, ParametricQuery::Current, QStringLiteral("="), QStringLiteral("33"),
                 QStringLiteral("UA"));
    Controls& voltage = w->controls(Voltage);
    voltage.toggle->click();
    voltage.valueEdit->setText(QStringLiteral("5"));
    choose(voltage.valueUnitButton, voltage.unitMenu, QStringLiteral("KV"));
    voltage.toggle->click();
    w->runButton->click();
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5M")});

    // Two criteria: the current box retyped and given its unit again is read as it now shows.
    setCriterion(w, ParametricQuery::Voltage, QStringLiteral("<="), QStringLiteral("500"),
                 QStringLiteral("V"));
    Controls& current = w->controls(Current);
    clickInto(current.valueEdit);
    QTest::keyClicks(current.valueEdit, QStringLiteral("1"));
    choose(current.valueUnitButton, current.unitMenu, QStringLiteral("A"));
    w->runButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("O'K 1")});
    QCOMPARE(target->grid->caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQueryWindow::runWithoutStatement_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");

    QTest::newRow("value emptied") << 0 << kBadNumber;
    QTest::newRow("number retyped without unit") << 1 << kBadNumber;
    QTest::newRow("operator emptied") << 2 << kBadNumber;
    QTest::newRow("empty keyword") << 3 << QStringLiteral("请输入要查询的元器件型号！");
    QTest::newRow("keyword with a number") << 4 << QString();
    QTest::newRow("nothing on") << 5 << QString();
}

void TestParametricQueryWindow::runWithoutStatement()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    QueryWindow2* target = Forms::get<QueryWindow2>();
    ParametricQueryWindow* w = open(target);
    setCriterion(w, ParametricQuery::Voltage, QStringLiteral("="), QStringLiteral("5"), QStringLiteral("V"));
    w->runButton->click();
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5")});

    Controls& voltage = w->controls(Voltage);
    switch (step) {
    case 0:
        voltage.valueEdit->clear();
        break;
    case 1:
        clickInto(voltage.valueEdit);
        QTest::keyClicks(voltage.valueEdit, QStringLiteral("7"));
        break;
    case 2:
        voltage.operatorBox->setCurrentIndex(0);
        break;
    case 3:
        voltage.toggle->click();
        w->keywordToggle->click();
        break;
    case 4:
        w->keywordToggle->click();
        w->keywordEdit->setText(QStringLiteral("TO"));
        break;
    case 5:
        voltage.toggle->click();
        break;
    }
    if (!message.isEmpty())
        m_env->host().expectBox(Mb::OK, message);
    w->runButton->click();
    QVERIFY_HOST(m_env->host());
    if (!message.isEmpty()) {
        QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));
        QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKOnly);
        QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);
    }
    // The target keeps its rows and caption.
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5")});
    QCOMPARE(target->grid->caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQueryWindow::runOnBrokenDatabase()
{
    InputWindow* target = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(target);
    w->inputTargetAction->trigger();
    QCOMPARE(target->findChild<DataGrid*>(QStringLiteral("DataGrid1"))->caption(),
             QStringLiteral("用户数据库 [2] 条数据"));
    const QString userConnection =
        target->findChild<RecordBinding*>(QStringLiteral("Adodc1"))->connectionString();

    QFile::remove(DbFiles::systemPath());
    QFile bad(DbFiles::systemPath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();

    setCriterion(w, ParametricQuery::Voltage, QStringLiteral(">"), QStringLiteral("1"), QStringLiteral("V"));
    m_env->host().expectBox(Mb::OK, kNoDb);
    w->runButton->click();
    QVERIFY_HOST(m_env->host());
    // Still the user database's rows, under its own name, and still bound to it.
    QCOMPARE(models(target->findChild<RecordBinding*>(QStringLiteral("Adodc1"))),
             (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
    QCOMPARE(target->findChild<DataGrid*>(QStringLiteral("DataGrid1"))->caption(),
             QStringLiteral("用户数据库 [2] 条数据"));
    QCOMPARE(target->findChild<RecordBinding*>(QStringLiteral("Adodc1"))->connectionString(), userConnection);

    // A target item on the broken database reports it too, and still switches the target.
    m_env->host().expectBox(Mb::OK, kNoDb);
    w->query1TargetAction->trigger();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体1>高级查询......"));
    QVERIFY(w->query1TargetAction->isChecked() && !w->inputTargetAction->isChecked());
}

void TestParametricQueryWindow::targetItems()
{
    ParametricQueryWindow* w = open(nullptr);
    w->query2TargetAction->trigger();
    QueryWindow2* q2 = Forms::get<QueryWindow2>();
    QVERIFY(w->query2TargetAction->isChecked() && !w->query1TargetAction->isChecked() &&
            !w->inputTargetAction->isChecked());
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体2>高级查询......"));
    QCOMPARE(q2->grid->caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QVERIFY(q2->isVisible());

    // The next run shows its rows there.
    setCriterion(w, ParametricQuery::Frequency, QStringLiteral(">="), QStringLiteral("1"),
                 QStringLiteral("GHZ"));
    w->runButton->click();
    QCOMPARE(models(q2->dataControl), QStringList{QStringLiteral("O'K 1")});

    w->query1TargetAction->trigger();
    QueryWindow1* q1 = Forms::get<QueryWindow1>();
    QVERIFY(w->query1TargetAction->isChecked() && !w->query2TargetAction->isChecked());
    QCOMPARE(q1->grid->caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QCOMPARE(w->windowTitle(), QStringLiteral("<查询窗体1>高级查询......"));

    // A target closed before the run is loaded again and bound.
    QVERIFY(Forms::unload<QueryWindow1>());
    w->runButton->click();
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QCOMPARE(models(Forms::get<QueryWindow1>()->dataControl), QStringList{QStringLiteral("O'K 1")});
    QVERIFY_HOST(m_env->host());
}

void TestParametricQueryWindow::userTargetHint()
{
    // The settings connection of the main window, on the test's settings row.
    SettingsRow::open(DbFiles::settingsPath());
    SettingsRow::setText(Setting::InputHintText, QStringLiteral("3DD15"));

    ParametricQueryWindow* w = open(nullptr);
    const struct
    {
        bool hintOn;
        const char* hintText;
        bool shown;
    } cases[] = {{true, "0", false}, {false, "9013", false}, {true, "9013", true}};
    for (const auto& c : cases) {
        globals().inputHintOn = c.hintOn;
        globals().inputHintText = QString::fromLatin1(c.hintText);
        if (c.shown)
            m_env->host().expectBox(Mb::OK, QStringLiteral("您最后输入的数据是3DD15 "));
        w->inputTargetAction->trigger();
        QVERIFY_HOST(m_env->host());
    }
    QCOMPARE(m_env->host().lastBox().prompt, QStringLiteral("您最后输入的数据是3DD15 "));
    QCOMPARE(globals().inputHintText, QStringLiteral("3DD15"));
    QCOMPARE(w->windowTitle(), QStringLiteral("<用户输入数据>高级查询......"));
    QVERIFY(w->inputTargetAction->isChecked() && !w->query1TargetAction->isChecked());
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
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Down),
                                      QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        w->criteriaMenuButton->setFocus();
        Popup::clearLast();
        QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
        QCOMPARE(Popup::last(), w->criteriaMenu);
        QTRY_VERIFY(w->criteriaMenu->isVisible());
        // Opened from the keyboard, it drops down from the button (moved left only as far as the screen
        // asks), not wherever the pointer is.
        QCOMPARE(w->criteriaMenu->y(),
                 w->criteriaMenuButton->mapToGlobal(QPoint()).y() + w->criteriaMenuButton->height());
        QTest::keyClick(w->criteriaMenu, Qt::Key_Escape);
        QTRY_VERIFY(!w->criteriaMenu->isVisible());
    }
}

QTEST_MAIN(TestParametricQueryWindow)
#include "tst_parametricquerywindow.moc"
