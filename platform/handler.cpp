/*
 * Catches every failure that escapes a handler's work and reports it as a notice instead of
 * letting it unwind.
 */
#include "platform/handler.h"

#include "platform/msghost.h"
#include "storage/dberror.h"

namespace Handler {

bool run(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        showFailure();
        return false;
    }
}

void showFailure()
{
    const QString opening = QStringLiteral("操作未能完成：");
    try {
        // Rethrows the exception being handled so its type picks the message.
        throw;
    } catch (const DbError& e) {
        Message::notice(opening + e.description());
    } catch (...) {
        Message::notice(opening + QStringLiteral("程序内部出错。"));
    }
}

} // namespace Handler
