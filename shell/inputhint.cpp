#include "shell/inputhint.h"

#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/msghost.h"
#include "storage/dberror.h"

void showInputHint(bool withColon)
{
    Globals& g = globals();
    if (g.InputHintSetting != QLatin1String("1") || g.LastInput == QLatin1String("0"))
        return;
    try {
        g.LastInput = SettingsRow::read(QStringLiteral("zhy_msg")).toString();
    } catch (const DbError&) {
        // No settings row: the copy read at start-up is the best there is.
    }
    const QString opening =
        withColon ? QStringLiteral("您最后输入的数据是：") : QStringLiteral("您最后输入的数据是");
    Message::notice(opening + g.LastInput + QLatin1Char(' '));
}
