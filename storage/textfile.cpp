#include "storage/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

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

FileWriteError errorOf(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // over the size the file system or the process may write
        return FileWriteError::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return FileWriteError::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return FileWriteError::NoFolder;
    case ETXTBSY:
    case EBUSY:
        return FileWriteError::InUse;
    case EEXIST:
        return FileWriteError::Exists;
    default:
        return FileWriteError::Other;
    }
}

// Writes every byte; errno tells why when it returns false.
bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Moves the finished temporary to its name without ever replacing a file of that name.
int placeWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without that rename: a hard link fails just as well on an existing name.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // Nor hard links (FAT): test the name, then rename.
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

std::function<bool(const QString&)>& writeFault()
{
    static std::function<bool(const QString&)> failWhen;
    return failWhen;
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

FileWriteError writeFileWhole(const QString& path, const QByteArray& bytes, bool replaceExisting)
{
    const QFileInfo target(path);
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tempName = QFile::encodeName(
            target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
            QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errorOf(errno);
    }
    if (fd < 0)
        return FileWriteError::Other;

    struct stat existing;
    if (replaceExisting && ::stat(finalName.constData(), &existing) == 0) {
        // A replaced file keeps who may read it; failing that, the new file keeps the default.
        (void)::fchmod(fd, existing.st_mode & 07777);
    }
    int err = 0;
    if (writeFault() && writeFault()(path))
        err = ENOSPC;
    else if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0) {
        if (replaceExisting)
            err = ::rename(tempName.constData(), finalName.constData()) == 0 ? 0 : errno;
        else
            err = placeWithoutReplacing(tempName, finalName);
    }
    if (err != 0) {
        ::unlink(tempName.constData());
        return errorOf(err);
    }
    // The new name on disk too; a folder that cannot be synced still holds the complete file.
    const int dir = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return FileWriteError::None;
}

QString fileWriteErrorText(FileWriteError error)
{
    switch (error) {
    case FileWriteError::None:
        return QString();
    case FileWriteError::NoFolder:
        return QStringLiteral("文件夹不存在，文件未能写入。");
    case FileWriteError::DiskFull:
        return QStringLiteral("磁盘已满，文件未能写入，原有文件保持不变。");
    case FileWriteError::ReadOnly:
        return QStringLiteral("文件或文件夹是只读的，文件未能写入，原有文件保持不变。");
    case FileWriteError::InUse:
        return QStringLiteral("文件正在被其他程序使用，未能写入，原有文件保持不变。");
    case FileWriteError::Exists:
        return QStringLiteral("文件已经存在，未作更改。");
    case FileWriteError::Other:
        break;
    }
    return QStringLiteral("写入文件时出错，原有文件保持不变。");
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const FileWriteError result = writeFileWhole(path, bytes);
    if (error)
        *error = fileWriteErrorText(result);
    return result == FileWriteError::None;
}

void setWriteFaultForTests(std::function<bool(const QString& path)> failWhen)
{
    writeFault() = std::move(failWhen);
}
