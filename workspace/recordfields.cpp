/*
 * Keeps each shown column's label and box in fixed arrays indexed by column, plus the order in
 * which the columns were added. Reading and writing text dispatch on the box's widget type through
 * qobject_cast. setText writes only the shownText() form and keeps the full text aside when it is
 * longer than kTextBoxLimit; wholeText returns that full text only while the box still shows the
 * shortened form, so a user's edit wins.
 */
#include "workspace/recordfields.h"

#include "platform/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void RecordFields::add(Transistor::Column column, QLabel* label, QWidget* box)
{
    m_fields[column] = {label, box};
    // Adding a column again replaces its widgets but keeps its first place in the order.
    if (!m_order.contains(column))
        m_order << column;
    if (label && box)
        label->setBuddy(box);
}

QString RecordFields::text(Transistor::Column column) const
{
    QWidget* w = box(column);
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->toPlainText();
    if (const auto* caption = qobject_cast<const QLabel*>(w))
        return caption->text();
    if (const auto* list = qobject_cast<const QComboBox*>(w))
        return list->currentText();
    return QString();
}

QString RecordFields::wholeText(Transistor::Column column) const
{
    const QString shown = text(column);
    const QString& whole = m_wholeTexts[column];
    return !whole.isEmpty() && shown == shownText(whole) ? whole : shown;
}

void RecordFields::setText(Transistor::Column column, const QString& text)
{
    // A box would lay a text written by another program out for seconds, or minutes.
    const QString shown = shownText(text);
    m_wholeTexts[column] = text.size() > kTextBoxLimit ? text : QString();
    QWidget* w = box(column);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(shown);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(shown);
    else if (auto* caption = qobject_cast<QLabel*>(w))
        caption->setText(shown);
}

void RecordFields::clear(const QList<Transistor::Column>& columns)
{
    for (Transistor::Column column : columns)
        setText(column, QString());
}
