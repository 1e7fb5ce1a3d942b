#pragma once

#include "storage/recordsource.h"

#include <QString>
#include <optional>

class Database;

// The code tables: short codes (column 代号) and what they stand for. Factory.pvq holds the full
// manufacturer names, Kind.pvq the characteristic texts; each keeps them in a table `transistor`
// that shares only its name with the record table.
namespace CodeTables {
struct Table
{
    QString path;       // the database file
    QString textColumn; // what a code stands for
};
// The column of the codes, in both tables.
QString codeColumn();
Table makers();          // Factory.pvq, 生产厂家
Table characteristics(); // Kind.pvq, 特性解析

// Throws DbError when the table's file cannot be used: missing, no database, another password, no
// table transistor, without the code column or the text column, or damaged.
void check(const Table& table);

// Every row of a code table in stored order, for a grid.
RecordSource all();
// The rows whose code equals `code`, blanks around it trimmed, regardless of case: a '%' or '_' in
// the code matches only itself.
RecordSource matching(const QString& code);

// What a code stands for: the text of the first row (in stored order) whose code equals `code`
// regardless of case, Null as empty text; nothing when no row holds the code. `db` is a connection
// to the table's file. Throws DbError.
std::optional<QString> textOf(Database& db, const Table& table, const QString& code);

// Why add() stored nothing, or that it stored the code.
enum class AddResult { Added, NoCode, NoText, Exists };
// Adds a code with what it stands for to the table's file, both with blanks around them trimmed:
// not when either is empty then, nor when the table holds the code already in any case. The test
// and the store are one transaction. Throws DbError, leaving the table as it was.
AddResult add(const Table& table, const QString& code, const QString& text);
} // namespace CodeTables
