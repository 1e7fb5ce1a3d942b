#include "platform/units.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

// Colours of the classic desktop scheme, for system colours the palette has no role for.
QColor systemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: // scroll bar
        return pal.color(QPalette::Button).lighter(105);
    case 1: // desktop
        return QColor(0x3A, 0x6E, 0xA5);
    case 2: // active caption
    case 27:
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 3: // inactive caption
    case 28:
        return pal.color(QPalette::Inactive, QPalette::Mid);
    case 4: // menu
    case 30:
        return pal.color(QPalette::Window);
    case 5: // window background
        return pal.color(QPalette::Base);
    case 6: // window frame
    case 21:
        return pal.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return pal.color(QPalette::Text);
    case 9: // caption text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return pal.color(QPalette::Button);
    case 12: // MDI client area
        return pal.color(QPalette::Dark);
    case 13: // highlight
    case 29:
        return pal.color(QPalette::Highlight);
    case 14: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 16: // button shadow
        return pal.color(QPalette::Mid);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return pal.color(QPalette::Inactive, QPalette::WindowText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 22: // 3D light
        return pal.color(QPalette::Midlight);
    case 23: // tooltip text
        return pal.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return pal.color(QPalette::Link);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

QColor oleToColor(quint32 ole)
{
    if ((ole & 0xFF000000u) == 0x80000000u)
        return systemColor(int(ole & 0xFFu));
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

quint32 colorToOle(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}
