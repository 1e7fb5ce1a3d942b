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

// A unit of a value column's list (UV MV V KV; UA MA A KA; UW MW W KW; HZ KHZ MHZ GHZ THZ), in
// any letter case, as the power of ten it stands for; std::nullopt for any other text.
std::optional<int> unitExponent(Transistor::Column valueColumn, const QString& unit);
// number × 10^exponent as the decimal quantity it states: the number's shortest decimal form with
// its point moved, read as the nearest double. 350 × 10^-3 is 0.35, where 350 × 0.001 in binary
// is 0.35000000000000003.
double scaled(double number, int exponent);
// How far a base-unit number written by an earlier version may lie from the decimal quantity:
// the round-off of its binary multiplication, a few units in the last place.
double roundOffAllowance(double value);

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
// longest of the column's units that the text ends with in any letter case, given as the list
// writes it (empty when it ends with none). The text the frequency gets for "<1MHZ" is set aside.
struct ValueParts
{
    QString comparator;
    QString value;
    QString unit;
};
ValueParts splitValueText(Transistor::Column valueColumn, const QString& text);

// A value text as the base-unit rule reads it, or why it cannot be read as written.
enum class ValueStatus {
    Value,           // the rule reads it
    Blank,           // no value
    NoLeadingNumber, // neither a number first nor an unknown value ("未知")
    DigitGroup,      // "1,000": the rule would read 1
    UnitInValue,     // letters of a unit between the number and the unit ("1.5k" before "MA")
    NoUnit,          // the text ends with none of the column's units
    TooLarge         // beyond a double in the base unit
};
struct Reading
{
    ValueStatus status = ValueStatus::Value;
    // With Value: the base-unit number; none for a comparator outside the column's list.
    std::optional<double> base;
    // With UnitInValue: what stands between the number and the unit.
    QString extra;
};
// The value part alone (a value box, trimmed here): whether it holds a number the rule reads as
// written, or an unknown value ("未知", "未知耗散功率"), which counts as 0.
ValueStatus valueStatus(const QString& value);
// The same for a value column's value part: the frequency may be empty (an unknown frequency), but
// blanks alone are no value there either.
ValueStatus valueStatus(Transistor::Column valueColumn, const QString& value);
// A whole stored text of a value column ("500mA", ">30V", "<1MHZ或者未知工作频率"): its base-unit
// number by the rule, the unit read in any letter case so that a prefix written there counts. The
// dissipation's comparator is not in its text and comes apart.
Reading read(Transistor::Column valueColumn, const QString& text, const QString& powerComparator = QString());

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
