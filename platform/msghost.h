#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// Message boxes and common dialogs all go through one host, so that tests can script the answers.
namespace Mb {
// The buttons of a box, in the order shown; the first is the default.
enum class Buttons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Its icon, as QMessageBox names them.
enum class Icon { NoIcon, Information, Warning, Critical, Question };
// The button pressed.
enum Result { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Mb

struct FileDialogRequest
{
    QString title;
    QString initialDir;
    QString fileName;   // proposed name (save)
    QString filter;     // "文本文件|*.txt|所有文件|*.*" in the old form
    QString defaultExt; // save
    bool overwritePrompt = false;
};

class MessageHost
{
public:
    virtual ~MessageHost() = default;
    // Shows a box and returns the Mb::Result of the button pressed. An empty title names the program.
    virtual int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& r) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& r) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
};

// The host in use; the program's host (Qt dialogs, plain text) unless a test installed its own.
MessageHost& messageHost();
void setMessageHost(MessageHost* host); // nullptr restores the program's host

// Message boxes by intent, through the host; the common title is "提示".
namespace Message {
// A notice, an input error or an error: OK with the warning icon.
void notice(const QString& text, const QString& title = QStringLiteral("提示"));
// The same box under another title ("警告", "错误").
void warn(const QString& text, const QString& title);
// A failure that may have cost the user something (a backup not made): OK with the critical icon.
void error(const QString& text, const QString& title);
// A success: OK with the information icon.
void inform(const QString& text, const QString& title = QStringLiteral("提示"));
// A plain statement: OK, no icon.
void plain(const QString& text, const QString& title);
// A confirmation: OK/Cancel with the warning icon; true on OK.
bool confirm(const QString& text, const QString& title = QStringLiteral("提示"));
// A question: Yes/No; true on Yes.
bool askYesNo(const QString& text, const QString& title = QStringLiteral("提示"),
              Mb::Icon icon = Mb::Icon::Warning);
// A failure that can be retried: Abort/Retry/Ignore with the critical icon; returns the button
// pressed (Escape answers Abort).
Mb::Result askAbortRetryIgnore(const QString& text, const QString& title);
} // namespace Message

// Converts the old filter form "名称|*.a;*.b|名称2|*.c" to Qt's "名称 (*.a *.b);;名称2 (*.c)".
QString qtFilter(const QString& oldFilter);
