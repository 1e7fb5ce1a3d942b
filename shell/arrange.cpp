// The arrangement of the child windows in the main window's client area: the geometry as pure
// functions, and the main window's view menu and window buttons that apply it.
#include "shell/arrange.h"

#include "platform/forms.h"
#include "shell/mainwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

namespace Arrange {
namespace {
// Splits `length` into `parts` pieces; the last takes what the division leaves over.
QVector<QPair<int, int>> split(int length, int parts)
{
    QVector<QPair<int, int>> pieces;
    const int each = length / parts;
    for (int i = 0; i < parts; ++i) {
        const int start = i * each;
        pieces.append({start, i == parts - 1 ? length - start : each});
    }
    return pieces;
}
} // namespace

QVector<QRect> tile(const QSize& area, int count, How how)
{
    QVector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Lines across the tiling direction: one line up to three windows, then a near-square grid.
    const int lines = count < 4 ? 1 : int(std::floor(std::sqrt(double(count))));
    const bool strips = how == TileHorizontal;
    // Lines run side by side for strips (columns of strips), one above the other for columns.
    const auto lineSpans = split(strips ? area.width() : area.height(), lines);
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        // Earlier lines take the plain share, later ones the remainder.
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const auto spans = split(strips ? area.height() : area.width(), inLine);
        for (const auto& [start, size] : spans) {
            const auto [lineStart, lineSize] = lineSpans.at(line);
            rects.append(strips ? QRect(lineStart, start, lineSize, size)
                                : QRect(start, lineStart, size, lineSize));
            ++placed;
        }
    }
    Q_ASSERT(placed == count);
    return rects;
}

QVector<QRect> cascade(const QSize& area, int count, int step)
{
    QVector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    step = std::max(0, step);
    const int spread = (count - 1) * step;
    const QSize size(std::max(area.width() - spread, (area.width() + 1) / 2),
                     std::max(area.height() - spread, (area.height() + 1) / 2));
    // How many steps fit before the windows would leave the area.
    const int fits =
        step > 0 ? std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1
                 : count;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % fits) * step;
        rects.append(QRect(QPoint(offset, offset), size));
    }
    return rects;
}

QVector<QPoint> icons(const QSize& area, const QSize& icon, int count)
{
    QVector<QPoint> corners;
    if (count <= 0 || icon.isEmpty())
        return corners;
    const int perRow = std::max(1, area.width() / icon.width());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        corners.append(QPoint(column * icon.width(), area.height() - (row + 1) * icon.height()));
    }
    return corners;
}

Step cycle(int state)
{
    switch (state) {
    case 0:
        return {TileVertical, 3};
    case 3:
        return {Cascade, 1};
    case 1:
        return {TileHorizontal, 2};
    case 2:
        return {ArrangeIcons, 0};
    default:
        return {-1, state};
    }
}
} // namespace Arrange

// ---- The child windows of the main window ------------------------------------------------------

QList<Form*> MainWindow::shownChildren() const
{
    QList<Form*> children;
    const auto subs = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Most recently active first.
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        auto* f = qobject_cast<Form*>((*it)->widget());
        if (f && f->loaded() && !(*it)->isHidden())
            children << f;
    }
    return children;
}

void MainWindow::arrange(Arrange::How how)
{
    QList<QMdiSubWindow*> open;
    QList<QMdiSubWindow*> minimised;
    for (Form* f : shownChildren()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(f->frame());
        if (!sub)
            continue;
        (sub->isMinimized() ? minimised : open) << sub;
    }
    // The windows are placed in the area as it shows unscrolled. Left scrolled (down to the buttons
    // of a child larger than the area), it would take them to lie as far down as it was scrolled.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    const QSize area = m_mdiArea->viewport()->size();
    switch (how) {
    case Arrange::Cascade: {
        // Qt's own cascade sizes each window to its size hint, which for these windows is a
        // title bar alone; the windows keep a usable size here.
        if (open.isEmpty())
            break;
        QSize cascaded = area;
        if (!minimised.isEmpty())
            cascaded.setHeight(std::max(1, area.height() - minimised.first()->height()));
        QStyleOptionTitleBar bar;
        bar.initFrom(open.first());
        const int step =
            open.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, open.first()) +
            open.first()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, open.first());
        const QVector<QRect> rects = Arrange::cascade(cascaded, int(open.size()), step);
        // The active child comes last, in front.
        for (int i = 0; i < rects.size(); ++i) {
            QMdiSubWindow* sub = open.at(open.size() - 1 - i);
            if (sub->isMaximized())
                sub->showNormal();
            sub->setGeometry(rects.at(i));
            sub->raise();
        }
        break;
    }
    case Arrange::TileHorizontal:
    case Arrange::TileVertical: {
        // Minimised windows keep their row along the bottom edge.
        QSize tiled = area;
        if (!minimised.isEmpty())
            tiled.setHeight(std::max(1, area.height() - minimised.first()->height()));
        const QVector<QRect> rects = Arrange::tile(tiled, int(open.size()), how);
        for (int i = 0; i < rects.size(); ++i) {
            if (open.at(i)->isMaximized())
                open.at(i)->showNormal();
            open.at(i)->setGeometry(rects.at(i));
        }
        break;
    }
    case Arrange::ArrangeIcons: {
        if (minimised.isEmpty())
            break;
        QSize icon;
        for (QMdiSubWindow* sub : minimised)
            icon = icon.expandedTo(sub->size());
        // Oldest first, as they were minimised.
        std::reverse(minimised.begin(), minimised.end());
        const QVector<QPoint> corners = Arrange::icons(area, icon, int(minimised.size()));
        for (int i = 0; i < corners.size(); ++i)
            minimised.at(i)->move(corners.at(i));
        break;
    }
    }
    Forms::showFocusedControl();
}

void MainWindow::cascade()
{
    arrange(Arrange::Cascade);
}

void MainWindow::tileHorizontally()
{
    arrange(Arrange::TileHorizontal);
}

void MainWindow::tileVertically()
{
    arrange(Arrange::TileVertical);
}

void MainWindow::arrangeIcons()
{
    arrange(Arrange::ArrangeIcons);
}

void MainWindow::cycleArrangement()
{
    const Arrange::Step step = Arrange::cycle(m_arrangeState);
    if (step.apply >= 0)
        arrange(Arrange::How(step.apply));
    m_arrangeState = step.next;
}

void MainWindow::closeAllChildren()
{
    // Each child once; none of them refuses an unload ordered by the program.
    for (Form* f : shownChildren()) {
        try {
            Forms::unload(f);
        } catch (const std::exception&) {
            // A failing close handler does not keep the others open.
        }
    }
}

void MainWindow::minimiseAllChildren()
{
    for (Form* f : shownChildren()) {
        if (f->frameState() != Form::FrameState::Minimized)
            f->setFrameState(Form::FrameState::Minimized);
    }
}

void MainWindow::maximiseAllChildren()
{
    const QList<Form*> children = shownChildren();
    if (children.isEmpty())
        return;
    // The active child last, so that it ends up in front as it was.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->frameState() != Form::FrameState::Maximized)
            (*it)->setFrameState(Form::FrameState::Maximized);
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(children.first()->frame()))
        m_mdiArea->setActiveSubWindow(sub);
}
