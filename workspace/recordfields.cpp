#include "workspace/recordfields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void RecordFields::add(Transistor::Column column, QLabel* label, QWidget* box)
{
    m_fields[column] = {label, box};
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

void RecordFields::setText(Transistor::Column column, const QString& text)
{
    QWidget* w = box(column);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(text);
    else if (auto* caption = qobject_cast<QLabel*>(w))
        caption->setText(text);
}

void RecordFields::clear(const QList<Transistor::Column>& columns)
{
    for (Transistor::Column column : columns)
        setText(column, QString());
}
