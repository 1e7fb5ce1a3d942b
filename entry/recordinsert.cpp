/*
 * Turns the input window's boxes into the pieces of one record insert, with no window involved.
 * newRow builds matching lists of column names and values. duplicates builds a filtered row source
 * over the transistor table, and store writes a row inside its own transaction. The text tests
 * decide which value boxes may be converted. numberApart and nextModel derive a new manufacturer
 * or model from an existing one.
 */
#include "entry/recordinsert.h"

#include "core/baseunit.h"
#include "platform/database.h"

#include <QRegularExpression>

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The eight columns of the duplicate test, in the order of the test.
const char* const kTested[] = {"型号",     "生产厂家", "可代换的型号", "性质",
                               "制作材料", "封装形式", "引脚数",       "放大倍数"};
} // namespace

namespace RecordInsert {

bool isNumberText(const QString& text)
{
    // ASCII digits only: the base-unit conversion reads no other digits.
    static const QRegularExpression number(
        QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    // Accepts "100", "1.", ".5" and "1E-05"; a lone ".", an exponent without digits ("1e"), the
    // empty text and any text with blanks left around it all fail.
    return number.match(text).hasMatch();
}

bool isDefaultText(const QString& text)
{
    return text == QStringLiteral("未知") || text == QStringLiteral("未知耗散功率");
}

bool isValueText(const QString& text)
{
    const QString t = text.trimmed();
    // The default texts are compared after trimming too, so " 未知 " counts as a value text.
    return isDefaultText(t) || isNumberText(t);
}

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Backslash is escaped as well as the two wildcards, since it is the escape character that
        // duplicates declares: "2SC_1" becomes "2SC\_1", so the underscore matches only itself.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

Row newRow(const Boxes& b)
{
    Row r;
    // Name and value are appended together, so the two lists keep the same length and order, which
    // the column and mark lists built in store rely on.
    auto add = [&r](const char* column, const QVariant& value) {
        r.columns << QString::fromUtf8(column);
        r.values << value;
    };
    add("型号", b.model);
    add("生产厂家", b.maker);
    add("制作材料", b.material);
    add("元件类型", BaseUnit::componentTypeText(b.option1));
    add("性质", b.trait);
    add("封装形式", b.package);
    add("图片代号", b.picture);
    add("极限工作电压", BaseUnit::voltageText(b.vCmp, b.voltage, b.vUnit));
    add("最大电流允许值", BaseUnit::currentText(b.current, b.aUnit));
    add("最大耗散功率", BaseUnit::powerText(b.power, b.wUnit));
    add("最大工作频率", BaseUnit::frequencyText(b.hCmp, b.frequency, b.hUnit));
    add("放大倍数", b.gain);
    add("引脚数", b.pins);
    add("可代换的型号", BaseUnit::replacementsText(b.replacements));
    // A column without a value is left out, so the new row keeps the table's default.
    auto addNumber = [&add](const char* column, std::optional<double> v) {
        if (v)
            add(column, *v);
    };
    addNumber("vtest", BaseUnit::vtest(b.vCmp, b.voltage.trimmed(), b.vUnit));
    addNumber("htest", BaseUnit::htest(b.hCmp, b.frequency.trimmed(), b.hUnit));
    addNumber("atest", BaseUnit::atest(b.current.trimmed(), b.aUnit));
    addNumber("wtest", BaseUnit::wtest(b.wCmp, b.power.trimmed(), b.wUnit));
    return r;
}

RecordSource duplicates(const Boxes& b)
{
    QStringList conditions;
    for (const char* column : kTested)
        conditions << QStringLiteral("coalesce(%1, '') like ? escape '\\'").arg(QString::fromUtf8(column));
    QVariantList params;
    // The boxes are listed in kTested's order, so the i-th parameter binds to the i-th condition.
    for (const QString& box :
         {b.model, b.maker, b.replacements, b.trait, b.material, b.package, b.pins, b.gain})
        params << likeLiteral(box.trimmed());
    return RecordSource::rowsOf(QStringLiteral("transistor"),
                                QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")), params);
}

qint64 store(Database& db, const Row& row)
{
    QStringList marks;
    for (int i = 0; i < row.columns.size(); ++i)
        marks << QStringLiteral("?");
    db.begin();
    try {
        // The column names are joined into the statement text, while the values go in as bound
        // parameters, one mark each.
        db.exec(QStringLiteral("insert into transistor (%1) values (%2)")
                    .arg(row.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                row.values);
        // The rowid is read before the commit, inside the same transaction on the same database,
        // so it belongs to the row just inserted.
        const qint64 id = db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
        db.commit();
        return id;
    } catch (...) {
        // A rollback that fails is swallowed, so the error of the insert or the commit is the one
        // rethrown.
        try {
            db.rollback();
        } catch (const DbError&) {
        }
        throw;
    }
}

QString numberApart(const QString& maker)
{
    // Only the first character counts: "3M" gives "3M4", "Acme" gives "Acme1" and "9X" gives
    // "9X10".
    const int first = !maker.isEmpty() && isAsciiDigit(maker.at(0)) ? maker.at(0).digitValue() : 0;
    return maker + QString::number(first + 1);
}

std::optional<QString> nextModel(const QString& model)
{
    const qsizetype n = model.size();
    if (n < 3 || !isAsciiDigit(model.at(n - 1)))
        return std::nullopt;
    // Two trailing digits ending in 9 step as one two-digit number: "2SC1819" gives "2SC1820", and
    // "2SC1899" gives 99 + 1, so "2SC18100".
    if (isAsciiDigit(model.at(n - 2)) && model.at(n - 1) == QLatin1Char('9')) {
        const int two = model.mid(n - 2).toInt();
        return model.left(n - 2) + QString::number(two + 1);
    }
    // Otherwise only the last digit steps: in "ABC9" the 9 follows a letter, so it gives "ABC10".
    return model.left(n - 1) + QString::number(model.at(n - 1).digitValue() + 1);
}

} // namespace RecordInsert
