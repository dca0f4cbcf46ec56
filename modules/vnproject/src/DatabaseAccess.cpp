/*
 * Decides which object answers the program's database questions and tells callers when kept
 * catalogue answers have gone stale. Get returns the installed access if there is one, otherwise a
 * built-in one: the database library where it is compiled in, or a stand-alone object that refuses
 * most requests. The library access keeps most master catalogue answers by their arguments and
 * passes project and user data straight through. Installing another access or forgetting the
 * catalogue raises a generation number, which callers holding derived data can compare with the
 * one they saw.
 */
#include <vnproject/DatabaseAccess.h>

#include <vncore/KeptCatalogue.h>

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
    // Being noreturn, it lets the overrides below end without a return value. Callers that can do
    // without a catalogue have to catch the std::logic_error.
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
    // Without a catalogue there is no replacement to look up, so the id stands for itself instead
    // of raising an error.
    std::string GetDetailValueReplacement(const std::string& id) override { return id; }

    // Returns true although nothing was read, so the caller goes on with the default as if it were
    // the stored value.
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
using catalogue::Key;

// The database library's two facades.
class LibraryAccess final : public DatabaseAccess
{
public:
    // The master catalogue's rows are read once per session of the catalogue (KeptCatalogue.h):
    // a design reads the same settings and attribute groups for every element position and
    // every recalculation.
    bool IsCatalogueFixed() const override { return true; }
    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        // The key must name every argument the read depends on. If one were left out here or in
        // the methods below, the answer for one combination would be handed out for another.
        return m_attributes.Get(Key({m, c}), [&] { return MasterDatabase::GetAttributes(m, c); });
    }
    Setting GetSetting(const std::string& m, const std::string& p, const std::string& r, const std::string& g,
                       const std::string& n) override
    {
        return m_settings.Get(Key({m, p, r, g, n}), [&] { return MasterDatabase::GetSetting(m, p, r, g, n); });
    }
    Setting GetResinSettingD(const std::string& m, const std::string& p, const std::string& r,
                             const std::string& g, const std::string& n) override
    {
        return m_resinSettings.Get(Key({m, p, r, g, n}),
                                   [&] { return MasterDatabase::GetResinSettingD(m, p, r, g, n); });
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string& m, int t, const std::string& n) override
    {
        // Key parts are text, so the number is converted: type 2 enters the key as "2".
        return m_liquidSettings.Get(Key({m, std::to_string(t), n}),
                                    [&] { return MasterDatabase::GetLiquidSetting(m, t, n); });
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string& s, const std::string& i,
                                          const std::string& u) override
    {
        return m_units.Get(Key({s, i, u}), [&] { return MasterDatabase::GetUnits(s, i, u); });
    }
    // Not kept, unlike its neighbours: each call asks the master database again.
    std::vector<DBObjects::Module> GetModules(bool selectableOnly) override
    {
        return MasterDatabase::GetModules(selectableOnly);
    }
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& m) override
    {
        return m_stepTypes.Get(Key({m}), [&] { return MasterDatabase::GetRegSeqStepTypes(m); });
    }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string& m) override
    {
        return m_mediumTypes.Get(Key({m}), [&] { return MasterDatabase::GetRegSeqMediumTypes(m); });
    }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string& m) override
    {
        return m_directions.Get(Key({m}), [&] { return MasterDatabase::GetRegSeqStepDirections(m); });
    }
    std::vector<std::string> GetResinNames() override
    {
        // There are no arguments to tell apart, so one constant key serves for the single list.
        return m_resinNames.Get(std::string(), [] { return MasterDatabase::GetResinNames(); });
    }
    double GetPressureDropCoefficient(const std::string& r) override
    {
        return m_pressureDrops.Get(Key({r}), [&] { return MasterDatabase::GetPressureDropCoefficient(r); });
    }
    std::string GetDetailValueReplacement(const std::string& id) override
    {
        return m_replacements.Get(Key({id}), [&] { return MasterDatabase::GetDetailValueReplacement(id); });
    }
    // User parameters and projects can change while the program runs, so these calls bypass the
    // kept answers and reach the project database each time.
    bool GetUserParameter(const std::string& name, std::string& value, const std::string& def) override
    {
        return ProjectDatabase::GetUserParameter(name, value, def);
    }
    int GetNextProjectId() override { return ProjectDatabase::GetNextProjectId(); }
    std::vector<char> GetProjectData(int pid) override
    {
        std::uint32_t size = 0;
        // The shared pointer holds the blob until its bytes have been copied into the returned
        // vector.
        const std::shared_ptr<char> data = ProjectDatabase::GetProjectData(pid, size);
        // The stored blob is followed by one zero byte that is not part of it.
        if (!data || size == 0)
            return {};
        // The size counts the closing zero byte: 101 gives a vector of 100 bytes, and 1 gives an
        // empty one. The test for 0 above keeps the end from falling before the start.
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
    // One store for each kind of question, since keys carry only the arguments and not the method
    // asked.
    catalogue::Kept<std::vector<DBObjects::Attribute>> m_attributes;
    catalogue::Kept<Setting> m_settings;
    // Separate from m_settings because both use the same five-part key: in one store, a resin
    // setting could be returned for a plain one with equal arguments.
    catalogue::Kept<Setting> m_resinSettings;
    catalogue::Kept<DBObjects::LiquidSetting> m_liquidSettings;
    catalogue::Kept<std::vector<DBObjects::Unit>> m_units;
    catalogue::Kept<std::vector<DBObjects::RegSeqType>> m_stepTypes;
    catalogue::Kept<std::vector<DBObjects::RegSeqMedium>> m_mediumTypes;
    catalogue::Kept<std::vector<DBObjects::RegSeqDirection>> m_directions;
    catalogue::Kept<std::vector<std::string>> m_resinNames;
    catalogue::Kept<double> m_pressureDrops;
    catalogue::Kept<std::string> m_replacements;
};
#endif

// Not owned: whoever installs an access keeps it alive until another, or null, is installed. It is
// a plain pointer without a lock, so install before other threads call Get.
DatabaseAccess* g_installed = nullptr;
std::atomic<std::uint64_t> g_catalogueGeneration{1};

} // namespace

// Ask anew for each use instead of storing the reference, since Install can change the answer. The
// built-in object is created on the first call, even when an installed access is returned, and
// lives until the program ends.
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

// Null brings back the built-in access. The pointer is set before the catalogue is forgotten, so a
// caller that reacts to the new generation already reaches the new access.
void DatabaseAccess::Install(DatabaseAccess* access)
{
    g_installed = access;
    ForgetCatalogue();
}

// Two steps belong together: the counter tells holders of derived data to read again, and the
// second call drops the kept rows, so that they don't get the old ones back.
void DatabaseAccess::ForgetCatalogue()
{
    ++g_catalogueGeneration;
    catalogue::Forget();
}

// Compare the result only for equality with an earlier one; the number has no meaning of its own.
// One ForgetCatalogue takes the local part from 1 to 2, which is enough to change the sum.
std::uint64_t DatabaseAccess::GetCatalogueGeneration()
{
    // Both only grow: the sum changes with a new access, a forgotten catalogue and a new session
    // of the master catalogue alike.
    return g_catalogueGeneration.load() + catalogue::Generation();
}
