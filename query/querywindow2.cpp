#include "query/querywindow2.h"

#include "query/querywindow1.h"
#include "workspace/querylisting.h"

#include "data/records.h"

#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/units.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>

namespace {
const QString kModelType = QStringLiteral("元器件型号");
const QString kAdvancedType = QStringLiteral("高级查询");
} // namespace

QueryWindow2::QueryWindow2() : QueryWindow({DetailFill::Trim::CurrentAndPower, Records::all(), "iaxpflo"})
{
    setObjectName(QStringLiteral("chaxun2"));
    setWindowTitle(QStringLiteral("查询窗体2"));
    resize(twipsToPx(9885), twipsToPx(7455));

    buildGrid(QRect(1890, 30, 7965, 7185), QStringLiteral("双击即可查看详细数据"));

    m_searchFrame = named(new QGroupBox(QStringLiteral("查询条件"), this), "Frame1");
    placeTwips(m_searchFrame, 30, 30, 1830, 7185);
    m_searchFrame->setMouseTracking(true);
    m_queryTypeCombo = named(new QComboBox(m_searchFrame), "Combo1");
    placeTwips(m_queryTypeCombo, 90, 420, 1650, 300);
    m_queryTypeCombo->setEditable(false);
    m_queryTypeCombo->addItems({kModelType, kAdvancedType});
    m_queryTypeCombo->setCurrentIndex(-1);
    // The list has no label of its own: a screen reader names it as the window's messages do, not
    // by the type chosen.
    m_queryTypeCombo->setAccessibleName(QStringLiteral("查询条件"));
    buildModelEdit(m_searchFrame, QRect(90, 1005, 1620, 330));
    auto* databaseFrame = named(new QGroupBox(m_searchFrame), "Frame2");
    placeTwips(databaseFrame, 240, 1530, 1365, 780);
    buildDatabaseOptions(databaseFrame, "Option1", QRect(90, 180, 1230, 240), "Option2",
                         QRect(90, 450, 1230, 285));
    buildButtons(m_searchFrame, {QPoint(300, 2610), QPoint(300, 3480), QPoint(300, 4350), QPoint(300, 5220)},
                 765);
    buildEmblem(m_searchFrame, 630, 6540);
    buildMenus();

    connectCommon();
    m_searchFrame->installEventFilter(this);
    connect(m_queryTypeCombo, &QComboBox::activated, this,
            Handler::guarded(this, &QueryWindow2::queryTypeChosen));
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
    if (rowCount() > 0)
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
    connectToChosenDatabase();
}

void QueryWindow2::queryTypeChosen()
{
    if (Workspace* frame = workspace())
        frame->closeParametricQuery();
    if (m_queryTypeCombo->currentText() == kAdvancedType) {
        showParametricQuery();
        setSearchEnabled(false);
    } else if (m_queryTypeCombo->currentText() == kModelType) {
        setSearchEnabled(true);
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
    QSize grid = gridSize();
    const int gridWidth = widthTwips - pxToTwips(m_searchFrame->width()) - 200;
    if (gridWidth >= 0)
        grid.setWidth(twipsToPx(gridWidth));
    const int height = heightTwips - pxToTwips(m_searchFrame->y()) - 500;
    if (height >= 0) {
        m_searchFrame->resize(m_searchFrame->width(), twipsToPx(height));
        grid.setHeight(m_searchFrame->height());
    }
    resizeGrid(grid);
}
