#include "data/excelwriter.h"

#include "data/compoundfile.h"

#include "storage/dberror.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace {
// Record types.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabelSst = 0x00FD;

constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15; // after the fifteen style formats
constexpr int kStyleXfs = 15;

// Little-endian fields appended to a record body.
class Body
{
public:
    Body& u8(int v)
    {
        m_bytes.append(char(quint8(v)));
        return *this;
    }
    Body& u16(int v)
    {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        m_bytes.append(b, 2);
        return *this;
    }
    Body& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Body& bytes(const QByteArray& b)
    {
        m_bytes.append(b);
        return *this;
    }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

bool fitsOneByte(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Characters of a string, one byte each when every one fits in a byte (the "compressed" form).
QByteArray characters(const QString& s, qsizetype from, qsizetype count, bool oneByte)
{
    QByteArray out;
    out.reserve(count * (oneByte ? 1 : 2));
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t u = s.at(i).unicode();
        out.append(char(u & 0xFF));
        if (!oneByte)
            out.append(char(u >> 8));
    }
    return out;
}

// A short name as the workbook records names: length byte, form byte, characters.
QByteArray shortString(const QString& s)
{
    const bool oneByte = fitsOneByte(s);
    QByteArray out;
    out.append(char(quint8(s.size())));
    out.append(char(oneByte ? 0 : 1));
    out.append(characters(s, 0, s.size(), oneByte));
    return out;
}

class Stream
{
public:
    void record(quint16 type, const QByteArray& body)
    {
        Q_ASSERT(body.size() <= kMaxRecordData);
        Body header;
        header.u16(type).u16(int(body.size()));
        m_bytes.append(header.data());
        m_bytes.append(body);
    }
    qsizetype size() const { return m_bytes.size(); }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray bof(int substreamType)
{
    return Body().u16(0x0600).u16(substreamType).u16(0x0DBB).u16(0x07CC).u32(0).u32(6).data();
}

// The shared string table: SST, then CONTINUE records where it crosses the record size. A string's
// length and form never split; its characters may, and the continuation starts with the form byte.
// Also the EXTSST index of every eighth string's position.
void writeStringTable(Stream& stream, const QStringList& strings, quint32 references)
{
    const int perBucket = std::max(8, int(strings.size() / 128) + 1);
    Body index;
    index.u16(perBucket);

    QByteArray current = Body().u32(references).u32(quint32(strings.size())).data();
    quint16 type = kSst;
    auto flush = [&] {
        stream.record(type, current);
        current.clear();
        type = kContinue;
    };

    for (qsizetype n = 0; n < strings.size(); ++n) {
        const QString& s = strings.at(n);
        const bool oneByte = fitsOneByte(s);
        const int charSize = oneByte ? 1 : 2;
        if (current.size() + 3 + (s.isEmpty() ? 0 : charSize) > kMaxRecordData)
            flush();
        if (n % perBucket == 0) {
            const qsizetype inRecord = 4 + current.size();
            index.u32(quint32(stream.size() + inRecord)).u16(int(inRecord)).u16(0);
        }
        current.append(Body().u16(int(s.size())).u8(oneByte ? 0 : 1).data());
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype take = std::min(qsizetype(kMaxRecordData - current.size()) / charSize, s.size() - done);
            // A surrogate pair stays in one record.
            if (take > 0 && done + take < s.size() && s.at(done + take - 1).isHighSurrogate())
                --take;
            if (take == 0) {
                flush();
                current.append(char(oneByte ? 0 : 1));
                continue;
            }
            current.append(characters(s, done, take, oneByte));
            done += take;
        }
    }
    flush();
    stream.record(kExtSst, index.data());
}

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}
} // namespace

namespace ExcelWriter {

QByteArray write(const QString& sheetName, const ExportTable& table)
{
    const int columnCount = int(table.columns.size());
    if (table.rows.size() + 1 > kMaxRows)
        throw DbError(ErrNo::Other, QStringLiteral("工作表最多容纳%1行。").arg(kMaxRows));

    // The cells, row by row, each naming its string in the table of unique strings.
    struct Cell
    {
        int row;
        int column;
        quint32 string;
    };
    QList<Cell> cells;
    QStringList strings;
    QHash<QString, quint32> stringIndex;
    auto addCell = [&](int row, int column, const QString& text) {
        if (text.isEmpty())
            return;
        auto it = stringIndex.constFind(text);
        if (it == stringIndex.constEnd()) {
            it = stringIndex.insert(text, quint32(strings.size()));
            strings.append(text);
        }
        cells.append({row, column, *it});
    };
    for (int c = 0; c < columnCount; ++c)
        addCell(0, c, table.columns.at(c));
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& values = table.rows.at(r);
        for (int c = 0; c < columnCount && c < values.size(); ++c) {
            const QString text = textOf(values.at(c));
            if (text.size() > kMaxCellChars)
                throw UnfitValueError(r, c,
                                      QStringLiteral("有%1个字符，超过Excel单元格最多能容纳的%2个字符")
                                          .arg(text.size())
                                          .arg(kMaxCellChars));
            addCell(r + 1, c, text);
        }
    }

    Stream stream;
    stream.record(kBof, bof(0x0005));
    stream.record(kCodePage, Body().u16(1200).data()); // UTF-16
    stream.record(
        kWindow1,
        Body().u16(0).u16(0).u16(0x3A5C).u16(0x2328).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).data());
    // Five fonts: index 4 does not exist in a workbook, so readers expect at least five records.
    const QString fontName = QStringLiteral("宋体");
    for (int i = 0; i < 5; ++i) {
        stream.record(kFont, Body()
                                 .u16(200) // 10 points
                                 .u16(0)
                                 .u16(0x7FFF) // automatic colour
                                 .u16(400)    // normal weight
                                 .u16(0)
                                 .u8(0)
                                 .u8(0)
                                 .u8(0x86) // GB 2312 character set
                                 .u8(0)
                                 .bytes(shortString(fontName))
                                 .data());
    }
    for (int i = 0; i <= kStyleXfs; ++i) {
        const bool style = i < kStyleXfs;
        stream.record(kXf, Body()
                               .u16(0)                       // font
                               .u16(0)                       // number format: General
                               .u16(style ? 0xFFF5 : 0x0001) // style, or cell based on the Normal style
                               .u8(0x20)                     // bottom aligned
                               .u8(0)
                               .u8(0)
                               .u8(style && i > 0 ? 0xF4 : 0x00)
                               .u32(0)
                               .u32(0)
                               .u16(0x20C0) // automatic pattern colours
                               .data());
    }
    stream.record(kStyle, Body().u16(0x8000).u8(0).u8(0xFF).data()); // the built-in Normal style
    const qsizetype sheetOffsetAt = stream.size() + 4;
    stream.record(kBoundSheet, Body().u32(0).u8(0).u8(0).bytes(shortString(sheetName)).data());
    writeStringTable(stream, strings, quint32(cells.size()));
    stream.record(kEof, QByteArray());

    qToLittleEndian<quint32>(quint32(stream.size()), stream.bytes().data() + sheetOffsetAt);
    stream.record(kBof, bof(0x0010));
    stream.record(kDimensions,
                  Body().u32(0).u32(quint32(table.rows.size() + 1)).u16(0).u16(columnCount).u16(0).data());
    stream.record(kWindow2, Body().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).data());
    for (const Cell& cell : cells)
        stream.record(kLabelSst, Body().u16(cell.row).u16(cell.column).u16(kCellXf).u32(cell.string).data());
    stream.record(kEof, QByteArray());

    // Excel itself never writes a workbook stream shorter than the cut-off of the small-stream area.
    QByteArray& workbook = stream.bytes();
    if (workbook.size() < CompoundFile::kMiniStreamCutoff)
        workbook.append(CompoundFile::kMiniStreamCutoff - workbook.size(), '\0');
    return CompoundFile::write(QStringLiteral("Workbook"), workbook);
}

} // namespace ExcelWriter
