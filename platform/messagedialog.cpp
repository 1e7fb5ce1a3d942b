#include "platform/messagedialog.h"

#include "platform/controls.h"

#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

namespace {

QString buttonCaption(Mb::Result result)
{
    switch (result) {
    case Mb::OK:
        return QStringLiteral("确定");
    case Mb::Cancel:
        return QStringLiteral("取消");
    case Mb::Abort:
        return QStringLiteral("中止(&A)");
    case Mb::Retry:
        return QStringLiteral("重试(&R)");
    case Mb::Ignore:
        return QStringLiteral("忽略(&I)");
    case Mb::Yes:
        return QStringLiteral("是(&Y)");
    case Mb::No:
        return QStringLiteral("否(&N)");
    }
    return QString();
}

struct Choice
{
    QDialogButtonBox::StandardButton button;
    Mb::Result result;
};

// The buttons in the order shown; the first is the default.
QList<Choice> choices(Mb::Buttons buttons)
{
    switch (buttons) {
    case Mb::Buttons::OKCancel:
        return {{QDialogButtonBox::Ok, Mb::OK}, {QDialogButtonBox::Cancel, Mb::Cancel}};
    case Mb::Buttons::AbortRetryIgnore:
        return {{QDialogButtonBox::Abort, Mb::Abort},
                {QDialogButtonBox::Retry, Mb::Retry},
                {QDialogButtonBox::Ignore, Mb::Ignore}};
    case Mb::Buttons::YesNoCancel:
        return {{QDialogButtonBox::Yes, Mb::Yes},
                {QDialogButtonBox::No, Mb::No},
                {QDialogButtonBox::Cancel, Mb::Cancel}};
    case Mb::Buttons::YesNo:
        return {{QDialogButtonBox::Yes, Mb::Yes}, {QDialogButtonBox::No, Mb::No}};
    case Mb::Buttons::RetryCancel:
        return {{QDialogButtonBox::Retry, Mb::Retry}, {QDialogButtonBox::Cancel, Mb::Cancel}};
    case Mb::Buttons::OKOnly:
        break;
    }
    return {{QDialogButtonBox::Ok, Mb::OK}};
}

// What Escape answers: Cancel, else Abort or No (the answers that leave things as they are), else
// the only button.
Mb::Result escapeResult(const QList<Choice>& list)
{
    for (Mb::Result r : {Mb::Cancel, Mb::Abort, Mb::No}) {
        for (const Choice& c : list) {
            if (c.result == r)
                return r;
        }
    }
    return list.first().result;
}

// The prompt's label. The box lays its text out once and sizes the label by that; the label answers
// the layouts' questions with that size, where it would lay its text out again for each of them.
class PromptLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    void setLaidOutSize(const QSize& size)
    {
        m_size = size;
        setFixedSize(size);
    }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return m_size.height(); }

private:
    QSize m_size;
};

// The prompt laid out at `width` as the label's text document lays it out: wrapped at word
// boundaries, without margins.
struct PromptLayout
{
    int widestLine; // wider than `width` where a word does not fit
    int height;
    bool wrapped; // a line of the prompt was wrapped
};

PromptLayout layOutPrompt(const QString& text, const QFont& font, int width)
{
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setPlainText(text);
    doc.setTextWidth(width);
    const int height = qCeil(doc.size().height());
    return {qCeil(doc.idealWidth()), height, doc.lineCount() > doc.blockCount()};
}

// A screen reader hears the box as it hears a QMessageBox: an alert named by its title that says its
// prompt, read out as the box appears.
class MessageDialogAccessible : public QAccessibleWidget
{
public:
    explicit MessageDialogAccessible(MessageDialog* box) : QAccessibleWidget(box, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const MessageDialog*>(widget());
        if (t == QAccessible::Name)
            return box->windowTitle();
        if (t == QAccessible::Description || t == QAccessible::Value)
            return box->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* messageDialogAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(MessageDialog::staticMetaObject.className()) && object->isWidgetType())
        return new MessageDialogAccessible(static_cast<MessageDialog*>(object));
    return nullptr;
}

QRect availableArea(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

MessageDialog::MessageDialog(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title,
                             QWidget* parent)
    : QDialog(parent), m_icon(icon)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(messageDialogAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    QStyle* look = this->style();

    int textColumn = 0;
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (m_icon) {
    case Mb::Icon::Critical:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case Mb::Icon::Question:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    case Mb::Icon::Warning:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case Mb::Icon::Information:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case Mb::Icon::NoIcon:
        break;
    }
    if (pixmap != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel(this);
        const int extent = look->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(look->standardIcon(pixmap, nullptr, this).pixmap(extent));
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
        textColumn = 1;
    }

    // A text from a file may be longer than any box takes: the box shows its beginning.
    const QString promptShown = shownText(prompt);
    auto* text = new PromptLabel(promptShown, this);
    m_text = text;
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(
        Qt::TextInteractionFlags(look->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));

    auto* buttonBox = new QDialogButtonBox(this);
    const QList<Choice> list = choices(buttons);
    for (const Choice& c : list) {
        QPushButton* b = buttonBox->addButton(c.button);
        // Prompts tell the user to press "确定" or "取消": the buttons carry those words whatever
        // the locale.
        b->setText(buttonCaption(c.result));
        m_results.insert(b, c.result);
    }
    m_escapeResult = escapeResult(list);
    auto* first = buttonBox->button(list.first().button);
    first->setDefault(true);
    first->setFocus();
    connect(buttonBox, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton* b) { done(m_results.value(b, m_escapeResult)); });

    // As wide as its longest line, up to half the screen and at most 500 pixels, as QMessageBox
    // is; wrapped beyond. A text taller than three fifths of the screen, or with a word too wide
    // to wrap, scrolls in an area of that height, so the box and its buttons stay on the screen.
    // The text is laid out once for all of it: laying out a long report took most of a merge's time.
    const QRect area = availableArea(parent);
    const int widthLimit = std::min(area.width() / 2, 500);
    const int heightLimit = std::max(area.height() * 3 / 5, m_text->fontMetrics().height() * 3);
    m_text->setWordWrap(true);
    const PromptLayout laidOut = layOutPrompt(promptShown, m_text->font(), widthLimit);
    const int width = laidOut.wrapped ? widthLimit : std::min(laidOut.widestLine, widthLimit);
    const bool tooWide = laidOut.widestLine > widthLimit;
    if (laidOut.height <= heightLimit && !tooWide) {
        text->setLaidOutSize(QSize(width, laidOut.height));
        grid->addWidget(m_text, 0, textColumn);
    } else {
        m_scroll = new QScrollArea(this);
        // The keyboard scrolls it too; a screen reader names the stop by what it holds.
        m_scroll->setFocusPolicy(Qt::StrongFocus);
        m_scroll->setAccessibleName(QStringLiteral("消息全文"));
        const QMargins margins(4, 2, 4, 2);
        m_text->setContentsMargins(margins);
        // Wrapped as measured; a word too wide for the box widens the text, which then wraps anew.
        QSize textSize(width, laidOut.height);
        if (tooWide)
            textSize = QSize(laidOut.widestLine,
                             layOutPrompt(promptShown, m_text->font(), laidOut.widestLine).height);
        text->setLaidOutSize(textSize.grownBy(margins));
        m_scroll->setWidget(m_text);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int frame = 2 * m_scroll->frameWidth();
        const int bar = look->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        const int shown = std::min(m_text->height(), heightLimit) + (tooWide ? bar : 0);
        m_scroll->setFixedSize(width + margins.left() + margins.right() + bar + frame, shown + frame);
        grid->addWidget(m_scroll, 0, textColumn);
    }
    grid->addWidget(buttonBox, 1, 0, 1, grid->columnCount());
}

int MessageDialog::ask()
{
    return exec();
}

QString MessageDialog::text() const
{
    return m_text->text();
}

QAbstractButton* MessageDialog::button(Mb::Result result) const
{
    return m_results.key(result, nullptr);
}

QList<QAbstractButton*> MessageDialog::buttons() const
{
    return m_results.keys();
}

void MessageDialog::reject()
{
    done(m_escapeResult);
}

void MessageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A screen reader reads the box out as it appears, as it does QMessageBox's.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
