/*
 * Holds the single table of column declarations, with name, storage, heading, heading break and
 * grid width, that every column query here reads. A compile-time check keeps the table's rows in
 * the order of the Column enum, which is what lets declared() index the array with the enum value
 * directly. The SQL builders and grid helpers are all derived from this table, so a new column
 * needs its enum value, a row in the same position, and kColumnCount raised.
 */
#include "core/transistor.h"

#include <array>

namespace Transistor {
namespace {
// Members left out of a declaration take their defaults: no heading of its own, a one-line heading
// and a width of 0. This is the case for 图片代号 and the four base-unit columns, none of which
// gridColumns() lists.
struct Declaration
{
    Column column;
    const char* name;
    Storage storage;
    const char* heading = nullptr; // grid heading when it is not the name
    int headingBreak = 0;          // characters on the first line of a two-line heading; 0: one line
    int gridWidthTwips = 0;
};

// Short aliases keep each row of kRecord on one line.
constexpr Storage Text = Storage::Text;
constexpr Storage Real = Storage::Real;

// The record, column by column: the only place that spells a column's name.
constexpr std::array<Declaration, kColumnCount> kRecord = {{
    {Model, "型号", Text, nullptr, 0, 1170},
    {Maker, "生产厂家", Text, nullptr, 0, 1305},
    {Material, "制作材料", Text, nullptr, 0, 1515},
    {Characteristic, "性质", Text, nullptr, 0, 1800},
    {Package, "封装形式", Text, nullptr, 0, 1005},
    {Voltage, "极限工作电压", Text, nullptr, 4, 1470},
    {Current, "最大电流允许值", Text, nullptr, 4, 1575},
    {Power, "最大耗散功率", Text, nullptr, 4, 1305},
    {Frequency, "最大工作频率", Text, nullptr, 4, 1305},
    {Pins, "引脚数", Text, nullptr, 0, 1005},
    {Replacements, "可代换的型号", Text, nullptr, 4, 1800},
    {Gain, "放大倍数", Text, nullptr, 0, 1005},
    {PictureCode, "图片代号", Text},
    {Remarks, "备注", Text, nullptr, 0, 1515},
    {ComponentType, "元件类型", Text, "元器件类型", 0, 1515},
    {VTest, "vtest", Real},
    {HTest, "htest", Real},
    {ATest, "atest", Real},
    {WTest, "wtest", Real},
}};

// A row out of place fails the build. So does a missing row: a row left out is zero-filled with
// column Model, which only matches at index 0.
constexpr bool inEnumOrder()
{
    for (int i = 0; i < kColumnCount; ++i) {
        if (kRecord[i].column != Column(i))
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "the record's declaration follows the order of Column");

// No range check: c must be a Column from Model to WTest.
const Declaration& declared(Column c)
{
    return kRecord[c];
}
} // namespace

QString column(Column c)
{
    return QString::fromUtf8(declared(c).name);
}

QStringList columns()
{
    QStringList list;
    list.reserve(kColumnCount);
    for (const Declaration& d : kRecord)
        list << QString::fromUtf8(d.name);
    return list;
}

Storage storage(Column c)
{
    return declared(c).storage;
}

// Each name is quoted as an SQL identifier and typed from its storage. For example, the first
// definition is "型号" TEXT and the sixteenth is "vtest" REAL.
QString createTableSql()
{
    QStringList defs;
    for (const Declaration& d : kRecord) {
        defs << QLatin1Char('"') + QString::fromUtf8(d.name) + QLatin1Char('"') +
                    (d.storage == Storage::Real ? QStringLiteral(" REAL") : QStringLiteral(" TEXT"));
    }
    return QStringLiteral("CREATE TABLE transistor (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A lookup can use this index only if it compares the model with the same NOCASE collation.
QString createModelIndexSql()
{
    return QStringLiteral("CREATE INDEX transistor_model ON transistor(%1 COLLATE NOCASE)")
        .arg(column(Model));
}

// This order differs from the record's: 元件类型 comes third and 放大倍数 comes before 最大工作频率.
const QList<Column>& gridColumns()
{
    static const QList<Column> order = {Model,     Maker,   ComponentType, Material, Characteristic,
                                        Package,   Voltage, Current,       Power,    Gain,
                                        Frequency, Pins,    Replacements,  Remarks};
    return order;
}

QString heading(Column c)
{
    const Declaration& d = declared(c);
    return QString::fromUtf8(d.heading ? d.heading : d.name);
}

// The break counts characters of heading(), the shown text, not of the name. For example, 极限工作电压
// with a break of 4 becomes "极限工作\n电压".
QString twoLineHeading(Column c)
{
    QString text = heading(c);
    if (const int at = declared(c).headingBreak; at > 0)
        text.insert(at, QLatin1Char('\n'));
    return text;
}

int gridWidthTwips(Column c)
{
    return declared(c).gridWidthTwips;
}
} // namespace Transistor
