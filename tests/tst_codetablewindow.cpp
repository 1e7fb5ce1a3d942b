/*
 * Tests the window that keeps the two code tables: its first tab adds and looks up manufacturer
 * codes, its second tab characteristic codes, each in its own database file. The helpers read
 * those files directly, so a test can compare the stored rows before and after a click and compare
 * the grid's recordset with the table. Each test builds a TestEnv, shows the window active so that
 * focus moves as a user's would, and types and clicks. Any message box a click should raise is
 * registered with env.host().expectBox before that click, and QVERIFY_HOST then checks the host
 * afterwards.
 */
#include "core/dbfiles.h"
#include "entry/codetablewindow.h"
#include "entry/inputwindow.h"
#include "platform/datagrid.h"
#include "platform/maxlengthtextedit.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

std::shared_ptr<Database> codeTable(bool maker)
{
    // maker picks the manufacturers' file, otherwise the characteristics' file; both are opened
    // with the same password and the same table name, transistor.
    return Database::open(maker ? DbFiles::factoryPath() : DbFiles::kindPath(), DbFiles::password(),
                          QStringLiteral("transistor"));
}

int rows(bool maker)
{
    // The row count of the chosen table, which the tests compare with the number of codes the grid
    // lists after a load or after "全部".
    return codeTable(maker)->scalar(QStringLiteral("select count(*) from transistor")).toInt();
}

// Every row of a code table as "code=text", in stored order.
QStringList tableRows(bool maker)
{
    QStringList out;
    // The two tables keep their text in different columns. Ordering by rowid makes an appended row
    // come last, so add() can expect before + one row, e.g. "XYZ=新厂家 ABC".
    const QString sql = maker ? QStringLiteral("select 代号, 生产厂家 from transistor order by rowid")
                              : QStringLiteral("select 代号, 特性解析 from transistor order by rowid");
    for (const QVariantList& row : codeTable(maker)->rows(sql))
        out << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
    return out;
}

// The codes the grid of the window lists now.
QStringList listedCodes(CodeTableWindow* w)
{
    QStringList out;
    // Gives an empty list when the binding has no recordset or it is closed, as under the second
    // tab once Kind.pvq is gone in missingCodeTable.
    Recordset* rs = control<RecordBinding>(w, "Adodc1")->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return out;
    // The code column is found by its name, so the listing does not depend on where that column
    // sits in the recordset.
    const int col = rs->fieldIndex(QStringLiteral("代号"));
    for (int i = 0; i < rs->count(); ++i)
        out << rs->value(i, col).toString();
    return out;
}

// The window on screen and active, so that focus moves as the user's would.
CodeTableWindow* shownWindow()
{
    CodeTableWindow* w = Forms::get<CodeTableWindow>();
    w->showWindow();
    // Null when the window never becomes active, so the caller's QVERIFY(w) stops the test before
    // keys go to another window.
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// The controls of a tab, by their given names.
struct Tab
{
    QLineEdit* codeEdit;
    MaxLengthTextEdit* nameEdit;
    QPushButton* addButton;
    QPushButton* queryButton;
    QPushButton* allButton;
    DataGrid* grid;
};

// The four boxes share the name Text1 and differ by index: the manufacturer tab uses 0 for the
// code and 1 for the name, while the characteristic tab uses 3 for the code and 2 for the name.
// loadListsManufacturers checks that mapping against the Index property.
Tab tabOf(CodeTableWindow* w, bool maker)
{
    if (maker)
        return {control<QLineEdit>(w, "Text1", 0),   control<MaxLengthTextEdit>(w, "Text1", 1),
                control<QPushButton>(w, "Command1"), control<QPushButton>(w, "Command3"),
                control<QPushButton>(w, "Command4"), control<DataGrid>(w, "DataGrid2")};
    return {control<QLineEdit>(w, "Text1", 3),   control<MaxLengthTextEdit>(w, "Text1", 2),
            control<QPushButton>(w, "Command2"), control<QPushButton>(w, "Command6"),
            control<QPushButton>(w, "Command5"), control<DataGrid>(w, "DataGrid3")};
}

// Types into a box with the keyboard, the box given the focus as a click would.
void typeInto(QWidget* box, const QString& text)
{
    // Focus by mouse reason, as a click gives it; the boxes upper-case their text when the focus
    // leaves them, which add() checks at its end.
    box->setFocus(Qt::MouseFocusReason);
    for (const QChar c : text) {
        // A blank is sent as Key_Space; every other character goes as Key_unknown carrying the
        // character as its text, so Chinese text is typed the same way as letters. sendEvent
        // delivers each key at once, in order.
        QKeyEvent key(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                      Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

} // namespace

class TestCodeTableWindow : public QObject
{
    Q_OBJECT

private slots:
    void loadListsManufacturers();
    void tabsAndAll();
    void add_data();
    void add();
    void failingStoreChangesNothing();
    void longPasteIntoName();
    void query_data();
    void query();
    void lookUpPanelsUseNewCodesAtOnce();
    void missingCodeTable();
};

void TestCodeTableWindow::loadListsManufacturers()
{
    TestEnv env;
    CodeTableWindow* w = Forms::get<CodeTableWindow>();
    QVERIFY_HOST(env.host());
    QCOMPARE(w->objectName(), QStringLiteral("setf"));
    QCOMPARE(w->windowTitle(), QStringLiteral("用户系统维护"));
    QCOMPARE(control<QTabWidget>(w, "SSTab1")->count(), 2);
    QCOMPARE(control<QTabWidget>(w, "SSTab1")->tabText(0), QStringLiteral("添加晶体管生产厂家"));
    QCOMPARE(control<QTabWidget>(w, "SSTab1")->tabText(1), QStringLiteral("添加晶体管特性"));
    QCOMPARE(control<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
    // At load the first tab is current, and both the recordset and the grid's model hold every
    // manufacturer row.
    QCOMPARE(listedCodes(w).size(), rows(true));
    QCOMPARE(tabOf(w, true).grid->model()->rowCount(), rows(true));

    // The controls keep their given names; the four boxes and four frames are arrays.
    const std::pair<const char*, QObject*> controls[] = {
        {"SSTab1", control<QTabWidget>(w, "SSTab1")}, {"Adodc1", control<RecordBinding>(w, "Adodc1")},
        {"Command1", tabOf(w, true).addButton},       {"Command3", tabOf(w, true).queryButton},
        {"Command4", tabOf(w, true).allButton},       {"Command2", tabOf(w, false).addButton},
        {"Command6", tabOf(w, false).queryButton},    {"Command5", tabOf(w, false).allButton},
        {"DataGrid2", tabOf(w, true).grid},           {"DataGrid3", tabOf(w, false).grid},
    };
    // findChild returns the first object of that name, so each given name must lead to the very
    // control that tabOf found.
    for (const auto& [name, found] : controls)
        QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)) == found, name);
    const std::pair<QObject*, int> boxes[] = {{tabOf(w, true).codeEdit, 0},
                                              {tabOf(w, true).nameEdit, 1},
                                              {tabOf(w, false).nameEdit, 2},
                                              {tabOf(w, false).codeEdit, 3}};
    // All four boxes carry the name Text1; only the Index property tells them apart, 0 to 3.
    for (const auto& [box, index] : boxes) {
        QCOMPARE(box->objectName(), QStringLiteral("Text1"));
        QCOMPARE(box->property("Index").toInt(), index);
    }
    // The four frames likewise share one name, Frame1.
    QCOMPARE(w->findChildren<QGroupBox*>(QStringLiteral("Frame1")).size(), 4);
    QCOMPARE(tabOf(w, true).allButton->text(), QStringLiteral("全部"));
    QCOMPARE(control<QLabel>(w, "makerCodeLabel")->buddy(), tabOf(w, true).codeEdit);
}

void TestCodeTableWindow::tabsAndAll()
{
    TestEnv env;
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    control<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    QCOMPARE(listedCodes(w).size(), rows(false));
    QCOMPARE(tabOf(w, false).grid->model()->rowCount(), rows(false));
    // "全部" of the second tab lists its table again after a query.
    typeInto(tabOf(w, false).codeEdit, QStringLiteral("ty"));
    env.host().expectBox(Mb::OK, QStringLiteral("该特性已存在！"));
    QTest::mouseClick(tabOf(w, false).queryButton, Qt::LeftButton);
    QCOMPARE(listedCodes(w), QStringList{QStringLiteral("TY")});
    QTest::mouseClick(tabOf(w, false).allButton, Qt::LeftButton);
    QCOMPARE(listedCodes(w).size(), rows(false));
    // "全部" of the first tab goes back to the manufacturers, on the first tab.
    control<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
    typeInto(tabOf(w, true).codeEdit, QStringLiteral("mot"));
    env.host().expectBox(Mb::OK, QStringLiteral("该生产厂家已存在！"));
    QTest::mouseClick(tabOf(w, true).queryButton, Qt::LeftButton);
    QCOMPARE(listedCodes(w).size(), 1);
    QTest::mouseClick(tabOf(w, true).allButton, Qt::LeftButton);
    QCOMPARE(listedCodes(w).size(), rows(true));
    QCOMPARE(control<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
    QVERIFY_HOST(env.host());
    // Every box this test raised is checked to be a warning titled "提示" with only an OK button.
    for (const auto& box : env.host().boxes()) {
        QCOMPARE(box.title, QStringLiteral("提示"));
        QCOMPARE(box.buttons, Mb::Buttons::OKOnly);
        QCOMPARE(box.icon, Mb::Icon::Warning);
    }
}

void TestCodeTableWindow::add_data()
{
    QTest::addColumn<bool>("maker");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: added
    // Only the refusals of a missing code or name check the focus, which goes back to the box that
    // needs filling.
    QTest::addColumn<QString>("focus");   // "code" or "name": where the focus goes; empty: not checked
    QTest::addColumn<QString>("stored");  // the new row as "code=text"
    QTest::addColumn<QStringList>("listed");

    // "<all>" stands for every code of the table after the click, in stored order; add() builds
    // that list from tableRows.
    const QStringList all = {QStringLiteral("<all>")};
    // Blanks around both entries are trimmed and both are upper-cased: " xyz " and " 新厂家 abc " are
    // stored as "XYZ=新厂家 ABC".
    QTest::newRow("new code, blanks around both") << true << " xyz " << QStringLiteral(" 新厂家 abc ") << ""
                                                  << "" << QStringLiteral("XYZ=新厂家 ABC") << all;
    // " mot " matches the stored MOT in spite of case and blanks, so the add is refused and the
    // grid narrows to that one code.
    QTest::newRow("existing code in another case")
        << true << " mot " << QStringLiteral("又一家") << QStringLiteral("该生产厂家已存在！") << ""
        << "" << QStringList{QStringLiteral("MOT")};
    QTest::newRow("code of blanks only")
        << true << "   " << QStringLiteral("又一家") << QStringLiteral("请输入晶体管生产厂家缩写！") << "code"
        << "" << all;
    QTest::newRow("no code") << true << "" << QStringLiteral("又一家")
                             << QStringLiteral("请输入晶体管生产厂家缩写！") << "code"
                             << "" << all;
    QTest::newRow("no name") << true << "new"
                             << "" << QStringLiteral("请输入晶体管生产厂家完整名称！") << "name"
                             << "" << all;
    QTest::newRow("name of blanks only")
        << true << "new"
        << "   " << QStringLiteral("请输入晶体管生产厂家完整名称！") << "name"
        << "" << all;
    // "%" and "_" are stored as codes like any other text; the query rows below show that they
    // find nothing as wildcards either.
    QTest::newRow("percent is a code of its own") << true << "%" << QStringLiteral("百分号") << ""
                                                  << "" << QStringLiteral("%=百分号") << all;
    QTest::newRow("underscore matches only itself") << true << "m_t" << QStringLiteral("下划线") << ""
                                                    << "" << QStringLiteral("M_T=下划线") << all;
    QTest::newRow("characteristic, new") << false << "qq" << QStringLiteral("低噪声") << ""
                                         << "" << QStringLiteral("QQ=低噪声") << all;
    QTest::newRow("characteristic, existing")
        << false << "Ty" << QStringLiteral("通用2") << QStringLiteral("该特性已存在！") << ""
        << "" << QStringList{QStringLiteral("TY")};
    QTest::newRow("characteristic, no code")
        << false << " " << QStringLiteral("x") << QStringLiteral("请输入晶体管特性缩写！") << "code"
        << "" << all;
    QTest::newRow("characteristic, no name") << false << "dz"
                                             << "" << QStringLiteral("请输入晶体管特性完整名称！") << "name"
                                             << "" << all;
}

void TestCodeTableWindow::add()
{
    QFETCH(bool, maker);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    QFETCH(QStringList, listed);
    TestEnv env;
    const QStringList before = tableRows(maker);
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    control<QTabWidget>(w, "SSTab1")->setCurrentIndex(maker ? 0 : 1);
    const Tab tab = tabOf(w, maker);

    typeInto(tab.codeEdit, code);
    typeInto(tab.nameEdit, name);
    // A box is registered only for the refusals; a successful add expects none.
    if (!message.isEmpty())
        env.host().expectBox(Mb::OK, message);
    QTest::mouseClick(tab.addButton, Qt::LeftButton);
    QVERIFY_HOST(env.host());

    // An empty stored value means the table must be unchanged; otherwise exactly one row must have
    // been appended.
    if (stored.isEmpty()) {
        QCOMPARE(tableRows(maker), before);
    } else {
        QCOMPARE(tableRows(maker), before + QStringList{stored});
    }
    // For "<all>" the expected codes are taken after the click, so after a successful add they
    // include the new row; section keeps the part before '='.
    QCOMPARE(listedCodes(w), listed == QStringList{QStringLiteral("<all>")} ? [&] {
        QStringList codes;
        for (const QString& row : tableRows(maker))
            codes << row.section(QLatin1Char('='), 0, 0);
        return codes;
    }()
                                                                             : listed);
    if (focus == QLatin1String("code"))
        QCOMPARE(QApplication::focusWidget(), tab.codeEdit);
    else if (focus == QLatin1String("name"))
        QCOMPARE(QApplication::focusWidget(), tab.nameEdit);
    // The boxes keep what was typed, upper-cased as the focus left them.
    QCOMPARE(tab.codeEdit->text(), code.toUpper());
}

void TestCodeTableWindow::failingStoreChangesNothing()
{
    TestEnv env;
    // The trigger aborts every insert into the manufacturers' table, so the add fails in the store
    // itself; the window must show "录入失败：" and leave the rows as they were.
    codeTable(true)->exec(QStringLiteral("create trigger refuse before insert on transistor "
                                         "begin select raise(abort, '只读'); end"));
    const QStringList before = tableRows(true);
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    typeInto(tabOf(w, true).codeEdit, QStringLiteral("new"));
    typeInto(tabOf(w, true).nameEdit, QStringLiteral("新厂家"));
    env.host().expectBox(Mb::OK, QStringLiteral("录入失败："));
    QTest::mouseClick(tabOf(w, true).addButton, Qt::LeftButton);
    QVERIFY_HOST(env.host());
    QCOMPARE(tableRows(true), before);
}

// A name takes what a cell of the Excel export holds, one long line included; a paste beyond it is
// refused whole, at once, on either tab.
void TestCodeTableWindow::longPasteIntoName()
{
    TestEnv env;
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    for (bool maker : {true, false}) {
        control<QTabWidget>(w, "SSTab1")->setCurrentIndex(maker ? 0 : 1);
        MaxLengthTextEdit* name = tabOf(w, maker).nameEdit;
        // With "名称" already in the box, a paste of 1000000 characters is refused whole with one
        // box and the text stays "名称". A paste of 32765 is then taken in full, since 2 + 32765 =
        // 32767 is exactly the limit the message names.
        name->setPlainText(QStringLiteral("名称"));
        name->moveCursor(QTextCursor::End);
        env.host().expectBox(Mb::OK,
                             QStringLiteral("要粘贴的文字有 1000000 个字符，这个框最多能容纳 32767 个字符"));
        QApplication::clipboard()->setText(QString(1000000, QLatin1Char('n')));
        name->paste();
        QVERIFY_HOST(env.host());
        QCOMPARE(name->toPlainText(), QStringLiteral("名称"));
        QApplication::clipboard()->setText(QString(32765, QLatin1Char('n')));
        name->paste();
        QCOMPARE(name->toPlainText().size(), 32767);
    }
}

void TestCodeTableWindow::query_data()
{
    QTest::addColumn<bool>("maker");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("listed");
    // " Mot " finds MOT: the query trims the code and ignores case, as the add does.
    QTest::newRow("another case, blanks around")
        << true << " Mot " << QStringLiteral("该生产厂家已存在！") << QStringList{QStringLiteral("MOT")};
    QTest::newRow("unknown") << true << "zzz" << QStringLiteral("无此生产厂家！") << QStringList();
    // "%" and "_" are matched literally, not as patterns, so neither finds any of the existing
    // codes.
    QTest::newRow("percent") << true << "%" << QStringLiteral("无此生产厂家！") << QStringList();
    QTest::newRow("underscore") << true << "m_t" << QStringLiteral("无此生产厂家！") << QStringList();
    QTest::newRow("blanks only") << true << "  " << QStringLiteral("无此生产厂家！") << QStringList();
    QTest::newRow("characteristic") << false << "kg" << QStringLiteral("该特性已存在！")
                                    << QStringList{QStringLiteral("KG")};
    QTest::newRow("characteristic, unknown")
        << false << "k%" << QStringLiteral("无此特性！") << QStringList();
}

void TestCodeTableWindow::query()
{
    QFETCH(bool, maker);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);
    TestEnv env;
    const QStringList before = tableRows(maker);
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    control<QTabWidget>(w, "SSTab1")->setCurrentIndex(maker ? 0 : 1);
    const Tab tab = tabOf(w, maker);
    typeInto(tab.codeEdit, code);
    env.host().expectBox(Mb::OK, message);
    QTest::mouseClick(tab.queryButton, Qt::LeftButton);
    QVERIFY_HOST(env.host());
    QCOMPARE(listedCodes(w), listed);
    // When nothing is found the focus returns to the code box for another try.
    if (listed.isEmpty())
        QCOMPARE(QApplication::focusWidget(), tab.codeEdit);
    // A query never writes to the table.
    QCOMPARE(tableRows(maker), before);
}

void TestCodeTableWindow::lookUpPanelsUseNewCodesAtOnce()
{
    TestEnv env;
    InputWindow* input = Forms::get<InputWindow>();
    // Enter in the model box of the input window opens the code table window while the input
    // window stays open.
    input->show();
    // Enter in the model box opens the manufacturer's panel.
    control<QLineEdit>(input, "Text1")->setText(QStringLiteral("3DD15"));
    QTest::keyClick(control<QLineEdit>(input, "Text1"), Qt::Key_Return);
    CodeTableWindow* w = shownWindow();
    QVERIFY(w);
    typeInto(tabOf(w, true).codeEdit, QStringLiteral("qvl"));
    typeInto(tabOf(w, true).nameEdit, QStringLiteral("新厂家（QUARVEL）"));
    QTest::mouseClick(tabOf(w, true).addButton, Qt::LeftButton);
    QVERIFY_HOST(env.host());

    // The panel was open all the while: the new code is found at once.
    control<QLineEdit>(input, "Text12")->setText(QStringLiteral("qvl"));
    QTest::keyClick(control<QLineEdit>(input, "Text12"), Qt::Key_Return);
    QCOMPARE(control<QPlainTextEdit>(input, "Text2")->toPlainText(), QStringLiteral("新厂家（QUARVEL）"));
}

void TestCodeTableWindow::missingCodeTable()
{
    TestEnv env;
    // Kind.pvq is removed before the window loads; the load itself raises no box, and the failure
    // appears only when the second tab is chosen.
    QVERIFY(QFile::remove(env.file(QStringLiteral("Kind.pvq"))));
    CodeTableWindow* w = Forms::get<CodeTableWindow>();
    QVERIFY_HOST(env.host());
    const QString failure = QStringLiteral("数据库文件 Kind.pvq 无法使用：找不到这个文件。");
    env.host().expectBox(Mb::OK, failure);
    control<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, failure);
    // Nothing of the other table is listed under this tab, and nothing can be added.
    QCOMPARE(listedCodes(w), QStringList());
    // The add on that tab reports the same failure rather than writing anywhere else.
    tabOf(w, false).codeEdit->setText(QStringLiteral("dz"));
    tabOf(w, false).nameEdit->setPlainText(QStringLiteral("低噪声"));
    env.host().expectBox(Mb::OK, failure);
    tabOf(w, false).addButton->click();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, failure);
    // The failed open and add leave no new Kind.pvq behind.
    QVERIFY(!QFile::exists(env.file(QStringLiteral("Kind.pvq"))));
}

QTEST_MAIN(TestCodeTableWindow)
#include "tst_codetablewindow.moc"
