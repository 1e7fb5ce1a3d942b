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

    // Mouse on a built-in picture n.
    void builtInPressed(int n, Qt::MouseButton button);
    void pickBuiltIn(int n); // double-click: picks it and closes the viewer
    void showInViewer(int n);
    // Mouse on user slot n.
    void slotPressed(int n, Qt::MouseButton button);
    void slotDoubleClicked(int n); // picks a filled slot, fills an empty one

    // Whether user slot n holds a picture: its entry names a file other than the placeholder.
    bool slotFilled(int n) const;

    QLabel* bannerImage;
    QTabWidget* pictureTabs;
    std::array<QLabel*, kBuiltInCount> builtInImages{};
    std::array<QLabel*, PictureSlotTable::kCount> slotImages{};
    PictureSlotTable slotTable;

    QMenu* builtInMenu;
    QAction* pickAction;
    QAction* viewAction;
    QMenu* slotMenu;
    QAction* emptySlotAction;
    QAction* pickSlotAction;
    QAction* replaceSlotAction;

    // The entry of each slot as read at load or last written.
    std::array<QString, PictureSlotTable::kCount> slotFiles;
    int menuSlot = 0; // the slot last right-clicked, on which the slot menu acts

public slots:
    void pickPressedBuiltIn();
    void openViewer();
    void pickMenuSlot();
    void replaceMenuSlot();
    void emptyMenuSlot();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void loadSlots();
    // Fills or replaces slot n with a picture file the user chooses.
    void fillSlot(int n);
    void pick(const QString& code);
    QHash<QObject*, int> m_builtIn;
    QHash<QObject*, int> m_slot;
};
