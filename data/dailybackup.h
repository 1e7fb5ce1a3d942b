#pragma once

#include <QDate>
#include <QString>

// The daily copy of the system database made at exit.
namespace DailyBackup {
// "Data yyyy-MM-dd.bak": the date in a form that is always a valid file name.
QString fileName(const QDate& day);
// Copies the database at `source` (opened with the database password) into `folder`, created
// when missing, under the day's name. The copy is made with SQLite's online backup into a
// temporary file of that folder and renamed into place, so an earlier copy of the same day is
// replaced only by a complete one; it is as readable as the database. Throws DbError:
// ErrNo::FileInUse when the source is locked by another connection, another number for any other
// failure.
void make(const QString& source, const QString& folder, const QDate& day);
} // namespace DailyBackup
