#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QMdiArea;
class QWidget;

// The two toolbars by keyboard, as a menu bar is reached on the desktop. F10 puts the focus on the
// top toolbar's first button: Left and Right move along its buttons, Enter and Space press one
// (Down opens a drop-down). Tab and Shift+Tab go over to the side toolbar, shown for the keyboard
// while it holds the focus even when it hides itself: the focus lands on the bar itself (Enter or
// Space does what its double-click does), Up and Down move along the bar and its buttons, and the
// Menu key or Shift+F10 opens the bar's menu; Tab and Shift+Tab go back to the top toolbar. Esc
// gives the focus back to where it was before F10; a side toolbar that is not pinned hides again
// once the focus has left it.
class ToolbarKeys : public QObject
{
public:
    // What the side toolbar does for the keys; the window that owns it sets them.
    struct SideToolbar
    {
        QWidget* bar = nullptr;
        // Shows the bar for the keyboard (true), or hides it again unless it is pinned (false).
        std::function<void(bool)> setShownForKeys;
        // Enter or Space on the bar itself.
        std::function<void()> pressed;
        // The Menu key or Shift+F10 anywhere on the bar: its menu at a point of the screen.
        std::function<void(const QPoint&)> menuRequested;
    };

    ToolbarKeys(QWidget* window, QWidget* topToolbar, SideToolbar side, QMdiArea* clientArea);

    // The focus on the top toolbar's first button; where it was is remembered for Esc.
    void enter();
    // The focus on the side toolbar itself, the bar shown for it.
    void enterSideToolbar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls the keys walk, in order: the top toolbar's buttons left to right; the side
    // toolbar itself, then its buttons top to bottom.
    QList<QWidget*> topStops() const;
    QList<QWidget*> sideStops() const;
    void step(const QList<QWidget*>& stops, QWidget* from, int by);
    void leave();
    void focusChanged(QWidget* old, QWidget* now);
    bool onSideToolbar(const QWidget* w) const;

    QWidget* m_window;
    QWidget* m_topToolbar;
    SideToolbar m_side;
    QMdiArea* m_clientArea;
    QPointer<QWidget> m_before;
};
