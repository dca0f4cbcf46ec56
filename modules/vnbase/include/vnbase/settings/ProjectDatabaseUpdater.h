#pragma once
// Brings the user's project database up to the schema version the installed catalogue expects,
// by running the catalogue's upgrade scripts ("dbupgrade<N>") in ascending order.

#include <vnbase/scripting/ScriptEngine.h>

#include <memory>
#include <string>

class ProjectDatabaseUpdater
{
public:
    ProjectDatabaseUpdater() = delete;

    enum class Outcome
    {
        NothingToDo, // the project database was already at (or beyond) the catalogue's version
        Upgraded,    // every script that exists ran without error
        Failed,      // a script failed: the database was put back as it was before the upgrade
    };

    // Runs the scripts from the project database's version + 1 up to the catalogue's version on
    // `engine` (which is destroyed before returning). Each script gets arg[0] = "<name>.lua" and
    // arg[1] = `databasePath`. Before the first script a copy of the database is taken; when a
    // script fails, no further script runs and the copy is written back, so a half-upgraded
    // database is never left behind. With `restoreLayout` set, a database older than version 2
    // also asks for the default window layout ("restore_layout" = "Y").
    // Throws std::invalid_argument / std::out_of_range for a version text that is not a number,
    // and std::runtime_error when a failed upgrade could not be undone.
    static Outcome Update(const std::string& databasePath, bool restoreLayout,
                          std::unique_ptr<IScriptEngine> engine);

    // "dbupgrade" followed by the version in decimal.
    static std::string GetUpdateScript(long version);
    // master, user: the versions as Update reads them (master at least 1).
    static void ReadDatabaseVersions(long& master, long& user);
};

// Whether the installation may be used: the project database can carry the mark that the
// installation must be updated first (user parameter "update_required" = "Y").
class CheckInstallation
{
public:
    CheckInstallation() = delete;
    enum Result
    {
        NoResult = 0,
        Current = 1,
        UpdateRequired = 2,
    };
    static Result Check();

private:
    static bool CheckUpdateRequired(Result& result);
};
