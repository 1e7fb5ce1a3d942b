#include "platform/application.h"
#include "platform/forms.h"
#include "platform/handler.h"
#include "storage/dberror.h"

#include "support/scriptedhost.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

namespace {
const QString kInUse = QStringLiteral("文件已打开或正在被其他程序使用。");

[[noreturn]] void fail(const QString& kind)
{
    if (kind == QLatin1String("DbError"))
        throw DbError(ErrNo::FileInUse, kInUse);
    if (kind == QLatin1String("std::exception"))
        throw std::out_of_range("out of range");
    throw 42;
}

// A window whose close handler fails until it is told not to.
class FailingClose : public Form
{
public:
    bool failing = true;
    bool queryClose(CloseReason) override
    {
        if (failing)
            fail(QStringLiteral("DbError"));
        return true;
    }
};
} // namespace

// A failure inside a handler is shown at the handler's boundary and goes no further: Qt's event
// delivery never sees it. The application's last-resort guard reports a failure that would get
// past a handler all the same; it is called here as the guard calls it, without unwinding through
// Qt.
class TestLastResort : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_host.reset();
        setMessageHost(&m_host);
    }
    void cleanup() { setMessageHost(nullptr); }

    void failureKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database") << "DbError" << QStringLiteral("操作未能完成：") + kInUse;
        QTest::newRow("standard") << "std::exception" << QStringLiteral("操作未能完成：程序内部出错。");
        QTest::newRow("any other") << "int" << QStringLiteral("操作未能完成：程序内部出错。");
    }
    // Each kind of failure is shown by the boundary, which returns false; work that runs to its
    // end shows nothing.
    void failureKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        m_host.expectBox(Mb::OK, shown);
        QVERIFY(!Handler::run([&] { fail(kind); }));
        QCOMPARE(m_host.lastBox().prompt, shown);
        QVERIFY(Handler::run([] {}));
        QCOMPARE(m_host.boxes().size(), 1);
        QVERIFY_HOST(m_host);
    }

    // A click whose handler fails: the message, the button up again, no mouse grab left, and the
    // next clicks, on the same button or another one, do what they do.
    void failingClickLeavesNothingHalfDone()
    {
        QWidget window;
        auto* failing = new QPushButton(QStringLiteral("失败"), &window);
        auto* other = new QPushButton(QStringLiteral("其他"), &window);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(failing);
        row->addWidget(other);
        int tries = 0;
        int otherClicks = 0;
        connect(failing, &QPushButton::clicked, &window, Handler::guarded([&] {
                    ++tries;
                    fail(QStringLiteral("DbError"));
                }));
        connect(other, &QPushButton::clicked, &window, [&] { ++otherClicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        m_host.expectBox(Mb::OK, kInUse);
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(tries, 1);
        QVERIFY(!failing->isDown());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(otherClicks, 1);
        m_host.expectBox(Mb::OK, kInUse);
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(tries, 2);
        QVERIFY_HOST(m_host);
    }

    // The close box of a window whose close handler fails: the message, and the window stays open
    // and loaded, and closes once its handler lets it.
    void failingCloseHandlerKeepsWindowClosable()
    {
        FailingClose* window = Forms::get<FailingClose>();
        window->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        m_host.expectBox(Mb::OK, kInUse);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(Forms::isLoaded<FailingClose>());

        window->failing = false;
        QVERIFY(window->close());
        QVERIFY(!Forms::isLoaded<FailingClose>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY_HOST(m_host);
    }

    void guardReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database") << "DbError" << kInUse << QStringLiteral("操作未能完成：") + kInUse;
        QTest::newRow("standard") << "std::exception"
                                  << "out of range" << QStringLiteral("操作未能完成：程序内部出错。");
    }
    // The guard logs a failure that got past a handler, with the receiver and the event it
    // escaped from, and shows it as the boundary does.
    void guardReport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logged);
        QFETCH(QString, shown);
        QObject receiver;
        receiver.setObjectName(QStringLiteral("Command1"));
        QEvent event(QEvent::MouseButtonRelease);
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("QObject Command1, event 3\\): ") +
                                                QRegularExpression::escape(logged)));
        m_host.expectBox(Mb::OK, shown);
        try {
            fail(kind);
        } catch (...) {
            Application::reportEscaped(&receiver, &event);
        }
        QCOMPARE(m_host.lastBox().prompt, shown);
        QVERIFY_HOST(m_host);
    }

private:
    ScriptedHost m_host;
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestLastResort test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
