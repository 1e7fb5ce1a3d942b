#include "core/picturecode.h"

#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// A code that may name a picture at all: built-in 0-59 or user slot 0-19 followed by "user".
bool isPictureCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)(user)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(code);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    if (!ok)
        return false;
    return m.capturedLength(2) > 0 ? n <= 19 : n <= 59;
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
    if (!isPictureCode(trimmed))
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
