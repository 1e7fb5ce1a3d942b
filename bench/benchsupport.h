#pragma once

// What the benchmark programs share.

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>

// Counts the paintings of one widget.
class PaintCounter final : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Copies a shipped file over `to`, writable: the build's copies are read-only.
inline bool copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}
