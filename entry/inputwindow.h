#pragma once

#include "data/recordinsert.h"
#include "platform/forms.h"
#include "workspace/recordfields.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QPointer>
#include <array>
#include <functional>

class DataGrid;
class LookUpPanel;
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
class RecordBinding;

// The input window: records typed one at a time into the user database, beside a grid that lists
// the user database (or what the parametric query last showed here). It is made for the keyboard:
// Enter checks or completes a field and moves on, opening the look-up panels that turn manufacturer
// and characteristic codes into full names; Enter in the last field adds the record.
class InputWindow : public Form, public ResultView
{
    Q_OBJECT
public:
    explicit InputWindow(QWidget* parent = nullptr);
    ~InputWindow() override;

    bool isMdiChild() const override { return true; }

    void load() override;
    bool queryClose(CloseReason reason) override;

    bool showResult(const QString& path, const RecordSource& source, const QString& dbName) override;
    void present() override;

    // The layout rule for an outer window size in twips.
    void layoutForOuterSize(int widthTwips, int heightTwips);

    // The grid runs its record source again on the user database under the caption with the count;
    // a failure is told. Without a source, or after the parametric query showed system records here,
    // it lists the whole user database, where the window's records go.
    void requeryUserDatabase();
    // The same, all rows sorted by model.
    void requeryUserDatabaseByModel();
    // After the parametric query showed system records here, lists the whole user database as
    // requeryUserDatabase() does; otherwise the grid stays as it is.
    void leaveSystemResult();

    // The picture browser's pick: the picture code of the record being typed.
    void setPictureCode(const QString& code);
    // Typing goes on in the voltage box, the window activated.
    void continueAtVoltage();

    // The window's commands.
    // Checks the required boxes, numbers a duplicate's manufacturer apart once the user agrees, adds
    // the record to the user database and lists it (inputwindow.cpp).
    void insertRecord();
    void clearForNextRecord();
    // The grid (inputgrid.cpp). The delete button and the menu's delete differ only in what they say
    // over an empty grid.
    void deleteCurrentRecord();
    void deleteCurrentRecordFromMenu();
    // Deletes every row the grid shows, after asking.
    void deleteAllShown();
    // The menu's refresh: the whole user database by model, a failure leaving the grid as it was.
    void refreshList();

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
    // One row of the fields table (inputwindow.cpp).
    struct FieldRow;
    void buildControls();
    // A field's box, and the comparator and unit lists beside a value's box.
    QWidget* buildBox(const FieldRow& row);
    void buildLookUpPanels();
    void buildGrid();
    // Places the fields from their table; returns the right end of the widest row (twips).
    int placeFields();
    void placeControls();
    void buildEnterChain();

    // The boxes of the record's fields by column, typed.
    QLineEdit* lineBox(Transistor::Column column) const;
    QPlainTextEdit* textBox(Transistor::Column column) const;
    QComboBox* listBox(Transistor::Column column) const;

    // Empties the fields for the next record and sets the usual units. The material, the voltage
    // and dissipation comparators, the replacement models and the component type keep their values.
    void clearFields();
    void autoHideToolbar(int xTwips);

    // The grid (inputgrid.cpp).
    // Whether the grid shows the user database, not a parametric result of the system database.
    bool listsUserDatabase() const;
    // Lists the whole user database by model under the result caption. Throws DbError.
    void reloadList();
    void requery();
    void showCurrentRecord();
    void showGridMenu(Qt::MouseButton button);
    // The grid's menu at a point of the screen: the pointer, or the current cell by key.
    void openGridMenu(const QPoint& globalPos);
    void deleteCurrent(const QString& emptyMessage);
    // What to tell when the grid's database did not open: which file, and that nothing is listed.
    QString unopenedDatabaseText() const;
    // What the grid listed before an insert: the duplicate test lists its finds there.
    struct Listing
    {
        bool onUserDatabase;
        RecordSource source;
    };
    Listing listing() const;
    // The rows of the user database that the duplicate test found. Throws DbError.
    void listDuplicates(const RecordSource& rows);
    // After the user declined to number a duplicate apart: the whole user database. Throws DbError.
    void listAfterDecline(const Listing& before);
    // The record added, current: alone after a duplicate test, else in the listing it went into.
    void listAdded(const RecordInsert::Added& added, const Listing& before);

    // The insert's steps (inputwindow.cpp).
    // The record as its boxes hold it, the model and the replacement models upper-cased in their boxes.
    RecordInsert::Fields typedRecord();
    // The required boxes and the values: false, after telling why and showing where, when the
    // record cannot be stored as typed.
    bool recordAccepted(const RecordInsert::Fields& record);
    // The duplicate test's question: the record's duplicates listed, may the manufacturer be
    // numbered apart.
    bool numberApartAgreed(const RecordInsert::Duplicates& found);
    // The duplicate test and the store; nothing when the user declined or the store failed (told).
    std::optional<RecordInsert::Added> storeRecord(RecordInsert::Fields& record, const Listing& before);
    // The manufacturer box shows the manufacturer as numbered apart so far.
    void showMaker(const QString& maker);
    // The stored record named by the input hint, listed, and the next model of its series offered.
    void reportAdded(const QString& model, const RecordInsert::Added& added, const Listing& before);

    void openPictureBrowser();
    void openMakerPanel();
    void openCharacteristicPanel();

    // What Enter does in the fields of the chain; true when the key was the chain's.
    bool enterChainKey(QObject* watched, const QKeyEvent* key);
    // What Enter does in the fields with rules of their own.
    void modelEntered();
    void makerEntered();
    void materialEntered();
    void characteristicEntered();
    void packageEntered();
    void packageChosen();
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
    void unitEntered(Transistor::Column valueColumn, QWidget* next);

    // The input frame: each field's label and main box by column (the picture code has no label).
    QGroupBox* m_inputFrame;
    RecordFields m_fields;
    QRadioButton* m_bipolarOption; // 普通三极管
    QRadioButton* m_fetOption;     // 场效应管
    // Beside the value boxes, by column: the comparator lists (none for the current) and the units.
    std::array<QComboBox*, Transistor::kColumnCount> m_comparators{};
    std::array<QComboBox*, Transistor::kColumnCount> m_units{};
    QPushButton* m_clearButton;
    QLabel* m_iconImage;

    QGroupBox* m_buttonFrame;
    QPushButton* m_insertButton;
    QPushButton* m_cancelButton; // does nothing
    QPushButton* m_deleteButton;

    // The manufacturer's panel lies inside the input frame, the characteristic's on the window.
    LookUpPanel* m_makerPanel;
    LookUpPanel* m_characteristicPanel;

    DataGrid* m_grid;
    RecordBinding* m_dataControl;
    // Pop-up menu over the grid.
    QMenu* m_gridMenu;
    QAction* m_refreshAction;
    QAction* m_deleteAction;
    QAction* m_deleteAllAction;

    // What Enter does in each field of the chain.
    QHash<QObject*, std::function<void()>> m_onEnter;
    // The field that had the focus last while the window was on screen.
    QPointer<QWidget> m_lastField;
};
