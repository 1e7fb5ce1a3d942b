/*
 * Checks the main window's background commands end to end: the zodiac menu items, the default
 * item, the clear command and the own-colour and own-picture dialogs. Each test writes a settings
 * row through SettingsFixture, gets the window from Forms and drives commands with choose().
 * choose() first tells the test host how to answer the dialog and any message box, then triggers
 * the action. The result is compared as one text built by state() from what is shown, the marked
 * items and the two stored columns. loadAgain() discards the forms and builds the window again, so
 * a second comparison shows what survives a restart.
 */
#include "core/programfolder.h"
#include "platform/forms.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "support/controls.h"
#include "support/settingsfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

using Settings = QMap<QString, QVariant>;

using SettingsFixture::stored;

namespace {
// Object names of the items whose check mark marks() reads, in the order state() lists them, with
// the default item last. marks() uses item() without a null check, so each name here must be a
// QAction under menu "s".
const QStringList kMarkItems = {"byz", "myz",  "sizz", "rmz", "txz", "jxz",   "cnz",
                                "syz", "shzz", "spz",  "tpz", "jnz", "defule"};

// Path of one sign's zodiac picture inside the program folder; for example, wall("金牛座") is
// "wall/金牛座.jpg" there. Tests use it both to seed picpath and to build the expected texts.
QString wall(const QString& sign)
{
    return ProgramFolder::file(QStringLiteral("wall/") + sign + QStringLiteral(".jpg"));
}

// Finds a command by object name among the QAction children of the window's "s" menu; findChild
// gives null when no child has that name.
QAction* item(MainWindow* m, const QString& name)
{
    return control<QMenu>(m, "s")->findChild<QAction*>(name);
}

// The zodiac items and the default item that carry a mark.
QStringList marks(MainWindow* m)
{
    QStringList names;
    // The order follows kMarkItems, not the order in which items were checked, so the expected
    // texts can list marks in a fixed order.
    for (const QString& name : kMarkItems) {
        if (item(m, name)->isChecked())
            names << name;
    }
    return names;
}

// What the window shows and keeps as one text: picture (or the back colour), the marks, and the two
// columns stored.
QString state(MainWindow* m)
{
    // A colour shows as six lowercase hex digits, zero padded: 255 gives "0000ff" and 11103545
    // gives "a96d39". The rows show red in the low byte, so QColor(0x12, 0x34, 0x56) reads back as
    // "563412".
    const QString shown = m->hasPicture()
                              ? QStringLiteral("picture ") + m->picturePath()
                              : QStringLiteral("colour %1").arg(m->backColor(), 6, 16, QLatin1Char('0'));
    // stored() reads the row as kept, so the text also catches a window that shows one thing and
    // saved another. An empty mark list leaves two spaces after "marks".
    return QStringLiteral("%1 | marks %2 | picpath %3 | mebackcolor %4")
        .arg(shown, marks(m).join(QLatin1Char(',')), stored("picpath").toString(),
             stored("mebackcolor").toString());
}

// A file named in a test table: "wall:<sign>" is that zodiac picture of the test's program folder.
QString resolve(const QString& text)
{
    // mid(5) drops the five characters of "wall:", so "wall:双子座" becomes wall("双子座"). Any other
    // text, such as an own file path, passes through unchanged.
    return text.startsWith(QLatin1String("wall:")) ? wall(text.mid(5)) : text;
}

// Runs a background command the way the user chooses it; the dialog answers as planned, and a
// message box that follows is answered OK.
void choose(MainWindow* m, TestEnv& env, const QString& command, const QVariant& answer = {},
            const QString& message = {})
{
    // Zodiac, default and clear commands come from the menu; the two dialog commands are then
    // looked up with control<QAction>() instead.
    QAction* action = item(m, command);
    if (command == "userfcolor") {
        // The answer is set before trigger() so the host has it when the dialog asks. An invalid
        // answer becomes nullopt, which the tables use for Cancel, while a valid black colour is
        // still a value.
        env.host().expectColor(answer.isValid() ? std::optional<QColor>(answer.value<QColor>())
                                                : std::nullopt);
        action = control<QAction>(m, "userfcolor");
    } else if (command == "useryi") {
        // A table answer such as "wall:双子座" is resolved here, so the dialog returns a real path in
        // the test's program folder.
        env.host().expectOpenFile(answer.isValid() ? std::optional<QString>(resolve(answer.toString()))
                                                   : std::nullopt);
        action = control<QAction>(m, "useryi");
    }
    // Only calls given a message register a box and its OK answer.
    if (!message.isEmpty())
        env.host().expectBox(Mb::OK, message);
    action->trigger();
}

// The main window loaded afresh, as at the next start.
MainWindow* loadAgain()
{
    // Discarding every form first makes get() build a new window, which reads the settings row
    // again as at start-up.
    Forms::discardAll();
    return Forms::get<MainWindow>();
}
} // namespace

// Qt Test runs each private slot as a test and feeds each slot row by row from its _data slot.
class TestBackgrounds : public QObject
{
    Q_OBJECT
private slots:
    void zodiacItem_data();
    void zodiacItem();
    void commands_data();
    void commands();
    void dialogs();
    void refused_data();
    void refused();
};

void TestBackgrounds::zodiacItem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sign");
    const char* const items[][2] = {{"byz", "白羊座"}, {"myz", "牧羊座"}, {"sizz", "狮子座"},
                                    {"rmz", "人马座"}, {"txz", "天蝎座"}, {"jxz", "巨蟹座"},
                                    {"cnz", "处女座"}, {"syz", "双鱼座"}, {"shzz", "双子座"},
                                    {"spz", "水瓶座"}, {"tpz", "天平座"}, {"jnz", "金牛座"}};
    // Each row holds an object name and its sign; the sign is kept as UTF-8 and converted with
    // fromUtf8 so that wall() builds the right file name.
    for (const auto& entry : items)
        QTest::newRow(entry[0]) << entry[0] << QString::fromUtf8(entry[1]);
}

// Each zodiac item shows its picture at once, alone carries the mark, keeps the user's colour, and
// is there at the next start; choosing it again changes nothing.
void TestBackgrounds::zodiacItem()
{
    QFETCH(QString, name);
    QFETCH(QString, sign);
    TestEnv env;
    // The start row shows the "syz" picture with the user's colour 255, so the test sees the
    // picture change while the colour stays.
    SettingsFixture::writeRow({{"picpath", wall("双鱼座")}, {"mebackcolor", "255"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Set to Normal first, so the later Maximized check proves that the command maximises the
    // window.
    m->setFrameState(Form::FrameState::Normal);
    // picpath must equal the shown picture, and only the chosen item carries a mark.
    const QString expected =
        QStringLiteral("picture %1 | marks %2 | picpath %1 | mebackcolor 255").arg(wall(sign), name);

    choose(m, env, name);
    QCOMPARE(state(m), expected);
    QCOMPARE(m->frameState(), Form::FrameState::Maximized);
    QCOMPARE(m->backColor(), quint32(255));
    choose(m, env, name);
    QCOMPARE(state(m), expected);

    m = loadAgain();
    QCOMPARE(state(m), expected);
    QVERIFY_HOST(env.host());
}

void TestBackgrounds::commands_data()
{
    QTest::addColumn<Settings>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariant>("answer"); // the dialog's answer; invalid for Cancel
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("nextStart");
    QTest::addColumn<bool>("maximised");

    // commands() resolves picpath values such as "wall:金牛座" before writing the row; "0" means no
    // picture, the back colour shows, and it is written as it is.
    const Settings zodiacOwnColour{{"picpath", "wall:金牛座"}, {"mebackcolor", "255"}};
    const Settings colourOnly{{"picpath", "0"}, {"mebackcolor", "255"}};

    // The default colour 11103545 is 0xA96D39, shown as "a96d39". Its mark holds only until the
    // next start, where marks is empty.
    QTest::newRow("default replaces picture and colour")
        << zodiacOwnColour << "defule" << QVariant() << 1
        << "colour a96d39 | marks defule | picpath 0 | mebackcolor 11103545"
        << "colour a96d39 | marks  | picpath 0 | mebackcolor 11103545" << true;
    // Starting from an empty mebackcolor, two runs prove that choosing the default again does not
    // drop its mark.
    QTest::newRow("default chosen twice keeps its mark")
        << Settings{{"picpath", "0"}, {"mebackcolor", ""}} << "defule" << QVariant() << 2
        << "colour a96d39 | marks defule | picpath 0 | mebackcolor 11103545"
        << "colour a96d39 | marks  | picpath 0 | mebackcolor 11103545" << true;
    QTest::newRow("clear shows the user's colour again")
        << zodiacOwnColour << "clsfbpic" << QVariant() << 1
        << "colour 0000ff | marks  | picpath 0 | mebackcolor 255"
        << "colour 0000ff | marks  | picpath 0 | mebackcolor 255" << true;
    // 0x12, 0x34, 0x56 is stored as 0x563412, which is 5649426.
    QTest::newRow("own colour") << colourOnly << "userfcolor" << QVariant(QColor(0x12, 0x34, 0x56)) << 1
                                << "colour 563412 | marks  | picpath 0 | mebackcolor 5649426"
                                << "colour 563412 | marks  | picpath 0 | mebackcolor 5649426" << false;
    // Black is a colour of its own, told from Cancel.
    QTest::newRow("own colour black") << colourOnly << "userfcolor" << QVariant(QColor(Qt::black)) << 1
                                      << "colour 000000 | marks  | picpath 0 | mebackcolor 0"
                                      << "colour 000000 | marks  | picpath 0 | mebackcolor 0" << false;
    // Green is stored as 65280 (0x00ff00) while the zodiac picture stays shown and marked, and the
    // window keeps its size.
    QTest::newRow("own colour behind a picture keeps the picture and its mark")
        << zodiacOwnColour << "userfcolor" << QVariant(QColor(Qt::green)) << 1
        << QStringLiteral("picture %1 | marks jnz | picpath %1 | mebackcolor 65280").arg("wall:金牛座")
        << QStringLiteral("picture %1 | marks jnz | picpath %1 | mebackcolor 65280").arg("wall:金牛座")
        << false;
    QTest::newRow("own colour cancelled") << colourOnly << "userfcolor" << QVariant() << 1
                                          << "colour 0000ff | marks  | picpath 0 | mebackcolor 255"
                                          << "colour 0000ff | marks  | picpath 0 | mebackcolor 255" << false;
    // Marks follow picpath only when the window loads: jnz stays marked after an own picture until
    // the restart.
    QTest::newRow("own picture keeps the marks until the next start")
        << zodiacOwnColour << "useryi" << QVariant("@own") << 1
        << QStringLiteral("picture @own | marks jnz | picpath @own | mebackcolor 255")
        << QStringLiteral("picture @own | marks  | picpath @own | mebackcolor 255") << true;
    // The same rule from the other side: a zodiac picture chosen through the dialog gets its mark
    // (shzz) only at the restart.
    QTest::newRow("a zodiac picture through the dialog is marked at the next start")
        << colourOnly << "useryi" << QVariant("wall:双子座") << 1
        << QStringLiteral("picture %1 | marks  | picpath %1 | mebackcolor 255").arg("wall:双子座")
        << QStringLiteral("picture %1 | marks shzz | picpath %1 | mebackcolor 255").arg("wall:双子座")
        << true;
    QTest::newRow("own picture cancelled")
        << zodiacOwnColour << "useryi" << QVariant() << 1
        << QStringLiteral("picture %1 | marks jnz | picpath %1 | mebackcolor 255").arg("wall:金牛座")
        << QStringLiteral("picture %1 | marks jnz | picpath %1 | mebackcolor 255").arg("wall:金牛座")
        << false;
}

void TestBackgrounds::commands()
{
    QFETCH(Settings, row);
    QFETCH(QString, command);
    QFETCH(QVariant, answer);
    QFETCH(int, times);
    QFETCH(QString, after);
    QFETCH(QString, nextStart);
    QFETCH(bool, maximised);
    TestEnv env;
    // "@own": a picture of the user's own outside the wall folder.
    const QString own = env.file("own pictures/mine.jpg");
    QVERIFY(QDir().mkpath(env.file("own pictures")));
    // Copying a zodiac picture gives the own file a valid image outside the wall folder.
    QVERIFY(QFile::copy(wall("白羊座"), own));
    // Only the "@own" answer is swapped here; choose() resolves "wall:" answers later.
    if (answer.toString() == "@own")
        answer = own;
    // Table texts name files of this test's program folder.
    for (QString* text : {&after, &nextStart}) {
        text->replace("@own", own);
        // Only the two signs used in the tables are replaced, so a new row naming another sign
        // needs its own line here.
        text->replace("wall:金牛座", wall("金牛座"));
        text->replace("wall:双子座", wall("双子座"));
    }
    // Resolved before writing, so the stored picpath is a real path; "0" passes through resolve()
    // unchanged.
    row["picpath"] = resolve(row.value("picpath").toString());
    SettingsFixture::writeRow(row);
    MainWindow* m = Forms::get<MainWindow>();
    m->setFrameState(Form::FrameState::Normal);

    for (int i = 0; i < times; ++i)
        choose(m, env, command, answer);

    QCOMPARE(state(m), after);
    QCOMPARE(m->frameState(), maximised ? Form::FrameState::Maximized : Form::FrameState::Normal);
    // The window is rebuilt from the row the commands saved.
    QCOMPARE(state(loadAgain()), nextStart);
    QVERIFY_HOST(env.host());
}

// The dialogs open where and with what the user expects.
void TestBackgrounds::dialogs()
{
    TestEnv env;
    // The row has no picpath, only the user's colour.
    SettingsFixture::writeRow({{"mebackcolor", "255"}});
    MainWindow* m = Forms::get<MainWindow>();
    // Without an answer the file dialog is cancelled; only the request it made is checked.
    choose(m, env, "useryi");
    QCOMPARE(env.host().fileRequests().size(), 1);
    const FileDialogRequest request = env.host().fileRequests().first();
    // Both sides go through canonicalPath, so separators and relative parts do not affect the
    // comparison.
    QCOMPARE(QDir(request.initialDir).canonicalPath(), QDir(env.file("wall")).canonicalPath());
    QCOMPARE(request.filter, QStringLiteral("图片文件|*.jpg;*.bmp;*.gif;*.jpeg"));
    // This dialog is cancelled too; the host must count exactly one colour request.
    choose(m, env, "userfcolor");
    QCOMPARE(env.host().colorRequests(), 1);
    QVERIFY_HOST(env.host());
}

void TestBackgrounds::refused_data()
{
    // damage: "remove <sign>" deletes that zodiac picture, "damage <sign>" overwrites it, "refuse"
    // makes settings writes fail, and an empty text changes nothing.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("message");

    const QString notSaved = QStringLiteral("设置无法保存");
    QTest::newRow("zodiac picture missing") << "remove 白羊座"
                                            << "byz" << QVariant() << "找不到图片文件";
    QTest::newRow("zodiac picture damaged") << "damage 白羊座"
                                            << "byz" << QVariant() << "无法读取或不是有效的图片";
    QTest::newRow("own picture damaged") << "damage 白羊座"
                                         << "useryi" << QVariant("wall:白羊座") << "无法读取或不是有效的图片";
    // This file never exists, so nothing needs removing.
    QTest::newRow("own picture missing") << ""
                                         << "useryi" << QVariant("wall:不存在") << "找不到图片文件";
    // One row per command with writes refused, named e.g. "settings refuse byz". jnz is the item
    // already shown. The dialog commands get real answers, since a Cancel changes nothing.
    for (const char* command : {"byz", "jnz", "defule", "clsfbpic", "userfcolor", "useryi"}) {
        const QVariant answer = QString::fromLatin1(command) == "userfcolor" ? QVariant(QColor(Qt::red))
                                : QString::fromLatin1(command) == "useryi"   ? QVariant("wall:双子座")
                                                                             : QVariant();
        QTest::addRow("settings refuse %s", command) << "refuse" << command << answer << notSaved;
    }
}

// A picture that cannot be loaded, or a settings row that refuses the write: a message, and the
// background, the marks and the row stay as they were.
void TestBackgrounds::refused()
{
    QFETCH(QString, damage);
    QFETCH(QString, command);
    QFETCH(QVariant, answer);
    QFETCH(QString, message);
    TestEnv env;
    SettingsFixture::writeRow({{"picpath", wall("金牛座")}, {"mebackcolor", "255"}});
    MainWindow* m = Forms::get<MainWindow>();
    m->setFrameState(Form::FrameState::Normal);
    // Taken before any damage, so the comparison after the command covers the picture, the marks
    // and both stored columns.
    const QString before = state(m);
    QCOMPARE(marks(m), QStringList{"jnz"});
    if (damage.startsWith("remove")) {
        // mid(7) skips "remove " or "damage ", both seven characters long, and leaves the sign.
        QVERIFY(QFile::remove(wall(damage.mid(7))));
    } else if (damage.startsWith("damage")) {
        QFile f(wall(damage.mid(7)));
        // Truncating and writing plain text keeps the file present but no longer a picture.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("no picture");
    } else if (damage == "refuse") {
        SettingsFixture::refuseWrites();
    }

    choose(m, env, command, answer, message);

    // Every refusal shows a warning box.
    QCOMPARE(env.host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(state(m), before);
    // A failed command keeps the colour at 255 and does not maximise the window.
    QCOMPARE(m->backColor(), quint32(255));
    QCOMPARE(m->frameState(), Form::FrameState::Normal);
    QVERIFY_HOST(env.host());
}

QTEST_MAIN(TestBackgrounds)
#include "tst_backgrounds.moc"
