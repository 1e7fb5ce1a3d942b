#include "platform/axbutton.h"

#include "platform/controls.h"
#include "platform/units.h"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
constexpr int kArrowWidth = 14; // the drop-down part at the right edge, in pixels
constexpr int kPad = 3;

// The command a screen reader says for the button. A caption's trailing blanks only pad it; a
// caption of symbols alone says nothing, and the tooltip names the command then.
QString spokenName(const AxButton* b)
{
    if (!b->accessibleName().isEmpty())
        return b->accessibleName();
    const QString caption = b->text().trimmed();
    const bool captionSaysIt =
        std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return captionSaysIt || b->toolTip().isEmpty() ? caption : b->toolTip();
}

// What screen readers learn of a picture button: its command, a toggle's state, its drop-down part;
// a divider is a separator.
class AxButtonAccessible : public QAccessibleWidget
{
public:
    explicit AxButtonAccessible(AxButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const AxButton* b = button();
        if (t == QAccessible::Name)
            return spokenName(b);
        if (t == QAccessible::Description && b->accessibleDescription().isEmpty()) {
            const QString tip = spokenName(b) == b->toolTip() ? QString() : b->toolTip();
            if (!tip.isEmpty() || !b->opensMenu())
                return tip;
            // Qt's bridge on Linux drops the has-popup state: the description says it instead.
            return b->hasDropDown() ? QStringLiteral("按向下键打开菜单") : QStringLiteral("打开菜单");
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override
    {
        const AxButton* b = button();
        if (b->isDivider())
            return QAccessible::Separator;
        // As Qt reports its own checkable buttons: screen readers then say checked or not.
        if (b->isToggle())
            return QAccessible::CheckBox;
        // A button that opens a menu is a menu button (Qt's bridge on Linux passes on its role's
        // name, "button menu", but not the has-popup state).
        if (b->hasDropDown())
            return QAccessible::ButtonDropDown;
        return b->opensMenu() ? QAccessible::ButtonMenu : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const AxButton* b = button();
        s.pressed = b->isDown();
        if (b->isToggle()) {
            s.checkable = true;
            s.checked = b->isOn();
        }
        s.hasPopup = b->opensMenu();
        if (b->isDivider())
            s.focusable = false;
        return s;
    }

    QStringList actionNames() const override
    {
        const AxButton* b = button();
        QStringList names;
        if (b->isEnabled() && !b->isDivider()) {
            names << (b->isToggle() ? toggleAction() : pressAction());
            if (b->opensMenu()) // the drop-down part, or the press itself
                names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else if (action == showMenuAction() && button()->hasDropDown())
            button()->clickDropDown();
        else if (action == showMenuAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    AxButton* button() const { return static_cast<AxButton*>(widget()); }
};

QAccessibleInterface* axButtonAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(AxButton::staticMetaObject.className()) && object->isWidgetType())
        return new AxButtonAccessible(static_cast<AxButton*>(object));
    if (className == QLatin1String(ButtonBar::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::ToolBar);
    return nullptr;
}

void installAccessibles()
{
    static const bool installed = [] {
        QAccessible::installFactory(axButtonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

AxButton::AxButton(QWidget* parent) : QAbstractButton(parent)
{
    installAccessibles();
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
    // Connected first, so that a two-state button's listeners see the new state.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_twoState)
            setPressed(!m_pressed);
    });
}

void AxButton::setPicture(const QIcon& icon)
{
    setIcon(icon);
    updateGeometry();
    update();
}

void AxButton::setBackColor(quint32 oleColor)
{
    m_backColor = oleColor;
    update();
}

void AxButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    update();
    if (m_twoState)
        announceState();
}

void AxButton::setSwitchState(bool on)
{
    const bool changed = !m_switchKnown || m_switchOn != on;
    m_switchKnown = true;
    m_switchOn = on;
    if (changed && !m_twoState)
        announceState();
}

void AxButton::announceState()
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void AxButton::setDivider(bool divider)
{
    m_divider = divider;
    setFocusPolicy(divider ? Qt::NoFocus : Qt::TabFocus);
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

void AxButton::clickDropDown()
{
    if (!isEnabled() || !m_dropDown)
        return;
    emit dropDownClicked();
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
    const bool down = isDown() || (m_twoState && m_pressed);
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
    // The drop-down part acts on the press, as a menu button does; it never makes a click.
    if (e->button() == Qt::LeftButton && m_dropDown && dropDownRect().contains(e->position().toPoint())) {
        e->accept();
        clickDropDown();
        return;
    }
    QAbstractButton::mousePressEvent(e);
}

void AxButton::keyPressEvent(QKeyEvent* e)
{
    // The keys that open a drop-down button's menu elsewhere.
    const bool down =
        e->key() == Qt::Key_Down && (e->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == 0;
    // Space and Enter press a button, so they open the menu of one whose main part runs nothing.
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool opens = press && m_spaceOpensDropDown && (e->modifiers() & ~Qt::KeypadModifier) == 0;
    if (m_dropDown && isEnabled() && (down || opens)) {
        e->accept();
        clickDropDown();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void AxButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    m_hover = true;
    update();
    emit pointerEntered();
}

void AxButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    m_hover = false;
    update();
    emit pointerLeft();
}

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent)
{
    installAccessibles();
}

void ButtonBar::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    paintFocusFrame(this);
}
