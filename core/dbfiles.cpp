#include "core/dbfiles.h"

#include "core/programfolder.h"

#include <QSettings>

namespace {
QString& passwordOverride()
{
    static QString password;
    return password;
}

// One CJK ideograph, four letters, six accented vowels.
const QString kDefaultPassword = QStringLiteral(u"\u7534noke\u0113\u00E9\u014D\u00FA\u00E8\u01CE");
// A value that would end early or lose its blanks goes in double quotes (a quote doubled), so
// that a folder or password holding ';' still reads back whole.
QString connectionValue(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) && value == value.trimmed())
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

namespace DbFiles {
QString password()
{
    if (!passwordOverride().isEmpty())
        return passwordOverride();
    // Read on every call so that a changed setting counts from the next connection on.
    const QSettings settings(ProgramFolder::file(QStringLiteral("quarvel.conf")), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Database/Password"));
    return value.isValid() ? value.toString() : kDefaultPassword;
}

void setPasswordForTests(const QString& password)
{
    passwordOverride() = password;
}

QString connectionString(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + connectionValue(path) +
           QStringLiteral(";Jet OLEDB:Database Password=") + connectionValue(password()) +
           QStringLiteral(";Persist Security Info=False;");
}

QString systemPath()
{
    return ProgramFolder::file(QStringLiteral("data.pvq"));
}
QString userPath()
{
    return ProgramFolder::file(QStringLiteral("user.pvq"));
}
QString settingsPath()
{
    return ProgramFolder::file(QStringLiteral("set.pvq"));
}
QString factoryPath()
{
    return ProgramFolder::file(QStringLiteral("Factory.pvq"));
}
QString kindPath()
{
    return ProgramFolder::file(QStringLiteral("Kind.pvq"));
}
QString userpicPath()
{
    return ProgramFolder::file(QStringLiteral("userpic.pvq"));
}
QString tempPath()
{
    return ProgramFolder::file(QStringLiteral("temp.pvq"));
}
QString contrastPath()
{
    return ProgramFolder::file(QStringLiteral("Contrast.pvq"));
}
QString templatePath()
{
    return ProgramFolder::file(QStringLiteral("template/outuser.pvq"));
}
} // namespace DbFiles
