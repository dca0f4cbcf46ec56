// The time from starting the program on a fresh data folder (no project database, no settings
// yet: the first start of a user) until its main window with the project list is mapped on the
// display. Each iteration starts the real program in its own process and ends it again.
//
// Runs on the display named by DISPLAY, best a virtual one of its own:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/vnmain_startup_bench --benchmark_repetitions=5
// ZUVUVUZ_PROGRAM names another build of the program to time in the same run.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Program()
{
    const char* other = std::getenv("ZUVUVUZ_PROGRAM");
    return other && *other ? other : (fs::path(VN_DIST_DIR) / "zuvuvuz").string();
}

// Whether a top-level window is the main window: its title, read as the toolkit sets it.
bool IsMainWindow(Display* display, Window window)
{
    char* name = nullptr;
    bool found = false;
    if (XFetchName(display, window, &name) && name) {
        found = std::strcmp(name, "Zuvuvuz") == 0;
        XFree(name);
    }
    if (!found) {
        XTextProperty text;
        if (XGetWMName(display, window, &text) && text.value) {
            found = std::strcmp(reinterpret_cast<const char*>(text.value), "Zuvuvuz") == 0;
            XFree(text.value);
        }
    }
    return found;
}

// Starts the program with a data folder of its own and waits, at most `limit`, for its main
// window to be mapped; the seconds it took, or a negative number when it did not come up.
double StartOnce(Display* display, const fs::path& dataFolder, std::chrono::seconds limit)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const std::string program = Program();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    double seconds = -1.0;
    const int fd = ConnectionNumber(display);
    while (seconds < 0.0) {
        const auto left = limit - (std::chrono::steady_clock::now() - start);
        if (left <= std::chrono::steady_clock::duration::zero())
            break;
        if (!XPending(display)) {
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
            if (::waitpid(child, nullptr, WNOHANG) == child)
                return -1.0;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && IsMainWindow(display, event.xmap.window))
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    XSelectInput(display, root, NoEventMask);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return seconds;
}

void ProgramStart(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path base = fs::temp_directory_path() / ("vn_startup_bench_" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const fs::path folder = base / std::to_string(++run);
        fs::create_directories(folder);
        const double seconds = StartOnce(display, folder, std::chrono::seconds(60));
        if (seconds < 0.0) {
            state.SkipWithError("the program's main window did not come up");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    XCloseDisplay(display);
}

} // namespace

BENCHMARK(ProgramStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
