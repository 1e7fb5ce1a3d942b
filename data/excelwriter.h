#pragma once

#include "data/exporttable.h"

#include <QByteArray>
#include <QString>

// An Excel 8.0 workbook (BIFF8 in a compound file, stream "Workbook") with one worksheet: a header
// row of the column names, then one row per record; text cells through the shared string table.
namespace ExcelWriter {
inline constexpr int kMaxCellChars = 32767;
inline constexpr int kMaxRows = 65536;

// The whole file. Null and empty values leave their cell empty. Throws UnfitValueError for a value
// longer than a cell holds, DbError for more rows than a worksheet holds.
QByteArray write(const QString& sheetName, const ExportTable& table);
} // namespace ExcelWriter
