// Times the upgrade of 500 records into the shipped system database through the merge window
// itself, its progress bar painting (offscreen platform), beside the merge of the same records,
// whose bar does not move: from the start of the run to its report. Every run starts from a fresh
// copy of the shipped files as the build generated them.

#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "maintenance/mergewindow.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msghost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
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

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        Q_UNUSED(style);
        Q_UNUSED(title);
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

// Counts the paintings of one widget.
class PaintCounter final : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

bool copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

// 500 records the system database lacks: its own records under new models.
void writeSource(const QString& path, const QString& system)
{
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
    if (upgrade)
        MergeWindow::openForUpgrade();
    else
        MergeWindow::openForMerge();
    MergeWindow* w = Forms::get<MergeWindow>();
    w->sourcePathEdit->setText(source);
    w->startButton->click();
    w->runTimer->stop(); // the run is started below, on the clock
    // The window and its busy overlay are painted before the clock starts.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    PaintCounter paints;
    w->progressBar->installEventFilter(&paints);
    host.start();
    w->run();
    w->progressBar->removeEventFilter(&paints);
    return {host.reportMs(), paints.count, host.report()};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString shipped = QStringLiteral(QUARVEL_SHIPPED_DIR);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    ProgramFolder::setPath(dir.path());
    for (const char* name : {"data.pvq", "user.pvq", "Contrast.pvq", "set.pvq"}) {
        if (!copyFresh(shipped + QLatin1Char('/') + QLatin1String(name),
                       ProgramFolder::file(QLatin1String(name)))) {
            std::fprintf(stderr, "%s: %s missing\n", qPrintable(shipped), name);
            return 1;
        }
    }
    const QString shippedSystem = shipped + QStringLiteral("/data.pvq");
    const QString source = ProgramFolder::file(QStringLiteral("upgrade.pvq"));
    int systemRecords = 0;
    try {
        copyFresh(shipped + QStringLiteral("/user.pvq"), source);
        writeSource(source, shippedSystem);
        systemRecords = Database::open(shippedSystem, DbFiles::password())
                            ->scalar(QStringLiteral("select count(*) from transistor"))
                            .toInt();
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }

    ReportClock host;
    setMessageHost(&host);
    Forms::setModalRunner([](Form* f) { f->show(); }); // the window shows without a nested loop

    // One of each first, untimed; then the two alternate, so that a busy moment hits both alike.
    std::vector<double> upgrade, merge;
    Sample lastUpgrade, lastMerge;
    for (int i = 0; i <= kRuns; ++i) {
        for (bool up : {true, false}) {
            copyFresh(shippedSystem, DbFiles::systemPath());
            const Sample s = runOnce(up, source, host);
            if (s.ms < 0) {
                std::fprintf(stderr, "no report\n");
                return 1;
            }
            if (i > 0)
                (up ? upgrade : merge).push_back(s.ms);
            (up ? lastUpgrade : lastMerge) = s;
        }
    }
    const auto range = [](const std::vector<double>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return QStringLiteral("%1–%2").arg(*lo, 0, 'f', 1).arg(*hi, 0, 'f', 1);
    };
    std::printf(
        "| system records | work, through the merge window (offscreen) | bar paintings | median (ms), "
        "%d runs | range (ms) |\n",
        kRuns);
    std::printf("|---:|---|---:|---:|---|\n");
    std::printf("| %d | upgrade of %d records, with its progress bar | %d | %.1f | %s |\n", systemRecords,
                kRecords, lastUpgrade.paints, median(upgrade), qPrintable(range(upgrade)));
    std::printf("| %d | merge of the same records | %d | %.1f | %s |\n", systemRecords, lastMerge.paints,
                median(merge), qPrintable(range(merge)));
    std::printf("| %d | upgrade ÷ merge | | %.2f | |\n", systemRecords, median(upgrade) / median(merge));
    std::printf("(report: %s)\n", qPrintable(lastUpgrade.report.left(40)));
    Forms::discardAll();
    setMessageHost(nullptr);
    return 0;
}
