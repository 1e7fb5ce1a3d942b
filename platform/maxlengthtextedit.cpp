/*
 * Enforces a character limit and an optional input filter at each way text enters the box:
 * keystrokes, input-method commits, pastes and drops, and appends by code. room() measures what
 * still fits with the selection counted as replaced, and filtered() passes each piece through the
 * filter before it is measured.
 */
#include "platform/maxlengthtextedit.h"

#include "platform/controls.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>
#include <climits>

MaxLengthTextEdit::MaxLengthTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    guardPaste(this);
}

int MaxLengthTextEdit::room() const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    // The selection is subtracted because typing replaces it; e.g. limit 10, text 8 with 3
    // selected gives room 5.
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
        // A filter that changed the keystroke has its result inserted here, cut to the room left,
        // since the base class would insert the raw key.
        if (text != typed) {
            e->accept();
            const QString fits = text.left(room());
            if (!fits.isEmpty())
                insertPlainText(fits);
            return;
        }
    }
    // Otherwise a printable key or line break that does not fit is swallowed; a line break needs
    // one character of room.
    if ((printable || lineBreak) && room() < std::max<qsizetype>(1, typed.size())) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MaxLengthTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // A committed phrase goes in whole or, like a keystroke that does not fit, not at all.
    QString commit = filtered(e->commitString());
    if (commit.size() > room())
        commit.clear();
    if (commit != e->commitString()) {
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(commit, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

bool MaxLengthTextEdit::appendWithin(const QString& piece, const QString& separator)
{
    const QString old = toPlainText();
    const QString added = old.isEmpty() ? piece : separator + piece;
    // Room here ignores the selection, since the piece always goes at the end of the whole text.
    const qsizetype room =
        m_maxLength <= 0 ? qsizetype(INT_MAX) : std::max<qsizetype>(0, m_maxLength - old.size());
    if (added.size() > room) {
        tellTextTooLong(QStringLiteral("加入"), added.size(), m_maxLength, room);
        return false;
    }
    setPlainText(old + added);
    return true;
}

void MaxLengthTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Without a limit or filter, or when the data has no text, the base class handles the data as
    // it would.
    if (!source->hasText() || (m_maxLength <= 0 && !m_filter)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = filtered(source->text());
    if (text.size() > room()) {
        // Refused whole with a word, never cut: a cut text would be stored as if it were whole.
        tellTextTooLong(QStringLiteral("粘贴"), text.size(), m_maxLength, room());
        return;
    }
    if (!text.isEmpty())
        insertPlainText(text);
}
