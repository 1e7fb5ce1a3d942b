#pragma once

#include "query/querywindow.h"

class QGroupBox;

// Query window 1: the grid across the top, the search strip below it. Its list of the whole table
// is sorted by model, and its details show every value without blanks at either end.
class QueryWindow1 : public QueryWindow
{
    Q_OBJECT
public:
    QueryWindow1();

    void load() override;
    void layoutForOuterSize(int widthTwips, int heightTwips) override;

public slots:
    void search() override;
    void extendedSearch() override;
    void openAdvancedQuery() override;

protected:
    QueryWindow* otherWindow() const override;
    Workspace::Child child() const override;

private:
    QGroupBox* m_searchFrame; // 查询条件: the search strip below the grid
};
