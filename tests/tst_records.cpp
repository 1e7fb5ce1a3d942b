#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/records.h"

#include "platform/database.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

// The record sources the windows list: stored order, or by model without regard to case.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void listingOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pvq"));
        auto db = createDatabase(path, DbFiles::password());
        db->exec(Transistor::createTableSql());
        db->exec(QStringLiteral("create index transistor_model on transistor (型号 collate nocase)"));
        for (const char* model : {"c3", "A1", "b2"})
            db->exec(QStringLiteral("insert into transistor (型号) values (?)"),
                     {QString::fromLatin1(model)});

        const auto models = [&](const RecordSource& source) {
            Recordset rs(db, source);
            QStringList out;
            for (int i = 0; i < rs.RecordCount(); ++i)
                out << rs.value(i, 0).toString();
            return out;
        };
        QCOMPARE(models(Records::all()), (QStringList{"c3", "A1", "b2"}));
        QCOMPARE(models(Records::allByModel()), (QStringList{"A1", "b2", "c3"}));
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
