#pragma once

#include "platform/forms.h"

#include <QPixmap>

class Adodc;
class AxButton;
class QAction;
class QMdiArea;
class QMenu;

// The main window: an MDI frame with a top toolbar whose buttons drop down its hidden menus, a
// side toolbar at the left edge, task buttons for the child windows and the settings connection.
class MainWindow : public Form
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    void Form_Load() override; // MDIForm_Load
    // MDIForm_QueryUnload: every close of the main window asks first; OK ends the program.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload() override;
    void Form_Resize() override; // MDIForm_Resize: keeps the window buttons right-aligned

    // Removes the check marks of the twelve zodiac items and of `defule`.
    void clspic();

    // Background of the client area: a picture when one is loaded, else the back colour.
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 oleColor);
    bool hasPicture() const { return !m_picture.isNull(); }
    QString picturePath() const { return m_picturePath; }
    // Loads a picture file as the background; false (background unchanged) when it cannot be read.
    bool loadPicture(const QString& path);
    void clearPicture();

    QMdiArea* mdiArea() const { return m_mdiArea; }

    // The exit: saves the pin state, unloads the windows, makes the daily backup and ends the
    // program. Each step's failure is reported and the next step still runs.
    void endever();
    // Unloads the tool and child windows that hold database connections, in a fixed order.
    void endall();

    // The toolbar auto-hide rule for a pointer at `x` (twips, or pixels where a surface says so)
    // from the left edge of a surface: shows the side toolbar below 10, hides it from 10 on; does
    // nothing while the toolbar is pinned.
    void toolbarAutoHide(int x);

    // Applies one of the old arrangements (Arrange::How) to the child windows.
    void Arrange(int how);
    int arrangeState() const { return m_arrangeState; }

    // Top toolbar.
    QWidget* Picture1;
    AxButton* axButton1;
    AxButton* axButton2;
    AxButton* axButton3;
    AxButton* axButton4;
    AxButton* axButton9;
    AxButton* axButton5;
    AxButton* axButton22;
    AxButton* axButton10; // task buttons
    AxButton* axButton11;
    AxButton* axButton12;
    AxButton* axButton6; // window buttons
    AxButton* axButton7;
    AxButton* axButton8;

    // Side toolbar.
    QWidget* Picture2;
    AxButton* axButton13; // pin
    AxButton* axButton14;
    AxButton* axButton15;
    AxButton* axButton23;
    AxButton* axButton16;
    AxButton* axButton21;
    AxButton* axButton17;
    AxButton* axButton18;
    AxButton* axButton20;
    AxButton* axButton19;

    // The hidden top-level menus and their items.
    QMenu* iaxp;
    QAction* win1;
    QAction* win2;
    QAction* easyform;
    QAction* inform;
    QAction* tviu;

    QMenu* uitu;
    QAction* ivvi;
    QAction* uvpy;
    QAction* cgdx;
    QAction* ispl;

    QMenu* edit;
    QAction* uqtedate;
    QAction* inuser;
    QAction* outdata;
    QAction* databijiao;

    QMenu* help;
    QAction* about;
    QAction* us;

    QMenu* s;
    QMenu* setformbp;
    QMenu* xyzo;
    QAction* byz;
    QAction* myz;
    QAction* sizz;
    QAction* rmz;
    QAction* txz;
    QAction* jxz;
    QAction* cnz;
    QAction* syz;
    QAction* shzz;
    QAction* spz;
    QAction* tpz;
    QAction* jnz;
    QAction* defule;
    QAction* clsfbpic;
    QAction* userfcolor;
    QAction* useryi;
    QMenu* sw;
    QAction* iaxpo;
    QAction* iaxpt;
    QAction* datai;
    QAction* nonewin;
    QAction* ynmsg;
    QAction* setpiczd;
    QAction* hbdel;
    QAction* alwayseasy;
    QAction* ynindex;
    QAction* yntoday;
    QAction* userset;

    QMenu* settoolbar;
    QAction* fixtoolbar;
    QAction* settbc;
    QAction* dcolor;

    QMenu* gkji;
    QAction* win1kj;
    QAction* win2kj; // win2看
    QAction* userkj;

public slots:
    void about_Click();

    void axButton1_Click();
    void axButton2_DropDown();
    void axButton3_Click();
    void axButton5_Click();
    void axButton9_Click();
    void axButton17_Click();
    void axButton18_Click();
    void axButton20_Click();

    void win1_Click();
    void win2_Click();
    void axButton14_Click();
    void axButton15_Click();
    void axButton10_Click();
    void axButton11_Click();
    void axButton12_Click();
    void axButton4_Click();
    void axButton16_Click();
    void inform_Click();
    void easyform_Click();
    void axButton23_Click();
    void tviu_Click();
    void us_Click();

    void win1kj_Click();
    void win2kj_Click(); // win2看_Click
    void userkj_Click();

    // Windows of the maintenance tools; they open here once those windows exist.
    void inuser_Click();
    void uqtedate_Click();
    void outdata_Click();
    void databijiao_Click();
    void axButton21_Click();
    void userset_Click();

    // Side toolbar: pin, colour, right-button menu, double-click.
    void axButton13_Click();
    void fixtoolbar_Click();
    void settbc_Click();
    void dcolor_Click();
    void Picture2_MouseDown(Qt::MouseButton button);
    void Picture2_DblClick();
    void MDIForm_MouseMove(int xTwips, int yTwips);

    // Arrangement and the window buttons.
    void cgdx_Click();
    void uvpy_Click();
    void ivvi_Click();
    void ispl_Click();
    void axButton2_Click();
    void axButton6_Click();
    void axButton7_Click();
    void axButton8_Click();

    // Exit button.
    void axButton19_Click();

    // Option menus and the start-window choice.
    void ynmsg_Click();
    void setpiczd_Click();
    void hbdel_Click();
    void alwayseasy_Click();
    void ynindex_Click();
    void yntoday_Click();
    void iaxpo_Click();
    void iaxpt_Click();
    void datai_Click();
    void nonewin_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbars();
    void buildMenus();
    void releaseChildren();
    void showChild(Form* f);
    Form* activeChild() const;
    void updateBackground();
    // The side toolbar and its ten buttons take one colour.
    void setToolbarColor(quint32 oleColor);
    // Steps of the Load.
    void applySettings();
    void fallBack();
    void useFallbackBackground();
    void showStartWindow(const QString& showwin);
    // The child windows shown in the client area, the active one first.
    QList<Form*> shownChildren() const;
    // A check option: Qt has flipped the mark already; writes the value for the new mark, or puts
    // the old mark back when the row cannot take it.
    bool writeOption(QAction* item, const QString& column, const QVariant& on, const QVariant& off);
    void chooseStartWindow(QAction* item, const QString& code);
    // The exit confirmation; true on OK.
    bool confirmExit();
    void setPinned(bool pinned);

    QMdiArea* m_mdiArea;
    quint32 m_backColor = 0xA96D39;
    QPixmap m_picture;
    QString m_picturePath;
    bool m_released = false;
    int m_arrangeState = 0;
};
