// The main window's option menus and the start-window choice: each choice is written into the
// settings row at once.
#include "shell/mainwindow.h"

#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QAction>

void MainWindow::reportSettingNotSaved(const DbError& e)
{
    Message::notice(QStringLiteral("设置无法保存：") + e.description());
}

bool MainWindow::writeOption(QAction* item, Setting setting)
{
    // The mark alone decides; Qt flipped it before this handler ran.
    const bool nowOn = item->isChecked();
    try {
        SettingsRow::setFlag(setting, nowOn);
        return true;
    } catch (const DbError& e) {
        item->setChecked(!nowOn);
        reportSettingNotSaved(e);
        return false;
    }
}

void MainWindow::chooseColorSetting(Setting setting, quint32 shown, void (MainWindow::*apply)(quint32))
{
    // A cancel comes back as no colour; black is a colour like any other.
    const std::optional<QColor> chosen = messageHost().chooseColor(oleToColor(shown));
    if (!chosen)
        return;
    const quint32 colour = colorToOle(*chosen);
    try {
        SettingsRow::setColor(setting, colour);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    (this->*apply)(colour);
}

void MainWindow::saveInputHintOption()
{
    // The hint follows at once, without a restart.
    if (writeOption(m_inputHintOption, Setting::InputHint))
        globals().inputHintOn = m_inputHintOption->isChecked();
}

void MainWindow::savePreviewFollowsOption()
{
    // The preview reads the stored choice each time it docks.
    writeOption(m_previewFollowsOption, Setting::PreviewFollows);
}

void MainWindow::saveDeleteAfterMergeOption()
{
    // The next merge follows the choice at once.
    if (writeOption(m_deleteAfterMergeOption, Setting::DeleteAfterMerge))
        globals().deleteAfterMerge = m_deleteAfterMergeOption->isChecked();
}

void MainWindow::saveListOnOpenOption()
{
    writeOption(m_listOnOpenOption, Setting::ListOnOpen);
}

void MainWindow::saveSortOnOpenOption()
{
    writeOption(m_sortOnOpenOption, Setting::SortOnOpen);
}

void MainWindow::saveDailyBackupOption()
{
    writeOption(m_dailyBackupOption, Setting::DailyBackup);
}

void MainWindow::markStartWindow(QAction* item)
{
    for (QAction* a :
         {m_startWithQuery1Action, m_startWithQuery2Action, m_startWithInputAction, m_startWithNoneAction})
        a->setChecked(a == item);
}

void MainWindow::chooseStartWindow(QAction* item, const QString& code)
{
    // Qt flipped the clicked item's mark; until the row takes the choice the old marks stand.
    const bool wasChecked = !item->isChecked();
    try {
        SettingsRow::setText(Setting::StartWindow, code);
    } catch (const DbError& e) {
        item->setChecked(wasChecked);
        reportSettingNotSaved(e);
        return;
    }
    markStartWindow(item);
}

void MainWindow::startWithQueryWindow1()
{
    chooseStartWindow(m_startWithQuery1Action, QStringLiteral("1"));
}

void MainWindow::startWithQueryWindow2()
{
    chooseStartWindow(m_startWithQuery2Action, QStringLiteral("2"));
}

void MainWindow::startWithInputWindow()
{
    chooseStartWindow(m_startWithInputAction, QStringLiteral("3"));
}

void MainWindow::startWithNoWindow()
{
    chooseStartWindow(m_startWithNoneAction, QStringLiteral("0"));
}
