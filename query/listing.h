#pragma once

#include "platform/datagrid.h"

#include <QString>
#include <QVector>

// What the two query windows share: their grid's columns and the listing of a whole table.
namespace QueryListing {
// The fourteen columns of a query window's grid.
QVector<RecordsetModel::Column> gridColumns();
// True when the settings row's easyshow is 1; no settings row counts as off.
bool easyshowOn();
// Binds the data control to the system or the user database, runs the record source and writes
// the result caption. A database that cannot be read is reported in a message box.
void listAll(Adodc* adodc, DataGrid* grid, bool systemDb, const QString& recordSource);
} // namespace QueryListing
