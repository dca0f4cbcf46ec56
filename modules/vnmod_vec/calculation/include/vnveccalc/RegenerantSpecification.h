#pragma once
// How the regenerant of an installed line is given: as a level per litre of the dosed resin, as
// the volume of the solution as supplied, or as the total amount per regeneration. Each form
// gives the other two for the resin the step doses.

#include <string>

namespace iex::vec
{

enum class RegenerantSpecification
{
    Specific = 1, // g per litre of resin ("step/rmb")
    Volume = 2,   // litres of the solution as supplied ("step/vol.d")
    Amount = 3    // kg of pure chemical per regeneration ("step/rb.ges")
};

// "specific" and "volume" name the first two; any other text the total amount.
RegenerantSpecification ParseRegenerantSpecification(const std::string& text);

struct RegenerantQuantities
{
    double level = 0.0;          // g/l of the dosed resin
    double solutionVolume = 0.0; // l of the solution as supplied
    double total = 0.0;          // kg of pure chemical
};

// given: the entered figures (only the one the specification names is read); concentration:
// the solution as supplied, % by weight; density: that solution's, kg/l; resinVolume: the
// resin the regenerant is dosed on, litres. Divisions by a zero concentration, density or
// volume give 0 for the figure concerned.
RegenerantQuantities ApplyRegenerantSpecification(RegenerantSpecification specification,
                                                  const RegenerantQuantities& given, double concentration,
                                                  double density, double resinVolume);

} // namespace iex::vec
