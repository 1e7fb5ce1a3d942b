#pragma once

#include "storage/recordsource.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;
class Recordset;

// The record sources of the transistor table that the windows list and search.
namespace Records {
// How a model value is compared with the records' models. The statement's text depends on the
// form alone and the value goes into its parameters, so a prepared statement serves every value
// of a form.
enum class ModelForm { Empty, PlainAscii, CaseVariants, Scan };
struct ModelCondition
{
    ModelForm form;
    QString sql; // on column "型号", without a table name: it serves any schema
    QVariantList params;
};
// The condition that a record's model is the model: the value matches only itself (no
// wildcards), every letter's case ignored (β matches Β), Null equal to empty text. The model
// index narrows the rows whatever the model's characters: plain ASCII through NOCASE, other text
// through its case variants (likeCaseVariants) with the like as the final test; a model with very
// many variants (a long run of cased letters) is tested by the like alone.
ModelCondition sameModel(const QString& model);

// The whole table in stored order.
RecordSource all();
// The whole table ordered by model without regard to case (the model index serves the order).
RecordSource allByModel();
// The one row with this rowid.
RecordSource row(qint64 rowId);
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
