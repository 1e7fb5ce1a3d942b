/*
 * Builds full transistor records and writes and reads them straight through Database, opened with
 * the program's password and the "transistor" table, without going through the program's own code.
 * Each helper opens its own connection from the path, so after create() the calls can come in any
 * order. Values follow the order of Transistor::columns(): record() builds them in that order,
 * insert() binds them in that order, and all() selects them in that order.
 */
#include "recordfixture.h"

#include "core/dbfiles.h"
#include "core/transistor.h"

#include <QFile>

namespace RecordFixture {
namespace {
// Puts each column name in double quotes and joins them with ", ", so the insert and select
// statements name every column in Transistor::columns() order.
QString columnList()
{
    QStringList names;
    for (const QString& c : Transistor::columns())
        names << QLatin1Char('"') + c + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}
} // namespace

QVariantList record(const QVariant& model, const QMap<QString, QVariant>& changes)
{
    // The model comes first, then fourteen text values and four numbers, nineteen in all.
    QVariantList r = {model,
                      QStringLiteral("日本东芝公司（TOSHIBA）"),
                      QStringLiteral("Si-NPN"),
                      QStringLiteral("通用，开关"),
                      QStringLiteral("直插封装（DIP）"),
                      QStringLiteral("50V"),
                      QStringLiteral("150MA"),
                      QStringLiteral("400MW"),
                      QStringLiteral("80MHZ"),
                      QStringLiteral("3"),
                      QStringLiteral("2SC945,"),
                      QStringLiteral("β70-700"),
                      QStringLiteral("0"),
                      QStringLiteral("常用型号"),
                      QStringLiteral("普通三极管"),
                      50.0,
                      8e7,
                      0.15,
                      0.4};
    // Each change replaces the value at its name's position in Transistor::columns(), so a change
    // naming the model column overrides `model` too.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        r[Transistor::columns().indexOf(it.key())] = it.value();
    return r;
}

QList<QVariantList> records(const QString& prefix, int n)
{
    QList<QVariantList> out;
    // For example, records("A", 3) gives models A1, A2 and A3; an n of 0 or less gives an empty
    // list.
    for (int i = 1; i <= n; ++i)
        out << record(prefix + QString::number(i));
    return out;
}

std::shared_ptr<Database> open(const QString& path)
{
    return Database::open(path, DbFiles::password(), QStringLiteral("transistor"));
}

void create(const QString& path)
{
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    // Adds the case-insensitive index on the model column that the header promises alongside the
    // table.
    db->exec(QStringLiteral("CREATE INDEX transistor_model ON transistor(型号 COLLATE NOCASE)"));
}

void insert(const QString& path, const QList<QVariantList>& rows)
{
    auto db = open(path);
    QStringList marks;
    // One placeholder per column, kColumnCount in all, so every row passed in must hold that many
    // values.
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into transistor (%1) values (%2)")
                            .arg(columnList(), marks.join(QStringLiteral(", ")));
    // Every row goes in under one transaction, which is committed only after the last insert.
    Transaction t(*db);
    for (const QVariantList& row : rows)
        db->exec(sql, row);
    t.commit();
}

void clear(const QString& path)
{
    open(path)->exec(QStringLiteral("delete from transistor"));
}

int count(const QString& path)
{
    return open(path)->scalar(QStringLiteral("select count(*) from transistor")).toInt();
}

QList<QVariantList> all(const QString& path)
{
    // Columns are selected in record() order, so each returned row lines up with the values that
    // were inserted.
    return open(path)->rows(QStringLiteral("select %1 from transistor order by rowid").arg(columnList()));
}

QStringList models(const QString& path)
{
    QStringList out;
    for (const QVariantList& row : all(path))
        out << row.value(0).toString();
    return out;
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty byte array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace RecordFixture
