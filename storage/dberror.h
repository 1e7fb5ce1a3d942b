#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

// Error numbers the windows tell apart, as the old data engine reported them.
namespace ErrNo {
constexpr long NoDatabase =
    static_cast<long>(static_cast<int>(0x80004005u)); // missing, not a database, no table
constexpr long BadPassword = static_cast<long>(static_cast<int>(0x80040E4Du));
constexpr long TableExists = 3010;
constexpr long FileInUse = 70;
constexpr long ObjectNotSet = 91; // no recordset / no active window
constexpr long DialogCancelled = 32755;
constexpr long NoCurrentRecord = 3021; // at the end or before the first row
constexpr long ReadOnly = 75;          // the file or its folder cannot be written
constexpr long DiskFull = 61;
constexpr long Damaged = 3049; // the file is damaged
constexpr long Other = 3001;
} // namespace ErrNo

// A run-time error of a database or file operation: a number the callers test and a description they may
// show. The cause is what happened and nothing more: where the description is the old engine's one text for
// several causes ("no database or an invalid one"), which of them it was (a missing file, an empty
// one, no table ...); where the description of a failed write ends by saying that nothing was
// changed, the same text without that conclusion, for a caller that says its own.
class DbError : public std::runtime_error
{
public:
    DbError(long number, const QString& description, const QString& cause = QString())
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_cause(cause)
    {
    }
    long number() const { return m_number; }
    QString description() const { return m_description; }
    QString cause() const { return m_cause.isEmpty() ? m_description : m_cause; }

private:
    long m_number;
    QString m_description;
    QString m_cause;
};

// A failure of one database file, by the file's name and its cause:
// "数据库文件 user.pvq 无法使用：数据库密码不正确。" A file in a folder below `base` is named by its
// path from there ("template/outuser.pvq"), so that it can be found.
inline QString fileFailureText(const QString& path, const DbError& e, const QString& base = QString())
{
    const QString name = base.isEmpty() ? QFileInfo(path).fileName() : QDir(base).relativeFilePath(path);
    return QStringLiteral("数据库文件 %1 无法使用：%2").arg(name, e.cause());
}
