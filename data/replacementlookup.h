#pragma once

#include "storage/recordsource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The replacement-model lookup: the models named in a record's replacement list are looked up in
// the system or the user database, and the record found for each is copied into the scratch table
// (table `transistor` of temp.pvq), which the detail window's scratch grid lists.
namespace ReplacementLookup {
// The models of a replacement list, in its order: the list is cut at every "," and "，"; text after
// the last separator is no entry; blanks (U+0020) at both ends of an entry are dropped and empty
// entries skipped. A model named twice is kept once, where it first stands.
QStringList entries(const QString& list);

// The columns a scratch row takes from the record found, in this order; the others stay empty.
QStringList scratchColumns();
// The rows of the scratch table, in the order they were appended.
RecordSource scratchRows();
// Throws DbError when the scratch table of this connection lacks a column the lookup writes.
void checkScratch(Database& scratch);
// Opens the scratch database at `path` with the lookup's checks and reads the whole table, so that
// damaged pages show too. Throws DbError.
void checkScratchDatabase(const QString& path);

// The record of each model in the database at `databasePath`, in the order of the models: the first
// record whose model equals the model regardless of case, taken only when its model equals it
// exactly (letter case included). Each row holds the scratch columns. Throws DbError when the
// database cannot be opened or read.
QList<QVariantList> findRecords(const QStringList& models, const QString& databasePath);

// Empties the scratch table and appends these rows, in one transaction: on failure (thrown as
// DbError) the table is as it was.
void replaceScratchRows(Database& scratch, const QList<QVariantList>& rows);
// Empties the scratch table in one statement; returns how many rows went. Throws DbError.
int emptyScratch(Database& scratch);
} // namespace ReplacementLookup
