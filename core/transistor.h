#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The transistor record: table `transistor`, nineteen columns in this order.
namespace Transistor {
inline constexpr int kColumnCount = 19;
extern const std::array<const char*, kColumnCount> kColumns;
enum Column {
    Model,
    Maker,
    Material,
    Characteristic,
    Package,
    Voltage,
    Current,
    Power,
    Frequency,
    Pins,
    Replacements,
    Gain,
    PictureCode,
    Remarks,
    ComponentType,
    VTest,
    HTest,
    ATest,
    WTest
};
// The most characters a box of several lines takes for a text column: what a cell of the Excel
// export holds whole. A longer text would also keep the box laying out one long line for minutes.
inline constexpr int kLongTextMaxLength = 32767;

QString column(Column c);
QStringList columns();
// CREATE TABLE statement of a record database (texts as TEXT, the four base-unit columns REAL).
QString createTableSql();
// Grid heading of a column ("元器件类型" for 元件类型).
QString heading(Column c);
} // namespace Transistor
