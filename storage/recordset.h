#pragma once

#include "storage/database.h"
#include "storage/recordsource.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// A result set with a current row: moves, the ends (atEnd, beforeFirst), fields by name or index,
// addNew/submit/revert and removeCurrent. The rows of a table source are read as the list of their
// rowids; the values of a row are fetched when asked for and kept in a small cache, so a million rows
// cost eight megabytes and no widgets. removeCurrent() removes exactly the current rowid. Other
// statements are read whole and are read-only.
class Recordset : public QObject
{
    Q_OBJECT
public:
    Recordset(std::shared_ptr<Database> db, const RecordSource& source, QObject* parent = nullptr);
    ~Recordset() override;

    bool isOpen() const { return m_open; }
    void close();

    int count() const;
    // Past the last row, or no rows at all.
    bool atEnd() const;
    // Before the first row, or no rows at all.
    bool beforeFirst() const;
    int position() const { return m_pos; } // 0-based; -1 before the first, count() after the last
    void setPosition(int row);

    // Moves never throw: on an empty set, past the last or before the first row they leave the
    // position at the end or before the first. Moving away from a row being edited saves it first
    // (submit).
    void first();
    void last();
    void next();
    void previous();

    int fieldCount() const { return int(m_fields.size()); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when unknown
    // The current row's value (null QVariant for Null); throws NoCurrentRecord at either end.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    // The value as text, Null as the empty text.
    QString text(const QString& name) const;

    // Any row's value, for the grid. Never throws: when reading a row's page fails, the row reads as
    // Null, readFailed() is emitted once (queued), and rows not read yet stay Null until the next
    // refresh makes a new recordset.
    QVariant value(int row, int column) const;
    qint64 rowId(int row) const;

    // Editing: set fields of the current row (or of the new row after addNew), then submit. submit()
    // appends an added row and makes it current; for the current row it changes that rowid only and
    // throws when no row was changed. revert() drops the edit. While editing, field() reads back the
    // values set.
    void addNew();
    void setField(const QString& name, const QVariant& value);
    void submit();
    void revert();
    bool editing() const { return m_editMode != EditNone; }
    // Deletes the current row (its rowid, nothing else); the position stays on the next row (or
    // the end). Throws when the database changed no row, e.g. another connection deleted it first.
    void removeCurrent();

    std::shared_ptr<Database> database() const { return m_db; }
    QString table() const { return m_table; }
    bool updatable() const { return !m_table.isEmpty(); }

signals:
    void readFailed(const QString& message);
    void modelReset();
    void rowRemoved(int row);
    void rowInserted(int row);
    void rowChanged(int row);
    void currentChanged(int row);

private:
    void requireOpen() const;
    void requireCurrent() const;
    void requireUpdatable() const;
    // The row's values; throws DbError when its page cannot be read.
    const QVariantList& rowValues(int row) const;
    QVariant currentValue(int column) const;
    void fetchPage(int row) const;
    void moveTo(int row);
    void saveBeforeMove();

    std::shared_ptr<Database> m_db;
    bool m_open = false;
    QString m_table; // empty: read-only
    QStringList m_fields;
    QVector<qint64> m_rowIds;
    QVector<QVariantList> m_rows; // read-only statements
    mutable QHash<qint64, QVariantList> m_cache;
    mutable sqlite3_stmt* m_pageStmt = nullptr; // "where rowid in (...)", prepared once
    QVariantList m_nullRow;                     // a row that vanished from the table
    int m_pos = -1;
    mutable bool m_readFailed = false; // a page read failed: the grid stops reading

    enum EditMode { EditNone, EditInProgress, EditAdd } m_editMode = EditNone;
    QHash<int, QVariant> m_edit;
};
