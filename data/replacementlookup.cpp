/*
 * Copies the records of the models that a replacement list names from a system or user database
 * into the scratch table, and checks that scratch table. entries cuts the list into distinct
 * models, and findRecords opens the source database once and picks one row per model through
 * Records::sameModel, keeping it only when the case matches exactly. replaceScratchRows then swaps
 * the scratch table's content for those rows inside one transaction. The select and the insert
 * both name their columns through columnList, so a found row's values line up with the insert's
 * placeholders.
 */
#include "data/replacementlookup.h"

#include "data/records.h"

#include "core/dbfiles.h"
#include "core/transistor.h"

#include "storage/database.h"

namespace {
const QString kTable = QStringLiteral("transistor");

// A column name inside double quotes, as SQL wants a name that is not a plain word.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Lists the scratch columns, quoted and joined with ", " in scratchColumns order. The select in
// findRecords and the insert in replaceScratchRows both use it, which keeps a found row's values
// in the order the insert binds them.
QString columnList()
{
    QStringList names;
    for (const QString& c : ReplacementLookup::scratchColumns())
        names << quoted(c);
    return names.join(QStringLiteral(", "));
}
} // namespace

namespace ReplacementLookup {
QStringList entries(const QString& list)
{
    QStringList models;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c != QLatin1Char(',') && c != QChar(0xFF0C)) // "，"
            continue;
        // For "A, B,A," the entries are "A" and "B": the second "A" is a duplicate, and nothing
        // follows the last comma. A list without any comma gives no model at all.
        const QString model = Records::trimBlanks(list.mid(start, i - start));
        start = i + 1;
        if (!model.isEmpty() && !models.contains(model))
            models << model;
    }
    return models;
}

QStringList scratchColumns()
{
    using namespace Transistor;
    QStringList names;
    for (const Column c : {Model, Maker, ComponentType, Material, Characteristic, Package, Voltage, Current,
                           Power, Frequency, Gain, Pins, Replacements, PictureCode})
        names << column(c);
    return names;
}

RecordSource scratchRows()
{
    // Unordered, the engine may return them in the order of the model index.
    return RecordSource::rowsOf(kTable, QStringLiteral("order by rowid"));
}

void checkScratch(Database& scratch)
{
    scratch.requireColumns(kTable, scratchColumns());
}

void checkScratchDatabase(const QString& path)
{
    const auto db = Database::open(path, DbFiles::password(), kTable);
    checkScratch(*db);
    // A count over the table itself (not an index) visits every page of the table.
    db->scalar(QStringLiteral("select count(*) from transistor not indexed"));
}

QList<QVariantList> findRecords(const QStringList& models, const QString& databasePath)
{
    QList<QVariantList> found;
    if (models.isEmpty())
        return found;
    const auto db = Database::open(databasePath, DbFiles::password(), kTable);
    // The model matches only itself, ignoring case: its own '%' and '_' are no wildcards.
    for (const QString& model : models) {
        const Records::ModelCondition c = Records::sameModel(model);
        // Ordering by rowid with limit 1 makes the earliest stored case-insensitive match the only
        // candidate; a later record with the exact case is not looked for.
        const std::optional<QVariantList> row =
            db->firstRow(QStringLiteral("select %1 from transistor where %2 order by rowid limit 1")
                             .arg(columnList(), c.sql),
                         c.params);
        // Model is the first scratch column, so value(0) is the found model. sameModel ignores
        // case, so "bc547" found for "BC547" is dropped here, not taken as its record.
        if (row && row->value(0).toString() == model)
            found << *row;
    }
    return found;
}

void replaceScratchRows(Database& scratch, const QList<QVariantList>& rows)
{
    QStringList marks;
    // One placeholder for each scratch column, fourteen for the list in scratchColumns.
    for (qsizetype i = 0; i < scratchColumns().size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into transistor (%1) values (%2)")
                               .arg(columnList(), marks.join(QLatin1Char(',')));
    // The delete and every insert share this transaction. If any exec throws, commit is never
    // reached, and the table keeps its old rows as declared.
    Transaction transaction(scratch);
    scratch.exec(QStringLiteral("delete from transistor"));
    for (const QVariantList& row : rows)
        scratch.exec(insert, row);
    transaction.commit();
}

int emptyScratch(Database& scratch)
{
    // Returns exec's count of rows the delete removed.
    return scratch.exec(QStringLiteral("delete from transistor"));
}
} // namespace ReplacementLookup
