/*
 * Checks ParametricQuery::build, which turns the state of a search panel into a select on the
 * transistor table with bound parameters, together with its helpers withUnit and boxValue. Test
 * data describes a panel as a compact string that panel() parses into an Input, so each case fits
 * on one line. statement and keyword check the text and parameters of builds that succeed, and
 * noStatement checks the outcomes that give no query. oneQuantityInEveryUnit runs built statements
 * against a temporary database to show that equal quantities written in different units select the
 * same rows.
 */
#include "core/baseunit.h"
#include "core/transistor.h"
#include "data/parametricquery.h"
#include "storage/database.h"

#include <QTemporaryDir>
#include <QTest>

using ParametricQuery::Statement;

// A box as "text/unit": its text, and the unit last chosen for it; "text" alone: none chosen.
static std::pair<QString, QString> box(const QString& field)
{
    // Splits at the first slash only, so "300/V" gives text "300" and unit "V", while a field
    // without a slash gets an empty unit, meaning none chosen.
    const qsizetype slash = field.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {field, QString()};
    return {field.left(slash), field.mid(slash + 1)};
}

// Panel input in a compact form: "V:>=:5V" switches voltage on with ">=" and the value box "5V";
// "P:～:1W:100MW" adds a lower-bound box; "V:>=:300/V" is a box showing 300 whose unit was last
// chosen as V; "K:text" switches the keyword search on. Entries are separated by ';'. Letters: V
// voltage, F frequency, C current, P power.
static ParametricQuery::Input panel(const QString& criteria)
{
    ParametricQuery::Input in;
    // SkipEmptyParts drops empty entries, so "" yields an Input with nothing switched on and a
    // trailing ';' is harmless.
    for (const QString& entry : criteria.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(':'));
        if (f[0] == QLatin1String("K")) {
            in.keywordOn = true;
            // The keyword is everything after "K:", colons included, because mid(2) is used
            // instead of the split fields.
            in.keyword = entry.mid(2);
            continue;
        }
        // The letter's position in "VFCP" is the criterion index: V 0, F 1, C 2, P 3. The data
        // rows use only these letters and K.
        const int c = QStringLiteral("VFCP").indexOf(f[0]);
        // QStringList::value returns an empty string for a missing field, so "V:>:5V" leaves the
        // lower box empty and "V::5V" gives an empty operator.
        const auto [valueText, valueUnit] = box(f.value(2));
        const auto [lowText, lowUnit] = box(f.value(3));
        // The aggregate order is on flag, operator, lower text, value text, lower unit, value
        // unit, so each pair lists the lower box first.
        in.criteria[c] = {true, f.value(1), lowText, valueText, lowUnit, valueUnit};
    }
    return in;
}

// The keyword search ORs a like over eleven columns, each placeholder bound to the same pattern.
static const QString kKeywordWhere = QStringLiteral(
    "型号 like ? or 生产厂家 like ? or 性质 like ? or 封装形式 like ? or 极限工作电压 like ? or "
    "最大电流允许值 like ? or 最大耗散功率 like ? or 放大倍数 like ? or 最大工作频率 like ? or "
    "引脚数 like ? or 可代换的型号 like ?");

class TestParametricQuery : public QObject
{
    Q_OBJECT
private slots:
    void statement_data();
    void statement();
    void keyword_data();
    void keyword();
    void noStatement_data();
    void noStatement();
    void unitWriteBack_data();
    void unitWriteBack();
    void equalsWhatTheInputWindowStores();
    void oneQuantityInEveryUnit_data();
    void oneQuantityInEveryUnit();
};

// where is the expected text after "where", and params the expected base-unit values in
// placeholder order: 2KV gives 2000, 100MHZ gives 1e8, 12MA gives 0.012.
void TestParametricQuery::statement_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("params");

    // One criterion, each operator form.
    QTest::newRow("voltage >=") << "V:>=:5V"
                                << "vtest >= ?" << QVariantList{5.0};
    QTest::newRow("voltage <= KV") << "V:<=:2KV"
                                   << "vtest <= ?" << QVariantList{2000.0};
    QTest::newRow("frequency > MHZ") << "F:>:100MHZ"
                                     << "htest > ?" << QVariantList{1e8};
    // "=" becomes a between with the value bound twice, so 12MA binds 0.012 and 0.012.
    QTest::newRow("current = MA") << "C:=:12MA"
                                  << "atest between ? and ?" << QVariantList{0.012, 0.012};
    QTest::newRow("power < W") << "P:<:1.5W"
                               << "wtest < ?" << QVariantList{1.5};
    QTest::newRow("exponent in the box") << "C:>:1E-05A"
                                         << "atest > ?" << QVariantList{1e-05};
    // Outside a range the lower box is ignored, so 7V never reaches the parameters.
    QTest::newRow("plain ignores lower box") << "V:=:5V:7V"
                                             << "vtest between ? and ?" << QVariantList{5.0, 5.0};
    // Ranges: upper bound first, both inclusive; each box in its own unit.
    QTest::newRow("power range") << "P:～:1W:100MW"
                                 << "wtest <= ? and wtest >= ?" << QVariantList{1.0, 0.1};
    QTest::newRow("current range") << "C:～:2A:100MA"
                                   << "atest <= ? and atest >= ?" << QVariantList{2.0, 0.1};
    // An empty lower box binds 0.0 instead of failing.
    QTest::newRow("range empty lower") << "V:～:5V:"
                                       << "vtest <= ? and vtest >= ?" << QVariantList{5.0, 0.0};
    // Bounds are not swapped: 1KHZ binds first as 1000 and 2MHZ as 2e6, so the condition matches
    // no row.
    QTest::newRow("range low above high") << "F:～:1KHZ:2MHZ"
                                          << "htest <= ? and htest >= ?" << QVariantList{1000.0, 2e6};
    // A number typed again without its unit takes the unit last chosen for its own box.
    QTest::newRow("bare number") << "V:>=:300/V"
                                 << "vtest >= ?" << QVariantList{300.0};
    // A unit typed in the box wins over the one last chosen: 2KV with V chosen still binds 2000.
    QTest::newRow("the unit shown counts") << "V:>=:2KV/V"
                                           << "vtest >= ?" << QVariantList{2000.0};
    QTest::newRow("bare range, a unit a box") << "P:～:1/W:100/MW"
                                              << "wtest <= ? and wtest >= ?" << QVariantList{1.0, 0.1};
    QTest::newRow("two criteria, bare numbers") << "V:>=:400/V;F:>:100/MHZ"
                                                << "vtest >= ? and htest > ?" << QVariantList{400.0, 1e8};
    // Terms are not always in V, F, C, P order; here the power term comes before current.
    QTest::newRow("two criteria, one bare") << "C:<:2A;P:>=:500/MW"
                                            << "wtest >= ? and atest < ?" << QVariantList{0.5, 2.0};
    // Every set of criteria, in its term order.
    QTest::newRow("g5 V,F") << "V:>:1V;F:<:2HZ"
                            << "vtest > ? and htest < ?" << QVariantList{1.0, 2.0};
    QTest::newRow("g6 V,F,C") << "V:>:1V;F:<:2HZ;C:=:3A"
                              << "vtest > ? and htest < ? and atest between ? and ?"
                              << QVariantList{1.0, 2.0, 3.0, 3.0};
    QTest::newRow("g7 all") << "V:>:1V;F:<:2HZ;C:=:3A;P:>=:4W"
                            << "vtest > ? and htest < ? and atest between ? and ? and wtest >= ?"
                            << QVariantList{1.0, 2.0, 3.0, 3.0, 4.0};
    QTest::newRow("g8 F,C") << "F:<:2HZ;C:=:3A"
                            << "htest < ? and atest between ? and ?" << QVariantList{2.0, 3.0, 3.0};
    QTest::newRow("g9 C,P") << "C:=:3A;P:>=:4W"
                            << "wtest >= ? and atest between ? and ?" << QVariantList{4.0, 3.0, 3.0};
    QTest::newRow("g10 F,C,P") << "F:<:2HZ;C:=:3A;P:>=:4W"
                               << "wtest >= ? and htest < ? and atest between ? and ?"
                               << QVariantList{4.0, 2.0, 3.0, 3.0};
    QTest::newRow("g11 V,C,P") << "V:>:1V;C:=:3A;P:>=:4W"
                               << "wtest >= ? and vtest > ? and atest between ? and ?"
                               << QVariantList{4.0, 1.0, 3.0, 3.0};
    QTest::newRow("g12 V,F,P") << "V:>:1V;F:<:2HZ;P:>=:4W"
                               << "vtest > ? and htest < ? and wtest >= ?" << QVariantList{1.0, 2.0, 4.0};
    QTest::newRow("g13 V,P with range")
        << "V:>=:5V;P:～:1W:100MW"
        << "wtest <= ? and wtest >= ? and vtest >= ?" << QVariantList{1.0, 0.1, 5.0};
    QTest::newRow("g14 V,C") << "V:>:1V;C:=:3A"
                             << "atest between ? and ? and vtest > ?" << QVariantList{3.0, 3.0, 1.0};
    QTest::newRow("g15 F,P") << "F:<:2HZ;P:>=:4W"
                             << "wtest >= ? and htest < ?" << QVariantList{4.0, 2.0};
    // Parameters follow the term order, not the entry order, so the frequency's 1e8 is bound
    // before the current range.
    QTest::newRow("two ranges") << "C:～:2A:100MA;F:>:100MHZ"
                                << "htest > ? and atest <= ? and atest >= ?" << QVariantList{1e8, 2.0, 0.1};
}

void TestParametricQuery::statement()
{
    QFETCH(QString, criteria);
    QFETCH(QString, where);
    QFETCH(QVariantList, params);
    const Statement s = ParametricQuery::build(panel(criteria));
    QCOMPARE(s.outcome, Statement::Query);
    QCOMPARE(s.source.statement(), QStringLiteral("select * from transistor where ") + where);
    // The count is checked first, so the loop indexes both lists only within range.
    QCOMPARE(s.source.params.size(), params.size());
    for (int i = 0; i < params.size(); ++i) {
        // Bound as doubles, never as text.
        QCOMPARE(s.source.params[i].typeId(), QMetaType::Double);
        QCOMPARE(s.source.params[i].toDouble(), params[i].toDouble());
    }
}

// typed is the keyword as entered, shown what build reports as keywordShown, and pattern the value
// bound to every placeholder. In these rows shown is typed in upper case, blanks kept, and the
// pattern trims spaces at both ends, keeps a tab, and wraps the result in %.
void TestParametricQuery::keyword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("pattern");

    // Upper-casing covers non-Latin letters too: β becomes Β.
    QTest::newRow("gain") << "β100"
                          << "Β100"
                          << "%Β100%";
    QTest::newRow("package") << "to-92"
                             << "TO-92"
                             << "%TO-92%";
    QTest::newRow("blanks trimmed, shown") << " bc "
                                           << " BC "
                                           << "%BC%";
    QTest::newRow("only blanks") << "   "
                                 << "   "
                                 << "%%";
    QTest::newRow("other white space kept") << "\tbc "
                                            << "\tBC "
                                            << "%\tBC%";
    // Quotes and SQL text stay inside the bound pattern; the statement text is the same as for any
    // other keyword.
    QTest::newRow("quote is data") << "o'x\" or 1=1 --"
                                   << "O'X\" OR 1=1 --"
                                   << "%O'X\" OR 1=1 --%";
    // _ and % are not escaped, so they still act as like wildcards.
    QTest::newRow("wildcards kept") << "a_b%"
                                    << "A_B%"
                                    << "%A_B%%";
}

void TestParametricQuery::keyword()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, pattern);
    const Statement s = ParametricQuery::build(panel(QStringLiteral("K:") + typed));
    QCOMPARE(s.outcome, Statement::Query);
    QCOMPARE(s.keywordShown, shown);
    QCOMPARE(s.source.statement(), QStringLiteral("select * from transistor where ") + kKeywordWhere);
    QCOMPARE(s.source.params.size(), 11);
    for (const QVariant& p : s.source.params)
        QCOMPARE(p.toString(), pattern);
}

// Each row must end in a non-query outcome; InputError covers the operators, values and units the
// builder rejects.
void TestParametricQuery::noStatement_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("outcome");

    const int input = Statement::InputError;
    QTest::newRow("nothing on") << "" << int(Statement::NoCriteria);
    // With the keyword and a criterion both on, build reports NoCriteria rather than combining
    // them.
    QTest::newRow("keyword with a number") << "K:bc;V:>:5V" << int(Statement::NoCriteria);
    QTest::newRow("empty keyword") << "K:" << int(Statement::EmptyKeyword);
    QTest::newRow("empty operator") << "V::5V" << input;
    QTest::newRow("empty value") << "V:>:" << input;
    QTest::newRow("blank value") << "V:>: " << input;
    QTest::newRow("number without unit") << "V:>:5" << input;
    QTest::newRow("unit without number") << "V:>:V" << input;
    // Units are checked per criterion: MA is a current unit, so a voltage box rejects it.
    QTest::newRow("unit of another criterion") << "V:>:5MA" << input;
    // KA, THZ and lower-case w are rejected, so only the listed upper-case units are accepted.
    QTest::newRow("no KA here") << "C:>:5KA" << input;
    QTest::newRow("no THZ here") << "F:>:5THZ" << input;
    QTest::newRow("lower case unit") << "P:>:5w" << input;
    // Digits after the unit make the box invalid rather than being ignored.
    QTest::newRow("retyped after the unit") << "C:>:12MA5" << input;
    QTest::newRow("lower bound without unit") << "P:～:1W:100" << input;
    QTest::newRow("second criterion bad") << "V:>:5V;F:>:5" << input;
    // The unit chosen for the value box does not carry over to a bare lower box.
    QTest::newRow("lower bound bare, unit chosen for the value only") << "P:～:1W/W:100" << input;
    QTest::newRow("bare, a unit of another criterion") << "V:>:5/MA" << input;
    const int tooLarge = Statement::TooLarge;
    // A 1 followed by 400 zeros exceeds the double range before any unit is applied.
    QTest::newRow("beyond a double") << QStringLiteral("V:>:1%1V").arg(QString(400, QLatin1Char('0')))
                                     << tooLarge;
    // A 1 followed by 300 zeros fits in a double, but multiplying by 1e9 to reach hertz exceeds
    // the range.
    QTest::newRow("beyond a double once in hertz")
        << QStringLiteral("F:>:1%1GHZ").arg(QString(300, QLatin1Char('0'))) << tooLarge;
    QTest::newRow("bare lower bound beyond a double")
        << QStringLiteral("C:～:1A:1%1/MA").arg(QString(400, QLatin1Char('0'))) << tooLarge;
    // 310 nines is about 1e310; the voltage criterion is valid, so tooLarge must name power, index
    // 3.
    QTest::newRow("second criterion beyond a double")
        << QStringLiteral("V:>:5V;P:<:%1/W").arg(QString(310, QLatin1Char('9'))) << tooLarge;
}

void TestParametricQuery::noStatement()
{
    QFETCH(QString, criteria);
    QFETCH(int, outcome);
    const Statement s = ParametricQuery::build(panel(criteria));
    QCOMPARE(int(s.outcome), outcome);
    // The case's last criterion is the one too large.
    if (outcome == Statement::TooLarge)
        QCOMPARE(int(s.tooLarge),
                 int(QStringLiteral("VFCP").indexOf(criteria.split(QLatin1Char(';')).last().at(0))));
    // No failing outcome may leave statement text or parameters behind.
    QVERIFY(s.source.isEmpty());
    QVERIFY(s.source.params.isEmpty());
}

// withUnit rewrites a box as its number followed by the chosen unit, replacing any unit already
// there. The number is read as far as it parses and written back normalised: "007" gives 7, "1.50"
// gives 1.5, "1.2.3" gives 1.2, and "" or "." gives 0.
void TestParametricQuery::unitWriteBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("written");

    QTest::newRow("typed") << "12"
                           << "MA"
                           << "12MA";
    QTest::newRow("unit replaced") << "12MA"
                                   << "A"
                                   << "12A";
    QTest::newRow("empty") << ""
                           << "MV"
                           << "0MV";
    QTest::newRow("leading zeros") << "007"
                                   << "V"
                                   << "7V";
    QTest::newRow("trailing zeros") << "1.50"
                                    << "W"
                                    << "1.5W";
    QTest::newRow("two points") << "1.2.3"
                                << "KHZ"
                                << "1.2KHZ";
    // 0.00001 comes back in exponent form, and the next row shows that such a box reads back with
    // only its unit replaced.
    QTest::newRow("small") << "0.00001"
                           << "A"
                           << "1E-05A";
    QTest::newRow("exponent read back") << "1E-05MA"
                                        << "UA"
                                        << "1E-05UA";
    QTest::newRow("point only") << "."
                                << "HZ"
                                << "0HZ";
}

void TestParametricQuery::unitWriteBack()
{
    QFETCH(QString, box);
    QFETCH(QString, unit);
    QFETCH(QString, written);
    QCOMPARE(ParametricQuery::withUnit(box, unit), written);
}

void TestParametricQuery::equalsWhatTheInputWindowStores()
{
    // "=" must meet a record entered with the same number and unit, to the last bit.
    const struct
    {
        ParametricQuery::Criterion c;
        const char* number;
        const char* unit;
        // stored is what BaseUnit computes for the same number and unit; the loop requires it to
        // hold a value before comparing.
        std::optional<double> stored;
    } cases[] = {
        {ParametricQuery::Current, "33", "UA", BaseUnit::atest("33", "UA")},
        {ParametricQuery::Current, "0.7", "MA", BaseUnit::atest("0.7", "MA")},
        {ParametricQuery::Voltage, "1.1", "KV", BaseUnit::vtest("=", "1.1", "KV")},
        {ParametricQuery::Power, "0.3", "MW", BaseUnit::wtest("=", "0.3", "MW")},
        {ParametricQuery::Frequency, "1.3", "GHZ", BaseUnit::htest("=", "1.3", "GHZ")},
    };
    for (const auto& t : cases) {
        const QString box = QString::fromLatin1(t.number) + QString::fromLatin1(t.unit);
        QVERIFY(t.stored.has_value());
        // boxValue reads the joined box text, e.g. "33UA", and must give the same result.
        QCOMPARE(ParametricQuery::boxValue(t.c, box), t.stored);
    }
}

void TestParametricQuery::oneQuantityInEveryUnit_data()
{
    QTest::addColumn<bool>("writtenTheOldWay");
    QTest::newRow("decimal base values") << false;
    // An earlier version stored 350MW as 350 × 0.001, 0.35000000000000003.
    QTest::newRow("base values of an earlier version") << true;
}

// The same quantity in another unit finds the same records, with one criterion or several, ranges
// included, whichever way the base values were written.
void TestParametricQuery::oneQuantityInEveryUnit()
{
    QFETCH(bool, writtenTheOldWay);
    QTemporaryDir dir;
    // The database file lives in the temporary directory, which QTemporaryDir removes when it goes
    // out of scope.
    auto db = createDatabase(dir.filePath(QStringLiteral("data.pvq")), QStringLiteral("pw"));
    db->exec(Transistor::createTableSql());
    // The old way multiplies by this double; the decimal way goes through BaseUnit::scaled with
    // exponent -3.
    const double factor = 0.001;
    const auto store = [&](const char* model, double milliwatts, double milliamperes) {
        const double w = writtenTheOldWay ? milliwatts * factor : BaseUnit::scaled(milliwatts, -3);
        const double a = writtenTheOldWay ? milliamperes * factor : BaseUnit::scaled(milliamperes, -3);
        db->exec(QStringLiteral("insert into transistor (型号, wtest, atest) values (?, ?, ?)"),
                 {QString::fromLatin1(model), w, a});
    };
    store("2N3053", 350, 700); // 350MW, 700MA
    // LESS and MORE lie below and above 2N3053 in both power and current, so each operator selects
    // a different set.
    store("LESS", 340, 600);
    store("MORE", 360, 800);
    // Confirms that the old-way row really holds a value other than 0.35, so the cases run against
    // a differing stored value.
    if (writtenTheOldWay)
        QVERIFY(db->scalar(QStringLiteral("select wtest from transistor where 型号 = '2N3053'")).toDouble() !=
                0.35);

    // Runs the built statement as a subquery ordered by model and joins the models with spaces.
    // When build gives no query it returns a message naming the criteria, so the failing case
    // shows in the QCOMPARE output.
    const auto found = [&](const QString& criteria) {
        const Statement s = ParametricQuery::build(panel(criteria));
        if (s.outcome != Statement::Query)
            return QStringLiteral("no query: ") + criteria;
        QStringList models;
        for (const QVariantList& row :
             db->rows(QStringLiteral("select 型号 from (%1) order by 型号").arg(s.source.statement()),
                      s.source.params))
            models << row.first().toString();
        return models.join(QLatin1Char(' '));
    };
    const struct
    {
        const char* criteria;
        const char* sameInAnotherUnit;
        const char* models;
    } cases[] = {
        {"P:<=:350MW", "P:<=:0.35W", "2N3053 LESS"},
        {"P:<:350MW", "P:<:0.35W", "LESS"},
        {"P:>=:350MW", "P:>=:0.35W", "2N3053 MORE"},
        {"P:>:350MW", "P:>:0.35W", "MORE"},
        {"P:=:350MW", "P:=:0.35W", "2N3053"},
        {"C:=:700MA", "C:=:0.7A", "2N3053"},
        {"P:～:0.35W:350MW", "P:～:350MW:0.35W", "2N3053"},
        {"C:～:700MA:0.6A", "C:～:0.7A:600MA", "2N3053 LESS"},
        {"C:=:700MA;P:<=:350MW", "C:=:0.7A;P:<=:0.35W", "2N3053"},
        {"C:>=:0.7A;P:～:0.35W:0.34W", "C:>=:700MA;P:～:350MW:340MW", "2N3053"},
    };
    // Each case must give its expected models, and its other-unit form the identical list:
    // P:<=:350MW and P:<=:0.35W both give "2N3053 LESS", also when 2N3053's power was stored the
    // old way.
    for (const auto& c : cases) {
        const QString criteria = QString::fromUtf8(c.criteria);
        QCOMPARE(found(criteria), QString::fromLatin1(c.models));
        QCOMPARE(found(QString::fromUtf8(c.sameInAnotherUnit)), found(criteria));
    }
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestParametricQuery)
#include "tst_parametricquery.moc"
