#pragma once

#include "platform/recordsource.h"

// The user picture slots: table picture of userpic.pvq, one row a slot.
namespace PictureSlots {
// Every slot row in stored order.
RecordSource all();
} // namespace PictureSlots
