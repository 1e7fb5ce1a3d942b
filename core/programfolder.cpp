/*
 * Resolves the program folder, which is an override set by setPath or else the executable's
 * folder, and joins relative file names onto it.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

namespace ProgramFolder {
QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

// A relative folder is made absolute against the current directory at the moment of this call, so
// a later change of directory does not move it.
void setPath(const QString& folder)
{
    // An empty folder goes back to the executable's folder.
    overridePath() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

// Cleaning after the join folds ".." parts of relative, so "pic/../data.pvq" ends at data.pvq in
// the folder.
QString file(const QString& relative)
{
    return QDir::cleanPath(path() + QLatin1Char('/') + relative);
}
} // namespace ProgramFolder
