#include "platform/textfile.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>

namespace {

// glibc's converter, for a Qt built without a GB18030 codec.
QByteArray iconvConvert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        } else {
            // Invalid or truncated input: skip one byte and go on, as the Qt decoder would.
            ++inPtr;
            --inLeft;
        }
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray toGb18030(const QString& text)
{
    QStringEncoder enc("GB18030");
    if (enc.isValid())
        return enc.encode(text);
    return iconvConvert("GB18030", "UTF-8", text.toUtf8());
}

QString fromGb18030(const QByteArray& bytes)
{
    QStringDecoder dec("GB18030");
    if (dec.isValid())
        return dec.decode(bytes);
    return QString::fromUtf8(iconvConvert("UTF-8", "GB18030", bytes));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
