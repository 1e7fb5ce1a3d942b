// The main window's windows without the mouse: each opened, used and closed by keys sent to the
// window that has the keyboard, as the user's keys are.

#include "core/dbfiles.h"
#include "core/globals.h"
#include "entry/codetablewindow.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "entry/pictureviewer.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/exportwindow.h"
#include "maintenance/mergewindow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "query/detailwindow.h"
#include "query/picturepreview.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/maintenancewindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "support/controls.h"
#include "support/recordfixture.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

// A key as the keyboard sends it: to the window that has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    QVERIFY(window);
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The focus widget by its given name; a grid's table by the grid's.
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* grid = qobject_cast<DataGrid*>(p))
            return grid->objectName();
    }
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tab pressed until the focus comes back where it started: the names of the controls on the way.
QStringList tabRound(int limit = 40)
{
    QWidget* start = QApplication::focusWidget();
    QStringList visited;
    for (int i = 0; i < limit; ++i) {
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        visited << focusName();
    }
    return visited;
}

bool waitActive(QWidget* w)
{
    return QTest::qWaitForWindowActive(w->window());
}
} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sideToolbarByKeys();
    void maintenanceWindowByKeys();
    void shownWindowFocusesItsFirstControl_data();
    void shownWindowFocusesItsFirstControl();
    void tabWrapsWithoutTheFrame();
    void ctrlTabKeepsEachChildsFocus();
    void narrowQueryWindowShowsTheFocus();
    void returnOnGridOpensDetails_data();
    void returnOnGridOpensDetails();
    void detailWindowByKeys();
    void textViewTabsOnlyWhatShows();
    void aboutBoxClosesByKey_data();
    void aboutBoxClosesByKey();
    void escClosesToolWindows_data();
    void escClosesToolWindows();
    void pictureWindowGivesTheKeysToThePicture_data();
    void pictureWindowGivesTheKeysToThePicture();
    void simpleWindowAndBack();
    void modalAboveOnTopWindows();
    void parametricRunGivesTheTargetTheKeys();

private:
    std::unique_ptr<TestEnv> m_env;
    MainWindow* m_main = nullptr;
};

void TestWindowKeys::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    SettingsFixture::writeRow({{"toolbfix", "0"}, {"showwin", "1"}, {"easyshow", "1"}});
    m_env->host().setFailTestOnUnplanned(false); // the main window's own start-up is not under test
    m_main = activeMainWindow();
    if (!m_main)
        QSKIP("no window activation on this platform");
    m_env->host().reset();
    m_env->host().setFailTestOnUnplanned(true);
}

void TestWindowKeys::cleanup()
{
    m_env.reset();
}

// Unpinned, the side toolbar is reached from the top toolbar by Tab: it shows, the focus walks it,
// its pin and its menu work by key, and Esc hides it and gives the focus back.
void TestWindowKeys::sideToolbarByKeys()
{
    QWidget* bar = control<QWidget>(m_main, "Picture2");
    QTableView* grid = control<DataGrid>(Forms::get<QueryWindow1>(), "DataGrid1")->view();
    grid->setFocus(Qt::MouseFocusReason);
    QVERIFY(bar->isHidden());

    press(Qt::Key_F10);
    QCOMPARE(focusName(), QStringLiteral("axButton1"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Picture2"));
    QVERIFY(bar->isVisible());
    press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("axButton13")); // the pin
    press(Qt::Key_Return);
    QVERIFY(globals().toolbarPinned);
    QCOMPARE(control<AxButton>(m_main, "axButton13")->text(), QStringLiteral("★ "));
    press(Qt::Key_Space);
    QVERIFY(!globals().toolbarPinned);
    QVERIFY(bar->isVisible()); // unpinned by the button, it stays while the focus is on it

    // The buttons, top to bottom, round to the bar itself.
    const QStringList down = {"axButton14", "axButton15", "axButton23", "axButton16", "axButton21",
                              "axButton17", "axButton18", "axButton20", "axButton19", "Picture2"};
    QStringList visited;
    for (int i = 0; i < down.size(); ++i) {
        press(Qt::Key_Down);
        visited << focusName();
    }
    QCOMPARE(visited, down);

    // Its right-button menu by the Menu key, on the bar and on a button.
    Popup::clearLast();
    press(Qt::Key_Menu);
    QCOMPARE(Popup::last(), control<QMenu>(m_main, "settoolbar"));
    Popup::last()->close();
    press(Qt::Key_Up); // 退出程序
    Popup::clearLast();
    press(Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(Popup::last(), control<QMenu>(m_main, "settoolbar"));
    Popup::last()->close();

    // A menu button opens its menu beside itself.
    press(Qt::Key_Up);
    press(Qt::Key_Up); // 高级查询
    QCOMPARE(focusName(), QStringLiteral("axButton18"));
    press(Qt::Key_Return);
    QCOMPARE(Popup::last(), control<QMenu>(m_main, "gkji"));
    QTRY_VERIFY(Popup::last()->isVisible());
    QVERIFY(!Popup::last()->geometry().intersects(
        QRect(control<AxButton>(m_main, "axButton20")->mapToGlobal(QPoint(0, 0)),
              control<AxButton>(m_main, "axButton20")->size())));
    Popup::last()->close();

    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(bar->isHidden());

    // A button that shows a window gives it the keyboard, and the bar goes.
    press(Qt::Key_F10);
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Down); // 查询窗体1
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(bar->isHidden());

    // Pinned by key, it stays when the focus leaves it.
    press(Qt::Key_F10);
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(bar->isVisible());
}

// Enter on the side toolbar itself does what its double-click does; the maintenance window works and
// closes by key.
void TestWindowKeys::maintenanceWindowByKeys()
{
    press(Qt::Key_F10);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Picture2"));
    press(Qt::Key_Return);
    QCOMPARE(m_env->modalShown(), QStringList{"MaintenanceWindow"});
    QVERIFY(!Forms::isLoaded<QueryWindow1>());
    MaintenanceWindow* w = Forms::slot<MaintenanceWindow>();
    QVERIFY(waitActive(w));
    QCOMPARE(focusName(), QStringLiteral("Command2"));

    m_env->host().expectBox(Mb::OK, QStringLiteral("欢迎用语已经恢复！"));
    press(Qt::Key_Return);
    QVERIFY_HOST(m_env->host());
    press(Qt::Key_Escape);
    QVERIFY(!Forms::isLoaded<MaintenanceWindow>());
}

void TestWindowKeys::shownWindowFocusesItsFirstControl_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::newRow("查询窗口2") << "win2"
                               << "chaxun2"
                               << "DataGrid1";
    QTest::newRow("查询窗口1, the model box left last") << "win1"
                                                        << "chaxun"
                                                        << "Text1";
    QTest::newRow("查询1") << "axButton10"
                           << "chaxun"
                           << "DataGrid1";
    QTest::newRow("查询2") << "axButton11"
                           << "chaxun2"
                           << "DataGrid1";
}

// A query window shown by a command gets the focus on a control of its own, never on its bare
// client area: the control it had last, else its first one.
void TestWindowKeys::shownWindowFocusesItsFirstControl()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, focus);
    if (focus == QLatin1String("Text1"))
        control<QLineEdit>(Forms::get<QueryWindow1>(), "Text1")->setFocus(Qt::MouseFocusReason);
    // Another window in front first, so that the command has something to bring back.
    control<QAction>(m_main, "win2")->trigger();
    control<QAction>(m_main, "inform")->trigger();
    if (command.startsWith(QLatin1String("axButton")))
        control<AxButton>(m_main, command)->click();
    else
        control<QAction>(m_main, command)->trigger();

    QWidget* now = QApplication::focusWidget();
    QVERIFY(now);
    QCOMPARE(now->window(), static_cast<QWidget*>(m_main));
    auto* sub = qobject_cast<QMdiSubWindow*>(Forms::activeMdiChild()->parentWidget());
    QCOMPARE(Forms::activeMdiChild()->objectName(), window);
    QVERIFY(Forms::activeMdiChild()->isAncestorOf(now));
    QCOMPARE(focusName(), focus);
    QVERIFY(!sub->isMinimized());
}

// Tab that wraps round inside a child window goes from its last control to its first, never through
// the child's frame (a screen reader would name the frame after the control).
void TestWindowKeys::tabWrapsWithoutTheFrame()
{
    QueryWindow1* q = Forms::get<QueryWindow1>();
    QStringList reached;
    const auto record = connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* now) {
        reached << (now ? QString::fromLatin1(now->metaObject()->className()) : QStringLiteral("(none)"));
    });
    control<QPushButton>(q, "Command4")->setFocus(Qt::MouseFocusReason); // 高级查询, the last
    reached.clear();
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("DataGrid1"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Command4"));
    disconnect(record);
    QVERIFY2(!reached.contains(QStringLiteral("ChildFrame")), qPrintable(reached.join(' ')));
}

// Ctrl+Tab between maximised child windows: each comes back with the focus on the control it had.
void TestWindowKeys::ctrlTabKeepsEachChildsFocus()
{
    control<QAction>(m_main, "win1")->trigger();
    control<QAction>(m_main, "win2")->trigger();
    QueryWindow1* one = Forms::get<QueryWindow1>();
    QueryWindow2* two = Forms::get<QueryWindow2>();
    QCOMPARE(two->frameState(), Form::FrameState::Maximized);
    QWidget* twoFocus = QApplication::focusWidget();
    QVERIFY(twoFocus && two->isAncestorOf(twoFocus));
    QStringList reached;
    const auto record = connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* now) {
        if (now)
            reached << now->window()->objectName() + QLatin1Char('/') + focusName();
    });
    const auto ctrlTab = [] {
        QWindow* window = QApplication::focusWidget()->window()->windowHandle();
        QTest::keyPress(window, Qt::Key_Control);
        QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
    };
    ctrlTab();
    QVERIFY(one->isAncestorOf(QApplication::focusWidget()));
    ctrlTab();
    disconnect(record);
    QCOMPARE(QApplication::focusWidget(), twoFocus);
    // Nothing on the way but the other window's control.
    QCOMPARE(reached.size(), 2);
}

// Query window 1 made narrow: its buttons lie over the model box and the database choice, and
// whichever control Tab reaches is not covered by another.
void TestWindowKeys::narrowQueryWindowShowsTheFocus()
{
    control<QAction>(m_main, "win1")->trigger();
    QueryWindow1* q = Forms::get<QueryWindow1>();
    q->setFrameState(Form::FrameState::Normal);
    q->frame()->resize(twipsToPx(6000), q->frame()->height());
    QLineEdit* model = control<QLineEdit>(q, "Text1");
    QVERIFY(control<QPushButton>(q, "Command1")->geometry().intersects(model->geometry()));
    model->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 7; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* strip = control<QWidget>(q, "Frame1");
        QWidget* placed = focus;
        while (placed->parentWidget() && placed->parentWidget() != strip)
            placed = placed->parentWidget();
        if (placed->parentWidget() == strip) {
            const QRect at(focus->mapTo(strip, QPoint(0, 0)), focus->size());
            const QObjectList stack = strip->children(); // bottom to top
            for (qsizetype k = stack.indexOf(placed) + 1; k < stack.size(); ++k) {
                auto* above = qobject_cast<QWidget*>(stack.at(k));
                QVERIFY2(!above || !above->isVisible() || !above->geometry().intersects(at),
                         qPrintable(focusName() + " under " + above->objectName()));
            }
        }
        press(Qt::Key_Tab);
    }
}

void TestWindowKeys::returnOnGridOpensDetails_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("query window 1") << "chaxun";
    QTest::newRow("query window 2") << "chaxun2";
    QTest::newRow("input window") << "zhuyao";
}

// Return on a row of a record grid opens that record's details, as the double-click does; on a grid
// without rows it opens nothing.
void TestWindowKeys::returnOnGridOpensDetails()
{
    QFETCH(QString, window);
    Form* w = nullptr;
    if (window == QLatin1String("zhuyao")) {
        RecordFixture::insert(DbFiles::userPath(), {RecordFixture::record(QStringLiteral("U1")),
                                                    RecordFixture::record(QStringLiteral("U2"))});
        control<QAction>(m_main, "inform")->trigger();
        w = Forms::get<InputWindow>();
        Forms::get<InputWindow>()->refreshList();
    } else {
        control<QAction>(m_main, window == QLatin1String("chaxun") ? "win1" : "win2")->trigger();
        w = window == QLatin1String("chaxun") ? static_cast<Form*>(Forms::get<QueryWindow1>())
                                              : static_cast<Form*>(Forms::get<QueryWindow2>());
    }
    DataGrid* grid = control<DataGrid>(w, "DataGrid1");
    QVERIFY(grid->model()->rowCount() > 1);
    grid->view()->setFocus(Qt::MouseFocusReason);
    grid->view()->setCurrentIndex(grid->model()->index(1, 0));
    const QString model = grid->model()->index(1, 0).data().toString();

    press(Qt::Key_Return);
    QVERIFY(Forms::isLoaded<DetailWindow>());
    QCOMPARE(Forms::get<DetailWindow>()->fieldText(Transistor::Model).trimmed(), model);
    QVERIFY(Forms::get<DetailWindow>()->isVisible());

    // An empty grid: nothing to open.
    Forms::unload<DetailWindow>();
    RecordFixture::clear(window == QLatin1String("zhuyao") ? DbFiles::userPath() : DbFiles::systemPath());
    m_main->activateWindow(); // the detail window took the keyboard
    QVERIFY(waitActive(m_main));
    grid->view()->setFocus(Qt::MouseFocusReason);
    if (window == QLatin1String("zhuyao"))
        Forms::get<InputWindow>()->refreshList();
    else
        control<QPushButton>(w, "Command3")->click(); // 查看全部数据
    QCOMPARE(grid->model()->rowCount(), 0);
    press(Qt::Key_Return);
    QVERIFY(!Forms::isLoaded<DetailWindow>());
}

// The detail window by keys: its picture opens the preview and its menu, the query view keeps the
// focus in its band, and Esc closes the preview and the window.
void TestWindowKeys::detailWindowByKeys()
{
    QueryWindow1* q = Forms::get<QueryWindow1>();
    control<DataGrid>(q, "DataGrid1")->view()->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Return);
    DetailWindow* d = Forms::get<DetailWindow>();
    QVERIFY(waitActive(d));
    QCOMPARE(focusName(), QStringLiteral("Text1"));

    // Tab reaches the picture; Enter opens the preview, Esc closes it.
    for (int i = 0; i < 20 && focusName() != QLatin1String("Image1"); ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image1"));
    press(Qt::Key_Return);
    QVERIFY(Forms::isLoaded<PicturePreview>());
    PicturePreview* preview = Forms::get<PicturePreview>();
    QVERIFY(waitActive(preview));
    press(Qt::Key_Escape);
    QVERIFY(!Forms::isLoaded<PicturePreview>());

    // Its menu by the Menu key; Space opens the preview as well. (The window manager gives the
    // keyboard back to the detail window; the offscreen platform has none.)
    d->activateWindow();
    QVERIFY(waitActive(d));
    control<QLabel>(d, "Image1")->setFocus(Qt::TabFocusReason);
    Popup::clearLast();
    press(Qt::Key_Menu);
    QCOMPARE(Popup::last(), control<QMenu>(d, "iakj"));
    Popup::last()->close();
    press(Qt::Key_Space);
    QVERIFY(Forms::isLoaded<PicturePreview>());
    Forms::unload<PicturePreview>();

    // The query view: the focus goes to the band and stays in what can be seen there.
    d->activateWindow();
    QVERIFY(waitActive(d));
    control<QPushButton>(d, "Command2")->setFocus(Qt::TabFocusReason); // 转换到查询视图
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Text11"));
    const QStringList band = tabRound();
    QCOMPARE(band, (QStringList{"Option2", "Command1", "Command3", "Command4", "DataGrid1"}));
    QVERIFY(!control<QPlainTextEdit>(d, "Text13")->isVisible()); // cut off by the band
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Command3")); // 恢    复
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Command2"));
    QVERIFY(control<QPlainTextEdit>(d, "Text13")->isVisible());

    press(Qt::Key_Escape);
    QVERIFY(!Forms::isLoaded<DetailWindow>());
}

// In the text view Tab walks the text and the controls beside it, none of the boxes it covers.
void TestWindowKeys::textViewTabsOnlyWhatShows()
{
    DetailWindow* d = Forms::get<DetailWindow>();
    d->showWindow();
    QVERIFY(waitActive(d));
    control<QPushButton>(d, "cb1")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space); // 文本方式查看
    QCOMPARE(control<QPushButton>(d, "cb1")->text(), QStringLiteral("默认方式查看"));
    QCOMPARE(tabRound(), (QStringList{"RBox1", "Image1", "Command2", "Command5"}));
    press(Qt::Key_Space); // back to the detail view: the boxes again
    QCOMPARE(tabRound().first(), QStringLiteral("Text1"));
}

void TestWindowKeys::aboutBoxClosesByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The About box, opened from the help menu, holds the focus and closes on the keys of a click.
void TestWindowKeys::aboutBoxClosesByKey()
{
    QFETCH(int, key);
    control<QAction>(m_main, "about")->trigger();
    SplashWindow* about = Forms::get<SplashWindow>();
    QVERIFY(waitActive(about));
    QCOMPARE(focusName(), QStringLiteral("Image1"));
    press(Qt::Key_Tab); // nothing else to go to: the box keeps the keyboard
    QCOMPARE(focusName(), QStringLiteral("Image1"));
    press(Qt::Key(key));
    QVERIFY(!Forms::isLoaded<SplashWindow>());
}

void TestWindowKeys::escClosesToolWindows_data()
{
    QTest::addColumn<QString>("window");
    for (const char* w : {"detail", "preview", "parametric", "export", "merge", "code tables",
                          "picture browser", "picture viewer", "file chooser", "maintenance"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// Esc closes every tool window as its close box does (the picture browser's hides it).
void TestWindowKeys::escClosesToolWindows()
{
    QFETCH(QString, window);
    const QHash<QString, std::function<Form*()>> open = {
        {"detail", [] { return Forms::get<DetailWindow>(); }},
        {"preview", [] { return Forms::get<PicturePreview>(); }},
        {"parametric", [] { return Forms::get<ParametricQueryWindow>(); }},
        {"export", [] { return Forms::get<ExportWindow>(); }},
        {"merge", [] { return Forms::get<MergeWindow>(); }},
        {"code tables", [] { return Forms::get<CodeTableWindow>(); }},
        {"picture browser", [] { return Forms::get<PictureBrowser>(); }},
        {"picture viewer", [] { return Forms::get<PictureViewer>(); }},
        {"file chooser", [] { return Forms::get<ComparatorFileChooser>(); }},
        {"maintenance", [] { return Forms::get<MaintenanceWindow>(); }},
    };
    QPointer<Form> w = open.value(window)();
    w->showWindow();
    w->activate();
    QVERIFY(waitActive(w));
    QVERIFY(QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!w || !w->isVisible());
}

void TestWindowKeys::pictureWindowGivesTheKeysToThePicture_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("图片预览") << "preview"
                              << "外形视图";
    QTest::newRow("查看") << "viewer"
                          << "图片12";
}

// A window that holds nothing but a picture gives the keyboard to the picture, which a screen
// reader then names, rather than to the bare window.
void TestWindowKeys::pictureWindowGivesTheKeysToThePicture()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    globals().curSysPic = 12;
    Form* w = window == QLatin1String("preview") ? static_cast<Form*>(Forms::get<PicturePreview>())
                                                 : static_cast<Form*>(Forms::get<PictureViewer>());
    w->showWindow();
    w->activate();
    QVERIFY(waitActive(w));
    QCOMPARE(focusName(), QStringLiteral("Image1"));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), name);
    QVERIFY(picture->state().focused);
    press(Qt::Key_Tab); // nothing else to go to
    QCOMPARE(focusName(), QStringLiteral("Image1"));
}

// The simple window by keys: opened from the menu, searched with Enter, and left with 恢复, after
// which the main window's child windows are back as they were, the focus in one of them.
void TestWindowKeys::simpleWindowAndBack()
{
    control<QAction>(m_main, "win2")->trigger();
    control<QAction>(m_main, "easyform")->trigger();
    SimpleWindow* s = Forms::get<SimpleWindow>();
    QVERIFY(waitActive(s));
    QCOMPARE(focusName(), QStringLiteral("Text13"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2n3055"));
    press(Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(s, "Text1")->text(), QStringLiteral("2N3055"));
    for (int i = 0; i < 10 && focusName() != QLatin1String("Command2"); ++i) // 恢复, the last
        press(Qt::Key_Tab);
    press(Qt::Key_Return);
    QVERIFY(!Forms::isLoaded<SimpleWindow>());
    QVERIFY(waitActive(m_main));
    // The active child maximised as the client area shows it, none minimised.
    QCOMPARE(Forms::activeMdiChild(), static_cast<Form*>(Forms::get<QueryWindow2>()));
    QCOMPARE(Forms::activeMdiChild()->frameState(), Form::FrameState::Maximized);
    QVERIFY(Forms::get<QueryWindow1>()->frameState() != Form::FrameState::Minimized);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->isVisible() && Forms::activeMdiChild()->isAncestorOf(focus));
}

// A modal window, a message box and the About box show above the windows that stay on top, and
// only while one of those shows.
void TestWindowKeys::modalAboveOnTopWindows()
{
    MergeWindow* merge = Forms::get<MergeWindow>();
    merge->showModal();
    QVERIFY(!merge->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Forms::unload(merge);

    control<QAction>(m_main, "win1kj")->trigger(); // the parametric query, on top
    QVERIFY(Forms::get<ParametricQueryWindow>()->isVisible());
    merge = Forms::get<MergeWindow>();
    merge->showModal();
    QVERIFY(merge->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(merge->isVisible());
    Forms::unload(merge);

    control<QAction>(m_main, "about")->trigger();
    SplashWindow* about = Forms::get<SplashWindow>();
    QVERIFY(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(about->isVisible());
}

// A run of the parametric query shows its target with the keyboard in it, the parametric window
// staying in front.
void TestWindowKeys::parametricRunGivesTheTargetTheKeys()
{
    control<QAction>(m_main, "win1kj")->trigger();
    ParametricQueryWindow* p = Forms::get<ParametricQueryWindow>();
    QVERIFY(QTest::qWaitForWindowActive(p));
    auto* run = control<QPushButton>(p, "Command9");
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Space);
    QTRY_COMPARE(QApplication::activeWindow(), m_main);
    QueryWindow1* target = Forms::get<QueryWindow1>();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && target->isAncestorOf(focus));
    QVERIFY(p->isVisible());
    QVERIFY_HOST(m_env->host());
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
