// The post-treatment of the closed-circuit product water: the sequence applied to the stored
// permeate, its limits, the default treatment fitted to the LSI target, and the stored steps.

#include "VoziTestSupport.h"

#include <SamplingChecks.h>

#include <vncore/IonTable.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/ROProjectData.h>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class VoziPostTreatmentModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        vozitest::CalculateAll(*project);
        ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
        steps = project->InitializePostTreatment();
        permeate = project->LoadTreatmentWater(0);
    }
    // 4 mg/l of caustic soda, reported.
    static PostTreatmentStep Caustic()
    {
        PostTreatmentStep caustic;
        caustic.type = "PTS_ADD_NAOH";
        caustic.chemical = "naoh";
        caustic.amount = 4.0;
        caustic.report = true;
        return caustic;
    }
    std::unique_ptr<VOZIProject> project;
    std::vector<PostTreatmentStep> steps;
    Liquid permeate;
};

TEST_F(VoziPostTreatmentModel, DefaultTreatmentReachesTheLsiTargetOrLeavesThePermeateAlone)
{
    const PostTreatmentSettings s = VOZIProject::PostTreatmentLimits();
    // A soft permeate (1.5 mg/l calcium) never reaches the target with caustic alone, and a
    // calcite dose without CO2 drives the pH above the limit: neither variant holds.
    int reported = 1;
    EXPECT_FALSE(post_treatment::ApplyDefault(steps, permeate, s, reported));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].type, "PTS_PERMEATE");
    EXPECT_EQ(reported, 1);

    // A harder water low in pH: the caustic dose is fitted to the target.
    Liquid hard = project->LoadLiquid(0);
    hard.AddCo2(40.0);
    ASSERT_LT(hard.lsi, s.lsiTarget);
    ASSERT_LT(hard.ph, s.phLimit);
    ASSERT_TRUE(post_treatment::ApplyDefault(steps, hard, s, reported));
    Liquid water = hard, auxiliary;
    post_treatment::Apply(steps, water, auxiliary);
    EXPECT_GE(water.lsi, s.lsiTarget - 1e-9);
    EXPECT_LT(water.ph, s.phLimit);

    // The caustic dose alone: the smallest multiple of 0.1 mg/l that reaches the target.
    std::vector<PostTreatmentStep> caustic(2);
    caustic[0].type = "PTS_PERMEATE";
    caustic[1].type = "PTS_ADD_NAOH";
    caustic[1].chemical = "naoh";
    Liquid result;
    ASSERT_TRUE(post_treatment::FitNaOH(caustic, 1, hard, s, result));
    EXPECT_GE(result.lsi, s.lsiTarget - 1e-9);
    const double dose = caustic[1].amount;
    EXPECT_GT(dose, 0.0);
    EXPECT_NEAR(dose * 10.0, std::round(dose * 10.0), 1e-6);
    caustic[1].amount = dose - 0.1;
    Liquid less = hard;
    post_treatment::Apply(caustic, less, auxiliary);
    EXPECT_LT(less.lsi, s.lsiTarget + 1e-9);
    EXPECT_EQ(reported, static_cast<int>(steps.size()));
}


TEST(PostTreatmentSequence, ParameterLimitsFromTheEnteringWater)
{
    PostTreatmentSettings s;
    s.doseMax = {{"naoh", 100.0}, {"hcl", 80.0}};
    s.removeCo2Min = 5.0;
    s.removeCo2Std = 90.0;
    s.splitStd = 50.0;
    Liquid empty; // no H+, no CO2
    struct Case
    {
        const char* type;
        const char* chemical;
        double lower, upper;
    } cases[] = {
        {"PTS_ADD_CAOH2", "caoh2", 0.0, 1.5},
        {"PTS_ADD_CACO3", "caco3", 0.0, 0.0},
        {"PTS_ADD_NAOH", "NaOH", 0.0, 100.0},   // chemical names in any case
        {"PTS_ADD_ACID", "HCl", 0.0, 80.0},
        {"PTS_ADD_CACL2", "cacl2", 0.0, 0.0},   // no limit in the settings: nothing may be dosed
        {"PTS_SPLIT_PERM", "", 0.0, 100.0},
        {"PTS_BLEND_FEED", "", 0.0, 12.5},
    };
    for (const Case& c : cases) {
        PostTreatmentStep step;
        step.type = c.type;
        step.chemical = c.chemical;
        step.amount = 1000.0;
        const auto range = post_treatment::PrepareStep(step, empty, 12.5, s, false);
        EXPECT_NEAR(range.lower, c.lower, 1e-9) << c.type;
        EXPECT_NEAR(range.upper, c.upper, 1e-9) << c.type;
        if (std::string(c.type).rfind("PTS_ADD", 0) == 0)
        {
            EXPECT_NEAR(step.amount, c.upper, 1e-9) << c.type << ": a stored dose above its limit is lowered";
        }
    }
    // H+ and CO2 held in different units: converted, never an exception.
    Liquid mixed;
    mixed.meql.co2 = IonValue(1.0, "meq/l");
    mixed.meql.hPlus = IonValue(IonTable::Instance().GetMolarMass("h.plus") * 0.5, "mg/l");
    PostTreatmentStep lime;
    lime.type = "PTS_ADD_CAOH2";
    lime.chemical = "caoh2";
    post_treatment::ParameterRange range;
    ASSERT_NO_THROW(range = post_treatment::PrepareStep(lime, mixed, 0.0, s, true));
    const IonTable& t = IonTable::Instance();
    const double hPlus = t.ConvertToMeql(mixed.meql.hPlus.value, "h.plus", "mg/l");
    EXPECT_NEAR(range.upper, 0.5 * (1.0 + hPlus) * (t.GetMolarMass("ca") + 2.0 * t.GetMolarMass("oh.minus")) + 1.5,
                1e-9);
    // A new CO2 removal leaves its standard share of the entering CO2.
    Liquid carbonated;
    carbonated.mgl.co2.value = 20.0;
    PostTreatmentStep removal;
    removal.type = "PTS_REMOVE_CO2";
    range = post_treatment::PrepareStep(removal, carbonated, 0.0, s, true);
    EXPECT_NEAR(removal.amount, 18.0, 1e-9);
    EXPECT_NEAR(range.lower, 1.0, 1e-9);
    EXPECT_NEAR(range.upper, 19.8, 1e-9);
}

TEST(PostTreatmentSequence, ReportSelectionAndDoseResets)
{
    std::vector<PostTreatmentStep> steps(7);
    const char* types[] = {"PTS_PERMEATE", "PTS_ADD_CO2", "PTS_BLEND_FEED", "PTS_REMOVE_CO2",
                           "PTS_SPLIT_PERM", "PTS_ADD_NAOH", "PTS_COMBINE_PERM"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].type = types[i];
        steps[i].amount = 3.0;
        steps[i].report = i < 5;
    }
    int count = 5;
    post_treatment::AddReportSelection(steps, count);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(steps[0].report) << "the permeate keeps its flag";
    EXPECT_FALSE(steps[1].report) << "the first reported middle step gives its flag up";
    count = 3;
    post_treatment::AddReportSelection(steps, count);
    EXPECT_EQ(count, 4);

    post_treatment::ResetDosingAmountsAfter(steps, 1);
    const double expected[] = {3.0, 3.0, 3.0, 0.0, 3.0, 0.0, 3.0};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].amount, expected[i]) << steps[i].type;
    EXPECT_EQ(post_treatment::ChemicalKey("Ca(OH)2"), "caoh2");
    EXPECT_EQ(post_treatment::KindIndex("PTS_ADD_NAHCO3"), 12);
    EXPECT_EQ(post_treatment::KindIndex("pts_add_naoh"), -1);
}

TEST_F(VoziPostTreatmentModel, StoredStepsSurviveAFreshStart)
{
    steps.push_back(Caustic());
    const Liquid after = project->ApplyTreatmentSequence(steps, 1);
    EXPECT_GT(after.ph, permeate.ph);
    EXPECT_EQ(project->GetLong("arrangement/treat.count"), 1);
    EXPECT_NEAR(project->LoadTreatmentWater(-2).ph, after.ph, 1e-9);
    EXPECT_NEAR(project->LoadTreatmentWater(-1).ph, permeate.ph, 1e-9) << "the water entering the selected step";
    project->SetStatus(4); // as the post-treatment page leaves it
    EXPECT_NEAR(project->GetProductWater().GetDetails().TryGetDetail("liquid/ph")->GetDoubleValue(), after.ph, 1e-9);
    // Opening the page again (a new design, the same stored steps) keeps the sequence.
    const auto again = project->InitializePostTreatment();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].type, "PTS_ADD_NAOH");
    EXPECT_NEAR(again[1].amount, 4.0, 1e-12);
}

// The product water carries the identity the page's opening gives it: a permeate, from the
// feed's country, sampled at that moment (a date, as every page and the next step read it).
TEST_F(VoziPostTreatmentModel, TheProductWaterIsAPermeateSampledWhenThePageOpened)
{
    project->LiquidDetail("liquid/country", 0).SetValue(wxString("NL"));
    const wxDateTime before = moduletest::MomentBefore();
    project->InitializePostTreatment();
    const wxDateTime after = moduletest::MomentAfter();

    EXPECT_EQ(project->LiquidDetail("liquid/water.type", 20).GetStringValue(), "WT_PERMEATE");
    EXPECT_EQ(project->LiquidDetail("liquid/country", 20).GetStringValue(), "NL");
    const LiquidData* product = project->GetLiquid(20);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(moduletest::SampledBetween(product->GetDetails(), before, after));
    project->SetStatus(4); // as the post-treatment page leaves it
    const DetailData* handed = project->GetProductWater().GetDetails().TryGetDetail("liquid/sampling.date");
    ASSERT_NE(handed, nullptr);
    EXPECT_NO_THROW(handed->GetDateValue()) << "the water handed on keeps a date";
}

// The final water as a project liquid, which "Copy water analysis" hands on: its entered
// temperature and unit, the osmotic pressure and ionic strength, and no old sodium/chloride
// balance; the treated waters keep their permeate indices unjudged.
TEST_F(VoziPostTreatmentModel, TheProductWaterIsWrittenWholeAndTreatedIndicesAreNotJudged)
{
    for (const char* name : {"liquid/na.plus.meql", "liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/cl.plus.mgl"})
        project->LiquidDetail(name, 20).SetValue(5.0);
    project->LiquidDetail("liquid/temp.orig", 20).SetValue(77.0);
    project->LiquidDetail("liquid/temp.unit", 20).SetValue(wxString::FromUTF8("°F"));
    steps.push_back(Caustic());
    project->ApplyTreatmentSequence(steps, 1);
    ROProjectData* data = project->GetProjectData();
    for (const char* name : {"stream/lsi.perm", "stream/ri.perm", "stream/ccpp.perm"})
        data->FindTreatmentDetail(name, 1)->SetRangeFlag(1);
    const Liquid after = project->ApplyTreatmentSequence(steps, 1);

    for (const char* name : {"liquid/na.plus.meql", "liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/cl.plus.mgl"})
        EXPECT_EQ(project->LiquidDetail(name, 20).GetDoubleValue(), 0.0) << name;
    EXPECT_NEAR(project->LiquidDetail("liquid/temp.orig", 20).GetDoubleValue(), after.temperature.GetCelsius(), 1e-9);
    EXPECT_EQ(project->LiquidDetail("liquid/temp.unit", 20).GetStringValue(), wxString::FromUTF8("°C"));
    EXPECT_GT(after.osmoticPressure, 0.0);
    EXPECT_NEAR(project->LiquidDetail("liquid/p.osmotic", 20).GetDoubleValue(), after.osmoticPressure, 1e-9);
    EXPECT_GT(after.ionicStrength, 0.0);
    EXPECT_NEAR(project->LiquidDetail("liquid/ionic.strength", 20).GetDoubleValue(), after.ionicStrength, 1e-12);
    for (const char* name : {"stream/lsi.perm", "stream/ri.perm", "stream/ccpp.perm"})
        EXPECT_EQ(data->FindTreatmentDetail(name, 1)->GetRangeFlag(), 0) << name;
}

// The cost page prices what the stored steps add: amounts summed per chemical key ("naoh"; a
// display name such as "NaOH" is no key and adds nothing); steps that add nothing (a removal) and
// stale dosings count nothing.
TEST_F(VoziPostTreatmentModel, StoredAddingStepsGiveThePostTreatmentDosings)
{
    const auto step = [](const char* type, const char* chemical, double amount) {
        PostTreatmentStep s;
        s.type = type;
        s.chemical = chemical;
        s.amount = amount;
        return s;
    };
    steps.push_back(step("PTS_ADD_NAOH", "naoh", 5.0));
    steps.push_back(step("PTS_ADD_NAOH", "NaOH", 3.0));
    steps.push_back(step("PTS_REMOVE_CO2", "co2", 2.0));
    project->ApplyTreatmentSequence(steps, 1);
    project->Detail("cost/post.dosing.cacl2").SetValue(9.0);
    ROProjectData* data = project->GetProjectData();
    ASSERT_NE(data, nullptr);
    post_treatment_cost::StoreDosings(*data);
    for (const auto& chemical : post_treatment_cost::Chemicals()) {
        SCOPED_TRACE(chemical.key);
        const double dosing = project->GetDouble(wxString("cost/post.dosing.") + chemical.key);
        EXPECT_NEAR(dosing, std::string(chemical.key) == "naoh" ? 5.0 : 0.0, 1e-12);
    }
    project->Detail("cost/post.price.naoh").SetValue(400.0);
    project->CalculateCost();
    EXPECT_NEAR(project->GetDouble("cost/post.cost.naoh"), 5.0 * 400.0 * 1e-6, 1e-12);
}

} // namespace

namespace {

class VoziCostNotes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        vozitest::CalculateAll(*project);
    }
    std::unique_ptr<VOZIProject> project;
};

TEST_F(VoziCostNotes, CostsThatCannotBeFormedAreEmptyWithANote)
{
    VOZIProject& p = *project;
    struct Case
    {
        const char* input;
        int pass;
        std::vector<const char*> empty;
        // The figures that stay formed, and the start of the note that says why the others are not.
        std::vector<const char*> formed = {};
        const char* note = nullptr;
    } cases[] = {
        {"pass/flow.total", 1, {"cost/cost.product.capital", "cost/cost.product.oper", "cost/cost.product.total"}},
        {"cost/savings.recovery.trad", -1, {"cost/savings.volume", "cost/savings.cost"}},
        // Paid back at interest over no years, the capital would cost infinitely much per m3.
        {"cost/cost.plant.life",
         -1,
         {"cost/cost.product.capital", "cost/cost.product.total"},
         {"cost/cost.product.oper", "cost/cost.npv"},
         "A plant life of 0 years:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        vozitest::CalculateAll(p);
        for (const char* name : c.empty)
            EXPECT_FALSE(p.Detail(name).IsNotComputable()) << name;
        p.SetNumber(c.input, 0.0, c.pass);
        p.CalculatePower();
        p.CalculateCost();
        const std::vector<std::string>& notes = p.GetCalculationNotes();
        EXPECT_FALSE(notes.empty());
        for (const char* name : c.empty) {
            EXPECT_TRUE(p.Detail(name).IsNotComputable()) << name;
            EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
        }
        for (const char* name : c.formed) {
            EXPECT_FALSE(p.Detail(name).IsNotComputable()) << name;
            EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
        }
        if (c.note) {
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                                    [&](const std::string& n) { return n.rfind(c.note, 0) == 0; }));
            // The plant still produces: no note may say it does not.
            EXPECT_TRUE(std::none_of(notes.begin(), notes.end(), [](const std::string& n) {
                return n.find("produces nothing") != std::string::npos;
            }));
        }
    }
    // A plant life again: the capital part is formed once more.
    p.SetNumber("cost/cost.plant.life", 20.0);
    p.CalculateCost();
    EXPECT_FALSE(p.Detail("cost/cost.product.capital").IsNotComputable());
    EXPECT_GT(p.GetDouble("cost/cost.product.capital"), 0.0);
}

// A traditional recovery of 0 or below compares with no plant: the savings stay empty, and the
// note names the case the user typed, not only a recovery of 0.
TEST_F(VoziCostNotes, NoTraditionalRecoveryLeavesTheSavingsEmptyWithItsNote)
{
    VOZIProject& p = *project;
    for (const double traditional : {0.0, -1.0}) {
        SCOPED_TRACE(traditional);
        vozitest::CalculateAll(p);
        p.SetNumber("cost/savings.recovery.trad", traditional);
        p.CalculatePower();
        p.CalculateCost();
        for (const char* name : {"cost/savings.volume", "cost/savings.cost"})
            EXPECT_TRUE(p.Detail(name).IsNotComputable()) << name;
        const std::vector<std::string>& notes = p.GetCalculationNotes();
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& note) {
            return note.find("A recovery of 0 or less:") != std::string::npos;
        }));
    }
}

// Worked cost cases: the present value of the operating costs over the plant life and the
// capital part per m3 for three pairs of interest and escalation; the concentrate a conventional
// plant discards in addition; a plant without reference capacity scaled from its own capacity;
// the second pass's chemical, which costs nothing.
TEST_F(VoziCostNotes, WorkedCostCasesGiveTheirFigures)
{
    VOZIProject& p = *project;
    const auto production = [&] {
        return p.GetDouble("cost/op.plant.load.factor") / 100.0 * p.GetDouble("cost/system.capacity") * 365.0;
    };
    struct Rates
    {
        double interest, escalation, years, presentValueFactor, recoveryFactor;
    } rates[] = {{5.0, 2.0, 20.0, 14.665402, 0.080243}, {0.0, 0.0, 20.0, 20.0, 0.0}, {4.0, 4.0, 20.0, 19.230769, 0.073582}};
    for (const Rates& r : rates) {
        SCOPED_TRACE(r.interest);
        p.SetNumber("cost/cost.interest.rate", r.interest);
        p.SetNumber("cost/cost.oper.escalation", r.escalation);
        p.SetNumber("cost/cost.plant.life", r.years);
        p.CalculateCost();
        const double annual = p.GetDouble("cost/cost.oper.annual");
        ASSERT_GT(annual, 0.0);
        EXPECT_NEAR(p.GetDouble("cost/cost.npv") / annual, r.presentValueFactor, 1e-6);
        const double capital = p.GetDouble("cost/cost.system.total");
        ASSERT_GT(capital, 0.0);
        EXPECT_NEAR(p.GetDouble("cost/cost.product.capital") * production() / capital, r.recoveryFactor, 1e-6);
        EXPECT_NEAR(p.GetDouble("cost/cost.product.total"),
                    p.GetDouble("cost/cost.product.capital") + p.GetDouble("cost/cost.product.oper"), 1e-12);
    }

    // 10 m3/h at 90 % against 75 %, load factor 95 %: (3.333 - 1.111) m3/h for 24 h on 0.95 of
    // 365 days.
    p.SetNumber("pass/flow.perm", 10.0, 1);
    p.SetNumber("pass/recovery.rate", 90.0, 1);
    p.SetNumber("cost/savings.recovery.trad", 75.0);
    p.SetNumber("cost/op.plant.load.factor", 95.0);
    p.CalculateCost();
    EXPECT_NEAR(p.GetDouble("cost/savings.volume"), 18493.33, 0.01);
    EXPECT_NEAR(p.GetDouble("cost/savings.cost"), p.GetDouble("cost/op.water.cost") * p.GetDouble("cost/savings.volume"),
                1e-9);

    // No reference capacity: the plant is scaled from its own.
    p.SetNumber("cost/ref.capacity", 0.0);
    p.CalculateCost();
    const double own = p.GetDouble("cost/system.capacity");
    ASSERT_GT(own, 0.0);
    ASSERT_GT(p.GetDouble("cost/dist.pumps"), 0.0);
    const double scaled = std::pow(10.0 * 24.0 / own, VOZIProject::Setting("ref.system.cost.power.bw")) *
                          p.GetDouble("cost/ref.cost") * own;
    EXPECT_NEAR(p.GetDouble("cost/cc.pumps.cost"), scaled * p.GetDouble("cost/dist.pumps") / 100.0, 1e-6 * scaled);

    // The first pass's chemical is priced by the share of the feed in the total flow; the second's
    // costs nothing.
    for (const char* x : {"pass1", "pass2"}) {
        p.SetNumber(wxString("cost/pre.dosing.") + x, 10.0);
        p.SetNumber(wxString("cost/pre.price.") + x, 500.0);
    }
    p.CalculateCost();
    EXPECT_NEAR(p.GetDouble("cost/pre.cost.pass1"),
                10.0 * 500.0 * 1e-6 * p.GetDouble("pass/flow.feed", 1) / p.GetDouble("pass/flow.total", 1), 1e-12);
    EXPECT_EQ(p.GetDouble("cost/pre.cost.pass2"), 0.0);
}

// The element type's size code in the catalogue sorts the vessels and elements into the 8-inch
// (201) and the 4-inch (101) class; a type the catalogue has no size for belongs to neither and
// counts in the totals only.
TEST_F(VoziCostNotes, VesselsAndElementsAreCountedByTheSizeOfTheirElementType)
{
    VOZIProject& p = *project;
    struct Case
    {
        const char* type;
        long vessels8, elements8, vessels4, elements4;
    } cases[] = {{"BW element 8-400", 3, 18, 0, 0},
                 {"BW element 4-85", 0, 0, 3, 18},
                 {"An element the catalogue does not hold", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        p.Detail("stage/element.type", 1, 0).SetValue(wxString(c.type));
        p.SetNumber("stage/vessel.count", 3.0, 1, 0);
        p.SetNumber("stage/element.count", 6.0, 1, 0);
        ASSERT_NO_THROW(p.CountVesselsAndElements());
        EXPECT_EQ(p.GetLong("cost/cc.vessel8.count"), c.vessels8);
        EXPECT_EQ(p.GetLong("cost/cc.element8.count"), c.elements8);
        EXPECT_EQ(p.GetLong("cost/cc.vessel4.count"), c.vessels4);
        EXPECT_EQ(p.GetLong("cost/cc.element4.count"), c.elements4);
        EXPECT_EQ(p.GetLong("cost/cc.vessel.count"), 3);
        EXPECT_EQ(p.GetLong("cost/cc.element.count"), 18);
    }
}

TEST_F(VoziCostNotes, MembranesVesselsAndCleaningsAreCosted)
{
    VOZIProject& p = *project;
    // 4 vessels of 6 eight-inch elements.
    EXPECT_EQ(p.GetLong("cost/cc.vessel8.count"), 4);
    EXPECT_EQ(p.GetLong("cost/cc.element8.count"), 24);
    EXPECT_EQ(p.GetLong("cost/cc.element.count"), 24);
    EXPECT_GT(p.GetDouble("cost/op.membranes.cost"), 0.0);
    EXPECT_GT(p.GetDouble("cost/op.cleanings.cost"), 0.0);
}

} // namespace

namespace {

// A stored "Blend with other water" step, as an imported project brings it, in a project that
// never held the other water: the sequence still opens and blends the water the project now
// keeps for it.
TEST_F(VoziPostTreatmentModel, AStoredBlendWithOtherWaterOpensWithoutTheWaterItNeeds)
{
    PostTreatmentStep blend;
    blend.type = "PTS_BLEND_OTHER";
    blend.unit = "m3/h";
    blend.amount = 2.0;
    blend.report = true;
    project->SaveTreatmentStep(blend, 1);
    project->SetNumber("arrangement/treat.count", 1.0);
    // The project document without liquid 10.
    wxMemoryOutputStream document;
    ASSERT_TRUE(project->GetProjectData()->SaveToMemory(document));
    const std::unique_ptr<wxXmlDocument> doc = ProjectData::ReadMemoryDocument(document);
    ASSERT_TRUE(doc);
    bool removed = false;
    std::vector<wxXmlNode*> open{doc->GetRoot()};
    for (std::size_t n = 0; n < open.size() && n < 100000 && !removed; ++n)
        for (wxXmlNode* child = open[n]->GetChildren(); child; child = child->GetNext()) {
            if (child->GetName() == "liquid" && child->GetAttribute("id") == "10") {
                open[n]->RemoveChild(child);
                delete child;
                removed = true;
                break;
            }
            open.push_back(child);
        }
    ASSERT_TRUE(removed);
    ROProjectData without{LoggerRef()};
    ASSERT_TRUE(without.LoadFromMemoryDocument(*doc));
    ASSERT_EQ(without.GetLiquid(10), nullptr);
    wxMemoryOutputStream stored;
    ASSERT_TRUE(without.SaveToMemory(stored));
    ASSERT_TRUE(project->LoadDesignFromMemory(stored));
    ASSERT_NE(project->GetProjectData()->GetLiquid(10), nullptr);

    std::vector<PostTreatmentStep> loaded;
    ASSERT_NO_THROW(loaded = project->InitializePostTreatment());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].type, "PTS_BLEND_OTHER");
    // The other water starts empty: the blend adds its flow and thins the permeate.
    const Liquid after = project->LoadTreatmentWater(1);
    EXPECT_NEAR(after.flowRate, permeate.flowRate + 2.0, 1e-6);
    EXPECT_LT(after.tds, permeate.tds);
}

} // namespace
