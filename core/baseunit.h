#pragma once

#include "core/transistor.h"

#include <QString>
#include <QStringList>
#include <optional>

// The base-unit rule: vtest (V), htest (Hz), atest (A) and wtest (W) from a comparator, the typed
// value and its unit, and the stored texts of the input window.
namespace BaseUnit {
// The number at the start of a text: an optional sign, digits, one decimal point, an optional
// exponent; 0 when the text does not begin with a number (blanks first count as no number: callers
// trim). A number too large for a double gives infinity (with its sign), one too near 0 gives 0.
double leadingNumber(const QString& text);
// Where that number ends: the count of its characters, 0 when the text does not begin with one.
qsizetype leadingNumberLength(const QString& text);
// A double in its shortest general form: 5, 1.5, 1E-05.
QString numberText(double value);

// Unit factors; std::nullopt for a unit outside the column's list (compared exactly).
std::optional<double> voltageFactor(const QString& unit);   // UV MV V KV
std::optional<double> currentFactor(const QString& unit);   // UA MA A KA
std::optional<double> powerFactor(const QString& unit);     // UW MW W KW
std::optional<double> frequencyFactor(const QString& unit); // HZ KHZ MHZ GHZ THZ

// Base-unit columns from the boxes' texts; std::nullopt: the column gets no value.
std::optional<double> vtest(const QString& comparator, const QString& value, const QString& unit);
std::optional<double> htest(const QString& comparator, const QString& value, const QString& unit);
std::optional<double> atest(const QString& value, const QString& unit);
std::optional<double> wtest(const QString& comparator, const QString& value, const QString& unit);

// The four value columns (极限工作电压, 最大电流允许值, 最大耗散功率, 最大工作频率) and their base-unit
// columns (vtest, atest, wtest, htest); std::nullopt for any other column.
std::optional<Transistor::Column> baseUnitColumn(Transistor::Column valueColumn);

// The units of a value column's list, smallest first (UV MV V KV …); empty for any other column.
QStringList units(Transistor::Column valueColumn);

// A value column's stored text split back into the parts the input window joined: the comparator
// (voltage and frequency only: the dissipation's is not in its text), the value, and the unit, the
// longest of the column's units that the text ends with (empty when it ends with none). The text the
// frequency gets for "<1MHZ" is set aside.
struct ValueParts
{
    QString comparator;
    QString value;
    QString unit;
};
ValueParts splitValueText(Transistor::Column valueColumn, const QString& text);
// The base-unit number of a value column from its parts, by the rule of its column.
std::optional<double> baseValue(Transistor::Column valueColumn, const ValueParts& parts);

// What the user is told about a number too large for a double: "极限工作电压的数值太大！".
QString tooLargeText(Transistor::Column valueColumn);

// Stored texts.
QString voltageText(const QString& comparator, const QString& value, const QString& unit);
QString currentText(const QString& value, const QString& unit);
QString powerText(const QString& value, const QString& unit);
QString frequencyText(const QString& comparator, const QString& value, const QString& unit);
QString replacementsText(const QString& box);
QString componentTypeText(bool option1Selected); // 普通三极管 / 场效应管
} // namespace BaseUnit
