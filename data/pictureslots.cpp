#include "data/pictureslots.h"

#include "core/dbfiles.h"
#include "storage/database.h"

namespace {
DbError noSlotRow(int n)
{
    return DbError(ErrNo::NoCurrentRecord, QStringLiteral("找不到第%1号图片位置的记录。").arg(n));
}
} // namespace

QString PictureSlotTable::slotFileName(int n)
{
    return QStringLiteral("%1user.jpg").arg(n);
}

PictureSlotTable::PictureSlotTable() = default;
PictureSlotTable::~PictureSlotTable() = default;

Database& PictureSlotTable::database()
{
    if (!m_db || m_db->fileReplaced())
        m_db = Database::open(DbFiles::userpicPath(), DbFiles::password(), QStringLiteral("picture"));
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
    QStringList entries;
    for (const QVariantList& row : database().rows(QStringLiteral("select pic from picture order by rowid")))
        entries << row.value(0).toString();
    return entries;
}

QString PictureSlotTable::entry(int n)
{
    const std::optional<QVariantList> row = database().firstRow(
        QStringLiteral("select pic from picture where name = ? order by rowid limit 1"), {n});
    if (!row)
        throw noSlotRow(n);
    return row->value(0).toString();
}

void PictureSlotTable::setEntry(int n, const QString& file)
{
    const int changed = database().exec(QStringLiteral("update picture set pic = ? where rowid = "
                                                       "(select rowid from picture where name = ? "
                                                       "order by rowid limit 1)"),
                                        {file, n});
    if (changed == 0)
        throw noSlotRow(n);
}
