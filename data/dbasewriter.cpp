#include "data/dbasewriter.h"

#include "storage/dberror.h"

#include <QtEndian>

#include <algorithm>
#include <iconv.h>
#include <optional>

namespace {
constexpr char kVersion = 0x03;
constexpr char kGbkLanguageDriver = 0x7A; // code page 936
constexpr char kHeaderEnd = 0x0D;
constexpr char kLiveRecord = 0x20;
constexpr char kEndOfFile = 0x1A;
constexpr int kDescriptorSize = 32;

// glibc's GBK converter, strict: Qt may be built without the codec, and a lenient converter would
// turn what it cannot hold into question marks.
class GbkEncoder
{
public:
    GbkEncoder() : m_cd(iconv_open("GBK", "UTF-8"))
    {
        if (m_cd == iconv_t(-1))
            throw DbError(ErrNo::Other, QStringLiteral("系统缺少 GBK 编码转换。"));
    }
    ~GbkEncoder() { iconv_close(m_cd); }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    // The GBK bytes of the text, or std::nullopt with the first character GBK cannot hold.
    std::optional<QByteArray> encode(const QString& text, QString* unfit)
    {
        // Code page 936 added the euro sign as the single byte 0x80 after GBK was defined, and
        // not every reader of code page 936 knows it.
        const qsizetype euro = text.indexOf(QChar(0x20AC));
        if (euro >= 0) {
            *unfit = text.mid(euro, 1);
            return std::nullopt;
        }
        const QByteArray in = text.toUtf8();
        QByteArray out(in.size() * 2 + 4, Qt::Uninitialized); // never more than two bytes a character
        char* inPtr = const_cast<char*>(in.constData());
        size_t inLeft = size_t(in.size());
        char* outPtr = out.data();
        size_t outLeft = size_t(out.size());
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (result != 0 || inLeft != 0) {
            // inPtr stands at the character that failed (or was converted irreversibly).
            const QString rest = QString::fromUtf8(inPtr, qsizetype(inLeft));
            const qsizetype width = !rest.isEmpty() && rest.at(0).isHighSurrogate() ? 2 : 1;
            *unfit = rest.isEmpty() ? text.left(1) : rest.left(width);
            return std::nullopt;
        }
        out.resize(outPtr - out.data());
        return out;
    }

private:
    iconv_t m_cd;
};

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

void appendLe16(QByteArray& out, int value)
{
    char b[2];
    qToLittleEndian<quint16>(quint16(value), b);
    out.append(b, 2);
}

void appendLe32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}
} // namespace

namespace DbaseWriter {

QByteArray fieldName(const QString& column)
{
    GbkEncoder gbk;
    QByteArray name;
    // One character (a surrogate pair counts as one) at a time, so the cut never splits one.
    for (qsizetype i = 0; i < column.size();) {
        const qsizetype width = column.at(i).isHighSurrogate() && i + 1 < column.size() ? 2 : 1;
        QString unfit;
        // A character GBK cannot hold stands as '_': the names are the program's own columns.
        const QByteArray bytes = gbk.encode(column.mid(i, width), &unfit).value_or(QByteArray("_"));
        if (name.size() + bytes.size() > kMaxNameBytes)
            break;
        name += bytes;
        i += width;
    }
    return name;
}

QByteArray write(const ExportTable& table, const QDate& lastUpdate)
{
    GbkEncoder gbk;
    const int columnCount = int(table.columns.size());
    QList<QList<QByteArray>> encoded;
    encoded.reserve(table.rows.size());
    QList<int> widths(columnCount, 1);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows.at(r);
        QList<QByteArray> fields;
        fields.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const QString text = c < row.size() ? textOf(row.at(c)) : QString();
            QString unfit;
            const std::optional<QByteArray> bytes = gbk.encode(text, &unfit);
            if (!bytes)
                throw UnfitValueError(r, c,
                                      QStringLiteral("含有dBase文件的GBK编码无法表示的字符“%1”").arg(unfit));
            if (bytes->size() > kMaxFieldBytes)
                throw UnfitValueError(r, c,
                                      QStringLiteral("有%1字节，超过dBase字段最多能容纳的%2字节")
                                          .arg(bytes->size())
                                          .arg(kMaxFieldBytes));
            widths[c] = std::max(widths[c], int(bytes->size()));
            fields.append(*bytes);
        }
        encoded.append(std::move(fields));
    }

    int recordSize = 1;
    for (int w : widths)
        recordSize += w;
    const int headerSize = 32 + kDescriptorSize * columnCount + 1;

    QByteArray out;
    out.reserve(headerSize + qsizetype(recordSize) * encoded.size() + 1);
    out.append(kVersion);
    out.append(char(lastUpdate.year() - 1900));
    out.append(char(lastUpdate.month()));
    out.append(char(lastUpdate.day()));
    appendLe32(out, quint32(encoded.size()));
    appendLe16(out, headerSize);
    appendLe16(out, recordSize);
    out.append(17, '\0'); // reserved, transaction and encryption flags, multi-user area, index flag
    out.append(kGbkLanguageDriver);
    out.append(2, '\0');

    for (int c = 0; c < columnCount; ++c) {
        QByteArray descriptor = fieldName(table.columns.at(c));
        descriptor.append(11 - descriptor.size(), '\0');
        descriptor.append('C');
        descriptor.append(4, '\0');
        descriptor.append(char(quint8(widths[c])));
        descriptor.append(15, '\0'); // no decimals; reserved
        out.append(descriptor);
    }
    out.append(kHeaderEnd);

    for (const QList<QByteArray>& fields : encoded) {
        out.append(kLiveRecord);
        for (int c = 0; c < columnCount; ++c) {
            out.append(fields.at(c));
            out.append(widths[c] - fields.at(c).size(), ' ');
        }
    }
    out.append(kEndOfFile);
    return out;
}

} // namespace DbaseWriter
