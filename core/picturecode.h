#pragma once

#include <QString>

// A picture code (图片代号) resolves to a file in pic/: "<code>.jpg" when it names an ordinary file
// of that folder (blanks trimmed, case ignored), pic/no.jpg otherwise. Codes that are no number, a
// number outside 0-59 or 0-19user, "NO" and anything with a path in it resolve to no.jpg.
namespace PictureCode {
QString resolve(const QString& code);
QString noPicture(); // pic/no.jpg
} // namespace PictureCode
