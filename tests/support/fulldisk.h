#pragma once

#include <QByteArray>
#include <QString>

// A full disk for the files SQLite writes whose path contains `pathPart`: while an instance lives,
// SQLite's default file system refuses every write to such a file as a full disk does
// (SQLITE_FULL), from the connections opened meanwhile. With Folders::Refused, making a folder whose
// path contains `pathPart` fails too, as mkdir() does on a full disk (ENOSPC), whoever asks (Qt, the
// C++ library, the program). Reads and other files work as before.
class FullDisk
{
public:
    enum class Folders { Made, Refused };
    explicit FullDisk(const QString& pathPart, Folders folders = Folders::Made);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};
