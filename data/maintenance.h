#pragma once

#include "platform/database.h"
#include "platform/recordsource.h"

#include <QString>
#include <QVariantList>

#include <memory>

class Recordset;

// What merging, upgrading and comparing record databases share: opening a record database with
// checks that tell the user what is wrong, the duplicate test and the record copy.
namespace Maintenance {
// Which columns decide that two records are the same: the twelve text columns of the record, or
// the nine an upgrade compares (no package, pin count or replacement models).
enum class Test { Full, Upgrade };

// True when both paths name the same existing file (links and relative forms resolved).
bool sameFile(const QString& a, const QString& b);

// Opens a record database: the file must exist (it is never created), be a database, match the
// database password and hold table transistor with all nineteen columns. Throws DbError whose
// description says which of these failed.
std::shared_ptr<Database> openRecordDatabase(const QString& path);
// The same checks for a file attached to `db` under `schema`.
void attachRecordDatabase(Database& db, const QString& path, const QString& schema);

// The condition that finds a record's duplicates in a record table, and its parameters: each
// tested column equal to the record's value, ignoring case for every letter, a value matching
// only itself (no wildcards), Null and empty text equal. Column names only, no table, so the
// condition serves any schema.
struct Condition
{
    QString sql;
    QVariantList params;
};
Condition duplicateCondition(const QVariantList& record, Test test);
// The duplicates of a record as a data control shows them (rows of table transistor).
RecordSource duplicatesOf(const QVariantList& record, Test test = Test::Full);
// True when `schema`.transistor of the connection holds a duplicate of the record.
bool hasDuplicate(Database& db, const QString& schema, const QVariantList& record, Test test);

// The nineteen columns of a record, by the record's column order.
QString columnList();
// The current row of a result as the nineteen values of a record, unconverted.
QVariantList currentRecord(const Recordset& rs);
// A record's value as the duplicate test reads it: Null as empty text.
QString text(const QVariant& value);
// Appends a record (nineteen values) to `schema`.transistor; returns the new row's rowid.
qint64 appendRecord(Database& db, const QString& schema, const QVariantList& record);

// Copies a record into the target database after testing it again there, in one transaction.
// Returns false (nothing written) when the target holds a duplicate by now.
bool importRecord(Database& target, const QVariantList& record);

// Deletes every record of a record database in one statement (the comparison database).
void emptyRecordDatabase(const QString& path);

// What went wrong, in words a user understands: never the engine's English text.
QString reason(const DbError& e);
} // namespace Maintenance
