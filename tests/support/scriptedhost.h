#pragma once

#include "platform/msghost.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

// A message host for tests: answers come from a plan made in advance, every box and dialog is
// recorded, and an unplanned one is a failure (the box answers Cancel, a dialog is cancelled).
class ScriptedHost : public MessageHost
{
public:
    struct Box
    {
        QString prompt;
        Mb::Buttons buttons = Mb::Buttons::OKOnly;
        Mb::Icon icon = Mb::Icon::NoIcon;
        QString title;
    };

    // Plans, answered in order. promptPart, when given, must occur in the box's prompt.
    void expectBox(int answer, const QString& promptPart = {});
    void expectOpenFile(const std::optional<QString>& path);
    void expectSaveFile(const std::optional<QString>& path);
    void expectColor(const std::optional<QColor>& color);

    // Whether an unplanned or mismatched box fails the running test at once (default) or is
    // only recorded in failures().
    void setFailTestOnUnplanned(bool fail) { m_failTest = fail; }

    const QList<Box>& boxes() const { return m_boxes; }
    Box lastBox() const { return m_boxes.isEmpty() ? Box{} : m_boxes.last(); }
    const QList<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    int colorRequests() const { return m_colorRequests; }

    bool failed() const { return !m_failures.isEmpty(); }
    const QStringList& failures() const { return m_failures; }
    int pending() const { return int(m_plan.size()); }
    // True when nothing failed and every planned answer was used; report() says what is wrong.
    bool clean() const { return !failed() && m_plan.empty(); }
    QString report() const;
    // Forgets plans, records and failures.
    void reset();

    int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) override;
    std::optional<QString> openFile(const FileDialogRequest& r) override;
    std::optional<QString> saveFile(const FileDialogRequest& r) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;

private:
    enum Kind { BoxKind, OpenKind, SaveKind, ColorKind };
    struct Planned
    {
        Kind kind;
        int answer = 0;
        QString promptPart;
        std::optional<QString> path;
        std::optional<QColor> color;
    };
    // The next plan when it is of the kind asked for; records a failure otherwise.
    const Planned* take(Kind kind, const QString& what);
    void fail(const QString& message);

    std::deque<Planned> m_plan;
    Planned m_current;
    QList<Box> m_boxes;
    QList<FileDialogRequest> m_fileRequests;
    int m_colorRequests = 0;
    QStringList m_failures;
    bool m_failTest = true;
};

// A scripted host that runs an action when a box comes, before answering it: a test looks at the
// windows as the user sees them while the box is open.
class ActingHost : public ScriptedHost
{
public:
    std::function<void()> onBox;
    int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) override
    {
        if (onBox)
            onBox();
        return ScriptedHost::msgBox(prompt, buttons, icon, title);
    }
};

// Fails the test unless every planned answer was used and nothing unplanned came.
#define QVERIFY_HOST(host) QVERIFY2((host).clean(), qPrintable((host).report()))
