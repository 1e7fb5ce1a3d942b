#pragma once

#include "platform/forms.h"

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// The merge window: copies the records of a source database into a target database. Merge mode
// takes the user database into the system database, upgrade mode a database file the user picks.
// The start button checks the paths and arms a one-shot timer; the run happens when it fires, so
// that the busy overlay is shown first.
class MergeWindow : public Form
{
    Q_OBJECT
public:
    MergeWindow();

    void load() override;

    // The main window's "导入用户数据库": merge mode, shown modally.
    static void openForMerge();
    // The main window's "数据库升级...": upgrade mode, shown modally.
    static void openForUpgrade();

    // Merge mode: captions, the user database as source, the system database as target.
    void setMergeMode();
    // Upgrade mode: captions, an empty source box, the system database as target.
    void setUpgradeMode();
    bool mergeMode() const;
    bool runArmed() const;

public slots:
    // The run (the timer's tick): merges, reports and leads on to the comparator, another
    // source or the refresh of the active query window.
    void run();

private slots:
    void browseSource();
    void browseTarget();
    // Checks both paths, the same-file refusal and the source's size, then arms the run.
    void start();
    void cancel();

private:
    QLabel* m_sourceLabel;
    QLineEdit* m_sourcePathEdit;
    QPushButton* m_sourceBrowseButton;
    QLabel* m_targetLabel;
    QLineEdit* m_targetPathEdit;
    QPushButton* m_targetBrowseButton;
    QGroupBox* m_modeFrame;
    QRadioButton* m_mergeModeOption;
    QRadioButton* m_upgradeModeOption;
    QPushButton* m_startButton;
    QPushButton* m_cancelButton;
    QLabel* m_iconImage;
    QWidget* m_busyOverlay;
    QLabel* m_busyBanner;
    QProgressBar* m_progressBar;
    QTimer* m_runTimer;

    void setBusy(bool busy);

    struct Outcome
    {
        bool merge = true;
        QString sourcePath;
        int copied = 0;
        QList<qint64> copiedSourceRows;
    };
    // The completion prompt and what follows it; the window may have been unloaded by then.
    static void finish(const Outcome& outcome);
    // Offers to remove from the user database what a merge from it copied (the option "delete after merge").
    static void offerUserDatabaseClearing(const Outcome& outcome);
};
