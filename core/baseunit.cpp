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

struct Unit
{
    const char16_t* name;
    int exponent; // the power of ten it stands for
};

constexpr Unit kVoltage[] = {{u"UV", -6}, {u"MV", -3}, {u"V", 0}, {u"KV", 3}};
constexpr Unit kCurrent[] = {{u"UA", -6}, {u"MA", -3}, {u"A", 0}, {u"KA", 3}};
constexpr Unit kPower[] = {{u"UW", -6}, {u"MW", -3}, {u"W", 0}, {u"KW", 3}};
constexpr Unit kFrequency[] = {{u"HZ", 0}, {u"KHZ", 3}, {u"MHZ", 6}, {u"GHZ", 9}, {u"THZ", 12}};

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

std::span<const Unit> unitTable(Transistor::Column valueColumn)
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

// The adjustment comes first, in the unit typed; the unit then moves the decimal point.
double adjusted(Comparator c, double x, int exponent)
{
    double r = x;
    if (c == Comparator::Greater)
        r = x + 0.0001;
    else if (c == Comparator::Less)
        r = x * 0.9999;
    return BaseUnit::scaled(r, exponent);
}

// Voltage and frequency: a zero value stores 0 whatever the unit.
std::optional<double> withZeroRule(Transistor::Column valueColumn, const QString& comparator,
                                   const QString& value, const QString& unit)
{
    const std::optional<Comparator> c = comparatorOf(comparator);
    if (!c)
        return std::nullopt;
    const double x = BaseUnit::leadingNumber(value);
    if (x == 0)
        return 0.0;
    const std::optional<int> e = BaseUnit::unitExponent(valueColumn, unit);
    if (!e)
        return std::nullopt;
    return adjusted(*c, x, *e);
}

bool isUnknownText(const QString& text)
{
    return text == QStringLiteral("未知") || text == QStringLiteral("未知耗散功率");
}

bool isComma(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0xFF0C);
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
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

std::optional<int> unitExponent(Transistor::Column valueColumn, const QString& unit)
{
    for (const Unit& entry : unitTable(valueColumn)) {
        if (unit.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.exponent;
    }
    return std::nullopt;
}

double scaled(double number, int exponent)
{
    if (exponent == 0 || number == 0 || !std::isfinite(number))
        return number;
    // The shortest digits that read back as the number, with the exponent moved: "3.5e+02" for 350
    // and -3 becomes "3.5e-01".
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::scientific);
    std::string text(buf, written.ptr);
    const std::size_t ePos = text.find('e');
    const int moved = std::stoi(text.substr(ePos + 1)) + exponent;
    text = text.substr(0, ePos) + 'e' + std::to_string(moved);
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        const double magnitude = moved > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return number < 0 ? -magnitude : magnitude;
    }
    return value;
}

double roundOffAllowance(double value)
{
    // One multiplication by an inexact factor is off by at most one and a half units in the last
    // place; four leave a margin and still part any two numbers of fifteen significant digits.
    return std::abs(value) * 4 * std::numeric_limits<double>::epsilon();
}

std::optional<double> vtest(const QString& comparator, const QString& value, const QString& unit)
{
    return withZeroRule(Transistor::Voltage, comparator, value, unit);
}

std::optional<double> htest(const QString& comparator, const QString& value, const QString& unit)
{
    return withZeroRule(Transistor::Frequency, comparator, value, unit);
}

std::optional<double> atest(const QString& value, const QString& unit)
{
    const std::optional<int> e = unitExponent(Transistor::Current, unit);
    if (!e)
        return std::nullopt;
    return adjusted(Comparator::Equal, leadingNumber(value), *e);
}

std::optional<double> wtest(const QString& comparator, const QString& value, const QString& unit)
{
    const std::optional<Comparator> c = comparatorOf(comparator);
    if (!c)
        return std::nullopt;
    const std::optional<int> e = unitExponent(Transistor::Power, unit);
    if (!e)
        return std::nullopt;
    return adjusted(*c, leadingNumber(value), *e);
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
    for (const Unit& entry : unitTable(valueColumn))
        list << QString::fromUtf16(entry.name);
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
    qsizetype unitLength = 0;
    for (const Unit& entry : unitTable(valueColumn)) {
        const QStringView unit(entry.name);
        if (rest.endsWith(unit, Qt::CaseInsensitive) && unit.size() > unitLength) {
            parts.unit = unit.toString();
            unitLength = unit.size();
        }
    }
    rest.chop(unitLength);
    parts.value = rest;
    return parts;
}

ValueStatus valueStatus(const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return ValueStatus::Blank;
    if (isUnknownText(v))
        return ValueStatus::Value;
    const qsizetype length = leadingNumberLength(v);
    if (length == 0)
        return ValueStatus::NoLeadingNumber;
    // "1,000" would be read as 1.
    if (length + 1 < v.size() && isComma(v.at(length)) && isAsciiDigit(v.at(length + 1)))
        return ValueStatus::DigitGroup;
    return std::isfinite(leadingNumber(v)) ? ValueStatus::Value : ValueStatus::TooLarge;
}

ValueStatus valueStatus(Transistor::Column valueColumn, const QString& value)
{
    // An empty frequency is what the input window stores for an unknown one; blanks alone are not.
    if (valueColumn != Transistor::Frequency)
        return valueStatus(value);
    if (value.isEmpty())
        return ValueStatus::Value;
    const ValueStatus status = valueStatus(value);
    return status == ValueStatus::Blank ? ValueStatus::NoLeadingNumber : status;
}

Reading read(Transistor::Column valueColumn, const QString& text, const QString& powerComparator)
{
    Reading r;
    const ValueParts parts = splitValueText(valueColumn, text);
    r.status = valueStatus(valueColumn, parts.value);
    if (r.status != ValueStatus::Value)
        return r;
    const QString value = parts.value.trimmed();
    // Letters of a unit left before the unit ("1.5k" before "MA") are a unit the rule cannot read.
    const QString between = value.mid(leadingNumberLength(value)).trimmed();
    if (!between.isEmpty() && isAsciiLetter(between.front())) {
        for (const Unit& entry : unitTable(valueColumn)) {
            if (QStringView(entry.name).startsWith(between.front(), Qt::CaseInsensitive)) {
                r.status = ValueStatus::UnitInValue;
                r.extra = between;
                return r;
            }
        }
    }
    if (parts.unit.isEmpty()) {
        r.status = ValueStatus::NoUnit;
        return r;
    }
    switch (valueColumn) {
    case Transistor::Voltage:
        r.base = vtest(parts.comparator, value, parts.unit);
        break;
    case Transistor::Current:
        r.base = atest(value, parts.unit);
        break;
    case Transistor::Power:
        r.base = wtest(powerComparator, value, parts.unit);
        break;
    case Transistor::Frequency:
        r.base = htest(parts.comparator, value, parts.unit);
        break;
    default:
        break;
    }
    if (r.base && !std::isfinite(*r.base))
        r.status = ValueStatus::TooLarge;
    return r;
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
