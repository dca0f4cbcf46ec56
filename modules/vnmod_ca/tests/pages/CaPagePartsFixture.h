#pragma once
// What the tests of the chlor-alkali pages' parts share: their suite on the shared page fixture,
// and the factors of the US units the regeneration figures are checked in.
#include "CaPageFixture.h"

#include <vndb/MasterDatabase.h>
#include <vngui/app/ImageLoader.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/IEXProject.h>
#include <vnproject/ProjectFactory.h>

#include <wx/eventfilter.h>

#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <set>

// The parts' tests as a suite of their own, on the shared fixture.
class CaPageParts : public CaPages
{
};

constexpr double kPoundsPerKilogram = 2.2046226218;
constexpr double kGallonsPerCubicMetre = 264.172052;
