#include "shell/programicon.h"

#include "core/programfolder.h"

#include <QApplication>

QIcon programIcon()
{
    return QIcon(ProgramFolder::file(QStringLiteral("quarvel.png")));
}

void useProgramIcon()
{
    // Without the file the windows keep the platform's icon rather than none.
    const QIcon icon = programIcon();
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}
