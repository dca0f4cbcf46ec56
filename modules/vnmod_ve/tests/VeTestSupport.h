#pragma once
// Test set-up: the master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository, and a new demineralization project with a typical feed.

#include <vnmod_ve/VEProject.h>

#include <ModuleTestSupport.h>
#include <vnproject/DatabaseAccess.h>

#include <map>
#include <memory>
#include <string>

namespace vetest
{

// Opens both databases once per process (the first call builds them).
inline void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_ve_tests"); }

// Forwards to the installed access; module rows can name another library file.
using ModuleFileAccess = moduletest::ForwardingAccess;

// A new project as the module factory hands it out (id 0, loaded).
std::unique_ptr<iex::ve::VEProject> NewProject();

// Enters a brackish well water into feed 1 (mg/l) with its flow, and the plant flow and run time;
// `factor` scales every ion (a harder or softer water of the same make-up).
void EnterFeed(iex::ve::VEBaseProject& project, double flow, double runTime, double factor = 1.0);

// The sample line: weak and strong cation and anion resins in two filters each, counter-current
// regenerated, a decarbonator between the sides, 100 m3/h for 12 h of the brackish well water.
void SetUpSampleLine(iex::ve::VEProject& project);

// The regeneration processes of a side, and whether each backwashes the bed in its own filter
// ("GG", "GS") and so works out a backwash velocity.
struct BackwashProcess
{
    const char* process;
    bool backwashed;
};
inline constexpr BackwashProcess kBackwashProcesses[] = {
    {"GG", true}, {"GS", true}, {"UC", false}, {"WS", false}, {"RB", false}};

// Expects the backwash velocity of a step's first resin ("stepcomp/v.bw") to be the one worked
// out from its bed expansion: above 0, and, times the module's safety factor at the step's
// backwash temperature, expanding the bed just into the freeboard ratio its vessel leaves (which
// must be at least `minFreeboard` %).
void ExpectBackwashFillsFreeboard(iex::ve::VEBaseProject& project, int step, double minFreeboard);

} // namespace vetest
