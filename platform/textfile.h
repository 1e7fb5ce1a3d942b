#pragma once

#include <QByteArray>
#include <QString>

// Texts in "the system's ANSI code page" are written in GB18030, which encodes every character.
QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);
// Writes the file whole through a temporary renamed into place; false on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
