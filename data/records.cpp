#include "data/records.h"

#include "storage/database.h"
#include "storage/dberror.h"
#include "storage/recordset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>

namespace {
const QString kTable = QStringLiteral("transistor");

// The variants multiply (three for each β, two for each s): past this many the like reads the
// table instead. So many index probes take about a millisecond, the like over a million records
// about 0.1 s; real models stay far below it.
constexpr qsizetype kMaxModelVariants = 1024;

bool plainAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool hasWildcard(const QString& text)
{
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}

} // namespace

namespace Records {
ModelCondition sameModel(const QString& model)
{
    if (model.isEmpty())
        return {ModelForm::Empty, QStringLiteral("(\"型号\" is null or \"型号\" = '' collate nocase)"), {}};
    if (plainAscii(model)) {
        // NOCASE folds the ASCII letters as our like does; only a stored Kelvin sign or long s,
        // which the like takes for k or s, is told apart, as it always was.
        return {ModelForm::PlainAscii, QStringLiteral("\"型号\" = ? collate nocase"), {model}};
    }
    const QString like = QStringLiteral("ifnull(\"型号\", '') like ? escape '\\'");
    const std::optional<QStringList> variants = likeCaseVariants(model, kMaxModelVariants);
    if (!variants)
        return {ModelForm::Scan, like, {likeLiteral(model)}};
    const QString list = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(*variants)).toJson(QJsonDocument::Compact));
    return {ModelForm::CaseVariants,
            QStringLiteral("\"型号\" collate nocase in (select value from json_each(?)) and ") + like,
            {list, likeLiteral(model)}};
}

RecordSource all()
{
    // Said outright: left to itself SQLite reads the row ids from the model index, in model order.
    return RecordSource::rowsOf(kTable, QStringLiteral("order by rowid"));
}

RecordSource row(qint64 rowId)
{
    return RecordSource::rowsOf(kTable, QStringLiteral("where rowid = ?"), {rowId});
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
    // A typed '%' or '_' is a wildcard.
    if (hasWildcard(text))
        return modelsLike(text);
    // As in sameModel, but Null matches nothing, not even empty text.
    if (plainAscii(text))
        return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 = ? collate nocase"), {text});
    // Not empty: Null matches nothing here either.
    const ModelCondition c = sameModel(text);
    return RecordSource::rowsOf(kTable, QStringLiteral("where ") + c.sql, c.params);
}

RecordSource similarModels(const QString& text)
{
    return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 like '%' || ? || '%'"), {text});
}

RecordSource modelsLike(const QString& pattern)
{
    return RecordSource::rowsOf(kTable, QStringLiteral("where 型号 like ?"), {pattern});
}

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

int deleteShown(const Recordset& shown)
{
    const int count = shown.count();
    if (count == 0)
        return 0;
    if (!shown.updatable() || shown.table().compare(kTable, Qt::CaseInsensitive) != 0)
        throw DbError(ErrNo::Other, QStringLiteral("记录集不支持更新。"));
    QList<qint64> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i)
        ids << shown.rowId(i);
    return deleteRows(*shown.database(), ids);
}

int deleteRows(Database& db, const QList<qint64>& rowIds)
{
    if (rowIds.isEmpty())
        return 0;
    Transaction transaction(db);
    // Bound in chunks: SQLite limits the number of parameters of one statement.
    constexpr qsizetype kChunk = 500;
    int deleted = 0;
    for (qsizetype from = 0; from < rowIds.size(); from += kChunk) {
        const qsizetype to = std::min(rowIds.size(), from + kChunk);
        QVariantList ids;
        QStringList marks;
        for (qsizetype i = from; i < to; ++i) {
            ids << rowIds.at(i);
            marks << QStringLiteral("?");
        }
        deleted += db.exec(
            QStringLiteral("delete from transistor where rowid in (%1)").arg(marks.join(QLatin1Char(','))),
            ids);
    }
    transaction.commit();
    return deleted;
}
} // namespace Records
