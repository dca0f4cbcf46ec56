#pragma once
// Test set-up: the master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository, and a new softening project with a typical feed.

#include <vnmod_sd/SDProject.h>

#include <ModuleTestSupport.h>
#include <vnproject/DatabaseAccess.h>

#include <map>
#include <memory>
#include <string>

namespace sdproj
{

// Opens both databases once per process (the first call builds them).
inline void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_sd_tests"); }

// Forwards to the installed access; module rows can name another library file.
using ModuleFileAccess = moduletest::ForwardingAccess;

// A new project as the module factory hands it out (id 0, loaded), with the catalogue's default
// resin chosen for each step (see ChooseDefaultResins).
std::unique_ptr<iex::sd::SDProject> NewProject();

// The same as the module factory hands it out: no resin chosen.
std::unique_ptr<iex::sd::SDProject> NewBareProject();

// Each step of the line given the catalogue's default resin of its kind and process (the first
// offered where none is marked the default), as the engineer picks it on the resins page.
void ChooseDefaultResins(iex::sd::SDProject& project);

// Enters a brackish well water into feed 1 (mg/l) with its flow, and the plant flow and run time.
void EnterFeed(iex::sd::SDProject& project, double flow, double runTime);

} // namespace sdproj
