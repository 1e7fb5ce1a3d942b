/*
 * Helpers shared by the query windows: grid columns built from the record's column table, the
 * list-on-open setting, and pointing a RecordBinding at the system or user database file. Every
 * change of source goes through rebind(), which restores the old connection string and record
 * source when a step throws, so a failed search leaves the rows that were shown. The binding
 * functions then caption the grid with resultCaption(), the database name and the row count.
 * Database failures become notices here instead of reaching the window.
 */
#include "workspace/querylisting.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/records.h"
#include "data/settingsrow.h"

#include "platform/msghost.h"
#include "storage/database.h"
#include "storage/dberror.h"

#include <QPointer>

namespace {
// Points the binding at the source in the database file at `path`. On failure the binding stays
// bound to what its rows show, and the error goes on to the caller.
void rebind(RecordBinding* binding, const QString& path, const RecordSource& source)
{
    // Both are saved before anything changes: refresh() may throw after the two setters have
    // already succeeded, and the catch must undo them.
    const QString connection = binding->connectionString();
    const RecordSource before = binding->recordSource();
    try {
        binding->setConnectionString(DbFiles::connectionString(path));
        binding->setRecordSource(source);
        binding->refresh();
    } catch (...) {
        binding->setConnectionString(connection);
        binding->setRecordSource(before);
        // The original exception goes on, so callers can still catch DbError and read its number.
        throw;
    }
}
} // namespace

namespace QueryListing {

QVector<RecordsetModel::Column> gridColumns(const GridOptions& options)
{
    QVector<RecordsetModel::Column> columns;
    // Transistor::gridColumns() fixes the order; leftOut only removes entries, so the columns that
    // are kept stay in the same relative order.
    for (Transistor::Column c : Transistor::gridColumns()) {
        if (options.leftOut.contains(c))
            continue;
        // Headings and widths are chosen independently of each other; 0 is the width passed when
        // design widths are off.
        columns.append({options.twoLineHeadings ? Transistor::twoLineHeading(c) : Transistor::heading(c),
                        Transistor::column(c), options.designWidths ? Transistor::gridWidthTwips(c) : 0});
    }
    return columns;
}

bool listOnOpen()
{
    try {
        const std::optional<double> listOnOpen = SettingsRow::number(Setting::ListOnOpen);
        // An empty optional and any number other than exactly 1, such as 0 or 2, both give false.
        return listOnOpen && *listOnOpen == 1;
    } catch (const DbError&) {
        // No settings row to read (none open, or no row), or a value that is no number: the listing
        // stays off, as for any value but 1.
        return false;
    }
}

QString searchText(const QString& typed)
{
    // Upper case comes first, then the trim: "  2n3055 " becomes "2N3055".
    return Records::trimBlanks(typed.toUpper());
}

QString databaseName(bool systemDb)
{
    return systemDb ? kSystemDbName : kUserDbName;
}

QString connectionString(bool systemDb)
{
    return DbFiles::connectionString(systemDb ? DbFiles::systemPath() : DbFiles::userPath());
}

QString boundName(const RecordBinding* binding, const QString& fallback)
{
    const std::shared_ptr<Database> db = binding->connection();
    // Both a connection and a recordset object are needed before the path is looked at; either one
    // missing gives the fallback.
    if (!db || !binding->recordsetOrNull())
        return fallback;
    // An exact string comparison: the same file reached through a differently spelled path gets
    // the fallback.
    if (db->path() == DbFiles::systemPath())
        return kSystemDbName;
    if (db->path() == DbFiles::userPath())
        return kUserDbName;
    return fallback;
}

int rowCount(const RecordBinding* binding)
{
    const Recordset* rs = binding->recordsetOrNull();
    // A recordset that exists but is closed counts as 0 rows, so callers can caption the grid
    // without checking first.
    return rs && rs->isOpen() ? rs->count() : 0;
}

bool hasRows(const RecordBinding* binding)
{
    // The connection string is checked first, so a binding never pointed at a database counts as
    // having no rows.
    return !binding->connectionString().isEmpty() && rowCount(binding) > 0;
}

void reportNoModel()
{
    Message::notice(QStringLiteral("请输入要查询的元器件型号！"));
}

bool offerSimilar()
{
    return Message::confirm(QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？"));
}

bool showResult(RecordBinding* binding, DataGrid* grid, const QString& path, const RecordSource& source,
                const QString& dbName)
{
    QString failure;
    try {
        rebind(binding, path, source);
        // The caption takes dbName as the caller gives it, not boundName(), so a file other than
        // the two known databases still gets a name.
        grid->setCaption(resultCaption(dbName, binding->recordset()->count()));
        return true;
    } catch (const DbError& e) {
        // ErrNo::NoDatabase gets a fixed message about a missing or invalid database; every other
        // DbError shows its own description.
        failure = e.number() == ErrNo::NoDatabase ? QStringLiteral("未找到数据库或无效的数据库格式！")
                                                  : e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The view keeps showing what it showed, under the caption that names where it came from.
    Message::notice(failure);
    return false;
}

bool bind(RecordBinding* binding, bool systemDb, const RecordSource& source)
{
    // The path is chosen here so that the failure message can name the very file that failed.
    const QString path = systemDb ? DbFiles::systemPath() : DbFiles::userPath();
    try {
        rebind(binding, path, source);
        return true;
    } catch (const DbError& e) {
        Message::notice(fileFailureText(path, e));
        return false;
    }
}

bool run(RecordBinding* binding, DataGrid* grid, bool systemDb, const RecordSource& source)
{
    if (!bind(binding, systemDb, source))
        return false;
    // The count comes from rowCount(), which gives 0 when the recordset is missing or closed.
    grid->setCaption(resultCaption(databaseName(systemDb), rowCount(binding)));
    return true;
}

void refresh(RecordBinding* binding, DataGrid* grid, const QString& fallbackName)
{
    try {
        binding->refresh();
    } catch (const DbError& e) {
        // refresh() is given no path, so the failing file is read back from the binding's own
        // connection string; the caption is left unchanged.
        Message::notice(fileFailureText(parseConnectionString(binding->connectionString()).path, e));
        return;
    }
    grid->setCaption(resultCaption(boundName(binding, fallbackName), rowCount(binding)));
}

void refreshQuietly(RecordBinding* binding, DataGrid* grid, const QString& fallbackName)
{
    // A binding that was never given a connection or a source is left alone, so no query runs
    // against nothing.
    if (binding->connectionString().isEmpty() || binding->recordSource().isEmpty())
        return;
    try {
        binding->refresh();
        // The caption is written only after refresh succeeds, so it stays in step with the rows.
        grid->setCaption(resultCaption(boundName(binding, fallbackName), rowCount(binding)));
    } catch (const DbError&) {
        // That window keeps what it showed; its own refresh reports the failure.
    }
}

void deleteAsked(Recordset* shown, const QString& emptyMessage,
                 const std::function<void(Recordset&)>& afterDelete)
{
    // The QPointer goes null if the recordset is destroyed while the question is open, which is
    // why it is checked again after the answer.
    QPointer<Recordset> rs = shown;
    if (!rs || !rs->isOpen() || rs->count() == 0) {
        Message::notice(emptyMessage);
        return;
    }
    try {
        // Rows but none current (moved past an end): the first row is the one offered.
        if (rs->beforeFirst() || rs->atEnd())
            rs->first();
        const QString prompt =
            rs->text(Transistor::column(Transistor::Model)) + QStringLiteral("   您确定要删除此条记录吗？");
        if (!Message::confirm(prompt, QStringLiteral("警告")))
            return;
        if (!rs || !rs->isOpen())
            return;
        rs->removeCurrent();
        // Runs only after removeCurrent() returns; a DbError thrown by either one is reported the
        // same way.
        afterDelete(*rs);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("删除失败：") + e.description());
    }
}

void deleteCurrent(RecordBinding* binding, DataGrid* grid, const QString& emptyMessage,
                   const QString& fallbackName)
{
    // The callback makes the first row current and recounts through rowCount(), so the caption
    // follows the delete.
    deleteAsked(binding->recordsetOrNull(), emptyMessage, [&](Recordset& rs) {
        rs.first();
        grid->setCaption(resultCaption(boundName(binding, fallbackName), rowCount(binding)));
    });
}
} // namespace QueryListing
