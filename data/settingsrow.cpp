/*
 * Keeps one process-wide connection to the settings database and reads and writes the columns of
 * its lowest-rowid row. open validates the file through openChecked, which requires every column
 * of kColumns and at least one row. On success it stores the connection; on failure it keeps a
 * failure text that later reads and writes throw through openRow. Each read selects one column and
 * converts it by the setting's Kind. Each write builds one update from Value objects already
 * shaped into the column's stored form. kColumns is indexed by the enumeration value, and the
 * static_assert ties it to the enumeration's order.
 */
#include "data/settingsrow.h"

#include "core/dbfiles.h"

#include "storage/database.h"
#include "storage/dberror.h"

#include <QStringList>

#include <iterator>
#include <memory>

namespace {
using SettingsRow::Column;
using SettingsRow::Kind;

const QString kTable = QStringLiteral("mainsetdata");

// Every setting with its column, in the order of the enumeration; a file without one of these
// columns is not a settings database.
constexpr Column kColumns[] = {
    {Setting::BackgroundPicture, "picpath", Kind::Text},
    {Setting::BackColor, "mebackcolor", Kind::ColorText},
    {Setting::ToolbarColor, "toolbarcolor", Kind::ColorNumber},
    {Setting::ToolbarPinned, "toolbfix", Kind::TextFlag},
    {Setting::DailyBackup, "today", Kind::TextFlag},
    {Setting::StartWindow, "showwin", Kind::Text},
    {Setting::ListOnOpen, "easyshow", Kind::NumberFlag},
    {Setting::SortOnOpen, "ynindex", Kind::NumberFlag},
    {Setting::InputHint, "ynstart", Kind::TextFlag},
    {Setting::InputHintText, "zhy_msg", Kind::Text},
    {Setting::DeleteAfterMerge, "del", Kind::TextFlag},
    {Setting::PreviewFollows, "auto", Kind::TextFlag},
};

// Runs at compile time. Entry i must name Setting(i) because entry() indexes the array by the
// setting's value, so a reordered or misplaced entry stops the build.
constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        if (kColumns[i].setting != Setting(i))
            return false;
    }
    return true;
}
static_assert(inEnumerationOrder(), "one column for each setting, in the enumeration's order");

// Indexes the array directly by the setting's numeric value, which is correct only because of the
// order check above.
const Column& entry(Setting setting)
{
    return kColumns[std::size_t(setting)];
}

// db is null while the row is closed. openFailure outlives a failed open so that later reads and
// writes can report why.
struct Row
{
    std::shared_ptr<Database> db;
    QString openFailure; // why the last open failed, naming the file
};

Row& row()
{
    static Row instance;
    return instance;
}

// The row as open; when it is not, the error says why.
Database& openRow()
{
    const Row& r = row();
    // Before any failed open, the message is the generic not-open text. After a failed open it is
    // that open's text, which names the file.
    if (!r.db)
        throw DbError(ErrNo::ObjectNotSet, r.openFailure.isEmpty()
                                               ? QStringLiteral("设置数据库 set.pvq 没有打开。")
                                               : r.openFailure);
    return *r.db;
}

// Runs `work` on the open row; what goes wrong is told with the settings file's name.
template <class Work> auto onRow(Work work)
{
    Database& db = openRow();
    try {
        return work(db);
    } catch (const DbError& e) {
        // The new error keeps the original error number, but its text comes from fileFailureText
        // with the database's path, so the message names the settings file.
        throw DbError(e.number(), fileFailureText(db.path(), e));
    }
}

const QString kNoRow = QStringLiteral("数据表 mainsetdata 中没有设置记录。");

// The settings database with every column of the row and at least one row.
std::shared_ptr<Database> openChecked(const QString& path)
{
    auto db = Database::open(path, DbFiles::password(), kTable);
    QStringList names;
    for (const SettingsRow::Column& c : kColumns)
        names << QLatin1String(c.name);
    db->requireColumns(kTable, names);
    // An empty table is refused like a file that is not a database, with the same error number.
    if (db->scalar(QStringLiteral("select count(*) from mainsetdata")).toLongLong() < 1)
        throw DbError(ErrNo::NoDatabase, QStringLiteral("未找到数据库或无效的数据库格式！"), kNoRow);
    return db;
}

QVariant value(Setting setting)
{
    // Column names are plain identifiers and go into the SQL text unquoted, so that a column the
    // file lacks is an error, never a quoted name taken for a text value.
    const QString column = SettingsRow::columnName(setting);
    return onRow([&column](Database& db) {
        // Reads the first row by rowid, the same row that the min(rowid) update in write targets.
        const auto values =
            db.firstRow(QStringLiteral("select %1 from mainsetdata order by rowid limit 1").arg(column));
        // open required a row, so this is reached only if the rows were removed after the open.
        if (!values)
            throw DbError(ErrNo::NoCurrentRecord, kNoRow);
        return values->first();
    });
}

// Turns Null into an error here. value() alone leaves Null to the callers, which read it as empty
// text or nullopt.
QVariant requiredValue(Setting setting)
{
    QVariant v = value(setting);
    if (v.isNull())
        throw DbError(ErrNo::Other, QStringLiteral("无效使用 Null"));
    return v;
}

DbError typeMismatch()
{
    return DbError(ErrNo::Other, QStringLiteral("类型不匹配"));
}

// Compares the value's text, so the number 1 of a NumberFlag column and the text "1" of a TextFlag
// column both read as On. " 1" or "yes" read as Other.
SettingsRow::Flag flagOf(const QVariant& v)
{
    if (v.isNull())
        return SettingsRow::Flag::Missing;
    const QString t = v.toString();
    if (t == QLatin1String("1"))
        return SettingsRow::Flag::On;
    if (t == QLatin1String("0"))
        return SettingsRow::Flag::Off;
    return SettingsRow::Flag::Other;
}
} // namespace

namespace SettingsRow {
std::span<const Column> columns()
{
    return kColumns;
}

QString columnName(Setting setting)
{
    return QLatin1String(entry(setting).name);
}

Kind kind(Setting setting)
{
    return entry(setting).kind;
}

void open(const QString& path)
{
    // Closing first means a failed open leaves the row closed rather than keeping the earlier
    // connection.
    close();
    try {
        row() = Row{openChecked(path), QString()};
    } catch (const DbError& e) {
        // Only openFailure is set, and db stays null from close(), so later reads throw this text.
        row().openFailure = fileFailureText(path, e);
        throw;
    }
}

void close()
{
    // Resets both fields: the connection goes, and so does any remembered failure text.
    row() = Row();
}

bool isOpen()
{
    return row().db != nullptr;
}

QString text(Setting setting)
{
    return value(setting).toString();
}

QString requiredText(Setting setting)
{
    return requiredValue(setting).toString();
}

Flag flag(Setting setting)
{
    return flagOf(value(setting));
}

Flag requiredFlag(Setting setting)
{
    return flagOf(requiredValue(setting));
}

std::optional<double> number(Setting setting)
{
    const QVariant v = value(setting);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    // The text is read with its blanks trimmed: " 12.5 " gives 12.5, while "abc" throws the
    // type-mismatch error.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw typeMismatch();
    return d;
}

std::optional<quint32> color(Setting setting)
{
    const QVariant v = value(setting);
    if (v.isNull())
        return std::nullopt;
    // A ColorText column goes through parseColorText. A ColorNumber column is read as an integer
    // and only its low 32 bits are kept, so the stored -2147483633 gives 0x8000000F. Text that is
    // no integer gives nullopt here, not an error.
    if (kind(setting) == Kind::ColorText)
        return parseColorText(v.toString());
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return quint32(qint32(n));
}

quint32 requiredColor(Setting setting)
{
    const std::optional<quint32> c = color(setting);
    if (!c)
        throw typeMismatch();
    return *c;
}

std::optional<quint32> parseColorText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Example: "&HA96D39&" loses its prefix and the trailing '&', and its six hex digits give
    // 0xA96D39.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(QLatin1Char('&')))
            t.chop(1);
        // More than eight hex digits could not fit 32 bits, so such text is refused before
        // parsing.
        if (t.isEmpty() || t.size() > 8)
            return std::nullopt;
        for (QChar ch : t) {
            // toLatin1 gives 0 for a character outside Latin-1, which then fails the digit test.
            const char c = ch.toLatin1();
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
                return std::nullopt;
        }
        const quint32 v = t.toUInt(&ok, 16);
        return ok ? std::optional<quint32>(v) : std::nullopt;
    }
    // Decimal: the settings may hold a colour as the old signed 32-bit value, so system colours
    // (&H80000000 and above) can appear negative.
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && !(i == 0 && ch == QLatin1Char('-')))
            return std::nullopt;
    }
    const qlonglong v = t.toLongLong(&ok);
    // The range admits both the signed and the unsigned 32-bit forms. The cast keeps the low 32
    // bits, so "-1" gives 0xFFFFFFFF and "4294967295" gives the same value.
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return std::nullopt;
    return quint32(v);
}

Value Value::text(Setting setting, const QString& text)
{
    // The assertion acts only in debug builds; a release build accepts any setting here.
    Q_ASSERT(kind(setting) == Kind::Text || kind(setting) == Kind::ColorText);
    return Value(setting, text);
}

Value Value::flag(Setting setting, bool on)
{
    // The value is shaped by the column's kind: the text "1" or "0" for TextFlag, the number 1 or
    // 0 for NumberFlag. flagOf reads both back the same way.
    switch (kind(setting)) {
    case Kind::TextFlag:
        return Value(setting, on ? QStringLiteral("1") : QStringLiteral("0"));
    case Kind::NumberFlag:
        return Value(setting, on ? 1 : 0);
    default:
        // Any other kind trips the assertion in debug builds and is otherwise written in the text
        // form.
        Q_ASSERT_X(false, "SettingsRow::Value::flag", "not an on/off setting");
        return Value(setting, on ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

Value Value::color(Setting setting, quint32 color)
{
    Q_ASSERT(kind(setting) == Kind::ColorText || kind(setting) == Kind::ColorNumber);
    // The colour text column takes the colour as a number, read back as its decimal text.
    return Value(setting, kind(setting) == Kind::ColorNumber ? qint64(qint32(color)) : qint64(color));
}

void write(std::initializer_list<Value> values)
{
    QStringList assignments;
    QVariantList params;
    for (const Value& v : values) {
        // Column names come from kColumns and go in unquoted. Values go only into the parameters,
        // in the same order as the assignments.
        assignments << columnName(v.setting()) + QStringLiteral(" = ?");
        params << v.stored();
    }
    onRow([&](Database& db) {
        // A single update of the lowest-rowid row, the row that value() reads, so either every
        // listed column changes or none does.
        const int changed = db.exec(QStringLiteral("update mainsetdata set %1 where rowid = (select "
                                                   "min(rowid) from mainsetdata)")
                                        .arg(assignments.join(QStringLiteral(", "))),
                                    params);
        // Zero changed rows means the table has no row left, which is reported as the missing
        // settings record.
        if (changed == 0)
            throw DbError(ErrNo::NoCurrentRecord, kNoRow);
    });
}

void setText(Setting setting, const QString& text)
{
    write({Value::text(setting, text)});
}

void setFlag(Setting setting, bool on)
{
    write({Value::flag(setting, on)});
}

void setColor(Setting setting, quint32 color)
{
    write({Value::color(setting, color)});
}

QString welcomeText()
{
    return QStringLiteral(u" \u2605\u3000欢迎使用Daskor产品，祝您工作顺利！\u3000\u2605");
}

// Uses a connection of its own, so it works whether or not the row is open. Unlike open(), it runs
// no column or row check first: a missing hint column shows up as a failed update, and an empty
// table as zero changed rows. Open and write failures are rethrown with their own texts naming the
// path, each keeping the original error number.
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
        changed = db->exec(QStringLiteral("update mainsetdata set %1 = ? where rowid = (select min(rowid) "
                                          "from mainsetdata)")
                               .arg(columnName(Setting::InputHintText)),
                           {welcomeText()});
    } catch (const DbError& e) {
        throw DbError(e.number(), QStringLiteral("设置数据库 %1 无法写入：%2").arg(path, e.description()));
    }
    if (changed == 0)
        throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("设置数据库 %1 中没有设置记录。").arg(path));
}
} // namespace SettingsRow
