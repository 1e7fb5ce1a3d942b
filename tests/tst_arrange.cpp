/*
 * Tests the MDI window arrangements in two ways. The pure geometry functions of Arrange (tile,
 * icons, cascade and cycle) are checked against hand-worked rectangles and points. The main
 * window's menu actions and buttons are then driven on real child windows, and the resulting
 * frames are compared with what those same functions compute for the live viewport. Helpers open a
 * fixed-size main window with children in a given order, minimise a child the way a user would,
 * and map child names to their forms. Each window test runs inside a TestEnv and ends by checking
 * its host with QVERIFY_HOST.
 */
#include "core/globals.h"
#include "entry/inputwindow.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "platform/units.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "shell/arrange.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using Rects = QVector<QRect>;
using Points = QVector<QPoint>;
using Names = QStringList;

namespace {
// The main window's client area, where the child windows live.
QMdiArea* clientArea(MainWindow* m)
{
    // Looks the QMdiArea up by object name; every expected geometry below is measured against its
    // viewport, not against the main window.
    return control<QMdiArea>(m, "clientArea");
}

QMdiSubWindow* sub(Form* f)
{
    // The form's frame as an MDI subwindow, whose geometry, pos and size are what the tests
    // compare; qobject_cast gives null if the frame is of any other type.
    return qobject_cast<QMdiSubWindow*>(f->frame());
}

// A shown main window of a fixed size with the named child windows opened in this order.
MainWindow* mainWithChildren(const Names& children)
{
    SettingsFixture::writeRow({{"ynstart", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // The frame is set to Normal before the resize, so a maximised or minimised state cannot
    // override the fixed size.
    m->setFrameState(Form::FrameState::Normal);
    // The fixed 1000x700 size keeps the viewport, and so every expected rectangle, the same from
    // run to run.
    m->resize(1000, 700);
    m->showWindow();
    // Children open through the same action or button a user would use. Any name other than the
    // two query windows opens the input window, so the order of names is the order of opening.
    for (const QString& name : children) {
        if (name == "QueryWindow1")
            control<QAction>(m, "win1")->trigger();
        else if (name == "QueryWindow2")
            control<QAction>(m, "win2")->trigger();
        else
            control<AxButton>(m, "axButton4")->click();
    }
    return m;
}

// Minimises a child as the user would: the window is active when it is minimised (an inactive
// window would be activated, and maximised beside a maximised active one).
void minimise(Form* f)
{
    f->activate();
    f->setFrameState(Form::FrameState::Minimized);
}

// Maps child names to their form slots with the same fall-through as mainWithChildren: any name
// that is not a query window maps to the input window.
QList<Form*> forms(const Names& names)
{
    QList<Form*> list;
    for (const QString& n : names) {
        if (n == "QueryWindow1")
            list << Forms::slot<QueryWindow1>().data();
        else if (n == "QueryWindow2")
            list << Forms::slot<QueryWindow2>().data();
        else
            list << Forms::slot<InputWindow>().data();
    }
    return list;
}
} // namespace

// The geometry slots need no window. The others each build a TestEnv and a main window, and each
// row of a _data slot runs its test once.
class TestArrange : public QObject
{
    Q_OBJECT
private slots:
    void tile_data();
    void tile();
    void icons_data();
    void icons();
    void cascade_data();
    void cascade();
    void cycle();
    void tilingTheWindows_data();
    void tilingTheWindows();
    void arrangeIconsLinesUpMinimised();
    void cascadingTheWindows();
    void closeAll_data();
    void closeAll();
    void minimiseAndMaximiseAll_data();
    void minimiseAndMaximiseAll();
    void windowButtonsStayRightAligned();
};

// Rows are worked by hand. The area is split into count parts by integer division, with the
// leftover pixels going to the last part (100 wide over 3 columns gives 33, 33 and 34). A zero
// count or a zero-size area gives no rectangles.
void TestArrange::tile_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("how");
    QTest::addColumn<Rects>("rects");

    const int h = Arrange::TileHorizontal;
    const int v = Arrange::TileVertical;
    QTest::newRow("none") << QSize(300, 200) << 0 << h << Rects{};
    QTest::newRow("one fills") << QSize(300, 200) << 1 << v << Rects{{0, 0, 300, 200}};
    QTest::newRow("horizontal: strips")
        << QSize(300, 200) << 2 << h << Rects{{0, 0, 300, 100}, {0, 100, 300, 100}};
    QTest::newRow("vertical: columns")
        << QSize(300, 200) << 2 << v << Rects{{0, 0, 150, 200}, {150, 0, 150, 200}};
    QTest::newRow("remainder to the last")
        << QSize(100, 200) << 3 << v << Rects{{0, 0, 33, 200}, {33, 0, 33, 200}, {66, 0, 34, 200}};
    // Four windows form a 2x2 grid filled column by column: 400/2 = 200 wide and 200/2 = 100 high,
    // with the first two down the left column.
    QTest::newRow("four horizontal: grid")
        << QSize(400, 200) << 4 << h
        << Rects{{0, 0, 200, 100}, {0, 100, 200, 100}, {200, 0, 200, 100}, {200, 100, 200, 100}};
    // Five windows in two rows make 200/2 = 100-high rows. The first row holds two windows 300/2 =
    // 150 wide, and the later row holds three that are 300/3 = 100 wide.
    QTest::newRow("five vertical: the later row takes three") << QSize(300, 200) << 5 << v
                                                              << Rects{{0, 0, 150, 100},
                                                                       {150, 0, 150, 100},
                                                                       {0, 100, 100, 100},
                                                                       {100, 100, 100, 100},
                                                                       {200, 100, 100, 100}};
    QTest::newRow("empty area") << QSize(0, 0) << 2 << h << Rects{};
}

void TestArrange::tile()
{
    QFETCH(QSize, area);
    QFETCH(int, count);
    QFETCH(int, how);
    QFETCH(Rects, rects);
    // The arrangement is carried as an int column and cast back to Arrange::How for the call.
    QCOMPARE(Arrange::tile(area, count, Arrange::How(how)), rects);
}

// Icons are 100x20 (see icons()) and are placed from the bottom-left, at y = 200 - 20 = 180, with
// x stepping by the icon width. A width of 250 fits 250/100 = 2 per row, so the third icon wraps
// up to y = 160. An area narrower than an icon still places one icon per row.
void TestArrange::icons_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<Points>("corners");

    QTest::newRow("none") << QSize(300, 200) << 0 << Points{};
    QTest::newRow("along the bottom") << QSize(300, 200) << 2 << Points{{0, 180}, {100, 180}};
    QTest::newRow("a full row wraps upwards")
        << QSize(250, 200) << 3 << Points{{0, 180}, {100, 180}, {0, 160}};
    QTest::newRow("area narrower than an icon") << QSize(50, 200) << 2 << Points{{0, 180}, {0, 160}};
}

void TestArrange::icons()
{
    QFETCH(QSize, area);
    QFETCH(int, count);
    QFETCH(Points, corners);
    QCOMPARE(Arrange::icons(area, QSize(100, 20), count), corners);
}

// With a step of 20, each window shrinks by (count - 1) steps, so three windows in 300x200 are
// 260x160 at offsets 0, 20 and 40. For four in 100x80, 100 - 60 = 40 is below half the width, so
// the size is held at 50x40. The fourth offset, 60, would end at 110 > 100, so it starts again at
// 0,0.
void TestArrange::cascade_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<Rects>("rects");

    QTest::newRow("none") << QSize(300, 200) << 0 << Rects{};
    QTest::newRow("one fills") << QSize(300, 200) << 1 << Rects{{0, 0, 300, 200}};
    QTest::newRow("three leave room for the steps")
        << QSize(300, 200) << 3 << Rects{{0, 0, 260, 160}, {20, 20, 260, 160}, {40, 40, 260, 160}};
    // Never below half the area; the steps start again at the corner once the next would not fit.
    QTest::newRow("many wrap at half size")
        << QSize(100, 80) << 4 << Rects{{0, 0, 50, 40}, {20, 20, 50, 40}, {40, 40, 50, 40}, {0, 0, 50, 40}};
    QTest::newRow("empty area") << QSize(0, 0) << 2 << Rects{};
}

void TestArrange::cascade()
{
    QFETCH(QSize, area);
    QFETCH(int, count);
    QFETCH(Rects, rects);
    QCOMPARE(Arrange::cascade(area, count, 20), rects);
}

// Before each press, records what Arrange::cycle says the current state applies, then reads back
// the state the main window stored after the cycle button. The cgdx menu action in between must
// not move that state. Five presses from state 0 end on state 3.
void TestArrange::cycle()
{
    TestEnv env;
    MainWindow* m = mainWithChildren({});
    // Five presses: tile vertically, cascade, tile horizontally, arrange icons, tile vertically.
    QList<int> applied;
    int state = m->arrangeState();
    QCOMPARE(state, 0);
    for (int press = 0; press < 5; ++press) {
        applied << Arrange::cycle(state).apply;
        control<AxButton>(m, "axButton2")->click();
        state = m->arrangeState();
        // A menu arrangement between presses leaves the cycle where it was.
        control<QAction>(m, "cgdx")->trigger();
        QCOMPARE(m->arrangeState(), state);
    }
    QCOMPARE(applied, (QList<int>{2, 0, 1, 3, 2}));
    QCOMPARE(state, 3);
    // A state outside the cycle applies nothing (-1) and stays where it is.
    QCOMPARE(Arrange::cycle(7).apply, -1);
    QCOMPARE(Arrange::cycle(7).next, 7);
    QVERIFY_HOST(env.host());
}

void TestArrange::tilingTheWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("how");
    QTest::newRow("水平平铺") << "uvpy" << int(Arrange::TileHorizontal);
    QTest::newRow("垂直平铺") << "ivvi" << int(Arrange::TileVertical);
}

void TestArrange::tilingTheWindows()
{
    QFETCH(QString, item);
    QFETCH(int, how);
    TestEnv env;
    MainWindow* m = mainWithChildren({"QueryWindow1", "QueryWindow2", "InputWindow"});
    // A minimised child keeps its place; the others share what is left above its row.
    minimise(Forms::slot<QueryWindow2>());
    // The click leaves the input window active again (as minimiseAndMaximiseAll notes), which
    // decides the tiling order checked below.
    control<AxButton>(m, "axButton12")->click();
    // Read from the minimised subwindow, so it is the height of the icon row that the tiling must
    // leave free.
    const int iconHeight = sub(Forms::slot<QueryWindow2>())->height();

    control<QAction>(m, item)->trigger();

    // The expected layout is recomputed from the live viewport less that row, so the test holds
    // whatever the title bar and frame sizes are.
    QSize area = clientArea(m)->viewport()->size();
    area.setHeight(area.height() - iconHeight);
    // Most recently active first: the input window, then query window 1.
    const Rects expected = Arrange::tile(area, 2, Arrange::How(how));
    QCOMPARE(sub(Forms::slot<InputWindow>())->geometry(), expected.at(0));
    QCOMPARE(sub(Forms::slot<QueryWindow1>())->geometry(), expected.at(1));
    // Tiling leaves the input window in the normal state and does not restore the minimised child.
    QCOMPARE(Forms::slot<InputWindow>()->frameState(), Form::FrameState::Normal);
    QCOMPARE(Forms::slot<QueryWindow2>()->frameState(), Form::FrameState::Minimized);
    QVERIFY_HOST(env.host());
}

void TestArrange::arrangeIconsLinesUpMinimised()
{
    TestEnv env;
    MainWindow* m = mainWithChildren({"QueryWindow1", "QueryWindow2", "InputWindow"});
    minimise(Forms::slot<QueryWindow1>());
    minimise(Forms::slot<QueryWindow2>());
    control<AxButton>(m, "axButton12")->click();
    // The icons are first moved out of line, with query window 2 above and left of query window 1,
    // so the result cannot come from where they already were.
    sub(Forms::slot<QueryWindow1>())->move(300, 40);
    sub(Forms::slot<QueryWindow2>())->move(10, 10);

    control<QAction>(m, "ispl")->trigger();

    const QSize area = clientArea(m)->viewport()->size();
    const int h = sub(Forms::slot<QueryWindow1>())->height();
    // Both icons are expected on the bottom row at viewport height minus icon height, with the
    // second starting at the wider of the two icon widths.
    const int w =
        std::max(sub(Forms::slot<QueryWindow1>())->width(), sub(Forms::slot<QueryWindow2>())->width());
    QCOMPARE(sub(Forms::slot<QueryWindow1>())->pos(), QPoint(0, area.height() - h));
    QCOMPARE(sub(Forms::slot<QueryWindow2>())->pos(), QPoint(w, area.height() - h));
    // Arranging icons moves only the minimised children; the input window stays maximised.
    QCOMPARE(Forms::slot<InputWindow>()->frameState(), Form::FrameState::Maximized);
    QVERIFY_HOST(env.host());
}

// Cascading from a tiling: every window keeps a usable size (not just its title bar), steps down
// from the one behind it, and the active window ends in front.
void TestArrange::cascadingTheWindows()
{
    TestEnv env;
    MainWindow* m = mainWithChildren({"QueryWindow1", "QueryWindow2", "InputWindow"});
    // ivvi is the vertical tiling item (see tilingTheWindows_data), so the cascade starts from
    // side-by-side windows.
    control<QAction>(m, "ivvi")->trigger();

    control<QAction>(m, "cgdx")->trigger();

    const QSize area = clientArea(m)->viewport()->size();
    // Back to front: query window 1, query window 2, the input window (the active one).
    const QList<QMdiSubWindow*> order = {sub(Forms::slot<QueryWindow1>()), sub(Forms::slot<QueryWindow2>()),
                                         sub(Forms::slot<InputWindow>())};
    // The step is read from the first two windows rather than assumed. Every window must then sit
    // i steps from the first, share its size and lie inside the viewport.
    const int step = order.at(1)->y() - order.at(0)->y();
    QVERIFY(step > 0);
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(order.at(i)->pos(), order.at(0)->pos() + QPoint(i * step, i * step));
        QCOMPARE(order.at(i)->size(), order.at(0)->size());
        QVERIFY(QRect(QPoint(), area).contains(order.at(i)->geometry()));
    }
    // The same half-area floor that the cascade() rows check with plain numbers.
    QVERIFY(order.at(0)->width() >= area.width() / 2 && order.at(0)->height() >= area.height() / 2);
    // StackingOrder lists windows back to front, so its last entry is the window in front.
    QCOMPARE(clientArea(m)->subWindowList(QMdiArea::StackingOrder).last(), order.last());
    QCOMPARE(Forms::activeMdiChild(), Forms::slot<InputWindow>().data());
    QVERIFY_HOST(env.host());
}

void TestArrange::closeAll_data()
{
    QTest::addColumn<Names>("children");
    QTest::newRow("none") << Names{};
    QTest::newRow("one") << Names{"QueryWindow1"};
    QTest::newRow("several") << Names{"QueryWindow1", "QueryWindow2", "InputWindow"};
}

void TestArrange::closeAll()
{
    QFETCH(Names, children);
    TestEnv env;
    MainWindow* m = mainWithChildren(children);

    // axButton6 closes all children. Flushing posted DeferredDelete events makes any pending
    // deleteLater take effect before the checks, so the forms are really gone.
    control<AxButton>(m, "axButton6")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!Forms::isLoaded<QueryWindow1>());
    // With no child open, axButton10 to axButton12 must be hidden, while the main window itself
    // stays loaded.
    QVERIFY(control<AxButton>(m, "axButton10")->isHidden());
    QVERIFY(control<AxButton>(m, "axButton11")->isHidden());
    QVERIFY(control<AxButton>(m, "axButton12")->isHidden());
    QVERIFY(clientArea(m)->subWindowList().isEmpty());
    QVERIFY(Forms::isLoaded<MainWindow>());
    QVERIFY_HOST(env.host());
}

void TestArrange::minimiseAndMaximiseAll_data()
{
    QTest::addColumn<Names>("children");
    QTest::addColumn<QString>("alreadyMinimised");
    QTest::newRow("none") << Names{} << "";
    QTest::newRow("one") << Names{"QueryWindow1"} << "";
    QTest::newRow("several") << Names{"QueryWindow1", "QueryWindow2", "InputWindow"} << "";
    // The old loop stopped at a minimised window next in line and left the rest.
    QTest::newRow("a minimised one in the middle")
        << Names{"QueryWindow1", "QueryWindow2", "InputWindow"} << "QueryWindow2";
}

void TestArrange::minimiseAndMaximiseAll()
{
    QFETCH(Names, children);
    QFETCH(QString, alreadyMinimised);
    TestEnv env;
    MainWindow* m = mainWithChildren(children);
    // An empty name means no child is minimised beforehand.
    if (!alreadyMinimised.isEmpty()) {
        minimise(forms({alreadyMinimised}).first());
        // The input window, opened last, is the active one again.
        control<AxButton>(m, "axButton12")->click();
    }

    // axButton7 must minimise every child, including one that was already minimised.
    control<AxButton>(m, "axButton7")->click();
    for (Form* f : forms(children))
        QCOMPARE(f->frameState(), Form::FrameState::Minimized);

    // This is null in the "none" row. Otherwise, maximising all must keep the same child active
    // and leave it maximised.
    Form* active = Forms::activeMdiChild();
    control<AxButton>(m, "axButton8")->click();
    QCOMPARE(Forms::activeMdiChild(), active);
    if (active)
        QCOMPARE(active->frameState(), Form::FrameState::Maximized);
    // As in any MDI frame, only the active child is maximised; each shows maximised when activated.
    for (Form* f : forms(children)) {
        f->activate();
        QCOMPARE(f->frameState(), Form::FrameState::Maximized);
    }
    // Neither button unloads a form.
    for (Form* f : forms(children))
        QVERIFY(Forms::loadedForms().contains(f));
    QVERIFY_HOST(env.host());
}

void TestArrange::windowButtonsStayRightAligned()
{
    TestEnv env;
    MainWindow* m = mainWithChildren({});
    // At three widths, each button keeps a fixed distance from the right edge. The expected x is
    // worked out in twips from the width converted with pxToTwips and converted back with
    // twipsToPx, so the comparison goes through the same px and twips conversions.
    for (int width : {1000, 640, 1400}) {
        m->resize(width, 500);
        const int w = pxToTwips(width);
        QCOMPARE(control<AxButton>(m, "axButton6")->x(), twipsToPx(w - 255 - 250));
        QCOMPARE(control<AxButton>(m, "axButton7")->x(), twipsToPx(w - 255 - 255 - 350));
        QCOMPARE(control<AxButton>(m, "axButton8")->x(), twipsToPx(w - 255 - 255 - 255 - 450));
        // Maximise all, minimise all, close all from left to right.
        QVERIFY(control<AxButton>(m, "axButton8")->x() < control<AxButton>(m, "axButton7")->x() &&
                control<AxButton>(m, "axButton7")->x() < control<AxButton>(m, "axButton6")->x());
    }
    QVERIFY_HOST(env.host());
}

// QTEST_MAIN builds a GUI application, which these window tests need.
QTEST_MAIN(TestArrange)
#include "tst_arrange.moc"
