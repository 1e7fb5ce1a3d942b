#include "shell/mainwindow.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "query/listing.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/arrange.h"
#include "shell/dailybackup.h"
#include "shell/inputhint.h"
#include "shell/splashwindow.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr quint32 kDefaultBackColor = 0xA96D39;
constexpr quint32 kTopToolbarColor = 0xFFC0C0;
constexpr quint32 kToolbarDesignColor = 0x80000000;

// The client area; keeps a background picture scaled to its size.
class ClientArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QMdiArea::resizeEvent(e);
        if (resized)
            resized();
    }
};

// A column of the settings row as text; a column without a value is an error.
QString settingText(const QString& column)
{
    const QVariant v = SettingsRow::read(column);
    if (v.isNull())
        throw DbError(ErrNo::Other, QStringLiteral("无效使用 Null"));
    return v.toString();
}

// A numeric column compared with 0: Null compares as false, text that is no number is an error.
bool settingIsNonZero(const QString& column)
{
    const QVariant v = SettingsRow::read(column);
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw DbError(ErrNo::Other, QStringLiteral("类型不匹配"));
    return d != 0;
}

QString zodiacPath(const QString& sign)
{
    return ProgramFolder::file(QStringLiteral("wall/") + sign + QStringLiteral(".jpg"));
}

AxButton* makeButton(QWidget* parent, int left, int top, int width, int height, const QString& caption,
                     QStyle::StandardPixmap picture, quint32 backColor)
{
    auto* b = new AxButton(parent);
    b->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
    if (!caption.isEmpty())
        b->setCaption(caption);
    if (picture != QStyle::SP_CustomBase)
        b->setPicture(parent->style()->standardIcon(picture));
    b->setBackColor(backColor);
    return b;
}

QAction* checkItem(QMenu* menu, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    return a;
}

// A setting that the row would not take: the user learns that the choice is not kept.
void reportSettingNotSaved(const DbError& e)
{
    MsgBox(QStringLiteral("设置无法保存：") + e.description(), int(Mb::OKOnly) | Mb::Exclamation,
           QStringLiteral("提示"));
}

// Unloads the loaded window of the given class, if any. Windows of the maintenance tools are
// reached by name, so that the exit and the simple-window switch close them once they exist.
void unloadNamed(const char* className)
{
    const QList<Form*> forms = Forms::loadedForms();
    for (Form* f : forms) {
        if (qstrcmp(f->metaObject()->className(), className) == 0) {
            Forms::unload(f);
            return;
        }
    }
}
} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setCaption(QStringLiteral("Quarvel"));
    setWindowFlags(Qt::Window);
    QWidget::setWindowState(Qt::WindowMaximized);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);

    buildToolbars();
    buildMenus();

    auto* area = new ClientArea(this);
    area->resized = [this] { updateBackground(); };
    m_mdiArea = area;
    m_mdiArea->viewport()->setMouseTracking(true);
    m_mdiArea->viewport()->installEventFilter(this);
    Picture2->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Picture1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Picture2);
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);

    updateBackground();
    Forms::setMdiHost([this](Form* child) { showChild(child); }, [this] { return activeChild(); });
}

MainWindow::~MainWindow()
{
    releaseChildren();
}

void MainWindow::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    if (!confirmExit()) {
        cancel = true;
        return;
    }
    endever();
}

void MainWindow::Form_Unload()
{
    releaseChildren();
    qApp->quit();
}

void MainWindow::Form_Resize()
{
    const int w = pxToTwips(width());
    const int w6 = pxToTwips(axButton6->width());
    const int w7 = pxToTwips(axButton7->width());
    const int w8 = pxToTwips(axButton8->width());
    axButton6->move(twipsToPx(w - w6 - 250), 0);
    axButton7->move(twipsToPx(w - w7 - w6 - 350), 0);
    axButton8->move(twipsToPx(w - w8 - w7 - w6 - 450), 0);
}

void MainWindow::releaseChildren()
{
    // Once only: a later destruction must not clear the host of a main window loaded since.
    if (m_released)
        return;
    m_released = true;
    Forms::setMdiHost({}, {});
    SettingsRow::close();
    // The child windows close with the frame: their own unload runs while this window still
    // stands, since they reach back into it (task buttons).
    const auto subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        if (auto* child = qobject_cast<Form*>(sub->widget()))
            Forms::unload(child);
    }
}

void MainWindow::buildToolbars()
{
    Picture1 = new QWidget(this);
    Picture1->setFixedHeight(twipsToPx(345));
    Picture1->setAutoFillBackground(true);
    QPalette topPal = Picture1->palette();
    topPal.setColor(QPalette::Window, oleToColor(kTopToolbarColor));
    Picture1->setPalette(topPal);

    const quint32 c = kTopToolbarColor;
    axButton1 = makeButton(Picture1, 0, 0, 1155, 315, QStringLiteral("查询窗体    "),
                           QStyle::SP_FileDialogContentsView, c);
    axButton2 = makeButton(Picture1, 1230, 0, 945, 315, QStringLiteral("视图  "),
                           QStyle::SP_FileDialogDetailedView, c);
    axButton2->setDropDown(true);
    axButton3 = makeButton(Picture1, 2250, 0, 1605, 315, QStringLiteral("合并与导出数据       "),
                           QStyle::SP_DriveHDIcon, c);
    axButton4 = makeButton(Picture1, 3930, 0, 1155, 315, QStringLiteral("数据输入    "),
                           QStyle::SP_FileDialogNewFolder, c);
    axButton9 =
        makeButton(Picture1, 5160, 0, 1095, 315, QStringLiteral("系统设置    "), QStyle::SP_ComputerIcon, c);
    axButton5 =
        makeButton(Picture1, 6330, 0, 945, 315, QStringLiteral("帮助  "), QStyle::SP_MessageBoxQuestion, c);
    axButton22 = makeButton(Picture1, 7350, 0, 75, 315, QString(), QStyle::SP_CustomBase, 0x00FFFF);
    axButton22->setEnabled(false);
    axButton10 =
        makeButton(Picture1, 7530, 0, 945, 315, QStringLiteral("查询1  "), QStyle::SP_FileDialogListView, c);
    axButton11 =
        makeButton(Picture1, 8550, 0, 945, 315, QStringLiteral("查询2  "), QStyle::SP_FileDialogListView, c);
    axButton12 =
        makeButton(Picture1, 9570, 0, 945, 315, QStringLiteral("输入  "), QStyle::SP_FileDialogListView, c);
    axButton10->setVisible(false);
    axButton11->setVisible(false);
    axButton12->setVisible(false);
    axButton6 = makeButton(Picture1, 0, 0, 255, 315, QString(), QStyle::SP_TitleBarCloseButton, c);
    axButton7 = makeButton(Picture1, 0, 0, 255, 315, QString(), QStyle::SP_TitleBarMinButton, c);
    axButton8 = makeButton(Picture1, 0, 0, 255, 315, QString(), QStyle::SP_TitleBarMaxButton, c);
    axButton6->setToolTip(QStringLiteral("关闭全部窗口"));
    axButton7->setToolTip(QStringLiteral("最小化全部窗口"));
    axButton8->setToolTip(QStringLiteral("最大化全部窗口"));

    Picture2 = new QWidget(this);
    Picture2->setFixedWidth(twipsToPx(855));
    Picture2->setAutoFillBackground(true);
    const quint32 t = kToolbarDesignColor;
    axButton13 = makeButton(Picture2, 60, 60, 705, 285, QStringLiteral("◆ "), QStyle::SP_CustomBase, t);
    axButton13->setTwoState(true);
    struct Side
    {
        AxButton** button;
        int top;
        const char* tip;
        QStyle::StandardPixmap picture;
    };
    const Side side[] = {
        {&axButton14, 390, "查询窗体1", QStyle::SP_FileDialogContentsView},
        {&axButton15, 1050, "查询窗体2", QStyle::SP_FileDialogInfoView},
        {&axButton23, 1710, "启用简单窗体", QStyle::SP_DesktopIcon},
        {&axButton16, 2370, "数据输入窗体", QStyle::SP_FileDialogNewFolder},
        {&axButton21, 3030, "数据比较器", QStyle::SP_BrowserReload},
        {&axButton17, 3690, "合并导出数据库", QStyle::SP_DriveHDIcon},
        {&axButton18, 4350, "高级查询", QStyle::SP_FileDialogDetailedView},
        {&axButton20, 5010, "系统设置", QStyle::SP_ComputerIcon},
        {&axButton19, 5670, "退出程序", QStyle::SP_DialogCloseButton},
    };
    for (const Side& b : side) {
        *b.button = makeButton(Picture2, 60, b.top, 705, 615, QString(), b.picture, t);
        (*b.button)->setToolTip(QString::fromUtf8(b.tip));
    }
    setToolbarColor(t);

    connect(axButton1, &AxButton::Click, this, &MainWindow::axButton1_Click);
    connect(axButton2, &AxButton::DropDown, this, &MainWindow::axButton2_DropDown);
    connect(axButton3, &AxButton::Click, this, &MainWindow::axButton3_Click);
    connect(axButton5, &AxButton::Click, this, &MainWindow::axButton5_Click);
    connect(axButton9, &AxButton::Click, this, &MainWindow::axButton9_Click);
    connect(axButton17, &AxButton::Click, this, &MainWindow::axButton17_Click);
    connect(axButton18, &AxButton::Click, this, &MainWindow::axButton18_Click);
    connect(axButton20, &AxButton::Click, this, &MainWindow::axButton20_Click);
    connect(axButton14, &AxButton::Click, this, &MainWindow::axButton14_Click);
    connect(axButton15, &AxButton::Click, this, &MainWindow::axButton15_Click);
    connect(axButton10, &AxButton::Click, this, &MainWindow::axButton10_Click);
    connect(axButton11, &AxButton::Click, this, &MainWindow::axButton11_Click);
    connect(axButton12, &AxButton::Click, this, &MainWindow::axButton12_Click);
    connect(axButton4, &AxButton::Click, this, &MainWindow::axButton4_Click);
    connect(axButton16, &AxButton::Click, this, &MainWindow::axButton16_Click);
    connect(axButton23, &AxButton::Click, this, &MainWindow::axButton23_Click);
    connect(axButton21, &AxButton::Click, this, &MainWindow::axButton21_Click);
    connect(axButton13, &AxButton::Click, this, &MainWindow::axButton13_Click);
    connect(axButton19, &AxButton::Click, this, &MainWindow::axButton19_Click);
    connect(axButton2, &AxButton::Click, this, &MainWindow::axButton2_Click);
    connect(axButton6, &AxButton::Click, this, &MainWindow::axButton6_Click);
    connect(axButton7, &AxButton::Click, this, &MainWindow::axButton7_Click);
    connect(axButton8, &AxButton::Click, this, &MainWindow::axButton8_Click);
}

void MainWindow::buildMenus()
{
    iaxp = new QMenu(QStringLiteral("查询窗口"), this);
    win1 = iaxp->addAction(QStringLiteral("查询窗口1"));
    win2 = iaxp->addAction(QStringLiteral("查询窗口2"));
    easyform = iaxp->addAction(QStringLiteral("简单窗体"));
    inform = iaxp->addAction(QStringLiteral("输入窗口"));
    iaxp->addSeparator();
    tviu = iaxp->addAction(QStringLiteral("退出"));

    uitu = new QMenu(QStringLiteral("视 图"), this);
    ivvi = uitu->addAction(QStringLiteral("垂直平铺"));
    uvpy = uitu->addAction(QStringLiteral("水平平铺"));
    cgdx = uitu->addAction(QStringLiteral("层叠窗口"));
    ispl = uitu->addAction(QStringLiteral("重新排列"));

    edit = new QMenu(QStringLiteral("合并数据库"), this);
    uqtedate = edit->addAction(QStringLiteral("数据库升级..."));
    inuser = edit->addAction(QStringLiteral("导入用户数据库"));
    edit->addSeparator();
    outdata = edit->addAction(QStringLiteral("导出数据库"));
    edit->addSeparator();
    databijiao = edit->addAction(QStringLiteral("数据比较器"));

    help = new QMenu(QStringLiteral("帮 助"), this);
    about = help->addAction(QStringLiteral("关于本软件"));
    us = help->addAction(QStringLiteral("怎样使用？"));

    s = new QMenu(QStringLiteral("set"), this);
    setformbp = s->addMenu(QStringLiteral("设置窗体背景图片"));
    xyzo = setformbp->addMenu(QStringLiteral("十二星座系列"));
    byz = checkItem(xyzo, QStringLiteral("白羊座"));
    myz = checkItem(xyzo, QStringLiteral("牧羊座"));
    sizz = checkItem(xyzo, QStringLiteral("狮子座"));
    rmz = checkItem(xyzo, QStringLiteral("人马座"));
    txz = checkItem(xyzo, QStringLiteral("天蝎座"));
    jxz = checkItem(xyzo, QStringLiteral("巨蟹座"));
    cnz = checkItem(xyzo, QStringLiteral("处女座"));
    syz = checkItem(xyzo, QStringLiteral("双鱼座"));
    shzz = checkItem(xyzo, QStringLiteral("双子座"));
    spz = checkItem(xyzo, QStringLiteral("水瓶座"));
    tpz = checkItem(xyzo, QStringLiteral("天平座"));
    jnz = checkItem(xyzo, QStringLiteral("金牛座"));
    xyzo->addSeparator();
    defule = checkItem(xyzo, QStringLiteral("默认选项"));
    xyzo->addSeparator();
    clsfbpic = xyzo->addAction(QStringLiteral("清除背景图片"));
    setformbp->addSeparator();
    userfcolor = setformbp->addAction(QStringLiteral("自定义窗体背景颜色..."));
    setformbp->addSeparator();
    useryi = setformbp->addAction(QStringLiteral("自定义窗体背景图片..."));
    sw = s->addMenu(QStringLiteral("启动时显示哪个窗体"));
    iaxpo = checkItem(sw, QStringLiteral("查询窗体1"));
    iaxpt = checkItem(sw, QStringLiteral("查询窗体2"));
    datai = checkItem(sw, QStringLiteral("数据输入窗体"));
    sw->addSeparator();
    nonewin = checkItem(sw, QStringLiteral("不显示窗体"));
    ynmsg = checkItem(s, QStringLiteral("是否启动输入自动提示"));
    setpiczd = checkItem(s, QStringLiteral("设置图片预览窗体自动跟随"));
    hbdel = checkItem(s, QStringLiteral("合并后删除用户数据库中的内容"));
    s->addSeparator();
    alwayseasy = checkItem(s, QStringLiteral("在启动时是否加载数据库"));
    ynindex = checkItem(s, QStringLiteral("启动查询窗体时是否索引"));
    yntoday = checkItem(s, QStringLiteral("是否启用每天备份数据库功能"));
    s->addSeparator();
    userset = s->addAction(QStringLiteral("★　用户数据系统维护　★"));

    settoolbar = new QMenu(QStringLiteral("settoolbar"), this);
    fixtoolbar = checkItem(settoolbar, QStringLiteral("固定工具栏"));
    settbc = settoolbar->addAction(QStringLiteral("设置工具栏的颜色"));
    settoolbar->addSeparator();
    dcolor = settoolbar->addAction(QStringLiteral("默认颜色"));

    gkji = new QMenu(QStringLiteral("gkji"), this);
    win1kj = gkji->addAction(QStringLiteral("在查询窗体1中进行高级查询"));
    win2kj = gkji->addAction(QStringLiteral("在查询窗体2中进行高级查询"));
    userkj = gkji->addAction(QStringLiteral("在输入窗体中进行高级查询"));

    connect(about, &QAction::triggered, this, &MainWindow::about_Click);
    connect(win1, &QAction::triggered, this, &MainWindow::win1_Click);
    connect(win2, &QAction::triggered, this, &MainWindow::win2_Click);
    connect(inform, &QAction::triggered, this, &MainWindow::inform_Click);
    connect(easyform, &QAction::triggered, this, &MainWindow::easyform_Click);
    connect(tviu, &QAction::triggered, this, &MainWindow::tviu_Click);
    connect(us, &QAction::triggered, this, &MainWindow::us_Click);
    connect(win1kj, &QAction::triggered, this, &MainWindow::win1kj_Click);
    connect(win2kj, &QAction::triggered, this, &MainWindow::win2kj_Click);
    connect(userkj, &QAction::triggered, this, &MainWindow::userkj_Click);
    connect(inuser, &QAction::triggered, this, &MainWindow::inuser_Click);
    connect(uqtedate, &QAction::triggered, this, &MainWindow::uqtedate_Click);
    connect(outdata, &QAction::triggered, this, &MainWindow::outdata_Click);
    connect(databijiao, &QAction::triggered, this, &MainWindow::databijiao_Click);
    connect(userset, &QAction::triggered, this, &MainWindow::userset_Click);
    connect(fixtoolbar, &QAction::triggered, this, &MainWindow::fixtoolbar_Click);
    connect(settbc, &QAction::triggered, this, &MainWindow::settbc_Click);
    connect(dcolor, &QAction::triggered, this, &MainWindow::dcolor_Click);
    connect(cgdx, &QAction::triggered, this, &MainWindow::cgdx_Click);
    connect(uvpy, &QAction::triggered, this, &MainWindow::uvpy_Click);
    connect(ivvi, &QAction::triggered, this, &MainWindow::ivvi_Click);
    connect(ispl, &QAction::triggered, this, &MainWindow::ispl_Click);
    connect(ynmsg, &QAction::triggered, this, &MainWindow::ynmsg_Click);
    connect(setpiczd, &QAction::triggered, this, &MainWindow::setpiczd_Click);
    connect(hbdel, &QAction::triggered, this, &MainWindow::hbdel_Click);
    connect(alwayseasy, &QAction::triggered, this, &MainWindow::alwayseasy_Click);
    connect(ynindex, &QAction::triggered, this, &MainWindow::ynindex_Click);
    connect(yntoday, &QAction::triggered, this, &MainWindow::yntoday_Click);
    connect(iaxpo, &QAction::triggered, this, &MainWindow::iaxpo_Click);
    connect(iaxpt, &QAction::triggered, this, &MainWindow::iaxpt_Click);
    connect(datai, &QAction::triggered, this, &MainWindow::datai_Click);
    connect(nonewin, &QAction::triggered, this, &MainWindow::nonewin_Click);
}

// ---- Client area ----------------------------------------------------------------------------

void MainWindow::showChild(Form* f)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    if (!sub || sub->mdiArea() != m_mdiArea) {
        sub = m_mdiArea->addSubWindow(f);
        // The frame goes with its window, which the window registry destroys on unload.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(f, &QObject::destroyed, sub, &QObject::deleteLater);
    }
    f->show();
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
}

Form* MainWindow::activeChild() const
{
    // The current sub-window, also while the frame itself is not the active window.
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

void MainWindow::setBackColor(quint32 oleColor)
{
    m_backColor = oleColor;
    updateBackground();
}

bool MainWindow::loadPicture(const QString& path)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path))
        return false;
    m_picture = picture;
    m_picturePath = path;
    updateBackground();
    return true;
}

void MainWindow::clearPicture()
{
    m_picture = QPixmap();
    m_picturePath.clear();
    updateBackground();
}

void MainWindow::updateBackground()
{
    if (m_picture.isNull()) {
        m_mdiArea->setBackground(oleToColor(m_backColor));
        return;
    }
    const QSize size = m_mdiArea->viewport()->size();
    m_mdiArea->setBackground(
        size.isEmpty() ? m_picture : m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void MainWindow::setToolbarColor(quint32 oleColor)
{
    QPalette pal = Picture2->palette();
    pal.setColor(QPalette::Window, oleToColor(oleColor));
    Picture2->setPalette(pal);
    for (AxButton* b : {axButton13, axButton14, axButton15, axButton16, axButton17, axButton18, axButton20,
                        axButton19, axButton21, axButton23})
        b->setBackColor(oleColor);
}

void MainWindow::clspic()
{
    for (QAction* a : {byz, myz, sizz, rmz, txz, jxz, cnz, syz, shzz, spz, tpz, jnz, defule})
        a->setChecked(false);
}

// ---- Load ------------------------------------------------------------------------------------

void MainWindow::Form_Load()
{
    try {
        SettingsRow::open(DbFiles::settingsPath());
    } catch (const std::exception&) {
        // Without a settings row the window opens with its defaults: design colour, toolbar
        // unpinned, no start window.
        globals().ToolbarFixed = QStringLiteral("0");
        Picture2->setVisible(false);
        axButton13->setValue(false);
        axButton13->setCaption(QStringLiteral("◆ "));
        setBackColor(kDefaultBackColor);
        MsgBox(QStringLiteral("未找到数据库或无效的数据库格式！"), int(Mb::OKOnly) | Mb::Exclamation,
               QStringLiteral("提示"));
        return;
    }

    try {
        applySettings();
    } catch (const std::exception&) {
        // Any other failure skips the remaining steps and shows the stock background.
        fallBack();
    }
}

void MainWindow::applySettings()
{
    Globals& g = globals();
    g.PicPathSetting = settingText(QStringLiteral("picpath"));
    g.DelSetting = settingText(QStringLiteral("del"));
    g.AutoSetting = settingText(QStringLiteral("auto"));
    g.LastInput = settingText(QStringLiteral("zhy_msg"));
    g.InputHintSetting = settingText(QStringLiteral("ynstart"));
    g.IndexSetting = settingText(QStringLiteral("ynindex"));

    ynindex->setChecked(g.IndexSetting == QLatin1String("1"));
    alwayseasy->setChecked(settingIsNonZero(QStringLiteral("easyshow")));

    {
        const QVariant v = SettingsRow::read(QStringLiteral("toolbarcolor"));
        bool ok = false;
        const qint64 colour = v.isNull() ? 0 : v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(ErrNo::Other, QStringLiteral("类型不匹配"));
        setToolbarColor(quint32(qint32(colour)));
    }

    yntoday->setChecked(SettingsRow::read(QStringLiteral("today")).toString() == QLatin1String("1"));

    if (SettingsRow::read(QStringLiteral("toolbfix")).toString() == QLatin1String("1")) {
        Picture2->setVisible(true);
        g.ToolbarFixed = QStringLiteral("1");
        fixtoolbar->setChecked(true);
        axButton13->setValue(true);
        axButton13->setCaption(QStringLiteral("★ "));
    } else {
        Picture2->setVisible(false);
        fixtoolbar->setChecked(false);
        g.ToolbarFixed = QStringLiteral("0");
        axButton13->setValue(false);
        axButton13->setCaption(QStringLiteral("◆ "));
    }

    // A picture that cannot be shown, or a colour text that is no colour, falls back for this run
    // only: the stored path and the other settings are kept.
    bool fellBack = false;
    const bool noPicture = g.PicPathSetting == QLatin1String("0");
    if (!noPicture) {
        if (g.PicPathSetting.isEmpty()) {
            clearPicture();
        } else if (!loadPicture(g.PicPathSetting)) {
            useFallbackBackground();
            fellBack = true;
        }
    } else {
        setBackColor(kDefaultBackColor);
    }

    hbdel->setChecked(g.DelSetting != QLatin1String("0"));
    setpiczd->setChecked(g.AutoSetting != QLatin1String("0"));
    ynmsg->setChecked(g.InputHintSetting != QLatin1String("0"));

    clspic();
    bool matched = false;
    if (fellBack) {
        shzz->setChecked(true);
    } else {
        const std::pair<const char*, QAction*> zodiac[] = {
            {"白羊座", byz},  {"水瓶座", spz}, {"天蝎座", txz}, {"巨蟹座", jxz},
            {"人马座", rmz},  {"金牛座", jnz}, {"处女座", cnz}, {"牧羊座", myz},
            {"双子座", shzz}, {"双鱼座", syz}, {"天平座", tpz}, {"狮子座", sizz},
        };
        for (const auto& [sign, item] : zodiac) {
            if (g.PicPathSetting == zodiacPath(QString::fromUtf8(sign))) {
                item->setChecked(true);
                matched = true;
                break;
            }
        }
    }

    if (!matched && !fellBack && noPicture) {
        const QVariant colour = SettingsRow::read(QStringLiteral("mebackcolor"));
        if (colour.isNull() || colour.toString().isEmpty()) {
            SettingsRow::write(QStringLiteral("mebackcolor"), QStringLiteral("&HA96D39"));
            setBackColor(kDefaultBackColor);
            defule->setChecked(true);
        }
    }

    // The back colour from mebackcolor, whatever came before.
    {
        const QVariant v = SettingsRow::read(QStringLiteral("mebackcolor"));
        const std::optional<quint32> colour = v.isNull() ? std::nullopt : parseColorText(v.toString());
        if (!colour) {
            if (!fellBack)
                useFallbackBackground();
            fellBack = true;
        } else if (!fellBack) {
            setBackColor(*colour);
        }
    }

    showStartWindow(SettingsRow::read(QStringLiteral("showwin")).toString());
}

void MainWindow::useFallbackBackground()
{
    setBackColor(kDefaultBackColor);
    if (!loadPicture(zodiacPath(QStringLiteral("双子座"))))
        clearPicture();
    clspic();
    shzz->setChecked(true);
}

void MainWindow::fallBack()
{
    setBackColor(kDefaultBackColor);
    try {
        SettingsRow::write(QStringLiteral("picpath"), zodiacPath(QStringLiteral("双子座")));
    } catch (const DbError&) {
        // The row cannot take it; the picture still shows for this run.
    }
    clspic();
    shzz->setChecked(true);
    if (!loadPicture(zodiacPath(QStringLiteral("双子座"))))
        clearPicture();
}

void MainWindow::showStartWindow(const QString& showwin)
{
    if (showwin == QLatin1String("1")) {
        Forms::get<QueryWindow1>()->Show();
        iaxpo->setChecked(true);
        iaxpt->setChecked(false);
        datai->setChecked(false);
        nonewin->setChecked(false);
        axButton10->setVisible(true);
    } else if (showwin == QLatin1String("2")) {
        Forms::get<QueryWindow2>()->Show();
        iaxpt->setChecked(true);
        iaxpo->setChecked(false);
        datai->setChecked(false);
        nonewin->setChecked(false);
        axButton11->setVisible(true);
    } else if (showwin == QLatin1String("3")) {
        Forms::get<InputWindow>()->Show();
        datai->setChecked(true);
        iaxpt->setChecked(false);
        iaxpo->setChecked(false);
        nonewin->setChecked(false);
        axButton12->setVisible(true);
    } else if (showwin == QLatin1String("0")) {
        nonewin->setChecked(true);
        datai->setChecked(false);
        iaxpt->setChecked(false);
        iaxpo->setChecked(false);
    }
}

// ---- Commands --------------------------------------------------------------------------------

void MainWindow::about_Click()
{
    globals().AboutMode = 1;
    SplashWindow* splash = Forms::get<SplashWindow>();
    splash->Show();
    splash->Timer1->stop();
    splash->Label1->hide();
    splash->PB->setValue(100);
}

void MainWindow::axButton1_Click()
{
    Popup::atTwips(iaxp, this, pxToTwips(axButton1->x()), pxToTwips(axButton1->height()));
}

void MainWindow::axButton2_DropDown()
{
    Popup::atTwips(uitu, this, pxToTwips(axButton2->x()) + 800, pxToTwips(axButton2->height()));
}

void MainWindow::axButton3_Click()
{
    Popup::atTwips(edit, this, pxToTwips(axButton3->x()), pxToTwips(axButton3->height()));
}

void MainWindow::axButton5_Click()
{
    Popup::atTwips(help, this, pxToTwips(axButton5->x()), pxToTwips(axButton5->height()));
}

void MainWindow::axButton9_Click()
{
    Popup::atTwips(s, this, pxToTwips(axButton9->x()), pxToTwips(axButton9->height()));
}

void MainWindow::axButton17_Click()
{
    Popup::atPointer(edit);
}

void MainWindow::axButton18_Click()
{
    Popup::atPointer(gkji);
}

void MainWindow::axButton20_Click()
{
    Popup::atPointer(s);
}

namespace {
// Re-queries a query window's table ordered by model, as the sort option asks, on the database it
// is connected to; a window that has not searched yet is opened on the one its option buttons
// choose. A failure is reported and the window keeps what it showed.
void requeryOrdered(Adodc* adodc, DataGrid* grid, bool systemChosen)
{
    const QString connection = adodc->ConnectionString();
    const bool systemDb =
        connection.isEmpty() ? systemChosen : parseConnectionString(connection).path != DbFiles::userPath();
    QueryListing::run(adodc, grid, systemDb, Records::allByModel());
}
} // namespace

void MainWindow::win1_Click()
{
    QueryWindow1* w = Forms::get<QueryWindow1>();
    if (ynindex->isChecked())
        requeryOrdered(w->dataControl, w->grid, w->systemDbOption->isChecked());
    w->Show();
    w->SetFocus();
    axButton10->setVisible(true);
}

void MainWindow::win2_Click()
{
    QueryWindow2* w = Forms::get<QueryWindow2>();
    if (ynindex->isChecked())
        requeryOrdered(w->dataControl, w->grid, w->systemDbOption->isChecked());
    w->Show();
    w->SetFocus();
    axButton11->setVisible(true);
}

void MainWindow::axButton14_Click()
{
    win1_Click();
}

void MainWindow::axButton15_Click()
{
    if (globals().LowMemory == 0) {
        win2_Click();
        return;
    }
    MsgBox(QStringLiteral("由于系统内存低于128M，程序将不加载查询窗体2 ！"),
           int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("提示"));
}

void MainWindow::axButton10_Click()
{
    QueryWindow1* w = Forms::get<QueryWindow1>();
    w->Show();
    w->SetFocus();
}

void MainWindow::axButton11_Click()
{
    QueryWindow2* w = Forms::get<QueryWindow2>();
    w->Show();
    w->SetFocus();
}

void MainWindow::axButton12_Click()
{
    InputWindow* w = Forms::get<InputWindow>();
    w->Show();
    w->SetFocus();
}

namespace {
// Runs the input window's record source again on the user database and captions its grid with the
// count. The parametric query may have bound it to the system database; the input window writes
// into whatever it is bound to, so it goes back to the user database first.
void requeryInput(InputWindow* w)
{
    try {
        w->Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        if (w->Adodc1->recordSource().isEmpty())
            w->Adodc1->setRecordSource(Records::all());
        w->Adodc1->Refresh();
        w->DataGrid1->setCaption(resultCaption(kUserDbName, w->Adodc1->recordset()->RecordCount()));
    } catch (const DbError& e) {
        MsgBox(e.description(), int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("提示"));
    }
}
} // namespace

void MainWindow::axButton4_Click()
{
    InputWindow* w = Forms::get<InputWindow>();
    requeryInput(w);
    w->Show();
    w->SetFocus();
    axButton12->setVisible(true);
    showInputHint(true);
}

void MainWindow::axButton16_Click()
{
    axButton4_Click();
}

void MainWindow::inform_Click()
{
    InputWindow* w = Forms::get<InputWindow>();
    if (!ynindex->isChecked()) {
        w->Show();
        w->SetFocus();
        axButton12->setVisible(true);
        return;
    }
    w->Adodc1->setRecordSource(Records::allByModel());
    requeryInput(w);
    w->Show();
    w->SetFocus();
    axButton12->setVisible(true);
    showInputHint(false);
}

void MainWindow::easyform_Click()
{
    axButton23_Click();
}

void MainWindow::axButton23_Click()
{
    Forms::get<SimpleWindow>()->Show();
    for (const char* name : {"dkuida", "SplashWindow", "pic", "PictureBrowser", "UpdateForm", "DetailWindow",
                             "updatabj", "bijc"})
        unloadNamed(name);
    // The child windows stay loaded and come back with the main window.
    Hide();
}

void MainWindow::tviu_Click()
{
    Forms::unload(this);
}

void MainWindow::us_Click() {}

// ---- Parametric query on a chosen target ------------------------------------------------------

namespace {
// The parametric query takes its target from the active child when it loads, so it is loaded
// afresh after the target has been brought forward.
void reopenParametricQuery()
{
    Forms::unload<ParametricQueryWindow>();
    Forms::get<ParametricQueryWindow>()->Show();
}
} // namespace

void MainWindow::win1kj_Click()
{
    axButton10->setVisible(true);
    QueryWindow1* w = Forms::get<QueryWindow1>();
    w->Show();
    w->SetFocus();
    reopenParametricQuery();
}

void MainWindow::win2kj_Click()
{
    axButton11->setVisible(true);
    QueryWindow2* w = Forms::get<QueryWindow2>();
    w->Show();
    w->SetFocus();
    reopenParametricQuery();
}

void MainWindow::userkj_Click()
{
    axButton12->setVisible(true);
    InputWindow* w = Forms::get<InputWindow>();
    w->Show();
    w->SetFocus();
    reopenParametricQuery();
}

void MainWindow::inuser_Click() {}

void MainWindow::uqtedate_Click() {}

void MainWindow::outdata_Click() {}

void MainWindow::databijiao_Click() {}

void MainWindow::axButton21_Click() {}

void MainWindow::userset_Click() {}

// ---- Side toolbar ----------------------------------------------------------------------------

void MainWindow::setPinned(bool pinned)
{
    globals().ToolbarFixed = pinned ? QStringLiteral("1") : QStringLiteral("0");
    axButton13->setCaption(pinned ? QStringLiteral("★ ") : QStringLiteral("◆ "));
    axButton13->setValue(pinned);
    fixtoolbar->setChecked(pinned);
}

void MainWindow::axButton13_Click()
{
    // The click has flipped the pressed state already. The toolbar stays: the pointer is on it.
    setPinned(axButton13->Value());
}

void MainWindow::fixtoolbar_Click()
{
    // Qt has flipped the check mark already: a mark now means the user pinned.
    const bool pin = fixtoolbar->isChecked();
    setPinned(pin);
    Picture2->setVisible(pin);
}

void MainWindow::toolbarAutoHide(int x)
{
    if (globals().ToolbarFixed != QLatin1String("0"))
        return;
    Picture2->setVisible(x < 10);
}

void MainWindow::MDIForm_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    toolbarAutoHide(xTwips);
}

void MainWindow::settbc_Click()
{
    // A cancel comes back as no colour; black is a colour like any other.
    const std::optional<QColor> chosen = messageHost().chooseColor(oleToColor(axButton13->BackColor()));
    if (!chosen)
        return;
    const quint32 colour = colorToOle(*chosen);
    try {
        SettingsRow::write(QStringLiteral("toolbarcolor"), qint64(qint32(colour)));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    setToolbarColor(colour);
}

void MainWindow::dcolor_Click()
{
    try {
        SettingsRow::write(QStringLiteral("toolbarcolor"), qint64(qint32(kToolbarDesignColor)));
        setToolbarColor(quint32(qint32(SettingsRow::read(QStringLiteral("toolbarcolor")).toLongLong())));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
    }
}

void MainWindow::Picture2_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        Popup::atPointer(settoolbar);
}

void MainWindow::Picture2_DblClick() {}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        MDIForm_MouseMove(pxToTwips(p.x()), pxToTwips(p.y()));
    } else if (watched == Picture2) {
        if (event->type() == QEvent::MouseButtonPress)
            Picture2_MouseDown(static_cast<QMouseEvent*>(event)->button());
        else if (event->type() == QEvent::MouseButtonDblClick)
            Picture2_DblClick();
    }
    return Form::eventFilter(watched, event);
}

// ---- Arrangement -----------------------------------------------------------------------------

QList<Form*> MainWindow::shownChildren() const
{
    QList<Form*> children;
    const auto subs = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Most recently active first.
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        auto* f = qobject_cast<Form*>((*it)->widget());
        if (f && f->loaded() && !(*it)->isHidden())
            children << f;
    }
    return children;
}

void MainWindow::Arrange(int how)
{
    QList<QMdiSubWindow*> open;
    QList<QMdiSubWindow*> minimised;
    for (Form* f : shownChildren()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(f->frame());
        if (!sub)
            continue;
        (sub->isMinimized() ? minimised : open) << sub;
    }
    const QSize area = m_mdiArea->viewport()->size();
    switch (how) {
    case Arrange::Cascade: {
        // Qt's own cascade sizes each window to its size hint, which for these windows is a
        // title bar alone; the windows keep a usable size here.
        if (open.isEmpty())
            break;
        QSize cascaded = area;
        if (!minimised.isEmpty())
            cascaded.setHeight(std::max(1, area.height() - minimised.first()->height()));
        QStyleOptionTitleBar bar;
        bar.initFrom(open.first());
        const int step =
            open.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, open.first()) +
            open.first()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, open.first());
        const QVector<QRect> rects = Arrange::cascade(cascaded, int(open.size()), step);
        // The active child comes last, in front.
        for (int i = 0; i < rects.size(); ++i) {
            QMdiSubWindow* sub = open.at(open.size() - 1 - i);
            if (sub->isMaximized())
                sub->showNormal();
            sub->setGeometry(rects.at(i));
            sub->raise();
        }
        break;
    }
    case Arrange::TileHorizontal:
    case Arrange::TileVertical: {
        // Minimised windows keep their row along the bottom edge.
        QSize tiled = area;
        if (!minimised.isEmpty())
            tiled.setHeight(std::max(1, area.height() - minimised.first()->height()));
        const QVector<QRect> rects = Arrange::tile(tiled, int(open.size()), Arrange::How(how));
        for (int i = 0; i < rects.size(); ++i) {
            if (open.at(i)->isMaximized())
                open.at(i)->showNormal();
            open.at(i)->setGeometry(rects.at(i));
        }
        break;
    }
    case Arrange::ArrangeIcons: {
        if (minimised.isEmpty())
            break;
        QSize icon;
        for (QMdiSubWindow* sub : minimised)
            icon = icon.expandedTo(sub->size());
        // Oldest first, as they were minimised.
        std::reverse(minimised.begin(), minimised.end());
        const QVector<QPoint> corners = Arrange::icons(area, icon, int(minimised.size()));
        for (int i = 0; i < corners.size(); ++i)
            minimised.at(i)->move(corners.at(i));
        break;
    }
    default:
        break;
    }
}

void MainWindow::cgdx_Click()
{
    Arrange(Arrange::Cascade);
}

void MainWindow::uvpy_Click()
{
    Arrange(Arrange::TileHorizontal);
}

void MainWindow::ivvi_Click()
{
    Arrange(Arrange::TileVertical);
}

void MainWindow::ispl_Click()
{
    Arrange(Arrange::ArrangeIcons);
}

void MainWindow::axButton2_Click()
{
    const Arrange::Step step = Arrange::cycle(m_arrangeState);
    if (step.apply >= 0)
        Arrange(step.apply);
    m_arrangeState = step.next;
}

void MainWindow::axButton6_Click()
{
    // Each child once; none of them refuses an unload ordered by the program.
    for (Form* f : shownChildren()) {
        try {
            Forms::unload(f);
        } catch (const std::exception&) {
            // A failing close handler does not keep the others open.
        }
    }
}

void MainWindow::axButton7_Click()
{
    for (Form* f : shownChildren()) {
        if (f->WindowState() != Form::Minimized)
            f->setWindowState(Form::Minimized);
    }
}

void MainWindow::axButton8_Click()
{
    const QList<Form*> children = shownChildren();
    if (children.isEmpty())
        return;
    // The active child last, so that it ends up in front as it was.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->WindowState() != Form::Maximized)
            (*it)->setWindowState(Form::Maximized);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(children.first()->frame()))
        m_mdiArea->setActiveSubWindow(sub);
}

// ---- Exit ------------------------------------------------------------------------------------

bool MainWindow::confirmExit()
{
    return MsgBox(QStringLiteral("您确定要退出程序吗？"), int(Mb::OKCancel) | Mb::Exclamation,
                  QStringLiteral("提示")) == Mb::OK;
}

void MainWindow::axButton19_Click()
{
    if (confirmExit())
        endever();
}

namespace {
void reportExitFailure(long number)
{
    const QString tail = DbFiles::systemPath() + QStringLiteral(" 文件。");
    if (number == ErrNo::FileInUse) {
        MsgBox(
            QStringLiteral("由于其他程序正占用数据库，备份无法完成！强烈建议您退出所有的程序后手动备份：") +
                tail,
            int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("警告"));
    } else {
        MsgBox(QStringLiteral(
                   "程序在关闭时出现未知错误，即将关闭！，由于此错误数据库可能无法自动备份，请手动备份：") +
                   tail,
               int(Mb::OKOnly) | Mb::Critical, QStringLiteral("错误"));
    }
}

long errorNumber(const std::exception& e)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db ? db->number() : ErrNo::Other;
}
} // namespace

void MainWindow::endever()
{
    bool reported = false;
    // The pin state is saved: the one moment it is stored.
    try {
        SettingsRow::write(QStringLiteral("toolbfix"), globals().ToolbarFixed == QLatin1String("1")
                                                           ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
    } catch (const std::exception& e) {
        reportExitFailure(errorNumber(e));
        reported = true;
    }

    endall();

    // The backup is tried on its own, whatever became of the pin state.
    bool backup = false;
    try {
        backup = SettingsRow::read(QStringLiteral("today")).toString() == QLatin1String("1");
    } catch (const std::exception& e) {
        // Without a settings row there is no backup option; one message is enough.
        if (!reported)
            reportExitFailure(errorNumber(e));
    }
    if (backup) {
        try {
            DailyBackup::make(DbFiles::systemPath(), ProgramFolder::file(QStringLiteral("databak")),
                              QDate::currentDate());
        } catch (const std::exception& e) {
            reportExitFailure(errorNumber(e));
        }
    }
    Forms::endProgram();
}

void MainWindow::endall()
{
    // The order of the old program; a window that is not loaded is skipped.
    for (const char* name : {"dkuida", "SplashWindow", "pic", "PictureBrowser", "UpdateForm", "DetailWindow",
                             "updatabj", "InputWindow", "QueryWindow1", "QueryWindow2"}) {
        try {
            unloadNamed(name);
        } catch (const std::exception&) {
            // One window's failing close handler does not keep the others open.
        }
    }
}

// ---- Option menus --------------------------------------------------------------------------------

bool MainWindow::writeOption(QAction* item, const QString& column, const QVariant& on, const QVariant& off)
{
    // The mark alone decides; Qt flipped it before this handler ran.
    const bool nowOn = item->isChecked();
    try {
        SettingsRow::write(column, nowOn ? on : off);
        return true;
    } catch (const DbError& e) {
        item->setChecked(!nowOn);
        reportSettingNotSaved(e);
        return false;
    }
}

void MainWindow::ynmsg_Click()
{
    if (writeOption(ynmsg, QStringLiteral("ynstart"), QStringLiteral("1"), QStringLiteral("0")))
        globals().InputHintSetting = ynmsg->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void MainWindow::setpiczd_Click()
{
    writeOption(setpiczd, QStringLiteral("auto"), QStringLiteral("1"), QStringLiteral("0"));
}

void MainWindow::hbdel_Click()
{
    writeOption(hbdel, QStringLiteral("del"), QStringLiteral("1"), QStringLiteral("0"));
}

void MainWindow::alwayseasy_Click()
{
    writeOption(alwayseasy, QStringLiteral("easyshow"), 1, 0);
}

void MainWindow::ynindex_Click()
{
    writeOption(ynindex, QStringLiteral("ynindex"), 1, 0);
}

void MainWindow::yntoday_Click()
{
    writeOption(yntoday, QStringLiteral("today"), QStringLiteral("1"), QStringLiteral("0"));
}

void MainWindow::chooseStartWindow(QAction* item, const QString& code)
{
    // Qt flipped the clicked item's mark; until the row takes the choice the old marks stand.
    const bool wasChecked = !item->isChecked();
    try {
        SettingsRow::write(QStringLiteral("showwin"), code);
    } catch (const DbError& e) {
        item->setChecked(wasChecked);
        reportSettingNotSaved(e);
        return;
    }
    for (QAction* a : {iaxpo, iaxpt, datai, nonewin})
        a->setChecked(a == item);
}

void MainWindow::iaxpo_Click()
{
    chooseStartWindow(iaxpo, QStringLiteral("1"));
}

void MainWindow::iaxpt_Click()
{
    chooseStartWindow(iaxpt, QStringLiteral("2"));
}

void MainWindow::datai_Click()
{
    chooseStartWindow(datai, QStringLiteral("3"));
}

void MainWindow::nonewin_Click()
{
    chooseStartWindow(nonewin, QStringLiteral("0"));
}
