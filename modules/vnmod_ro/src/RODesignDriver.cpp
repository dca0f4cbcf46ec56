/*
 * Runs the design of a reverse-osmosis plant whose inputs and results both live as named details
 * in the project. RunDesign makes the inputs agree or refuses them, CreateDesignConfig settles the
 * feed and gathers pass, stage and element records, RODesign calculates, and the results go back
 * into the details after a successful calculation. A failed or refused run leaves the previous
 * design and its kept inputs in place, which DesignInput then serves. The feed calculation is
 * skipped while a snapshot shows that it has settled. Two estimates at the end propose a
 * second-pass permeate flow from the stored stream results.
 */
#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include "ROCatalogue.h"
#include "RODetailHelpers.h"
#include "ROPassConsistency.h"

#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vnproject/groups/HandedFlow.h>

#include <vndb/MasterDatabase.h>

#include <vnproject/DatabaseAccess.h>

#include <vncore/IonTable.h>

#include <vnroengine/StageRecordReading.h>

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Water type that selects "beta.max.2" instead of "beta.max.1" as the beta limit, both for the
// first pass and for the elements.
constexpr const char* kPermeate = "WT_PERMEATE";
// Bisection of the partial-pass estimate: the interval halves each step, so this bound is only
// reached with inputs that are not finite.
constexpr int kMaxBisectionSteps = 200;

} // namespace

// Inputs and results share the project's details, so a run can change what the next run reads.
// That is why CalculateFeedWhenChanged compares the state before and after a run instead of
// comparing inputs alone.
void ROProject::CalculateFeed()
{
    const FeedConfig config = DetailUtility::LoadFeedConfig(this);
    FeedCalculation calculation(config);
    calculation.Calculate();
    SaveFeedResultToDetails(*this, calculation.GetResult());
}

// The base class takes the flow first, then the first pass is laid out for the same value.
void ROProject::SetInputWaterFlow(double flow)
{
    Project::SetInputWaterFlow(flow);
    handed_flow::LayOutFirstPassFor(*GetProjectData(), flow);
}

// Everything the feed calculation reads and writes: the feed count, the blend switch, the catalogue
// generation and the liquid details of the blend and the feeds.
struct ROProject::FeedState
{
    // Kept as variants, not as numbers, so that a detail that changes its held type also counts as
    // a change.
    DetailData::Value feedCount;
    DetailData::Value calculateBlend;
    // Generation of the catalogue at the time of the snapshot; a different number later makes the
    // snapshot worthless even when the details are the same.
    std::uint64_t catalogue = 0;
    std::vector<DetailList> liquids;

    explicit FeedState(ROProject& project)
        : feedCount(project.Detail("arrangement/feed.count").GetVariant()),
          calculateBlend(project.Detail("arrangement/calculate.blend").GetVariant()),
          catalogue(DatabaseAccess::GetCatalogueGeneration())
    {
        // Index 0 is the blend and the feeds follow from 1, so three feeds give four lists. The
        // members are initialised before this body runs, so Count() already sees the feed count.
        for (long n = 0; n <= Count(); ++n)
            liquids.push_back(project.GetLiquidDetails(n));
    }

    // The -1 for a count that is not a whole number makes the loops from 0 to Count() run zero
    // times, so no liquid is read for it.
    long Count() const { return std::holds_alternative<long>(feedCount) ? std::get<long>(feedCount) : -1; }

    // Values the same bit for bit (a -0 is not a 0, a NaN equals itself).
    static bool Same(const DetailData::Value& a, const DetailData::Value& b)
    {
        // The held types must match before the std::get below, which would throw on a different
        // alternative.
        if (a.index() != b.index())
            return false;
        if (const double* x = std::get_if<double>(&a)) {
            const double y = std::get<double>(b);
            // With == a NaN would differ from itself, and a feed state holding one could never
            // count as settled.
            return std::memcmp(x, &y, sizeof y) == 0;
        }
        return a == b;
    }

    // The fixed part of two details (class, name, unit, type, range, limit unit) the same; two
    // copies of one detail share that part, which makes them the same without comparing texts.
    static bool SameDescription(const DetailData& a, const DetailData& b)
    {
        // The address test is a shortcut for copies of one detail; lists loaded separately fall
        // through to the comparison of the texts.
        if (&a.GetClass() == &b.GetClass())
            return true;
        using ro_detail::SameKey;
        return SameKey(a.GetClass(), b.GetClass()) && SameKey(a.GetName(), b.GetName()) &&
               SameKey(a.GetUnit(), b.GetUnit()) && SameKey(a.GetType(), b.GetType()) &&
               SameKey(a.GetRange(), b.GetRange()) && a.GetLimitUnit() == b.GetLimitUnit();
    }

    static bool Same(const DetailData& a, const DetailData& b)
    {
        return Same(a.GetVariant(), b.GetVariant()) && a.GetRangeFlag() == b.GetRangeFlag() &&
               a.HasChanged() == b.HasChanged() && a.NeedsInit() == b.NeedsInit() &&
               a.IsNotComputable() == b.IsNotComputable() && a.HasLimits() == b.HasLimits() &&
               SameDescription(a, b);
    }

    static bool Same(const DetailList& a, const DetailList& b)
    {
        if (a.Size() != b.Size())
            return false;
        // Both lists are walked in step, so the order of the entries counts too. The equal sizes
        // checked above are what allow j to go without an end test.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (!ro_detail::SameKey(i->first, j->first) || !Same(i->second, j->second))
                return false;
        return true;
    }

    bool Same(const FeedState& other) const
    {
        if (!Same(feedCount, other.feedCount) || !Same(calculateBlend, other.calculateBlend) ||
            catalogue != other.catalogue || liquids.size() != other.liquids.size())
            return false;
        for (std::size_t n = 0; n < liquids.size(); ++n)
            if (!Same(liquids[n], other.liquids[n]))
                return false;
        return true;
    }

    // The project holds this state now.
    bool Holds(ROProject& project) const
    {
        // The count is compared before the lists because the loop below indexes the snapshot with
        // it: liquids has Count() + 1 entries, and only an unchanged count makes both sides cover
        // the same liquids.
        if (!Same(feedCount, project.Detail("arrangement/feed.count").GetVariant()) ||
            !Same(calculateBlend, project.Detail("arrangement/calculate.blend").GetVariant()) ||
            catalogue != DatabaseAccess::GetCatalogueGeneration())
            return false;
        for (long n = 0; n <= Count(); ++n)
            if (!Same(liquids[static_cast<std::size_t>(n)], project.GetLiquidDetails(n)))
                return false;
        return true;
    }
};

// Runs the feed calculation unless the project still holds a state that a run is known to leave
// untouched. After an edit the first call usually changes values and keeps no snapshot, the next
// call changes nothing and keeps one, and the call after that can return at once.
void ROProject::CalculateFeedWhenChanged()
{
    // Only a catalogue that cannot change is known to give the same settings again, and only a
    // run that left every value as it found it shows that the calculation has settled.
    const bool fixed = DatabaseAccess::Get().IsCatalogueFixed() &&
                       std::holds_alternative<long>(Detail("arrangement/feed.count").GetVariant());
    if (fixed && m_settledFeed && m_settledFeed->Holds(*this))
        return;
    // Dropped before the calculation, so that no outdated snapshot remains if the run changes
    // values or ends early.
    m_settledFeed.reset();
    if (!fixed) {
        CalculateFeed();
        return;
    }
    // The snapshot has to be taken before the run: comparing it with the project afterwards is
    // what shows whether the run changed anything.
    auto before = std::make_shared<const FeedState>(*this);
    CalculateFeed();
    if (before->Holds(*this))
        m_settledFeed = std::move(before);
}

// Runs the whole plant once per pass, carrying the temperature between passes 1 and 2 before each
// run. With 25 in pass 1 and 20 in pass 2, the first round writes 25 to pass 2, and the second
// copies pass 2's value back to pass 1. Further passes keep their own temperature.
void ROProject::CalculateDesign()
{
    const long passes = GetLong("arrangement/pass.count");
    for (long p = 1; p <= passes; ++p) {
        if (p == 1) {
            if (passes >= 2)
                Detail("pass/temperature", 2).SetValue(GetDouble("pass/temperature", 1));
        } else {
            Detail("pass/temperature", 1).SetValue(GetDouble("pass/temperature", 2));
        }
        RunDesign();
    }
}

// Designs the plant after a change in one pass, whose temperature wins. For pass 1 the value goes
// to pass 2 if there is one; for any other number pass 2's value goes to pass 1. The run itself
// still covers all passes.
void ROProject::CalculateDesign(int pass)
{
    if (pass == 1) {
        if (GetLong("arrangement/pass.count") >= 2)
            Detail("pass/temperature", 2).SetValue(GetDouble("pass/temperature", 1));
    } else {
        Detail("pass/temperature", 1).SetValue(GetDouble("pass/temperature", 2));
    }
    RunDesign();
}

namespace {
// The water-type values a pass design reads; a type without them (a project made elsewhere, or
// by hand) cannot be designed until a known type is chosen.
bool CatalogueHoldsWaterType(const std::string& waterType)
{
    double value = 0.0;
    // CreatePassConfig reads these same three settings for the pass's water type, so a new setting
    // read there by water type belongs in this list too.
    for (const char* name : {"recovery.element.max", "flux.perm.lead", "flux.decline.age.coef"})
        if (!ROProject::OptionalSettingDouble(name, waterType, value))
            return false;
    return true;
}

// The first pass whose water type the catalogue lacks, said as the design page says it; "" when
// the catalogue holds every pass's type.
std::string WaterTypeRefusal(ROProject& project)
{
    for (long p = 1; p <= project.GetLong("arrangement/pass.count"); ++p) {
        const std::string type = project.GetText("pass/water.type", static_cast<int>(p));
        if (!CatalogueHoldsWaterType(type))
            return wxString::Format(wxGetTranslation("The catalogue holds no water type \"%s\" (pass %ld): choose a "
                                                     "water type for the pass."),
                                    wxString::FromUTF8(type), p)
                .utf8_string();
    }
    return {};
}
} // namespace

// Gives the reason for the last failure. For a refused run the checks are repeated on the present
// input, in the order RunDesign makes them, so the text follows later edits and the current
// language; a calculation that ran and failed keeps its stored text.
std::string ROProject::GetDesignFailureReason()
{
    if (!m_designRefused)
        return m_designFailureReason;
    if (std::string refused = ro_consistency::Refusal(*this); !refused.empty())
        return refused;
    if (std::string refused = WaterTypeRefusal(*this); !refused.empty())
        return refused;
    // The input changed since: what the run was refused for.
    return m_designFailureReason;
}

// Designs the plant once and stores the outcome. The two refusals come before CreateDesignConfig,
// since that reads settings by water type and relies on flows that agree. Messages are reset
// first, so a message of an earlier run does not outlive it, and the flags are written again after
// messages are raised.
void ROProject::RunDesign()
{
    ResetMessageGroup(RO_GROUP_DESIGN);
    m_designRefused = false;
    // One plant per design: flows that disagree with the recovery are made to agree first, an
    // array no page would accept is refused with its fields named.
    if (std::string refused = ro_consistency::MakeConsistent(*this); !refused.empty()) {
        ActivateMessage(RO_MSG_CALCULATION_FAILED);
        WriteMessageFlags();
        m_designSucceeded = false;
        m_designFailureReason = std::move(refused);
        // Tells GetDesignFailureReason to repeat the checks instead of returning the stored text.
        m_designRefused = true;
        return;
    }
    // Refused before any run: the design page says why, in the program's language.
    if (std::string refused = WaterTypeRefusal(*this); !refused.empty()) {
        ActivateMessage(RO_MSG_CALCULATION_FAILED);
        WriteMessageFlags();
        m_designSucceeded = false;
        m_designFailureReason = std::move(refused);
        m_designRefused = true;
        return;
    }
    RODesignConfig config = CreateDesignConfig();
    if (config.elements.empty() || config.elements.front().elementKind.empty()) {
        m_designFailureReason = "The design holds no element with an element type; nothing was calculated.";
        return;
    }
    auto design = std::make_unique<RODesign>(config);
    // The result is held here as its own object, so it can still be used after the design has
    // moved into m_design.
    const RODesignResult result = design->Calculate();

    if (result.failed != 0) {
        // The numbers of a failed attempt are no results (a recovery of 100 %, permeate equal to
        // the feed, an energy for it): the project keeps the results of its last successful
        // design, or none, and says why.
        for (const ROPassResult& pass : result.passResults) {
            // One pass can raise several of the messages below, since the causes are tested
            // independently of each other.
            if (!pass.failed)
                continue;
            if (pass.noPermeate)
                ActivateMessage(RO_MSG_FAILED_OSMOTIC, pass.pass);
            if (pass.targetMissed)
                ActivateMessage(RO_MSG_FAILED_RECOVERY, pass.pass);
            if (pass.notConverged)
                ActivateMessage(RO_MSG_FAILED_ITERATIONS, pass.pass);
        }
        ActivateMessage(RO_MSG_CALCULATION_FAILED);
        WriteMessageFlags();
        m_designSucceeded = false;
        m_designFailureReason = result.failureReason.empty() ? std::string("The design calculation failed.")
                                                             : result.failureReason;
        return;
    }

    // Replaced only after success: a failed run returns above and leaves the earlier design here,
    // which DesignInput takes as the sign that kept inputs exist.
    m_design = std::move(design);
    SaveDesignTotals(result);
    for (const ROPassResult& pass : result.passResults)
        SavePassResult(pass);
    // The stage results only set their limit marks: a stage back within its limits must not
    // keep the mark of an earlier design.
    ClearStageLimitFlags();
    for (const ROStageResult& stage : result.stageResults)
        SaveStageResult(stage);
    for (const ROElementResult& element : result.elementResults)
        SaveElementResult(element);
    WriteMessageFlags();
    // Read back after the pass results are saved, so the kept values are those the project holds
    // once this design is stored. The entry for pass p sits at index p - 1.
    m_keptInputs.clear();
    for (long p = 1; p <= GetLong("arrangement/pass.count"); ++p) {
        const int n = static_cast<int>(p);
        m_keptInputs.push_back({GetDouble("pass/flow.feed", n), GetDouble("pass/flow.perm", n),
                                GetDouble("pass/recovery.rate", n)});
        // A later failed run leaves its unreachable target in the pass's recovery; what the
        // overview and the report show is the recovery this design achieves.
        ro_detail::SetNumber(Detail("pass/recovery.achieved", n), m_keptInputs.back().recovery);
    }
    m_designSucceeded = true;
    m_designFailureReason.clear();
}

// Returns the inputs that belong to the results on show. Suppose a design was kept with a recovery
// of 75 and a later run with 95 fails: the detail still says 95, but this returns 75 for as long
// as the last run counts as failed. Other names, passes without a kept entry and projects without
// a design get the current detail.
double ROProject::DesignInput(const char* name, int pass)
{
    if (!m_designSucceeded && m_design && pass >= 1 && static_cast<std::size_t>(pass) <= m_keptInputs.size()) {
        const DesignInputs& kept = m_keptInputs[static_cast<std::size_t>(pass - 1)];
        const std::string key(name);
        if (key == "pass/flow.feed")
            return kept.feedFlow;
        if (key == "pass/flow.perm")
            return kept.permeateFlow;
        if (key == "pass/recovery.rate")
            return kept.recovery;
    }
    return GetDouble(name, pass);
}

// Builds the complete input of RODesign. Stages and elements are appended in pass, stage and
// position order, so each list is flat and its records carry their own pass and stage numbers.
RODesignConfig ROProject::CreateDesignConfig()
{
    RODesignConfig config;
    const long passes = GetLong("arrangement/pass.count");
    // Has to come before liquid 0 is read, because that is the blend which the feed calculation
    // writes.
    CalculateFeedWhenChanged();

    Liquid feed = LoadLiquidFromLiquidData(*GetProjectData()->GetLiquid(0));
    // Set before the derived values: osmotic pressure and conductivity depend on temperature, so
    // calculating them first would leave them at the temperature the liquid was loaded with.
    feed.temperature = Temperature(GetDouble("pass/temperature", 1), Temperature::Celsius);
    feed.UpdateIonicStrength();
    feed.UpdateMglIons();
    feed.UpdateTds();
    feed.UpdateIonicStrength();
    feed.CalculateOsmoticPressure();
    feed.CalculateConductivity();
    config.feed = feed;

    config.blending = GetBool("pass/blending.perm", 1);
    // The plant's recovery counts the blending flow as inflow: only while the pass blends, as the
    // pass itself reads it. A flow left in the field after blending was switched off would lower
    // the recovery of the next design.
    config.blendingFlow = config.blending ? GetDouble("pass/blending.perm.flow", 1) : 0.0;
    if (passes >= 2) {
        config.pass2ConcentrateRecirculation = GetBool("pass/recirculation.conc", 2);
        config.pass2InterpassRecirculation = GetBool("pass/recirculation.interpass", 2);
        // Takes effect only with both switches on; the interpass switch alone does nothing while
        // concentrate recirculation is off.
        config.interpassRecirculation = config.pass2ConcentrateRecirculation && config.pass2InterpassRecirculation;
        config.pass2RecirculationAdded = GetBool("pass/recirculation.conc.add", 2);
    }

    for (long p = 1; p <= passes; ++p) {
        config.passes.push_back(CreatePassConfig(static_cast<int>(p)));
        const int stageCount = config.passes.back().stageCount;
        for (int s = 1; s <= stageCount; ++s) {
            config.stages.push_back(CreateStageConfig(static_cast<int>(p), s));
            // The reference stays valid through the element loop because that loop appends to
            // config.elements and not to config.stages.
            const ROStageConfig& stage = config.stages.back();
            // Element i belongs to the group whose cumulative count first exceeds i - 1 (a group
            // of no elements holds none); elements beyond the configured groups stay in the last.
            const int groups = std::clamp(static_cast<int>(stage.groupCount), 1, 3);
            int group = 1;
            int cumulative = stage.groups[0].count;
            for (int i = 1; i <= stage.elementCount; ++i) {
                // The group number counts from 1 and the array from 0, so the old number is
                // already the index of the next group. With counts 2, 3, 1, elements 1 and 2 fall
                // in group 1, 3 to 5 in group 2 and 6 in group 3. With 2, 0, 4, element 3 passes
                // over the empty group into group 3. The clamp above keeps the index within three
                // groups.
                while (cumulative <= i - 1 && group < groups)
                    cumulative += stage.groups[static_cast<std::size_t>(group++)].count;
                config.elements.push_back(CreateElementConfig(static_cast<int>(p), s, group, i));
            }
        }
    }
    return config;
}

// Collects the inputs of one pass. Percentages in the details and settings become fractions here,
// so a recovery of 75 is stored as 0.75. Optional flows are read only when their switch is on;
// otherwise the record keeps its initial value and a number left in the field has no effect.
ROPassConfig ROProject::CreatePassConfig(int n)
{
    ROPassConfig c;
    c.pass = n;
    c.stageCount = static_cast<int32_t>(GetLong("pass/stage.count", n));
    c.sameElements = GetBool("pass/same.elements", n);
    c.waterType = GetText("pass/water.type", n);
    c.saltFactor1Limit = SettingDouble("salt.factor.1.limit");
    c.saltFactor1Power = SettingDouble("salt.factor.1.power");
    c.elementRecoveryMax = SettingDouble("recovery.element.max", c.waterType) / 100.0;
    c.fluxLimit = SettingDouble("flux.perm.lead", c.waterType);
    c.fluxDeclineAgeCoefficient = SettingDouble("flux.decline.age.coef", c.waterType);
    c.temperature = Temperature(GetDouble("pass/temperature", n), Temperature::Celsius);
    c.recovery = GetDouble("pass/recovery.rate", n) / 100.0;
    if (n == 1) {
        c.feedSelected = GetBool("pass/feed.selected", 1);
        // The first pass has one given flow and derives the other from the recovery. At 75 %, a
        // feed of 100 gives a permeate of 75, and a permeate of 75 gives a feed of 100. A recovery
        // of zero gives a feed of zero instead of a division by zero.
        if (c.feedSelected) {
            c.feedFlow = GetDouble("pass/flow.feed", n);
            c.permeateFlow = c.feedFlow * c.recovery;
        } else {
            c.permeateFlow = GetDouble("pass/flow.perm", n);
            c.feedFlow = c.recovery != 0.0 ? c.permeateFlow / c.recovery : 0.0;
        }
        c.betaMax = SettingDouble(c.waterType == kPermeate ? "beta.max.2" : "beta.max.1");
    } else {
        // Later passes take both flows as they stand, without deriving one from the other, and
        // remember the feed also as the flow the pass requires.
        c.feedFlow = GetDouble("pass/flow.feed", n);
        c.permeateFlow = GetDouble("pass/flow.perm", n);
        c.requiredFeedFlow = c.feedFlow;
        c.betaMax = SettingDouble("beta.max.2");
    }
    c.adjustPh = GetBool("pass/adjust.ph", n);
    c.targetPh = GetDouble("pass/ph.adjusted", n);
    c.chemical = GetText("pass/chemical", n);
    c.chemicalMolarMass = c.chemical.empty() ? 0.0 : ro_catalogue::MolarMass(c.chemical);
    c.fluxDeclineRatio = GetDouble("pass/flux.decline.ratio", n) / 100.0;
    c.membraneAge = GetDouble("pass/membrane.age", n);
    c.saltPassageIncrease = GetDouble("pass/salt.passage.increase", n) / 100.0;
    c.permeateThrottled = GetBool("pass/throttling.perm", n);
    c.partial = GetBool("pass/partial", n);
    c.blending = GetBool("pass/blending.perm", n);
    // A partial second pass uses this flow as well, even with its blending switch off.
    if (c.blending || (n == 2 && c.partial))
        c.blendingFlow = GetDouble("pass/blending.perm.flow", n);
    c.permeateRecirculation = GetBool("pass/recirculation.perm", n);
    if (c.permeateRecirculation)
        c.permeateRecirculationFlow = GetDouble("pass/recirculation.perm.flow", n);
    c.concentrateRecirculation = GetBool("pass/recirculation.conc", n);
    // Only the second pass lets the user choose how its recirculation is treated; for the others
    // both options are fixed to true.
    if (c.concentrateRecirculation) {
        c.concentrateRecirculationFlow = GetDouble("pass/recirculation.conc.flow", n);
        if (n == 2) {
            c.concentrateRecirculationAdded = GetBool("pass/recirculation.conc.add", 2);
            c.concentrateRecirculationLocal = GetBool("pass/recirculation.conc.local", 2);
        } else {
            c.concentrateRecirculationAdded = true;
            c.concentrateRecirculationLocal = true;
        }
    }
    const std::string erd = GetText("pass/erd.type", n);
    // At most one device flag becomes true; a text that matches none of the three codes leaves the
    // pass without energy recovery.
    c.boosterInstalled = erd == "BP";
    c.turbochargerInstalled = erd == "HT";
    c.isobaricInstalled = erd == "IB";
    // The record carries the pass's energy-recovery inputs whichever device is chosen; only the
    // chosen one acts (the second booster counts as used only with booster pumps).
    c.boosterStage = static_cast<int32_t>(GetLong("pass/erd.bp.stage", n));
    c.boosterPressure = GetDouble("pass/erd.bp.pressure", n);
    c.secondBoosterStage = static_cast<int32_t>(GetLong("pass/erd.bp2.stage", n));
    c.secondBoosterPressure = GetDouble("pass/erd.bp2.pressure", n);
    if (c.boosterInstalled)
        c.secondBoosterUsed = GetBool("pass/erd.bp2.use", n);
    c.turbochargerStage = static_cast<int32_t>(GetLong("pass/erd.ht.stage", n));
    c.turbochargerDischarge = GetDouble("pass/erd.ht.discharge", n);
    c.isobaricCapacity = GetDouble("pass/erd.ib.size.in", n);
    c.isobaricLeakage = GetDouble("pass/erd.ib.leakage", n) / 100.0;
    c.isobaricOverflow = GetDouble("pass/erd.ib.overflow", n) / 100.0;
    if (c.isobaricInstalled)
        c.isobaricTemperature = GetDouble("pass/temperature", n);
    c.splitPartial = GetBool("pass/split.partial", n);
    // The pass record takes the passage stored under "-", while each element record looks it up by
    // its own element type.
    c.ionPassage = ro_catalogue::IonPassage("-");
    return c;
}

// Hands the reading of the stage to ReadStageRecord, which sees the project only through the small
// adapter below. The adapter holds a plain reference and is a temporary, so it must not be kept
// beyond the call.
ROStageConfig ROProject::CreateStageConfig(int n, int s)
{
    // The project's details as the stage reading asks for them, the settings of this module.
    class Details : public StageDetails
    {
    public:
        explicit Details(ROProject& project) : m_project(project) {}
        std::string Text(const char* name, int pass, int stage) const override
        {
            return m_project.GetText(name, pass, stage);
        }
        double Number(const char* name, int pass, int stage) const override
        {
            return m_project.GetDouble(name, pass, stage);
        }
        long Whole(const char* name, int pass, int stage) const override
        {
            return m_project.GetLong(name, pass, stage);
        }
        bool Flag(const char* name, int pass, int stage) const override
        {
            return m_project.GetBool(name, pass, stage);
        }
        double Setting(const std::string& name, const std::string& waterType) const override
        {
            return ROProject::SettingDouble(name, waterType);
        }

    private:
        ROProject& m_project;
    };
    return ReadStageRecord(Details(*this), n, s);
}

// Fills the part of an element record that comes from the pass, the stage and the settings. The
// caller must have set r.pass and r.stage, since they choose the details read here. The water type
// is read early because several settings depend on it.
void ROProject::LoadElementDesignData(int group, ROElementConfig& r)
{
    const int p = r.pass;
    const int s = r.stage;
    r.waterType = GetText("pass/water.type", p);
    r.fluxDeclineRatio = GetDouble("pass/flux.decline.ratio", p) / 100.0;
    r.fluxDeclineAgeCoefficient = SettingDouble("flux.decline.age.coef", r.waterType);
    r.saltPassageIncrease = GetDouble("pass/salt.passage.increase", p) / 100.0;
    r.fluxMax = SettingDouble("flux.perm.lead", r.waterType);
    const IonTable& table = IonTable::Instance();
    r.equivalentWeightNa = table.GetEquivalentWeight("na");
    r.equivalentWeightCl = table.GetEquivalentWeight("cl");
    r.phCorrection = ro_catalogue::Curve("ph.corr", "-");
    r.saltCorrection = ro_catalogue::Curve("salt.corr", "-");
    r.recoveryMax = SettingDouble("recovery.max") / 100.0;
    r.seawaterSaltFactor = SettingDouble("salt.factor.2.seawater");
    r.saltFactor1Limit = SettingDouble("salt.factor.1.limit");
    r.saltFactor1Power = SettingDouble("salt.factor.1.power");
    r.weakAcidBoron = SettingDouble("ipc2.b");
    r.weakAcidSilica = SettingDouble("ipc2.sio2");
    r.silicaDissociationWeight = SettingDouble("ipc3.sio2");
    r.weakAcidArsenite = SettingDouble("ipc2.as3");
    r.weakAcidArsenate = SettingDouble("ipc2.as5");
    // With a vessel configuration, type, age and special form come from the group's own details,
    // so group 2 reads "stage/vessel.element.type.2". Without it the whole stage shares one
    // element type, the age comes from the pass, and the group number is ignored.
    if (GetBool("stage/vessel.config", p, s)) {
        const wxString suffix = wxString::Format("%d", group);
        r.elementType = GetText("stage/vessel.element.type." + suffix, p, s);
        r.membraneAge = GetDouble("stage/vessel.membrane.age." + suffix, p, s);
        r.specialForm = static_cast<int32_t>(GetLong("stage/vessel.special.form." + suffix, p, s));
        r.nominalOverrides = GetText("stage/vessel.special.data." + suffix, p, s);
    } else {
        r.elementType = GetText("stage/element.type", p, s);
        r.membraneAge = GetDouble("pass/membrane.age", p);
        r.specialForm = 0;
        r.nominalOverrides.clear();
    }
    // The passage belongs to the type the position is calculated with, whatever it held before.
    r.ionPassage = ro_catalogue::IonPassage(r.elementType);
    r.betaMax = SettingDouble(r.waterType == kPermeate ? "beta.max.2" : "beta.max.1");
}

// Builds the record of one element position. The design data comes first because it sets the
// element type, on which the choice of source depends. Catalogue data is also written back to the
// details of the position; otherwise the element's data is read from those details.
ROElementConfig ROProject::CreateElementConfig(int pass, int stage, int group, int position)
{
    ROElementConfig record;
    record.element = position;
    record.stage = stage;
    record.pass = pass;
    LoadElementDesignData(group, record);
    if (TakesCatalogueData(pass, stage, position, record.elementType)) {
        LoadElementDataFromMasterData(record);
        ROElementSpecification elementSpec;
        ConvertToElementSpecification(elementSpec, record);
        SaveElementConfigToDetails(*this, elementSpec, pass, stage, position);
    } else {
        LoadElementDataFromDetails(record);
    }
    return record;
}

// Estimates how much permeate the second pass must make when part of the first-pass permeate goes
// around it, so that the mixture meets the target TDS. Works on stored stream results, so a design
// must have filled them. The answer is rounded to a whole number, with halves going up, and is 0
// for a total flow of 0.05 or less.
double ROProject::DetermineDefaultPartialPermeateFlow()
{
    const double q4 = GetDouble("stream/flow", 1, -1, -1, 4);
    const double c4 = GetDouble("stream/tds", 1, -1, -1, 4);
    const double q5 = GetDouble("stream/flow", 1, -1, -1, 5);
    const double c5 = GetDouble("stream/tds", 1, -1, -1, 5);
    const double q = q4 + q5;
    // TDS of the two first-pass streams mixed, weighted by flow: 60 at 300 and 40 at 550 give 400.
    const double c = q != 0.0 ? (c5 * q5 + c4 * q4) / q : 0.0;
    const double r = GetDouble("pass/recovery.rate", 2) / 100.0;
    const double h = GetDouble("pass/recovery.hydraulic", 2) / 100.0;
    // Salt passage of the second pass relative to the mean of feed and concentrate TDS. The
    // concentrate is taken as feed / (1 - h), so at a hydraulic recovery of 0.8 the mean is (5 +
    // 1) * 0.5 = 3 times the feed.
    const double k = GetDouble("stream/tds", 2, -1, -1, 4) /
                     ((1.0 / (1.0 - h) + 1.0) * GetDouble("stream/tds", 2, -1, -1, 2) * 0.5);
    const double target = GetDouble("stream/tds", 2, -1, -1, 5);
    double x = 0.0;
    if (std::fabs(q) > 0.05) {
        double low = 0.0;
        double high = q;
        // Each step halves the interval until it is no wider than 0.05; a flow of 100 takes 11
        // steps.
        for (int step = 0; step < kMaxBisectionSteps && std::fabs(high - low) > 0.05; ++step) {
            x = (low + high) / 2.0;
            // TDS of the blend for a second-pass permeate x: the pass takes x / r as feed and the
            // remainder of q goes around it. With q 100, c 400, r 0.8, k 0.02 and x 40, the
            // permeate has 24, the 50 going around has 400, and the blend is 20960 / 90, about
            // 233.
            const double estimate = ((1.0 / (1.0 - r) + 1.0) * (k * c * 0.5) * x + (q - x / r) * c) / (q - x / r + x);
            // More second-pass permeate lowers the estimate. A blend already below the target
            // therefore allows a smaller x, and one at or above it needs a larger x.
            if (target > estimate)
                high = x;
            else
                low = x;
        }
    }
    const double result = std::floor(x + 0.5);
    return std::isfinite(result) ? result : 0.0;
}

// Estimates the second-pass permeate flow when the low-salt permeate of the leading first-pass
// elements goes around the second pass. It adds one element after another to that front part until
// the blend exceeds the target, then interpolates between the last two points. Without a usable
// crossing it returns the present second-pass permeate, rounded.
double ROProject::DetermineSplitPartialPermeateFlow()
{
    const long stages = GetLong("pass/stage.count", 1);
    const double q = GetDouble("stream/flow", 1, -1, -1, 5);
    const double c = GetDouble("stream/tds", 1, -1, -1, 5);
    const double r = GetDouble("pass/recovery.rate", 2) / 100.0;
    const double h = GetDouble("pass/recovery.hydraulic", 2) / 100.0;
    const double p2 = GetDouble("stream/flow", 2, -1, -1, 4);
    const double k = GetDouble("stream/tds", 2, -1, -1, 4) /
                     ((1.0 / (1.0 - h) + 1.0) * GetDouble("stream/tds", 2, -1, -1, 2) * 0.5);
    const double target = GetDouble("stream/tds", 2, -1, -1, 5);
    const double fallback = std::floor(p2 + 0.5);

    double u = 0.0;
    double salt = 0.0;
    // Flow and blend TDS of the preceding element position. They carry over from one stage to the
    // next; a previousL of zero means that there is no earlier point to interpolate from.
    double previousM = 0.0;
    double previousL = 0.0;
    // Looks at no more than four stages and ten elements per stage, whatever the details say.
    for (long s = 1; s <= stages && s <= 4; ++s) {
        const long elements = GetLong("stage/element.count", 1, static_cast<int>(s));
        const double vessels = static_cast<double>(GetLong("stage/vessel.count", 1, static_cast<int>(s)));
        for (long e = 1; e <= elements && e <= 10; ++e) {
            // The element's flow counts once for each parallel vessel: 1.5 in 8 vessels adds 12.
            const double flow = GetDouble("stream/flow", 1, static_cast<int>(s), static_cast<int>(e), 4) * vessels;
            const double tds = GetDouble("stream/tds", 1, static_cast<int>(s), static_cast<int>(e), 4);
            u += flow;
            salt += flow * tds;
            const double v = u > 0.0 ? salt / u : 0.0;
            const double rest = q - u;
            // TDS of the permeate left for the second pass, by salt balance. With 100 at 200 in
            // total and 20 at 100 taken from the front, the other 80 carry 18000 / 80 = 225. It is
            // zero once nothing is left.
            const double w = rest > 0.0 ? (c * q - v * u) / rest : 0.0;
            const double m = rest * r;
            // Blend of the second-pass permeate m with the front permeate u, using the same
            // mean-concentration formula as DetermineDefaultPartialPermeateFlow.
            const double l = m + u > 0.0 ? ((1.0 / (1.0 - r) + 1.0) * (w * k * 0.5) * m + v * u) / (m + u) : 0.0;
            if (l > target) {
                // If the very first position already exceeds the target, there is no lower point
                // to interpolate from and the fallback is returned.
                if (l > 0.0 && previousL > 0.0) {
                    const double result =
                        std::floor(previousM + (target - previousL) / (l - previousL) * (m - previousM) + 0.5);
                    return std::isfinite(result) ? result : fallback;
                }
                return fallback;
            }
            previousM = m;
            previousL = l;
        }
    }
    // Reached when the blend stayed at or below the target for all positions examined, or when
    // there were none.
    return fallback;
}
