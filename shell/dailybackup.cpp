/*
 * Copies a database into a dated backup file. make opens the source with the password from DbFiles
 * and copies all of it into a temporary file in the target folder with SQLite's online backup. It
 * then gives the copy the source's permissions and renames it to the day's name from fileName.
 * Every failure is thrown as a DbError.
 */
#include "shell/dailybackup.h"

#include "core/dbfiles.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <filesystem>

namespace DailyBackup {

QString fileName(const QDate& day)
{
    // The yyyy-MM-dd form makes one name per day, so a second backup on the same day replaces the
    // first.
    return QStringLiteral("Data ") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bak");
}

namespace {
[[noreturn]] void failWith(int rc, const QString& what)
{
    // Busy or locked becomes FileInUse, which the exit report shows as another program holding the
    // database.
    const long number = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) ? ErrNo::FileInUse : ErrNo::Other;
    throw DbError(number, what);
}

// The destination connection, closed on every path.
struct Connection
{
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};
} // namespace

void make(const QString& source, const QString& folder, const QDate& day)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw DbError(ErrNo::Other, QStringLiteral("路径无效：") + folder);

    std::shared_ptr<Database> src = Database::open(source, DbFiles::password());

    // The temporary file is made in the target folder so that the rename stays on one file system.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral("Data XXXXXX.tmp")));
    if (!temp.open())
        throw DbError(ErrNo::Other, QStringLiteral("无法写入：") + folder);
    temp.close();

    {
        Connection dst;
        int rc =
            sqlite3_open_v2(temp.fileName().toUtf8().constData(), &dst.db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            failWith(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_backup* backup = sqlite3_backup_init(dst.db, "main", src->handle(), "main");
        if (!backup)
            failWith(sqlite3_errcode(dst.db), QString::fromUtf8(sqlite3_errmsg(dst.db)));
        // A count of -1 copies every page in one step.
        rc = sqlite3_backup_step(backup, -1);
        // Finish runs before either result is checked, so the backup object is always released.
        const int finish = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            failWith(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        if (finish != SQLITE_OK)
            failWith(finish, QString::fromUtf8(sqlite3_errstr(finish)));
        // Closing here lets a close error be thrown; the null pointer turns the destructor's close
        // into a no-op.
        rc = sqlite3_close(dst.db);
        dst.db = nullptr;
        if (rc != SQLITE_OK)
            failWith(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }

    // The temporary file is private to its owner; the backup is as readable as the database.
    QFile::setPermissions(temp.fileName(), QFileInfo(source).permissions());
    // rename replaces the day's earlier copy in one step.
    std::error_code ec;
    std::filesystem::rename(temp.fileName().toStdString(), QDir(folder).filePath(fileName(day)).toStdString(),
                            ec);
    if (ec)
        throw DbError(ErrNo::Other, QString::fromStdString(ec.message()));
    // This is reached only after the rename; any earlier throw lets the temporary file be removed
    // when temp goes out of scope.
    temp.setAutoRemove(false);
}

} // namespace DailyBackup
