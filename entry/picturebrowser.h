#pragma once

#include "data/pictureslots.h"
#include "platform/forms.h"

#include <QHash>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

// The picture browser: where the user picks the package picture of the record being typed into the
// input window, from the 60 built-in pictures or from 20 slots holding pictures of the user's own,
// which it also fills, replaces and empties. A pick writes the picture code into the input window.
// It stays loaded once opened: its close box only hides it, so it comes back as it was left.
class PictureBrowser : public Form
{
    Q_OBJECT
public:
    static constexpr int kBuiltInCount = 60;

    PictureBrowser();
    ~PictureBrowser() override;

    void load() override;
    bool queryClose(CloseReason reason) override;

    // Mouse on a built-in picture n. The keyboard does the same on a picture in focus: Return,
    // Enter or Space as the double-click, the Menu key or Shift+F10 as the right button.
    void builtInPressed(int n, Qt::MouseButton button);
    void showInViewer(int n); // the pointer over it, or the focus on it
    // Mouse on user slot n.
    void slotPressed(int n, Qt::MouseButton button);
    void slotDoubleClicked(int n); // picks a filled slot, fills an empty one
    // The picture last pressed in a window of its own ("单独窗体查看").
    void openViewer();

    // Whether user slot n holds a picture: its entry names a file other than the placeholder.
    bool slotFilled(int n) const;
    // The entry of slot n as read at load or last written.
    QString slotFile(int n) const { return m_slotFiles[n]; }
    // The slot last right-clicked, on which the slot menu acts.
    int menuSlot() const { return m_menuSlot; }
    // Whether the table of the user slots is open: it is let go when the browser is closed.
    bool slotTableOpen() const { return m_slotTable.isOpen(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void loadSlots();
    void pickBuiltIn(int n); // double-click: picks it and closes the viewer
    // The menu of built-in picture n, or of slot n, at a point of the screen.
    void openBuiltInMenu(int n, const QPoint& globalPos);
    void openSlotMenu(int n, const QPoint& globalPos);
    void pickPressedBuiltIn();
    void pickMenuSlot();
    void replaceMenuSlot();
    void emptyMenuSlot();
    // Fills or replaces slot n with a picture file the user chooses.
    void fillSlot(int n);
    // Writes the picture code into the input window.
    void pick(const QString& code);
    void hideAfterPick();

    QLabel* m_bannerImage;
    QTabWidget* m_pictureTabs;
    std::array<QLabel*, kBuiltInCount> m_builtInImages{};
    std::array<QLabel*, PictureSlotTable::kCount> m_slotImages{};
    PictureSlotTable m_slotTable;

    QMenu* m_builtInMenu;
    QAction* m_pickAction;
    QAction* m_viewAction;
    QMenu* m_slotMenu;
    QAction* m_emptySlotAction;
    QAction* m_pickSlotAction;
    QAction* m_replaceSlotAction;

    std::array<QString, PictureSlotTable::kCount> m_slotFiles;
    int m_menuSlot = 0;
    QHash<QObject*, int> m_builtIn;
    QHash<QObject*, int> m_slot;
};
