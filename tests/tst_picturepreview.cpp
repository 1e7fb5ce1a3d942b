/*
 * Tests the picture preview window that opens from a detail window's package picture: the pure
 * placement rule, how the preview is opened and closed, the docking timer that keeps it beside the
 * detail window, staying on screen, the fallback picture and reuse of an open preview. Each case
 * builds its own TestEnv, opens the main and detail windows through openDetailWindow, then opens
 * the preview by double-click or menu item. The preview takes its picture from
 * globals().previewPicPath at the moment it opens, so tests set that shared path before opening.
 */
#include "core/globals.h"
#include "core/programfolder.h"
#include "platform/forms.h"
#include "platform/popup.h"
#include "query/detailwindow.h"
#include "query/picturepreview.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The main window with the docking option as given, and a detail window showing a picture.
DetailWindow* openDetailWindow(bool docking, const QString& picture = QStringLiteral("pic/3.jpg"))
{
    // The docking setting is written before the main window is fetched, and the check below
    // returns null if the menu action did not pick it up, so callers fail at QVERIFY(d).
    SettingsFixture::writeRow({{"auto", docking ? "1" : "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    if (m->findChild<QAction*>(QStringLiteral("setpiczd"))->isChecked() != docking)
        return nullptr;
    const QString path = ProgramFolder::file(picture);
    // The preview reads this shared path when it opens, not the detail window's QImage.
    globals().previewPicPath = path;
    DetailWindow* d = Forms::get<DetailWindow>();
    d->setPicture(QImage(path));
    d->showWindow();
    // Puts the detail window at the top-left of the available area so there is room for the
    // preview on its right.
    d->move(screenArea().topLeft());
    return d;
}

// A picture of its own size and colour in pic/.
QString writePicture(const QString& name, QSize size, Qt::GlobalColor colour)
{
    // Saved as JPG, so colours may shift slightly; the tests rely only on the picture's size.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = ProgramFolder::file(QStringLiteral("pic/") + name);
    image.save(path, "JPG");
    return path;
}

PicturePreview* preview()
{
    return Forms::slot<PicturePreview>();
}

// The preview's picture and the timer that docks it.
QLabel* pictureOf(PicturePreview* p)
{
    return control<QLabel>(p, QStringLiteral("Image1"));
}
QTimer* dockTimerOf(PicturePreview* p)
{
    return control<QTimer>(p, QStringLiteral("Timer1"));
}

// The detail window's package picture and its menu item 独立图片框查看.
QLabel* packageImage(DetailWindow* d)
{
    return control<QLabel>(d, QStringLiteral("Image1"));
}
QAction* previewItem(DetailWindow* d)
{
    return control<QAction>(d, QStringLiteral("duli"));
}

QPoint besideRightEdge(const DetailWindow* d)
{
    // x plus width is one past the frame's last column (QRect::right() would be one less), so the
    // preview's frame starts right against the detail window.
    return {d->frameGeometry().x() + d->frameGeometry().width(), d->frameGeometry().y()};
}
} // namespace

class TestPicturePreview : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void opening();
    void docking_data();
    void docking();
    void neverOffScreen_data();
    void neverOffScreen();
    void pictureGoneShowsNoPicture();
    void showingAgainKeepsPicture();
};

void TestPicturePreview::placement_data()
{
    QTest::addColumn<QRect>("detail");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("placed");
    // Worked rows: 100+530 gives x 630; 550+530=1080 and 1080+200 ends exactly at 1280, so it
    // still fits; 750+530=1280 leaves no room, so it goes left at 750-200=550.
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("beside the right edge")
        << QRect(100, 100, 530, 560) << QSize(200, 150) << screen << QPoint(630, 100);
    QTest::newRow("touching the screen's right edge")
        << QRect(550, 100, 530, 560) << QSize(200, 150) << screen << QPoint(1080, 100);
    QTest::newRow("detail window at the right edge: left of it")
        << QRect(750, 100, 530, 560) << QSize(200, 150) << screen << QPoint(550, 100);
    // A 900-wide preview fits neither beside 730 nor left of 200, so it is clamped to
    // 1280-900=380.
    QTest::newRow("room on neither side: inside the screen")
        << QRect(200, 100, 530, 560) << QSize(900, 300) << screen << QPoint(380, 100);
    // Bottom 900+150=1050 passes 1024, so y becomes 1024-150=874.
    QTest::newRow("near the bottom: moved up")
        << QRect(100, 900, 530, 560) << QSize(200, 150) << screen << QPoint(630, 874);
    // Far-off minimised coordinates are clamped to the screen's top-left.
    QTest::newRow("detail window minimised far off")
        << QRect(-32000, -32000, 160, 24) << QSize(200, 150) << screen << QPoint(0, 0);
    QTest::newRow("detail window beyond the left edge")
        << QRect(-800, 100, 530, 560) << QSize(200, 150) << screen << QPoint(0, 100);
    QTest::newRow("larger than the screen: top-left on it")
        << QRect(100, 100, 530, 560) << QSize(2000, 1500) << screen << QPoint(0, 0);
    // The screen rectangle here starts at x 1280 and y 24; 2900+530 passes its right edge 3200, so
    // the preview goes left at 2700, and in the next row y 0 is raised to the top 24.
    QTest::newRow("second screen with a panel")
        << QRect(2900, 100, 530, 560) << QSize(200, 150) << QRect(1280, 24, 1920, 1056) << QPoint(2700, 100);
    QTest::newRow("above the panel: moved down")
        << QRect(1400, 0, 530, 560) << QSize(200, 150) << QRect(1280, 24, 1920, 1056) << QPoint(1930, 24);
}

void TestPicturePreview::placement()
{
    QFETCH(QRect, detail);
    QFETCH(QSize, preview);
    QFETCH(QRect, screen);
    QFETCH(QPoint, placed);
    // placement is static and needs no window, so these rows run without a TestEnv.
    QCOMPARE(PicturePreview::placement(detail, preview, screen), placed);
}

void TestPicturePreview::opening()
{
    TestEnv env;
    DetailWindow* d = openDetailWindow(false);
    QVERIFY(d);
    const QImage picture(globals().previewPicPath);

    // A left click does nothing; a double click opens the preview.
    QTest::mouseClick(packageImage(d), Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<PicturePreview>());
    QTest::mouseDClick(packageImage(d), Qt::LeftButton);
    QVERIFY(Forms::isLoaded<PicturePreview>());
    PicturePreview* p = preview();
    QVERIFY(p->isVisible());
    QCOMPARE(p->objectName(), QStringLiteral("pic"));
    QCOMPARE(p->windowTitle(), QStringLiteral("图片预览"));
    // Its picture and its timer by their given names.
    QLabel* shown = pictureOf(p);
    // The docking timer ticks every 20 ms; the waits of 60 ms below allow about three ticks.
    QCOMPARE(dockTimerOf(p)->interval(), 20);
    // The picture at its own size fills the window exactly.
    QCOMPARE(shown->pixmap().size(), picture.size());
    // The label sits at the origin and the window is exactly the picture's size, with no margins.
    QCOMPARE(shown->geometry(), QRect(QPoint(0, 0), picture.size()));
    QCOMPARE(p->size(), picture.size());
    QCOMPARE(p->frameGeometry().topLeft(), besideRightEdge(d));
    // The preview offers neither minimise nor maximise buttons.
    QVERIFY(!(p->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The picture menu item opens it too; closing the detail window closes it.
    Forms::unload<PicturePreview>();
    QVERIFY(!Forms::isLoaded<PicturePreview>());
    // A right press on the package picture pops up that window's menu, which holds the preview
    // item.
    QTest::mousePress(packageImage(d), Qt::RightButton);
    QCOMPARE(Popup::last(), control<QMenu>(d, QStringLiteral("iakj")));
    previewItem(d)->trigger();
    QVERIFY(Forms::isLoaded<PicturePreview>());
    // Closing the detail window must unload the preview with it.
    d->close();
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    QVERIFY(!Forms::isLoaded<PicturePreview>());
    QVERIFY_HOST(env.host());
}

void TestPicturePreview::docking_data()
{
    QTest::addColumn<bool>("docking");
    QTest::newRow("option off: stays where it was put") << false;
    QTest::newRow("option on: kept beside the detail window") << true;
}

void TestPicturePreview::docking()
{
    QFETCH(bool, docking);
    TestEnv env;
    DetailWindow* d = openDetailWindow(docking);
    QVERIFY(d);
    previewItem(d)->trigger();
    PicturePreview* p = preview();
    // The timer runs only when docking was on as the preview opened.
    QCOMPARE(dockTimerOf(p)->isActive(), docking);
    const QPoint first = besideRightEdge(d);
    QCOMPARE(p->frameGeometry().topLeft(), first);

    // Dragged away: back within a few ticks when docked (a slow machine may take longer).
    const QPoint away = screenArea().topLeft() + QPoint(30, 200);
    p->move(away);
    QTest::qWait(60);
    // QTRY_COMPARE retries until its timeout, so a slow machine still passes; without docking the
    // preview keeps its dragged position.
    QTRY_COMPARE(p->frameGeometry().topLeft(), docking ? first : away);

    // The detail window moves: the preview follows when docked.
    d->move(screenArea().topLeft() + QPoint(20, 10));
    QTest::qWait(60);
    QTRY_COMPARE(p->frameGeometry().topLeft(), docking ? besideRightEdge(d) : away);

    // Changing the option while the preview is open counts from its next opening on.
    MainWindow* m = Forms::slot<MainWindow>();
    // Toggling the main window's action flips the stored setting, checked on the next line.
    m->findChild<QAction*>(QStringLiteral("setpiczd"))->trigger();
    QCOMPARE(SettingsFixture::stored(QStringLiteral("auto")).toString(),
             docking ? QStringLiteral("0") : QStringLiteral("1"));
    // The open preview keeps its timer state; only the next opening reads the new setting.
    QCOMPARE(dockTimerOf(p)->isActive(), docking);
    Forms::unload<PicturePreview>();
    previewItem(d)->trigger();
    QCOMPARE(dockTimerOf(preview())->isActive(), !docking);
    QVERIFY_HOST(env.host());
}

void TestPicturePreview::neverOffScreen_data()
{
    QTest::addColumn<bool>("docking");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("at the right edge, not docked") << false << false;
    QTest::newRow("at the right edge, docked") << true << false;
    QTest::newRow("minimised, docked") << true << true;
}

void TestPicturePreview::neverOffScreen()
{
    QFETCH(bool, docking);
    QFETCH(bool, minimised);
    TestEnv env;
    DetailWindow* d = openDetailWindow(docking);
    QVERIFY(d);
    const QRect area = screenArea();
    // Puts the detail window's frame flush with the area's right edge, so there is no room on the
    // right.
    d->move(area.x() + area.width() - d->frameGeometry().width(), area.y());
    if (minimised) {
        // Mimics the far-off position a minimised window reports before minimising it.
        d->move(-32000, -32000);
        d->showMinimized();
    }
    previewItem(d)->trigger();
    QTest::qWait(60);
    PicturePreview* p = preview();
    // On failure the message shows the preview's position and size.
    QVERIFY2(area.contains(p->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(p->frameGeometry().x())
                                                               .arg(p->frameGeometry().y())
                                                               .arg(p->width())
                                                               .arg(p->height())));
    // With no room on the right, the preview must sit against the left edge; a minimised detail
    // window is only checked for staying within the area.
    if (!minimised) // against the detail window's left edge, tops aligned
        QCOMPARE(p->frameGeometry().topLeft(),
                 QPoint(d->frameGeometry().x() - p->frameGeometry().width(), d->frameGeometry().y()));
    QVERIFY_HOST(env.host());
}

void TestPicturePreview::pictureGoneShowsNoPicture()
{
    TestEnv env;
    const QString path = writePicture(QStringLiteral("7user.jpg"), QSize(64, 48), Qt::red);
    DetailWindow* d = openDetailWindow(false, QStringLiteral("pic/7user.jpg"));
    QVERIFY(d);
    // Deleted in the picture browser after the detail fill.
    QVERIFY(QFile::remove(path));
    previewItem(d)->trigger();
    const QImage noPicture(ProgramFolder::file(QStringLiteral("pic/no.jpg")));
    // Both sides are converted to one format so that only pixel content is compared.
    QCOMPARE(pictureOf(preview())->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             noPicture.convertToFormat(QImage::Format_RGB32));
    // The window takes the fallback picture's size, not that of the vanished picture.
    QCOMPARE(preview()->size(), noPicture.size());
    QVERIFY_HOST(env.host());
}

void TestPicturePreview::showingAgainKeepsPicture()
{
    TestEnv env;
    writePicture(QStringLiteral("first.jpg"), QSize(64, 48), Qt::red);
    writePicture(QStringLiteral("second.jpg"), QSize(90, 30), Qt::blue);
    DetailWindow* d = openDetailWindow(false, QStringLiteral("pic/first.jpg"));
    QVERIFY(d);
    previewItem(d)->trigger();
    PicturePreview* p = preview();
    QCOMPARE(p->size(), QSize(64, 48));
    // A new detail fill, then the preview again while it is open: the former picture stays.
    globals().previewPicPath = ProgramFolder::file(QStringLiteral("pic/second.jpg"));
    QTest::mouseDClick(packageImage(d), Qt::LeftButton);
    // The double click reuses the open instance instead of making a new one, and the size shows
    // the first picture is kept.
    QCOMPARE(preview(), p);
    QCOMPARE(p->size(), QSize(64, 48));
    // Opened afresh, it takes the new picture.
    p->close();
    QVERIFY(!Forms::isLoaded<PicturePreview>());
    previewItem(d)->trigger();
    // A fresh preview reads the current path, so it has the second picture's 90x30 size.
    QCOMPARE(preview()->size(), QSize(90, 30));
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
