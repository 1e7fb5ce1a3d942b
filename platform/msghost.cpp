/*
 * Routes every message box and common dialog through one MessageHost. messageHost() returns a host
 * installed with setMessageHost, or else ProgramHost, which shows Qt dialogs parented to the
 * active window and kept above on-top windows. The Message functions pick a button set and icon
 * for each intent and reduce the answer to a bool or an Mb::Result. qtFilter turns the
 * pipe-separated filter form into the name-filter string both file dialogs take.
 */
#include "platform/msghost.h"

#include "platform/forms.h"
#include "platform/messagedialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace {

// An empty title falls back to the application's display name, so no box shows a blank caption.
QString boxTitle(const QString& title)
{
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

class ProgramHost final : public MessageHost
{
public:
    int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) override
    {
        // Boxes and dialogs belong to the active window, so they show over it, and above the windows
        // that stay on top: a modal box hidden under one could not be answered.
        MessageDialog box(prompt, buttons, icon, boxTitle(title), QApplication::activeWindow());
        Forms::keepAboveOnTopWindows(&box);
        return box.ask();
    }

    std::optional<QString> openFile(const FileDialogRequest& r) override
    {
        QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, qtFilter(r.filter));
        Forms::keepAboveOnTopWindows(&dlg);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        // Accepted with no selection still counts as a cancel; otherwise the first selected file
        // is returned, since ExistingFile mode picks a single existing file.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().first();
    }

    std::optional<QString> saveFile(const FileDialogRequest& r) override
    {
        QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, qtFilter(r.filter));
        Forms::keepAboveOnTopWindows(&dlg);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The option is the inverse of the request flag: with overwritePrompt false, Qt saves over
        // an existing file without asking.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
        if (!r.defaultExt.isEmpty()) {
            QString ext = r.defaultExt;
            // A leading dot is dropped, so ".txt" and "txt" both give the suffix txt.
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
        Forms::keepAboveOnTopWindows(&dlg);
        // The dialog's result, not the colour, tells a cancel: black is a valid choice.
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.selectedColor();
    }
};

// Built on first use and kept for the program's life; it is returned whenever no other host is
// installed.
ProgramHost& programHost()
{
    static ProgramHost host;
    return host;
}

// Returns a reference to the stored pointer, so setMessageHost assigns through it and messageHost
// reads the same slot.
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

QString qtFilter(const QString& oldFilter)
{
    const QStringList parts = oldFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read as name/patterns pairs, and an odd trailing part is ignored. An empty filter
    // yields an empty string. Example: "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All
    // (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts.at(i).trimmed();
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        }
        // A pair whose patterns are all blank is dropped, and a blank name is replaced by the
        // pattern list itself: "|*.a" gives "*.a (*.a)".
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
    messageHost().msgBox(text, Mb::Buttons::OKOnly, Mb::Icon::Warning, title);
}

void warn(const QString& text, const QString& title)
{
    notice(text, title);
}

void error(const QString& text, const QString& title)
{
    messageHost().msgBox(text, Mb::Buttons::OKOnly, Mb::Icon::Critical, title);
}

void inform(const QString& text, const QString& title)
{
    messageHost().msgBox(text, Mb::Buttons::OKOnly, Mb::Icon::Information, title);
}

void plain(const QString& text, const QString& title)
{
    messageHost().msgBox(text, Mb::Buttons::OKOnly, Mb::Icon::NoIcon, title);
}

bool confirm(const QString& text, const QString& title)
{
    // With the program's host, Escape and the close box answer Cancel, so they give false.
    return messageHost().msgBox(text, Mb::Buttons::OKCancel, Mb::Icon::Warning, title) == Mb::OK;
}

bool askYesNo(const QString& text, const QString& title, Mb::Icon icon)
{
    return messageHost().msgBox(text, Mb::Buttons::YesNo, icon, title) == Mb::Yes;
}

Mb::Result askAbortRetryIgnore(const QString& text, const QString& title)
{
    return Mb::Result(messageHost().msgBox(text, Mb::Buttons::AbortRetryIgnore, Mb::Icon::Critical, title));
}
} // namespace Message
