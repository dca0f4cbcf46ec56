/*
 * Tests how ProjectFactory finds module libraries, loads them on demand and creates projects and
 * page factories through them. Module rows go into a fake database, Initialize reads them against
 * a folder, and AllocateProject then loads the library of the requested type. The factory's state
 * is shared by the whole process, so the tests depend on their order: the first needs a factory
 * that has loaded nothing, and the last two initialise it again with other rows and folders.
 * Further cases cover failing entry points, the log entries they cause and damaged library files.
 */
#include "support/FakeDatabase.h"

#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/dynlib.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The module factory is process-wide; these tests share one initialisation in this order.
class ModuleFactory : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The rows have to be in the database before
    // Initialize is called, and library names appear both with and without the lib prefix because
    // the factory accepts either. Both folders are the same here.
    static void SetUpTestSuite()
    {
        auto& db = testsupport::FakeDatabaseEnvironment::Db();
        db.modules = {{"BASE", "vnbase_absent", "N", "base"},
                      {"FAILING", "libvnmod_failingentry", "Y", "entry point failing on request"},
                      {"NOENTRY", "vnmod_noentry", "Y", "no entry point"},
                      {"ORPHAN", "vnmod_missing", "Y", "no library"},
                      {"TEST", "libvnmod_testmodule", "Y", "test module"}};
        ProjectFactory::Initialize(VNPROJECT_TEST_MODULES_DIR, VNPROJECT_TEST_MODULES_DIR);
    }

    // As the tests use it, kind 0 counts projects, 1 page factories and 2 module objects. Opening
    // a library that is already loaded gives the same instance with its counters, and closing it
    // on return drops just this reference. A missing symbol gives -1, which no expected count
    // matches.
    static int LiveObjects(int kind)
    {
        // The test module reports how many of its objects exist; reached through the already
        // loaded library.
        wxDynamicLibrary lib(ProjectFactory::GetLibraryPath("TEST", "vnmod_testmodule"), wxDL_NOW);
        auto fn = reinterpret_cast<int (*)(int)>(lib.GetSymbol("TestModuleLiveObjects"));
        return fn ? fn(kind) : -1;
    }

    // Switches toolkit logging off for the length of each test; ErrorEntries has to switch it on
    // again to see anything.
    wxLogNull m_quiet;
    LoggerRef m_logger;
};

// The environment can be read without loading the library, which a call into it could not avoid.
// An unset variable counts as 0 reads.
int VersionReadsOfNoEntry()
{
    const char* reads = std::getenv("VNMOD_NOENTRY_VERSION_READS");
    return reads ? std::atoi(reads) : 0;
}

bool LoadedInThisProcess(const wxString& path)
{
    // RTLD_NOLOAD returns a handle only if the library is already resident and never loads it.
    // That handle still adds a reference, hence the dlclose.
    void* handle = dlopen(path.fn_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// A copy of a real module library and where its version function sits in it, for making the
// broken variants of it the factory must refuse.
struct LibraryImage
{
    std::vector<char> bytes;
    // Positions are kept as offsets and not as pointers, so in a copied image they refer to the
    // copy's own bytes and a case can spoil it without touching the original.
    std::size_t symbolsHeaderAt = 0;
    std::size_t stringsHeaderAt = 0;
    std::size_t versionSymbolAt = 0;
    std::size_t versionNameAt = 0; // offset of the name inside the string table

    template <typename T>
    T& At(std::size_t offset)
    {
        // The offset must leave room for a whole T, and the reference is valid only until bytes
        // changes its size.
        return *reinterpret_cast<T*>(bytes.data() + offset);
    }
    Elf64_Ehdr& Header() { return At<Elf64_Ehdr>(0); }
    Elf64_Shdr& Symbols() { return At<Elf64_Shdr>(symbolsHeaderAt); }
    Elf64_Shdr& Strings() { return At<Elf64_Shdr>(stringsHeaderAt); }
    Elf64_Sym& Version() { return At<Elf64_Sym>(versionSymbolAt); }
};

LibraryImage ReadLibrary(const wxString& path)
{
    // Walks the section headers to the dynamic symbol table and searches it for
    // GetModuleVersionInfo by name. The structures are read as 64-bit ELF in the machine's own
    // byte order. If the name is not found, versionSymbolAt stays 0, which the caller has to
    // check.
    LibraryImage image;
    std::ifstream in(path.fn_str(), std::ios::binary);
    image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const Elf64_Ehdr& header = image.Header();
    for (std::size_t i = 0; i < header.e_shnum; ++i)
    {
        const std::size_t at = header.e_shoff + i * header.e_shentsize;
        const Elf64_Shdr& section = image.At<Elf64_Shdr>(at);
        if (section.sh_type != SHT_DYNSYM)
            continue;
        image.symbolsHeaderAt = at;
        // sh_link is the index of the string table's section header, not an offset: with headers
        // at 1000, 64 bytes each, link 4 leads to 1000 + 4 * 64 = 1256. It must be set before the
        // loop, which reads names through Strings().
        image.stringsHeaderAt = header.e_shoff + section.sh_link * header.e_shentsize;
        for (std::size_t s = section.sh_offset; s < section.sh_offset + section.sh_size; s += sizeof(Elf64_Sym))
        {
            const Elf64_Sym& symbol = image.At<Elf64_Sym>(s);
            const char* name = image.bytes.data() + image.Strings().sh_offset + symbol.st_name;
            if (std::strcmp(name, "GetModuleVersionInfo") == 0)
            {
                image.versionSymbolAt = s;
                image.versionNameAt = symbol.st_name;
            }
        }
    }
    return image;
}

} // namespace

// Kept first: it sees the factory as start-up leaves it.
TEST_F(ModuleFactory, StartUpInstallsTheLibrariesExportingTheVersionFunctionWithoutLoadingThem)
{
    EXPECT_TRUE(ProjectFactory::IsInstalled("TEST"));
    EXPECT_TRUE(ProjectFactory::IsInstalled("NOENTRY"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("BASE"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("ORPHAN"));
    // No version read and neither library resident means that installation was decided from the
    // files alone.
    EXPECT_EQ(VersionReadsOfNoEntry(), 0);
    for (const char* file : {"vnmod_noentry", "libvnmod_testmodule"})
        EXPECT_FALSE(LoadedInThisProcess(ProjectFactory::GetLibraryPath("TEST", file))) << file;
}

TEST_F(ModuleFactory, DiscoversOnlyLibrariesWithAVersionRecord)
{
    EXPECT_TRUE(ProjectFactory::IsInstalled("TEST"));
    EXPECT_TRUE(ProjectFactory::IsInstalled("NOENTRY"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("ORPHAN"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("test"));
    EXPECT_EQ(ProjectFactory::GetModuleVersion("TEST"), 100);
    EXPECT_EQ(ProjectFactory::GetModuleVersion("ORPHAN"), 0);
    // An installed module starts with the largest 32-bit int, while -1 stands for a type that is
    // not installed; setting a list for such a type has no effect.
    EXPECT_EQ(ProjectFactory::GetModulePageList("TEST"), 2147483647);
    EXPECT_EQ(ProjectFactory::GetModulePageList("ORPHAN"), -1);
    EXPECT_EQ(ProjectFactory::GetBaseModuleVersion(), 0);
    ProjectFactory::SetModulePageList("ORPHAN", 3);
    EXPECT_EQ(ProjectFactory::GetModulePageList("ORPHAN"), -1);
    const VtModuleInformation info;
    EXPECT_EQ(info.GetModuleVersion("TEST"), 100);
    EXPECT_EQ(info.GetModulePageList("NONE"), -1);
    EXPECT_EQ(ProjectFactory::GetLibraryPath("BASE", "vnbase"),
              wxString(VNPROJECT_TEST_MODULES_DIR) + "/libvnbase.so");
    EXPECT_EQ(ProjectFactory::GetLibraryPath("RO", "libvnmod_ro"),
              wxString(VNPROJECT_TEST_MODULES_DIR) + "/libvnmod_ro.so");
}

// Has to run before the first TEST allocation. The version and page list queries of the test above
// do not count as loading the module.
TEST_F(ModuleFactory, PageFactoryOnlyForALoadedModule)
{
    // Before any project of the type exists the module is not loaded.
    EXPECT_FALSE(ProjectFactory::createProjectPanelFactory("TEST"));
}

TEST_F(ModuleFactory, LoadsCreatesAndFreesThroughTheModule)
{
    {
        ProjectPtr project = ProjectFactory::AllocateProject("TEST", 3, 2, 5, 0, false, m_logger);
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetModuleType(), "TEST");
        // The project reports the version it was allocated with, 3, and not the library's own 100.
        EXPECT_EQ(project->GetModuleVersion(), 3);
        EXPECT_EQ(project->GetProjectData()->GetModuleType(), "TEST");
        EXPECT_EQ(LiveObjects(0), 1);
        EXPECT_EQ(LiveObjects(2), 1);

        ProjectPtr second = ProjectFactory::AllocateProject("TEST", 3, 2, 5, 0, false, m_logger);
        EXPECT_EQ(LiveObjects(0), 2);
        EXPECT_EQ(LiveObjects(2), 1); // the same module object serves both

        ProjectPanelFactoryPtr pages = ProjectFactory::createProjectPanelFactory("TEST");
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->getModulePanelNames().size(), 2u);
        EXPECT_EQ(LiveObjects(1), 1);
    }
    // The inner scope has released the projects and the page factory, so both counts must be back
    // at 0.
    EXPECT_EQ(LiveObjects(0), 0);
    EXPECT_EQ(LiveObjects(1), 0);
}

TEST_F(ModuleFactory, ModuleThatMakesNoProjectIsReported)
{
    try
    {
        // With -1 as the fifth argument the test module makes no project. FAIL() returns from the
        // test and does not end up in the handler below.
        ProjectFactory::AllocateProject("TEST", 1, 1, 1, -1, false, m_logger);
        FAIL();
    }
    catch (const ZuvuvuzException& e)
    {
        EXPECT_EQ(e.GetErrorMessage(), "Unable to allocate new project. Type=TEST");
    }
}

TEST_F(ModuleFactory, StoredProjectThatCannotLoadIsFreedAndReported)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    // Bytes that are no zlib stream, stored under the id that the allocation passes as its fifth
    // argument. The project is created first and fails while loading, so the live count shows
    // whether it was freed; the entry is erased for the tests that follow.
    db.blobs[77] = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    try
    {
        ProjectFactory::AllocateProject("TEST", 1, 1, 1, 77, false, m_logger);
        FAIL();
    }
    catch (const ZuvuvuzException& e)
    {
        EXPECT_EQ(e.GetErrorMessage(), "Unable to allocate new project. Type=TEST");
    }
    EXPECT_EQ(LiveObjects(0), 0);
    db.blobs.erase(77);
}

TEST_F(ModuleFactory, MissingOrInvalidModulesAreNotInstalled)
{
    // NOENTRY is installed, as its file exports the version function, but loading fails for want
    // of an entry point. It is tried twice because the first attempt must not change the second.
    // The message carries the type in upper case, so "nothing" is reported as NOTHING.
    for (const char* type : {"ORPHAN", "NOENTRY", "NOENTRY", "nothing"})
    {
        try
        {
            ProjectFactory::AllocateProject(type, 1, 1, 1, 0, false, m_logger);
            FAIL() << type;
        }
        catch (const ZuvuvuzException& e)
        {
            EXPECT_EQ(e.GetErrorMessage(), "Selected module is NOT installed. " + wxString(type).Upper());
        }
    }
    EXPECT_FALSE(ProjectFactory::createProjectPanelFactory("NOENTRY"));
}

namespace
{

// The error entries the factory writes while it is the log target, each with the function that
// wrote it (the toolkit's own entries, such as its word on a missing symbol, are left out).
class ErrorEntries : public wxLog
{
public:
    // Both calls return the former setting, which the destructor puts back. Logging must be
    // enabled explicitly because the fixture's wxLogNull has turned it off.
    ErrorEntries() : m_previous(wxLog::SetActiveTarget(this)), m_wasEnabled(wxLog::EnableLogging(true)) {}
    ~ErrorEntries() override
    {
        wxLog::EnableLogging(m_wasEnabled);
        wxLog::SetActiveTarget(m_previous);
    }
    std::vector<std::string> entries;

protected:
    // Overridden at the record level because only there the writing function is known. The name
    // may be null and is then treated as empty, and the base is not called, so nothing is printed.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        const std::string function = info.func ? info.func : "";
        if (level == wxLOG_Error && (function == "ImportModule" || function == "AllocateProject"))
            entries.push_back(function + ": " + text.utf8_string());
    }

private:
    wxLog* m_previous;
    bool m_wasEnabled;
};

} // namespace

// What the log says of a module that cannot be used: a library without the entry point is loaded
// again at every attempt and named as no valid module, and a type without a library is only
// refused; each entry is attributed to the function that wrote it.
TEST_F(ModuleFactory, UnusableModulesAreLoggedWhereTheyFail)
{
    struct Case
    {
        const char* type;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"NOENTRY",
         {"ImportModule: 'vnmod_noentry' is not a valid Zuvuvuz module.",
          "AllocateProject: Selected module is NOT installed. NOENTRY"}},
        {"NOENTRY",
         {"ImportModule: 'vnmod_noentry' is not a valid Zuvuvuz module.",
          "AllocateProject: Selected module is NOT installed. NOENTRY"}},
        {"ORPHAN", {"AllocateProject: Selected module is NOT installed. ORPHAN"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Created anew for each case, so entries start empty and the second NOENTRY attempt must
        // log everything again.
        ErrorEntries log;
        EXPECT_THROW(ProjectFactory::AllocateProject(c.type, 1, 1, 1, 0, false, m_logger), ZuvuvuzException);
        EXPECT_EQ(log.entries, c.logged);
    }
}

// A module whose entry point fails, by raising the allocation error (whose cause is logged with the
// module's name), by raising something else or by giving no module object, is one that could not be
// loaded: it is refused as not installed, nothing of it is kept, and the next allocation tries it
// again.
TEST_F(ModuleFactory, ModuleWhoseEntryPointFailsIsNotLoaded)
{
    struct Case
    {
        const char* failure;
        std::vector<std::string> logged; // none: the project is made
    };
    const std::vector<std::string> refused = {
        "ImportModule: Zuvuvuz module 'libvnmod_failingentry' could not be loaded.",
        "AllocateProject: Selected module is NOT installed. FAILING"};
    // An allocation error adds one line with its cause ahead of the two that every refusal logs.
    std::vector<std::string> withCause = {
        "ImportModule: Zuvuvuz module 'libvnmod_failingentry' failed to start: std::bad_alloc"};
    withCause.insert(withCause.end(), refused.begin(), refused.end());
    // "throw" comes twice to show that a failed attempt is not remembered, and the last case,
    // where the entry point works, shows that the module can still be loaded after four failures.
    const Case cases[] = {{"throw", withCause}, {"throw", withCause}, {"foreign", refused},
                          {"null", refused},    {"", {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("entry point failure: ") + c.failure);
        ::setenv("VNMOD_FAILINGENTRY_FAILURE", c.failure, 1);
        ErrorEntries log;
        ProjectPtr project;
        try
        {
            project = ProjectFactory::AllocateProject("FAILING", 1, 1, 1, 0, false, m_logger);
        }
        catch (const ZuvuvuzException& e)
        {
            EXPECT_EQ(e.GetErrorMessage(), "Selected module is NOT installed. FAILING");
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "passed on: " << e.what();
        }
        EXPECT_EQ(log.entries, c.logged);
        EXPECT_EQ(static_cast<bool>(project), c.logged.empty());
        // Page factories follow the same rule as the project: none while the module could not be
        // loaded.
        EXPECT_EQ(static_cast<bool>(ProjectFactory::createProjectPanelFactory("FAILING")), c.logged.empty());
    }
    ::unsetenv("VNMOD_FAILINGENTRY_FAILURE");
}

// Changes the factory's module folder; followed only by tests that set their own.
TEST_F(ModuleFactory, BrokenLibraryFilesAreNotInstalled)
{
    LibraryImage library = ReadLibrary(ProjectFactory::GetLibraryPath("TEST", "vnmod_noentry"));
    ASSERT_GT(library.versionSymbolAt, 0u);
    // The "section table truncated" case removes the last byte of the file, which damages the
    // table only if the table ends exactly there.
    ASSERT_EQ(library.Header().e_shoff + library.Header().e_shnum * library.Header().e_shentsize,
              library.bytes.size()) << "the section headers are expected at the end of the file";

    struct Case
    {
        const char* what;
        bool installed;
        std::function<void(LibraryImage&)> spoil;
    };
    // The unchanged copy is the control: it must install, or the refusals would prove nothing.
    // Other cases aim at single checks. The symbol table size 2^64 - 9 makes offset plus size wrap
    // round, so offset 600 would seem to end at 591. XOR with 3 turns byte order 1 into 2 and
    // back. The string table cut at name offset + 20 ends right before the terminating zero.
    const std::vector<Case> cases = {
        {"unchanged", true, [](LibraryImage&) {}},
        {"empty", false, [](LibraryImage& l) { l.bytes.clear(); }},
        {"shorter than the header", false, [](LibraryImage& l) { l.bytes.resize(10); }},
        {"not ELF", false, [](LibraryImage& l) { l.bytes[1] = 'X'; }},
        {"unknown class", false, [](LibraryImage& l) { l.bytes[EI_CLASS] = 7; }},
        {"unknown byte order", false, [](LibraryImage& l) { l.bytes[EI_DATA] = 9; }},
        // Read as the other class or byte order the tables make no sense; they must be refused.
        {"marked 32-bit", false, [](LibraryImage& l) { l.bytes[EI_CLASS] = ELFCLASS32; }},
        {"marked with the other byte order", false, [](LibraryImage& l) { l.bytes[EI_DATA] ^= 3; }},
        {"section table truncated", false, [](LibraryImage& l) { l.bytes.pop_back(); }},
        {"section table beyond the end", false,
         [](LibraryImage& l) { l.Header().e_shoff = l.bytes.size() - l.Header().e_shentsize; }},
        {"section headers too small", false, [](LibraryImage& l) { l.Header().e_shentsize = 8; }},
        {"symbol table starting outside the file", false,
         [](LibraryImage& l) { l.Symbols().sh_offset = l.bytes.size() + 64; }},
        {"symbol table running past the end", false,
         [](LibraryImage& l) { l.Symbols().sh_size = ~Elf64_Xword{0} - 8; }},
        {"string table running past the end", false,
         [](LibraryImage& l) { l.Strings().sh_size = l.bytes.size(); }},
        {"string table link outside the section table", false,
         [](LibraryImage& l) { l.Symbols().sh_link = l.Header().e_shnum + 3; }},
        {"name without its terminating zero", false,
         [](LibraryImage& l) { l.Strings().sh_size = l.versionNameAt + std::strlen("GetModuleVersionInfo"); }},
        {"name offset outside the string table", false,
         [](LibraryImage& l) { l.Version().st_name = static_cast<Elf64_Word>(l.Strings().sh_size + 100); }},
        {"symbol undefined", false, [](LibraryImage& l) { l.Version().st_shndx = SHN_UNDEF; }},
        {"symbol not a function", false,
         [](LibraryImage& l) { l.Version().st_info = ELF64_ST_INFO(STB_GLOBAL, STT_OBJECT); }},
    };

    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("vnproject-libraries-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    // Drops the earlier rows, so that the next Initialize sees the broken libraries alone.
    db.modules.clear();
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        LibraryImage copy = library;
        cases[i].spoil(copy);
        const std::string file = "vnbroken_" + std::to_string(i);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before Initialize reads it. The index i ties file, type and expected result
        // together.
        std::ofstream(folder / ("lib" + file + ".so"), std::ios::binary)
            .write(copy.bytes.data(), static_cast<std::streamsize>(copy.bytes.size()));
        db.modules.push_back({"BROKEN" + std::to_string(i), file, "Y", cases[i].what});
    }
    ProjectFactory::Initialize(VNPROJECT_TEST_MODULES_DIR, folder.string());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ProjectFactory::IsInstalled("BROKEN" + std::to_string(i)), cases[i].installed) << cases[i].what;
    std::filesystem::remove_all(folder);
}

// Changes the factory's folders; kept last in this file.
TEST_F(ModuleFactory, BaseIsLookedForInTheApplicationFolderOnly)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    // Both rows name the same library, which exists in the first folder only, as the second does
    // not exist. BASE is found there and reports 100; OTHER is sought in the second folder and
    // stays uninstalled.
    db.modules = {{"BASE", "libvnmod_testmodule", "N", "base"}, {"OTHER", "libvnmod_testmodule", "Y", "other"}};
    ProjectFactory::Initialize(VNPROJECT_TEST_MODULES_DIR, wxString(VNPROJECT_TEST_MODULES_DIR) + "/absent");
    EXPECT_EQ(ProjectFactory::GetBaseModuleVersion(), 100);
    EXPECT_FALSE(ProjectFactory::IsInstalled("OTHER"));
}
