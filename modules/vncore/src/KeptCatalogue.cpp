/*
 * Puts a store in front of the MasterDatabase lookups. A KeptMasterCatalogue method turns its
 * arguments into one string key and passes that key, with a lambda that fetches the value, to a
 * Kept object private to the method. The key therefore has to carry each argument that the lambda
 * uses, since an argument left out would make different questions look the same. Beside this
 * stands one process-wide counter: Forget raises it and Generation reports it, together with the
 * database session's own counter where that is compiled in. Without the database macro only
 * Generation, Forget and Key remain.
 */
#include <vncore/KeptCatalogue.h>

#include <atomic>
#include <charconv>

#if defined(VNCORE_HAVE_VNDB) && __has_include(<vndb/MasterDatabase.h>)
#include <vncore/KeptMasterCatalogue.h>
// Set only when the build flag is defined and the database header can be found. It decides both
// what Generation adds up and whether the KeptMasterCatalogue methods below are compiled at all.
#define VNCORE_KEPT_MASTER 1
#endif

namespace catalogue
{

namespace
{
// Atomic, so that Forget on one thread and Generation on another need no lock. It is only ever
// incremented.
std::atomic<std::uint64_t> g_forgotten{0};
} // namespace

// The number has no meaning of its own; it serves to be compared with one taken earlier. With two
// calls of Forget and a session generation of 3 it is 5, and one more step of either counter makes
// it 6. The two counters are read one after the other, not as one atomic step.
std::uint64_t Generation()
{
#ifdef VNCORE_KEPT_MASTER
    // Both counters only grow, so their sum changes whenever either does.
    return g_forgotten.load() + MasterDatabase::GetSessionGeneration();
#else
    // Without a database there is no session to change, so Forget alone moves the number.
    return g_forgotten.load();
#endif
}

// Erases nothing itself and touches no Kept object. Its whole effect is that Generation gives a
// different number from now on.
void Forget()
{
    ++g_forgotten;
}

// Joins the parts into one string with a separator after each, so that the borders between parts
// stay visible: {"ab", "c"} and {"a", "bc"} differ although their letters are the same. An empty
// part still leaves its separator, so {"", "a"} and {"a", ""} differ too. This holds as long as no
// part contains the character 0x1f itself. The parts are views, so the strings behind them must
// live until the call returns; temporaries written in the call's own argument list do.
std::string Key(std::initializer_list<std::string_view> parts)
{
    // Counts one extra character per part for the separator, so the single reserve is exact:
    // {"ab", "c"} needs 3 + 2 = 5.
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size() + 1;
    std::string key;
    key.reserve(size);
    for (std::string_view part : parts)
    {
        key += part;
        // Written after the last part as well, which makes the number of separators equal the
        // number of parts.
        key += '\x1f';
    }
    return key;
}

} // namespace catalogue

#ifdef VNCORE_KEPT_MASTER

using catalogue::Kept;
using catalogue::Key;

namespace
{
// A number of a key written exactly, so that no two values share one.
std::string Exact(double value)
{
    // The shortest text that reads back as the same double takes at most 24 characters, so 32 are
    // enough and the error code of to_chars needs no test. std::to_string would not do here: it
    // stops at six decimals and would write both 1e-7 and 2e-7 as 0.000000.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the end pointer has to give the length.
    return std::string(text, end);
}
} // namespace

std::vector<std::pair<double, double>>
KeptMasterCatalogue::GetTabular(const std::string& mtype, const std::string& name, const std::string& refId)
{
    // A static local is created once, on the first call, and is then shared by all callers and
    // threads until the program ends. As it belongs to this method alone, other methods can use
    // equal keys for other kinds of values without a clash.
    static Kept<std::vector<std::pair<double, double>>> kept;
    // The lambda holds its arguments by reference, so it may run only while this call is still
    // active. The same goes for the other lambdas here that capture.
    return kept.Get(Key({mtype, name, refId}),
                    [&] { return MasterDatabase::GetTabular(mtype, name, refId); });
}

std::string KeptMasterCatalogue::GetDefaultResin(const std::string& mtype, const std::string& processid,
                                                 const std::string& resinkind, const std::string& resintype)
{
    static Kept<std::string> kept;
    // The order of the parts is free as long as it stays fixed within the method. Here the kind
    // comes before the type, while the GetResins overloads take the type first; the separate
    // stores keep that from mattering.
    return kept.Get(Key({mtype, processid, resinkind, resintype}),
                    [&] { return MasterDatabase::GetDefaultResin(mtype, processid, resinkind, resintype); });
}

std::string KeptMasterCatalogue::GetDefaultRegen(const std::string& mtype, const std::string& regkind)
{
    static Kept<std::string> kept;
    return kept.Get(Key({mtype, regkind}), [&] { return MasterDatabase::GetDefaultRegen(mtype, regkind); });
}

double KeptMasterCatalogue::GetRegMol(const std::string& moduleType, const std::string& regenerant)
{
    static Kept<double> kept;
    // The regenerant's text goes into the key unchanged, so spellings that differ in case or
    // blanks count as different questions.
    return kept.Get(Key({moduleType, regenerant}),
                    [&] { return MasterDatabase::GetRegMol(moduleType, regenerant); });
}

DBObjects::Resin KeptMasterCatalogue::GetResin(const std::string& mtype, const std::string& resin)
{
    static Kept<DBObjects::Resin> kept;
    return kept.Get(Key({mtype, resin}), [&] { return MasterDatabase::GetResin(mtype, resin); });
}

std::vector<DBObjects::Resin> KeptMasterCatalogue::GetResins(const std::string& mtype)
{
    // Each overload of GetResins has a static of its own, so the list for a whole module type
    // never meets the filtered lists below.
    static Kept<std::vector<DBObjects::Resin>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetResins(mtype); });
}

std::vector<DBObjects::RinseChemical> KeptMasterCatalogue::GetRegenerants(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::RinseChemical>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetRegenerants(mtype); });
}

std::vector<DBObjects::Resin> KeptMasterCatalogue::GetResins(const std::string& mtype, const std::string& processid,
                                                             const std::string& resinType,
                                                             const std::string& resinKind, double minTemperature)
{
    static Kept<std::vector<DBObjects::Resin>> kept;
    // The temperature limit is part of the question: limits of 40 and 40.5 become the parts "40"
    // and "40.5" and so lead to separate entries. Rounding it here would let one limit answer for
    // another.
    return kept.Get(Key({mtype, processid, resinType, resinKind, Exact(minTemperature)}),
                    [&] { return MasterDatabase::GetResins(mtype, processid, resinType, resinKind, minTemperature); });
}

std::vector<DBObjects::Resin> KeptMasterCatalogue::GetResins(const std::string& mtype, const std::string& processid,
                                                             const std::string& resinType,
                                                             const std::string& resinKind)
{
    // Kept apart from the overload with a minimum temperature, which asks the database a different
    // question.
    static Kept<std::vector<DBObjects::Resin>> kept;
    return kept.Get(Key({mtype, processid, resinType, resinKind}),
                    [&] { return MasterDatabase::GetResins(mtype, processid, resinType, resinKind); });
}

std::vector<DBObjects::RinseChemical> KeptMasterCatalogue::GetRegenerants(const std::string& mtype,
                                                                          const std::string& regkind)
{
    static Kept<std::vector<DBObjects::RinseChemical>> kept;
    // A key of two parts, in a store separate from that of the overload taking only the module
    // type.
    return kept.Get(Key({mtype, regkind}), [&] { return MasterDatabase::GetRegenerants(mtype, regkind); });
}

std::vector<std::string> KeptMasterCatalogue::GetRegIds(const std::string& mtype, const std::string& regkind)
{
    static Kept<std::vector<std::string>> kept;
    return kept.Get(Key({mtype, regkind}), [&] { return MasterDatabase::GetRegIds(mtype, regkind); });
}

std::vector<DBObjects::Process> KeptMasterCatalogue::GetProcesses(const std::string& mtype, const std::string& configId,
                                                                  const std::string& stepType,
                                                                  const std::string& liquidtype)
{
    static Kept<std::vector<DBObjects::Process>> kept;
    // All four filters are in the key; a filter added to the query has to be added here too.
    return kept.Get(Key({mtype, configId, stepType, liquidtype}),
                    [&] { return MasterDatabase::GetProcesses(mtype, configId, stepType, liquidtype); });
}

std::string KeptMasterCatalogue::GetProcessDescription(const std::string& moduleType, const std::string& processId)
{
    static Kept<std::string> kept;
    return kept.Get(Key({moduleType, processId}),
                    [&] { return MasterDatabase::GetProcessDescription(moduleType, processId); });
}

std::vector<DBObjects::Currency> KeptMasterCatalogue::GetCurrencies()
{
    static Kept<std::vector<DBObjects::Currency>> kept;
    // There are no arguments to tell calls apart, so the empty key stands for the one possible
    // question. The lambda captures nothing for the same reason.
    return kept.Get(std::string(), [] { return MasterDatabase::GetCurrencies(); });
}

std::vector<DBObjects::Watertype> KeptMasterCatalogue::GetWaterTypes(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::Watertype>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetWaterTypes(mtype); });
}

std::vector<DBObjects::Country> KeptMasterCatalogue::GetCountries()
{
    static Kept<std::vector<DBObjects::Country>> kept;
    // One list for the whole program, hence again a constant key.
    return kept.Get(std::string(), [] { return MasterDatabase::GetCountries(); });
}

std::vector<Element> KeptMasterCatalogue::GetElementsFromPeriodicSystem()
{
    static Kept<std::vector<Element>> kept;
    return kept.Get(std::string(), [] { return MasterDatabase::GetElementsFromPeriodicSystem(); });
}

std::vector<DBObjects::FeedMedium> KeptMasterCatalogue::GetFeedMediums(const std::string& mtype,
                                                                    const std::string& inputMode)
{
    static Kept<std::vector<DBObjects::FeedMedium>> kept;
    return kept.Get(Key({mtype, inputMode}), [&] { return MasterDatabase::GetFeedMediums(mtype, inputMode); });
}

DBObjects::FeedMedium KeptMasterCatalogue::GetFeedMedium(std::int32_t rowId)
{
    static Kept<DBObjects::FeedMedium> kept;
    // The decimal text of an integer is unique by itself, so a lone row id needs no separator.
    return kept.Get(std::to_string(rowId), [&] { return MasterDatabase::GetFeedMedium(rowId); });
}

std::vector<DBObjects::Organic> KeptMasterCatalogue::GetOrganics(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::Organic>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetOrganics(mtype); });
}

std::vector<DBObjects::UFElement> KeptMasterCatalogue::GetUFElements()
{
    static Kept<std::vector<DBObjects::UFElement>> kept;
    return kept.Get(std::string(), [] { return MasterDatabase::GetUFElements(); });
}

DBObjects::UFMembrane KeptMasterCatalogue::UF_GetMembraneProperties(const std::string& elementName)
{
    static Kept<DBObjects::UFMembrane> kept;
    // With a single string argument the argument is already an unambiguous key, and Key would only
    // append a separator to it.
    return kept.Get(elementName, [&] { return MasterDatabase::UF_GetMembraneProperties(elementName); });
}

DBObjects::Chemical KeptMasterCatalogue::UF_GetChemicalByDisplayName(const std::string& displayName)
{
    static Kept<DBObjects::Chemical> kept;
    return kept.Get(displayName, [&] { return MasterDatabase::UF_GetChemicalByDisplayName(displayName); });
}

std::vector<std::string> KeptMasterCatalogue::UF_GetChemicalyByType(const std::string& type)
{
    static Kept<std::vector<std::string>> kept;
    return kept.Get(type, [&] { return MasterDatabase::UF_GetChemicalyByType(type); });
}

std::string KeptMasterCatalogue::UF_GetChemicalDisplayname(const std::string& chemicalName)
{
    static Kept<std::string> kept;
    // Looks up by the chemical's name, whereas the method after it starts from the display name;
    // the two must not share a store, as one text could occur in both roles.
    return kept.Get(chemicalName, [&] { return MasterDatabase::UF_GetChemicalDisplayname(chemicalName); });
}

std::string KeptMasterCatalogue::UF_GetChemicalDisplaynameShortByDisplayName(const std::string& displayName)
{
    static Kept<std::string> kept;
    return kept.Get(displayName,
                    [&] { return MasterDatabase::UF_GetChemicalDisplaynameShortByDisplayName(displayName); });
}

std::string KeptMasterCatalogue::GetWaterTypeDescription(const std::string& watertype)
{
    static Kept<std::string> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::GetWaterTypeDescription(watertype); });
}

double KeptMasterCatalogue::UF_GetMinQualityValue(const std::string& watertype)
{
    // The minimum and the maximum are asked for with the same key, the water type, so they are
    // told apart only by living in two stores.
    static Kept<double> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::UF_GetMinQualityValue(watertype); });
}

double KeptMasterCatalogue::UF_GetMaxQualityValue(const std::string& watertype)
{
    static Kept<double> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::UF_GetMaxQualityValue(watertype); });
}

std::pair<double, double> KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                       double value1, double value2)
{
    static Kept<std::pair<double, double>> kept;
    // Both values enter through Exact, in the order of the parameters, so swapping value1 and
    // value2 gives a different key unless they are equal.
    return kept.Get(Key({watertype, Exact(value1), Exact(value2)}), [&] {
        return MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic(watertype, value1, value2);
    });
}

double KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double value1,
                                                                   double value2)
{
    // Same key as for the acid and basic cleaning, but a single number as the result, so a store
    // of another type.
    static Kept<double> kept;
    return kept.Get(Key({watertype, Exact(value1), Exact(value2)}), [&] {
        return MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine(watertype, value1, value2);
    });
}

std::vector<DBObjects::ComparisonAttribute> KeptMasterCatalogue::GetComparisonAttributes(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::ComparisonAttribute>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetComparisonAttributes(mtype); });
}

std::vector<DBObjects::ComparisonNode> KeptMasterCatalogue::GetComparisonNodes(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::ComparisonNode>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetComparisonNodes(mtype); });
}

double KeptMasterCatalogue::GetMembraneDiameter(const std::string& mtype, const std::string& elementName)
{
    static Kept<double> kept;
    return kept.Get(Key({mtype, elementName}), [&] { return MasterDatabase::GetMembraneDiameter(mtype, elementName); });
}

std::vector<DBObjects::Medium> KeptMasterCatalogue::GetMediums(const std::string& mtype)
{
    static Kept<std::vector<DBObjects::Medium>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetMediums(mtype); });
}

double KeptMasterCatalogue::GetPressureDropCoefficient(const std::string& resinName)
{
    static Kept<double> kept;
    // Key with one part only appends the separator; the bare name would tell the entries apart
    // just as well.
    return kept.Get(Key({resinName}), [&] { return MasterDatabase::GetPressureDropCoefficient(resinName); });
}

DBObjects::MVFunction KeptMasterCatalogue::GetMVFunction(const std::string& mtype, const std::string& mvfname)
{
    static Kept<DBObjects::MVFunction> kept;
    return kept.Get(Key({mtype, mvfname}), [&] { return MasterDatabase::GetMVFunction(mtype, mvfname); });
}

std::vector<DBObjects::MVGridFunction> KeptMasterCatalogue::GetMVGridFunctions(const std::string& mtype,
                                                                               const std::string& mvfname)
{
    static Kept<std::vector<DBObjects::MVGridFunction>> kept;
    return kept.Get(Key({mtype, mvfname}),
                    [&] { return MasterDatabase::GetMVGridFunctions(mtype, mvfname); });
}

std::vector<double> KeptMasterCatalogue::GetMVGridPoints(const std::string& mtype, const std::string& mvfname,
                                                         const std::string& pname)
{
    static Kept<std::vector<double>> kept;
    // The point name narrows the question further than in GetMVGridFunctions, so it has to be the
    // third part.
    return kept.Get(Key({mtype, mvfname, pname}),
                    [&] { return MasterDatabase::GetMVGridPoints(mtype, mvfname, pname); });
}

DBObjects::MathExpressionDefinition
KeptMasterCatalogue::GetMathExpressionDefinition(const std::string& mtype, const std::string& category,
                                                 const std::string& fname)
{
    static Kept<DBObjects::MathExpressionDefinition> kept;
    return kept.Get(Key({mtype, category, fname}),
                    [&] { return MasterDatabase::GetMathExpressionDefinition(mtype, category, fname); });
}

MathExpression KeptMasterCatalogue::GetMathExpression(const std::string& mtype, const std::string& category,
                                                      const std::string& fname)
{
    static Kept<MathExpression> kept;
    // The lambda asks this class for the definition, not MasterDatabase, so it goes through the
    // store of GetMathExpressionDefinition first. What this second store holds is the
    // MathExpression built from that definition. The two stores use equal keys but are separate
    // objects, and one is entered from within the lambda of the other.
    return kept.Get(Key({mtype, category, fname}),
                    [&] { return MathExpression(GetMathExpressionDefinition(mtype, category, fname)); });
}

std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>>
KeptMasterCatalogue::GetMathExpressions(const std::string& mtype, const std::string& fname,
                                        const std::string& regId, const std::string& resin,
                                        const std::string& processid)
{
    static Kept<std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>>> kept;
    // An empty regenerant, resin or process still takes its place in the key, so leaving out the
    // resin is not confused with leaving out the process.
    return kept.Get(Key({mtype, fname, regId, resin, processid}), [&]
                    { return MasterDatabase::GetMathExpressions(mtype, fname, regId, resin, processid); });
}

std::map<std::string, double> KeptMasterCatalogue::GetOCRelevantParameter(const std::string& mtype)
{
    static Kept<std::map<std::string, double>> kept;
    return kept.Get(Key({mtype}), [&] { return MasterDatabase::GetOCRelevantParameter(mtype); });
}

vndb::Expected<DBObjects::MathExpressionFormula>
KeptMasterCatalogue::GetBedExpansionFormula(const std::string& resinName)
{
    // The type held is the whole Expected, so the caller receives the result in that form and has
    // to examine it before using the formula.
    static Kept<vndb::Expected<DBObjects::MathExpressionFormula>> kept;
    return kept.Get(Key({resinName}), [&] { return MasterDatabase::GetBedExpansionFormula(resinName); });
}

std::vector<DBObjects::ROElement> KeptMasterCatalogue::GetROElements(const std::string& mtype,
                                                                    DiameterConstraint constraint)
{
    static Kept<std::vector<DBObjects::ROElement>> kept;
    // The constraint is an enumeration and enters as its integer value, so constraints with
    // different values give different keys.
    return kept.Get(Key({mtype, std::to_string(static_cast<int>(constraint))}),
                    [&] { return MasterDatabase::GetROElements(mtype, constraint); });
}

std::string KeptMasterCatalogue::GetROElementMapping(const std::string& mtype, const std::string& elementType)
{
    static Kept<std::string> kept;
    return kept.Get(Key({mtype, elementType}),
                    [&] { return MasterDatabase::GetROElementMapping(mtype, elementType); });
}

DBObjects::GraphicInfo KeptMasterCatalogue::GetGraphicInfo(const std::string& mtype, const std::string& graphicId,
                                                           const std::vector<std::string>& configurationIds)
{
    static Kept<DBObjects::GraphicInfo> kept;
    // Each id led by its length, so that no two lists of ids make one key.
    std::string ids;
    // {"a", "bc"} becomes "1:a2:bc" and {"ab", "c"} becomes "2:ab1:c". The order counts, so the
    // same ids in another order make another key, and an empty list gives an empty part.
    for (const std::string& id : configurationIds)
        ids += std::to_string(id.size()) + ':' + id;
    return kept.Get(Key({mtype, graphicId, ids}),
                    [&] { return MasterDatabase::GetGraphicInfo(mtype, graphicId, configurationIds); });
}

#endif
