#include <vnmod_vec/VECProject.h>

#include <vnmod_vec/VECDesignAdaptor.h>

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnmod_ve/VEMSDesignAdaptor.h>
#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>
#include <vnveccalc/RunTimeRating.h>

#include <vnproject/Settings.h>

#include <vneengine/Design.h>
#include <vneengine/Multistep.h>
#include <vneengine/Regeneration.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace iex::vec
{

namespace
{

std::vector<uint32_t> ToWords(const std::vector<long>& words)
{
    std::vector<uint32_t> out;
    out.reserve(words.size());
    for (long w : words)
        out.push_back(static_cast<uint32_t>(w));
    return out;
}

std::unique_ptr<VECMessageManager> MakeMessages()
{
    return std::make_unique<VECMessageManager>(VECMessageTable, VECMessageGroupTable, VECMessageOrder);
}

} // namespace

VECProject::VECProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                       const LoggerRef& logger)
    : VEBaseProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger),
      m_messages(MakeMessages())
{
    SetModuleType("VEC");
}

VECProject::~VECProject() = default;

void VECProject::CalculateCost()
{
    CalculateDesign();
}

std::vector<long> VECProject::GetMessagesBitFlags() const
{
    std::vector<long> words;
    for (uint32_t w : m_messages->GetMessageFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

std::vector<std::string> VECProject::GetActiveMessages() const
{
    return m_messages->GetAllActiveMessageTexts();
}

std::vector<std::string> VECProject::GetActiveMessagesFromGroup(VECMessageGroups group) const
{
    std::vector<std::string> texts;
    const auto& groups = m_messages->GetGroups();
    const auto g = std::find_if(groups.begin(), groups.end(),
                                [group](const messages::MessageGroup& r) { return r.group == group; });
    if (g == groups.end())
        return texts;
    const auto& records = m_messages->GetMessages();
    for (int32_t id : g->ids)
    {
        const auto m = std::find_if(records.begin(), records.end(),
                                    [id](const messages::Message& r) { return r.id == id; });
        if (m != records.end() && m->active)
            texts.push_back(m->text);
    }
    return texts;
}

void VECProject::ResetMsgGroup(VECMessageGroups group)
{
    const auto& groups = m_messages->GetGroups();
    const auto g = std::find_if(groups.begin(), groups.end(),
                                [group](const messages::MessageGroup& r) { return r.group == group; });
    if (g == groups.end())
        return;
    for (int32_t id : g->ids)
        m_messages->SetActive(id, false);
}

void VECProject::SetMsg(VECMessages id)
{
    m_messages->SetActive(id);
}

void VECProject::DoCreateDesign()
{
    // A rating needs the installed volumes the user enters; nothing is calculated on load.
    m_design.reset();
    m_msDesign.reset();
}

void VECProject::DoSetShFlags(int step, int filter, int compartment, double low, double high)
{
    const DetailData limit = Settings::GetSetting(GetModuleType(), "sh.limit", "-", "-", "-");
    if (!limit.IsOk() || !limit.HasMinValue())
        return;
    DetailData* d = FindDetail("compartment/sh.max.total", step, filter, compartment, -1);
    if (!d)
        return;
    if (low < limit.GetMinValue())
        d->SetRangeFlag(-1);
    else if (high > limit.GetMaxValue())
        d->SetRangeFlag(1);
    else
        d->SetRangeFlag(0);
}

void VECProject::TakeOverMessages(const std::vector<std::string>& raised, double temperature,
                                  const std::vector<InstalledResin>& resins)
{
    // The rating runs on the demineralization design, whose checks judge the same water, resins
    // and regeneration; its hints are raised here under the check's own numbers, matched by text.
    // Pressure loss, contact times, unloaded resins and freeboard are judged on the installed
    // line by the pages and the user, never by a rating: those the design raised for the resin
    // it sized are left out.
    static constexpr VECMessages kNotFromRating[] = {
        VECM_DIMENSIONING_14, VECM_REGENERATION_15, VECM_REGENERATION_16, VECM_DIMENSIONING_19,
        VECM_DIMENSIONING_20, VECM_DIMENSIONING_22, VECM_DIMENSIONING_23, VECM_DIMENSIONING_28,
        VECM_DIMENSIONING_29};
    m_messages->SetMessageFlags(std::vector<uint32_t>(2, 0u));
    for (const messages::Message& m : m_messages->GetMessages())
        if (std::find(raised.begin(), raised.end(), m.text) != raised.end() &&
            std::find(std::begin(kNotFromRating), std::end(kNotFromRating), m.id) == std::end(kNotFromRating))
            m_messages->SetActive(m.id);

    // Every resin has a highest service temperature.
    for (const InstalledResin& r : resins)
    {
        const double limit = Setting("temp.max", "-", r.name);
        if (!(limit > 0.0) || !(temperature > limit))
            continue;
        if (r.polisher)
        {
            if (r.type == "SAC")
                m_messages->SetActive(VECM_RESINS_35);
        }
        else if (r.type == "SAC")
            m_messages->SetActive(VECM_RESINS_31);
        else if (r.type == "WAC")
            m_messages->SetActive(VECM_RESINS_32);
        else if (r.type == "SBA")
            m_messages->SetActive(VECM_RESINS_33);
        else if (r.type == "WBA")
            m_messages->SetActive(VECM_RESINS_34);
    }
}

void VECProject::DoPlantDimensionCapProcess(bool)
{
    // Reading the line consumes the "not set yet" marks; a rating that fails gives them back.
    iex::ve::InitMarkScope marks;
    const std::vector<iex::ve::Indices> indices = GetIndices();
    VECDesignAdaptor adaptor;
    std::unique_ptr<VECBaseConfig> config = adaptor.CreateConfig(this, indices);
    config->performance = ReadPerformanceInput();
    const VECPerformanceInput performance = config->performance;
    const CylinderHeights heights = ReadInstalledHeights(indices);

    VECDesign rating(std::move(config));
    rating.Calculate();
    m_ratingPasses = rating.GetRatingPasses();

    m_msDesign.reset();
    m_design = rating.TakeLineDesign();
    const VEDesignFinalResult& result = m_design->GetDesignResult();
    adaptor.WriteResults(this, result, indices, m_design->GetConfig(), m_design->GetFeedResult(),
                         GetMessagesBitFlags());
    KeepInstalledHeights(heights);
    adaptor.WriteRegenerantQuantities(this, rating.GetConfig(), rating.GetRegenerantQuantities());
    // The resin names are known now: the rating takes the catalogue's default for a blank one.
    std::vector<InstalledResin> resins;
    for (const iex::ve::Indices& x : indices)
        for (const ResinPosition& p : {ResinPosition{x.step, x.filter1, x.compartment1, x.component1},
                                       ResinPosition{x.step, x.filter2, x.compartment2, x.component2}})
        {
            const auto& [s, f, c, k] = p;
            if (s < 0 || f < 0 || c < 0 || k < 0 ||
                std::any_of(resins.begin(), resins.end(), [&](const InstalledResin& r) { return r.position == p; }))
                continue;
            resins.push_back({GetText("compcomp/resin.name", s, f, c, k).utf8_string(),
                              GetText("compcomp/resin.type", s, f, c, k).utf8_string(), s == 3, p});
        }
    TakeOverMessages(m_design->GetActiveMessageTexts(),
                     m_design->GetFeedResult().balancedBlend.temperature.GetCelsius(), resins);
    JudgeLiftBeds(*m_design);
    // A weak resin that outlasts the strong one behind it is larger than the pair needs: the
    // plant page tells the user once.
    for (std::size_t i = 1; i <= m_design->GetStepCount() && i <= 2; ++i)
        if (m_design->GetStep(i).GetResult()->weakResinOutlastsStrong)
            m_displaySfFactorInfo = true;
    JudgeLine(performance, rating.GetPerformance(), result.cost);
    WritePerformance();
    iex::ve::VEBaseDesignAdaptor::WriteMessageFlags(this, GetMessagesBitFlags());
    marks.Commit();
}

// A lift bed is judged as its two chambers, a third and two thirds of the installed bed in each
// filter, against the bed-depth limits of the line.
void VECProject::JudgeLiftBeds(const VEDesign& design)
{
    for (std::size_t i = 1; i <= design.GetStepCount(); ++i)
    {
        const VEStep& step = design.GetStep(i);
        const auto* P = step.GetConfig()->capacity.get();
        if (!P || P->configuration != "LB" || step.GetFilterUnits().empty())
            continue;
        const auto results = step.GetComponentResults();
        const VEComponentResult& C = *results.front();
        const double area = step.GetFilterUnits().front().GetFilter().GetResult()->area;
        if (!(area > 0.0))
            continue;
        const double swollen = C.volumeTotal * (1.0 + C.swelling / 100.0);
        const double lowest = std::min(C.volumeTotal, swollen) / area;
        const double highest = std::max(C.volumeTotal, swollen) / area;
        const double n = C.filterCount >= 1 ? static_cast<double>(C.filterCount) : 1.0;
        for (double f : {kLiftBedSmallShare, kLiftBedLargeShare})
        {
            if (P->bedHeightMin > lowest * f / n)
                m_messages->SetActive(VECM_DIMENSIONING_6);
            if (highest * f / n > P->bedHeightMax)
                m_messages->SetActive(VECM_DIMENSIONING_7);
        }
    }
}

VECProject::CylinderHeights VECProject::ReadInstalledHeights(const std::vector<iex::ve::Indices>& indices)
{
    CylinderHeights heights;
    for (const iex::ve::Indices& x : indices)
        for (const auto& [f, c] : {std::pair{x.filter1, x.compartment1}, std::pair{x.filter2, x.compartment2}})
            if (x.step >= 0 && f >= 0 && c >= 0)
                if (const DetailData* d = FindDetail("compartment/h.cyl", x.step, f, c, -1))
                    heights[{x.step, f, c}] = d->GetDoubleValue();
    return heights;
}

// The vessels of an installed line are given: the design's cylinder height (the one a new
// vessel would need) never replaces the height the user entered. The freeboard is what the
// entered height leaves above the inert layer and the exhausted bed; a compartment without its
// height keeps none, and the filter page asks for it.
void VECProject::KeepInstalledHeights(const CylinderHeights& heights)
{
    std::map<std::pair<int, int>, double> filterHeights;
    std::map<std::pair<int, int>, bool> filterComplete;
    for (const auto& [where, height] : heights)
    {
        const auto& [s, f, c] = where;
        const bool given = std::isfinite(height) && height > 0.0;
        const double kept = given ? height : 0.0;
        double freeboard = 0.0, ratio = 0.0;
        if (given)
        {
            const double bed = GetDouble("compartment/sh.max.total", s, f, c);
            freeboard = kept - GetDouble("compartment/sh.inert", s, f, c) - bed;
            ratio = bed > 0.0 ? freeboard / bed * 100.0 : 0.0;
        }
        auto put = [&](const char* key, double value)
        {
            if (DetailData* d = FindDetail(key, s, f, c, -1))
                d->SetValue(value);
        };
        put("compartment/h.cyl", kept);
        put("compartment/h.fb", freeboard);
        put("compartment/h.fb.ratio", ratio);
        const DetailData* count = FindDetail("compartment/count", s, f, c, -1);
        const double n = count && count->GetLongValue() >= 1 ? static_cast<double>(count->GetLongValue()) : 1.0;
        filterHeights[{s, f}] += n * kept;
        auto complete = filterComplete.try_emplace({s, f}, true).first;
        complete->second = complete->second && given;
    }
    for (const auto& [where, height] : filterHeights)
        if (DetailData* d = FindDetail("filter/h.cyl", where.first, where.second, -1, -1))
            d->SetValue(filterComplete[where] ? height : 0.0);
}

VECPerformanceInput VECProject::ReadPerformanceInput()
{
    VECPerformanceInput in;
    in.runTime = GetDouble("cost/perf.runtime");
    in.netCapacity = GetDouble("cost/perf.netcap");
    in.criticalLimit = Setting("perf.limit.crit");
    in.highLimit = Setting("perf.limit.high");
    // The entry the user made last decides where the judgement starts.
    DetailData* netCapacity = FindDetail("cost/perf.netcap");
    DetailData* runTime = FindDetail("cost/perf.runtime");
    in.runTimeGiven = !(netCapacity && netCapacity->HasChanged());
    if (netCapacity)
        netCapacity->SetChanged(false);
    if (runTime && in.runTimeGiven)
        runTime->SetChanged(false);
    m_runTimeGiven = in.runTimeGiven;
    return in;
}

void VECProject::JudgeLine(const VECPerformanceInput& in, const VECPerformanceResult& r, const VECostResult& cost)
{
    m_performance = r;
    const VECPerformanceMessages m = JudgePerformance(in, r, cost.dailyGrossVolume, cost.capitalTotal);
    if (m.critical)
        m_messages->SetActive(VECM_COST_CALCULATION_25);
    if (m.high)
        m_messages->SetActive(VECM_COST_CALCULATION_27);
    if (m.replaceResins)
        m_messages->SetActive(VECM_COST_CALCULATION_26);
}

void VECProject::WritePerformance()
{
    auto put = [this](const char* key, double value)
    {
        if (DetailData* d = FindDetail(key))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    const VECPerformanceResult& r = m_performance;
    // The figure the user entered stays as entered; the other one follows from it.
    if (m_runTimeGiven)
        put("cost/perf.netcap", r.netCapacity);
    else
        put("cost/perf.runtime", r.runTime);
    put("cost/perf.eff.costop", r.effectiveOperatingCost);
    put("cost/perf.costop.incr", r.operatingCostIncrease);
    put("cost/perf.netcap.decr", r.netCapacityDecrease);
    put("cost/perf.total", r.totalPerformance);
    if (DetailData* d = FindDetail("cost/perf.indicator"))
        d->SetValue(static_cast<long>(r.indicator));
}

void VECProject::DoPlantDimensionMultiStepProcess(bool flag)
{
    const double flow = GetDouble("project/qbrutto");
    if (!(flow > 0.0) || !std::isfinite(flow))
        throw std::invalid_argument("Enter the gross flow of the line: the installed resins are rated at that flow.");
    const std::vector<iex::ve::Indices> indices = GetIndices();
    if (indices.size() < 3)
        throw std::invalid_argument("A multistep vessel has three chambers: the arrangement lacks one.");

    static const char* const kChamber[] = {"cation", "anion", "polishing"};
    const VECPerformanceInput performance = ReadPerformanceInput();

    // The configuration is read once (reading consumes the "not set yet" marks, which a failed
    // rating gives back); the trials calculate the same design again at their run times. The
    // adaptor gives every chamber its installed resin and the level its regenerant, in the form
    // the user gives it, doses on that resin.
    iex::ve::InitMarkScope marks;
    VECMSDesignAdaptor adaptor;
    m_design.reset();
    m_msDesign.reset();
    std::unique_ptr<VEMSDesign> design = adaptor.CreateConfig(this, indices, flag);
    std::vector<double> installed;
    for (std::size_t i = 0; i < 3; ++i)
        installed.push_back(design->GetSteps()[i].FirstCompartment().GetComponent().GetConfig()->installedVolume);

    // The vessel's water per cycle is set by its cation and anion chambers; the polishing chamber
    // takes what they leave and serves for the same cycle.
    auto ratioAt = [&](double runTime)
    {
        design->SetRunTime(flow, runTime);
        design->Calculate();
        ResinVolumes needed, have;
        for (std::size_t i = 0; i < 2; ++i)
        {
            const VEMSComponentResult& r = *design->GetSteps()[i].FirstCompartment().GetComponent().GetResult();
            if (r.ionAmount > 0.0 && !(r.operatingCapacity > 0.0))
                throw std::invalid_argument("The operating capacity of the resin of the " + std::string(kChamber[i]) +
                                            " chamber is zero: the vessel cannot be rated.");
            const int s = static_cast<int>(i) + 1;
            needed[{s, 1, s, s}] = r.operatingCapacity > 0.0 ? r.ionAmount / r.operatingCapacity : 0.0;
            have[{s, 1, s, s}] = installed[i];
        }
        return LargestLoadRatio(needed, have);
    };
    const RunTimeRating rating = RateRunTime(ratioAt, RunTimeSearch{});
    m_ratingPasses = rating.passes;
    // The last trial is the rated cycle; the design holds its results.
    adaptor.WriteResults(this, *design);

    std::vector<InstalledResin> resins;
    for (int s = 1; s <= 3; ++s)
        resins.push_back({GetText("compcomp/resin.name", s, 1, s, s).utf8_string(),
                          GetText("compcomp/resin.type", s, 1, s, s).utf8_string(), false});
    TakeOverMessages(design->GetMessageManager().GetAllActiveMessageTexts(),
                     design->GetLiquid().temperature.GetCelsius(), resins);
    const VEMSDesignResult& result = design->GetResult();
    JudgeLine(performance,
              EvaluatePerformance(performance, result.runTime.value, result.netFlow, result.cost.operatingTotal,
                                  result.netThroughput),
              result.cost);
    WritePerformance();
    iex::ve::VEBaseDesignAdaptor::WriteMessageFlags(this, GetMessagesBitFlags());
    m_msDesign = std::move(design);
    marks.Commit();
}

void VECProject::DoSetMessagesBitFlags(std::vector<long> words)
{
    m_messages->SetMessageFlags(ToWords(words));
}

void VECProject::DoInitializeOverrun()
{
    auto init = [&](int position, const char* name)
    {
        const int step = GetIndex(position);
        const int component = GetIndex(position + 30);
        if (step < 0)
            return;
        if (DetailData* d = FindDetail("stepcomp/overrun.init", step, -1, -1, component))
            d->SetValue(Setting(name));
    };
    if (m_hasWAC)
        init(0, "overrun.init.c");
    if (m_hasWBA)
        init(2, "overrun.init.a");
}

} // namespace iex::vec
