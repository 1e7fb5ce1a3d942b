/*
 * Qt Test suite for the platform GUI layer: colour, text and file-filter conversions, atomic file
 * writes, the program's message host and its boxes, the Forms registry that loads, shows and
 * unloads windows, MDI hosting, AxButton input and accessibility, focus and key routing, and
 * guarded paste. The helper forms keep their counters in static fields, because Forms creates the
 * instances; init() clears those fields before every test function. Most tests build a TestEnv
 * first, and testEnvRestores checks that the environment is put back when it ends. ProgramBoxes
 * installs a callback that receives each MessageDialog that messageHost() shows, so a test can
 * inspect the live dialog and return its answer.
 */
#include "platform/accessibles.h"
#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/maxlengthtextedit.h"
#include "platform/messagedialog.h"
#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/textfile.h"
#include "support/programboxes.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <QTimer>
#include <optional>
#include <unistd.h>

#include "core/programfolder.h"

// A window that counts its handlers and can refuse to close.
class CountingForm : public Form
{
    Q_OBJECT
public:
    // Shared by every instance because the tests never construct these forms themselves. init()
    // zeroes them, so formUnload's expectation of loads == 2 counts only its own two instances.
    static inline int loads = 0, queries = 0, unloads = 0;
    // Holds the reason given to the most recent queryClose. It stays empty until one is asked, so
    // a test can tell "never asked" apart from a particular reason.
    static inline std::optional<CloseReason> lastReason;
    // When true, queryClose answers false, which refuses unloads from code and from the close box
    // alike.
    static inline bool refuse = false;
    static void resetCounts()
    {
        loads = queries = unloads = 0;
        lastReason.reset();
        refuse = false;
    }
    // Counts each load and records whether Forms::get already returns this instance while load()
    // is still running. formLoadsOnce requires that it does, so a reentrant get() during load must
    // not create a second window.
    void load() override
    {
        ++loads;
        // Reaching back into itself during its own load() finds this instance.
        reachedSelf = Forms::get<CountingForm>() == this;
    }
    // Records the reason, then answers from refuse. A false answer must leave the window loaded
    // and the close blocked.
    bool queryClose(CloseReason reason) override
    {
        ++queries;
        lastReason = reason;
        return !refuse;
    }
    // Counts only unloads that went through. formUnload expects it to stay 0 while closing is
    // refused and to become 1 after an accepted close.
    void aboutToUnload() override { ++unloads; }
    bool reachedSelf = false;
};

// A window whose load() unloads it at once and then shows a message, as a start-up check that gives
// up does: the message's event loop must not destroy the window under the caller of get().
class SelfUnloadingForm : public Form
{
    Q_OBJECT
public:
    // Unloads itself first and then spins a nested event loop that quits on its first pass, the
    // way a shown message's loop would. formUnloadedByItsOwnLoad requires the object to outlive
    // this nested loop and disappear only once the outer loop runs, so get() never returns a
    // destroyed window.
    void load() override
    {
        Forms::unload(this);
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
    }
};

// Reports itself as an MDI child, so in mdiChild its showWindow goes through the host callbacks
// passed to Forms::setMdiHost.
class ChildForm : public Form
{
    Q_OBJECT
public:
    // Not cleared by init(), so mdiChild sets it back to false itself before unloading.
    static inline bool refuse = false;
    bool isMdiChild() const override { return true; }
    bool queryClose(CloseReason) override { return !refuse; }
};

class TstPlatformGui : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so counters and refusals from one test never carry into the
    // next.
    void init() { CountingForm::resetCounts(); }

    // OLE colours keep red in the lowest byte: 0xA96D39 splits into R=0x39, G=0x6D, B=0xA9.
    // Ordinary values must round-trip exactly, and values with the top bit set are looked up in
    // the application palette rather than split into bytes.
    void oleColours()
    {
        // Red is the lowest byte.
        QCOMPARE(oleToColor(0xA96D39), QColor(0x39, 0x6D, 0xA9));
        // Covers black, white, a value with only one byte set and two mixed values. Each one must
        // survive oleToColor followed by colorToOle unchanged.
        for (quint32 ole : {0x000000u, 0xFFFFFFu, 0xF34956u, 0x0000FFu, 0x123456u})
            QCOMPARE(colorToOle(oleToColor(ole)), ole);
        // System colours come from the palette.
        QCOMPARE(oleToColor(0x8000000F), QGuiApplication::palette().color(QPalette::Button));
        QCOMPARE(oleToColor(0x80000008), QGuiApplication::palette().color(QPalette::Text));
    }

    void gb18030()
    {
        // "甴" is in GBK; "𠀀" lies outside it and needs the four-byte form.
        const QString text = QStringLiteral("甴𠀀a");
        // The expected array fixes the exact output, including the four-byte sequence for the
        // character outside GBK. The ASCII letter stays a single byte.
        const QByteArray bytes = toGb18030(text);
        // The literal is split because "\x36a" would be read as one longer hex escape that
        // swallows the 'a'.
        QCOMPARE(bytes, QByteArray("\xAE\x68\x95\x32\x82\x36"
                                   "a"));
        QCOMPARE(fromGb18030(bytes), text);
        // Mixes Chinese, accented Latin letters, a full-width colon, ASCII letters and digits; all
        // of it must decode back unchanged.
        const QString password = QStringLiteral("甴nokeēéōúèǎ 型号：2SC1815");
        QCOMPARE(fromGb18030(toGb18030(password)), password);
    }

    void atomicWrite()
    {
        // The temporary directory and everything in it are removed when the test returns.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(writeFileAtomically(path, "first"));
        // The second, shorter write must replace the file wholly, leaving no tail of "first"
        // behind.
        QVERIFY(writeFileAtomically(path, "2"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("2"));
        // A missing parent folder makes the write fail; the folder is not created.
        QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("missing/a.txt")), "x"));

        // A write that fails (a full disk, a picture that cannot save itself) keeps the earlier
        // file whole and leaves nothing behind.
        QString error;
        // The hook fails writes only for this path. It is cleared on the next line so no later
        // write in the suite is affected.
        setWriteFaultForTests([&](const QString& p) { return p == path; });
        QVERIFY(!writeFileAtomically(path, QByteArray(100000, 'x'), &error));
        setWriteFaultForTests({});
        // The reported error carries the full-disk wording for an injected fault.
        QVERIFY(error.contains(QStringLiteral("磁盘已满")));
        // f is still open from the first check, so seeking to 0 rereads the file as it now stands
        // on disk.
        f.seek(0);
        QCOMPARE(f.readAll(), QByteArray("2"));
        // Only a.txt remains, so no temporary file from the failed write is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
    }

    // Old-style filters alternate name and pattern list with '|', and patterns within a list are
    // separated by ';'. The Qt form is "name (patterns separated by spaces)", with filters joined
    // by ";;". For example, "图片|*.jpg;*.bmp|所有文件|*.*" yields two filters.
    void filterConversion_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "文本文件|*.txt"
                             << "文本文件 (*.txt)";
        QTest::newRow("several") << "图片|*.jpg;*.bmp|所有文件|*.*"
                                 << "图片 (*.jpg *.bmp);;所有文件 (*.*)";
        QTest::newRow("empty") << ""
                               << "";
        // A name followed by no patterns gives an empty result rather than a filter with empty
        // parentheses.
        QTest::newRow("name without patterns") << "数据库|"
                                               << "";
    }
    void filterConversion()
    {
        QFETCH(QString, old);
        QFETCH(QString, qt);
        QCOMPARE(qtFilter(old), qt);
    }

    // The program's own host, answered by pressing a button of the box it shows, or by Escape.
    void programHostBoxes_data()
    {
        // Enum values travel as ints through the data table. A press of 0 means the callback sends
        // Escape instead of choosing a button.
        QTest::addColumn<int>("buttons"); // Mb::Buttons
        QTest::addColumn<int>("icon");    // Mb::Icon
        QTest::addColumn<int>("press");   // 0: Escape
        QTest::addColumn<int>("result");
        // The captions the prompts refer to ("请点击“确定”…"), whatever the locale.
        QTest::addColumn<QStringList>("captions");
        const int none = int(Mb::Icon::NoIcon);
        const int warning = int(Mb::Icon::Warning);
        const int critical = int(Mb::Icon::Critical);
        const int question = int(Mb::Icon::Question);
        const int information = int(Mb::Icon::Information);
        const int okOnly = int(Mb::Buttons::OKOnly);
        const int okCancel = int(Mb::Buttons::OKCancel);
        const int abortRetryIgnore = int(Mb::Buttons::AbortRetryIgnore);
        const int yesNoCancel = int(Mb::Buttons::YesNoCancel);
        const int yesNo = int(Mb::Buttons::YesNo);
        const int retryCancel = int(Mb::Buttons::RetryCancel);
        // Columns are buttons, icon, the answer the callback returns, the expected result, and the
        // captions. The Escape rows show how Escape maps: OK alone gives OK, OK/Cancel gives
        // Cancel, Abort/Retry/Ignore gives Abort, and Yes/No gives No.
        QTest::newRow("OK alone") << okOnly << none << int(Mb::OK) << int(Mb::OK) << QStringList{"确定"};
        QTest::newRow("OK alone, Escape") << okOnly << none << 0 << int(Mb::OK) << QStringList{"确定"};
        QTest::newRow("OK/Cancel, Cancel")
            << okCancel << warning << int(Mb::Cancel) << int(Mb::Cancel) << QStringList{"确定", "取消"};
        QTest::newRow("OK/Cancel, Escape")
            << okCancel << warning << 0 << int(Mb::Cancel) << QStringList{"确定", "取消"};
        QTest::newRow("Abort/Retry/Ignore, Retry")
            << abortRetryIgnore << critical << int(Mb::Retry) << int(Mb::Retry)
            << QStringList{"中止(&A)", "重试(&R)", "忽略(&I)"};
        QTest::newRow("Abort/Retry/Ignore, Escape") << abortRetryIgnore << critical << 0 << int(Mb::Abort)
                                                    << QStringList{"中止(&A)", "重试(&R)", "忽略(&I)"};
        QTest::newRow("Yes/No/Cancel, No") << yesNoCancel << question << int(Mb::No) << int(Mb::No)
                                           << QStringList{"是(&Y)", "否(&N)", "取消"};
        QTest::newRow("Yes/No, Yes") << yesNo << information << int(Mb::Yes) << int(Mb::Yes)
                                     << QStringList{"是(&Y)", "否(&N)"};
        QTest::newRow("Yes/No, Escape")
            << yesNo << information << 0 << int(Mb::No) << QStringList{"是(&Y)", "否(&N)"};
        QTest::newRow("Retry/Cancel, Retry")
            << retryCancel << none << int(Mb::Retry) << int(Mb::Retry) << QStringList{"重试(&R)", "取消"};
    }
    void programHostBoxes()
    {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, press);
        QFETCH(int, result);
        QFETCH(QStringList, captions);
        // Sets the display name that the empty-title check compares against.
        QApplication::setApplicationDisplayName(QStringLiteral("Quarvel"));
        QString title;
        QString text;
        QString shown;
        std::optional<Mb::Icon> iconSeen;
        QStringList captionsSeen;
        bool defaultIsFirst = false;
        const QString prompt = QStringLiteral("<b>型号</b>");
        int answer = 0;
        {
            // Runs while the box is shown and fully built, recording everything the checks below
            // need. For an Escape row it sends the key to the box and returns Mb::Result(0), so
            // the expected answer must come from the box's own Escape handling.
            ProgramBoxes boxes([&](MessageDialog& box) {
                title = box.windowTitle();
                text = box.text();
                shown = box.textLabel()->text();
                iconSeen = box.icon();
                for (QAbstractButton* b : box.buttons())
                    captionsSeen << b->text();
                auto* focused = qobject_cast<QPushButton*>(box.focusWidget());
                // Passes only when the focused widget is a push button, is the default button, and
                // carries the first caption of the row.
                defaultIsFirst = focused && focused->isDefault() && focused->text() == captions.first();
                if (press == 0)
                    QTest::keyClick(&box, Qt::Key_Escape);
                return Mb::Result(press);
            });
            // The empty title argument is what makes the box fall back to the program's display
            // name.
            answer = messageHost().msgBox(prompt, Mb::Buttons(buttons), Mb::Icon(icon), QString());
            // Checked inside the braces, before boxes goes out of scope.
            QCOMPARE(boxes.answered(), 1);
        }
        QCOMPARE(answer, result);
        QCOMPARE(text, prompt);
        // The label must show the prompt exactly as passed, markup included in its text.
        QCOMPARE(shown, prompt);
        QCOMPARE(title, QStringLiteral("Quarvel")); // an empty title names the program
        QVERIFY(iconSeen);
        QCOMPARE(*iconSeen, Mb::Icon(icon));
        QVERIFY(defaultIsFirst); // the first button has the focus and answers Enter
        // Both lists are sorted, so the check compares only the set of captions, not their order.
        captionsSeen.sort();
        captions.sort();
        QCOMPARE(captionsSeen, captions);
    }

    // A prompt too long for the screen scrolls; the box and its buttons stay on the screen, the
    // text stays whole: the label, sized by the box, is as tall as the label itself needs at its
    // width. The offscreen screen is 800 x 600.
    void programHostLongPrompts()
    {
        // Builds 400 entries of uneven width. leftJustified pads "MODELi" with 'X' up to 6 + i %
        // 10 characters: i = 3 gives "MODEL3XXX" (width 9), i = 12 gives "MODEL12X" (width 8), and
        // i = 10 stays "MODEL10" because leftJustified does not truncate by default.
        QString models = QStringLiteral("已合并 [0] 条数据，有400条信息无法合并！分别是");
        for (int i = 0; i < 400; ++i)
            models += QStringLiteral("  ") +
                      QStringLiteral("MODEL%1").arg(i).leftJustified(6 + i % 10, QLatin1Char('X'));
        models += QStringLiteral("  请仔细检查数据库中是否已经存在该数据！点击确定启用数据比较器。");
        // A 300-letter name with no break points cannot be wrapped to fit the screen width.
        const QString path =
            QStringLiteral("/home/") + QString(300, QLatin1Char('p')) + QStringLiteral(".pvq");
        // Eighty short lines, expected to be too tall for the 600-pixel screen.
        const QString lines = QStringLiteral("一行\n").repeated(80);
        struct Case
        {
            QString prompt;
            bool scrolls;
        };
        // Each case pairs a prompt with whether it must scroll. The first 400 characters of the
        // long list are expected to fit without scrolling.
        for (const Case& c :
             {Case{QStringLiteral("您确定要退出程序吗？"), false},
              Case{QStringLiteral("第一行\n第二行比第一行长一些"), false}, Case{models.left(400), false},
              Case{models, true}, Case{path, true}, Case{lines, true}}) {
            bool onScreen = false;
            bool whole = false;
            QRect frame;
            QString text;
            bool scrolls = false;
            bool scrollable = false;
            ProgramBoxes boxes([&](MessageDialog& box) {
                onScreen = ProgramBoxes::onScreen(box);
                frame = box.frameGeometry();
                text = box.text();
                const QLabel* label = box.textLabel();
                // Calling QLabel::heightForWidth by its qualified name skips virtual dispatch, so
                // the label's height is compared against what a plain QLabel needs at its current
                // width.
                whole = label->height() >= label->QLabel::heightForWidth(label->width());
                if (QScrollArea* area = box.scrollArea()) {
                    // Whether the label sits inside the area, and whether any scroll bar has a
                    // range. Both must equal c.scrolls, so an area that is present but has nothing
                    // to scroll also fails. With no area, both stay false.
                    scrolls = area->isAncestorOf(box.textLabel());
                    scrollable = area->verticalScrollBar()->maximum() > 0 ||
                                 area->horizontalScrollBar()->maximum() > 0;
                }
                return Mb::Cancel;
            });
            QCOMPARE(messageHost().msgBox(c.prompt, Mb::Buttons::OKCancel, Mb::Icon::Warning, QString()),
                     int(Mb::Cancel));
            QCOMPARE(boxes.answered(), 1);
            // On failure, the message reports the box's frame position and size.
            QVERIFY2(onScreen, qPrintable(QStringLiteral("box at %1,%2, %3 x %4")
                                              .arg(frame.x())
                                              .arg(frame.y())
                                              .arg(frame.width())
                                              .arg(frame.height())));
            QCOMPARE(text, c.prompt);
            QVERIFY(whole);
            QCOMPARE(scrolls, c.scrolls);
            QCOMPARE(scrollable, c.scrolls);
        }
    }

    // A box is never hidden under a window that stays on top: while one shows, the box is on top too.
    void programHostAboveOnTopWindows()
    {
        // A top-level window with the stay-on-top hint, shown only in the second pass.
        QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        QWidget plain;
        plain.show();
        for (bool showing : {false, true}) {
            onTop.setVisible(showing);
            // Starts at the opposite of the expected value, so the comparison fails if the
            // callback never runs.
            bool boxOnTop = !showing;
            ProgramBoxes boxes([&](MessageDialog& box) {
                boxOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                return Mb::OK;
            });
            messageHost().msgBox(QStringLiteral("未找到符合条件的数据"), Mb::Buttons::OKOnly,
                                 Mb::Icon::NoIcon, QString());
            QCOMPARE(boxOnTop, showing);
        }
    }

    void programHostColour()
    {
        // Cancel and a chosen black must not look alike.
        for (bool accept : {false, true}) {
            // Queued so it runs inside chooseColor's modal loop. It then accepts or rejects
            // whichever QColorDialog is the active modal widget.
            QTimer::singleShot(0, [accept] {
                if (auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
                    accept ? dlg->accept() : dlg->reject();
            });
            // The initial colour is black, so an accept returns black and a cancel must return
            // nullopt instead.
            const std::optional<QColor> c = messageHost().chooseColor(Qt::black);
            QCOMPARE(c.has_value(), accept);
            if (accept)
                QCOMPARE(*c, QColor(Qt::black));
        }
    }

    void formLoadsOnce()
    {
        TestEnv env;
        CountingForm* f = Forms::get<CountingForm>();
        // A second get() returns the same instance without loading again, so loads stays at 1.
        QCOMPARE(Forms::get<CountingForm>(), f);
        QCOMPARE(CountingForm::loads, 1);
        QVERIFY(f->reachedSelf);
        QVERIFY(Forms::loadedForms().contains(f));
        QVERIFY(!f->isWindowShown()); // loading leaves it hidden
        f->showWindow();
        QVERIFY(f->isWindowShown());
        f->hideWindow();
        QVERIFY(!f->isWindowShown());
        QVERIFY(Forms::isLoaded<CountingForm>());
    }

    void formUnload()
    {
        TestEnv env;
        CountingForm* f = Forms::get<CountingForm>();
        f->showWindow();

        // Refused from code and from the close box: still loaded, still the same window.
        CountingForm::refuse = true;
        // An unload from code is refused by queryClose and returns false.
        QVERIFY(!Forms::unload<CountingForm>());
        // QWidget::close goes through the same question. lastReason therefore holds the close
        // box's reason, since it was asked last.
        QVERIFY(!f->close());
        QVERIFY(CountingForm::lastReason);
        QCOMPARE(*CountingForm::lastReason, Form::CloseReason::User);
        QCOMPARE(CountingForm::unloads, 0);
        QCOMPARE(Forms::get<CountingForm>(), f);
        QVERIFY(f->isWindowShown());

        // Accepted from the close box: unloaded at once, destroyed later.
        CountingForm::refuse = false;
        // The QPointer clears when the object is destroyed, which shows when the deletion actually
        // happens.
        QPointer<CountingForm> old(f);
        QVERIFY(f->close());
        QCOMPARE(CountingForm::unloads, 1);
        QVERIFY(!Forms::isLoaded<CountingForm>());
        QVERIFY(!Forms::loadedForms().contains(f));
        QVERIFY(old);
        // Flushes pending deferred deletions. Only after this is the old instance gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);

        // Reaching it again loads a fresh instance.
        CountingForm* again = Forms::get<CountingForm>();
        // The counter covers both instances since init(), so the second load makes 2.
        QCOMPARE(CountingForm::loads, 2);
        QVERIFY(again->loaded());
        QVERIFY(Forms::unload<CountingForm>());
        QVERIFY(CountingForm::lastReason);
        // An unload from code reports Code, in contrast with the User reason from the close box.
        QCOMPARE(*CountingForm::lastReason, Form::CloseReason::Code);
    }

    void formUnloadedByItsOwnLoad()
    {
        TestEnv env;
        SelfUnloadingForm* f = Forms::get<SelfUnloadingForm>();
        QVERIFY(f);
        const QPointer<SelfUnloadingForm> alive(f);
        QVERIFY(alive);
        QVERIFY(!Forms::isLoaded<SelfUnloadingForm>());
        // Showing a window that has already been unloaded leaves it hidden.
        f->showWindow(); // an unloaded window does not come back
        QVERIFY(!f->isVisible());
        // QTRY_VERIFY spins the event loop until the pointer clears or the timeout ends.
        QTRY_VERIFY(!alive); // gone once control is back in the event loop
    }

    void mdiChild()
    {
        TestEnv env;
        QMdiArea area;
        area.resize(640, 480);
        area.show();
        // The show callback puts the form in a sub-window, maximizes it and makes it active. The
        // second callback reports the form in the active sub-window, or null when there is none.
        Forms::setMdiHost(
            [&](Form* f) {
                // A form already placed in the area has its QMdiSubWindow as parent, so reusing
                // that sub-window avoids adding the form twice.
                QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
                if (!sub)
                    sub = area.addSubWindow(f);
                sub->showMaximized();
                area.setActiveSubWindow(sub);
            },
            [&]() -> Form* {
                QMdiSubWindow* sub = area.activeSubWindow();
                return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
            });

        ChildForm* c = Forms::get<ChildForm>();
        c->showWindow();
        // Held in a QPointer so the check after unloading can see the sub-window destroyed.
        QPointer<QWidget> sub = c->frame();
        QVERIFY(qobject_cast<QMdiSubWindow*>(sub.data()));
        QCOMPARE(Forms::activeMdiChild(), c);
        QVERIFY(c->isWindowShown());
        // Maximized because the show callback called showMaximized.
        QCOMPARE(c->frameState(), Form::FrameState::Maximized);
        c->setFrameState(Form::FrameState::Minimized);
        QCOMPARE(c->frameState(), Form::FrameState::Minimized);
        QVERIFY(sub->isMinimized());
        c->setFrameState(Form::FrameState::Normal);
        QCOMPARE(c->frameState(), Form::FrameState::Normal);

        // The sub-window's close box asks the window, which may refuse.
        ChildForm::refuse = true;
        // The sub-window's close box passes the question to the form's queryClose. A refusal keeps
        // the form loaded and the sub-window visible.
        QVERIFY(!sub->close());
        QVERIFY(Forms::isLoaded<ChildForm>());
        QVERIFY(sub->isVisible());
        ChildForm::refuse = false;

        // Unloading takes the sub-window with it.
        QVERIFY(Forms::unload(c));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sub);
        // Once the deferred deletions run, the area holds no sub-windows.
        QVERIFY(area.subWindowList().isEmpty());
    }

    void modalRunnerEndsWhenWindowGoes()
    {
        TestEnv env;
        CountingForm* f = Forms::get<CountingForm>();
        // Under TestEnv, showModal returns at once and records the form's class name.
        f->showModal();
        QCOMPARE(env.modalShown(), QStringList{QStringLiteral("CountingForm")});

        // The program's own runner returns once the window is unloaded.
        Forms::setModalRunner({});
        // With f as the context object, the lambda is dropped if f is destroyed before the timer
        // fires.
        QTimer::singleShot(0, f, [] { Forms::unload<CountingForm>(); });
        f->hideWindow();
        f->showModal();
        QVERIFY(!Forms::isLoaded<CountingForm>());
    }

    void axButtonEvents()
    {
        TestEnv env;
        AxButton b;
        b.resize(80, 24);
        b.setTwoState(true);
        QList<bool> valuesAtClick;
        // Connected before the spy. It records isPressed at the moment clicked is emitted, which
        // shows the two-state flip happens before the signal.
        connect(&b, &AxButton::clicked, &b, [&] { valuesAtClick << b.isPressed(); });
        QSignalSpy clicks(&b, &AxButton::clicked);
        QSignalSpy drops(&b, &AxButton::dropDownClicked);

        // A mouse click at x = 10, on the main part, followed by a programmatic click. The pressed
        // state goes true and then false.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 12));
        b.click();
        QCOMPARE(valuesAtClick, (QList<bool>{true, false})); // flipped before clicked()

        // The drop-down part raises dropDownClicked only; the main part still clicks.
        b.setTwoState(false);
        b.setDropDown(true);
        // At x = 75, near the right edge of the 80-pixel button, the click lands on the drop-down
        // part.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(75, 12));
        QCOMPARE(drops.count(), 1);
        // Still 2, the two clicks from the two-state checks: the drop-down click added none.
        QCOMPARE(clicks.count(), 2);
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 12));
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(drops.count(), 1);

        // A disabled button raises nothing.
        b.setEnabled(false);
        // Neither the programmatic click nor the programmatic drop-down click emits anything while
        // the button is disabled.
        b.click();
        b.clickDropDown();
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(drops.count(), 1);
    }

    void axButtonSpokenName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("spoken");
        // The padding blanks of a caption go; a symbol says nothing, the tooltip names the command.
        QTest::newRow("caption") << "查询窗体    " << QString() << QString() << "查询窗体";
        QTest::newRow("caption over tip") << "开始"
                                          << "开始查询" << QString() << "开始";
        QTest::newRow("tip, no caption") << QString() << "关闭全部窗口" << QString() << "关闭全部窗口";
        // A caption that is only a symbol gives way to the tooltip.
        QTest::newRow("tip over symbol") << "※ "
                                         << "比较数据库" << QString() << "比较数据库";
        // With no tooltip to fall back on, the symbol itself is spoken.
        QTest::newRow("symbol, no tip") << ">" << QString() << QString() << ">";
        // An explicit accessible name wins over both caption and tooltip.
        QTest::newRow("given name") << "◆ " << QString() << "固定工具栏"
                                    << "固定工具栏";
    }

    void axButtonSpokenName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QFETCH(QString, given);
        QFETCH(QString, spoken);
        AxButton b;
        b.setText(caption);
        b.setToolTip(tip);
        b.setAccessibleName(given);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&b);
        QCOMPARE(a->text(QAccessible::Name), spoken);
        QCOMPARE(a->role(), QAccessible::Button);
        // The tooltip is not said twice.
        QCOMPARE(a->text(QAccessible::Description), spoken == tip ? QString() : tip);
    }

    void axButtonRolesAndStates()
    {
        TestEnv env;
        AxButton divider;
        divider.setDivider(true);
        divider.setEnabled(false);
        // A disabled divider reports the Separator role and offers no press action.
        QCOMPARE(QAccessible::queryAccessibleInterface(&divider)->role(), QAccessible::Separator);
        QVERIFY(!QAccessible::queryAccessibleInterface(&divider)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));

        // A two-state button is a toggle whose state is its pressed state.
        AxButton pin;
        pin.setTwoState(true);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&pin);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QVERIFY(a->state().checkable);
        QVERIFY(!a->state().checked);
        // The toggle action goes through to the button itself, and the accessible state follows
        // the button.
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(pin.isPressed());
        QVERIFY(a->state().checked);
        // The checked state is read from the button each time, so a change made in code shows at
        // once.
        pin.setPressed(false);
        QVERIFY(!a->state().checked);

        // A button whose state an indicator shows reports the state it is given.
        AxButton toggle;
        QAccessibleInterface* t = QAccessible::queryAccessibleInterface(&toggle);
        QCOMPARE(t->role(), QAccessible::Button);
        // Setting a switch state turns the Button role into CheckBox, and checked mirrors the
        // value given.
        toggle.setSwitchState(true);
        QCOMPARE(t->role(), QAccessible::CheckBox);
        QVERIFY(t->state().checked);
        toggle.setSwitchState(false);
        QVERIFY(!t->state().checked);

        // The drop-down part is a menu of the button, opened by the screen reader's action too.
        AxButton menuButton;
        menuButton.setDropDown(true);
        QSignalSpy drops(&menuButton, &AxButton::dropDownClicked);
        QSignalSpy clicks(&menuButton, &AxButton::clicked);
        QAccessibleInterface* m = QAccessible::queryAccessibleInterface(&menuButton);
        QVERIFY(m->state().hasPopup);
        // The show-menu action raises only dropDownClicked and the press action raises only
        // clicked, one each.
        m->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        m->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(drops.count(), 1);
        QCOMPARE(clicks.count(), 1);
    }

    void axButtonDropDownKeys_data()
    {
        QTest::addColumn<bool>("spaceOpens");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("drops");
        QTest::addColumn<int>("clicks");
        // Down and Alt+Down always open the drop-down. Space runs the main part unless spaceOpens
        // is set; with it set, Space and Enter open the drop-down instead. Up does neither.
        QTest::newRow("Down") << false << int(Qt::Key_Down) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("Alt+Down") << false << int(Qt::Key_Down) << int(Qt::AltModifier) << 1 << 0;
        QTest::newRow("Space runs the main part")
            << false << int(Qt::Key_Space) << int(Qt::NoModifier) << 0 << 1;
        QTest::newRow("Space opens") << true << int(Qt::Key_Space) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("Enter opens") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("Up") << true << int(Qt::Key_Up) << int(Qt::NoModifier) << 0 << 0;
    }

    void axButtonDropDownKeys()
    {
        QFETCH(bool, spaceOpens);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, drops);
        QFETCH(int, clicks);
        TestEnv env;
        QWidget window;
        auto* b = new AxButton(&window);
        b->setText(QStringLiteral("视图"));
        b->setDropDown(true);
        b->setSpaceOpensDropDown(spaceOpens);
        window.show();
        // Keys are sent to the window handle, so the window must be active for the focused button
        // to receive them.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        b->setFocus();
        QSignalSpy dropSpy(b, &AxButton::dropDownClicked);
        QSignalSpy clickSpy(b, &AxButton::clicked);
        // Sending to the window handle routes the key through the application to the focus widget,
        // as real typing is routed.
        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dropSpy.count(), drops);
        QCOMPARE(clickSpy.count(), clicks);
    }

    void pageTurnMovesFocusOnce()
    {
        // Ctrl+Tab and Ctrl+Shift+Tab go from a box of one page straight to the box of the next,
        // never through the tab bar, in both directions and round the end.
        TestEnv env;
        QWidget window;
        auto* tabs = new QTabWidget(&window);
        QList<QLineEdit*> boxes;
        // Each page holds a single line edit, so the focus after each turn shows exactly which
        // page was entered.
        for (const char* caption : {"一", "二", "三"}) {
            auto* page = new QWidget;
            boxes << new QLineEdit(page);
            tabs->addTab(page, QString::fromUtf8(caption));
        }
        turnPagesStraight(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        boxes[0]->setFocus();
        QList<QWidget*> focused;
        // Records every widget that gains focus. It is disconnected before the comparison so that
        // teardown changes are not recorded.
        const auto tracking = connect(qApp, &QApplication::focusChanged, &window,
                                      [&](QWidget*, QWidget* now) { focused << now; });
        const auto turn = [&](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab, modifiers);
            return tabs->currentIndex();
        };
        // Forward from page 0 reaches 1, back returns to 0, and back again wraps round to 2.
        QCOMPARE(turn(Qt::ControlModifier), 1);
        QCOMPARE(turn(Qt::ControlModifier | Qt::ShiftModifier), 0);
        QCOMPARE(turn(Qt::ControlModifier | Qt::ShiftModifier), 2);
        disconnect(tracking);
        // Exactly three focus changes, each into a page's box, so no step went through the tab
        // bar.
        QCOMPARE(focused, (QList<QWidget*>{boxes[1], boxes[0], boxes[2]}));
    }

    void windowRoles()
    {
        TestEnv env;
        // A top-level window is a window, and a dialog while it is modal, named by its caption.
        CountingForm* f = Forms::get<CountingForm>();
        f->setWindowTitle(QStringLiteral("导出数据库"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("导出数据库"));
        // The role follows the modality as it is set; modality is then put back to NonModal.
        f->setWindowModality(Qt::ApplicationModal);
        QCOMPARE(a->role(), QAccessible::Dialog);
        f->setWindowModality(Qt::NonModal);

        // In the client area the frame is the window; a child larger than the area still shows.
        QWidget main;
        auto* area = new QMdiArea(&main);
        area->resize(400, 300);
        auto* child = new ChildForm;
        child->setWindowTitle(QStringLiteral("用户输入数据"));
        auto* frame = new ChildFrame;
        frame->setWidget(child);
        area->addSubWindow(frame);
        main.resize(400, 300);
        main.show();
        frame->show();
        // Made larger than the 400 x 300 area. The frame must still not count as offscreen or
        // invisible.
        frame->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAccessibleInterface* fa = QAccessible::queryAccessibleInterface(frame);
        QCOMPARE(fa->role(), QAccessible::Window);
        QCOMPARE(fa->text(QAccessible::Name), QStringLiteral("用户输入数据"));
        QVERIFY(!fa->state().offscreen);
        QVERIFY(!fa->state().invisible);
        // The frame's only accessible child is the form itself, in the Client role.
        QCOMPARE(fa->childCount(), 1);
        QCOMPARE(fa->child(0)->object(), child);
        QCOMPARE(fa->child(0)->role(), QAccessible::Client);
        // Placed past the right edge of the viewport, the frame then reports offscreen.
        frame->move(area->viewport()->width() + 10, 0);
        QVERIFY(fa->state().offscreen);
    }

    // Alt+- opens a child window's own menu whichever control has the keyboard: text boxes of one
    // or several lines and lists, editable or not, do not take it for a character. The '-' alone
    // still types, and Esc leaves the keyboard where it was.
    void childMenuKeyFromEveryControl()
    {
        TestEnv env;
        QWidget main;
        auto* area = new QMdiArea(&main);
        area->resize(400, 300);
        auto* child = new ChildForm;
        auto* line = new QLineEdit(child);
        auto* lines = new QPlainTextEdit(child);
        auto* editableList = new QComboBox(child);
        editableList->setEditable(true);
        auto* list = new QComboBox(child);
        // The list's current item is "V" and it also contains "-". A '-' taken as typed input
        // could move the selection to "-", and the value check would then catch it.
        list->addItems({QStringLiteral("-"), QStringLiteral("V")});
        list->setCurrentIndex(1);
        auto* button = new QPushButton(QStringLiteral("确定"), child);
        int y = 0;
        // The controls are stacked 30 pixels apart so none overlaps another.
        for (QWidget* w : std::initializer_list<QWidget*>{line, lines, editableList, list, button}) {
            w->setGeometry(0, y, 120, 24);
            y += 30;
        }
        auto* frame = new ChildFrame;
        frame->setWidget(child);
        area->addSubWindow(frame);
        main.resize(400, 300);
        main.show();
        frame->show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Reads each control's current text. The button has none, so for it the check only
        // confirms that nothing changed.
        const auto value = [](QWidget* w) {
            if (auto* l = qobject_cast<QLineEdit*>(w))
                return l->text();
            if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                return t->toPlainText();
            if (auto* c = qobject_cast<QComboBox*>(w))
                return c->currentText();
            return QString();
        };
        for (QWidget* w : std::initializer_list<QWidget*>{line, lines, editableList, list, button}) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            w->setFocus();
            const QString before = value(w);
            QTest::keyClick(main.windowHandle(), Qt::Key_Minus, Qt::AltModifier);
            QTRY_VERIFY2(frame->systemMenu()->isVisible(), qPrintable(name));
            // Escape is sent to the menu itself; closing it must return focus to the same control.
            QTest::keyClick(frame->systemMenu(), Qt::Key_Escape);
            QTRY_VERIFY(!frame->systemMenu()->isVisible());
            QCOMPARE(value(w), before);
            QTRY_COMPARE(QApplication::focusWidget(), w);
            // The read-only list and the button are skipped here, because a plain '-' would add no
            // text to them.
            if (w == list || w == button)
                continue;
            // Without Alt, '-' must reach the control as a character and leave the menu closed.
            QTest::keyClick(main.windowHandle(), Qt::Key_Minus);
            QVERIFY2(!frame->systemMenu()->isVisible(), qPrintable(name));
            QCOMPARE(value(w), before + QLatin1Char('-'));
        }
    }

    void scriptedHost()
    {
        ScriptedHost host;
        // Unplanned calls are recorded instead of failing the test function, so the checks below
        // can inspect them.
        host.setFailTestOnUnplanned(false);
        // The planned box answers OK when its prompt contains "退出", which the next prompt does.
        host.expectBox(Mb::OK, QStringLiteral("退出"));
        host.expectSaveFile(QStringLiteral("/tmp/x.txt"));
        QCOMPARE(host.msgBox(QStringLiteral("您确定要退出程序吗？"), Mb::Buttons::OKCancel, Mb::Icon::Warning,
                             QStringLiteral("提示")),
                 int(Mb::OK));
        QCOMPARE(host.lastBox().icon, Mb::Icon::Warning);
        QCOMPARE(host.lastBox().buttons, Mb::Buttons::OKCancel);
        QVERIFY(!host.failed());
        // Steps that are still planned but not yet used keep the host from counting as clean.
        QVERIFY(!host.clean()); // the save dialog has not come yet

        // A box where a dialog was planned, or with nothing planned, answers Cancel and fails.
        QCOMPARE(host.msgBox(QStringLiteral("意外"), Mb::Buttons::OKOnly, Mb::Icon::NoIcon, QString()),
                 int(Mb::Cancel));
        QVERIFY(host.failed());
        // The save dialog still receives its planned answer after the earlier failure.
        QCOMPARE(host.saveFile({}), std::optional<QString>(QStringLiteral("/tmp/x.txt")));
        // Nothing is planned for a colour, so it returns nullopt and adds the second failure.
        QCOMPARE(host.chooseColor(Qt::black), std::nullopt);
        QCOMPARE(host.failures().size(), 2);
        // Both boxes are recorded, including the one that failed.
        QCOMPARE(host.boxes().size(), 2);

        // Clears the plan and everything recorded, so the next check starts fresh.
        host.reset();
        host.expectBox(Mb::Yes, QStringLiteral("继续"));
        host.msgBox(QStringLiteral("别的"), Mb::Buttons::YesNo, Mb::Icon::NoIcon, QString());
        // Planned "继续" is not part of "别的", so the host fails.
        QVERIFY(host.failed()); // prompt does not contain the planned part
    }

    void testEnvRestores()
    {
        QPointer<CountingForm> f;
        {
            TestEnv env;
            QVERIFY(env.isValid());
            // Under the environment, the program folder resolves to the environment's own
            // directory.
            QCOMPARE(ProgramFolder::path(), QDir(env.path()).absolutePath());
            // The shipped data file is expected in the environment only when the build's shipped
            // folder contains it.
            if (QFile::exists(QStringLiteral(QUARVEL_SHIPPED_DIR "/data.pvq")))
                QVERIFY(QFile::exists(env.file(QStringLiteral("data.pvq"))));
            QCOMPARE(&messageHost(), &env.host());
            f = Forms::get<CountingForm>();
            // Inside the environment, ending the program is counted by env rather than performed.
            Forms::endProgram();
            QCOMPARE(env.endProgramCalls(), 1);
            // Under the environment, the reported screen width is 1024, and the memory figure can
            // be set from the test.
            QCOMPARE(SysInfo::screenWidth(), 1024);
            env.setMemoryMB(124);
            QCOMPARE(SysInfo::memoryMB(), 124);
        }
        QVERIFY(!f); // destroyed without its handlers
        QCOMPARE(CountingForm::queries, 0);
        QVERIFY(!Forms::isLoaded<CountingForm>());
        QVERIFY(dynamic_cast<ScriptedHost*>(&messageHost()) == nullptr);
    }

    // A clipboard whose owner has gone offers data in no format at all: a paste by key or by the
    // middle button leaves a guarded box as it was, where Qt's own paste crashed the program.
    void pasteFromAnEmptyClipboard()
    {
        MaxLengthTextEdit limited;
        QTextEdit plain;
        // The plain QTextEdit gets the guard through guardPaste; the limited box is checked
        // without it.
        guardPaste(&plain);
        for (QAbstractScrollArea* box :
             {static_cast<QAbstractScrollArea*>(&limited), static_cast<QAbstractScrollArea*>(&plain)}) {
            box->show();
            // A QMimeData with no formats at all, just as a clipboard whose owner has gone offers.
            QApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Tries the middle-button paste in addition to Ctrl+V.
            QTest::mouseClick(box->viewport(), Qt::MiddleButton);
        }
        QVERIFY(limited.toPlainText().isEmpty());
        QVERIFY(plain.toPlainText().isEmpty());
        // With real text on the clipboard, the limited box still pastes normally.
        QApplication::clipboard()->setText(QStringLiteral("粘贴"));
        QTest::keyClick(&limited, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(limited.toPlainText(), QStringLiteral("粘贴"));
    }

    void realMemoryFigure()
    {
        // The machine's own figure, as the start-up check reads it (no override in place).
        const qint64 pages = sysconf(_SC_PHYS_PAGES);
        const qint64 pageSize = sysconf(_SC_PAGE_SIZE);
        QVERIFY(pages > 0 && pageSize > 0);
        // Physical pages times page size, divided into mebibytes. For example, 4194304 pages of
        // 4096 bytes give 16384 MB. The check allows a 64 MB difference from SysInfo's figure.
        const qint64 expectedMB = pages * pageSize / (1024 * 1024);
        QVERIFY2(qAbs(SysInfo::memoryMB() - expectedMB) <= 64,
                 qPrintable(
                     QStringLiteral("%1 MB read, %2 MB expected").arg(SysInfo::memoryMB()).arg(expectedMB)));
    }
};

// QTEST_MAIN creates the application object, runs every private slot in declaration order and
// calls init() before each one.
QTEST_MAIN(TstPlatformGui)
#include "tst_platform_gui.moc"
