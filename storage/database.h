#pragma once

#include "storage/dberror.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite connection. Opening never creates a file: a missing file, a file that is not a
// database, or (when requiredTable is given) one without that table throws DbError(ErrNo::NoDatabase).
// A file that carries a password hash (table quarvel_auth) opens only with the matching password.
// Every connection gets a `like` that folds case for every letter (β matches Β).
class Database
{
public:
    static std::shared_ptr<Database> open(const QString& path, const QString& password,
                                          const QString& requiredTable = QString());
    // A database held in memory, made from a copy of the bytes of a database file, with the same
    // checks as open(): DbError(ErrNo::NoDatabase) for bytes that are no database, BadPassword.
    static std::shared_ptr<Database> fromFileBytes(const QByteArray& bytes, const QString& password);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }
    // True when the path no longer names the file this connection opened (it was replaced by a
    // rename, or deleted): a record binding then opens the path again.
    bool fileReplaced() const;

    // Runs one statement with bound parameters; returns the number of rows changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The first row, or std::nullopt when there is none.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params = {});
    // Every row of a statement.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
    // The names of the columns a statement gives, without running it.
    QStringList resultColumns(const QString& sql) const;
    // Throws DbError when `table` of `schema` lacks one of `columns` (names ignore case), saying
    // which: a file of another shape is told when it is opened, not at its first write.
    void requireColumns(const QString& table, const QStringList& columns,
                        const QString& schema = QStringLiteral("main"));

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Attaches another database file under `schema` for one statement or transaction to span both
    // files. The same checks as open(): the file must exist (it is never created), be a database,
    // match the password stamp and hold `requiredTable` when one is given.
    void attach(const QString& path, const QString& schema, const QString& password,
                const QString& requiredTable = QString());
    void detach(const QString& schema);

    // Copies the whole database into a new file at `path` with SQLite's backup (the file must not
    // exist). Throws DbError; a failure removes what was written.
    void backupTo(const QString& path) const;

    // The whole database as the bytes of a file.
    QByteArray fileBytes() const;

    // Stamps a salted hash of `password` into the file (creating table quarvel_auth); an empty
    // password removes the stamp, so the file opens with any password.
    void setPassword(const QString& password);

    // Binds params to stmt: QString as text, numbers as int64/double, null QVariant as NULL.
    static void bind(sqlite3_stmt* stmt, const QVariantList& params);
    static QVariant column(sqlite3_stmt* stmt, int i);
    // Translates the connection's last error into a DbError with the old numbering.
    [[noreturn]] void fail(int rc) const;
    sqlite3_stmt* prepare(const QString& sql) const;

private:
    Database() = default;
    void configure();
    void checkSchema(const QString& schema, const QString& password, const QString& requiredTable);
    QString unwritableFolder() const;
    sqlite3* m_db = nullptr;
    QString m_path;
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    bool m_opened = false; // past open(): a file that cannot be opened now is the journal
};

// A transaction for the lifetime of a scope: commit() makes it permanent; leaving the scope
// without commit() (an exception) rolls every change back, in every attached file too.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// The texts our `like` matches when `text` is its pattern taken literally, apart from ASCII letter
// case (which SQLite's NOCASE ignores): each character in turn replaced by every character that
// folds as it does (β, Β and ϐ; k and the Kelvin sign). Looked up in an index on NOCASE, they find
// every row such a like matches. std::nullopt when there would be more than `limit`, or when more
// than one of them would come to over kMaxVariantChars characters in all.
constexpr qsizetype kMaxVariantChars = 1 << 20;
std::optional<QStringList> likeCaseVariants(const QString& text, qsizetype limit);

// A database without the table a caller needs: the class of "no database or an invalid one",
// with that cause.
DbError noTableError(const QString& table);

// Creates a new, empty database file (for the generator, backups' temporaries and tests).
std::shared_ptr<Database> createDatabase(const QString& path, const QString& password);

// The connection string of the old data engine, parsed: "Data Source=" and "Database Password=" (or
// ";Pwd=").
struct ConnectionInfo
{
    QString path;
    QString password;
};
ConnectionInfo parseConnectionString(const QString& connectionString);
