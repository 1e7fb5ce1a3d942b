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

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // Shows the picture file at its natural size; false, keeping the previous picture, when the
    // file does not load as a picture.
    bool loadPicture(const QString& path);
    // The window's outer size: the picture box plus 120 twips in width and 400 in height.
    void fitToPicture();

    QLabel* pictureBox;
};
