#include "entry/pictureviewer.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "platform/controls.h"
#include "platform/units.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

PictureViewer::PictureViewer() : Form(nullptr)
{
    setObjectName(QStringLiteral("pic_pic"));
    setWindowTitle(QStringLiteral("查看"));
    // Stays visible beside the browser, which keeps itself on top.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setClosesOnEscape(true);
    m_pictureBox = named(new QLabel(this), "Image1");
    m_pictureBox->move(0, 0);
    m_pictureBox->resize(0, 0);
    // The picture is all the window holds: it takes the keyboard, so that a screen reader names it
    // when the window gets the keys.
    m_pictureBox->setFocusPolicy(Qt::StrongFocus);
}

PictureViewer::~PictureViewer()
{
    globals().picViewerOpen = false;
}

void PictureViewer::load()
{
    globals().picViewerOpen = true;
    // A built-in picture that is missing shows the placeholder rather than an empty window.
    if (!showBuiltIn(globals().curSysPic) && loadPicture(ProgramFolder::file(QStringLiteral("pic/no.jpg"))))
        m_pictureBox->setAccessibleName(pictureName(globals().curSysPic));
    fitToPicture();
}

bool PictureViewer::queryClose(CloseReason)
{
    globals().picViewerOpen = false;
    return true;
}

bool PictureViewer::loadPicture(const QString& path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    m_pictureBox->setPixmap(picture);
    m_pictureBox->resize(picture.deviceIndependentSize().toSize());
    return true;
}

bool PictureViewer::showBuiltIn(int n)
{
    if (!loadPicture(ProgramFolder::file(QStringLiteral("pic/%1.jpg").arg(n))))
        return false;
    m_pictureBox->setAccessibleName(pictureName(n));
    return true;
}

QString PictureViewer::pictureName(int n)
{
    return QStringLiteral("图片%1").arg(n);
}

void PictureViewer::showBesideBrowser()
{
    if (!loaded())
        return;
    show();
    raise();
}

QSize PictureViewer::decoration() const
{
    return frameGeometry().size() - size();
}

void PictureViewer::fitToPicture()
{
    const int width = twipsToPx(pxToTwips(m_pictureBox->width()) + 120);
    const int height = twipsToPx(pxToTwips(m_pictureBox->height()) + 400);
    // The rule speaks of the outer size, frame included.
    const QSize frameShare = decoration();
    m_sizeAwaitsFrame = frameShare.isNull();
    resize(std::max(1, width - frameShare.width()), std::max(1, height - frameShare.height()));
}

void PictureViewer::placeInCorner()
{
    move(0, 0);
    m_cornerAwaitsFrame = decoration().isNull();
}

bool PictureViewer::event(QEvent* e)
{
    const bool handled = Form::event(e);
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
        (m_sizeAwaitsFrame || m_cornerAwaitsFrame) && !decoration().isNull()) {
        if (m_sizeAwaitsFrame)
            fitToPicture();
        if (m_cornerAwaitsFrame)
            placeInCorner();
    }
    return handled;
}
