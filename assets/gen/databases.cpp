#include "assetgen.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "storage/database.h"

#include <QDir>
#include <optional>

namespace AssetGen {
namespace {

// A text such as ">100V", "0.6A", "<1MHZ或者未知工作频率" split into what the input window's boxes held.
struct ValueText
{
    QString comparator;
    QString value;
    QString unit;
};

// The length of the number at the start of `text` (digits, one decimal point, an exponent), the same
// span BaseUnit::leadingNumber reads.
qsizetype numberLength(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype k) {
        return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };
    qsizetype digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    return i;
}

std::optional<ValueText> splitValueText(const QString& text, bool withComparator, const QStringList& units)
{
    ValueText out;
    QString rest = text;
    if (withComparator && !rest.isEmpty() &&
        (rest[0] == QLatin1Char('>') || rest[0] == QLatin1Char('<') || rest[0] == QLatin1Char('='))) {
        out.comparator = rest.left(1);
        rest.remove(0, 1);
    }
    qsizetype len = numberLength(rest);
    // "未知" is what the input window stores for an unknown value; it counts as 0.
    if (len == 0 && rest.startsWith(QStringLiteral("未知")))
        len = 2;
    if (len == 0)
        return std::nullopt;
    out.value = rest.left(len);
    const QStringView after = QStringView(rest).mid(len);
    for (const QString& unit : units) {
        if (after.startsWith(unit) && unit.size() > out.unit.size())
            out.unit = unit;
    }
    if (out.unit.isEmpty())
        return std::nullopt;
    return out;
}

bool validPictureCode(const QString& code)
{
    if (code.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && n >= 0 && n <= 59 && code == QString::number(n);
}

std::shared_ptr<Database> newDatabase(const QString& path, const QString& password)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return createDatabase(path, password);
}

std::shared_ptr<Database> newRecordDatabase(const QString& path)
{
    auto db = newDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    db->exec(Transistor::createModelIndexSql());
    return db;
}

void writeSystemDatabase(const QString& sourceDir, const QString& outDir)
{
    // The text columns of the record, as the source names them.
    QStringList textColumns;
    for (int c = Transistor::Model; c <= Transistor::ComponentType; ++c)
        textColumns << Transistor::column(Transistor::Column(c));
    const Tsv tsv = readTsv(QDir(sourceDir).filePath(QStringLiteral("transistors.tsv")), textColumns);
    std::vector<int> source;
    for (const QString& name : textColumns)
        source.push_back(tsv.column(name));

    const QStringList voltageUnits{"UV", "MV", "V", "KV"};
    const QStringList currentUnits{"UA", "MA", "A", "KA"};
    const QStringList powerUnits{"UW", "MW", "W", "KW"};
    const QStringList frequencyUnits{"HZ", "KHZ", "MHZ", "GHZ", "THZ"};

    QStringList quoted;
    for (const QString& name : Transistor::columns())
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    const QString insertSql =
        QStringLiteral("insert into transistor (%1) values (%2)")
            .arg(quoted.join(QStringLiteral(", ")),
                 QStringList(Transistor::kColumnCount, QStringLiteral("?")).join(QStringLiteral(", ")));

    auto db = newRecordDatabase(QDir(outDir).filePath(QStringLiteral("data.pvq")));
    db->begin();
    for (std::size_t r = 0; r < tsv.rows.size(); ++r) {
        const QStringList& row = tsv.rows[r];
        QVariantList values;
        for (int s : source)
            values << row[s];
        const QString model = values[Transistor::Model].toString();
        auto fail = [&](const QString& what) {
            throw Error(QStringLiteral("%1 line %2, model %3: %4")
                            .arg(tsv.fileName)
                            .arg(tsv.lines[r])
                            .arg(model, what));
        };
        if (model.isEmpty())
            fail(QStringLiteral("no model"));
        const QString type = values[Transistor::ComponentType].toString();
        if (type != QStringLiteral("普通三极管") && type != QStringLiteral("场效应管"))
            fail(QStringLiteral("component type \"%1\"").arg(type));
        if (!validPictureCode(values[Transistor::PictureCode].toString()))
            fail(QStringLiteral("picture code \"%1\"").arg(values[Transistor::PictureCode].toString()));

        auto parsed = [&](Transistor::Column c, bool withComparator, const QStringList& units) {
            const QString text = values[c].toString();
            const std::optional<ValueText> v = splitValueText(text, withComparator, units);
            if (!v)
                fail(QStringLiteral("%1 \"%2\" is no number followed by one of the units %3")
                         .arg(Transistor::column(c), text, units.join(QLatin1Char(' '))));
            return *v;
        };
        const ValueText voltage = parsed(Transistor::Voltage, true, voltageUnits);
        const ValueText frequency = parsed(Transistor::Frequency, true, frequencyUnits);
        const ValueText current = parsed(Transistor::Current, false, currentUnits);
        const ValueText power = parsed(Transistor::Power, false, powerUnits);
        const std::optional<double> tests[] = {
            BaseUnit::vtest(voltage.comparator, voltage.value, voltage.unit),
            BaseUnit::htest(frequency.comparator, frequency.value, frequency.unit),
            BaseUnit::atest(current.value, current.unit),
            BaseUnit::wtest(QString(), power.value, power.unit)};
        for (const std::optional<double>& t : tests) {
            if (!t)
                fail(QStringLiteral("a base-unit value cannot be computed"));
            values << *t;
        }
        db->exec(insertSql, values);
    }
    db->commit();
}

void writeCodeTable(const QString& sourceDir, const QString& outDir, const QString& sourceName,
                    const QString& fileName, const QString& textColumn)
{
    const QString code = QStringLiteral("代号");
    const Tsv tsv = readTsv(QDir(sourceDir).filePath(sourceName), {code, textColumn});
    const int c = tsv.column(code);
    const int t = tsv.column(textColumn);
    auto db = newDatabase(QDir(outDir).filePath(fileName), DbFiles::password());
    db->begin();
    db->exec(QStringLiteral("CREATE TABLE transistor (\"代号\" TEXT, \"%1\" TEXT)").arg(textColumn));
    for (const QStringList& row : tsv.rows)
        db->exec(QStringLiteral("insert into transistor (\"代号\", \"%1\") values (?, ?)").arg(textColumn),
                 {row[c], row[t]});
    db->commit();
}

void writeSettings(const QString& outDir)
{
    auto db = newDatabase(QDir(outDir).filePath(QStringLiteral("set.pvq")), DbFiles::password());
    db->begin();
    db->exec(QStringLiteral("CREATE TABLE mainsetdata (picpath TEXT, mebackcolor TEXT, toolbarcolor INTEGER, "
                            "toolbfix TEXT, today TEXT, showwin TEXT, easyshow INTEGER, ynindex INTEGER, "
                            "ynstart TEXT, zhy_msg TEXT, del TEXT, auto TEXT)"));
    // The side toolbar's default colour is the system colour &H80000000, stored as a signed 32-bit number.
    const qint64 toolbarColor = qint32(0x80000000u);
    const QString welcome = QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");
    db->exec(QStringLiteral(
                 "insert into mainsetdata (picpath, mebackcolor, toolbarcolor, toolbfix, today, showwin, "
                 "easyshow, ynindex, ynstart, zhy_msg, del, auto) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("0"), QStringLiteral("&HA96D39"), toolbarColor, QStringLiteral("0"),
              QStringLiteral("0"), QStringLiteral("1"), 1, 0, QStringLiteral("1"), welcome,
              QStringLiteral("0"), QStringLiteral("1")});
    db->commit();
}

void writeUserPictures(const QString& outDir)
{
    auto db = newDatabase(QDir(outDir).filePath(QStringLiteral("userpic.pvq")), DbFiles::password());
    db->begin();
    db->exec(QStringLiteral("CREATE TABLE picture (name INTEGER, pic TEXT)"));
    // Slot order is rowid order: the browser reads the k-th row into slot k.
    for (int slot = 0; slot < 20; ++slot)
        db->exec(QStringLiteral("insert into picture (name, pic) values (?, ?)"),
                 {slot, QStringLiteral("no.jpg")});
    db->commit();
}

void writeTemplate(const QString& outDir)
{
    // The export copies this file and opens it without a password; it must hold no table transistor.
    auto db = newDatabase(QDir(outDir).filePath(QStringLiteral("template/outuser.pvq")), QString());
    db->exec(QStringLiteral("CREATE TABLE quarvel_template (x TEXT)"));
}

} // namespace

void writeDatabases(const QString& sourceDir, const QString& outDir)
{
    writeSystemDatabase(sourceDir, outDir);
    for (const char* name : {"user.pvq", "temp.pvq", "Contrast.pvq"})
        newRecordDatabase(QDir(outDir).filePath(QString::fromLatin1(name)));
    writeSettings(outDir);
    writeCodeTable(sourceDir, outDir, QStringLiteral("factory.tsv"), QStringLiteral("Factory.pvq"),
                   QStringLiteral("生产厂家"));
    writeCodeTable(sourceDir, outDir, QStringLiteral("kind.tsv"), QStringLiteral("Kind.pvq"),
                   QStringLiteral("特性解析"));
    writeUserPictures(outDir);
    writeTemplate(outDir);
}

} // namespace AssetGen
