/*
 * Builds query window 2 and runs its searches through QueryListing on the system or user database
 * chosen by Option1/Option2, with Adodc1 feeding DataGrid1. The constructor lays every control out
 * in twips and wires clicks, menu actions and grid events to the handlers. eventFilter turns Text1
 * focus, Command1 presses and Frame1 moves into their handlers. A search uppercases Text1 first;
 * the model type runs an exact search, and when no row is shown and the user agrees, a substring
 * search. Choosing the advanced type opens admini and disables Command1. A delete here also
 * refreshes an open query window 1.
 */
#include "query/chaxun2.h"

#include "query/chaxun.h"
#include "query/detailfill.h"
#include "query/listing.h"
#include "query/picturebutton.h"

#include "core/caption.h"
#include "core/dbfiles.h"
#include "paramquery/admini.h"
#include "shell/mdiform1.h"

#include "platform/adodc.h"
#include "platform/axbutton.h"
#include "platform/datagrid.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {
const QString kNotice = QStringLiteral("提示");
// Warnings that need only acknowledging: an OK button and the exclamation icon, combined as bit
// flags.
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
const QString kNoModel = QStringLiteral("请输入要查询的元器件型号！");
const QString kNoType = QStringLiteral("请选择查询条件！");
// Asked with OK and Cancel once a search leaves no row; only OK runs the substring search.
const QString kOfferSimilar =
    QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？");
const QString kModelType = QStringLiteral("元器件型号");
const QString kAdvancedType = QStringLiteral("高级查询");

// Converts a twips rectangle to pixels, so every layout number below is in twips relative to the
// parent.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// Every picture button sits at left 300 in Frame1 with the same 1230 by 765 size; only the top
// differs, 870 twips apart (2610, 3480, 4350, 5220).
QPushButton* button(QWidget* parent, const QString& caption, QStyle::StandardPixmap picture, int top)
{
    auto* b = new PictureButton(parent->style()->standardIcon(picture), caption, parent);
    place(b, 300, top, 1230, 765);
    return b;
}
} // namespace

chaxun2::chaxun2()
{
    setCaption(QStringLiteral("查询窗体2"));
    // The starting size; Form_Resize later reflows the grid and Frame1 from the outer size.
    resize(twipsToPx(9885), twipsToPx(7455));

    Adodc1 = new Adodc(this);
    DataGrid1 = new DataGrid(this);
    place(DataGrid1, 1890, 30, 7965, 7185);
    DataGrid1->setColumns(QueryListing::gridColumns());
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setCaption(QStringLiteral("双击即可查看详细数据"));

    Frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    place(Frame1, 30, 30, 1830, 7185);
    // Tracking makes Frame1 report moves without a pressed button, which eventFilter forwards to
    // Frame1_MouseMove.
    Frame1->setMouseTracking(true);
    Combo1 = new QComboBox(Frame1);
    place(Combo1, 90, 420, 1650, 300);
    Combo1->setEditable(false);
    Combo1->addItems({kModelType, kAdvancedType});
    // No type is selected at first, so Command1_Click would refuse with kNoType until Form_Load
    // picks the model type.
    Combo1->setCurrentIndex(-1);
    Text1 = new QLineEdit(Frame1);
    place(Text1, 90, 1005, 1620, 330);
    Frame2 = new QGroupBox(Frame1);
    place(Frame2, 240, 1530, 1365, 780);
    Option1 = new QRadioButton(QStringLiteral("系统数据库"), Frame2);
    place(Option1, 90, 180, 1230, 240);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("用户数据库"), Frame2);
    place(Option2, 90, 450, 1230, 285);
    Command1 = button(Frame1, QStringLiteral("开始查询"), QStyle::SP_FileDialogContentsView, 2610);
    Command3 = button(Frame1, QStringLiteral("查看全部数据"), QStyle::SP_FileDialogListView, 3480);
    Command2 = button(Frame1, QStringLiteral("删除"), QStyle::SP_TrashIcon, 4350);
    Command4 = button(Frame1, QStringLiteral("高级查询"), QStyle::SP_FileDialogDetailedView, 5220);
    Image1 = new QLabel(Frame1);
    place(Image1, 630, 6540, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPx(480)));

    iaxpfl = new QMenu(QStringLiteral("查询"), this);
    iaxpflo = iaxpfl->addAction(QStringLiteral("普通查询"));
    iaxpflt = iaxpfl->addAction(QStringLiteral("扩展查询"));
    edit = new QMenu(QStringLiteral("编辑"), this);
    uwxn = edit->addAction(QStringLiteral("刷新"));
    del = edit->addAction(QStringLiteral("删除"));
    showxx = edit->addAction(QStringLiteral("查看详细信息"));
    iakjall = edit->addAction(QStringLiteral("查看全部数据"));

    // These child widgets' events reach the handlers only through eventFilter.
    Text1->installEventFilter(this);
    Command1->installEventFilter(this);
    Frame1->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, &chaxun2::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &chaxun2::Option2_Click);
    // activated fires only on a user's choice, not on setCurrentIndex in Form_Load, so loading
    // does not unload admini.
    connect(Combo1, &QComboBox::activated, this, &chaxun2::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &chaxun2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &chaxun2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &chaxun2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &chaxun2::Command4_Click);
    // Enter arrives as keyAscii 13, the only key Text1_KeyPress acts on.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
    connect(iaxpflo, &QAction::triggered, this, &chaxun2::iaxpflo_Click);
    connect(iaxpflt, &QAction::triggered, this, &chaxun2::iaxpflt_Click);
    connect(uwxn, &QAction::triggered, this, &chaxun2::uwxn_Click);
    connect(del, &QAction::triggered, this, &chaxun2::del_Click);
    connect(showxx, &QAction::triggered, this, &chaxun2::showxx_Click);
    connect(iakjall, &QAction::triggered, this, &chaxun2::iakjall_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &chaxun2::DataGrid1_DblClick);
    connect(DataGrid1, &DataGrid::MouseUp, this, &chaxun2::DataGrid1_MouseUp);
    connect(DataGrid1, &DataGrid::MouseMove, this, &chaxun2::DataGrid1_MouseMove);
}

// This filter never stops an event itself; the result is always Form::eventFilter's.
bool chaxun2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        Text1_GotFocus();
    } else if (watched == Command1 && event->type() == QEvent::MouseButtonPress) {
        Command1_MouseDown(static_cast<QMouseEvent*>(event)->button());
    } else if (watched == Frame1 && event->type() == QEvent::MouseMove) {
        // The Frame1-local position is converted to twips, the unit Frame1_MouseMove takes.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        Frame1_MouseMove(pxToTwips(p.x()), pxToTwips(p.y()));
    }
    return Form::eventFilter(watched, event);
}

void chaxun2::Form_Load()
{
    // Lists the table only when easyshow is on; otherwise the grid stays empty until a search.
    database();
    // The model search is the type a window starts with. An open parametric query window stays
    // open: it may be the very window that is loading this one as its target.
    Combo1->setCurrentIndex(0);
    // Set here because setCurrentIndex does not run Combo1_Click, which otherwise keeps the button
    // in step with the type.
    Command1->setEnabled(true);
}

// Compares the shown text, so no selection (index -1) counts as neither type.
bool chaxun2::modelType() const
{
    return Combo1->currentText() == kModelType;
}

void chaxun2::database()
{
    if (QueryListing::easyshowOn())
        QueryListing::listAll(Adodc1, DataGrid1, Option1->isChecked(), QueryListing::kListAllOrdered);
}

void chaxun2::datau()
{
    // Runs the exact search without Command1_Click's checks, so an empty Text1 is searched as it
    // stands.
    searchModel();
}

bool chaxun2::searchModel()
{
    const bool systemDb = Option1->isChecked();
    // The box is uppercased before it is read back, so the search text and the box agree: 2sc1815
    // is searched and shown as 2SC1815.
    Text1->setText(Text1->text().toUpper());
    // Returns QueryListing::run's success flag, on which Command1_Click stops.
    return QueryListing::run(Adodc1, DataGrid1, systemDb,
                             QueryListing::exactSearch(QueryListing::searchText(Text1->text())));
}

void chaxun2::Command1_Click()
{
    Text1->setText(Text1->text().toUpper());
    // The type is checked before the text: with neither, only the type warning shows and the focus
    // goes to Combo1.
    if (Combo1->currentText().isEmpty()) {
        MsgBox(kNoType, kNoticeStyle, kNotice);
        Combo1->setFocus();
        return;
    }
    if (Text1->text().isEmpty()) {
        MsgBox(kNoModel, kNoticeStyle, kNotice);
        Text1->setFocus();
        return;
    }
    // With the advanced type the result already shown is the one looked at.
    if (modelType() && !searchModel())
        return;
    // Any row shown ends the click; only an empty result, of either type, leads to the offer.
    if (QueryListing::rowCount(Adodc1) > 0)
        return;
    // Cancel, or anything else but OK, leaves the empty result shown.
    if (MsgBox(kOfferSimilar, int(Mb::OKCancel) | Mb::Exclamation, kNotice) != Mb::OK)
        return;
    // The fallback always searches the model text as a substring, even when the type is advanced.
    QueryListing::run(Adodc1, DataGrid1, Option1->isChecked(),
                      QueryListing::substringSearch(QueryListing::searchText(Text1->text())));
}

void chaxun2::Command1_MouseDown(Qt::MouseButton button)
{
    // Only a right press opens the menu; a left press goes on to the normal click.
    if (button == Qt::RightButton)
        Popup::atPointer(iaxpfl);
}

void chaxun2::iaxpflo_Click()
{
    Command1_Click();
}

// The same checks as Command1_Click, then straight to the substring search, with no exact search
// and no confirmation.
void chaxun2::iaxpflt_Click()
{
    Text1->setText(Text1->text().toUpper());
    if (Combo1->currentText().isEmpty()) {
        MsgBox(kNoType, kNoticeStyle, kNotice);
        Combo1->setFocus();
        return;
    }
    if (Text1->text().isEmpty()) {
        MsgBox(kNoModel, kNoticeStyle, kNotice);
        Text1->setFocus();
        return;
    }
    const bool systemDb = Option1->isChecked();
    if (modelType()) {
        QueryListing::run(Adodc1, DataGrid1, systemDb,
                          QueryListing::substringSearch(QueryListing::searchText(Text1->text())));
        return;
    }
    // The advanced type runs no query here: the next refresh runs the current one on the chosen
    // database, and until then the caption keeps naming the database the rows came from.
    Adodc1->setConnectionString(
        DbFiles::connectionString(systemDb ? DbFiles::systemPath() : DbFiles::userPath()));
    // Without an open recordset the caption is left alone; otherwise it is rebuilt from boundName
    // and the current row count.
    if (Adodc1->recordsetOrNull())
        DataGrid1->setCaption(
            resultCaption(QueryListing::boundName(Adodc1, QueryListing::databaseName(systemDb)),
                          QueryListing::rowCount(Adodc1)));
}

void chaxun2::Command3_Click()
{
    // Unlike database(), lists every row whatever easyshow says, and unordered.
    QueryListing::listAll(Adodc1, DataGrid1, Option1->isChecked(), QueryListing::kListAllUnordered);
}

void chaxun2::iakjall_Click()
{
    Command3_Click();
}

void chaxun2::Option1_Click()
{
    // Switching the database relists at once, but only when easyshow is on.
    database();
}

void chaxun2::Option2_Click()
{
    database();
}

void chaxun2::Combo1_Click()
{
    // admini is unloaded on every choice before anything else; the advanced type then shows it
    // again through Forms::get.
    Forms::unload<admini>();
    if (Combo1->currentText() == kAdvancedType) {
        admini* w = Forms::get<admini>();
        w->Show();
        w->SetFocus();
        w->setWindowState(Form::Normal);
        // This also stops Enter in Text1 from searching, since Text1_KeyPress checks the button.
        Command1->setEnabled(false);
    } else if (Combo1->currentText() == kModelType) {
        Command1->setEnabled(true);
    }
}

void chaxun2::Text1_GotFocus()
{
    Text1->setText(Text1->text().toUpper());
}

void chaxun2::Text1_KeyPress(int keyAscii)
{
    // Only Enter counts, and only while Command1 is enabled.
    if (keyAscii == 13 && Command1->isEnabled())
        Command1_Click();
}

void chaxun2::pandanpic2()
{
    // The DbError that fill throws when the result has no row is shown as a notice and goes no
    // further than this slot.
    try {
        DetailFill::fill(Adodc1->recordset(), DetailFill::Trim::CurrentAndPower);
    } catch (const DbError& e) {
        MsgBox(e.description(), kNoticeStyle, kNotice);
    }
}

void chaxun2::DataGrid1_DblClick()
{
    if (QueryListing::hasRows(Adodc1))
        pandanpic2();
}

void chaxun2::showxx_Click()
{
    DataGrid1_DblClick();
}

void chaxun2::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
    if (button != Qt::RightButton)
        return;
    // Refresh and delete are enabled only while there are rows; the other two items stay as they
    // are.
    const bool rows = QueryListing::hasRows(Adodc1);
    uwxn->setEnabled(rows);
    del->setEnabled(rows);
    Popup::atPointer(edit);
}

void chaxun2::DataGrid1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    // The pointer's X within the grid, like every other surface: the screen's left edge says
    // nothing about where this grid lies.
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->toolbarAutoHide(xTwips);
}

void chaxun2::Frame1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    // Frame1 feeds the same auto-hide as the grid, with the X in Frame1's own twips.
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->toolbarAutoHide(xTwips);
}

void chaxun2::uwxn_Click()
{
    QueryListing::refresh(Adodc1, DataGrid1, QueryListing::databaseName(Option1->isChecked()));
}

void chaxun2::Command2_Click()
{
    // The two delete paths differ only in the message shown when there is nothing to delete, and
    // in del_Click also refreshing window 1.
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("无记录可删除！"),
                                QueryListing::databaseName(Option1->isChecked()));
}

void chaxun2::del_Click()
{
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("数据库内无记录！"),
                                QueryListing::databaseName(Option1->isChecked()));
    // The other window stops showing a deleted record; one that is not open shows nothing stale.
    if (chaxun* other = Forms::slot<chaxun>().data())
        QueryListing::refreshQuietly(other->Adodc1, other->DataGrid1,
                                     QueryListing::databaseName(other->Option4->isChecked()));
}

void chaxun2::Command4_Click()
{
    // Shows admini without unloading it first and without disabling Command1, unlike choosing the
    // advanced type.
    admini* w = Forms::get<admini>();
    w->Show();
    w->SetFocus();
    w->setWindowState(Form::Normal);
}

void chaxun2::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    const int gridWidth = widthTwips - pxToTwips(Frame1->width()) - 200;
    // The grid takes what Frame1 leaves: an outer width of 9885 with Frame1 at 1830 gives 9885 −
    // 1830 − 200 = 7855 twips.
    if (gridWidth >= 0)
        DataGrid1->resize(twipsToPx(gridWidth), DataGrid1->height());
    // Measured from Frame1's top: an outer height of 7455 with the top at 30 gives 7455 − 30 − 500
    // = 6925 twips.
    const int height = heightTwips - pxToTwips(Frame1->y()) - 500;
    if (height >= 0) {
        Frame1->resize(Frame1->width(), twipsToPx(height));
        // The grid copies Frame1's pixel height; both start at top 30, so their bottoms line up.
        DataGrid1->resize(DataGrid1->width(), Frame1->height());
    }
}

void chaxun2::Form_Resize()
{
    // The outer frame, title bar and borders included, is what the 200 and 500 twips reserves are
    // taken from.
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void chaxun2::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // Unloading is never refused.
    cancel = false;
    // Never reaches for a main window that is not there (the frame may be closing).
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->axButton11->setVisible(false);
    // The recordset is closed last, after the main window's button is hidden.
    Adodc1->closeRecordset();
}
