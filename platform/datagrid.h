#pragma once

#include "storage/recordbinding.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// Table model over a recordset. It has every row of the result from the start (the recordset holds
// their row ids), and reads values only for the rows the view asks for, a page at a time, so the last
// of a million rows is as near as the first. Null shows as empty text.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption; // may hold "\n" for a two-line heading
        QString field;   // column of the recordset
        int widthTwips = 0;
    };

    explicit RecordsetModel(QObject* parent = nullptr);
    void setRecordset(Recordset* rs);
    Recordset* recordset() const { return m_rs; }
    // An empty column list shows every field of the recordset under its own name.
    void setColumns(const QVector<Column>& columns);
    QVector<Column> columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Editable cells write through the recordset at once (the row's update); a value the database
    // refuses leaves the row as it was.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void setEditable(bool editable) { m_editable = editable; }
    // What an edited cell writes into its row, in one update: its field and value, or more fields
    // where other columns follow it; nothing when the edit is refused (the rule has said why, and the
    // cell keeps its value). Without a rule a cell writes its own field alone.
    using EditRule =
        std::function<std::optional<QHash<QString, QVariant>>(const QString& field, const QVariant& value)>;
    void setEditRule(EditRule rule) { m_editRule = std::move(rule); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    int recordCount() const; // 0 without an open recordset
    // True while rows are being removed or the model resets: the view then moves its current
    // index on its own, and the recordset, not the view, decides the current row.
    bool changingRows() const { return m_changing; }

private:
    void rebuildFieldMap();
    void onRowRemoved(int row);
    void onRowInserted(int row);
    void onRowChanged(int row);
    void onReset();
    QPointer<Recordset> m_rs;
    QVector<Column> m_columns;
    QVector<int> m_fieldIndex;
    // The rows the view knows of: the recordset's count, except while a change is being announced.
    int m_rows = 0;
    bool m_changing = false;
    bool m_editable = false;
    EditRule m_editRule;
};

// The record grid: a caption bar over a table showing a record binding's rows. The grid and the
// recordset share one current row. Shared look: 宋体 9 pt, white on &H00F34956, two-line headings.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(RecordBinding* binding);
    RecordBinding* dataSource() const { return m_binding; }
    void setColumns(const QVector<RecordsetModel::Column>& columns);
    // Lets the user type into the cells (a double-click, F2 or a key starts the edit).
    void setEditable(bool editable);
    void setEditRule(RecordsetModel::EditRule rule) { m_model->setEditRule(std::move(rule)); }

    QString caption() const;
    void setCaption(const QString& caption);
    // A grid without a caption shows no caption bar at all.
    void setCaptionBarVisible(bool visible);

    QTableView* view() const { return m_view; }
    RecordsetModel* model() const { return m_model; }
    int visibleRows() const; // rows the view shows now

signals:
    void doubleClicked();
    // Return or Enter on the current row, which a window takes as the double-click; a grid that
    // nobody listens to leaves the key to its window.
    void returnPressed();
    void mouseReleased(Qt::MouseButton button, int xTwips, int yTwips);
    void mouseMoved(int xTwips, int yTwips);
    // The Menu key or Shift+F10 in the grid: its menu opens at globalPos, on the current cell, as the
    // right button's opens at the pointer.
    void menuKeyPressed(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(Recordset* rs);
    void applyColumnWidths();
    void onViewCurrentChanged(const QModelIndex& current);
    void onRecordsetCurrentChanged(int row);
    void watch(QWidget* w);
    // Where a menu opened by key belongs: the current cell, or the grid's top left without one.
    QPoint menuPosition() const;
    QLabel* m_caption;
    QTableView* m_view;
    RecordsetModel* m_model;
    QPointer<RecordBinding> m_binding;
    QPointer<Recordset> m_rs;
    bool m_syncing = false;
    QEvent::Type m_lastType = QEvent::None; // one mouse event may reach several watched widgets
    quint64 m_lastTimestamp = 0;
};
