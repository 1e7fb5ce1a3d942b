// The input window's Enter-key chain: what Enter does in each field, and where it goes next.

#include "core/baseunit.h"
#include "data/recordinsert.h"
#include "entry/fieldkeys.h"
#include "entry/inputwindow.h"
#include "entry/uppercase.h"
#include "platform/handler.h"
#include "platform/msghost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

// Fills m_onEnter with one step per field and makes the window each field's event filter;
// enterChainKey later looks the watched object up there. Registering a field twice keeps the later
// step, since insert replaces the earlier one.
void InputWindow::buildEnterChain()
{
    using enum Transistor::Column;
    const auto on = [this](QWidget* field, std::function<void()> step) {
        m_onEnter.insert(field, std::move(step));
        field->installEventFilter(this);
    };
    // Fields with rules of their own.
    const std::pair<Transistor::Column, void (InputWindow::*)()> ownRules[] = {
        {Model, &InputWindow::modelEntered},       {Maker, &InputWindow::makerEntered},
        {Material, &InputWindow::materialEntered}, {Characteristic, &InputWindow::characteristicEntered},
        {Package, &InputWindow::packageEntered},   {PictureCode, &InputWindow::pictureCodeEntered},
        {Gain, &InputWindow::gainEntered},         {Frequency, &InputWindow::frequencyEntered},
        {Pins, &InputWindow::pinCountEntered},     {Replacements, &InputWindow::replacementsEntered},
    };
    // bind_front ties each member function to this, so every entry becomes a step with no
    // arguments.
    for (const auto& [column, handler] : ownRules)
        on(m_fields.box(column), std::bind_front(handler, this));

    // Comparators and the frequency unit: no test, the next field's text selected.
    const std::pair<QWidget*, QWidget*> passOn[] = {
        {m_comparators[Voltage], m_fields.box(Voltage)},
        {m_comparators[Power], m_fields.box(Power)},
        {m_comparators[Frequency], m_fields.box(Frequency)},
        {m_units[Frequency], m_fields.box(Pins)},
    };
    // These fields check nothing; the frequency unit hands the focus to the pin count rather than
    // to a value box.
    for (const auto& [field, next] : passOn)
        on(field, [this, next = next] { selectAllMove(next); });

    // Units of voltage, current and dissipation must be chosen.
    const std::pair<Transistor::Column, QWidget*> units[] = {
        {Voltage, m_fields.box(Current)},
        {Current, m_comparators[Power]},
        {Power, m_fields.box(Gain)},
    };
    // Each unit is checked by unitEntered, which moves the focus to the paired next field only
    // when a unit is chosen.
    for (const auto& [column, next] : units)
        on(m_units[column], [this, column = column, next = next] { unitEntered(column, next); });

    // A value left empty or "0" gets its default; voltage and dissipation keep the focus then, so
    // that the default can be seen before a second Enter moves on.
    const struct
    {
        QLineEdit* box;
        const char* defaultText;
        bool stayOnDefault;
        QWidget* next;
    } values[] = {
        {lineBox(Voltage), "未知", true, m_units[Voltage]},
        {lineBox(Current), "未知", false, m_units[Current]},
        {lineBox(Power), "未知耗散功率", true, m_units[Power]},
    };
    // Each lambda captures its own copy of the entry, so the steps outlive this local array.
    for (const auto& v : values)
        on(v.box, [this, v] {
            // For example, with voltage empty, Enter writes 未知 and the focus stays. A second Enter
            // finds 未知, which is not replaced, so the focus moves to the voltage unit. Current
            // moves on after either Enter.
            if (!valueDefault(v.box, QString::fromUtf8(v.defaultText)) || !v.stayOnDefault)
                v.next->setFocus();
        });
}

// Returns true when the key is used up: Alt with a character in any chained field, or Enter after
// its step runs. Other keys, and objects with no step, return false for normal handling.
bool InputWindow::enterChainKey(QObject* watched, const QKeyEvent* key)
{
    const auto step = m_onEnter.constFind(watched);
    if (step == m_onEnter.constEnd())
        return false;
    if (isAltCharacter(key))
        return true;
    // Enter belongs to the chain: no line break goes into a box.
    if (isEnter(key)) {
        // The step runs through Handler::run rather than being called directly.
        Handler::run(step.value());
        return true;
    }
    return false;
}

void InputWindow::selectAllMove(QWidget* next)
{
    next->setFocus();
    // Acts once the running handler has returned, on whichever box has the focus then.
    QMetaObject::invokeMethod(this, &InputWindow::selectFocusedText, Qt::QueuedConnection);
}

// Only a line edit or a plain text edit gets its text selected; any other focused widget is left
// as it is.
void InputWindow::selectFocusedText()
{
    QWidget* focused = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        line->selectAll();
    else if (auto* box = qobject_cast<QPlainTextEdit*>(focused))
        box->selectAll();
}

// Only an empty text or exactly "0" is replaced, so "00" or " 0" stays as typed. The return value
// tells the caller whether the default was written.
bool InputWindow::valueDefault(QLineEdit* box, const QString& defaultText)
{
    if (!box->text().isEmpty() && box->text() != QLatin1String("0"))
        return false;
    box->setText(defaultText);
    return true;
}

// An empty unit stops the chain: the field-check message is shown and the focus stays on the unit
// until one is chosen.
void InputWindow::unitEntered(Transistor::Column valueColumn, QWidget* next)
{
    QComboBox* unit = m_units[valueColumn];
    if (unit->currentText().isEmpty()) {
        Message::notice(RecordInsert::noUnitText(valueColumn, RecordInsert::Check::Field));
        unit->setFocus();
        return;
    }
    selectAllMove(next);
}

// The model is required. It is upper-cased only after the check passes, and the maker panel then
// opens.
void InputWindow::modelEntered()
{
    QLineEdit* model = lineBox(Transistor::Model);
    if (model->text().isEmpty()) {
        Message::notice(RecordInsert::missingText(Transistor::Model));
        model->setFocus();
        return;
    }
    model->setText(upperCaseLatin(model->text()));
    openMakerPanel();
}

// An empty maker gets its default text, and the focus moves to the material either way.
void InputWindow::makerEntered()
{
    QPlainTextEdit* maker = textBox(Transistor::Maker);
    if (maker->toPlainText().isEmpty())
        maker->setPlainText(QStringLiteral("未知生产厂家"));
    m_fields.box(Transistor::Material)->setFocus();
}

void InputWindow::materialEntered()
{
    QComboBox* material = listBox(Transistor::Material);
    if (material->currentText().isEmpty()) {
        Message::notice(RecordInsert::missingText(Transistor::Material));
        material->setFocus();
        return;
    }
    openCharacteristicPanel();
}

// Unlike the maker, an empty characteristic gets 未知 and keeps the focus. A second Enter then
// upper-cases it and moves on to the package.
void InputWindow::characteristicEntered()
{
    QPlainTextEdit* characteristic = textBox(Transistor::Characteristic);
    if (characteristic->toPlainText().isEmpty()) {
        characteristic->setPlainText(QStringLiteral("未知"));
        return;
    }
    characteristic->setPlainText(upperCaseLatin(characteristic->toPlainText()));
    m_fields.box(Transistor::Package)->setFocus();
}

// The message or the move happens before the 未知 test, so picking 未知 fills the picture code and
// pins after the focus has already gone to the picture code.
void InputWindow::packageEntered()
{
    QComboBox* package = listBox(Transistor::Package);
    if (!package->currentText().isEmpty()) {
        selectAllMove(m_fields.box(Transistor::PictureCode));
    } else {
        Message::notice(RecordInsert::missingText(Transistor::Package));
        package->setFocus();
    }
    // Only the first half of the choice rule: Enter never empties the two boxes.
    if (package->currentText() == QStringLiteral("未知")) {
        lineBox(Transistor::PictureCode)->setText(QStringLiteral("NO"));
        lineBox(Transistor::Pins)->setText(QStringLiteral("未知"));
    }
}

// The full rule: 未知 fills both boxes, and any other package clears both.
void InputWindow::packageChosen()
{
    QLineEdit* pictureCode = lineBox(Transistor::PictureCode);
    QLineEdit* pins = lineBox(Transistor::Pins);
    if (listBox(Transistor::Package)->currentText() == QStringLiteral("未知")) {
        pictureCode->setText(QStringLiteral("NO"));
        pins->setText(QStringLiteral("未知"));
    } else {
        pictureCode->clear();
        pins->clear();
    }
}

void InputWindow::pictureCodeEntered()
{
    QLineEdit* pictureCode = lineBox(Transistor::PictureCode);
    // Upper-cased before the empty test. An empty box gets NO and keeps the focus, and the next
    // Enter moves on.
    pictureCode->setText(upperCaseLatin(pictureCode->text()));
    if (pictureCode->text().isEmpty()) {
        pictureCode->setText(QStringLiteral("NO"));
        return;
    }
    m_comparators[Transistor::Voltage]->setFocus();
}

// For example, "50" becomes "β50", while "β50" and 未知放大倍数 stay as they are; an empty box gets
// 未知放大倍数. The focus always moves to the frequency comparator afterwards.
void InputWindow::gainEntered()
{
    QLineEdit* box = lineBox(Transistor::Gain);
    const QString gain = box->text();
    const QString unknown = QStringLiteral("未知放大倍数");
    if (gain.isEmpty())
        box->setText(unknown);
    else if (!gain.startsWith(QStringLiteral("β")) && gain != unknown)
        box->setText(QStringLiteral("β") + gain);
    m_comparators[Transistor::Frequency]->setFocus();
}

void InputWindow::frequencyEntered()
{
    // Stored as "<1MHZ或者未知工作频率".
    QLineEdit* frequency = lineBox(Transistor::Frequency);
    if (frequency->text().isEmpty()) {
        // Comparator item 2 is "<" in the order comparatorChoices gives, and the value 1 goes with
        // it.
        m_comparators[Transistor::Frequency]->setCurrentIndex(2);
        frequency->setText(QStringLiteral("1"));
        m_units[Transistor::Frequency]->setCurrentIndex(2);
    }
    m_units[Transistor::Frequency]->setFocus();
}

// When the default is written the focus stays on the pin count; otherwise the replacements box
// gets the focus with its whole text selected.
void InputWindow::pinCountEntered()
{
    if (valueDefault(lineBox(Transistor::Pins), QStringLiteral("未知")))
        return;
    QPlainTextEdit* replacements = textBox(Transistor::Replacements);
    replacements->setFocus();
    replacements->selectAll();
}

void InputWindow::replacementsEntered()
{
    QPlainTextEdit* replacements = textBox(Transistor::Replacements);
    // The replacements are normalised by replacementsText and upper-cased before insertRecord
    // reads the fields. The focus then returns to the model, selected, for the next record.
    replacements->setPlainText(upperCaseLatin(BaseUnit::replacementsText(replacements->toPlainText())));
    insertRecord();
    selectAllMove(m_fields.box(Transistor::Model));
}

void InputWindow::upperCaseModel()
{
    QLineEdit* model = lineBox(Transistor::Model);
    const QString upper = upperCaseLatin(model->text());
    // Writes only when the case changes, so an unchanged box keeps its cursor and undo history.
    if (upper != model->text())
        model->setText(upper);
}

void InputWindow::completeReplacements()
{
    QPlainTextEdit* replacements = textBox(Transistor::Replacements);
    // The text is upper-cased first and then passed through replacementsText, and the box is
    // rewritten only when the result differs.
    const QString done = BaseUnit::replacementsText(upperCaseLatin(replacements->toPlainText()));
    if (done != replacements->toPlainText())
        replacements->setPlainText(done);
}
