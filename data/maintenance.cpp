#include "data/maintenance.h"

#include "core/dbfiles.h"
#include "core/transistor.h"
#include "platform/recordset.h"

#include <QFileInfo>
#include <QStringList>

#include <array>

namespace {
using Transistor::Column;

// The tested columns, in the order the conditions are written.
constexpr std::array kFullTest = {Transistor::Model,          Transistor::Maker,     Transistor::Replacements,
                                  Transistor::Characteristic, Transistor::Material,  Transistor::Package,
                                  Transistor::Pins,           Transistor::Voltage,   Transistor::Current,
                                  Transistor::Power,          Transistor::Frequency, Transistor::Gain};
constexpr std::array kUpgradeTest = {Transistor::Model,    Transistor::Maker,     Transistor::Characteristic,
                                     Transistor::Material, Transistor::Voltage,   Transistor::Current,
                                     Transistor::Power,    Transistor::Frequency, Transistor::Gain};

const QString kTable = QStringLiteral("transistor");

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool plainAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// A like pattern that matches exactly the text: its wildcards and the escape character escaped.
QString literalPattern(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

void appendCondition(Maintenance::Condition& c, Column column, const QString& value)
{
    const QString name = quoted(Transistor::column(column));
    QString sql;
    if (column == Transistor::Model && value.isEmpty()) {
        // Both forms the model index answers.
        sql = QStringLiteral("(%1 is null or %1 = '' collate nocase)").arg(name);
    } else if (column == Transistor::Model && plainAscii(value)) {
        // NOCASE folds exactly the letters our like folds in plain ASCII, and the model index
        // (on 型号 COLLATE NOCASE) finds the rows at once.
        sql = name + QStringLiteral(" = ? collate nocase");
        c.params << value;
    } else {
        sql = QStringLiteral("ifnull(%1, '') like ? escape '\\'").arg(name);
        c.params << literalPattern(value);
    }
    if (!c.sql.isEmpty())
        c.sql += QStringLiteral(" and ");
    c.sql += sql;
}

// Table transistor of the schema with all nineteen columns, or a DbError that says what is missing.
void checkRecordTable(Database& db, const QString& schema)
{
    const QVariant tables = db.scalar(
        QStringLiteral(
            "select count(*) from %1.sqlite_master where type = 'table' and name = ? collate nocase")
            .arg(schema),
        {kTable});
    if (tables.toLongLong() == 0)
        throw DbError(ErrNo::NoDatabase, QStringLiteral("数据库中没有数据表 transistor。"));
    QStringList present;
    for (const QVariantList& row :
         db.rows(QStringLiteral("select name from pragma_table_info(?, ?)"), {kTable, schema}))
        present << row.value(0).toString();
    for (const QString& column : Transistor::columns()) {
        if (!present.contains(column, Qt::CaseInsensitive))
            throw DbError(ErrNo::Other, QStringLiteral("数据表 transistor 缺少列“%1”。").arg(column));
    }
}
} // namespace

namespace Maintenance {
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

std::shared_ptr<Database> openRecordDatabase(const QString& path)
{
    auto db = Database::open(path, DbFiles::password());
    checkRecordTable(*db, QStringLiteral("main"));
    return db;
}

void attachRecordDatabase(Database& db, const QString& path, const QString& schema)
{
    db.attach(path, schema, DbFiles::password());
    try {
        checkRecordTable(db, schema);
    } catch (...) {
        db.detach(schema);
        throw;
    }
}

Condition duplicateCondition(const QVariantList& record, Test test)
{
    Condition c;
    auto add = [&](const auto& columns) {
        for (Column column : columns)
            appendCondition(c, column, text(record.value(column)));
    };
    if (test == Test::Full)
        add(kFullTest);
    else
        add(kUpgradeTest);
    return c;
}

RecordSource duplicatesOf(const QVariantList& record, Test test)
{
    const Condition c = duplicateCondition(record, test);
    return RecordSource::rowsOf(kTable, QStringLiteral("where ") + c.sql, c.params);
}

bool hasDuplicate(Database& db, const QString& schema, const QVariantList& record, Test test)
{
    const Condition c = duplicateCondition(record, test);
    return db.scalar(
                 QStringLiteral("select exists (select 1 from %1.transistor where %2)").arg(schema, c.sql),
                 c.params)
               .toLongLong() != 0;
}

QString columnList()
{
    QStringList names;
    for (const QString& column : Transistor::columns())
        names << quoted(column);
    return names.join(QStringLiteral(", "));
}

QVariantList currentRecord(const Recordset& rs)
{
    QVariantList record;
    record.reserve(Transistor::kColumnCount);
    for (const QString& column : Transistor::columns()) {
        const int i = rs.fieldIndex(column);
        if (i < 0)
            throw DbError(ErrNo::Other, QStringLiteral("数据表 transistor 缺少列“%1”。").arg(column));
        record << rs.field(i);
    }
    return record;
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

qint64 appendRecord(Database& db, const QString& schema, const QVariantList& record)
{
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("insert into %1.transistor (%2) values (%3)")
                .arg(schema, columnList(), marks.join(QStringLiteral(", "))),
            record.mid(0, Transistor::kColumnCount));
    return db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool importRecord(Database& target, const QVariantList& record)
{
    Transaction transaction(target);
    if (hasDuplicate(target, QStringLiteral("main"), record, Test::Full))
        return false;
    appendRecord(target, QStringLiteral("main"), record);
    transaction.commit();
    return true;
}

void emptyRecordDatabase(const QString& path)
{
    openRecordDatabase(path)->exec(QStringLiteral("delete from transistor"));
}

QString reason(const DbError& e)
{
    const QString text = e.description();
    if (e.number() == ErrNo::BadPassword)
        return QStringLiteral("数据库密码不正确。");
    // Our own texts and those a database raises itself (a trigger) are Chinese already.
    if (!plainAscii(text))
        return text;
    if (e.number() == ErrNo::NoDatabase)
        return QStringLiteral("未找到数据库或无效的数据库格式！");
    if (e.number() == ErrNo::FileInUse)
        return QStringLiteral("文件已打开或正在被其他程序使用。");
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("readonly")) || lower.contains(QLatin1String("read-only")))
        return QStringLiteral("文件是只读的。");
    if (lower.contains(QLatin1String("full")))
        return QStringLiteral("磁盘已满。");
    if (lower.contains(QLatin1String("malformed")) || lower.contains(QLatin1String("corrupt")) ||
        lower.contains(QLatin1String("not a database")))
        return QStringLiteral("数据库文件已损坏。");
    if (lower.contains(QLatin1String("no such column")) || lower.contains(QLatin1String("has no column")))
        return QStringLiteral("数据表缺少列。");
    if (lower.contains(QLatin1String("constraint")))
        return QStringLiteral("数据不符合数据表的约束。");
    if (lower.contains(QLatin1String("i/o")) || lower.contains(QLatin1String("disk")))
        return QStringLiteral("读写文件时出错。");
    return QStringLiteral("数据库操作失败。");
}
} // namespace Maintenance
