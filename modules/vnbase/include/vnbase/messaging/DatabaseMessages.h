#pragma once

// The user's words for a failure of a database file: what happened (another program window is
// writing, the disk is full, the file or its folder is read-only, the file is damaged) and which
// file, never the statement that failed with its values (those go to the log only).

#include <vndb/DatabaseFailure.h>

#include <wx/string.h>

#include <exception>
#include <string>

namespace database_messages {

// The text for a failure of the file at path; empty for DatabaseFailure::None. `words` are the
// database's own short words for an I/O failure ("disk I/O error"), shown in brackets.
wxString Describe(vndb::DatabaseFailure failure, const std::string& path, const std::string& words = std::string());

// The text for an exception of the database layer; empty when it does not come from the
// database (a programming error, a missing row).
wxString Describe(const std::exception& error, const std::string& path);

// The refusal of a save that would overwrite what another window stored since the project
// was opened.
wxString SavedElsewhere();

} // namespace database_messages
