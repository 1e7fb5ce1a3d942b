#pragma once

#include "data/parametricquery.h"
#include "platform/forms.h"
#include "storage/recordsource.h"

#include <QHash>
#include <QList>

class RecordBinding;
class ResultView;
class AxButton;
class DataGrid;
class IndicatorShape;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The parametric query window: finds transistors in the system database by limit voltage, maximum
// frequency, maximum current and maximum dissipation (each with an operator, a value or a range,
// and units), or by one keyword over the text columns, and shows them in the target window: either
// query window or the input window. A tool window that stays above the others. Its caption records
// the target; the statement comes from ParametricQuery, this window only reads its boxes and binds
// the result to the target's grid.
class ParametricQueryWindow : public Form
{
    Q_OBJECT
public:
    using Criterion = ParametricQuery::Criterion;

    // The controls of one numeric criterion, left to right in its frame, and what belongs to them.
    // The criterion is on exactly when its frame is enabled.
    struct CriterionControls
    {
        QGroupBox* frame = nullptr;
        QLineEdit* lowEdit = nullptr; // lower bound, usable with the range sign only
        QPushButton* lowUnitButton = nullptr;
        QComboBox* operatorBox = nullptr;
        QLineEdit* valueEdit = nullptr; // the value, or the upper bound of a range
        QPushButton* valueUnitButton = nullptr;
        QMenu* unitMenu = nullptr;   // popped up by both unit buttons
        QList<QAction*> unitActions; // smallest unit first
        AxButton* toggle = nullptr;
        IndicatorShape* indicator = nullptr; // red: off, green: on; the toggle goes by it alone
        QAction* menuAction = nullptr;       // the criteria menu's item: this criterion alone
        QString chosenOperator;              // the operator box's text as of its last choice
    };

    explicit ParametricQueryWindow(QWidget* parent = nullptr);
    ~ParametricQueryWindow() override;

    void load() override;

    CriterionControls& controls(Criterion c) { return m_criteria[c]; }

    // Forgets which box the unit menu serves and the unit chosen for a lower bound.
    void resetUnits();
    // Empties every box and shows the empty operator in every operator box.
    void clearAll();
    // Runs the query into the target window named by the caption.
    void runQuery();

    // The keyword search.
    QGroupBox* keywordFrame;
    QLineEdit* keywordEdit;
    AxButton* keywordToggle;
    IndicatorShape* keywordIndicator;
    QAction* keywordMenuAction;

    AxButton* criteriaMenuButton; // its drop-down part pops up the criteria menu
    QPushButton* runButton;
    // Each criterion alone, the keyword search alone, then the target windows.
    QMenu* criteriaMenu;
    QAction* query1TargetAction;
    QAction* query2TargetAction;
    QAction* inputTargetAction;

    // The box the unit menu popped up last serves; none after resetUnits().
    QLineEdit* unitMenuBox = nullptr;
    // The unit last chosen for a lower-bound box, of whichever criterion: a value's unit menu offers
    // nothing smaller.
    QString rangeLowUnit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Target { None, Query1, Query2, Input };
    void buildMenus();
    void buildControls();
    // Each builder places its controls where the classic layout has them; boxes too narrow for
    // their text grow, and what stands right of them moves along. Returns how much wider than
    // classic each criterion's frame became.
    int buildCriteria();
    void buildToggles(int frameExtra);
    void buildKeywordSearch(int rightShift);

    void toggleSearch(AxButton* toggle, IndicatorShape* indicator, QGroupBox* frame, QAction* menuAction);
    void operatorChosen(Criterion c);
    void openLowUnitMenu(Criterion c);
    void openValueUnitMenu(Criterion c);
    void unitChosen(Criterion c, const QString& unit);
    void filterNumberBox(QLineEdit* box, const QString& edited);
    void onlySearch(QAction* menuAction, QGroupBox* frame);
    void reportBadNumber();

    static QString targetCaption(Target t);
    void markTarget(Target t);
    // Reaching a closed target window loads it first, so its own load() runs before it is rebound.
    // Null without the program's frame.
    ResultView* targetView(Target t);
    void listWholeTable(Target t, const QString& dbPath, const QString& dbName);
    void chooseQueryWindowTarget(Target t);
    void chooseInputWindowTarget();

    CriterionControls m_criteria[ParametricQuery::kCriterionCount];
    QHash<QLineEdit*, QString> m_lastText; // number boxes' text before the user's last edit
};
