#include "data/dailybackup.h"

#include "core/dbfiles.h"

#include "storage/database.h"
#include "storage/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace DailyBackup {
namespace {
// Held while a backup is made, so that one program never takes another one's work folder for stale.
const QString kLockName = QStringLiteral("Data backup.lock");
// The work folder of one backup: "Data backup ", six letters or digits, ".tmp".
const QString kWorkPrefix = QStringLiteral("Data backup ");
const QString kWorkSuffix = QStringLiteral(".tmp");
// How long a backup waits for another program's backup to finish.
constexpr int kLockWaitMs = 20000;
// Less free space than this, and a file that could not be written is taken for a full disk.
constexpr qint64 kFullDiskBytes = 64 * 1024;

bool isWorkFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^Data backup [A-Za-z0-9]{6}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

// What a backup leaves in its work folder: the copy and SQLite's files beside it.
bool isWorkFileName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Data \\d{4}-\\d{2}-\\d{2}\\.bak(-journal|-wal|-shm)?$"));
    return pattern.match(name).hasMatch();
}

// Removes the work folders that a backup cut short left behind (the program was killed). Only a
// real folder of the work folders' naming that holds nothing but a backup's own files goes; anything
// else, such as a folder the user made or filled, stays as it is.
void removeStaleWorkFolders(const QDir& folder)
{
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !isWorkFolderName(entry.fileName()))
            continue;
        const QDir work(entry.filePath());
        const QFileInfoList inside =
            work.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        bool ours = true;
        for (const QFileInfo& file : inside) {
            if (file.isSymLink() || !file.isFile() || !isWorkFileName(file.fileName())) {
                ours = false;
                break;
            }
        }
        if (!ours)
            continue;
        for (const QFileInfo& file : inside)
            QFile::remove(file.filePath());
        // A folder that cannot go now is tried again at the next backup.
        folder.rmdir(entry.fileName());
    }
}

QString folderNotWritable(const QString& folder)
{
    return QStringLiteral("备份文件夹 %1 无法写入。").arg(QDir::toNativeSeparators(folder));
}

QString diskFull(const QString& folder)
{
    return QStringLiteral("磁盘已满，备份文件无法写入文件夹 %1。").arg(QDir::toNativeSeparators(folder));
}

// What a failed copy means: the system database's own trouble, told with its name, or the backup
// folder's.
DbError copyFailure(const DbError& e, const QString& source, const QString& folder)
{
    switch (e.number()) {
    case ErrNo::FileInUse:
        return DbError(e.number(), fileFailureText(source, e));
    case ErrNo::Damaged:
        return DbError(e.number(),
                       fileFailureText(source, DbError(e.number(), QStringLiteral("数据库文件已损坏。"))));
    case ErrNo::DiskFull:
        return DbError(e.number(), diskFull(folder));
    case ErrNo::ReadOnly:
        return DbError(e.number(), folderNotWritable(folder));
    default:
        return DbError(e.number(), QStringLiteral("备份文件没有写成：") + e.cause());
    }
}

// True when the failure to make a folder or file was for want of space (or of the user's quota).
bool noSpace(const std::error_code& ec)
{
    return ec == std::errc::no_space_on_device || ec.value() == EDQUOT;
}

// A new work folder beside the backups, private to its owner.
QString makeWorkFolder(const QDir& folder)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag;
        for (int i = 0; i < 6; ++i)
            tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        const QString path = folder.filePath(kWorkPrefix + tag + kWorkSuffix);
        // mkdir itself, for its reason: a full disk is not a folder that cannot be written.
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0)
            return path;
        const std::error_code ec(errno, std::generic_category());
        if (ec == std::errc::file_exists)
            continue; // a name clash: another name
        if (noSpace(ec))
            throw DbError(ErrNo::DiskFull, diskFull(folder.path()));
        break;
    }
    throw DbError(ErrNo::ReadOnly, folderNotWritable(folder.path()));
}
} // namespace

QString fileName(const QDate& day)
{
    return QStringLiteral("Data ") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bak");
}

void make(const QString& source, const QString& folder, const QDate& day)
{
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made);
    if (noSpace(made))
        throw DbError(ErrNo::DiskFull, diskFull(folder));
    if (!QFileInfo(folder).isDir())
        throw DbError(ErrNo::ReadOnly,
                      QStringLiteral("备份文件夹 %1 无法建立。").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);

    std::shared_ptr<Database> database;
    try {
        database = Database::open(source, DbFiles::password());
    } catch (const DbError& e) {
        throw DbError(e.number(), fileFailureText(source, e));
    }

    // One backup at a time in a folder; a lock left by a program that was killed is taken over.
    QLockFile lock(dir.filePath(kLockName));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw DbError(ErrNo::FileInUse, QStringLiteral("另一个程序正在备份数据库。"));
        // Qt tells a lock file it could not write (a full disk, as a rule) only as an unknown error.
        if (lock.error() == QLockFile::UnknownError && QStorageInfo(folder).bytesAvailable() < kFullDiskBytes)
            throw DbError(ErrNo::DiskFull, diskFull(folder));
        throw DbError(ErrNo::ReadOnly, folderNotWritable(folder));
    }
    removeStaleWorkFolders(dir);

    // The copy is made in a work folder and renamed into place once it is complete; the folder goes,
    // with whatever a failure left in it, when this function returns.
    const QString workPath = makeWorkFolder(dir);
    struct RemoveWork
    {
        QString path;
        ~RemoveWork() { QDir(path).removeRecursively(); }
    } removeWork{workPath};
    const QString copy = QDir(workPath).filePath(fileName(day));
    try {
        database->backupTo(copy);
    } catch (const DbError& e) {
        throw copyFailure(e, source, folder);
    }

    // The work folder is private to its owner; the backup is as readable as the database.
    QFile::setPermissions(copy, QFileInfo(source).permissions());
    // rename replaces the day's earlier copy in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(copy).toStdString(),
                            QFile::encodeName(dir.filePath(fileName(day))).toStdString(), ec);
    if (ec == std::errc::no_space_on_device)
        throw DbError(ErrNo::DiskFull, diskFull(folder));
    if (ec)
        throw DbError(ErrNo::ReadOnly,
                      QStringLiteral("备份文件无法放入文件夹 %1。").arg(QDir::toNativeSeparators(folder)));
}

} // namespace DailyBackup
