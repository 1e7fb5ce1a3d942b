/*
 * Tests the input window's two look-up panels, one for the manufacturer and one for the
 * characteristic, each made of a code box, a target box, a frame, a grid and the field that takes
 * the focus once the panel closes. Each test starts from a fresh TestEnv, gets the input window
 * from Forms and opens a panel with openLookUpPanel. It then types codes with Enter, double-clicks
 * the grid, or presses Esc or a close button, and checks the target text, the code box, whether
 * the frame is visible and where the focus is. panel() maps the manufacturer flag to the window's
 * named controls. codeTable() opens the file that panel reads, so a test can seed it, empty it or
 * count its rows. Pieces added to a target are joined by a full-width comma.
 */
#include "core/dbfiles.h"
#include "entry/inputwindow.h"
#include "platform/datagrid.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/lookuppanels.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// The panel under test: its code box, target box, frame and next field.
struct PanelView
{
    // The box codes are typed into; Enter looks its whole text up and empties it.
    QLineEdit* code;
    QPlainTextEdit* target;
    QGroupBox* frame;
    // The field under the panel, which the panel covers and which gets the focus when the panel
    // closes.
    QWidget* next;
    // Lists the rows of the panel's code table; a double-click acts on its current row.
    DataGrid* grid;
};

// True picks the manufacturer panel's controls and false the characteristic panel's; each one is
// found by its object name in the window.
PanelView panel(InputWindow* w, bool manufacturer)
{
    if (manufacturer)
        return {control<QLineEdit>(w, "Text12"), control<QPlainTextEdit>(w, "Text2"),
                control<QGroupBox>(w, "Frame2"), control<QComboBox>(w, "Combo1"),
                control<DataGrid>(w, "DataGrid2")};
    return {control<QLineEdit>(w, "Text13"), control<QPlainTextEdit>(w, "Text3"),
            control<QGroupBox>(w, "Frame3"), control<QComboBox>(w, "Combo2"),
            control<DataGrid>(w, "DataGrid3")};
}

// A double-click on a panel's grid.
void doubleClickCodes(InputWindow* w, bool manufacturer)
{
    // Emits the grid's signal directly, with no mouse events, so the row acted on is whatever the
    // bound recordset's current position is, which the tests set beforehand.
    emit control<DataGrid>(w, manufacturer ? "DataGrid2" : "DataGrid3")->doubleClicked();
}

void typeCode(const PanelView& p, const QString& code)
{
    // The text is set in one step and a single Return is sent, so the look-up sees the code
    // exactly as given, blanks included.
    p.code->setText(code);
    QTest::keyClick(p.code, Qt::Key_Return);
}

std::shared_ptr<Database> codeTable(bool manufacturer)
{
    // The manufacturer panel reads the factory file and the characteristic panel the kind file,
    // both under the table name transistor; tests go through it to seed, empty or count the rows
    // the panel sees.
    return Database::open(manufacturer ? DbFiles::factoryPath() : DbFiles::kindPath(), DbFiles::password(),
                          QStringLiteral("transistor"));
}

} // namespace

class TestLookup : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data();
    void lookUp();
    void emptyPiecesAndFirstRow();
    void pieceBeyondTheFieldRefused();
    void emptyEnter_data();
    void emptyEnter();
    void escAndCloseButton();
    void altKeys();
    void gridDoubleClick();
    void eachPanelReadsItsOwnTable();
    void emptyCodeTable();
    void missingCodeTableStillOpens();
    void manufacturerBoxEnterAndDoubleClicks();
};

void TestLookup::lookUp_data()
{
    // The rows show that codes match regardless of case and surrounding blanks, that an unknown
    // code is added upper-cased with its blanks kept, and that % and _ match only themselves
    // rather than acting as wildcards.
    QTest::addColumn<bool>("manufacturer");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("target");
    QTest::newRow("two codes, lower case")
        << true << QStringList{"mot", "ti"}
        << QStringLiteral("美国摩托罗拉公司（MOTOROLA），美国德州仪器公司（TEXAS INSTRUMENTS）");
    QTest::newRow("blanks around a known code")
        << true << QStringList{" mot "} << QStringLiteral("美国摩托罗拉公司（MOTOROLA）");
    QTest::newRow("unknown code as typed, upper case")
        << true << QStringList{" xyz "} << QStringLiteral(" XYZ ");
    QTest::newRow("percent matches only itself") << true << QStringList{"m%"} << QStringLiteral("M%");
    QTest::newRow("underscore matches only itself") << true << QStringList{"t_"} << QStringLiteral("T_");
    QTest::newRow("characteristic") << false << QStringList{"ty", "kg"} << QStringLiteral("通用，开关");
    // A code given twice is added twice: the target does not drop repeats.
    QTest::newRow("same code twice") << false << QStringList{"TY", "ty"} << QStringLiteral("通用，通用");
}

void TestLookup::lookUp()
{
    QFETCH(bool, manufacturer);
    QFETCH(QStringList, codes);
    QFETCH(QString, target);
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    const PanelView p = panel(w, manufacturer);
    openLookUpPanel(w, manufacturer);
    QVERIFY(p.frame->isVisible());
    QCOMPARE(w->focusWidget(), p.code);
    // The panel lies over the field beneath it and hides it.
    QVERIFY(p.frame->autoFillBackground());
    // childAt at the centre of the next field finds a widget inside the frame, which shows the
    // frame covers it.
    QVERIFY(p.frame->isAncestorOf(w->childAt(p.next->mapTo(w, p.next->rect().center()))));
    for (const QString& code : codes) {
        typeCode(p, code);
        // Emptied after each look-up; the focus stays; the grid lists the whole table again.
        QCOMPARE(p.code->text(), QString());
        QCOMPARE(w->focusWidget(), p.code);
    }
    QCOMPARE(p.target->toPlainText(), target);
    QVERIFY(p.frame->isVisible());
    // After the look-ups the grid holds every row of the code table, counted straight from the
    // file.
    QCOMPARE(p.grid->model()->rowCount(),
             codeTable(manufacturer)->scalar(QStringLiteral("select count(*) from transistor")).toInt());
}

// A code pasted into the code box goes into the field as typed when it is unknown: one longer than
// the field holds is refused whole, as a paste into the field itself is, and never laid out there.
void TestLookup::pieceBeyondTheFieldRefused()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    const PanelView p = panel(w, false);
    openLookUpPanel(w, false);
    env.host().expectBox(Mb::OK, QStringLiteral("要加入的文字有 1000000 个字符，这个框最多能容纳 32767 "
                                                "个字符（还能再放 32767 个），文字没有加入。"));
    // A million-character unknown code is refused with one message and leaves the target empty.
    typeCode(p, QString(1000000, QLatin1Char('x')));
    QVERIFY_HOST(env.host());
    QCOMPARE(p.target->toPlainText(), QString());

    // The comma counts: a field one short of full takes no further piece, one two short takes "X".
    const QString nearlyFull(32767 - 2, QLatin1Char('x'));
    // The target holds 32,766 characters; the piece is comma plus X, two characters, so 32,768
    // would pass the 32,767 limit and it is refused.
    p.target->setPlainText(nearlyFull + QLatin1Char('x'));
    env.host().expectBox(Mb::OK, QStringLiteral("要加入的文字有 2 个字符"));
    typeCode(p, QStringLiteral("x"));
    QVERIFY_HOST(env.host());
    p.target->setPlainText(nearlyFull);
    // 32,765 plus the two-character piece comes to exactly 32,767, so this one goes in.
    typeCode(p, QStringLiteral("x"));
    QVERIFY_HOST(env.host());
    QCOMPARE(p.target->toPlainText(), nearlyFull + QStringLiteral("，X"));
}

void TestLookup::emptyPiecesAndFirstRow()
{
    TestEnv env;
    auto db = codeTable(true);
    // Seeds a null maker, an empty maker, and two codes that differ only in case.
    db->exec(QStringLiteral("insert into transistor (代号, 生产厂家) values ('NUL', null), ('EMP', ''), "
                            "('DUP', '第一'), ('dup', '第二')"));
    InputWindow* w = Forms::get<InputWindow>();
    const PanelView p = panel(w, true);
    openLookUpPanel(w, true);
    p.target->setPlainText(QStringLiteral("天津"));
    typeCode(p, QStringLiteral("nul"));
    typeCode(p, QStringLiteral("emp"));
    // Null and empty pieces add nothing, not even a comma.
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津"));
    typeCode(p, QStringLiteral("dup"));
    // Both DUP and dup match "dup"; only the row inserted first is added.
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津，第一"));
}

void TestLookup::emptyEnter_data()
{
    QTest::addColumn<bool>("manufacturer");
    QTest::addColumn<QString>("defaultText");
    QTest::newRow("manufacturer") << true << QStringLiteral("未知生产厂家");
    QTest::newRow("characteristic") << false << QStringLiteral("未知特性");
}

void TestLookup::emptyEnter()
{
    QFETCH(bool, manufacturer);
    QFETCH(QString, defaultText);
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    const PanelView p = panel(w, manufacturer);
    openLookUpPanel(w, manufacturer);

    // Target empty: the default goes into the code box and the panel stays.
    QTest::keyClick(p.code, Qt::Key_Return);
    QCOMPARE(p.code->text(), defaultText);
    QVERIFY(p.frame->isVisible());
    // A second Enter looks it up; the table does not hold it, so it is appended as it stands.
    QTest::keyClick(p.code, Qt::Key_Return);
    QCOMPARE(p.target->toPlainText(), defaultText);
    // A third closes the panel and goes on.
    QTest::keyClick(p.code, Qt::Key_Return);
    QVERIFY(!p.frame->isVisible());
    // The panel's next field takes the focus when the panel closes.
    QCOMPARE(w->focusWidget(), p.next);
}

void TestLookup::escAndCloseButton()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    for (bool manufacturer : {true, false}) {
        const PanelView p = panel(w, manufacturer);
        openLookUpPanel(w, manufacturer);
        p.code->setText(QStringLiteral("mot"));
        // Esc closes without a look-up: the code stays in the box and the target is unchanged.
        QTest::keyClick(p.code, Qt::Key_Escape);
        QVERIFY(!p.frame->isVisible());
        QCOMPARE(w->focusWidget(), p.next);
        QCOMPARE(p.code->text(), QStringLiteral("mot"));
        QCOMPARE(p.target->toPlainText(), QString());
        openLookUpPanel(w, manufacturer);
        // Reopening the panel empties its code box.
        QCOMPARE(p.code->text(), QString());
        // xpb1 closes the manufacturer panel and xpb2 the characteristic panel; both close it the
        // same way Esc does.
        manufacturer ? control<QPushButton>(w, "xpb1")->click() : control<QPushButton>(w, "xpb2")->click();
        QVERIFY(!p.frame->isVisible());
        QCOMPARE(w->focusWidget(), p.next);
    }
    // The manufacturer panel hides the characteristic panel; not the other way round.
    openLookUpPanel(w, false);
    openLookUpPanel(w, true);
    QVERIFY(!control<QGroupBox>(w, "Frame3")->isVisible());
    openLookUpPanel(w, false);
    QVERIFY(control<QGroupBox>(w, "Frame2")->isVisible());
}

void TestLookup::altKeys()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    const PanelView p = panel(w, true);
    openLookUpPanel(w, true);
    p.target->setPlainText(QStringLiteral("天津"));
    QTest::keyClicks(p.code, QStringLiteral("mo"));
    // Other Alt keys do nothing at all: the code stays as typed.
    QTest::keyClick(p.code, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(p.code, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(p.code->text(), QStringLiteral("mo"));
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津"));
    // Nor does Alt type into the fields.
    auto* model = control<QLineEdit>(w, "Text1");
    model->clear();
    QTest::keyClicks(model, QStringLiteral("3dd"));
    QTest::keyClick(model, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(model->text(), QStringLiteral("3dd"));
    // Plain Alt+C empties the target but leaves the typed code and the open panel as they are.
    QTest::keyClick(p.code, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(p.target->toPlainText(), QString());
    QCOMPARE(p.code->text(), QStringLiteral("mo"));
    QVERIFY(p.frame->isVisible());
}

void TestLookup::gridDoubleClick()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    const PanelView p = panel(w, false);
    openLookUpPanel(w, false);
    Recordset* rs = control<RecordBinding>(w, "Adodc3")->recordset();
    // Row 1 is made current and its 特性解析 text is read, so the piece the double-click should add is
    // known in advance.
    rs->setPosition(1);
    const QString text = rs->text(QStringLiteral("特性解析"));
    // With rows in the grid, the text in the code box is not what gets added; the double-click
    // takes the current row and empties the code box.
    p.code->setText(QStringLiteral("x"));
    doubleClickCodes(w, false);
    // The position is set again, so the second double-click reads the same row.
    control<RecordBinding>(w, "Adodc3")->recordset()->setPosition(1);
    doubleClickCodes(w, false);
    QCOMPARE(p.target->toPlainText(), text + QStringLiteral("，") + text);
    QCOMPARE(p.code->text(), QString());
    QCOMPARE(w->focusWidget(), p.code);
}

void TestLookup::eachPanelReadsItsOwnTable()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    openLookUpPanel(w, true);
    openLookUpPanel(w, false); // both panels shown now
    QVERIFY(control<QGroupBox>(w, "Frame2")->isVisible());
    const PanelView m = panel(w, true);
    typeCode(m, QStringLiteral("mot"));
    QCOMPARE(m.target->toPlainText(), QStringLiteral("美国摩托罗拉公司（MOTOROLA）"));
    m.code->setText(QString());
    // Adodc2 is the manufacturer panel's binding; its row 0 is compared with the first row by
    // rowid in the factory file.
    control<RecordBinding>(w, "Adodc2")->recordset()->setPosition(0);
    doubleClickCodes(w, true);
    QVERIFY(m.target->toPlainText().endsWith(
        QStringLiteral("，") +
        codeTable(true)
            ->scalar(QStringLiteral("select 生产厂家 from transistor order by rowid limit 1"))
            .toString()));
    // The characteristic target stays empty: neither the typing nor the double-click reached the
    // other panel.
    QCOMPARE(control<QPlainTextEdit>(w, "Text3")->toPlainText(), QString());
}

void TestLookup::emptyCodeTable()
{
    TestEnv env;
    // Empties the factory table through its own connection before the window is loaded.
    codeTable(true)->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    const PanelView p = panel(w, true);
    openLookUpPanel(w, true);
    p.target->setPlainText(QStringLiteral("天津"));
    // Nothing to look codes up in: Enter leaves the code where it is.
    typeCode(p, QStringLiteral("mot"));
    // The code is upper-cased in place but not added.
    QCOMPARE(p.code->text(), QStringLiteral("MOT"));
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津"));
    // A double-click on the empty grid takes the code box text; an empty one adds nothing.
    doubleClickCodes(w, true);
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津，MOT"));
    doubleClickCodes(w, true);
    QCOMPARE(p.target->toPlainText(), QStringLiteral("天津，MOT"));
}

void TestLookup::missingCodeTableStillOpens()
{
    TestEnv env;
    // With both code files gone, loading the window shows one message per file, Factory first and
    // then Kind, and the window still loads.
    QVERIFY(QFile::remove(env.file(QStringLiteral("Kind.pvq"))));
    QVERIFY(QFile::remove(env.file(QStringLiteral("Factory.pvq"))));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库文件 Factory.pvq 无法使用：找不到这个文件。"));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库文件 Kind.pvq 无法使用：找不到这个文件。"));
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    w->show();
    for (bool manufacturer : {true, false}) {
        const PanelView p = panel(w, manufacturer);
        openLookUpPanel(w, manufacturer);
        QVERIFY(p.frame->isVisible());
        QCOMPARE(w->focusWidget(), p.code);
        typeCode(p, QStringLiteral("mot"));
        // With no table there, the look-up adds nothing, not even the code as typed.
        QCOMPARE(p.target->toPlainText(), QString());
        QTest::keyClick(p.code, Qt::Key_Escape);
    }
    QVERIFY_HOST(env.host());
}

void TestLookup::manufacturerBoxEnterAndDoubleClicks()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // Enter in an empty manufacturer field writes the default text and moves the focus on to
    // Combo1; when the field already has text, Enter keeps that text.
    QTest::keyClick(control<QPlainTextEdit>(w, "Text2"), Qt::Key_Return);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("未知生产厂家"));
    QCOMPARE(w->focusWidget(), control<QComboBox>(w, "Combo1"));
    control<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("天津"));
    QTest::keyClick(control<QPlainTextEdit>(w, "Text2"), Qt::Key_Return);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("天津"));

    // A double-click in either field's viewport empties that field.
    QTest::mouseDClick(control<QPlainTextEdit>(w, "Text2")->viewport(), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QString());
    control<QPlainTextEdit>(w, "Text3")->setPlainText(QStringLiteral("通用"));
    QTest::mouseDClick(control<QPlainTextEdit>(w, "Text3")->viewport(), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3")->toPlainText(), QString());
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
