/*
 * Tests the user-data input window against a real user database file. Each test builds a TestEnv,
 * fills the transistor table through the userDb helpers and loads the form with Forms::get. It
 * then drives the form either by calling handlers directly (refreshList, deleteCurrentRecord,
 * deleteAllShown, clearForNextRecord, layoutForOuterSize) or by sending keys, clicks and mouse
 * events. File contents are checked through userDb queries, grid state through the Adodc1
 * recordset and DataGrid1's caption, and message boxes through the environment's scripted host.
 * Each expectBox is queued before the action that shows its box. Later tests show the window and
 * check focus, layout, text fitting and accessible names.
 */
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
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/lookuppanels.h"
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
#include <QMouseEvent>
#include <QPlainTextEdit>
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

// Every helper below goes through this call, so the tests read and write the file named by
// DbFiles::userPath with its password, on the transistor table.
std::shared_ptr<Database> userDb()
{
    return Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
}

// The table is emptied first, so each test starts from exactly the given models. Every row gets
// the same manufacturer and type, so only the model tells rows apart. For the two 3DD15 rows, only
// the rowid does.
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

// Values are collected in recordset order, which is the grid's order; after refreshList that order
// is sorted.
QStringList shownModels(InputWindow* w)
{
    QStringList out;
    Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordset();
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->count(); ++i)
        out << rs->value(i, col).toString();
    return out;
}

// Makes the row with the given rowid current.
void selectRowId(InputWindow* w, qint64 id)
{
    Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordset();
    for (int i = 0; i < rs->count(); ++i) {
        if (rs->rowId(i) == id) {
            rs->setPosition(i);
            return;
        }
    }
    // Reached only when no row in the current recordset has the id, for example when a filter has
    // left it out.
    QFAIL("row not shown");
}

// A delete of the rows with this model fails inside the database.
void lockModel(const QString& model)
{
    auto db = userDb();
    db->exec(QStringLiteral("update transistor set 备注 = 'locked' where 型号 = ?"), {model});
    // The update runs first so the mark is already in place. The trigger then aborts any delete of
    // a marked row with 记录被锁定, which the failure boxes are checked to contain.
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
    // At load the caption has the count without brackets; refreshList switches it to the bracketed
    // form checked below.
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 12条数据"));
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordSource(), Records::all());

    w->refreshList();
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 [12] 条数据"));
    // The order ignores case: 2sa1015 sorts before 2SC1815, and BC547 before bd139. Both identical
    // 3DD15 rows are kept.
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
        {"Frame1", control<QGroupBox>(w, "Frame1")},
        {"Text1", control<QLineEdit>(w, "Text1")},
        {"Text2", control<QPlainTextEdit>(w, "Text2")},
        {"Option1", control<QRadioButton>(w, "Option1")},
        {"Option2", control<QRadioButton>(w, "Option2")},
        {"Combo1", control<QComboBox>(w, "Combo1")},
        {"Text3", control<QPlainTextEdit>(w, "Text3")},
        {"Combo2", control<QComboBox>(w, "Combo2")},
        {"Text4", control<QLineEdit>(w, "Text4")},
        {"Combo7", control<QComboBox>(w, "Combo7")},
        {"Text5", control<QLineEdit>(w, "Text5")},
        {"Combo3", control<QComboBox>(w, "Combo3")},
        {"Text6", control<QLineEdit>(w, "Text6")},
        {"Combo4", control<QComboBox>(w, "Combo4")},
        {"Combo9", control<QComboBox>(w, "Combo9")},
        {"Text7", control<QLineEdit>(w, "Text7")},
        {"Combo5", control<QComboBox>(w, "Combo5")},
        {"Text11", control<QLineEdit>(w, "Text11")},
        {"Combo8", control<QComboBox>(w, "Combo8")},
        {"Text8", control<QLineEdit>(w, "Text8")},
        {"Combo6", control<QComboBox>(w, "Combo6")},
        {"Text9", control<QLineEdit>(w, "Text9")},
        {"Text10", control<QPlainTextEdit>(w, "Text10")},
        {"Label12", control<QLabel>(w, "Label12")},
        {"Command4", control<QPushButton>(w, "Command4")},
        {"Frame4", control<QGroupBox>(w, "Frame4")},
        {"Command1", control<QPushButton>(w, "Command1")},
        {"Command2", control<QPushButton>(w, "Command2")},
        {"Command3", control<QPushButton>(w, "Command3")},
        {"Frame2", control<QGroupBox>(w, "Frame2")},
        {"Text12", control<QLineEdit>(w, "Text12")},
        {"xpb1", control<QPushButton>(w, "xpb1")},
        {"DataGrid2", control<DataGrid>(w, "DataGrid2")},
        {"Frame3", control<QGroupBox>(w, "Frame3")},
        {"Text13", control<QLineEdit>(w, "Text13")},
        {"xpb2", control<QPushButton>(w, "xpb2")},
        {"DataGrid3", control<DataGrid>(w, "DataGrid3")},
        {"DataGrid1", control<DataGrid>(w, "DataGrid1")},
        {"Adodc1", control<RecordBinding>(w, "Adodc1")},
        {"Adodc2", control<RecordBinding>(w, "Adodc2")},
        {"edit", control<QMenu>(w, "edit")},
        {"uwxn", control<QAction>(w, "uwxn")},
        {"del", control<QAction>(w, "del")},
        {"delall", control<QAction>(w, "delall")},
    };
    // findChild with the bare name must give back the very object control<T> found for that name
    // and type, so each name is checked against one object of the expected class.
    for (const auto& [name, found] : controls)
        QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)) == found, name);
}

// Removing user.pvq leaves the grid empty. Removing Factory.pvq still lists all 12 user rows.
// Either way the load warns once, naming the missing file.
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
    // The form counts as loaded despite the warning, so its handlers must cope with a missing
    // database.
    QVERIFY(w->loaded());
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->model()->rowCount(), gridRows);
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
    // An exclusive transaction on another handle makes the window's own open fail.
    other->exec(QStringLiteral("begin exclusive"));
    env.host().expectBox(Mb::OK,
                         QStringLiteral("数据库文件 user.pvq 无法使用：文件已打开或正在被其他程序使用。"));
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    // The prompt must describe the file as in use, not fall back to the not-found wording.
    QVERIFY(!env.host().lastBox().prompt.contains(QStringLiteral("未找到数据库")));
    // Once the rollback releases the lock, refreshList on the same loaded form reads all 12 rows,
    // so a failed load does not leave the form unusable.
    other->rollback();
    QVERIFY(w->loaded());
    w->refreshList();
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->model()->rowCount(), 12);
}

void TestInputWindow::clearCommand()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // After load(): material and the comparators of voltage and dissipation have nothing chosen.
    QCOMPARE(control<QComboBox>(w, "Combo1")->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(w, "Combo7")->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(w, "Combo9")->currentIndex(), -1);
    QVERIFY(control<QRadioButton>(w, "Option1")->isChecked());
    // Combo1 holds 71 items, and items 25 and 38 carry the same text PUT, so looking up an item by
    // its text alone can't tell those two apart.
    QCOMPARE(control<QComboBox>(w, "Combo1")->count(), 71);
    QCOMPARE(control<QComboBox>(w, "Combo1")->itemText(25), QStringLiteral("PUT"));
    QCOMPARE(control<QComboBox>(w, "Combo1")->itemText(38), QStringLiteral("PUT"));
    QCOMPARE(control<QComboBox>(w, "Combo2")->count(), 11);
    QVERIFY(!control<QComboBox>(w, "Combo1")->isEditable());

    for (QLineEdit* t :
         {control<QLineEdit>(w, "Text1"), control<QLineEdit>(w, "Text4"), control<QLineEdit>(w, "Text5"),
          control<QLineEdit>(w, "Text6"), control<QLineEdit>(w, "Text7"), control<QLineEdit>(w, "Text8"),
          control<QLineEdit>(w, "Text9"), control<QLineEdit>(w, "Text11")})
        t->setText(QStringLiteral("x"));
    control<QPlainTextEdit>(w, "Text2")->setPlainText(QStringLiteral("天津"));
    control<QPlainTextEdit>(w, "Text3")->setPlainText(QStringLiteral("高频"));
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("3DD12，"));
    // The indexes set here are what the checks after clearForNextRecord read back: index 3 of
    // Combo1 is Si, index 1 of Combo7 is >, and index 3 of Combo9 is =.
    control<QComboBox>(w, "Combo1")->setCurrentIndex(3);
    control<QComboBox>(w, "Combo7")->setCurrentIndex(1);
    control<QComboBox>(w, "Combo9")->setCurrentIndex(3);
    control<QComboBox>(w, "Combo8")->setCurrentIndex(2);
    control<QComboBox>(w, "Combo2")->setCurrentIndex(5);
    for (QComboBox* c : {control<QComboBox>(w, "Combo3"), control<QComboBox>(w, "Combo4"),
                         control<QComboBox>(w, "Combo5"), control<QComboBox>(w, "Combo6")})
        c->setCurrentIndex(0);
    control<QRadioButton>(w, "Option2")->setChecked(true);

    w->clearForNextRecord();

    // Kept.
    QCOMPARE(control<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("Si"));
    QCOMPARE(control<QComboBox>(w, "Combo7")->currentText(), QStringLiteral(">"));
    QCOMPARE(control<QComboBox>(w, "Combo9")->currentText(), QStringLiteral("="));
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral("3DD12，"));
    QVERIFY(control<QRadioButton>(w, "Option2")->isChecked());
    // Set.
    for (QLineEdit* t :
         {control<QLineEdit>(w, "Text1"), control<QLineEdit>(w, "Text4"), control<QLineEdit>(w, "Text5"),
          control<QLineEdit>(w, "Text6"), control<QLineEdit>(w, "Text7"), control<QLineEdit>(w, "Text8"),
          control<QLineEdit>(w, "Text9"), control<QLineEdit>(w, "Text11")})
        QVERIFY2(t->text().isEmpty(), qPrintable(t->text()));
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->toPlainText().isEmpty());
    QVERIFY(control<QPlainTextEdit>(w, "Text3")->toPlainText().isEmpty());
    // Combo2 returns to 未知 although it was set to index 5, and the four unit lists show V, A, W
    // and MHZ. Combo8 ends on its first item, whose text is empty.
    QCOMPARE(control<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("未知"));
    QCOMPARE(control<QComboBox>(w, "Combo3")->currentText(), QStringLiteral("V"));
    QCOMPARE(control<QComboBox>(w, "Combo4")->currentText(), QStringLiteral("A"));
    QCOMPARE(control<QComboBox>(w, "Combo5")->currentText(), QStringLiteral("W"));
    QCOMPARE(control<QComboBox>(w, "Combo6")->currentText(), QStringLiteral("MHZ"));
    QCOMPARE(control<QComboBox>(w, "Combo8")->currentIndex(), 0);
    QCOMPARE(control<QComboBox>(w, "Combo8")->currentText(), QString());
}

void TestInputWindow::layoutRule_data()
{
    // Sizes beyond the input frame's width, which depends on the texts its fields must show.
    QTest::addColumn<int>("extraWidth");
    // Row example: extra 1505 and height 4000 give a grid of 1305 by 3410 twips, which is 200 less
    // than the extra width and 590 less than the height. With only 100 extra, the width stays as
    // it was. With a height of 300, the grid and frame heights stay as they were.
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
    const QSize gridBefore = control<DataGrid>(w, "DataGrid1")->size();
    const int frameBefore = control<QGroupBox>(w, "Frame1")->height();
    // The frame's width is converted to twips so that extraWidth adds to it in the same unit.
    // Expected sizes go back through twipsToPx, so they round the way the window's own conversion
    // does.
    const int frameWidth = pxToTwips(control<QGroupBox>(w, "Frame1")->width());

    w->layoutForOuterSize(frameWidth + extraWidth, height);

    QCOMPARE(control<DataGrid>(w, "DataGrid1")->width(),
             gridWidth < 0 ? gridBefore.width() : twipsToPx(gridWidth));
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->height(),
             gridHeight < 0 ? gridBefore.height() : twipsToPx(gridHeight));
    // The input frame's height tracks the grid's new height, or keeps its old one when the grid's
    // height is left alone.
    QCOMPARE(control<QGroupBox>(w, "Frame1")->height(), gridHeight < 0 ? frameBefore : twipsToPx(gridHeight));
    // Positions never move; the grid stands beside the input frame.
    QCOMPARE(control<QGroupBox>(w, "Frame1")->pos(), QPoint(twipsToPx(60), twipsToPx(90)));
    // The grid starts 45 twips to the right of the frame, whose own corner stays at 60,90 twips.
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->pos(),
             QPoint(twipsToPx(60 + frameWidth + 45), twipsToPx(90)));
    QVERIFY(frameWidth >= 3495);
}

void TestInputWindow::replacementBoxTakes255Characters()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // 254 ASCII letters, then a full-width comma sent as a key event that carries text but no key
    // code, bring the box to the 255 limit. The following B is dropped, so the text ends with
    // "A，". QString::size counts the comma as one unit.
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text10"), QString(254, QLatin1Char('A')));
    // A full-width character as an input method or keyboard layout delivers it.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("，"));
    QApplication::sendEvent(control<QPlainTextEdit>(w, "Text10"), &wide);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text10"), QStringLiteral("B"));
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText().size(), 255);
    QVERIFY(control<QPlainTextEdit>(w, "Text10")->toPlainText().endsWith(QStringLiteral("A，")));
    // Typing over a selection still works at the limit.
    control<QPlainTextEdit>(w, "Text10")->selectAll();
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text10"), QStringLiteral("C"));
    // The limit must not block a replacement: typing over the whole selection leaves just "C".
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral("C"));
}

void TestInputWindow::popupMenu_data()
{
    // rows chooses whether the table has models. A right-button release shows the edit menu
    // whether or not there are rows. A left-button release shows no menu.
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
    // The record of the last popup is cleared first, so a menu from an earlier step can't satisfy
    // the checks.
    Popup::clearLast();
    // The grid's mouseReleased signal is emitted directly at 0,0, so no real click or hit test is
    // involved.
    emit control<DataGrid>(w, "DataGrid1")->mouseReleased(Qt::MouseButton(button), 0, 0);
    if (!menu) {
        QVERIFY(!Popup::last());
        return;
    }
    QCOMPARE(Popup::last(), control<QMenu>(w, "edit"));
    // The menu's three actions are enabled exactly when the grid has rows.
    for (QAction* a :
         {control<QAction>(w, "uwxn"), control<QAction>(w, "del"), control<QAction>(w, "delall")})
        QCOMPARE(a->isEnabled(), rows);
}

void TestInputWindow::emptyDelete_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("message");
    // The button path and the menu path report an empty table with different texts.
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
    // After refreshList the caption is bracketed, and it keeps that form after the delete: 12
    // becomes 11 or [11].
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
    // The smallest and largest rowid among the 3DD15 rows identify the two twins. Since the twins
    // are equal in every column, a delete that matched by content would remove both.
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

    // The prompt is the model, three spaces, then the question. answer decides whether OK or
    // Cancel is pressed.
    env.host().expectBox(answer, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    menu ? w->deleteCurrentRecordFromMenu() : w->deleteCurrentRecord();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);

    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), caption);
    const int left =
        userDb()
            ->scalar(QStringLiteral("select count(*) from transistor where rowid = ?"), {twins.at(1)})
            .toInt();
    if (answer == Mb::OK) {
        QCOMPARE(userRows(), 11);
        QCOMPARE(left, 0);
        // After the delete, the recordset holds 11 rows and the current position is back on the
        // first row.
        QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->position(), 0);
        QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->count(), 11);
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
    // Two boxes come in turn: the confirmation, then one that starts with 删除失败：. Its text must
    // include the trigger's message, and the file and caption still show 12 rows.
    env.host().expectBox(Mb::OK, QStringLiteral("删除失败："));
    w->deleteCurrentRecordFromMenu();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 12条数据"));
}

void TestInputWindow::deleteAll_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsAfter");
    // The prompt states the count of shown rows, 12 or 0. An empty table still asks, unlike a
    // missing file in loadWithoutDatabase. On OK a second box confirms. refreshList runs first, so
    // the caption is always bracketed, as [0] or [12].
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
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->model()->rowCount(), rowsAfter);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(),
             QStringLiteral("用户数据库 [%1] 条数据").arg(rowsAfter));
}

void TestInputWindow::deleteAllIsAllOrNothing()
{
    TestEnv env;
    fillUserDb(kModels);
    // A single locked row among twelve makes the whole clear fail. No row goes from the file or
    // the recordset, and the caption keeps its unbracketed load form.
    lockModel(QStringLiteral("IRF540"));
    InputWindow* w = Forms::get<InputWindow>();
    env.host().expectBox(Mb::OK, QStringLiteral("共有12条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("删除失败："));
    w->deleteAllShown();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->count(), 12);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 12条数据"));
}

void TestInputWindow::deleteAllTakesOnlyShownRows()
{
    TestEnv env;
    fillUserDb(kModels);
    InputWindow* w = Forms::get<InputWindow>();
    // A search result in the grid, as other windows bind it.
    control<RecordBinding>(w, "Adodc1")->setRecordSource(Records::modelsLike(QStringLiteral("3%")));
    control<RecordBinding>(w, "Adodc1")->refresh();
    control<DataGrid>(w, "DataGrid1")->setCaption(QStringLiteral("用户数据库 [3] 条数据"));
    env.host().expectBox(Mb::OK, QStringLiteral("共有3条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    w->deleteAllShown();
    QVERIFY_HOST(env.host());
    QCOMPARE(userRows(), 9);
    QCOMPARE(userDb()->scalar(QStringLiteral("select count(*) from transistor where 型号 like '3%'")).toInt(),
             0);
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 [0] 条数据"));
}

void TestInputWindow::closeHidesTaskButton()
{
    {
        TestEnv env;
        Forms::get<InputWindow>();
        // Unloading only the input window must not load the main window as a side effect.
        QVERIFY(Forms::unload<InputWindow>());
        // The main window is not loaded just to hide its button.
        QVERIFY(!Forms::isLoaded<MainWindow>());
    }
    {
        TestEnv env;
        env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
        MainWindow* main = Forms::get<MainWindow>();
        InputWindow* w = Forms::get<InputWindow>();
        control<AxButton>(main, "axButton12")->setVisible(true);
        RecordBinding* a1 = control<RecordBinding>(w, "Adodc1");
        // queryClose with a user reason must agree to close, hide the main window's axButton12,
        // and release both bindings' recordsets.
        QVERIFY(w->queryClose(Form::CloseReason::User));
        QVERIFY(control<AxButton>(main, "axButton12")->isHidden());
        QVERIFY(!a1->recordsetOrNull());
        QVERIFY(!control<RecordBinding>(w, "Adodc2")->recordsetOrNull());
    }
}

void TestInputWindow::toolbarAutoHide_data()
{
    QTest::addColumn<bool>("pinned");
    // Rows: unpinned with x 0 (0 twips) shows a hidden toolbar. Unpinned with x 1 is 15 twips,
    // past the 10-twip edge, so a shown toolbar hides. When pinned, Picture2 keeps whatever
    // visibility it started with.
    QTest::addColumn<int>("x"); // pixels from the input frame's left edge; one pixel is 15 twips
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("unpinned, 0") << false << 0 << false << true;
    QTest::newRow("unpinned, 1") << false << 1 << true << false;
    QTest::newRow("pinned, 1") << true << 1 << true << true;
    QTest::newRow("pinned, 0") << true << 0 << false << false;
}

// The pointer moving over the input frame; the rule's own edge (9 twips show, 10 hide) is the
// side toolbar's test.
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
    // The pinned flag is set before the move, since the handler decides from it when the event
    // arrives.
    globals().toolbarPinned = pinned;
    control<QWidget>(main, "Picture2")->setVisible(visibleBefore);
    auto* frame = control<QGroupBox>(w, "Frame1");
    const QPointF at(x, 100);
    // The move carries both the local point and its global position, and it is sent straight to
    // the frame, so no real pointer is needed.
    QMouseEvent move(QEvent::MouseMove, at, frame->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QCOMPARE(!control<QWidget>(main, "Picture2")->isHidden(), visibleAfter);
}

namespace {

// Keys as the keyboard sends them: to the main window, which hands them to its focus widget.
void typeIntoWindow(QWidget* window, const QString& text)
{
    // toLatin1 supplies the key, so only Latin-1 text can be typed this way. Keys go to the window
    // handle, not to a widget, so they reach whichever widget has focus.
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

// Three routes open the window: the toolbar's axButton4, the menu action inform, and a round trip
// through axButton4, axButton10 and axButton12. Each route must leave focus in Text1, so that keys
// typed at the main window land there.
void TestInputWindow::openingGivesAFieldTheFocus()
{
    QFETCH(QString, how);
    TestEnv env;
    env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = activeMainWindow();
    QVERIFY(main);
    InputWindow* w = Forms::get<InputWindow>();
    if (how == QLatin1String("toolbar")) {
        control<AxButton>(main, "axButton4")->click();
    } else if (how == QLatin1String("menu")) {
        control<QAction>(main, "inform")->trigger();
    } else {
        control<AxButton>(main, "axButton4")->click();
        control<AxButton>(main, "axButton10")->click();
        control<AxButton>(main, "axButton12")->click();
    }
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "Text1"));
    typeIntoWindow(main, QStringLiteral("3dd15"));
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("3dd15"));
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
    control<AxButton>(main, "axButton4")->click();
    // The model is typed in lower case; the Text1 check below expects it back as 3DD15.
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

    // The window is left through axButton10 and reopened through axButton12.
    control<AxButton>(main, "axButton10")->click();
    control<AxButton>(main, "axButton12")->click();

    // No panel opened by itself, and the keys go where the user left off.
    QVERIFY(!control<QGroupBox>(w, "Frame2")->isVisible());
    QVERIFY(!control<QGroupBox>(w, "Frame3")->isVisible());
    QCOMPARE(QApplication::focusWidget(), expected);
    if (field == QLatin1String("Text1")) {
        typeIntoWindow(main, QStringLiteral("a"));
        // The a is appended to the upper-cased model, and the manufacturer box stays empty, so
        // focus did not move on while the window was away.
        QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("3DD15a"));
        QCOMPARE(control<QPlainTextEdit>(w, "Text2")->toPlainText(), QString());
    } else {
        QTest::keyClick(main->windowHandle(), Qt::Key_Down);
        // With nothing chosen in Combo1, Down selects its first item, index 0.
        QCOMPARE(control<QComboBox>(w, "Combo1")->currentIndex(), 0);
    }
}

void TestInputWindow::controlsShowTheirText()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // Every label, box and list shows its whole text (the longest item of a list) and lies inside
    // the input frame, beside the others without overlapping.
    const QRect inside = control<QGroupBox>(w, "Frame1")->contentsRect();
    QList<QWidget*> controls;
    for (QWidget* c :
         control<QGroupBox>(w, "Frame1")->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden children and Image1 are left out of both the containment check and the overlap
        // check.
        if (c->isHidden() || c == control<QLabel>(w, "Image1"))
            continue;
        controls << c;
        QVERIFY2(inside.contains(c->geometry()), qPrintable(c->objectName()));
        // The material list shows its long explanations whole when it drops down.
        if (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) ||
            (qobject_cast<QComboBox*>(c) && c != control<QComboBox>(w, "Combo1")))
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
    }
    // Every pair is compared in both orders, so each overlap is reported under both names.
    for (QWidget* a : controls) {
        for (QWidget* b : controls)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QLatin1Char(' ') + b->objectName()));
    }
    // The picture code of a user slot fits beside the package.
    const QFontMetrics fm(control<QLineEdit>(w, "Text4")->font());
    QVERIFY(control<QLineEdit>(w, "Text4")->width() > fm.horizontalAdvance(QStringLiteral("19USER")) + 8);
    for (QLineEdit* value : {control<QLineEdit>(w, "Text5"), control<QLineEdit>(w, "Text7")})
        QVERIFY(value->width() > fm.horizontalAdvance(QStringLiteral("未知耗散功率")) + 8);
    for (QPushButton* b : {control<QPushButton>(w, "Command1"), control<QPushButton>(w, "Command2"),
                           control<QPushButton>(w, "Command3")})
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
}

void TestInputWindow::lookUpGridsShowWholeNames()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    for (bool maker : {true, false}) {
        openLookUpPanel(w, maker);
        // true checks the panel holding DataGrid2, false the one holding DataGrid3. More than five
        // rows are required, so the row-height check has real names to measure.
        DataGrid* codes = maker ? control<DataGrid>(w, "DataGrid2") : control<DataGrid>(w, "DataGrid3");
        QTableView* view = codes->view();
        QVERIFY(view->model()->rowCount() > 5);
        // No empty caption strip over the grid, no scrolling sideways.
        for (QLabel* strip : codes->findChildren<QLabel*>())
            QVERIFY(!strip->isVisible());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY(view->columnViewportPosition(1) + view->columnWidth(1) <= view->viewport()->width());
        // Each name has the lines it needs.
        const QFontMetrics fm(view->font());
        // 8 pixels are taken off column 1's width for padding. Word-wrapping each name in a box
        // 10000 pixels high gives the height its row must reach.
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
    // Collects the accessible names of every widget that stands in a Label relation to the field,
    // so a field may have more than one label.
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
    // Text4 is left out here and checked separately below, because it has no label.
    const std::pair<QWidget*, const char*> labelled[] = {
        {control<QLineEdit>(w, "Text1"), "型号"},
        {control<QPlainTextEdit>(w, "Text2"), "生产厂家"},
        {control<QComboBox>(w, "Combo1"), "制作材料"},
        {control<QPlainTextEdit>(w, "Text3"), "特性"},
        {control<QComboBox>(w, "Combo2"), "封装形式"},
        {control<QLineEdit>(w, "Text5"), "极限工作电压"},
        {control<QLineEdit>(w, "Text6"), "最大电流允许值"},
        {control<QLineEdit>(w, "Text7"), "最大耗散功率"},
        {control<QLineEdit>(w, "Text11"), "放大倍数"},
        {control<QLineEdit>(w, "Text8"), "最大工作频率"},
        {control<QLineEdit>(w, "Text9"), "引脚数"},
        {control<QPlainTextEdit>(w, "Text10"), "可代换的型号："},
        {control<QLineEdit>(w, "Text12"), "生产厂商代号："},
        {control<QLineEdit>(w, "Text13"), "特性缩写："},
    };
    for (const auto& [field, label] : labelled) {
        QVERIFY2(labelledBy(field).contains(QString::fromUtf8(label)), label);
        // A text box is announced by its label (a list by the item it shows, then its label).
        if (!qobject_cast<QComboBox*>(field))
            QCOMPARE(nameOf(field), QString::fromUtf8(label));
    }
    // The picture code has no label of its own: it is named for what it holds, not after the frame.
    QCOMPARE(nameOf(control<QLineEdit>(w, "Text4")), QStringLiteral("封装图片代号"));
}

QTEST_MAIN(TestInputWindow)
#include "tst_inputwindow.moc"
