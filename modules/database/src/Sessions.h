#pragma once

#include "vndb/DBType.h"
#include "vndb/SociDatabase.h"

#include <memory>
#include <string>

namespace vndb::detail {

// A new, connected session on path with the back end of type. Any failure becomes
// std::logic_error "DB Connection failed to <path>".
std::unique_ptr<SociDatabase> OpenSession(const std::string& path, DBType type);

// The cipher library's key pragma with key as an SQL string literal. Pragmas take no bound
// parameters, so the key is quoted here (single quotes doubled).
std::string KeyPragma(const std::string& key);

// Runs the key pragma on db. A failure is reported without the statement: the library's own
// text quotes it, and with it the key, into every log the failure reaches.
void ApplyKey(SociDatabase& db, const std::string& key);

} // namespace vndb::detail
