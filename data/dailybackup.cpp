#include "data/dailybackup.h"

#include "core/dbfiles.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>

namespace DailyBackup {
namespace {
// Held while a backup is made, so that one program never takes another one's work folder for stale.
const QString kLockName = QStringLiteral("Data backup.lock");
// The work folder of one backup: "Data backup ", six letters or digits, ".tmp".
const QString kWorkPrefix = QStringLiteral("Data backup ");
const QString kWorkSuffix = QStringLiteral(".tmp");
// How long a backup waits for another program's backup to finish.
constexpr int kLockWaitMs = 20000;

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

// A new work folder beside the backups, private to its owner.
QString makeWorkFolder(const QDir& folder)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag;
        for (int i = 0; i < 6; ++i)
            tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        const QString name = kWorkPrefix + tag + kWorkSuffix;
        if (folder.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return folder.filePath(name);
        if (!folder.exists(name))
            break; // not a name clash: the folder cannot be written
    }
    throw DbError(ErrNo::Other, QStringLiteral("无法写入：") + folder.path());
}
} // namespace

QString fileName(const QDate& day)
{
    return QStringLiteral("Data ") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bak");
}

void make(const QString& source, const QString& folder, const QDate& day)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw DbError(ErrNo::Other, QStringLiteral("路径无效：") + folder);
    const QDir dir(folder);

    std::shared_ptr<Database> database = Database::open(source, DbFiles::password());

    // One backup at a time in a folder; a lock left by a program that was killed is taken over.
    QLockFile lock(dir.filePath(kLockName));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw DbError(ErrNo::FileInUse, QStringLiteral("另一个程序正在备份数据库。"));
        throw DbError(ErrNo::Other, QStringLiteral("无法写入：") + folder);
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
    database->backupTo(copy);

    // The work folder is private to its owner; the backup is as readable as the database.
    QFile::setPermissions(copy, QFileInfo(source).permissions());
    // rename replaces the day's earlier copy in one step.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(copy).toStdString(),
                            QFile::encodeName(dir.filePath(fileName(day))).toStdString(), ec);
    if (ec)
        throw DbError(ErrNo::Other, QString::fromStdString(ec.message()));
}

} // namespace DailyBackup
