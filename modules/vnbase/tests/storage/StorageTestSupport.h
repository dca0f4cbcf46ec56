#pragma once

// Shared set-up of the storage tests: the installation's catalogue, a fresh project database
// per test, data-only steps that carry a generation mark, and a census of what a database
// holds.

#include <vnbase/project/MetaProject.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace storage_test {

std::string DatabaseKey();
// Opens the catalogue once per process.
void OpenCatalogue();
// Copies the project-database template to a new file, opens and keys it; returns its path.
std::filesystem::path FreshProjectDatabase(const std::string& tag);
// Opens an existing project database (the session of the process moves to it).
void OpenProjectDatabase(const std::filesystem::path& path);

// A data-only step of the module type whose details say which generation wrote it.
ModuleProjectHandle MarkedStep(const std::string& type, long generation);
long GenerationOf(const Project& step);

// What a combined project looked like when read back from the database.
struct StoredProject {
    int pid = 0;
    std::string number;
    std::string title;
    std::vector<std::string> types;
    std::vector<long> generations;
};

// Every combined project that the database holds, with the problems found: a header row
// without folder link (a row no list shows), a project that does not load, a module-project
// row no combined project refers to, or a step whose row is missing.
struct Census {
    std::map<std::string, std::vector<StoredProject>> byNumber;
    std::vector<std::string> problems;
};
Census TakeCensus();

} // namespace storage_test
