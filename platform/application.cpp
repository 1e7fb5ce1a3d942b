#include "platform/application.h"

#include "platform/msghost.h"
#include "storage/dberror.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("操作未能完成：") + e.description());
    } catch (const std::exception&) {
        Message::notice(QStringLiteral("操作未能完成：程序内部出错。"));
    }
    // The event counts as handled: the handler that failed is not run again.
    return true;
}
