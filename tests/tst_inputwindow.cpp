#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "entry/inputwindow.h"
#include "platform/axbutton.h"
#include "platform/database.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "support/testenv.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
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
    Recordset* rs = w->Adodc1->recordset();
    const int col = rs->fieldIndex(QStringLiteral("型号"));
    for (int i = 0; i < rs->RecordCount(); ++i)
        out << rs->value(i, col).toString();
    return out;
}

// Makes the row with the given rowid current.
void selectRowId(InputWindow* w, qint64 id)
{
    Recordset* rs = w->Adodc1->recordset();
    for (int i = 0; i < rs->RecordCount(); ++i) {
        if (rs->rowId(i) == id) {
            rs->setAbsolutePosition(i);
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
    void loadWithoutDatabase_data();
    void loadWithoutDatabase();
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
};

void TestInputWindow::loadCaptionAndSortedRefresh()
{
    TestEnv env;
    fillUserDb(kModels);
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    QCOMPARE(w->Caption(), QStringLiteral("用户输入数据"));
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 12条数据"));
    QCOMPARE(w->Adodc1->recordSource(), Records::all());

    w->uwxn_Click();
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 [12] 条数据"));
    const QStringList sorted = {
        QStringLiteral("2N3055"), QStringLiteral("2sa1015"),  QStringLiteral("2SC1815"),
        QStringLiteral("3AX31"),  QStringLiteral("3DD15"),    QStringLiteral("3DD15"),
        QStringLiteral("9013"),   QStringLiteral("BC547"),    QStringLiteral("bd139"),
        QStringLiteral("IRF540"), QStringLiteral("MJE13005"), QStringLiteral("TIP41C"),
    };
    QCOMPARE(shownModels(w), sorted);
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
    env.host().expectBox(Mb::OK, QStringLiteral("未找到数据库或无效的数据库格式！"));
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QCOMPARE(env.host().lastBox().style, int(Mb::OKOnly) | Mb::Exclamation);
    QVERIFY(w->loaded());
    QCOMPARE(w->DataGrid1->model()->rowCount(), gridRows);
    // Still usable: the grid delete reports an empty grid rather than failing.
    if (gridRows == 0) {
        env.host().expectBox(Mb::OK, QStringLiteral("无记录可删除！"));
        w->Command3_Click();
        QVERIFY_HOST(env.host());
    }
}

void TestInputWindow::clearCommand()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // After Load: material and the comparators of voltage and dissipation have nothing chosen.
    QCOMPARE(w->Combo1->currentIndex(), -1);
    QCOMPARE(w->Combo7->currentIndex(), -1);
    QCOMPARE(w->Combo9->currentIndex(), -1);
    QVERIFY(w->Option1->isChecked());
    QCOMPARE(w->Combo1->count(), 71);
    QCOMPARE(w->Combo1->itemText(25), QStringLiteral("PUT"));
    QCOMPARE(w->Combo1->itemText(38), QStringLiteral("PUT"));
    QCOMPARE(w->Combo2->count(), 11);
    QVERIFY(!w->Combo1->isEditable());

    for (QLineEdit* t : {w->Text1, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9, w->Text11})
        t->setText(QStringLiteral("x"));
    w->Text2->setPlainText(QStringLiteral("天津"));
    w->Text3->setPlainText(QStringLiteral("高频"));
    w->Text10->setPlainText(QStringLiteral("3DD12，"));
    w->Combo1->setCurrentIndex(3);
    w->Combo7->setCurrentIndex(1);
    w->Combo9->setCurrentIndex(3);
    w->Combo8->setCurrentIndex(2);
    w->Combo2->setCurrentIndex(5);
    for (QComboBox* c : {w->Combo3, w->Combo4, w->Combo5, w->Combo6})
        c->setCurrentIndex(0);
    w->Option2->setChecked(true);

    w->Command4_Click();

    // Kept.
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Si"));
    QCOMPARE(w->Combo7->currentText(), QStringLiteral(">"));
    QCOMPARE(w->Combo9->currentText(), QStringLiteral("="));
    QCOMPARE(w->Text10->toPlainText(), QStringLiteral("3DD12，"));
    QVERIFY(w->Option2->isChecked());
    // Set.
    for (QLineEdit* t : {w->Text1, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9, w->Text11})
        QVERIFY2(t->text().isEmpty(), qPrintable(t->text()));
    QVERIFY(w->Text2->toPlainText().isEmpty());
    QVERIFY(w->Text3->toPlainText().isEmpty());
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("未知"));
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("V"));
    QCOMPARE(w->Combo4->currentText(), QStringLiteral("A"));
    QCOMPARE(w->Combo5->currentText(), QStringLiteral("W"));
    QCOMPARE(w->Combo6->currentText(), QStringLiteral("MHZ"));
    QCOMPARE(w->Combo8->currentIndex(), 0);
    QCOMPARE(w->Combo8->currentText(), QString());
}

void TestInputWindow::layoutRule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gridWidth");  // twips; -1: unchanged
    QTest::addColumn<int>("gridHeight"); // twips; -1: unchanged
    QTest::newRow("5000x4000") << 5000 << 4000 << 1305 << 3410;
    QTest::newRow("too narrow") << 3000 << 4000 << -1 << 3410;
    QTest::newRow("too low") << 5000 << 300 << 1305 << -1;
}

void TestInputWindow::layoutRule()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, gridWidth);
    QFETCH(int, gridHeight);
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    const QSize gridBefore = w->DataGrid1->size();
    const int frameBefore = w->Frame1->height();

    w->layoutForOuterSize(width, height);

    QCOMPARE(w->DataGrid1->width(), gridWidth < 0 ? gridBefore.width() : twipsToPx(gridWidth));
    QCOMPARE(w->DataGrid1->height(), gridHeight < 0 ? gridBefore.height() : twipsToPx(gridHeight));
    QCOMPARE(w->Frame1->height(), gridHeight < 0 ? frameBefore : twipsToPx(gridHeight));
    // Positions never move.
    QCOMPARE(w->DataGrid1->pos(), QPoint(twipsToPx(3600), twipsToPx(90)));
    QCOMPARE(w->Frame1->pos(), QPoint(twipsToPx(60), twipsToPx(90)));
}

void TestInputWindow::replacementBoxTakes255Characters()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    QTest::keyClicks(w->Text10, QString(254, QLatin1Char('A')));
    // A full-width character as an input method or keyboard layout delivers it.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("，"));
    QApplication::sendEvent(w->Text10, &wide);
    QTest::keyClicks(w->Text10, QStringLiteral("B"));
    QCOMPARE(w->Text10->toPlainText().size(), 255);
    QVERIFY(w->Text10->toPlainText().endsWith(QStringLiteral("A，")));
    // Typing over a selection still works at the limit.
    w->Text10->selectAll();
    QTest::keyClicks(w->Text10, QStringLiteral("C"));
    QCOMPARE(w->Text10->toPlainText(), QStringLiteral("C"));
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
    w->DataGrid1_MouseUp(Qt::MouseButton(button), 300, 300);
    if (!menu) {
        QVERIFY(!Popup::last());
        return;
    }
    QCOMPARE(Popup::last(), w->edit);
    for (QAction* a : {w->uwxn, w->del, w->delall})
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
    menu ? w->del_Click() : w->Command3_Click();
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
        w->uwxn_Click();
    // The second of the two identical rows.
    selectRowId(w, twins.at(1).toLongLong());

    env.host().expectBox(answer, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    menu ? w->del_Click() : w->Command3_Click();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, QStringLiteral("3DD15   您确定要删除此条记录吗？"));
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(env.host().lastBox().style, int(Mb::OKCancel) | Mb::Exclamation);

    QCOMPARE(w->DataGrid1->Caption(), caption);
    const int left =
        userDb()
            ->scalar(QStringLiteral("select count(*) from transistor where rowid = ?"), {twins.at(1)})
            .toInt();
    if (answer == Mb::OK) {
        QCOMPARE(userRows(), 11);
        QCOMPARE(left, 0);
        QCOMPARE(w->Adodc1->recordset()->AbsolutePosition(), 0);
        QCOMPARE(w->Adodc1->recordset()->RecordCount(), 11);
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
    w->del_Click();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 12条数据"));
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
    w->uwxn_Click();

    const QString prompt = QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(models.size());
    env.host().expectBox(answer, prompt);
    if (answer == Mb::OK)
        env.host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    w->delall_Click();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().boxes().first().prompt, prompt);
    QCOMPARE(env.host().boxes().first().title, QStringLiteral("警告"));
    if (answer == Mb::OK) {
        QCOMPARE(env.host().lastBox().prompt, QStringLiteral("数据库已清空！"));
        QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    }
    QCOMPARE(userRows(), rowsAfter);
    QCOMPARE(w->DataGrid1->model()->rowCount(), rowsAfter);
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 [%1] 条数据").arg(rowsAfter));
}

void TestInputWindow::deleteAllIsAllOrNothing()
{
    TestEnv env;
    fillUserDb(kModels);
    lockModel(QStringLiteral("IRF540"));
    InputWindow* w = Forms::get<InputWindow>();
    env.host().expectBox(Mb::OK, QStringLiteral("共有12条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("删除失败："));
    w->delall_Click();
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("记录被锁定")));
    QCOMPARE(userRows(), 12);
    QCOMPARE(w->Adodc1->recordset()->RecordCount(), 12);
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 12条数据"));
}

void TestInputWindow::deleteAllTakesOnlyShownRows()
{
    TestEnv env;
    fillUserDb(kModels);
    InputWindow* w = Forms::get<InputWindow>();
    // A search result in the grid, as other windows bind it.
    w->Adodc1->setRecordSource(Records::modelsLike(QStringLiteral("3%")));
    w->Adodc1->Refresh();
    w->DataGrid1->setCaption(QStringLiteral("用户数据库 [3] 条数据"));
    env.host().expectBox(Mb::OK, QStringLiteral("共有3条记录"));
    env.host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    w->delall_Click();
    QVERIFY_HOST(env.host());
    QCOMPARE(userRows(), 9);
    QCOMPARE(userDb()->scalar(QStringLiteral("select count(*) from transistor where 型号 like '3%'")).toInt(),
             0);
    QCOMPARE(w->DataGrid1->Caption(), QStringLiteral("用户数据库 [0] 条数据"));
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
        Adodc* a1 = w->Adodc1;
        bool cancel = false;
        w->Form_QueryUnload(cancel, Form::FromControlMenu);
        QVERIFY(!cancel);
        QVERIFY(main->inputTaskButton->isHidden());
        QVERIFY(!a1->recordsetOrNull());
        QVERIFY(!w->Adodc2->recordsetOrNull());
    }
}

void TestInputWindow::toolbarAutoHide_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("unpinned, 0") << QStringLiteral("0") << 0 << false << true;
    QTest::newRow("unpinned, 9") << QStringLiteral("0") << 9 << false << true;
    QTest::newRow("unpinned, 10") << QStringLiteral("0") << 10 << true << false;
    QTest::newRow("pinned, 10") << QStringLiteral("1") << 10 << true << true;
    QTest::newRow("pinned, 0") << QStringLiteral("1") << 0 << false << false;
}

void TestInputWindow::toolbarAutoHide()
{
    QFETCH(QString, fixed);
    QFETCH(int, x);
    QFETCH(bool, visibleBefore);
    QFETCH(bool, visibleAfter);
    TestEnv env;
    env.host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    MainWindow* main = Forms::get<MainWindow>();
    InputWindow* w = Forms::get<InputWindow>();
    globals().ToolbarFixed = fixed;
    main->sideToolbar->setVisible(visibleBefore);
    w->Frame1_MouseMove(x, 100);
    QCOMPARE(!main->sideToolbar->isHidden(), visibleAfter);
}

QTEST_MAIN(TestInputWindow)
#include "tst_inputwindow.moc"
