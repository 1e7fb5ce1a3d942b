/*
 * Exercises the transistor detail window through its named controls, with a fresh test environment
 * for each test. `init` builds a `TestEnv`, gets the window from `Forms`, resolves its controls by
 * object name into `DetailControls` and fills the boxes with a known record. Each test queues the
 * file dialogs and message boxes it expects on the environment's scripted host, acts, then checks
 * with `QVERIFY_HOST` that the script was met. The database helpers write and read the user,
 * system and scratch databases directly, so the scratch grid can be compared with what is stored.
 * The tests cover the first state, the text view, saving text and picture, the query view's layout
 * and slide, the replacement lookup and the scratch grid's menu.
 */
#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "core/transistor.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "query/detailwindow.h"
#include "storage/database.h"
#include "storage/recordbinding.h"
#include "storage/textfile.h"
#include "support/controls.h"
#include "support/testenv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {
// Prompt expected in the box that follows a save where both the text file and the picture were
// written. The full-disk test also checks that it never appears after a failed write.
const QString kSaved = QStringLiteral("文件保存成功！");

// The thirteen boxes in the order of the record's columns.
const Transistor::Column kBoxes[] = {
    Transistor::Model,     Transistor::Maker,   Transistor::Material,     Transistor::Characteristic,
    Transistor::Package,   Transistor::Voltage, Transistor::Current,      Transistor::Power,
    Transistor::Frequency, Transistor::Pins,    Transistor::Replacements, Transistor::Gain,
    Transistor::Remarks,
};

// The detail window's controls that the tests drive, found by their given names.
struct DetailControls
{
    // Group box that holds the field boxes. The query view reshapes it into a short, wide, opaque
    // band; restore gives it back its saved size in twips.
    QGroupBox* fieldsFrame;
    QLabel* modelLabel;
    QLineEdit* modelBox;
    QPlainTextEdit* makerBox;
    QLineEdit* materialBox;
    QPlainTextEdit* characteristicBox;
    QLineEdit* packageBox;
    QLabel* pinsLabel;
    QLineEdit* pinsBox;
    QLabel* replacementsLabel;
    QPlainTextEdit* replacementsBox;
    QLabel* gainLabel;
    QLineEdit* gainBox;
    QPlainTextEdit* remarksBox;
    // Label that displays the `ComponentType` column, which has no edit box of its own;
    // `givenNames` shows that `Label13` is its buddy.
    QLabel* componentTypeDisplay;
    // Package picture; a right press on it pops up `pictureMenu`, and a left click pops up
    // nothing.
    QLabel* packageImage;
    QGroupBox* pictureFrame;
    QGroupBox* replacementsFrame;
    QGroupBox* lookupFrame;
    // Clicking this option makes the next lookup search the user database and sets the grid
    // caption to match; without it the system database is searched.
    QRadioButton* userDbOption;
    QPushButton* lookupButton;
    QPushButton* queryViewButton;
    QPushButton* restoreButton;
    QPushButton* closeButton;
    QPushButton* saveButton;
    QPushButton* editReplacementsButton;
    // Toggles the text view, and its caption switches between two texts, but only while in the
    // default view.
    QPushButton* textViewButton;
    QTextEdit* textView;
    // Grid listing the scratch table from `temp.pvq`. Its caption names the database that was
    // searched.
    DataGrid* scratchGrid;
    // Binding whose recordset feeds the scratch grid. The recordset can be null or closed before a
    // lookup, or after a lookup whose scratch database could not be opened.
    RecordBinding* scratchControl;
    QMenu* pictureMenu;
    QAction* previewAction;
    // Context menu of the scratch grid with refresh, delete and delete-all actions, all enabled
    // only while rows are listed.
    QMenu* scratchMenu;
    QAction* refreshScratchAction;
    QAction* deleteScratchAction;
    QAction* deleteAllScratchAction;
};

// Looks up every control the tests drive by its object name through `control<T>`. Call it again
// after a reload: a new window instance has new widgets, and the old pointers refer to the closed
// one.
DetailControls controlsOf(const DetailWindow* d)
{
    // C++20 designated initializers must follow the member order of `DetailControls`; a member
    // left out would be value-initialized to `nullptr`.
    return {
        .fieldsFrame = control<QGroupBox>(d, "Frame1"),
        .modelLabel = control<QLabel>(d, "Label1"),
        .modelBox = control<QLineEdit>(d, "Text1"),
        .makerBox = control<QPlainTextEdit>(d, "Text2"),
        .materialBox = control<QLineEdit>(d, "Text3"),
        .characteristicBox = control<QPlainTextEdit>(d, "Text4"),
        .packageBox = control<QLineEdit>(d, "Text5"),
        .pinsLabel = control<QLabel>(d, "Label10"),
        .pinsBox = control<QLineEdit>(d, "Text10"),
        .replacementsLabel = control<QLabel>(d, "Label11"),
        .replacementsBox = control<QPlainTextEdit>(d, "Text11"),
        .gainLabel = control<QLabel>(d, "Label12"),
        .gainBox = control<QLineEdit>(d, "Text12"),
        .remarksBox = control<QPlainTextEdit>(d, "Text13"),
        .componentTypeDisplay = control<QLabel>(d, "Label14"),
        .packageImage = control<QLabel>(d, "Image1"),
        .pictureFrame = control<QGroupBox>(d, "Frame2"),
        .replacementsFrame = control<QGroupBox>(d, "Frame3"),
        .lookupFrame = control<QGroupBox>(d, "Frame4"),
        .userDbOption = control<QRadioButton>(d, "Option1"),
        .lookupButton = control<QPushButton>(d, "Command1"),
        .queryViewButton = control<QPushButton>(d, "Command2"),
        .restoreButton = control<QPushButton>(d, "Command3"),
        .closeButton = control<QPushButton>(d, "Command4"),
        .saveButton = control<QPushButton>(d, "Command5"),
        .editReplacementsButton = control<QPushButton>(d, "Command6"),
        .textViewButton = control<QPushButton>(d, "cb1"),
        .textView = control<QTextEdit>(d, "RBox1"),
        .scratchGrid = control<DataGrid>(d, "DataGrid1"),
        .scratchControl = control<RecordBinding>(d, "Adodc1"),
        .pictureMenu = control<QMenu>(d, "iakj"),
        .previewAction = control<QAction>(d, "duli"),
        .scratchMenu = control<QMenu>(d, "edit"),
        .refreshScratchAction = control<QAction>(d, "uwxn"),
        .deleteScratchAction = control<QAction>(d, "del"),
        .deleteAllScratchAction = control<QAction>(d, "delall"),
    };
}

// The record the tests show: box n holds "v<n>", with a two-line maker list.
void fillBoxes(DetailWindow* d, const QString& model = QStringLiteral("2SC1815"))
{
    // Box n gets "v<n>" through `kBoxes[n - 1]`. The model and maker are then overwritten, so box
    // 1 shows the model and box 2 the two-line maker; the other eleven keep "v<n>".
    for (int n = 1; n <= 13; ++n)
        d->setFieldText(kBoxes[n - 1], QStringLiteral("v%1").arg(n));
    d->setFieldText(Transistor::Model, model);
    d->setFieldText(Transistor::Maker, QStringLiteral("东芝\n日立"));
    // The component type is not among the thirteen boxes, so it is set on its own; the text view
    // and the saved file both list it.
    d->setFieldText(Transistor::ComponentType, QStringLiteral("普通三极管"));
    // The picture comes from the program folder, and the save tests write it out as JPEG;
    // `saveCases` replaces it with a null image to make the picture save fail.
    d->setPicture(QImage(ProgramFolder::file(QStringLiteral("pic/3.jpg"))));
}

// Returns an empty array when the file cannot be opened, so a missing file reads like an empty
// one; callers that must tell them apart check `QFile::exists` as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the records of a database: model and maker of each.
void writeRecords(const QString& path, const QList<QStringList>& rows)
{
    // Opens the database with the shared password and the table name, empties the table, then
    // inserts each row's model `r[0]` and maker `r[1]`; every row needs at least two entries, and
    // other columns are left unset.
    auto db = Database::open(path, DbFiles::password(), QStringLiteral("transistor"));
    db->exec(QStringLiteral("delete from transistor"));
    for (const QStringList& r : rows)
        db->exec(QStringLiteral("insert into transistor (型号, 生产厂家) values (?, ?)"), {r[0], r[1]});
}

// The rows the scratch grid shows, model and maker each.
QStringList scratchShown(DetailWindow* d)
{
    // Returns the rows currently bound to the grid rather than the stored table, so a test can
    // compare the two.
    QStringList shown;
    // A null or closed recordset yields the sentinel "(nothing listed)", which is distinct from an
    // open but empty recordset (an empty list); `lookupDatabaseUnopenable` relies on this
    // difference.
    Recordset* rs = controlsOf(d).scratchControl->recordsetOrNull();
    if (!rs || !rs->isOpen())
        return {QStringLiteral("(nothing listed)")};
    // Each row becomes "model/maker"; for example CC3 from the user database gives "CC3/用户丙".
    for (int row = 0; row < rs->count(); ++row)
        shown << rs->value(row, rs->fieldIndex(QStringLiteral("型号"))).toString() + QLatin1Char('/') +
                     rs->value(row, rs->fieldIndex(QStringLiteral("生产厂家"))).toString();
    return shown;
}

// The scratch table as temp.pvq holds it.
QStringList scratchStored()
{
    // Reads `temp.pvq` directly, bypassing the grid, ordered by `rowid` so the models come out in
    // insertion order and can be compared with the grid's order.
    auto db = Database::open(DbFiles::tempPath(), DbFiles::password(), QStringLiteral("transistor"));
    QStringList models;
    for (const QVariantList& r : db->rows(QStringLiteral("select 型号 from transistor order by rowid")))
        models << r.value(0).toString();
    return models;
}

// Replacements frame caption expected after a lookup of a non-empty list for the record with model
// 2SC1815; it holds that model, so it matches only records filled with the default model.
const QString kFrameCaption = QStringLiteral("可代换【2SC1815】的晶体管型号参数");
} // namespace

// QtTest object: `initTestCase` runs once, while `init` and `cleanup` run around every test slot,
// and each `_data` slot feeds its test one row at a time.
class TestDetailWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadState();
    void textView();
    void detailFileBytes();
    void saveCases_data();
    void saveCases();
    void fullDiskKeepsFiles_data();
    void fullDiskKeepsFiles();
    void textViewValuesInOneColumn();
    void twoLineBoxesShowTwoLines();
    void safeFileName_data();
    void safeFileName();
    void queryViewAndBack();
    void querySlideAnswersMeanwhile();
    void pictureMenuAndClose();
    void lookup_data();
    void lookup();
    void lookupDatabaseUnopenable_data();
    void lookupDatabaseUnopenable();
    void scratchMenu();
    void givenNames();

private:
    // Owned environment, rebuilt in `init` and released in `cleanup`, so files and databases start
    // fresh for each test.
    std::unique_ptr<TestEnv> m_env;
    // Window from `Forms::get`. Tests that close it leave this pointer dangling and do not use it
    // afterwards.
    DetailWindow* m_d = nullptr;
    // Refreshed in `init` from the current window; the pointers dangle once that window is closed.
    DetailControls m_c{};
};

// Runs once, before any test; the font set here determines the layout that the pixel and twips
// checks measure.
void TestDetailWindow::initTestCase()
{
    // The program's font: the CJK font the build installs, at 9 points.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void TestDetailWindow::init()
{
    // `QVERIFY` returns from `init` on failure, so no window is fetched for an invalid
    // environment.
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    // After a window was closed, `get` yields a new instance with its default contents, as
    // `pictureMenuAndClose` shows.
    m_d = Forms::get<DetailWindow>();
    m_c = controlsOf(m_d);
    fillBoxes(m_d);
}

void TestDetailWindow::cleanup()
{
    // Only the environment is released; the window left open by a test is not reset here.
    m_env.reset();
}

void TestDetailWindow::loadState()
{
    // The trailing blanks are part of the expected title.
    QCOMPARE(m_d->windowTitle(), QStringLiteral("晶体管详细信息   "));
    QCOMPARE(m_c.scratchGrid->caption(), QStringLiteral("系统数据库"));
    QCOMPARE(m_c.textViewButton->text(), QStringLiteral("文本方式查看"));
    QCOMPARE(m_c.replacementsFrame->title(), QStringLiteral("可代换的型号参数"));
    QVERIFY(m_c.replacementsBox->isEnabled());
    // The model box is read-only, while gain and remarks can be edited; the text view and the save
    // both pick up what was typed.
    QVERIFY(m_c.modelBox->isReadOnly() && !m_c.gainBox->isReadOnly() && !m_c.remarksBox->isReadOnly());
    for (QWidget* hidden : {static_cast<QWidget*>(m_c.textView), static_cast<QWidget*>(m_c.replacementsFrame),
                            static_cast<QWidget*>(m_c.lookupFrame)})
        QVERIFY(hidden->isHidden());
    // These stored sizes are in twips, and they are the values that restore puts back in
    // `queryViewAndBack`.
    QCOMPARE(m_d->savedFieldsFrameHeight(), 7845);
    QCOMPARE(m_d->savedFieldsFrameWidth(), 4140);
}

void TestDetailWindow::textView()
{
    // The typed text, not the value set through `setFieldText`, must show, so the text view reads
    // the boxes.
    m_c.gainBox->setText(QStringLiteral("β100 typed"));
    m_c.textViewButton->click();
    QCOMPARE(m_c.textViewButton->text(), QStringLiteral("默认方式查看"));
    QVERIFY(!m_c.textView->isHidden() && m_c.editReplacementsButton->isHidden());
    // The text view lists the component type fifth and gain after power. Lines are joined by CR
    // with none at the end, the remarks label has three blanks only, and the maker's own LF stays
    // inside its line.
    const QString expected = QStringLiteral("晶体管型号：         2SC1815\r"
                                            "生产厂家：           东芝\n日立\r"
                                            "制作材料：           v3\r"
                                            "性质：               v4\r"
                                            "元器件类型：         普通三极管\r"
                                            "封装形式：           v5\r"
                                            "极限工作电压：       v6\r"
                                            "最大电流允许值：     v7\r"
                                            "最大耗散率：         v8\r"
                                            "放大倍数：           β100 typed\r"
                                            "最大工作频率：       v9\r"
                                            "引脚数：             v10\r"
                                            "备注：   v13\r"
                                            "可代换的型号：       v11");
    QCOMPARE(m_d->textViewText(), expected);
    // 14 CR-joined lines plus the LF inside the maker value give 14 + 1 = 15 pieces.
    QCOMPARE(m_c.textView->toPlainText().split(QLatin1Char('\n')).size(), 15); // a box's own break too

    // A second click returns to the default view, and the replacement editing button shows again.
    m_c.textViewButton->click();
    QCOMPARE(m_c.textViewButton->text(), QStringLiteral("文本方式查看"));
    QVERIFY(m_c.textView->isHidden() && !m_c.editReplacementsButton->isHidden());
}

void TestDetailWindow::detailFileBytes()
{
    // The scripted dialog returns this path, so its folder must exist before the save.
    const QString path = m_env->file(QStringLiteral("out/rec.txt"));
    QVERIFY(QDir().mkpath(m_env->file(QStringLiteral("out"))));
    m_c.remarksBox->setPlainText(QStringLiteral("typed remark"));
    // Expectations are consumed in order: the save dialog returns `path`, then a box with the
    // saved prompt is answered OK.
    m_env->host().expectSaveFile(path);
    m_env->host().expectBox(Mb::OK, kSaved);
    m_c.saveButton->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Information);
    QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));

    // The first dialog request shows how the dialog was set up: it starts in the program folder,
    // suggests the model as the name, gives its filter in "description|pattern" form and asks
    // before overwriting.
    const FileDialogRequest r = m_env->host().fileRequests().first();
    QCOMPARE(r.initialDir, ProgramFolder::path());
    QCOMPARE(r.fileName, QStringLiteral("2SC1815"));
    QCOMPARE(r.filter, QStringLiteral("文本文件|*.txt"));
    QVERIFY(r.overwritePrompt);

    // Component type third, remarks label with 15 blanks, CR LF after every line, GB18030.
    const QString text = QStringLiteral("晶体管型号：         2SC1815\r\n"
                                        "生产厂家：           东芝\r\n日立\r\n"
                                        "元器件类型：         普通三极管\r\n"
                                        "制作材料：           v3\r\n"
                                        "性质：               v4\r\n"
                                        "封装形式：           v5\r\n"
                                        "极限工作电压：       v6\r\n"
                                        "最大电流允许值：     v7\r\n"
                                        "最大耗散率：         v8\r\n"
                                        "放大倍数：           v12\r\n"
                                        "最大工作频率：       v9\r\n"
                                        "引脚数：             v10\r\n"
                                        "备注：               typed remark\r\n"
                                        "可代换的型号：       v11\r\n");
    // The file differs from the text view: the component type is third, the maker's break becomes
    // CRLF, the remarks label is padded like the others and the last line ends in CRLF, which
    // gives 14 + 1 = 15 CRLF.
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes, toGb18030(text));
    QVERIFY(bytes.startsWith("\xBE\xA7\xCC\xE5\xB9\xDC")); // 晶体管 in GB18030
    QVERIFY(bytes.endsWith("v11\r\n"));
    QCOMPARE(bytes.count("\r\n"), 15);

    // The picture beside it: a real JPEG under the model's name.
    const QByteArray picture = readAll(m_env->file(QStringLiteral("out/2SC1815.jpg")));
    // The picture goes beside the text file, named after the model rather than after the text
    // file.
    QVERIFY(picture.startsWith("\xFF\xD8\xFF"));
    // Decoding the saved JPEG must give the window picture's size, so the image is not scaled on
    // save.
    QCOMPARE(QImage::fromData(picture, "JPG").size(), m_d->picture().size());
}

void TestDetailWindow::saveCases_data()
{
    // `kind` picks the setup and the scripted answers in `saveCases`. `pictureName` is the
    // expected name derived from the model, and the two flags say which files must exist
    // afterwards.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("pictureName");
    QTest::addColumn<bool>("textWritten");
    QTest::addColumn<bool>("pictureWritten");
    // kind: 0 plain, 1 cancelled dialog, 2 picture exists: keep, 3 picture exists: replace,
    // 4 no folder, 5 no picture, 6 the text file exists already
    QTest::newRow("model with separators") << 0 << "../a/b\\c"
                                           << ".._a_b_c.jpg" << true << true;
    // A model made only of dots would name a parent folder. Each dot becomes an underscore, which
    // gives "__.jpg".
    QTest::newRow("model of dots") << 0 << ".."
                                   << "__.jpg" << true << true;
    // The dialog returns nothing, so no file is written and no box is shown.
    QTest::newRow("cancelled") << 1 << "S9013"
                               << "S9013.jpg" << false << false;
    // The old picture is kept when the question about the existing file is answered Cancel. The
    // text is still written, but no saved box follows.
    QTest::newRow("picture kept") << 2 << "S9013"
                                  << "S9013.jpg" << true << false;
    // OK on the same question replaces the old picture with a JPEG.
    QTest::newRow("picture replaced") << 3 << "S9013"
                                      << "S9013.jpg" << true << true;
    // The chosen folder does not exist, so the text write fails with a box and nothing is written.
    QTest::newRow("folder missing") << 4 << "S9013"
                                    << "S9013.jpg" << false << false;
    // A null picture cannot be written. The text is kept and a picture-failure box is shown
    // instead of the saved one.
    QTest::newRow("no picture") << 5 << "S9013"
                                << "S9013.jpg" << true << false;
    // An existing text file is replaced without any extra box; only the dialog's own overwrite
    // prompt guards it.
    QTest::newRow("text replaced") << 6 << "S9013"
                                   << "S9013.jpg" << true << true;
}

void TestDetailWindow::saveCases()
{
    QFETCH(int, kind);
    QFETCH(QString, model);
    QFETCH(QString, pictureName);
    QFETCH(bool, textWritten);
    QFETCH(bool, pictureWritten);
    fillBoxes(m_d, model);
    // `nowhere` is never created, so kind 4 saves into a missing folder.
    const QString folder = m_env->file(kind == 4 ? QStringLiteral("nowhere") : QStringLiteral("out"));
    if (kind != 4)
        QVERIFY(QDir().mkpath(folder));
    const QString textPath = folder + QStringLiteral("/rec.txt");
    const QString picturePath = folder + QLatin1Char('/') + pictureName;
    const QByteArray old = "old";
    for (const QString& p : {textPath, picturePath}) {
        // Kinds 2 and 3 seed an old picture, and kind 6 seeds an old text file; the other kinds
        // start with neither.
        if (((kind == 2 || kind == 3) && p == picturePath) || (kind == 6 && p == textPath)) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old + old); // longer than nothing, shorter than the record: replaced, not extended
        }
    }
    if (kind == 5)
        m_d->setPicture(QImage());

    // `nullopt` makes the scripted dialog cancel, as a user closing it would.
    m_env->host().expectSaveFile(kind == 1 ? std::nullopt : std::optional<QString>(textPath));
    if (kind == 2 || kind == 3)
        m_env->host().expectBox(kind == 3 ? Mb::OK : Mb::Cancel, QStringLiteral("已存在"));
    if (kind == 4)
        m_env->host().expectBox(Mb::OK, QStringLiteral("文件保存失败！"));
    if (kind == 5)
        m_env->host().expectBox(Mb::OK, QStringLiteral("图片文件保存失败！"));
    // The saved box is expected only when both files were written. Kinds 2 and 5 write the text
    // but get no saved box.
    if (textWritten && pictureWritten)
        m_env->host().expectBox(Mb::OK, kSaved);
    m_d->saveAsTextFile();
    QVERIFY_HOST(m_env->host());

    // Only kinds 1 and 4 leave no text file.
    QCOMPARE(QFile::exists(textPath), textWritten);
    if (textWritten)
        QVERIFY(readAll(textPath).startsWith(toGb18030(QStringLiteral("晶体管型号：         ") + model)));
    // `readAll` gives an empty array for a missing picture, so the last branch checks existence
    // itself.
    const QByteArray picture = readAll(picturePath);
    if (pictureWritten)
        QVERIFY(picture.startsWith("\xFF\xD8\xFF"));
    else if (kind == 2)
        QCOMPARE(picture, old + old);
    else
        QVERIFY(!QFile::exists(picturePath));
    // Nothing lands outside the chosen folder.
    QCOMPARE(QDir(m_env->file(QStringLiteral("a"))).exists(), false);
}

void TestDetailWindow::fullDiskKeepsFiles_data()
{
    // The scripted fault matches this file name, so exactly one of the two writes fails.
    QTest::addColumn<QString>("failing"); // the file whose write fails
    QTest::addColumn<QString>("message");
    // When the text write fails, the save stops there with its own message.
    QTest::newRow("text file") << "rec.txt"
                               << "文件保存失败！磁盘已满";
    // When the picture write fails, the text has already been replaced before the failure is
    // reported.
    QTest::newRow("picture") << "2SC1815.jpg"
                             << "图片文件保存失败！磁盘已满";
}

void TestDetailWindow::fullDiskKeepsFiles()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    const QString folder = m_env->file(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString textPath = folder + QStringLiteral("/rec.txt");
    const QString picturePath = folder + QStringLiteral("/2SC1815.jpg");
    // Both files exist first, so the save takes the overwrite path, and the old content can be
    // checked afterwards.
    for (const QString& p : {textPath, picturePath}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    // The hook is cleared right after the click and before any check that could return early, so a
    // failing check cannot leave the fault installed for later tests.
    setWriteFaultForTests([&](const QString& path) { return QFileInfo(path).fileName() == failing; });

    m_env->host().expectSaveFile(textPath);
    // The replace question for the picture comes only if the text write succeeded and the save
    // went on to the picture.
    if (failing != QLatin1String("rec.txt"))
        m_env->host().expectBox(Mb::OK, QStringLiteral("已存在")); // replace the picture: yes
    m_env->host().expectBox(Mb::OK, message);
    m_c.saveButton->click();
    setWriteFaultForTests({});
    QVERIFY_HOST(m_env->host());
    // Failure boxes carry the warning icon, unlike the information icon of the saved box.
    QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);
    for (const ScriptedHost::Box& box : m_env->host().boxes())
        QVERIFY(!box.prompt.contains(kSaved));

    // The file whose write failed is as it was; nothing half-written is left beside it.
    QCOMPARE(readAll(folder + QLatin1Char('/') + failing), QByteArray("earlier"));
    // A failed text write leaves the picture untouched, while a failed picture write leaves the
    // new text in place.
    if (failing == QLatin1String("rec.txt"))
        QCOMPARE(readAll(picturePath), QByteArray("earlier")); // not even tried
    else
        QVERIFY(readAll(textPath).startsWith(toGb18030(QStringLiteral("晶体管型号："))));
    // Exactly the two files remain, hidden files included, so no temporary or partial file is left
    // in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Odd boxes get CJK-prefixed values and even boxes Latin ones, so glyph widths differ from line to
// line. The maker is overwritten with "v2", so no value has a line break.
void TestDetailWindow::textViewValuesInOneColumn()
{
    // Values of one line each, Latin and CJK.
    for (int n = 1; n <= 13; ++n)
        m_d->setFieldText(kBoxes[n - 1],
                          n % 2 ? QStringLiteral("值%1").arg(n) : QStringLiteral("v%1").arg(n));
    // The window must be shown so the text view is laid out and `cursorRect` returns real
    // positions.
    m_d->showWindow();
    m_c.textViewButton->click();
    QTextDocument* doc = m_c.textView->document();
    // 13 boxes plus the component type give 14 lines, and each is one block because no value
    // breaks.
    QCOMPARE(doc->blockCount(), 14);

    // Where each value starts on the screen: after the label and its blanks.
    QList<int> starts;
    // Splits on CR as the text view joins its lines. The value starts after the full-width colon
    // and the blanks that follow it.
    QStringList lines = m_d->textViewText().split(QLatin1Char('\r'));
    for (int i = 0; i < 14; ++i) {
        const QString& line = lines[i];
        const qsizetype labelEnd = line.indexOf(QStringLiteral("：")) + 1;
        qsizetype valueStart = labelEnd;
        while (line.at(valueStart) == QLatin1Char(' '))
            ++valueStart;
        // The block text equals the line here, so the offset within the line is also the offset
        // within the block.
        QTextCursor cursor(doc->findBlockByNumber(i));
        cursor.setPosition(cursor.block().position() + int(valueStart));
        starts << m_c.textView->cursorRect(cursor).left();
    }
    // The remarks' label is followed by three blanks only; every other value starts in one column.
    const int remarks = starts.takeAt(12);
    for (int x : starts)
        QCOMPARE(x, starts.first());
    QVERIFY(remarks < starts.first());
}

void TestDetailWindow::twoLineBoxesShowTwoLines()
{
    // The window must be shown so the boxes have real geometry.
    m_d->showWindow();
    // Each two-line box is paired with the box laid out below it.
    const std::pair<QPlainTextEdit*, QWidget*> boxes[] = {{m_c.makerBox, m_c.materialBox},
                                                          {m_c.characteristicBox, m_c.packageBox}};
    for (const auto& [box, next] : boxes) {
        box->setPlainText(QStringLiteral("第一行\n第二行"));
        // The second block's cursor rectangle must lie inside the viewport, or the box is too
        // short for two lines.
        QTextCursor second(box->document()->findBlockByNumber(1));
        const QRect line = box->cursorRect(second);
        QVERIFY2(line.top() >= 0 && line.bottom() < box->viewport()->height(),
                 qPrintable(box->objectName() + QStringLiteral(": the second line is cut")));
        // Still clear of the box below.
        QVERIFY(box->geometry().bottom() < next->geometry().top());
    }
}

void TestDetailWindow::safeFileName_data()
{
    // Rows: path separators and control characters become underscores, and a name of dots alone
    // has each dot replaced while dots inside a name stay. An empty or blank-only model becomes a
    // single "_".
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "2SC1815"
                           << "2SC1815";
    QTest::newRow("CJK and Greek") << "β管1"
                                   << "β管1";
    QTest::newRow("slash") << "2SC1815/A"
                           << "2SC1815_A";
    QTest::newRow("backslash and colon") << "C:\\x"
                                         << "C__x";
    QTest::newRow("dot dot") << ".."
                             << "__";
    QTest::newRow("dot") << "."
                         << "_";
    QTest::newRow("dots inside stay") << "a..b"
                                      << "a..b";
    QTest::newRow("empty") << ""
                           << "_";
    QTest::newRow("blanks") << "  "
                            << "_";
    // Built as a `QString` so the newline goes into the model as a control character.
    QTest::newRow("control character") << QString("a\nb") << "a_b";
}

void TestDetailWindow::safeFileName()
{
    QFETCH(QString, model);
    QFETCH(QString, name);
    // Static: sanitizing needs no window.
    QCOMPARE(DetailWindow::safeFileName(model), name);
}

void TestDetailWindow::queryViewAndBack()
{
    m_c.textViewButton->click(); // the text view first: the switch hides it, the caption stays
    m_c.queryViewButton->click();
    // `pxToTwips` converts widget pixels to twips; in the query view the list sits within 300
    // twips of the top.
    QVERIFY(pxToTwips(m_c.replacementsBox->y()) <= 300);
    QVERIFY(m_c.replacementsFrame->isVisibleTo(m_d) && m_c.lookupFrame->isVisibleTo(m_d) &&
            m_c.scratchGrid->isVisibleTo(m_d));
    // Everything that is part of the record view is hidden; `className` in the message names the
    // offender.
    for (QWidget* w :
         {static_cast<QWidget*>(m_c.pictureFrame), static_cast<QWidget*>(m_c.queryViewButton),
          static_cast<QWidget*>(m_c.saveButton), static_cast<QWidget*>(m_c.editReplacementsButton),
          static_cast<QWidget*>(m_c.textViewButton), static_cast<QWidget*>(m_c.textView),
          static_cast<QWidget*>(m_c.modelBox), static_cast<QWidget*>(m_c.modelLabel),
          static_cast<QWidget*>(m_c.pinsBox), static_cast<QWidget*>(m_c.pinsLabel),
          static_cast<QWidget*>(m_c.gainBox), static_cast<QWidget*>(m_c.gainLabel)})
        QVERIFY2(!w->isVisibleTo(m_d), qPrintable(w->metaObject()->className()));
    QVERIFY(m_c.replacementsBox->isVisibleTo(m_d) && m_c.replacementsLabel->isVisibleTo(m_d));
    // The band: shorter, wider, over the picture area, clear of the scratch grid.
    QVERIFY(m_c.fieldsFrame->height() < m_c.replacementsFrame->y());
    QVERIFY(m_c.fieldsFrame->width() >
            m_c.componentTypeDisplay->x() + m_c.componentTypeDisplay->width() - m_c.fieldsFrame->x());
    // It hides them: opaque, and stacked above them.
    QVERIFY(m_c.fieldsFrame->autoFillBackground());
    // Among sibling widgets, the later child is drawn on top, so the band covers the display.
    const QObjectList stack = m_d->children();
    QVERIFY(stack.indexOf(m_c.fieldsFrame) > stack.indexOf(m_c.componentTypeDisplay));
    // The lookup frame starts 100 twips right of the list's right edge, with 15 twips allowed for
    // pixel rounding.
    QVERIFY(std::abs(pxToTwips(m_c.lookupFrame->x()) - (pxToTwips(m_c.replacementsBox->x()) +
                                                        pxToTwips(m_c.replacementsBox->width()) + 100)) < 15);
    // The text view is hidden, yet its button keeps the caption for switching back.
    QCOMPARE(m_c.textViewButton->text(), QStringLiteral("默认方式查看"));

    m_c.restoreButton->click();
    // Restore puts back the sizes `loadState` saw as saved.
    QCOMPARE(pxToTwips(m_c.fieldsFrame->height()), 7845);
    QCOMPARE(pxToTwips(m_c.fieldsFrame->width()), 4140);
    QCOMPARE(pxToTwips(m_c.replacementsBox->y()), 5850);
    // Unlike the first load, the list stays greyed out after restore, so double-click lookup works
    // only until the first restore.
    QVERIFY(!m_c.replacementsBox->isEnabled());
    QVERIFY(!m_c.replacementsFrame->isVisibleTo(m_d) && !m_c.lookupFrame->isVisibleTo(m_d));
    for (QWidget* w : {static_cast<QWidget*>(m_c.pictureFrame), static_cast<QWidget*>(m_c.queryViewButton),
                       static_cast<QWidget*>(m_c.editReplacementsButton), static_cast<QWidget*>(m_c.modelBox),
                       static_cast<QWidget*>(m_c.gainBox), static_cast<QWidget*>(m_c.pinsLabel)})
        QVERIFY(w->isVisibleTo(m_d));
    QVERIFY(m_c.textView->isHidden());
    // The first click after that only sets the caption back.
    m_c.textViewButton->click();
    QCOMPARE(m_c.textViewButton->text(), QStringLiteral("文本方式查看"));
    QVERIFY(m_c.textView->isHidden());
}

// The list slides through the event loop: what comes in meanwhile is answered before it has
// arrived, the window's closing too.
void TestDetailWindow::querySlideAnswersMeanwhile()
{
    // Shown so the slide actually runs through the event loop.
    m_d->showWindow();
    int listTop = -1;
    // The zero timer fires while the slide is running. A reading above 300 twips shows the list
    // had not arrived yet, and the -1 start fails the check if the timer never fires.
    QTimer::singleShot(0, m_d, [&] { listTop = pxToTwips(m_c.replacementsBox->y()); });
    m_c.queryViewButton->click();
    QVERIFY2(listTop > 300, qPrintable(QString::number(listTop)));
    // The click returns only after the slide has finished.
    QVERIFY(pxToTwips(m_c.replacementsBox->y()) <= 300);

    m_c.restoreButton->click();
    // The `QPointer` becomes null once the window is deleted.
    const QPointer<DetailWindow> d = m_d;
    // Escape arrives during the second slide and closes the window before the slide finishes.
    QTimer::singleShot(0, m_d, [this] { QTest::keyClick(m_d, Qt::Key_Escape); });
    m_c.queryViewButton->click();
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    // Deletion is deferred, so posted `DeferredDelete` events must be processed before the pointer
    // can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d);
    QVERIFY_HOST(m_env->host());
}

void TestDetailWindow::pictureMenuAndClose()
{
    // Clears the record of the last popup, so only a popup from this test can be seen.
    Popup::clearLast();
    QTest::mouseClick(m_c.packageImage, Qt::LeftButton);
    QVERIFY(!Popup::last());
    QTest::mousePress(m_c.packageImage, Qt::RightButton);
    QCOMPARE(Popup::last(), m_c.pictureMenu);
    QCOMPARE(m_c.pictureMenu->actions().first(), m_c.previewAction);
    QCOMPARE(m_c.previewAction->text(), QStringLiteral("独立图片框查看"));

    // "关    闭" unloads; a new load starts afresh.
    m_c.queryViewButton->click();
    // The restore greys out the list, so finding it enabled on the reloaded window proves the
    // state is not carried over.
    m_c.restoreButton->click();
    m_c.closeButton->click();
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A new instance: `m_c` still points into the closed one, so the controls are looked up again.
    DetailWindow* again = Forms::get<DetailWindow>();
    QVERIFY(controlsOf(again).replacementsBox->isEnabled());
    QCOMPARE(controlsOf(again).componentTypeDisplay->text(), QStringLiteral("场效应管"));
    QCOMPARE(again->fieldText(Transistor::Remarks), QString());
    QVERIFY_HOST(m_env->host());
}

void TestDetailWindow::lookup_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("userDb");
    // For `byButton`, the lookup is done with the query view's button; otherwise by
    // double-clicking the list.
    QTest::addColumn<bool>("byButton"); // 开始查询 in the query view; otherwise a double click on the list
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("frameCaption");
    // The lookup splits on ASCII and full-width commas, trims blanks and skips empty entries.
    // "bb2" finds nothing although BB2 is stored. AA1 shows once, though it is listed twice and
    // stored twice, and the rows follow the list's order, so CC3 comes first.
    QTest::newRow("user database, double click") << "CC3, AA1，bb2,ZZ9,,AA1,DD4" << true << false
                                                 << QStringList{"CC3/用户丙", "AA1/用户甲"} << kFrameCaption;
    // With the system database chosen, the trailing comma adds no entry, so AA1 and DD4 are found.
    QTest::newRow("system database, button")
        << "AA1,DD4," << false << true << QStringList{"AA1/系统甲", "DD4/系统丁"} << kFrameCaption;
    // Even with no match the frame caption changes, because the list was not empty.
    QTest::newRow("nothing found") << "ZZ9," << true << false << QStringList{} << kFrameCaption;
    // The scratch table is emptied; the frame keeps its caption.
    QTest::newRow("empty list") << "" << true << true << QStringList{} << "可代换的型号参数";
}

void TestDetailWindow::lookup()
{
    QFETCH(QString, list);
    QFETCH(bool, userDb);
    QFETCH(bool, byButton);
    QFETCH(QStringList, shown);
    QFETCH(QString, frameCaption);
    // The user database holds AA1 twice, so the lookup must keep one row per listed model.
    writeRecords(DbFiles::userPath(),
                 {{"AA1", "用户甲"}, {"BB2", "用户乙"}, {"CC3", "用户丙"}, {"AA1", "用户甲2"}});
    writeRecords(DbFiles::systemPath(), {{"AA1", "系统甲"}, {"DD4", "系统丁"}});
    // Rows an earlier run left behind never show with the new ones.
    writeRecords(DbFiles::tempPath(), {{"OLD", "旧"}});
    m_d->showWindow();
    m_d->setFieldText(Transistor::Replacements, list);
    // The database is chosen in the query view.
    m_c.queryViewButton->click();
    // Without this click the system database stays chosen, as the grid caption check below
    // confirms.
    if (userDb)
        QTest::mouseClick(m_c.userDbOption, Qt::LeftButton);

    // The double click below must do nothing while the list is greyed out.
    if (byButton) {
        m_c.restoreButton->click(); // greys the list out: only the button looks up now
        QTest::mouseDClick(m_c.replacementsBox->viewport(), Qt::LeftButton);
        // The scratch table still holds only OLD, so the disabled list did not start a lookup.
        QCOMPARE(scratchStored(), QStringList{"OLD"});
        m_c.queryViewButton->click();
        QTest::mouseClick(m_c.lookupButton, Qt::LeftButton);
    } else {
        QTest::mouseDClick(m_c.replacementsBox->viewport(), Qt::LeftButton);
    }

    QCOMPARE(scratchShown(m_d), shown);
    QStringList models;
    // Removes the maker part so the grid's order can be compared with the stored models.
    for (const QString& s : shown)
        models << s.section(QLatin1Char('/'), 0, 0);
    QCOMPARE(scratchStored(), models);
    QCOMPARE(m_c.scratchGrid->caption(),
             userDb ? QStringLiteral("用户数据库") : QStringLiteral("系统数据库"));
    QCOMPARE(m_c.replacementsFrame->title(), frameCaption);
    QVERIFY_HOST(m_env->host());
}

void TestDetailWindow::lookupDatabaseUnopenable_data()
{
    // `damage` is a SQL statement run on the file, or empty to delete the file; `stored` uses "(no
    // file)" for a scratch database that is missing afterwards.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored"); // what temp.pvq holds afterwards
    // With the user database missing, the scratch table is still emptied, so OLD is gone and the
    // stored list is empty.
    QTest::newRow("user database") << "user.pvq"
                                   << ""
                                   << "用户数据库无法查询：数据库文件 user.pvq 无法使用：找不到这个文件。"
                                   << QStringList{};
    // The scratch database stays missing, so there is nothing to read afterwards.
    QTest::newRow("scratch database")
        << "temp.pvq"
        << ""
        << "数据库文件 temp.pvq 无法使用：找不到这个文件。" << QStringList{"(no file)"};
    // A scratch table without a column the lookup writes is left untouched, so OLD survives.
    QTest::newRow("scratch database without a column the lookup writes")
        << "temp.pvq"
        << "alter table transistor drop column 图片代号"
        << "数据库文件 temp.pvq 无法使用：数据表 transistor 缺少列“图片代号”。" << QStringList{"OLD"};
}

void TestDetailWindow::lookupDatabaseUnopenable()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    // OLD shows whether the scratch table was emptied before the failure.
    writeRecords(DbFiles::tempPath(), {{"OLD", "旧"}});
    // Deletes the file for the missing cases; otherwise opens it without naming a table and runs
    // the damaging statement.
    if (damage.isEmpty())
        QVERIFY(QFile::remove(m_env->file(file)));
    else
        Database::open(m_env->file(file), DbFiles::password())->exec(damage);
    m_d->showWindow();
    m_d->setFieldText(Transistor::Replacements, QStringLiteral("AA1,BB2,CC3,"));
    m_c.queryViewButton->click();
    QTest::mouseClick(m_c.userDbOption, Qt::LeftButton);

    // One message for the whole list, not one an entry.
    m_env->host().expectBox(Mb::OK, message);
    QTest::mouseDClick(m_c.replacementsBox->viewport(), Qt::LeftButton);
    QVERIFY_HOST(m_env->host());
    // Three entries, yet exactly one box is shown.
    QCOMPARE(m_env->host().boxes().size(), 1);
    QCOMPARE(m_env->host().lastBox().prompt, message);

    // An unusable scratch database leaves the grid with no open recordset, while an unusable user
    // database leaves it open and empty.
    QCOMPARE(scratchShown(m_d),
             file == QLatin1String("temp.pvq") ? QStringList{"(nothing listed)"} : QStringList{});
    // A missing scratch file is mapped to the same sentinel that the data rows use.
    QCOMPARE(QFile::exists(DbFiles::tempPath()) ? scratchStored() : QStringList{"(no file)"}, stored);
    // The caption and the frame title are set even though the search failed.
    QCOMPARE(m_c.scratchGrid->caption(), QStringLiteral("用户数据库"));
    QCOMPARE(m_c.replacementsFrame->title(), kFrameCaption);
}

void TestDetailWindow::scratchMenu()
{
    writeRecords(DbFiles::userPath(), {{"AA1", "甲"}, {"BB2", "乙"}, {"CC3", "丙"}});
    m_d->showWindow();
    // One character per action, in menu order: '+' if enabled, '-' if not.
    auto items = [this] {
        QString states;
        for (QAction* a : m_c.scratchMenu->actions())
            states += a->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        return states;
    };
    // Right-clicks the item view's viewport inside the grid and reports whether the scratch menu
    // was the popup shown.
    auto rightClick = [this] {
        Popup::clearLast();
        QTest::mouseClick(m_c.scratchGrid->findChild<QAbstractItemView*>()->viewport(), Qt::RightButton);
        return Popup::last() == m_c.scratchMenu;
    };
    m_c.queryViewButton->click();
    // Before the first lookup: every item off.
    QVERIFY(rightClick());
    QCOMPARE(items(), QStringLiteral("---"));
    QStringList captions;
    for (QAction* a : m_c.scratchMenu->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"刷新", "删除", "删除全部"}));

    m_d->setFieldText(Transistor::Replacements, QStringLiteral("AA1,BB2,CC3,"));
    QTest::mouseClick(m_c.userDbOption, Qt::LeftButton);
    QTest::mouseClick(m_c.lookupButton, Qt::LeftButton);
    QCOMPARE(scratchShown(m_d), (QStringList{"AA1/甲", "BB2/乙", "CC3/丙"}));
    QVERIFY(rightClick());
    QCOMPARE(items(), QStringLiteral("+++"));

    // 删除: the current row goes, the first row is current after it.
    m_c.scratchControl->recordset()->setPosition(1);
    m_env->host().expectBox(Mb::OK, QStringLiteral("BB2   您确定要删除此条记录吗？"));
    m_c.deleteScratchAction->trigger();
    QCOMPARE(m_env->host().lastBox().title, QStringLiteral("警告"));
    // After the delete the first row becomes current, not the row that moved into position 1.
    QCOMPARE(scratchStored(), (QStringList{"AA1", "CC3"}));
    QCOMPARE(m_c.scratchControl->recordset()->position(), 0);

    // A row added behind the grid's back shows after 刷新.
    writeRecords(DbFiles::tempPath(), {{"AA1", "甲"}, {"CC3", "丙"}, {"EE5", "戊"}});
    m_c.refreshScratchAction->trigger();
    QCOMPARE(scratchShown(m_d).size(), 3);

    // 删除全部 counts the rows; Cancel keeps them.
    m_env->host().expectBox(Mb::Cancel, QStringLiteral("共有3条记录，您确定要清空数据库吗？"));
    m_c.deleteAllScratchAction->trigger();
    QCOMPARE(scratchStored().size(), 3);
    // After OK, a second box reports the cleared table, and it has only an OK button and a warning
    // icon.
    m_env->host().expectBox(Mb::OK, QStringLiteral("共有3条记录，"));
    m_env->host().expectBox(Mb::OK, QStringLiteral("数据库已清空！"));
    m_c.deleteAllScratchAction->trigger();
    QCOMPARE(m_env->host().lastBox().buttons, Mb::Buttons::OKOnly);
    QCOMPARE(m_env->host().lastBox().icon, Mb::Icon::Warning);
    QCOMPARE(scratchStored(), QStringList{});
    QCOMPARE(scratchShown(m_d), QStringList{});
    // Once the table is empty, every action is disabled again.
    QVERIFY(rightClick());
    QCOMPARE(items(), QStringLiteral("---"));
    QVERIFY_HOST(m_env->host());
}

void TestDetailWindow::givenNames()
{
    // Each control answers to its given name, and to that name alone.
    DetailWindow* d = m_d;
    // Each name with the class it must inherit. Label15 belongs to the thirteenth box, and Image2
    // and Option2 have no field in `DetailControls`.
    const std::pair<const char*, const char*> names[] = {
        {"Frame1", "QGroupBox"},
        {"Label1", "QLabel"},
        {"Text1", "QLineEdit"},
        {"Label2", "QLabel"},
        {"Text2", "QPlainTextEdit"},
        {"Label3", "QLabel"},
        {"Text3", "QLineEdit"},
        {"Label4", "QLabel"},
        {"Text4", "QPlainTextEdit"},
        {"Label5", "QLabel"},
        {"Text5", "QLineEdit"},
        {"Label6", "QLabel"},
        {"Text6", "QLineEdit"},
        {"Label7", "QLabel"},
        {"Text7", "QLineEdit"},
        {"Label8", "QLabel"},
        {"Text8", "QLineEdit"},
        {"Label9", "QLabel"},
        {"Text9", "QLineEdit"},
        {"Label10", "QLabel"},
        {"Text10", "QLineEdit"},
        {"Label11", "QLabel"},
        {"Text11", "QPlainTextEdit"},
        {"Label12", "QLabel"},
        {"Text12", "QLineEdit"},
        {"Label15", "QLabel"},
        {"Text13", "QPlainTextEdit"},
        {"Label13", "QLabel"},
        {"Label14", "QLabel"},
        {"Image1", "QLabel"},
        {"Image2", "QLabel"},
        {"Frame2", "QGroupBox"},
        {"Frame3", "QGroupBox"},
        {"Frame4", "QGroupBox"},
        {"Option2", "QRadioButton"},
        {"Option1", "QRadioButton"},
        {"Command1", "QPushButton"},
        {"Command2", "QPushButton"},
        {"Command3", "QPushButton"},
        {"Command4", "QPushButton"},
        {"Command5", "QPushButton"},
        {"Command6", "QPushButton"},
        {"cb1", "QPushButton"},
        {"RBox1", "QTextEdit"},
        {"DataGrid1", "DataGrid"},
        {"Adodc1", "RecordBinding"},
        {"iakj", "QMenu"},
        {"duli", "QAction"},
        {"edit", "QMenu"},
        {"uwxn", "QAction"},
        {"del", "QAction"},
        {"delall", "QAction"},
    };
    // The window's own object name is checked as well.
    QCOMPARE(d->objectName(), QStringLiteral("xiangxi"));
    for (const auto& [name, type] : names) {
        // `findChildren` searches recursively, so a second object anywhere below the window with
        // the same name makes the size check fail.
        const QList<QObject*> found = d->findChildren<QObject*>(QString::fromLatin1(name));
        QVERIFY2(found.size() == 1 && found.first()->inherits(type), name);
    }
    // Each label names the box of its column; the component type's title stands over its display.
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Text1"},   {"Label2", "Text2"},    {"Label3", "Text3"},   {"Label4", "Text4"},
        {"Label5", "Text5"},   {"Label6", "Text6"},    {"Label7", "Text7"},   {"Label8", "Text8"},
        {"Label9", "Text9"},   {"Label10", "Text10"},  {"Label11", "Text11"}, {"Label12", "Text12"},
        {"Label15", "Text13"}, {"Label13", "Label14"},
    };
    // The buddy pairs come from the window; Label13 pairs with the Label14 display, not with an
    // edit box.
    for (const auto& [label, box] : labels)
        QVERIFY2(control<QLabel>(d, label)->buddy() == control<QWidget>(d, box), label);
    // Each box shows its column, the component type's display included.
    d->setFieldText(Transistor::Gain, QStringLiteral("β50"));
    QCOMPARE(m_c.gainBox->text(), QStringLiteral("β50"));
    QCOMPARE(d->fieldText(Transistor::ComponentType), QStringLiteral("普通三极管"));
    QCOMPARE(m_c.componentTypeDisplay->text(), QStringLiteral("普通三极管"));
    // The picture code column was never set, so it reads as an empty string.
    QCOMPARE(d->fieldText(Transistor::PictureCode), QString());
}

QTEST_MAIN(TestDetailWindow)
#include "tst_detailwindow.moc"
