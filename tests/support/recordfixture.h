#pragma once

#include "storage/database.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Transistor records for the tests of merging and comparing: whole records with every column set,
// written into and read back from record databases behind the program's back.
namespace RecordFixture {
// A full record (nineteen values) of the given model; `changes` sets other columns by name.
QVariantList record(const QVariant& model, const QMap<QString, QVariant>& changes = {});
// n records with distinct models "<prefix>1" … "<prefix>n".
QList<QVariantList> records(const QString& prefix, int n);

std::shared_ptr<Database> open(const QString& path);
// A new record database (table and model index) at the path.
void create(const QString& path);
void insert(const QString& path, const QList<QVariantList>& rows);
void clear(const QString& path);
int count(const QString& path);
// Every record in rowid order, nineteen values each.
QList<QVariantList> all(const QString& path);
// Models in rowid order; Null as empty text.
QStringList models(const QString& path);
QByteArray bytes(const QString& path);
} // namespace RecordFixture
