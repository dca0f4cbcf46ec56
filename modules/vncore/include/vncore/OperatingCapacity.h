#pragma once
// Operating capacity of an ion-exchange resin: the product of correction factors, each a
// formula or table of one named design parameter, configured in the master catalogue.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vncore/Evaluable.h>
#include <vncore/ExpressionDefinition.h>

namespace iex
{

class OperatingCapacity
{
public:
    using ParameterMap = std::map<std::string, double>;
    using Factor = std::pair<std::shared_ptr<Evaluable::EvaluableTrait>, std::string>;
    using FactorList = std::vector<Factor>;

    OperatingCapacity() = default;
    // Throws std::runtime_error("parameter for operating capacity calculation is not available")
    // when there are factors and a factor's parameter is not a key of the map.
    OperatingCapacity(ParameterMap parameters, FactorList factors);

    // No effect on a model without parameters; throws std::runtime_error
    // ("parameter: <name> doesn't exist") for a name that is not a key.
    void SetParameter(const std::string& name, double value);
    // 0 without factors; otherwise the product of the factors at their parameters' values.
    double Calculate();

    const ParameterMap& GetParameters() const { return m_parameters; }
    const FactorList& GetFactors() const { return m_factors; }

private:
    ParameterMap m_parameters;
    FactorList m_factors;
};

// Where a capacity configuration is read from (the master catalogue in the program).
class OperatingCapacitySource
{
public:
    virtual ~OperatingCapacitySource() = default;
    // Every parameter name used by a function of the module type, each with the value 0.
    virtual std::map<std::string, double> GetOCRelevantParameter(const std::string& moduleType) const = 0;
    // The configured functions of one combination in order, each with its parameter name.
    virtual std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
    GetMathExpressions(const std::string& moduleType, const std::string& functionName,
                       const std::string& regenerant, const std::string& resin,
                       const std::string& process) const = 0;
};

// The master catalogue as source. Throws std::logic_error when this build has no database library.
const OperatingCapacitySource& MasterCatalogueSource();

OperatingCapacity MakeOperatingCapacity(const OperatingCapacitySource& source, const std::string& moduleType,
                                        const std::string& functionName, const std::string& regenerant,
                                        const std::string& resin, const std::string& process);

} // namespace iex

// Builds the model from the master catalogue.
iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& functionName,
                                             const std::string& regenerant, const std::string& resin,
                                             const std::string& process);
// Same with the function name "nk".
iex::OperatingCapacity MakeOperatingCapacity(const std::string& moduleType, const std::string& regenerant,
                                             const std::string& resin, const std::string& process);
