#pragma once
// The water-analysis records and their calculations in one include.

#include <vncore/FeedRecords.h>
#include <vncore/IonTable.h>
#include <vncore/Ions.h>
#include <vncore/Liquid.h>
#include <vncore/Temperature.h>
