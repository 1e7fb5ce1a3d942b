#include "shell/splashwindow.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "core/splashtext.h"
#include "entry/inputwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/sysinfo.h"
#include "platform/units.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QTimer>

SplashWindow::SplashWindow()
{
    setObjectName(QStringLiteral("mainf"));
    setWindowTitle(QStringLiteral("Logo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(twipsToPx(6765), twipsToPx(3015));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToColor(0x80000001));
    setPalette(pal);

    m_picture = named(new QLabel(this), "Image1");
    placeTwips(m_picture, 0, 0, 6750, 2790);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setPixmap(QPixmap(ProgramFolder::file(QStringLiteral("splash.jpg"))));
    m_picture->installEventFilter(this);
    // The picture's words, which the About box says nothing else of. The picture holds the focus,
    // so that a screen reader reads them as the box opens and the keys reach the box.
    m_picture->setAccessibleName(SplashText::title() + QLatin1Char(' ') + SplashText::subtitle());
    m_picture->setFocusPolicy(Qt::StrongFocus);

    m_loadingLabel = named(new QLabel(QStringLiteral("正在加载数据库，请稍后..."), this), "Label1");
    placeTwips(m_loadingLabel, 0, 2550, 2655, 225);
    QFont labelFont(QStringLiteral("宋体"));
    labelFont.setPointSize(9);
    labelFont.setBold(true);
    m_loadingLabel->setFont(labelFont);
    m_loadingLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    m_loadingLabel->installEventFilter(this);

    m_progressBar = named(new QProgressBar(this), "PB");
    placeTwips(m_progressBar, 0, 2790, 6765, 225);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->installEventFilter(this);

    m_loaderTimer = named(new QTimer(this), "Timer1");
    m_loaderTimer->setInterval(500);
    m_loaderTimer->setSingleShot(true);
    connect(m_loaderTimer, &QTimer::timeout, this, Handler::guarded(this, &SplashWindow::runLoader));

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}

void SplashWindow::load()
{
    // Loaded again for the About box: the screen was checked at start-up, and the check could
    // end the program now.
    if (globals().splashIsAboutBox)
        return;

    const int height = SysInfo::screenHeight();
    const int width = SysInfo::screenWidth();
    if (height < 600 || width < 800) {
        // Gone before the message shows.
        Forms::unload(this);
        if (Message::confirm(QStringLiteral("本软件工作最低分辨率为 800X600 或更高，请点击“确定”退出程序调整"
                                            "分辨率！否则点击“取消”系统将自动启动简单窗体！"))) {
            Forms::endProgram();
            return;
        }
        Forms::get<SimpleWindow>()->showWindow();
        return;
    }
    m_loaderTimer->start();
}

namespace {
// While the windows load, a notice is shown once: two windows that cannot read the same file tell
// it in one box. Questions are always asked.
class NoticesOnce final : public MessageHost
{
public:
    NoticesOnce() : m_inner(messageHost()) { setMessageHost(this); }
    ~NoticesOnce() override { setMessageHost(&m_inner); }
    NoticesOnce(const NoticesOnce&) = delete;
    NoticesOnce& operator=(const NoticesOnce&) = delete;

    int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) override
    {
        const bool notice = buttons == Mb::Buttons::OKOnly;
        if (notice && m_shown.contains(prompt))
            return Mb::OK;
        if (notice)
            m_shown.insert(prompt);
        return m_inner.msgBox(prompt, buttons, icon, title);
    }
    std::optional<QString> openFile(const FileDialogRequest& r) override { return m_inner.openFile(r); }
    std::optional<QString> saveFile(const FileDialogRequest& r) override { return m_inner.saveFile(r); }
    std::optional<QColor> chooseColor(const QColor& initial) override { return m_inner.chooseColor(initial); }

private:
    MessageHost& m_inner;
    QSet<QString> m_shown;
};
} // namespace

void SplashWindow::runLoader()
{
    const NoticesOnce noticesOnce;
    m_loaderTimer->stop();
    m_progressBar->setValue(10);
    Forms::get<MainWindow>();
    m_progressBar->setValue(30);
    Forms::get<QueryWindow1>();
    m_progressBar->setValue(55);
    if (SysInfo::memoryMB() > 124) {
        Forms::get<QueryWindow2>();
        globals().lowMemory = false;
        m_progressBar->setValue(75);
    } else {
        // Query window 2 is loaded when it is first opened.
        globals().lowMemory = true;
        m_progressBar->setValue(60);
    }
    Forms::get<InputWindow>();
    tellUnusableDatabaseFiles();
    m_progressBar->setValue(100);
    Forms::unload(this);
    Forms::get<MainWindow>()->showWindow();
}

void SplashWindow::showAboutBox()
{
    // Set before the load, so that load() skips the screen check and the loader.
    globals().splashIsAboutBox = true;
    SplashWindow* box = Forms::get<SplashWindow>();
    Forms::keepAboveOnTopWindows(box);
    box->showWindow();
    box->m_picture->setFocus(Qt::ActiveWindowFocusReason);
    box->m_loaderTimer->stop();
    box->m_loadingLabel->hide();
    box->m_progressBar->setValue(100);
}

void SplashWindow::closeAboutBox()
{
    // Only the About box closes on a click; during start-up the splash ignores it.
    if (globals().splashIsAboutBox)
        Forms::unload(this);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The bar closes the box when pressed, the picture and the text when clicked.
    const bool barPressed = watched == m_progressBar && event->type() == QEvent::MouseButtonPress;
    const bool clicked =
        (watched == m_picture || watched == m_loadingLabel) && event->type() == QEvent::MouseButtonRelease;
    if (barPressed || clicked) {
        closeAboutBox();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // The keys that press a button close the About box, as a click does; so does Esc.
    const int key = event->key();
    const bool closing =
        key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (closing && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        event->accept();
        closeAboutBox();
        return;
    }
    Form::keyPressEvent(event);
}
