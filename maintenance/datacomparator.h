#pragma once

#include "platform/forms.h"

#include <QString>
#include <QVariantList>

class RecordBinding;
class AxButton;
class DataGrid;
class QAction;
class QMenu;
class SplitterBar;

// The data comparator: two record databases side by side, a source grid on the left and a target
// grid on the right, with a splitter bar between them that carries the commands. Opened from the
// main window, by the file chooser and after a merge run that met duplicates.
class DataComparator : public Form
{
    Q_OBJECT
public:
    // The grid the user last released a mouse button on (or went into by Tab, or opened the menu
    // of by key); the refresh and the deletes act on it.
    enum Grid { NoGrid = 0, SourceGrid = 1, TargetGrid = 2 };

    DataComparator();

    bool isMdiChild() const override { return true; }
    // Binds the source grid to the comparison database and empties it; errors leave the grid empty.
    void load() override;
    bool queryClose(CloseReason reason) override;

    // Shows the comparator modeless, loading it first (the main window's menu item).
    static DataComparator* open();
    // The same, and gives it the focus (the side toolbar's button).
    static DataComparator* openWithFocus();
    // The comparator loaded without showing it; a load here keeps the comparison database, which
    // a merge run has just filled.
    static DataComparator* loadKeepingComparison();

    // The source grid on the whole comparison database. Throws DbError; the grid keeps what it showed.
    void showComparisonDatabase();
    // After a merge run: the comparison database on the left, the system database on the right,
    // and the window shown. A file that cannot be opened is reported.
    void showMergeDuplicates();
    // Binds the two grids to two record databases, both or neither: throws DbError and keeps the
    // previous bindings when either file cannot be opened.
    void compareFiles(const QString& sourcePath, const QString& targetPath);

    // The database the import writes into: the file the target grid shows; while it shows none,
    // the file chooser's last target, else the system database.
    QString importTargetPath() const;
    Grid activeGrid() const { return m_activeGrid; }

    int splitterLeft() const { return m_barLeft; }
    int splitterWidth() const { return m_barWidth; }
    bool splitterOpen() const { return m_barWidth == kOpenWidth; }

    static constexpr int kClosedWidth = 80;
    static constexpr int kOpenWidth = 500;
    static constexpr int kKeyStep = 300;

public slots:
    // The splitter bar's double-click: the bar widens and shows its buttons.
    void openSplitter();
    void closeSplitter();
    // Return or Space on the bar: it opens with the keyboard on its first button, or closes.
    void toggleSplitterByKey();
    // Moves the splitter bar while the left button alone is down; x is the pointer in the bar.
    void dragSplitter(Qt::MouseButtons buttons, int xTwips);
    // The drag's move by a distance: Left and Right on the bar move it by kKeyStep.
    void moveSplitterBy(int twips);
    // The source grid's current record into the import target, after the duplicate test.
    void importCurrentRecord();
    // The deletes and the refresh act on the grid last clicked.
    void deleteAllRecords();
    void refreshActiveGrid();
    // A mouse button released on a grid: that grid becomes the one the commands act on; the right
    // button opens its menu. Tab or Shift+Tab into a grid makes it the one too, as a click would.
    void gridMouseReleased(Grid grid, Qt::MouseButton button);

private slots:
    void chooseFiles();
    // After a delete in the source grid: the target grid shows the duplicates of the new current
    // source record.
    void showDuplicatesOfCurrent();
    void deleteCurrentRecord();
    // The Menu key or Shift+F10 in a grid: that grid becomes the one the commands act on, and its
    // menu opens at its current cell.
    void gridMenuKey(Grid grid, const QPoint& globalPos);
    void pointerMoved(int xTwips);
    void openGridMenu(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RecordBinding* m_sourceData; // Adodc1
    RecordBinding* m_targetData; // Adodc2
    DataGrid* m_sourceGrid;
    DataGrid* m_targetGrid;
    SplitterBar* m_splitterBar;
    AxButton* m_chooseFilesButton;
    AxButton* m_importButton;
    AxButton* m_deleteOneButton;
    AxButton* m_deleteAllButton;
    AxButton* m_restoreButton;
    QMenu* m_gridMenu;
    QAction* m_refreshAction;
    QAction* m_deleteAction;
    QAction* m_deleteAllAction;

    // The layout rule for an outer window size in twips, kept inside the window's client area;
    // false when a grid would get a width below 0 (that value is then left as it was).
    bool layoutForOuterSize(int widthTwips, int heightTwips, bool dragging = false);
    QSize outerSizeTwips() const;
    void relayout(bool dragging = false);
    RecordBinding* dataOf(Grid grid) const;
    // Binds the target grid to the import target and shows the source record's duplicates there.
    // Throws DbError; the target grid then keeps what it showed.
    int findDuplicates(const QVariantList& record);

    Grid m_activeGrid = NoGrid;
    int m_barLeft = 3900;
    int m_barTop = -30;
    int m_barWidth = kClosedWidth;
};
