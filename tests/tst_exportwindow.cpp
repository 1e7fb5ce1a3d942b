/*
 * Exercises the export window through its widgets and a scripted message host. Each test builds a
 * fresh TestEnv, opens the window with openWindow, and clicks named controls. It checks the single
 * box that exportWith captures for the export button, then inspects the files under the
 * environment's output folder. Data-driven cases cover the four file formats, the setup failures
 * and both ways of closing. After each action the tests check whether the form is still loaded,
 * and whether the widget was deleted.
 */
#include "core/dbfiles.h"
#include "maintenance/exportwindow.h"
#include "platform/forms.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/readback.h"
#include "support/testenv.h"
#include "support/userrecords.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Sends a real left click to the button's centre, so the button's own click handling and radio
// toggling run as they would for a user rather than being triggered directly.
void click(QWidget* window, const char* name)
{
    QAbstractButton* b = control<QAbstractButton>(window, name);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The destination path is read from the read-only Text2 box, which the format options rewrite.
QString destination(const ExportWindow* w)
{
    return control<QLineEdit>(w, "Text2")->text();
}

// The window is shown before it is returned, so clicks, key presses and focus checks act on a
// visible window.
ExportWindow* openWindow()
{
    ExportWindow* w = Forms::get<ExportWindow>();
    w->showWindow();
    return w;
}

// Runs the export button and returns the one box it showed.
ScriptedHost::Box exportWith(TestEnv& env, ExportWindow* w)
{
    // Clearing the host first drops boxes from any earlier export, so lastBox afterwards belongs
    // to this click; expectBox plans an OK answer for it.
    env.host().reset();
    env.host().expectBox(Mb::OK);
    click(w, "Command1");
    return env.host().lastBox();
}
} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void exportsEachFormat_data();
    void exportsEachFormat();
    void sourceOptionKeepsSelectedDestination();
    void formatByKeys();
    void refusesMoreThanLimit();
    void failures_data();
    void failures();
    void closing_data();
    void closing();
};

// The window is a fixed-size top-level with no parent and no minimize or maximize button. Option1
// and Option6 are checked at the same time, so the source option cannot share an exclusive group
// with the formats. By default the source is user.pvq in the program folder and the destination is
// output/outuser.mdb, which matches the Access option.
void TestExportWindow::opening()
{
    TestEnv env;
    ExportWindow* w = openWindow();
    QCOMPARE(w->objectName(), QStringLiteral("dkuida"));
    QCOMPARE(w->windowTitle(), QStringLiteral("导出数据库"));
    QVERIFY(w->isWindow());
    QVERIFY(!w->parentWidget());
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(control<QGroupBox>(w, "Frame2")->title(), QStringLiteral("导出格式"));
    const std::pair<const char*, const char*> options[] = {
        {"Option1", "用户数据库"}, {"Option3", "DBase文件"},  {"Option4", "Excel文件"},
        {"Option5", "HTML文件"},   {"Option6", "Access文件"},
    };
    for (const auto& [name, caption] : options)
        QCOMPARE(control<QRadioButton>(w, name)->text(), QString::fromUtf8(caption));
    QVERIFY(control<QRadioButton>(w, "Option1")->isChecked());
    QVERIFY(control<QRadioButton>(w, "Option6")->isChecked());
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("原数据库位置："));
    QCOMPARE(control<QLabel>(w, "Label2")->text(), QStringLiteral("目的数据库位置："));
    QCOMPARE(control<QPushButton>(w, "Command1")->text(), QStringLiteral("导出"));
    QCOMPARE(control<QPushButton>(w, "Command3")->text(), QStringLiteral("取消"));

    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), env.path() + QStringLiteral("/user.pvq"));
    QCOMPARE(control<QLineEdit>(w, "Text2")->text(), env.path() + QStringLiteral("/output/outuser.mdb"));
    QVERIFY(control<QLineEdit>(w, "Text1")->isReadOnly());
    QVERIFY(control<QLineEdit>(w, "Text2")->isReadOnly());
}

// In every row, shown and reported are the same path. The success prompt is that full path
// followed by " 导出成功！". dBase, Excel and HTML get upper-case extensions, while Access keeps .mdb.
void TestExportWindow::exportsEachFormat_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");    // the destination box, after the program folder
    QTest::addColumn<QString>("reported"); // the file the success message names
    QTest::addColumn<QString>("written");  // the file in output/
    QTest::newRow("dBase") << "Option3"
                           << "dbase"
                           << "/output/outuser.DBF"
                           << "/output/outuser.DBF"
                           << "outuser.DBF";
    QTest::newRow("Excel") << "Option4"
                           << "excel"
                           << "/output/outuser.XLS"
                           << "/output/outuser.XLS"
                           << "outuser.XLS";
    QTest::newRow("HTML") << "Option5"
                          << "html"
                          << "/output/outuser.HTM"
                          << "/output/outuser.HTM"
                          << "outuser.HTM";
    QTest::newRow("Access") << "Option6"
                            << "database"
                            << "/output/outuser.mdb"
                            << "/output/outuser.mdb"
                            << "outuser.mdb";
}

void TestExportWindow::exportsEachFormat()
{
    QFETCH(QString, option);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, reported);
    QFETCH(QString, written);
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    ExportWindow* w = openWindow();
    click(w, qPrintable(option));
    QCOMPARE(destination(w), env.path() + shown);

    // The three records filled above must all reach the file. The reader chosen by kind must find
    // "β1" in the first cell, so non-ASCII text survives every format.
    ScriptedHost::Box box = exportWith(env, w);
    QVERIFY_HOST(env.host());
    QCOMPARE(box.prompt, env.path() + reported + QStringLiteral(" 导出成功！"));
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.icon, Mb::Icon::Information);
    const ReadBack back = readBack(kind, env.file(QStringLiteral("output/") + written));
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.rows.size(), 3);
    QCOMPARE(back.rows[0].toArray()[0].toString(), QStringLiteral("β1"));

    // A second export: only the database file is replaced.
    box = exportWith(env, w);
    QVERIFY_HOST(env.host());
    // Only the database format overwrites. The other formats refuse with a warning that wraps the
    // existing file's path in 文件…已经存在！. In both cases the window stays loaded.
    if (kind == QLatin1String("database")) {
        QCOMPARE(box.prompt, env.path() + reported + QStringLiteral(" 导出成功！"));
    } else {
        QCOMPARE(box.prompt, QStringLiteral("文件") + env.path() + shown + QStringLiteral("已经存在！"));
        QCOMPARE(box.icon, Mb::Icon::Warning);
    }
    QVERIFY(Forms::isLoaded<ExportWindow>());
}

void TestExportWindow::sourceOptionKeepsSelectedDestination()
{
    TestEnv env;
    UserRecords::fill(UserRecords::three());
    ExportWindow* w = openWindow();
    // Choosing Excel and then the source option must not reset the destination to the .mdb
    // default. outuser.XLS stays in the box and is the file written.
    click(w, "Option4");
    click(w, "Option1");
    QCOMPARE(destination(w), env.path() + QStringLiteral("/output/outuser.XLS"));
    // The only source stays selected, clicked again or pressed with Space.
    auto* source = control<QRadioButton>(w, "Option1");
    QVERIFY(source->isChecked());
    click(w, "Option1");
    QVERIFY(source->isChecked());
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Space);
    QVERIFY(source->isChecked());
    QVERIFY(control<QRadioButton>(w, "Option4")->isChecked());
    QCOMPARE(destination(w), env.path() + QStringLiteral("/output/outuser.XLS"));
    exportWith(env, w);
    QVERIFY_HOST(env.host());
    QVERIFY(QFileInfo::exists(env.file(QStringLiteral("output/outuser.XLS"))));
}

void TestExportWindow::formatByKeys()
{
    // Tab enters the formats on the one chosen, and an arrow chooses the next with its destination.
    TestEnv env;
    ExportWindow* w = openWindow();
    // Key clicks go to the window handle, so the window must be active before focus can follow
    // them.
    QVERIFY(QTest::qWaitForWindowActive(w));
    control<QRadioButton>(w, "Option1")->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(w, "Option6"));
    // Left moves from Option6 to Option5 and checks it, which rewrites the destination to .HTM.
    QTest::keyClick(w->windowHandle(), Qt::Key_Left);
    QVERIFY(control<QRadioButton>(w, "Option5")->isChecked());
    QCOMPARE(destination(w), env.path() + QStringLiteral("/output/outuser.HTM"));
    // Tab leaves the format group for Text1, and Shift+Backtab comes back to the format now
    // checked, Option5.
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "Text1"));
    QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control<QRadioButton>(w, "Option5"));
}

// 501 records is one over the limit named in the warning, so the window unloads itself instead of
// exporting. Deletion is deferred, so QTRY_VERIFY waits on the QPointer. The output folder, hidden
// files included, stays empty, so nothing was partly written.
void TestExportWindow::refusesMoreThanLimit()
{
    TestEnv env;
    UserRecords::fill(UserRecords::many(501));
    QPointer<ExportWindow> w = openWindow();
    const ScriptedHost::Box box = exportWith(env, w);
    QVERIFY_HOST(env.host());
    QCOMPARE(box.prompt, QStringLiteral("系统无法导出超过500条数据的数据库！"));
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.icon, Mb::Icon::Warning);
    QVERIFY(!Forms::isLoaded<ExportWindow>());
    QTRY_VERIFY(w.isNull());
    QCOMPARE(QDir(env.file(QStringLiteral("output"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each row's failure name selects a setup step in failures(). A missing output folder yields only
// the generic unknown-error text. Database problems name the file and the reason, and end with
// 没有导出.
void TestExportWindow::failures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output folder") << "no output folder"
                                      << "Option5"
                                      << "发生未知错误！";
    QTest::newRow("no template") << "no template"
                                 << "Option6"
                                 << "数据库文件 template/outuser.pvq 无法使用：找不到这个文件。没有导出！";
    QTest::newRow("template holding table transistor")
        << "template holding table transistor"
        << "Option6"
        << "数据库文件 template/outuser.pvq 无法使用：数据库中已有数据表 transistor。没有导出！";
    QTest::newRow("no user database") << "no user database"
                                      << "Option3"
                                      << "数据库文件 user.pvq 无法使用：找不到这个文件。没有导出！";
    QTest::newRow("value outside GBK")
        << "Hangul"
        << "Option3"
        << "第2条记录的“性质”含有dBase文件的GBK编码无法表示的字符“한”，没有导出任何数据！";
}

void TestExportWindow::failures()
{
    QFETCH(QString, failure);
    QFETCH(QString, option);
    QFETCH(QString, message);
    TestEnv env;
    QList<QVariantList> records = UserRecords::three();
    // Index 1 is the second record, which the message reports as 第2条; the value at index 3 is
    // reported under the field the message names. The first character GBK can't hold is quoted.
    if (failure == QLatin1String("Hangul"))
        records[1][3] = QStringLiteral("한국");
    UserRecords::fill(records);
    if (failure == QLatin1String("no output folder"))
        QVERIFY(QDir(env.file(QStringLiteral("output"))).removeRecursively());
    if (failure == QLatin1String("no template"))
        QVERIFY(QFile::remove(DbFiles::templatePath()));
    // Creating a transistor table inside the template makes the template unusable as a target, as
    // the expected message states.
    if (failure == QLatin1String("template holding table transistor"))
        Database::open(DbFiles::templatePath(), QString())
            ->exec(QStringLiteral("create table transistor (x)"));
    if (failure == QLatin1String("no user database"))
        QVERIFY(QFile::remove(DbFiles::userPath()));

    ExportWindow* w = openWindow();
    click(w, qPrintable(option));
    const ScriptedHost::Box box = exportWith(env, w);
    QVERIFY_HOST(env.host());
    QCOMPARE(box.prompt, message);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.icon, Mb::Icon::Warning);
    // Unlike the over-limit case, a failed export keeps the window loaded so the user can try
    // again.
    QVERIFY(Forms::isLoaded<ExportWindow>());
}

void TestExportWindow::closing_data()
{
    // Both the 取消 button and the title-bar close box must unload the form and let it be deleted.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

void TestExportWindow::closing()
{
    QFETCH(bool, closeBox);
    TestEnv env;
    QPointer<ExportWindow> w = openWindow();
    // close() sends the close event that the title-bar box would.
    if (closeBox)
        w->close();
    else
        click(w, "Command3");
    QVERIFY(!Forms::isLoaded<ExportWindow>());
    QTRY_VERIFY(w.isNull());
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
