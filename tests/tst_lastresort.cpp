#include "platform/application.h"
#include "storage/dberror.h"

#include "support/scriptedhost.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

// An exception that leaves an event handler is shown as a message; the program keeps running.
class TestLastResort : public QObject
{
    Q_OBJECT
private slots:
    void handlerThatThrows()
    {
        ScriptedHost host;
        setMessageHost(&host);
        QPushButton button(QStringLiteral("按钮"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            if (clicks == 1)
                throw DbError(ErrNo::FileInUse, QStringLiteral("文件已打开或正在被其他程序使用。"));
            if (clicks == 2)
                throw std::runtime_error("out of range");
        });
        button.show();

        host.expectBox(Mb::OK, QStringLiteral("文件已打开或正在被其他程序使用。"));
        QTest::mouseClick(&button, Qt::LeftButton);
        host.expectBox(Mb::OK, QStringLiteral("程序内部出错"));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton); // still alive and answering
        QCOMPARE(clicks, 3);
        QVERIFY_HOST(host);
        setMessageHost(nullptr);
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestLastResort test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
