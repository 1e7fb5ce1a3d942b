#include "data/settingsrow.h"

#include "core/dbfiles.h"

#include "storage/database.h"
#include "storage/dberror.h"

#include <QStringList>

#include <memory>

namespace {
const QString kTable = QStringLiteral("mainsetdata");

// The columns of the settings row; a file without one of them is not a settings database.
const QStringList kColumns = {
    QStringLiteral("picpath"),  QStringLiteral("mebackcolor"), QStringLiteral("toolbarcolor"),
    QStringLiteral("toolbfix"), QStringLiteral("today"),       QStringLiteral("showwin"),
    QStringLiteral("easyshow"), QStringLiteral("ynindex"),     QStringLiteral("ynstart"),
    QStringLiteral("zhy_msg"),  QStringLiteral("del"),         QStringLiteral("auto")};

struct Row
{
    std::shared_ptr<Database> db;
    QStringList columns;
    QString openFailure; // why the last open failed, naming the file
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
        throw DbError(ErrNo::ObjectNotSet, r.openFailure.isEmpty()
                                               ? QStringLiteral("设置数据库 set.pvq 没有打开。")
                                               : r.openFailure);
    for (const QString& c : r.columns) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return QLatin1Char('"') + c + QLatin1Char('"');
    }
    throw DbError(ErrNo::Other, QStringLiteral("字段“%1”不存在。").arg(column));
}

// Runs `work` on the open row; what goes wrong is told with the settings file's name.
template <class Work> auto onRow(Work work)
{
    Database& db = *row().db;
    try {
        return work(db);
    } catch (const DbError& e) {
        throw DbError(e.number(), fileFailureText(db.path(), e));
    }
}

const QString kNoRow = QStringLiteral("数据表 mainsetdata 中没有设置记录。");
} // namespace

namespace SettingsRow {
void open(const QString& path)
{
    close();
    try {
        auto db = Database::open(path, DbFiles::password(), kTable);
        db->requireColumns(kTable, kColumns);
        if (db->scalar(QStringLiteral("select count(*) from mainsetdata")).toLongLong() < 1)
            throw DbError(ErrNo::NoDatabase, QStringLiteral("未找到数据库或无效的数据库格式！"), kNoRow);
        const QStringList columns = db->resultColumns(QStringLiteral("select * from mainsetdata"));
        row() = Row{std::move(db), columns, QString()};
    } catch (const DbError& e) {
        row().openFailure = fileFailureText(path, e);
        throw;
    }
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
    return onRow([&name](Database& db) {
        const auto values =
            db.firstRow(QStringLiteral("select %1 from mainsetdata order by rowid limit 1").arg(name));
        if (!values)
            throw DbError(ErrNo::NoCurrentRecord, kNoRow);
        return values->first();
    });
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
    onRow([&](Database& db) {
        const int changed = db.exec(QStringLiteral("update mainsetdata set %1 where rowid = (select "
                                                   "min(rowid) from mainsetdata)")
                                        .arg(assignments.join(QStringLiteral(", "))),
                                    params);
        if (changed == 0)
            throw DbError(ErrNo::NoCurrentRecord, kNoRow);
    });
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
        throw DbError(e.number(), QStringLiteral("无法打开设置数据库 %1：%2").arg(path, e.cause()));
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
