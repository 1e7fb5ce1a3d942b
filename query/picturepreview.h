#pragma once

#include "platform/forms.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QTimer;

// The picture preview: the package picture of the detail window's record at its own size, in a
// small window against the detail window's right edge. While the main window's option
// 设置图片预览窗体自动跟随 is on, it keeps itself docked there.
class PicturePreview : public Form
{
    Q_OBJECT
public:
    PicturePreview();

    void load() override;
    bool queryClose(CloseReason reason) override;

    // Where the preview's frame goes beside the detail window's frame: against its right edge with
    // the tops aligned. What would leave the screen's available area stands against the detail
    // window's left edge instead, or is moved inside the area as little as needed; a preview
    // larger than the area keeps its top-left corner on it.
    static QPoint placement(const QRect& detailFrame, const QSize& previewFrame, const QRect& screen);
    // The option 设置图片预览窗体自动跟随, as the main window keeps it in the settings row.
    static bool docksToDetailWindow();

public slots:
    // Moves the window beside the detail window (when that one is loaded).
    void dock();

private:
    QLabel* m_picture;   // the picture at its own size
    QTimer* m_dockTimer; // puts the window back beside the detail window
};
