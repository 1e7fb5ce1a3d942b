#pragma once

#include "shell/arrange.h"

#include "platform/forms.h"
#include "workspace/workspace.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

class AxButton;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
enum class Setting;

// The frame of the program. An MDI window whose client area holds the query windows and the input
// window; it has no menu bar: the buttons of the top toolbar drop down its menus, a side toolbar at
// the left edge hides itself unless pinned, and task buttons bring back the open child windows. It
// opens the settings row when it loads, applies what is stored there, and ends the program (with
// the daily backup) when it is closed.
class MainWindow : public Form
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // A child window's task button shows while the window is open.
    void setTaskButtonVisible(Workspace::Child child, bool visible);

    // Opens the settings row and applies it: the values kept for the run, check marks, toolbar colour and
    // pin state, background, then the start window. A damaged row falls back to the stock background.
    void load() override;
    // Every close of the main window asks first; OK ends the program.
    bool queryClose(CloseReason reason) override;
    void aboutToUnload() override;

    // Removes the check marks of the twelve zodiac backgrounds and of the default background.
    void clearBackgroundMarks();

    // Background of the client area: a picture when one is loaded, else the back colour.
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 oleColor);
    bool hasPicture() const { return !m_picture.isNull(); }
    QString picturePath() const { return m_picturePath; }
    // Loads a picture file as the background; false (background unchanged) when it cannot be read.
    bool loadPicture(const QString& path);
    void clearPicture();

    // The double-click on the side toolbar's background: closes the query windows, the input window
    // and the picture browser, then shows the maintenance window modally.
    void openMaintenanceWindow();

    QMdiArea* mdiArea() const { return m_mdiArea; }

    // The exit: saves the pin state, unloads the windows, makes the daily backup and ends the
    // program. Each step's failure is reported and the next step still runs.
    void exitProgram();
    // Unloads the tool and child windows that hold database connections, in a fixed order.
    void unloadWindowsForExit();

    // The toolbar auto-hide rule for a pointer at `x` (twips, or pixels where a surface says so)
    // from the left edge of a surface: shows the side toolbar below 10, hides it from 10 on; does
    // nothing while the toolbar is pinned.
    void toolbarAutoHide(int x);

    // Arranges the child windows shown in the client area.
    void arrange(Arrange::How how);
    // Where the view button's arrange cycle stands.
    int arrangeState() const { return m_arrangeState; }

    // The About box: the splash window without its loading text, with a full bar.
    void showAbout();
    // The input button: the input window re-queried on the user database, with the input hint.
    void openInputWindow();

    // Top toolbar.
    QWidget* topToolbar;
    AxButton* windowsMenuButton;
    AxButton* viewButton; // main part: arrange cycle; drop-down part: the view menu
    AxButton* mergeExportMenuButton;
    AxButton* inputButton;
    AxButton* settingsMenuButton;
    AxButton* helpMenuButton;
    AxButton* taskDivider;
    AxButton* query1TaskButton;
    AxButton* query2TaskButton;
    AxButton* inputTaskButton;
    AxButton* closeAllButton;
    AxButton* minimiseAllButton;
    AxButton* maximiseAllButton;

    // Side toolbar.
    QWidget* sideToolbar;
    AxButton* pinButton;
    AxButton* sideQuery1Button;
    AxButton* sideQuery2Button;
    AxButton* sideSimpleWindowButton;
    AxButton* sideInputButton;
    AxButton* sideComparatorButton;
    AxButton* sideMergeExportButton;
    AxButton* sideAdvancedQueryButton;
    AxButton* sideSettingsButton;
    AxButton* sideExitButton;

    // The hidden top-level menus and their items.
    QMenu* windowsMenu;
    QAction* openQuery1Action;
    QAction* openQuery2Action;
    QAction* simpleWindowAction;
    QAction* openInputAction;
    QAction* exitAction;

    QMenu* viewMenu;
    QAction* tileVerticalAction;
    QAction* tileHorizontalAction;
    QAction* cascadeAction;
    QAction* arrangeIconsAction;

    QMenu* mergeExportMenu;
    QAction* upgradeAction;
    QAction* mergeUserDbAction;
    QAction* exportAction;
    QAction* comparatorAction;

    QMenu* helpMenu;
    QAction* aboutAction;
    QAction* howToUseAction;

    QMenu* settingsMenu;
    QMenu* backgroundMenu;
    QMenu* zodiacMenu;
    QList<QAction*> zodiacActions; // the twelve zodiac backgrounds, in menu order
    QAction* defaultBackgroundAction;
    QAction* clearBackgroundPictureAction;
    QAction* customBackColorAction;
    QAction* customBackgroundPictureAction;
    QMenu* startWindowMenu;
    QAction* startWithQuery1Action;
    QAction* startWithQuery2Action;
    QAction* startWithInputAction;
    QAction* startWithNoneAction;
    QAction* inputHintOption;
    QAction* previewFollowsOption;
    QAction* deleteAfterMergeOption;
    QAction* listOnOpenOption;
    QAction* sortOnOpenOption;
    QAction* dailyBackupOption;
    QAction* codeTablesAction;

    QMenu* sideToolbarMenu;
    QAction* pinToolbarAction;
    QAction* toolbarColorAction;
    QAction* defaultToolbarColorAction;

    QMenu* advancedQueryMenu;
    QAction* advancedQueryOnQuery1Action;
    QAction* advancedQueryOnQuery2Action;
    QAction* advancedQueryOnInputAction;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the three window buttons right-aligned in the top toolbar.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbars();
    // Widens a top-toolbar button too narrow for its caption; the buttons to its right move on.
    void fitTopToolbarCaptions();
    void buildMenus();
    // Pops up a menu for a toolbar button, below the button or at the pointer.
    void popUpBelow(AxButton* button, QMenu* menu, int xOffsetTwips = 0);
    void popUpAtPointer(AxButton* button, QMenu* menu);
    // The open menu holds the pointer, so the button that opened it is never told that the pointer
    // left it; when the menu closes with the pointer elsewhere, the button is told here.
    void menuClosed();
    void releaseChildren();
    void showChild(Form* f);
    Form* activeChild() const;
    // A maximised child whose controls do not fit the client area keeps the size they need, and
    // the client area scrolls; checked once the child's own layout has run.
    void scheduleFitCheck();
    void keepMaximisedChildrenWhole();
    void updateBackground();
    void showPicture(const QPixmap& picture, const QString& path);
    // The side toolbar and its ten buttons take one colour.
    void setToolbarColor(quint32 oleColor);
    // The zodiac background item of a sign (its name in the menu and its picture file).
    QAction* zodiacAction(const QString& sign) const;

    // Steps of load().
    void applySettings();
    void fallBack();
    void useFallbackBackground();
    void showStartWindow(const QString& code);

    // Windows of the query-window menu and the task buttons.
    void openQueryWindow1();
    void openQueryWindow2();
    void openQueryWindow2UnlessLowMemory();
    void openInputWindowFromMenu();
    void showQueryWindow1();
    void showQueryWindow2();
    void showInputWindow();
    void openExportWindow();
    void openCodeTables();
    void openMerge();
    void openUpgrade();
    void openComparator();
    void openComparatorWithFocus();
    void switchToSimpleWindow();
    void closeMainWindow();
    void advancedQueryOnQueryWindow1();
    void advancedQueryOnQueryWindow2();
    void advancedQueryOnInputWindow();

    // Side toolbar: pin and colour.
    void setPinned(bool pinned);
    void togglePinFromButton();
    void togglePinFromMenu();
    void chooseToolbarColor();
    void resetToolbarColor();

    // Arrangement and the window buttons.
    // The child windows shown in the client area, the active one first.
    QList<Form*> shownChildren() const;
    void cascade();
    void tileHorizontally();
    void tileVertically();
    void arrangeIcons();
    void cycleArrangement();
    void closeAllChildren();
    void minimiseAllChildren();
    void maximiseAllChildren();

    // Exit.
    // The exit confirmation; true on OK.
    bool confirmExit();
    void confirmAndExit();

    // Backgrounds. Each choice is stored before it shows; a picture that cannot be loaded or a row
    // that refuses the write is reported and changes nothing.
    void chooseZodiacBackground(QAction* item);
    void useDefaultBackground();
    void clearBackgroundPicture();
    void chooseBackColor();
    void chooseBackgroundPicture();
    // A background change ends with the main window maximised.
    void endMaximised();

    // Option menus and the start-window choice.
    // A check option: Qt has flipped the mark already; writes the value for the new mark, or puts
    // the old mark back when the row cannot take it.
    bool writeOption(QAction* item, Setting setting);
    void saveInputHintOption();
    void savePreviewFollowsOption();
    void saveDeleteAfterMergeOption();
    void saveListOnOpenOption();
    void saveSortOnOpenOption();
    void saveDailyBackupOption();
    // Gives the mark to one of the four start-window items and takes it from the others.
    void markStartWindow(QAction* item);
    void chooseStartWindow(QAction* item, const QString& code);
    void startWithQueryWindow1();
    void startWithQueryWindow2();
    void startWithInputWindow();
    void startWithNoWindow();

    QMdiArea* m_mdiArea;
    quint32 m_backColor = 0xA96D39;
    QPixmap m_picture;
    QString m_picturePath;
    bool m_released = false;
    int m_arrangeState = 0;
    QPointer<AxButton> m_menuButton; // the button whose menu is open
    bool m_fitCheckPending = false;
};
