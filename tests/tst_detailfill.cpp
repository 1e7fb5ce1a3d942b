/*
 * Tests how DetailFill fills the DetailWindow from the system database's record, reached from
 * QueryWindow1, from QueryWindow2, or by calling DetailFill::fill directly. writeRecord leaves the
 * transistor table with exactly one record whose texts have blanks around them, so each test can
 * tell which boxes were trimmed. Each test sets up a TestEnv, writes the record, fills the window
 * and checks the box texts, the Label14 text, the picture path in globals() and the loaded
 * picture, and the environment's message host.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "core/transistor.h"
#include "data/records.h"
#include "query/detailfill.h"
#include "query/detailwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Column of each box 1 to 12, then the component type and the remarks.
const Transistor::Column kBoxColumns[] = {
    Transistor::Model,     Transistor::Maker,   Transistor::Material,     Transistor::Characteristic,
    Transistor::Package,   Transistor::Voltage, Transistor::Current,      Transistor::Power,
    Transistor::Frequency, Transistor::Pins,    Transistor::Replacements, Transistor::Gain,
};

// One system record whose every text has blanks around it, and the picture code given.
void writeRecord(const QVariant& pictureCode, bool nulls = false)
{
    auto db = Database::open(DbFiles::systemPath(), DbFiles::password(), QStringLiteral("transistor"));
    // Emptying the table first means the fill can only show this one record.
    db->exec(QStringLiteral("delete from transistor"));
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < 12; ++i) {
        columns << Transistor::column(kBoxColumns[i]);
        marks << QStringLiteral("?");
        // With nulls set, every box after the first gets Null, while box 1 keeps " 2SC1815 ".
        if (nulls && i > 0)
            values << QVariant();
        else
            values << (i == 0 ? QStringLiteral(" 2SC1815 ") : QStringLiteral(" v%1 ").arg(i + 1));
    }
    // These three columns follow the twelve box columns; the picture code goes in as given, Null
    // included.
    columns << QStringLiteral("元件类型") << QStringLiteral("备注") << QStringLiteral("图片代号");
    marks << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
    values << (nulls ? QVariant() : QVariant(QStringLiteral(" 普通三极管 ")))
           << (nulls ? QVariant() : QVariant(QStringLiteral(" 备注 "))) << pictureCode;
    // Joins the 15 column names and 15 markers into one insert with bound values.
    db->exec(
        QStringLiteral("insert into transistor (%1) values (%2)").arg(columns.join(','), marks.join(',')),
        values);
}

Recordset* systemResult(RecordBinding& binding)
{
    // Binds to all records of the system database and refreshes, returning the recordset the
    // refresh opened.
    binding.setConnectionString(DbFiles::connectionString(DbFiles::systemPath()));
    binding.setRecordSource(Records::all());
    binding.refresh();
    return binding.recordset();
}
} // namespace

class TestDetailFill : public QObject
{
    Q_OBJECT
private slots:
    void trimming_data();
    void trimming();
    void nullsShowEmpty();
    void pictureCode_data();
    void pictureCode();
    void secondFillReplaces();
};

void TestDetailFill::trimming_data()
{
    QTest::addColumn<int>("caller"); // 1 query window 1, 2 query window 2, 3 the input window's copy
    // Box numbers whose text should arrive trimmed: all twelve through query window 1, only 7 and
    // 8 through query window 2, and none for Trim::None.
    QTest::addColumn<QList<int>>("trimmed");
    QTest::newRow("query window 1") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("query window 2") << 2 << QList<int>{7, 8};
    QTest::newRow("input window") << 3 << QList<int>{};
}

void TestDetailFill::trimming()
{
    QFETCH(int, caller);
    QFETCH(QList<int>, trimmed);
    TestEnv env;
    writeRecord(QStringLiteral("3"));
    RecordBinding binding;
    if (caller == 1) {
        QueryWindow1* w = Forms::get<QueryWindow1>();
        w->listAll();
        w->showDetails();
    } else if (caller == 2) {
        QueryWindow2* w = Forms::get<QueryWindow2>();
        w->listAll();
        w->showDetails();
    } else {
        DetailFill::fill(systemResult(binding), DetailFill::Trim::None);
    }
    QVERIFY_HOST(env.host());
    QVERIFY(Forms::isLoaded<DetailWindow>());
    DetailWindow* d = Forms::get<DetailWindow>();
    QVERIFY(d->isVisible());
    // Box n shows column n of the field map.
    for (int n = 1; n <= 12; ++n) {
        const QString stored = n == 1 ? QStringLiteral(" 2SC1815 ") : QStringLiteral(" v%1 ").arg(n);
        // Each box gets its stored text with blanks, trimmed only if the box is listed.
        QCOMPARE(d->fieldText(kBoxColumns[n - 1]), trimmed.contains(n) ? stored.trimmed() : stored);
    }
    // The component type and the remarks as stored, in every copy.
    QCOMPARE(control<QLabel>(d, "Label14")->text(), QStringLiteral(" 普通三极管 "));
    QCOMPARE(d->fieldText(Transistor::Remarks), QStringLiteral(" 备注 "));
    // Picture code "3" selects pic/3.jpg under the program folder.
    QCOMPARE(globals().previewPicPath, ProgramFolder::file(QStringLiteral("pic/3.jpg")));
    QVERIFY(!d->picture().isNull());
}

void TestDetailFill::nullsShowEmpty()
{
    TestEnv env;
    writeRecord(QVariant(), true);
    RecordBinding binding;
    DetailFill::fill(systemResult(binding), DetailFill::Trim::All);
    DetailWindow* d = Forms::get<DetailWindow>();
    // Trim::All still trims box 1, while the Null boxes, remarks and Label14 text show empty, and
    // a Null code falls back to pic/no.jpg.
    QCOMPARE(d->fieldText(Transistor::Model), QStringLiteral("2SC1815"));
    for (int n = 2; n <= 12; ++n)
        QCOMPARE(d->fieldText(kBoxColumns[n - 1]), QString());
    QCOMPARE(d->fieldText(Transistor::Remarks), QString());
    QCOMPARE(control<QLabel>(d, "Label14")->text(), QString());
    QCOMPARE(globals().previewPicPath, ProgramFolder::file(QStringLiteral("pic/no.jpg")));
}

void TestDetailFill::pictureCode_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("file"); // in pic/
    // " 12 " finds 12.jpg and "2USER" finds 2user.jpg. A code with no readable picture in pic/
    // falls back to no.jpg: a missing slot, "NO", empty, Null, a path leading out of pic/, an
    // absolute path, or a file that is not a picture.
    QTest::newRow("built-in") << QVariant("12") << "12.jpg";
    QTest::newRow("blanks around") << QVariant(" 12 ") << "12.jpg";
    QTest::newRow("user slot, other case") << QVariant("2USER") << "2user.jpg";
    QTest::newRow("deleted user slot") << QVariant("3user") << "no.jpg";
    QTest::newRow("NO") << QVariant("NO") << "no.jpg";
    QTest::newRow("empty") << QVariant("") << "no.jpg";
    QTest::newRow("Null") << QVariant() << "no.jpg";
    QTest::newRow("outside pic/") << QVariant("../data") << "no.jpg";
    QTest::newRow("absolute path") << QVariant("/etc/passwd") << "no.jpg";
    QTest::newRow("not a picture") << QVariant("7") << "no.jpg";
}

void TestDetailFill::pictureCode()
{
    QFETCH(QVariant, code);
    QFETCH(QString, file);
    TestEnv env;
    // Copying 5.jpg makes user slot 2user.jpg exist; no 3user.jpg is made, and 7.jpg is
    // overwritten with bytes no image reader takes.
    QVERIFY(QFile::copy(env.file(QStringLiteral("pic/5.jpg")), env.file(QStringLiteral("pic/2user.jpg"))));
    QFile broken(env.file(QStringLiteral("pic/7.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();
    writeRecord(code);

    RecordBinding binding;
    DetailFill::fill(systemResult(binding), DetailFill::Trim::All);
    const QString path = ProgramFolder::file(QStringLiteral("pic/") + file);
    QCOMPARE(globals().previewPicPath, path);
    DetailWindow* d = Forms::get<DetailWindow>();
    // The window shows the image loaded from the chosen path, and it is not null, so even the
    // fallback is a real picture.
    QCOMPARE(d->picture(), QImage(path));
    QVERIFY(!d->picture().isNull());
    QVERIFY_HOST(env.host());
}

void TestDetailFill::secondFillReplaces()
{
    TestEnv env;
    writeRecord(QStringLiteral("3"));
    QueryWindow1* w = Forms::get<QueryWindow1>();
    w->listAll();
    w->showDetails();
    DetailWindow* d = Forms::get<DetailWindow>();
    // Text typed into the boxes before the second fill must be replaced by it.
    control<QPlainTextEdit>(d, "Text13")->setPlainText(QStringLiteral("typed"));
    control<QLineEdit>(d, "Text12")->setText(QStringLiteral("typed"));
    d->switchToQueryView(); // the query view stays through a fill

    auto db = Database::open(DbFiles::systemPath(), DbFiles::password(), QStringLiteral("transistor"));
    // Changes model, gain, remarks (to Null), type and picture code, so each replaced value can be
    // checked.
    db->exec(QStringLiteral("update transistor set 型号 = 'S9013', 放大倍数 = 'β200', 备注 = NULL, "
                            "元件类型 = '场效应管', 图片代号 = '20'"));
    w->listAll();
    w->showDetails();
    // The second fill reuses the same window object.
    QCOMPARE(Forms::get<DetailWindow>(), d);
    QCOMPARE(d->fieldText(Transistor::Model), QStringLiteral("S9013"));
    QCOMPARE(d->fieldText(Transistor::Gain), QStringLiteral("β200"));
    QCOMPARE(d->fieldText(Transistor::Remarks), QString());
    QCOMPARE(control<QLabel>(d, "Label14")->text(), QStringLiteral("场效应管"));
    QCOMPARE(globals().previewPicPath, ProgramFolder::file(QStringLiteral("pic/20.jpg")));
    // The query view's frame is still shown and Command2 is still hidden after the fill.
    QVERIFY(control<QGroupBox>(d, "Frame4")->isVisibleTo(d) &&
            !control<QPushButton>(d, "Command2")->isVisibleTo(d));
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestDetailFill)
#include "tst_detailfill.moc"
