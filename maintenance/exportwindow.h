#pragma once

#include "data/userexport.h"
#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The export window: writes the user database into output/ as a dBase, Excel, HTML or database
// file. A top-level tool window of fixed size, opened modeless from the main window.
class ExportWindow : public Form
{
    Q_OBJECT
public:
    ExportWindow();

    void load() override;

private slots:
    // Shows the source and the selected format's destination.
    void showPaths();
    // Exports in the selected format and tells how it went.
    void exportUserDatabase();

private:
    QGroupBox* m_sourceFrame;         // Frame1
    QRadioButton* m_userDbOption;     // Option1 用户数据库, the only source
    QGroupBox* m_formatFrame;         // Frame2 导出格式
    QRadioButton* m_dbaseOption;      // Option3 DBase文件
    QRadioButton* m_excelOption;      // Option4 Excel文件
    QRadioButton* m_htmlOption;       // Option5 HTML文件
    QRadioButton* m_accessOption;     // Option6 Access文件
    QLabel* m_sourcePathLabel;        // Label1
    QLineEdit* m_sourcePathEdit;      // Text1, read-only
    QLabel* m_destinationPathLabel;   // Label2
    QLineEdit* m_destinationPathEdit; // Text2, read-only
    QPushButton* m_exportButton;      // Command1 导出
    QPushButton* m_cancelButton;      // Command3 取消

    // The format whose option is selected.
    UserExport::Format selectedFormat() const;
    void reportFailure(const UserExport::Outcome& outcome, const QString& outputFile);
};
