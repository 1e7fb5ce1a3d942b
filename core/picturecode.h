#pragma once

#include <QString>

// A picture code (图片代号) resolves to a file in pic/: "<code>.jpg" when it names an ordinary file
// of that folder (blanks trimmed, case ignored), pic/no.jpg otherwise ("NO" names no.jpg itself).
// A code that is not one plain file-name component (a path, "..") resolves to no.jpg.
namespace PictureCode {
QString resolve(const QString& code);
QString noPicture(); // pic/no.jpg
} // namespace PictureCode
