#pragma once

#include "platform/units.h"

#include <QWidget>

// Sizes of the input window's controls, fitted to what they show.

// Twips rounded up to whole pixels, so that sizes read back from the widgets are the same.
inline int wholePixels(int twips)
{
    return pxToTwips(twipsToPx(twips + 14));
}

// The width in twips a control needs to show all of its text.
inline int neededTwips(const QWidget* control)
{
    return pxToTwips(control->sizeHint().width());
}
