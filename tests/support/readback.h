#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What an independent reader (tests/readback.py: Debian's python3-dbfread, python3-xlrd and
// python3-olefile, Python's html.parser and sqlite3) found in an exported file.
struct ReadBack
{
    bool ok = false;
    QString error;      // why the reader failed, or what it warned about
    QJsonArray columns; // names
    QJsonArray rows;    // arrays of text, null for an empty cell
    QJsonObject meta;   // what the reader tells of the format
};

// kind: "dbase", "excel", "html" or "database". A reader that warns on standard error fails too.
ReadBack readBack(const QString& kind, const QString& path);
