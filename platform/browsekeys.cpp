/*
 * Lets a box run its browse action from the keyboard. A filter object, parented to the box,
 * catches F4 and Alt+Down key presses, passes the stored callback to Handler::run and consumes the
 * key. Other events go on as usual. browseOnKey attaches the filter and sets the tooltip.
 */
#include "platform/browsekeys.h"

#include "platform/handler.h"

#include <QKeyEvent>
#include <QWidget>

namespace {
// Runs a box's browse command on F4 and Alt+Down; it lives as long as the box.
class BrowseKeys : public QObject
{
public:
    BrowseKeys(QWidget* box, std::function<void()> browse) : QObject(box), m_browse(std::move(browse))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && isBrowseKey(static_cast<QKeyEvent*>(event))) {
            Handler::run(m_browse);
            // Consumed, so the box never acts on the key itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_browse;
};
} // namespace

bool isBrowseKey(const QKeyEvent* key)
{
    // The keypad flag is masked so that Down from the numeric keypad with Alt held still counts as
    // Alt+Down.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

void browseOnKey(QWidget* box, std::function<void()> browse, const QString& tooltip)
{
    // Not leaked: the box owns the filter and deletes it with itself.
    new BrowseKeys(box, std::move(browse));
    box->setToolTip(tooltip);
}
