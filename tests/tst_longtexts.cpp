#include "core/dbfiles.h"
#include "core/transistor.h"
#include "entry/inputwindow.h"
#include "parametric/parametricquerywindow.h"
#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/messagedialog.h"
#include "query/detailwindow.h"
#include "query/querywindow1.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/recordfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace {

// A box under test: the line, and where the keyboard and the input method reach it (an editable
// drop-down list takes them for its line).
struct LineBox
{
    QLineEdit* line = nullptr;
    QWidget* keys = nullptr;
};

// The box of a window by its given name; "list" for an editable drop-down list.
LineBox boxOf(const QString& window, const QString& name)
{
    if (window == QLatin1String("list")) {
        static QComboBox* list = nullptr;
        delete list;
        list = new QComboBox;
        list->setEditable(true);
        limitTextLength(list->lineEdit());
        return {list->lineEdit(), list};
    }
    Form* w = nullptr;
    if (window == QLatin1String("query window 1")) {
        w = Forms::get<QueryWindow1>();
    } else if (window == QLatin1String("input window")) {
        w = Forms::get<InputWindow>();
    } else {
        w = Forms::get<ParametricQueryWindow>();
        control<AxButton>(w, QStringLiteral("axButton2"))->click(); // the voltage criterion, on
    }
    auto* line = control<QLineEdit>(w, name);
    return {line, line};
}

// Pastes `text` into the box one way.
void pasteBy(const QString& way, const LineBox& box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (way == QLatin1String("Ctrl+V")) {
        QTest::keyClick(box.keys, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QTest::keyClick(box.keys, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("context menu")) {
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), box.line->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box.line, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                paste = a;
        }
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    } else if (way == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.line, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.line, &drop);
        QCoreApplication::processEvents(); // the refusal is told once the drop is over
    }
}
} // namespace

class TestLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void lineBoxesRefuseWhatDoesNotFit_data();
    void lineBoxesRefuseWhatDoesNotFit();
    void storedLongTextsShownNotCut();
};

void TestLongTexts::lineBoxesRefuseWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("query window 1, model") << "query window 1"
                                           << "Text1";
    QTest::newRow("input window, 型号") << "input window"
                                        << "Text1";
    QTest::newRow("input window, 极限工作电压") << "input window"
                                                << "Text5";
    QTest::newRow("input window, 放大倍数") << "input window"
                                            << "Text11";
    QTest::newRow("parametric query, limit voltage") << "parametric query"
                                                     << "Text4";
    QTest::newRow("an editable drop-down list") << "list"
                                                << "";
}

// A typed or pasted text that would take a single-line box past 32,767 characters is refused whole,
// at once, with the message the boxes of several lines give, whichever way it comes; the box keeps
// what it had. A text that fits goes in whole, up to the last character.
void TestLongTexts::lineBoxesRefuseWhatDoesNotFit()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    TestEnv env;
    const LineBox box = boxOf(window, name);
    QVERIFY(box.line);
    const QString tooLong(40000, QLatin1Char('9'));
    for (const QString& way : {QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"),
                               QStringLiteral("context menu"), QStringLiteral("drop")}) {
        box.line->setText(QStringLiteral("12"));
        env.host().expectBox(Mb::OK,
                             QStringLiteral("要粘贴的文字有 40000 个字符，这个框最多能容纳 32767 个字符"
                                            "（还能再放 32765 个），文字没有粘贴。"));
        pasteBy(way, box, tooLong);
        QVERIFY2(env.host().clean(), qPrintable(way + QStringLiteral(": ") + env.host().report()));
        QCOMPARE(box.line->text(), QStringLiteral("12"));
    }
    // An input method's phrase that does not fit goes in no more than a keystroke that does not.
    QInputMethodEvent phrase;
    phrase.setCommitString(tooLong);
    QApplication::sendEvent(box.keys, &phrase);
    QCOMPARE(box.line->text(), QStringLiteral("12"));

    box.line->setCursorPosition(2);
    pasteBy(QStringLiteral("Ctrl+V"), box, QString(32765, QLatin1Char('3')));
    QCOMPARE(box.line->text().size(), 32767);
    QTest::keyClick(box.keys, Qt::Key_4);
    QCOMPARE(box.line->text().size(), 32767);
    QVERIFY(!box.line->text().contains(QLatin1Char('4')));
    QVERIFY_HOST(env.host());
}

// A record written by another program with texts longer than any box takes is listed and shown
// by their beginnings, without laying the whole texts out; the text file saved from the detail
// window holds them whole, and the database file is never changed.
void TestLongTexts::storedLongTextsShownNotCut()
{
    TestEnv env;
    const QString model = QStringLiteral("L") + QString(39999, QLatin1Char('M'));
    const QString maker(50000, QLatin1Char('K'));
    {
        auto db = Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
        db->exec(QStringLiteral("delete from transistor"));
        db->exec(QStringLiteral("insert into transistor (型号, 生产厂家) values (?, ?)"), {model, maker});
    }
    const QByteArray fileBefore = RecordFixture::bytes(DbFiles::userPath());
    const QString shownModel = model.left(kTextBoxLimit) + QStringLiteral("…");

    InputWindow* w = Forms::get<InputWindow>();
    QAbstractItemModel* grid = control<DataGrid>(w, "DataGrid1")->model();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->index(0, 0).data().toString(), shownModel);
    QCOMPARE(grid->index(0, 0).data(Qt::EditRole).toString(), model);

    DetailWindow* d = Forms::get<DetailWindow>();
    d->setFieldText(Transistor::Model, model);
    d->setFieldText(Transistor::Maker, maker);
    QCOMPARE(control<QLineEdit>(d, "Text1")->text(), shownModel);
    QCOMPARE(control<QPlainTextEdit>(d, "Text2")->toPlainText(),
             maker.left(kTextBoxLimit) + QStringLiteral("…"));
    QVERIFY(d->textViewText().contains(shownModel));
    QVERIFY(!d->textViewText().contains(model));
    QVERIFY(d->detailFileText().contains(model + QStringLiteral("\r\n")));
    QVERIFY(d->detailFileText().contains(maker + QStringLiteral("\r\n")));
    // A value changed in its box is saved as it now stands.
    control<QPlainTextEdit>(d, "Text2")->setPlainText(QStringLiteral("东芝"));
    QVERIFY(d->detailFileText().contains(QStringLiteral("东芝\r\n")));
    QVERIFY(!d->detailFileText().contains(maker));
    // The remarks, which the user may edit here, take no more than any box.
    auto* remarks = control<QPlainTextEdit>(d, "Text13");
    QApplication::clipboard()->setText(QString(40000, QLatin1Char('r')));
    env.host().expectBox(Mb::OK,
                         QStringLiteral("要粘贴的文字有 40000 个字符，这个框最多能容纳 32767 个字符"));
    remarks->paste();
    QVERIFY_HOST(env.host());
    QVERIFY(remarks->toPlainText().isEmpty());

    // The input hint names the last model: the box shows its beginning.
    MessageDialog hint(QStringLiteral("您最后输入的数据是：") + model, Mb::Buttons::OKOnly, Mb::Icon::Warning,
                       QStringLiteral("提示"));
    QCOMPARE(hint.text(),
             (QStringLiteral("您最后输入的数据是：") + model).left(kTextBoxLimit) + QStringLiteral("…"));

    QVERIFY(Forms::unload(w));
    QVERIFY(Forms::unload(d));
    QCOMPARE(RecordFixture::bytes(DbFiles::userPath()), fileBefore);
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
