#include "core/caption.h"

QString resultCaption(const QString& databaseName, int count)
{
    return databaseName + QStringLiteral(" [") + QString::number(count) + QStringLiteral("] 条数据");
}
