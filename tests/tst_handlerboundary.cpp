#include "platform/forms.h"
#include "query/querywindow1.h"
#include "shell/mainwindow.h"
#include "storage/recordbinding.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {
const QString kBoundary = QStringLiteral("操作未能完成：程序内部出错。");

// A host on which one box breaks when it comes, as a broken dialog would: the failure leaves the
// handler that asked past its own catches, which are for database failures.
class BreakingHost : public ScriptedHost
{
public:
    QString breakOn;
    int msgBox(const QString& prompt, Mb::Buttons buttons, Mb::Icon icon, const QString& title) override
    {
        if (!breakOn.isEmpty() && prompt.contains(breakOn)) {
            breakOn.clear();
            throw std::runtime_error("the box broke");
        }
        return ScriptedHost::msgBox(prompt, buttons, icon, title);
    }
};

int rows(QObject* window)
{
    const Recordset* rs = control<RecordBinding>(window, "Adodc1")->recordsetOrNull();
    return rs && rs->isOpen() ? rs->count() : -1;
}
} // namespace

// A failure that gets past a window handler's own catches stops at the handler's boundary: it is
// shown as "操作未能完成：…", nothing is left half done, and the window goes on working. Each case
// drives a real handler through Qt's event delivery: a key, a menu item, the close box.
class TestHandlerBoundary : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        setMessageHost(&m_host);
    }
    void cleanup()
    {
        m_env.reset();
        m_host.reset();
    }

    // Enter in query window 1 finds nothing and its offer of similar models breaks; the next
    // Enter searches as ever.
    void searchKey()
    {
        QueryWindow1* window = Forms::get<QueryWindow1>();
        auto* model = control<QLineEdit>(window, "Text1");
        model->setText(QStringLiteral("NOSUCHMODEL"));
        m_host.breakOn = QStringLiteral("未找到符合条件的数据");
        m_host.expectBox(Mb::OK, kBoundary);
        QTest::keyClick(model, Qt::Key_Return);
        QCOMPARE(rows(window), 0);

        model->setText(QStringLiteral("2N3055"));
        QTest::keyClick(model, Qt::Key_Return);
        QVERIFY(rows(window) > 0);
        QVERIFY_HOST(m_host);
    }

    // The grid menu's 删除 asks, and the question breaks: the record stays, in the grid and the
    // database.
    void menuItem()
    {
        QueryWindow1* window = Forms::get<QueryWindow1>();
        QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton); // 查看全部数据
        const int listed = rows(window);
        QVERIFY(listed > 0);
        m_host.breakOn = QStringLiteral("您确定要删除此条记录吗");
        m_host.expectBox(Mb::OK, kBoundary);
        control<QAction>(window, "del")->trigger();
        QCOMPARE(rows(window), listed);
        control<QAction>(window, "uwxn")->trigger(); // 刷新: read again from the file
        QCOMPARE(rows(window), listed);
        QVERIFY_HOST(m_host);
    }

    // The main window's close box asks first, and the question breaks: the window stays open and
    // the program runs on; the next close ends it.
    void closeBox()
    {
        MainWindow* main = activeMainWindow();
        QVERIFY(main);
        m_host.breakOn = QStringLiteral("您确定要退出程序吗");
        m_host.expectBox(Mb::OK, kBoundary);
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QVERIFY(Forms::isLoaded<MainWindow>());
        QCOMPARE(m_env->endProgramCalls(), 0);

        m_host.expectBox(Mb::OK, QStringLiteral("您确定要退出程序吗"));
        QVERIFY(main->close());
        QCOMPARE(m_env->endProgramCalls(), 1);
        QVERIFY_HOST(m_host);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    BreakingHost m_host;
};

QTEST_MAIN(TestHandlerBoundary)
#include "tst_handlerboundary.moc"
