#include "platform/datagrid.h"

#include "platform/controls.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A cell's editor takes what the program's boxes take, and refuses a longer paste as they do.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            limitTextLength(box);
        return editor;
    }
};

QString displayText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        // The general format of the old platform: 1E-05, 1.5, 5.
        return QString::number(v.toDouble(), 'g', 15).toUpper();
    }
    return v.toString();
}

// Typing in Qt's table view searches the rows for a match, which reads every row of a large result
// one page at a time (seconds at a million rows); the record grid has no such search.
class RecordTableView : public QTableView
{
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString&) override {}

protected:
    // A screen reader hears the current cell only while the grid has the focus: a search that moves
    // the current row from a box elsewhere is not announced as if the focus had jumped to the grid.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QTableView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }

    // A cell whose stored text is longer than a box takes is not edited in place: its editor would
    // lay the whole text out, and an edit could only store a text cut to the box's limit.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (index.isValid() && state() != EditingState && opensEditor(trigger, event) &&
            (model()->flags(index) & Qt::ItemIsEditable)) {
            const qsizetype size = model()->data(index, Qt::EditRole).toString().size();
            if (size > kTextBoxLimit) {
                Message::notice(QStringLiteral("这一格的文字有 %1 个字符，修改框最多能容纳 %2 个字符，"
                                               "这一格不能在表格中修改。")
                                    .arg(size)
                                    .arg(kTextBoxLimit));
                return false;
            }
        }
        return QTableView::edit(index, trigger, event);
    }

    // Tab in a cell being edited stores the edit and leaves the grid, as Tab does anywhere in it.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
            QTableView::closeEditor(editor, hint);
            return;
        }
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

private:
    // Whether the trigger is one that opens an editor here: a key opens one only with a character.
    bool opensEditor(EditTrigger trigger, const QEvent* event) const
    {
        if (trigger == AllEditTriggers)
            return true;
        if (!(editTriggers() & trigger))
            return false;
        if (trigger != AnyKeyPressed)
            return true;
        const auto* key =
            event && event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
        return key && !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

QFont gridFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    return f;
}

} // namespace

// ---- RecordsetModel ----

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecordsetModel::recordCount() const
{
    return (m_rs && m_rs->isOpen()) ? m_rs->count() : 0;
}

void RecordsetModel::setRecordset(Recordset* rs)
{
    m_changing = true;
    beginResetModel();
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    if (rs) {
        connect(rs, &Recordset::rowRemoved, this, &RecordsetModel::onRowRemoved);
        connect(rs, &Recordset::rowInserted, this, &RecordsetModel::onRowInserted);
        connect(rs, &Recordset::rowChanged, this, &RecordsetModel::onRowChanged);
        connect(rs, &Recordset::modelReset, this, &RecordsetModel::onReset);
        connect(rs, &QObject::destroyed, this, &RecordsetModel::onReset);
    }
    m_rows = recordCount();
    rebuildFieldMap();
    endResetModel();
    m_changing = false;
}

void RecordsetModel::setColumns(const QVector<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    rebuildFieldMap();
    endResetModel();
}

void RecordsetModel::rebuildFieldMap()
{
    m_fieldIndex.clear();
    const bool open = m_rs && m_rs->isOpen();
    if (m_columns.isEmpty()) {
        if (open) {
            for (int i = 0; i < m_rs->fieldCount(); ++i)
                m_fieldIndex.append(i);
        }
        return;
    }
    for (const Column& c : m_columns)
        m_fieldIndex.append(open ? m_rs->fieldIndex(c.field) : -1);
}

void RecordsetModel::onReset()
{
    m_changing = true;
    beginResetModel();
    m_rows = recordCount();
    rebuildFieldMap();
    endResetModel();
    m_changing = false;
}

void RecordsetModel::onRowRemoved(int row)
{
    if (row < 0 || row >= m_rows) {
        onReset(); // a row the view never had: start again from the recordset
        return;
    }
    m_changing = true;
    beginRemoveRows(QModelIndex(), row, row);
    --m_rows;
    endRemoveRows();
    m_changing = false;
}

void RecordsetModel::onRowInserted(int row)
{
    if (row < 0 || row > m_rows) {
        onReset();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    ++m_rows;
    endInsertRows();
}

void RecordsetModel::onRowChanged(int row)
{
    if (row >= 0 && row < m_rows && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? int(m_fieldIndex.size()) : int(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (!m_rs || !m_rs->isOpen() || index.row() >= m_rows || index.column() >= m_fieldIndex.size())
        return QVariant();
    const int field = m_fieldIndex[index.column()];
    if (field < 0)
        return QString();
    const QString text = displayText(m_rs->value(index.row(), field));
    // Painting a cell lays its text out whole, for every paint, however little of it shows.
    return role == Qt::DisplayRole ? shownText(text) : text;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QVariant();
    if (!m_columns.isEmpty()) {
        if (section >= m_columns.size())
            return QVariant();
        // A screen reader reads the two-line heading as one name.
        const QString caption = m_columns[section].caption;
        return role == Qt::AccessibleTextRole ? QString(caption).remove(QLatin1Char('\n')) : caption;
    }
    if (m_rs && m_rs->isOpen() && section < m_rs->fieldCount())
        return m_rs->fieldNames().at(section);
    return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid() && index.column() < m_fieldIndex.size() &&
        m_fieldIndex[index.column()] >= 0 && m_rs && m_rs->isOpen() && m_rs->updatable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= m_rows)
        return false;
    const QString field = m_rs->fieldNames().at(m_fieldIndex[index.column()]);
    const std::optional<QHash<QString, QVariant>> fields =
        m_editRule ? m_editRule(field, value) : QHash<QString, QVariant>{{field, value}};
    if (!fields)
        return false;
    try {
        m_rs->setPosition(index.row());
        for (auto it = fields->begin(); it != fields->end(); ++it)
            m_rs->setField(it.key(), it.value());
        m_rs->submit();
    } catch (const DbError& e) {
        // The cell shows the stored value again; the user learns why the typed one is not kept.
        m_rs->revert();
        Message::notice(QStringLiteral("修改没有保存：") +
                        (m_rs->database() ? fileFailureText(m_rs->database()->path(), e) : e.cause()));
        return false;
    }
    return true;
}

// ---- DataGrid ----

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_view(new RecordTableView(this)),
      m_model(new RecordsetModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);

    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new CellDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    // Tab and Shift+Tab leave the grid; the arrows, Home/End and the Page keys move within it.
    m_view->setTabKeyNavigation(false);

    // The shared look of record grids: 宋体 9 pt, white on &H00F34956, two-line headings.
    const QFont font = gridFont();
    m_view->setFont(font);
    QPalette pal = m_view->palette();
    const QColor back(86, 73, 243);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::AlternateBase, back);
        pal.setColor(group, QPalette::Text, Qt::white);
    }
    m_view->setPalette(pal);
    QHeaderView* header = m_view->horizontalHeader();
    header->setFont(font);
    header->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    const QFontMetrics fm(font);
    header->setFixedHeight(fm.lineSpacing() * 2 + 8);
    QHeaderView* rows = m_view->verticalHeader();
    rows->setFont(font);
    rows->setMinimumSectionSize(fm.height() + 2);
    rows->setDefaultSectionSize(fm.height() + 6);
    // Every row has the same height, so a jump to any row of a large result measures none.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(16);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        if (m_rs && m_rs->isOpen())
            onRecordsetCurrentChanged(m_rs->position());
    });

    // Mouse events of every part of the grid, in the grid's own coordinates.
    watch(m_caption);
    watch(m_view);
    watch(m_view->viewport());
    watch(m_view->horizontalHeader()->viewport());
    watch(m_view->verticalHeader()->viewport());
    if (auto* corner = m_view->findChild<QAbstractButton*>())
        watch(corner);
}

void DataGrid::watch(QWidget* w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void DataGrid::setDataSource(RecordBinding* binding)
{
    if (m_binding)
        disconnect(m_binding, nullptr, this, nullptr);
    m_binding = binding;
    if (binding) {
        connect(binding, &RecordBinding::refreshed, this, [this](Recordset* rs) { bind(rs); });
        bind(binding->recordsetOrNull());
    } else {
        bind(nullptr);
    }
}

void DataGrid::bind(Recordset* rs)
{
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    if (rs) {
        connect(rs, &Recordset::currentChanged, this, &DataGrid::onRecordsetCurrentChanged);
        connect(rs, &Recordset::readFailed, this, [](const QString& message) {
            Message::notice(QStringLiteral("无法读取记录：") + message +
                            QStringLiteral("\n未能读取的行显示为空，刷新后将重新读取。"));
        });
    }
    m_model->setRecordset(rs);
}

void DataGrid::setColumns(const QVector<RecordsetModel::Column>& columns)
{
    m_model->setColumns(columns);
}

void DataGrid::applyColumnWidths()
{
    const auto columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].widthTwips > 0)
            m_view->setColumnWidth(i, twipsToPx(columns[i].widthTwips));
    }
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

void DataGrid::setCaptionBarVisible(bool visible)
{
    m_caption->setVisible(visible);
}

void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_view->setAccessibleName(caption); // a screen reader names the table by its caption
}

int DataGrid::visibleRows() const
{
    const int first = m_view->rowAt(0);
    if (first < 0)
        return 0;
    int last = m_view->rowAt(m_view->viewport()->height() - 1);
    if (last < 0)
        last = m_model->rowCount() - 1;
    return last - first + 1;
}

void DataGrid::onViewCurrentChanged(const QModelIndex& current)
{
    if (m_syncing || m_model->changingRows() || !current.isValid() || !m_rs || !m_rs->isOpen())
        return;
    m_syncing = true;
    try {
        m_rs->setPosition(current.row());
    } catch (const DbError&) {
        // A pending edit that cannot be saved keeps the recordset where it was.
    }
    m_syncing = false;
}

void DataGrid::onRecordsetCurrentChanged(int row)
{
    if (m_syncing || !m_rs || !m_rs->isOpen())
        return;
    m_syncing = true;
    if (row >= 0 && row < m_rs->count()) {
        const int column = std::max(0, m_view->currentIndex().column());
        m_view->setCurrentIndex(m_model->index(row, column));
    } else {
        m_view->selectionModel()->clearCurrentIndex();
        m_view->clearSelection();
    }
    m_syncing = false;
}

QPoint DataGrid::menuPosition() const
{
    const QRect area = m_view->viewport()->rect();
    const QRect cell = m_view->visualRect(m_view->currentIndex()).intersected(area);
    const QPoint at = cell.isEmpty() ? area.topLeft() : cell.center();
    return m_view->viewport()->mapToGlobal(at);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_view && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Popup::isMenuKey(key)) {
            emit menuKeyPressed(menuPosition());
            return true;
        }
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == 0;
        if (enter && m_view->currentIndex().isValid() &&
            isSignalConnected(QMetaMethod::fromSignal(&DataGrid::returnPressed))) {
            emit returnPressed();
            return true;
        }
    }
    // The window system also reports the Menu key as a context-menu event, before the key itself:
    // the key opens the grid's menu, so this one opens nothing more.
    if (watched == m_view && type == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    auto* me = static_cast<QMouseEvent*>(event);
    if (!w)
        return false;
    // An event a child leaves unhandled goes on to its parent, which is watched too.
    if (type == m_lastType && me->timestamp() == m_lastTimestamp)
        return false;
    m_lastType = type;
    m_lastTimestamp = me->timestamp();

    const QPoint p = w == this ? me->position().toPoint() : w->mapTo(this, me->position().toPoint());
    const int x = pxToTwips(p.x());
    const int y = pxToTwips(p.y());
    switch (type) {
    case QEvent::MouseMove:
        emit mouseMoved(x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit mouseReleased(me->button(), x, y);
        break;
    case QEvent::MouseButtonDblClick:
        if (w == m_view->viewport())
            emit doubleClicked();
        break;
    default:
        break;
    }
    return false;
}
