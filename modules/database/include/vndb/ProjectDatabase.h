#pragma once

// The per-user project database: user parameters, projects and combined projects, folders,
// tools, user compounds, conversion rates and the user water library.
//
// A class with static members only. It holds at most one session, opened by OpenDB and
// keyed by Decrypt, and ended by Close. Every operation first checks that a session is held
// and otherwise throws std::logic_error "No database connection (Project Database).".

#include "vndb/DBObjects.h"
#include "vndb/DBType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SociDatabase;

class ProjectDatabase {
public:
    ProjectDatabase() = delete;

    // Sessions -------------------------------------------------------------------------------

    // Opens a new session on the file (created empty when missing) and replaces the one held.
    // Throws std::logic_error "DB Connection failed to <path>"; the old session then stays.
    static void OpenDB(const std::string& path, const DBType& type);
    // The file of the last OpenDB (empty before the first), for messages that name it.
    static const std::string& GetPath();
    // Selects the AES-128 CBC page cipher and keys the session; an empty key does nothing.
    static void Decrypt(const std::string& key);
    // Closes and discards the session; nothing happens when none is held.
    static void Close();
    // Whether a process other than this one holds a session on the file. Every session holds a
    // shared lock on its file for its whole life (an idle SQLite connection holds none), so a
    // file another program window has open is seen even while it is not writing. Meant for a
    // moment when this process holds no session on the file itself (its own lock would count).
    static bool IsHeldByAnotherProcess(const std::string& path);
    // Whether the session's file no longer stands under its path (renamed over or removed since
    // the session opened it): a write then fails as if the file were read-only, which it is not.
    static bool IsReplacedOnDisk();
    // Writes a consistent copy of the session's database to `target`, taken inside a read
    // transaction: pages another process writes meanwhile never mix into the copy, which opens
    // under the session's key. The copy is written beside the target and renamed over it only when
    // complete, so an earlier file there stays as it was on failure. False with the reason in
    // `error` on failure.
    static bool BackupTo(const std::string& target, std::string& error);

    // Groups several writes: they all take effect on Commit, or none does when the
    // transaction ends without Commit (for example because an exception passes through).
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        struct Impl;
        std::unique_ptr<Impl> m_impl;
    };

    // Several reads from one state of the file, which is locked and checked once for all of
    // them instead of once for each read. No other process can commit meanwhile, so it is held
    // only for a short run of reads; inside an open transaction it does nothing.
    class ReadTogether {
    public:
        ReadTogether();
        ~ReadTogether();
        ReadTogether(const ReadTogether&) = delete;
        ReadTogether& operator=(const ReadTogether&) = delete;

    private:
        bool m_started = false;
    };

    // User parameters -------------------------------------------------------------------------

    // Reads a parameter; on a missing, ambiguous or unreadable parameter the value gets the
    // default. Always returns true.
    static bool GetUserParameter(const std::string& name, int& value, int defaultValue);
    static bool GetUserParameter(const std::string& name, long& value, long defaultValue);
    static bool GetUserParameter(const std::string& name, double& value, double defaultValue);
    static bool GetUserParameter(const std::string& name, std::string& value, const std::string& defaultValue);
    static bool GetUserParameter(const std::string& name, bool& value, bool defaultValue);

    // Called whenever a parameter write is refused, with the parameter's name and the
    // database's message: the writes answer only false, which most callers cannot act on, so the
    // application reports the failure once instead (a damaged, full or read-only file).
    using WriteFailureHandler = std::function<void(const std::string& name, const std::string& error)>;
    static void SetWriteFailureHandler(WriteFailureHandler handler);

    // Writes a parameter with its type word; false when the database refused the write.
    static bool SetUserParameter(const std::string& name, const std::string& value);
    static bool SetUserParameter(const std::string& name, int value);
    static bool SetUserParameter(const std::string& name, long value);
    static bool SetUserParameter(const std::string& name, double value);

    static void CreateKeyForBoolIfNotExistsInUserParams(const std::string& name);
    static bool GetNotShowDialogValue(const std::string& name);
    static void SetNotShowDialogValue(const std::string& name, bool flag);

    // Module projects ---------------------------------------------------------------------------

    static void InsertProject(const DBObjects::ProjectInfo& info);
    static void InsertIntoProjectsData(int pid, const char* data, std::uint32_t size);
    // Writes the header row and the document together: both or neither.
    static void InsertProjectWithData(const DBObjects::ProjectInfo& info, const char* data,
                                      std::uint32_t size);
    // The document followed by one zero byte; size receives its length plus one.
    static std::shared_ptr<char> GetProjectData(int pid, std::uint32_t& size);
    static void DeleteProjectFromDb(int pid);
    // The largest project id plus one (1 on an empty table). A failing query is thrown rather
    // than answered with 1, which would make the next save replace project 1.
    static int GetNextProjectId();

    // Combined projects -------------------------------------------------------------------------

    static void InsertIntoMetaProjects(int dversion, const std::string& moddate, const std::string& prjuuid,
                                       const std::string& prjno, const std::string& prjdate,
                                       const std::string& prjtitle, const std::string& prjsubtitle,
                                       const std::string& prjagent, const std::string& prjstate, int pid);
    static void InsertIntoMetaProjectsData(int pid, const char* data, std::int32_t size);
    // Writes the header row and the structure document together: both or neither.
    static void InsertMetaProjectWithData(int dversion, const std::string& moddate, const std::string& prjuuid,
                                          const std::string& prjno, const std::string& prjdate,
                                          const std::string& prjtitle, const std::string& prjsubtitle,
                                          const std::string& prjagent, const std::string& prjstate, int pid,
                                          const char* data, std::int32_t size);
    static std::shared_ptr<char> GetMetaProjectData(int pid, std::uint32_t& size);
    static void DeleteFromMetaProjects(int pid);
    static void UpdateMetaProjectState(int pid, const std::string& state);
    // As GetNextProjectId: a failing query is thrown.
    static int GetNextMetaProjectId();
    // The stored modification stamp of a combined project (written by every save), nothing when
    // no such project is stored. A save compares it with the stamp the project was loaded with.
    static std::optional<std::string> GetMetaProjectModDate(int pid);
    static int GetIdForUuid(const std::string& uuid);
    static std::vector<int> GetMetaProjectPids(const std::string& prjno, const std::string& prjtitle);
    static bool MetaProjectExists(const std::string& prjno, const std::string& prjtitle, int pid);
    static bool MetaProjectIdExists(int pid);
    // Whether a module project has its header row (its document may outlive it).
    static bool ProjectIdExists(int pid);
    static bool MetaProjectNumberExists(const std::string& prjno);
    static bool MetaProjectWithNumberAndTitleExists(const std::string& prjno, const std::string& prjtitle);

    // The combined projects of a folder (1: of all folders) that contain every search word,
    // sorted by sortKey 0..7 (state, id, number, project date, modification date, title,
    // subtitle, person in charge; any other value: newest project date first).
    static std::vector<DBObjects::ProjectInfo> GetSortedProjectInfo(int folder, int sortKey, bool descending,
                                                                    const std::vector<std::string>& searchWords);

    // Folders ----------------------------------------------------------------------------------

    static void InsertFolder(int fid, const std::string& name, int parent);
    static void UpdateFolderName(int fid, const std::string& name);
    static void UpdateFolderParent(int fid, int parent);
    static void DeleteFolder(int fid);
    static int GetNextFolderId();
    static std::string GetFolderPath(int fid);
    static std::vector<DBObjects::FolderTreeEntry> GetFolderTreeEntries(int rootFid);

    static void InsertIntoFolderProjects(int fid, int pid);
    // fid -1: the project leaves every folder.
    static void DeleteFromFolderProjects(int pid, int fid);
    static int GetProjectRefCount(int pid);
    static long GetProjectsSubfolderCount(int fid);
    // Moves (or copies) the combined projects from source to target in one transaction.
    static void MoveProjectToFolder(int target, int source, const std::vector<long>& references, bool copy);

    static void InsertFolderTools(int fid, int tid);
    static void DeleteToolReference(int tid, int fid);
    static void DeleteToolFolder(int tid);
    static int GetToolRefCount(int tid);
    static long GetToolsSubfolderCount(int fid);
    // Moves (or copies) the tools from source to target in one transaction.
    static void MoveToolToFolder(int target, int source, const std::vector<long>& references, bool copy);

    // Tools -------------------------------------------------------------------------------------

    static DBObjects::Tool GetTool(const std::string& toolkey);
    // fid -1: the tools of every folder.
    static std::vector<DBObjects::Tool> GetToolsInFolder(int fid);
    static void InsertTool(const DBObjects::Tool& tool);
    static void UpdateTool(const DBObjects::Tool& tool);
    static void DeleteTool(int tid);
    static int GetNextToolId();

    // User compounds --------------------------------------------------------------------------

    static DBObjects::Compound GetCompound(int rowid);
    static std::vector<DBObjects::Compound> GetCompounds();
    static std::vector<DBObjects::Compound> GetCompounds(const std::string& element);
    static std::vector<DBObjects::Compound> GetCompounds(const std::string& element, const std::string& searchText,
                                                         const std::string& category);
    static std::vector<std::string> GetCompoundCategories();
    static void InsertOrReplaceCompound(const DBObjects::Compound& compound);
    static void DeleteCompound(int rowid);

    // Conversion rates ----------------------------------------------------------------------------

    static double GetConversionRate(const std::string& currency);
    static bool SetConversionRate(const std::string& currency, double rate);

    // User water library ----------------------------------------------------------------------------

    static std::vector<DBObjects::WaterLibCategory> WaterLib_GetUserCategories();
    static std::vector<DBObjects::WaterLibCountry> WaterLib_GetUserCountries(int categoryId);
    static DBObjects::WaterLibCountry WaterLib_GetUserCountry(const std::string& country);
    static std::vector<DBObjects::WaterLibWater> WaterLib_GetUserWatersByCriteria(const std::vector<int>& criteria);
    static std::vector<DBObjects::WaterLibWater> WaterLib_GetUserWatersByValues(int countryId, const std::string& place,
                                                                               const std::string& waterSource,
                                                                               int waterId);
    static std::vector<DBObjects::WaterLibAttr> WaterLib_GetUserAnalysisById(int waterId);
    static bool WaterLib_SaveUserCountry(int id, const std::string& country);
    static bool WaterLib_SaveUserWater(int waterId, int countryId, const std::string& place,
                                       const std::string& waterSource);
    static bool WaterLib_SaveUserLiquidDetail(int waterId, const std::string& detailName,
                                              const std::string& detailClass, const std::string& label,
                                              const std::string& value, const std::string& unit);
    static bool WaterLib_DeleteUserCountry(int id);
    static bool WaterLib_DeleteUserWater(int id);
    static int GetNextWaterLibCountryId();
    static int GetNextWaterLibWatersId();

private:
    static SociDatabase& Database();
    static std::unique_ptr<SociDatabase> ms_database;
    static std::string ms_path;
};
