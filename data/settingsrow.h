#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The one row of table mainsetdata in set.pvq. The main window opens it at its Load and closes it
// when it unloads; every window reads and writes settings through it, column by column.
namespace SettingsRow {
// Opens the settings database; throws DbError when it cannot be opened, lacks a column of the row
// or holds no row (the row stays closed then, and reading or writing a setting throws a DbError
// that names the file and this cause).
void open(const QString& path);
void close();
bool isOpen();
// Reads a column of the row; throws DbError when the row is not open or has no such column.
QVariant read(const QString& column);
// Writes one column at once; throws DbError on failure (the row keeps its value).
void write(const QString& column, const QVariant& value);
// Writes several columns in one update: all of them or none.
void write(const QList<QPair<QString, QVariant>>& values);

// The input hint's text as shipped, shown until a model has been entered.
QString welcomeText();
// Writes the welcome text into zhy_msg of the settings database at `path` through a connection of
// its own (the row held open here is neither used nor re-read), in one update. Throws DbError whose
// description says whether the database could not be opened, holds no row, or refused the write.
void restoreWelcomeText(const QString& path);
} // namespace SettingsRow
