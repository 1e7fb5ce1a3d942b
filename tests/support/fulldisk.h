#pragma once

#include <QByteArray>
#include <QString>

// A full disk for the files SQLite writes whose path contains `pathPart`: while an instance lives,
// SQLite's default file system refuses every write to such a file as a full disk does
// (SQLITE_FULL), from the connections opened meanwhile. Reads and other files work as before.
class FullDisk
{
public:
    explicit FullDisk(const QString& pathPart);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};
