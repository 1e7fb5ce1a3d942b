// The main window's toolbars and menus: the tables of their buttons and items, and how a button
// pops up its menu.
#include "shell/mainwindow.h"

#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/popup.h"
#include "platform/units.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QStyle>

#include <span>

namespace {
// One colour serves both the top toolbar's background and every button on it, so the buttons blend
// into the bar.
constexpr quint32 kTopToolbarColor = 0xFFC0C0;

// A picture button of the toolbars, placed in twips.
AxButton* makeButton(QWidget* parent, const char* objectName, QRect twips, const QString& caption,
                     QStyle::StandardPixmap picture, quint32 backColor)
{
    // The button is placed in twips. The caption is set only when one is given.
    // QStyle::SP_CustomBase works as "no picture" here: the divider and the pin button pass it and
    // get no icon.
    auto* b = named(new AxButton(parent), objectName);
    placeTwips(b, twips.x(), twips.y(), twips.width(), twips.height());
    if (!caption.isEmpty())
        b->setText(caption);
    if (picture != QStyle::SP_CustomBase)
        b->setPicture(parent->style()->standardIcon(picture));
    b->setBackColor(backColor);
    return b;
}
} // namespace

// The top bar gets the ten buttons of the `top` table and then the three window buttons. The side
// bar gets the pin button and then the nine buttons of the `side` table. Later steps reach the
// view and task buttons through members that the tables fill, so those entries must keep their
// member pointers. Captions are fitted last, once every top button exists.
void MainWindow::buildToolbars()
{
    m_topToolbar = named(new ButtonBar(this), "Picture1");
    m_topToolbar->setAccessibleName(QStringLiteral("主工具栏"));
    // The bar is 345 twips high and its buttons are 315 twips high.
    m_topToolbar->setFixedHeight(twipsToPx(345));
    m_topToolbar->setAutoFillBackground(true);
    QPalette topPal = m_topToolbar->palette();
    topPal.setColor(QPalette::Window, oleToColor(kTopToolbarColor));
    m_topToolbar->setPalette(topPal);

    // A button either runs its handler or pops up its menu: below itself on the top toolbar, at the
    // pointer on the side toolbar. The window keeps the buttons its code works on.
    struct Button
    {
        // This is the member that receives the made button, or null when no later code works on
        // that button.
        AxButton* MainWindow::*button;
        const char* objectName;
        int position;     // left on the top toolbar, top on the side toolbar (twips)
        int size;         // width on the top toolbar (twips)
        const char* text; // caption on the top toolbar, tooltip on the side toolbar
        QStyle::StandardPixmap picture;
        // In `add`, a handler wins over a menu. An entry with neither, like the divider, stays
        // unconnected.
        void (MainWindow::*handler)();
        // This is a member pointer rather than a QMenu, and it is read only when the button is
        // clicked, so the menu needs to exist only by then.
        QMenu* MainWindow::*menu;
    };
    // Entries run left to right. axButton22 has an empty caption and is 75 twips wide; it becomes
    // the divider between the command buttons and the task buttons.
    const Button top[] = {
        {nullptr, "axButton1", 0, 1155, "查询窗体    ", QStyle::SP_FileDialogContentsView, nullptr,
         &MainWindow::m_windowsMenu},
        {&MainWindow::m_viewButton, "axButton2", 1230, 945, "视图  ", QStyle::SP_FileDialogDetailedView,
         &MainWindow::cycleArrangement, nullptr},
        {nullptr, "axButton3", 2250, 1605, "合并与导出数据       ", QStyle::SP_DriveHDIcon, nullptr,
         &MainWindow::m_mergeExportMenu},
        {nullptr, "axButton4", 3930, 1155, "数据输入    ", QStyle::SP_FileDialogNewFolder,
         &MainWindow::openInputWindow, nullptr},
        {nullptr, "axButton9", 5160, 1095, "系统设置    ", QStyle::SP_ComputerIcon, nullptr,
         &MainWindow::m_settingsMenu},
        {nullptr, "axButton5", 6330, 945, "帮助  ", QStyle::SP_MessageBoxQuestion, nullptr,
         &MainWindow::m_helpMenu},
        {nullptr, "axButton22", 7350, 75, "", QStyle::SP_CustomBase, nullptr, nullptr},
        {&MainWindow::m_query1TaskButton, "axButton10", 7530, 945, "查询1  ", QStyle::SP_FileDialogListView,
         &MainWindow::showQueryWindow1, nullptr},
        {&MainWindow::m_query2TaskButton, "axButton11", 8550, 945, "查询2  ", QStyle::SP_FileDialogListView,
         &MainWindow::showQueryWindow2, nullptr},
        {&MainWindow::m_inputTaskButton, "axButton12", 9570, 945, "输入  ", QStyle::SP_FileDialogListView,
         &MainWindow::showInputWindow, nullptr},
    };
    // The window buttons; resizeEvent places them at the right edge.
    const Button windowButtons[] = {
        {&MainWindow::m_closeAllButton, "axButton6", 0, 255, "", QStyle::SP_TitleBarCloseButton,
         &MainWindow::closeAllChildren, nullptr},
        {&MainWindow::m_minimiseAllButton, "axButton7", 0, 255, "", QStyle::SP_TitleBarMinButton,
         &MainWindow::minimiseAllChildren, nullptr},
        {&MainWindow::m_maximiseAllButton, "axButton8", 0, 255, "", QStyle::SP_TitleBarMaxButton,
         &MainWindow::maximiseAllChildren, nullptr},
    };
    // Makes a button of a table and connects it; the window keeps the buttons its code works on.
    const auto add = [this](QWidget* bar, const Button& spec, QRect twips, const QString& caption,
                            quint32 colour, bool menuBelow) {
        // `menuBelow` is fixed per bar: true for the top toolbar (menu below the button), false
        // for the side toolbar (menu at the pointer or beside the button).
        AxButton* b = makeButton(bar, spec.objectName, twips, caption, spec.picture, colour);
        if (spec.button)
            this->*spec.button = b;
        if (spec.handler) {
            connect(b, &AxButton::clicked, this, Handler::guarded(this, spec.handler));
        } else if (spec.menu) {
            // A button with a menu but no handler is marked as a menu opener, and its click pops
            // up that menu.
            b->setOpensMenu(true);
            // The menu member is read when the button is clicked, not when it is connected.
            connect(b, &AxButton::clicked, this, [this, b, menu = spec.menu, menuBelow] {
                if (menuBelow)
                    popUpBelow(b, this->*menu);
                else
                    popUpForButton(b, this->*menu);
            });
        }
        return b;
    };
    // Only the table buttons are collected. The window buttons are left out, so widening a caption
    // never moves them away from the right edge where resizeEvent keeps them.
    QList<AxButton*> lined; // left to right
    for (const Button& spec : top) {
        // Each button sits at the top of the bar. Its left edge and width come from the table, and
        // its height is 315 twips.
        lined << add(m_topToolbar, spec, QRect(spec.position, 0, spec.size, 315),
                     QString::fromUtf8(spec.text), kTopToolbarColor, true);
    }
    // The window buttons start at x 0 because resizeEvent moves them.
    for (const Button& spec : windowButtons)
        add(m_topToolbar, spec, QRect(0, 0, spec.size, 315), QString(), kTopToolbarColor, true);
    // The view button's main part already runs cycleArrangement from its table entry. Its
    // drop-down part opens the view menu 800 twips to the right of the button's left edge.
    m_viewButton->setDropDown(true);
    connect(m_viewButton, &AxButton::dropDownClicked, this,
            [this] { popUpBelow(m_viewButton, m_viewMenu, 800); });
    // Between the command buttons and the task buttons.
    auto* divider = m_topToolbar->findChild<AxButton*>(QStringLiteral("axButton22"));
    // The divider is found by its object name, so its table entry must keep "axButton22", or
    // findChild gives null here.
    divider->setBackColor(0x00FFFF);
    divider->setEnabled(false);
    divider->setDivider(true);
    // The task buttons stay hidden until setTaskButtonVisible shows them for an open child window.
    for (AxButton* task : {m_query1TaskButton, m_query2TaskButton, m_inputTaskButton})
        task->setVisible(false);
    m_closeAllButton->setToolTip(QStringLiteral("关闭全部窗口"));
    m_minimiseAllButton->setToolTip(QStringLiteral("最小化全部窗口"));
    m_maximiseAllButton->setToolTip(QStringLiteral("最大化全部窗口"));

    m_sideToolbar = named(new ButtonBar(this), "Picture2");
    m_sideToolbar->setAccessibleName(QStringLiteral("侧边工具栏"));
    // The keyboard reaches the bar itself too (ToolbarKeys): it does what its mouse buttons do.
    m_sideToolbar->setFocusPolicy(Qt::TabFocus);
    // This describes the keys that the bar itself handles once it has tab focus.
    m_sideToolbar->setAccessibleDescription(QStringLiteral("按回车键打开调试窗体，按菜单键设置工具栏"));
    // The bar is 855 twips wide. Its buttons sit at x 60 and are 705 wide, which leaves 90 twips
    // on the right.
    m_sideToolbar->setFixedWidth(twipsToPx(855));
    m_sideToolbar->setAutoFillBackground(true);
    // The pin button runs from top 60 to 345, just above the first table button at 390.
    m_pinButton = makeButton(m_sideToolbar, "axButton13", QRect(60, 60, 705, 285), QString(),
                             QStyle::SP_CustomBase, kToolbarDesignColor);
    // Two-state lets the pin button stay pressed while the toolbar is pinned. showPinState sets
    // that state.
    m_pinButton->setTwoState(true);
    // Its caption is a symbol; it does what the menu item of that name does.
    m_pinButton->setAccessibleName(QStringLiteral("固定工具栏"));
    connect(m_pinButton, &AxButton::clicked, this, &MainWindow::togglePinFromButton);
    // The tops step by 660 twips from 390 to 5670, nine buttons in all. Each button is 615 high,
    // which leaves a 45-twip gap between buttons.
    const Button side[] = {
        {nullptr, "axButton14", 390, 0, "查询窗体1", QStyle::SP_FileDialogContentsView,
         &MainWindow::openQueryWindow1, nullptr},
        {nullptr, "axButton15", 1050, 0, "查询窗体2", QStyle::SP_FileDialogInfoView,
         &MainWindow::openQueryWindow2UnlessLowMemory, nullptr},
        {nullptr, "axButton23", 1710, 0, "启用简单窗体", QStyle::SP_DesktopIcon,
         &MainWindow::switchToSimpleWindow, nullptr},
        {nullptr, "axButton16", 2370, 0, "数据输入窗体", QStyle::SP_FileDialogNewFolder,
         &MainWindow::openInputWindow, nullptr},
        {nullptr, "axButton21", 3030, 0, "数据比较器", QStyle::SP_BrowserReload,
         &MainWindow::openComparatorWithFocus, nullptr},
        {nullptr, "axButton17", 3690, 0, "合并导出数据库", QStyle::SP_DriveHDIcon, nullptr,
         &MainWindow::m_mergeExportMenu},
        {nullptr, "axButton18", 4350, 0, "高级查询", QStyle::SP_FileDialogDetailedView, nullptr,
         &MainWindow::m_advancedQueryMenu},
        {nullptr, "axButton20", 5010, 0, "系统设置", QStyle::SP_ComputerIcon, nullptr,
         &MainWindow::m_settingsMenu},
        {nullptr, "axButton19", 5670, 0, "退出程序", QStyle::SP_DialogCloseButton,
         &MainWindow::confirmAndExit, nullptr},
    };
    // Side buttons show only their picture. The table's text becomes the tooltip, and their menus
    // open at the pointer, or beside the button when it is pressed by key.
    for (const Button& spec : side) {
        add(m_sideToolbar, spec, QRect(60, spec.position, 705, 615), QString(), kToolbarDesignColor, false)
            ->setToolTip(QString::fromUtf8(spec.text));
    }
    // The design colour applies until load() sets the stored toolbar colour.
    setToolbarColor(kToolbarDesignColor);
    fitTopToolbarCaptions(lined);
}

// The buttons must come left to right. `shift` is the total widening so far, and each button moves
// right by it. Example: width 60, size hint 90, trailing blanks 20 gives needed 70. The button
// grows by 10, and every later button moves 10 further right.
void MainWindow::fitTopToolbarCaptions(const QList<AxButton*>& buttons)
{
    // The trailing blanks of a caption only pad it; the characters before them must show whole.
    int shift = 0;
    for (AxButton* b : buttons) {
        // The move happens before the caption check, so the captionless divider follows the
        // buttons widened to its left.
        b->move(b->x() + shift, b->y());
        const QString caption = b->text();
        if (caption.isEmpty())
            continue;
        // The blanks' width is the difference between the full caption's advance and the trimmed
        // caption's advance.
        const int blanks = b->fontMetrics().horizontalAdvance(caption) -
                           b->fontMetrics().horizontalAdvance(caption.trimmed());
        // The size hint counts the padding blanks. Leaving them out lets the blanks be clipped
        // while the text stays whole.
        const int needed = b->sizeHint().width() - blanks;
        // Buttons only grow here and are never narrowed.
        if (needed > b->width()) {
            shift += needed - b->width();
            b->resize(needed, b->height());
        }
    }
}

// The menu is placed relative to the main window. The button's x within its bar plus the offset
// gives the left edge, and the button's height gives the top.
void MainWindow::popUpBelow(AxButton* button, QMenu* menu, int xOffsetTwips)
{
    // The button is recorded so menuClosed can tell it that the pointer has left. The QPointer
    // reads null if the button is deleted meanwhile.
    m_menuButton = button;
    Popup::atTwips(menu, this, pxToTwips(button->x()) + xOffsetTwips, pxToTwips(button->height()));
}

void MainWindow::popUpForButton(AxButton* button, QMenu* menu)
{
    m_menuButton = button;
    // A pointer inside the button means a mouse click. Otherwise the button was pressed by key.
    if (button->rect().contains(button->mapFromGlobal(QCursor::pos())))
        Popup::atPointer(menu);
    else // pressed by key: beside the button, clear of the buttons below it
        Popup::at(menu, button->mapToGlobal(QPoint(button->width(), 0)));
}

// The record is cleared first, so a later menu close with no new popup does nothing. Nothing is
// sent when the pointer is back over the button, since it really is under the mouse.
void MainWindow::menuClosed()
{
    AxButton* button = m_menuButton;
    m_menuButton = nullptr;
    if (!button || button->rect().contains(button->mapFromGlobal(QCursor::pos())))
        return;
    // Both a Leave event and clearing WA_UnderMouse are needed to end the button's hover look,
    // which the open menu kept on.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->setAttribute(Qt::WA_UnderMouse, false);
}

// Item::menu writes the submenus it builds into the local pointers. The zodiac submenu sits inside
// the background submenu, inside the settings menu, so zodiacMenu is set only once the loop has
// built the settings menu; its walk must come after that loop.
void MainWindow::buildMenus()
{
    using Item = MenuItem<MainWindow>;
    // Submenus the tables fill in.
    QMenu* zodiacMenu = nullptr;
    QMenu* backgroundMenu = nullptr;
    QMenu* startWindowMenu = nullptr;
    const Item windows[] = {
        {"查询窗口1", "win1", nullptr, &MainWindow::openQueryWindow1},
        {"查询窗口2", "win2", nullptr, &MainWindow::openQueryWindow2},
        {"简单窗体", "easyform", nullptr, &MainWindow::switchToSimpleWindow},
        {"输入窗口", "inform", nullptr, &MainWindow::openInputWindowFromMenu},
        Item::separator(),
        {"退出", "tviu", nullptr, &MainWindow::closeMainWindow},
    };
    const Item view[] = {
        {"垂直平铺", "ivvi", nullptr, &MainWindow::tileVertically},
        {"水平平铺", "uvpy", nullptr, &MainWindow::tileHorizontally},
        {"层叠窗口", "cgdx", nullptr, &MainWindow::cascade},
        {"重新排列", "ispl", nullptr, &MainWindow::arrangeIcons},
    };
    const Item mergeExport[] = {
        {"数据库升级...", "uqtedate", nullptr, &MainWindow::openUpgrade},
        {"导入用户数据库", "inuser", nullptr, &MainWindow::openMerge},
        Item::separator(),
        {"导出数据库", "outdata", nullptr, &MainWindow::openExportWindow},
        Item::separator(),
        {"数据比较器", "databijiao", nullptr, &MainWindow::openComparator},
    };
    // The second item has no handler, so choosing it does nothing.
    const Item help[] = {
        {"关于本软件", "about", nullptr, &MainWindow::showAbout},
        // Nothing to show: the item stays for the menu's sake.
        {"怎样使用？", "us", nullptr},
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
        Item::check("默认选项", "defule", &m_defaultBackgroundAction, &MainWindow::useDefaultBackground),
        Item::separator(),
        {"清除背景图片", "clsfbpic", nullptr, &MainWindow::clearBackgroundPicture},
    };
    // Its zodiac entry nests the zodiac table as a submenu.
    const Item background[] = {
        Item::menu("十二星座系列", "xyzo", &zodiacMenu, zodiac),
        Item::separator(),
        {"自定义窗体背景颜色...", "userfcolor", nullptr, &MainWindow::chooseBackColor},
        Item::separator(),
        {"自定义窗体背景图片...", "useryi", nullptr, &MainWindow::chooseBackgroundPicture},
    };
    // markStartWindow keeps one mark among these four items.
    const Item startWindow[] = {
        Item::check("查询窗体1", "iaxpo", &m_startWithQuery1Action, &MainWindow::startWithQueryWindow1),
        Item::check("查询窗体2", "iaxpt", &m_startWithQuery2Action, &MainWindow::startWithQueryWindow2),
        Item::check("数据输入窗体", "datai", &m_startWithInputAction, &MainWindow::startWithInputWindow),
        Item::separator(),
        Item::check("不显示窗体", "nonewin", &m_startWithNoneAction, &MainWindow::startWithNoWindow),
    };
    // Each check item's handler writes its option to the settings row.
    const Item settings[] = {
        Item::menu("设置窗体背景图片", "setformbp", &backgroundMenu, background),
        Item::menu("启动时显示哪个窗体", "sw", &startWindowMenu, startWindow),
        Item::check("是否启动输入自动提示", "ynmsg", &m_inputHintOption, &MainWindow::saveInputHintOption),
        Item::check("设置图片预览窗体自动跟随", "setpiczd", &m_previewFollowsOption,
                    &MainWindow::savePreviewFollowsOption),
        Item::check("合并后删除用户数据库中的内容", "hbdel", &m_deleteAfterMergeOption,
                    &MainWindow::saveDeleteAfterMergeOption),
        Item::separator(),
        Item::check("在启动时是否加载数据库", "alwayseasy", &m_listOnOpenOption,
                    &MainWindow::saveListOnOpenOption),
        Item::check("启动查询窗体时是否索引", "ynindex", &m_sortOnOpenOption,
                    &MainWindow::saveSortOnOpenOption),
        Item::check("是否启用每天备份数据库功能", "yntoday", &m_dailyBackupOption,
                    &MainWindow::saveDailyBackupOption),
        Item::separator(),
        {"★　用户数据系统维护　★", "userset", nullptr, &MainWindow::openCodeTables},
    };
    // This menu is popped up from the side toolbar, not from a button table.
    const Item sideToolbarItems[] = {
        Item::check("固定工具栏", "fixtoolbar", &m_pinToolbarAction, &MainWindow::togglePinFromMenu),
        {"设置工具栏的颜色", "settbc", nullptr, &MainWindow::chooseToolbarColor},
        Item::separator(),
        {"默认颜色", "dcolor", nullptr, &MainWindow::resetToolbarColor},
    };
    const Item advancedQuery[] = {
        {"在查询窗体1中进行高级查询", "win1kj", nullptr, &MainWindow::advancedQueryOnQueryWindow1},
        {"在查询窗体2中进行高级查询", "win2看", nullptr, &MainWindow::advancedQueryOnQueryWindow2},
        {"在输入窗体中进行高级查询", "userkj", nullptr, &MainWindow::advancedQueryOnInputWindow},
    };
    // The top-level menus: never shown as a menu bar, only popped up.
    const struct
    {
        // This is the menu's title, which is never shown as a menu bar.
        const char* title;
        const char* objectName;
        // This is the member that receives the built menu; the toolbar tables and the popup code
        // read it.
        QMenu** menu;
        // This is a view over one of the local tables above.
        std::span<const Item> items;
    } menus[] = {
        {"查询窗口", "iaxp", &m_windowsMenu, windows},
        {"视 图", "uitu", &m_viewMenu, view},
        {"合并数据库", "edit", &m_mergeExportMenu, mergeExport},
        {"帮 助", "help", &m_helpMenu, help},
        {"set", "s", &m_settingsMenu, settings},
        {"settoolbar", "settoolbar", &m_sideToolbarMenu, sideToolbarItems},
        {"gkji", "gkji", &m_advancedQueryMenu, advancedQuery},
    };
    for (const auto& top : menus) {
        *top.menu = buildMenu(this, QString::fromUtf8(top.title), top.objectName, top.items);
        // Only the top-level menus report their close. A submenu closing alone leaves the opening
        // button recorded until its top menu closes.
        connect(*top.menu, &QMenu::aboutToHide, this, &MainWindow::menuClosed);
    }
    // The zodiac items are the ones before the first separator of their submenu.
    for (QAction* a : zodiacMenu->actions()) {
        // This relies on the twelve zodiac items coming before the first separator. "默认选项" and the
        // clear item come after it, so they stay out of m_zodiacActions.
        if (a->isSeparator())
            break;
        m_zodiacActions << a;
        // Each connection captures its own action. chooseZodiacBackground finds the sign's picture
        // from that action.
        connect(a, &QAction::triggered, this, Handler::guarded([this, a] { chooseZodiacBackground(a); }));
    }
}
