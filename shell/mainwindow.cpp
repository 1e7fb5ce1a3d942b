#include "shell/mainwindow.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "data/dailybackup.h"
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
#include "shell/toolbarkeys.h"
#include "workspace/inputhint.h"

#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <span>

namespace {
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
    showPinState(false);

    auto* area = named(new ClientArea(this), "clientArea");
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
    m_sideToolbar->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topToolbar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideToolbar);
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);

    ToolbarKeys::SideToolbar side;
    side.bar = m_sideToolbar;
    side.setShownForKeys = [this](bool shown) {
        if (shown || !globals().toolbarPinned)
            m_sideToolbar->setVisible(shown);
    };
    side.pressed = [this] { openMaintenanceWindow(); };
    side.menuRequested = [this](const QPoint& at) { Popup::at(m_sideToolbarMenu, at); };
    new ToolbarKeys(this, m_topToolbar, std::move(side), m_mdiArea);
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
        m_query1TaskButton->setVisible(visible);
        break;
    case Workspace::Child::QueryWindow2:
        m_query2TaskButton->setVisible(visible);
        break;
    case Workspace::Child::InputWindow:
        m_inputTaskButton->setVisible(visible);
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
    const int close = pxToTwips(m_closeAllButton->width());
    const int minimise = pxToTwips(m_minimiseAllButton->width());
    const int maximise = pxToTwips(m_maximiseAllButton->width());
    m_closeAllButton->move(twipsToPx(w - close - 250), 0);
    m_minimiseAllButton->move(twipsToPx(w - minimise - close - 350), 0);
    m_maximiseAllButton->move(twipsToPx(w - maximise - minimise - close - 450), 0);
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
        // Restored, the child comes back at the size it was made for, not shrunk to its caption.
        sub->resize(f->size().grownBy(sub->contentsMargins()));
    }
    f->show();
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
    scheduleFitCheck();
}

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
    // A maximised child keeps the size its controls need: the area scrolls instead. A size once
    // needed stays while the child is maximised: the controls that follow the size would otherwise
    // push it on and on.
    const auto subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        auto* frame = qobject_cast<ChildFrame*>(sub);
        if (!frame || !frame->widget() || !frame->isMaximized() || !frame->widget()->isVisible())
            continue;
        const QSize needed = frame->sizeForControls();
        QSize minimum = frame->minimumSize();
        if (minimum.width() == 0)
            minimum.setWidth(needed.width());
        if (minimum.height() == 0)
            minimum.setHeight(needed.height());
        if (minimum != frame->minimumSize())
            frame->setMinimumSize(minimum);
    }
}

void MainWindow::maximiseNextChild()
{
    // The children open maximised, and the one that comes forward when a maximised child closes
    // shows maximised too. The client area would leave it as it stood (restored when the closed
    // one came to the front), and makes none active when a child is hidden: the last one active
    // that is still shown takes the front, as it does when a child closes in its own way.
    QTimer::singleShot(0, m_mdiArea, [this] {
        if (m_released)
            return;
        QMdiSubWindow* next = m_mdiArea->currentSubWindow();
        const auto history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); !next && it != history.crend(); ++it) {
            if ((*it)->isVisible())
                next = *it;
        }
        if (!next || next->isMaximized())
            return;
        next->showMaximized();
        m_mdiArea->setActiveSubWindow(next);
    });
}

Form* MainWindow::activeChild() const
{
    // The current sub-window, also while the frame itself is not the active window.
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseMove) {
        toolbarAutoHide(pxToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
    } else if (watched == m_sideToolbar && event->type() == QEvent::MouseButtonPress) {
        // The right button on the toolbar's background pops up its menu.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Popup::atPointer(m_sideToolbarMenu);
    } else if (watched == m_sideToolbar && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Handler::run([this] { openMaintenanceWindow(); });
            return true;
        }
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        // Seen before the frame applies the new state: a restored or minimised child takes any size.
        if (event->type() == QEvent::WindowStateChange) {
            if (sub->isMaximized())
                scheduleFitCheck();
            else
                sub->setMinimumSize(0, 0);
        } else if (event->type() == QEvent::Hide && sub->isMaximized()) {
            maximiseNextChild();
        }
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // A child window of the client area.
        scheduleFitCheck();
    }
    return Form::eventFilter(watched, event);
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
        m_sideToolbar->setVisible(false);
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

    m_sortOnOpenOption->setChecked(sortOnOpen == Flag::On);
    // Any number but 0 marks the option; no value leaves it off.
    const std::optional<double> listOnOpen = SettingsRow::number(Setting::ListOnOpen);
    m_listOnOpenOption->setChecked(listOnOpen && *listOnOpen != 0);

    setToolbarColor(SettingsRow::requiredColor(Setting::ToolbarColor));

    m_dailyBackupOption->setChecked(SettingsRow::flag(Setting::DailyBackup) == Flag::On);

    const bool pinned = SettingsRow::flag(Setting::ToolbarPinned) == Flag::On;
    m_sideToolbar->setVisible(pinned);
    setPinned(pinned);

    // Any value but "off" marks these options.
    m_deleteAfterMergeOption->setChecked(deleteAfterMerge != Flag::Off);
    m_previewFollowsOption->setChecked(previewFollows != Flag::Off);
    m_inputHintOption->setChecked(inputHint != Flag::Off);

    applyBackground(picture);

    showStartWindow(SettingsRow::text(Setting::StartWindow));
}

void MainWindow::showStartWindow(const QString& code)
{
    if (code == QLatin1String("1")) {
        Forms::get<QueryWindow1>()->showWindow();
        m_query1TaskButton->setVisible(true);
        markStartWindow(m_startWithQuery1Action);
    } else if (code == QLatin1String("2")) {
        Forms::get<QueryWindow2>()->showWindow();
        m_query2TaskButton->setVisible(true);
        markStartWindow(m_startWithQuery2Action);
    } else if (code == QLatin1String("3")) {
        // The input hint is not shown for the start window.
        Forms::get<InputWindow>()->showWindow();
        m_inputTaskButton->setVisible(true);
        markStartWindow(m_startWithInputAction);
    } else if (code == QLatin1String("0")) {
        markStartWindow(m_startWithNoneAction);
    }
}

// ---- Windows of the menus and toolbars -------------------------------------------------------

void MainWindow::showAbout()
{
    SplashWindow::showAboutBox();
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
    if (m_sortOnOpenOption->isChecked())
        w->requeryOrdered();
    showWithFocus(w);
    m_query1TaskButton->setVisible(true);
}

void MainWindow::openQueryWindow2()
{
    QueryWindow2* w = Forms::get<QueryWindow2>();
    if (m_sortOnOpenOption->isChecked())
        w->requeryOrdered();
    showWithFocus(w);
    m_query2TaskButton->setVisible(true);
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
    m_inputTaskButton->setVisible(true);
    showInputHint(true);
}

void MainWindow::openInputWindowFromMenu()
{
    InputWindow* w = Forms::get<InputWindow>();
    // Without the sort option the window shows what it held, and no hint; a parametric result of
    // the system database gives way to the user database, as the input button does.
    if (!m_sortOnOpenOption->isChecked()) {
        w->leaveSystemResult();
        showWithFocus(w);
        m_inputTaskButton->setVisible(true);
        return;
    }
    w->requeryUserDatabaseByModel();
    showWithFocus(w);
    m_inputTaskButton->setVisible(true);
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
    advancedQueryOn(Forms::get<QueryWindow1>(), m_query1TaskButton);
}

void MainWindow::advancedQueryOnQueryWindow2()
{
    advancedQueryOn(Forms::get<QueryWindow2>(), m_query2TaskButton);
}

void MainWindow::advancedQueryOnInputWindow()
{
    advancedQueryOn(Forms::get<InputWindow>(), m_inputTaskButton);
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
