#pragma once

#include "core/transistor.h"

#include <QList>
#include <QString>

// One value as a user types it, and what is stored for it. The input window gets it in its boxes
// (comparator, value, unit); the data comparator gets the same text typed whole into a cell. Both
// must store the same text with the same base-unit number, or refuse it.
struct ValueCase
{
    const char* name;
    Transistor::Column column; // 极限工作电压, 最大电流允许值, 最大耗散功率 or 最大工作频率
    QString comparator;        // the comparator box (in the text for voltage and frequency)
    QString value;             // the value box
    QString unit;              // the unit box
    double base = 0;           // the base-unit number stored
    QString refusal = {};     // the input window's message; empty: stored
    QString textRefusal = {}; // the comparator's message, where it differs
    // The text stored, and the text typed into the comparator's cell.
    QString text() const;
};

// The cases both windows must agree on: one quantity in two units, prefixes written before the unit,
// digit groups, and what the leading number reads on purpose.
const QList<ValueCase>& valueCases();
