// Times the upgrade of 500 records into the shipped system database through the merge window
// itself, its progress bar painting (offscreen platform), beside the merge of the same records,
// whose bar does not move: from the start of the run to its report. Every run starts from a fresh
// copy of the shipped files as the build generated them. Then the report of the run with 250
// duplicates in the program's own message box: from making the box until its text has painted.

#include "benchsupport.h"

#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "maintenance/datacomparator.h"
#include "maintenance/mergewindow.h"
#include "platform/forms.h"
#include "platform/messagedialog.h"
#include "platform/msghost.h"
#include "storage/database.h"
#include "support/controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr int kRecords = 500;
constexpr int kRuns = 9;

// Answers every box with No (the completion prompt: done) and notes when the first one came.
class ReportClock final : public MessageHost
{
public:
    void start()
    {
        m_reportMs = -1;
        m_clock.start();
    }
    double reportMs() const { return m_reportMs; }
    QString report() const { return m_report; }

    int msgBox(const QString& prompt, Mb::Buttons, Mb::Icon, const QString&) override
    {
        if (m_reportMs < 0) {
            m_reportMs = m_clock.nsecsElapsed() / 1e6;
            m_report = prompt;
        }
        return Mb::No;
    }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }

private:
    QElapsedTimer m_clock;
    double m_reportMs = -1;
    QString m_report;
};

// 500 records made of the system database's own: every one under a new model, or every other one
// as it stands (a record the system database holds).
void writeSource(const QString& path, const QString& system, bool halfHeld)
{
    copyFresh(QStringLiteral(QUARVEL_SHIPPED_DIR "/user.pvq"), path);
    const QString columns = Maintenance::columnList();
    const QList<QVariantList> shipped =
        Database::open(system, DbFiles::password())
            ->rows(QStringLiteral("select %1 from transistor order by rowid").arg(columns));
    auto db = Database::open(path, DbFiles::password());
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("insert into transistor (%1) values (%2)").arg(columns, marks.join(QLatin1Char(',')));
    Transaction t(*db);
    for (int i = 0; i < kRecords; ++i) {
        QVariantList record = shipped.at(i % shipped.size());
        if (halfHeld && i % 2 == 0)
            record = shipped.at((i / 2) % shipped.size());
        else
            record[Transistor::Model] = QStringLiteral("UPG%1").arg(i, 4, 10, QLatin1Char('0'));
        db->exec(insert, record);
    }
    t.commit();
}

struct Sample
{
    double ms = -1;
    int paints = 0;
    QString report;
};

Sample runOnce(bool upgrade, const QString& source, ReportClock& host)
{
    // Every run starts from the shipped files, with the comparator closed.
    Forms::unload<DataComparator>();
    copyFresh(QStringLiteral(QUARVEL_SHIPPED_DIR "/data.pvq"), DbFiles::systemPath());
    copyFresh(QStringLiteral(QUARVEL_SHIPPED_DIR "/Contrast.pvq"), DbFiles::contrastPath());
    if (upgrade)
        MergeWindow::openForUpgrade();
    else
        MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    control<QLineEdit>(w, "Text1")->setText(source);
    control<QPushButton>(w, "Command3")->click();
    control<QTimer>(w, "Timer1")->stop(); // the run is started below, on the clock
    // The window and its busy overlay are painted before the clock starts.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    PaintCounter paints;
    control<QProgressBar>(w, "PB")->installEventFilter(&paints);
    host.start();
    w->run(); // a report with duplicates unloads the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {host.reportMs(), paints.count, host.report()};
}

// Milliseconds from making the program's message box with `prompt` until its text has painted on
// the screen; -1 when it did not paint.
double timeReportBox(const QString& prompt)
{
    QElapsedTimer clock;
    clock.start();
    MessageDialog box(prompt, Mb::Buttons::OKCancel, Mb::Icon::Warning, QString());
    PaintCounter paints;
    box.textLabel()->installEventFilter(&paints);
    box.show();
    while (paints.count == 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = clock.nsecsElapsed() / 1e6;
    box.hide();
    return paints.count > 0 ? ms : -1;
}

const QStringList& upgradeHeader()
{
    static const QStringList header = {QStringLiteral("system records"),
                                       QStringLiteral("work, through the merge window (offscreen)"),
                                       QStringLiteral("bar paintings"), QStringLiteral("Quarvel (ms)")};
    return header;
}

void printRow(int systemRecords, const QString& work, std::optional<int> paints, const Figure& f)
{
    std::printf("| %d | %s | %s | %s |\n", systemRecords, qPrintable(work),
                paints ? qPrintable(QString::number(*paints)) : "", qPrintable(shown(f)));
    std::fflush(stdout);
    RunRecord record(QStringLiteral("The upgrade beside the merge"), upgradeHeader());
    record.label(QString::number(systemRecords)).label(work);
    if (paints)
        record.count(*paints);
    else
        record.label(QString());
    record.value(f).write();
}

// The report box after one untimed showing; prints its row.
bool measureReportBox(const QString& prompt, int systemRecords, int duplicates)
{
    std::vector<double> v;
    for (int i = 0; i <= kRuns; ++i) {
        const double ms = timeReportBox(prompt);
        if (ms < 0) {
            std::fprintf(stderr, "the report box did not paint\n");
            return false;
        }
        if (i > 0)
            v.push_back(ms);
    }
    printRow(systemRecords,
             QStringLiteral("the report box for %1 duplicates (%2 characters), made until painted")
                 .arg(duplicates)
                 .arg(prompt.size()),
             std::nullopt, figureOf(v));
    return true;
}

// Upgrade and merge of one source, alternating so that a busy moment of the machine hits both
// alike, after one untimed run of each; prints their rows, and the ratio of each run's pair.
bool measure(const QString& source, const char* what, int systemRecords, ReportClock& host,
             QString* report = nullptr)
{
    std::vector<double> upgrade, merge;
    Sample lastUpgrade, lastMerge;
    for (int i = 0; i <= kRuns; ++i) {
        for (bool up : {true, false}) {
            const Sample s = runOnce(up, source, host);
            if (s.ms < 0) {
                std::fprintf(stderr, "no report\n");
                return false;
            }
            if (i > 0)
                (up ? upgrade : merge).push_back(s.ms);
            (up ? lastUpgrade : lastMerge) = s;
        }
    }
    printRow(systemRecords,
             QStringLiteral("upgrade of %1 records, %2, with its progress bar")
                 .arg(kRecords)
                 .arg(QLatin1String(what)),
             lastUpgrade.paints, figureOf(upgrade));
    printRow(systemRecords, QStringLiteral("merge of the same records (%1)").arg(QLatin1String(what)),
             lastMerge.paints, figureOf(merge));
    printRow(systemRecords, QStringLiteral("upgrade ÷ merge (%1), each run's pair").arg(QLatin1String(what)),
             std::nullopt, figureOf(pairRatios(upgrade, merge, kSmallestReferenceMs)));
    std::printf("| | (the clock stops at \"%s…\") | | |\n", qPrintable(lastUpgrade.report.left(12)));
    std::fflush(stdout);
    if (report)
        *report = lastUpgrade.report;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    ProgramFolder::setPath(dir.path());
    for (const char* name : {"data.pvq", "user.pvq", "Contrast.pvq", "set.pvq"}) {
        if (!copyFresh(QStringLiteral(QUARVEL_SHIPPED_DIR "/") + QLatin1String(name),
                       ProgramFolder::file(QLatin1String(name)))) {
            std::fprintf(stderr, "%s: the shipped %s is missing\n", QUARVEL_SHIPPED_DIR, name);
            return 1;
        }
    }
    const QString allNew = ProgramFolder::file(QStringLiteral("upgrade-new.pvq"));
    const QString halfHeld = ProgramFolder::file(QStringLiteral("upgrade-half.pvq"));
    int systemRecords = 0;
    try {
        writeSource(allNew, DbFiles::systemPath(), false);
        writeSource(halfHeld, DbFiles::systemPath(), true);
        systemRecords = Database::open(DbFiles::systemPath(), DbFiles::password())
                            ->scalar(QStringLiteral("select count(*) from transistor"))
                            .toInt();
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }

    ReportClock host;
    setMessageHost(&host);
    Forms::setModalRunner([](Form* f) { f->show(); }); // the window shows without a nested loop

    std::printf("Each figure: the median of %d runs (min–max), after one untimed run.\n\n", kRuns);
    std::printf("| %s |\n|---:|---|---:|---:|\n", qPrintable(upgradeHeader().join(QStringLiteral(" | "))));
    QString report;
    const bool ok = measure(allNew, "all new", systemRecords, host) &&
                    measure(halfHeld, "half of them held", systemRecords, host, &report) &&
                    measureReportBox(report, systemRecords, kRecords / 2);
    Forms::discardAll();
    setMessageHost(nullptr);
    return ok ? 0 : 1;
}
