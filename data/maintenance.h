#pragma once

#include "storage/database.h"
#include "storage/recordsource.h"

#include <QString>
#include <QVariantList>

#include <QHash>

#include <functional>
#include <memory>

class Recordset;
struct sqlite3_stmt;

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
// The checks of openRecordDatabase, and a read of every row of the table, so that damaged pages
// show too; for files no window reads at start-up.
void checkRecordDatabase(const QString& path);
// The same checks for a file attached to `db` under `schema`.
void attachRecordDatabase(Database& db, const QString& path, const QString& schema);

// Statements of one connection prepared once and run again and again with new parameters: a run
// tests and copies hundreds of records with the same few statements.
class Statements
{
public:
    explicit Statements(Database& db) : m_db(db) {}
    ~Statements();
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    Database& database() const { return m_db; }
    // Runs the statement known by `key`, prepared from `sql()` the first time; a statement's text
    // need not be built again for every record. scalar gives the first column of the first row, or
    // an invalid QVariant when there is no row.
    QVariant scalar(const QString& key, const std::function<QString()>& sql, const QVariantList& params);
    void exec(const QString& key, const std::function<QString()>& sql, const QVariantList& params);
    void exec(const QString& sql, const QVariantList& params);

private:
    sqlite3_stmt* run(const QString& key, const std::function<QString()>& sql, const QVariantList& params,
                      bool& row);
    Database& m_db;
    QHash<QString, sqlite3_stmt*> m_prepared;
};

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
// The duplicates of a record as a record binding shows them (rows of table transistor).
RecordSource duplicatesOf(const QVariantList& record, Test test = Test::Full);
// True when `schema`.transistor of the connection holds a duplicate of the record.
bool hasDuplicate(Statements& statements, const QString& schema, const QVariantList& record, Test test);
bool hasDuplicate(Database& db, const QString& schema, const QVariantList& record, Test test);

// The nineteen columns of a record, by the record's column order.
QString columnList();
// The current row of a result as the nineteen values of a record, unconverted.
QVariantList currentRecord(const Recordset& rs);
// A record's value as the duplicate test reads it: Null as empty text.
QString text(const QVariant& value);
// Appends a record (nineteen values) to `schema`.transistor; returns the new row's rowid.
qint64 appendRecord(Statements& statements, const QString& schema, const QVariantList& record);

// Copies a record into the target database after testing it again there, in one transaction.
// Returns false (nothing written) when the target holds a duplicate by now.
bool importRecord(Database& target, const QVariantList& record);

// A value typed into a record's cell in the data comparator, as the input window would store it:
// the field takes the text as typed and, for the four value columns (极限工作电压 …), their base-unit
// column the number the input window's rule gives it, so the two are written in one update. A value
// the input window would refuse comes back refused, with the words the user is told.
struct CellEdit
{
    QHash<QString, QVariant> fields; // empty when refused
    QString refusal;
};
CellEdit cellEdit(const QString& field, const QVariant& value);

// Deletes every record of a record database in one statement (the comparison database).
void emptyRecordDatabase(const QString& path);

} // namespace Maintenance
