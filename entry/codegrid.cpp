/*
 * Sets a data grid up to show each code's full text: no caption bar and no sideways scrolling,
 * with the last column wrapped and rows grown to fit.
 */
#include "entry/codegrid.h"

#include "platform/datagrid.h"

#include <QHeaderView>
#include <QTableView>

void showWholeCodeTexts(DataGrid* grid)
{
    grid->setCaptionBarVisible(false);
    QTableView* view = grid->view();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrap(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
