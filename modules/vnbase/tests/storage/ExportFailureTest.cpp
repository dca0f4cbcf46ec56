// An export of several projects replaces an earlier file only when every project asked for is in
// it: one project that cannot be loaded, or memory that runs out on the way, leaves the earlier
// file byte for byte and says why.

#include "StorageTestSupport.h"

#include <pagesupport/AddressSpaceLimit.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace storage_test;
namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path EarlierFile(const std::string& tag)
{
    const fs::path file = fs::temp_directory_path() / ("vn_export_failure_" + tag + "_" + std::to_string(::getpid()));
    fs::create_directories(file);
    std::ofstream(file / "earlier.vxf", std::ios::binary) << std::string("the earlier export\0\x01\x02", 21);
    return file / "earlier.vxf";
}

// Only the earlier file is left in its folder: no temporary of the failed export stays.
std::vector<std::string> FolderNames(const fs::path& file)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    return names;
}

int SavedProject(const std::string& number, std::size_t bulkBytes = 0)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::FromUTF8(number));
    project.SetText("project/prj.title", "Plant");
    ModuleProjectHandle step = MarkedStep("RO", 1);
    // Bulk for the memory test: many texts of half a megabyte each.
    for (std::size_t k = 0; k * (512u << 10) < bulkBytes; ++k) {
        DetailData text("project", "bulk" + std::to_string(k), "string", "n/a");
        text.SetValue(wxString(wxUniChar('a' + k % 26), 512u << 10));
        step->GetProjectData()->GetDetails().AddDetail("project/bulk" + std::to_string(k), text);
    }
    project.InsertProductWaterProject(std::move(step));
    EXPECT_TRUE(project.Save(1, false));
    return project.GetPid();
}

// A project of `steps` steps, the k-th marked with generation k.
int SavedChain(const std::string& number, long steps)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::FromUTF8(number));
    project.SetText("project/prj.title", "Plant");
    for (long k = 1; k <= steps; ++k)
        project.InsertProductWaterProject(MarkedStep("RO", k));
    EXPECT_TRUE(project.Save(1, false));
    return project.GetPid();
}

// Makes the stored project unreadable: the row of its step `index` (in walk order) holds no
// document.
void Damage(int pid, std::size_t index = 0)
{
    MetaProject project{LoggerRef()};
    ASSERT_TRUE(project.LoadFromDatabase(pid));
    const Project* step = project.GetProject(project.GetRoutes().at(index));
    DBObjects::ProjectInfo info;
    info.pid = step->GetProjectId();
    info.mtype = step->GetModuleType();
    const std::string garbage = "not a document";
    DatabaseAccess::Get().StoreProject(info, garbage.data(), static_cast<unsigned>(garbage.size()));
}

} // namespace

TEST(ExportFailure, AProjectThatCannotBeLoadedFailsTheWholeExportAndKeepsTheEarlierFile)
{
    OpenCatalogue();
    FreshProjectDatabase("export_unloadable");
    const int first = SavedProject("E-1");
    const int second = SavedProject("E-2");
    const int third = SavedProject("E-3");
    Damage(second);
    const fs::path file = EarlierFile("unloadable");
    const std::string before = FileBytes(file);

    wxString failed, reason;
    EXPECT_FALSE(exchange::SaveProjectsToFile({{first, "E-1 / Plant"}, {second, "E-2 / Plant"}, {third, "E-3 / Plant"}},
                                              file.string(), failed, [] { return MetaProject(LoggerRef()); }, {},
                                              &reason));
    EXPECT_EQ(failed, "E-2 / Plant\n");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(FolderNames(file), std::vector<std::string>{"earlier.vxf"});

    // A selection of nothing but the broken project has nothing to skip it for: no question, and
    // the earlier file stays.
    failed.clear();
    int asked = 0;
    bool written = true;
    EXPECT_FALSE(exchange::SaveProjectsToFile({{second, "E-2 / Plant"}}, file.string(), failed,
                                              [] { return MetaProject(LoggerRef()); }, {}, &reason,
                                              [&](const wxString&) { return ++asked > 0; }, &written));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(file), before);

    // The same selection without the broken project is written over it.
    failed.clear();
    EXPECT_TRUE(exchange::SaveProjectsToFile({{first, "E-1 / Plant"}, {third, "E-3 / Plant"}}, file.string(), failed,
                                             LoggerRef()))
        << failed;
    EXPECT_NE(FileBytes(file), before);
    fs::remove_all(file.parent_path());
}

TEST(ExportFailure, AnExportThatRunsOutOfMemorySaysSoAndKeepsTheEarlierFile)
{
    OpenCatalogue();
    const fs::path database = FreshProjectDatabase("export_memory");
    const int pid = SavedProject("M-1", std::size_t{24} << 20);
    const fs::path file = EarlierFile("memory");
    const std::string before = FileBytes(file);
    const long census = ProjectDatabase::GetNextMetaProjectId();

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child may use only a little more memory than it has: reading the project back
        // needs many times that.
        ::close(pipe[0]);
        int code = 3;
        if (testsupport::HoldAddressSpace(8l << 20)) {
            wxString failed, reason;
            try {
                const bool written = exchange::SaveProjectsToFile({{pid, "M-1 / Plant"}}, file.string(), failed,
                                                                  [] { return MetaProject(LoggerRef()); }, {},
                                                                  &reason);
                code = written ? 1 : 0;
            } catch (...) {
                code = 2;
            }
            const std::string words = (reason + "|" + failed).utf8_string();
            (void)!::write(pipe[1], words.data(), words.size());
        }
        ::close(pipe[1]);
        ::_exit(code);
    }
    ::close(pipe[1]);
    std::string words;
    char buffer[512];
    for (long n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the export ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written; 2: an exception escaped; 3: no limit";
    EXPECT_EQ(words, "Out of memory.|");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(FolderNames(file), std::vector<std::string>{"earlier.vxf"});

    // The database is as it was, and with memory enough the same export is written.
    OpenProjectDatabase(database);
    EXPECT_EQ(ProjectDatabase::GetNextMetaProjectId(), census);
    wxString failed;
    EXPECT_TRUE(exchange::SaveProjectsToFile({{pid, "M-1 / Plant"}}, file.string(), failed, LoggerRef())) << failed;
    EXPECT_NE(FileBytes(file), before);
    fs::remove_all(file.parent_path());
}

// A project is written to the file while its steps are still being read: one whose late step
// cannot be read leaves no part of itself in the file, whether the export then fails or, asked
// to, is written with the others.
TEST(ExportFailure, AStepThatCannotBeReadLeavesNoPartOfItsProjectInTheFile)
{
    OpenCatalogue();
    FreshProjectDatabase("export_late_step");
    const int first = SavedChain("L-1", 12);
    const int second = SavedChain("L-2", 12);
    const int third = SavedChain("L-3", 3);
    Damage(second, 9);
    const fs::path file = EarlierFile("late_step");
    const std::string before = FileBytes(file);
    const std::vector<exchange::ExportItem> items{{first, "L-1 / Plant"}, {second, "L-2 / Plant"}, {third, "L-3 / Plant"}};

    wxString failed;
    EXPECT_FALSE(exchange::SaveProjectsToFile(items, file.string(), failed, [] { return MetaProject(LoggerRef()); }));
    EXPECT_EQ(failed, "L-2 / Plant\n");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(FolderNames(file), std::vector<std::string>{"earlier.vxf"});

    // Skipped where asked: the file holds the other two, whole, and the question named the one.
    failed.clear();
    wxString asked;
    bool written = false;
    EXPECT_FALSE(exchange::SaveProjectsToFile(items, file.string(), failed, [] { return MetaProject(LoggerRef()); },
                                              {}, nullptr,
                                              [&](const wxString& names) {
                                                  asked += names;
                                                  return true;
                                              },
                                              &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(asked, "L-2 / Plant\n");
    const exchange::ImportResult result =
        exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    EXPECT_EQ(result.imported, 2);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? wxString() : result.errors.front());
    fs::remove_all(file.parent_path());
}

// The failure text names the first four projects by their info line and goes on with ids, a
// line break after every tenth failure: a long list stays readable in the message box.
TEST(ExportFailure, TheFailureTextNamesFourProjectsThenListsIds)
{
    const auto failureText = [](int count) {
        wxString failed;
        for (int n = 1; n <= count; ++n)
            exchange::AppendFailure(failed, n, {100 + n, wxString::Format("P-%d / 2024-01-0%d / Plant", n, n % 10)});
        return failed;
    };
    const struct {
        int count;
        wxString expected;
    } cases[] = {
        {1, "P-1 / 2024-01-01 / Plant\n"},
        {4, "P-1 / 2024-01-01 / Plant\nP-2 / 2024-01-02 / Plant\nP-3 / 2024-01-03 / Plant\n"
            "P-4 / 2024-01-04 / Plant\n"},
        {5, "P-1 / 2024-01-01 / Plant\nP-2 / 2024-01-02 / Plant\nP-3 / 2024-01-03 / Plant\n"
            "P-4 / 2024-01-04 / Plant\n105"},
        {12, "P-1 / 2024-01-01 / Plant\nP-2 / 2024-01-02 / Plant\nP-3 / 2024-01-03 / Plant\n"
             "P-4 / 2024-01-04 / Plant\n105 ..., 106 ..., 107 ..., 108 ..., 109 ..., 110 ...\n111 ..., 112"},
        {21, "P-1 / 2024-01-01 / Plant\nP-2 / 2024-01-02 / Plant\nP-3 / 2024-01-03 / Plant\n"
             "P-4 / 2024-01-04 / Plant\n105 ..., 106 ..., 107 ..., 108 ..., 109 ..., 110 ...\n111 ..., 112 ..., "
             "113 ..., 114 ..., 115 ..., 116 ..., 117 ..., 118 ..., 119 ..., 120 ...\n121"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureText(c.count), c.expected) << c.count << " failures";
}
