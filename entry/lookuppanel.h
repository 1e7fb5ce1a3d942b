#pragma once

#include "data/codetables.h"

#include <QGroupBox>

class DataGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class MaxLengthTextEdit;
class QPushButton;
class RecordBinding;

// A look-up panel of the input window: a code typed into its code box (Enter), or a row
// double-clicked in its grid, becomes the text it stands for in a code table, appended to the field
// the panel serves. It opens below that field, over the fields beneath, and closes onto the next one.
class LookUpPanel : public QGroupBox
{
    Q_OBJECT
public:
    // The given names of the panel, its controls and its record binding.
    struct Names
    {
        const char* panel;
        const char* caption;
        const char* code;
        const char* close;
        const char* grid;
        const char* binding;
    };
    // `table` says where the code table lies (known once the program folder is); `defaultText` is
    // what an empty Enter puts into the code box while the field is still empty.
    LookUpPanel(QWidget* parent, const Names& names, const QString& codeCaption, CodeTables::Table (*table)(),
                const QString& defaultText);
    ~LookUpPanel() override;

    // The field the panel appends to, with the fields before and after it in the Tab order. The
    // panel comes in the Tab order right after the field, which hands the focus to the code box.
    void serve(MaxLengthTextEdit* field, QWidget* previous, QWidget* next);
    // Lists the whole code table. Throws DbError.
    void listCodes();
    // Shows the panel with its code box emptied and given the focus; a table that cannot be read
    // leaves the grid empty, and codes then go in as typed.
    void open();
    // Hides the panel; the focus goes on to the field after it.
    void dismiss();
    // The window unloads: the panel lets its table go.
    void closeCodes();
    // Places the panel on its parent and its controls inside it, in twips.
    void place(int left, int top, int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key in the code box; true when the panel used it.
    bool codeKey(const QKeyEvent* key);
    // A double-click or Return on the grid appends the chosen row's text.
    void appendChosen();
    void append(const QString& piece);
    // After a look-up the grid lists the whole table again; a failure leaves the rows it listed.
    void relistQuietly();

    QLabel* m_caption;
    QLineEdit* m_code;
    QPushButton* m_close;
    DataGrid* m_grid;
    RecordBinding* m_codes;
    CodeTables::Table (*m_table)();
    QString m_defaultText;
    MaxLengthTextEdit* m_field = nullptr;
    QWidget* m_previous = nullptr;
    QWidget* m_next = nullptr;
};
