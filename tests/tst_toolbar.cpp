#include "platform/axbutton.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {
// A shown main window of a given size.
MainWindow* shownMainWindow(QSize size)
{
    SettingsFixture::writeRow({{"toolbfix", "1"}});
    MainWindow* m = Forms::get<MainWindow>();
    m->setFrameState(Form::FrameState::Normal);
    m->resize(size);
    m->showWindow();
    if (!QTest::qWaitForWindowExposed(m))
        return nullptr;
    return m;
}

// The buttons of the top toolbar that carry a caption, left to right.
QList<AxButton*> captionButtons(MainWindow* m)
{
    QList<AxButton*> buttons;
    for (AxButton* b : control<QWidget>(m, "Picture1")->findChildren<AxButton*>()) {
        if (!b->text().isEmpty())
            buttons << b;
    }
    std::sort(buttons.begin(), buttons.end(), [](AxButton* a, AxButton* b) { return a->x() < b->x(); });
    return buttons;
}
} // namespace

class TestToolbar : public QObject
{
    Q_OBJECT
private slots:
    void captionsShowWhole();
    void hoverEndsWithMenu_data();
    void hoverEndsWithMenu();
    void viewMenuFromKeyboard();
};

void TestToolbar::captionsShowWhole()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(1024, 700));
    QVERIFY(m);
    const QList<AxButton*> buttons = captionButtons(m);
    QCOMPARE(buttons.size(), 9);

    int previousRight = -1;
    for (AxButton* b : buttons) {
        // The width the button asks for to show its caption without the padding blanks, measured by
        // a button of the same kind.
        AxButton probe(control<QWidget>(m, "Picture1"));
        probe.setFont(b->font());
        probe.setPicture(b->icon());
        probe.setDropDown(b->hasDropDown());
        probe.setText(b->text().trimmed());
        QVERIFY2(b->width() >= probe.sizeHint().width(), qPrintable(b->text()));
        // Widening one button moves the others on instead of covering them.
        QVERIFY2(b->x() > previousRight, qPrintable(b->text()));
        previousRight = b->geometry().right();
    }
    // The window buttons at the right edge stay clear of the captions.
    for (AxButton* b : {control<AxButton>(m, "axButton8"), control<AxButton>(m, "axButton7"),
                        control<AxButton>(m, "axButton6")})
        QVERIFY(b->x() > previousRight);
    QCOMPARE(control<AxButton>(m, "axButton3")->text(), QStringLiteral("合并与导出数据       "));
}

void TestToolbar::hoverEndsWithMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("pointerAway");

    QTest::newRow("view drop-down, pointer away") << "axButton2" << true << true;
    QTest::newRow("settings button, pointer away") << "axButton9" << false << true;
    QTest::newRow("side settings button, pointer away") << "axButton20" << false << true;
    QTest::newRow("view drop-down, pointer stays") << "axButton2" << true << false;
    QTest::newRow("settings button, pointer stays") << "axButton9" << false << false;
}

// The pointer opens a menu from a toolbar button, then the menu closes with the pointer far from the
// button: the button is drawn as it is without the pointer, not with its hover frame.
void TestToolbar::hoverEndsWithMenu()
{
    QFETCH(QString, button);
    QFETCH(bool, dropDown);
    QFETCH(bool, pointerAway);
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(900, 600));
    QVERIFY(m);
    auto* b = m->findChild<AxButton*>(button);
    QVERIFY(b);
    const QImage plain = b->grab().toImage();

    const QPoint at = dropDown ? QPoint(b->width() - 4, b->height() / 2) : b->rect().center();
    QTest::mouseMove(b, at);
    QTRY_VERIFY(b->underMouse());
    const QImage hovered = b->grab().toImage();
    QVERIFY(hovered != plain);

    Popup::clearLast();
    if (dropDown)
        QTest::mousePress(b, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    QMenu* menu = Popup::last();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // The open menu takes the pointer: on X11 the button hears nothing more and stays entered (the
    // offscreen platform tells it at once, so its state is put back), and the pointer's moves go to
    // the menu alone.
    QEnterEvent enter(at, b->mapTo(m, at), b->mapToGlobal(at));
    QCoreApplication::sendEvent(b, &enter);
    QCursor::setPos(pointerAway ? m->mapToGlobal(QPoint(m->width() + 200, m->height() + 200))
                                : b->mapToGlobal(at));
    QCoreApplication::processEvents();
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());

    // Drawn as it is without the pointer, or still hovered while the pointer rests on it.
    QCOMPARE(b->grab().toImage(), pointerAway ? plain : hovered);
    if (dropDown)
        QTest::mouseRelease(b, Qt::LeftButton, {}, at);
    QVERIFY_HOST(env.host());
}

// Down and Alt+Down on the focused view button open its menu, as on a drop-down button elsewhere;
// Space keeps the button's own command.
void TestToolbar::viewMenuFromKeyboard()
{
    TestEnv env;
    MainWindow* m = shownMainWindow(QSize(900, 600));
    QVERIFY(m);
    QVERIFY(QTest::qWaitForWindowActive(m));
    auto* viewButton = control<AxButton>(m, "axButton2");
    auto* viewMenu = control<QMenu>(m, "uitu");
    QSignalSpy cycles(viewButton, &AxButton::clicked);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        viewButton->setFocus();
        Popup::clearLast();
        QTest::keyClick(m->windowHandle(), key.key(), key.keyboardModifiers());
        QCOMPARE(Popup::last(), viewMenu);
        QTRY_VERIFY(viewMenu->isVisible());
        QTest::keyClick(viewMenu, Qt::Key_Escape);
        QTRY_VERIFY(!viewMenu->isVisible());
    }
    viewButton->setFocus();
    Popup::clearLast();
    QTest::keyClick(m->windowHandle(), Qt::Key_Space);
    QVERIFY(!Popup::last());
    QCOMPARE(cycles.count(), 1);
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
