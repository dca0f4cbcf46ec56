// The adaptors that build a mixed bed's design from its details: the tree of objects of each
// design kind, the builders a derived adaptor takes over, and the reading rules that decide what
// the design sees.
#include "MbProjectSupport.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBDesignAdaptor.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace
{

using iex::mb::MBProject;

class DesignAdaptor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { mbproj::OpenDatabases(); }
};

struct TreeCase
{
    const char* kind;
    bool silica;
    const std::type_info& design;
    const std::type_info& step;
    const std::type_info& compartment;
    const std::type_info& cation;
    const std::type_info& anion;
};

TEST_F(DesignAdaptor, EachDesignKindBuildsOneStepWithTwoRegenerationsAndTwoResins)
{
    const TreeCase cases[] = {
        {"MB", false, typeid(MBDesign), typeid(MBStep), typeid(MBCompartment), typeid(MBSacComponent),
         typeid(MBSbaComponent)},
        {"MB", true, typeid(MBDesign), typeid(MBStep), typeid(MBCompartment), typeid(MBSacComponent),
         typeid(MBSbaComponentSiO2)},
        {"MBCHECK", false, typeid(MBCheckDesign), typeid(MBCheckStep), typeid(MBCheckCompartment),
         typeid(MBCheckCationComponent), typeid(MBCheckAnionComponent)},
        {"MBCHECK", true, typeid(MBCheckDesign), typeid(MBCheckStep), typeid(MBCheckCompartment),
         typeid(MBCheckCationComponent), typeid(MBCheckAnionComponentSio2)},
    };
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + (c.silica ? " with silica capacity" : ""));
        auto p = mbproj::NewProject(c.kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->Detail("project/nk.use.sio2capacity").SetValue(c.silica);
        std::unique_ptr<MBDesign> design;
        if (std::string(c.kind) == "MBCHECK")
            design = MBCheckDesignAdaptor().CreateDesign(p.get());
        else
            design = MBDesignAdaptor().CreateDesign(p.get());
        ASSERT_TRUE(design);
        EXPECT_EQ(typeid(*design), c.design);
        ASSERT_TRUE(design->HasBed());
        MBStep& step = design->BedStep();
        EXPECT_EQ(typeid(step), c.step);
        ASSERT_EQ(step.GetStepComponents().size(), 2u);
        // Cation resin's regeneration first, then the anion resin's: each its own regenerant.
        EXPECT_EQ(step.GetStepComponents()[0]->GetConfig()->regenerant,
                  p->GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString());
        EXPECT_EQ(step.GetStepComponents()[1]->GetConfig()->regenerant,
                  p->GetText("stepcomp/rm", 1, -1, -1, 2).ToStdString());
        ASSERT_EQ(step.GetFilters().size(), 1u);
        ASSERT_EQ(step.GetFilters()[0]->GetCompartments().size(), 1u);
        MBCompartment& compartment = design->FirstCompartment();
        EXPECT_EQ(typeid(compartment), c.compartment);
        ASSERT_EQ(compartment.GetComponents().size(), 2u);
        EXPECT_EQ(typeid(*compartment.GetComponents()[0]), c.cation);
        EXPECT_EQ(typeid(*compartment.GetComponents()[1]), c.anion);
    }
}

// An adaptor of a module built on the mixed bed: its compartment and resin builders are the ones
// the mixed bed's tree is built with.
class MarkingAdaptor : public MBDesignAdaptor
{
public:
    int compartments = 0;
    int componentLists = 0;

protected:
    void CreateCompartment(MBFilter& filter, MBProject& project, const MBStepConfig& step) override
    {
        ++compartments;
        MBDesignAdaptor::CreateCompartment(filter, project, step);
    }
    void CreateComponents(MBCompartment& compartment, MBProject& project, const MBStepConfig& step) override
    {
        ++componentLists;
        MBDesignAdaptor::CreateComponents(compartment, project, step);
    }
    MBComponentConfig CreateComponentConfig(MBProject& project, int component, const MBStepConfig& step) const override
    {
        MBComponentConfig c = MBDesignAdaptor::CreateComponentConfig(project, component, step);
        c.safetyFactor = 10.0 * component;
        return c;
    }
};

TEST_F(DesignAdaptor, DerivedBuildersTakeTheirPlaceInTheMixedBedsTree)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    MarkingAdaptor adaptor;
    std::unique_ptr<MBDesign> design = adaptor.CreateDesign(p.get());
    EXPECT_EQ(adaptor.compartments, 1);
    EXPECT_EQ(adaptor.componentLists, 1);
    auto& components = design->FirstCompartment().GetComponents();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_DOUBLE_EQ(components[0]->GetConfig().safetyFactor, 10.0);
    EXPECT_DOUBLE_EQ(components[1]->GetConfig().safetyFactor, 20.0);
}

TEST_F(DesignAdaptor, AGivenGrossFlowIsSeenByOneDesignOnly)
{
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        auto p = mbproj::NewProject(kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->Detail("project/qbrutto").SetValue(60.0);
        p->Detail("project/qbrutto").SetChanged(true);
        auto build = [&]() -> std::unique_ptr<MBDesign> {
            if (std::string(kind) == "MBCHECK")
                return MBCheckDesignAdaptor().CreateDesign(p.get());
            return MBDesignAdaptor().CreateDesign(p.get());
        };
        auto first = build();
        EXPECT_FALSE(first->GetConfig().grossFlow.notGiven);
        EXPECT_DOUBLE_EQ(first->GetConfig().grossFlow.value, 60.0);
        auto second = build();
        EXPECT_TRUE(second->GetConfig().grossFlow.notGiven);
    }
}

// A blank resin name is no choice: a new bed takes the catalogue's default resin of its kind, the
// check of an installed bed calculates with the name it was given.
TEST_F(DesignAdaptor, ABlankResinNameIsTheDefaultResinOfANewBedOnly)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    const std::string cation = p->GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
    ASSERT_FALSE(cation.empty());
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString("   "));
    std::unique_ptr<MBDesign> design = MBDesignAdaptor().CreateDesign(p.get());
    EXPECT_FALSE(design->FirstCompartment().GetComponents()[0]->GetConfig().resinName.empty());
    EXPECT_NE(design->FirstCompartment().GetComponents()[0]->GetConfig().resinName, "   ");
    // The detail keeps what was typed.
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), wxString("   "));

    auto check = mbproj::NewProject("MBCHECK");
    mbproj::EnterTwoBedWater(*check, 50.0, 168.0);
    check->Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString(""));
    std::unique_ptr<MBCheckDesign> rated = MBCheckDesignAdaptor().CreateDesign(check.get());
    const MBComponentConfig& anion = rated->FirstCompartment().GetComponents()[1]->GetConfig();
    EXPECT_TRUE(anion.resinName.empty());
    EXPECT_DOUBLE_EQ(anion.safetyFactor, 1.0);
    EXPECT_FALSE(anion.bedExpansion);
}

// A regeneration in one dilution doses all of the regenerant at the first concentration: a
// second dilution left in the details (as a new arrangement stores the catalogue's) changes
// nothing, so the design does not depend on whether the resins page was opened first.
TEST_F(DesignAdaptor, OneDilutionIgnoresASecondDilutionLeftInTheDetails)
{
    auto tidy = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*tidy, 50.0, 168.0);
    ASSERT_FALSE(tidy->GetBool("stepcomp/progressive", 1, -1, -1, 1));
    tidy->Detail("stepcomp/konz.a2", 1, -1, -1, 1).SetValue(0.0);
    tidy->Detail("stepcomp/konz.a1.portion", 1, -1, -1, 1).SetValue(100.0);
    tidy->CalculateDesign();

    auto left = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*left, 50.0, 168.0);
    left->Detail("stepcomp/konz.a2", 1, -1, -1, 1).SetValue(5.0);
    left->Detail("stepcomp/konz.a1.portion", 1, -1, -1, 1).SetValue(40.0);
    left->CalculateDesign();
    std::unique_ptr<MBDesign> design = MBDesignAdaptor().CreateDesign(left.get());
    const auto& regeneration = *design->BedStep().GetStepComponent(1).GetConfig();
    EXPECT_DOUBLE_EQ(regeneration.portion1, 100.0);
    EXPECT_DOUBLE_EQ(regeneration.portion2, 0.0);
    EXPECT_DOUBLE_EQ(regeneration.concentration2, 0.0);
    for (const char* key : {"stepcomp/vol.a1", "stepcomp/vol.a2", "stepcomp/vol.d1", "stepcomp/rb1", "stepcomp/rb2",
                            "stepcomp/konz.a2.portion", "stepcomp/t.in1"})
        EXPECT_DOUBLE_EQ(left->GetDouble(key, 1, -1, -1, 1), tidy->GetDouble(key, 1, -1, -1, 1)) << key;
    // What was stored stays as stored: the design reads it, it does not tidy it.
    EXPECT_DOUBLE_EQ(left->GetDouble("stepcomp/konz.a2", 1, -1, -1, 1), 5.0);
}

} // namespace
