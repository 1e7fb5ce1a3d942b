#pragma once

#include <QAbstractButton>
#include <QIcon>

// The picture button of the toolbars: picture, optional caption, tooltip, back colour (OLE),
// optional two-state style whose pressed state flips before Click, optional drop-down part.
class AxButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AxButton(QWidget* parent = nullptr);

    void setPicture(const QIcon& icon);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 oleColor);
    void setTwoState(bool twoState) { m_twoState = twoState; }
    bool twoState() const { return m_twoState; }
    bool Value() const { return m_value; }
    void setValue(bool pressed);
    void setDropDown(bool hasDropDown);
    bool hasDropDown() const { return m_dropDown; }

    QSize sizeHint() const override;

    // Presses the main part or the drop-down part as a click of the user would (tests, keyboard).
    void clickMain();
    void clickDropDown();

signals:
    void Click();
    void DropDown();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QRect dropDownRect() const;
    quint32 m_backColor = 0x8000000F;
    bool m_twoState = false;
    bool m_value = false;
    bool m_dropDown = false;
    bool m_hover = false;
};
