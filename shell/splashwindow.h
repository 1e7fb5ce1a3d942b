#pragma once

#include "platform/forms.h"

class QLabel;
class QProgressBar;
class QTimer;

// The splash window. At start-up it checks the screen, then runs the one-shot loader that loads the
// main window and its child windows while the bar fills, and makes way for the main window. Later
// the same window, without its loading text and with a full bar, is the About box; a click closes
// it, and so do Esc, Enter and Space.
class SplashWindow : public Form
{
    Q_OBJECT
public:
    SplashWindow();

    // The screen check at start-up: a screen below 800 x 600 offers to quit or to use the simple
    // window; otherwise the loader starts.
    void load() override;

    // Loads the main window, the query windows (the second only with enough memory) and the input
    // window, then shows the main window. Runs once, from the timer.
    void runLoader();
    // Shows the About box: the splash, loaded for it or already showing as it, without its loading
    // text and with a full bar.
    static void showAboutBox();
    // Closes the About box; during start-up a click does nothing.
    void closeAboutBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_loadingLabel;
    QProgressBar* m_progressBar;
    QTimer* m_loaderTimer;
};
