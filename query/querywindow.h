#pragma once

#include "platform/forms.h"
#include "storage/recordsource.h"
#include "workspace/workspace.h"

#include "query/detailfill.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class RecordBinding;
class DataGrid;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// A query window: the user types a model, searches the system or the user database for it (the
// exact model first, then, when asked, the models containing it) and works on the rows found in the
// grid: details, refresh, delete, list the whole table. The program has two of them, QueryWindow1
// and QueryWindow2, alike in all but layout and a few details; this class holds what they share.
class QueryWindow : public Form, public ResultView
{
    Q_OBJECT
public:
    bool showResult(const QString& path, const RecordSource& source, const QString& dbName) override;
    void present() override;
    bool isMdiChild() const override { return true; }
    bool queryClose(CloseReason reason) override;

    // The layout rule for an outer window size in twips.
    virtual void layoutForOuterSize(int widthTwips, int heightTwips) = 0;

    // Lists the whole table of the chosen database when the setting "list on open" holds 1.
    void reloadList();
    // The whole table again, sorted by model, on the database the window is connected to; a window
    // that has not searched yet lists the one its option buttons choose. A failure is reported and
    // the window keeps what it showed.
    void requeryOrdered();

public slots:
    // The model search: the exact model, then, on the user's word, the models containing it.
    virtual void search() = 0;
    // The models containing the typed one, without asking.
    virtual void extendedSearch() = 0;
    // The whole table of the chosen database.
    void listAll();
    // The detail window on the current row; nothing without rows.
    void showDetails();
    // Opens the parametric query window.
    virtual void openAdvancedQuery() = 0;
    // The pointer moved over a surface that drives the main window's side toolbar.
    void pointerMoved(int xTwips);

protected:
    void resizeEvent(QResizeEvent* event) override;

    // What sets the two windows apart besides their layout.
    struct Traits
    {
        DetailFill::Trim detailTrim;
        RecordSource listAllSource;  // 查看全部数据
        const char* plainSearchName; // the given name of 普通查询
    };
    explicit QueryWindow(const Traits& traits);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Construction steps, called in this order so both windows get the same tab order. Each window
    // builds its own search strip and the frame of the database options in it, and hands them in.
    void buildGrid(const QRect& twips, const QString& caption, const QString& toolTip = QString());
    // The model box; `label`, where the window has one, names it.
    void buildModelEdit(QWidget* strip, const QRect& twips, QLabel* label = nullptr,
                        const QString& toolTip = QString());
    // The two database options in `frame`, 系统数据库 chosen.
    void buildDatabaseOptions(QWidget* frame, const char* systemName, const QRect& systemTwips,
                              const char* userName, const QRect& userTwips);
    // The search, list-all, delete and advanced buttons at the given top-left corners in twips, with
    // the tooltips given (none for a null one).
    void buildButtons(QWidget* strip, const std::array<QPoint, 4>& corners, int heightTwips,
                      const std::array<const char*, 4>& toolTips = {});
    void buildEmblem(QWidget* strip, int left, int top);
    void buildMenus();
    // The handlers both windows connect alike; called once every control exists.
    void connectCommon();

    // For the layout rules, in pixels.
    QSize gridSize() const;
    void resizeGrid(const QSize& size);
    // The four buttons in a row that ends `rightTwips` from the strip's left edge, 100 twips apart.
    void alignButtonsRight(int rightTwips);

    // Rows of the current result; 0 without one.
    int rowCount() const;
    // The search button and Enter in the model box search only while this is on.
    void setSearchEnabled(bool enabled);
    // Connects the window to the chosen database without a query: the next refresh runs the current
    // record source there, and until then the caption keeps naming the database the rows came from.
    void connectToChosenDatabase();

    bool systemDbChosen() const;
    // The exact search of the typed model on the chosen database; false when it could not run
    // (reported, the grid unchanged).
    bool searchTypedModel();
    // The box shows the model as it is searched: in upper case.
    void upperCaseModel();
    // The models containing the typed one on the chosen database.
    void searchSimilar();
    // No typed model: says so and puts the focus on the box; false then.
    bool modelTyped();

    // Shows the parametric query window, loading it when it is not loaded.
    static void showParametricQuery();

    // The other query window when it is open: it follows a delete made here.
    virtual QueryWindow* otherWindow() const = 0;
    // Which of the frame's children this window is (its task button).
    virtual Workspace::Child child() const = 0;

private slots:
    // Runs the current record source again and recounts.
    void refreshList();
    // 删除 in the grid menu: deletes the current row after asking, then refreshes the other query
    // window so that it does not go on showing a deleted record.
    void deleteCurrentRecord();
    // 删除 on the button: the same delete; the other query window is left as it is.
    void deleteCurrentRecordOnly();
    // The grid's menu at a point of the screen (the pointer, or the current cell when opened by key),
    // with 刷新 and 删除 enabled only while there are rows.
    void openGridMenu(const QPoint& globalPos);

private:
    // Opens the detail window on the current row.
    void fillDetailWindow();

    Traits m_traits;
    QLineEdit* m_modelEdit;             // the model to search for
    QRadioButton* m_systemDbOption;     // 系统数据库
    QRadioButton* m_userDbOption;       // 用户数据库
    QPushButton* m_searchButton;        // 开始查询
    QPushButton* m_listAllButton;       // 查看全部数据
    QPushButton* m_deleteButton;        // 删除
    QPushButton* m_advancedQueryButton; // 高级查询
    RecordBinding* m_dataControl;       // the current search: connection, record source, rows
    DataGrid* m_grid;                   // the rows found
    QMenu* m_searchMenu;                // the search button's menu
    QMenu* m_gridMenu;                  // the grid's menu
    QAction* m_refreshAction;
    QAction* m_deleteAction;
};
