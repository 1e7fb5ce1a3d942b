#include "data/dailybackup.h"

#include "core/dbfiles.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace DailyBackup {

QString fileName(const QDate& day)
{
    return QStringLiteral("Data ") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bak");
}

void make(const QString& source, const QString& folder, const QDate& day)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw DbError(ErrNo::Other, QStringLiteral("路径无效：") + folder);

    std::shared_ptr<Database> database = Database::open(source, DbFiles::password());

    // A private folder beside the backups holds the copy until it is complete; it goes, with
    // whatever a failure left in it, when this function returns.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("Data XXXXXX")));
    if (!work.isValid())
        throw DbError(ErrNo::Other, QStringLiteral("无法写入：") + folder);
    const QString copy = work.filePath(fileName(day));
    database->backupTo(copy);

    // The temporary folder is private to its owner; the backup is as readable as the database.
    QFile::setPermissions(copy, QFileInfo(source).permissions());
    // rename replaces the day's earlier copy in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(copy).toStdString(),
                            QFile::encodeName(QDir(folder).filePath(fileName(day))).toStdString(), ec);
    if (ec)
        throw DbError(ErrNo::Other, QString::fromStdString(ec.message()));
}

} // namespace DailyBackup
