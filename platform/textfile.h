#pragma once

#include <QByteArray>
#include <QString>

// Texts in "the system's ANSI code page" are written in GB18030, which encodes every character.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);
// Why a whole-file write failed.
enum class FileWriteError { None, NoFolder, DiskFull, ReadOnly, InUse, Exists, Other };
// Writes the file whole: a temporary file in the same folder, every write and the flush to disk
// checked, then renamed into place. On failure nothing is left behind and an existing file is as it
// was. Without replaceExisting an existing file (also one that appears meanwhile) is kept: Exists.
FileWriteError writeFileWhole(const QString& path, const QByteArray& bytes, bool replaceExisting = true);
// writeFileWhole, replacing; false on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
