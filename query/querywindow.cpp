#include "query/querywindow.h"

#include "query/picturebutton.h"
#include "workspace/querylisting.h"

#include "core/dbfiles.h"
#include "data/records.h"

#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

QueryWindow::QueryWindow(const Traits& traits) : m_traits(traits) {}

void QueryWindow::buildGrid(int left, int top, int width, int height)
{
    dataControl = named(new RecordBinding(this), "Adodc1");
    grid = named(new DataGrid(this), "DataGrid1");
    placeTwips(grid, left, top, width, height);
    grid->setColumns(QueryListing::gridColumns());
    grid->setDataSource(dataControl);
}

void QueryWindow::buildDatabaseOptions(const char* systemName, const QRect& systemTwips, const char* userName,
                                       const QRect& userTwips)
{
    systemDbOption = named(new QRadioButton(QStringLiteral("系统数据库"), databaseFrame), systemName);
    placeTwips(systemDbOption, systemTwips.x(), systemTwips.y(), systemTwips.width(), systemTwips.height());
    systemDbOption->setChecked(true);
    userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), databaseFrame), userName);
    placeTwips(userDbOption, userTwips.x(), userTwips.y(), userTwips.width(), userTwips.height());
}

void QueryWindow::buildButtons(const std::array<QPoint, 4>& corners, int heightTwips)
{
    auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap picture,
                      const QPoint& at) {
        auto* b =
            named(new PictureButton(searchFrame->style()->standardIcon(picture), caption, searchFrame), name);
        placeTwips(b, at.x(), at.y(), 1230, heightTwips);
        return b;
    };
    searchButton =
        button("Command1", QStringLiteral("开始查询"), QStyle::SP_FileDialogContentsView, corners[0]);
    listAllButton =
        button("Command3", QStringLiteral("查看全部数据"), QStyle::SP_FileDialogListView, corners[1]);
    deleteButton = button("Command2", QStringLiteral("删除"), QStyle::SP_TrashIcon, corners[2]);
    advancedQueryButton =
        button("Command4", QStringLiteral("高级查询"), QStyle::SP_FileDialogDetailedView, corners[3]);
}

void QueryWindow::buildEmblem(int left, int top)
{
    auto* emblem = named(new QLabel(searchFrame), "Image1");
    placeTwips(emblem, left, top, 480, 480);
    emblem->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPx(480)));
}

void QueryWindow::buildMenus()
{
    searchMenu = buildMenu(this, QStringLiteral("查询"), "iaxpfl",
                           {
                               {"普通查询", m_traits.plainSearchName, nullptr, &QueryWindow::search},
                               {"扩展查询", "iaxpflt", nullptr, &QueryWindow::extendedSearch},
                           });
    gridMenu = buildMenu(this, QStringLiteral("编辑"), "edit",
                         {
                             {"刷新", "uwxn", &refreshAction, &QueryWindow::refreshList},
                             {"删除", "del", &deleteAction, &QueryWindow::deleteCurrentRecord},
                             {"查看详细信息", "showxx", nullptr, &QueryWindow::showDetails},
                             {"查看全部数据", "iakjall", nullptr, &QueryWindow::listAll},
                         });
}

void QueryWindow::connectCommon()
{
    modelEdit->installEventFilter(this);
    searchButton->installEventFilter(this);

    connect(searchButton, &QPushButton::clicked, this, &QueryWindow::search);
    connect(deleteButton, &QPushButton::clicked, this, &QueryWindow::deleteCurrentRecordOnly);
    connect(listAllButton, &QPushButton::clicked, this, &QueryWindow::listAll);
    connect(advancedQueryButton, &QPushButton::clicked, this, &QueryWindow::openAdvancedQuery);
    // Enter searches as the button does, and not while the button is disabled (query window 2's
    // advanced query type).
    connect(modelEdit, &QLineEdit::returnPressed, this, [this] {
        if (searchButton->isEnabled())
            search();
    });
    // Either database option lists that database's table, when the setting asks for it.
    connect(systemDbOption, &QRadioButton::clicked, this, &QueryWindow::reloadList);
    connect(userDbOption, &QRadioButton::clicked, this, &QueryWindow::reloadList);
    connect(grid, &DataGrid::doubleClicked, this, &QueryWindow::showDetails);
    connect(grid, &DataGrid::mouseReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            openGridMenu(QCursor::pos());
    });
    connect(grid, &DataGrid::menuKeyPressed, this, &QueryWindow::openGridMenu);
    connect(grid, &DataGrid::mouseMoved, this, [this](int xTwips) { pointerMoved(xTwips); });
}

bool QueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == modelEdit && event->type() == QEvent::FocusIn)
        upperCaseModel();
    else if (watched == searchButton && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Popup::atPointer(searchMenu);
    return Form::eventFilter(watched, event);
}

bool QueryWindow::systemDbChosen() const
{
    return systemDbOption->isChecked();
}

void QueryWindow::reloadList()
{
    if (QueryListing::listOnOpen())
        QueryListing::run(dataControl, grid, systemDbChosen(), Records::allByModel());
}

void QueryWindow::requeryOrdered()
{
    const QString connection = dataControl->connectionString();
    const bool systemDb = connection.isEmpty()
                              ? systemDbChosen()
                              : parseConnectionString(connection).path != DbFiles::userPath();
    QueryListing::run(dataControl, grid, systemDb, Records::allByModel());
}

void QueryWindow::upperCaseModel()
{
    modelEdit->setText(modelEdit->text().toUpper());
}

bool QueryWindow::showResult(const QString& path, const RecordSource& source, const QString& dbName)
{
    return QueryListing::showResult(dataControl, grid, path, source, dbName);
}

void QueryWindow::present()
{
    showWindow();
    activate();
}

void QueryWindow::showParametricQuery()
{
    if (Workspace* frame = workspace())
        frame->openParametricQuery();
}

bool QueryWindow::searchTypedModel()
{
    const bool system = systemDbChosen();
    upperCaseModel();
    return QueryListing::run(dataControl, grid, system,
                             Records::exactModel(QueryListing::searchText(modelEdit->text())));
}

void QueryWindow::searchSimilar()
{
    QueryListing::run(dataControl, grid, systemDbChosen(),
                      Records::similarModels(QueryListing::searchText(modelEdit->text())));
}

bool QueryWindow::modelTyped()
{
    if (!modelEdit->text().isEmpty())
        return true;
    QueryListing::reportNoModel();
    modelEdit->setFocus();
    return false;
}

void QueryWindow::listAll()
{
    QueryListing::run(dataControl, grid, systemDbChosen(), m_traits.listAllSource);
}

void QueryWindow::fillDetailWindow()
{
    try {
        DetailFill::fill(dataControl->recordset(), m_traits.detailTrim);
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void QueryWindow::showDetails()
{
    if (QueryListing::hasRows(dataControl))
        fillDetailWindow();
}

void QueryWindow::openGridMenu(const QPoint& globalPos)
{
    const bool rows = QueryListing::hasRows(dataControl);
    refreshAction->setEnabled(rows);
    deleteAction->setEnabled(rows);
    Popup::at(gridMenu, globalPos);
}

void QueryWindow::pointerMoved(int xTwips)
{
    // The pointer's X within the surface, like every other surface: the screen's left edge says
    // nothing about where this window lies.
    if (Workspace* frame = workspace())
        frame->pointerAtLeftEdge(xTwips);
}

void QueryWindow::refreshList()
{
    QueryListing::refresh(dataControl, grid, QueryListing::databaseName(systemDbChosen()));
}

void QueryWindow::deleteCurrentRecordOnly()
{
    QueryListing::deleteCurrent(dataControl, grid, QStringLiteral("无记录可删除！"),
                                QueryListing::databaseName(systemDbChosen()));
}

void QueryWindow::deleteCurrentRecord()
{
    QueryListing::deleteCurrent(dataControl, grid, QStringLiteral("数据库内无记录！"),
                                QueryListing::databaseName(systemDbChosen()));
    // The other window stops showing a deleted record; one that is not open shows nothing stale.
    if (QueryWindow* other = otherWindow())
        QueryListing::refreshQuietly(other->dataControl, other->grid,
                                     QueryListing::databaseName(other->systemDbChosen()));
}

void QueryWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    if (!loaded())
        return;
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

bool QueryWindow::queryClose(CloseReason)
{
    // Never reaches for a main window that is not there (the frame may be closing).
    if (Workspace* frame = workspace())
        frame->setTaskButtonVisible(child(), false);
    dataControl->closeRecordset();
    return true;
}
