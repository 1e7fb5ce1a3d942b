#include "data/mergerun.h"

#include "core/transistor.h"
#include "data/records.h"

#include <QFileInfo>

#include <optional>

namespace {
const QString kMain = QStringLiteral("main");
const QString kComparison = QStringLiteral("cmp");

// Rethrows a failure of one file, named by the file and its cause, after the words that say what the
// program was doing ("第3条数据（型号“A1”）写入比较数据库时出错：").
[[noreturn]] void fail(const DbError& e, const QString& path, const QString& what = QString())
{
    const QString text = what + fileFailureText(path, e);
    throw DbError(e.number(), text, text);
}
} // namespace

namespace MergeRun {
int sourceCount(const QString& path)
{
    return Maintenance::openRecordDatabase(path)
        ->scalar(QStringLiteral("select count(*) from transistor"))
        .toInt();
}

void checkTarget(const QString& path)
{
    Maintenance::openRecordDatabase(path);
}

Result run(const Request& request, const Progress& progress)
{
    using Maintenance::Test;
    if (Maintenance::sameFile(request.sourcePath, request.targetPath))
        throw DbError(ErrNo::Other, QStringLiteral("源数据库和目标数据库是同一个文件，无法合并。"));

    // The source is read whole (at most a few hundred records) and closed before anything is
    // written, so that no file is open twice, even when the source is the comparison database.
    QList<QVariantList> rows;
    try {
        rows = Maintenance::openRecordDatabase(request.sourcePath)
                   ->rows(QStringLiteral("select rowid, %1 from transistor order by rowid")
                              .arg(Maintenance::columnList()));
    } catch (const DbError& e) {
        fail(e, request.sourcePath);
    }
    Result result;
    result.sourceCount = int(rows.size());
    if (rows.isEmpty())
        return result;

    std::shared_ptr<Database> db;
    std::optional<Transaction> transaction;
    try {
        db = Maintenance::openRecordDatabase(request.targetPath);
        transaction.emplace(*db);
    } catch (const DbError& e) {
        fail(e, request.targetPath);
    }
    // The comparison database is reached only at the first duplicate, attached within the run's
    // transaction: a run without duplicates needs neither the file nor its lock. A target that is
    // the comparison database already holds every duplicate it finds.
    const bool comparisonIsTarget = Maintenance::sameFile(request.comparisonPath, request.targetPath);
    const QString comparison = comparisonIsTarget ? kMain : kComparison;
    const QString comparisonPath = comparisonIsTarget ? request.targetPath : request.comparisonPath;
    bool comparisonReached = comparisonIsTarget;
    bool emptyPending = request.emptyComparisonFirst && !comparisonIsTarget &&
                        !Maintenance::sameFile(request.comparisonPath, request.sourcePath);
    const Test test = request.kind == Kind::Merge ? Test::Full : Test::Upgrade;

    Maintenance::Statements statements(*db);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const QVariantList record = rows.at(i).mid(1);
        const QString model = Maintenance::text(record.value(Transistor::Model));
        const QString where = QStringLiteral("第%1条数据（型号“%2”）").arg(i + 1).arg(model);
        bool duplicate = false;
        QString step = QStringLiteral("在目标数据库中查找时出错：");
        try {
            duplicate = Maintenance::hasDuplicate(statements, kMain, record, test);
            if (!duplicate) {
                step = QStringLiteral("写入目标数据库时出错：");
                Maintenance::appendRecord(statements, kMain, record);
                ++result.copied;
                result.copiedSourceRows << rows.at(i).value(0).toLongLong();
            }
        } catch (const DbError& e) {
            fail(e, request.targetPath, where + step);
        }
        if (duplicate) {
            result.duplicateModels << model;
            try {
                if (!comparisonReached) {
                    Maintenance::attachRecordDatabase(*db, request.comparisonPath, kComparison);
                    comparisonReached = true;
                }
                if (emptyPending) {
                    statements.exec(QStringLiteral("delete from %1.transistor").arg(comparison), {});
                    emptyPending = false;
                }
                // The comparator compares by all twelve columns, whatever the run tested.
                if (!Maintenance::hasDuplicate(statements, comparison, record, Test::Full))
                    Maintenance::appendRecord(statements, comparison, record);
            } catch (const DbError& e) {
                fail(e, comparisonPath, where + QStringLiteral("写入比较数据库时出错："));
            }
        }
        if (progress)
            progress(i + 1, total);
    }
    try {
        transaction->commit();
    } catch (const DbError& e) {
        // Either file of the run may refuse the commit; the engine does not say which.
        QString files = QFileInfo(request.targetPath).fileName();
        if (comparisonReached && !comparisonIsTarget)
            files += QStringLiteral(" 或 ") + QFileInfo(comparisonPath).fileName();
        const QString what = QStringLiteral("保存合并结果时出错（数据库文件 %1）：").arg(files);
        throw DbError(e.number(), what + e.description(), what + e.cause());
    }
    return result;
}

int removeCopied(const QString& userPath, const QList<qint64>& rows)
{
    auto db = Maintenance::openRecordDatabase(userPath);
    Records::deleteRows(*db, rows);
    return db->scalar(QStringLiteral("select count(*) from transistor")).toInt();
}
} // namespace MergeRun
