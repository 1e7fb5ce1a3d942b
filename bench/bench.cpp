// Times the model searches, the whole-table listing and the parametric query through the program's
// own statement builder, data control and grid, beside the same queries run by the sqlite3 shell on
// the same file.
//
//   QT_QPA_PLATFORM=offscreen quarvel_bench <file>...
//   quarvel_bench --merge <copy of a system database> <work folder>   (the merge benchmark)

#include "mergebench.h"

#include "core/dbfiles.h"
#include "data/parametricquery.h"
#include "data/records.h"
#include "platform/adodc.h"
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/units.h"
#include "query/listing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Case
{
    const char* name;
    RecordSource source; // what the program runs
    QString shellSql;    // the same query for the shell, with its builtin like
    int runs;
};

// A parametric query as the window's run builds it, and the same statement for the shell with its
// bound numbers written in (17 significant digits, so the shell compares the very same doubles).
Case paramCase(const char* name, const ParametricQuery::Input& in, int runs)
{
    const ParametricQuery::Statement s = ParametricQuery::build(in);
    QString shellSql;
    qsizetype next = 0;
    for (QChar ch : s.source.statement()) {
        if (ch == QLatin1Char('?'))
            shellSql += QString::number(s.source.params.at(next++).toDouble(), 'g', 17);
        else
            shellSql += ch;
    }
    return {name, s.source, shellSql, runs};
}

ParametricQuery::CriterionInput criterion(const char* op, const char* value, const char* low = "")
{
    return {true, QString::fromUtf8(op), QString::fromUtf8(low), QString::fromUtf8(value)};
}

// Milliseconds from the refresh until the grid has painted its first screen.
double timeProgram(DataGrid& grid, Adodc& adodc, const RecordSource& source, int& found)
{
    adodc.setRecordSource(source);
    QElapsedTimer t;
    t.start();
    adodc.Refresh();
    grid.grab(); // paints the visible rows, which fetches exactly their values
    const double ms = t.nsecsElapsed() / 1e6;
    found = adodc.recordset()->RecordCount();
    return ms;
}

double timeShellOnce(const QString& file, const QString& sql)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {file, sql});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// The shell's own start-up and opening of the file are taken off.
double timeShell(const QString& file, const QString& sql, int runs, double startup)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeShellOnce(file, sql);
        if (ms < 0)
            return -1;
        v.push_back(ms);
    }
    return std::max(0.0, median(v) - startup);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.size() == 3 && files.first() == QLatin1String("--merge"))
        return mergeBenchmark(files.at(1), files.at(2));
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: quarvel_bench <file>...\n");
        return 2;
    }

    std::printf("| records | query | rows found | Quarvel (ms) | sqlite3 shell (ms) | ratio |\n");
    std::printf("|---:|---|---:|---:|---:|---:|\n");
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        int records = 0;
        try {
            records = Database::open(path, DbFiles::password(), QStringLiteral("transistor"))
                          ->scalar(QStringLiteral("select count(*) from transistor"))
                          .toInt();
        } catch (const DbError& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.description()));
            return 1;
        }

        // Query window 1's grid at its design size.
        Adodc adodc;
        adodc.setConnectionString(DbFiles::connectionString(path));
        DataGrid grid;
        grid.setColumns(QueryListing::gridColumns());
        grid.setDataSource(&adodc);
        grid.resize(twipsToPx(11490), twipsToPx(4020));
        grid.show();

        const QString typed = QueryListing::searchText(QStringLiteral("2sc1815"));
        // Limit voltage >= 400 V; and current from 100 MA to 2 A, frequency > 100 MHZ, dissipation
        // <= 1 W together.
        ParametricQuery::Input oneCriterion;
        oneCriterion.criteria[ParametricQuery::Voltage] = criterion(">=", "400V");
        ParametricQuery::Input threeCriteria;
        threeCriteria.criteria[ParametricQuery::Current] = criterion("～", "2A", "100MA");
        threeCriteria.criteria[ParametricQuery::Frequency] = criterion(">", "100MHZ");
        threeCriteria.criteria[ParametricQuery::Power] = criterion("<=", "1W");

        const Case cases[] = {
            {"exact model search", Records::exactModel(typed),
             QStringLiteral("select * from transistor where 型号 like '2SC1815'"), 30},
            {"substring search", Records::similarModels(QStringLiteral("1815")),
             QStringLiteral("select * from transistor where 型号 like '%1815%'"), 5},
            {"list all, first screen", Records::allByModel(),
             QStringLiteral("select * from transistor order by 型号 collate nocase"), 5},
            paramCase("parametric, one criterion", oneCriterion, 5),
            paramCase("parametric, three criteria", threeCriteria, 5),
        };

        // The program keeps its connection open between queries; open it once first.
        adodc.setRecordSource(
            RecordSource::rowsOf(QStringLiteral("transistor"), QStringLiteral("where rowid = 0")));
        adodc.Refresh();
        std::vector<double> startup;
        for (int i = 0; i < 5; ++i)
            startup.push_back(timeShellOnce(path, QStringLiteral("select 1")));
        const double shellStartup = median(startup);

        for (const Case& c : cases) {
            std::vector<double> v;
            int found = 0;
            for (int i = 0; i < c.runs; ++i)
                v.push_back(timeProgram(grid, adodc, c.source, found));
            const double ours = median(v);
            const double shell = timeShell(path, c.shellSql, std::min(c.runs, 5), shellStartup);
            const QString shellText = shell < 0 ? QStringLiteral("n/a") : QString::number(shell, 'f', 2);
            const QString ratio = shell <= 0 ? QStringLiteral("-") : QString::number(ours / shell, 'f', 2);
            std::printf("| %d | %s | %d | %.2f | %s | %s |\n", records, c.name, found, ours,
                        qPrintable(shellText), qPrintable(ratio));
            std::fflush(stdout);
        }
        std::printf(
            "| %d | (grid rows on the first screen: %d; shell start-up taken off: %.2f ms) | | | | |\n",
            records, grid.visibleRows(), shellStartup);
    }
    return 0;
}
