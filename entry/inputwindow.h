#pragma once

#include "platform/adodc.h"
#include "platform/datagrid.h"
#include "platform/forms.h"

#include <QHash>
#include <QPlainTextEdit>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

#include <functional>

// A multi-line box that takes at most maxLength() typed or pasted characters; text set by code is
// not cut. An input filter, when set, sees every piece of text that is typed, pasted, dropped or
// committed by an input method, together with the box's text before it, and returns what goes in.
class MaxLengthTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    using InputFilter = std::function<QString(const QString& inserted, const QString& current)>;

    explicit MaxLengthTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }
    void setInputFilter(InputFilter f) { m_filter = std::move(f); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in, replacing the selection.
    int room() const;
    QString filtered(const QString& inserted) const;
    int m_maxLength = 0; // 0: no limit
    InputFilter m_filter;
};

// The input window: one record at a time into the user database, and the user database's grid.
class InputWindow : public Form
{
    Q_OBJECT
public:
    explicit InputWindow(QWidget* parent = nullptr);
    ~InputWindow() override;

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

    // Manufacturer look-up panel, inside the input frame below Text2.
    QGroupBox* Frame2;
    QLabel* Label13; // 生产厂商代号：
    QLineEdit* Text12;
    QPushButton* xpb1;
    DataGrid* DataGrid2;
    // Characteristic look-up panel, on the window below Text3.
    QGroupBox* Frame3;
    QLabel* Label14; // 特性缩写：
    QLineEdit* Text13;
    QPushButton* xpb2;
    DataGrid* DataGrid3;

    DataGrid* DataGrid1;
    Adodc* Adodc1;
    Adodc* Adodc2; // Factory.pvq, for the manufacturer panel
    Adodc* Adodc3; // Kind.pvq, for the characteristic panel: each panel reads its own table

    // Pop-up menu over the grid.
    QMenu* edit;
    QAction* uwxn;
    QAction* del;
    QAction* delall;

    // Enter-key chain: KeyAscii is the character code (13 Enter, 27 Esc); a handler sets it to 0 to
    // consume the key.
    void Text1_KeyPress(int& KeyAscii);
    void Combo1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
    void Combo2_KeyPress(int& KeyAscii);
    void Text4_KeyPress(int& KeyAscii);
    void Combo7_KeyPress(int& KeyAscii);
    void Text5_KeyPress(int& KeyAscii);
    void Combo3_KeyPress(int& KeyAscii);
    void Text6_KeyPress(int& KeyAscii);
    void Combo4_KeyPress(int& KeyAscii);
    void Combo9_KeyPress(int& KeyAscii);
    void Text7_KeyPress(int& KeyAscii);
    void Combo5_KeyPress(int& KeyAscii);
    void Text11_KeyPress(int& KeyAscii);
    void Combo8_KeyPress(int& KeyAscii);
    void Text8_KeyPress(int& KeyAscii);
    void Combo6_KeyPress(int& KeyAscii);
    void Text9_KeyPress(int& KeyAscii);
    void Text10_KeyPress(int& KeyAscii);
    void Text1_LostFocus();
    void Text10_LostFocus();

    // Look-up panels.
    void Text2_GotFocus();
    void Text3_GotFocus();
    void Text12_KeyPress(int& KeyAscii);
    void Text13_KeyPress(int& KeyAscii);
    void Text12_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void Text13_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void Text2_DblClick();
    void Text3_DblClick();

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
    void DataGrid2_DblClick();
    void DataGrid3_DblClick();
    void xpb1_Click();
    void xpb2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void gridDelete(const QString& emptyMessage);
    // Puts a new row count into the grid caption, in whichever form the caption has.
    void followCount(int n);

    // The two twin panels.
    struct Panel
    {
        QGroupBox* frame;
        QLineEdit* code;
        DataGrid* grid;
        Adodc* adodc;
        QPlainTextEdit* target;
        QWidget* next;
        QString file;
        QString textColumn;
        QString defaultText;
    };
    Panel manufacturerPanel() const;
    Panel characteristicPanel() const;
    void openManufacturerPanel();
    void openCharacteristicPanel();
    void bindPanel(const Panel& p);
    void codeKeyPress(const Panel& p, int& KeyAscii);
    void codeKeyDown(const Panel& p, int KeyCode, Qt::KeyboardModifiers Shift);
    void gridDblClick(const Panel& p);
    void closePanel(const Panel& p);

    // Focus to the next field, then (once the running handler has returned) the whole text of the
    // text box that has the focus selected; a drop-down list keeps its choice.
    void selectAllMove(QWidget* next);
    void selectFocusedText();
    // A value box's Enter: the default when it is empty or "0".
    bool valueDefault(QLineEdit* box, const QString& defaultText);
    void unitEnter(QComboBox* unit, QWidget* next, const QString& message);
    // The first required box that is empty or holds no value; shows its message. False: stop.
    bool requiredBoxes();
    void notice(const QString& message);

    QHash<QObject*, void (InputWindow::*)(int&)> m_keyPress;
};
