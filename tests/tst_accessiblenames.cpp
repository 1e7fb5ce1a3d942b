// What a screen reader says for the controls of each window: one table per window of a control, the
// name expected and, where it matters, the role.
#include "core/globals.h"
#include "entry/codetablewindow.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "maintenance/comparatorfilechooser.h"
#include "maintenance/datacomparator.h"
#include "maintenance/exportwindow.h"
#include "maintenance/mergewindow.h"
#include "parametric/parametricquerywindow.h"
#include "query/detailwindow.h"
#include "query/picturepreview.h"
#include "query/querywindow1.h"
#include "query/querywindow2.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/indicatorshape.h"
#include "platform/messagedialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace {
// One row of a naming table: a control, the name a screen reader should speak for it, and
// optionally the role it must have.
struct Named
{
    QObject* control;
    const char* name;
    QAccessible::Role role = QAccessible::NoRole; // NoRole: any
};

QString spokenName(QObject* control)
{
    // The control's accessible Name text, which is what a screen reader announces as its name.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// The rows whose control is named otherwise, or has another role, each with what it has; empty
// when all agree.
QStringList misnamed(std::initializer_list<Named> table)
{
    // Every mismatch adds a line named by the control's objectName, so comparing the result with
    // an empty list shows all wrong rows at once rather than only the first.
    QStringList wrong;
    for (const Named& row : table) {
        const QString expected = QString::fromUtf8(row.name);
        const QString actual = spokenName(row.control);
        if (actual != expected)
            wrong << QStringLiteral("%1: \"%2\", expected \"%3\"")
                         .arg(row.control->objectName(), actual, expected);
        // The role is checked separately from the name, so one row can add two lines. Roles are
        // printed as their enum numbers.
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(row.control)->role();
        if (row.role != QAccessible::NoRole && role != row.role)
            wrong << QStringLiteral("%1: role %2, expected %3")
                         .arg(row.control->objectName())
                         .arg(role)
                         .arg(row.role);
    }
    return wrong;
}

// The text a screen reader reads of a control through the Text interface, which Qt's bridge
// exports for an interface that has one; null when it has none.
std::optional<QString> exportedText(QObject* control)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(control)->textInterface();
    if (!text)
        return std::nullopt;
    // Reads the whole text, from offset 0 through characterCount().
    return text->text(0, text->characterCount());
}
} // namespace

// Each test function gets a fresh TestEnv from init() and loses it in cleanup(), so the windows,
// settings and host never carry over from one test to the next.
class TestAccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolbars();
    void queryWindows();
    void parametricQueryWindow();
    void inputWindow();
    void detailWindow();
    void simpleWindow();
    void mergeWindow();
    void comparatorAndFileChooser();
    void exportWindow();
    void codeTableWindow();
    void aboutBoxAndPictureBrowser();
    void messageBoxes();
    void dropDownListsGiveTheirItem();
    void editableDropDownListGivesItsTextThroughItsBox();

private:
    // Held by pointer so that init() can build a new environment for every test function.
    std::unique_ptr<TestEnv> m_env;
};

void TestAccessibleNames::init()
{
    m_env = std::make_unique<TestEnv>();
    // Fails the test at once when the temporary program folder could not be made.
    QVERIFY(m_env->isValid());
}

void TestAccessibleNames::cleanup()
{
    // Destroying the TestEnv discards every window the test loaded and restores the hooks.
    m_env.reset();
}

void TestAccessibleNames::toolbars()
{
    // Starts the toolbar unpinned, which the pin checks further down rely on.
    SettingsFixture::writeRow({{"toolbfix", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Rows without a role accept any role; a role is given only where it is part of what is being
    // tested.
    QCOMPARE(misnamed({
                 {control<QWidget>(m, "Picture1"), "主工具栏", QAccessible::ToolBar},
                 {control<QWidget>(m, "Picture2"), "侧边工具栏", QAccessible::ToolBar},
                 // A button that opens a menu says so.
                 {control<AxButton>(m, "axButton1"), "查询窗体", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton2"), "视图", QAccessible::ButtonDropDown},
                 {control<AxButton>(m, "axButton3"), "合并与导出数据", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton4"), "数据输入", QAccessible::Button},
                 {control<AxButton>(m, "axButton9"), "系统设置", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton5"), "帮助", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton10"), "查询1"},
                 {control<AxButton>(m, "axButton11"), "查询2"},
                 {control<AxButton>(m, "axButton12"), "输入"},
                 {control<AxButton>(m, "axButton6"), "关闭全部窗口"},
                 {control<AxButton>(m, "axButton7"), "最小化全部窗口"},
                 {control<AxButton>(m, "axButton8"), "最大化全部窗口"},
                 {control<AxButton>(m, "axButton13"), "固定工具栏"},
                 {control<AxButton>(m, "axButton14"), "查询窗体1"},
                 {control<AxButton>(m, "axButton15"), "查询窗体2"},
                 {control<AxButton>(m, "axButton23"), "启用简单窗体"},
                 {control<AxButton>(m, "axButton16"), "数据输入窗体"},
                 {control<AxButton>(m, "axButton21"), "数据比较器"},
                 {control<AxButton>(m, "axButton17"), "合并导出数据库", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton18"), "高级查询", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton20"), "系统设置", QAccessible::ButtonMenu},
                 {control<AxButton>(m, "axButton19"), "退出程序"},
                 {m, "Quarvel"},
             }),
             QStringList());
    // The yellow bar between the menus and the task buttons only divides them.
    QAccessibleInterface* divider = QAccessible::queryAccessibleInterface(control<AxButton>(m, "axButton22"));
    // The divider is a Separator that is not focusable, so the Tab key passes over it.
    QCOMPARE(divider->role(), QAccessible::Separator);
    QVERIFY(!divider->state().focusable);
    QVERIFY(QAccessible::queryAccessibleInterface(control<AxButton>(m, "axButton1"))->state().hasPopup);
    // Screen readers on Linux never get that state: the description says it.
    const auto description = [m](const char* name) {
        return QAccessible::queryAccessibleInterface(control<AxButton>(m, name))
            ->text(QAccessible::Description);
    };
    // The ButtonMenu buttons say "打开菜单", the ButtonDropDown one says to press the Down key, and a
    // plain button has no description.
    QCOMPARE(description("axButton1"), QStringLiteral("打开菜单"));
    QCOMPARE(description("axButton18"), QStringLiteral("打开菜单"));
    QCOMPARE(description("axButton2"), QStringLiteral("按向下键打开菜单"));
    QCOMPARE(description("axButton4"), QString());
    // The pin tells whether the toolbar is pinned; its symbol stays its caption.
    QAccessibleInterface* pin = QAccessible::queryAccessibleInterface(control<AxButton>(m, "axButton13"));
    // Unpinned at first because of toolbfix "0"; one click pins it and sets the checked state.
    QVERIFY(!pin->state().checked);
    control<AxButton>(m, "axButton13")->click();
    QVERIFY(pin->state().checked);
    // After pinning, the caption is still the symbol; the checked state carries the meaning.
    QCOMPARE(control<AxButton>(m, "axButton13")->text(), QStringLiteral("★ "));
    QCOMPARE(QAccessible::queryAccessibleInterface(m)->role(), QAccessible::Window);
}

void TestAccessibleNames::queryWindows()
{
    QueryWindow1* q = Forms::get<QueryWindow1>();
    auto* grid = control<DataGrid>(q, "DataGrid1");
    // The caption is set by hand, and the grid's view takes it as its name.
    grid->setCaption(QStringLiteral("系统数据库 [3] 条数据"));
    QCOMPARE(misnamed({
                 {control<QLineEdit>(q, "Text1"), "按型号查询："},
                 {grid->view(), "系统数据库 [3] 条数据"},
             }),
             QStringList());
    // The query type list is named by what it chooses, not by the type chosen.
    QueryWindow2* q2 = Forms::get<QueryWindow2>();
    // First confirms that the list shows 元器件型号, so the name check below shows the list is named
    // "查询条件" and not after its item.
    QCOMPARE(control<QComboBox>(q2, "Combo1")->currentText(), QStringLiteral("元器件型号"));
    QCOMPARE(misnamed({
                 {control<QComboBox>(q2, "Combo1"), "查询条件", QAccessible::ComboBox},
                 {control<QLineEdit>(q2, "Text1"), "要查询的元器件型号", QAccessible::EditableText},
             }),
             QStringList());
    // The chosen item is given as the list's Value instead.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(control<QComboBox>(q2, "Combo1"))->text(QAccessible::Value),
        QStringLiteral("元器件型号"));
}

void TestAccessibleNames::parametricQueryWindow()
{
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    // Kept for the checked-state part at the end of this test.
    auto* keywordToggle = control<AxButton>(w, "axButton6");
    QCOMPARE(misnamed({
                 {control<QLineEdit>(w, "Text2"), "极限工作电压的下限"},
                 {control<QPushButton>(w, "Command4"), "极限工作电压下限的单位"},
                 {control<QComboBox>(w, "Combo1"), "极限工作电压的比较符"},
                 {control<QLineEdit>(w, "Text4"), "极限工作电压"},
                 {control<QPushButton>(w, "Command5"), "极限工作电压的单位"},
                 {control<AxButton>(w, "axButton2"), "极限工作电压"},
                 {control<AxButton>(w, "axButton4"), "最大工作频率"},
                 {control<AxButton>(w, "axButton3"), "最大电流允许值"},
                 {control<AxButton>(w, "axButton5"), "最大耗散功率"},
                 {keywordToggle, "模糊查找"},
                 {control<QLineEdit>(w, "Text9"), "在此输入开始关键字："},
                 {control<AxButton>(w, "axButton1"), "选择查询条件"},
                 {control<QPushButton>(w, "Command9"), "开始查询"},
             }),
             QStringList());
    // An operator box keeps its name once an operator is chosen; the operator is its value.
    auto* voltageOperator = control<QComboBox>(w, "Combo1");
    // Index 1 is the ">" that the Value check below expects.
    voltageOperator->setCurrentIndex(1);
    QCOMPARE(misnamed({{voltageOperator, "极限工作电压的比较符", QAccessible::ComboBox}}), QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(voltageOperator)->text(QAccessible::Value),
             QStringLiteral(">"));

    // A toggle is on while its indicator is green.
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(keywordToggle);
    QCOMPARE(toggle->role(), QAccessible::CheckBox);
    QVERIFY(!toggle->state().checked);
    keywordToggle->click();
    // 65280 is 0x00FF00, the green the comment speaks of; the toggle reports checked while its
    // indicator has this colour.
    QCOMPARE(control<IndicatorShape>(w, "Shape5")->fillColor(), 65280u);
    QVERIFY(toggle->state().checked);
    // A second click turns the toggle off again.
    keywordToggle->click();
    QVERIFY(!toggle->state().checked);
}

void TestAccessibleNames::inputWindow()
{
    // The table mixes combo boxes, line boxes, buttons and the views of two grids; both close
    // buttons are expected to be named "关闭".
    InputWindow* w = Forms::get<InputWindow>();
    // The unit boxes hold "V", "A", "W" and "MHZ" from the start: they are named after their field.
    QCOMPARE(misnamed({
                 {control<QComboBox>(w, "Combo2"), "封装形式", QAccessible::ComboBox},
                 {control<QLineEdit>(w, "Text4"), "封装图片代号"},
                 {control<QComboBox>(w, "Combo3"), "极限工作电压的单位", QAccessible::ComboBox},
                 {control<QComboBox>(w, "Combo4"), "最大电流允许值的单位"},
                 {control<QComboBox>(w, "Combo5"), "最大耗散功率的单位"},
                 {control<QComboBox>(w, "Combo6"), "最大工作频率的单位"},
                 {control<QPushButton>(w, "xpb1"), "关闭"},
                 {control<QPushButton>(w, "xpb2"), "关闭"},
                 {control<DataGrid>(w, "DataGrid2")->view(), "生产厂家"},
                 {control<DataGrid>(w, "DataGrid3")->view(), "特性解析"},
             }),
             QStringList());
    // An opened list is heard by the name of its drop-down list.
    auto* unit = control<QComboBox>(w, "Combo3");
    // The popup may become visible only after events are processed, so QTRY_VERIFY polls until it
    // is.
    unit->showPopup();
    QTRY_VERIFY(unit->view()->isVisible());
    QCOMPARE(spokenName(unit->view()), QStringLiteral("极限工作电压的单位"));
    // Closes the list again before the test ends.
    unit->hidePopup();
}

void TestAccessibleNames::detailWindow()
{
    DetailWindow* d = Forms::get<DetailWindow>();
    // Each field is named by its label, colon included; the text view RBox1 must be EditableText,
    // and the picture of PicturePreview must be a Graphic.
    QCOMPARE(misnamed({
                 {control<QWidget>(d, "Text1"), "型号："},
                 {control<QWidget>(d, "Text2"), "生产厂家："},
                 {control<QWidget>(d, "Text3"), "制作材料："},
                 {control<QWidget>(d, "Text4"), "性质："},
                 {control<QWidget>(d, "Text5"), "封装形式："},
                 {control<QWidget>(d, "Text6"), "极限工作电压："},
                 {control<QWidget>(d, "Text7"), "最大电流允许值："},
                 {control<QWidget>(d, "Text8"), "最大耗散功率："},
                 {control<QWidget>(d, "Text12"), "放大倍数："},
                 {control<QWidget>(d, "Text9"), "最大工作频率："},
                 {control<QWidget>(d, "Text10"), "引脚数："},
                 {control<QWidget>(d, "Text13"), "备注："},
                 {control<QWidget>(d, "Text11"), "可代换的型号："},
                 {control<QWidget>(d, "RBox1"), "文本方式查看", QAccessible::EditableText},
                 {control<QLabel>(d, "Image1"), "外形视图"},
                 {control<QLabel>(Forms::get<PicturePreview>(), "Image1"), "外形视图", QAccessible::Graphic},
             }),
             QStringList());
}

void TestAccessibleNames::simpleWindow()
{
    SimpleWindow* e = Forms::get<SimpleWindow>();
    // Text13, the search box, is named by what it searches, and the two arrow buttons by where
    // they move.
    QCOMPARE(misnamed({
                 {control<QWidget>(e, "Text1"), "型号："},
                 {control<QWidget>(e, "Text2"), "生产厂家："},
                 {control<QWidget>(e, "Text3"), "制作材料："},
                 {control<QWidget>(e, "Text4"), "性质："},
                 {control<QWidget>(e, "Text5"), "封装形式："},
                 {control<QWidget>(e, "Text6"), "极限工作电压："},
                 {control<QWidget>(e, "Text7"), "最大电流允许值："},
                 {control<QWidget>(e, "Text8"), "最大耗散功率："},
                 {control<QWidget>(e, "Text9"), "放大倍数："},
                 {control<QWidget>(e, "Text10"), "最大工作频率："},
                 {control<QWidget>(e, "Text11"), "引脚数："},
                 {control<QWidget>(e, "Text12"), "可代换型号："},
                 {control<QWidget>(e, "Text14"), "备注："},
                 {control<QWidget>(e, "Text13"), "要查询的元器件型号"},
                 {control<QPushButton>(e, "Command3"), "上一条数据"},
                 {control<QPushButton>(e, "Command4"), "下一条数据"},
             }),
             QStringList());
    // The symbols stay the arrows' captions.
    QCOMPARE(control<QPushButton>(e, "Command3")->text(), QStringLiteral("▲"));
}

void TestAccessibleNames::mergeWindow()
{
    MergeWindow* w = Forms::get<MergeWindow>();
    // The mode is set first because the source row's caption, and with it its names, depends on
    // it.
    w->setMergeMode();
    QCOMPARE(misnamed({
                 {control<QLineEdit>(w, "Text1"), "用户数据库"},
                 {control<QPushButton>(w, "Command1"), "浏览用户数据库"},
                 {control<QLineEdit>(w, "Text2"), "系统数据库"},
                 {control<QPushButton>(w, "Command2"), "浏览系统数据库"},
                 {control<QWidget>(w, "PB"), "合并、升级进度", QAccessible::ProgressBar},
             }),
             QStringList());
    // The source row's caption changes with the mode, and its names with it.
    w->setUpgradeMode();
    // Only the source row changes name in upgrade mode, so only it is checked again.
    QCOMPARE(misnamed({
                 {control<QLineEdit>(w, "Text1"), "目标数据库"},
                 {control<QPushButton>(w, "Command1"), "浏览目标数据库"},
             }),
             QStringList());
}

void TestAccessibleNames::comparatorAndFileChooser()
{
    DataComparator* c = Forms::get<DataComparator>();
    QCOMPARE(misnamed({
                 {control<AxButton>(c, "axButton1"), "比较数据库"},
                 {control<AxButton>(c, "axButton5"), "导入一条数据"},
                 {control<AxButton>(c, "axButton7"), "删除一条数据"},
                 {control<AxButton>(c, "axButton8"), "全部删除"},
                 {control<AxButton>(c, "axButton9"), "恢复"},
                 {control<DataGrid>(c, "DataGrid1")->view(), "原数据库"},
                 {control<DataGrid>(c, "DataGrid2")->view(), "目标数据库"},
                 {control<QWidget>(c, "Picture2"), "数据库比较操作", QAccessible::ToolBar},
             }),
             QStringList());
    // The button's caption is the symbol ">", while its spoken name is "导入一条数据".
    QCOMPARE(control<AxButton>(c, "axButton5")->text(), QStringLiteral(">"));
    // The bar between the grids tells whether its buttons show.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(control<QWidget>(c, "Picture2"));
    // The bar is focusable and collapsed at first; openSplitter() turns it to expanded.
    QVERIFY(bar->state().focusable && bar->state().collapsed && !bar->state().expanded);
    c->openSplitter();
    QVERIFY(bar->state().expanded && !bar->state().collapsed);

    ComparatorFileChooser* f = Forms::get<ComparatorFileChooser>();
    // The file chooser's boxes are named by their labels and its browse buttons by what they look
    // for.
    QCOMPARE(misnamed({
                 {control<QLineEdit>(f, "Text1"), "原数据库位置："},
                 {control<QPushButton>(f, "Command1"), "浏览原数据库"},
                 {control<QLineEdit>(f, "Text2"), "目的数据库位置："},
                 {control<QPushButton>(f, "Command2"), "浏览目的数据库"},
             }),
             QStringList());
}

void TestAccessibleNames::exportWindow()
{
    ExportWindow* w = Forms::get<ExportWindow>();
    // Only the two path boxes of the export window are checked.
    QCOMPARE(misnamed({
                 {control<QLineEdit>(w, "Text1"), "原数据库位置："},
                 {control<QLineEdit>(w, "Text2"), "目的数据库位置："},
             }),
             QStringList());
}

void TestAccessibleNames::codeTableWindow()
{
    CodeTableWindow* w = Forms::get<CodeTableWindow>();
    // The tab widget is a Pane named "代码表", while tab page 1 is named after its tab.
    QCOMPARE(misnamed({
                 {control<DataGrid>(w, "DataGrid2")->view(), "添加晶体管生产厂家"},
                 {control<DataGrid>(w, "DataGrid3")->view(), "添加晶体管特性"},
                 {control<QTabWidget>(w, "SSTab1"), "代码表", QAccessible::Pane},
                 {control<QTabWidget>(w, "SSTab1")->widget(1), "添加晶体管特性"},
             }),
             QStringList());
}

void TestAccessibleNames::aboutBoxAndPictureBrowser()
{
    // Set before the splash window is fetched, so the name "Logo" and the Image1 name are checked
    // in its about-box state.
    globals().splashIsAboutBox = true;
    SplashWindow* about = Forms::get<SplashWindow>();
    PictureBrowser* browser = Forms::get<PictureBrowser>();
    // The picture names carry the number passed to control(): 12 gives "图片12" and 3 gives "用户图片3".
    QCOMPARE(misnamed({
                 {about, "Logo"},
                 {control<QLabel>(about, "Image1"), "Quarvel 晶体管数据手册"},
                 {control<QLabel>(browser, "Image1", 12), "图片12", QAccessible::Graphic},
                 {control<QLabel>(browser, "Image2", 3), "用户图片3", QAccessible::Graphic},
                 {control<QTabWidget>(browser, "SSTab1"), "图片", QAccessible::Pane},
             }),
             QStringList());
    // A picture can take keyboard focus, so a screen reader user can reach it.
    QVERIFY(QAccessible::queryAccessibleInterface(control<QLabel>(browser, "Image1", 12))->state().focusable);
}

// A message box is an alert named by its title that says its prompt; a long prompt's scrolling area,
// a stop of the Tab key, is named too.
void TestAccessibleNames::messageBoxes()
{
    // The box is never shown; its accessible interface is queried directly.
    MessageDialog box(QStringLiteral("您确定要退出程序吗？"), Mb::Buttons::OKCancel, Mb::Icon::Warning,
                      QStringLiteral("提示"));
    // The title is the alert's name, and the prompt is its Description.
    QCOMPARE(misnamed({{&box, "提示", QAccessible::AlertMessage}}), QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description),
             QStringLiteral("您确定要退出程序吗？"));

    QStringList lines;
    // 200 lines make the prompt long enough for the box to use a scroll area.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("记录 %1 已经存在").arg(i);
    MessageDialog report(lines.join(QLatin1Char('\n')), Mb::Buttons::OKOnly, Mb::Icon::Information,
                         QStringLiteral("提示"));
    QVERIFY(report.scrollArea());
    // The scroll area must be a Tab stop, so the long text can be reached and scrolled from the
    // keyboard.
    QVERIFY(report.scrollArea()->focusPolicy() & Qt::TabFocus);
    QCOMPARE(misnamed({{report.scrollArea(), "消息全文"}}), QStringList());
}

// Every drop-down list is named by its label and gives its current item as text, which the bridge
// exports and Orca reads as the list's value (Qt 6.4 passes a combo box's value on to nothing).
void TestAccessibleNames::dropDownListsGiveTheirItem()
{
    InputWindow* input = Forms::get<InputWindow>();
    // These indexes select the items the table below expects: Ge-NPN, ">" and "～".
    control<QComboBox>(input, "Combo1")->setCurrentIndex(2);
    control<QComboBox>(input, "Combo7")->setCurrentIndex(1);
    ParametricQueryWindow* parametric = Forms::get<ParametricQueryWindow>();
    control<QComboBox>(parametric, "Combo2")->setCurrentIndex(6);
    // A local table of each list, its expected name and its current item's text.
    const struct
    {
        QComboBox* list;
        const char* name;
        const char* item;
    } rows[] = {
        {control<QComboBox>(input, "Combo1"), "制作材料", "Ge-NPN"},
        {control<QComboBox>(input, "Combo3"), "极限工作电压的单位", "V"},
        {control<QComboBox>(input, "Combo6"), "最大工作频率的单位", "MHZ"},
        {control<QComboBox>(input, "Combo7"), "极限工作电压的比较符", ">"},
        {control<QComboBox>(input, "Combo9"), "最大耗散功率的比较符", ""},
        {control<QComboBox>(parametric, "Combo2"), "最大工作频率的比较符", "～"},
        {control<QComboBox>(Forms::get<QueryWindow2>(), "Combo1"), "查询条件", "元器件型号"},
    };
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        QCOMPARE(spokenName(row.list), name);
        // Comparing optionals means a list without a text interface fails here as well as one with
        // the wrong text.
        QCOMPARE(exportedText(row.list), std::optional(QString::fromUtf8(row.item)));
        // The label stays with the list as its name, also for a reader that takes the name of a
        // list with a label relation for its item.
        QCOMPARE(QAccessible::queryAccessibleInterface(row.list)->role(), QAccessible::ComboBox);
    }
    // The text follows the item.
    control<QComboBox>(input, "Combo3")->setCurrentIndex(3);
    // After index 3 is chosen, the exported text follows the list and becomes "KV".
    QCOMPARE(exportedText(control<QComboBox>(input, "Combo3")), std::optional(QStringLiteral("KV")));
}

// An editable list has no text of its own: its line box, a child, gives it, as Orca looks for it.
void TestAccessibleNames::editableDropDownListGivesItsTextThroughItsBox()
{
    // Installed before the list's accessible interface is first queried.
    installControlAccessibles();
    QComboBox list;
    list.setEditable(true);
    list.addItems({QStringLiteral("2N3055"), QStringLiteral("2N2222")});
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&list);
    // The editable list itself exports no text interface.
    QVERIFY(!box->textInterface());
    // It has two children, and the second one, index 1, is the line box.
    QCOMPARE(box->childCount(), 2);
    QAccessibleInterface* line = box->child(1);
    QCOMPARE(line->role(), QAccessible::EditableText);
    // The first item added becomes current, and the line box exports its text.
    QCOMPARE(exportedText(list.lineEdit()), std::optional(QStringLiteral("2N3055")));
    // The list's Value still gives the same item text.
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("2N3055"));
}

// QTEST_MAIN provides a main() that creates the application object and runs every private slot as
// a test.
QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
