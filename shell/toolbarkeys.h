#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class AxButton;
class QMdiArea;
class QWidget;

// The top toolbar by keyboard, as a menu bar is reached on the desktop: F10 puts the focus on its
// first button, Left and Right move along its buttons, Enter and Space press one (Down opens a
// drop-down), and Esc gives the focus back to where it was.
class ToolbarKeys : public QObject
{
public:
    ToolbarKeys(QWidget* window, QWidget* toolbar, QMdiArea* clientArea);

    // The focus on the toolbar's first button; where it was is remembered for Esc.
    void enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons the keyboard can reach, left to right.
    QList<AxButton*> buttons() const;
    void step(AxButton* from, int by);
    void leave();

    QWidget* m_window;
    QWidget* m_toolbar;
    QMdiArea* m_clientArea;
    QPointer<QWidget> m_before;
};
