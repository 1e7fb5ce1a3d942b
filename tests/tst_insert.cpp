/*
 * Tests how a typed transistor record gets stored. It first checks the pure rules RecordInsert
 * exposes: stepping a model on, numbering a manufacturer apart and classifying a value text. It
 * then drives InputWindow::insertRecord through the window's own boxes over the database files
 * DbFiles names. Each window test builds a TestEnv, fills the boxes with typeRecord() or changes
 * single boxes, and queues the message-box answers it expects on a scripted host. It then calls
 * the insert and checks with QVERIFY_HOST that the host got every expected box. Results are read
 * back through fresh connections: user transistor rows, the settings zhy_msg column, the Adodc1
 * grid and recordset, and box text and focus.
 */
#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/recordinsert.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "platform/datagrid.h"
#include "platform/maxlengthtextedit.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/fulldisk.h"
#include "support/scriptedhost.h"
#include "support/testenv.h"
#include "support/valuecases.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <map>
#include <optional>

namespace {

// Every helper below reaches a database through here, so each query opens through Database::open
// with whatever DbFiles::password() returns at that moment; failedStoreWritesNothing depends on
// this when it swaps the password before counting rows.
std::shared_ptr<Database> openDb(const QString& path, const QString& table)
{
    return Database::open(path, DbFiles::password(), table);
}

std::shared_ptr<Database> userDb()
{
    return openDb(DbFiles::userPath(), QStringLiteral("transistor"));
}

// Row count of the user database's transistor table, read on a new connection each call so it sees
// what the window committed.
int userRows()
{
    return userDb()->scalar(QStringLiteral("select count(*) from transistor")).toInt();
}

// The zhy_msg value of the settings table; tests compare it before and after an insert to tell
// whether the insert wrote it, and a successful insert leaves the typed model there.
QString zhyMsg()
{
    return openDb(DbFiles::settingsPath(), QStringLiteral("mainsetdata"))
        ->scalar(QStringLiteral("select zhy_msg from mainsetdata"))
        .toString();
}

// The main window's settings connection, without the main window.
struct SettingsConnection
{
    // Open for the whole test body, so SettingsRow is open while the insert runs and closed on
    // every return path, including a failed QCOMPARE that returns early.
    SettingsConnection() { SettingsRow::open(DbFiles::settingsPath()); }
    ~SettingsConnection() { SettingsRow::close(); }
};

// QVERIFY2 returns from choose only: the caller goes on with the box unchanged, but the failure is
// already recorded and the test is reported as failed.
void choose(QComboBox* box, const QString& item)
{
    const int i = box->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    box->setCurrentIndex(i);
}

// A whole record as the field chain leaves it.
void typeRecord(InputWindow* w)
{
    // Sets text directly, with no key events. The blanks around " 50 " are kept on purpose:
    // typedRecordLandsInUserDb expects them back inside the stored voltage text "> 50 V".
    control<QLineEdit>(w, "Text1")->setText(QStringLiteral("2SC1815"));
    control<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("东芝（TOSHIBA）"));
    control<QRadioButton>(w, "Option1")->setChecked(true);
    choose(control<QComboBox>(w, "Combo1"), QStringLiteral("Si-NPN"));
    control<QPlainTextEdit>(w, "Text3")->setPlainText(QStringLiteral("通用，低噪声"));
    choose(control<QComboBox>(w, "Combo2"), QStringLiteral("直插封装（DIP）"));
    control<QLineEdit>(w, "Text4")->setText(QStringLiteral("0"));
    choose(control<QComboBox>(w, "Combo7"), QStringLiteral(">"));
    control<QLineEdit>(w, "Text5")->setText(QStringLiteral(" 50 "));
    choose(control<QComboBox>(w, "Combo3"), QStringLiteral("V"));
    control<QLineEdit>(w, "Text6")->setText(QStringLiteral("150"));
    choose(control<QComboBox>(w, "Combo4"), QStringLiteral("MA"));
    choose(control<QComboBox>(w, "Combo9"), QStringLiteral("<"));
    control<QLineEdit>(w, "Text7")->setText(QStringLiteral("400"));
    choose(control<QComboBox>(w, "Combo5"), QStringLiteral("MW"));
    control<QLineEdit>(w, "Text11")->setText(QStringLiteral("β70"));
    choose(control<QComboBox>(w, "Combo8"), QStringLiteral("<"));
    control<QLineEdit>(w, "Text8")->setText(QStringLiteral("1"));
    choose(control<QComboBox>(w, "Combo6"), QStringLiteral("MHZ"));
    control<QLineEdit>(w, "Text9")->setText(QStringLiteral("3"));
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("2SC945，2SC1959"));
}

// The input window showing typeRecord()'s record, over an empty user database.
InputWindow* typedOverEmptyDatabase()
{
    // Emptying the table first means the insert's duplicate test finds no rows and the insert is
    // the table's only row afterwards, which is what the callers' counts of 0 or 1 assume.
    userDb()->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    typeRecord(w);
    return w;
}

// A stored row equal to typeRecord() in the tested columns, with some of them replaced.
void storeTwin(const QVariantMap& changes = {})
{
    // Only these eight columns are written; any other column, such as vtest or 备注, is left NULL,
    // and a change mapped to an invalid QVariant stores NULL as well.
    QVariantMap row = {
        {QStringLiteral("型号"), QStringLiteral("2SC1815")},
        {QStringLiteral("生产厂家"), QStringLiteral("东芝（TOSHIBA）")},
        {QStringLiteral("可代换的型号"), QStringLiteral("2SC945，2SC1959")},
        {QStringLiteral("性质"), QStringLiteral("通用，低噪声")},
        {QStringLiteral("制作材料"), QStringLiteral("Si-NPN")},
        {QStringLiteral("封装形式"), QStringLiteral("直插封装（DIP）")},
        {QStringLiteral("引脚数"), QStringLiteral("3")},
        {QStringLiteral("放大倍数"), QStringLiteral("β70")},
    };
    // A change replaces a column of the base row or adds one; for example {"型号": "3DD15"} gives a
    // row that differs from typeRecord() in the model alone, so no duplicate is found.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    // One "?" per column. QVariantMap is a QMap, so keys() and values() both come in ascending key
    // order and each bound value lines up with its column name.
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    userDb()->exec(QStringLiteral("insert into transistor (%1) values (%2)")
                       .arg(row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   row.values());
}

// The record typeRecord() types, as the insert reads it.
RecordInsert::Fields typedFields()
{
    // The maker is MOTOROLA here, not the typed maker, so that duplicateQuestions' first stored
    // row matches it. The voltage is "50" without the box's blanks, and no frequency value is set.
    RecordInsert::Fields f;
    f.model = QStringLiteral("2SC1815");
    f.maker = QStringLiteral("MOTOROLA");
    f.material = QStringLiteral("Si-NPN");
    f.characteristic = QStringLiteral("通用，低噪声");
    f.package = QStringLiteral("直插封装（DIP）");
    f.pictureCode = QStringLiteral("0");
    f.voltage = QStringLiteral("50");
    f.voltageUnit = QStringLiteral("V");
    f.current = QStringLiteral("150");
    f.currentUnit = QStringLiteral("MA");
    f.power = QStringLiteral("400");
    f.powerUnit = QStringLiteral("MW");
    f.gain = QStringLiteral("β70");
    f.frequencyUnit = QStringLiteral("MHZ");
    f.pinCount = QStringLiteral("3");
    f.replacements = QStringLiteral("2SC945，2SC1959");
    return f;
}

} // namespace

class TestInsert : public QObject
{
    Q_OBJECT

private slots:
    void nextModel_data();
    void nextModel();
    void numberApart_data();
    void numberApart();
    void valueText_data();
    void valueText();

    void typedRecordLandsInUserDb_data();
    void typedRecordLandsInUserDb();
    void requiredBoxes_data();
    void requiredBoxes();
    void leadingNumberStored_data();
    void leadingNumberStored();
    void valueCases_data();
    void valueCases();
    void duplicates_data();
    void duplicates();
    void duplicateCancel();
    void duplicateQuestions_data();
    void duplicateQuestions();
    void duplicatesListedWhileAsking();
    void failedStoreWritesNothing_data();
    void failedStoreWritesNothing();
    void accessKeyStoresUpperCase_data();
    void accessKeyStoresUpperCase();
    void longPastes();
};

// As the rows show, only the last one or two characters step, and only when they are ASCII digits.
// "2SC1899" turns "99" into 100, giving "2SC18100"; "2N09" turns "09" into 10, giving "2N10".
// Models under three characters, models ending in a letter and full-width digits give no step.
void TestInsert::nextModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("next"); // empty: no step
    QTest::newRow("2SC1815") << "2SC1815"
                             << "2SC1816";
    QTest::newRow("2SC1819") << "2SC1819"
                             << "2SC1820";
    QTest::newRow("2SC1899") << "2SC1899"
                             << "2SC18100";
    QTest::newRow("BC9") << "BC9"
                         << "BC10";
    QTest::newRow("2N09") << "2N09"
                          << "2N10";
    QTest::newRow("A9 too short") << "A9"
                                  << "";
    QTest::newRow("2SC no digit last") << "2SC"
                                       << "";
    QTest::newRow("MJE-3055A") << "MJE-3055A"
                               << "";
    QTest::newRow("full-width digit") << QStringLiteral("2SC181５") << "";
}

void TestInsert::nextModel()
{
    QFETCH(QString, model);
    QFETCH(QString, next);
    // value_or maps "no next model" to an empty string, which is how the table's empty next column
    // is written.
    const std::optional<QString> got = RecordInsert::nextModel(model);
    QCOMPARE(got.value_or(QString()), next);
}

// As the rows show, a maker that starts with a number gets that number plus one appended, and any
// other maker gets "1". "3M" becomes "3M4" and "9X" becomes "9X10". "MOTOROLA1" starts with a
// letter, so it gets "1" and becomes "MOTOROLA11"; an empty maker becomes "1".
void TestInsert::numberApart_data()
{
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("MOTOROLA") << "MOTOROLA"
                              << "MOTOROLA1";
    QTest::newRow("MOTOROLA1") << "MOTOROLA1"
                               << "MOTOROLA11";
    QTest::newRow("3M") << "3M"
                        << "3M4";
    QTest::newRow("9X") << "9X"
                        << "9X10";
    QTest::newRow("empty") << ""
                           << "1";
}

void TestInsert::numberApart()
{
    QFETCH(QString, maker);
    QFETCH(QString, numbered);
    QCOMPARE(RecordInsert::numberApart(maker), numbered);
}

// Blanks around the text are ignored, and a sign or a leading point may start the number. A
// trailing unit or a second point does not stop a leading number from counting. "1e400" overflows
// a double and is TooLarge, while "1e-400" underflows to 0 and counts as a Value. Only the two
// listed 未知 texts pass as defaults; full-width digits and a lone sign or point have no leading
// number.
void TestInsert::valueText_data()
{
    using V = RecordInsert::ValueText;
    QTest::addColumn<QString>("text");
    QTest::addColumn<V>("kind");
    QTest::newRow("100") << "100" << V::Value;
    QTest::newRow("blanks around") << " 100 " << V::Value;
    QTest::newRow("1.5") << "1.5" << V::Value;
    QTest::newRow(".5") << ".5" << V::Value;
    QTest::newRow("1E-05") << "1E-05" << V::Value;
    QTest::newRow("0") << "0" << V::Value;
    QTest::newRow("range") << "30~60" << V::Value;
    QTest::newRow("unit typed in") << "100V" << V::Value;
    QTest::newRow("two points") << "1.2.3" << V::Value;
    QTest::newRow("未知") << QStringLiteral("未知") << V::Value;
    QTest::newRow("未知耗散功率") << QStringLiteral("未知耗散功率") << V::Value;
    QTest::newRow("empty") << "" << V::Blank;
    QTest::newRow("blanks") << "   " << V::Blank;
    QTest::newRow("letters") << "abc" << V::NoLeadingNumber;
    QTest::newRow("comparator typed in") << ">30V" << V::NoLeadingNumber;
    QTest::newRow("negative") << "-5" << V::Value;
    QTest::newRow("plus") << "+5" << V::Value;
    QTest::newRow("sign alone") << "-" << V::NoLeadingNumber;
    QTest::newRow("beyond a double") << "1e400" << V::TooLarge;
    QTest::newRow("100000 digits") << QString(100000, QLatin1Char('7')) << V::TooLarge;
    QTest::newRow("near 0 is 0") << "1e-400" << V::Value;
    QTest::newRow("point alone") << "." << V::NoLeadingNumber;
    QTest::newRow("full-width digits") << QStringLiteral("１００") << V::NoLeadingNumber;
    QTest::newRow("another default") << QStringLiteral("未知放大倍数") << V::NoLeadingNumber;
}

void TestInsert::valueText()
{
    QFETCH(QString, text);
    QFETCH(RecordInsert::ValueText, kind);
    QCOMPARE(RecordInsert::valueText(text), kind);
}

void TestInsert::typedRecordLandsInUserDb_data()
{
    QTest::addColumn<bool>("gridOnSystem");
    QTest::newRow("grid on the user database") << false;
    QTest::newRow("grid on the system database") << true;
}

// The seeded 3DD15 row is not a duplicate, but it makes the user database non-empty, so the insert
// runs its duplicate test and rebuilds the grid. The system row count is taken so the test can
// show that nothing was written there.
void TestInsert::typedRecordLandsInUserDb()
{
    QFETCH(bool, gridOnSystem);
    TestEnv env;
    SettingsConnection settings;
    userDb()->exec(QStringLiteral("delete from transistor"));
    storeTwin({{QStringLiteral("型号"), QStringLiteral("3DD15")}});
    const int systemRows = openDb(DbFiles::systemPath(), QStringLiteral("transistor"))
                               ->scalar(QStringLiteral("select count(*) from transistor"))
                               .toInt();
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // Points the window's binding and caption at the system database, as a query would; the insert
    // must still write to the user database, and afterwards the grid lists the user database.
    if (gridOnSystem) {
        // As a parametric query run into the input window leaves it.
        control<RecordBinding>(w, "Adodc1")
            ->setConnectionString(DbFiles::connectionString(DbFiles::systemPath()));
        control<RecordBinding>(w, "Adodc1")
            ->setRecordSource(RecordSource::rowsOf(QStringLiteral("transistor"),
                                                   QStringLiteral("where vtest > ?"), {10.0}));
        control<RecordBinding>(w, "Adodc1")->refresh();
        control<DataGrid>(w, "DataGrid1")->setCaption(QStringLiteral("系统数据库 [5] 条数据"));
    }
    typeRecord(w);

    w->insertRecord();
    QVERIFY_HOST(env.host());

    QCOMPARE(userRows(), 2);
    QCOMPARE(openDb(DbFiles::systemPath(), QStringLiteral("transistor"))
                 ->scalar(QStringLiteral("select count(*) from transistor"))
                 .toInt(),
             systemRows);
    auto db = userDb();
    // Column names paired by index with the expected texts. "> 50 V" is the comparator, the
    // untrimmed box text and the unit joined; the current has no comparator and gives "150MA". The
    // replacements get a trailing ',' appended to what was typed.
    const QStringList texts = {
        QStringLiteral("型号"),         QStringLiteral("生产厂家"),     QStringLiteral("制作材料"),
        QStringLiteral("元件类型"),     QStringLiteral("性质"),         QStringLiteral("封装形式"),
        QStringLiteral("图片代号"),     QStringLiteral("极限工作电压"), QStringLiteral("最大电流允许值"),
        QStringLiteral("最大耗散功率"), QStringLiteral("最大工作频率"), QStringLiteral("放大倍数"),
        QStringLiteral("引脚数"),       QStringLiteral("可代换的型号"),
    };
    const QStringList expected = {
        QStringLiteral("2SC1815"),
        QStringLiteral("东芝（TOSHIBA）"),
        QStringLiteral("Si-NPN"),
        QStringLiteral("普通三极管"),
        QStringLiteral("通用，低噪声"),
        QStringLiteral("直插封装（DIP）"),
        QStringLiteral("0"),
        QStringLiteral("> 50 V"),
        QStringLiteral("150MA"),
        QStringLiteral("400MW"),
        QStringLiteral("<1MHZ或者未知工作频率"),
        QStringLiteral("β70"),
        QStringLiteral("3"),
        QStringLiteral("2SC945，2SC1959,"),
    };
    for (int i = 0; i < texts.size(); ++i) {
        // The column name is spliced into the SQL from the fixed list above; only the model is
        // matched, and it matches just the new row, since the seeded row is 3DD15.
        const QVariant v =
            db->scalar(QStringLiteral("select %1 from transistor where 型号 = '2SC1815'").arg(texts.at(i)));
        QCOMPARE(v.toString(), expected.at(i));
    }
    // The remark column is left NULL rather than being stored as an empty string.
    QVERIFY(
        db->scalar(QStringLiteral("select 备注 is null from transistor where 型号 = '2SC1815'")).toBool());
    // The decimal quantities the texts state, to the last bit: a bound double compared with = finds
    // them (">50V" is 50.0001, "<1MHZ" 999900, "150MA" 0.15, "<400MW" 0.39996).
    const double vtest = 50.0001;
    const double htest = 999900;
    const double atest = 0.15;
    const double wtest = 0.39996;
    // Exact equality on all four at once: a count of 1 means the new row holds every value to the
    // last bit. The seeded row's columns are NULL, and NULL = ? is never true, so it cannot be
    // counted.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from transistor where vtest = ? and htest = ? and "
                                       "atest = ? and wtest = ?"),
                        {vtest, htest, atest, wtest})
                 .toInt(),
             1);

    // The insert records the stored model in the settings row.
    QCOMPARE(zhyMsg(), QStringLiteral("2SC1815"));
    // The user database held a row, so the duplicate test ran: the grid lists its result, the new
    // record alone.
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 1条数据"));
    // The new row is current in the bound recordset, so rs->text reads its model.
    Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordset();
    QCOMPARE(rs->count(), 1);
    QCOMPARE(rs->text(QStringLiteral("型号")), QStringLiteral("2SC1815")); // the new row is current
    // The model box steps on to the next model, selected, with the focus.
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("2SC1816"));
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text1"));
    // Focus is checked first; the selection is read only after pending events have run, so a
    // selection the window queues is in place.
    QCoreApplication::processEvents();
    QCOMPARE(control<QLineEdit>(w, "Text1")->selectedText(), QStringLiteral("2SC1816"));
}

// Each row spoils exactly one box of typeRecord()'s complete record, so only that box's check can
// fail. A row with an empty focus column expects the focus to stay on Command1, where
// requiredBoxes puts it before inserting.
void TestInsert::requiredBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value"); // a combo box: its item, "-1" for none chosen
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // empty: not moved
    const auto row = [](const char* name, const char* box, const QString& value, const QString& message,
                        const char* focus) {
        QTest::newRow(name) << QString::fromLatin1(box) << value << message << QString::fromLatin1(focus);
    };
    row("model", "Text1", "", QStringLiteral("请输入元器件的型号！"), "Text1");
    row("material", "Combo1", "-1", QStringLiteral("请输入元器件的制作材料！"), "Combo1");
    // The characteristic's look-up panel opens, as the focus reaching the box opens it.
    row("characteristic", "Text3", "", QStringLiteral("请输入元器件的性质！"), "Text13");
    row("package", "Combo2", "-1", QStringLiteral("请输入元器件的封装形式！"), "Combo2");
    row("picture code", "Text4", "", QStringLiteral("请输入元器件的封装形式代表图形！"), "Text4");
    row("voltage empty", "Text5", "", QStringLiteral("请输入元器件的极限工作电压！"), "Text5");
    // "abc" and "  " differ: blanks alone count as empty and get the please-enter message, while
    // letters get the must-start-with-a-number message.
    row("voltage no number", "Text5", QStringLiteral("abc"), QStringLiteral("极限工作电压必须以数字开头！"),
        "Text5");
    row("voltage blanks", "Text5", QStringLiteral("  "), QStringLiteral("请输入元器件的极限工作电压！"),
        "Text5");
    row("voltage unit", "Combo3", "-1", QStringLiteral("极限电压参数错误！"), "Combo3");
    row("current empty", "Text6", "", QStringLiteral("请输入元器件的最大电流允许值！"), "Text6");
    row("current no number", "Text6", QStringLiteral("O10"), QStringLiteral("最大电流允许值必须以数字开头！"),
        "Text6");
    row("current unit", "Combo4", "-1", QStringLiteral("最大电流允许值参数错误！"), "Combo4");
    row("power empty", "Text7", "", QStringLiteral("请输入元器件的最大耗散功率！"), "Text7");
    row("power no number", "Text7", QStringLiteral("W0.5"), QStringLiteral("最大耗散功率必须以数字开头！"),
        "Text7");
    row("power unit", "Combo5", "-1", QStringLiteral("最大耗散功率参数错误！"), "Combo5");
    // Unlike the voltage, a frequency of blanks gets the must-start-with-a-number message rather
    // than a please-enter message.
    row("frequency no number", "Text8", QStringLiteral("fast"),
        QStringLiteral("最大工作频率必须以数字开头！"), "Text8");
    row("frequency blanks", "Text8", QStringLiteral(" "), QStringLiteral("最大工作频率必须以数字开头！"),
        "Text8");
    // The last two rows give a message without moving the focus.
    row("frequency unit", "Combo6", "-1", QStringLiteral("最大工作频率参数错误！"), "");
    row("pin count", "Text9", "", QStringLiteral("请输入元器件的引脚数！"), "");
}

// Per row: type the full record, spoil one box, and move focus to the Command1 button. The insert
// must then show one warning, store nothing and leave zhy_msg as it was.
void TestInsert::requiredBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env;
    SettingsConnection settings;
    const QString hintBefore = zhyMsg();
    const int rowsBefore = userRows();
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    typeRecord(w);
    // The box under the name it was given.
    auto* target = w->findChild<QWidget*>(box);
    QVERIFY(target);
    // "-1" clears the combo's selection, leaving no item chosen; any other value must be one of
    // the combo's items.
    if (auto* c = qobject_cast<QComboBox*>(target))
        value == QLatin1String("-1") ? c->setCurrentIndex(-1) : choose(c, value);
    else if (auto* l = qobject_cast<QLineEdit*>(target))
        l->setText(value);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(target))
        t->setPlainText(value);
    // Focus starts on the button, so a row whose check moves no focus can be told apart from one
    // that does.
    control<QPushButton>(w, "Command1")->setFocus();

    // The scripted host answers the expected box with OK.
    env.host().expectBox(Mb::OK, message);
    w->insertRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, message);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(w->focusWidget(), focus.isEmpty() ? static_cast<QWidget*>(control<QPushButton>(w, "Command1"))
                                               : w->findChild<QWidget*>(focus));
    // Frame3 is the look-up panel the characteristic row opens; it must stay hidden for every
    // other row.
    QCOMPARE(control<QWidget>(w, "Frame3")->isVisible(), focus == QLatin1String("Text13"));
    QCOMPARE(userRows(), rowsBefore);
    QCOMPARE(zhyMsg(), hintBefore);
}

// stored rows carry an empty message and refused rows an empty stored text with 0.0. Traces with
// typeRecord()'s units: "1.2.3" MA gives 1.2 × 0.001 = 0.0012, "100(典型)" MW gives 0.1, "1E-05" MHZ
// gives 1e-5 × 1e6 = 10, and "-5" MW gives -0.005.
void TestInsert::leadingNumberStored_data()
{
    QTest::addColumn<QString>("box");     // the value box typed into
    QTest::addColumn<QString>("text");    // typed there; the other boxes as typeRecord() leaves them
    QTest::addColumn<QString>("stored");  // its text column; empty: nothing stored
    QTest::addColumn<double>("number");   // its base-unit column
    QTest::addColumn<QString>("message"); // empty: no message
    const auto stored = [](const char* name, const char* box, const QString& text, const QString& column,
                           double number) {
        QTest::newRow(name) << QString::fromLatin1(box) << text << column << number << QString();
    };
    const auto refused = [](const char* name, const char* box, const QString& text, const QString& message) {
        QTest::newRow(name) << QString::fromLatin1(box) << text << QString() << 0.0 << message;
    };
    // No comparator: the number is the leading number times the unit's factor.
    stored("voltage range", "Text5", QStringLiteral("30~60"), QStringLiteral("30~60V"), 30);
    stored("voltage blank first", "Text5", QStringLiteral(" 30~60"), QStringLiteral(" 30~60V"), 30);
    stored("voltage default", "Text5", QStringLiteral("未知"), QStringLiteral("未知V"), 0);
    stored("current two points", "Text6", QStringLiteral("1.2.3"), QStringLiteral("1.2.3MA"), 0.0012);
    stored("power with a remark", "Text7", QStringLiteral("100(典型)"), QStringLiteral("100(典型)MW"), 0.1);
    stored("frequency exponent", "Text8", QStringLiteral("1E-05"), QStringLiteral("1E-05MHZ"), 10);
    refused("voltage letters", "Text5", QStringLiteral("abc"),
            QStringLiteral("极限工作电压必须以数字开头！"));
    refused("voltage empty", "Text5", QString(), QStringLiteral("请输入元器件的极限工作电压！"));
    refused("voltage comparator typed", "Text5", QStringLiteral(">30V"),
            QStringLiteral("极限工作电压必须以数字开头！"));
    refused("current about", "Text6", QStringLiteral("约100"),
            QStringLiteral("最大电流允许值必须以数字开头！"));
    // A sign belongs to the number: data sheets rate PNP transistors in negative numbers.
    stored("power negative", "Text7", QStringLiteral("-5"), QStringLiteral("-5MW"), -0.005);
    stored("voltage plus", "Text5", QStringLiteral("+5"), QStringLiteral("+5V"), 5);
    refused("current sign alone", "Text6", QStringLiteral("-A"),
            QStringLiteral("最大电流允许值必须以数字开头！"));
    // A number beyond a double is refused, never stored as infinite.
    refused("voltage beyond a double", "Text5", QStringLiteral("1e400"),
            QStringLiteral("极限工作电压的数值太大！"));
    refused("current of 100000 digits", "Text6", QString(100000, QLatin1Char('9')),
            QStringLiteral("最大电流允许值的数值太大！"));
    // 1E305 fits a double, but in hertz it is 1E305 × 1e6 = 1e311, past the largest double (about
    // 1.8e308), so the product is what gets refused.
    refused("frequency beyond a double in hertz", "Text8", QStringLiteral("1E305"),
            QStringLiteral("最大工作频率的数值太大！"));
    refused("frequency point alone", "Text8", QStringLiteral("."),
            QStringLiteral("最大工作频率必须以数字开头！"));
}

// A value that begins with a number is stored as typed, with that number as its base-unit value;
// one that does not is refused by a message that says so.
void TestInsert::leadingNumberStored()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(double, number);
    QFETCH(QString, message);
    TestEnv env;
    SettingsConnection settings;
    InputWindow* w = typedOverEmptyDatabase();
    // All three comparator boxes go to their first item, and the stored texts in the table, which
    // carry no comparator prefix, are written for that choice.
    for (QComboBox* c :
         {control<QComboBox>(w, "Combo7"), control<QComboBox>(w, "Combo9"), control<QComboBox>(w, "Combo8")})
        c->setCurrentIndex(0);
    auto* edit = w->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setText(text);

    if (!message.isEmpty())
        env.host().expectBox(Mb::OK, message);
    w->insertRecord();
    QVERIFY_HOST(env.host());
    // A refused value leaves the focus on the box that was typed into and writes nothing to the
    // database.
    if (!message.isEmpty()) {
        QCOMPARE(env.host().lastBox().prompt, message);
        QCOMPARE(w->focusWidget(), edit);
        QCOMPARE(userRows(), 0);
        return;
    }
    // Maps each value box to its text column and its base-unit column.
    const std::map<QString, std::pair<const char*, const char*>> columns = {
        {QStringLiteral("Text5"), {"极限工作电压", "vtest"}},
        {QStringLiteral("Text6"), {"最大电流允许值", "atest"}},
        {QStringLiteral("Text7"), {"最大耗散功率", "wtest"}},
        {QStringLiteral("Text8"), {"最大工作频率", "htest"}},
    };
    const auto [textColumn, numberColumn] = columns.at(box);
    auto db = userDb();
    QCOMPARE(userRows(), 1);
    QCOMPARE(
        db->scalar(QStringLiteral("select %1 from transistor").arg(QString::fromUtf8(textColumn))).toString(),
        stored);
    const QVariant value =
        db->scalar(QStringLiteral("select %1 from transistor").arg(QLatin1String(numberColumn)));
    // The base-unit column must come back as a double, not as text or an integer, even when the
    // number is whole, as with 30.
    QCOMPARE(value.metaType().id(), QMetaType::Double);
    // QCOMPARE on doubles is a fuzzy compare, unlike the exact == that valueCases uses.
    QCOMPARE(value.toDouble(), number);
}

void TestInsert::valueCases_data()
{
    QTest::addColumn<int>("index");
    // Rows carry only an index into ::valueCases(), and valueCases() looks the case up again from
    // it.
    for (int i = 0; i < ::valueCases().size(); ++i)
        QTest::newRow(::valueCases().at(i).name) << i;
}

// The input window and the comparator store one text with one base-unit number (tst_comparator
// runs the same table): a quantity typed in two units is one double, a prefix before the unit
// counts, a text the rule cannot read as written is refused.
void TestInsert::valueCases()
{
    QFETCH(int, index);
    const ValueCase& c = ::valueCases().at(index);
    TestEnv env;
    SettingsConnection settings;
    InputWindow* w = typedOverEmptyDatabase();
    // The current has no comparator box, so its entry is nullptr and the comparator choice is
    // skipped for current cases.
    const std::map<Transistor::Column, std::tuple<const char*, const char*, const char*>> boxes = {
        {Transistor::Voltage, {"Combo7", "Text5", "Combo3"}},
        {Transistor::Current, {nullptr, "Text6", "Combo4"}},
        {Transistor::Power, {"Combo9", "Text7", "Combo5"}},
        {Transistor::Frequency, {"Combo8", "Text8", "Combo6"}},
    };
    const auto [comparatorBox, valueBox, unitBox] = boxes.at(c.column);
    if (comparatorBox)
        choose(control<QComboBox>(w, comparatorBox), c.comparator);
    auto* value = control<QLineEdit>(w, valueBox);
    value->setText(c.value);
    choose(control<QComboBox>(w, unitBox), c.unit);

    if (!c.refusal.isEmpty())
        env.host().expectBox(Mb::OK, c.refusal);
    w->insertRecord();
    QVERIFY_HOST(env.host());
    if (!c.refusal.isEmpty()) {
        QCOMPARE(env.host().lastBox().prompt, c.refusal);
        QCOMPARE(w->focusWidget(), value);
        QCOMPARE(userRows(), 0);
        return;
    }
    // The case's column has a base-unit column (baseUnitColumn's result is dereferenced without a
    // check), and the stored text and number are read side by side.
    const QString baseColumn = Transistor::column(*BaseUnit::baseUnitColumn(c.column));
    const QList<QVariantList> rows = userDb()->rows(
        QStringLiteral("select %1, %2 from transistor").arg(Transistor::column(c.column), baseColumn));
    QCOMPARE(rows.size(), 1);
    const QVariantList& row = rows.first();
    QCOMPARE(row.value(0).toString(), c.text());
    // Exact comparison of doubles. On failure the message prints 17 significant digits, enough to
    // tell apart any two different doubles.
    QVERIFY2(row.value(1).toDouble() == c.base,
             qPrintable(QString::number(row.value(1).toDouble(), 'g', 17)));
}

// Each row stores one or two twins of typeRecord(), changes some boxes, and lists the counts of
// the questions expected. For "found twice running", typed MOTOROLA matches the first row and is
// numbered MOTOROLA1. That matches the second row, is asked again, and becomes MOTOROLA11.
void TestInsert::duplicates_data()
{
    QTest::addColumn<QVariantMap>("stored");  // the stored twin's differences
    QTest::addColumn<QVariantMap>("stored2"); // a second row, when not empty
    QTest::addColumn<QVariantMap>("typed");   // box changes: "Text1", "Text2", "Text10", "Text11"
    QTest::addColumn<QStringList>("prompts"); // counts shown, answered OK
    QTest::addColumn<QString>("storedMaker");

    const QString maker = QStringLiteral("MOTOROLA");
    const QVariantMap motorola = {{QStringLiteral("生产厂家"), maker}};
    QTest::newRow("no duplicate") << QVariantMap{{QStringLiteral("型号"), QStringLiteral("3DD15")}}
                                  << QVariantMap() << QVariantMap() << QStringList()
                                  << QStringLiteral("东芝（TOSHIBA）");
    QTest::newRow("found twice running")
        << motorola << QVariantMap{{QStringLiteral("生产厂家"), QStringLiteral("MOTOROLA1")}}
        << QVariantMap{{QStringLiteral("Text2"), maker}} << QStringList{"1", "1"}
        << QStringLiteral("MOTOROLA11");
    QTest::newRow("3M") << QVariantMap{{QStringLiteral("生产厂家"), QStringLiteral("3M")}} << QVariantMap()
                        << QVariantMap{{QStringLiteral("Text2"), QStringLiteral("3M")}} << QStringList{"1"}
                        << QStringLiteral("3M4");
    // The second row's change leaves it equal to the first, so both rows match and a single
    // question reports 2.
    QTest::newRow("two equal rows counted")
        << QVariantMap() << QVariantMap{{QStringLiteral("引脚数"), "3"}} << QVariantMap() << QStringList{"2"}
        << QStringLiteral("东芝（TOSHIBA）1");
    QTest::newRow("case ignored") << QVariantMap{{QStringLiteral("型号"), QStringLiteral("2sc1815")}}
                                  << QVariantMap() << QVariantMap() << QStringList{"1"}
                                  << QStringLiteral("东芝（TOSHIBA）1");
    QTest::newRow("Greek model in other case")
        << QVariantMap{{QStringLiteral("型号"), QStringLiteral("β100")}} << QVariantMap()
        << QVariantMap{{QStringLiteral("Text1"), QStringLiteral("Β100")}} << QStringList{"1"}
        << QStringLiteral("东芝（TOSHIBA）1");
    // The typed model is trimmed before comparing, and its case is ignored beyond ASCII, as the
    // Greek row shows with β100 against Β100.
    QTest::newRow("box trimmed") << QVariantMap() << QVariantMap()
                                 << QVariantMap{{QStringLiteral("Text1"), QStringLiteral(" 2SC1815 ")}}
                                 << QStringList{"1"} << QStringLiteral("东芝（TOSHIBA）1");
    // % and _ typed in the model are compared literally and match no stored 2SC1815, yet a stored
    // "2SC1%" matches the same typed text.
    QTest::newRow("percent matches only itself")
        << QVariantMap() << QVariantMap() << QVariantMap{{QStringLiteral("Text1"), QStringLiteral("2SC1%")}}
        << QStringList() << QStringLiteral("东芝（TOSHIBA）");
    QTest::newRow("underscore matches only itself")
        << QVariantMap() << QVariantMap() << QVariantMap{{QStringLiteral("Text1"), QStringLiteral("2SC181_")}}
        << QStringList() << QStringLiteral("东芝（TOSHIBA）");
    QTest::newRow("wildcard stored, same text typed")
        << QVariantMap{{QStringLiteral("型号"), QStringLiteral("2SC1%")}} << QVariantMap()
        << QVariantMap{{QStringLiteral("Text1"), QStringLiteral("2SC1%")}} << QStringList{"1"}
        << QStringLiteral("东芝（TOSHIBA）1");
    // The stored row has "A," and the typed box "A": the comparison uses the box as typed, without
    // the ',' the insert appends, so they differ.
    QTest::newRow("replacements compared as typed")
        << QVariantMap{{QStringLiteral("可代换的型号"), QStringLiteral("A,")}} << QVariantMap()
        << QVariantMap{{QStringLiteral("Text10"), QStringLiteral("A")}} << QStringList()
        << QStringLiteral("东芝（TOSHIBA）");
    // A NULL stored gain and an empty gain box count as equal.
    QTest::newRow("Null equals empty") << QVariantMap{{QStringLiteral("放大倍数"), QVariant()}}
                                       << QVariantMap() << QVariantMap{{QStringLiteral("Text11"), QString()}}
                                       << QStringList{"1"} << QStringLiteral("东芝（TOSHIBA）1");
}

// Runs without SettingsConnection and without showing the window; the insert still stores a row,
// adding exactly one in every case, and numbers the maker when asked.
void TestInsert::duplicates()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, stored2);
    QFETCH(QVariantMap, typed);
    QFETCH(QStringList, prompts);
    QFETCH(QString, storedMaker);
    TestEnv env;
    userDb()->exec(QStringLiteral("delete from transistor"));
    storeTwin(stored);
    if (!stored2.isEmpty())
        storeTwin(stored2);
    const int before = userRows();
    InputWindow* w = Forms::get<InputWindow>();
    typeRecord(w);
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        if (it.key() == QLatin1String("Text1"))
            control<QLineEdit>(w, "Text1")->setText(it.value().toString());
        else if (it.key() == QLatin1String("Text2"))
            control<QPlainTextEdit>(w, "Text2")->setPlainText(it.value().toString());
        else if (it.key() == QLatin1String("Text10"))
            control<QPlainTextEdit>(w, "Text10")->setPlainText(it.value().toString());
        else if (it.key() == QLatin1String("Text11"))
            control<QLineEdit>(w, "Text11")->setText(it.value().toString());
    }
    // One OK answer is queued for each expected question, identified by the prompt's opening text
    // with its count.
    for (const QString& n : prompts)
        env.host().expectBox(Mb::OK, QStringLiteral("系统数据库已存在与该数据相同的%1条数据，").arg(n));

    w->insertRecord();
    QVERIFY_HOST(env.host());
    // Only the last question's full prompt, buttons, icon and title are checked.
    if (!prompts.isEmpty()) {
        QCOMPARE(env.host().lastBox().prompt,
                 QStringLiteral("系统数据库已存在与该数据相同的%1条数据，程序将自动在“生产厂家”后面加1区分，"
                                "你确定吗？ ")
                     .arg(prompts.last()));
        QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
        QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
        QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    }
    QCOMPARE(userRows(), before + 1);
    // The maker box shows the maker as stored, numbered or not.
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), storedMaker);
    // The last rowid is the row the insert just added.
    QCOMPARE(userDb()
                 ->scalar(QStringLiteral("select 生产厂家 from transistor order by rowid desc limit 1"))
                 .toString(),
             storedMaker);
    // The duplicate test ran, as the user database held a row: the grid lists its result, the new
    // record alone, whether or not it was numbered apart.
    const int listed = 1;
    Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordset();
    QCOMPARE(rs->count(), listed);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 %1条数据").arg(listed));
    QCOMPARE(rs->text(QStringLiteral("生产厂家")), storedMaker); // the new row is current
}

// The twin and a different row are stored, and refreshList lists both under a caption that is
// recorded. Cancelling the duplicate question must store nothing and leave zhy_msg and the maker
// box as typed. The model must not step on, must keep the focus and must be selected, and the grid
// must list both rows again.
void TestInsert::duplicateCancel()
{
    TestEnv env;
    SettingsConnection settings;
    const QString hintBefore = zhyMsg();
    userDb()->exec(QStringLiteral("delete from transistor"));
    storeTwin();
    storeTwin({{QStringLiteral("型号"), QStringLiteral("3DD15")}});
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // The caption is recorded after refreshList, so the comparison at the end checks that the grid
    // returns to this full listing.
    w->refreshList();
    const QString caption = control<DataGrid>(w, "DataGrid1")->caption();
    typeRecord(w);

    env.host().expectBox(Mb::Cancel, QStringLiteral("相同的1条数据"));
    w->insertRecord();
    QVERIFY_HOST(env.host());

    QCOMPARE(userRows(), 2);
    QCOMPARE(zhyMsg(), hintBefore);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("东芝（TOSHIBA）"));
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("2SC1815")); // no step-on
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text1"));
    QCoreApplication::processEvents();
    QCOMPARE(control<QLineEdit>(w, "Text1")->selectedText(), QStringLiteral("2SC1815"));
    // Every row listed again, under the caption it had.
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->count(), 2);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), caption);
}

// The duplicate test and its question without a window: each question sees the record as tested
// and the rows equal to it; no stores nothing, and the manufacturer keeps the numbers agreed to.
void TestInsert::duplicateQuestions_data()
{
    // "yes, no" shows that the number agreed to at the first question stays in the maker even
    // though nothing is stored. Each entry of asked reads as "maker: count of rows".
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("asked"); // each question: the manufacturer and the rows found
    QTest::addColumn<QString>("maker");     // afterwards
    QTest::addColumn<bool>("stored");
    const QStringList both = {"MOTOROLA: 1 of 1", "MOTOROLA1: 1 of 1"};
    QTest::newRow("yes, yes") << QList<bool>{true, true} << both << "MOTOROLA11" << true;
    QTest::newRow("yes, no") << QList<bool>{true, false} << both << "MOTOROLA1" << false;
    QTest::newRow("no") << QList<bool>{false} << QStringList{"MOTOROLA: 1 of 1"} << "MOTOROLA" << false;
}

// addToUserDatabase is called with a callback in place of the window's question; it returns the
// stored row's id, or no value when an answer was no.
void TestInsert::duplicateQuestions()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, maker);
    QFETCH(bool, stored);
    TestEnv env;
    userDb()->exec(QStringLiteral("delete from transistor"));
    storeTwin({{QStringLiteral("生产厂家"), QStringLiteral("MOTOROLA")}});
    storeTwin({{QStringLiteral("生产厂家"), QStringLiteral("MOTOROLA1")}});
    RecordInsert::Fields f = typedFields();
    QStringList seen;
    const std::optional<RecordInsert::Added> id =
        RecordInsert::addToUserDatabase(f, [&](const RecordInsert::Duplicates& found) {
            // The rows are as many as the count says, ready for a grid to list.
            const int rows =
                userDb()
                    ->scalar(QStringLiteral("select count(*) from (%1)").arg(found.rows.statement()),
                             found.rows.params)
                    .toInt();
            seen << QStringLiteral("%1: %2 of %3").arg(found.record.maker).arg(found.count).arg(rows);
            // QList::value returns false past the end of answers, so a question beyond the
            // expected ones is answered no.
            return answers.value(seen.size() - 1);
        });
    QCOMPARE(seen, asked);
    // f is changed by the call: its maker ends as the last number agreed to.
    QCOMPARE(f.maker, maker);
    QCOMPARE(id.has_value(), stored);
    QCOMPARE(userRows(), stored ? 3 : 2);
    // The returned rowId finds the stored row, whose maker is the numbered one.
    if (stored)
        QCOMPARE(userDb()
                     ->scalar(QStringLiteral("select 生产厂家 from transistor where rowid = ?"), {id->rowId})
                     .toString(),
                 maker);
}

// While the user decides, the grid lists the duplicates and the manufacturer box shows the
// manufacturer as numbered so far.
void TestInsert::duplicatesListedWhileAsking()
{
    // ActingHost's onBox runs while each box is up, so the window's state can be read mid-insert;
    // the host is set in place of the one TestEnv provides.
    TestEnv env;
    ActingHost host;
    setMessageHost(&host);
    userDb()->exec(QStringLiteral("delete from transistor"));
    storeTwin({{QStringLiteral("生产厂家"), QStringLiteral("MOTOROLA")}});
    storeTwin({{QStringLiteral("生产厂家"), QStringLiteral("MOTOROLA1")}});
    // Two rows match typed MOTOROLA in turn and the 3DD15 row never does, so the full listing is 3
    // rows and each duplicate listing is 1.
    storeTwin({{QStringLiteral("型号"), QStringLiteral("3DD15")}});
    InputWindow* w = Forms::get<InputWindow>();
    typeRecord(w);
    control<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("MOTOROLA"));
    QStringList atBox;
    host.onBox = [&] {
        Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordset();
        atBox << QStringLiteral("%1 %2 %3")
                     .arg(control<QPlainTextEdit>(w, "Text2")->toPlainText())
                     .arg(rs->count())
                     .arg(rs->text(QStringLiteral("生产厂家")));
    };
    // OK numbers the maker MOTOROLA1, which meets the second stored row; Cancel then ends the
    // insert.
    host.expectBox(Mb::OK, QStringLiteral("相同的1条数据"));
    host.expectBox(Mb::Cancel, QStringLiteral("相同的1条数据"));
    w->insertRecord();
    QVERIFY_HOST(host);
    QCOMPARE(atBox,
             (QStringList{QStringLiteral("MOTOROLA 1 MOTOROLA"), QStringLiteral("MOTOROLA1 1 MOTOROLA1")}));
    // Cancelled: every row listed again; the number agreed to stays in the box.
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->count(), 3);
    QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QStringLiteral("MOTOROLA1"));
    QCOMPARE(userRows(), 3);
}

// Each damage makes the store fail in one way, and its cause is the text expected after the fixed
// opening of the failure message.
void TestInsert::failedStoreWritesNothing_data()
{
    QTest::addColumn<QString>("damage"); // done to user.pvq once the window has listed it
    QTest::addColumn<QString>("cause");
    QTest::newRow("held by another program") << "locked"
                                             << "文件已打开或正在被其他程序使用。";
    QTest::newRow("disk full") << "disk full"
                               << "磁盘已满，无法写入。";
    QTest::newRow("another password") << "other password"
                                      << "数据库密码不正确。";
    QTest::newRow("without column vtest") << "drop column"
                                          << "数据表 transistor 缺少列“vtest”。";
    QTest::newRow("the database refuses") << "trigger"
                                          << "数据库拒绝了这次写入（不行）。";
}

// The message names the file, what went wrong, and that the record was not stored.
void TestInsert::failedStoreWritesNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    TestEnv env;
    SettingsConnection settings;
    const QString hintBefore = zhyMsg();
    const int before = userRows();
    InputWindow* w = Forms::get<InputWindow>();
    typeRecord(w);
    std::shared_ptr<Database> holder;
    std::optional<FullDisk> fullDisk;
    // A second connection holds an exclusive transaction, so the window's write cannot get the
    // file; it is rolled back only after the insert returns.
    if (damage == "locked") {
        holder = userDb();
        holder->exec(QStringLiteral("begin exclusive"));
    } else if (damage == "disk full") {
        fullDisk.emplace(QStringLiteral("user.pvq"));
    } else if (damage == "other password") {
        // Changes the file's password away from the one DbFiles gives the window, so the window's
        // open fails.
        userDb()->setPassword(QStringLiteral("another"));
    } else if (damage == "drop column") {
        userDb()->exec(QStringLiteral("alter table transistor drop column vtest"));
    } else {
        // The trigger aborts every insert with its own text, which then appears in the cause.
        userDb()->exec(QStringLiteral("create trigger refuse before insert on transistor "
                                      "begin select raise(abort, '不行'); end"));
    }
    // One OK box with any prompt; the prompt is checked after the damage is undone.
    env.host().expectBox(Mb::OK);
    w->insertRecord();
    // The lock and the full disk are lifted before the rows are counted, or the count itself could
    // fail.
    if (holder)
        holder->rollback();
    fullDisk.reset();
    // openDb reads DbFiles::password() on each call, so the count after a password change opens
    // with the new password; the password is set back before the checks that follow.
    if (damage == "other password")
        DbFiles::setPasswordForTests(QStringLiteral("another"));
    const int after = userRows();
    DbFiles::setPasswordForTests(QString());

    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt,
             QStringLiteral("数据保存失败，记录没有存入数据库文件 user.pvq：") + cause);
    QCOMPARE(after, before);
    QCOMPARE(zhyMsg(), hintBefore);
    // After a failed store the model box keeps the typed model rather than stepping on.
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("2SC1815"));
}

void TestInsert::accessKeyStoresUpperCase_data()
{
    QTest::addColumn<QString>("focus"); // the box the access key is pressed in
    QTest::newRow("model box") << QStringLiteral("Text1");
    QTest::newRow("replacement box") << QStringLiteral("Text10");
}

// Real key events need an active window, hence the wait. The model and replacement boxes are
// cleared and typed in lower case key by key; the access key must still store them upper-cased.
// The replacements get their trailing ',' and the model steps on to 2SC1816.
void TestInsert::accessKeyStoresUpperCase()
{
    QFETCH(QString, focus);
    TestEnv env;
    SettingsConnection settings;
    userDb()->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    w->activateWindow();
    // If the window never becomes active, the test stops here rather than sending keys to another
    // window.
    QVERIFY(QTest::qWaitForWindowActive(w));
    typeRecord(w);
    control<QLineEdit>(w, "Text1")->clear();
    control<QPlainTextEdit>(w, "Text10")->clear();
    // The box the key is pressed in is typed last, so that it is never left.
    const auto typeModel = [w] {
        control<QLineEdit>(w, "Text1")->setFocus();
        QTest::keyClicks(control<QLineEdit>(w, "Text1"), QStringLiteral("2sc1815"));
    };
    const auto typeReplacements = [w] {
        control<QPlainTextEdit>(w, "Text10")->setFocus();
        QTest::keyClicks(control<QPlainTextEdit>(w, "Text10"), QStringLiteral("2sc945,2sc1959"));
    };
    if (focus == QLatin1String("Text1")) {
        typeReplacements();
        typeModel();
    } else {
        typeModel();
        typeReplacements();
    }
    QWidget* box = w->findChild<QWidget*>(focus);
    QCOMPARE(QApplication::focusWidget(), box);

    // Alt+O of "输入(&O)"; the button clicks once its press has shown.
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    // QTRY_COMPARE polls while events run, since the row appears only once the button's click has
    // happened.
    QTRY_COMPARE(userRows(), 1);
    QVERIFY_HOST(env.host());
    auto db = userDb();
    QCOMPARE(db->scalar(QStringLiteral("select 型号 from transistor")).toString(), QStringLiteral("2SC1815"));
    QCOMPARE(db->scalar(QStringLiteral("select 可代换的型号 from transistor")).toString(),
             QStringLiteral("2SC945,2SC1959,"));
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("2SC1816"));
}

// A pasted text is never cut: a box takes it whole, up to 32,767 characters, and the insert stores
// it whole; a longer paste is refused with a message, as the replacement box (255 characters)
// refuses a paste that does not fit.
void TestInsert::longPastes()
{
    // The model box gets Ctrl+V key presses, while the other boxes get paste() directly from the
    // lambda. A paste over a box's limit is refused whole with a message and leaves the box
    // unchanged. A paste that fits is taken whole.
    TestEnv env;
    SettingsConnection settings;
    userDb()->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    typeRecord(w);
    // Puts the text on the system clipboard and calls the box's own paste(), with no key event.
    const auto paste = [](auto* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->paste();
    };

    auto* modelBox = control<QLineEdit>(w, "Text1");
    modelBox->clear();
    // 40000 characters exceed the model box's 32767, so the box stays empty.
    QApplication::clipboard()->setText(QString(40000, QLatin1Char('M')));
    env.host().expectBox(Mb::OK,
                         QStringLiteral("要粘贴的文字有 40000 个字符，这个框最多能容纳 32767 个字符"));
    QTest::keyClick(modelBox, Qt::Key_V, Qt::ControlModifier);
    QVERIFY_HOST(env.host());
    QVERIFY(modelBox->text().isEmpty());
    const QString model(32767, QLatin1Char('M'));
    QApplication::clipboard()->setText(model);
    QTest::keyClick(modelBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(modelBox->text(), model);

    // The replacements hold "2SC945，2SC1959", 14 characters, leaving 255 − 14 = 241. A
    // 300-character paste is refused and the message names 241; a 241-character paste then fills
    // the box to 255.
    const QString replacements = control<QPlainTextEdit>(w, "Text10")->toPlainText();
    // The cursor goes to the end, so the paste is added after the typed replacements rather than
    // replacing them.
    control<QPlainTextEdit>(w, "Text10")->moveCursor(QTextCursor::End);
    env.host().expectBox(Mb::OK,
                         QStringLiteral("要粘贴的文字有 300 个字符，这个框最多能容纳 255 个字符（还能再放 "
                                        "241 个），文字没有粘贴。"));
    paste(control<QPlainTextEdit>(w, "Text10"), QString(300, QLatin1Char('R')));
    QVERIFY_HOST(env.host());
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), replacements);
    paste(control<QPlainTextEdit>(w, "Text10"), QString(241, QLatin1Char('R')));
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText().size(), 255);

    // The manufacturer and characteristic boxes take what a cell of the Excel export holds, one
    // long line without a break among them; a paste beyond that is refused whole.
    for (const char* name : {"Text2", "Text3"}) {
        auto* box = control<QPlainTextEdit>(w, name);
        box->clear();
        env.host().expectBox(Mb::OK,
                             QStringLiteral("要粘贴的文字有 1000000 个字符，这个框最多能容纳 32767 个字符"));
        paste(box, QString(1000000, QLatin1Char('x')));
        QVERIFY_HOST(env.host());
        QVERIFY(box->toPlainText().isEmpty());
        paste(box, QString(32767, QLatin1Char('x')));
        QCOMPARE(box->toPlainText().size(), 32767);
    }

    // Everything pasted is stored whole: the model at 32767 characters, maker and characteristic
    // at 32767 each, and the replacements at 255 plus the appended ',' for 256.
    w->insertRecord();
    QVERIFY_HOST(env.host());
    auto db = userDb();
    QCOMPARE(db->scalar(QStringLiteral("select 型号 from transistor")).toString(), model);
    QCOMPARE(db->scalar(QStringLiteral("select length(生产厂家) + length(性质) from transistor")).toInt(),
             2 * 32767);
    QCOMPARE(db->scalar(QStringLiteral("select length(可代换的型号) from transistor")).toInt(),
             256); // ',' added
}

// QTEST_MAIN creates the application object and runs every private slot of TestInsert, with each
// _data slot supplying the rows of its test.
QTEST_MAIN(TestInsert)
#include "tst_insert.moc"
