/*
 * Runs either a merge of a user database into the system database or an upgrade, from a fixed-size
 * modal window. openForMerge or openForUpgrade sets the mode, which fills the path boxes, and then
 * shows the window. start checks both paths and the source size, covers the window with the busy
 * overlay and arms a 100 ms single-shot timer whose timeout calls run, so the overlay is painted
 * before the run holds the event loop. run hands a Request to MergeRun and then either finishes at
 * once or, when duplicates remain, loads the DataComparator and offers it. finish asks whether to
 * merge again, and may then offer to delete the copied rows from the user database.
 */
#include "maintenance/mergewindow.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/maintenance.h"
#include "data/mergerun.h"
#include "maintenance/datacomparator.h"
#include "platform/browsekeys.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "workspace/databasefiledialog.h"
#include "workspace/workspace.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
// Shared by both empty-path checks in start.
const QString kNoPath = QStringLiteral("数据库路径为空！请指定正确的路径！");
const QString kBrowseKeys = QStringLiteral("按 F4 或 Alt+↓ 浏览");
// A source may also be a database the export wrote (output/outuser.mdb).
const QString kDatabasePatterns = QStringLiteral("*.mdb;*.pvq");
// The least time between two paintings of the progress bar during a run, in milliseconds.
constexpr qint64 kProgressPaintInterval = 200;
} // namespace

MergeWindow::MergeWindow()
{
    setObjectName(QStringLiteral("update"));
    setWindowTitle(QStringLiteral("数据库合并、升级"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPx(5265), twipsToPx(3375));
    setClosesOnEscape(true);

    // Small factories for the controls that repeat; every position and size passed to them is in
    // twips.
    auto label = [this](const char* name, const QString& caption, int left, int top, int width, int height) {
        auto* l = named(new QLabel(caption, this), name);
        placeTwips(l, left, top, width, height);
        return l;
    };
    auto pathBox = [this](const char* name, int left, int top) {
        auto* e = named(new QLineEdit(this), name);
        placeTwips(e, left, top, 3570, 540);
        return e;
    };
    auto browseButton = [this](const char* name, int top) {
        auto* b = named(new QPushButton(QStringLiteral("..."), this), name);
        placeTwips(b, 4830, top, 285, 555);
        return b;
    };
    m_sourceLabel = label("Label1", QStringLiteral("用户数据库"), 210, 195, 1050, 195);
    m_sourcePathEdit = pathBox("Text1", 1275, 135);
    m_sourceBrowseButton = browseButton("Command1", 135);
    m_targetLabel = label("Label2", QStringLiteral("系统数据库"), 210, 855, 1005, 195);
    m_targetPathEdit = pathBox("Text2", 1260, 795);
    m_targetBrowseButton = browseButton("Command2", 795);
    labelBoxes({{m_sourceLabel, m_sourcePathEdit}, {m_targetLabel, m_targetPathEdit}});
    // "..." says nothing to a screen reader; the source row's name follows its caption (the mode).
    m_sourceBrowseButton->setAccessibleName(QStringLiteral("浏览用户数据库"));
    m_targetBrowseButton->setAccessibleName(QStringLiteral("浏览系统数据库"));

    m_modeFrame = named(new QGroupBox(QStringLiteral("我要合并"), this), "Frame1");
    placeTwips(m_modeFrame, 1230, 1410, 3885, 555);
    m_mergeModeOption = named(new QRadioButton(QStringLiteral("用户数据库"), m_modeFrame), "Option1");
    placeTwips(m_mergeModeOption, 120, 210, 1635, 315);
    // Merge is the starting mode, though openForMerge and openForUpgrade set the mode again on
    // each opening.
    m_mergeModeOption->setChecked(true);
    m_upgradeModeOption = named(new QRadioButton(QStringLiteral("系统数据库升级"), m_modeFrame), "Option2");
    placeTwips(m_upgradeModeOption, 1920, 210, 1575, 285);

    auto commandButton = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                int left) {
        auto* b = named(new QPushButton(style()->standardIcon(icon), caption, this), name);
        placeTwips(b, left, 2130, 1275, 765);
        return b;
    };
    m_startButton = commandButton("Command3", QStringLiteral("开始合并"), QStyle::SP_DialogApplyButton, 1260);
    m_cancelButton =
        commandButton("Command4", QStringLiteral("取消合并"), QStyle::SP_DialogCancelButton, 3840);

    m_iconImage = named(new QLabel(this), "Image1");
    placeTwips(m_iconImage, 180, 2040, 705, 690);
    m_iconImage->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(twipsToPx(690)));

    // The busy overlay covers every control but the progress bar while a run is armed or running.
    m_busyOverlay = named(new QWidget(this), "Picture1");
    m_busyOverlay->setAutoFillBackground(true);
    // The overlay covers 3000 of the window's 3375 twips and ends just above the progress bar,
    // which starts at 3030, so the bar stays visible during a run.
    placeTwips(m_busyOverlay, 0, 0, 5265, 3000);
    m_busyBanner = named(new QLabel(QStringLiteral("正在合并数据库，请稍后..."), m_busyOverlay), "Image2");
    m_busyBanner->setAlignment(Qt::AlignCenter);
    m_busyBanner->setFrameShape(QFrame::Box);
    placeTwips(m_busyBanner, 1500, 1140, 3750, 450);
    // Both stay hidden until start calls setBusy(true).
    m_busyOverlay->hide();
    m_busyBanner->hide();

    m_progressBar = named(new QProgressBar(this), "PB");
    m_progressBar->setTextVisible(false);
    // 0 to 10 is only the starting range; an upgrade's progress callback sets the maximum to the
    // run's total.
    m_progressBar->setRange(0, 10);
    m_progressBar->setValue(0);
    m_progressBar->setAccessibleName(QStringLiteral("合并、升级进度"));
    placeTwips(m_progressBar, 0, 3030, 5265, 315);

    m_runTimer = named(new QTimer(this), "Timer1");
    // Single-shot with a 100 ms delay: start arms it, and runArmed reports true until run stops
    // it.
    m_runTimer->setSingleShot(true);
    m_runTimer->setInterval(100);

    connect(m_sourceBrowseButton, &QPushButton::clicked, this, &MergeWindow::browseSource);
    connect(m_targetBrowseButton, &QPushButton::clicked, this, &MergeWindow::browseTarget);
    browseOnKey(
        m_sourcePathEdit, [this] { browseSource(); }, kBrowseKeys);
    browseOnKey(
        m_targetPathEdit, [this] { browseTarget(); }, kBrowseKeys);
    connect(m_startButton, &QPushButton::clicked, this, Handler::guarded(this, &MergeWindow::start));
    connect(m_cancelButton, &QPushButton::clicked, this, Handler::guarded(this, &MergeWindow::cancel));
    connect(m_mergeModeOption, &QRadioButton::clicked, this, &MergeWindow::setMergeMode);
    connect(m_upgradeModeOption, &QRadioButton::clicked, this, &MergeWindow::setUpgradeMode);
    // The timer's timeout is the only way into run.
    connect(m_runTimer, &QTimer::timeout, this, Handler::guarded(this, &MergeWindow::run));
}

void MergeWindow::load()
{
    // Each load hides the overlay, so a window loaded afresh after a run opens usable.
    setBusy(false);
    // Centered on the primary screen's available area, which leaves out any taskbar.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MergeWindow::openForMerge()
{
    MergeWindow* w = Forms::get<MergeWindow>();
    // The mode is set before showModal, so the boxes already hold the mode's paths when the window
    // appears.
    w->setMergeMode();
    w->showModal();
}

void MergeWindow::openForUpgrade()
{
    MergeWindow* w = Forms::get<MergeWindow>();
    w->setUpgradeMode();
    w->showModal();
}

void MergeWindow::setMergeMode()
{
    m_sourceLabel->setText(QStringLiteral("用户数据库"));
    m_sourceBrowseButton->setAccessibleName(QStringLiteral("浏览用户数据库"));
    m_startButton->setText(QStringLiteral("开始合并"));
    m_cancelButton->setText(QStringLiteral("取消合并"));
    m_mergeModeOption->setChecked(true);
    tabStopOnChosen({m_mergeModeOption, m_upgradeModeOption});
    // Merge overwrites both boxes with the user database as the source and the system database as
    // the target, replacing anything that was typed or browsed.
    m_sourcePathEdit->setText(DbFiles::userPath());
    m_targetPathEdit->setText(DbFiles::systemPath());
}

void MergeWindow::setUpgradeMode()
{
    m_sourceLabel->setText(QStringLiteral("目标数据库"));
    m_sourceBrowseButton->setAccessibleName(QStringLiteral("浏览目标数据库"));
    m_startButton->setText(QStringLiteral("开始升级"));
    m_cancelButton->setText(QStringLiteral("取消升级"));
    // An upgrade starts with no source: the user has to choose the database to upgrade, and start
    // refuses an empty box.
    m_sourcePathEdit->clear();
    m_upgradeModeOption->setChecked(true);
    tabStopOnChosen({m_mergeModeOption, m_upgradeModeOption});
    m_targetPathEdit->setText(DbFiles::systemPath());
}

bool MergeWindow::mergeMode() const
{
    return m_mergeModeOption->isChecked();
}

bool MergeWindow::runArmed() const
{
    // True only between a successful start and the moment run stops the timer, which is also false
    // for the rest of the run itself.
    return m_runTimer->isActive();
}

void MergeWindow::browseSource()
{
    // Both boxes take the same patterns, so either may be any .mdb or .pvq file.
    browseForDatabaseFile(m_sourcePathEdit, kDatabasePatterns);
}

void MergeWindow::browseTarget()
{
    browseForDatabaseFile(m_targetPathEdit, kDatabasePatterns);
}

void MergeWindow::setBusy(bool busy)
{
    m_busyOverlay->setVisible(busy);
    m_busyBanner->setVisible(busy);
    // raise puts the overlay above every sibling; the progress bar stays visible only because
    // their areas do not overlap.
    if (busy)
        m_busyOverlay->raise();
}

void MergeWindow::start()
{
    // The checks go from the cheapest to the costliest: empty boxes, the same file, then opening
    // the source to count it, then the target. Each failure moves the focus to the box at fault
    // and leaves the window idle.
    const QString source = m_sourcePathEdit->text();
    const QString target = m_targetPathEdit->text();
    if (source.isEmpty()) {
        Message::notice(kNoPath);
        m_sourcePathEdit->setFocus();
        return;
    }
    if (target.isEmpty()) {
        Message::notice(kNoPath);
        m_targetPathEdit->setFocus();
        return;
    }
    // Before anything is opened: merging a file into itself would only double its records.
    if (Maintenance::sameFile(source, target)) {
        Message::notice(QStringLiteral("源数据库和目标数据库是同一个文件，请重新指定！"));
        m_sourcePathEdit->setFocus();
        return;
    }
    int count = 0;
    try {
        count = MergeRun::sourceCount(source);
    } catch (const DbError& e) {
        Message::notice(fileFailureText(source, e));
        m_sourcePathEdit->setFocus();
        return;
    }
    if (count > MergeRun::kSourceLimit) {
        // Over kSourceLimit the window is unloaded first, so the notice appears without it.
        Forms::unload(this);
        Message::notice(QStringLiteral("系统无法合并超过500条数据的数据库！"));
        return;
    }
    try {
        MergeRun::checkTarget(target);
    } catch (const DbError& e) {
        Message::notice(fileFailureText(target, e));
        m_targetPathEdit->setFocus();
        return;
    }
    setBusy(true);
    // The run is not started here: the timer lets the overlay and the banner paint first, and run
    // is then entered from the event loop.
    m_runTimer->start();
}

void MergeWindow::cancel()
{
    Forms::unload(this);
}

void MergeWindow::run()
{
    // Stopping the timer first makes runArmed false for the rest of the run.
    m_runTimer->stop();
    Outcome outcome;
    outcome.merge = mergeMode();
    outcome.sourcePath = m_sourcePathEdit->text();

    MergeRun::Request request;
    request.kind = outcome.merge ? MergeRun::Kind::Merge : MergeRun::Kind::Upgrade;
    request.sourcePath = outcome.sourcePath;
    request.targetPath = m_targetPathEdit->text();
    request.comparisonPath = DbFiles::contrastPath();
    // While a comparator is loaded, the run is told not to empty the comparison database first, so
    // what the comparator shows is not cleared under it.
    request.emptyComparisonFirst = !Forms::isLoaded<DataComparator>();

    // An upgrade shows its progress; a merge keeps the bar where it is. The run holds the event
    // loop, so the bar is painted at once, but only a few times a second: painting it after every
    // record took longer than the records themselves.
    MergeRun::Progress progress;
    // Invalid until the first painting, so the first callback always paints.
    QElapsedTimer sincePainted;
    if (!outcome.merge) {
        m_progressBar->setValue(0);
        // Paints on the final callback (done equals total) or when at least 200 ms have passed
        // since the last painting; callbacks at 50, 120 and 260 ms after a painting skip the first
        // two and paint the third. In merge mode progress stays default-constructed.
        progress = [this, &sincePainted](int done, int total) {
            if (done < total && sincePainted.isValid() && sincePainted.elapsed() < kProgressPaintInterval)
                return;
            m_progressBar->setMaximum(total);
            m_progressBar->setValue(done);
            m_progressBar->repaint();
            sincePainted.start();
        };
    }
    MergeRun::Result result;
    try {
        result = MergeRun::run(request, progress);
    } catch (const DbError& e) {
        // A failed run removes the overlay and leaves the window open for another try.
        setBusy(false);
        // The run's own conclusion, said once: the reason leaves out the engine's.
        Message::notice(e.cause() + (outcome.merge ? QStringLiteral("\n合并未完成，数据库都没有改变。")
                                                   : QStringLiteral("\n升级未完成，数据库都没有改变。")));
        return;
    }
    // An empty source counts as no run: the overlay goes, the window stays, and the message
    // depends on the mode.
    if (result.sourceCount == 0) {
        setBusy(false);
        Message::notice(outcome.merge ? QStringLiteral("用户数据库为空，请重新定位！")
                                      : QStringLiteral("系统数据库为空，请重新定位！"));
        return;
    }
    // Only the copied count and the copied rows go on to finish and to the clearing offer; the
    // duplicate list is used here alone.
    outcome.copied = result.copied;
    outcome.copiedSourceRows = result.copiedSourceRows;

    // With no duplicates the window is hidden, not unloaded, so finish can show it again with the
    // same mode and target path.
    if (result.duplicateModels.isEmpty()) {
        hideWindow(); // ends the modal showing
        finish(outcome);
        return;
    }

    // The comparator holds what the run kept (it was emptied within the run when not loaded).
    try {
        DataComparator::loadKeepingComparison()->showComparisonDatabase();
    } catch (const DbError&) {
        // The run is committed; the comparator shows the comparison database at its hand-off.
    }
    // Unloaded before the report, so a further merge from finish gets a window that load() has
    // reset.
    Forms::unload(this);
    QString unmerged;
    // Each model follows two spaces: for two duplicates A and B the text is "  A  B".
    for (const QString& model : result.duplicateModels)
        unmerged += QStringLiteral("  ") + model;
    const QString report = QStringLiteral("已合并 [%1] 条数据，有%2条信息无法合并！分别是")
                               .arg(result.copied)
                               .arg(result.duplicateModels.size()) +
                           unmerged +
                           QStringLiteral("  请仔细检查数据库中是否已经存在该数据！点击确定启用数据比较器。");
    // Accepting hands over to the comparator and skips finish, so neither the continue question
    // nor the clearing offer comes.
    if (Message::confirm(report)) {
        DataComparator::loadKeepingComparison()->showMergeDuplicates();
        return;
    }
    finish(outcome);
}

void MergeWindow::finish(const Outcome& outcome)
{
    // Yes shows the window again with an empty source box, keeping the mode and target; the query
    // window is not reloaded and no clearing is offered then.
    if (Message::askYesNo(QStringLiteral("合并完成，共合并[%1] 条数据，继续合并吗？").arg(outcome.copied))) {
        // Loaded afresh when the report unloaded it: then it opens as its load() leaves it.
        MergeWindow* w = Forms::get<MergeWindow>();
        w->setBusy(false);
        w->m_sourcePathEdit->clear();
        // The window was last shown modal; from here on it is modeless.
        w->setWindowModality(Qt::NonModal);
        w->showWindow();
        return;
    }
    // Skipped when there is no workspace.
    if (Workspace* frame = workspace())
        frame->reloadActiveQueryWindow();
    // isLoaded keeps this from loading the window only to clear its overlay after the report has
    // unloaded it.
    if (Forms::isLoaded<MergeWindow>())
        Forms::get<MergeWindow>()->setBusy(false);
    offerUserDatabaseClearing(outcome);
}

void MergeWindow::offerUserDatabaseClearing(const Outcome& outcome)
{
    // Offered only after a merge that copied something, with deleteAfterMerge set, and when the
    // source is the user database itself; an upgrade, or a merge from any other file, never clears
    // anything.
    if (!outcome.merge || outcome.copied == 0 || !globals().deleteAfterMerge ||
        !Maintenance::sameFile(outcome.sourcePath, DbFiles::userPath()))
        return;
    if (!Message::confirm(QStringLiteral("您确定要清空用户数据库吗？"), QStringLiteral("警告")))
        return;
    // Only what this run copied: the records that could not be merged stay, so nothing is lost.
    int remaining = 0;
    try {
        // removeCopied receives the source rows this run copied and returns how many rows remain
        // in the user database.
        remaining = MergeRun::removeCopied(DbFiles::userPath(), outcome.copiedSourceRows);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("无法清空用户数据库：") + fileFailureText(DbFiles::userPath(), e) +
                        QStringLiteral("\n用户数据库没有改变。"));
        return;
    }
    // Zero remaining means every record was merged; otherwise the notice gives both the removed
    // and the kept counts.
    if (remaining == 0) {
        Message::notice(QStringLiteral("用户数据库已清空！"));
        return;
    }
    Message::notice(
        QStringLiteral(
            "已从用户数据库删除合并过的%1条数据；其余%2条数据（包括未能合并的数据）仍保留在用户数据库中。")
            .arg(outcome.copied)
            .arg(remaining));
}
