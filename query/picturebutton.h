#pragma once

#include <QPushButton>

// A command button that shows its small picture above its caption, as the query windows' and the
// detail window's graphical buttons do; side by side the captions would not fit their width.
class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    PictureButton(const QIcon& icon, const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
