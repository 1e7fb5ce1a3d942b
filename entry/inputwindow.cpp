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
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordbinding.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
// What goes into the replacement models of a text inserted there: no blanks, nor an ASCII comma at
// their start, typed, pasted, dropped or from an input method alike. A line break would end the entry.
QString replacementsTyped(const QString& inserted, const QString& current)
{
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
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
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

// One field of the input frame: its label, its box, where they stand (twips), and where the record
// keeps the box's text.
struct InputWindow::FieldRow
{
    enum class Box {
        Line,        // a line box across the frame
        Text,        // a box of several lines across the frame
        List,        // a drop-down list across the frame
        PackageList, // the package list, with the picture code at the right end of its row
        PictureCode, // a line box at the right end of the package's row
        Value,       // a line box between its comparator list (if any) and its unit list (kSides)
        Options,     // the component type's two option buttons
    };
    using Text = QString RecordInsert::Fields::*;
    Transistor::Column column;
    const char* labelName; // nullptr: no label of its own
    const char* caption;   // the label's caption (nullptr: the column's name), or the unlabelled box's name
    const char* boxName;
    Box box;
    int top;
    int height;
    Text text = nullptr;
    const QStringList& (*choices)() = nullptr; // a list's items

    // Beside a value's box: its comparator list (none for the current) and its unit list, each with
    // its given name and where the record keeps its choice.
    struct Sides
    {
        Transistor::Column column;
        const char* comparatorName;
        Text comparator;
        const char* unitName;
        Text unit;
    };

    using enum Transistor::Column;
    using F = RecordInsert::Fields;
    // The fields in the order the focus walks them.
    static const FieldRow kTable[];
    static const Sides kSides[];
};

const InputWindow::FieldRow InputWindow::FieldRow::kTable[] = {
    {Model, "Label1", nullptr, "Text1", Box::Line, 300, 315, &F::model},
    {Maker, "Label2", nullptr, "Text2", Box::Text, 690, 555, &F::maker},
    {ComponentType, nullptr, nullptr, nullptr, Box::Options, 1320, 315},
    {Material, "Label3", nullptr, "Combo1", Box::List, 1710, 315, &F::material, &materialChoices},
    {Characteristic, "Label4", "特性", "Text3", Box::Text, 2100, 555, &F::characteristic},
    {Package, "Label5", nullptr, "Combo2", Box::PackageList, 2730, 315, &F::package, &packageChoices},
    {PictureCode, nullptr, "封装图片代号", "Text4", Box::PictureCode, 2730, 315, &F::pictureCode},
    {Voltage, "Label6", nullptr, "Text5", Box::Value, 3120, 315, &F::voltage},
    {Current, "Label7", nullptr, "Text6", Box::Value, 3510, 315, &F::current},
    {Power, "Label8", nullptr, "Text7", Box::Value, 3900, 315, &F::power},
    {Gain, "Label9", nullptr, "Text11", Box::Line, 4290, 315, &F::gain},
    {Frequency, "Label10", nullptr, "Text8", Box::Value, 4680, 315, &F::frequency},
    {Pins, "Label11", nullptr, "Text9", Box::Line, 5070, 315, &F::pinCount},
    {Replacements, "Label12", "可代换的型号：", "Text10", Box::Text, 5460, 1500, &F::replacements},
};

const InputWindow::FieldRow::Sides InputWindow::FieldRow::kSides[] = {
    {Voltage, "Combo7", &F::voltageComparator, "Combo3", &F::voltageUnit},
    {Current, nullptr, nullptr, "Combo4", &F::currentUnit},
    {Power, "Combo9", &F::powerComparator, "Combo5", &F::powerUnit},
    {Frequency, "Combo8", &F::frequencyComparator, "Combo6", &F::frequencyUnit},
};

void InputWindow::buildControls()
{
    // Placed by placeControls() once every control exists, so that each can show its text. Each
    // field's label is its buddy: a screen reader announces the field by it.
    m_inputFrame = named(new QGroupBox(QStringLiteral("输入区"), this), "Frame1");
    m_inputFrame->setMouseTracking(true);
    m_inputFrame->installEventFilter(this);

    for (const FieldRow& row : FieldRow::kTable) {
        const QString caption = row.caption ? QString::fromUtf8(row.caption) : Transistor::column(row.column);
        QLabel* title = row.labelName ? named(new QLabel(caption, m_inputFrame), row.labelName) : nullptr;
        QWidget* box = buildBox(row);
        if (!box)
            continue;
        // A box without a label of its own is named after its row.
        if (!title)
            box->setAccessibleName(caption);
        m_fields.add(row.column, title, box);
    }

    QLineEdit* pictureCode = lineBox(Transistor::PictureCode);
    pictureCode->installEventFilter(this);
    browseOnKey(
        pictureCode, [this] { openPictureBrowser(); }, QStringLiteral("双击或按 F4、Alt+↓ 打开图片浏览"));

    auto* replacements = m_fields.box<MaxLengthTextEdit>(Transistor::Replacements);
    replacements->setMaxLength(255);
    replacements->setToolTip(QStringLiteral("请在可代换的晶体管型号后面加上“，”或者\",\"加以区别"));
    replacements->setInputFilter(&replacementsTyped);

    m_clearButton = named(new QPushButton(QStringLiteral("清空(&L)"), m_inputFrame), "Command4");
    m_iconImage = named(new QLabel(m_inputFrame), "Image1");

    // The command buttons stand in front of the lower part of the input frame.
    m_buttonFrame = named(new QGroupBox(this), "Frame4");
    m_buttonFrame->raise();
    m_insertButton = named(new QPushButton(QStringLiteral("输入(&O)"), m_buttonFrame), "Command1");
    m_cancelButton = named(new QPushButton(QStringLiteral("取消(&A)"), m_buttonFrame), "Command2");
    m_deleteButton = named(new QPushButton(QStringLiteral("删除(&E)"), m_buttonFrame), "Command3");

    connect(m_insertButton, &QPushButton::clicked, this, Handler::guarded(this, &InputWindow::insertRecord));
    connect(m_deleteButton, &QPushButton::clicked, this,
            Handler::guarded(this, &InputWindow::deleteCurrentRecord));
    connect(m_clearButton, &QPushButton::clicked, this, &InputWindow::clearForNextRecord);
    connect(listBox(Transistor::Package), &QComboBox::activated, this, &InputWindow::packageChosen);
    for (QPlainTextEdit* box : {textBox(Transistor::Maker), textBox(Transistor::Characteristic)}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
}

QWidget* InputWindow::buildBox(const FieldRow& row)
{
    using Box = FieldRow::Box;
    switch (row.box) {
    case Box::Line:
    case Box::PictureCode:
        return named(new QLineEdit(m_inputFrame), row.boxName);
    case Box::Text: {
        auto* text = named(new MaxLengthTextEdit(m_inputFrame), row.boxName);
        text->setMaxLength(Transistor::kLongTextMaxLength);
        text->setTabChangesFocus(true);
        return text;
    }
    case Box::List:
    case Box::PackageList:
        return dropDownList(m_inputFrame, row.boxName, row.choices());
    case Box::Value: {
        // Comparator, value and unit in the order the focus walks them, the lists named after their row.
        const FieldRow::Sides& side =
            *std::ranges::find(FieldRow::kSides, row.column, &FieldRow::Sides::column);
        const QString name = Transistor::column(row.column);
        if (side.comparatorName) {
            m_comparators[row.column] =
                dropDownList(m_inputFrame, side.comparatorName, comparatorChoices(row.column));
            m_comparators[row.column]->setAccessibleName(name + QStringLiteral("的比较符"));
        }
        auto* value = named(new QLineEdit(m_inputFrame), row.boxName);
        m_units[row.column] = dropDownList(m_inputFrame, side.unitName, BaseUnit::units(row.column));
        m_units[row.column]->setAccessibleName(name + QStringLiteral("的单位"));
        return value;
    }
    case Box::Options:
        m_bipolarOption = named(new QRadioButton(QStringLiteral("普通三极管"), m_inputFrame), "Option1");
        m_fetOption = named(new QRadioButton(QStringLiteral("场效应管"), m_inputFrame), "Option2");
        m_bipolarOption->setChecked(true);
        return nullptr; // the record reads the component type from the options: no box of its own
    }
    return nullptr;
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

int InputWindow::placeFields()
{
    // The design's places and sizes (twips), widened where a control could not show its text: the
    // package box its longest choice with the picture code beside it, a comparator or unit box its
    // items, a label its caption. The frame grows with its fields and the grid moves along.
    constexpr int labelLeft = 90;
    constexpr int gap = 30;

    int labelWidth = 1305;
    for (Transistor::Column column : m_fields.columns()) {
        if (const QLabel* l = m_fields.label(column))
            labelWidth = std::max(labelWidth, neededTwips(l));
    }
    const int fieldLeft = wholePixels(std::max(1410, labelLeft + labelWidth + 15));

    const int packageWidth = wholePixels(std::max(1395, neededTwips(listBox(Transistor::Package))));
    // Room for the longest code the browser writes there, a user slot's "19USER".
    const QFontMetrics codeMetrics = lineBox(Transistor::PictureCode)->fontMetrics();
    const int pictureCodeWidth =
        wholePixels(std::max(525, pxToTwips(codeMetrics.horizontalAdvance(QStringLiteral("19USER")) + 14)));
    const int fieldWidth = std::max(1965, packageWidth + gap + pictureCodeWidth);

    int cmpWidth = 390;
    int unitWidth = 840;
    for (Transistor::Column column : m_fields.columns()) {
        if (const QComboBox* c = m_comparators[column])
            cmpWidth = std::max(cmpWidth, neededTwips(c));
        if (const QComboBox* u = m_units[column])
            unitWidth = std::max(unitWidth, neededTwips(u));
    }
    cmpWidth = wholePixels(cmpWidth);
    unitWidth = wholePixels(unitWidth);
    const int valueLeft = fieldLeft + cmpWidth + gap;
    const int unitLeft = fieldLeft + fieldWidth - unitWidth;

    using Box = FieldRow::Box;
    for (const FieldRow& row : FieldRow::kTable) {
        const auto box = [&](int left, int width) {
            placeTwips(m_fields.box(row.column), left, row.top, width, row.height);
        };
        if (QLabel* l = m_fields.label(row.column))
            placeTwips(l, labelLeft, row.top + 45, fieldLeft - labelLeft - 15, 255);
        switch (row.box) {
        case Box::Line:
        case Box::Text:
        case Box::List:
            box(fieldLeft, fieldWidth);
            break;
        case Box::PackageList:
            box(fieldLeft, packageWidth);
            break;
        case Box::PictureCode:
            box(fieldLeft + fieldWidth - pictureCodeWidth, pictureCodeWidth);
            break;
        case Box::Value:
            // Comparator, value and unit side by side.
            if (QComboBox* c = m_comparators[row.column])
                placeTwips(c, fieldLeft, row.top, cmpWidth, row.height);
            box(valueLeft, unitLeft - gap - valueLeft);
            placeTwips(m_units[row.column], unitLeft, row.top, unitWidth, row.height);
            break;
        case Box::Options:
            placeTwips(m_bipolarOption, labelLeft, row.top, 1500, row.height);
            placeTwips(m_fetOption, fieldLeft + 300, row.top, 1500, row.height);
            break;
        }
    }
    placeTwips(m_clearButton, labelLeft, 5880, wholePixels(std::max(1080, neededTwips(m_clearButton))), 375);
    placeTwips(m_iconImage, labelLeft + 300, 6450, 480, 480);
    return fieldLeft + fieldWidth;
}

void InputWindow::placeControls()
{
    const int frameWidth = placeFields() + 120;
    placeTwips(m_inputFrame, 60, 90, frameWidth, 8415);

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
    for (QComboBox* unit : m_units) {
        if (unit)
            unit->setCurrentIndex(2);
    }
    m_comparators[Frequency]->setCurrentIndex(0);
}

void InputWindow::clearForNextRecord()
{
    clearFields();
    m_fields.box(Transistor::Model)->setFocus();
}

void InputWindow::autoHideToolbar(int xTwips)
{
    if (Workspace* frame = workspace())
        frame->pointerAtLeftEdge(xTwips);
}

// ---- record insert: required boxes, duplicate test, store, report ----

void InputWindow::insertRecord()
{
    RecordInsert::Fields record = typedRecord();
    if (!recordAccepted(record))
        return;
    const Listing before = listing();
    if (const std::optional<RecordInsert::Added> added = storeRecord(record, before))
        reportAdded(record.model, *added, before);
}

RecordInsert::Fields InputWindow::typedRecord()
{
    using enum Transistor::Column;
    // The model and the replacement models go in upper-cased whatever starts the insert: Enter,
    // a click, or the access key while the focus is still in one of their boxes.
    upperCaseModel();
    const QString replacements = upperCaseLatin(m_fields.text(Replacements));
    if (replacements != m_fields.text(Replacements))
        m_fields.setText(Replacements, replacements);

    RecordInsert::Fields record;
    record.bipolar = m_bipolarOption->isChecked();
    for (const FieldRow& row : FieldRow::kTable) {
        if (row.text)
            record.*row.text = m_fields.text(row.column);
    }
    for (const FieldRow::Sides& side : FieldRow::kSides) {
        if (side.comparator)
            record.*side.comparator = m_comparators[side.column]->currentText();
        record.*side.unit = m_units[side.column]->currentText();
    }
    return record;
}

bool InputWindow::recordAccepted(const RecordInsert::Fields& record)
{
    using enum Transistor::Column;
    const std::optional<RecordInsert::Refusal> refused = RecordInsert::refusal(record);
    if (!refused)
        return true;
    Message::notice(refused->message);
    // The frequency's unit list and the pin count leave the focus where it is.
    if (refused->column == Pins || (refused->unit && refused->column == Frequency))
        return false;
    if (refused->column == Characteristic) {
        // The focus may come back only with the window's activation once the message is gone,
        // which opens no panel: the panel opens now, as the focus reaching the box opens it.
        openCharacteristicPanel();
    } else {
        (refused->unit ? m_units[refused->column] : m_fields.box(refused->column))->setFocus();
    }
    return false;
}

void InputWindow::showMaker(const QString& maker)
{
    if (m_fields.text(Transistor::Maker) != maker)
        m_fields.setText(Transistor::Maker, maker);
}

bool InputWindow::numberApartAgreed(const RecordInsert::Duplicates& found)
{
    showMaker(found.record.maker);
    // The duplicates are listed in the grid while the user decides.
    listDuplicates(found.rows);
    return Message::confirm(QStringLiteral("系统数据库已存在与该数据相同的%1条数据，程序将自动在“生产厂家”"
                                           "后面加1区分，你确定吗？ ")
                                .arg(found.count));
}

std::optional<RecordInsert::Added> InputWindow::storeRecord(RecordInsert::Fields& record,
                                                            const Listing& before)
{
    // Records go into the user database, whatever the grid shows at the moment.
    try {
        const std::optional<RecordInsert::Added> added = RecordInsert::addToUserDatabase(
            record, [this](const RecordInsert::Duplicates& found) { return numberApartAgreed(found); });
        showMaker(record.maker);
        if (!added) {
            m_fields.box(Transistor::Model)->setFocus();
            QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
            listAfterDecline(before);
        }
        return added;
    } catch (const DbError& e) {
        showMaker(record.maker);
        Message::notice(QStringLiteral("数据保存失败，记录没有存入数据库文件 %1：%2")
                            .arg(QFileInfo(DbFiles::userPath()).fileName(), e.cause()));
        return std::nullopt;
    }
}

void InputWindow::reportAdded(const QString& model, const RecordInsert::Added& added, const Listing& before)
{
    // The hint names the last record only once that record is stored.
    if (SettingsRow::isOpen()) {
        try {
            SettingsRow::setText(Setting::InputHintText, model);
        } catch (const DbError& e) {
            Message::notice(QStringLiteral("输入提示未能保存：") + e.description());
        }
    }
    try {
        listAdded(added, before);
    } catch (const DbError&) {
        // Stored already; the grid shows the new record at its next refresh.
    }

    QLineEdit* modelBox = lineBox(Transistor::Model);
    modelBox->setFocus();
    if (const std::optional<QString> next = RecordInsert::nextModel(modelBox->text())) {
        modelBox->setText(*next);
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
