#pragma once

#include <QWidget>

// A small round indicator, a circle centred in its rectangle, filled and outlined with OLE colours:
// the parametric query shows red beside a criterion that is off and green beside one that is on.
class IndicatorShape : public QWidget
{
    Q_OBJECT
public:
    explicit IndicatorShape(QWidget* parent = nullptr);
    quint32 fillColor() const { return m_fillColor; }
    void setFillColor(quint32 oleColor);
    quint32 borderColor() const { return m_borderColor; }
    void setBorderColor(quint32 oleColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    quint32 m_fillColor = 255;
    quint32 m_borderColor = 255;
};
