#pragma once

#include "vndb/SociDatabase.h"

namespace vndb::detail {

// A SOCI back end that touches no file: every statement runs without effect, every read returns
// no rows, and blobs are refused with "BLOBs are not supported.".
const soci::backend_factory& EmptyBackendFactory();

} // namespace vndb::detail
