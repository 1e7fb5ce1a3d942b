#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// Message boxes and common dialogs all go through one host, so that tests can script the answers.
namespace Mb {
// Buttons and icon share one enum, so that the old style value "buttons | icon" combines without casts.
enum Style : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    NoIcon = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64
};
using Buttons = Style;
using Icon = Style;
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
    // buttons + icon as in the old MsgBox style value; returns an Mb::Result.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& r) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& r) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
};

// The host in use; the program's host (Qt dialogs, plain text) unless a test installed its own.
MessageHost& messageHost();
void setMessageHost(MessageHost* host); // nullptr restores the program's host

// The old call, through the host. style = Mb::Buttons | Mb::Icon.
int MsgBox(const QString& prompt, int style = Mb::OKOnly, const QString& title = QString());

// Message boxes by intent; the common title is "提示".
namespace Message {
// A notice, an input error or an error: OK with the exclamation icon.
void notice(const QString& text, const QString& title = QStringLiteral("提示"));
// The same box under another title ("警告", "错误").
void warn(const QString& text, const QString& title);
// A success: OK with the information icon.
void inform(const QString& text, const QString& title = QStringLiteral("提示"));
// A confirmation: OK/Cancel with the exclamation icon; true on OK.
bool confirm(const QString& text, const QString& title = QStringLiteral("提示"));
// A question: Yes/No; true on Yes.
bool askYesNo(const QString& text, const QString& title = QStringLiteral("提示"),
              Mb::Icon icon = Mb::Exclamation);
} // namespace Message

// Converts the old filter form "名称|*.a;*.b|名称2|*.c" to Qt's "名称 (*.a *.b);;名称2 (*.c)".
QString qtFilter(const QString& oldFilter);
