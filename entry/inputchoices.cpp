/*
 * Supplies the fixed item lists for the input window's material, package and comparator
 * drop-downs. The material and package lists are function-local statics, built on the first call
 * and returned by reference, so every caller shares one list with the same item positions. The
 * comparator list is built anew on each call and depends on the value column asked for.
 */
#include "entry/inputchoices.h"

// The lists as the input window has always offered them, repeats included: a stored record names
// its material and package by these texts.

const QStringList& materialChoices()
{
    // Item 0 is 未知, and every item keeps its place, the two PUT entries included, so the same
    // index always names the same text.
    static const QStringList materials = {
        QStringLiteral("未知"),
        QStringLiteral("Ge-PNP"),
        QStringLiteral("Ge-NPN"),
        QStringLiteral("Si"),
        QStringLiteral("Si-Di"),
        QStringLiteral("Si-PNP"),
        QStringLiteral("Si-NPN"),
        QStringLiteral("Si-N/P"),
        QStringLiteral("Si-P/N"),
        QStringLiteral("Si-P+Darl"),
        QStringLiteral("Si-N+Darl"),
        QStringLiteral("Si-N+Darl+Di"),
        QStringLiteral("Si-P+Darl+Di"),
        QStringLiteral("Si-N+R+Di"),
        QStringLiteral("Si-P+R+Di"),
        QStringLiteral("Si-NPN+Di"),
        QStringLiteral("Si-N+R"),
        QStringLiteral("Si-P+R"),
        QStringLiteral("Si-N/P+R"),
        QStringLiteral("Si-P/N+R"),
        QStringLiteral("Si-P/N+Di"),
        QStringLiteral("Si-N+Di"),
        QStringLiteral("Si-P+Di"),
        QStringLiteral("SUS"),
        QStringLiteral("SBS"),
        QStringLiteral("PUT"),
        QStringLiteral("Triac"),
        QStringLiteral("Thy"),
        QStringLiteral("Tetrode"),
        QStringLiteral("F-Thy"),
        QStringLiteral("F-Thy+Di"),
        QStringLiteral("50HZ－Thy"),
        QStringLiteral("GTO-Thy"),
        QStringLiteral("Darl"),
        QStringLiteral("UJT-P"),
        QStringLiteral("UJT-N"),
        QStringLiteral("Ge-P"),
        QStringLiteral("PNP"),
        QStringLiteral("PUT"),
        QStringLiteral("NPN"),
        QStringLiteral("Si-P"),
        QStringLiteral("Si-N"),
        QStringLiteral("Ge-N/P"),
        QStringLiteral("Ge-P/N"),
        QStringLiteral("Si-N/P+Darl"),
        QStringLiteral("Si-P/N+Darl"),
        QStringLiteral("Ge-N/P+Darl"),
        QStringLiteral("Ge-P/N+Darl"),
        QStringLiteral("PMOS（场效应管）"),
        QStringLiteral("NMOS（场效应管）"),
        QStringLiteral("NPN（达林顿管）"),
        QStringLiteral("PNP（达林顿管）"),
        QStringLiteral("N-FET（硅N沟道场效应管）"),
        QStringLiteral("P-FET（硅P沟道场效应管）"),
        QStringLiteral("Ge－NFET（锗N沟道场效应管）"),
        QStringLiteral("Ge－PFET（锗P沟道场效应管）"),
        QStringLiteral("GaAs（砷化镓结型N沟道场效应管）"),
        QStringLiteral("GaAs－d（砷化镓结型N沟道场效应管，耗尽型）"),
        QStringLiteral("GaAs－e（砷化镓结型N沟道场效应管，增强型）"),
        QStringLiteral("JFET（结型场效应管）"),
        QStringLiteral("SB（肖特基势垒栅场效应管）"),
        QStringLiteral("MES（金属半导体场效应管）"),
        QStringLiteral("HEMT（高电子迁移率晶体管）"),
        QStringLiteral("SENSE FET（电流敏感功率MOS场效应管）"),
        QStringLiteral("FRED FET（场效应晶体管半导体）"),
        QStringLiteral("SIT（静电感应晶体管）"),
        QStringLiteral("IGBT（绝缘栅双极晶体管）"),
        QStringLiteral("AlGaAs（铝镓砷）"),
        QStringLiteral("MOSFET（金属氧化物半导体场效应管）"),
        QStringLiteral("MOS-FET-d（金属氧化物半导体场效应管，耗尽型）"),
        QStringLiteral("MOS-FET-e（金属氧化物半导体场效应管，增强型）"),
    };
    // A reference to the static list; callers read it and do not get a copy of their own.
    return materials;
}

const QStringList& packageChoices()
{
    // Item 0, 未知, is the choice packageChosen and packageEntered treat specially, filling the
    // picture code with NO and the pins with 未知. 表面封装（SO） appears twice.
    static const QStringList packages = {
        QStringLiteral("未知"),
        QStringLiteral("直插封装（DIP）"),
        QStringLiteral("表面封装（SMD）"),
        QStringLiteral("表面封装（SO）"),
        QStringLiteral("特殊封装（SP）"),
        QStringLiteral("微型器件（MINI）"),
        QStringLiteral("裸芯片（WAFER）"),
        QStringLiteral("无引线陶瓷芯片（LLCC）"),
        QStringLiteral("中国国家标准外形（CGB）"),
        QStringLiteral("表面封装（SO）"),
        QStringLiteral("小型片状封装（CHIP）"),
    };
    return packages;
}

QStringList comparatorChoices(Transistor::Column valueColumn)
{
    // Index 0 is the empty text for no comparator, ">" is index 1 and "<" is index 2;
    // frequencyEntered relies on "<" being at index 2.
    QStringList comparators = {QString(), QStringLiteral(">"), QStringLiteral("<")};
    // Only the dissipation column gets "=", as a fourth item at index 3.
    if (valueColumn == Transistor::Power)
        comparators << QStringLiteral("=");
    return comparators;
}
