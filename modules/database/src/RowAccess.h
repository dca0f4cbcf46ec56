#pragma once

#include "vndb/SociDatabase.h"

#include <cstdint>
#include <string>

namespace vndb::detail {

// The cells of a loaded row, read as the kind the record field needs; another kind raises
// std::bad_variant_access.
inline const std::string& Text(const DBRow& row, std::size_t column) { return std::get<std::string>(row.at(column)); }
inline std::int32_t Int(const DBRow& row, std::size_t column) { return std::get<int>(row.at(column)); }
inline double Real(const DBRow& row, std::size_t column) { return std::get<double>(row.at(column)); }
// An integer flag column: true exactly when it holds 1.
inline bool Flag(const DBRow& row, std::size_t column) { return std::get<int>(row.at(column)) == 1; }

} // namespace vndb::detail
