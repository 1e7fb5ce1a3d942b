/*
 * Reads and writes the settings row in the mainsetdata table of set.pvq, in whichever folder
 * ProgramFolder points to now, without going through the program's settings code. writeRow starts
 * from plainRow and overlays the changes by column name. untypeColumns and refuseWrites alter the
 * table itself, so they change how later reads and writes behave for the rest of the test.
 */
#include "settingsfixture.h"

#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "storage/database.h"

namespace SettingsFixture {
namespace {
std::shared_ptr<Database> openSettings()
{
    // The file is resolved against the current program folder, such as a TestEnv's temporary one.
    return Database::open(ProgramFolder::file(QStringLiteral("set.pvq")), DbFiles::password());
}

const QStringList& columns()
{
    // The same list is used both for the new table's columns and for the select from the old
    // table, so each value is copied into its own column.
    static const QStringList names = {"picpath", "mebackcolor", "toolbarcolor", "toolbfix",
                                      "today",   "showwin",     "easyshow",     "ynindex",
                                      "ynstart", "zhy_msg",     "del",          "auto"};
    return names;
}
} // namespace

Row plainRow()
{
    return {{"picpath", "0"},
            {"mebackcolor", "&HA96D39"},
            {"toolbarcolor", qint64(qint32(0x80000000u))},
            {"toolbfix", "0"},
            {"today", "0"},
            {"showwin", "0"},
            {"easyshow", 0},
            {"ynindex", 0},
            {"ynstart", "1"},
            {"zhy_msg", QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605")},
            {"del", "0"},
            {"auto", "0"}};
}

void writeRow(const Row& changes)
{
    Row row = plainRow();
    // Changes overwrite the plain values. A name that is not in plainRow is added and gets its own
    // update.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    auto db = openSettings();
    // One UPDATE per column with no WHERE clause, so every row of mainsetdata takes each value.
    for (auto it = row.begin(); it != row.end(); ++it)
        db->exec(QStringLiteral("update mainsetdata set \"%1\" = ?").arg(it.key()), {it.value()});
}

QVariant stored(const QString& column)
{
    return openSettings()->scalar(QStringLiteral("select \"%1\" from mainsetdata").arg(column));
}

QString storedType(const QString& column)
{
    return openSettings()
        ->scalar(QStringLiteral("select typeof(\"%1\") from mainsetdata").arg(column))
        .toString();
}

void untypeColumns()
{
    auto db = openSettings();
    // The rename, create, copy and drop all run between begin() and commit().
    db->begin();
    db->exec(QStringLiteral("alter table mainsetdata rename to old_settings"));
    // The columns are declared without types and so have no affinity, which makes SQLite keep each
    // value with the storage class it was bound with.
    db->exec(QStringLiteral("create table mainsetdata (%1)").arg(columns().join(QStringLiteral(", "))));
    db->exec(QStringLiteral("insert into mainsetdata select %1 from old_settings")
                 .arg(columns().join(QStringLiteral(", "))));
    db->exec(QStringLiteral("drop table old_settings"));
    db->commit();
}

void refuseWrites()
{
    // The trigger aborts every UPDATE on mainsetdata with the message 'read-only'.
    openSettings()->exec(QStringLiteral("create trigger refuse_writes before update on mainsetdata "
                                        "begin select raise(abort, 'read-only'); end"));
}
} // namespace SettingsFixture
