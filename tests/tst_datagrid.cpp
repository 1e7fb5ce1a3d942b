/*
 * Tests for DataGrid, a table widget that shows a RecordBinding's recordset through a
 * RecordsetModel. Each test builds its own database file with makeDb, binds a grid to it with
 * bindTo, and then drives either the recordset or the view, checking that the other follows:
 * current row, added, removed and changed rows, refresh and close. Several tests show the window
 * and call grab() so the view lays out and paints, because the grid reads rows only as it paints
 * them. Tests that expect message boxes install a ScriptedHost with setMessageHost and remove it
 * again at their end.
 */
#include "platform/datagrid.h"

#include "support/scriptedhost.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Used both to create the file in makeDb and in the connection string built by bindTo, so the
// binding can open what makeDb wrote.
const QString kPassword = QStringLiteral("pw");
}

class TestDataGrid : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function, so every test gets a new temporary directory
    // and its own database file.
    void init();
    void look();
    void columnsAndValues();
    void wholeResultKnownAtOnce();
    void keysReachTheLastRecord_data();
    void keysReachTheLastRecord();
    void typingSearchesNoRows();
    void tabEndsAnEditAndLeaves();
    void currentRowFollowsBothWays();
    void deleteRemovesRowWithoutReset();
    void addedRowAppears();
    void changesFarDownALargeResult();
    void refreshAndClose();
    void mouseSignals();
    void failedPageReadKeepsGridUsable();
    void editedCellTakesWhatFitsOrSaysWhy();
    void headingsReadAsOneLine();

private:
    // Table t(a TEXT, b REAL, c TEXT) with rows ("r0", 0, null) ...
    QString makeDb(int rows);
    // Rows of table t, in the order the clause gives.
    void bindTo(DataGrid& grid, RecordBinding& binding, const QString& path,
                const QString& clause = QString());
    // Owns the current test's directory; makeDb always writes the same name g.pvq inside it, so
    // two makeDb calls in one test would name the same path.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDataGrid::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Fails the test before its body runs if no directory could be made.
    QVERIFY(m_dir->isValid());
}

QString TestDataGrid::makeDb(int rows)
{
    const QString path = m_dir->filePath(QStringLiteral("g.pvq"));
    auto db = createDatabase(path, kPassword);
    db->exec(QStringLiteral("create table t (a TEXT, b REAL, c TEXT)"));
    // All inserts run in one transaction, so thousands of rows (up to 5000 here) take one commit
    // rather than one per row. Row i gets a = "r" + i, b = i and c left Null; for example, row
    // 1499 is ("r1499", 1499, Null).
    db->begin();
    for (int i = 0; i < rows; ++i)
        db->exec(QStringLiteral("insert into t (a, b) values (?, ?)"),
                 {QStringLiteral("r%1").arg(i), double(i)});
    db->commit();
    return path;
}

void TestDataGrid::bindTo(DataGrid& grid, RecordBinding& binding, const QString& path, const QString& clause)
{
    // The grid is attached before refresh, so the refresh opens the recordset the grid's model
    // then shows.
    binding.setConnectionString(QStringLiteral("Data Source=") + path +
                                QStringLiteral(";Jet OLEDB:Database Password=") + kPassword +
                                QLatin1Char(';'));
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("t"), clause));
    grid.setDataSource(&binding);
    binding.refresh();
}

// Checks the fixed look: font family and 9-point size on view and header, base and text colours, a
// header at least two lines tall so a heading with a line break fits, and whole-row single
// selection.
void TestDataGrid::look()
{
    DataGrid grid;
    QTableView* view = grid.view();
    QCOMPARE(view->font().family(), QStringLiteral("宋体"));
    QCOMPARE(view->font().pointSize(), 9);
    QCOMPARE(view->horizontalHeader()->font().family(), QStringLiteral("宋体"));
    QCOMPARE(view->palette().color(QPalette::Base), QColor(86, 73, 243));
    QCOMPARE(view->palette().color(QPalette::Text), QColor(Qt::white));
    QVERIFY(view->horizontalHeader()->height() >= 2 * QFontMetrics(view->font()).lineSpacing());
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);

    grid.setCaption(QStringLiteral("<b>系统数据库</b> [3] 条数据"));
    QCOMPARE(grid.caption(), QStringLiteral("<b>系统数据库</b> [3] 条数据"));
    // Because the label shows plain text, the caption's tags appear as characters rather than bold
    // text.
    QCOMPARE(grid.findChild<QLabel*>()->textFormat(), Qt::PlainText);
}

void TestDataGrid::columnsAndValues()
{
    const QString path = makeDb(2);
    Database::open(path, kPassword)->exec(QStringLiteral("update t set b = 1e-05 where a = 'r1'"));
    DataGrid grid;
    RecordBinding binding;
    // Each entry is heading, field name and width. Widths are divided by 15 to get pixels, so 1575
    // gives 105 and 1170 gives 78. Field "A" still reaches column a although its case differs, a
    // width of 0 is accepted, and "nosuch" names no field.
    grid.setColumns({{QStringLiteral("最大\n电流"), QStringLiteral("b"), 1575},
                     {QStringLiteral("型号"), QStringLiteral("A"), 1170},
                     {QStringLiteral("备注"), QStringLiteral("c"), 0},
                     {QStringLiteral("无"), QStringLiteral("nosuch"), 300}});
    bindTo(grid, binding, path);
    RecordsetModel* m = grid.model();
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("最大\n电流"));
    QCOMPARE(grid.view()->columnWidth(0), 1575 / 15);
    QCOMPARE(grid.view()->columnWidth(1), 1170 / 15);
    // The b value 1e-05 is shown as "1E-05", and 0 is shown as "0".
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("1E-05"));
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("r1"));
    QCOMPARE(m->index(1, 2).data().toString(), QString()); // Null
    // A column naming a field the result lacks shows empty cells rather than failing.
    QCOMPARE(m->index(1, 3).data().toString(), QString());

    // Without a column list every field shows under its own name.
    grid.setColumns({});
    // Clearing the list falls back to the three fields of t, headed a, b and c.
    QCOMPARE(m->columnCount(), 3);
    QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("c"));
}

// The grid has every row of the result as soon as it shows it, but reads only what it paints.
void TestDataGrid::wholeResultKnownAtOnce()
{
    const int n = 5000;
    const QString path = makeDb(n);
    DataGrid grid;
    RecordBinding binding;
    // "order by b desc" puts the highest b first, so row 0 must hold r4999 and row 4999 must hold
    // r0, which shows the clause was applied.
    bindTo(grid, binding, path, QStringLiteral("order by b desc"));
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    RecordsetModel* m = grid.model();
    QCOMPARE(m->rowCount(), n);
    QCOMPARE(m->rowCount(), binding.recordset()->count());
    // canFetchMore being false means the model reports all 5000 rows up front instead of growing
    // in batches as the view scrolls.
    QVERIFY(!m->canFetchMore({}));
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("r4999"));
    QCOMPARE(m->index(n - 1, 0).data().toString(), QStringLiteral("r0"));
    // The scroll bar describes the whole result, not the rows read so far.
    QScrollBar* bar = grid.view()->verticalScrollBar();
    // The maximum is at least n less one screen of rows less one; for example, with 15 visible
    // rows it is at least 4984. A page step below visibleRows() + 2 shows the bar counts rows, not
    // pixels.
    QVERIFY(bar->maximum() >= n - grid.visibleRows() - 1);
    QVERIFY(bar->pageStep() < grid.visibleRows() + 2);
    // With fixed section sizing the header does not size each row to its contents, which would
    // need every row's data.
    QCOMPARE(grid.view()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// Ctrl+End, Page Down and the scroll bar reach the last of a few thousand records at once; each
// shows that record's values.
void TestDataGrid::keysReachTheLastRecord_data()
{
    // Each row names one way of moving. "ctrl+home" goes to the end and back, checks the first
    // record and returns early.
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+End") << QStringLiteral("ctrl+end");
    QTest::newRow("Page Down") << QStringLiteral("pagedown");
    QTest::newRow("scroll bar to the bottom") << QStringLiteral("scrollbar");
    QTest::newRow("Ctrl+Home back") << QStringLiteral("ctrl+home");
}

void TestDataGrid::keysReachTheLastRecord()
{
    QFETCH(QString, how);
    const int n = 3000;
    const QString path = makeDb(n);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.view();
    view->setFocus();
    Recordset* rs = binding.recordset();
    // After the refresh in bindTo the recordset stands on the first record.
    QCOMPARE(rs->position(), 0);

    // Gives the row under the viewport's bottom pixel line, that is, the last row at least partly
    // shown.
    const auto lastVisibleRow = [view] { return view->rowAt(view->viewport()->height() - 1); };
    if (how == QLatin1String("ctrl+end")) {
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(rs->position(), n - 1);
        QCOMPARE(view->currentIndex().row(), n - 1);
    } else if (how == QLatin1String("pagedown")) {
        QTest::keyClick(view, Qt::Key_PageDown);
        // One Page Down moves the recordset off row 0 but no further than one screen, so position
        // gives the page size in rows.
        const int page = rs->position();
        QVERIFY(page > 0 && page <= grid.visibleRows());
        // n / page + 1 more presses always pass the end. With a page of 15, that is 201 presses
        // after the first, up to 3030 rows against a last index of 2999, so the final presses
        // check that Page Down stops at the last record.
        for (int i = 0; i < n / page + 1; ++i)
            QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(rs->position(), n - 1);
    } else if (how == QLatin1String("scrollbar")) {
        QScrollBar* bar = view->verticalScrollBar();
        // Only the view moves here, so no recordset position is checked; the painted rows below
        // are.
        bar->setValue(bar->maximum());
    } else {
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(rs->position(), 0);
        QCOMPARE(view->rowAt(0), 0);
        QCOMPARE(rs->field(QStringLiteral("a")).toString(), QStringLiteral("r0"));
        return;
    }
    // grab() forces layout and painting, so rowAt reflects the scrolled view and the rows on
    // screen have been read.
    grid.grab();
    QCOMPARE(lastVisibleRow(), n - 1);
    // The last row holds r2999 and the count is still 3000, so reaching the end neither dropped
    // nor added rows.
    QCOMPARE(grid.model()->index(n - 1, 0).data().toString(), QStringLiteral("r2999"));
    QCOMPARE(grid.model()->rowCount(), n);
}

// Typed characters do not send the grid looking through the rows for a match (which would read a
// whole large result); an editable grid still starts an edit with them.
void TestDataGrid::typingSearchesNoRows()
{
    const QString path = makeDb(3000);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.view();
    view->setFocus();
    // Qt's keyboard search would jump to the row starting with "r2999". Here the first row stays
    // current, the recordset stays at 0, and, since the grid is not editable, no editor opens.
    QTest::keyClicks(view, QStringLiteral("r2999"));
    QCOMPARE(binding.recordset()->position(), 0);
    QCOMPARE(view->currentIndex().row(), 0);
    QVERIFY(!view->findChild<QLineEdit*>());

    // Once the grid is editable, a typed character opens a line editor on the current cell that
    // already holds that character.
    grid.setEditable(true);
    QTest::keyClicks(view, QStringLiteral("x"));
    auto* editor = view->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("x"));
}

// Tab while a cell is being edited stores the edit and leaves the grid, like Tab anywhere in it.
void TestDataGrid::tabEndsAnEditAndLeaves()
{
    const QString path = makeDb(3);
    QWidget window;
    auto* grid = new DataGrid(&window);
    auto* before = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    // The tab chain is before, the grid's view, then after, so Tab from the view reaches after and
    // Shift+Tab reaches before.
    QWidget::setTabOrder(before, grid->view());
    QWidget::setTabOrder(grid->view(), after);
    RecordBinding binding;
    bindTo(*grid, binding, path);
    grid->setEditable(true);
    grid->setGeometry(0, 0, 400, 200);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Both passes edit row 1, column 0: the first stores x and leaves forward, the second
    // overwrites it with y and leaves backward, so each pass checks its own value.
    for (bool forward : {true, false}) {
        QTableView* view = grid->view();
        view->setFocus();
        view->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClicks(view, forward ? QStringLiteral("x") : QStringLiteral("y"));
        QWidget* editor = QApplication::focusWidget();
        // The typed key must have opened a line editor that holds focus and is neither neighbour.
        QVERIFY(qobject_cast<QLineEdit*>(editor) && editor != before && editor != after);
        if (forward)
            QTest::keyClick(editor, Qt::Key_Tab);
        else
            QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), forward ? after : before);
        // The recordset holds the typed text, so leaving by Tab committed the edit rather than
        // dropping it.
        QCOMPARE(binding.recordset()->value(1, 0).toString(),
                 forward ? QStringLiteral("x") : QStringLiteral("y"));
    }
}

void TestDataGrid::currentRowFollowsBothWays()
{
    const int n = 1000;
    const QString path = makeDb(n);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    Recordset* rs = binding.recordset();
    // Even without showing the grid, the view's current row is the recordset's first record and
    // the model has the whole result.
    QCOMPARE(grid.view()->currentIndex().row(), 0);
    QCOMPARE(grid.model()->rowCount(), n);

    // Moving the view moves the recordset: row 5 gives position 5 and field a "r5"; the column
    // does not matter.
    grid.view()->setCurrentIndex(grid.model()->index(5, 1));
    QCOMPARE(rs->position(), 5);
    QCOMPARE(rs->field(QStringLiteral("a")).toString(), QStringLiteral("r5"));

    // The other direction: last, next past the end and first on the recordset each update the
    // view's current index.
    rs->last();
    QCOMPARE(grid.view()->currentIndex().row(), n - 1);
    QCOMPARE(grid.model()->rowCount(), n);
    rs->next(); // at the end: no current row in the view
    QVERIFY(!grid.view()->currentIndex().isValid());
    rs->first();
    QCOMPARE(grid.view()->currentIndex().row(), 0);
}

void TestDataGrid::deleteRemovesRowWithoutReset()
{
    const QString path = makeDb(3);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    Recordset* rs = binding.recordset();
    // Counting both signals tells a single row removal apart from a full reset.
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);

    rs->last();
    // Removing the last of three rows leaves the recordset past the end.
    rs->removeCurrent();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(grid.model()->rowCount(), 2);
    QVERIFY(rs->atEnd()); // the view does not pull the recordset back onto a row
    QVERIFY(!grid.view()->currentIndex().isValid());

    rs->first();
    // Removing the first row leaves the recordset at position 0 on r1, the row after r0.
    rs->removeCurrent();
    QCOMPARE(grid.model()->rowCount(), 1);
    QCOMPARE(rs->position(), 0);
    QCOMPARE(grid.view()->currentIndex().row(), 0);
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("r1"));
}

void TestDataGrid::addedRowAppears()
{
    const QString path = makeDb(2);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    Recordset* rs = binding.recordset();
    // addNew, setField and submit add a record that appears as row 2 after r0 and r1, and the
    // view's current row follows it there.
    rs->addNew();
    rs->setField(QStringLiteral("a"), QStringLiteral("新"));
    rs->submit();
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(grid.model()->index(2, 0).data().toString(), QStringLiteral("新"));
    QCOMPARE(grid.view()->currentIndex().row(), 2);

    rs->first();
    // Editing an existing record and submitting updates row 0 in place.
    rs->setField(QStringLiteral("a"), QStringLiteral("改"));
    rs->submit();
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("改"));
}

// Rows deleted or added far below the first screen keep every other row where it was.
void TestDataGrid::changesFarDownALargeResult()
{
    const int n = 2000;
    const QString path = makeDb(n);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    Recordset* rs = binding.recordset();
    RecordsetModel* m = grid.model();
    QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);

    rs->setPosition(1500);
    // Setting the recordset's position moves the view's current row to the same index.
    QCOMPARE(grid.view()->currentIndex().row(), 1500);
    rs->removeCurrent();
    QCOMPARE(removed.count(), 1);
    // rowsRemoved carries the parent, first and last rows; argument 1 is the first removed row, so
    // exactly row 1500 went.
    QCOMPARE(removed.first().at(1).toInt(), 1500);
    QCOMPARE(m->rowCount(), n - 1);
    QCOMPARE(grid.view()->currentIndex().row(), 1500);
    QCOMPARE(m->index(1499, 0).data().toString(), QStringLiteral("r1499"));
    // Rows above keep their indices and rows below move up one: index 1500 now holds r1501, and
    // the last index, 1998, holds r1999.
    QCOMPARE(m->index(1500, 0).data().toString(), QStringLiteral("r1501"));
    QCOMPARE(m->index(n - 2, 0).data().toString(), QStringLiteral("r1999"));

    rs->addNew();
    rs->setField(QStringLiteral("a"), QStringLiteral("新"));
    // The new record lands at index 1999, bringing the count back to 2000. After grab() the view's
    // bottom row is that new row.
    rs->submit();
    QCOMPARE(m->rowCount(), n);
    QCOMPARE(grid.view()->currentIndex().row(), n - 1);
    QCOMPARE(m->index(n - 1, 0).data().toString(), QStringLiteral("新"));
    grid.grab();
    QCOMPARE(grid.view()->rowAt(grid.view()->viewport()->height() - 1), n - 1);

    rs->setPosition(1000);
    rs->setField(QStringLiteral("a"), QStringLiteral("改"));
    rs->submit();
    QCOMPARE(m->index(1000, 0).data().toString(), QStringLiteral("改"));
    // None of the three changes (removal, addition or update) reset the model.
    QCOMPARE(reset.count(), 0);
}

void TestDataGrid::refreshAndClose()
{
    const QString path = makeDb(4);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    QCOMPARE(grid.model()->rowCount(), 4);
    // The bound parameter 2 keeps rows with b < 2, that is, r0 and r1; after refresh the model
    // shows the binding's new recordset.
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("t"), QStringLiteral("where b < ?"), {2}));
    binding.refresh();
    QCOMPARE(grid.model()->recordset(), binding.recordset());
    QCOMPARE(grid.model()->rowCount(), 2);

    // A failed refresh leaves the grid as it was.
    binding.setRecordSource(RecordSource::rowsOf(QStringLiteral("nothere")));
    // Refreshing with a missing table throws DbError, and the model keeps its two rows.
    QVERIFY_THROWS_EXCEPTION(DbError, binding.refresh());
    QCOMPARE(grid.model()->rowCount(), 2);

    // Closing the recordset empties the model to zero rows and zero columns.
    binding.closeRecordset();
    QCOMPARE(grid.model()->rowCount(), 0);
    QCOMPARE(grid.model()->columnCount(), 0);
}

void TestDataGrid::mouseSignals()
{
    const QString path = makeDb(3);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.setCaption(QStringLiteral("数据库"));
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy up(&grid, &DataGrid::mouseReleased);
    QSignalSpy dbl(&grid, &DataGrid::doubleClicked);

    QWidget* viewport = grid.view()->viewport();
    const QRect cell = grid.view()->visualRect(grid.model()->index(1, 0));
    // A right click on row 1 emits mouseReleased once with the button and a position.
    QTest::mouseClick(viewport, Qt::RightButton, {}, cell.center());
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.first().at(0).value<Qt::MouseButton>(), Qt::RightButton);
    // The position is in the grid widget's frame, not the viewport's, multiplied by 15; for
    // example, a point at grid (120, 40) is reported as (1800, 600).
    const QPoint inGrid = viewport->mapTo(&grid, cell.center());
    QCOMPARE(up.first().at(1).toInt(), inGrid.x() * 15);
    QCOMPARE(up.first().at(2).toInt(), inGrid.y() * 15);

    // A double click emits doubleClicked once and moves the recordset to the clicked row 1.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell.center());
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(binding.recordset()->position(), 1);

    // Moves anywhere over the grid, in the grid's coordinates: the left edge is x = 0.
    QSignalSpy move(&grid, &DataGrid::mouseMoved);
    // The move is sent to the view itself, not its viewport, at the view's left edge; the expected
    // x is that point mapped into the grid, times 15.
    QMouseEvent ev(QEvent::MouseMove, QPointF(0, 5), grid.view()->mapToGlobal(QPointF(0, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.view(), &ev);
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.first().at(0).toInt(), grid.view()->mapTo(&grid, QPoint(0, 5)).x() * 15);
}

// Another program holding the file locked while the grid scrolls: one message, no abort, empty
// rows; the next refresh reads again.
void TestDataGrid::failedPageReadKeepsGridUsable()
{
    ScriptedHost host;
    // The scripted host records message boxes and checks them against expectBox instead of showing
    // them.
    setMessageHost(&host);
    const QString path = makeDb(2000);
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("r0"));

    auto other = Database::open(path, kPassword);
    // A second connection holds an exclusive transaction, so the grid's reads of rows it has not
    // yet read fail while it stays open.
    other->exec(QStringLiteral("begin exclusive"));
    // Registered before scrolling, because the scroll triggers the box.
    host.expectBox(Mb::OK, QStringLiteral("文件已打开或正在被其他程序使用"));
    grid.view()->scrollToBottom();
    grid.grab();
    // Rows that could not be read show empty, and reading another unread row does not bring a
    // second message.
    QCOMPARE(grid.model()->index(1999, 0).data().toString(), QString());
    QCOMPARE(grid.model()->index(1500, 0).data().toString(), QString()); // no second wait, no second box
    // QTRY_COMPARE waits in case the box comes from the event loop; processEvents then confirms
    // that no second box follows.
    QTRY_COMPARE(host.boxes().size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(host.boxes().size(), 1);
    // Row 0 was read before the lock, so it still shows its value.
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("r0")); // read before: still shown

    // Rolling back releases the lock, and refresh reads again, so row 1999 shows r1999 and the
    // failure is not kept past a refresh.
    other->rollback();
    binding.refresh();
    QCOMPARE(grid.model()->index(1999, 0).data().toString(), QStringLiteral("r1999"));
    QVERIFY_HOST(host);
    setMessageHost(nullptr);
}

// A cell takes what a box takes: a pasted text is stored whole up to 32,767 characters, a longer
// paste is refused with a message (Qt's editor would cut it); a cell whose stored text is longer
// shows its beginning and is not edited in place; a value the database does not take is refused
// with a message naming the file.
void TestDataGrid::editedCellTakesWhatFitsOrSaysWhy()
{
    ScriptedHost host;
    setMessageHost(&host);
    const QString path = makeDb(3);
    // 40000 characters (one "s" then 39999 "S"), more than the 32767 an editor takes; rowid 3 is
    // grid row 2.
    const QString stored = QStringLiteral("s") + QString(39999, QLatin1Char('S'));
    Database::open(path, kPassword)->exec(QStringLiteral("update t set a = ? where rowid = 3"), {stored});
    // Reads column a straight from the file on a new connection, so checks see what was committed,
    // not what the model holds.
    const auto cellInFile = [&path](int rowid) {
        return Database::open(path, kPassword)
            ->scalar(QStringLiteral("select a from t where rowid = ?"), {rowid})
            .toString();
    };
    DataGrid grid;
    RecordBinding binding;
    bindTo(grid, binding, path);
    grid.setEditable(true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Opens an editor on column 0 of the row, replaces its text by pasting through the clipboard
    // with Ctrl+V, then presses Return to commit.
    const auto pasteInto = [&grid](int row, const QString& text) {
        const QModelIndex cell = grid.model()->index(row, 0);
        grid.view()->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid.view()->indexWidget(cell));
        QVERIFY(editor);
        QApplication::clipboard()->setText(text);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits the edit once the key is handled
    };
    // The expected message gives the paste's length and the limit.
    host.expectBox(Mb::OK,
                   QStringLiteral("要粘贴的文字有 40000 个字符，这个框最多能容纳 32767 个字符（还能再放 "
                                  "32767 个），文字没有粘贴。"));
    pasteInto(0, QString(40000, QLatin1Char('p')));
    QVERIFY_HOST(host);
    // The refused paste left rowid 1, grid row 0, as r0 in the file.
    QCOMPARE(cellInFile(1), QStringLiteral("r0"));
    const QString fits(32767, QLatin1Char('p'));
    // Exactly 32767 characters fit and are stored whole.
    pasteInto(0, fits);
    QCOMPARE(cellInFile(1), fits);

    const QModelIndex longCell = grid.model()->index(2, 0);
    // The display shows the first 32767 characters and an ellipsis, while the edit role holds all
    // 40000.
    QCOMPARE(longCell.data().toString(), stored.left(32767) + QStringLiteral("…"));
    QCOMPARE(longCell.data(Qt::EditRole).toString(), stored);
    grid.view()->setCurrentIndex(longCell);
    host.expectBox(Mb::OK, QStringLiteral("这一格的文字有 40000 个字符，修改框最多能容纳 32767 个字符，"
                                          "这一格不能在表格中修改。"));
    // F2 on the long cell brings a message and no editor, and the file keeps the text.
    QTest::keyClick(grid.view(), Qt::Key_F2);
    QVERIFY_HOST(host);
    QVERIFY(!grid.view()->indexWidget(longCell));
    QCOMPARE(cellInFile(3), stored);

    auto other = Database::open(path, kPassword);
    // With the file locked, committing "refused" fails. The message names the file, and row 1
    // still shows r1 rather than the unsaved text.
    other->exec(QStringLiteral("begin exclusive"));
    host.expectBox(
        Mb::OK, QStringLiteral("修改没有保存：数据库文件 g.pvq 无法使用：文件已打开或正在被其他程序使用。"));
    pasteInto(1, QStringLiteral("refused"));
    // The lock is released before checking the host and the model.
    other->rollback();
    QVERIFY_HOST(host);
    QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("r1"));
    setMessageHost(nullptr);
}

void TestDataGrid::headingsReadAsOneLine()
{
    DataGrid grid;
    grid.setColumns({{QStringLiteral("极限工作\n电压"), QStringLiteral("a"), 1470}});
    grid.show();
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("极限工作\n电压"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.view());
    QVERIFY(table);
    bool found = false;
    // Searches the table's accessible children for column headers. The grid has one column, so any
    // header found is this one, and its name joins the two heading lines with nothing between
    // them.
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader) {
            QCOMPARE(child->text(QAccessible::Name), QStringLiteral("极限工作电压"));
            found = true;
        }
    }
    QVERIFY(found);
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
