/*
 * A fixed-size maintenance dialog, centred on the primary screen, whose single button writes the
 * welcome text back into the settings database at DbFiles' settings path. It shows a success
 * message, or the database error followed by a note that nothing was restored.
 */
#include "shell/maintenancewindow.h"

#include "core/dbfiles.h"
#include "data/settingsrow.h"

#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

MaintenanceWindow::MaintenanceWindow()
{
    setObjectName(QStringLiteral("Adminif"));
    setWindowTitle(QStringLiteral("调试窗体"));
    // A fixed border with the close box alone.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The sizes are in twips, converted to pixels for this screen.
    setFixedSize(twipsToPx(4035), twipsToPx(3555));
    setClosesOnEscape(true);

    m_restoreWelcomeButton = named(new QPushButton(QStringLiteral("恢复输入窗口欢迎语"), this), "Command2");
    placeTwips(m_restoreWelcomeButton, 360, 1350, 3345, 420);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    m_restoreWelcomeButton->setFont(font);
    connect(m_restoreWelcomeButton, &QPushButton::clicked, this,
            Handler::guarded(this, &MaintenanceWindow::restoreWelcomeText));

    // primaryScreen can be null, and then the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void MaintenanceWindow::restoreWelcomeText()
{
    // When the settings database cannot be opened or written, its own description is shown and the
    // success message is skipped.
    try {
        SettingsRow::restoreWelcomeText(DbFiles::settingsPath());
    } catch (const DbError& e) {
        Message::notice(e.description() + QStringLiteral("\n欢迎用语没有恢复。"));
        return;
    }
    Message::plain(QStringLiteral("欢迎用语已经恢复！"), QStringLiteral("Quarvel"));
}
