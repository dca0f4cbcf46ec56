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
    EXPECT_EQ(logging_detail::FormatUtcStamp(315626635), "Wed Jan 02 02:03:55 1980");
}

TEST(FileLogger, EntryLinesWithAndWithoutSource)
{
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "Returns: x", LogSource{"MSWPaths", "GetLogPath", 232}),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[MSWPaths::GetLogPath:232]\nReturns: x\n");
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "", LogSource{"", "F", 1}), "[Wed Jan 02 02:03:55 1980 GMT]\n\n");
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "a\nb", LogSource{"C", "", 1}),
              "[Wed Jan 02 02:03:55 1980 GMT]\na\nb\n");
}

// Callers fill the source record by its field names: the class, the logging method and its line.
TEST(FileLogger, SourceRecordFieldsByName)
{
    const LogSource source{.className = "iex::ve::VEProject", .functionName = "LogMessage", .line = 2032};
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "m", source),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[iex::ve::VEProject::LogMessage:2032]\nm\n");
    static_assert(std::is_same_v<decltype(LogSource::line), std::int32_t>, "the line is a 32-bit signed number");
}

TEST(FileLogger, WritesDailyFileAndAppends)
{
    const fs::path dir = fs::temp_directory_path() / ("vnlog_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string folder = (dir / "logs").string() + "/";
    std::string file;
    {
        FileLogger logger(folder);
        ASSERT_TRUE(logger.IsOpen());
        file = logger.GetFileName();
        logger.Log("first", LogSource{"A", "B", 3});
    }
    {
        FileLogger logger(folder);
        EXPECT_EQ(logger.GetFileName(), file);
        logger.Log("second", LogSource{});
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y_%m_%d_Zuvuvuz.log", &local);
    EXPECT_EQ(fs::path(file).filename().string(), date);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" GMT]\n[A::B:3]\nfirst\n"), std::string::npos);
    EXPECT_NE(text.str().find(" GMT]\nsecond\n"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FileLogger, MissingParentFolderThrows)
{
    EXPECT_THROW(FileLogger("/nonexistent-parent-xyz/logs/"), fs::filesystem_error);
}

// A folder that cannot be made is the start's failure; a day's file that cannot be opened leaves a
// logger that drops its entries and lets the program run.
TEST(FileLogger, AFolderThatCannotBeMadeThrowsAFileThatCannotBeOpenedIsDroppedSilently)
{
    const fs::path dir = fs::temp_directory_path() / ("vnlog_fail_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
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
    fs::create_directory(logs / name); // the day's file cannot be opened
    std::unique_ptr<FileLogger> logger;
    ASSERT_NO_THROW(logger = std::make_unique<FileLogger>(logs.string() + "/"));
    EXPECT_FALSE(logger->IsOpen());
    EXPECT_NO_THROW(logger->Log("dropped", LogSource{"A", "B", 1}));
    EXPECT_TRUE(fs::is_directory(logs / name));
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

class RecordingLogger : public ILogger
{
public:
    void Log(const std::string& message, const LogSource& source) override { entries.push_back({message, source}); }
    std::vector<std::pair<std::string, LogSource>> entries;
};

class LoggingProject : public Project
{
public:
    explicit LoggingProject(LoggerRef logger) : Project(std::move(logger)) {}
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override
    {
        logLine = __LINE__ + 1;
        Log("Design not calculated: no feed");
    }
    std::int32_t logLine = 0;
};

} // namespace

// What a project or its data writes to the log names, in the entry's second line, the class and
// method that wrote it and the line of the call; the message line stays as it was written.
TEST(FileLogger, ProjectEntriesCarryTheirCallingClassMethodAndLine)
{
    RecordingLogger recorder;
    LoggingProject project{LoggerRef(&recorder)};
    project.CalculateDesign();
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].first, "Design not calculated: no feed");
    EXPECT_EQ(recorder.entries[0].second.className, "LoggingProject");
    EXPECT_EQ(recorder.entries[0].second.functionName, "CalculateDesign");
    EXPECT_EQ(recorder.entries[0].second.line, project.logLine);
    EXPECT_EQ(logging_detail::FormatEntry(315626635, recorder.entries[0].first, recorder.entries[0].second),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[LoggingProject::CalculateDesign:" + std::to_string(project.logLine) +
                  "]\nDesign not calculated: no feed\n");

    const fs::path dir = fs::temp_directory_path() / ("vnlog_src_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    std::string file;
    {
        FileLogger logger(dir.string() + "/");
        file = logger.GetFileName();
        DetailList details{LoggerRef(&logger)};
        EXPECT_EQ(details.GetDetail("project/absent"), nullptr);
    }
    std::ifstream in(file);
    std::string stamp, source, message;
    std::getline(in, stamp);
    std::getline(in, source);
    std::getline(in, message);
    EXPECT_TRUE(std::regex_match(source, std::regex(R"(\[DetailList::LogMissing:[1-9][0-9]*\])"))) << source;
    EXPECT_EQ(message, "Detail: project/absent doesn't exist.");
    fs::remove_all(dir);
}
