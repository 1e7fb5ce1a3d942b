#pragma once

#include <QKeyEvent>

// Keys as the input window's fields and look-up panels take them.
inline bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Alt with a character key is an access key or nothing: it never types its character into a box.
// Ctrl+Alt is left alone, since some keyboards type characters with it (AltGr).
inline bool isAltCharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers m = key->modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}
