/*
 * Builds a fixed-size window that exports the user database to a file under output/ in the chosen
 * format and reports how it went. The constructor places every control in twips and connects each
 * option's click to showPaths, which fills the two read-only path boxes; load() fills them once
 * before the window is shown. The export button runs exportUserDatabase through Handler::guarded.
 * It takes the format from the checked option, calls UserExport::exportTo with it and turns the
 * returned Outcome into a single message. The window stays open afterwards, except when the record
 * limit is exceeded.
 */
#include "maintenance/exportwindow.h"

#include "core/dbfiles.h"
#include "core/programfolder.h"

#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/units.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using UserExport::Format;
using Outcome = UserExport::Outcome;

namespace {
// The output file's path as it is written. Every word about it (the destination box, the success
// and the "already there" message) names it so: on a case-sensitive file system outuser.dbf would
// be another, missing file.
QString destinationOf(Format format)
{
    // The output folder joined with the format's file name from UserExport; the destination box
    // and every message go through this one function, so they always name the same path.
    return ProgramFolder::file(QStringLiteral("output/") + UserExport::fileName(format));
}
} // namespace

ExportWindow::ExportWindow()
{
    setObjectName(QStringLiteral("dkuida"));
    setWindowTitle(QStringLiteral("导出数据库"));
    // CustomizeWindowHint with only the title, system menu and close hints leaves out the minimize
    // and maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPx(6240), twipsToPx(3420));
    setClosesOnEscape(true);

    m_sourceFrame = named(new QGroupBox(this), "Frame1");
    placeTwips(m_sourceFrame, 120, 60, 1815, 1035);
    m_userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), m_sourceFrame), "Option1");
    placeTwips(m_userDbOption, 240, 420, 1455, 255);
    m_userDbOption->setChecked(true);
    // A lone radio button unchecks on a click or Space; in an exclusive group it stays selected.
    (new QButtonGroup(m_sourceFrame))->addButton(m_userDbOption);

    m_formatFrame = named(new QGroupBox(QStringLiteral("导出格式"), this), "Frame2");
    placeTwips(m_formatFrame, 2055, 60, 4065, 1035);
    m_dbaseOption = named(new QRadioButton(QStringLiteral("DBase文件"), m_formatFrame), "Option3");
    placeTwips(m_dbaseOption, 240, 300, 1695, 255);
    m_excelOption = named(new QRadioButton(QStringLiteral("Excel文件"), m_formatFrame), "Option4");
    placeTwips(m_excelOption, 2160, 300, 1695, 255);
    m_htmlOption = named(new QRadioButton(QStringLiteral("HTML文件"), m_formatFrame), "Option5");
    placeTwips(m_htmlOption, 240, 660, 1695, 255);
    m_accessOption = named(new QRadioButton(QStringLiteral("Access文件"), m_formatFrame), "Option6");
    placeTwips(m_accessOption, 2160, 660, 1695, 255);
    // Access is the default format; selectedFormat has no test for this option and reaches
    // Format::Database by falling through.
    m_accessOption->setChecked(true);
    tabStopOnChosen({m_dbaseOption, m_excelOption, m_htmlOption, m_accessOption});

    m_sourcePathLabel = named(new QLabel(QStringLiteral("原数据库位置："), this), "Label1");
    placeTwips(m_sourcePathLabel, 120, 1230, 1800, 255);
    m_sourcePathEdit = named(new QLineEdit(this), "Text1");
    placeTwips(m_sourcePathEdit, 120, 1500, 6000, 300);
    // The boxes only show paths: exportTo gets the format alone, so nothing typed here could
    // change what is read or written.
    m_sourcePathEdit->setReadOnly(true);
    m_destinationPathLabel = named(new QLabel(QStringLiteral("目的数据库位置："), this), "Label2");
    placeTwips(m_destinationPathLabel, 120, 1920, 1800, 255);
    m_destinationPathEdit = named(new QLineEdit(this), "Text2");
    placeTwips(m_destinationPathEdit, 120, 2190, 6000, 300);
    m_destinationPathEdit->setReadOnly(true);

    labelBoxes({{m_sourcePathLabel, m_sourcePathEdit}, {m_destinationPathLabel, m_destinationPathEdit}});

    m_exportButton = named(new QPushButton(QStringLiteral("导出"), this), "Command1");
    placeTwips(m_exportButton, 3000, 2760, 1455, 420);
    m_cancelButton = named(new QPushButton(QStringLiteral("取消"), this), "Command3");
    placeTwips(m_cancelButton, 4665, 2760, 1455, 420);

    // Every option, the lone source option included, refreshes both paths on a click, so the
    // destination box follows the chosen format.
    for (QRadioButton* option : {m_userDbOption, m_dbaseOption, m_excelOption, m_htmlOption, m_accessOption})
        connect(option, &QRadioButton::clicked, this, &ExportWindow::showPaths);
    connect(m_exportButton, &QPushButton::clicked, this,
            Handler::guarded(this, &ExportWindow::exportUserDatabase));
    connect(m_cancelButton, &QPushButton::clicked, this, Handler::guarded([this] { Forms::unload(this); }));

    // Centered on the primary screen's whole geometry; with no primary screen the window keeps its
    // default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ExportWindow::load()
{
    // The user database path is read again on every load rather than once in the constructor.
    showPaths();
}

Format ExportWindow::selectedFormat() const
{
    // The options are tested in order and anything else gives Database, so the Access option, or
    // no checked option at all, maps to Format::Database.
    if (m_dbaseOption->isChecked())
        return Format::DBase;
    if (m_excelOption->isChecked())
        return Format::Excel;
    if (m_htmlOption->isChecked())
        return Format::Html;
    return Format::Database;
}

void ExportWindow::showPaths()
{
    m_sourcePathEdit->setText(DbFiles::userPath());
    m_destinationPathEdit->setText(destinationOf(selectedFormat()));
}

void ExportWindow::exportUserDatabase()
{
    // The box was filled from DbFiles::userPath by showPaths, so an empty user path stops the
    // export before exportTo is called.
    if (m_sourcePathEdit->text().isEmpty()) {
        Message::warn(QStringLiteral("原数据库路径为空！"), QStringLiteral("错误"));
        return;
    }
    const Format format = selectedFormat();
    const Outcome outcome = UserExport::exportTo(format);
    switch (outcome.status) {
    case Outcome::Exported:
        // The success message names the path destinationOf gives for the format that was exported.
        Message::inform(destinationOf(format) + QStringLiteral(" 导出成功！"));
        return;
    // Over the limit the window closes after the notice; every other failure leaves it open for
    // another choice.
    case Outcome::TooManyRecords:
        Message::notice(QStringLiteral("系统无法导出超过%1条数据的数据库！").arg(UserExport::kRecordLimit));
        Forms::unload(this);
        return;
    // Every remaining status, Outcome::Exported and TooManyRecords excepted, is worded by
    // reportFailure.
    default:
        reportFailure(outcome, destinationOf(format));
    }
}

// Turns one failure status into one notice; outputFile is passed in so the text names the same
// path the destination box shows.
void ExportWindow::reportFailure(const Outcome& outcome, const QString& outputFile)
{
    QString text;
    switch (outcome.status) {
    case Outcome::TargetExists:
        text = QStringLiteral("文件") + outputFile + QStringLiteral("已经存在！");
        break;
    case Outcome::UnfitValue:
        // The record number fills %1; the two-argument arg then fills %2 with the column and %3
        // with the reason in a single pass, so a % sign inside the column name is not taken as a
        // placeholder.
        text = QStringLiteral("第%1条记录的“%2”%3，没有导出任何数据！")
                   .arg(outcome.record)
                   .arg(outcome.column, outcome.reason);
        break;
    case Outcome::DiskFull:
        text = QStringLiteral("磁盘空间不足，") + outputFile + QStringLiteral("没有导出！");
        break;
    case Outcome::ReadOnly:
        // A read-only failure names the output folder rather than the file, since the folder is
        // what refused the write.
        text = QStringLiteral("不允许写入文件夹") + ProgramFolder::file(QStringLiteral("output")) +
               QStringLiteral("，没有导出！");
        break;
    case Outcome::InUse:
        text = QStringLiteral("用户数据库正在被其他程序使用，没有导出！");
        break;
    default:
        // Any other status uses the failure text from the Outcome when there is one, else a
        // generic unknown-error message.
        text = outcome.failure.isEmpty() ? QStringLiteral("发生未知错误！")
                                         : outcome.failure + QStringLiteral("没有导出！");
    }
    Message::notice(text);
}
