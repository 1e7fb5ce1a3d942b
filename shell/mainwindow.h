#pragma once

#include "shell/arrange.h"

#include "platform/forms.h"
#include "workspace/workspace.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

class AxButton;
class DbError;
class QAction;
class QMdiArea;
class QMenu;
enum class Setting;

// The frame of the program. An MDI window whose client area holds the query windows and the input
// window; it has no menu bar: the buttons of the top toolbar drop down its menus, a side toolbar at
// the left edge hides itself unless pinned, and task buttons bring back the open child windows. It
// opens the settings row when it loads, applies what is stored there, and ends the program (with
// the daily backup) when it is closed.
//
// Its parts live in files of their own: the toolbar and menu tables in mainwindowmenus.cpp, the
// side toolbar's pin, auto-hide and colour in sidetoolbar.cpp, the background in background.cpp,
// the arrangement of the child windows in arrange.cpp, the option menus in options.cpp.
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

    // Background of the client area: a picture when one is loaded, else the back colour.
    quint32 backColor() const { return m_backColor; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QString picturePath() const { return m_picturePath; }

    // The toolbar auto-hide rule for a pointer at `x` (twips, or pixels where a surface says so)
    // from the left edge of a surface: shows the side toolbar below 10, hides it from 10 on; does
    // nothing while the toolbar is pinned.
    void toolbarAutoHide(int x);

    // Where the view button's arrange cycle stands.
    int arrangeState() const { return m_arrangeState; }

    // The About box: the splash window without its loading text, with a full bar.
    void showAbout();
    // The input button: the input window re-queried on the user database, with the input hint.
    void openInputWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the three window buttons right-aligned in the top toolbar.
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr quint32 kDefaultBackColor = 0xA96D39;
    static constexpr quint32 kToolbarDesignColor = 0x80000000;

    // Toolbars and menus (mainwindowmenus.cpp).
    void buildToolbars();
    // Widens a top-toolbar button too narrow for its caption; the buttons to its right move on.
    void fitTopToolbarCaptions(const QList<AxButton*>& buttons);
    void buildMenus();
    // Pops up a menu for a toolbar button: below the button (top toolbar), or at the pointer and, for
    // a button pressed by key, at the button (side toolbar).
    void popUpBelow(AxButton* button, QMenu* menu, int xOffsetTwips = 0);
    void popUpForButton(AxButton* button, QMenu* menu);
    // The open menu holds the pointer, so the button that opened it is never told that the pointer
    // left it; when the menu closes with the pointer elsewhere, the button is told here.
    void menuClosed();

    // Client area.
    void releaseChildren();
    void showChild(Form* f);
    Form* activeChild() const;
    // A maximised child whose controls do not fit the client area keeps the size they need, and
    // the client area scrolls; checked once the child's own layout has run.
    void scheduleFitCheck();
    void keepMaximisedChildrenWhole();
    void maximiseNextChild();

    // Steps of load().
    void applySettings();
    void showStartWindow(const QString& code);

    // Windows of the menus, the toolbars and the task buttons.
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
    // The double-click on the side toolbar's background: closes the query windows, the input window
    // and the picture browser, then shows the maintenance window modally.
    void openMaintenanceWindow();

    // Exit.
    // The exit confirmation; true on OK.
    bool confirmExit();
    void confirmAndExit();
    // The exit: saves the pin state, unloads the windows, makes the daily backup and ends the
    // program. Each step's failure is reported and the next step still runs.
    void exitProgram();
    // Unloads the tool and child windows that hold database connections, in a fixed order.
    void unloadWindowsForExit();

    // Side toolbar (sidetoolbar.cpp): pin and colour.
    // The side toolbar and its ten buttons take one colour.
    void setToolbarColor(quint32 oleColor);
    // The pin button's caption and pressed state and the menu's check mark for a pin state.
    void showPinState(bool pinned);
    void setPinned(bool pinned);
    void togglePinFromButton();
    void togglePinFromMenu();
    void chooseToolbarColor();
    void resetToolbarColor();

    // Background (background.cpp).
    void setBackColor(quint32 oleColor);
    // Loads a picture file as the background; false (background unchanged) when it cannot be read.
    bool loadPicture(const QString& path);
    void showPicture(const QPixmap& picture, const QString& path);
    void clearPicture();
    void updateBackground();
    // Removes the check marks of the twelve zodiac backgrounds and of the default background.
    void clearBackgroundMarks();
    // The zodiac background item of a sign (its name in the menu and its picture file).
    QAction* zodiacAction(const QString& sign) const;
    // The stored background at load: the picture path (or "0") and the back colour, with their
    // check marks. Throws DbError when the row cannot be read or written.
    void applyBackground(const QString& picture);
    // The stock background for this run, when the stored one cannot be shown.
    void useFallbackBackground();
    // The stock background stored as well, after a damaged row.
    void fallBack();
    // Each choice is stored before it shows; a picture that cannot be loaded or a row that refuses
    // the write is reported and changes nothing.
    void chooseZodiacBackground(QAction* item);
    void useDefaultBackground();
    void clearBackgroundPicture();
    void chooseBackColor();
    void chooseBackgroundPicture();
    // A background change ends with the main window maximised.
    void endMaximised();

    // Arrangement and the window buttons (arrange.cpp).
    // The child windows shown in the client area, the active one first.
    QList<Form*> shownChildren() const;
    void arrange(Arrange::How how);
    void cascade();
    void tileHorizontally();
    void tileVertically();
    void arrangeIcons();
    void cycleArrangement();
    void closeAllChildren();
    void minimiseAllChildren();
    void maximiseAllChildren();

    // Option menus and the start-window choice (options.cpp).
    // A setting that the row would not take: the user learns that the choice is not kept.
    static void reportSettingNotSaved(const DbError& e);
    // A check option: Qt has flipped the mark already; writes the value for the new mark, or puts
    // the old mark back when the row cannot take it.
    bool writeOption(QAction* item, Setting setting);
    // A colour setting chosen in the colour dialog, which starts at the colour shown: written into the
    // row, then shown by `apply`. A cancel, or a row that refuses the write, changes nothing.
    void chooseColorSetting(Setting setting, quint32 shown, void (MainWindow::*apply)(quint32));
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

    // The controls the window's code works on; tests find every control by its given name.
    QWidget* m_topToolbar;
    AxButton* m_viewButton; // main part: arrange cycle; drop-down part: the view menu
    AxButton* m_query1TaskButton;
    AxButton* m_query2TaskButton;
    AxButton* m_inputTaskButton;
    AxButton* m_closeAllButton;
    AxButton* m_minimiseAllButton;
    AxButton* m_maximiseAllButton;
    QWidget* m_sideToolbar;
    AxButton* m_pinButton;

    // The hidden top-level menus, popped up by the toolbar buttons.
    QMenu* m_windowsMenu;
    QMenu* m_viewMenu;
    QMenu* m_mergeExportMenu;
    QMenu* m_helpMenu;
    QMenu* m_settingsMenu;
    QMenu* m_sideToolbarMenu;
    QMenu* m_advancedQueryMenu;
    // The items whose marks the window sets.
    QList<QAction*> m_zodiacActions; // the twelve zodiac backgrounds, in menu order
    QAction* m_defaultBackgroundAction;
    QAction* m_startWithQuery1Action;
    QAction* m_startWithQuery2Action;
    QAction* m_startWithInputAction;
    QAction* m_startWithNoneAction;
    QAction* m_inputHintOption;
    QAction* m_previewFollowsOption;
    QAction* m_deleteAfterMergeOption;
    QAction* m_listOnOpenOption;
    QAction* m_sortOnOpenOption;
    QAction* m_dailyBackupOption;
    QAction* m_pinToolbarAction;

    QMdiArea* m_mdiArea;
    quint32 m_backColor = kDefaultBackColor;
    QPixmap m_picture;
    QString m_picturePath;
    bool m_released = false;
    int m_arrangeState = 0;
    QPointer<AxButton> m_menuButton; // the button whose menu is open
    bool m_fitCheckPending = false;
};
