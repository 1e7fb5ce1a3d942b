#include "entry/lookuppanel.h"

#include "core/dbfiles.h"
#include "entry/codegrid.h"
#include "entry/fieldkeys.h"
#include "entry/fitting.h"
#include "entry/uppercase.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/maxlengthtextedit.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"
#include "workspace/querylisting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

LookUpPanel::LookUpPanel(QWidget* parent, const Names& names, const QString& codeCaption,
                         CodeTables::Table (*table)(), const QString& defaultText)
    : QGroupBox(parent), m_table(table), m_defaultText(defaultText)
{
    m_codes = named(new RecordBinding(this), names.binding);
    // Opaque, so that the fields beneath do not show through.
    setObjectName(QString::fromUtf8(names.panel));
    setAutoFillBackground(true);
    m_caption = named(new QLabel(codeCaption, this), names.caption);
    m_code = named(new QLineEdit(this), names.code);
    m_caption->setBuddy(m_code);
    m_close = named(new QPushButton(QStringLiteral("X"), this), names.close);
    m_grid = named(new DataGrid(this), names.grid);
    const QString textColumn = m_table().textColumn;
    m_grid->setColumns(
        {{QStringLiteral("缩写"), CodeTables::codeColumn(), 600}, {textColumn, textColumn, 2400}});
    m_grid->setDataSource(m_codes);
    hide();
    raise();
    showWholeCodeTexts(m_grid);

    connect(m_grid, &DataGrid::doubleClicked, this, Handler::guarded(this, &LookUpPanel::appendChosen));
    connect(m_close, &QPushButton::clicked, this, &LookUpPanel::dismiss);
    for (QWidget* w : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_close),
                       static_cast<QWidget*>(m_grid->view())})
        w->installEventFilter(this);
    // For screen readers: "X" says nothing, and the grid shows no caption.
    m_close->setAccessibleName(QStringLiteral("关闭"));
    m_grid->view()->setAccessibleName(textColumn);
}

LookUpPanel::~LookUpPanel() = default;

void LookUpPanel::serve(MaxLengthTextEdit* field, QWidget* previous, QWidget* next)
{
    m_field = field;
    m_previous = previous;
    m_next = next;
    // Code box, close button, codes, then the fields below the field.
    setTabOrder(field, m_code);
    setTabOrder(m_code, m_close);
    setTabOrder(m_close, m_grid->view());
}

void LookUpPanel::place(int left, int top, int width, int height)
{
    placeTwips(this, left, top, width, height);
    const int codeLeft = wholePixels(std::max(1410, 60 + neededTwips(m_caption) + 15));
    const int closeLeft = width - 420;
    placeTwips(m_caption, 60, 195, codeLeft - 75, 255);
    placeTwips(m_code, codeLeft, 150, closeLeft - 90 - codeLeft, 315);
    placeTwips(m_close, closeLeft, 150, 315, 315);
    placeTwips(m_grid, 60, 555, width - 120, height - 555 - 90);
}

void LookUpPanel::listCodes()
{
    m_codes->setConnectionString(DbFiles::connectionString(m_table().path));
    m_codes->setRecordSource(CodeTables::all());
    m_codes->refresh();
}

void LookUpPanel::open()
{
    try {
        listCodes();
    } catch (const DbError&) {
        // A code table that cannot be read leaves the panel empty; codes then go in as typed. The input
        // window told the table when it loaded.
    }
    show();
    m_code->clear();
    m_code->setFocus();
}

void LookUpPanel::dismiss()
{
    hide();
    m_next->setFocus();
}

void LookUpPanel::closeCodes()
{
    m_codes->closeRecordset();
}

bool LookUpPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_code) {
        bool used = false;
        Handler::run([&] { used = codeKey(static_cast<QKeyEvent*>(event)); });
        if (used)
            return true;
    } else if (event->type() == QEvent::KeyPress && watched == m_grid->view()) {
        // Return on a row appends it, as a double-click does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Handler::run([this] { appendChosen(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Left by Tab or Shift+Tab, the panel closes, so that it does not cover the field the focus
        // went to.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !(now && isAncestorOf(now)))
            hide();
    }
    return QGroupBox::eventFilter(watched, event);
}

bool LookUpPanel::codeKey(const QKeyEvent* key)
{
    // Shift+Tab goes back past the field, which would only hand the focus to this code box again.
    if (key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
        m_previous->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Alt+C, and nothing but Alt: the field is emptied. Any other Alt key does nothing here.
    if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
        m_field->clear();
        return true;
    }
    if (isAltCharacter(key))
        return true;
    if (key->key() == Qt::Key_Escape) {
        dismiss();
        return true;
    }
    if (!isEnter(key))
        return false;
    if (m_code->text().isEmpty()) {
        if (!m_field->toPlainText().isEmpty())
            dismiss();
        else
            m_code->setText(m_defaultText);
        return true;
    }
    m_code->setText(upperCaseLatin(m_code->text()));
    // An empty code table: nothing is looked up or appended.
    if (!QueryListing::hasRows(m_codes))
        return true;
    QString piece = m_code->text();
    try {
        // A code matches only itself, whatever its case; the first row found counts.
        if (const std::optional<QString> found =
                CodeTables::textOf(*m_codes->connection(), m_table(), m_code->text().trimmed()))
            piece = *found;
    } catch (const DbError&) {
        // The table cannot be read now: the code goes in as typed, as for an unknown code.
    }
    append(piece);
    m_code->clear();
    relistQuietly();
    return true;
}

void LookUpPanel::appendChosen()
{
    QString piece = m_code->text();
    if (QueryListing::hasRows(m_codes)) {
        try {
            Recordset* rs = m_codes->recordset();
            if (rs->beforeFirst() || rs->atEnd())
                rs->first();
            piece = rs->text(m_table().textColumn);
        } catch (const DbError&) {
            // The row cannot be read: nothing is appended.
            piece.clear();
        }
    }
    append(piece);
    m_code->setFocus();
    m_code->clear();
    relistQuietly();
}

void LookUpPanel::append(const QString& piece)
{
    // Pieces joined by the full-width comma; an empty piece adds nothing, and one the field cannot
    // hold is refused, however long the code typed or pasted into the code box.
    if (!piece.isEmpty())
        m_field->appendWithin(piece, QStringLiteral("，"));
}

void LookUpPanel::relistQuietly()
{
    try {
        m_codes->refresh();
    } catch (const DbError&) {
        // The grid keeps the rows it listed; they are the same table's.
    }
}
