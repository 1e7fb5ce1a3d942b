#include "entry/pictureviewer.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "platform/controls.h"
#include "platform/units.h"

#include <QLabel>
#include <QPixmap>

PictureViewer::PictureViewer() : Form(nullptr)
{
    setObjectName(QStringLiteral("pic_pic"));
    setCaption(QStringLiteral("查看"));
    // Stays visible beside the browser, which keeps itself on top.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    pictureBox = named(new QLabel(this), "Image1");
    pictureBox->move(0, 0);
    pictureBox->resize(0, 0);
}

PictureViewer::~PictureViewer()
{
    globals().picViewerOpen = false;
}

void PictureViewer::Form_Load()
{
    globals().picViewerOpen = true;
    const QString path = ProgramFolder::file(QStringLiteral("pic/%1.jpg").arg(globals().curSysPic));
    // A built-in picture that is missing shows the placeholder rather than an empty window.
    if (!loadPicture(path))
        loadPicture(ProgramFolder::file(QStringLiteral("pic/no.jpg")));
    fitToPicture();
}

void PictureViewer::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    globals().picViewerOpen = false;
}

bool PictureViewer::loadPicture(const QString& path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    pictureBox->setPixmap(picture);
    pictureBox->resize(picture.deviceIndependentSize().toSize());
    return true;
}

void PictureViewer::fitToPicture()
{
    const int width = twipsToPx(pxToTwips(pictureBox->width()) + 120);
    const int height = twipsToPx(pxToTwips(pictureBox->height()) + 400);
    // The rule speaks of the outer size; the frame's share is known once the window is shown.
    const QSize decoration = frameGeometry().size() - size();
    resize(std::max(1, width - decoration.width()), std::max(1, height - decoration.height()));
}
