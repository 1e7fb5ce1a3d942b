#include "entry/picturebrowser.h"

#include "core/globals.h"
#include "core/programfolder.h"
#include "entry/inputwindow.h"
#include "entry/pictureviewer.h"
#include "platform/accessibles.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/msghost.h"
#include "platform/popup.h"
#include "platform/units.h"
#include "storage/dberror.h"
#include "storage/textfile.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>

namespace {
const QString& kNoPicture = PictureSlotTable::kEmptySlotFile;
constexpr long kFileNotFound = 53;
constexpr long kInvalidPicture = 481;

// A slot entry names a file of the folder pic; anything with a path in it is reduced to its name.
QString picFilePath(const QString& entry)
{
    return ProgramFolder::file(QStringLiteral("pic/") + QFileInfo(entry).fileName());
}

QString builtInPath(int n)
{
    return ProgramFolder::file(QStringLiteral("pic/%1.jpg").arg(n));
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

// A picture of the browser, which the keyboard reaches too: it shows a frame while it has the focus,
// drawn round the picture, where a dark picture cannot hide it.
class PictureBox : public QLabel
{
public:
    explicit PictureBox(QWidget* parent) : QLabel(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setContentsMargins(3, 3, 3, 3);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        paintFocusFrame(this);
    }
};

// Return, Enter or Space: what a double-click on the picture does.
bool isChooseKey(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space);
}

} // namespace

PictureBrowser::PictureBrowser() : Form(nullptr)
{
    setObjectName(QStringLiteral("tupian"));
    setWindowTitle(QStringLiteral("图片浏览"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twipsToPx(8895), twipsToPx(7440));
    setClosesOnEscape(true);

    m_bannerImage = named(new QLabel(this), "Image3");
    m_bannerImage->setGeometry(0, 0, twipsToPx(8895), twipsToPx(810));
    m_bannerImage->setAutoFillBackground(true);
    m_bannerImage->setStyleSheet(QStringLiteral("background-color: #396DA9;"));

    m_pictureTabs = named(new QTabWidget(this), "SSTab1");
    m_pictureTabs->setGeometry(twipsToPx(75), twipsToPx(945), twipsToPx(8745), twipsToPx(6450));
    const int columns[] = {255, 1875, 3495, 5115, 6735};
    const int rows[] = {150, 1605, 3045, 4485};
    // Each array of boxes shares one name; its Index property tells them apart.
    auto makeBox = [&](QWidget* page, int position, const char* name, int index) {
        auto* box = arrayMember(new PictureBox(page), name, index);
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
        m_pictureTabs->addTab(page, captions[tab]);
        for (int position = 0; position < 20; ++position) {
            if (tab == 3) {
                m_slotImages[position] = makeBox(page, position, "Image2", position);
                m_slotImages[position]->setAccessibleName(QStringLiteral("用户图片%1").arg(position));
                m_slot.insert(m_slotImages[position], position);
                continue;
            }
            // The first tab ascends, the other two descend from their highest picture.
            const int n = tab == 0 ? position : tab * 20 + 19 - position;
            m_builtInImages[n] = makeBox(page, position, "Image1", n);
            m_builtInImages[n]->setAccessibleName(PictureViewer::pictureName(n));
            m_builtIn.insert(m_builtInImages[n], n);
        }
    }
    nameTabPages(m_pictureTabs, QStringLiteral("图片"));
    turnPagesStraight(m_pictureTabs);
    // Opened by key, the browser has the keyboard on a picture.
    m_builtInImages[0]->setFocus();

    buildMenus();
}

PictureBrowser::~PictureBrowser() = default;

void PictureBrowser::buildMenus()
{
    m_builtInMenu = buildMenu(this, QStringLiteral("view"), "iakj",
                              {
                                  {"确认", "enter", &m_pickAction, &PictureBrowser::pickPressedBuiltIn},
                                  {"单独窗体查看", "dukan", &m_viewAction, &PictureBrowser::openViewer},
                              });
    m_slotMenu = buildMenu(this, QStringLiteral("edit"), "edit",
                           {
                               {"删除图片", "del", &m_emptySlotAction, &PictureBrowser::emptyMenuSlot},
                               {"插入图片", "iaru", &m_pickSlotAction, &PictureBrowser::pickMenuSlot},
                               {"替换图片", "tihr", &m_replaceSlotAction, &PictureBrowser::replaceMenuSlot},
                           });
}

void PictureBrowser::load()
{
    // The built-in pictures are the shipped files pic/0.jpg to pic/59.jpg, read, never written.
    for (int n = 0; n < kBuiltInCount; ++n) {
        QPixmap picture;
        if (picture.load(builtInPath(n)))
            m_builtInImages[n]->setPixmap(picture);
    }

    for (;;) {
        try {
            loadSlots();
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        } catch (const DbError& e) {
            if (Workspace* frame = workspace())
                frame->closeSplash();
            const Mb::Result answer = Message::askAbortRetryIgnore(e.description(), QStringLiteral("错误"));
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
    // First pass: the k-th row in stored order feeds slot k.
    const QStringList entries = m_slotTable.entriesInStoredOrder();
    for (int k = 0; k < PictureSlotTable::kCount; ++k) {
        if (k >= entries.size())
            throw PictureSlotTable::tooFewRows(entries.size());
        const QString& entry = entries.at(k);
        showPicture(m_slotImages[k], picFilePath(entry.isEmpty() ? kNoPicture : entry));
    }
    // Second pass: each slot's entry, found by its number.
    for (int n = 0; n < PictureSlotTable::kCount; ++n) {
        const QString entry = m_slotTable.entry(n);
        m_slotFiles[n] = entry.isEmpty() ? kNoPicture : entry;
    }
}

bool PictureBrowser::slotFilled(int n) const
{
    return !m_slotFiles[n].isEmpty() && m_slotFiles[n] != kNoPicture;
}

bool PictureBrowser::queryClose(CloseReason reason)
{
    const bool closeBox = reason == CloseReason::User;
    if (closeBox)
        hideWindow();
    Forms::unload<PictureViewer>();
    m_slotTable.close();
    return !closeBox;
}

bool PictureBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const auto builtIn = m_builtIn.constFind(watched);
    const auto slot = m_slot.constFind(watched);
    if (builtIn == m_builtIn.constEnd() && slot == m_slot.constEnd())
        return Form::eventFilter(watched, event);
    const bool isBuiltIn = builtIn != m_builtIn.constEnd();
    const int index = isBuiltIn ? builtIn.value() : slot.value();
    QWidget* box = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isChooseKey(key)) {
            Handler::run([&] { isBuiltIn ? pickBuiltIn(index) : slotDoubleClicked(index); });
            return true;
        }
        if (Popup::isMenuKey(key)) {
            const QPoint at = box->mapToGlobal(box->rect().center());
            Handler::run([&] { isBuiltIn ? openBuiltInMenu(index, at) : openSlotMenu(index, at); });
            return true;
        }
        break;
    }
    // The Menu key comes as a context-menu request too; the key itself opens the menu.
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return true;
        break;
    // The keyboard's way of moving over the pictures: the open viewer shows the one in focus.
    case QEvent::FocusIn:
        if (isBuiltIn)
            showInViewer(index);
        break;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        Handler::run([&] { isBuiltIn ? builtInPressed(index, button) : slotPressed(index, button); });
        return true;
    }
    case QEvent::MouseButtonDblClick:
        Handler::run([&] { isBuiltIn ? pickBuiltIn(index) : slotDoubleClicked(index); });
        return true;
    case QEvent::MouseMove:
        if (isBuiltIn)
            showInViewer(index);
        break;
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

void PictureBrowser::pick(const QString& code)
{
    Forms::get<InputWindow>()->setPictureCode(code);
}

void PictureBrowser::hideAfterPick()
{
    hideWindow();
    // The keyboard goes back to the input window, where it was, rather than to the viewer that
    // may still stand on top.
    QWidget* inputWindow = Forms::get<InputWindow>()->window();
    if (inputWindow->isVisible())
        inputWindow->activateWindow();
}

void PictureBrowser::builtInPressed(int n, Qt::MouseButton button)
{
    globals().curSysPic = n;
    if (button == Qt::RightButton)
        Popup::atPointer(m_builtInMenu);
}

void PictureBrowser::openBuiltInMenu(int n, const QPoint& globalPos)
{
    globals().curSysPic = n;
    Popup::at(m_builtInMenu, globalPos);
}

void PictureBrowser::pickBuiltIn(int n)
{
    pick(QString::number(n));
    Forms::unload<PictureViewer>();
    hideAfterPick();
}

void PictureBrowser::pickPressedBuiltIn()
{
    pick(QString::number(globals().curSysPic));
    hideAfterPick();
}

void PictureBrowser::openViewer()
{
    PictureViewer* viewer = Forms::get<PictureViewer>();
    viewer->placeInCorner();
    viewer->showBesideBrowser();
}

void PictureBrowser::showInViewer(int n)
{
    if (!globals().picViewerOpen || !Forms::isLoaded<PictureViewer>())
        return;
    PictureViewer* viewer = Forms::get<PictureViewer>();
    // A file that does not load leaves the previous picture; the window is refitted all the same.
    viewer->showBuiltIn(n);
    viewer->fitToPicture();
}

void PictureBrowser::slotPressed(int n, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        openSlotMenu(n, QCursor::pos());
}

void PictureBrowser::openSlotMenu(int n, const QPoint& globalPos)
{
    m_menuSlot = n;
    bool filled = slotFilled(n);
    try {
        const QString entry = m_slotTable.entry(n);
        filled = !entry.isEmpty() && entry != kNoPicture;
    } catch (const DbError&) {
        // The table cannot be read now: the slot's state as last known decides.
    }
    m_emptySlotAction->setEnabled(filled);
    m_pickSlotAction->setEnabled(filled);
    m_replaceSlotAction->setEnabled(true);
    Popup::at(m_slotMenu, globalPos);
}

void PictureBrowser::slotDoubleClicked(int n)
{
    if (!slotFilled(n)) {
        fillSlot(n);
        return;
    }
    InputWindow* input = Forms::get<InputWindow>();
    pick(QString::number(n) + QStringLiteral("user"));
    hideWindow();
    input->continueAtVoltage();
}

void PictureBrowser::pickMenuSlot()
{
    pick(QString::number(m_menuSlot) + QStringLiteral("user"));
    hideAfterPick();
}

void PictureBrowser::replaceMenuSlot()
{
    fillSlot(m_menuSlot);
}

void PictureBrowser::fillSlot(int n)
{
    if (slotFilled(n) && !Message::confirm(QStringLiteral("您确定要替换此图片吗?"), QStringLiteral("警告")))
        return;

    FileDialogRequest request;
    request.initialDir = ProgramFolder::path();
    request.filter = QStringLiteral("图片文件|*.jpg");
    const std::optional<QString> chosen = messageHost().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    QImage probe;
    if (!probe.load(*chosen)) {
        Message::notice(QStringLiteral("所选文件不是有效的图片文件！"));
        return;
    }

    const QString name = PictureSlotTable::slotFileName(n);
    const QString target = ProgramFolder::file(QStringLiteral("pic/") + name);
    const QString source = QFileInfo(*chosen).canonicalFilePath();
    // The slot's own file chosen again is already in place.
    if (source != QFileInfo(target).canonicalFilePath()) {
        // Read whole, then written whole: a failed write (a full disk) keeps the slot's old picture.
        QFile in(*chosen);
        QByteArray picture;
        if (in.open(QIODevice::ReadOnly))
            picture = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            Message::notice(QStringLiteral("图片复制失败：所选文件无法读取，原有图片保持不变。"));
            return;
        }
        QString why;
        if (!writeFileAtomically(target, picture, &why)) {
            Message::notice(QStringLiteral("图片复制失败：") + why);
            return;
        }
    }

    // The table names the file only once the file is there.
    try {
        m_slotTable.setEntry(n, name);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("图片位置未能保存：") + e.description());
        return;
    }
    QPixmap picture;
    if (picture.load(target))
        m_slotImages[n]->setPixmap(picture);
    m_slotFiles[n] = name;
}

void PictureBrowser::emptyMenuSlot()
{
    const int n = m_menuSlot;
    if (!slotFilled(n))
        return;
    if (!Message::confirm(QStringLiteral("您确定要删除此图片吗?"), QStringLiteral("警告")))
        return;
    try {
        m_slotTable.setEntry(n, kNoPicture);
    } catch (const DbError& e) {
        Message::notice(QStringLiteral("图片位置未能保存：") + e.description());
        return;
    }
    QPixmap placeholder;
    if (placeholder.load(picFilePath(kNoPicture)))
        m_slotImages[n]->setPixmap(placeholder);
    else
        m_slotImages[n]->clear();
    // Already gone is as good as deleted.
    QFile::remove(ProgramFolder::file(QStringLiteral("pic/") + PictureSlotTable::slotFileName(n)));
    m_slotFiles[n] = kNoPicture;
}
