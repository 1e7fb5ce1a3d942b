#pragma once

#include "platform/recordsource.h"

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
Table makers();          // Factory.pvq, 生产厂家
Table characteristics(); // Kind.pvq, 特性解析

// Every row of a code table in stored order, for a grid.
RecordSource all();

// What a code stands for: the text of the first row (in stored order) whose code equals `code`
// regardless of case, Null as empty text; nothing when no row holds the code. `db` is a connection
// to the table's file. Throws DbError.
std::optional<QString> textOf(Database& db, const Table& table, const QString& code);
} // namespace CodeTables
