#pragma once

#include "platform/msghost.h"

#include <QDialog>
#include <QHash>

class QAbstractButton;
class QLabel;
class QScrollArea;

// The program's message box. A QMessageBox grows with its text until its buttons leave the screen;
// this box never outgrows the screen it shows on: a prompt too long for it scrolls in a text area,
// and the buttons stay below it, in sight. The text is plain text, never rich text.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    MessageDialog(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title,
                  QWidget* parent = nullptr);

    // Shows the box modally and returns the Mb::Result of the button pressed. Escape and the close
    // box answer as Cancel does where there is one, else Abort or No, else the only button.
    int ask();

    QString text() const;
    Mb::Icon icon() const { return m_icon; }
    QAbstractButton* button(Mb::Result result) const;
    QList<QAbstractButton*> buttons() const;
    QLabel* textLabel() const { return m_text; }
    // The area a long prompt scrolls in; nullptr when the prompt fits as it stands.
    QScrollArea* scrollArea() const { return m_scroll; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QScrollArea* m_scroll = nullptr;
    Mb::Icon m_icon = Mb::Icon::NoIcon;
    QHash<QAbstractButton*, Mb::Result> m_results;
    Mb::Result m_escapeResult = Mb::OK;
};
