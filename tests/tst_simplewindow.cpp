#include "core/dbfiles.h"
#include "core/globals.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "query/querywindow1.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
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
    db->exec("delete from transistor");
    const QVariantList rows[] = {
        {"AB1", "甲厂", "第一", "普通三极管"},
        {"AB2", "乙厂", "第二", "场效应管"},
        {"AB2", "丙厂", "第三", "普通三极管"},
        {"AB30", QVariant(), QVariant(), QVariant()}, // Null columns
        {QVariant(), "无型号", "x", "普通三极管"},    // never found: no model
    };
    for (const QVariantList& r : rows)
        db->exec("insert into transistor (型号, 生产厂家, 备注, 元件类型) values (?, ?, ?, ?)", r);
}

SimpleWindow* openOnUser()
{
    SimpleWindow* e = Forms::get<SimpleWindow>();
    e->showWindow();
    e->userDbOption->click();
    return e;
}

// What the window shows: model, maker, component type, remarks.
QString shown(SimpleWindow* e)
{
    return QStringList{e->modelBox->text(), e->makerBox->toPlainText(), e->componentTypeDisplay->text(),
                       e->remarksBox->toPlainText()}
        .join('|');
}

// Every box of the display with what it shows, "name=text".
QStringList display(SimpleWindow* e)
{
    QStringList shown;
    for (QWidget* box : std::initializer_list<QWidget*>{
             e->componentTypeDisplay, e->modelBox, e->makerBox, e->materialBox, e->characteristicBox,
             e->packageBox, e->voltageBox, e->currentBox, e->powerBox, e->gainBox, e->frequencyBox,
             e->pinsBox, e->replacementsBox, e->remarksBox}) {
        QString text;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            text = line->text();
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
            text = multi->toPlainText();
        else
            text = qobject_cast<QLabel*>(box)->text();
        shown << box->objectName() + QLatin1Char('=') + text;
    }
    return shown;
}

QString paging(SimpleWindow* e)
{
    return QStringLiteral("%1%2").arg(e->previousButton->isEnabled() ? "▲" : "-",
                                      e->nextButton->isEnabled() ? "▼" : "-");
}
} // namespace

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
    QTest::newRow("prefix search on OK") << "ab" << int(Mb::OK) << "AB"
                                         << "用户数据库 [4] 条数据"
                                         << "AB1|甲厂|普通三极管|第一"
                                         << "▲▼";
    QTest::newRow("prefix search with one record") << "AB3" << int(Mb::OK) << "AB3"
                                                   << "用户数据库 [1] 条数据"
                                                   << "AB30|||"
                                                   << "--";
    // The record shown before goes: nothing stands under a count of 0.
    QTest::newRow("prefix search finds nothing") << "ZZ" << int(Mb::OK) << "ZZ"
                                                 << "用户数据库 [0] 条数据"
                                                 << "|||"
                                                 << "--";
    QTest::newRow("Cancel clears") << "ZZ" << int(Mb::Cancel) << "ZZ"
                                   << "一共找到： 0 条数据"
                                   << "|||"
                                   << "▲▼";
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
    // A result with several records on show before.
    e->modelEdit->setText("AB2");
    e->searchButton->click();
    QCOMPARE(shown(e), QStringLiteral("AB2|乙厂|场效应管|第二"));

    if (answer != 0)
        env.host().expectBox(
            answer, QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？"));
    e->modelEdit->setText(input);
    QTest::keyClick(e->modelEdit, Qt::Key_Return);

    QCOMPARE(e->modelEdit->text(), typed);
    QCOMPARE(e->searchFrame->title(), caption);
    QCOMPARE(shown(e), display);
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
    env.host().expectBox(Mb::OK);
    e->modelEdit->setText("AB");
    e->searchButton->click();
    auto models = [e] { return e->modelBox->text() + '/' + e->makerBox->toPlainText(); };
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));

    // Above the first record: the message, the display stays.
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库顶部！"));
    e->previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库顶部！"));
    e->previousButton->click();
    // The next ▼ comes back onto the first record.
    e->nextButton->click();
    QCOMPARE(models(), QStringLiteral("AB1/甲厂"));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        e->nextButton->click();
        seen << models();
    }
    QCOMPARE(seen, (QStringList{"AB2/乙厂", "AB2/丙厂", "AB30/"}));
    env.host().expectBox(Mb::OK, QStringLiteral("已达到数据库底部！"));
    e->nextButton->click();
    QCOMPARE(models(), QStringLiteral("AB30/"));
    e->previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB30/"));
    e->previousButton->click();
    QCOMPARE(models(), QStringLiteral("AB2/丙厂"));
    QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::databaseChoiceClears()
{
    TestEnv env;
    fillUserDatabase();
    SimpleWindow* e = openOnUser();
    e->modelEdit->setText("AB2");
    e->searchButton->click();

    e->systemDbOption->click();

    QCOMPARE(shown(e), QStringLiteral("|||"));
    QCOMPARE(e->searchFrame->title(), QStringLiteral("一共找到： 2 条数据"));
    // Nothing is searched again: the former result pages on.
    e->nextButton->click();
    QCOMPARE(shown(e), QStringLiteral("AB2|丙厂|普通三极管|第三"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::everyFieldEmptied_data()
{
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
    for (const char* c :
         {"型号", "生产厂家", "制作材料", "性质", "封装形式", "极限工作电压", "最大电流允许值",
          "最大耗散功率", "放大倍数", "最大工作频率", "引脚数", "可代换的型号", "备注", "元件类型"}) {
        columns << QString::fromUtf8(c);
        values << QString::fromUtf8(c) + QStringLiteral("值");
    }
    values[0] = QStringLiteral("FULL1");
    db->exec(QStringLiteral("insert into transistor (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(columns.join(',')),
             values);
    SimpleWindow* e = openOnUser();
    QTest::keyClicks(e->modelEdit, "full1");
    QTest::keyClick(e->modelEdit, Qt::Key_Return);
    for (const QString& shownBox : display(e))
        QVERIFY2(!shownBox.endsWith(QLatin1Char('=')), qPrintable(shownBox));

    if (action == 0) {
        env.host().expectBox(Mb::Cancel, QStringLiteral("未找到符合条件的数据"));
        e->modelEdit->setText("ZZ");
        QTest::keyClick(e->modelEdit, Qt::Key_Return);
    } else {
        QTest::mouseClick(action == 1 ? e->systemDbOption : e->userDbOption, Qt::LeftButton);
    }

    for (const QString& shownBox : display(e))
        QVERIFY2(shownBox.endsWith(QLatin1Char('=')), qPrintable(shownBox));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::tableWithoutAColumn()
{
    TestEnv env;
    // A user database whose table lacks columns the window shows.
    auto db = Database::open(DbFiles::userPath(), DbFiles::password());
    db->exec("drop table transistor");
    db->exec("create table transistor (型号 TEXT, 生产厂家 TEXT)");
    db->exec("insert into transistor values ('AB1', '甲厂')");
    db->exec("insert into transistor values ('AB2', '乙厂')");
    SimpleWindow* e = openOnUser();

    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::keyClicks(e->modelEdit, "AB1");
    QTest::keyClick(e->modelEdit, Qt::Key_Return);
    QVERIFY_HOST(env.host());
    QVERIFY(env.host().lastBox().prompt.contains(QStringLiteral("制作材料")));
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(e->searchFrame->title(), QStringLiteral("一共找到： 1 条数据"));
    QCOMPARE(shown(e), QStringLiteral("|||"));

    // The window goes on: paging reports each record it cannot show.
    env.host().expectBox(Mb::OK);
    e->modelEdit->setText("AB");
    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::keyClick(e->modelEdit, Qt::Key_Return);
    env.host().expectBox(Mb::OK, QStringLiteral("无法显示这条记录"));
    QTest::mouseClick(e->nextButton, Qt::LeftButton);
    QVERIFY(e->isVisible());
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::systemDatabase()
{
    TestEnv env;
    const int rows =
        Database::open(DbFiles::systemPath(), DbFiles::password())
            ->scalar("select count(*) from transistor where 型号 like ?", {QStringLiteral("2N3904")})
            .toInt();
    QVERIFY(rows > 0);
    SimpleWindow* e = Forms::get<SimpleWindow>();
    QVERIFY(e->systemDbOption->isChecked());
    e->modelEdit->setText("2n3904");
    e->searchButton->click();
    QCOMPARE(e->searchFrame->title(), QStringLiteral("一共找到： %1 条数据").arg(rows));
    QCOMPARE(e->modelBox->text(), QStringLiteral("2N3904"));

    env.host().expectBox(Mb::OK, QStringLiteral("请输入要查询的元器件型号！"));
    e->modelEdit->clear();
    e->searchButton->click();
    QCOMPARE(e->modelBox->text(), QStringLiteral("2N3904"));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::missingDatabase()
{
    TestEnv env;
    QVERIFY(QFile::remove(DbFiles::userPath()));
    SimpleWindow* e = openOnUser();
    env.host().expectBox(Mb::OK);
    e->modelEdit->setText("AB1");
    e->searchButton->click();
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(e->searchFrame->title(), QStringLiteral("一共找到：0 条数据"));
    QVERIFY(!QFile::exists(DbFiles::userPath()));
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::closing_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("screenOk");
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
    SettingsFixture::writeRow();
    SimpleWindow* e = Forms::get<SimpleWindow>();
    e->showWindow();
    QCOMPARE(e->screenOk, screenOk);
    QCOMPARE(e->backButton->isEnabled(), screenOk);

    e->close();

    QVERIFY(!Forms::isLoaded<SimpleWindow>());
    QCOMPARE(env.endProgramCalls(), screenOk ? 0 : 1);
    QCOMPARE(Forms::isLoaded<MainWindow>(), screenOk);
    if (screenOk)
        QVERIFY(Forms::slot<MainWindow>()->isVisible());
    QVERIFY_HOST(env.host());
}

void TestSimpleWindow::switchFromMainWindow()
{
    TestEnv env;
    SettingsFixture::writeRow({{"showwin", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    m->showWindow();
    m->showAbout(); // the About box is one of the windows the switch closes
    QVERIFY(Forms::loadedForms().size() >= 3);

    m->simpleWindowAction->trigger();

    QVERIFY(Forms::isLoaded<SimpleWindow>());
    QVERIFY(Forms::slot<SimpleWindow>()->isVisible());
    QVERIFY(!m->isVisible());
    QVERIFY(Forms::isLoaded<QueryWindow1>());
    QVERIFY(!m->query1TaskButton->isHidden());
    for (Form* f : Forms::loadedForms())
        QVERIFY(qstrcmp(f->metaObject()->className(), "SplashWindow") != 0);

    // "恢复" brings the main window back with its windows.
    Forms::slot<SimpleWindow>()->backButton->click();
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
    const std::pair<const char*, QObject*> names[] = {
        {"Label14", e->componentTypeTitle}, {"Label15", e->componentTypeDisplay},
        {"Label1", e->modelLabel},          {"Text1", e->modelBox},
        {"Label2", e->makerLabel},          {"Text2", e->makerBox},
        {"Label3", e->materialLabel},       {"Text3", e->materialBox},
        {"Label4", e->characteristicLabel}, {"Text4", e->characteristicBox},
        {"Label5", e->packageLabel},        {"Text5", e->packageBox},
        {"Label6", e->voltageLabel},        {"Text6", e->voltageBox},
        {"Label7", e->currentLabel},        {"Text7", e->currentBox},
        {"Label8", e->powerLabel},          {"Text8", e->powerBox},
        {"Label9", e->gainLabel},           {"Text9", e->gainBox},
        {"Label10", e->frequencyLabel},     {"Text10", e->frequencyBox},
        {"Label11", e->pinsLabel},          {"Text11", e->pinsBox},
        {"Label12", e->replacementsLabel},  {"Text12", e->replacementsBox},
        {"Label13", e->remarksLabel},       {"Text14", e->remarksBox},
        {"Frame1", e->searchFrame},         {"Text13", e->modelEdit},
        {"Option1", e->systemDbOption},     {"Option2", e->userDbOption},
        {"Command1", e->searchButton},      {"Command3", e->previousButton},
        {"Command4", e->nextButton},        {"Command2", e->backButton},
        {"Adodc1", e->dataControl},
    };
    QCOMPARE(e->objectName(), QStringLiteral("easy"));
    for (const auto& [name, object] : names)
        QVERIFY2(e->findChild<QObject*>(QString::fromLatin1(name)) == object, name);
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestSimpleWindow)
#include "tst_simplewindow.moc"
