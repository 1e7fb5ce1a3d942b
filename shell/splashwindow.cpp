#include "shell/splashwindow.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "entry/inputwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"

#include "platform/msghost.h"
#include "platform/sysinfo.h"
#include "platform/units.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}
} // namespace

SplashWindow::SplashWindow()
{
    setObjectName(QStringLiteral("mainf"));
    setCaption(QStringLiteral("Logo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(twipsToPx(6765), twipsToPx(3015));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToColor(0x80000001));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setGeometry(twipsRect(0, 0, 6750, 2790));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(ProgramFolder::file(QStringLiteral("splash.jpg"))));
    Image1->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("正在加载数据库，请稍后..."), this);
    Label1->setGeometry(twipsRect(0, 2550, 2655, 225));
    QFont labelFont(QStringLiteral("宋体"));
    labelFont.setPointSize(9);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    Label1->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    Label1->installEventFilter(this);

    PB = new QProgressBar(this);
    PB->setGeometry(twipsRect(0, 2790, 6765, 225));
    PB->setRange(0, 100);
    PB->setValue(0);
    PB->setTextVisible(false);
    PB->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}

void SplashWindow::Form_Load()
{
    // Loaded again for the About box: the screen was checked at start-up, and the check could
    // end the program now.
    if (globals().AboutMode != 0)
        return;

    const int height = SysInfo::screenHeight();
    const int width = SysInfo::screenWidth();
    if (height < 600 || width < 800) {
        // Gone before the message shows.
        Forms::unload(this);
        const int answer =
            MsgBox(QStringLiteral("本软件工作最低分辨率为 800X600 或更高，请点击“确定”退出程序调整"
                                  "分辨率！否则点击“取消”系统将自动启动简单窗体！"),
                   int(Mb::OKCancel) | Mb::Exclamation, QStringLiteral("提示"));
        if (answer == Mb::OK) {
            Forms::endProgram();
            return;
        }
        Forms::get<SimpleWindow>()->Show();
        return;
    }
    Timer1->start();
}

void SplashWindow::Timer1_Timer()
{
    Timer1->stop();
    PB->setValue(10);
    Forms::get<MainWindow>();
    PB->setValue(30);
    Forms::get<QueryWindow1>();
    PB->setValue(55);
    if (SysInfo::memoryMB() > 124) {
        Forms::get<QueryWindow2>();
        globals().LowMemory = 0;
        PB->setValue(75);
    } else {
        // Query window 2 is loaded when it is first opened.
        globals().LowMemory = 1;
        PB->setValue(60);
    }
    Forms::get<InputWindow>();
    PB->setValue(100);
    Forms::unload(this);
    Forms::get<MainWindow>()->Show();
}

void SplashWindow::Image1_Click()
{
    // Only the About box closes on a click; during start-up the splash ignores it.
    if (globals().AboutMode != 0)
        Forms::unload(this);
}

void SplashWindow::Label1_Click()
{
    Image1_Click();
}

void SplashWindow::PB_MouseDown()
{
    Image1_Click();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PB && event->type() == QEvent::MouseButtonPress) {
        PB_MouseDown();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Image1) {
            Image1_Click();
            return true;
        }
        if (watched == Label1) {
            Label1_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
