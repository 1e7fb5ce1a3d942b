/*
 * Checks the core helpers against a temporary program folder: initTestCase points ProgramFolder at
 * a QTemporaryDir and fills its pic folder with files, a directory and a link out of it. cleanup
 * runs after every test and removes the settings file, clears the test password and closes
 * SettingsRow, so that no test sees another's password or open settings row. The cases cover
 * picture codes, where the password comes from, connection strings, paths, column names, the
 * record table's schema and the SettingsRow flags.
 */
#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/picturecode.h"
#include "core/programfolder.h"
#include "core/transistor.h"
#include "data/settingsrow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pictureCode_data();
    void pictureCode();
    void passwordSetting();
    void connectionStringParsesBack();
    void databasePaths();
    void captionAndColumns();
    void recordTable();
    void settingsRowWithoutConnection();
    void settingsRowWrite();

private:
    void touch(const QString& relative);
    QTemporaryDir m_dir;
};

// Creates an empty file below the temporary folder, making its parent folders first. A failing
// QVERIFY here returns only from this helper.
void TestCore::touch(const QString& relative)
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void TestCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ProgramFolder::setPath(m_dir.path());
    for (const char* name :
         {"pic/0.jpg", "pic/3.jpg", "pic/59.jpg", "pic/60.jpg", "pic/3user.jpg", "pic/19USER.JPG",
          "pic/20user.jpg", "pic/no.jpg", "pic/1/2.jpg", "x.jpg", "outside.jpg"})
        touch(QString::fromLatin1(name));
    // pic/5.jpg is a directory, so code 5 must not resolve to it.
    QVERIFY(QDir().mkpath(m_dir.filePath("pic/5.jpg")));
    // pic/7.jpg is a link to a file outside pic, so code 7 must not resolve through it.
    QVERIFY(QFile::link(m_dir.filePath("outside.jpg"), m_dir.filePath("pic/7.jpg")));
}

void TestCore::cleanupTestCase()
{
    ProgramFolder::setPath(QString());
}

void TestCore::cleanup()
{
    // The settings file that DbFiles::password reads, as passwordSetting shows.
    QFile::remove(m_dir.filePath("quarvel.conf"));
    DbFiles::setPasswordForTests(QString());
    SettingsRow::close();
}

void TestCore::pictureCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file"); // below pic/

    // clang-format off
    QTest::newRow("built-in") << "3" << "3.jpg";
    QTest::newRow("first") << "0" << "0.jpg";
    QTest::newRow("last") << "59" << "59.jpg";
    QTest::newRow("blanks around") << "  3 " << "3.jpg";
    QTest::newRow("user slot") << "3user" << "3user.jpg";
    QTest::newRow("user slot upper case") << "3USER" << "3user.jpg";
    QTest::newRow("file name upper case") << "19user" << "19USER.JPG";
    // A code whose file does not exist falls back to no.jpg.
    QTest::newRow("missing file") << "4" << "no.jpg";
    QTest::newRow("NO") << "NO" << "no.jpg";
    QTest::newRow("no") << "no" << "no.jpg";
    QTest::newRow("empty") << "" << "no.jpg";
    QTest::newRow("any code with its file") << "60" << "60.jpg";
    QTest::newRow("user code with its file") << "20user" << "20user.jpg";
    QTest::newRow("above 59 without a file") << "61" << "no.jpg";
    QTest::newRow("huge number") << "99999999999999999999" << "no.jpg";
    QTest::newRow("negative") << "-1" << "no.jpg";
    QTest::newRow("blank inside") << "3 user" << "no.jpg";
    QTest::newRow("with extension") << "3.jpg" << "no.jpg";
    // Codes that would reach outside pic, or into a sub-folder, all fall back to no.jpg.
    QTest::newRow("parent folder") << "../x" << "no.jpg";
    QTest::newRow("parent folder alone") << ".." << "no.jpg";
    QTest::newRow("sub-folder") << "1/2" << "no.jpg";
    QTest::newRow("directory") << "5" << "no.jpg";
    QTest::newRow("link leading out") << "7" << "no.jpg";
    // clang-format on
}

void TestCore::pictureCode()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    // The whole resolved path is compared, so both the folder and the exact letter case of the
    // file name count.
    QCOMPARE(PictureCode::resolve(code), m_dir.path() + "/pic/" + file);
}

void TestCore::passwordSetting()
{
    // The program's own password when the setting is absent.
    const QString builtIn = QStringLiteral("甴nokeēéōúèǎ");
    // The length in UTF-16 units guards the literal's encoding.
    QCOMPARE(builtIn.size(), 11);
    QCOMPARE(DbFiles::password(), builtIn);

    {
        QSettings conf(m_dir.filePath("quarvel.conf"), QSettings::IniFormat);
        conf.setValue("Database/Password", QStringLiteral("密码ab"));
    }
    QCOMPARE(DbFiles::password(), QStringLiteral("密码ab"));

    // A test password takes precedence over the settings file; clearing it goes back to the file's
    // value.
    DbFiles::setPasswordForTests(QStringLiteral("t"));
    QCOMPARE(DbFiles::password(), QStringLiteral("t"));
    DbFiles::setPasswordForTests(QString());
    QCOMPARE(DbFiles::password(), QStringLiteral("密码ab"));
}

void TestCore::connectionStringParsesBack()
{
    const QString path = DbFiles::userPath();
    // The path and the password are embedded between fixed fields of the connection string.
    QCOMPARE(DbFiles::connectionString(path),
             "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                 ";Jet OLEDB:Database Password=甴nokeēéōúèǎ;Persist Security Info=False;");
    ConnectionInfo info = parseConnectionString(DbFiles::connectionString(path));
    QCOMPARE(info.path, path);
    QCOMPARE(info.password, DbFiles::password());

    {
        QSettings conf(m_dir.filePath("quarvel.conf"), QSettings::IniFormat);
        conf.setValue("Database/Password", QStringLiteral("密码 ab"));
    }
    info = parseConnectionString(DbFiles::connectionString(path));
    QCOMPARE(info.password, QStringLiteral("密码 ab"));

    // A folder or password holding the separator still reads back whole.
    DbFiles::setPasswordForTests(QStringLiteral("\"a;b\"c "));
    // A path holding both ";" and "=" must not be split at them.
    const QString oddPath = QStringLiteral("/tmp/a;b=c/data.pvq");
    info = parseConnectionString(DbFiles::connectionString(oddPath));
    QCOMPARE(info.path, oddPath);
    QCOMPARE(info.password, QStringLiteral("\"a;b\"c "));
}

void TestCore::databasePaths()
{
    QCOMPARE(DbFiles::systemPath(), m_dir.path() + "/data.pvq");
    QCOMPARE(DbFiles::contrastPath(), m_dir.path() + "/Contrast.pvq");
    QCOMPARE(DbFiles::templatePath(), m_dir.path() + "/template/outuser.pvq");
    // ProgramFolder::file resolves ".." within the relative path.
    QCOMPARE(ProgramFolder::file("pic/../wall/a.jpg"), m_dir.path() + "/wall/a.jpg");
}

void TestCore::captionAndColumns()
{
    QCOMPARE(resultCaption(kSystemDbName, 12), QStringLiteral("系统数据库 [12] 条数据"));
    QCOMPARE(resultCaption(kUserDbName, 0), QStringLiteral("用户数据库 [0] 条数据"));
    // The record table has 19 columns.
    QCOMPARE(Transistor::columns().size(), 19);
    QCOMPARE(Transistor::column(Transistor::Model), QStringLiteral("型号"));
    QCOMPARE(Transistor::column(Transistor::WTest), QStringLiteral("wtest"));
    QCOMPARE(Transistor::heading(Transistor::ComponentType), QStringLiteral("元器件类型"));
    QCOMPARE(Transistor::heading(Transistor::Remarks), QStringLiteral("备注"));
}

void TestCore::recordTable()
{
    // A database with an empty password is enough to check the table's schema.
    auto db = createDatabase(m_dir.filePath("record.pvq"), QString());
    db->exec(Transistor::createTableSql());
    QStringList columns;
    for (int i = 0; i < Transistor::kColumnCount; ++i) {
        const QString name = Transistor::column(Transistor::Column(i));
        columns << name;
        const QString type =
            db->scalar("select type from pragma_table_info('transistor') where name = ?", {name}).toString();
        // Columns from VTest onwards are REAL and the ones before are TEXT.
        QCOMPARE(type, i >= Transistor::VTest ? QStringLiteral("REAL") : QStringLiteral("TEXT"));
    }
    QCOMPARE(db->scalar("select count(*) from pragma_table_info('transistor')").toInt(), 19);
    // A number stored in a base-unit column reads back as the same double.
    db->exec("insert into transistor (vtest) values (?)", {0.0029996999999999997});
    QVERIFY(db->scalar("select vtest from transistor").toDouble() == 0.0029996999999999997);
}

void TestCore::settingsRowWithoutConnection()
{
    try {
        // With no settings file open, reading a flag throws DbError ObjectNotSet, and its
        // description names set.pvq.
        SettingsRow::flag(Setting::DailyBackup);
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.number(), ErrNo::ObjectNotSet);
        QVERIFY(e.description().contains(QStringLiteral("set.pvq"))); // says what is missing
    }
    QVERIFY_THROWS_EXCEPTION(DbError, SettingsRow::setFlag(Setting::DailyBackup, true));
}

void TestCore::settingsRowWrite()
{
    const QString path = m_dir.filePath("set.pvq");
    {
        auto db = createDatabase(path, DbFiles::password());
        db->exec("create table mainsetdata (picpath TEXT, mebackcolor TEXT, toolbarcolor INTEGER, toolbfix "
                 "TEXT, today TEXT, showwin TEXT, easyshow INTEGER, ynindex INTEGER, ynstart TEXT, zhy_msg "
                 "TEXT, del TEXT, auto TEXT)");
        // One settings row, with the daily backup off and easyshow set to 1.
        db->exec("insert into mainsetdata (today, easyshow) values ('0', 1)");
        // The file refuses to switch the backup off again, so that that save fails.
        db->exec(
            "create trigger refuse before update on mainsetdata when old.today = '1' and new.today = '0' "
            "begin select raise(abort, 'refused'); end");
    }
    SettingsRow::open(path);
    QVERIFY(SettingsRow::isOpen());

    QCOMPARE(SettingsRow::flag(Setting::DailyBackup), SettingsRow::Flag::Off);
    // Switching the backup on writes '1' into today.
    SettingsRow::setFlag(Setting::DailyBackup, true);
    QCOMPARE(SettingsRow::flag(Setting::DailyBackup), SettingsRow::Flag::On);
    {
        auto db = Database::open(path, DbFiles::password());
        QCOMPARE(db->scalar("select today from mainsetdata").toString(), QStringLiteral("1"));
    }

    // The trigger aborts the update, so setFlag throws, and the flag still reads On.
    QVERIFY_THROWS_EXCEPTION(DbError, SettingsRow::setFlag(Setting::DailyBackup, false));
    QCOMPARE(SettingsRow::flag(Setting::DailyBackup), SettingsRow::Flag::On);
    // The failed value does not ride along with the next save.
    SettingsRow::setFlag(Setting::ListOnOpen, false);
    auto db = Database::open(path, DbFiles::password());
    QCOMPARE(db->scalar("select today from mainsetdata").toString(), QStringLiteral("1"));
    QCOMPARE(db->scalar("select easyshow from mainsetdata").toInt(), 0);

    // A settings file without its row does not open.
    db->exec("delete from mainsetdata");
    // Reopening the file once its row is gone throws, and SettingsRow stays closed.
    SettingsRow::close();
    QVERIFY_THROWS_EXCEPTION(DbError, SettingsRow::open(path));
    QVERIFY(!SettingsRow::isOpen());
}

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
