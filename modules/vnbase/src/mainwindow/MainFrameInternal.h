#pragma once

// What the main window's sources share: the database key the project database is opened and its
// backups are checked with, and the user parameters read from it.

#include <vndb/ProjectDatabase.h>

#include <string>

namespace mainframe_internal {

inline std::string& DatabaseKey()
{
    static std::string key;
    return key;
}

// The key backups are written under: the database key, also while the session works under a
// data folder's key of an earlier version for one start.
inline std::string& BackupKey()
{
    static std::string key;
    return key;
}

inline std::string UserText(const std::string& name, const std::string& def = "")
{
    std::string value;
    ProjectDatabase::GetUserParameter(name, value, def);
    return value;
}

} // namespace mainframe_internal
