/*
 * Checks the log entry text, the daily log file and the naming of the code that logged, from pure
 * formatting up to real files. The formatting and name-splitting helpers are tested on fixed
 * inputs first. The file tests then work in temporary folders named after the process id and read
 * the written text back once the logger is destroyed. The last tests log through a project, a
 * handle holder, a detail list and a liquid, and compare the source each entry carries with the
 * function that made it.
 */
#include <vnbase/messaging/FileLogger.h>
#include <vnproject/DetailList.h>
#include <vnproject/Project.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>
#include <cstdint>
#include <type_traits>

namespace fs = std::filesystem;

TEST(FileLogger, StampIsUtcInAsctimeLayout)
{
    // 315619200 seconds is midnight UTC on 2 January 1980; the remaining 7435 seconds are 2 h, 3
    // min and 55 s. The expected text has no trailing line break, unlike the C library's asctime.
    EXPECT_EQ(logging_detail::FormatUtcStamp(315626635), "Wed Jan 02 02:03:55 1980");
}

TEST(FileLogger, EntryLinesWithAndWithoutSource)
{
    // A full source gives three parts: the stamp, the class, function and line in brackets, then
    // the message, each ended by a line break.
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "Returns: x", LogSource{"MSWPaths", "GetLogPath", 232}),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[MSWPaths::GetLogPath:232]\nReturns: x\n");
    // An empty class name drops the whole source line although a function and a line number are
    // given. The empty message still ends with its line break, hence the two in a row.
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "", LogSource{"", "F", 1}), "[Wed Jan 02 02:03:55 1980 GMT]\n\n");
    // An empty function name drops the source line as well. A line break inside the message passes
    // through unchanged, so one entry can span several text lines.
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "a\nb", LogSource{"C", "", 1}),
              "[Wed Jan 02 02:03:55 1980 GMT]\na\nb\n");
}

// Callers fill the source record by its field names: the class, the logging method and its line.
TEST(FileLogger, SourceRecordFieldsByName)
{
    // Designated initialisers must follow the declaration order of the members, so reordering the
    // fields of LogSource stops this from compiling.
    const LogSource source{.className = "iex::ve::VEProject", .functionName = "LogMessage", .line = 2032};
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "m", source),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[iex::ve::VEProject::LogMessage:2032]\nm\n");
    static_assert(std::is_same_v<decltype(LogSource::line), std::int32_t>, "the line is a 32-bit signed number");
}

TEST(FileLogger, WritesDailyFileAndAppends)
{
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an aborted run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("vnlog_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    // Only the parent exists at this point; the logger has to create "logs" itself. The folder is
    // passed with its closing slash.
    const std::string folder = (dir / "logs").string() + "/";
    std::string file;
    {
        // The scope destroys this logger before the second one opens the same file, so the second
        // has to append to a finished file.
        FileLogger logger(folder);
        ASSERT_TRUE(logger.IsOpen());
        file = logger.GetFileName();
        logger.Log("first", LogSource{"A", "B", 3});
    }
    {
        FileLogger logger(folder);
        EXPECT_EQ(logger.GetFileName(), file);
        // A default source has no names, so this entry is expected without a source line.
        logger.Log("second", LogSource{});
    }
    // The file name follows the local date, while the stamps inside the file are in UTC.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    // The name takes 22 characters and a terminator, which fits the buffer of 32; strftime returns
    // 0 and leaves the content unspecified if it does not fit.
    std::strftime(date, sizeof date, "%Y_%m_%d_Zuvuvuz.log", &local);
    EXPECT_EQ(fs::path(file).filename().string(), date);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The search starts at " GMT]" because the time before it changes with each run. Finding the
    // first entry after the second logger has run shows that the file was not truncated.
    EXPECT_NE(text.str().find(" GMT]\n[A::B:3]\nfirst\n"), std::string::npos);
    EXPECT_NE(text.str().find(" GMT]\nsecond\n"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FileLogger, MissingParentFolderThrows)
{
    // Two folder levels are missing here. The logger creates the last level only, as the daily
    // file test shows, so a missing parent is an error.
    EXPECT_THROW(FileLogger("/nonexistent-parent-xyz/logs/"), fs::filesystem_error);
}

// A folder that cannot be made is the start's failure; a day's file that cannot be opened leaves a
// logger that drops its entries and lets the program run.
TEST(FileLogger, AFolderThatCannotBeMadeThrowsAFileThatCannotBeOpenedIsDroppedSilently)
{
    const fs::path dir = fs::temp_directory_path() / ("vnlog_fail_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    // The temporary stream is closed at the end of this statement, so the plain file exists before
    // the logger tries to use its path as a folder.
    std::ofstream(dir / "plainfile") << "x";
    EXPECT_THROW(FileLogger((dir / "plainfile").string() + "/"), fs::filesystem_error)
        << "a file stands where the log folder belongs";

    const fs::path logs = dir / "logs";
    fs::create_directory(logs);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y_%m_%d_Zuvuvuz.log", &local);
    // A directory under the file's name makes opening fail for every user, whereas withdrawn write
    // permission would not stop root.
    fs::create_directory(logs / name); // the day's file cannot be opened
    // The pointer lets the logger be built inside the assertion and still be used after it.
    std::unique_ptr<FileLogger> logger;
    ASSERT_NO_THROW(logger = std::make_unique<FileLogger>(logs.string() + "/"));
    EXPECT_FALSE(logger->IsOpen());
    EXPECT_NO_THROW(logger->Log("dropped", LogSource{"A", "B", 1}));
    EXPECT_TRUE(fs::is_directory(logs / name));
    // Still a directory and still empty: the dropped entry neither replaced it nor wrote anything
    // into it.
    EXPECT_TRUE(fs::is_empty(logs / name));
    fs::remove_all(dir);
}

// The compiler's names of the calling function, split into the scope and the plain name that the
// entry's source line shows; the texts are as the compilers in use write them.
TEST(FileLogger, FunctionNamesSplitIntoScopeAndPlainName)
{
    struct Case
    {
        const char* signature;
        const char* scope;
        const char* name;
    };
    // The rows fix these rules: return type, parameters and the bracketed template bindings at the
    // end are dropped; a lambda, however deeply nested, counts as its enclosing function; an
    // unnamed namespace vanishes from the scope; operator names keep their symbols or target type.
    // For example, "void ns::{anonymous}::Anon::f()" gives "ns::Anon" and "f". A function outside
    // any scope has an empty scope, and an empty signature gives two empty parts.
    const Case cases[] = {
        {"void ns::C::Load(const wxString&)", "ns::C", "Load"},
        {"static void ns::C::S(const char*, ...)", "ns::C", "S"},
        {"std::vector<std::pair<int, int> > ns::C::Rows() const", "ns::C", "Rows"},
        {"const std::string& iex::ve::VEProject::Title() const", "iex::ve::VEProject", "Title"},
        {"ns::C::C()", "ns::C", "C"},
        {"ns::C::~C()", "ns::C", "~C"},
        {"T ns::Box<T>::Get() const [with T = std::__cxx11::basic_string<char>]", "ns::Box<T>", "Get"},
        {"void ns::Box<T>::Tm(U) [with U = double; T = int]", "ns::Box<T>", "Tm"},
        {"void ns::Box<std::map<int, int> >::Put(int) [T = std::map<int, int>]", "ns::Box<std::map<int, int> >", "Put"},
        {"bool ns::C::operator<(const ns::C&) const", "ns::C", "operator<"},
        {"ns::C& ns::C::operator<<(int)", "ns::C", "operator<<"},
        {"void ns::C::operator()(int)", "ns::C", "operator()"},
        {"int& ns::C::operator[](std::size_t)", "ns::C", "operator[]"},
        {"ns::C* ns::C::operator->()", "ns::C", "operator->"},
        {"ns::C::operator bool() const", "ns::C", "operator bool"},
        {"ns::C::operator std::vector<int>() const", "ns::C", "operator std::vector<int>"},
        {"ns::C::L() const::<lambda(int)>", "ns::C", "L"},
        {"ns::C::L() const::<lambda(int)>::<lambda()>", "ns::C", "L"},
        {"auto ns::C::L()::(anonymous class)::operator()(int) const", "ns::C", "L"},
        {"auto ns::C::L()::(lambda at C.cpp:12:5)::operator()() const", "ns::C", "L"},
        {"void ns::{anonymous}::Anon::f()", "ns::Anon", "f"},
        {"void (anonymous namespace)::Anon::f()", "Anon", "f"},
        {"int (* ns::C::Fp())(int)", "ns::C", "Fp"},
        {"ns::C &ns::C::operator<<(int)", "ns::C", "operator<<"},
        {"bool ns::C::operator bool() const", "ns::C", "operator bool"},
        {"int (*ns::C::Fp())(int)", "ns::C", "Fp"},
        {"T ns::Box<std::basic_string<char>>::Get() const [T = std::basic_string<char>]",
         "ns::Box<std::basic_string<char>>", "Get"},
        {"auto ns::C::L()::(anonymous class)::operator()(int)::(anonymous class)::operator()() const", "ns::C", "L"},
        {"void ns::(anonymous namespace)::Anon::f()", "ns::Anon", "f"},
        {"void ns::Free(int)", "ns", "Free"},
        {"void G()", "", "G"},
        {"<lambda()>", "", "<lambda()>"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        const logging_detail::FunctionName split = logging_detail::SplitFunctionName(c.signature);
        EXPECT_EQ(split.scope, c.scope) << c.signature;
        EXPECT_EQ(split.name, c.name) << c.signature;
    }
}

namespace {

// Keeps entries in memory with their source still separate from the text, so a test can check the
// source fields before any formatting.
class RecordingLogger : public ILogger
{
public:
    void Log(const std::string& message, const LogSource& source) override { entries.push_back({message, source}); }
    std::vector<std::pair<std::string, LogSource>> entries;
};

// The smallest concrete project: its calculation only logs one text through the Log inherited from
// Project, without naming a source.
class LoggingProject : public Project
{
public:
    explicit LoggingProject(LoggerRef logger) : Project(std::move(logger)) {}
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override { Log("Design not calculated: no feed"); }
};

// A holder of a logger handle that logs through it, as the combined projects do.
class HandleHolder
{
public:
    explicit HandleHolder(LoggerRef logger) : m_logger(logger) {}
    std::int32_t Store() const
    {
        // The return must stay directly below this call: __LINE__ - 1 stands for the line of the
        // call, and anything put between the two makes the comparison in the test fail.
        m_logger.Log("Saving failed: disk full");
        return __LINE__ - 1;
    }

private:
    LoggerRef m_logger;
};

} // namespace

// A project's own entries and a missing detail of a detail list or a liquid show the stamp and the
// text only; a handle's holder that logs through it is named with its method and line.
TEST(FileLogger, ProjectAndDetailEntriesCarryNoSourceHandleEntriesTheirCaller)
{
    // The recorder is declared first and so destroyed last; the project and the holder reach it
    // through handles built from its address.
    RecordingLogger recorder;
    LoggingProject project{LoggerRef(&recorder)};
    project.CalculateDesign();
    const std::int32_t line = HandleHolder(LoggerRef(&recorder)).Store();
    // An assertion, not an expectation, because the checks below index both entries.
    ASSERT_EQ(recorder.entries.size(), 2u);
    EXPECT_EQ(recorder.entries[0].first, "Design not calculated: no feed");
    EXPECT_EQ(logging_detail::FormatEntry(315626635, recorder.entries[0].first, recorder.entries[0].second),
              "[Wed Jan 02 02:03:55 1980 GMT]\nDesign not calculated: no feed\n");
    EXPECT_EQ(recorder.entries[1].first, "Saving failed: disk full");
    EXPECT_EQ(recorder.entries[1].second.className, "HandleHolder");
    EXPECT_EQ(recorder.entries[1].second.functionName, "Store");
    EXPECT_EQ(recorder.entries[1].second.line, line);

    const fs::path dir = fs::temp_directory_path() / ("vnlog_src_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    std::string file;
    {
        // The inner scope ends the logger before the file is read, so its entries are complete on
        // disk by then.
        FileLogger logger(dir.string() + "/");
        file = logger.GetFileName();
        DetailList details{LoggerRef(&logger)};
        EXPECT_EQ(details.GetDetail("project/absent"), nullptr);
        LiquidData liquid{LoggerRef(&logger)};
        EXPECT_EQ(liquid.FindDetail("liquid/absent"), nullptr);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);)
        lines.push_back(text);
    // Two entries of two lines each, stamp and text. A source line in either would raise the count
    // and stop the test here.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[.* GMT\])"))) << lines[0];
    EXPECT_EQ(lines[1], "Detail: project/absent doesn't exist.");
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(\[.* GMT\])"))) << lines[2];
    EXPECT_EQ(lines[3], "LiquidData Detail: liquid/absent doesn't exist.");
    fs::remove_all(dir);
}

namespace logsite {

// Offers one call site for each kind of member: a plain method, nested lambdas, a call operator
// and a constructor. Each returns or stores what LogSourceAt reports for the place of the call.
template <typename T>
struct Box
{
    LogSource Get() const { return LogSourceAt(); }
    LogSource InLambda() const
    {
        // Both lambdas are invoked on the spot and the call sits in the inner one, yet the
        // expected name is that of the enclosing method.
        return [] { return [] { return LogSourceAt(); }(); }();
    }
    LogSource operator()(int) const { return LogSourceAt(); }
    Box() : made(LogSourceAt()) {}
    // A constructor cannot return its source, so it is kept here for the test to read.
    LogSource made;
};

namespace {
struct Hidden
{
    static LogSource Find() { return LogSourceAt(); }
};
} // namespace

LogSource Free() { return LogSourceAt(); }

} // namespace logsite

// The names this compiler itself gives its functions, split as the entry's source line shows them.
TEST(FileLogger, SourceOfACallSiteAsTheCompilerNamesIt)
{
    // The nested template argument brings commas and closing brackets into the name on compilers
    // that spell arguments out, which the splitting has to survive.
    const logsite::Box<std::vector<std::pair<int, int>>> box;
    struct Case
    {
        LogSource source;
        const char* scope;
        const char* name;
    };
    const Case cases[] = {
        {box.Get(), "logsite::Box<T>", "Get"},
        {box.InLambda(), "logsite::Box<T>", "InLambda"},
        {box(1), "logsite::Box<T>", "operator()"},
        {box.made, "logsite::Box<T>", "Box"},
        {logsite::Hidden::Find(), "logsite::Hidden", "Find"},
        {logsite::Free(), "logsite", "Free"},
    };
    for (const Case& c : cases)
    {
        // A class template's scope reads "Box<T>" or with its arguments spelt out, by compiler.
        const std::string scope(c.scope);
        // For "logsite::Box<T>" the last two characters are cut, leaving "logsite::Box<" as the
        // required start; the argument between that and the closing ">" is left open.
        if (scope.ends_with("<T>"))
            EXPECT_TRUE(c.source.className.starts_with(scope.substr(0, scope.size() - 2)) &&
                        c.source.className.ends_with(">"))
                << c.source.className;
        else
            EXPECT_EQ(c.source.className, c.scope) << c.name;
        EXPECT_EQ(c.source.functionName, c.name) << c.scope;
        // Only a positive number is required, so the call sites above can move freely.
        EXPECT_GT(c.source.line, 0) << c.name;
    }
}
