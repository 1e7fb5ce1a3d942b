#include "core/dbfiles.h"
#include "core/globals.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "entry/pictureviewer.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "storage/textfile.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>

namespace {

std::shared_ptr<Database> userpicDb()
{
    return Database::open(DbFiles::userpicPath(), DbFiles::password(), QStringLiteral("picture"));
}

QString slotEntry(int n)
{
    return userpicDb()->scalar(QStringLiteral("select pic from picture where name = ?"), {n}).toString();
}

// The viewer as it first shows. A window manager takes the position asked for by then, and puts a
// window without one where it likes.
struct ViewerAtShow : QObject
{
    bool shown = false;
    bool positionAsked = false;
    QRect frame;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* v = qobject_cast<PictureViewer*>(watched);
        if (v && event->type() == QEvent::Show && !shown) {
            shown = true;
            positionAsked = v->testAttribute(Qt::WA_Moved);
            frame = v->frameGeometry();
        }
        return false;
    }
};

void setSlotEntry(int n, const QVariant& entry)
{
    userpicDb()->exec(QStringLiteral("update picture set pic = ? where name = ?"), {entry, n});
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A JPEG file of the user's, outside the program's picture folder.
QString userPicture(const TestEnv& env, const QString& name, const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = env.file(name);
    image.save(path, "JPG");
    return path;
}

// A key as the keyboard sends it: to the window that has the keyboard, which hands it to its focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus->window()->windowHandle(), key, modifiers);
}

QString focusName()
{
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() + w->property("Index").toString() : QStringLiteral("(none)");
}

} // namespace

class TestPictureBrowser : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsEverything();
    void pickBuiltIn_data();
    void pickBuiltIn();
    void fillSlot_data();
    void fillSlot();
    void pickFilledSlot();
    void slotMenu_data();
    void slotMenu();
    void emptySlot_data();
    void emptySlot();
    void loadFailure_data();
    void loadFailure();
    void databaseFailureNamesTheFile_data();
    void databaseFailureNamesTheFile();
    void closeBoxOnlyHides();
    void viewer();
    void byKeys();
};

void TestPictureBrowser::loadShowsEverything()
{
    TestEnv env;
    const QByteArray zeroBefore = bytes(env.file(QStringLiteral("pic/0.jpg")));
    setSlotEntry(3, QString()); // an empty entry counts as an empty slot
    PictureBrowser* t = Forms::get<PictureBrowser>();
    QVERIFY_HOST(env.host());
    QCOMPARE(t->windowTitle(), QStringLiteral("图片浏览"));
    QVERIFY(t->windowFlags() & Qt::WindowStaysOnTopHint);
    for (int n = 0; n < 60; ++n)
        QVERIFY2(!control<QLabel>(t, "Image1", n)->pixmap().isNull(), qPrintable(QString::number(n)));
    for (int n = 0; n < 20; ++n) {
        QVERIFY(!control<QLabel>(t, "Image2", n)->pixmap().isNull());
        QCOMPARE(t->slotFile(n), QStringLiteral("no.jpg"));
        QVERIFY(!t->slotFilled(n));
    }
    // The browser reads the built-in picture files and writes none of them.
    QCOMPARE(bytes(env.file(QStringLiteral("pic/0.jpg"))), zeroBefore);

    QCOMPARE(control<QTabWidget>(t, "SSTab1")->count(), 4);
    QCOMPARE(control<QTabWidget>(t, "SSTab1")->tabText(3), QStringLiteral("用户自定义区"));
    // Tab 1 ascends from 0, tabs 2 and 3 descend from 39 and 59; the user slots ascend.
    const QPoint topLeft = control<QLabel>(t, "Image1", 0)->pos();
    const QPoint bottomRight = control<QLabel>(t, "Image1", 19)->pos();
    QCOMPARE(control<QLabel>(t, "Image1", 39)->pos(), topLeft);
    QCOMPARE(control<QLabel>(t, "Image1", 20)->pos(), bottomRight);
    QCOMPARE(control<QLabel>(t, "Image1", 59)->pos(), topLeft);
    QCOMPARE(control<QLabel>(t, "Image1", 40)->pos(), bottomRight);
    QCOMPARE(control<QLabel>(t, "Image2", 0)->pos(), topLeft);
    QCOMPARE(control<QLabel>(t, "Image1", 39)->parentWidget(), control<QTabWidget>(t, "SSTab1")->widget(1));
    QCOMPARE(control<QLabel>(t, "Image1", 59)->parentWidget(), control<QTabWidget>(t, "SSTab1")->widget(2));
    QCOMPARE(control<QLabel>(t, "Image2", 19)->parentWidget(), control<QTabWidget>(t, "SSTab1")->widget(3));
    QCOMPARE(control<QLabel>(t, "Image1", 0)->size(), QSize(twipsToPx(1575), twipsToPx(1395)));

    // The controls keep the names they were given; an array's boxes share theirs, told apart by Index.
    QCOMPARE(t->objectName(), QStringLiteral("tupian"));
    QCOMPARE(t->findChild<QTabWidget*>(QStringLiteral("SSTab1")), control<QTabWidget>(t, "SSTab1"));
    const QList<QLabel*> builtIn = t->findChildren<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(builtIn.size(), 60);
    QCOMPARE(t->findChildren<QLabel*>(QStringLiteral("Image2")).size(), 20);
    for (QLabel* box : builtIn)
        QCOMPARE(control<QLabel>(t, "Image1", box->property("Index").toInt()), box);
    QCOMPARE(t->findChild<QAction*>(QStringLiteral("enter")), control<QAction>(t, "enter"));
    QCOMPARE(t->findChild<QAction*>(QStringLiteral("tihr")), control<QAction>(t, "tihr"));
}

void TestPictureBrowser::pickBuiltIn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("viewerAfter");
    QTest::newRow("double-click 0") << 0 << false << false;
    QTest::newRow("double-click 59") << 59 << false << false;
    QTest::newRow("menu 45") << 45 << true << true;
}

void TestPictureBrowser::pickBuiltIn()
{
    QFETCH(int, index);
    QFETCH(bool, byMenu);
    QFETCH(bool, viewerAfter);
    TestEnv env;
    InputWindow* input = Forms::get<InputWindow>();
    PictureBrowser* t = Forms::get<PictureBrowser>();
    t->showWindow();
    t->openViewer(); // a viewer is open
    QVERIFY(Forms::isLoaded<PictureViewer>());

    if (byMenu) {
        t->builtInPressed(index, Qt::RightButton);
        QCOMPARE(Popup::last(), control<QMenu>(t, "iakj"));
        control<QAction>(t, "enter")->trigger();
    } else {
        control<QTabWidget>(t, "SSTab1")->setCurrentIndex(index / 20);
        // A double-click begins with a press.
        QTest::mouseClick(control<QLabel>(t, "Image1", index), Qt::LeftButton);
        QTest::mouseDClick(control<QLabel>(t, "Image1", index), Qt::LeftButton);
    }
    QCOMPARE(globals().curSysPic, index);
    QCOMPARE(control<QLineEdit>(input, "Text4")->text(), QString::number(index));
    QVERIFY(!t->isVisible());
    QVERIFY(Forms::isLoaded<PictureBrowser>());
    QCOMPARE(Forms::isLoaded<PictureViewer>(), viewerAfter);
}

void TestPictureBrowser::fillSlot_data()
{
    QTest::addColumn<bool>("filledBefore");
    QTest::addColumn<int>("replaceAnswer"); // 0: no question expected
    QTest::addColumn<QString>("chosen");    // "cancel", "picture", "not a picture", "own file"
    QTest::addColumn<bool>("changed");      // the slot holds the chosen picture afterwards
    QTest::addColumn<bool>("diskFull");     // writing the slot's file fails

    QTest::newRow("empty slot, picture") << false << 0 << "picture" << true << false;
    QTest::newRow("empty slot, dialog cancelled") << false << 0 << "cancel" << false << false;
    QTest::newRow("empty slot, not a picture") << false << 0 << "not a picture" << false << false;
    QTest::newRow("empty slot, disk full") << false << 0 << "picture" << false << true;
    QTest::newRow("filled slot, replace OK") << true << int(Mb::OK) << "picture" << true << false;
    QTest::newRow("filled slot, replace Cancel") << true << int(Mb::Cancel) << "" << false << false;
    QTest::newRow("filled slot, its own file") << true << int(Mb::OK) << "own file" << false << false;
    QTest::newRow("filled slot, disk full") << true << int(Mb::OK) << "picture" << false << true;
}

void TestPictureBrowser::fillSlot()
{
    QFETCH(bool, filledBefore);
    QFETCH(int, replaceAnswer);
    QFETCH(QString, chosen);
    QFETCH(bool, changed);
    QFETCH(bool, diskFull);
    TestEnv env;
    const QString slotFile = env.file(QStringLiteral("pic/12user.jpg"));
    struct NoFault
    {
        ~NoFault() { setWriteFaultForTests({}); }
    } noFaultAfterwards;
    if (diskFull)
        setWriteFaultForTests(
            [](const QString& path) { return path.endsWith(QStringLiteral("12user.jpg")); });
    if (filledBefore) {
        QVERIFY(QFile::copy(env.file(QStringLiteral("pic/7.jpg")), slotFile));
        setSlotEntry(12, QStringLiteral("12user.jpg"));
    }
    const QByteArray fileBefore = bytes(slotFile);
    const QString entryBefore = slotEntry(12);
    const QString picture = userPicture(env, QStringLiteral("mine.jpg"), Qt::red);
    const QString notPicture = env.file(QStringLiteral("notes.jpg"));
    {
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
    }
    InputWindow* input = Forms::get<InputWindow>();
    control<QLineEdit>(input, "Text4")->setText(QStringLiteral("5"));
    PictureBrowser* t = Forms::get<PictureBrowser>();
    t->showWindow();

    if (replaceAnswer)
        env.host().expectBox(replaceAnswer, QStringLiteral("您确定要替换此图片吗?"));
    if (chosen == QLatin1String("cancel"))
        env.host().expectOpenFile(std::nullopt);
    else if (chosen == QLatin1String("picture"))
        env.host().expectOpenFile(picture);
    if (diskFull)
        env.host().expectBox(Mb::OK, QStringLiteral("图片复制失败：磁盘已满"));
    else if (chosen == QLatin1String("own file"))
        env.host().expectOpenFile(slotFile);
    else if (chosen == QLatin1String("not a picture")) {
        env.host().expectOpenFile(notPicture);
        env.host().expectBox(Mb::OK, QStringLiteral("不是有效的图片"));
    }

    if (filledBefore) {
        t->slotPressed(12, Qt::RightButton);
        control<QAction>(t, "tihr")->trigger();
    } else {
        QTest::mouseDClick(control<QLabel>(t, "Image2", 12), Qt::LeftButton);
    }
    QVERIFY_HOST(env.host());
    if (!env.host().fileRequests().isEmpty()) {
        QCOMPARE(env.host().fileRequests().last().filter, QStringLiteral("图片文件|*.jpg"));
        QCOMPARE(env.host().fileRequests().last().initialDir, env.path());
    }

    if (changed) {
        QCOMPARE(bytes(slotFile), bytes(picture));
        QCOMPARE(slotEntry(12), QStringLiteral("12user.jpg"));
        QCOMPARE(t->slotFile(12), QStringLiteral("12user.jpg"));
        QCOMPARE(control<QLabel>(t, "Image2", 12)->pixmap().toImage().pixelColor(20, 15).red() > 200, true);
    } else {
        QCOMPARE(bytes(slotFile), fileBefore);
        QCOMPARE(slotEntry(12),
                 chosen == QLatin1String("own file") ? QStringLiteral("12user.jpg") : entryBefore);
        QCOMPARE(t->slotFilled(12), filledBefore);
        QCOMPARE(QFile::exists(slotFile), filledBefore);
    }
    // Nothing half-written is left beside the pictures.
    QCOMPARE(QDir(env.file(QStringLiteral("pic")))
                 .entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
             QStringList());
    // Filling never picks: the browser stays and the picture code is unchanged.
    QVERIFY(t->isVisible());
    QCOMPARE(control<QLineEdit>(input, "Text4")->text(), QStringLiteral("5"));
}

void TestPictureBrowser::pickFilledSlot()
{
    TestEnv env;
    QVERIFY(QFile::copy(env.file(QStringLiteral("pic/7.jpg")), env.file(QStringLiteral("pic/12user.jpg"))));
    setSlotEntry(12, QStringLiteral("12user.jpg"));
    InputWindow* input = Forms::get<InputWindow>();
    input->show();
    PictureBrowser* t = Forms::get<PictureBrowser>();

    // From the menu: the focus does not move.
    t->showWindow();
    control<QLineEdit>(input, "Text1")->setFocus();
    t->slotPressed(12, Qt::RightButton);
    control<QAction>(t, "iaru")->trigger();
    QCOMPARE(control<QLineEdit>(input, "Text4")->text(), QStringLiteral("12user"));
    QVERIFY(!t->isVisible());
    QCOMPARE(input->focusWidget(), control<QLineEdit>(input, "Text1"));

    // By double-click: the focus goes on to the voltage value.
    control<QLineEdit>(input, "Text4")->clear();
    t->showWindow();
    QTest::mouseDClick(control<QLabel>(t, "Image2", 12), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(input, "Text4")->text(), QStringLiteral("12user"));
    QVERIFY(!t->isVisible());
    QCOMPARE(input->focusWidget(), control<QLineEdit>(input, "Text5"));
    // The input window itself gets the keyboard back, so typing goes on in the voltage box.
    QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(input, "Text5"));
}

void TestPictureBrowser::slotMenu_data()
{
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<bool>("filled");
    QTest::newRow("empty") << QVariant(QStringLiteral("no.jpg")) << false;
    QTest::newRow("empty entry") << QVariant(QString()) << false;
    QTest::newRow("filled") << QVariant(QStringLiteral("4user.jpg")) << true;
}

void TestPictureBrowser::slotMenu()
{
    QFETCH(QVariant, entry);
    QFETCH(bool, filled);
    TestEnv env;
    PictureBrowser* t = Forms::get<PictureBrowser>();
    setSlotEntry(4, entry); // the menu reads the table afresh
    Popup::clearLast();
    t->slotPressed(4, Qt::LeftButton);
    QVERIFY(!Popup::last());
    t->slotPressed(4, Qt::RightButton);
    QCOMPARE(Popup::last(), control<QMenu>(t, "edit"));
    QCOMPARE(t->menuSlot(), 4);
    QCOMPARE(control<QAction>(t, "del")->isEnabled(), filled);
    QCOMPARE(control<QAction>(t, "iaru")->isEnabled(), filled);
    QVERIFY(control<QAction>(t, "tihr")->isEnabled());
}

void TestPictureBrowser::emptySlot_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(Mb::OK);
    QTest::newRow("Cancel") << int(Mb::Cancel);
}

void TestPictureBrowser::emptySlot()
{
    QFETCH(int, answer);
    TestEnv env;
    const QString slotFile = env.file(QStringLiteral("pic/12user.jpg"));
    QVERIFY(QFile::copy(env.file(QStringLiteral("pic/7.jpg")), slotFile));
    setSlotEntry(12, QStringLiteral("12user.jpg"));
    PictureBrowser* t = Forms::get<PictureBrowser>();
    t->showWindow();
    t->slotPressed(12, Qt::RightButton);
    env.host().expectBox(answer, QStringLiteral("您确定要删除此图片吗?"));
    control<QAction>(t, "del")->trigger();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().title, QStringLiteral("警告"));
    QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKCancel);
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    if (answer != Mb::OK) {
        QVERIFY(QFile::exists(slotFile));
        QCOMPARE(slotEntry(12), QStringLiteral("12user.jpg"));
        QVERIFY(t->slotFilled(12));
        return;
    }
    QVERIFY(!QFile::exists(slotFile));
    QCOMPARE(slotEntry(12), QStringLiteral("no.jpg"));
    QCOMPARE(t->slotFile(12), QStringLiteral("no.jpg"));
    QCOMPARE(control<QLabel>(t, "Image2", 12)->pixmap().toImage(),
             QImage(env.file(QStringLiteral("pic/no.jpg")))
                 .convertToFormat(control<QLabel>(t, "Image2", 12)->pixmap().toImage().format()));
    // Empty again: a double-click asks for a file.
    env.host().expectOpenFile(std::nullopt);
    QTest::mouseDClick(control<QLabel>(t, "Image2", 12), Qt::LeftButton);
    QVERIFY_HOST(env.host());
}

void TestPictureBrowser::loadFailure_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Abort") << int(Mb::Abort);
    QTest::newRow("Retry") << int(Mb::Retry);
    QTest::newRow("Ignore") << int(Mb::Ignore);
}

void TestPictureBrowser::loadFailure()
{
    QFETCH(int, answer);
    TestEnv env;
    ActingHost host;
    setMessageHost(&host);
    // Slot 5 names a picture file that is not there.
    setSlotEntry(5, QStringLiteral("5user.jpg"));
    const QString missing = env.file(QStringLiteral("pic/5user.jpg"));
    host.expectBox(answer, QStringLiteral("5user.jpg"));
    // Retry with the file put back in the meantime loads the browser whole.
    host.onBox = [&] {
        if (answer == Mb::Retry)
            QFile::copy(env.file(QStringLiteral("pic/9.jpg")), missing);
    };
    PictureBrowser* t = Forms::get<PictureBrowser>();
    QVERIFY_HOST(host);
    QCOMPARE(host.lastBox().title, QStringLiteral("错误"));
    QCOMPARE(host.lastBox().buttons, Mb::Buttons::AbortRetryIgnore);
    QCOMPARE(host.lastBox().icon, Mb::Icon::Critical);

    switch (answer) {
    case Mb::Abort:
        QCOMPARE(env.endProgramCalls(), 1);
        break;
    case Mb::Retry:
        QCOMPARE(env.endProgramCalls(), 0);
        QCOMPARE(t->slotFile(5), QStringLiteral("5user.jpg"));
        QVERIFY(t->slotFilled(5));
        QVERIFY(!control<QLabel>(t, "Image2", 19)->pixmap().isNull());
        QVERIFY(t->windowFlags() & Qt::WindowStaysOnTopHint);
        break;
    case Mb::Ignore:
        QCOMPARE(env.endProgramCalls(), 0);
        // The slots before the failing one are loaded; no entry was read, and an unread entry
        // counts as an empty slot: a double-click asks for a file.
        QVERIFY(!control<QLabel>(t, "Image2", 4)->pixmap().isNull());
        QVERIFY(control<QLabel>(t, "Image2", 5)->pixmap().isNull());
        QCOMPARE(t->slotFile(0), QString());
        host.expectOpenFile(std::nullopt);
        t->slotDoubleClicked(0);
        QVERIFY_HOST(host);
        break;
    }
}

void TestPictureBrowser::databaseFailureNamesTheFile_data()
{
    QTest::addColumn<QString>("damage"); // empty: the file is removed
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("saveFails"); // slot 12 cannot be saved either
    QTest::newRow("missing") << ""
                             << "找不到这个文件。" << true;
    QTest::newRow("without column pic") << "alter table picture drop column pic"
                                        << "数据表 picture 缺少列“pic”。" << true;
    QTest::newRow("a slot's row gone") << "delete from picture where name = 19"
                                       << "数据表 picture 只有 19 条记录，少于 20 个图片位置。" << false;
    QTest::newRow("a slot numbered twice") << "update picture set name = 3 where name = 7"
                                           << "找不到第7号图片位置的记录。" << false;
}

// What goes wrong with userpic.pvq is told by the file's name and the cause, when a slot is saved
// and at the load.
void TestPictureBrowser::databaseFailureNamesTheFile()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    QFETCH(bool, saveFails);
    TestEnv env;
    const QString failure = QStringLiteral("数据库文件 userpic.pvq 无法使用：") + cause;
    const QString slotFile = env.file(QStringLiteral("pic/12user.jpg"));
    QVERIFY(QFile::copy(env.file(QStringLiteral("pic/7.jpg")), slotFile));
    setSlotEntry(12, QStringLiteral("12user.jpg"));
    PictureBrowser* t = Forms::get<PictureBrowser>();
    QVERIFY_HOST(env.host());
    // Closed and shown again, the browser opens the table again when it needs it.
    t->close();
    t->showWindow();
    if (damage.isEmpty())
        QVERIFY(QFile::remove(DbFiles::userpicPath()));
    else
        userpicDb()->exec(damage);
    t->slotPressed(12, Qt::RightButton);
    env.host().expectBox(Mb::OK, QStringLiteral("您确定要删除此图片吗?"));
    if (saveFails)
        env.host().expectBox(Mb::OK);
    control<QAction>(t, "del")->trigger();
    QVERIFY_HOST(env.host());
    if (saveFails) {
        QCOMPARE(env.host().lastBox().prompt, QStringLiteral("图片位置未能保存：") + failure);
        // The picture stays while the table does not say the slot is empty.
        QVERIFY(QFile::exists(slotFile));
    }

    Forms::unload(t);
    env.host().expectBox(Mb::Ignore);
    Forms::get<PictureBrowser>();
    QVERIFY_HOST(env.host());
    QCOMPARE(env.host().lastBox().prompt, failure);
    QCOMPARE(env.host().lastBox().title, QStringLiteral("错误"));
}

void TestPictureBrowser::closeBoxOnlyHides()
{
    TestEnv env;
    InputWindow* input = Forms::get<InputWindow>();
    PictureBrowser* t = Forms::get<PictureBrowser>();
    t->showWindow();
    control<QTabWidget>(t, "SSTab1")->setCurrentIndex(2);
    t->openViewer();
    t->close();
    QVERIFY(Forms::isLoaded<PictureBrowser>());
    QVERIFY(!t->isVisible());
    QVERIFY(!Forms::isLoaded<PictureViewer>());
    QVERIFY(!globals().picViewerOpen);
    QVERIFY(!t->slotTableOpen());

    // Shown again as it was left, without a load; the table opens again when it is needed.
    QTest::mouseDClick(control<QLineEdit>(input, "Text4"), Qt::LeftButton);
    QCOMPARE(Forms::get<PictureBrowser>(), t);
    QVERIFY(t->isVisible());
    QCOMPARE(control<QTabWidget>(t, "SSTab1")->currentIndex(), 2);
    t->slotPressed(1, Qt::RightButton);
    QVERIFY(t->slotTableOpen());

    // The main window's unload goes ahead.
    QVERIFY(Forms::unload<PictureBrowser>());
    QVERIFY(!Forms::isLoaded<PictureBrowser>());
}

void TestPictureBrowser::viewer()
{
    TestEnv env;
    PictureBrowser* t = Forms::get<PictureBrowser>();
    t->showWindow();
    t->builtInPressed(45, Qt::LeftButton);
    ViewerAtShow atShow;
    qApp->installEventFilter(&atShow);
    t->openViewer();
    qApp->removeEventFilter(&atShow);
    PictureViewer* v = Forms::get<PictureViewer>();
    QVERIFY(globals().picViewerOpen);
    QCOMPARE(v->windowTitle(), QStringLiteral("查看"));
    QCOMPARE(v->frameGeometry().topLeft(), QPoint(0, 0));
    const auto fitted = [](const QString& file) {
        const QSize s = QImage(file).size();
        return QSize(twipsToPx(pxToTwips(s.width()) + 120), twipsToPx(pxToTwips(s.height()) + 400));
    };
    // Placed and sized before it first shows, so that a window manager keeps the corner.
    QVERIFY(atShow.shown);
    QVERIFY(atShow.positionAsked);
    QCOMPARE(atShow.frame, QRect(QPoint(0, 0), fitted(env.file(QStringLiteral("pic/45.jpg")))));
    QCOMPARE(control<QLabel>(v, "Image1")->size(), QImage(env.file(QStringLiteral("pic/45.jpg"))).size());
    QCOMPARE(v->frameGeometry().size(), fitted(env.file(QStringLiteral("pic/45.jpg"))));
    // A screen reader names the picture as the browser names it.
    QCOMPARE(control<QLabel>(v, "Image1")->accessibleName(), QStringLiteral("图片45"));

    // Moving over a built-in picture shows it and refits; a missing file keeps the picture.
    QImage big(300, 200, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QVERIFY(big.save(env.file(QStringLiteral("pic/7.jpg")), "JPG"));
    QTest::mouseMove(control<QLabel>(t, "Image1", 7));
    t->showInViewer(7);
    QCOMPARE(control<QLabel>(v, "Image1")->size(), QSize(300, 200));
    QCOMPARE(v->frameGeometry().size(), fitted(env.file(QStringLiteral("pic/7.jpg"))));
    QVERIFY(QFile::remove(env.file(QStringLiteral("pic/8.jpg"))));
    t->showInViewer(8);
    QCOMPARE(control<QLabel>(v, "Image1")->size(), QSize(300, 200));
    QCOMPARE(control<QLabel>(v, "Image1")->accessibleName(), QStringLiteral("图片7"));

    // Opening again only moves it back to the corner.
    v->move(100, 100);
    t->builtInPressed(3, Qt::LeftButton);
    t->openViewer();
    QCOMPARE(Forms::get<PictureViewer>(), v);
    QCOMPARE(v->frameGeometry().topLeft(), QPoint(0, 0));
    QCOMPARE(control<QLabel>(v, "Image1")->size(), QSize(300, 200));

    // Closed: moving the mouse changes nothing; the next opening loads it with the last pressed.
    QVERIFY(Forms::unload<PictureViewer>());
    QVERIFY(!globals().picViewerOpen);
    t->showInViewer(7);
    QVERIFY(!Forms::isLoaded<PictureViewer>());
    t->openViewer();
    QCOMPARE(control<QLabel>(Forms::get<PictureViewer>(), "Image1")->size(),
             QImage(env.file(QStringLiteral("pic/3.jpg"))).size());
}

// Opened from the picture-code box by F4 or Alt+Down, the browser is used by keys alone: Return or
// Space does what the double-click does, the Menu key or Shift+F10 opens a picture's menu, and the
// open viewer shows the picture in focus while the keyboard stays in the browser.
void TestPictureBrowser::byKeys()
{
    TestEnv env;
    QImage big(300, 200, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QVERIFY(big.save(env.file(QStringLiteral("pic/2.jpg")), "JPG"));
    InputWindow* input = Forms::get<InputWindow>();
    input->showWindow();
    QVERIFY(QTest::qWaitForWindowActive(input));
    auto* pictureCode = control<QLineEdit>(input, "Text4");
    pictureCode->setFocus();
    QVERIFY(pictureCode->toolTip().contains(QStringLiteral("F4")));

    press(Qt::Key_F4);
    PictureBrowser* t = Forms::slot<PictureBrowser>();
    QVERIFY(t && t->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(t));
    QCOMPARE(focusName(), QStringLiteral("Image10"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image11"));
    press(Qt::Key_Menu);
    QMenu* menu = control<QMenu>(t, "iakj");
    QCOMPARE(Popup::last(), menu);
    QCOMPARE(globals().curSysPic, 1);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return); // 单独窗体查看
    QVERIFY(Forms::isLoaded<PictureViewer>());
    PictureViewer* v = Forms::get<PictureViewer>();
    QVERIFY(v->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), t);
    QCOMPARE(focusName(), QStringLiteral("Image11"));
    press(Qt::Key_Tab);
    QCOMPARE(control<QLabel>(v, "Image1")->size(), QSize(300, 200));
    press(Qt::Key_Return);
    QCOMPARE(pictureCode->text(), QStringLiteral("2"));
    QVERIFY(!t->isVisible());
    QVERIFY(!Forms::isLoaded<PictureViewer>());

    // A user slot: Space fills an empty one, its menu by Shift+F10 picks it.
    pictureCode->setFocus();
    QTRY_VERIFY(QApplication::activeWindow() == input);
    press(Qt::Key_Down, Qt::AltModifier);
    QVERIFY(t->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(t));
    // Ctrl+Tab turns the page with the focus going straight to a picture of the new page, neither
    // through the tab bar nor let go on the way: a screen reader hears that picture alone.
    QList<QWidget*> focused;
    const auto tracking =
        connect(qApp, &QApplication::focusChanged, t, [&](QWidget*, QWidget* now) { focused << now; });
    for (int tab = 0; tab < 3; ++tab)
        press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(control<QTabWidget>(t, "SSTab1")->currentIndex(), 3);
    QCOMPARE(focusName(), QStringLiteral("Image20"));
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(control<QTabWidget>(t, "SSTab1")->currentIndex(), 2);
    QCOMPARE(focusName(), QStringLiteral("Image159"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    disconnect(tracking);
    QCOMPARE(focusName(), QStringLiteral("Image20"));
    QCOMPARE(focused.size(), 5);
    QVERIFY(!focused.contains(control<QTabWidget>(t, "SSTab1")->tabBar()));
    env.host().expectOpenFile(userPicture(env, QStringLiteral("mine.jpg"), Qt::red));
    press(Qt::Key_Space);
    QVERIFY(t->slotFilled(0));
    QVERIFY(t->isVisible());
    press(Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(Popup::last(), control<QMenu>(t, "edit"));
    QMenu* slotMenu = control<QMenu>(t, "edit");
    QTRY_VERIFY(slotMenu->isVisible());
    QVERIFY(control<QAction>(t, "iaru")->isEnabled());
    QTest::keyClick(slotMenu, Qt::Key_Down);
    QTest::keyClick(slotMenu, Qt::Key_Down);
    QTest::keyClick(slotMenu, Qt::Key_Return); // 插入图片
    QCOMPARE(pictureCode->text(), QStringLiteral("0user"));
    QVERIFY(!t->isVisible());
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestPictureBrowser)
#include "tst_picturebrowser.moc"
