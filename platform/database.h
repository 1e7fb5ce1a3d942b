#pragma once

#include "platform/dberror.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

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
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }
    // True when the path no longer names the file this connection opened (it was replaced by a
    // rename, or deleted): a data control then opens the path again.
    bool fileReplaced() const;

    // Runs one statement with bound parameters; returns the number of rows changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    void begin();
    void commit();
    void rollback();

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
    sqlite3* m_db = nullptr;
    QString m_path;
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
};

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
