#include "parametric/parametricquerywindow.h"

#include "data/records.h"
#include "data/settingsrow.h"
#include "shell/inputhint.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "entry/inputwindow.h"
#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using ParamQuery::Criterion;

namespace {
const QString kCaptionQuery1 = QStringLiteral("<查询窗体1>高级查询......");
const QString kCaptionQuery2 = QStringLiteral("<查询窗体2>高级查询......");
const QString kCaptionInput = QStringLiteral("<用户输入数据>高级查询......");

constexpr quint32 kRed = 255;
constexpr quint32 kGreen = 65280;
constexpr quint32 kToggleColour = 0xFF8080; // light blue
constexpr quint32 kHoverColour = 0x80FFFF;  // light yellow

const int kMsgStyle = int(Mb::OKOnly) | int(Mb::Exclamation);
const QString kTitle = QStringLiteral("提示");

bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}
} // namespace

IndicatorShape::IndicatorShape(QWidget* parent) : QWidget(parent) {}

void IndicatorShape::setFillColor(quint32 oleColor)
{
    m_fillColor = oleColor;
    update();
}

void IndicatorShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(oleToColor(m_fillColor));
    const int side = qMin(width(), height()) - 1;
    painter.drawEllipse(QRectF(0.5, 0.5, side - 0.5, side - 0.5));
}

ParametricQueryWindow::ParametricQueryWindow(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("admini"));
    // A tool window of its own that stays above the main window and its children.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPx(8115), twipsToPx(2565));
    buildMenus();
    buildControls();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

ParametricQueryWindow::~ParametricQueryWindow() = default;

void ParametricQueryWindow::buildMenus()
{
    auto menuOf = [this](const QString& title, Criterion c, QList<QAction*> items) {
        auto* menu = new QMenu(title, this);
        const QStringList names = ParamQuery::units(c);
        for (int i = 0; i < items.size(); ++i) {
            items[i]->setText(names[i]);
            menu->addAction(items[i]);
        }
        return menu;
    };
    auto action = [this] { return new QAction(this); };
    u = action(), m = action(), v = action(), k = action();
    h = action(), kh = action(), mh = action(), gh = action();
    ua = action(), ma = action(), a = action();
    uw = action(), mw = action(), w = action(), kw = action();
    f = menuOf(QStringLiteral("f"), ParamQuery::Voltage, {u, m, v, k});
    p = menuOf(QStringLiteral("p"), ParamQuery::Frequency, {h, kh, mh, gh});
    d = menuOf(QStringLiteral("d"), ParamQuery::Current, {ua, ma, a});
    g = menuOf(QStringLiteral("g"), ParamQuery::Power, {uw, mw, w, kw});
    connect(u, &QAction::triggered, this, &ParametricQueryWindow::u_Click);
    connect(m, &QAction::triggered, this, &ParametricQueryWindow::m_Click);
    connect(v, &QAction::triggered, this, &ParametricQueryWindow::v_Click);
    connect(k, &QAction::triggered, this, &ParametricQueryWindow::k_Click);
    connect(h, &QAction::triggered, this, &ParametricQueryWindow::h_Click);
    connect(kh, &QAction::triggered, this, &ParametricQueryWindow::kh_Click);
    connect(mh, &QAction::triggered, this, &ParametricQueryWindow::mh_Click);
    connect(gh, &QAction::triggered, this, &ParametricQueryWindow::gh_Click);
    connect(ua, &QAction::triggered, this, &ParametricQueryWindow::ua_Click);
    connect(ma, &QAction::triggered, this, &ParametricQueryWindow::ma_Click);
    connect(a, &QAction::triggered, this, &ParametricQueryWindow::a_Click);
    connect(uw, &QAction::triggered, this, &ParametricQueryWindow::uw_Click);
    connect(mw, &QAction::triggered, this, &ParametricQueryWindow::mw_Click);
    connect(w, &QAction::triggered, this, &ParametricQueryWindow::w_Click);
    connect(kw, &QAction::triggered, this, &ParametricQueryWindow::kw_Click);

    iaxutcjj = new QMenu(QStringLiteral("查询条件"), this);
    auto item = [this](const QString& text, void (ParametricQueryWindow::*handler)()) {
        QAction* act = iaxutcjj->addAction(text);
        act->setCheckable(true);
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    jixmh = item(QStringLiteral("极限工作电压"), &ParametricQueryWindow::jixmh_Click);
    zvdah = item(QStringLiteral("最大工作频率"), &ParametricQueryWindow::zvdah_Click);
    zvdaa = item(QStringLiteral("最大电流允许值"), &ParametricQueryWindow::zvdaa_Click);
    zvdaw = item(QStringLiteral("最大耗散功率"), &ParametricQueryWindow::zvdaw_Click);
    mohu = item(QStringLiteral("模糊查找"), &ParametricQueryWindow::mohu_Click);
    iaxutcjj->addSeparator();
    win1admini = item(QStringLiteral("在查询窗体1中进行高级查询"), &ParametricQueryWindow::win1admini_Click);
    win2admini = item(QStringLiteral("在查询窗体2中进行高级查询"), &ParametricQueryWindow::win2admini_Click);
    useradmini = item(QStringLiteral("在用户数据库中进行高级查询"), &ParametricQueryWindow::useradmini_Click);
}

void ParametricQueryWindow::buildControls()
{
    const QIcon unitPicture = style()->standardIcon(QStyle::SP_ArrowDown);
    auto numberBox = [this](QWidget* parent, int x) {
        auto* box = new QLineEdit(parent);
        box->setGeometry(x, 18, 48, 22);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& t) { m_lastText[box] = t; });
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString& t) { filterNumberBox(box, t); });
        return box;
    };
    auto unitButton = [&](QWidget* parent, int x) {
        auto* b = new QPushButton(parent);
        b->setIcon(unitPicture);
        b->setGeometry(x, 18, 20, 22);
        return b;
    };
    auto operatorBox = [](QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->addItems(ParamQuery::operatorList());
        c->setGeometry(74, 18, 52, 22);
        return c;
    };
    // Frame: lower-bound box, its unit button, operator box, value box, its unit button.
    auto frame = [this](const QString& title, int x, int y) {
        auto* fr = new QGroupBox(title, this);
        fr->setGeometry(x, y, 204, 48);
        return fr;
    };
    Frame1 = frame(QStringLiteral("极限工作电压"), 130, 2);
    Frame2 = frame(QStringLiteral("最大工作频率"), 336, 2);
    Frame3 = frame(QStringLiteral("最大电流允许值"), 130, 52);
    Frame4 = frame(QStringLiteral("最大耗散功率"), 336, 52);

    Text2 = numberBox(Frame1, 4);
    Command4 = unitButton(Frame1, 52);
    Combo1 = operatorBox(Frame1);
    Text4 = numberBox(Frame1, 128);
    Command5 = unitButton(Frame1, 178);

    Text5 = numberBox(Frame2, 4);
    Command7 = unitButton(Frame2, 52);
    Combo2 = operatorBox(Frame2);
    Text3 = numberBox(Frame2, 128);
    Command6 = unitButton(Frame2, 178);

    Text1 = numberBox(Frame3, 4);
    Command1 = unitButton(Frame3, 52);
    Combo3 = operatorBox(Frame3);
    Text6 = numberBox(Frame3, 128);
    Command2 = unitButton(Frame3, 178);

    Text7 = numberBox(Frame4, 4);
    Command3 = unitButton(Frame4, 52);
    Combo4 = operatorBox(Frame4);
    Text8 = numberBox(Frame4, 128);
    Command8 = unitButton(Frame4, 178);

    Frame5 = new QGroupBox(QStringLiteral("模糊查找"), this);
    Frame5->setGeometry(130, 102, 410, 38);
    Label4 = new QLabel(QStringLiteral("在此输入开始关键字："), Frame5);
    Label4->setGeometry(6, 16, 130, 18);
    Text9 = new QLineEdit(Frame5);
    Text9->setGeometry(136, 14, 266, 20);

    // Frame6: one toggle and its indicator each, in the order of the criteria.
    AxButton** toggles[] = {&axButton2, &axButton4, &axButton3, &axButton5, &axButton6};
    IndicatorShape** shapes[] = {&Shape1, &Shape3, &Shape2, &Shape4, &Shape5};
    const QString toggleCaptions[] = {QStringLiteral("极限工作电压"), QStringLiteral("最大工作频率"),
                                      QStringLiteral("最大电流允许值"), QStringLiteral("最大耗散功率"),
                                      QStringLiteral("模糊查找")};
    for (int i = 0; i < 5; ++i) {
        Frame6[i] = new QFrame(this);
        Frame6[i]->setFrameShape(QFrame::StyledPanel);
        Frame6[i]->setGeometry(4, 4 + i * 33, 122, 31);
        auto* b = new AxButton(Frame6[i]);
        b->setCaption(toggleCaptions[i]);
        b->setBackColor(kToggleColour);
        b->setGeometry(2, 2, 96, 27);
        connect(b, &AxButton::MouseEnter, b, [b] { b->setBackColor(kHoverColour); });
        connect(b, &AxButton::MouseLeave, b, [b] { b->setBackColor(kToggleColour); });
        *toggles[i] = b;
        auto* s = new IndicatorShape(Frame6[i]);
        s->setGeometry(102, 8, 15, 15);
        s->setFillColor(kRed);
        *shapes[i] = s;
    }

    axButton1 = new AxButton(this);
    axButton1->setCaption(QStringLiteral("选择查询条件      "));
    axButton1->setDropDown(true);
    axButton1->setGeometry(130, 143, 200, 25);
    Command9 = new QPushButton(QStringLiteral("开始查询"), this);
    Command9->setGeometry(440, 143, 100, 25);

    m_crit[ParamQuery::Voltage] = {Frame1,       Text2,     Command4, Combo1, Text4, Command5, f,
                                   {u, m, v, k}, axButton2, Shape1,   jixmh,  4,     5,        &opVoltage};
    m_crit[ParamQuery::Frequency] = {Frame2, Text5,           Command7,  Combo2, Text3, Command6,
                                     p,      {h, kh, mh, gh}, axButton4, Shape3, zvdah, 7,
                                     6,      &opFrequency};
    m_crit[ParamQuery::Current] = {Frame3,      Text1,     Command1, Combo3, Text6, Command2, d,
                                   {ua, ma, a}, axButton3, Shape2,   zvdaa,  1,     2,        &opCurrent};
    m_crit[ParamQuery::Power] = {Frame4,          Text7,     Command3, Combo4, Text8, Command8, g,
                                 {uw, mw, w, kw}, axButton5, Shape4,   zvdaw,  3,     8,        &opPower};

    // Every criterion starts off, and a lower bound is usable only with the range sign.
    for (QGroupBox* fr : {Frame1, Frame2, Frame3, Frame4, Frame5})
        fr->setEnabled(false);
    for (const CriterionControls& cc : m_crit) {
        cc.low->setEnabled(false);
        cc.lowButton->setEnabled(false);
    }

    connect(Command9, &QPushButton::clicked, this, &ParametricQueryWindow::Command9_Click);
    connect(axButton1, &AxButton::DropDown, this, &ParametricQueryWindow::axButton1_DropDown);
    connect(axButton2, &AxButton::Click, this, &ParametricQueryWindow::axButton2_Click);
    connect(axButton3, &AxButton::Click, this, &ParametricQueryWindow::axButton3_Click);
    connect(axButton4, &AxButton::Click, this, &ParametricQueryWindow::axButton4_Click);
    connect(axButton5, &AxButton::Click, this, &ParametricQueryWindow::axButton5_Click);
    connect(axButton6, &AxButton::Click, this, &ParametricQueryWindow::axButton6_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &ParametricQueryWindow::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &ParametricQueryWindow::Combo2_Click);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &ParametricQueryWindow::Combo3_Click);
    connect(Combo4, &QComboBox::currentIndexChanged, this, &ParametricQueryWindow::Combo4_Click);
    connect(Command1, &QPushButton::clicked, this, &ParametricQueryWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ParametricQueryWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ParametricQueryWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ParametricQueryWindow::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ParametricQueryWindow::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &ParametricQueryWindow::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &ParametricQueryWindow::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &ParametricQueryWindow::Command8_Click);
}

void ParametricQueryWindow::Form_Load()
{
    // The active child names the target; with none (or any other child) it is the input window.
    Form* child = Forms::activeMdiChild();
    const QString childCaption = child ? child->Caption() : QString();
    if (childCaption == QStringLiteral("查询窗体1")) {
        setCaption(kCaptionQuery1);
        markTarget(win1admini);
    } else if (childCaption == QStringLiteral("查询窗体2")) {
        setCaption(kCaptionQuery2);
        markTarget(win2admini);
    } else {
        setCaption(kCaptionInput);
        markTarget(useradmini);
    }
    for (QAction* item : {jixmh, zvdah, zvdaa, zvdaw, mohu})
        item->setChecked(false);
}

bool ParametricQueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A number box is emptied when the user moves into it, not when the window comes back to the
    // front or a menu closes.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->clear();
        }
    }
    return Form::eventFilter(watched, event);
}

void ParametricQueryWindow::filterNumberBox(QLineEdit* box, const QString& edited)
{
    // Only digits and full stops get in, whether typed, pasted or composed by an input method.
    const QString old = m_lastText.value(box);
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < edited.size() && old[prefix] == edited[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < edited.size() - prefix &&
           old[old.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    const QString inserted = edited.mid(prefix, edited.size() - prefix - suffix);
    QString kept;
    for (QChar c : inserted) {
        if (isNumberChar(c))
            kept += c;
    }
    if (kept == inserted)
        return;
    box->setText(edited.left(prefix) + kept + edited.right(suffix));
    box->setCursorPosition(int(prefix + kept.size()));
}

// ---- procedures

void ParametricQueryWindow::qyly()
{
    unitBox = 0;
    rangeLowUnit.clear();
}

void ParametricQueryWindow::qkall()
{
    for (Criterion c : {ParamQuery::Voltage, ParamQuery::Current, ParamQuery::Frequency, ParamQuery::Power}) {
        CriterionControls& cc = crit(c);
        cc.low->clear();
        cc.op->setCurrentIndex(0);
        cc.value->clear();
    }
    Text9->clear();
}

void ParametricQueryWindow::erinput()
{
    MsgBox(QStringLiteral("请输入正确的数值！"), kMsgStyle, kTitle);
}

// ---- toggles and the drop-down button

void ParametricQueryWindow::toggle(AxButton*, IndicatorShape* shape, QGroupBox* frame, QAction* item)
{
    // The indicator alone decides, so a criterion item that switched the frame leaves it as it was.
    const bool on = shape->FillColor() == kRed;
    shape->setFillColor(on ? kGreen : kRed);
    frame->setEnabled(on);
    item->setChecked(on);
}

void ParametricQueryWindow::axButton2_Click()
{
    toggle(axButton2, Shape1, Frame1, jixmh);
}
void ParametricQueryWindow::axButton3_Click()
{
    toggle(axButton3, Shape2, Frame3, zvdaa);
}
void ParametricQueryWindow::axButton4_Click()
{
    toggle(axButton4, Shape3, Frame2, zvdah);
}
void ParametricQueryWindow::axButton5_Click()
{
    toggle(axButton5, Shape4, Frame4, zvdaw);
}
void ParametricQueryWindow::axButton6_Click()
{
    toggle(axButton6, Shape5, Frame5, mohu);
}

void ParametricQueryWindow::axButton1_DropDown()
{
    Popup::atPointer(iaxutcjj);
}

// ---- operator boxes

void ParametricQueryWindow::operatorChosen(Criterion c)
{
    CriterionControls& cc = crit(c);
    const QString op = cc.op->currentText();
    if (op == ParamQuery::kRangeSign) {
        cc.low->setEnabled(true);
        cc.lowButton->setEnabled(true);
    } else if (!op.isEmpty()) {
        cc.low->clear();
        cc.low->setEnabled(false);
        cc.lowButton->setEnabled(false);
        if (c == ParamQuery::Voltage)
            rangeLowUnit.clear();
    }
    *cc.opValue = op;
}

void ParametricQueryWindow::Combo1_Click()
{
    operatorChosen(ParamQuery::Voltage);
}
void ParametricQueryWindow::Combo2_Click()
{
    operatorChosen(ParamQuery::Frequency);
}
void ParametricQueryWindow::Combo3_Click()
{
    operatorChosen(ParamQuery::Current);
}
void ParametricQueryWindow::Combo4_Click()
{
    operatorChosen(ParamQuery::Power);
}

// ---- unit buttons and items

void ParametricQueryWindow::lowUnitButton(Criterion c)
{
    CriterionControls& cc = crit(c);
    unitBox = cc.lowBox;
    for (QAction* item : cc.items)
        item->setEnabled(true);
    Popup::atPointer(cc.menu);
}

void ParametricQueryWindow::valueUnitButton(Criterion c)
{
    // Worked out afresh each time: no unit below the lower bound's unit, every unit otherwise.
    CriterionControls& cc = crit(c);
    unitBox = cc.valueBox;
    const qsizetype lowest = ParamQuery::units(c).indexOf(rangeLowUnit);
    for (int i = 0; i < cc.items.size(); ++i)
        cc.items[i]->setEnabled(lowest < 0 || i >= lowest);
    Popup::atPointer(cc.menu);
}

void ParametricQueryWindow::Command1_Click()
{
    lowUnitButton(ParamQuery::Current);
}
void ParametricQueryWindow::Command2_Click()
{
    valueUnitButton(ParamQuery::Current);
}
void ParametricQueryWindow::Command3_Click()
{
    lowUnitButton(ParamQuery::Power);
}
void ParametricQueryWindow::Command4_Click()
{
    lowUnitButton(ParamQuery::Voltage);
}
void ParametricQueryWindow::Command5_Click()
{
    valueUnitButton(ParamQuery::Voltage);
}
void ParametricQueryWindow::Command6_Click()
{
    valueUnitButton(ParamQuery::Frequency);
}
void ParametricQueryWindow::Command7_Click()
{
    lowUnitButton(ParamQuery::Frequency);
}
void ParametricQueryWindow::Command8_Click()
{
    valueUnitButton(ParamQuery::Power);
}

void ParametricQueryWindow::unitItem(Criterion c, const QString& unit)
{
    // The box shows its number with the chosen unit; the run reads it from there.
    CriterionControls& cc = crit(c);
    if (unitBox == cc.lowBox) {
        rangeLowUnit = unit;
        cc.low->setText(ParamQuery::withUnit(cc.low->text(), unit));
    } else {
        cc.value->setText(ParamQuery::withUnit(cc.value->text(), unit));
    }
}

void ParametricQueryWindow::u_Click()
{
    unitItem(ParamQuery::Voltage, QStringLiteral("UV"));
}
void ParametricQueryWindow::m_Click()
{
    unitItem(ParamQuery::Voltage, QStringLiteral("MV"));
}
void ParametricQueryWindow::v_Click()
{
    unitItem(ParamQuery::Voltage, QStringLiteral("V"));
}
void ParametricQueryWindow::k_Click()
{
    unitItem(ParamQuery::Voltage, QStringLiteral("KV"));
}
void ParametricQueryWindow::h_Click()
{
    unitItem(ParamQuery::Frequency, QStringLiteral("HZ"));
}
void ParametricQueryWindow::kh_Click()
{
    unitItem(ParamQuery::Frequency, QStringLiteral("KHZ"));
}
void ParametricQueryWindow::mh_Click()
{
    unitItem(ParamQuery::Frequency, QStringLiteral("MHZ"));
}
void ParametricQueryWindow::gh_Click()
{
    unitItem(ParamQuery::Frequency, QStringLiteral("GHZ"));
}
void ParametricQueryWindow::ua_Click()
{
    unitItem(ParamQuery::Current, QStringLiteral("UA"));
}
void ParametricQueryWindow::ma_Click()
{
    unitItem(ParamQuery::Current, QStringLiteral("MA"));
}
void ParametricQueryWindow::a_Click()
{
    unitItem(ParamQuery::Current, QStringLiteral("A"));
}
void ParametricQueryWindow::uw_Click()
{
    unitItem(ParamQuery::Power, QStringLiteral("UW"));
}
void ParametricQueryWindow::mw_Click()
{
    unitItem(ParamQuery::Power, QStringLiteral("MW"));
}
void ParametricQueryWindow::w_Click()
{
    unitItem(ParamQuery::Power, QStringLiteral("W"));
}
void ParametricQueryWindow::kw_Click()
{
    unitItem(ParamQuery::Power, QStringLiteral("KW"));
}

// ---- criterion items

void ParametricQueryWindow::onlyCriterion(QAction* item, QGroupBox* frame)
{
    QAction* items[] = {jixmh, zvdah, zvdaa, zvdaw, mohu};
    QGroupBox* frames[] = {Frame1, Frame2, Frame3, Frame4, Frame5};
    for (int i = 0; i < 5; ++i) {
        items[i]->setChecked(items[i] == item);
        frames[i]->setEnabled(frames[i] == frame);
    }
    if (item != mohu) {
        qyly();
        qkall();
    }
}

void ParametricQueryWindow::jixmh_Click()
{
    onlyCriterion(jixmh, Frame1);
}
void ParametricQueryWindow::zvdah_Click()
{
    onlyCriterion(zvdah, Frame2);
}
void ParametricQueryWindow::zvdaa_Click()
{
    onlyCriterion(zvdaa, Frame3);
}
void ParametricQueryWindow::zvdaw_Click()
{
    onlyCriterion(zvdaw, Frame4);
}
void ParametricQueryWindow::mohu_Click()
{
    onlyCriterion(mohu, Frame5);
}

// ---- targets

void ParametricQueryWindow::markTarget(QAction* item)
{
    for (QAction* t : {win1admini, win2admini, useradmini})
        t->setChecked(t == item);
}

Form* ParametricQueryWindow::targetWindow(Target t, Adodc** adodc, DataGrid** grid)
{
    // Reaching a closed window loads it first, so its own Load runs before it is rebound.
    switch (t) {
    case Target::Query1: {
        QueryWindow1* window = Forms::get<QueryWindow1>();
        *adodc = window->dataControl;
        *grid = window->grid;
        return window;
    }
    case Target::Query2: {
        QueryWindow2* window = Forms::get<QueryWindow2>();
        *adodc = window->dataControl;
        *grid = window->grid;
        return window;
    }
    case Target::Input: {
        InputWindow* window = Forms::get<InputWindow>();
        *adodc = window->Adodc1;
        *grid = window->DataGrid1;
        return window;
    }
    case Target::None:
        break;
    }
    return nullptr;
}

bool ParametricQueryWindow::bindTarget(Adodc* adodc, DataGrid* grid, const QString& dbPath,
                                       const RecordSource& source, const QString& dbName)
{
    const QString oldConnection = adodc->ConnectionString();
    const RecordSource oldSource = adodc->recordSource();
    QString failure;
    try {
        adodc->setConnectionString(DbFiles::connectionString(dbPath));
        adodc->setRecordSource(source);
        adodc->Refresh();
        grid->setCaption(resultCaption(dbName, adodc->recordset()->RecordCount()));
        return true;
    } catch (const DbError& e) {
        failure = e.number() == ErrNo::NoDatabase ? QStringLiteral("未找到数据库或无效的数据库格式！")
                                                  : e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The target keeps showing what it showed, under the caption that names where it came from.
    adodc->setConnectionString(oldConnection);
    adodc->setRecordSource(oldSource);
    MsgBox(failure, kMsgStyle, kTitle);
    return false;
}

void ParametricQueryWindow::systemTargetItem(Target t, QAction* item, const QString& caption)
{
    markTarget(item);
    Adodc* adodc = nullptr;
    DataGrid* grid = nullptr;
    Form* window = targetWindow(t, &adodc, &grid);
    bindTarget(adodc, grid, DbFiles::systemPath(), Records::all(), kSystemDbName);
    window->Show();
    window->SetFocus();
    setCaption(caption);
}

void ParametricQueryWindow::win1admini_Click()
{
    systemTargetItem(Target::Query1, win1admini, kCaptionQuery1);
}

void ParametricQueryWindow::win2admini_Click()
{
    systemTargetItem(Target::Query2, win2admini, kCaptionQuery2);
}

void ParametricQueryWindow::useradmini_Click()
{
    markTarget(useradmini);
    setCaption(kCaptionInput);
    Adodc* adodc = nullptr;
    DataGrid* grid = nullptr;
    Form* window = targetWindow(Target::Input, &adodc, &grid);
    bindTarget(adodc, grid, DbFiles::userPath(), Records::all(), kUserDbName);
    window->Show();
    window->SetFocus();

    showInputHint(false);
}

// ---- the run

void ParametricQueryWindow::Command9_Click()
{
    Target t = Target::None;
    const QString caption = Caption();
    if (caption == kCaptionQuery1)
        t = Target::Query1;
    else if (caption == kCaptionQuery2)
        t = Target::Query2;
    else if (caption == kCaptionInput)
        t = Target::Input;
    Adodc* adodc = nullptr;
    DataGrid* grid = nullptr;
    Form* window = targetWindow(t, &adodc, &grid);
    if (!window)
        return; // the caption always names a target once loaded
    window->Show();
    window->SetFocus();

    ParamQuery::Input in;
    for (int c = 0; c < ParamQuery::kCriterionCount; ++c) {
        const CriterionControls& cc = m_crit[c];
        in.criteria[c] = {cc.frame->isEnabledTo(this), cc.op->currentText(), cc.low->text(),
                          cc.value->text()};
    }
    in.keywordOn = Frame5->isEnabledTo(this);
    in.keyword = Text9->text();

    const ParamQuery::Statement s = ParamQuery::build(in);
    switch (s.outcome) {
    case ParamQuery::Statement::InputError:
        erinput();
        return;
    case ParamQuery::Statement::EmptyKeyword:
        MsgBox(QStringLiteral("请输入要查询的元器件型号！"), kMsgStyle, kTitle);
        return;
    case ParamQuery::Statement::NoCriteria:
        return;
    case ParamQuery::Statement::Query:
        break;
    }
    if (in.keywordOn)
        Text9->setText(s.keywordShown);
    bindTarget(adodc, grid, DbFiles::systemPath(), s.source, kSystemDbName);
}
