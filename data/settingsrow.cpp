#include "data/settingsrow.h"

#include "core/dbfiles.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <QStringList>

#include <memory>

namespace {
const QString kTable = QStringLiteral("mainsetdata");

struct Row
{
    std::shared_ptr<Database> db;
    QStringList columns;
};

Row& row()
{
    static Row instance;
    return instance;
}

// The column as the table spells it: names ignore case, and only a real column reaches the SQL text.
QString columnName(const QString& column)
{
    const Row& r = row();
    if (!r.db)
        throw DbError(ErrNo::ObjectNotSet,
                      QStringLiteral("找不到设置数据库 set.pvq（或其中没有设置记录），设置无法读取或保存。"));
    for (const QString& c : r.columns) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return QLatin1Char('"') + c + QLatin1Char('"');
    }
    throw DbError(ErrNo::Other, QStringLiteral("字段“%1”不存在。").arg(column));
}
} // namespace

namespace SettingsRow {
void open(const QString& path)
{
    close();
    auto db = Database::open(path, DbFiles::password(), kTable);
    if (db->scalar(QStringLiteral("select count(*) from mainsetdata")).toLongLong() < 1)
        throw DbError(ErrNo::NoDatabase, QStringLiteral("未找到数据库或无效的数据库格式！"));
    const QStringList columns = db->resultColumns(QStringLiteral("select * from mainsetdata"));
    row() = Row{std::move(db), columns};
}

void close()
{
    row() = Row();
}

bool isOpen()
{
    return row().db != nullptr;
}

QVariant read(const QString& column)
{
    const QString name = columnName(column);
    const auto values =
        row().db->firstRow(QStringLiteral("select %1 from mainsetdata order by rowid limit 1").arg(name));
    if (!values)
        throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("无当前记录。"));
    return values->first();
}

void write(const QString& column, const QVariant& value)
{
    write({{column, value}});
}

void write(const QList<QPair<QString, QVariant>>& values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        assignments << columnName(column) + QStringLiteral(" = ?");
        params << value;
    }
    const int changed = row().db->exec(QStringLiteral("update mainsetdata set %1 where rowid = (select "
                                                      "min(rowid) from mainsetdata)")
                                           .arg(assignments.join(QStringLiteral(", "))),
                                       params);
    if (changed == 0)
        throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("无当前记录。"));
}

QString welcomeText()
{
    return QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");
}

void restoreWelcomeText(const QString& path)
{
    std::shared_ptr<Database> db;
    try {
        db = Database::open(path, DbFiles::password(), kTable);
    } catch (const DbError& e) {
        throw DbError(e.number(), QStringLiteral("无法打开设置数据库 %1：%2").arg(path, e.description()));
    }
    int changed = 0;
    try {
        changed =
            db->exec(QStringLiteral("update mainsetdata set zhy_msg = ? where rowid = (select min(rowid) "
                                    "from mainsetdata)"),
                     {welcomeText()});
    } catch (const DbError& e) {
        throw DbError(e.number(), QStringLiteral("设置数据库 %1 无法写入：%2").arg(path, e.description()));
    }
    if (changed == 0)
        throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("设置数据库 %1 中没有设置记录。").arg(path));
}
} // namespace SettingsRow
