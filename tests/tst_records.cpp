/*
 * Checks the record sources the windows list from the transistor table. Each sameModel row builds
 * its own database with the helpers below, then tests the condition from Records::sameModel three
 * ways: against the expected rows, against a like over the whole table, and against the query
 * plan, which must use the nocase model index. Expected rows are given in rowid order, which is
 * the order of kStoredModels because each model is inserted in turn. listingOrder stores three
 * models out of order and compares the stored listing with the listing by model.
 */
#include "core/dbfiles.h"
#include "core/transistor.h"
#include "data/records.h"

#include "storage/database.h"
#include "storage/recordset.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Stored models for the model test: every letter's case, characters that fold alike (ϐ, µ, the
// Kelvin sign, long s), wildcard characters, blanks, empty text and Null.
const QVariant kStoredModels[] = {
    "2SC1815(国产)",
    "2sc1815(国产)",
    "2ſC1815(国产)",
    "2SC1815(國產)",
    "2SC1815(国产) ",
    "β100",
    "Β100",
    "ϐ100",
    "β100 ",
    "µA741",
    "μA741",
    "ΜA741",
    "２ＳＣ１８１５",
    "２ｓｃ１８１５",
    "2SC1815",
    "K型",
    "k型",
    "\u212A型",
    "50%型",
    "50x型",
    "a_b型",
    "axb型",
    "A\\b型",
    "",
    QVariant(),
    "σςσΣσσσ",
    "ΣΣΣΣΣΣΣ",
    "σσσσσσσ ",
};

// Builds the table, the nocase model index that the plan checks look for, and one row per stored
// model in array order, so rowid order is array order and the expected lists can be written in
// that order.
std::shared_ptr<Database> modelDatabase(const QString& path)
{
    auto db = createDatabase(path, DbFiles::password());
    db->exec(Transistor::createTableSql());
    db->exec(QStringLiteral("create index transistor_model on transistor (型号 collate nocase)"));
    for (const QVariant& model : kStoredModels)
        db->exec(QStringLiteral("insert into transistor (型号) values (?)"), {model});
    return db;
}

// The stored models a statement's rows hold, Null shown as "<null>", in stored order.
QStringList modelsOf(Database& db, const QString& where, const QVariantList& params)
{
    QStringList out;
    for (const QVariantList& row :
         db.rows(QStringLiteral("select 型号 from transistor where %1 order by rowid").arg(where), params))
        out << (row.value(0).isNull() ? QStringLiteral("<null>") : row.value(0).toString());
    return out;
}

// Joins the detail text, the last column of each plan row, one line per row, so the test can
// search it for the index name or a table scan and print it when a check fails.
QString planOf(Database& db, const QString& where, const QVariantList& params)
{
    QString plan;
    for (const QVariantList& row :
         db.rows(QStringLiteral("explain query plan select 1 from transistor where ") + where, params))
        plan += row.last().toString() + QLatin1Char('\n');
    return plan;
}
} // namespace

// The record sources the windows list: stored order, or by model without regard to case.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    // The model test narrowed by the model index gives the answers of the like over the whole
    // table, and the index serves it.
    void sameModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("form");
        // All rows but the last three expect the case-variant form; plain ASCII, the empty model
        // and the sigma model each expect a form of their own.
        const int variants = int(Records::ModelForm::CaseVariants);
        QTest::newRow("Chinese, ASCII case and long s")
            << "2SC1815(国产)" << QStringList{"2SC1815(国产)", "2sc1815(国产)", "2ſC1815(国产)"} << variants;
        QTest::newRow("Greek capital") << "Β100" << QStringList{"β100", "Β100", "ϐ100"} << variants;
        QTest::newRow("Greek symbol") << "ϐ100" << QStringList{"β100", "Β100", "ϐ100"} << variants;
        QTest::newRow("trailing blank") << "β100 " << QStringList{"β100 "} << variants;
        QTest::newRow("micro sign and mu") << "μa741" << QStringList{"µA741", "μA741", "ΜA741"} << variants;
        QTest::newRow("full-width letters")
            << "２Ｓｃ１８１５" << QStringList{"２ＳＣ１８１５", "２ｓｃ１８１５"} << variants;
        QTest::newRow("Kelvin sign") << "\u212A型" << QStringList{"K型", "k型", "\u212A型"} << variants;
        QTest::newRow("k beside Chinese") << "K型" << QStringList{"K型", "k型", "\u212A型"} << variants;
        QTest::newRow("percent is no wildcard") << "50%型" << QStringList{"50%型"} << variants;
        QTest::newRow("underscore is no wildcard") << "A_B型" << QStringList{"a_b型"} << variants;
        QTest::newRow("backslash") << "a\\B型" << QStringList{"A\\b型"} << variants;
        // 國 is traditional and 产 simplified, so this model matches neither "2SC1815(国产)" nor
        // "2SC1815(國產)" and finds nothing.
        QTest::newRow("other characters") << "2SC1815(國产)" << QStringList() << variants;
        QTest::newRow("plain ASCII") << "2sc1815" << QStringList{"2SC1815"}
                                     << int(Records::ModelForm::PlainAscii);
        // Both "" and Null are found because the reference like below compares ifnull(型号, ''),
        // reading Null as empty text.
        QTest::newRow("empty and Null") << "" << QStringList{"", "<null>"} << int(Records::ModelForm::Empty);
        // 3^7 variants: past the limit, the like reads the table.
        QTest::newRow("too many variants")
            << "σσσσσσσ" << QStringList{"σςσΣσσσ", "ΣΣΣΣΣΣΣ"} << int(Records::ModelForm::Scan);
    }
    void sameModel()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, found);
        QFETCH(int, form);
        // Each data row gets its own temporary folder, removed when dir goes out of scope, so no
        // row sees another row's table.
        QTemporaryDir dir;
        auto db = modelDatabase(dir.filePath(QStringLiteral("m.pvq")));
        const Records::ModelCondition c = Records::sameModel(model);
        QCOMPARE(int(c.form), form);
        QCOMPARE(modelsOf(*db, c.sql, c.params), found);
        // Reference answer: the model passed through Records::likeLiteral and read under escape
        // '\\' is a like over the whole table; the condition must give exactly these rows in this
        // order.
        QCOMPARE(modelsOf(*db, QStringLiteral("ifnull(型号, '') like ? escape '\\'"),
                          {Records::likeLiteral(model)}),
                 found);
        // The scan form reads the whole table, so only the other forms are held to the index.
        if (c.form != Records::ModelForm::Scan) {
            const QString plan = planOf(*db, c.sql, c.params);
            QVERIFY2(plan.contains(QStringLiteral("USING INDEX transistor_model")) ||
                         plan.contains(QStringLiteral("USING COVERING INDEX transistor_model")),
                     qPrintable(plan));
            QVERIFY2(!plan.contains(QStringLiteral("SCAN transistor")), qPrintable(plan));
        }
        // The exact model search finds the same rows (in any order) where the model holds no
        // wildcard; it never finds Null.
        if (!model.isEmpty() && !model.contains(QLatin1Char('%')) && !model.contains(QLatin1Char('_'))) {
            Recordset rs(db, Records::exactModel(model));
            QStringList shown;
            for (int i = 0; i < rs.count(); ++i)
                shown << rs.value(i, 0).toString();
            // Both lists are sorted because only which rows the recordset holds is checked, not
            // their order.
            shown.sort();
            found.sort();
            QCOMPARE(shown, found);
        }
    }

    // Models stored as c3, A1, b2: the plain listing keeps that rowid order, the listing by model
    // gives A1, b2, c3.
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

        // Reads column 0 of every row of a recordset built on this database, in the recordset's
        // order.
        const auto models = [&](const RecordSource& source) {
            Recordset rs(db, source);
            QStringList out;
            for (int i = 0; i < rs.count(); ++i)
                out << rs.value(i, 0).toString();
            return out;
        };
        QCOMPARE(models(Records::all()), (QStringList{"c3", "A1", "b2"}));
        QCOMPARE(models(Records::allByModel()), (QStringList{"A1", "b2", "c3"}));
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
