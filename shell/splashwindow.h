#pragma once

#include "platform/forms.h"

class QLabel;
class QProgressBar;
class QTimer;

// The splash window: checks the screen, runs the one-shot loader that loads the main window and
// its child windows, and later serves as the About box.
class SplashWindow : public Form
{
    Q_OBJECT
public:
    SplashWindow();

    void Form_Load() override;

    QLabel* Image1;
    QLabel* Label1;
    QProgressBar* PB;
    QTimer* Timer1;

public slots:
    void Timer1_Timer();
    void Image1_Click();
    void Label1_Click();
    void PB_MouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
