/*
 * Defines the ValueCase table shared by the tests of the input window and the data comparator,
 * together with the rule for the text a case stores. The list is built once, on first use, and
 * returned by reference.
 */
#include "valuecases.h"

QString ValueCase::text() const
{
    // Only voltage and frequency keep the comparator in their text. So {">", "30", "V"} on voltage
    // gives ">30V", while a power case with comparator "<" would give only value and unit.
    const bool comparatorInText = column == Transistor::Voltage || column == Transistor::Frequency;
    return (comparatorInText ? comparator : QString()) + value + unit;
}

const QList<ValueCase>& valueCases()
{
    using enum Transistor::Column;
    // A function-local static, initialised once on the first call. Cases with a refusal carry a
    // base of 0, and textRefusal is set only where the comparator's message differs from the input
    // window's.
    static const QList<ValueCase> cases = {
        // One quantity, one double, whatever the unit: 350 × 0.001 would be 0.35000000000000003.
        {"350MW", Power, "", "350", "MW", 0.35},
        {"0.35W", Power, "", "0.35", "W", 0.35},
        {"700MA", Current, "", "700", "MA", 0.7},
        {"0.7A", Current, "", "0.7", "A", 0.7},
        {"5UV", Voltage, "", "5", "UV", 5e-06},
        {"455KHZ", Frequency, "", "455", "KHZ", 455000},
        // A prefix written before the unit counts.
        {"1.5k with A", Current, "", "1.5k", "A", 1500},
        {"2k with V", Voltage, "", "2k", "V", 2000},
        {"500m with V", Voltage, "", "500m", "V", 0.5},
        {"500m with A", Current, "", "500m", "A", 0.5},
        {"10m with W", Power, "", "10m", "W", 0.01},
        {"100M with HZ", Frequency, "", "100M", "HZ", 100e6},
        // Prefix letters that make no unit with the unit chosen, and digit groups, are refused.
        {"1.5k with MA", Current, "", "1.5k", "MA", 0,
         "最大电流允许值的数值后面多了“k”：请只输入数值，在单位列表中选择单位！",
         "最大电流允许值的数值后面多了“k”：请写成数值加单位（UA、MA、A、KA）！"},
        {"300MHz with MHZ", Frequency, "", "300MHz", "MHZ", 0,
         "最大工作频率的数值后面多了“MHz”：请只输入数值，在单位列表中选择单位！",
         "最大工作频率的数值后面多了“MHz”：请写成数值加单位（HZ、KHZ、MHZ、GHZ、THZ）！"},
        {"1,000V", Voltage, "", "1,000", "V", 0,
         "极限工作电压的数值不能用逗号分组，例如 1,000 请写作 1000！"},
        {"1，000V", Voltage, "", "1，000", "V", 0,
         "极限工作电压的数值不能用逗号分组，例如 1,000 请写作 1000！"},
        // What the leading number reads on purpose.
        {"30~60V", Voltage, "", "30~60", "V", 30},
        {">30V", Voltage, ">", "30", "V", 30.0001},
        {"<2KV", Voltage, "<", "2", "KV", 1999.8},
        {"<10MHZ", Frequency, "<", "10", "MHZ", 9999000},
        {"未知V", Voltage, "", "未知", "V", 0},
        {"+5V", Voltage, "", "+5", "V", 5},
        {"-40V", Voltage, "", "-40", "V", -40},
        {"beyond a double in hertz", Frequency, "", "1E300", "THZ", 0, "最大工作频率的数值太大！"},
    };
    // Each caller gets the same list by reference.
    return cases;
}
