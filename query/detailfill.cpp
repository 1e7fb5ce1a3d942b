#include "query/detailfill.h"

#include "query/detailwindow.h"

#include "core/globals.h"
#include "core/picturecode.h"
#include "core/transistor.h"
#include "data/records.h"

#include "storage/recordset.h"

#include <QImageReader>

namespace DetailFill {
namespace {
QImage readImage(const QString& path)
{
    // The content decides, not the name: a package picture may be JPEG, BMP or GIF.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool trims(Trim trim, Transistor::Column column)
{
    switch (trim) {
    case Trim::All:
        return true;
    case Trim::CurrentAndPower:
        return column == Transistor::Current || column == Transistor::Power;
    case Trim::None:
        break;
    }
    return false;
}
} // namespace

Picture packagePicture(const QString& code)
{
    return pictureAt(PictureCode::resolve(code));
}

Picture pictureAt(const QString& path)
{
    QImage image = path.isEmpty() ? QImage() : readImage(path);
    if (!image.isNull())
        return {path, image};
    const QString fallback = PictureCode::noPicture();
    return {fallback, path == fallback ? image : readImage(fallback)};
}

void fill(Recordset* rs, Trim trim)
{
    using Transistor::Column;
    if (rs->beforeFirst() || rs->atEnd())
        rs->first();
    // The twelve boxes in the order they are written; the component type and the remarks follow,
    // always as stored.
    static const Column boxes[] = {
        Transistor::Model,     Transistor::Maker,   Transistor::Material,     Transistor::Characteristic,
        Transistor::Package,   Transistor::Voltage, Transistor::Current,      Transistor::Power,
        Transistor::Frequency, Transistor::Pins,    Transistor::Replacements, Transistor::Gain,
    };
    std::vector<std::pair<Column, QString>> values;
    for (const Column c : boxes) {
        const QString v = rs->text(Transistor::column(c));
        values.emplace_back(c, trims(trim, c) ? Records::trimBlanks(v) : v);
    }
    for (const Column c : {Transistor::ComponentType, Transistor::Remarks})
        values.emplace_back(c, rs->text(Transistor::column(c)));
    const QString code = rs->text(Transistor::column(Transistor::PictureCode));

    // Read everything first: the detail window's load() runs before the first write.
    DetailWindow* w = Forms::get<DetailWindow>();
    for (const auto& [c, v] : values)
        w->setFieldText(c, v);

    const Picture picture = packagePicture(code);
    w->setPicture(picture.image);
    globals().previewPicPath = picture.path;
    w->showWindow();
}
} // namespace DetailFill
