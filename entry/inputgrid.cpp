// The input window's grid: the user database it lists (or the parametric query's last result), its
// menu and deletes, and what an insert lists there.

#include "entry/inputwindow.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "data/records.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"
#include "workspace/querylisting.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>

void InputWindow::buildGrid()
{
    m_dataControl = named(new RecordBinding(this), "Adodc1");
    m_grid = named(new DataGrid(this), "DataGrid1");
    m_grid->setToolTip(QStringLiteral("双击即可查看详细数据"));
    m_grid->setCaption(QStringLiteral("数据库"));
    m_grid->setColumns(
        QueryListing::gridColumns({.leftOut = {Transistor::Remarks}, .twoLineHeadings = true}));
    m_grid->setDataSource(m_dataControl);
    connect(m_grid, &DataGrid::doubleClicked, this, Handler::guarded(this, &InputWindow::showCurrentRecord));
    connect(m_grid, &DataGrid::returnPressed, this, Handler::guarded(this, &InputWindow::showCurrentRecord));
    connect(m_grid, &DataGrid::mouseReleased, this,
            [this](Qt::MouseButton button, int, int) { showGridMenu(button); });
    connect(m_grid, &DataGrid::menuKeyPressed, this, &InputWindow::openGridMenu);

    m_gridMenu = buildMenu(this, QStringLiteral("编辑"), "edit",
                           {
                               {"刷新", "uwxn", &m_refreshAction, &InputWindow::refreshList},
                               {"删除", "del", &m_deleteAction, &InputWindow::deleteCurrentRecordFromMenu},
                               {"删除全部", "delall", &m_deleteAllAction, &InputWindow::deleteAllShown},
                           });
}

bool InputWindow::showResult(const QString& path, const RecordSource& source, const QString& dbName)
{
    return QueryListing::showResult(m_dataControl, m_grid, path, source, dbName);
}

void InputWindow::reloadList()
{
    m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    m_grid->setCaption(kUserDbName);
    m_dataControl->setRecordSource(Records::allByModel());
    m_dataControl->refresh();
    m_grid->setCaption(resultCaption(kUserDbName, m_dataControl->recordset()->count()));
}

void InputWindow::refreshList()
{
    try {
        reloadList();
    } catch (const DbError&) {
        // The refresh stops at the failing step without a word; the grid keeps what it showed.
    }
}

bool InputWindow::listsUserDatabase() const
{
    return m_dataControl->connectionString() == DbFiles::connectionString(DbFiles::userPath());
}

void InputWindow::requeryUserDatabase()
{
    // A result of the parametric query is a search of the system database: run on the user
    // database it would show the user's records filtered by criteria meant for other records.
    if (m_dataControl->recordSource().isEmpty() || !listsUserDatabase())
        m_dataControl->setRecordSource(Records::all());
    requery();
}

void InputWindow::leaveSystemResult()
{
    // The window's own listing is the user database, as the input button shows it.
    if (!listsUserDatabase())
        requeryUserDatabase();
}

void InputWindow::requeryUserDatabaseByModel()
{
    m_dataControl->setRecordSource(Records::allByModel());
    requery();
}

void InputWindow::requery()
{
    try {
        m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        m_dataControl->refresh();
        m_grid->setCaption(resultCaption(kUserDbName, m_dataControl->recordset()->count()));
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void InputWindow::showCurrentRecord()
{
    if (!QueryListing::hasRows(m_dataControl))
        return;
    // Every value as stored, the component type and remarks included, so nothing of the record
    // shown before stays on screen.
    try {
        if (Workspace* frame = workspace())
            frame->showRecordDetails(m_dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void InputWindow::showGridMenu(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        openGridMenu(QCursor::pos());
}

void InputWindow::openGridMenu(const QPoint& globalPos)
{
    const bool rows = QueryListing::hasRows(m_dataControl);
    m_refreshAction->setEnabled(rows);
    m_deleteAction->setEnabled(rows);
    m_deleteAllAction->setEnabled(rows);
    Popup::at(m_gridMenu, globalPos);
}

void InputWindow::deleteCurrentRecord()
{
    deleteCurrent(QStringLiteral("无记录可删除！"));
}

void InputWindow::deleteCurrentRecordFromMenu()
{
    deleteCurrent(QStringLiteral("数据库内无记录！"));
}

void InputWindow::deleteCurrent(const QString& emptyMessage)
{
    QueryListing::deleteAsked(m_dataControl->recordsetOrNull(), emptyMessage, [this](Recordset& rs) {
        if (rs.count() > 0)
            rs.first();
        m_grid->setCaption(captionWithCount(m_grid->caption(), rs.count()));
    });
}

QString InputWindow::unopenedDatabaseText() const
{
    QString path = parseConnectionString(m_dataControl->connectionString()).path;
    if (path.isEmpty())
        path = DbFiles::userPath();
    return QStringLiteral("数据库文件 %1 没有打开（找不到、格式无效或正被其他程序使用），"
                          "列表中没有可删除的记录。")
        .arg(QFileInfo(path).fileName());
}

void InputWindow::deleteAllShown()
{
    Recordset* shown = m_dataControl->recordsetOrNull();
    // Nothing was read: there is nothing to ask about, only the missing database to tell.
    if (!shown || !shown->isOpen()) {
        Message::notice(unopenedDatabaseText());
        return;
    }
    const int n = shown->count();
    if (!Message::confirm(QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(n),
                          QStringLiteral("警告")))
        return;

    // The rows the grid shows go in one transaction: all of them or none.
    try {
        Records::deleteShown(*m_dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("删除失败：") + e.description());
        return;
    }

    int left = 0; // every row shown is gone
    try {
        m_dataControl->refresh();
        left = m_dataControl->recordset()->count();
    } catch (const DbError&) {
        // Committed already; the grid shows the rows it had until the next refresh.
    }
    m_grid->setCaption(captionWithCount(m_grid->caption(), left));
    Message::notice(QStringLiteral("数据库已清空！"));
}

InputWindow::Listing InputWindow::listing() const
{
    return {listsUserDatabase(), m_dataControl->recordSource()};
}

void InputWindow::listDuplicates(const RecordSource& rows)
{
    m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    m_dataControl->setRecordSource(rows);
    m_dataControl->refresh();
}

void InputWindow::listAfterDecline(const Listing& before)
{
    m_dataControl->setRecordSource(Records::all());
    m_dataControl->refresh();
    // A caption that named another database would now be wrong.
    if (!before.onUserDatabase)
        m_grid->setCaption(compactResultCaption(kUserDbName, m_dataControl->recordset()->count()));
}

void InputWindow::listAdded(const RecordInsert::Added& added, const Listing& before)
{
    // After a duplicate test the grid lists its result, the new record alone; into an empty database
    // the record went without a test, and the grid lists the user database with it current.
    m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    if (added.tested)
        m_dataControl->setRecordSource(Records::row(added.rowId));
    else
        m_dataControl->setRecordSource(
            before.onUserDatabase && Records::isWholeTable(before.source) ? before.source : Records::all());
    m_dataControl->refresh();
    Recordset* rs = m_dataControl->recordset();
    for (int i = rs->count() - 1; i >= 0; --i) {
        if (rs->rowId(i) == added.rowId) {
            rs->setPosition(i);
            break;
        }
    }
    m_grid->setCaption(compactResultCaption(kUserDbName, rs->count()));
}
