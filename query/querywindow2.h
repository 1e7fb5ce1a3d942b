#pragma once

#include "query/querywindow.h"

class QComboBox;
class QRadioButton;

// Query window 2: the twin of query window 1 with its own layout and query type.
class QueryWindow2 : public QueryWindow
{
    Q_OBJECT
public:
    QueryWindow2();

    void Form_Load() override;
    void layoutForOuterSize(int widthTwips, int heightTwips) override;

    // The detail fill from the current row.
    void pandanpic2();

    QComboBox* Combo1;     // query type
    QRadioButton* Option1; // 系统数据库
    QRadioButton* Option2; // 用户数据库
    QAction* iaxpflo;

public slots:
    void Command1_Click() override;
    void iaxpflo_Click();
    void iaxpflt_Click() override;
    void Option1_Click();
    void Option2_Click();
    void Combo1_Click();
    void Text1_KeyPress(int keyAscii) override;
    void Frame1_MouseMove(int xTwips, int yTwips);
    void Command4_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QueryWindow* otherWindow() const override;
    QWidget* taskButton(MainWindow& main) const override;

private:
    // True while the query type is the model search.
    bool modelType() const;
    // A query type and a model are both given; otherwise says which is missing.
    bool inputComplete();
};
