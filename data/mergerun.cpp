#include "data/mergerun.h"

#include "core/transistor.h"
#include "data/records.h"

#include <optional>

namespace {
const QString kMain = QStringLiteral("main");
const QString kComparison = QStringLiteral("cmp");

// Rethrows a failure with the words that say what the program was doing.
[[noreturn]] void fail(const DbError& e, const QString& what)
{
    throw DbError(e.number(), what + e.description(), what + e.cause());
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
        fail(e, QStringLiteral("无法读取源数据库："));
    }
    Result result;
    result.sourceCount = int(rows.size());
    if (rows.isEmpty())
        return result;

    std::shared_ptr<Database> db;
    try {
        db = Maintenance::openRecordDatabase(request.targetPath);
    } catch (const DbError& e) {
        fail(e, QStringLiteral("无法打开目标数据库："));
    }
    // A target that is the comparison database already holds every duplicate it finds.
    const bool comparisonIsTarget = Maintenance::sameFile(request.comparisonPath, request.targetPath);
    const QString comparison = comparisonIsTarget ? kMain : kComparison;
    if (!comparisonIsTarget) {
        try {
            Maintenance::attachRecordDatabase(*db, request.comparisonPath, kComparison);
        } catch (const DbError& e) {
            fail(e, QStringLiteral("无法打开比较数据库："));
        }
    }
    bool emptyPending = request.emptyComparisonFirst && !comparisonIsTarget &&
                        !Maintenance::sameFile(request.comparisonPath, request.sourcePath);
    const Test test = request.kind == Kind::Merge ? Test::Full : Test::Upgrade;

    std::optional<Transaction> transaction;
    try {
        transaction.emplace(*db);
    } catch (const DbError& e) {
        fail(e, QStringLiteral("无法写入目标数据库："));
    }
    Maintenance::Statements statements(*db);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const QVariantList record = rows.at(i).mid(1);
        const QString model = Maintenance::text(record.value(Transistor::Model));
        QString step = QStringLiteral("在目标数据库中查找");
        try {
            if (!Maintenance::hasDuplicate(statements, kMain, record, test)) {
                step = QStringLiteral("写入目标数据库");
                Maintenance::appendRecord(statements, kMain, record);
                ++result.copied;
                result.copiedSourceRows << rows.at(i).value(0).toLongLong();
            } else {
                result.duplicateModels << model;
                step = QStringLiteral("写入比较数据库");
                if (emptyPending) {
                    statements.exec(QStringLiteral("delete from %1.transistor").arg(comparison), {});
                    emptyPending = false;
                }
                // The comparator compares by all twelve columns, whatever the run tested.
                if (!Maintenance::hasDuplicate(statements, comparison, record, Test::Full))
                    Maintenance::appendRecord(statements, comparison, record);
            }
        } catch (const DbError& e) {
            fail(e, QStringLiteral("第%1条数据（型号“%2”）%3时出错：").arg(i + 1).arg(model, step));
        }
        if (progress)
            progress(i + 1, total);
    }
    try {
        transaction->commit();
    } catch (const DbError& e) {
        fail(e, QStringLiteral("保存合并结果时出错："));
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
