#pragma once

#include "platform/forms.h"
#include "storage/recordsource.h"
#include "workspace/recordfields.h"

class RecordBinding;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The simple window: searches the system or the user database by model and shows the records
// found one at a time, every field in a labelled box, with buttons to page through them. It stands
// in for the main window on screens below 800 × 600, and the main window can switch to it.
class SimpleWindow : public Form
{
    Q_OBJECT
public:
    SimpleWindow();

    void load() override;
    bool queryClose(CloseReason reason) override;
    void aboutToUnload() override;

    // Shows the current record of the result.
    void showCurrentRecord();
    // The screen was large enough for the main window when this window loaded: closing it shows
    // the main window again instead of ending the program.
    bool screenLargeEnough() const { return m_screenOk; }

private slots:
    // Searches the typed model; when nothing matches, offers the models that begin with it.
    void search();
    void backToMainWindow();
    void showPrevious();
    void showNext();
    // Empties the record display.
    void clearRecord();

private:
    // Runs one search on the chosen database; false when it could not be read (already reported).
    bool runSearch(const RecordSource& source);
    // ▲ and ▼ only when there is more than one record to page through.
    void enablePaging();

    // The record's labels and boxes (for the component type, its title and the label showing it).
    RecordFields m_fields;
    // Search strip; its caption counts what was found.
    QGroupBox* m_searchFrame;
    QLineEdit* m_modelEdit;         // the model to search for
    QRadioButton* m_systemDbOption; // 系统数据库
    QPushButton* m_previousButton;  // ▲
    QPushButton* m_nextButton;      // ▼
    QPushButton* m_backButton;      // 恢复: back to the main window
    RecordBinding* m_dataControl;   // the result and the record shown
    bool m_screenOk = false;
};
