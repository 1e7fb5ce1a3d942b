#pragma once

#include <QString>
#include <QVariant>

// The one row of table mainsetdata in set.pvq. The main window opens it at its Load and closes it
// when it unloads; every window reads and writes settings through it, column by column.
namespace SettingsRow {
// Opens the settings database; throws DbError when it cannot be opened or holds no row (the row
// stays closed then).
void open(const QString& path);
void close();
bool isOpen();
// Reads a column of the row; throws DbError when the row is not open or has no such column.
QVariant read(const QString& column);
// Writes one column at once; throws DbError on failure (the row keeps its value).
void write(const QString& column, const QVariant& value);
} // namespace SettingsRow
