/*
 * Builds a fixed-size window with two tabs, one per code table. Each tab has a code box, a name
 * box, add, query and list-all buttons, and a grid. Both grids share one record binding, and
 * showTable points that binding at a tab's table when the tab comes to the front. Adding first
 * runs a matching query through the binding and refuses if it returns any row; otherwise it calls
 * the table's add and lists every row again. The window filters its boxes' events, keeping Enter
 * out of names and upper-casing Latin letters when focus leaves a box.
 */
#include "entry/codetablewindow.h"

#include "core/dbfiles.h"
#include "core/transistor.h"
#include "entry/codegrid.h"
#include "entry/uppercase.h"
#include "platform/accessibles.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/maxlengthtextedit.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
// These captions also decide which table tabChosen shows, so each must stay equal to its tab's
// text and differ from the other.
const QString kMakerCaption = QStringLiteral("添加晶体管生产厂家");
const QString kCharacteristicCaption = QStringLiteral("添加晶体管特性");

// Tab messages are kept as UTF-8 char pointers in Messages and are only turned into a QString
// here, when shown.
void tell(const char* message)
{
    Message::notice(QString::fromUtf8(message));
}
} // namespace

CodeTableWindow::CodeTableWindow() : Form(nullptr)
{
    setObjectName(QStringLiteral("setf"));
    setWindowTitle(QStringLiteral("用户系统维护"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    // The size is given in twips and turned into pixels.
    setFixedSize(twipsToPx(8100), twipsToPx(6000));
    setClosesOnEscape(true);

    // The binding must exist before buildTab runs, because each grid takes it as its data source.
    m_dataControl = named(new RecordBinding(this), "Adodc1");
    m_tabs = named(new QTabWidget(this), "SSTab1");
    placeTwips(m_tabs, 120, 120, 7860, 5760);
    // The maker tab takes Text1 indexes 0 and 1 and Frame1 indexes 0 and 1. The characteristic tab
    // takes Text1 3 and 2 and Frame1 2 and 3, so no array index repeats.
    m_makerTab = buildTab(kMakerCaption, 0, 1, 0, QStringLiteral("生产厂家"), CodeTables::makers().textColumn,
                          "DataGrid2",
                          {"请输入晶体管生产厂家缩写！", "请输入晶体管生产厂家完整名称！",
                           "该生产厂家已存在！", "无此生产厂家！"});
    m_characteristicTab =
        buildTab(kCharacteristicCaption, 3, 2, 2, QStringLiteral("特性解析"),
                 CodeTables::characteristics().textColumn, "DataGrid3",
                 {"请输入晶体管特性缩写！", "请输入晶体管特性完整名称！", "该特性已存在！", "无此特性！"});
    named(m_makerTab.codeLabel, "makerCodeLabel");
    named(m_characteristicTab.codeLabel, "characteristicCodeLabel");
    named(m_makerTab.addButton, "Command1");
    named(m_makerTab.queryButton, "Command3");
    named(m_makerTab.allButton, "Command4");
    named(m_characteristicTab.addButton, "Command2");
    named(m_characteristicTab.queryButton, "Command6");
    named(m_characteristicTab.allButton, "Command5");

    connect(m_makerTab.addButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::addMaker));
    connect(m_makerTab.queryButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::queryMaker));
    connect(m_makerTab.allButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::listMakersAgain));
    connect(m_characteristicTab.addButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::addCharacteristic));
    connect(m_characteristicTab.queryButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::queryCharacteristic));
    connect(m_characteristicTab.allButton, &QPushButton::clicked, this,
            Handler::guarded(this, &CodeTableWindow::listAll));
    // Connected only after both pages exist, so the currentChanged emitted when the first page is
    // added never reaches tabChosen during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, Handler::guarded(this, &CodeTableWindow::tabChosen));
    nameTabPages(m_tabs, QStringLiteral("代码表"));
    turnPagesStraight(m_tabs);
    m_makerTab.codeEdit->setFocus();
}

CodeTableWindow::~CodeTableWindow() = default;

CodeTableWindow::Tab CodeTableWindow::buildTab(const QString& caption, int codeIndex, int nameIndex,
                                               int firstFrameIndex, const QString& textCaption,
                                               const QString& textColumn, const char* gridName,
                                               const Messages& messages)
{
    auto* page = new QWidget;
    m_tabs->addTab(page, caption);
    // Value-initialised, so every pointer starts null until it is set below.
    Tab t{};
    t.messages = messages;
    // Each tab has two frames: the box frame takes firstFrameIndex and the grid frame takes the
    // next index.
    t.boxFrame = arrayMember(new QGroupBox(page), "Frame1", firstFrameIndex);
    placeTwips(t.boxFrame, 120, 120, 7500, 1800);
    t.codeLabel = new QLabel(QStringLiteral("缩写："), t.boxFrame);
    placeTwips(t.codeLabel, 180, 330, 720, 255);
    t.codeEdit = arrayMember(new QLineEdit(t.boxFrame), "Text1", codeIndex);
    placeTwips(t.codeEdit, 900, 285, 2700, 315);
    t.nameLabel = new QLabel(QStringLiteral("名称："), t.boxFrame);
    placeTwips(t.nameLabel, 180, 750, 720, 255);
    t.nameEdit = arrayMember(new MaxLengthTextEdit(t.boxFrame), "Text1", nameIndex);
    placeTwips(t.nameEdit, 900, 705, 4500, 900);
    t.nameEdit->setMaxLength(Transistor::kLongTextMaxLength);
    t.nameEdit->setTabChangesFocus(true);
    // A name is one line of text, however it is put in.
    t.nameEdit->setInputFilter([](const QString& inserted, const QString&) {
        // For example, pasting "ABC\r\nCo" gives "ABC Co": the carriage return is dropped and the
        // newline becomes one space.
        QString out = inserted;
        out.remove(QLatin1Char('\r'));
        out.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out.replace(QChar::LineSeparator, QLatin1Char(' '));
        out.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
        return out;
    });
    t.codeLabel->setBuddy(t.codeEdit);
    t.nameLabel->setBuddy(t.nameEdit);
    t.addButton = new QPushButton(QStringLiteral("录入"), t.boxFrame);
    placeTwips(t.addButton, 5700, 225, 1500, 420);
    t.queryButton = new QPushButton(QStringLiteral("查询"), t.boxFrame);
    placeTwips(t.queryButton, 5700, 705, 1500, 420);
    t.allButton = new QPushButton(QStringLiteral("全部"), t.boxFrame);
    placeTwips(t.allButton, 5700, 1185, 1500, 420);

    t.gridFrame = arrayMember(new QGroupBox(page), "Frame1", firstFrameIndex + 1);
    placeTwips(t.gridFrame, 120, 2040, 7500, 3180);
    t.grid = named(new DataGrid(t.gridFrame), gridName);
    placeTwips(t.grid, 90, 120, 7320, 2970);
    // The code column is 900 twips wide and the text column 5700, which leaves room inside the
    // 7320-twip grid.
    t.grid->setColumns(
        {{QStringLiteral("缩写"), CodeTables::codeColumn(), 900}, {textCaption, textColumn, 5700}});
    // Both tabs' grids read the same binding, so whichever table it was last connected to shows on
    // both.
    t.grid->setDataSource(m_dataControl);
    t.grid->view()->setAccessibleName(caption); // it shows no caption of its own
    showWholeCodeTexts(t.grid);

    // The window watches both boxes: eventFilter swallows Enter in a name box and upper-cases
    // either box on focus loss.
    for (QWidget* box : {static_cast<QWidget*>(t.codeEdit), static_cast<QWidget*>(t.nameEdit)})
        box->installEventFilter(this);
    return t;
}

void CodeTableWindow::load()
{
    {
        // With signals blocked, setCurrentIndex(0) does not reach tabChosen, so the makers are
        // listed once, by the call below, and not twice.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    showTable(CodeTables::makers());
}

void CodeTableWindow::showTable(const CodeTables::Table& table)
{
    // Set before connecting, so the failure messages in run name this table's file even after a
    // failed connection.
    m_table = table;
    try {
        m_dataControl->setConnectionString(DbFiles::connectionString(table.path));
        m_dataControl->setRecordSource(CodeTables::all());
        m_dataControl->refresh();
        // A DbError from any of these steps, the check included, reaches the handler below.
        CodeTables::check(table);
    } catch (const DbError& e) {
        // The grid must not go on listing the other table under this tab.
        m_dataControl->closeRecordset();
        Message::notice(fileFailureText(table.path, e));
    }
}

bool CodeTableWindow::run(const RecordSource& source)
{
    try {
        m_dataControl->setRecordSource(source);
        m_dataControl->refresh();
        return true;
    } catch (const DbError& e) {
        Message::notice(fileFailureText(m_table.path, e));
        return false;
    }
}

void CodeTableWindow::tabChosen()
{
    // The table goes by the caption of the tab in front.
    const QString caption = m_tabs->tabText(m_tabs->currentIndex());
    if (caption == kCharacteristicCaption)
        showTable(CodeTables::characteristics());
    else if (caption == kMakerCaption)
        showTable(CodeTables::makers());
}

void CodeTableWindow::listMakersAgain()
{
    // Calling load brings the first tab to the front and reconnects to the maker table, so a table
    // that failed to open is tried again.
    load();
}

void CodeTableWindow::listAll()
{
    // Only the record source changes; the binding keeps whatever connection showTable last made.
    run(CodeTables::all());
}

void CodeTableWindow::add(const Tab& tab, const CodeTables::Table& table)
{
    const Messages& messages = tab.messages;
    // Codes and names are stored trimmed, so blanks alone are neither.
    if (tab.codeEdit->text().trimmed().isEmpty()) {
        tell(messages.noCode);
        tab.codeEdit->setFocus();
        return;
    }
    if (tab.nameEdit->toPlainText().trimmed().isEmpty()) {
        tell(messages.noName);
        tab.nameEdit->setFocus();
        return;
    }
    // The grid shows the code as it stands in the table, if it does.
    if (!run(CodeTables::matching(tab.codeEdit->text())))
        return;
    // Any row returned means the code is taken; the add is tried only when the query returns none.
    if (m_dataControl->recordset()->count() > 0) {
        tell(messages.exists);
        return;
    }
    // Starts as Added, so only an explicit Exists from CodeTables::add stops the relisting below.
    CodeTables::AddResult result = CodeTables::AddResult::Added;
    try {
        result = CodeTables::add(table, tab.codeEdit->text(), tab.nameEdit->toPlainText());
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("录入失败：") + fileFailureText(table.path, e));
        return;
    }
    // The add itself can still report the code as present; that is told the same way as the check
    // above.
    if (result == CodeTables::AddResult::Exists) {
        tell(messages.exists);
        return;
    }
    // Lists every row again so that the new code appears in the grid.
    run(CodeTables::all());
}

void CodeTableWindow::query(const Tab& tab)
{
    const Messages& messages = tab.messages;
    // Only the code box is read; whatever is in the name box plays no part in the lookup.
    if (!run(CodeTables::matching(tab.codeEdit->text())))
        return;
    // With no match, the focus goes back to the code box for another try. With a match, the grid
    // lists that row and the exists message confirms it.
    if (m_dataControl->recordset()->count() == 0) {
        tell(messages.notFound);
        tab.codeEdit->setFocus();
    } else {
        tell(messages.exists);
    }
}

void CodeTableWindow::addMaker()
{
    add(m_makerTab, CodeTables::makers());
}

void CodeTableWindow::addCharacteristic()
{
    add(m_characteristicTab, CodeTables::characteristics());
}

void CodeTableWindow::queryMaker()
{
    query(m_makerTab);
}

void CodeTableWindow::queryCharacteristic()
{
    query(m_characteristicTab);
}

bool CodeTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Enter adds no line to a name.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only the name boxes lose Enter; in a code box the key passes on to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (watched == m_makerTab.nameEdit || watched == m_characteristicTab.nameEdit))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a box upper-cases it; not when only the window is left or a menu opens.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (auto* line = qobject_cast<QLineEdit*>(watched)) {
                const QString upper = upperCaseLatin(line->text());
                // The box is rewritten only when the upper-cased text differs, so an unchanged box
                // keeps its cursor and undo history.
                if (upper != line->text())
                    line->setText(upper);
            } else if (auto* box = qobject_cast<MaxLengthTextEdit*>(watched)) {
                const QString upper = upperCaseLatin(box->toPlainText());
                if (upper != box->toPlainText())
                    box->setPlainText(upper);
            }
        }
    }
    // Every event except a swallowed Enter also goes on to Form's own filter.
    return Form::eventFilter(watched, event);
}
