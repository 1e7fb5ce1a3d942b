#include "data/maintenance.h"

#include "data/recordinsert.h"
#include "data/records.h"

#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "storage/recordset.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cmath>
#include <span>
#include <sqlite3.h>

namespace {
using Transistor::Column;

// The tested columns besides the model (tested first), in the order the conditions are written.
constexpr std::array kFullTest = {Transistor::Maker,     Transistor::Replacements, Transistor::Characteristic,
                                  Transistor::Material,  Transistor::Package,      Transistor::Pins,
                                  Transistor::Voltage,   Transistor::Current,      Transistor::Power,
                                  Transistor::Frequency, Transistor::Gain};
constexpr std::array kUpgradeTest = {
    Transistor::Maker,   Transistor::Characteristic, Transistor::Material,  Transistor::Voltage,
    Transistor::Current, Transistor::Power,          Transistor::Frequency, Transistor::Gain};

const QString kTable = QStringLiteral("transistor");

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Builds the condition; returns how the model is compared.
Records::ModelForm buildCondition(Maintenance::Condition& c, const QVariantList& record,
                                  Maintenance::Test test)
{
    const Records::ModelCondition model =
        Records::sameModel(Maintenance::text(record.value(Transistor::Model)));
    c.sql = model.sql;
    c.params = model.params;
    const std::span<const Column> others = test == Maintenance::Test::Full
                                               ? std::span<const Column>(kFullTest)
                                               : std::span<const Column>(kUpgradeTest);
    for (const Column column : others) {
        c.sql +=
            QStringLiteral(" and ifnull(%1, '') like ? escape '\\'").arg(quoted(Transistor::column(column)));
        c.params << Records::likeLiteral(Maintenance::text(record.value(column)));
    }
    return model.form;
}

QString insertSql(const QString& schema)
{
    QStringList marks;
    for (int i = 0; i < Transistor::kColumnCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1.transistor (%2) values (%3)")
        .arg(schema, Maintenance::columnList(), marks.join(QStringLiteral(", ")));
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
    db.requireColumns(kTable, Transistor::columns(), schema);
}
// A base-unit number written by an earlier version carries the round-off of a binary
// multiplication (350MW as 0.35000000000000003): the copy gets the decimal quantity its text states.
// Any other number is the source's own and is copied as it is.
QVariantList withDecimalBaseValues(QVariantList record)
{
    for (const Column valueColumn :
         {Transistor::Voltage, Transistor::Current, Transistor::Power, Transistor::Frequency}) {
        QVariant& stored = record[*BaseUnit::baseUnitColumn(valueColumn)];
        if (stored.isNull() || stored.typeId() != QMetaType::Double)
            continue;
        const double number = stored.toDouble();
        const QString text = Maintenance::text(record.value(valueColumn));
        // The dissipation's comparator is not in its text: any of them may have made the number.
        for (const char* comparator : {"", ">", "<"}) {
            const BaseUnit::Reading r = BaseUnit::read(valueColumn, text, QString::fromLatin1(comparator));
            if (r.status == BaseUnit::ValueStatus::Value && r.base &&
                std::abs(number - *r.base) <= BaseUnit::roundOffAllowance(*r.base)) {
                stored = *r.base;
                break;
            }
            if (valueColumn != Transistor::Power)
                break;
        }
    }
    return record;
}
} // namespace

namespace Maintenance {
Statements::~Statements()
{
    for (sqlite3_stmt* stmt : std::as_const(m_prepared))
        sqlite3_finalize(stmt);
}

sqlite3_stmt* Statements::run(const QString& key, const std::function<QString()>& sql,
                              const QVariantList& params, bool& row)
{
    sqlite3_stmt*& stmt = m_prepared[key];
    if (!stmt)
        stmt = m_db.prepare(sql());
    sqlite3_reset(stmt);
    Database::bind(stmt, params);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // The statement's own error code; the connection's message says what went wrong.
        m_db.fail(sqlite3_reset(stmt));
    }
    row = rc == SQLITE_ROW;
    return stmt;
}

QVariant Statements::scalar(const QString& key, const std::function<QString()>& sql,
                            const QVariantList& params)
{
    bool row = false;
    sqlite3_stmt* stmt = run(key, sql, params, row);
    const QVariant value = row ? Database::column(stmt, 0) : QVariant();
    // No read stays open between runs.
    sqlite3_reset(stmt);
    return value;
}

void Statements::exec(const QString& key, const std::function<QString()>& sql, const QVariantList& params)
{
    bool row = false;
    sqlite3_stmt* stmt = run(key, sql, params, row);
    while (row) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_db.fail(sqlite3_reset(stmt));
        row = rc == SQLITE_ROW;
    }
    sqlite3_reset(stmt);
}

void Statements::exec(const QString& sql, const QVariantList& params)
{
    exec(
        sql, [&] { return sql; }, params);
}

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

void checkRecordDatabase(const QString& path)
{
    // A count over the table itself (not the smaller model index) visits every page of the table.
    openRecordDatabase(path)->scalar(QStringLiteral("select count(*) from transistor not indexed"));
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
    buildCondition(c, record, test);
    return c;
}

RecordSource duplicatesOf(const QVariantList& record, Test test)
{
    const Condition c = duplicateCondition(record, test);
    return RecordSource::rowsOf(kTable, QStringLiteral("where ") + c.sql, c.params);
}

bool hasDuplicate(Statements& statements, const QString& schema, const QVariantList& record, Test test)
{
    // The statement's text depends only on the schema, the test and the model's form: each is
    // prepared once, and a record brings only its parameters.
    Condition c;
    const Records::ModelForm form = buildCondition(c, record, test);
    const QString key = schema + QLatin1Char(char('0' + int(test))) + QLatin1Char(char('0' + int(form)));
    const auto sql = [&] {
        return QStringLiteral("select exists (select 1 from %1.transistor where %2)").arg(schema, c.sql);
    };
    return statements.scalar(key, sql, c.params).toLongLong() != 0;
}

bool hasDuplicate(Database& db, const QString& schema, const QVariantList& record, Test test)
{
    Statements statements(db);
    return hasDuplicate(statements, schema, record, test);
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

qint64 appendRecord(Statements& statements, const QString& schema, const QVariantList& record)
{
    statements.exec(
        QStringLiteral("append ") + schema, [&] { return insertSql(schema); },
        withDecimalBaseValues(record.mid(0, Transistor::kColumnCount)));
    return sqlite3_last_insert_rowid(statements.database().handle());
}

bool importRecord(Database& target, const QVariantList& record)
{
    Transaction transaction(target);
    Statements statements(target);
    if (hasDuplicate(statements, QStringLiteral("main"), record, Test::Full))
        return false;
    appendRecord(statements, QStringLiteral("main"), record);
    transaction.commit();
    return true;
}

CellEdit cellEdit(const QString& field, const QVariant& value)
{
    CellEdit edit;
    const qsizetype index = Transistor::columns().indexOf(field);
    const std::optional<Column> baseColumn =
        index < 0 ? std::nullopt : BaseUnit::baseUnitColumn(Column(index));
    if (!baseColumn) {
        edit.fields.insert(field, value);
        return edit;
    }
    const Column valueColumn = Column(index);
    const QString text = value.toString();
    // The unit is read in any letter case, so that "500mA" is 0.5 A as its text says.
    const BaseUnit::Reading reading = BaseUnit::read(valueColumn, text);
    if (reading.status != BaseUnit::ValueStatus::Value) {
        edit.refusal = RecordInsert::valueTextProblem(valueColumn, reading.status, reading.extra,
                                                      RecordInsert::UnitSource::Text);
        return edit;
    }
    // The comparator and the unit come from the column's own lists: the rule always gives a number.
    edit.fields.insert(field, text);
    edit.fields.insert(Transistor::column(*baseColumn), reading.base.value_or(0));
    return edit;
}

void emptyRecordDatabase(const QString& path)
{
    openRecordDatabase(path)->exec(QStringLiteral("delete from transistor"));
}

} // namespace Maintenance
