/*
 * Gives each test its own encrypted project database and reads back what was stored in it. The
 * catalogue opens first, then a copied template is opened and keyed with the same key. Steps built
 * here hold data only and carry a generation number, which the census later reads back to tell
 * which write survived. The open databases are state of the whole process, so opening another
 * project database redirects the census too.
 */
#include "StorageTestSupport.h"

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>

#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace storage_test {

namespace fs = std::filesystem;

std::string DatabaseKey()
{
    return vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf");
}

void OpenCatalogue()
{
    // The static initialiser runs once; if it throws, the next call tries again. The cipher VFS is
    // registered before the first open, and the key is applied only to an open database.
    static const bool opened = [] {
        vndbcrypt::RegisterCipherVfs();
        MasterDatabase::OpenDB((fs::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
        MasterDatabase::Decrypt(DatabaseKey());
        return true;
    }();
    (void)opened;
}

void OpenProjectDatabase(const fs::path& path)
{
    OpenCatalogue();
    ProjectDatabase::OpenDB(path.string(), DBType(0));
    ProjectDatabase::Decrypt(DatabaseKey());
}

fs::path FreshProjectDatabase(const std::string& tag)
{
    const fs::path path = fs::temp_directory_path() / ("vn_storage_" + tag + "_" + std::to_string(::getpid()) + ".db3");
    // copy_file throws if the target exists, and SQLite could apply a leftover journal or WAL to
    // the new copy. Reusing a tag within one process therefore deletes the earlier database.
    for (const char* suffix : {"", "-journal", "-wal"})
        fs::remove(path.string() + suffix);
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", path);
    OpenProjectDatabase(path);
    // Each test runs in a process of its own: its databases go when the process ends.
    static std::vector<fs::path> made;
    // Registered after the vector is constructed, so the handler runs before the vector is
    // destroyed.
    if (made.empty())
        std::atexit([] {
            // With an error code, a missing side file cannot throw out of the exit handler, which
            // would terminate the process.
            std::error_code ec;
            for (const fs::path& p : made)
                for (const char* suffix : {"", "-journal", "-wal"})
                    fs::remove(p.string() + suffix, ec);
        });
    made.push_back(path);
    return path;
}

ModuleProjectHandle MarkedStep(const std::string& type, long generation)
{
    auto data = std::make_unique<ProjectData>(LoggerRef());
    data->SetModuleType(wxString::FromUTF8(type));
    // The header details a stored module project is read back with.
    data->GetDetails().LoadGroup(wxString::FromUTF8(type), "project");
    DetailData mtype("project", "mtype", "string", "n/a");
    mtype.SetValue(wxString::FromUTF8(type));
    data->GetDetails().AddDetail("project/mtype", mtype);
    data->GetDetails().TryGetDetail("project/mtype")->SetValue(wxString::FromUTF8(type));
    DetailData mark("project", "generation", "long", "n/a");
    mark.SetValue(generation);
    data->GetDetails().AddDetail("project/generation", mark);
    return DataOnlyProjectAllocator::Wrap(std::move(data), LoggerRef());
}

long GenerationOf(const Project& step)
{
    const DetailData* mark = step.GetProjectData()->GetDetails().TryGetDetail("project/generation");
    // -1 means no mark, so generations should be non-negative.
    return mark ? mark->GetLongValue() : -1;
}

Census TakeCensus()
{
    Census census;
    std::set<int> referenced;
    // With a next id of 4, ids 1 to 3 are probed; gaps are skipped.
    const int lastMeta = ProjectDatabase::GetNextMetaProjectId() - 1;
    for (int pid = 1; pid <= lastMeta; ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        const std::string where = "combined project " + std::to_string(pid);
        // No continue here: an unlinked project is still loaded and counted.
        if (ProjectDatabase::GetProjectRefCount(pid) == 0)
            census.problems.push_back(where + " is in no folder");
        MetaProject project{LoggerRef()};
        if (!project.LoadFromDatabase(pid)) {
            // Its steps never reach the referenced set, so their rows may be reported below as
            // well.
            census.problems.push_back(where + " does not load");
            continue;
        }
        StoredProject stored;
        stored.pid = pid;
        stored.number = project.GetProjectNo().utf8_string();
        stored.title = project.GetProjectTitle().utf8_string();
        for (const auto& route : project.GetRoutes()) {
            const Project* step = project.GetProject(route);
            stored.types.push_back(step->GetModuleType());
            stored.generations.push_back(GenerationOf(*step));
            referenced.insert(step->GetProjectId());
        }
        // Projects sharing a number are all kept, in ascending pid order.
        census.byNumber[stored.number].push_back(stored);
    }
    const int lastModule = ProjectDatabase::GetNextProjectId() - 1;
    for (int id = 1; id <= lastModule; ++id) {
        // A deleted project keeps its document without its header row: that is no orphan.
        if (!ProjectDatabase::ProjectIdExists(id))
            continue;
        std::uint32_t size = 0;
        ProjectDatabase::GetProjectData(id, size);
        // Needs the complete referenced set, hence the second pass.
        if (size > 1 && referenced.count(id) == 0)
            census.problems.push_back("module project " + std::to_string(id) + " belongs to no combined project");
    }
    return census;
}

} // namespace storage_test
