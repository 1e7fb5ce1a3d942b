#pragma once

#include <QFrame>

// The bar between the comparator's grids that carries its commands. It takes the keyboard too:
// Return or Space on it does what a double-click does, opening it (or closing it again), and the
// buttons it shows then follow it in the Tab order; Left and Right move it as a drag does. Screen
// readers hear it as a tool bar that is expanded or collapsed.
class SplitterBar : public QFrame
{
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

signals:
    // Return or Space on the bar, or its screen reader's press.
    void toggleRequested();
    // Left (-1) or Right (+1) on the bar.
    void moveRequested(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_open = false;
};
