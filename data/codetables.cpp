#include "data/codetables.h"

#include "core/dbfiles.h"
#include "data/records.h"
#include "platform/database.h"

namespace CodeTables {
Table makers()
{
    return {DbFiles::factoryPath(), QStringLiteral("生产厂家")};
}

Table characteristics()
{
    return {DbFiles::kindPath(), QStringLiteral("特性解析")};
}

RecordSource all()
{
    return RecordSource::rowsOf(QStringLiteral("transistor"));
}

std::optional<QString> textOf(Database& db, const Table& table, const QString& code)
{
    // The column name comes from the fixed table descriptions above, never from input.
    const QVariant found =
        db.scalar(QStringLiteral("select coalesce(%1, '') from transistor where 代号 like ? escape '\\' "
                                 "order by rowid limit 1")
                      .arg(table.textColumn),
                  {Records::likeLiteral(code)});
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}
} // namespace CodeTables
