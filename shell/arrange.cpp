#include "shell/arrange.h"

#include <QtMath>

namespace Arrange {
namespace {
// Splits `length` into `parts` pieces; the last takes what the division leaves over.
QVector<QPair<int, int>> split(int length, int parts)
{
    QVector<QPair<int, int>> pieces;
    const int each = length / parts;
    for (int i = 0; i < parts; ++i) {
        const int start = i * each;
        pieces.append({start, i == parts - 1 ? length - start : each});
    }
    return pieces;
}
} // namespace

QVector<QRect> tile(const QSize& area, int count, How how)
{
    QVector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Lines across the tiling direction: one line up to three windows, then a near-square grid.
    const int lines = count < 4 ? 1 : int(std::floor(std::sqrt(double(count))));
    const bool strips = how == TileHorizontal;
    // Lines run side by side for strips (columns of strips), one above the other for columns.
    const auto lineSpans = split(strips ? area.width() : area.height(), lines);
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        // Earlier lines take the plain share, later ones the remainder.
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const auto spans = split(strips ? area.height() : area.width(), inLine);
        for (const auto& [start, size] : spans) {
            const auto [lineStart, lineSize] = lineSpans.at(line);
            rects.append(strips ? QRect(lineStart, start, lineSize, size)
                                : QRect(start, lineStart, size, lineSize));
            ++placed;
        }
    }
    Q_ASSERT(placed == count);
    return rects;
}

QVector<QRect> cascade(const QSize& area, int count, int step)
{
    QVector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    step = std::max(0, step);
    const int spread = (count - 1) * step;
    const QSize size(std::max(area.width() - spread, (area.width() + 1) / 2),
                     std::max(area.height() - spread, (area.height() + 1) / 2));
    // How many steps fit before the windows would leave the area.
    const int fits =
        step > 0 ? std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1
                 : count;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % fits) * step;
        rects.append(QRect(QPoint(offset, offset), size));
    }
    return rects;
}

QVector<QPoint> icons(const QSize& area, const QSize& icon, int count)
{
    QVector<QPoint> corners;
    if (count <= 0 || icon.isEmpty())
        return corners;
    const int perRow = std::max(1, area.width() / icon.width());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        corners.append(QPoint(column * icon.width(), area.height() - (row + 1) * icon.height()));
    }
    return corners;
}

Step cycle(int state)
{
    switch (state) {
    case 0:
        return {TileVertical, 3};
    case 3:
        return {Cascade, 1};
    case 1:
        return {TileHorizontal, 2};
    case 2:
        return {ArrangeIcons, 0};
    default:
        return {-1, state};
    }
}
} // namespace Arrange
