#pragma once

#include "platform/forms.h"

class Adodc;
class DataGrid;
class QRadioButton;

// Query window 2: the twin of query window 1 with its own layout and query type.
class chaxun2 : public Form
{
    Q_OBJECT
public:
    chaxun2();

    bool isMdiChild() const override { return true; }
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // Lists the whole table of the chosen database when the setting easyshow is 1.
    void database();

    QRadioButton* Option1; // 系统数据库
    QRadioButton* Option2; // 用户数据库
    Adodc* Adodc1;
    DataGrid* DataGrid1;

public slots:
    void Option1_Click();
    void Option2_Click();
};
