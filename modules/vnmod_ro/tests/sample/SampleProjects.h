#pragma once
// The sample projects that the master catalogue ships besides the reverse-osmosis one: one per
// process module, each a new project of its module with a typical feed, calculated and stored as
// a user's project would be. The generator and the import test share this table.

#include <vnproject/Project.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace samples
{

struct ModuleSample
{
    const char* moduleType;
    const char* number;
    const char* title;
    const char* subtitle;
    // A new project of the module with the sample's inputs entered, not yet calculated.
    std::function<std::unique_ptr<Project>()> create;
    // Runs the module's calculation as its pages do; an empty text when it succeeded.
    std::function<std::string(Project&)> calculate;
    // Opens a stored project of the module (loaded).
    std::function<std::unique_ptr<Project>(int projectId)> open;
    // A result that shows the design was made (a volume, a module count, a pressure), and its name.
    const char* resultName;
    std::function<double(const Project&)> result;
};

// Opens the catalogue and project databases the samples are made and read in.
void OpenDatabases();

// The samples in the order they are stored after the reverse-osmosis one.
const std::vector<ModuleSample>& ModuleSamples();

} // namespace samples
