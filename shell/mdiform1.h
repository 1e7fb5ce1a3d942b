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
class MDIForm1 : public Form
{
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    void Form_Load() override; // MDIForm_Load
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

    // The input hint: "您最后输入的数据是" (with a full-width colon from the input button) and the
    // model last entered, while the hint is on and there is a text to show.
    void showInputHint(bool withColon);

    // The settings connection.
    Adodc* Adodc1;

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

    QMdiArea* m_mdiArea;
    quint32 m_backColor = 0xA96D39;
    QPixmap m_picture;
    QString m_picturePath;
    bool m_released = false;
};
