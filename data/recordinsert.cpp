#include "data/recordinsert.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/records.h"
#include "storage/database.h"

#include <array>
#include <cmath>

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
// The base-unit numbers of a record, from its value boxes trimmed, in the order they are set.
struct BaseNumber
{
    Transistor::Column column;
    Transistor::Column valueColumn;
    std::optional<double> number;
};
std::array<BaseNumber, 4> baseNumbers(const RecordInsert::Fields& f)
{
    using namespace Transistor;
    return {{
        {VTest, Voltage, BaseUnit::vtest(f.voltageComparator, f.voltage.trimmed(), f.voltageUnit)},
        {HTest, Frequency, BaseUnit::htest(f.frequencyComparator, f.frequency.trimmed(), f.frequencyUnit)},
        {ATest, Current, BaseUnit::atest(f.current.trimmed(), f.currentUnit)},
        {WTest, Power, BaseUnit::wtest(f.powerComparator, f.power.trimmed(), f.powerUnit)},
    }};
}
} // namespace

namespace RecordInsert {

bool isDefaultText(const QString& text)
{
    return text == QStringLiteral("未知") || text == QStringLiteral("未知耗散功率");
}

ValueText valueText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return ValueText::Blank;
    if (isDefaultText(t))
        return ValueText::Value;
    if (BaseUnit::leadingNumberLength(t) == 0)
        return ValueText::NoLeadingNumber;
    return std::isfinite(BaseUnit::leadingNumber(t)) ? ValueText::Value : ValueText::TooLarge;
}

QString valueTextProblem(Transistor::Column valueColumn, ValueText problem)
{
    const QString name = Transistor::column(valueColumn);
    switch (problem) {
    case ValueText::Blank:
        return QStringLiteral("请输入元器件的%1！").arg(name);
    case ValueText::NoLeadingNumber:
        return QStringLiteral("%1必须以数字开头！").arg(name);
    case ValueText::TooLarge:
        return BaseUnit::tooLargeText(valueColumn);
    case ValueText::Value:
        break;
    }
    return QString();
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
    for (const BaseNumber& n : baseNumbers(f)) {
        if (n.number)
            add(n.column, *n.number);
    }
    return r;
}

std::optional<Transistor::Column> tooLargeValue(const Fields& f)
{
    for (const BaseNumber& n : baseNumbers(f)) {
        if (n.number && !std::isfinite(*n.number))
            return n.valueColumn;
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

std::optional<qint64> addToUserDatabase(Fields& f, const DuplicateQuestion& numberApartAgreed)
{
    // The test only reads the file, as a grid listing it does; the store opens it with every check of
    // a record database.
    const std::shared_ptr<Database> db = Database::open(DbFiles::userPath(), DbFiles::password());
    for (;;) {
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
    return store(*openUserDatabase(), newRow(f));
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
