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
    enum UnloadMode { FromControlMenu = 0, FromCode = 1, FromAppWindows = 2 };
    enum WindowStateValue { Normal = 0, Minimized = 1, Maximized = 2 };

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Handlers; the defaults do nothing.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& cancel, int unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}
    // Child windows live in the main window's MDI area and open maximised.
    virtual bool isMdiChild() const { return false; }

    void Show(bool modal = false);
    void Hide();
    bool Visible() const;
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    int WindowState() const;
    void setWindowState(int state);
    void SetFocus();
    void ZOrder(); // brings the window to the front
    // The outer frame (the MDI sub-window for a child window), what geometry rules speak of.
    QWidget* frame() const;

    bool loaded() const { return m_loaded; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend struct FormsAccess;
    bool m_loaded = false;
    bool m_unloading = false;
    int m_loadDepth = 0;           // inside its own Load
    bool m_destroyPending = false; // unloaded inside its Load: destroyed once the Load returns
};

// The frame of a child window in the main window's client area. A child larger than the client
// area is scrolled there, not hidden: screen readers hear it as showing while any part of it shows.
class ChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);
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

// The window, created and loaded when it is not loaded. The slot is set before the Load runs, so
// that a Load reaching into windows that reach back finds this one. A Load that unloads its own
// window still returns the (unloaded, soon destroyed) object, whose Show then does nothing; it is
// not destroyed before the Load has returned, even when the Load runs an event loop afterwards (a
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
// Unloads a window: QueryUnload (which may refuse), Unload, destroyed. Returns false when refused.
bool unload(Form* f, int mode = Form::FromCode);
template <class T> bool unload()
{
    return isLoaded<T>() ? unload(slot<T>().data()) : true;
}
QList<Form*> loadedForms();
// Destroys every loaded window at once without running its handlers (tests, between cases).
void discardAll();

// Where MDI child windows are shown; set by the main window. Without one they show as top-level.
// showChild puts the window into the MDI area (once), shows and activates its sub-window.
void setMdiHost(std::function<void(Form*)> showChild, std::function<Form*()> activeChild);
Form* activeMdiChild();
void showInMdi(Form* f);

// How a modal window is run; tests replace it so that no modal window blocks. An empty function
// restores the program's runner, which blocks until the window is hidden or destroyed.
void setModalRunner(std::function<void(Form*)> runner);
void runModal(Form* f);

// Ends the program at once: no close handlers, nothing saved. Tests replace the action; callers
// return right after calling it.
void endProgram();
void setEndProgramAction(std::function<void()> action); // empty function: the real end
} // namespace Forms
