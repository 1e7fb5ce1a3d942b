#include "entry/inputwindow.h"

#include "core/baseunit.h"
#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "data/records.h"
#include "data/settingsrow.h"
#include "entry/picturebrowser.h"
#include "entry/recordinsert.h"
#include "platform/axbutton.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "query/detailfill.h"
#include "query/listing.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

// ---- MaxLengthTextEdit ----

int MaxLengthTextEdit::room() const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    const int length = toPlainText().size() - (c.selectionEnd() - c.selectionStart());
    return std::max(0, m_maxLength - length);
}

QString MaxLengthTextEdit::filtered(const QString& inserted) const
{
    return m_filter ? m_filter(inserted, toPlainText()) : inserted;
}

void MaxLengthTextEdit::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (printable && m_filter) {
        const QString text = filtered(typed);
        if (text != typed) {
            e->accept();
            const QString fits = text.left(room());
            if (!fits.isEmpty())
                insertPlainText(fits);
            return;
        }
    }
    if ((printable || lineBreak) && room() < std::max<qsizetype>(1, typed.size())) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MaxLengthTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = filtered(e->commitString()).left(room());
    if (commit != e->commitString()) {
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(commit, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void MaxLengthTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText() || (m_maxLength <= 0 && !m_filter)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = filtered(source->text()).left(room());
    if (!text.isEmpty())
        insertPlainText(text);
}

// ---- InputWindow ----

namespace {
const QString kNoDatabase = QStringLiteral("未找到数据库或无效的数据库格式！");
const QString kNotice = QStringLiteral("提示");
const QString kWarning = QStringLiteral("警告");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
constexpr int kAskStyle = int(Mb::OKCancel) | Mb::Exclamation;
// Case-insensitive so that "2sc1815" and "2SC1815" sort together.

QComboBox* dropDownList(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(false);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width = 1305)
{
    auto* l = new QLabel(caption, parent);
    placeTwips(l, left, top + 45, width, 255);
    return l;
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
    setCaption(QStringLiteral("用户输入数据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    buildControls();
}

InputWindow::~InputWindow() = default;

void InputWindow::buildControls()
{
    // The input frame; fields in frame coordinates (twips).
    Frame1 = new QGroupBox(QStringLiteral("输入区"), this);
    placeTwips(Frame1, 60, 90, 3495, 8415);
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);

    constexpr int labelLeft = 90;
    constexpr int fieldLeft = 1410;
    constexpr int fieldWidth = 1965;
    constexpr int rowHeight = 315;

    Label1 = label(Frame1, QStringLiteral("型号"), labelLeft, 300);
    Text1 = new QLineEdit(Frame1);
    placeTwips(Text1, fieldLeft, 300, fieldWidth, rowHeight);

    Label2 = label(Frame1, QStringLiteral("生产厂家"), labelLeft, 690);
    Text2 = new QPlainTextEdit(Frame1);
    Text2->setTabChangesFocus(true);
    placeTwips(Text2, fieldLeft, 690, fieldWidth, 555);

    Option1 = new QRadioButton(QStringLiteral("普通三极管"), Frame1);
    placeTwips(Option1, labelLeft, 1320, 1500, rowHeight);
    Option2 = new QRadioButton(QStringLiteral("场效应管"), Frame1);
    placeTwips(Option2, fieldLeft + 300, 1320, 1500, rowHeight);
    Option1->setChecked(true);

    Label3 = label(Frame1, QStringLiteral("制作材料"), labelLeft, 1710);
    Combo1 = dropDownList(Frame1, kMaterials);
    placeTwips(Combo1, fieldLeft, 1710, fieldWidth, rowHeight);

    Label4 = label(Frame1, QStringLiteral("特性"), labelLeft, 2100);
    Text3 = new QPlainTextEdit(Frame1);
    Text3->setTabChangesFocus(true);
    placeTwips(Text3, fieldLeft, 2100, fieldWidth, 555);

    Label5 = label(Frame1, QStringLiteral("封装形式"), labelLeft, 2730);
    Combo2 = dropDownList(Frame1, kPackages);
    placeTwips(Combo2, fieldLeft, 2730, 1395, rowHeight);
    Text4 = new QLineEdit(Frame1);
    placeTwips(Text4, fieldLeft + 1440, 2730, fieldWidth - 1440, rowHeight);
    Text4->installEventFilter(this);

    // Comparator, value and unit side by side.
    constexpr int cmpWidth = 390;
    constexpr int valueLeft = fieldLeft + cmpWidth + 30;
    constexpr int valueWidth = 675;
    constexpr int unitLeft = valueLeft + valueWidth + 30;
    constexpr int unitWidth = fieldLeft + fieldWidth - unitLeft;
    const QStringList twoComparators = {QString(), QStringLiteral(">"), QStringLiteral("<")};

    Label6 = label(Frame1, QStringLiteral("极限工作电压"), labelLeft, 3120);
    Combo7 = dropDownList(Frame1, twoComparators);
    placeTwips(Combo7, fieldLeft, 3120, cmpWidth, rowHeight);
    Text5 = new QLineEdit(Frame1);
    placeTwips(Text5, valueLeft, 3120, valueWidth, rowHeight);
    Combo3 = dropDownList(
        Frame1, {QStringLiteral("UV"), QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")});
    placeTwips(Combo3, unitLeft, 3120, unitWidth, rowHeight);

    Label7 = label(Frame1, QStringLiteral("最大电流允许值"), labelLeft, 3510);
    Text6 = new QLineEdit(Frame1);
    placeTwips(Text6, valueLeft, 3510, valueWidth, rowHeight);
    Combo4 = dropDownList(
        Frame1, {QStringLiteral("UA"), QStringLiteral("MA"), QStringLiteral("A"), QStringLiteral("KA")});
    placeTwips(Combo4, unitLeft, 3510, unitWidth, rowHeight);

    Label8 = label(Frame1, QStringLiteral("最大耗散功率"), labelLeft, 3900);
    Combo9 = dropDownList(Frame1, {QString(), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")});
    placeTwips(Combo9, fieldLeft, 3900, cmpWidth, rowHeight);
    Text7 = new QLineEdit(Frame1);
    placeTwips(Text7, valueLeft, 3900, valueWidth, rowHeight);
    Combo5 = dropDownList(
        Frame1, {QStringLiteral("UW"), QStringLiteral("MW"), QStringLiteral("W"), QStringLiteral("KW")});
    placeTwips(Combo5, unitLeft, 3900, unitWidth, rowHeight);

    Label9 = label(Frame1, QStringLiteral("放大倍数"), labelLeft, 4290);
    Text11 = new QLineEdit(Frame1);
    placeTwips(Text11, fieldLeft, 4290, fieldWidth, rowHeight);

    Label10 = label(Frame1, QStringLiteral("最大工作频率"), labelLeft, 4680);
    Combo8 = dropDownList(Frame1, twoComparators);
    placeTwips(Combo8, fieldLeft, 4680, cmpWidth, rowHeight);
    Text8 = new QLineEdit(Frame1);
    placeTwips(Text8, valueLeft, 4680, valueWidth, rowHeight);
    Combo6 = dropDownList(Frame1, {QStringLiteral("HZ"), QStringLiteral("KHZ"), QStringLiteral("MHZ"),
                                   QStringLiteral("GHZ"), QStringLiteral("THZ")});
    placeTwips(Combo6, unitLeft, 4680, unitWidth, rowHeight);

    Label11 = label(Frame1, QStringLiteral("引脚数"), labelLeft, 5070);
    Text9 = new QLineEdit(Frame1);
    placeTwips(Text9, fieldLeft, 5070, fieldWidth, rowHeight);

    Label12 = label(Frame1, QStringLiteral("可代换的型号："), labelLeft, 5460);
    Text10 = new MaxLengthTextEdit(Frame1);
    Text10->setMaxLength(255);
    Text10->setTabChangesFocus(true);
    Text10->setToolTip(QStringLiteral("请在可代换的晶体管型号后面加上“，”或者\",\"加以区别"));
    placeTwips(Text10, fieldLeft, 5460, fieldWidth, 1500);

    Command4 = new QPushButton(QStringLiteral("清空(&L)"), Frame1);
    placeTwips(Command4, labelLeft, 5880, 1080, 375);
    Image1 = new QLabel(Frame1);
    placeTwips(Image1, labelLeft + 300, 6450, 480, 480);

    // The command buttons stand in front of the lower part of the input frame.
    Frame4 = new QGroupBox(this);
    placeTwips(Frame4, 90, 7770, 3435, 735);
    Frame4->raise();
    Command1 = new QPushButton(QStringLiteral("输入(&O)"), Frame4);
    placeTwips(Command1, 105, 240, 1020, 375);
    Command2 = new QPushButton(QStringLiteral("取消(&A)"), Frame4);
    placeTwips(Command2, 1200, 240, 1020, 375);
    Command3 = new QPushButton(QStringLiteral("删除(&E)"), Frame4);
    placeTwips(Command3, 2295, 240, 1020, 375);

    Adodc1 = new Adodc(this);
    Adodc2 = new Adodc(this);
    Adodc3 = new Adodc(this);

    // The look-up panels open below their boxes, over the fields beneath: opaque, so those fields
    // do not show through, and tall enough to list several codes.
    constexpr int panelHeight = 3600;
    constexpr int panelGridHeight = panelHeight - 555 - 90;
    Frame2 = new QGroupBox(Frame1);
    Frame2->setAutoFillBackground(true);
    placeTwips(Frame2, 60, 1245, 3375, panelHeight);
    Label13 = label(Frame2, QStringLiteral("生产厂商代号："), 60, 150, 1335);
    Text12 = new QLineEdit(Frame2);
    placeTwips(Text12, 1410, 150, 1455, 315);
    xpb1 = new QPushButton(QStringLiteral("X"), Frame2);
    placeTwips(xpb1, 2955, 150, 315, 315);
    DataGrid2 = new DataGrid(Frame2);
    placeTwips(DataGrid2, 60, 555, 3255, panelGridHeight);
    DataGrid2->setColumns({{QStringLiteral("缩写"), QStringLiteral("代号"), 600},
                           {QStringLiteral("生产厂家"), QStringLiteral("生产厂家"), 2400}});
    DataGrid2->setDataSource(Adodc2);
    Frame2->hide();

    Frame3 = new QGroupBox(this);
    Frame3->setAutoFillBackground(true);
    placeTwips(Frame3, 120, 2745, 3375, panelHeight);
    Label14 = label(Frame3, QStringLiteral("特性缩写："), 60, 150, 1335);
    Text13 = new QLineEdit(Frame3);
    placeTwips(Text13, 1410, 150, 1455, 315);
    xpb2 = new QPushButton(QStringLiteral("X"), Frame3);
    placeTwips(xpb2, 2955, 150, 315, 315);
    DataGrid3 = new DataGrid(Frame3);
    placeTwips(DataGrid3, 60, 555, 3255, panelGridHeight);
    DataGrid3->setColumns({{QStringLiteral("缩写"), QStringLiteral("代号"), 600},
                           {QStringLiteral("特性解析"), QStringLiteral("特性解析"), 2400}});
    DataGrid3->setDataSource(Adodc3);
    Frame3->hide();
    Frame2->raise();
    Frame3->raise();

    // Blanks cannot go into the replacement models, nor an ASCII comma at their start: typed,
    // pasted, dropped or from an input method alike. A line break would end the entry.
    Text10->setInputFilter([](const QString& inserted, const QString& current) {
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

    DataGrid1 = new DataGrid(this);
    placeTwips(DataGrid1, 3600, 90, 8000, 8415);
    DataGrid1->setToolTip(QStringLiteral("双击即可查看详细数据"));
    DataGrid1->setCaption(QStringLiteral("数据库"));
    DataGrid1->setColumns({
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
    DataGrid1->setDataSource(Adodc1);

    edit = new QMenu(QStringLiteral("编辑"), this);
    uwxn = edit->addAction(QStringLiteral("刷新"));
    del = edit->addAction(QStringLiteral("删除"));
    delall = edit->addAction(QStringLiteral("删除全部"));

    connect(Command1, &QPushButton::clicked, this, &InputWindow::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &InputWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &InputWindow::Command4_Click);
    connect(Combo2, &QComboBox::activated, this, &InputWindow::Combo2_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &InputWindow::DataGrid1_DblClick);
    connect(DataGrid1, &DataGrid::MouseUp, this, &InputWindow::DataGrid1_MouseUp);
    connect(uwxn, &QAction::triggered, this, &InputWindow::uwxn_Click);
    connect(del, &QAction::triggered, this, &InputWindow::del_Click);
    connect(delall, &QAction::triggered, this, &InputWindow::delall_Click);
    connect(DataGrid2, &DataGrid::DblClick, this, &InputWindow::DataGrid2_DblClick);
    connect(DataGrid3, &DataGrid::DblClick, this, &InputWindow::DataGrid3_DblClick);
    connect(xpb1, &QPushButton::clicked, this, &InputWindow::xpb1_Click);
    connect(xpb2, &QPushButton::clicked, this, &InputWindow::xpb2_Click);

    const std::pair<QWidget*, void (InputWindow::*)(int&)> keyHandlers[] = {
        {Text1, &InputWindow::Text1_KeyPress},   {Combo1, &InputWindow::Combo1_KeyPress},
        {Text2, &InputWindow::Text2_KeyPress},   {Text3, &InputWindow::Text3_KeyPress},
        {Combo2, &InputWindow::Combo2_KeyPress}, {Text4, &InputWindow::Text4_KeyPress},
        {Combo7, &InputWindow::Combo7_KeyPress}, {Text5, &InputWindow::Text5_KeyPress},
        {Combo3, &InputWindow::Combo3_KeyPress}, {Text6, &InputWindow::Text6_KeyPress},
        {Combo4, &InputWindow::Combo4_KeyPress}, {Combo9, &InputWindow::Combo9_KeyPress},
        {Text7, &InputWindow::Text7_KeyPress},   {Combo5, &InputWindow::Combo5_KeyPress},
        {Text11, &InputWindow::Text11_KeyPress}, {Combo8, &InputWindow::Combo8_KeyPress},
        {Text8, &InputWindow::Text8_KeyPress},   {Combo6, &InputWindow::Combo6_KeyPress},
        {Text9, &InputWindow::Text9_KeyPress},   {Text10, &InputWindow::Text10_KeyPress},
        {Text12, &InputWindow::Text12_KeyPress}, {Text13, &InputWindow::Text13_KeyPress},
    };
    for (const auto& [widget, handler] : keyHandlers) {
        m_keyPress.insert(widget, handler);
        widget->installEventFilter(this);
    }
    Text2->viewport()->installEventFilter(this);
    Text3->viewport()->installEventFilter(this);
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == Frame1) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            Frame1_MouseMove(pxToTwips(p.x()), pxToTwips(p.y()));
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Text4)
            Text4_DblClick();
        else if (watched == Text2->viewport())
            Text2_DblClick();
        else if (watched == Text3->viewport())
            Text3_DblClick();
        break;
    case QEvent::KeyPress: {
        const auto handler = m_keyPress.constFind(watched);
        if (handler == m_keyPress.constEnd())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text12 || watched == Text13) {
            const bool altC = key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier;
            watched == Text12 ? Text12_KeyDown(key->key(), key->modifiers())
                              : Text13_KeyDown(key->key(), key->modifiers());
            if (altC)
                return true;
        }
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = 13;
        else if (key->key() == Qt::Key_Escape)
            keyAscii = 27;
        else if (!key->text().isEmpty())
            keyAscii = key->text().at(0).unicode();
        if (keyAscii == 0)
            break;
        (this->*handler.value())(keyAscii);
        // Enter belongs to the chain: no line break goes into a box.
        if (keyAscii == 0 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        break;
    }
    case QEvent::FocusIn: {
        // Not when the window itself comes back to the front or a menu closes.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == Text2)
            Text2_GotFocus();
        else if (watched == Text3)
            Text3_GotFocus();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == Text1)
            Text1_LostFocus();
        else if (watched == Text10)
            Text10_LostFocus();
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

void InputWindow::Form_Load()
{
    csh();

    // A missing or broken database file is reported once; the window opens with what it has.
    bool failed = false;
    try {
        Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        Adodc1->setRecordSource(Records::all());
        Adodc1->Refresh();
        DataGrid1->setCaption(kUserDbName + QStringLiteral(" ") +
                              QString::number(Adodc1->recordset()->RecordCount()) + QStringLiteral("条数据"));
    } catch (const DbError&) {
        failed = true;
    }
    try {
        Adodc2->setConnectionString(DbFiles::connectionString(DbFiles::factoryPath()));
        Adodc2->setRecordSource(Records::all());
        Adodc2->Refresh();
    } catch (const DbError&) {
        failed = true;
    }
    if (failed)
        MsgBox(kNoDatabase, kNoticeStyle, kNotice);
}

void InputWindow::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The task button belongs to the main window; a main window that is not loaded has none to hide.
    if (MainWindow* main = Forms::slot<MainWindow>().data())
        main->inputTaskButton->setVisible(false);
    Adodc1->closeRecordset();
    Adodc2->closeRecordset();
    Adodc3->closeRecordset();
}

void InputWindow::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a negative size (minimised, very small) is skipped.
    const int gridWidth = widthTwips - pxToTwips(Frame1->width()) - 200;
    if (gridWidth >= 0)
        DataGrid1->resize(twipsToPx(gridWidth), DataGrid1->height());
    const int height = heightTwips - pxToTwips(DataGrid1->y()) - 500;
    if (height >= 0) {
        DataGrid1->resize(DataGrid1->width(), twipsToPx(height));
        Frame1->resize(Frame1->width(), twipsToPx(height));
    }
}

void InputWindow::Form_Resize()
{
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void InputWindow::csh()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Combo2->setCurrentIndex(0);
    Combo3->setCurrentIndex(2);
    Text4->clear();
    Text5->clear();
    Combo4->setCurrentIndex(2);
    Text6->clear();
    Combo5->setCurrentIndex(2);
    Combo6->setCurrentIndex(2);
    Text7->clear();
    Text8->clear();
    Text9->clear();
    Text11->clear();
    Combo8->setCurrentIndex(0);
}

void InputWindow::Command4_Click()
{
    csh();
    Text1->setFocus();
}

void InputWindow::database()
{
    Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    DataGrid1->setCaption(kUserDbName);
    Adodc1->setRecordSource(Records::allByModel());
    Adodc1->Refresh();
    DataGrid1->setCaption(resultCaption(kUserDbName, Adodc1->recordset()->RecordCount()));
}

void InputWindow::Frame1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    Forms::get<MainWindow>()->toolbarAutoHide(xTwips);
}

void InputWindow::DataGrid1_DblClick()
{
    if (QueryListing::hasRows(Adodc1))
        pandanpic();
}

void InputWindow::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
    if (button != Qt::RightButton)
        return;
    const bool rows = QueryListing::hasRows(Adodc1);
    uwxn->setEnabled(rows);
    del->setEnabled(rows);
    delall->setEnabled(rows);
    Popup::atPointer(edit);
}

void InputWindow::uwxn_Click()
{
    try {
        database();
    } catch (const DbError&) {
        // The refresh stops at the failing step; the grid keeps what it showed.
    }
}

void InputWindow::Command3_Click()
{
    gridDelete(QStringLiteral("无记录可删除！"));
}

void InputWindow::del_Click()
{
    gridDelete(QStringLiteral("数据库内无记录！"));
}

void InputWindow::gridDelete(const QString& emptyMessage)
{
    QueryListing::deleteAsked(Adodc1->recordsetOrNull(), emptyMessage, [this](Recordset& rs) {
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        followCount(rs.RecordCount());
    });
}

void InputWindow::delall_Click()
{
    Recordset* shown = Adodc1->recordsetOrNull();
    const int n = shown && shown->isOpen() ? shown->RecordCount() : 0;
    if (MsgBox(QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(n), kAskStyle, kWarning) != Mb::OK)
        return;

    // The rows the grid shows go in one transaction: all of them or none.
    try {
        Records::deleteShown(*Adodc1->recordset());
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("删除失败：") + e.description(), kNoticeStyle, kNotice);
        return;
    }

    int left = 0; // every row shown is gone
    try {
        Adodc1->Refresh();
        left = Adodc1->recordset()->RecordCount();
    } catch (const DbError&) {
        // Committed already; the grid shows the rows it had until the next refresh.
    }
    followCount(left);
    MsgBox(QStringLiteral("数据库已清空！"), kNoticeStyle, kNotice);
}

void InputWindow::followCount(int n)
{
    // "用户数据库 12条数据" or "用户数据库 [12] 条数据": only the number changes.
    static const QRegularExpression count(QStringLiteral("\\d+(?=\\]? ?条数据$)"));
    QString caption = DataGrid1->Caption();
    const QRegularExpressionMatch m = count.match(caption);
    if (m.hasMatch()) {
        caption.replace(m.capturedStart(), m.capturedLength(), QString::number(n));
        DataGrid1->setCaption(caption);
    }
}

// ---- record insert ----

namespace {
// Letters a to z only: a model's Greek or full-width letters stay as typed.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

const QString kDuplicatePrompt =
    QStringLiteral("系统数据库已存在与该数据相同的%1条数据，程序将自动在“生产厂家”后面加1区分，你确定吗？ ");
} // namespace

void InputWindow::notice(const QString& message)
{
    MsgBox(message, kNoticeStyle, kNotice);
}

bool InputWindow::requiredBoxes()
{
    struct Required
    {
        QString text;
        QString message;
        QWidget* focus; // nullptr: the focus stays where it is
        bool value;     // a number or a default text
    };
    const QString frequencyWrong = QStringLiteral("最大工作频率参数错误！");
    const Required boxes[] = {
        {Text1->text(), QStringLiteral("请输入元器件的型号！"), Text1, false},
        {Combo1->currentText(), QStringLiteral("请输入元器件的制作材料！"), Combo1, false},
        {Text3->toPlainText(), QStringLiteral("请输入元器件的性质！"), Text3, false},
        {Combo2->currentText(), QStringLiteral("请输入元器件的封装形式！"), Combo2, false},
        {Text4->text(), QStringLiteral("请输入元器件的封装形式代表图形！"), Text4, false},
        {Text5->text(), QStringLiteral("请输入元器件的极限工作电压！"), Text5, true},
        {Combo3->currentText(), QStringLiteral("极限电压参数错误！"), Combo3, false},
        {Text6->text(), QStringLiteral("请输入元器件的最大电流允许值！"), Text6, true},
        {Combo4->currentText(), QStringLiteral("最大电流允许值参数错误！"), Combo4, false},
        {Text7->text(), QStringLiteral("请输入元器件的最大耗散功率！"), Text7, true},
        {Combo5->currentText(), QStringLiteral("最大耗散功率参数错误！"), Combo5, false},
        {Combo6->currentText(), frequencyWrong, nullptr, false},
        {Text9->text(), QStringLiteral("请输入元器件的引脚数！"), nullptr, false},
    };
    for (const Required& r : boxes) {
        // A value that is no number would be stored as 0: refused like an empty box.
        if (r.text.isEmpty() || (r.value && !RecordInsert::isValueText(r.text))) {
            notice(r.message);
            if (r.focus)
                r.focus->setFocus();
            return false;
        }
        // The frequency value is optional, but when given it must be a value too.
        if (r.focus == Combo5 && !Text8->text().isEmpty() && !RecordInsert::isValueText(Text8->text())) {
            notice(frequencyWrong);
            Text8->setFocus();
            return false;
        }
    }
    return true;
}

void InputWindow::Command1_Click()
{
    if (!requiredBoxes())
        return;

    auto boxes = [this] {
        RecordInsert::Boxes b;
        b.model = Text1->text();
        b.maker = Text2->toPlainText();
        b.material = Combo1->currentText();
        b.option1 = Option1->isChecked();
        b.trait = Text3->toPlainText();
        b.package = Combo2->currentText();
        b.picture = Text4->text();
        b.vCmp = Combo7->currentText();
        b.voltage = Text5->text();
        b.vUnit = Combo3->currentText();
        b.current = Text6->text();
        b.aUnit = Combo4->currentText();
        b.wCmp = Combo9->currentText();
        b.power = Text7->text();
        b.wUnit = Combo5->currentText();
        b.gain = Text11->text();
        b.hCmp = Combo8->currentText();
        b.frequency = Text8->text();
        b.hUnit = Combo6->currentText();
        b.pins = Text9->text();
        b.replacements = Text10->toPlainText();
        return b;
    };

    // Records go into the user database, whatever the grid shows at the moment.
    const QString userConnection = DbFiles::connectionString(DbFiles::userPath());
    const bool gridOnUser = Adodc1->ConnectionString() == userConnection;
    const RecordSource sourceBefore = Adodc1->recordSource();
    RecordInsert::Boxes b;
    qint64 newId = 0;
    try {
        // The duplicates are listed in the grid while the user decides.
        for (;;) {
            b = boxes();
            Adodc1->setConnectionString(userConnection);
            Adodc1->setRecordSource(RecordInsert::duplicates(b));
            Adodc1->Refresh();
            const int n = Adodc1->recordset()->RecordCount();
            if (n == 0)
                break;
            if (MsgBox(kDuplicatePrompt.arg(n), kAskStyle, kNotice) != Mb::OK) {
                Text1->setFocus();
                QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
                Adodc1->setRecordSource(Records::all());
                Adodc1->Refresh();
                // A caption that named another database would now be wrong.
                if (!gridOnUser)
                    DataGrid1->setCaption(kUserDbName + QStringLiteral(" ") +
                                          QString::number(Adodc1->recordset()->RecordCount()) +
                                          QStringLiteral("条数据"));
                return;
            }
            Text2->setPlainText(RecordInsert::numberApart(Text2->toPlainText()));
        }
        const auto db =
            Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
        newId = RecordInsert::store(*db, RecordInsert::newRow(b));
    } catch (const DbError& e) {
        notice(QStringLiteral("数据保存失败：") + e.description());
        return;
    }

    // The hint names the last record only once that record is stored.
    if (SettingsRow::isOpen()) {
        try {
            SettingsRow::write(QStringLiteral("zhy_msg"), b.model);
        } catch (const DbError& e) {
            notice(QStringLiteral("输入提示未能保存：") + e.description());
        }
    }

    // The grid lists the user database with the new record current, under its real count.
    try {
        Adodc1->setRecordSource(gridOnUser && Records::isWholeTable(sourceBefore) ? sourceBefore
                                                                                  : Records::all());
        Adodc1->Refresh();
        Recordset* rs = Adodc1->recordset();
        for (int i = rs->RecordCount() - 1; i >= 0; --i) {
            if (rs->rowId(i) == newId) {
                rs->setAbsolutePosition(i);
                break;
            }
        }
        DataGrid1->setCaption(kUserDbName + QStringLiteral(" ") + QString::number(rs->RecordCount()) +
                              QStringLiteral("条数据"));
    } catch (const DbError&) {
        // Stored already; the grid shows the new record at its next refresh.
    }

    Text1->setFocus();
    if (const std::optional<QString> next = RecordInsert::nextModel(Text1->text())) {
        Text1->setText(*next);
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

void InputWindow::unitEnter(QComboBox* unit, QWidget* next, const QString& message)
{
    if (unit->currentText().isEmpty()) {
        notice(message);
        unit->setFocus();
        return;
    }
    selectAllMove(next);
}

void InputWindow::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (Text1->text().isEmpty()) {
        notice(QStringLiteral("请输入元器件的型号！"));
        Text1->setFocus();
        return;
    }
    Text1->setText(asciiUpper(Text1->text()));
    openManufacturerPanel();
}

void InputWindow::Combo1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (Combo1->currentText().isEmpty()) {
        notice(QStringLiteral("请输入元器件的制作材料！"));
        Combo1->setFocus();
        return;
    }
    openCharacteristicPanel();
}

void InputWindow::Text2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (Text2->toPlainText().isEmpty())
        Text2->setPlainText(QStringLiteral("未知生产厂家"));
    Combo1->setFocus();
}

void InputWindow::Text3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (Text3->toPlainText().isEmpty()) {
        Text3->setPlainText(QStringLiteral("未知"));
        return;
    }
    Text3->setPlainText(asciiUpper(Text3->toPlainText()));
    Combo2->setFocus();
}

void InputWindow::Combo2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (!Combo2->currentText().isEmpty()) {
        selectAllMove(Text4);
    } else {
        notice(QStringLiteral("请输入元器件的封装形式！"));
        Combo2->setFocus();
    }
    // Only the first half of the click rule: Enter never empties the two boxes.
    if (Combo2->currentText() == QStringLiteral("未知")) {
        Text4->setText(QStringLiteral("NO"));
        Text9->setText(QStringLiteral("未知"));
    }
}

void InputWindow::Combo2_Click()
{
    if (Combo2->currentText() == QStringLiteral("未知")) {
        Text4->setText(QStringLiteral("NO"));
        Text9->setText(QStringLiteral("未知"));
    } else {
        Text4->clear();
        Text9->clear();
    }
}

void InputWindow::Text4_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    Text4->setText(asciiUpper(Text4->text()));
    if (Text4->text().isEmpty()) {
        Text4->setText(QStringLiteral("NO"));
        return;
    }
    Combo7->setFocus();
}

void InputWindow::Combo7_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    selectAllMove(Text5);
}

void InputWindow::Text5_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (!valueDefault(Text5, QStringLiteral("未知")))
        Combo3->setFocus();
}

void InputWindow::Combo3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    unitEnter(Combo3, Text6, QStringLiteral("极限工作电压参数错误！"));
}

void InputWindow::Text6_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    valueDefault(Text6, QStringLiteral("未知"));
    Combo4->setFocus();
}

void InputWindow::Combo4_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    unitEnter(Combo4, Combo9, QStringLiteral("最大电流允许值参数错误！"));
}

void InputWindow::Combo9_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    selectAllMove(Text7);
}

void InputWindow::Text7_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (!valueDefault(Text7, QStringLiteral("未知耗散功率")))
        Combo5->setFocus();
}

void InputWindow::Combo5_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    unitEnter(Combo5, Text11, QStringLiteral("最大耗散功率参数错误！"));
}

void InputWindow::Text11_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    const QString gain = Text11->text();
    const QString unknown = QStringLiteral("未知放大倍数");
    if (gain.isEmpty())
        Text11->setText(unknown);
    else if (!gain.startsWith(QStringLiteral("β")) && gain != unknown)
        Text11->setText(QStringLiteral("β") + gain);
    Combo8->setFocus();
}

void InputWindow::Combo8_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    selectAllMove(Text8);
}

void InputWindow::Text8_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    // Stored as "<1MHZ或者未知工作频率".
    if (Text8->text().isEmpty()) {
        Combo8->setCurrentIndex(2);
        Text8->setText(QStringLiteral("1"));
        Combo6->setCurrentIndex(2);
    }
    Combo6->setFocus();
}

void InputWindow::Combo6_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    selectAllMove(Text9);
}

void InputWindow::Text9_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (valueDefault(Text9, QStringLiteral("未知")))
        return;
    Text10->setFocus();
    Text10->selectAll();
}

void InputWindow::Text10_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Text10->setPlainText(asciiUpper(BaseUnit::replacementsText(Text10->toPlainText())));
        Command1_Click();
        selectAllMove(Text1);
    } else if (KeyAscii == ' ') {
        KeyAscii = 0;
    } else if (KeyAscii == ',' && Text10->toPlainText().isEmpty()) {
        KeyAscii = 0;
    }
}

void InputWindow::Text1_LostFocus()
{
    const QString upper = asciiUpper(Text1->text());
    if (upper != Text1->text())
        Text1->setText(upper);
}

void InputWindow::Text10_LostFocus()
{
    const QString done = BaseUnit::replacementsText(asciiUpper(Text10->toPlainText()));
    if (done != Text10->toPlainText())
        Text10->setPlainText(done);
}

void InputWindow::Text4_DblClick()
{
    Forms::get<PictureBrowser>()->Show();
}

// ---- look-up panels ----

InputWindow::Panel InputWindow::manufacturerPanel() const
{
    return {Frame2,
            Text12,
            DataGrid2,
            Adodc2,
            Text2,
            Combo1,
            DbFiles::factoryPath(),
            QStringLiteral("生产厂家"),
            QStringLiteral("未知生产厂家")};
}

InputWindow::Panel InputWindow::characteristicPanel() const
{
    return {Frame3,
            Text13,
            DataGrid3,
            Adodc3,
            Text3,
            Combo2,
            DbFiles::kindPath(),
            QStringLiteral("特性解析"),
            QStringLiteral("未知特性")};
}

void InputWindow::bindPanel(const Panel& p)
{
    p.adodc->setConnectionString(DbFiles::connectionString(p.file));
    p.adodc->setRecordSource(Records::all());
    p.adodc->Refresh();
}

void InputWindow::openManufacturerPanel()
{
    // A code table that cannot be read leaves the panel empty; codes then go in as typed.
    try {
        bindPanel(manufacturerPanel());
    } catch (const DbError&) {
    }
    Frame2->show();
    Frame3->hide();
    Text12->clear();
    Text12->setFocus();
}

void InputWindow::openCharacteristicPanel()
{
    Frame3->show();
    Text13->setFocus();
    Text13->clear();
    try {
        bindPanel(characteristicPanel());
    } catch (const DbError&) {
    }
}

void InputWindow::Text2_GotFocus()
{
    openManufacturerPanel();
}

void InputWindow::Text3_GotFocus()
{
    openCharacteristicPanel();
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

bool hasRows(const Adodc* adodc)
{
    const Recordset* rs = adodc->recordsetOrNull();
    return rs && rs->isOpen() && rs->RecordCount() > 0;
}
} // namespace

void InputWindow::codeKeyPress(const Panel& p, int& KeyAscii)
{
    if (KeyAscii == 13 && !p.code->text().isEmpty()) {
        KeyAscii = 0;
        p.code->setText(asciiUpper(p.code->text()));
        // An empty code table: nothing is looked up or appended.
        if (!hasRows(p.adodc))
            return;
        QString piece = p.code->text();
        try {
            // A code matches only itself, whatever its case; the first row found counts.
            const QVariant found = p.adodc->connection()->scalar(
                QStringLiteral("select coalesce(%1, '') from transistor where 代号 like ? escape '\\' "
                               "order by rowid limit 1")
                    .arg(p.textColumn),
                {RecordInsert::likeLiteral(p.code->text().trimmed())});
            if (found.isValid())
                piece = found.toString();
        } catch (const DbError&) {
        }
        appendPiece(p.target, piece);
        p.code->clear();
        try {
            p.adodc->Refresh();
        } catch (const DbError&) {
        }
        return;
    }
    if (KeyAscii == 27) {
        KeyAscii = 0;
        closePanel(p);
        return;
    }
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (!p.target->toPlainText().isEmpty())
            closePanel(p);
        else
            p.code->setText(p.defaultText);
    }
}

void InputWindow::codeKeyDown(const Panel& p, int KeyCode, Qt::KeyboardModifiers Shift)
{
    if (KeyCode == Qt::Key_C && Shift == Qt::AltModifier)
        p.target->clear();
}

void InputWindow::gridDblClick(const Panel& p)
{
    QString piece = p.code->text();
    if (hasRows(p.adodc)) {
        try {
            Recordset* rs = p.adodc->recordset();
            if (rs->BOF() || rs->EOF_())
                rs->MoveFirst();
            piece = rs->text(p.textColumn);
        } catch (const DbError&) {
            piece.clear();
        }
    }
    appendPiece(p.target, piece);
    p.code->setFocus();
    p.code->clear();
    try {
        p.adodc->Refresh();
    } catch (const DbError&) {
    }
}

void InputWindow::closePanel(const Panel& p)
{
    p.frame->hide();
    p.next->setFocus();
}

void InputWindow::Text12_KeyPress(int& KeyAscii)
{
    codeKeyPress(manufacturerPanel(), KeyAscii);
}

void InputWindow::Text13_KeyPress(int& KeyAscii)
{
    codeKeyPress(characteristicPanel(), KeyAscii);
}

void InputWindow::Text12_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    codeKeyDown(manufacturerPanel(), KeyCode, Shift);
}

void InputWindow::Text13_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    codeKeyDown(characteristicPanel(), KeyCode, Shift);
}

void InputWindow::DataGrid2_DblClick()
{
    gridDblClick(manufacturerPanel());
}

void InputWindow::DataGrid3_DblClick()
{
    gridDblClick(characteristicPanel());
}

void InputWindow::xpb1_Click()
{
    closePanel(manufacturerPanel());
}

void InputWindow::xpb2_Click()
{
    closePanel(characteristicPanel());
}

void InputWindow::Text2_DblClick()
{
    Text2->clear();
}

void InputWindow::Text3_DblClick()
{
    Text3->clear();
}

// ---- record view ----

void InputWindow::pandanpic()
{
    // Every value as stored, the component type and remarks included, so nothing of the record
    // shown before stays on screen.
    try {
        DetailFill::fill(Adodc1->recordset(), DetailFill::Trim::None);
    } catch (const DbError& e) {
        notice(e.description());
    }
}
