#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// The generator of every file the program ships: databases from the text sources, pictures drawn
// with QPainter. A fault in the sources stops the build with a message naming the row.
namespace AssetGen {

class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A UTF-8 table with a header line and tab-separated fields.
struct Tsv
{
    QString fileName;
    QStringList header;
    std::vector<QStringList> rows; // every row has header.size() fields
    std::vector<int> lines;        // source line of each row, for messages

    // Index of a header name; an Error when the file has no such column.
    int column(const QString& name) const;
};

// Reads `path`; a missing file, a missing header column or a row with the wrong number of fields is
// an Error. Blank lines are skipped.
Tsv readTsv(const QString& path, const QStringList& requiredColumns);

// The databases: data.pvq, user.pvq, temp.pvq, Contrast.pvq, set.pvq, Factory.pvq, Kind.pvq,
// userpic.pvq and template/outuser.pvq.
void writeDatabases(const QString& sourceDir, const QString& outDir);

// The pictures: pic/0.jpg to pic/59.jpg, pic/no.jpg, wall/*.jpg, splash.jpg and the program's
// icon quarvel.png.
void writePictures(const QString& sourceDir, const QString& outDir);

// Copies what `from` holds into `to` wherever `to` lacks it; never overwrites.
void installMissing(const QString& from, const QString& to);

} // namespace AssetGen
