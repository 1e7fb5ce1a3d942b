#include "core/picturecode.h"

#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A code names a file of pic/ only when it is one plain name component: nothing that leads to
// another folder.
bool isSafeName(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String(".") || code == QLatin1String(".."))
        return false;
    for (const QChar c : code) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
} // namespace

namespace PictureCode {
QString noPicture()
{
    return ProgramFolder::file(QStringLiteral("pic/no.jpg"));
}

QString resolve(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (!isSafeName(trimmed))
        return noPicture();
    const QString wanted = trimmed + QStringLiteral(".jpg");
    const QString folder = ProgramFolder::file(QStringLiteral("pic"));

    // Only ordinary files of pic/ itself: no directories, no links leading elsewhere.
    const QFileInfo exact(folder + QLatin1Char('/') + wanted);
    if (exact.isFile() && !exact.isSymLink())
        return ProgramFolder::file(QStringLiteral("pic/") + wanted);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return ProgramFolder::file(QStringLiteral("pic/") + name);
    }
    return noPicture();
}
} // namespace PictureCode
