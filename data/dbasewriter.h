#pragma once

#include "data/exporttable.h"

#include <QByteArray>
#include <QDate>

// A dBase III table (version byte 0x03) of character fields, text in code page 936 (GBK), marked
// with that code page's language-driver byte so that readers decode it without being told.
namespace DbaseWriter {
inline constexpr int kMaxFieldBytes = 254;
inline constexpr int kMaxNameBytes = 10;

// The whole file. Each column becomes a character field named by the column cut at 10 bytes on a
// character boundary, as wide as its longest value (1 to 254 bytes). Null is written blank.
// Throws UnfitValueError for a value with a character GBK cannot hold or longer than 254 bytes;
// throws DbError when the system has no GBK converter.
QByteArray write(const ExportTable& table, const QDate& lastUpdate);

// A field name: the name's GBK bytes cut at 10 bytes, never inside a character.
QByteArray fieldName(const QString& column);
} // namespace DbaseWriter
