#pragma once

#include "data/exporttable.h"

#include <QByteArray>
#include <QString>

// An HTML page in UTF-8, its charset declared, holding one table: a header row of the column names,
// then one row per record, every value escaped. Null is written as an empty cell.
namespace HtmlWriter {
QByteArray write(const QString& title, const ExportTable& table);
} // namespace HtmlWriter
