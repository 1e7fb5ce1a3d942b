/*
 * Exercises the entry window's Enter-key chain. Each test builds a TestEnv, takes the InputWindow
 * from Forms, sets field values, puts the focus on one field and presses Return through enter(),
 * which also drains queued events so the window's deferred selection has run. Afterwards it checks
 * the field's rewritten text, which widget holds the focus, what is selected there, and any
 * warning box announced beforehand to env.host() with expectBox. The helpers look fields up by
 * object name and read or set them the same way whether they are combo boxes, line edits or plain
 * text edits. The last test types a whole record and reads the saved row back from the user
 * database.
 */
#include "core/dbfiles.h"
#include "entry/inputwindow.h"
#include "entry/picturebrowser.h"
#include "platform/datagrid.h"
#include "platform/maxlengthtextedit.h"
#include "storage/database.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// The fields of the chain under the names they were given.
QHash<QString, QWidget*> fields(InputWindow* w)
{
    // Each name is looked up with findChild, so a name the window lacks maps to a null widget
    // rather than being left out.
    QHash<QString, QWidget*> out;
    for (const char* name : {"Text1",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",  "Text8",
                             "Text9",  "Text10", "Text11", "Text12", "Text13", "Combo1", "Combo2",
                             "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8", "Combo9"})
        out.insert(QString::fromLatin1(name), w->findChild<QWidget*>(QString::fromLatin1(name)));
    // The map is rebuilt on every call, so it always reflects the window passed in, even after a
    // new TestEnv.
    return out;
}

QString nameOf(InputWindow* w, QWidget* widget)
{
    // Reverse lookup, so a failed focus comparison reports a field name such as "Combo8". A widget
    // outside the list is reported by its class name instead.
    return fields(w).key(widget, widget ? QString::fromLatin1(widget->metaObject()->className()) : "none");
}

QString textOf(QWidget* widget)
{
    // Combo boxes are tested first and report their current item's text, which is empty when no
    // item is selected.
    if (auto* c = qobject_cast<QComboBox*>(widget))
        return c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(widget))
        return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget))
        return t->toPlainText();
    return {};
}

// A combo box: the item with that text, or no item for "<none>".
void setValue(QWidget* widget, const QString& value)
{
    if (auto* c = qobject_cast<QComboBox*>(widget))
        c->setCurrentIndex(value == QLatin1String("<none>") ? -1 : c->findText(value));
    else if (auto* l = qobject_cast<QLineEdit*>(widget))
        l->setText(value);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(widget))
        t->setPlainText(value);
}

// Enter where the focus is, then let the queued selection run.
void enter(InputWindow* w)
{
    // The key goes to whichever widget has the focus, the same place a real Return would land.
    QWidget* target = w->focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Return);
    // The window moves focus and selects text through queued events, so without this the checks
    // below would see the state before the move.
    QCoreApplication::processEvents();
}

QString selectedText(QWidget* widget)
{
    if (auto* l = qobject_cast<QLineEdit*>(widget))
        return l->selectedText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget))
        return t->textCursor().selectedText();
    return {};
}

std::shared_ptr<Database> userDb()
{
    return Database::open(DbFiles::userPath(), DbFiles::password(), QStringLiteral("transistor"));
}

} // namespace

class TestEnterChain : public QObject
{
    Q_OBJECT

private slots:
    void enterInField_data();
    void enterInField();
    void packageRules();
    void frequencyDefault();
    void selectAllMoveKeepsDropDownChoice();
    void replacementBoxEnter();
    void replacementBoxFilters_data();
    void replacementBoxFilters();
    void losingFocus();
    void pictureCodeDoubleClickOpensBrowser();
    void wholeRecordByKeyboard();
};

// One row per field and input. "after" is the field's text once Enter has run, and "focus" is the
// field name nameOf should report.
void TestEnterChain::enterInField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");  // empty: no box
    QTest::addColumn<QString>("focus");    // where the focus is afterwards
    QTest::addColumn<QString>("selected"); // "-": not checked

    // The selected column defaults to "-", so rows that do not move to a prefilled text field skip
    // the selection check.
    const auto row = [](const char* name, const char* field, const QString& value, const QString& after,
                        const QString& message, const char* focus, const QString& selected = "-") {
        QTest::newRow(name) << QString::fromLatin1(field) << value << after << message
                            << QString::fromLatin1(focus) << selected;
    };
    // An empty model raises a warning and keeps the focus on the model box so it can be
    // re-entered.
    row("model empty", "Text1", "", "", QStringLiteral("请输入元器件的型号！"), "Text1");
    // Lowercase input is raised to capitals ("3dd15" becomes "3DD15"), and the focus moves on to
    // Text12.
    row("model", "Text1", "3dd15", "3DD15", "", "Text12");
    row("material none", "Combo1", "<none>", "", QStringLiteral("请输入元器件的制作材料！"), "Combo1");
    row("material", "Combo1", "Si", "Si", "", "Text13");
    row("package none", "Combo2", "<none>", "", QStringLiteral("请输入元器件的封装形式！"), "Combo2");
    // An empty picture code is filled with "NO" but the focus stays, so a second Enter is needed
    // to move on.
    row("picture code empty", "Text4", "", "NO", "", "Text4");
    row("picture code", "Text4", "12user", "12USER", "", "Combo7");
    // Leaving the comparator selects all of the next field's text, here the "220" prefilled in
    // enterInField.
    row("voltage comparator", "Combo7", ">", ">", "", "Text5", "220");
    // A single 0 becomes the unknown marker and the focus stays; "00" in the next row is kept as
    // typed and moves on.
    row("voltage 0", "Text5", "0", QStringLiteral("未知"), "", "Text5");
    row("voltage 00", "Text5", "00", "00", "", "Combo3");
    row("voltage default again", "Text5", QStringLiteral("未知"), QStringLiteral("未知"), "", "Combo3");
    row("voltage unit", "Combo3", "KV", "KV", "", "Text6", "2");
    row("voltage unit none", "Combo3", "<none>", "", QStringLiteral("极限工作电压参数错误！"), "Combo3");
    row("current empty", "Text6", "", QStringLiteral("未知"), "", "Combo4");
    row("current unit none", "Combo4", "<none>", "", QStringLiteral("最大电流允许值参数错误！"), "Combo4");
    row("power comparator", "Combo9", "=", "=", "", "Text7", "0.5");
    // Empty input and 0 both give the unknown-power text and keep the focus in Text7.
    row("power empty", "Text7", "", QStringLiteral("未知耗散功率"), "", "Text7");
    row("power 0", "Text7", "0", QStringLiteral("未知耗散功率"), "", "Text7");
    row("power", "Text7", "0.5", "0.5", "", "Combo5");
    row("power unit", "Combo5", "MW", "MW", "", "Text11", "50");
    row("power unit none", "Combo5", "<none>", "", QStringLiteral("最大耗散功率参数错误！"), "Combo5");
    // A bare number gets the β prefix, and a value that already has it is left alone in the next
    // row.
    row("gain", "Text11", "50", QStringLiteral("β50"), "", "Combo8");
    row("gain with prefix", "Text11", QStringLiteral("β50"), QStringLiteral("β50"), "", "Combo8");
    row("gain empty", "Text11", "", QStringLiteral("未知放大倍数"), "", "Combo8");
    row("gain unknown", "Text11", QStringLiteral("未知放大倍数"), QStringLiteral("未知放大倍数"), "",
        "Combo8");
    row("frequency comparator", "Combo8", "<", "<", "", "Text8", "100");
    row("frequency", "Text8", "100", "100", "", "Combo6");
    row("frequency unit", "Combo6", "GHZ", "GHZ", "", "Text9", "3");
    // Pin count treats empty and 0 alike: the unknown marker is written and the focus stays in
    // Text9.
    row("pin count empty", "Text9", "", QStringLiteral("未知"), "", "Text9");
    row("pin count 0", "Text9", "0", QStringLiteral("未知"), "", "Text9");
    // Moving into the replacement box selects all of its prefilled text, trailing comma included.
    row("pin count", "Text9", "3", "3", "", "Text10", QStringLiteral("2SC945,"));
}

void TestEnterChain::enterInField()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, after);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, selected);
    TestEnv env;
    // Forms::get hands back the window under this TestEnv. Showing it lets focus changes take
    // effect.
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // Texts of the fields that follow, for the select-all steps.
    control<QLineEdit>(w, "Text5")->setText(QStringLiteral("220"));
    // These fields are filled before the step so each row's "selected" column can check that
    // arriving in them selects all their text.
    control<QLineEdit>(w, "Text6")->setText(QStringLiteral("2"));
    control<QLineEdit>(w, "Text7")->setText(QStringLiteral("0.5"));
    control<QLineEdit>(w, "Text11")->setText(QStringLiteral("50"));
    control<QLineEdit>(w, "Text8")->setText(QStringLiteral("100"));
    control<QLineEdit>(w, "Text9")->setText(QStringLiteral("3"));
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("2SC945,"));
    // The row's field name must exist in fields(); a misspelt name fails here instead of crashing
    // in setValue.
    QWidget* box = fields(w).value(field);
    QVERIFY(box);
    setValue(box, value);
    box->setFocus();
    // The box is announced before Enter so the host can answer it. Rows without a message announce
    // none.
    if (!message.isEmpty())
        env.host().expectBox(Mb::OK, message);

    enter(w);

    // Checks the host's record of message boxes against what was announced.
    QVERIFY_HOST(env.host());
    if (!message.isEmpty()) {
        // Every warning in the chain is expected to have this title, a single OK button and the
        // warning icon.
        QCOMPARE(env.host().lastBox().title, QStringLiteral("提示"));
        QCOMPARE(env.host().lastBox().buttons, Mb::Buttons::OKOnly);
        QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    }
    QCOMPARE(textOf(box), after);
    QCOMPARE(nameOf(w, w->focusWidget()), focus);
    // "-" rows skip this because the new focus is a combo box or the same field, where selection
    // is not part of the rule.
    if (selected != QLatin1String("-"))
        QCOMPARE(selectedText(w->focusWidget()), selected);
}

// Package choice drives two other fields. Enter on the first item fills the picture code and pin
// count, picking another item from the list clears them, and Enter alone leaves them untouched.
void TestEnterChain::packageRules()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();

    // Enter on 未知: the picture code becomes NO, selected; the pin count 未知.
    control<QComboBox>(w, "Combo2")->setCurrentIndex(0);
    // Index 0 is the first package item; the next three checks show the picture code filled with
    // NO and selected, and the pin count filled.
    control<QComboBox>(w, "Combo2")->setFocus();
    enter(w);
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text4"));
    QCOMPARE(control<QLineEdit>(w, "Text4")->text(), QStringLiteral("NO"));
    QCOMPARE(control<QLineEdit>(w, "Text4")->selectedText(), QStringLiteral("NO"));
    QCOMPARE(control<QLineEdit>(w, "Text9")->text(), QStringLiteral("未知"));

    // Choosing another package from the list empties both; Enter on it does not.
    control<QComboBox>(w, "Combo2")->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to stand for a
    // choice made in the drop-down list.
    emit control<QComboBox>(w, "Combo2")->activated(1);
    QCOMPARE(control<QLineEdit>(w, "Text4")->text(), QString());
    QCOMPARE(control<QLineEdit>(w, "Text9")->text(), QString());
    control<QLineEdit>(w, "Text4")->setText(QStringLiteral("7"));
    control<QLineEdit>(w, "Text9")->setText(QStringLiteral("3"));
    control<QComboBox>(w, "Combo2")->setFocus();
    // Enter on a non-first package keeps the user's 7 and 3 and only moves to the picture code,
    // selecting its text.
    enter(w);
    QCOMPARE(control<QLineEdit>(w, "Text4")->text(), QStringLiteral("7"));
    QCOMPARE(control<QLineEdit>(w, "Text9")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>(w, "Text4")->selectedText(), QStringLiteral("7"));

    // Choosing 未知 from the list fills both.
    control<QComboBox>(w, "Combo2")->setCurrentIndex(0);
    // Again emitted by hand: only activated, not the index change, refills the two fields.
    emit control<QComboBox>(w, "Combo2")->activated(0);
    QCOMPARE(control<QLineEdit>(w, "Text4")->text(), QStringLiteral("NO"));
    QCOMPARE(control<QLineEdit>(w, "Text9")->text(), QStringLiteral("未知"));
}

// With the comparator and unit combos on their first items, Enter in the frequency box fills in
// "<", "1" and "MHZ" as defaults, then moves to the unit box.
void TestEnterChain::frequencyDefault()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    control<QComboBox>(w, "Combo8")->setCurrentIndex(0);
    control<QComboBox>(w, "Combo6")->setCurrentIndex(0);
    control<QLineEdit>(w, "Text8")->setFocus();
    enter(w);
    QCOMPARE(control<QComboBox>(w, "Combo8")->currentText(), QStringLiteral("<"));
    QCOMPARE(control<QLineEdit>(w, "Text8")->text(), QStringLiteral("1"));
    QCOMPARE(control<QComboBox>(w, "Combo6")->currentText(), QStringLiteral("MHZ"));
    QCOMPARE(w->focusWidget(), control<QComboBox>(w, "Combo6"));
}

// Enter from the current unit box moves to Combo9 and must not change the item already chosen
// there. Indices 0, 1 and 3 are tried in turn.
void TestEnterChain::selectAllMoveKeepsDropDownChoice()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    for (int choice : {0, 1, 3}) {
        control<QComboBox>(w, "Combo9")->setCurrentIndex(choice);
        control<QComboBox>(w, "Combo4")->setFocus();
        enter(w);
        // Each pass re-focuses Combo4 first, so every Enter makes the same move.
        QCOMPARE(w->focusWidget(), control<QComboBox>(w, "Combo9"));
        QCOMPARE(control<QComboBox>(w, "Combo9")->currentIndex(), choice);
    }
}

// Enter in the replacement box raises its text to capitals and closes it with an ASCII comma, then
// tries to insert the record. That stops at the first missing field, here the material, with a
// warning, and the focus goes back to the model box with the model selected.
void TestEnterChain::replacementBoxEnter()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    control<QLineEdit>(w, "Text1")->setText(QStringLiteral("3DD15"));
    // The material is left empty: the insert stops there, and Enter still ends in the model box.
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("3dd15，3dd12"));
    // "3dd15，3dd12" is expected back as "3DD15，3DD12,": the full-width comma inside is kept and an
    // ASCII comma is appended.
    control<QPlainTextEdit>(w, "Text10")->setFocus();
    env.host().expectBox(Mb::OK, QStringLiteral("请输入元器件的制作材料！"));
    enter(w);
    QVERIFY_HOST(env.host());
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral("3DD15，3DD12,"));
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text1"));
    QCOMPARE(control<QLineEdit>(w, "Text1")->selectedText(), QStringLiteral("3DD15"));

    // Ending in a full-width comma: nothing added.
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("3DD15，"));
    // A text already ending in a full-width comma gets no comma added, but the insert still stops
    // on the missing material.
    control<QPlainTextEdit>(w, "Text10")->setFocus();
    env.host().expectBox(Mb::OK, QStringLiteral("请输入元器件的制作材料！"));
    enter(w);
    QVERIFY_HOST(env.host());
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral("3DD15，"));
}

// Each filter row is tried three ways (keys, clipboard paste, input-method commit) so every input
// path applies the same rules. "A B " loses its blanks to "AB", a leading ASCII comma is dropped,
// a comma after existing text is kept, and a leading full-width comma is kept.
void TestEnterChain::replacementBoxFilters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    for (const char* how : {"typed", "pasted", "input method"}) {
        const QString h = QString::fromLatin1(how);
        QTest::newRow(qPrintable(h + ": blanks")) << "" << h << "A B "
                                                  << "AB";
        QTest::newRow(qPrintable(h + ": leading comma")) << "" << h << ",A,B"
                                                         << "A,B";
        QTest::newRow(qPrintable(h + ": comma after text")) << "A" << h << ",B"
                                                            << "A,B";
        QTest::newRow(qPrintable(h + ": full-width comma first"))
            << "" << h << QStringLiteral("，A") << QStringLiteral("，A");
    }
    // Only pasting can bring a line break. It is removed, so "A\nB" becomes "AB".
    QTest::newRow("pasted: line break") << ""
                                        << "pasted"
                                        << "A\nB"
                                        << "AB";
}

void TestEnterChain::replacementBoxFilters()
{
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    // Starting text for the "comma after text" case; the cursor is put at the end so input is
    // appended.
    control<QPlainTextEdit>(w, "Text10")->setPlainText(before);
    control<QPlainTextEdit>(w, "Text10")->moveCursor(QTextCursor::End);
    if (how == QLatin1String("typed")) {
        // Each character is sent as its own key press carrying the character as text. A space is
        // given Key_Space so filters that look at the key code see it.
        for (const QChar c : input) {
            QKeyEvent key(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                          Qt::NoModifier, QString(c));
            QApplication::sendEvent(control<QPlainTextEdit>(w, "Text10"), &key);
        }
    } else if (how == QLatin1String("pasted")) {
        // paste() reads the system clipboard, so the input is put there first.
        QApplication::clipboard()->setText(input);
        control<QPlainTextEdit>(w, "Text10")->paste();
    } else {
        // A commit with no preedit inserts the whole string at once, as an input method finishing
        // a word would.
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(control<QPlainTextEdit>(w, "Text10"), &commit);
    }
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), after);
}

// Rules that run when a field loses focus: the model box raises only a to z, and the replacement
// box gains a trailing comma, even when empty. The window has to be active for focus-out events to
// arrive, hence the skip.
void TestEnterChain::losingFocus()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        QSKIP("no window activation on this platform");
    control<QLineEdit>(w, "Text1")->setFocus();
    control<QLineEdit>(w, "Text1")->setText(QStringLiteral("3dd15β"));
    // Moving the focus away from Text1 triggers the rewrite: "3dd15β" becomes "3DD15β".
    control<QPlainTextEdit>(w, "Text10")->setFocus(Qt::TabFocusReason);
    QCOMPARE(control<QLineEdit>(w, "Text1")->text(), QStringLiteral("3DD15β")); // a to z only
    control<QPlainTextEdit>(w, "Text10")->clear();
    control<QLineEdit>(w, "Text9")->setFocus(Qt::MouseFocusReason);
    // An emptied replacement box becomes a lone "," when it loses focus to a mouse click.
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral(","));
    control<QPlainTextEdit>(w, "Text10")->setPlainText(QStringLiteral("a，b"));
    control<QPlainTextEdit>(w, "Text10")->setFocus();
    control<QLineEdit>(w, "Text9")->setFocus(Qt::MouseFocusReason);
    // "a，b" leaves as "A，B,": letters raised, full-width comma kept, ASCII comma appended.
    QCOMPARE(control<QPlainTextEdit>(w, "Text10")->toPlainText(), QStringLiteral("A，B,"));
}

// A double click on the picture code box loads the picture browser form and shows it. It must not
// be loaded beforehand, or the check would prove nothing.
void TestEnterChain::pictureCodeDoubleClickOpensBrowser()
{
    TestEnv env;
    InputWindow* w = Forms::get<InputWindow>();
    QVERIFY(!Forms::isLoaded<PictureBrowser>());
    QTest::mouseDClick(control<QLineEdit>(w, "Text4"), Qt::LeftButton);
    QVERIFY(Forms::isLoaded<PictureBrowser>());
    QVERIFY(Forms::get<PictureBrowser>()->isVisible());
}

// Enters one full record by keyboard alone into an emptied table and then checks the stored row,
// the derived numeric columns, the grid caption and the focus returning to the model box.
void TestEnterChain::wholeRecordByKeyboard()
{
    TestEnv env;
    // Clearing the table first makes the count of 1 below mean exactly this insert.
    userDb()->exec(QStringLiteral("delete from transistor"));
    InputWindow* w = Forms::get<InputWindow>();
    w->show();
    // Each step types into whichever widget has the focus and presses Enter, so the sequence
    // relies on the chain moving the focus correctly.
    auto type = [w](const QString& text) {
        QTest::keyClicks(w->focusWidget(), text);
        enter(w);
    };

    control<QLineEdit>(w, "Text1")->setFocus();
    type(QStringLiteral("2sc1815"));
    // Entering a model opens the Frame2 panel, where maker codes are typed one per Enter.
    QVERIFY(control<QGroupBox>(w, "Frame2")->isVisible());
    type(QStringLiteral("mot"));
    type(QStringLiteral("ti"));
    // This Enter, on an empty code, closes the panel and moves the focus to the material box.
    enter(w); // empty code: the panel closes
    QVERIFY(!control<QGroupBox>(w, "Frame2")->isVisible());
    QCOMPARE(w->focusWidget(), control<QComboBox>(w, "Combo1"));
    control<QComboBox>(w, "Combo1")
        ->setCurrentIndex(control<QComboBox>(w, "Combo1")->findText(QStringLiteral("Si-NPN")));
    enter(w);
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text13"));
    type(QStringLiteral("ty"));
    enter(w);
    QCOMPARE(w->focusWidget(), control<QComboBox>(w, "Combo2"));
    control<QComboBox>(w, "Combo2")->setCurrentIndex(1);
    enter(w);
    // Typed into the picture code box, where the chosen package left it. It is stored as "0".
    type(QStringLiteral("0"));
    enter(w);                    // no comparator
    type(QStringLiteral("50"));  // voltage
    enter(w);                    // V
    type(QStringLiteral("150")); // current
    control<QComboBox>(w, "Combo4")->setCurrentIndex(1);
    enter(w); // MA
    enter(w); // no comparator
    // Enter in an empty power box writes the unknown text and keeps the focus there (as in the
    // "power empty" row), so the next Enter is the one that moves on to the unit box.
    enter(w); // dissipation unknown
    enter(w);
    enter(w);                   // W
    type(QStringLiteral("70")); // gain
    enter(w);                   // frequency comparator
    enter(w);                   // frequency default
    enter(w);                   // MHZ
    // The pin count; its Enter moves the focus to the replacement box, as the next check confirms.
    type(QStringLiteral("3"));
    QCOMPARE(w->focusWidget(), control<QPlainTextEdit>(w, "Text10"));
    // The blank is filtered out and the final Enter appends a comma and saves, giving
    // "2SC945,2SC1959,". No box is expected.
    type(QStringLiteral("2sc945, 2sc1959"));
    QVERIFY_HOST(env.host());

    auto db = userDb();
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from transistor")).toInt(), 1);
    const QStringList got = [&db] {
        QStringList out;
        // Each column is read with its own scalar query, which works because the table holds
        // exactly one row.
        for (const char* c :
             {"型号", "生产厂家", "制作材料", "元件类型", "性质", "封装形式", "图片代号", "极限工作电压",
              "最大电流允许值", "最大耗散功率", "最大工作频率", "放大倍数", "引脚数", "可代换的型号"})
            out << db->scalar(QStringLiteral("select %1 from transistor").arg(QString::fromUtf8(c)))
                       .toString();
        return out;
    }();
    const QStringList expected = {
        QStringLiteral("2SC1815"),
        QStringLiteral("美国摩托罗拉公司（MOTOROLA），美国德州仪器公司（TEXAS INSTRUMENTS）"),
        QStringLiteral("Si-NPN"),
        QStringLiteral("普通三极管"),
        QStringLiteral("通用"),
        QStringLiteral("直插封装（DIP）"),
        QStringLiteral("0"),
        QStringLiteral("50V"),
        QStringLiteral("150MA"),
        QStringLiteral("未知耗散功率W"),
        QStringLiteral("<1MHZ或者未知工作频率"),
        QStringLiteral("β70"),
        QStringLiteral("3"),
        QStringLiteral("2SC945,2SC1959,"),
    };
    QCOMPARE(got, expected);
    // Numeric columns derived from the record: 50 for 50V, 1 × 0.9999 × 1000000 = 999900 for
    // "<1MHZ", 150 × 0.001 = 0.15 for 150MA, and 0 for the unknown power.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from transistor where vtest = ? and htest = ? and "
                                       "atest = ? and wtest = ?"),
                        {50.0, (1 * 0.9999) * 1000000, 150 * 0.001, 0.0})
                 .toInt(),
             1);
    // The grid caption reports the record count after the insert.
    QCOMPARE(control<DataGrid>(w, "DataGrid1")->caption(), QStringLiteral("用户数据库 1条数据"));
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "Text1"));
    // After saving, the model box holds and selects the next model, 2SC1815 raised by one to
    // 2SC1816.
    QCOMPARE(control<QLineEdit>(w, "Text1")->selectedText(), QStringLiteral("2SC1816"));
}

QTEST_MAIN(TestEnterChain)
#include "tst_enterchain.moc"
