#pragma once

#include "platform/adodc.h"
#include "platform/datagrid.h"
#include "platform/forms.h"

#include <QPlainTextEdit>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// A multi-line box that takes at most maxLength() typed or pasted characters; text set by code is
// not cut.
class MaxLengthTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MaxLengthTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in, replacing the selection.
    int room() const;
    int m_maxLength = 0; // 0: no limit
};

// The input window: one record at a time into the user database, and the user database's grid.
class zhuyao : public Form
{
    Q_OBJECT
public:
    explicit zhuyao(QWidget* parent = nullptr);
    ~zhuyao() override;

    bool isMdiChild() const override { return true; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Resize() override;

    // The layout rule for an outer window size in twips.
    void layoutForOuterSize(int widthTwips, int heightTwips);

    // Public procedures.
    void csh();
    void database();
    void pandanpic();

    // Input frame and its fields.
    QGroupBox* Frame1;
    QLabel* Label1; // 型号
    QLineEdit* Text1;
    QLabel* Label2; // 生产厂家
    QPlainTextEdit* Text2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label3; // 制作材料
    QComboBox* Combo1;
    QLabel* Label4; // 特性
    QPlainTextEdit* Text3;
    QLabel* Label5; // 封装形式
    QComboBox* Combo2;
    QLineEdit* Text4;
    QLabel* Label6; // 极限工作电压
    QComboBox* Combo7;
    QLineEdit* Text5;
    QComboBox* Combo3;
    QLabel* Label7; // 最大电流允许值
    QLineEdit* Text6;
    QComboBox* Combo4;
    QLabel* Label8; // 最大耗散功率
    QComboBox* Combo9;
    QLineEdit* Text7;
    QComboBox* Combo5;
    QLabel* Label9; // 放大倍数
    QLineEdit* Text11;
    QLabel* Label10; // 最大工作频率
    QComboBox* Combo8;
    QLineEdit* Text8;
    QComboBox* Combo6;
    QLabel* Label11; // 引脚数
    QLineEdit* Text9;
    QLabel* Label12; // 可代换的型号：
    MaxLengthTextEdit* Text10;
    QPushButton* Command4;
    QLabel* Image1;

    QGroupBox* Frame4;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    DataGrid* DataGrid1;
    Adodc* Adodc1;
    Adodc* Adodc2;

    // Pop-up menu over the grid.
    QMenu* edit;
    QAction* uwxn;
    QAction* del;
    QAction* delall;

public slots:
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Combo2_Click();
    void Text4_DblClick();
    void Frame1_MouseMove(int xTwips, int yTwips);
    void DataGrid1_DblClick();
    void DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips);
    void uwxn_Click();
    void del_Click();
    void delall_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void gridDelete(const QString& emptyMessage);
    // Puts a new row count into the grid caption, in whichever form the caption has.
    void followCount(int n);
};
