/*
 * Checks ReplacementLookup: how a list of replacement models is split into entries, how those
 * entries are found in the user or system database, and how the found rows replace the rows of the
 * scratch database at DbFiles::tempPath. Inside each TestEnv the helpers write known records in a
 * known order, with every column filled, so the columns a scratch row takes and leaves can be told
 * apart. findRecords is fed the output of entries, so duplicates and unfinished entries are
 * settled before the search.
 */
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/replacementlookup.h"
#include "storage/database.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

namespace {
using Rows = QList<QStringList>; // model, maker

// Replaces the records of a database by these, in this order; every other column gets a value
// too, so that what a scratch row leaves out shows.
void writeRecords(const QString& path, const Rows& rows)
{
    auto db = Database::open(path, DbFiles::password(), QStringLiteral("transistor"));
    // Deletes first so the given rows are the only rows and rowid order follows the list.
    db->exec(QStringLiteral("delete from transistor"));
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    for (const QStringList& r : rows) {
        QVariantList values;
        // Columns from VTest on get 1.5; the others get maker, a dot and the column index, so
        // maker "u" stores "u.12" in column 12; model and maker are then overwritten.
        for (int i = 0; i < Transistor::kColumnCount; ++i)
            values << (i >= Transistor::VTest ? QVariant(1.5)
                                              : QVariant(r[1] + QLatin1Char('.') + QString::number(i)));
        values[Transistor::Model] = r[0];
        values[Transistor::Maker] = r[1];
        db->exec(QStringLiteral("insert into transistor values (%1)").arg(marks.join(QLatin1Char(','))),
                 values);
    }
}

// The records the lookups search: the user database and the system database differ.
void writeDatabases()
{
    // Two AA1 records test which one wins; CCX3 beside CC%3 tests that % matches only itself;
    // "lower" tests case; Q'1 holds a quote.
    writeRecords(DbFiles::userPath(), {{"AA1", "u-first"},
                                       {"AA1", "u-second"},
                                       {"BB2", "u"},
                                       {"CCX3", "u-x"},
                                       {"CC%3", "u-percent"},
                                       {"lower", "u-lower"},
                                       {"Q'1", "u-quote"}});
    // The system database holds AA1 too, with another maker, so a result shows which database was
    // searched.
    writeRecords(DbFiles::systemPath(), {{"AA1", "s"}, {"SYS9", "s"}});
}

// Model and maker of each row.
QStringList modelsAndMakers(const QList<QVariantList>& rows)
{
    QStringList out;
    for (const QVariantList& r : rows)
        out << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString();
    return out;
}

QStringList scratchModels()
{
    auto db = Database::open(DbFiles::tempPath(), DbFiles::password(), QStringLiteral("transistor"));
    QStringList models;
    for (const QVariantList& r : db->rows(QStringLiteral("select 型号 from transistor order by rowid")))
        models << r.value(0).toString();
    return models;
}
} // namespace

class TestReplacementLookup : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void findRecords_data();
    void findRecords();
    void unopenableDatabase_data();
    void unopenableDatabase();
    void scratchRowsReplacedWhole();
};

void TestReplacementLookup::entries_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("models");
    QTest::newRow("commas") << "A,B,C," << QStringList{"A", "B", "C"};
    QTest::newRow("full-width commas") << "A，B，C，" << QStringList{"A", "B", "C"};
    QTest::newRow("both separators") << "A，B,C，" << QStringList{"A", "B", "C"};
    // Spaces around an entry are trimmed; a tab or a space inside stays, as the next row shows.
    QTest::newRow("blanks around") << " A , B,  C ," << QStringList{"A", "B", "C"};
    QTest::newRow("other blanks stay") << "\tA,A B," << QStringList{"\tA", "A B"};
    // An entry counts only when a separator follows it: the last "C" here and a lone "A" are
    // dropped.
    QTest::newRow("trailing entry without separator") << "A,B,C" << QStringList{"A", "B"};
    QTest::newRow("no separator at all") << "A" << QStringList{};
    QTest::newRow("empty entries") << ",A,,B, ,，C," << QStringList{"A", "B", "C"};
    QTest::newRow("empty list") << "" << QStringList{};
    // " B" trims to "B", a second naming of B, so only the first place counts.
    QTest::newRow("named twice: once, where it first stands") << "A,B,A, B," << QStringList{"A", "B"};
    QTest::newRow("case differs: two models") << "a,A," << QStringList{"a", "A"};
}

void TestReplacementLookup::entries()
{
    QFETCH(QString, list);
    QFETCH(QStringList, models);
    QCOMPARE(ReplacementLookup::entries(list), models);
}

void TestReplacementLookup::findRecords_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("userDb");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("in the list's order") << "BB2,AA1," << true << QStringList{"BB2/u", "AA1/u-first"};
    // AA1 has two user records; only the first stored, u-first, is returned.
    QTest::newRow("first record of a model") << "AA1," << true << QStringList{"AA1/u-first"};
    // BB2 exists only in the user database, so the system search skips it.
    QTest::newRow("system database") << "AA1,SYS9,BB2," << false << QStringList{"AA1/s", "SYS9/s"};
    // Matching is exact in case: bb2 and LOWER find nothing, lower finds its record.
    QTest::newRow("stored in another case: not taken")
        << "bb2,LOWER,lower," << true << QStringList{"lower/u-lower"};
    QTest::newRow("no record") << "ZZ9," << true << QStringList{};
    // CC_3 does not take CCX3 and AA% does not take AA1; only CC%3 is found.
    QTest::newRow("wildcards match only themselves")
        << "CC_3,AA%,CC%3," << true << QStringList{"CC%3/u-percent"};
    QTest::newRow("quote") << "Q'1," << true << QStringList{"Q'1/u-quote"};
    QTest::newRow("named twice") << "AA1,BB2,AA1," << true << QStringList{"AA1/u-first", "BB2/u"};
}

void TestReplacementLookup::findRecords()
{
    QFETCH(QString, list);
    QFETCH(bool, userDb);
    QFETCH(QStringList, found);
    TestEnv env;
    writeDatabases();
    const QList<QVariantList> rows = ReplacementLookup::findRecords(
        ReplacementLookup::entries(list), userDb ? DbFiles::userPath() : DbFiles::systemPath());
    QCOMPARE(modelsAndMakers(rows), found);
    // Each row holds the fourteen scratch columns, the picture code last.
    for (const QVariantList& r : rows) {
        QCOMPARE(r.size(), 14);
        // The picture code comes from table column 12, so a record of maker u ends in "u.12".
        QCOMPARE(r.last().toString(), r[1].toString() + QStringLiteral(".12"));
    }
    QCOMPARE(ReplacementLookup::scratchColumns().size(), 14);
    QCOMPARE(ReplacementLookup::scratchColumns().last(), QStringLiteral("图片代号"));
}

void TestReplacementLookup::unopenableDatabase_data()
{
    QTest::addColumn<int>("kind"); // 0 missing, 1 not a database, 2 no table transistor
    QTest::newRow("missing") << 0;
    QTest::newRow("not a database") << 1;
    QTest::newRow("no table") << 2;
}

void TestReplacementLookup::unopenableDatabase()
{
    QFETCH(int, kind);
    TestEnv env;
    const QString path = DbFiles::userPath();
    // The user database that TestEnv provides is removed first, so each kind starts from no file.
    QVERIFY(QFile::remove(path));
    if (kind == 1) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    } else if (kind == 2) {
        createDatabase(path, DbFiles::password())->exec(QStringLiteral("create table other (x)"));
    }
    // error starts at 0, so a call that throws nothing fails the comparison below.
    long error = 0;
    try {
        ReplacementLookup::findRecords({QStringLiteral("AA1")}, path);
    } catch (const DbError& e) {
        error = e.number();
    }
    QCOMPARE(error, ErrNo::NoDatabase);
    // An empty list needs no database.
    QVERIFY(ReplacementLookup::findRecords({}, path).isEmpty());
}

void TestReplacementLookup::scratchRowsReplacedWhole()
{
    TestEnv env;
    writeDatabases();
    // Rows of an earlier lookup, as an earlier run of the program left them.
    writeRecords(DbFiles::tempPath(), {{"OLD1", "x"}, {"OLD2", "x"}});
    auto scratch = Database::open(DbFiles::tempPath(), DbFiles::password(), QStringLiteral("transistor"));

    const QList<QVariantList> found =
        ReplacementLookup::findRecords({QStringLiteral("BB2"), QStringLiteral("AA1")}, DbFiles::userPath());
    // The two old rows are gone and the found rows stand in the order found, BB2 before AA1.
    ReplacementLookup::replaceScratchRows(*scratch, found);
    QCOMPARE(scratchModels(), (QStringList{"BB2", "AA1"}));
    // The remarks and the base-unit columns are not copied.
    const auto left = scratch->firstRow(
        QStringLiteral("select 备注, vtest, htest, atest, wtest, 元件类型 from transistor order by rowid"));
    QVERIFY(left);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(left->at(i).isNull(), qPrintable(QString::number(i)));
    // The first scratch row, BB2 of maker u, keeps the component type "u.14" from column 14 of its
    // record.
    QCOMPARE(left->at(5).toString(), QStringLiteral("u.14"));

    // A write that fails part way changes nothing: the rows of the last lookup stay.
    scratch->exec(QStringLiteral("create trigger refuse before insert on transistor when new.型号 = 'AA1' "
                                 "begin select raise(abort, 'refused'); end"));
    QVariantList accepted = found[0];
    accepted[0] = QStringLiteral("NEW1");
    bool failed = false;
    try {
        ReplacementLookup::replaceScratchRows(*scratch, {accepted, found[1]});
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // Neither NEW1 nor the loss of the old rows shows: the scratch still holds BB2 and AA1.
    QCOMPARE(scratchModels(), (QStringList{"BB2", "AA1"}));

    // Emptying the scratch gives 2 here, as many as the rows it held, and leaves no row.
    QCOMPARE(ReplacementLookup::emptyScratch(*scratch), 2);
    QCOMPARE(scratchModels(), QStringList{});
}

QTEST_MAIN(TestReplacementLookup)
#include "tst_replacementlookup.moc"
