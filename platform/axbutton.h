#pragma once

#include <QAbstractButton>
#include <QIcon>

// The picture button of the toolbars: picture, optional caption, tooltip, back colour (OLE),
// optional two-state style whose pressed state flips before clicked(), optional drop-down part.
// clicked() is the main part's click (mouse, keyboard, shortcut or click()); the drop-down part
// never makes one.
// A screen reader names it by its command: its caption, or its tooltip where the caption is only a
// symbol ("※", "■") or missing; an explicit accessible name wins over both.
class AxButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AxButton(QWidget* parent = nullptr);

    void setPicture(const QIcon& icon);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 oleColor);
    void setTwoState(bool twoState) { m_twoState = twoState; }
    bool twoState() const { return m_twoState; }
    // A two-state button's state.
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    void setDropDown(bool hasDropDown);
    bool hasDropDown() const { return m_dropDown; }
    // A button whose click pops up a menu tells screen readers so, as a drop-down part does.
    void setOpensMenu(bool opensMenu) { m_opensMenu = opensMenu; }
    bool opensMenu() const { return m_opensMenu || m_dropDown; }
    // Down and Alt+Down open the drop-down part from the keyboard; Space and Enter do too on a
    // button whose main part runs nothing.
    void setSpaceOpensDropDown(bool opens) { m_spaceOpensDropDown = opens; }

    // A bar that only divides other buttons: screen readers call it a separator, not a button, and
    // it never takes the focus.
    void setDivider(bool divider);
    bool isDivider() const { return m_divider; }
    // A button that switches something on and off, whose state is shown elsewhere (an indicator),
    // tells screen readers that state; a two-state button tells its pressed state by itself.
    void setSwitchState(bool on);
    bool isToggle() const { return m_twoState || m_switchKnown; }
    bool isOn() const { return m_twoState ? m_pressed : m_switchOn; }

    QSize sizeHint() const override;

    // Presses the drop-down part as a click of the user would (tests, keyboard); click() presses the
    // main part.
    void clickDropDown();

signals:
    void dropDownClicked();
    void pointerEntered();
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QRect dropDownRect() const;
    void announceState();
    quint32 m_backColor = 0x8000000F;
    bool m_twoState = false;
    bool m_pressed = false;
    bool m_dropDown = false;
    bool m_opensMenu = false;
    bool m_spaceOpensDropDown = false;
    bool m_divider = false;
    bool m_switchKnown = false;
    bool m_switchOn = false;
    bool m_hover = false;
};

// The bar that holds a row or a column of picture buttons: a tool bar to screen readers, named by
// its accessible name. A bar that takes the focus itself shows it with a frame.
class ButtonBar : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
