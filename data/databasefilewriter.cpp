/*
 * Builds an export database from template bytes. It opens the template in memory and refuses it
 * when a table of the export's name already exists. It then creates that table with one TEXT
 * column per export column, inserts every row inside one transaction, and returns the resulting
 * file's bytes. checkTemplate can also be called on its own with an opened template.
 */
#include "data/databasefilewriter.h"

#include "storage/database.h"
#include "storage/dberror.h"

#include <QStringList>

namespace {
const QString kInvalidTemplate = QStringLiteral("导出模板不是有效的数据库。");

QString quoted(const QString& name)
{
    QString q = name;
    // Doubling each quote lets any name stand as an identifier: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
} // namespace

namespace DatabaseFileWriter {

QByteArray write(const QByteArray& templateFile, const QString& tableName, const ExportTable& table)
{
    std::shared_ptr<Database> db;
    try {
        // The template opens without a password.
        db = Database::fromFileBytes(templateFile, QString());
    } catch (const DbError& e) {
        // Any failure to open the template, whatever its class, becomes NoDatabase, and the
        // opener's cause is passed along.
        throw DbError(ErrNo::NoDatabase, kInvalidTemplate, e.cause());
    }
    checkTemplate(*db, tableName);

    QStringList definitions;
    QStringList marks;
    for (const QString& column : table.columns) {
        definitions << quoted(column) + QStringLiteral(" TEXT");
        marks << QStringLiteral("?");
    }
    Transaction transaction(*db);
    db->exec(QStringLiteral("create table %1 (%2)")
                 .arg(quoted(tableName), definitions.join(QStringLiteral(", "))));
    const QString insert =
        QStringLiteral("insert into %1 values (%2)").arg(quoted(tableName), marks.join(QLatin1Char(',')));
    for (const QVariantList& row : table.rows) {
        // Each row is cut or padded to the column count. With 3 columns, a 5-value row keeps its
        // first 3 values, and a 2-value row gets Null as its third.
        QVariantList values = row.mid(0, table.columns.size());
        while (values.size() < table.columns.size())
            values.append(QVariant());
        for (QVariant& v : values) {
            if (!v.isNull())
                v = v.toString(); // text columns hold text
        }
        db->exec(insert, values);
    }
    transaction.commit();
    return db->fileBytes();
}

void checkTemplate(Database& templateDb, const QString& tableName)
{
    // The check uses nocase because SQLite compares table names without regard to ASCII case, so
    // "Data" and "DATA" clash.
    if (templateDb
            .scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                                   "collate nocase"),
                    {tableName})
            .toLongLong() != 0)
        throw DbError(ErrNo::NoDatabase, kInvalidTemplate,
                      QStringLiteral("数据库中已有数据表 %1。").arg(tableName));
}

} // namespace DatabaseFileWriter
