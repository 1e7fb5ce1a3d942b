/*
 * Makes the windows' requested 宋体 resolve to a CJK font the system has, and guards Qt's event
 * delivery: notify() catches any exception a handler lets through, and reportEscaped() logs it
 * with its receiver and event, then shows it through Handler.
 */
#include "platform/application.h"

#include "platform/handler.h"

#include <QFont>
#include <QtGlobal>

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::useProgramFonts()
{
    // Fallback families, tried in this order when 宋体 or SimSun is not installed.
    const QStringList cjk = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                             QStringLiteral("Droid Sans Fallback")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), cjk);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), cjk);
    QFont base(QStringLiteral("宋体"));
    // 宋体 stays first so an installed copy wins; the list then falls through to the first CJK
    // family present.
    base.setFamilies(QStringList{QStringLiteral("宋体")} + cjk);
    base.setPointSize(9);
    QApplication::setFont(base);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportEscaped(receiver, event);
    }
    // The event counts as handled: the handler that failed is not run again.
    return true;
}

void Application::reportEscaped(const QObject* receiver, const QEvent* event)
{
    QString what;
    try {
        // Rethrows the exception in flight to learn its type; outside a catch block this would end
        // the program.
        throw;
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("an exception of unknown type");
    }
    const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) +
                                         QLatin1Char(' ') + receiver->objectName()
                                   : QStringLiteral("no receiver");
    // Logs event type -1 when there is no event.
    qCritical("A failure escaped a handler into Qt's event delivery (%s, event %d): %s",
              qUtf8Printable(where), event ? int(event->type()) : -1, qUtf8Printable(what));
    Handler::showFailure();
}
