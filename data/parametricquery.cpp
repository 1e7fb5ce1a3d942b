#include "data/parametricquery.h"

#include "core/baseunit.h"
#include "core/transistor.h"

#include <cmath>
#include <vector>

namespace ParametricQuery {

namespace {
const QString kTable = QStringLiteral("transistor");

// Term order of each set of switched-on criteria (bit 0 voltage, 1 frequency, 2 current, 3 power).
// The order does not change the rows; it is kept as the query has always written it.
const std::array<std::vector<Criterion>, 16>& termOrders()
{
    static const std::array<std::vector<Criterion>, 16> orders = {{
        {},                                  // none
        {Voltage},                           // 1
        {Frequency},                         // 2
        {Voltage, Frequency},                // 3
        {Current},                           // 4
        {Current, Voltage},                  // 5
        {Frequency, Current},                // 6
        {Voltage, Frequency, Current},       // 7
        {Power},                             // 8
        {Power, Voltage},                    // 9
        {Power, Frequency},                  // 10
        {Voltage, Frequency, Power},         // 11
        {Power, Current},                    // 12
        {Power, Voltage, Current},           // 13
        {Power, Frequency, Current},         // 14
        {Voltage, Frequency, Current, Power} // 15
    }};
    return orders;
}

bool isPlainOperator(const QString& op)
{
    const QStringList ops = operatorList();
    return ops.indexOf(op) >= 1 && op != kRangeSign;
}

// A number stored by an earlier version is the binary product of number and unit factor, a few
// units in the last place from the decimal quantity the criterion states (350MW as
// 0.35000000000000003 where 0.35 W is 0.35): each bound takes in that round-off, so that one
// quantity finds the same records in every unit.
double above(double bound)
{
    return bound + BaseUnit::roundOffAllowance(bound);
}

double below(double bound)
{
    return bound - BaseUnit::roundOffAllowance(bound);
}

Statement inputError()
{
    Statement s;
    s.outcome = Statement::InputError;
    return s;
}

Statement tooLarge(Criterion c)
{
    Statement s;
    s.outcome = Statement::TooLarge;
    s.tooLarge = c;
    return s;
}

// Rows of the transistor table that meet the terms joined by the word given.
Statement query(const QStringList& terms, const QString& joiner, const QVariantList& params)
{
    Statement s;
    s.outcome = Statement::Query;
    s.source = RecordSource::rowsOf(kTable, QStringLiteral("where ") + terms.join(joiner), params);
    return s;
}

Statement keywordStatement(const QString& keyword)
{
    if (keyword.isEmpty()) {
        Statement s;
        s.outcome = Statement::EmptyKeyword;
        return s;
    }
    const QString shown = keyword.toUpper();
    // Only blanks are trimmed; other white space belongs to the keyword.
    QString k = shown;
    while (k.startsWith(QLatin1Char(' ')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    const QString pattern = QLatin1Char('%') + k + QLatin1Char('%');
    QStringList terms;
    QVariantList params;
    for (const QString& col : keywordColumns()) {
        terms << col + QStringLiteral(" like ?");
        params << pattern;
    }
    Statement s = query(terms, QStringLiteral(" or "), params);
    s.keywordShown = shown;
    return s;
}

// mask: the switched-on criteria, bit 0 voltage to bit 3 power; never 0.
Statement criteriaStatement(const Input& in, int mask)
{
    QStringList terms;
    QVariantList params;
    for (Criterion c : termOrders()[mask]) {
        const CriterionInput& ci = in.criteria[c];
        if (ci.op.isEmpty() || ci.valueText.isEmpty())
            return inputError();
        const std::optional<double> value = boxValue(c, ci.valueText, ci.valueUnit);
        if (!value)
            return inputError();
        if (!std::isfinite(*value))
            return tooLarge(c);
        const QString col = column(c);
        if (ci.op == kRangeSign) {
            // An empty lower bound counts as 0, the least number the boxes take.
            std::optional<double> low = 0.0;
            if (!ci.lowText.isEmpty())
                low = boxValue(c, ci.lowText, ci.lowUnit);
            if (!low)
                return inputError();
            if (!std::isfinite(*low))
                return tooLarge(c);
            terms << col + QStringLiteral(" <= ? and ") + col + QStringLiteral(" >= ?");
            params << above(*value) << below(*low);
        } else if (ci.op == QLatin1String("=")) {
            terms << col + QStringLiteral(" between ? and ?");
            params << below(*value) << above(*value);
        } else if (isPlainOperator(ci.op)) {
            terms << col + QLatin1Char(' ') + ci.op + QStringLiteral(" ?");
            // "<" and ">=" leave out, "<=" and ">" take in, what lies within the round-off below or
            // above the number.
            const bool up = ci.op == QLatin1String("<=") || ci.op == QLatin1String(">");
            params << (up ? above(*value) : below(*value));
        } else {
            return inputError();
        }
    }
    return query(terms, QStringLiteral(" and "), params);
}
} // namespace

QStringList operatorList()
{
    return {QString(),           QStringLiteral(">"),  QStringLiteral("<"),
            QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
            kRangeSign};
}

QStringList units(Criterion c)
{
    switch (c) {
    case Voltage:
        return {QStringLiteral("UV"), QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")};
    case Frequency:
        return {QStringLiteral("HZ"), QStringLiteral("KHZ"), QStringLiteral("MHZ"), QStringLiteral("GHZ")};
    case Current:
        return {QStringLiteral("UA"), QStringLiteral("MA"), QStringLiteral("A")};
    case Power:
        return {QStringLiteral("UW"), QStringLiteral("MW"), QStringLiteral("W"), QStringLiteral("KW")};
    }
    return {};
}

std::optional<int> unitExponent(Criterion c, const QString& unit)
{
    // The input window's units, so that "=" meets the numbers it stored.
    if (!units(c).contains(unit))
        return std::nullopt;
    return BaseUnit::unitExponent(valueColumn(c), unit);
}

QString column(Criterion c)
{
    constexpr Transistor::Column baseUnit[] = {Transistor::VTest, Transistor::HTest, Transistor::ATest,
                                               Transistor::WTest};
    return Transistor::column(baseUnit[c]);
}

BoxText splitBox(const QString& text)
{
    BoxText b;
    const qsizetype end = BaseUnit::leadingNumberLength(text);
    b.hasNumber = end > 0;
    b.number = BaseUnit::leadingNumber(text);
    b.rest = text.mid(end);
    return b;
}

QString withUnit(const QString& boxText, const QString& unit)
{
    return BaseUnit::numberText(splitBox(boxText).number) + unit;
}

std::optional<double> boxValue(Criterion c, const QString& text, const QString& lastUnit)
{
    const BoxText b = splitBox(text);
    if (!b.hasNumber)
        return std::nullopt;
    const std::optional<int> e = unitExponent(c, b.rest.isEmpty() ? lastUnit : b.rest);
    if (!e)
        return std::nullopt;
    return BaseUnit::scaled(b.number, *e);
}

Transistor::Column valueColumn(Criterion c)
{
    switch (c) {
    case Voltage:
        return Transistor::Voltage;
    case Frequency:
        return Transistor::Frequency;
    case Current:
        return Transistor::Current;
    case Power:
        break;
    }
    return Transistor::Power;
}

QStringList keywordColumns()
{
    // Transistor's names spelled out: this namespace has a Voltage, a Current … of its own.
    QStringList names;
    for (Transistor::Column c :
         {Transistor::Model, Transistor::Maker, Transistor::Characteristic, Transistor::Package,
          Transistor::Voltage, Transistor::Current, Transistor::Power, Transistor::Gain,
          Transistor::Frequency, Transistor::Pins, Transistor::Replacements})
        names << Transistor::column(c);
    return names;
}

Statement build(const Input& in)
{
    int mask = 0;
    for (int c = 0; c < kCriterionCount; ++c) {
        if (in.criteria[c].on)
            mask |= 1 << c;
    }
    if (in.keywordOn)
        return mask == 0 ? keywordStatement(in.keyword) : Statement{};
    return mask == 0 ? Statement{} : criteriaStatement(in, mask);
}

} // namespace ParametricQuery
