#pragma once

#include "core/transistor.h"

#include <QStringList>

// The items of the input window's drop-down lists of materials and packages.
const QStringList& materialChoices();
const QStringList& packageChoices();
// The comparators a value may be given: none, ">" or "<", and for the dissipation "=" too.
QStringList comparatorChoices(Transistor::Column valueColumn);
