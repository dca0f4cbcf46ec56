#pragma once
// Test set-up: the master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository, opened through the database library, and a database access
// that can override single catalogue rows.

#include <vnmod_ro/ROProject.h>

#include <vnproject/DatabaseAccess.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace rotest {

// Opens both databases once per process (the first call builds them).
void OpenDatabases();

// Whether the toolkit started when the program began. The engine tests run without it; a test
// that creates windows checks it first, since windows without a display stop the program.
bool ToolkitStarted();

// Forwards to the database library's access, with overridable settings and module rows.
class OverridingAccess : public DatabaseAccess
{
public:
    explicit OverridingAccess(DatabaseAccess& base) : m_base(base) {}

    // (process, resin, name) -> value text and type ("double", "long", "string").
    std::map<std::tuple<std::string, std::string, std::string>, std::pair<std::string, std::string>> settings;
    // Module type -> library file name.
    std::map<std::string, std::string> moduleFiles;
    // User parameter name -> value; a name not held here is read from the project database.
    std::map<std::string, std::string> userParameters;

    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        return m_base.GetAttributes(m, c);
    }
    Setting GetSetting(const std::string& mtype, const std::string& processId, const std::string& resin,
                       const std::string& regId, const std::string& vname) override;
    Setting GetResinSettingD(const std::string& mtype, const std::string& processId, const std::string& resin,
                             const std::string& regId, const std::string& vname) override
    {
        return m_base.GetResinSettingD(mtype, processId, resin, regId, vname);
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string& m, int t, const std::string& n) override
    {
        return m_base.GetLiquidSetting(m, t, n);
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string& a, const std::string& b, const std::string& c) override
    {
        return m_base.GetUnits(a, b, c);
    }
    std::vector<DBObjects::Module> GetModules(bool selectableOnly) override;
    std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& m) override
    {
        return m_base.GetRegSeqStepTypes(m);
    }
    std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string& m) override
    {
        return m_base.GetRegSeqMediumTypes(m);
    }
    std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string& m) override
    {
        return m_base.GetRegSeqStepDirections(m);
    }
    std::vector<std::string> GetResinNames() override { return m_base.GetResinNames(); }
    double GetPressureDropCoefficient(const std::string& r) override { return m_base.GetPressureDropCoefficient(r); }
    std::string GetDetailValueReplacement(const std::string& id) override
    {
        return m_base.GetDetailValueReplacement(id);
    }
    bool GetUserParameter(const std::string& n, std::string& v, const std::string& d) override
    {
        if (const auto it = userParameters.find(n); it != userParameters.end()) {
            v = it->second;
            return true;
        }
        return m_base.GetUserParameter(n, v, d);
    }
    int GetNextProjectId() override { return m_base.GetNextProjectId(); }
    std::vector<char> GetProjectData(int pid) override { return m_base.GetProjectData(pid); }
    void StoreProject(const DBObjects::ProjectInfo& info, const char* data, unsigned size) override
    {
        m_base.StoreProject(info, data, size);
    }
    void DeleteProjectFromDb(int pid) override { m_base.DeleteProjectFromDb(pid); }
    void DeleteFromFolderProjects(int pid, int fid) override { m_base.DeleteFromFolderProjects(pid, fid); }

private:
    DatabaseAccess& m_base;
};

// Installs an overriding access for the lifetime of the object.
class ScopedOverrides
{
public:
    ScopedOverrides();
    ~ScopedOverrides();
    OverridingAccess& access() { return *m_access; }

private:
    std::unique_ptr<OverridingAccess> m_access;
};

// A new project as the module factory would hand it out (id 0, loaded).
std::unique_ptr<ROProject> NewProject();

// Enters a brackish well water (about 2000 mg/l) into feed 1 and its flow.
void EnterBrackishWell(ROProject& project, double flow);
// The sample project: the brackish well water, 20 m3/h feed, the default design, power and costs.
void CalculateSample(ROProject& project);
// Fills the element and vessel counts that the cost page takes from the design.
void CountCostItems(ROProject& project);

} // namespace rotest
