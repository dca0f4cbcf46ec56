#include "vndb/MasterDatabase.h"

#include "MembraneRows.h"
#include "RowAccess.h"
#include "Sessions.h"
#include "Statements.h"
#include "vndb/SociDatabase.h"

#include <stdexcept>

using namespace vndb::detail;
namespace sql = vndb::sql;

std::unique_ptr<SociDatabase> MasterDatabase::ms_database;
std::atomic<std::uint64_t> MasterDatabase::ms_sessionGeneration{1};

namespace {

const char* const kNoConnection = "No database connection.";
const char* const kNoBedExpansion = "No bed expansion coefficient found for resin: ";

Element ElementFromRow(const DBRow& r)
{
    Element e;
    e.element = Text(r, 0);
    e.name = Text(r, 1);
    e.atomicmass = Real(r, 2);
    e.atomicnumber = Int(r, 3);
    e.elementClass = Text(r, 4);
    e.electronconfig = Text(r, 5);
    e.group1 = Int(r, 6);
    e.group2 = Text(r, 7);
    e.period = Int(r, 8);
    e.state = Text(r, 9);
    e.oxidationnumbers = Text(r, 10);
    e.oxnumbercommon = Int(r, 11);
    return e;
}

DBObjects::FeedMedium FeedMediumFromRow(const DBRow& r)
{
    return {Int(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Real(r, 4), Real(r, 5), Real(r, 6)};
}

DBObjects::RinseChemical RegenerantFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Real(r, 3), Text(r, 4), Text(r, 5), Text(r, 6)};
}

DBObjects::RinseChemical ConditionerFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Real(r, 3), Text(r, 4), Text(r, 5), "A"};
}

DBObjects::BackwashMedium BackwashMediumFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Int(r, 4)};
}

DBObjects::Resin ResinFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Int(r, 5), Text(r, 6)};
}

DBObjects::MixedChemicalConcentration MixtureFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Real(r, 4), Real(r, 5)};
}

DBObjects::RegSeqType RegSeqTypeFromRow(const DBRow& r)
{
    return {Text(r, 0), Text(r, 1), Text(r, 2), Flag(r, 3), Flag(r, 4), Text(r, 5)};
}

DBObjects::RegSeqMedium FourTexts(const DBRow& r) { return {Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3)}; }

Setting SettingFromColumns(const DBRow& r, const std::vector<std::size_t>& columns)
{
    Setting s;
    s.mtype = Text(r, columns[0]);
    s.processid = Text(r, columns[1]);
    s.resin = Text(r, columns[2]);
    s.regid = Text(r, columns[3]);
    s.vname = Text(r, columns[4]);
    s.vtype = Text(r, columns[5]);
    s.vunit = Text(r, columns[6]);
    s.vdefault = Text(r, columns[7]);
    s.vrange = Text(r, columns[8]);
    s.vminval = Real(r, columns[9]);
    s.vmaxval = Real(r, columns[10]);
    s.found = true;
    return s;
}

DBObjects::WhatIfDetail WhatIfDetailFromRow(const DBRow& r, std::size_t first)
{
    return {Text(r, first),         Text(r, first + 1),     Int(r, first + 2), Int(r, first + 3),
            Int(r, first + 4),      Int(r, first + 5),      Int(r, first + 6), Text(r, first + 7)};
}

std::vector<DBObjects::WaterLibWater> WatersFromRows(const std::vector<DBRow>& rows)
{
    return Records<DBObjects::WaterLibWater>(rows, [](const DBRow& r) {
        return DBObjects::WaterLibWater{Int(r, 0), Int(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Int(r, 5)};
    });
}

// A single text selected into an output (empty when no row comes).
template <typename... Args>
std::string SelectText(SociDatabase& db, const char* statement, const Args&... args)
{
    std::string value;
    db.PrepareSelect(statement, value, args...).Fetch();
    return value;
}

} // namespace

SociDatabase& MasterDatabase::Database()
{
    if (!ms_database)
        throw std::logic_error(kNoConnection);
    return *ms_database;
}

// Sessions ------------------------------------------------------------------------------------------

void MasterDatabase::OpenDB(const std::string& path, const DBType& type)
{
    std::unique_ptr<SociDatabase> opened = OpenSession(path, type);
    ms_database.swap(opened);
    ++ms_sessionGeneration;
    opened.reset();
}

void MasterDatabase::Decrypt(const std::string& key)
{
    SociDatabase& db = Database();
    if (key.empty())
        return;
    ++ms_sessionGeneration;
    ApplyKey(db, key);
}

void MasterDatabase::CloseDB()
{
    ++ms_sessionGeneration;
    if (ms_database)
        ms_database->Session().close();
}

std::uint64_t MasterDatabase::GetSessionGeneration()
{
    return ms_sessionGeneration.load();
}

// Ions, elements and ion passages --------------------------------------------------------------------

std::vector<DBObjects::Ion> MasterDatabase::GetIons(const std::string& ionid, const std::string& ionkind,
                                                    const std::string& ionname)
{
    return Records<DBObjects::Ion>(Database().SelectRows(sql::kGetIons, ionid, ionkind, ionname), [](const DBRow& r) {
        return DBObjects::Ion{Text(r, 0), Text(r, 1), Real(r, 2), Real(r, 3),
                              Real(r, 4), Real(r, 5), Text(r, 6), Text(r, 7)};
    });
}

std::map<std::string, double> MasterDatabase::GetIpcs(const std::string& mtype, const std::string& elementName)
{
    const auto rows = Database().SelectRows(sql::kGetIpcs, mtype, elementName);
    if (rows.empty()) {
        if (mtype == "RO" && elementName == "-")
            return {};
        return GetIpcs("RO", "-");
    }
    std::map<std::string, double> ipcs;
    for (const DBRow& r : rows)
        ipcs[Text(r, 0)] = Real(r, 1);
    return ipcs;
}

Element MasterDatabase::GetElementFromPeriodicSystem(const std::string& elementSymbol)
{
    const auto rows = Database().SelectRows(sql::kGetElementFromPeriodicSystem, elementSymbol);
    return rows.empty() ? Element{} : ElementFromRow(rows[0]);
}

std::vector<Element> MasterDatabase::GetElementsFromPeriodicSystem()
{
    return Records<Element>(Database().LoadRows(sql::kGetElementsFromPeriodicSystem), ElementFromRow);
}

std::vector<std::string> MasterDatabase::GetIonUnitSet(const std::string& setName)
{
    return Texts(Database().SelectRows(sql::kGetIonUnitSet, setName));
}

// Liquids -------------------------------------------------------------------------------------------

DBObjects::FeedMedium MasterDatabase::GetFeedMedium(const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetFeedMediumById, id);
    return rows.size() == 1 ? FeedMediumFromRow(rows[0]) : DBObjects::FeedMedium{};
}

DBObjects::FeedMedium MasterDatabase::GetFeedMedium(std::int32_t rowid)
{
    const auto rows = Database().SelectRows(sql::kGetFeedMediumByRowId, static_cast<int>(rowid));
    return rows.size() == 1 ? FeedMediumFromRow(rows[0]) : DBObjects::FeedMedium{};
}

std::vector<DBObjects::FeedMedium> MasterDatabase::GetFeedMediums(const std::string& mtype,
                                                                  const std::string& inputmode)
{
    return Records<DBObjects::FeedMedium>(Database().SelectRows(sql::kGetFeedMediumsOfInputMode, mtype, inputmode),
                                          FeedMediumFromRow);
}

std::vector<DBObjects::FeedMedium> MasterDatabase::GetFeedMediums()
{
    return Records<DBObjects::FeedMedium>(Database().LoadRows(sql::kGetFeedMediumsAll), FeedMediumFromRow);
}

DBObjects::LiquidSetting MasterDatabase::GetLiquidSetting(const std::string& mtype, std::int32_t liquidtype,
                                                          const std::string& name)
{
    const auto rows = Database().SelectRows(sql::kGetLiquidSetting, mtype, static_cast<int>(liquidtype), name);
    if (rows.size() != 1)
        return {};
    const DBRow& r = rows[0];
    return {Text(r, 0), Int(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Text(r, 5),
            Text(r, 6), Real(r, 7), Real(r, 8), true};
}

std::vector<std::pair<std::int32_t, std::string>> MasterDatabase::GetLiquidTypes()
{
    return Records<std::pair<std::int32_t, std::string>>(Database().LoadRows(sql::kGetLiquidTypes),
                                                         [](const DBRow& r) { return std::pair(Int(r, 0), Text(r, 1)); });
}

DBObjects::LookupTableData MasterDatabase::GetBrixToViscosityTable()
{
    DBObjects::LookupTableData table;
    for (const DBRow& r : Database().LoadRows(sql::kGetBrixToViscosityTable)) {
        InsertSortedUnique(table.brix, Real(r, 0));
        InsertSortedUnique(table.temperature, Real(r, 1));
        table.viscosity.push_back(Real(r, 2));
    }
    return table;
}

// Multivariate functions, formula references and bed expansion --------------------------------------

DBObjects::MVFunction MasterDatabase::GetMVFunction(const std::string& mtype, const std::string& mvfname)
{
    const auto rows = Database().SelectRows(sql::kGetMVFunction, mtype, mvfname);
    if (rows.size() != 1)
        return {};
    const DBRow& r = rows[0];
    return {Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4)};
}

std::vector<DBObjects::MVGridFunction> MasterDatabase::GetMVGridFunctions(const std::string& mtype,
                                                                          const std::string& mvfname)
{
    return Records<DBObjects::MVGridFunction>(Database().SelectRows(sql::kGetMVGridFunctions, mtype, mvfname),
                                              [](const DBRow& r) {
                                                  return DBObjects::MVGridFunction{Text(r, 0), Text(r, 1), Text(r, 2)};
                                              });
}

std::vector<double> MasterDatabase::GetMVGridPoints(const std::string& mtype, const std::string& mvfname,
                                                    const std::string& pname)
{
    return Records<double>(Database().SelectRows(sql::kGetMVGridPoints, mtype, mvfname, pname),
                           [](const DBRow& r) { return Real(r, 0); });
}

std::vector<std::string> MasterDatabase::GetFormulaRefname(const std::string& mtype, const std::string& processid,
                                                           const std::string& resin, const std::string& regid,
                                                           const std::string& fname)
{
    return Texts(Database().SelectRows(sql::kGetFormulaRefname, mtype, processid, resin, regid, fname));
}

std::vector<std::string> MasterDatabase::GetFunctionRefnames(const std::string& mtype)
{
    return Texts(Database().SelectRows(sql::kGetFunctionRefnames, mtype));
}

vndb::Expected<double> MasterDatabase::GetBedExpansionCoefficient(const std::string& resinName)
{
    const auto rows = Database().LoadRows(sql::kGetBedExpansionCoefficient, resinName);
    if (rows.empty())
        return vndb::Expected<double>::Error(kNoBedExpansion + resinName);
    return StringToDouble(Text(rows[0], 0));
}

vndb::Expected<DBObjects::MathExpressionFormula> MasterDatabase::GetBedExpansionFormula(const std::string& resinName)
{
    RowCursor cursor = Database().Query(sql::kGetBedExpansionFormula, resinName);
    DBObjects::MathExpressionFormula formula;
    if (cursor.Next()) {
        cursor.Read(0, formula.formula);
        cursor.Read(1, formula.a[0]);
        cursor.Read(2, formula.a[1]);
    }
    formula.clampxmin = false;
    formula.clampxmax = false;
    if (formula.formula.empty())
        return vndb::Expected<DBObjects::MathExpressionFormula>::Error(kNoBedExpansion + resinName);
    return formula;
}

// Default resins and regenerants, conditioners and backwash media -----------------------------------

std::string MasterDatabase::GetDefaultResin(const std::string& mtype, const std::string& processid,
                                            const std::string& resinkind, const std::string& resintype)
{
    const auto rows = Database().SelectRows(sql::kGetDefaultResin, mtype, processid, resinkind, resintype);
    if (rows.empty())
        return std::string();
    const DBRow& r = rows[0];
    // All four columns are texts.
    Text(r, 1);
    Text(r, 2);
    Text(r, 3);
    return Text(r, 0);
}

std::string MasterDatabase::GetDefaultRegen(const std::string& mtype, const std::string& regkind)
{
    return SelectText(Database(), sql::kGetDefaultRegen, mtype, regkind);
}

std::vector<std::string> MasterDatabase::GetConditionerIds(const std::string& mtype, const std::string& condkind)
{
    return Texts(Database().SelectRows(sql::kGetConditionerIds, mtype, condkind));
}

std::vector<std::string> MasterDatabase::GetCondIds(const std::string& mtype, const std::string& condkind)
{
    return Texts(Database().SelectRows(sql::kGetCondIds, mtype, condkind));
}

std::string MasterDatabase::GetDefaultConditionerId(const std::string& mtype, const std::string& condkind)
{
    const auto rows = Database().SelectRows(sql::kGetDefaultConditionerId, mtype, condkind);
    return rows.empty() ? std::string() : Text(rows[0], 0);
}

std::vector<DBObjects::RinseChemical> MasterDatabase::GetConditioners(const std::string& mtype)
{
    return Records<DBObjects::RinseChemical>(Database().SelectRows(sql::kGetConditionersOfModule, mtype),
                                             ConditionerFromRow);
}

std::vector<DBObjects::RinseChemical> MasterDatabase::GetConditioners(const std::string& mtype,
                                                                      const std::string& regkind)
{
    return Records<DBObjects::RinseChemical>(Database().SelectRows(sql::kGetConditionersOfKind, mtype, regkind),
                                             ConditionerFromRow);
}

std::vector<DBObjects::RegSeqMedium> MasterDatabase::GetBackwashMediums(const std::string& mtype)
{
    return Records<DBObjects::RegSeqMedium>(Database().SelectRows(sql::kGetBackwashMediums, mtype), FourTexts);
}

DBObjects::BackwashMedium MasterDatabase::GetBwMediumById(const std::string& mtype, const std::string& mediumId)
{
    const auto rows = Database().LoadRows(sql::kGetBwMediumById, mtype, mediumId);
    return rows.size() == 1 ? BackwashMediumFromRow(rows[0]) : DBObjects::BackwashMedium{};
}

std::vector<DBObjects::BackwashMedium> MasterDatabase::GetBwMediums(const std::string& mtype)
{
    return GetMediumsByRegSeqType(mtype, "REGSEQ_BW");
}

// Application configuration, attributes and sample projects -----------------------------------------

DBObjects::ProjectApplicationConfigurations MasterDatabase::GetApplicationConfigurationOptions(
    const std::string& mtype, const std::string& arrangementType, std::int32_t applicationId)
{
    DBObjects::ProjectApplicationConfigurations c;
    for (const DBRow& r : Database().SelectRows(sql::kGetApplicationConfigurationOptions, mtype, arrangementType,
                                                static_cast<int>(applicationId))) {
        const std::string& config = Text(r, 0);
        if (config == "SAC")
            c.sac = true;
        else if (config == "WAC")
            c.wac = true;
        else if (config == "WAC/SAC")
            c.wacSlashSac = true;
        else if (config == "WAC-SAC")
            c.wacDashSac = true;
        else if (config == "SBA")
            c.sba = true;
        else if (config == "WBA")
            c.wba = true;
        else if (config == "WBA/SBA")
            c.wbaSlashSba = true;
        else if (config == "WBA-SBA")
            c.wbaDashSba = true;
    }
    return c;
}

std::string MasterDatabase::GetApplicationSetting(const std::string& mtype, std::int32_t applicationId,
                                                  const std::string& steptype, const std::string& name)
{
    const auto rows = Database().SelectRows(sql::kGetApplicationSetting, mtype, static_cast<int>(applicationId),
                                            steptype, name);
    return rows.empty() ? std::string() : Text(rows[0], 0);
}

std::vector<std::pair<std::int32_t, std::string>> MasterDatabase::GetApplicationTypes(const std::string& mtype)
{
    return Records<std::pair<std::int32_t, std::string>>(
        Database().SelectRows(sql::kGetApplicationTypes, mtype),
        [](const DBRow& r) { return std::pair(Int(r, 0), Text(r, 1)); });
}

std::vector<std::string> MasterDatabase::GetArrangementTypeOptions(const std::string& mtype)
{
    return Texts(Database().LoadRows(sql::kGetArrangementTypeOptions, mtype));
}

std::vector<DBObjects::Attribute> MasterDatabase::GetAttributes(const std::string& mtype, const std::string& vclass)
{
    return Records<DBObjects::Attribute>(Database().SelectRows(sql::kGetAttributes, mtype, vclass), [](const DBRow& r) {
        return DBObjects::Attribute{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Text(r, 5)};
    });
}

std::string MasterDatabase::GetDefaultProjectSamples()
{
    std::uint32_t size = 0;
    const std::shared_ptr<char> buffer = Database().SelectBlob(sql::kGetDefaultProjectSamples, size);
    return std::string(buffer.get(), size);
}

// Global parameters, build number and file checksums -------------------------------------------------

DBObjects::GlobalParam MasterDatabase::GetGlobalParameter(const std::string& pname)
{
    const auto rows = Database().LoadRows(sql::kGetGlobalParameter, pname);
    if (rows.empty())
        return {};
    return {Text(rows[0], 0), Text(rows[0], 1), Text(rows[0], 2)};
}

unsigned long long MasterDatabase::GetBuildNumber()
{
    unsigned long long build = 0;
    Database().SelectValue(sql::kGetBuildNumber, build);
    return build;
}

std::vector<DBObjects::Checksum> MasterDatabase::GetChecksums(const std::string& mtype, const std::string& filegroup)
{
    return Records<DBObjects::Checksum>(Database().SelectRows(sql::kGetChecksums, mtype, filegroup), [](const DBRow& r) {
        return DBObjects::Checksum{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3)};
    });
}

// Languages, countries, currencies and locales ----------------------------------------------------------

std::vector<DBObjects::Language> MasterDatabase::GetAvailableLanguages()
{
    return Records<DBObjects::Language>(Database().LoadRows(sql::kGetAvailableLanguages), [](const DBRow& r) {
        return DBObjects::Language{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3)};
    });
}

std::string MasterDatabase::GetLanguage(const std::string& lc2)
{
    return SelectText(Database(), sql::kGetLanguage, lc2);
}

std::vector<DBObjects::Country> MasterDatabase::GetCountries()
{
    return Records<DBObjects::Country>(Database().LoadRows(sql::kGetCountries),
                                       [](const DBRow& r) { return DBObjects::Country{Text(r, 0), Text(r, 1)}; });
}

std::string MasterDatabase::GetCountry(const std::string& cc2) { return SelectText(Database(), sql::kGetCountry, cc2); }

std::vector<DBObjects::Currency> MasterDatabase::GetCurrencies()
{
    return Records<DBObjects::Currency>(Database().LoadRows(sql::kGetCurrencies),
                                        [](const DBRow& r) { return DBObjects::Currency{Text(r, 0), Text(r, 1)}; });
}

std::vector<DBObjects::Locale> MasterDatabase::GetLocales(const std::string& lcid)
{
    return Records<DBObjects::Locale>(Database().LoadRows(sql::kGetLocales, lcid), [](const DBRow& r) {
        return DBObjects::Locale{Text(r, 0), Int(r, 1),  Text(r, 2), Text(r, 3), Text(r, 4),
                                 Text(r, 5), Text(r, 6), Text(r, 7), Text(r, 8)};
    });
}

// Run comparison ----------------------------------------------------------------------------------------

std::vector<DBObjects::ComparisonAttribute> MasterDatabase::GetComparisonAttributes(const std::string& mtype)
{
    const auto rows = Database().LoadRows(sql::kGetComparisonAttributes, mtype);
    std::vector<DBObjects::ComparisonAttribute> attributes;
    attributes.reserve(rows.size());
    for (const DBRow& r : rows) {
        DBObjects::ComparisonAttribute a;
        a.position = static_cast<std::int32_t>(attributes.size());
        a.attrid = Int(r, 0);
        a.attrname = Text(r, 1);
        a.attrtype = Text(r, 2);
        a.attrunit = Text(r, 3);
        a.passid = Int(r, 4);
        a.streamid = Int(r, 5);
        a.seqno = Int(r, 6);
        a.nodeid = Int(r, 7);
        a.defaultSelected = Text(r, 8) == "D";
        a.description = Text(r, 9);
        attributes.push_back(std::move(a));
    }
    return attributes;
}

std::vector<DBObjects::ComparisonNode> MasterDatabase::GetComparisonNodes(const std::string& mtype)
{
    return Records<DBObjects::ComparisonNode>(Database().LoadRows(sql::kGetComparisonNodes, mtype), [](const DBRow& r) {
        return DBObjects::ComparisonNode{Int(r, 0), Int(r, 1), Int(r, 2), Int(r, 3) != 0, Text(r, 4)};
    });
}

// Graphics -----------------------------------------------------------------------------------------------

DBObjects::GraphicInfo MasterDatabase::GetGraphicInfo(const std::string& mtype, const std::string& graphicId,
                                                      const std::vector<std::string>& configurationIds)
{
    SociDatabase& db = Database();
    const auto files = db.SelectRows(sql::kGetGraphicFile, mtype, graphicId);
    if (files.empty())
        return {};
    DBObjects::GraphicInfo info;
    info.filename = Text(files[0], 0);
    if (configurationIds.empty())
        return info;

    vndb::detail::BoundValues values;
    for (const std::string& id : configurationIds)
        values.Add(id);
    const auto rows = db.LoadRowsBound(sql::GetGraphicConfigs(configurationIds.size()), std::move(values));
    info.mappings = Records<DBObjects::TextToDetailMapping>(rows, [](const DBRow& r) {
        DBObjects::TextToDetailMapping m;
        m.textid = Text(r, 0);
        m.type = Text(r, 1);
        m.value = Text(r, 2);
        m.precision = Int(r, 3);
        m.displayUnit = Int(r, 4) != 0;
        m.liquid = Int(r, 5);
        m.step = Int(r, 6);
        m.filter = Int(r, 7);
        m.compartment = Int(r, 8);
        m.component = Int(r, 9);
        return m;
    });
    return info;
}

std::string MasterDatabase::GetDetailValueReplacement(const std::string& id)
{
    const auto rows = Database().LoadRows(sql::kGetDetailValueReplacement, id);
    return rows.empty() ? id : Text(rows[0], 0);
}

// Modules and master version -------------------------------------------------------------------------------

std::vector<DBObjects::Module> MasterDatabase::GetModules(bool selectable)
{
    const std::string pattern = selectable ? "Y" : "%";
    return Records<DBObjects::Module>(Database().LoadRows(sql::kGetModules, pattern), [](const DBRow& r) {
        return DBObjects::Module{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3)};
    });
}

DBObjects::ModuleDescription MasterDatabase::GetModuleDescription(const std::string& moduleType)
{
    const auto rows = Database().SelectRows(sql::kGetModuleDescription, moduleType);
    if (rows.size() != 1)
        return {};
    return {Text(rows[0], 0), Text(rows[0], 1)};
}

std::vector<std::pair<std::string, std::string>> MasterDatabase::GetStatementTexts()
{
    return sql::AllMasterStatements();
}

int MasterDatabase::GetMasterVersion()
{
    int version = 0;
    Database().SelectValue(sql::kGetMasterVersion, version);
    return version;
}

// Formula definitions -----------------------------------------------------------------------------------

DBObjects::MathExpressionDefinition MasterDatabase::GetMathExpressionDefinition(const std::string& mtype,
                                                                               const std::string& /*category*/,
                                                                               const std::string& fname)
{
    RowCursor cursor = Database().Query(sql::kGetMathExpressionDefinition, mtype, fname);
    std::string ftype;
    std::string xparam;
    std::string formula;
    double xminval = 0.0;
    double xmaxval = 0.0;
    std::array<double, 10> a{};
    if (cursor.Next()) {
        cursor.Read(0, ftype);
        cursor.Read(1, xparam);
        cursor.Read(2, xminval);
        cursor.Read(3, xmaxval);
        cursor.Read(4, formula);
        for (std::size_t i = 0; i < a.size(); ++i)
            cursor.Read(5 + i, a[i]);
    }

    DBObjects::MathExpressionDefinition definition;
    definition.parameter = xparam;
    if (ftype == "LOOKUP") {
        definition.isformula = false;
        definition.tabular = GetTabular(mtype, fname, "-");
        return definition;
    }
    definition.xparam = xparam;
    definition.formula = formula;
    definition.xminval = xminval;
    definition.xmaxval = xmaxval;
    definition.a = a;
    definition.isformula = true;
    return definition;
}

std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>> MasterDatabase::GetMathExpressions(
    const std::string& mtype, const std::string& fname, const std::string& regId, const std::string& resin,
    const std::string& processid)
{
    RowCursor cursor = Database().Query(sql::kGetMathExpressions, mtype, processid, resin, regId, fname);
    std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>> expressions;
    while (cursor.Next()) {
        std::string refname;
        cursor.Read(0, refname);
        DBObjects::MathExpressionDefinition definition = GetMathExpressionDefinition(mtype, "-", refname);
        std::string parameter = definition.parameter;
        expressions.emplace_back(std::move(definition), std::move(parameter));
    }
    return expressions;
}

std::map<std::string, double> MasterDatabase::GetOCRelevantParameter(const std::string& mtype)
{
    std::string xparam;
    ValueSelect select = Database().PrepareSelect(sql::kGetOCRelevantParameter, xparam, mtype);
    std::map<std::string, double> parameters;
    while (select.Fetch())
        parameters.emplace(xparam, 0.0);
    return parameters;
}

// Resins --------------------------------------------------------------------------------------------------

DBObjects::Resin MasterDatabase::GetResin(const std::string& mtype, const std::string& resin)
{
    const auto rows = Database().LoadRows(sql::kGetResin, mtype, resin);
    return rows.empty() ? DBObjects::Resin{} : ResinFromRow(rows[0]);
}

std::string MasterDatabase::GetResinType(const std::string& mtype, const std::string& resin)
{
    const auto rows = Database().LoadRows(sql::kGetResinType, mtype, resin);
    return rows.size() == 1 ? Text(rows[0], 0) : std::string();
}

std::vector<std::string> MasterDatabase::GetResinNames() { return Texts(Database().LoadRows(sql::kGetResinNames)); }

std::vector<std::string> MasterDatabase::GetResinConfigurationOptions(const std::string& mtype,
                                                                      const std::string& steptype)
{
    return Texts(Database().LoadRows(sql::kGetResinConfigurationOptions, mtype, steptype));
}

Setting MasterDatabase::GetResinSettingD(const std::string& mtype, const std::string& processid,
                                         const std::string& resin, const std::string& regid, const std::string& vname)
{
    Database();
    Setting own = GetSetting(mtype, processid, resin, regid, vname);
    if (own.found)
        return own;
    return GetSetting(mtype, processid, "-", regid, vname);
}

double MasterDatabase::GetPressureDropCoefficient(const std::string& resinName)
{
    const auto rows = Database().LoadRows(sql::kGetPressureDropCoefficient, resinName);
    return rows.empty() ? 0.0 : StringToDouble(Text(rows[0], 0));
}

std::vector<DBObjects::Resin> MasterDatabase::GetResins(const std::string& mtype, const std::string& processid,
                                                        const std::string& resinType, const std::string& resinKind,
                                                        double minTemperature)
{
    return Records<DBObjects::Resin>(
        Database().SelectRows(sql::kGetResinsForTemperature, mtype, processid, resinType, resinKind, minTemperature),
        ResinFromRow);
}

std::vector<DBObjects::Resin> MasterDatabase::GetResins(const std::string& mtype, const std::string& processid,
                                                        const std::string& resinType, const std::string& resinKind)
{
    return Records<DBObjects::Resin>(
        Database().SelectRows(sql::kGetResinsWithSettings, mtype, processid, resinType, resinKind), ResinFromRow);
}

std::vector<DBObjects::Resin> MasterDatabase::GetResins(const std::string& mtype)
{
    return Records<DBObjects::Resin>(Database().SelectRows(sql::kGetResinsOfModule, mtype), ResinFromRow);
}

// Regenerants and mixed regenerant concentrations ------------------------------------------------------

std::vector<DBObjects::RinseChemical> MasterDatabase::GetRegenerants(const std::string& mtype,
                                                                     const std::string& regkind)
{
    return Records<DBObjects::RinseChemical>(Database().SelectRows(sql::kGetRegenerantsOfKind, mtype, regkind),
                                             RegenerantFromRow);
}

std::vector<DBObjects::RinseChemical> MasterDatabase::GetRegenerants(const std::string& mtype)
{
    return Records<DBObjects::RinseChemical>(Database().SelectRows(sql::kGetRegenerantsOfModule, mtype),
                                             RegenerantFromRow);
}

std::vector<std::string> MasterDatabase::GetRegIds(const std::string& mtype, const std::string& regkind)
{
    return Texts(Database().SelectRows(sql::kGetRegIds, mtype, regkind));
}

double MasterDatabase::GetRegMol(const std::string& moduleType, const std::string& regenerant)
{
    double regmol = 0.0;
    Database().PrepareSelect(sql::kGetRegMol, regmol, moduleType, regenerant).Fetch();
    return regmol;
}

DBObjects::MixedChemicalConcentration MasterDatabase::GetMixedChemicalConcentrations(const std::string& mtype,
                                                                                    const std::string& regid,
                                                                                    const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetMixedChemicalConcentration, mtype, regid, id);
    return rows.empty() ? DBObjects::MixedChemicalConcentration{} : MixtureFromRow(rows[0]);
}

std::vector<DBObjects::MixedChemicalConcentration> MasterDatabase::GetMixedChemicalConcentrations(
    const std::string& mtype, const std::string& regid)
{
    return Records<DBObjects::MixedChemicalConcentration>(
        Database().SelectRows(sql::kGetMixedChemicalConcentrations, mtype, regid), MixtureFromRow);
}

std::string MasterDatabase::GetMixedChemicalConcentrationLabel(const std::string& mtype, const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetMixedChemicalConcentrationLabel, mtype, id);
    return rows.empty() ? std::string() : Text(rows[0], 0);
}

// Membrane elements ---------------------------------------------------------------------------------------

DBObjects::ROElement vndb::detail::ROElementFromRow(const DBRow& r)
{
    // A cell of another kind is the row's fault even when a later cell is no number.
    const std::string* cell[9];
    for (std::size_t column = 0; column < 9; ++column)
        cell[column] = &Text(r, column);
    DBObjects::ROElement e;
    e.elementname = *cell[0];
    e.elementtype = *cell[1];
    e.status = *cell[2];
    e.comment = *cell[5];
    e.area = StringToDouble(*cell[8]);
    e.feedspacer = StringToDouble(*cell[7]);
    e.diameter = StringToDouble(*cell[6]);
    e.saltrejection = StringToDouble(*cell[4]);
    e.permeateflow = StringToDouble(*cell[3]);
    return e;
}

std::vector<DBObjects::ROElement> MasterDatabase::GetROElements(const std::string& mtype,
                                                                DiameterConstraint constraint)
{
    const auto rows = Database().LoadRows(sql::GetROElements(static_cast<int>(constraint)), mtype);
    return Records<DBObjects::ROElement>(rows, ROElementFromRow);
}

std::string MasterDatabase::GetROElementMapping(const std::string& mtype, const std::string& elementType)
{
    const auto rows = Database().SelectRows(sql::kGetROElementMapping, mtype, elementType);
    return rows.empty() ? elementType : Text(rows[0], 0);
}

double MasterDatabase::GetMembraneDiameter(const std::string& mtype, const std::string& elementName)
{
    double diameter = 0.0;
    Database().PrepareSelect(sql::kGetMembraneDiameter, diameter, mtype, elementName).Fetch();
    return diameter;
}

// Processes --------------------------------------------------------------------------------------------

std::vector<DBObjects::Process> MasterDatabase::GetProcesses(const std::string& mtype, const std::string& configId,
                                                             const std::string& stepType,
                                                             const std::string& liquidtype)
{
    return Records<DBObjects::Process>(
        Database().SelectRows(sql::kGetProcesses, mtype, configId, stepType, liquidtype), [](const DBRow& r) {
            return DBObjects::Process{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Int(r, 5), Text(r, 6)};
        });
}

std::string MasterDatabase::GetProcessDescription(const std::string& moduleType, const std::string& processId)
{
    return SelectText(Database(), sql::kGetProcessDescription, moduleType, processId);
}

DBObjects::ProcessOption MasterDatabase::GetProcessOption(const std::string& mtype, const std::string& processid,
                                                          const std::string& config, const std::string& optionid)
{
    const auto rows = Database().LoadRows(sql::kGetProcessOption, mtype, processid, config, optionid);
    if (rows.empty())
        return {};
    const DBRow& r = rows[0];
    return {Text(r, 0), Text(r, 1), Text(r, 2), Flag(r, 3), Flag(r, 4), Flag(r, 5)};
}

// Regeneration-sequence vocabulary -----------------------------------------------------------------------

std::vector<DBObjects::RegSeqType> MasterDatabase::GetRegSeqStepTypes(const std::string& mtype)
{
    return Records<DBObjects::RegSeqType>(Database().SelectRows(sql::kGetRegSeqStepTypes, mtype), RegSeqTypeFromRow);
}

DBObjects::RegSeqType MasterDatabase::GetRegSeqStepType(const std::string& mtype, const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetRegSeqStepType, mtype, id);
    return rows.size() == 1 ? RegSeqTypeFromRow(rows[0]) : DBObjects::RegSeqType{};
}

std::vector<DBObjects::RegSeqDirection> MasterDatabase::GetRegSeqStepDirections(const std::string& mtype)
{
    return Records<DBObjects::RegSeqDirection>(Database().SelectRows(sql::kGetRegSeqStepDirections, mtype),
                                               [](const DBRow& r) {
                                                   return DBObjects::RegSeqDirection{Text(r, 0), Text(r, 1), Text(r, 2),
                                                                                     Text(r, 3)};
                                               });
}

std::vector<DBObjects::RegSeqMedium> MasterDatabase::GetRegSeqMediumTypes(const std::string& mtype)
{
    return Records<DBObjects::RegSeqMedium>(Database().SelectRows(sql::kGetRegSeqMediumTypes, mtype), FourTexts);
}

std::string MasterDatabase::GetRegSeqLabel(const std::string& mtype, const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetRegSeqLabel, mtype, id);
    return rows.empty() ? std::string() : Text(rows[0], 0);
}

std::string MasterDatabase::GetRegSeqMediumLabel(const std::string& mtype, const std::string& id)
{
    const auto rows = Database().SelectRows(sql::kGetRegSeqMediumLabel, mtype, id);
    return rows.empty() ? std::string() : Text(rows[0], 0);
}

std::vector<DBObjects::BackwashMedium> MasterDatabase::GetMediumsByRegSeqType(const std::string& mtype,
                                                                              const std::string& regseqtype)
{
    return Records<DBObjects::BackwashMedium>(Database().LoadRows(sql::kGetMediumsByRegSeqType, mtype, regseqtype),
                                              BackwashMediumFromRow);
}

// Mediums and organics ----------------------------------------------------------------------------------

std::vector<DBObjects::Medium> MasterDatabase::GetMediums(const std::string& mtype)
{
    return Records<DBObjects::Medium>(Database().LoadRows(sql::kGetMediums, mtype), [](const DBRow& r) {
        return DBObjects::Medium{Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Int(r, 5), Real(r, 6)};
    });
}

std::vector<DBObjects::Organic> MasterDatabase::GetOrganics(const std::string& mtype)
{
    return Records<DBObjects::Organic>(Database().SelectRows(sql::kGetOrganics, mtype), [](const DBRow& r) {
        return DBObjects::Organic{Text(r, 0), Text(r, 1), Text(r, 2)};
    });
}

// Reports and message texts ------------------------------------------------------------------------------

std::vector<Report> MasterDatabase::GetReports(const std::string& mtype)
{
    const auto rows = Database().LoadRows(sql::kGetReports, mtype);
    std::vector<Report> reports;
    reports.reserve(rows.size());
    for (const DBRow& r : rows) {
        Report report;
        report.reportid = Int(r, 1);
        report.pages = GetReportPages(mtype, report.reportid);
        report.reportname = Text(r, 2);
        report.xsltfile = Text(r, 3);
        report.mtype = Text(r, 0);
        reports.push_back(std::move(report));
    }
    return reports;
}

std::vector<ReportPage> MasterDatabase::GetReportPages(const std::string& mtype, std::int32_t reportId)
{
    return Records<ReportPage>(Database().SelectRows(sql::kGetReportPages, mtype, static_cast<int>(reportId)),
                               [](const DBRow& r) {
                                   return ReportPage{Text(r, 0), Int(r, 1), Int(r, 2),  Int(r, 3),
                                                     Int(r, 4),  Flag(r, 5), Text(r, 6)};
                               });
}

std::string MasterDatabase::GetMessageText(const std::string& moduletype, std::int32_t messageId)
{
    return SelectText(Database(), sql::kGetMessageText, moduletype, static_cast<int>(messageId));
}

// Module settings --------------------------------------------------------------------------------------

Setting MasterDatabase::GetSetting(const std::string& mtype, const std::string& processId, const std::string& resin,
                                   const std::string& regid, const std::string& vname)
{
    const auto rows = Database().SelectRows(sql::kGetSetting, mtype, processId, resin, regid, vname);
    if (rows.size() != 1)
        return {};
    return SettingFromColumns(rows[0], {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

Setting MasterDatabase::GetSettingExtended(const std::string& mtype, const std::string& arrangement,
                                           const std::string& processid, bool layered, const std::string& resin,
                                           const std::string& regid, const std::string& vname)
{
    const std::string layeredText = layered ? "true" : "false";
    const auto rows = Database().SelectRows(sql::kGetSettingExtended, mtype, arrangement, processid, layeredText,
                                            resin, regid, vname);
    if (rows.size() != 1)
        return {};
    return SettingFromColumns(rows[0], {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

// Scripts, curves, units and water types --------------------------------------------------------------

std::string MasterDatabase::GetScript(const std::string& scriptName)
{
    return SelectText(Database(), sql::kGetScript, scriptName);
}

std::vector<std::pair<double, double>> MasterDatabase::GetTabular(const std::string& mtype, const std::string& name,
                                                                  const std::string& refId)
{
    // Placeholders in order of appearance: mtype, refId, name.
    return Records<std::pair<double, double>>(Database().SelectRows(sql::kGetTabular, mtype, refId, name),
                                              [](const DBRow& r) { return std::pair(Real(r, 0), Real(r, 1)); });
}

std::vector<DBObjects::UFElement> MasterDatabase::GetUFElements()
{
    return Records<DBObjects::UFElement>(Database().LoadRows(sql::kGetUFElements), [](const DBRow& r) {
        return DBObjects::UFElement{Text(r, 0), Text(r, 1), Text(r, 2)};
    });
}

std::vector<DBObjects::Unitsystem> MasterDatabase::GetUnitSystems()
{
    return Records<DBObjects::Unitsystem>(Database().LoadRows(sql::kGetUnitSystems),
                                          [](const DBRow& r) { return DBObjects::Unitsystem{Text(r, 0), Text(r, 1)}; });
}

std::vector<DBObjects::Unit> MasterDatabase::GetUnits(const std::string& utsid, const std::string& unitid,
                                                      const std::string& unit)
{
    return Records<DBObjects::Unit>(Database().SelectRows(sql::kGetUnits, utsid, unitid, unit), [](const DBRow& r) {
        return DBObjects::Unit{Text(r, 0), Text(r, 1), Text(r, 2), Real(r, 3), Real(r, 4), Text(r, 5)};
    });
}

std::string MasterDatabase::GetWaterTypeDescription(const std::string& waterType)
{
    return SelectText(Database(), sql::kGetWaterTypeDescription, waterType);
}

std::vector<DBObjects::Watertype> MasterDatabase::GetWaterTypes(const std::string& mtype)
{
    return Records<DBObjects::Watertype>(Database().LoadRows(sql::kGetWaterTypes, mtype), [](const DBRow& r) {
        return DBObjects::Watertype{Text(r, 0), Text(r, 1), Text(r, 2)};
    });
}

// What-if tables --------------------------------------------------------------------------------------

namespace {

std::vector<DBObjects::WhatIfPair> WhatIfPairs(const std::vector<DBRow>& rows)
{
    return Records<DBObjects::WhatIfPair>(rows, [](const DBRow& r) {
        return DBObjects::WhatIfPair{Int(r, 0), WhatIfDetailFromRow(r, 1), WhatIfDetailFromRow(r, 9)};
    });
}

} // namespace

std::vector<DBObjects::WhatIfPair> MasterDatabase::GetWhatIfTable(const std::string& mtype,
                                                                  const std::string& tablename)
{
    return WhatIfPairs(Database().LoadRows(sql::GetWhatIfTable(false), mtype, tablename));
}

std::vector<DBObjects::WhatIfPair> MasterDatabase::GetWhatIfTable(const std::string& mtype,
                                                                  const std::string& tablename, std::int32_t stepid)
{
    return WhatIfPairs(Database().LoadRows(sql::GetWhatIfTable(true), mtype, tablename, static_cast<int>(stepid)));
}

// Ultrafiltration ---------------------------------------------------------------------------------------

DBObjects::Chemical MasterDatabase::UF_GetChemical(const std::string& chemicalName)
{
    const auto rows = Database().LoadRows(sql::kUFGetChemical, chemicalName);
    if (rows.empty())
        return {};
    const DBRow& r = rows[0];
    // Selected as delivered %, delivered, applied, density; stored with density third.
    return {Real(r, 0), Real(r, 1), Real(r, 3), Real(r, 2)};
}

DBObjects::Chemical MasterDatabase::UF_GetChemicalByDisplayName(const std::string& displayName)
{
    return UF_GetChemical(SelectText(Database(), sql::kUFGetChemicalNameByDisplayName, displayName));
}

std::string MasterDatabase::UF_GetChemicalDisplayname(const std::string& chemicalName)
{
    return SelectText(Database(), sql::kUFGetChemicalDisplayname, chemicalName);
}

std::string MasterDatabase::UF_GetChemicalDisplaynameShortByDisplayName(const std::string& displayName)
{
    return SelectText(Database(), sql::kUFGetChemicalDisplaynameShortByDisplayName, displayName);
}

std::string MasterDatabase::UF_GetChemicalDisplaynameShortByName(const std::string& chemicalName)
{
    return SelectText(Database(), sql::kUFGetChemicalDisplaynameShortByName, chemicalName);
}

std::vector<std::string> MasterDatabase::UF_GetChemicalyByType(const std::string& type)
{
    return Texts(Database().LoadRows(sql::kUFGetChemicalyByType, type));
}

std::pair<double, double> MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                      double qualityValue)
{
    SociDatabase& db = Database();
    auto rows = db.SelectRows(sql::kUFFrequencyAcidBasicBand, watertype, qualityValue);
    if (rows.empty())
        rows = db.SelectRows(sql::kUFFrequencyAcidBasicFallback, watertype, qualityValue);
    if (rows.empty())
        return {0.0, 0.0};
    return {Real(rows[0], 0), Real(rows[0], 1)};
}

std::pair<double, double> MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                      double value1, double value2)
{
    return UF_GetMaintenanceCleaningFrequencyAcidBasic(watertype, value2 > value1 ? value2 : value1);
}

double MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double qualityValue)
{
    SociDatabase& db = Database();
    auto rows = db.SelectRows(sql::kUFFrequencyChlorineBand, watertype, qualityValue);
    if (rows.empty())
        rows = db.SelectRows(sql::kUFFrequencyChlorineFallback, watertype, qualityValue);
    return rows.empty() ? 0.0 : Real(rows[0], 0);
}

double MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double value1,
                                                                  double value2)
{
    return UF_GetMaintenanceCleaningFrequencyChlorine(watertype, value2 > value1 ? value2 : value1);
}

double MasterDatabase::UF_GetMaxQualityValue(const std::string& watertype)
{
    const auto rows = Database().LoadRows(sql::kUFGetMaxQualityValue, watertype);
    return rows.empty() ? 0.0 : StringToDouble(Text(rows[0], 0));
}

double MasterDatabase::UF_GetMinQualityValue(const std::string& watertype)
{
    const auto rows = Database().LoadRows(sql::kUFGetMinQualityValue, watertype);
    return rows.empty() ? 0.0 : StringToDouble(Text(rows[0], 0));
}

DBObjects::UFMembrane MasterDatabase::UF_GetMembraneProperties(const std::string& elementName)
{
    SociDatabase& db = Database();
    DBObjects::UFMembrane membrane;
    membrane.name = elementName;
    int area = 0;
    db.SelectValue(sql::kUFMembraneArea, area, elementName);
    db.SelectValue(sql::kUFMembraneBackwashFlow, membrane.backwashFlow, elementName);
    db.SelectValue(sql::kUFMembraneAirScour, membrane.airScour, elementName);
    int deadVolume = 0;
    db.SelectValue(sql::kUFMembraneDeadVolume, deadVolume, elementName);
    membrane.area = area;
    membrane.deadVolume = deadVolume;
    return membrane;
}

// Water library -----------------------------------------------------------------------------------------

std::vector<DBObjects::WaterLibCategory> MasterDatabase::WaterLib_GetCategories()
{
    return Records<DBObjects::WaterLibCategory>(Database().LoadRows(sql::kWaterLibGetCategories), [](const DBRow& r) {
        return DBObjects::WaterLibCategory{Int(r, 0), Text(r, 1), Flag(r, 2)};
    });
}

std::vector<DBObjects::WaterLibCountry> MasterDatabase::WaterLib_GetCountries(std::int32_t categoryId)
{
    return Records<DBObjects::WaterLibCountry>(
        Database().LoadRows(sql::kWaterLibGetCountries, static_cast<int>(categoryId)), [](const DBRow& r) {
            return DBObjects::WaterLibCountry{Int(r, 0), Int(r, 1), Text(r, 2), Int(r, 3)};
        });
}

std::vector<DBObjects::WaterLibWater> MasterDatabase::WaterLib_GetWatersByCriteria(std::vector<std::int32_t> ids)
{
    SociDatabase& db = Database();
    std::string category = "%";
    std::string country = "%";
    if (ids.size() == 1) {
        category = std::to_string(ids[0]);
    } else if (ids.size() == 2) {
        category = std::to_string(ids[1]);
        country = std::to_string(ids[0]);
    }
    return WatersFromRows(db.SelectRows(sql::kWaterLibGetWatersByCriteria, category, country));
}

std::vector<DBObjects::WaterLibAttr> MasterDatabase::WaterLib_GetAnalysisById(std::int32_t waterId)
{
    return Records<DBObjects::WaterLibAttr>(
        Database().LoadRows(sql::kWaterLibGetAnalysisById, static_cast<int>(waterId)), [](const DBRow& r) {
            return DBObjects::WaterLibAttr{Int(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4)};
        });
}
