#pragma once

#include "core/transistor.h"

#include <QList>
#include <QString>

#include <array>

class QLabel;
class QWidget;

// A record's fields as a window shows them: for each column shown, its label and its box. The detail,
// the simple and the input window each lay theirs out their own way and keep them here, by column,
// instead of a pair of members per field.
class RecordFields
{
public:
    // Adds the field of a column; a label names its box for screen readers (its buddy). The label
    // may be null (a box without a caption of its own).
    void add(Transistor::Column column, QLabel* label, QWidget* box);

    QLabel* label(Transistor::Column column) const { return m_fields[column].label; }
    QWidget* box(Transistor::Column column) const { return m_fields[column].box; }
    template <class Box> Box* box(Transistor::Column column) const { return qobject_cast<Box*>(box(column)); }
    // The columns shown, in the order they were added.
    const QList<Transistor::Column>& columns() const { return m_order; }

    // The text a box shows: a line box, a text box, a label or a drop-down list (its current item);
    // empty for any other box.
    QString text(Transistor::Column column) const;
    // The text last put into a box while the box still shows it, whole where the box shows only
    // its beginning (shownText()); else what the box shows.
    QString wholeText(Transistor::Column column) const;
    // Puts the text into a line box, a text box or a label; one longer than a box takes is shown
    // by its beginning.
    void setText(Transistor::Column column, const QString& text);
    // Empties the boxes of the given columns.
    void clear(const QList<Transistor::Column>& columns);

private:
    struct Field
    {
        QLabel* label = nullptr;
        QWidget* box = nullptr;
    };
    std::array<Field, Transistor::kColumnCount> m_fields{};
    // The whole text of a box that shows only its beginning.
    std::array<QString, Transistor::kColumnCount> m_wholeTexts{};
    QList<Transistor::Column> m_order;
};
