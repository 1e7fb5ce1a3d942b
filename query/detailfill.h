#pragma once

#include <QImage>
#include <QString>

class Recordset;

// The detail fill: one record of a window's result into the detail window, with its package
// picture. The query windows and the input window each call it with their own trimming.
namespace DetailFill {
enum class Trim {
    All,             // query window 1: the twelve boxes' values lose their blanks at both ends
    CurrentAndPower, // query window 2: only 最大电流允许值 and 最大耗散功率
    None,            // input window: every value as stored
};

struct Picture
{
    QString path; // what the preview window opens
    QImage image; // null when not even no.jpg can be read
};
// The picture of a picture code, resolved inside pic/; no.jpg when the file is missing or unreadable.
Picture packagePicture(const QString& code);
// The picture file at a path; no.jpg when it can no longer be read (deleted or replaced since).
Picture pictureAt(const QString& path);

// Copies the current row (the first when none is current) into the detail window, shows its
// picture, keeps the picture's path in previewPicPath and shows the window. Null shows as empty
// text. Throws DbError when the result has no row.
void fill(Recordset* rs, Trim trim);
} // namespace DetailFill
