#pragma once

#include "query/querywindow.h"

class QLabel;
class QRadioButton;

// Query window 1: searches the system or the user database by model into its grid.
class QueryWindow1 : public QueryWindow
{
    Q_OBJECT
public:
    QueryWindow1();

    void Form_Load() override;
    void layoutForOuterSize(int widthTwips, int heightTwips) override;

    // The detail fill from the current row.
    void pandanpic1();

    QLabel* Label1;
    QRadioButton* Option4; // 系统数据库
    QRadioButton* Option5; // 用户数据库
    QAction* iaxpfo;

public slots:
    void Command1_Click() override;
    void iaxpfo_Click();
    void iaxpflt_Click() override;
    void Option4_Click();
    void Option5_Click();
    void Text1_KeyPress(int keyAscii) override;
    void Command4_Click() override;

protected:
    QueryWindow* otherWindow() const override;
    QWidget* taskButton(MainWindow& main) const override;
};
