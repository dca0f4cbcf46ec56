#pragma once

#include "vndb/DBObjects.h"
#include "vndb/SociDatabase.h"

namespace vndb::detail {

// One membrane element from a row of the element list: nine text cells, the five numeric ones
// converted. Every cell is checked to be text before any is converted.
DBObjects::ROElement ROElementFromRow(const DBRow& row);

} // namespace vndb::detail
