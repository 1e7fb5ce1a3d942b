#include "data/recordinsert.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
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
const char* const kTested[] = {"生产厂家", "可代换的型号", "性质",    "制作材料",
                               "封装形式", "引脚数",       "放大倍数"};
// The base-unit numbers of a record, from its value boxes trimmed, in the order they are set.
struct BaseNumber
{
    const char* column;
    Transistor::Column valueColumn;
    std::optional<double> number;
};
std::array<BaseNumber, 4> baseNumbers(const RecordInsert::Fields& f)
{
    return {{
        {"vtest", Transistor::Voltage,
         BaseUnit::vtest(f.voltageComparator, f.voltage.trimmed(), f.voltageUnit)},
        {"htest", Transistor::Frequency,
         BaseUnit::htest(f.frequencyComparator, f.frequency.trimmed(), f.frequencyUnit)},
        {"atest", Transistor::Current, BaseUnit::atest(f.current.trimmed(), f.currentUnit)},
        {"wtest", Transistor::Power, BaseUnit::wtest(f.powerComparator, f.power.trimmed(), f.powerUnit)},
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
    Row r;
    auto add = [&r](const char* column, const QVariant& value) {
        r.columns << QString::fromUtf8(column);
        r.values << value;
    };
    add("型号", f.model);
    add("生产厂家", f.maker);
    add("制作材料", f.material);
    add("元件类型", BaseUnit::componentTypeText(f.bipolar));
    add("性质", f.characteristic);
    add("封装形式", f.package);
    add("图片代号", f.pictureCode);
    add("极限工作电压", BaseUnit::voltageText(f.voltageComparator, f.voltage, f.voltageUnit));
    add("最大电流允许值", BaseUnit::currentText(f.current, f.currentUnit));
    add("最大耗散功率", BaseUnit::powerText(f.power, f.powerUnit));
    add("最大工作频率", BaseUnit::frequencyText(f.frequencyComparator, f.frequency, f.frequencyUnit));
    add("放大倍数", f.gain);
    add("引脚数", f.pinCount);
    add("可代换的型号", BaseUnit::replacementsText(f.replacements));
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
    for (const char* column : kTested)
        sql += QStringLiteral(" and coalesce(%1, '') like ? escape '\\'").arg(QString::fromUtf8(column));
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
