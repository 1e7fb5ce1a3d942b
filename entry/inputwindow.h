#pragma once

#include "data/codetables.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "storage/recordbinding.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QPointer>
#include <functional>

class MaxLengthTextEdit;
class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The input window: records typed one at a time into the user database, beside a grid that lists
// the user database (or what the parametric query last showed here). It is made for the keyboard:
// Enter checks or completes a field and moves on, opening the look-up panels that turn manufacturer
// and characteristic codes into full names; Enter in the last field adds the record.
class InputWindow : public Form, public ResultView
{
    Q_OBJECT
public:
    bool showResult(const QString& path, const RecordSource& source, const QString& dbName) override;
    void present() override;
    explicit InputWindow(QWidget* parent = nullptr);
    ~InputWindow() override;

    bool isMdiChild() const override { return true; }

    void load() override;
    bool queryClose(CloseReason reason) override;

    // The layout rule for an outer window size in twips.
    void layoutForOuterSize(int widthTwips, int heightTwips);

    // Empties the fields for the next record and sets the usual units. The material, the voltage
    // and dissipation comparators, the replacement models and the component type keep their values.
    void clearFields();
    // Lists the whole user database by model under the result caption. Throws DbError.
    void reloadList();
    // Shows the grid's current record in the detail window.
    void fillDetailWindow();

    // The input frame and its fields, top to bottom.
    QGroupBox* inputFrame;
    QLabel* modelLabel;
    QLineEdit* modelEdit;
    QLabel* makerLabel;
    QPlainTextEdit* makerEdit;
    QRadioButton* bipolarOption; // 普通三极管
    QRadioButton* fetOption;     // 场效应管
    QLabel* materialLabel;
    QComboBox* materialCombo;
    QLabel* characteristicLabel;
    QPlainTextEdit* characteristicEdit;
    QLabel* packageLabel;
    QComboBox* packageCombo;
    QLineEdit* pictureCodeEdit;
    QLabel* voltageLabel;
    QComboBox* voltageComparatorCombo;
    QLineEdit* voltageEdit;
    QComboBox* voltageUnitCombo;
    QLabel* currentLabel;
    QLineEdit* currentEdit;
    QComboBox* currentUnitCombo;
    QLabel* powerLabel;
    QComboBox* powerComparatorCombo;
    QLineEdit* powerEdit;
    QComboBox* powerUnitCombo;
    QLabel* gainLabel;
    QLineEdit* gainEdit;
    QLabel* frequencyLabel;
    QComboBox* frequencyComparatorCombo;
    QLineEdit* frequencyEdit;
    QComboBox* frequencyUnitCombo;
    QLabel* pinCountLabel;
    QLineEdit* pinCountEdit;
    QLabel* replacementsLabel;
    MaxLengthTextEdit* replacementsEdit;
    QPushButton* clearButton;
    QLabel* iconImage;

    QGroupBox* buttonFrame;
    QPushButton* insertButton;
    QPushButton* cancelButton; // does nothing
    QPushButton* deleteButton;

    // Manufacturer look-up panel, inside the input frame below the manufacturer box.
    QGroupBox* makerPanel;
    QLabel* makerCodeLabel;
    QLineEdit* makerCodeEdit;
    QPushButton* makerPanelCloseButton;
    DataGrid* makerCodeGrid;
    // Characteristic look-up panel, on the window below the characteristic box.
    QGroupBox* characteristicPanel;
    QLabel* characteristicCodeLabel;
    QLineEdit* characteristicCodeEdit;
    QPushButton* characteristicPanelCloseButton;
    DataGrid* characteristicCodeGrid;

    DataGrid* grid;
    RecordBinding* dataControl;
    RecordBinding* makerCodeControl;          // Factory.pvq
    RecordBinding* characteristicCodeControl; // Kind.pvq: each panel reads its own table

    // Pop-up menu over the grid.
    QMenu* gridMenu;
    QAction* refreshAction;
    QAction* deleteAction;
    QAction* deleteAllAction;

public slots:
    // Checks the required fields, numbers a duplicate's manufacturer apart once the user agrees, and
    // adds the record to the user database.
    void insertRecord();
    void clearForNextRecord();
    // The delete button and the menu's delete differ only in what they say over an empty grid.
    void deleteCurrentRecord();
    void deleteCurrentRecordFromMenu();
    // Deletes every row the grid shows, after asking.
    void deleteAllShown();
    // The menu's refresh: reloadList(), a failure leaving the grid as it was.
    void refreshList();
    void showCurrentRecord();
    void showGridMenu(Qt::MouseButton button);
    // The grid's menu at a point of the screen: the pointer, or the current cell by key.
    void openGridMenu(const QPoint& globalPos);
    void autoHideToolbar(int xTwips);
    void packageChosen();
    void openPictureBrowser();
    void openMakerPanel();
    void openCharacteristicPanel();
    void closeMakerPanel();
    void closeCharacteristicPanel();
    // A double-click on a panel's grid appends the chosen row's text.
    void appendChosenMaker();
    void appendChosenCharacteristic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window given the focus (opened, brought back by its task button) hands it to the field
    // that had it last, the model box at first, so that typing goes on there at once.
    void focusInEvent(QFocusEvent* event) override;
    // A window leaving the screen lets its focus go rather than passing it on to the next field,
    // which would open a look-up panel behind the user's back.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void buildLookUpPanels();
    void buildGrid();
    void placeControls();
    void buildEnterChain();

    // What Enter does in the fields with rules of their own.
    void modelEntered();
    void makerEntered();
    void materialEntered();
    void characteristicEntered();
    void packageEntered();
    void pictureCodeEntered();
    void gainEntered();
    void frequencyEntered();
    void pinCountEntered();
    void replacementsEntered();
    void upperCaseModel();
    void completeReplacements();

    // Focus to the next field, then (once the running handler has returned) the whole text of the
    // text box that has the focus selected; a drop-down list keeps its choice.
    void selectAllMove(QWidget* next);
    void selectFocusedText();
    // A value box's Enter: the default when it is empty or "0".
    bool valueDefault(QLineEdit* box, const QString& defaultText);
    void unitEntered(QComboBox* unit, QWidget* next, const QString& message);
    // The first required field that is empty or holds no value; shows its message. False: stop.
    bool requiredFieldsFilled();
    void deleteCurrent(const QString& emptyMessage);

    // The two twin look-up panels.
    struct LookUp
    {
        QGroupBox* panel;
        QLineEdit* code;
        DataGrid* grid;
        RecordBinding* codes;
        QPlainTextEdit* target;
        QWidget* next;
        QWidget* previous; // the field before the target box in the Tab order
        CodeTables::Table table;
        QString defaultText;
    };
    LookUp makerLookUp() const;
    LookUp characteristicLookUp() const;
    void bindCodes(const LookUp& p);
    // A key in a panel's code box; true when the panel used it.
    bool codeKey(const LookUp& p, const QKeyEvent* key);
    void appendChosen(const LookUp& p);
    void closePanel(const LookUp& p);
    // The focus left a panel by Tab or Shift+Tab: the panel closes, so that it does not cover the
    // field the focus went to.
    void panelLeftByTab(QObject* watched);

    // What to tell when the grid's database did not open: which file, and that nothing is listed.
    QString unopenedDatabaseText() const;

    // What Enter does in each field of the chain.
    QHash<QObject*, std::function<void()>> m_onEnter;
    // The field that had the focus last while the window was on screen.
    QPointer<QWidget> m_lastField;
};
