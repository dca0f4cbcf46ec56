#pragma once
// Test set-up shared by the process-module tests: the master catalogue and a project database
// built as plain SQLite files from the repository's SQL sources, and a database access that
// forwards to the installed one but can name other library files for module rows.

#include <vnproject/DatabaseAccess.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace moduletest
{

// Builds and opens both databases once per process, in a temporary folder named after `tag`
// that is removed when the process ends.
void OpenPlainDatabases(const std::string& tag);

// Removes the file or folder when the test process ends normally (each test runs in a process of
// its own, and a folder per process would otherwise pile up in the temporary directory).
void RemoveAtExit(const std::filesystem::path& path);

class ForwardingAccess : public DatabaseAccess
{
public:
    explicit ForwardingAccess(DatabaseAccess& base) : m_base(base) {}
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
    std::vector<DBObjects::Module> GetModules(bool selectableOnly) override
    {
        auto rows = m_base.GetModules(selectableOnly);
        for (auto& row : rows)
            if (auto it = moduleFiles.find(row.mtype); it != moduleFiles.end())
                row.mfile = it->second;
        return rows;
    }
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

// A catalogue whose settings of one module differ from the installed one's, installed while it
// lives: `edit` changes the row read for a setting name (an empty row, `Setting{}`, stands for a
// setting the catalogue lacks).
class EditedSettings : public ForwardingAccess
{
public:
    using Edit = std::function<void(const std::string& name, Setting& row)>;
    EditedSettings(std::string module, Edit edit)
        : ForwardingAccess(DatabaseAccess::Get()), m_module(std::move(module)), m_edit(std::move(edit))
    {
        DatabaseAccess::Install(this);
    }
    ~EditedSettings() override { DatabaseAccess::Install(nullptr); }
    Setting GetSetting(const std::string& module, const std::string& process, const std::string& resin,
                       const std::string& regenerant, const std::string& name) override
    {
        Setting row = ForwardingAccess::GetSetting(module, process, resin, regenerant, name);
        if (module == m_module)
            m_edit(name, row);
        return row;
    }

private:
    std::string m_module;
    Edit m_edit;
};

} // namespace moduletest
