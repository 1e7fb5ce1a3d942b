#pragma once

#include <QString>
#include <QVariant>

class Adodc;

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
};
Globals& globals();
void resetGlobals(); // tests

// The settings connection (the main window's data control bound to the settings row), while the
// main window is loaded.
namespace SettingsRow {
void setConnection(Adodc* adodc);
Adodc* connection();
// Reads a column of the settings row; throws DbError when there is no connection or row.
QVariant read(const QString& column);
// Writes one column and saves the row at once; throws DbError on failure (the row keeps its value).
void write(const QString& column, const QVariant& value);
} // namespace SettingsRow
