#include "query/querywindow2.h"

#include "query/querywindow1.h"
#include "workspace/querylisting.h"

#include "core/caption.h"
#include "data/records.h"

#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/recordbinding.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString kModelType = QStringLiteral("元器件型号");
const QString kAdvancedType = QStringLiteral("高级查询");
} // namespace

QueryWindow2::QueryWindow2() : QueryWindow({DetailFill::Trim::CurrentAndPower, Records::all(), "iaxpflo"})
{
    setObjectName(QStringLiteral("chaxun2"));
    setWindowTitle(QStringLiteral("查询窗体2"));
    resize(twipsToPx(9885), twipsToPx(7455));

    buildGrid(1890, 30, 7965, 7185);
    grid->setCaption(QStringLiteral("双击即可查看详细数据"));

    searchFrame = named(new QGroupBox(QStringLiteral("查询条件"), this), "Frame1");
    placeTwips(searchFrame, 30, 30, 1830, 7185);
    searchFrame->setMouseTracking(true);
    queryTypeCombo = named(new QComboBox(searchFrame), "Combo1");
    placeTwips(queryTypeCombo, 90, 420, 1650, 300);
    queryTypeCombo->setEditable(false);
    queryTypeCombo->addItems({kModelType, kAdvancedType});
    queryTypeCombo->setCurrentIndex(-1);
    modelEdit = named(new QLineEdit(searchFrame), "Text1");
    placeTwips(modelEdit, 90, 1005, 1620, 330);
    databaseFrame = named(new QGroupBox(searchFrame), "Frame2");
    placeTwips(databaseFrame, 240, 1530, 1365, 780);
    buildDatabaseOptions("Option1", QRect(90, 180, 1230, 240), "Option2", QRect(90, 450, 1230, 285));
    buildButtons({QPoint(300, 2610), QPoint(300, 3480), QPoint(300, 4350), QPoint(300, 5220)}, 765);
    buildEmblem(630, 6540);
    buildMenus();

    connectCommon();
    searchFrame->installEventFilter(this);
    connect(queryTypeCombo, &QComboBox::activated, this, &QueryWindow2::queryTypeChosen);
}

bool QueryWindow2::eventFilter(QObject* watched, QEvent* event)
{
    // The search column drives the side toolbar as the grid does.
    if (watched == searchFrame && event->type() == QEvent::MouseMove)
        pointerMoved(pxToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
    return QueryWindow::eventFilter(watched, event);
}

void QueryWindow2::load()
{
    reloadList();
    // The model search is the type a window starts with. An open parametric query window stays
    // open: it may be the very window that is loading this one as its target.
    queryTypeCombo->setCurrentIndex(0);
    searchButton->setEnabled(true);
}

bool QueryWindow2::modelType() const
{
    return queryTypeCombo->currentText() == kModelType;
}

bool QueryWindow2::inputComplete()
{
    upperCaseModel();
    if (queryTypeCombo->currentText().isEmpty()) {
        Message::notice(QStringLiteral("请选择查询条件！"));
        queryTypeCombo->setFocus();
        return false;
    }
    return modelTyped();
}

void QueryWindow2::search()
{
    if (!inputComplete())
        return;
    // With the advanced type the result already shown is the one looked at.
    if (modelType() && !searchTypedModel())
        return;
    if (QueryListing::rowCount(dataControl) > 0)
        return;
    if (QueryListing::offerSimilar())
        searchSimilar();
}

void QueryWindow2::extendedSearch()
{
    if (!inputComplete())
        return;
    if (modelType()) {
        searchSimilar();
        return;
    }
    // The advanced type runs no query here: the next refresh runs the current one on the chosen
    // database, and until then the caption keeps naming the database the rows came from.
    const bool system = systemDbChosen();
    dataControl->setConnectionString(QueryListing::connectionString(system));
    if (dataControl->recordsetOrNull())
        grid->setCaption(
            resultCaption(QueryListing::boundName(dataControl, QueryListing::databaseName(system)),
                          QueryListing::rowCount(dataControl)));
}

void QueryWindow2::queryTypeChosen()
{
    if (Workspace* frame = workspace())
        frame->closeParametricQuery();
    if (queryTypeCombo->currentText() == kAdvancedType) {
        showParametricQuery();
        searchButton->setEnabled(false);
    } else if (queryTypeCombo->currentText() == kModelType) {
        searchButton->setEnabled(true);
    }
}

void QueryWindow2::openAdvancedQuery()
{
    // An open parametric query window keeps its target.
    showParametricQuery();
}

QueryWindow* QueryWindow2::otherWindow() const
{
    return Forms::slot<QueryWindow1>().data();
}

Workspace::Child QueryWindow2::child() const
{
    return Workspace::Child::QueryWindow2;
}

void QueryWindow2::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    const int gridWidth = widthTwips - pxToTwips(searchFrame->width()) - 200;
    if (gridWidth >= 0)
        grid->resize(twipsToPx(gridWidth), grid->height());
    const int height = heightTwips - pxToTwips(searchFrame->y()) - 500;
    if (height >= 0) {
        searchFrame->resize(searchFrame->width(), twipsToPx(height));
        grid->resize(grid->width(), searchFrame->height());
    }
}
