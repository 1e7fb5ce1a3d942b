/*
 * Builds the program's database files from the tab-separated sources in a source folder.
 * writeDatabases runs each writer in turn: the transistor records from transistors.tsv, three
 * empty record files with the same table, one settings row, two code tables, twenty picture slots
 * and a template without a password. Record rows are checked one by one, and the first bad row
 * throws an Error naming the file, line and model. Writers that insert rows wrap them in a single
 * begin/commit pair.
 */
#include "assetgen.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "storage/database.h"

#include <QDir>
#include <optional>

namespace AssetGen {
namespace {

// Accepts "NO" in any case, or a plain decimal from 0 to 59. The text must equal QString::number
// of its value, so "7" passes, while "07", "+7" and " 7" fail, and "60" fails the range.
bool validPictureCode(const QString& code)
{
    if (code.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && n >= 0 && n <= 59 && code == QString::number(n);
}

// Makes the parent folder first (template/ for outuser.pvq), then creates the database file with
// the given password.
std::shared_ptr<Database> newDatabase(const QString& path, const QString& password)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return createDatabase(path, password);
}

// Gives the transistor table and its model index, under the program's common password. It serves
// data.pvq and the user, temp and Contrast files alike.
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
    // Takes every Column value from Model to ComponentType in enum order; each name becomes a
    // column the source must have.
    for (int c = Transistor::Model; c <= Transistor::ComponentType; ++c)
        textColumns << Transistor::column(Transistor::Column(c));
    const Tsv tsv = readTsv(QDir(sourceDir).filePath(QStringLiteral("transistors.tsv")), textColumns);
    // source[i] is the TSV field of the i-th text column, so values come out in record order
    // whatever order the source file uses.
    std::vector<int> source;
    for (const QString& name : textColumns)
        source.push_back(tsv.column(name));

    QStringList quoted;
    for (const QString& name : Transistor::columns())
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    // Names every record column in quotes with one ? each, so the bound values must match
    // kColumnCount in number and order: the text fields first, then the numbers appended below.
    const QString insertSql =
        QStringLiteral("insert into transistor (%1) values (%2)")
            .arg(quoted.join(QStringLiteral(", ")),
                 QStringList(Transistor::kColumnCount, QStringLiteral("?")).join(QStringLiteral(", ")));

    auto db = newRecordDatabase(QDir(outDir).filePath(QStringLiteral("data.pvq")));
    // The whole import is one transaction, committed only after the last row has passed every
    // check.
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
        // Only these two type texts are accepted; any other, an empty field included, stops the
        // build.
        if (type != QStringLiteral("普通三极管") && type != QStringLiteral("场效应管"))
            fail(QStringLiteral("component type \"%1\"").arg(type));
        if (!validPictureCode(values[Transistor::PictureCode].toString()))
            fail(QStringLiteral("picture code \"%1\"").arg(values[Transistor::PictureCode].toString()));

        // The base-unit numbers as the input window stores them for the same texts.
        for (const Transistor::Column c :
             {Transistor::Voltage, Transistor::Frequency, Transistor::Current, Transistor::Power}) {
            const QString text = values[c].toString();
            // The reading must be a Value with a base number; a missing unit, an unknown unit or a
            // non-number stops the build, and the message lists the units accepted for that
            // column.
            const BaseUnit::Reading reading = BaseUnit::read(c, text);
            if (reading.status != BaseUnit::ValueStatus::Value || !reading.base)
                fail(QStringLiteral("%1 \"%2\" is no number followed by one of the units %3")
                         .arg(Transistor::column(c), text, BaseUnit::units(c).join(QLatin1Char(' '))));
            // Appended after all text fields, so the numeric columns receive Voltage, Frequency,
            // Current and Power in this loop's order.
            values << *reading.base;
        }
        db->exec(insertSql, values);
    }
    db->commit();
}

// Copies two columns of a source table into a database of its own, under the table name
// transistor. Rows get no check beyond readTsv's field count.
void writeCodeTable(const QString& sourceDir, const QString& outDir, const QString& sourceName,
                    const QString& fileName, const QString& textColumn)
{
    const QString code = QStringLiteral("代号");
    const Tsv tsv = readTsv(QDir(sourceDir).filePath(sourceName), {code, textColumn});
    const int c = tsv.column(code);
    const int t = tsv.column(textColumn);
    auto db = newDatabase(QDir(outDir).filePath(fileName), DbFiles::password());
    db->begin();
    // textColumn is placed into the SQL text inside quotes; the callers below pass fixed names.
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
    // The greeting stored in zhy_msg, framed by stars and ideographic spaces.
    const QString welcome = QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");
    // A single settings row; the twelve values bind in the listed column order, with toolbarcolor,
    // easyshow and ynindex as integers and the rest as text.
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
    // Twenty slots, each naming the placeholder no.jpg.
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
    // The file's only table; its name differs from transistor, as the comment above requires.
    db->exec(QStringLiteral("CREATE TABLE quarvel_template (x TEXT)"));
}

} // namespace

// data.pvq is built and checked first, so a bad transistors.tsv stops the build before any other
// file is written. generate discards the half-built folder on any Error.
void writeDatabases(const QString& sourceDir, const QString& outDir)
{
    writeSystemDatabase(sourceDir, outDir);
    // Record files that ship empty: the same table and index as data.pvq, with no rows.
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
