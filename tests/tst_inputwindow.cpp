#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "entry/inputwindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/maxlengthtextedit.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "support/testenv.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

// Twelve rows, unsorted, mixed case; two 3DD15 rows are identical in every column.
const QStringList kModels = {
    QStringLiteral("TIP41C"),  QStringLiteral("3DD15"),    QStringLiteral("2SC1815"), QStringLiteral("bd139"),
    QStringLiteral("2sa1015"), QStringLiteral("3DD15"),    QStringLiteral("BC547"),   QStringLiteral("9013"),
    QStringLiteral("IRF540"),  QStringLiteral("MJE13005"), QStringLiteral("2N3055"),  QStringLiteral("3AX31"),
};

std::shared_ptr<Database> userDb()
{
    return Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
}

void fillUserDb(const QStringList& models)
{
    auto db = userDb();
    db->exec(QStringLiteral("delete from transistor"));
    for (const QString& m : models)
        db->exec(QStringLiteral("insert into transistor (型号, 生产厂家, 元件类型) values (?, ?, ?)"),
                 {m, QStringLiteral("天津"), QStringLiteral("普通三极管")});
}

int userRows()
{
    return userDb()->scalar(QStringLiteral("select count(*) from transistor")).toInt();
}

QStringList shownModels(InputWindow* w)
{
    QStringList out;
    Recordset* rs = w->dataControl->recordset();
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->count(); ++i)
        out << rs->value(i, col).toString();
    return out;
}

// Makes the row with the given rowid current.
void selectRowId(InputWindow* w, qint64 id)
{
    Recordset* rs = w->dataControl->recordset();
    for (int i = 0; i < rs->count(); ++i) {
        if (rs->rowId(i) == id) {
            rs->setPosition(i);
            return;
        }
    }
    QFAIL("row not shown");
}

// A delete of the rows with this model fails inside the database.
void lockModel(const QString& model)
{
    auto db = userDb();
    db->exec(QStringLiteral("update transistor set 备注 = 'locked' where 型号 = ?"), {model});
    db->exec(QStringLiteral("create trigger lockrow before delete on transistor when old.备注 = 'locked' "
                            "begin select raise(abort, '记录被锁定'); end"));
}

} // namespace

class TestInputWindow : public QObject
{
    Q_OBJECT

private slots:
    void loadCaptionAndSortedRefresh();
    void controlsKeepGivenNames();
    void loadWithoutDatabase_data();
    void loadWithoutDatabase();
    void loadWithLockedDatabase();
    void clearCommand();
    void layoutRule_data();
    void layoutRule();
    void replacementBoxTakes255Characters();
    void popupMenu_data();
    void popupMenu();
    void emptyDelete_data();
    void emptyDelete();
    void deleteRow_data();
    void deleteRow();
    void failingDeleteKeepsRow();
    void deleteAll_data();
    void deleteAll();
    void deleteAllIsAllOrNothing();
    void deleteAllTakesOnlyShownRows();
    void closeHidesTaskButton();
    void toolbarAutoHide_data();
    void toolbarAutoHide();
    void openingGivesAFieldTheFocus_data();
    void openingGivesAFieldTheFocus();
    void comingBackKeepsTheField_data();
    void comingBackKeepsTheField();
    void controlsShowTheirText();
    void lookUpGridsShowWholeNames();
    void fieldsAreNamedByTheirLabels();
};

void TestInputWindow::loadCaptionAndSortedRefresh()
{
    TestEnv env;
    fillUserDb(kModels);
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    QCOMPARE(w->windowTitle(), QStringLiteral("用户输入数据"));
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 12条数据"));
    QCOMPARE(w->dataControl->recordSource(), Records::all());

    w->refreshList();
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 [12] 条数据"));
    const QStringList sorted = {
        QStringLiteral("2N3055"), QStringLiteral("2sa1015"),  QStringLiteral("2SC1815"),
        QStringLiteral("3AX31"),  QStringLiteral("3DD15"),    QStringLiteral("3DD15"),
        QStringLiteral("9013"),   QStringLiteral("BC547"),    QStringLiteral("bd139"),
        QStringLiteral("IRF540"), QStringLiteral("MJE13005"), QStringLiteral("TIP41C"),
    };
    QCOMPARE(shownModels(w), sorted);
}

void TestInputWindow::controlsKeepGivenNames()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    QCOMPARE(w->objectName(), QStringLiteral("zhuyao"));
    const std::pair<const char*, QObject*> controls[] = {
        {"Frame1", w->inputFrame},
        {"Text1", w->modelEdit},
        {"Text2", w->makerEdit},
        {"Option1", w->bipolarOption},
        {"Option2", w->fetOption},
        {"Combo1", w->materialCombo},
        {"Text3", w->characteristicEdit},
        {"Combo2", w->packageCombo},
        {"Text4", w->pictureCodeEdit},
        {"Combo7", w->voltageComparatorCombo},
        {"Text5", w->voltageEdit},
        {"Combo3", w->voltageUnitCombo},
        {"Text6", w->currentEdit},
        {"Combo4", w->currentUnitCombo},
        {"Combo9", w->powerComparatorCombo},
        {"Text7", w->powerEdit},
        {"Combo5", w->powerUnitCombo},
        {"Text11", w->gainEdit},
        {"Combo8", w->frequencyComparatorCombo},
        {"Text8", w->frequencyEdit},
        {"Combo6", w->frequencyUnitCombo},
        {"Text9", w->pinCountEdit},
        {"Text10", w->replacementsEdit},
        {"Label12", w->replacementsLabel},
        {"Command4", w->clearButton},
        {"Frame4", w->buttonFrame},
        {"Command1", w->insertButton},
        {"Command2", w->cancelButton},
        {"Command3", w->deleteButton},
        {"Frame2", w->makerPanel},
        {"Text12", w->makerCodeEdit},
        {"xpb1", w->makerPanelCloseButton},
        {"DataGrid2", w->makerCodeGrid},
        {"Frame3", w->characteristicPanel},
        {"Text13", w->characteristicCodeEdit},
        {"xpb2", w->characteristicPanelCloseButton},
        {"DataGrid3", w->characteristicCodeGrid},
        {"DataGrid1", w->grid},
        {"Adodc1", w->dataControl},
        {"Adodc2", w->makerCodeControl},
        {"edit", w->gridMenu},
        {"uwxn", w->refreshAction},
        {"del", w->deleteAction},
        {"delall", w->deleteAllAction},
    };
    for (const auto& [name, control] : controls)
        QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)) == control, name);
}

void TestInputWindow::loadWithoutDatabase_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("gridRows");
    QTest::newRow("user.pvq") << QStringLiteral("user.pvq") << 0;
    QTest::newRow("Factory.pvq") << QStringLiteral("Factory.pvq") << 12;
}

void TestInputWindow::loadWithoutDatabase()
{
    QFETCH(QString, missing);
    QFETCH(int, gridRows);
    TestEnv env;
    fillUserDb(kModels);
    QVERIFY(QFile::remove(env.file(missing)));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库文件 %1 无法使用：找不到这个文件。").arg(missing));
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QVERIFY(w->loaded());
    QCOMPARE(w->grid->model()->rowCount(), gridRows);
    // Still usable: the grid delete reports an empty grid rather than failing; emptying the
    // database says which file is missing instead of asking about 0 records.
    if (gridRows == 0) {
        env.host().expectBox(Mb::OK, QStringLiteral("无记录可删除！"));
        w->deleteCurrentRecord();
        env.host().expectBox(Mb::OK, QStringLiteral("数据库文件 user.pvq 没有打开"));
        w->deleteAllShown();
        QVERIFY_HOST(env.host());
        QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    }
}

void TestInputWindow::loadWithLockedDatabase()
{
    TestEnv env;
    fillUserDb(kModels);
    // Another program holds the user database.
    auto other = userDb();
    other->exec(QStringLiteral("begin exclusive"));
    env.host().expectBox(Mb::OK,
                         QStringLiteral("数据库文件 user.pvq 无法使用：文件已打开或正在被其他程序使用。"));
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    QVERIFY(!env.host().lastBox().prompt.contains(QStringLiteral("未找到数据库")));
    other->rollback();
    QVERIFY(w->loaded());
    w->refreshList();
    QCOMPARE(w->grid->model()->rowCount(), 12);
}

void TestInputWindow::clearCommand()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // After load(): material and the comparators of voltage and dissipation have nothing chosen.
    QCOMPARE(w->materialCombo->currentIndex(), -1);
    QCOMPARE(w->voltageComparatorCombo->currentIndex(), -1);
    QCOMPARE(w->powerComparatorCombo->currentIndex(), -1);
    QVERIFY(w->bipolarOption->isChecked());
    QCOMPARE(w->materialCombo->count(), 71);
    QCOMPARE(w->materialCombo->itemText(25), QStringLiteral("PUT"));
    QCOMPARE(w->materialCombo->itemText(38), QStringLiteral("PUT"));
    QCOMPARE(w->packageCombo->count(), 11);
    QVERIFY(!w->materialCombo->isEditable());

    for (QLineEdit* t : {w->modelEdit, w->pictureCodeEdit, w->voltageEdit, w->currentEdit, w->powerEdit,
                         w->frequencyEdit, w->pinCountEdit, w->gainEdit})
        t->setText(QStringLiteral("x"));
    w->makerEdit->setPlainText(QStringLiteral("天津"));
    w->characteristicEdit->setPlainText(QStringLiteral("高频"));
    w->replacementsEdit->setPlainText(QStringLiteral("3DD12，"));
    w->materialCombo->setCurrentIndex(3);
    w->voltageComparatorCombo->setCurrentIndex(1);
    w->powerComparatorCombo->setCurrentIndex(3);
    w->frequencyComparatorCombo->setCurrentIndex(2);
    w->packageCombo->setCurrentIndex(5);
    for (QComboBox* c : {w->voltageUnitCombo, w->currentUnitCombo, w->powerUnitCombo, w->frequencyUnitCombo})
        c->setCurrentIndex(0);
    w->fetOption->setChecked(true);

    w->clearForNextRecord();

    // Kept.
    QCOMPARE(w->materialCombo->currentText(), QStringLiteral("Si"));
    QCOMPARE(w->voltageComparatorCombo->currentText(), QStringLiteral(">"));
    QCOMPARE(w->powerComparatorCombo->currentText(), QStringLiteral("="));
    QCOMPARE(w->replacementsEdit->toPlainText(), QStringLiteral("3DD12，"));
    QVERIFY(w->fetOption->isChecked());
    // Set.
    for (QLineEdit* t : {w->modelEdit, w->pictureCodeEdit, w->voltageEdit, w->currentEdit, w->powerEdit,
                         w->frequencyEdit, w->pinCountEdit, w->gainEdit})
        QVERIFY2(t->text().isEmpty(), qPrintable(t->text()));
    QVERIFY(w->makerEdit->toPlainText().isEmpty());
    QVERIFY(w->characteristicEdit->toPlainText().isEmpty());
    QCOMPARE(w->packageCombo->currentText(), QStringLiteral("未知"));
    QCOMPARE(w->voltageUnitCombo->currentText(), QStringLiteral("V"));
    QCOMPARE(w->currentUnitCombo->currentText(), QStringLiteral("A"));
    QCOMPARE(w->powerUnitCombo->currentText(), QStringLiteral("W"));
    QCOMPARE(w->frequencyUnitCombo->currentText(), QStringLiteral("MHZ"));
    QCOMPARE(w->frequencyComparatorCombo->currentIndex(), 0);
    QCOMPARE(w->frequencyComparatorCombo->currentText(), QString());
}

void TestInputWindow::layoutRule_data()
{
    // Sizes beyond the input frame's width, which depends on the texts its fields must show.
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gridWidth");  // twips; -1: unchanged
    QTest::addColumn<int>("gridHeight"); // twips; -1: unchanged
    QTest::newRow("frame + 1505 x 4000") << 1505 << 4000 << 1305 << 3410;
    QTest::newRow("too narrow") << 100 << 4000 << -1 << 3410;
    QTest::newRow("too low") << 1505 << 300 << 1305 << -1;
}

void TestInputWindow::layoutRule()
{
    QFETCH(int, extraWidth);
    QFETCH(int, height);
    QFETCH(int, gridWidth);
    QFETCH(int, gridHeight);
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    const QSize gridBefore = w->grid->size();
    const int frameBefore = w->inputFrame->height();
    const int frameWidth = pxToTwips(w->inputFrame->width());

    w->layoutForOuterSize(frameWidth + extraWidth, height);

    QCOMPARE(w->grid->width(), gridWidth < 0 ? gridBefore.width() : twipsToPx(gridWidth));
    QCOMPARE(w->grid->height(), gridHeight < 0 ? gridBefore.height() : twipsToPx(gridHeight));
    QCOMPARE(w->inputFrame->height(), gridHeight < 0 ? frameBefore : twipsToPx(gridHeight));
    // Positions never move; the grid stands beside the input frame.
    QCOMPARE(w->inputFrame->pos(), QPoint(twipsToPx(60), twipsToPx(90)));
    QCOMPARE(w->grid->pos(), QPoint(twipsToPx(60 + frameWidth + 45), twipsToPx(90)));
    QVERIFY(frameWidth >= 3495);
}

void TestInputWindow::replacementBoxTakes255Characters()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    QTest::keyClicks(w->replacementsEdit, QString(254, QLatin1Char('A')));
    // A full-width character as an input method or keyboard layout delivers it.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("，"));
    QApplication::sendEvent(w->replacementsEdit, &wide);
    QTest::keyClicks(w->replacementsEdit, QStringLiteral("B"));
    QCOMPARE(w->replacementsEdit->toPlainText().size(), 255);
    QVERIFY(w->replacementsEdit->toPlainText().endsWith(QStringLiteral("A，")));
    // Typing over a selection still works at the limit.
    w->replacementsEdit->selectAll();
    QTest::keyClicks(w->replacementsEdit, QStringLiteral("C"));
    QCOMPARE(w->replacementsEdit->toPlainText(), QStringLiteral("C"));
}

void TestInputWindow::popupMenu_data()
{
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("menu");
    QTest::newRow("right, rows") << true << int(Qt::RightButton) << true;
    QTest::newRow("right, empty") << false << int(Qt::RightButton) << true;
    QTest::newRow("left, rows") << true << int(Qt::LeftButton) << false;
}

void TestInputWindow::popupMenu()
{
    QFETCH(bool, rows);
    QFETCH(int, button);
    QFETCH(bool, menu);
    TestEnv env;
    fillUserDb(rows ? kModels : QStringList());
    InputWindow* w = Forms::get<InputWindow>();
    Popup::clearLast();
    w->showGridMenu(Qt::MouseButton(button));
    if (!menu) {
        QVERIFY(!Popup::last());
        return;
    }
    QCOMPARE(Popup::last(), w->gridMenu);
    for (QAction* a : {w->refreshAction, w->deleteAction, w->deleteAllAction})
        QCOMPARE(a->isEnabled(), rows);
}

void TestInputWindow::emptyDelete_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("message");
    QTest::newRow("button") << false << QStringLiteral("无记录可删除！");
    QTest::newRow("menu") << true << QStringLiteral("数据库内无记录！");
}

void TestInputWindow::emptyDelete()
{
    QFETCH(bool, menu);
    QFETCH(QString, message);
    TestEnv env;
    fillUserDb({});
    InputWindow* w = Forms::get<InputWindow>();
    env.host().expectBox(Mb::OK, message);
    menu ? w->deleteCurrentRecordFromMenu() : w->deleteCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, message);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
}

void TestInputWindow::deleteRow_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("refreshFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    QTest::newRow("button OK") << false << false << int(Mb::OK) << QStringLiteral("用户数据库 11条数据");
    QTest::newRow("button Cancel") << false << false << int(Mb::Cancel)
                                   << QStringLiteral("用户数据库 12条数据");
    QTest::newRow("menu OK after refresh")
        << true << true << int(Mb::OK) << QStringLiteral("用户数据库 [11] 条数据");
}

void TestInputWindow::deleteRow()
{
    QFETCH(bool, menu);
    QFETCH(bool, refreshFirst);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    TestEnv env;
    fillUserDb(kModels);
    const QVariantList twins = [] {
        QVariantList ids;
        auto db = userDb();
        ids << db->scalar(QStringLiteral("select min(rowid) from transistor where 型号 = '3DD15'"));
        ids << db->scalar(QStringLiteral("select max(rowid) from transistor where 型号 = '3DD15'"));
        return ids;
    }();
    InputWindow* w = Forms::get<InputWindow>();
    if (refreshFirst)
        w->refreshList();
    // The second of the two identical rows.
    selectRowId(w, twins.at(1).toLongLong());

    env.host().expectBox(answer, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    menu ? w->deleteCurrentRecordFromMenu() : w->deleteCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);

    QCOMPARE(w->grid->caption(), caption);
    const int left =
        userDb()
            ->scalar(QStringLiteral("select count(*) from transistor where rowid = ?"), {twins.at(1)})
            .toInt();
    if (answer == Mb::OK) {
        QCOMPARE(userRows(), 11);
        QCOMPARE(left, 0);
        QCOMPARE(w->dataControl->recordset()->position(), 0);
        QCOMPARE(w->dataControl->recordset()->count(), 11);
    } else {
        QCOMPARE(userRows(), 12);
        QCOMPARE(left, 1);
    }
    // The twin is untouched either way.
    QCOMPARE(userDb()
                 ->scalar(QStringLiteral("select count(*) from transistor where rowid = ?"), {twins.at(0)})
                 .toInt(),
             1);
}

void TestInputWindow::failingDeleteKeepsRow()
{
    TestEnv env;
    fillUserDb(kModels);
    lockModel(QStringLiteral("TIP41C"));
    InputWindow* w = Forms::get<InputWindow>();
    selectRowId(
        w,
        userDb()->scalar(QStringLiteral("select rowid from transistor where 型号 = 'TIP41C'")).toLongLong());
    env.host().expectBox(Mb::OK, QStringLiteral("TIP41C   您确定要删除此条记录吗？"));
    env.host().expectBox(Mb::OK, QStringLiteral("删除失败："));
    w->deleteCurrentRecordFromMenu();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 12条数据"));
}

void TestInputWindow::deleteAll_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("12 rows, OK") << kModels << int(Mb::OK) << 0;
    QTest::newRow("12 rows, Cancel") << kModels << int(Mb::Cancel) << 12;
    QTest::newRow("empty, OK") << QStringList() << int(Mb::OK) << 0;
}

void TestInputWindow::deleteAll()
{
    QFETCH(QStringList, models);
    QFETCH(int, answer);
    QFETCH(int, rowsAfter);
    TestEnv env;
    fillUserDb(models);
    InputWindow* w = Forms::get<InputWindow>();
    w->refreshList();

    const QString prompt = QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(models.size());
    env.host().expectBox(answer, prompt);
    if (answer == Mb::OK)
        env.host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    w->deleteAllShown();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().boxes().first().prompt, prompt);
    QCOMPARE(env.host().boxes().first().title, QStringLiteral("警告"));
    if (answer == Mb::OK) {
        QCOMPARE(env.host().lastBox().prompt, QStringLiteral("数据库已清空！"));
        QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    }
    QCOMPARE(userRows(), rowsAfter);
    QCOMPARE(w->grid->model()->rowCount(), rowsAfter);
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 [%1] 条数据").arg(rowsAfter));
}

void TestInputWindow::deleteAllIsAllOrNothing()
{
    TestEnv env;
    fillUserDb(kModels);
    lockModel(QStringLiteral("IRF540"));
    InputWindow* w = Forms::get<InputWindow>();
    env.host().expectBox(Mb::OK, QStringLiteral("共有12条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("删除失败："));
    w->deleteAllShown();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(w->dataControl->recordset()->count(), 12);
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 12条数据"));
}

void TestInputWindow::deleteAllTakesOnlyShownRows()
{
    TestEnv env;
    fillUserDb(kModels);
    InputWindow* w = Forms::get<InputWindow>();
    // A search result in the grid, as other windows bind it.
    w->dataControl->setRecordSource(Records::modelsLike(QStringLiteral("3%")));
    w->dataControl->refresh();
    w->grid->setCaption(QStringLiteral("用户数据库 [3] 条数据"));
    env.host().expectBox(Mb::OK, QStringLiteral("共有3条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    w->deleteAllShown();
    QVERIFY_HOST(env.host());
    QCOMPARE(userRows(), 9);
    QCOMPARE(userDb()->scalar(QStringLiteral("select count(*) from transistor where 型号 like '3%'")).toInt(),
             0);
    QCOMPARE(w->grid->caption(), QStringLiteral("用户数据库 [0] 条数据"));
}

void TestInputWindow::closeHidesTaskButton()
{
    {
        TestEnv env;
        Forms::get<InputWindow>();
        QVERIFY(Forms::unload<InputWindow>());
        // The main window is not loaded just to hide its button.
        QVERIFY(!Forms::isLoaded<MainWindow>());
    }
    {
        TestEnv env;
        env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
        MainWindow* main = Forms::get<MainWindow>();
        InputWindow* w = Forms::get<InputWindow>();
        main->inputTaskButton->setVisible(true);
        RecordBinding* a1 = w->dataControl;
        QVERIFY(w->queryClose(Form::CloseReason::User));
        QVERIFY(main->inputTaskButton->isHidden());
        QVERIFY(!a1->recordsetOrNull());
        QVERIFY(!w->makerCodeControl->recordsetOrNull());
    }
}

void TestInputWindow::toolbarAutoHide_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("unpinned, 0") << false << 0 << false << true;
    QTest::newRow("unpinned, 9") << false << 9 << false << true;
    QTest::newRow("unpinned, 10") << false << 10 << true << false;
    QTest::newRow("pinned, 10") << true << 10 << true << true;
    QTest::newRow("pinned, 0") << true << 0 << false << false;
}

void TestInputWindow::toolbarAutoHide()
{
    QFETCH(bool, pinned);
    QFETCH(int, x);
    QFETCH(bool, visibleBefore);
    QFETCH(bool, visibleAfter);
    TestEnv env;
    env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = Forms::get<MainWindow>();
    InputWindow* w = Forms::get<InputWindow>();
    globals().toolbarPinned = pinned;
    main->sideToolbar->setVisible(visibleBefore);
    w->autoHideToolbar(x);
    QCOMPARE(!main->sideToolbar->isHidden(), visibleAfter);
}

namespace {
// The main window on screen and active, without its input hint.
MainWindow* activeMainWindow()
{
    MainWindow* main = Forms::get<MainWindow>();
    globals().inputHintOn = false;
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    return main;
}

// Keys as the keyboard sends them: to the main window, which hands them to its focus widget.
void typeIntoWindow(QWidget* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}
} // namespace

void TestInputWindow::openingGivesAFieldTheFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("toolbar") << QStringLiteral("toolbar");
    QTest::newRow("menu") << QStringLiteral("menu");
    QTest::newRow("task button") << QStringLiteral("task button");
}

void TestInputWindow::openingGivesAFieldTheFocus()
{
    QFETCH(QString, how);
    TestEnv env;
    env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = activeMainWindow();
    QVERIFY(main);
    InputWindow* w = Forms::get<InputWindow>();
    if (how == QLatin1String("toolbar")) {
        main->inputButton->click();
    } else if (how == QLatin1String("menu")) {
        main->openInputAction->trigger();
    } else {
        main->inputButton->click();
        main->query1TaskButton->click();
        main->inputTaskButton->click();
    }
    QCOMPARE(QApplication::focusWidget(), w->modelEdit);
    typeIntoWindow(main, QStringLiteral("3dd15"));
    QCOMPARE(w->modelEdit->text(), QStringLiteral("3dd15"));
}

void TestInputWindow::comingBackKeepsTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("model box, before the manufacturer") << QStringLiteral("Text1");
    QTest::newRow("material, before the characteristic") << QStringLiteral("Combo1");
}

void TestInputWindow::comingBackKeepsTheField()
{
    QFETCH(QString, field);
    TestEnv env;
    env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = activeMainWindow();
    QVERIFY(main);
    InputWindow* w = Forms::get<InputWindow>();
    main->inputButton->click();
    typeIntoWindow(main, QStringLiteral("3dd15"));
    if (field == QLatin1String("Combo1")) {
        // Through the manufacturer panel, closed by an empty Enter, to the material.
        QTest::keyClick(main->windowHandle(), Qt::Key_Return);
        typeIntoWindow(main, QStringLiteral("mot"));
        QTest::keyClick(main->windowHandle(), Qt::Key_Return);
        QTest::keyClick(main->windowHandle(), Qt::Key_Return);
    }
    QWidget* expected = w->findChild<QWidget*>(field);
    QCOMPARE(QApplication::focusWidget(), expected);

    main->query1TaskButton->click();
    main->inputTaskButton->click();

    // No panel opened by itself, and the keys go where the user left off.
    QVERIFY(!w->makerPanel->isVisible());
    QVERIFY(!w->characteristicPanel->isVisible());
    QCOMPARE(QApplication::focusWidget(), expected);
    if (field == QLatin1String("Text1")) {
        typeIntoWindow(main, QStringLiteral("a"));
        QCOMPARE(w->modelEdit->text(), QStringLiteral("3DD15a"));
        QCOMPARE(w->makerEdit->toPlainText(), QString());
    } else {
        QTest::keyClick(main->windowHandle(), Qt::Key_Down);
        QCOMPARE(w->materialCombo->currentIndex(), 0);
    }
}

void TestInputWindow::controlsShowTheirText()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // Every label, box and list shows its whole text (the longest item of a list) and lies inside
    // the input frame, beside the others without overlapping.
    const QRect inside = w->inputFrame->contentsRect();
    QList<QWidget*> controls;
    for (QWidget* c : w->inputFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c->isHidden() || c == w->iconImage)
            continue;
        controls << c;
        QVERIFY2(inside.contains(c->geometry()), qPrintable(c->objectName()));
        // The material list shows its long explanations whole when it drops down.
        if (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) ||
            (qobject_cast<QComboBox*>(c) && c != w->materialCombo))
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
    }
    for (QWidget* a : controls) {
        for (QWidget* b : controls)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QLatin1Char(' ') + b->objectName()));
    }
    // The picture code of a user slot fits beside the package.
    const QFontMetrics fm(w->pictureCodeEdit->font());
    QVERIFY(w->pictureCodeEdit->width() > fm.horizontalAdvance(QStringLiteral("19USER")) + 8);
    for (QLineEdit* value : {w->voltageEdit, w->powerEdit})
        QVERIFY(value->width() > fm.horizontalAdvance(QStringLiteral("未知耗散功率")) + 8);
    for (QPushButton* b : {w->insertButton, w->cancelButton, w->deleteButton})
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
}

void TestInputWindow::lookUpGridsShowWholeNames()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    for (bool maker : {true, false}) {
        maker ? w->openMakerPanel() : w->openCharacteristicPanel();
        DataGrid* codes = maker ? w->makerCodeGrid : w->characteristicCodeGrid;
        QTableView* view = codes->view();
        QVERIFY(view->model()->rowCount() > 5);
        // No empty caption strip over the grid, no scrolling sideways.
        for (QLabel* strip : codes->findChildren<QLabel*>())
            QVERIFY(!strip->isVisible());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY(view->columnViewportPosition(1) + view->columnWidth(1) <= view->viewport()->width());
        // Each name has the lines it needs.
        const QFontMetrics fm(view->font());
        const int textWidth = view->columnWidth(1) - 8;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString name = view->model()->index(row, 1).data().toString();
            const QRect needed = fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, name);
            QVERIFY2(view->rowHeight(row) >= needed.height(), qPrintable(name));
        }
    }
}

void TestInputWindow::fieldsAreNamedByTheirLabels()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    const auto labelledBy = [](QWidget* field) {
        QStringList labels;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        for (const auto& [other, relation] : a->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        return labels;
    };
    const auto nameOf = [](QWidget* field) {
        return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
    };
    const std::pair<QWidget*, const char*> labelled[] = {
        {w->modelEdit, "型号"},
        {w->makerEdit, "生产厂家"},
        {w->materialCombo, "制作材料"},
        {w->characteristicEdit, "特性"},
        {w->packageCombo, "封装形式"},
        {w->voltageEdit, "极限工作电压"},
        {w->currentEdit, "最大电流允许值"},
        {w->powerEdit, "最大耗散功率"},
        {w->gainEdit, "放大倍数"},
        {w->frequencyEdit, "最大工作频率"},
        {w->pinCountEdit, "引脚数"},
        {w->replacementsEdit, "可代换的型号："},
        {w->makerCodeEdit, "生产厂商代号："},
        {w->characteristicCodeEdit, "特性缩写："},
    };
    for (const auto& [field, label] : labelled) {
        QVERIFY2(labelledBy(field).contains(QString::fromUtf8(label)), label);
        // A text box is announced by its label (a list by the item it shows, then its label).
        if (!qobject_cast<QComboBox*>(field))
            QCOMPARE(nameOf(field), QString::fromUtf8(label));
    }
    // The picture code has no label of its own: it is named for what it holds, not after the frame.
    QCOMPARE(nameOf(w->pictureCodeEdit), QStringLiteral("封装图片代号"));
}

QTEST_MAIN(TestInputWindow)
#include "tst_inputwindow.moc"
