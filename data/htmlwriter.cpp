/*
 * Builds a UTF-8 HTML page holding one table from an ExportTable: a header row, then one escaped
 * row per record.
 */
#include "data/htmlwriter.h"

namespace {
QString escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // toHtmlEscaped leaves single quotes alone, so they are turned into &#39; here.
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

QString cells(const char* tag, const QStringList& values)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& v : values)
        row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), escaped(v));
    return row + QStringLiteral("</tr>\n");
}
} // namespace

namespace HtmlWriter {

QByteArray write(const QString& title, const ExportTable& table)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   escaped(title) +
                   QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\">\n<thead>\n") +
                   cells("th", table.columns) + QStringLiteral("</thead>\n<tbody>\n");
    for (const QVariantList& row : table.rows) {
        QStringList values;
        // Each row gets exactly one cell per column: missing or null values become empty cells,
        // and values past the last column are dropped.
        for (int c = 0; c < table.columns.size(); ++c)
            values << (c < row.size() && !row.at(c).isNull() ? row.at(c).toString() : QString());
        page += cells("td", values);
    }
    page += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return page.toUtf8();
}

} // namespace HtmlWriter
