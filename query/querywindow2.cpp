#include "query/querywindow2.h"

#include "data/records.h"
#include "query/listing.h"
#include "query/querywindow1.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "parametric/parametricquerywindow.h"
#include "shell/mainwindow.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/units.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kNotice = QStringLiteral("提示");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
const QString kNoType = QStringLiteral("请选择查询条件！");
const QString kOfferSimilar =
    QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？");
const QString kModelType = QStringLiteral("元器件型号");
const QString kAdvancedType = QStringLiteral("高级查询");
} // namespace

QueryWindow2::QueryWindow2() : QueryWindow({DetailFill::Trim::CurrentAndPower, Records::all()})
{
    setObjectName(QStringLiteral("chaxun2"));
    setCaption(QStringLiteral("查询窗体2"));
    resize(twipsToPx(9885), twipsToPx(7455));

    buildGrid(1890, 30, 7965, 7185);
    DataGrid1->setCaption(QStringLiteral("双击即可查看详细数据"));

    Frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    placeTwips(Frame1, 30, 30, 1830, 7185);
    Frame1->setMouseTracking(true);
    Combo1 = new QComboBox(Frame1);
    placeTwips(Combo1, 90, 420, 1650, 300);
    Combo1->setEditable(false);
    Combo1->addItems({kModelType, kAdvancedType});
    Combo1->setCurrentIndex(-1);
    Text1 = new QLineEdit(Frame1);
    placeTwips(Text1, 90, 1005, 1620, 330);
    Frame2 = new QGroupBox(Frame1);
    placeTwips(Frame2, 240, 1530, 1365, 780);
    Option1 = new QRadioButton(QStringLiteral("系统数据库"), Frame2);
    placeTwips(Option1, 90, 180, 1230, 240);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("用户数据库"), Frame2);
    placeTwips(Option2, 90, 450, 1230, 285);
    systemOption = Option1;
    buildButtons({QPoint(300, 2610), QPoint(300, 3480), QPoint(300, 4350), QPoint(300, 5220)}, 765);
    buildImage(630, 6540);
    iaxpflo = buildMenus();

    connectCommon();
    Frame1->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, this, &QueryWindow2::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &QueryWindow2::Option2_Click);
    connect(Combo1, &QComboBox::activated, this, &QueryWindow2::Combo1_Click);
    connect(iaxpflo, &QAction::triggered, this, &QueryWindow2::iaxpflo_Click);
}

bool QueryWindow2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        Frame1_MouseMove(pxToTwips(p.x()), pxToTwips(p.y()));
    }
    return QueryWindow::eventFilter(watched, event);
}

void QueryWindow2::Form_Load()
{
    database();
    // The model search is the type a window starts with. An open parametric query window stays
    // open: it may be the very window that is loading this one as its target.
    Combo1->setCurrentIndex(0);
    Command1->setEnabled(true);
}

bool QueryWindow2::modelType() const
{
    return Combo1->currentText() == kModelType;
}

bool QueryWindow2::inputComplete()
{
    Text1->setText(Text1->text().toUpper());
    if (Combo1->currentText().isEmpty()) {
        MsgBox(kNoType, kNoticeStyle, kNotice);
        Combo1->setFocus();
        return false;
    }
    return modelTyped();
}

void QueryWindow2::Command1_Click()
{
    if (!inputComplete())
        return;
    // With the advanced type the result already shown is the one looked at.
    if (modelType() && !searchModel())
        return;
    if (QueryListing::rowCount(Adodc1) > 0)
        return;
    if (MsgBox(kOfferSimilar, int(Mb::OKCancel) | Mb::Exclamation, kNotice) != Mb::OK)
        return;
    searchSimilar();
}

void QueryWindow2::iaxpflo_Click()
{
    Command1_Click();
}

void QueryWindow2::iaxpflt_Click()
{
    if (!inputComplete())
        return;
    if (modelType()) {
        searchSimilar();
        return;
    }
    // The advanced type runs no query here: the next refresh runs the current one on the chosen
    // database, and until then the caption keeps naming the database the rows came from.
    const bool system = systemDb();
    Adodc1->setConnectionString(
        DbFiles::connectionString(system ? DbFiles::systemPath() : DbFiles::userPath()));
    if (Adodc1->recordsetOrNull())
        DataGrid1->setCaption(
            resultCaption(QueryListing::boundName(Adodc1, QueryListing::databaseName(system)),
                          QueryListing::rowCount(Adodc1)));
}

void QueryWindow2::Option1_Click()
{
    database();
}

void QueryWindow2::Option2_Click()
{
    database();
}

void QueryWindow2::Combo1_Click()
{
    Forms::unload<ParametricQueryWindow>();
    if (Combo1->currentText() == kAdvancedType) {
        ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
        w->Show();
        w->SetFocus();
        w->setWindowState(Form::Normal);
        Command1->setEnabled(false);
    } else if (Combo1->currentText() == kModelType) {
        Command1->setEnabled(true);
    }
}

void QueryWindow2::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13 && Command1->isEnabled())
        Command1_Click();
}

void QueryWindow2::pandanpic2()
{
    fillDetail();
}

void QueryWindow2::Frame1_MouseMove(int xTwips, int yTwips)
{
    // The frame reports like the grid does.
    DataGrid1_MouseMove(xTwips, yTwips);
}

void QueryWindow2::Command4_Click()
{
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    w->Show();
    w->SetFocus();
    w->setWindowState(Form::Normal);
}

QueryWindow* QueryWindow2::otherWindow() const
{
    return Forms::slot<QueryWindow1>().data();
}

QWidget* QueryWindow2::taskButton(MainWindow& main) const
{
    return main.query2TaskButton;
}

void QueryWindow2::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    const int gridWidth = widthTwips - pxToTwips(Frame1->width()) - 200;
    if (gridWidth >= 0)
        DataGrid1->resize(twipsToPx(gridWidth), DataGrid1->height());
    const int height = heightTwips - pxToTwips(Frame1->y()) - 500;
    if (height >= 0) {
        Frame1->resize(Frame1->width(), twipsToPx(height));
        DataGrid1->resize(DataGrid1->width(), Frame1->height());
    }
}
