#pragma once
// Test set-up shared by the process-module tests: the master catalogue and a project database
// built as plain SQLite files from the repository's SQL sources, and a database access that
// forwards to the installed one but can name other library files for module rows.

#include <vnproject/DatabaseAccess.h>

class Project;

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
// Runs one statement that changes rows of the plain master catalogue opened above (each test runs
// in a process of its own, so the change ends with the test) and drops what was kept of it.
// Throws when the statement fails or changes nothing.
void ChangeMasterCatalogue(const std::string& statement);
// Runs one statement on the plain project database opened above through a connection of its own,
// as another program window would, without waiting for a lock the program holds. Throws when the
// statement fails (the file locked, for one) or changes nothing.
void ChangeProjectDatabase(const std::string& statement);

// Each resin of a mixed bed's or polisher's design kind set to the catalogue's default product
// (the polisher's filter ahead included), as the resins page chooses them for a new project.
void ChooseMixedBedResins(Project& project);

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

// The installed catalogue with some of one module's settings changed, while it lives: `change`
// sees every setting row of that module (name, process, resin, regenerant) and may alter it, or
// make it missing with `row = Setting{}`.
class ChangedSettings : public ForwardingAccess
{
public:
    using Change = std::function<void(const std::string& name, const std::string& process,
                                      const std::string& resin, const std::string& regenerant, Setting& row)>;
    ChangedSettings(DatabaseAccess& base, std::string module, Change change)
        : ForwardingAccess(base), m_base(base), m_module(std::move(module)), m_change(std::move(change))
    {
        DatabaseAccess::Install(this);
    }
    // The access it forwarded to serves again.
    ~ChangedSettings() override { DatabaseAccess::Install(&m_base); }
    ChangedSettings(const ChangedSettings&) = delete;
    ChangedSettings& operator=(const ChangedSettings&) = delete;

    Setting GetSetting(const std::string& module, const std::string& process, const std::string& resin,
                       const std::string& regenerant, const std::string& name) override
    {
        Setting row = ForwardingAccess::GetSetting(module, process, resin, regenerant, name);
        if (module == m_module)
            m_change(name, process, resin, regenerant, row);
        return row;
    }

private:
    DatabaseAccess& m_base;
    std::string m_module;
    Change m_change;
};

// The same, over the access installed now, for changes that go by the setting's name alone.
class EditedSettings : public ChangedSettings
{
public:
    using Edit = std::function<void(const std::string& name, Setting& row)>;
    EditedSettings(std::string module, Edit edit)
        : ChangedSettings(DatabaseAccess::Get(), std::move(module),
                          [edit = std::move(edit)](const std::string& name, const std::string&, const std::string&,
                                                   const std::string&, Setting& row) { edit(name, row); })
    {
    }
};

} // namespace moduletest
