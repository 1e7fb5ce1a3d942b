#include "query/simplewindow.h"

#include "workspace/querylisting.h"
#include "workspace/workspace.h"

#include "core/caption.h"
#include "core/transistor.h"
#include "data/records.h"

#include "platform/controls.h"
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

QPlainTextEdit* readOnlyText(QWidget* parent, const char* name)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return box;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}
} // namespace

SimpleWindow::SimpleWindow()
{
    setObjectName(QStringLiteral("easy"));
    setWindowTitle(QStringLiteral("简单窗体"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(7920), twipsToPx(5820));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    dataControl = named(new RecordBinding(this), "Adodc1");

    componentTypeTitle = caption(this, "Label14", QStringLiteral("元器件类型："));
    componentTypeDisplay = caption(this, "Label15", QString());
    modelLabel = caption(this, "Label1", QStringLiteral("型号："));
    modelBox = readOnlyLine(this, "Text1");
    makerLabel = caption(this, "Label2", QStringLiteral("生产厂家："));
    makerBox = readOnlyText(this, "Text2");
    materialLabel = caption(this, "Label3", QStringLiteral("制作材料："));
    materialBox = readOnlyLine(this, "Text3");
    characteristicLabel = caption(this, "Label4", QStringLiteral("性质："));
    characteristicBox = readOnlyLine(this, "Text4");
    packageLabel = caption(this, "Label5", QStringLiteral("封装形式："));
    packageBox = readOnlyLine(this, "Text5");
    voltageLabel = caption(this, "Label6", QStringLiteral("极限工作电压："));
    voltageBox = readOnlyLine(this, "Text6");
    currentLabel = caption(this, "Label7", QStringLiteral("最大电流允许值："));
    currentBox = readOnlyLine(this, "Text7");
    powerLabel = caption(this, "Label8", QStringLiteral("最大耗散功率："));
    powerBox = readOnlyLine(this, "Text8");
    gainLabel = caption(this, "Label9", QStringLiteral("放大倍数："));
    gainBox = readOnlyLine(this, "Text9");
    frequencyLabel = caption(this, "Label10", QStringLiteral("最大工作频率："));
    frequencyBox = readOnlyLine(this, "Text10");
    pinsLabel = caption(this, "Label11", QStringLiteral("引脚数："));
    pinsBox = readOnlyLine(this, "Text11");
    replacementsLabel = caption(this, "Label12", QStringLiteral("可代换型号："));
    replacementsBox = readOnlyText(this, "Text12");
    remarksLabel = caption(this, "Label13", QStringLiteral("备注："));
    remarksBox = readOnlyText(this, "Text14");

    labelBoxes({{modelLabel, modelBox},
                {makerLabel, makerBox},
                {materialLabel, materialBox},
                {characteristicLabel, characteristicBox},
                {packageLabel, packageBox},
                {voltageLabel, voltageBox},
                {currentLabel, currentBox},
                {powerLabel, powerBox},
                {gainLabel, gainBox},
                {frequencyLabel, frequencyBox},
                {pinsLabel, pinsBox},
                {replacementsLabel, replacementsBox},
                {remarksLabel, remarksBox}});

    // Two columns, each its own grid, so that a tall box in one does not stretch a row of the
    // other. Captions stand beside the first line of their box.
    using Row = std::pair<QLabel*, QWidget*>;
    auto column = [](std::initializer_list<Row> rows) {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(4);
        int row = 0;
        for (const auto& [label, box] : rows) {
            const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
            grid->addWidget(label, row, 0, Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
            grid->addWidget(box, row, 1);
            if (tall)
                grid->setRowStretch(row, 1);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        return grid;
    };
    componentTypeDisplay->setMinimumHeight(twipsToPx(300));
    auto* display = new QHBoxLayout;
    display->setSpacing(12);
    display->addLayout(column({{componentTypeTitle, componentTypeDisplay},
                               {modelLabel, modelBox},
                               {makerLabel, makerBox},
                               {materialLabel, materialBox},
                               {characteristicLabel, characteristicBox},
                               {packageLabel, packageBox},
                               {voltageLabel, voltageBox},
                               {currentLabel, currentBox}}),
                       1);
    display->addLayout(column({{powerLabel, powerBox},
                               {gainLabel, gainBox},
                               {frequencyLabel, frequencyBox},
                               {pinsLabel, pinsBox},
                               {replacementsLabel, replacementsBox},
                               {remarksLabel, remarksBox}}),
                       1);

    searchFrame = named(new QGroupBox(QStringLiteral("一共找到：0 条数据"), this), "Frame1");
    modelEdit = named(new QLineEdit(searchFrame), "Text13");
    systemDbOption = named(new QRadioButton(QStringLiteral("系统数据库"), searchFrame), "Option1");
    userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), searchFrame), "Option2");
    systemDbOption->setChecked(true);
    searchButton = named(new QPushButton(QStringLiteral("查询"), searchFrame), "Command1");
    previousButton = named(new QPushButton(QStringLiteral("▲"), searchFrame), "Command3");
    nextButton = named(new QPushButton(QStringLiteral("▼"), searchFrame), "Command4");
    backButton = named(new QPushButton(QStringLiteral("恢复"), searchFrame), "Command2");
    previousButton->setEnabled(false);
    nextButton->setEnabled(false);
    // The frame's caption tells the count, not what the box takes; the arrows only show a symbol.
    modelEdit->setAccessibleName(QStringLiteral("要查询的元器件型号"));
    previousButton->setAccessibleName(QStringLiteral("上一条数据"));
    nextButton->setAccessibleName(QStringLiteral("下一条数据"));
    // The row must fit the window's fixed width with the input box still usable.
    searchButton->setFixedWidth(twipsToPx(840));
    backButton->setFixedWidth(twipsToPx(840));
    previousButton->setFixedWidth(twipsToPx(450));
    nextButton->setFixedWidth(twipsToPx(450));
    modelEdit->setMinimumWidth(twipsToPx(1500));
    auto* controls = new QHBoxLayout(searchFrame);
    controls->setSpacing(4);
    controls->addWidget(modelEdit, 1);
    // In tab order, the focus starting in the input box.
    const QList<QWidget*> row = {systemDbOption, userDbOption, searchButton,
                                 previousButton, nextButton,   backButton};
    QWidget* previous = modelEdit;
    for (QWidget* w : row) {
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
        controls->addWidget(w);
        setTabOrder(previous, w);
        previous = w;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(display, 1);
    layout->addWidget(searchFrame);

    connect(searchButton, &QPushButton::clicked, this, &SimpleWindow::search);
    connect(modelEdit, &QLineEdit::returnPressed, this, &SimpleWindow::search);
    connect(backButton, &QPushButton::clicked, this, &SimpleWindow::backToMainWindow);
    connect(previousButton, &QPushButton::clicked, this, &SimpleWindow::showPrevious);
    connect(nextButton, &QPushButton::clicked, this, &SimpleWindow::showNext);
    // Choosing a database empties the display; the former result pages on until the next search.
    connect(systemDbOption, &QRadioButton::clicked, this, &SimpleWindow::clearRecord);
    connect(userDbOption, &QRadioButton::clicked, this, &SimpleWindow::clearRecord);
}

void SimpleWindow::load()
{
    if (SysInfo::screenWidth() >= 800 && SysInfo::screenHeight() >= 600) {
        screenOk = true;
    } else {
        // There is no main window to go back to.
        backButton->setEnabled(false);
    }
    modelEdit->setFocus();
}

bool SimpleWindow::queryClose(CloseReason)
{
    dataControl->closeRecordset();
    return true;
}

void SimpleWindow::aboutToUnload()
{
    if (screenOk) {
        if (Workspace* frame = workspace())
            frame->showMainWindow();
        return;
    }
    Forms::endProgram();
}

void SimpleWindow::showCurrentRecord()
{
    Recordset* rs = dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen() || rs->atEnd() || rs->beforeFirst())
        return;
    using namespace Transistor;
    // Every value is read before any box is written: a table that lacks a column shows nothing of
    // the record rather than half of it.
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
    modelBox->setText(values[Model]);
    makerBox->setPlainText(values[Maker]);
    materialBox->setText(values[Material]);
    characteristicBox->setText(values[Characteristic]);
    packageBox->setText(values[Package]);
    voltageBox->setText(values[Voltage]);
    currentBox->setText(values[Current]);
    powerBox->setText(values[Power]);
    gainBox->setText(values[Gain]);
    frequencyBox->setText(values[Frequency]);
    pinsBox->setText(values[Pins]);
    replacementsBox->setPlainText(values[Replacements]);
    componentTypeDisplay->setText(values[ComponentType]);
    remarksBox->setPlainText(values[Remarks]);
}

void SimpleWindow::clearRecord()
{
    // The whole record goes: component type and remarks of an earlier record would otherwise
    // stand beside empty fields.
    for (QLineEdit* box : {modelBox, materialBox, characteristicBox, packageBox, voltageBox, currentBox,
                           powerBox, gainBox, frequencyBox, pinsBox})
        box->clear();
    for (QPlainTextEdit* box : {makerBox, replacementsBox, remarksBox})
        box->clear();
    componentTypeDisplay->clear();
}

bool SimpleWindow::runSearch(const RecordSource& source)
{
    return QueryListing::bind(dataControl, systemDbOption->isChecked(), source);
}

void SimpleWindow::enablePaging()
{
    const bool several = QueryListing::rowCount(dataControl) > 1;
    previousButton->setEnabled(several);
    nextButton->setEnabled(several);
}

void SimpleWindow::search()
{
    modelEdit->setText(modelEdit->text().toUpper());
    if (modelEdit->text().isEmpty()) {
        QueryListing::reportNoModel();
        modelEdit->setFocus();
        return;
    }
    const QString model = Records::trimBlanks(modelEdit->text());
    if (!runSearch(Records::modelsLike(model)))
        return;
    Recordset* rs = dataControl->recordset();
    searchFrame->setTitle(QStringLiteral("一共找到： %1 条数据").arg(rs->count()));
    if (rs->count() > 0) {
        rs->first();
        showCurrentRecord();
        enablePaging();
        return;
    }

    if (!QueryListing::offerSimilar()) {
        clearRecord();
        return;
    }
    if (!runSearch(Records::modelsLike(model + QLatin1Char('%'))))
        return;
    rs = dataControl->recordset();
    searchFrame->setTitle(
        resultCaption(QueryListing::databaseName(systemDbOption->isChecked()), rs->count()));
    if (rs->count() > 0) {
        rs->first();
        showCurrentRecord();
    } else {
        clearRecord();
    }
    enablePaging();
}

void SimpleWindow::backToMainWindow()
{
    if (Workspace* frame = workspace())
        frame->showMainWindow();
    Forms::unload(this);
}

void SimpleWindow::showPrevious()
{
    Recordset* rs = dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->previous();
    if (rs->beforeFirst()) {
        Message::notice(QStringLiteral("已达到数据库顶部！"));
        return;
    }
    showCurrentRecord();
}

void SimpleWindow::showNext()
{
    Recordset* rs = dataControl->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->next();
    if (rs->atEnd()) {
        Message::notice(QStringLiteral("已达到数据库底部！"));
        return;
    }
    showCurrentRecord();
}
