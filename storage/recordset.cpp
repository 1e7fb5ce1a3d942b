/*
 * Turns a record source into a recordset that grids read by row and column. A writable source
 * keeps only the rowids its clause selects and fetches their values in pages of 128 into a cache
 * keyed by rowid; a source without a table reads every row when it is built. Edits collect in
 * m_edit until submit() writes an insert or an update, and every move submits a pending edit
 * first. Signals tell views of resets, inserted, changed and removed rows and of position changes;
 * after close() most calls throw ObjectNotSet.
 */
#include "storage/recordset.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// This is also the number of placeholders in the page statement, so a change here changes the
// prepared SQL.
constexpr int kPageRows = 128;
// Past this many cached rows the cache starts over: a grid only ever shows a screenful.
constexpr int kMaxCachedRows = 4096;

// Doubles each embedded double quote and wraps the name in double quotes: a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Finalizes the statement when the scope ends, also when bind or fail() throws.
struct StmtGuard
{
    sqlite3_stmt* stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};

QStringList columnNames(sqlite3_stmt* stmt)
{
    QStringList names;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    return names;
}

} // namespace

Recordset::Recordset(std::shared_ptr<Database> db, const RecordSource& source, QObject* parent)
    : QObject(parent), m_db(std::move(db))
{
    if (!m_db)
        throw DbError(ErrNo::ObjectNotSet,
                      QStringLiteral("数据库没有打开（打开时已失败），无法进行此操作。"));
    const QString sql = source.statement();
    const QVariantList& params = source.params;
    QString table;
    // A writable source's table must exist. The stored spelling of its name is used for every
    // later statement on it.
    if (source.writable()) {
        // Table names ignore case; the name as stored is the one used from here on.
        table = m_db->scalar(QStringLiteral("select name from sqlite_master where type = 'table' and "
                                            "name = ? collate nocase"),
                             {source.table})
                    .toString();
        if (table.isEmpty())
            throw noTableError(source.table);
    }

    // Preparing the statement itself checks it and gives the fields in the table's order.
    sqlite3_stmt* stmt = m_db->prepare(sql);
    StmtGuard guard{stmt};
    m_fields = columnNames(stmt);

    // For a table only the rowids are read now, using the source's clause and params, and values
    // come later through fetchPage. The statement prepared above serves only for its column names.
    // m_nullRow holds one null per field and stands in for rows that cannot be read.
    if (!table.isEmpty()) {
        sqlite3_stmt* ids =
            m_db->prepare(QStringLiteral("select rowid from ") + quoted(table) +
                          (source.clause.isEmpty() ? QString() : QLatin1Char(' ') + source.clause));
        StmtGuard idGuard{ids};
        Database::bind(ids, params);
        int rc;
        while ((rc = sqlite3_step(ids)) == SQLITE_ROW)
            m_rowIds.append(sqlite3_column_int64(ids, 0));
        // Any step result other than done throws through fail(), and the guard finalizes the
        // statement.
        if (rc != SQLITE_DONE)
            m_db->fail(rc);
        m_table = table;
        for (int i = 0; i < m_fields.size(); ++i)
            m_nullRow.append(QVariant());
    } else {
        // A source without a table is read completely here, one QVariantList per row.
        Database::bind(stmt, params);
        const int n = int(m_fields.size());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row.append(Database::column(stmt, i));
            m_rows.append(std::move(row));
        }
        if (rc != SQLITE_DONE)
            m_db->fail(rc);
    }
    m_open = true;
    // The position starts on the first row, or at -1 (before the first) when the set is empty.
    m_pos = count() > 0 ? 0 : -1;
}

Recordset::~Recordset()
{
    sqlite3_finalize(m_pageStmt);
}

// Calling close() a second time does nothing. The first call drops all data, any pending edit and
// the page statement, and emits modelReset once.
void Recordset::close()
{
    if (!m_open)
        return;
    m_open = false;
    sqlite3_finalize(m_pageStmt);
    m_pageStmt = nullptr;
    m_rowIds.clear();
    m_rows.clear();
    m_cache.clear();
    m_edit.clear();
    m_editMode = EditNone;
    m_pos = -1;
    emit modelReset();
}

void Recordset::requireOpen() const
{
    if (!m_open)
        throw DbError(ErrNo::ObjectNotSet, QStringLiteral("记录集已关闭，无法进行此操作。"));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // Current rows are 0 to count()-1. The positions -1 (before the first) and count() (the end)
    // are valid places to stand, but they are not records.
    if (m_pos < 0 || m_pos >= count())
        throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("无当前记录。"));
}

void Recordset::requireUpdatable() const
{
    requireOpen();
    if (m_table.isEmpty())
        throw DbError(ErrNo::Other, QStringLiteral("记录集不支持更新。"));
}

int Recordset::count() const
{
    requireOpen();
    return m_table.isEmpty() ? int(m_rows.size()) : int(m_rowIds.size());
}

bool Recordset::atEnd() const
{
    const int n = count();
    return n == 0 || m_pos >= n;
}

bool Recordset::beforeFirst() const
{
    const int n = count();
    return n == 0 || m_pos < 0;
}

// Emits currentChanged only on a real change. It does not save edits, so callers call
// saveBeforeMove() first.
void Recordset::moveTo(int row)
{
    if (row == m_pos)
        return;
    m_pos = row;
    emit currentChanged(row);
}

// If submit() throws, the move does not happen and the edit stays pending.
void Recordset::saveBeforeMove()
{
    // As the old engine does: moving away from an edited row saves it first.
    if (m_editMode != EditNone)
        submit();
}

void Recordset::setPosition(int row)
{
    const int n = count();
    // Both boundary positions are accepted: with 5 rows, -1 to 5 are valid, and 5 is the end.
    if (row < -1 || row > n)
        throw DbError(ErrNo::Other, QStringLiteral("记录位置超出范围。"));
    if (row == m_pos)
        return;
    saveBeforeMove();
    moveTo(row);
}

// Moves on an empty set, past the end or before the start are harmless: atEnd()/beforeFirst() tell the
// caller.
void Recordset::first()
{
    saveBeforeMove();
    moveTo(count() > 0 ? 0 : -1);
}

void Recordset::last()
{
    saveBeforeMove();
    // On an empty set count()-1 is -1, so the position lands before the first row.
    moveTo(count() - 1);
}

void Recordset::next()
{
    saveBeforeMove();
    moveTo(std::min(m_pos + 1, count()));
}

void Recordset::previous()
{
    saveBeforeMove();
    moveTo(std::max(m_pos - 1, -1));
}

// Matching ignores case and the first match wins. m_fields survives close(), so a closed set still
// finds the index here.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    // A closed set reports ObjectNotSet, not a missing field.
    if (i < 0) {
        requireOpen();
        throw DbError(ErrNo::Other, QStringLiteral("字段“%1”不存在。").arg(name));
    }
    return field(i);
}

// While adding, a field that was not set reads as null and needs no current row. While editing an
// existing row, a field that was not set reads the row's stored value.
QVariant Recordset::field(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_fields.size())
        throw DbError(ErrNo::Other, QStringLiteral("字段序号超出范围。"));
    // While editing, a field reads back what was set.
    if (m_editMode != EditNone) {
        auto it = m_edit.constFind(index);
        if (it != m_edit.constEnd())
            return it.value();
        if (m_editMode == EditAdd)
            return QVariant();
    }
    requireCurrent();
    return currentValue(index);
}

QString Recordset::text(const QString& name) const
{
    const QVariant v = field(name);
    return v.isNull() ? QString() : v.toString();
}

qint64 Recordset::rowId(int row) const
{
    requireOpen();
    // Gives -1 for a set without a table and for any row out of range.
    if (m_table.isEmpty() || row < 0 || row >= m_rowIds.size())
        return -1;
    return m_rowIds[row];
}

// Grids paint from here, so this never throws. A closed set, or a row or column out of range,
// gives an invalid QVariant.
QVariant Recordset::value(int row, int column) const
{
    if (!m_open || row < 0 || row >= count() || column < 0 || column >= m_fields.size())
        return QVariant();
    // After one failed read only rows already cached are shown, so painting does not repeat the
    // failing query and queue more readFailed signals.
    if (m_readFailed && !m_table.isEmpty() && !m_cache.contains(m_rowIds[row]))
        return QVariant();
    try {
        const QVariantList& values = rowValues(row);
        return column < values.size() ? values[column] : QVariant();
    } catch (const DbError& e) {
        // A grid paints from here: the failure is told once, later, and the row shows empty.
        m_readFailed = true;
        // The signal is queued so that it is delivered after painting returns. const_cast is
        // needed because value() is const.
        QMetaObject::invokeMethod(const_cast<Recordset*>(this), "readFailed", Qt::QueuedConnection,
                                  Q_ARG(QString, e.description()));
        return QVariant();
    }
}

// Requires a valid current row, which field() checks before it calls this.
QVariant Recordset::currentValue(int column) const
{
    const QVariantList& values = rowValues(m_pos);
    return column < values.size() ? values[column] : QVariant();
}

// The returned reference points into m_cache or m_nullRow. A later fetchPage may clear the cache
// and invalidate it.
const QVariantList& Recordset::rowValues(int row) const
{
    if (m_table.isEmpty())
        return m_rows[row];
    const qint64 id = m_rowIds[row];
    auto it = m_cache.constFind(id);
    if (it == m_cache.constEnd()) {
        fetchPage(row);
        it = m_cache.constFind(id);
        if (it == m_cache.constEnd())
            return m_nullRow;
    }
    return it.value();
}

void Recordset::fetchPage(int row) const
{
    // Pages are aligned to multiples of kPageRows. Row 300 gives start 300/128*128 = 256 and end
    // min(384, row count).
    const int start = row / kPageRows * kPageRows;
    const int end = std::min(start + kPageRows, int(m_rowIds.size()));
    // The cache starts over when one more page could pass the limit. For example, 3969 cached rows
    // plus 128 makes 4097, which is more than 4096, so the cache is cleared first.
    if (m_cache.size() + kPageRows > kMaxCachedRows)
        m_cache.clear();

    // The statement with 128 placeholders is prepared once and reused for every page. close() and
    // the destructor finalize it.
    if (!m_pageStmt) {
        QString sql =
            QStringLiteral("select rowid, * from ") + quoted(m_table) + QStringLiteral(" where rowid in (");
        for (int i = 0; i < kPageRows; ++i)
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        sql += QLatin1Char(')');
        m_pageStmt = m_db->prepare(sql);
    }
    sqlite3_stmt* stmt = m_pageStmt;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt); // unused places stay NULL, which matches no rowid
    // The rowids of the page are bound to places 1 to end-start; a short last page leaves the
    // remaining places unbound.
    for (int r = start; r < end; ++r)
        sqlite3_bind_int64(stmt, r - start + 1, m_rowIds[r]);

    // Column 0 is the rowid, so the fields start at column 1. Extra columns are dropped and
    // missing ones are padded with null, so every cached row has exactly m_fields.size() values.
    const int n = std::min(sqlite3_column_count(stmt) - 1, int(m_fields.size()));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(m_fields.size());
        for (int i = 0; i < n; ++i)
            values.append(Database::column(stmt, i + 1));
        while (values.size() < m_fields.size())
            values.append(QVariant());
        m_cache.insert(sqlite3_column_int64(stmt, 0), std::move(values));
    }
    // Reset at once so that no read lock outlives the fetch.
    sqlite3_reset(stmt);
    // A failing step throws only after the reset. The rows already cached by this call stay in the
    // cache.
    if (rc != SQLITE_DONE)
        m_db->fail(rc);
    // Rows another connection deleted read as Null rather than being fetched again and again.
    for (int r = start; r < end; ++r) {
        if (!m_cache.contains(m_rowIds[r]))
            m_cache.insert(m_rowIds[r], m_nullRow);
    }
}

// Any pending edit is discarded without being saved, and the position does not move.
void Recordset::addNew()
{
    requireUpdatable();
    m_edit.clear();
    m_editMode = EditAdd;
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    requireUpdatable();
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(ErrNo::Other, QStringLiteral("字段“%1”不存在。").arg(name));
    // The first setField on an existing row needs a current row and starts an update. A set that
    // is adding stays in add mode.
    if (m_editMode == EditNone) {
        requireCurrent();
        m_editMode = EditInProgress;
    }
    // Setting the same field twice keeps the last value.
    m_edit.insert(i, value);
}

void Recordset::submit()
{
    requireOpen();
    if (m_editMode == EditNone)
        return;
    requireUpdatable();
    // The columns are sorted so the SQL follows field order: edits to fields 3 and 1 give the
    // columns in the order 1, 3.
    QList<int> columns = m_edit.keys();
    std::sort(columns.begin(), columns.end());
    QStringList names;
    QVariantList values;
    for (int c : columns) {
        names << quoted(m_fields[c]);
        values << m_edit.value(c);
    }

    if (m_editMode == EditAdd) {
        QString sql = QStringLiteral("insert into ") + quoted(m_table);
        // An add with no fields set inserts a row of column defaults.
        if (names.isEmpty()) {
            sql += QStringLiteral(" default values");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                   marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        m_db->exec(sql, values);
        // The new rowid is appended at the end, whatever the clause would order. Any cached entry
        // under that id is removed so the row is read from the file.
        const qint64 id = sqlite3_last_insert_rowid(m_db->handle());
        m_edit.clear();
        m_editMode = EditNone;
        m_cache.remove(id);
        m_rowIds.append(id);
        const int row = int(m_rowIds.size()) - 1;
        emit rowInserted(row);
        // The position moves straight onto the new row; moveTo() is used because nothing is
        // pending any more.
        moveTo(row);
        return;
    }

    requireCurrent();
    const qint64 id = m_rowIds[m_pos];
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // The rowid is appended last to fill the placeholder of the where clause.
        values << id;
        const int changed =
            m_db->exec(QStringLiteral("update ") + quoted(m_table) + QStringLiteral(" set ") +
                           sets.join(QStringLiteral(", ")) + QStringLiteral(" where rowid = ?"),
                       values);
        // No changed row means the row was deleted by another connection. The edit stays pending
        // and the position does not move.
        if (changed == 0)
            throw DbError(ErrNo::Other, QStringLiteral("该记录已被删除，无法更新。"));
    }
    m_edit.clear();
    m_editMode = EditNone;
    // Dropping the cached values makes the next read fetch the updated row.
    m_cache.remove(id);
    emit rowChanged(m_pos);
}

// Discards the pending edit without touching the file or emitting a signal.
void Recordset::revert()
{
    m_edit.clear();
    m_editMode = EditNone;
}

void Recordset::removeCurrent()
{
    requireUpdatable();
    requireCurrent();
    // A pending edit is discarded, not saved, before the delete.
    m_edit.clear();
    m_editMode = EditNone;
    const int row = m_pos;
    const qint64 id = m_rowIds[row];
    const int changed = m_db->exec(
        QStringLiteral("delete from ") + quoted(m_table) + QStringLiteral(" where rowid = ?"), {id});
    // The edit is already discarded when this throws, and m_rowIds is left unchanged.
    if (changed == 0)
        throw DbError(ErrNo::Other, QStringLiteral("该记录已被删除。"));
    // m_pos is left as it is, so it now names the row that followed. When the last row is removed,
    // it equals count(), which is the end.
    m_rowIds.removeAt(row);
    m_cache.remove(id);
    emit rowRemoved(row);
    // The row that followed is current now (or the end); tell listeners even though the number is the same.
    emit currentChanged(m_pos);
}
