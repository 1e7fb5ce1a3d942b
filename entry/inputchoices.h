#pragma once

#include <QStringList>

// The items of the input window's drop-down lists of materials and packages.
const QStringList& materialChoices();
const QStringList& packageChoices();
