/*
 * Checks the BaseUnit functions that turn typed transistor values into numbers in base units, and
 * turn numbers back into text. Tables feed the comparator, number and unit texts to the column
 * checks vtest, htest, atest and wtest, and feed whole texts to read() and leadingNumber().
 * Results are compared with == rather than with a tolerance. Other tables check the texts stored
 * for each column and numberText()'s fixed formatting, and that its output reads back through
 * leadingNumber() as the same double.
 */
#include "core/baseunit.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace BaseUnit;

// "no value" in the tables below.
static const double kNone = std::numeric_limits<double>::quiet_NaN();

class TestBaseUnit : public QObject
{
    Q_OBJECT
private slots:
    void baseUnitColumns_data();
    void baseUnitColumns();
    void arithmeticOrder();
    void scaledIsTheDecimalQuantity();
    void read_data();
    void read();
    void storedTexts_data();
    void storedTexts();
    void leadingNumber_data();
    void leadingNumber();
    void numberText_data();
    void numberText();
    void numberTextReadsBack();
};

void TestBaseUnit::baseUnitColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("comparator");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("expected");

    const QString v = QStringLiteral("v"), h = QStringLiteral("h"), a = QStringLiteral("a"),
                  w = QStringLiteral("w");
    // Voltage: comparator adjustment, every unit, zero rule, values that are no number.
    // clang-format off
    QTest::newRow("v >100V") << v << ">" << "100" << "V" << 100.0001;
    QTest::newRow("v <100V") << v << "<" << "100" << "V" << 99.99;
    QTest::newRow("v 2KV") << v << "" << "2" << "KV" << 2000.0;
    QTest::newRow("v =2KV") << v << "=" << "2" << "KV" << 2000.0;
    QTest::newRow("v 5UV") << v << "" << "5" << "UV" << 5e-06; // 5 × 0.000001 is 5e-06 rounded twice
    QTest::newRow("v 5MV") << v << "" << "5" << "MV" << 0.005;
    QTest::newRow("v 1.5V trailing text") << v << "" << "1.5伏" << "V" << 1.5;
    QTest::newRow("v 未知V") << v << "" << "未知" << "V" << 0.0;
    QTest::newRow("v >未知V") << v << ">" << "未知" << "V" << 0.0;
    // With value 0 the unit is not checked, so "volt" still gives 0; a bad comparator still gives
    // no value.
    QTest::newRow("v <0 bad unit") << v << "<" << "0" << "volt" << 0.0;
    // A unit is read whatever its letter case: "mV" is the program's "MV".
    QTest::newRow("v unit lower case") << v << "" << "5" << "v" << 5.0;
    QTest::newRow("v unit mV") << v << "" << "5" << "mV" << 0.005;
    // A unit is accepted only from this column's own list.
    QTest::newRow("v unit of another column") << v << "" << "5" << "MA" << kNone;
    QTest::newRow("v comparator >=") << v << ">=" << "5" << "V" << kNone;
    QTest::newRow("v comparator blank") << v << " " << "5" << "V" << kNone;
    QTest::newRow("v bad comparator beats zero") << v << "?" << "0" << "V" << kNone;

    QTest::newRow("h <1MHZ") << h << "<" << "1" << "MHZ" << 999900.0;
    QTest::newRow("h <1.0MHZ") << h << "<" << "1.0" << "MHZ" << 999900.0;
    // Frequency keeps zero at zero under ">", unlike power, where ">0KW" becomes 0.1.
    QTest::newRow("h >0GHZ") << h << ">" << "0" << "GHZ" << 0.0;
    QTest::newRow("h 1HZ") << h << "" << "1" << "HZ" << 1.0;
    QTest::newRow("h 3KHZ") << h << "" << "3" << "KHZ" << 3000.0;
    QTest::newRow("h 2GHZ") << h << "" << "2" << "GHZ" << 2e9;
    QTest::newRow("h 1THZ") << h << "" << "1" << "THZ" << 1e12;
    // The value text may carry an exponent: 1E-05 MHZ is 10 HZ.
    QTest::newRow("h exponent value") << h << "" << "1E-05" << "MHZ" << 10.0;
    QTest::newRow("h unit KHz") << h << "" << "5" << "KHz" << 5000.0;
    QTest::newRow("h unit of another column") << h << "" << "5" << "KV" << kNone;

    QTest::newRow("a 50MA") << a << "" << "50" << "MA" << 0.05;
    QTest::newRow("a 2UA") << a << "" << "2" << "UA" << 2e-06;
    QTest::newRow("a 3A") << a << "" << "3" << "A" << 3.0;
    QTest::newRow("a 1KA") << a << "" << "1" << "KA" << 1000.0;
    QTest::newRow("a 未知A") << a << "" << "未知" << "A" << 0.0;
    QTest::newRow("a unit ma") << a << "" << "5" << "ma" << 0.005;
    // For current, a zero value does not excuse a unit outside the list.
    QTest::newRow("a no zero rule") << a << "" << "0" << "mAmp" << kNone;
    // One quantity in two units is one double: 350 × 0.001 would be 0.35000000000000003.
    QTest::newRow("a 700MA") << a << "" << "700" << "MA" << 0.7;
    QTest::newRow("a 0.7A") << a << "" << "0.7" << "A" << 0.7;

    // Dissipation: no zero rule, so ">" lifts an unknown value above zero.
    QTest::newRow("w >未知耗散功率W") << w << ">" << "未知耗散功率" << "W" << 0.0001;
    QTest::newRow("w <未知耗散功率W") << w << "<" << "未知耗散功率" << "W" << 0.0;
    QTest::newRow("w =未知耗散功率W") << w << "=" << "未知耗散功率" << "W" << 0.0;
    QTest::newRow("w 未知耗散功率W") << w << "" << "未知耗散功率" << "W" << 0.0;
    // 0 + 0.0001 in KW, then scaled by 1000, is 0.1.
    QTest::newRow("w >0KW") << w << ">" << "0" << "KW" << 0.1;
    QTest::newRow("w =5MW") << w << "=" << "5" << "MW" << 0.005;
    // 10 × 0.9999 = 9.999 UW, which is 9.999e-06.
    QTest::newRow("w <10UW") << w << "<" << "10" << "UW" << 9.999e-06;
    QTest::newRow("w 350MW") << w << "" << "350" << "MW" << 0.35;
    QTest::newRow("w 0.35W") << w << "" << "0.35" << "W" << 0.35;
    QTest::newRow("w >0 bad unit") << w << ">" << "0" << "kWh" << kNone;
    QTest::newRow("w bad comparator") << w << "x" << "5" << "W" << kNone;
    // clang-format on
}

void TestBaseUnit::baseUnitColumns()
{
    QFETCH(QString, column);
    QFETCH(QString, comparator);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(double, expected);

    // atest takes no comparator, so its rows leave that column empty.
    std::optional<double> actual;
    if (column == QLatin1String("v"))
        actual = vtest(comparator, value, unit);
    else if (column == QLatin1String("h"))
        actual = htest(comparator, value, unit);
    else if (column == QLatin1String("a"))
        actual = atest(value, unit);
    else
        actual = wtest(comparator, value, unit);

    if (std::isnan(expected)) {
        // On failure the message prints the unexpected value with 17 digits.
        QVERIFY2(!actual, qPrintable(QString::number(actual.value_or(0), 'g', 17)));
        return;
    }
    QVERIFY(actual.has_value());
    // Exact: the query compares with numbers computed by the same rule.
    QVERIFY2(*actual == expected, qPrintable(QString::number(*actual, 'g', 17)));
}

void TestBaseUnit::arithmeticOrder()
{
    // The adjustment comes first, in the unit typed; the unit then moves the decimal point.
    QVERIFY(*vtest(QStringLiteral("<"), QStringLiteral("3"), QStringLiteral("MV")) == 0.0029997);
    QVERIFY(*wtest(QStringLiteral(">"), QStringLiteral("2"), QStringLiteral("UW")) == 2.0001e-06);
}

void TestBaseUnit::scaledIsTheDecimalQuantity()
{
    // Every number of up to fifteen significant digits, moved by any exponent of the units, is the
    // double nearest to the decimal it states, as reading that decimal gives it.
    const char* numbers[] = {"350", "700",     "0.35",   "1.1",   "0.3",
                             "33",  "1.3",     "455",    "9.999", "123456789.012345",
                             "-40", "0.00001", "2.0001", "0.1"};
    for (const char* n : numbers) {
        for (int e : {-6, -3, 3, 6, 9, 12}) {
            const QString decimal = QString::fromLatin1(n) + QStringLiteral("E") + QString::number(e);
            // For example, "350" with -3 must give the double that "350E-3" reads as, 0.35, and
            // not 350 × 0.001.
            QVERIFY2(BaseUnit::scaled(QString::fromLatin1(n).toDouble(), e) == decimal.toDouble(),
                     qPrintable(decimal));
        }
    }
    // Zero stays zero; 1e300 × 1e12 overflows to infinity; 1e-320 × 1e-6 lies below the smallest
    // subnormal and gives 0.
    QCOMPARE(BaseUnit::scaled(0, 12), 0.0);
    QVERIFY(std::isinf(BaseUnit::scaled(1e300, 12)));
    QCOMPARE(BaseUnit::scaled(1e-320, -6), 0.0);
}

void TestBaseUnit::read_data()
{
    // Column and status are stored as int and cast back in read().
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("base");

    using S = ValueStatus;
    using enum Transistor::Column;
    // clang-format off
    QTest::newRow("500mA") << int(Current) << "500mA" << int(S::Value) << 0.5;
    QTest::newRow("2kV") << int(Voltage) << "2kV" << int(S::Value) << 2000.0;
    QTest::newRow("100MHz") << int(Frequency) << "100MHz" << int(S::Value) << 1e8;
    QTest::newRow("250v") << int(Voltage) << "250v" << int(S::Value) << 250.0;
    QTest::newRow(">30V") << int(Voltage) << ">30V" << int(S::Value) << 30.0001;
    // A range reads its first number.
    QTest::newRow("30~60V") << int(Voltage) << "30~60V" << int(S::Value) << 30.0;
    QTest::newRow("未知V") << int(Voltage) << "未知V" << int(S::Value) << 0.0;
    QTest::newRow("-40V") << int(Voltage) << "-40V" << int(S::Value) << -40.0;
    // The stored text for an unknown frequency reads as 999900, the same as "<1MHZ".
    QTest::newRow("unknown frequency") << int(Frequency) << "<1MHZ或者未知工作频率" << int(S::Value) << 999900.0;
    // An empty frequency number counts as 0, while an empty voltage ("V") is Blank.
    QTest::newRow("empty frequency") << int(Frequency) << "MHZ" << int(S::Value) << 0.0;
    QTest::newRow("1,000V") << int(Voltage) << "1,000V" << int(S::DigitGroup) << 0.0;
    QTest::newRow("1.5kMA") << int(Current) << "1.5kMA" << int(S::UnitInValue) << 0.0;
    QTest::newRow("5 VV") << int(Voltage) << "5 VV" << int(S::UnitInValue) << 0.0;
    QTest::newRow("250") << int(Voltage) << "250" << int(S::NoUnit) << 0.0;
    QTest::newRow("abcV") << int(Voltage) << "abcV" << int(S::NoLeadingNumber) << 0.0;
    QTest::newRow("V") << int(Voltage) << "V" << int(S::Blank) << 0.0;
    // 1e300 THZ is 1e312 HZ, beyond the range of double, so the status is TooLarge.
    QTest::newRow("1E300THZ") << int(Frequency) << "1E300THZ" << int(S::TooLarge) << 0.0;
    // clang-format on
}

void TestBaseUnit::read()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(double, base);
    const Reading r = BaseUnit::read(Transistor::Column(column), text);
    QCOMPARE(int(r.status), status);
    // base is compared only for Value rows; other rows carry 0 in the table.
    if (r.status == ValueStatus::Value)
        QVERIFY2(r.base && *r.base == base, qPrintable(QString::number(r.base.value_or(-1), 'g', 17)));
}

void TestBaseUnit::storedTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("voltage >100V") << voltageText(">", "100", "V") << ">100V";
    QTest::newRow("voltage 未知V") << voltageText("", "未知", "V") << "未知V";
    QTest::newRow("voltage >未知V") << voltageText(">", "未知", "V") << ">未知V";
    QTest::newRow("voltage unit outside list kept") << voltageText("", "5", "mV") << "5mV";
    QTest::newRow("voltage not trimmed") << voltageText("", " 5 ", "V") << " 5 V";
    QTest::newRow("current 50MA") << currentText("50", "MA") << "50MA";
    QTest::newRow("power 5W") << powerText("5", "W") << "5W";
    // Only the joined text "<1MHZ" gets the unknown-frequency suffix; "<1.0MHZ" and "<1MHz" stay
    // as typed.
    QTest::newRow("frequency <1MHZ") << frequencyText("<", "1", "MHZ") << "<1MHZ或者未知工作频率";
    QTest::newRow("frequency <1.0MHZ") << frequencyText("<", "1.0", "MHZ") << "<1.0MHZ";
    QTest::newRow("frequency <1MHz") << frequencyText("<", "1", "MHz") << "<1MHz";
    QTest::newRow("frequency >1MHZ") << frequencyText(">", "1", "MHZ") << ">1MHZ";
    QTest::newRow("frequency joined text decides") << frequencyText("", "<1", "MHZ") << "<1MHZ或者未知工作频率";
    // A comma is appended unless the list already ends in "," or the full-width "，". An empty list
    // becomes ",", and a trailing blank does not count as an end.
    QTest::newRow("replacements A,B") << replacementsText("A,B") << "A,B,";
    QTest::newRow("replacements full-width end") << replacementsText("A，B，") << "A，B，";
    QTest::newRow("replacements comma end") << replacementsText("A,") << "A,";
    QTest::newRow("replacements empty") << replacementsText("") << ",";
    QTest::newRow("replacements blank after comma") << replacementsText("A, ") << "A, ,";
    QTest::newRow("type option1") << componentTypeText(true) << "普通三极管";
    QTest::newRow("type option2") << componentTypeText(false) << "场效应管";
    // clang-format on
}

void TestBaseUnit::storedTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestBaseUnit::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("length"); // characters of the number; 0: the text does not begin with one

    // clang-format off
    QTest::newRow("integer") << "5" << 5.0 << 1;
    QTest::newRow("leading zeros") << "007" << 7.0 << 3;
    QTest::newRow("unit appended") << "100V" << 100.0 << 3;
    QTest::newRow("decimal") << "1.5V" << 1.5 << 3;
    QTest::newRow("second point ends it") << "1.5.3" << 1.5 << 3;
    QTest::newRow("range") << "30~60" << 30.0 << 2;
    QTest::newRow("point first") << ".5" << 0.5 << 2;
    QTest::newRow("point last") << "5." << 5.0 << 2;
    // A point or sign without digits is no number, and no leading blank is skipped.
    QTest::newRow("point alone") << "." << 0.0 << 0;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("no number") << "未知" << 0.0 << 0;
    QTest::newRow("not trimmed") << " 5" << 0.0 << 0;
    QTest::newRow("minus") << "-40V" << -40.0 << 3;
    QTest::newRow("plus") << "+5" << 5.0 << 2;
    QTest::newRow("minus point") << "-.5" << -0.5 << 3;
    QTest::newRow("sign alone") << "-V" << 0.0 << 0;
    QTest::newRow("two signs") << "--5" << 0.0 << 0;
    QTest::newRow("sign after blank") << " -5" << 0.0 << 0;
    QTest::newRow("full-width digit") << "５" << 0.0 << 0;
    QTest::newRow("exponent") << "1E-05V" << 1e-05 << 5;
    QTest::newRow("exponent lower case") << "1e3" << 1000.0 << 3;
    QTest::newRow("exponent plus") << "2E+3HZ" << 2000.0 << 4;
    // The exponent takes no point: "1.5E2" is read and ".5" is left.
    QTest::newRow("exponent after point") << "1.5E2.5" << 150.0 << 5;
    // An E without digits is left unread, so any unit text after the number stays whole.
    QTest::newRow("E without digits") << "5E" << 5.0 << 1;
    QTest::newRow("E sign without digits") << "5E-x" << 5.0 << 1;
    QTest::newRow("E then unit") << "5EV" << 5.0 << 1;
    QTest::newRow("E first") << "E5" << 0.0 << 0;
    // Out-of-range numbers give infinity or zero, while the length still covers the whole number.
    QTest::newRow("overflow") << "1E400" << std::numeric_limits<double>::infinity() << 5;
    QTest::newRow("underflow") << "1E-400" << 0.0 << 6;
    QTest::newRow("negative overflow") << "-1E400" << -std::numeric_limits<double>::infinity() << 6;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::infinity()
                                << 400;
    QTest::newRow("100000 digits") << QLatin1Char('1') + QString(99999, QLatin1Char('0'))
                                   << std::numeric_limits<double>::infinity() << 100000;
    QTest::newRow("400 zeros after the point") << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + "1"
                                               << 0.0 << 403;
    QTest::newRow("many digits, small exponent") << QString(400, QLatin1Char('1')) + "E-800" << 0.0 << 405;
    // 0.00000000001E400 is 1e389 and still overflows; its length is 2 + 10 + 1 + 4 = 17.
    QTest::newRow("tiny mantissa, large exponent") << QStringLiteral("0.") + QString(10, QLatin1Char('0')) +
                                                          "1E400"
                                                   << std::numeric_limits<double>::infinity() << 17;
    // clang-format on
}

void TestBaseUnit::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(int, length);
    const double actual = BaseUnit::leadingNumber(text);
    QVERIFY2(actual == expected, qPrintable(QString::number(actual, 'g', 17)));
    // The length is checked apart from the value, so infinite and zero results still show how much
    // text was taken.
    QCOMPARE(BaseUnit::leadingNumberLength(text), qsizetype(length));
}

void TestBaseUnit::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("5") << 5.0 << "5";
    QTest::newRow("1.50") << 1.50 << "1.5";
    QTest::newRow("0.05") << 0.05 << "0.05";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("999900") << 999900.0 << "999900";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("1E-4 stays plain") << 0.0001 << "0.0001";
    QTest::newRow("1.5E-4 stays plain") << 0.00015 << "0.00015";
    QTest::newRow("below 1E-4") << 1e-05 << "1E-05";
    QTest::newRow("mantissa") << 1.5e-05 << "1.5E-05";
    QTest::newRow("small") << 1.2345e-07 << "1.2345E-07";
    QTest::newRow("three-digit exponent") << 1e-300 << "1E-300";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1E15") << 1e15 << "1E+15";
    QTest::newRow("1.5E15") << 1.5e15 << "1.5E+15";
    QTest::newRow("1E100") << 1e100 << "1E+100";
    // At most fifteen significant digits are printed, so 0.1 + 0.2, which is just above 0.3, shows
    // as "0.3".
    QTest::newRow("round-off hidden") << 0.1 + 0.2 << "0.3";
    QTest::newRow("computed") << 1.1 * 0.001 << "0.0011";
    QTest::newRow("fifteen digits") << 123456789.012345 << "123456789.012345";
    QTest::newRow("adjusted") << 100.0001 << "100.0001";
    // clang-format on
}

void TestBaseUnit::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(BaseUnit::numberText(value), expected);
}

void TestBaseUnit::numberTextReadsBack()
{
    // A number as a user types it comes back as the same number.
    const double values[] = {5,    1.5,  0.05,   1e-05,   2.0001e-06, 0.0029997, 999900,
                             1e12, 1e15, 1.5e15, 123.456, 0.9999,     1e-4,      1.23456789012345e-300};
    for (double v : values) {
        const QString text = BaseUnit::numberText(v);
        // "MHZ" is appended so leadingNumber must stop at the unit. Equality is exact, so each
        // listed value must survive its printed digits.
        QVERIFY2(BaseUnit::leadingNumber(text + QStringLiteral("MHZ")) == v, qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(TestBaseUnit)
#include "tst_baseunit.moc"
