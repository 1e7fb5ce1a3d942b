#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Geometry of the child-window arrangements that Qt's MDI area lacks, as pure functions of the
// client area's size, so that they can be checked without windows.
namespace Arrange {
// The old arrangement numbers of the main window.
enum How { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

// Rectangles for `count` windows tiling `area`. Horizontal tiling gives wide strips one above the
// other, vertical tiling narrow columns side by side; from four windows on both become a grid
// (horizontal: columns of strips, vertical: rows of columns). Pixels left over by the division go
// to the last strip of a line, so the rectangles cover the area exactly.
QVector<QRect> tile(const QSize& area, int count, How how);

// Rectangles for `count` cascaded windows in `area`, back to front: each `step` pixels right of
// and below the one before, all of one size that leaves room for the steps, but never smaller
// than half the area; with more windows than fit, the steps start again at the top-left corner.
QVector<QRect> cascade(const QSize& area, int count, int step);

// Top-left corners for `count` minimised windows of size `icon`, lined up from the bottom-left
// corner of `area` to the right, starting a new row above when a row is full.
QVector<QPoint> icons(const QSize& area, const QSize& icon, int count);

// The arrange cycle of the view button: the arrangement applied in `state` and the state after it.
// Any other state applies nothing (-1) and stays.
struct Step
{
    int apply;
    int next;
};
Step cycle(int state);
} // namespace Arrange
