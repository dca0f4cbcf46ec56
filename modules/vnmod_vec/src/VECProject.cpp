#include <vnmod_vec/VECProject.h>

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>

#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>

#include <vneengine/Design.h>
#include <vneengine/Multistep.h>
#include <vneengine/Regeneration.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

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

// A design not yet run: it holds the hints until a rating replaces it.
std::unique_ptr<VECDesign> MakeUnratedDesign()
{
    return std::make_unique<VECDesign>(std::make_unique<VECBaseConfig>(), MakeVECMessageManager(), nullptr);
}

} // namespace

VECProject::VECProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                       const LoggerRef& logger)
    : VEBaseProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger),
      m_design(MakeUnratedDesign())
{
    SetModuleType("VEC");
}

VECProject::~VECProject() = default;

void VECProject::CalculateCost()
{
    CalculateDesign();
}

const VECDesign* VECProject::GetDesign() const
{
    const auto* held = std::get_if<0>(&m_design);
    return held ? held->get() : nullptr;
}

const VECMSDesign* VECProject::GetMultistepDesign() const
{
    const auto* held = std::get_if<1>(&m_design);
    return held ? held->get() : nullptr;
}

VECMessageHolder& VECProject::Held()
{
    return std::visit([](auto& design) -> VECMessageHolder& { return *design; }, m_design);
}

const VECMessageHolder& VECProject::Held() const
{
    return std::visit([](const auto& design) -> const VECMessageHolder& { return *design; }, m_design);
}

std::vector<long> VECProject::GetMessagesBitFlags() const
{
    std::vector<long> words;
    for (uint32_t w : Held().GetMsgsFlags())
        words.push_back(static_cast<long>(w));
    return words;
}

std::vector<std::string> VECProject::GetActiveMessages() const
{
    return Held().GetActiveMessages();
}

std::vector<std::string> VECProject::GetActiveMessagesFromGroup(VECMessageGroups group) const
{
    return Held().GetActiveMessagesFromGroup(group);
}

std::vector<std::string> VECProject::GetPageMessages(int group) const
{
    std::vector<std::string> texts;
    for (const std::string& t : GetActiveMessagesFromGroup(static_cast<VECMessageGroups>(group)))
        texts.push_back(FillPlaceholders(t));
    return texts;
}

void VECProject::ResetMsgGroup(VECMessageGroups group)
{
    Held().ResetMsgGroup(group);
}

void VECProject::SetMsg(VECMessages id)
{
    Held().SetMsg(id);
}

void VECProject::DoCreateDesign()
{
    // The design a load builds is read from the project as a rating reads it, but it is not run
    // and the project keeps nothing of the reading: every "not set yet" and entry mark it consumes
    // is given back, and the safety factors it hands over to the shared line are put back. A
    // project that cannot be rated yet (a new one without gross flow or installed volumes) holds
    // a design without a line. The design takes over the hints the held calculation has, those a
    // load has just read among them.
    const std::vector<uint32_t> words = Held().GetMsgsFlags();
    std::unique_ptr<VECDesign> design;
    {
        iex::ve::InitMarkScope marks;
        std::vector<std::pair<DetailData*, double>> factors;
        try
        {
            const std::vector<iex::ve::Indices> indices = GetIndices();
            for (const iex::ve::Indices& x : indices)
                for (const auto& [f, c, k] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                              std::tuple{x.filter2, x.compartment2, x.component2}})
                    if (x.step >= 0 && f >= 0 && c >= 0 && k >= 0)
                        if (DetailData* d = FindDetail("compcomp/sf", x.step, f, c, k))
                            factors.emplace_back(d, d->GetDoubleValue());
            design = VECDesignAdaptor().CreateDesign(this, indices, m_initFlag);
        }
        catch (const std::exception&)
        {
            design.reset();
        }
        for (auto it = factors.rbegin(); it != factors.rend(); ++it)
            if (it->first->GetDoubleValue() != it->second)
                it->first->SetValue(it->second);
    }
    if (!design)
        design = MakeUnratedDesign();
    design->LoadMsgsFlags(words);
    m_design = std::move(design);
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

void VECProject::DoPlantDimensionCapProcess(bool flag)
{
    m_initFlag = flag;
    // Reading the line consumes the "not set yet" marks; a rating that fails gives them back.
    iex::ve::InitMarkScope marks;
    const std::vector<iex::ve::Indices> indices = GetIndices();
    VECDesignAdaptor adaptor;
    std::unique_ptr<VECDesign> built = adaptor.CreateDesign(this, indices, flag);
    built->GetConfig().performance = ReadPerformanceInput();
    // The design is held before it runs: a run that fails leaves its hints, not the last rating's.
    VECDesign& design = *built;
    m_design = std::move(built);
    design.Run();

    const VECDesignFinalResult result = design.GetFinalResult();
    m_ratingPasses = result.ratingPasses;
    m_performance = result.performance;
    adaptor.WriteResults(this, result, indices, *design.GetLineDesign(), GetMessagesBitFlags());
    // A weak resin that outlasts the strong one behind it is larger than the pair needs: the
    // plant page tells the user once.
    for (std::size_t i = 0; i < result.stepResults.size() && i < 2; ++i)
        if (result.stepResults[i] && result.stepResults[i]->safetyFactorAdjusted)
            m_displaySfFactorInfo = true;
    WritePerformance();
    iex::ve::VEBaseDesignAdaptor::WriteMessageFlags(this, GetMessagesBitFlags());
    marks.Commit();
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
    in.runTimeGiven = netCapacity && netCapacity->HasChanged() ? 0 : 1;
    if (netCapacity)
        netCapacity->SetChanged(false);
    if (runTime && in.runTimeGiven)
        runTime->SetChanged(false);
    m_runTimeGiven = in.runTimeGiven != 0;
    return in;
}

void VECProject::WritePerformance()
{
    auto put = [this](const char* key, double value)
    {
        if (DetailData* d = FindDetail(key))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    const VECPerformanceResult& r = m_performance;
    // The figure the user entered stays as entered; the other one follows from it. (Writing the
    // judged one over the entry, a required run time capped at the rated one, would lose the
    // requirement: a later rating of a longer-running line would be judged against the cap.)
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
    m_initFlag = flag;
    // The gross flow is taken as it stands: a vessel without flow is rated to no water.
    const std::vector<iex::ve::Indices> indices = GetIndices();
    if (indices.size() < 3)
        throw std::invalid_argument("A multistep vessel has three chambers: the arrangement lacks one.");

    // The records are read once (reading consumes the "not set yet" marks, which a failed rating
    // gives back); the design rates the vessel on them. Every chamber holds
    // its installed resin and the level its regenerant, in the form the user gives it, doses on it.
    iex::ve::InitMarkScope marks;
    VECDesignAdaptor adaptor;
    std::unique_ptr<VECMSDesign> built = adaptor.CreateMSDesign(this, indices, flag);
    // Held before it runs, as a single line's design is.
    VECMSDesign* design = built.get();
    m_design = std::move(built);
    design->Calculate();
    m_ratingPasses = design->GetRatingPasses();
    adaptor.WriteMSResults(this, *design);
    // A vessel is neither costed nor judged and raises no hint. What a line rated before judged
    // is cleared, so that neither the pages nor the report show it as the vessel's; the running
    // time or net capacity the user requires stays as entered, with its entry mark, for the next
    // rating of a line.
    m_performance = VECPerformanceResult{};
    ClearJudgement();
    iex::ve::VEBaseDesignAdaptor::WriteMessageFlags(this, GetMessagesBitFlags());
    marks.Commit();
}

void VECProject::ClearJudgement()
{
    for (const char* key : {"cost/perf.eff.costop", "cost/perf.costop.incr", "cost/perf.netcap.decr", "cost/perf.total"})
        if (DetailData* d = FindDetail(key))
            d->SetValue(0.0);
    if (DetailData* d = FindDetail("cost/perf.indicator"))
        d->SetValue(0L);
}

void VECProject::DoSetMessagesBitFlags(std::vector<long> words)
{
    const std::vector<uint32_t> flags = ToWords(words);
    std::visit(
        [&](auto& design)
        {
            using Design = std::decay_t<decltype(*design)>;
            if constexpr (std::is_same_v<Design, VECDesign>)
                design->LoadMsgsFlags(flags);
            else
                design->SetMessagesBitFlags(flags);
        },
        m_design);
}

// An installed weak resin has no overrun to start from: the rating finds how far it runs.
void VECProject::DoInitializeOverrun()
{
}

} // namespace iex::vec
