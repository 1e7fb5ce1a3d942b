#include "query/querywindow.h"
#include "data/records.h"

#include "query/listing.h"
#include "query/picturebutton.h"

#include "shell/mainwindow.h"

#include "platform/adodc.h"
#include "platform/datagrid.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {
const QString kNotice = QStringLiteral("提示");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
const QString kNoModel = QStringLiteral("请输入要查询的元器件型号！");
} // namespace

QueryWindow::QueryWindow(const Traits& traits) : m_traits(traits) {}

void QueryWindow::buildGrid(int left, int top, int width, int height)
{
    Adodc1 = new Adodc(this);
    DataGrid1 = new DataGrid(this);
    placeTwips(DataGrid1, left, top, width, height);
    DataGrid1->setColumns(QueryListing::gridColumns());
    DataGrid1->setDataSource(Adodc1);
}

void QueryWindow::buildButtons(const std::array<QPoint, 4>& corners, int heightTwips)
{
    auto button = [&](const QString& caption, QStyle::StandardPixmap picture, const QPoint& at) {
        auto* b = new PictureButton(Frame1->style()->standardIcon(picture), caption, Frame1);
        placeTwips(b, at.x(), at.y(), 1230, heightTwips);
        return b;
    };
    Command1 = button(QStringLiteral("开始查询"), QStyle::SP_FileDialogContentsView, corners[0]);
    Command3 = button(QStringLiteral("查看全部数据"), QStyle::SP_FileDialogListView, corners[1]);
    Command2 = button(QStringLiteral("删除"), QStyle::SP_TrashIcon, corners[2]);
    Command4 = button(QStringLiteral("高级查询"), QStyle::SP_FileDialogDetailedView, corners[3]);
}

void QueryWindow::buildImage(int left, int top)
{
    Image1 = new QLabel(Frame1);
    placeTwips(Image1, left, top, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPx(480)));
}

QAction* QueryWindow::buildMenus()
{
    iaxpfl = new QMenu(QStringLiteral("查询"), this);
    QAction* plain = iaxpfl->addAction(QStringLiteral("普通查询"));
    iaxpflt = iaxpfl->addAction(QStringLiteral("扩展查询"));
    edit = new QMenu(QStringLiteral("编辑"), this);
    uwxn = edit->addAction(QStringLiteral("刷新"));
    del = edit->addAction(QStringLiteral("删除"));
    showxx = edit->addAction(QStringLiteral("查看详细信息"));
    iakjall = edit->addAction(QStringLiteral("查看全部数据"));
    return plain;
}

void QueryWindow::connectCommon()
{
    Text1->installEventFilter(this);
    Command1->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &QueryWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QueryWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QueryWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QueryWindow::Command4_Click);
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
    connect(iaxpflt, &QAction::triggered, this, &QueryWindow::iaxpflt_Click);
    connect(uwxn, &QAction::triggered, this, &QueryWindow::uwxn_Click);
    connect(del, &QAction::triggered, this, &QueryWindow::del_Click);
    connect(showxx, &QAction::triggered, this, &QueryWindow::showxx_Click);
    connect(iakjall, &QAction::triggered, this, &QueryWindow::iakjall_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &QueryWindow::DataGrid1_DblClick);
    connect(DataGrid1, &DataGrid::MouseUp, this, &QueryWindow::DataGrid1_MouseUp);
    connect(DataGrid1, &DataGrid::MouseMove, this, &QueryWindow::DataGrid1_MouseMove);
}

bool QueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        Text1_GotFocus();
    else if (watched == Command1 && event->type() == QEvent::MouseButtonPress)
        Command1_MouseDown(static_cast<QMouseEvent*>(event)->button());
    return Form::eventFilter(watched, event);
}

bool QueryWindow::systemDb() const
{
    return systemOption->isChecked();
}

void QueryWindow::database()
{
    if (QueryListing::easyshowOn())
        QueryListing::listAll(Adodc1, DataGrid1, systemDb(), Records::allByModel());
}

void QueryWindow::datau()
{
    searchModel();
}

bool QueryWindow::searchModel()
{
    const bool system = systemDb();
    Text1->setText(Text1->text().toUpper());
    return QueryListing::run(Adodc1, DataGrid1, system,
                             Records::exactModel(QueryListing::searchText(Text1->text())));
}

void QueryWindow::searchSimilar()
{
    QueryListing::run(Adodc1, DataGrid1, systemDb(),
                      Records::similarModels(QueryListing::searchText(Text1->text())));
}

bool QueryWindow::modelTyped()
{
    if (!Text1->text().isEmpty())
        return true;
    MsgBox(kNoModel, kNoticeStyle, kNotice);
    Text1->setFocus();
    return false;
}

void QueryWindow::Command1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        Popup::atPointer(iaxpfl);
}

void QueryWindow::Command3_Click()
{
    QueryListing::listAll(Adodc1, DataGrid1, systemDb(), m_traits.listAllSource);
}

void QueryWindow::iakjall_Click()
{
    Command3_Click();
}

void QueryWindow::Text1_GotFocus()
{
    Text1->setText(Text1->text().toUpper());
}

void QueryWindow::fillDetail()
{
    try {
        DetailFill::fill(Adodc1->recordset(), m_traits.detailTrim);
    } catch (const DbError& e) {
        MsgBox(e.description(), kNoticeStyle, kNotice);
    }
}

void QueryWindow::DataGrid1_DblClick()
{
    if (QueryListing::hasRows(Adodc1))
        fillDetail();
}

void QueryWindow::showxx_Click()
{
    DataGrid1_DblClick();
}

void QueryWindow::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
    if (button != Qt::RightButton)
        return;
    const bool rows = QueryListing::hasRows(Adodc1);
    uwxn->setEnabled(rows);
    del->setEnabled(rows);
    Popup::atPointer(edit);
}

void QueryWindow::DataGrid1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    // The pointer's X within the grid, like every other surface: the screen's left edge says
    // nothing about where this grid lies.
    if (MainWindow* main = Forms::slot<MainWindow>().data())
        main->toolbarAutoHide(xTwips);
}

void QueryWindow::uwxn_Click()
{
    QueryListing::refresh(Adodc1, DataGrid1, QueryListing::databaseName(systemDb()));
}

void QueryWindow::Command2_Click()
{
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("无记录可删除！"),
                                QueryListing::databaseName(systemDb()));
}

void QueryWindow::del_Click()
{
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("数据库内无记录！"),
                                QueryListing::databaseName(systemDb()));
    // The other window stops showing a deleted record; one that is not open shows nothing stale.
    if (QueryWindow* other = otherWindow())
        QueryListing::refreshQuietly(other->Adodc1, other->DataGrid1,
                                     QueryListing::databaseName(other->systemDb()));
}

void QueryWindow::Form_Resize()
{
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void QueryWindow::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = false;
    // Never reaches for a main window that is not there (the frame may be closing).
    if (MainWindow* main = Forms::slot<MainWindow>().data())
        taskButton(*main)->setVisible(false);
    Adodc1->closeRecordset();
}
