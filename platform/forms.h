#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <functional>

// Base of every window of the program. A window class has one instance, created and loaded on
// first use (Forms::get<T>()), and destroyed when unloaded. A screen reader hears a top-level
// window as a window (a dialog while it is modal) by its caption.
class Form : public QWidget
{
    Q_OBJECT
public:
    // Why a window is asked to close: the user's close box, the program's own code, or the
    // application's windows closing.
    enum class CloseReason { User, Code, AppWindows };
    Q_ENUM(CloseReason)
    // The state of the window's frame (the MDI sub-window for a child window).
    enum class FrameState { Normal, Minimized, Maximized };
    Q_ENUM(FrameState)

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Handlers; the defaults do nothing.
    // The window's first set-up once it is registered (Forms::get<T>()).
    virtual void load() {}
    // Asked before the window unloads; false refuses.
    virtual bool queryClose(CloseReason reason)
    {
        Q_UNUSED(reason);
        return true;
    }
    // The close was accepted: the window is hidden and destroyed right after.
    virtual void aboutToUnload() {}
    // Child windows live in the main window's MDI area and open maximised.
    virtual bool isMdiChild() const { return false; }

    // Shows a loaded window: a child in the MDI area, a top-level window raised and activated. An
    // unloaded window stays hidden.
    void showWindow();
    // Shows a loaded window modally (Forms::runModal).
    void showModal();
    // Hides the window with its frame.
    void hideWindow();
    // Shown in its frame: a child window counts as shown while its sub-window is shown in the MDI
    // area, whether that area is on screen or not.
    bool isWindowShown() const;
    FrameState frameState() const;
    void setFrameState(FrameState state);
    // Makes the window the active one (its sub-window in the MDI area) with the focus on the control
    // that had it last, else on its first control; the bare window takes it only when it has no
    // control that can.
    void activate();
    void bringToFront(); // raises its frame above the other windows
    // The outer frame (the MDI sub-window for a child window), what geometry rules speak of.
    QWidget* frame() const;

    bool loaded() const { return m_loaded; }

protected:
    void closeEvent(QCloseEvent* e) override;
    // Enter on a button presses it; Esc closes a window that closes on Esc.
    void keyPressEvent(QKeyEvent* e) override;

    // A tool window closes on Esc as by its close box; a control that uses Esc itself (an open
    // list, a cell being edited) keeps it.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }

private:
    friend struct FormsAccess;
    // The control activate() gives the focus to: the one of this window that had it last, else the
    // first in Tab order; null when none can take it.
    QWidget* focusEntry() const;
    bool m_closesOnEscape = false;
    QPointer<QWidget> m_lastControl; // the control of this window that had the focus last
    bool m_loaded = false;
    bool m_unloading = false;
    int m_loadDepth = 0;           // inside its own load()
    bool m_destroyPending = false; // unloaded inside its load(): destroyed once load() returns
};

// The frame of a child window in the main window's client area. A child larger than the client
// area is scrolled there, not hidden: screen readers hear it as showing while any part of it shows,
// and the area scrolls to the control that takes the focus. A restored child smaller than its
// controls grows to hold them when the focus goes to one that its edge cuts off. Ctrl+F4 closes it;
// Alt+- opens its menu from any of its controls. Restored, it stands inside the area where it fits.
class ChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);

    // The outer size its window needs for the controls that lie beyond its edges, 0 in a direction
    // where they all fit. Controls that follow the window's size count as fitting.
    QSize sizeForControls() const;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void keepInsideArea();
};

namespace Forms {
// The instance slot of a window class.
template <class T> QPointer<T>& slot()
{
    static QPointer<T> instance;
    return instance;
}
// Marks a new window loaded; clearSlot empties its instance slot when it is unloaded.
void registerLoaded(Form* f, std::function<void()> clearSlot);
void runLoad(Form* f);

// The window, created and loaded when it is not loaded. The slot is set before load() runs, so
// that a load reaching into windows that reach back finds this one. A load that unloads its own
// window still returns the (unloaded, soon destroyed) object, whose showWindow() then does nothing;
// it is not destroyed before load() has returned, even when it runs an event loop afterwards (a
// message box).
template <class T> T* get()
{
    QPointer<T>& p = slot<T>();
    if (!p) {
        T* created = new T();
        p = created;
        registerLoaded(created, [] { slot<T>() = nullptr; });
        runLoad(created);
        return created;
    }
    return p;
}
template <class T> bool isLoaded()
{
    return !slot<T>().isNull();
}
// Unloads a window: queryClose (which may refuse), aboutToUnload, destroyed. Returns false when
// refused.
bool unload(Form* f, Form::CloseReason reason = Form::CloseReason::Code);
template <class T> bool unload()
{
    return isLoaded<T>() ? unload(slot<T>().data()) : true;
}
QList<Form*> loadedForms();
// Destroys every loaded window at once without running its handlers (tests, between cases).
void discardAll();

// Brings the control that has the focus into view when it lies in a child window: the child grows
// to hold its controls when its edge cuts that control off, and the client area scrolls to it. It
// runs whenever a control takes the focus and when a child is restored or maximised; the
// arrangement of the children calls it too, since it may leave the focus on a control cut off.
void showFocusedControl();

// Where MDI child windows are shown; set by the main window. Without one they show as top-level.
// showChild puts the window into the MDI area (once), shows and activates its sub-window.
void setMdiHost(std::function<void(Form*)> showChild, std::function<Form*()> activeChild);
Form* activeMdiChild();
void showInMdi(Form* f);

// How a modal window is run; tests replace it so that no modal window blocks. An empty function
// restores the program's runner, which blocks until the window is hidden or destroyed.
void setModalRunner(std::function<void(Form*)> runner);
// Runs a window modally, above the windows that stay on top, so that it is seen and answered.
void runModal(Form* f);

// While a window of the program that stays on top shows (the parametric query, the picture browser
// and viewer, the comparator's file chooser), a window about to be shown that must be seen (a modal
// window, a message box, the About box) stays on top as well; otherwise it shows as any other.
// Call it before the window is shown: a changed flag hides a shown window.
void keepAboveOnTopWindows(QWidget* window);

// Ends the program at once: no close handlers, nothing saved. Tests replace the action; callers
// return right after calling it.
void endProgram();
void setEndProgramAction(std::function<void()> action); // empty function: the real end
} // namespace Forms
