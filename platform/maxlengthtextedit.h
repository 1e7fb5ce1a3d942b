#pragma once

#include <QPlainTextEdit>

#include <functional>

// A multi-line box that takes at most maxLength() typed or pasted characters: a keystroke or an
// input method's phrase that does not fit is refused, a pasted or dropped text that does not fit
// is refused whole with a message; text set by code is not cut. An input filter, when set, sees every piece
// of text that is typed, pasted, dropped or committed by an input method, together with the box's text before
// it, and returns what goes in.
class MaxLengthTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    using InputFilter = std::function<QString(const QString& inserted, const QString& current)>;

    explicit MaxLengthTextEdit(QWidget* parent = nullptr);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }
    void setInputFilter(InputFilter f) { m_filter = std::move(f); }
    // Adds a piece at the end by code, after the separator unless the box is empty, only when it
    // fits: one that does not is refused whole with a message, and false returned.
    bool appendWithin(const QString& piece, const QString& separator);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in, replacing the selection.
    int room() const;
    QString filtered(const QString& inserted) const;
    int m_maxLength = 0; // 0: no limit
    InputFilter m_filter;
};
