/*
 * Builds a fixed-size top-level window of 7920 by 5820 twips, with minimize and close buttons,
 * centred on the primary screen.
 */
#include "query/easy.h"

#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>

easy::easy()
{
    setCaption(QStringLiteral("简单窗体"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(7920), twipsToPx(5820));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
