#include "entry/inputwindow.h"

#include "core/baseunit.h"
#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/recordinsert.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/codegrid.h"
#include "entry/picturebrowser.h"
#include "entry/uppercase.h"
#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/maxlengthtextedit.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/database.h"
#include "storage/dberror.h"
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
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include <functional>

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

// Twips rounded up to whole pixels, so that sizes read back from the widgets are the same.
int wholePixels(int twips)
{
    return pxToTwips(twipsToPx(twips + 14));
}

// The width in twips a control needs to show all of its text.
int neededTwips(const QWidget* control)
{
    return pxToTwips(control->sizeHint().width());
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Alt with a character key is an access key or nothing: it never types its character into a box.
// Ctrl+Alt is left alone, since some keyboards type characters with it (AltGr).
bool isAltCharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers m = key->modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}

const QStringList kMaterials = {
    QStringLiteral("未知"),
    QStringLiteral("Ge-PNP"),
    QStringLiteral("Ge-NPN"),
    QStringLiteral("Si"),
    QStringLiteral("Si-Di"),
    QStringLiteral("Si-PNP"),
    QStringLiteral("Si-NPN"),
    QStringLiteral("Si-N/P"),
    QStringLiteral("Si-P/N"),
    QStringLiteral("Si-P+Darl"),
    QStringLiteral("Si-N+Darl"),
    QStringLiteral("Si-N+Darl+Di"),
    QStringLiteral("Si-P+Darl+Di"),
    QStringLiteral("Si-N+R+Di"),
    QStringLiteral("Si-P+R+Di"),
    QStringLiteral("Si-NPN+Di"),
    QStringLiteral("Si-N+R"),
    QStringLiteral("Si-P+R"),
    QStringLiteral("Si-N/P+R"),
    QStringLiteral("Si-P/N+R"),
    QStringLiteral("Si-P/N+Di"),
    QStringLiteral("Si-N+Di"),
    QStringLiteral("Si-P+Di"),
    QStringLiteral("SUS"),
    QStringLiteral("SBS"),
    QStringLiteral("PUT"),
    QStringLiteral("Triac"),
    QStringLiteral("Thy"),
    QStringLiteral("Tetrode"),
    QStringLiteral("F-Thy"),
    QStringLiteral("F-Thy+Di"),
    QStringLiteral("50HZ－Thy"),
    QStringLiteral("GTO-Thy"),
    QStringLiteral("Darl"),
    QStringLiteral("UJT-P"),
    QStringLiteral("UJT-N"),
    QStringLiteral("Ge-P"),
    QStringLiteral("PNP"),
    QStringLiteral("PUT"),
    QStringLiteral("NPN"),
    QStringLiteral("Si-P"),
    QStringLiteral("Si-N"),
    QStringLiteral("Ge-N/P"),
    QStringLiteral("Ge-P/N"),
    QStringLiteral("Si-N/P+Darl"),
    QStringLiteral("Si-P/N+Darl"),
    QStringLiteral("Ge-N/P+Darl"),
    QStringLiteral("Ge-P/N+Darl"),
    QStringLiteral("PMOS（场效应管）"),
    QStringLiteral("NMOS（场效应管）"),
    QStringLiteral("NPN（达林顿管）"),
    QStringLiteral("PNP（达林顿管）"),
    QStringLiteral("N-FET（硅N沟道场效应管）"),
    QStringLiteral("P-FET（硅P沟道场效应管）"),
    QStringLiteral("Ge－NFET（锗N沟道场效应管）"),
    QStringLiteral("Ge－PFET（锗P沟道场效应管）"),
    QStringLiteral("GaAs（砷化镓结型N沟道场效应管）"),
    QStringLiteral("GaAs－d（砷化镓结型N沟道场效应管，耗尽型）"),
    QStringLiteral("GaAs－e（砷化镓结型N沟道场效应管，增强型）"),
    QStringLiteral("JFET（结型场效应管）"),
    QStringLiteral("SB（肖特基势垒栅场效应管）"),
    QStringLiteral("MES（金属半导体场效应管）"),
    QStringLiteral("HEMT（高电子迁移率晶体管）"),
    QStringLiteral("SENSE FET（电流敏感功率MOS场效应管）"),
    QStringLiteral("FRED FET（场效应晶体管半导体）"),
    QStringLiteral("SIT（静电感应晶体管）"),
    QStringLiteral("IGBT（绝缘栅双极晶体管）"),
    QStringLiteral("AlGaAs（铝镓砷）"),
    QStringLiteral("MOSFET（金属氧化物半导体场效应管）"),
    QStringLiteral("MOS-FET-d（金属氧化物半导体场效应管，耗尽型）"),
    QStringLiteral("MOS-FET-e（金属氧化物半导体场效应管，增强型）"),
};

const QStringList kPackages = {
    QStringLiteral("未知"),
    QStringLiteral("直插封装（DIP）"),
    QStringLiteral("表面封装（SMD）"),
    QStringLiteral("表面封装（SO）"),
    QStringLiteral("特殊封装（SP）"),
    QStringLiteral("微型器件（MINI）"),
    QStringLiteral("裸芯片（WAFER）"),
    QStringLiteral("无引线陶瓷芯片（LLCC）"),
    QStringLiteral("中国国家标准外形（CGB）"),
    QStringLiteral("表面封装（SO）"),
    QStringLiteral("小型片状封装（CHIP）"),
};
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
    m_lastField = modelEdit;
    // The field the user is in. A field given the focus while no widget had it is the client
    // area's own choice as it shows or hides windows, not the user's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && now && now != this && isAncestorOf(now) && now->isVisible())
            m_lastField = now;
    });
}

InputWindow::~InputWindow() = default;

bool InputWindow::showResult(const QString& path, const RecordSource& source, const QString& dbName)
{
    return QueryListing::showResult(dataControl, grid, path, source, dbName);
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
        field = modelEdit;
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
    // Placed by placeControls() once every control exists, so that each can show its text.
    inputFrame = named(new QGroupBox(QStringLiteral("输入区"), this), "Frame1");
    inputFrame->setMouseTracking(true);
    inputFrame->installEventFilter(this);

    modelLabel = label(inputFrame, "Label1", QStringLiteral("型号"));
    modelEdit = named(new QLineEdit(inputFrame), "Text1");

    makerLabel = label(inputFrame, "Label2", QStringLiteral("生产厂家"));
    makerEdit = named(new QPlainTextEdit(inputFrame), "Text2");
    makerEdit->setTabChangesFocus(true);

    bipolarOption = named(new QRadioButton(QStringLiteral("普通三极管"), inputFrame), "Option1");
    fetOption = named(new QRadioButton(QStringLiteral("场效应管"), inputFrame), "Option2");
    bipolarOption->setChecked(true);

    materialLabel = label(inputFrame, "Label3", QStringLiteral("制作材料"));
    materialCombo = dropDownList(inputFrame, "Combo1", kMaterials);

    characteristicLabel = label(inputFrame, "Label4", QStringLiteral("特性"));
    characteristicEdit = named(new QPlainTextEdit(inputFrame), "Text3");
    characteristicEdit->setTabChangesFocus(true);

    packageLabel = label(inputFrame, "Label5", QStringLiteral("封装形式"));
    packageCombo = dropDownList(inputFrame, "Combo2", kPackages);
    pictureCodeEdit = named(new QLineEdit(inputFrame), "Text4");
    pictureCodeEdit->installEventFilter(this);

    const QStringList twoComparators = {QString(), QStringLiteral(">"), QStringLiteral("<")};
    voltageLabel = label(inputFrame, "Label6", QStringLiteral("极限工作电压"));
    voltageComparatorCombo = dropDownList(inputFrame, "Combo7", twoComparators);
    voltageEdit = named(new QLineEdit(inputFrame), "Text5");
    voltageUnitCombo =
        dropDownList(inputFrame, "Combo3",
                     {QStringLiteral("UV"), QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")});

    currentLabel = label(inputFrame, "Label7", QStringLiteral("最大电流允许值"));
    currentEdit = named(new QLineEdit(inputFrame), "Text6");
    currentUnitCombo =
        dropDownList(inputFrame, "Combo4",
                     {QStringLiteral("UA"), QStringLiteral("MA"), QStringLiteral("A"), QStringLiteral("KA")});

    powerLabel = label(inputFrame, "Label8", QStringLiteral("最大耗散功率"));
    powerComparatorCombo = dropDownList(
        inputFrame, "Combo9", {QString(), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")});
    powerEdit = named(new QLineEdit(inputFrame), "Text7");
    powerUnitCombo =
        dropDownList(inputFrame, "Combo5",
                     {QStringLiteral("UW"), QStringLiteral("MW"), QStringLiteral("W"), QStringLiteral("KW")});

    gainLabel = label(inputFrame, "Label9", QStringLiteral("放大倍数"));
    gainEdit = named(new QLineEdit(inputFrame), "Text11");

    frequencyLabel = label(inputFrame, "Label10", QStringLiteral("最大工作频率"));
    frequencyComparatorCombo = dropDownList(inputFrame, "Combo8", twoComparators);
    frequencyEdit = named(new QLineEdit(inputFrame), "Text8");
    frequencyUnitCombo = dropDownList(inputFrame, "Combo6",
                                      {QStringLiteral("HZ"), QStringLiteral("KHZ"), QStringLiteral("MHZ"),
                                       QStringLiteral("GHZ"), QStringLiteral("THZ")});

    pinCountLabel = label(inputFrame, "Label11", QStringLiteral("引脚数"));
    pinCountEdit = named(new QLineEdit(inputFrame), "Text9");

    replacementsLabel = label(inputFrame, "Label12", QStringLiteral("可代换的型号："));
    replacementsEdit = named(new MaxLengthTextEdit(inputFrame), "Text10");
    replacementsEdit->setMaxLength(255);
    replacementsEdit->setTabChangesFocus(true);
    replacementsEdit->setToolTip(QStringLiteral("请在可代换的晶体管型号后面加上“，”或者\",\"加以区别"));
    // Blanks cannot go into the replacement models, nor an ASCII comma at their start: typed,
    // pasted, dropped or from an input method alike. A line break would end the entry.
    replacementsEdit->setInputFilter([](const QString& inserted, const QString& current) {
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

    clearButton = named(new QPushButton(QStringLiteral("清空(&L)"), inputFrame), "Command4");
    iconImage = named(new QLabel(inputFrame), "Image1");

    // The command buttons stand in front of the lower part of the input frame.
    buttonFrame = named(new QGroupBox(this), "Frame4");
    buttonFrame->raise();
    insertButton = named(new QPushButton(QStringLiteral("输入(&O)"), buttonFrame), "Command1");
    cancelButton = named(new QPushButton(QStringLiteral("取消(&A)"), buttonFrame), "Command2");
    deleteButton = named(new QPushButton(QStringLiteral("删除(&E)"), buttonFrame), "Command3");

    // A screen reader announces each field by its label. The comparator and unit boxes, and the
    // picture code beside the package, have no label of their own: they are named after their row.
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {modelLabel, modelEdit},        {makerLabel, makerEdit},
        {materialLabel, materialCombo}, {characteristicLabel, characteristicEdit},
        {packageLabel, packageCombo},   {voltageLabel, voltageEdit},
        {currentLabel, currentEdit},    {powerLabel, powerEdit},
        {gainLabel, gainEdit},          {frequencyLabel, frequencyEdit},
        {pinCountLabel, pinCountEdit},  {replacementsLabel, replacementsEdit},
    };
    for (const auto& [caption, field] : buddies)
        caption->setBuddy(field);
    const std::pair<QWidget*, const char*> unlabelled[] = {
        {pictureCodeEdit, "封装图片代号"},
        {voltageComparatorCombo, "极限工作电压的比较符"},
        {voltageUnitCombo, "极限工作电压的单位"},
        {currentUnitCombo, "最大电流允许值的单位"},
        {powerComparatorCombo, "最大耗散功率的比较符"},
        {powerUnitCombo, "最大耗散功率的单位"},
        {frequencyComparatorCombo, "最大工作频率的比较符"},
        {frequencyUnitCombo, "最大工作频率的单位"},
    };
    for (const auto& [field, name] : unlabelled)
        field->setAccessibleName(QString::fromUtf8(name));

    connect(insertButton, &QPushButton::clicked, this, &InputWindow::insertRecord);
    connect(deleteButton, &QPushButton::clicked, this, &InputWindow::deleteCurrentRecord);
    connect(clearButton, &QPushButton::clicked, this, &InputWindow::clearForNextRecord);
    connect(packageCombo, &QComboBox::activated, this, &InputWindow::packageChosen);
    makerEdit->installEventFilter(this);
    characteristicEdit->installEventFilter(this);
    makerEdit->viewport()->installEventFilter(this);
    characteristicEdit->viewport()->installEventFilter(this);
}

void InputWindow::buildLookUpPanels()
{
    makerCodeControl = named(new RecordBinding(this), "Adodc2");
    characteristicCodeControl = named(new RecordBinding(this), "Adodc3");

    // The look-up panels open below their boxes, over the fields beneath: opaque, so those fields
    // do not show through.
    makerPanel = named(new QGroupBox(inputFrame), "Frame2");
    makerPanel->setAutoFillBackground(true);
    makerCodeLabel = label(makerPanel, "Label13", QStringLiteral("生产厂商代号："));
    makerCodeEdit = named(new QLineEdit(makerPanel), "Text12");
    makerCodeLabel->setBuddy(makerCodeEdit);
    makerPanelCloseButton = named(new QPushButton(QStringLiteral("X"), makerPanel), "xpb1");
    makerCodeGrid = named(new DataGrid(makerPanel), "DataGrid2");
    makerCodeGrid->setColumns({{QStringLiteral("缩写"), QStringLiteral("代号"), 600},
                               {QStringLiteral("生产厂家"), QStringLiteral("生产厂家"), 2400}});
    makerCodeGrid->setDataSource(makerCodeControl);
    makerPanel->hide();

    characteristicPanel = named(new QGroupBox(this), "Frame3");
    characteristicPanel->setAutoFillBackground(true);
    characteristicCodeLabel = label(characteristicPanel, "Label14", QStringLiteral("特性缩写："));
    characteristicCodeEdit = named(new QLineEdit(characteristicPanel), "Text13");
    characteristicCodeLabel->setBuddy(characteristicCodeEdit);
    characteristicPanelCloseButton = named(new QPushButton(QStringLiteral("X"), characteristicPanel), "xpb2");
    characteristicCodeGrid = named(new DataGrid(characteristicPanel), "DataGrid3");
    characteristicCodeGrid->setColumns({{QStringLiteral("缩写"), QStringLiteral("代号"), 600},
                                        {QStringLiteral("特性解析"), QStringLiteral("特性解析"), 2400}});
    characteristicCodeGrid->setDataSource(characteristicCodeControl);
    characteristicPanel->hide();
    makerPanel->raise();
    characteristicPanel->raise();

    showWholeCodeTexts(makerCodeGrid);
    showWholeCodeTexts(characteristicCodeGrid);

    connect(makerCodeGrid, &DataGrid::doubleClicked, this, &InputWindow::appendChosenMaker);
    connect(characteristicCodeGrid, &DataGrid::doubleClicked, this, &InputWindow::appendChosenCharacteristic);
    connect(makerPanelCloseButton, &QPushButton::clicked, this, &InputWindow::closeMakerPanel);
    connect(characteristicPanelCloseButton, &QPushButton::clicked, this,
            &InputWindow::closeCharacteristicPanel);
    makerCodeEdit->installEventFilter(this);
    characteristicCodeEdit->installEventFilter(this);

    // A panel comes in the Tab order right after its box (which hands the focus to the code box):
    // code box, close button, codes, then the fields below the box.
    const std::pair<QWidget*, QWidget*> tabOrder[] = {
        {makerEdit, makerCodeEdit},
        {makerCodeEdit, makerPanelCloseButton},
        {makerPanelCloseButton, makerCodeGrid->view()},
        {characteristicEdit, characteristicCodeEdit},
        {characteristicCodeEdit, characteristicPanelCloseButton},
        {characteristicPanelCloseButton, characteristicCodeGrid->view()},
    };
    for (const auto& [before, after] : tabOrder)
        setTabOrder(before, after);
    QWidget* const leavable[] = {makerPanelCloseButton, makerCodeGrid->view(), characteristicPanelCloseButton,
                                 characteristicCodeGrid->view()};
    for (QWidget* w : leavable)
        w->installEventFilter(this);
    // For screen readers: "X" says nothing, and the grids show no caption.
    makerPanelCloseButton->setAccessibleName(QStringLiteral("关闭"));
    characteristicPanelCloseButton->setAccessibleName(QStringLiteral("关闭"));
    makerCodeGrid->view()->setAccessibleName(QStringLiteral("生产厂家"));
    characteristicCodeGrid->view()->setAccessibleName(QStringLiteral("特性解析"));
}

void InputWindow::buildGrid()
{
    dataControl = named(new RecordBinding(this), "Adodc1");
    grid = named(new DataGrid(this), "DataGrid1");
    grid->setToolTip(QStringLiteral("双击即可查看详细数据"));
    grid->setCaption(QStringLiteral("数据库"));
    grid->setColumns({
        {QStringLiteral("型号"), QStringLiteral("型号"), 1170},
        {QStringLiteral("生产厂家"), QStringLiteral("生产厂家"), 1305},
        {QStringLiteral("元器件类型"), QStringLiteral("元件类型"), 1515},
        {QStringLiteral("制作材料"), QStringLiteral("制作材料"), 1515},
        {QStringLiteral("性质"), QStringLiteral("性质"), 1800},
        {QStringLiteral("封装形式"), QStringLiteral("封装形式"), 1005},
        {QStringLiteral("极限工作\n电压"), QStringLiteral("极限工作电压"), 1470},
        {QStringLiteral("最大电流\n允许值"), QStringLiteral("最大电流允许值"), 1575},
        {QStringLiteral("最大耗散\n功率"), QStringLiteral("最大耗散功率"), 1305},
        {QStringLiteral("放大倍数"), QStringLiteral("放大倍数"), 1005},
        {QStringLiteral("最大工作\n频率"), QStringLiteral("最大工作频率"), 1305},
        {QStringLiteral("引脚数"), QStringLiteral("引脚数"), 1005},
        {QStringLiteral("可代换的\n型号"), QStringLiteral("可代换的型号"), 1800},
    });
    grid->setDataSource(dataControl);
    connect(grid, &DataGrid::doubleClicked, this, &InputWindow::showCurrentRecord);
    connect(grid, &DataGrid::mouseReleased, this,
            [this](Qt::MouseButton button, int, int) { showGridMenu(button); });
    connect(grid, &DataGrid::menuKeyPressed, this, &InputWindow::openGridMenu);

    gridMenu = buildMenu(this, QStringLiteral("编辑"), "edit",
                         {
                             {"刷新", "uwxn", &refreshAction, &InputWindow::refreshList},
                             {"删除", "del", &deleteAction, &InputWindow::deleteCurrentRecordFromMenu},
                             {"删除全部", "delall", &deleteAllAction, &InputWindow::deleteAllShown},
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
    for (const QLabel* l :
         {modelLabel, makerLabel, materialLabel, characteristicLabel, packageLabel, voltageLabel,
          currentLabel, powerLabel, gainLabel, frequencyLabel, pinCountLabel, replacementsLabel})
        labelWidth = std::max(labelWidth, neededTwips(l));
    const int fieldLeft = wholePixels(std::max(1410, labelLeft + labelWidth + 15));

    const int packageWidth = wholePixels(std::max(1395, neededTwips(packageCombo)));
    // Room for the longest code the browser writes there, a user slot's "19USER".
    const int pictureCodeWidth = wholePixels(std::max(
        525, pxToTwips(pictureCodeEdit->fontMetrics().horizontalAdvance(QStringLiteral("19USER")) + 14)));
    const int fieldWidth = std::max(1965, packageWidth + gap + pictureCodeWidth);
    const int frameWidth = fieldLeft + fieldWidth + frameMargin;

    int cmpWidth = 390;
    for (const QComboBox* c : {voltageComparatorCombo, powerComparatorCombo, frequencyComparatorCombo})
        cmpWidth = std::max(cmpWidth, neededTwips(c));
    cmpWidth = wholePixels(cmpWidth);
    int unitWidth = 840;
    for (const QComboBox* c : {voltageUnitCombo, currentUnitCombo, powerUnitCombo, frequencyUnitCombo})
        unitWidth = std::max(unitWidth, neededTwips(c));
    unitWidth = wholePixels(unitWidth);
    const int valueLeft = fieldLeft + cmpWidth + gap;
    const int unitLeft = fieldLeft + fieldWidth - unitWidth;
    const int valueWidth = unitLeft - gap - valueLeft;

    placeTwips(inputFrame, 60, 90, frameWidth, 8415);
    const auto row = [&](QLabel* caption, int top) {
        placeTwips(caption, labelLeft, top + 45, fieldLeft - labelLeft - 15, 255);
    };
    row(modelLabel, 300);
    placeTwips(modelEdit, fieldLeft, 300, fieldWidth, rowHeight);
    row(makerLabel, 690);
    placeTwips(makerEdit, fieldLeft, 690, fieldWidth, 555);
    placeTwips(bipolarOption, labelLeft, 1320, 1500, rowHeight);
    placeTwips(fetOption, fieldLeft + 300, 1320, 1500, rowHeight);
    row(materialLabel, 1710);
    placeTwips(materialCombo, fieldLeft, 1710, fieldWidth, rowHeight);
    row(characteristicLabel, 2100);
    placeTwips(characteristicEdit, fieldLeft, 2100, fieldWidth, 555);
    row(packageLabel, 2730);
    placeTwips(packageCombo, fieldLeft, 2730, packageWidth, rowHeight);
    placeTwips(pictureCodeEdit, fieldLeft + fieldWidth - pictureCodeWidth, 2730, pictureCodeWidth, rowHeight);
    // Comparator, value and unit side by side; the current has no comparator.
    const struct
    {
        QLabel* caption;
        QComboBox* comparator;
        QLineEdit* value;
        QComboBox* unit;
        int top;
    } values[] = {
        {voltageLabel, voltageComparatorCombo, voltageEdit, voltageUnitCombo, 3120},
        {currentLabel, nullptr, currentEdit, currentUnitCombo, 3510},
        {powerLabel, powerComparatorCombo, powerEdit, powerUnitCombo, 3900},
        {frequencyLabel, frequencyComparatorCombo, frequencyEdit, frequencyUnitCombo, 4680},
    };
    for (const auto& v : values) {
        row(v.caption, v.top);
        if (v.comparator)
            placeTwips(v.comparator, fieldLeft, v.top, cmpWidth, rowHeight);
        placeTwips(v.value, valueLeft, v.top, valueWidth, rowHeight);
        placeTwips(v.unit, unitLeft, v.top, unitWidth, rowHeight);
    }
    row(gainLabel, 4290);
    placeTwips(gainEdit, fieldLeft, 4290, fieldWidth, rowHeight);
    row(pinCountLabel, 5070);
    placeTwips(pinCountEdit, fieldLeft, 5070, fieldWidth, rowHeight);
    row(replacementsLabel, 5460);
    placeTwips(replacementsEdit, fieldLeft, 5460, fieldWidth, 1500);
    placeTwips(clearButton, labelLeft, 5880, wholePixels(std::max(1080, neededTwips(clearButton))), 375);
    placeTwips(iconImage, labelLeft + 300, 6450, 480, 480);

    // Three buttons of one width across the button frame.
    const int buttonFrameWidth = frameWidth - 60;
    const int buttonWidth = (buttonFrameWidth - 2 * 105 - 2 * 75) / 3;
    placeTwips(buttonFrame, 90, 7770, buttonFrameWidth, 735);
    int buttonLeft = 105;
    for (QPushButton* b : {insertButton, cancelButton, deleteButton}) {
        placeTwips(b, buttonLeft, 240, buttonWidth, 375);
        buttonLeft += buttonWidth + 75;
    }

    // The panels span the input frame below their boxes, tall enough to list several codes.
    constexpr int panelHeight = 3600;
    const int panelWidth = frameWidth - 120;
    const struct
    {
        QGroupBox* panel;
        int left;
        int top;
        QLabel* caption;
        QLineEdit* code;
        QPushButton* close;
        DataGrid* codes;
    } panels[] = {
        {makerPanel, 60, 1245, makerCodeLabel, makerCodeEdit, makerPanelCloseButton, makerCodeGrid},
        {characteristicPanel, 120, 2745, characteristicCodeLabel, characteristicCodeEdit,
         characteristicPanelCloseButton, characteristicCodeGrid},
    };
    for (const auto& p : panels) {
        placeTwips(p.panel, p.left, p.top, panelWidth, panelHeight);
        const int codeLeft = wholePixels(std::max(1410, 60 + neededTwips(p.caption) + 15));
        const int closeLeft = panelWidth - 420;
        placeTwips(p.caption, 60, 195, codeLeft - 75, 255);
        placeTwips(p.code, codeLeft, 150, closeLeft - 90 - codeLeft, rowHeight);
        placeTwips(p.close, closeLeft, 150, 315, 315);
        placeTwips(p.codes, 60, 555, panelWidth - 120, panelHeight - 555 - 90);
    }

    placeTwips(grid, 60 + frameWidth + 45, 90, 8000, 8415);
}

void InputWindow::buildEnterChain()
{
    const auto on = [this](QWidget* field, std::function<void()> step) {
        m_onEnter.insert(field, std::move(step));
        field->installEventFilter(this);
    };
    // Fields with rules of their own.
    const std::pair<QWidget*, void (InputWindow::*)()> ownRules[] = {
        {modelEdit, &InputWindow::modelEntered},
        {makerEdit, &InputWindow::makerEntered},
        {materialCombo, &InputWindow::materialEntered},
        {characteristicEdit, &InputWindow::characteristicEntered},
        {packageCombo, &InputWindow::packageEntered},
        {pictureCodeEdit, &InputWindow::pictureCodeEntered},
        {gainEdit, &InputWindow::gainEntered},
        {frequencyEdit, &InputWindow::frequencyEntered},
        {pinCountEdit, &InputWindow::pinCountEntered},
        {replacementsEdit, &InputWindow::replacementsEntered},
    };
    for (const auto& [field, handler] : ownRules)
        on(field, std::bind_front(handler, this));

    // Comparators and the frequency unit: no test, the next field's text selected.
    const std::pair<QWidget*, QWidget*> passOn[] = {
        {voltageComparatorCombo, voltageEdit},
        {powerComparatorCombo, powerEdit},
        {frequencyComparatorCombo, frequencyEdit},
        {frequencyUnitCombo, pinCountEdit},
    };
    for (const auto& [field, next] : passOn)
        on(field, [this, next = next] { selectAllMove(next); });

    // Units of voltage, current and dissipation must be chosen.
    const struct
    {
        QComboBox* unit;
        QWidget* next;
        const char* message;
    } units[] = {
        {voltageUnitCombo, currentEdit, "极限工作电压参数错误！"},
        {currentUnitCombo, powerComparatorCombo, "最大电流允许值参数错误！"},
        {powerUnitCombo, gainEdit, "最大耗散功率参数错误！"},
    };
    for (const auto& u : units)
        on(u.unit, [this, u] { unitEntered(u.unit, u.next, QString::fromUtf8(u.message)); });

    // A value left empty or "0" gets its default; voltage and dissipation keep the focus then, so
    // that the default can be seen before a second Enter moves on.
    const struct
    {
        QLineEdit* box;
        const char* defaultText;
        bool stayOnDefault;
        QWidget* next;
    } values[] = {
        {voltageEdit, "未知", true, voltageUnitCombo},
        {currentEdit, "未知", false, currentUnitCombo},
        {powerEdit, "未知耗散功率", true, powerUnitCombo},
    };
    for (const auto& v : values)
        on(v.box, [this, v] {
            if (!valueDefault(v.box, QString::fromUtf8(v.defaultText)) || !v.stayOnDefault)
                v.next->setFocus();
        });
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == inputFrame) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            autoHideToolbar(pxToTwips(p.x()));
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == pictureCodeEdit)
            openPictureBrowser();
        else if (watched == makerEdit->viewport())
            makerEdit->clear();
        else if (watched == characteristicEdit->viewport())
            characteristicEdit->clear();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == makerCodeEdit || watched == characteristicCodeEdit) {
            if (codeKey(watched == makerCodeEdit ? makerLookUp() : characteristicLookUp(), key))
                return true;
            break;
        }
        const auto step = m_onEnter.constFind(watched);
        if (step == m_onEnter.constEnd())
            break;
        if (isAltCharacter(key))
            return true;
        // Enter belongs to the chain: no line break goes into a box.
        if (isEnter(key)) {
            step.value()();
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Not when the window itself comes back to the front or a menu closes, nor while the box
        // is off screen (the focus passing on as the window is hidden).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            !static_cast<QWidget*>(watched)->isVisible())
            break;
        if (watched == makerEdit)
            openMakerPanel();
        else if (watched == characteristicEdit)
            openCharacteristicPanel();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            panelLeftByTab(watched);
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == modelEdit)
            upperCaseModel();
        else if (watched == replacementsEdit)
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
        dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        dataControl->setRecordSource(Records::all());
        dataControl->refresh();
        grid->setCaption(compactResultCaption(kUserDbName, dataControl->recordset()->count()));
        // A table without a column the insert writes is told now, not at the first insert.
        RecordInsert::openUserDatabase();
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::userPath(), e));
    }
    try {
        bindCodes(makerLookUp());
        CodeTables::check(CodeTables::makers());
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::factoryPath(), e));
    }
}

bool InputWindow::queryClose(CloseReason)
{
    // The task button belongs to the main window; a main window that is not loaded has none to hide.
    if (Workspace* frame = workspace())
        frame->setTaskButtonVisible(Workspace::Child::InputWindow, false);
    dataControl->closeRecordset();
    makerCodeControl->closeRecordset();
    characteristicCodeControl->closeRecordset();
    return true;
}

void InputWindow::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a negative size (minimised, very small) is skipped.
    const int gridWidth = widthTwips - pxToTwips(inputFrame->width()) - 200;
    if (gridWidth >= 0)
        grid->resize(twipsToPx(gridWidth), grid->height());
    const int height = heightTwips - pxToTwips(grid->y()) - 500;
    if (height >= 0) {
        grid->resize(grid->width(), twipsToPx(height));
        inputFrame->resize(inputFrame->width(), twipsToPx(height));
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
    modelEdit->clear();
    makerEdit->clear();
    characteristicEdit->clear();
    packageCombo->setCurrentIndex(0);
    voltageUnitCombo->setCurrentIndex(2);
    pictureCodeEdit->clear();
    voltageEdit->clear();
    currentUnitCombo->setCurrentIndex(2);
    currentEdit->clear();
    powerUnitCombo->setCurrentIndex(2);
    frequencyUnitCombo->setCurrentIndex(2);
    powerEdit->clear();
    frequencyEdit->clear();
    pinCountEdit->clear();
    gainEdit->clear();
    frequencyComparatorCombo->setCurrentIndex(0);
}

void InputWindow::clearForNextRecord()
{
    clearFields();
    modelEdit->setFocus();
}

void InputWindow::reloadList()
{
    dataControl->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    grid->setCaption(kUserDbName);
    dataControl->setRecordSource(Records::allByModel());
    dataControl->refresh();
    grid->setCaption(resultCaption(kUserDbName, dataControl->recordset()->count()));
}

void InputWindow::refreshList()
{
    try {
        reloadList();
    } catch (const DbError&) {
        // The refresh stops at the failing step without a word; the grid keeps what it showed.
    }
}

void InputWindow::autoHideToolbar(int xTwips)
{
    if (Workspace* frame = workspace())
        frame->pointerAtLeftEdge(xTwips);
}

void InputWindow::showCurrentRecord()
{
    if (QueryListing::hasRows(dataControl))
        fillDetailWindow();
}

void InputWindow::showGridMenu(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        openGridMenu(QCursor::pos());
}

void InputWindow::openGridMenu(const QPoint& globalPos)
{
    const bool rows = QueryListing::hasRows(dataControl);
    refreshAction->setEnabled(rows);
    deleteAction->setEnabled(rows);
    deleteAllAction->setEnabled(rows);
    Popup::at(gridMenu, globalPos);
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
    QueryListing::deleteAsked(dataControl->recordsetOrNull(), emptyMessage, [this](Recordset& rs) {
        if (rs.count() > 0)
            rs.first();
        grid->setCaption(captionWithCount(grid->caption(), rs.count()));
    });
}

QString InputWindow::unopenedDatabaseText() const
{
    QString path = parseConnectionString(dataControl->connectionString()).path;
    if (path.isEmpty())
        path = DbFiles::userPath();
    return QStringLiteral("数据库文件 %1 没有打开（找不到、格式无效或正被其他程序使用），"
                          "列表中没有可删除的记录。")
        .arg(QFileInfo(path).fileName());
}

void InputWindow::deleteAllShown()
{
    Recordset* shown = dataControl->recordsetOrNull();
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
        Records::deleteShown(*dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("删除失败：") + e.description());
        return;
    }

    int left = 0; // every row shown is gone
    try {
        dataControl->refresh();
        left = dataControl->recordset()->count();
    } catch (const DbError&) {
        // Committed already; the grid shows the rows it had until the next refresh.
    }
    grid->setCaption(captionWithCount(grid->caption(), left));
    Message::notice(QStringLiteral("数据库已清空！"));
}

// ---- record insert ----

bool InputWindow::requiredFieldsFilled()
{
    struct Required
    {
        QString text;
        QString message;
        QWidget* focus;        // nullptr: the focus stays where it is
        bool value;            // a value box: its text begins with a number or is a default text
        QString noNumber = {}; // a value box: the message for a text without a leading number
    };
    const QString frequencyWrong = QStringLiteral("最大工作频率参数错误！");
    const QString frequencyNoNumber = QStringLiteral("最大工作频率必须以数字开头！");
    const Required fields[] = {
        {modelEdit->text(), QStringLiteral("请输入元器件的型号！"), modelEdit, false},
        {materialCombo->currentText(), QStringLiteral("请输入元器件的制作材料！"), materialCombo, false},
        {characteristicEdit->toPlainText(), QStringLiteral("请输入元器件的性质！"), characteristicEdit,
         false},
        {packageCombo->currentText(), QStringLiteral("请输入元器件的封装形式！"), packageCombo, false},
        {pictureCodeEdit->text(), QStringLiteral("请输入元器件的封装形式代表图形！"), pictureCodeEdit, false},
        {voltageEdit->text(), QStringLiteral("请输入元器件的极限工作电压！"), voltageEdit, true,
         QStringLiteral("极限工作电压必须以数字开头！")},
        {voltageUnitCombo->currentText(), QStringLiteral("极限电压参数错误！"), voltageUnitCombo, false},
        {currentEdit->text(), QStringLiteral("请输入元器件的最大电流允许值！"), currentEdit, true,
         QStringLiteral("最大电流允许值必须以数字开头！")},
        {currentUnitCombo->currentText(), QStringLiteral("最大电流允许值参数错误！"), currentUnitCombo,
         false},
        {powerEdit->text(), QStringLiteral("请输入元器件的最大耗散功率！"), powerEdit, true,
         QStringLiteral("最大耗散功率必须以数字开头！")},
        {powerUnitCombo->currentText(), QStringLiteral("最大耗散功率参数错误！"), powerUnitCombo, false},
        {frequencyUnitCombo->currentText(), frequencyWrong, nullptr, false},
        {pinCountEdit->text(), QStringLiteral("请输入元器件的引脚数！"), nullptr, false},
    };
    for (const Required& r : fields) {
        // A value is stored with its leading number: a text without one would be stored as 0, and
        // blanks alone are as good as an empty box.
        const RecordInsert::ValueText v =
            r.value ? RecordInsert::valueText(r.text) : RecordInsert::ValueText::Value;
        if (r.text.isEmpty() || v != RecordInsert::ValueText::Value) {
            Message::notice(v == RecordInsert::ValueText::NoLeadingNumber ? r.noNumber : r.message);
            if (r.focus)
                r.focus->setFocus();
            return false;
        }
        // The frequency value is optional, but when given it must be a value too.
        if (r.focus == powerUnitCombo && !frequencyEdit->text().isEmpty() &&
            RecordInsert::valueText(frequencyEdit->text()) != RecordInsert::ValueText::Value) {
            Message::notice(frequencyNoNumber);
            frequencyEdit->setFocus();
            return false;
        }
    }
    return true;
}

void InputWindow::insertRecord()
{
    // The model and the replacement models go in upper-cased whatever starts the insert: Enter,
    // a click, or the access key while the focus is still in one of their boxes.
    upperCaseModel();
    const QString replacements = upperCaseLatin(replacementsEdit->toPlainText());
    if (replacements != replacementsEdit->toPlainText())
        replacementsEdit->setPlainText(replacements);
    if (!requiredFieldsFilled())
        return;

    const auto typed = [this] {
        RecordInsert::Fields f;
        f.model = modelEdit->text();
        f.maker = makerEdit->toPlainText();
        f.material = materialCombo->currentText();
        f.bipolar = bipolarOption->isChecked();
        f.characteristic = characteristicEdit->toPlainText();
        f.package = packageCombo->currentText();
        f.pictureCode = pictureCodeEdit->text();
        f.voltageComparator = voltageComparatorCombo->currentText();
        f.voltage = voltageEdit->text();
        f.voltageUnit = voltageUnitCombo->currentText();
        f.current = currentEdit->text();
        f.currentUnit = currentUnitCombo->currentText();
        f.powerComparator = powerComparatorCombo->currentText();
        f.power = powerEdit->text();
        f.powerUnit = powerUnitCombo->currentText();
        f.gain = gainEdit->text();
        f.frequencyComparator = frequencyComparatorCombo->currentText();
        f.frequency = frequencyEdit->text();
        f.frequencyUnit = frequencyUnitCombo->currentText();
        f.pinCount = pinCountEdit->text();
        f.replacements = replacementsEdit->toPlainText();
        return f;
    };

    // Records go into the user database, whatever the grid shows at the moment.
    const QString userConnection = DbFiles::connectionString(DbFiles::userPath());
    const bool gridOnUser = dataControl->connectionString() == userConnection;
    const RecordSource sourceBefore = dataControl->recordSource();
    RecordInsert::Fields record;
    qint64 newId = 0;
    try {
        // The duplicates are listed in the grid while the user decides.
        for (;;) {
            record = typed();
            dataControl->setConnectionString(userConnection);
            dataControl->setRecordSource(RecordInsert::duplicates(record));
            dataControl->refresh();
            const int n = dataControl->recordset()->count();
            if (n == 0)
                break;
            if (!Message::confirm(
                    QStringLiteral("系统数据库已存在与该数据相同的%1条数据，程序将自动在“生产厂家”"
                                   "后面加1区分，你确定吗？ ")
                        .arg(n))) {
                modelEdit->setFocus();
                QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
                dataControl->setRecordSource(Records::all());
                dataControl->refresh();
                // A caption that named another database would now be wrong.
                if (!gridOnUser)
                    grid->setCaption(compactResultCaption(kUserDbName, dataControl->recordset()->count()));
                return;
            }
            makerEdit->setPlainText(RecordInsert::numberApart(makerEdit->toPlainText()));
        }
        newId = RecordInsert::addToUserDatabase(record);
    } catch (const DbError& e) {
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

    // The grid lists the user database with the new record current, under its real count.
    try {
        dataControl->setRecordSource(gridOnUser && Records::isWholeTable(sourceBefore) ? sourceBefore
                                                                                       : Records::all());
        dataControl->refresh();
        Recordset* rs = dataControl->recordset();
        for (int i = rs->count() - 1; i >= 0; --i) {
            if (rs->rowId(i) == newId) {
                rs->setPosition(i);
                break;
            }
        }
        grid->setCaption(compactResultCaption(kUserDbName, rs->count()));
    } catch (const DbError&) {
        // Stored already; the grid shows the new record at its next refresh.
    }

    modelEdit->setFocus();
    if (const std::optional<QString> next = RecordInsert::nextModel(modelEdit->text())) {
        modelEdit->setText(*next);
        QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
    }
}

// ---- Enter-key chain ----

void InputWindow::selectAllMove(QWidget* next)
{
    next->setFocus();
    // Acts once the running handler has returned, on whichever box has the focus then.
    QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
}

void InputWindow::selectFocusedText()
{
    QWidget* focused = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        line->selectAll();
    else if (auto* box = qobject_cast<QPlainTextEdit*>(focused))
        box->selectAll();
}

bool InputWindow::valueDefault(QLineEdit* box, const QString& defaultText)
{
    if (!box->text().isEmpty() && box->text() != QLatin1String("0"))
        return false;
    box->setText(defaultText);
    return true;
}

void InputWindow::unitEntered(QComboBox* unit, QWidget* next, const QString& message)
{
    if (unit->currentText().isEmpty()) {
        Message::notice(message);
        unit->setFocus();
        return;
    }
    selectAllMove(next);
}

void InputWindow::modelEntered()
{
    if (modelEdit->text().isEmpty()) {
        Message::notice(QStringLiteral("请输入元器件的型号！"));
        modelEdit->setFocus();
        return;
    }
    modelEdit->setText(upperCaseLatin(modelEdit->text()));
    openMakerPanel();
}

void InputWindow::makerEntered()
{
    if (makerEdit->toPlainText().isEmpty())
        makerEdit->setPlainText(QStringLiteral("未知生产厂家"));
    materialCombo->setFocus();
}

void InputWindow::materialEntered()
{
    if (materialCombo->currentText().isEmpty()) {
        Message::notice(QStringLiteral("请输入元器件的制作材料！"));
        materialCombo->setFocus();
        return;
    }
    openCharacteristicPanel();
}

void InputWindow::characteristicEntered()
{
    if (characteristicEdit->toPlainText().isEmpty()) {
        characteristicEdit->setPlainText(QStringLiteral("未知"));
        return;
    }
    characteristicEdit->setPlainText(upperCaseLatin(characteristicEdit->toPlainText()));
    packageCombo->setFocus();
}

void InputWindow::packageEntered()
{
    if (!packageCombo->currentText().isEmpty()) {
        selectAllMove(pictureCodeEdit);
    } else {
        Message::notice(QStringLiteral("请输入元器件的封装形式！"));
        packageCombo->setFocus();
    }
    // Only the first half of the choice rule: Enter never empties the two boxes.
    if (packageCombo->currentText() == QStringLiteral("未知")) {
        pictureCodeEdit->setText(QStringLiteral("NO"));
        pinCountEdit->setText(QStringLiteral("未知"));
    }
}

void InputWindow::packageChosen()
{
    if (packageCombo->currentText() == QStringLiteral("未知")) {
        pictureCodeEdit->setText(QStringLiteral("NO"));
        pinCountEdit->setText(QStringLiteral("未知"));
    } else {
        pictureCodeEdit->clear();
        pinCountEdit->clear();
    }
}

void InputWindow::pictureCodeEntered()
{
    pictureCodeEdit->setText(upperCaseLatin(pictureCodeEdit->text()));
    if (pictureCodeEdit->text().isEmpty()) {
        pictureCodeEdit->setText(QStringLiteral("NO"));
        return;
    }
    voltageComparatorCombo->setFocus();
}

void InputWindow::gainEntered()
{
    const QString gain = gainEdit->text();
    const QString unknown = QStringLiteral("未知放大倍数");
    if (gain.isEmpty())
        gainEdit->setText(unknown);
    else if (!gain.startsWith(QStringLiteral("β")) && gain != unknown)
        gainEdit->setText(QStringLiteral("β") + gain);
    frequencyComparatorCombo->setFocus();
}

void InputWindow::frequencyEntered()
{
    // Stored as "<1MHZ或者未知工作频率".
    if (frequencyEdit->text().isEmpty()) {
        frequencyComparatorCombo->setCurrentIndex(2);
        frequencyEdit->setText(QStringLiteral("1"));
        frequencyUnitCombo->setCurrentIndex(2);
    }
    frequencyUnitCombo->setFocus();
}

void InputWindow::pinCountEntered()
{
    if (valueDefault(pinCountEdit, QStringLiteral("未知")))
        return;
    replacementsEdit->setFocus();
    replacementsEdit->selectAll();
}

void InputWindow::replacementsEntered()
{
    replacementsEdit->setPlainText(
        upperCaseLatin(BaseUnit::replacementsText(replacementsEdit->toPlainText())));
    insertRecord();
    selectAllMove(modelEdit);
}

void InputWindow::upperCaseModel()
{
    const QString upper = upperCaseLatin(modelEdit->text());
    if (upper != modelEdit->text())
        modelEdit->setText(upper);
}

void InputWindow::completeReplacements()
{
    const QString done = BaseUnit::replacementsText(upperCaseLatin(replacementsEdit->toPlainText()));
    if (done != replacementsEdit->toPlainText())
        replacementsEdit->setPlainText(done);
}

void InputWindow::openPictureBrowser()
{
    Forms::get<PictureBrowser>()->showWindow();
}

// ---- look-up panels ----

InputWindow::LookUp InputWindow::makerLookUp() const
{
    return {makerPanel,
            makerCodeEdit,
            makerCodeGrid,
            makerCodeControl,
            makerEdit,
            materialCombo,
            modelEdit,
            CodeTables::makers(),
            QStringLiteral("未知生产厂家")};
}

InputWindow::LookUp InputWindow::characteristicLookUp() const
{
    return {characteristicPanel,
            characteristicCodeEdit,
            characteristicCodeGrid,
            characteristicCodeControl,
            characteristicEdit,
            packageCombo,
            materialCombo,
            CodeTables::characteristics(),
            QStringLiteral("未知特性")};
}

void InputWindow::bindCodes(const LookUp& p)
{
    p.codes->setConnectionString(DbFiles::connectionString(p.table.path));
    p.codes->setRecordSource(CodeTables::all());
    p.codes->refresh();
}

void InputWindow::openMakerPanel()
{
    try {
        bindCodes(makerLookUp());
    } catch (const DbError&) {
        // A code table that cannot be read leaves the panel empty; codes then go in as typed.
    }
    makerPanel->show();
    characteristicPanel->hide();
    makerCodeEdit->clear();
    makerCodeEdit->setFocus();
}

void InputWindow::openCharacteristicPanel()
{
    characteristicPanel->show();
    characteristicCodeEdit->setFocus();
    characteristicCodeEdit->clear();
    try {
        bindCodes(characteristicLookUp());
    } catch (const DbError&) {
        // A code table that cannot be read leaves the panel empty; codes then go in as typed.
    }
}

namespace {
// Pieces joined by the full-width comma; an empty piece adds nothing.
void appendPiece(QPlainTextEdit* box, const QString& piece)
{
    if (piece.isEmpty())
        return;
    const QString old = box->toPlainText();
    box->setPlainText(old.isEmpty() ? piece : old + QStringLiteral("，") + piece);
}

// After a look-up the grid lists the whole table again; a failure leaves the rows it listed.
void refreshQuietly(RecordBinding* codes)
{
    try {
        codes->refresh();
    } catch (const DbError&) {
        // The grid keeps the rows it listed; they are the same table's.
    }
}
} // namespace

bool InputWindow::codeKey(const LookUp& p, const QKeyEvent* key)
{
    // Shift+Tab goes back past the box, which would only hand the focus to this code box again.
    if (key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
        p.previous->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Alt+C, and nothing but Alt: the target box is emptied. Any other Alt key does nothing here.
    if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
        p.target->clear();
        return true;
    }
    if (isAltCharacter(key))
        return true;
    if (key->key() == Qt::Key_Escape) {
        closePanel(p);
        return true;
    }
    if (!isEnter(key))
        return false;
    if (p.code->text().isEmpty()) {
        if (!p.target->toPlainText().isEmpty())
            closePanel(p);
        else
            p.code->setText(p.defaultText);
        return true;
    }
    p.code->setText(upperCaseLatin(p.code->text()));
    // An empty code table: nothing is looked up or appended.
    if (!QueryListing::hasRows(p.codes))
        return true;
    QString piece = p.code->text();
    try {
        // A code matches only itself, whatever its case; the first row found counts.
        if (const std::optional<QString> found =
                CodeTables::textOf(*p.codes->connection(), p.table, p.code->text().trimmed()))
            piece = *found;
    } catch (const DbError&) {
        // The table cannot be read now: the code goes in as typed, as for an unknown code.
    }
    appendPiece(p.target, piece);
    p.code->clear();
    refreshQuietly(p.codes);
    return true;
}

void InputWindow::appendChosen(const LookUp& p)
{
    QString piece = p.code->text();
    if (QueryListing::hasRows(p.codes)) {
        try {
            Recordset* rs = p.codes->recordset();
            if (rs->beforeFirst() || rs->atEnd())
                rs->first();
            piece = rs->text(p.table.textColumn);
        } catch (const DbError&) {
            // The row cannot be read: nothing is appended.
            piece.clear();
        }
    }
    appendPiece(p.target, piece);
    p.code->setFocus();
    p.code->clear();
    refreshQuietly(p.codes);
}

void InputWindow::closePanel(const LookUp& p)
{
    p.panel->hide();
    p.next->setFocus();
}

void InputWindow::panelLeftByTab(QObject* watched)
{
    QWidget* now = QApplication::focusWidget();
    for (QGroupBox* panel : {makerPanel, characteristicPanel}) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && panel->isAncestorOf(w) && !(now && panel->isAncestorOf(now)))
            panel->hide();
    }
}

void InputWindow::appendChosenMaker()
{
    appendChosen(makerLookUp());
}

void InputWindow::appendChosenCharacteristic()
{
    appendChosen(characteristicLookUp());
}

void InputWindow::closeMakerPanel()
{
    closePanel(makerLookUp());
}

void InputWindow::closeCharacteristicPanel()
{
    closePanel(characteristicLookUp());
}

// ---- record view ----

void InputWindow::fillDetailWindow()
{
    // Every value as stored, the component type and remarks included, so nothing of the record
    // shown before stays on screen.
    try {
        if (Workspace* frame = workspace())
            frame->showRecordDetails(dataControl->recordset());
    } catch (const DbError& e) {
        Message::notice(e.description());
    }
}
