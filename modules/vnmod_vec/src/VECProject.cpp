#include <vnmod_vec/VECProject.h>

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>

#include <vnmod_ve/VEDesignAdaptor.h>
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
    m_messages->SetMessageFlags(std::vector<uint32_t>(2, 0u));
    RaiseLineMessages(*m_messages, raised);
    // Every resin has a highest service temperature.
    for (const InstalledResin& r : resins)
    {
        const double limit = Setting("temp.max", "-", r.name);
        if (limit > 0.0 && temperature > limit)
            RaiseTemperatureMessage(*m_messages, r.type, r.polisher);
    }
}

void VECProject::DoPlantDimensionCapProcess(bool)
{
    // Reading the line consumes the "not set yet" marks; a rating that fails gives them back.
    iex::ve::InitMarkScope marks;
    const std::vector<iex::ve::Indices> indices = GetIndices();
    VECDesignAdaptor adaptor;
    std::unique_ptr<VECDesign> design = adaptor.CreateDesign(this, indices);
    design->GetConfig().performance = ReadPerformanceInput();
    const CylinderHeights heights = ReadInstalledHeights(indices);
    design->Run();

    m_msDesign.reset();
    m_design = std::move(design);
    const VECDesignFinalResult result = m_design->GetFinalResult();
    m_ratingPasses = result.ratingPasses;
    m_performance = result.performance;
    m_messages->SetMessageFlags(m_design->GetMessageManager().GetMessageFlags());
    adaptor.WriteResults(this, result, indices, *m_design->GetLineDesign(), GetMessagesBitFlags());
    KeepInstalledHeights(heights);
    // A weak resin that outlasts the strong one behind it is larger than the pair needs: the
    // plant page tells the user once.
    for (std::size_t i = 0; i < result.stepResults.size() && i < 2; ++i)
        if (result.stepResults[i]->safetyFactorAdjusted)
            m_displaySfFactorInfo = true;
    WritePerformance();
    iex::ve::VEBaseDesignAdaptor::WriteMessageFlags(this, GetMessagesBitFlags());
    marks.Commit();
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
    RaisePerformanceMessages(*m_messages, in, r, cost);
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

    const VECPerformanceInput performance = ReadPerformanceInput();

    // The records are read once (reading consumes the "not set yet" marks, which a failed rating
    // gives back); the design rates the vessel on them for trial run times. Every chamber holds
    // its installed resin and the level its regenerant, in the form the user gives it, doses on it.
    iex::ve::InitMarkScope marks;
    VECDesignAdaptor adaptor;
    m_design.reset();
    m_msDesign.reset();
    std::unique_ptr<VECMSDesign> design = adaptor.CreateMSDesign(this, indices, flag);
    design->Calculate();
    m_ratingPasses = design->GetRatingPasses();
    adaptor.WriteMSResults(this, *design);

    std::vector<InstalledResin> resins;
    for (int s = 1; s <= 3; ++s)
        resins.push_back({GetText("compcomp/resin.name", s, 1, s, s).utf8_string(),
                          GetText("compcomp/resin.type", s, 1, s, s).utf8_string(), false});
    VEMSDesign& line = *design->GetLineDesign();
    TakeOverMessages(line.GetMessageManager().GetAllActiveMessageTexts(), line.GetLiquid().temperature.GetCelsius(),
                     resins);
    const VECMSDesignResult& result = design->GetResult();
    JudgeLine(performance,
              EvaluatePerformance(performance, result.runTime.value, result.netFlow,
                                  design->GetCostResult().operatingTotal, result.netThroughput),
              design->GetCostResult());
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
