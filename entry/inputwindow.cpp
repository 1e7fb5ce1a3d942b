#include "entry/inputwindow.h"

#include "core/baseunit.h"
#include "core/caption.h"
#include "core/dbfiles.h"
#include "data/recordinsert.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/fitting.h"
#include "entry/inputchoices.h"
#include "entry/lookuppanel.h"
#include "entry/picturebrowser.h"
#include "entry/uppercase.h"
#include "platform/browsekeys.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/maxlengthtextedit.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"
#include "workspace/querylisting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QLabel(caption, parent), name);
}
} // namespace

InputWindow::InputWindow(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("zhuyao"));
    setWindowTitle(QStringLiteral("用户输入数据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    buildControls();
    buildLookUpPanels();
    buildGrid();
    placeControls();
    buildEnterChain();
    m_lastField = lineBox(Transistor::Model);
    // The field the user is in. A field given the focus while no widget had it is the client
    // area's own choice as it shows or hides windows, not the user's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && now && now != this && isAncestorOf(now) && now->isVisible())
            m_lastField = now;
    });
}

InputWindow::~InputWindow() = default;

QLineEdit* InputWindow::lineBox(Transistor::Column column) const
{
    return m_fields.box<QLineEdit>(column);
}

QPlainTextEdit* InputWindow::textBox(Transistor::Column column) const
{
    return m_fields.box<QPlainTextEdit>(column);
}

QComboBox* InputWindow::listBox(Transistor::Column column) const
{
    return m_fields.box<QComboBox>(column);
}

bool InputWindow::showResult(const QString& path, const RecordSource& source, const QString& dbName)
{
    return QueryListing::showResult(m_dataControl, m_grid, path, source, dbName);
}

void InputWindow::present()
{
    showWindow();
    activate();
}

void InputWindow::focusInEvent(QFocusEvent* event)
{
    Form::focusInEvent(event);
    QWidget* field = m_lastField;
    if (!field || !field->isVisible() || !field->isEnabled())
        field = lineBox(Transistor::Model);
    // As on coming back to a window: a look-up box does not open its panel for it.
    field->setFocus(Qt::ActiveWindowFocusReason);
}

void InputWindow::hideEvent(QHideEvent* event)
{
    Form::hideEvent(event);
    if (event->spontaneous())
        return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void InputWindow::buildControls()
{
    // Placed by placeControls() once every control exists, so that each can show its text. Each
    // field's label is its buddy: a screen reader announces the field by it.
    m_inputFrame = named(new QGroupBox(QStringLiteral("输入区"), this), "Frame1");
    m_inputFrame->setMouseTracking(true);
    m_inputFrame->installEventFilter(this);

    QLabel* caption = label(m_inputFrame, "Label1", Transistor::column(Transistor::Model));
    m_fields.add(Transistor::Model, caption, named(new QLineEdit(m_inputFrame), "Text1"));

    caption = label(m_inputFrame, "Label2", Transistor::column(Transistor::Maker));
    auto* maker = named(new MaxLengthTextEdit(m_inputFrame), "Text2");
    maker->setMaxLength(Transistor::kLongTextMaxLength);
    maker->setTabChangesFocus(true);
    m_fields.add(Transistor::Maker, caption, maker);

    m_bipolarOption = named(new QRadioButton(QStringLiteral("普通三极管"), m_inputFrame), "Option1");
    m_fetOption = named(new QRadioButton(QStringLiteral("场效应管"), m_inputFrame), "Option2");
    m_bipolarOption->setChecked(true);

    caption = label(m_inputFrame, "Label3", Transistor::column(Transistor::Material));
    m_fields.add(Transistor::Material, caption, dropDownList(m_inputFrame, "Combo1", materialChoices()));

    caption = label(m_inputFrame, "Label4", QStringLiteral("特性"));
    auto* characteristic = named(new MaxLengthTextEdit(m_inputFrame), "Text3");
    characteristic->setMaxLength(Transistor::kLongTextMaxLength);
    characteristic->setTabChangesFocus(true);
    m_fields.add(Transistor::Characteristic, caption, characteristic);

    caption = label(m_inputFrame, "Label5", Transistor::column(Transistor::Package));
    m_fields.add(Transistor::Package, caption, dropDownList(m_inputFrame, "Combo2", packageChoices()));
    auto* pictureCode = named(new QLineEdit(m_inputFrame), "Text4");
    pictureCode->installEventFilter(this);
    browseOnKey(
        pictureCode, [this] { openPictureBrowser(); }, QStringLiteral("双击或按 F4、Alt+↓ 打开图片浏览"));
    m_fields.add(Transistor::PictureCode, nullptr, pictureCode);

    const QStringList twoComparators = {QString(), QStringLiteral(">"), QStringLiteral("<")};
    caption = label(m_inputFrame, "Label6", Transistor::column(Transistor::Voltage));
    m_voltageComparator = dropDownList(m_inputFrame, "Combo7", twoComparators);
    m_fields.add(Transistor::Voltage, caption, named(new QLineEdit(m_inputFrame), "Text5"));
    m_voltageUnit =
        dropDownList(m_inputFrame, "Combo3",
                     {QStringLiteral("UV"), QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")});

    caption = label(m_inputFrame, "Label7", Transistor::column(Transistor::Current));
    m_fields.add(Transistor::Current, caption, named(new QLineEdit(m_inputFrame), "Text6"));
    m_currentUnit =
        dropDownList(m_inputFrame, "Combo4",
                     {QStringLiteral("UA"), QStringLiteral("MA"), QStringLiteral("A"), QStringLiteral("KA")});

    caption = label(m_inputFrame, "Label8", Transistor::column(Transistor::Power));
    m_powerComparator = dropDownList(
        m_inputFrame, "Combo9", {QString(), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")});
    m_fields.add(Transistor::Power, caption, named(new QLineEdit(m_inputFrame), "Text7"));
    m_powerUnit =
        dropDownList(m_inputFrame, "Combo5",
                     {QStringLiteral("UW"), QStringLiteral("MW"), QStringLiteral("W"), QStringLiteral("KW")});

    caption = label(m_inputFrame, "Label9", Transistor::column(Transistor::Gain));
    m_fields.add(Transistor::Gain, caption, named(new QLineEdit(m_inputFrame), "Text11"));

    caption = label(m_inputFrame, "Label10", Transistor::column(Transistor::Frequency));
    m_frequencyComparator = dropDownList(m_inputFrame, "Combo8", twoComparators);
    m_fields.add(Transistor::Frequency, caption, named(new QLineEdit(m_inputFrame), "Text8"));
    m_frequencyUnit = dropDownList(m_inputFrame, "Combo6",
                                   {QStringLiteral("HZ"), QStringLiteral("KHZ"), QStringLiteral("MHZ"),
                                    QStringLiteral("GHZ"), QStringLiteral("THZ")});

    caption = label(m_inputFrame, "Label11", Transistor::column(Transistor::Pins));
    m_fields.add(Transistor::Pins, caption, named(new QLineEdit(m_inputFrame), "Text9"));

    caption = label(m_inputFrame, "Label12", QStringLiteral("可代换的型号："));
    auto* replacements = named(new MaxLengthTextEdit(m_inputFrame), "Text10");
    replacements->setMaxLength(255);
    replacements->setTabChangesFocus(true);
    replacements->setToolTip(QStringLiteral("请在可代换的晶体管型号后面加上“，”或者\",\"加以区别"));
    // Blanks cannot go into the replacement models, nor an ASCII comma at their start: typed,
    // pasted, dropped or from an input method alike. A line break would end the entry.
    replacements->setInputFilter([](const QString& inserted, const QString& current) {
        QString out;
        bool empty = current.isEmpty();
        for (const QChar c : inserted) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
                c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                continue;
            if (c == QLatin1Char(',') && empty)
                continue;
            out += c;
            empty = false;
        }
        return out;
    });
    m_fields.add(Transistor::Replacements, caption, replacements);

    m_clearButton = named(new QPushButton(QStringLiteral("清空(&L)"), m_inputFrame), "Command4");
    m_iconImage = named(new QLabel(m_inputFrame), "Image1");

    // The command buttons stand in front of the lower part of the input frame.
    m_buttonFrame = named(new QGroupBox(this), "Frame4");
    m_buttonFrame->raise();
    m_insertButton = named(new QPushButton(QStringLiteral("输入(&O)"), m_buttonFrame), "Command1");
    m_cancelButton = named(new QPushButton(QStringLiteral("取消(&A)"), m_buttonFrame), "Command2");
    m_deleteButton = named(new QPushButton(QStringLiteral("删除(&E)"), m_buttonFrame), "Command3");

    // The comparator and unit boxes, and the picture code beside the package, have no label of
    // their own: they are named after their row.
    const std::pair<QWidget*, const char*> unlabelled[] = {
        {pictureCode, "封装图片代号"},
        {m_voltageComparator, "极限工作电压的比较符"},
        {m_voltageUnit, "极限工作电压的单位"},
        {m_currentUnit, "最大电流允许值的单位"},
        {m_powerComparator, "最大耗散功率的比较符"},
        {m_powerUnit, "最大耗散功率的单位"},
        {m_frequencyComparator, "最大工作频率的比较符"},
        {m_frequencyUnit, "最大工作频率的单位"},
    };
    for (const auto& [field, name] : unlabelled)
        field->setAccessibleName(QString::fromUtf8(name));

    connect(m_insertButton, &QPushButton::clicked, this, Handler::guarded(this, &InputWindow::insertRecord));
    connect(m_deleteButton, &QPushButton::clicked, this,
            Handler::guarded(this, &InputWindow::deleteCurrentRecord));
    connect(m_clearButton, &QPushButton::clicked, this, &InputWindow::clearForNextRecord);
    connect(listBox(Transistor::Package), &QComboBox::activated, this, &InputWindow::packageChosen);
    for (QPlainTextEdit* box : {maker, characteristic}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
}

void InputWindow::buildLookUpPanels()
{
    // They open below their boxes, over the fields beneath, tall enough to list several codes.
    m_makerPanel = new LookUpPanel(
        m_inputFrame, {"Frame2", "Label13", "Text12", "xpb1", "DataGrid2", "Adodc2"},
        QStringLiteral("生产厂商代号："), &CodeTables::makers, QStringLiteral("未知生产厂家"));
    m_characteristicPanel = new LookUpPanel(
        this, {"Frame3", "Label14", "Text13", "xpb2", "DataGrid3", "Adodc3"}, QStringLiteral("特性缩写："),
        &CodeTables::characteristics, QStringLiteral("未知特性"));
    m_makerPanel->serve(m_fields.box<MaxLengthTextEdit>(Transistor::Maker), lineBox(Transistor::Model),
                        listBox(Transistor::Material));
    m_characteristicPanel->serve(m_fields.box<MaxLengthTextEdit>(Transistor::Characteristic),
                                 listBox(Transistor::Material), listBox(Transistor::Package));
}

void InputWindow::buildGrid()
{
    m_dataControl = named(new RecordBinding(this), "Adodc1");
    m_grid = named(new DataGrid(this), "DataGrid1");
    m_grid->setToolTip(QStringLiteral("双击即可查看详细数据"));
    m_grid->setCaption(QStringLiteral("数据库"));
    m_grid->setColumns(
        QueryListing::gridColumns({.leftOut = {Transistor::Remarks}, .twoLineHeadings = true}));
    m_grid->setDataSource(m_dataControl);
    connect(m_grid, &DataGrid::doubleClicked, this, Handler::guarded(this, &InputWindow::showCurrentRecord));
    connect(m_grid, &DataGrid::returnPressed, this, Handler::guarded(this, &InputWindow::showCurrentRecord));
    connect(m_grid, &DataGrid::mouseReleased, this,
            [this](Qt::MouseButton button, int, int) { showGridMenu(button); });
    connect(m_grid, &DataGrid::menuKeyPressed, this, &InputWindow::openGridMenu);

    m_gridMenu = buildMenu(this, QStringLiteral("编辑"), "edit",
                           {
                               {"刷新", "uwxn", &m_refreshAction, &InputWindow::refreshList},
                               {"删除", "del", &m_deleteAction, &InputWindow::deleteCurrentRecordFromMenu},
                               {"删除全部", "delall", &m_deleteAllAction, &InputWindow::deleteAllShown},
                           });
}

void InputWindow::placeControls()
{
    // The design's places and sizes (twips), widened where a control could not show its text: the
    // package box its longest choice with the picture code beside it, a comparator or unit box its
    // items, a label its caption. The frame grows with its fields and the grid moves along.
    constexpr int labelLeft = 90;
    constexpr int rowHeight = 315;
    constexpr int gap = 30;
    constexpr int frameMargin = 120;

    int labelWidth = 1305;
    for (Transistor::Column column : m_fields.columns()) {
        if (const QLabel* l = m_fields.label(column))
            labelWidth = std::max(labelWidth, neededTwips(l));
    }
    const int fieldLeft = wholePixels(std::max(1410, labelLeft + labelWidth + 15));

    QLineEdit* pictureCode = lineBox(Transistor::PictureCode);
    const int packageWidth = wholePixels(std::max(1395, neededTwips(listBox(Transistor::Package))));
    // Room for the longest code the browser writes there, a user slot's "19USER".
    const int pictureCodeWidth = wholePixels(std::max(
        525, pxToTwips(pictureCode->fontMetrics().horizontalAdvance(QStringLiteral("19USER")) + 14)));
    const int fieldWidth = std::max(1965, packageWidth + gap + pictureCodeWidth);
    const int frameWidth = fieldLeft + fieldWidth + frameMargin;

    int cmpWidth = 390;
    for (const QComboBox* c : {m_voltageComparator, m_powerComparator, m_frequencyComparator})
        cmpWidth = std::max(cmpWidth, neededTwips(c));
    cmpWidth = wholePixels(cmpWidth);
    int unitWidth = 840;
    for (const QComboBox* c : {m_voltageUnit, m_currentUnit, m_powerUnit, m_frequencyUnit})
        unitWidth = std::max(unitWidth, neededTwips(c));
    unitWidth = wholePixels(unitWidth);
    const int valueLeft = fieldLeft + cmpWidth + gap;
    const int unitLeft = fieldLeft + fieldWidth - unitWidth;
    const int valueWidth = unitLeft - gap - valueLeft;

    placeTwips(m_inputFrame, 60, 90, frameWidth, 8415);
    // A field's label, and its box across the frame.
    const auto labelAt = [&](Transistor::Column column, int top) {
        placeTwips(m_fields.label(column), labelLeft, top + 45, fieldLeft - labelLeft - 15, 255);
    };
    const auto row = [&](Transistor::Column column, int top, int height) {
        labelAt(column, top);
        placeTwips(m_fields.box(column), fieldLeft, top, fieldWidth, height);
    };
    row(Transistor::Model, 300, rowHeight);
    row(Transistor::Maker, 690, 555);
    placeTwips(m_bipolarOption, labelLeft, 1320, 1500, rowHeight);
    placeTwips(m_fetOption, fieldLeft + 300, 1320, 1500, rowHeight);
    row(Transistor::Material, 1710, rowHeight);
    row(Transistor::Characteristic, 2100, 555);
    labelAt(Transistor::Package, 2730);
    placeTwips(m_fields.box(Transistor::Package), fieldLeft, 2730, packageWidth, rowHeight);
    placeTwips(pictureCode, fieldLeft + fieldWidth - pictureCodeWidth, 2730, pictureCodeWidth, rowHeight);
    // Comparator, value and unit side by side; the current has no comparator.
    const struct
    {
        Transistor::Column column;
        QComboBox* comparator;
        QComboBox* unit;
        int top;
    } values[] = {
        {Transistor::Voltage, m_voltageComparator, m_voltageUnit, 3120},
        {Transistor::Current, nullptr, m_currentUnit, 3510},
        {Transistor::Power, m_powerComparator, m_powerUnit, 3900},
        {Transistor::Frequency, m_frequencyComparator, m_frequencyUnit, 4680},
    };
    for (const auto& v : values) {
        labelAt(v.column, v.top);
        if (v.comparator)
            placeTwips(v.comparator, fieldLeft, v.top, cmpWidth, rowHeight);
        placeTwips(m_fields.box(v.column), valueLeft, v.top, valueWidth, rowHeight);
        placeTwips(v.unit, unitLeft, v.top, unitWidth, rowHeight);
    }
    row(Transistor::Gain, 4290, rowHeight);
    row(Transistor::Pins, 5070, rowHeight);
    row(Transistor::Replacements, 5460, 1500);
    placeTwips(m_clearButton, labelLeft, 5880, wholePixels(std::max(1080, neededTwips(m_clearButton))), 375);
    placeTwips(m_iconImage, labelLeft + 300, 6450, 480, 480);

    // Three buttons of one width across the button frame.
    const int buttonFrameWidth = frameWidth - 60;
    const int buttonWidth = (buttonFrameWidth - 2 * 105 - 2 * 75) / 3;
    placeTwips(m_buttonFrame, 90, 7770, buttonFrameWidth, 735);
    int buttonLeft = 105;
    for (QPushButton* b : {m_insertButton, m_cancelButton, m_deleteButton}) {
        placeTwips(b, buttonLeft, 240, buttonWidth, 375);
        buttonLeft += buttonWidth + 75;
    }

    // The panels span the input frame below their boxes.
    constexpr int panelHeight = 3600;
    const int panelWidth = frameWidth - 120;
    m_makerPanel->place(60, 1245, panelWidth, panelHeight);
    m_characteristicPanel->place(120, 2745, panelWidth, panelHeight);

    placeTwips(m_grid, 60 + frameWidth + 45, 90, 8000, 8415);
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event)
{
    QPlainTextEdit* maker = textBox(Transistor::Maker);
    QPlainTextEdit* characteristic = textBox(Transistor::Characteristic);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == m_inputFrame) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            autoHideToolbar(pxToTwips(p.x()));
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_fields.box(Transistor::PictureCode))
            Handler::run([this] { openPictureBrowser(); });
        else if (watched == maker->viewport())
            maker->clear();
        else if (watched == characteristic->viewport())
            characteristic->clear();
        break;
    case QEvent::KeyPress:
        if (enterChainKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn: {
        // Not when the window itself comes back to the front or a menu closes, nor while the box
        // is off screen (the focus passing on as the window is hidden).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            !static_cast<QWidget*>(watched)->isVisible())
            break;
        if (watched != maker && watched != characteristic)
            break;
        Handler::run([&] { watched == maker ? openMakerPanel() : openCharacteristicPanel(); });
        // The box passed the focus on to its panel before it took it: it shows no caret.
        if (!static_cast<QWidget*>(watched)->hasFocus())
            return true;
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == m_fields.box(Transistor::Model))
            upperCaseModel();
        else if (watched == m_fields.box(Transistor::Replacements))
            completeReplacements();
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

void InputWindow::load()
{
    clearFields();

    // Each database file that cannot be used is told in a box of its own, by its name and what is
    // wrong with it; the window opens with what it has.
    try {
        m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        m_dataControl->setRecordSource(Records::all());
        m_dataControl->refresh();
        m_grid->setCaption(compactResultCaption(kUserDbName, m_dataControl->recordset()->count()));
        // A table without a column the insert writes is told now, not at the first insert.
        RecordInsert::openUserDatabase();
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::userPath(), e));
    }
    try {
        m_makerPanel->listCodes();
        CodeTables::check(CodeTables::makers());
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::factoryPath(), e));
    }
    // The characteristic panel reads its table only when it opens, and then leaves a table it cannot
    // read empty: that table is told now, as the manufacturer's is.
    try {
        CodeTables::check(CodeTables::characteristics());
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::kindPath(), e));
    }
}

bool InputWindow::queryClose(CloseReason)
{
    // The task button belongs to the main window; a main window that is not loaded has none to hide.
    if (Workspace* frame = workspace())
        frame->setTaskButtonVisible(Workspace::Child::InputWindow, false);
    m_dataControl->closeRecordset();
    m_makerPanel->closeCodes();
    m_characteristicPanel->closeCodes();
    return true;
}

void InputWindow::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a negative size (minimised, very small) is skipped.
    const int gridWidth = widthTwips - pxToTwips(m_inputFrame->width()) - 200;
    if (gridWidth >= 0)
        m_grid->resize(twipsToPx(gridWidth), m_grid->height());
    const int height = heightTwips - pxToTwips(m_grid->y()) - 500;
    if (height >= 0) {
        m_grid->resize(m_grid->width(), twipsToPx(height));
        m_inputFrame->resize(m_inputFrame->width(), twipsToPx(height));
    }
}

void InputWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    if (!loaded())
        return;
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void InputWindow::clearFields()
{
    using enum Transistor::Column;
    for (Transistor::Column column : {Model, PictureCode, Voltage, Current, Power, Frequency, Pins, Gain})
        lineBox(column)->clear();
    textBox(Maker)->clear();
    textBox(Characteristic)->clear();
    listBox(Package)->setCurrentIndex(0);
    for (QComboBox* unit : {m_voltageUnit, m_currentUnit, m_powerUnit, m_frequencyUnit})
        unit->setCurrentIndex(2);
    m_frequencyComparator->setCurrentIndex(0);
}

void InputWindow::clearForNextRecord()
{
    clearFields();
    m_fields.box(Transistor::Model)->setFocus();
}

void InputWindow::reloadList()
{
    m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    m_grid->setCaption(kUserDbName);
    m_dataControl->setRecordSource(Records::allByModel());
    m_dataControl->refresh();
    m_grid->setCaption(resultCaption(kUserDbName, m_dataControl->recordset()->count()));
}

void InputWindow::refreshList()
{
    try {
        reloadList();
    } catch (const DbError&) {
        // The refresh stops at the failing step without a word; the grid keeps what it showed.
    }
}

bool InputWindow::listsUserDatabase() const
{
    return m_dataControl->connectionString() == DbFiles::connectionString(DbFiles::userPath());
}

void InputWindow::requeryUserDatabase()
{
    // A result of the parametric query is a search of the system database: run on the user
    // database it would show the user's records filtered by criteria meant for other records.
    if (m_dataControl->recordSource().isEmpty() || !listsUserDatabase())
        m_dataControl->setRecordSource(Records::all());
    requery();
}

void InputWindow::leaveSystemResult()
{
    // The window's own listing is the user database, as the input button shows it.
    if (!listsUserDatabase())
        requeryUserDatabase();
}

void InputWindow::requeryUserDatabaseByModel()
{
    m_dataControl->setRecordSource(Records::allByModel());
    requery();
}

void InputWindow::requery()
{
    try {
        m_dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        m_dataControl->refresh();
        m_grid->setCaption(resultCaption(kUserDbName, m_dataControl->recordset()->count()));
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void InputWindow::autoHideToolbar(int xTwips)
{
    if (Workspace* frame = workspace())
        frame->pointerAtLeftEdge(xTwips);
}

void InputWindow::showCurrentRecord()
{
    if (!QueryListing::hasRows(m_dataControl))
        return;
    // Every value as stored, the component type and remarks included, so nothing of the record
    // shown before stays on screen.
    try {
        if (Workspace* frame = workspace())
            frame->showRecordDetails(m_dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}

void InputWindow::showGridMenu(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        openGridMenu(QCursor::pos());
}

void InputWindow::openGridMenu(const QPoint& globalPos)
{
    const bool rows = QueryListing::hasRows(m_dataControl);
    m_refreshAction->setEnabled(rows);
    m_deleteAction->setEnabled(rows);
    m_deleteAllAction->setEnabled(rows);
    Popup::at(m_gridMenu, globalPos);
}

void InputWindow::deleteCurrentRecord()
{
    deleteCurrent(QStringLiteral("无记录可删除！"));
}

void InputWindow::deleteCurrentRecordFromMenu()
{
    deleteCurrent(QStringLiteral("数据库内无记录！"));
}

void InputWindow::deleteCurrent(const QString& emptyMessage)
{
    QueryListing::deleteAsked(m_dataControl->recordsetOrNull(), emptyMessage, [this](Recordset& rs) {
        if (rs.count() > 0)
            rs.first();
        m_grid->setCaption(captionWithCount(m_grid->caption(), rs.count()));
    });
}

QString InputWindow::unopenedDatabaseText() const
{
    QString path = parseConnectionString(m_dataControl->connectionString()).path;
    if (path.isEmpty())
        path = DbFiles::userPath();
    return QStringLiteral("数据库文件 %1 没有打开（找不到、格式无效或正被其他程序使用），"
                          "列表中没有可删除的记录。")
        .arg(QFileInfo(path).fileName());
}

void InputWindow::deleteAllShown()
{
    Recordset* shown = m_dataControl->recordsetOrNull();
    // Nothing was read: there is nothing to ask about, only the missing database to tell.
    if (!shown || !shown->isOpen()) {
        Message::notice(unopenedDatabaseText());
        return;
    }
    const int n = shown->count();
    if (!Message::confirm(QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(n),
                          QStringLiteral("警告")))
        return;

    // The rows the grid shows go in one transaction: all of them or none.
    try {
        Records::deleteShown(*m_dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("删除失败：") + e.description());
        return;
    }

    int left = 0; // every row shown is gone
    try {
        m_dataControl->refresh();
        left = m_dataControl->recordset()->count();
    } catch (const DbError&) {
        // Committed already; the grid shows the rows it had until the next refresh.
    }
    m_grid->setCaption(captionWithCount(m_grid->caption(), left));
    Message::notice(QStringLiteral("数据库已清空！"));
}

// ---- record insert ----

bool InputWindow::requiredFieldsFilled()
{
    struct Required
    {
        QString text;
        QString message;
        QWidget* focus; // nullptr: the focus stays where it is
        // A value column: its box must begin with a number or hold a default text.
        std::optional<Transistor::Column> value = std::nullopt;
    };
    const auto text = [this](Transistor::Column column) { return m_fields.text(column); };
    const auto box = [this](Transistor::Column column) { return m_fields.box(column); };
    using enum Transistor::Column;
    const Required fields[] = {
        {text(Model), QStringLiteral("请输入元器件的型号！"), box(Model)},
        {text(Material), QStringLiteral("请输入元器件的制作材料！"), box(Material)},
        {text(Characteristic), QStringLiteral("请输入元器件的性质！"), box(Characteristic)},
        {text(Package), QStringLiteral("请输入元器件的封装形式！"), box(Package)},
        {text(PictureCode), QStringLiteral("请输入元器件的封装形式代表图形！"), box(PictureCode)},
        {text(Voltage), QString(), box(Voltage), Voltage},
        {m_voltageUnit->currentText(), QStringLiteral("极限电压参数错误！"), m_voltageUnit},
        {text(Current), QString(), box(Current), Current},
        {m_currentUnit->currentText(), QStringLiteral("最大电流允许值参数错误！"), m_currentUnit},
        {text(Power), QString(), box(Power), Power},
        {m_powerUnit->currentText(), QStringLiteral("最大耗散功率参数错误！"), m_powerUnit},
        // The frequency value is optional, but when given it must be a value too.
        {text(Frequency), QString(), box(Frequency), Frequency},
        {m_frequencyUnit->currentText(), QStringLiteral("最大工作频率参数错误！"), nullptr},
        {text(Pins), QStringLiteral("请输入元器件的引脚数！"), nullptr},
    };
    const auto refuse = [this](const QString& message, QWidget* focus) {
        Message::notice(message);
        if (focus == m_fields.box(Transistor::Characteristic)) {
            // The focus may come back only with the window's activation once the message is gone,
            // which opens no panel: the panel opens now, as the focus reaching the box opens it.
            openCharacteristicPanel();
        } else if (focus) {
            focus->setFocus();
        }
        return false;
    };
    for (const Required& r : fields) {
        if (r.value) {
            // A value is stored with its leading number: a text without one would be stored as 0,
            // one too large for a double as infinite, and blanks alone are as good as an empty box.
            if (r.value == Frequency && r.text.isEmpty())
                continue;
            const RecordInsert::ValueText v = RecordInsert::valueText(r.text);
            if (v == RecordInsert::ValueText::Blank && r.value == Frequency)
                return refuse(
                    RecordInsert::valueTextProblem(Frequency, RecordInsert::ValueText::NoLeadingNumber),
                    r.focus);
            if (v != RecordInsert::ValueText::Value)
                return refuse(RecordInsert::valueTextProblem(*r.value, v), r.focus);
        } else if (r.text.isEmpty()) {
            return refuse(r.message, r.focus);
        }
    }
    return true;
}

void InputWindow::insertRecord()
{
    // The model and the replacement models go in upper-cased whatever starts the insert: Enter,
    // a click, or the access key while the focus is still in one of their boxes.
    upperCaseModel();
    const QString replacements = upperCaseLatin(m_fields.text(Transistor::Replacements));
    if (replacements != m_fields.text(Transistor::Replacements))
        m_fields.setText(Transistor::Replacements, replacements);
    if (!requiredFieldsFilled())
        return;

    RecordInsert::Fields record;
    record.model = m_fields.text(Transistor::Model);
    record.maker = m_fields.text(Transistor::Maker);
    record.material = m_fields.text(Transistor::Material);
    record.bipolar = m_bipolarOption->isChecked();
    record.characteristic = m_fields.text(Transistor::Characteristic);
    record.package = m_fields.text(Transistor::Package);
    record.pictureCode = m_fields.text(Transistor::PictureCode);
    record.voltageComparator = m_voltageComparator->currentText();
    record.voltage = m_fields.text(Transistor::Voltage);
    record.voltageUnit = m_voltageUnit->currentText();
    record.current = m_fields.text(Transistor::Current);
    record.currentUnit = m_currentUnit->currentText();
    record.powerComparator = m_powerComparator->currentText();
    record.power = m_fields.text(Transistor::Power);
    record.powerUnit = m_powerUnit->currentText();
    record.gain = m_fields.text(Transistor::Gain);
    record.frequencyComparator = m_frequencyComparator->currentText();
    record.frequency = m_fields.text(Transistor::Frequency);
    record.frequencyUnit = m_frequencyUnit->currentText();
    record.pinCount = m_fields.text(Transistor::Pins);
    record.replacements = m_fields.text(Transistor::Replacements);
    // The stored text must read as written once its unit is joined to it: a number that fits a
    // double can still overflow in the base unit, and letters typed before the unit must make one.
    if (const std::optional<RecordInsert::ValueProblem> problem = RecordInsert::unreadableValue(record)) {
        Message::notice(problem->message);
        m_fields.box(problem->column)->setFocus();
        return;
    }

    // Records go into the user database, whatever the grid shows at the moment.
    const QString userConnection = DbFiles::connectionString(DbFiles::userPath());
    const bool gridOnUser = m_dataControl->connectionString() == userConnection;
    const RecordSource sourceBefore = m_dataControl->recordSource();
    // The manufacturer box shows the manufacturer as numbered apart so far.
    const auto showMaker = [this](const QString& maker) {
        if (m_fields.text(Transistor::Maker) != maker)
            m_fields.setText(Transistor::Maker, maker);
    };
    std::optional<RecordInsert::Added> added;
    try {
        // The duplicates are listed in the grid while the user decides.
        added = RecordInsert::addToUserDatabase(record, [&](const RecordInsert::Duplicates& found) {
            showMaker(found.record.maker);
            m_dataControl->setConnectionString(userConnection);
            m_dataControl->setRecordSource(found.rows);
            m_dataControl->refresh();
            return Message::confirm(
                QStringLiteral("系统数据库已存在与该数据相同的%1条数据，程序将自动在“生产厂家”"
                               "后面加1区分，你确定吗？ ")
                    .arg(found.count));
        });
        showMaker(record.maker);
        if (!added) {
            m_fields.box(Transistor::Model)->setFocus();
            QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
            m_dataControl->setRecordSource(Records::all());
            m_dataControl->refresh();
            // A caption that named another database would now be wrong.
            if (!gridOnUser)
                m_grid->setCaption(compactResultCaption(kUserDbName, m_dataControl->recordset()->count()));
            return;
        }
    } catch (const DbError& e) {
        showMaker(record.maker);
        Message::notice(QStringLiteral("数据保存失败，记录没有存入数据库文件 %1：%2")
                            .arg(QFileInfo(DbFiles::userPath()).fileName(), e.cause()));
        return;
    }

    // The hint names the last record only once that record is stored.
    if (SettingsRow::isOpen()) {
        try {
            SettingsRow::setText(Setting::InputHintText, record.model);
        } catch (const DbError& e) {
            Message::notice(QStringLiteral("输入提示未能保存：") + e.description());
        }
    }

    // After a duplicate test the grid lists its result, the new record alone; into an empty database
    // the record went without a test, and the grid lists the user database with it current.
    const qint64 newId = added->rowId;
    try {
        m_dataControl->setConnectionString(userConnection);
        if (added->tested)
            m_dataControl->setRecordSource(Records::row(newId));
        else
            m_dataControl->setRecordSource(
                gridOnUser && Records::isWholeTable(sourceBefore) ? sourceBefore : Records::all());
        m_dataControl->refresh();
        Recordset* rs = m_dataControl->recordset();
        for (int i = rs->count() - 1; i >= 0; --i) {
            if (rs->rowId(i) == newId) {
                rs->setPosition(i);
                break;
            }
        }
        m_grid->setCaption(compactResultCaption(kUserDbName, rs->count()));
    } catch (const DbError&) {
        // Stored already; the grid shows the new record at its next refresh.
    }

    QLineEdit* model = lineBox(Transistor::Model);
    model->setFocus();
    if (const std::optional<QString> next = RecordInsert::nextModel(model->text())) {
        model->setText(*next);
        QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
    }
}

// ---- the picture browser ----

void InputWindow::openPictureBrowser()
{
    Forms::get<PictureBrowser>()->showWindow();
}

void InputWindow::setPictureCode(const QString& code)
{
    QLineEdit* box = lineBox(Transistor::PictureCode);
    box->setText(code);
    box->setModified(true);
}

void InputWindow::continueAtVoltage()
{
    // The focus goes back into the window, not only to its box.
    QWidget* voltage = m_fields.box(Transistor::Voltage);
    voltage->activateWindow();
    voltage->setFocus();
}

// ---- look-up panels ----

void InputWindow::openMakerPanel()
{
    // The manufacturer's panel covers the characteristic's place: that one closes.
    m_characteristicPanel->hide();
    m_makerPanel->open();
}

void InputWindow::openCharacteristicPanel()
{
    m_characteristicPanel->open();
}
