/*
 * Drives the simple window through its named controls and checks what it searches, shows, pages
 * and clears. Most tests first seed the transistor table of the user database with known rows.
 * Each test builds a fresh TestEnv, opens the window through Forms, and then clicks or keys into
 * the controls that controlsOf finds by their given names. Message boxes are answered in advance
 * through env.host().expectBox, and each test ends with QVERIFY_HOST on that host. The helpers
 * shown, display and paging turn the window's state into strings, so each check is one comparison.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "query/querywindow1.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// The user database holds exactly these records: model, maker, remarks, component type.
void fillUserDatabase()
{
    auto db = Database::open(DbFiles::userPath(), DbFiles::password());
    // Deleting first means the table holds exactly the five rows below, whatever the file held
    // before.
    db->exec("delete from transistor");
    // Two rows share AB2, so an exact search finds two and paging can move. AB30 is the only model
    // starting with AB3. A prefix search on AB finds four rows: AB1, both AB2 and AB30.
    const QVariantList rows[] = {
        {"AB1", "甲厂", "第一", "普通三极管"},
        {"AB2", "乙厂", "第二", "场效应管"},
        {"AB2", "丙厂", "第三", "普通三极管"},
        {"AB30", QVariant(), QVariant(), QVariant()}, // Null columns
        {QVariant(), "无型号", "x", "普通三极管"},    // never found: no model
    };
    // Each row's four values bind to the four placeholders in the order of the column list.
    for (const QVariantList& r : rows)
        db->exec("insert into transistor (型号, 生产厂家, 备注, 元件类型) values (?, ?, ?, ?)", r);
}

// The simple window's controls that the tests drive, found by their given names.
struct SimpleControls
{
    // Label15 is a QLabel rather than an editable box, which is why display() falls back to QLabel
    // for it.
    QLabel* componentTypeDisplay;
    QLineEdit* modelBox;
    QPlainTextEdit* makerBox;
    QLineEdit* materialBox;
    QLineEdit* characteristicBox;
    QLineEdit* packageBox;
    QLineEdit* voltageBox;
    QLineEdit* currentBox;
    QLineEdit* powerBox;
    QLineEdit* gainBox;
    QLineEdit* frequencyBox;
    QLineEdit* pinsBox;
    QPlainTextEdit* replacementsBox;
    QPlainTextEdit* remarksBox;
    // The tests read this group box's title as the caption that carries the result count.
    QGroupBox* searchFrame;
    // The search input (Text13) is separate from modelBox, which shows the model of the record on
    // display.
    QLineEdit* modelEdit;
    QRadioButton* systemDbOption;
    QRadioButton* userDbOption;
    QPushButton* searchButton;
    // The names do not follow screen order: previous is Command3, next is Command4 and back is
    // Command2.
    QPushButton* previousButton;
    QPushButton* nextButton;
    QPushButton* backButton;
};

// Looks up every control of the window by object name through control<>, so each field is the
// child that answers to that name.
SimpleControls controlsOf(const SimpleWindow* e)
{
    return {
        .componentTypeDisplay = control<QLabel>(e, "Label15"),
        .modelBox = control<QLineEdit>(e, "Text1"),
        .makerBox = control<QPlainTextEdit>(e, "Text2"),
        .materialBox = control<QLineEdit>(e, "Text3"),
        .characteristicBox = control<QLineEdit>(e, "Text4"),
        .packageBox = control<QLineEdit>(e, "Text5"),
        .voltageBox = control<QLineEdit>(e, "Text6"),
        .currentBox = control<QLineEdit>(e, "Text7"),
        .powerBox = control<QLineEdit>(e, "Text8"),
        .gainBox = control<QLineEdit>(e, "Text9"),
        .frequencyBox = control<QLineEdit>(e, "Text10"),
        .pinsBox = control<QLineEdit>(e, "Text11"),
        .replacementsBox = control<QPlainTextEdit>(e, "Text12"),
        .remarksBox = control<QPlainTextEdit>(e, "Text14"),
        .searchFrame = control<QGroupBox>(e, "Frame1"),
        .modelEdit = control<QLineEdit>(e, "Text13"),
        .systemDbOption = control<QRadioButton>(e, "Option1"),
        .userDbOption = control<QRadioButton>(e, "Option2"),
        .searchButton = control<QPushButton>(e, "Command1"),
        .previousButton = control<QPushButton>(e, "Command3"),
        .nextButton = control<QPushButton>(e, "Command4"),
        .backButton = control<QPushButton>(e, "Command2"),
    };
}

SimpleWindow* openOnUser()
{
    // Forms::get hands out the window that Forms keeps, so the helper and the test body work on
    // one instance.
    SimpleWindow* e = Forms::get<SimpleWindow>();
    e->showWindow();
    // A fresh window starts on the system option (see systemDatabase), so this click is needed for
    // searches to reach the rows fillUserDatabase wrote.
    controlsOf(e).userDbOption->click();
    return e;
}

// What the window shows: model, maker, component type, remarks.
QString shown(SimpleWindow* e)
{
    const SimpleControls c = controlsOf(e);
    // The four fields are joined with '|', so an empty display reads "|||" and AB30 with its null
    // columns reads "AB30|||".
    return QStringList{c.modelBox->text(), c.makerBox->toPlainText(), c.componentTypeDisplay->text(),
                       c.remarksBox->toPlainText()}
        .join('|');
}

// Every box of the display with what it shows, "name=text".
QStringList display(SimpleWindow* e)
{
    const SimpleControls c = controlsOf(e);
    QStringList shown;
    // Lists all fourteen display controls, the component-type label included, and leaves out the
    // search edit, options and buttons.
    for (QWidget* box : std::initializer_list<QWidget*>{
             c.componentTypeDisplay, c.modelBox, c.makerBox, c.materialBox, c.characteristicBox, c.packageBox,
             c.voltageBox, c.currentBox, c.powerBox, c.gainBox, c.frequencyBox, c.pinsBox, c.replacementsBox,
             c.remarksBox}) {
        QString text;
        // Only componentTypeDisplay is neither a QLineEdit nor a QPlainTextEdit, so the last
        // branch casts it to QLabel.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            text = line->text();
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
            text = multi->toPlainText();
        else
            text = qobject_cast<QLabel*>(box)->text();
        // An empty box yields an entry that ends in '='; everyFieldEmptied tests exactly that
        // suffix.
        shown << box->objectName() + QLatin1Char('=') + text;
    }
    return shown;
}

QString paging(SimpleWindow* e)
{
    const SimpleControls c = controlsOf(e);
    // "▲" stands for an enabled previous button and "▼" for an enabled next button, with "-" for a
    // disabled one. "--" means neither can be pressed.
    return QStringLiteral("%1%2").arg(c.previousButton->isEnabled() ? "▲" : "-",
                                      c.nextButton->isEnabled() ? "▼" : "-");
}
} // namespace

// Each _data slot feeds its rows to the test slot of the same name without the suffix.
class TestSimpleWindow : public QObject
{
    Q_OBJECT
private slots:
    void search_data();
    void search();
    void paging();
    void databaseChoiceClears();
    void everyFieldEmptied_data();
    void everyFieldEmptied();
    void tableWithoutAColumn();
    void systemDatabase();
    void missingDatabase();
    void closing_data();
    void closing();
    void switchFromMainWindow();
    void givenNames();
};

void TestSimpleWindow::search_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("answer"); // to the question after no exact match; 0: no question
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("buttons");

    // Lower-case input is found and rewritten upper-case in the edit (the typed column). One
    // record leaves both paging buttons disabled.
    QTest::newRow("one record, lower case") << "ab1" << 0 << "AB1"
                                            << "一共找到： 1 条数据"
                                            << "AB1|甲厂|普通三极管|第一"
                                            << "--";
    QTest::newRow("two records") << "AB2" << 0 << "AB2"
                                 << "一共找到： 2 条数据"
                                 << "AB2|乙厂|场效应管|第二"
                                 << "▲▼";
    QTest::newRow("Null columns show empty") << "ab30" << 0 << "AB30"
                                             << "一共找到： 1 条数据"
                                             << "AB30|||"
                                             << "--";
    // Answering OK to the no-exact-match question lists the records that start with the input. The
    // caption then takes the user-database form with the count in brackets: "ab" gives 4, because
    // the row without a model never matches.
    QTest::newRow("prefix search on OK") << "ab" << int(Mb::OK) << "AB"
                                         << "用户数据库 [4] 条数据"
                                         << "AB1|甲厂|普通三极管|第一"
                                         << "▲▼";
    // AB3 matches only AB30, so a prefix result of one record disables both buttons, just as an
    // exact result of one does.
    QTest::newRow("prefix search with one record") << "AB3" << int(Mb::OK) << "AB3"
                                                   << "用户数据库 [1] 条数据"
                                                   << "AB30|||"
                                                   << "--";
    // The record shown before goes: nothing stands under a count of 0.
    QTest::newRow("prefix search finds nothing") << "ZZ" << int(Mb::OK) << "ZZ"
                                                 << "用户数据库 [0] 条数据"
                                                 << "|||"
                                                 << "--";
    // On Cancel the display is emptied and the caption falls back to the exact-search form with 0.
    // The paging buttons stay enabled from the two-record result before.
    QTest::newRow("Cancel clears") << "ZZ" << int(Mb::Cancel) << "ZZ"
                                   << "一共找到： 0 条数据"
                                   << "|||"
                                   << "▲▼";
    // Blanks are kept in the edit as typed, and the prefix search lists all four rows that have a
    // model.
    QTest::newRow("blanks: every record with a model") << "  " << int(Mb::OK) << "  "
                                                       << "用户数据库 [4] 条数据"
                                                       << "AB1|甲厂|普通三极管|第一"
                                                       << "▲▼";
}

void TestSimpleWindow::search()
{
    QFETCH(QString, input);
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, display);
    QFETCH(QString, buttons);
    TestEnv env;
    fillUserDatabase();
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);
    // A result with several records on show before.
    c.modelEdit->setText("AB2");
    c.searchButton->click();
    QCOMPARE(shown(e), QStringLiteral("AB2|乙厂|场效应管|第二"));

    // The question box is expected only in rows whose answer is non-zero; rows with 0 must find an
    // exact match.
    if (answer != 0)
        env.host().expectBox(
            answer, QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？"));
    c.modelEdit->setText(input);
    // Pressing Return in the edit starts the search, just as the search button does.
    QTest::keyClick(c.modelEdit, Qt::Key_Return);

    QCOMPARE(c.modelEdit->text(), typed);
    QCOMPARE(c.searchFrame->title(), caption);
    QCOMPARE(shown(e), display);
    // The :: prefix reaches the free helper, because the member slot paging() hides that name
    // inside the class.
    QCOMPARE(::paging(e), buttons);
    if (answer != 0) {
        QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
        QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    }
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::paging()
{
    TestEnv env;
    fillUserDatabase();
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);
    // Answers the no-exact-match question that "AB" raises with OK, which gives the four-record
    // prefix result.
    env.host().expectBox(Mb::OK);
    c.modelEdit->setText("AB");
    c.searchButton->click();
    // The maker tells the two AB2 rows apart, which the model alone cannot do.
    auto models = [&c] { return c.modelBox->text() + '/' + c.makerBox->toPlainText(); };
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));

    // Above the first record: the message, the display stays.
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库顶部！"));
    // Going above the first record raises the message and leaves AB1 on show; the second press
    // does the same.
    c.previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库顶部！"));
    c.previousButton->click();
    // The next ▼ comes back onto the first record.
    c.nextButton->click();
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));
    QStringList seen;
    // Three presses walk the remaining rows in the order they were inserted.
    for (int i = 0; i < 3; ++i) {
        c.nextButton->click();
        seen << models();
    }
    QCOMPARE(seen, (QStringList{"AB2/乙厂", "AB2/丙厂", "AB30/"}));
    // Going past the last record raises the bottom message and leaves AB30 on show.
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库底部！"));
    c.nextButton->click();
    QCOMPARE(models(), QStringLiteral("AB30/"));
    // Mirrors the top: the first previous after passing the bottom comes back onto AB30 itself,
    // and only the second moves to AB2/丙厂.
    c.previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB30/"));
    c.previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB2/丙厂"));
    // The last box, the bottom message, carries the same title as the other prompts.
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::databaseChoiceClears()
{
    TestEnv env;
    fillUserDatabase();
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);
    c.modelEdit->setText("AB2");
    c.searchButton->click();

    // Switching the database option empties the display but keeps the caption and the current
    // result.
    c.systemDbOption->click();

    QCOMPARE(shown(e), QStringLiteral("|||"));
    QCOMPARE(c.searchFrame->title(), QStringLiteral("一共找到： 2 条数据"));
    // Nothing is searched again: the former result pages on.
    c.nextButton->click();
    // The second AB2 row appears, so the position is kept on the first record while the display is
    // empty.
    QCOMPARE(shown(e), QStringLiteral("AB2|丙厂|普通三极管|第三"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::everyFieldEmptied_data()
{
    // Each action code picks one way of emptying the window: a cancelled search, or a click on
    // either database option.
    QTest::addColumn<int>("action"); // 0 Cancel of the offer, 1 system database, 2 user database
    QTest::newRow("Cancel of the similar-records offer") << 0;
    QTest::newRow("system database chosen") << 1;
    QTest::newRow("user database chosen again") << 2;
}

void TestSimpleWindow::everyFieldEmptied()
{
    QFETCH(int, action);
    TestEnv env;
    // A record with a value in every column the window shows.
    auto db = Database::open(DbFiles::userPath(), DbFiles::password());
    db->exec("delete from transistor");
    QStringList columns;
    QVariantList values;
    // Each of the fourteen shown columns gets its own name with a suffix as its value, so every
    // box receives distinct, non-empty text.
    for (const char* c :
         {"型号", "生产厂家", "制作材料", "性质", "封装形式", "极限工作电压", "最大电流允许值",
          "最大耗散功率", "放大倍数", "最大工作频率", "引脚数", "可代换的型号", "备注", "元件类型"}) {
        columns << QString::fromUtf8(c);
        values << QString::fromUtf8(c) + QStringLiteral("值");
    }
    // The model gets a plain value so that typing "full1" finds it through the lower-case match.
    values[0] = QStringLiteral("FULL1");
    // Fourteen placeholders, one for each name in columns, joined by commas into the column list.
    db->exec(QStringLiteral("insert into transistor (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(columns.join(',')),
             values);
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);
    QTest::keyClicks(c.modelEdit, "full1");
    QTest::keyClick(c.modelEdit, Qt::Key_Return);
    // Before the action every box must show text; the failing entry's "name=text" is printed as
    // the message.
    for (const QString& shownBox : display(e))
        QVERIFY2(!shownBox.endsWith(QLatin1Char('=')), qPrintable(shownBox));

    if (action == 0) {
        // Searching ZZ raises the no-match question, and the queued Cancel takes the clearing path
        // of search_data's "Cancel clears" row.
        env.host().expectBox(Mb::Cancel, QStringLiteral("未找到符合条件的数据"));
        c.modelEdit->setText("ZZ");
        QTest::keyClick(c.modelEdit, Qt::Key_Return);
    } else {
        // Clicking the user option while it is already checked must still empty the display.
        QTest::mouseClick(action == 1 ? c.systemDbOption : c.userDbOption, Qt::LeftButton);
    }

    // After the action every box, the component-type label included, must be empty.
    for (const QString& shownBox : display(e))
        QVERIFY2(shownBox.endsWith(QLatin1Char('=')), qPrintable(shownBox));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::tableWithoutAColumn()
{
    TestEnv env;
    // A user database whose table lacks columns the window shows.
    auto db = Database::open(DbFiles::userPath(), DbFiles::password());
    // Rebuilds the table with only the model and maker columns, so a record can be found but not
    // shown in full.
    db->exec("drop table transistor");
    db->exec("create table transistor (型号 TEXT, 生产厂家 TEXT)");
    db->exec("insert into transistor values ('AB1', '甲厂')");
    db->exec("insert into transistor values ('AB2', '乙厂')");
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);

    // Showing AB1 fails with a warning that names a missing column (制作材料). The count still says 1
    // and the display stays empty.
    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::keyClicks(c.modelEdit, "AB1");
    QTest::keyClick(c.modelEdit, Qt::Key_Return);
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("制作材料")));
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(c.searchFrame->title(), QStringLiteral("一共找到： 1 条数据"));
    QCOMPARE(shown(e), QStringLiteral("|||"));

    // The window goes on: paging reports each record it cannot show.
    env.host().expectBox(Mb::OK);
    c.modelEdit->setText("AB");
    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::keyClick(c.modelEdit, Qt::Key_Return);
    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::mouseClick(c.nextButton, Qt::LeftButton);
    // Failures to show records leave the window open.
    QVERIFY(e->isVisible());
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::systemDatabase()
{
    TestEnv env;
    // Counts the 2N3904 rows straight from the system database, so the expected caption follows
    // whatever that file holds. rows > 0 keeps the check from being trivially true.
    const int rows =
        Database::open(DbFiles::systemPath(), DbFiles::password())
            ->scalar("select count(*) from transistor where 型号 like ?", {QStringLiteral("2N3904")})
            .toInt();
    QVERIFY(rows > 0);
    SimpleWindow* e = Forms::get<SimpleWindow>();
    const SimpleControls c = controlsOf(e);
    // A fresh window defaults to the system database, so no option is clicked here.
    QVERIFY(c.systemDbOption->isChecked());
    c.modelEdit->setText("2n3904");
    c.searchButton->click();
    QCOMPARE(c.searchFrame->title(), QStringLiteral("一共找到： %1 条数据").arg(rows));
    QCOMPARE(c.modelBox->text(), QStringLiteral("2N3904"));

    // An empty edit gives a prompt to enter a model, and the record already on show stays.
    env.host().expectBox(Mb::OK, QStringLiteral("请输入要查询的元器件型号！"));
    c.modelEdit->clear();
    c.searchButton->click();
    QCOMPARE(c.modelBox->text(), QStringLiteral("2N3904"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::missingDatabase()
{
    TestEnv env;
    // Removes the user database before the window opens, so its search has no file to read.
    QVERIFY(QFile::remove(DbFiles::userPath()));
    SimpleWindow* e = openOnUser();
    const SimpleControls c = controlsOf(e);
    env.host().expectBox(Mb::OK);
    c.modelEdit->setText("AB1");
    c.searchButton->click();
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    // The caption here has no space after the colon, unlike the other exact-search captions, and
    // the comparison is exact.
    QCOMPARE(c.searchFrame->title(), QStringLiteral("一共找到：0 条数据"));
    // The failed search must not create an empty user database in its place.
    QVERIFY(!QFile::exists(DbFiles::userPath()));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::closing_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("screenOk");
    // 800 x 600 is the smallest size that passes; one pixel less in either dimension fails.
    QTest::newRow("800 x 600 goes back") << QSize(800, 600) << true;
    QTest::newRow("799 wide ends") << QSize(799, 600) << false;
    QTest::newRow("599 high ends") << QSize(1024, 599) << false;
}

void TestSimpleWindow::closing()
{
    QFETCH(QSize, screen);
    QFETCH(bool, screenOk);
    TestEnv env;
    env.setScreen(screen.width(), screen.height());
    // Writes a settings row before the window opens, as closing back to the main window requires
    // one.
    SettingsFixture::writeRow();
    SimpleWindow* e = Forms::get<SimpleWindow>();
    const SimpleControls c = controlsOf(e);
    e->showWindow();
    QCOMPARE(e->screenLargeEnough(), screenOk);
    // On a screen too small for the main window the back button is disabled, since there is
    // nothing to go back to.
    QCOMPARE(c.backButton->isEnabled(), screenOk);

    e->close();

    QVERIFY(!Forms::isLoaded<SimpleWindow>());
    // Closing ends the program exactly once on a small screen. On a large enough screen it loads
    // and shows the main window instead.
    QCOMPARE(env.endProgramCalls(), screenOk ? 0 : 1);
    QCOMPARE(Forms::isLoaded<MainWindow>(), screenOk);
    if (screenOk)
        QVERIFY(Forms::slot<MainWindow>()->isVisible());
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::switchFromMainWindow()
{
    TestEnv env;
    // Writes showwin as "1" in the settings row so the main window opens with its windows, giving
    // at least three loaded forms together with the About box.
    SettingsFixture::writeRow({{"showwin", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    m->showWindow();
    m->showAbout(); // the About box is one of the windows the switch closes
    QVERIFY(Forms::loadedForms().size() >= 3);

    // The easyform action swaps windows: the simple window is shown and the main window hidden.
    // QueryWindow1 stays loaded, axButton10 stays visible and no SplashWindow (the About box)
    // remains.
    control<QAction>(m, "easyform")->trigger();

    QVERIFY(Forms::isLoaded<SimpleWindow>());
    QVERIFY(Forms::slot<SimpleWindow>()->isVisible());
    QVERIFY(!m->isVisible());
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QVERIFY(!control<AxButton>(m, "axButton10")->isHidden());
    for (Form* f : Forms::loadedForms())
        QVERIFY(qstrcmp(f->metaObject()->className(), "SplashWindow") != 0);

    // "恢复" brings the main window back with its windows.
    controlsOf(Forms::slot<SimpleWindow>()).backButton->click();
    QVERIFY(!Forms::isLoaded<SimpleWindow>());
    QVERIFY(m->isVisible());
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QCOMPARE(env.endProgramCalls(), 0);
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::givenNames()
{
    TestEnv env;
    SimpleWindow* e = Forms::get<SimpleWindow>();
    // Each control answers to its given name, and to that name alone.
    const std::pair<const char*, const char*> names[] = {
        {"Label14", "QLabel"},        {"Label15", "QLabel"},        {"Label1", "QLabel"},
        {"Text1", "QLineEdit"},       {"Label2", "QLabel"},         {"Text2", "QPlainTextEdit"},
        {"Label3", "QLabel"},         {"Text3", "QLineEdit"},       {"Label4", "QLabel"},
        {"Text4", "QLineEdit"},       {"Label5", "QLabel"},         {"Text5", "QLineEdit"},
        {"Label6", "QLabel"},         {"Text6", "QLineEdit"},       {"Label7", "QLabel"},
        {"Text7", "QLineEdit"},       {"Label8", "QLabel"},         {"Text8", "QLineEdit"},
        {"Label9", "QLabel"},         {"Text9", "QLineEdit"},       {"Label10", "QLabel"},
        {"Text10", "QLineEdit"},      {"Label11", "QLabel"},        {"Text11", "QLineEdit"},
        {"Label12", "QLabel"},        {"Text12", "QPlainTextEdit"}, {"Label13", "QLabel"},
        {"Text14", "QPlainTextEdit"}, {"Frame1", "QGroupBox"},      {"Text13", "QLineEdit"},
        {"Option1", "QRadioButton"},  {"Option2", "QRadioButton"},  {"Command1", "QPushButton"},
        {"Command3", "QPushButton"},  {"Command4", "QPushButton"},  {"Command2", "QPushButton"},
        {"Adodc1", "RecordBinding"},
    };
    // The window itself answers to the name "easy".
    QCOMPARE(e->objectName(), QStringLiteral("easy"));
    for (const auto& [name, type] : names) {
        // findChildren searches the whole subtree, so a size of exactly one also rules out a
        // duplicate name further down.
        const QList<QObject*> found = e->findChildren<QObject*>(QString::fromLatin1(name));
        QVERIFY2(found.size() == 1 && found.first()->inherits(type), name);
    }
    // Each caption names the box of its column; the component type's title stands by its display.
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Text1"},   {"Label2", "Text2"},    {"Label3", "Text3"},   {"Label4", "Text4"},
        {"Label5", "Text5"},   {"Label6", "Text6"},    {"Label7", "Text7"},   {"Label8", "Text8"},
        {"Label9", "Text9"},   {"Label10", "Text10"},  {"Label11", "Text11"}, {"Label12", "Text12"},
        {"Label13", "Text14"}, {"Label14", "Label15"},
    };
    for (const auto& [label, box] : labels)
        QVERIFY2(control<QLabel>(e, label)->buddy() == control<QWidget>(e, box), label);
    // The buttons and the search strip by their captions.
    const std::pair<const char*, const char*> captions[] = {
        {"Command1", "查询"}, {"Command3", "▲"}, {"Command4", "▼"}, {"Command2", "恢复"}};
    // Checks the captions of the four buttons; the two options are checked on their own below.
    for (const auto& [name, caption] : captions)
        QCOMPARE(control<QPushButton>(e, name)->text(), QString::fromUtf8(caption));
    QCOMPARE(control<QRadioButton>(e, "Option1")->text(), QStringLiteral("系统数据库"));
    QCOMPARE(control<QRadioButton>(e, "Option2")->text(), QStringLiteral("用户数据库"));
    QVERIFY_HOST(env.host());
}

// QTEST_MAIN supplies main() for this test class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestSimpleWindow)
#include "tst_simplewindow.moc"
