#pragma once

#include <string>
#include <vector>

class ModuleImageContainer;

// The module types that may be offered for a new tile of a component diagram, from the chaining
// rules of the module finder.
class AvailableModulesByContainer
{
public:
    AvailableModulesByContainer() = default;
    // root: the diagram's first tile (not owned, may be null). The result is sorted and free of
    // duplicates except where every module is offered (then in the finder's order).
    std::vector<std::string> AvailableModules(const ModuleImageContainer* root) const;

    // Sorted union of two lists without duplicates (byte-wise order).
    static std::vector<std::string> Union(std::vector<std::string> a, std::vector<std::string> b);
};
