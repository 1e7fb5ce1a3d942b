// The main window's background: the client area's picture or colour, chosen from the settings menu
// and stored in the settings row.
#include "shell/mainwindow.h"

#include "core/programfolder.h"
#include "data/settingsrow.h"

#include "platform/msghost.h"
#include "platform/units.h"
#include "storage/dberror.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>

namespace {
// The background shown when the stored one cannot be.
const QString kFallbackSign = QStringLiteral("双子座");

// The picture file of a zodiac background.
QString zodiacPath(const QString& sign)
{
    return ProgramFolder::file(QStringLiteral("wall/") + sign + QStringLiteral(".jpg"));
}

// A picture file for the background; reported when it cannot be loaded.
std::optional<QPixmap> backgroundPicture(const QString& path)
{
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        return picture;
    if (!QFileInfo(path).isFile())
        Message::notice(QStringLiteral("找不到图片文件“%1”，背景没有改变。").arg(path));
    else
        Message::notice(QStringLiteral("图片文件“%1”无法读取或不是有效的图片，背景没有改变。").arg(path));
    return std::nullopt;
}
} // namespace

void MainWindow::setBackColor(quint32 oleColor)
{
    m_backColor = oleColor;
    updateBackground();
}

bool MainWindow::loadPicture(const QString& path)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path))
        return false;
    showPicture(picture, path);
    return true;
}

void MainWindow::showPicture(const QPixmap& picture, const QString& path)
{
    m_picture = picture;
    m_picturePath = path;
    updateBackground();
}

void MainWindow::clearPicture()
{
    m_picture = QPixmap();
    m_picturePath.clear();
    updateBackground();
}

void MainWindow::updateBackground()
{
    if (m_picture.isNull()) {
        m_mdiArea->setBackground(oleToColor(m_backColor));
        return;
    }
    const QSize size = m_mdiArea->viewport()->size();
    m_mdiArea->setBackground(
        size.isEmpty() ? m_picture : m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QAction* MainWindow::zodiacAction(const QString& sign) const
{
    for (QAction* a : m_zodiacActions) {
        if (a->text() == sign)
            return a;
    }
    return nullptr;
}

void MainWindow::clearBackgroundMarks()
{
    for (QAction* a : m_zodiacActions)
        a->setChecked(false);
    m_defaultBackgroundAction->setChecked(false);
}

void MainWindow::applyBackground(const QString& picture)
{
    // A picture that cannot be shown, or a colour text that is no colour, falls back for this run
    // only: the stored path and the other settings are kept.
    bool fellBack = false;
    const bool noPicture = picture == QLatin1String("0");
    if (!noPicture) {
        if (picture.isEmpty()) {
            clearPicture();
        } else if (!loadPicture(picture)) {
            useFallbackBackground();
            fellBack = true;
        }
    } else {
        setBackColor(kDefaultBackColor);
    }

    clearBackgroundMarks();
    bool matched = false;
    if (fellBack) {
        zodiacAction(kFallbackSign)->setChecked(true);
    } else {
        // The order in which the stored path is compared with the zodiac pictures.
        for (const char* sign : {"白羊座", "水瓶座", "天蝎座", "巨蟹座", "人马座", "金牛座", "处女座",
                                 "牧羊座", "双子座", "双鱼座", "天平座", "狮子座"}) {
            if (picture == zodiacPath(QString::fromUtf8(sign))) {
                zodiacAction(QString::fromUtf8(sign))->setChecked(true);
                matched = true;
                break;
            }
        }
    }

    if (!matched && !fellBack && noPicture) {
        // No value and empty text alike: the design colour is written back as colour text.
        if (SettingsRow::text(Setting::BackColor).isEmpty()) {
            SettingsRow::setText(Setting::BackColor, QStringLiteral("&HA96D39"));
            setBackColor(kDefaultBackColor);
            m_defaultBackgroundAction->setChecked(true);
        }
    }

    // The back colour as stored, whatever came before.
    const std::optional<quint32> colour = SettingsRow::color(Setting::BackColor);
    if (!colour) {
        if (!fellBack)
            useFallbackBackground();
    } else if (!fellBack) {
        setBackColor(*colour);
    }
}

void MainWindow::useFallbackBackground()
{
    setBackColor(kDefaultBackColor);
    if (!loadPicture(zodiacPath(kFallbackSign)))
        clearPicture();
    clearBackgroundMarks();
    zodiacAction(kFallbackSign)->setChecked(true);
}

void MainWindow::fallBack()
{
    setBackColor(kDefaultBackColor);
    try {
        SettingsRow::setText(Setting::BackgroundPicture, zodiacPath(kFallbackSign));
    } catch (const DbError&) {
        // The row cannot take it; the picture still shows for this run.
    }
    clearBackgroundMarks();
    zodiacAction(kFallbackSign)->setChecked(true);
    if (!loadPicture(zodiacPath(kFallbackSign)))
        clearPicture();
}

void MainWindow::endMaximised()
{
    // The old frame was minimised and maximised again to repaint its background; Qt repaints at
    // once, so only the end state is kept.
    if (frameState() != Form::FrameState::Maximized)
        setFrameState(Form::FrameState::Maximized);
}

void MainWindow::chooseZodiacBackground(QAction* item)
{
    // Qt has flipped the item's mark; the marks stay as they were until the choice is stored.
    item->setChecked(!item->isChecked());
    const QString path = zodiacPath(item->text());
    const std::optional<QPixmap> picture = backgroundPicture(path);
    if (!picture)
        return;
    try {
        SettingsRow::setText(Setting::BackgroundPicture, path);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    showPicture(*picture, path);
    clearBackgroundMarks();
    item->setChecked(true);
    endMaximised();
}

void MainWindow::useDefaultBackground()
{
    m_defaultBackgroundAction->setChecked(!m_defaultBackgroundAction->isChecked());
    try {
        SettingsRow::write({SettingsRow::Value::text(Setting::BackgroundPicture, QStringLiteral("0")),
                            SettingsRow::Value::color(Setting::BackColor, kDefaultBackColor)});
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    clearPicture();
    setBackColor(kDefaultBackColor);
    clearBackgroundMarks();
    m_defaultBackgroundAction->setChecked(true);
    endMaximised();
}

void MainWindow::clearBackgroundPicture()
{
    try {
        SettingsRow::setText(Setting::BackgroundPicture, QStringLiteral("0"));
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    // The back colour, the user's own one included, shows again.
    clearPicture();
    clearBackgroundMarks();
    endMaximised();
}

void MainWindow::chooseBackColor()
{
    chooseColorSetting(Setting::BackColor, m_backColor, &MainWindow::setBackColor);
}

void MainWindow::chooseBackgroundPicture()
{
    FileDialogRequest request;
    request.initialDir = ProgramFolder::file(QStringLiteral("wall"));
    request.filter = QStringLiteral("图片文件|*.jpg;*.bmp;*.gif;*.jpeg");
    const std::optional<QString> path = messageHost().openFile(request);
    if (!path)
        return;
    const std::optional<QPixmap> picture = backgroundPicture(*path);
    if (!picture)
        return;
    try {
        SettingsRow::setText(Setting::BackgroundPicture, *path);
    } catch (const DbError& e) {
        reportSettingNotSaved(e);
        return;
    }
    // The marks stay: the next start marks a zodiac picture chosen here.
    showPicture(*picture, *path);
    endMaximised();
}
