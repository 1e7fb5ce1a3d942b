#include "entry/picturebrowser.h"

#include "data/pictureslots.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "entry/inputwindow.h"
#include "entry/pictureviewer.h"
#include "platform/adodc.h"
#include "platform/dberror.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "shell/splashwindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSaveFile>
#include <QTabWidget>

namespace {
const QString kNoPicture = QStringLiteral("no.jpg");
constexpr long kFileNotFound = 53;
constexpr long kInvalidPicture = 481;

// A slot entry names a file of the folder pic; anything with a path in it is reduced to its name.
QString picFilePath(const QString& entry)
{
    return ProgramFolder::file(QStringLiteral("pic/") + QFileInfo(entry).fileName());
}

QString slotFileName(int n)
{
    return QStringLiteral("%1user.jpg").arg(n);
}

// Loads a picture file into a box; throws the error the load reports.
void showPicture(QLabel* box, const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw DbError(kFileNotFound, QStringLiteral("文件未找到：") + QFileInfo(path).fileName());
    QPixmap picture;
    if (!picture.load(path))
        throw DbError(kInvalidPicture, QStringLiteral("无效图片：") + QFileInfo(path).fileName());
    box->setPixmap(picture);
}

void notice(const QString& message)
{
    MsgBox(message, int(Mb::OKOnly) | Mb::Exclamation, QStringLiteral("提示"));
}
} // namespace

PictureBrowser::PictureBrowser() : Form(nullptr)
{
    setObjectName(QStringLiteral("tupian"));
    setCaption(QStringLiteral("图片浏览"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twipsToPx(8895), twipsToPx(7440));

    Image3 = new QLabel(this);
    Image3->setGeometry(0, 0, twipsToPx(8895), twipsToPx(810));
    Image3->setAutoFillBackground(true);
    Image3->setStyleSheet(QStringLiteral("background-color: #396DA9;"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twipsToPx(75), twipsToPx(945), twipsToPx(8745), twipsToPx(6450));
    const int columns[] = {255, 1875, 3495, 5115, 6735};
    const int rows[] = {150, 1605, 3045, 4485};
    auto makeBox = [&](QWidget* page, int position) {
        auto* box = new QLabel(page);
        box->setGeometry(twipsToPx(columns[position % 5]), twipsToPx(rows[position / 5]), twipsToPx(1575),
                         twipsToPx(1395));
        box->setScaledContents(true);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        return box;
    };
    const QString captions[] = {QStringLiteral("系统区1"), QStringLiteral("系统区2"),
                                QStringLiteral("系统区3"), QStringLiteral("用户自定义区")};
    for (int tab = 0; tab < 4; ++tab) {
        auto* page = new QWidget;
        SSTab1->addTab(page, captions[tab]);
        for (int position = 0; position < 20; ++position) {
            QLabel* box = makeBox(page, position);
            if (tab == 3) {
                Image2[position] = box;
                m_slot.insert(box, position);
                continue;
            }
            // The first tab ascends, the other two descend from their highest picture.
            const int n = tab == 0 ? position : tab * 20 + 19 - position;
            Image1[n] = box;
            m_builtIn.insert(box, n);
        }
    }

    Adodc1 = new Adodc(this);

    iakj = new QMenu(QStringLiteral("view"), this);
    enter = iakj->addAction(QStringLiteral("确认"));
    dukan = iakj->addAction(QStringLiteral("单独窗体查看"));
    edit = new QMenu(QStringLiteral("edit"), this);
    del = edit->addAction(QStringLiteral("删除图片"));
    iaru = edit->addAction(QStringLiteral("插入图片"));
    tihr = edit->addAction(QStringLiteral("替换图片"));
    connect(enter, &QAction::triggered, this, &PictureBrowser::enter_Click);
    connect(dukan, &QAction::triggered, this, &PictureBrowser::dukan_Click);
    connect(del, &QAction::triggered, this, &PictureBrowser::del_Click);
    connect(iaru, &QAction::triggered, this, &PictureBrowser::iaru_Click);
    connect(tihr, &QAction::triggered, this, &PictureBrowser::tihr_Click);
}

PictureBrowser::~PictureBrowser() = default;

void PictureBrowser::Form_Load()
{
    // The built-in pictures are the shipped files pic/0.jpg to pic/59.jpg, read, never written.
    for (int n = 0; n < 60; ++n) {
        QPixmap picture;
        if (picture.load(ProgramFolder::file(QStringLiteral("pic/%1.jpg").arg(n))))
            Image1[n]->setPixmap(picture);
    }

    for (;;) {
        try {
            loadSlots();
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        } catch (const DbError& e) {
            Forms::unload<SplashWindow>();
            const int answer =
                MsgBox(e.description(), int(Mb::AbortRetryIgnore) | Mb::Critical, QStringLiteral("错误"));
            if (answer == Mb::Abort) {
                Forms::endProgram();
                return;
            }
            if (answer == Mb::Retry)
                continue;
            // Ignore: the browser shows what was loaded so far.
            return;
        }
    }
}

void PictureBrowser::loadSlots()
{
    loadIdx = 0;
    Adodc1->setConnectionString(DbFiles::connectionString(DbFiles::userpicPath()));
    Adodc1->setRecordSource(PictureSlots::all());
    Adodc1->Refresh();
    Recordset* rs = Adodc1->recordset();

    // First pass: the k-th row in stored order feeds slot k.
    rs->MoveFirst();
    for (int k = 0; k < 20; ++k) {
        const QString entry = rs->text(QStringLiteral("pic"));
        showPicture(Image2[k], picFilePath(entry.isEmpty() ? kNoPicture : entry));
        rs->MoveNext();
    }
    // Second pass: each slot's entry, found by its number.
    for (int k = 0; k < 20; ++k) {
        const int n = loadIdx;
        const QString entry = slotRow(n)->text(QStringLiteral("pic"));
        picFile[n] = entry.isEmpty() ? kNoPicture : entry;
        ++loadIdx;
    }
}

Recordset* PictureBrowser::slotRow(int n)
{
    Adodc1->Refresh();
    Recordset* rs = Adodc1->recordset();
    const int column = rs->fieldIndex(QStringLiteral("name"));
    if (column >= 0) {
        const QString wanted = QString::number(n);
        for (int row = 0; row < rs->RecordCount(); ++row) {
            if (rs->value(row, column).toString() == wanted) {
                rs->setAbsolutePosition(row);
                return rs;
            }
        }
    }
    throw DbError(ErrNo::NoCurrentRecord, QStringLiteral("找不到第%1号图片位置的记录。").arg(n));
}

bool PictureBrowser::slotFilled(int n) const
{
    return !picFile[n].isEmpty() && picFile[n] != kNoPicture;
}

void PictureBrowser::Form_QueryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode == FromControlMenu) {
        cancel = true;
        Hide();
    }
    Forms::unload<PictureViewer>();
    Adodc1->closeRecordset();
}

bool PictureBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const auto builtIn = m_builtIn.constFind(watched);
    const auto slot = m_slot.constFind(watched);
    if (builtIn == m_builtIn.constEnd() && slot == m_slot.constEnd())
        return Form::eventFilter(watched, event);
    const bool isBuiltIn = builtIn != m_builtIn.constEnd();
    const int index = isBuiltIn ? builtIn.value() : slot.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        isBuiltIn ? Image1_MouseDown(index, button) : Image2_MouseDown(index, button);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        isBuiltIn ? Image1_DblClick(index) : Image2_DblClick(index);
        return true;
    case QEvent::MouseMove:
        if (isBuiltIn)
            Image1_MouseMove(index);
        break;
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

void PictureBrowser::pick(const QString& code)
{
    QLineEdit* box = Forms::get<InputWindow>()->Text4;
    box->setText(code);
    box->setModified(true);
}

void PictureBrowser::Image1_MouseDown(int Index, Qt::MouseButton Button)
{
    globals().curSysPic = Index;
    if (Button == Qt::RightButton)
        Popup::atPointer(iakj);
}

void PictureBrowser::Image1_DblClick(int Index)
{
    pick(QString::number(Index));
    Hide();
    Forms::unload<PictureViewer>();
}

void PictureBrowser::enter_Click()
{
    pick(QString::number(globals().curSysPic));
    Hide();
}

void PictureBrowser::dukan_Click()
{
    PictureViewer* viewer = Forms::get<PictureViewer>();
    const bool opening = !viewer->isVisible();
    viewer->Show();
    // The frame's share of the outer size is known once the window is shown.
    if (opening)
        viewer->fitToPicture();
    viewer->move(0, 0);
}

void PictureBrowser::Image1_MouseMove(int Index)
{
    if (!globals().picViewerOpen || !Forms::isLoaded<PictureViewer>())
        return;
    PictureViewer* viewer = Forms::get<PictureViewer>();
    // A file that does not load leaves the previous picture; the window is refitted all the same.
    viewer->loadPicture(ProgramFolder::file(QStringLiteral("pic/%1.jpg").arg(Index)));
    viewer->fitToPicture();
}

void PictureBrowser::Image2_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Button != Qt::RightButton)
        return;
    selSlot = Index;
    bool filled = slotFilled(Index);
    try {
        const QString entry = slotRow(Index)->text(QStringLiteral("pic"));
        filled = !entry.isEmpty() && entry != kNoPicture;
    } catch (const DbError&) {
        // The table cannot be read now: the slot's state as last known decides.
    }
    del->setEnabled(filled);
    iaru->setEnabled(filled);
    tihr->setEnabled(true);
    Popup::atPointer(edit);
}

void PictureBrowser::Image2_DblClick(int Index)
{
    if (!slotFilled(Index)) {
        fillSlot(Index);
        return;
    }
    InputWindow* input = Forms::get<InputWindow>();
    pick(QString::number(Index) + QStringLiteral("user"));
    Hide();
    // The focus goes back into the input window, not only to its box.
    input->Text5->activateWindow();
    input->Text5->setFocus();
}

void PictureBrowser::iaru_Click()
{
    pick(QString::number(selSlot) + QStringLiteral("user"));
    Hide();
}

void PictureBrowser::tihr_Click()
{
    fillSlot(selSlot);
}

void PictureBrowser::fillSlot(int n)
{
    if (slotFilled(n) && MsgBox(QStringLiteral("您确定要替换此图片吗?"), int(Mb::OKCancel) | Mb::Exclamation,
                                QStringLiteral("警告")) != Mb::OK)
        return;

    FileDialogRequest request;
    request.initialDir = ProgramFolder::path();
    request.filter = QStringLiteral("图片文件|*.jpg");
    const std::optional<QString> chosen = messageHost().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    QImage probe;
    if (!probe.load(*chosen)) {
        notice(QStringLiteral("所选文件不是有效的图片文件！"));
        return;
    }

    const QString name = slotFileName(n);
    const QString target = ProgramFolder::file(QStringLiteral("pic/") + name);
    const QString source = QFileInfo(*chosen).canonicalFilePath();
    // The slot's own file chosen again is already in place.
    if (source != QFileInfo(target).canonicalFilePath()) {
        QFile in(*chosen);
        QSaveFile out(target);
        bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
        if (copied)
            copied = out.write(in.readAll()) >= 0 && in.error() == QFileDevice::NoError && out.commit();
        if (!copied) {
            out.cancelWriting();
            const QString why = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
            notice(QStringLiteral("图片复制失败：") + why);
            return;
        }
    }

    // The table names the file only once the file is there.
    try {
        Recordset* rs = slotRow(n);
        rs->setField(QStringLiteral("pic"), name);
        rs->Update();
    } catch (const DbError& e) {
        notice(QStringLiteral("图片位置未能保存：") + e.description());
        return;
    }
    QPixmap picture;
    if (picture.load(target))
        Image2[n]->setPixmap(picture);
    picFile[n] = name;
}

void PictureBrowser::del_Click()
{
    const int n = selSlot;
    if (!slotFilled(n))
        return;
    if (MsgBox(QStringLiteral("您确定要删除此图片吗?"), int(Mb::OKCancel) | Mb::Exclamation,
               QStringLiteral("警告")) != Mb::OK)
        return;
    try {
        Recordset* rs = slotRow(n);
        rs->setField(QStringLiteral("pic"), kNoPicture);
        rs->Update();
    } catch (const DbError& e) {
        notice(QStringLiteral("图片位置未能保存：") + e.description());
        return;
    }
    QPixmap placeholder;
    if (placeholder.load(picFilePath(kNoPicture)))
        Image2[n]->setPixmap(placeholder);
    else
        Image2[n]->clear();
    // Already gone is as good as deleted.
    QFile::remove(ProgramFolder::file(QStringLiteral("pic/") + slotFileName(n)));
    picFile[n] = kNoPicture;
}
