#include "query/querywindow1.h"

#include "query/querywindow2.h"
#include "workspace/querylisting.h"

#include "data/records.h"

#include "platform/controls.h"
#include "platform/units.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

QueryWindow1::QueryWindow1() : QueryWindow({DetailFill::Trim::All, Records::allByModel(), "iaxpfo"})
{
    setObjectName(QStringLiteral("chaxun"));
    setWindowTitle(QStringLiteral("查询窗体1"));
    resize(twipsToPx(11580), twipsToPx(5175));

    buildGrid(QRect(30, 0, 11490, 4020), QStringLiteral("数据库"), QStringLiteral("双击即可查看详细数据"));

    m_searchFrame = named(new QGroupBox(QStringLiteral("查询条件"), this), "Frame1");
    placeTwips(m_searchFrame, 30, 4050, 11490, 1005);
    auto* modelLabel = named(new QLabel(QStringLiteral("按型号查询："), m_searchFrame), "Label1");
    placeTwips(modelLabel, 1170, 240, 1095, 195);
    buildModelEdit(m_searchFrame, QRect(1200, 540, 2490, 300), modelLabel,
                   QStringLiteral("在此输入要查询的元器件的型号"));
    auto* databaseFrame = named(new QGroupBox(m_searchFrame), "Frame2");
    placeTwips(databaseFrame, 3930, 120, 1545, 795);
    databaseFrame->setToolTip(QStringLiteral("在那个数据库中查询"));
    buildDatabaseOptions(databaseFrame, "Option4", QRect(180, 180, 1230, 195), "Option5",
                         QRect(180, 495, 1230, 240));
    buildButtons(m_searchFrame, {QPoint(6090, 150), QPoint(7440, 150), QPoint(8760, 150), QPoint(10140, 150)},
                 795, {nullptr, "查看数据库中所有的数据", "删除光标所在地数据", "切换到高级查询窗体"});
    buildEmblem(m_searchFrame, 240, 360);
    buildMenus();
    connectCommon();
    // In a narrow window the right-aligned buttons lie over the model box and the database choice:
    // the control that has the focus comes to the top, so that it can be seen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
            if (w->parentWidget() == m_searchFrame) {
                w->raise();
                return;
            }
        }
    });
}

void QueryWindow1::load()
{
    reloadList();
}

void QueryWindow1::search()
{
    if (!modelTyped())
        return;
    // A search that could not run (reported already) leaves nothing to offer.
    if (!searchTypedModel() || rowCount() > 0)
        return;
    if (QueryListing::offerSimilar())
        searchSimilar();
}

void QueryWindow1::extendedSearch()
{
    if (!modelTyped())
        return;
    upperCaseModel();
    searchSimilar();
}

void QueryWindow1::openAdvancedQuery()
{
    // Opened afresh, so that it takes this window as its target.
    if (Workspace* frame = workspace())
        frame->closeParametricQuery();
    showParametricQuery();
}

QueryWindow* QueryWindow1::otherWindow() const
{
    return Forms::slot<QueryWindow2>().data();
}

Workspace::Child QueryWindow1::child() const
{
    return Workspace::Child::QueryWindow1;
}

void QueryWindow1::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    QSize grid = gridSize();
    const int width = widthTwips - 200;
    if (width >= 0) {
        m_searchFrame->resize(twipsToPx(width), m_searchFrame->height());
        grid.setWidth(twipsToPx(width));
    }
    const int gridHeight = heightTwips - 1600;
    if (gridHeight >= 0)
        grid.setHeight(twipsToPx(gridHeight));
    resizeGrid(grid);
    m_searchFrame->move(m_searchFrame->x(), twipsToPx(pxToTwips(grid.height()) + 110));
    // Right-aligned, 100 twips apart.
    alignButtonsRight(widthTwips - 500);
}
