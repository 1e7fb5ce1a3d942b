/*
 * The base of the query windows, whose differences come from the Traits it stores. A subclass
 * calls the build functions to make the grid bound to a RecordBinding data control, the model box,
 * the two database options, four picture buttons and two menus, and only then calls connectCommon,
 * which uses them all. Searches, listings and deletes go through the QueryListing helpers with the
 * database chosen by the options. Signals are wired through Handler::guarded.
 */
#include "query/querywindow.h"

#include "query/picturebutton.h"
#include "workspace/querylisting.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "data/records.h"

#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

// Every widget pointer is set by a later build call, not here.
QueryWindow::QueryWindow(const Traits& traits) : m_traits(traits) {}

void QueryWindow::buildGrid(const QRect& twips, const QString& caption, const QString& toolTip)
{
    m_dataControl = named(new RecordBinding(this), "Adodc1");
    m_grid = named(new DataGrid(this), "DataGrid1");
    placeTwips(m_grid, twips.x(), twips.y(), twips.width(), twips.height());
    m_grid->setCaption(caption);
    if (!toolTip.isEmpty())
        m_grid->setToolTip(toolTip);
    // The columns come from the shared list, and the data source is set only after them.
    m_grid->setColumns(QueryListing::gridColumns());
    m_grid->setDataSource(m_dataControl);
}

void QueryWindow::buildModelEdit(QWidget* strip, const QRect& twips, QLabel* label, const QString& toolTip)
{
    m_modelEdit = named(new QLineEdit(strip), "Text1");
    placeTwips(m_modelEdit, twips.x(), twips.y(), twips.width(), twips.height());
    if (!toolTip.isEmpty())
        m_modelEdit->setToolTip(toolTip);
    // With a label, the label's mnemonic moves focus to the box; without one, the box gets its own
    // accessible name.
    if (label)
        label->setBuddy(m_modelEdit);
    else // a screen reader names the box by what it takes, not by what is typed into it
        m_modelEdit->setAccessibleName(QStringLiteral("要查询的元器件型号"));
}

void QueryWindow::buildDatabaseOptions(QWidget* frame, const char* systemName, const QRect& systemTwips,
                                       const char* userName, const QRect& userTwips)
{
    m_systemDbOption = named(new QRadioButton(QStringLiteral("系统数据库"), frame), systemName);
    placeTwips(m_systemDbOption, systemTwips.x(), systemTwips.y(), systemTwips.width(), systemTwips.height());
    // The system database starts chosen; as radio buttons in one parent, choosing one clears the
    // other.
    m_systemDbOption->setChecked(true);
    m_userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), frame), userName);
    placeTwips(m_userDbOption, userTwips.x(), userTwips.y(), userTwips.width(), userTwips.height());
}

void QueryWindow::buildButtons(QWidget* strip, const std::array<QPoint, 4>& corners, int heightTwips,
                               const std::array<const char*, 4>& toolTips)
{
    // next indexes corners and toolTips in the order of creation: 0 search, 1 list all, 2 delete,
    // 3 advanced query.
    int next = 0;
    auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap picture) {
        auto* b = named(new PictureButton(strip->style()->standardIcon(picture), caption, strip), name);
        // Every button is 1230 twips wide; only its corner and the shared height vary.
        placeTwips(b, corners[next].x(), corners[next].y(), 1230, heightTwips);
        // A null tooltip entry leaves the button without a tooltip.
        if (toolTips[next])
            b->setToolTip(QString::fromUtf8(toolTips[next]));
        ++next;
        return b;
    };
    m_searchButton = button("Command1", QStringLiteral("开始查询"), QStyle::SP_FileDialogContentsView);
    // Its menu is not to be seen until opened: the tooltip tells how.
    if (m_searchButton->toolTip().isEmpty())
        m_searchButton->setToolTip(QStringLiteral("右键或菜单键：普通查询、扩展查询"));
    m_listAllButton = button("Command3", QStringLiteral("查看全部数据"), QStyle::SP_FileDialogListView);
    m_deleteButton = button("Command2", QStringLiteral("删除"), QStyle::SP_TrashIcon);
    m_advancedQueryButton = button("Command4", QStringLiteral("高级查询"), QStyle::SP_FileDialogDetailedView);
}

void QueryWindow::buildEmblem(QWidget* strip, int left, int top)
{
    auto* emblem = named(new QLabel(strip), "Image1");
    placeTwips(emblem, left, top, 480, 480);
    emblem->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPx(480)));
}

void QueryWindow::buildMenus()
{
    // This fills m_refreshAction and m_deleteAction, which openGridMenu dereferences, so it must
    // run before the grid menu can open.
    m_searchMenu = buildMenu(this, QStringLiteral("查询"), "iaxpfl",
                             {
                                 {"普通查询", m_traits.plainSearchName, nullptr, &QueryWindow::search},
                                 {"扩展查询", "iaxpflt", nullptr, &QueryWindow::extendedSearch},
                             });
    m_gridMenu = buildMenu(this, QStringLiteral("编辑"), "edit",
                           {
                               {"刷新", "uwxn", &m_refreshAction, &QueryWindow::refreshList},
                               {"删除", "del", &m_deleteAction, &QueryWindow::deleteCurrentRecord},
                               {"查看详细信息", "showxx", nullptr, &QueryWindow::showDetails},
                               {"查看全部数据", "iakjall", nullptr, &QueryWindow::listAll},
                           });
}

void QueryWindow::connectCommon()
{
    // The filter upper-cases the box on focus and opens the search menu from the search button.
    m_modelEdit->installEventFilter(this);
    m_searchButton->installEventFilter(this);

    connect(m_searchButton, &QPushButton::clicked, this, Handler::guarded(this, &QueryWindow::search));
    connect(m_deleteButton, &QPushButton::clicked, this,
            Handler::guarded(this, &QueryWindow::deleteCurrentRecordOnly));
    connect(m_listAllButton, &QPushButton::clicked, this, Handler::guarded(this, &QueryWindow::listAll));
    connect(m_advancedQueryButton, &QPushButton::clicked, this,
            Handler::guarded(this, &QueryWindow::openAdvancedQuery));
    // Enter searches as the button does, and not while the button is disabled (query window 2's
    // advanced query type).
    connect(m_modelEdit, &QLineEdit::returnPressed, this, Handler::guarded([this] {
                if (m_searchButton->isEnabled())
                    search();
            }));
    // Either database option lists that database's table, when the setting asks for it.
    connect(m_systemDbOption, &QRadioButton::clicked, this, Handler::guarded(this, &QueryWindow::reloadList));
    connect(m_userDbOption, &QRadioButton::clicked, this, Handler::guarded(this, &QueryWindow::reloadList));
    connect(m_grid, &DataGrid::doubleClicked, this, Handler::guarded(this, &QueryWindow::showDetails));
    connect(m_grid, &DataGrid::returnPressed, this, Handler::guarded(this, &QueryWindow::showDetails));
    // Only a right-button release opens the grid menu at the pointer; the menu key supplies its
    // own position.
    connect(m_grid, &DataGrid::mouseReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            openGridMenu(QCursor::pos());
    });
    connect(m_grid, &DataGrid::menuKeyPressed, this, &QueryWindow::openGridMenu);
    connect(m_grid, &DataGrid::mouseMoved, this, [this](int xTwips) { pointerMoved(xTwips); });
}

bool QueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The text is upper-cased on focus, but the event still goes on to the box.
    if (watched == m_modelEdit && event->type() == QEvent::FocusIn)
        upperCaseModel();
    else if (watched == m_searchButton && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Popup::atPointer(m_searchMenu);
    else if (watched == m_searchButton && event->type() == QEvent::KeyPress &&
             Popup::isMenuKey(static_cast<QKeyEvent*>(event))) {
        // The menu key is consumed here so that the button does not act on it. A right press opens
        // the menu but still reaches the button.
        Popup::forControl(m_searchMenu, m_searchButton);
        return true;
    }
    return Form::eventFilter(watched, event);
}

QSize QueryWindow::gridSize() const
{
    return m_grid->size();
}

void QueryWindow::resizeGrid(const QSize& size)
{
    m_grid->resize(size);
}

void QueryWindow::alignButtonsRight(int rightTwips)
{
    // Buttons are placed right to left: advanced query at the right edge, then delete, list all
    // and search, each followed by a 100-twip gap. With right 9000 and widths of 1230 the lefts
    // are 7770, 6440, 5110 and 3780.
    int left = rightTwips;
    for (QPushButton* b : {m_advancedQueryButton, m_deleteButton, m_listAllButton, m_searchButton}) {
        left -= pxToTwips(b->width());
        b->move(twipsToPx(left), b->y());
        left -= 100;
    }
}

int QueryWindow::rowCount() const
{
    return QueryListing::rowCount(m_dataControl);
}

void QueryWindow::setSearchEnabled(bool enabled)
{
    m_searchButton->setEnabled(enabled);
}

void QueryWindow::connectToChosenDatabase()
{
    const bool system = systemDbChosen();
    // This only switches the connection and reruns nothing. The caption is rewritten only when a
    // result exists, naming the file the connection points to, or the chosen database otherwise.
    m_dataControl->setConnectionString(QueryListing::connectionString(system));
    if (m_dataControl->recordsetOrNull())
        m_grid->setCaption(
            resultCaption(QueryListing::boundName(m_dataControl, QueryListing::databaseName(system)),
                          QueryListing::rowCount(m_dataControl)));
}

bool QueryWindow::systemDbChosen() const
{
    return m_systemDbOption->isChecked();
}

void QueryWindow::reloadList()
{
    // The option click lists the table only when listOnOpen allows it; otherwise the grid keeps
    // its rows.
    if (QueryListing::listOnOpen())
        QueryListing::run(m_dataControl, m_grid, systemDbChosen(), Records::allByModel());
}

void QueryWindow::requeryOrdered()
{
    const QString connection = m_dataControl->connectionString();
    // The database follows the current connection, and any path but the user database's counts as
    // the system one. Only with no connection does the chosen option decide.
    const bool systemDb = connection.isEmpty()
                              ? systemDbChosen()
                              : parseConnectionString(connection).path != DbFiles::userPath();
    QueryListing::run(m_dataControl, m_grid, systemDb, Records::allByModel());
}

void QueryWindow::upperCaseModel()
{
    m_modelEdit->setText(m_modelEdit->text().toUpper());
}

bool QueryWindow::showResult(const QString& path, const RecordSource& source, const QString& dbName)
{
    return QueryListing::showResult(m_dataControl, m_grid, path, source, dbName);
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
    // Upper-casing the box first keeps what is shown in step with what is searched; searchText
    // also trims the blanks. For " 2sc945 " the box shows " 2SC945 " and the search uses "2SC945".
    upperCaseModel();
    return QueryListing::run(m_dataControl, m_grid, system,
                             Records::exactModel(QueryListing::searchText(m_modelEdit->text())));
}

void QueryWindow::searchSimilar()
{
    // Unlike the exact search, this leaves the box's text as typed; searchText still upper-cases
    // it.
    QueryListing::run(m_dataControl, m_grid, systemDbChosen(),
                      Records::similarModels(QueryListing::searchText(m_modelEdit->text())));
}

bool QueryWindow::modelTyped()
{
    // Only an empty box is refused; a box of blanks counts as typed.
    if (!m_modelEdit->text().isEmpty())
        return true;
    QueryListing::reportNoModel();
    m_modelEdit->setFocus();
    return false;
}

void QueryWindow::listAll()
{
    QueryListing::run(m_dataControl, m_grid, systemDbChosen(), m_traits.listAllSource);
}

void QueryWindow::fillDetailWindow()
{
    try {
        // A read failure is shown as a notice, and the detail window is not filled.
        DetailFill::fill(m_dataControl->recordset(), m_traits.detailTrim);
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void QueryWindow::showDetails()
{
    // Details need a connection and at least one row.
    if (QueryListing::hasRows(m_dataControl))
        fillDetailWindow();
}

void QueryWindow::openGridMenu(const QPoint& globalPos)
{
    // Both actions are re-enabled or disabled each time the menu opens, from the current row
    // state.
    const bool rows = QueryListing::hasRows(m_dataControl);
    m_refreshAction->setEnabled(rows);
    m_deleteAction->setEnabled(rows);
    Popup::at(m_gridMenu, globalPos);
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
    QueryListing::refresh(m_dataControl, m_grid, QueryListing::databaseName(systemDbChosen()));
}

void QueryWindow::deleteCurrentRecordOnly()
{
    // The button's delete leaves the other query window alone, unlike the menu's delete below.
    QueryListing::deleteCurrent(m_dataControl, m_grid, QStringLiteral("无记录可删除！"),
                                QueryListing::databaseName(systemDbChosen()));
}

void QueryWindow::deleteCurrentRecord()
{
    QueryListing::deleteCurrent(m_dataControl, m_grid, QStringLiteral("数据库内无记录！"),
                                QueryListing::databaseName(systemDbChosen()));
    // The other window stops showing a deleted record; one that is not open shows nothing stale.
    if (QueryWindow* other = otherWindow())
        QueryListing::refreshQuietly(other->m_dataControl, other->m_grid,
                                     QueryListing::databaseName(other->systemDbChosen()));
}

void QueryWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // Before the window is loaded there is nothing to lay out.
    if (!loaded())
        return;
    // The layout works from the outer frame size in twips, not the client size.
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

bool QueryWindow::queryClose(CloseReason)
{
    // Never reaches for a main window that is not there (the frame may be closing).
    if (Workspace* frame = workspace())
        frame->setTaskButtonVisible(child(), false);
    // The task button is hidden before the result closes, and the close is never refused.
    m_dataControl->closeRecordset();
    return true;
}
