#pragma once

#include <QDate>
#include <QString>

// The daily copy of the system database made at exit.
namespace DailyBackup {
// "Data yyyy-MM-dd.bak": the date in a form that is always a valid file name.
QString fileName(const QDate& day);
// Copies the database at `source` (opened with the database password) into `folder`, created
// when missing, under the day's name. The copy is made with SQLite's online backup in a work folder
// of that folder ("Data backup XXXXXX.tmp") and renamed into place, so an earlier copy of the same
// day is replaced only by a complete one; it is as readable as the database. A lock file held
// meanwhile keeps two programs' backups apart; with it held, the work folders that a killed
// program left behind are removed first (only folders of that naming holding nothing but a
// backup's own files). Throws DbError whose description names the file or folder at fault and what
// happened: ErrNo::FileInUse when the source is locked by another connection or another program's
// backup does not end in time, ErrNo::DiskFull, ErrNo::ReadOnly (the folder cannot be made or
// written), or the class of the source's own failure (missing, damaged, another password).
void make(const QString& source, const QString& folder, const QDate& day);
} // namespace DailyBackup
