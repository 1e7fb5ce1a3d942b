/*
 * Runs the window where the user types transistor records and sees them in a grid. buildControls
 * lays out every control in twips: an input frame, a frame of command buttons, and a DataGrid
 * bound to Adodc1. Form_Load then resets the boxes, opens Adodc1 on the user database and opens
 * Adodc2 on the factory database. Deleting, from a button or from the grid's right-click menu,
 * works on the recordset of Adodc1, and followCount keeps the number in the grid's caption in
 * step. MaxLengthTextEdit is a plain text box that refuses text beyond a set length, however that
 * text arrives.
 */
#include "entry/zhuyao.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "platform/axbutton.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "shell/mdiform1.h"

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
    // A limit of zero or less means no limit. The selected text is left out of the length because
    // whatever is typed or pasted replaces it: with a limit of 255, 250 characters and 3 of them
    // selected, the room is 8.
    if (m_maxLength <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    const int length = toPlainText().size() - (c.selectionEnd() - c.selectionStart());
    return std::max(0, m_maxLength - length);
}

void MaxLengthTextEdit::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    // Only keys that insert text are held back, so Backspace, Delete, the arrows and control
    // shortcuts still work when the box is full.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // A line break counts as one character. A key whose text is longer than one character needs
    // room for all of it, or nothing is inserted.
    if ((printable || lineBreak) && room() < std::max<qsizetype>(1, typed.size())) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MaxLengthTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const int r = room();
    if (e->commitString().size() > r) {
        // The committed text is cut to the room left, while the preedit and its attributes pass on
        // unchanged. Composing goes on as before, and only the part of the commit that overflows
        // is lost.
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(e->commitString().left(r), e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void MaxLengthTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText() || m_maxLength <= 0) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted or dropped text is cut to the room left, with the selection counted as replaced; when
    // there is no room, nothing is inserted.
    const QString text = source->text().left(room());
    if (!text.isEmpty())
        insertPlainText(text);
}

// ---- zhuyao ----

namespace {
const QString kNoDatabase = QStringLiteral("未找到数据库或无效的数据库格式！");
const QString kNotice = QStringLiteral("提示");
const QString kWarning = QStringLiteral("警告");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
constexpr int kAskStyle = int(Mb::OKCancel) | Mb::Exclamation;
const QString kAllRows = QStringLiteral("select * from transistor ");
// Case-insensitive so that "2sc1815" and "2SC1815" sort together.
const QString kAllRowsByModel = QStringLiteral("select * from transistor order by 型号 collate nocase ");

void place(QWidget* w, int left, int top, int width, int height)
{
    // Every layout number in this window is in twips and becomes pixels only here.
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QComboBox* dropDownList(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(false);
    c->addItems(items);
    // No item is selected at first, so the list shows blank until an index is set or the user
    // picks one.
    c->setCurrentIndex(-1);
    return c;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width = 1305)
{
    auto* l = new QLabel(caption, parent);
    // A label sits 45 twips below the top it is given, which is the top of the field beside it,
    // and is 255 twips high.
    place(l, left, top + 45, width, 255);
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

zhuyao::zhuyao(QWidget* parent) : Form(parent)
{
    setCaption(QStringLiteral("用户输入数据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    buildControls();
}

zhuyao::~zhuyao() = default;

void zhuyao::buildControls()
{
    // The input frame; fields in frame coordinates (twips).
    Frame1 = new QGroupBox(QStringLiteral("输入区"), this);
    place(Frame1, 60, 90, 3495, 8415);
    // Mouse tracking lets the frame receive move events with no button held, which
    // Frame1_MouseMove needs in order to follow the pointer.
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);

    constexpr int labelLeft = 90;
    constexpr int fieldLeft = 1410;
    constexpr int fieldWidth = 1965;
    constexpr int rowHeight = 315;

    Label1 = label(Frame1, QStringLiteral("型号"), labelLeft, 300);
    Text1 = new QLineEdit(Frame1);
    place(Text1, fieldLeft, 300, fieldWidth, rowHeight);

    Label2 = label(Frame1, QStringLiteral("生产厂家"), labelLeft, 690);
    Text2 = new QPlainTextEdit(Frame1);
    Text2->setTabChangesFocus(true);
    place(Text2, fieldLeft, 690, fieldWidth, 555);

    Option1 = new QRadioButton(QStringLiteral("普通三极管"), Frame1);
    place(Option1, labelLeft, 1320, 1500, rowHeight);
    Option2 = new QRadioButton(QStringLiteral("场效应管"), Frame1);
    place(Option2, fieldLeft + 300, 1320, 1500, rowHeight);
    Option1->setChecked(true);

    Label3 = label(Frame1, QStringLiteral("制作材料"), labelLeft, 1710);
    Combo1 = dropDownList(Frame1, kMaterials);
    place(Combo1, fieldLeft, 1710, fieldWidth, rowHeight);

    Label4 = label(Frame1, QStringLiteral("特性"), labelLeft, 2100);
    Text3 = new QPlainTextEdit(Frame1);
    Text3->setTabChangesFocus(true);
    place(Text3, fieldLeft, 2100, fieldWidth, 555);

    Label5 = label(Frame1, QStringLiteral("封装形式"), labelLeft, 2730);
    Combo2 = dropDownList(Frame1, kPackages);
    place(Combo2, fieldLeft, 2730, 1395, rowHeight);
    Text4 = new QLineEdit(Frame1);
    place(Text4, fieldLeft + 1440, 2730, fieldWidth - 1440, rowHeight);
    Text4->installEventFilter(this);

    // Comparator, value and unit side by side.
    constexpr int cmpWidth = 390;
    constexpr int valueLeft = fieldLeft + cmpWidth + 30;
    constexpr int valueWidth = 675;
    constexpr int unitLeft = valueLeft + valueWidth + 30;
    // With these widths the unit list runs from 2535 to 3375 twips, so unitWidth is 840 and each
    // three-part row ends where the single-box rows end.
    constexpr int unitWidth = fieldLeft + fieldWidth - unitLeft;
    const QStringList twoComparators = {QString(), QStringLiteral(">"), QStringLiteral("<")};

    Label6 = label(Frame1, QStringLiteral("极限工作电压"), labelLeft, 3120);
    Combo7 = dropDownList(Frame1, twoComparators);
    place(Combo7, fieldLeft, 3120, cmpWidth, rowHeight);
    Text5 = new QLineEdit(Frame1);
    place(Text5, valueLeft, 3120, valueWidth, rowHeight);
    Combo3 = dropDownList(
        Frame1, {QStringLiteral("UV"), QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")});
    place(Combo3, unitLeft, 3120, unitWidth, rowHeight);

    Label7 = label(Frame1, QStringLiteral("最大电流允许值"), labelLeft, 3510);
    // The current row has no comparator list; its value box starts where a comparator would end.
    Text6 = new QLineEdit(Frame1);
    place(Text6, valueLeft, 3510, valueWidth, rowHeight);
    Combo4 = dropDownList(
        Frame1, {QStringLiteral("UA"), QStringLiteral("MA"), QStringLiteral("A"), QStringLiteral("KA")});
    place(Combo4, unitLeft, 3510, unitWidth, rowHeight);

    Label8 = label(Frame1, QStringLiteral("最大耗散功率"), labelLeft, 3900);
    // Only the power row offers "=" as a comparator.
    Combo9 = dropDownList(Frame1, {QString(), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")});
    place(Combo9, fieldLeft, 3900, cmpWidth, rowHeight);
    Text7 = new QLineEdit(Frame1);
    place(Text7, valueLeft, 3900, valueWidth, rowHeight);
    Combo5 = dropDownList(
        Frame1, {QStringLiteral("UW"), QStringLiteral("MW"), QStringLiteral("W"), QStringLiteral("KW")});
    place(Combo5, unitLeft, 3900, unitWidth, rowHeight);

    Label9 = label(Frame1, QStringLiteral("放大倍数"), labelLeft, 4290);
    Text11 = new QLineEdit(Frame1);
    place(Text11, fieldLeft, 4290, fieldWidth, rowHeight);

    Label10 = label(Frame1, QStringLiteral("最大工作频率"), labelLeft, 4680);
    Combo8 = dropDownList(Frame1, twoComparators);
    place(Combo8, fieldLeft, 4680, cmpWidth, rowHeight);
    Text8 = new QLineEdit(Frame1);
    place(Text8, valueLeft, 4680, valueWidth, rowHeight);
    Combo6 = dropDownList(Frame1, {QStringLiteral("HZ"), QStringLiteral("KHZ"), QStringLiteral("MHZ"),
                                   QStringLiteral("GHZ"), QStringLiteral("THZ")});
    place(Combo6, unitLeft, 4680, unitWidth, rowHeight);

    Label11 = label(Frame1, QStringLiteral("引脚数"), labelLeft, 5070);
    Text9 = new QLineEdit(Frame1);
    place(Text9, fieldLeft, 5070, fieldWidth, rowHeight);

    Label12 = label(Frame1, QStringLiteral("可代换的型号："), labelLeft, 5460);
    Text10 = new MaxLengthTextEdit(Frame1);
    Text10->setMaxLength(255);
    Text10->setTabChangesFocus(true);
    Text10->setToolTip(QStringLiteral("请在可代换的晶体管型号后面加上“，”或者\",\"加以区别"));
    place(Text10, fieldLeft, 5460, fieldWidth, 1500);

    Command4 = new QPushButton(QStringLiteral("清空(&L)"), Frame1);
    place(Command4, labelLeft, 5880, 1080, 375);
    Image1 = new QLabel(Frame1);
    place(Image1, labelLeft + 300, 6450, 480, 480);

    // The command buttons stand in front of the lower part of the input frame.
    Frame4 = new QGroupBox(this);
    place(Frame4, 90, 7770, 3435, 735);
    // Frame4 overlaps the bottom of Frame1, which reaches down to 8505 twips, so it is raised to
    // stay in front.
    Frame4->raise();
    Command1 = new QPushButton(QStringLiteral("输入(&O)"), Frame4);
    place(Command1, 105, 240, 1020, 375);
    Command2 = new QPushButton(QStringLiteral("取消(&A)"), Frame4);
    place(Command2, 1200, 240, 1020, 375);
    Command3 = new QPushButton(QStringLiteral("删除(&E)"), Frame4);
    place(Command3, 2295, 240, 1020, 375);

    Adodc1 = new Adodc(this);
    Adodc2 = new Adodc(this);

    DataGrid1 = new DataGrid(this);
    place(DataGrid1, 3600, 90, 8000, 8415);
    DataGrid1->setToolTip(QStringLiteral("双击即可查看详细数据"));
    DataGrid1->setCaption(QStringLiteral("数据库"));
    // Each entry gives the header, the column of the row source and the width in twips; "\n"
    // splits a header over two lines.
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

    connect(Command1, &QPushButton::clicked, this, &zhuyao::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &zhuyao::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &zhuyao::Command4_Click);
    // activated fires only when the user picks an item, so the index that csh sets does not call
    // Combo2_Click.
    connect(Combo2, &QComboBox::activated, this, &zhuyao::Combo2_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &zhuyao::DataGrid1_DblClick);
    connect(DataGrid1, &DataGrid::MouseUp, this, &zhuyao::DataGrid1_MouseUp);
    connect(uwxn, &QAction::triggered, this, &zhuyao::uwxn_Click);
    connect(del, &QAction::triggered, this, &zhuyao::del_Click);
    connect(delall, &QAction::triggered, this, &zhuyao::delall_Click);
}

bool zhuyao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseMove) {
        // The position is in Frame1's own pixels and is turned into twips before the handler sees
        // it.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        Frame1_MouseMove(pxToTwips(p.x()), pxToTwips(p.y()));
    } else if (watched == Text4 && event->type() == QEvent::MouseButtonDblClick) {
        Text4_DblClick();
    }
    // Nothing is consumed here; the result is whatever Form's own filter decides.
    return Form::eventFilter(watched, event);
}

void zhuyao::Form_Load()
{
    // The boxes are reset before the databases open, so they show their defaults even when opening
    // fails.
    csh();

    // A missing or broken database file is reported once; the window opens with what it has.
    bool failed = false;
    try {
        Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
        Adodc1->setRecordSource(kAllRows);
        Adodc1->Refresh();
        // The caption ends in the count followed by "条数据", the form that followCount later
        // rewrites.
        DataGrid1->setCaption(kUserDbName + QStringLiteral(" ") +
                              QString::number(Adodc1->recordset()->RecordCount()) + QStringLiteral("条数据"));
    } catch (const DbError&) {
        failed = true;
    }
    // A separate try block, so the factory database is still opened when the user one fails.
    try {
        Adodc2->setConnectionString(DbFiles::connectionString(DbFiles::factoryPath()));
        Adodc2->setRecordSource(kAllRows);
        Adodc2->Refresh();
    } catch (const DbError&) {
        failed = true;
    }
    if (failed)
        MsgBox(kNoDatabase, kNoticeStyle, kNotice);
}

void zhuyao::Form_QueryUnload(bool& cancel, int unloadMode)
{
    // The close always goes ahead; this handler only tidies up.
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The task button belongs to the main window; a main window that is not loaded has none to hide.
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->axButton12->setVisible(false);
    // Both recordsets are closed on every close, whether or not the main window is loaded.
    Adodc1->closeRecordset();
    Adodc2->closeRecordset();
}

void zhuyao::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a negative size (minimised, very small) is skipped.
    const int gridWidth = widthTwips - pxToTwips(Frame1->width()) - 200;
    // Width first: with an outer width of 12000 twips and a 3495-twip input frame, the grid gets
    // 12000 − 3495 − 200 = 8305.
    if (gridWidth >= 0)
        DataGrid1->resize(twipsToPx(gridWidth), DataGrid1->height());
    const int height = heightTwips - pxToTwips(DataGrid1->y()) - 500;
    if (height >= 0) {
        DataGrid1->resize(DataGrid1->width(), twipsToPx(height));
        // The input frame and the grid share one height, and both start 90 twips down: an outer
        // height of 9000 with the grid at 90 gives 8410 to each.
        Frame1->resize(Frame1->width(), twipsToPx(height));
    }
}

void zhuyao::Form_Resize()
{
    // The size taken is the outer geometry of the window's frame, title bar and borders included,
    // not the client area.
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void zhuyao::csh()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    // Lists are reset by index: the package list to "未知", the voltage, current and power units to
    // V, A and W, the frequency unit to MHZ and its comparator to blank.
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

void zhuyao::Command4_Click()
{
    csh();
    // Focus goes back to the model box so the next record can be typed at once.
    Text1->setFocus();
}

void zhuyao::database()
{
    Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userPath()));
    // The bare name stays up while the refresh runs, and it remains if the refresh throws, because
    // the count line is then never reached.
    DataGrid1->setCaption(kUserDbName);
    // Unlike at load, the refreshed grid is sorted by model, ignoring letter case.
    Adodc1->setRecordSource(kAllRowsByModel);
    Adodc1->Refresh();
    DataGrid1->setCaption(resultCaption(kUserDbName, Adodc1->recordset()->RecordCount()));
}

void zhuyao::Frame1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    // The frame controls the main window's Picture2 only when ToolbarFixed is "0".
    if (globals().ToolbarFixed != QLatin1String("0"))
        return;
    // Picture2 shows while the pointer is within 10 twips of the frame's left edge and hides
    // anywhere else.
    Forms::get<MDIForm1>()->Picture2->setVisible(xTwips < 10);
}

void zhuyao::DataGrid1_DblClick()
{
    const Recordset* rs = Adodc1->recordsetOrNull();
    // pandanpic is reached only for a connected, open recordset that has rows.
    if (!Adodc1->ConnectionString().isEmpty() && rs && rs->isOpen() && rs->RecordCount() > 0)
        pandanpic();
}

void zhuyao::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
    if (button != Qt::RightButton)
        return;
    const Recordset* rs = Adodc1->recordsetOrNull();
    // The menu still opens on an empty grid, with all three of its items disabled.
    const bool rows = !Adodc1->ConnectionString().isEmpty() && rs && rs->isOpen() && rs->RecordCount() > 0;
    uwxn->setEnabled(rows);
    del->setEnabled(rows);
    delall->setEnabled(rows);
    Popup::atPointer(edit);
}

void zhuyao::uwxn_Click()
{
    try {
        database();
    } catch (const DbError&) {
        // The refresh stops at the failing step; the grid keeps what it showed.
    }
}

void zhuyao::Command3_Click()
{
    // The button and the menu's delete item differ only in the message shown when there is nothing
    // to delete.
    gridDelete(QStringLiteral("无记录可删除！"));
}

void zhuyao::del_Click()
{
    gridDelete(QStringLiteral("数据库内无记录！"));
}

void zhuyao::gridDelete(const QString& emptyMessage)
{
    // A guarded pointer, so a recordset destroyed while the modal question below is open reads as
    // null in the check after it.
    QPointer<Recordset> rs = Adodc1->recordsetOrNull();
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0) {
        MsgBox(emptyMessage, kNoticeStyle, kNotice);
        return;
    }
    try {
        // Rows but no current one (past an end): the first row is the one offered.
        if (rs->BOF() || rs->EOF_())
            rs->MoveFirst();
        const QString prompt =
            rs->text(QStringLiteral("型号")) + QStringLiteral("   您确定要删除此条记录吗？");
        if (MsgBox(prompt, kAskStyle, kWarning) != Mb::OK)
            return;
        if (!rs)
            return;
        // Delete removes the current row, the one whose model the question named.
        rs->Delete();
        // After a delete the cursor goes back to the first row; with no rows left, it is not
        // moved.
        if (rs->RecordCount() > 0)
            rs->MoveFirst();
        // Only the number in the caption is updated; the grid is not refreshed.
        followCount(rs->RecordCount());
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("删除失败：") + e.description(), kNoticeStyle, kNotice);
    }
}

void zhuyao::delall_Click()
{
    Recordset* shown = Adodc1->recordsetOrNull();
    // The count in the question comes from the grid as shown, or 0 when no recordset is open; the
    // question is asked even when there is nothing to delete.
    const int n = shown && shown->isOpen() ? shown->RecordCount() : 0;
    if (MsgBox(QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(n), kAskStyle, kWarning) != Mb::OK)
        return;

    // The rows the grid shows go in one transaction: all of them or none.
    try {
        Recordset* rs = Adodc1->recordset();
        const int count = rs->RecordCount();
        // Deleting by rowid goes ahead only when the shown rows come straight from the transistor
        // table and can be updated; an empty recordset skips this check.
        if (count > 0 &&
            (!rs->updatable() || rs->table().compare(QLatin1String("transistor"), Qt::CaseInsensitive) != 0))
            throw DbError(ErrNo::Other, QStringLiteral("记录集不支持更新。"));
        std::shared_ptr<Database> db = rs->database();
        db->begin();
        try {
            constexpr int chunk = 500;
            // Rowids are deleted 500 per statement, which keeps the number of bound parameters in
            // each statement bounded: 1203 rows take three statements, of 500, 500 and 203.
            for (int from = 0; from < count; from += chunk) {
                const int to = std::min(count, from + chunk);
                QVariantList ids;
                QStringList marks;
                for (int i = from; i < to; ++i) {
                    ids << rs->rowId(i);
                    marks << QStringLiteral("?");
                }
                db->exec(QStringLiteral("delete from transistor where rowid in (") +
                             marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                         ids);
            }
            db->commit();
        } catch (...) {
            try {
                // A failing rollback is swallowed, so the original error reaches the message
                // below.
                db->rollback();
            } catch (const DbError&) {
            }
            throw;
        }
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
    // The caption shows what the refresh found, or 0 when the refresh failed.
    followCount(left);
    MsgBox(QStringLiteral("数据库已清空！"), kNoticeStyle, kNotice);
}

void zhuyao::followCount(int n)
{
    // "用户数据库 12条数据" or "用户数据库 [12] 条数据": only the number changes.
    static const QRegularExpression count(QStringLiteral("\\d+(?=\\]? ?条数据$)"));
    QString caption = DataGrid1->Caption();
    // The match is the digits just before an optional "]", an optional space and "条数据" at the end:
    // with n = 0, "[12] 条数据" becomes "[0] 条数据". A caption without that ending is left as it is.
    const QRegularExpressionMatch m = count.match(caption);
    if (m.hasMatch()) {
        caption.replace(m.capturedStart(), m.capturedLength(), QString::number(n));
        DataGrid1->setCaption(caption);
    }
}

// Filled in by the record insert, the field chain and the record view.
void zhuyao::Command1_Click() {}

// Runs only when the user picks an item from the package list.
void zhuyao::Combo2_Click() {}

// Reached through eventFilter on a double-click in Text4.
void zhuyao::Text4_DblClick() {}

// Called from a double-click on the grid, and only when the recordset has rows.
void zhuyao::pandanpic() {}
