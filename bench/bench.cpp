// Times the model searches, the whole-table listing (its first screen and the jump to its last
// record) and the parametric query through the program's own statement builder, record binding and
// grid, beside the same queries run by the sqlite3 shell on the same file: once as typed there, every
// row written out, and once reading only the row ids, as the program does.
//
//   QT_QPA_PLATFORM=offscreen quarvel_bench <file>...
//   quarvel_bench --merge <copy of a system database> <work folder>   (the merge benchmark)
//   quarvel_bench --first-lookup   (the first lookup of a non-ASCII model in a fresh process)
//   quarvel_bench --query-window <file>   (查看全部数据 in the program's own query window 1)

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
#include <cstdio>
#include <vector>

namespace {
// A figure as the median of its runs, with their range.
struct Figure
{
    double median = -1; // below zero: not measured
    double min = 0;
    double max = 0;
};

Figure figure(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

QString text(const Figure& f)
{
    if (f.median < 0)
        return QStringLiteral("n/a");
    return QStringLiteral("%1 (%2–%3)")
        .arg(QString::number(f.median, 'f', 2), QString::number(f.min, 'f', 2),
             QString::number(f.max, 'f', 2));
}

// A reference under 0.1 ms is noise to divide by: the same bench gave ratios of 50 and 7,500.
constexpr double kSmallestReferenceMs = 0.1;

QString ratio(const Figure& ours, const Figure& reference)
{
    return ours.median < 0 || reference.median < kSmallestReferenceMs
               ? QStringLiteral("-")
               : QString::number(ours.median / reference.median, 'f', 2);
}

constexpr int kMinRuns = 5;

// A statement with its bound values written in, for the shell: texts quoted, doubles with 17
// significant digits so that the shell compares the very same numbers.
QString writtenIn(const QString& sql, const QVariantList& params)
{
    QString out;
    qsizetype next = 0;
    for (QChar ch : sql) {
        if (ch != QLatin1Char('?')) {
            out += ch;
            continue;
        }
        const QVariant v = params.at(next++);
        if (v.typeId() == QMetaType::QString)
            out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) +
                   QLatin1Char('\'');
        else
            out += QString::number(v.toDouble(), 'g', 17);
    }
    return out;
}

struct Case
{
    const char* name;
    RecordSource source; // what the program runs
    QString shellSql;    // the query a user would type into the shell, with its builtin like
    int runs;
    // Times the shell runs the statement in one start: a query quicker than the shell's start-up
    // is only measured apart from it over many runs.
    int shellRepeat = 1;
};

// The program's own row-id statement: what it reads before its first screen.
QString rowIdSql(const RecordSource& source)
{
    return writtenIn(QStringLiteral("select rowid from ") + source.table +
                         (source.clause.isEmpty() ? QString() : QLatin1Char(' ') + source.clause),
                     source.params);
}

// A parametric query as the window's run builds it, and the same statement for the shell.
Case paramCase(const char* name, const ParametricQuery::Input& in, int runs)
{
    const ParametricQuery::Statement s = ParametricQuery::build(in);
    return {name, s.source, writtenIn(s.source.statement(), s.source.params), runs};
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

// The shell's own start-up and opening of the file are taken off each run.
Figure timeShell(const QString& file, const QString& sql, int runs, int repeat, double startup)
{
    QString script;
    for (int i = 0; i < repeat; ++i)
        script += sql + QStringLiteral(";\n");
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeShellOnce(file, script);
        if (ms < 0)
            return {};
        v.push_back(std::max(0.0, ms - startup) / repeat);
    }
    return figure(v);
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
    std::printf(
        "\n| lookup of the model 2SC1815(国产β) (its case variants) | median (ms), 9 processes | range "
        "(ms) |\n");
    std::printf("|---|---:|---|\n");
    for (const auto& [name, v] :
         {std::pair{"the first after start", figure(first)}, std::pair{"the next one", figure(again)}})
        std::printf("| %s | %.3f | %.3f–%.3f |\n", name, v.median, v.min, v.max);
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
    std::printf("\n| records | work | Quarvel (ms): median (min–max) |\n|---:|---|---:|\n");
    std::printf("| %d | list all through query window 1, maximised (screen %d × %d, grid %d × %d, %d rows "
                "on the first screen) | %s |\n",
                grid->model()->rowCount(), screen.width(), screen.height(), grid->width(), grid->height(),
                grid->visibleRows(), qPrintable(text(figure(v))));
    Forms::discardAll();
    return 0;
}

void printRow(int records, const char* name, int found, const Figure& ours, const Figure& allColumns,
              const Figure& rowIds)
{
    std::printf("| %d | %s | %d | %s | %s | %s | %s | %s |\n", records, name, found, qPrintable(text(ours)),
                qPrintable(text(allColumns)), qPrintable(ratio(ours, allColumns)), qPrintable(text(rowIds)),
                qPrintable(ratio(ours, rowIds)));
    std::fflush(stdout);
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
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: quarvel_bench <file>...\n");
        return 2;
    }

    std::printf("Each figure: median of the runs in milliseconds (min–max). Shell references, on the same "
                "file:\n"
                "- all columns as text: the query as typed into the shell (select * ...), every row "
                "found written out as text (to /dev/null);\n"
                "- row ids only: select rowid with the program's own where/order clause, the row ids "
                "written out: what the program reads before its first screen.\n\n");
    std::printf("| records | query | rows found | Quarvel (ms) | sqlite3 shell, all columns as text (ms) | "
                "ratio | sqlite3 shell, row ids only (ms) | ratio |\n");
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
            {"exact model search", Records::exactModel(typed),
             QStringLiteral("select * from transistor where 型号 like '2SC1815'"), 30, 100},
            {"substring search", Records::similarModels(QStringLiteral("1815")),
             QStringLiteral("select * from transistor where 型号 like '%1815%'"), kMinRuns},
            {"list all, first screen", Records::allByModel(),
             QStringLiteral("select * from transistor order by 型号 collate nocase"), kMinRuns},
            paramCase("parametric, one criterion", oneCriterion, kMinRuns),
            paramCase("parametric, three criteria", threeCriteria, kMinRuns),
            paramCase("parametric, keyword", keyword, kMinRuns),
        };

        // The program keeps its connection open between queries; open it once first.
        binding.setRecordSource(
            RecordSource::rowsOf(QStringLiteral("transistor"), QStringLiteral("where rowid = 0")));
        binding.refresh();
        std::vector<double> startup;
        for (int i = 0; i < kMinRuns; ++i)
            startup.push_back(timeShellOnce(path, QStringLiteral("select 1")));
        const double shellStartup = figure(startup).median;

        Figure firstScreen;
        for (const Case& c : cases) {
            std::vector<double> v;
            int found = 0;
            for (int i = 0; i < c.runs; ++i)
                v.push_back(timeProgram(grid, binding, c.source, found));
            const Figure ours = figure(v);
            if (c.source == Records::allByModel())
                firstScreen = ours;
            const int shellRuns = std::max(kMinRuns, std::min(c.runs, 9));
            printRow(records, c.name, found, ours,
                     timeShell(path, c.shellSql, shellRuns, c.shellRepeat, shellStartup),
                     timeShell(path, rowIdSql(c.source), shellRuns, c.shellRepeat, shellStartup));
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
        const Figure lastRecord = figure(v);
        printRow(records, "list all, Ctrl+End to the last record", found, lastRecord, Figure(), Figure());
        std::printf(
            "| %d | (last record / first screen: %s; grid rows on the first screen: %d; shell start-up "
            "taken off: %.2f ms) | | | | | | |\n",
            records, qPrintable(ratio(lastRecord, firstScreen)), grid.visibleRows(), shellStartup);
    }
    return 0;
}
