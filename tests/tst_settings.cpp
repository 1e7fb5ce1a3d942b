/*
 * Tests SettingsRow: its fixed table that maps each Setting to a column name and a Kind, checked
 * against the shipped settings file, the stored form and type that each typed write leaves, and
 * how flags, numbers and colour text are read back, including which reads raise DbError. Each
 * database test builds a TestEnv. Tests that write call SettingsFixture::untypeColumns before
 * SettingsRow::open, so a stored value keeps the type it was written with. They then read the raw
 * column through stored and storedType. colorText calls parseColorText on its own, with no
 * database.
 */
#include "core/dbfiles.h"
#include "data/settingsrow.h"
#include "storage/database.h"
#include "storage/dberror.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QTest>

using SettingsFixture::stored;
using SettingsFixture::storedType;
using SettingsRow::Flag;
using SettingsRow::Kind;

// These let Setting and the two enums serve as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(SettingsRow::Kind)
Q_DECLARE_METATYPE(SettingsRow::Flag)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void shippedColumns();
    void writtenForms_data();
    void writtenForms();
    void flagReading_data();
    void flagReading();
    void numberAndColorReading();
    void colorText_data();
    void colorText();
};

void TestSettings::table_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("column");
    QTest::addColumn<Kind>("kind");
    // One row for each of the twelve settings. The column names are the file's own and are used as
    // they stand.
    QTest::newRow("BackgroundPicture") << Setting::BackgroundPicture << "picpath" << Kind::Text;
    QTest::newRow("BackColor") << Setting::BackColor << "mebackcolor" << Kind::ColorText;
    QTest::newRow("ToolbarColor") << Setting::ToolbarColor << "toolbarcolor" << Kind::ColorNumber;
    QTest::newRow("ToolbarPinned") << Setting::ToolbarPinned << "toolbfix" << Kind::TextFlag;
    QTest::newRow("DailyBackup") << Setting::DailyBackup << "today" << Kind::TextFlag;
    QTest::newRow("StartWindow") << Setting::StartWindow << "showwin" << Kind::Text;
    QTest::newRow("ListOnOpen") << Setting::ListOnOpen << "easyshow" << Kind::NumberFlag;
    QTest::newRow("SortOnOpen") << Setting::SortOnOpen << "ynindex" << Kind::NumberFlag;
    QTest::newRow("InputHint") << Setting::InputHint << "ynstart" << Kind::TextFlag;
    QTest::newRow("InputHintText") << Setting::InputHintText << "zhy_msg" << Kind::Text;
    QTest::newRow("DeleteAfterMerge") << Setting::DeleteAfterMerge << "del" << Kind::TextFlag;
    QTest::newRow("PreviewFollows") << Setting::PreviewFollows << "auto" << Kind::TextFlag;
}

// Each setting has its own column of the file, in the file's column order, and the table holds
// these twelve and no others.
void TestSettings::table()
{
    QFETCH(Setting, setting);
    QFETCH(QString, column);
    QFETCH(Kind, kind);
    // columnName and kind are looked up by Setting, while the next lines reach the same entry by
    // position, so both ways of finding a column must agree.
    QCOMPARE(SettingsRow::columnName(setting), column);
    QCOMPARE(SettingsRow::kind(setting), kind);
    const auto columns = SettingsRow::columns();
    // The count is checked in every data row, so adding a setting needs both a new row here and a
    // new expected size.
    QCOMPARE(columns.size(), std::size_t(12));
    // The Setting's enum value indexes columns(), so the enum order must match the column order.
    // The entry at that index must name this same setting and column.
    const SettingsRow::Column& entry = columns[std::size_t(setting)];
    QCOMPARE(entry.setting, setting);
    QCOMPARE(QLatin1String(entry.name), column);
}

// The table's columns are those of the shipped settings file, in its order.
void TestSettings::shippedColumns()
{
    TestEnv env;
    QStringList names;
    for (const SettingsRow::Column& c : SettingsRow::columns())
        names << QLatin1String(c.name);
    const auto db = Database::open(DbFiles::settingsPath(), DbFiles::password());
    QStringList shipped;
    for (const QVariantList& row :
         db->rows(QStringLiteral("select name from pragma_table_info('mainsetdata')")))
        shipped << row.value(0).toString();
    QCOMPARE(names, shipped);
}

void TestSettings::writtenForms_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QVariant>("value"); // bool for a flag, quint32 for a colour, else text
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("type");
    // A flag in a text column is stored as the text "1" or "0", while a flag in a number column is
    // stored as the integer 1 or 0.
    QTest::newRow("text flag on") << Setting::DailyBackup << QVariant(true) << QVariant("1") << "text";
    QTest::newRow("text flag off") << Setting::PreviewFollows << QVariant(false) << QVariant("0") << "text";
    QTest::newRow("number flag on") << Setting::ListOnOpen << QVariant(true) << QVariant(1) << "integer";
    QTest::newRow("number flag off") << Setting::SortOnOpen << QVariant(false) << QVariant(0) << "integer";
    // 0xA96D39 is stored as the integer 169·65536 + 109·256 + 57 = 11103545.
    QTest::newRow("back colour, a number")
        << Setting::BackColor << QVariant(quint32(0xA96D39)) << QVariant(11103545) << "integer";
    // 0x80000000 is above the qint32 maximum, so it is stored as -2147483648, the same 32 bits
    // read as signed.
    QTest::newRow("toolbar colour, signed") << Setting::ToolbarColor << QVariant(quint32(0x80000000))
                                            << QVariant(qint64(-2147483648LL)) << "integer";
    // setText on a colour column stores the text unchanged, with the type "text" rather than
    // "integer".
    QTest::newRow("colour text as text")
        << Setting::BackColor << QVariant("&HA96D39") << QVariant("&HA96D39") << "text";
    QTest::newRow("start window code") << Setting::StartWindow << QVariant("3") << QVariant("3") << "text";
    QTest::newRow("hint text") << Setting::InputHintText << QVariant("2SC1815") << QVariant("2SC1815")
                               << "text";
}

// A typed write stores the form the file has always held, and reads back as written.
void TestSettings::writtenForms()
{
    QFETCH(Setting, setting);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QString, type);
    TestEnv env;
    // Untyped columns keep the type each value is written with.
    SettingsFixture::untypeColumns();
    SettingsRow::open(DbFiles::settingsPath());
    const QString column = SettingsRow::columnName(setting);

    // The variant's type picks the typed setter: Bool goes to setFlag, UInt to setColor, and
    // anything else to setText. Each value must then read back through the matching getter.
    switch (value.typeId()) {
    case QMetaType::Bool:
        SettingsRow::setFlag(setting, value.toBool());
        QCOMPARE(SettingsRow::flag(setting), value.toBool() ? Flag::On : Flag::Off);
        break;
    case QMetaType::UInt:
        SettingsRow::setColor(setting, value.toUInt());
        // Must return the unsigned value, even when the column holds a negative integer such as
        // -2147483648.
        QCOMPARE(SettingsRow::requiredColor(setting), value.toUInt());
        break;
    default:
        SettingsRow::setText(setting, value.toString());
        QCOMPARE(SettingsRow::text(setting), value.toString());
    }
    // Both sides are compared as text, so 11103545 and "11103545" would match. storedType on the
    // next line is what tells an integer from text.
    QCOMPARE(SettingsFixture::stored(column).toString(), stored.toString());
    QCOMPARE(storedType(column), type);
}

void TestSettings::flagReading_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Flag>("flag");
    // Only an exact "1" or "0", as text or as a number, gives On or Off. There is no trimming, so
    // " 1" is Other.
    QTest::newRow("text 1") << QVariant("1") << Flag::On;
    QTest::newRow("number 1") << QVariant(1) << Flag::On;
    QTest::newRow("text 0") << QVariant("0") << Flag::Off;
    QTest::newRow("number 0") << QVariant(0) << Flag::Off;
    // A null QVariant writes SQL NULL, which is the only way to get Missing. The empty string
    // counts as Other.
    QTest::newRow("no value") << QVariant() << Flag::Missing;
    QTest::newRow("empty") << QVariant("") << Flag::Other;
    QTest::newRow("2") << QVariant("2") << Flag::Other;
    QTest::newRow("blank before 1") << QVariant(" 1") << Flag::Other;
    QTest::newRow("yes") << QVariant("yes") << Flag::Other;
}

// A flag is told by its stored text; only "required" reads call a missing value an error.
void TestSettings::flagReading()
{
    QFETCH(QVariant, value);
    QFETCH(Flag, flag);
    TestEnv env;
    SettingsFixture::untypeColumns();
    // The same raw value goes into one text-flag column and one number-flag column, so reading
    // must not depend on the column's Kind.
    for (Setting s : {Setting::DeleteAfterMerge, Setting::SortOnOpen}) {
        SettingsFixture::writeRow({{SettingsRow::columnName(s), value}});
        // Opened after the row is written, so the read that follows sees this value.
        SettingsRow::open(DbFiles::settingsPath());
        QCOMPARE(SettingsRow::flag(s), flag);
        // Only Missing makes requiredFlag throw. Its DbError must carry exactly this description.
        if (flag == Flag::Missing) {
            try {
                SettingsRow::requiredFlag(s);
                QFAIL("no error");
            } catch (const DbError& e) {
                QCOMPARE(e.description(), QStringLiteral("无效使用 Null"));
            }
        } else {
            // For every other value, Other included, requiredFlag returns the same Flag as flag.
            QCOMPARE(SettingsRow::requiredFlag(s), flag);
        }
    }
}

// Numbers and colours: no value is none; what is no number or no colour is said apart.
void TestSettings::numberAndColorReading()
{
    TestEnv env;
    SettingsFixture::untypeColumns();
    // Each call replaces the whole row with the given columns and opens SettingsRow on it.
    const auto read = [](const SettingsFixture::Row& row) {
        SettingsFixture::writeRow(row);
        SettingsRow::open(DbFiles::settingsPath());
    };
    // Blanks around " 2 " are accepted for a number, unlike for a flag. "-2147483633" plus 2^32
    // gives 2147483663, which is 0x8000000F.
    read({{"easyshow", " 2 "}, {"mebackcolor", "&HFF0000"}, {"toolbarcolor", "-2147483633"}});
    QCOMPARE(SettingsRow::number(Setting::ListOnOpen), std::optional<double>(2));
    QCOMPARE(SettingsRow::color(Setting::BackColor), std::optional<quint32>(0xFF0000));
    QCOMPARE(SettingsRow::requiredColor(Setting::ToolbarColor), quint32(0x8000000F));

    // With all three columns null, number and color give nullopt and text gives a null QString.
    // Only requiredColor throws.
    read({{"easyshow", QVariant()}, {"mebackcolor", QVariant()}, {"toolbarcolor", QVariant()}});
    QCOMPARE(SettingsRow::number(Setting::ListOnOpen), std::nullopt);
    QCOMPARE(SettingsRow::color(Setting::BackColor), std::nullopt);
    QCOMPARE(SettingsRow::text(Setting::BackColor), QString());
    QVERIFY_THROWS_EXCEPTION(DbError, SettingsRow::requiredColor(Setting::ToolbarColor));

    // Text that is neither a number nor a colour: number throws a DbError with the type-mismatch
    // description, while color returns nullopt just as it does for null.
    read({{"easyshow", "x"}, {"mebackcolor", "12abc"}, {"toolbarcolor", "blue"}});
    try {
        SettingsRow::number(Setting::ListOnOpen);
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.description(), QStringLiteral("类型不匹配"));
    }
    QCOMPARE(SettingsRow::color(Setting::BackColor), std::nullopt);
    QCOMPARE(SettingsRow::color(Setting::ToolbarColor), std::nullopt);
    try {
        SettingsRow::requiredColor(Setting::ToolbarColor);
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.description(), QStringLiteral("类型不匹配"));
    }
}

void TestSettings::colorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("value");
    // Accepted forms: decimal, or &H hex with either letter case and an optional trailing &, with
    // blanks around allowed. A decimal must fit in 32 bits, either unsigned or as a negative
    // signed value.
    QTest::newRow("decimal") << "11103545" << true << quint32(0xA96D39);
    QTest::newRow("hex, blue first") << "&HA96D39" << true << quint32(0xA96D39);
    QTest::newRow("hex with trailing &") << "&HA96D39&" << true << quint32(0xA96D39);
    QTest::newRow("lower-case prefix") << "&h80000000" << true << quint32(0x80000000);
    // The signed value wraps: -2147483633 + 4294967296 = 2147483663 = 0x8000000F.
    QTest::newRow("system colour as signed decimal") << "-2147483633" << true << quint32(0x8000000F);
    QTest::newRow("blanks around") << " 255 " << true << quint32(255);
    // The value column is ignored for invalid rows, because colorText compares it only when valid
    // is true.
    QTest::newRow("empty") << "" << false << quint32(0);
    QTest::newRow("prefix only") << "&H" << false << quint32(0);
    QTest::newRow("trailing letters") << "12abc" << false << quint32(0);
    QTest::newRow("bad hex digit") << "&HA96D3G" << false << quint32(0);
    // Nine hex digits are rejected, since eight already fill 32 bits.
    QTest::newRow("nine hex digits") << "&H123456789" << false << quint32(0);
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
    QTest::newRow("beyond 32 bits") << "4294967296" << false << quint32(0);
    QTest::newRow("fraction") << "1.5" << false << quint32(0);
    // Only ASCII digits count, so full-width digits are rejected.
    QTest::newRow("full-width digits") << "１２" << false << quint32(0);
}

void TestSettings::colorText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, value);
    const std::optional<quint32> c = SettingsRow::parseColorText(text);
    QCOMPARE(c.has_value(), valid);
    if (valid)
        QCOMPARE(*c, value);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
