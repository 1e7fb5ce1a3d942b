/*
 * Builds a small fixed-size window with two path rows (label, edit box, "..." browse button) and
 * OK and Cancel buttons. Browsing fills a box from a database file dialog filtered to *.pvq.
 * Return in either box, or OK, runs accept(). accept() requires both paths, opens each file on its
 * own first, and only then has the DataComparator compare them. On success it shows the
 * comparator, remembers the target path in globals for imports, and unloads this window. load()
 * clears both boxes and centres the window on the primary screen each time it opens.
 */
#include "maintenance/comparatorfilechooser.h"

#include "core/globals.h"
#include "data/maintenance.h"
#include "maintenance/datacomparator.h"
#include "platform/browsekeys.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "workspace/databasefiledialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

ComparatorFileChooser::ComparatorFileChooser()
{
    setObjectName(QStringLiteral("bijc"));
    setWindowTitle(QStringLiteral("比较数据"));
    // A fixed tool window with a close box only, kept above the other windows.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The size is given in twips and converted to pixels, so the twip positions placed below stay
    // inside the window at any screen scaling.
    setFixedSize(twipsToPx(5400), twipsToPx(1740));
    setClosesOnEscape(true);

    // One row: the label sits 60 twips below the edit's top to line up with its text, and the
    // browse button sits just right of the edit. The label is made the edit's buddy.
    auto row = [this](const char* labelName, const QString& caption, const char* editName,
                      const char* buttonName, int top, QLabel*& label, QLineEdit*& edit,
                      QPushButton*& button) {
        label = named(new QLabel(caption, this), labelName);
        placeTwips(label, 120, top + 60, 1380, 255);
        edit = named(new QLineEdit(this), editName);
        placeTwips(edit, 1500, top, 3300, 315);
        label->setBuddy(edit);
        button = named(new QPushButton(QStringLiteral("..."), this), buttonName);
        button->setToolTip(QStringLiteral("浏览"));
        placeTwips(button, 4860, top, 375, 315);
    };
    // The two rows are 480 twips apart, at tops 180 and 660; the OK and Cancel buttons sit below
    // them at 1170.
    row("Label1", QStringLiteral("原数据库位置："), "Text1", "Command1", 180, m_sourceLabel, m_sourcePathEdit,
        m_sourceBrowseButton);
    row("Label2", QStringLiteral("目的数据库位置："), "Text2", "Command2", 660, m_targetLabel,
        m_targetPathEdit, m_targetBrowseButton);
    // "..." says nothing to a screen reader.
    m_sourceBrowseButton->setAccessibleName(QStringLiteral("浏览原数据库"));
    m_targetBrowseButton->setAccessibleName(QStringLiteral("浏览目的数据库"));
    m_okButton = named(new QPushButton(QStringLiteral("确定"), this), "Command3");
    placeTwips(m_okButton, 2460, 1170, 1215, 405);
    m_cancelButton = named(new QPushButton(QStringLiteral("取消"), this), "Command4");
    placeTwips(m_cancelButton, 3840, 1170, 1215, 405);

    connect(m_sourceBrowseButton, &QPushButton::clicked, this, &ComparatorFileChooser::browseSource);
    connect(m_targetBrowseButton, &QPushButton::clicked, this, &ComparatorFileChooser::browseTarget);
    const QString browseKeys = QStringLiteral("按 F4 或 Alt+↓ 浏览，按 Enter 确定");
    browseOnKey(
        m_sourcePathEdit, [this] { browseSource(); }, browseKeys);
    browseOnKey(
        m_targetPathEdit, [this] { browseTarget(); }, browseKeys);
    // Return in a path box is the OK, as in a dialog.
    for (QLineEdit* box : {m_sourcePathEdit, m_targetPathEdit})
        connect(box, &QLineEdit::returnPressed, this, Handler::guarded(this, &ComparatorFileChooser::accept));
    connect(m_okButton, &QPushButton::clicked, this, Handler::guarded(this, &ComparatorFileChooser::accept));
    connect(m_cancelButton, &QPushButton::clicked, this,
            Handler::guarded(this, &ComparatorFileChooser::cancel));
}

void ComparatorFileChooser::load()
{
    m_sourcePathEdit->clear();
    m_targetPathEdit->clear();
    m_sourcePathEdit->setFocus();
    // primaryScreen() can be null when no screen is present; the window then keeps its position.
    // Otherwise its centre is moved onto the centre of the screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ComparatorFileChooser::browseSource()
{
    browseForDatabaseFile(m_sourcePathEdit, QStringLiteral("*.pvq"));
}

void ComparatorFileChooser::browseTarget()
{
    browseForDatabaseFile(m_targetPathEdit, QStringLiteral("*.pvq"));
}

void ComparatorFileChooser::accept()
{
    // The paths are taken as typed, without trimming, so a path of blanks passes the empty checks
    // and fails at the open attempt instead.
    const QString source = m_sourcePathEdit->text();
    const QString target = m_targetPathEdit->text();
    if (source.isEmpty()) {
        Message::warn(QStringLiteral("原数据库为空，请重新定位！"), QStringLiteral("错误"));
        m_sourcePathEdit->setFocus();
        return;
    }
    if (target.isEmpty()) {
        Message::warn(QStringLiteral("目标数据库为空，请重新定位！"), QStringLiteral("错误"));
        m_targetPathEdit->setFocus();
        return;
    }
    // Both files are tried before the comparator is touched: its load would empty the comparison
    // database, and a bad file must change nothing.
    for (QLineEdit* box : {m_sourcePathEdit, m_targetPathEdit}) {
        try {
            // The opened database is not kept; only whether the call throws matters here.
            Maintenance::openRecordDatabase(box->text());
        } catch (const DbError& e) {
            // The report names the file that failed, and focus goes to its box so the user can
            // correct that path.
            Message::notice(fileFailureText(box->text(), e));
            box->setFocus();
            return;
        }
    }
    DataComparator* comparator = Forms::get<DataComparator>();
    try {
        // compareFiles() rebinds both grids and puts the old bindings back if either bind fails,
        // so a failure here leaves the comparator as it was and this window open.
        comparator->compareFiles(source, target);
    } catch (const DbError& e) {
        Message::notice(e.description());
        return;
    }
    comparator->showWindow();
    // Stored only after a successful comparison; importTargetPath() falls back to it when the
    // target grid has no file of its own.
    globals().comparatorTargetPath = target;
    // This window is unloaded before the comparator is activated, so the comparator is the window
    // that keeps the keyboard.
    Forms::unload(this);
    // The keyboard goes on in the comparator rather than wherever the window system puts it.
    comparator->window()->activateWindow();
}

void ComparatorFileChooser::cancel()
{
    // Closing this way does not touch the comparator or the stored target path.
    Forms::unload(this);
}
