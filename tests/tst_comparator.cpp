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
#include "support/recordfixture.h"
#include "support/testenv.h"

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
const QString kDuplicate = QStringLiteral("在目标数据库中出现相同数据，请修改后导入。");

int rows(const RecordBinding* binding)
{
    const Recordset* rs = binding->recordsetOrNull();
    return rs ? rs->count() : -1;
}

QStringList shownModels(const RecordBinding* binding)
{
    QStringList out;
    const Recordset* rs = binding->recordsetOrNull();
    for (int i = 0; rs && i < rs->count(); ++i)
        out << rs->value(i, 0).toString();
    return out;
}

QString boundPath(const RecordBinding* binding)
{
    return parseConnectionString(binding->connectionString()).path;
}

// The comparator open with these records in the comparison database, its source grid active.
DataComparator* openWith(const QList<QVariantList>& comparison)
{
    DataComparator* c = DataComparator::open();
    insert(DbFiles::contrastPath(), comparison);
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
    void importTarget();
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
    insert(DbFiles::contrastPath(), records(QStringLiteral("OLD"), 3));
    DataComparator* c = DataComparator::open();
    QCOMPARE(c->objectName(), QStringLiteral("updatabj"));
    QCOMPARE(c->windowTitle(), QStringLiteral("数据比较器"));
    QVERIFY(c->isWindowShown());
    QCOMPARE(count(DbFiles::contrastPath()), 0);
    QCOMPARE(rows(c->sourceData), 0);
    QCOMPARE(boundPath(c->sourceData), DbFiles::contrastPath());
    QVERIFY(c->targetData->connectionString().isEmpty());
    QCOMPARE(c->sourceGrid->caption(), QStringLiteral("原数据库"));
    QCOMPARE(c->targetGrid->caption(), QStringLiteral("目标数据库"));
    QCOMPARE(c->activeGrid(), DataComparator::NoGrid);

    // Opened again while loaded: nothing is emptied; closed and opened again: emptied.
    insert(DbFiles::contrastPath(), records(QStringLiteral("NEW"), 2));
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
    QCOMPARE(rows(c->sourceData), -1);
    QVERIFY_HOST(env.host());
}

void TestComparator::splitterBar()
{
    TestEnv env;
    DataComparator* c = DataComparator::open();
    c->resize(twipsToPx(9000), twipsToPx(6000));
    const int width = pxToTwips(c->frame()->frameGeometry().width());
    const int height = pxToTwips(c->frame()->frameGeometry().height());
    auto twips = [](QWidget* w) {
        const QRect g = w->geometry();
        return QRect(pxToTwips(g.x()), pxToTwips(g.y()), pxToTwips(g.width()), pxToTwips(g.height()));
    };
    QCOMPARE(c->splitterWidth(), DataComparator::kClosedWidth);
    QVERIFY(!c->importButton->isVisibleTo(c));
    // The target grid ends 150 twips left of the outer width; both grids 400 twips short of it.
    QVERIFY(qAbs(twips(c->targetGrid).right() + 1 - (width - 150)) <= 30);
    QVERIFY(qAbs(twips(c->sourceGrid).height() - (height - 400)) <= 15);
    QVERIFY(qAbs(twips(c->targetGrid).height() - (height - 400)) <= 15);

    const int left = c->splitterLeft();
    QTest::mouseDClick(c->splitterBar, Qt::LeftButton, {}, QPoint(2, 50));
    QVERIFY(c->splitterOpen());
    QCOMPARE(c->splitterLeft(), left);
    QCOMPARE(twips(c->splitterBar).y(), 0);
    for (AxButton* b :
         {c->chooseFilesButton, c->importButton, c->deleteOneButton, c->deleteAllButton, c->restoreButton})
        QVERIFY(b->isVisibleTo(c));
    QVERIFY(qAbs(twips(c->targetGrid).x() - (left + DataComparator::kOpenWidth)) <= 15);
    QCOMPARE(c->restoreButton->toolTip(), QStringLiteral("恢复"));

    // Dragging moves it with the left button only; past an edge it goes to the middle.
    c->dragSplitter(Qt::RightButton, 600);
    QCOMPARE(c->splitterLeft(), left);
    c->dragSplitter(Qt::LeftButton, 600);
    QCOMPARE(c->splitterLeft(), left + 600);
    // A real drag: the bar follows the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 50), c->splitterBar->mapToGlobal(QPointF(10, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c->splitterBar, &move);
    QCOMPARE(c->splitterLeft(), left + 600 + pxToTwips(10));
    c->dragSplitter(Qt::LeftButton, -(left + 1000));
    QCOMPARE(c->splitterLeft(), (width - DataComparator::kOpenWidth) / 2);
    c->dragSplitter(Qt::LeftButton, width);
    QCOMPARE(c->splitterLeft(), (width - DataComparator::kOpenWidth) / 2);

    c->restoreButton->click();
    QCOMPARE(c->splitterWidth(), DataComparator::kClosedWidth);
    QVERIFY(!c->importButton->isVisibleTo(c));
    QVERIFY_HOST(env.host());
}

void TestComparator::gridMenu()
{
    TestEnv env;
    DataComparator* c = openWith({record(QStringLiteral("M1"))});
    c->gridMouseReleased(DataComparator::TargetGrid, Qt::RightButton);
    QCOMPARE(Popup::last(), c->gridMenu);
    QCOMPARE(c->activeGrid(), DataComparator::TargetGrid);
    QVERIFY(!c->refreshAction->isEnabled() && !c->deleteAction->isEnabled() &&
            !c->deleteAllAction->isEnabled());
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::RightButton);
    QVERIFY(c->refreshAction->isEnabled() && c->deleteAction->isEnabled() && c->deleteAllAction->isEnabled());
    QCOMPARE(c->gridMenu->findChild<QAction*>(QStringLiteral("delalldata")), c->deleteAllAction);
    QVERIFY_HOST(env.host());
}

void TestComparator::importFindsDuplicates()
{
    TestEnv env;
    const QVariantList existing = all(DbFiles::systemPath()).first();
    QVariantList candidate = existing;
    candidate[Transistor::Model] = existing[Transistor::Model].toString().toLower();
    candidate[Transistor::Remarks] = QStringLiteral("另一条备注"); // not compared
    const int system = count(DbFiles::systemPath());
    DataComparator* c = openWith({candidate});

    env.host().expectBox(Mb::OK, kDuplicate);
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system);
    // The target grid shows the duplicate, for the user to compare.
    QCOMPARE(boundPath(c->targetData), DbFiles::systemPath());
    QCOMPARE(shownModels(c->targetData), QStringList({existing[0].toString()}));

    // The same after deleting a record of the source grid: the next one is compared.
    clear(DbFiles::contrastPath());
    insert(DbFiles::contrastPath(), {record(QStringLiteral("GONE")), candidate});
    c->refreshActiveGrid();
    c->sourceData->recordset()->setPosition(int(shownModels(c->sourceData).indexOf(QStringLiteral("GONE"))));
    env.host().expectBox(Mb::OK, QStringLiteral("GONE   您确定要删除此条记录吗？"));
    c->deleteOneButton->click();
    QCOMPARE(shownModels(c->sourceData).size(), 1);
    QCOMPARE(shownModels(c->targetData), QStringList({existing[0].toString()}));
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
    env.host().expectBox(Mb::Cancel, ask);
    c->importButton->click();
    QCOMPARE(env.host().lastBox().prompt, ask);
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(count(DbFiles::systemPath()), system);
    QCOMPARE(rows(c->targetData), 0);

    env.host().expectBox(Mb::OK, ask);
    c->importButton->click();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system + 1);
    QCOMPARE(all(DbFiles::systemPath()).last(), fresh);
    QCOMPARE(shownModels(c->targetData), QStringList({QStringLiteral("NEW1")}));
    QCOMPARE(shownModels(c->sourceData), QStringList({QStringLiteral("NEW1")})); // the source stays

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
    env.host().expectBox(Mb::OK, kDuplicate);
    c->importCurrentRecord();

    // The user corrects the model in the source grid and imports again.
    RecordsetModel* model = c->sourceGrid->model();
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("EDITED"), Qt::EditRole));
    QCOMPARE(models(DbFiles::contrastPath()), QStringList({QStringLiteral("EDITED")}));
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库中不存在该条数据 EDITED ，"));
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(models(DbFiles::systemPath()).last(), QStringLiteral("EDITED"));
    QVERIFY(!(c->targetGrid->model()->flags(c->targetGrid->model()->index(0, 0)) & Qt::ItemIsEditable));
}

void TestComparator::importTarget()
{
    TestEnv env;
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
    insert(DbFiles::contrastPath(), {record(QStringLiteral("TO OTHER"))});
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
    c->refreshActiveGrid();
    env.host().expectBox(Mb::OK, QStringLiteral("TO OTHER"));
    c->importCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(models(other), QStringList({QStringLiteral("TO OTHER")}));
}

void TestComparator::deleteOne_data()
{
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
    RecordBinding* data = onSource ? c->sourceData : c->targetData;
    const QString path = onSource ? source : target;

    // Before any click on a grid: nothing.
    c->deleteOneButton->click();
    QVERIFY_HOST(env.host());

    c->gridMouseReleased(DataComparator::Grid(grid), Qt::LeftButton);
    data->recordset()->setPosition(int(shownModels(data).indexOf(QString())));
    env.host().expectBox(Mb::Cancel, QStringLiteral("   您确定要删除此条记录吗？"));
    c->deleteAction->trigger();
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("   您确定要删除此条记录吗？")); // a Null model
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(count(path), 3);
    env.host().expectBox(Mb::OK, QStringLiteral("   您确定要删除此条记录吗？"));
    c->deleteOneButton->click();
    QCOMPARE(models(path), QStringList({QStringLiteral("R1"), QStringLiteral("R3")}));
    QCOMPARE(data->recordset()->position(), 0); // the first record is current

    clear(path);
    data->refresh();
    const QString empty =
        onSource ? QStringLiteral("原数据库内无记录！") : QStringLiteral("目标数据库内无记录！");
    env.host().expectBox(Mb::OK, empty);
    c->deleteOneButton->click();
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
    const QString prefix = onSource ? QStringLiteral("原数据库共有") : QStringLiteral("目标数据库共有");

    c->deleteAllButton->click(); // no grid clicked yet: nothing
    c->gridMouseReleased(DataComparator::Grid(grid), Qt::LeftButton);
    env.host().expectBox(Mb::Cancel, prefix + QStringLiteral("3条记录，您确定要清空数据库吗？"));
    c->deleteAllAction->trigger();
    QCOMPARE(count(path), 3);
    env.host().expectBox(Mb::OK, prefix + QStringLiteral("3条记录，您确定要清空数据库吗？"));
    c->deleteAllButton->click();
    QCOMPARE(count(path), 0);
    QCOMPARE(count(onSource ? target : source), 3);
    QCOMPARE(rows(onSource ? c->sourceData : c->targetData), 0);
    // Asked also when there is nothing.
    env.host().expectBox(Mb::OK, prefix + QStringLiteral("0条记录，您确定要清空数据库吗？"));
    c->deleteAllButton->click();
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
    c->gridMouseReleased(DataComparator::TargetGrid, Qt::LeftButton);
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库共有1条记录，"));
    c->deleteAllRecords();
    QVERIFY_HOST(env.host());
    QCOMPARE(count(DbFiles::systemPath()), system - 1);
    QVERIFY(!models(DbFiles::systemPath()).contains(existing[0].toString()));

    // "刷新" shows the whole target again.
    c->refreshActiveGrid();
    QCOMPARE(rows(c->targetData), system - 1);
}

void TestComparator::chooserChecks()
{
    TestEnv env;
    DataComparator* c = DataComparator::open();
    c->openSplitter();
    c->chooseFilesButton->click();
    ComparatorFileChooser* chooser = Forms::get<ComparatorFileChooser>();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->objectName(), QStringLiteral("bijc"));
    QVERIFY(chooser->windowFlags() & Qt::WindowStaysOnTopHint);

    env.host().expectBox(Mb::OK, QStringLiteral("原数据库为空，请重新定位！"));
    chooser->okButton->click();
    QCOMPARE(env.host().lastBox().title, QStringLiteral("错误"));
    QCOMPARE(chooser->focusWidget(), chooser->sourcePathEdit);
    chooser->sourcePathEdit->setText(DbFiles::userPath());
    env.host().expectBox(Mb::OK, QStringLiteral("目标数据库为空，请重新定位！"));
    chooser->okButton->click();
    QCOMPARE(chooser->focusWidget(), chooser->targetPathEdit);

    // A browse replaces the box; a cancelled one leaves it.
    env.host().expectOpenFile(DbFiles::systemPath());
    chooser->targetBrowseButton->click();
    QCOMPARE(env.host().fileRequests().last().filter, QStringLiteral("数据库文件|*.pvq"));
    env.host().expectOpenFile(std::nullopt);
    chooser->targetBrowseButton->click();
    QCOMPARE(chooser->targetPathEdit->text(), DbFiles::systemPath());

    insert(DbFiles::userPath(), records(QStringLiteral("U"), 2));
    chooser->okButton->click();
    QVERIFY_HOST(env.host());
    QVERIFY(!Forms::isLoaded<ComparatorFileChooser>());
    QCOMPARE(globals().comparatorTargetPath, DbFiles::systemPath());
    QCOMPARE(boundPath(c->sourceData), DbFiles::userPath());
    QCOMPARE(rows(c->sourceData), 2);
    QCOMPARE(rows(c->targetData), count(DbFiles::systemPath()));

    // Opened again: two empty boxes. "刷新" on the source grid goes back to the comparison database.
    c->chooseFilesButton->click();
    QVERIFY(Forms::get<ComparatorFileChooser>()->sourcePathEdit->text().isEmpty());
    Forms::get<ComparatorFileChooser>()->cancelButton->click();
    QVERIFY(!Forms::isLoaded<ComparatorFileChooser>());
    c->gridMouseReleased(DataComparator::SourceGrid, Qt::LeftButton);
    c->refreshActiveGrid();
    QCOMPARE(boundPath(c->sourceData), DbFiles::contrastPath());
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
    for (const auto& [source, target] :
         {std::pair{DbFiles::contrastPath(), bad}, std::pair{bad, DbFiles::contrastPath()},
          std::pair{DbFiles::contrastPath(), env.file(QStringLiteral("none.pvq"))}}) {
        chooser->sourcePathEdit->setText(source);
        chooser->targetPathEdit->setText(target);
        env.host().expectBox(Mb::OK);
        chooser->okButton->click();
        QVERIFY(Forms::isLoaded<ComparatorFileChooser>());
        QCOMPARE(boundPath(c->sourceData), DbFiles::userPath());
        QCOMPARE(rows(c->sourceData), 2);
        QCOMPARE(boundPath(c->targetData), DbFiles::systemPath());
        QCOMPARE(globals().comparatorTargetPath, DbFiles::systemPath());
    }
    QCOMPARE(env.host().boxes().at(0).prompt, QStringLiteral("数据库中没有数据表 transistor。"));
    QCOMPARE(env.host().boxes().at(2).prompt, QStringLiteral("未找到数据库或无效的数据库格式！"));
    QCOMPARE(env.host().boxes().at(2).title, QStringLiteral("提示"));
    QVERIFY(!QFile::exists(env.file(QStringLiteral("none.pvq"))));
    QVERIFY_HOST(env.host());

    // The comparator closed meanwhile: the OK loads it again, keeping no bindings of its own.
    Forms::unload<DataComparator>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chooser->sourcePathEdit->setText(DbFiles::userPath());
    chooser->targetPathEdit->setText(DbFiles::systemPath());
    chooser->okButton->click();
    QVERIFY(Forms::isLoaded<DataComparator>());
    QCOMPARE(rows(Forms::get<DataComparator>()->sourceData), 2);
}

QTEST_MAIN(TestComparator)
#include "tst_comparator.moc"
