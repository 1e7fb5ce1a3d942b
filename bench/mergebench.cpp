// Times the merge of 500 user records, half of them already in the system database, through the
// program's own run, beside the sqlite3 shell doing the same work on the same files: one
// "insert … select … where not exists (…)" statement plus the duplicates' insert into the
// comparison database, in one transaction.

#include "mergebench.h"

#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/mergerun.h"
#include "platform/database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kUserRecords = 500;
constexpr int kRuns = 9;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void createRecordDatabase(const QString& path)
{
    QFile::remove(path);
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    db->exec(QStringLiteral("CREATE INDEX transistor_model ON transistor(型号 COLLATE NOCASE)"));
}

// 250 records copied from across the system database and 250 it does not hold, interleaved.
void writeUserDatabase(const QString& path, Database& system, int systemRows)
{
    createRecordDatabase(path);
    auto db = Database::open(path, DbFiles::password());
    const QString columns = Maintenance::columnList();
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("insert into transistor (%1) values (%2)").arg(columns, marks.join(QLatin1Char(',')));
    Transaction t(*db);
    const int step = std::max(1, systemRows / (kUserRecords / 2));
    for (int i = 0; i < kUserRecords / 2; ++i) {
        const auto existing = system.firstRow(
            QStringLiteral("select %1 from transistor where rowid = ?").arg(columns), {qint64(1 + i * step)});
        db->exec(insert, *existing);
        QVariantList fresh = *existing;
        fresh[Transistor::Model] = QStringLiteral("NEWBENCH%1").arg(i, 4, 10, QLatin1Char('0'));
        db->exec(insert, fresh);
    }
    t.commit();
}

// The same test as the program's duplicate test, written for the shell: every tested column equal
// ignoring case, Null equal to empty text; the model through the model index.
QString shellMatch(const QString& t, const QString& s)
{
    using namespace Transistor;
    QStringList terms;
    terms << QStringLiteral("%1.\"型号\" = %2.\"型号\" collate nocase").arg(t, s);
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
} // namespace

int mergeBenchmark(const QString& systemFile, const QString& workDir)
{
    const QString system = QFileInfo(systemFile).absoluteFilePath();
    const QString user = workDir + QStringLiteral("/merge-user.pvq");
    const QString comparison = workDir + QStringLiteral("/merge-contrast.pvq");
    try {
        auto db = Database::open(system, DbFiles::password(), QStringLiteral("transistor"));
        const int records = db->scalar(QStringLiteral("select count(*) from transistor")).toInt();
        const qint64 lastRowid = db->scalar(QStringLiteral("select max(rowid) from transistor")).toLongLong();
        writeUserDatabase(user, *db, records);
        createRecordDatabase(comparison);

        MergeRun::Request request;
        request.kind = MergeRun::Kind::Merge;
        request.sourcePath = user;
        request.targetPath = system;
        request.comparisonPath = comparison;
        // Runs of both alternate, so that a busy moment of the machine hits both alike.
        const QString script = shellScript(user, comparison);
        std::vector<double> ours;
        std::vector<double> startup;
        std::vector<double> shell;
        MergeRun::Result result;
        int shellCopied = 0;
        int shellKept = 0;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            result = MergeRun::run(request);
            ours.push_back(t.nsecsElapsed() / 1e6);
            restore(*db, lastRowid, comparison);

            startup.push_back(timeShellOnce(system, QStringLiteral("select 1;")));
            const double ms = timeShellOnce(system, script);
            if (ms < 0)
                return 1;
            shell.push_back(ms);
            shellCopied =
                int(db->scalar(QStringLiteral("select count(*) from transistor where rowid > ?"), {lastRowid})
                        .toLongLong());
            shellKept = Database::open(comparison, DbFiles::password())
                            ->scalar(QStringLiteral("select count(*) from transistor"))
                            .toInt();
            restore(*db, lastRowid, comparison);
        }
        const double shellMs = std::max(0.0, median(shell) - median(startup));
        const double oursMs = median(ours);
        std::printf("| records | work | copied / kept | Quarvel (ms) | sqlite3 shell (ms) | ratio |\n");
        std::printf("|---:|---|---:|---:|---:|---:|\n");
        std::printf("| %d | merge of %d user records, half duplicates | %d / %d (shell %d / %d) | %.2f | "
                    "%.2f | %.2f |\n",
                    records, kUserRecords, result.copied, int(result.duplicateModels.size()), shellCopied,
                    shellKept, oursMs, shellMs, shellMs > 0 ? oursMs / shellMs : 0.0);
        std::printf("| %d | (shell start-up taken off: %.2f ms) | | | | |\n", records, median(startup));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
