/*
 * Opens the file dialog in the program folder, listing the given database patterns, and writes a
 * picked path into the box.
 */
#include "workspace/databasefiledialog.h"

#include "core/programfolder.h"
#include "platform/msghost.h"

#include <QLineEdit>

void browseForDatabaseFile(QLineEdit* box, const QString& patterns)
{
    FileDialogRequest request;
    request.initialDir = ProgramFolder::path();
    request.filter = QStringLiteral("数据库文件|") + patterns;
    if (const std::optional<QString> picked = messageHost().openFile(request))
        box->setText(*picked);
}
