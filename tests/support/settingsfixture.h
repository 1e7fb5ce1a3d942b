#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The settings row of a test's program folder, written and read behind the program's back.
namespace SettingsFixture {
using Row = QMap<QString, QVariant>;
// A row that shows nothing special: no picture, design colour, unpinned, no start window, hint on.
Row plainRow();
// Writes the plain row with the given changes into set.pvq.
void writeRow(const Row& changes = {});
// A column as stored, and SQLite's type of it ("text", "integer", "null").
QVariant stored(const QString& column);
QString storedType(const QString& column);
// Rebuilds mainsetdata with untyped columns, so that a value keeps the type it was written with.
void untypeColumns();
// Makes every change of the settings row fail from now on.
void refuseWrites();
} // namespace SettingsFixture
