#pragma once

// Plain records of the database layer used by the project library.
#include <vndb/DBObjects.h>
