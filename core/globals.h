#pragma once

#include <QString>

// Process-wide values shared by the windows.
struct Globals
{
    int AboutMode = 0;
    QString ToolbarFixed = QStringLiteral("0");
    int LowMemory = 0;
    QString LastInput;
    QString InputHintSetting;
    QString previewPicPath;
    QString PicPathSetting;
    QString DelSetting;
    QString AutoSetting;
    QString IndexSetting;
    int curSysPic = 0;          // the built-in picture last pressed in the picture browser
    bool picViewerOpen = false; // while the picture viewer is open
    // The target file of the comparator file chooser's last OK (bjdbpath): the comparator's import
    // target while its target grid is unbound. Never cleared.
    QString comparatorTargetPath;
};
Globals& globals();
void resetGlobals(); // tests
