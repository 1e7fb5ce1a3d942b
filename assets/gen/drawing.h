#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// Shared pieces of the picture drawing.
namespace AssetGen {

// A family that has CJK glyphs, or an empty text (the default font) when the machine has none.
QString cjkFamily();
QFont font(int pixelSize, bool bold = false);

// Package outline picture, 210 x 186, for a package name and its kind (tht-small, tht-can, tht-flat,
// tht-power, tht-metal, smd-small, smd-power, smd-ic). An unknown kind is an Error.
QImage drawPackage(const QString& package, const QString& kind);
// The placeholder of an empty picture slot, the same size.
QImage drawNoPicture();

inline constexpr int kPictureWidth = 210; // the browser's box is 1575 x 1395 twips
inline constexpr int kPictureHeight = 186;

} // namespace AssetGen
