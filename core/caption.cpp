/*
 * Builds the two caption forms that report a record grid's count, and rewrites the count inside
 * either form while leaving every other character of the caption as it was.
 */
#include "core/caption.h"

#include <QRegularExpression>

QString resultCaption(const QString& databaseName, int count)
{
    return databaseName + QStringLiteral(" [") + QString::number(count) + QStringLiteral("] 条数据");
}

QString compactResultCaption(const QString& databaseName, int count)
{
    return databaseName + QStringLiteral(" ") + QString::number(count) + QStringLiteral("条数据");
}

QString captionWithCount(const QString& caption, int count)
{
    // The number before "] 条数据" or "条数据" at the end: only it changes.
    static const QRegularExpression number(QStringLiteral("\\d+(?=\\]? ?条数据$)"));
    const QRegularExpressionMatch m = number.match(caption);
    // A caption with no count before its trailing words, such as a bare database name, comes back
    // unchanged; given "系统数据库 [12] 条数据" and 7, only the 12 becomes 7.
    if (!m.hasMatch())
        return caption;
    QString out = caption;
    out.replace(m.capturedStart(), m.capturedLength(), QString::number(count));
    return out;
}
