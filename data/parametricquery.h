#pragma once

#include "core/transistor.h"
#include "storage/recordsource.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

// The parametric query: transistors found by limit voltage, maximum frequency, maximum current and
// maximum dissipation (each against a value or within a range, with units), or by one keyword over
// the text columns. Builds the statement from the texts the criteria panel shows; the window only
// reads its boxes and binds the result. Pure: no widgets, no database.
namespace ParametricQuery {

enum Criterion { Voltage, Frequency, Current, Power };
inline constexpr int kCriterionCount = 4;

// The range sign of the operator boxes (full-width tilde).
inline const QString kRangeSign = QStringLiteral("～");
// The operator boxes' list: the empty operator, the five plain ones, the range sign.
QStringList operatorList();

// Unit texts of a criterion's menu, smallest first.
QStringList units(Criterion c);
// The power of ten of a unit of the criterion's menu; std::nullopt for any other text.
std::optional<int> unitExponent(Criterion c, const QString& unit);
// Base-unit column of the criterion (vtest, htest, atest, wtest).
QString column(Criterion c);

// A number box's text split into its leading number and what follows it. `hasNumber` is false
// when the text does not begin with a digit or a point followed by a digit.
struct BoxText
{
    bool hasNumber = false;
    double number = 0;
    QString rest;
};
BoxText splitBox(const QString& text);

// The text a unit item writes back: the leading number in its shortest form, then the unit.
QString withUnit(const QString& boxText, const QString& unit);

// A box as shown, in the criterion's base unit: a number followed by one of the criterion's
// units, or a bare number, which takes `lastUnit`, the unit last chosen for that box.
// std::nullopt for anything else (no number, no unit, a unit of another criterion). A number too
// large for a double comes out infinite.
std::optional<double> boxValue(Criterion c, const QString& text, const QString& lastUnit = QString());

// The value column a criterion compares, as the input window names it: 极限工作电压 …
Transistor::Column valueColumn(Criterion c);

struct CriterionInput
{
    bool on = false;
    QString op;        // the operator box's text
    QString lowText;   // lower-bound box, read for the range sign only
    QString valueText; // value box
    // The units last chosen for the two boxes: a box showing a bare number has it.
    QString lowUnit;
    QString valueUnit;
};

struct Input
{
    std::array<CriterionInput, kCriterionCount> criteria;
    bool keywordOn = false;
    QString keyword; // the keyword box as typed
};

struct Statement
{
    enum Outcome {
        Query,        // source is set
        InputError,   // an operator or a number of a switched-on criterion is missing or unreadable
        TooLarge,     // a number of `tooLarge` is beyond a double in its base unit
        EmptyKeyword, // the keyword search with an empty box
        NoCriteria    // no criterion on, or the keyword search together with a numeric one
    };
    Outcome outcome = NoCriteria;
    RecordSource source;
    // The keyword box's new text (upper case) when the keyword search ran.
    QString keywordShown;
    Criterion tooLarge = Voltage;
};

Statement build(const Input& in);

// The eleven text columns the keyword search looks at, in the order of its terms.
QStringList keywordColumns();

} // namespace ParametricQuery
