/*
 * Shows the results of a model search one record at a time in a fixed-size window. The constructor
 * registers a caption and a read-only box for each column in m_fields, lays them out in two grids
 * above a search strip, and connects the strip's controls. search binds m_dataControl through
 * QueryListing to the chosen database, then showCurrentRecord copies the recordset's current row
 * into the boxes. showPrevious and showNext move that cursor and show the row again. load records
 * whether the screen could hold the main window; aboutToUnload uses that to either show the main
 * window or end the program.
 */
#include "query/simplewindow.h"

#include "workspace/querylisting.h"
#include "workspace/workspace.h"

#include "core/caption.h"
#include "core/transistor.h"
#include "data/records.h"

#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/sysinfo.h"
#include "platform/units.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <array>

namespace {
QLineEdit* readOnlyLine(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setEnabled(false);
    // Disabled so that nothing can be typed, but the record stays legible.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    box->setPalette(pal);
    return box;
}

// A box for long values: read-only rather than disabled, so it can still scroll and take the
// focus. Tab moves the focus on instead of typing a tab, so the tab order passes through it.
QPlainTextEdit* readOnlyText(QWidget* parent, const char* name)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return box;
}

// A label carrying the given object name, used as the caption before each box.
QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}
} // namespace

SimpleWindow::SimpleWindow()
{
    setObjectName(QStringLiteral("easy"));
    setWindowTitle(QStringLiteral("简单窗体"));
    // Only minimise and close buttons are given, which fits the fixed size set next.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(7920), twipsToPx(5820));
    // Centres the window on the primary screen; when there is no screen, the window keeps its
    // default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Holds the connection and the recordset that paging moves through; queryClose closes the
    // recordset.
    m_dataControl = named(new RecordBinding(this), "Adodc1");

    using namespace Transistor;
    // Each caption before its box, the boxes in the order the focus walks them.
    QLabel* title = caption(this, "Label14", QStringLiteral("元器件类型："));
    // The component type is shown in a label rather than a box and stays empty until a record is
    // shown.
    auto* componentTypeDisplay = caption(this, "Label15", QString());
    m_fields.add(ComponentType, title, componentTypeDisplay);
    // One entry per remaining column: its caption label, caption text, box name and whether the
    // box is multi-line.
    const struct
    {
        Column column;
        const char* labelName;
        const char* caption;
        const char* boxName;
        bool tall; // a text box of several lines
    } fields[] = {
        {Model, "Label1", "型号：", "Text1", false},
        {Maker, "Label2", "生产厂家：", "Text2", true},
        {Material, "Label3", "制作材料：", "Text3", false},
        {Characteristic, "Label4", "性质：", "Text4", false},
        {Package, "Label5", "封装形式：", "Text5", false},
        {Voltage, "Label6", "极限工作电压：", "Text6", false},
        {Current, "Label7", "最大电流允许值：", "Text7", false},
        {Power, "Label8", "最大耗散功率：", "Text8", false},
        {Gain, "Label9", "放大倍数：", "Text9", false},
        {Frequency, "Label10", "最大工作频率：", "Text10", false},
        {Pins, "Label11", "引脚数：", "Text11", false},
        {Replacements, "Label12", "可代换型号：", "Text12", true},
        {Remarks, "Label13", "备注：", "Text14", true},
    };
    for (const auto& f : fields) {
        QLabel* label = caption(this, f.labelName, QString::fromUtf8(f.caption));
        // The cast gives both branches of the conditional the common type QWidget*.
        m_fields.add(f.column, label,
                     f.tall ? static_cast<QWidget*>(readOnlyText(this, f.boxName))
                            : readOnlyLine(this, f.boxName));
    }

    // Two columns, each its own grid, so that a tall box in one does not stretch a row of the
    // other. Captions stand beside the first line of their box.
    auto column = [this](std::initializer_list<Column> columns) {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(4);
        int row = 0;
        for (const Column c : columns) {
            QWidget* box = m_fields.box(c);
            // A tall box is recognised by its type. Its caption aligns with the box's top line,
            // and its row takes the spare height of the grid.
            const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
            grid->addWidget(m_fields.label(c), row, 0,
                            Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
            grid->addWidget(box, row, 1);
            if (tall)
                grid->setRowStretch(row, 1);
            ++row;
        }
        // Only the box column widens; the captions keep their natural width.
        grid->setColumnStretch(1, 1);
        return grid;
    };
    // Keeps the type row as tall as a 300-twip box while the label is still empty.
    componentTypeDisplay->setMinimumHeight(twipsToPx(300));
    auto* display = new QHBoxLayout;
    display->setSpacing(12);
    // Eight rows on the left, including the type, and six on the right; the equal stretch gives
    // both columns the same width.
    display->addLayout(
        column({ComponentType, Model, Maker, Material, Characteristic, Package, Voltage, Current}), 1);
    display->addLayout(column({Power, Gain, Frequency, Pins, Replacements, Remarks}), 1);

    m_searchFrame = named(new QGroupBox(QStringLiteral("一共找到：0 条数据"), this), "Frame1");
    m_modelEdit = named(new QLineEdit(m_searchFrame), "Text13");
    m_systemDbOption = named(new QRadioButton(QStringLiteral("系统数据库"), m_searchFrame), "Option1");
    auto* userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), m_searchFrame), "Option2");
    m_systemDbOption->setChecked(true);
    auto* searchButton = named(new QPushButton(QStringLiteral("查询"), m_searchFrame), "Command1");
    m_previousButton = named(new QPushButton(QStringLiteral("▲"), m_searchFrame), "Command3");
    m_nextButton = named(new QPushButton(QStringLiteral("▼"), m_searchFrame), "Command4");
    m_backButton = named(new QPushButton(QStringLiteral("恢复"), m_searchFrame), "Command2");
    // Paging stays off until a search finds more than one record.
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    // The frame's caption tells the count, not what the box takes; the arrows only show a symbol.
    m_modelEdit->setAccessibleName(QStringLiteral("要查询的元器件型号"));
    m_previousButton->setAccessibleName(QStringLiteral("上一条数据"));
    m_nextButton->setAccessibleName(QStringLiteral("下一条数据"));
    // The row must fit the window's fixed width with the input box still usable.
    searchButton->setFixedWidth(twipsToPx(840));
    m_backButton->setFixedWidth(twipsToPx(840));
    m_previousButton->setFixedWidth(twipsToPx(450));
    m_nextButton->setFixedWidth(twipsToPx(450));
    m_modelEdit->setMinimumWidth(twipsToPx(1500));
    auto* controls = new QHBoxLayout(m_searchFrame);
    controls->setSpacing(4);
    controls->addWidget(m_modelEdit, 1);
    // In tab order, the focus starting in the input box.
    const QList<QWidget*> row = {m_systemDbOption, userDbOption, searchButton,
                                 m_previousButton, m_nextButton, m_backButton};
    // Chains the tab order from the model box through each control in the row, in the order it was
    // added.
    QWidget* previous = m_modelEdit;
    for (QWidget* w : row) {
        // None of the buttons acts as a default button on Enter; Enter in the model box searches
        // through returnPressed instead.
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
        controls->addWidget(w);
        setTabOrder(previous, w);
        previous = w;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(display, 1);
    layout->addWidget(m_searchFrame);

    connect(searchButton, &QPushButton::clicked, this, Handler::guarded(this, &SimpleWindow::search));
    connect(m_modelEdit, &QLineEdit::returnPressed, this, Handler::guarded(this, &SimpleWindow::search));
    connect(m_backButton, &QPushButton::clicked, this,
            Handler::guarded(this, &SimpleWindow::backToMainWindow));
    connect(m_previousButton, &QPushButton::clicked, this,
            Handler::guarded(this, &SimpleWindow::showPrevious));
    connect(m_nextButton, &QPushButton::clicked, this, Handler::guarded(this, &SimpleWindow::showNext));
    // Choosing a database empties the display; the former result pages on until the next search.
    connect(m_systemDbOption, &QRadioButton::clicked, this, &SimpleWindow::clearRecord);
    connect(userDbOption, &QRadioButton::clicked, this, &SimpleWindow::clearRecord);
}

void SimpleWindow::load()
{
    // A 1024 × 768 screen, for example, sets m_screenOk. On a 640 × 480 screen the flag stays
    // false and 恢复 is disabled.
    if (SysInfo::screenWidth() >= 800 && SysInfo::screenHeight() >= 600) {
        m_screenOk = true;
    } else {
        // There is no main window to go back to.
        m_backButton->setEnabled(false);
    }
    m_modelEdit->setFocus();
}

// Closes the recordset whatever the reason and never refuses the close.
bool SimpleWindow::queryClose(CloseReason)
{
    m_dataControl->closeRecordset();
    return true;
}

// With a large enough screen the main window is shown, if a workspace exists, and the program goes
// on. Otherwise closing this window ends the program.
void SimpleWindow::aboutToUnload()
{
    if (m_screenOk) {
        if (Workspace* frame = workspace())
            frame->showMainWindow();
        return;
    }
    Forms::endProgram();
}

void SimpleWindow::showCurrentRecord()
{
    // With no open recordset, or the cursor past either end, the boxes keep what they showed.
    Recordset* rs = m_dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen() || rs->atEnd() || rs->beforeFirst())
        return;
    using namespace Transistor;
    // Every value is read before any box is written: a table that lacks a column shows nothing of
    // the record rather than half of it. The first column missing in this order is the one told.
    std::array<QString, kColumnCount> values;
    try {
        for (const Column c : {Model, Maker, Material, Characteristic, Package, Voltage, Current, Power, Gain,
                               Frequency, Pins, Replacements, ComponentType, Remarks})
            values[c] = rs->text(column(c)); // Null shows as empty text
    } catch (const DbError& e) {
        clearRecord();
        Message::notice(QStringLiteral("无法显示这条记录：") + e.description());
        return;
    }
    // Writes only the columns registered in m_fields.
    for (const Column c : m_fields.columns())
        m_fields.setText(c, values[c]);
}

void SimpleWindow::clearRecord()
{
    // The whole record goes: component type and remarks of an earlier record would otherwise
    // stand beside empty fields.
    m_fields.clear(m_fields.columns());
}

bool SimpleWindow::runSearch(const RecordSource& source)
{
    // Uses the system database while its option is checked, otherwise the user database.
    return QueryListing::bind(m_dataControl, m_systemDbOption->isChecked(), source);
}

void SimpleWindow::enablePaging()
{
    // One row disables both arrows; two or more enable them.
    const bool several = QueryListing::rowCount(m_dataControl) > 1;
    m_previousButton->setEnabled(several);
    m_nextButton->setEnabled(several);
}

void SimpleWindow::search()
{
    // The box is upper-cased before the empty check, so the user sees the model as it is searched.
    m_modelEdit->setText(m_modelEdit->text().toUpper());
    if (m_modelEdit->text().isEmpty()) {
        QueryListing::reportNoModel();
        m_modelEdit->setFocus();
        return;
    }
    // The first pattern carries no wildcard, so it asks for the model as typed, without blanks at
    // either end.
    const QString model = Records::trimBlanks(m_modelEdit->text());
    if (!runSearch(Records::modelsLike(model)))
        return;
    Recordset* rs = m_dataControl->recordset();
    // This caption gives only the count; the caption after the similar search also names the
    // database.
    m_searchFrame->setTitle(QStringLiteral("一共找到： %1 条数据").arg(rs->count()));
    // A hit shows the first record and skips the offer of similar models.
    if (rs->count() > 0) {
        rs->first();
        showCurrentRecord();
        enablePaging();
        return;
    }

    // Declining empties the display, and the caption keeps the count of 0.
    if (!QueryListing::offerSimilar()) {
        clearRecord();
        return;
    }
    // Appending '%' matches models that begin with the typed one: "ABC" becomes "ABC%".
    if (!runSearch(Records::modelsLike(model + QLatin1Char('%'))))
        return;
    rs = m_dataControl->recordset();
    m_searchFrame->setTitle(
        resultCaption(QueryListing::databaseName(m_systemDbOption->isChecked()), rs->count()));
    if (rs->count() > 0) {
        rs->first();
        showCurrentRecord();
    } else {
        clearRecord();
    }
    // Runs in both branches, so an empty result or a single row leaves the arrows disabled.
    enablePaging();
}

void SimpleWindow::backToMainWindow()
{
    if (Workspace* frame = workspace())
        frame->showMainWindow();
    // The main window is shown first, then this window is unloaded.
    Forms::unload(this);
}

void SimpleWindow::showPrevious()
{
    Recordset* rs = m_dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->previous();
    // Stepping back past the first record is reported and shows no record; the boxes keep the
    // first record's values.
    if (rs->beforeFirst()) {
        Message::notice(QStringLiteral("已达到数据库顶部！"));
        return;
    }
    showCurrentRecord();
}

void SimpleWindow::showNext()
{
    Recordset* rs = m_dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->next();
    // Stepping past the last record is reported in the same way, and the boxes keep the last
    // record's values.
    if (rs->atEnd()) {
        Message::notice(QStringLiteral("已达到数据库底部！"));
        return;
    }
    showCurrentRecord();
}
