#include <vnproject/DatabaseAccess.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

#ifdef VNPROJECT_WITH_VNDB
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#endif

namespace
{

// Used while no database layer is reachable: every master-data read fails the way the
// database library fails without a connection, user parameters fall back to their defaults.
class UnconnectedAccess final : public DatabaseAccess
{
public:
    [[noreturn]] static void Fail() { throw std::logic_error("No database connection."); }

    std::vector<DBObjects::Attribute> GetAttributes(const std::string&, const std::string&) override
    {
        Fail();
    }
    Setting GetSetting(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override
    {
        Fail();
    }
    Setting GetResinSettingD(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&) override
    {
        Fail();
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string&, int, const std::string&) override
    {
        Fail();
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string&, const std::string&, const std::string&) override
    {
        Fail();
    }
    std::vector<DBObjects::Module> GetModules(bool) override { Fail(); }
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string&) override { Fail(); }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string&) override { Fail(); }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string&) override { Fail(); }
    std::vector<std::string> GetResinNames() override { Fail(); }
    double GetPressureDropCoefficient(const std::string&) override { Fail(); }
    std::string GetDetailValueReplacement(const std::string& id) override { return id; }

    bool GetUserParameter(const std::string&, std::string& value, const std::string& defaultValue) override
    {
        value = defaultValue;
        return true;
    }
    int GetNextProjectId() override { Fail(); }
    std::vector<char> GetProjectData(int) override { Fail(); }
    void StoreProject(const DBObjects::ProjectInfo&, const char*, unsigned) override { Fail(); }
    void DeleteProjectFromDb(int) override { Fail(); }
    void DeleteFromFolderProjects(int, int) override { Fail(); }
};

#ifdef VNPROJECT_WITH_VNDB
// Setting rows already read, per catalogue generation. A design reads the same few dozen
// settings for every element position; the catalogue does not change while it is open, so the
// rows are read once. A read that throws keeps nothing.
class KeptSettings
{
public:
    template <class Read>
    Setting Get(const std::string& key, Read read)
    {
        const std::uint64_t generation = DatabaseAccess::GetCatalogueGeneration();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_generation)
            {
                m_rows.clear();
                m_generation = generation;
            }
            auto it = m_rows.find(key);
            if (it != m_rows.end())
                return it->second;
        }
        Setting row = read();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation == m_generation)
            m_rows.emplace(key, row);
        return row;
    }

private:
    std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::map<std::string, Setting> m_rows;
};

std::string SettingKey(const std::string& m, const std::string& p, const std::string& r, const std::string& g,
                       const std::string& n)
{
    std::string key;
    key.reserve(m.size() + p.size() + r.size() + g.size() + n.size() + 4);
    for (const std::string* part : {&m, &p, &r, &g, &n})
    {
        key += *part;
        key += '\x1f';
    }
    return key;
}

// The database library's two facades.
class LibraryAccess final : public DatabaseAccess
{
public:
    bool IsCatalogueFixed() const override { return true; }
    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        return MasterDatabase::GetAttributes(m, c);
    }
    Setting GetSetting(const std::string& m, const std::string& p, const std::string& r, const std::string& g,
                       const std::string& n) override
    {
        return m_settings.Get(SettingKey(m, p, r, g, n), [&] { return MasterDatabase::GetSetting(m, p, r, g, n); });
    }
    Setting GetResinSettingD(const std::string& m, const std::string& p, const std::string& r,
                             const std::string& g, const std::string& n) override
    {
        return m_resinSettings.Get(SettingKey(m, p, r, g, n),
                                   [&] { return MasterDatabase::GetResinSettingD(m, p, r, g, n); });
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string& m, int t, const std::string& n) override
    {
        return MasterDatabase::GetLiquidSetting(m, t, n);
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string& s, const std::string& i,
                                          const std::string& u) override
    {
        return MasterDatabase::GetUnits(s, i, u);
    }
    std::vector<DBObjects::Module> GetModules(bool selectableOnly) override
    {
        return MasterDatabase::GetModules(selectableOnly);
    }
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& m) override
    {
        return MasterDatabase::GetRegSeqStepTypes(m);
    }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string& m) override
    {
        return MasterDatabase::GetRegSeqMediumTypes(m);
    }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string& m) override
    {
        return MasterDatabase::GetRegSeqStepDirections(m);
    }
    std::vector<std::string> GetResinNames() override { return MasterDatabase::GetResinNames(); }
    double GetPressureDropCoefficient(const std::string& r) override
    {
        return MasterDatabase::GetPressureDropCoefficient(r);
    }
    std::string GetDetailValueReplacement(const std::string& id) override
    {
        return MasterDatabase::GetDetailValueReplacement(id);
    }
    bool GetUserParameter(const std::string& name, std::string& value, const std::string& def) override
    {
        return ProjectDatabase::GetUserParameter(name, value, def);
    }
    int GetNextProjectId() override { return ProjectDatabase::GetNextProjectId(); }
    std::vector<char> GetProjectData(int pid) override
    {
        std::uint32_t size = 0;
        const std::shared_ptr<char> data = ProjectDatabase::GetProjectData(pid, size);
        // The stored blob is followed by one zero byte that is not part of it.
        if (!data || size == 0)
            return {};
        return std::vector<char>(data.get(), data.get() + size - 1);
    }
    void StoreProject(const DBObjects::ProjectInfo& info, const char* data, unsigned size) override
    {
        ProjectDatabase::InsertProjectWithData(info, data, size);
    }
    void DeleteProjectFromDb(int pid) override { ProjectDatabase::DeleteProjectFromDb(pid); }
    void DeleteFromFolderProjects(int pid, int fid) override
    {
        ProjectDatabase::DeleteFromFolderProjects(pid, fid);
    }

private:
    KeptSettings m_settings;
    KeptSettings m_resinSettings;
};
#endif

DatabaseAccess* g_installed = nullptr;
std::atomic<std::uint64_t> g_catalogueGeneration{1};

} // namespace

DatabaseAccess& DatabaseAccess::Get()
{
#ifdef VNPROJECT_WITH_VNDB
    static LibraryAccess library;
    return g_installed ? *g_installed : library;
#else
    static UnconnectedAccess unconnected;
    return g_installed ? *g_installed : unconnected;
#endif
}

void DatabaseAccess::Install(DatabaseAccess* access)
{
    g_installed = access;
    ForgetCatalogue();
}

void DatabaseAccess::ForgetCatalogue()
{
    ++g_catalogueGeneration;
}

std::uint64_t DatabaseAccess::GetCatalogueGeneration()
{
    return g_catalogueGeneration.load();
}
