/*
 * Drives the detail window through the input window's grid and checks what it shows. Each test
 * builds a TestEnv, fills the transistor table of the user database with insertRow, and emits
 * doubleClicked on the input window's DataGrid1, which opens the detail window on the current row.
 * picture checks how a stored picture code becomes a file below the program folder, falling back
 * to pic/no.jpg; fillsEveryBoxAsStored checks every box for two records in turn; gridColumns
 * compares the caption, field and width of each column in the grids of five windows with fixed
 * lists.
 */
#include "core/dbfiles.h"
#include "core/globals.h"
#include "entry/inputwindow.h"
#include "maintenance/datacomparator.h"
#include "platform/datagrid.h"
#include "query/detailwindow.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

namespace {

// Opens the user database at DbFiles::userPath, the file whose rows the input window's grid then
// shows.
std::shared_ptr<Database> userDb()
{
    return Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
}

// The first twelve columns in Transistor::Column order: fillsEveryBoxAsStored compares box
// Transistor::Column(n - 1) with value n - 1 of a row built from this list, so the two orders must
// match.
const QStringList kColumns = {
    QStringLiteral("型号"),           QStringLiteral("生产厂家"),     QStringLiteral("制作材料"),
    QStringLiteral("性质"),           QStringLiteral("封装形式"),     QStringLiteral("极限工作电压"),
    QStringLiteral("最大电流允许值"), QStringLiteral("最大耗散功率"), QStringLiteral("最大工作频率"),
    QStringLiteral("引脚数"),         QStringLiteral("可代换的型号"), QStringLiteral("放大倍数"),
};

// A row whose twelve texts name their column and a tag, so that every box can be checked.
QVariantList rowValues(const QString& tag)
{
    // Each value is the column name followed by the tag: tag "一" gives "型号一" first and "放大倍数一"
    // last.
    QVariantList values;
    for (const QString& c : kColumns)
        values << c + tag;
    return values;
}

void insertRow(const QVariantList& twelve, const QVariant& picture, const QVariant& type,
               const QVariant& remark)
{
    // Fifteen placeholders: the twelve columns of kColumns, then picture code, component type and
    // remarks, matching the values appended below.
    QStringList marks;
    for (int i = 0; i < 15; ++i)
        marks << QStringLiteral("?");
    userDb()->exec(QStringLiteral("insert into transistor (%1, 图片代号, 元件类型, 备注) values (%2)")
                       .arg(kColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   twelve + QVariantList{picture, type, remark});
}

} // namespace

class TestRecordView : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void fillsEveryBoxAsStored();
    void emptyGridShowsNothing();
    void gridColumns_data();
    void gridColumns();
};

void TestRecordView::picture_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("file");  // below the program folder
    QTest::addColumn<bool>("userFile"); // pic/12user.jpg present
    // Blanks around the code are dropped: " 12 " leads to pic/12.jpg.
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" 12 ")) << "pic/12.jpg" << false;
    QTest::newRow("user picture") << QVariant(QStringLiteral("12user")) << "pic/12user.jpg" << true;
    // An upper-case code still leads to the lower-case file pic/12user.jpg.
    QTest::newRow("user picture, upper case")
        << QVariant(QStringLiteral("12USER")) << "pic/12user.jpg" << true;
    // With no user file the code falls back to pic/no.jpg, as do "NO", empty text, Null and a code
    // holding a path.
    QTest::newRow("user picture missing") << QVariant(QStringLiteral("12user")) << "pic/no.jpg" << false;
    QTest::newRow("NO") << QVariant(QStringLiteral("NO")) << "pic/no.jpg" << false;
    QTest::newRow("empty") << QVariant(QString()) << "pic/no.jpg" << false;
    QTest::newRow("Null") << QVariant() << "pic/no.jpg" << false;
    QTest::newRow("a path") << QVariant(QStringLiteral("../wall/1")) << "pic/no.jpg" << false;
}

void TestRecordView::picture()
{
    QFETCH(QVariant, code);
    QFETCH(QString, file);
    QFETCH(bool, userFile);
    TestEnv env;
    userDb()->exec(QStringLiteral("delete from transistor"));
    insertRow(rowValues(QString()), code, QStringLiteral("普通三极管"), QVariant());
    // The user picture exists only in rows that ask for it: pic/30.jpg is copied under that name,
    // and the copy must succeed.
    if (userFile)
        QVERIFY(
            QFile::copy(env.file(QStringLiteral("pic/30.jpg")), env.file(QStringLiteral("pic/12user.jpg"))));
    InputWindow* w = Forms::get<InputWindow>();
    // Opens the detail window on the input window's current row, here the only row.
    emit control<DataGrid>(w, "DataGrid1")->doubleClicked();
    QVERIFY(Forms::isLoaded<DetailWindow>());
    DetailWindow* x = Forms::get<DetailWindow>();
    QVERIFY(x->isVisible());
    // The path kept in globals() and the image the window shows must both come from the expected
    // file.
    QCOMPARE(globals().previewPicPath, env.file(file));
    QCOMPARE(x->picture(), QImage(env.file(file)));
}

void TestRecordView::fillsEveryBoxAsStored()
{
    TestEnv env;
    userDb()->exec(QStringLiteral("delete from transistor"));
    QVariantList first = rowValues(QStringLiteral("一"));
    first[1] = QStringLiteral("天津 "); // a trailing blank stays
    insertRow(first, QStringLiteral("5"), QStringLiteral("场效应管"), QStringLiteral("备注一"));
    QVariantList second = rowValues(QStringLiteral("二"));
    second[3] = QVariant(); // Null shows as empty text
    insertRow(second, QStringLiteral("6"), QVariant(), QVariant());
    InputWindow* w = Forms::get<InputWindow>();

    // Selects the first record through the Adodc1 binding's recordset before the double click, so
    // the detail window shows that row.
    control<RecordBinding>(w, "Adodc1")->recordset()->setPosition(0);
    emit control<DataGrid>(w, "DataGrid1")->doubleClicked();
    DetailWindow* x = Forms::get<DetailWindow>();
    // Each of the twelve boxes shows its column's text exactly as stored.
    for (int n = 1; n <= 12; ++n)
        QCOMPARE(x->fieldText(Transistor::Column(n - 1)), first.at(n - 1).toString());
    // Label14 shows the component type of the record.
    QCOMPARE(control<QLabel>(x, "Label14")->text(), QStringLiteral("场效应管"));
    QCOMPARE(x->fieldText(Transistor::Remarks), QStringLiteral("备注一"));

    // The second record leaves nothing of the first on screen.
    control<RecordBinding>(w, "Adodc1")->recordset()->setPosition(1);
    emit control<DataGrid>(w, "DataGrid1")->doubleClicked();
    for (int n = 1; n <= 12; ++n)
        QCOMPARE(x->fieldText(Transistor::Column(n - 1)), second.at(n - 1).toString());
    // The second record's Null type and remarks must clear Label14 and the remarks box instead of
    // keeping "场效应管" and "备注一"; its picture code "6" gives pic/6.jpg.
    QCOMPARE(control<QLabel>(x, "Label14")->text(), QString());
    QCOMPARE(x->fieldText(Transistor::Remarks), QString());
    QCOMPARE(globals().previewPicPath, env.file(QStringLiteral("pic/6.jpg")));
    // The input window keeps its row.
    QCOMPARE(control<RecordBinding>(w, "Adodc1")->recordset()->position(), 1);
}

void TestRecordView::emptyGridShowsNothing()
{
    TestEnv env;
    userDb()->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    emit control<DataGrid>(w, "DataGrid1")->doubleClicked();
    // With no rows the double click must not load the detail window at all.
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    QVERIFY_HOST(env.host());
}

void TestRecordView::gridColumns_data()
{
    // Each column as "heading | column | width in twips" (0: the grid's default width).
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("columns");
    // The fourteen columns both query windows show, remarks last.
    const QStringList query = {
        "型号|型号|1170",
        "生产厂家|生产厂家|1305",
        "元器件类型|元件类型|1515",
        "制作材料|制作材料|1515",
        "性质|性质|1800",
        "封装形式|封装形式|1005",
        "极限工作电压|极限工作电压|1470",
        "最大电流允许值|最大电流允许值|1575",
        "最大耗散功率|最大耗散功率|1305",
        "放大倍数|放大倍数|1005",
        "最大工作频率|最大工作频率|1305",
        "引脚数|引脚数|1005",
        "可代换的型号|可代换的型号|1800",
        "备注|备注|1515",
    };
    QTest::newRow("query window 1") << "QueryWindow1"
                                    << "DataGrid1" << query;
    QTest::newRow("query window 2") << "QueryWindow2"
                                    << "DataGrid1" << query;
    // The input window breaks its long headings in two lines; no remarks.
    QTest::newRow("input window") << "InputWindow"
                                  << "DataGrid1"
                                  << QStringList{
                                         "型号|型号|1170",
                                         "生产厂家|生产厂家|1305",
                                         "元器件类型|元件类型|1515",
                                         "制作材料|制作材料|1515",
                                         "性质|性质|1800",
                                         "封装形式|封装形式|1005",
                                         "极限工作\n电压|极限工作电压|1470",
                                         "最大电流\n允许值|最大电流允许值|1575",
                                         "最大耗散\n功率|最大耗散功率|1305",
                                         "放大倍数|放大倍数|1005",
                                         "最大工作\n频率|最大工作频率|1305",
                                         "引脚数|引脚数|1005",
                                         "可代换的\n型号|可代换的型号|1800",
                                     };
    // The comparator's grids show the first thirteen columns, without remarks, at the default
    // width: section 0 to 1 keeps "heading|column", so "型号|型号|1170" becomes "型号|型号|0".
    QStringList comparator;
    for (const QString& c : query.mid(0, 13))
        comparator << c.section(QLatin1Char('|'), 0, 1) + QStringLiteral("|0");
    QTest::newRow("comparator, source") << "DataComparator"
                                        << "DataGrid1" << comparator;
    QTest::newRow("comparator, target") << "DataComparator"
                                        << "DataGrid2" << comparator;
    // The detail window's replacements grid takes the same thirteen and drops entry 2, 元器件类型,
    // leaving twelve.
    QStringList replacements = query.mid(0, 13);
    replacements.removeAt(2); // no component type
    QTest::newRow("detail window, replacements") << "DetailWindow"
                                                 << "DataGrid1" << replacements;
}

void TestRecordView::gridColumns()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(QStringList, columns);
    TestEnv env;
    // Any window name other than the four tested falls through to the detail window.
    QWidget* w = nullptr;
    if (window == QLatin1String("QueryWindow1"))
        w = Forms::get<QueryWindow1>();
    else if (window == QLatin1String("QueryWindow2"))
        w = Forms::get<QueryWindow2>();
    else if (window == QLatin1String("InputWindow"))
        w = Forms::get<InputWindow>();
    else if (window == QLatin1String("DataComparator"))
        w = Forms::get<DataComparator>();
    else
        w = Forms::get<DetailWindow>();
    QStringList shown;
    for (const RecordsetModel::Column& c : control<DataGrid>(w, grid)->model()->columns())
        shown << QStringLiteral("%1|%2|%3").arg(c.caption, c.field).arg(c.widthTwips);
    QCOMPARE(shown, columns);
}

// QTEST_MAIN creates the application object the windows need, where the records test needs none
// and uses QTEST_GUILESS_MAIN.
QTEST_MAIN(TestRecordView)
#include "tst_recordview.moc"
