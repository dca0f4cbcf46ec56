// The basic design project through its details: layout, new-project data, a design calculation
// with its stored results, the feed medium, saved hints and warnings, and the module object.
#include <vnmod_bd/BDModule.h>
#include <vnmod_bd/BDProject.h>

#include <ModuleTestSupport.h>

#include <vnproject/groups/IEXProjectData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
    EXPECT_THROW(p->LoadFeedMediumFromDetails(), std::out_of_range);
}

TEST(BdProject, StoredHintsAndWarningsComeBackWithTheProject)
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
    EXPECT_EQ(r->GetMsgsFlags(), flags);
    EXPECT_EQ(r->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_DESIGN), texts);
    r->Detail("compcomp/dp.coef", 1, 1, 1, 1).SetValue(1.0);
    r->Detail("compcomp/edited", 1, 1, 1, 1).SetValue(false);
    r->CalculateDesign();
    EXPECT_EQ(r->GetMsgsFlags()[0], 0L);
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
