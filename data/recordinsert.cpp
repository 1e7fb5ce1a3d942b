#include "data/recordinsert.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/records.h"
#include "storage/database.h"

#include <array>
#include <cmath>
#include <utility>

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The columns of the duplicate test besides the model (tested first), in the order of the test.
constexpr Transistor::Column kTested[] = {
    Transistor::Maker,    Transistor::Replacements, Transistor::Characteristic,
    Transistor::Material, Transistor::Package,      Transistor::Pins,
    Transistor::Gain};
// The stored texts of the four value columns and what the rule reads in them, in the order their
// base-unit columns are set.
struct ValueReading
{
    Transistor::Column column;
    Transistor::Column valueColumn;
    QString text;
    BaseUnit::Reading reading;
};
std::array<ValueReading, 4> valueReadings(const RecordInsert::Fields& f)
{
    using namespace Transistor;
    const auto reading = [](Column valueColumn, Column column, const QString& text,
                            const QString& powerComparator = QString()) {
        return ValueReading{column, valueColumn, text, BaseUnit::read(valueColumn, text, powerComparator)};
    };
    // The numbers come from the text as stored, so that "1.5k" with the unit "A" is 1500 A as
    // "1.5kA" reads; the value is trimmed as a box's blanks do not count.
    return {{
        reading(Voltage, VTest,
                BaseUnit::voltageText(f.voltageComparator, f.voltage.trimmed(), f.voltageUnit)),
        reading(Frequency, HTest,
                BaseUnit::frequencyText(f.frequencyComparator, f.frequency.trimmed(), f.frequencyUnit)),
        reading(Current, ATest, BaseUnit::currentText(f.current.trimmed(), f.currentUnit)),
        reading(Power, WTest, BaseUnit::powerText(f.power.trimmed(), f.powerUnit), f.powerComparator),
    }};
}
} // namespace

namespace RecordInsert {

ValueText valueText(const QString& text)
{
    return BaseUnit::valueStatus(text);
}

QString valueTextProblem(Transistor::Column valueColumn, ValueText problem, const QString& extra,
                         UnitSource source)
{
    const QString name = Transistor::column(valueColumn);
    const QString units = BaseUnit::units(valueColumn).join(QStringLiteral("、"));
    switch (problem) {
    case ValueText::Blank:
        return missingText(valueColumn);
    case ValueText::NoLeadingNumber:
        return QStringLiteral("%1必须以数字开头！").arg(name);
    case ValueText::DigitGroup:
        return QStringLiteral("%1的数值不能用逗号分组，例如 1,000 请写作 1000！").arg(name);
    case ValueText::UnitInValue:
        return source == UnitSource::List
                   ? QStringLiteral("%1的数值后面多了“%2”：请只输入数值，在单位列表中选择单位！")
                         .arg(name, extra)
                   : QStringLiteral("%1的数值后面多了“%2”：请写成数值加单位（%3）！").arg(name, extra, units);
    case ValueText::NoUnit:
        return QStringLiteral("%1必须以单位结尾（%2）！").arg(name, units);
    case ValueText::TooLarge:
        return BaseUnit::tooLargeText(valueColumn);
    case ValueText::Value:
        break;
    }
    return QString();
}

QString missingText(Transistor::Column column)
{
    const QString what =
        column == Transistor::PictureCode ? QStringLiteral("封装形式代表图形") : Transistor::column(column);
    return QStringLiteral("请输入元器件的%1！").arg(what);
}

QString noUnitText(Transistor::Column valueColumn, Check check)
{
    const QString name = check == Check::Record && valueColumn == Transistor::Voltage
                             ? QStringLiteral("极限电压")
                             : Transistor::column(valueColumn);
    return name + QStringLiteral("参数错误！");
}

Row newRow(const Fields& f)
{
    using namespace Transistor;
    Row r;
    auto add = [&r](Column column, const QVariant& value) {
        r.columns << Transistor::column(column);
        r.values << value;
    };
    add(Model, f.model);
    add(Maker, f.maker);
    add(Material, f.material);
    add(ComponentType, BaseUnit::componentTypeText(f.bipolar));
    add(Characteristic, f.characteristic);
    add(Package, f.package);
    add(PictureCode, f.pictureCode);
    add(Voltage, BaseUnit::voltageText(f.voltageComparator, f.voltage, f.voltageUnit));
    add(Current, BaseUnit::currentText(f.current, f.currentUnit));
    add(Power, BaseUnit::powerText(f.power, f.powerUnit));
    add(Frequency, BaseUnit::frequencyText(f.frequencyComparator, f.frequency, f.frequencyUnit));
    add(Gain, f.gain);
    add(Pins, f.pinCount);
    add(Replacements, BaseUnit::replacementsText(f.replacements));
    // A column without a value is left out, so the new row keeps the table's default.
    for (const ValueReading& v : valueReadings(f)) {
        if (v.reading.status == ValueText::Value && v.reading.base)
            add(v.column, *v.reading.base);
    }
    return r;
}

std::optional<Refusal> refusal(const Fields& f)
{
    using namespace Transistor;
    const std::pair<Column, const QString&> required[] = {
        {Model, f.model},     {Material, f.material},       {Characteristic, f.characteristic},
        {Package, f.package}, {PictureCode, f.pictureCode},
    };
    for (const auto& [column, text] : required) {
        if (text.isEmpty())
            return Refusal{column, false, missingText(column)};
    }
    const struct
    {
        Column column;
        const QString& value;
        const QString& unit;
    } values[] = {
        {Voltage, f.voltage, f.voltageUnit},
        {Current, f.current, f.currentUnit},
        {Power, f.power, f.powerUnit},
        {Frequency, f.frequency, f.frequencyUnit},
    };
    for (const auto& v : values) {
        // A value is stored with its leading number: a text without one would be stored as 0, one
        // too large for a double as infinite, and blanks alone are as good as an empty box. The
        // frequency is optional, but when given it must be a value too.
        const ValueText status = BaseUnit::valueStatus(v.column, v.value);
        if (status != ValueText::Value)
            return Refusal{v.column, false, valueTextProblem(v.column, status)};
        if (v.unit.isEmpty())
            return Refusal{v.column, true, noUnitText(v.column, Check::Record)};
    }
    if (f.pinCount.isEmpty())
        return Refusal{Pins, false, missingText(Pins)};

    // The stored text must read as written once its unit is joined to it: a number that fits a
    // double can still overflow in the base unit, and letters typed before the unit must make one.
    for (const ValueReading& v : valueReadings(f)) {
        const ValueText status = v.reading.status;
        // An empty frequency stands for an unknown one.
        if (status == ValueText::UnitInValue || status == ValueText::TooLarge ||
            status == ValueText::DigitGroup)
            return Refusal{v.valueColumn, false, valueTextProblem(v.valueColumn, status, v.reading.extra)};
    }
    return std::nullopt;
}

RecordSource duplicates(const Fields& f)
{
    const Records::ModelCondition model = Records::sameModel(f.model.trimmed());
    QString sql = QStringLiteral("where ") + model.sql;
    QVariantList params = model.params;
    for (Transistor::Column column : kTested)
        sql += QStringLiteral(" and coalesce(%1, '') like ? escape '\\'").arg(Transistor::column(column));
    for (const QString& box :
         {f.maker, f.replacements, f.characteristic, f.material, f.package, f.pinCount, f.gain})
        params << Records::likeLiteral(box.trimmed());
    return RecordSource::rowsOf(QStringLiteral("transistor"), sql, params);
}

qint64 store(Database& db, const Row& row)
{
    QStringList marks;
    for (int i = 0; i < row.columns.size(); ++i)
        marks << QStringLiteral("?");
    Transaction transaction(db);
    db.exec(QStringLiteral("insert into transistor (%1) values (%2)")
                .arg(row.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            row.values);
    const qint64 id = db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    transaction.commit();
    return id;
}

std::shared_ptr<Database> openUserDatabase()
{
    return Maintenance::openRecordDatabase(DbFiles::userPath());
}

std::optional<Added> addToUserDatabase(Fields& f, const DuplicateQuestion& numberApartAgreed)
{
    // The test only reads the file, as a grid listing it does; the store opens it with every check of
    // a record database.
    const std::shared_ptr<Database> db = Database::open(DbFiles::userPath(), DbFiles::password());
    // An empty database has nothing to test against.
    const bool tested = db->scalar(QStringLiteral("select exists (select 1 from transistor)")).toBool();
    while (tested) {
        const RecordSource rows = duplicates(f);
        const int count =
            db->scalar(QStringLiteral("select count(*) from (%1)").arg(rows.statement()), rows.params)
                .toInt();
        if (count == 0)
            break;
        if (!numberApartAgreed({f, rows, count}))
            return std::nullopt;
        f.maker = numberApart(f.maker);
    }
    return Added{store(*openUserDatabase(), newRow(f)), tested};
}

QString numberApart(const QString& maker)
{
    const int first = !maker.isEmpty() && isAsciiDigit(maker.at(0)) ? maker.at(0).digitValue() : 0;
    return maker + QString::number(first + 1);
}

std::optional<QString> nextModel(const QString& model)
{
    const qsizetype n = model.size();
    if (n < 3 || !isAsciiDigit(model.at(n - 1)))
        return std::nullopt;
    if (isAsciiDigit(model.at(n - 2)) && model.at(n - 1) == QLatin1Char('9')) {
        const int two = model.mid(n - 2).toInt();
        return model.left(n - 2) + QString::number(two + 1);
    }
    return model.left(n - 1) + QString::number(model.at(n - 1).digitValue() + 1);
}

} // namespace RecordInsert
