#include "platform/controls.h"

#include "platform/msghost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// What a drop-down list shows: its current item, or what its line box holds.
QString shownText(const QComboBox* box)
{
    return box->isEditable() && box->lineEdit() ? box->lineEdit()->text() : box->currentText();
}

// A drop-down list named by its label, as any other box, with its current item as its value and,
// when it has no line box, as its text: Qt 6.4 passes a combo box's value on to no screen reader on
// Linux, and Orca reads the item of a list it cannot ask for a selection from its text. An editable
// list gives its text through its line box. Its children are its list (and its line box), and it
// has the action that opens the list.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && !box()->isEditable())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText(box());
        const QString text = QAccessibleWidget::text(t);
        // A list with neither label nor name says at least what it holds.
        return t == QAccessible::Name && text.isEmpty() ? shownText(box()) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The current item as text that can be read, not selected or edited.
    QString text(int startOffset, int endOffset) const override
    {
        return shownText(box()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText(box()).size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // The name its label gives it, without the fallback to the current item.
    QString labelName() const { return QAccessibleWidget::text(QAccessible::Name); }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Tells screen readers of a new current item. Its text changes as text; and on a closed list that
// has the keyboard the item takes the focus, as in the opened list: the events Qt sends for the
// list itself (a name change and a selection change without a selection to read) Orca takes for
// redundant, so that a change by the arrow keys would go unheard.
class CurrentItemTeller : public QObject
{
public:
    explicit CurrentItemTeller(QComboBox* box) : QObject(box), m_box(box), m_text(shownText(box))
    {
        setObjectName(name());
        connect(box, &QComboBox::currentTextChanged, this, &CurrentItemTeller::textChanged);
        connect(box, &QComboBox::currentIndexChanged, this, &CurrentItemTeller::itemChanged);
    }

    static QString name() { return QStringLiteral("currentItemTeller"); }

private:
    void textChanged()
    {
        const QString text = shownText(m_box);
        // An editable list's line box tells its own changes.
        if (!m_box->isEditable() && text != m_text && QAccessible::isActive()) {
            QAccessibleTextUpdateEvent event(m_box, 0, m_text, text);
            QAccessible::updateAccessibility(&event);
        }
        m_text = text;
    }

    void itemChanged()
    {
        // After Qt's own events for the change.
        QMetaObject::invokeMethod(this, &CurrentItemTeller::focusItem, Qt::QueuedConnection);
    }

    void focusItem()
    {
        QAbstractItemView* list = m_box->view();
        const int row = m_box->currentIndex();
        if (!QAccessible::isActive() || m_box->isEditable() || !m_box->hasFocus() || !list ||
            list->isVisible() || row < 0)
            return;
        QAccessibleEvent event(list, QAccessible::Focus);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }

    QComboBox* m_box;
    QString m_text; // the text last told
};

// Names a drop-down list's opened list as the list itself is named, rather than leave it an
// unnamed list to a screen reader. Named as it shows: the list's own name can change after.
class ListNamer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* view = static_cast<QWidget*>(watched);
            QWidget* box = view;
            while (box && !qobject_cast<QComboBox*>(box))
                box = box->parentWidget();
            if (auto* accessible =
                    box ? dynamic_cast<ComboBoxAccessible*>(QAccessible::queryAccessibleInterface(box))
                        : nullptr)
                view->setAccessibleName(accessible->labelName());
        }
        return false;
    }
};

QObject* listNamer()
{
    static ListNamer* namer = new ListNamer(qApp);
    return namer;
}

QAccessibleInterface* controlAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object->isWidgetType()) {
        auto* box = static_cast<QComboBox*>(object);
        if (box->view())
            box->view()->installEventFilter(listNamer());
        // Once for each list, should Qt ask for its interface again.
        if (!box->findChild<QObject*>(CurrentItemTeller::name(), Qt::FindDirectChildrenOnly))
            new CurrentItemTeller(box);
        return new ComboBoxAccessible(box);
    }
    return nullptr;
}
} // namespace

namespace {
class PasteGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return nothingOffered(QClipboard::Clipboard);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            return nothingOffered(QClipboard::Selection);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool nothingOffered(QClipboard::Mode mode)
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        return data && data->formats().isEmpty();
    }
};
} // namespace

void guardPaste(QAbstractScrollArea* box)
{
    auto* guard = new PasteGuard(box);
    box->installEventFilter(guard);
    box->viewport()->installEventFilter(guard);
}

void tellTextTooLong(const QString& verb, qsizetype size, int limit, qsizetype room)
{
    Message::notice(
        QStringLiteral("要%1的文字有 %2 个字符，这个框最多能容纳 %3 个字符（还能再放 %4 个），文字没有%1。")
            .arg(verb)
            .arg(size)
            .arg(limit)
            .arg(room));
}

namespace {
// Refuses, before the box sees it, what would take its text past its limit. The box's own limit
// is lifted so that Qt cuts nothing, a text set by code included.
class LengthGuard : public QObject
{
public:
    LengthGuard(QLineEdit* box, int limit) : QObject(box), m_box(box), m_limit(limit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_box->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyRefused(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: {
            // A committed phrase goes in whole or, like a keystroke that does not fit, not at all.
            auto* e = static_cast<QInputMethodEvent*>(event);
            if (e->commitString().size() > room(e->replacementLength()))
                e->setCommitString(QString());
            return false;
        }
        case QEvent::MouseButtonRelease:
            // Qt pastes the selection on the middle button, at the cursor, the box's own selection staying.
            if (watched == m_box && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection())
                return pasteRefused(QGuiApplication::clipboard()->text(QClipboard::Selection),
                                    room(0, m_box->selectionLength()));
            return false;
        case QEvent::Drop:
            return watched == m_box && dropRefused(static_cast<QDropEvent*>(event));
        case QEvent::ContextMenu:
            // An editable drop-down list opens its line's menu itself, past the line's filters.
            if (static_cast<QWidget*>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // How many characters may still go in, in place of the selection and of `replaced` more, with
    // `kept` of the selection staying.
    qsizetype room(qsizetype replaced, qsizetype kept = 0) const
    {
        const qsizetype after = m_box->text().size() - m_box->selectionLength() + kept - replaced;
        return std::max<qsizetype>(0, m_limit - after);
    }

    bool pasteRefused(const QString& text, qsizetype room) const
    {
        if (text.size() <= room)
            return false;
        // Refused whole with a word, never cut: a cut text would be stored as if it were whole.
        tellTextTooLong(QStringLiteral("粘贴"), text.size(), m_limit, room);
        return true;
    }

    bool keyRefused(const QKeyEvent* key) const
    {
        if (key->matches(QKeySequence::Paste)) {
            // As Qt reads it: Ctrl+Shift+Insert pastes the selection.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            return pasteRefused(
                QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard),
                room(0));
        }
        const QString typed = key->text();
        return !typed.isEmpty() && typed.at(0).isPrint() && typed.size() > room(0);
    }

    bool dropRefused(QDropEvent* drop) const
    {
        const QMimeData* data = drop->mimeData();
        // A text moved within the box leaves it as long as it was.
        if (!data->hasText() || (drop->source() == m_box && drop->dropAction() == Qt::MoveAction))
            return false;
        const QString text = data->text();
        // The drop goes in at the pointer, the box's selection staying.
        const qsizetype fits = room(0, m_box->selectionLength());
        if (text.size() <= fits)
            return false;
        drop->ignore();
        // Told once the drop is over: the program that dragged the text waits for its answer.
        QTimer::singleShot(0, m_box, [size = text.size(), limit = m_limit, fits] {
            tellTextTooLong(QStringLiteral("粘贴"), size, limit, fits);
        });
        return true;
    }

    // The box's own menu, its 粘贴 going through the same test as the keys.
    void showMenu(const QPoint& at)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString pasteCaption = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(pasteCaption))
                continue;
            QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()));
            QObject::connect(action, &QAction::triggered, m_box, [this] {
                if (!pasteRefused(QGuiApplication::clipboard()->text(), room(0)))
                    m_box->paste();
            });
        }
        menu->popup(at);
    }

    QLineEdit* m_box;
    int m_limit;
};
} // namespace

QLineEdit* limitTextLength(QLineEdit* box)
{
    for (const QObject* child : box->children()) {
        if (dynamic_cast<const LengthGuard*>(child))
            return box;
    }
    // A limit of its own below Qt's default stays; Qt's default, set or not, is the program's.
    const int limit = std::min(box->maxLength(), kTextBoxLimit);
    auto* guard = new LengthGuard(box, limit);
    box->setMaxLength(INT_MAX);
    box->installEventFilter(guard);
    // An editable drop-down list takes the keys and the input method for its line and hands them
    // on past the line's own filters.
    if (auto* list = qobject_cast<QComboBox*>(box->parentWidget()); list && list->lineEdit() == box)
        list->installEventFilter(guard);
    return box;
}

void limitTextLengthInside(QWidget* parent)
{
    for (QLineEdit* box : parent->findChildren<QLineEdit*>())
        limitTextLength(box);
}

QString shownText(const QString& text)
{
    if (text.size() <= kTextBoxLimit)
        return text;
    return text.left(kTextBoxLimit) + QStringLiteral("…");
}

void tabStopOnChosen(std::initializer_list<QAbstractButton*> options)
{
    for (QAbstractButton* option : options)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void labelBoxes(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs)
{
    for (const auto& [label, box] : pairs)
        label->setBuddy(box);
}

void installControlAccessibles()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void paintFocusFrame(QWidget* control)
{
    if (!control->hasFocus())
        return;
    QPainter p(control);
    p.setPen(QPen(control->palette().color(QPalette::Highlight), 2));
    p.drawRect(control->rect().adjusted(1, 1, -1, -1));
}

namespace MenuTable {

QMenu* newMenu(QWidget* parent, const QString& title, const char* givenName)
{
    return named(new QMenu(title, parent), givenName);
}

QMenu* addSubmenu(QMenu* menu, const QString& caption, const char* givenName)
{
    return named(menu->addMenu(caption), givenName);
}

QAction* addEntry(QMenu* menu, const QString& caption, const char* givenName, bool checkable)
{
    if (caption.isEmpty()) {
        QAction* line = menu->addSeparator();
        if (givenName)
            named(line, givenName);
        return line;
    }
    QAction* action = named(menu->addAction(caption), givenName);
    action->setCheckable(checkable);
    return action;
}

} // namespace MenuTable
