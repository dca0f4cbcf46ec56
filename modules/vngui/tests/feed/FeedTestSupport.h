#pragma once
// Shared helpers of the feed composition tests: a small periodic-system table and compounds
// built on it.

#include <vngui/feed/ChemicalFormulaParser.h>
#include <vngui/feed/Compound.h>

#include <memory>
#include <string>
#include <vector>

namespace feedtest
{

std::vector<Element> ElementTable();
std::unique_ptr<ChemicalFormulaParser> MakeParser();
Compound MakeCompound(const std::string& name, const std::string& formula, int conjugate = 0, int valency = 1,
                      double pKa = 0.0);

// Runs queued events.
void Pump();

} // namespace feedtest
