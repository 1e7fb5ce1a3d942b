#include "workspace/inputhint.h"

#include "core/globals.h"
#include "data/settingsrow.h"

#include "platform/msghost.h"
#include "storage/dberror.h"

void showInputHint(bool withColon)
{
    Globals& g = globals();
    if (!g.inputHintOn || g.inputHintText == QLatin1String("0"))
        return;
    try {
        g.inputHintText = SettingsRow::text(Setting::InputHintText);
    } catch (const DbError&) {
        // No settings row: the copy read at start-up is the best there is.
    }
    const QString opening =
        withColon ? QStringLiteral("您最后输入的数据是：") : QStringLiteral("您最后输入的数据是");
    Message::notice(opening + g.inputHintText + QLatin1Char(' '));
}
