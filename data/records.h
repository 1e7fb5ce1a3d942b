#pragma once

#include "platform/recordsource.h"

#include <QString>

// The record sources of the transistor table that the windows list and search.
namespace Records {
// The whole table in stored order.
RecordSource all();
// The whole table ordered by model without regard to case (the model index serves the order).
RecordSource allByModel();
// True for either listing of the whole table.
bool isWholeTable(const RecordSource& source);
// Model equal to the text regardless of case; a typed '%' or '_' stays a wildcard.
RecordSource exactModel(const QString& text);
// Model containing the text regardless of case.
RecordSource similarModels(const QString& text);
// Model matching a like pattern regardless of case.
RecordSource modelsLike(const QString& pattern);
} // namespace Records
