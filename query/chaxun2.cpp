#include "query/chaxun2.h"

#include "query/listing.h"
#include "shell/mdiform1.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

chaxun2::chaxun2()
{
    setCaption(QStringLiteral("查询窗体2"));
    resize(twipsToPx(9885), twipsToPx(7455));

    Adodc1 = new Adodc(this);
    DataGrid1 = new DataGrid(this);
    DataGrid1->setColumns(QueryListing::gridColumns());
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setCaption(QStringLiteral("双击即可查看详细数据"));

    auto* frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* frame2 = new QGroupBox(frame1);
    Option1 = new QRadioButton(QStringLiteral("系统数据库"), frame2);
    Option2 = new QRadioButton(QStringLiteral("用户数据库"), frame2);
    Option1->setChecked(true);
    auto* options = new QVBoxLayout(frame2);
    options->addWidget(Option1);
    options->addWidget(Option2);
    auto* frameLayout = new QVBoxLayout(frame1);
    frameLayout->addWidget(frame2);
    frameLayout->addStretch(1);
    frame1->setFixedWidth(twipsToPx(1830));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(frame1);
    layout->addWidget(DataGrid1, 1);

    connect(Option1, &QRadioButton::clicked, this, &chaxun2::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &chaxun2::Option2_Click);
}

void chaxun2::Form_Load()
{
    database();
}

void chaxun2::database()
{
    if (QueryListing::easyshowOn())
        QueryListing::listAll(Adodc1, DataGrid1, Option1->isChecked(),
                              QStringLiteral("select * from transistor order by 型号 "));
}

void chaxun2::Option1_Click()
{
    database();
}

void chaxun2::Option2_Click()
{
    database();
}

void chaxun2::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = false;
    // Never reaches for a main window that is not there (the frame may be closing).
    if (Forms::isLoaded<MDIForm1>())
        Forms::slot<MDIForm1>()->axButton11->setVisible(false);
    Adodc1->closeRecordset();
}
