#pragma once

#include "storage/recordset.h"

#include <QObject>
#include <QPointer>

// A record source of a database file, refreshed into a recordset that grids show: a connection
// string and a record source (described by the data layer). Grids bound to it follow each refresh.
class RecordBinding : public QObject
{
    Q_OBJECT
public:
    explicit RecordBinding(QObject* parent = nullptr);
    ~RecordBinding() override;

    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& s);
    const RecordSource& recordSource() const { return m_recordSource; }
    void setRecordSource(const RecordSource& source) { m_recordSource = source; }

    // Opens the connection when the connection string changed (or the file was replaced since) and
    // runs the record source. Throws DbError; on failure the previous recordset stays as it was.
    void refresh();
    // The current recordset; throws DbError(ErrNo::ObjectNotSet) when there is none.
    Recordset* recordset() const;
    Recordset* recordsetOrNull() const { return m_recordset; }
    std::shared_ptr<Database> connection() const { return m_db; }
    // Closes the recordset (a window's unload); the grid shows no rows.
    void closeRecordset();

signals:
    void refreshed(Recordset* rs);

private:
    QString m_connectionString;
    RecordSource m_recordSource;
    std::shared_ptr<Database> m_db;
    QString m_dbConnection; // the connection string m_db was opened with
    QPointer<Recordset> m_recordset;
};
