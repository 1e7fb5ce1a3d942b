#pragma once

#include "data/exporttable.h"

#include <QByteArray>
#include <QString>

class Database;

// A database file in the program's own format (SQLite) made from a template database: the
// template's content plus a new table of text columns holding the rows, Null kept as Null.
namespace DatabaseFileWriter {
// The whole file, built in memory so that it is written like any other file. Throws DbError
// (ErrNo::NoDatabase) when the template is not a database or already holds the table.
QByteArray write(const QByteArray& templateFile, const QString& tableName, const ExportTable& table);
// Throws DbError (ErrNo::NoDatabase) when the template database already holds the table.
void checkTemplate(Database& templateDb, const QString& tableName);
} // namespace DatabaseFileWriter
