#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Texts in "the system's ANSI code page" are written in GB18030, which encodes every character.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);
// Why a whole-file write failed.
enum class FileWriteError { None, NoFolder, DiskFull, ReadOnly, InUse, Exists, Other };
// Writes the file whole: a temporary file in the same folder, every write and the flush to disk
// checked, then renamed into place. On failure nothing is left behind and an existing file is as it
// was. Without replaceExisting an existing file (also one that appears meanwhile) is kept: Exists.
FileWriteError writeFileWhole(const QString& path, const QByteArray& bytes, bool replaceExisting = true);
// What happened, for the user: "磁盘已满，…原有文件保持不变。" and the like.
QString fileWriteErrorText(FileWriteError error);
// writeFileWhole, replacing; false on failure, with what happened in *error when error is given.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Tests make writes fail: while set, a write to a path for which the function returns true fails as
// on a full disk, after its temporary file was made. An empty function restores real writes.
void setWriteFaultForTests(std::function<bool(const QString& path)> failWhen);
