// The basic design project through its details: layout, new-project data, a design calculation
// with its stored results, the feed medium, saved hints and warnings, and the module object.
#include <vnmod_bd/BDModule.h>
#include <vnmod_bd/BDProject.h>

#include <ModuleTestSupport.h>

#include <vnproject/groups/IEXProjectData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <variant>

namespace
{

using bd::BDProject;

std::unique_ptr<BDProject> NewProject()
{
    moduletest::OpenPlainDatabases("vnmod_bd_tests");
    auto p = std::make_unique<BDProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("BD");
    if (!p->Load())
        throw std::runtime_error("a new project did not load");
    return p;
}

std::unique_ptr<BDProject> Reload(BDProject& p)
{
    if (!p.Save())
        throw std::runtime_error("save failed");
    auto r = std::make_unique<BDProject>(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    r->GetProjectData()->SetModuleType("BD");
    if (!r->Load())
        throw std::runtime_error("reload failed");
    return r;
}

// A strong-acid cation filter: 2 meq/l of cations (as 60 mg/l) over 50 m3/h at 20 BV/h.
void EnterCationFilter(BDProject& p)
{
    p.Detail("project/qbrutto").SetValue(50.0);
    p.Detail("project/qbrutto.bv").SetValue(20.0);
    p.Detail("feedcomposition/conc.meql").SetValue(2.0);
    p.Detail("feedcomposition/conc.mgl").SetValue(60.0);
    p.Detail("compcomp/nk", 1, 1, 1, 1).SetValue(1.0);
    p.Detail("filter/d", 1, 1).SetValue(1200.0);
    p.Detail("step/rm", 1).SetValue(wxString("HCl"));
    p.Detail("step/rmb", 1).SetValue(80.0);
    p.Detail("step/konz.a", 1).SetValue(5.0);
    p.Detail("step/konz.d", 1).SetValue(30.0);
}

TEST(BdProject, NewProjectIsLaidOutAndIdentified)
{
    auto p = NewProject();
    EXPECT_EQ(p->GetModuleType(), "BD");
    EXPECT_EQ(p->GetText("project/prj.uuid").length(), 36u);
    EXPECT_EQ(p->GetText("project/prj.uuid"), p->GetText("project/prj.uuid").Upper());
    EXPECT_NE(p->FindDetail("compcomp/nk", 1, 1, 1, 1), nullptr);
    EXPECT_EQ(p->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartment(2), nullptr);
    for (long word : p->GetMsgsFlags())
        EXPECT_EQ(word, 0L);
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN).empty());

    // A higher compartment count adds compartments with their resin and sums; values stay.
    p->Detail("compcomp/nk", 1, 1, 1, 1).SetValue(1.7);
    p->Detail("filter/compartment.count", 1, 1).SetValue(3L);
    p->AllocateArrangement();
    EXPECT_NE(p->FindDetail("compcomp/nk", 1, 1, 3, 1), nullptr);
    EXPECT_EQ(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 1.7);
    // A lowered count removes nothing, and laying out again adds nothing twice.
    p->Detail("compcomp/nk", 1, 1, 3, 1).SetValue(2.5);
    p->Detail("filter/compartment.count", 1, 1).SetValue(1L);
    p->AllocateArrangement();
    p->AllocateArrangement();
    EXPECT_EQ(p->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartments().size(), 3u);
    EXPECT_EQ(p->GetDouble("compcomp/nk", 1, 1, 3, 1), 2.5);
    EXPECT_EQ(p->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartment(3)->GetComponentData(1)
                  ->GetRegSeqSumGroups().size(), 1u);

    struct Direction
    {
        const char* text;
        const char* type;
    };
    for (const Direction& d : {Direction{"Down", "DOWN_SINGLE_FILTER"}, Direction{"Up", "UP_SINGLE_FILTER"},
                               Direction{"down", nullptr}})
    {
        p->Detail("filter/flow.direction", 1, 1).SetValue(wxString(d.text));
        const auto types = p->GetGraphicConfigTypes();
        if (!d.type)
            EXPECT_TRUE(types.empty());
        else
        {
            ASSERT_EQ(types.size(), 1u);
            EXPECT_EQ(types[0].first, d.type);
        }
    }
}

// A stored project is completed, not replaced: a count above the compartments it holds adds the
// missing ones with their resin and sums at their defaults, the stored values and the identity
// stay. A count of 0 lays out the step and its filter alone. A new project carries the user's
// contact data, empty where the user has stored none.
TEST(BdProject, LoadingCompletesTheStoredLayoutAndKeepsItsValues)
{
    auto p = NewProject();
    for (const char* key : {"project/ac.name", "project/ac.location", "project/ac.agent", "project/ac.phone",
                            "project/ac.fax", "project/ac.mail"})
    {
        ASSERT_NE(p->FindDetail(key), nullptr) << key;
        EXPECT_EQ(p->GetText(key), wxString()) << key;
    }
    p->Detail("filter/compartment.count", 1, 1).SetValue(2L);
    p->AllocateArrangement();
    p->Detail("compcomp/nk", 1, 1, 2, 1).SetValue(1.7);
    p->Detail("project/ac.name").SetValue(wxString("typed by hand"));
    // Stored with three counted and two held.
    p->Detail("filter/compartment.count", 1, 1).SetValue(3L);
    const wxString uuid = p->GetText("project/prj.uuid");
    auto stored = Reload(*p);
    const auto* filter = stored->GetProjectData()->GetStep(1)->GetFilter(1);
    ASSERT_EQ(filter->GetCompartments().size(), 3u);
    const auto* third = stored->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartment(3);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->GetComponentData(1), nullptr);
    EXPECT_EQ(third->GetComponentData(1)->GetRegSeqSumGroups().count(0), 1u);
    EXPECT_NE(stored->FindDetail("compcomp/nk", 1, 1, 3, 1), nullptr);
    EXPECT_DOUBLE_EQ(stored->GetDouble("compcomp/nk", 1, 1, 2, 1), 1.7);
    EXPECT_EQ(stored->GetText("project/prj.uuid"), uuid);
    EXPECT_EQ(stored->GetText("project/ac.name"), "typed by hand");

    auto none = NewProject();
    none->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartments().clear();
    none->Detail("filter/compartment.count", 1, 1).SetValue(0L);
    none->AllocateArrangement();
    EXPECT_TRUE(none->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartments().empty());
    auto empty = Reload(*none);
    ASSERT_NE(empty->GetProjectData()->GetStep(1), nullptr);
    ASSERT_NE(empty->GetProjectData()->GetStep(1)->GetFilter(1), nullptr);
    EXPECT_TRUE(empty->GetProjectData()->GetStep(1)->GetFilter(1)->GetCompartments().empty());
}

// The model of a design: one step with one filter, a compartment per counted compartment with
// one resin each, the regenerant as its list of dilutions and the conditioner as a list of one.
TEST(BdProject, TheModelHoldsOneLevelPerDetailLevel)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("filter/compartment.count", 1, 1).SetValue(3L);
    p->AllocateArrangement();
    p->Detail("step/regen.dilution.count", 1).SetValue(2L);
    p->CalculateDesign();
    const bd::BDDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetSteps().size(), 1u);
    const bd::BDStep& step = *design->GetSteps().front();
    ASSERT_EQ(step.GetFilters().size(), 1u);
    ASSERT_EQ(step.GetFilters().front()->GetCompartments().size(), 3u);
    for (const auto& compartment : step.GetFilters().front()->GetCompartments())
        EXPECT_EQ(compartment->GetComponents().size(), 1u);
    const auto* dilutions = std::get_if<std::vector<bd::BDRegenerant>>(&step.GetRegenerationSet());
    ASSERT_NE(dilutions, nullptr);
    EXPECT_EQ(dilutions->size(), 2u);
    EXPECT_EQ(step.GetResult().regenerants.size(), 2u);
    EXPECT_EQ(step.GetConfig().steps.size(), p->GetProjectData()->GetRegSeqSteps().size());
}

TEST(BdProject, CationFilterDesignIsStoredInTheDetails)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->CalculateDesign();
    // 50 m3/h at 20 BV/h: 2500 l; 2.5 eq/l.. 1 eq/l x 2500 l = 2500 eq over 2 meq/l: 1250 m3, 25 h.
    EXPECT_NEAR(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 2500.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), 1250.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("project/lz"), 25.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("project/lz.days"), 25.0 / 24.0, 1e-12);
    const double area = M_PI / 4.0 * 1.44;
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), area, 1e-12);
    EXPECT_NEAR(p->GetDouble("compcomp/sh.deliver", 1, 1, 1, 1), 2500.0 / area, 1e-9);
    EXPECT_GT(p->GetDouble("filter/dp", 1, 1), 0.0);
    EXPECT_GE(p->GetDouble("filter/h.cyl", 1, 1), 1.5 * 2500.0 / area);
    // 80 g/l HCl on 2.5 m3 of resin is 200 kg.
    EXPECT_NEAR(p->GetDouble("step/reg.rb", 1), 200.0, 1e-9);
    EXPECT_GT(p->GetDouble("step/vol.reg.a", 1), p->GetDouble("step/vol.reg.d", 1));

    // In the cycle-time mode an edit of the days wins and both cycle details are stored.
    p->Detail("project/plant.design.inputmode").SetValue(wxString("CALC_BY_LZ"));
    p->Detail("project/lz.days").SetValue(2.0);
    p->Detail("project/lz.days").SetChanged(true);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), 48.0, 1e-12);
    EXPECT_NEAR(p->GetDouble("project/lz.days"), 2.0, 1e-12);
    EXPECT_FALSE(p->FindDetail("project/lz.days")->HasChanged());
    EXPECT_NEAR(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 4800.0, 1e-9); // 2400 m3 x 2 meq/l / 1 eq/l
}

// The inert volume entered stays when the inert layer is switched off and on again: the design
// without the layer uses none, and the design with it the volume entered.
TEST(BdProject, TheInertVolumeEnteredOutlastsADesignWithoutTheLayer)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    struct Step
    {
        bool useInert;
        double bedDepth; // of the inert layer, mm
    };
    const double area = M_PI / 4.0 * 1.44;
    p->Detail("compartment/vol.inert", 1, 1, 1).SetValue(200.0);
    for (const Step& s : {Step{true, 200.0 / area}, Step{false, 0.0}, Step{true, 200.0 / area}})
    {
        SCOPED_TRACE(s.useInert ? "with the inert layer" : "without it");
        p->Detail("filter/use.inert", 1, 1).SetValue(s.useInert);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/vol.inert", 1, 1, 1), 200.0);
        EXPECT_NEAR(p->GetDouble("compartment/sh.inert", 1, 1, 1), s.bedDepth, 1e-9);
    }
}

TEST(BdProject, DilutionsAndTheMixedRegenerant)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("step/regen.dilution.count", 1).SetValue(2L);
    p->Detail("step/konz.a2", 1).SetValue(8.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("step/reg.rb", 1), 200.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/reg.rb2", 1), 200.0, 1e-9);
    EXPECT_LT(p->GetDouble("step/vol.reg.a2", 1), p->GetDouble("step/vol.reg.a", 1));

    // Organics removal: the mixture at 3 BV on 2500 l of resin.
    p->Detail("project/feed.input.mode").SetValue(wxString("INPUT_ORGANICS"));
    p->Detail("feedcomposition/organics.value").SetValue(5.0);
    p->Detail("compcomp/nk.unit", 1, 1, 1, 1).SetValue(wxString("g/l"));
    p->Detail("step/rm", 1).SetValue(wxString("NaCl/NaOH"));
    p->Detail("step/rmb", 1).SetValue(3.0);
    p->Detail("step/rmb.unit", 1).SetValue(wxString("BV"));
    p->Detail("step/mixedregconc", 1).SetValue(wxString("NACL10NAOH2"));
    p->Detail("step/reg.temp", 1).SetValue(25.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("step/vol.reg.a", 1), 7500.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/reg.rb", 1), 7500.0 * 1.059133 * 0.12, 1e-6);
}

// A calculation that fails keeps the last design whole: its results in the details, the design
// the project holds and the messages the pages show, which are that design's.
TEST(BdProject, AFailedCalculationKeepsTheLastDesignWithItsMessages)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    // A resin without a pressure-drop coefficient: the design says so.
    p->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(0.0);
    p->Detail("compcomp/edited", 1, 1, 1, 1).SetValue(true);
    p->CalculateDesign();
    const bd::BDDesign* held = p->GetDesign();
    ASSERT_NE(held, nullptr);
    const double volume = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const std::vector<long> flags = p->GetMsgsFlags();
    const std::vector<std::string> plant = p->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN);
    ASSERT_FALSE(plant.empty());

    // A feed temperature in a unit the program does not know stops the next design.
    p->Detail("project/qbrutto").SetValue(80.0);
    p->Detail("feedcomposition/tempdisplayunit").SetValue(wxString("F"));
    EXPECT_ANY_THROW(p->CalculateDesign());
    EXPECT_EQ(p->GetDesign(), held);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_EQ(p->GetMsgsFlags(), flags);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN), plant);
}

// The feed temperature is kept in degC whatever unit it is shown in.
TEST(BdProject, FeedMediumKeepsThePhysicalTemperature)
{
    struct Unit
    {
        int32_t unit;
        double shown;
    };
    for (const Unit& u : {Unit{Temperature::Fahrenheit, 104.0}, Unit{Temperature::Kelvin, 313.15},
                          Unit{Temperature::Celsius, 40.0}})
    {
        auto p = NewProject();
        bd::BDFeedMedium m = p->LoadFeedMediumFromDetails();
        m.displayUnit = u.unit;
        m.temperature = Temperature(u.shown, u.unit);
        m.density = 0.995;
        m.viscosity = 0.67;
        p->SaveFeedMediumToDetails(m);
        EXPECT_NEAR(p->GetDouble("feedcomposition/temp"), 40.0, 1e-9);
        auto r = Reload(*p);
        const bd::BDFeedMedium back = r->LoadFeedMediumFromDetails();
        EXPECT_EQ(back.displayUnit, u.unit);
        EXPECT_NEAR(back.temperature.value, u.shown, 1e-9);
        EXPECT_NEAR(back.temperature.GetCelsius(), 40.0, 1e-9);
        EXPECT_EQ(back.density, 0.995);
        EXPECT_EQ(back.name, "Water");
    }
    auto p = NewProject();
    p->Detail("feedcomposition/tempdisplayunit").SetValue(wxString("F"));
    try
    {
        p->LoadFeedMediumFromDetails();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(BdProject, HintsAndWarningsComeBackWithTheNextCalculationOfAReopenedProject)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(0.0);
    p->Detail("compcomp/edited", 1, 1, 1, 1).SetValue(true);
    p->CalculateDesign();
    const auto texts = p->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN);
    const auto flags = p->GetMsgsFlags();
    ASSERT_FALSE(flags.empty());
    EXPECT_NE(flags[0], 0L);
    auto r = Reload(*p);
    // Before its first calculation a reopened project answers with no hints and no flag words;
    // the stored words stay in its details, so saving it again keeps them.
    EXPECT_TRUE(r->GetMsgsFlags().empty());
    EXPECT_TRUE(r->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN).empty());
    EXPECT_EQ(r->Detail("project/msg.flags.1").GetLongValue(), flags[0]);
    r->CalculateDesign();
    EXPECT_EQ(r->GetMsgsFlags(), flags);
    EXPECT_EQ(r->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN), texts);
    r->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(1.0);
    r->Detail("compcomp/edited", 1, 1, 1, 1).SetValue(false);
    r->CalculateDesign();
    EXPECT_EQ(r->GetMsgsFlags()[0], 0L);
}

// Each model is built with a manager of its own: the hints of the last run do not carry into
// the next model before it runs.
TEST(BdProject, ANewModelStartsWithEveryMessageInactive)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(0.0);
    p->Detail("compcomp/edited", 1, 1, 1, 1).SetValue(true);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    ASSERT_FALSE(p->GetDesign()->GetMessageManager().GetActiveMessages().empty());
    const auto model = bd::MakeBDDesign(*p);
    EXPECT_NE(&model->GetMessageManager(), &p->GetDesign()->GetMessageManager());
    EXPECT_TRUE(model->GetMessageManager().GetActiveMessages().empty());
}

TEST(BdModule, PageNamesAndObjects)
{
    bd::BDModuleBase module;
    ProjectPanelFactory* f = module.CreateProjectPanelFactory();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getModulePanelNames(),
              (std::vector<wxString>{"Feed analysis", "Plant design", "Regeneration sequence", "Plant overview"}));
    module.DeleteProjectPanelFactory(f);
    module.DeleteProjectPanelFactory(nullptr);
    moduletest::OpenPlainDatabases("vnmod_bd_tests");
    std::unique_ptr<Project> p(module.CreateProject(100, 1, 1, 0, false, LoggerRef()));
    EXPECT_NE(dynamic_cast<BDProject*>(p.get()), nullptr);
}

} // namespace

namespace
{

std::vector<std::string> SequenceTypes(const BDProject& p)
{
    std::vector<std::string> types;
    for (const RegSeqStep& s : p.GetProjectData()->GetRegSeqSteps())
        types.push_back(s.type);
    return types;
}

void PutSteps(BDProject& p, const std::vector<std::string>& types)
{
    std::vector<RegSeqStep> steps;
    for (const std::string& t : types)
    {
        RegSeqStep s;
        s.type = t;
        s.medium = "REGSEQ_DEMI_WATER";
        s.removeable = true;
        s.direction = "DOWN";
        s.active = true;
        steps.push_back(s);
    }
    p.GetProjectData()->SaveRegSeqSteps(steps);
}

} // namespace

// The regenerant and conditioning steps follow the regeneration settings; other steps keep
// their place and their details.
TEST(BdSequence, StepsFollowTheRegenerationAndConditioningSettings)
{
    struct Row
    {
        const char* what;
        std::vector<std::string> before;
        long dilutions;
        bool regeneration, conditioning;
        std::vector<std::string> after; // in id order
    };
    const std::string R1 = "REGSEQ_REGEN", R2 = "REGSEQ_REGEN_SECOND", R3 = "REGSEQ_REGEN_THIRD",
                      C = "REGSEQ_COND", BW = "REGSEQ_BW", RI = "REGSEQ_RINSE";
    const Row rows[] = {
        {"a third dilution beyond the count goes", {R1, R2, R3}, 2, true, false, {R1, R2}},
        {"a second dilution without a first goes, then all three come", {R2}, 3, true, false, {R1, R2, R3}},
        {"no regeneration: regenerant steps go, conditioning stays", {BW, R1, C, RI}, 1, false, true, {BW, C, RI}},
        {"no regeneration, no conditioning", {BW, R1, C, RI}, 1, false, false, {BW, RI}},
        {"five dilutions add three steps at most", {BW}, 5, true, false, {BW, R1, R2, R3}},
        {"conditioning added once at the lowest free id", {BW, R1}, 1, true, true, {BW, R1, C}},
        {"two conditioning steps stay two", {C, R1, C}, 1, true, true, {C, R1, C}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto p = NewProject();
        PutSteps(*p, row.before);
        p->Detail("step/regen.dilution.count", 1).SetValue(row.dilutions);
        p->Detail("step/use.regeneration", 1).SetValue(row.regeneration);
        p->Detail("step/use.conditioning", 1).SetValue(row.conditioning);
        p->Detail("step/rm", 1).SetValue(wxString("HCl"));
        p->Detail("step/cond.chemical", 1).SetValue(wxString("NaOH"));
        p->BringSequenceInLine();
        EXPECT_EQ(SequenceTypes(*p), row.after);
        for (const RegSeqStep& s : p->GetProjectData()->GetRegSeqSteps())
        {
            if (s.type == C)
                EXPECT_EQ(s.medium, "NaOH");
            else if (s.type == R1 || s.type == R2 || s.type == R3)
                EXPECT_EQ(s.medium, "HCl");
            else
                EXPECT_EQ(s.medium, "REGSEQ_DEMI_WATER");
        }
    }

    // An added step is not removeable and flows up; a freed id is taken again.
    auto p = NewProject();
    PutSteps(*p, {R2, BW});
    p->Detail("step/regen.dilution.count", 1).SetValue(1L);
    p->BringSequenceInLine();
    const auto& list = p->GetProjectData()->GetRegSeqStepList();
    ASSERT_EQ(list.count(0), 1u);
    EXPECT_EQ(list.at(0).GetDetails().TryGetDetail("regseqstep/type")->GetStdStringValue(), R1);
    const std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
    EXPECT_FALSE(steps[0].removeable);
    EXPECT_EQ(steps[0].direction, "UP");
}

TEST(BdSequence, SumsLeaveOutUnnamedMediaAndNone)
{
    auto p = NewProject();
    p->StoreRegSeqSums({{"", 1.0}, {"REGSEQ_NONE", 2.0}, {"HCl", 3.5}, {"REGSEQ_DEMI_WATER", 12.0}});
    const std::vector<MediumSumsData> sums = p->GetRegSeqSums(1, 1, 1, 1);
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].medium, "HCl");
    EXPECT_DOUBLE_EQ(sums[0].sum, 3.5);
    EXPECT_EQ(sums[1].medium, "REGSEQ_DEMI_WATER");
    EXPECT_DOUBLE_EQ(sums[1].sum, 12.0);
}

// The calculated sequence: regenerant steps take the applied volumes, the backwash its velocity
// from the resin's expansion into the freeboard, and the volumes add up per medium; all of it
// comes back with the project.
TEST(BdSequence, DesignCalculatesTheSequenceAndItsSums)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("step/regen.dilution.count", 1).SetValue(2L);
    PutSteps(*p, {"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_RINSE"});
    std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
    steps[1].lastInput = 7; // volume entered
    steps[1].volume = 12.5;
    steps[1].durationHours = 0.5;
    steps[2].lastInput = 7;
    steps[2].volume = 7.5;
    steps[2].durationHours = 0.25;
    p->GetProjectData()->SaveRegSeqSteps(steps);
    p->CalculateDesign();

    steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(SequenceTypes(*p),
              (std::vector<std::string>{"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_RINSE", "REGSEQ_REGEN", "REGSEQ_REGEN_SECOND"}));
    const double area = p->GetDouble("filter/fa", 1, 1);
    const RegSeqStep& bw = steps[0];
    EXPECT_DOUBLE_EQ(bw.durationHours, 0.33);
    // Expansion 4.5 %/(m/h) into a freeboard of about 50 %, with the safety factor 1.1.
    const double fb = p->GetDouble("compartment/h.fb.ratio", 1, 1, 1);
    EXPECT_NEAR(bw.velocity, fb / 4.5 / 1.1, 1e-3 * bw.velocity);
    EXPECT_NEAR(bw.volume, bw.velocity * area * 0.33, 1e-9);
    EXPECT_NEAR(steps[3].volume, p->GetDouble("step/vol.reg.a", 1) / 1000.0, 1e-9);
    EXPECT_NEAR(steps[4].volume, p->GetDouble("step/vol.reg.a2", 1) / 1000.0, 1e-9);
    EXPECT_NEAR(steps[1].volume, 12.5, 1e-9);

    std::map<wxString, double> sums;
    for (const MediumSumsData& s : p->GetRegSeqSums(1, 1, 1, 1))
        sums[s.medium] = s.sum;
    EXPECT_NEAR(sums["HCl"], steps[3].volume + steps[4].volume, 1e-9);
    EXPECT_NEAR(sums["REGSEQ_DEMI_WATER"], bw.volume + 20.0, 1e-9);

    auto r = Reload(*p);
    std::map<wxString, double> reloaded;
    for (const MediumSumsData& s : r->GetRegSeqSums(1, 1, 1, 1))
        reloaded[s.medium] = s.sum;
    ASSERT_EQ(reloaded.size(), sums.size());
    for (const auto& [medium, sum] : sums)
        EXPECT_NEAR(reloaded[medium], sum, 1e-9 * sum) << medium;
    EXPECT_EQ(SequenceTypes(*r), SequenceTypes(*p));
}

// A new softener as an engineer starts it: 10 m3/h of water with 3 mmol/l of hardness (6 meq/l)
// and a cycle of 12 h, everything else as a new project has it. The resin (725 l at 1 eq/l) lies
// in the default vessel as a proper bed, the brine is in contact with it for about half an hour,
// and the waste water is the brine the sequence of a new project (its injection) gives.
TEST(BdProject, ANewSoftenerStartsFromSensibleDefaults)
{
    auto p = NewProject();
    p->Detail("project/qbrutto").SetValue(10.0);
    p->Detail("project/plant.design.inputmode").SetValue(wxString("CALC_BY_LZ"));
    p->Detail("project/lz").SetValue(12.0);
    p->Detail("feedcomposition/conc.meql").SetValue(6.0);
    p->Detail("feedcomposition/conc.mmoll").SetValue(3.0);
    p->Detail("feedcomposition/conc.mgl").SetValue(3.0 * 40.08); // as calcium
    ASSERT_NO_THROW(p->CalculateDesign());
    const double resin = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    EXPECT_NEAR(resin, 725.0, 1e-9); // 10 x 6 x 12 = 720 eq, rounded up to 25 l
    // A bed of 0.8 to 1.6 m, the range a small vessel is built for (0.36 m in the old 1600 mm).
    const double bed = p->GetDouble("compcomp/sh.deliver", 1, 1, 1, 1);
    EXPECT_GE(bed, 800.0);
    EXPECT_LE(bed, 1600.0);
    const double velocity = p->GetDouble("filter/v", 1, 1);
    EXPECT_GT(velocity, 5.0);
    EXPECT_LT(velocity, 40.0);
    // The brine: 120 g/l of salt on 725 l, at 10 %, injected at the catalogue's velocity.
    const std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps.size(), 1u);
    ASSERT_EQ(steps[0].type, "REGSEQ_REGEN");
    EXPECT_GT(steps[0].flow, 0.0);
    const double brineMinutes = steps[0].durationMinutes;
    EXPECT_GE(brineMinutes, 20.0) << "brine contact time";
    EXPECT_LE(brineMinutes, 60.0) << "brine contact time";
    double waste = 0.0;
    for (const MediumSumsData& s : p->GetRegSeqSums(1, 1, 1, 1))
        waste += s.sum;
    EXPECT_NEAR(waste, steps[0].volume, 1e-9);
    EXPECT_NEAR(waste, p->GetDouble("step/vol.reg.a", 1) / 1000.0, 1e-9);
    EXPECT_GT(waste, 0.5);
    EXPECT_LT(waste, 1.5);
}

// The regenerants offered follow the feed input mode: with a full composition the cation and
// anion regenerants merged by id, with an organics value the mixtures only, otherwise none.
TEST(BdProject, TheRegenerantsOfferedFollowTheFeedInputMode)
{
    auto p = NewProject();
    using Ids = std::vector<std::string>;
    const struct
    {
        const char* mode;
        Ids regenerants;
    } cases[] = {
        {"INPUT_FULL", {"H2SO4", "HCl", "NaCl", "NaOH"}},
        {"INPUT_ORGANICS", {"NaCl/NaOH"}},
        {"", {}},
        {"input_full", {}},
    };
    for (const auto& c : cases)
    {
        p->Detail("project/feed.input.mode").SetValue(wxString(c.mode));
        EXPECT_EQ(p->GetRegenerants(), c.regenerants) << "'" << c.mode << "'";
    }
    EXPECT_EQ(p->GetConditioners(), (Ids{"NaCl", "NaOH"}));
}

// Before the model is built: the effluent limit, the resins' pressure-drop coefficients and the
// operating capacity of the first compartment for all.
TEST(BdProject, InputsAreBroughtInLineBeforeTheDesign)
{
    auto p = NewProject();
    EnterCationFilter(*p);
    p->Detail("feedcomposition/conc.meql").SetValue(3.0);
    p->Detail("feedcomposition/conc.effluent.meql").SetValue(5.0);
    p->Detail("filter/compartment.count", 1, 1).SetValue(3L);
    p->AllocateArrangement();
    const double nk[] = {1.2, 0.9, 1.0};
    for (int c = 1; c <= 3; ++c)
        p->Detail("compcomp/nk", 1, 1, c, 1).SetValue(nk[c - 1]);
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString("SAC macro 1"));
    p->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(3.0);
    p->Detail("compcomp/resin.name", 1, 1, 2, 1).SetValue(wxString("SAC macro 1"));
    p->Detail("compcomp/edited", 1, 1, 2, 1).SetValue(true);
    p->Detail("compcomp/dp.coef", 1, 1, 2, 1).SetValue(2.5);
    p->Detail("compcomp/resin.name", 1, 1, 3, 1).SetValue(wxString("resin without settings"));
    p->Detail("compcomp/dp.coef", 1, 1, 3, 1).SetValue(2.0);

    p->LimitEffluentConcentration();
    p->UpdatePressureDropCoefficients();
    p->CopyOperatingCapacity();

    const DetailData& effluent = *p->FindDetail("feedcomposition/conc.effluent.meql");
    EXPECT_DOUBLE_EQ(effluent.GetDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(effluent.GetMaxValue(), 3.0);
    EXPECT_DOUBLE_EQ(effluent.GetMinValue(), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/dp.coef", 1, 1, 1, 1), 0.9);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/dp.coef", 1, 1, 2, 1), 2.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/dp.coef", 1, 1, 3, 1), 0.0);
    for (int c = 1; c <= 3; ++c)
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/nk", 1, 1, c, 1), 1.2);

    // With a capacity in g/l the limit is the feed in mg/l.
    p->Detail("compcomp/nk.unit", 1, 1, 1, 1).SetValue(wxString("g/l"));
    EXPECT_DOUBLE_EQ(p->GetMaximumEffluentConcentration(), 60.0);
}
