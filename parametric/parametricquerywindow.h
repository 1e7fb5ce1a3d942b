#pragma once

#include "data/parametricquery.h"
#include "platform/forms.h"

#include <QHash>
#include <QList>

class ResultView;
class AxButton;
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
// the result to the target's grid. Its controls are built and placed in
// parametricquerycontrols.cpp, what they do is in parametricquerywindow.cpp.
class ParametricQueryWindow : public Form
{
    Q_OBJECT
public:
    using Criterion = ParametricQuery::Criterion;

    explicit ParametricQueryWindow(QWidget* parent = nullptr);
    ~ParametricQueryWindow() override;

    void load() override;

    // The unit last chosen for a lower-bound box, of whichever criterion: a value's unit menu offers
    // nothing smaller.
    const QString& rangeLowUnit() const { return m_rangeLowUnit; }
    // A criterion's operator box's text as of its last choice.
    const QString& chosenOperator(Criterion c) const { return m_criteria[c].chosenOperator; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    enum class Target { None, Query1, Query2, Input };

    // ---- building (parametricquerycontrols.cpp)
    void buildMenus();
    void buildControls();
    // Each builder places its controls where the classic layout has them; boxes too narrow for
    // their text grow, and what stands right of them moves along. Returns how much wider than
    // classic each criterion's frame became.
    int buildCriteria();
    void buildToggles(int frameExtra);
    void buildKeywordSearch(int rightShift);

    // ---- what the controls do (parametricquerywindow.cpp)
    // Forgets which box the unit menu serves and the units chosen for the boxes.
    void resetUnits();
    // Empties every box and shows the empty operator in every operator box.
    void clearAll();
    // Runs the query into the target window named by the caption.
    void runQuery();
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

    // An indicator's colours (OLE colours).
    static constexpr quint32 kOffColour = 255;  // red
    static constexpr quint32 kOnColour = 65280; // green

    CriterionControls m_criteria[ParametricQuery::kCriterionCount];

    // The keyword search.
    QGroupBox* m_keywordFrame = nullptr;
    QLineEdit* m_keywordEdit = nullptr;
    AxButton* m_keywordToggle = nullptr;
    IndicatorShape* m_keywordIndicator = nullptr;
    QAction* m_keywordMenuAction = nullptr;

    AxButton* m_criteriaMenuButton = nullptr; // its drop-down part pops up the criteria menu
    QPushButton* m_runButton = nullptr;
    // Each criterion alone, the keyword search alone, then the target windows.
    QMenu* m_criteriaMenu = nullptr;
    QAction* m_query1TargetAction = nullptr;
    QAction* m_query2TargetAction = nullptr;
    QAction* m_inputTargetAction = nullptr;

    // The box the unit menu popped up last serves; none after resetUnits().
    QLineEdit* m_unitMenuBox = nullptr;
    QString m_rangeLowUnit;
    // The unit last chosen for each number box: a bare number typed there takes it.
    QHash<const QLineEdit*, QString> m_boxUnit;
    QHash<QLineEdit*, QString> m_lastText; // number boxes' text before the user's last edit
};
