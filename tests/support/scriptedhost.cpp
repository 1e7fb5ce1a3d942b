/*
 * Implements ScriptedHost. The expect* calls queue planned answers in a deque. Each host call
 * (msgBox, openFile, saveFile, chooseColor) first records its request and then asks take() for the
 * front plan, which is used only when its kind matches. Unplanned and mismatched calls go through
 * fail(), which collects the message and, while m_failTest is set, also fails the running QTest.
 * report() reads the collected failures and leftover plans, and reset() clears all of this state
 * so one host can serve several tests.
 */
#include "scriptedhost.h"

#include <QTest>

namespace {
const char* kindName(int kind)
{
    // The entries follow the order of the Kind enum, so a Kind value indexes this array directly.
    static const char* names[] = {"message box", "open-file dialog", "save-file dialog", "colour dialog"};
    return names[kind];
}
} // namespace

void ScriptedHost::expectBox(int answer, const QString& promptPart)
{
    m_plan.push_back({BoxKind, answer, promptPart, std::nullopt, std::nullopt});
}

void ScriptedHost::expectOpenFile(const std::optional<QString>& path)
{
    m_plan.push_back({OpenKind, 0, {}, path, std::nullopt});
}

void ScriptedHost::expectSaveFile(const std::optional<QString>& path)
{
    m_plan.push_back({SaveKind, 0, {}, path, std::nullopt});
}

void ScriptedHost::expectColor(const std::optional<QColor>& color)
{
    m_plan.push_back({ColorKind, 0, {}, std::nullopt, color});
}

QString ScriptedHost::report() const
{
    QStringList lines = m_failures;
    // Leftover plans are reported with their count and the kind of the next one, for example "2
    // planned answer(s) not used; next: message box".
    if (!m_plan.empty()) {
        lines << QStringLiteral("%1 planned answer(s) not used; next: %2")
                     .arg(m_plan.size())
                     .arg(QLatin1String(kindName(m_plan.front().kind)));
    }
    return lines.join(QLatin1Char('\n'));
}

void ScriptedHost::reset()
{
    m_plan.clear();
    m_boxes.clear();
    m_fileRequests.clear();
    m_colorRequests = 0;
    m_failures.clear();
}

void ScriptedHost::fail(const QString& message)
{
    m_failures << message;
    // qFail marks the current test function as failed. The file and line it reports are those of
    // this file, not of the caller.
    if (m_failTest)
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

const ScriptedHost::Planned* ScriptedHost::take(Kind kind, const QString& what)
{
    if (m_plan.empty()) {
        fail(QStringLiteral("unplanned %1: %2").arg(QLatin1String(kindName(kind)), what));
        return nullptr;
    }
    if (m_plan.front().kind != kind) {
        // Left in the plan: the dialog it was meant for may still come.
        fail(QStringLiteral("%1 came where a %2 was planned: %3")
                 .arg(QLatin1String(kindName(kind)), QLatin1String(kindName(m_plan.front().kind)), what));
        return nullptr;
    }
    // The plan is copied into m_current before it is popped, so the returned pointer stays valid
    // until the next take().
    m_current = m_plan.front();
    m_plan.pop_front();
    return &m_current;
}

int ScriptedHost::msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title)
{
    m_boxes.append({prompt, buttons, icon, title});
    const Planned* p = take(BoxKind, QStringLiteral("\"%1\" (title \"%2\", buttons %3, icon %4)")
                                         .arg(prompt, title)
                                         .arg(int(buttons))
                                         .arg(int(icon)));
    // An unplanned or mismatched box answers Cancel, as the header promises.
    if (!p)
        return Mb::Cancel;
    // An empty promptPart skips the check. When the prompt does not match, the failure is recorded
    // but the planned answer is still returned.
    if (!p->promptPart.isEmpty() && !prompt.contains(p->promptPart))
        fail(QStringLiteral("box \"%1\" does not contain the planned \"%2\"").arg(prompt, p->promptPart));
    return p->answer;
}

std::optional<QString> ScriptedHost::openFile(const FileDialogRequest& r)
{
    m_fileRequests.append(r);
    const Planned* p = take(OpenKind, r.title);
    // A mismatched or unplanned dialog returns nullopt, the same as a cancelled one. A plan made
    // with nullopt also cancels.
    return p ? p->path : std::nullopt;
}

std::optional<QString> ScriptedHost::saveFile(const FileDialogRequest& r)
{
    m_fileRequests.append(r);
    const Planned* p = take(SaveKind, r.title);
    return p ? p->path : std::nullopt;
}

std::optional<QColor> ScriptedHost::chooseColor(const QColor& initial)
{
    ++m_colorRequests;
    // The initial colour's name, in "#rrggbb" form, identifies the request in any failure message.
    const Planned* p = take(ColorKind, initial.name());
    return p ? p->color : std::nullopt;
}
