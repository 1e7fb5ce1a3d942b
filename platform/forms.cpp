#include "platform/forms.h"

#include "platform/accessibles.h"
#include "platform/controls.h"
#include "platform/handler.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

struct FormsAccess
{
    static bool& loaded(Form* f) { return f->m_loaded; }
    static bool& unloading(Form* f) { return f->m_unloading; }
    static int& loadDepth(Form* f) { return f->m_loadDepth; }
    static bool& destroyPending(Form* f) { return f->m_destroyPending; }
};

namespace {

struct Entry
{
    Form* form;
    std::function<void()> clearSlot;
};

QList<Entry>& registry()
{
    static QList<Entry> entries;
    return entries;
}

// Takes the window out of the registry and empties its instance slot.
void forget(Form* f)
{
    QList<Entry>& entries = registry();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).form == f) {
            const Entry e = entries.takeAt(i);
            if (e.clearSlot)
                e.clearSlot();
            return;
        }
    }
}

struct MdiHost
{
    std::function<void(Form*)> showChild;
    std::function<Form*()> activeChild;
};
MdiHost& mdiHost()
{
    static MdiHost host;
    return host;
}

std::function<void(Form*)>& modalRunner()
{
    static std::function<void(Form*)> runner;
    return runner;
}

// Above zero while a child window is being shown in the MDI area: Qt then passes the focus of the
// child that was active on to its next control as it rearranges the sub-windows, which is not a
// control the user went to.
int& childrenSwitching()
{
    static int depth = 0;
    return depth;
}

struct ChildrenSwitching
{
    ChildrenSwitching() { ++childrenSwitching(); }
    ~ChildrenSwitching() { --childrenSwitching(); }
    ChildrenSwitching(const ChildrenSwitching&) = delete;
    ChildrenSwitching& operator=(const ChildrenSwitching&) = delete;
};

std::function<void()>& endAction()
{
    static std::function<void()> action;
    return action;
}

// Ends a modal loop when its window is hidden by the program (an unload hides it too).
class ModalWatcher : public QObject
{
public:
    explicit ModalWatcher(QEventLoop* loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous())
            m_loop->quit();
        return QObject::eventFilter(watched, e);
    }

private:
    QEventLoop* m_loop;
};

void runModalBlocking(Form* f)
{
    QPointer<Form> guard(f);
    if (f->isVisible())
        f->hide(); // modality takes effect only on a fresh show
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->raise();
    f->activateWindow();
    if (guard && f->isVisible()) {
        QEventLoop loop;
        ModalWatcher watcher(&loop);
        f->installEventFilter(&watcher);
        QObject::connect(f, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
        if (guard)
            guard->removeEventFilter(&watcher);
    }
    if (guard && !guard->isVisible())
        guard->setWindowModality(Qt::NonModal);
}

// A window of the program: Qt's own description of a plain widget calls even a top-level one a
// filler. Inside a child frame it stays one: the frame is the window there.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(Form* f) : QAccessibleWidget(f) {}

    QAccessible::Role role() const override
    {
        const QWidget* w = widget();
        if (!w->isWindow())
            return QAccessible::Client;
        return w->isModal() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A child frame as Qt describes its sub-windows, but off screen only when no part of it lies in the
// client area: a child larger than the area is scrolled into view, and it shows.
class ChildFrameAccessible : public QAccessibleWidget
{
public:
    explicit ChildFrameAccessible(ChildFrame* f) : QAccessibleWidget(f, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? frame()->windowTitle() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        const ChildFrame* f = frame();
        QAccessible::State s;
        s.focusable = true;
        s.movable = s.sizeable = !f->isMaximized();
        // Active while one of its controls has the focus; focused only itself, so that a screen
        // reader does not take the frame for the control.
        s.active = f->isAncestorOf(QApplication::focusWidget());
        s.focused = f == QApplication::focusWidget();
        s.invisible = !f->isVisible();
        if (const QWidget* area = f->parentWidget())
            s.offscreen = !area->contentsRect().intersects(f->geometry());
        s.disabled = !f->isEnabled();
        return s;
    }

    int childCount() const override { return frame()->widget() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        QWidget* w = frame()->widget();
        return index == 0 && w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() && child->object() == frame()->widget() ? 0 : -1;
    }

private:
    ChildFrame* frame() const { return static_cast<ChildFrame*>(widget()); }
};

QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new FormAccessible(static_cast<Form*>(object));
    if (className == QLatin1String(ChildFrame::staticMetaObject.className()))
        return new ChildFrameAccessible(static_cast<ChildFrame*>(object));
    return nullptr;
}

void installWindowAccessibles()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    installControlAccessibles();
}

Qt::WindowStates stateFlags(Form::FrameState state)
{
    switch (state) {
    case Form::FrameState::Minimized:
        return Qt::WindowMinimized;
    case Form::FrameState::Maximized:
        return Qt::WindowMaximized;
    case Form::FrameState::Normal:
        break;
    }
    return Qt::WindowNoState;
}

// Holds back the focus events of a window's controls while it lives: the focus that Qt moves about
// on its own and that is put back at once is no business of theirs.
class FocusEventsHeld : public QObject
{
public:
    explicit FocusEventsHeld(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~FocusEventsHeld() override { qApp->removeEventFilter(this); }
    FocusEventsHeld(const FocusEventsHeld&) = delete;
    FocusEventsHeld& operator=(const FocusEventsHeld&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && watched->isWidgetType() &&
               m_window->isAncestorOf(static_cast<QWidget*>(watched));
    }

private:
    QWidget* m_window;
};

// The part of a window that its controls take up, in the window's coordinates. What scrolls inside
// a scroll area (a grid's cells) is the area's own business: only the area itself counts.
QRect controlsExtent(QWidget* window)
{
    QRect extent;
    const std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(window))
                continue;
            extent |= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!qobject_cast<QAbstractScrollArea*>(w))
                visit(w);
        }
    };
    visit(window);
    return extent;
}

// Whether a part of the control is cut off by the edge of its window or of a parent inside it. A
// control inside a scroll area of its own counts as that area.
bool cutOffInside(QWidget* control, const QWidget* window)
{
    for (QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(w))
            control = w;
    }
    QRect place = control->rect();
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            return false;
        place.translate(w->pos());
        if (!parent->rect().contains(place))
            return true;
    }
    return false;
}

// A control of a child window that takes the focus is scrolled into the client area: a child larger
// than the area (the input window on an 800 x 600 screen) has controls beyond its edges, and the
// keyboard reaches them too. A control larger than the area shows its top left corner. A restored,
// cascaded or tiled child may be smaller than its controls: one that is cut off by its edge makes it
// grow to the size they need, as a maximised child keeps, before the area scrolls to it.
void scrollIntoClientArea(QWidget* control)
{
    if (!control)
        return;
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = control->parentWidget(); w && !sub; w = w->parentWidget())
        sub = qobject_cast<QMdiSubWindow*>(w);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    auto* frame = qobject_cast<ChildFrame*>(sub);
    if (frame && frame->isVisible() && !frame->isMaximized() && !frame->isMinimized() &&
        cutOffInside(control, frame->widget())) {
        const QSize grown = frame->size().expandedTo(frame->sizeForControls());
        if (grown != frame->size()) {
            frame->resize(grown);
            // The client area shows or hides its scroll bars a moment later, which changes the room
            // it has: the control is brought into view once more then.
            QTimer::singleShot(0, area, [control = QPointer<QWidget>(control)] {
                if (control && control == QApplication::focusWidget())
                    scrollIntoClientArea(control);
            });
        }
    }
    const QRect view = area->viewport()->rect();
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    // How far the contents move for a span to come into [0, size): its start first.
    const auto shift = [](int start, int length, int size) {
        if (start < 0 || length > size)
            return start;
        return std::max(0, start + length - size);
    };
    const int dx = shift(place.left(), place.width(), view.width());
    const int dy = shift(place.top(), place.height(), view.height());
    if (dx != 0)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy != 0)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    installWindowAccessibles();
    installPanelAndFocusAccessibles();
    static const bool followsFocus = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { scrollIntoClientArea(now); });
        return true;
    }();
    Q_UNUSED(followsFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (childrenSwitching() == 0 && now && now != this && isAncestorOf(now))
            m_lastControl = now;
    });
}

Form::~Form()
{
    // A window destroyed without an unload (program end, tests) leaves the registry here.
    QList<Entry>& entries = registry();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).form == this) {
            entries.removeAt(i);
            break;
        }
    }
}

void Form::showWindow()
{
    if (!m_loaded)
        return;
    if (isMdiChild() && mdiHost().showChild) {
        Forms::showInMdi(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void Form::showModal()
{
    if (m_loaded)
        Forms::runModal(this);
}

void Form::hideWindow()
{
    QWidget* fr = frame();
    fr->hide();
}

bool Form::isWindowShown() const
{
    const QWidget* fr = frame();
    if (fr == this)
        return isVisible();
    // A child window: its sub-window is shown and the window itself was not hidden on its own.
    const bool selfHidden = testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden();
    return fr->isVisibleTo(fr->parentWidget()) && !selfHidden;
}

Form::FrameState Form::frameState() const
{
    const Qt::WindowStates s = frame()->windowState();
    if (s & Qt::WindowMinimized)
        return FrameState::Minimized;
    if (s & Qt::WindowMaximized)
        return FrameState::Maximized;
    return FrameState::Normal;
}

void Form::setFrameState(FrameState state)
{
    QWidget* fr = frame();
    const Qt::WindowStates keep = fr->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    fr->setWindowState(keep | stateFlags(state));
}

QWidget* Form::focusEntry() const
{
    const auto takes = [this](const QWidget* w) {
        return w && w != this && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    };
    if (takes(m_lastControl))
        return m_lastControl;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (takes(w))
            return w->focusProxy() ? w->focusProxy() : w;
    }
    return nullptr;
}

void Form::activate()
{
    QWidget* fr = frame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fr)) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        // The keyboard goes with it also from a window of its own (the parametric query shows its
        // result here and stays in front, on top, without the keys).
        if (!sub->isActiveWindow())
            sub->window()->activateWindow();
    } else {
        raise();
        activateWindow();
    }
    // Never the bare window while a control can take the focus: a screen reader would hear nothing
    // that says where the keys go.
    QWidget* entry = focusEntry();
    if (!entry)
        setFocus();
    else if (QApplication::focusWidget() != entry)
        entry->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::bringToFront()
{
    frame()->raise();
}

QWidget* Form::frame() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<Form*>(this);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Only keys that no control has taken for itself reach the window.
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if (m_closesOnEscape && e->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        e->accept();
        close();
        return;
    }
    // Enter presses the button that has the focus, as Space does: outside a dialog Qt's buttons
    // take Space alone. A check box or an option keeps Space for itself.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier && button &&
        !button->isCheckable() && isAncestorOf(button) && button->isEnabled()) {
        e->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!m_loaded || m_unloading) {
        e->accept();
        return;
    }
    // The window's close handlers run from Qt's event delivery: a failure in them is shown here,
    // and the window stays open.
    bool closed = false;
    Handler::run([&] { closed = Forms::unload(this, CloseReason::User); });
    if (closed)
        e->accept();
    else
        e->ignore();
}

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    installWindowAccessibles();
    // Tab that wraps round inside the window would pass the focus through the frame, and a screen
    // reader would hear the frame after the control that ends up with the focus.
    setFocusPolicy(Qt::ClickFocus);
    // Alt+- opens the window's own menu (restore, move, size, minimise, maximise, close), where the
    // arrow keys move or size the one window, as the desktop's document windows do. A shortcut, so
    // that it comes before the control that has the focus: a text box would type the '-', a list
    // would search for it, and the input window's fields take any Alt key as an access key.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus), this);
    menuKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Not over an open list or menu, which holds the keyboard.
        if (!QApplication::activePopupWidget())
            showSystemMenu();
    });
}

bool ChildFrame::event(QEvent* e)
{
    // Ctrl+F4 closes the child window that has the keyboard, as its close box does. It is taken as a
    // key that no control of the window wants, not left to Qt's own shortcut for it, which serves
    // only the child window the client area counts as active.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_F4 && modifiers == Qt::ControlModifier) {
            e->accept();
            if (e->type() == QEvent::KeyPress)
                close();
            return true;
        }
    }
    return QMdiSubWindow::event(e);
}

QSize ChildFrame::sizeForControls() const
{
    // Controls that follow the window's size stay inside it (give or take the odd pixel the twips
    // arithmetic leaves over); those that stand where they were put and lie beyond an edge set the
    // size the window needs, with the margin the window keeps at its top left mirrored at the far
    // edge. A control pushed past the left or top edge (one kept at the right edge of a narrow
    // window) needs the window larger by as much.
    constexpr int kSlack = 2;
    QWidget* child = widget();
    if (!child)
        return {0, 0};
    const QRect extent = controlsExtent(child);
    if (extent.isEmpty())
        return {0, 0};
    const QSize size = child->size();
    const QSize frame = this->size() - size;
    const QPoint margin(std::max(0, extent.left()), std::max(0, extent.top()));
    QSize needed(0, 0);
    if (extent.right() + 1 > size.width() + kSlack)
        needed.setWidth(extent.right() + 1 + margin.x() + frame.width());
    else if (extent.left() < -kSlack)
        needed.setWidth(size.width() - extent.left() + frame.width());
    if (extent.bottom() + 1 > size.height() + kSlack)
        needed.setHeight(extent.bottom() + 1 + margin.y() + frame.height());
    else if (extent.top() < -kSlack)
        needed.setHeight(size.height() - extent.top() + frame.height());
    return needed;
}

void ChildFrame::changeEvent(QEvent* e)
{
    if (e->type() != QEvent::WindowStateChange || static_cast<QWindowStateChangeEvent*>(e)->isOverride() ||
        isMinimized()) {
        QMdiSubWindow::changeEvent(e);
        return;
    }
    // Restored or maximised, Qt's frame gives the focus to a control it noted earlier (as the window
    // was maximised or last lost the keyboard), not to the one the user is in. The focus goes back
    // there, and neither control hears of the round trip: a box left acts on what it holds (the
    // replacement models are completed and their caret sent to the start).
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!isAncestorOf(focused))
        focused = nullptr;
    {
        const FocusEventsHeld held(this);
        QMdiSubWindow::changeEvent(e);
        if (focused && focused != QApplication::focusWidget() && focused->isVisible() && focused->isEnabled())
            focused->setFocus(Qt::OtherFocusReason);
    }
    if (!isMaximized())
        keepInsideArea();
    // Restored, the child comes back at a size that may cut off the control that has the focus (the
    // input window's buttons); maximised, that control may lie below the client area. The focus
    // comes back to the child once the window's menu has closed.
    QTimer::singleShot(0, this, [this] {
        if (isAncestorOf(QApplication::focusWidget()))
            Forms::showFocusedControl();
    });
}

void ChildFrame::keepInsideArea()
{
    // Qt places a restored child where it stood before it was maximised, which may be beside another
    // child and past the area's right or bottom edge: it moves back in as far as it fits.
    const QMdiArea* area = mdiArea();
    if (!area)
        return;
    const QSize room = area->viewport()->size();
    QPoint at = pos();
    at.setX(std::max(0, std::min(at.x(), room.width() - width())));
    at.setY(std::max(0, std::min(at.y(), room.height() - height())));
    if (at != pos())
        move(at);
}

bool ChildFrame::focusNextPrevChild(bool next)
{
    // A maximised child that Ctrl+Tab hides would pass the focus on to its own next control first:
    // the window would come back with the focus moved, and a screen reader hear a control that is
    // gone. The child window shown next takes the focus.
    if (!isVisible())
        return false;
    return QMdiSubWindow::focusNextPrevChild(next);
}

namespace Forms {

void registerLoaded(Form* f, std::function<void()> clearSlot)
{
    FormsAccess::loaded(f) = true;
    registry().append({f, std::move(clearSlot)});
}

void runLoad(Form* f)
{
    QPointer<Form> guard(f);
    ++FormsAccess::loadDepth(f);
    auto leave = [&] {
        if (!guard || --FormsAccess::loadDepth(f) > 0 || !FormsAccess::destroyPending(f))
            return;
        QWidget* fr = f->frame();
        if (fr != f)
            fr->deleteLater();
        f->deleteLater();
    };
    try {
        limitTextLengthInside(f);
        f->load();
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

bool unload(Form* f, Form::CloseReason reason)
{
    if (!f || !f->loaded() || FormsAccess::unloading(f))
        return true; // not loaded, or already on its way out
    QPointer<Form> guard(f);
    FormsAccess::unloading(f) = true;
    // A handler that fails leaves the window loaded, and closable again, before the failure goes on.
    const auto stayLoaded = [&] {
        if (guard)
            FormsAccess::unloading(f) = false;
    };
    bool accepted = false;
    try {
        accepted = f->queryClose(reason);
        if (guard && accepted)
            f->aboutToUnload();
    } catch (...) {
        stayLoaded();
        throw;
    }
    if (!guard)
        return true;
    if (!accepted) {
        stayLoaded();
        return false;
    }

    FormsAccess::loaded(f) = false;
    forget(f);
    // Destroyed later: the unload may come from one of the window's own handlers. Inside its load()
    // not even that: an event loop run by load() (a message box) would destroy it under the
    // caller, who still holds the window load() was loading.
    QWidget* fr = f->frame();
    f->hide();
    if (fr != f)
        fr->hide();
    if (FormsAccess::loadDepth(f) > 0) {
        FormsAccess::destroyPending(f) = true;
        return true;
    }
    if (fr != f)
        fr->deleteLater();
    f->deleteLater();
    return true;
}

QList<Form*> loadedForms()
{
    QList<Form*> forms;
    for (const Entry& e : registry())
        forms << e.form;
    return forms;
}

void discardAll()
{
    QList<QPointer<QWidget>> doomed;
    const QList<Entry> entries = registry();
    registry().clear();
    for (const Entry& e : entries) {
        FormsAccess::loaded(e.form) = false;
        FormsAccess::unloading(e.form) = true;
        if (e.clearSlot)
            e.clearSlot();
        doomed << QPointer<QWidget>(e.form->frame());
    }
    // Deleting one window may take others with it (children in the main window's MDI area).
    for (const QPointer<QWidget>& w : doomed)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void showFocusedControl()
{
    scrollIntoClientArea(QApplication::focusWidget());
}

void setMdiHost(std::function<void(Form*)> showChild, std::function<Form*()> activeChild)
{
    mdiHost() = {std::move(showChild), std::move(activeChild)};
}

Form* activeMdiChild()
{
    return mdiHost().activeChild ? mdiHost().activeChild() : nullptr;
}

void showInMdi(Form* f)
{
    if (mdiHost().showChild) {
        const ChildrenSwitching switching;
        mdiHost().showChild(f);
        return;
    }
    f->show();
    f->raise();
    f->activateWindow();
}

void setModalRunner(std::function<void(Form*)> runner)
{
    modalRunner() = std::move(runner);
}

void runModal(Form* f)
{
    if (!f)
        return;
    keepAboveOnTopWindows(f);
    if (modalRunner())
        modalRunner()(f);
    else
        runModalBlocking(f);
}

void keepAboveOnTopWindows(QWidget* window)
{
    bool onTopShowing = false;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            onTopShowing = true;
            break;
        }
    }
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTopShowing)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTopShowing);
}

void endProgram()
{
    if (endAction()) {
        endAction()();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void setEndProgramAction(std::function<void()> action)
{
    endAction() = std::move(action);
}

} // namespace Forms
