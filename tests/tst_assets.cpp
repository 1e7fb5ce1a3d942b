// The shipped files as the build generates them: databases, their defaults and the pictures.
#include "core/dbfiles.h"
#include "storage/database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Resolves a path inside the shipped folder, whose location is fixed at compile time through
// QUARVEL_SHIPPED_DIR.
QString shipped(const QString& relative)
{
    return QDir(QStringLiteral(QUARVEL_SHIPPED_DIR)).filePath(relative);
}

// All rows of a query, each as a list of values.
QList<QVariantList> rows(Database& db, const QString& sql)
{
    QList<QVariantList> out;
    // The statement is stepped until sqlite3_step stops returning SQLITE_ROW, so an error ends the
    // loop just as the last row does. The statement is finalized before the rows are returned.
    sqlite3_stmt* stmt = db.prepare(sql);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << Database::column(stmt, i);
        out << row;
    }
    sqlite3_finalize(stmt);
    return out;
}

// The base unit of a value text, worked out here independently of the program's own parser:
// comparator, number (or 未知 = 0) and unit, with the unit factors written out.
struct Expected
{
    // parsed stays false when the text does not match, and value is then 0; the caller reports
    // such a text as a fault.
    bool parsed = false;
    double value = 0;
};

// The decimal quantity a text states, in its base unit: the number as written with the unit's power
// of ten (350MW is 350E-3, 0.35, never 350 × 0.001 rounded twice).
Expected expectedBase(const QString& text, const QString& unitPattern, const QHash<QString, int>& exponents,
                      bool comparator, bool zeroStaysZero)
{
    // When comparator is false, the comparator group is an empty pattern, so group 1 still exists
    // and a leading <, > or = makes the match fail. The number may be an integer, a decimal, a
    // fraction with a leading dot, or 未知, with an optional exponent. Only the start is anchored,
    // so text after the unit is allowed. The unit match is case-sensitive.
    const QRegularExpression re(QStringLiteral("^(%1)(未知|(?:\\d+\\.?\\d*|\\.\\d+)(?:[Ee][+-]?\\d+)?)(%2)")
                                    .arg(comparator ? QStringLiteral("[<>=]?") : QString(), unitPattern));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QString c = m.captured(1);
    const double x = m.captured(2) == QStringLiteral("未知") ? 0.0 : m.captured(2).toDouble();
    const int exponent = exponents.value(m.captured(3));
    // With zeroStaysZero, a zero (including 未知) stays 0 whatever the comparator, so >0 does not
    // become 0.0001.
    if (zeroStaysZero && x == 0)
        return {true, 0.0};
    double r = x;
    // A comparator shifts the number before scaling: > adds 0.0001 and < takes 0.9999 of it. For
    // example, <1MHZ gives 0.9999, then "0.9999E6" reads as 999900.
    if (c == QLatin1String(">"))
        r = x + 0.0001;
    else if (c == QLatin1String("<"))
        r = x * 0.9999;
    // The shifted number is written in the shortest form that reads back as the same double. The
    // unit's power of ten is appended as an exponent and the whole text is parsed once.
    const QString decimal = QString::number(r, 'g', QLocale::FloatingPointShortest);
    return {true, (decimal + QStringLiteral("E") + QString::number(exponent)).toDouble()};
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void databasesCarryThePassword_data();
    void databasesCarryThePassword();
    void systemDatabaseHasTheRecords();
    void baseUnitColumnsMatchTheTexts();
    void mustHaveModels_data();
    void mustHaveModels();
    void pictureCodesResolve();
    void settingsRowDefaults();
    void codeTablesAreFilled();
    void userPictureSlots();
    void templateOpensWithoutPassword();
    void picturesLoad();
    void installMissingNeverOverwrites();
};

// Each shipped database is listed with a table it must hold; recordTable marks the files that
// share the nineteen-column record layout.
void TestAssets::databasesCarryThePassword_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("recordTable");
    QTest::newRow("data") << "data.pvq"
                          << "transistor" << true;
    QTest::newRow("user") << "user.pvq"
                          << "transistor" << true;
    QTest::newRow("temp") << "temp.pvq"
                          << "transistor" << true;
    QTest::newRow("Contrast") << "Contrast.pvq"
                              << "transistor" << true;
    QTest::newRow("set") << "set.pvq"
                         << "mainsetdata" << false;
    QTest::newRow("Factory") << "Factory.pvq"
                             << "transistor" << false;
    QTest::newRow("Kind") << "Kind.pvq"
                          << "transistor" << false;
    QTest::newRow("userpic") << "userpic.pvq"
                             << "picture" << false;
}

void TestAssets::databasesCarryThePassword()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(bool, recordTable);
    try {
        // A wrong password must raise DbError with BadPassword instead of opening the file.
        Database::open(shipped(file), QStringLiteral("wrong"));
        QFAIL("opened with a wrong password");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), ErrNo::BadPassword);
    }
    // The third argument names a table the file must hold; templateOpensWithoutPassword shows that
    // a missing one raises NoDatabase.
    auto db = Database::open(shipped(file), DbFiles::password(), table);
    if (recordTable) {
        // Nineteen columns, and the case-insensitive index on the model.
        QCOMPARE(rows(*db, QStringLiteral("pragma table_info(transistor)")).size(), 19);
        QCOMPARE(
            db->scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = "
                                      "'transistor_model'"))
                .toInt(),
            1);
        // Only data.pvq ships records; the other files with the record layout ship empty.
        if (file != QLatin1String("data.pvq"))
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from transistor")).toInt(), 0);
    }
}

void TestAssets::systemDatabaseHasTheRecords()
{
    auto db = Database::open(shipped(QStringLiteral("data.pvq")), DbFiles::password(),
                             QStringLiteral("transistor"));
    // The record count is a floor, so records can be added without changing the test; a further
    // check asks for at least one record of the second component type.
    QVERIFY(db->scalar(QStringLiteral("select count(*) from transistor")).toInt() >= 400);
    // Every record is complete enough for the windows: a model, a component type, four base-unit numbers.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from transistor where 型号 is null or 型号 = '' "
                                       "or 元件类型 not in ('普通三极管', '场效应管') or vtest is null "
                                       "or htest is null or atest is null or wtest is null"))
                 .toInt(),
             0);
    QVERIFY(
        db->scalar(QStringLiteral("select count(*) from transistor where 元件类型 = '场效应管'")).toInt() >
        0);
}

void TestAssets::baseUnitColumnsMatchTheTexts()
{
    // Each unit maps to its power of ten relative to the base unit. The keys are uppercase, to
    // match the case-sensitive unit patterns below.
    const QHash<QString, int> volts{{"UV", -6}, {"MV", -3}, {"V", 0}, {"KV", 3}};
    const QHash<QString, int> amperes{{"UA", -6}, {"MA", -3}, {"A", 0}, {"KA", 3}};
    const QHash<QString, int> watts{{"UW", -6}, {"MW", -3}, {"W", 0}, {"KW", 3}};
    const QHash<QString, int> hertz{{"HZ", 0}, {"KHZ", 3}, {"MHZ", 6}, {"GHZ", 9}, {"THZ", 12}};

    auto db = Database::open(shipped(QStringLiteral("data.pvq")), DbFiles::password());
    const QList<QVariantList> all =
        rows(*db, QStringLiteral(
                      "select 型号, 极限工作电压, 最大工作频率, 最大电流允许值, 最大耗散功率, vtest, htest, "
                      "atest, wtest from transistor"));
    QVERIFY(!all.isEmpty());
    QStringList faults;
    for (const QVariantList& r : all) {
        // Columns 1 to 4 hold the texts and columns 5 to 8 the base-unit numbers, in the same
        // order. Voltage and frequency accept a comparator and keep zero at zero; current and
        // power take neither, so a comparator there leaves the text unparsed and reported.
        const Expected expected[] = {
            expectedBase(r[1].toString(), QStringLiteral("UV|MV|KV|V"), volts, true, true),
            expectedBase(r[2].toString(), QStringLiteral("KHZ|MHZ|GHZ|THZ|HZ"), hertz, true, true),
            expectedBase(r[3].toString(), QStringLiteral("UA|MA|KA|A"), amperes, false, false),
            expectedBase(r[4].toString(), QStringLiteral("UW|MW|KW|W"), watts, false, false)};
        for (int i = 0; i < 4; ++i) {
            // One quantity, one double: equal, not just close.
            if (!expected[i].parsed || r[5 + i].toDouble() != expected[i].value) {
                // Each fault names the model, the text, the stored number and the expected number;
                // only the first five faults go into the failure message.
                faults << QStringLiteral("%1: %2 -> %3, expected %4")
                              .arg(r[0].toString(), r[1 + i].toString(), r[5 + i].toString())
                              .arg(expected[i].value);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join(QLatin1Char('\n'))));

    // Spot checks of the rule's corners, where the data has them.
    const QList<QVariantList> corners = rows(
        *db, QStringLiteral(
                 "select 极限工作电压, vtest, 最大工作频率, htest from transistor where 极限工作电压 like "
                 "'未知%' or 最大工作频率 like '<1MHZ或者未知工作频率'"));
    // These checks run only for the rows that exist. An unknown voltage must store 0, and the
    // stated low-frequency text must store 999900, the < rule applied to 1MHZ.
    for (const QVariantList& r : corners) {
        if (r[0].toString().startsWith(QStringLiteral("未知")))
            QCOMPARE(r[1].toDouble(), 0.0);
        if (r[2].toString() == QStringLiteral("<1MHZ或者未知工作频率"))
            QCOMPARE(r[3].toDouble(), 999900.0);
    }
}

void TestAssets::mustHaveModels_data()
{
    QTest::addColumn<QString>("model");
    // One row per model, named after it, so a missing model shows by name.
    for (const char* m : {"2N2222A", "2N3055", "BC547", "2SC1815", "2SA1015", "S9013", "TIP41C", "MJE13005",
                          "BD139", "3DD15", "IRF540N", "2N7000", "BS170", "J310", "2SK30A"})
        QTest::newRow(m) << QString::fromLatin1(m);
}

void TestAssets::mustHaveModels()
{
    QFETCH(QString, model);
    auto db = Database::open(shipped(QStringLiteral("data.pvq")), DbFiles::password());
    // The model is bound as a parameter; one or more records may carry it.
    QVERIFY(db->scalar(QStringLiteral("select count(*) from transistor where 型号 = ?"), {model}).toInt() >=
            1);
}

void TestAssets::pictureCodesResolve()
{
    auto db = Database::open(shipped(QStringLiteral("data.pvq")), DbFiles::password());
    const QList<QVariantList> codes = rows(*db, QStringLiteral("select distinct 图片代号 from transistor"));
    QVERIFY(!codes.isEmpty());
    // Built-in codes are 0 to 59, written without a leading zero: a single digit, or 1 to 5
    // followed by a digit. These match the 60 pictures that picturesLoad checks.
    const QRegularExpression builtIn(QStringLiteral("^(\\d|[1-5]\\d)$"));
    for (const QVariantList& r : codes) {
        const QString code = r[0].toString();
        // NO in any letter case maps to no.jpg and every other code to its own file name. Each
        // code must also pass the format check and have its file present.
        const QString file = code.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("no.jpg")
                                 : code + QStringLiteral(".jpg");
        QVERIFY2(code.toUpper() == QLatin1String("NO") || builtIn.match(code).hasMatch(), qPrintable(code));
        QVERIFY2(QFile::exists(shipped(QStringLiteral("pic/") + file)), qPrintable(code));
    }
}

void TestAssets::settingsRowDefaults()
{
    auto db = Database::open(shipped(QStringLiteral("set.pvq")), DbFiles::password(),
                             QStringLiteral("mainsetdata"));
    const QList<QVariantList> all = rows(
        *db, QStringLiteral("select picpath, mebackcolor, toolbarcolor, toolbfix, today, showwin, easyshow, "
                            "ynindex, ynstart, zhy_msg, del, auto from mainsetdata"));
    // The settings file ships exactly one row.
    QCOMPARE(all.size(), 1);
    const QVariantList& r = all.first();
    const QVariantList expected{
        QStringLiteral("0"),
        QStringLiteral("&HA96D39"),
        qint64(-2147483648LL),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("1"),
        qint64(1),
        qint64(0),
        QStringLiteral("1"),
        QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605"),
        QStringLiteral("0"),
        QStringLiteral("1")};
    for (int i = 0; i < expected.size(); ++i) {
        // Text columns hold text, number columns numbers.
        QCOMPARE(r[i].typeId(), expected[i].typeId());
        QCOMPARE(r[i], expected[i]);
    }
}

void TestAssets::codeTablesAreFilled()
{
    const QList<QPair<QString, QString>> tables{{QStringLiteral("Factory.pvq"), QStringLiteral("生产厂家")},
                                                {QStringLiteral("Kind.pvq"), QStringLiteral("特性解析")}};
    // Each code table must have rows, and every row must have a non-empty code and text. The text
    // column's name differs per file and is quoted as an SQL identifier.
    for (const auto& [file, textColumn] : tables) {
        auto db = Database::open(shipped(file), DbFiles::password(), QStringLiteral("transistor"));
        const QList<QVariantList> all =
            rows(*db, QStringLiteral("select 代号, \"%1\" from transistor").arg(textColumn));
        QVERIFY2(!all.isEmpty(), qPrintable(file));
        for (const QVariantList& r : all)
            QVERIFY2(!r[0].toString().isEmpty() && !r[1].toString().isEmpty(), qPrintable(file));
    }
}

void TestAssets::userPictureSlots()
{
    auto db = Database::open(shipped(QStringLiteral("userpic.pvq")), DbFiles::password(),
                             QStringLiteral("picture"));
    // Stored order is slot order: the browser reads the k-th row into slot k.
    const QList<QVariantList> all = rows(*db, QStringLiteral("select name, pic from picture order by rowid"));
    // Twenty slots, each named by its index from 0 and all pointing at no.jpg.
    QCOMPARE(all.size(), 20);
    for (int slot = 0; slot < 20; ++slot) {
        QCOMPARE(all[slot][0].toInt(), slot);
        QCOMPARE(all[slot][1].toString(), QStringLiteral("no.jpg"));
    }
}

void TestAssets::templateOpensWithoutPassword()
{
    const QString path = shipped(QStringLiteral("template/outuser.pvq"));
    // The template opens without an exception both with no password and with any password.
    Database::open(path, QString());
    Database::open(path, QStringLiteral("any password"));
    try {
        // Naming a table the template lacks must raise NoDatabase.
        Database::open(path, QString(), QStringLiteral("transistor"));
        QFAIL("the template holds a table transistor");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), ErrNo::NoDatabase);
    }
}

void TestAssets::picturesLoad()
{
    // The built-in pictures 0 to 59 and no.jpg share one size, the twelve wallpapers another and
    // the splash a third. A missing or undecodable file gives a null QImage.
    QList<std::pair<QString, QSize>> pictures;
    for (int n = 0; n < 60; ++n)
        pictures.append({QStringLiteral("pic/%1.jpg").arg(n), QSize(210, 186)});
    pictures.append({QStringLiteral("pic/no.jpg"), QSize(210, 186)});
    for (const char* sign : {"白羊座", "水瓶座", "天蝎座", "巨蟹座", "人马座", "金牛座", "处女座", "牧羊座",
                             "双子座", "双鱼座", "天平座", "狮子座"})
        pictures.append({QStringLiteral("wall/%1.jpg").arg(QString::fromUtf8(sign)), QSize(1024, 768)});
    pictures.append({QStringLiteral("splash.jpg"), QSize(450, 186)});
    for (const auto& [file, size] : pictures) {
        const QImage image(shipped(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), size);
    }
    // The empty folders the program writes into.
    QVERIFY(QFileInfo(shipped(QStringLiteral("databak"))).isDir());
    QVERIFY(QFileInfo(shipped(QStringLiteral("output"))).isDir());
}

void TestAssets::installMissingNeverOverwrites()
{
    // The generator sits beside the generated folder in the build tree.
    const QString generator = QDir(QFileInfo(QStringLiteral(QUARVEL_SHIPPED_DIR)).absolutePath())
                                  .filePath(QStringLiteral("assets/quarvel_assetgen"));
    // The generator path is the parent of the shipped folder plus assets/quarvel_assetgen; if
    // nothing executable is there, the test is skipped rather than failed.
    if (!QFileInfo(generator).isExecutable())
        QSKIP("generator not found beside the generated files");
    // The temporary folder and everything written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/pic")));
    // The user's settings and a rewritten picture 0 must survive.
    for (const QString& own : {QStringLiteral("set.pvq"), QStringLiteral("pic/0.jpg")}) {
        // Both files hold four marker bytes, so an overwrite by the shipped version shows as
        // changed content.
        QFile f(QDir(program).filePath(own));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    QProcess run;
    // install-missing is run with the shipped folder as source and program as target. The
    // sixty-second wait turns a hang into a failure.
    run.start(generator, {QStringLiteral("install-missing"), QStringLiteral(QUARVEL_SHIPPED_DIR), program});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);

    for (const QString& own : {QStringLiteral("set.pvq"), QStringLiteral("pic/0.jpg")}) {
        QFile f(QDir(program).filePath(own));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("mine"));
    }
    // Files the target lacked must arrive byte for byte. Sample pictures, a wallpaper, the
    // template and the splash must exist, the two empty folders must be made, and the .generated
    // marker must not be copied.
    QFile copied(QDir(program).filePath(QStringLiteral("data.pvq")));
    QFile original(shipped(QStringLiteral("data.pvq")));
    QVERIFY(copied.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), original.readAll());
    for (const char* file :
         {"pic/1.jpg", "pic/no.jpg", "wall/双子座.jpg", "template/outuser.pvq", "splash.jpg"})
        QVERIFY2(QFile::exists(QDir(program).filePath(QString::fromUtf8(file))), file);
    QVERIFY(QFileInfo(QDir(program).filePath(QStringLiteral("databak"))).isDir());
    QVERIFY(QFileInfo(QDir(program).filePath(QStringLiteral("output"))).isDir());
    QVERIFY(!QFile::exists(QDir(program).filePath(QStringLiteral(".generated"))));
}

// QTEST_GUILESS_MAIN runs without a GUI application; reading images through QImage does not need
// one.
QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
