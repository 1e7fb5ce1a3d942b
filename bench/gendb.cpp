// Writes a synthetic system database: the record table with realistic models and texts, the
// password stamp and the model index the shipped record databases carry.
//
//   quarvel_benchgen <file> <rows>

#include "core/dbfiles.h"
#include "core/transistor.h"
#include "storage/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <sqlite3.h>

namespace {
// A model is one prefix, a number from 1 to 9999 and one suffix, for example "BC" + "547" + "-Y".
const QStringList kPrefixes = {"2SC", "2SA", "2SD", "2SB", "2SK", "2SJ", "BC",  "BD", "BF",   "TIP",
                               "MJE", "MJ",  "IRF", "3DD", "3DG", "3CG", "3AX", "2N", "KSC",  "MPSA",
                               "S90", "BUT", "BU",  "FQP", "STP", "2N7", "AO",  "SI", "HGTG", "IXFH"};
// pick draws each entry alike, so repeated entries weigh more: three empty entries in ten leave
// about three models in ten without a suffix.
const QStringList kSuffixes = {"", "", "", "A", "B", "C", "L", "-Y", "-GR", "F"};
const QStringList kMakers = {"东芝",     "日立",   "三洋", "松下", "NEC",
                             "摩托罗拉", "飞利浦", "仙童", "国产", "ST"};
const QStringList kMaterials = {"Si-NPN",    "Si-PNP",    "Ge-PNP", "Ge-NPN",
                                "Si-N+Darl", "Si-P+Darl", "MOS-N",  "MOS-P"};
const QStringList kTraits = {"低频放大", "高频放大", "开关",   "功率放大",
                             "高反压",   "低噪声",   "达林顿", "视频放大"};
const QStringList kPackages = {"TO-92", "TO-220", "TO-3", "TO-126", "TO-3P", "SOT-23", "TO-247", "TO-202"};
// "V" is three of the four entries, so three volt texts in four end in V.
const QStringList kVoltUnits = {"V", "V", "V", "KV"};
const QStringList kCurrentUnits = {"MA", "A", "A"};
const QStringList kPowerUnits = {"MW", "W", "W"};
const QStringList kFreqUnits = {"KHZ", "MHZ", "MHZ", "GHZ"};

QString pick(QRandomGenerator& r, const QStringList& list)
{
    // bounded(n) gives 0 to n - 1, one index per entry, each as likely.
    return list.at(int(r.bounded(quint32(list.size()))));
}

QString model(QRandomGenerator& r)
{
    return pick(r, kPrefixes) + QString::number(r.bounded(1, 10000)) + pick(r, kSuffixes);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    // Exactly two arguments are accepted; anything else, or a row count that is not a number,
    // leaves ok false and prints the usage.
    const int rows = args.size() == 3 ? args.at(2).toInt(&ok) : 0;
    if (!ok || rows <= 0) {
        std::fprintf(stderr, "usage: quarvel_benchgen <file> <rows>\n");
        return 2;
    }
    const QString path = args.at(1);
    // Removed first, so that the database is created fresh rather than added to.
    QFile::remove(path);
    try {
        auto db = createDatabase(path, DbFiles::password());
        db->exec(Transistor::createTableSql());
        QStringList marks;
        // One placeholder per column, in the order of Transistor::columns(), which the values
        // below follow.
        for (int i = 0; i < Transistor::kColumnCount; ++i)
            marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("insert into transistor (%1) values (%2)")
                .arg(Transistor::columns().join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        // A fixed seed gives the same rows on every run with the same row count.
        QRandomGenerator r(20240601);
        // One statement, bound row after row: a million prepares would cost more than the rows.
        sqlite3_stmt* stmt = db->prepare(insert);
        db->begin();
        for (int i = 0; i < rows; ++i) {
            // The model the benchmark looks for sits in the middle of the table.
            const QString m = i == rows / 2 ? QStringLiteral("2SC1815") : model(r);
            const int volts = int(r.bounded(5, 1500));
            const int mhz = int(r.bounded(1, 3000));
            // bounded(1, 500) gives 1 to 499, so amps run from 0.1 to 49.9 in steps of 0.1.
            const double amps = r.bounded(1, 500) / 10.0;
            const double watts = r.bounded(1, 2000) / 10.0;
            // Two replacement models, each followed by a full-width comma.
            const QString replacements = model(r) + QStringLiteral("，") + model(r) + QStringLiteral("，");
            const QVariantList values = {
                m,
                pick(r, kMakers) + QStringLiteral("，") + pick(r, kMakers),
                pick(r, kMaterials),
                pick(r, kTraits) + QStringLiteral("，") + pick(r, kTraits),
                pick(r, kPackages),
                QStringLiteral(">%1%2").arg(volts).arg(pick(r, kVoltUnits)),
                QStringLiteral("%1%2").arg(amps).arg(pick(r, kCurrentUnits)),
                QStringLiteral("%1%2").arg(watts).arg(pick(r, kPowerUnits)),
                QStringLiteral(">%1%2").arg(mhz).arg(pick(r, kFreqUnits)),
                QString::number(r.bounded(2, 5)),
                replacements,
                QStringLiteral("β%1").arg(r.bounded(10, 500)),
                QString::number(r.bounded(0, 60)),
                i % 7 == 0 ? QVariant(QStringLiteral("常用型号")) : QVariant(),
                r.bounded(4) == 0 ? QStringLiteral("场效应管") : QStringLiteral("普通三极管"),
                double(volts + 0.0001),
                mhz * 1e6,
                amps,
                watts,
            };
            Database::bind(stmt, values);
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                // After a failed step, sqlite3_reset returns that step's error code; the statement
                // is finalized before db->fail receives it.
                const int rc = sqlite3_reset(stmt);
                sqlite3_finalize(stmt);
                db->fail(rc);
            }
            // The reset lets the same statement be bound and stepped again for the next row.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        // One commit for all rows, as begin was called once before the loop.
        db->commit();
        // The model index is created after the rows are in, so it is not updated row by row during
        // the insert.
        db->exec(Transistor::createModelIndexSql());
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        // A database error exits with 1, a usage error with 2.
        return 1;
    }
    return 0;
}
