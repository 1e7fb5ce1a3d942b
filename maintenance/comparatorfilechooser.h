#pragma once

#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The comparator's file chooser: names the source and the target database the data comparator
// shows side by side. A small tool window that stays above the others.
class ComparatorFileChooser : public Form
{
    Q_OBJECT
public:
    ComparatorFileChooser();

    // Every opening starts with two empty boxes.
    void load() override;

private slots:
    void browseSource();
    void browseTarget();
    // Binds the comparator to both files, shows it and closes; a file that cannot be opened is
    // reported and changes nothing.
    void accept();
    void cancel();

private:
    QLabel* m_sourceLabel;
    QLineEdit* m_sourcePathEdit;
    QPushButton* m_sourceBrowseButton;
    QLabel* m_targetLabel;
    QLineEdit* m_targetPathEdit;
    QPushButton* m_targetBrowseButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
