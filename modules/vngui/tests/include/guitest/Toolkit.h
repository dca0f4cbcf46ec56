#pragma once
// Brings the GUI toolkit up for a test program and down again.
//
// On a heavily loaded machine a test process now and then cannot reach the display when it
// starts. The start is then tried again a few times. When it still fails, the toolkit's reason
// goes to standard error and StopToolkit leaves the toolkit alone: cleaning up a toolkit that
// never started either dereferences the missing application object or shows the queued start-up
// error in a message box, which with no display stops the program with a trap.

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace guitest {

namespace detail {
inline bool& ToolkitRunning()
{
    static bool running = false;
    return running;
}
// Set when the start failed: later calls in the same program fail at once instead of waiting
// for the display again.
inline bool& ToolkitFailed()
{
    static bool failed = false;
    return failed;
}
} // namespace detail

// Whether StartToolkit succeeded and StopToolkit has not run since.
inline bool ToolkitStarted()
{
    return detail::ToolkitRunning();
}

// Makes the application object (a plain wxApp unless makeApp gives another) and starts the
// toolkit; true when it runs. Each attempt gets a new application object, as a failed start
// deletes the one it was given. Does nothing and gives true when the toolkit already runs, and
// false at once when an earlier start of the program failed.
inline bool StartToolkit(const char* programName, const std::function<wxApp*()>& makeApp = {})
{
    if (detail::ToolkitRunning())
        return true;
    if (detail::ToolkitFailed())
        return false;
    constexpr int kAttempts = 3;
    constexpr auto kPause = std::chrono::seconds(1);
    static std::string name;
    name = programName;
    static char* argv[2] = {nullptr, nullptr};
    // Until the toolkit runs, its messages go to standard error: the toolkit's own target would
    // keep them for a message box.
    wxLog* const previous = wxLog::SetActiveTarget(new wxLogStderr);
    bool started = false;
    for (int attempt = 1; attempt <= kAttempts && !started; ++attempt)
    {
        if (attempt > 1)
            std::this_thread::sleep_for(kPause);
        int argc = 1;
        argv[0] = name.data();
        argv[1] = nullptr;
        wxApp::SetInstance(makeApp ? makeApp() : new wxApp);
        started = wxEntryStart(argc, argv);
    }
    delete wxLog::SetActiveTarget(previous);
    detail::ToolkitRunning() = started;
    detail::ToolkitFailed() = !started;
    return started;
}

// Ends what StartToolkit started, after the application's OnExit when runOnExit is set;
// nothing when the toolkit does not run.
inline void StopToolkit(bool runOnExit = false)
{
    if (!detail::ToolkitRunning())
        return;
    detail::ToolkitRunning() = false;
    if (runOnExit && wxTheApp)
        wxTheApp->OnExit();
    wxEntryCleanup();
}

} // namespace guitest
