#pragma once
// Test set-up: the master catalogue and a project database built as plain SQLite files from the
// SQL sources of the repository, and closed-circuit projects as the module factory hands them out.

#include <vnmod_vozi/VOZIProject.h>

#include <memory>

namespace vozitest {

void OpenDatabases();
// A new project (id 0, loaded).
std::unique_ptr<VOZIProject> NewProject();
// Brackish well water of about 1700 mg/l (with its dissolved CO2) as the feed (liquids 1 and 0), 20 m3/h of permeate at
// 90 % recovery in 4 vessels of 6 elements.
void EnterBrackishDesign(VOZIProject& project);
// Sequence, flows, design run, pump operating points and power.
void CalculateAll(VOZIProject& project);

} // namespace vozitest
