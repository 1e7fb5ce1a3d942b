#pragma once

#include "platform/forms.h"

class Adodc;
class DataGrid;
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

    // Lists the whole table of the chosen database when the setting easyshow is 1.
    void database();

    QRadioButton* Option4; // 系统数据库
    QRadioButton* Option5; // 用户数据库
    Adodc* Adodc1;
    DataGrid* DataGrid1;

public slots:
    void Option4_Click();
    void Option5_Click();
};
