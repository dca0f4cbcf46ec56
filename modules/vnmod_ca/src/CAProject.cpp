#include <vnmod_ca/CADesign.h>
#include <vnmod_ca/CAMessageChecks.h>
#include <vnmod_ca/CAProject.h>
#include <vnmod_ca/CAProjectInitializer.h>

#include "CASettings.h"

#include <vnproject/groups/DetailUtility.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/messages/MessageManager.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/MessagePlaceholders.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/ArrangementAllocator.h>
#include <vnproject/groups/IEXProjectData.h>

#include <uuid/uuid.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace iex::ca
{

using namespace settings;

namespace
{

// A filter holds few compartments; a count beyond this is a typing error, not a plant.
constexpr long kMaxCompartments = 10;

class ArrangementAllocatorCA : public ArrangementAllocator
{
public:
    using ArrangementAllocator::ArrangementAllocator;

private:
    void DoAllocate() const override
    {
        IEXProjectData* data = GetProjectData();
        const wxString type = GetModuleType();
        const std::string t = type.ToStdString();
        StepData* step = data->InsertStep(1, false);
        step->GetDetails().LoadGroup(t, "step");
        step->InsertComponent(1)->GetDetails().LoadGroup(t, "stepcomp");
        FilterData* filter = step->InsertFilter(1);
        filter->GetDetails().LoadGroup(t, "filter");
        auto count = [&]() -> long {
            const DetailData* d = data->FindDetail("filter/compartment.count", 1, 1, -1, -1);
            return d ? std::min(d->GetLongValue(), kMaxCompartments) : 1L;
        };
        long n = count();
        for (long i = 1; i <= n; ++i)
        {
            CompartmentData* compartment = filter->InsertCompartment(i);
            compartment->GetDetails().LoadGroup(t, "compartment");
            compartment->InsertComponent(1)->GetDetails().LoadGroup(t, "compcomp");
            n = count();
        }
    }
    void DoAllocateRegSeq() const override {}
};

std::string MakeUuidText(const unsigned char bytes[16])
{
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(bytes[i]));
        text += hex;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

} // namespace

CAProject::CAProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : IEXProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger),
      m_messages(std::make_unique<Manager>(CAMessageTable, CAMessageGroupTable, CAMessageOrder))
{
    SetModuleType(kModule);
    m_initializer = std::make_unique<CAProjectInitializer>(CAProjectInitializer::ForProject(this));
}

CAProject::~CAProject() = default;

// ---- detail access ------------------------------------------------------------------------

double CAProject::GetDouble(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetDoubleValue() : 0.0;
}

bool CAProject::GetBool(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d && d->GetBoolValue();
}

wxString CAProject::GetText(const wxString& name, int step, int filter, int compartment, int component) const
{
    const DetailData* d = FindDetail(name, step, filter, compartment, component);
    return d ? d->GetStringValue() : wxString();
}

double CAProject::GetLiquidDouble(const wxString& name, long liquid) const
{
    const DetailData* d = FindLiquidDetail(name, liquid);
    return d ? d->GetDoubleValue() : 0.0;
}

Temperature::Unit CAProject::EnteredTemperatureUnit() const
{
    // The degree sign with C or F; anything else counts as kelvin.
    const DetailData* d = FindLiquidDetail("liquid/temp.unit", 1);
    const wxString unit = d ? d->GetStringValue() : wxString::FromUTF8("°C");
    if (unit == wxString::FromUTF8("°C"))
        return Temperature::Celsius;
    if (unit == wxString::FromUTF8("°F"))
        return Temperature::Fahrenheit;
    return Temperature::Kelvin;
}

DetailData& CAProject::Detail(const wxString& name, int step, int filter, int compartment, int component)
{
    DetailData* d = FindDetail(name, step, filter, compartment, component);
    if (!d)
        throw std::runtime_error("detail " + name.ToStdString() + " doesn't exist");
    return *d;
}

// ---- load and arrangement -----------------------------------------------------------------

void CAProject::AllocateArrangement()
{
    ArrangementAllocatorCA allocator(GetProjectData(), GetModuleType());
    allocator.Allocate();
}

void CAProject::AllocateLiquid(int id)
{
    LiquidData* liquid = GetProjectData()->InsertLiquid(id);
    DetailList& d = liquid->GetDetails();
    d.LoadGroup("BASE", "liquid");
    d.LoadGroup(GetModuleType(), "liquid");
    d.LoadGroup(GetModuleType(), "summary");
}

bool CAProject::Load()
{
    if (!Project::Load())
        return false;
    DetailList& details = GetProjectData()->GetDetails();
    for (const char* group : {"project", "summary", "arrangement", "liquid"})
        details.LoadGroup(GetModuleType(), group);
    AllocateArrangement();
    for (int id : {0, 1, 2, 3, 20})
        AllocateLiquid(id);
    // A brine stored with its temperature only in degrees Celsius (the entry in a unit of the
    // user's choice left unset) keeps that temperature: the entry takes it over.
    DetailData* entered = FindLiquidDetail("liquid/temp.orig", 1);
    const DetailData* celsius = FindLiquidDetail("liquid/temp", 1);
    if (entered && celsius && EnteredTemperatureUnit() == Temperature::Celsius &&
        entered->GetDoubleValue() != celsius->GetDoubleValue())
        entered->SetValue(celsius->GetDoubleValue());
    StandInForAResinTheCatalogueLacks();
    Initialize();
    if (GetProjectId() == 0)
        InitNewProject();
    m_design = CreateCADesign();
    m_designCalculated = false;
    return true;
}

// A stored resin that the catalogue does not hold (a project saved under an older catalogue, or
// brought from another installation) has none of the settings the design needs, and the project
// could not be opened at all. The resin that the resins page would show in its place stands in:
// the first resin of the page's list (for a project without a resin the list's first default
// one, as the page's choice takes it), held as a change of resin, so that the initialisation that
// follows gives the stand-in its own limits, regenerant and conditioning values. Nothing else is
// touched, and the stored project keeps the old name until it is saved.
void CAProject::StandInForAResinTheCatalogueLacks()
{
    DetailData* resin = FindDetail("compcomp/resin.name", 1, 1, 1, 1);
    if (!resin)
        return;
    const std::string name = resin->GetStdStringValue();
    if (!name.empty() && !KeptMasterCatalogue::GetResin(kModule, name).resin.empty())
        return;
    const std::string process = GetText("step/process", 1).utf8_string();
    std::vector<DBObjects::Resin> offered =
        KeptMasterCatalogue::GetResins(kModule, process, "WAC", "C", GetLiquidDouble("liquid/temp"));
    // A brine stored hotter than any resin allows (the design holds it within the allowed range
    // only at its next run) lists none; the process's resins at any temperature stand in then.
    if (offered.empty())
        offered = KeptMasterCatalogue::GetResins(kModule, process, "WAC", "C");
    // A stored process the catalogue lacks as well (the arrangement page puts its own first one
    // in its place when shown) lists no resin at all: the module's weak-acid cation resins of any
    // process stand in then, in the same order.
    if (offered.empty())
        for (const DBObjects::Resin& r : KeptMasterCatalogue::GetResins(kModule))
            if (r.resintype == "WAC" && r.resinkind == "C" && r.status != "N")
                offered.push_back(r);
    if (offered.empty())
        return;
    const DBObjects::Resin* standIn = &offered.front();
    if (name.empty())
        for (const DBObjects::Resin& r : offered)
            if (r.status == "D")
            {
                standIn = &r;
                break;
            }
    resin->SetValue(wxString::FromUTF8(standIn->resin));
    resin->SetChanged(true);
}

void CAProject::InitNewProject()
{
    GetProjectData()->SetId(0);
    uuid_t bytes;
    uuid_generate(bytes);
    const wxString uuid = wxString::FromUTF8(MakeUuidText(bytes));
    Detail("project/prj.uuid").SetValue(uuid);
    GetProjectData()->SetProjectUuid(uuid);
    Detail("project/mtype").SetValue(wxString(GetModuleType()));
    Detail("project/mversion").SetValue(static_cast<long>(GetModuleVersion()));
    Detail("project/master.version").SetValue(static_cast<long>(GetMasterVersion()));
    auto userText = [](const std::string& name) {
        std::string value;
        ProjectDatabase::GetUserParameter(name, value, std::string());
        return wxString::FromUTF8(value);
    };
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    for (const auto& [parameter, key] : contact)
        if (DetailData* d = FindDetail(key))
            d->SetValue(userText(parameter));
    if (DetailData* country = FindLiquidDetail("liquid/country", 1))
        country->SetValue(userText("/Settings/Country"));
}

// ---- initializer ----------------------------------------------------------------------------

void CAProject::Initialize()
{
    m_initializer->Initialize();
}

// ---- design -------------------------------------------------------------------------------

std::unique_ptr<::ca::CADesign> CAProject::CreateCADesign()
{
    auto fluidProperties = std::make_unique<::ca::CAFluidProperties>();
    // Every message of the new design starts inactive, as the module's table holds it.
    auto messages = std::make_unique<Manager>(CAMessageTable, CAMessageGroupTable, CAMessageOrder);
    auto design = std::make_unique<::ca::CADesign>(CreateCADesignConfig(), std::move(messages),
                                                   std::move(fluidProperties));
    CreateCAStep(*design, 1);
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(this));
    return design;
}

::ca::CADesignConfig CAProject::CreateCADesignConfig()
{
    using namespace ::ca;
    CADesignConfig config;
    config.grossFlow = GetDouble("project/qbrutto");
    config.specificFlow = GetDouble("project/qbrutto.bv");
    config.viscosity = GetLiquidDouble("liquid/viscosity");
    config.viscosityManual = FindLiquidDetail("liquid/viscosity.manual", 1) &&
                             FindLiquidDetail("liquid/viscosity.manual", 1)->GetBoolValue();
    config.density = GetLiquidDouble("liquid/density") / 1000.0; // kg/m3 -> kg/l
    config.densityEntered = FindLiquidDetail("liquid/density.entered", 1) &&
                            FindLiquidDetail("liquid/density.entered", 1)->GetBoolValue();
    config.inputMode = ::ca::DesignInputModeOf(GetText("project/plant.design.inputmode").utf8_string());
    config.feed.temperature = Temperature(GetLiquidDouble("liquid/temp"), Temperature::Celsius);
    // The brine's salt: sodium and chloride as analysed make up the NaCl content.
    config.feed.naclGramsPerLitre = (GetLiquidDouble("liquid/na.mgl") + GetLiquidDouble("liquid/cl.mgl")) / 1000.0;
    config.feed.caMgMgPerLitre = GetLiquidDouble("liquid/ca.mgl") + GetLiquidDouble("liquid/mg.mgl");
    config.feed.srMgPerLitre = GetLiquidDouble("liquid/sr.mgl");
    config.feed.baMgPerLitre = GetLiquidDouble("liquid/ba.mgl");
    config.feed.ph = GetLiquidDouble("liquid/ph");
    config.checks = MessageCheckSettings();
    return config;
}

// ---- configuration readers: each reads its object's details and settings in a fixed order (the
// first lookup that fails is the one named) and hands the record back.

::ca::CAStepConfig CAProject::CreateCAStepConfig(int step)
{
    ::ca::CAStepConfig config;
    config.regSeqSteps = GetProjectData()->GetRegSeqSteps();
    config.backwashSafetyFactor = SettingValue("bwfactor.safety");
    config.backwashTemperature = Temperature(GetDouble("step/bw.temp", step), Temperature::Celsius);
    return config;
}

::ca::CAFilterConfig CAProject::CreateCAFilterConfig(int step, int filter)
{
    ::ca::CAFilterConfig config;
    // The filter's inner diameter is the base's diameter: no wall or lining is added to it.
    config.diameter = GetDouble("filter/d", step, filter);
    config.diameterRoundingLimit = SettingValue("d.round.limit");
    const std::string round = GetRoundSystem().ToStdString();
    config.diameterRoundingStep = SettingValue("d.round." + round);
    config.diameterRoundingStep2 = SettingValue("d.round2." + round);
    config.useInert = GetBool("filter/use.inert", step, filter);
    const DetailData* count = GetProjectData()->FindDetail("filter/compartment.count", step, filter, -1, -1);
    config.compartmentCount = static_cast<int>(std::min(count ? count->GetLongValue() : 1L, kMaxCompartments));
    return config;
}

::ca::CACompartmentConfig CAProject::CreateCACompartmentConfig(int step, int filter, int compartment)
{
    ::ca::CACompartmentConfig config;
    config.freeboardRatio = GetDouble("compartment/h.fb.ratio.in", step, filter, compartment);
    config.inertVolume = GetDouble("compartment/vol.inert", step, filter, compartment);
    config.cylinderRoundingStep = SettingValue("h.cyl.round." + GetRoundSystem().ToStdString());
    config.inertPressureDropFactor = SettingValue("fh.inert");
    return config;
}

::ca::CAComponentConfig CAProject::CreateCAComponentConfig(int, int, int)
{
    using namespace ::ca;
    // Every compartment holds the resin of compartment 1, with its capacities and end points.
    CAComponentConfig component;
    component.resinName = GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
    const std::string& resinName = component.resinName;
    component.resinType = KeptMasterCatalogue::GetResin(kModule, resinName).resintype;
    auto capacity = [&](const char* name, const char* flag, const char* manual) {
        CapacitySetting s;
        s.model = ::MakeOperatingCapacity(kModule, name, "-", resinName, "-");
        s.manualOverwrite = GetBool(flag);
        s.manualValue = GetDouble(manual, 1, 1, 1, 1);
        return s;
    };
    component.capacityCaMg = capacity("nk.ca.mg", "project/nk.ca.mg.manual.overwrite", "compcomp/nk.ca.mg");
    component.capacitySr = capacity("nk.sr", "project/nk.sr.manual.overwrite", "compcomp/nk.sr");
    component.capacityBa = capacity("nk.ba", "project/nk.ba.manual.overwrite", "compcomp/nk.ba");
    component.pressureDropCoefficient = KeptMasterCatalogue::GetPressureDropCoefficient(resinName);
    component.bedExpansion = BedExpansionDesktopFactory::Create(resinName);
    component.volumeRoundingStep = SettingValue("vol.round." + GetRoundSystem().ToStdString());
    component.baEndPoint = GetDouble("step/wqba", 1);
    component.srEndPoint = GetDouble("step/wqsr", 1);
    const DetailData dpMax = GetSetting("dp.max", "-", resinName);
    if (!dpMax.IsOk())
        throw MissingSetting("dp.max");
    component.pressureDropMax = dpMax.GetDoubleValue();
    return component;
}

::ca::CAStepComponentConfig CAProject::CreateCAStepComponentConfig(int step, int stepComponent)
{
    ::ca::CAStepComponentConfig c;
    const auto text = [&](const char* name) { return GetText(name, step, -1, -1, stepComponent).ToStdString(); };
    const auto value = [&](const char* name) { return GetDouble(name, step, -1, -1, stepComponent); };
    const auto flag = [&](const char* name) { return GetBool(name, step, -1, -1, stepComponent); };
    c.regenerant = text("stepcomp/rm");
    c.specificConsumption = value("stepcomp/rmb");
    c.concentration1 = value("stepcomp/konz.a1");
    c.concentration2 = value("stepcomp/konz.a2");
    c.portion1 = value("stepcomp/konz.a1.portion");
    c.stockConcentration = value("stepcomp/konz.d");
    c.progressive = flag("stepcomp/progressive");
    c.conditioningChemical = text("stepcomp/cond.chemical");
    c.conditioningConsumption = value("stepcomp/cond.consumption");
    c.conditioningConcentrationFirst = value("stepcomp/cond.konz.a1");
    c.conditioningConcentrationSecond = value("stepcomp/cond.konz.a2");
    c.conditioningShareFirst = value("stepcomp/cond.konz.a1.portion");
    c.conditioningShareSecond = value("stepcomp/cond.konz.a2.portion");
    c.conditioningConcentrationSupplied = value("stepcomp/cond.konz.d");
    c.conditioningProgressive = flag("stepcomp/cond.progressive");
    return c;
}

// ---- builders: each reads its configuration, builds its children and only then appends a shared
// copy of itself to its parent.

void CAProject::CreateCAStep(::ca::CADesign& design, int step)
{
    using namespace ::ca;
    CAStep built(std::make_shared<CAStepConfig>(CreateCAStepConfig(step)), std::make_shared<CAStepResult>());
    CreateCAFilter(built, step, 1);
    CreateCAStepComponent(built, step, 1);
    design.AddStep(std::make_shared<CAStep>(built));
}

void CAProject::CreateCAFilter(::ca::CAStep& parent, int step, int filter)
{
    using namespace ::ca;
    auto config = std::make_shared<CAFilterConfig>(CreateCAFilterConfig(step, filter));
    CAFilter built(config);
    for (int c = 1; c <= config->compartmentCount; ++c)
        CreateCACompartment(built, step, filter, c);
    parent.AddFilter(std::make_shared<CAFilter>(built));
}

void CAProject::CreateCACompartment(::ca::CAFilter& parent, int step, int filter, int compartment)
{
    using namespace ::ca;
    CACompartment built(std::make_shared<CACompartmentConfig>(CreateCACompartmentConfig(step, filter, compartment)));
    CreateCAComponent(built, step, filter, compartment);
    parent.AddCompartment(std::make_shared<CACompartment>(built));
}

void CAProject::CreateCAComponent(::ca::CACompartment& parent, int step, int filter, int compartment)
{
    using namespace ::ca;
    const CAComponent built(std::make_shared<CAComponentConfig>(CreateCAComponentConfig(step, filter, compartment)));
    parent.AddComponent(std::make_shared<CAComponent>(built));
}

void CAProject::CreateCAStepComponent(::ca::CAStep& parent, int step, int stepComponent)
{
    using namespace ::ca;
    auto config = std::make_shared<CAStepComponentConfig>(CreateCAStepComponentConfig(step, stepComponent));
    parent.AddStepComponent(CAStepComponent(config, std::make_shared<CAStepComponentResult>()));
}

::ca::CACheckInput CAProject::MessageCheckSettings()
{
    using namespace ::ca;
    CACheckInput in;
    CALimitSettings& l = in.limits;
    const auto value = SettingValue;
    const auto minOf = [](const char* name) { return RequiredSetting(name).GetMinValue(); };
    const auto maxOf = [](const char* name) { return RequiredSetting(name).GetMaxValue(); };
    l.srWarnHigh = value("sr.warnlevel.high");
    l.srWarnMax = value("sr.warnlevel.max");
    l.baWarnHigh = value("ba.warnlevel.high");
    l.baWarnMax = value("ba.warnlevel.max");
    l.tempMax = maxOf("temp.standardrange");
    l.tempMin = minOf("temp.standardrange");
    l.caWarnHigh = value("ca.warnlevel.high");
    l.mgWarnHigh = value("mg.warnlevel.high");
    l.phWarnLow = value("ph.warnlevel.low");
    l.phWarnHigh = value("ph.warnlevel.high");
    l.camgSumWarnLow = value("camg.sum.warnlevel.low");
    l.camgSumWarnHigh = value("camg.sum.warnlevel.high");
    l.camgEndPointMin = minOf("camg.endpoint.standardrange");
    l.camgEndPointMax = maxOf("camg.endpoint.standardrange");
    l.bwTempMin = minOf("bw.temp.standardrange");
    l.bwTempMax = maxOf("bw.temp.standardrange");
    l.unigraLevels = {value("unigra.hcl.warnlevel.low"),  value("unigra.hcl.warnlevel.high"),
                      value("unigra.naoh.warnlevel.low"), value("unigra.naoh.warnlevel.high"),
                      value("unigra.koh.warnlevel.low"),  value("unigra.koh.warnlevel.high")};
    // The catalogue has no low KOH level of the QKV family: both families recommend the same
    // 4-5 % (their two low-KOH hints carry the same text), so the QKV family takes the Unigra one.
    l.qkvLevels = {value("qkv.hcl.warnlevel.low"),  value("qkv.hcl.warnlevel.high"),
                   value("qkv.naoh.warnlevel.low"), value("qkv.naoh.warnlevel.high"),
                   value("unigra.koh.warnlevel.low"), value("qkv.koh.warnlevel.high")};
    in.filterConfig = static_cast<int>(FindDetail("step/filter.config", 1) ? FindDetail("step/filter.config", 1)->GetLongValue() : 0);
    in.camgEndPoint = GetDouble("step/wqcamg", 1);
    in.specificFlow = GetDouble("project/qbrutto.bv");
    in.freeboardRatioIn = GetDouble("compartment/h.fb.ratio.in", 1, 1, 1);
    in.backwashTemperature = GetDouble("step/bw.temp", 1);
    in.resinName = GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
    in.manualCaMg = GetBool("project/nk.ca.mg.manual.overwrite");
    in.manualSr = GetBool("project/nk.sr.manual.overwrite");
    in.manualBa = GetBool("project/nk.ba.manual.overwrite");
    const DetailData dpMax = GetSetting("dp.max", "-", in.resinName);
    in.pressureDropMax = dpMax.IsOk() ? dpMax.GetDoubleValue() : 0.0;
    in.regenerant = GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString();
    in.regenerantConcentration = GetDouble("stepcomp/konz.a1", 1, -1, -1, 1);
    in.conditioning = GetText("stepcomp/cond.chemical", 1, -1, -1, 1).ToStdString();
    in.conditioningConcentration = GetDouble("stepcomp/cond.konz.a1", 1, -1, -1, 1);

    return in;
}

void CAProject::CalculateDesign()
{
    NormalizeLiquid(1, true);
    // The cation sum of the brine: the feed checks and the analysis page read it.
    if (DetailData* sum = FindLiquidDetail("liquid/sum.c.meql", 1))
    {
        double total = 0.0;
        for (const char* ion : {"na", "k", "nh4", "ca", "mg", "sr", "ba", "fe2", "mn", "al", "x1", "x2"})
            if (const DetailData* d = FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1))
                total += d->GetDoubleValue();
        sum->SetValue(total);
    }
    AllocateArrangement();
    Initialize();
    // The design works in degrees Celsius; the brine's temperature is entered in the unit the
    // user chose (and held within the allowed range by the initialisation).
    if (const DetailData* entered = FindLiquidDetail("liquid/temp.orig", 1))
        if (DetailData* t = FindLiquidDetail("liquid/temp", 1))
            t->SetValue(Temperature(entered->GetDoubleValue(), EnteredTemperatureUnit()).GetCelsius());
    // The design built from the current details calculates, writes its results and messages
    // and only then replaces the held one: a calculation that fails leaves the details, the
    // held design and its messages as they were, so the pages go on showing one design whole.
    std::unique_ptr<::ca::CADesign> design = CreateCADesign();
    design->Calculate();
    SaveCADesignResults(*design);
    m_design = std::move(design);
}

void CAProject::SaveCADesignResults(const ::ca::CADesign& d)
{
    using namespace ::ca;
    const CADesignResult& r = d.GetResult();
    const std::pair<const char*, double> design[] = {
        {"project/lz.ca.mg", r.cycleTimeCaMg},           {"project/lz.sr", r.cycleTimeSr},
        {"project/lz.ba", r.cycleTimeBa},                {"project/wbrutto.ca.mg", r.throughputCaMg},
        {"project/wbrutto.sr", r.throughputSr},          {"project/wbrutto.ba", r.throughputBa},
        {"project/wbrutto.bv.ca.mg", r.throughputBvCaMg}, {"project/wbrutto.bv.sr", r.throughputBvSr},
        {"project/wbrutto.bv.ba", r.throughputBvBa}};
    for (const auto& [key, value] : design)
        Detail(key).SetValue(value);
    // The cycle ends with the first ion group to break through: of the groups the brine holds,
    // the one with the shortest cycle governs, and the plant is run on it.
    const auto holds = [this](const char* key) {
        const DetailData* d = FindLiquidDetail(key, 1);
        return d && d->GetDoubleValue() > 0.0;
    };
    const char* governing = "Ca+Mg";
    double cycle = r.cycleTimeCaMg;
    const std::tuple<const char*, double, bool> others[] = {{"Sr", r.cycleTimeSr, holds("liquid/sr.meql")},
                                                           {"Ba", r.cycleTimeBa, holds("liquid/ba.meql")}};
    for (const auto& [name, time, present] : others)
        if (present && time > 0.0 && (time < cycle || !(cycle > 0.0)))
        {
            governing = name;
            cycle = time;
        }
    Detail("project/lz").SetValue(cycle);
    Detail("project/lz.governing").SetValue(wxString(governing));
    // The design feed (liquid 0), the completed brine (liquid 1: its derived contents, total
    // dissolved solids, cation sum and the sodium and chloride the balance adds) and the
    // summary. The values the user typed (".orig" and ".unit") are left as they are.
    if (d.HasFeedResult())
        DetailUtility::SaveFeed(this, d.GetFeedResult());
    // What the design used for the brine, shown beside the analysis.
    // A computed viscosity is shown but never taken later as if the user had entered it: it is
    // written only while the design computes it.
    const DetailData* computed = FindLiquidDetail("liquid/viscosity.manual", 1);
    if (DetailData* v = FindLiquidDetail("liquid/viscosity", 1);
        v && (v->GetDoubleValue() <= 0.0 || (computed && computed->GetBoolValue())))
        v->SetValue(r.viscosity);
    // The density is the user's field alone: a blank one stays blank.

    const CAStep& step = *d.GetSteps().front();
    SaveCAFilterResults(step, 1, 1);
    SaveCAStepComponentResults(d);
    GetProjectData()->SaveRegSeqSteps(step.GetResult().regSeqSteps);
    SaveRegSeqSums(step.GetResult().regSeqSums);
    m_remarks = step.GetResult().problems;
    SaveCAMessageFlags(d);
}

void CAProject::SaveCAFilterResults(const ::ca::CAStep& step, int n, int f)
{
    // A step has one filter: each filter of the list writes the same filter's details.
    for (const std::shared_ptr<::ca::CAFilter>& filter : step.GetFilters())
    {
        const IEXFilterResult& r = *filter->IEXFilter::GetResult();
        Detail("filter/fa", n, f).SetValue(r.area);
        Detail("filter/v", n, f).SetValue(r.velocity);
        Detail("filter/h.cyl", n, f).SetValue(r.cylinderHeight);
        Detail("filter/vol.resin", n, f).SetValue(r.resinVolume);
        Detail("filter/dp", n, f).SetValue(r.maximumPressureLoss);
        SaveCACompartmentResults(*filter, n, f);
    }
}

void CAProject::SaveCACompartmentResults(const ::ca::CAFilter& filter, int n, int f)
{
    int c = 0;
    for (const std::shared_ptr<::ca::CACompartment>& compartment : filter.GetCompartments())
    {
        ++c;
        const ::ca::CACompartmentResult& k = compartment->GetResult();
        Detail("compartment/h.fb", n, f, c).SetValue(k.freeboardHeightTarget);
        Detail("compartment/sh.inert", n, f, c).SetValue(k.inertHeight);
        Detail("compartment/dp", n, f, c).SetValue(k.pressureDrop);
        Detail("compartment/vol.inert", n, f, c).SetValue(k.inertVolume);
        Detail("compartment/vol.resin", n, f, c).SetValue(k.resinVolume);
        Detail("compartment/sh.max.total", n, f, c).SetValue(k.bedHeightMaxTotalIex);
        SaveCAComponentResults(*compartment, c);
    }
}

void CAProject::SaveCAComponentResults(const ::ca::CACompartment& compartment, int c)
{
    // Each compartment's component into its own details.
    int n = 0;
    for (const std::shared_ptr<::ca::CAComponent>& component : compartment.GetComponents())
    {
        ++n;
        const ::ca::CAComponentResult& x = component->GetResult();
        const std::pair<const char*, double> values[] = {
            {"compcomp/nk.ca.mg", x.operatingCapacityCaMg}, {"compcomp/nk.sr", x.operatingCapacitySr},
            {"compcomp/nk.ba", x.operatingCapacityBa},      {"compcomp/dp", x.pressureDrop},
            {"compcomp/vol", x.resinVolume},                {"compcomp/sh.deliver", x.bedDepthDelivered},
            {"compcomp/ilg.ca.mg", x.loadCaMg},             {"compcomp/ilg.sr", x.loadSr},
            {"compcomp/ilg.ba", x.loadBa}};
        for (const auto& [key, value] : values)
            Detail(key, 1, 1, c, n).SetValue(value);
        Detail("compcomp/resin.type", 1, 1, c, n).SetValue(wxString::FromUTF8(x.resinType));
    }
}

void CAProject::SaveCAStepComponentResults(const ::ca::CADesign& d)
{
    using namespace ::ca;
    const std::shared_ptr<CAStepComponentResult> sc =
        d.GetSteps().front()->GetStepComponents().front().GetStepComponentResult();
    if (!sc)
        return;
    auto chemical = [&](const char* prefix, const ConditioningQuantities& q) {
        const std::string p = prefix;
        const std::pair<std::string, double> values[] = {
            {p + "konz.a1.portion", q.shareFirst},     {p + "konz.a2.portion", q.shareSecond},
            {p + "rb.ges", q.amountTotal},             {p + "rb1", q.amountFirst},
            {p + "rb2", q.amountSecond},               {p + "vol.a1", q.appliedVolumeFirst},
            {p + "vol.a2", q.appliedVolumeSecond},     {p + "vol.d1", q.stockVolumeFirst},
            {p + "vol.d2", q.stockVolumeSecond},       {p + "vol.diln1", q.dilutionWaterFirst},
            {p + "vol.diln2", q.dilutionWaterSecond}};
        for (const auto& [key, value] : values)
            Detail(wxString::FromUTF8(key), 1, -1, -1, 1).SetValue(value);
    };
    chemical("stepcomp/", QuantitiesOfRegenerant(*sc));
    chemical("stepcomp/cond.", sc->conditioning);
}

void CAProject::SaveRegSeqSums(const std::map<std::string, double>& sums)
{
    std::vector<MediumSumsData> records;
    for (const auto& [medium, sum] : sums)
    {
        if (medium.empty() || medium == "REGSEQ_NONE")
            continue;
        records.push_back({"regseqsum/medium", wxString::FromUTF8(medium), "regseqsum/sum", sum});
    }
    IEXProjectData* data = GetProjectData();
    StepData* step = data->InsertStep(1, false);
    FilterData* filter = step->InsertFilter(1);
    ComponentData* component = filter->InsertCompartment(1)->InsertComponent(1);
    component->InsertRegSeqSum(0)->GetDetails().LoadGroup(GetModuleType(), "regseqsum");
    data->SetRegSeqSums(1, 1, 1, 1, records);
}

// ---- messages -----------------------------------------------------------------------------

void CAProject::SaveCAMessageFlags(const ::ca::CADesign& design)
{
    // The design set its messages as the last step of its calculation; the pages read them from
    // its manager, and the project keeps their flags.
    const std::vector<uint32_t> words = design.GetMessageManager().GetMessageFlags();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (DetailData* d = FindDetail("project/msg.flags." + std::to_string(i + 1)))
            d->SetValue(StoredFlagWord(static_cast<long>(words[i])));
    m_messages->SetMessageFlags(words);
    m_designCalculated = true;
}

std::vector<long> CAProject::DoGetMsgsFlags()
{
    // The save hands on the flags of the last design; before a calculation the stored ones.
    std::vector<long> words;
    for (uint32_t w : (m_designCalculated && m_design ? m_design->GetMessageManager() : *m_messages).GetMessageFlags())
        words.push_back(static_cast<long>(w));
    while (words.size() < 2)
        words.push_back(0);
    return words;
}

void CAProject::DoLoadMsgsFlags()
{
    std::vector<uint32_t> words;
    for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"})
    {
        const DetailData* d = FindDetail(key);
        words.push_back(d ? static_cast<uint32_t>(d->GetLongValue()) : 0u);
    }
    m_messages->SetMessageFlags(words);
    m_designCalculated = false;
}

std::vector<std::string> CAProject::GetActiveMessagesFromGroup(int group) const
{
    return m_design ? m_design->GetMessageManager().GetActiveGroupMessageTexts(group) : std::vector<std::string>();
}

std::vector<std::string> CAProject::GetPageMessages(int group) const
{
    std::vector<std::string> texts;
    for (const std::string& t : GetActiveMessagesFromGroup(group))
        texts.push_back(FillMessagePlaceholders(GetModuleType(), t, GetUnitSystemDisplay().utf8_string()));
    // The design's remarks concern its sequence steps: they stand with the sequence's messages.
    if (group == CAG_REGENERATION_SEQUENCE)
        texts.insert(texts.end(), m_remarks.begin(), m_remarks.end());
    return texts;
}

void CAProject::ResetMessageGroup(int group)
{
    m_messages->ResetGroup(group);
}

std::vector<std::string> CAProject::GetActiveMessages() const
{
    return m_design ? m_design->GetMessageManager().GetAllActiveMessageTexts() : std::vector<std::string>();
}

// ---- feed questions and end points ----------------------------------------------------------

bool CAProject::HasFeedCations() const { return GetLiquidDouble("liquid/sum.c.meql") > 0.0; }
bool CAProject::HasFeedTds() const { return GetLiquidDouble("liquid/tds") > 0.0; }
bool CAProject::HasFeedBarium() const { return GetLiquidDouble("liquid/ba.meql") > 0.0; }
bool CAProject::HasFeedStrontium() const { return GetLiquidDouble("liquid/sr.meql") > 0.0; }

wxString CAProject::GetCalciumUnit() const
{
    const DetailData* d = FindLiquidDetail("liquid/ca.unit", 1);
    return d ? d->GetStringValue() : wxString();
}

namespace
{
void ToMinimum(CAProject& p, const char* key, int step)
{
    if (DetailData* d = p.FindDetail(key, step); d && d->HasMinValue())
        d->SetValue(d->GetMinValue());
}
} // namespace

void CAProject::SetHardnessEndPointToMinimum(int step) { ToMinimum(*this, "step/wqcamg", step); }
void CAProject::SetStrontiumEndPointToMinimum(int step) { ToMinimum(*this, "step/wqsr", step); }
void CAProject::SetBariumEndPointToMinimum(int step) { ToMinimum(*this, "step/wqba", step); }

std::vector<std::pair<std::string, std::vector<std::string>>> CAProject::DoGetGraphicConfigTypes()
{
    return {{"SINGLE_FILTER_CA", {"SINGLE_FILTER_CA"}}};
}

} // namespace iex::ca
