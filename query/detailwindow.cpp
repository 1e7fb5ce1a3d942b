#include "query/detailwindow.h"

#include "query/picturebutton.h"

#include "core/programfolder.h"

#include "platform/adodc.h"
#include "platform/datagrid.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/textfile.h"
#include "platform/units.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

namespace {
const QString kNotice = QStringLiteral("提示");
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
const QString kTextViewCaption = QStringLiteral("文本方式查看");
const QString kDefaultViewCaption = QStringLiteral("默认方式查看");

// Geometry in twips, rounded to the nearest pixel so that small steps still move a control.
int toPx(int twips)
{
    return qRound(twips / double(kTwipsPerPixel));
}
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(toPx(left), toPx(top), toPx(width), toPx(height));
}
int topOf(const QWidget* w)
{
    return pxToTwips(w->y());
}
void setTopOf(QWidget* w, int twips)
{
    w->move(w->x(), toPx(twips));
}

QLabel* fieldLabel(QWidget* parent, const QString& caption, int top, int width, int height = 195)
{
    auto* l = new QLabel(caption, parent);
    place(l, 135, top, width, height);
    return l;
}

QLineEdit* lineBox(QWidget* parent, int top, bool locked)
{
    auto* t = new QLineEdit(parent);
    place(t, 1710, top, 2280, 285);
    t->setReadOnly(locked);
    return t;
}

QPlainTextEdit* multiBox(QWidget* parent, int top, int width, int height, bool locked)
{
    auto* t = new QPlainTextEdit(parent);
    place(t, 1710, top, width, height);
    t->setReadOnly(locked);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// One line: the label, the blanks, the value.
QString line(const char* label, int blanks, const QString& value)
{
    return QString::fromUtf8(label) + QString(blanks, QLatin1Char(' ')) + value;
}
} // namespace

DetailWindow::DetailWindow()
{
    setObjectName(QStringLiteral("xiangxi"));
    setCaption(QStringLiteral("晶体管详细信息   "));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(toPx(7950), toPx(8010));
    buildControls();
}

void DetailWindow::buildControls()
{
    Frame1 = new QGroupBox(QStringLiteral("详细参数"), this);
    place(Frame1, 60, 90, 4140, 7845);
    // Opaque, so that the band of the query view covers the component-type labels it widens over.
    Frame1->setAutoFillBackground(true);

    Label1 = fieldLabel(Frame1, QStringLiteral("型号："), 360, 1050);
    Text1 = lineBox(Frame1, 315, true);
    Label2 = fieldLabel(Frame1, QStringLiteral("生产厂家："), 870, 1050);
    Text2 = multiBox(Frame1, 705, 2280, 510, true);
    Label3 = fieldLabel(Frame1, QStringLiteral("制作材料："), 1395, 1050);
    Text3 = lineBox(Frame1, 1350, true);
    Label4 = fieldLabel(Frame1, QStringLiteral("性质："), 1890, 1050);
    Text4 = multiBox(Frame1, 1710, 2280, 495, true);
    Label5 = fieldLabel(Frame1, QStringLiteral("封装形式："), 2355, 1050);
    Text5 = lineBox(Frame1, 2310, true);
    Label6 = fieldLabel(Frame1, QStringLiteral("极限工作电压："), 2775, 1320);
    Text6 = lineBox(Frame1, 2730, true);
    Label7 = fieldLabel(Frame1, QStringLiteral("最大电流允许值："), 3165, 1500);
    Text7 = lineBox(Frame1, 3120, true);
    Label8 = fieldLabel(Frame1, QStringLiteral("最大耗散功率："), 3540, 1350);
    Text8 = lineBox(Frame1, 3495, true);
    Label12 = fieldLabel(Frame1, QStringLiteral("放大倍数："), 3930, 1215);
    Text12 = lineBox(Frame1, 3870, false);
    Label9 = fieldLabel(Frame1, QStringLiteral("最大工作频率："), 4290, 1350);
    Text9 = lineBox(Frame1, 4230, true);
    Label10 = fieldLabel(Frame1, QStringLiteral("引脚数："), 4650, 1350);
    Text10 = lineBox(Frame1, 4620, true);
    Label15 = fieldLabel(Frame1, QStringLiteral("备注："), 5250, 975, 255);
    Text13 = multiBox(Frame1, 5010, 2280, 735, false);
    Label11 = fieldLabel(Frame1, QStringLiteral("可代换的型号："), 6330, 1350);
    Text11 = multiBox(Frame1, 5850, 2250, 1245, false);

    Image2 = new QLabel(Frame1);
    place(Image2, 240, 6870, 750, 750);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(50, 50));
    Command6 = new QPushButton(QStringLiteral("修改可代换型号"), Frame1);
    place(Command6, 1710, 7215, 2265, 420);

    RBox1 = new QTextEdit(Frame1);
    place(RBox1, 90, 180, 3960, 7575);
    QFont rboxFont(QStringLiteral("宋体"));
    rboxFont.setPointSize(9);
    RBox1->setFont(rboxFont);
    RBox1->setAcceptRichText(false);
    RBox1->setLineWrapMode(QTextEdit::NoWrap);
    RBox1->hide();

    Frame4 = new QGroupBox(Frame1);
    place(Frame4, 270, 570, 3570, 1095);
    Option2 = new QRadioButton(QStringLiteral("程序数据库"), Frame4);
    place(Option2, 120, 210, 1275, 240);
    Option2->setChecked(true);
    Option1 = new QRadioButton(QStringLiteral("用户数据库"), Frame4);
    place(Option1, 2190, 210, 1230, 240);
    Command1 = new QPushButton(QStringLiteral("开始查询"), Frame4);
    place(Command1, 120, 585, 915, 360);
    Command3 = new QPushButton(QStringLiteral("恢    复"), Frame4);
    place(Command3, 1290, 585, 915, 360);
    Command4 = new QPushButton(QStringLiteral("关    闭"), Frame4);
    place(Command4, 2505, 585, 915, 360);
    Frame4->hide();

    Label13 = new QLabel(QStringLiteral("元器件类型："), this);
    place(Label13, 4350, 150, 1125, 255);
    Label13->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    Label14 = new QLabel(QStringLiteral("场效应管"), this);
    place(Label14, 4590, 540, 3015, 375);
    QFont typeFont(QStringLiteral("楷体_GB2312"));
    typeFont.setPointSizeF(15.75);
    typeFont.setBold(true);
    Label14->setFont(typeFont);
    Label14->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));

    Frame2 = new QGroupBox(QStringLiteral("外形视图"), this);
    place(Frame2, 4410, 1170, 3390, 3855);
    Image1 = new QLabel(Frame2);
    place(Image1, 90, 225, 3210, 3510);
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("双击此图片框即可独立图片框查看"));

    Command2 = new PictureButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 QStringLiteral("转换到查询视图"), this);
    place(Command2, 4500, 5910, 1410, 840);
    Command5 = new PictureButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 QStringLiteral("保存成文本文件"), this);
    place(Command5, 6270, 5910, 1410, 840);
    cb1 = new QPushButton(kTextViewCaption, this);
    place(cb1, 4500, 7290, 3165, 420);

    Frame3 = new QGroupBox(QStringLiteral("可代换的型号参数"), this);
    place(Frame3, 90, 2640, 7785, 5310);
    Adodc1 = new Adodc(this);
    Adodc2 = new Adodc(this);
    DataGrid1 = new DataGrid(Frame3);
    place(DataGrid1, 90, 210, 7575, 4995);
    DataGrid1->setToolTip(QStringLiteral("在此显示的是可代换地元器件"));
    QVector<RecordsetModel::Column> columns;
    const std::pair<const char*, int> scratch[] = {
        {"型号", 1170},     {"生产厂家", 1305},     {"制作材料", 1515},       {"性质", 1800},
        {"封装形式", 1005}, {"极限工作电压", 1470}, {"最大电流允许值", 1575}, {"最大耗散功率", 1305},
        {"放大倍数", 1005}, {"最大工作频率", 1305}, {"引脚数", 1005},         {"可代换的型号", 1800},
    };
    for (const auto& [name, width] : scratch)
        columns.append({QString::fromUtf8(name), QString::fromUtf8(name), width});
    DataGrid1->setColumns(columns);
    DataGrid1->setDataSource(Adodc1);
    Frame3->hide();

    iakj = new QMenu(QStringLiteral("查看"), this);
    duli = iakj->addAction(QStringLiteral("独立图片框查看"));
    edit = new QMenu(QStringLiteral("edit"), this);
    uwxn = edit->addAction(QStringLiteral("刷新"));
    del = edit->addAction(QStringLiteral("删除"));
    delall = edit->addAction(QStringLiteral("删除全部"));

    Image1->installEventFilter(this);
    Text11->viewport()->installEventFilter(this);

    connect(cb1, &QPushButton::clicked, this, &DetailWindow::cb1_Click);
    connect(Command5, &QPushButton::clicked, this, &DetailWindow::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &DetailWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DetailWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &DetailWindow::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &DetailWindow::Command1_Click);
    connect(duli, &QAction::triggered, this, &DetailWindow::duli_Click);
    connect(DataGrid1, &DataGrid::MouseUp, this, &DetailWindow::DataGrid1_MouseUp);
    connect(uwxn, &QAction::triggered, this, &DetailWindow::uwxn_Click);
    connect(del, &QAction::triggered, this, &DetailWindow::del_Click);
    connect(delall, &QAction::triggered, this, &DetailWindow::delall_Click);
}

bool DetailWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress)
            Image1_MouseDown(static_cast<QMouseEvent*>(event)->button());
        else if (event->type() == QEvent::MouseButtonDblClick)
            Image1_DblClick();
    } else if (watched == Text11->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (Text11->isEnabled())
            Text11_DblClick();
    }
    return Form::eventFilter(watched, event);
}

void DetailWindow::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    if (m_centred)
        return;
    m_centred = true;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void DetailWindow::Form_Load()
{
    m_frame1Height = pxToTwips(Frame1->height());
    m_frame1Width = pxToTwips(Frame1->width());
    m_text11Top = topOf(Text11);
    m_label11Top = topOf(Label11);
    m_image2Top = topOf(Image2);
    DataGrid1->setCaption(QStringLiteral("系统数据库"));
}

void DetailWindow::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    cancel = false;
    Adodc1->closeRecordset();
    Adodc2->closeRecordset();
}

QString DetailWindow::box(int n) const
{
    switch (n) {
    case 1:
        return Text1->text();
    case 2:
        return Text2->toPlainText();
    case 3:
        return Text3->text();
    case 4:
        return Text4->toPlainText();
    case 5:
        return Text5->text();
    case 6:
        return Text6->text();
    case 7:
        return Text7->text();
    case 8:
        return Text8->text();
    case 9:
        return Text9->text();
    case 10:
        return Text10->text();
    case 11:
        return Text11->toPlainText();
    case 12:
        return Text12->text();
    case 13:
        return Text13->toPlainText();
    default:
        return QString();
    }
}

void DetailWindow::setBox(int n, const QString& text)
{
    switch (n) {
    case 1:
        Text1->setText(text);
        Text1->setCursorPosition(0);
        break;
    case 2:
        Text2->setPlainText(text);
        break;
    case 3:
        Text3->setText(text);
        break;
    case 4:
        Text4->setPlainText(text);
        break;
    case 5:
        Text5->setText(text);
        break;
    case 6:
        Text6->setText(text);
        break;
    case 7:
        Text7->setText(text);
        break;
    case 8:
        Text8->setText(text);
        break;
    case 9:
        Text9->setText(text);
        break;
    case 10:
        Text10->setText(text);
        break;
    case 11:
        Text11->setPlainText(text);
        break;
    case 12:
        Text12->setText(text);
        break;
    case 13:
        Text13->setPlainText(text);
        break;
    default:
        break;
    }
}

void DetailWindow::setPicture(const QImage& picture)
{
    m_picture = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
}

QStringList DetailWindow::detailLines(int typeRow, int remarkBlanks) const
{
    QStringList lines = {
        line("晶体管型号：", 9, box(1)),     line("生产厂家：", 11, box(2)),
        line("制作材料：", 11, box(3)),      line("性质：", 15, box(4)),
        line("封装形式：", 11, box(5)),      line("极限工作电压：", 7, box(6)),
        line("最大电流允许值：", 5, box(7)), line("最大耗散率：", 9, box(8)),
        line("放大倍数：", 11, box(12)),     line("最大工作频率：", 7, box(9)),
        line("引脚数：", 13, box(10)),       line("备注：", remarkBlanks, box(13)),
        line("可代换的型号：", 7, box(11)),
    };
    lines.insert(typeRow, line("元器件类型：", 9, Label14->text()));
    return lines;
}

QString DetailWindow::textViewText() const
{
    return detailLines(4, 3).join(QLatin1Char('\r'));
}

QString DetailWindow::detailFileText() const
{
    const QStringList lines = detailLines(2, 15);
    QString text;
    for (QString l : lines) {
        // A multi-line box keeps its line breaks, written the way the file ends its lines.
        l.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        text += l + QLatin1String("\r\n");
    }
    return text;
}

QString DetailWindow::safeFileName(const QString& model)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : model) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    name = name.trimmed();
    // Names of dots alone lead out of the folder (or nowhere): never one of those.
    bool dotsOnly = true;
    for (const QChar c : name)
        dotsOnly = dotsOnly && c == QLatin1Char('.');
    if (dotsOnly)
        name = QString(name.size(), QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name;
}

void DetailWindow::cb1_Click()
{
    if (cb1->text() == kTextViewCaption) {
        cb1->setText(kDefaultViewCaption);
        RBox1->show();
        RBox1->raise();
        Command6->hide();
        RBox1->setPlainText(textViewText());
    } else {
        cb1->setText(kTextViewCaption);
        RBox1->hide();
        Command6->show();
    }
}

void DetailWindow::Command5_Click()
{
    FileDialogRequest request;
    request.initialDir = ProgramFolder::path();
    request.fileName = safeFileName(Text1->text());
    request.filter = QStringLiteral("文本文件|*.txt");
    request.defaultExt = QStringLiteral("txt");
    request.overwritePrompt = true;
    const std::optional<QString> path = messageHost().saveFile(request);
    if (!path || path->isEmpty())
        return;

    if (!writeFileAtomically(*path, toGb18030(detailFileText()))) {
        MsgBox(QStringLiteral("文件保存失败！"), kNoticeStyle, kNotice);
        return;
    }
    if (!savePictureBeside(*path))
        return;
    MsgBox(QStringLiteral("文件保存成功！"), int(Mb::OKOnly) | Mb::Information, kNotice);
}

bool DetailWindow::savePictureBeside(const QString& textPath)
{
    const QString name = safeFileName(Text1->text()) + QStringLiteral(".jpg");
    const QString target = QFileInfo(textPath).absolutePath() + QLatin1Char('/') + name;
    if (m_picture.isNull()) {
        MsgBox(QStringLiteral("图片文件保存失败！"), kNoticeStyle, kNotice);
        return false;
    }
    if (QFileInfo::exists(target) && MsgBox(QStringLiteral("图片文件“%1”已存在，您确定要替换吗？").arg(name),
                                            int(Mb::OKCancel) | Mb::Exclamation, kNotice) != Mb::OK)
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !m_picture.save(&file, "JPG") || !file.commit()) {
        MsgBox(QStringLiteral("图片文件保存失败！"), kNoticeStyle, kNotice);
        return false;
    }
    return true;
}

void DetailWindow::Command2_Click()
{
    for (QWidget* w :
         {static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6),
          static_cast<QWidget*>(cb1), static_cast<QWidget*>(RBox1)})
        w->hide();

    // The band covers the component-type labels as it widens.
    Frame1->raise();
    const std::pair<QWidget*, QWidget*> pairs[] = {
        {Text10, Label10}, {Text9, Label9}, {Text12, Label12}, {Text8, Label8},
        {Text7, Label7},   {Text6, Label6}, {Text5, Label5},   {Text4, Label4},
        {Text3, Label3},   {Text2, Label2}, {Text1, Label1},
    };
    while (topOf(Text11) > 300) {
        Frame2->hide();
        setTopOf(Text11, topOf(Text11) - 40);
        setTopOf(Label11, topOf(Label11) - 40);
        Frame1->resize(Frame1->width(), toPx(pxToTwips(Frame1->height()) - 43));
        Frame1->resize(toPx(pxToTwips(Frame1->width()) + 29), Frame1->height());
        setTopOf(Image2, topOf(Image2) - 40);
        repaint();
        for (const auto& [text, label] : pairs) {
            if (topOf(text) > topOf(Text11)) {
                text->hide();
                label->hide();
            }
        }
    }
    Frame3->show();
    DataGrid1->show();
    Frame4->move(toPx(pxToTwips(Text11->x()) + pxToTwips(Text11->width()) + 100), Frame4->y());
    Frame4->show();
}

void DetailWindow::Command3_Click()
{
    Command2->show();
    Command5->show();
    Command6->show();
    cb1->show();
    Frame1->resize(Frame1->width(), toPx(m_frame1Height));
    Frame1->resize(toPx(m_frame1Width), Frame1->height());
    Text11->setEnabled(false);
    setTopOf(Text11, m_text11Top);
    setTopOf(Label11, m_label11Top);
    setTopOf(Image2, m_image2Top);
    Frame3->hide();
    Frame4->hide();
    Frame2->show();
    for (QWidget* w :
         {static_cast<QWidget*>(Text1),  static_cast<QWidget*>(Label1),  static_cast<QWidget*>(Text2),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text3),   static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(Text4),  static_cast<QWidget*>(Label4),  static_cast<QWidget*>(Text5),
          static_cast<QWidget*>(Label5), static_cast<QWidget*>(Text6),   static_cast<QWidget*>(Label6),
          static_cast<QWidget*>(Text7),  static_cast<QWidget*>(Label7),  static_cast<QWidget*>(Text8),
          static_cast<QWidget*>(Label8), static_cast<QWidget*>(Text9),   static_cast<QWidget*>(Label9),
          static_cast<QWidget*>(Text10), static_cast<QWidget*>(Label10), static_cast<QWidget*>(Text12),
          static_cast<QWidget*>(Label12)})
        w->show();
}

void DetailWindow::Command4_Click()
{
    Forms::unload(this);
}

void DetailWindow::Image1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        Popup::atPointer(iakj);
}

void DetailWindow::Image1_DblClick() {}

void DetailWindow::duli_Click() {}

void DetailWindow::Text11_DblClick() {}

void DetailWindow::Command1_Click() {}

void DetailWindow::qyks() {}

void DetailWindow::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(button);
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
}

void DetailWindow::uwxn_Click() {}

void DetailWindow::del_Click() {}

void DetailWindow::delall_Click() {}
