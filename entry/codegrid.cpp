#include "entry/codegrid.h"

#include "platform/datagrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

void showWholeCodeTexts(DataGrid* grid)
{
    // The grid's caption bar is its one direct label; these grids have no caption to show there.
    if (auto* caption = grid->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        caption->hide();
    QTableView* view = grid->view();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrap(true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
