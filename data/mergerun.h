#pragma once

#include "data/maintenance.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The merge of one record database into another (merge: the user database into the system
// database; upgrade: a picked database into the system database). Records the target lacks are
// copied into it; the others are kept in the comparison database for the data comparator.
namespace MergeRun {
// A merge source holds at most this many records.
constexpr int kSourceLimit = 500;

enum class Kind { Merge, Upgrade };

struct Request
{
    Kind kind = Kind::Merge;
    QString sourcePath;
    QString targetPath;
    QString comparisonPath;
    // The comparator is not loaded, so what earlier runs kept in the comparison database is gone:
    // the first duplicate of the run starts from an empty comparison database.
    bool emptyComparisonFirst = false;
};

struct Result
{
    int sourceCount = 0;
    int copied = 0;
    QStringList duplicateModels;    // models of the records the target already held, in order
    QList<qint64> copiedSourceRows; // rowids in the source of the records copied
};

// Called after each source record with the number done and the source count.
using Progress = std::function<void(int done, int total)>;

// The source's record count; throws DbError (cause() tells it) when the source cannot be read.
int sourceCount(const QString& path);
// Throws DbError when the target cannot be opened as a record database.
void checkTarget(const QString& path);

// The whole run: one transaction over the target, with the comparison database attached at the
// first duplicate (a run without duplicates never needs it), so both files take every change of the
// run or none. Throws DbError on any failure, its description and cause naming the record and the
// file that failed ("数据库文件 Contrast.pvq 无法使用：找不到这个文件。"); both files are then as
// they were. An empty source gives a result with sourceCount 0 and changes nothing.
Result run(const Request& request, const Progress& progress = {});

// Deletes from the user database the records a run copied, in one transaction. Returns how many
// records the user database still holds.
int removeCopied(const QString& userPath, const QList<qint64>& rows);
} // namespace MergeRun
