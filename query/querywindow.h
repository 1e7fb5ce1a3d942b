#pragma once

#include "platform/forms.h"
#include "platform/recordsource.h"

#include "query/detailfill.h"

#include <QPoint>
#include <QString>

#include <array>

class Adodc;
class DataGrid;
class MainWindow;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// What the two query windows have in common: the grid and its menu, the search box, the
// database choice, the four buttons and the handlers that behave alike in both.
class QueryWindow : public Form
{
    Q_OBJECT
public:
    bool isMdiChild() const override { return true; }
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Resize() override;

    // The layout rule for an outer window size in twips.
    virtual void layoutForOuterSize(int widthTwips, int heightTwips) = 0;

    // Lists the whole table of the chosen database when the setting easyshow is 1.
    void database();
    // The exact model search on the chosen database.
    void datau();

    QGroupBox* Frame1; // 查询条件
    QLineEdit* Text1;
    QGroupBox* Frame2;
    QPushButton* Command1; // 开始查询
    QPushButton* Command3; // 查看全部数据
    QPushButton* Command2; // 删除
    QPushButton* Command4; // 高级查询
    QLabel* Image1;
    Adodc* Adodc1;
    DataGrid* DataGrid1;

    QMenu* iaxpfl; // the search button's menu
    QAction* iaxpflt;
    QMenu* edit; // the grid's menu
    QAction* uwxn;
    QAction* del;
    QAction* showxx;
    QAction* iakjall;

public slots:
    virtual void Command1_Click() = 0;
    void Command1_MouseDown(Qt::MouseButton button);
    virtual void iaxpflt_Click() = 0;
    void Command3_Click();
    void iakjall_Click();
    void Text1_GotFocus();
    virtual void Text1_KeyPress(int keyAscii) = 0;
    void DataGrid1_DblClick();
    void showxx_Click();
    void DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips);
    void DataGrid1_MouseMove(int xTwips, int yTwips);
    void uwxn_Click();
    void Command2_Click();
    void del_Click();
    virtual void Command4_Click() = 0;

protected:
    // What sets the two windows apart besides their layout.
    struct Traits
    {
        DetailFill::Trim detailTrim;
        RecordSource listAllSource; // 查看全部数据
    };
    explicit QueryWindow(const Traits& traits);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Construction steps, called in this order so both windows get the same tab order.
    void buildGrid(int left, int top, int width, int height);
    // Command1, Command3, Command2, Command4 at the given top-left corners in twips.
    void buildButtons(const std::array<QPoint, 4>& corners, int heightTwips);
    void buildImage(int left, int top);
    // Both menus; returns the search menu's first item (普通查询).
    QAction* buildMenus();
    // The handlers both windows connect alike; called once every control exists.
    void connectCommon();

    // The radio button of the system database; set by the window before any handler runs.
    QRadioButton* systemOption = nullptr;
    bool systemDb() const;

    // The exact search; false when it could not run (reported, the grid unchanged).
    bool searchModel();
    // The substring search of the typed model on the chosen database.
    void searchSimilar();
    // No typed model: says so and puts the focus on the box; false then.
    bool modelTyped();
    void fillDetail();

    // The other query window when it is open: it follows a delete made here.
    virtual QueryWindow* otherWindow() const = 0;
    // This window's task button on the main window.
    virtual QWidget* taskButton(MainWindow& main) const = 0;

private:
    Traits m_traits;
};
