/*
 * Paints a filled, outlined circle centred in the widget, redrawing whenever either OLE colour
 * changes.
 */
#include "platform/indicatorshape.h"

#include "platform/units.h"

#include <QPainter>

IndicatorShape::IndicatorShape(QWidget* parent) : QWidget(parent) {}

void IndicatorShape::setFillColor(quint32 oleColor)
{
    m_fillColor = oleColor;
    update();
}

void IndicatorShape::setBorderColor(quint32 oleColor)
{
    m_borderColor = oleColor;
    update();
}

void IndicatorShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(oleToColor(m_borderColor));
    painter.setBrush(oleToColor(m_fillColor));
    // The side is one pixel under the shorter edge so the outline stays inside; e.g. 20x12 gives
    // side 11, placed at (4.5, 0.5).
    const qreal side = qMin(width(), height()) - 1;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawEllipse(circle);
}
