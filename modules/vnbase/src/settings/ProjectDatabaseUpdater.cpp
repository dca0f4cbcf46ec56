#include <vnbase/settings/ProjectDatabaseUpdater.h>

#include "scripting/ScriptDatabase.h"

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace
{
// The leading (optionally signed) decimal number of the text, as a 32-bit value.
long ParseVersion(const std::string& text)
{
    long value = 0;
    try
    {
        value = std::stol(text);
    }
    // The bare "stol" of the library would tell the user nothing.
    catch (const std::out_of_range&)
    {
        throw std::out_of_range("version number out of range: " + text);
    }
    catch (const std::exception&)
    {
        throw std::invalid_argument("The database version \"" + text + "\" is not a number.");
    }
    if (value < INT_MIN || value > INT_MAX)
        throw std::out_of_range("version number out of range: " + text);
    return value;
}

void LogDebug(const wxString& text, const char* function)
{
    wxLogger(wxLOG_Debug, __FILE__, __LINE__, function, wxLOG_COMPONENT).Log("%s", text);
}

void LogError(const wxString& text, const char* function)
{
    wxLogger(wxLOG_Error, __FILE__, __LINE__, function, wxLOG_COMPONENT).Log("%s", text);
}

// A copy of the project database beside it, removed with the object.
class UpgradeBackup
{
public:
    explicit UpgradeBackup(const std::string& database)
        : m_database(database), m_backup(database + ".upgrade-" + std::to_string(::getpid()) + ".bak")
    {
        std::error_code ignored;
        std::filesystem::remove(m_backup, ignored);
        std::string error;
        if (!scriptdb::CopyDatabase(m_database, m_backup, LuaUtil::GetDatabaseKey(), error))
            throw std::runtime_error("The project database could not be saved before the upgrade: " + error);
    }
    ~UpgradeBackup()
    {
        std::error_code ignored;
        std::filesystem::remove(m_backup, ignored);
    }
    UpgradeBackup(const UpgradeBackup&) = delete;
    UpgradeBackup& operator=(const UpgradeBackup&) = delete;

    // Writes the saved pages back through SQLite, so that open connections see the old state.
    void Restore() const
    {
        std::string error;
        if (!scriptdb::CopyDatabase(m_backup, m_database, LuaUtil::GetDatabaseKey(), error))
            throw std::runtime_error("The project database could not be restored after a failed upgrade: " +
                                     error + " (a copy is kept in " + m_backup + ")");
    }
    void Keep() { m_backup.clear(); }

private:
    std::string m_database;
    std::string m_backup;
};
} // namespace

std::string ProjectDatabaseUpdater::GetUpdateScript(long version)
{
    return "dbupgrade" + std::to_string(version);
}

void ProjectDatabaseUpdater::ReadDatabaseVersions(long& master, long& user)
{
    master = ParseVersion(MasterDatabase::GetGlobalParameter("db_version").pvalue);
    std::string userText;
    ProjectDatabase::GetUserParameter("db_version", userText, std::string("1"));
    user = ParseVersion(userText);
    if (master < 1)
        master = 1;
}

ProjectDatabaseUpdater::Outcome ProjectDatabaseUpdater::Update(const std::string& databasePath,
                                                               bool restoreLayout,
                                                               std::unique_ptr<IScriptEngine> engine)
{
    long master = 1;
    long user = 1;
    ReadDatabaseVersions(master, user);

    Outcome outcome = Outcome::NothingToDo;
    if (user < master)
    {
        std::unique_ptr<UpgradeBackup> backup;
        for (long version = user + 1; version <= master; ++version)
        {
            const std::string name = GetUpdateScript(version);
            const std::string code = MasterDatabase::GetScript(name);
            if (code.empty())
                continue;
            if (!backup)
                backup = std::make_unique<UpgradeBackup>(databasePath);
            wxArrayString args;
            args.Add(wxString::FromUTF8(name + ".lua"));
            args.Add(wxString::FromUTF8(databasePath));
            const int rc = engine->DoString(wxString::FromUTF8(code), wxString::FromUTF8(name), args);
            if (rc == 0)
            {
                outcome = Outcome::Upgraded;
                continue;
            }
            LogDebug(wxString::Format("Database upgrade to version %ld failed. RC=%d", version, rc),
                     "RunUpdateScript");
            // Later scripts build on this one: running them now would damage the database.
            // Close the scripts' connections first, then put the saved state back.
            engine.reset();
            try
            {
                backup->Restore();
            }
            catch (...)
            {
                backup->Keep();
                throw;
            }
            LogError(
                wxString::Format("The project database could not be upgraded to version %ld and was left "
                                 "at its previous version.",
                                 version),
                "Update");
            outcome = Outcome::Failed;
            break;
        }
    }
    // Only a database that is really brought up from before version 2 asks for the default
    // layout; one that has nothing to upgrade would otherwise lose the user's layout every start.
    if (restoreLayout && user < 2 && user < master)
        ProjectDatabase::SetUserParameter("restore_layout", std::string("Y"));
    return outcome;
}

CheckInstallation::Result CheckInstallation::Check()
{
    Result result = NoResult;
    if (CheckUpdateRequired(result))
        return Current;
    return result;
}

bool CheckInstallation::CheckUpdateRequired(Result& result)
{
    std::string value;
    ProjectDatabase::GetUserParameter("update_required", value, std::string());
    if (value == "Y")
    {
        result = UpdateRequired;
        return false;
    }
    return true;
}
