#include "core/globals.h"

#include "platform/adodc.h"
#include "platform/dberror.h"

#include <QPointer>

Globals& globals()
{
    static Globals instance;
    return instance;
}

void resetGlobals()
{
    globals() = Globals();
}

namespace {
QPointer<Adodc>& settingsConnection()
{
    static QPointer<Adodc> adodc;
    return adodc;
}

Recordset* settingsRecordset()
{
    Adodc* adodc = settingsConnection();
    if (!adodc)
        throw DbError(ErrNo::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return adodc->recordset();
}
} // namespace

namespace SettingsRow {
void setConnection(Adodc* adodc)
{
    settingsConnection() = adodc;
}

Adodc* connection()
{
    return settingsConnection();
}

QVariant read(const QString& column)
{
    return settingsRecordset()->field(column);
}

void write(const QString& column, const QVariant& value)
{
    Recordset* rs = settingsRecordset();
    try {
        rs->setField(column, value);
        rs->Update();
    } catch (...) {
        // Leave the row as it was, so that a later save does not carry the failed value.
        try {
            if (rs->editing())
                rs->CancelUpdate();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}
} // namespace SettingsRow
