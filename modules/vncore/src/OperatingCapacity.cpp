/*
 * Computes an operating capacity as a product of factors, where a factor is a formula or a table
 * evaluated at one named parameter. The factory reads parameters and definitions from a source and
 * wraps the definitions in one evaluable interface; the constructor then checks that the names fit
 * together. Callers set the parameter values and call Calculate. Models from the master catalogue
 * are kept per thread and handed out as copies, so a caller's values do not reach the kept model.
 */
#include <vncore/OperatingCapacity.h>

#include <vncore/KeptCatalogue.h>

#include <map>
#include <stdexcept>

namespace iex
{

namespace
{

const char* const kParameterMissing = "parameter for operating capacity calculation is not available";

} // namespace

// A model without factors is accepted with or without parameters. Otherwise the name of every
// factor must be in the map, even if its object is null.
OperatingCapacity::OperatingCapacity(ParameterMap parameters, FactorList factors)
    : m_parameters(std::move(parameters)), m_factors(std::move(factors))
{
    if (m_factors.empty())
        return;
    if (m_parameters.empty())
        throw std::runtime_error(kParameterMissing);
    for (const auto& factor : m_factors)
        if (m_parameters.find(factor.second) == m_parameters.end())
            throw std::runtime_error(kParameterMissing);
}

// Without parameters the call does nothing; otherwise an unknown name throws instead of adding an
// entry that no factor reads.
void OperatingCapacity::SetParameter(const std::string& name, double value)
{
    if (m_parameters.empty())
        return;
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw std::runtime_error("parameter: " + name + " doesn't exist");
    it->second = value;
}

// No factors gives 0, not the empty product 1. Factor values of 0.9 and 1.1 give 0.99, and a
// single factor of 0 makes the whole capacity 0.
double OperatingCapacity::Calculate()
{
    if (m_factors.empty())
        return 0.0;
    double product = 1.0;
    for (const auto& [object, parameter] : m_factors)
    {
        const double x = m_parameters[parameter]; // a missing name joins the map with 0
        if (object)
            product *= object->Evaluate(x);
    }
    return product;
}

namespace
{

OperatingCapacity BuildOperatingCapacity(const OperatingCapacitySource& source, const std::string& moduleType,
                                         const std::string& functionName, const std::string& regenerant,
                                         const std::string& resin, const std::string& process)
{
    OperatingCapacity::ParameterMap parameters = source.GetOCRelevantParameter(moduleType);
    const auto definitions = source.GetMathExpressions(moduleType, functionName, regenerant, resin, process);
    OperatingCapacity::FactorList factors;
    factors.reserve(definitions.size());
    for (const auto& [definition, parameter] : definitions)
    {
        std::shared_ptr<Evaluable::EvaluableTrait> object;
        // The flag alone decides which part of the definition is read: the formula fields or the
        // table points.
        if (definition.isformula)
            object = std::make_shared<Evaluable::EvaluableObject<MathExpression>>(MathExpression(definition));
        else
            object = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
                InterpolatingTabular(definition.tabular));
        factors.emplace_back(std::move(object), parameter);
    }
    return OperatingCapacity(std::move(parameters), std::move(factors));
}

// The models built from the master catalogue, per catalogue generation. A copy of a kept model
// has parameters of its own and shares the formula and table objects, whose value depends on
// the argument alone; a formula object is not safe to evaluate from two threads at once, so
// each thread keeps models of its own.
struct KeptModels
{
    std::uint64_t generation = 0;
    std::map<std::string, OperatingCapacity, std::less<>> models;
};

} // namespace

OperatingCapacity MakeOperatingCapacity(const OperatingCapacitySource& source, const std::string& moduleType,
                                        const std::string& functionName, const std::string& regenerant,
                                        const std::string& resin, const std::string& process)
{
    // Sources are told apart by address. The key below does not name the source, so another source
    // is read anew on each call and its models are not kept.
    if (&source != &MasterCatalogueSource())
        return BuildOperatingCapacity(source, moduleType, functionName, regenerant, resin, process);
    thread_local KeptModels kept;
    // Read before a model is built, so a model is filed under the generation that was current when
    // its build began.
    const std::uint64_t generation = catalogue::Generation();
    if (generation != kept.generation)
    {
        kept.models.clear();
        kept.generation = generation;
    }
    std::string key = catalogue::Key({moduleType, functionName, regenerant, resin, process});
    auto it = kept.models.find(key);
    // The model is built before it is inserted: if building throws, nothing is kept and the next
    // call tries again.
    if (it == kept.models.end())
        it = kept.models
                 .emplace(std::move(key),
                          BuildOperatingCapacity(source, moduleType, functionName, regenerant, resin, process))
                 .first;
    return it->second;
}

} // namespace iex

iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& functionName,
                                             const std::string& regenerant, const std::string& resin,
                                             const std::string& process)
{
    return iex::MakeOperatingCapacity(iex::MasterCatalogueSource(), moduleType, functionName, regenerant,
                                      resin, process);
}

// Without a function name the function "nk" is used.
iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& regenerant,
                                             const std::string& resin, const std::string& process)
{
    return MakeOperatingCapacity(moduleType, "nk", regenerant, resin, process);
}
