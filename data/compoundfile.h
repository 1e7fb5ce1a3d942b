#pragma once

#include <QByteArray>
#include <QString>

// A compound file (the container of Office 97 documents), version 3 with 512-byte sectors, holding
// one stream below the root. Streams shorter than the 4096-byte cut-off would belong in the mini
// stream, which this writer does not make: such a stream must be padded by its caller first.
namespace CompoundFile {
inline constexpr int kMiniStreamCutoff = 4096;

// The whole file; `stream` is at least kMiniStreamCutoff bytes long.
QByteArray write(const QString& streamName, const QByteArray& stream);
} // namespace CompoundFile
