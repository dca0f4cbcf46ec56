#pragma once
// Test set-up of the check: new check projects on the demineralization tests' databases, a harder
// water, and the sample line (a line the demineralization module designs for the well water,
// installed and rated on a harder one).

#include <vnmod_vec/VECProject.h>

#include <memory>

namespace vectest
{

// A new check project as the module factory hands it out (id 0, loaded).
std::unique_ptr<iex::vec::VECProject> NewCheck();

// Scales every ion of feed 1: a harder water of the same make-up.
void ScaleFeed(iex::ve::VEBaseProject& project, double factor);

// The sample check: the strong-acid cation and strong-base anion line the demineralization
// module designs for the well water at 50 m3/h and 16 h, installed with those volumes in vessels of
// the designed diameters, cylinder heights and inert layers, and rated on a water one and a half
// times as hard.
// Not yet rated.
std::unique_ptr<iex::vec::VECProject> NewSampleCheck();

// A new check of a line with polisher in the arrangement `cation`/`anion` (the new check's own
// where empty), on the well water at 50 m3/h, every resin installed with 1 000 l. Not yet rated.
std::unique_ptr<iex::vec::VECProject> NewInstalledLineWithPolisher(const char* cation = "", const char* anion = "");

// A multistep vessel on the well water at 40 m3/h whose cation, anion and polishing chambers hold
// 5 200, 7 300 and 900 l. Not yet rated.
std::unique_ptr<iex::vec::VECProject> NewVessel();
// The project's arrangement turned into that vessel.
void InstallVessel(iex::vec::VECProject& project);

} // namespace vectest
