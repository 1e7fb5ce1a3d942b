#include "data/pictureslots.h"

namespace PictureSlots {
RecordSource all()
{
    return RecordSource::rowsOf(QStringLiteral("picture"));
}
} // namespace PictureSlots
