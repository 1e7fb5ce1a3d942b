#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Texts in "the system's ANSI code page" are written in GB18030, which encodes every character.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);
class QIODevice;

// Writes the file whole through a temporary file renamed into place. Every write and the flush are
// checked, so a full disk fails the save and leaves the earlier file as it was; false on failure,
// with what happened in *error (Chinese, for the user) when error is given.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with a writer that fills the device (a picture saving itself); the writer returns false
// on failure.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         QString* error = nullptr);

// Tests make writes fail: while set, a write to a path for which the function returns true fails as
// on a full disk. An empty function restores real writes.
void setWriteFaultForTests(std::function<bool(const QString& path)> failWhen);
