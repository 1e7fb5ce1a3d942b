#pragma once

#include "platform/forms.h"

class QLabel;

// The picture viewer: a built-in package picture at its natural size, the window fitted to it. The
// picture browser opens it and, while it is open, shows in it each picture the mouse passes over, so
// the small thumbnails can be seen in full.
class PictureViewer : public Form
{
    Q_OBJECT
public:
    PictureViewer();
    ~PictureViewer() override;

    void load() override;
    bool queryClose(CloseReason reason) override;

    // Shows built-in picture n at its natural size, named as the picture browser names it; false,
    // keeping the previous picture, when its file does not load as a picture.
    bool showBuiltIn(int n);
    // What screen readers call built-in picture n, in the browser and here.
    static QString pictureName(int n);
    // The window's outer size: the picture box plus 120 twips in width and 400 in height.
    void fitToPicture();
    // Stands the window's frame in the top-left corner of the screen. Asked before the window is
    // first shown, so that a window manager puts it there rather than where it likes.
    void placeInCorner();
    // Shows the viewer on top without taking the keyboard from the browser, where the picture in
    // focus is the one the viewer shows.
    void showBesideBrowser();

protected:
    // The frame's size is known only once a window manager has framed the shown window: the size
    // and the corner asked for before are set again then.
    bool event(QEvent* e) override;

private:
    // Shows the picture file at its natural size; false, keeping the previous picture, when the
    // file does not load as a picture.
    bool loadPicture(const QString& path);
    QSize decoration() const;

    QLabel* m_pictureBox;

    // Fitted or placed while the window had no frame yet.
    bool m_sizeAwaitsFrame = false;
    bool m_cornerAwaitsFrame = false;
};
