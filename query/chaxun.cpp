/*
 * Implements the simple query form: a data grid bound to an Adodc, a frame with a model field, two
 * radio buttons choosing the system (Option4) or user database, four picture buttons and two
 * context menus. Searches, listings, refresh and deletion go through QueryListing, each using the
 * database the radio buttons select. Commands have several routes (buttons, menu items, Enter in
 * the field, double-click), and each route funnels into the same handler. An event filter on the
 * field and the first button supplies the focus and right-press events that the connections do not
 * cover.
 */
#include "query/chaxun.h"

#include "query/chaxun2.h"
#include "query/detailfill.h"
#include "query/listing.h"
#include "query/picturebutton.h"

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
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {
const QString kNotice = QStringLiteral("提示");
// OK button with the exclamation icon, used for the form's OK-only notices.
constexpr int kNoticeStyle = int(Mb::OKOnly) | Mb::Exclamation;
const QString kNoModel = QStringLiteral("请输入要查询的元器件型号！");
const QString kOfferSimilar =
    QStringLiteral("未找到符合条件的数据，系统将自动列出与之相近的数据，您确定吗？");

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// Each picture button is 1230 by 795 twips at top 150, that is 82 by 53 pixels; only the left edge
// differs.
QPushButton* button(QWidget* parent, const QString& caption, QStyle::StandardPixmap picture, int left)
{
    auto* b = new PictureButton(parent->style()->standardIcon(picture), caption, parent);
    place(b, left, 150, 1230, 795);
    return b;
}
} // namespace

chaxun::chaxun()
{
    setCaption(QStringLiteral("查询窗体1"));
    resize(twipsToPx(11580), twipsToPx(5175));

    Adodc1 = new Adodc(this);
    DataGrid1 = new DataGrid(this);
    place(DataGrid1, 30, 0, 11490, 4020);
    DataGrid1->setColumns(QueryListing::gridColumns());
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setCaption(QStringLiteral("数据库"));
    DataGrid1->setToolTip(QStringLiteral("双击即可查看详细数据"));

    Frame1 = new QGroupBox(QStringLiteral("查询条件"), this);
    place(Frame1, 30, 4050, 11490, 1005);
    Label1 = new QLabel(QStringLiteral("按型号查询："), Frame1);
    place(Label1, 1170, 240, 1095, 195);
    Text1 = new QLineEdit(Frame1);
    place(Text1, 1200, 540, 2490, 300);
    Text1->setToolTip(QStringLiteral("在此输入要查询的元器件的型号"));
    Frame2 = new QGroupBox(Frame1);
    place(Frame2, 3930, 120, 1545, 795);
    Frame2->setToolTip(QStringLiteral("在那个数据库中查询"));
    Option4 = new QRadioButton(QStringLiteral("系统数据库"), Frame2);
    place(Option4, 180, 180, 1230, 195);
    // The system database is the default choice, so searches use it until Option5 is picked.
    Option4->setChecked(true);
    Option5 = new QRadioButton(QStringLiteral("用户数据库"), Frame2);
    place(Option5, 180, 495, 1230, 240);
    Command1 = button(Frame1, QStringLiteral("开始查询"), QStyle::SP_FileDialogContentsView, 6090);
    Command3 = button(Frame1, QStringLiteral("查看全部数据"), QStyle::SP_FileDialogListView, 7440);
    Command3->setToolTip(QStringLiteral("查看数据库中所有的数据"));
    Command2 = button(Frame1, QStringLiteral("删除"), QStyle::SP_TrashIcon, 8760);
    Command2->setToolTip(QStringLiteral("删除光标所在地数据"));
    Command4 = button(Frame1, QStringLiteral("高级查询"), QStyle::SP_FileDialogDetailedView, 10140);
    Command4->setToolTip(QStringLiteral("切换到高级查询窗体"));
    Image1 = new QLabel(Frame1);
    place(Image1, 240, 360, 480, 480);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(twipsToPx(480)));

    iaxpfl = new QMenu(QStringLiteral("查询"), this);
    iaxpfo = iaxpfl->addAction(QStringLiteral("普通查询"));
    iaxpflt = iaxpfl->addAction(QStringLiteral("扩展查询"));
    edit = new QMenu(QStringLiteral("编辑"), this);
    uwxn = edit->addAction(QStringLiteral("刷新"));
    del = edit->addAction(QStringLiteral("删除"));
    showxx = edit->addAction(QStringLiteral("查看详细信息"));
    iakjall = edit->addAction(QStringLiteral("查看全部数据"));

    Text1->installEventFilter(this);
    Command1->installEventFilter(this);

    connect(Option4, &QRadioButton::clicked, this, &chaxun::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &chaxun::Option5_Click);
    connect(Command1, &QPushButton::clicked, this, &chaxun::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &chaxun::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &chaxun::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &chaxun::Command4_Click);
    // Enter in the field is handled as key code 13, which starts the same search as the button.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(13); });
    connect(iaxpfo, &QAction::triggered, this, &chaxun::iaxpfo_Click);
    connect(iaxpflt, &QAction::triggered, this, &chaxun::iaxpflt_Click);
    connect(uwxn, &QAction::triggered, this, &chaxun::uwxn_Click);
    connect(del, &QAction::triggered, this, &chaxun::del_Click);
    connect(showxx, &QAction::triggered, this, &chaxun::showxx_Click);
    connect(iakjall, &QAction::triggered, this, &chaxun::iakjall_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &chaxun::DataGrid1_DblClick);
    connect(DataGrid1, &DataGrid::MouseUp, this, &chaxun::DataGrid1_MouseUp);
    connect(DataGrid1, &DataGrid::MouseMove, this, &chaxun::DataGrid1_MouseMove);
}

bool chaxun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        Text1_GotFocus();
    else if (watched == Command1 && event->type() == QEvent::MouseButtonPress)
        Command1_MouseDown(static_cast<QMouseEvent*>(event)->button());
    // The event is always passed on to the base filter, so the field and the button still get
    // their focus and clicks.
    return Form::eventFilter(watched, event);
}

void chaxun::Form_Load()
{
    database();
}

void chaxun::database()
{
    // The automatic listing happens only when easyshow is on; otherwise, loading or switching
    // database leaves the grid as it is.
    if (QueryListing::easyshowOn())
        QueryListing::listAll(Adodc1, DataGrid1, Option4->isChecked(), QueryListing::kListAllOrdered);
}

void chaxun::datau()
{
    searchModel();
}

bool chaxun::searchModel()
{
    const bool systemDb = Option4->isChecked();
    // The text is uppercased before searching, so the field shows exactly the text searched for.
    Text1->setText(Text1->text().toUpper());
    return QueryListing::run(Adodc1, DataGrid1, systemDb,
                             QueryListing::exactSearch(QueryListing::searchText(Text1->text())));
}

void chaxun::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        MsgBox(kNoModel, kNoticeStyle, kNotice);
        Text1->setFocus();
        return;
    }
    // A search that could not run (reported already) leaves nothing to offer.
    if (!searchModel() || QueryListing::rowCount(Adodc1) > 0)
        return;
    if (MsgBox(kOfferSimilar, int(Mb::OKCancel) | Mb::Exclamation, kNotice) != Mb::OK)
        return;
    QueryListing::run(Adodc1, DataGrid1, Option4->isChecked(),
                      QueryListing::substringSearch(QueryListing::searchText(Text1->text())));
}

void chaxun::Command1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        Popup::atPointer(iaxpfl);
}

void chaxun::iaxpfo_Click()
{
    Command1_Click();
}

void chaxun::iaxpflt_Click()
{
    // Skips the exact search and goes straight to a substring match.
    if (Text1->text().isEmpty()) {
        MsgBox(kNoModel, kNoticeStyle, kNotice);
        Text1->setFocus();
        return;
    }
    Text1->setText(Text1->text().toUpper());
    QueryListing::run(Adodc1, DataGrid1, Option4->isChecked(),
                      QueryListing::substringSearch(QueryListing::searchText(Text1->text())));
}

void chaxun::Command3_Click()
{
    QueryListing::listAll(Adodc1, DataGrid1, Option4->isChecked(), QueryListing::kListAllOrdered);
}

void chaxun::iakjall_Click()
{
    Command3_Click();
}

void chaxun::Option4_Click()
{
    database();
}

void chaxun::Option5_Click()
{
    database();
}

void chaxun::Text1_GotFocus()
{
    Text1->setText(Text1->text().toUpper());
}

void chaxun::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command1_Click();
}

void chaxun::pandanpic1()
{
    // A database error while filling the details is shown as a notice instead of leaving the
    // handler.
    try {
        DetailFill::fill(Adodc1->recordset(), DetailFill::Trim::All);
    } catch (const DbError& e) {
        MsgBox(e.description(), kNoticeStyle, kNotice);
    }
}

void chaxun::DataGrid1_DblClick()
{
    if (QueryListing::hasRows(Adodc1))
        pandanpic1();
}

void chaxun::showxx_Click()
{
    DataGrid1_DblClick();
}

void chaxun::DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips)
{
    Q_UNUSED(xTwips);
    Q_UNUSED(yTwips);
    if (button != Qt::RightButton)
        return;
    const bool rows = QueryListing::hasRows(Adodc1);
    // Refresh and delete are enabled only when rows exist; the details and list-all items stay
    // enabled.
    uwxn->setEnabled(rows);
    del->setEnabled(rows);
    Popup::atPointer(edit);
}

void chaxun::DataGrid1_MouseMove(int xTwips, int yTwips)
{
    Q_UNUSED(yTwips);
    // The main window may be absent, so its toolbar is told the pointer's x only when it exists.
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->toolbarAutoHide(xTwips);
}

void chaxun::uwxn_Click()
{
    QueryListing::refresh(Adodc1, DataGrid1, QueryListing::databaseName(Option4->isChecked()));
}

void chaxun::Command2_Click()
{
    // Does the same deletion as the menu item, differing only in the message shown when there is
    // nothing to delete.
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("无记录可删除！"),
                                QueryListing::databaseName(Option4->isChecked()));
}

void chaxun::del_Click()
{
    QueryListing::deleteCurrent(Adodc1, DataGrid1, QStringLiteral("数据库内无记录！"),
                                QueryListing::databaseName(Option4->isChecked()));
    // The other window stops showing a deleted record; one that is not open shows nothing stale.
    if (chaxun2* other = Forms::slot<chaxun2>().data())
        QueryListing::refreshQuietly(other->Adodc1, other->DataGrid1,
                                     QueryListing::databaseName(other->Option1->isChecked()));
}

void chaxun::Command4_Click()
{
    // The admini form is unloaded before being fetched and shown, then restored to normal state
    // and given focus.
    Forms::unload<admini>();
    admini* w = Forms::get<admini>();
    w->Show();
    w->SetFocus();
    w->setWindowState(Form::Normal);
}

void chaxun::layoutForOuterSize(int widthTwips, int heightTwips)
{
    // Each step on its own: a size below zero (a very small window) is skipped.
    const int width = widthTwips - 200;
    // Example: an outer size of 11580 by 5175 twips gives a width of 11380 twips (758 pixels) and
    // a grid height of 3575 twips (238 pixels).
    if (width >= 0) {
        Frame1->resize(twipsToPx(width), Frame1->height());
        DataGrid1->resize(twipsToPx(width), DataGrid1->height());
    }
    const int gridHeight = heightTwips - 1600;
    if (gridHeight >= 0)
        DataGrid1->resize(DataGrid1->width(), twipsToPx(gridHeight));
    // The frame sits 110 twips below the grid: 238 pixels are 3570 twips, plus 110 gives 3680,
    // which is back to 245 pixels.
    Frame1->move(Frame1->x(), twipsToPx(pxToTwips(DataGrid1->height()) + 110));

    int left = widthTwips - pxToTwips(Command4->width()) - 500;
    // Buttons are laid out right to left: Command4 ends 500 twips from the right edge, and each
    // other button sits 100 twips left of the one before. With 82-pixel buttons and a width of
    // 11580 twips, they land at 656, 568, 479 and 390 pixels.
    for (QPushButton* b : {Command4, Command2, Command3, Command1}) {
        if (b != Command4)
            left -= pxToTwips(b->width()) + 100;
        b->move(twipsToPx(left), b->y());
    }
}

void chaxun::Form_Resize()
{
    // The frame's outer size includes its decorations and is converted to twips before layout.
    const QSize outer = frame()->frameGeometry().size();
    layoutForOuterSize(pxToTwips(outer.width()), pxToTwips(outer.height()));
}

void chaxun::Form_QueryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // Unloading is never refused; the main window's axButton10 is hidden and the recordset closed.
    cancel = false;
    // Never reaches for a main window that is not there (the frame may be closing).
    if (MDIForm1* main = Forms::slot<MDIForm1>().data())
        main->axButton10->setVisible(false);
    Adodc1->closeRecordset();
}
