#include "parametric/parametricquerywindow.h"

#include "data/records.h"
#include "shell/inputhint.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "entry/inputwindow.h"
#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/dberror.h"
#include "platform/indicatorshape.h"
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
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <array>
#include <functional>

using ParametricQuery::Criterion;
using ParametricQuery::Current;
using ParametricQuery::Frequency;
using ParametricQuery::Power;
using ParametricQuery::Voltage;

namespace {
constexpr quint32 kRed = 255;
constexpr quint32 kGreen = 65280;
constexpr quint32 kToggleColour = 0xFF8080; // light blue
constexpr quint32 kHoverColour = 0x80FFFF;  // light yellow

// Given names and places of each numeric criterion's controls, in the order of Criterion.
struct CriterionLayout
{
    const char* caption; // of the frame, the toggle and the criteria menu's item
    QPoint framePos;
    const char* frame;
    const char* lowEdit;
    const char* lowUnitButton;
    const char* operatorBox;
    const char* valueEdit;
    const char* valueUnitButton;
    const char* unitMenu;
    std::array<const char*, 4> unitActions; // as many as the criterion has units
    const char* toggle;
    const char* indicator;
};
// clang-format off
const CriterionLayout kCriterionLayout[ParametricQuery::kCriterionCount] = {
    {"极限工作电压",   {130, 2},  "Frame1", "Text2", "Command4", "Combo1", "Text4", "Command5",
     "f", {"u", "m", "v", "k"},      "axButton2", "Shape1"},
    {"最大工作频率",   {336, 2},  "Frame2", "Text5", "Command7", "Combo2", "Text3", "Command6",
     "p", {"h", "kh", "mh", "gh"},   "axButton4", "Shape3"},
    {"最大电流允许值", {130, 52}, "Frame3", "Text1", "Command1", "Combo3", "Text6", "Command2",
     "d", {"ua", "ma", "a"},         "axButton3", "Shape2"},
    {"最大耗散功率",   {336, 52}, "Frame4", "Text7", "Command3", "Combo4", "Text8", "Command8",
     "g", {"uw", "mw", "w", "kw"},   "axButton5", "Shape4"},
};
// clang-format on
const QString kKeywordCaption = QStringLiteral("模糊查找");

// One item of a pop-up menu: caption, given name, where the window keeps it, what it does. An item
// without a caption is a separator.
struct MenuItem
{
    QString caption;
    const char* name;
    QAction** action;
    std::function<void()> handler;
};

QMenu* popupMenu(QWidget* owner, const char* name, const QString& title, const QList<MenuItem>& items,
                 bool checkable)
{
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QLatin1String(name));
    for (const MenuItem& item : items) {
        QAction* action = item.caption.isEmpty() ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        if (item.handler) {
            action->setCheckable(checkable);
            QObject::connect(action, &QAction::triggered, owner, item.handler);
        }
        if (item.action)
            *item.action = action;
    }
    return menu;
}

template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}
} // namespace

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
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        const auto c = Criterion(i);
        CriterionControls& cc = m_criteria[c];
        const QStringList units = ParametricQuery::units(c);
        QList<MenuItem> items;
        for (int u = 0; u < units.size(); ++u) {
            const QString unit = units[u];
            items.append({unit, kCriterionLayout[c].unitActions[u], nullptr,
                          [this, c, unit] { unitChosen(c, unit); }});
        }
        cc.unitMenu = popupMenu(this, kCriterionLayout[c].unitMenu, QString(), items, false);
        cc.unitActions = cc.unitMenu->actions();
    }

    auto caption = [](Criterion c) { return QString::fromUtf8(kCriterionLayout[c].caption); };
    auto only = [this](Criterion c) {
        return [this, c] { onlySearch(m_criteria[c].menuAction, m_criteria[c].frame); };
    };
    criteriaMenu =
        popupMenu(this, "iaxutcjj", QStringLiteral("查询条件"),
                  {
                      {caption(Voltage), "jixmh", &m_criteria[Voltage].menuAction, only(Voltage)},
                      {caption(Frequency), "zvdah", &m_criteria[Frequency].menuAction, only(Frequency)},
                      {caption(Current), "zvdaa", &m_criteria[Current].menuAction, only(Current)},
                      {caption(Power), "zvdaw", &m_criteria[Power].menuAction, only(Power)},
                      {kKeywordCaption, "mohu", &keywordMenuAction,
                       [this] { onlySearch(keywordMenuAction, keywordFrame); }},
                      {QString(), "q", nullptr, {}},
                      {QStringLiteral("在查询窗体1中进行高级查询"), "win1admini", &query1TargetAction,
                       [this] { chooseQueryWindowTarget(Target::Query1); }},
                      {QStringLiteral("在查询窗体2中进行高级查询"), "win2admini", &query2TargetAction,
                       [this] { chooseQueryWindowTarget(Target::Query2); }},
                      {QStringLiteral("在用户数据库中进行高级查询"), "useradmini", &inputTargetAction,
                       [this] { chooseInputWindowTarget(); }},
                  },
                  true);
}

void ParametricQueryWindow::buildControls()
{
    const QIcon unitPicture = style()->standardIcon(QStyle::SP_ArrowDown);
    auto numberBox = [this](QWidget* parent, const char* name, int x) {
        auto* box = named(new QLineEdit(parent), name);
        box->setGeometry(x, 18, 48, 22);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& t) { m_lastText[box] = t; });
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString& t) { filterNumberBox(box, t); });
        return box;
    };
    auto unitButton = [&](QWidget* parent, const char* name, int x) {
        auto* b = named(new QPushButton(parent), name);
        b->setIcon(unitPicture);
        b->setGeometry(x, 18, 20, 22);
        return b;
    };

    // Each frame, left to right: lower-bound box, its unit button, operator box, value box, its unit
    // button. Every criterion starts off, and a lower bound is usable only with the range sign.
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        const auto c = Criterion(i);
        const CriterionLayout& layout = kCriterionLayout[c];
        CriterionControls& cc = m_criteria[c];
        cc.frame = named(new QGroupBox(QString::fromUtf8(layout.caption), this), layout.frame);
        cc.frame->setGeometry(QRect(layout.framePos, QSize(204, 48)));
        cc.lowEdit = numberBox(cc.frame, layout.lowEdit, 4);
        cc.lowUnitButton = unitButton(cc.frame, layout.lowUnitButton, 52);
        cc.operatorBox = named(new QComboBox(cc.frame), layout.operatorBox);
        cc.operatorBox->addItems(ParametricQuery::operatorList());
        cc.operatorBox->setGeometry(74, 18, 52, 22);
        cc.valueEdit = numberBox(cc.frame, layout.valueEdit, 128);
        cc.valueUnitButton = unitButton(cc.frame, layout.valueUnitButton, 178);
        cc.frame->setEnabled(false);
        cc.lowEdit->setEnabled(false);
        cc.lowUnitButton->setEnabled(false);

        connect(cc.operatorBox, &QComboBox::currentIndexChanged, this, [this, c] { operatorChosen(c); });
        connect(cc.lowUnitButton, &QPushButton::clicked, this, [this, c] { openLowUnitMenu(c); });
        connect(cc.valueUnitButton, &QPushButton::clicked, this, [this, c] { openValueUnitMenu(c); });
    }

    keywordFrame = named(new QGroupBox(kKeywordCaption, this), "Frame5");
    keywordFrame->setGeometry(130, 102, 410, 38);
    keywordFrame->setEnabled(false);
    auto* keywordLabel = named(new QLabel(QStringLiteral("在此输入开始关键字："), keywordFrame), "Label4");
    keywordLabel->setGeometry(6, 16, 130, 18);
    keywordEdit = named(new QLineEdit(keywordFrame), "Text9");
    keywordEdit->setGeometry(136, 14, 266, 20);

    // One small frame for each toggle and its indicator, the keyword search's last.
    auto toggleFrame = [this](int row, const QString& caption, const char* toggleName,
                              const char* indicatorName, AxButton** toggle, IndicatorShape** indicator) {
        auto* frame = named(new QFrame(this), "Frame6");
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(4, 4 + row * 33, 122, 31);
        auto* b = named(new AxButton(frame), toggleName);
        b->setCaption(caption);
        b->setBackColor(kToggleColour);
        b->setGeometry(2, 2, 96, 27);
        connect(b, &AxButton::MouseEnter, b, [b] { b->setBackColor(kHoverColour); });
        connect(b, &AxButton::MouseLeave, b, [b] { b->setBackColor(kToggleColour); });
        auto* s = named(new IndicatorShape(frame), indicatorName);
        s->setGeometry(102, 8, 15, 15);
        s->setFillColor(kRed);
        *toggle = b;
        *indicator = s;
    };
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        CriterionControls& cc = m_criteria[i];
        const CriterionLayout& layout = kCriterionLayout[i];
        toggleFrame(i, QString::fromUtf8(layout.caption), layout.toggle, layout.indicator, &cc.toggle,
                    &cc.indicator);
        connect(cc.toggle, &AxButton::Click, this,
                [this, &cc] { toggleSearch(cc.indicator, cc.frame, cc.menuAction); });
    }
    toggleFrame(ParametricQuery::kCriterionCount, kKeywordCaption, "axButton6", "Shape5", &keywordToggle,
                &keywordIndicator);
    connect(keywordToggle, &AxButton::Click, this,
            [this] { toggleSearch(keywordIndicator, keywordFrame, keywordMenuAction); });

    criteriaMenuButton = named(new AxButton(this), "axButton1");
    criteriaMenuButton->setCaption(QStringLiteral("选择查询条件      "));
    criteriaMenuButton->setDropDown(true);
    criteriaMenuButton->setGeometry(130, 143, 200, 25);
    connect(criteriaMenuButton, &AxButton::DropDown, this, [this] { Popup::atPointer(criteriaMenu); });
    runButton = named(new QPushButton(QStringLiteral("开始查询"), this), "Command9");
    runButton->setGeometry(440, 143, 100, 25);
    connect(runButton, &QPushButton::clicked, this, &ParametricQueryWindow::runQuery);
}

void ParametricQueryWindow::Form_Load()
{
    // The active child names the target; with none (or any other child) it is the input window.
    Form* child = Forms::activeMdiChild();
    const QString childCaption = child ? child->Caption() : QString();
    Target target = Target::Input;
    if (childCaption == QStringLiteral("查询窗体1"))
        target = Target::Query1;
    else if (childCaption == QStringLiteral("查询窗体2"))
        target = Target::Query2;
    setCaption(targetCaption(target));
    markTarget(target);
    for (const CriterionControls& cc : m_criteria)
        cc.menuAction->setChecked(false);
    keywordMenuAction->setChecked(false);
}

// ---- number boxes

bool ParametricQueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A number box that receives the focus starts empty, however the focus arrives: a click, Tab,
    // or the window coming to the front. A click into a window behind others chooses the box before
    // the window is activated, so the box only sees the activation. A closing menu (the box's own
    // context menu) hands back a focus the box never lost and keeps what the user is editing.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->clear();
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

void ParametricQueryWindow::resetUnits()
{
    unitMenuBox = nullptr;
    rangeLowUnit.clear();
}

void ParametricQueryWindow::clearAll()
{
    for (Criterion c : {Voltage, Current, Frequency, Power}) {
        CriterionControls& cc = m_criteria[c];
        cc.lowEdit->clear();
        cc.operatorBox->setCurrentIndex(0);
        cc.valueEdit->clear();
    }
    keywordEdit->clear();
}

void ParametricQueryWindow::reportBadNumber()
{
    Message::notice(QStringLiteral("请输入正确的数值！"));
}

// ---- switching criteria on and off

void ParametricQueryWindow::toggleSearch(IndicatorShape* indicator, QGroupBox* frame, QAction* menuAction)
{
    // The indicator alone decides, so a menu item that switched the frame leaves it as it was.
    const bool on = indicator->FillColor() == kRed;
    indicator->setFillColor(on ? kGreen : kRed);
    frame->setEnabled(on);
    menuAction->setChecked(on);
}

void ParametricQueryWindow::onlySearch(QAction* menuAction, QGroupBox* frame)
{
    // The indicators stay as they are; a numeric criterion starts from empty boxes and no units.
    for (CriterionControls& cc : m_criteria) {
        cc.menuAction->setChecked(cc.menuAction == menuAction);
        cc.frame->setEnabled(cc.frame == frame);
    }
    keywordMenuAction->setChecked(keywordMenuAction == menuAction);
    keywordFrame->setEnabled(keywordFrame == frame);
    if (menuAction != keywordMenuAction) {
        resetUnits();
        clearAll();
    }
}

// ---- operators and units

void ParametricQueryWindow::operatorChosen(Criterion c)
{
    CriterionControls& cc = m_criteria[c];
    const QString op = cc.operatorBox->currentText();
    if (op == ParametricQuery::kRangeSign) {
        cc.lowEdit->setEnabled(true);
        cc.lowUnitButton->setEnabled(true);
    } else if (!op.isEmpty()) {
        cc.lowEdit->clear();
        cc.lowEdit->setEnabled(false);
        cc.lowUnitButton->setEnabled(false);
        if (c == Voltage)
            rangeLowUnit.clear();
    }
    cc.chosenOperator = op;
}

void ParametricQueryWindow::openLowUnitMenu(Criterion c)
{
    CriterionControls& cc = m_criteria[c];
    unitMenuBox = cc.lowEdit;
    for (QAction* item : cc.unitActions)
        item->setEnabled(true);
    Popup::atPointer(cc.unitMenu);
}

void ParametricQueryWindow::openValueUnitMenu(Criterion c)
{
    // Worked out afresh each time: no unit below the lower bound's unit, every unit otherwise.
    CriterionControls& cc = m_criteria[c];
    unitMenuBox = cc.valueEdit;
    const qsizetype lowest = ParametricQuery::units(c).indexOf(rangeLowUnit);
    for (int i = 0; i < cc.unitActions.size(); ++i)
        cc.unitActions[i]->setEnabled(lowest < 0 || i >= lowest);
    Popup::atPointer(cc.unitMenu);
}

void ParametricQueryWindow::unitChosen(Criterion c, const QString& unit)
{
    // The box shows its number with the chosen unit; the run reads it from there.
    CriterionControls& cc = m_criteria[c];
    if (unitMenuBox == cc.lowEdit) {
        rangeLowUnit = unit;
        cc.lowEdit->setText(ParametricQuery::withUnit(cc.lowEdit->text(), unit));
    } else {
        cc.valueEdit->setText(ParametricQuery::withUnit(cc.valueEdit->text(), unit));
    }
}

// ---- targets

QString ParametricQueryWindow::targetCaption(Target t)
{
    switch (t) {
    case Target::Query1:
        return QStringLiteral("<查询窗体1>高级查询......");
    case Target::Query2:
        return QStringLiteral("<查询窗体2>高级查询......");
    case Target::Input:
        return QStringLiteral("<用户输入数据>高级查询......");
    case Target::None:
        break;
    }
    return QString();
}

void ParametricQueryWindow::markTarget(Target t)
{
    query1TargetAction->setChecked(t == Target::Query1);
    query2TargetAction->setChecked(t == Target::Query2);
    inputTargetAction->setChecked(t == Target::Input);
}

ParametricQueryWindow::TargetView ParametricQueryWindow::targetView(Target t)
{
    auto viewOf = [](auto* window) { return TargetView{window, window->Adodc1, window->DataGrid1}; };
    switch (t) {
    case Target::Query1:
        return viewOf(Forms::get<QueryWindow1>());
    case Target::Query2:
        return viewOf(Forms::get<QueryWindow2>());
    case Target::Input:
        return viewOf(Forms::get<InputWindow>());
    case Target::None:
        break;
    }
    return {};
}

void ParametricQueryWindow::bindTarget(const TargetView& target, const QString& dbPath,
                                       const RecordSource& source, const QString& dbName)
{
    Adodc* control = target.dataControl;
    const QString oldConnection = control->ConnectionString();
    const RecordSource oldSource = control->recordSource();
    QString failure;
    try {
        control->setConnectionString(DbFiles::connectionString(dbPath));
        control->setRecordSource(source);
        control->Refresh();
        target.grid->setCaption(resultCaption(dbName, control->recordset()->RecordCount()));
        return;
    } catch (const DbError& e) {
        failure = e.number() == ErrNo::NoDatabase ? QStringLiteral("未找到数据库或无效的数据库格式！")
                                                  : e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The target keeps showing what it showed, under the caption that names where it came from.
    control->setConnectionString(oldConnection);
    control->setRecordSource(oldSource);
    Message::notice(failure);
}

void ParametricQueryWindow::listWholeTable(Target t, const QString& dbPath, const QString& dbName)
{
    const TargetView target = targetView(t);
    bindTarget(target, dbPath, Records::all(), dbName);
    target.window->Show();
    target.window->SetFocus();
}

void ParametricQueryWindow::chooseQueryWindowTarget(Target t)
{
    markTarget(t);
    listWholeTable(t, DbFiles::systemPath(), kSystemDbName);
    setCaption(targetCaption(t));
}

void ParametricQueryWindow::chooseInputWindowTarget()
{
    markTarget(Target::Input);
    setCaption(targetCaption(Target::Input));
    listWholeTable(Target::Input, DbFiles::userPath(), kUserDbName);
    showInputHint(false);
}

// ---- the run

void ParametricQueryWindow::runQuery()
{
    Target t = Target::None;
    for (Target candidate : {Target::Query1, Target::Query2, Target::Input}) {
        if (Caption() == targetCaption(candidate))
            t = candidate;
    }
    const TargetView target = targetView(t);
    if (!target.window)
        return; // the caption always names a target once loaded
    target.window->Show();
    target.window->SetFocus();

    ParametricQuery::Input in;
    for (int c = 0; c < ParametricQuery::kCriterionCount; ++c) {
        const CriterionControls& cc = m_criteria[c];
        in.criteria[c] = {cc.frame->isEnabledTo(this), cc.operatorBox->currentText(), cc.lowEdit->text(),
                          cc.valueEdit->text()};
    }
    in.keywordOn = keywordFrame->isEnabledTo(this);
    in.keyword = keywordEdit->text();

    const ParametricQuery::Statement s = ParametricQuery::build(in);
    switch (s.outcome) {
    case ParametricQuery::Statement::InputError:
        reportBadNumber();
        return;
    case ParametricQuery::Statement::EmptyKeyword:
        Message::notice(QStringLiteral("请输入要查询的元器件型号！"));
        return;
    case ParametricQuery::Statement::NoCriteria:
        return;
    case ParametricQuery::Statement::Query:
        break;
    }
    if (in.keywordOn)
        keywordEdit->setText(s.keywordShown);
    bindTarget(target, DbFiles::systemPath(), s.source, kSystemDbName);
}
