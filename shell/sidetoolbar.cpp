// The main window's side toolbar: pinned or hiding itself at the left edge, and its colour.
#include "shell/mainwindow.h"

#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/axbutton.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QAction>

void MainWindow::setToolbarColor(quint32 oleColor)
{
    QPalette pal = m_sideToolbar->palette();
    pal.setColor(QPalette::Window, oleToColor(oleColor));
    m_sideToolbar->setPalette(pal);
    for (AxButton* b : m_sideToolbar->findChildren<AxButton*>(Qt::FindDirectChildrenOnly))
        b->setBackColor(oleColor);
}

void MainWindow::showPinState(bool pinned)
{
    m_pinButton->setText(pinned ? QStringLiteral("★ ") : QStringLiteral("◆ "));
    m_pinButton->setPressed(pinned);
    m_pinToolbarAction->setChecked(pinned);
}

void MainWindow::setPinned(bool pinned)
{
    globals().toolbarPinned = pinned;
    showPinState(pinned);
}

void MainWindow::togglePinFromButton()
{
    // The click has flipped the pressed state already. The toolbar stays: the pointer is on it.
    setPinned(m_pinButton->isPressed());
}

void MainWindow::togglePinFromMenu()
{
    // Qt has flipped the check mark already: a mark now means the user pinned.
    const bool pin = m_pinToolbarAction->isChecked();
    setPinned(pin);
    m_sideToolbar->setVisible(pin);
}

void MainWindow::toolbarAutoHide(int x)
{
    if (globals().toolbarPinned)
        return;
    m_sideToolbar->setVisible(x < 10);
}

void MainWindow::chooseToolbarColor()
{
    chooseColorSetting(Setting::ToolbarColor, m_pinButton->backColor(), &MainWindow::setToolbarColor);
}

void MainWindow::resetToolbarColor()
{
    try {
        SettingsRow::setColor(Setting::ToolbarColor, kToolbarDesignColor);
        setToolbarColor(SettingsRow::requiredColor(Setting::ToolbarColor));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
    }
}
