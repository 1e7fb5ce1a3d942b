/*
 * Checks MergeRun::run, which merges one record database into another. Source records that the
 * target already holds under the duplicate test go to the comparison database; all others are
 * copied. The result reports counts, duplicate models and the source rows that were copied. Each
 * test starts from a TestEnv and uses the RecordFixture helpers (insert, all, count, bytes,
 * models) to prepare files and read them back row by row or byte for byte. Failures arrive as
 * DbError and are caught by errorOf, and the tests check that a failed run leaves each file as it
 * was. Other tests cover Maintenance's duplicate test, the opening checks, same-file refusal, the
 * model index and decimal values on copies.
 */
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/mergerun.h"
#include "support/recordfixture.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

using namespace RecordFixture;
using Maintenance::Test;

namespace {
using Changes = QMap<QString, QVariant>;

// Builds a request that merges the user database into the system database and keeps duplicates in
// the contrast database. Tests change single fields afterwards.
MergeRun::Request mergeRequest(MergeRun::Kind kind = MergeRun::Kind::Merge)
{
    MergeRun::Request r;
    r.kind = kind;
    r.sourcePath = DbFiles::userPath();
    r.targetPath = DbFiles::systemPath();
    r.comparisonPath = DbFiles::contrastPath();
    return r;
}

// The first n records of the system database, as a user would have typed them again.
QList<QVariantList> systemRecords(int n)
{
    return all(DbFiles::systemPath()).mid(0, n);
}

// Runs f and returns the DbError number, filling description when one is given. It returns 0 when
// no DbError is thrown; other exceptions are not caught.
long errorOf(const std::function<void()>& f, QString* description = nullptr)
{
    try {
        f();
    } catch (const DbError& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}
} // namespace

class TestMerge : public QObject
{
    Q_OBJECT
private slots:
    void mergeCopiesNewAndKeepsDuplicates();
    void emptySourceChangesNothing();
    void upgradePassesEveryRecord();
    void faultLeavesEveryFileAsItWas();
    void comparisonNeededOnlyForDuplicates_data();
    void comparisonNeededOnlyForDuplicates();
    void duplicateTest_data();
    void duplicateTest();
    void recordWithNullsIsNotCopiedAgain();
    void everyModelFormMergesOnce();
    void comparisonKeepsOneCopyOfEachDuplicate();
    void sameFileRefused();
    void openingChecks_data();
    void openingChecks();
    void modelIndexServesTheTest();
    void removeCopiedKeepsTheRest();
    void copiesCarryDecimalBaseValues();
};

void TestMerge::mergeCopiesNewAndKeepsDuplicates()
{
    TestEnv env;
    const int systemBefore = count(DbFiles::systemPath());
    QList<QVariantList> existing = systemRecords(2);
    // The user typed the second one in other letter case; it is the same record.
    existing[1][Transistor::Model] = existing[1][Transistor::Model].toString().toLower();
    const QList<QVariantList> fresh = records(QStringLiteral("NEW"), 3);
    // The fresh and existing records alternate, so the fresh ones sit at source positions 1, 3 and
    // 5.
    insert(DbFiles::userPath(), {fresh[0], existing[0], fresh[1], existing[1], fresh[2]});

    QList<std::pair<int, int>> steps;
    // The callback records each (done, total) pair it receives.
    const MergeRun::Result r = MergeRun::run(mergeRequest(), [&](int done, int total) {
        steps << std::pair{done, total};
    });

    // Five records are read and three copied. The two duplicates are reported in source order with
    // their source models, so the second one keeps its lower case.
    QCOMPARE(r.sourceCount, 5);
    QCOMPARE(r.copied, 3);
    QCOMPARE(r.duplicateModels, QStringList({existing[0][0].toString(), existing[1][0].toString()}));
    QCOMPARE(r.copiedSourceRows, QList<qint64>({1, 3, 5}));
    // There is one progress step per source record, ending at (5, 5).
    QCOMPARE(steps.size(), 5);
    QCOMPARE(steps.last(), std::pair(5, 5));

    QCOMPARE(count(DbFiles::systemPath()), systemBefore + 3);
    // The merge leaves the source with all five records.
    QCOMPARE(count(DbFiles::userPath()), 5);
    // The copies and the kept duplicates carry all nineteen columns, remarks and type included.
    QCOMPARE(all(DbFiles::systemPath()).mid(systemBefore), fresh);
    // The comparison database gets the source's copies, so the lower-cased model is stored as the
    // user typed it.
    QCOMPARE(all(DbFiles::contrastPath()), QList<QVariantList>({existing[0], existing[1]}));
}

void TestMerge::emptySourceChangesNothing()
{
    TestEnv env;
    // The comparison database already holds KEPT, and emptyComparisonFirst is set. An empty source
    // still leaves KEPT in place and the system file byte for byte the same.
    insert(DbFiles::contrastPath(), {record(QStringLiteral("KEPT"))});
    const QByteArray system = bytes(DbFiles::systemPath());
    MergeRun::Request request = mergeRequest();
    request.emptyComparisonFirst = true;
    const MergeRun::Result r = MergeRun::run(request);
    QCOMPARE(r.sourceCount, 0);
    QCOMPARE(r.copied, 0);
    QCOMPARE(bytes(DbFiles::systemPath()), system);
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({QStringLiteral("KEPT")}));
}

void TestMerge::upgradePassesEveryRecord()
{
    TestEnv env;
    const QString source = env.file(QStringLiteral("upgrade.pvq"));
    create(source);
    // 25 records: 20 new, and 5 the system database holds with another package, pin count and
    // replacements, which the upgrade does not compare.
    QList<QVariantList> rows = records(QStringLiteral("UP"), 20);
    for (QVariantList existing : systemRecords(5)) {
        existing[Transistor::Package] = QStringLiteral("贴片");
        existing[Transistor::Pins] = QStringLiteral("4");
        existing[Transistor::Replacements] = QString();
        rows << existing;
    }
    insert(source, rows);
    const int systemBefore = count(DbFiles::systemPath());

    MergeRun::Request request = mergeRequest(MergeRun::Kind::Upgrade);
    request.sourcePath = source;
    QList<int> done;
    int lastTotal = 0;
    const MergeRun::Result r = MergeRun::run(request, [&](int d, int total) {
        done << d;
        lastTotal = total;
    });
    // All five changed records count as duplicates under the Upgrade test, which ignores package,
    // pins and replacements.
    QCOMPARE(r.sourceCount, 25);
    QCOMPARE(r.copied, 20);
    QCOMPARE(r.duplicateModels.size(), 5);
    // There is one progress step per record, and the total stays 25.
    QCOMPARE(done.size(), 25);
    QCOMPARE(done.last(), 25);
    QCOMPARE(lastTotal, 25);
    QCOMPARE(count(DbFiles::systemPath()), systemBefore + 20);
    // The comparison database keeps them as the source has them.
    QCOMPARE(all(DbFiles::contrastPath()), rows.mid(20));
}

void TestMerge::faultLeavesEveryFileAsItWas()
{
    TestEnv env;
    // 300 records: 20 the system database holds, then 280 new ones; the 101st insert fails.
    QList<QVariantList> rows = systemRecords(20);
    rows << records(QStringLiteral("F"), 280);
    insert(DbFiles::userPath(), rows);
    insert(DbFiles::contrastPath(), {record(QStringLiteral("EARLIER"))});
    const int systemCount = count(DbFiles::systemPath());
    // The trigger aborts an insert once the table holds systemCount + 100 rows, so 100 copies
    // succeed and the next one fails. The first 20 source records are duplicates, so the failing
    // record is source record 121, model F101.
    open(DbFiles::systemPath())
        ->exec(QStringLiteral("create trigger fault before insert on transistor "
                              "when (select count(*) from transistor) >= %1 "
                              "begin select raise(abort, '磁盘已满'); end")
                   .arg(systemCount + 100));
    // The snapshots are taken after the trigger is created, so the compare after the failed run
    // includes it.
    const QByteArray system = bytes(DbFiles::systemPath());
    const QByteArray comparison = bytes(DbFiles::contrastPath());
    const QByteArray user = bytes(DbFiles::userPath());

    MergeRun::Request request = mergeRequest();
    request.emptyComparisonFirst = true; // the emptying is undone as well
    QString description;
    // The insert failure is reported as ErrNo::Other, and the description names the record, its
    // model and the trigger's message.
    QCOMPARE(errorOf([&] { MergeRun::run(request); }, &description), ErrNo::Other);
    QVERIFY2(description.contains(QStringLiteral("第121条数据（型号“F101”）")), qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("磁盘已满")), qPrintable(description));

    QVERIFY(bytes(DbFiles::systemPath()) == system);
    QVERIFY(bytes(DbFiles::contrastPath()) == comparison);
    QVERIFY(bytes(DbFiles::userPath()) == user);
    // No rollback journal is left beside either file after the failure.
    QVERIFY(!QFile::exists(DbFiles::systemPath() + QStringLiteral("-journal")));
    QVERIFY(!QFile::exists(DbFiles::contrastPath() + QStringLiteral("-journal")));
}

void TestMerge::comparisonNeededOnlyForDuplicates_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("duplicates");
    QTest::addColumn<QString>("cause"); // of a run with duplicates
    // These causes must match the wording of the opening error for the comparison database.
    const QString missing = QStringLiteral("找不到这个文件。");
    const QString garbage = QStringLiteral("文件不是有效的数据库（格式不对或已损坏）。");
    QTest::newRow("missing, no duplicates") << "missing" << false << QString();
    QTest::newRow("garbage, no duplicates") << "garbage" << false << QString();
    QTest::newRow("missing, duplicates") << "missing" << true << missing;
    QTest::newRow("garbage, duplicates") << "garbage" << true << garbage;
}

// The comparison database is reached at the first duplicate: a run without duplicates goes through
// without it; a run with duplicates is refused whole, naming the file and its cause.
void TestMerge::comparisonNeededOnlyForDuplicates()
{
    QFETCH(QString, damage);
    QFETCH(bool, duplicates);
    QFETCH(QString, cause);
    TestEnv env;
    QList<QVariantList> rows = records(QStringLiteral("N"), 3);
    if (duplicates)
        rows << systemRecords(1);
    insert(DbFiles::userPath(), rows);
    const QString comparison = DbFiles::contrastPath();
    // The comparison file is removed; in the garbage rows it is then rewritten with 4096 bytes
    // that are not a database.
    QFile::remove(comparison);
    if (damage == QLatin1String("garbage")) {
        QFile f(comparison);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray system = bytes(DbFiles::systemPath());
    // A missing file is recorded as empty bytes.
    const QByteArray comparisonBefore = QFile::exists(comparison) ? bytes(comparison) : QByteArray();
    const int systemCount = count(DbFiles::systemPath());

    MergeRun::Request request = mergeRequest();
    request.emptyComparisonFirst = true;
    // Without duplicates the bad comparison file is never opened, and all three records are
    // copied.
    if (!duplicates) {
        QCOMPARE(MergeRun::run(request).copied, 3);
        QCOMPARE(count(DbFiles::systemPath()), systemCount + 3);
    } else {
        QString description;
        // The duplicate is source record 4, appended after three new ones. The run fails with
        // NoDatabase, and the system file stays byte for byte as before.
        QCOMPARE(errorOf([&] { MergeRun::run(request); }, &description), ErrNo::NoDatabase);
        QCOMPARE(description,
                 QStringLiteral("第4条数据（型号“%1”）写入比较数据库时出错：数据库文件 Contrast.pvq "
                                "无法使用：")
                         .arg(rows.last().first().toString()) +
                     cause);
        QVERIFY(bytes(DbFiles::systemPath()) == system);
    }
    // A missing comparison file is never created, and a garbage one is left unchanged.
    QCOMPARE(QFile::exists(comparison), damage != QLatin1String("missing"));
    if (QFile::exists(comparison))
        QVERIFY(bytes(comparison) == comparisonBefore);
}

void TestMerge::duplicateTest_data()
{
    QTest::addColumn<Changes>("target");
    QTest::addColumn<Changes>("source");
    QTest::addColumn<bool>("full");    // duplicate under the twelve-column test
    QTest::addColumn<bool>("upgrade"); // under the nine-column test

    const QString model = QStringLiteral("型号");
    const QString maker = QStringLiteral("生产厂家");
    const QString trait = QStringLiteral("性质");
    const QString gain = QStringLiteral("放大倍数");
    // Builds a change of the model column only.
    auto m = [&](const QVariant& v) { return Changes{{model, v}}; };
    QTest::newRow("equal") << Changes{} << Changes{} << true << true;
    QTest::newRow("model in other case") << m("2sc1815") << m("2SC1815") << true << true;
    QTest::newRow("other model") << m("2SC1815") << m("2SC1815A") << false << false;
    QTest::newRow("greek model in other case") << m("β100") << m("Β100") << true << true;
    QTest::newRow("greek letters in other case")
        << Changes{{gain, "β70-700"}} << Changes{{gain, "Β70-700"}} << true << true;
    // "%" and "_" are compared literally, not as LIKE wildcards, yet the case of letters around
    // them is still folded ("2SC%" matches "2sc%").
    QTest::newRow("percent is no wildcard") << m("2SC1815") << m("2SC%") << false << false;
    QTest::newRow("percent matches itself") << m("2SC%") << m("2sc%") << true << true;
    QTest::newRow("underscore is no wildcard")
        << Changes{{maker, "东芝X"}} << Changes{{maker, "东芝_"}} << false << false;
    QTest::newRow("underscore in model") << m("2SAX") << m("2SA_") << false << false;
    QTest::newRow("backslash") << m("A\\B") << m("A\\B") << true << true;
    QTest::newRow("quotes") << m("O'K\"") << m("o'k\"") << true << true;
    // Null and empty text count as equal in both directions.
    QTest::newRow("null and empty") << Changes{{trait, QVariant()}} << Changes{{trait, ""}} << true << true;
    QTest::newRow("empty and null") << Changes{{trait, ""}} << Changes{{trait, QVariant()}} << true << true;
    QTest::newRow("Chinese model in other case") << m("2sc1815(国产)") << m("2SC1815(国产)") << true << true;
    QTest::newRow("other Chinese characters") << m("2SC1815(國產)") << m("2SC1815(国产)") << false << false;
    // Trailing blanks are not trimmed, so they make the records differ.
    QTest::newRow("Chinese model, trailing blank")
        << m("2SC1815(国产) ") << m("2SC1815(国产)") << false << false;
    // Case folding also covers full-width Latin letters, the Kelvin sign against "k", and final
    // sigma against capital sigma.
    QTest::newRow("full-width letters in other case")
        << m("２ＳＣ１８１５") << m("２ｓｃ１８１５") << true << true;
    QTest::newRow("Kelvin sign") << m("\u212A型") << m("k型") << true << true;
    QTest::newRow("many cased letters") << m("σςσΣσσσ") << m("ΣΣΣΣΣΣΣ") << true << true;
    QTest::newRow("null model") << m(QVariant()) << m(QVariant()) << true << true;
    QTest::newRow("empty model, other model") << m("X1") << m("") << false << false;
    QTest::newRow("trailing blank") << Changes{{maker, "东芝 "}} << Changes{{maker, "东芝"}} << false
                                    << false;
    // The Full test compares package, pins and replacements; the Upgrade test ignores them.
    QTest::newRow("package differs") << Changes{{"封装形式", "TO-92"}} << Changes{} << false << true;
    QTest::newRow("pins and replacements differ")
        << Changes{{"引脚数", "4"}, {"可代换的型号", ""}} << Changes{} << false << true;
    // The picture code, remarks, component type and vtest are compared by neither test.
    QTest::newRow("only untested columns differ")
        << Changes{{"图片代号", "5"}, {"备注", QVariant()}, {"元件类型", "场效应管"}, {"vtest", 1.0}}
        << Changes{} << true << true;
    QTest::newRow("gain differs") << Changes{{gain, "β100"}} << Changes{} << false << false;
}

void TestMerge::duplicateTest()
{
    QFETCH(Changes, target);
    QFETCH(Changes, source);
    QFETCH(bool, full);
    QFETCH(bool, upgrade);
    TestEnv env;
    const QString path = env.file(QStringLiteral("target.pvq"));
    create(path);
    Changes targetChanges = target;
    Changes sourceChanges = source;
    const QString model = QStringLiteral("型号");
    // The model is taken out of the changes and passed as record's first argument. It is 2SC1815
    // when a row does not set it.
    const QVariant targetModel = targetChanges.value(model, QStringLiteral("2SC1815"));
    const QVariant sourceModel = sourceChanges.value(model, QStringLiteral("2SC1815"));
    targetChanges.remove(model);
    sourceChanges.remove(model);
    insert(path, {record(targetModel, targetChanges)});
    const QVariantList candidate = record(sourceModel, sourceChanges);
    // The target holds one record, and the candidate is tested against it in the "main" schema
    // under both tests.
    auto db = Maintenance::openRecordDatabase(path);
    QCOMPARE(Maintenance::hasDuplicate(*db, QStringLiteral("main"), candidate, Test::Full), full);
    QCOMPARE(Maintenance::hasDuplicate(*db, QStringLiteral("main"), candidate, Test::Upgrade), upgrade);
}

void TestMerge::recordWithNullsIsNotCopiedAgain()
{
    TestEnv env;
    // A record with a Null model and other Null columns must still be found on the second run, so
    // the duplicate test has to match Null with Null.
    const QVariantList withNulls = record(
        QVariant(), {{"生产厂家", QVariant()}, {"可代换的型号", QVariant()}, {"放大倍数", QVariant()}});
    insert(DbFiles::userPath(), {withNulls, record(QStringLiteral("N1"), {{"性质", QVariant()}})});
    const int before = count(DbFiles::systemPath());
    QCOMPARE(MergeRun::run(mergeRequest()).copied, 2);
    const MergeRun::Result again = MergeRun::run(mergeRequest());
    QCOMPARE(again.copied, 0);
    QCOMPARE(again.duplicateModels, QStringList({QString(), QStringLiteral("N1")}));
    QCOMPARE(count(DbFiles::systemPath()), before + 2);
    // Null columns are copied as Null, not as empty text.
    QCOMPARE(all(DbFiles::systemPath()).mid(before, 1), QList<QVariantList>({withNulls})); // Null stays Null
}

void TestMerge::everyModelFormMergesOnce()
{
    // One run tests every record with the same few prepared statements, whatever the model.
    TestEnv env;
    const QStringList forms = {"2SC1815(国产)", "NEW1", "ΣΣΣΣΣΣΣ", "", "Β100", "ｎｅｗ２"};
    QList<QVariantList> rows;
    for (const QString& model : forms)
        rows << record(model);
    insert(DbFiles::userPath(), rows);
    // All six are copied, the empty model included.
    QCOMPARE(MergeRun::run(mergeRequest()).copied, int(forms.size()));
    const MergeRun::Result again = MergeRun::run(mergeRequest());
    QCOMPARE(again.copied, 0);
    // The duplicate models are reported in source order, in the same form they were given.
    QCOMPARE(again.duplicateModels, forms);
}

void TestMerge::comparisonKeepsOneCopyOfEachDuplicate()
{
    TestEnv env;
    const QVariantList existing = systemRecords(1).first();
    insert(DbFiles::contrastPath(), {record(QStringLiteral("EARLIER"))});
    // The same existing record appears twice in one source.
    insert(DbFiles::userPath(), {existing, existing});

    // The comparator stays loaded: what earlier runs kept stays, each duplicate once.
    MergeRun::run(mergeRequest());
    MergeRun::run(mergeRequest());
    QCOMPARE(models(DbFiles::contrastPath()),
             QStringList({QStringLiteral("EARLIER"), existing[0].toString()}));

    // The comparator was closed: the run starts from an empty comparison database.
    MergeRun::Request request = mergeRequest();
    request.emptyComparisonFirst = true;
    MergeRun::run(request);
    // After emptying, the comparison database holds a single copy of the duplicate.
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({existing[0].toString()}));

    // A run without duplicates leaves the comparison database alone.
    clear(DbFiles::userPath());
    insert(DbFiles::userPath(), {record(QStringLiteral("FRESH"))});
    MergeRun::run(request);
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({existing[0].toString()}));
}

void TestMerge::sameFileRefused()
{
    TestEnv env;
    insert(DbFiles::userPath(), records(QStringLiteral("S"), 2));
    const QByteArray user = bytes(DbFiles::userPath());
    MergeRun::Request request = mergeRequest();
    // The same file under another spelling.
    request.targetPath = env.file(QStringLiteral("pic/../user.pvq"));
    QString description;
    // The run is refused with a nonzero error and leaves the user file untouched.
    QVERIFY(errorOf([&] { MergeRun::run(request); }, &description) != 0);
    QVERIFY(description.contains(QStringLiteral("同一个文件")));
    QVERIFY(bytes(DbFiles::userPath()) == user);
    QVERIFY(Maintenance::sameFile(DbFiles::userPath(), request.targetPath));
    QVERIFY(!Maintenance::sameFile(DbFiles::userPath(), DbFiles::systemPath()));
    // A path that does not exist is not treated as the same file as itself.
    QVERIFY(
        !Maintenance::sameFile(env.file(QStringLiteral("none.pvq")), env.file(QStringLiteral("none.pvq"))));
}

void TestMerge::openingChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // A missing file, a text file and a path with connection words all give the same message.
    QTest::newRow("missing file") << "missing"
                                  << "未找到数据库或无效的数据库格式！";
    QTest::newRow("not a database") << "text"
                                    << "未找到数据库或无效的数据库格式！";
    QTest::newRow("no record table") << "notable"
                                     << "数据库中没有数据表 transistor。";
    QTest::newRow("column missing") << "nocolumn"
                                    << "数据表 transistor 缺少列“制作材料”。";
    QTest::newRow("other password") << "password"
                                    << "数据库密码不正确。";
    QTest::newRow("path holding connection words") << "words"
                                                   << "未找到数据库或无效的数据库格式！";
}

void TestMerge::openingChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TestEnv env;
    QString path = env.file(QStringLiteral("source.pvq"));
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database at all");
    } else if (kind == QLatin1String("notable")) {
        // This database has no transistor table.
        createDatabase(path, DbFiles::password());
    } else if (kind == QLatin1String("nocolumn")) {
        // The table lacks the column 制作材料 that the check requires.
        createDatabase(path, DbFiles::password())
            ->exec(QStringLiteral("create table transistor (型号 TEXT, 生产厂家 TEXT)"));
    } else if (kind == QLatin1String("password")) {
        create(path);
        // The password is changed after the database is created with the shared one, so opening it
        // with the shared password must fail.
        open(path)->setPassword(QStringLiteral("another"));
    } else if (kind == QLatin1String("words")) {
        // Text after the path is part of the file name, never connection properties.
        create(path);
        path += QStringLiteral(";Pwd=x");
    }
    // reasonOf returns "no error" when nothing is thrown, so a check that fails to refuse shows up
    // as a readable mismatch.
    auto reasonOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.description();
        }
        return QStringLiteral("no error");
    };
    // sourceCount and checkTarget must refuse each damaged file with the same message.
    QCOMPARE(reasonOf([&] { MergeRun::sourceCount(path); }), message);
    QCOMPARE(reasonOf([&] { MergeRun::checkTarget(path); }), message);
    // Opening the path with ";Pwd=x" must not create a file of that name.
    QVERIFY(!QFile::exists(env.file(QStringLiteral("source.pvq;Pwd=x"))));
}

void TestMerge::modelIndexServesTheTest()
{
    TestEnv env;
    auto db = Maintenance::openRecordDatabase(DbFiles::systemPath());
    // Builds the Full-test condition for a record with the given model, runs EXPLAIN QUERY PLAN on
    // it and joins the last column of each plan row.
    auto plan = [&](const QVariant& model) {
        const Maintenance::Condition c = Maintenance::duplicateCondition(record(model), Test::Full);
        QString text;
        for (const QVariantList& row :
             db->rows(QStringLiteral("explain query plan select 1 from transistor where ") + c.sql, c.params))
            text += row.last().toString() + QLatin1Char('\n');
        return text;
    };
    // Plain models, models containing wildcard or quote characters, and an empty model must all
    // use the transistor_model index.
    QVERIFY2(plan(QStringLiteral("2SC1815")).contains(QStringLiteral("transistor_model")),
             qPrintable(plan(QStringLiteral("2SC1815"))));
    QVERIFY2(plan(QStringLiteral("2SC%_'")).contains(QStringLiteral("transistor_model")),
             qPrintable(plan(QStringLiteral("2SC%_'"))));
    QVERIFY2(plan(QString()).contains(QStringLiteral("transistor_model")), qPrintable(plan(QString())));
    // Chinese and Greek models must use the index and must not fall back to a full table scan.
    for (const QString& model : {QStringLiteral("2SC1815(国产)"), QStringLiteral("Β100_%")}) {
        QVERIFY2(plan(model).contains(QStringLiteral("transistor_model")), qPrintable(plan(model)));
        QVERIFY2(!plan(model).contains(QStringLiteral("SCAN transistor")), qPrintable(plan(model)));
    }
}

void TestMerge::removeCopiedKeepsTheRest()
{
    TestEnv env;
    const QVariantList existing = systemRecords(1).first();
    // Two new records surround one duplicate.
    insert(DbFiles::userPath(), {record(QStringLiteral("A1")), existing, record(QStringLiteral("A2"))});
    const MergeRun::Result r = MergeRun::run(mergeRequest());
    // removeCopied returns 1 here, and only the duplicate is left in the user database.
    QCOMPARE(MergeRun::removeCopied(DbFiles::userPath(), r.copiedSourceRows), 1);
    QCOMPARE(models(DbFiles::userPath()), QStringList({existing[0].toString()}));
}

// A user database written by an earlier version carries binary products (350MW as
// 0.35000000000000003): the copy gets the decimal quantity its text states, so that "= 0.35 W" finds
// it; a number that is more than round-off away is the source's own and is copied as it is.
void TestMerge::copiesCarryDecimalBaseValues()
{
    TestEnv env;
    // In binary, 350 * 0.001 differs from the literal 0.35, as the next line asserts.
    const double oldPower = 350 * 0.001;
    QVERIFY(oldPower != 0.35);
    const QList<QVariantList> typed = {
        record(QStringLiteral("OLD1"), {{"最大耗散功率", "350MW"},
                                        {"wtest", oldPower},
                                        {"最大电流允许值", "700MA"},
                                        {"atest", 700 * 0.001},
                                        {"极限工作电压", "<3MV"},
                                        {"vtest", 3 * 0.9999 * 0.001}}),
        // The dissipation's comparator is not in its text: ">" made this number.
        record(QStringLiteral("OLD2"), {{"最大耗散功率", "350MW"}, {"wtest", (350 + 0.0001) * 0.001}}),
        record(QStringLiteral("OWN"), {{"最大耗散功率", "350MW"}, {"wtest", 0.5}}),
    };
    insert(DbFiles::userPath(), typed);
    MergeRun::run(mergeRequest(), [](int, int) {});
    // The last three rows of the system database are the copies, in source order.
    const QList<QVariantList> copied = all(DbFiles::systemPath()).mid(count(DbFiles::systemPath()) - 3);
    QCOMPARE(copied.size(), 3);
    QVERIFY(copied[0][Transistor::WTest].toDouble() == 0.35);
    QVERIFY(copied[0][Transistor::ATest].toDouble() == 0.7);
    // 3 * 0.9999 * 0.001 is stored as the decimal 0.0029997.
    QVERIFY(copied[0][Transistor::VTest].toDouble() == 0.0029997);
    // (350 + 0.0001) * 0.001 becomes the decimal 0.3500001.
    QVERIFY(copied[1][Transistor::WTest].toDouble() == 0.3500001);
    QCOMPARE(copied[2][Transistor::WTest].toDouble(), 0.5);
    // The texts are never changed.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(copied[i][Transistor::Power], typed[i][Transistor::Power]);
}

QTEST_MAIN(TestMerge)
#include "tst_merge.moc"
