#pragma once

#include <QString>

// Upper-cases the letters a to z and nothing else: Greek and full-width letters of a model or a
// name (β, ａ) stay as typed.
inline QString upperCaseLatin(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}
