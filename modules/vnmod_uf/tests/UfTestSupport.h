#pragma once
// Test set-up: a master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository (once per test process), and a database access that renames
// module libraries.

#include <vnmod_uf/UFProject.h>

#include <vnproject/DatabaseAccess.h>

#include <map>
#include <memory>
#include <string>

namespace uftest
{

void OpenDatabases();

// Forwards to the installed access, with the library file of chosen module types replaced.
class ModuleFileAccess : public DatabaseAccess
{
public:
    explicit ModuleFileAccess(DatabaseAccess& base) : m_base(base) {}
    std::map<std::string, std::string> moduleFiles;

    std::vector<DBObjects::Attribute> GetAttributes(const std::string& m, const std::string& c) override
    {
        return m_base.GetAttributes(m, c);
    }
    Setting GetSetting(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e) override
    {
        return m_base.GetSetting(a, b, c, d, e);
    }
    Setting GetResinSettingD(const std::string& a, const std::string& b, const std::string& c,
                             const std::string& d, const std::string& e) override
    {
        return m_base.GetResinSettingD(a, b, c, d, e);
    }
    DBObjects::LiquidSetting GetLiquidSetting(const std::string& m, int t, const std::string& n) override
    {
        return m_base.GetLiquidSetting(m, t, n);
    }
    std::vector<DBObjects::Unit> GetUnits(const std::string& a, const std::string& b,
                                          const std::string& c) override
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
    double GetPressureDropCoefficient(const std::string& r) override
    {
        return m_base.GetPressureDropCoefficient(r);
    }
    std::string GetDetailValueReplacement(const std::string& id) override
    {
        return m_base.GetDetailValueReplacement(id);
    }
    bool GetUserParameter(const std::string& n, std::string& v, const std::string& d) override
    {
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

// A new project as the module factory would hand it out (id 0, loaded).
std::unique_ptr<UFProject> NewProject();

// Surface water (25 degC, 2 NTU, 1 mg/l TSS, 3 mg/l TOC) with this flow into feed 1 and the design water.
void EnterSurfaceWater(UFProject& project, double flow, const char* waterType = "WT_SURFACE_MFUF");

} // namespace uftest
