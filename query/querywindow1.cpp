#include "query/querywindow1.h"

#include "data/records.h"
#include "query/listing.h"
#include "query/querywindow2.h"

#include "parametric/parametricquerywindow.h"
#include "shell/mainwindow.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/units.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kNotice = QStringLiteral("提示");
const QString kOfferSimilar =
    QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？");
} // namespace

QueryWindow1::QueryWindow1() : QueryWindow({DetailFill::Trim::All, Records::allByModel()})
{
    setObjectName(QStringLiteral("chaxun"));
    setCaption(QStringLiteral("查询窗体1"));
    resize(twipsToPx(11580), twipsToPx(5175));

    buildGrid(30, 0, 11490, 4020);
    DataGrid1->setCaption(QStringLiteral("数据库"));
    DataGrid1->setToolTip(QStringLiteral("双击即可查看详细数据"));

    Frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    placeTwips(Frame1, 30, 4050, 11490, 1005);
    Label1 = new QLabel(QStringLiteral("按型号查询："), Frame1);
    placeTwips(Label1, 1170, 240, 1095, 195);
    Text1 = new QLineEdit(Frame1);
    placeTwips(Text1, 1200, 540, 2490, 300);
    Text1->setToolTip(QStringLiteral("在此输入要查询的元器件的型号"));
    Frame2 = new QGroupBox(Frame1);
    placeTwips(Frame2, 3930, 120, 1545, 795);
    Frame2->setToolTip(QStringLiteral("在那个数据库中查询"));
    Option4 = new QRadioButton(QStringLiteral("系统数据库"), Frame2);
    placeTwips(Option4, 180, 180, 1230, 195);
    Option4->setChecked(true);
    Option5 = new QRadioButton(QStringLiteral("用户数据库"), Frame2);
    placeTwips(Option5, 180, 495, 1230, 240);
    systemOption = Option4;
    buildButtons({QPoint(6090, 150), QPoint(7440, 150), QPoint(8760, 150), QPoint(10140, 150)}, 795);
    Command3->setToolTip(QStringLiteral("查看数据库中所有的数据"));
    Command2->setToolTip(QStringLiteral("删除光标所在地数据"));
    Command4->setToolTip(QStringLiteral("切换到高级查询窗体"));
    buildImage(240, 360);
    iaxpfo = buildMenus();

    connectCommon();
    connect(Option4, &QRadioButton::clicked, this, &QueryWindow1::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &QueryWindow1::Option5_Click);
    connect(iaxpfo, &QAction::triggered, this, &QueryWindow1::iaxpfo_Click);
}

void QueryWindow1::Form_Load()
{
    database();
}

void QueryWindow1::Command1_Click()
{
    if (!modelTyped())
        return;
    // A search that could not run (reported already) leaves nothing to offer.
    if (!searchModel() || QueryListing::rowCount(Adodc1) > 0)
        return;
    if (MsgBox(kOfferSimilar, int(Mb::OKCancel) | Mb::Exclamation, kNotice) != Mb::OK)
        return;
    searchSimilar();
}

void QueryWindow1::iaxpfo_Click()
{
    Command1_Click();
}

void QueryWindow1::iaxpflt_Click()
{
    if (!modelTyped())
        return;
    Text1->setText(Text1->text().toUpper());
    searchSimilar();
}

void QueryWindow1::Option4_Click()
{
    database();
}

void QueryWindow1::Option5_Click()
{
    database();
}

void QueryWindow1::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command1_Click();
}

void QueryWindow1::pandanpic1()
{
    fillDetail();
}

void QueryWindow1::Command4_Click()
{
    Forms::unload<ParametricQueryWindow>();
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    w->Show();
    w->SetFocus();
    w->setWindowState(Form::Normal);
}

QueryWindow* QueryWindow1::otherWindow() const
{
    return Forms::slot<QueryWindow2>().data();
}

QWidget* QueryWindow1::taskButton(MainWindow& main) const
{
    return main.query1TaskButton;
}

void QueryWindow1::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    const int width = widthTwips - 200;
    if (width >= 0) {
        Frame1->resize(twipsToPx(width), Frame1->height());
        DataGrid1->resize(twipsToPx(width), DataGrid1->height());
    }
    const int gridHeight = heightTwips - 1600;
    if (gridHeight >= 0)
        DataGrid1->resize(DataGrid1->width(), twipsToPx(gridHeight));
    Frame1->move(Frame1->x(), twipsToPx(pxToTwips(DataGrid1->height()) + 110));

    int left = widthTwips - pxToTwips(Command4->width()) - 500;
    for (QPushButton* b : {Command4, Command2, Command3, Command1}) {
        if (b != Command4)
            left -= pxToTwips(b->width()) + 100;
        b->move(twipsToPx(left), b->y());
    }
}
