#include "platform/sysinfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

std::function<SysInfo::Figures()>& overrideSource()
{
    static std::function<SysInfo::Figures()> source;
    return source;
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// MemTotal of /proc/meminfo, in megabytes; 0 when it cannot be read.
int realMemoryMB()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A file of /proc reports size 0, so atEnd() is true before the first read: read until a read
    // gives nothing.
    const QByteArray all = f.readAll();
    for (const QByteArray& line : all.split('\n')) {
        if (!line.startsWith("MemTotal:"))
            continue;
        const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
        bool ok = false;
        const qlonglong kb = parts.value(0).toLongLong(&ok);
        if (!ok)
            return 0;
        return int(qMin<qlonglong>(kb / 1024, INT_MAX));
    }
    return 0;
}

} // namespace

namespace SysInfo {

int screenWidth()
{
    if (overrideSource())
        return overrideSource()().width;
    return screenSize().width();
}

int screenHeight()
{
    if (overrideSource())
        return overrideSource()().height;
    return screenSize().height();
}

int memoryMB()
{
    if (overrideSource())
        return overrideSource()().memoryMB;
    return realMemoryMB();
}

void setOverride(std::function<Figures()> source)
{
    overrideSource() = std::move(source);
}

} // namespace SysInfo
