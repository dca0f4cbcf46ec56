#pragma once
// Test set-up: a master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository (once per test process), and a database access that renames
// module libraries.

#include <vnmod_uf/UFProject.h>

#include <ModuleTestSupport.h>

#include <memory>
#include <string>

namespace uftest
{

inline void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_uf_tests"); }

// Forwards to the installed access, with the library file of chosen module types replaced.
using ModuleFileAccess = moduletest::ForwardingAccess;

// A new project as the module factory would hand it out (id 0, loaded).
std::unique_ptr<UFProject> NewProject();

// Surface water (25 degC, 2 NTU, 1 mg/l TSS, 3 mg/l TOC) with this flow into feed 1 and the design water.
void EnterSurfaceWater(UFProject& project, double flow, const char* waterType = "WT_SURFACE_MFUF");

} // namespace uftest
