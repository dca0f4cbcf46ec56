// The time from starting the program on a fresh data folder (no project database, no settings
// yet: the first start of a user) until its main window with the project list is mapped on the
// display. Each iteration starts the real program in its own process and ends it again.
//
// Runs on the display named by DISPLAY, best a virtual one of its own:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/vnmain_startup_bench --benchmark_repetitions=5
// ZUVUVUZ_PROGRAM names another build of the program to time in the same run.
// StartWithProjects starts it the same way on a data folder whose project database already
// holds that many small projects (the database is made once, then copied for each start),
// written under the database key (second argument 0) or, as an earlier version left it, under
// its data folder's own key, which the start then rewrites under the database key (1).
#include <pagesupport/ExchangeArchive.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/settings/DatabaseCheck.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <benchmark/benchmark.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// The main window's title, as the program gives it.
constexpr const char* kMainWindowTitle = "Korvane Zuvuvuz";

// Whether a top-level window is the main window: its title, read as the toolkit sets it.
bool IsMainWindow(Display* display, Window window)
{
    char* name = nullptr;
    bool found = false;
    if (XFetchName(display, window, &name) && name) {
        found = std::strcmp(name, kMainWindowTitle) == 0;
        XFree(name);
    }
    if (!found) {
        XTextProperty text;
        if (XGetWMName(display, window, &text) && text.value) {
            found = std::strcmp(reinterpret_cast<const char*>(text.value), kMainWindowTitle) == 0;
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

// An exchange file of `count` small combined projects, one reverse-osmosis step each.
std::string SmallProjects(int count)
{
    return testexchange::Archive(count, [](int k) {
        return "<?xml version=\"1.0\"?><zuvuvuz2><metaproject id=\"0\"><details>"
               "<detail class=\"project\" name=\"prj.no\" type=\"string\" unit=\"\" value=\"S-" +
               std::to_string(k) +
               "\" rangeflag=\"0\"/>"
               "<detail class=\"project\" name=\"prj.title\" type=\"string\" unit=\"\" value=\"Plant\" "
               "rangeflag=\"0\"/></details><structure><project id=\"0\"><details>"
               "<detail class=\"project\" name=\"mtype\" type=\"string\" unit=\"\" value=\"RO\" rangeflag=\"0\"/>"
               "</details></project></structure></metaproject></zuvuvuz2>";
    });
}

// A project database holding `count` stored projects, made from the installation's template;
// false when not every project was stored.
bool MakeStoredProjects(const fs::path& file, int count)
{
    wxInitializer toolkit;
    wxLogNull quiet;
    vndbcrypt::RegisterCipherVfs();
    const std::string key = vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf");
    MasterDatabase::OpenDB((fs::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
    MasterDatabase::Decrypt(key);
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", file, fs::copy_options::overwrite_existing);
    ProjectDatabase::OpenDB(file.string(), DBType(0));
    ProjectDatabase::Decrypt(key);
    const std::string archive = SmallProjects(count);
    wxMemoryInputStream stream(archive.data(), archive.size());
    const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
    ProjectDatabase::Close();
    MasterDatabase::CloseDB();
    for (const wxString& error : result.errors)
        std::fprintf(stderr, "%s\n", error.utf8_str().data());
    return result.imported == count && result.errors.empty();
}

void StartWithProjects(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path base = fs::temp_directory_path() / ("vn_startup_projects_bench_" + std::to_string(::getpid()));
    fs::create_directories(base);
    const fs::path stored = base / "stored.db3";
    if (!MakeStoredProjects(stored, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the projects could not be stored");
        XCloseDisplay(display);
        return;
    }
    // A database of an earlier version, under its folder's key: each start rewrites it under the
    // database key.
    const bool underUsersKey = state.range(1) != 0;
    const std::string userKey = "00112233445566778899aabbccddeeff";
    if (underUsersKey &&
        !startup_check::RekeyDatabase(stored.string(),
                                      vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf"), userKey)
             .empty()) {
        state.SkipWithError("the projects could not be written under a user's key");
        XCloseDisplay(display);
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const fs::path folder = base / std::to_string(++run);
        fs::create_directories(folder / "Zuvuvuz2");
        fs::copy_file(stored, folder / "Zuvuvuz2" / "vn6pdata.db3");
        if (underUsersKey)
            std::ofstream(folder / "Zuvuvuz2" / vndbcrypt::kUserKeyFile) << userKey << "\n";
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

BENCHMARK(StartWithProjects)
    ->ArgNames({"projects", "usersKey"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
