/*
 * A push button that draws its icon centred above its caption. sizeHint makes room for the icon,
 * the gap, one text line and 12 pixels of padding. paintEvent draws the style's bevel first. It
 * then centres the icon-and-text block vertically in the contents area and shifts it when the
 * button is pressed.
 */
#include "query/picturebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kGap = 2; // between picture and caption, in pixels
}

PictureButton::PictureButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent)
{
}

QSize PictureButton::sizeHint() const
{
    const QSize picture = icon().isNull() ? QSize() : iconSize();
    const QFontMetrics fm = fontMetrics();
    // With a 32x32 icon, a caption 70 pixels wide and a 16-pixel line, the hint is max(32, 70) +
    // 12 = 82 wide and 32 + 2 + 16 + 12 = 62 high.
    const int width = std::max(picture.width(), fm.horizontalAdvance(text())) + 12;
    const int height = picture.height() + kGap + fm.height() + 12;
    return {width, height};
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize picture = icon().isNull() ? QSize(0, 0) : iconSize();
    const int textHeight = fontMetrics().height();
    const int gap = icon().isNull() ? 0 : kGap;
    // The picture, gap and text are centred as one block. In an area 60 pixels high, a 32 + 2 + 16
    // block starts 5 pixels below the area's top; a taller block starts above it.
    int top = area.top() + (area.height() - picture.height() - gap - textHeight) / 2;
    // A pressed button moves its content by the style's shift, as a plain button does.
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const int dx = down ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this) : 0;
    const int dy = down ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this) : 0;
    top += dy;
    if (!icon().isNull()) {
        const QRect pictureRect(area.left() + dx + (area.width() - picture.width()) / 2, top, picture.width(),
                                picture.height());
        // A disabled button draws its icon in the disabled mode.
        icon().paint(&painter, pictureRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    // The caption may be wider than the contents area: it is centred on the whole button then.
    const QRect textRect(dx, top + picture.height() + gap, width(), textHeight);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, option.palette,
                         isEnabled(), text(), QPalette::ButtonText);
}
