#include "query/detailwindow.h"

#include "query/picturebutton.h"
#include "query/picturepreview.h"
#include "workspace/querylisting.h"

#include "core/dbfiles.h"
#include "core/programfolder.h"
#include "data/replacementlookup.h"

#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/handler.h"
#include "platform/maxlengthtextedit.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/recordbinding.h"
#include "storage/textfile.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariantAnimation>

using namespace Transistor;

namespace {
const QString kTextViewCaption = QStringLiteral("文本方式查看");
const QString kDefaultViewCaption = QStringLiteral("默认方式查看");
const QString kPictureNotSaved = QStringLiteral("图片文件保存失败！");

// The query view's slide: how long one step of it takes (ms).
constexpr double kSlideStepMs = 2.5;

// Geometry in twips, rounded to the nearest pixel so that the query view's small steps (29 twips
// wider at a time) move a control as far as they ask.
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

// The record's fields in the order the focus walks them: the label's given name, caption, top and
// width, the box's given name, kind, top and size (twips in the fields frame). The labels stand in a
// column at the left, the boxes in a column beside them.
enum class Box {
    Line,         // a line box, locked
    EditableLine, // a line box that takes typing (not stored)
    TwoLines,     // a locked box of several lines that shows two whole lines
    Text,         // a box of several lines that takes typing
};
struct FieldRow
{
    Column column;
    const char* labelName;
    const char* caption;
    int labelTop;
    int labelWidth;
    const char* boxName;
    Box box;
    int boxTop;
    QSize boxSize = {2280, 285};
    int labelHeight = 195;
};
constexpr int kLabelLeft = 135;
constexpr int kBoxLeft = 1710;
constexpr FieldRow kFields[] = {
    {Model, "Label1", "型号：", 360, 1050, "Text1", Box::Line, 315},
    {Maker, "Label2", "生产厂家：", 870, 1050, "Text2", Box::TwoLines, 705, {2280, 510}},
    {Material, "Label3", "制作材料：", 1395, 1050, "Text3", Box::Line, 1350},
    {Characteristic, "Label4", "性质：", 1890, 1050, "Text4", Box::TwoLines, 1710, {2280, 495}},
    {Package, "Label5", "封装形式：", 2355, 1050, "Text5", Box::Line, 2310},
    {Voltage, "Label6", "极限工作电压：", 2775, 1320, "Text6", Box::Line, 2730},
    {Current, "Label7", "最大电流允许值：", 3165, 1500, "Text7", Box::Line, 3120},
    {Power, "Label8", "最大耗散功率：", 3540, 1350, "Text8", Box::Line, 3495},
    {Gain, "Label12", "放大倍数：", 3930, 1215, "Text12", Box::EditableLine, 3870},
    {Frequency, "Label9", "最大工作频率：", 4290, 1350, "Text9", Box::Line, 4230},
    {Pins, "Label10", "引脚数：", 4650, 1350, "Text10", Box::Line, 4620},
    // What is typed into the remarks is not stored.
    {Remarks, "Label15", "备注：", 5250, 975, "Text13", Box::Text, 5010, {2280, 735}, 255},
    // Editable; greyed out for good by 恢复.
    {Replacements, "Label11", "可代换的型号：", 6330, 1350, "Text11", Box::Text, 5850, {2250, 1245}},
};

// The fields above the replacement list, which the query view's band leaves out: each goes as the
// list slides past it. The band cuts the remarks off as a whole.
bool slidPast(Column column)
{
    return column != Remarks && column != Replacements;
}

QWidget* fieldBox(QWidget* parent, const FieldRow& row)
{
    QWidget* box = nullptr;
    if (row.box == Box::Line || row.box == Box::EditableLine) {
        auto* line = named(new QLineEdit(parent), row.boxName);
        line->setReadOnly(row.box == Box::Line);
        box = line;
    } else {
        // What is typed or pasted goes in whole and within what every box takes.
        auto* text = named(new MaxLengthTextEdit(parent), row.boxName);
        text->setMaxLength(kTextBoxLimit);
        text->setReadOnly(row.box == Box::TwoLines);
        // Tab goes on to the next control, as in every box of the program; no tab is typed.
        text->setTabChangesFocus(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box = text;
    }
    place(box, kBoxLeft, row.boxTop, row.boxSize.width(), row.boxSize.height());
    return box;
}

// A box meant for two lines shows two whole lines: a narrow margin, and as much more height as
// two lines of Chinese text take in the box's font (its CJK characters may come from a taller
// fallback font).
void showTwoLines(QPlainTextEdit* box)
{
    constexpr int kMargin = 1;
    box->document()->setDocumentMargin(kMargin);
    QTextDocument sample;
    sample.setDocumentLayout(new QPlainTextDocumentLayout(&sample));
    sample.setDefaultFont(box->font());
    sample.setDocumentMargin(0);
    sample.setPlainText(QStringLiteral("国A\n国A"));
    qreal lines = 0;
    for (QTextBlock b = sample.begin(); b.isValid(); b = b.next())
        lines += sample.documentLayout()->blockBoundingRect(b).height();
    box->ensurePolished(); // the style's frame
    const int needed = qCeil(lines) + 2 * kMargin + 2 * box->frameWidth();
    box->resize(box->width(), std::max(box->height(), needed));
}

// The text view lines its values up by counting blanks, a CJK character as two: that needs a font
// whose CJK characters are exactly twice as wide as its blanks and Latin letters.
QFont textViewFont()
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei Mono"));
    font.setFamilies({QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("宋体")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

// The package picture: it takes the focus like a control (Enter, Space and the Menu key act on it)
// and shows it with a frame.
class FocusablePicture : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QLabel::paintEvent(e);
        paintFocusFrame(this);
    }
};

// One line: the label, the blanks, the value.
QString line(const char* label, int blanks, const QString& value)
{
    return QString::fromUtf8(label) + QString(blanks, QLatin1Char(' ')) + value;
}
} // namespace

DetailWindow::DetailWindow()
{
    setObjectName(QStringLiteral("xiangxi"));
    setWindowTitle(QStringLiteral("晶体管详细信息   "));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(toPx(7950), toPx(8010));
    setClosesOnEscape(true);
    buildControls();
}

void DetailWindow::buildFields()
{
    m_fieldsFrame = named(new QGroupBox(QStringLiteral("详细参数"), this), "Frame1");
    place(m_fieldsFrame, 60, 90, 4140, 7845);
    // Opaque, so that the band of the query view covers the component-type labels it widens over.
    m_fieldsFrame->setAutoFillBackground(true);

    QWidget* f = m_fieldsFrame;
    // Each label before its box, the boxes in the order the focus walks them.
    for (const FieldRow& row : kFields) {
        auto* label = named(new QLabel(QString::fromUtf8(row.caption), f), row.labelName);
        place(label, kLabelLeft, row.labelTop, row.labelWidth, row.labelHeight);
        QWidget* box = fieldBox(f, row);
        m_fields.add(row.column, label, box);
        if (row.box == Box::TwoLines)
            showTwoLines(static_cast<QPlainTextEdit*>(box));
    }

    m_replacementsIcon = named(new QLabel(f), "Image2");
    place(m_replacementsIcon, 240, 6870, 750, 750);
    m_replacementsIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(50, 50));
    m_editReplacementsButton = named(new QPushButton(QStringLiteral("修改可代换型号"), f), "Command6");
    place(m_editReplacementsButton, 1710, 7215, 2265, 420);
}

void DetailWindow::buildControls()
{
    buildFields();

    m_textView = named(new QTextEdit(m_fieldsFrame), "RBox1");
    guardPaste(m_textView);
    place(m_textView, 90, 180, 3960, 7575);
    m_textView->setFont(textViewFont());
    m_textView->setAcceptRichText(false);
    m_textView->setTabChangesFocus(true);
    m_textView->setLineWrapMode(QTextEdit::NoWrap);
    m_textView->setAccessibleName(kTextViewCaption);
    m_textView->hide();

    m_lookupFrame = named(new QGroupBox(m_fieldsFrame), "Frame4");
    place(m_lookupFrame, 270, 570, 3570, 1095);
    auto* systemDbOption = named(new QRadioButton(QStringLiteral("程序数据库"), m_lookupFrame), "Option2");
    place(systemDbOption, 120, 210, 1275, 240);
    systemDbOption->setChecked(true);
    m_userDbOption = named(new QRadioButton(QStringLiteral("用户数据库"), m_lookupFrame), "Option1");
    place(m_userDbOption, 2190, 210, 1230, 240);
    m_lookupButton = named(new QPushButton(QStringLiteral("开始查询"), m_lookupFrame), "Command1");
    place(m_lookupButton, 120, 585, 915, 360);
    m_restoreButton = named(new QPushButton(QStringLiteral("恢    复"), m_lookupFrame), "Command3");
    place(m_restoreButton, 1290, 585, 915, 360);
    m_closeButton = named(new QPushButton(QStringLiteral("关    闭"), m_lookupFrame), "Command4");
    place(m_closeButton, 2505, 585, 915, 360);
    m_lookupFrame->hide();

    auto* componentTypeTitle = named(new QLabel(QStringLiteral("元器件类型："), this), "Label13");
    place(componentTypeTitle, 4350, 150, 1125, 255);
    componentTypeTitle->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    auto* componentTypeDisplay = named(new QLabel(QStringLiteral("场效应管"), this), "Label14");
    place(componentTypeDisplay, 4590, 540, 3015, 375);
    QFont typeFont(QStringLiteral("楷体_GB2312"));
    typeFont.setPointSizeF(15.75);
    typeFont.setBold(true);
    componentTypeDisplay->setFont(typeFont);
    componentTypeDisplay->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));
    m_fields.add(ComponentType, componentTypeTitle, componentTypeDisplay);

    m_pictureFrame = named(new QGroupBox(QStringLiteral("外形视图"), this), "Frame2");
    place(m_pictureFrame, 4410, 1170, 3390, 3855);
    m_packageImage = named(new FocusablePicture(m_pictureFrame), "Image1");
    place(m_packageImage, 90, 225, 3210, 3510);
    m_packageImage->setScaledContents(true);
    m_packageImage->setFocusPolicy(Qt::StrongFocus);
    m_packageImage->setToolTip(
        QStringLiteral("双击此图片框即可独立图片框查看\n（或按回车键；菜单键打开“查看”菜单）"));
    m_packageImage->setAccessibleName(QStringLiteral("外形视图"));

    m_queryViewButton = named(new PictureButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                                QStringLiteral("转换到查询视图"), this),
                              "Command2");
    place(m_queryViewButton, 4500, 5910, 1410, 840);
    m_saveButton = named(new PictureButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QStringLiteral("保存成文本文件"), this),
                         "Command5");
    place(m_saveButton, 6270, 5910, 1410, 840);
    m_textViewButton = named(new QPushButton(kTextViewCaption, this), "cb1");
    place(m_textViewButton, 4500, 7290, 3165, 420);

    m_replacementsFrame = named(new QGroupBox(QStringLiteral("可代换的型号参数"), this), "Frame3");
    place(m_replacementsFrame, 90, 2640, 7785, 5310);
    m_scratchControl = named(new RecordBinding(this), "Adodc1");
    m_scratchGrid = named(new DataGrid(m_replacementsFrame), "DataGrid1");
    place(m_scratchGrid, 90, 210, 7575, 4995);
    m_scratchGrid->setToolTip(QStringLiteral("在此显示的是可代换地元器件"));
    m_scratchGrid->setColumns(QueryListing::gridColumns({.leftOut = {ComponentType, Remarks}}));
    m_scratchGrid->setDataSource(m_scratchControl);
    m_replacementsFrame->hide();

    buildMenus();

    m_packageImage->installEventFilter(this);
    replacementsBox()->viewport()->installEventFilter(this);

    connect(m_textViewButton, &QPushButton::clicked, this, &DetailWindow::toggleTextView);
    connect(m_saveButton, &QPushButton::clicked, this, Handler::guarded(this, &DetailWindow::saveAsTextFile));
    connect(m_queryViewButton, &QPushButton::clicked, this, &DetailWindow::switchToQueryView);
    connect(m_restoreButton, &QPushButton::clicked, this, &DetailWindow::restoreDetailView);
    connect(m_closeButton, &QPushButton::clicked, this, Handler::guarded(this, &DetailWindow::closeWindow));
    connect(m_lookupButton, &QPushButton::clicked, this, Handler::guarded(this, &DetailWindow::startLookup));
    connect(m_scratchGrid, &DataGrid::mouseReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            openScratchMenu(QCursor::pos());
    });
    connect(m_scratchGrid, &DataGrid::menuKeyPressed, this, &DetailWindow::openScratchMenu);
}

void DetailWindow::buildMenus()
{
    m_pictureMenu = buildMenu(this, QStringLiteral("查看"), "iakj",
                              {
                                  {"独立图片框查看", "duli", nullptr, &DetailWindow::openPreview},
                              });
    m_scratchMenu =
        buildMenu(this, QStringLiteral("edit"), "edit",
                  {
                      {"刷新", "uwxn", &m_refreshScratchAction, &DetailWindow::refreshScratch},
                      {"删除", "del", &m_deleteScratchAction, &DetailWindow::deleteScratchRow},
                      {"删除全部", "delall", &m_deleteAllScratchAction, &DetailWindow::deleteAllScratchRows},
                  });
}

bool DetailWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_packageImage) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            Popup::atPointer(m_pictureMenu);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            Handler::run([this] { openPreview(); });
        } else if (event->type() == QEvent::KeyPress) {
            // The keys of a button: Enter and Space as the double-click, the Menu key as the right one.
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool press = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                key->key() == Qt::Key_Space) &&
                               (key->modifiers() & ~Qt::KeypadModifier) == 0;
            if (press)
                Handler::run([this] { openPreview(); });
            else if (Popup::isMenuKey(key))
                Popup::forControl(m_pictureMenu, m_packageImage);
            if (press || Popup::isMenuKey(key))
                return true;
        }
    } else if (watched == replacementsBox()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (replacementsBox()->isEnabled())
            Handler::run([this] { lookUpReplacements(); });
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

void DetailWindow::load()
{
    m_fieldsFrameHeight = pxToTwips(m_fieldsFrame->height());
    m_fieldsFrameWidth = pxToTwips(m_fieldsFrame->width());
    m_replacementsBoxTop = topOf(replacementsBox());
    m_replacementsLabelTop = topOf(replacementsLabel());
    m_replacementsIconTop = topOf(m_replacementsIcon);
    m_scratchGrid->setCaption(QStringLiteral("系统数据库"));
}

bool DetailWindow::queryClose(CloseReason)
{
    Forms::unload<PicturePreview>();
    m_scratchControl->closeRecordset();
    return true;
}

QString DetailWindow::fieldText(Column c) const
{
    return m_fields.text(c);
}

void DetailWindow::setFieldText(Column c, const QString& value)
{
    m_fields.setText(c, value);
    // The model reads from its start.
    if (c == Model)
        m_fields.box<QLineEdit>(Model)->setCursorPosition(0);
}

QPlainTextEdit* DetailWindow::replacementsBox() const
{
    return m_fields.box<QPlainTextEdit>(Replacements);
}

QLabel* DetailWindow::replacementsLabel() const
{
    return m_fields.label(Replacements);
}

void DetailWindow::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_packageImage->setPixmap(QPixmap::fromImage(picture));
}

QStringList DetailWindow::detailLines(int typeRow, int remarkBlanks, bool whole) const
{
    const auto value = [&](Column c) { return whole ? m_fields.wholeText(c) : m_fields.text(c); };
    QStringList lines = {
        line("晶体管型号：", 9, value(Model)),
        line("生产厂家：", 11, value(Maker)),
        line("制作材料：", 11, value(Material)),
        line("性质：", 15, value(Characteristic)),
        line("封装形式：", 11, value(Package)),
        line("极限工作电压：", 7, value(Voltage)),
        line("最大电流允许值：", 5, value(Current)),
        line("最大耗散率：", 9, value(Power)),
        line("放大倍数：", 11, value(Gain)),
        line("最大工作频率：", 7, value(Frequency)),
        line("引脚数：", 13, value(Pins)),
        line("备注：", remarkBlanks, value(Remarks)),
        line("可代换的型号：", 7, value(Replacements)),
    };
    lines.insert(typeRow, line("元器件类型：", 9, value(ComponentType)));
    return lines;
}

QString DetailWindow::textViewText() const
{
    return detailLines(4, 3, false).join(QLatin1Char('\r'));
}

QString DetailWindow::detailFileText() const
{
    const QStringList lines = detailLines(2, 15, true);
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

void DetailWindow::toggleTextView()
{
    // The button's caption is the state.
    if (m_textViewButton->text() == kTextViewCaption) {
        m_textViewButton->setText(kDefaultViewCaption);
        m_textView->show();
        m_textView->raise();
        m_editReplacementsButton->hide();
        m_textView->setPlainText(textViewText());
        setFieldsCovered(true);
    } else {
        m_textViewButton->setText(kTextViewCaption);
        m_textView->hide();
        setFieldsCovered(false);
        m_editReplacementsButton->show();
    }
}

void DetailWindow::setFieldsCovered(bool covered)
{
    for (const Column c : m_fields.columns()) {
        if (c == ComponentType) // beside the frame, never covered
            continue;
        m_fields.box(c)->setVisible(!covered);
        m_fields.label(c)->setVisible(!covered);
    }
    m_replacementsIcon->setVisible(!covered);
}

void DetailWindow::saveAsTextFile()
{
    FileDialogRequest request;
    request.initialDir = ProgramFolder::path();
    request.fileName = safeFileName(m_fields.text(Model));
    request.filter = QStringLiteral("文本文件|*.txt");
    request.defaultExt = QStringLiteral("txt");
    request.overwritePrompt = true;
    const std::optional<QString> path = messageHost().saveFile(request);
    if (!path || path->isEmpty())
        return;

    QString why;
    if (!writeFileAtomically(*path, toGb18030(detailFileText()), &why)) {
        Message::notice(QStringLiteral("文件保存失败！") + why);
        return;
    }
    if (!savePictureBeside(*path))
        return;
    Message::inform(QStringLiteral("文件保存成功！"));
}

bool DetailWindow::savePictureBeside(const QString& textPath)
{
    const QString name = safeFileName(m_fields.text(Model)) + QStringLiteral(".jpg");
    const QString target = QFileInfo(textPath).absolutePath() + QLatin1Char('/') + name;
    if (m_picture.isNull()) {
        Message::notice(kPictureNotSaved);
        return false;
    }
    if (QFileInfo::exists(target) &&
        !Message::confirm(QStringLiteral("图片文件“%1”已存在，您确定要替换吗？").arg(name)))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_picture.save(&buffer, "JPG")) {
        Message::notice(kPictureNotSaved);
        return false;
    }
    QString why;
    if (!writeFileAtomically(target, bytes, &why)) {
        Message::notice(kPictureNotSaved + why);
        return false;
    }
    return true;
}

void DetailWindow::releaseFocus()
{
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
}

void DetailWindow::switchToQueryView()
{
    releaseFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{m_queryViewButton, m_saveButton,
                                                      m_editReplacementsButton, m_textViewButton, m_textView})
        w->hide();
    // The text view goes: the list slides up from under it.
    setFieldsCovered(false);

    // The band covers the component-type labels as it widens.
    m_fieldsFrame->raise();
    if (!slideListUp())
        return;
    m_replacementsFrame->show();
    m_scratchGrid->show();
    m_lookupFrame->move(toPx(pxToTwips(replacementsBox()->x()) + pxToTwips(replacementsBox()->width()) + 100),
                        m_lookupFrame->y());
    m_lookupFrame->show();
    // The band has cut the remarks off: hidden as well, so that the focus cannot go there.
    const bool remarksCut = !m_fieldsFrame->contentsRect().contains(m_fields.box(Remarks)->geometry());
    m_fields.box(Remarks)->setVisible(!remarksCut);
    m_fields.label(Remarks)->setVisible(!remarksCut);
    // The band's first control takes the focus that the view's button had.
    if (replacementsBox()->isEnabled())
        replacementsBox()->setFocus(Qt::OtherFocusReason);
    else
        m_lookupButton->setFocus(Qt::OtherFocusReason);
}

bool DetailWindow::slideListUp()
{
    const int steps = (topOf(replacementsBox()) - 300 + 39) / 40;
    if (steps > 0) {
        // Paced by the event loop: keys, the other windows and a screen reader are answered while it
        // slides, the window's closing too.
        const QPointer<DetailWindow> self(this);
        QEventLoop loop;
        QVariantAnimation slide;
        slide.setStartValue(0);
        slide.setEndValue(steps);
        slide.setDuration(qRound(steps * kSlideStepMs));
        int done = 0;
        connect(&slide, &QVariantAnimation::valueChanged, this, [&](const QVariant& value) {
            while (done < value.toInt() && slideStep())
                ++done;
        });
        connect(&slide, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        slide.start();
        loop.exec();
        if (!self)
            return false;
    }
    // The steps the pacing left, if any.
    while (slideStep()) {
    }
    return true;
}

bool DetailWindow::slideStep()
{
    if (topOf(replacementsBox()) <= 300)
        return false;
    m_pictureFrame->hide();
    setTopOf(replacementsBox(), topOf(replacementsBox()) - 40);
    setTopOf(replacementsLabel(), topOf(replacementsLabel()) - 40);
    m_fieldsFrame->resize(m_fieldsFrame->width(), toPx(pxToTwips(m_fieldsFrame->height()) - 43));
    m_fieldsFrame->resize(toPx(pxToTwips(m_fieldsFrame->width()) + 29), m_fieldsFrame->height());
    setTopOf(m_replacementsIcon, topOf(m_replacementsIcon) - 40);
    for (const FieldRow& row : kFields) {
        QWidget* box = m_fields.box(row.column);
        if (slidPast(row.column) && topOf(box) > topOf(replacementsBox())) {
            box->hide();
            m_fields.label(row.column)->hide();
        }
    }
    return true;
}

void DetailWindow::restoreDetailView()
{
    releaseFocus();
    m_queryViewButton->show();
    m_saveButton->show();
    m_editReplacementsButton->show();
    m_textViewButton->show();
    m_fieldsFrame->resize(m_fieldsFrame->width(), toPx(m_fieldsFrameHeight));
    m_fieldsFrame->resize(toPx(m_fieldsFrameWidth), m_fieldsFrame->height());
    // Greyed out from now on: only 开始查询 runs the lookup until the window is loaded again.
    replacementsBox()->setEnabled(false);
    setTopOf(replacementsBox(), m_replacementsBoxTop);
    setTopOf(replacementsLabel(), m_replacementsLabelTop);
    setTopOf(m_replacementsIcon, m_replacementsIconTop);
    m_replacementsFrame->hide();
    m_lookupFrame->hide();
    m_pictureFrame->show();
    for (const FieldRow& row : kFields) {
        m_fields.box(row.column)->show();
        m_fields.label(row.column)->show();
    }
    // 转换到查询视图 takes the focus that 恢复 had.
    m_queryViewButton->setFocus(Qt::OtherFocusReason);
}

void DetailWindow::closeWindow()
{
    Forms::unload(this);
}

void DetailWindow::openPreview()
{
    Forms::get<PicturePreview>()->showWindow();
}

void DetailWindow::lookUpReplacements()
{
    const bool systemDb = !m_userDbOption->isChecked();
    m_scratchGrid->setCaption(QueryListing::databaseName(systemDb));
    const QString list = replacementsBox()->toPlainText();
    const QString frameCaption = QStringLiteral("可代换【%1】的晶体管型号参数").arg(m_fields.text(Model));

    try {
        m_scratchControl->setConnectionString(DbFiles::connectionString(DbFiles::tempPath()));
        m_scratchControl->setRecordSource(ReplacementLookup::scratchRows());
        m_scratchControl->refresh();
        ReplacementLookup::checkScratch(*m_scratchControl->connection());
    } catch (const DbError& e) {
        // Nothing is listed; the captions still name what was asked for.
        m_scratchControl->closeRecordset();
        if (!list.isEmpty())
            m_replacementsFrame->setTitle(frameCaption);
        Message::notice(fileFailureText(DbFiles::tempPath(), e));
        return;
    }

    // A database that cannot be searched finds nothing: the scratch table is emptied all the same,
    // so that no rows of an earlier lookup stand under this one.
    QList<QVariantList> found;
    QString notSearched;
    const QString searched = systemDb ? DbFiles::systemPath() : DbFiles::userPath();
    try {
        found = ReplacementLookup::findRecords(ReplacementLookup::entries(list), searched);
    } catch (const DbError& e) {
        notSearched = QueryListing::databaseName(systemDb) + QStringLiteral("无法查询：") +
                      fileFailureText(searched, e);
    }
    try {
        ReplacementLookup::replaceScratchRows(*m_scratchControl->connection(), found);
        m_scratchControl->refresh();
    } catch (const DbError& e) {
        m_scratchControl->closeRecordset();
        notSearched = QStringLiteral("无法写入临时数据库：") + fileFailureText(DbFiles::tempPath(), e);
    }
    if (!list.isEmpty())
        m_replacementsFrame->setTitle(frameCaption);
    if (!notSearched.isEmpty())
        Message::notice(notSearched);
}

void DetailWindow::startLookup()
{
    // The lookup empties the scratch table itself, in the same transaction as it fills it.
    lookUpReplacements();
}

bool DetailWindow::emptyScratchTable()
{
    if (!m_scratchControl->connection())
        return true;
    try {
        ReplacementLookup::emptyScratch(*m_scratchControl->connection());
        m_scratchControl->refresh();
        return true;
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("无法清空临时数据库：") + fileFailureText(DbFiles::tempPath(), e));
        return false;
    }
}

void DetailWindow::openScratchMenu(const QPoint& globalPos)
{
    const bool rows = QueryListing::hasRows(m_scratchControl);
    for (QAction* item : {m_refreshScratchAction, m_deleteScratchAction, m_deleteAllScratchAction})
        item->setEnabled(rows);
    Popup::at(m_scratchMenu, globalPos);
}

void DetailWindow::refreshScratch()
{
    if (m_scratchControl->connectionString().isEmpty())
        return;
    try {
        m_scratchControl->refresh();
    } catch (const DbError& e) {
        Message::notice(fileFailureText(DbFiles::tempPath(), e));
    }
}

void DetailWindow::deleteScratchRow()
{
    QueryListing::deleteAsked(m_scratchControl->recordsetOrNull(), QStringLiteral("数据库内无记录！"),
                              [](Recordset& rs) { rs.first(); });
}

void DetailWindow::deleteAllScratchRows()
{
    const int rows = QueryListing::rowCount(m_scratchControl);
    if (!Message::confirm(QStringLiteral("共有%1条记录，您确定要清空数据库吗？").arg(rows),
                          QStringLiteral("警告")))
        return;
    if (emptyScratchTable())
        Message::notice(QStringLiteral("数据库已清空！"));
}
