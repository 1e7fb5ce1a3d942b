#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/transistor.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

QStringList models(Adodc* adodc)
{
    QStringList out;
    Recordset* rs = adodc->recordset();
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->RecordCount(); ++i)
        out << rs->value(i, col).toString();
    out.sort();
    return out;
}

void focusByMouse(QWidget* box)
{
    QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box, &e);
}
} // namespace

class TestParametricQuery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadChoosesTarget_data();
    void loadChoosesTarget();
    void togglesAndIndicators();
    void operatorBoxes();
    void unitItemsWriteBack();
    void valueMenusFollowLowerBound();
    void numberBoxFilter();
    void criterionItems();
    void run_data();
    void run();
    void unitsStayWithTheirBox();
    void runWithoutStatement_data();
    void runWithoutStatement();
    void runOnBrokenDatabase();
    void targetItems();
    void userTargetHint();

private:
    ParametricQueryWindow* open(Form* activeChild);
    // Switches a criterion on with an operator, a value and a unit (and a lower bound for "～"),
    // through the panel's own controls.
    void setCriterion(ParametricQueryWindow* w, ParamQuery::Criterion c, const QString& op,
                      const QString& value, const QString& unit, const QString& low = {},
                      const QString& lowUnit = {});
    void choose(QPushButton* button, QMenu* menu, const QString& unit);

    std::unique_ptr<TestEnv> m_env;
    QPointer<Form> m_active;
};

void TestParametricQuery::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    writeRecords(DbFiles::systemPath(), systemRecords());
    writeRecords(DbFiles::userPath(),
                 {{"U1", {}, {}, {}, {}, nullptr, nullptr}, {"U2", {}, {}, {}, {}, nullptr, nullptr}});
    m_active = nullptr;
    Forms::setMdiHost([](Form* f) { f->show(); }, [this] { return m_active.data(); });
}

void TestParametricQuery::cleanup()
{
    m_env.reset();
}

ParametricQueryWindow* TestParametricQuery::open(Form* activeChild)
{
    m_active = activeChild;
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    w->Show();
    return w;
}

void TestParametricQuery::choose(QPushButton* button, QMenu* menu, const QString& unit)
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

void TestParametricQuery::setCriterion(ParametricQueryWindow* w, ParamQuery::Criterion c, const QString& op,
                                       const QString& value, const QString& unit, const QString& low,
                                       const QString& lowUnit)
{
    struct Controls
    {
        AxButton* toggle;
        IndicatorShape* shape;
        QComboBox* combo;
        QLineEdit* value;
        QPushButton* valueButton;
        QLineEdit* low;
        QPushButton* lowButton;
        QMenu* menu;
    };
    const Controls all[] = {
        {w->axButton2, w->Shape1, w->Combo1, w->Text4, w->Command5, w->Text2, w->Command4, w->f},
        {w->axButton4, w->Shape3, w->Combo2, w->Text3, w->Command6, w->Text5, w->Command7, w->p},
        {w->axButton3, w->Shape2, w->Combo3, w->Text6, w->Command2, w->Text1, w->Command1, w->d},
        {w->axButton5, w->Shape4, w->Combo4, w->Text8, w->Command8, w->Text7, w->Command3, w->g},
    };
    const Controls& k = all[c];
    if (k.shape->FillColor() == 255)
        k.toggle->clickMain();
    k.combo->setCurrentIndex(k.combo->findText(op));
    if (!low.isEmpty()) {
        k.low->setText(low);
        choose(k.lowButton, k.menu, lowUnit);
    }
    k.value->setText(value);
    if (!unit.isEmpty())
        choose(k.valueButton, k.menu, unit);
}

void TestParametricQuery::loadChoosesTarget_data()
{
    QTest::addColumn<int>("child"); // 0 none, 1 QueryWindow1, 2 QueryWindow2, 3 InputWindow
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("marked");

    QTest::newRow("query window 1") << 1 << "<查询窗体1>高级查询......"
                                    << "win1admini";
    QTest::newRow("query window 2") << 2 << "<查询窗体2>高级查询......"
                                    << "win2admini";
    QTest::newRow("input window") << 3 << "<用户输入数据>高级查询......"
                                  << "useradmini";
    QTest::newRow("no child") << 0 << "<用户输入数据>高级查询......"
                              << "useradmini";
}

void TestParametricQuery::loadChoosesTarget()
{
    QFETCH(int, child);
    QFETCH(QString, caption);
    QFETCH(QString, marked);
    Form* active = nullptr;
    if (child == 1)
        active = Forms::get<QueryWindow1>();
    else if (child == 2)
        active = Forms::get<QueryWindow2>();
    else if (child == 3)
        active = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(active);
    QCOMPARE(w->Caption(), caption);
    QCOMPARE(w->win1admini->isChecked(), marked == "win1admini");
    QCOMPARE(w->win2admini->isChecked(), marked == "win2admini");
    QCOMPARE(w->useradmini->isChecked(), marked == "useradmini");

    // A fresh window: everything off, lower bounds unusable, every indicator red.
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->size(), QSize(541, 171));
    for (QGroupBox* fr : {w->Frame1, w->Frame2, w->Frame3, w->Frame4, w->Frame5})
        QVERIFY(!fr->isEnabled());
    for (QAction* item : {w->jixmh, w->zvdah, w->zvdaa, w->zvdaw, w->mohu})
        QVERIFY(!item->isChecked());
    for (IndicatorShape* s : {w->Shape1, w->Shape2, w->Shape3, w->Shape4, w->Shape5})
        QCOMPARE(s->FillColor(), 255u);
    for (QWidget* lowBound :
         {(QWidget*)w->Text1, (QWidget*)w->Text2, (QWidget*)w->Text5, (QWidget*)w->Text7,
          (QWidget*)w->Command1, (QWidget*)w->Command3, (QWidget*)w->Command4, (QWidget*)w->Command7})
        QVERIFY(!lowBound->isEnabledTo(lowBound->parentWidget()));
    QCOMPARE(w->Combo1->count(), 7);
    QCOMPARE(w->Combo1->itemText(6), QStringLiteral("～"));
}

void TestParametricQuery::togglesAndIndicators()
{
    ParametricQueryWindow* w = open(nullptr);
    const struct
    {
        AxButton* toggle;
        IndicatorShape* shape;
        QGroupBox* frame;
        QAction* item;
    } toggles[] = {{w->axButton2, w->Shape1, w->Frame1, w->jixmh},
                   {w->axButton4, w->Shape3, w->Frame2, w->zvdah},
                   {w->axButton3, w->Shape2, w->Frame3, w->zvdaa},
                   {w->axButton5, w->Shape4, w->Frame4, w->zvdaw},
                   {w->axButton6, w->Shape5, w->Frame5, w->mohu}};
    w->Text4->setText(QStringLiteral("7V"));
    for (const auto& t : toggles) {
        t.toggle->clickMain();
        QCOMPARE(t.shape->FillColor(), 65280u);
        QVERIFY(t.frame->isEnabled());
        QVERIFY(t.item->isChecked());
        t.toggle->clickMain();
        QCOMPARE(t.shape->FillColor(), 255u);
        QVERIFY(!t.frame->isEnabled());
        QVERIFY(!t.item->isChecked());
    }
    QCOMPARE(w->Text4->text(), QStringLiteral("7V"));

    // After the menu made voltage the only criterion, the red indicator still decides the toggle.
    w->jixmh->trigger();
    QVERIFY(w->Frame1->isEnabled());
    w->axButton2->clickMain();
    QVERIFY(w->Frame1->isEnabled());
    QCOMPARE(w->Shape1->FillColor(), 65280u);
    w->axButton2->clickMain();
    QVERIFY(!w->Frame1->isEnabled());

    // Hover colours.
    emit w->axButton3->MouseEnter();
    QCOMPARE(w->axButton3->BackColor(), 0x80FFFFu);
    emit w->axButton3->MouseLeave();
    QCOMPARE(w->axButton3->BackColor(), 0xFF8080u);

    // The drop-down part pops up the criteria menu.
    Popup::clearLast();
    w->axButton1->clickDropDown();
    QCOMPARE(Popup::last(), w->iaxutcjj);
    w->iaxutcjj->hide();
}

void TestParametricQuery::operatorBoxes()
{
    ParametricQueryWindow* w = open(nullptr);
    auto select = [](QComboBox* c, const QString& t) { c->setCurrentIndex(c->findText(t)); };

    select(w->Combo3, QStringLiteral("～"));
    QVERIFY(w->Text1->isEnabledTo(w->Frame3));
    QVERIFY(w->Command1->isEnabledTo(w->Frame3));
    w->Text1->setText(QStringLiteral("2MA"));
    select(w->Combo3, QStringLiteral("="));
    QVERIFY(w->Text1->text().isEmpty());
    QVERIFY(!w->Text1->isEnabledTo(w->Frame3));
    QVERIFY(!w->Command1->isEnabledTo(w->Frame3));
    QCOMPARE(w->opCurrent, QStringLiteral("="));
    select(w->Combo3, QString());
    QVERIFY(!w->Text1->isEnabledTo(w->Frame3));
    QCOMPARE(w->opCurrent, QString());
    select(w->Combo3, QStringLiteral("～"));
    QVERIFY(w->Text1->isEnabledTo(w->Frame3));
    QVERIFY(w->Text1->text().isEmpty());

    // A plain voltage operator forgets the lower-bound unit; a plain frequency one does not.
    w->rangeLowUnit = QStringLiteral("GHZ");
    select(w->Combo2, QStringLiteral("<"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("GHZ"));
    select(w->Combo1, QStringLiteral("<"));
    QVERIFY(w->rangeLowUnit.isEmpty());
    QCOMPARE(w->opVoltage, QStringLiteral("<"));
}

void TestParametricQuery::unitItemsWriteBack()
{
    ParametricQueryWindow* w = open(nullptr);
    w->axButton3->clickMain();
    w->axButton2->clickMain();
    w->Text6->setText(QStringLiteral("12"));
    choose(w->Command2, w->d, QStringLiteral("MA"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12MA"));
    QCOMPARE(w->unitBox, 2);
    choose(w->Command2, w->d, QStringLiteral("A"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12A"));

    // A lower bound takes its own unit and leaves the value box as it shows.
    w->Combo3->setCurrentIndex(w->Combo3->findText(QStringLiteral("～")));
    w->Text1->setText(QStringLiteral("2"));
    choose(w->Command1, w->d, QStringLiteral("MA"));
    QCOMPARE(w->Text1->text(), QStringLiteral("2MA"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("MA"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12A"));

    // An empty box becomes 0 with the unit; a unit for voltage never touches the current boxes.
    choose(w->Command5, w->f, QStringLiteral("MV"));
    QCOMPARE(w->Text4->text(), QStringLiteral("0MV"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12A"));
    QCOMPARE(w->Text1->text(), QStringLiteral("2MA"));
}

void TestParametricQuery::valueMenusFollowLowerBound()
{
    ParametricQueryWindow* w = open(nullptr);
    auto enabled = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            if (a->isEnabled())
                out << a->text();
        return out.join(QLatin1Char(' '));
    };
    w->axButton5->clickMain();
    w->axButton2->clickMain();
    w->Combo4->setCurrentIndex(w->Combo4->findText(QStringLiteral("～")));
    choose(w->Command3, w->g, QStringLiteral("KW"));
    w->Command8->click();
    QCOMPARE(enabled(w->g), QStringLiteral("KW"));
    w->g->hide();
    // A smaller unit cannot be chosen for the value.
    w->Text8->setText(QStringLiteral("5"));
    w->mw->trigger();
    QCOMPARE(w->Text8->text(), QStringLiteral("5"));

    choose(w->Command3, w->g, QStringLiteral("MW"));
    w->Command8->click();
    QCOMPARE(enabled(w->g), QStringLiteral("MW W KW"));
    w->g->hide();

    // Worked out again when the menu opens: another criterion's lower bound frees every power unit.
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("～")));
    choose(w->Command4, w->f, QStringLiteral("V"));
    w->Command8->click();
    QCOMPARE(enabled(w->g), QStringLiteral("UW MW W KW"));
    w->g->hide();
    w->Command5->click();
    QCOMPARE(enabled(w->f), QStringLiteral("V KV"));
    w->f->hide();
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("=")));
    w->Command5->click();
    QCOMPARE(enabled(w->f), QStringLiteral("UV MV V KV"));
    w->f->hide();

    // The lower-bound menu always offers every unit.
    w->Command3->click();
    QCOMPARE(enabled(w->g), QStringLiteral("UW MW W KW"));
    w->g->hide();
}

void TestParametricQuery::numberBoxFilter()
{
    ParametricQueryWindow* w = open(nullptr);
    for (AxButton* b : {w->axButton2, w->axButton3, w->axButton4, w->axButton5, w->axButton6})
        b->clickMain();
    for (QComboBox* c : {w->Combo1, w->Combo2, w->Combo3, w->Combo4})
        c->setCurrentIndex(c->findText(QStringLiteral("～")));
    for (QLineEdit* box : {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8}) {
        QTest::keyClicks(box, QStringLiteral("12a.5- "));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("12.5"));
        QTest::keyClicks(box, QStringLiteral(".3"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12.5."));
        // Pasted or composed text goes through the same filter.
        box->insert(QStringLiteral("4x-5"));
        QCOMPARE(box->text(), QStringLiteral("12.5.45"));
        focusByMouse(box);
        QVERIFY(box->text().isEmpty());
    }
    // The keyword box takes anything; text set by the program (a unit) is not filtered.
    QTest::keyClicks(w->Text9, QStringLiteral("to-92"));
    QCOMPARE(w->Text9->text(), QStringLiteral("to-92"));
    w->Text6->setText(QStringLiteral("5"));
    choose(w->Command2, w->d, QStringLiteral("MA"));
    QCOMPARE(w->Text6->text(), QStringLiteral("5MA"));
    // Coming back to the window does not empty the box that had the focus.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w->Text6, &back);
    QCOMPARE(w->Text6->text(), QStringLiteral("5MA"));
}

void TestParametricQuery::criterionItems()
{
    ParametricQueryWindow* w = open(nullptr);
    w->axButton3->clickMain(); // current on
    w->axButton5->clickMain(); // power on
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("～")));
    w->rangeLowUnit = QStringLiteral("V");
    w->unitBox = 4;
    for (QLineEdit* box :
         {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9})
        box->setText(QStringLiteral("1"));

    // The keyword item switches only the frames.
    w->mohu->trigger();
    QVERIFY(w->Frame5->isEnabled());
    for (QGroupBox* fr : {w->Frame1, w->Frame2, w->Frame3, w->Frame4})
        QVERIFY(!fr->isEnabled());
    QVERIFY(w->mohu->isChecked() && !w->zvdaa->isChecked() && !w->zvdaw->isChecked());
    QCOMPARE(w->Text6->text(), QStringLiteral("1"));
    QCOMPARE(w->rangeLowUnit, QStringLiteral("V"));

    // A numeric item also clears every box and operator and forgets the units (qyly, qkall).
    w->jixmh->trigger();
    QVERIFY(w->Frame1->isEnabled());
    for (QGroupBox* fr : {w->Frame2, w->Frame3, w->Frame4, w->Frame5})
        QVERIFY(!fr->isEnabled());
    QVERIFY(w->jixmh->isChecked() && !w->mohu->isChecked());
    for (QLineEdit* box :
         {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9})
        QVERIFY(box->text().isEmpty());
    for (QComboBox* c : {w->Combo1, w->Combo2, w->Combo3, w->Combo4})
        QCOMPARE(c->currentIndex(), 0);
    QVERIFY(w->opVoltage.isEmpty());
    QVERIFY(w->rangeLowUnit.isEmpty());
    QCOMPARE(w->unitBox, 0);
    // The cleared lower bound stays usable; the indicators stay as they were.
    QVERIFY(w->Text2->isEnabledTo(w->Frame1));
    QCOMPARE(w->Shape2->FillColor(), 65280u);
    QCOMPARE(w->Shape4->FillColor(), 65280u);
    QCOMPARE(w->Shape1->FillColor(), 255u);
}

void TestParametricQuery::run_data()
{
    QTest::addColumn<QString>("spec"); // "C:～:2:A:100:MA;F:>:100:MHZ" or "K:keyword"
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

void TestParametricQuery::run()
{
    QFETCH(QString, spec);
    QFETCH(QString, found);
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    QString typed;
    for (const QString& entry : spec.split(QLatin1Char(';'))) {
        if (entry.startsWith(QLatin1String("K:"))) {
            w->axButton6->clickMain();
            typed = entry.mid(2);
            w->Text9->setText(typed);
            continue;
        }
        const QStringList f = entry.split(QLatin1Char(':'));
        const int c = QStringLiteral("VFCP").indexOf(f[0]);
        setCriterion(w, ParamQuery::Criterion(c), f[1], f[2], f[3], f.value(4), f.value(5));
    }
    w->Command9->click();
    QVERIFY_HOST(m_env->host());
    const QStringList expected = found.isEmpty() ? QStringList() : found.split(QLatin1Char(','));
    QCOMPARE(models(target->dataControl), expected);
    QCOMPARE(target->grid->Caption(), QStringLiteral("系统数据库 [%1] 条数据").arg(expected.size()));
    QCOMPARE(target->dataControl->ConnectionString(), DbFiles::connectionString(DbFiles::systemPath()));
    if (!typed.isEmpty())
        QCOMPARE(w->Text9->text(), typed.toUpper());
}

void TestParametricQuery::unitsStayWithTheirBox()
{
    // A unit chosen afterwards for another criterion's box never changes the numbers of the first,
    // even once that criterion is off again: each box is read with the unit it shows.
    QueryWindow1* target = Forms::get<QueryWindow1>();
    ParametricQueryWindow* w = open(target);
    setCriterion(w, ParamQuery::Current, QStringLiteral("="), QStringLiteral("33"), QStringLiteral("UA"));
    w->axButton2->clickMain();
    w->Text4->setText(QStringLiteral("5"));
    choose(w->Command5, w->f, QStringLiteral("KV"));
    w->axButton2->clickMain();
    w->Command9->click();
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5M")});

    // Two criteria: the current box retyped and given its unit again is read as it now shows.
    setCriterion(w, ParamQuery::Voltage, QStringLiteral("<="), QStringLiteral("500"), QStringLiteral("V"));
    focusByMouse(w->Text6);
    QTest::keyClicks(w->Text6, QStringLiteral("1"));
    choose(w->Command2, w->d, QStringLiteral("A"));
    w->Command9->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("O'K 1")});
    QCOMPARE(target->grid->Caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQuery::runWithoutStatement_data()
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

void TestParametricQuery::runWithoutStatement()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    QueryWindow2* target = Forms::get<QueryWindow2>();
    ParametricQueryWindow* w = open(target);
    setCriterion(w, ParamQuery::Voltage, QStringLiteral("="), QStringLiteral("5"), QStringLiteral("V"));
    w->Command9->click();
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5")});

    switch (step) {
    case 0:
        w->Text4->clear();
        break;
    case 1:
        focusByMouse(w->Text4);
        QTest::keyClicks(w->Text4, QStringLiteral("7"));
        break;
    case 2:
        w->Combo1->setCurrentIndex(0);
        break;
    case 3:
        w->axButton2->clickMain();
        w->axButton6->clickMain();
        break;
    case 4:
        w->axButton6->clickMain();
        w->Text9->setText(QStringLiteral("TO"));
        break;
    case 5:
        w->axButton2->clickMain();
        break;
    }
    if (!message.isEmpty())
        m_env->host().expectBox(Mb::OK, message);
    w->Command9->click();
    QVERIFY_HOST(m_env->host());
    if (!message.isEmpty()) {
        QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));
        QCOMPARE(m_env->host().lastBox().style, int(Mb::OKOnly) | int(Mb::Exclamation));
    }
    // The target keeps its rows and caption.
    QCOMPARE(models(target->dataControl), QStringList{QStringLiteral("V5")});
    QCOMPARE(target->grid->Caption(), QStringLiteral("系统数据库 [1] 条数据"));
}

void TestParametricQuery::runOnBrokenDatabase()
{
    InputWindow* target = Forms::get<InputWindow>();
    ParametricQueryWindow* w = open(target);
    w->useradmini->trigger();
    QCOMPARE(target->DataGrid1->Caption(), QStringLiteral("用户数据库 [2] 条数据"));
    const QString userConnection = target->Adodc1->ConnectionString();

    QFile::remove(DbFiles::systemPath());
    QFile bad(DbFiles::systemPath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();

    setCriterion(w, ParamQuery::Voltage, QStringLiteral(">"), QStringLiteral("1"), QStringLiteral("V"));
    m_env->host().expectBox(Mb::OK, kNoDb);
    w->Command9->click();
    QVERIFY_HOST(m_env->host());
    // Still the user database's rows, under its own name, and still bound to it.
    QCOMPARE(models(target->Adodc1), (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
    QCOMPARE(target->DataGrid1->Caption(), QStringLiteral("用户数据库 [2] 条数据"));
    QCOMPARE(target->Adodc1->ConnectionString(), userConnection);

    // A target item on the broken database reports it too, and still switches the target.
    m_env->host().expectBox(Mb::OK, kNoDb);
    w->win1admini->trigger();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(w->Caption(), QStringLiteral("<查询窗体1>高级查询......"));
    QVERIFY(w->win1admini->isChecked() && !w->useradmini->isChecked());
}

void TestParametricQuery::targetItems()
{
    ParametricQueryWindow* w = open(nullptr);
    w->win2admini->trigger();
    QueryWindow2* q2 = Forms::get<QueryWindow2>();
    QVERIFY(w->win2admini->isChecked() && !w->win1admini->isChecked() && !w->useradmini->isChecked());
    QCOMPARE(w->Caption(), QStringLiteral("<查询窗体2>高级查询......"));
    QCOMPARE(q2->grid->Caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QVERIFY(q2->isVisible());

    // The next run shows its rows there.
    setCriterion(w, ParamQuery::Frequency, QStringLiteral(">="), QStringLiteral("1"), QStringLiteral("GHZ"));
    w->Command9->click();
    QCOMPARE(models(q2->dataControl), QStringList{QStringLiteral("O'K 1")});

    w->win1admini->trigger();
    QueryWindow1* q1 = Forms::get<QueryWindow1>();
    QVERIFY(w->win1admini->isChecked() && !w->win2admini->isChecked());
    QCOMPARE(q1->grid->Caption(), QStringLiteral("系统数据库 [5] 条数据"));
    QCOMPARE(w->Caption(), QStringLiteral("<查询窗体1>高级查询......"));

    // A target closed before the run is loaded again and bound.
    QVERIFY(Forms::unload<QueryWindow1>());
    w->Command9->click();
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QCOMPARE(models(Forms::get<QueryWindow1>()->dataControl), QStringList{QStringLiteral("O'K 1")});
    QVERIFY_HOST(m_env->host());
}

void TestParametricQuery::userTargetHint()
{
    // The settings connection of the main window, on the test's settings row.
    SettingsRow::open(DbFiles::settingsPath());
    SettingsRow::write(QStringLiteral("zhy_msg"), QStringLiteral("3DD15"));

    ParametricQueryWindow* w = open(nullptr);
    const struct
    {
        const char* hintSetting;
        const char* lastInput;
        bool shown;
    } cases[] = {{"1", "0", false}, {"0", "9013", false}, {"1", "9013", true}};
    for (const auto& c : cases) {
        globals().InputHintSetting = QString::fromLatin1(c.hintSetting);
        globals().LastInput = QString::fromLatin1(c.lastInput);
        if (c.shown)
            m_env->host().expectBox(Mb::OK, QStringLiteral("您最后输入的数据是3DD15 "));
        w->useradmini->trigger();
        QVERIFY_HOST(m_env->host());
    }
    QCOMPARE(m_env->host().lastBox().prompt, QStringLiteral("您最后输入的数据是3DD15 "));
    QCOMPARE(globals().LastInput, QStringLiteral("3DD15"));
    QCOMPARE(w->Caption(), QStringLiteral("<用户输入数据>高级查询......"));
    QVERIFY(w->useradmini->isChecked() && !w->win1admini->isChecked());
    InputWindow* input = Forms::get<InputWindow>();
    QCOMPARE(input->DataGrid1->Caption(), QStringLiteral("用户数据库 [2] 条数据"));
    SettingsRow::close();
}

QTEST_MAIN(TestParametricQuery)
#include "tst_parametricquery.moc"
