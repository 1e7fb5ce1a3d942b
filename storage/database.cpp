/*
 * Wraps one SQLite connection for the program: open() or fromFileBytes() connects, configure()
 * sets error codes, the lock wait and a replacement like(), and checkSchema() proves the file is a
 * database, checks its stored salted password and the required table before m_opened is set.
 * Queries then run through prepare(), bind() and column(), with StmtGuard finalizing each
 * statement. Every engine failure goes through fail() into engineError(), which turns codes and
 * English engine texts into DbError values with Chinese texts. m_opened changes how a failure to
 * open is read: before it is set, it means the file itself; after, it means the journal beside the
 * file. Free functions cover creating a file, parsing a connection string and listing the case
 * variants of a search text.
 */
#include "storage/database.h"

#include <QByteArray>
#include <QChar>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const kNoDatabaseText = "未找到数据库或无效的数据库格式！";
const char* const kBadPasswordText = "数据库密码不正确。";
const char* const kFileInUseText = "文件已打开或正在被其他程序使用。";

// Why a file is no database the program can use; the windows' text for all of them is kNoDatabaseText.
const char* const kMissingFile = "找不到这个文件。";
const char* const kNotAFile = "这不是一个文件。";
const char* const kEmptyFile = "文件是空的，不是有效的数据库。";
const char* const kNotADatabase = "文件不是有效的数据库（格式不对或已损坏）。";
const char* const kDamagedFile = "数据库文件已损坏。";
const char* const kUnopenable = "文件无法打开，可能没有读写权限。";

// The error a failed engine call means to the user; fileOpen: the file itself was opened already;
// folder: the folder the engine could not write into, when that was the failure.
DbError engineError(int rc, const QString& engineMessage, bool fileOpen, const QString& folder = QString());

// Every file the program cannot use gets the same window text; only the cause passed here differs.
DbError noDatabase(const QString& cause)
{
    return DbError(ErrNo::NoDatabase, QString::fromUtf8(kNoDatabaseText), cause);
}

[[noreturn]] void throwNoDatabase(const char* cause)
{
    throw noDatabase(QString::fromUtf8(cause));
}

// Missing, not a file, or empty: SQLite would create the first and take the last as a database.
void checkFileThere(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throwNoDatabase(kMissingFile);
    if (!info.isFile())
        throwNoDatabase(kNotAFile);
    if (info.size() == 0)
        throwNoDatabase(kEmptyFile);
}

// ---- like: case folded for every letter, '%' and '_' wildcards, optional escape ----

// A compiled pattern: folded code points, with the wildcards as values no code point takes.
constexpr char32_t kAnySeq = 0xFFFFFFFFu;
// Both wildcard tokens lie above U+10FFFF, so no decoded character, not even a bad byte mapped by
// nextCodePoint(), can compare equal to them.
constexpr char32_t kAnyOne = 0xFFFFFFFEu;

// One pattern compiled by compilePattern(); likeFunction() keeps it with the statement and checks
// escape before reusing it.
struct LikePattern
{
    std::vector<char32_t> tokens;
    char32_t escape = 0; // 0: none
};

inline char32_t foldAscii(unsigned char c)
{
    // Example: 'A' (0x41) gives 0x61 ('a'); bytes outside 'A'..'Z' come back unchanged.
    return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
}

inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return foldAscii(static_cast<unsigned char>(c));
    // Above ASCII, Qt's Unicode case folding decides, so pattern and text are folded by the same
    // rule.
    return QChar::toCaseFolded(c);
}

// Decodes one code point of (possibly malformed) UTF-8 and advances p; a bad byte stands for itself.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte gives the sequence length and its payload bits. Example: C3 A9 starts with cp
    // = 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is U+00E9.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xDC00u + c; // a lone surrogate value: equal only to the same bad byte
    }
    // The continuation bytes are read through q, so for a cut-short sequence p has moved past the
    // lead byte only and the next call starts at the byte after it.
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i) {
        if (q == end || (*q & 0xC0) != 0x80)
            return 0xDC00u + c;
        cp = (cp << 6) | (*q++ & 0x3F);
    }
    p = q;
    return cp;
}

// Turns the pattern's UTF-8 into tokens: folded code points, kAnySeq for '%', kAnyOne for '_',
// with an escaped character always kept as a plain folded character.
LikePattern compilePattern(const unsigned char* p, const unsigned char* end, char32_t escape)
{
    LikePattern pat;
    pat.escape = escape;
    // Every token uses at least one byte of the pattern, so the byte count bounds the token count.
    pat.tokens.reserve(end - p);
    while (p < end) {
        char32_t c = nextCodePoint(p, end);
        if (escape != 0 && c == escape) {
            // An escape at the very end stands for nothing; SQLite's own like then never matches,
            // which an impossible token reproduces.
            pat.tokens.push_back(p < end ? fold(nextCodePoint(p, end)) : kAnyOne - 1);
            continue;
        }
        // A run of '%' becomes one kAnySeq: "a%%b" gives [a, kAnySeq, b], which keeps the matcher
        // to one back-tracking point per run.
        if (c == '%') {
            if (pat.tokens.empty() || pat.tokens.back() != kAnySeq)
                pat.tokens.push_back(kAnySeq);
        } else if (c == '_') {
            pat.tokens.push_back(kAnyOne);
        } else {
            pat.tokens.push_back(fold(c));
        }
    }
    return pat;
}

// Iterative match with one back-tracking point per '%': linear on the usual patterns.
bool likeMatch(const LikePattern& pat, const unsigned char* s, const unsigned char* end)
{
    // Example: pattern "a%c" on text "abc" gives tokens [a, kAnySeq, c]. 'a' matches; kAnySeq
    // records starTok at c and starText at 'b'; 'b' fails against c, so the star takes 'b' and the
    // scan resumes at 'c', which matches, and both ends are reached.
    const char32_t* tp = pat.tokens.data();
    const char32_t* tend = tp + pat.tokens.size();
    const char32_t* starTok = nullptr;
    const unsigned char* starText = nullptr;
    while (s < end) {
        // A '%' that is the last token matches whatever text remains, so the scan stops at once.
        if (tp < tend && *tp == kAnySeq) {
            ++tp;
            if (tp == tend)
                return true;
            starTok = tp;
            starText = s;
            continue;
        }
        if (tp < tend) {
            const unsigned char* save = s;
            // An ASCII byte is folded directly without decoding; other bytes are decoded first, so
            // one token may consume several bytes.
            const char32_t c = *s < 0x80 ? foldAscii(*s++) : fold(nextCodePoint(s, end));
            if (*tp == kAnyOne || *tp == c) {
                ++tp;
                continue;
            }
            // On a mismatch the text position goes back so the back-tracking below starts from the
            // character that failed.
            s = save;
        }
        // With no '%' seen yet there is nothing to widen, so the first mismatch, or text left over
        // after the last token, ends the match as false.
        if (!starTok)
            return false;
        // Let the last '%' take one more code point and try again from there.
        tp = starTok;
        nextCodePoint(starText, end);
        s = starText;
    }
    // The text is used up: only trailing '%' tokens may remain. Example: "ab%" against "ab"
    // matches, "abc" against "ab" does not.
    while (tp < tend && *tp == kAnySeq)
        ++tp;
    return tp == tend;
}

// Every character from U+0080 up that folds to another one, after the character it folds to; sorted.
struct FoldPair
{
    // Both fields are code points; the table is sorted by folded, which foldClass() needs for its
    // binary search.
    char32_t folded;
    char32_t character;
};
constexpr FoldPair kFoldPairs[] = {
#include "foldtable.inc"
};

// The characters that fold to `folded`, other than itself and the ASCII capitals (NOCASE covers
// those): a handful at most.
std::pair<const FoldPair*, const FoldPair*> foldClass(char32_t folded)
{
    // A binary search over the sorted table; a folded value with no entry gives an empty range, so
    // the character has no other form.
    return std::equal_range(std::begin(kFoldPairs), std::end(kFoldPairs), FoldPair{folded, 0},
                            [](const FoldPair& a, const FoldPair& b) { return a.folded < b.folded; });
}

void deletePattern(void* p)
{
    delete static_cast<LikePattern*>(p);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape]): "text LIKE pattern ESCAPE escape".
    for (int i = 0; i < argc; ++i) {
        // As with SQL's own LIKE, a NULL in any argument makes the result NULL, not false.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const int n = sqlite3_value_bytes(argv[2]);
        const unsigned char* ep = e;
        // The escape text must decode to exactly one code point: decoding one and checking that
        // the end was reached rejects both "" and "ab".
        if (n == 0 || (nextCodePoint(ep, e + n), ep != e + n)) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        ep = e;
        escape = nextCodePoint(ep, e + n);
    }
    auto* pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    // SQLite keeps the auxiliary data only while the pattern argument stays the same, so a missing
    // entry means a new or changed pattern; a different escape also needs a new compile.
    if (!pat || pat->escape != escape) {
        const auto* p = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        // The pattern is usually one bound value for every row: compile it once per statement.
        sqlite3_set_auxdata(ctx, 0, new LikePattern(compilePattern(p, p + n, escape)), deletePattern);
        pat = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pat) { // SQLite could not keep it (out of memory): match with a local copy
            const LikePattern local = compilePattern(p, p + n, escape);
            const auto* s = sqlite3_value_text(argv[1]);
            sqlite3_result_int(ctx, likeMatch(local, s, s + sqlite3_value_bytes(argv[1])) ? 1 : 0);
            return;
        }
    }
    const auto* s = sqlite3_value_text(argv[1]);
    const int n = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, likeMatch(*pat, s, s + n) ? 1 : 0);
}

// The stored hash is SHA-256 over the salt followed by the password's UTF-8; checkSchema() and
// setPassword() must both build it this way.
QByteArray passwordHash(const QByteArray& salt, const QString& password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}

// Every byte is examined even after a difference, so the time taken does not depend on where the
// first differing byte lies.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Finalizes its statement when it leaves scope, including when bind(), step or column() throws in
// between.
struct StmtGuard
{
    sqlite3_stmt* stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};

// Reads the device and inode numbers; false when the path cannot be examined, for example because
// the file was deleted.
bool fileIdentity(const QString& path, quint64& device, quint64& inode)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}

} // namespace

// Builds every spelling of text whose characters fold to the same form: for each character, its
// folded form plus the characters the table folds to it. Returns nothing once the count passes
// limit.
std::optional<QStringList> likeCaseVariants(const QString& text, qsizetype limit)
{
    QList<QList<char32_t>> choices;
    qsizetype count = 1;
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = fold(c);
        QList<char32_t> alternatives{f};
        const auto [first, last] = foldClass(f);
        for (const FoldPair* p = first; p != last; ++p)
            alternatives << p->character;
        // The count is the product of the choices per character. Example: two choices for one
        // character and three for another give 6; a character with no table entry multiplies by 1.
        count *= alternatives.size();
        if (count > limit)
            return std::nullopt;
        choices << alternatives;
    }
    // A long text (a paste into a search box) in many variants would take more memory than a
    // scan of the table costs.
    if (count > 1 && count * text.size() > kMaxVariantChars)
        return std::nullopt;
    // Each variant is written once, the last character varying fastest; lengthening every variant
    // a character at a time copied each of them again for every character of the text.
    QStringList variants;
    variants.reserve(count);
    // pick works like an odometer over the choices. With choices of sizes 2 and 3 the variants
    // come out as [0,0], [0,1], [0,2], [1,0], [1,1], [1,2].
    QList<qsizetype> pick(choices.size(), 0);
    for (qsizetype v = 0; v < count; ++v) {
        QString variant;
        variant.reserve(text.size());
        for (qsizetype i = 0; i < choices.size(); ++i) {
            const char32_t a = choices[i][pick[i]];
            // Characters above U+FFFF take two UTF-16 units in a QString, so they are appended as
            // a surrogate pair.
            if (QChar::requiresSurrogates(a)) {
                const QChar pair[] = {QChar(QChar::highSurrogate(a)), QChar(QChar::lowSurrogate(a))};
                variant.append(pair, 2);
            } else {
                variant.append(QChar(char16_t(a)));
            }
        }
        variants << variant;
        // Advances the last position; one that wraps to 0 carries into the one before it, as in a
        // number.
        for (qsizetype i = choices.size() - 1; i >= 0 && ++pick[i] == choices[i].size(); --i)
            pick[i] = 0;
    }
    return variants;
}

// Opens only a file that already exists (no create flag), records its identity for fileReplaced(),
// then configures and checks it. A failure at any step throws, and the half-built object is freed
// with its connection.
std::shared_ptr<Database> Database::open(const QString& path, const QString& password,
                                         const QString& requiredTable)
{
    checkFileThere(path);

    std::shared_ptr<Database> db(new Database);
    db->m_path = path;
    fileIdentity(path, db->m_fileDevice, db->m_fileInode);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db->m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        db->fail(rc);
    db->configure();
    db->checkSchema(QStringLiteral("main"), password, requiredTable);
    // Set only after every check has passed, so any failure during opening is reported by fail()
    // as a problem with the file itself, not with its folder.
    db->m_opened = true;
    return db;
}

// Opens a database held in memory from the bytes of a whole database file; fileBytes() gives the
// reverse. Passing no required table means only the password is checked.
std::shared_ptr<Database> Database::fromFileBytes(const QByteArray& bytes, const QString& password)
{
    // SQLite would take empty bytes as an empty database.
    if (bytes.isEmpty())
        throwNoDatabase(kEmptyFile);
    std::shared_ptr<Database> db(new Database);
    const int rc = sqlite3_open_v2(":memory:", &db->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    if (rc != SQLITE_OK)
        db->fail(rc);
    // SQLite owns the copy from here on and frees it with the connection.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    if (!copy)
        db->fail(SQLITE_NOMEM);
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    // SQLITE_DESERIALIZE_RESIZEABLE lets writes grow the database beyond the size of the copy;
    // when the bytes are not a database, the error is the same one a bad file gets.
    if (sqlite3_deserialize(db->m_db, "main", copy, bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        throwNoDatabase(kNotADatabase);
    db->configure();
    db->checkSchema(QStringLiteral("main"), password, QString());
    db->m_opened = true;
    return db;
}

// Serializes the main schema; flag 0 makes SQLite return its own allocated copy, which is turned
// into a QByteArray and then freed.
QByteArray Database::fileBytes() const
{
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(m_db, "main", &size, 0);
    if (!data)
        fail(SQLITE_NOMEM);
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    sqlite3_free(data);
    return bytes;
}

void Database::configure()
{
    // With extended codes off, calls return primary codes, which is what engineError() switches
    // on; fail() asks for the extended code itself where it matters.
    sqlite3_extended_result_codes(m_db, 0);
    // A lock held by another connection is waited on for up to 1000 ms before the call fails with
    // SQLITE_BUSY, which is reported as a file in use.
    sqlite3_busy_timeout(m_db, 1000);
    // Both forms of like() are replaced, the one without ESCAPE and the one with it, so every LIKE
    // in SQL uses likeFunction()'s folding instead of SQLite's ASCII-only one.
    for (int argc : {2, 3}) {
        sqlite3_create_function_v2(m_db, "like", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   likeFunction, nullptr, nullptr, nullptr);
    }
}

// Works for the main database and for attached ones, by schema name: it tells a database apart
// from other files, checks the password against the auth table and makes sure the required table
// is there.
void Database::checkSchema(const QString& schema, const QString& password, const QString& requiredTable)
{
    // The first read tells a database from any other file.
    const QString master = schema + QStringLiteral(".sqlite_master");
    QVariant hasAuth;
    try {
        hasAuth =
            scalar(QStringLiteral("select count(*) from %1 where type = 'table' and name = ?").arg(master),
                   {QStringLiteral("quarvel_auth")});
    } catch (const DbError& e) {
        if (e.number() == ErrNo::FileInUse)
            throw;
        // A file in use is reported as such, so the user can try again; every other failure of
        // this first read means the file is not a usable database.
        throwNoDatabase(e.number() == ErrNo::Damaged ? kDamagedFile : kNotADatabase);
    }

    // A file without the auth table has no password, and any password given is ignored.
    if (hasAuth.toLongLong() > 0) {
        sqlite3_stmt* stmt =
            prepare(QStringLiteral("select salt, hash from %1.quarvel_auth limit 1").arg(schema));
        StmtGuard guard{stmt};
        const int step = sqlite3_step(stmt);
        // Only the first row is compared; with the table there but empty, no password is checked.
        if (step == SQLITE_ROW) {
            const QByteArray salt = column(stmt, 0).toByteArray();
            const QByteArray hash = column(stmt, 1).toByteArray();
            if (!sameBytes(passwordHash(salt, password), hash))
                throw DbError(ErrNo::BadPassword, QString::fromUtf8(kBadPasswordText));
        } else if (step != SQLITE_DONE) {
            fail(step);
        }
    }

    // The table name is compared case-insensitively, so "Orders" also finds "orders".
    if (!requiredTable.isEmpty()) {
        const QVariant n =
            scalar(QStringLiteral("select count(*) from %1 where type = 'table' and name = ? collate nocase")
                       .arg(master),
                   {requiredTable});
        if (n.toLongLong() == 0)
            throw noTableError(requiredTable);
    }
}

void Database::attach(const QString& path, const QString& schema, const QString& password,
                      const QString& requiredTable)
{
    // The schema name is pasted into the SQL text and cannot be bound as a parameter, hence the
    // check for a plain identifier.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    Q_ASSERT(plainName.match(schema).hasMatch());
    checkFileThere(path);
    const QFileInfo info(path);
    // A URI or ":memory:" would not name the file; the absolute path always does.
    exec(QStringLiteral("attach database ? as %1").arg(schema), {info.absoluteFilePath()});
    try {
        checkSchema(schema, password, requiredTable);
    } catch (...) {
        // A file that fails the checks does not stay attached to the connection.
        detach(schema);
        throw;
    }
}

void Database::detach(const QString& schema)
{
    // Called on error paths too: never throws.
    sqlite3_exec(m_db, QStringLiteral("detach database %1").arg(schema).toUtf8().constData(), nullptr,
                 nullptr, nullptr);
}

// Copies the whole database into a new file at path and refuses to overwrite an existing one. If
// anything fails, the partly written file is removed.
void Database::backupTo(const QString& path) const
{
    if (QFileInfo::exists(path))
        throw DbError(ErrNo::TableExists, QStringLiteral("文件已存在。"));
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &dst,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dst, "main", m_db, "main");
        if (!backup) {
            rc = sqlite3_errcode(dst);
        } else {
            // A step count of -1 copies every page in one step; SQLITE_DONE means the copy is
            // complete.
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            // A finished copy takes the result of finish, which reports errors from the copy; an
            // error from the step is kept as it is.
            rc = rc == SQLITE_DONE ? finish : rc;
        }
    }
    // sqlite3_close() is called on every path, and does nothing when opening produced no handle;
    // its error counts only when everything before succeeded.
    const int closed = sqlite3_close(dst);
    if (rc == SQLITE_OK)
        rc = closed;
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
            throw DbError(ErrNo::FileInUse, QString::fromUtf8(kFileInUseText));
        // fileOpen is true and the folder is the target's, so SQLITE_CANTOPEN names that folder as
        // not writable.
        throw engineError(rc, QString(), true, QFileInfo(path).absolutePath());
    }
}

bool Database::inTransaction() const
{
    // SQLite leaves autocommit mode only while a transaction is open, so the two states match.
    return m_db && !sqlite3_get_autocommit(m_db);
}

// Scoped transaction: begin immediate takes the write lock at once, so a lock conflict shows up
// here rather than at the first write.
Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

// Rolls back unless commit() succeeded; if commit() throws, m_done stays false and the rollback
// runs here.
Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

// True when the file at m_path is gone or is now a different file (another device or inode) from
// the one opened. The in-memory databases of fromFileBytes() have no path and never match.
bool Database::fileReplaced() const
{
    quint64 device = 0;
    quint64 inode = 0;
    if (!fileIdentity(m_path, device, inode))
        return true;
    return device != m_fileDevice || inode != m_fileInode;
}

// sqlite3_close_v2 waits to release the connection until any statements still open are finalized.
Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Compiles only the first statement in sql; any text after it is ignored, so multiple statements
// need exec().
sqlite3_stmt* Database::prepare(const QString& sql) const
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc);
    }
    if (!stmt) // only blanks or a comment
        throw DbError(ErrNo::Other, QStringLiteral("SQL 语句为空。"));
    return stmt;
}

// Runs each statement in sql in turn and returns the sum of the rows each one changed. Example: a
// delete of 3 rows followed by an insert of 1 gives 4.
int Database::exec(const QString& sql, const QVariantList& params)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    int changes = 0;
    bool first = true;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &next);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(rc);
        }
        tail = next;
        if (!stmt)
            continue; // trailing blanks
        StmtGuard guard{stmt};
        // Parameters go with a single statement only. The check is made when a second statement is
        // reached, after the first has already run.
        if (!first && !params.isEmpty())
            throw DbError(ErrNo::Other, QStringLiteral("参数只能用于单条 SQL 语句。"));
        first = false;
        bind(stmt, params);
        // Result rows are stepped through and dropped; only completion matters here.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(rc);
        changes += sqlite3_changes(m_db);
    }
    return changes;
}

// The first column of the first row, or an invalid QVariant when there are no rows; rows after the
// first are not read.
QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    StmtGuard guard{stmt};
    bind(stmt, params);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return column(stmt, 0);
    if (rc != SQLITE_DONE)
        fail(rc);
    return QVariant();
}

// The first row as a list of values, or nothing when the query returns no rows.
std::optional<QVariantList> Database::firstRow(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    StmtGuard guard{stmt};
    bind(stmt, params);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        fail(rc);
    QVariantList row;
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        row.append(column(stmt, i));
    return row;
}

// Every row, each read through column(); the column count is read once, since it is fixed for a
// prepared statement.
QList<QVariantList> Database::rows(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    StmtGuard guard{stmt};
    bind(stmt, params);
    QList<QVariantList> result;
    const int n = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(column(stmt, i));
        result.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    return result;
}

// The statement is prepared but never run, so only the names of its result columns are read.
QStringList Database::resultColumns(const QString& sql) const
{
    sqlite3_stmt* stmt = prepare(sql);
    StmtGuard guard{stmt};
    QStringList names;
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    return names;
}

void Database::requireColumns(const QString& table, const QStringList& columns, const QString& schema)
{
    QStringList present;
    for (const QVariantList& row :
         rows(QStringLiteral("select name from pragma_table_info(?, ?)"), {table, schema}))
        present << row.value(0).toString();
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            throw DbError(ErrNo::Other, QStringLiteral("数据表 %1 缺少列“%2”。").arg(table, column));
    }
}

// An immediate begin takes the write lock straight away; a busy file fails here with the
// file-in-use error.
void Database::begin()
{
    exec(QStringLiteral("begin immediate"));
}

void Database::commit()
{
    exec(QStringLiteral("commit"));
}

void Database::rollback()
{
    // Called on error paths: never throws, and does nothing outside a transaction.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

// Stores or clears the password inside a savepoint, which works both inside and outside an open
// transaction. An empty password drops the auth table, so open() no longer asks for one.
void Database::setPassword(const QString& password)
{
    exec(QStringLiteral("savepoint quarvel_password"));
    try {
        if (password.isEmpty()) {
            exec(QStringLiteral("drop table if exists quarvel_auth"));
        } else {
            // 16 random bytes, filled as four 32-bit values, give a new salt each time a password
            // is set.
            QByteArray salt(16, Qt::Uninitialized);
            QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                                 reinterpret_cast<quint32*>(salt.data() + salt.size()));
            exec(QStringLiteral("create table if not exists quarvel_auth (salt BLOB, hash BLOB)"));
            // Any earlier row is cleared so the table holds exactly one, the one checkSchema()
            // reads.
            exec(QStringLiteral("delete from quarvel_auth"));
            exec(QStringLiteral("insert into quarvel_auth (salt, hash) values (?, ?)"),
                 {salt, passwordHash(salt, password)});
        }
        exec(QStringLiteral("release quarvel_password"));
    } catch (...) {
        // Undoes the partial changes and closes the savepoint before the error is rethrown, so the
        // database is left as it was.
        sqlite3_exec(m_db, "rollback to quarvel_password; release quarvel_password", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

// Binds params to the statement's placeholders in order (index i + 1), and throws unless their
// number matches the placeholder count exactly.
void Database::bind(sqlite3_stmt* stmt, const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw DbError(
            ErrNo::Other,
            QStringLiteral("SQL 语句需要 %1 个参数，提供了 %2 个。").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int idx = i + 1;
        int rc = SQLITE_OK;
        // A null QVariant binds SQL NULL, except a null string or byte array, which bind as empty
        // text or an empty blob.
        if (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray) {
            rc = sqlite3_bind_null(stmt, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(stmt, idx, v.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                // Unsigned 64-bit values beyond the signed range wrap when cast: 2^64-1 is stored
                // as -1.
                rc = sqlite3_bind_int64(stmt, idx, static_cast<sqlite3_int64>(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, idx, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc =
                    sqlite3_bind_blob64(stmt, idx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Dates and date-times are stored as ISO 8601 text.
            case QMetaType::QDate:
                rc = sqlite3_bind_text(stmt, idx, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            case QMetaType::QDateTime:
                rc = sqlite3_bind_text(stmt, idx, v.toDateTime().toString(Qt::ISODate).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            // Every other type is bound as the UTF-8 of its string form.
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, idx, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw engineError(rc, QString(), true);
    }
}

// Reads by the column's stored type: integers as qlonglong, reals as double, text decoded from
// UTF-8 by byte count, blobs as QByteArray, and NULL as an invalid QVariant.
QVariant Database::column(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

void Database::fail(int rc) const
{
    // The extended code tells a trigger's own refusal from the engine's, and a read-only folder (no
    // journal can be made beside the file) from a read-only file.
    if (m_db && ((rc & 0xFF) == SQLITE_CONSTRAINT || (rc & 0xFF) == SQLITE_READONLY) &&
        (sqlite3_extended_errcode(m_db) & 0xFF) == (rc & 0xFF))
        rc = sqlite3_extended_errcode(m_db);
    // SQLITE_CANTOPEN after opening, like SQLITE_READONLY_DIRECTORY, means the folder cannot be
    // written, so the folder to name is looked up.
    const bool folderFailed = rc == SQLITE_READONLY_DIRECTORY || (m_opened && (rc & 0xFF) == SQLITE_CANTOPEN);
    throw engineError(rc, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(), m_opened,
                      folderFailed ? unwritableFolder() : QString());
}

QString Database::unwritableFolder() const
{
    // The connection may span files of several folders (attached databases): the one that cannot be
    // written is the one to name.
    for (int i = 0; const char* schema = sqlite3_db_name(m_db, i); ++i) {
        const char* file = sqlite3_db_filename(m_db, schema);
        if (!file || !*file)
            continue; // the temporary schema, or a database in memory
        const QString folder = QFileInfo(QString::fromUtf8(file)).absolutePath();
        // The first attached file whose folder cannot be written is named; when none is found, the
        // folder of the main file is used.
        if (!QFileInfo(folder).isWritable())
            return folder;
    }
    return QFileInfo(m_path).absolutePath();
}

namespace {
// A failed write: what happened (a sentence of its own as the cause), then that nothing was changed.
DbError unchangedError(long number, const QString& what)
{
    // The message adds that nothing was changed; the cause is what happened, as a sentence of its
    // own.
    return DbError(number, what + QStringLiteral("，数据未作任何更改。"), what + QStringLiteral("。"));
}

// The file can be written, its folder cannot: the engine could not make its journal beside the file.
// The export's words for the same case.
DbError folderNotWritable(const QString& folder)
{
    return unchangedError(ErrNo::ReadOnly,
                          QStringLiteral("不允许写入文件夹 %1").arg(QDir::toNativeSeparators(folder)));
}

DbError engineError(int rc, const QString& engineMessage, bool fileOpen, const QString& folder)
{
    // The engine's English text is never shown: each class users meet gets a Chinese text saying what
    // happened, and for a write that nothing was changed.
    static const QRegularExpression noColumn(QStringLiteral("no such column: (.+)$"));
    static const QRegularExpression noColumnToWrite(
        QStringLiteral("table (?:\\w+\\.)?(.+) has no column named (.+)$"));
    static const QRegularExpression tableExists(QStringLiteral("table (.+) already exists"));
    static const QRegularExpression noTable(QStringLiteral("no such table: (?:\\w+\\.)?(.+)$"));
    // Primary codes are sorted into the classes users meet; anything not handled here goes on to
    // the engine's message text below.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(ErrNo::FileInUse, QString::fromUtf8(kFileInUseText));
    case SQLITE_NOTADB:
        return noDatabase(QString::fromUtf8(kNotADatabase));
    case SQLITE_CANTOPEN:
        // Once the file is open, what cannot be opened is the journal beside it: the folder is read-only.
        if (fileOpen)
            return folderNotWritable(folder);
        return noDatabase(QString::fromUtf8(kUnopenable));
    case SQLITE_TOOBIG:
        return unchangedError(ErrNo::Other, QStringLiteral("内容太长，超过了数据库能容纳的长度"));
    case SQLITE_READONLY:
        // Only the directory form of SQLITE_READONLY names the folder; every other read-only code
        // means the file itself.
        if (rc == SQLITE_READONLY_DIRECTORY)
            return folderNotWritable(folder);
        return unchangedError(ErrNo::ReadOnly, QStringLiteral("数据库文件是只读的，无法写入"));
    case SQLITE_PERM:
        return unchangedError(ErrNo::ReadOnly, QStringLiteral("数据库文件是只读的，无法写入"));
    case SQLITE_FULL:
        return unchangedError(ErrNo::DiskFull, QStringLiteral("磁盘已满，无法写入"));
    case SQLITE_IOERR:
        return unchangedError(ErrNo::Other, QStringLiteral("读写数据库文件时发生磁盘错误"));
    case SQLITE_CORRUPT:
        return unchangedError(ErrNo::Damaged, QStringLiteral("数据库文件已损坏"));
    case SQLITE_CONSTRAINT:
        // A trigger of the database speaks for itself; the engine's own constraint texts are English.
        if (rc == SQLITE_CONSTRAINT_TRIGGER)
            return unchangedError(ErrNo::Other,
                                  QStringLiteral("数据库拒绝了这次写入（%1）").arg(engineMessage));
        return unchangedError(ErrNo::Other, QStringLiteral("数据库拒绝了这次写入"));
    default:
        break;
    }
    // The engine's English messages are matched in turn. The schema prefix is dropped from table
    // names: "no such table: aux.t" gives "t".
    if (const auto m = tableExists.match(engineMessage); m.hasMatch())
        return DbError(ErrNo::TableExists, QStringLiteral("数据表“%1”已存在。").arg(m.captured(1)));
    if (const auto m = noTable.match(engineMessage); m.hasMatch())
        return noTableError(m.captured(1));
    // The words of requireColumns(), which tells the same when the file is opened.
    if (const auto m = noColumnToWrite.match(engineMessage); m.hasMatch())
        return DbError(ErrNo::Other,
                       QStringLiteral("数据表 %1 缺少列“%2”。").arg(m.captured(1), m.captured(2)));
    if (const auto m = noColumn.match(engineMessage); m.hasMatch())
        return DbError(ErrNo::Other,
                       QStringLiteral("数据库中没有字段“%1”：不是本程序的有效数据库。").arg(m.captured(1)));
    // Anything left unrecognized is reported with the engine's code number.
    return unchangedError(ErrNo::Other, QStringLiteral("数据库操作失败（错误代码 %1）").arg(rc));
}
} // namespace

// A missing table counts as the file not being a database for this program, the same error class
// as a bad file.
DbError noTableError(const QString& table)
{
    return noDatabase(QStringLiteral("数据库中没有数据表 %1。").arg(table));
}

// Creates a new database file, refusing to overwrite an existing one, then opens it the normal way
// and sets the password when one is given.
std::shared_ptr<Database> createDatabase(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw DbError(ErrNo::TableExists, QStringLiteral("文件已存在。"));
    sqlite3* raw = nullptr;
    const QByteArray utf8 = path.toUtf8();
    int rc = sqlite3_open_v2(utf8.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Writing the header makes the file a database that open() accepts (it refuses empty files).
        rc = sqlite3_exec(raw, "pragma user_version = 1", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString();
        sqlite3_close_v2(raw);
        throw DbError(ErrNo::Other, message);
    }
    sqlite3_close_v2(raw);
    // Opened without a password, since the new file has no auth table yet; setPassword() then adds
    // it.
    auto db = Database::open(path, QString());
    if (!password.isEmpty())
        db->setPassword(password);
    return db;
}

// Reads "key=value;" pairs. Keys are trimmed and compared case-insensitively, and unknown keys are
// ignored. The path is trimmed but the password is not. Example: Data Source=a.db;Pwd="x;y" gives
// path "a.db" and password "x;y".
ConnectionInfo parseConnectionString(const QString& connectionString)
{
    ConnectionInfo info;
    const QString& s = connectionString;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
        // Text without another '=' ends the parse, so a trailing part without a value is dropped.
        if (eq < 0)
            break;
        // A part without '=' before the next ';' is skipped, and parsing resumes after that ';'.
        if (semi >= 0 && semi < eq) { // a part without a value
            i = semi + 1;
            continue;
        }
        const QString key = s.mid(i, eq - i).trimmed();
        QString value;
        qsizetype j = eq + 1;
        if (j < s.size() && s[j] == QLatin1Char('"')) {
            // A value in double quotes may hold ';' (a doubled quote stands for one).
            ++j;
            while (j < s.size()) {
                if (s[j] == QLatin1Char('"')) {
                    if (j + 1 < s.size() && s[j + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += s[j++];
            }
            // Anything between the closing quote and the next ';' is ignored.
            const qsizetype end = s.indexOf(QLatin1Char(';'), j);
            i = end < 0 ? s.size() : end + 1;
        } else {
            const qsizetype end = s.indexOf(QLatin1Char(';'), j);
            value = s.mid(j, (end < 0 ? s.size() : end) - j);
            i = end < 0 ? s.size() : end + 1;
        }
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            info.path = value.trimmed();
        else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QLatin1String("Database Password"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0)
            info.password = value;
    }
    return info;
}
