// The parametric query window's controls and menus: built, given their names and placed where the
// classic layout has them. What they do is in parametricquerywindow.cpp.
#include "parametric/parametricquerywindow.h"

#include "core/transistor.h"
#include "platform/axbutton.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/indicatorshape.h"
#include "platform/popup.h"
#include "platform/units.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <array>
#include <vector>

using ParametricQuery::Criterion;
using ParametricQuery::Current;
using ParametricQuery::Frequency;
using ParametricQuery::Power;
using ParametricQuery::Voltage;

namespace {
constexpr quint32 kToggleColour = 0xFF8080; // light blue
constexpr quint32 kHoverColour = 0x80FFFF;  // light yellow
constexpr quint32 kBannerColour = 0xA96D39; // the program's blue

// Given names and places of each numeric criterion's controls, in the order of Criterion. Places
// are in twips; the frames stand in two columns, each with its toggle's frame directly right of it.
struct CriterionLayout
{
    Transistor::Column field; // its name captions the frame and the criteria menu's item
    int column;               // 0: the left column of frames, 1: the right one
    QPoint frameAt;
    int boxesTop;    // the row of boxes inside the frame
    int lowEditLeft; // inside the frame
    QPoint toggleAt; // the small frame of the toggle and the indicator
    const char* frame;
    const char* lowEdit;
    const char* lowUnitButton;
    const char* operatorBox;
    const char* valueEdit;
    const char* valueUnitButton;
    const char* unitMenu;
    std::array<const char*, 4> unitActions; // as many as the criterion has units
    const char* toggle;
    const char* indicator;
};
// clang-format off
const CriterionLayout kCriterionLayout[ParametricQuery::kCriterionCount] = {
    {Transistor::Voltage,   0, {1290, 60},  390, 180, {3510, 60},
     "Frame1", "Text2", "Command4", "Combo1", "Text4", "Command5",
     "f", {"u", "m", "v", "k"},    "axButton2", "Shape1"},
    {Transistor::Frequency,   0, {1290, 960}, 405, 210, {3510, 960},
     "Frame2", "Text5", "Command7", "Combo2", "Text3", "Command6",
     "p", {"h", "kh", "mh", "gh"}, "axButton4", "Shape3"},
    {Transistor::Current, 1, {3900, 60},  390, 210, {6120, 60},
     "Frame3", "Text1", "Command1", "Combo3", "Text6", "Command2",
     "d", {"ua", "ma", "a"},       "axButton3", "Shape2"},
    {Transistor::Power,   1, {3900, 960}, 420, 180, {6120, 960},
     "Frame4", "Text7", "Command3", "Combo4", "Text8", "Command8",
     "g", {"uw", "mw", "w", "kw"}, "axButton5", "Shape4"},
};
// clang-format on
const QString kKeywordCaption = QStringLiteral("模糊查找");

// Places a control at its place in twips, moved right by `shift` pixels and `extra` pixels wider:
// where a control grows to show its text, what stands right of it moves along.
void place(QWidget* w, int left, int top, int width, int height, int shift = 0, int extra = 0)
{
    placeTwips(w, left, top, width, height);
    w->setGeometry(w->geometry().adjusted(shift, 0, shift + extra, 0));
}

// The text every number box shows whole: three digits and the widest unit of any criterion.
QString widestNumberText(const QFontMetrics& fm)
{
    QString widest;
    for (int c = 0; c < ParametricQuery::kCriterionCount; ++c) {
        for (const QString& unit : ParametricQuery::units(Criterion(c))) {
            const QString text = QStringLiteral("100") + unit;
            if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
                widest = text;
        }
    }
    return widest;
}

// How much wider than `width` a line edit must be to show `text` from its first character with the
// cursor after its last, as QLineEdit lays it out: inside the style's contents rect and the text
// margins it keeps 2 px on either side, and it scrolls once the cursor would leave that room.
int lineEditExtraFor(const QLineEdit* box, const QString& text, int width, int height)
{
    constexpr int kInnerMargin = 2;
    constexpr int kCursor = 1;
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, width, height);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins margins = box->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * kInnerMargin;
    return qMax(0, box->fontMetrics().horizontalAdvance(text) + kCursor - room);
}

// How much wider than `width` a drop-down list must be to show each of its items whole: the style
// draws the chosen item 1 px inside the edit field and clips it there.
int comboBoxExtraFor(const QComboBox* box, int width, int height)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, width, height);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    return qMax(0, 1 + widest - field.width());
}

// The picture of the unit buttons: a small arrow pointing down at the menu they open.
QIcon unitButtonPicture(const QColor& colour)
{
    QPixmap arrow(5, 3);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setPen(colour);
    for (int row = 0; row < 3; ++row)
        p.drawLine(row, row, 4 - row, row);
    p.end();
    return QIcon(arrow);
}

// A thin coloured rule of the banner.
QWidget* bannerRule(QWidget* banner, quint32 oleColour, int top)
{
    auto* rule = new QWidget(banner);
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, oleToColor(oleColour));
    rule->setPalette(pal);
    rule->setGeometry(6, top, 67, 2);
    return rule;
}

QLabel* bannerPicture(QWidget* banner, const QIcon& icon, int top)
{
    auto* picture = new QLabel(banner);
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setGeometry(23, top, 32, 32);
    return picture;
}
} // namespace

ParametricQueryWindow::ParametricQueryWindow(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("admini"));
    // A tool window of its own that stays above the main window and its children.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setClosesOnEscape(true);
    buildMenus();
    buildControls();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

ParametricQueryWindow::~ParametricQueryWindow() = default;

void ParametricQueryWindow::buildMenus()
{
    using Item = MenuItem<ParametricQueryWindow>;
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        const auto c = Criterion(i);
        CriterionControls& cc = m_criteria[c];
        const QStringList units = ParametricQuery::units(c);
        std::vector<Item> items;
        for (int u = 0; u < units.size(); ++u) {
            const QString unit = units[u];
            items.push_back({unit, kCriterionLayout[c].unitActions[u], nullptr,
                             [this, c, unit] { unitChosen(c, unit); }});
        }
        cc.unitMenu = buildMenu(this, QString(), kCriterionLayout[c].unitMenu, items);
        cc.unitActions = cc.unitMenu->actions();
    }

    auto caption = [](Criterion c) { return Transistor::column(kCriterionLayout[c].field); };
    auto only = [this](Criterion c) {
        return [this, c] { onlySearch(m_criteria[c].menuAction, m_criteria[c].frame); };
    };
    m_criteriaMenu = buildMenu(
        this, QStringLiteral("查询条件"), "iaxutcjj",
        {
            Item::check(caption(Voltage), "jixmh", &m_criteria[Voltage].menuAction, only(Voltage)),
            Item::check(caption(Frequency), "zvdah", &m_criteria[Frequency].menuAction, only(Frequency)),
            Item::check(caption(Current), "zvdaa", &m_criteria[Current].menuAction, only(Current)),
            Item::check(caption(Power), "zvdaw", &m_criteria[Power].menuAction, only(Power)),
            Item::check(kKeywordCaption, "mohu", &m_keywordMenuAction,
                        [this] { onlySearch(m_keywordMenuAction, m_keywordFrame); }),
            Item::separator("q"),
            Item::check("在查询窗体1中进行高级查询", "win1admini", &m_query1TargetAction,
                        [this] { chooseQueryWindowTarget(Target::Query1); }),
            Item::check("在查询窗体2中进行高级查询", "win2admini", &m_query2TargetAction,
                        [this] { chooseQueryWindowTarget(Target::Query2); }),
            Item::check("在用户数据库中进行高级查询", "useradmini", &m_inputTargetAction,
                        [this] { chooseInputWindowTarget(); }),
        });
}

void ParametricQueryWindow::buildControls()
{
    const int frameExtra = buildCriteria();
    const int rightShift = 2 * frameExtra; // what stands right of both columns of frames
    buildKeywordSearch(rightShift);
    buildToggles(frameExtra);

    // The caption's trailing blanks only keep it clear of the drop-down part.
    m_criteriaMenuButton = named(new AxButton(this), "axButton1");
    const QString menuCaption = QStringLiteral("选择查询条件      ");
    m_criteriaMenuButton->setText(menuCaption);
    m_criteriaMenuButton->setDropDown(true);
    m_criteriaMenuButton->setSpaceOpensDropDown(true); // its main part runs nothing
    const int blanks =
        m_criteriaMenuButton->fontMetrics().horizontalAdvance(menuCaption.mid(menuCaption.trimmed().size()));
    const int menuButtonExtra = qMax(0, m_criteriaMenuButton->sizeHint().width() - blanks - twipsToPx(1365));
    place(m_criteriaMenuButton, 6660, 270, 1365, 525, rightShift, menuButtonExtra);
    connect(m_criteriaMenuButton, &AxButton::dropDownClicked, this,
            [this] { Popup::forControl(m_criteriaMenu, m_criteriaMenuButton); });
    m_runButton = named(new QPushButton(QStringLiteral("开始查询"), this), "Command9");
    place(m_runButton, 6720, 1620, 1245, 795, rightShift);
    connect(m_runButton, &QPushButton::clicked, this,
            Handler::guarded(this, &ParametricQueryWindow::runQuery));

    // Decoration: the banner on the left edge, a picture on the right.
    auto* banner = named(new QFrame(this), "Picture1");
    banner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(banner, 60, 30, 1185, 2505);
    auto* bannerCaption = named(new QLabel(QStringLiteral("高级查询..."), banner), "Label1");
    QFont bold = bannerCaption->font();
    bold.setBold(true);
    bannerCaption->setFont(bold);
    bannerCaption->setAlignment(Qt::AlignCenter);
    bannerCaption->setGeometry(4, 8, 71, 18);
    bannerRule(banner, kBannerColour, 30);
    bannerPicture(banner, style()->standardIcon(QStyle::SP_FileDialogInfoView), 48);
    bannerPicture(banner, style()->standardIcon(QStyle::SP_FileDialogDetailedView), 96);
    bannerRule(banner, kToggleColour, 144);
    auto* picture = named(new QLabel(this), "Image3");
    place(picture, 7080, 930, 480, 480, rightShift);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(picture->size()));

    setFixedSize(twipsToPx(8115) + rightShift + menuButtonExtra, twipsToPx(2565));
}

int ParametricQueryWindow::buildCriteria()
{
    const QIcon unitPicture = unitButtonPicture(palette().color(QPalette::ButtonText));
    auto numberBox = [this](QWidget* parent, const char* name) {
        auto* box = named(new QLineEdit(parent), name);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& t) { m_lastText[box] = t; });
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString& t) { filterNumberBox(box, t); });
        return box;
    };
    auto unitButton = [&](QWidget* parent, const char* name) {
        auto* b = named(new QPushButton(parent), name);
        b->setIcon(unitPicture);
        b->setIconSize(QSize(5, 3));
        return b;
    };

    // Each frame, left to right: lower-bound box, its unit button, operator box, value box, its unit
    // button. Every criterion starts off, and a lower bound is usable only with the range sign.
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        const auto c = Criterion(i);
        const CriterionLayout& layout = kCriterionLayout[c];
        CriterionControls& cc = m_criteria[c];
        const QString criterion = Transistor::column(layout.field);
        cc.frame = named(new QGroupBox(criterion, this), layout.frame);
        cc.lowEdit = numberBox(cc.frame, layout.lowEdit);
        cc.lowUnitButton = unitButton(cc.frame, layout.lowUnitButton);
        cc.operatorBox = named(new QComboBox(cc.frame), layout.operatorBox);
        cc.operatorBox->addItems(ParametricQuery::operatorList());
        cc.valueEdit = numberBox(cc.frame, layout.valueEdit);
        cc.valueUnitButton = unitButton(cc.frame, layout.valueUnitButton);
        // Named for screen readers after their criterion; the value box takes the frame's caption.
        cc.lowEdit->setAccessibleName(criterion + QStringLiteral("的下限"));
        cc.lowUnitButton->setAccessibleName(criterion + QStringLiteral("下限的单位"));
        cc.operatorBox->setAccessibleName(criterion + QStringLiteral("的比较符"));
        cc.valueUnitButton->setAccessibleName(criterion + QStringLiteral("的单位"));
        cc.frame->setEnabled(false);
        cc.lowEdit->setEnabled(false);
        cc.lowUnitButton->setEnabled(false);

        connect(cc.operatorBox, &QComboBox::currentIndexChanged, this, [this, c] { operatorChosen(c); });
        connect(cc.lowUnitButton, &QPushButton::clicked, this, [this, c] { openLowUnitMenu(c); });
        connect(cc.valueUnitButton, &QPushButton::clicked, this, [this, c] { openValueUnitMenu(c); });
    }

    // The classic sizes are too narrow for a number with its unit ("100MHZ") and for the operator
    // list; those boxes grow as little as their text needs, and the frames, and what stands right of
    // them, make room.
    const CriterionControls& sample = m_criteria[Voltage];
    const int boxExtra = lineEditExtraFor(sample.valueEdit, widestNumberText(sample.valueEdit->fontMetrics()),
                                          twipsToPx(495), twipsToPx(300));
    const int operatorExtra = comboBoxExtraFor(sample.operatorBox, twipsToPx(600), twipsToPx(300));
    const int frameExtra = 2 * boxExtra + operatorExtra;
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        const CriterionLayout& layout = kCriterionLayout[i];
        const CriterionControls& cc = m_criteria[i];
        const int top = layout.boxesTop;
        place(cc.frame, layout.frameAt.x(), layout.frameAt.y(), 2235, 885, layout.column * frameExtra,
              frameExtra);
        place(cc.lowEdit, layout.lowEditLeft, top, 495, 300, 0, boxExtra);
        place(cc.lowUnitButton, 690, top, 135, 300, boxExtra);
        place(cc.operatorBox, 840, top, 600, 300, boxExtra, operatorExtra);
        place(cc.valueEdit, 1440, top, 495, 300, boxExtra + operatorExtra, boxExtra);
        place(cc.valueUnitButton, 1950, top, 135, 300, frameExtra);
    }
    return frameExtra;
}

void ParametricQueryWindow::buildToggles(int frameExtra)
{
    // Directly right of each frame a small frame holds its indicator and its toggle, a small button
    // without caption (named for screen readers by its criterion, and on while its indicator is
    // green).
    auto toggleFrame = [this](const QString& criterion, const char* toggleName, const char* indicatorName,
                              AxButton** toggle, IndicatorShape** indicator) {
        auto* frame = named(new QGroupBox(this), "Frame6");
        auto* b = named(new AxButton(frame), toggleName);
        b->setBackColor(kToggleColour);
        b->setAccessibleName(criterion);
        b->setSwitchState(false);
        connect(b, &AxButton::pointerEntered, b, [b] { b->setBackColor(kHoverColour); });
        connect(b, &AxButton::pointerLeft, b, [b] { b->setBackColor(kToggleColour); });
        auto* s = named(new IndicatorShape(frame), indicatorName);
        s->setFillColor(kOffColour);
        s->setBorderColor(kOffColour);
        *toggle = b;
        *indicator = s;
        return frame;
    };
    for (int i = 0; i < ParametricQuery::kCriterionCount; ++i) {
        CriterionControls& cc = m_criteria[i];
        const CriterionLayout& layout = kCriterionLayout[i];
        QGroupBox* frame = toggleFrame(Transistor::column(layout.field), layout.toggle, layout.indicator,
                                       &cc.toggle, &cc.indicator);
        place(frame, layout.toggleAt.x(), layout.toggleAt.y(), 345, 885, (layout.column + 1) * frameExtra);
        place(cc.indicator, 60, 120, 225, 285);
        place(cc.toggle, 60, 540, 225, 225);
        connect(cc.toggle, &AxButton::clicked, this,
                [this, &cc] { toggleSearch(cc.toggle, cc.indicator, cc.frame, cc.menuAction); });
    }
    QGroupBox* keywordToggleFrame =
        toggleFrame(kKeywordCaption, "axButton6", "Shape5", &m_keywordToggle, &m_keywordIndicator);
    place(keywordToggleFrame, 5850, 1860, 615, 690, 2 * frameExtra);
    place(m_keywordIndicator, 60, 270, 225, 285);
    place(m_keywordToggle, 330, 270, 225, 285);
    connect(m_keywordToggle, &AxButton::clicked, this, [this] {
        toggleSearch(m_keywordToggle, m_keywordIndicator, m_keywordFrame, m_keywordMenuAction);
    });
}

void ParametricQueryWindow::buildKeywordSearch(int rightShift)
{
    m_keywordFrame = named(new QGroupBox(kKeywordCaption, this), "Frame5");
    place(m_keywordFrame, 1290, 1860, 4590, 690, 0, rightShift);
    m_keywordFrame->setEnabled(false);
    auto* keywordLabel = named(new QLabel(QStringLiteral("在此输入开始关键字："), m_keywordFrame), "Label4");
    const int labelExtra = qMax(0, keywordLabel->sizeHint().width() - twipsToPx(1860));
    place(keywordLabel, 135, 300, 1860, 195, 0, labelExtra);
    const int labelTaller = qMax(0, keywordLabel->sizeHint().height() - twipsToPx(195));
    keywordLabel->setGeometry(
        keywordLabel->geometry().adjusted(0, -labelTaller / 2, 0, labelTaller - labelTaller / 2));
    m_keywordEdit = named(new QLineEdit(m_keywordFrame), "Text9");
    keywordLabel->setBuddy(m_keywordEdit);
    place(m_keywordEdit, 2160, 225, 2265, 330, labelExtra, rightShift - labelExtra);
}
