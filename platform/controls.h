#pragma once

#include "platform/handler.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

class QLineEdit;

// The most characters a text box takes, unless it has a smaller limit of its own: what a cell of
// the Excel export holds. A box lays a text of millions of characters out for seconds, a box of
// several lines for minutes.
inline constexpr int kTextBoxLimit = 32767;

// Tells that a text of `size` characters was refused whole and why: `verb` is what was to be done
// with it (粘贴, 加入), `room` how many characters the box could still take.
void tellTextTooLong(const QString& verb, qsizetype size, int limit, qsizetype room);

// A single-line box, or the line of an editable drop-down list, takes what is typed, pasted,
// dropped or composed by an input method only while the text stays within kTextBoxLimit, or the
// smaller maxLength the box was given: a paste or a drop that does not fit is refused whole with a
// message, before the box lays it out; a keystroke or a phrase that does not fit is refused. Qt
// would cut a paste instead, and lay the whole text out first. A text set by code is never cut.
QLineEdit* limitTextLength(QLineEdit* box);
// limitTextLength() for every single-line box under `parent`.
void limitTextLengthInside(QWidget* parent);

// What a window shows of a stored text: the text itself, or, past kTextBoxLimit characters, its
// beginning and "…", so that a longer text written by another program is shown without laying all
// of it out. The text in the file stays as it is.
QString shownText(const QString& text);

class QAbstractScrollArea;

// A paste by key or by the middle button into a box of several lines does nothing while the
// clipboard offers data in no format at all (its owner has gone): Qt 6.4's own paste crashes there.
void guardPaste(QAbstractScrollArea* box);

class QLabel;
class QAbstractButton;

// Gives a control its given name, so that findChild finds it by that name, and returns it.
template <class T> T* named(T* control, const char* givenName)
{
    control->setObjectName(QString::fromUtf8(givenName));
    return control;
}

// Members of a control array share their given name; the Index property tells them apart.
template <class T> T* arrayMember(T* control, const char* givenName, int index)
{
    named(control, givenName)->setProperty("Index", index);
    return control;
}

// Makes each label the buddy of the box beside it, so that a screen reader names the box by it.
void labelBoxes(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs);

// A group of options is one Tab stop, which Qt gives to the option that had the focus last, else to
// the first. Call it when the program has chosen an option: the keyboard then enters the group on
// the chosen one, where the arrows choose another.
void tabStopOnChosen(std::initializer_list<QAbstractButton*> options);

// Lets screen readers name a drop-down list by its label (its buddy) or accessible name, as any
// other box (on Linux Qt names it by its current item, so that a unit box would be announced "V" or
// "MHZ"), and read its current item as its value and its text; an item chosen by the arrow keys on
// the closed list takes the focus, so that a reader speaks it. Every window installs it (Form).
void installControlAccessibles();

// Draws a frame in the highlight colour inside a control that has the focus but shows none of its
// own (a bar, a picture); call it at the end of the control's paintEvent.
void paintFocusFrame(QWidget* control);

// What a menu item runs when it is chosen: a member function of the window or any call without
// arguments, inside the handlers' boundary. An empty handler runs nothing: the item is connected
// elsewhere, or does nothing.
template <class Window> class MenuHandler
{
public:
    MenuHandler() = default;
    MenuHandler(void (Window::*member)()) : m_member(member) {}
    template <std::invocable F> MenuHandler(F call) : m_call(std::move(call)) {}

    void connect(QAction* action, Window* window) const
    {
        if (m_member)
            QObject::connect(action, &QAction::triggered, window, Handler::guarded(window, m_member));
        else if (m_call)
            QObject::connect(action, &QAction::triggered, window, Handler::guarded(m_call));
    }

private:
    void (Window::*m_member)() = nullptr;
    std::function<void()> m_call;
};

// One row of a menu table. A plain row reads {caption, given name, &action, handler}; separator(),
// check() and menu() make the other kinds. A row without a caption is a separator line.
template <class Window> struct MenuItem
{
    QString caption;
    const char* givenName = nullptr;      // the item's given name (a separator may go without)
    QAction** action = nullptr;           // where the window keeps the item, if it does
    MenuHandler<Window> handler = {};     // what the item runs
    bool checkable = false;               // the item carries a check mark
    QMenu** submenu = nullptr;            // set: the item opens this submenu, made of `items`
    std::span<const MenuItem> items = {}; // the rows of the submenu

    static MenuItem separator(const char* givenName = nullptr) { return {QString(), givenName}; }

    static MenuItem check(QString caption, const char* givenName, QAction** action = nullptr,
                          MenuHandler<Window> handler = {})
    {
        return {std::move(caption), givenName, action, std::move(handler), true};
    }

    static MenuItem menu(QString caption, const char* givenName, QMenu** submenu,
                         std::span<const MenuItem> items)
    {
        return {std::move(caption), givenName, nullptr, {}, false, submenu, items};
    }
};

namespace MenuTable {
// The parts of building a menu that do not depend on the window.
QMenu* newMenu(QWidget* parent, const QString& title, const char* givenName);
QMenu* addSubmenu(QMenu* menu, const QString& caption, const char* givenName);
QAction* addEntry(QMenu* menu, const QString& caption, const char* givenName, bool checkable);
} // namespace MenuTable

// Adds the rows of a table to a menu in their order, submenus included, each connected to its handler
// on the window.
template <class Window>
void addMenuItems(QMenu* menu, Window* window, std::span<const MenuItem<std::type_identity_t<Window>>> items)
{
    for (const MenuItem<Window>& item : items) {
        if (item.submenu) {
            *item.submenu = MenuTable::addSubmenu(menu, item.caption, item.givenName);
            addMenuItems(*item.submenu, window, item.items);
            continue;
        }
        QAction* action = MenuTable::addEntry(menu, item.caption, item.givenName, item.checkable);
        item.handler.connect(action, window);
        if (item.action)
            *item.action = action;
    }
}

// A menu of the window made from a table. These menus are popped up, never shown in a menu bar.
template <class Window>
QMenu* buildMenu(Window* window, const QString& title, const char* givenName,
                 std::span<const MenuItem<std::type_identity_t<Window>>> items)
{
    QMenu* menu = MenuTable::newMenu(window, title, givenName);
    addMenuItems(menu, window, items);
    return menu;
}

template <class Window>
QMenu* buildMenu(Window* window, const QString& title, const char* givenName,
                 std::initializer_list<MenuItem<std::type_identity_t<Window>>> items)
{
    return buildMenu(window, title, givenName, std::span(items.begin(), items.size()));
}
