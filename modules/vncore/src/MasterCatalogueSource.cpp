/*
 * Supplies the operating capacity calculation with parameters and expressions from the kept master
 * catalogue through the OperatingCapacitySource interface. MasterCatalogue only forwards to two
 * free functions, which exist in a database form and in a form that throws std::logic_error, so
 * the source can be obtained in either build and fails only when asked for data.
 */
#include <vncore/OperatingCapacity.h>

#include <stdexcept>

#if defined(VNCORE_HAVE_VNDB) && __has_include(<vndb/MasterDatabase.h>)
#include <vncore/KeptMasterCatalogue.h>
#define VNCORE_MASTER_DATABASE 1
#endif

namespace iex
{

namespace
{

#ifdef VNCORE_MASTER_DATABASE
// A template only so that the requires test depends on Db: the branch not taken is then discarded,
// and a catalogue without this call still compiles and throws at run time.
template <class Db = KeptMasterCatalogue>
std::map<std::string, double> ReadParameters(const std::string& moduleType)
{
    if constexpr (requires { Db::GetOCRelevantParameter(moduleType); })
    {
        std::map<std::string, double> result;
        // emplace keeps the first value if a name should occur twice.
        for (const auto& [name, value] : Db::GetOCRelevantParameter(moduleType))
            result.emplace(name, value);
        return result;
    }
    else
    {
        throw std::logic_error("No database connection.");
    }
}

template <class Db = KeptMasterCatalogue>
std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
ReadDefinitions(const std::string& moduleType, const std::string& functionName, const std::string& regenerant,
                const std::string& resin, const std::string& process)
{
    if constexpr (requires { Db::GetMathExpressions(moduleType, functionName, regenerant, resin, process); })
    {
        std::vector<std::pair<vncore::ExpressionDefinition, std::string>> result;
        // Converts the definition to the vncore type and passes on the string paired with it
        // unchanged, in the order received.
        for (const auto& [definition, parameter] :
             Db::GetMathExpressions(moduleType, functionName, regenerant, resin, process))
            result.emplace_back(vncore::ToExpressionDefinition(definition), parameter);
        return result;
    }
    else
    {
        throw std::logic_error("No database connection.");
    }
}
#else
// Same name and parameter types as the database form, so MasterCatalogue needs no condition of its
// own.
std::map<std::string, double> ReadParameters(const std::string&)
{
    throw std::logic_error("No database connection.");
}

std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
ReadDefinitions(const std::string&, const std::string&, const std::string&, const std::string&,
                const std::string&)
{
    throw std::logic_error("No database connection.");
}
#endif

class MasterCatalogue final : public OperatingCapacitySource
{
public:
    std::map<std::string, double> GetOCRelevantParameter(const std::string& moduleType) const override
    {
        return ReadParameters(moduleType);
    }

    std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
    GetMathExpressions(const std::string& moduleType, const std::string& functionName,
                       const std::string& regenerant, const std::string& resin,
                       const std::string& process) const override
    {
        return ReadDefinitions(moduleType, functionName, regenerant, resin, process);
    }
};

} // namespace

const OperatingCapacitySource& MasterCatalogueSource()
{
    // Created on the first call and alive until the program ends, so callers may hold on to the
    // reference. It has no data members, so sharing it needs no lock here.
    static const MasterCatalogue source;
    return source;
}

} // namespace iex
