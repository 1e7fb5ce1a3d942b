#include "data/compoundfile.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr int kSectorSize = 512;
constexpr int kHeaderDifatEntries = 109;
constexpr int kEntriesPerSector = kSectorSize / 4;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

int sectorsFor(qsizetype bytes)
{
    return int((bytes + kSectorSize - 1) / kSectorSize);
}

// A directory entry of 128 bytes.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    put32(e, 68, kNoStream); // left sibling
    put32(e, 72, kNoStream); // right sibling
    put32(e, 76, kNoStream); // child
    if (type == 0)
        return e; // an unused entry: zeros but for the three links
    const QString n = name.left(31);
    for (int i = 0; i < n.size(); ++i)
        put16(e, i * 2, n.at(i).unicode());
    put16(e, 64, quint16((n.size() + 1) * 2)); // with the terminating zero
    e[66] = char(type);
    e[67] = 1; // black: a tree of one node per level
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}
} // namespace

namespace CompoundFile {

QByteArray write(const QString& streamName, const QByteArray& stream)
{
    Q_ASSERT(stream.size() >= kMiniStreamCutoff);
    const int dataSectors = sectorsFor(stream.size());
    const int directorySectors = 1;

    // The allocation table describes every sector, its own sectors and the extension sectors that
    // list them included: grow both until they cover everything.
    int fatSectors = 0;
    int difatSectors = 0;
    for (;;) {
        const int total = dataSectors + directorySectors + fatSectors + difatSectors;
        const int needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const int needDifat =
            needFat > kHeaderDifatEntries
                ? (needFat - kHeaderDifatEntries + kEntriesPerSector - 2) / (kEntriesPerSector - 1)
                : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }

    // Sector layout: stream, directory, allocation table, its extension.
    const quint32 directoryStart = quint32(dataSectors);
    const quint32 fatStart = directoryStart + directorySectors;
    const quint32 difatStart = fatStart + quint32(fatSectors);

    QByteArray header(kSectorSize, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version 3: 512-byte sectors
    put16(header, 28, 0xFFFE); // little-endian
    put16(header, 30, 9);      // sector size 2^9
    put16(header, 32, 6);      // mini sector size 2^6
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, directoryStart);
    put32(header, 56, kMiniStreamCutoff);
    put32(header, 60, kEndOfChain); // no mini allocation table
    put32(header, 64, 0);
    put32(header, 68, difatSectors > 0 ? difatStart : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? fatStart + quint32(i) : kFree);

    QByteArray out = header;
    out.reserve(kSectorSize * (1 + dataSectors + directorySectors + fatSectors + difatSectors));
    out.append(stream);
    out.append(qsizetype(dataSectors) * kSectorSize - stream.size(), '\0');

    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, quint32(stream.size()));
    while (directory.size() < kSectorSize)
        directory += directoryEntry(QString(), 0, kNoStream, 0, 0);
    out.append(directory);

    QByteArray fat(qsizetype(fatSectors) * kSectorSize, '\xFF'); // free
    for (int i = 0; i < dataSectors; ++i)
        put32(fat, i * 4, i + 1 < dataSectors ? quint32(i + 1) : kEndOfChain);
    put32(fat, int(directoryStart) * 4, kEndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, int(fatStart + quint32(i)) * 4, kFatSector);
    for (int i = 0; i < difatSectors; ++i)
        put32(fat, int(difatStart + quint32(i)) * 4, kDifatSector);
    out.append(fat);

    // Allocation-table sectors beyond the header's 109, 127 to a sector, each ending with a link
    // to the next.
    for (int s = 0; s < difatSectors; ++s) {
        QByteArray sector(kSectorSize, '\xFF');
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            const int fatIndex = kHeaderDifatEntries + s * (kEntriesPerSector - 1) + i;
            if (fatIndex < fatSectors)
                put32(sector, i * 4, fatStart + quint32(fatIndex));
        }
        put32(sector, kSectorSize - 4, s + 1 < difatSectors ? difatStart + quint32(s + 1) : kEndOfChain);
        out.append(sector);
    }
    return out;
}

} // namespace CompoundFile
