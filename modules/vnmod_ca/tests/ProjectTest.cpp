// The chlor-alkali project on the real master catalogue: a new project loads with the module's
// defaults, calculates a hot saturated brine and keeps its messages with the project.
#include <vnmod_ca/BrineProperties.h>
#include <vnmod_ca/CADesign.h>
#include <vnmod_ca/CAModule.h>
#include <vnmod_ca/CAProject.h>
#include <vnmod_ca/CAProjectInitializer.h>

#include <ModuleTestSupport.h>

#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/FilterData.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/StepData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

using iex::ca::CAProject;

namespace
{

std::unique_ptr<CAProject> NewProject()
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    auto project = std::make_unique<CAProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("CA");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

std::unique_ptr<CAProject> Reload(CAProject& p)
{
    if (!p.Save())
        throw std::runtime_error("save failed");
    auto r = std::make_unique<CAProject>(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    r->GetProjectData()->SetModuleType("CA");
    if (!r->Load())
        throw std::runtime_error("reload failed");
    return r;
}

// Saturated membrane-cell brine: 300 g/l NaCl at 60 degC, 4 mg/l Ca and 1 mg/l Mg.
void EnterBrine(CAProject& p, double caMgl, double mgMgl, double srMgl = 0.0, double baMgl = 0.0)
{
    const double na = 300000.0 * 22.99 / 58.44, cl = 300000.0 * 35.45 / 58.44;
    const std::pair<const char*, double> ions[] = {
        {"na", na}, {"cl", cl}, {"ca", caMgl}, {"mg", mgMgl}, {"sr", srMgl}, {"ba", baMgl}};
    for (const auto& [ion, mgl] : ions)
    {
        p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    p.FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
    p.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(60.0);
    p.FindLiquidDetail("liquid/ph", 1)->SetValue(9.5);
}

} // namespace

TEST(CaProject, NewProjectHasTheArrangementDefaultsAndDefaultSequence)
{
    auto p = NewProject();
    EXPECT_TRUE(std::regex_match(p->GetText("project/prj.uuid").ToStdString(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);
    EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/rmb", 1, -1, -1, 1), 120.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/cond.consumption", 1, -1, -1, 1), 80.0);
    const auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].type, "REGSEQ_BRINEDISP");
    EXPECT_EQ(steps[2].medium, "HCl");
    EXPECT_EQ(steps[4].type, "RESEQ_WASH");
    EXPECT_EQ(steps[5].medium, "NaOH");
    EXPECT_EQ(steps[8].medium, "REGSEQ_BRINE");
    EXPECT_EQ(p->GetRegSeqPanelStatus(), 6);

    // Loading again adds nothing: the sequence and the user's values stay.
    p->Detail("filter/d", 1, 1).SetValue(2000.0);
    p->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 2000.0);
    EXPECT_EQ(p->GetProjectData()->GetRegSeqSteps().size(), 9u);
}

// The rules are run through the initializer handle: one without a trait leaves the details as
// they are, and a copy of the module's trait applies the defaults to the project it was made for.
TEST(CaProject, TheInitializerRunsTheRulesOfItsTrait)
{
    using iex::ca::CAProjectInitializer;
    auto p = NewProject();
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    CAProjectInitializer().Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 0.0);

    const CAProjectInitializer module = CAProjectInitializer::ForProject(p.get());
    ASSERT_NE(module.GetTrait(), nullptr);
    module.GetTrait()->Clone()->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);

    // The project runs the same rules itself at every load and calculation.
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    p->Initialize();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1600.0);
}

// The regenerant and conditioning values keep what the user typed until the resin or the chemical
// changes: then they take the catalogue's values for the new choice once, and the run after that
// keeps a value typed again.
TEST(CaProject, ChemicalValuesFollowAChangedResinOrChemicalOnce)
{
    auto p = NewProject();
    DetailData& resin = p->Detail("compcomp/resin.name", 1, 1, 1, 1);
    DetailData& cond = p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1);
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    ASSERT_EQ(cond.GetStringValue(), "NaOH");
    ASSERT_NE(resin.GetStringValue(), "Chelate AMP 1");
    struct Step
    {
        const char* what;
        const char* resin; // nullptr: as it is
        const char* chemical;
        double concentration, conditioning; // "stepcomp/konz.d", "stepcomp/cond.konz.d" after the run
    };
    const Step steps[] = {
        {"typed, nothing changed", nullptr, nullptr, 28.0, 25.0},
        {"another resin", "Chelate AMP 1", nullptr, 32.0, 32.0},
        {"typed again", nullptr, nullptr, 28.0, 25.0},
        {"another conditioning chemical", nullptr, "KOH", 28.0, 45.0},
        {"typed once more", nullptr, nullptr, 28.0, 25.0},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(28.0);
        p->Detail("stepcomp/cond.konz.d", 1, -1, -1, 1).SetValue(25.0);
        if (s.resin)
        {
            resin.SetValue(wxString(s.resin));
            resin.SetChanged(true);
        }
        if (s.chemical)
        {
            cond.SetValue(wxString(s.chemical));
            cond.SetChanged(true);
        }
        p->Initialize();
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.d", 1, -1, -1, 1), s.concentration);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/cond.konz.d", 1, -1, -1, 1), s.conditioning);
        EXPECT_FALSE(resin.HasChanged());
        EXPECT_FALSE(cond.HasChanged());
    }
}

// A new project is made out to the user: the six contact details and the brine's country come
// from the user's parameters, and are empty where the user has stored none.
TEST(CaProject, ANewProjectTakesTheUsersContactDataAndCountry)
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    {
        auto blank = NewProject();
        for (const auto& [parameter, key] : contact)
        {
            ASSERT_NE(blank->FindDetail(key), nullptr) << key;
            EXPECT_EQ(blank->GetText(key), wxString()) << key;
        }
        ASSERT_NE(blank->FindLiquidDetail("liquid/country", 1), nullptr);
        EXPECT_EQ(blank->FindLiquidDetail("liquid/country", 1)->GetStringValue(), wxString());
    }
    for (const auto& [parameter, key] : contact)
        ProjectDatabase::SetUserParameter(parameter, std::string("value of ") + parameter);
    ProjectDatabase::SetUserParameter("/Settings/Country", std::string("DE"));
    auto p = NewProject();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(p->GetText(key), wxString("value of ") + parameter) << key;
    EXPECT_EQ(p->FindLiquidDetail("liquid/country", 1)->GetStringValue(), "DE");
    EXPECT_EQ(p->GetText("project/mtype"), "CA");
    // A stored project keeps its own identity and contact data when it is opened again.
    p->FindDetail("project/ac.name")->SetValue(wxString("typed by hand"));
    const wxString uuid = p->GetText("project/prj.uuid");
    auto again = Reload(*p);
    EXPECT_EQ(again->GetText("project/prj.uuid"), uuid);
    EXPECT_EQ(again->GetText("project/ac.name"), "typed by hand");
}

// The checks compare with the catalogue's standard ranges in degrees Celsius, whatever unit the
// brine temperature is entered in; the feed range comes maximum first. The QKV family has no low
// KOH level of its own and shares the Unigra one.
TEST(CaProject, TheDesignsLimitsAreTheCataloguesInDegreesCelsius)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°F"));
    p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(140.0);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    const ca::CALimitSettings& l = p->GetDesign()->GetConfig().checks.limits;
    EXPECT_DOUBLE_EQ(l.tempMax, 70.0);
    EXPECT_DOUBLE_EQ(l.tempMin, 50.0);
    EXPECT_DOUBLE_EQ(l.bwTempMin, 40.0);
    EXPECT_DOUBLE_EQ(l.bwTempMax, 80.0);
    EXPECT_DOUBLE_EQ(l.unigraLevels.kohLow, 3.0);
    EXPECT_DOUBLE_EQ(l.qkvLevels.kohLow, l.unigraLevels.kohLow);
    EXPECT_DOUBLE_EQ(l.qkvLevels.kohHigh, 6.0);
}

TEST(CaProject, HotSaturatedBrineCalculatesBalancedCycles)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());

    const double V = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const double nk = p->GetDouble("compcomp/nk.ca.mg", 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(V, 2000.0);
    EXPECT_GT(nk, 8.0);
    EXPECT_LT(nk, 16.0);
    // The load of one cycle fills the capacity of the bed.
    EXPECT_NEAR(p->GetDouble("compcomp/ilg.ca.mg", 1, 1, 1, 1), nk * V, 1e-6 * nk * V);
    const double rho = ca::BrineDensity(300.0, 60.0);
    // The 5 mg/l of calcium and magnesium as the brine holds them, 5 g per m3 at 40 m3/h.
    EXPECT_NEAR(p->GetDouble("project/lz.ca.mg"), nk * V / (5.0 * 40.0), 1e-6);
    EXPECT_NEAR(p->GetDouble("project/wbrutto.ca.mg"), 40.0 * p->GetDouble("project/lz.ca.mg"), 1e-6);
    EXPECT_NEAR(p->GetLiquidDouble("liquid/viscosity"), ca::BrineViscosity(300.0, 60.0), 0.02);
    // The design takes the density of the salt content; the user's blank "Density" stays blank.
    EXPECT_NEAR(p->GetDesign()->GetResult().density, rho, 5e-3);
    EXPECT_EQ(p->GetLiquidDouble("liquid/density"), 0.0);
    // The cation sum of the brine is stored with it (the feed checks read it).
    double cations = 0.0;
    for (const char* ion : {"na", "ca", "mg"})
        cations += p->GetLiquidDouble(wxString("liquid/") + ion + ".meql");
    EXPECT_NEAR(p->GetLiquidDouble("liquid/sum.c.meql"), cations, 1e-9 * cations);
    EXPECT_TRUE(p->HasFeedCations());

    // Filter and bed: a 1.6 m vessel, about 1 m of resin with its free-board and pressure drop.
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), M_PI / 4 * 1.6 * 1.6, 1e-9);
    EXPECT_NEAR(p->GetDouble("compartment/sh.max.total", 1, 1, 1), 2000.0 / (M_PI / 4 * 1.6 * 1.6), 1e-6);
    EXPECT_GT(p->GetDouble("filter/h.cyl", 1, 1), p->GetDouble("compartment/sh.max.total", 1, 1, 1));
    EXPECT_GT(p->GetDouble("filter/dp", 1, 1), 0.0);

    // Chemicals: 120 kg/m3 HCl on 2 m3 of resin.
    EXPECT_NEAR(p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1), 240.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/cond.rb.ges", 1, -1, -1, 1), 160.0, 1e-9);
    const auto steps = p->GetProjectData()->GetRegSeqSteps();
    EXPECT_NEAR(steps[2].volume, p->GetDouble("stepcomp/vol.a1", 1, -1, -1, 1) / 1000.0, 1e-9);
    // The backwash velocity comes from the bed expansion the free-board allows.
    // A hot brine needs a brisk flow to lift the bed into a free-board as high as the bed.
    EXPECT_GT(steps[1].velocity, 5.0);
    EXPECT_LT(steps[1].velocity, 30.0);
    EXPECT_NEAR(steps[1].durationMinutes, 20.0, 1e-9);
}

// A new project's sequence starts from the catalogue: every step but the backwash has its
// velocity, the steps without a fixed volume their duration, so that the design gives every
// step a flow, a volume and a time.
TEST(CaProject, NewSequenceStartsFromTheCatalogueAndEveryStepFlows)
{
    auto p = NewProject();
    auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps.size(), 9u);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].type == "REGSEQ_BW")
            EXPECT_EQ(steps[i].velocity, 0.0) << i; // the bed expansion gives it
        else
            EXPECT_GT(steps[i].velocity, 0.0) << steps[i].type;
    }
    for (std::size_t i : {0u, 4u, 7u, 8u})
        EXPECT_GT(steps[i].durationHours, 0.0) << steps[i].type;
    EnterBrine(*p, 4.0, 1.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    steps = p->GetProjectData()->GetRegSeqSteps();
    for (const auto& s : steps)
    {
        if (!s.active)
            continue;
        EXPECT_GT(s.flow, 0.0) << s.type;
        EXPECT_GT(s.volume, 0.0) << s.type;
        EXPECT_GT(s.durationMinutes, 0.0) << s.type;
    }
}

// The governing cycle is the shortest of the ion groups the brine holds.
TEST(CaProject, TheShortestCycleOfTheHeldIonsGoverns)
{
    struct Case
    {
        double sr;
        const char* governing;
    };
    for (const Case c : {Case{0.0, "Ca+Mg"}, Case{5.0, "Sr"}})
    {
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0, c.sr);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(p->GetText("project/lz.governing"), c.governing) << c.sr;
        double shortest = p->GetDouble("project/lz.ca.mg");
        if (c.sr > 0.0)
            shortest = std::min(shortest, p->GetDouble("project/lz.sr"));
        EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), shortest);
        EXPECT_GT(shortest, 0.0);
    }
}

// A brine with strontium and barium, by hand: each ion group's operating capacity (g/l) is the
// alkaline-earth load the resin takes until that group breaks through, and all groups load the
// same sites, so each cycle is its capacity times the resin volume over the whole load S of
// Ca + Mg + Sr + Ba times the flow; the load of a group per cycle is its share of that. The
// shortest cycle governs and is the plant's cycle.
TEST(CaProject, CyclesOfAStrontiumAndBariumBrineFollowTheirCapacitiesByHand)
{
    auto p = NewProject();
    const double ca = 4.0, mg = 1.0, sr = 3.0, ba = 1.0;
    EnterBrine(*p, ca, mg, sr, ba);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double V = p->GetDouble("compcomp/vol", 1, 1, 1, 1); // l
    ASSERT_DOUBLE_EQ(V, 2000.0);
    const double Q = 40.0;                  // m3/h
    const double S = ca + mg + sr + ba;     // g/m3
    struct Group
    {
        const char* name;
        const char* suffix;
        double content;
    };
    double shortest = 0.0;
    std::string governing;
    for (const Group& g : {Group{"Ca+Mg", "ca.mg", ca + mg}, Group{"Sr", "sr", sr}, Group{"Ba", "ba", ba}})
    {
        SCOPED_TRACE(g.name);
        const std::string s = g.suffix;
        const double capacity = p->GetDouble("compcomp/nk." + s, 1, 1, 1, 1); // g/l
        ASSERT_GT(capacity, 0.0);
        const double cycle = capacity * V / (S * Q);                          // h
        EXPECT_NEAR(p->GetDouble("project/lz." + s), cycle, 1e-9 * cycle);
        EXPECT_NEAR(p->GetDouble("project/wbrutto." + s), Q * cycle, 1e-9 * Q * cycle);
        EXPECT_NEAR(p->GetDouble("project/wbrutto.bv." + s), Q * cycle / (V / 1000.0), 1e-9 * Q * cycle);
        // Taken per cycle: the group's share of the capacity of the whole bed.
        const double load = capacity * V * g.content / S;                     // g
        EXPECT_NEAR(p->GetDouble("compcomp/ilg." + s, 1, 1, 1, 1), load, 1e-9 * load);
        if (governing.empty() || cycle < shortest)
        {
            shortest = cycle;
            governing = g.name;
        }
    }
    EXPECT_EQ(p->GetText("project/lz.governing").ToStdString(), governing);
    EXPECT_NEAR(p->GetDouble("project/lz"), shortest, 1e-9 * shortest);
    // Barium, the scarcest, has the smallest capacity and ends the cycle.
    EXPECT_EQ(governing, "Ba");
}

// The design first completes the brine and blends it into the design feed (liquid 0), which it
// reads and stores. The completed brine is stored as liquid 1 too (its derived contents, solids,
// cation sum and the chloride the balance adds), while what the user typed stays as typed.
TEST(CaProject, TheDesignFeedIsTheCompletedBrineAndTheBrineStaysAsTyped)
{
    auto p = NewProject();
    for (const char* name : {"flow.rate.init", "tol.balance", "kh.gsc.limit", "a2.a1a2.limit"})
        EXPECT_TRUE(Settings::GetSetting("CA", name, "-", "-", "-").IsOk()) << name;
    EnterBrine(*p, 4.0, 1.0, 0.5);
    const auto typed = [&](const char* name) { return p->GetLiquidDouble(name, 1); };
    EXPECT_EQ(typed("liquid/tds"), 0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double caMeql = IonTable::Instance().ConvertToMeql(4.0, "ca", "mg/l");
    const double naMgl = 300000.0 * 22.99 / 58.44;
    const double clMgl = 300000.0 * 35.45 / 58.44;
    const auto stored = [&] {
        std::vector<double> values;
        for (const char* name : {"liquid/tds", "liquid/sum.c.meql", "liquid/cl.plus.meql", "liquid/na.plus.meql",
                                 "liquid/ca.meql", "liquid/na.mgl", "liquid/flow.fraction"})
            values.push_back(typed(name));
        return values;
    };
    const std::vector<double> first = stored();
    // A second calculation starts from what the first stored and stores the same.
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(stored(), first);

    const FeedResult& completed = p->GetDesign()->GetFeedResult();
    ASSERT_FALSE(completed.feedLiquids.empty());
    const Liquid& brine = completed.feedLiquids.front();
    EXPECT_GT(typed("liquid/tds"), 290000.0);
    EXPECT_DOUBLE_EQ(typed("liquid/tds"), brine.tds);
    EXPECT_DOUBLE_EQ(typed("liquid/sum.c.meql"), brine.GetSumCations());
    EXPECT_DOUBLE_EQ(typed("liquid/cl.plus.meql"), brine.meql.clPlus.value);
    EXPECT_DOUBLE_EQ(typed("liquid/na.plus.meql"), brine.meql.naPlus.value);
    EXPECT_GT(typed("liquid/cl.plus.meql") + typed("liquid/na.plus.meql"), 0.0);
    ASSERT_GE(completed.flowFractions.size(), 2u);
    EXPECT_DOUBLE_EQ(typed("liquid/flow.fraction"), completed.flowFractions[1]);
    EXPECT_NEAR(typed("liquid/ca.meql"), caMeql, 1e-12);
    // The typed values and their units are the user's.
    EXPECT_NEAR(typed("liquid/na.orig"), naMgl, 1e-9);
    EXPECT_NEAR(typed("liquid/cl.orig"), clMgl, 1e-9);
    EXPECT_NEAR(typed("liquid/ca.orig"), 4.0, 1e-12);
    EXPECT_NEAR(typed("liquid/temp.orig"), 60.0, 1e-12);
    for (const char* ion : {"na", "cl", "ca", "mg", "sr"})
        EXPECT_EQ(p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->GetStringValue(), "mg/l") << ion;

    const auto blend = [&](const char* name) { return p->GetLiquidDouble(name, 0); };
    EXPECT_NEAR(blend("liquid/ca.mgl"), 4.0, 1e-9);
    EXPECT_NEAR(blend("liquid/mg.mgl"), 1.0, 1e-9);
    EXPECT_NEAR(blend("liquid/sr.mgl"), 0.5, 1e-9);
    EXPECT_NEAR(blend("liquid/temp"), 60.0, 1e-9);
    EXPECT_NEAR(blend("liquid/ph"), 9.5, 1e-9);
    // The rounded molar masses leave the typed brine a little short of chloride: the blend is
    // balanced, the brine is not.
    EXPECT_GT(blend("liquid/cl.plus.meql") + blend("liquid/na.plus.meql"), 0.0);
    EXPECT_GT(blend("liquid/tds"), 290000.0);

    // The design reads the contents of that blend.
    const ca::CADesignResult& r = p->GetDesign()->GetResult();
    const FeedResult& feed = p->GetDesign()->GetFeedResult();
    EXPECT_DOUBLE_EQ(r.caMgContent, feed.balancedBlend.concCaMg);
    EXPECT_DOUBLE_EQ(r.srContent, feed.balancedBlend.concSr);
    EXPECT_NEAR(r.caMgContent, 5.0, 1e-9);
    EXPECT_NEAR(r.srContent, 0.5, 1e-9);
}

// The brine temperature is entered in a unit of the user's choice and held within the allowed
// range (40 to 90 degC) in that unit; the design takes it in degrees Celsius.
TEST(CaProject, BrineTemperatureInTheEnteredUnitWithinTheAllowedRange)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    struct Case
    {
        const char* unit;
        double entered, heldAt, celsius;
    } const cases[] = {
        {"°C", 60.0, 60.0, 60.0},      {"°C", 20.0, 40.0, 40.0},        {"°F", 140.0, 140.0, 60.0},
        {"°F", 300.0, 194.0, 90.0},   {"K", 333.15, 333.15, 60.0},     {"K", 60.0, 313.15, 40.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.entered));
        p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8(c.unit));
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.entered);
        p->CalculateDesign();
        EXPECT_NEAR(p->GetLiquidDouble("liquid/temp.orig"), c.heldAt, 1e-9);
        EXPECT_NEAR(p->GetLiquidDouble("liquid/temp"), c.celsius, 1e-9);
    }

    // Stored and loaded again the brine keeps its temperature and unit; a brine stored with its
    // temperature in degrees Celsius only keeps that temperature too.
    p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°F"));
    p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(131.0);
    p->CalculateDesign();
    auto again = Reload(*p);
    EXPECT_NEAR(again->GetLiquidDouble("liquid/temp.orig"), 131.0, 1e-9);
    again->CalculateDesign();
    EXPECT_NEAR(again->GetLiquidDouble("liquid/temp"), 55.0, 1e-9);
    again->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°C"));
    again->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(20.0);
    again->FindLiquidDetail("liquid/temp", 1)->SetValue(65.0);
    auto older = Reload(*again);
    older->CalculateDesign();
    EXPECT_NEAR(older->GetLiquidDouble("liquid/temp"), 65.0, 1e-9);
}

TEST(CaProject, MessagesGoWithTheProjectAndFollowTheResults)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0); // far below the usual range
    p->CalculateDesign();
    // 50: specific flow below 5 BV/h; 25: strontium in the brine with lead/lag.
    const std::vector<long> flags = p->GetMsgsFlags();
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags[1] & (1L << (50 - 32)));
    EXPECT_TRUE(flags[0] & (1L << 25));
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty());
    // 54 (velocity) and 55 (bed depth) judge the computed values: 4 BV/h makes a deep bed.
    EXPECT_TRUE(flags[1] & (1L << (55 - 32)));
}

// A filter of two compartments: each compartment's resin component keeps its own results in its
// own details (the second one's are not written over the first's).
TEST(CaProject, EachCompartmentKeepsItsComponentResults)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->FindDetail("filter/compartment.count", 1, 1)->SetValue(2L);
    p->CalculateDesign();
    const auto& compartments = p->GetDesign()->GetSteps().front()->GetFilters().front()->GetCompartments();
    ASSERT_EQ(compartments.size(), 2u);
    // Each compartment holds one resin of its own, with a result of its own.
    ASSERT_EQ(compartments[0]->GetComponents().size(), 1u);
    ASSERT_EQ(compartments[1]->GetComponents().size(), 1u);
    EXPECT_NE(&compartments[0]->GetComponents().front()->GetResult(), &compartments[1]->GetComponents().front()->GetResult());
    EXPECT_NE(&compartments[0]->GetResult(), &compartments[1]->GetResult());
    for (int c = 1; c <= 2; ++c)
    {
        SCOPED_TRACE(c);
        const auto& x = compartments[static_cast<std::size_t>(c - 1)]->GetComponents().front()->GetResult();
        ASSERT_GT(x.resinVolume, 0.0);
        ASSERT_NE(p->FindDetail("compcomp/vol", 1, 1, c, 1), nullptr);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/vol", 1, 1, c, 1)->GetDoubleValue(), x.resinVolume);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/sh.deliver", 1, 1, c, 1)->GetDoubleValue(), x.bedDepthDelivered);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/ilg.ca.mg", 1, 1, c, 1)->GetDoubleValue(), x.loadCaMg);
    }
}

// The builders read each object's configuration once: the rounding steps take the project's
// rounding system as it stands ("iso" or "us"), a compartment count of 0 builds a filter without
// compartments, and every compartment's resin is the resin of compartment 1.
TEST(CaProject, TheDesignTreeCarriesTheConfigurationsAsRead)
{
    struct Case
    {
        const char* roundSystem;
        double diameterStep, smallDiameterStep, cylinderStep;
    } cases[] = {{"iso", 100.0, 50.0, 100.0}, {"us", 76.2, 50.8, 76.2}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.roundSystem);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0, 0.5);
        p->FindDetail("project/round.system")->SetValue(wxString(k.roundSystem));
        p->FindDetail("filter/compartment.count", 1, 1)->SetValue(3L);
        p->CalculateDesign(); // lays out the three compartments
        // Each compartment's own free-board ratio, read for its own number.
        for (int c = 1; c <= 3; ++c)
            p->FindDetail("compartment/h.fb.ratio.in", 1, 1, c)->SetValue(80.0 + 5.0 * c);
        p->CalculateDesign();
        ASSERT_NE(p->GetDesign(), nullptr);
        const auto& filter = p->GetDesign()->GetSteps().front()->GetFilters().front();
        ASSERT_NE(filter->GetConfig(), nullptr);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingLimit, 1000.0);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingStep, k.diameterStep);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameterRoundingStep2, k.smallDiameterStep);
        EXPECT_DOUBLE_EQ(filter->GetConfig()->diameter, p->FindDetail("filter/d", 1, 1)->GetDoubleValue());
        EXPECT_EQ(filter->GetConfig()->compartmentCount, 3);
        ASSERT_EQ(filter->GetCompartments().size(), 3u);
        int number = 0;
        for (const auto& compartment : filter->GetCompartments())
        {
            ++number;
            EXPECT_DOUBLE_EQ(compartment->GetConfig().freeboardRatio, 80.0 + 5.0 * number);
            EXPECT_DOUBLE_EQ(compartment->GetConfig().cylinderRoundingStep, k.cylinderStep);
            ASSERT_EQ(compartment->GetComponents().size(), 1u);
            EXPECT_EQ(compartment->GetComponents().front()->GetConfig().resinName,
                      p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStdStringValue());
        }
        const auto& stepComponent = p->GetDesign()->GetSteps().front()->GetStepComponents().front();
        ASSERT_NE(stepComponent.GetStepComponentConfig(), nullptr);
        EXPECT_EQ(stepComponent.GetStepComponentConfig()->regenerant,
                  p->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStdStringValue());
    }

    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->FindDetail("filter/compartment.count", 1, 1)->SetValue(0L);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    const auto& filter = p->GetDesign()->GetSteps().front()->GetFilters().front();
    EXPECT_EQ(filter->GetConfig()->compartmentCount, 0);
    EXPECT_TRUE(filter->GetCompartments().empty());
}

// The arrangement is laid out additively: a larger compartment count adds the compartments it
// lacks with their defaults, a smaller one removes nothing, and neither touches what the user
// entered or the regeneration sequence; laying out twice changes nothing.
TEST(CaProject, ArrangementAllocationOnlyAddsWhatIsMissing)
{
    auto p = NewProject();
    IEXProjectData* data = p->GetProjectData();
    auto filter = [&]() -> const FilterData& { return *data->GetStep(1)->GetFilter(1); };
    ASSERT_NE(data->GetStep(1), nullptr);
    ASSERT_NE(data->GetStep(1)->GetComponentData(1), nullptr);
    ASSERT_NE(data->GetStep(1)->GetFilter(1), nullptr);
    const long defaultCount = p->FindDetail("filter/compartment.count", 1, 1)->GetLongValue();
    EXPECT_EQ(filter().GetCompartmentCount(), static_cast<unsigned>(std::max(defaultCount, 0L)));
    const auto sequence = data->GetRegSeqSteps();
    ASSERT_FALSE(sequence.empty());

    const auto layOut = [&](long count) {
        p->FindDetail("filter/compartment.count", 1, 1)->SetValue(count);
        p->AllocateArrangement();
    };
    layOut(2);
    ASSERT_EQ(filter().GetCompartmentCount(), 2u);
    // A compartment the layout adds has the master defaults (the project's initialisation sets
    // only compartment 1's).
    const double defaultRatio = p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->GetDoubleValue();
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->SetValue(61.0);
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->SetValue(62.0);
    p->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->SetValue(wxString("typed resin"));

    layOut(3);
    ASSERT_EQ(filter().GetCompartmentCount(), 3u);
    for (long c = 1; c <= 3; ++c)
        EXPECT_EQ(filter().GetCompartment(c)->GetComponentCount(), 1u) << c;
    ASSERT_NE(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3), nullptr);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), defaultRatio);
    ASSERT_NE(p->FindDetail("compcomp/resin.name", 1, 1, 3, 1), nullptr);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->GetDoubleValue(), 61.0);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 2)->GetDoubleValue(), 62.0);
    EXPECT_EQ(p->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStdStringValue(), "typed resin");
    p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->SetValue(63.0);

    layOut(2);
    ASSERT_EQ(filter().GetCompartmentCount(), 3u);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), 63.0);

    const unsigned details = filter().GetCompartment(3)->GetDetails().Size();
    p->AllocateArrangement();
    EXPECT_EQ(filter().GetCompartment(3)->GetDetails().Size(), details);
    EXPECT_DOUBLE_EQ(p->FindDetail("compartment/h.fb.ratio.in", 1, 1, 3)->GetDoubleValue(), 63.0);

    const auto after = data->GetRegSeqSteps();
    ASSERT_EQ(after.size(), sequence.size());
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].type, sequence[i].type) << i;
        EXPECT_EQ(after[i].medium, sequence[i].medium) << i;
        EXPECT_DOUBLE_EQ(after[i].velocity, sequence[i].velocity) << i;
    }
}

// The design is told how the plant is dimensioned: only the exact "CALC_BY_LZ" gives the cycle
// time; the flow-rate text, a text in other case and an empty one all give the flow rate.
TEST(CaProject, TheDesignKnowsWhetherTheCycleTimeOrTheFlowRateIsGiven)
{
    using ca::DesignInputMode;
    const std::pair<const char*, DesignInputMode> cases[] = {{"CALC_BY_LZ", DesignInputMode::ByCycleTime},
                                                             {"CALC_BY_FLOWRATE_BV", DesignInputMode::ByFlowRate},
                                                             {"calc_by_lz", DesignInputMode::ByFlowRate},
                                                             {"", DesignInputMode::ByFlowRate}};
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    for (const auto& [text, mode] : cases)
    {
        SCOPED_TRACE(text);
        p->FindDetail("project/plant.design.inputmode")->SetValue(wxString(text));
        p->CalculateDesign();
        ASSERT_NE(p->GetDesign(), nullptr);
        EXPECT_EQ(p->GetDesign()->GetConfig().inputMode, mode);
    }
}

// What the pages show are the messages of the design the project holds: a design freshly built
// by a load has calculated nothing and shows none, whatever flags the project stored; the flags
// themselves stay with the project and go into the next save. Clearing a group in the project's
// own manager leaves the design's messages, shown and saved, as they are.
TEST(CaProject, ThePagesShowTheMessagesOfTheHeldDesign)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0);
    p->CalculateDesign();
    const std::vector<std::string> design = p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN);
    ASSERT_FALSE(design.empty());
    const std::vector<long> flags = p->GetMsgsFlags();
    EXPECT_EQ(p->FindDetail("project/msg.flags.1")->GetLongValue(), flags[0]);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    for (int group : {CAG_FEED_ANALYSIS, CAG_PLANT_DESIGN})
        p->ResetMessageGroup(group);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN), design);
    EXPECT_FALSE(p->GetActiveMessages().empty());

    auto again = Reload(*p);
    EXPECT_TRUE(again->GetActiveMessages().empty());
    EXPECT_TRUE(again->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty());
    EXPECT_EQ(again->GetMsgsFlags(), flags); // stored, and saved again unchanged
    EXPECT_EQ(again->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    again->CalculateDesign();
    EXPECT_EQ(again->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN), design);
    EXPECT_EQ(again->GetMsgsFlags(), flags);
}

// Each impurity of the brine counts once its box is ticked, also at 0 (the engineer says the
// brine was analysed for it); unticked, whatever value stands in the field counts for nothing.
TEST(CaProject, AnImpurityCountsOnlyWithItsBoxTicked)
{
    struct Case
    {
        const char* key;
        double value;
        bool ticked;
        std::set<int> messages; // of the feed analysis
    };
    const Case cases[] = {
        {"tss", 0.0, true, {0, 1}},        {"tss", 2.0, false, {}},
        {"heavymetals", 0.0, true, {2, 3}}, {"heavymetals", 1.0, false, {}},
        {"hg", 0.0, true, {16}},            {"hg", 0.05, false, {}},
        {"cl.free", 0.0, true, {20}},       {"h2o2", 0.0, true, {21}},
    };
    const std::set<int> impurityMessages = {0, 1, 2, 3, 16, 20, 21};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + (c.ticked ? " ticked" : " unticked"));
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        DetailData* value = p->FindLiquidDetail(wxString("liquid/") + c.key, 1);
        DetailData* ticked = p->FindLiquidDetail(wxString("liquid/") + c.key + ".enabled", 1);
        ASSERT_NE(value, nullptr);
        ASSERT_NE(ticked, nullptr);
        value->SetValue(c.value);
        ticked->SetValue(c.ticked);
        p->CalculateDesign();
        const std::vector<long> flags = p->GetMsgsFlags();
        ASSERT_FALSE(flags.empty());
        std::set<int> active;
        for (int id : impurityMessages)
            if (flags[0] & (1L << id))
                active.insert(id);
        EXPECT_EQ(active, c.messages);
    }
}

TEST(CaProject, AnEmptyConditioningChemicalStopsTheDesignAndKeepsTheLastOneWhole)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0); // below the usual range: the design has messages
    p->CalculateDesign();
    const double cycle = p->GetDouble("project/lz.ca.mg");
    const double regenerant = p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1);
    const ca::CADesign* held = p->GetDesign();
    const std::vector<std::string> messages = p->GetActiveMessages();
    ASSERT_FALSE(messages.empty());
    // The brine changes, the conditioning chemical is emptied at its stock concentration.
    EnterBrine(*p, 8.0, 2.0);
    p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString());
    ASSERT_GT(p->GetDouble("stepcomp/cond.konz.d", 1, -1, -1, 1), 0.0);
    try
    {
        p->CalculateDesign();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Regenerant unknown");
    }
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz.ca.mg"), cycle);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1), regenerant);
    // The project holds the design whose results and messages the pages show: the last one
    // that calculated.
    EXPECT_EQ(p->GetDesign(), held);
    EXPECT_DOUBLE_EQ(p->GetDesign()->GetResult().cycleTimeCaMg, cycle);
    EXPECT_EQ(p->GetActiveMessages(), messages);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty(), false);
}

// A backwash velocity that no bed expansion gives is said among the sequence's messages, the
// ones the window's message list shows for the sequence pages (the pages have no message area).
TEST(CaProject, AnUnsolvedBackwashIsSaidWithTheSequenceMessages)
{
    const std::string remark = "The backwash velocity could not be found from the bed expansion.";
    const auto has = [&](const CAProject& p, int group) {
        const std::vector<std::string> texts = p.GetPageMessages(group);
        return std::find(texts.begin(), texts.end(), remark) != texts.end();
    };
    auto solved = NewProject();
    EnterBrine(*solved, 4.0, 1.0);
    solved->CalculateDesign();
    EXPECT_FALSE(has(*solved, CAG_REGENERATION_SEQUENCE));
    // Resins that do not expand: no velocity lifts the bed into its free-board.
    moduletest::ChangeMasterCatalogue("UPDATE bedexpansion SET a1 = 0 WHERE resin LIKE 'Chelate%'");
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->CalculateDesign();
    EXPECT_TRUE(has(*p, CAG_REGENERATION_SEQUENCE));
    for (int group : {CAG_FEED_ANALYSIS, CAG_PLANT_DESIGN, CAG_RESINS_REGENERANTS, CAG_PLANT_OVERVIEW})
        EXPECT_FALSE(has(*p, group)) << group;
}

// A limit the message checks or the sizing need, missing from the catalogue, stops the design
// and names it: taken as 0, the checks would judge the brine against nothing.
TEST(CaProject, ALimitTheCatalogueLacksStopsTheDesignWithItsName)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    ASSERT_NO_THROW(p->CalculateDesign());
    for (const char* missing : {"sr.warnlevel.high", "temp.standardrange", "bw.temp.standardrange",
                                "qkv.koh.warnlevel.high", "bwfactor.safety"})
    {
        SCOPED_TRACE(missing);
        moduletest::EditedSettings catalogue("CA", [missing](const std::string& name, Setting& row) {
            if (name == missing)
                row = Setting{};
        });
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("The master data lack the chlor-alkali setting \"") + missing + "\".");
        }
    }
    ASSERT_NO_THROW(p->CalculateDesign());
}

// A stored project whose resin the catalogue does not hold (saved under an older catalogue, or
// brought from another installation) opens and designs: the resin the resins page lists first
// stands in (for a project without a resin, the first default one), taken as a change of resin
// (the regenerant and conditioning values become the stand-in's), and every other stored value
// stays. A resin the catalogue holds is kept as stored, even one the brine's temperature rules
// out of the page's list: the page itself replaces that one when it shows it.
TEST(CaProject, AStoredResinTheCatalogueLacksGivesWayToTheListsFirst)
{
    struct Case
    {
        const char* what;
        const char* stored;
        double temperature; // of the brine, degC
        const char* opened;
        const char* process = "CA"; // stored with the project
    };
    const Case cases[] = {
        {"a resin the catalogue holds", "Chelate AMP QKV 1", 60.0, "Chelate AMP QKV 1"},
        {"a resin the temperature rules out", "Chelate AMP QKV 1", 88.0, "Chelate AMP QKV 1"},
        {"a resin the catalogue lacks", "No such resin", 60.0, "Chelate AMP 1"},
        {"a resin of another module", "SAC softening gel 1", 60.0, "Chelate AMP 1"},
        {"a hot brine's resin the catalogue lacks", "No such resin", 88.0, "Chelate AMP 1"},
        {"a brine stored hotter than every resin's limit", "No such resin", 95.0, "Chelate AMP 1"},
        {"no resin", "", 60.0, "Chelate IDA 1"},
        {"a process and a resin the catalogue lacks", "No such resin", 60.0, "Chelate AMP 1", "No such process"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.temperature);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        p->Detail("filter/d", 1, 1).SetValue(1800.0);
        p->Detail("step/wqcamg", 1).SetValue(0.05);
        p->Detail("step/bw.temp", 1).SetValue(35.0);
        p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(150.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        // The design holds the brine within the allowed range; one stored hotter than that comes
        // from a catalogue that allowed more (every resin's limit is at most 90 degC).
        const double allowed = std::min(c.temperature, 90.0);
        ASSERT_DOUBLE_EQ(p->GetLiquidDouble("liquid/temp"), allowed);
        p->FindLiquidDetail("liquid/temp", 1)->SetValue(c.temperature);
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.temperature);
        p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(c.stored));
        p->Detail("step/process", 1).SetValue(wxString(c.process));
        std::unique_ptr<CAProject> r;
        try
        {
            r = Reload(*p);
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "the stored project did not open: " << e.what();
            continue;
        }
        const std::string resin = r->GetText("compcomp/resin.name", 1, 1, 1, 1).utf8_string();
        EXPECT_EQ(resin, c.opened);
        // The design built on opening holds the resin the project shows.
        ASSERT_NE(r->GetDesign(), nullptr);
        const auto& compartments =
            r->GetDesign()->GetSteps().front()->GetFilters().front()->GetCompartments();
        ASSERT_FALSE(compartments.empty());
        EXPECT_EQ(compartments.front()->GetComponents().front()->GetConfig().resinName, c.opened);
        // The resin the catalogue gives for the stand-in: its own regenerant dose; the kept one
        // keeps the dose typed for it.
        const double dose =
            c.opened == std::string(c.stored)
                ? 150.0
                : Settings::GetSetting("CA", "rmb.init", "HCl", c.opened, "-").GetDoubleValue();
        EXPECT_DOUBLE_EQ(r->GetDouble("stepcomp/rmb", 1, -1, -1, 1), dose);
        EXPECT_DOUBLE_EQ(r->GetDouble("project/qbrutto"), 40.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("project/qbrutto.bv"), 20.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("filter/d", 1, 1), 1800.0);
        EXPECT_DOUBLE_EQ(r->GetDouble("step/wqcamg", 1), 0.05);
        EXPECT_DOUBLE_EQ(r->GetDouble("step/bw.temp", 1), 35.0);
        EXPECT_DOUBLE_EQ(r->GetLiquidDouble("liquid/ca.orig"), 4.0);
        EXPECT_DOUBLE_EQ(r->GetLiquidDouble("liquid/temp.orig"), allowed);
        EXPECT_EQ(r->GetProjectData()->GetRegSeqSteps().size(), 9u);
        ASSERT_NO_THROW(r->CalculateDesign());
        EXPECT_EQ(r->GetText("compcomp/resin.name", 1, 1, 1, 1).utf8_string(), c.opened);
        EXPECT_DOUBLE_EQ(r->GetDouble("compcomp/vol", 1, 1, 1, 1), 2000.0);
        EXPECT_GT(r->GetDouble("project/lz.ca.mg"), 0.0);
    }
}

// A stored project that cannot be read is not completed from defaults: Load says it failed and
// lays out no arrangement, loads none of the module's groups and builds no design.
TEST(CaProject, AProjectThatCannotBeReadIsLeftAsItWas)
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    CAProject p(100, 1, 1, 987654, false, LoggerRef());
    p.GetProjectData()->SetModuleType("CA");
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(p.FindDetail("project/qbrutto"), nullptr);
    EXPECT_THROW(p.FindDetail("filter/d", 1, 1), std::out_of_range);
    EXPECT_TRUE(p.GetActiveMessagesFromGroup(1).empty());
    EXPECT_TRUE(p.GetActiveMessages().empty());
}

TEST(CaModule, FactoryNamesTheSixPages)
{
    iex::ca::ca_ProjectPanelFactory factory;
    const std::vector<wxString> expected = {"Feed analysis", "Arrangement", "Resins and regenerants",
                                            "Plant design", "Regeneration sequence", "Plant overview"};
    EXPECT_EQ(factory.getModulePanelNames(), expected);
    EXPECT_EQ(factory.FindPage("feed analysis"), -1);
    EXPECT_EQ(factory.FindPage("Plant design "), -1);
    iex::ca::CAModuleBase module;
    module.DeleteProjectPanelFactory(nullptr);
}

// The regeneration checks of the two resin families run for the catalogue's resins of those
// families: each of messages 29 to 47 is raised by a resin, a regenerant or conditioning chemical
// and its applied concentration. Levels of the catalogue: HCl 4 % to 8 %, NaOH and KOH 3 % to 6 %.
TEST(CaProject, RegenerationChecksOfTheResinFamiliesRaiseTheirMessages)
{
    struct Case
    {
        const char* resin;
        double hcl;         // applied HCl, %
        const char* cond;   // conditioning chemical
        double condPercent; // its applied concentration, %
        std::set<int> messages;
    };
    const Case cases[] = {
        {"Chelate IDA Unigra 1", 3.0, "NaOH", 2.0, {30, 42, 32, 43}},
        {"Chelate IDA Unigra 1", 9.0, "NaOH", 7.0, {31, 42, 33, 43}},
        {"Chelate IDA Unigra 1", 5.0, "KOH", 2.0, {42, 34, 44}},
        {"Chelate IDA Unigra 1", 5.0, "KOH", 7.0, {42, 35, 44}},
        {"Chelate AMP QKV 1", 3.0, "NaOH", 2.0, {29, 36, 45, 38, 46}},
        {"Chelate AMP QKV 1", 9.0, "NaOH", 7.0, {29, 37, 45, 39, 46}},
        {"Chelate AMP QKV 1", 5.0, "KOH", 2.0, {29, 45, 40, 47}},
        {"Chelate AMP QKV 1", 5.0, "KOH", 7.0, {29, 45, 41, 47}},
        {"Chelate IDA 1", 3.0, "NaOH", 2.0, {}},
    };
    std::set<int> raised;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.resin) + " " + c.cond + " " + std::to_string(c.condPercent));
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        ASSERT_FALSE(MasterDatabase::GetResin("CA", c.resin).resin.empty()) << "not in the catalogue";
        p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(c.resin));
        p->Detail("stepcomp/rm", 1, -1, -1, 1).SetValue(wxString("HCl"));
        p->Detail("stepcomp/konz.a1", 1, -1, -1, 1).SetValue(c.hcl);
        p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString(c.cond));
        p->Detail("stepcomp/cond.konz.a1", 1, -1, -1, 1).SetValue(c.condPercent);
        ASSERT_NO_THROW(p->CalculateDesign());
        const std::vector<long> flags = p->GetMsgsFlags();
        ASSERT_EQ(flags.size(), 2u);
        std::set<int> active;
        for (int id = 29; id <= 47; ++id)
            if (flags[static_cast<std::size_t>(id / 32)] & (1L << (id % 32)))
                active.insert(id);
        EXPECT_EQ(active, c.messages);
        raised.insert(active.begin(), active.end());
    }
    for (int id = 29; id <= 47; ++id)
        EXPECT_EQ(raised.count(id), 1u) << "message " << id << " was raised by no case";
}

// The end points' permissible limits are the lowest values the catalogue lets them take (10 ppb
// for each); "Adopt" moves the requested end point onto its limit.
TEST(CaProject, PermissibleEndPointsAreTheLimitsTheRequestedOnesAdopt)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 2.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const struct
    {
        const char* key;
        double start;
        void (CAProject::*adopt)(int);
    } rows[] = {{"step/wqcamg", 20.0, &CAProject::SetHardnessEndPointToMinimum},
                {"step/wqsr", 50.0, &CAProject::SetStrontiumEndPointToMinimum},
                {"step/wqba", 50.0, &CAProject::SetBariumEndPointToMinimum}};
    for (const auto& row : rows)
    {
        EXPECT_DOUBLE_EQ(p->GetDouble(wxString(row.key) + ".info", 1), 10.0) << row.key;
        EXPECT_DOUBLE_EQ(p->GetDouble(row.key, 1), row.start) << row.key;
        ((*p).*row.adopt)(1);
        EXPECT_DOUBLE_EQ(p->GetDouble(row.key, 1), 10.0) << row.key;
    }
    // The limits come back after saving and loading.
    auto r = Reload(*p);
    EXPECT_DOUBLE_EQ(r->GetDouble("step/wqsr.info", 1), 10.0);
    EXPECT_DOUBLE_EQ(r->GetDouble("step/wqsr", 1), 10.0);
}

// Progressive regeneration: the regenerant is split by the first portion, the second injection
// of the sequence is run and carries the second dilution's volume; switched off, the first
// dilution takes all again and the second injection is idle.
TEST(CaProject, ProgressiveRegenerationSplitsTheRegenerantAndOpensTheSecondInjection)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(p->GetProjectData()->GetRegSeqSteps()[3].active);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.a1.portion", 1, -1, -1, 1), 100.0);

    // 120 kg/m3 on 2 m3: 240 kg, 70 % (168 kg) at 5 %, 30 % (72 kg) at 7 %.
    p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(true);
    p->Detail("stepcomp/konz.a1.portion", 1, -1, -1, 1).SetValue(70.0);
    p->Detail("stepcomp/konz.a2", 1, -1, -1, 1).SetValue(7.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->GetDouble("stepcomp/rb1", 1, -1, -1, 1), 168.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/rb2", 1, -1, -1, 1), 72.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/konz.a2.portion", 1, -1, -1, 1), 30.0);
    auto steps = p->GetProjectData()->GetRegSeqSteps();
    ASSERT_EQ(steps[3].type, "REGSEQ_REGEN_2");
    EXPECT_TRUE(steps[3].active);
    EXPECT_GT(steps[3].volume, 0.0);
    EXPECT_NEAR(steps[3].volume, p->GetDouble("stepcomp/vol.a2", 1, -1, -1, 1) / 1000.0, 1e-9);
    EXPECT_FALSE(steps[6].active); // conditioning stays single

    p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->GetDouble("stepcomp/rb1", 1, -1, -1, 1), 240.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/rb2", 1, -1, -1, 1), 0.0, 1e-12);
    steps = p->GetProjectData()->GetRegSeqSteps();
    EXPECT_FALSE(steps[3].active);
    EXPECT_NEAR(steps[3].volume, 0.0, 1e-12);
}

namespace
{

// The regeneration sequence follows the chosen chemicals and the two-dilution switches at every
// design run, through a table of changes on one project (and a project saved and loaded): the
// conditioning steps carry the conditioning chemical, the second regeneration step the
// regenerant, the second steps are on exactly while their switch is; a run with nothing changed
// keeps the steps and the figures as they were; the used media name the chemicals in use.
TEST(CaProject, TheSequenceFollowsTheChosenChemicalsAndSwitchesAtEveryRun)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    struct Case
    {
        const char* what;
        const char* cond;
        bool progressive, condProgressive;
        bool reload = false;
    };
    const Case cases[] = {
        {"new project", "NaOH", false, false},
        {"nothing changed", "NaOH", false, false},
        {"another conditioner", "KOH", false, false},
        {"regenerant in two dilutions", "KOH", true, false},
        {"nothing changed again", "KOH", true, false},
        {"conditioner in two dilutions", "KOH", true, true},
        {"saved and loaded", "KOH", true, true, true},
        {"the first conditioner, single dilutions", "NaOH", false, false},
    };
    std::vector<RegSeqStep> before;
    double cycleBefore = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.reload)
            p = Reload(*p);
        p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString(c.cond));
        p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(c.progressive);
        p->Detail("stepcomp/cond.progressive", 1, -1, -1, 1).SetValue(c.condProgressive);
        ASSERT_NO_THROW(p->CalculateDesign());
        const wxString rm = p->GetText("stepcomp/rm", 1, -1, -1, 1);
        ASSERT_FALSE(rm.empty());
        const std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
        int seen = 0;
        for (const RegSeqStep& s : steps)
        {
            SCOPED_TRACE(s.type);
            if (s.type == "REGSEQ_COND")
                EXPECT_EQ(s.medium, c.cond);
            else if (s.type == "REGSEQ_COND_2")
            {
                EXPECT_EQ(s.medium, c.cond);
                EXPECT_EQ(s.active, c.condProgressive);
            }
            else if (s.type == "REGSEQ_REGEN_2")
            {
                EXPECT_EQ(s.medium, rm.utf8_string());
                EXPECT_EQ(s.active, c.progressive);
            }
            else
                continue;
            ++seen;
        }
        EXPECT_EQ(seen, 3);
        std::set<std::string> media;
        for (const MediumSumsData& m : p->GetRegSeqSums(1, 1, 1, 1))
            media.insert(m.medium.utf8_string());
        EXPECT_EQ(media.count(c.cond), 1u);
        EXPECT_EQ(media.count(rm.utf8_string()), 1u);
        const std::string other = std::string(c.cond) == "NaOH" ? "KOH" : "NaOH";
        EXPECT_EQ(media.count(other), 0u);
        const double cycle = p->GetDouble("project/lz.ca.mg");
        if (std::string(c.what).rfind("nothing changed", 0) == 0)
        {
            ASSERT_EQ(steps.size(), before.size());
            for (std::size_t i = 0; i < steps.size(); ++i)
            {
                EXPECT_EQ(steps[i].type, before[i].type);
                EXPECT_EQ(steps[i].medium, before[i].medium);
                EXPECT_EQ(steps[i].active, before[i].active);
                EXPECT_DOUBLE_EQ(steps[i].velocity, before[i].velocity);
                EXPECT_DOUBLE_EQ(steps[i].volume, before[i].volume);
                EXPECT_DOUBLE_EQ(steps[i].durationMinutes, before[i].durationMinutes);
            }
            EXPECT_DOUBLE_EQ(cycle, cycleBefore);
        }
        before = steps;
        cycleBefore = cycle;
    }
}

} // namespace

namespace
{

// The default sequence is made only for a project that holds no sequence step at all: emptied, the
// project gets the nine default steps at its next run; holding steps (one of any type, or the
// nine), it keeps exactly them.
TEST(CaProject, TheDefaultSequenceIsMadeOnlyWhereNoStepIsHeld)
{
    struct Case
    {
        const char* what;
        int keep; // steps kept of the nine, from the first; -1 keeps all
        std::size_t expected;
    };
    const Case cases[] = {{"all nine held", -1, 9}, {"one step held", 1, 1}, {"two steps held", 2, 2},
                          {"none held", 0, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        std::vector<RegSeqStep> steps = p->GetProjectData()->GetRegSeqSteps();
        ASSERT_EQ(steps.size(), 9u);
        if (c.keep >= 0)
        {
            steps.resize(static_cast<std::size_t>(c.keep));
            if (steps.empty())
                p->GetProjectData()->ClearRegSeqSteps();
            else
                p->GetProjectData()->SaveRegSeqSteps(steps);
        }
        const std::vector<RegSeqStep> held = p->GetProjectData()->GetRegSeqSteps();
        p->CalculateDesign();
        const std::vector<RegSeqStep> after = p->GetProjectData()->GetRegSeqSteps();
        EXPECT_EQ(after.size(), c.expected);
        if (after.size() != c.expected)
            continue;
        if (!held.empty())
            for (std::size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i].type, held[i].type) << i;
        else
        {
            EXPECT_EQ(after.front().type, "REGSEQ_BRINEDISP");
            EXPECT_EQ(after.back().type, "REGSEQ_BRINEINJ");
        }
    }
}

} // namespace

namespace
{

// The sums by medium keep only real media: the "no medium" entry and an empty medium are left
// out, and each store replaces what component (1, 1, 1, 1) held before.
TEST(CaProject, TheSequenceSumsKeepOnlyRealMedia)
{
    struct Case
    {
        const char* what;
        std::map<std::string, double> sums;
        std::map<std::string, double> stored;
    };
    const Case cases[] = {
        {"only the no-medium and the empty entry", {{"REGSEQ_NONE", 1.0}, {"", 2.0}}, {}},
        {"a medium beside them", {{"REGSEQ_NONE", 1.0}, {"", 2.0}, {"HCl", 3.5}}, {{"HCl", 3.5}}},
        {"two media", {{"NaOH", 0.5}, {"REGSEQ_DEMI_WATER", 4.0}}, {{"NaOH", 0.5}, {"REGSEQ_DEMI_WATER", 4.0}}},
    };
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_FALSE(p->GetRegSeqSums(1, 1, 1, 1).empty()) << "the design stored no sums";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        p->SaveRegSeqSums(c.sums);
        std::map<std::string, double> stored;
        for (const MediumSumsData& m : p->GetRegSeqSums(1, 1, 1, 1))
        {
            EXPECT_EQ(m.mediumKey, "regseqsum/medium");
            EXPECT_EQ(m.sumKey, "regseqsum/sum");
            stored[m.medium.utf8_string()] = m.sum;
        }
        EXPECT_EQ(stored, c.stored);
    }
}

} // namespace
