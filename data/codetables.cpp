/*
 * Describes the two code tables, makers in Factory.pvq and characteristics in Kind.pvq, and reads
 * and writes them through Database. Every lookup and the duplicate test compare codes with LIKE
 * against a pattern from Records::likeLiteral, escaped with a backslash, so that a '%' or '_' in a
 * code matches only itself. check() opens a table and reads all of it. add() trims its inputs,
 * tests for an existing code and inserts, all inside one transaction that is committed only after
 * the insert.
 */
#include "data/codetables.h"

#include "core/dbfiles.h"
#include "data/records.h"
#include "storage/database.h"

namespace CodeTables {
QString codeColumn()
{
    return QStringLiteral("代号");
}

Table makers()
{
    return {DbFiles::factoryPath(), QStringLiteral("生产厂家")};
}

Table characteristics()
{
    return {DbFiles::kindPath(), QStringLiteral("特性解析")};
}

// Success returns nothing; each kind of failure surfaces as the DbError thrown by the open, by
// requireColumns or by the count.
void check(const Table& table)
{
    const auto db = Database::open(table.path, DbFiles::password(), QStringLiteral("transistor"));
    db->requireColumns(QStringLiteral("transistor"), {codeColumn(), table.textColumn});
    // Every page of the table is read, so that damaged pages show too.
    db->scalar(QStringLiteral("select count(*) from transistor"));
}

RecordSource all()
{
    return RecordSource::rowsOf(QStringLiteral("transistor"));
}

// Only this function trims the code. textOf() compares the code exactly as given, so there a code
// with blanks around it finds only a stored code with the same blanks.
RecordSource matching(const QString& code)
{
    return RecordSource::rowsOf(QStringLiteral("transistor"), QStringLiteral("where 代号 like ? escape '\\'"),
                                {Records::likeLiteral(code.trimmed())});
}

std::optional<QString> textOf(Database& db, const Table& table, const QString& code)
{
    // The column name comes from the fixed table descriptions above, never from input.
    const QVariant found =
        db.scalar(QStringLiteral("select coalesce(%1, '') from transistor where 代号 like ? escape '\\' "
                                 "order by rowid limit 1")
                      .arg(table.textColumn),
                  {Records::likeLiteral(code)});
    // An invalid value means that no row holds the code. Because coalesce turns a Null text into
    // '', a stored code with no text still gives a value, the empty text.
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}

// The code is tested before the text, so a blank code with a blank text gives NoCode. A text of
// blanks alone, such as "  ", trims to empty and gives NoText.
AddResult add(const Table& table, const QString& code, const QString& text)
{
    const QString trimmedCode = code.trimmed();
    const QString trimmedText = text.trimmed();
    if (trimmedCode.isEmpty())
        return AddResult::NoCode;
    if (trimmedText.isEmpty())
        return AddResult::NoText;
    const auto db = Database::open(table.path, DbFiles::password(), QStringLiteral("transistor"));
    Transaction transaction(*db);
    const QVariant existing =
        db->scalar(QStringLiteral("select 1 from transistor where 代号 like ? escape '\\' limit 1"),
                   {Records::likeLiteral(trimmedCode)});
    // Returning Exists here skips commit(), so nothing of this call is written.
    if (existing.isValid())
        return AddResult::Exists;
    // The column name comes from the fixed table descriptions above, never from input.
    db->exec(QStringLiteral("insert into transistor (代号, %1) values (?, ?)").arg(table.textColumn),
             {trimmedCode, trimmedText});
    transaction.commit();
    return AddResult::Added;
}
} // namespace CodeTables
