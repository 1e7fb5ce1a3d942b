#pragma once

#include "platform/forms.h"
#include "platform/recordsource.h"

class Adodc;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The simple window: searches the system or the user database by model and shows the records
// found one at a time. It stands in for the main window on small screens.
class SimpleWindow : public Form
{
    Q_OBJECT
public:
    SimpleWindow();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload() override;

    // Shows the current record of the result.
    void showdata();
    // Empties the record display.
    void clearall();

    // Display area.
    QLabel* Label14; // 元器件类型：
    QLabel* Label15;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QPlainTextEdit* Text2;
    QLabel* Label3;
    QLineEdit* Text3;
    QLabel* Label4;
    QLineEdit* Text4;
    QLabel* Label5;
    QLineEdit* Text5;
    QLabel* Label6;
    QLineEdit* Text6;
    QLabel* Label7;
    QLineEdit* Text7;
    QLabel* Label8;
    QLineEdit* Text8;
    QLabel* Label9;
    QLineEdit* Text9;
    QLabel* Label10;
    QLineEdit* Text10;
    QLabel* Label11;
    QLineEdit* Text11;
    QLabel* Label12;
    QPlainTextEdit* Text12;
    QLabel* Label13;
    QPlainTextEdit* Text14;

    // Control frame.
    QGroupBox* Frame1;
    QLineEdit* Text13;
    QRadioButton* Option1; // 系统数据库
    QRadioButton* Option2; // 用户数据库
    QPushButton* Command1; // 查询
    QPushButton* Command3; // ▲
    QPushButton* Command4; // ▼
    QPushButton* Command2; // 恢复

    Adodc* Adodc1;
    int ScreenOk = 0;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Option1_Click();
    void Option2_Click();

private:
    // Runs one search; false when the database could not be read (already reported).
    bool search(const RecordSource& source);
    void enablePaging();
};
