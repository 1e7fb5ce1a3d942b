/*
 * Converts text to and from GB18030 with Qt's codec, falling back to iconv when Qt lacks one.
 * Files are written through QSaveFile, so the target is replaced only when commit succeeds. A test
 * hook can make a chosen path fail as if the disk were full, and each failure becomes a
 * user-facing message.
 */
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
    // A conversion iconv cannot open yields an empty array.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    // Four output bytes per input byte plus slack covers most text in one pass; E2BIG below
    // doubles the buffer. For example, 10 input bytes start with 56 bytes of room and grow to 112.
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

namespace {
std::function<bool(const QString&)>& writeFault()
{
    static std::function<bool(const QString&)> failWhen;
    return failWhen;
}

QString saveError(const QFileDevice& f, bool diskFull)
{
    if (diskFull || f.error() == QFileDevice::ResourceError)
        return QStringLiteral("磁盘已满，文件未能写入，原有文件保持不变。");
    if (f.error() == QFileDevice::OpenError || f.error() == QFileDevice::PermissionsError)
        return QStringLiteral("无法在该位置创建文件（文件夹不存在或不可写），原有文件保持不变。");
    return QStringLiteral("写入文件时出错，原有文件保持不变。");
}
} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    // Unbuffered, so that a full disk fails the write itself rather than a flush that Qt 6.4's commit
    // overlooks.
    QSaveFile f(path);
    const auto fail = [&](bool diskFull) {
        if (error)
            *error = saveError(f, diskFull);
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(false);
    // The test hook fails before the writer runs and is reported as a full disk; the temporary
    // file is discarded and the target left untouched.
    if (writeFault() && writeFault()(path))
        return fail(true);
    // errno is cleared so that an ENOSPC or EDQUOT seen afterwards can only come from this write,
    // marking a full disk or an exhausted quota.
    errno = 0;
    if (!writer(f) || f.error() != QFileDevice::NoError || !f.flush())
        return fail(errno == ENOSPC || errno == EDQUOT);
    // A failed commit has already ended the write, so only the message is set here.
    if (!f.commit()) {
        if (error)
            *error = saveError(f, false);
        return false;
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    // The writer succeeds only when write reports every byte written; a short write counts as
    // failure.
    return writeFileAtomically(
        path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void setWriteFaultForTests(std::function<bool(const QString& path)> failWhen)
{
    writeFault() = std::move(failWhen);
}
