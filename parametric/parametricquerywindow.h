#pragma once

#include "parametric/querybuilder.h"
#include "platform/forms.h"
#include "platform/recordsource.h"

#include <QHash>
#include <QWidget>

class Adodc;
class AxButton;
class DataGrid;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The round indicator beside a criterion toggle: red when the criterion is off, green when on.
class IndicatorShape : public QWidget
{
    Q_OBJECT
public:
    explicit IndicatorShape(QWidget* parent = nullptr);
    quint32 FillColor() const { return m_fillColor; }
    void setFillColor(quint32 oleColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    quint32 m_fillColor = 255;
};

// The parametric query window: four numeric criteria with operators, ranges and units, or one
// keyword, run over the system database into a target window.
class ParametricQueryWindow : public Form
{
    Q_OBJECT
public:
    explicit ParametricQueryWindow(QWidget* parent = nullptr);
    ~ParametricQueryWindow() override;

    void Form_Load() override;

    // Procedures of the window.
    void qyly();
    void qkall();
    void erinput();

    // Criteria: frames, number boxes, unit buttons, operator boxes.
    QGroupBox* Frame1; // 极限工作电压
    QGroupBox* Frame2; // 最大工作频率
    QGroupBox* Frame3; // 最大电流允许值
    QGroupBox* Frame4; // 最大耗散功率
    QGroupBox* Frame5; // 模糊查找
    QFrame* Frame6[5];
    QLineEdit* Text1;      // current lower bound
    QLineEdit* Text2;      // voltage lower bound
    QLineEdit* Text3;      // frequency value
    QLineEdit* Text4;      // voltage value
    QLineEdit* Text5;      // frequency lower bound
    QLineEdit* Text6;      // current value
    QLineEdit* Text7;      // power lower bound
    QLineEdit* Text8;      // power value
    QLineEdit* Text9;      // keyword
    QLabel* Label4;        // 在此输入开始关键字：
    QComboBox* Combo1;     // voltage operator
    QComboBox* Combo2;     // frequency operator
    QComboBox* Combo3;     // current operator
    QComboBox* Combo4;     // power operator
    QPushButton* Command1; // unit of Text1
    QPushButton* Command2; // unit of Text6
    QPushButton* Command3; // unit of Text7
    QPushButton* Command4; // unit of Text2
    QPushButton* Command5; // unit of Text4
    QPushButton* Command6; // unit of Text3
    QPushButton* Command7; // unit of Text5
    QPushButton* Command8; // unit of Text8
    QPushButton* Command9; // 开始查询
    AxButton* axButton1;   // drop-down of the menu iaxutcjj
    AxButton* axButton2;   // voltage toggle
    AxButton* axButton3;   // current toggle
    AxButton* axButton4;   // frequency toggle
    AxButton* axButton5;   // power toggle
    AxButton* axButton6;   // keyword toggle
    IndicatorShape* Shape1;
    IndicatorShape* Shape2;
    IndicatorShape* Shape3;
    IndicatorShape* Shape4;
    IndicatorShape* Shape5;

    // Unit menus and their items.
    QMenu* f;
    QAction* u;
    QAction* m;
    QAction* v;
    QAction* k;
    QMenu* p;
    QAction* h;
    QAction* kh;
    QAction* mh;
    QAction* gh;
    QMenu* d;
    QAction* ua;
    QAction* ma;
    QAction* a;
    QMenu* g;
    QAction* uw;
    QAction* mw;
    QAction* w;
    QAction* kw;

    // The drop-down menu 查询条件: criterion items, then target items.
    QMenu* iaxutcjj;
    QAction* jixmh;
    QAction* zvdah;
    QAction* zvdaa;
    QAction* zvdaw;
    QAction* mohu;
    QAction* win1admini;
    QAction* win2admini;
    QAction* useradmini;

    // Window state.
    int unitBox = 0;      // the box the open unit menu serves (1..8), 0 after qyly
    QString rangeLowUnit; // the unit last chosen for a lower-bound box
    QString opVoltage, opFrequency, opCurrent, opPower;

public slots:
    void Command9_Click();
    void axButton1_DropDown();
    void axButton2_Click();
    void axButton3_Click();
    void axButton4_Click();
    void axButton5_Click();
    void axButton6_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void u_Click();
    void m_Click();
    void v_Click();
    void k_Click();
    void h_Click();
    void kh_Click();
    void mh_Click();
    void gh_Click();
    void ua_Click();
    void ma_Click();
    void a_Click();
    void uw_Click();
    void mw_Click();
    void w_Click();
    void kw_Click();
    void jixmh_Click();
    void zvdah_Click();
    void zvdaa_Click();
    void zvdaw_Click();
    void mohu_Click();
    void win1admini_Click();
    void win2admini_Click();
    void useradmini_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Target { None, Query1, Query2, Input };
    struct CriterionControls
    {
        QGroupBox* frame;
        QLineEdit* low;
        QPushButton* lowButton;
        QComboBox* op;
        QLineEdit* value;
        QPushButton* valueButton;
        QMenu* menu;
        QList<QAction*> items; // smallest unit first
        AxButton* toggle;
        IndicatorShape* shape;
        QAction* criterionItem;
        int lowBox;
        int valueBox;
        QString* opValue;
    };

    void buildControls();
    void buildMenus();
    CriterionControls& crit(ParamQuery::Criterion c) { return m_crit[c]; }

    void toggle(AxButton* button, IndicatorShape* shape, QGroupBox* frame, QAction* item);
    void operatorChosen(ParamQuery::Criterion c);
    void lowUnitButton(ParamQuery::Criterion c);
    void valueUnitButton(ParamQuery::Criterion c);
    void unitItem(ParamQuery::Criterion c, const QString& unit);
    void onlyCriterion(QAction* item, QGroupBox* frame);
    void markTarget(QAction* item);
    // Binds a target's data control and captions its grid; reports a database that cannot be opened
    // and then leaves the target's binding, rows and caption as they were.
    bool bindTarget(Adodc* adodc, DataGrid* grid, const QString& dbPath, const RecordSource& source,
                    const QString& dbName);
    void systemTargetItem(Target t, QAction* item, const QString& caption);
    Form* targetWindow(Target t, Adodc** adodc, DataGrid** grid);
    void filterNumberBox(QLineEdit* box, const QString& edited);

    CriterionControls m_crit[ParamQuery::kCriterionCount];
    QHash<QLineEdit*, QString> m_lastText; // number boxes' text before the user's last edit
};
