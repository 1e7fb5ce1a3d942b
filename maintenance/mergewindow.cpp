#include "maintenance/mergewindow.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/maintenance.h"
#include "data/mergerun.h"
#include "maintenance/datacomparator.h"
#include "platform/controls.h"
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
const QString kNoPath = QStringLiteral("数据库路径为空！请指定正确的路径！");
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
    sourceLabel = label("Label1", QStringLiteral("用户数据库"), 210, 195, 1050, 195);
    sourcePathEdit = pathBox("Text1", 1275, 135);
    sourceBrowseButton = browseButton("Command1", 135);
    targetLabel = label("Label2", QStringLiteral("系统数据库"), 210, 855, 1005, 195);
    targetPathEdit = pathBox("Text2", 1260, 795);
    targetBrowseButton = browseButton("Command2", 795);
    labelBoxes({{sourceLabel, sourcePathEdit}, {targetLabel, targetPathEdit}});
    // "..." says nothing to a screen reader; the source row's name follows its caption (the mode).
    sourceBrowseButton->setAccessibleName(QStringLiteral("浏览用户数据库"));
    targetBrowseButton->setAccessibleName(QStringLiteral("浏览系统数据库"));

    modeFrame = named(new QGroupBox(QStringLiteral("我要合并"), this), "Frame1");
    placeTwips(modeFrame, 1230, 1410, 3885, 555);
    mergeModeOption = named(new QRadioButton(QStringLiteral("用户数据库"), modeFrame), "Option1");
    placeTwips(mergeModeOption, 120, 210, 1635, 315);
    mergeModeOption->setChecked(true);
    upgradeModeOption = named(new QRadioButton(QStringLiteral("系统数据库升级"), modeFrame), "Option2");
    placeTwips(upgradeModeOption, 1920, 210, 1575, 285);

    auto commandButton = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                int left) {
        auto* b = named(new QPushButton(style()->standardIcon(icon), caption, this), name);
        placeTwips(b, left, 2130, 1275, 765);
        return b;
    };
    startButton = commandButton("Command3", QStringLiteral("开始合并"), QStyle::SP_DialogApplyButton, 1260);
    cancelButton = commandButton("Command4", QStringLiteral("取消合并"), QStyle::SP_DialogCancelButton, 3840);

    iconImage = named(new QLabel(this), "Image1");
    placeTwips(iconImage, 180, 2040, 705, 690);
    iconImage->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(twipsToPx(690)));

    // The busy overlay covers every control but the progress bar while a run is armed or running.
    busyOverlay = named(new QWidget(this), "Picture1");
    busyOverlay->setAutoFillBackground(true);
    placeTwips(busyOverlay, 0, 0, 5265, 3000);
    busyBanner = named(new QLabel(QStringLiteral("正在合并数据库，请稍后..."), busyOverlay), "Image2");
    busyBanner->setAlignment(Qt::AlignCenter);
    busyBanner->setFrameShape(QFrame::Box);
    placeTwips(busyBanner, 1500, 1140, 3750, 450);
    busyOverlay->hide();
    busyBanner->hide();

    progressBar = named(new QProgressBar(this), "PB");
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 10);
    progressBar->setValue(0);
    placeTwips(progressBar, 0, 3030, 5265, 315);

    runTimer = named(new QTimer(this), "Timer1");
    runTimer->setSingleShot(true);
    runTimer->setInterval(100);

    connect(sourceBrowseButton, &QPushButton::clicked, this, &MergeWindow::browseSource);
    connect(targetBrowseButton, &QPushButton::clicked, this, &MergeWindow::browseTarget);
    connect(startButton, &QPushButton::clicked, this, &MergeWindow::start);
    connect(cancelButton, &QPushButton::clicked, this, &MergeWindow::cancel);
    connect(mergeModeOption, &QRadioButton::clicked, this, &MergeWindow::setMergeMode);
    connect(upgradeModeOption, &QRadioButton::clicked, this, &MergeWindow::setUpgradeMode);
    connect(runTimer, &QTimer::timeout, this, &MergeWindow::run);
}

void MergeWindow::load()
{
    setBusy(false);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MergeWindow::openForMerge()
{
    MergeWindow* w = Forms::get<MergeWindow>();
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
    sourceLabel->setText(QStringLiteral("用户数据库"));
    sourceBrowseButton->setAccessibleName(QStringLiteral("浏览用户数据库"));
    startButton->setText(QStringLiteral("开始合并"));
    cancelButton->setText(QStringLiteral("取消合并"));
    mergeModeOption->setChecked(true);
    sourcePathEdit->setText(DbFiles::userPath());
    targetPathEdit->setText(DbFiles::systemPath());
}

void MergeWindow::setUpgradeMode()
{
    sourceLabel->setText(QStringLiteral("目标数据库"));
    sourceBrowseButton->setAccessibleName(QStringLiteral("浏览目标数据库"));
    startButton->setText(QStringLiteral("开始升级"));
    cancelButton->setText(QStringLiteral("取消升级"));
    sourcePathEdit->clear();
    upgradeModeOption->setChecked(true);
    targetPathEdit->setText(DbFiles::systemPath());
}

bool MergeWindow::mergeMode() const
{
    return mergeModeOption->isChecked();
}

bool MergeWindow::runArmed() const
{
    return runTimer->isActive();
}

void MergeWindow::browseSource()
{
    browseForDatabaseFile(sourcePathEdit, kDatabasePatterns);
}

void MergeWindow::browseTarget()
{
    browseForDatabaseFile(targetPathEdit, kDatabasePatterns);
}

void MergeWindow::setBusy(bool busy)
{
    busyOverlay->setVisible(busy);
    busyBanner->setVisible(busy);
    if (busy)
        busyOverlay->raise();
}

void MergeWindow::start()
{
    const QString source = sourcePathEdit->text();
    const QString target = targetPathEdit->text();
    if (source.isEmpty()) {
        Message::notice(kNoPath);
        sourcePathEdit->setFocus();
        return;
    }
    if (target.isEmpty()) {
        Message::notice(kNoPath);
        targetPathEdit->setFocus();
        return;
    }
    // Before anything is opened: merging a file into itself would only double its records.
    if (Maintenance::sameFile(source, target)) {
        Message::notice(QStringLiteral("源数据库和目标数据库是同一个文件，请重新指定！"));
        sourcePathEdit->setFocus();
        return;
    }
    int count = 0;
    try {
        count = MergeRun::sourceCount(source);
    } catch (const DbError& e) {
        Message::notice(e.description());
        sourcePathEdit->setFocus();
        return;
    }
    if (count > MergeRun::kSourceLimit) {
        Forms::unload(this);
        Message::notice(QStringLiteral("系统无法合并超过500条数据的数据库！"));
        return;
    }
    try {
        MergeRun::checkTarget(target);
    } catch (const DbError& e) {
        Message::notice(e.description());
        targetPathEdit->setFocus();
        return;
    }
    setBusy(true);
    runTimer->start();
}

void MergeWindow::cancel()
{
    Forms::unload(this);
}

void MergeWindow::run()
{
    runTimer->stop();
    Outcome outcome;
    outcome.merge = mergeMode();
    outcome.sourcePath = sourcePathEdit->text();

    MergeRun::Request request;
    request.kind = outcome.merge ? MergeRun::Kind::Merge : MergeRun::Kind::Upgrade;
    request.sourcePath = outcome.sourcePath;
    request.targetPath = targetPathEdit->text();
    request.comparisonPath = DbFiles::contrastPath();
    request.emptyComparisonFirst = !Forms::isLoaded<DataComparator>();

    // An upgrade shows its progress; a merge keeps the bar where it is. The run holds the event
    // loop, so the bar is painted at once, but only a few times a second: painting it after every
    // record took longer than the records themselves.
    MergeRun::Progress progress;
    QElapsedTimer sincePainted;
    if (!outcome.merge) {
        progressBar->setValue(0);
        progress = [this, &sincePainted](int done, int total) {
            if (done < total && sincePainted.isValid() && sincePainted.elapsed() < kProgressPaintInterval)
                return;
            progressBar->setMaximum(total);
            progressBar->setValue(done);
            progressBar->repaint();
            sincePainted.start();
        };
    }
    MergeRun::Result result;
    try {
        result = MergeRun::run(request, progress);
    } catch (const DbError& e) {
        setBusy(false);
        // The run's own conclusion, said once: the reason leaves out the engine's.
        Message::notice(e.cause() + QStringLiteral("\n合并未完成，数据库都没有改变。"));
        return;
    }
    if (result.sourceCount == 0) {
        setBusy(false);
        Message::notice(outcome.merge ? QStringLiteral("用户数据库为空，请重新定位！")
                                      : QStringLiteral("系统数据库为空，请重新定位！"));
        return;
    }
    outcome.copied = result.copied;
    outcome.copiedSourceRows = result.copiedSourceRows;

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
    Forms::unload(this);
    QString unmerged;
    for (const QString& model : result.duplicateModels)
        unmerged += QStringLiteral("  ") + model;
    const QString report = QStringLiteral("已合并 [%1] 条数据，有%2条信息无法合并！分别是")
                               .arg(result.copied)
                               .arg(result.duplicateModels.size()) +
                           unmerged +
                           QStringLiteral("  请仔细检查数据库中是否已经存在该数据！点击确定启用数据比较器。");
    if (Message::confirm(report)) {
        DataComparator::loadKeepingComparison()->showMergeDuplicates();
        return;
    }
    finish(outcome);
}

void MergeWindow::finish(const Outcome& outcome)
{
    if (Message::askYesNo(QStringLiteral("合并完成，共合并[%1] 条数据，继续合并吗？").arg(outcome.copied))) {
        // Loaded afresh when the report unloaded it: then it opens as its load() leaves it.
        MergeWindow* w = Forms::get<MergeWindow>();
        w->setBusy(false);
        w->sourcePathEdit->clear();
        w->setWindowModality(Qt::NonModal);
        w->showWindow();
        return;
    }
    if (Workspace* frame = workspace())
        frame->reloadActiveQueryWindow();
    if (Forms::isLoaded<MergeWindow>())
        Forms::get<MergeWindow>()->setBusy(false);
    offerUserDatabaseClearing(outcome);
}

void MergeWindow::offerUserDatabaseClearing(const Outcome& outcome)
{
    if (!outcome.merge || outcome.copied == 0 || !globals().deleteAfterMerge ||
        !Maintenance::sameFile(outcome.sourcePath, DbFiles::userPath()))
        return;
    if (!Message::confirm(QStringLiteral("您确定要清空用户数据库吗？"), QStringLiteral("警告")))
        return;
    // Only what this run copied: the records that could not be merged stay, so nothing is lost.
    int remaining = 0;
    try {
        remaining = MergeRun::removeCopied(DbFiles::userPath(), outcome.copiedSourceRows);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("无法清空用户数据库：") + e.cause() +
                        QStringLiteral("\n用户数据库没有改变。"));
        return;
    }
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
