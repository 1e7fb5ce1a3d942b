#pragma once

#include "platform/forms.h"

#include <QHash>
#include <array>

class Adodc;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class Recordset;

// The picture browser: 60 built-in package pictures and 20 user picture slots, from which the input
// window's picture code is picked. Closing it by its close box only hides it.
class PictureBrowser : public Form
{
    Q_OBJECT
public:
    PictureBrowser();
    ~PictureBrowser() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // Handlers.
    void Image1_MouseDown(int Index, Qt::MouseButton Button);
    void Image1_DblClick(int Index);
    void Image1_MouseMove(int Index);
    void Image2_MouseDown(int Index, Qt::MouseButton Button);
    void Image2_DblClick(int Index);

    // Whether user slot n holds a picture: its entry names a file other than the placeholder.
    bool slotFilled(int n) const;

    QLabel* Image3; // banner
    QTabWidget* SSTab1;
    std::array<QLabel*, 60> Image1{};
    std::array<QLabel*, 20> Image2{};
    Adodc* Adodc1;

    QMenu* iakj; // built-in pictures
    QAction* enter;
    QAction* dukan;
    QMenu* edit; // user slots
    QAction* del;
    QAction* iaru;
    QAction* tihr;

    // The `pic` entry of each slot as read at load or last written.
    std::array<QString, 20> picFile;
    int selSlot = 0;
    int loadIdx = 0;

public slots:
    void enter_Click();
    void dukan_Click();
    void iaru_Click();
    void tihr_Click();
    void del_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSlots();
    // Refreshes the slot table and makes slot n's row current; throws DbError when it has none.
    Recordset* slotRow(int n);
    // Fills or replaces slot n with a picture file the user chooses.
    void fillSlot(int n);
    void pick(const QString& code);
    QHash<QObject*, int> m_builtIn;
    QHash<QObject*, int> m_slot;
};
