// Fills the basic design model from the project's details and the module settings, and writes
// the results of a run back.
#include <vnmod_bd/BDProject.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>

#include <vnproject/Settings.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vndb/MasterDatabase.h>

#include <algorithm>

namespace bd
{

namespace
{

// Looks a module setting up by module type and name alone; the three remaining key fields are
// passed as "-".
double Setting(BDProject& project, const std::string& name)
{
    return Settings::GetSetting(project.GetModuleType(), name, "-", "-", "-").GetDoubleValue();
}

std::string Text(const BDProject& project, const wxString& name, int step = -1, int filter = -1,
                 int compartment = -1, int component = -1)
{
    return project.GetText(name, step, filter, compartment, component).ToStdString();
}

// Only the text CALC_BY_LZ selects the cycle time; every other text means specific flow. The
// design and component configurations both take their mode from here, so the two levels cannot
// disagree within one model.
int PlantDesignInputMode(const BDProject& project)
{
    return project.GetText("project/plant.design.inputmode") == "CALC_BY_LZ" ? BD_BY_CYCLE_TIME
                                                                             : BD_BY_SPECIFIC_FLOW;
}

// Collects what the root of the model needs. The specific flow and the cycle time are both read
// whatever the input mode is, and the mode is passed along beside them. Both details are also
// overwritten with results by StoreBDDesignResults, so a later build starts from the last stored
// figures unless the user has edited them.
BDDesignConfig MakeBDDesignConfig(BDProject& project)
{
    BDDesignConfig c;
    c.plantDesignInputMode = PlantDesignInputMode(project);
    c.flowRate = project.GetProductWaterFlow();
    c.specificFlowRate = project.GetDouble("project/qbrutto.bv");
    // The cycle time the user entered last wins: hours, else days.
    const DetailData* hours = project.FindDetail("project/lz");
    const DetailData* days = project.FindDetail("project/lz.days");
    // A detail that is absent or unchanged falls through to the next choice. Days are converted to
    // hours, so an entry of 1.5 days gives 36 h. With neither flag set, the stored hours are used.
    if (hours && hours->HasChanged())
        c.cycleTime = hours->GetDoubleValue();
    else if (days && days->HasChanged())
        c.cycleTime = days->GetDoubleValue() * 24.0;
    else
        c.cycleTime = project.GetDouble("project/lz");
    // BDProject has a function of the same name that returns a BDFeedMedium and hides the base's
    // one. The cast makes the call reach the Project version, whose result fits the
    // FeedMedium::Data member.
    c.feedMedium = static_cast<const Project&>(project).LoadFeedMediumFromDetails();
    // The design takes capacity and unit from compartment 1, whereas each component reads those of
    // its own compartment.
    c.operatingCapacity = project.GetDouble("compcomp/nk", 1, 1, 1, 1);
    c.capacityUnit = Text(project, "compcomp/nk.unit", 1, 1, 1, 1);
    c.volumeRounding = Setting(project, "vol.round." + project.GetRoundSystem().ToStdString());
    const wxString mode = project.GetText("project/feed.input.mode");
    // An organics feed is one value in mg/l; its other units and both effluent limits stay 0. A
    // full feed brings the totals in several units together with the effluent limits.
    if (mode == "INPUT_ORGANICS")
        c.feed[BD_MGL] = project.GetDouble("feedcomposition/organics.value");
    else if (mode == "INPUT_FULL")
    {
        c.feed = project.GetFeedConcentration();
        c.effluentMeql = project.GetDouble("feedcomposition/conc.effluent.meql");
        c.effluentMgl = project.GetDouble("feedcomposition/conc.effluent.mgl");
    }
    return c;
}

// The feed input mode decides which alternative of the variant is returned: a list of dilutions
// for a full input, otherwise one mixture. Chemical, dose and unit come from the same details in
// both cases.
BDRegenerantSet MakeBDRegenerantSet(BDProject& project)
{
    const std::string chemical = Text(project, "step/rm", 1);
    const double dose = project.GetDouble("step/rmb", 1);
    const std::string unit = Text(project, "step/rmb.unit", 1);
    if (project.IsFullInputMode())
    {
        std::vector<BDRegenerant> dilutions;
        // One dilution per count, the fourth and later ones at the first one's concentration; a
        // stray count in a stored project stops at the 99 dilutions the page can show.
        const long count = std::min(project.GetLong("step/regen.dilution.count", 1), 99L);
        // Each dilution carries the whole dose, not a share of it: with a count of 3 and a dose of
        // 100, three entries of 100 result, differing only in the concentration applied. A count
        // of 0 or less gives an empty list.
        for (long i = 1; i <= count; ++i)
        {
            BDRegenerant r;
            r.chemical = chemical;
            r.specificConsumption = dose;
            r.unit = unit;
            r.concentrationApplied = project.GetDouble(i == 2 ? "step/konz.a2" : i == 3 ? "step/konz.a3" : "step/konz.a", 1);
            r.concentrationSupplied = project.GetDouble("step/konz.d", 1);
            dilutions.push_back(r);
        }
        return dilutions;
    }
    BDMixedRegenerant mixture;
    mixture.chemical = chemical;
    mixture.specificConsumption = dose;
    mixture.unit = unit;
    // The project stores only a text for the chosen mixture; the two concentrations come from the
    // master database, looked up by module type, chemical and that text.
    const DBObjects::MixedChemicalConcentration conc =
        MasterDatabase::GetMixedChemicalConcentrations(project.GetModuleType(), chemical, Text(project, "step/mixedregconc", 1));
    mixture.concentration1 = conc.conc1;
    mixture.concentration2 = conc.conc2;
    mixture.temperature = project.GetDouble("step/reg.temp", 1);
    return mixture;
}

// The sequence is read from the project data here and goes back there through SaveRegSeqSteps once
// the run has produced its own list.
BDStepConfig MakeBDStepConfig(BDProject& project)
{
    BDStepConfig sequence;
    sequence.steps = project.GetProjectData()->GetRegSeqSteps();
    sequence.backwashSafetyFactor = Setting(project, "bwfactor.safety");
    sequence.backwashTemperature = project.GetBackwashTemperature();
    return sequence;
}

// Compartment and component builders take the index counted from 0; the details read are those of
// compartment index + 1.
BDComponentConfig MakeBDComponentConfig(BDProject& project, int index)
{
    const int c = index + 1;
    BDComponentConfig k;
    k.resinName = Text(project, "compcomp/resin.name", 1, 1, c, 1);
    k.pressureDropCoefficient = project.GetDouble("compcomp/dp.coef", 1, 1, c, 1);
    k.operatingCapacity = project.GetDouble("compcomp/nk", 1, 1, c, 1);
    k.capacityUnit = Text(project, "compcomp/nk.unit", 1, 1, c, 1);
    k.resinEdited = project.GetBool("compcomp/edited", 1, 1, c, 1);
    k.volumeRounding = Setting(project, "vol.round." + project.GetRoundSystem().ToStdString());
    // The expansion law is chosen by resin name and owned through a unique_ptr, so this
    // configuration can be moved but not copied; the component takes it over from here.
    k.bedExpansion = BedExpansionDesktopFactory::Create(k.resinName);
    k.feedInputMode = project.GetText("project/feed.input.mode") == "INPUT_ORGANICS" ? BD_FEED_ORGANICS : BD_FEED_FULL;
    k.plantDesignInputMode = PlantDesignInputMode(project);
    k.flowRate = project.GetProductWaterFlow();
    return k;
}

void AddBDComponent(BDCompartment& compartment, BDProject& project, int index)
{
    compartment.AddComponent(std::make_unique<BDComponent>(MakeBDComponentConfig(project, index)));
}

BDCompartmentConfig MakeBDCompartmentConfig(BDProject& project, int index)
{
    const int c = index + 1;
    BDCompartmentConfig cc;
    cc.freeboardRatio = project.GetDouble("compartment/h.fb.ratio.in", 1, 1, c);
    cc.inertVolume = project.GetDouble("compartment/vol.inert", 1, 1, c);
    cc.cylinderRoundingStep = Setting(project, "h.cyl.round." + project.GetRoundSystem().ToStdString());
    cc.inertPressureDropFactor = Setting(project, "fh.inert");
    return cc;
}

void AddBDCompartment(BDFilter& filter, BDProject& project, int index)
{
    // The component reads its details under the same index as its compartment, and both are
    // complete before the filter takes ownership.
    auto compartment = std::make_unique<BDCompartment>(MakeBDCompartmentConfig(project, index));
    AddBDComponent(*compartment, project, index);
    filter.AddCompartment(std::move(compartment));
}

void AddBDFilter(BDStep& step, BDProject& project)
{
    auto fc = std::make_shared<BDFilterConfig>();
    fc->diameter = project.GetDouble("filter/d", 1, 1);
    fc->useInert = project.GetBool("filter/use.inert", 1, 1);
    fc->compartmentCount = project.GetCompartmentCount();
    // Constructing the filter copies the configuration into its result, the inner diameter
    // included, so the fields of fc must be set before this line.
    auto filter = std::make_unique<BDFilter>(fc);
    // A stored count larger than the compartments the project holds stops at the last one there.
    for (int index = 0; index < fc->compartmentCount && project.FindDetail("compartment/h.fb.ratio.in", 1, 1, index + 1); ++index)
        AddBDCompartment(*filter, project, index);
    step.AddFilter(std::move(filter));
}

// Assembles the model's single step from the inside out: regenerants and sequence first, then the
// filter with its compartments, and last the handover to the design. The sets are moved into the
// step, so the local variables must not be read afterwards.
void AddBDStep(BDProject& project, BDDesign& design)
{
    // The conditioning set is built whether conditioning is switched on or not.
    BDRegenerant cond;
    cond.chemical = Text(project, "step/cond.chemical", 1);
    cond.specificConsumption = project.GetDouble("step/cond.consumption", 1);
    cond.unit = Text(project, "step/cond.consumption.unit", 1);
    cond.concentrationApplied = project.GetDouble("step/cond.konz.a", 1);
    cond.concentrationSupplied = project.GetDouble("step/cond.konz.d", 1);
    // Conditioning is always a list with exactly one entry, so it uses the variant's dilution
    // alternative even when the regenerant is a mixture.
    BDRegenerantSet conditioning = std::vector<BDRegenerant>{cond};
    BDRegenerantSet regeneration = MakeBDRegenerantSet(project);
    BDStepConfig config = MakeBDStepConfig(project);
    auto step = std::make_unique<BDStep>(std::move(regeneration), std::move(conditioning));
    step->SetConfig(std::move(config));
    AddBDFilter(*step, project);
    design.AddStep(std::move(step));
}

// Writes filter, compartment and component results to the details they belong to. All filters go
// to step 1, filter 1, which matches the single filter that AddBDFilter creates. Compartments are
// numbered from 1 in the order they were added, so the builder's index 0 returns to compartment 1.
void StoreBDFilterResults(const BDStep& step, BDProject& project)
{
    for (const auto& filter : step.GetFilters())
    {
        const BDFilterResult& fr = *filter->GetFilterResult();
        project.Detail("filter/fa", 1, 1).SetValue(fr.area);
        project.Detail("filter/v", 1, 1).SetValue(fr.velocity);
        project.Detail("filter/h.cyl", 1, 1).SetValue(fr.cylinderHeight);
        project.Detail("filter/vol.resin", 1, 1).SetValue(fr.resinVolume);
        project.Detail("filter/dp", 1, 1).SetValue(fr.maximumPressureLoss);
        project.Detail("filter/contact.time", 1, 1).SetValue(fr.contactTime);
        int c = 0;
        for (const auto& compartment : filter->GetCompartments())
        {
            ++c;
            const BDCompartmentResult& cr = compartment->GetResult();
            // The resulting ratio has a detail of its own. The user's entry in
            // compartment/h.fb.ratio.in, which the builder reads, stays untouched, so repeated
            // runs do not build on an already rounded ratio.
            project.Detail("compartment/h.fb.ratio", 1, 1, c).SetValue(cr.freeboardRatio);
            project.Detail("compartment/h.fb", 1, 1, c).SetValue(cr.freeboardHeightTarget);
            project.Detail("compartment/sh.inert", 1, 1, c).SetValue(cr.inertHeight);
            project.Detail("compartment/dp", 1, 1, c).SetValue(cr.pressureDrop);
            // The inert volume is the user's entry as much as a result: without an inert layer the
            // design uses none, and the entry stays for when the layer is chosen again.
            if (filter->GetFilterConfig() && filter->GetFilterConfig()->useInert)
                project.Detail("compartment/vol.inert", 1, 1, c).SetValue(cr.inertVolume);
            project.Detail("compartment/vol.resin", 1, 1, c).SetValue(cr.resinVolume);
            for (const auto& component : compartment->GetComponents())
            {
                const BDComponentResult& k = component->GetResult();
                project.Detail("compcomp/vol", 1, 1, c, 1).SetValue(k.resinVolume);
                project.Detail("compcomp/sh.deliver", 1, 1, c, 1).SetValue(k.bedDepth);
                project.Detail("compcomp/dp", 1, 1, c, 1).SetValue(k.pressureLoss);
                project.Detail("compcomp/il", 1, 1, c, 1).SetValue(k.load);
                // The mass load is counted in milligrams where the capacity is given in mg/l.
                DetailData& mass = project.Detail("compcomp/ilg", 1, 1, c, 1);
                mass.SetValue(k.loadMass);
                mass.SetUnit(Text(project, "compcomp/nk.unit", 1, 1, c, 1) == "mg/l" ? "mg" : "g");
                // Every component carries the same effluent figures; the last one written stands.
                project.Detail("feedcomposition/conc.effluent.meql").SetValue(k.effluentMeql);
                project.Detail("feedcomposition/conc.effluent.mgl").SetValue(k.effluentMgl);
            }
        }
    }
}

} // namespace

// Returns a complete model that has not been run: the caller calls Run and then passes it to
// StoreBDDesignResults. The model owns its converter and messages and holds no reference to the
// project.
std::unique_ptr<BDDesign> MakeBDDesign(BDProject& project)
{
    auto converter = std::make_unique<TemperatureConverter>();
    // Every message starts inactive; the run sets those that hold.
    auto messages = std::make_unique<BDMessageManager>(BDMessageTable, BDMessageGroupTable, BDMessageOrder);
    auto design = std::make_unique<BDDesign>(MakeBDDesignConfig(project), std::move(messages), std::move(converter));
    AddBDStep(project, *design);
    return design;
}

// Expects a model that has been run. The results of a fresh one are zero, and storing them would
// overwrite the specific flow and cycle time, which are inputs of the next build as well.
void StoreBDDesignResults(BDProject& project, const BDDesign& design)
{
    const BDDesignResult& r = design.GetResult();
    project.Detail("project/wbrutto").SetValue(r.throughput);
    project.Detail("project/wbrutto.bv").SetValue(r.specificThroughput);
    project.Detail("project/qbrutto.bv").SetValue(r.specificFlowRate);
    project.Detail("project/lz").SetValue(r.cycleTime);
    // Days are derived from the same result as the hours, so the two details agree after each
    // store: 36 h is written as 1.5 days.
    project.Detail("project/lz.days").SetValue(r.cycleTime / 24.0);
    // Both flags are cleared after the values are written, so that calculated figures do not count
    // as user entries in the next build. If the hours stayed marked as changed, a later entry in
    // days would be ignored, because hours are tested first.
    project.Detail("project/lz").SetChanged(false);
    project.Detail("project/lz.days").SetChanged(false);

    for (const auto& step : design.GetSteps())
    {
        const BDStepResult& sr = step->GetResult();
        static const char* const amount[] = {"step/reg.rb", "step/reg.rb2", "step/reg.rb3"};
        static const char* const applied[] = {"step/vol.reg.a", "step/vol.reg.a2", "step/vol.reg.a3"};
        static const char* const supplied[] = {"step/vol.reg.d", "step/vol.reg.d2", "step/vol.reg.d3"};
        for (std::size_t a = 0; a < sr.regenerants.size(); ++a)
        {
            // The three name tables share one index. Results beyond the third go to the first
            // slot, in line with MakeBDRegenerantSet, which gives those dilutions the first one's
            // concentration: the fourth result has index 3 and is written to step/reg.rb.
            const std::size_t i = a < 3 ? a : 0;
            project.Detail(amount[i], 1).SetValue(sr.regenerants[a].amount);
            project.Detail(applied[i], 1).SetValue(sr.regenerants[a].volumeApplied);
            project.Detail(supplied[i], 1).SetValue(sr.regenerants[a].volumeSupplied);
        }
        project.Detail("step/cond.rb", 1).SetValue(sr.conditioner.amount);
        project.Detail("step/vol.cond.a", 1).SetValue(sr.conditioner.volumeApplied);
        project.Detail("step/vol.cond.d", 1).SetValue(sr.conditioner.volumeSupplied);
        // The sequence and its volume sums come from the same step result and are stored together,
        // so the sums belong to the saved steps.
        project.GetProjectData()->SaveRegSeqSteps(sr.regSeqSteps);
        project.StoreRegSeqSums(sr.regSeqSums);

        StoreBDFilterResults(*step, project);
    }
}

} // namespace bd
