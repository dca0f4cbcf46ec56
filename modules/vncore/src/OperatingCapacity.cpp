#include <vncore/OperatingCapacity.h>

#include <stdexcept>

namespace iex
{

namespace
{

const char* const kParameterMissing = "parameter for operating capacity calculation is not available";

} // namespace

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

void OperatingCapacity::SetParameter(const std::string& name, double value)
{
    if (m_parameters.empty())
        return;
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw std::runtime_error("parameter: " + name + " doesn't exist");
    it->second = value;
}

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

OperatingCapacity MakeOperatingCapacity(const OperatingCapacitySource& source, const std::string& moduleType,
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
        if (definition.isformula)
            object = std::make_shared<Evaluable::EvaluableObject<MathExpression>>(MathExpression(definition));
        else
            object = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
                InterpolatingTabular(definition.tabular));
        factors.emplace_back(std::move(object), parameter);
    }
    return OperatingCapacity(std::move(parameters), std::move(factors));
}

} // namespace iex

iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& functionName,
                                             const std::string& regenerant, const std::string& resin,
                                             const std::string& process)
{
    return iex::MakeOperatingCapacity(iex::MasterCatalogueSource(), moduleType, functionName, regenerant,
                                      resin, process);
}

iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& regenerant,
                                             const std::string& resin, const std::string& process)
{
    return MakeOperatingCapacity(moduleType, "nk", regenerant, resin, process);
}
