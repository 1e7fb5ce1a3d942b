#pragma once

#include <QString>

// Process-wide values shared by the windows.
struct Globals
{
    // The splash window serves as the About box (a click closes it), no longer as the start-up splash.
    bool splashIsAboutBox = false;
    // The side toolbar's pin state; it goes into the settings row only at exit.
    bool toolbarPinned = false;
    // Query window 2 was left out at start-up for want of memory.
    bool lowMemory = false;
    // The input hint's text, copied from the settings row at start and read again before each hint;
    // "0" at start means no hint for the whole run.
    QString inputHintText;
    // Whether the input hint shows: on when the row held "1" at start, then as the option is set.
    bool inputHintOn = false;
    // Whether a merge from the user database offers to remove what it copied: on when the row held
    // "1" at start, then as the option is set.
    bool deleteAfterMerge = false;
    QString previewPicPath;
    int curSysPic = 0;          // the built-in picture last pressed in the picture browser
    bool picViewerOpen = false; // while the picture viewer is open
    // The target file of the comparator file chooser's last OK (bjdbpath): the comparator's import
    // target while its target grid is unbound. Never cleared.
    QString comparatorTargetPath;
};
Globals& globals();
void resetGlobals(); // tests
