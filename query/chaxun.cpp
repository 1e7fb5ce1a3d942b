#include "query/chaxun.h"

#include "query/listing.h"
#include "shell/mdiform1.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/units.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

chaxun::chaxun()
{
    setCaption(QStringLiteral("查询窗体1"));
    resize(twipsToPx(11580), twipsToPx(5175));

    Adodc1 = new Adodc(this);
    DataGrid1 = new DataGrid(this);
    DataGrid1->setColumns(QueryListing::gridColumns());
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setCaption(QStringLiteral("数据库"));
    DataGrid1->setToolTip(QStringLiteral("双击即可查看详细数据"));

    auto* frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* frame2 = new QGroupBox(frame1);
    Option4 = new QRadioButton(QStringLiteral("系统数据库"), frame2);
    Option5 = new QRadioButton(QStringLiteral("用户数据库"), frame2);
    Option4->setChecked(true);
    auto* options = new QVBoxLayout(frame2);
    options->addWidget(Option4);
    options->addWidget(Option5);
    auto* frameLayout = new QHBoxLayout(frame1);
    frameLayout->addWidget(frame2);
    frameLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(frame1);

    connect(Option4, &QRadioButton::clicked, this, &chaxun::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &chaxun::Option5_Click);
}

void chaxun::Form_Load()
{
    database();
}

void chaxun::database()
{
    if (QueryListing::easyshowOn())
        QueryListing::listAll(Adodc1, DataGrid1, Option4->isChecked(),
                              QStringLiteral("select * from transistor order by 型号 "));
}

void chaxun::Option4_Click()
{
    database();
}

void chaxun::Option5_Click()
{
    database();
}

void chaxun::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = false;
    // Never reaches for a main window that is not there (the frame may be closing).
    if (Forms::isLoaded<MDIForm1>())
        Forms::slot<MDIForm1>()->axButton10->setVisible(false);
    Adodc1->closeRecordset();
}
