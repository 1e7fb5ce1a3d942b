#include "assetgen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AssetGen {
namespace {

// The build's marker that generation finished; it belongs to the build, not to the program.
const QString kStamp = QStringLiteral(".generated");

void copyMissing(const QDir& from, const QDir& to)
{
    if (!QDir().mkpath(to.path()))
        throw Error(QStringLiteral("cannot create %1").arg(to.path()));
    const QFileInfoList entries =
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == kStamp)
            continue;
        const QString target = to.filePath(entry.fileName());
        if (entry.isDir()) {
            // A folder that exists may still lack some of its files (a deleted picture).
            copyMissing(QDir(entry.filePath()), QDir(target));
            continue;
        }
        if (QFileInfo::exists(target))
            continue; // the program folder's copy may hold the user's changes
        // Copied under a temporary name first, so that an interrupted build leaves no half file.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(entry.filePath(), partial) || !QFile::rename(partial, target)) {
            QFile::remove(partial);
            throw Error(QStringLiteral("cannot copy %1 to %2").arg(entry.filePath(), target));
        }
    }
}

} // namespace

void installMissing(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists())
        throw Error(QStringLiteral("no folder %1").arg(from));
    copyMissing(source, QDir(to));
}

} // namespace AssetGen
