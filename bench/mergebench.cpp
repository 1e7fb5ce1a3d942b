// Times the merge of 500 user records, half of them already in the system database, through the
// program's own run, beside the sqlite3 shell doing the same work on the same files: one
// "insert … select … where not exists (…)" statement plus the duplicates' insert into the
// comparison database, in one transaction. Two sets of user records: plain ASCII models, and
// models holding Chinese and Greek letters (the system database gets the latter's 250 duplicates
// for the time of the run).

#include "mergebench.h"

#include "benchsupport.h"

#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/mergerun.h"
#include "storage/database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {
constexpr int kUserRecords = 500;
constexpr int kRuns = 9;

void createRecordDatabase(const QString& path)
{
    QFile::remove(path);
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    db->exec(Transistor::createModelIndexSql());
}

QString insertSql()
{
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into transistor (%1) values (%2)")
        .arg(Maintenance::columnList(), marks.join(QLatin1Char(',')));
}

// 250 records taken from across the system database, each with its model as `stored` makes it.
QList<QVariantList> systemSample(Database& system, int systemRows,
                                 const std::function<QString(const QString&)>& stored)
{
    QList<QVariantList> sample;
    const int step = std::max(1, systemRows / (kUserRecords / 2));
    for (int i = 0; i < kUserRecords / 2; ++i) {
        QVariantList record = *system.firstRow(
            QStringLiteral("select %1 from transistor where rowid = ?").arg(Maintenance::columnList()),
            {qint64(1 + i * step)});
        record[Transistor::Model] = stored(record[Transistor::Model].toString());
        sample << record;
    }
    return sample;
}

// The sample as the user typed it again (`typed` gives the model), interleaved with 250 records
// the system database does not hold (`fresh` gives the model of the i-th).
void writeUserDatabase(const QString& path, const QList<QVariantList>& sample,
                       const std::function<QString(const QString&)>& typed,
                       const std::function<QString(int)>& fresh)
{
    createRecordDatabase(path);
    auto db = Database::open(path, DbFiles::password());
    const QString insert = insertSql();
    Transaction t(*db);
    for (int i = 0; i < sample.size(); ++i) {
        QVariantList existing = sample.at(i);
        existing[Transistor::Model] = typed(existing[Transistor::Model].toString());
        db->exec(insert, existing);
        QVariantList other = existing;
        other[Transistor::Model] = fresh(i);
        db->exec(insert, other);
    }
    t.commit();
}

// The same test as the program's duplicate test, written for the shell: every tested column equal
// ignoring case, Null equal to empty text; the model through the model index.
QString shellMatch(const QString& t, const QString& s)
{
    using namespace Transistor;
    QStringList terms;
    terms << QStringLiteral("%1.\"%3\" = %2.\"%3\" collate nocase").arg(t, s, column(Model));
    for (Column c : {Maker, Replacements, Characteristic, Material, Package, Pins, Voltage, Current, Power,
                     Frequency, Gain}) {
        terms << QStringLiteral("ifnull(%1.\"%3\", '') = ifnull(%2.\"%3\", '') collate nocase")
                     .arg(t, s, column(c));
    }
    return terms.join(QStringLiteral(" and "));
}

QString shellScript(const QString& user, const QString& comparison)
{
    const QString columns = Maintenance::columnList();
    QStringList sColumns;
    for (const QString& c : Transistor::columns())
        sColumns << QStringLiteral("s.\"%1\"").arg(c);
    const QString select = sColumns.join(QStringLiteral(", "));
    return QStringLiteral("attach '%1' as src; attach '%2' as cmp; begin;\n"
                          "insert into cmp.transistor (%3) select %4 from src.transistor s "
                          "where exists (select 1 from main.transistor t where %5) "
                          "and not exists (select 1 from cmp.transistor c where %6);\n"
                          "insert into main.transistor (%3) select %4 from src.transistor s "
                          "where not exists (select 1 from main.transistor t where %5);\n"
                          "commit;\n")
        .arg(user, comparison, columns, select, shellMatch(QStringLiteral("t"), QStringLiteral("s")),
             shellMatch(QStringLiteral("c"), QStringLiteral("s")));
}

double timeShellOnce(const QString& file, const QString& script)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

// Takes back what a run added, so that every run starts from the same files.
void restore(Database& system, qint64 lastRowid, const QString& comparison)
{
    system.exec(QStringLiteral("delete from transistor where rowid > ?"), {lastRowid});
    Database::open(comparison, DbFiles::password())->exec(QStringLiteral("delete from transistor"));
}

// One set of user records: its runs through the program and through the shell.
struct Side
{
    QString user;
    QString script; // the shell's
    int copied = 0;
    int kept = 0;
    int shellCopied = 0;
    int shellKept = 0;
    std::vector<double> ours;
    std::vector<double> shell; // start-up taken off
};

// Each run merges every set through the program and then through the shell, taking back what each
// added, so that a busy moment of the machine hits both alike; the shell's start-up alone runs
// first. Returns the start-up's runs, or nothing when the shell failed.
std::optional<std::vector<double>> timeMerges(Database& system, const QString& systemPath,
                                              const QString& comparison, const std::vector<Side*>& sides)
{
    const qint64 lastRowid = system.scalar(QStringLiteral("select max(rowid) from transistor")).toLongLong();
    createRecordDatabase(comparison);
    std::vector<double> startup;
    for (int i = 0; i < kRuns; ++i) {
        startup.push_back(timeShellOnce(systemPath, QStringLiteral("select 1;")));
        for (Side* side : sides) {
            MergeRun::Request request;
            request.kind = MergeRun::Kind::Merge;
            request.sourcePath = side->user;
            request.targetPath = systemPath;
            request.comparisonPath = comparison;
            QElapsedTimer t;
            t.start();
            const MergeRun::Result result = MergeRun::run(request);
            side->ours.push_back(t.nsecsElapsed() / 1e6);
            side->copied = result.copied;
            side->kept = int(result.duplicateModels.size());
            restore(system, lastRowid, comparison);

            const double ms = timeShellOnce(systemPath, side->script);
            if (ms < 0 || startup.back() < 0)
                return std::nullopt;
            side->shell.push_back(ms);
            side->shellCopied = int(
                system.scalar(QStringLiteral("select count(*) from transistor where rowid > ?"), {lastRowid})
                    .toLongLong());
            side->shellKept = Database::open(comparison, DbFiles::password())
                                  ->scalar(QStringLiteral("select count(*) from transistor"))
                                  .toInt();
            restore(system, lastRowid, comparison);
        }
    }
    const double startupMs = figureOf(startup).median;
    for (Side* side : sides) {
        for (double& ms : side->shell)
            ms = std::max(0.0, ms - startupMs);
    }
    return startup;
}

const QStringList& mergeHeader()
{
    static const QStringList header = {QStringLiteral("records"),
                                       QStringLiteral("work"),
                                       QStringLiteral("copied / kept"),
                                       QStringLiteral("Quarvel (ms)"),
                                       QStringLiteral("sqlite3 shell (ms)"),
                                       QStringLiteral("ratio")};
    return header;
}

void printRow(int records, const char* work, const Side& s)
{
    const QString counts = QStringLiteral("%1 / %2 (shell %3 / %4)")
                               .arg(s.copied)
                               .arg(s.kept)
                               .arg(s.shellCopied)
                               .arg(s.shellKept);
    const Figure ours = figureOf(s.ours);
    const Figure shell = figureOf(s.shell);
    const Figure ratio = figureOf(pairRatios(s.ours, s.shell, kSmallestReferenceMs));
    std::printf("| %d | %s | %s | %s | %s | %s |\n", records, work, qPrintable(counts),
                qPrintable(shown(ours)), qPrintable(shown(shell)), qPrintable(shown(ratio)));
    RunRecord(QStringLiteral("The merge"), mergeHeader())
        .label(QString::number(records))
        .label(QString::fromUtf8(work))
        .label(counts)
        .value(ours)
        .value(shell)
        .value(ratio)
        .write();
}

// The Chinese and Greek merge against the ASCII merge of the same run, each run's pair.
void printAgainstAscii(int records, const char* who, const std::vector<double>& cjk,
                       const std::vector<double>& ascii)
{
    const Figure ratio = figureOf(pairRatios(cjk, ascii, kSmallestReferenceMs));
    const QString work =
        QStringLiteral("%1: Chinese and Greek models ÷ ASCII models").arg(QLatin1String(who));
    std::printf("| %d | %s | %s |\n", records, qPrintable(work), qPrintable(shown(ratio)));
    RunRecord(QStringLiteral("The merge, Chinese and Greek models against ASCII models"),
              {QStringLiteral("records"), QStringLiteral("merge of 500 user records, half duplicates"),
               QStringLiteral("ratio")})
        .label(QString::number(records))
        .label(work)
        .value(ratio)
        .write();
}
} // namespace

int mergeBenchmark(const QString& systemFile, const QString& workDir)
{
    const QString system = QFileInfo(systemFile).absoluteFilePath();
    const QString comparison = workDir + QStringLiteral("/merge-contrast.pvq");
    Side ascii;
    ascii.user = workDir + QStringLiteral("/merge-user-ascii.pvq");
    ascii.script = shellScript(ascii.user, comparison);
    Side cjk;
    cjk.user = workDir + QStringLiteral("/merge-user-cjk.pvq");
    cjk.script = shellScript(cjk.user, comparison);
    try {
        auto db = Database::open(system, DbFiles::password(), QStringLiteral("transistor"));
        const int records = db->scalar(QStringLiteral("select count(*) from transistor")).toInt();
        const qint64 lastRowid = db->scalar(QStringLiteral("select max(rowid) from transistor")).toLongLong();
        const auto same = [](const QString& model) { return model; };

        // Plain ASCII: the system database's own models, half of them typed again in lower case.
        const QList<QVariantList> asciiSample = systemSample(*db, records, same);
        writeUserDatabase(
            ascii.user, asciiSample, [](const QString& m) { return m.toLower(); },
            [](int i) { return QStringLiteral("NEWBENCH%1").arg(i, 4, 10, QLatin1Char('0')); });

        // Chinese and Greek: 250 such records added to the system database for the time of the run,
        // and typed again in other ASCII case (the shell's NOCASE finds those too).
        const QList<QVariantList> cjkSample =
            systemSample(*db, records, [](const QString& m) { return m + QStringLiteral("(国产β)"); });
        {
            Transaction t(*db);
            for (const QVariantList& record : cjkSample)
                db->exec(insertSql(), record);
            t.commit();
        }
        writeUserDatabase(
            cjk.user, cjkSample, [](const QString& m) { return m.toLower(); },
            [](int i) { return QStringLiteral("新品%1型(β)").arg(i, 4, 10, QLatin1Char('0')); });

        const std::optional<std::vector<double>> startup =
            timeMerges(*db, system, comparison, {&ascii, &cjk});
        db->exec(QStringLiteral("delete from transistor where rowid > ?"), {lastRowid});
        if (!startup)
            return 1;

        std::printf("| %s |\n", qPrintable(mergeHeader().join(QStringLiteral(" | "))));
        std::printf("|---:|---|---:|---:|---:|---:|\n");
        printRow(records, "merge of 500 user records, ASCII models, half duplicates", ascii);
        printRow(records, "merge of 500 user records, Chinese and Greek models, half duplicates", cjk);
        std::printf("\n| records | the same run, side by side | ratio |\n|---:|---|---:|\n");
        printAgainstAscii(records, "Quarvel", cjk.ours, ascii.ours);
        printAgainstAscii(records, "sqlite3 shell", cjk.shell, ascii.shell);
        const Figure startupMs = figureOf(*startup);
        std::printf(
            "\nEach figure: the median of %d runs (min–max); a run merges the ASCII set through the "
            "program, then through the shell, then the Chinese and Greek set alike. Each ratio is the "
            "median (min–max) of the runs' own ratios.\n",
            kRuns);
        std::printf("Quarvel: MergeRun::run as the merge window runs it (files opened, one transaction, the "
                    "duplicate test for every record, the comparison database filled).\n");
        std::printf("sqlite3 shell, both rows: one transaction on the same files; the duplicates go into the "
                    "comparison database with one insert … select … where exists (…), the rest into the "
                    "system database with one insert … select … where not exists (…); the model compared "
                    "with = collate nocase (the model index), the other eleven columns with ifnull(…, '') "
                    "= ifnull(…, '') collate nocase. NOCASE folds ASCII letters only: the duplicates here "
                    "differ in ASCII case alone, so the shell finds the same ones. Its start-up and opening "
                    "of the file (median %.2f ms, range %.2f–%.2f) is taken off every run.\n",
                    startupMs.median, startupMs.min, startupMs.max);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
