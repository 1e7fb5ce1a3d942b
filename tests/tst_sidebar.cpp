/*
 * Tests the side toolbar Picture2 of MainWindow. It covers pinning through the button axButton13
 * and the menu action fixtoolbar, hiding and showing as the mouse moves over the client area, the
 * button colour set from the dialog or reset to the default and stored in toolbarcolor, and the
 * right-button menu. Each test writes the settings row, creates MainWindow, and drives controls or
 * sends mouse events directly. It then reads the result through pinState, stored and backColor.
 */
#include "core/globals.h"
#include "platform/axbutton.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using SettingsFixture::stored;

namespace {
QWidget* sideToolbar(MainWindow* m)
{
    return control<QWidget>(m, "Picture2");
}

AxButton* pinButton(MainWindow* m)
{
    return control<AxButton>(m, "axButton13");
}

// The pin and the nine command buttons of the side toolbar.
QList<AxButton*> sideButtons(MainWindow* m)
{
    return {pinButton(m),
            control<AxButton>(m, "axButton14"),
            control<AxButton>(m, "axButton15"),
            control<AxButton>(m, "axButton16"),
            control<AxButton>(m, "axButton17"),
            control<AxButton>(m, "axButton18"),
            control<AxButton>(m, "axButton19"),
            control<AxButton>(m, "axButton20"),
            control<AxButton>(m, "axButton21"),
            control<AxButton>(m, "axButton23")};
}

void moveOverClientArea(MainWindow* m, int xPixels)
{
    // The move is sent to the MDI area's viewport in its own coordinates, at x pixels and y 20.
    // sendEvent delivers it at once, so the result can be checked right after.
    QWidget* viewport = control<QMdiArea>(m, "clientArea")->viewport();
    const QPointF local(xPixels, 20);
    QMouseEvent move(QEvent::MouseMove, local, viewport->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

void pressOnToolbar(MainWindow* m, Qt::MouseButton button)
{
    // The toolbar's own background, left of its buttons.
    const QPointF local(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, local, sideToolbar(m)->mapToGlobal(local), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(sideToolbar(m), &press);
}

// Toolbar state as one text: visible, pin state, caption, pressed, check mark.
QString pinState(MainWindow* m)
{
    // The five parts are joined by spaces and the caption is trimmed, which gives strings such as
    // "hidden pinned ★ pressed checked".
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(sideToolbar(m)->isHidden() ? "hidden" : "shown", globals().toolbarPinned ? "pinned" : "unpinned",
             pinButton(m)->text().trimmed(), pinButton(m)->isPressed() ? "pressed" : "released",
             control<QAction>(m, "fixtoolbar")->isChecked() ? "checked" : "unchecked");
}
} // namespace

class TestSidebar : public QObject
{
    Q_OBJECT
private slots:
    void pinControls_data();
    void pinControls();
    void autoHide_data();
    void autoHide();
    void colourFromDialog_data();
    void colourFromDialog();
    void defaultColour();
    void colourNotSaved();
    void rightButtonMenu();
};

void TestSidebar::pinControls_data()
{
    QTest::addColumn<QString>("toolbfix");
    QTest::addColumn<QStringList>("steps"); // "button" or "menu"
    QTest::addColumn<QString>("state");

    // Pinning by button leaves the toolbar hidden, while the menu pins and shows it. Unpinning by
    // button leaves it shown, while the menu hides it.
    QTest::newRow("button pins") << "0" << QStringList{"button"} << "hidden pinned ★ pressed checked";
    QTest::newRow("menu pins and shows") << "0" << QStringList{"menu"} << "shown pinned ★ pressed checked";
    QTest::newRow("button unpins, toolbar stays")
        << "1" << QStringList{"button"} << "shown unpinned ◆ released unchecked";
    QTest::newRow("menu unpins, toolbar hides")
        << "1" << QStringList{"menu"} << "hidden unpinned ◆ released unchecked";
    // Each step toggles the pin, so two steps end unpinned. Visibility follows whichever route
    // made the last step.
    QTest::newRow("button pins, menu unpins")
        << "0" << QStringList{"button", "menu"} << "hidden unpinned ◆ released unchecked";
    QTest::newRow("menu pins, button unpins")
        << "0" << QStringList{"menu", "button"} << "shown unpinned ◆ released unchecked";
}

void TestSidebar::pinControls()
{
    QFETCH(QString, toolbfix);
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    TestEnv env;
    SettingsFixture::writeRow({{"toolbfix", toolbfix}});
    MainWindow* m = Forms::get<MainWindow>();

    for (const QString& step : steps) {
        if (step == "button")
            pinButton(m)->click();
        else
            control<QAction>(m, "fixtoolbar")->trigger();
    }

    QCOMPARE(pinState(m), state);
    // The pin state is stored only at exit.
    QCOMPARE(stored("toolbfix").toString(), toolbfix);
    QVERIFY_HOST(env.host());
}

void TestSidebar::autoHide_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<int>("x"); // pixels from the client area's left edge
    QTest::addColumn<bool>("shownAfter");

    // Only an unpinned toolbar reacts: x 0 shows it and any x from 1 hides it. A pinned toolbar
    // keeps whatever visibility it had.
    QTest::newRow("unpinned, x 0 shows") << false << false << 0 << true;
    QTest::newRow("unpinned, x 1 hides") << false << true << 1 << false;
    QTest::newRow("unpinned, x 200 hides") << false << true << 200 << false;
    QTest::newRow("pinned, x 1 keeps it") << true << true << 1 << true;
    QTest::newRow("pinned, x 0 keeps it hidden") << true << false << 0 << false;
}

void TestSidebar::autoHide()
{
    QFETCH(bool, pinned);
    QFETCH(bool, shownBefore);
    QFETCH(int, x);
    QFETCH(bool, shownAfter);
    TestEnv env;
    SettingsFixture::writeRow({{"toolbfix", pinned ? "1" : "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Visibility is set before the move, so each row's starting state is its own.
    sideToolbar(m)->setVisible(shownBefore);

    moveOverClientArea(m, x);

    QCOMPARE(!sideToolbar(m)->isHidden(), shownAfter);
    // The rule in twips: 9 shows, 10 hides (one pixel is 15 twips).
    if (!pinned) {
        // Called in twips directly. A move at x 1 is 15 twips, past the 10-twip limit, so it
        // hides, while x 0 is 0 twips and shows.
        m->toolbarAutoHide(9);
        QVERIFY(!sideToolbar(m)->isHidden());
        m->toolbarAutoHide(10);
        QVERIFY(sideToolbar(m)->isHidden());
    }
    QVERIFY_HOST(env.host());
}

void TestSidebar::colourFromDialog_data()
{
    QTest::addColumn<QList<QColor>>("choices"); // an invalid colour stands for Cancel
    QTest::addColumn<quint32>("colour");

    // The stored value puts red in the low byte and blue in the high byte, so red 0x12, green 0x34
    // and blue 0x56 give 0x563412.
    QTest::newRow("a colour") << QList<QColor>{QColor(0x12, 0x34, 0x56)} << quint32(0x563412);
    // The dialog says whether it was cancelled; black is a choice like any other.
    QTest::newRow("black") << QList<QColor>{Qt::black} << quint32(0);
    QTest::newRow("cancel keeps the design colour") << QList<QColor>{QColor()} << quint32(0x80000000);
    // Red alone gives 0x0000FF. The later Cancel must leave that choice, not go back to the design
    // colour.
    QTest::newRow("cancel after an earlier choice")
        << QList<QColor>{QColor(0xFF, 0, 0), QColor()} << quint32(0x0000FF);
}

void TestSidebar::colourFromDialog()
{
    QFETCH(QList<QColor>, choices);
    QFETCH(quint32, colour);
    TestEnv env;
    SettingsFixture::writeRow();
    MainWindow* m = Forms::get<MainWindow>();

    for (const QColor& c : choices) {
        // One dialog answer is queued for each trigger. nullopt plays a Cancel.
        env.host().expectColor(c.isValid() ? std::optional<QColor>(c) : std::nullopt);
        control<QAction>(m, "settbc")->trigger();
    }

    // The column holds the colour as a signed 32-bit number, so 0x80000000 is stored as
    // -2147483648, while 0x563412 is unchanged.
    QCOMPARE(stored("toolbarcolor").toLongLong(), qint64(qint32(colour)));
    for (AxButton* b : sideButtons(m))
        QCOMPARE(b->backColor(), colour);
    // oleToColor turns the stored value into the QColor used for the toolbar's background.
    QCOMPARE(sideToolbar(m)->palette().color(QPalette::Window), oleToColor(colour));
    // The top toolbar keeps its own colours.
    QCOMPARE(control<AxButton>(m, "axButton1")->backColor(), quint32(0xFFC0C0));
    QCOMPARE(control<AxButton>(m, "axButton6")->backColor(), quint32(0xFFC0C0));
    QVERIFY_HOST(env.host());
}

void TestSidebar::defaultColour()
{
    TestEnv env;
    // Starts from 255 so the reset to 0x80000000 can be seen on the buttons.
    SettingsFixture::writeRow({{"toolbarcolor", 255}});
    MainWindow* m = Forms::get<MainWindow>();
    QCOMPARE(control<AxButton>(m, "axButton14")->backColor(), quint32(255));

    control<QAction>(m, "dcolor")->trigger();

    QCOMPARE(stored("toolbarcolor").toLongLong(), qint64(-2147483648LL));
    for (AxButton* b : sideButtons(m))
        QCOMPARE(b->backColor(), quint32(0x80000000));
    // The next start shows it too.
    Forms::discardAll();
    m = Forms::get<MainWindow>();
    QCOMPARE(control<AxButton>(m, "axButton19")->backColor(), quint32(0x80000000));
    QVERIFY_HOST(env.host());
}

void TestSidebar::colourNotSaved()
{
    TestEnv env;
    SettingsFixture::writeRow({{"toolbarcolor", 255}});
    MainWindow* m = Forms::get<MainWindow>();
    // Writes are refused only after the window has loaded its colour from the file.
    SettingsFixture::refuseWrites();

    env.host().expectColor(QColor(0, 0xFF, 0));
    // The colour answer and the box answer are queued before the trigger that uses them.
    env.host().expectBox(Mb::OK, QStringLiteral("设置无法保存"));
    control<QAction>(m, "settbc")->trigger();
    env.host().expectBox(Mb::OK, QStringLiteral("设置无法保存"));
    control<QAction>(m, "dcolor")->trigger();

    // Neither failed write changed the column, and the buttons keep 255, so the display changes
    // only when the write succeeds.
    QCOMPARE(stored("toolbarcolor").toLongLong(), 255);
    for (AxButton* b : sideButtons(m))
        QCOMPARE(b->backColor(), quint32(255));
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QVERIFY_HOST(env.host());
}

void TestSidebar::rightButtonMenu()
{
    TestEnv env;
    SettingsFixture::writeRow({{"toolbfix", "1"}});
    MainWindow* m = Forms::get<MainWindow>();

    // Cleared so that the left press, which opens nothing, leaves last() null.
    Popup::clearLast();
    pressOnToolbar(m, Qt::LeftButton);
    QVERIFY(!Popup::last());
    pressOnToolbar(m, Qt::RightButton);
    QCOMPARE(Popup::last(), control<QMenu>(m, "settoolbar"));
    QStringList items;
    for (QAction* a : control<QMenu>(m, "settoolbar")->actions())
        items << (a->isSeparator() ? QStringLiteral("—") : a->text());
    QCOMPARE(items, (QStringList{"固定工具栏", "设置工具栏的颜色", "—", "默认颜色"}));
    // The popup is closed so it does not stay open once the test ends.
    Popup::last()->close();
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
