#pragma once

#include "platform/forms.h"

class Adodc;
class DataGrid;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// Query window 1: searches the system or the user database by model into its grid.
class chaxun : public Form
{
    Q_OBJECT
public:
    chaxun();

    bool isMdiChild() const override { return true; }
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Resize() override;

    // The layout rule for an outer window size in twips.
    void layoutForOuterSize(int widthTwips, int heightTwips);

    // Lists the whole table of the chosen database when the setting easyshow is 1.
    void database();
    // The exact model search on the chosen database.
    void datau();
    // The detail fill from the current row.
    void pandanpic1();

    QGroupBox* Frame1; // 查询条件
    QLabel* Label1;
    QLineEdit* Text1;
    QGroupBox* Frame2;
    QRadioButton* Option4; // 系统数据库
    QRadioButton* Option5; // 用户数据库
    QPushButton* Command1; // 开始查询
    QPushButton* Command3; // 查看全部数据
    QPushButton* Command2; // 删除
    QPushButton* Command4; // 高级查询
    QLabel* Image1;
    Adodc* Adodc1;
    DataGrid* DataGrid1;

    QMenu* iaxpfl; // the search button's menu
    QAction* iaxpfo;
    QAction* iaxpflt;
    QMenu* edit; // the grid's menu
    QAction* uwxn;
    QAction* del;
    QAction* showxx;
    QAction* iakjall;

public slots:
    void Command1_Click();
    void Command1_MouseDown(Qt::MouseButton button);
    void iaxpfo_Click();
    void iaxpflt_Click();
    void Command3_Click();
    void iakjall_Click();
    void Option4_Click();
    void Option5_Click();
    void Text1_GotFocus();
    void Text1_KeyPress(int keyAscii);
    void DataGrid1_DblClick();
    void showxx_Click();
    void DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips);
    void DataGrid1_MouseMove(int xTwips, int yTwips);
    void uwxn_Click();
    void Command2_Click();
    void del_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The exact search; false when it could not run (reported, the grid unchanged).
    bool searchModel();
};
