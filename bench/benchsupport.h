#pragma once

// What the benchmark programs share: paint counting, fresh copies of shipped files, figures as the
// median of their samples, and the record of each run's figures that a summary over runs reads.

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// Copies a shipped file over `to`, writable: the build's copies are read-only.
inline bool copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

// A figure as the median of its samples, with their range.
struct Figure
{
    double median = -1; // below zero: not measured
    double min = 0;
    double max = 0;
    bool measured() const { return median >= 0; }
};

inline Figure figureOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Two decimals, three below 0.1 so that a small figure keeps two digits.
inline int decimalsFor(double v)
{
    return v < 0.1 ? 3 : 2;
}

inline QString numberText(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

inline QString shown(const Figure& f)
{
    if (!f.measured())
        return QStringLiteral("n/a");
    const int d = decimalsFor(f.median);
    return QStringLiteral("%1 (%2–%3)")
        .arg(numberText(f.median, d), numberText(f.min, d), numberText(f.max, d));
}

// A reference under 0.1 ms is noise to divide by: one bench gave ratios of 50 and 7,500.
constexpr double kSmallestReferenceMs = 0.1;

// The ratio of each pair of samples taken side by side, ours[i] / reference[i]; a pair whose
// reference is under `smallest` is left out, as dividing by it is noise.
inline std::vector<double> pairRatios(const std::vector<double>& ours, const std::vector<double>& reference,
                                      double smallest)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(ours.size(), reference.size()); ++i) {
        if (ours[i] >= 0 && reference[i] >= smallest)
            ratios.push_back(ours[i] / reference[i]);
    }
    return ratios;
}

// One table row of one run, appended to the file that QUARVEL_BENCH_RESULTS names (nothing when it
// is not set): the row's labels identify it across runs, its values are the run's medians.
// `quarvel_bench --summary <file>` prints each value's median and range over the runs.
class RunRecord
{
public:
    RunRecord(const QString& table, const QStringList& header)
        : m_fields{table, header.join(QLatin1Char('|'))}
    {
    }
    RunRecord& label(const QString& text)
    {
        m_fields << QStringLiteral("L:") + text;
        return *this;
    }
    // A figure not measured is written empty.
    RunRecord& value(const Figure& f)
    {
        m_fields << QStringLiteral("V:") +
                        (f.measured() ? numberText(f.median, decimalsFor(f.median)) : QString());
        return *this;
    }
    RunRecord& count(int n)
    {
        m_fields << QStringLiteral("V:") + QString::number(n);
        return *this;
    }
    void write() const
    {
        const QString path = qEnvironmentVariable("QUARVEL_BENCH_RESULTS");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text)) {
            std::fprintf(stderr, "cannot append to %s: the summary over runs will lack this row\n",
                         qPrintable(path));
            return;
        }
        QTextStream(&file) << m_fields.join(QLatin1Char('\t')) << '\n';
    }

private:
    QStringList m_fields;
};

// The rows of every run in `path`, each value given as the median of the runs' figures with their
// range, table by table in the order the runs wrote them.
inline int summarizeRuns(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    struct Row
    {
        int runs = 0;
        QStringList labels;                      // by cell; empty for a value
        std::vector<bool> isValue;               // by cell
        std::vector<std::vector<double>> values; // by cell, one from each run that measured it
        std::vector<int> decimals;               // by cell
    };
    struct Table
    {
        QString header;
        QStringList order; // row keys
        QHash<QString, Row> rows;
    };
    QStringList tableOrder;
    QHash<QString, Table> tables;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        const QString& name = fields.at(0);
        if (!tables.contains(name))
            tableOrder << name;
        Table& table = tables[name];
        table.header = fields.at(1);
        const QStringList cells = fields.mid(2);
        // A row is known by its labels.
        QStringList labels;
        for (const QString& f : cells)
            labels << (f.startsWith(QLatin1String("L:")) ? f.mid(2) : QString());
        const QString key = labels.join(QLatin1Char('\t'));
        if (!table.rows.contains(key)) {
            table.order << key;
            Row& r = table.rows[key];
            r.labels = labels;
            for (const QString& f : cells)
                r.isValue.push_back(f.startsWith(QLatin1String("V:")));
            r.values.resize(cells.size());
            r.decimals.assign(cells.size(), 0);
        }
        Row& row = table.rows[key];
        ++row.runs;
        for (qsizetype i = 0; i < cells.size() && i < qsizetype(row.values.size()); ++i) {
            const QString& f = cells.at(i);
            if (!f.startsWith(QLatin1String("V:")) || f.size() == 2)
                continue;
            const QString number = f.mid(2);
            row.values[i].push_back(number.toDouble());
            const qsizetype point = number.indexOf(QLatin1Char('.'));
            row.decimals[i] = std::max<int>(row.decimals[i], point < 0 ? 0 : int(number.size() - point - 1));
        }
    }

    std::printf("\nOver the runs: each figure is the median of the runs' own figures (each a median of that "
                "run's samples), with their range; \"-\" where a run had no figure.\n");
    for (const QString& name : tableOrder) {
        const Table& table = tables[name];
        int runs = 0;
        for (const Row& r : table.rows)
            runs = std::max(runs, r.runs);
        const QStringList header = table.header.split(QLatin1Char('|'));
        std::printf("\n%s, %d runs:\n\n| %s |\n|", qPrintable(name), runs,
                    qPrintable(header.join(QStringLiteral(" | "))));
        for (qsizetype i = 0; i < header.size(); ++i) {
            // Columns of numbers to the right, of text to the left.
            bool number = false;
            for (const Row& r : table.rows) {
                bool numeric = false;
                r.labels.value(i).toDouble(&numeric);
                number = number || numeric || (i < qsizetype(r.isValue.size()) && r.isValue[i]);
            }
            std::printf("%s|", number ? "---:" : "---");
        }
        std::printf("\n");
        for (const QString& key : table.order) {
            const Row& r = table.rows[key];
            QStringList cells;
            for (qsizetype i = 0; i < r.labels.size(); ++i) {
                const std::vector<double>& v = r.values[i];
                if (!r.isValue[i]) {
                    cells << r.labels.at(i);
                } else if (v.empty() || int(v.size()) < r.runs) {
                    cells << QStringLiteral("-");
                } else {
                    const Figure f = figureOf(v);
                    const int d = r.decimals[i];
                    cells << (v.size() == 1 ? numberText(f.median, d)
                                            : QStringLiteral("%1 (%2–%3)")
                                                  .arg(numberText(f.median, d), numberText(f.min, d),
                                                       numberText(f.max, d)));
                }
            }
            std::printf("| %s |\n", qPrintable(cells.join(QStringLiteral(" | "))));
        }
    }
    return 0;
}
