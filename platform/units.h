#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

// Twips: 15 to a logical pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPx(int twips)
{
    return twips / kTwipsPerPixel;
}
constexpr int pxToTwips(int px)
{
    return px * kTwipsPerPixel;
}
// Places a control at a rectangle given in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);

// OLE colours: red byte lowest; 0x8000000n is system colour n.
QColor oleToColor(quint32 ole);
quint32 colorToOle(const QColor& c);
