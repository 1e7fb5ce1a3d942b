/*
 * Drives the data comparator window end to end: each test builds a TestEnv, opens DataComparator,
 * fills database files through the RecordFixture helpers and checks what reaches those files and
 * what the two record bindings show. A grid has to become active through gridMouseReleased before
 * the import, delete and refresh commands act on it; openWith does this for the source grid.
 * Message boxes and file dialogs go through env.host(): answers are queued with expectBox or
 * expectOpenFile before the action that raises them, the shown boxes are read back through lastBox
 * or boxes, and QVERIFY_HOST checks the host at the end. The helpers in the anonymous namespace
 * reach the form's controls by object name.
 */
#include "core/baseunit.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/transistor.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/datacomparator.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/valuecases.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace RecordFixture;

namespace {
// The prompt an import shows when the record matches one already in the target database.
const QString kDuplicate = QStringLiteral("在目标数据库中出现相同数据，请修改后导入。");

// Returns -1 when the binding has no recordset at all, for example when the comparison file is
// missing, so that case stays distinct from an empty recordset, which gives 0.
int rows(const RecordBinding* binding)
{
    const Recordset* rs = binding->recordsetOrNull();
    return rs ? rs->count() : -1;
}

// Reads column 0 of every row, which these tests compare as the model. A row whose model is Null
// gives an empty string, which deleteOne uses to find that row. The result is empty when there is
// no recordset.
QStringList shownModels(const RecordBinding* binding)
{
    QStringList out;
    const Recordset* rs = binding->recordsetOrNull();
    for (int i = 0; rs && i < rs->count(); ++i)
        out << rs->value(i, 0).toString();
    return out;
}

// Gives the file a binding is connected to, parsed back out of its connection string.
QString boundPath(const RecordBinding* binding)
{
    return parseConnectionString(binding->connectionString()).path;
}

// The comparator's record bindings and grids: the source on the left, the target on the right.
RecordBinding* sourceData(const DataComparator* c)
{
    return control<RecordBinding>(c, "Adodc1");
}
RecordBinding* targetData(const DataComparator* c)
{
    return control<RecordBinding>(c, "Adodc2");
}
DataGrid* sourceGrid(const DataComparator* c)
{
    return control<DataGrid>(c, "DataGrid1");
}
DataGrid* targetGrid(const DataComparator* c)
{
    return control<DataGrid>(c, "DataGrid2");
}

// The comparator open with these records in the comparison database, its source grid active.
DataComparator* openWith(const QList<QVariantList>& comparison)
{
    // The form is opened first because opening a window that is not yet loaded empties the
    // comparison database; records inserted before open would be lost.
    DataComparator* c = DataComparator::open();
    insert(DbFiles::contrastPath(), comparison);
    // A left-button release makes the source grid the active one, so that refreshActiveGrid
    // rereads it and the import acts on its current record.
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
    c->refreshActiveGrid();
    return c;
}
} // namespace

class TestComparator : public QObject
{
    Q_OBJECT
private slots:
    void loadEmptiesTheComparisonDatabase();
    void splitterBar();
    void gridMenu();
    void importFindsDuplicates();
    void importAsksAndCopiesTheWholeRecord();
    void importAfterEditingTheSourceGrid();
    void correctedValueTakesItsBaseUnit_data();
    void correctedValueTakesItsBaseUnit();
    void correctedVoltageTypedAndImported();
    void importTarget();
    void importIntoAFileMissingAColumn();
    void deleteOne_data();
    void deleteOne();
    void deleteAll_data();
    void deleteAll();
    void deleteAllOnTargetRemovesOnlyTheDuplicatesShown();
    void chooserChecks();
    void chooserWithOneBadFileChangesNothing();
};

void TestComparator::loadEmptiesTheComparisonDatabase()
{
    TestEnv env;
    // Records left from earlier use, which the first open has to remove.
    insert(DbFiles::contrastPath(), records(QStringLiteral("OLD"), 3));
    DataComparator* c = DataComparator::open();
    QCOMPARE(c->objectName(), QStringLiteral("updatabj"));
    QCOMPARE(c->windowTitle(), QStringLiteral("数据比较器"));
    QVERIFY(c->isWindowShown());
    QCOMPARE(count(DbFiles::contrastPath()), 0);
    QCOMPARE(rows(sourceData(c)), 0);
    QCOMPARE(boundPath(sourceData(c)), DbFiles::contrastPath());
    QVERIFY(targetData(c)->connectionString().isEmpty());
    QCOMPARE(sourceGrid(c)->caption(), QStringLiteral("原数据库"));
    QCOMPARE(targetGrid(c)->caption(), QStringLiteral("目标数据库"));
    QCOMPARE(c->activeGrid(), DataComparator::NoGrid);

    // Opened again while loaded: nothing is emptied; closed and opened again: emptied.
    insert(DbFiles::contrastPath(), records(QStringLiteral("NEW"), 2));
    // A second open while the window is still loaded keeps the two new records; only a fresh load
    // after unload empties the file.
    DataComparator::open();
    QCOMPARE(count(DbFiles::contrastPath()), 2);
    Forms::unload<DataComparator>();
    DataComparator::open();
    QCOMPARE(count(DbFiles::contrastPath()), 0);

    // A missing comparison database: the window still opens, its source grid empty.
    Forms::unload<DataComparator>();
    QFile::remove(DbFiles::contrastPath());
    c = DataComparator::open();
    QVERIFY(c->isWindowShown());
    // With no comparison file the binding has no recordset, so rows gives -1 rather than 0.
    QCOMPARE(rows(sourceData(c)), -1);
    QVERIFY_HOST(env.host());
}

void TestComparator::splitterBar()
{
    TestEnv env;
    DataComparator* c = DataComparator::open();
    // The window is sized to 9000 by 6000 twips. The grid checks below allow 15 to 30 twips
    // because positions pass through pixel rounding in each direction.
    c->resize(twipsToPx(9000), twipsToPx(6000));
    const int width = pxToTwips(c->frame()->frameGeometry().width());
    const int height = pxToTwips(c->frame()->frameGeometry().height());
    auto twips = [](QWidget* w) {
        const QRect g = w->geometry();
        return QRect(pxToTwips(g.x()), pxToTwips(g.y()), pxToTwips(g.width()), pxToTwips(g.height()));
    };
    QCOMPARE(c->splitterWidth(), DataComparator::kClosedWidth);
    QVERIFY(!control<AxButton>(c, "axButton5")->isVisibleTo(c));
    // The target grid ends 150 twips left of the outer width; both grids 400 twips short of it.
    QVERIFY(qAbs(twips(targetGrid(c)).right() + 1 - (width - 150)) <= 30);
    QVERIFY(qAbs(twips(sourceGrid(c)).height() - (height - 400)) <= 15);
    QVERIFY(qAbs(twips(targetGrid(c)).height() - (height - 400)) <= 15);

    const int left = c->splitterLeft();
    QFrame* bar = control<QFrame>(c, "Picture2");
    // A double click on the bar opens the splitter without moving its left edge and shows the five
    // command buttons.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QVERIFY(c->splitterOpen());
    QCOMPARE(c->splitterLeft(), left);
    QCOMPARE(twips(bar).y(), 0);
    for (AxButton* b : {control<AxButton>(c, "axButton1"), control<AxButton>(c, "axButton5"),
                        control<AxButton>(c, "axButton7"), control<AxButton>(c, "axButton8"),
                        control<AxButton>(c, "axButton9")})
        QVERIFY(b->isVisibleTo(c));
    // With the splitter open, the target grid starts kOpenWidth twips to the right of the
    // splitter's left edge.
    QVERIFY(qAbs(twips(targetGrid(c)).x() - (left + DataComparator::kOpenWidth)) <= 15);
    QCOMPARE(control<AxButton>(c, "axButton9")->toolTip(), QStringLiteral("恢复"));

    // Dragging moves it with the left button only; past an edge it goes to the middle.
    c->dragSplitter(Qt::RightButton, 600);
    QCOMPARE(c->splitterLeft(), left);
    c->dragSplitter(Qt::LeftButton, 600);
    QCOMPARE(c->splitterLeft(), left + 600);
    // A real drag: the bar follows the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 50), bar->mapToGlobal(QPointF(10, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // The bar's position adds up: 600 twips from the previous drag plus the 10 pixels converted to
    // twips.
    QCOMPARE(c->splitterLeft(), left + 600 + pxToTwips(10));
    // This offset puts the new left edge at pxToTwips(10) - 400 twips, left of the window's edge,
    // so the bar is reset to the middle: (width - kOpenWidth) / 2.
    c->dragSplitter(Qt::LeftButton, -(left + 1000));
    QCOMPARE(c->splitterLeft(), (width - DataComparator::kOpenWidth) / 2);
    // Moving right by the whole outer width goes past the right edge and is reset to the same
    // middle position.
    c->dragSplitter(Qt::LeftButton, width);
    QCOMPARE(c->splitterLeft(), (width - DataComparator::kOpenWidth) / 2);

    // The restore button closes the splitter back to kClosedWidth and hides the buttons again.
    control<AxButton>(c, "axButton9")->click();
    QCOMPARE(c->splitterWidth(), DataComparator::kClosedWidth);
    QVERIFY(!control<AxButton>(c, "axButton5")->isVisibleTo(c));
    QVERIFY_HOST(env.host());
}

void TestComparator::gridMenu()
{
    TestEnv env;
    DataComparator* c = openWith({record(QStringLiteral("M1"))});
    // A right-button release on the target grid activates that grid, pops up the edit menu and
    // disables its import, delete and delete-all actions.
    c->gridMouseReleased(DataComparator::TargetGrid, Qt::RightButton);
    QCOMPARE(Popup::last(), control<QMenu>(c, "edit"));
    QCOMPARE(c->activeGrid(), DataComparator::TargetGrid);
    QVERIFY(!control<QAction>(c, "uwxn")->isEnabled() && !control<QAction>(c, "del")->isEnabled() &&
            !control<QAction>(c, "delalldata")->isEnabled());
    // A right release on the source grid enables all three actions again.
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::RightButton);
    QVERIFY(control<QAction>(c, "uwxn")->isEnabled() && control<QAction>(c, "del")->isEnabled() &&
            control<QAction>(c, "delalldata")->isEnabled());
    QCOMPARE(control<QMenu>(c, "edit")->findChild<QAction*>(QStringLiteral("delalldata")),
             control<QAction>(c, "delalldata"));
    QVERIFY_HOST(env.host());
}

void TestComparator::importFindsDuplicates()
{
    TestEnv env;
    const QVariantList existing = all(DbFiles::systemPath()).first();
    QVariantList candidate = existing;
    // The candidate differs from the stored record only in the letter case of its model and in its
    // remarks, and the test still expects a duplicate, so neither difference counts in the
    // comparison.
    candidate[Transistor::Model] = existing[Transistor::Model].toString().toLower();
    candidate[Transistor::Remarks] = QStringLiteral("另一条备注"); // not compared
    // Kept so the test can show that a refused import adds nothing to the system database.
    const int system = count(DbFiles::systemPath());
    DataComparator* c = openWith({candidate});

    env.host().expectBox(Mb::OK, kDuplicate);
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system);
    // The target grid shows the duplicate, for the user to compare.
    QCOMPARE(boundPath(targetData(c)), DbFiles::systemPath());
    QCOMPARE(shownModels(targetData(c)), QStringList({existing[0].toString()}));

    // The same after deleting a record of the source grid: the next one is compared.
    clear(DbFiles::contrastPath());
    insert(DbFiles::contrastPath(), {record(QStringLiteral("GONE")), candidate});
    c->refreshActiveGrid();
    RecordBinding* source = sourceData(c);
    // indexOf returns qsizetype, so the row is cast to int for setPosition.
    source->recordset()->setPosition(int(shownModels(source).indexOf(QStringLiteral("GONE"))));
    env.host().expectBox(Mb::OK, QStringLiteral("GONE   您确定要删除此条记录吗？"));
    // The delete command asks with the record's model in the prompt. Once the record is gone, the
    // record that becomes current is compared again, so the target keeps showing its duplicate.
    control<AxButton>(c, "axButton7")->click();
    QCOMPARE(shownModels(sourceData(c)).size(), 1);
    QCOMPARE(shownModels(targetData(c)), QStringList({existing[0].toString()}));
    QVERIFY_HOST(env.host());
}

void TestComparator::importAsksAndCopiesTheWholeRecord()
{
    TestEnv env;
    const QVariantList fresh = record(QStringLiteral("NEW1"), {{"备注", QStringLiteral("备注")}});
    const int system = count(DbFiles::systemPath());
    DataComparator* c = openWith({fresh});
    c->openSplitter();

    const QString ask = QStringLiteral("目标数据库中不存在该条数据 NEW1 ，您确定要导入吗？");
    // Cancel is the queued answer, so the confirmation is declined and the system database and the
    // target grid stay untouched.
    env.host().expectBox(Mb::Cancel, ask);
    control<AxButton>(c, "axButton5")->click();
    QCOMPARE(env.host().lastBox().prompt, ask);
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    // The confirmation is an OK/Cancel box with a warning icon.
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(count(DbFiles::systemPath()), system);
    QCOMPARE(rows(targetData(c)), 0);

    // The same question answered with OK this time, so the record is written.
    env.host().expectBox(Mb::OK, ask);
    control<AxButton>(c, "axButton5")->click();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system + 1);
    // Every field of the record, including its remarks, is copied into the system database as its
    // last row.
    QCOMPARE(all(DbFiles::systemPath()).last(), fresh);
    QCOMPARE(shownModels(targetData(c)), QStringList({QStringLiteral("NEW1")}));
    QCOMPARE(shownModels(sourceData(c)), QStringList({QStringLiteral("NEW1")})); // the source stays

    // An empty source grid imports nothing and says nothing.
    clear(DbFiles::contrastPath());
    c->refreshActiveGrid();
    c->importCurrentRecord();
    QCOMPARE(count(DbFiles::systemPath()), system + 1);
    QVERIFY_HOST(env.host());
}

void TestComparator::importAfterEditingTheSourceGrid()
{
    TestEnv env;
    const QVariantList existing = all(DbFiles::systemPath()).first();
    DataComparator* c = openWith({existing});
    // The first import finds the stored record again and is refused.
    env.host().expectBox(Mb::OK, kDuplicate);
    c->importCurrentRecord();

    // The user corrects the model in the source grid and imports again.
    RecordsetModel* model = sourceGrid(c)->model();
    // Source grid cells are editable, and setData writes straight through to the comparison file,
    // as the next check shows.
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("EDITED"), Qt::EditRole));
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({QStringLiteral("EDITED")}));
    // Only part of the prompt is given here: after the edit the record no longer matches, so the
    // import asks as it would for a new record.
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库中不存在该条数据 EDITED ，"));
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(models(DbFiles::systemPath()).last(), QStringLiteral("EDITED"));
    const RecordsetModel* target = targetGrid(c)->model();
    // Target grid cells cannot be edited.
    QVERIFY(!(target->flags(target->index(0, 0)) & Qt::ItemIsEditable));
}

void TestComparator::correctedValueTakesItsBaseUnit_data()
{
    QTest::addColumn<QString>("column");  // the value column edited
    QTest::addColumn<QString>("typed");   // into its cell
    QTest::addColumn<double>("number");   // its base-unit column afterwards
    QTest::addColumn<QString>("refusal"); // the message; empty: stored as typed
    // A case the cell accepts: the refusal stays empty and number is the expected value of the
    // base-unit column.
    const auto stored = [](const char* name, const char* column, const QString& typed, double number) {
        QTest::newRow(name) << QString::fromUtf8(column) << typed << number << QString();
    };
    // A case the cell refuses: the number is never compared, so 0.0 only fills the column.
    const auto refused = [](const char* name, const char* column, const QString& typed,
                            const QString& refusal) {
        QTest::newRow(name) << QString::fromUtf8(column) << typed << 0.0 << refusal;
    };
    stored("voltage", "极限工作电压", QStringLiteral("250V"), 250);
    // A leading ">" is accepted for voltage, and its base-unit value is expected to come out just
    // above the typed number.
    stored("voltage over", "极限工作电压", QStringLiteral(">100V"), 100.0001);
    // MV and MA scale by 1e-3 while MHZ scales by 1e6, so the unit as a whole fixes the factor
    // even though letter case is otherwise ignored: 500 MV gives 0.5.
    stored("voltage in MV, blanks inside", "极限工作电压", QStringLiteral(" 500 MV"), 0.5);
    stored("voltage unit in lower case", "极限工作电压", QStringLiteral("250v"), 250);
    stored("voltage, prefix in lower case", "极限工作电压", QStringLiteral("2kV"), 2000);
    stored("frequency unit in mixed case", "最大工作频率", QStringLiteral("100MHz"), 100e6);
    stored("voltage negative", "极限工作电压", QStringLiteral("-40V"), -40);
    stored("voltage unknown", "极限工作电压", QStringLiteral("未知V"), 0);
    stored("current", "最大电流允许值", QStringLiteral("50MA"), 0.05);
    stored("current in KA", "最大电流允许值", QStringLiteral("2KA"), 2000);
    stored("dissipation", "最大耗散功率", QStringLiteral("1.5W"), 1.5);
    // 30 UW gives 30 × 1e-6 = 3e-05.
    stored("dissipation in UW", "最大耗散功率", QStringLiteral("30UW"), 3e-05);
    stored("frequency", "最大工作频率", QStringLiteral("300MHZ"), 300e6);
    stored("frequency unknown", "最大工作频率", QStringLiteral("<1MHZ或者未知工作频率"), 999900);
    refused("voltage letters", "极限工作电压", QStringLiteral("abcV"),
            QStringLiteral("极限工作电压必须以数字开头！"));
    refused("voltage empty", "极限工作电压", QString(), QStringLiteral("请输入元器件的极限工作电压！"));
    refused("voltage without unit", "极限工作电压", QStringLiteral("250"),
            QStringLiteral("极限工作电压必须以单位结尾（UV、MV、V、KV）！"));
    refused("voltage with another column's unit", "极限工作电压", QStringLiteral("250A"),
            QStringLiteral("极限工作电压必须以单位结尾（UV、MV、V、KV）！"));
    // Dissipation does not take a comparator prefix, unlike voltage above.
    refused("dissipation with a comparator", "最大耗散功率", QStringLiteral(">1W"),
            QStringLiteral("最大耗散功率必须以数字开头！"));
    // 1e400 does not fit in a double, so the value is refused as too large.
    refused("current beyond a double", "最大电流允许值", QStringLiteral("1e400A"),
            QStringLiteral("最大电流允许值的数值太大！"));
    // 1E300 fits in a double, but in hertz it becomes about 1e312, which does not, so this is
    // refused as well.
    refused("frequency beyond a double in hertz", "最大工作频率", QStringLiteral("1E300THZ"),
            QStringLiteral("最大工作频率的数值太大！"));
    // The input window's cases, typed whole into the cell.
    for (const ValueCase& c : valueCases()) {
        // A case may carry its own refusal for text typed into the cell; otherwise it uses the
        // input window's refusal.
        const QString refusal = c.textRefusal.isEmpty() ? c.refusal : c.textRefusal;
        // The dissipation's comparator is not in its text: such a case is the input window's alone.
        if (c.column == Transistor::Power && !c.comparator.isEmpty())
            continue;
        // Each shared case is typed as its whole text into the named column, with its base value
        // and refusal.
        QTest::newRow(qPrintable(QStringLiteral("shared: ") + QString::fromUtf8(c.name)))
            << Transistor::column(c.column) << c.text() << c.base << refusal;
    }
}

// A value corrected in the source grid takes its base-unit number along, by the input window's
// rule, in the same write; a value the input window would refuse is refused and nothing changes.
void TestComparator::correctedValueTakesItsBaseUnit()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(double, number);
    QFETCH(QString, refusal);
    TestEnv env;
    const QVariantList before =
        record(QStringLiteral("OLD"), {{"极限工作电压", QStringLiteral("30V")}, {"vtest", 30.0}});
    DataComparator* c = openWith({before});
    RecordsetModel* model = sourceGrid(c)->model();
    // The edited cell is found by the field name of the model's column; it stays -1 if no column
    // matches, which the QVERIFY then reports.
    int cell = -1;
    for (int i = 0; i < model->columnCount(); ++i) {
        if (model->columns().at(i).field == column)
            cell = i;
    }
    QVERIFY(cell >= 0);

    // A box is expected only for a refused value; an accepted one must show nothing.
    if (!refusal.isEmpty())
        env.host().expectBox(Mb::OK, refusal);
    // setData returns true exactly when the value is stored.
    QCOMPARE(model->setData(model->index(0, cell), typed, Qt::EditRole), refusal.isEmpty());
    QVERIFY_HOST(env.host());
    if (!refusal.isEmpty()) {
        QCOMPARE(env.host().lastBox().prompt, refusal);
        // A refused value leaves the comparison file as it was and the cell still shows the old
        // text.
        QCOMPARE(all(DbFiles::contrastPath()), QList<QVariantList>({before}));
        QCOMPARE(model->data(model->index(0, cell), Qt::DisplayRole),
                 before.at(Transistor::columns().indexOf(column)));
        return;
    }
    const Transistor::Column valueColumn = Transistor::Column(Transistor::columns().indexOf(column));
    QVariantList after = before;
    after[valueColumn] = typed;
    // baseUnitColumn is dereferenced, so every column these cases edit must have a base-unit
    // column.
    after[*BaseUnit::baseUnitColumn(valueColumn)] = number;
    // Exact: one quantity is one double, whatever unit it was typed in.
    QCOMPARE(all(DbFiles::contrastPath()), QList<QVariantList>({after}));
}

// The correction of the report, typed as a user types it: the import then copies the new
// voltage with its base-unit number, so the parametric query finds the record by it.
void TestComparator::correctedVoltageTypedAndImported()
{
    TestEnv env;
    DataComparator* c = openWith(
        {record(QStringLiteral("NEW1"), {{"极限工作电压", QStringLiteral("30V")}, {"vtest", 30.0}})});
    c->show();
    QTableView* view = sourceGrid(c)->view();
    view->setFocus();
    // The view's column 6 is the voltage column; the editor must open showing its stored text.
    view->setCurrentIndex(view->model()->index(0, 6)); // 极限工作电压
    // F2 starts editing, and the editor is the QLineEdit created inside the view's viewport.
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("30V"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("250V"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate stores the edit once the key is handled
    // The voltage column's base-unit value, VTest, already follows the typed text before any
    // import.
    QCOMPARE(all(DbFiles::contrastPath()).first().at(Transistor::VTest).toDouble(), 250.0);

    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库中不存在该条数据 NEW1 ，"));
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    const QVariantList imported = all(DbFiles::systemPath()).last();
    // The import copies both the text and its base-unit number.
    QCOMPARE(imported.at(Transistor::Voltage).toString(), QStringLiteral("250V"));
    QCOMPARE(imported.at(Transistor::VTest).toDouble(), 250.0);
}

void TestComparator::importTarget()
{
    TestEnv env;
    // A second record file that the import can be pointed at.
    const QString other = env.file(QStringLiteral("other.pvq"));
    create(other);
    DataComparator* c = DataComparator::open();
    // Unbound target grid: the system database, or the chooser's last target.
    QCOMPARE(c->importTargetPath(), DbFiles::systemPath());
    globals().comparatorTargetPath = other;
    QCOMPARE(c->importTargetPath(), other);
    // Otherwise always the file the target grid shows.
    c->compareFiles(DbFiles::userPath(), DbFiles::systemPath());
    QCOMPARE(c->importTargetPath(), DbFiles::systemPath());
    c->compareFiles(DbFiles::contrastPath(), other);
    // Inserted after compareFiles, then the source grid is activated and reread, so the import
    // sees the record.
    insert(DbFiles::contrastPath(), {record(QStringLiteral("TO OTHER"))});
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
    c->refreshActiveGrid();
    env.host().expectBox(Mb::OK, QStringLiteral("TO OTHER"));
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    // The record went into the other file, which the target grid shows.
    QCOMPARE(models(other), QStringList({QStringLiteral("TO OTHER")}));
}

// The import names the target file and what it lacks, not the engine's words.
void TestComparator::importIntoAFileMissingAColumn()
{
    TestEnv env;
    // The system file loses its vtest column, so copying a record into it has to fail.
    open(DbFiles::systemPath())->exec(QStringLiteral("alter table transistor drop column vtest"));
    const int system = count(DbFiles::systemPath());
    DataComparator* c = openWith({record(QStringLiteral("NEW1"))});
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库中不存在该条数据 NEW1 ，"));
    // The second box may carry any prompt; it is checked afterwards through lastBox.
    env.host().expectBox(Mb::OK);
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt,
             QStringLiteral("无法导入：数据库文件 data.pvq 无法使用：数据表 transistor 缺少列“vtest”。"));
    // Nothing is written when the import fails.
    QCOMPARE(count(DbFiles::systemPath()), system);
}

void TestComparator::deleteOne_data()
{
    // The two rows run each delete test once per grid; deleteAll_data reuses them.
    QTest::addColumn<int>("grid");
    QTest::newRow("source grid") << int(DataComparator::SourceGrid);
    QTest::newRow("target grid") << int(DataComparator::TargetGrid);
}

void TestComparator::deleteOne()
{
    QFETCH(int, grid);
    TestEnv env;
    const QString source = env.file(QStringLiteral("source.pvq"));
    const QString target = env.file(QStringLiteral("target.pvq"));
    create(source);
    create(target);
    for (const QString& path : {source, target})
        insert(path, {record(QStringLiteral("R1")), record(QVariant()), record(QStringLiteral("R3"))});
    DataComparator* c = DataComparator::open();
    c->compareFiles(source, target);
    const bool onSource = grid == DataComparator::SourceGrid;
    RecordBinding* data = onSource ? sourceData(c) : targetData(c);
    const QString path = onSource ? source : target;

    // Before any click on a grid: nothing.
    control<AxButton>(c, "axButton7")->click();
    QVERIFY_HOST(env.host());

    c->gridMouseReleased(DataComparator::Grid(grid), Qt::LeftButton);
    // Moves to the Null-model row, which shownModels gives as an empty string.
    data->recordset()->setPosition(int(shownModels(data).indexOf(QString())));
    // The prompt is three spaces and the question, because a Null model adds no text before them.
    env.host().expectBox(Mb::Cancel, QStringLiteral("   您确定要删除此条记录吗？"));
    // The menu action and the delete button ask the same confirmation box; Cancel keeps all three
    // records.
    control<QAction>(c, "del")->trigger();
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("   您确定要删除此条记录吗？")); // a Null model
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(count(path), 3);
    env.host().expectBox(Mb::OK, QStringLiteral("   您确定要删除此条记录吗？"));
    control<AxButton>(c, "axButton7")->click();
    QCOMPARE(models(path), QStringList({QStringLiteral("R1"), QStringLiteral("R3")}));
    // After a delete the recordset moves to its first record.
    QCOMPARE(data->recordset()->position(), 0); // the first record is current

    // With the file emptied and the binding reread, the delete shows the "no records" message for
    // its grid instead of asking.
    clear(path);
    data->refresh();
    const QString empty =
        onSource ? QStringLiteral("原数据库内无记录！") : QStringLiteral("目标数据库内无记录！");
    env.host().expectBox(Mb::OK, empty);
    control<AxButton>(c, "axButton7")->click();
    QVERIFY_HOST(env.host());
}

void TestComparator::deleteAll_data()
{
    deleteOne_data();
}

void TestComparator::deleteAll()
{
    QFETCH(int, grid);
    TestEnv env;
    const QString source = env.file(QStringLiteral("source.pvq"));
    const QString target = env.file(QStringLiteral("target.pvq"));
    create(source);
    create(target);
    insert(source, records(QStringLiteral("S"), 3));
    insert(target, records(QStringLiteral("T"), 3));
    DataComparator* c = DataComparator::open();
    c->compareFiles(source, target);
    const bool onSource = grid == DataComparator::SourceGrid;
    const QString path = onSource ? source : target;
    // The start of the prompt names the database of the active grid, followed by its record count.
    const QString prefix = onSource ? QStringLiteral("原数据库共有") : QStringLiteral("目标数据库共有");

    control<AxButton>(c, "axButton8")->click(); // no grid clicked yet: nothing
    c->gridMouseReleased(DataComparator::Grid(grid), Qt::LeftButton);
    // The menu action asks with the count of 3; Cancel empties nothing.
    env.host().expectBox(Mb::Cancel, prefix + QStringLiteral("3条记录，您确定要清空数据库吗？"));
    control<QAction>(c, "delalldata")->trigger();
    QCOMPARE(count(path), 3);
    env.host().expectBox(Mb::OK, prefix + QStringLiteral("3条记录，您确定要清空数据库吗？"));
    control<AxButton>(c, "axButton8")->click();
    QCOMPARE(count(path), 0);
    // Only the active grid's file is emptied; the other keeps its three records.
    QCOMPARE(count(onSource ? target : source), 3);
    QCOMPARE(rows(onSource ? sourceData(c) : targetData(c)), 0);
    // Asked also when there is nothing.
    env.host().expectBox(Mb::OK, prefix + QStringLiteral("0条记录，您确定要清空数据库吗？"));
    control<AxButton>(c, "axButton8")->click();
    QVERIFY_HOST(env.host());
}

void TestComparator::deleteAllOnTargetRemovesOnlyTheDuplicatesShown()
{
    TestEnv env;
    const QVariantList existing = all(DbFiles::systemPath()).first();
    const int system = count(DbFiles::systemPath());
    DataComparator* c = openWith({existing});
    env.host().expectBox(Mb::OK, kDuplicate);
    c->importCurrentRecord();
    // After the duplicate check the target grid shows only the matching record, and it is then
    // made the active grid.
    c->gridMouseReleased(DataComparator::TargetGrid, Qt::LeftButton);
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库共有1条记录，"));
    // Deleting all from this grid removes only the one record it shows, so the system database
    // loses exactly one.
    c->deleteAllRecords();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system - 1);
    QVERIFY(!models(DbFiles::systemPath()).contains(existing[0].toString()));

    // "刷新" shows the whole target again.
    c->refreshActiveGrid();
    QCOMPARE(rows(targetData(c)), system - 1);
}

void TestComparator::chooserChecks()
{
    TestEnv env;
    DataComparator* c = DataComparator::open();
    // The chooser button is hidden while the splitter is closed, so the splitter is opened first.
    c->openSplitter();
    control<AxButton>(c, "axButton1")->click();
    ComparatorFileChooser* chooser = Forms::get<ComparatorFileChooser>();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->objectName(), QStringLiteral("bijc"));
    // The chooser stays on top of other windows.
    QVERIFY(chooser->windowFlags() & Qt::WindowStaysOnTopHint);

    // OK with an empty source box is refused with an error box, and focus goes to the source box.
    env.host().expectBox(Mb::OK, QStringLiteral("原数据库为空，请重新定位！"));
    control<QPushButton>(chooser, "Command3")->click();
    QCOMPARE(env.host().lastBox().title, QStringLiteral("错误"));
    QCOMPARE(chooser->focusWidget(), control<QLineEdit>(chooser, "Text1"));
    control<QLineEdit>(chooser, "Text1")->setText(DbFiles::userPath());
    // Then the empty target box is refused in the same way and gets the focus.
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库为空，请重新定位！"));
    control<QPushButton>(chooser, "Command3")->click();
    QCOMPARE(chooser->focusWidget(), control<QLineEdit>(chooser, "Text2"));

    // A browse replaces the box; a cancelled one leaves it.
    env.host().expectOpenFile(DbFiles::systemPath());
    control<QPushButton>(chooser, "Command2")->click();
    QCOMPARE(env.host().fileRequests().last().filter, QStringLiteral("数据库文件|*.pvq"));
    env.host().expectOpenFile(std::nullopt);
    control<QPushButton>(chooser, "Command2")->click();
    QCOMPARE(control<QLineEdit>(chooser, "Text2")->text(), DbFiles::systemPath());

    // With both boxes filled, OK closes the chooser, stores the target path in globals and binds
    // both grids to the chosen files.
    insert(DbFiles::userPath(), records(QStringLiteral("U"), 2));
    control<QPushButton>(chooser, "Command3")->click();
    QVERIFY_HOST(env.host());
    QVERIFY(!Forms::isLoaded<ComparatorFileChooser>());
    QCOMPARE(globals().comparatorTargetPath, DbFiles::systemPath());
    QCOMPARE(boundPath(sourceData(c)), DbFiles::userPath());
    QCOMPARE(rows(sourceData(c)), 2);
    QCOMPARE(rows(targetData(c)), count(DbFiles::systemPath()));

    // Opened again: two empty boxes. "刷新" on the source grid goes back to the comparison database.
    control<AxButton>(c, "axButton1")->click();
    QVERIFY(control<QLineEdit>(Forms::get<ComparatorFileChooser>(), "Text1")->text().isEmpty());
    // Command4 closes the chooser without changing any binding.
    control<QPushButton>(Forms::get<ComparatorFileChooser>(), "Command4")->click();
    QVERIFY(!Forms::isLoaded<ComparatorFileChooser>());
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
    c->refreshActiveGrid();
    QCOMPARE(boundPath(sourceData(c)), DbFiles::contrastPath());
}

void TestComparator::chooserWithOneBadFileChangesNothing()
{
    TestEnv env;
    insert(DbFiles::userPath(), records(QStringLiteral("U"), 2));
    DataComparator* c = DataComparator::open();
    c->compareFiles(DbFiles::userPath(), DbFiles::systemPath());
    globals().comparatorTargetPath = DbFiles::systemPath();
    const QString bad = env.file(QStringLiteral("bad.pvq"));
    createDatabase(bad, DbFiles::password()); // no record table

    ComparatorFileChooser* chooser = Forms::get<ComparatorFileChooser>();
    // Three pairs are tried: an unusable target, an unusable source and a missing target. Each OK
    // must keep the chooser open and leave the bindings and the stored target path as they were.
    for (const auto& [source, target] :
         {std::pair{DbFiles::contrastPath(), bad}, std::pair{bad, DbFiles::contrastPath()},
          std::pair{DbFiles::contrastPath(), env.file(QStringLiteral("none.pvq"))}}) {
        control<QLineEdit>(chooser, "Text1")->setText(source);
        control<QLineEdit>(chooser, "Text2")->setText(target);
        env.host().expectBox(Mb::OK);
        control<QPushButton>(chooser, "Command3")->click();
        QVERIFY(Forms::isLoaded<ComparatorFileChooser>());
        QCOMPARE(boundPath(sourceData(c)), DbFiles::userPath());
        QCOMPARE(rows(sourceData(c)), 2);
        QCOMPARE(boundPath(targetData(c)), DbFiles::systemPath());
        QCOMPARE(globals().comparatorTargetPath, DbFiles::systemPath());
    }
    // Of two files, the one that cannot be used is named.
    QCOMPARE(env.host().boxes().at(0).prompt,
             QStringLiteral("数据库文件 bad.pvq 无法使用：数据库中没有数据表 transistor。"));
    // The second box is not checked by prompt; the first and third name the single file that
    // cannot be used.
    QCOMPARE(env.host().boxes().at(2).prompt,
             QStringLiteral("数据库文件 none.pvq 无法使用：找不到这个文件。"));
    QCOMPARE(env.host().boxes().at(2).title, QStringLiteral("提示"));
    // Checking the missing file does not create it.
    QVERIFY(!QFile::exists(env.file(QStringLiteral("none.pvq"))));
    QVERIFY_HOST(env.host());

    // The comparator closed meanwhile: the OK loads it again, keeping no bindings of its own.
    Forms::unload<DataComparator>();
    // Deferred deletes are delivered so that the comparator is really destroyed before the
    // chooser's OK.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    control<QLineEdit>(chooser, "Text1")->setText(DbFiles::userPath());
    control<QLineEdit>(chooser, "Text2")->setText(DbFiles::systemPath());
    control<QPushButton>(chooser, "Command3")->click();
    QVERIFY(Forms::isLoaded<DataComparator>());
    QCOMPARE(rows(sourceData(Forms::get<DataComparator>())), 2);
}

QTEST_MAIN(TestComparator)
#include "tst_comparator.moc"
