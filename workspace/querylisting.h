#pragma once

#include "core/transistor.h"
#include "platform/datagrid.h"

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class Recordset;

// What the query windows share with each other and with the windows that show records the same
// way: the result grid's columns, pointing a record binding at a search, the result caption, refresh,
// deleting the current row, and the messages of a model search.
namespace QueryListing {
// How one record grid shows the record's columns; their order, headings and design widths are the
// record's own (core/transistor.h).
struct GridOptions
{
    QList<Transistor::Column> leftOut; // the columns this grid does not show
    bool twoLineHeadings = false;      // long headings broken in two lines where the record breaks them
    bool designWidths = true;          // false: every column at the grid's default width
};
// A record grid's columns: by default the query windows' fourteen.
QVector<RecordsetModel::Column> gridColumns(const GridOptions& options = {});
// True when the setting "list on open" holds 1; no settings row, or a value that is no number,
// counts as off.
bool listOnOpen();

// The search text of a typed model: upper case, blanks at both ends removed.
QString searchText(const QString& typed);

QString databaseName(bool systemDb);
QString connectionString(bool systemDb);
// The name of the database the control's rows really come from; `fallback` for any other file.
QString boundName(const RecordBinding* binding, const QString& fallback);
// Rows of the control's result; 0 without one.
int rowCount(const RecordBinding* binding);
bool hasRows(const RecordBinding* binding);

// Tells the user to type a model first.
void reportNoModel();
// After a search found nothing: asks whether to list the models like the typed one; true on OK.
bool offerSimilar();

// Connects the control to the system or the user database and runs the source. On failure the
// message is shown and the control and its rows stay as they were; returns false then.
bool bind(RecordBinding* binding, bool systemDb, const RecordSource& source);
// bind(), then the grid's result caption; on failure the caption stays too.
bool run(RecordBinding* binding, DataGrid* grid, bool systemDb, const RecordSource& source);
// Points the binding at the source in the database file at `path` and captions the grid with the
// database's name and the row count. A database that cannot be opened is reported; the binding, its
// rows and the caption then stay as they were, and false is returned.
bool showResult(RecordBinding* binding, DataGrid* grid, const QString& path, const RecordSource& source,
                const QString& dbName);
// Runs the control's record source again on its connection and writes the result caption.
void refresh(RecordBinding* binding, DataGrid* grid, const QString& fallbackName);
// Refreshes another window's control after a delete here; a failure there is not this window's.
void refreshQuietly(RecordBinding* binding, DataGrid* grid, const QString& fallbackName);
// Asks, then deletes exactly the current row of a shown result (the first row when none is
// current); `afterDelete` runs once the row is gone. No rows: `emptyMessage`. A failure is reported
// and the row stays. A result closed while the question was open deletes nothing.
void deleteAsked(Recordset* shown, const QString& emptyMessage,
                 const std::function<void(Recordset&)>& afterDelete);
// Asks, then deletes exactly the current row and makes the first row current; the caption's count
// follows. A failure is reported and the row stays.
void deleteCurrent(RecordBinding* binding, DataGrid* grid, const QString& emptyMessage,
                   const QString& fallbackName);
} // namespace QueryListing
