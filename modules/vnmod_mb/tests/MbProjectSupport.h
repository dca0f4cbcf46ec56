#pragma once
// Test set-up: the master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository, and a new mixed-bed project fed with the water of a two-bed line.

#include <vnmod_mb/MBProject.h>

#include <ModuleTestSupport.h>
#include <vnproject/DatabaseAccess.h>

#include <memory>

namespace mbproj
{

inline void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_mb_tests"); }

using ModuleFileAccess = moduletest::ForwardingAccess;

// A new project as the module factory hands it out (id 0, loaded), of the given design kind,
// logging to the given logger (none by default), with the catalogue's default resins of the kind
// chosen as the resins page chooses them.
std::unique_ptr<iex::mb::MBProject> NewProject(const char* kind = "MB", const LoggerRef& logger = LoggerRef());

// The same as the factory hands it out: no resin chosen, no flow or run time.
std::unique_ptr<iex::mb::MBProject> NewBareProject(const char* kind = "MB");


// The treated water of a cation/anion two-bed line: a little sodium and silica slip, traces of
// chloride and carbon dioxide (mg/l), with the plant flow and run time.
void EnterTwoBedWater(iex::mb::MBProject& project, double flow, double runTime);

// A number of the project's details by key and indices.
inline double D(const iex::mb::MBProject& p, const char* key, int s = -1, int f = -1, int c = -1, int k = -1)
{
    return p.GetDouble(key, s, f, c, k);
}

// A new mixed bed behind a two-bed line of 50 m3/h and 168 h, designed.
inline std::unique_ptr<iex::mb::MBProject> DesignedMixedBed()
{
    auto p = NewProject();
    EnterTwoBedWater(*p, 50.0, 168.0);
    p->CalculateDesign();
    return p;
}

} // namespace mbproj
