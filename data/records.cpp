#include "data/records.h"

namespace {
const QString kTable = QStringLiteral("transistor");

// Plain ASCII without wildcards: SQLite's NOCASE folds exactly what our like folds there, and the
// model index then answers at once.
bool indexable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 || c == QLatin1Char('%') || c == QLatin1Char('_'))
            return false;
    }
    return true;
}
} // namespace

namespace Records {
RecordSource all()
{
    return RecordSource::rowsOf(kTable);
}

RecordSource allByModel()
{
    return RecordSource::rowsOf(kTable, QStringLiteral("order by 型号 collate nocase"));
}

bool isWholeTable(const RecordSource& source)
{
    return source == all() || source == allByModel();
}

RecordSource exactModel(const QString& text)
{
    if (indexable(text))
        return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 = ? collate nocase"), {text});
    return modelsLike(text);
}

RecordSource similarModels(const QString& text)
{
    return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 like '%' || ? || '%'"), {text});
}

RecordSource modelsLike(const QString& pattern)
{
    return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 like ?"), {pattern});
}
} // namespace Records
