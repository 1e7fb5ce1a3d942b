#pragma once

#include <QString>
#include <QVariantList>

// What a record binding shows, as the data layer describes it. Rows of one table ("select * from
// <table> <clause>") are addressed by rowid and can be changed; any other statement is read whole
// and is read-only. Every value is a bound parameter.
struct RecordSource
{
    static RecordSource rowsOf(const QString& table, const QString& clause = QString(),
                               const QVariantList& params = {})
    {
        return {table, clause, QString(), params};
    }
    static RecordSource readOnly(const QString& sql, const QVariantList& params = {})
    {
        return {QString(), QString(), sql, params};
    }

    QString table;  // set: rows of this table, writable
    QString clause; // "where …", "order by …" after the table; may be empty
    QString sql;    // a read-only statement
    QVariantList params;

    bool writable() const { return !table.isEmpty(); }
    bool isEmpty() const { return table.isEmpty() && sql.trimmed().isEmpty(); }
    // The whole statement.
    QString statement() const
    {
        if (!writable())
            return sql;
        return clause.isEmpty() ? QStringLiteral("select * from %1").arg(table)
                                : QStringLiteral("select * from %1 %2").arg(table, clause);
    }
    bool operator==(const RecordSource&) const = default;
};
