#include "shell/module1.h"

#include "core/globals.h"
#include "shell/mainf.h"

#include "platform/forms.h"

void Main()
{
    globals().AboutMode = 0;
    globals().ToolbarFixed = QStringLiteral("0");
    // When the screen check has unloaded the splash already, its Show does nothing.
    Forms::get<mainf>()->Show();
}
