/*
 * Fills the user database at DbFiles::userPath() with export-test records and supplies the record
 * sets. fill deletes the existing rows and inserts each record inside one transaction, appending
 * fixed values for the three columns that are not exported.
 */
#include "userrecords.h"

#include "core/dbfiles.h"
#include "data/userexport.h"
#include "storage/database.h"

#include <QStringList>

namespace UserRecords {

void fill(const QList<QVariantList>& records)
{
    auto db = Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
    Transaction transaction(*db);
    db->exec(QStringLiteral("delete from transistor"));
    QStringList names;
    for (const QString& c : UserExport::columns())
        names << QLatin1Char('"') + c + QLatin1Char('"');
    // With n exported names, "?," is repeated n - 1 times and the final "?" closes the list. For
    // thirteen names that is twelve "?," and one "?", followed by three more placeholders for 备注,
    // 元件类型 and vtest.
    const QString insert =
        QStringLiteral("insert into transistor (%1, 备注, 元件类型, vtest) values (%2?, ?, ?, ?)")
            .arg(names.join(QLatin1Char(',')), QStringLiteral("?,").repeated(names.size() - 1));
    for (const QVariantList& r : records)
        db->exec(insert, QVariantList(r) << QStringLiteral("不导出") << QStringLiteral("普通三极管") << 1.5);
    transaction.commit();
}

QList<QVariantList> three()
{
    // 127 repetitions of "长"; the header counts this as 254 GBK bytes.
    const QString longMaker = QStringLiteral("长").repeated(127);
    return {
        {"β1", longMaker, "Si-NPN", "开关，放大", "TO-92", ">40V", "0.6A", ">100MHZ", "3", "2N2222,9013，",
         "0.5W", "β100", "3"},
        {"A<B&C", "甲厂，乙厂", "Ge-PNP", QVariant(), "TO-3", "<1KV", "15A", "未知", "2", "", "150W",
         "未知放大倍数", "NO"},
        {"Q'1", "\"丙\"厂", "MOS-N", "场效应", "SOT-23", "=20V", "100MA", "1GHZ", "3", "Q'2,", "200MW", "β20",
         "12user"},
    };
}

QList<QVariantList> many(int n)
{
    QList<QVariantList> records;
    records.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString k = QString::number(i);
        // For example, i = 7 gives "M7", "厂家7", ">7V", "R7," and "β7".
        records.append({"M" + k, "厂家" + k, "Si-NPN", "放大", "TO-92", ">" + k + "V", "0.1A", "1MHZ", "3",
                        "R" + k + ",", "1W", "β" + k, "3"});
    }
    return records;
}

} // namespace UserRecords
