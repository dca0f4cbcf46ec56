#pragma once

#include <map>
#include <string>
#include <vector>

struct ModuleOut
{
    std::vector<std::string> productWater;
    std::vector<std::string> wasteWater;
};

// The fixed rules of which module types may be chained with which in a combined water project.
class AvailableModuleFinder
{
public:
    AvailableModuleFinder();
    std::vector<std::string> AllModules() const { return m_all; }
    std::vector<std::string> GetPossiblePredecessor(const std::string& moduleType) const;
    ModuleOut GetPossibleSuccessor(const std::string& moduleType) const;

private:
    std::vector<std::string> m_all;
    std::map<std::string, std::vector<std::string>> m_predecessors;
    std::map<std::string, ModuleOut> m_successors;
};
