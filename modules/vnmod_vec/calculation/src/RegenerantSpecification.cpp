/*
 * Turns a regenerant dose given as a level, a solution volume or a total into all three forms. The
 * specification parsed from text picks the one given figure that is read; the total in kg links
 * the other two.
 */
#include <vnveccalc/RegenerantSpecification.h>

namespace iex::vec
{

RegenerantSpecification ParseRegenerantSpecification(const std::string& text)
{
    if (text == "specific")
        return RegenerantSpecification::Specific;
    if (text == "volume")
        return RegenerantSpecification::Volume;
    // Every other text, an empty one included, counts as an amount.
    return RegenerantSpecification::Amount;
}

RegenerantQuantities ApplyRegenerantSpecification(RegenerantSpecification specification,
                                                  const RegenerantQuantities& given, double c, double rho,
                                                  double V)
{
    auto solutionOf = [&](double total) { return c > 0.0 && rho > 0.0 ? total * 100.0 / c / rho : 0.0; };
    auto levelOf = [&](double total) { return V > 0.0 ? total * 1000.0 / V : 0.0; };
    RegenerantQuantities q;
    switch (specification)
    {
    case RegenerantSpecification::Specific:
        q.level = given.level;
        // 1000 l of resin at 60 g/l take 60 kg; at 30 % and density 1.2 that makes 60 * 100 / 30 /
        // 1.2 = 166.7 l of solution.
        q.total = V * given.level / 1000.0;
        q.solutionVolume = solutionOf(q.total);
        break;
    case RegenerantSpecification::Volume:
        q.solutionVolume = given.solutionVolume;
        q.total = rho * given.solutionVolume * c / 100.0;
        q.level = levelOf(q.total);
        break;
    case RegenerantSpecification::Amount:
        q.total = given.total;
        q.solutionVolume = solutionOf(q.total);
        q.level = levelOf(q.total);
        break;
    }
    return q;
}

} // namespace iex::vec
