#include "platform/controls.h"

#include <QLabel>
#include <QLineEdit>

#include <climits>

namespace {
// Qt's limit of a box that was given none.
constexpr int kQtDefaultMaxLength = 32767;
} // namespace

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

void labelBoxes(std::initializer_list<std::pair<QLabel*, QWidget*>> pairs)
{
    for (const auto& [label, box] : pairs)
        label->setBuddy(box);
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
