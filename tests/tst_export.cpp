/*
 * Tests UserExport, which writes the user database's records to a dBase, Excel, HTML or database
 * file in the environment's output folder. Each test fills the user table through UserRecords,
 * calls exportTo for one format and checks the returned Outcome, then reads the written file back
 * with readBack and compares its columns, rows and format details with what was stored. Failure
 * cases first set up one condition, such as an existing target, a removed template or folder, a
 * locked or deleted user database, an unfit value, a file size limit or a read-only folder, and
 * then check that no partial file is left and that earlier files keep their content. The last two
 * tests call DbaseWriter and ExcelWriter directly.
 */
#include "core/dbfiles.h"
#include "data/dbasewriter.h"
#include "data/excelwriter.h"
#include "data/userexport.h"
#include "storage/database.h"
#include "storage/textfile.h"
#include "support/readback.h"
#include "support/testenv.h"
#include "support/userrecords.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using Format = UserExport::Format;
using Status = UserExport::Outcome::Status;

namespace {

// The kind name passed to readBack and used as the data row name. The switch lists every format so
// the compiler can flag a new one; Database breaks out to the return below.
const char* kindOf(Format format)
{
    switch (format) {
    case Format::DBase:
        return "dbase";
    case Format::Excel:
        return "excel";
    case Format::Html:
        return "html";
    case Format::Database:
        break;
    }
    return "database";
}

// Every format, in the order used to build data rows.
const Format kFormats[] = {Format::DBase, Format::Excel, Format::Html, Format::Database};

// Field names of the dBase file: the column names cut at 10 bytes.
const QStringList kDbaseNames = {"型号",       "生产厂家",   "制作材料",   "性质",   "封装形式",
                                 "极限工作电", "最大电流允", "最大工作频", "引脚数", "可代换的型",
                                 "最大耗散功", "放大倍数",   "图片代号"};

// The dBase reader sees the truncated field names; every other format keeps UserExport's full
// column names.
QJsonArray expectedColumns(Format format)
{
    return QJsonArray::fromStringList(format == Format::DBase ? kDbaseNames : UserExport::columns());
}

// What a reader finds: every value as text; an empty cell, Null or empty text, reads as null, but
// the database keeps empty text apart from Null.
QJsonArray expectedRows(Format format, const QList<QVariantList>& records)
{
    // The expected rows are built from the same records that were filled, so any change to
    // UserRecords is followed automatically.
    QJsonArray rows;
    for (const QVariantList& r : records) {
        QJsonArray row;
        for (const QVariant& v : r) {
            // For example, an empty string in the dBase, Excel or HTML case is expected as null,
            // while the database case expects "".
            const bool empty = v.isNull() || (format != Format::Database && v.toString().isEmpty());
            row.append(empty ? QJsonValue() : QJsonValue(v.toString()));
        }
        rows.append(row);
    }
    return rows;
}

QString outputFolder(const TestEnv& env)
{
    return env.file(QStringLiteral("output"));
}

QStringList outputEntries(const TestEnv& env)
{
    // Hidden entries are listed too, so a leftover dot-file from an interrupted write would still
    // fail the comparisons.
    return QDir(outputFolder(env)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // An unreadable file yields empty bytes, which never equal the "an earlier export" text
    // checked against it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Compares what the reader found with the records.
void verifyFile(Format format, const QString& path, const QList<QVariantList>& records)
{
    // The same reader is used for every check, so files are judged by what a reader recovers, not
    // by their raw bytes.
    const ReadBack back = readBack(QString::fromLatin1(kindOf(format)), path);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.columns, expectedColumns(format));
    QCOMPARE(back.rows.size(), records.size());
    QCOMPARE(back.rows, expectedRows(format, records));
}

// A limit on the size of every file this process writes: the file system is "full" past it.
class FileSizeLimit
{
public:
    // Lowers only the soft limit, which the process may later raise back. SIGXFSZ is ignored so a
    // write past the limit fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The old limit and handler are saved so the destructor can undo both, keeping later tests
        // unaffected.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so SIGXFSZ is never default while the small limit is
    // still in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// Data rows for tests that only vary the format: one row per entry in kFormats.
void addFormatRows()
{
    QTest::addColumn<Format>("format");
    for (Format f : kFormats)
        QTest::newRow(kindOf(f)) << f;
}

} // namespace

Q_DECLARE_METATYPE(Format)

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void exports_data();
    void exports();
    // The tests that share addFormatRows run once per format.
    void refusesMoreThanLimit_data() { addFormatRows(); }
    void refusesMoreThanLimit();
    void existingFile_data();
    void existingFile();
    void missingTemplate_data() { addFormatRows(); }
    void missingTemplate();
    void missingOutputFolder_data() { addFormatRows(); }
    void missingOutputFolder();
    void missingOrLockedUserDatabase();
    void unfitValue_data();
    void unfitValue();
    void diskFull_data() { addFormatRows(); }
    void diskFull();
    void readOnlyFolder();
    void dbaseFieldNames_data();
    void dbaseFieldNames();
    void excelStringTable_data();
    void excelStringTable();
};

void TestExport::exports_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("records");
    for (Format f : kFormats) {
        for (const char* records : {"empty", "three", "500"})
            QTest::addRow("%s %s", kindOf(f), records) << f << QString::fromLatin1(records);
    }
}

void TestExport::exports()
{
    QFETCH(Format, format);
    QFETCH(QString, records);
    TestEnv env;
    // Three cases: no records, the fixed three from UserRecords, or 500 generated ones.
    const QList<QVariantList> rows = records == QLatin1String("empty")   ? QList<QVariantList>()
                                     : records == QLatin1String("three") ? UserRecords::three()
                                                                         : UserRecords::many(500);
    UserRecords::fill(rows);

    const UserExport::Outcome outcome = UserExport::exportTo(format);
    QCOMPARE(outcome.status, Status::Exported);
    // records counts what was written; for "empty" both it and rows.size() are 0.
    QCOMPARE(outcome.records, rows.size());
    const QString path = UserExport::filePath(format);
    QCOMPARE(path, outputFolder(env) + QLatin1Char('/') + UserExport::fileName(format));
    // Only the file itself: no temporary left behind.
    QCOMPARE(outputEntries(env), QStringList{UserExport::fileName(format)});
    // The output folder must then hold the file alone, with no temporary left beside it.
    verifyFile(format, path, rows);

    const ReadBack back = readBack(QString::fromLatin1(kindOf(format)), path);
    const QJsonObject& meta = back.meta;
    switch (format) {
    case Format::DBase: {
        // dBase header details: version byte 0x03, the file ending in 0x1A, and all 13 fields of
        // character type C.
        QCOMPARE(meta["version"].toInt(), 0x03);
        QCOMPARE(meta["language_driver"].toInt(), 0x7A); // code page 936
        QCOMPARE(meta["last_byte"].toInt(), 0x1A);
        QCOMPARE(meta["field_types"].toArray(), QJsonArray::fromStringList(QStringList(13, "C")));
        const QJsonArray lengths = meta["field_lengths"].toArray();
        if (records == QLatin1String("empty")) {
            // With no records, every field length falls to 1 rather than 0.
            QCOMPARE(lengths, QJsonArray::fromVariantList(QVariantList(13, 1)));
        } else if (records == QLatin1String("three")) {
            // A field length equals the byte count of its longest value, for example 5 for "A<B&C"
            // and 10 for five two-byte GBK characters.
            QCOMPARE(lengths[0].toInt(), 5);   // "A<B&C"
            QCOMPARE(lengths[1].toInt(), 254); // the long maker name
            QCOMPARE(lengths[3].toInt(), 10);  // "开关，放大" in GBK
        }
        break;
    }
    case Format::Excel:
        // Excel output has a single Workbook stream holding one sheet, named "authors", in BIFF 8
        // with every cell stored as text.
        QCOMPARE(meta["streams"].toArray(), QJsonArray{"Workbook"});
        QCOMPARE(meta["sheets"].toArray(), QJsonArray{"authors"});
        QCOMPARE(meta["biff_version"].toInt(), 80);
        QCOMPARE(meta["cell_types"].toArray(), QJsonArray{"text"});
        break;
    case Format::Html:
        QCOMPARE(meta["charset"].toString(), QStringLiteral("utf-8"));
        QCOMPARE(meta["tables"].toInt(), 1);
        break;
    case Format::Database:
        // The database export stores all 13 columns as TEXT in a table named transistor.
        QVERIFY(meta["tables"].toArray().contains("transistor"));
        QCOMPARE(meta["types"].toArray(), QJsonArray::fromStringList(QStringList(13, "TEXT")));
        break;
    }
}

void TestExport::refusesMoreThanLimit()
{
    QFETCH(Format, format);
    TestEnv env;
    // One record over kRecordLimit is enough to refuse; nothing at all is written.
    UserRecords::fill(UserRecords::many(UserExport::kRecordLimit + 1));
    QCOMPARE(UserExport::exportTo(format).status, Status::TooManyRecords);
    QCOMPARE(outputEntries(env), QStringList());
}

// The name of an existing file is matched without regard to case for dBase, so OUTUSER.dbf blocks
// outuser.DBF. Only the database format replaces an existing file.
void TestExport::existingFile_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("existing"); // the name of the file already there
    QTest::addColumn<bool>("replaced");
    QTest::newRow("dbase") << Format::DBase << "outuser.DBF" << false;
    QTest::newRow("dbase, name in other case") << Format::DBase << "OUTUSER.dbf" << false;
    QTest::newRow("excel") << Format::Excel << "outuser.XLS" << false;
    QTest::newRow("html") << Format::Html << "outuser.HTM" << false;
    QTest::newRow("database") << Format::Database << "outuser.mdb" << true;
}

void TestExport::existingFile()
{
    QFETCH(Format, format);
    QFETCH(QString, existing);
    QFETCH(bool, replaced);
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    const QString earlierPath = outputFolder(env) + QLatin1Char('/') + existing;
    writeFile(earlierPath, "an earlier export");

    const UserExport::Outcome outcome = UserExport::exportTo(format);
    QCOMPARE(outcome.status, replaced ? Status::Exported : Status::TargetExists);
    // Either way the folder still holds just the one entry under its old name, so no second file
    // with other case appears.
    QCOMPARE(outputEntries(env), QStringList{existing});
    if (replaced)
        verifyFile(format, earlierPath, UserRecords::three());
    else
        QCOMPARE(contentOf(earlierPath), QByteArray("an earlier export"));
}

// Only the database export needs the template: removing it fails that format with a message naming
// the template file, while the others still export.
void TestExport::missingTemplate()
{
    QFETCH(Format, format);
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    QVERIFY(QFile::remove(DbFiles::templatePath()));
    const QString earlier = UserExport::filePath(Format::Database);
    // An earlier outuser.mdb is written first, so the check at the end proves a failed database
    // export leaves it untouched.
    writeFile(earlier, "an earlier export");

    const UserExport::Outcome outcome = UserExport::exportTo(format);
    if (format == Format::Database) {
        QCOMPARE(outcome.status, Status::Failed);
        QCOMPARE(outcome.failure,
                 QStringLiteral("数据库文件 template/outuser.pvq 无法使用：找不到这个文件。"));
        QCOMPARE(outputEntries(env), QStringList{"outuser.mdb"});
    } else {
        QCOMPARE(outcome.status, Status::Exported);
        verifyFile(format, UserExport::filePath(format), UserRecords::three());
    }
    QCOMPARE(contentOf(earlier), QByteArray("an earlier export"));
}

// Without the output folder the export fails and does not create the folder.
void TestExport::missingOutputFolder()
{
    QFETCH(Format, format);
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    QVERIFY(QDir(outputFolder(env)).removeRecursively());
    QCOMPARE(UserExport::exportTo(format).status, Status::Failed);
    QVERIFY(!QFileInfo::exists(outputFolder(env)));
}

void TestExport::missingOrLockedUserDatabase()
{
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    {
        // Another program holds the user database locked.
        auto other = Database::open(DbFiles::userPath(), DbFiles::password());
        // An exclusive transaction held by a second connection makes the export report InUse
        // instead of Failed.
        other->exec(QStringLiteral("begin exclusive"));
        QCOMPARE(UserExport::exportTo(Format::Html).status, Status::InUse);
        other->rollback();
    }
    // With the database file gone the status becomes Failed, and no output file appears in either
    // case.
    QVERIFY(QFile::remove(DbFiles::userPath()));
    QCOMPARE(UserExport::exportTo(Format::Html).status, Status::Failed);
    QCOMPARE(outputEntries(env), QStringList());
}

// Values each format must refuse or keep. Hangul is refused only by dBase, which writes GBK. The
// euro sign and a character outside the BMP are refused by dBase. 127 two-byte characters plus one
// ASCII byte make 255 bytes, which dBase refuses. Excel keeps 32767 characters and refuses 32768.
void TestExport::unfitValue_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reasonPart"); // empty: the value fits and is exported
    const QString hangul = QStringLiteral("한국");
    for (Format f : kFormats)
        QTest::addRow("%s, Hangul", kindOf(f)) << f << hangul << (f == Format::DBase ? "“한”" : "");
    QTest::newRow("dbase, euro sign") << Format::DBase << "5€"
                                      << "“€”";
    QTest::newRow("dbase, character outside the BMP") << Format::DBase << "𠀀"
                                                      << "“𠀀”";
    QTest::newRow("dbase, 255 bytes") << Format::DBase << QStringLiteral("长").repeated(127) + "x"
                                      << "255字节";
    QTest::newRow("excel, 32767 characters") << Format::Excel << QString(32767, 'x') << "";
    QTest::newRow("excel, 32768 characters") << Format::Excel << QString(32768, 'x') << "32768个字符";
}

void TestExport::unfitValue()
{
    QFETCH(Format, format);
    QFETCH(QString, value);
    QFETCH(QString, reasonPart);
    TestEnv env;
    QList<QVariantList> records = UserRecords::three();
    // Index 3 is the 性质 column of the second record, which the outcome reports as record 2 with
    // 1-based counting.
    records[1][3] = value; // record 2, 性质
    UserRecords::fill(records);

    const UserExport::Outcome outcome = UserExport::exportTo(format);
    if (reasonPart.isEmpty()) {
        QCOMPARE(outcome.status, Status::Exported);
        verifyFile(format, UserExport::filePath(format), records);
        return;
    }
    QCOMPARE(outcome.status, Status::UnfitValue);
    QCOMPARE(outcome.record, 2);
    QCOMPARE(outcome.column, QStringLiteral("性质"));
    // The reason text names the offending character, byte count or length, so only that part is
    // matched.
    QVERIFY2(outcome.reason.contains(reasonPart), qPrintable(outcome.reason));
    QCOMPARE(outputEntries(env), QStringList());
}

void TestExport::diskFull()
{
    QFETCH(Format, format);
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    // The database export replaces an earlier file: a failed one must keep it.
    const QString earlier = UserExport::filePath(Format::Database);
    if (format == Format::Database)
        writeFile(earlier, "an earlier export");

    UserExport::Outcome outcome;
    {
        // 512 bytes is below every export's size, even for three records, so each format hits the
        // limit. The scope ends before any check, so QCOMPARE failures run with the normal limit.
        FileSizeLimit limit(512);
        outcome = UserExport::exportTo(format);
    }
    QCOMPARE(outcome.status, Status::DiskFull);
    if (format == Format::Database) {
        QCOMPARE(outputEntries(env), QStringList{"outuser.mdb"});
        QCOMPARE(contentOf(earlier), QByteArray("an earlier export"));
    } else {
        // Other formats must leave no partial or temporary file after a failed write.
        QCOMPARE(outputEntries(env), QStringList());
    }
}

void TestExport::readOnlyFolder()
{
    // Folder permission bits do not stop the superuser, so the ReadOnly outcome cannot occur.
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    QFile::setPermissions(outputFolder(env), QFile::ReadOwner | QFile::ExeOwner);
    const Status status = UserExport::exportTo(Format::Html).status;
    // Write permission is restored before comparing, because a failing QCOMPARE returns at once
    // and would leave a folder the environment could not clean up.
    QFile::setPermissions(outputFolder(env), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(status, Status::ReadOnly);
}

// Names are cut to at most 10 GBK bytes without splitting a character. "a极限工作电压" keeps 1 + 4 × 2 =
// 9 bytes, since the next character would make 11.
void TestExport::dbaseFieldNames_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << "型号"
                           << "型号";
    QTest::newRow("exactly 10 bytes") << "可代换的型"
                                      << "可代换的型";
    QTest::newRow("cut between characters") << "极限工作电压"
                                            << "极限工作电";
    QTest::newRow("cut would split a character") << "a极限工作电压"
                                                 << "a极限工作";
    QTest::newRow("ASCII") << "ABCDEFGHIJKL"
                           << "ABCDEFGHIJ";
}

void TestExport::dbaseFieldNames()
{
    QFETCH(QString, column);
    // The expected name is given as text and encoded here, so the comparison is byte for byte.
    QFETCH(QString, name);
    // GB18030 and GBK agree on these characters.
    QCOMPARE(DbaseWriter::fieldName(column), toGb18030(name));
}

void TestExport::excelStringTable_data()
{
    QTest::addColumn<QList<QVariantList>>("records");
    // A string much longer than one record goes on in CONTINUE records.
    QTest::newRow("one long string") << QList<QVariantList>{{QStringLiteral("长").repeated(9000), "a"}};
    // Surrogate pairs across the record boundary.
    QTest::newRow("pairs") << QList<QVariantList>{{QStringLiteral("😀").repeated(5000), "b"}};
    // 20000 single-byte characters force the continuation records, and the second cell, "ü", is a
    // short string written after them.
    QTest::newRow("one-byte string across records") << QList<QVariantList>{{QString(20000, 'x'), "ü"}};
    // More than 109 sectors of allocation table: the compound file's extension sectors.
    QList<QVariantList> large;
    // 520 values of 8000 two-byte characters give about 8.3 MB of string data, enough for the
    // allocation table to need extension sectors.
    for (int i = 0; i < 520; ++i)
        large.append(
            {QStringLiteral("%1-").arg(i) + QStringLiteral("大").repeated(8000), QString::number(i)});
    QTest::newRow("8 MB workbook") << large;
}

void TestExport::excelStringTable()
{
    QFETCH(QList<QVariantList>, records);
    // Writes to a temporary folder of its own, without TestEnv or the user database.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xls"));
    const ExportTable table{{"长值", "短值"}, records};
    QVERIFY(writeFileAtomically(path, ExcelWriter::write(QStringLiteral("authors"), table)));
    const ReadBack back = readBack(QStringLiteral("excel"), path);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.columns, QJsonArray({"长值", "短值"}));
    // Rows are compared the same way as an Excel export, so empty cells read back as null.
    QCOMPARE(back.rows, expectedRows(Format::Excel, records));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
