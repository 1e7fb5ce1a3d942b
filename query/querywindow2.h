#pragma once

#include "query/querywindow.h"

class QComboBox;
class QGroupBox;

// Query window 2: the search column at the left, the grid beside it. It also offers the advanced
// query as a query type, which hands the search over to the parametric query window. Its button
// lists the whole table in stored order, and its details trim only the current and the power.
class QueryWindow2 : public QueryWindow
{
    Q_OBJECT
public:
    QueryWindow2();

    void load() override;
    void layoutForOuterSize(int widthTwips, int heightTwips) override;

public slots:
    void search() override;
    void extendedSearch() override;
    void openAdvancedQuery() override;
    // The query type chosen: the advanced query opens the parametric query window and disables
    // the search button; the model search closes it and enables the button.
    void queryTypeChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QueryWindow* otherWindow() const override;
    Workspace::Child child() const override;

private:
    // True while the query type is the model search.
    bool modelType() const;
    // A query type and a model are both given; otherwise says which is missing.
    bool inputComplete();

    QGroupBox* m_searchFrame;    // 查询条件: the search column beside the grid
    QComboBox* m_queryTypeCombo; // 元器件型号 or 高级查询
};
