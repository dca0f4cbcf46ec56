#include <vnmod_cp/CPProject.h>

#include <vnmod_cp/CPDesign.h>
#include <vnmod_cp/CPDesignAdaptor.h>

#include <vnproject/Alkalization.h>
#include <vnproject/MessagePlaceholders.h>
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_mb/MBDesign.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncore/OperatingCapacity.h>
#include <vnproject/groups/ArrangementAllocator.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vneengine/CostCalculator.h>

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace iex::cp
{

namespace
{
// Cations a condensate carries: corrosion products, hardness and sodium slip, and the ammonium
// of the conditioning agent.
constexpr const char* kCations[] = {"ca", "mg", "na", "k", "nh4", "fe2", "mn", "sr", "ba", "al", "x1", "x2"};
// Those of them that are hardness and metals, and the two other cations; the rest are sodium,
// potassium and ammonium.
constexpr const char* kHardness[] = {"ca", "mg", "fe2", "mn", "sr", "ba", "al"};
constexpr const char* kOtherCations[] = {"x1", "x2"};

// Lays out the primary filter's step: filter 1, compartment 1, resin component 1, step component 1.
class PrimaryStepAllocator : public ArrangementAllocatorBase
{
public:
    using ArrangementAllocatorBase::ArrangementAllocatorBase;

private:
    void DoAllocate() const override { AddComponent(CPProject::kPrimaryStep, 1, 1, 1); }
    void DoAllocateRegSeq() const override {}
};

// Projects stored before the primary filter was a step kept its values with the arrangement,
// under "arrangement/prim." and these names; on loading they move to the step.
struct StoredPrimaryKey
{
    const char* old;
    const char* key;
    double factor = 1.0; // from the stored unit to the step's
};
constexpr StoredPrimaryKey kStoredPrimaryKeys[] = {
    {"lz", "step/lz"},
    {"leakage.max", "step/leakage.max"},
    {"resin.name", "compcomp/resin.name"},
    {"sf", "compcomp/sf"},
    {"nk.init", "compcomp/nk.init"},
    {"rm", "stepcomp/rm"},
    {"rmb", "stepcomp/rmb"},
    {"konz.a1", "stepcomp/konz.a1"},
    {"konz.a1.portion", "stepcomp/konz.a1.portion"},
    {"konz.a2", "stepcomp/konz.a2"},
    {"progressive", "stepcomp/progressive"},
    {"v.in", "stepcomp/v.in1"},
    {"bv.ww.in", "stepcomp/bv.ww.in"},
    {"v.bw", "step/v.bw"},
    {"t.bw", "step/t.bw"},
    {"t.set", "step/t.set"},
    {"bv.fast.in", "step/bv.fast.in"},
    {"v.fast", "step/v.fast"},
    {"v", "filter/vmax"},
    {"d.in", "filter/d.in"},
    {"ds", "filter/ds.in"},
    {"ds.gum", "filter/ds.gum"},
    {"h.fb.ratio.in", "compartment/h.fb.ratio.in"},
    {"wbrutto", "step/wbrutto"},
    {"ia", "compcomp/il"},
    {"vol", "compcomp/vol"},
    {"nk", "compcomp/nk"},
    {"ik", "compcomp/ik"},
    {"leakage", "step/leakage"},
    {"rb", "stepcomp/rb.delivered"},
    {"d", "filter/d"},
    {"ds.res", "filter/ds"},
    {"fa", "filter/fa"},
    {"v.res", "filter/v"},
    {"svb", "compartment/svb"},
    {"sh.min", "compartment/sh.min.total"},
    {"sh.max", "compartment/sh.max.total"},
    {"h.cyl", "compartment/h.cyl"},
    {"h.fb", "compartment/h.fb"},
    {"dp", "compcomp/dp"},
    {"vol.stock", "stepcomp/vol.d1", 1000.0}, // m3 stored, l in the step
    {"vol.dil", "stepcomp/vol.dil"},
    {"q.in", "stepcomp/q.in1"},
    {"vol.in", "stepcomp/vol.in1"},
    {"t.in", "stepcomp/t.in1"},
    {"vol.ww", "stepcomp/vol.ww"},
    {"t.ww", "stepcomp/t.ww"},
    {"q.ww", "stepcomp/q.ww"},
    {"q.bw", "step/q.bw"},
    {"vol.bw", "step/vol.bw"},
    {"vol.fast", "step/vol.fast"},
    {"t.fast", "step/t.fast"},
    {"vol.serv", "step/vol.serv"},
    {"vol.waste", "step/vol.waste"},
    {"t.serv", "step/t.serv"},
    {"wnetto", "step/wnetto"},
    {"qnetto", "step/qnetto"},
    {"m.th", "step/m.th"},
    {"m.na_k_nh4", "step/m.na_k_nh4"},
    {"m.cl", "step/m.cl"},
    {"m.so4", "step/m.so4"},
    {"c.th", "step/c.th"},
    {"c.na_k_nh4", "step/c.na_k_nh4"},
    {"c.cl", "step/c.cl"},
    {"c.so4", "step/c.so4"},
    {"m.neutral", "stepcomp/m.neutral"},
    {"rb.neutral", "stepcomp/rb.neutral"},
    {"rb.spec", "stepcomp/rb.spec"},
};

void CopyValue(const DetailData& from, DetailData& to, double factor)
{
    if (from.IsString())
        to.SetValue(from.GetStringValue());
    else if (from.IsBool())
        to.SetValue(from.GetBoolValue());
    else if (from.IsLong())
        to.SetValue(from.GetLongValue());
    else
        to.SetValue(from.GetDoubleValue() * factor);
}
} // namespace

void CPProject::PrimaryIndexes(const wxString& key, int& step, int& filter, int& compartment, int& component)
{
    const std::array<int, 4> at = iex::mb::SingleFilterStepIndexes(key, kPrimaryStep);
    step = at[0];
    filter = at[1];
    compartment = at[2];
    component = at[3];
}

DetailData* CPProject::PrimaryDetail(const wxString& key)
{
    return const_cast<DetailData*>(static_cast<const CPProject*>(this)->PrimaryDetail(key));
}

const DetailData* CPProject::PrimaryDetail(const wxString& key) const
{
    int step = 0, filter = 0, compartment = 0, component = 0;
    PrimaryIndexes(key, step, filter, compartment, component);
    try
    {
        return FindDetail(key, step, filter, compartment, component);
    }
    catch (const std::out_of_range&)
    {
        return nullptr; // a project without the step (not laid out yet)
    }
}

double CPProject::PrimaryDouble(const wxString& key) const
{
    const DetailData* d = PrimaryDetail(key);
    return d ? d->GetDoubleValue() : 0.0;
}

wxString CPProject::PrimaryText(const wxString& key) const
{
    const DetailData* d = PrimaryDetail(key);
    return d ? d->GetStringValue() : wxString();
}

bool CPProject::PrimaryBool(const wxString& key) const
{
    const DetailData* d = PrimaryDetail(key);
    return d && d->GetBoolValue();
}

void CPProject::ArrangementAllocated()
{
    IEXProjectData* data = GetProjectData();
    if (!data)
        return;
    const bool laidOut = data->GetStep(kPrimaryStep) != nullptr;
    // The step is always there, used or not, so that switching the filter on finds its values.
    PrimaryStepAllocator(data, wxString(GetModuleType())).Allocate();
    // A project stored before the primary filter was a step of its own starts it from the new
    // project's defaults, over which its stored values are moved.
    if (!laidOut && GetProjectId() != 0)
        InitPrimaryCationStep();
    MoveStoredPrimaryValues();
    ApplyPrimaryNeutralization();
    // The primary filter holds a strong-acid cation resin, whichever: its type heads its sequence.
    if (DetailData* type = PrimaryDetail("compcomp/resin.type"); type && type->GetStringValue().empty())
        type->SetValue(wxString("SAC"));
}

// Whether the primary filter's waste is neutralised is the catalogue's choice, for a new project
// and a stored one alike, whenever the step is laid out.
void CPProject::ApplyPrimaryNeutralization()
{
    if (DetailData* neutral = PrimaryDetail("step/neutral"))
    {
        const DetailData setting = GetSetting("primsac.neutralization");
        neutral->SetValue(setting.IsOk() && setting.GetBoolValue());
    }
}

void CPProject::MoveStoredPrimaryValues()
{
    DetailList& arrangement = GetProjectData()->GetDetails();
    for (const StoredPrimaryKey& k : kStoredPrimaryKeys)
    {
        const wxString stored = wxString("arrangement/prim.") + k.old;
        const DetailData* from = arrangement.TryGetDetail(stored);
        if (!from)
            continue;
        if (DetailData* to = PrimaryDetail(k.key))
            CopyValue(*from, *to, k.factor);
        arrangement.RemoveDetail(stored);
    }
}

bool CPProject::Load()
{
    if (!MBProject::Load())
        return false;
    if (GetProjectId() != 0)
    {
        CompleteStoredPrimaryInputs();
        HandOverRunTime();
        ApplyPrimaryNeutralization();
    }
    return true;
}

// The polisher's own defaults of both steps. The standard mixed bed's are not a new polisher's:
// its regenerants start with one dilution each, and only the caustic is given a temperature.
void CPProject::InitializeNewSteps()
{
    InitMixedBedStep();
    InitPrimaryCationStep();
}

namespace
{
// The first values of the regeneration sequence both steps of a new polisher start from: the
// rinses of both run at the plant's flow as it stands when the project is made.
void InitSequence(CPProject& p, int step)
{
    auto set = [&](const char* key, double value) {
        if (DetailData* d = p.FindDetail(key, step))
            d->SetValue(value);
    };
    const bool cycle = p.GetBool("step/cyclerinse", step);
    set("step/bv.fast", p.Setting(cycle ? "bv.fast.cycle.init" : "bv.fast.init"));
    if (DetailData* d = p.FindDetail("stepcomp/v.in1", step, -1, -1, 1))
        d->SetValue(p.Setting("v.in.init"));
    const double flow = p.GetDouble("project/qbrutto");
    set("step/q.fast", flow);
    set("step/t.set", p.Setting("t.set.init"));
    set("step/q.cyc", flow);
    set("step/t.bw", p.Setting("bwsep.time.init"));
    set("step/bv.fast.in", p.Setting("bv.fast.init"));
    set("step/t.drain", p.Setting("t.drain.init"));
    set("step/v.mix", p.Setting("v.mix.init"));
    set("step/t.mix", p.Setting("t.mix.init"));
    set("step/q.fill", p.GetDouble("step/q.fast", step));
    set("step/t.bw", p.Setting("bwsep.time.init"));
    set("step/t.cyc", p.Setting("t.cyc.init"));
}
} // namespace

// A new polisher's bed: a strong-acid cation resin regenerated with hydrochloric acid and a
// strong-base anion resin with caustic soda at the catalogue's values, no cation leakage of its
// own, the catalogue's settling, washing, fast rinse, separation, lining and design velocity, a
// vessel still to be sized, and its sequence.
void CPProject::InitMixedBedStep()
{
    auto set = [&](const char* key, double value, int filter = -1, int compartment = -1, int component = -1) {
        if (DetailData* d = FindDetail(key, 1, filter, compartment, component))
            d->SetValue(value);
    };
    auto text = [&](const char* key, const char* value, int filter, int compartment, int component) {
        if (DetailData* d = FindDetail(key, 1, filter, compartment, component))
            d->SetValue(wxString(value));
    };
    text("compcomp/resin.type", "SAC", 1, 1, 1);
    text("stepcomp/rm", "HCl", -1, -1, 1);
    text("compcomp/resin.type", "SBA", 1, 1, 2);
    text("stepcomp/rm", "NaOH", -1, -1, 2);
    set("step/leakage.max", 0.0);
    set("step/t.set", Setting("t.set.init"));
    set("stepcomp/bv.ww.in", Setting("bv.ww.c.init"), -1, -1, 1);
    set("stepcomp/bv.ww.in", Setting("bv.ww.a.init"), -1, -1, 2);
    set("step/bv.fast.in", Setting("bv.fast.init"));
    set("step/bwsep.time", Setting("bwsep.time.init"));
    for (int k = 1; k <= 2; ++k)
    {
        const std::string rm = k == 1 ? "HCl" : "NaOH";
        set("stepcomp/rmb", Setting("rmb.init", rm), -1, -1, k);
        set("stepcomp/konz.d", Setting("konzd.init", rm), -1, -1, k);
        set("stepcomp/konz.a1", Setting("konza1.init", rm), -1, -1, k);
    }
    set("stepcomp/reg.temp", Setting("reg.temp.init", "NaOH"), -1, -1, 2);
    set("filter/ds.gum", Setting("ds.gum.init"), 1);
    set("filter/vmax", Setting("v.max.init"), 1);
    set("filter/d", 0.0, 1);
    InitSequence(*this, 1);
    // The caustic is injected at the same velocity as the acid: left at 0 its injection, dilution
    // and slow rinse would run at 0 m3/h and the regeneration's water would come out short.
    set("stepcomp/v.in1", Setting("v.in.init"), -1, -1, 2);
}

// A new primary filter: a strong-acid cation resin, which the user picks on the resins page,
// regenerated with hydrochloric acid at the catalogue's values, its permitted leakage, vessel
// lining and design velocity, its sequence as the bed's, and whether its waste is neutralised.
void CPProject::InitPrimaryCationStep()
{
    auto set = [&](const char* key, double value) {
        if (DetailData* d = PrimaryDetail(key))
            d->SetValue(value);
    };
    if (DetailData* d = PrimaryDetail("compcomp/resin.type"))
        d->SetValue(wxString("SAC"));
    if (DetailData* d = PrimaryDetail("stepcomp/rm"))
        d->SetValue(wxString("HCl"));
    set("step/t.set", Setting("t.set.init"));
    set("stepcomp/bv.ww.in", Setting("bv.ww.c.init"));
    set("step/bv.fast.in", Setting("bv.fast.init"));
    set("step/leakage.max", Setting("cation.leakage"));
    set("stepcomp/rmb", Setting("rmb.init", "HCl"));
    set("stepcomp/konz.d", Setting("konzd.init", "HCl"));
    set("stepcomp/konz.a1", Setting("konza1.init", "HCl"));
    set("filter/ds.gum", Setting("ds.gum.init"));
    set("filter/vmax", Setting("v.max.init"));
    InitSequence(*this, kPrimaryStep);
    ApplyPrimaryNeutralization();
}

// The acid level (g/l) the catalogue regenerates the primary resin at with the acid: the
// resin's own level in a primary filter where the catalogue has one, else the acid's.
double CPProject::PrimaryCatalogueLevel(const std::string& acid) const
{
    const DetailData own =
        GetSetting("rmb.init", acid, PrimaryText("compcomp/resin.name").ToStdString(), "GS");
    return own.IsOk() ? own.GetDoubleValue() : Setting("rmb.init", acid);
}

// Projects stored while the primary filter's inputs could be left "not given" (below 0) for the
// calculation to fill in: those still not given take the new project's values, and a vessel
// given by hand in the fields of its own moves to the vessel's diameter and wall.
void CPProject::CompleteStoredPrimaryInputs()
{
    struct Input
    {
        const char* key;
        double value;
    };
    const std::string acid = PrimaryAcid();
    const Input inputs[] = {
        {"filter/vmax", Setting("v.max.init")},
        {"stepcomp/rmb", PrimaryCatalogueLevel(acid)},
        {"stepcomp/konz.a1", Setting("konza1.init", acid)},
        {"stepcomp/konz.a1.portion", 100.0},
        {"stepcomp/konz.a2", 0.0},
        {"stepcomp/v.in1", Setting("v.in.init")},
        {"stepcomp/bv.ww.in", Setting("bv.ww.c.init", acid)},
        {"step/v.bw", 0.0},
        {"step/t.bw", Setting("bwsep.time.init")},
        {"step/t.set", Setting("t.set.init")},
        {"step/bv.fast.in", Setting("bv.fast.init")},
        {"compartment/h.fb.ratio.in", Setting("h.fb.ratio.limit")},
    };
    for (const Input& in : inputs)
        if (DetailData* d = PrimaryDetail(in.key); d && !(d->GetDoubleValue() >= 0.0))
            d->SetValue(in.value);
    // The acid's strength as delivered was once the catalogue's alone and is stored as 0: a
    // strength of 0 would deliver no acid at all, so it is the catalogue's for the acid.
    if (DetailData* d = PrimaryDetail("stepcomp/konz.d"); d && !(d->GetDoubleValue() > 0.0))
        d->SetValue(Setting("konzd.init", acid));
    StepData* step = GetProjectData()->GetStep(kPrimaryStep);
    FilterData* filter = step ? step->GetFilter(1) : nullptr;
    if (!filter)
        return;
    DetailList& details = filter->GetDetails();
    DetailData* diameter = details.TryGetDetail("filter/d");
    DetailData* wall = details.TryGetDetail("filter/ds");
    DetailData* calculated = details.TryGetDetail("filter/d.calculated");
    if (const DetailData* given = details.TryGetDetail("filter/d.in"); given && diameter && calculated)
    {
        // Given by hand: it stands; not given: the stored vessel was the design's and is sized
        // again.
        if (given->GetDoubleValue() > 0.0)
        {
            diameter->SetValue(given->GetDoubleValue());
            calculated->SetValue(0.0);
        }
        else
            calculated->SetValue(diameter->GetDoubleValue());
    }
    if (const DetailData* given = details.TryGetDetail("filter/ds.in"); given && wall)
        wall->SetValue(given->GetDoubleValue() > 0.0 ? given->GetDoubleValue() : 0.0);
    details.RemoveDetail("filter/d.in");
    details.RemoveDetail("filter/ds.in");
}

// The steps carry the run time. The mixed bed's step takes the plant's, and with primary the
// primary filter's step too: a project stored while the plant held the run time ran both filters
// with it, whatever its primary step held then. The plant's value is 0 afterwards, so that a
// project saved since finds nothing to hand over and keeps what was entered at the steps.
bool CPProject::MoveRunTimeToSteps(bool primary)
{
    DetailData* plant = FindDetail("project/lz");
    DetailData* bed = FindDetail("step/lz", 1);
    const double runTime = plant ? plant->GetDoubleValue() : 0.0;
    if (!bed || !(runTime > 0.0))
        return false;
    bed->SetValue(runTime);
    // Entered or derived: the bed's run time stands in the plant's flow, run time and throughput
    // as the plant's stood.
    bed->SetChanged(plant->HasChanged());
    if (DetailData* own = primary ? PrimaryDetail("step/lz") : nullptr)
        own->SetValue(runTime);
    plant->SetValue(0.0);
    plant->SetChanged(false);
    return true;
}

// A stored project that holds a run time at the plant hands it to both steps and is calculated
// with it at once; one whose data no longer calculate still opens, with its stored results.
void CPProject::HandOverRunTime()
{
    if (!MoveRunTimeToSteps(true))
        return;
    try
    {
        CalculateDesign();
    }
    catch (const std::exception& e)
    {
        // Said on the pages, where the engineer mends the input; the stored results stay shown.
        m_messages.emplace_back(std::string("Design: The project could not be calculated on opening; its stored "
                                            "results are shown: ") +
                                e.what());
    }
}

CPProject::CPProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                     const LoggerRef& logger)
    : MBProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger),
      m_cpMessages(std::make_unique<CPMessageManager>(CPMessageTable, CPMessageGroupTable, CPMessageOrder))
{
    SetModuleType("CP");
}

CPProject::~CPProject()
{
    DropDesign();
    m_cpMessages.reset();
}

std::string CPProject::CationCapacityFunction() const
{
    // The agent the alkalization dialog sets, found as that dialog finds it: without indexes.
    const DetailData* agent = nullptr;
    try
    {
        agent = FindDetail("liquid/alk.1.add.name");
    }
    catch (const std::exception&)
    {
        agent = nullptr;
    }
    return "nk." + (agent ? agent->GetStringValue().Trim().Trim(false).utf8_string() : std::string());
}

std::pair<std::string, std::string> CPProject::CapacityModelOf(int component, const std::string& function) const
{
    if (component == 1 && function == "nk")
        return {CationCapacityFunction(), "MB"};
    return {function, "MB"};
}

std::vector<std::string> CPProject::CapacityParametersOf(int component) const
{
    if (component == 1)
        return {"step/leakage.max", "step/wqws"};
    return MBProject::CapacityParametersOf(component);
}

std::unique_ptr<MBDesign> CPProject::CreateNewBedDesign() { return CPDesignAdaptor().CreateDesign(this); }

double CPProject::CationLoad() const { return CationSum(kCations); }

double CPProject::HardnessLoad() const { return CationSum(kHardness); }

template <std::size_t N> double CPProject::CationSum(const char* const (&ions)[N]) const
{
    double sum = 0.0;
    for (const char* ion : ions)
    {
        const DetailData* d = nullptr;
        try
        {
            d = FindLiquidDetail(wxString("liquid/") + ion + ".meql", 0);
        }
        catch (const std::exception&)
        {
            d = nullptr;
        }
        const double v = d ? d->GetDoubleValue() : 0.0;
        if (std::isfinite(v) && v > 0.0)
            sum += v;
    }
    return sum;
}

std::string CPProject::PrimaryAcid() const
{
    const wxString acid = PrimaryText("stepcomp/rm").Trim().Trim(false);
    return acid.empty() ? std::string("HCl") : acid.ToStdString();
}

double CPProject::PrimaryAcidSupplyConcentration() const { return PrimaryDouble("stepcomp/konz.d"); }

void CPProject::SetPrimaryAcid(const wxString& acid)
{
    if (acid == wxString(PrimaryAcid()))
        return;
    if (DetailData* d = PrimaryDetail("stepcomp/rm"))
        d->SetValue(acid);
    // The inputs that follow the acid take the new acid's catalogue values.
    const std::string a = acid.ToStdString();
    auto set = [&](const char* key, double value) {
        if (DetailData* d = PrimaryDetail(key))
            d->SetValue(value);
    };
    set("stepcomp/rmb", PrimaryCatalogueLevel(a));
    set("stepcomp/konz.d", Setting("konzd.init", a));
    set("stepcomp/konz.a1", Setting("konza1.init", a));
    set("stepcomp/konz.a2", PrimaryBool("stepcomp/progressive") ? Setting("konza2.init", a) : 0.0);
    // The slow rinse is the filter's, not the acid's: it stays as given.
    SetChanged(true);
}

void CPProject::CheckPrimaryResin() const
{
    if (PrimaryText("compcomp/resin.name").empty())
        throw std::invalid_argument("Primary cation filter: no resin is chosen.");
}

double CPProject::PrimarySafetyFactor() const
{
    // 0 (or no number) cannot be meant: the factor 1.
    const double sf = PrimaryDouble("compcomp/sf");
    return std::isfinite(sf) && sf > 0.0 ? sf : 1.0;
}

double CPProject::PrimaryLevel() const { return PrimaryDouble("stepcomp/rmb"); }

// One cycle-rinse switch serves the plant: the primary filter rinses when the mixed bed does. Its
// rinse runs at the plant's gross flow for the catalogue's time; neither can be typed in, so both
// follow the switch and the flow each time (also when the switch changed after the first opening).
void CPProject::FollowMixedBedCycleRinse()
{
    DetailData* primarySwitch = PrimaryDetail("step/cyclerinse");
    if (!primarySwitch)
        return;
    const bool on = GetBool("step/cyclerinse", 1);
    primarySwitch->SetValue(on);
    if (DetailData* q = PrimaryDetail("step/q.cyc"))
        q->SetValue(on ? GetDouble("project/qbrutto") : 0.0);
    if (DetailData* t = PrimaryDetail("step/t.cyc"))
        t->SetValue(on ? Setting("t.cyc.init") : 0.0);
}

void CPProject::FollowMixedBedAcidStrength()
{
    // The filter ahead takes the bed's acid as it is supplied: one stock for both steps.
    DetailData* primary = PrimaryDetail("stepcomp/konz.d");
    const DetailData* bed = FindDetail("stepcomp/konz.d", 1, -1, -1, 1);
    if (primary && bed && wxString(PrimaryAcid()) == GetText("stepcomp/rm", 1, -1, -1, 1).Trim().Trim(false))
        primary->SetValue(bed->GetDoubleValue());
}

void CPProject::CalculateDesign()
{
    // The feed is the dosed water, as the water-analysis page shows it: the design is made for
    // it whichever page was shown before. Its derived figures are found for the dosed water by the
    // feed calculation the mixed bed's design runs first; nothing the polisher prepares before
    // that reads them. A feed calculation of its own here would also use up a request to mix the
    // blend anew, so that the design took the blend at the feeds' mean pH.
    alkalization::DoseToTargetPh(*this);
    // A backwash velocity never entered is found from the bed's expansion: the primary filter's
    // here, the bed's with the mixed bed's calculation.
    if (DetailData* d = PrimaryDetail("step/v.bw"); d && d->NeedsInit())
    {
        d->SetValue(0.0);
        d->SetNeedsInit(false);
    }
    m_messages.clear();
    m_primary = CPPrimaryCationResult{};
    // A filter that takes no part is not calculated: its step keeps no results of an earlier run.
    m_primaryStep = IEXStepResult{};
    const bool primary = UsesPrimaryCation();
    if (primary)
    {
        FollowMixedBedCycleRinse();
        FollowMixedBedAcidStrength();
    }
    // The primary resin's capacity model is evaluated by its calculation, which credits the bed
    // behind it with a share of the capacity before the bed is sized.
    if (primary)
    {
        try
        {
            CheckPrimaryResin();
        }
        catch (const std::exception&)
        {
            // A plant that cannot be designed yet still has its feed worked out: the water
            // analysis shows the dosed water's figures before a resin is chosen.
            CalculateFeed();
            throw;
        }
        NormalisePrimaryInputs();
    }
    // The bed's vessel is sized again where the design sized it last (the mixed bed's rule).
    MBProject::CalculateDesign();
    SaveBedStepMargins();
    if (primary)
        CalculatePrimary();
    const bool sized = m_primary.resinVolume > 0.0;
    if (primary && !sized)
    {
        // A design with no flow or run time yet sizes nothing and undoes nothing given: the
        // filter keeps the vessel it had, sized or given by hand.
        m_primary.diameter = PrimaryDouble("filter/d");
        m_primary.wallThickness = PrimaryDouble("filter/ds");
        m_primary.diameterCalculated =
            m_primary.diameter > 0.0 && PrimaryDouble("filter/d.calculated") == m_primary.diameter;
    }
    // A filter that takes no part keeps a vessel the user gave it (one the design sized is sized
    // afresh when it takes part again): it is an input, lost otherwise by switching it off.
    if (!primary)
        if (const double given = PrimaryDouble("filter/d");
            given > 0.0 && PrimaryDouble("filter/d.calculated") != given)
        {
            m_primary.diameter = given;
            m_primary.wallThickness = PrimaryDouble("filter/ds");
        }
    // A filter that takes no part, or that this design did not size, keeps the design velocity
    // and lining it was given, so that the next design sizes the vessel the user had.
    if (!primary || !sized)
    {
        m_primary.maxVelocity = PrimaryDouble("filter/vmax");
        m_primary.liningThickness = PrimaryDouble("filter/ds.gum");
        m_primary.swelling = PrimaryDouble("compcomp/sr");
    }
    SavePrimary();
    // The plant's service and waste water of a regeneration, once the design has given both
    // steps': the bed's and the primary filter's.
    for (const char* what : {"serv", "waste"})
    {
        const wxString step = wxString("step/vol.") + what;
        if (DetailData* d = FindDetail(wxString("project/vol.") + what + ".all"))
            d->SetValue(GetDouble(step, 1) + (primary ? PrimaryDouble(step) : 0.0));
    }
    // The costs are the design's own (worked out in its run); the project's cost hook runs at the
    // point every design hands over to it, before the checks.
    CalculateCost();
    Evaluate();
}

// The bed's own gross and net water per run and net flow, as the primary filter's are its own; a
// design that stopped before the bed (no flow or no run time) leaves none.
void CPProject::SaveBedStepMargins()
{
    double gross = 0.0, net = 0.0, flow = 0.0;
    if (MBDesign* design = GetDesign(); design && design->HasBed())
        if (auto* bed = dynamic_cast<CPMBStep*>(&design->BedStep()))
        {
            gross = bed->GetCPResult().throughputVolume;
            net = bed->GetResult().netVolume;
            flow = bed->GetResult().netFlow;
        }
    if (DetailData* d = FindDetail("step/wbrutto", 1))
        d->SetValue(gross);
    if (DetailData* d = FindDetail("step/wnetto", 1))
        d->SetValue(net);
    if (DetailData* d = FindDetail("step/qnetto", 1))
        d->SetValue(flow);
    // The vessel's and the resins' results the mixed bed's writer leaves out.
    MBDesign* design = GetDesign();
    if (!design || !design->HasBed())
        return;
    auto put = [&](const char* key, double value, int filter, int compartment, int component) {
        if (DetailData* d = FindDetail(key, 1, filter, compartment, component))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    const IEXFilterResult& f = *design->BedStep().GetFilter(1).GetResult();
    put("filter/h.cyl", f.cylinderHeight, 1, -1, -1);
    put("filter/dpmax", f.maximumPressureLoss, 1, -1, -1);
    const auto& resins = design->FirstCompartment().GetComponents();
    for (std::size_t n = 0; n < resins.size() && n < 2; ++n)
    {
        const MBComponentResult& r = resins[n]->GetResult();
        const int k = static_cast<int>(n) + 1;
        put("compcomp/vol.deliver", r.volumeDelivered, 1, 1, k);
        put("compcomp/vol.total", r.volumeTotal, 1, 1, k);
        put("compcomp/vol.regen", r.volumeRegenerated, 1, 1, k);
        put("compcomp/vol.exhaust", r.volumeExhausted, 1, 1, k);
    }
}

void CPProject::NormalisePrimaryInputs()
{
    // 0 (or no number) cannot be meant: the factor 1.
    if (DetailData* d = PrimaryDetail("compcomp/sf"))
        d->SetValue(PrimarySafetyFactor());
    // One dilution takes all of the acid: there is no second concentration, whatever was stored.
    // The portion stays as stored, so that a later progressive regeneration starts from it.
    if (!PrimaryBool("stepcomp/progressive"))
        if (DetailData* d = PrimaryDetail("stepcomp/konz.a2"))
            d->SetValue(0.0);
}

void CPProject::CalculatePrimary()
{
    auto* design = dynamic_cast<CPDesign*>(GetDesign());
    if (CPPrimSacStep* step = design ? design->GetPrimaryStep() : nullptr)
    {
        m_primary = step->GetResult().filter;
        m_primaryStep = step->GetResult();
    }
    else
    {
        // A design kind that does not carry the filter: it is sized on the condensate the bed's
        // design has stored.
        auto own = CPDesignAdaptor::CreatePrimaryCationStep(*this);
        double temperature = 25.0;
        if (const DetailData* t = FindLiquidDetail("liquid/temp", 0); t && std::isfinite(t->GetDoubleValue()))
            temperature = t->GetDoubleValue();
        own->SetLoad(CationLoad(), HardnessLoad(), temperature, CationSum(kOtherCations));
        own->CalculateStep(GetDouble("project/qbrutto"), PlantRunTime());
        own->CalculateStepMargins();
        m_primary = own->GetResult().filter;
        m_primaryStep = own->GetResult();
    }
}

void CPProject::SavePrimary()
{
    auto set = [&](const char* key, double value) {
        if (DetailData* d = PrimaryDetail(asciitext::KeyText(key)))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    const CPPrimaryCationResult& r = m_primary;
    set("step/wbrutto", r.throughputVolume);
    set("compcomp/il", r.ionicLoad);
    // meq/l x m3 = eq: the cations each litre of condensate leaves on the resin.
    set("compcomp/ia", r.throughputVolume > 0.0 ? r.ionicLoad / r.throughputVolume : 0.0);
    set("compcomp/vol", r.resinVolume);
    set("compcomp/nk", r.resinVolume > 0.0 ? r.installedCapacity / r.resinVolume : 0.0);
    set("compcomp/ik", r.installedCapacity);
    set("step/leakage", r.leakage);
    // The acid as delivered, at the strength it is supplied in.
    const double supplied = PrimaryAcidSupplyConcentration();
    set("stepcomp/rb.delivered", supplied > 0.0 ? r.acidAmount / (supplied / 100.0) : 0.0);
    set("filter/d", r.diameter);
    set("filter/ds", r.wallThickness);
    set("filter/d.calculated", r.diameterCalculated ? r.diameter : 0.0);
    set("filter/fa", r.area);
    set("filter/v", r.velocity);
    set("compartment/svb", r.specificFlow);
    set("compartment/sh.min.total", r.bedHeightMin);
    set("compartment/sh.max.total", r.bedHeightMax);
    set("compartment/h.cyl", r.cylinderHeight);
    set("compartment/h.fb", r.freeboard);
    set("compartment/h.fb.ratio", r.bedHeightMax > 0.0 ? r.freeboard / r.bedHeightMax * 100.0 : 0.0);
    set("compcomp/dp", r.pressureDrop);
    // The vessel's cylinder and the most its bed loses in pressure, its design velocity and
    // lining; the resin's volumes in both forms and bed depths, and its capacity by the model.
    set("filter/h.cyl", r.cylinderHeight);
    set("filter/dpmax", r.pressureDrop);
    set("filter/vmax", r.maxVelocity);
    set("filter/ds.gum", r.liningThickness);
    set("compcomp/vol.deliver", r.resinVolume);
    set("compcomp/vol.total", r.resinVolume);
    set("compcomp/vol.min", r.volumeMin);
    set("compcomp/vol.max", r.volumeMax);
    set("compcomp/sh.min", r.bedHeightMin);
    set("compcomp/sh.max", r.bedHeightMax);
    set("compcomp/nk.theoretical", r.theoreticalCapacity);
    set("compcomp/vol.regen", r.volumeRegenerated);
    set("compcomp/vol.exhaust", r.volumeExhausted);
    // The swelling the resin was sized with (the catalogue's for the resin the filter holds).
    set("compcomp/sr", r.swelling);
    // A cation resin: no silica or organic capacity or load.
    for (const char* key : {"compcomp/nk.a3sio2", "compcomp/nk.sio2", "compcomp/sio2spec", "compcomp/tocspec"})
        set(key, 0.0);
    set("stepcomp/vol.d1", r.stockVolume1 * 1000.0); // l, as the mixed bed's
    set("stepcomp/vol.d2", r.stockVolume2 * 1000.0);
    // Per dilution the acid as 100 % chemical and as applied (l), as the mixed bed's resins show
    // theirs; the stock acid divides in the dilutions' shares.
    const double stock = r.stockVolume1 + r.stockVolume2;
    const double first = stock > 0.0 ? r.acidAmount * r.stockVolume1 / stock : r.acidAmount;
    set("stepcomp/rb1", first);
    set("stepcomp/rb2", r.acidAmount - first);
    set("stepcomp/vol.a1", r.injectionVolume1 * 1000.0);
    set("stepcomp/vol.a2", r.injectionVolume2 * 1000.0);
    set("stepcomp/vol.dil", r.dilutionWater);
    set("stepcomp/q.in1", r.injectionFlow);
    set("stepcomp/vol.in1", r.injectionVolume1);
    set("stepcomp/t.in1", r.injectionTime1);
    set("stepcomp/q.in2", r.injectionFlow2);
    set("stepcomp/q.diln1", r.dilutionFlow1);
    set("stepcomp/q.diln2", r.dilutionFlow2);
    // The second dilution runs at the rate its volume and time give; its velocity is that rate
    // through the filter (the first dilution's is the one entered).
    set("stepcomp/v.in2", r.area > 0.0 ? r.injectionFlow2 / r.area : 0.0);
    set("stepcomp/vol.in2", r.injectionVolume2);
    set("stepcomp/t.in2", r.injectionTime2);
    set("stepcomp/vol.ww", r.displacementVolume);
    set("stepcomp/t.ww", r.displacementTime);
    set("stepcomp/q.ww", r.displacementTime > 0.0 ? r.displacementVolume / (r.displacementTime / 60.0) : 0.0);
    set("stepcomp/v.ww", r.displacementVelocity);
    set("stepcomp/bv.in1", r.injectionBedVolumes1);
    set("stepcomp/bv.in2", r.injectionBedVolumes2);
    set("stepcomp/bv.ww", r.displacementBedVolumes);
    // The acid is given in one go: no blocking flows.
    for (const char* key : {"stepcomp/v.block1", "stepcomp/q.block1", "stepcomp/t.block1", "stepcomp/vol.block1",
                            "stepcomp/bv.block1", "stepcomp/v.block2", "stepcomp/q.block2", "stepcomp/t.block2",
                            "stepcomp/vol.block2", "stepcomp/bv.block2"})
        set(key, 0.0);
    // Written back as the filter ran with them; a filter that takes no part keeps what was entered,
    // so that switching it on again finds the user's inputs.
    const bool ran = r.resinVolume > 0.0;
    auto input = [&](const char* key, double value) {
        if (ran)
            set(key, value);
    };
    input("stepcomp/rmb", PrimaryLevel());
    // The step's own water, from the step's record.
    const IEXStepResult& s = m_primaryStep;
    input("step/v.bw", s.backwashVelocity);
    set("step/q.bw", s.backwashFlow);
    set("step/vol.bw", s.backwashVolume);
    set("step/bv.bw", s.backwashBedVolumes);
    input("step/t.set", s.settlingTime);
    input("step/v.fast", s.fastRinseVelocity);
    set("step/q.fast", s.fastRinseFlow); // the rate the rinse ran at, as its time and volume
    set("step/bv.fast", s.fastRinseBedVolumes);
    set("step/vol.fast", s.fastRinseVolume);
    set("step/t.fast", s.fastRinseTime);
    input("step/q.cyc", s.cycleFlow);
    set("step/v.cyc", s.cycleVelocity);
    input("step/t.cyc", s.cycleTime);
    set("step/vol.cyc", s.cycleVolume);
    set("step/bv.cyc", s.cycleBedVolumes);
    // The primary filter is neither drained nor air-mixed nor refilled as a mixed bed is.
    for (const char* key : {"step/q.drain", "step/v.drain", "step/vol.drain", "step/bv.drain", "step/q.mix",
                            "step/vol.mix", "step/bv.mix", "step/v.fill", "step/t.fill", "step/vol.fill",
                            "step/bv.fill"})
        set(key, 0.0);
    set("step/vol.serv", s.serviceVolume);
    set("step/vol.waste", s.wasteVolume);
    set("step/bv.serv", s.serviceBedVolumes);
    set("step/bv.waste", s.wasteBedVolumes);
    set("step/t.serv", s.serviceTime);
    // The waste of a regeneration, as the mixed bed's is shown: the acid's anion is chloride or
    // sulphate.
    set("step/m.th", s.amountTh);
    set("step/m.na_k_nh4", s.amountNaKNh4);
    set("step/m.cl", s.amountCl);
    set("step/m.so4", s.amountSo4);
    set("step/c.th", s.concentrationTh);
    set("step/c.na_k_nh4", s.concentrationNaKNh4);
    set("step/m.other.c", s.amountOtherCations);
    set("step/c.other.c", s.concentrationOtherCations);
    set("step/c.cl", s.concentrationCl);
    set("step/c.so4", s.concentrationSo4);
    // Hydrogen carbonate, silica and the other anions pass the filter: none in its waste.
    set("step/m.hco3", s.amountHco3);
    set("step/m.sio2", s.amountSio2);
    set("step/m.other.a", s.amountOtherAnions);
    set("step/c.hco3", s.concentrationHco3);
    set("step/c.sio2", s.concentrationSio2);
    set("step/c.other.a", s.concentrationOtherAnions);
    // All of the acid reaches the waste with its anion, as the mixed bed's regenerants do; the
    // primary filter's waste gets nothing added to neutralise it.
    set("stepcomp/m.neutral", r.wasteAcidAnion);
    set("stepcomp/rb.neutral", r.acidAmount);
    set("stepcomp/rb.delta", 0.0);
    set("stepcomp/rb.spec", s.netVolume > 0.0 ? r.acidAmount / s.netVolume : 0.0);
    set("step/wnetto", s.netVolume);
    set("step/qnetto", s.netFlow);
}

int CPProject::ResinCostLine(const wxString& resin) const
{
    // The cost page lists each distinct resin of the plant once, in name order: the bed's two
    // and, with the primary filter, its resin (counted before its first volume too, so that the
    // first design prices it as every later one).
    std::vector<wxString> names;
    for (int k = 1; k <= 2; ++k)
        names.push_back(GetText("compcomp/resin.name", 1, 1, 1, k));
    if (UsesPrimaryCation())
        names.push_back(PrimaryText("compcomp/resin.name"));
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const auto at = std::find(names.begin(), names.end(), resin);
    return at == names.end() ? 0 : static_cast<int>(at - names.begin()) + 1;
}

int CPProject::PrimaryResinCostSlot() const
{
    return ResinCostLine(PrimaryText("compcomp/resin.name"));
}

namespace
{
// The line of the cost page's regenerants that lists the regenerant (its label is the name and
// the strength in brackets); fallback when none does.
int RegenerantCostLine(const CPProject& p, const wxString& name, int fallback)
{
    constexpr int kLines = 5;
    for (int k = 1; k <= kLines && !name.empty(); ++k)
        if (p.GetText(wxString::Format("cost/op.name.regen%d", k)).StartsWith(name + " ("))
            return k;
    return fallback;
}
} // namespace

// The plant's figures as the details hold them from the calculation before, and the prices of
// the cost page: the mixed bed's resins and regenerants and, with the primary filter, its resin
// at the price of its resin line and its acid at the price of its acid's line.
void CPDesignAdaptor::SetCostData(CPProject& p, CPDesign& design)
{
    CPCostData& c = design.GetCostData();
    c = CPCostData{};
    // Each resin at the price of its line on the cost page (the lines go by name).
    auto resinPrice = [&](const wxString& resin) {
        const int line = p.ResinCostLine(resin);
        return line > 0 ? p.GetDouble(wxString::Format("cost/cc.cost.resin%d", line)) : 0.0;
    };
    c.resinCapital.push_back({{p.GetDouble("compcomp/vol", 1, 1, 1, 1), resinPrice(p.GetText("compcomp/resin.name", 1, 1, 1, 1))},
                              {p.GetDouble("compcomp/vol", 1, 1, 1, 2), resinPrice(p.GetText("compcomp/resin.name", 1, 1, 1, 2))}});
    const bool primary = p.UsesPrimaryCation();
    // The cost page lists the primary filter's resin with its price: it is capital of the plant.
    if (primary)
        c.resinCapital.push_back({{p.PrimaryDouble("compcomp/vol"), resinPrice(p.PrimaryText("compcomp/resin.name"))}});
    c.plantLife = p.GetDouble("cost/cost.plant.life");
    c.interestRate = p.GetDouble("cost/cost.interest.rate") / 100.0;
    c.operEscalation = p.GetDouble("cost/cost.oper.escalation") / 100.0;
    // The plant's net flow: the bed's, less what the primary filter takes for itself per hour.
    c.netFlow = p.GetDouble("step/qnetto", 1);
    if (primary)
    {
        const double runTime = p.PrimaryDouble("step/lz") > 0.0 ? p.PrimaryDouble("step/lz") : p.GetDouble("step/lz", 1);
        if (runTime > 0.0)
            c.netFlow -= p.PrimaryDouble("step/vol.serv") / runTime;
    }
    c.grossFlow = p.GetDouble("project/qbrutto");
    auto price = [&](const wxString& name, int fallback) {
        return p.GetDouble(wxString::Format("cost/op.cost.regen%d", RegenerantCostLine(p, name, fallback))) * 0.001;
    };
    CPStepOperation bed;
    bed.runTime = p.GetDouble("step/lz", 1);
    for (int k = 1; k <= 2; ++k)
    {
        const wxString name = p.GetText("stepcomp/rm", 1, -1, -1, k);
        c.regenerantPrices.emplace_back(name.ToStdString(), price(name, k));
        bed.regenerants.emplace_back(name.ToStdString(), p.GetDouble("stepcomp/rb.delivered", 1, -1, -1, k));
    }
    bed.serviceWaterVolume = p.GetDouble("step/vol.serv", 1);
    bed.wasteWaterVolume = p.GetDouble("step/vol.waste", 1);
    // The steps in the design's order: the primary filter, then the bed.
    if (primary)
    {
        CPStepOperation own;
        // A run time of 0 is the mixed bed's, as the design runs the filter.
        const double runTime = p.PrimaryDouble("step/lz");
        own.runTime = runTime > 0.0 ? runTime : p.GetDouble("step/lz", 1);
        const std::string acid = p.PrimaryAcid();
        own.regenerants.emplace_back(acid, p.PrimaryDouble("stepcomp/rb.delivered"));
        own.serviceWaterVolume = p.PrimaryDouble("step/vol.serv");
        own.wasteWaterVolume = p.PrimaryDouble("step/vol.waste");
        c.stepOperation.push_back(std::move(own));
        // Another acid than the bed's has a line of its own on the cost page, with its price.
        const bool bedAcid = std::any_of(c.regenerantPrices.begin(), c.regenerantPrices.end(),
                                         [&](const auto& e) { return e.first == acid; });
        const int line = RegenerantCostLine(p, wxString::FromUTF8(acid), 0);
        if (!bedAcid && line > 0)
            c.regenerantPrices.emplace_back(acid, price(wxString::FromUTF8(acid), line));
        else if (!bedAcid)
            p.m_messages.emplace_back("Costs: The primary cation filter's acid has no line on the cost page yet; it is "
                                    "priced once the cost page has been opened.");
    }
    c.stepOperation.push_back(std::move(bed));
    c.serviceWaterPrice = p.GetDouble("cost/op.cost.servwater");
    c.wasteWaterPrice = p.GetDouble("cost/op.cost.wastewater");
}

void CPProject::SaveDesignCosts(MBDesign& design)
{
    auto* polisher = dynamic_cast<CPDesign*>(&design);
    if (!polisher)
        return;
    const CPCostResult& r = polisher->GetCostData().result;
    auto put = [&](const char* key, double value) {
        if (DetailData* d = FindDetail(key))
            d->SetValue(std::isfinite(value) ? value : 0.0);
    };
    // Each regenerant's yearly amount (t) on the cost page's line that lists it; where none
    // does, the first two on the first two lines.
    for (std::size_t n = 0; n < r.regenerantAmounts.size(); ++n)
    {
        const auto& [name, amount] = r.regenerantAmounts[n];
        // The place the amount would have without lines, unless that line lists another one.
        const int place = n < 2 && GetText(wxString::Format("cost/op.name.regen%zu", n + 1)).empty()
                              ? static_cast<int>(n) + 1
                              : 0;
        const int line = RegenerantCostLine(*this, wxString::FromUTF8(name), place);
        if (line > 0)
            if (DetailData* d = FindDetail(wxString::Format("cost/op.amount.regen%d", line)))
                d->SetValue(std::isfinite(amount) ? amount * 0.001 : 0.0);
    }
    put("cost/cc.watercost", r.capitalWaterCost);
    put("cost/op.watercost", r.operWaterCost);
    put("cost/system.watercost", r.systemWaterCost);
    put("cost/cost.npv", r.npv);
    put("cost/cost.oper.annual", r.operAnnual);
    put("cost/cost.system.total", r.systemTotal);
    put("cost/op.amount.servwater", r.serviceWaterAmount);
    put("cost/op.amount.wastewater", r.wasteWaterAmount);
    put("cost/system.capacity", r.systemCapacity);
    put("project/wnetto", r.netDailyVolume);
    // "project/qnetto" keeps the design's net flow: the cost data's is the calculation's before.
}

} // namespace iex::cp
