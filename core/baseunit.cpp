#include "core/baseunit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <string>

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct UnitFactor
{
    const char16_t* unit;
    double factor;
};

template <std::size_t N> std::optional<double> lookUp(const UnitFactor (&table)[N], const QString& unit)
{
    // Exact and case-sensitive: the drop-down lists give only these texts.
    for (const UnitFactor& entry : table) {
        if (unit == QStringView(entry.unit))
            return entry.factor;
    }
    return std::nullopt;
}

constexpr UnitFactor kVoltage[] = {{u"UV", 0.000001}, {u"MV", 0.001}, {u"V", 1}, {u"KV", 1000}};
constexpr UnitFactor kCurrent[] = {{u"UA", 0.000001}, {u"MA", 0.001}, {u"A", 1}, {u"KA", 1000}};
constexpr UnitFactor kPower[] = {{u"UW", 0.000001}, {u"MW", 0.001}, {u"W", 1}, {u"KW", 1000}};
constexpr UnitFactor kFrequency[] = {
    {u"HZ", 1}, {u"KHZ", 1000}, {u"MHZ", 1000000}, {u"GHZ", 1000000000}, {u"THZ", 1000000000000}};

// A number out of a double's range, as from_chars reports it, is either too large or too near 0:
// which one its decimal exponent tells (the digits before the first nonzero one, and the exponent
// written after them).
bool tooLargeForADouble(const std::string& number)
{
    const std::size_t ePos = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string::npos) {
        // Only the sign and size matter here; a longer exponent than fits is as good as huge.
        const std::string written = number.substr(ePos + 1);
        const bool negative = !written.empty() && written.front() == '-';
        for (char c : written) {
            if (c >= '0' && c <= '9')
                exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        }
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const std::size_t firstNonzero = whole.find_first_not_of("-0");
    if (firstNonzero != std::string::npos)
        return exponent + static_cast<long long>(whole.size() - firstNonzero) > 0;
    // Below 1: count the zeros after the point.
    const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    const std::size_t zeros = fraction.find_first_not_of('0');
    if (zeros == std::string::npos)
        return false; // all zeros: from_chars reads 0 without complaint anyway
    return exponent - static_cast<long long>(zeros) > 0;
}

// What the frequency's text gets after "<1MHZ", the field chain's value for an unknown frequency.
const QString kUnknownFrequency = QStringLiteral("或者未知工作频率");

std::span<const UnitFactor> unitTable(Transistor::Column valueColumn)
{
    switch (valueColumn) {
    case Transistor::Voltage:
        return kVoltage;
    case Transistor::Current:
        return kCurrent;
    case Transistor::Power:
        return kPower;
    case Transistor::Frequency:
        return kFrequency;
    default:
        return {};
    }
}

enum class Comparator { Greater, Less, Equal };

std::optional<Comparator> comparatorOf(const QString& c)
{
    if (c == QLatin1String(">"))
        return Comparator::Greater;
    if (c == QLatin1String("<"))
        return Comparator::Less;
    if (c == QLatin1String("=") || c.isEmpty())
        return Comparator::Equal;
    return std::nullopt;
}

// The order of operations is part of the rule: the query compares against numbers computed the same way.
double adjusted(Comparator c, double x, double factor)
{
    double r = x;
    if (c == Comparator::Greater)
        r = x + 0.0001;
    else if (c == Comparator::Less)
        r = x * 0.9999;
    if (factor != 1)
        r = r * factor;
    return r;
}

// Voltage and frequency: a zero value stores 0 whatever the unit.
std::optional<double> withZeroRule(const QString& comparator, const QString& value, const QString& unit,
                                   std::optional<double> (*factorOf)(const QString&))
{
    const std::optional<Comparator> c = comparatorOf(comparator);
    if (!c)
        return std::nullopt;
    const double x = BaseUnit::leadingNumber(value);
    if (x == 0)
        return 0.0;
    const std::optional<double> f = factorOf(unit);
    if (!f)
        return std::nullopt;
    return adjusted(*c, x, *f);
}
} // namespace

namespace BaseUnit {
qsizetype leadingNumberLength(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Data sheets give the ratings of PNP transistors as negative numbers.
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // "5E" or "5E-": the letter belongs to what follows the number.
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype firstDigit = j;
        while (j < n && isAsciiDigit(text[j]))
            ++j;
        if (j > firstDigit)
            i = j;
    }
    return i;
}

double leadingNumber(const QString& text)
{
    const qsizetype length = leadingNumberLength(text);
    if (length == 0)
        return 0;
    std::string number = text.left(length).toStdString();
    // from_chars takes a minus sign only.
    if (number.front() == '+')
        number.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const double magnitude = tooLargeForADouble(number) ? std::numeric_limits<double>::infinity() : 0.0;
        return number.front() == '-' ? -magnitude : magnitude;
    }
    if (ec != std::errc())
        return 0;
    return value;
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    // Fifteen significant digits, trailing zeros dropped, then the general format's layout: what
    // the user typed comes back as typed, and round-off below the 15th digit does not show.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string sci(buf, result.ptr);
    const std::size_t ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string sign;
    if (mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    std::string out;
    if (exponent < -4 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2)
            e.insert(0, "0");
        out += (exponent < 0 ? "E-" : "E+") + e;
    } else if (exponent >= 0) {
        const std::size_t intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits)
            out = digits + std::string(intDigits - digits.size(), '0');
        else
            out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    } else {
        out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(sign + out);
}

std::optional<double> voltageFactor(const QString& unit)
{
    return lookUp(kVoltage, unit);
}
std::optional<double> currentFactor(const QString& unit)
{
    return lookUp(kCurrent, unit);
}
std::optional<double> powerFactor(const QString& unit)
{
    return lookUp(kPower, unit);
}
std::optional<double> frequencyFactor(const QString& unit)
{
    return lookUp(kFrequency, unit);
}

std::optional<double> vtest(const QString& comparator, const QString& value, const QString& unit)
{
    return withZeroRule(comparator, value, unit, voltageFactor);
}

std::optional<double> htest(const QString& comparator, const QString& value, const QString& unit)
{
    return withZeroRule(comparator, value, unit, frequencyFactor);
}

std::optional<double> atest(const QString& value, const QString& unit)
{
    const std::optional<double> f = currentFactor(unit);
    if (!f)
        return std::nullopt;
    return adjusted(Comparator::Equal, leadingNumber(value), *f);
}

std::optional<double> wtest(const QString& comparator, const QString& value, const QString& unit)
{
    const std::optional<Comparator> c = comparatorOf(comparator);
    if (!c)
        return std::nullopt;
    const std::optional<double> f = powerFactor(unit);
    if (!f)
        return std::nullopt;
    return adjusted(*c, leadingNumber(value), *f);
}

std::optional<Transistor::Column> baseUnitColumn(Transistor::Column valueColumn)
{
    switch (valueColumn) {
    case Transistor::Voltage:
        return Transistor::VTest;
    case Transistor::Current:
        return Transistor::ATest;
    case Transistor::Power:
        return Transistor::WTest;
    case Transistor::Frequency:
        return Transistor::HTest;
    default:
        return std::nullopt;
    }
}

QStringList units(Transistor::Column valueColumn)
{
    QStringList list;
    for (const UnitFactor& entry : unitTable(valueColumn))
        list << QString::fromUtf16(entry.unit);
    return list;
}

ValueParts splitValueText(Transistor::Column valueColumn, const QString& text)
{
    ValueParts parts;
    QString rest = text;
    if (valueColumn == Transistor::Frequency && rest.endsWith(kUnknownFrequency))
        rest.chop(kUnknownFrequency.size());
    const bool hasComparator = valueColumn == Transistor::Voltage || valueColumn == Transistor::Frequency;
    if (hasComparator && (rest.startsWith(QLatin1Char('>')) || rest.startsWith(QLatin1Char('<')))) {
        parts.comparator = rest.left(1);
        rest.remove(0, 1);
    }
    for (const UnitFactor& entry : unitTable(valueColumn)) {
        const QStringView unit(entry.unit);
        if (rest.endsWith(unit) && unit.size() > parts.unit.size())
            parts.unit = unit.toString();
    }
    rest.chop(parts.unit.size());
    parts.value = rest;
    return parts;
}

std::optional<double> baseValue(Transistor::Column valueColumn, const ValueParts& parts)
{
    const QString value = parts.value.trimmed();
    switch (valueColumn) {
    case Transistor::Voltage:
        return vtest(parts.comparator, value, parts.unit);
    case Transistor::Current:
        return atest(value, parts.unit);
    case Transistor::Power:
        return wtest(parts.comparator, value, parts.unit);
    case Transistor::Frequency:
        return htest(parts.comparator, value, parts.unit);
    default:
        return std::nullopt;
    }
}

QString tooLargeText(Transistor::Column valueColumn)
{
    return QStringLiteral("%1的数值太大！").arg(Transistor::column(valueColumn));
}

QString voltageText(const QString& comparator, const QString& value, const QString& unit)
{
    return comparator + value + unit;
}

QString currentText(const QString& value, const QString& unit)
{
    return value + unit;
}

QString powerText(const QString& value, const QString& unit)
{
    return value + unit;
}

QString frequencyText(const QString& comparator, const QString& value, const QString& unit)
{
    QString text = comparator + value + unit;
    // The field chain fills in "<1MHZ" for an empty frequency: say that it may be unknown.
    if (text == QLatin1String("<1MHZ"))
        text += kUnknownFrequency;
    return text;
}

QString replacementsText(const QString& box)
{
    if (box.endsWith(QLatin1Char(',')) || box.endsWith(QChar(0xFF0C)))
        return box;
    return box + QLatin1Char(',');
}

QString componentTypeText(bool option1Selected)
{
    return option1Selected ? QStringLiteral("普通三极管") : QStringLiteral("场效应管");
}
} // namespace BaseUnit
