#include "query/detailfill.h"

#include "query/detailwindow.h"
#include "query/listing.h"

#include "core/globals.h"
#include "core/picturecode.h"

#include "platform/recordset.h"

#include <QImageReader>
#include <QLabel>

namespace DetailFill {
namespace {
QImage readImage(const QString& path)
{
    // The content decides, not the name: a package picture may be JPEG, BMP or GIF.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
} // namespace

Picture packagePicture(const QString& code)
{
    const QString path = PictureCode::resolve(code);
    QImage image = readImage(path);
    if (!image.isNull())
        return {path, image};
    const QString fallback = PictureCode::noPicture();
    return {fallback, path == fallback ? image : readImage(fallback)};
}

void fill(Recordset* rs, Trim trim)
{
    if (rs->BOF() || rs->EOF_())
        rs->MoveFirst();
    // Box number and column, in the order the boxes are written.
    static const std::pair<int, const char*> map[] = {
        {1, "型号"},         {2, "生产厂家"},     {3, "制作材料"},       {4, "性质"},
        {5, "封装形式"},     {6, "极限工作电压"}, {7, "最大电流允许值"}, {8, "最大耗散功率"},
        {9, "最大工作频率"}, {10, "引脚数"},      {11, "可代换的型号"},  {12, "放大倍数"},
    };
    QString values[13];
    for (const auto& [n, column] : map) {
        QString v = rs->text(QString::fromUtf8(column));
        if (trim == Trim::All || (trim == Trim::CurrentAndPower && (n == 7 || n == 8)))
            v = QueryListing::trimBlanks(v);
        values[n] = v;
    }
    const QString componentType = rs->text(QStringLiteral("元件类型"));
    const QString remarks = rs->text(QStringLiteral("备注"));
    const QString code = rs->text(QStringLiteral("图片代号"));

    // Read everything first: the detail window's Load runs before the first write.
    DetailWindow* w = Forms::get<DetailWindow>();
    for (int n = 1; n <= 12; ++n)
        w->setBox(n, values[n]);
    w->Label14->setText(componentType);
    w->setBox(13, remarks);

    const Picture picture = packagePicture(code);
    w->setPicture(picture.image);
    globals().previewPicPath = picture.path;
    w->Show();
}
} // namespace DetailFill
