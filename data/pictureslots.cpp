/*
 * Reads and writes the user picture slots kept in table `picture` of the user picture file. Every
 * access goes through database(), which opens the file lazily, reopens it once it was replaced and
 * checks for the `name` and `pic` columns. Each DbError that escapes is rewritten by named() so
 * its text names the file. check() needs no open table: it builds its own and gives up at the
 * first missing slot.
 */
#include "data/pictureslots.h"

#include "core/dbfiles.h"
#include "storage/database.h"

namespace {
const QString kTable = QStringLiteral("picture");

// A failure of the table, described by the file's name and its cause.
DbError named(const DbError& e)
{
    // Keeps the error number and cause; only the description is replaced by the file-failure text
    // for the picture file.
    return DbError(e.number(), fileFailureText(DbFiles::userpicPath(), e), e.cause());
}

DbError noSlotRow(int n)
{
    return named(DbError(ErrNo::NoCurrentRecord, QStringLiteral("找不到第%1号图片位置的记录。").arg(n)));
}
} // namespace

void PictureSlotTable::check()
{
    PictureSlotTable table;
    const qsizetype rows = table.entriesInStoredOrder().size();
    if (rows < kCount)
        throw tooFewRows(rows);
    // Enough rows is not enough: with duplicate numbers, 20 rows can still miss a slot, which
    // entry() reports.
    for (int n = 0; n < kCount; ++n)
        table.entry(n);
}

DbError PictureSlotTable::tooFewRows(qsizetype rows)
{
    return named(
        DbError(ErrNo::NoCurrentRecord,
                QStringLiteral("数据表 picture 只有 %1 条记录，少于 %2 个图片位置。").arg(rows).arg(kCount)));
}

QString PictureSlotTable::slotFileName(int n)
{
    return QStringLiteral("%1user.jpg").arg(n);
}

PictureSlotTable::PictureSlotTable() = default;
PictureSlotTable::~PictureSlotTable() = default;

Database& PictureSlotTable::database()
{
    if (!m_db || m_db->fileReplaced()) {
        // The old handle goes first, and m_db is set only after requireColumns passes, so a failed
        // open leaves the table closed.
        m_db.reset();
        auto db = Database::open(DbFiles::userpicPath(), DbFiles::password(), kTable);
        db->requireColumns(kTable, {QStringLiteral("name"), QStringLiteral("pic")});
        m_db = std::move(db);
    }
    return *m_db;
}

void PictureSlotTable::close()
{
    m_db.reset();
}

bool PictureSlotTable::isOpen() const
{
    return m_db != nullptr;
}

QStringList PictureSlotTable::entriesInStoredOrder()
{
    QList<QVariantList> rows;
    try {
        rows = database().rows(QStringLiteral("select pic from picture order by rowid"));
    } catch (const DbError& e) {
        throw named(e);
    }
    QStringList entries;
    for (const QVariantList& row : rows)
        entries << row.value(0).toString();
    return entries;
}

QString PictureSlotTable::entry(int n)
{
    std::optional<QVariantList> row;
    try {
        row = database().firstRow(
            QStringLiteral("select pic from picture where name = ? order by rowid limit 1"), {n});
    } catch (const DbError& e) {
        throw named(e);
    }
    if (!row)
        throw noSlotRow(n);
    return row->value(0).toString();
}

void PictureSlotTable::setEntry(int n, const QString& file)
{
    int changed = 0;
    try {
        // The subquery picks the same first row that entry() reads, so duplicates of a number stay
        // untouched; zero rows changed means no row has that number.
        changed = database().exec(QStringLiteral("update picture set pic = ? where rowid = "
                                                 "(select rowid from picture where name = ? "
                                                 "order by rowid limit 1)"),
                                  {file, n});
    } catch (const DbError& e) {
        throw named(e);
    }
    if (changed == 0)
        throw noSlotRow(n);
}
