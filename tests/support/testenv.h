#pragma once

#include "platform/sysinfo.h"
#include "scriptedhost.h"

#include <QStringList>
#include <QTemporaryDir>

class Form;
class MainWindow;

// The surroundings of one GUI test: a temporary program folder filled with the pristine shipped
// files, a scripted message host, modal windows that do not block, an end of the program that is
// only recorded, and fixed screen and memory figures. The destructor destroys every loaded
// window without its handlers and puts everything back.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const;
    ScriptedHost& host() { return m_host; }

    // Screen and memory as the start-up checks read them; 1024 x 768 and 512 MB to begin with.
    void setScreen(int width, int height);
    void setMemoryMB(int mb);

    int endProgramCalls() const { return m_endCalls; }
    // Class names of the windows shown modally, in order.
    const QStringList& modalShown() const { return m_modalShown; }

private:
    QTemporaryDir m_dir;
    ScriptedHost m_host;
    SysInfo::Figures m_figures{1024, 768, 512};
    QString m_previousFolder;
    int m_endCalls = 0;
    QStringList m_modalShown;
};

// The main window loaded, on screen and active, without its input hint; null where the platform
// activates no window.
MainWindow* activeMainWindow();
