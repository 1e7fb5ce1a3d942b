/*
 * Reads a UTF-8 tab-separated table into a Tsv: the first non-blank line is the header, and each
 * later non-blank line is a row of trimmed fields whose count must match the header's. Each row's
 * 1-based line number is kept beside it for messages. readTsv checks the required columns through
 * Tsv::column, which callers then use to find column indexes; both throw Error on failure.
 */
#include "assetgen.h"

#include <QFile>
#include <QFileInfo>

namespace AssetGen {

int Tsv::column(const QString& name) const
{
    // Exact, case-sensitive match; with a repeated header name the first one wins.
    const int i = int(header.indexOf(name));
    if (i < 0)
        throw Error(QStringLiteral("%1: no column %2").arg(fileName, name));
    return i;
}

Tsv readTsv(const QString& path, const QStringList& requiredColumns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark is dropped so it does not become part of the first header name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    Tsv tsv;
    tsv.fileName = QFileInfo(path).fileName();
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool haveHeader = false;
    // i + 1 counts every line, blank ones too, so it matches the line an editor shows.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        // Stray blanks around a field are an editing slip, never data.
        for (QString& f : fields)
            f = f.trimmed();
        if (!haveHeader) {
            tsv.header = fields;
            haveHeader = true;
            continue;
        }
        if (fields.size() != tsv.header.size()) {
            throw Error(QStringLiteral("%1 line %2: %3 fields, the header has %4")
                            .arg(tsv.fileName)
                            .arg(i + 1)
                            .arg(fields.size())
                            .arg(tsv.header.size()));
        }
        tsv.rows.push_back(fields);
        tsv.lines.push_back(i + 1);
    }
    if (!haveHeader)
        throw Error(QStringLiteral("%1 is empty").arg(tsv.fileName));
    // Throws on the first required name the header lacks.
    for (const QString& name : requiredColumns)
        tsv.column(name);
    return tsv;
}

} // namespace AssetGen
