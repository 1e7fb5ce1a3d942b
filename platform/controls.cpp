#include "platform/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <climits>

namespace {
// Qt's limit of a box that was given none.
constexpr int kQtDefaultMaxLength = 32767;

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

QLineEdit* anyLength(QLineEdit* box)
{
    box->setMaxLength(INT_MAX);
    return box;
}

void anyLengthInside(QWidget* parent)
{
    for (QLineEdit* box : parent->findChildren<QLineEdit*>()) {
        if (box->maxLength() == kQtDefaultMaxLength)
            anyLength(box);
    }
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
