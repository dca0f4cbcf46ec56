#pragma once

#include "vndb/SociDatabase.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vndb::detail {

// The cells of a loaded row, read as the kind the record field needs. Another kind raises
// std::bad_variant_access with its plain text "bad variant access" (std::get would name its own
// internals instead), as every reader of these errors expects.
template <typename Kind>
const Kind& Cell(const DBRow& row, std::size_t column)
{
    const Kind* value = std::get_if<Kind>(&row.at(column));
    if (!value)
        throw std::bad_variant_access();
    return *value;
}

inline const std::string& Text(const DBRow& row, std::size_t column) { return Cell<std::string>(row, column); }
inline std::int32_t Int(const DBRow& row, std::size_t column) { return Cell<int>(row, column); }
inline double Real(const DBRow& row, std::size_t column) { return Cell<double>(row, column); }
// An integer flag column: true exactly when it holds 1.
inline bool Flag(const DBRow& row, std::size_t column) { return Cell<int>(row, column) == 1; }

// A whole number that arrives as a text cell (a count: a computed column has no declared type),
// read as StringToInt reads it. A text that is no number, or one beyond 32 bits, fails in the
// conversion's own kind and words, followed by the row (from 1) and the column that held it, as a
// value that fails to load is named: the conversion's words alone do not say which cell it was.
inline std::int32_t WholeNumberCell(const DBRow& row, std::size_t column, std::size_t rowNumber,
                                    const char* columnName)
{
    const std::string& text = Text(row, column);
    try {
        return StringToInt(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(LoadFailureText(e.what(), rowNumber, columnName));
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(LoadFailureText(e.what(), rowNumber, columnName));
    }
}

// One record per row, built by `build` in row order.
template <typename Record, typename Fn>
std::vector<Record> Records(const std::vector<DBRow>& rows, Fn&& build)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const DBRow& row : rows)
        records.push_back(build(row));
    return records;
}

// The first column of every row, as text.
inline std::vector<std::string> Texts(const std::vector<DBRow>& rows)
{
    return Records<std::string>(rows, [](const DBRow& r) { return Text(r, 0); });
}

} // namespace vndb::detail
