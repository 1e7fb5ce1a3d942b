#include "query/picturepreview.h"

#include "query/detailfill.h"
#include "query/detailwindow.h"

#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/controls.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// Within [low, high - size], or at low when the size does not fit at all.
int inside(int position, int size, int low, int high)
{
    return std::max(low, std::min(position, high - size));
}

QRect availableAreaAround(const QRect& frame)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

PicturePreview::PicturePreview()
{
    setObjectName(QStringLiteral("pic"));
    setWindowTitle(QStringLiteral("图片预览"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClosesOnEscape(true);
    m_picture = named(new QLabel(this), "Image1");
    m_picture->move(0, 0);
    // The picture is all the window holds: it takes the keyboard, so that a screen reader names it
    // (as the detail window does) when the window gets the keys.
    m_picture->setAccessibleName(QStringLiteral("外形视图"));
    m_picture->setFocusPolicy(Qt::StrongFocus);
    m_dockTimer = named(new QTimer(this), "Timer1");
    m_dockTimer->setInterval(20);
    connect(m_dockTimer, &QTimer::timeout, this, &PicturePreview::dock);
}

void PicturePreview::load()
{
    // A picture deleted or replaced since the detail fill shows no.jpg.
    const DetailFill::Picture shown = DetailFill::pictureAt(globals().previewPicPath);
    m_picture->setPixmap(QPixmap::fromImage(shown.image));
    const QSize size = shown.image.isNull() ? QSize(twipsToPx(1500), twipsToPx(1500)) : shown.image.size();
    m_picture->resize(size);
    // No limit: a picture larger than the screen gives a window larger than the screen.
    setFixedSize(size);

    if (Forms::isLoaded<DetailWindow>()) {
        dock();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Docking is decided once for the life of this load.
    if (docksToDetailWindow())
        m_dockTimer->start();
}

bool PicturePreview::queryClose(CloseReason)
{
    m_dockTimer->stop();
    return true;
}

QPoint PicturePreview::placement(const QRect& detailFrame, const QSize& previewFrame, const QRect& screen)
{
    const int screenRight = screen.x() + screen.width();
    int x = detailFrame.x() + detailFrame.width();
    if (x + previewFrame.width() > screenRight && detailFrame.x() - previewFrame.width() >= screen.x())
        x = detailFrame.x() - previewFrame.width();
    x = inside(x, previewFrame.width(), screen.x(), screenRight);
    const int y = inside(detailFrame.y(), previewFrame.height(), screen.y(), screen.y() + screen.height());
    return {x, y};
}

bool PicturePreview::docksToDetailWindow()
{
    // The option's check mark is stored at once; any value but "off" is on, no value is off.
    try {
        const SettingsRow::Flag follows = SettingsRow::flag(Setting::PreviewFollows);
        return follows != SettingsRow::Flag::Missing && follows != SettingsRow::Flag::Off;
    } catch (const DbError&) {
        // No settings row to read: the main window then shows the option without its check mark.
        return false;
    }
}

void PicturePreview::dock()
{
    if (!Forms::isLoaded<DetailWindow>())
        return;
    const DetailWindow* detailWindow = Forms::slot<DetailWindow>();
    const QRect detail = detailWindow->frameGeometry();
    QSize frame = frameGeometry().size();
    // Before its first showing the window has no frame yet: it will get one like the detail window's.
    if (!isVisible())
        frame += detail.size() - detailWindow->size();
    const QPoint target = placement(detail, frame, availableAreaAround(detail));
    if (frameGeometry().topLeft() != target)
        move(target);
}
