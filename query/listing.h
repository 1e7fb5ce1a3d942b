#pragma once

#include "platform/datagrid.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

class Recordset;

// What the two query windows share: their grid's columns, the searches, listing a whole table,
// refresh and deletion of the current row.
namespace QueryListing {
// The fourteen columns of a query window's grid.
QVector<RecordsetModel::Column> gridColumns();
// True when the settings row's easyshow is 1; no settings row counts as off.
bool easyshowOn();

// Removes the blanks (U+0020 only) at both ends.
QString trimBlanks(const QString& text);
// The search text of a typed model: upper case, blanks at both ends removed.
QString searchText(const QString& typed);

QString databaseName(bool systemDb);
// The name of the database the control's rows really come from; `fallback` for any other file.
QString boundName(const Adodc* adodc, const QString& fallback);
// Rows of the control's result; 0 without one.
int rowCount(const Adodc* adodc);
bool hasRows(const Adodc* adodc);

// Connects the control to the system or the user database, runs the source and writes the result
// caption. On failure the message is shown and the control, its rows and the caption stay as they
// were; returns false then.
bool run(Adodc* adodc, DataGrid* grid, bool systemDb, const RecordSource& source);
// The whole table of the chosen database.
bool listAll(Adodc* adodc, DataGrid* grid, bool systemDb, const RecordSource& recordSource);
// Runs the control's record source again on its connection and writes the result caption.
void refresh(Adodc* adodc, DataGrid* grid, const QString& fallbackName);
// Refreshes another window's control after a delete here; a failure there is not this window's.
void refreshQuietly(Adodc* adodc, DataGrid* grid, const QString& fallbackName);
// Asks, then deletes exactly the current row of a shown result (the first row when none is
// current); `afterDelete` runs once the row is gone. No rows: `emptyMessage`. A failure is reported
// and the row stays. A result closed while the question was open deletes nothing.
void deleteAsked(Recordset* shown, const QString& emptyMessage,
                 const std::function<void(Recordset&)>& afterDelete);
// Asks, then deletes exactly the current row and makes the first row current; the caption's count
// follows. A failure is reported and the row stays.
void deleteCurrent(Adodc* adodc, DataGrid* grid, const QString& emptyMessage, const QString& fallbackName);
} // namespace QueryListing
