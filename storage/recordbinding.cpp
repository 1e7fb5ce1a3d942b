/*
 * Holds the recordset of one record source and rebuilds it on each refresh(), reopening the
 * database only when the connection string changed or the file was replaced. Listeners get each
 * new recordset, or null after closeRecordset(), through refreshed(). A recordset that has been
 * replaced is closed first and deleted later.
 */
#include "storage/recordbinding.h"

RecordBinding::RecordBinding(QObject* parent) : QObject(parent) {}

RecordBinding::~RecordBinding()
{
    if (m_recordset) {
        m_recordset->close();
        delete m_recordset;
    }
}

void RecordBinding::setConnectionString(const QString& s)
{
    m_connectionString = s;
}

void RecordBinding::refresh()
{
    if (m_recordSource.isEmpty())
        throw DbError(ErrNo::Other, QStringLiteral("没有设置记录源。"));

    // Build everything new first: a failure leaves the control as it was.
    std::shared_ptr<Database> db = m_db;
    if (!db || m_dbConnection != m_connectionString || db->fileReplaced()) {
        const ConnectionInfo info = parseConnectionString(m_connectionString);
        db = Database::open(info.path, info.password);
    }
    auto* rs = new Recordset(db, m_recordSource, this);

    // The new state is stored before refreshed() is emitted, so a handler that calls recordset()
    // already gets rs. The old recordset is closed only after that.
    Recordset* old = m_recordset;
    m_db = db;
    m_dbConnection = m_connectionString;
    m_recordset = rs;
    emit refreshed(rs);
    if (old) {
        old->close();
        old->deleteLater(); // a handler may still hold it; it answers ObjectNotSet from now on
    }
}

Recordset* RecordBinding::recordset() const
{
    if (!m_recordset)
        throw DbError(ErrNo::ObjectNotSet,
                      QStringLiteral("数据库没有打开（打开时已失败），无法进行此操作。"));
    return m_recordset;
}

void RecordBinding::closeRecordset()
{
    Recordset* old = m_recordset;
    if (!old)
        return;
    m_recordset = nullptr;
    emit refreshed(nullptr);
    old->close();
    old->deleteLater();
}
