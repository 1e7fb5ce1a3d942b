#include "data/databasefilewriter.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <sqlite3.h>

#include <cstring>

namespace {
const char* const kInvalidTemplate = "导出模板不是有效的数据库。";

QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// An in-memory connection, closed on every path.
class MemoryDatabase
{
public:
    MemoryDatabase()
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~MemoryDatabase() { sqlite3_close(m_db); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    // Makes the bytes of a database file the content of this connection.
    void load(const QByteArray& file)
    {
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(file.size())));
        if (!copy && !file.isEmpty())
            fail();
        if (!file.isEmpty())
            std::memcpy(copy, file.constData(), size_t(file.size()));
        const int rc = sqlite3_deserialize(m_db, "main", copy, file.size(), file.size(),
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK)
            throw DbError(ErrNo::NoDatabase, QString::fromUtf8(kInvalidTemplate));
    }

    QByteArray save()
    {
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(m_db, "main", &size, 0);
        if (!data)
            fail();
        QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
        sqlite3_free(data);
        return file;
    }

    // Runs one statement with bound values; returns whether it gave a row, and its first value.
    sqlite3_int64 run(const QString& sql, const QVariantList& params = {})
    {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail();
        }
        struct Finalize
        {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        Database::bind(stmt, params);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return sqlite3_column_int64(stmt, 0);
        if (rc != SQLITE_DONE)
            fail();
        return 0;
    }

private:
    [[noreturn]] void fail() const
    {
        const int rc = sqlite3_errcode(m_db) & 0xFF;
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
            throw DbError(ErrNo::NoDatabase, QString::fromUtf8(kInvalidTemplate));
        throw DbError(ErrNo::Other, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3* m_db = nullptr;
};
} // namespace

namespace DatabaseFileWriter {

QByteArray write(const QByteArray& templateFile, const QString& tableName, const ExportTable& table)
{
    // SQLite would take empty bytes as an empty database; the template is never empty.
    if (templateFile.isEmpty())
        throw DbError(ErrNo::NoDatabase, QString::fromUtf8(kInvalidTemplate));
    MemoryDatabase db;
    db.load(templateFile);
    // The first read tells a database from any other bytes.
    if (db.run(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                              "collate nocase"),
               {tableName}) != 0)
        throw DbError(ErrNo::NoDatabase, QString::fromUtf8(kInvalidTemplate));

    QStringList definitions;
    QStringList marks;
    for (const QString& column : table.columns) {
        definitions << quoted(column) + QStringLiteral(" TEXT");
        marks << QStringLiteral("?");
    }
    db.run(QStringLiteral("begin"));
    db.run(QStringLiteral("create table %1 (%2)")
               .arg(quoted(tableName), definitions.join(QStringLiteral(", "))));
    const QString insert =
        QStringLiteral("insert into %1 values (%2)").arg(quoted(tableName), marks.join(QLatin1Char(',')));
    for (const QVariantList& row : table.rows) {
        QVariantList values = row.mid(0, table.columns.size());
        while (values.size() < table.columns.size())
            values.append(QVariant());
        for (QVariant& v : values) {
            if (!v.isNull())
                v = v.toString(); // text columns hold text
        }
        db.run(insert, values);
    }
    db.run(QStringLiteral("commit"));
    return db.save();
}

} // namespace DatabaseFileWriter
