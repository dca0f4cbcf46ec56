#pragma once

#include <vnproject/DBRecords.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The project library reaches both databases only through this interface. The default
// implementation forwards to the database library; a program or a test may install another one
// (for example an in-memory catalogue). Every master-data reader of the default throws
// std::logic_error("No database connection.") when the database library is not there.
class DatabaseAccess
{
public:
    virtual ~DatabaseAccess() = default;

    // Master database
    virtual std::vector<DBObjects::Attribute> GetAttributes(const std::string& moduleType,
                                                            const std::string& className) = 0;
    virtual Setting GetSetting(const std::string& mtype, const std::string& processId,
                               const std::string& resin, const std::string& regId,
                               const std::string& vname) = 0;
    virtual Setting GetResinSettingD(const std::string& mtype, const std::string& processId,
                                     const std::string& resin, const std::string& regId,
                                     const std::string& vname) = 0;
    virtual DBObjects::LiquidSetting GetLiquidSetting(const std::string& moduleType, int liquidType,
                                                      const std::string& name) = 0;
    virtual std::vector<DBObjects::Unit> GetUnits(const std::string& utsid, const std::string& unitid,
                                                  const std::string& unit) = 0;
    virtual std::vector<DBObjects::Module> GetModules(bool selectableOnly) = 0;
    virtual std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& moduleType) = 0;
    virtual std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string& moduleType) = 0;
    virtual std::vector<DBObjects::RegSeqDirection>
    GetRegSeqStepDirections(const std::string& moduleType) = 0;
    virtual std::vector<std::string> GetResinNames() = 0;
    virtual double GetPressureDropCoefficient(const std::string& resin) = 0;
    virtual std::string GetDetailValueReplacement(const std::string& id) = 0;

    // Project database
    virtual bool GetUserParameter(const std::string& name, std::string& value,
                                  const std::string& defaultValue) = 0;
    virtual int GetNextProjectId() = 0;
    virtual std::vector<char> GetProjectData(int pid) = 0;
    // Stores the summary row and the blob of one project as one unit: either both are written
    // or neither is. Errors are thrown to the caller.
    virtual void StoreProject(const DBObjects::ProjectInfo& info, const char* data, unsigned size) = 0;
    virtual void DeleteProjectFromDb(int pid) = 0;
    virtual void DeleteFromFolderProjects(int pid, int fid) = 0;

    // True when the catalogue rows served by this access cannot change while it is installed,
    // so that the project library may keep what it has read (the attribute groups). The
    // database library's catalogue is read-only while the program runs; accesses that serve
    // changeable rows keep the default.
    virtual bool IsCatalogueFixed() const { return false; }

    // The access in force (the database library's unless another was installed).
    static DatabaseAccess& Get();
    // Installs another access; null restores the default. The caller keeps ownership.
    // Whatever was kept of the previous catalogue is dropped.
    static void Install(DatabaseAccess* access);
    // Drops whatever was kept of the catalogue. Call it after the master database has been
    // opened again (on another file or with other content).
    static void ForgetCatalogue();
    // Changes whenever kept catalogue data has to be dropped (Install, ForgetCatalogue).
    static std::uint64_t GetCatalogueGeneration();
};
