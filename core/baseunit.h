#pragma once

#include <QString>
#include <optional>

// The base-unit rule: vtest (V), htest (Hz), atest (A) and wtest (W) from a comparator, the typed
// value and its unit, and the stored texts of the input window.
namespace BaseUnit {
// The number at the start of a text: digits, one decimal point, an optional exponent; 0 when the
// text does not begin with a number (blanks first count as no number: callers trim). A number too
// large for a double gives infinity.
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

// Stored texts.
QString voltageText(const QString& comparator, const QString& value, const QString& unit);
QString currentText(const QString& value, const QString& unit);
QString powerText(const QString& value, const QString& unit);
QString frequencyText(const QString& comparator, const QString& value, const QString& unit);
QString replacementsText(const QString& box);
QString componentTypeText(bool option1Selected); // 普通三极管 / 场效应管
} // namespace BaseUnit
