#include "platform/axbutton.h"

#include "platform/units.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
constexpr int kArrowWidth = 14; // the drop-down part at the right edge, in pixels
constexpr int kPad = 3;
} // namespace

AxButton::AxButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
    // A press and release of the main part (mouse or keyboard) is the control's Click.
    connect(this, &QAbstractButton::clicked, this, &AxButton::clickMain);
}

void AxButton::setPicture(const QIcon& icon)
{
    setIcon(icon);
    updateGeometry();
    update();
}

void AxButton::setCaption(const QString& caption)
{
    setText(caption);
    updateGeometry();
    update();
}

void AxButton::setBackColor(quint32 oleColor)
{
    m_backColor = oleColor;
    update();
}

void AxButton::setValue(bool pressed)
{
    if (m_value == pressed)
        return;
    m_value = pressed;
    update();
}

void AxButton::setDropDown(bool hasDropDown)
{
    m_dropDown = hasDropDown;
    updateGeometry();
    update();
}

QSize AxButton::sizeHint() const
{
    const QSize icon = this->icon().isNull() ? QSize(0, 0) : iconSize();
    const int textW = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    int w = kPad * 2 + icon.width() + textW;
    if (!this->icon().isNull() && textW > 0)
        w += kPad;
    if (m_dropDown)
        w += kArrowWidth;
    const int h = qMax(icon.height(), fontMetrics().height()) + kPad * 2;
    return QSize(qMax(w, h), h);
}

void AxButton::clickMain()
{
    if (!isEnabled())
        return;
    if (m_twoState)
        setValue(!m_value); // the pressed state flips before Click is raised
    emit Click();
}

void AxButton::clickDropDown()
{
    if (!isEnabled() || !m_dropDown)
        return;
    emit DropDown();
}

QRect AxButton::dropDownRect() const
{
    if (!m_dropDown)
        return {};
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

void AxButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    QColor back = oleToColor(m_backColor);
    const bool down = isDown() || (m_twoState && m_value);
    if (!isEnabled())
        back = back.lighter(110);
    else if (down)
        back = back.darker(115);
    else if (m_hover)
        back = back.lighter(115);
    p.fillRect(r, back);

    // A flat button: a frame only while hovered or pressed.
    if (isEnabled() && (m_hover || down)) {
        p.setPen(down ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? palette().color(QPalette::Light) : palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    QRect content = r.adjusted(kPad, kPad, -kPad, -kPad);
    if (m_dropDown) {
        const QRect arrow = dropDownRect();
        content.setRight(arrow.left() - 1);
        if (m_hover) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(arrow.topLeft() + QPoint(0, 2), arrow.bottomLeft() - QPoint(0, 2));
        }
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = QRect(arrow.center().x() - 4, arrow.center().y() - 4, 9, 9);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
    }
    if (down)
        content.translate(1, 1);

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (m_hover ? QIcon::Active : QIcon::Normal);
    int x = content.left();
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const int textW = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + kPad;
        // Picture alone is centred; with a caption the pair is centred.
        x = content.left() + qMax(0, (content.width() - is.width() - textW) / 2);
        const QRect ir(x, content.top() + (content.height() - is.height()) / 2, is.width(), is.height());
        icon().paint(&p, ir, Qt::AlignCenter, mode);
        x = ir.right() + 1 + kPad;
    } else if (!text().isEmpty()) {
        x = content.left() + qMax(0, (content.width() - fontMetrics().horizontalAdvance(text())) / 2);
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect fo;
        fo.initFrom(this);
        fo.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
    }
}

void AxButton::mousePressEvent(QMouseEvent* e)
{
    // The drop-down part acts on the press, as a menu button does; it never makes a Click.
    if (e->button() == Qt::LeftButton && m_dropDown && dropDownRect().contains(e->position().toPoint())) {
        e->accept();
        clickDropDown();
        return;
    }
    QAbstractButton::mousePressEvent(e);
}

void AxButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    m_hover = true;
    update();
    emit MouseEnter();
}

void AxButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    m_hover = false;
    update();
    emit MouseLeave();
}
