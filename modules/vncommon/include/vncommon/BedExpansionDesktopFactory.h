#pragma once

#include <memory>
#include <string>

class BedExpansionI;

// Builds a resin's bed-expansion object from the formula the master catalogue holds for it.
// A resin without a formula gives an object that reports none (expansion 0, text "N/A").
class BedExpansionDesktopFactory
{
public:
    static std::unique_ptr<BedExpansionI> Create(const std::string& resinName);
};
