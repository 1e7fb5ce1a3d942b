#pragma once

#include "platform/forms.h"
#include "storage/recordsource.h"

class RecordBinding;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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
    // Empties the record display.
    void clearRecord();

    // Display area.
    QLabel* componentTypeTitle; // 元器件类型：
    QLabel* componentTypeDisplay;
    QLabel* modelLabel;
    QLineEdit* modelBox;
    QLabel* makerLabel;
    QPlainTextEdit* makerBox;
    QLabel* materialLabel;
    QLineEdit* materialBox;
    QLabel* characteristicLabel;
    QLineEdit* characteristicBox;
    QLabel* packageLabel;
    QLineEdit* packageBox;
    QLabel* voltageLabel;
    QLineEdit* voltageBox;
    QLabel* currentLabel;
    QLineEdit* currentBox;
    QLabel* powerLabel;
    QLineEdit* powerBox;
    QLabel* gainLabel;
    QLineEdit* gainBox;
    QLabel* frequencyLabel;
    QLineEdit* frequencyBox;
    QLabel* pinsLabel;
    QLineEdit* pinsBox;
    QLabel* replacementsLabel;
    QPlainTextEdit* replacementsBox;
    QLabel* remarksLabel;
    QPlainTextEdit* remarksBox;

    // Search strip; its caption counts what was found.
    QGroupBox* searchFrame;
    QLineEdit* modelEdit;         // the model to search for
    QRadioButton* systemDbOption; // 系统数据库
    QRadioButton* userDbOption;   // 用户数据库
    QPushButton* searchButton;    // 查询
    QPushButton* previousButton;  // ▲
    QPushButton* nextButton;      // ▼
    QPushButton* backButton;      // 恢复: back to the main window

    RecordBinding* dataControl; // the result and the record shown
    // The screen was large enough for the main window when this window loaded.
    bool screenOk = false;

public slots:
    // Searches the typed model; when nothing matches, offers the models that begin with it.
    void search();
    void backToMainWindow();
    void showPrevious();
    void showNext();

private:
    // Runs one search on the chosen database; false when it could not be read (already reported).
    bool runSearch(const RecordSource& source);
    // ▲ and ▼ only when there is more than one record to page through.
    void enablePaging();
};
