#pragma once

#include "platform/recordsource.h"

#include <QList>
#include <QString>

class Database;
class Recordset;

// The record sources of the transistor table that the windows list and search.
namespace Records {
// The whole table in stored order.
RecordSource all();
// The whole table ordered by model without regard to case (the model index serves the order).
RecordSource allByModel();
// True for either listing of the whole table.
bool isWholeTable(const RecordSource& source);
// Model equal to the text regardless of case; a typed '%' or '_' stays a wildcard.
RecordSource exactModel(const QString& text);
// Model containing the text regardless of case.
RecordSource similarModels(const QString& text);
// Model matching a like pattern regardless of case.
RecordSource modelsLike(const QString& pattern);

// Removes the blanks (U+0020 only) at both ends; other blank characters stay.
QString trimBlanks(const QString& text);

// The text as a `like` pattern that matches only itself, escaped with a backslash (for
// "like ? escape '\\'"): a record's own '%' or '_' is no wildcard there.
QString likeLiteral(const QString& text);

// Deletes exactly the rows a result of the transistor table shows, in one transaction: all of them
// or, on any failure (thrown as DbError), none. Returns how many were deleted.
int deleteShown(const Recordset& shown);
// Deletes the rows of table transistor with these rowids, in one transaction: all of them or, on
// any failure (thrown as DbError), none. Returns how many were deleted.
int deleteRows(Database& db, const QList<qint64>& rowIds);
} // namespace Records
