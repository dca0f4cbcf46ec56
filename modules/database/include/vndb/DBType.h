#pragma once

#include <cstdint>

// Back end of a database session. Only SQLITE3 and EMPTY can be opened; the values in
// between are reserved and refused by OpenDB.
enum class DBType : std::int32_t {
    SQLITE3 = 0,
    RESERVED1 = 1,
    RESERVED2 = 2,
    RESERVED3 = 3,
    RESERVED4 = 4,
    RESERVED5 = 5,
    // A session that touches no file: statements run without effect and reads return no rows.
    EMPTY = 6,
};
