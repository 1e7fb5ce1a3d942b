#include "entry/inputwindow.h"
#include "maintenance/datacomparator.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/units.h"
#include "query/querywindow1.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// The main window's client area, where the child windows live.
QMdiArea* clientArea(MainWindow* m)
{
    return control<QMdiArea>(m, "clientArea");
}

// A shown main window of the given outer size, side toolbar pinned, no input hint.
MainWindow* shownMainWindow(QSize size)
{
    SettingsFixture::writeRow({{"toolbfix", "1"}, {"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    m->setFrameState(Form::FrameState::Normal);
    m->resize(size);
    m->showWindow();
    if (!QTest::qWaitForWindowExposed(m))
        return nullptr;
    return m;
}

// Query window 1 opened from the main window's menu, or null when it does not show.
QueryWindow1* openQueryWindow1(MainWindow* m)
{
    control<QAction>(m, "win1")->trigger();
    QueryWindow1* w = Forms::slot<QueryWindow1>();
    return w && w->isWindowShown() ? w : nullptr;
}

QPushButton* button(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// The whole control lies in the part of the client area that is on the screen.
bool shownWhole(MainWindow* m, QWidget* b)
{
    QWidget* viewport = clientArea(m)->viewport();
    const QRect inViewport(b->mapTo(viewport, QPoint(0, 0)), b->size());
    return viewport->rect().contains(inViewport) && b->visibleRegion().boundingRect() == b->rect();
}
} // namespace

class TestClientArea : public QObject
{
    Q_OBJECT
private slots:
    void childTallerThanTheAreaScrolls();
    void focusedControlScrollsIntoView();
    void focusedControlOfRestoredChildInView_data();
    void focusedControlOfRestoredChildInView();
    void childThatFitsDoesNotScroll();
    void arrangedChildrenTakeAnySize();
    void closedChildLeavesTheNextMaximised();
    void restoredChildByKeys();
    void restoredChildStandsInsideTheArea();
    void comparatorFitsTheClientArea_data();
    void comparatorFitsTheClientArea();
};

// The input window on an 800 x 600 screen: its buttons lie below the client area, which scrolls
// so that the user can reach them and click them.
void TestClientArea::childTallerThanTheAreaScrolls()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(800, 560));
    QVERIFY(m);
    QTest::mouseClick(control<AxButton>(m, "axButton4"), Qt::LeftButton);
    InputWindow* w = Forms::slot<InputWindow>();
    QVERIFY(w && w->isWindowShown());
    QCOMPARE(w->frameState(), Form::FrameState::Maximized);
    const QList<QPushButton*> buttons = {button(w, QStringLiteral("输入(&O)")),
                                         button(w, QStringLiteral("取消(&A)")),
                                         button(w, QStringLiteral("删除(&E)"))};
    for (QPushButton* b : buttons) {
        QVERIFY(b);
        QVERIFY(!shownWhole(m, b));
    }

    QScrollBar* bar = clientArea(m)->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    // Only as much as the controls need: the grid that follows the width does not widen it on and on.
    QTest::qWait(50);
    const QSize settled = w->frame()->size();
    QTest::qWait(50);
    QCOMPARE(w->frame()->size(), settled);
    QVERIFY(!clientArea(m)->horizontalScrollBar()->isVisible());
    // The user pages down through the scroll bar.
    for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    QCOMPARE(bar->value(), bar->maximum());
    for (QPushButton* b : buttons)
        QVERIFY2(shownWhole(m, b), qPrintable(b->text()));

    // A click at the button's place on the screen reaches it.
    QSignalSpy clicked(buttons.at(1), &QPushButton::clicked);
    const QPoint centre = buttons.at(1)->mapTo(m, buttons.at(1)->rect().center());
    QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 1);

    // Still whole after the main window grew and shrank again.
    m->resize(820, 600);
    m->resize(800, 560);
    QTRY_VERIFY(bar->isVisible());
    bar->setValue(bar->maximum());
    for (QPushButton* b : buttons)
        QVERIFY2(shownWhole(m, b), qPrintable(b->text()));
    QVERIFY_HOST(env.host());
}

// On the same screen, the keyboard reaches the buttons too: the area scrolls to each control that
// takes the focus, there and back.
void TestClientArea::focusedControlScrollsIntoView()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(800, 560));
    QVERIFY(m);
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    control<AxButton>(m, "axButton4")->click();
    InputWindow* w = Forms::slot<InputWindow>();
    QVERIFY(w && w->isWindowShown());
    QTRY_VERIFY(clientArea(m)->verticalScrollBar()->isVisible());
    auto* model = control<QLineEdit>(w, "Text1");
    model->setFocus();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget()->window()->windowHandle(), key, modifiers);
    };
    // Shift+Tab from the model box goes round to the buttons at the bottom of the window.
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!b || b->parentWidget()->objectName() != QLatin1String("Frame4"))
            continue;
        reached << b->text();
        QVERIFY2(shownWhole(m, b), qPrintable(b->text()));
    }
    QCOMPARE(reached, QStringList({"删除(&E)", "取消(&A)", "输入(&O)"}));
    // And back to the top.
    model->setFocus(Qt::TabFocusReason);
    const QRect inViewport(model->mapTo(clientArea(m)->viewport(), QPoint(0, 0)), model->size());
    QVERIFY(clientArea(m)->viewport()->rect().contains(inViewport));
    QVERIFY_HOST(env.host());
}

void TestClientArea::focusedControlOfRestoredChildInView_data()
{
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<QString>("arrangement"); // the view menu's command, or empty: restored by Alt+-
    QTest::newRow("restored, 800 x 600") << QSize(800, 560) << QString();
    QTest::newRow("cascaded, 800 x 600") << QSize(800, 560) << "cgdx";
    QTest::newRow("tiled horizontally, 800 x 600") << QSize(800, 560) << "uvpy";
    QTest::newRow("tiled vertically, 800 x 600") << QSize(800, 560) << "ivvi";
    QTest::newRow("restored, 1280 x 900") << QSize(1280, 860) << QString();
    QTest::newRow("tiled horizontally, 1280 x 900") << QSize(1280, 860) << "uvpy";
}

// Restored, cascaded or tiled, the input window is smaller than its controls: the keyboard reaches
// its buttons all the same, the window growing to hold them and the area scrolling to each, there
// and back. A restore or an arrangement leaves the keyboard where it was, and in view.
void TestClientArea::focusedControlOfRestoredChildInView()
{
    QFETCH(QSize, mainSize);
    QFETCH(QString, arrangement);
    TestEnv env;
    MainWindow* m = shownMainWindow(mainSize);
    QVERIFY(m);
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QVERIFY(openQueryWindow1(m));
    control<AxButton>(m, "axButton4")->click();
    InputWindow* w = Forms::slot<InputWindow>();
    QVERIFY(w && w->isWindowShown());
    QTest::qWait(20); // the client area settles with the new child maximised
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget()->window()->windowHandle(), key, modifiers);
    };
    // Restored by the keys, from the window's own menu, the keyboard staying where it was.
    const auto arrange = [&] {
        QWidget* focused = QApplication::focusWidget();
        if (arrangement.isEmpty()) {
            press(Qt::Key_Minus, Qt::AltModifier);
            QMenu* menu = qobject_cast<QMdiSubWindow*>(w->frame())->systemMenu();
            QTRY_VERIFY(menu->isVisible());
            QTest::keyClick(menu, Qt::Key_R);
        } else {
            control<QAction>(m, qPrintable(arrangement))->trigger();
        }
        QTRY_COMPARE(w->frameState(), Form::FrameState::Normal);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
    };
    arrange();
    if (QTest::currentTestFailed())
        return;
    auto* model = control<QLineEdit>(w, "Text1");
    model->setFocus(Qt::TabFocusReason);
    QVERIFY(model->hasFocus());
    // The window as it was made or arranged cuts its buttons off.
    QVERIFY(!shownWhole(m, button(w, QStringLiteral("输入(&O)"))));

    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!b || b->parentWidget()->objectName() != QLatin1String("Frame4"))
            continue;
        reached << b->text();
        QVERIFY2(shownWhole(m, b), qPrintable(b->text()));
        // Still so once the area has shown its scroll bars.
        QTest::qWait(10);
        QVERIFY2(shownWhole(m, b), qPrintable(b->text()));
    }
    QCOMPARE(reached, QStringList({"删除(&E)", "取消(&A)", "输入(&O)"}));
    QCOMPARE(w->frameState(), Form::FrameState::Normal);
    model->setFocus(Qt::TabFocusReason);
    QWidget* viewport = clientArea(m)->viewport();
    QVERIFY(viewport->rect().contains(QRect(model->mapTo(viewport, QPoint(0, 0)), model->size())));

    // Maximised, then arranged or restored again while the keyboard is in a box or on a button: it
    // stays there, in view all along, and the replacement models being typed go on at the caret.
    auto* replacements = control<QPlainTextEdit>(w, "Text10");
    const QList<QWidget*> targets = {replacements, button(w, QStringLiteral("输入(&O)"))};
    for (QWidget* target : targets) {
        target->setFocus(Qt::TabFocusReason);
        if (target == replacements)
            QTest::keyClicks(replacements, QStringLiteral("2SC1815"));
        w->setFrameState(Form::FrameState::Maximized);
        QTRY_VERIFY(shownWhole(m, target));
        QTest::qWait(20);
        arrange();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownWhole(m, target));
        if (target == replacements) {
            QTest::keyClicks(replacements, QStringLiteral("A"));
            QCOMPARE(replacements->toPlainText(), QStringLiteral("2SC1815A"));
        }
    }
    QVERIFY_HOST(env.host());
}

void TestClientArea::childThatFitsDoesNotScroll()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(1024, 740));
    QVERIFY(m);
    QueryWindow1* w = openQueryWindow1(m);
    QVERIFY(w);
    QTest::qWait(20);
    QVERIFY(!clientArea(m)->verticalScrollBar()->isVisible());
    QVERIFY(!clientArea(m)->horizontalScrollBar()->isVisible());
    QCOMPARE(w->frame()->size(), clientArea(m)->viewport()->size());
    QVERIFY_HOST(env.host());
}

// Tiled or minimised, a child takes the size and the place the arrangement gives it; maximised
// again, it keeps what its controls need.
void TestClientArea::arrangedChildrenTakeAnySize()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(800, 560));
    QVERIFY(m);
    control<AxButton>(m, "axButton4")->click();
    InputWindow* w = Forms::slot<InputWindow>();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->frame());
    QVERIFY(sub);
    QTRY_VERIFY(sub->height() > clientArea(m)->viewport()->height());
    // Scrolled down to its buttons first: the arrangement starts from the area's top left all the
    // same.
    QScrollBar* bar = clientArea(m)->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());

    control<QAction>(m, "uvpy")->trigger();
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), clientArea(m)->viewport()->size()));
    // So too after a cascaded child grew to show its buttons to the keyboard.
    control<QAction>(m, "cgdx")->trigger();
    control<QPushButton>(w, "Command1")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bar->value() > 0);
    control<QLineEdit>(w, "Text1")->setFocus(Qt::MouseFocusReason);
    control<QAction>(m, "uvpy")->trigger();
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), clientArea(m)->viewport()->size()));
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), clientArea(m)->viewport()->size()));
    w->setFrameState(Form::FrameState::Minimized);
    QVERIFY(sub->height() < 100);

    w->setFrameState(Form::FrameState::Maximized);
    QTRY_VERIFY(sub->height() > clientArea(m)->viewport()->height());
    QVERIFY_HOST(env.host());
}

// The child windows open maximised, and the one that comes to the front when another closes shows
// so too: never minimised to its caption in a corner.
void TestClientArea::closedChildLeavesTheNextMaximised()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(1280, 900));
    QVERIFY(m);
    QueryWindow1* query = openQueryWindow1(m);
    QVERIFY(query);
    control<AxButton>(m, "axButton4")->click();
    InputWindow* input = Forms::slot<InputWindow>();
    QVERIFY(input && input->isWindowShown());
    QTest::qWait(20);
    input->frame()->close();
    QTRY_VERIFY(!Forms::isLoaded<InputWindow>());
    QTRY_COMPARE(query->frameState(), Form::FrameState::Maximized);
    QCOMPARE(clientArea(m)->currentSubWindow(), query->frame());
    QVERIFY_HOST(env.host());
}

// A child window opened maximised comes back at the size it was made for when it is restored, and
// Alt+- opens its own menu, where the keys restore, move and size it.
void TestClientArea::restoredChildByKeys()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(1280, 900));
    QVERIFY(m);
    QueryWindow1* query = openQueryWindow1(m);
    QVERIFY(query);
    auto* sub = qobject_cast<QMdiSubWindow*>(query->frame());
    QVERIFY(sub);
    const QSize made(twipsToPx(11580), twipsToPx(5175));
    QVERIFY(sub->isMaximized());
    QTRY_VERIFY(QApplication::focusWidget() && query->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::AltModifier);
    QMenu* menu = sub->systemMenu();
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());

    query->setFrameState(Form::FrameState::Normal);
    QTRY_COMPARE(query->size(), made);
    QVERIFY_HOST(env.host());
}

// A child restored beside another one comes back inside the client area where it fits: Qt's
// placement put the input window beside query window 1, past the area's right edge.
void TestClientArea::restoredChildStandsInsideTheArea()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(1280, 900));
    QVERIFY(m);
    QueryWindow1* query = openQueryWindow1(m);
    QVERIFY(query);
    control<AxButton>(m, "axButton4")->click();
    InputWindow* input = Forms::slot<InputWindow>();
    QVERIFY(input && input->isWindowShown());
    QTRY_VERIFY(QApplication::focusWidget() && input->isAncestorOf(QApplication::focusWidget()));
    // Restored as a user does it: Alt+-, then 恢复.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMdiSubWindow*>(input->frame())->systemMenu();
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_R);
    QTRY_COMPARE(input->frameState(), Form::FrameState::Normal);
    const QRect area = clientArea(m)->viewport()->rect();
    QVERIFY(input->frame()->width() <= area.width());
    QVERIFY2(area.contains(input->frame()->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                       .arg(input->frame()->x())
                                                                       .arg(input->frame()->y())
                                                                       .arg(input->frame()->width())
                                                                       .arg(input->frame()->height())
                                                                       .arg(area.width())
                                                                       .arg(area.height())));
    QVERIFY_HOST(env.host());
}

void TestClientArea::comparatorFitsTheClientArea_data()
{
    // The main window maximised on screens of these sizes (less a panel).
    QTest::addColumn<QSize>("mainSize");
    QTest::newRow("1024 x 768") << QSize(1024, 738);
    QTest::newRow("1280 x 1024") << QSize(1280, 994);
    QTest::newRow("1366 x 768") << QSize(1366, 738);
    QTest::newRow("1920 x 1080") << QSize(1920, 1050);
}

// Maximised in the client area, both grids end at its bottom and nothing scrolls; the splitter
// bar opened keeps them there.
void TestClientArea::comparatorFitsTheClientArea()
{
    QFETCH(QSize, mainSize);
    TestEnv env;
    MainWindow* m = shownMainWindow(mainSize);
    QVERIFY(m);
    control<QAction>(m, "databijiao")->trigger();
    DataComparator* c = Forms::slot<DataComparator>();
    QVERIFY(c && c->isWindowShown());
    QCOMPARE(c->frameState(), Form::FrameState::Maximized);
    QWidget* viewport = clientArea(m)->viewport();
    const auto fits = [&] {
        QTest::qWait(20);
        QVERIFY(!clientArea(m)->verticalScrollBar()->isVisible());
        QVERIFY(!clientArea(m)->horizontalScrollBar()->isVisible());
        QCOMPARE(c->frame()->size(), viewport->size());
        for (DataGrid* g : {control<DataGrid>(c, "DataGrid1"), control<DataGrid>(c, "DataGrid2")}) {
            const QRect inViewport(g->mapTo(viewport, QPoint(0, 0)), g->size());
            QVERIFY2(viewport->rect().contains(inViewport),
                     qPrintable(QStringLiteral("%1 ends %2 px below the client area")
                                    .arg(g->objectName())
                                    .arg(inViewport.bottom() - viewport->rect().bottom())));
            // Down to the bottom, give or take the rule's margin: no empty strip below.
            QVERIFY(c->height() - (g->y() + g->height()) <= 4);
        }
    };
    const std::function<void()> steps[] = {
        [] {},
        [c] { c->openSplitter(); },
        [c] { c->dragSplitter(Qt::LeftButton, 1500); },
        [c, m, mainSize] {
            c->closeSplitter();
            m->resize(mainSize - QSize(100, 100));
        },
    };
    for (const auto& step : steps) {
        step();
        fits();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestClientArea)
#include "tst_clientarea.moc"
