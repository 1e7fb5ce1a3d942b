/*
 * Shows two record grids side by side: the source grid on the left and the target grid on the
 * right, with a splitter bar between them that opens to show five buttons. load() empties the
 * comparison database, unless loadKeepingComparison() is loading the window, and binds the source
 * grid to it. compareFiles() binds each grid to a chosen file and restores the old bindings on
 * failure. An import rebinds the target grid to the current source record's duplicates in the
 * import file and inserts the record only when there are none and the user agrees. m_activeGrid,
 * set by a mouse release, the menu key or Tab focus, decides which grid the pop-up menu and the
 * delete buttons act on. The layout is worked out in twips from the window's outer size, using
 * m_barLeft, m_barTop and m_barWidth, which resizing, dragging and the arrow keys all change.
 */
#include "maintenance/datacomparator.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/transistor.h"
#include "data/maintenance.h"
#include "data/records.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/splitterbar.h"
#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/recordbinding.h"
#include "workspace/querylisting.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {
// Shown when the duplicate search finds matches before an insert, and also when importRecord()
// itself refuses the record.
const QString kDuplicateFound = QStringLiteral("在目标数据库中出现相同数据，请修改后导入。");

// Set while loadKeepingComparison() loads the window.
bool keepComparisonOnLoad = false;

// Gives 0 both for a binding with no recordset and for a closed one, so callers need no separate
// check.
int rowCount(const RecordBinding* control)
{
    const Recordset* rs = control->recordsetOrNull();
    return rs && rs->isOpen() ? rs->count() : 0;
}

// Connection, record source and rows of a record binding, to put back when a new binding fails.
struct SavedBinding
{
    // bound records only whether a recordset existed at save time. Only the connection string and
    // the record source are kept; restore() reads the rows again from them.
    explicit SavedBinding(RecordBinding* binding)
        : control(binding), connection(binding->connectionString()), source(binding->recordSource()),
          bound(binding->recordsetOrNull() != nullptr)
    {
    }
    void restore() const
    {
        // The connection and the source must be set before refresh() so that it reads the old file
        // with the old query.
        control->setConnectionString(connection);
        control->setRecordSource(source);
        try {
            if (bound)
                control->refresh();
            else
                control->closeRecordset();
        } catch (const DbError&) {
            // The old file is gone as well: the grid shows nothing rather than rows of the new one.
            control->closeRecordset();
        }
    }
    RecordBinding* control;
    QString connection;
    RecordSource source;
    bool bound;
};

// A corrected value goes in as the input window would store it: its base-unit number with it, or
// refused with the input window's words.
std::optional<QHash<QString, QVariant>> correctedFields(const QString& field, const QVariant& value)
{
    // A non-empty refusal means the value is rejected; the user sees the refusal text and the cell
    // keeps its old value.
    Maintenance::CellEdit edit = Maintenance::cellEdit(field, value);
    if (!edit.refusal.isEmpty()) {
        Message::notice(edit.refusal);
        return std::nullopt;
    }
    // edit is a local, so its fields can be moved out rather than copied.
    return std::move(edit.fields);
}

// The steps run in this order: connection, then query, then refresh, which reads the rows. A
// DbError from refresh() leaves the new connection and source in place, which is why callers save
// a SavedBinding first.
void bind(RecordBinding* control, const QString& path, const RecordSource& source)
{
    control->setConnectionString(DbFiles::connectionString(path));
    control->setRecordSource(source);
    control->refresh();
}
} // namespace

DataComparator::DataComparator()
{
    setObjectName(QStringLiteral("updatabj"));
    setWindowTitle(QStringLiteral("数据比较器"));
    // Design size in twips; layoutForOuterSize() recomputes every child from the outer size on
    // each resize.
    resize(twipsToPx(8130), twipsToPx(6105));

    m_sourceData = named(new RecordBinding(this), "Adodc1");
    m_targetData = named(new RecordBinding(this), "Adodc2");

    // Both grids share the same columns and edit rule; only the source grid is made editable
    // below.
    auto grid = [this](const char* name, const QString& caption, RecordBinding* control) {
        auto* g = named(new DataGrid(this), name);
        g->setCaption(caption);
        // The user's records as the input window lists them, each column at the grid's default width.
        g->setColumns(QueryListing::gridColumns({.leftOut = {Transistor::Remarks}, .designWidths = false}));
        g->setDataSource(control);
        g->setEditRule(&correctedFields);
        return g;
    };
    m_sourceGrid = grid("DataGrid1", QStringLiteral("原数据库"), m_sourceData);
    // The user corrects a record here before importing it again; each change is stored at once.
    m_sourceGrid->setEditable(true);
    m_targetGrid = grid("DataGrid2", QStringLiteral("目标数据库"), m_targetData);

    m_splitterBar = named(new SplitterBar(this), "Picture2");
    m_splitterBar->setFrameShape(QFrame::Panel);
    m_splitterBar->setFrameShadow(QFrame::Raised);
    m_splitterBar->setAutoFillBackground(true);
    m_splitterBar->setToolTip(QStringLiteral(
        "双击此处可进行数据库比较操作。\n键盘：Tab 移到此处，按 Enter 或空格键打开或收起，按 ←、→ 移动。"));
    m_splitterBar->setAccessibleName(QStringLiteral("数据库比较操作"));
    m_splitterBar->setCursor(Qt::SizeHorCursor);
    // The form filters the bar's events, to open it on a double click and to drag it with the left
    // button held.
    m_splitterBar->installEventFilter(this);

    struct ButtonSpec
    {
        AxButton** button;
        const char* name;
        int top;
        const char* caption;
        const char* tip;
    };
    // The buttons are stacked 390 twips apart (tops 360, 750, 1140, 1530, 1920), each 285 twips
    // high. They are children of the bar, so they move with it.
    const ButtonSpec buttons[] = {
        {&m_chooseFilesButton, "axButton1", 360, "※ ", "比较数据库"},
        {&m_importButton, "axButton5", 750, ">", "导入一条数据"},
        {&m_deleteOneButton, "axButton7", 1140, "— ", "删除一条数据"},
        {&m_deleteAllButton, "axButton8", 1530, "〓 ", "全部删除"},
        {&m_restoreButton, "axButton9", 1920, "■ ", "恢复"},
    };
    for (const ButtonSpec& spec : buttons) {
        auto* b = named(new AxButton(m_splitterBar), spec.name);
        b->setText(QString::fromUtf8(spec.caption));
        b->setToolTip(QString::fromUtf8(spec.tip));
        // Taking the focus on a click ends an edit in the source grid, which stores it first.
        b->setFocusPolicy(Qt::StrongFocus);
        placeTwips(b, 30, spec.top, 405, 285);
        // Hidden until openSplitter() shows them; the closed bar is too narrow for them.
        b->hide();
        *spec.button = b;
    }

    // The three actions are enabled or disabled each time the menu opens, depending on whether the
    // active grid has rows.
    m_gridMenu =
        buildMenu(this, QStringLiteral("编辑"), "edit",
                  {
                      {"刷新", "uwxn", &m_refreshAction, &DataComparator::refreshActiveGrid},
                      {"删除", "del", &m_deleteAction, &DataComparator::deleteCurrentRecord},
                      {"删除全部数据", "delalldata", &m_deleteAllAction, &DataComparator::deleteAllRecords},
                  });

    connect(m_chooseFilesButton, &AxButton::clicked, this,
            Handler::guarded(this, &DataComparator::chooseFiles));
    connect(m_importButton, &AxButton::clicked, this,
            Handler::guarded(this, &DataComparator::importCurrentRecord));
    connect(m_deleteOneButton, &AxButton::clicked, this,
            Handler::guarded(this, &DataComparator::deleteCurrentRecord));
    connect(m_deleteAllButton, &AxButton::clicked, this,
            Handler::guarded(this, &DataComparator::deleteAllRecords));
    connect(m_restoreButton, &AxButton::clicked, this, &DataComparator::closeSplitter);
    connect(m_splitterBar, &SplitterBar::toggleRequested, this, &DataComparator::toggleSplitterByKey);
    // Each arrow key press moves the bar by kKeyStep twips in the direction given (-1 or +1),
    // through the same path as a drag.
    connect(m_splitterBar, &SplitterBar::moveRequested, this,
            [this](int direction) { moveSplitterBy(direction * kKeyStep); });
    // Tab walks from the source grid over the bar and its buttons to the target grid; Shift+Tab back.
    QWidget* previous = m_sourceGrid->view();
    for (QWidget* next : std::initializer_list<QWidget*>{m_splitterBar, m_chooseFilesButton, m_importButton,
                                                         m_deleteOneButton, m_deleteAllButton,
                                                         m_restoreButton, m_targetGrid->view()}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // These filters are used only for FocusIn, to follow which grid the keyboard reached.
    m_sourceGrid->view()->installEventFilter(this);
    m_targetGrid->view()->installEventFilter(this);
    connect(m_sourceGrid, &DataGrid::mouseReleased, this,
            [this](Qt::MouseButton b, int, int) { gridMouseReleased(SourceGrid, b); });
    connect(m_targetGrid, &DataGrid::mouseReleased, this,
            [this](Qt::MouseButton b, int, int) { gridMouseReleased(TargetGrid, b); });
    connect(m_sourceGrid, &DataGrid::menuKeyPressed, this,
            [this](const QPoint& at) { gridMenuKey(SourceGrid, at); });
    connect(m_targetGrid, &DataGrid::menuKeyPressed, this,
            [this](const QPoint& at) { gridMenuKey(TargetGrid, at); });
    connect(m_sourceGrid, &DataGrid::mouseMoved, this, [this](int x, int) { pointerMoved(x); });
    connect(m_targetGrid, &DataGrid::mouseMoved, this, [this](int x, int) { pointerMoved(x); });

    // The source grid starts at the bar's left edge in width and 6105 - 400 = 5705 twips in
    // height; relayout() then sizes everything from the real outer size.
    placeTwips(m_sourceGrid, 0, 0, m_barLeft, 6105 - 400);
    relayout();
}

// Forms::get loads the window if needed; showWindow() shows it without moving the keyboard, which
// openWithFocus() adds.
DataComparator* DataComparator::open()
{
    DataComparator* c = Forms::get<DataComparator>();
    c->showWindow();
    return c;
}

DataComparator* DataComparator::openWithFocus()
{
    DataComparator* c = open();
    c->activate();
    return c;
}

// The flag is on only while Forms::get runs, so load() skips emptying the comparison database only
// if it runs during this call. It is cleared on both the normal and the throwing path, so a later
// ordinary load still empties the database.
DataComparator* DataComparator::loadKeepingComparison()
{
    keepComparisonOnLoad = true;
    DataComparator* c = nullptr;
    try {
        c = Forms::get<DataComparator>();
    } catch (...) {
        keepComparisonOnLoad = false;
        throw;
    }
    keepComparisonOnLoad = false;
    return c;
}

void DataComparator::load()
{
    // A normal load always starts from an empty comparison database.
    if (!keepComparisonOnLoad) {
        try {
            Maintenance::emptyRecordDatabase(DbFiles::contrastPath());
        } catch (const DbError&) {
            // A missing or unreadable comparison database leaves the source grid empty; the
            // window still opens.
        }
    }
    try {
        showComparisonDatabase();
    } catch (const DbError&) {
        // As above: the grid stays empty and unbound.
        m_sourceData->setConnectionString(QString());
    }
}

bool DataComparator::queryClose(CloseReason)
{
    // Both recordsets are closed before the window goes, and the close is never refused.
    m_sourceData->closeRecordset();
    m_targetData->closeRecordset();
    return true;
}

void DataComparator::showComparisonDatabase()
{
    // The source grid always shows all records of the comparison database; refreshActiveGrid()
    // calls this too.
    bind(m_sourceData, DbFiles::contrastPath(), Records::all());
}

void DataComparator::showMergeDuplicates()
{
    // Both binds share one try, so a failure in the first skips the second. The window is shown
    // whatever happens.
    try {
        showComparisonDatabase();
        bind(m_targetData, DbFiles::systemPath(), Records::all());
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
    showWindow();
}

void DataComparator::compareFiles(const QString& sourcePath, const QString& targetPath)
{
    // Both files are tried first, so that a bad one changes nothing here.
    Maintenance::openRecordDatabase(sourcePath);
    Maintenance::openRecordDatabase(targetPath);
    // The bindings are saved only after both files have opened, and the DbError is passed on, so
    // the chooser reports it and stays open.
    const SavedBinding source(m_sourceData);
    const SavedBinding target(m_targetData);
    try {
        bind(m_sourceData, sourcePath, Records::all());
        bind(m_targetData, targetPath, Records::all());
    } catch (const DbError&) {
        source.restore();
        target.restore();
        throw;
    }
}

QString DataComparator::importTargetPath() const
{
    // The order is: the file the target grid is bound to, then the path chosen in the file
    // chooser, then the system database when both are empty.
    const QString shown = parseConnectionString(m_targetData->connectionString()).path;
    if (!shown.isEmpty())
        return shown;
    const QString chosen = globals().comparatorTargetPath;
    return chosen.isEmpty() ? DbFiles::systemPath() : chosen;
}

// ---- layout and the splitter bar ----

QSize DataComparator::outerSizeTwips() const
{
    // frameGeometry() includes the title bar and borders, which the layout rule counts in.
    const QSize outer = frame()->frameGeometry().size();
    return {pxToTwips(outer.width()), pxToTwips(outer.height())};
}

void DataComparator::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // Before load(), resize events only resize the form; the children are placed once it is
    // loaded.
    if (loaded())
        relayout();
}

void DataComparator::relayout(bool dragging)
{
    const QSize outer = outerSizeTwips();
    layoutForOuterSize(outer.width(), outer.height(), dragging);
}

// Example: with an outer size of 8130 by 6105, the bar at 3900 and 400 twips wide, the grids get
// 5705 twips of height, capped by the client height. The target grid starts at 4300 and is 8130 -
// (3900 + 400 + 150) = 3680 wide, capped at the client width minus 4300. The return value is false
// when either width would be negative.
bool DataComparator::layoutForOuterSize(int widthTwips, int heightTwips, bool dragging)
{
    // The rule counts from the outer size, frame included. Nothing goes past the client area the
    // window has: the bar as high as the outer size, or grids under a caption bar taller than the
    // rule's 400 twips, would only make the main window's client area scroll.
    const int clientWidth = pxToTwips(width());
    const int clientHeight = pxToTwips(height());
    placeTwips(m_splitterBar, m_barLeft, m_barTop, m_barWidth,
               std::min(heightTwips, clientHeight - m_barTop));
    const int gridHeight = std::min(heightTwips - 400, clientHeight);
    const int sourceWidth = m_barLeft;
    // While dragging, the target grid starts one twip further left.
    const int targetLeft = sourceWidth + m_barWidth - (dragging ? 1 : 0);
    const int targetWidth = widthTwips - (sourceWidth + m_barWidth + 150);
    // A value a grid cannot take (below 0) is skipped; the others still apply.
    auto place = [](DataGrid* g, int left, int width, int height) {
        const QRect now = g->geometry();
        placeTwips(g, left, 0, width >= 0 ? width : pxToTwips(now.width()),
                   height >= 0 ? height : pxToTwips(now.height()));
    };
    place(m_sourceGrid, 0, sourceWidth, gridHeight);
    place(m_targetGrid, targetLeft,
          targetWidth >= 0 ? std::min(targetWidth, clientWidth - targetLeft) : targetWidth, gridHeight);
    return sourceWidth >= 0 && targetWidth >= 0;
}

void DataComparator::openSplitter()
{
    // The bar always spans from the top of the client area when open.
    m_barTop = 0;
    m_barWidth = kOpenWidth;
    relayout();
    update();
    // The buttons are shown after relayout(), so they appear in the widened bar.
    for (AxButton* b :
         {m_chooseFilesButton, m_importButton, m_deleteOneButton, m_deleteAllButton, m_restoreButton})
        b->show();
    m_splitterBar->setOpen(true);
}

void DataComparator::closeSplitter()
{
    // The keyboard on a button that goes stays on the bar: the bar takes it before the button hides,
    // which would pass it on to the next grid, and a screen reader would hear that grid first.
    if (m_splitterBar->isAncestorOf(QApplication::focusWidget()))
        m_splitterBar->setFocus(Qt::OtherFocusReason);
    m_barWidth = kClosedWidth;
    relayout();
    update();
    for (AxButton* b :
         {m_importButton, m_deleteOneButton, m_deleteAllButton, m_restoreButton, m_chooseFilesButton})
        b->hide();
    m_splitterBar->setOpen(false);
}

void DataComparator::toggleSplitterByKey()
{
    if (splitterOpen()) {
        closeSplitter();
        return;
    }
    openSplitter();
    m_chooseFilesButton->setFocus(Qt::TabFocusReason);
}

void DataComparator::dragSplitter(Qt::MouseButtons buttons, int xTwips)
{
    if (buttons == Qt::LeftButton)
        moveSplitterBy(xTwips);
}

void DataComparator::moveSplitterBy(int twips)
{
    // The bar moves only while its width is one of the two known states.
    if (m_barWidth != kOpenWidth && m_barWidth != kClosedWidth)
        return;
    m_barLeft += twips;
    m_barTop = 0;
    const QSize outer = outerSizeTwips();
    if (!layoutForOuterSize(outer.width(), outer.height(), true)) {
        // Dragged past an edge: the bar goes back to the middle of the window.
        m_barLeft = (outer.width() - m_barWidth) / 2;
        layoutForOuterSize(outer.width(), outer.height());
    }
    update();
}

bool DataComparator::eventFilter(QObject* watched, QEvent* event)
{
    // Only keyboard focus changes the active grid here; clicks set it through mouseReleased, so a
    // click that gives focus is not counted twice.
    if (event->type() == QEvent::FocusIn &&
        (watched == m_sourceGrid->view() || watched == m_targetGrid->view())) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            m_activeGrid = watched == m_sourceGrid->view() ? SourceGrid : TargetGrid;
    }
    if (watched == m_splitterBar) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            openSplitter();
            // Consumed, so the bar's own double-click handling does not run.
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // The pointer's x inside the bar, in twips, is added to m_barLeft, so each move shifts
            // the bar toward the pointer by that distance.
            dragSplitter(me->buttons(), pxToTwips(int(me->position().x())));
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---- grids ----

RecordBinding* DataComparator::dataOf(Grid grid) const
{
    // Any other value gives nullptr, which both delete methods check before doing anything.
    switch (grid) {
    case SourceGrid:
        return m_sourceData;
    case TargetGrid:
        return m_targetData;
    default:
        return nullptr;
    }
}

void DataComparator::gridMouseReleased(Grid grid, Qt::MouseButton button)
{
    m_activeGrid = grid;
    // Any release makes its grid the active one; only the right button also opens the menu, at the
    // pointer.
    if (button == Qt::RightButton)
        openGridMenu(QCursor::pos());
}

void DataComparator::gridMenuKey(Grid grid, const QPoint& globalPos)
{
    m_activeGrid = grid;
    openGridMenu(globalPos);
}

void DataComparator::openGridMenu(const QPoint& globalPos)
{
    const RecordBinding* control = dataOf(m_activeGrid);
    // The menu is enabled only when the grid is bound to a file and has at least one row.
    const bool rows = !control->connectionString().isEmpty() && rowCount(control) > 0;
    for (QAction* a : {m_refreshAction, m_deleteAction, m_deleteAllAction})
        a->setEnabled(rows);
    Popup::at(m_gridMenu, globalPos);
}

void DataComparator::pointerMoved(int xTwips)
{
    // With no workspace, for example before the form is placed in one, pointer moves are ignored.
    if (Workspace* frame = workspace())
        frame->pointerAtLeftEdge(xTwips);
}

void DataComparator::refreshActiveGrid()
{
    try {
        // Refreshing the source grid rebinds it to the comparison database, whatever file
        // compareFiles() bound it to.
        if (m_activeGrid == SourceGrid) {
            showComparisonDatabase();
        } else if (m_activeGrid == TargetGrid) {
            // Resetting the query to all records drops any duplicates filter left by
            // findDuplicates() while keeping the same file.
            m_targetData->setRecordSource(Records::all());
            m_targetData->refresh();
        }
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void DataComparator::chooseFiles()
{
    Forms::get<ComparatorFileChooser>()->showWindow();
}

// ---- import and deletes ----

int DataComparator::findDuplicates(const QVariantList& record)
{
    // The target grid is rebound to the import file, filtered to the record's duplicates, so the
    // returned count is the number of matches. On failure the earlier binding is restored and the
    // error passed on.
    const SavedBinding before(m_targetData);
    try {
        bind(m_targetData, importTargetPath(), Maintenance::duplicatesOf(record));
    } catch (const DbError&) {
        before.restore();
        throw;
    }
    return rowCount(m_targetData);
}

void DataComparator::importCurrentRecord()
{
    Recordset* source = m_sourceData->recordsetOrNull();
    // Nothing happens without a current row: no recordset, a closed one, or a position before the
    // first or after the last row.
    if (!source || !source->isOpen() || source->beforeFirst() || source->atEnd())
        return;
    // The file a failure is told by: the source's until the record is read, then the target's.
    QString file = parseConnectionString(m_sourceData->connectionString()).path;
    try {
        const QVariantList record = Maintenance::currentRecord(*source);
        file = importTargetPath();
        // Any match, even one, stops the import before the user is asked anything.
        if (findDuplicates(record) > 0) {
            Message::notice(kDuplicateFound);
            return;
        }
        const QString model = Maintenance::text(record.value(Transistor::Model));
        if (!Message::confirm(QStringLiteral("目标数据库中不存在该条数据 ") + model +
                              QStringLiteral(" ，您确定要导入吗？")))
            return;
        // The insert goes through the target binding's connection, which findDuplicates() has just
        // opened on importTargetPath().
        if (!Maintenance::importRecord(*m_targetData->connection(), record)) {
            Message::notice(kDuplicateFound);
        }
        // The grid shows the record's duplicates: now the record itself.
        m_targetData->refresh();
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("无法导入：") + fileFailureText(file, e));
    }
}

void DataComparator::showDuplicatesOfCurrent()
{
    Recordset* source = m_sourceData->recordsetOrNull();
    if (!source || !source->isOpen() || source->beforeFirst() || source->atEnd())
        return;
    try {
        // Failures are ignored because this only keeps the target grid in step with the source
        // row.
        findDuplicates(Maintenance::currentRecord(*source));
    } catch (const DbError&) {
        // Only a view that follows the source grid: the target grid keeps what it showed.
    }
}

void DataComparator::deleteCurrentRecord()
{
    // The grid is read once, so the callback acts on the grid the delete began in, even if the
    // active grid changes later.
    const Grid grid = m_activeGrid;
    RecordBinding* control = dataOf(grid);
    if (!control)
        return;
    const QString empty =
        grid == SourceGrid ? QStringLiteral("原数据库内无记录！") : QStringLiteral("目标数据库内无记录！");
    // After a delete the cursor goes back to the first row; in the source grid the target then
    // shows that row's duplicates.
    QueryListing::deleteAsked(control->recordsetOrNull(), empty, [this, grid](Recordset& rs) {
        rs.first();
        if (grid == SourceGrid)
            showDuplicatesOfCurrent();
    });
}

void DataComparator::deleteAllRecords()
{
    const Grid grid = m_activeGrid;
    RecordBinding* control = dataOf(grid);
    if (!control)
        return;
    const QString prefix =
        grid == SourceGrid ? QStringLiteral("原数据库共有") : QStringLiteral("目标数据库共有");
    // The count goes into the question first. An empty or closed grid is still asked about, with
    // 0, and then nothing happens.
    if (!Message::confirm(prefix + QString::number(rowCount(control)) +
                              QStringLiteral("条记录，您确定要清空数据库吗？"),
                          QStringLiteral("警告")))
        return;
    Recordset* rs = control->recordsetOrNull();
    if (!rs || !rs->isOpen() || rs->count() == 0)
        return;
    try {
        // deleteShown() removes the rows the grid shows, which in the target grid may be only a
        // duplicates filter.
        Records::deleteShown(*rs);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("删除失败，数据库没有改变：") + e.cause());
        return;
    }
    try {
        // A failed refresh is not reported, since the delete itself has already gone through.
        control->refresh();
    } catch (const DbError&) {
        // The rows are gone either way; the grid shows them as empty until the next refresh.
    }
}
