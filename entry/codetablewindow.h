#pragma once

#include "data/codetables.h"
#include "platform/forms.h"

class RecordBinding;
class DataGrid;
class MaxLengthTextEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The code-table window: where the user keeps the codes the input window's look-up panels turn
// into full names. One tab adds, looks up and lists manufacturer codes (Factory.pvq), the other
// characteristic codes (Kind.pvq); the grid shows the table of the tab in front. It only adds codes:
// none is changed or deleted here.
class CodeTableWindow : public Form
{
    Q_OBJECT
public:
    CodeTableWindow();
    ~CodeTableWindow() override;

    // Lists the manufacturer codes on the first tab.
    void load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a tab says when the code or the name is missing, when the code is there and when not.
    struct Messages
    {
        const char* noCode;
        const char* noName;
        const char* exists;
        const char* notFound;
    };
    // The controls of one tab, and what it says.
    struct Tab
    {
        QGroupBox* boxFrame;
        QLabel* codeLabel;
        QLineEdit* codeEdit;
        QLabel* nameLabel;
        MaxLengthTextEdit* nameEdit;
        QPushButton* addButton;
        QPushButton* queryButton;
        QPushButton* allButton;
        QGroupBox* gridFrame;
        DataGrid* grid;
        Messages messages;
    };

    Tab buildTab(const QString& caption, int codeIndex, int nameIndex, int firstFrameIndex,
                 const QString& textCaption, const QString& textColumn, const char* gridName,
                 const Messages& messages);
    // Add the code and name typed on the tab, unless the code is there already.
    void addMaker();
    void addCharacteristic();
    // Show the code typed on the tab, or say that the table does not hold it.
    void queryMaker();
    void queryCharacteristic();
    // The first tab's "全部": back to the manufacturer codes, all of them, on the first tab.
    void listMakersAgain();
    // The second tab's "全部": every code of the table in front.
    void listAll();
    // The tab in front changed: its table, all rows.
    void tabChosen();
    // Connects the record binding to a code table and lists it all; a failure is told.
    void showTable(const CodeTables::Table& table);
    // Runs a record source on the table in front; false, having told why, when it fails.
    bool run(const RecordSource& source);
    void add(const Tab& tab, const CodeTables::Table& table);
    void query(const Tab& tab);

    QTabWidget* m_tabs;
    Tab m_makerTab;               // 添加晶体管生产厂家
    Tab m_characteristicTab;      // 添加晶体管特性
    RecordBinding* m_dataControl; // the table of the tab in front
    CodeTables::Table m_table;    // the table the record binding is connected to
};
