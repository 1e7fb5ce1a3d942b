#include "core/globals.h"
#include "entry/zhuyao.h"
#include "platform/forms.h"
#include "platform/msghost.h"
#include "query/chaxun.h"
#include "query/chaxun2.h"
#include "query/easy.h"
#include "shell/mainf.h"
#include "shell/mdiform1.h"
#include "shell/module1.h"
#include "support/testenv.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void screenCheck_data();
    void screenCheck();
    void loader_data();
    void loader();
    void clicksDuringStartUpDoNothing();
    void aboutBox();
    void aboutBoxSkipsScreenCheck();

private:
    // Runs the whole start-up at once (the loader called directly).
    static void startUp();
};

const QString kScreenPrompt =
    QStringLiteral("本软件工作最低分辨率为 800X600 或更高，请点击“确定”退出程序调整分辨率！否则"
                   "点击“取消”系统将自动启动简单窗体！");

void TestStartup::startUp()
{
    Main();
    QVERIFY(Forms::isLoaded<mainf>());
    Forms::slot<mainf>()->Timer1_Timer();
    QVERIFY(Forms::isLoaded<MDIForm1>());
}

void TestStartup::screenCheck_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("answer"); // 0: no message expected

    QTest::newRow("800x600 passes") << 800 << 600 << 0;
    QTest::newRow("large passes") << 1920 << 1080 << 0;
    QTest::newRow("799 wide, OK ends") << 799 << 600 << int(Mb::OK);
    QTest::newRow("599 high, OK ends") << 800 << 599 << int(Mb::OK);
    QTest::newRow("799 wide, Cancel opens easy") << 799 << 600 << int(Mb::Cancel);
    QTest::newRow("599 high, Cancel opens easy") << 1024 << 599 << int(Mb::Cancel);
}

void TestStartup::screenCheck()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, answer);
    TestEnv env;
    env.setScreen(width, height);
    if (answer)
        env.host().expectBox(answer, QStringLiteral("800X600"));

    Main();

    QVERIFY_HOST(env.host());
    QVERIFY(!Forms::isLoaded<MDIForm1>());
    if (!answer) {
        QVERIFY(Forms::isLoaded<mainf>());
        mainf* splash = Forms::slot<mainf>();
        QVERIFY(splash->isVisible());
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->Timer1->interval(), 500);
        QVERIFY(splash->Timer1->isSingleShot());
        QCOMPARE(env.endProgramCalls(), 0);
        return;
    }
    const ScriptedHost::Box box = env.host().lastBox();
    QCOMPARE(box.prompt, kScreenPrompt);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.buttons(), int(Mb::OKCancel));
    QCOMPARE(box.icon(), int(Mb::Exclamation));
    // The splash is gone before the message and never comes back.
    QVERIFY(!Forms::isLoaded<mainf>());
    if (answer == Mb::OK) {
        QCOMPARE(env.endProgramCalls(), 1);
        QVERIFY(!Forms::isLoaded<easy>());
    } else {
        QCOMPARE(env.endProgramCalls(), 0);
        QVERIFY(Forms::isLoaded<easy>());
        QVERIFY(Forms::slot<easy>()->isVisible());
        QCOMPARE(Forms::slot<easy>()->Caption(), QStringLiteral("简单窗体"));
    }
}

void TestStartup::loader_data()
{
    QTest::addColumn<int>("memory");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<int>("lowMemory");

    QTest::newRow("124 MB is low") << 124 << QList<int>{10, 30, 55, 60, 100} << 1;
    QTest::newRow("125 MB loads query window 2") << 125 << QList<int>{10, 30, 55, 75, 100} << 0;
}

void TestStartup::loader()
{
    QFETCH(int, memory);
    QFETCH(QList<int>, progress);
    QFETCH(int, lowMemory);
    TestEnv env;
    env.setMemoryMB(memory);
    globals().LowMemory = 1 - lowMemory;

    Main();
    QVERIFY(Forms::isLoaded<mainf>());
    mainf* splash = Forms::slot<mainf>();
    QCOMPARE(splash->PB->value(), 0);
    QSignalSpy spy(splash->PB, &QProgressBar::valueChanged);
    // The timer runs the loader once; the splash is unloaded at its end.
    QTRY_VERIFY_WITH_TIMEOUT(!Forms::isLoaded<mainf>(), 10000);

    QList<int> seen;
    for (const QList<QVariant>& args : spy)
        seen << args.at(0).toInt();
    QCOMPARE(seen, progress);
    QCOMPARE(globals().LowMemory, lowMemory);
    QVERIFY(Forms::isLoaded<MDIForm1>());
    QVERIFY(Forms::isLoaded<chaxun>());
    QVERIFY(Forms::isLoaded<zhuyao>());
    QCOMPARE(Forms::isLoaded<chaxun2>(), lowMemory == 0);
    MDIForm1* mdi = Forms::slot<MDIForm1>();
    QVERIFY(mdi->isVisible());
    QCOMPARE(mdi->WindowState(), int(Form::Maximized));
    // The loader does not come back.
    QTest::qWait(600);
    QVERIFY(!Forms::isLoaded<mainf>());
    QVERIFY_HOST(env.host());
}

void TestStartup::clicksDuringStartUpDoNothing()
{
    TestEnv env;
    Main();
    mainf* splash = Forms::slot<mainf>();
    QVERIFY(splash);
    QTest::mouseClick(splash->Image1, Qt::LeftButton);
    QTest::mouseClick(splash->Label1, Qt::LeftButton);
    QTest::mousePress(splash->PB, Qt::LeftButton);
    splash->Image1_Click();
    QVERIFY(Forms::isLoaded<mainf>());
    QVERIFY(splash->loaded());
    QVERIFY(splash->Timer1->isActive());
    QCOMPARE(globals().AboutMode, 0);
}

void TestStartup::aboutBox()
{
    TestEnv env;
    startUp();
    MDIForm1* mdi = Forms::slot<MDIForm1>();

    mdi->about->trigger();
    QCOMPARE(globals().AboutMode, 1);
    QVERIFY(Forms::isLoaded<mainf>());
    mainf* box = Forms::slot<mainf>();
    QVERIFY(box->isVisible());
    QVERIFY(box->Label1->isHidden());
    QCOMPARE(box->PB->value(), 100);
    QVERIFY(!box->Timer1->isActive());

    // About again while it is open: the same box stays, full.
    mdi->about_Click();
    QCOMPARE(Forms::slot<mainf>().data(), box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->PB->value(), 100);

    QTest::mouseClick(box->Image1, Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<mainf>());

    // Each of the three closes it; the loader never runs again.
    mdi->about_Click();
    box = Forms::slot<mainf>();
    QTest::mousePress(box->PB, Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<mainf>());
    mdi->about_Click();
    Forms::slot<mainf>()->Label1_Click();
    QVERIFY(!Forms::isLoaded<mainf>());
    QVERIFY(Forms::isLoaded<MDIForm1>());
    QVERIFY_HOST(env.host());
}

void TestStartup::aboutBoxSkipsScreenCheck()
{
    TestEnv env;
    startUp();
    // The screen has shrunk since start-up: the About box must not offer to end the program.
    env.setScreen(640, 480);
    Forms::slot<MDIForm1>()->about_Click();
    QVERIFY(Forms::isLoaded<mainf>());
    mainf* box = Forms::slot<mainf>();
    QVERIFY(box->isVisible());
    QVERIFY(!box->Timer1->isActive());
    QCOMPARE(env.endProgramCalls(), 0);
    QVERIFY(!Forms::isLoaded<easy>());
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
