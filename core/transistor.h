#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The transistor record: table `transistor`, nineteen columns in this order. Every column's name,
// type and grid look are declared once, in transistor.cpp; everything else asks for them here.
namespace Transistor {
inline constexpr int kColumnCount = 19;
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

// How a column is stored: the texts as typed, the base-unit numbers as doubles.
enum class Storage { Text, Real };

// The column's name in table `transistor` (the file format).
QString column(Column c);
// Every column's name, in the record's order.
QStringList columns();
Storage storage(Column c);
// CREATE TABLE statement of a record database, each column typed as it is stored.
QString createTableSql();
// The index that answers a model lookup, on the model ignoring ASCII letter case.
QString createModelIndexSql();

// The columns a record grid can show, in the grids' order; each grid leaves out what it does not
// show.
const QList<Column>& gridColumns();
// Grid heading of a column ("元器件类型" for 元件类型).
QString heading(Column c);
// The heading in two lines, broken where a narrow grid column breaks it ("极限工作\n电压"); a short
// heading stays on one line.
QString twoLineHeading(Column c);
// The design width of the column in a record grid, in twips.
int gridWidthTwips(Column c);
} // namespace Transistor
