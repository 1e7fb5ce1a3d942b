#include "query/simplewindow.h"

#include "data/records.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "query/listing.h"
#include "shell/mainwindow.h"

#include "platform/adodc.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/sysinfo.h"
#include "platform/units.h"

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

namespace {
QLineEdit* readOnlyLine(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEnabled(false);
    // Disabled so that nothing can be typed, but the record stays legible.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    box->setPalette(pal);
    return box;
}

QPlainTextEdit* readOnlyText(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return box;
}

void notice(const QString& text)
{
    MsgBox(text, int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("提示"));
}
} // namespace

SimpleWindow::SimpleWindow()
{
    setObjectName(QStringLiteral("easy"));
    setCaption(QStringLiteral("简单窗体"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(7920), twipsToPx(5820));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Adodc1 = new Adodc(this);

    Label14 = new QLabel(QStringLiteral("元器件类型："), this);
    Label15 = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("型号："), this);
    Text1 = readOnlyLine(this);
    Label2 = new QLabel(QStringLiteral("生产厂家："), this);
    Text2 = readOnlyText(this);
    Label3 = new QLabel(QStringLiteral("制作材料："), this);
    Text3 = readOnlyLine(this);
    Label4 = new QLabel(QStringLiteral("性质："), this);
    Text4 = readOnlyLine(this);
    Label5 = new QLabel(QStringLiteral("封装形式："), this);
    Text5 = readOnlyLine(this);
    Label6 = new QLabel(QStringLiteral("极限工作电压："), this);
    Text6 = readOnlyLine(this);
    Label7 = new QLabel(QStringLiteral("最大电流允许值："), this);
    Text7 = readOnlyLine(this);
    Label8 = new QLabel(QStringLiteral("最大耗散功率："), this);
    Text8 = readOnlyLine(this);
    Label9 = new QLabel(QStringLiteral("放大倍数："), this);
    Text9 = readOnlyLine(this);
    Label10 = new QLabel(QStringLiteral("最大工作频率："), this);
    Text10 = readOnlyLine(this);
    Label11 = new QLabel(QStringLiteral("引脚数："), this);
    Text11 = readOnlyLine(this);
    Label12 = new QLabel(QStringLiteral("可代换型号："), this);
    Text12 = readOnlyText(this);
    Label13 = new QLabel(QStringLiteral("备注："), this);
    Text14 = readOnlyText(this);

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
    Label15->setMinimumHeight(twipsToPx(300));
    auto* display = new QHBoxLayout;
    display->setSpacing(12);
    display->addLayout(column({{Label14, Label15},
                               {Label1, Text1},
                               {Label2, Text2},
                               {Label3, Text3},
                               {Label4, Text4},
                               {Label5, Text5},
                               {Label6, Text6},
                               {Label7, Text7}}),
                       1);
    display->addLayout(column({{Label8, Text8},
                               {Label9, Text9},
                               {Label10, Text10},
                               {Label11, Text11},
                               {Label12, Text12},
                               {Label13, Text14}}),
                       1);

    Frame1 = new QGroupBox(QStringLiteral("一共找到：0 条数据"), this);
    Text13 = new QLineEdit(Frame1);
    Option1 = new QRadioButton(QStringLiteral("系统数据库"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("用户数据库"), Frame1);
    Option1->setChecked(true);
    Command1 = new QPushButton(QStringLiteral("查询"), Frame1);
    Command3 = new QPushButton(QStringLiteral("▲"), Frame1);
    Command4 = new QPushButton(QStringLiteral("▼"), Frame1);
    Command2 = new QPushButton(QStringLiteral("恢复"), Frame1);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    for (QPushButton* b : {Command1, Command3, Command4, Command2})
        b->setAutoDefault(false);
    // The row must fit the window's fixed width with the input box still usable.
    Command1->setFixedWidth(twipsToPx(840));
    Command2->setFixedWidth(twipsToPx(840));
    Command3->setFixedWidth(twipsToPx(450));
    Command4->setFixedWidth(twipsToPx(450));
    Text13->setMinimumWidth(twipsToPx(1500));
    auto* controls = new QHBoxLayout(Frame1);
    controls->setSpacing(4);
    controls->addWidget(Text13, 1);
    controls->addWidget(Option1);
    controls->addWidget(Option2);
    controls->addWidget(Command1);
    controls->addWidget(Command3);
    controls->addWidget(Command4);
    controls->addWidget(Command2);
    setTabOrder(Text13, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(display, 1);
    layout->addWidget(Frame1);

    connect(Command1, &QPushButton::clicked, this, &SimpleWindow::Command1_Click);
    connect(Text13, &QLineEdit::returnPressed, this, &SimpleWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SimpleWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SimpleWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SimpleWindow::Command4_Click);
    connect(Option1, &QRadioButton::clicked, this, &SimpleWindow::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &SimpleWindow::Option2_Click);
}

void SimpleWindow::Form_Load()
{
    if (SysInfo::screenWidth() >= 800 && SysInfo::screenHeight() >= 600) {
        ScreenOk = 1;
    } else {
        // There is no main window to go back to.
        Command2->setEnabled(false);
    }
    Text13->setFocus();
}

void SimpleWindow::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = false;
    Adodc1->closeRecordset();
}

void SimpleWindow::Form_Unload()
{
    if (ScreenOk == 1) {
        Forms::get<MainWindow>()->Show();
        return;
    }
    Forms::endProgram();
}

void SimpleWindow::showdata()
{
    Recordset* rs = Adodc1->recordsetOrNull();
    if (!rs || !rs->isOpen() || rs->EOF_() || rs->BOF())
        return;
    // Null shows as empty text.
    Text1->setText(rs->text(QStringLiteral("型号")));
    Text2->setPlainText(rs->text(QStringLiteral("生产厂家")));
    Text3->setText(rs->text(QStringLiteral("制作材料")));
    Text4->setText(rs->text(QStringLiteral("性质")));
    Text5->setText(rs->text(QStringLiteral("封装形式")));
    Text6->setText(rs->text(QStringLiteral("极限工作电压")));
    Text7->setText(rs->text(QStringLiteral("最大电流允许值")));
    Text8->setText(rs->text(QStringLiteral("最大耗散功率")));
    Text9->setText(rs->text(QStringLiteral("放大倍数")));
    Text10->setText(rs->text(QStringLiteral("最大工作频率")));
    Text11->setText(rs->text(QStringLiteral("引脚数")));
    Text12->setPlainText(rs->text(QStringLiteral("可代换的型号")));
    Label15->setText(rs->text(QStringLiteral("元件类型")));
    Text14->setPlainText(rs->text(QStringLiteral("备注")));
}

void SimpleWindow::clearall()
{
    // The whole record goes: component type and remarks of an earlier record would otherwise
    // stand beside empty fields.
    for (QLineEdit* box : {Text1, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11})
        box->clear();
    for (QPlainTextEdit* box : {Text2, Text12, Text14})
        box->clear();
    Label15->clear();
}

bool SimpleWindow::search(const RecordSource& source)
{
    try {
        Adodc1->setConnectionString(
            DbFiles::connectionString(Option1->isChecked() ? DbFiles::systemPath() : DbFiles::userPath()));
        Adodc1->setRecordSource(source);
        Adodc1->Refresh();
        return true;
    } catch (const DbError& e) {
        notice(e.description());
        return false;
    }
}

void SimpleWindow::enablePaging()
{
    const Recordset* rs = Adodc1->recordsetOrNull();
    const bool several = rs && rs->isOpen() && rs->RecordCount() > 1;
    Command3->setEnabled(several);
    Command4->setEnabled(several);
}

void SimpleWindow::Command1_Click()
{
    Text13->setText(Text13->text().toUpper());
    if (Text13->text().isEmpty()) {
        notice(QStringLiteral("请输入要查询的元器件型号！"));
        Text13->setFocus();
        return;
    }
    const QString model = QueryListing::trimBlanks(Text13->text());
    if (!search(Records::modelsLike(model)))
        return;
    Recordset* rs = Adodc1->recordset();
    Frame1->setTitle(QStringLiteral("一共找到： %1 条数据").arg(rs->RecordCount()));
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        showdata();
        enablePaging();
        return;
    }

    const int answer =
        MsgBox(QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？"),
               int(Mb::OKCancel) | Mb::Exclamation, QStringLiteral("提示"));
    if (answer != Mb::OK) {
        clearall();
        return;
    }
    if (!search(Records::modelsLike(model + QLatin1Char('%'))))
        return;
    rs = Adodc1->recordset();
    Frame1->setTitle(resultCaption(Option1->isChecked() ? kSystemDbName : kUserDbName, rs->RecordCount()));
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        showdata();
    } else {
        clearall();
    }
    enablePaging();
}

void SimpleWindow::Command2_Click()
{
    Forms::get<MainWindow>()->Show();
    Forms::unload(this);
}

void SimpleWindow::Command3_Click()
{
    Recordset* rs = Adodc1->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->MovePrevious();
    if (rs->BOF()) {
        notice(QStringLiteral("已达到数据库顶部！"));
        return;
    }
    showdata();
}

void SimpleWindow::Command4_Click()
{
    Recordset* rs = Adodc1->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return;
    rs->MoveNext();
    if (rs->EOF_()) {
        notice(QStringLiteral("已达到数据库底部！"));
        return;
    }
    showdata();
}

void SimpleWindow::Option1_Click()
{
    clearall();
}

void SimpleWindow::Option2_Click()
{
    Option1_Click();
}
