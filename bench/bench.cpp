// Times the model searches, the whole-table listing (its first screen and the jump to its last
// record) and the parametric query through the program's own statement builder, record binding and
// grid, beside the same queries run by the sqlite3 shell on the same file: once as typed there, every
// row written out, and once reading only the row ids, as the program does; each program run is
// followed at once by the shell's, and each ratio is the median of those pairs' own ratios.
// With QUARVEL_BENCH_RESULTS naming a file, every table row of the run is appended to it.
//
//   QT_QPA_PLATFORM=offscreen quarvel_bench <file>...
//   quarvel_bench --merge <copy of a system database> <work folder>   (the merge benchmark)
//   quarvel_bench --first-lookup   (the first lookup of a non-ASCII model in a fresh process)
//   quarvel_bench --query-window <file>   (查看全部数据 in the program's own query window 1)
//   quarvel_bench --summary <file>   (each figure of the runs appended to <file>: median and range)

#include "benchsupport.h"
#include "mergebench.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/parametricquery.h"
#include "data/records.h"
#include "platform/application.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/units.h"
#include "query/querywindow1.h"
#include "shell/mainwindow.h"
#include "shell/windowrequests.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "workspace/querylisting.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr int kMinRuns = 5;
// Pairs of the program's query and the shell's references for each search.
constexpr int kPairs = 7;
// The exact search is quick and noisy: more pairs.
constexpr int kExactPairs = 15;

// A double as an expression the shell evaluates to the very same number: its integer significand
// scaled by powers of two, every step exact. A decimal literal need not read back as the same double.
QString exactNumber(double x)
{
    if (x == 0 || !std::isfinite(x))
        return QString::number(x, 'g', 17);
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent); // x = fraction · 2^exponent, 0.5 <= |fraction| < 1
    auto significand = static_cast<qint64>(std::ldexp(fraction, 53));
    int shift = exponent - 53; // x = significand · 2^shift
    while (significand % 2 == 0) {
        significand /= 2;
        ++shift;
    }
    QString expr = QStringLiteral("(%1 * 1.0").arg(significand);
    while (shift != 0) {
        const int step = std::min(std::abs(shift), 62);
        expr +=
            (shift < 0 ? QStringLiteral(" / ") : QStringLiteral(" * ")) + QString::number(qint64(1) << step);
        shift += shift < 0 ? step : -step;
    }
    return expr + QLatin1Char(')');
}

// A statement for the shell with its values bound as the program binds them: the shell's
// `.parameter set` gives each ? in turn its value, texts quoted and doubles exact, and the
// statement runs `repeat` times.
QString shellScript(const QString& sql, const QVariantList& params, int repeat = 1)
{
    QString script;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        QString value;
        if (v.typeId() == QMetaType::QString)
            value = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) +
                    QLatin1Char('\'');
        else if (v.typeId() == QMetaType::Double)
            value = exactNumber(v.toDouble());
        else
            value = QString::number(v.toLongLong());
        // The dot-command reads its argument between double quotes, with backslash escapes.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        script += QStringLiteral(".parameter set ?%1 \"%2\"\n").arg(QString::number(i + 1), value);
    }
    for (int i = 0; i < repeat; ++i)
        script += sql + QStringLiteral(";\n");
    return script;
}

struct Case
{
    const char* name;
    RecordSource source; // what the program runs
    // The query a user would type into the shell, with its builtin like, and its bound values.
    QString shellSql;
    QVariantList shellParams;
    int pairs;
    // Times the shell runs the statement in one start: a query quicker than the shell's start-up
    // is only measured apart from it over many runs.
    int shellRepeat = 1;
};

// The program's own row-id statement: what it reads before its first screen.
QString rowIdSql(const RecordSource& source)
{
    return QStringLiteral("select rowid from ") + source.table +
           (source.clause.isEmpty() ? QString() : QLatin1Char(' ') + source.clause);
}

// A parametric query as the window's run builds it; the shell runs the very same statement.
Case paramCase(const char* name, const ParametricQuery::Input& in, int pairs)
{
    const ParametricQuery::Statement s = ParametricQuery::build(in);
    return {name, s.source, s.source.statement(), s.source.params, pairs};
}

// The texts carry their units, so no unit is taken from the unit buttons.
ParametricQuery::CriterionInput criterion(const char* op, const char* value, const char* low = "")
{
    return {true,     QString::fromUtf8(op), QString::fromUtf8(low), QString::fromUtf8(value), QString(),
            QString()};
}

// Milliseconds from the refresh until the grid has painted its first screen.
double timeProgram(DataGrid& grid, RecordBinding& binding, const RecordSource& source, int& found)
{
    binding.setRecordSource(source);
    QElapsedTimer t;
    t.start();
    binding.refresh();
    grid.grab(); // paints the visible rows, which fetches exactly their values
    const double ms = t.nsecsElapsed() / 1e6;
    found = binding.recordset()->count();
    return ms;
}

void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// Milliseconds from Ctrl+End on a listing's first screen until the last record's row has painted;
// -1 when the last row did not show.
double timeLastRecord(DataGrid& grid, RecordBinding& binding, const RecordSource& source, int& found)
{
    binding.setRecordSource(source);
    binding.refresh();
    grid.grab();
    found = binding.recordset()->count();
    QTableView* view = grid.view();
    QElapsedTimer t;
    t.start();
    pressKey(view, Qt::Key_End, Qt::ControlModifier);
    grid.grab();
    const double ms = t.nsecsElapsed() / 1e6;
    const bool shown = binding.recordset()->position() == found - 1 &&
                       view->rowAt(view->viewport()->height() - 1) == found - 1;
    return shown ? ms : -1;
}

// Runs a script in the shell on `file`, given on its input: milliseconds from its start to its
// exit, or -1 when it failed. Its output goes to `output`, or to /dev/null.
double runShell(const QString& file, const QString& script, QByteArray* output = nullptr)
{
    QProcess p;
    if (!output)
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
    const double ms = t.nsecsElapsed() / 1e6;
    if (output)
        *output = p.readAllStandardOutput();
    return ms;
}

// The rows the shell finds with `sql` and its values; -1 when it failed.
qint64 shellCount(const QString& file, const QString& sql, const QVariantList& params)
{
    QByteArray out;
    if (runShell(file, shellScript(QStringLiteral("select count(*) from (") + sql + QLatin1Char(')'), params),
                 &out) < 0)
        return -1;
    bool ok = false;
    const qint64 n = out.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// In a process of its own: the first lookup of a model that is not plain ASCII, then the same
// lookup again, in milliseconds, written out as two numbers.
int firstLookupOnce()
{
    const QString model = QStringLiteral("2SC1815(国产β)");
    QElapsedTimer t;
    t.start();
    const Records::ModelCondition first = Records::sameModel(model);
    const double firstMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const Records::ModelCondition again = Records::sameModel(model);
    const double againMs = t.nsecsElapsed() / 1e6;
    if (first.form != Records::ModelForm::CaseVariants || again.params != first.params)
        return 1;
    std::printf("%f %f\n", firstMs, againMs);
    return 0;
}

// The first non-ASCII lookup after start, each run a fresh process, beside the same lookup once the
// process has made one.
int firstLookup(const QString& self)
{
    std::vector<double> first, again;
    for (int i = 0; i < 9; ++i) {
        QProcess p;
        p.start(self, {QStringLiteral("--first-lookup-once")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "the lookup failed\n");
            return 1;
        }
        const QStringList figures = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
        first.push_back(figures.value(0).toDouble());
        again.push_back(figures.value(1).toDouble());
    }
    const QStringList header = {QStringLiteral("lookup of the model 2SC1815(国产β) (its case variants)"),
                                QStringLiteral("median (ms), 9 processes"), QStringLiteral("range (ms)")};
    std::printf("\n| %s |\n|---|---:|---|\n", qPrintable(header.join(QStringLiteral(" | "))));
    for (const auto& [name, v] :
         {std::pair{"the first after start", figureOf(first)}, std::pair{"the next one", figureOf(again)}}) {
        std::printf("| %s | %.3f | %.3f–%.3f |\n", name, v.median, v.min, v.max);
        RunRecord(QStringLiteral("The first non-ASCII model lookup"), header.mid(0, 2))
            .label(QString::fromUtf8(name))
            .value(v)
            .write();
    }
    return 0;
}

// A program folder of the shipped files whose system database is `file`.
bool makeProgramFolder(const QString& folder, const QString& file)
{
    const QDir shipped(QStringLiteral(QUARVEL_SHIPPED_DIR));
    QDirIterator it(shipped.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = shipped.relativeFilePath(it.next());
        if (relative == QLatin1String("data.pvq") || relative == QLatin1String(".generated"))
            continue;
        const QString target = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).path());
        if (!copyFresh(it.filePath(), target))
            return false;
    }
    return QFile::link(QFileInfo(file).absoluteFilePath(), folder + QStringLiteral("/data.pvq"));
}

// 查看全部数据 in query window 1 as the program opens it, maximised in its maximised main window on
// the platform's screen, with the program's fonts: milliseconds from the press until the grid has
// painted its first screen.
int queryWindowListing(const QString& file)
{
    Application::useProgramFonts();

    QTemporaryDir folder;
    if (!folder.isValid() || !makeProgramFolder(folder.path(), file)) {
        std::fprintf(stderr, "cannot make a program folder with %s\n", qPrintable(file));
        return 1;
    }
    ProgramFolder::setPath(folder.path());
    WindowRequests::install();
    globals().inputHintOn = false;
    MainWindow* main = Forms::get<MainWindow>();
    main->showMaximized();
    QueryWindow1* window = Forms::get<QueryWindow1>();
    auto* listAll = window->findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("DataGrid1"));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!listAll || !grid || !window->isVisible()) {
        std::fprintf(stderr, "query window 1 did not open\n");
        return 1;
    }

    PaintCounter paints;
    grid->view()->viewport()->installEventFilter(&paints);
    std::vector<double> v;
    for (int i = 0; i <= 2 * kMinRuns; ++i) {
        paints.count = 0;
        QElapsedTimer t;
        t.start();
        listAll->click();
        while (paints.count == 0 && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (i > 0) // the first, untimed, opens the connection
            v.push_back(t.nsecsElapsed() / 1e6);
    }
    const QSize screen = main->screen()->geometry().size();
    const QString work =
        QStringLiteral("list all through query window 1, maximised (screen %1 × %2, grid %3 × "
                       "%4, %5 rows on the first screen)")
            .arg(screen.width())
            .arg(screen.height())
            .arg(grid->width())
            .arg(grid->height())
            .arg(grid->visibleRows());
    const Figure listing = figureOf(v);
    std::printf("\n| records | work | Quarvel (ms): median (min–max) |\n|---:|---|---:|\n");
    std::printf("| %d | %s | %s |\n", grid->model()->rowCount(), qPrintable(work),
                qPrintable(shown(listing)));
    RunRecord(QStringLiteral("Query window 1's listing"),
              {QStringLiteral("records"), QStringLiteral("work"), QStringLiteral("Quarvel (ms)")})
        .label(QString::number(grid->model()->rowCount()))
        .label(work)
        .value(listing)
        .write();
    Forms::discardAll();
    return 0;
}

// The program's query and the shell's two references, side by side.
struct Pairs
{
    int found = 0;
    std::vector<double> ours;
    std::vector<double> allColumns; // the shell's, start-up taken off
    std::vector<double> rowIds;     // the same
    Figure startup;
};

// Each pair runs the program's query, the shell's start-up alone and the shell's two references,
// one after the other, so that a busy moment of the machine hits all alike. The shell's start-up
// and opening of the file (its median over the pairs) is taken off each of its runs; it binds
// the same values first.
std::optional<Pairs> measurePairs(DataGrid& grid, RecordBinding& binding, const QString& path, const Case& c)
{
    const QString allColumns = shellScript(c.shellSql, c.shellParams, c.shellRepeat);
    const QString rowIds = shellScript(rowIdSql(c.source), c.source.params, c.shellRepeat);
    const QString startupOnly = shellScript(QStringLiteral("select 1"), c.source.params);
    Pairs p;
    std::vector<double> startup;
    for (int i = 0; i < c.pairs; ++i) {
        p.ours.push_back(timeProgram(grid, binding, c.source, p.found));
        startup.push_back(runShell(path, startupOnly));
        p.allColumns.push_back(runShell(path, allColumns));
        p.rowIds.push_back(runShell(path, rowIds));
        if (startup.back() < 0 || p.allColumns.back() < 0 || p.rowIds.back() < 0)
            return std::nullopt;
    }
    p.startup = figureOf(startup);
    for (auto* v : {&p.allColumns, &p.rowIds}) {
        for (double& ms : *v)
            ms = std::max(0.0, ms - p.startup.median) / c.shellRepeat;
    }
    return p;
}

// The ratio of each pair, as a figure; none when the reference is too small to divide by.
Figure ratioOf(const std::vector<double>& ours, const std::vector<double>& reference)
{
    if (figureOf(reference).median < kSmallestReferenceMs)
        return {};
    return figureOf(pairRatios(ours, reference, kSmallestReferenceMs));
}

const QStringList& searchHeader()
{
    static const QStringList header = {QStringLiteral("records"),
                                       QStringLiteral("query"),
                                       QStringLiteral("rows found"),
                                       QStringLiteral("Quarvel (ms)"),
                                       QStringLiteral("shell, all columns as text (ms)"),
                                       QStringLiteral("ratio"),
                                       QStringLiteral("shell, row ids only (ms)"),
                                       QStringLiteral("ratio")};
    return header;
}

void printRow(int records, const char* name, int found, const Figure& ours, const Figure& allColumns,
              const Figure& allColumnsRatio, const Figure& rowIds, const Figure& rowIdsRatio)
{
    const auto cell = [](const Figure& f) { return f.measured() ? shown(f) : QStringLiteral("-"); };
    std::printf("| %d | %s | %d | %s | %s | %s | %s | %s |\n", records, name, found, qPrintable(shown(ours)),
                qPrintable(cell(allColumns)), qPrintable(cell(allColumnsRatio)), qPrintable(cell(rowIds)),
                qPrintable(cell(rowIdsRatio)));
    std::fflush(stdout);
    RunRecord(QStringLiteral("Searches, listings and the parametric query"), searchHeader())
        .label(QString::number(records))
        .label(QString::fromUtf8(name))
        .label(QString::number(found))
        .value(ours)
        .value(allColumns)
        .value(allColumnsRatio)
        .value(rowIds)
        .value(rowIdsRatio)
        .write();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.size() == 3 && files.first() == QLatin1String("--merge"))
        return mergeBenchmark(files.at(1), files.at(2));
    if (files == QStringList{QStringLiteral("--first-lookup-once")})
        return firstLookupOnce();
    if (files == QStringList{QStringLiteral("--first-lookup")})
        return firstLookup(QCoreApplication::applicationFilePath());
    if (files.size() == 2 && files.first() == QLatin1String("--query-window"))
        return queryWindowListing(files.at(1));
    if (files.size() == 2 && files.first() == QLatin1String("--summary"))
        return summarizeRuns(files.at(1));
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: quarvel_bench <file>...\n");
        return 2;
    }

    std::printf(
        "Each figure: the median of %d pairs (%d for the exact search) in milliseconds (min–max). A pair "
        "runs "
        "the program's query and then the shell's references on the same file, one after the other; each "
        "ratio is the median (min–max) of the pairs' own ratios. Shell references, their values bound as "
        "the program binds them:\n"
        "- all columns as text: the query as typed into the shell (select * ...; for the parametric query "
        "the program's own statement), every row found written out as text (to /dev/null);\n"
        "- row ids only: select rowid with the program's own where/order clause, the row ids "
        "written out: what the program reads before its first screen.\n\n",
        kPairs, kExactPairs);
    std::printf("| %s |\n", qPrintable(searchHeader().join(QStringLiteral(" | "))));
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|\n");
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
        RecordBinding binding;
        binding.setConnectionString(DbFiles::connectionString(path));
        DataGrid grid;
        grid.setColumns(QueryListing::gridColumns());
        grid.setDataSource(&binding);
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
        // The keyword alone: eleven text columns of every row, a maker's name found in many.
        ParametricQuery::Input keyword;
        keyword.keywordOn = true;
        keyword.keyword = QStringLiteral("nec");

        const Case cases[] = {
            {"exact model search",
             Records::exactModel(typed),
             QStringLiteral("select * from transistor where 型号 like '2SC1815'"),
             {},
             kExactPairs,
             100},
            {"substring search",
             Records::similarModels(QStringLiteral("1815")),
             QStringLiteral("select * from transistor where 型号 like '%1815%'"),
             {},
             kPairs},
            {"list all, first screen",
             Records::allByModel(),
             QStringLiteral("select * from transistor order by 型号 collate nocase"),
             {},
             kPairs},
            paramCase("parametric, one criterion", oneCriterion, kPairs),
            paramCase("parametric, three criteria", threeCriteria, kPairs),
            paramCase("parametric, keyword", keyword, kPairs),
        };

        // The program keeps its connection open between queries; open it once first.
        binding.setRecordSource(
            RecordSource::rowsOf(QStringLiteral("transistor"), QStringLiteral("where rowid = 0")));
        binding.refresh();

        Figure firstScreen;
        std::vector<double> startups; // the shell's start-up, each case's median
        for (const Case& c : cases) {
            const std::optional<Pairs> p = measurePairs(grid, binding, path, c);
            if (!p)
                return 1;
            // The shell must find what the program finds: the references are the same query.
            for (const auto& [sql, params] :
                 {std::pair{c.shellSql, c.shellParams}, std::pair{rowIdSql(c.source), c.source.params}}) {
                const qint64 shellFound = shellCount(path, sql, params);
                if (shellFound != p->found) {
                    std::fprintf(stderr, "%s: the shell found %lld rows with %s, the program %d\n", c.name,
                                 static_cast<long long>(shellFound), qPrintable(sql), p->found);
                    return 1;
                }
            }
            const Figure ours = figureOf(p->ours);
            if (c.source == Records::allByModel())
                firstScreen = ours;
            startups.push_back(p->startup.median);
            printRow(records, c.name, p->found, ours, figureOf(p->allColumns),
                     ratioOf(p->ours, p->allColumns), figureOf(p->rowIds), ratioOf(p->ours, p->rowIds));
        }

        // The last record of the whole listing, one Ctrl+End away from its first screen.
        std::vector<double> v;
        int found = 0;
        for (int i = 0; i < 2 * kMinRuns; ++i) {
            const double ms = timeLastRecord(grid, binding, Records::allByModel(), found);
            if (ms < 0) {
                std::fprintf(stderr, "Ctrl+End did not show the last record\n");
                return 1;
            }
            v.push_back(ms);
        }
        const Figure lastRecord = figureOf(v);
        printRow(records, "list all, Ctrl+End to the last record", found, lastRecord, Figure(), Figure(),
                 Figure(), Figure());
        std::printf("| %d | (last record / first screen, medians: %.3f; grid rows on the first screen: %d; "
                    "shell start-up taken off: %.2f–%.2f ms, the cases' medians) | | | | | | |\n",
                    records, lastRecord.median / firstScreen.median, grid.visibleRows(),
                    figureOf(startups).min, figureOf(startups).max);
    }
    return 0;
}
