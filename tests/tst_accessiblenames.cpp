// What a screen reader says for the controls of each window: one table per window of a control and
// the name expected.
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
#include "query/querywindow1.h"
#include "query/simplewindow.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/indicatorshape.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
struct Named
{
    QObject* control;
    const char* name;
};

QString spokenName(QObject* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// The rows whose control is named otherwise, each with the name it has; empty when all agree.
QStringList misnamed(std::initializer_list<Named> table)
{
    QStringList wrong;
    for (const Named& row : table) {
        const QString expected = QString::fromUtf8(row.name);
        const QString actual = spokenName(row.control);
        if (actual != expected)
            wrong << QStringLiteral("%1: \"%2\", expected \"%3\"")
                         .arg(row.control->objectName(), actual, expected);
    }
    return wrong;
}
} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolbars();
    void queryWindow1();
    void parametricQueryWindow();
    void inputWindow();
    void detailWindow();
    void simpleWindow();
    void mergeWindow();
    void comparatorAndFileChooser();
    void exportWindow();
    void codeTableWindow();
    void aboutBoxAndPictureBrowser();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestAccessibleNames::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
}

void TestAccessibleNames::cleanup()
{
    m_env.reset();
}

void TestAccessibleNames::toolbars()
{
    SettingsFixture::writeRow({{"toolbfix", "0"}});
    MainWindow* m = Forms::get<MainWindow>();
    QCOMPARE(misnamed({
                 {m->windowsMenuButton, "查询窗体"},
                 {m->viewButton, "视图"},
                 {m->mergeExportMenuButton, "合并与导出数据"},
                 {m->inputButton, "数据输入"},
                 {m->settingsMenuButton, "系统设置"},
                 {m->helpMenuButton, "帮助"},
                 {m->query1TaskButton, "查询1"},
                 {m->query2TaskButton, "查询2"},
                 {m->inputTaskButton, "输入"},
                 {m->closeAllButton, "关闭全部窗口"},
                 {m->minimiseAllButton, "最小化全部窗口"},
                 {m->maximiseAllButton, "最大化全部窗口"},
                 {m->pinButton, "固定工具栏"},
                 {m->sideQuery1Button, "查询窗体1"},
                 {m->sideQuery2Button, "查询窗体2"},
                 {m->sideSimpleWindowButton, "启用简单窗体"},
                 {m->sideInputButton, "数据输入窗体"},
                 {m->sideComparatorButton, "数据比较器"},
                 {m->sideMergeExportButton, "合并导出数据库"},
                 {m->sideAdvancedQueryButton, "高级查询"},
                 {m->sideSettingsButton, "系统设置"},
                 {m->sideExitButton, "退出程序"},
                 {m, "Quarvel"},
             }),
             QStringList());
    // The yellow bar between the menus and the task buttons only divides them.
    QCOMPARE(QAccessible::queryAccessibleInterface(m->taskDivider)->role(), QAccessible::Separator);
    // The pin tells whether the toolbar is pinned; its symbol stays its caption.
    QAccessibleInterface* pin = QAccessible::queryAccessibleInterface(m->pinButton);
    QVERIFY(!pin->state().checked);
    m->pinButton->click();
    QVERIFY(pin->state().checked);
    QCOMPARE(m->pinButton->text(), QStringLiteral("★ "));
    QCOMPARE(QAccessible::queryAccessibleInterface(m)->role(), QAccessible::Window);
}

void TestAccessibleNames::queryWindow1()
{
    QueryWindow1* q = Forms::get<QueryWindow1>();
    q->grid->setCaption(QStringLiteral("系统数据库 [3] 条数据"));
    QCOMPARE(misnamed({
                 {q->modelEdit, "按型号查询："},
                 {q->grid->view(), "系统数据库 [3] 条数据"},
             }),
             QStringList());
}

void TestAccessibleNames::parametricQueryWindow()
{
    ParametricQueryWindow* w = Forms::get<ParametricQueryWindow>();
    const ParametricQueryWindow::CriterionControls& voltage = w->controls(ParametricQuery::Voltage);
    QCOMPARE(misnamed({
                 {voltage.lowEdit, "极限工作电压的下限"},
                 {voltage.lowUnitButton, "极限工作电压下限的单位"},
                 {voltage.operatorBox, "极限工作电压的比较符"},
                 {voltage.valueEdit, "极限工作电压"},
                 {voltage.valueUnitButton, "极限工作电压的单位"},
                 {voltage.toggle, "极限工作电压"},
                 {w->controls(ParametricQuery::Frequency).toggle, "最大工作频率"},
                 {w->controls(ParametricQuery::Current).toggle, "最大电流允许值"},
                 {w->controls(ParametricQuery::Power).toggle, "最大耗散功率"},
                 {w->keywordToggle, "模糊查找"},
                 {w->keywordEdit, "在此输入开始关键字："},
                 {w->criteriaMenuButton, "选择查询条件"},
                 {w->runButton, "开始查询"},
             }),
             QStringList());
    // A toggle is on while its indicator is green.
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(w->keywordToggle);
    QCOMPARE(toggle->role(), QAccessible::CheckBox);
    QVERIFY(!toggle->state().checked);
    w->keywordToggle->click();
    QCOMPARE(w->keywordIndicator->FillColor(), 65280u);
    QVERIFY(toggle->state().checked);
    w->keywordToggle->click();
    QVERIFY(!toggle->state().checked);
}

void TestAccessibleNames::inputWindow()
{
    InputWindow* w = Forms::get<InputWindow>();
    QCOMPARE(misnamed({
                 {control<QPushButton>(w, "xpb1"), "关闭"},
                 {control<QPushButton>(w, "xpb2"), "关闭"},
                 {control<DataGrid>(w, "DataGrid2")->view(), "生产厂家"},
                 {control<DataGrid>(w, "DataGrid3")->view(), "特性解析"},
             }),
             QStringList());
}

void TestAccessibleNames::detailWindow()
{
    DetailWindow* d = Forms::get<DetailWindow>();
    QCOMPARE(misnamed({
                 {d->modelBox, "型号："},
                 {d->makerBox, "生产厂家："},
                 {d->materialBox, "制作材料："},
                 {d->characteristicBox, "性质："},
                 {d->packageBox, "封装形式："},
                 {d->voltageBox, "极限工作电压："},
                 {d->currentBox, "最大电流允许值："},
                 {d->powerBox, "最大耗散功率："},
                 {d->gainBox, "放大倍数："},
                 {d->frequencyBox, "最大工作频率："},
                 {d->pinsBox, "引脚数："},
                 {d->remarksBox, "备注："},
                 {d->replacementsBox, "可代换的型号："},
             }),
             QStringList());
}

void TestAccessibleNames::simpleWindow()
{
    SimpleWindow* e = Forms::get<SimpleWindow>();
    QCOMPARE(misnamed({
                 {e->modelBox, "型号："},
                 {e->makerBox, "生产厂家："},
                 {e->materialBox, "制作材料："},
                 {e->characteristicBox, "性质："},
                 {e->packageBox, "封装形式："},
                 {e->voltageBox, "极限工作电压："},
                 {e->currentBox, "最大电流允许值："},
                 {e->powerBox, "最大耗散功率："},
                 {e->gainBox, "放大倍数："},
                 {e->frequencyBox, "最大工作频率："},
                 {e->pinsBox, "引脚数："},
                 {e->replacementsBox, "可代换型号："},
                 {e->remarksBox, "备注："},
                 {e->modelEdit, "要查询的元器件型号"},
                 {e->previousButton, "上一条数据"},
                 {e->nextButton, "下一条数据"},
             }),
             QStringList());
    // The symbols stay the arrows' captions.
    QCOMPARE(e->previousButton->text(), QStringLiteral("▲"));
}

void TestAccessibleNames::mergeWindow()
{
    MergeWindow* w = Forms::get<MergeWindow>();
    w->setMergeMode();
    QCOMPARE(misnamed({
                 {w->sourcePathEdit, "用户数据库"},
                 {w->sourceBrowseButton, "浏览用户数据库"},
                 {w->targetPathEdit, "系统数据库"},
                 {w->targetBrowseButton, "浏览系统数据库"},
             }),
             QStringList());
    // The source row's caption changes with the mode, and its names with it.
    w->setUpgradeMode();
    QCOMPARE(misnamed({
                 {w->sourcePathEdit, "目标数据库"},
                 {w->sourceBrowseButton, "浏览目标数据库"},
             }),
             QStringList());
}

void TestAccessibleNames::comparatorAndFileChooser()
{
    DataComparator* c = Forms::get<DataComparator>();
    QCOMPARE(misnamed({
                 {c->chooseFilesButton, "比较数据库"},
                 {c->importButton, "导入一条数据"},
                 {c->deleteOneButton, "删除一条数据"},
                 {c->deleteAllButton, "全部删除"},
                 {c->restoreButton, "恢复"},
                 {c->sourceGrid->view(), "原数据库"},
                 {c->targetGrid->view(), "目标数据库"},
             }),
             QStringList());
    QCOMPARE(c->importButton->text(), QStringLiteral(">"));

    ComparatorFileChooser* f = Forms::get<ComparatorFileChooser>();
    QCOMPARE(misnamed({
                 {f->sourcePathEdit, "原数据库位置："},
                 {f->sourceBrowseButton, "浏览原数据库"},
                 {f->targetPathEdit, "目的数据库位置："},
                 {f->targetBrowseButton, "浏览目的数据库"},
             }),
             QStringList());
}

void TestAccessibleNames::exportWindow()
{
    ExportWindow* w = Forms::get<ExportWindow>();
    QCOMPARE(misnamed({
                 {w->sourcePathEdit, "原数据库位置："},
                 {w->destinationPathEdit, "目的数据库位置："},
             }),
             QStringList());
}

void TestAccessibleNames::codeTableWindow()
{
    CodeTableWindow* w = Forms::get<CodeTableWindow>();
    QCOMPARE(misnamed({
                 {control<DataGrid>(w, "DataGrid2")->view(), "添加晶体管生产厂家"},
                 {control<DataGrid>(w, "DataGrid3")->view(), "添加晶体管特性"},
             }),
             QStringList());
}

void TestAccessibleNames::aboutBoxAndPictureBrowser()
{
    globals().splashIsAboutBox = true;
    SplashWindow* about = Forms::get<SplashWindow>();
    PictureBrowser* browser = Forms::get<PictureBrowser>();
    QCOMPARE(misnamed({
                 {about, "Logo"},
                 {about->picture, "Quarvel 晶体管数据手册"},
                 {control<QLabel>(browser, "Image1", 12), "图片12"},
                 {control<QLabel>(browser, "Image2", 3), "用户图片3"},
             }),
             QStringList());
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
