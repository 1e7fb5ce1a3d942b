#include "parametric/parametricquerywindow.h"

#include "data/records.h"
#include "workspace/inputhint.h"
#include "workspace/workspace.h"

#include "core/baseunit.h"
#include "core/caption.h"
#include "core/dbfiles.h"
#include "platform/axbutton.h"
#include "platform/indicatorshape.h"
#include "platform/msghost.h"
#include "platform/popup.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cmath>

using ParametricQuery::Criterion;
using ParametricQuery::Current;
using ParametricQuery::Frequency;
using ParametricQuery::Power;
using ParametricQuery::Voltage;

namespace {
bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}
} // namespace

void ParametricQueryWindow::load()
{
    // The active child names the target; with none (or any other child) it is the input window.
    Form* child = Forms::activeMdiChild();
    const QString childCaption = child ? child->windowTitle() : QString();
    Target target = Target::Input;
    if (childCaption == QStringLiteral("查询窗体1"))
        target = Target::Query1;
    else if (childCaption == QStringLiteral("查询窗体2"))
        target = Target::Query2;
    setWindowTitle(targetCaption(target));
    markTarget(target);
    for (const CriterionControls& cc : m_criteria)
        cc.menuAction->setChecked(false);
    m_keywordMenuAction->setChecked(false);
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
    m_unitMenuBox = nullptr;
    m_rangeLowUnit.clear();
    m_boxUnit.clear();
}

void ParametricQueryWindow::clearAll()
{
    for (Criterion c : {Voltage, Current, Frequency, Power}) {
        CriterionControls& cc = m_criteria[c];
        cc.lowEdit->clear();
        cc.operatorBox->setCurrentIndex(0);
        cc.valueEdit->clear();
    }
    m_keywordEdit->clear();
}

void ParametricQueryWindow::reportBadNumber()
{
    Message::notice(QStringLiteral("请输入正确的数值！"));
}

// ---- switching criteria on and off

void ParametricQueryWindow::toggleSearch(AxButton* toggle, IndicatorShape* indicator, QGroupBox* frame,
                                         QAction* menuAction)
{
    // The indicator alone decides, so a menu item that switched the frame leaves it as it was.
    const bool on = indicator->fillColor() == kOffColour;
    indicator->setFillColor(on ? kOnColour : kOffColour);
    indicator->setBorderColor(on ? kOnColour : kOffColour);
    toggle->setSwitchState(on);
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
    m_keywordMenuAction->setChecked(m_keywordMenuAction == menuAction);
    m_keywordFrame->setEnabled(m_keywordFrame == frame);
    if (menuAction != m_keywordMenuAction) {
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
            m_rangeLowUnit.clear();
    }
    cc.chosenOperator = op;
}

void ParametricQueryWindow::openLowUnitMenu(Criterion c)
{
    CriterionControls& cc = m_criteria[c];
    m_unitMenuBox = cc.lowEdit;
    for (QAction* item : cc.unitActions)
        item->setEnabled(true);
    // Under the button when it was pressed by key.
    Popup::forControl(cc.unitMenu, cc.lowUnitButton);
}

void ParametricQueryWindow::openValueUnitMenu(Criterion c)
{
    // Worked out afresh each time: no unit below the lower bound's unit, every unit otherwise.
    CriterionControls& cc = m_criteria[c];
    m_unitMenuBox = cc.valueEdit;
    const qsizetype lowest = ParametricQuery::units(c).indexOf(m_rangeLowUnit);
    for (int i = 0; i < cc.unitActions.size(); ++i)
        cc.unitActions[i]->setEnabled(lowest < 0 || i >= lowest);
    Popup::forControl(cc.unitMenu, cc.valueUnitButton);
}

void ParametricQueryWindow::unitChosen(Criterion c, const QString& unit)
{
    // The box shows its number with the chosen unit; the run reads it from there, and takes the
    // unit for a number typed afresh into the box (a box empties as it gets the focus).
    CriterionControls& cc = m_criteria[c];
    QLineEdit* box = m_unitMenuBox == cc.lowEdit ? cc.lowEdit : cc.valueEdit;
    if (!std::isfinite(ParametricQuery::splitBox(box->text()).number)) {
        Message::notice(BaseUnit::tooLargeText(ParametricQuery::valueColumn(c)));
        return;
    }
    if (box == cc.lowEdit)
        m_rangeLowUnit = unit;
    m_boxUnit.insert(box, unit);
    box->setText(ParametricQuery::withUnit(box->text(), unit));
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
    m_query1TargetAction->setChecked(t == Target::Query1);
    m_query2TargetAction->setChecked(t == Target::Query2);
    m_inputTargetAction->setChecked(t == Target::Input);
}

ResultView* ParametricQueryWindow::targetView(Target t)
{
    Workspace* frame = workspace();
    if (!frame)
        return nullptr;
    switch (t) {
    case Target::Query1:
        return &frame->resultView(Workspace::Child::QueryWindow1);
    case Target::Query2:
        return &frame->resultView(Workspace::Child::QueryWindow2);
    case Target::Input:
        return &frame->resultView(Workspace::Child::InputWindow);
    case Target::None:
        break;
    }
    return nullptr;
}

void ParametricQueryWindow::listWholeTable(Target t, const QString& dbPath, const QString& dbName)
{
    ResultView* target = targetView(t);
    if (!target)
        return;
    target->showResult(dbPath, Records::all(), dbName);
    target->present();
}

void ParametricQueryWindow::chooseQueryWindowTarget(Target t)
{
    markTarget(t);
    listWholeTable(t, DbFiles::systemPath(), kSystemDbName);
    setWindowTitle(targetCaption(t));
}

void ParametricQueryWindow::chooseInputWindowTarget()
{
    markTarget(Target::Input);
    setWindowTitle(targetCaption(Target::Input));
    listWholeTable(Target::Input, DbFiles::userPath(), kUserDbName);
    showInputHint(false);
}

// ---- the run

void ParametricQueryWindow::runQuery()
{
    Target t = Target::None;
    for (Target candidate : {Target::Query1, Target::Query2, Target::Input}) {
        if (windowTitle() == targetCaption(candidate))
            t = candidate;
    }
    ResultView* target = targetView(t);
    if (!target)
        return; // the caption always names a target once loaded
    target->present();

    ParametricQuery::Input in;
    for (int c = 0; c < ParametricQuery::kCriterionCount; ++c) {
        const CriterionControls& cc = m_criteria[c];
        in.criteria[c] = {cc.frame->isEnabledTo(this), cc.operatorBox->currentText(),
                          cc.lowEdit->text(),          cc.valueEdit->text(),
                          m_boxUnit.value(cc.lowEdit), m_boxUnit.value(cc.valueEdit)};
    }
    in.keywordOn = m_keywordFrame->isEnabledTo(this);
    in.keyword = m_keywordEdit->text();

    const ParametricQuery::Statement s = ParametricQuery::build(in);
    switch (s.outcome) {
    case ParametricQuery::Statement::InputError:
        reportBadNumber();
        return;
    case ParametricQuery::Statement::TooLarge:
        Message::notice(BaseUnit::tooLargeText(ParametricQuery::valueColumn(s.tooLarge)));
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
        m_keywordEdit->setText(s.keywordShown);
    target->showResult(DbFiles::systemPath(), s.source, kSystemDbName);
}
