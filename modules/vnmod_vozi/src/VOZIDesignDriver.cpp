#include <vnmod_vozi/VOZIProject.h>
#include "VOZIOrderedKeys.h"
#include "VOZISettings.h"

#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <vndb/MasterDatabase.h>

#include <vncore/IonTable.h>
#include <vncore/KeptCatalogue.h>
#include <vnroengine/StageRecordReading.h>
#include <vnvoziengine/VOZIScaling.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Master catalogue rows every design run reads for each element position, kept while the
// catalogue's session lasts (a lookup that throws keeps nothing).
std::vector<std::pair<double, double>> KeptTabular(const std::string& module, const std::string& name,
                                                   const std::string& refId)
{
    static catalogue::Kept<std::vector<std::pair<double, double>>> kept;
    return kept.Get(catalogue::Key({module, name, refId}),
                    [&] { return MasterDatabase::GetTabular(module, name, refId); });
}

std::map<std::string, double> KeptIpcs(const std::string& module, const std::string& element)
{
    static catalogue::Kept<std::map<std::string, double>> kept;
    return kept.Get(catalogue::Key({module, element}), [&] { return MasterDatabase::GetIpcs(module, element); });
}

// A correction table of the catalogue, (x, y) pairs, in the shape of the element record: the y
// values over the x values on the first axis, one column, and a second axis holding only 0.
InterpolatingTabular ToElementTable(const std::vector<std::pair<double, double>>& points)
{
    return InterpolatingTabular(points);
}

double KeptRegMol(const std::string& module, const std::string& regenerant)
{
    static catalogue::Kept<double> kept;
    return kept.Get(catalogue::Key({module, regenerant}),
                    [&] { return MasterDatabase::GetRegMol(module, regenerant); });
}

// Water type of permeate (second-pass) feeds.
const char* const kPermeate = "WT_PERMEATE";

// Type texts are codes: they select by their exact text.
bool SameType(const std::string& a, const std::string& b)
{
    return a == b;
}

// The 25 ion keys of stream and liquid details.
const char* const kIonKeys[] = {"na",  "ca",   "mg",  "k", "sr",   "ba", "nh4", "fe2", "mn",
                                "al",  "h.plus", "cl", "so4", "co3", "hco3", "no3", "f",
                                "sio2", "b",  "po4", "br",  "as3", "as5", "oh.minus", "co2"};

int IonIndex(const std::string& key)
{
    for (int i = 0; i < Ions::Count; ++i)
        if (key == Ions::EntryKey(i))
            return i;
    throw std::out_of_range("unknown ion key " + key);
}

// The detail keys of a stream, built once, in the order SaveStream forms the values: the eight
// plain values, meq/l and mg/l of each ion, the ten judged scaling figures and the three indices
// of the water as a permeate. Every stream of every cycle is read or written on each
// calculation, each in one walk of its list.
struct StreamKeys
{
    static constexpr std::size_t kIons = sizeof kIonKeys / sizeof kIonKeys[0];
    static constexpr std::size_t kJudged = 10;
    static constexpr std::size_t kSlots = 8 + 2 * kIons + kJudged + 3;
    static constexpr std::size_t kFirstIon = 8;
    std::vector<int> ionIndex; // of each ion key in the ion set
    vozikeys::OrderedKeys keys;

    StreamKeys() : keys(Names())
    {
        for (const char* key : kIonKeys)
            ionIndex.push_back(IonIndex(key));
        if (keys.Size() != kSlots)
            throw std::logic_error("stream keys and their slots disagree");
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const char* key : {"flow", "temp", "ph", "tds", "cond", "cond25", "p.osmotic", "ionic.strength"})
            names.push_back(std::string("stream/") + key);
        for (const char* key : kIonKeys) {
            names.push_back(std::string("stream/") + key + ".meql");
            names.push_back(std::string("stream/") + key + ".mgl");
        }
        for (const char* key : {"sdsi", "lsi", "ccpp", "caso4", "baso4", "srso4", "sio2", "caf2", "ca3po42", "mgoh2",
                                "lsi.perm", "ri.perm", "ccpp.perm"})
            names.push_back(std::string("stream/") + key);
        return names;
    }
};

const StreamKeys& Keys()
{
    static const StreamKeys keys;
    return keys;
}

} // namespace

// --- Liquids ---------------------------------------------------------------------------------

Liquid VOZIProject::LoadLiquid(long liquid)
{
    const LiquidData* data = GetProjectData()->GetLiquid(liquid);
    if (!data)
        throw std::out_of_range("Closed-circuit reverse osmosis: no liquid " + std::to_string(liquid));
    Liquid l = DetailUtility::LoadLiquidFromDetailList(data->GetDetails());
    l.meql = DetailUtility::LoadMeqlIonsFromDetailList(data->GetDetails());
    // Derived values are formed again from the ions, so that a feed entered as ions alone is
    // complete for the membranes.
    // An analysis with bicarbonate but no carbon dioxide (pH entered, CO2 left empty) gets its
    // CO2 from the pH; without it the carbonate system of every stream collapsed (bicarbonate
    // 0, pH 7, no scaling index).
    if (l.meql.co2.value <= 0.0 && l.meql.hco3.value > 0.0 && l.ph > 0.0)
        l.CalculateCo2();
    l.UpdateMglIons();
    l.UpdateTds();
    l.UpdateIonicStrength();
    l.CalculateOsmoticPressure();
    l.CalculateConductivity();
    return l;
}

Liquid VOZIProject::LoadStream(int pass, int stage, int element, int stream) const
{
    Liquid l;
    LoadLiquidFromStream(&l, pass, stage, element, stream);
    return l;
}

void VOZIProject::LoadLiquidFromStream(Liquid* liquid, int pass, int stage, int element, int stream) const
{
    const PassData* p = liquid ? GetProjectData()->GetPass(pass) : nullptr;
    const DetailList* list = p ? p->FindStreamDetails(stage, element, stream) : nullptr;
    if (!list)
        return;
    // The conductivity at 25 degrees and the scaling flag are not stream values: the liquid
    // keeps its own.
    Liquid& l = *liquid;
    // A key the stream does not hold reads 0.
    std::array<double, StreamKeys::kSlots> value{};
    const StreamKeys& k = Keys();
    k.keys.ForEach(*list, [&](std::size_t slot, const DetailData& d) { value[slot] = d.GetDoubleValue(); });
    l.flowRate = value[0];
    l.temperature = Temperature(value[1], Temperature::Celsius);
    l.ph = value[2];
    l.tds = value[3];
    l.conductivity = value[4];
    l.osmoticPressure = value[6];
    l.ionicStrength = value[7];
    // The stream's ions are the liquid's ions: fresh sets, so that nothing the stream does not
    // hold (the balance additions, the spare slots, another unit) is left from before.
    l.meql = Ions("meq/l");
    l.mgl = Ions("mg/l");
    for (std::size_t i = 0; i < StreamKeys::kIons; ++i) {
        l.meql.Entry(k.ionIndex[i]).value = value[StreamKeys::kFirstIon + 2 * i];
        l.mgl.Entry(k.ionIndex[i]).value = value[StreamKeys::kFirstIon + 2 * i + 1];
    }
    // The scaling figures as the liquid holds them: the saturations as fractions again.
    std::size_t n = StreamKeys::kFirstIon + 2 * StreamKeys::kIons;
    l.sdsi = value[n++];
    l.lsiTds = value[n++];
    l.streamCcpp = value[n++];
    for (double* saturation : {&l.saturationCaso4, &l.saturationBaso4, &l.saturationSrso4, &l.saturationSio2,
                               &l.saturationCaf2})
        *saturation = value[n++] * 0.01;
    l.indexCa3po42 = value[n++];
    l.saturationMgoh2 = value[n++] * 0.01;
    l.lsi = value[n++];
    l.rsi = value[n++];
    l.ccpp = value[n++];
}

void VOZIProject::SaveStream(Liquid& liquid, int pass, int stage, int element, int stream)
{
    PassData* p = GetProjectData()->GetPass(pass);
    DetailList* list = p ? p->FindStreamDetails(stage, element, stream) : nullptr;
    if (!list)
        throw std::runtime_error("Closed-circuit reverse osmosis: stream " + std::to_string(stream) + " of pass " +
                                 std::to_string(pass) + " stage " + std::to_string(stage) + " element " +
                                 std::to_string(element) + " is missing");
    if (liquid.mgl.SumCations() == 0.0 && liquid.meql.SumCations() != 0.0)
        liquid.UpdateMglIons();
    const StreamKeys& k = Keys();
    // Every value in its slot, then the list walked once in key order. A judged value (the
    // scaling indices and saturations) carries its range flag; the others keep theirs.
    std::array<double, StreamKeys::kSlots> value{};
    std::array<signed char, StreamKeys::kSlots> judged;
    judged.fill(-1);
    std::size_t n = 0;
    for (double v : {liquid.flowRate, liquid.temperature.GetCelsius(), liquid.ph, liquid.tds, liquid.conductivity,
                     liquid.conductivity25, liquid.osmoticPressure, liquid.ionicStrength})
        value[n++] = v;
    for (const int ion : k.ionIndex) {
        value[n++] = liquid.meql.Entry(ion).value;
        value[n++] = liquid.mgl.Entry(ion).value;
    }
    // The scaling flag is set where the saturation is judged, so that the design message about
    // exceeded saturation can fire. The liquid holds the saturations as fractions; the details
    // hold percent, judged against 100.
    liquid.flag = false;
    const auto judge = [&](double v, bool exceeded, bool scales) {
        value[n] = v;
        judged[n++] = exceeded ? 1 : 0;
        if (exceeded && scales)
            liquid.flag = true;
    };
    const auto positive = [](double v) { return IsComputable(v) && v > 0.0; };
    // The chemistry forms one precipitation potential per water; it stands for the stream and,
    // for a permeate, for the permeate's own figure.
    judge(liquid.sdsi, pass <= 1 && positive(liquid.sdsi), true);
    judge(liquid.lsiTds, positive(liquid.lsiTds), true);
    judge(liquid.ccpp, positive(liquid.ccpp), false);
    for (const double fraction : {liquid.saturationCaso4, liquid.saturationBaso4, liquid.saturationSrso4,
                                  liquid.saturationSio2, liquid.saturationCaf2})
        judge(fraction * 100.0, fraction * 100.0 > 100.0, true);
    judge(liquid.indexCa3po42, positive(liquid.indexCa3po42), true);
    judge(liquid.saturationMgoh2 * 100.0, liquid.saturationMgoh2 * 100.0 > 100.0, false);
    judge(liquid.lsi, false, false);
    judge(liquid.rsi, false, false);
    judge(liquid.ccpp, false, false);

    k.keys.ForEach(*list, [&](std::size_t slot, DetailData& d) {
        const double v = value[slot];
        if (std::isfinite(v))
            d.SetValue(v);
        else {
            d.SetValue(0.0);
            d.SetNotComputable();
        }
        if (judged[slot] >= 0) {
            if (!IsComputable(v))
                d.SetNotComputable();
            d.SetRangeFlag(judged[slot]);
        }
    });
}

// --- Sequence parameters and pass flows ------------------------------------------------------

VOZIProject::PassFlows VOZIProject::PlantFlows(int pass)
{
    PassFlows plant;
    const bool feedGiven = GetBool("pass/feed.selected", pass);
    const double percent = GetDouble("pass/recovery.rate", pass);
    const double r = percent / 100.0;
    plant.feed = GetDouble("pass/flow.feed", pass);
    plant.permeate = GetDouble("pass/flow.perm", pass);
    const double given = feedGiven ? plant.feed : plant.permeate;
    const char* const givenName = feedGiven ? "Feed flow" : "Permeate flow pass 1";
    if (!(r > 0.0 && r < 1.0) || !(given > 0.0) || !std::isfinite(given)) {
        plant.refusal = wxString::Format("The pass's \"Feed flow\" (%g m3/h), \"Permeate flow pass 1\" (%g m3/h) and "
                                         "\"Recovery\" (%g %%) do not form one plant: with \"%s\" given, the "
                                         "recovery must lie above 0 %% and below 100 %% and \"%s\" must be above 0.",
                                         plant.feed, plant.permeate, percent, givenName, givenName)
                            .utf8_string();
        return plant;
    }
    if (feedGiven)
        plant.permeate = r * plant.feed;
    else
        plant.feed = plant.permeate / r;
    return plant;
}

std::string VOZIProject::MatchPassFlows(int pass, bool* changed)
{
    if (changed)
        *changed = false;
    const PassFlows plant = PlantFlows(pass);
    if (!plant.refusal.empty())
        return plant.refusal;
    // A pass whose other flow is still 0 has not been formed yet (the design page forms both when
    // it first opens; the analysis page may run the design before): nothing to make agree.
    const char* const other = GetBool("pass/feed.selected", pass) ? "pass/flow.perm" : "pass/flow.feed";
    if (!(GetDouble(other, pass) > 0.0))
        return {};
    // A flow read back from a stored text may differ in its last digits: that is the same plant.
    const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    for (const auto& [name, value] : {std::pair{"pass/flow.feed", plant.feed}, std::pair{"pass/flow.perm", plant.permeate}})
        if (!same(value, GetDouble(name, pass))) {
            SetNumber(name, value, pass);
            if (changed)
                *changed = true;
        }
    return {};
}

bool VOZIProject::MatchAnalysisFlow(int pass)
{
    const double feed = GetDouble("pass/flow.feed", pass);
    if (!(feed > 0.0))
        return false;
    const std::vector<int> liquids = GetLong("arrangement/feed.count") < 2 ? std::vector<int>{1, 0} : std::vector<int>{0};
    bool written = false;
    for (int liquid : liquids) {
        if (!GetProjectData()->GetLiquid(liquid))
            continue;
        DetailData& flow = LiquidDetail("liquid/flow.rate", liquid);
        if (std::fabs(flow.GetDoubleValue() - feed) > 1e-9 * std::max(1.0, feed)) {
            flow.SetValue(feed);
            written = true;
        }
    }
    return written;
}

void VOZIProject::CalculateClosedCircuitParameters(int pass)
{
    // The sequence is formed for the plant the design page shows (the stored flows are made so
    // by the run).
    const PassFlows plant = PlantFlows(pass);
    if (!plant.refusal.empty())
        throw std::invalid_argument(plant.refusal);
    VOZICycleInputs in;
    in.permeateFlow = plant.permeate;
    in.recovery = GetDouble("pass/recovery.rate", pass) / 100.0;
    in.ccRecovery = GetDouble("pass/ccd.recovery.cc", pass) / 100.0;
    in.ccRecoveryInit = GetDouble("pass/ccd.recovery.cc.init", pass) / 100.0;
    in.pfRecovery = GetDouble("pass/ccd.recovery.pf", pass) / 100.0;
    in.pfFlowIncrease = GetDouble("pass/ccd.flow.increase.pf", pass) / 100.0;
    in.extraPipingVolume = GetDouble("pass/ccd.volume.extra.piping", pass) / 100.0;
    in.integerCycles = GetBool("pass/ccd.integer.cycles", pass);
    in.vesselSize = static_cast<int>(GetLong("stage/vessel.size", pass, 0));
    in.vesselCount = static_cast<int>(GetLong("stage/vessel.count", pass, 0));
    in.elementCount = static_cast<int>(GetLong("stage/element.count", pass, 0));
    const std::string type = GetText("stage/element.type", pass, 0);
    const std::string water = GetText("pass/water.type", pass);
    in.elementLength = Setting("ccd.element.length");
    in.portDelta4 = Setting("ccd.vessel.port2port.delta.4");
    in.portDelta8 = Setting("ccd.vessel.port2port.delta.8");
    in.elementSize = type.empty() ? 0.0 : ElementSetting("element.size", type);

    const VOZICycleParameters p = CalculateCycleParameters(in); // throws the reason of unusable input

    SetNumber("pass/ccd.volume.unassigned", p.volumeUnassigned, pass);
    SetNumber("pass/ccd.volume.system", p.volumeSystem, pass);
    if (in.integerCycles)
        SetNumber("pass/ccd.recovery.cc", p.ccRecovery * 100.0, pass);
    SetNumber("pass/ccd.cycle.count", p.cycleCount, pass);
    SetNumber("pass/ccd.cycle.count.rounded", p.cycleCountRounded, pass);
    SetNumber("pass/ccd.cycle.last.element", p.lastElement, pass);
    if (m_allocatedCycles < p.cycleCountRounded)
        AllocateCycles(1, p.cycleCountRounded);
    SetNumber("pass/ccd.time.cc.fraction", p.ccTimeFraction * 100.0, pass);
    SetNumber("pass/ccd.time.pf.fraction", p.pfTimeFraction * 100.0, pass);
    SetNumber("pass/ccd.recirculation.flow", p.recirculationFlow, pass);
    SetNumber("pass/ccd.flow.perm.cc", p.ccPermeateFlow, pass);
    SetNumber("pass/ccd.flow.perm.pf", p.pfPermeateFlow, pass);
    SetNumber("pass/ccd.flow.feed.pf", p.pfFeedFlow, pass);
    SetNumber("pass/ccd.flow.feed.cc", p.ccFeedFlow, pass);
    SetNumber("pass/ccd.flow.feed.cc.raw", p.ccPermeateFlow, pass);
    SetNumber("pass/ccd.flow.feed.pf.pv", p.pfFeedFlowPerVessel, pass);
    SetNumber("pass/ccd.flow.feed.cc.pv", p.ccFeedFlowPerVessel, pass);
    SetNumber("pass/ccd.flow.conc.pf.pv", p.pfConcentrateFlowPerVessel, pass);
    SetNumber("pass/ccd.flow.conc.cc.pv", p.ccConcentrateFlowPerVessel, pass);
    CheckFlowsPerVessel(pass);
    SetNumber("pass/ccd.time.cc", p.ccTime, pass);
    SetNumber("pass/ccd.time.pf", p.pfTime, pass);
    SetNumber("pass/ccd.time.total", p.totalTime, pass);
    SetNumber("pass/ccd.volume.perm.batch", p.permeateVolumePerSequence, pass);
}

void VOZIProject::CheckFlowsPerVessel(int pass)
{
    const std::string type = GetText("stage/element.type", pass, 0);
    if (type.empty())
        return;
    const std::string water = GetText("pass/water.type", pass);
    const double feedMax = ModuleElementSetting("flow.feed.max", type, water);
    const double concentrateMin = ModuleElementSetting("flow.conc.min", type, water) - 0.005;
    const double pfFeed = GetDouble("pass/ccd.flow.feed.pf.pv", pass);
    const double ccFeed = GetDouble("pass/ccd.flow.feed.cc.pv", pass);
    const double pfConcentrate = GetDouble("pass/ccd.flow.conc.pf.pv", pass);
    const double ccConcentrate = GetDouble("pass/ccd.flow.conc.cc.pv", pass);
    if (pfFeed > feedMax || ccFeed > feedMax)
        SetMessage(true, MSG_DESIGN_FEED_FLOW_PER_VESSEL);
    if (concentrateMin > pfConcentrate || concentrateMin > ccConcentrate)
        SetMessage(true, MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL);
}

void VOZIProject::CalculateFlows(int pass)
{
    // The feed and the permeate stand as the design page keeps them (the one not given follows
    // from the other and the recovery there); the flows of the pass are formed from them as they
    // stand. A run makes them one plant first (MatchPassFlows).
    const double r = GetDouble("pass/recovery.rate", pass) / 100.0;
    const double qf = GetDouble("pass/flow.feed", pass);
    const double qp = GetDouble("pass/flow.perm", pass);
    const double qb = BlendingFlow(pass);
    SetNumber("pass/flow.total", qp + qb, pass);
    SetNumber("pass/flow.feed", qf, pass);
    SetNumber("pass/recovery.hydraulic", r * 100.0, pass);
    SetNumber("pass/flow.feed.raw", qf, pass);
    SetNumber("pass/flow.feed.stage1", qf, pass);
    SetNumber("pass/flow.perm", qp, pass);
    SetNumber("pass/flow.perm.final", qp + qb, pass);
    SetNumber("pass/flow.conc", qf - qp, pass);
    SetNumber("pass/flow.conc.final", qf - qp, pass);
}

// --- Design run ------------------------------------------------------------------------------

ROStageConfig VOZIProject::CreateStageConfig(int pass, int stage) const
{
    // The project's details as the stage reading asks for them; the largest concentration
    // polarisation and the other limits are this module's own settings.
    class Details : public StageDetails
    {
    public:
        explicit Details(const VOZIProject& project) : m_project(project) {}
        std::string Text(const char* name, int p, int s) const override { return m_project.GetText(name, p, s); }
        double Number(const char* name, int p, int s) const override { return m_project.GetDouble(name, p, s); }
        long Whole(const char* name, int p, int s) const override { return m_project.GetLong(name, p, s); }
        bool Flag(const char* name, int p, int s) const override { return m_project.GetBool(name, p, s); }
        double Setting(const std::string& name, const std::string& waterType) const override
        {
            return VOZIProject::Setting(name, waterType);
        }

    private:
        const VOZIProject& m_project;
    };
    return ReadStageRecord(Details(*this), pass, stage);
}

ROElementConfig VOZIProject::CreateElementConfig(const std::string& model, double membraneAge, int specialForm,
                                                 const std::string& specialData, const VOZIPassConfig& pass) const
{
    // Element data come from the module's own catalogue rows; only the salt-factor and weak-acid
    // constants are shared with the reverse-osmosis module. Type texts are compared exactly here:
    // the catalogue spells them in capitals.
    const auto require = [](const std::string& module, const std::string& name, const std::string& resin,
                            const std::string& process) {
        const DetailData d = vozisettings::Get(module, name, "-", resin, process);
        if (!d.IsOk())
            throw std::runtime_error("Closed-circuit reverse osmosis: the master data hold no single setting \"" +
                                     name + "\" of module " + module + " for element \"" + resin +
                                     "\" and water type \"" + process + "\"");
        return d;
    };
    const auto number = [](const DetailData& d) {
        if (std::holds_alternative<long>(d.GetVariant()))
            return static_cast<double>(d.GetLongValue());
        return d.GetDoubleValue();
    };
    const auto shared = [&](const char* name) { return number(require("RO", name, "-", "-")); };
    const auto general = [&](const char* name, const std::string& water) {
        return number(require("VOZI", name, "-", water));
    };
    const auto element = [&](const char* name, const std::string& water = "-") {
        return number(require("VOZI", name, model, water));
    };

    ROElementConfig r;
    r.seawaterSaltFactor = shared("salt.factor.2.seawater");
    r.weakAcidBoron = shared("ipc2.b");
    r.weakAcidSilica = shared("ipc2.sio2");
    r.silicaDissociationWeight = shared("ipc3.sio2");
    r.weakAcidArsenite = shared("ipc2.as3");
    r.weakAcidArsenate = shared("ipc2.as5");
    r.saltFactor1Limit = shared("salt.factor.1.limit");
    r.saltFactor1Power = shared("salt.factor.1.power");
    r.waterType = GetText("pass/water.type", 1);
    r.elementType = model;
    r.membraneAge = membraneAge;
    r.nominalOverrides = specialData;
    r.specialForm = specialForm;
    r.betaMax = general(r.waterType == kPermeate ? "beta.max.2" : "beta.max.1", "-");
    {
        // A water type without a row of its own takes the general row.
        DetailData lead = vozisettings::Get("VOZI", "flux.perm.lead", "-", "-", r.waterType);
        r.fluxMax = lead.IsOk() ? number(lead) : general("flux.perm.lead", "-");
    }
    r.recoveryMax = general("recovery.max", "-") / 100.0;
    r.elementKind = require("VOZI", "element.type", model, "-").GetStdStringValue();
    r.seawater = r.elementKind == "SEAWATER";
    r.nominalArea = element("nom.membrane.area");
    r.nominalSaltRejection = element("nom.salt.rejection") / 100.0;
    r.nominalFeedPressure = element("nom.pressure.feed");
    r.nominalFeedSalinity = element("nom.salinity.feed");
    r.nominalRecovery = element("nom.recovery.rate") / 100.0;
    r.nominalTemperature = element("nom.temperature");
    r.nominalPh = element("nom.ph");
    r.nominalPermeateFlow = element("nom.flow.perm");
    {
        // Flow limits per water type where the catalogue has them, else the element's own.
        const auto perWater = [&](const char* name) {
            DetailData d = vozisettings::Get("VOZI", name, "-", model, pass.waterType);
            return d.IsOk() ? number(d) : element(name);
        };
        r.feedFlowMax = perWater("flow.feed.max");
        r.concentrateFlowMin = perWater("flow.conc.min");
    }
    r.pressureMax = element("pressure.max");
    r.waterTempA1 = element("temp.coef1.a1");
    r.waterTempB1 = element("temp.coef1.b1");
    r.waterTempA2 = element("temp.coef1.a2");
    r.waterTempB2 = element("temp.coef1.b2");
    r.saltTempA1 = element("temp.coef2.a1");
    r.saltTempB1 = element("temp.coef2.b1");
    r.saltTempA2 = element("temp.coef2.a2");
    r.saltTempB2 = element("temp.coef2.b2");
    r.pressureDropFactor = element("dp.factor");
    r.pressureDropPower = element("dp.power");
    r.saltFactor3 = element("salt.factor.3");
    r.nominalCorrectionFactor = element("nom.corr.factor");
    r.saltFactor1C0 = element("salt.factor.1.c0");
    r.saltCorrection = ToElementTable(KeptTabular("VOZI", "salt.corr", "-"));
    r.phCorrection = ToElementTable(KeptTabular("VOZI", "ph.corr", "-"));
    r.fluxDeclineRatio = pass.fluxDeclineRatio;
    r.fluxDeclineAgeCoefficient = pass.fluxDeclineAgeCoefficient;
    r.saltPassageIncrease = pass.saltPassageIncrease;
    r.ionPassage = IonPassageCoefficients(KeptIpcs("VOZI", model));
    const IonTable& table = IonTable::Instance();
    r.equivalentWeightNa = table.GetEquivalentWeight("na");
    r.equivalentWeightCl = table.GetEquivalentWeight("cl");
    return r;
}

VOZIPassConfig VOZIProject::CreatePassConfig() const
{
    VOZIPassConfig p;
    const int pass = 1;
    p.pass = 1;
    p.stageCount = static_cast<int32_t>(GetLong("pass/stage.count", pass));
    p.sameElements = GetBool("pass/same.elements", pass);
    const std::string water = GetText("pass/water.type", pass);
    p.waterType = water;
    p.feedSelected = GetBool("pass/feed.selected", pass);
    p.adjustPh = GetBool("pass/adjust.ph", pass);
    p.permeateThrottled = GetBool("pass/throttling.perm", pass);
    p.blending = GetBool("pass/blending.perm", pass);
    p.concentrateRecirculation = GetBool("pass/recirculation.conc", pass);
    p.concentrateRecirculationAdded = p.concentrateRecirculation;
    p.concentrateRecirculationLocal = p.concentrateRecirculation;
    p.permeateRecirculation = GetBool("pass/recirculation.perm", pass);
    p.splitPartial = GetBool("pass/split.partial", pass);
    p.elementRecoveryMax = Setting("recovery.element.max", water) / 100.0;
    {
        const DetailData lead = vozisettings::Get("VOZI", "flux.perm.lead", "-", "-", water);
        p.fluxLimit = lead.IsOk() ? lead.GetMaxValue() : Setting("flux.perm.lead", water);
    }
    p.temperature = Temperature(GetDouble("pass/temperature", pass), Temperature::Celsius);
    p.recovery = GetDouble("pass/recovery.rate", pass) / 100.0;
    if (p.feedSelected) {
        p.feedFlow = GetDouble("pass/flow.feed", pass);
        p.permeateFlow = p.recovery * p.feedFlow;
    } else {
        p.permeateFlow = GetDouble("pass/flow.perm", pass);
        p.feedFlow = p.recovery > 0.0 ? p.permeateFlow / p.recovery : 0.0;
    }
    p.targetPh = GetDouble("pass/ph.adjusted", pass);
    p.fluxDeclineRatio = GetDouble("pass/flux.decline.ratio", pass) / 100.0;
    p.membraneAge = GetDouble("pass/membrane.age", pass);
    p.fluxDeclineAgeCoefficient = Setting("flux.decline.age.coef", water);
    p.saltPassageIncrease = GetDouble("pass/salt.passage.increase", pass) / 100.0;
    p.blendingFlow = BlendingFlow(pass);
    p.permeateRecirculationFlow = p.permeateRecirculation ? GetDouble("pass/recirculation.perm.flow", pass) : 0.0;
    p.concentrateRecirculationFlow =
        p.concentrateRecirculation ? GetDouble("pass/recirculation.conc.flow", pass) : 0.0;
    p.betaMax = Setting(SameType(water, kPermeate) ? "beta.max.2" : "beta.max.1");
    p.chemical = GetText("pass/chemical", pass);
    p.chemicalMolarMass = p.chemical.empty() ? 1.0 : KeptRegMol("VOZI", p.chemical);
    p.ccPermeateFlow = GetDouble("pass/ccd.flow.perm.cc", pass);
    p.ccTimeFraction = GetDouble("pass/ccd.time.cc.fraction", pass) / 100.0;
    p.ccRecovery = GetDouble("pass/ccd.recovery.cc", pass) / 100.0;
    p.cycleCount = GetDouble("pass/ccd.cycle.count", pass);
    p.pfPermeateFlow = GetDouble("pass/ccd.flow.perm.pf", pass);
    p.recirculationFlow = GetDouble("pass/ccd.recirculation.flow", pass);
    p.pfFlushFactor = Setting("ccd.fudge.factor.pfb");
    p.pfTimeFraction = GetDouble("pass/ccd.time.pf.fraction", pass) / 100.0;
    p.pfRecovery = GetDouble("pass/ccd.recovery.pf", pass) / 100.0;
    p.cycleCountRounded = static_cast<int32_t>(GetLong("pass/ccd.cycle.count.rounded", pass));
    p.stage = CreateStageConfig(1, 0);
    for (int g = 0; g < p.stage.groupCount && g < 3; ++g) {
        const ROVesselGroup& group = p.stage.groups[static_cast<size_t>(g)];
        // A group without elements adds none. Elements of no type (a stored or imported vessel
        // configuration can name none) have no data to be designed with: designing the vessels
        // without them would pass off a smaller plant as the one entered.
        if (group.count <= 0)
            continue;
        if (group.elementType.empty())
            throw std::invalid_argument("Element group " + std::to_string(g + 1) + " of the vessels holds " +
                                        std::to_string(group.count) +
                                        " elements but names no element type: choose its type in the vessel "
                                        "configuration.");
        ROElementConfig e =
            CreateElementConfig(group.elementType, p.stage.membraneAge, group.specialForm, group.specialData, p);
        // The element results carry their place in the plant: the one stage of the one pass.
        e.pass = 1;
        e.stage = 1;
        for (int k = 1; k <= group.count; ++k) {
            e.element = k;
            p.elements.push_back(e);
        }
    }
    // Record k of the run is the cycle the result writer numbers k + 1 and keeps on the
    // pseudo-stage 100 + k + 1.
    for (int k = 0; k < p.cycleCountRounded; ++k) {
        VOZICycleResult c;
        c.elementCount = static_cast<int32_t>(GetLong("stage/element.count", 1, 0));
        const int cycle = k + 1;
        if (cycle <= m_allocatedCycles) {
            c.concentrate = LoadStream(1, 100 + cycle, -1, 3);
            c.permeate = LoadStream(1, 100 + cycle, -1, 4);
        }
        p.cycles.push_back(c);
    }
    return p;
}

double VOZIProject::BlendingFlow(int pass) const
{
    return GetBool("pass/blending.perm", pass) ? GetDouble("pass/blending.perm.flow", pass) : 0.0;
}

VOZIDesignConfig VOZIProject::CreateDesignConfig()
{
    VOZIDesignConfig d;
    d.feed = LoadLiquid(0);
    d.feed.temperature = Temperature(GetDouble("pass/temperature", 1), Temperature::Celsius);
    d.blendingFlow = BlendingFlow(1);
    d.blending = GetBool("pass/blending.perm", 1);
    d.pass = CreatePassConfig();
    return d;
}

void VOZIProject::CalculateDesign()
{
    ResetMessageGroup(MSGGROUP_DESIGN);
    // The limit marks of an earlier run no longer hold; the writers mark what this run exceeds.
    for (int slot = 0; slot <= 3; ++slot)
        for (const char* name : {"stage/flow.feed", "stage/flow.conc", "stage/pressure.feed"})
            Detail(name, 1, slot).SetRangeFlag(0);
    m_calculationNotes.clear();
    // One plant per design: a pass whose flows disagree with its recovery (as a stored or
    // imported file can hold them) is made consistent first, and its sequence and flows are
    // formed again from the flows it now has; one that cannot be is refused.
    bool matched = false;
    std::string refused = MatchPassFlows(1, &matched);
    if (refused.empty() && matched) {
        try {
            CalculateClosedCircuitParameters(1);
        } catch (const std::invalid_argument& e) {
            refused = e.what();
        }
        CalculateFlows(1);
    }
    if (refused.empty())
        MatchAnalysisFlow(1);
    VOZIDesignConfig config;
    if (refused.empty()) {
        try {
            config = CreateDesignConfig();
        } catch (const std::invalid_argument& e) {
            refused = e.what();
        }
    }
    if (!refused.empty()) {
        m_design.reset();
        m_designRun = true;
        m_designValid = false;
        m_designFailureReason = refused;
        SetMessage(true, MSG_DESIGN_CALCULATION_FAILED);
        WriteMessageFlags();
        return;
    }
    auto design = std::make_unique<VOZIDesign>(config);
    m_design = std::move(design);
    const VOZIDesignResult result = m_design->Calculate();
    m_designRun = true;
    SaveDesignResults(result);
    m_designValid = !result.failed;
    m_designFailureReason = result.failureReason;
}

// --- Scaling and water-analysis messages -------------------------------------------------------

void VOZIProject::CalculateScaling(int liquid)
{
    const LiquidData* data = GetProjectData()->GetLiquid(liquid);
    if (!data)
        throw std::out_of_range("Closed-circuit reverse osmosis: no liquid " + std::to_string(liquid));
    VOZIScaling in;
    in.ions = DetailUtility::LoadMeqlIonsFromDetailList(data->GetDetails());
    const auto value = [&](const char* name) { return LiquidDetail(name, liquid).GetDoubleValue(); };
    in.tds = value("liquid/tds");
    in.recovery = value("scaling/recovery.rate");
    in.saltPassage = value("scaling/salt.passage");
    in.temperature = value("scaling/temperature");
    in.targetPh = value("scaling/ph.adjusted");
    in.chemical = LiquidDetail("scaling/chemical", liquid).GetStdStringValue();
    in.chemicalFactor = (in.chemical == "H2SO4" || in.chemical == "HCl" || in.chemical == "NaOH")
                            ? KeptRegMol("VOZI", in.chemical)
                            : 1.0;
    const VOZIScalingResult r = in.Calculate(); // a frozen water or a recovery of 100 % is refused
    const std::pair<const char*, double> results[] = {
        {"scaling/dosing", r.dosing}, {"scaling/hco3", r.hco3},   {"scaling/co3", r.co3},     {"scaling/co2", r.co2},
        {"scaling/ph", r.ph},         {"scaling/lsi", r.lsi},     {"scaling/sdsi", r.sdsi},   {"scaling/caso4", r.caso4},
        {"scaling/baso4", r.baso4},   {"scaling/srso4", r.srso4}, {"scaling/sio2", r.sio2},   {"scaling/caf2", r.caf2},
        {"scaling/ca3po42", r.ca3po42}};
    for (const auto& [name, v] : results) {
        DetailData& d = LiquidDetail(name, liquid);
        if (std::isfinite(v))
            d.SetValue(v);
        else {
            d.SetValue(0.0);
            d.SetNotComputable();
        }
    }
}

void VOZIProject::UpdateDiscontinuedElementMessages(int pass)
{
    ResetMessageGroup(MSGGROUP_ELEMENT);
    for (int stage = 0; stage <= 3; ++stage) {
        auto it = VOZIDiscontinuedElementTypes.find(GetText("stage/element.type", pass, stage));
        if (it != VOZIDiscontinuedElementTypes.end())
            SetMessage(true, static_cast<VOZIMessages>(it->second));
    }
}
