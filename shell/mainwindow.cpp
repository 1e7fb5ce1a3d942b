#include "shell/mainwindow.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/dailybackup.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/codetablewindow.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/datacomparator.h"
#include "maintenance/exportwindow.h"
#include "maintenance/mergewindow.h"
#include "parametric/parametricquerywindow.h"
#include "query/detailwindow.h"
#include "query/picturepreview.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/maintenancewindow.h"
#include "shell/splashwindow.h"
#include "workspace/inputhint.h"
#include "workspace/querylisting.h"

#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QFileInfo>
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

#include <span>

namespace {
constexpr quint32 kDefaultBackColor = 0xA96D39;
constexpr quint32 kTopToolbarColor = 0xFFC0C0;
constexpr quint32 kToolbarDesignColor = 0x80000000;
const QString kPinnedCaption = QStringLiteral("★ ");
const QString kUnpinnedCaption = QStringLiteral("◆ ");
// The background shown when the stored one cannot be.
const QString kFallbackSign = QStringLiteral("双子座");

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

// The picture file of a zodiac background.
QString zodiacPath(const QString& sign)
{
    return ProgramFolder::file(QStringLiteral("wall/") + sign + QStringLiteral(".jpg"));
}

// A setting that the row would not take: the user learns that the choice is not kept.
void reportSettingNotSaved(const DbError& e)
{
    Message::notice(QStringLiteral("设置无法保存：") + e.description());
}

// A picture button of the toolbars, placed in twips.
AxButton* makeButton(QWidget* parent, const char* objectName, QRect twips, const QString& caption,
                     QStyle::StandardPixmap picture, quint32 backColor)
{
    auto* b = named(new AxButton(parent), objectName);
    placeTwips(b, twips.x(), twips.y(), twips.width(), twips.height());
    if (!caption.isEmpty())
        b->setText(caption);
    if (picture != QStyle::SP_CustomBase)
        b->setPicture(parent->style()->standardIcon(picture));
    b->setBackColor(backColor);
    return b;
}

// The tool windows that close with the main window's session, in the order they close: the export
// window, the About box, the picture preview, the picture browser, the merge window, the detail
// window and the data comparator.
using Unloader = bool (*)();
constexpr Unloader kToolWindows[] = {
    &Forms::unload<ExportWindow>,   &Forms::unload<SplashWindow>, &Forms::unload<PicturePreview>,
    &Forms::unload<PictureBrowser>, &Forms::unload<MergeWindow>,  &Forms::unload<DetailWindow>,
    &Forms::unload<DataComparator>,
};
} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quarvel"));
    setWindowFlags(Qt::Window);
    setWindowState(Qt::WindowMaximized);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);

    buildToolbars();
    buildMenus();

    auto* area = new ClientArea(this);
    area->resized = [this] {
        updateBackground();
        scheduleFitCheck();
    };
    m_mdiArea = area;
    // A child window that does not fit is scrolled, never cut off.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->viewport()->setMouseTracking(true);
    m_mdiArea->viewport()->installEventFilter(this);
    sideToolbar->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topToolbar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sideToolbar);
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);

    updateBackground();
    Forms::setMdiHost([this](Form* child) { showChild(child); }, [this] { return activeChild(); });
}

MainWindow::~MainWindow()
{
    releaseChildren();
}

void MainWindow::setTaskButtonVisible(Workspace::Child child, bool visible)
{
    switch (child) {
    case Workspace::Child::QueryWindow1:
        query1TaskButton->setVisible(visible);
        break;
    case Workspace::Child::QueryWindow2:
        query2TaskButton->setVisible(visible);
        break;
    case Workspace::Child::InputWindow:
        inputTaskButton->setVisible(visible);
        break;
    }
}

bool MainWindow::queryClose(CloseReason)
{
    if (!confirmExit())
        return false;
    exitProgram();
    return true;
}

void MainWindow::aboutToUnload()
{
    releaseChildren();
    qApp->quit();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    if (!loaded())
        return;
    // Close all at the right edge, minimise all and maximise all to its left, 100 twips apart.
    const int w = pxToTwips(width());
    const int close = pxToTwips(closeAllButton->width());
    const int minimise = pxToTwips(minimiseAllButton->width());
    const int maximise = pxToTwips(maximiseAllButton->width());
    closeAllButton->move(twipsToPx(w - close - 250), 0);
    minimiseAllButton->move(twipsToPx(w - minimise - close - 350), 0);
    maximiseAllButton->move(twipsToPx(w - maximise - minimise - close - 450), 0);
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
    topToolbar = named(new QWidget(this), "Picture1");
    topToolbar->setFixedHeight(twipsToPx(345));
    topToolbar->setAutoFillBackground(true);
    QPalette topPal = topToolbar->palette();
    topPal.setColor(QPalette::Window, oleToColor(kTopToolbarColor));
    topToolbar->setPalette(topPal);

    // A button either runs its handler or pops up its menu: below itself on the top toolbar, at the
    // pointer on the side toolbar.
    struct Button
    {
        AxButton* MainWindow::*button;
        const char* objectName;
        int position;     // left on the top toolbar, top on the side toolbar (twips)
        int size;         // width on the top toolbar (twips)
        const char* text; // caption on the top toolbar, tooltip on the side toolbar
        QStyle::StandardPixmap picture;
        void (MainWindow::*handler)();
        QMenu* MainWindow::*menu;
    };
    const Button top[] = {
        {&MainWindow::windowsMenuButton, "axButton1", 0, 1155, "查询窗体    ",
         QStyle::SP_FileDialogContentsView, nullptr, &MainWindow::windowsMenu},
        {&MainWindow::viewButton, "axButton2", 1230, 945, "视图  ", QStyle::SP_FileDialogDetailedView,
         &MainWindow::cycleArrangement, nullptr},
        {&MainWindow::mergeExportMenuButton, "axButton3", 2250, 1605, "合并与导出数据       ",
         QStyle::SP_DriveHDIcon, nullptr, &MainWindow::mergeExportMenu},
        {&MainWindow::inputButton, "axButton4", 3930, 1155, "数据输入    ", QStyle::SP_FileDialogNewFolder,
         &MainWindow::openInputWindow, nullptr},
        {&MainWindow::settingsMenuButton, "axButton9", 5160, 1095, "系统设置    ", QStyle::SP_ComputerIcon,
         nullptr, &MainWindow::settingsMenu},
        {&MainWindow::helpMenuButton, "axButton5", 6330, 945, "帮助  ", QStyle::SP_MessageBoxQuestion,
         nullptr, &MainWindow::helpMenu},
        {&MainWindow::taskDivider, "axButton22", 7350, 75, "", QStyle::SP_CustomBase, nullptr, nullptr},
        {&MainWindow::query1TaskButton, "axButton10", 7530, 945, "查询1  ", QStyle::SP_FileDialogListView,
         &MainWindow::showQueryWindow1, nullptr},
        {&MainWindow::query2TaskButton, "axButton11", 8550, 945, "查询2  ", QStyle::SP_FileDialogListView,
         &MainWindow::showQueryWindow2, nullptr},
        {&MainWindow::inputTaskButton, "axButton12", 9570, 945, "输入  ", QStyle::SP_FileDialogListView,
         &MainWindow::showInputWindow, nullptr},
        // The window buttons; resizeEvent places them at the right edge.
        {&MainWindow::closeAllButton, "axButton6", 0, 255, "", QStyle::SP_TitleBarCloseButton,
         &MainWindow::closeAllChildren, nullptr},
        {&MainWindow::minimiseAllButton, "axButton7", 0, 255, "", QStyle::SP_TitleBarMinButton,
         &MainWindow::minimiseAllChildren, nullptr},
        {&MainWindow::maximiseAllButton, "axButton8", 0, 255, "", QStyle::SP_TitleBarMaxButton,
         &MainWindow::maximiseAllChildren, nullptr},
    };
    for (const Button& spec : top) {
        AxButton* b = makeButton(topToolbar, spec.objectName, QRect(spec.position, 0, spec.size, 315),
                                 QString::fromUtf8(spec.text), spec.picture, kTopToolbarColor);
        this->*spec.button = b;
        if (spec.handler) {
            connect(b, &AxButton::clicked, this, spec.handler);
        } else if (spec.menu) {
            connect(b, &AxButton::clicked, this, [this, b, menu = spec.menu] { popUpBelow(b, this->*menu); });
        }
    }
    viewButton->setDropDown(true);
    connect(viewButton, &AxButton::dropDownClicked, this, [this] { popUpBelow(viewButton, viewMenu, 800); });
    taskDivider->setBackColor(0x00FFFF);
    taskDivider->setEnabled(false);
    taskDivider->setDivider(true);
    for (AxButton* task : {query1TaskButton, query2TaskButton, inputTaskButton})
        task->setVisible(false);
    closeAllButton->setToolTip(QStringLiteral("关闭全部窗口"));
    minimiseAllButton->setToolTip(QStringLiteral("最小化全部窗口"));
    maximiseAllButton->setToolTip(QStringLiteral("最大化全部窗口"));

    sideToolbar = named(new QWidget(this), "Picture2");
    sideToolbar->setFixedWidth(twipsToPx(855));
    sideToolbar->setAutoFillBackground(true);
    pinButton = makeButton(sideToolbar, "axButton13", QRect(60, 60, 705, 285), kUnpinnedCaption,
                           QStyle::SP_CustomBase, kToolbarDesignColor);
    pinButton->setTwoState(true);
    // Its caption is a symbol; it does what the menu item of that name does.
    pinButton->setAccessibleName(QStringLiteral("固定工具栏"));
    connect(pinButton, &AxButton::clicked, this, &MainWindow::togglePinFromButton);
    const Button side[] = {
        {&MainWindow::sideQuery1Button, "axButton14", 390, 0, "查询窗体1", QStyle::SP_FileDialogContentsView,
         &MainWindow::openQueryWindow1, nullptr},
        {&MainWindow::sideQuery2Button, "axButton15", 1050, 0, "查询窗体2", QStyle::SP_FileDialogInfoView,
         &MainWindow::openQueryWindow2UnlessLowMemory, nullptr},
        {&MainWindow::sideSimpleWindowButton, "axButton23", 1710, 0, "启用简单窗体", QStyle::SP_DesktopIcon,
         &MainWindow::switchToSimpleWindow, nullptr},
        {&MainWindow::sideInputButton, "axButton16", 2370, 0, "数据输入窗体", QStyle::SP_FileDialogNewFolder,
         &MainWindow::openInputWindow, nullptr},
        {&MainWindow::sideComparatorButton, "axButton21", 3030, 0, "数据比较器", QStyle::SP_BrowserReload,
         &MainWindow::openComparatorWithFocus, nullptr},
        {&MainWindow::sideMergeExportButton, "axButton17", 3690, 0, "合并导出数据库", QStyle::SP_DriveHDIcon,
         nullptr, &MainWindow::mergeExportMenu},
        {&MainWindow::sideAdvancedQueryButton, "axButton18", 4350, 0, "高级查询",
         QStyle::SP_FileDialogDetailedView, nullptr, &MainWindow::advancedQueryMenu},
        {&MainWindow::sideSettingsButton, "axButton20", 5010, 0, "系统设置", QStyle::SP_ComputerIcon, nullptr,
         &MainWindow::settingsMenu},
        {&MainWindow::sideExitButton, "axButton19", 5670, 0, "退出程序", QStyle::SP_DialogCloseButton,
         &MainWindow::confirmAndExit, nullptr},
    };
    for (const Button& spec : side) {
        AxButton* b = makeButton(sideToolbar, spec.objectName, QRect(60, spec.position, 705, 615), QString(),
                                 spec.picture, kToolbarDesignColor);
        b->setToolTip(QString::fromUtf8(spec.text));
        this->*spec.button = b;
        if (spec.handler) {
            connect(b, &AxButton::clicked, this, spec.handler);
        } else if (spec.menu) {
            connect(b, &AxButton::clicked, this,
                    [this, b, menu = spec.menu] { popUpAtPointer(b, this->*menu); });
        }
    }
    setToolbarColor(kToolbarDesignColor);
    fitTopToolbarCaptions();
}

void MainWindow::fitTopToolbarCaptions()
{
    // The trailing blanks of a caption only pad it; the characters before them must show whole.
    int shift = 0;
    for (AxButton* b : {windowsMenuButton, viewButton, mergeExportMenuButton, inputButton, settingsMenuButton,
                        helpMenuButton, taskDivider, query1TaskButton, query2TaskButton, inputTaskButton}) {
        b->move(b->x() + shift, b->y());
        const QString caption = b->text();
        if (caption.isEmpty())
            continue;
        const int blanks = b->fontMetrics().horizontalAdvance(caption) -
                           b->fontMetrics().horizontalAdvance(caption.trimmed());
        const int needed = b->sizeHint().width() - blanks;
        if (needed > b->width()) {
            shift += needed - b->width();
            b->resize(needed, b->height());
        }
    }
}

void MainWindow::popUpBelow(AxButton* button, QMenu* menu, int xOffsetTwips)
{
    m_menuButton = button;
    Popup::atTwips(menu, this, pxToTwips(button->x()) + xOffsetTwips, pxToTwips(button->height()));
}

void MainWindow::popUpAtPointer(AxButton* button, QMenu* menu)
{
    m_menuButton = button;
    Popup::atPointer(menu);
}

void MainWindow::menuClosed()
{
    AxButton* button = m_menuButton;
    m_menuButton = nullptr;
    if (!button || button->rect().contains(button->mapFromGlobal(QCursor::pos())))
        return;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->setAttribute(Qt::WA_UnderMouse, false);
}

void MainWindow::buildMenus()
{
    using Item = MenuItem<MainWindow>;
    const Item windows[] = {
        {"查询窗口1", "win1", &openQuery1Action, &MainWindow::openQueryWindow1},
        {"查询窗口2", "win2", &openQuery2Action, &MainWindow::openQueryWindow2},
        {"简单窗体", "easyform", &simpleWindowAction, &MainWindow::switchToSimpleWindow},
        {"输入窗口", "inform", &openInputAction, &MainWindow::openInputWindowFromMenu},
        Item::separator(),
        {"退出", "tviu", &exitAction, &MainWindow::closeMainWindow},
    };
    const Item view[] = {
        {"垂直平铺", "ivvi", &tileVerticalAction, &MainWindow::tileVertically},
        {"水平平铺", "uvpy", &tileHorizontalAction, &MainWindow::tileHorizontally},
        {"层叠窗口", "cgdx", &cascadeAction, &MainWindow::cascade},
        {"重新排列", "ispl", &arrangeIconsAction, &MainWindow::arrangeIcons},
    };
    const Item mergeExport[] = {
        {"数据库升级...", "uqtedate", &upgradeAction, &MainWindow::openUpgrade},
        {"导入用户数据库", "inuser", &mergeUserDbAction, &MainWindow::openMerge},
        Item::separator(),
        {"导出数据库", "outdata", &exportAction, &MainWindow::openExportWindow},
        Item::separator(),
        {"数据比较器", "databijiao", &comparatorAction, &MainWindow::openComparator},
    };
    const Item help[] = {
        {"关于本软件", "about", &aboutAction, &MainWindow::showAbout},
        // Nothing to show: the item stays for the menu's sake.
        {"怎样使用？", "us", &howToUseAction},
    };
    // The twelve zodiac items are connected below, each with its own picture.
    const Item zodiac[] = {
        Item::check("白羊座", "byz"),
        Item::check("牧羊座", "myz"),
        Item::check("狮子座", "sizz"),
        Item::check("人马座", "rmz"),
        Item::check("天蝎座", "txz"),
        Item::check("巨蟹座", "jxz"),
        Item::check("处女座", "cnz"),
        Item::check("双鱼座", "syz"),
        Item::check("双子座", "shzz"),
        Item::check("水瓶座", "spz"),
        Item::check("天平座", "tpz"),
        Item::check("金牛座", "jnz"),
        Item::separator(),
        Item::check("默认选项", "defule", &defaultBackgroundAction, &MainWindow::useDefaultBackground),
        Item::separator(),
        {"清除背景图片", "clsfbpic", &clearBackgroundPictureAction, &MainWindow::clearBackgroundPicture},
    };
    const Item background[] = {
        Item::menu("十二星座系列", "xyzo", &zodiacMenu, zodiac),
        Item::separator(),
        {"自定义窗体背景颜色...", "userfcolor", &customBackColorAction, &MainWindow::chooseBackColor},
        Item::separator(),
        {"自定义窗体背景图片...", "useryi", &customBackgroundPictureAction,
         &MainWindow::chooseBackgroundPicture},
    };
    const Item startWindow[] = {
        Item::check("查询窗体1", "iaxpo", &startWithQuery1Action, &MainWindow::startWithQueryWindow1),
        Item::check("查询窗体2", "iaxpt", &startWithQuery2Action, &MainWindow::startWithQueryWindow2),
        Item::check("数据输入窗体", "datai", &startWithInputAction, &MainWindow::startWithInputWindow),
        Item::separator(),
        Item::check("不显示窗体", "nonewin", &startWithNoneAction, &MainWindow::startWithNoWindow),
    };
    const Item settings[] = {
        Item::menu("设置窗体背景图片", "setformbp", &backgroundMenu, background),
        Item::menu("启动时显示哪个窗体", "sw", &startWindowMenu, startWindow),
        Item::check("是否启动输入自动提示", "ynmsg", &inputHintOption, &MainWindow::saveInputHintOption),
        Item::check("设置图片预览窗体自动跟随", "setpiczd", &previewFollowsOption,
                    &MainWindow::savePreviewFollowsOption),
        Item::check("合并后删除用户数据库中的内容", "hbdel", &deleteAfterMergeOption,
                    &MainWindow::saveDeleteAfterMergeOption),
        Item::separator(),
        Item::check("在启动时是否加载数据库", "alwayseasy", &listOnOpenOption,
                    &MainWindow::saveListOnOpenOption),
        Item::check("启动查询窗体时是否索引", "ynindex", &sortOnOpenOption,
                    &MainWindow::saveSortOnOpenOption),
        Item::check("是否启用每天备份数据库功能", "yntoday", &dailyBackupOption,
                    &MainWindow::saveDailyBackupOption),
        Item::separator(),
        {"★　用户数据系统维护　★", "userset", &codeTablesAction, &MainWindow::openCodeTables},
    };
    const Item sideToolbarItems[] = {
        Item::check("固定工具栏", "fixtoolbar", &pinToolbarAction, &MainWindow::togglePinFromMenu),
        {"设置工具栏的颜色", "settbc", &toolbarColorAction, &MainWindow::chooseToolbarColor},
        Item::separator(),
        {"默认颜色", "dcolor", &defaultToolbarColorAction, &MainWindow::resetToolbarColor},
    };
    const Item advancedQuery[] = {
        {"在查询窗体1中进行高级查询", "win1kj", &advancedQueryOnQuery1Action,
         &MainWindow::advancedQueryOnQueryWindow1},
        {"在查询窗体2中进行高级查询", "win2看", &advancedQueryOnQuery2Action,
         &MainWindow::advancedQueryOnQueryWindow2},
        {"在输入窗体中进行高级查询", "userkj", &advancedQueryOnInputAction,
         &MainWindow::advancedQueryOnInputWindow},
    };
    // The top-level menus: never shown as a menu bar, only popped up.
    const struct
    {
        const char* title;
        const char* objectName;
        QMenu** menu;
        std::span<const Item> items;
    } menus[] = {
        {"查询窗口", "iaxp", &windowsMenu, windows},
        {"视 图", "uitu", &viewMenu, view},
        {"合并数据库", "edit", &mergeExportMenu, mergeExport},
        {"帮 助", "help", &helpMenu, help},
        {"set", "s", &settingsMenu, settings},
        {"settoolbar", "settoolbar", &sideToolbarMenu, sideToolbarItems},
        {"gkji", "gkji", &advancedQueryMenu, advancedQuery},
    };
    for (const auto& top : menus) {
        *top.menu = buildMenu(this, QString::fromUtf8(top.title), top.objectName, top.items);
        connect(*top.menu, &QMenu::aboutToHide, this, &MainWindow::menuClosed);
    }
    // The zodiac items are the ones before the first separator of their submenu.
    for (QAction* a : zodiacMenu->actions()) {
        if (a->isSeparator())
            break;
        zodiacActions << a;
        connect(a, &QAction::triggered, this, [this, a] { chooseZodiacBackground(a); });
    }
}

// ---- Client area ----------------------------------------------------------------------------

void MainWindow::showChild(Form* f)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    if (!sub || sub->mdiArea() != m_mdiArea) {
        auto* frame = new ChildFrame;
        frame->setWidget(f);
        sub = m_mdiArea->addSubWindow(frame);
        // The frame goes with its window, which the window registry destroys on unload.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(f, &QObject::destroyed, sub, &QObject::deleteLater);
        sub->installEventFilter(this);
        f->installEventFilter(this);
    }
    f->show();
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
    scheduleFitCheck();
}

namespace {
// The part of a window that its controls take up, in the window's coordinates. What scrolls inside
// a scroll area (a grid's cells) is the area's own business: only the area itself counts.
QRect controlsExtent(QWidget* window)
{
    QRect extent;
    const std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(window))
                continue;
            extent |= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!qobject_cast<QAbstractScrollArea*>(w))
                visit(w);
        }
    };
    visit(window);
    return extent;
}
} // namespace

void MainWindow::scheduleFitCheck()
{
    // The check waits until the child's resizeEvent has placed its controls for the new size.
    if (m_fitCheckPending)
        return;
    m_fitCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitCheckPending = false;
        keepMaximisedChildrenWhole();
    });
}

void MainWindow::keepMaximisedChildrenWhole()
{
    // Controls that follow the window's size stay inside it (give or take the odd pixel the twips
    // arithmetic leaves over); those that stand where they were put and lie beyond an edge set the
    // size the window needs, with the margin the window keeps at its top left mirrored at the far
    // edge. A control pushed past the left or top edge (one kept at the right edge of a narrow
    // window) needs the window larger by as much. A size once needed stays while the child is
    // maximised: the controls that follow the size would otherwise push it on and on.
    constexpr int kSlack = 2;
    const auto subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        QWidget* child = sub->widget();
        if (!child || !sub->isMaximized() || !child->isVisible())
            continue;
        const QRect extent = controlsExtent(child);
        if (extent.isEmpty())
            continue;
        const QSize size = child->size();
        const QSize frame = sub->size() - size;
        const QPoint margin(std::max(0, extent.left()), std::max(0, extent.top()));
        QSize minimum = sub->minimumSize();
        if (minimum.width() == 0) {
            if (extent.right() + 1 > size.width() + kSlack)
                minimum.setWidth(extent.right() + 1 + margin.x() + frame.width());
            else if (extent.left() < -kSlack)
                minimum.setWidth(size.width() - extent.left() + frame.width());
        }
        if (minimum.height() == 0) {
            if (extent.bottom() + 1 > size.height() + kSlack)
                minimum.setHeight(extent.bottom() + 1 + margin.y() + frame.height());
            else if (extent.top() < -kSlack)
                minimum.setHeight(size.height() - extent.top() + frame.height());
        }
        if (minimum != sub->minimumSize())
            sub->setMinimumSize(minimum);
    }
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
    showPicture(picture, path);
    return true;
}

void MainWindow::showPicture(const QPixmap& picture, const QString& path)
{
    m_picture = picture;
    m_picturePath = path;
    updateBackground();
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
    QPalette pal = sideToolbar->palette();
    pal.setColor(QPalette::Window, oleToColor(oleColor));
    sideToolbar->setPalette(pal);
    for (AxButton* b : {pinButton, sideQuery1Button, sideQuery2Button, sideInputButton, sideMergeExportButton,
                        sideAdvancedQueryButton, sideSettingsButton, sideExitButton, sideComparatorButton,
                        sideSimpleWindowButton})
        b->setBackColor(oleColor);
}

QAction* MainWindow::zodiacAction(const QString& sign) const
{
    for (QAction* a : zodiacActions) {
        if (a->text() == sign)
            return a;
    }
    return nullptr;
}

void MainWindow::clearBackgroundMarks()
{
    for (QAction* a : zodiacActions)
        a->setChecked(false);
    defaultBackgroundAction->setChecked(false);
}

// ---- Backgrounds -----------------------------------------------------------------------------

namespace {
// A picture file for the background; reported when it cannot be loaded.
std::optional<QPixmap> backgroundPicture(const QString& path)
{
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        return picture;
    if (!QFileInfo(path).isFile())
        Message::notice(QStringLiteral("找不到图片文件“%1”，背景没有改变。").arg(path));
    else
        Message::notice(QStringLiteral("图片文件“%1”无法读取或不是有效的图片，背景没有改变。").arg(path));
    return std::nullopt;
}
} // namespace

void MainWindow::endMaximised()
{
    // The old frame was minimised and maximised again to repaint its background; Qt repaints at
    // once, so only the end state is kept.
    if (frameState() != Form::FrameState::Maximized)
        setFrameState(Form::FrameState::Maximized);
}

void MainWindow::chooseZodiacBackground(QAction* item)
{
    // Qt has flipped the item's mark; the marks stay as they were until the choice is stored.
    item->setChecked(!item->isChecked());
    const QString path = zodiacPath(item->text());
    const std::optional<QPixmap> picture = backgroundPicture(path);
    if (!picture)
        return;
    try {
        SettingsRow::setText(Setting::BackgroundPicture, path);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    showPicture(*picture, path);
    clearBackgroundMarks();
    item->setChecked(true);
    endMaximised();
}

void MainWindow::useDefaultBackground()
{
    defaultBackgroundAction->setChecked(!defaultBackgroundAction->isChecked());
    try {
        SettingsRow::write({SettingsRow::Value::text(Setting::BackgroundPicture, QStringLiteral("0")),
                            SettingsRow::Value::color(Setting::BackColor, kDefaultBackColor)});
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    clearPicture();
    setBackColor(kDefaultBackColor);
    clearBackgroundMarks();
    defaultBackgroundAction->setChecked(true);
    endMaximised();
}

void MainWindow::clearBackgroundPicture()
{
    try {
        SettingsRow::setText(Setting::BackgroundPicture, QStringLiteral("0"));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    // The back colour, the user's own one included, shows again.
    clearPicture();
    clearBackgroundMarks();
    endMaximised();
}

void MainWindow::chooseBackColor()
{
    // A cancel comes back as no colour; black is a colour like any other.
    const std::optional<QColor> chosen = messageHost().chooseColor(oleToColor(m_backColor));
    if (!chosen)
        return;
    const quint32 colour = colorToOle(*chosen);
    try {
        SettingsRow::setColor(Setting::BackColor, colour);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    setBackColor(colour);
}

void MainWindow::chooseBackgroundPicture()
{
    FileDialogRequest request;
    request.initialDir = ProgramFolder::file(QStringLiteral("wall"));
    request.filter = QStringLiteral("图片文件|*.jpg;*.bmp;*.gif;*.jpeg");
    const std::optional<QString> path = messageHost().openFile(request);
    if (!path)
        return;
    const std::optional<QPixmap> picture = backgroundPicture(*path);
    if (!picture)
        return;
    try {
        SettingsRow::setText(Setting::BackgroundPicture, *path);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    // The marks stay: the next start marks a zodiac picture chosen here.
    showPicture(*picture, *path);
    endMaximised();
}

// ---- Maintenance window ----------------------------------------------------------------------

void MainWindow::openMaintenanceWindow()
{
    // The windows that work on the databases close first, each through its own close handlers.
    const Unloader windows[] = {&Forms::unload<QueryWindow1>, &Forms::unload<QueryWindow2>,
                                &Forms::unload<InputWindow>, &Forms::unload<PictureBrowser>};
    for (Unloader unload : windows) {
        try {
            unload();
        } catch (const std::exception&) {
            // One window's failing close handler does not keep the maintenance window shut.
        }
    }
    Forms::get<MaintenanceWindow>()->showModal();
}

// ---- Load ------------------------------------------------------------------------------------

void MainWindow::load()
{
    try {
        SettingsRow::open(DbFiles::settingsPath());
    } catch (const DbError& e) {
        // Without a settings row the window opens with its defaults: design colour, toolbar
        // unpinned, no start window.
        setPinned(false);
        sideToolbar->setVisible(false);
        setBackColor(kDefaultBackColor);
        Message::notice(fileFailureText(DbFiles::settingsPath(), e));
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
    using SettingsRow::Flag;
    // These settings must hold a value, each read in this order.
    Globals& g = globals();
    const QString picture = SettingsRow::requiredText(Setting::BackgroundPicture);
    const Flag deleteAfterMerge = SettingsRow::requiredFlag(Setting::DeleteAfterMerge);
    g.deleteAfterMerge = deleteAfterMerge == Flag::On;
    const Flag previewFollows = SettingsRow::requiredFlag(Setting::PreviewFollows);
    g.inputHintText = SettingsRow::requiredText(Setting::InputHintText);
    const Flag inputHint = SettingsRow::requiredFlag(Setting::InputHint);
    g.inputHintOn = inputHint == Flag::On;
    const Flag sortOnOpen = SettingsRow::requiredFlag(Setting::SortOnOpen);

    sortOnOpenOption->setChecked(sortOnOpen == Flag::On);
    // Any number but 0 marks the option; no value leaves it off.
    const std::optional<double> listOnOpen = SettingsRow::number(Setting::ListOnOpen);
    listOnOpenOption->setChecked(listOnOpen && *listOnOpen != 0);

    setToolbarColor(SettingsRow::requiredColor(Setting::ToolbarColor));

    dailyBackupOption->setChecked(SettingsRow::flag(Setting::DailyBackup) == Flag::On);

    const bool pinned = SettingsRow::flag(Setting::ToolbarPinned) == Flag::On;
    sideToolbar->setVisible(pinned);
    setPinned(pinned);

    // A picture that cannot be shown, or a colour text that is no colour, falls back for this run
    // only: the stored path and the other settings are kept.
    bool fellBack = false;
    const bool noPicture = picture == QLatin1String("0");
    if (!noPicture) {
        if (picture.isEmpty()) {
            clearPicture();
        } else if (!loadPicture(picture)) {
            useFallbackBackground();
            fellBack = true;
        }
    } else {
        setBackColor(kDefaultBackColor);
    }

    // Any value but "off" marks these options.
    deleteAfterMergeOption->setChecked(deleteAfterMerge != Flag::Off);
    previewFollowsOption->setChecked(previewFollows != Flag::Off);
    inputHintOption->setChecked(inputHint != Flag::Off);

    clearBackgroundMarks();
    bool matched = false;
    if (fellBack) {
        zodiacAction(kFallbackSign)->setChecked(true);
    } else {
        // The order in which the stored path is compared with the zodiac pictures.
        for (const char* sign : {"白羊座", "水瓶座", "天蝎座", "巨蟹座", "人马座", "金牛座", "处女座",
                                 "牧羊座", "双子座", "双鱼座", "天平座", "狮子座"}) {
            if (picture == zodiacPath(QString::fromUtf8(sign))) {
                zodiacAction(QString::fromUtf8(sign))->setChecked(true);
                matched = true;
                break;
            }
        }
    }

    if (!matched && !fellBack && noPicture) {
        // No value and empty text alike: the design colour is written back as colour text.
        if (SettingsRow::text(Setting::BackColor).isEmpty()) {
            SettingsRow::setText(Setting::BackColor, QStringLiteral("&HA96D39"));
            setBackColor(kDefaultBackColor);
            defaultBackgroundAction->setChecked(true);
        }
    }

    // The back colour as stored, whatever came before.
    {
        const std::optional<quint32> colour = SettingsRow::color(Setting::BackColor);
        if (!colour) {
            if (!fellBack)
                useFallbackBackground();
            fellBack = true;
        } else if (!fellBack) {
            setBackColor(*colour);
        }
    }

    showStartWindow(SettingsRow::text(Setting::StartWindow));
}

void MainWindow::useFallbackBackground()
{
    setBackColor(kDefaultBackColor);
    if (!loadPicture(zodiacPath(kFallbackSign)))
        clearPicture();
    clearBackgroundMarks();
    zodiacAction(kFallbackSign)->setChecked(true);
}

void MainWindow::fallBack()
{
    setBackColor(kDefaultBackColor);
    try {
        SettingsRow::setText(Setting::BackgroundPicture, zodiacPath(kFallbackSign));
    } catch (const DbError&) {
        // The row cannot take it; the picture still shows for this run.
    }
    clearBackgroundMarks();
    zodiacAction(kFallbackSign)->setChecked(true);
    if (!loadPicture(zodiacPath(kFallbackSign)))
        clearPicture();
}

void MainWindow::showStartWindow(const QString& code)
{
    if (code == QLatin1String("1")) {
        Forms::get<QueryWindow1>()->showWindow();
        query1TaskButton->setVisible(true);
        markStartWindow(startWithQuery1Action);
    } else if (code == QLatin1String("2")) {
        Forms::get<QueryWindow2>()->showWindow();
        query2TaskButton->setVisible(true);
        markStartWindow(startWithQuery2Action);
    } else if (code == QLatin1String("3")) {
        // The input hint is not shown for the start window.
        Forms::get<InputWindow>()->showWindow();
        inputTaskButton->setVisible(true);
        markStartWindow(startWithInputAction);
    } else if (code == QLatin1String("0")) {
        markStartWindow(startWithNoneAction);
    }
}

// ---- Windows of the menus and toolbars -------------------------------------------------------

void MainWindow::showAbout()
{
    globals().splashIsAboutBox = true;
    SplashWindow* splash = Forms::get<SplashWindow>();
    splash->showWindow();
    splash->loaderTimer->stop();
    splash->loadingLabel->hide();
    splash->progressBar->setValue(100);
}

namespace {
// Shows a window with the focus; it becomes the active child when it lives in the client area.
void showWithFocus(Form* w)
{
    w->showWindow();
    w->activate();
}
} // namespace

void MainWindow::openQueryWindow1()
{
    QueryWindow1* w = Forms::get<QueryWindow1>();
    if (sortOnOpenOption->isChecked())
        w->requeryOrdered();
    showWithFocus(w);
    query1TaskButton->setVisible(true);
}

void MainWindow::openQueryWindow2()
{
    QueryWindow2* w = Forms::get<QueryWindow2>();
    if (sortOnOpenOption->isChecked())
        w->requeryOrdered();
    showWithFocus(w);
    query2TaskButton->setVisible(true);
}

void MainWindow::openQueryWindow2UnlessLowMemory()
{
    // Query window 2 was left out at start-up on a machine low on memory.
    if (globals().lowMemory) {
        Message::notice(QStringLiteral("由于系统内存低于128M，程序将不加载查询窗体2 ！"));
        return;
    }
    openQueryWindow2();
}

void MainWindow::showQueryWindow1()
{
    showWithFocus(Forms::get<QueryWindow1>());
}

void MainWindow::showQueryWindow2()
{
    showWithFocus(Forms::get<QueryWindow2>());
}

void MainWindow::showInputWindow()
{
    showWithFocus(Forms::get<InputWindow>());
}

void MainWindow::openInputWindow()
{
    InputWindow* w = Forms::get<InputWindow>();
    w->requeryUserDatabase();
    showWithFocus(w);
    inputTaskButton->setVisible(true);
    showInputHint(true);
}

void MainWindow::openInputWindowFromMenu()
{
    InputWindow* w = Forms::get<InputWindow>();
    // Without the sort option the window shows what it held, and no hint.
    if (!sortOnOpenOption->isChecked()) {
        showWithFocus(w);
        inputTaskButton->setVisible(true);
        return;
    }
    w->requeryUserDatabaseByModel();
    showWithFocus(w);
    inputTaskButton->setVisible(true);
    showInputHint(false);
}

void MainWindow::openExportWindow()
{
    Forms::get<ExportWindow>()->showWindow();
}

void MainWindow::openCodeTables()
{
    Forms::get<CodeTableWindow>()->showWindow();
}

void MainWindow::openMerge()
{
    MergeWindow::openForMerge();
}

void MainWindow::openUpgrade()
{
    MergeWindow::openForUpgrade();
}

void MainWindow::openComparator()
{
    DataComparator::open();
}

void MainWindow::openComparatorWithFocus()
{
    DataComparator::openWithFocus();
}

void MainWindow::switchToSimpleWindow()
{
    Forms::get<SimpleWindow>()->showWindow();
    for (Unloader unload : kToolWindows)
        unload();
    Forms::unload<ComparatorFileChooser>();
    // The child windows stay loaded and come back with the main window.
    hideWindow();
}

void MainWindow::closeMainWindow()
{
    // The close asks for confirmation like the close box.
    Forms::unload(this);
}

namespace {
// Shows the target of an advanced query and opens the parametric query window on it. That window
// takes its target from the active child when it loads, so it is loaded afresh after the target
// has been brought forward.
void advancedQueryOn(Form* target, AxButton* taskButton)
{
    taskButton->setVisible(true);
    showWithFocus(target);
    Forms::unload<ParametricQueryWindow>();
    Forms::get<ParametricQueryWindow>()->showWindow();
}
} // namespace

void MainWindow::advancedQueryOnQueryWindow1()
{
    advancedQueryOn(Forms::get<QueryWindow1>(), query1TaskButton);
}

void MainWindow::advancedQueryOnQueryWindow2()
{
    advancedQueryOn(Forms::get<QueryWindow2>(), query2TaskButton);
}

void MainWindow::advancedQueryOnInputWindow()
{
    advancedQueryOn(Forms::get<InputWindow>(), inputTaskButton);
}

// ---- Side toolbar ----------------------------------------------------------------------------

void MainWindow::setPinned(bool pinned)
{
    globals().toolbarPinned = pinned;
    pinButton->setText(pinned ? kPinnedCaption : kUnpinnedCaption);
    pinButton->setPressed(pinned);
    pinToolbarAction->setChecked(pinned);
}

void MainWindow::togglePinFromButton()
{
    // The click has flipped the pressed state already. The toolbar stays: the pointer is on it.
    setPinned(pinButton->isPressed());
}

void MainWindow::togglePinFromMenu()
{
    // Qt has flipped the check mark already: a mark now means the user pinned.
    const bool pin = pinToolbarAction->isChecked();
    setPinned(pin);
    sideToolbar->setVisible(pin);
}

void MainWindow::toolbarAutoHide(int x)
{
    if (globals().toolbarPinned)
        return;
    sideToolbar->setVisible(x < 10);
}

void MainWindow::chooseToolbarColor()
{
    // A cancel comes back as no colour; black is a colour like any other.
    const std::optional<QColor> chosen = messageHost().chooseColor(oleToColor(pinButton->backColor()));
    if (!chosen)
        return;
    const quint32 colour = colorToOle(*chosen);
    try {
        SettingsRow::setColor(Setting::ToolbarColor, colour);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    setToolbarColor(colour);
}

void MainWindow::resetToolbarColor()
{
    try {
        SettingsRow::setColor(Setting::ToolbarColor, kToolbarDesignColor);
        setToolbarColor(SettingsRow::requiredColor(Setting::ToolbarColor));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseMove) {
        toolbarAutoHide(pxToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
    } else if (watched == sideToolbar && event->type() == QEvent::MouseButtonPress) {
        // The right button on the toolbar's background pops up its menu.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Popup::atPointer(sideToolbarMenu);
    } else if (watched == sideToolbar && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openMaintenanceWindow();
            return true;
        }
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        // Seen before the frame applies the new state: a restored or minimised child takes any size.
        if (event->type() == QEvent::WindowStateChange) {
            if (sub->isMaximized())
                scheduleFitCheck();
            else
                sub->setMinimumSize(0, 0);
        }
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // A child window of the client area.
        scheduleFitCheck();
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

void MainWindow::arrange(Arrange::How how)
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
        const QVector<QRect> rects = Arrange::tile(tiled, int(open.size()), how);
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
    }
}

void MainWindow::cascade()
{
    arrange(Arrange::Cascade);
}

void MainWindow::tileHorizontally()
{
    arrange(Arrange::TileHorizontal);
}

void MainWindow::tileVertically()
{
    arrange(Arrange::TileVertical);
}

void MainWindow::arrangeIcons()
{
    arrange(Arrange::ArrangeIcons);
}

void MainWindow::cycleArrangement()
{
    const Arrange::Step step = Arrange::cycle(m_arrangeState);
    if (step.apply >= 0)
        arrange(Arrange::How(step.apply));
    m_arrangeState = step.next;
}

void MainWindow::closeAllChildren()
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

void MainWindow::minimiseAllChildren()
{
    for (Form* f : shownChildren()) {
        if (f->frameState() != Form::FrameState::Minimized)
            f->setFrameState(Form::FrameState::Minimized);
    }
}

void MainWindow::maximiseAllChildren()
{
    const QList<Form*> children = shownChildren();
    if (children.isEmpty())
        return;
    // The active child last, so that it ends up in front as it was.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->frameState() != Form::FrameState::Maximized)
            (*it)->setFrameState(Form::FrameState::Maximized);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(children.first()->frame()))
        m_mdiArea->setActiveSubWindow(sub);
}

// ---- Exit ------------------------------------------------------------------------------------

bool MainWindow::confirmExit()
{
    return Message::confirm(QStringLiteral("您确定要退出程序吗？"));
}

void MainWindow::confirmAndExit()
{
    if (confirmExit())
        exitProgram();
}

namespace {
// Tells that the daily backup was not made and that the system database may need a backup by hand:
// the in-use text when another program holds the system database, the cause where it is known,
// and the unknown-error text only for an error that is not.
void reportBackupFailure(const std::exception& e)
{
    const QString tail = DbFiles::systemPath() + QStringLiteral(" 文件。");
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (db && db->number() == ErrNo::FileInUse) {
        Message::warn(
            QStringLiteral("由于其他程序正占用数据库，备份无法完成！强烈建议您退出所有的程序后手动备份：") +
                tail,
            QStringLiteral("警告"));
    } else if (db) {
        Message::error(QStringLiteral("备份无法完成！") + db->description() + QStringLiteral("请手动备份：") +
                           tail,
                       QStringLiteral("错误"));
    } else {
        Message::error(
            QStringLiteral(
                "程序在关闭时出现未知错误，即将关闭！，由于此错误数据库可能无法自动备份，请手动备份：") +
                tail,
            QStringLiteral("错误"));
    }
}

QString describe(const std::exception& e)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db ? db->description() : QStringLiteral("设置数据库 set.pvq 出现未知错误。");
}
} // namespace

void MainWindow::exitProgram()
{
    // The settings row: the pin state, stored at this one moment, and whether to back up. A row
    // that did not open was told at start-up; there is then no backup option to read.
    bool backup = false;
    if (SettingsRow::isOpen()) {
        QString failure;
        QStringList lost;
        try {
            SettingsRow::setFlag(Setting::ToolbarPinned, globals().toolbarPinned);
        } catch (const std::exception& e) {
            failure = describe(e);
            lost << QStringLiteral("侧边工具栏的固定状态没有保存。");
        }
        try {
            backup = SettingsRow::flag(Setting::DailyBackup) == SettingsRow::Flag::On;
        } catch (const std::exception& e) {
            if (failure.isEmpty())
                failure = describe(e);
            lost << QStringLiteral("每日备份的设置无法读取，没有备份。");
        }
        if (!failure.isEmpty())
            Message::warn(failure + QLatin1Char('\n') + lost.join(QLatin1Char('\n')), QStringLiteral("警告"));
    }

    unloadWindowsForExit();

    if (backup) {
        try {
            DailyBackup::make(DbFiles::systemPath(), ProgramFolder::file(QStringLiteral("databak")),
                              QDate::currentDate());
        } catch (const std::exception& e) {
            reportBackupFailure(e);
        }
    }
    Forms::endProgram();
}

void MainWindow::unloadWindowsForExit()
{
    // The tool windows first, then the child windows; a window that is not loaded is skipped.
    const Unloader children[] = {&Forms::unload<InputWindow>, &Forms::unload<QueryWindow1>,
                                 &Forms::unload<QueryWindow2>};
    for (const std::span<const Unloader> group :
         {std::span<const Unloader>(kToolWindows), std::span<const Unloader>(children)}) {
        for (Unloader unload : group) {
            try {
                unload();
            } catch (const std::exception&) {
                // One window's failing close handler does not keep the others open.
            }
        }
    }
}

// ---- Option menus --------------------------------------------------------------------------------

bool MainWindow::writeOption(QAction* item, Setting setting)
{
    // The mark alone decides; Qt flipped it before this handler ran.
    const bool nowOn = item->isChecked();
    try {
        SettingsRow::setFlag(setting, nowOn);
        return true;
    } catch (const DbError& e) {
        item->setChecked(!nowOn);
        reportSettingNotSaved(e);
        return false;
    }
}

void MainWindow::saveInputHintOption()
{
    // The hint follows at once, without a restart.
    if (writeOption(inputHintOption, Setting::InputHint))
        globals().inputHintOn = inputHintOption->isChecked();
}

void MainWindow::savePreviewFollowsOption()
{
    // The preview reads the stored choice each time it docks.
    writeOption(previewFollowsOption, Setting::PreviewFollows);
}

void MainWindow::saveDeleteAfterMergeOption()
{
    // The next merge follows the choice at once.
    if (writeOption(deleteAfterMergeOption, Setting::DeleteAfterMerge))
        globals().deleteAfterMerge = deleteAfterMergeOption->isChecked();
}

void MainWindow::saveListOnOpenOption()
{
    writeOption(listOnOpenOption, Setting::ListOnOpen);
}

void MainWindow::saveSortOnOpenOption()
{
    writeOption(sortOnOpenOption, Setting::SortOnOpen);
}

void MainWindow::saveDailyBackupOption()
{
    writeOption(dailyBackupOption, Setting::DailyBackup);
}

void MainWindow::markStartWindow(QAction* item)
{
    for (QAction* a :
         {startWithQuery1Action, startWithQuery2Action, startWithInputAction, startWithNoneAction})
        a->setChecked(a == item);
}

void MainWindow::chooseStartWindow(QAction* item, const QString& code)
{
    // Qt flipped the clicked item's mark; until the row takes the choice the old marks stand.
    const bool wasChecked = !item->isChecked();
    try {
        SettingsRow::setText(Setting::StartWindow, code);
    } catch (const DbError& e) {
        item->setChecked(wasChecked);
        reportSettingNotSaved(e);
        return;
    }
    markStartWindow(item);
}

void MainWindow::startWithQueryWindow1()
{
    chooseStartWindow(startWithQuery1Action, QStringLiteral("1"));
}

void MainWindow::startWithQueryWindow2()
{
    chooseStartWindow(startWithQuery2Action, QStringLiteral("2"));
}

void MainWindow::startWithInputWindow()
{
    chooseStartWindow(startWithInputAction, QStringLiteral("3"));
}

void MainWindow::startWithNoWindow()
{
    chooseStartWindow(startWithNoneAction, QStringLiteral("0"));
}
