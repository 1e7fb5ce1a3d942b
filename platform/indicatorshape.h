#pragma once

#include <QWidget>

// A small round indicator filled with an OLE colour: the parametric query shows red beside a
// criterion that is off and green beside one that is on.
class IndicatorShape : public QWidget
{
    Q_OBJECT
public:
    explicit IndicatorShape(QWidget* parent = nullptr);
    quint32 FillColor() const { return m_fillColor; }
    void setFillColor(quint32 oleColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    quint32 m_fillColor = 255;
};
