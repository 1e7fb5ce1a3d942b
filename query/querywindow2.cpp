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
    m_grid->setCaption(QStringLiteral("双击即可查看详细数据"));

    m_searchFrame = named(new QGroupBox(QStringLiteral("查询条件"), this), "Frame1");
    placeTwips(m_searchFrame, 30, 30, 1830, 7185);
    m_searchFrame->setMouseTracking(true);
    m_queryTypeCombo = named(new QComboBox(m_searchFrame), "Combo1");
    placeTwips(m_queryTypeCombo, 90, 420, 1650, 300);
    m_queryTypeCombo->setEditable(false);
    m_queryTypeCombo->addItems({kModelType, kAdvancedType});
    m_queryTypeCombo->setCurrentIndex(-1);
    m_modelEdit = named(new QLineEdit(m_searchFrame), "Text1");
    placeTwips(m_modelEdit, 90, 1005, 1620, 330);
    m_databaseFrame = named(new QGroupBox(m_searchFrame), "Frame2");
    placeTwips(m_databaseFrame, 240, 1530, 1365, 780);
    buildDatabaseOptions("Option1", QRect(90, 180, 1230, 240), "Option2", QRect(90, 450, 1230, 285));
    buildButtons({QPoint(300, 2610), QPoint(300, 3480), QPoint(300, 4350), QPoint(300, 5220)}, 765);
    buildEmblem(630, 6540);
    buildMenus();

    connectCommon();
    m_searchFrame->installEventFilter(this);
    connect(m_queryTypeCombo, &QComboBox::activated, this, &QueryWindow2::queryTypeChosen);
}

bool QueryWindow2::eventFilter(QObject* watched, QEvent* event)
{
    // The search column drives the side toolbar as the grid does.
    if (watched == m_searchFrame && event->type() == QEvent::MouseMove)
        pointerMoved(pxToTwips(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
    return QueryWindow::eventFilter(watched, event);
}

void QueryWindow2::load()
{
    reloadList();
    // The model search is the type a window starts with, which closes an open parametric query
    // window as choosing it does.
    m_queryTypeCombo->setCurrentIndex(0);
    queryTypeChosen();
}

bool QueryWindow2::modelType() const
{
    return m_queryTypeCombo->currentText() == kModelType;
}

bool QueryWindow2::inputComplete()
{
    upperCaseModel();
    if (m_queryTypeCombo->currentText().isEmpty()) {
        Message::notice(QStringLiteral("请选择查询条件！"));
        m_queryTypeCombo->setFocus();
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
    if (QueryListing::rowCount(m_dataControl) > 0)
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
    m_dataControl->setConnectionString(QueryListing::connectionString(system));
    if (m_dataControl->recordsetOrNull())
        m_grid->setCaption(
            resultCaption(QueryListing::boundName(m_dataControl, QueryListing::databaseName(system)),
                          QueryListing::rowCount(m_dataControl)));
}

void QueryWindow2::queryTypeChosen()
{
    if (Workspace* frame = workspace())
        frame->closeParametricQuery();
    if (m_queryTypeCombo->currentText() == kAdvancedType) {
        showParametricQuery();
        m_searchButton->setEnabled(false);
    } else if (m_queryTypeCombo->currentText() == kModelType) {
        m_searchButton->setEnabled(true);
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
    const int gridWidth = widthTwips - pxToTwips(m_searchFrame->width()) - 200;
    if (gridWidth >= 0)
        m_grid->resize(twipsToPx(gridWidth), m_grid->height());
    const int height = heightTwips - pxToTwips(m_searchFrame->y()) - 500;
    if (height >= 0) {
        m_searchFrame->resize(m_searchFrame->width(), twipsToPx(height));
        m_grid->resize(m_grid->width(), m_searchFrame->height());
    }
}
