// What a screen reader reads of a drop-down list over AT-SPI: this program's own tree read by
// Debian's pyatspi (read.py), through Qt's bridge, as Orca reads it. atspi/run.sh gives the program
// a display and an accessibility bus of its own.
#include "platform/controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {
QString readerScript()
{
    return QStringLiteral(QUARVEL_SOURCE_DIR "/tests/atspi/read.py");
}

QStringList readerArguments(const QStringList& args)
{
    return QStringList{readerScript(), QString::number(QCoreApplication::applicationPid())} + args;
}

// The reader's JSON, the event loop running meanwhile so that Qt answers the reader's questions.
QJsonArray finish(QProcess& reader)
{
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000)) {
        reader.kill();
        qWarning("the reader did not finish");
        return {};
    }
    const QByteArray out = reader.readAllStandardOutput();
    if (reader.exitCode() != 0)
        qWarning("reader: %s", reader.readAllStandardError().constData());
    return QJsonDocument::fromJson(out.mid(out.lastIndexOf("\n[")).trimmed()).array();
}

// Each event as "type role name data".
QStringList eventLines(const QJsonArray& events)
{
    QStringList lines;
    for (const QJsonValue& e : events) {
        const QJsonObject o = e.toObject();
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(o[QLatin1String("type")].toString(), o[QLatin1String("role")].toString(),
                          o[QLatin1String("name")].toString(), o[QLatin1String("data")].toString());
    }
    return lines;
}
} // namespace

class TestAtSpiDropDown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listGivesItsLabelAndItem();
    void itemChangedByKeyIsHeard();

private:
    QWidget m_window;
    QComboBox* m_material = nullptr;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_other = nullptr;
};

void TestAtSpiDropDown::initTestCase()
{
    installControlAccessibles();
    auto* caption = new QLabel(QStringLiteral("制作材料"), &m_window);
    m_material = new QComboBox(&m_window);
    m_material->addItems({QStringLiteral("Si-NPN"), QStringLiteral("Ge-PNP")});
    caption->setBuddy(m_material);
    m_unit = new QComboBox(&m_window);
    m_unit->addItems({QStringLiteral("MV"), QStringLiteral("V"), QStringLiteral("KV")});
    m_unit->setCurrentIndex(1);
    m_unit->setAccessibleName(QStringLiteral("极限工作电压的单位"));
    m_other = new QLineEdit(&m_window);
    m_material->move(0, 30);
    m_unit->move(0, 60);
    m_other->move(0, 90);
    m_window.resize(200, 130);
    m_window.show();
    m_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    // The bridge answers once the accessibility bus has it.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
}

// A list is named by its label and has the current item as its text, which Orca reads as its
// value; the label relation stays.
void TestAtSpiDropDown::listGivesItsLabelAndItem()
{
    QProcess reader;
    reader.start(QStringLiteral(QUARVEL_PYTHON3), readerArguments({QStringLiteral("lists")}));
    const QJsonArray lists = finish(reader);
    QCOMPARE(lists.size(), 2);
    const QJsonObject material = lists[0].toObject();
    QCOMPARE(material[QLatin1String("name")].toString(), QStringLiteral("制作材料"));
    QCOMPARE(material[QLatin1String("text")].toString(), QStringLiteral("Si-NPN"));
    QVERIFY(material[QLatin1String("labelledBy")].toArray().contains(QStringLiteral("制作材料")));
    const QJsonObject unit = lists[1].toObject();
    QCOMPARE(unit[QLatin1String("name")].toString(), QStringLiteral("极限工作电压的单位"));
    QCOMPARE(unit[QLatin1String("text")].toString(), QStringLiteral("V"));
}

// Down on a closed list that has the keyboard: the new item comes as the list's new text and then
// takes the focus, which Orca speaks (Qt's own name and selection changes of the list it takes for
// redundant). Changed while the keyboard is elsewhere, only the text changes.
void TestAtSpiDropDown::itemChangedByKeyIsHeard()
{
    m_unit->setFocus();
    QProcess reader;
    reader.start(QStringLiteral(QUARVEL_PYTHON3),
                 readerArguments({QStringLiteral("events"), QStringLiteral("4")}));
    QVERIFY(QTest::qWaitFor([&] { return reader.canReadLine(); }, 20000));
    QCOMPARE(reader.readLine().trimmed(), QByteArray("ready"));
    QTest::qWait(1000); // the bridge learns of the listener
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Down);
    // The bridge holds a key until the screen readers' key listeners have let it through.
    QTRY_COMPARE(m_unit->currentText(), QStringLiteral("KV"));
    const QStringList heard = eventLines(finish(reader));
    const int inserted =
        heard.indexOf(QStringLiteral("object:text-changed:insert combo box 极限工作电压的单位 KV"));
    const int focused = heard.indexOf(QStringLiteral("focus: list item KV KV"));
    QVERIFY2(inserted >= 0 && focused > inserted, qPrintable(heard.join(QLatin1Char('\n'))));

    m_other->setFocus();
    QProcess again;
    again.start(QStringLiteral(QUARVEL_PYTHON3),
                readerArguments({QStringLiteral("events"), QStringLiteral("3")}));
    QVERIFY(QTest::qWaitFor([&] { return again.canReadLine(); }, 20000));
    QTest::qWait(1000);
    m_unit->setCurrentIndex(0);
    const QStringList later = eventLines(finish(again));
    QVERIFY2(later.contains(QStringLiteral("object:text-changed:insert combo box 极限工作电压的单位 MV")),
             qPrintable(later.join(QLatin1Char('\n'))));
    QVERIFY2(!later.join(QLatin1Char('\n')).contains(QStringLiteral("focus:")),
             qPrintable(later.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAtSpiDropDown)
#include "tst_atspidropdown.moc"
