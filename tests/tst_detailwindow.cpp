#include "core/programfolder.h"
#include "platform/adodc.h"
#include "platform/datagrid.h"
#include "platform/popup.h"
#include "platform/textfile.h"
#include "platform/units.h"
#include "query/detailwindow.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
const QString kSaved = QStringLiteral("文件保存成功！");

// The record the tests show: box n holds "v<n>", with a two-line maker list.
void fillBoxes(DetailWindow* d, const QString& model = QStringLiteral("2SC1815"))
{
    for (int n = 1; n <= 13; ++n)
        d->setBox(n, QStringLiteral("v%1").arg(n));
    d->setBox(1, model);
    d->setBox(2, QStringLiteral("东芝\n日立"));
    d->Label14->setText(QStringLiteral("普通三极管"));
    d->setPicture(QImage(ProgramFolder::file(QStringLiteral("pic/3.jpg"))));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDetailWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadState();
    void textView();
    void detailFileBytes();
    void saveCases_data();
    void saveCases();
    void safeFileName_data();
    void safeFileName();
    void queryViewAndBack();
    void pictureMenuAndClose();

private:
    std::unique_ptr<TestEnv> m_env;
    DetailWindow* m_d = nullptr;
};

void TestDetailWindow::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->isValid());
    m_d = Forms::get<DetailWindow>();
    fillBoxes(m_d);
}

void TestDetailWindow::cleanup()
{
    m_env.reset();
}

void TestDetailWindow::loadState()
{
    QCOMPARE(m_d->Caption(), QStringLiteral("晶体管详细信息   "));
    QCOMPARE(m_d->DataGrid1->Caption(), QStringLiteral("系统数据库"));
    QCOMPARE(m_d->cb1->text(), QStringLiteral("文本方式查看"));
    QCOMPARE(m_d->Frame3->title(), QStringLiteral("可代换的型号参数"));
    QVERIFY(m_d->Text11->isEnabled());
    QVERIFY(m_d->Text1->isReadOnly() && !m_d->Text12->isReadOnly() && !m_d->Text13->isReadOnly());
    for (QWidget* hidden : {static_cast<QWidget*>(m_d->RBox1), static_cast<QWidget*>(m_d->Frame3),
                            static_cast<QWidget*>(m_d->Frame4)})
        QVERIFY(hidden->isHidden());
    QCOMPARE(m_d->savedFrame1Height(), 7845);
    QCOMPARE(m_d->savedFrame1Width(), 4140);
}

void TestDetailWindow::textView()
{
    m_d->Text12->setText(QStringLiteral("β100 typed"));
    m_d->cb1->click();
    QCOMPARE(m_d->cb1->text(), QStringLiteral("默认方式查看"));
    QVERIFY(!m_d->RBox1->isHidden() && m_d->Command6->isHidden());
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
    QCOMPARE(m_d->RBox1->toPlainText().split(QLatin1Char('\n')).size(), 15); // a box's own break too

    m_d->cb1->click();
    QCOMPARE(m_d->cb1->text(), QStringLiteral("文本方式查看"));
    QVERIFY(m_d->RBox1->isHidden() && !m_d->Command6->isHidden());
}

void TestDetailWindow::detailFileBytes()
{
    const QString path = m_env->file(QStringLiteral("out/rec.txt"));
    QVERIFY(QDir().mkpath(m_env->file(QStringLiteral("out"))));
    m_d->Text13->setPlainText(QStringLiteral("typed remark"));
    m_env->host().expectSaveFile(path);
    m_env->host().expectBox(Mb::OK, kSaved);
    m_d->Command5->click();
    QVERIFY_HOST(m_env->host());
    QCOMPARE(m_env->host().lastBox().style, int(Mb::OKOnly) | int(Mb::Information));
    QCOMPARE(m_env->host().lastBox().title, QStringLiteral("提示"));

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
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes, toGb18030(text));
    QVERIFY(bytes.startsWith("\xBE\xA7\xCC\xE5\xB9\xDC")); // 晶体管 in GB18030
    QVERIFY(bytes.endsWith("v11\r\n"));
    QCOMPARE(bytes.count("\r\n"), 15);

    // The picture beside it: a real JPEG under the model's name.
    const QByteArray picture = readAll(m_env->file(QStringLiteral("out/2SC1815.jpg")));
    QVERIFY(picture.startsWith("\xFF\xD8\xFF"));
    QCOMPARE(QImage::fromData(picture, "JPG").size(), m_d->picture().size());
}

void TestDetailWindow::saveCases_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("pictureName");
    QTest::addColumn<bool>("textWritten");
    QTest::addColumn<bool>("pictureWritten");
    // kind: 0 plain, 1 cancelled dialog, 2 picture exists: keep, 3 picture exists: replace,
    // 4 no folder, 5 no picture, 6 the text file exists already
    QTest::newRow("model with separators") << 0 << "../a/b\\c"
                                           << ".._a_b_c.jpg" << true << true;
    QTest::newRow("model of dots") << 0 << ".."
                                   << "__.jpg" << true << true;
    QTest::newRow("cancelled") << 1 << "S9013"
                               << "S9013.jpg" << false << false;
    QTest::newRow("picture kept") << 2 << "S9013"
                                  << "S9013.jpg" << true << false;
    QTest::newRow("picture replaced") << 3 << "S9013"
                                      << "S9013.jpg" << true << true;
    QTest::newRow("folder missing") << 4 << "S9013"
                                    << "S9013.jpg" << false << false;
    QTest::newRow("no picture") << 5 << "S9013"
                                << "S9013.jpg" << true << false;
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
    const QString folder = m_env->file(kind == 4 ? QStringLiteral("nowhere") : QStringLiteral("out"));
    if (kind != 4)
        QVERIFY(QDir().mkpath(folder));
    const QString textPath = folder + QStringLiteral("/rec.txt");
    const QString picturePath = folder + QLatin1Char('/') + pictureName;
    const QByteArray old = "old";
    for (const QString& p : {textPath, picturePath}) {
        if (((kind == 2 || kind == 3) && p == picturePath) || (kind == 6 && p == textPath)) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old + old); // longer than nothing, shorter than the record: replaced, not extended
        }
    }
    if (kind == 5)
        m_d->setPicture(QImage());

    m_env->host().expectSaveFile(kind == 1 ? std::nullopt : std::optional<QString>(textPath));
    if (kind == 2 || kind == 3)
        m_env->host().expectBox(kind == 3 ? Mb::OK : Mb::Cancel, QStringLiteral("已存在"));
    if (kind == 4)
        m_env->host().expectBox(Mb::OK, QStringLiteral("文件保存失败！"));
    if (kind == 5)
        m_env->host().expectBox(Mb::OK, QStringLiteral("图片文件保存失败！"));
    if (textWritten && pictureWritten)
        m_env->host().expectBox(Mb::OK, kSaved);
    m_d->Command5_Click();
    QVERIFY_HOST(m_env->host());

    QCOMPARE(QFile::exists(textPath), textWritten);
    if (textWritten)
        QVERIFY(readAll(textPath).startsWith(toGb18030(QStringLiteral("晶体管型号：         ") + model)));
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

void TestDetailWindow::safeFileName_data()
{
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
    QTest::newRow("control character") << QString("a\nb") << "a_b";
}

void TestDetailWindow::safeFileName()
{
    QFETCH(QString, model);
    QFETCH(QString, name);
    QCOMPARE(DetailWindow::safeFileName(model), name);
}

void TestDetailWindow::queryViewAndBack()
{
    m_d->cb1->click(); // the text view first: the switch hides it, the caption stays
    m_d->Command2->click();
    QVERIFY(pxToTwips(m_d->Text11->y()) <= 300);
    QVERIFY(m_d->Frame3->isVisibleTo(m_d) && m_d->Frame4->isVisibleTo(m_d) &&
            m_d->DataGrid1->isVisibleTo(m_d));
    for (QWidget* w : {static_cast<QWidget*>(m_d->Frame2), static_cast<QWidget*>(m_d->Command2),
                       static_cast<QWidget*>(m_d->Command5), static_cast<QWidget*>(m_d->Command6),
                       static_cast<QWidget*>(m_d->cb1), static_cast<QWidget*>(m_d->RBox1),
                       static_cast<QWidget*>(m_d->Text1), static_cast<QWidget*>(m_d->Label1),
                       static_cast<QWidget*>(m_d->Text10), static_cast<QWidget*>(m_d->Label10),
                       static_cast<QWidget*>(m_d->Text12), static_cast<QWidget*>(m_d->Label12)})
        QVERIFY2(!w->isVisibleTo(m_d), qPrintable(w->metaObject()->className()));
    QVERIFY(m_d->Text11->isVisibleTo(m_d) && m_d->Label11->isVisibleTo(m_d));
    // The band: shorter, wider, over the picture area, clear of the scratch grid.
    QVERIFY(m_d->Frame1->height() < m_d->Frame3->y());
    QVERIFY(m_d->Frame1->width() > m_d->Label14->x() + m_d->Label14->width() - m_d->Frame1->x());
    // It hides them: opaque, and stacked above them.
    QVERIFY(m_d->Frame1->autoFillBackground());
    const QObjectList stack = m_d->children();
    QVERIFY(stack.indexOf(m_d->Frame1) > stack.indexOf(m_d->Label14));
    QVERIFY(std::abs(pxToTwips(m_d->Frame4->x()) -
                     (pxToTwips(m_d->Text11->x()) + pxToTwips(m_d->Text11->width()) + 100)) < 15);
    QCOMPARE(m_d->cb1->text(), QStringLiteral("默认方式查看"));

    m_d->Command3->click();
    QCOMPARE(pxToTwips(m_d->Frame1->height()), 7845);
    QCOMPARE(pxToTwips(m_d->Frame1->width()), 4140);
    QCOMPARE(pxToTwips(m_d->Text11->y()), 5850);
    QVERIFY(!m_d->Text11->isEnabled());
    QVERIFY(!m_d->Frame3->isVisibleTo(m_d) && !m_d->Frame4->isVisibleTo(m_d));
    for (QWidget* w : {static_cast<QWidget*>(m_d->Frame2), static_cast<QWidget*>(m_d->Command2),
                       static_cast<QWidget*>(m_d->Command6), static_cast<QWidget*>(m_d->Text1),
                       static_cast<QWidget*>(m_d->Text12), static_cast<QWidget*>(m_d->Label10)})
        QVERIFY(w->isVisibleTo(m_d));
    QVERIFY(m_d->RBox1->isHidden());
    // The first click after that only sets the caption back.
    m_d->cb1->click();
    QCOMPARE(m_d->cb1->text(), QStringLiteral("文本方式查看"));
    QVERIFY(m_d->RBox1->isHidden());
}

void TestDetailWindow::pictureMenuAndClose()
{
    Popup::clearLast();
    QTest::mouseClick(m_d->Image1, Qt::LeftButton);
    QVERIFY(!Popup::last());
    QTest::mousePress(m_d->Image1, Qt::RightButton);
    QCOMPARE(Popup::last(), m_d->iakj);
    QCOMPARE(m_d->iakj->actions().first(), m_d->duli);
    QCOMPARE(m_d->duli->text(), QStringLiteral("独立图片框查看"));

    // "关    闭" unloads; a new load starts afresh.
    m_d->Command2->click();
    m_d->Command3->click();
    m_d->Command4->click();
    QVERIFY(!Forms::isLoaded<DetailWindow>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DetailWindow* again = Forms::get<DetailWindow>();
    QVERIFY(again->Text11->isEnabled());
    QCOMPARE(again->Label14->text(), QStringLiteral("场效应管"));
    QCOMPARE(again->box(13), QString());
    QVERIFY_HOST(m_env->host());
}

QTEST_MAIN(TestDetailWindow)
#include "tst_detailwindow.moc"
