/*
 * Exercises the storage layer through Qt Test: opening password-stamped files, the DbError numbers
 * and user-facing texts that engine failures turn into, connection-string parsing, the LIKE
 * operator's case folding and wildcards, Recordset navigation and editing, RecordBinding refresh,
 * attached files, transactions and backups. Before each test function runs, init() gives it a
 * fresh temporary directory, and most slots first call makeTable() there to build a small sample
 * table and then reopen it. Failures are checked by DbError number, usually through errorOf(), and
 * by text only where the text itself is under test. Only the like rows share state: one database
 * kept in members across all of them.
 */
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "storage/recordset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Default password for stamped files; its non-ASCII characters carry the password handling beyond
// ASCII, and the wrong-password row in openFailures_data differs from it only in the last
// character.
const QString kPassword = QStringLiteral("甴nokeēéōúèǎ");

// Builds a provider-style connection string with Data Source and password keys; the password goes
// in unquoted, and parseConnectionString and RecordBinding are expected to pick the path and
// password back out of it.
QString connection(const QString& path, const QString& password = kPassword)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
           QStringLiteral(";Jet OLEDB:Database Password=") + password +
           QStringLiteral(";Persist Security Info=False;");
}

// Runs f and returns the number of the DbError it throws, or 0 when it returns normally, so
// comparing with an ErrNo value checks both that it failed and how; any other exception type
// passes through.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Each private slot is one Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestPlatformDb : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before every test function and before every data row, which is why rows
    // can reuse file names such as f.pvq and nav.pvq without meeting an earlier row's file.
    void init();

    void openFailures_data();
    void openFailures();
    void errorClasses();
    void errorTextsUsersMeet();
    void connectionString_data();
    void connectionString();

    void like_data();
    void like();
    void likeNullMatchesNothing();
    void caseVariantsFollowQtFolding();

    void navigation_data();
    void navigation();
    void addNewAndUpdate();
    void deleteOneOfIdenticalRows();
    void deleteOfVanishedRowFails();
    void readOnlyStatement();
    void lazyValues();
    void closedRecordset();

    void bindingRefresh();
    void bindingFailedRefreshKeepsPrevious();

    void transactionSpansAttachedFile();
    void readOnlyFolderNamed();
    void attachRefusals();
    void backupToFile();

private:
    // Creates a file under m_dir and returns its path; an empty password gives a file without a
    // stamp, which openFailures shows opening with any password.
    QString makeTable(const QString& name, int rows, const QString& password = kPassword);
    // Replaced in init(), so the previous directory and its files go away when the old
    // QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not touched by init(), so the like database stays in place for every data row of like().
    QTemporaryDir m_likeDir; // one database for every row of the like table
    // Created lazily by the first like row and reused by the rest.
    std::shared_ptr<Database> m_likeDb;
};

void TestPlatformDb::init()
{
    // Assigning the new pointer destroys the previous QTemporaryDir, which removes that test's
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A stamped file with table t(a TEXT, b REAL) holding rows ("r0", 0.0) ... in rowid order.
QString TestPlatformDb::makeTable(const QString& name, int rows, const QString& password)
{
    const QString path = m_dir->filePath(name);
    // createDatabase on a path that already exists throws TableExists (see errorClasses), so each
    // name may be made only once per directory.
    auto db = createDatabase(path, password);
    db->exec(QStringLiteral("create table t (a TEXT, b REAL)"));
    // One transaction for all inserts, so the rows land in a single commit.
    db->begin();
    for (int i = 0; i < rows; ++i)
        db->exec(QStringLiteral("insert into t values (?, ?)"), {QStringLiteral("r%1").arg(i), double(i)});
    db->commit();
    return path;
}

void TestPlatformDb::openFailures_data()
{
    // kind selects how the file at the path is prepared before the open.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("password");
    // A table name the open must find, or empty for no such check.
    QTest::addColumn<QString>("table");
    // Expected DbError number, with 0 meaning the open must succeed.
    QTest::addColumn<long>("error");

    QTest::newRow("missing file") << "missing" << kPassword << "t" << ErrNo::NoDatabase;
    QTest::newRow("text file") << "text" << kPassword << "" << ErrNo::NoDatabase;
    QTest::newRow("empty file") << "empty" << kPassword << "" << ErrNo::NoDatabase;
    QTest::newRow("folder") << "folder" << kPassword << "" << ErrNo::NoDatabase;
    // A required table that the file lacks is reported in the same class as a missing file.
    QTest::newRow("no such table") << "stamped" << kPassword << "transistor" << ErrNo::NoDatabase;
    QTest::newRow("table name ignores case") << "stamped" << kPassword << "T" << 0L;
    QTest::newRow("wrong password") << "stamped" << QStringLiteral("甴nokeēéōúèa") << "t"
                                    << ErrNo::BadPassword;
    // A stamped file refuses the empty password instead of treating it as "no password".
    QTest::newRow("empty password on stamped") << "stamped"
                                               << ""
                                               << "" << ErrNo::BadPassword;
    QTest::newRow("right password") << "stamped" << kPassword << "t" << 0L;
    // A file created without a password opens with any password given.
    QTest::newRow("unstamped, any password") << "unstamped"
                                             << "whatever"
                                             << "t" << 0L;
    // Clearing the password with setPassword(QString()) removes the stamp, and the file then
    // behaves like one that never had it.
    QTest::newRow("stamp removed, any password") << "unstamped-later"
                                                 << "x"
                                                 << "t" << 0L;
}

void TestPlatformDb::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(QString, table);
    QFETCH(long, error);

    // Every kind except folder uses f.pvq; for missing nothing is written, so the path does not
    // exist.
    QString path = m_dir->filePath(QStringLiteral("f.pvq"));
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Text that is not a database header, so the open must reject the file rather than read
        // it.
        f.write("Standard Jet DB, or not at all\r\n");
    } else if (kind == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("folder")) {
        // The directory path itself is used as the data source.
        path = m_dir->path();
    } else if (kind == QLatin1String("stamped")) {
        makeTable(QStringLiteral("f.pvq"), 1);
    } else if (kind == QLatin1String("unstamped")) {
        makeTable(QStringLiteral("f.pvq"), 1, QString());
    } else if (kind == QLatin1String("unstamped-later")) {
        makeTable(QStringLiteral("f.pvq"), 1);
        // Opens with the right password, then clears it, so the next open sees a file whose stamp
        // was removed.
        Database::open(path, kPassword)->setPassword(QString());
    }

    try {
        auto db = Database::open(path, password, table);
        // On a row that expects an error, reaching this line means the open wrongly succeeded and
        // the comparison fails.
        QCOMPARE(0L, error);
        // Confirms the single row written by makeTable is readable through the new connection.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    } catch (const DbError& e) {
        // Also catches a row expecting 0 that threw, since the thrown number then differs from 0.
        QCOMPARE(e.number(), error);
        // The message must never echo the password the caller supplied.
        if (!password.isEmpty())
            QVERIFY(!e.description().contains(password));
    }
    // Opening never creates a file.
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path));
}

void TestPlatformDb::errorClasses()
{
    const QString path = makeTable(QStringLiteral("e.pvq"), 1);
    auto db = Database::open(path, kPassword);
    // A second create of an existing table maps to TableExists.
    QCOMPARE(errorOf([&] { db->exec(QStringLiteral("create table t (x)")); }), ErrNo::TableExists);
    // Querying an unknown table falls into the missing-database class, not Other.
    QCOMPARE(errorOf([&] { db->scalar(QStringLiteral("select * from nothere")); }), ErrNo::NoDatabase);
    // Syntax errors and the wrong count of bound values both fall into Other.
    QCOMPARE(errorOf([&] { db->exec(QStringLiteral("selec oops")); }), ErrNo::Other);
    QCOMPARE(errorOf([&] { db->exec(QStringLiteral("insert into t values (?, ?)"), {1}); }), ErrNo::Other);
    // Creating over an existing file reports the same class as creating an existing table.
    QCOMPARE(errorOf([&] { createDatabase(path, kPassword); }), ErrNo::TableExists);

    // Another connection holding the write lock: the file is in use.
    auto other = Database::open(path, kPassword);
    // An open write transaction on the second connection holds the lock while db tries to write.
    other->begin();
    other->exec(QStringLiteral("insert into t values ('x', 1)"));
    QCOMPARE(errorOf([&] { db->exec(QStringLiteral("insert into t values ('y', 2)")); }), ErrNo::FileInUse);
    // Releasing the lock lets the same insert through; exec returns the number of changed rows.
    other->rollback();
    QCOMPARE(db->exec(QStringLiteral("insert into t values ('y', 2)")), 1);
    // Opening a file another program holds locked is the same case, not a missing database.
    other->exec(QStringLiteral("begin exclusive"));
    // The table check on open has to read the locked file, and that fails as FileInUse.
    QCOMPARE(errorOf([&] { Database::open(path, kPassword, QStringLiteral("t")); }), ErrNo::FileInUse);
    other->rollback();

    // Doubles go in as doubles, so '=' finds them again.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where b = ?"), {2.0}).toInt(), 1);
    QCOMPARE(db->scalar(QStringLiteral("select typeof(b) from t where a = 'y'")).toString(),
             QStringLiteral("real"));
}

// What users meet is told in Chinese by what happened; the engine's English never shows.
void TestPlatformDb::errorTextsUsersMeet()
{
    // 300 rows spread the table over several pages, so the damage written later lands inside table
    // data.
    const QString path = makeTable(QStringLiteral("m.pvq"), 300);
    // Returns the caught DbError, or a number-0 error with an empty text when nothing was thrown,
    // so the number check below fails and names the case.
    const auto failure = [](const std::function<void()>& f) -> DbError {
        try {
            f();
        } catch (const DbError& e) {
            return e;
        }
        return DbError(0, QString());
    };
    // One provoked failure: its expected number, a phrase the description must contain, and
    // optionally a different phrase for the cause.
    struct Case
    {
        const char* name;
        std::function<void(Database&)> provoke;
        long number;
        const char* says;
        const char* cause = nullptr; // when it names more than the description
    };
    const QList<Case> cases = {
        {"read-only file",
         [](Database& db) {
             // query_only makes the connection refuse writes even though the file itself is
             // writable.
             db.exec(QStringLiteral("pragma query_only = 1"));
             db.exec(QStringLiteral("insert into t values ('x', 1)"));
         },
         ErrNo::ReadOnly, "只读"},
        {"disk full",
         [](Database& db) {
             // Caps the file at its current page count, so the inserts below run out of pages and
             // report DiskFull.
             db.exec(QStringLiteral("pragma max_page_count = %1")
                         .arg(db.scalar(QStringLiteral("pragma page_count")).toInt()));
             // When the error leaves the loop, the Transaction's destructor rolls back, as
             // transactionSpansAttachedFile shows, which keeps the row count at 300 for the check
             // after the loop.
             Transaction t(db);
             for (int i = 0; i < 2000; ++i)
                 db.exec(QStringLiteral("insert into t values (?, 1)"), {QString(200, QLatin1Char('x'))});
             t.commit();
         },
         ErrNo::DiskFull, "磁盘已满"},
        {"missing column", [](Database& db) { db.scalar(QStringLiteral("select 型号 from t")); },
         ErrNo::Other, "没有字段“型号”"},
        {"missing column written",
         [](Database& db) { db.exec(QStringLiteral("insert into t (型号) values (1)")); }, ErrNo::Other,
         "数据表 t 缺少列“型号”"},
        {"missing table", [](Database& db) { db.scalar(QStringLiteral("select * from transistor")); },
         ErrNo::NoDatabase, "未找到数据库", "没有数据表 transistor"},
        {"longer than the database takes",
         [](Database& db) {
             // Lowers this connection's length limit on the raw engine handle to 100, so the
             // 200-character value below is too long.
             sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, 100);
             db.exec(QStringLiteral("insert into t values (?, 1)"), {QString(200, QLatin1Char('x'))});
         },
         ErrNo::Other, "内容太长"},
        {"table exists", [](Database& db) { db.exec(QStringLiteral("create table t (x)")); },
         ErrNo::TableExists, "已存在"},
        {"refused write",
         [](Database& db) {
             // The trigger aborts every insert with its own message, which the expected text
             // carries in parentheses. It stays in the file, which is why this case comes last.
             db.exec(QStringLiteral(
                 "create trigger no before insert on t begin select raise(abort, '不行'); end"));
             db.exec(QStringLiteral("insert into t values ('x', 1)"));
         },
         ErrNo::Other, "拒绝了这次写入（不行）"},
    };
    // Any run of three ASCII letters counts as leaked engine text. It is applied only to
    // descriptions, so a cause may still name a table such as transistor.
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    for (const Case& c : cases) {
        auto db = Database::open(path, kPassword);
        const DbError e = failure([&] { c.provoke(*db); });
        QVERIFY2(e.number() == c.number, c.name);
        // On failure the message shows the actual description.
        QVERIFY2(e.description().contains(QString::fromUtf8(c.says)), qPrintable(e.description()));
        QVERIFY2(!english.match(e.description()).hasMatch(), qPrintable(e.description()));
        // The cause says what happened without the conclusion, for a caller that says its own.
        QVERIFY2(e.cause().contains(QString::fromUtf8(c.cause ? c.cause : c.says)), qPrintable(e.cause()));
        // The cause must not carry the closing phrase that the description adds.
        QVERIFY2(!e.cause().contains(QStringLiteral("未作任何更改")), qPrintable(e.cause()));
    }
    // All the provoked failures, disk full included, left the 300 rows as they were.
    QCOMPARE(Database::open(path, kPassword)->scalar(QStringLiteral("select count(*) from t")).toInt(), 300);

    // Damaged pages: opening or reading the file says so.
    {
        // Overwrites 4096 bytes from the middle of the file with a constant byte, corrupting pages
        // in use.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(4096, char(0x5A)));
    }
    // Either the open or the full scan over column a has to reach a damaged page, and both are
    // accepted as long as the number is Damaged.
    const DbError e = failure(
        [&] { Database::open(path, kPassword)->scalar(QStringLiteral("select sum(length(a)) from t")); });
    QCOMPARE(e.number(), ErrNo::Damaged);
    // Damage reports keep the engine's English out of the description too.
    QVERIFY(!english.match(e.description()).hasMatch());
}

void TestPlatformDb::connectionString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");

    // The path keeps its embedded space, since only ';' separates keys.
    QTest::newRow("jet") << connection(QStringLiteral("/a b/data.pvq")) << "/a b/data.pvq" << kPassword;
    // A Pwd key alone gives the password with an empty path.
    QTest::newRow("pwd") << QStringLiteral(";Pwd=") + kPassword << "" << kPassword;
    QTest::newRow("pwd with source") << QStringLiteral("Data Source=/x/u.pvq;Pwd=p;") << "/x/u.pvq"
                                     << "p";
    // Without any password key the parsed password is empty.
    QTest::newRow("no password") << QStringLiteral("Data Source=/t/o.pvq;Persist Security Info=False;")
                                 << "/t/o.pvq"
                                 << "";
    // Quotes protect the ';' inside the value, and a doubled quote stands for one: "a;b""c" gives
    // a;b"c.
    QTest::newRow("quoted with ;") << QStringLiteral("Data Source=/d.pvq;Pwd=\"a;b\"\"c\";") << "/d.pvq"
                                   << "a;b\"c";
}

void TestPlatformDb::connectionString()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, password);
    const ConnectionInfo info = parseConnectionString(text);
    QCOMPARE(info.path, path);
    QCOMPARE(info.password, password);
}

void TestPlatformDb::like_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    // Rows with an escape add the ESCAPE clause; without one, '!' is an ordinary character.
    QTest::addColumn<QString>("escape"); // empty: no ESCAPE clause
    QTest::addColumn<bool>("match");

    QTest::newRow("ascii case") << "3dd15a"
                                << "3DD15A"
                                << "" << true;
    QTest::newRow("different text") << "3DD15"
                                    << "3DD15A"
                                    << "" << false;
    // Greek, accented Latin and CJK rows check case folding beyond ASCII; CJK has no case, so only
    // exact characters match.
    QTest::newRow("greek lower vs upper") << "β120"
                                          << "Β120"
                                          << "" << true;
    QTest::newRow("greek upper vs lower") << "Β120"
                                          << "%β%"
                                          << "" << true;
    QTest::newRow("accented") << "ÉTÉ"
                              << "été"
                              << "" << true;
    QTest::newRow("cjk unchanged") << "未知放大倍数"
                                   << "%放大%"
                                   << "" << true;
    QTest::newRow("cjk differs") << "未知"
                                 << "末知"
                                 << "" << false;
    QTest::newRow("percent inside") << "2SC1815"
                                    << "2S%15"
                                    << "" << true;
    QTest::newRow("percent only") << ""
                                  << "%%"
                                  << "" << true;
    // The first "ab" in abcabd is a false start, so '%' must give it up and retry at the later
    // one.
    QTest::newRow("percent backtracks") << "abcabd"
                                        << "%abd"
                                        << "" << true;
    QTest::newRow("percent no match") << "abcabc"
                                      << "%abd%"
                                      << "" << false;
    // '_' stands for exactly one character, CJK included, and never for none.
    QTest::newRow("underscore one letter") << "BC547"
                                           << "BC_47"
                                           << "" << true;
    QTest::newRow("underscore one cjk") << "场效应管"
                                        << "场_应管"
                                        << "" << true;
    QTest::newRow("underscore not empty") << "BC47"
                                          << "BC_47"
                                          << "" << false;
    // Escaped '%' matches only a literal percent sign, as the next row confirms.
    QTest::newRow("escaped percent") << "50%"
                                     << "50!%"
                                     << "!" << true;
    QTest::newRow("escaped percent literal") << "50x"
                                             << "50!%"
                                             << "!" << false;
    QTest::newRow("escaped underscore") << "a_b"
                                        << "%!_%"
                                        << "!" << true;
    QTest::newRow("escaped underscore literal") << "ab"
                                                << "a!_b"
                                                << "!" << false;
    // Two escape characters in a row stand for one literal escape character.
    QTest::newRow("escaped escape") << "a!b"
                                    << "a!!b"
                                    << "!" << true;
    QTest::newRow("no escape: ! plain") << "a!b"
                                        << "a!b"
                                        << "" << true;
}

void TestPlatformDb::like()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, escape);
    QFETCH(bool, match);

    // The database lives in m_likeDir, which init() leaves alone, and is created without a
    // password.
    if (!m_likeDb) {
        m_likeDb = createDatabase(m_likeDir.filePath(QStringLiteral("l.pvq")), QString());
        // One exec runs both statements; synchronous off speeds up the writes repeated for each
        // row.
        m_likeDb->exec(QStringLiteral("create table t (a TEXT, b REAL); pragma synchronous = off"));
    }
    auto db = m_likeDb;
    // Clears the rows left by the previous data row, so the rowids below start at 1 again.
    db->exec(QStringLiteral("delete from t"));
    // The direct form binds text and pattern as values, without a table.
    const QVariant r = escape.isEmpty()
                           ? db->scalar(QStringLiteral("select ? like ?"), {text, pattern})
                           : db->scalar(QStringLiteral("select ? like ? escape ?"), {text, pattern, escape});
    QCOMPARE(r.toInt(), match ? 1 : 0);

    // The same through a table, where the pattern is compiled once for all rows; the middle row
    // (rowid 2) has another text in between.
    db->exec(QStringLiteral("insert into t (a) values (?), ('zzz'), (?)"), {text, text});
    const QVariant n =
        escape.isEmpty()
            ? db->scalar(QStringLiteral("select count(*) from t where a like ? and rowid <> 2"), {pattern})
            : db->scalar(QStringLiteral("select count(*) from t where a like ? escape ? and rowid <> 2"),
                         {pattern, escape});
    // With 'zzz' left out by rowid, a match must count both copies and a mismatch neither.
    QCOMPARE(n.toInt(), match ? 2 : 0);
}

void TestPlatformDb::likeNullMatchesNothing()
{
    const QString path = makeTable(QStringLiteral("n.pvq"), 2);
    auto db = Database::open(path, kPassword);
    // Adds a Null in column a beside the two rows r0 and r1.
    db->exec(QStringLiteral("insert into t (a) values (null)"));
    // '%' matches the two texts but not the Null.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where a like '%'")).toInt(), 2);
    // For the Null row like gives Null and "not" keeps it Null, so only r1 counts.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where not (a like 'r0')")).toInt(), 1);
    QVERIFY(db->scalar(QStringLiteral("select null like 'a'")).isNull());
    QVERIFY(db->scalar(QStringLiteral("select 'a' like ?"), {QVariant()}).isNull());
    // An escape of more than one character is rejected in the Other class.
    QCOMPARE(errorOf([&] { db->scalar(QStringLiteral("select 'a' like 'a' escape '!!'")); }), ErrNo::Other);
}

// The case-fold table is written at build time: it must hold what Qt folds at run time, every
// character of a class leading to the whole class, in code point order after the folded one.
void TestPlatformDb::caseVariantsFollowQtFolding()
{
    // Maps each case-folded character to every character that folds to it; the ascending loop
    // leaves each list in code point order.
    QMap<char32_t, QList<char32_t>> classes;
    // Starts above ASCII, so ASCII letters form no classes here.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded != c)
            classes[folded].append(c);
    }
    // A sanity bound that the scan really found the Unicode case classes.
    QVERIFY(classes.size() > 1000);
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
        // Expected list: the folded character first, then its class in code point order.
        QStringList expected{QString::fromUcs4(&it.key(), 1)};
        for (char32_t c : it.value())
            expected << QString::fromUcs4(&c, 1);
        for (char32_t c : it.value()) {
            // Every member of a class, asked alone, must return the whole class in that order.
            const std::optional<QStringList> variants = likeCaseVariants(QString::fromUcs4(&c, 1), 100);
            QVERIFY(variants);
            QCOMPARE(*variants, expected);
        }
    }
    // Two characters multiply their classes; past the limit there are none.
    QStringList twoCharacters = *likeCaseVariants(QStringLiteral("βs"), 100);
    QCOMPARE(twoCharacters.size(), 6);
    QCOMPARE(twoCharacters.first(), QStringLiteral("βs"));
    QCOMPARE(twoCharacters.removeDuplicates(), 0);
    // Six characters with case variants go past the limit and return no list.
    QVERIFY(!likeCaseVariants(QStringLiteral("ββββββ"), 100));
    // A pasted text of a million characters: as itself when nothing in it folds, and left to the
    // like when its variants would come to millions of characters.
    const QString pasted(1000000, QChar(0x4E2D));
    // With nothing in it that folds, even a million characters return just the text itself.
    QCOMPARE(likeCaseVariants(pasted, 100), QStringList{pasted});
    QVERIFY(!likeCaseVariants(pasted + QStringLiteral("β"), 100));
    const char32_t astral = 0x10400; // folds with U+10428
    // The character above U+FFFF is a surrogate pair in the QString but counts as one character
    // with two variants; x adds none.
    QCOMPARE(likeCaseVariants(QString::fromUcs4(&astral, 1) + QStringLiteral("x"), 100)->size(), 2);
}

void TestPlatformDb::navigation_data()
{
    // A table (rows by rowid) with its clause, or without a table a statement read whole.
    QTest::addColumn<int>("rows");
    // An empty table name makes the row a read-only statement, given whole in sql.
    QTest::addColumn<QString>("table");
    // For a table, the clause that follows its name, here ordering or nothing.
    QTest::addColumn<QString>("sql");
    QTest::newRow("empty table") << 0 << "t"
                                 << "";
    QTest::newRow("three rows") << 3 << "t"
                                << "order by a";
    // The table name and clause keywords in another case must still work.
    QTest::newRow("three rows, name in other case") << 3 << "T"
                                                    << "ORDER BY a";
    QTest::newRow("three rows, read whole") << 3 << ""
                                            << "select a, b from t order by a";
}

void TestPlatformDb::navigation()
{
    QFETCH(int, rows);
    QFETCH(QString, table);
    QFETCH(QString, sql);
    const QString path = makeTable(QStringLiteral("nav.pvq"), rows);
    // rowsOf gives an updatable table source, and readOnly a statement read whole.
    Recordset rs(Database::open(path, kPassword),
                 table.isEmpty() ? RecordSource::readOnly(sql) : RecordSource::rowsOf(table, sql));

    QCOMPARE(rs.count(), rows);
    QCOMPARE(rs.fieldNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    if (rows == 0) {
        // An empty set is at the end and before the first at once, and moving leaves it there.
        QVERIFY(rs.atEnd() && rs.beforeFirst());
        QCOMPARE(errorOf([&] { rs.field(QStringLiteral("a")); }), ErrNo::NoCurrentRecord);
        rs.first();
        rs.next();
        rs.last();
        QVERIFY(rs.atEnd() && rs.beforeFirst());
        // On a table the missing current row is reported; on a read-only statement the refusal to
        // edit comes first, as Other.
        QCOMPARE(errorOf([&] { rs.removeCurrent(); }),
                 !table.isEmpty() ? ErrNo::NoCurrentRecord : ErrNo::Other);
        return;
    }

    // A non-empty set opens on its first row.
    QVERIFY(!rs.atEnd() && !rs.beforeFirst());
    QCOMPARE(rs.updatable(), !table.isEmpty());
    QCOMPARE(rs.text(QStringLiteral("A")), QStringLiteral("r0")); // names ignore case
    QStringList seen;
    for (; !rs.atEnd(); rs.next())
        seen << rs.field(0).toString();
    QCOMPARE(seen, (QStringList{"r0", "r1", "r2"}));
    // Past the last row the position equals the row count, 3.
    QCOMPARE(rs.position(), 3);
    QCOMPARE(errorOf([&] { rs.field(0); }), ErrNo::NoCurrentRecord);
    rs.next(); // stays at the end
    QVERIFY(rs.atEnd() && !rs.beforeFirst());

    // The last row is r2, with b 2.0.
    rs.last();
    QCOMPARE(rs.field(QStringLiteral("b")).toDouble(), 2.0);
    // Three steps back from row 2 pass rows 1 and 0 and leave the set before the first row.
    rs.previous();
    rs.previous();
    rs.previous();
    QVERIFY(rs.beforeFirst() && !rs.atEnd());
    QCOMPARE(errorOf([&] { rs.field(0); }), ErrNo::NoCurrentRecord);
    rs.first();
    QCOMPARE(rs.field(0).toString(), QStringLiteral("r0"));
    // An unknown field name is Other, not NoCurrentRecord.
    QCOMPARE(errorOf([&] { rs.field(QStringLiteral("nosuch")); }), ErrNo::Other);
}

void TestPlatformDb::addNewAndUpdate()
{
    const QString path = makeTable(QStringLiteral("add.pvq"), 2);
    auto db = Database::open(path, kPassword);
    // Only rows whose a matches the bound pattern r% are selected: r0 and r1.
    Recordset rs(db, RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("where a like ?"),
                                          {QStringLiteral("r%")}));
    QSignalSpy inserted(&rs, &Recordset::rowInserted);

    // Starts a new row whose values are pending; the field reads the pending value before submit.
    rs.addNew();
    // The single quote in the value must survive storage intact.
    rs.setField(QStringLiteral("a"), QStringLiteral("新'型号"));
    rs.setField(QStringLiteral("b"), 1e-05);
    QCOMPARE(rs.field(QStringLiteral("a")).toString(), QStringLiteral("新'型号"));
    // Submitting inserts the row, emits rowInserted once, and leaves it current at the end,
    // position 2.
    rs.submit();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(rs.count(), 3);
    QCOMPARE(rs.position(), 2);
    QCOMPARE(rs.field(QStringLiteral("a")).toString(), QStringLiteral("新'型号"));
    QCOMPARE(rs.field(QStringLiteral("b")).toDouble(), 1e-05);
    // The tiny double is stored as a double, so '=' with the same bound value finds it.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where b = ?"), {1e-05}).toInt(), 1);

    // An added row with nothing set holds Null everywhere.
    rs.addNew();
    rs.submit();
    QVERIFY(rs.field(0).isNull());
    // text() gives an empty string for a Null value.
    QCOMPARE(rs.text(QStringLiteral("a")), QString());

    // Changing the current row changes that row only.
    rs.first();
    // Changes only b of r0; r1 still holds its original 1.0.
    rs.setField(QStringLiteral("b"), 42.5);
    rs.submit();
    QCOMPARE(db->scalar(QStringLiteral("select b from t where a = 'r0'")).toDouble(), 42.5);
    QCOMPARE(db->scalar(QStringLiteral("select b from t where a = 'r1'")).toDouble(), 1.0);

    // Moving away from a changed row saves it; revert() drops the change.
    rs.setField(QStringLiteral("a"), QStringLiteral("moved"));
    // Moving to the next row saves the pending change on r0.
    rs.next();
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where a = 'moved'")).toInt(), 1);
    rs.setField(QStringLiteral("a"), QStringLiteral("dropped"));
    // revert() drops the pending change, and the row reads its stored value again.
    rs.revert();
    QCOMPARE(rs.field(QStringLiteral("a")).toString(), QStringLiteral("r1"));
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where a = 'dropped'")).toInt(), 0);

    // A new recordset over the whole table sees r0 renamed, r1 and the two added rows.
    Recordset again(db, RecordSource::rowsOf(QStringLiteral("t")));
    QCOMPARE(again.count(), 4);
}

void TestPlatformDb::deleteOneOfIdenticalRows()
{
    const QString path = makeTable(QStringLiteral("del.pvq"), 0);
    auto db = Database::open(path, kPassword);
    // Two rows equal in every column, plus one that the filter leaves out.
    db->exec(QStringLiteral("insert into t values ('same', 1), ('same', 1), ('other', 2)"));
    Recordset rs(db, RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("where a = ?"),
                                          {QStringLiteral("same")}));
    QSignalSpy removed(&rs, &Recordset::rowRemoved);
    QCOMPARE(rs.count(), 2);

    // Removing the current row deletes one of the two, shown by the count of 'same' going from 2
    // to 1.
    rs.removeCurrent();
    QCOMPARE(removed.count(), 1);
    // rowRemoved carries the index of the removed row, here 0.
    QCOMPARE(removed.first().first().toInt(), 0);
    QCOMPARE(rs.count(), 1);
    QCOMPARE(rs.position(), 0); // the next row is current
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t where a = 'same'")).toInt(), 1);
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t")).toInt(), 2);

    // Removing the last row leaves the empty state with atEnd and beforeFirst both true.
    rs.removeCurrent();
    QVERIFY(rs.atEnd() && rs.beforeFirst());
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

void TestPlatformDb::deleteOfVanishedRowFails()
{
    const QString path = makeTable(QStringLiteral("gone.pvq"), 2);
    auto db = Database::open(path, kPassword);
    Recordset rs(db, RecordSource::rowsOf(QStringLiteral("t")));
    // A second connection deletes r0 behind the recordset's back.
    Database::open(path, kPassword)->exec(QStringLiteral("delete from t where a = 'r0'"));
    // Deleting a row that is no longer in the table fails in the Other class.
    QCOMPARE(errorOf([&] { rs.removeCurrent(); }), ErrNo::Other);
    QCOMPARE(rs.count(), 2);       // nothing reported as deleted
    QVERIFY(rs.field(0).isNull()); // the vanished row reads as Null
    // Saving a change to the vanished row fails the same way.
    QCOMPARE(errorOf([&] {
                 rs.setField(QStringLiteral("a"), QStringLiteral("x"));
                 rs.submit();
             }),
             ErrNo::Other);
}

void TestPlatformDb::readOnlyStatement()
{
    const QString path = makeTable(QStringLiteral("ro.pvq"), 3);
    auto db = Database::open(path, kPassword);
    Recordset rs(db,
                 RecordSource::readOnly(QStringLiteral("select count(*) as n from t where b > ?"), {0.5}));
    QVERIFY(!rs.updatable());
    QCOMPARE(rs.field(QStringLiteral("n")).toInt(), 2);
    QCOMPARE(errorOf([&] { rs.addNew(); }), ErrNo::Other);
    QCOMPARE(errorOf([&] { rs.removeCurrent(); }), ErrNo::Other);
    // A statement's rows have no table row behind them, so rowId gives -1.
    QCOMPARE(rs.rowId(0), -1);
    // A missing table reports the missing-database class.
    QCOMPARE(errorOf([&] { Recordset(db, RecordSource::rowsOf(QStringLiteral("transistor"))); }),
             ErrNo::NoDatabase);
    QCOMPARE(
        errorOf([&] { Recordset(db, RecordSource::readOnly(QStringLiteral("select * from transistor"))); }),
        ErrNo::NoDatabase);
}

void TestPlatformDb::lazyValues()
{
    const int n = 3000;
    const QString path = makeTable(QStringLiteral("lazy.pvq"), n);
    auto db = Database::open(path, kPassword);
    // In descending b, row k holds "r" followed by n - 1 - k.
    Recordset rs(db, RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("order by b desc")));
    QCOMPARE(rs.count(), n);

    // Values are read when asked for: a change made after opening shows in a row not yet read.
    Database::open(path, kPassword)->exec(QStringLiteral("update t set a = 'late' where b = 5"));
    // The indexes run from the first to the last row, so values come from across the whole set.
    for (int row : {0, 127, 128, 1500, n - 6, n - 1}) {
        const QString expected =
            row == n - 6 ? QStringLiteral("late") : QStringLiteral("r%1").arg(n - 1 - row);
        QCOMPARE(rs.value(row, 0).toString(), expected);
        QCOMPARE(rs.value(row, 1).toDouble(), double(n - 1 - row));
    }
    // Row n is past the end and column 2 does not exist; both read as Null instead of throwing.
    QVERIFY(rs.value(n, 0).isNull());
    QVERIFY(rs.value(0, 2).isNull());
    // Position 2000 holds r(2999 - 2000) = r999.
    rs.setPosition(2000);
    QCOMPARE(rs.field(QStringLiteral("a")).toString(), QStringLiteral("r999"));
    // Position n + 1 is beyond the end position n and is refused.
    QCOMPARE(errorOf([&] { rs.setPosition(n + 1); }), ErrNo::Other);
}

void TestPlatformDb::closedRecordset()
{
    const QString path = makeTable(QStringLiteral("c.pvq"), 1);
    Recordset rs(Database::open(path, kPassword), RecordSource::rowsOf(QStringLiteral("t")));
    QSignalSpy reset(&rs, &Recordset::modelReset);
    // Closing emits modelReset once.
    rs.close();
    QCOMPARE(reset.count(), 1);
    QVERIFY(!rs.isOpen());
    // After close, every access fails as ObjectNotSet.
    QCOMPARE(errorOf([&] { rs.count(); }), ErrNo::ObjectNotSet);
    QCOMPARE(errorOf([&] { rs.atEnd(); }), ErrNo::ObjectNotSet);
    QCOMPARE(errorOf([&] { rs.field(0); }), ErrNo::ObjectNotSet);
}

void TestPlatformDb::bindingRefresh()
{
    const QString a = makeTable(QStringLiteral("a.pvq"), 2);
    const QString b = makeTable(QStringLiteral("b.pvq"), 5);
    RecordBinding binding;
    // Before the first refresh there is no recordset to give.
    QCOMPARE(errorOf([&] { binding.recordset(); }), ErrNo::ObjectNotSet);
    QSignalSpy refreshed(&binding, &RecordBinding::refreshed);

    binding.setConnectionString(connection(a));
    // Of r0 (0.0) and r1 (1.0), only r1 has b >= 1, so the count is 1.
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("where b >= ?"), {1}));
    binding.refresh();
    QCOMPARE(binding.recordset()->count(), 1);
    // Kept to check when refresh reuses the connection and when it replaces it.
    auto first = binding.connection();

    // Same connection string: the connection stays; another: a new one.
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("t")));
    binding.refresh();
    QCOMPARE(binding.connection(), first);
    QCOMPARE(binding.recordset()->count(), 2);
    binding.setConnectionString(connection(b));
    binding.refresh();
    QVERIFY(binding.connection() != first);
    QCOMPARE(binding.recordset()->count(), 5);
    // Each of the three successful refreshes emits refreshed once.
    QCOMPARE(refreshed.count(), 3);

    // A file replaced by a rename is opened again, not read through the old connection.
    const QString c = makeTable(QStringLiteral("c.pvq"), 7);
    QVERIFY(QFile::remove(b));
    QVERIFY(QFile::rename(c, b));
    binding.refresh();
    QCOMPARE(binding.recordset()->count(), 7);

    // The QPointer shows whether the Recordset object was deleted or only closed.
    QPointer<Recordset> rs = binding.recordset();
    binding.closeRecordset();
    QVERIFY(!binding.recordsetOrNull());
    QCOMPARE(errorOf([&] { binding.recordset(); }), ErrNo::ObjectNotSet);
    QVERIFY(rs && !rs->isOpen());
    // The refresh at 685 made it 4, and closing the recordset emits a fifth, carrying a null
    // recordset.
    QCOMPARE(refreshed.count(), 5);
    QCOMPARE(refreshed.last().first().value<Recordset*>(), nullptr);
}

void TestPlatformDb::bindingFailedRefreshKeepsPrevious()
{
    const QString good = makeTable(QStringLiteral("good.pvq"), 3);
    // Stamped with its own password, so opening it with kPassword fails.
    const QString other = makeTable(QStringLiteral("other.pvq"), 1, QStringLiteral("另一个密码"));
    RecordBinding binding;
    binding.setConnectionString(connection(good));
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("t")));
    binding.refresh();
    Recordset* before = binding.recordset();
    // Moves to the last row, position 2, so the checks below can see that a failed refresh leaves
    // the position where it was.
    before->last();
    auto connectionBefore = binding.connection();
    // Set up after the good refresh, so it counts only the failing ones below.
    QSignalSpy refreshed(&binding, &RecordBinding::refreshed);

    struct Case
    {
        QString connection;
        RecordSource source;
        long error;
    };
    const RecordSource t = RecordSource::rowsOf(QStringLiteral("t"));
    // A missing table, a clause that is only "where", a missing file, a wrong password and an
    // empty connection string, each with its class.
    const QList<Case> cases = {
        {connection(good), RecordSource::rowsOf(QStringLiteral("transistor")), ErrNo::NoDatabase},
        {connection(good), RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("where")), ErrNo::Other},
        {connection(m_dir->filePath(QStringLiteral("missing.pvq"))), t, ErrNo::NoDatabase},
        {connection(other), t, ErrNo::BadPassword},
        {QString(), t, ErrNo::NoDatabase},
    };
    for (const Case& c : cases) {
        binding.setConnectionString(c.connection);
        binding.setRecordSource(c.source);
        QCOMPARE(errorOf([&] { binding.refresh(); }), c.error);
        // After each failure the old recordset and connection stay in place, open and at the same
        // row.
        QCOMPARE(binding.recordset(), before);
        QVERIFY(before->isOpen());
        QCOMPARE(before->position(), 2);
        QCOMPARE(binding.connection(), connectionBefore);
    }
    QCOMPARE(refreshed.count(), 0);

    // The right password for the other file then works, with a non-ASCII password.
    binding.setConnectionString(connection(other, QStringLiteral("另一个密码")));
    binding.refresh();
    QCOMPARE(binding.recordset()->count(), 1);
}

// A file that can be written in a folder that cannot: the engine finds no room for its journal. The
// folder is named, whichever file of the connection it holds.
void TestPlatformDb::readOnlyFolderNamed()
{
    // The superuser can write into the folder despite its permissions, so the case cannot arise.
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("locked")));
    const QString locked = m_dir->filePath(QStringLiteral("locked"));
    const QString inLocked = m_dir->filePath(QStringLiteral("locked/in.pvq"));
    // The file is made in the writable directory and then moved, so the file itself stays
    // writable.
    QVERIFY(QFile::rename(makeTable(QStringLiteral("in.pvq"), 1), inLocked));
    const QString free = makeTable(QStringLiteral("free.pvq"), 1);
    // Takes write permission off the folder only, so the engine cannot create files beside the
    // database.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const auto causeOf = [](Database& db, const QString& table) {
        try {
            db.exec(QStringLiteral("insert into %1 values ('x', 1)").arg(table));
        } catch (const DbError& e) {
            // Number and cause together, so one comparison checks both.
            return QStringLiteral("%1 %2").arg(e.number()).arg(e.cause());
        }
        return QStringLiteral("written");
    };
    // The ReadOnly number followed by a cause naming the folder in native separators.
    const QString expected =
        QStringLiteral("%1 不允许写入文件夹 %2。").arg(ErrNo::ReadOnly).arg(QDir::toNativeSeparators(locked));
    const QString alone = causeOf(*Database::open(inLocked, kPassword), QStringLiteral("t"));
    auto spanning = Database::open(free, kPassword);
    // Attaches the file in the locked folder to a connection whose main file is writable.
    spanning->attach(inLocked, QStringLiteral("other"), kPassword);
    const QString attached = causeOf(*spanning, QStringLiteral("other.t"));
    // The main file's folder is writable, so writing there still works over the same connection.
    const QString main = causeOf(*spanning, QStringLiteral("main.t"));
    // Permission is restored before the comparisons, so a failing QCOMPARE cannot leave a folder
    // the temporary directory cannot remove.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(alone, expected);
    QCOMPARE(attached, expected);
    QCOMPARE(main, QStringLiteral("written"));
}

void TestPlatformDb::transactionSpansAttachedFile()
{
    const QString a = makeTable(QStringLiteral("ta.pvq"), 2);
    const QString b = makeTable(QStringLiteral("tb.pvq"), 1);
    auto db = Database::open(a, kPassword);
    // Attaches b as "other", requiring that it holds table t.
    db->attach(b, QStringLiteral("other"), kPassword, QStringLiteral("t"));
    const auto counts = [&] {
        return QPair<int, int>(db->scalar(QStringLiteral("select count(*) from main.t")).toInt(),
                               db->scalar(QStringLiteral("select count(*) from other.t")).toInt());
    };

    // Leaving the scope by an exception rolls back both files.
    try {
        // The exception leaves this scope without commit, and the Transaction's destructor rolls
        // back the inserts in both files.
        Transaction t(*db);
        db->exec(QStringLiteral("insert into main.t values ('x', 9)"));
        db->exec(QStringLiteral("insert into other.t values ('x', 9)"));
        throw DbError(ErrNo::Other, QStringLiteral("stop"));
    } catch (const DbError&) {
    }
    QVERIFY(!db->inTransaction());
    // main.t still has its 2 rows and other.t its 1.
    QCOMPARE(counts(), qMakePair(2, 1));

    {
        Transaction t(*db);
        db->exec(QStringLiteral("insert into main.t values ('x', 9)"));
        db->exec(QStringLiteral("insert into other.t values ('x', 9)"));
        // One commit covers both files: 3 rows and 2.
        t.commit();
    }
    QCOMPARE(counts(), qMakePair(3, 2));
    // Reading b through a new connection after detaching shows the row was written to b's own
    // file.
    db->detach(QStringLiteral("other"));
    QCOMPARE(Database::open(b, kPassword)->scalar(QStringLiteral("select count(*) from t")).toInt(), 2);
}

void TestPlatformDb::attachRefusals()
{
    const QString a = makeTable(QStringLiteral("ra.pvq"), 1);
    const QString stranger = makeTable(QStringLiteral("stranger.pvq"), 1, QStringLiteral("另一个密码"));
    const QString missing = m_dir->filePath(QStringLiteral("missing.pvq"));
    const QString text = m_dir->filePath(QStringLiteral("text.pvq"));
    {
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Text long enough to be read as a header, yet not a database.
        f.write("not a database at all, but long enough to look like a header........");
    }
    auto db = Database::open(a, kPassword);
    // A missing file is refused as NoDatabase.
    QCOMPARE(errorOf([&] { db->attach(missing, QStringLiteral("x"), kPassword); }), ErrNo::NoDatabase);
    QVERIFY(!QFile::exists(missing)); // attaching never creates a file
    QCOMPARE(errorOf([&] { db->attach(text, QStringLiteral("x"), kPassword); }), ErrNo::NoDatabase);
    QCOMPARE(errorOf([&] { db->attach(stranger, QStringLiteral("x"), kPassword); }), ErrNo::BadPassword);
    // A readable file that lacks the required table is refused like a missing one.
    QCOMPARE(errorOf([&] { db->attach(a, QStringLiteral("x"), kPassword, QStringLiteral("transistor")); }),
             ErrNo::NoDatabase);
    // Each refusal detached again: the name is free for a good file.
    db->attach(stranger, QStringLiteral("x"), QStringLiteral("另一个密码"), QStringLiteral("t"));
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from x.t")).toInt(), 1);
}

void TestPlatformDb::backupToFile()
{
    const QString a = makeTable(QStringLiteral("ba.pvq"), 3);
    const QString copy = m_dir->filePath(QStringLiteral("copy.bak"));
    // Writes a copy of the open database to a new file.
    Database::open(a, kPassword)->backupTo(copy);
    // The copy opens with the same password, holds table t and keeps its 3 rows.
    QCOMPARE(Database::open(copy, kPassword, QStringLiteral("t"))
                 ->scalar(QStringLiteral("select count(*) from t"))
                 .toInt(),
             3);
    // An existing file is never overwritten, and a folder that is not there fails cleanly.
    QCOMPARE(errorOf([&] { Database::open(a, kPassword)->backupTo(copy); }), ErrNo::TableExists);
    const QString nowhere = m_dir->filePath(QStringLiteral("no/such/folder/x.bak"));
    // A missing folder must fail with some error, of any class, and leave no file behind.
    QVERIFY(errorOf([&] { Database::open(a, kPassword)->backupTo(nowhere); }) != 0);
    QVERIFY(!QFile::exists(nowhere));
}

// Creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TestPlatformDb)
#include "tst_platform_db.moc"
