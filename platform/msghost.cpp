#include "platform/msghost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString boxTitle(const QString& title)
{
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QString buttonCaption(Mb::Result result)
{
    switch (result) {
    case Mb::OK:
        return QStringLiteral("确定");
    case Mb::Cancel:
        return QStringLiteral("取消");
    case Mb::Abort:
        return QStringLiteral("中止(&A)");
    case Mb::Retry:
        return QStringLiteral("重试(&R)");
    case Mb::Ignore:
        return QStringLiteral("忽略(&I)");
    case Mb::Yes:
        return QStringLiteral("是(&Y)");
    case Mb::No:
        return QStringLiteral("否(&N)");
    }
    return QString();
}

class ProgramHost final : public MessageHost
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setText(prompt);
        box.setWindowTitle(boxTitle(title));
        switch (style & 0x70) {
        case Mb::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Mb::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Mb::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Mb::Information:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }

        // Buttons in the old order; the first is the default, Escape answers Cancel where there
        // is one (OK where OK stands alone).
        struct Choice
        {
            QMessageBox::StandardButton button;
            Mb::Result result;
        };
        QList<Choice> choices;
        switch (style & 0x7) {
        case Mb::OKCancel:
            choices = {{QMessageBox::Ok, Mb::OK}, {QMessageBox::Cancel, Mb::Cancel}};
            break;
        case Mb::AbortRetryIgnore:
            choices = {{QMessageBox::Abort, Mb::Abort},
                       {QMessageBox::Retry, Mb::Retry},
                       {QMessageBox::Ignore, Mb::Ignore}};
            break;
        case Mb::YesNoCancel:
            choices = {
                {QMessageBox::Yes, Mb::Yes}, {QMessageBox::No, Mb::No}, {QMessageBox::Cancel, Mb::Cancel}};
            break;
        case Mb::YesNo:
            choices = {{QMessageBox::Yes, Mb::Yes}, {QMessageBox::No, Mb::No}};
            break;
        case Mb::RetryCancel:
            choices = {{QMessageBox::Retry, Mb::Retry}, {QMessageBox::Cancel, Mb::Cancel}};
            break;
        default:
            choices = {{QMessageBox::Ok, Mb::OK}};
            break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices)
            buttons |= c.button;
        box.setStandardButtons(buttons);
        // Prompts tell the user to press "确定" or "取消": the buttons carry those words whatever
        // the locale.
        for (const Choice& c : choices) {
            if (QAbstractButton* b = box.button(c.button))
                b->setText(buttonCaption(c.result));
        }
        box.setDefaultButton(choices.first().button);

        const int answer = box.exec();
        for (const Choice& c : choices) {
            if (c.button == answer)
                return c.result;
        }
        // Closed without a button (only possible where Escape has no button of its own).
        for (const Choice& c : choices) {
            if (c.result == Mb::Cancel)
                return Mb::Cancel;
        }
        return choices.size() == 1 ? Mb::OK : choices.last().result;
    }

    std::optional<QString> openFile(const FileDialogRequest& r) override
    {
        QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().first();
    }

    std::optional<QString> saveFile(const FileDialogRequest& r) override
    {
        QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
        if (!r.defaultExt.isEmpty()) {
            QString ext = r.defaultExt;
            if (ext.startsWith(QLatin1Char('.')))
                ext.remove(0, 1);
            dlg.setDefaultSuffix(ext);
        }
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().first();
    }

    std::optional<QColor> chooseColor(const QColor& initial) override
    {
        QColorDialog dlg(initial, QApplication::activeWindow());
        // The dialog's result, not the colour, tells a cancel: black is a valid choice.
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.selectedColor();
    }
};

ProgramHost& programHost()
{
    static ProgramHost host;
    return host;
}

MessageHost*& installedHost()
{
    static MessageHost* host = nullptr;
    return host;
}

} // namespace

MessageHost& messageHost()
{
    MessageHost* h = installedHost();
    return h ? *h : programHost();
}

void setMessageHost(MessageHost* host)
{
    installedHost() = host;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return messageHost().msgBox(prompt, style, title);
}

QString qtFilter(const QString& oldFilter)
{
    const QStringList parts = oldFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts.at(i).trimmed();
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        }
        if (patterns.isEmpty())
            continue;
        const QString list = patterns.join(QLatin1Char(' '));
        filters << (name.isEmpty() ? list : name) + QStringLiteral(" (") + list + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace Message {
void notice(const QString& text, const QString& title)
{
    MsgBox(text, int(Mb::OKOnly) | Mb::Exclamation, title);
}

void warn(const QString& text, const QString& title)
{
    notice(text, title);
}

void inform(const QString& text, const QString& title)
{
    MsgBox(text, int(Mb::OKOnly) | Mb::Information, title);
}

bool confirm(const QString& text, const QString& title)
{
    return MsgBox(text, int(Mb::OKCancel) | Mb::Exclamation, title) == Mb::OK;
}

bool askYesNo(const QString& text, const QString& title, Mb::Icon icon)
{
    return MsgBox(text, int(Mb::YesNo) | icon, title) == Mb::Yes;
}
} // namespace Message
