// The adaptors that build a mixed bed's design from its details: the tree of objects of each
// design kind, the builders a derived adaptor takes over, and the reading rules that decide what
// the design sees.
#include "MbProjectSupport.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBDesignAdaptor.h>
#include <vnmod_mb/MBProject.h>

#include <vncore/KeptMasterCatalogue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using iex::mb::MBProject;

class DesignAdaptor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { mbproj::OpenDatabases(); }
};

// The plain ion-exchange step every design kind has first, and the first compartment's
// configuration and resins' configurations.
IEXStep& FirstStep(IEXDesign& design)
{
    if (auto* bed = dynamic_cast<MBDesign*>(&design))
        return bed->BedStep();
    return dynamic_cast<RTUMBDesign&>(design).GetStep(1);
}

const MBCompartmentConfig& FirstCompartmentConfig(IEXDesign& design)
{
    if (auto* bed = dynamic_cast<MBDesign*>(&design))
        return bed->FirstCompartment().GetConfig();
    return dynamic_cast<RTUMBDesign&>(design).FirstCompartment().GetConfig();
}

std::vector<const IEXComponentConfig*> ResinConfigs(IEXDesign& design)
{
    std::vector<const IEXComponentConfig*> list;
    if (auto* bed = dynamic_cast<MBDesign*>(&design))
        for (const auto& k : bed->FirstCompartment().GetComponents())
            list.push_back(&k->GetConfig());
    else
        for (const auto& k : dynamic_cast<RTUMBDesign&>(design).FirstCompartment().GetComponents())
            list.push_back(&k->GetConfig());
    return list;
}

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

// The ready-to-use unit runs on the plain ion-exchange step, step component and filter, with its
// own compartment and resin on its own records; the design result is the plain one.
TEST_F(DesignAdaptor, AReadyToUseUnitIsBuiltOnThePlainIonExchangeStepAndFilter)
{
    auto p = mbproj::NewProject("RTUMB");
    mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
    std::unique_ptr<IEXDesign> built = CreateMixedBedDesign(*p);
    ASSERT_TRUE(built);
    EXPECT_EQ(typeid(*built), typeid(RTUMBDesign));
    auto& design = dynamic_cast<RTUMBDesign&>(*built);
    EXPECT_EQ(typeid(design.GetConfig()), typeid(RTUMBConfig));
    EXPECT_EQ(typeid(design.GetResult()), typeid(IEXDesignResult));
    ASSERT_EQ(design.GetStepCount(), 1u);
    IEXStep& step = design.GetStep(1);
    EXPECT_EQ(typeid(step), typeid(IEXStep));
    EXPECT_EQ(typeid(step.GetConfig()), typeid(IEXStepConfig));
    EXPECT_EQ(typeid(step.GetResult()), typeid(IEXStepResult));
    ASSERT_EQ(step.GetStepComponentCount(), 1u);
    EXPECT_EQ(typeid(step.GetStepComponent(1)), typeid(IEXStepComponent));
    EXPECT_EQ(typeid(*step.GetStepComponent(1).GetConfig()), typeid(IEXStepComponentConfig));
    ASSERT_EQ(step.GetFilterCount(), 1u);
    IEXFilter& filter = step.GetFilter(1);
    EXPECT_EQ(typeid(filter), typeid(IEXFilter));
    ASSERT_EQ(filter.GetCompartmentCount(), 1u);
    EXPECT_EQ(typeid(filter.GetCompartment(1)), typeid(RTUMBCompartment));
    RTUMBCompartment& compartment = design.FirstCompartment();
    EXPECT_EQ(typeid(compartment.GetConfig()), typeid(RTUMBCompartmentConfig));
    EXPECT_EQ(typeid(compartment.GetResult()), typeid(RTUMBCompartmentResult));
    ASSERT_EQ(compartment.GetComponents().size(), 1u);
    const RTUMBComponent& charge = compartment.GetComponent(1);
    EXPECT_EQ(typeid(charge.GetConfig()), typeid(RTUMBComponentConfig));
    EXPECT_EQ(typeid(charge.GetResult()), typeid(RTUMBComponentResult));
    // The step copied its end points into its result when it was built, the filter its vessel.
    EXPECT_DOUBLE_EQ(step.GetResult().resistivityEndPoint, step.GetConfig().resistivityEndPoint);
    EXPECT_DOUBLE_EQ(step.GetResult().silicaReference, step.GetConfig().silicaReference);
    EXPECT_DOUBLE_EQ(filter.GetResult()->maximumVelocity, filter.GetConfig()->initialVelocity);
    // The unit's design has its own message manager, which the project reports from.
    auto calculated = mbproj::NewProject("RTUMB");
    mbproj::EnterTwoBedWater(*calculated, 5.0, 240.0);
    calculated->CalculateDesign();
    EXPECT_EQ(calculated->GetDesign(), nullptr);
    EXPECT_EQ(calculated->GetMessagesBitFlags().size(), 1u);
    calculated->SetMessage(MBM_DIMENSIONING_19, true);
    EXPECT_EQ(calculated->GetMessagesBitFlags().at(0) >> MBM_DIMENSIONING_19 & 1L, 1L);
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
    // A volume typed for the installed bed before its resin is chosen is not read.
    for (int resin : {1, 2})
        check->Detail("compcomp/vol", 1, 1, 1, resin).SetValue(500.0);
    std::unique_ptr<MBCheckDesign> rated = MBCheckDesignAdaptor().CreateDesign(check.get());
    const MBComponentConfig& anion = rated->FirstCompartment().GetComponents()[1]->GetConfig();
    EXPECT_TRUE(anion.resinName.empty());
    EXPECT_TRUE(anion.resinType.empty());
    EXPECT_DOUBLE_EQ(anion.installedVolume, 0.0);
    EXPECT_DOUBLE_EQ(anion.safetyFactor, 1.0);
    EXPECT_FALSE(anion.bedExpansion);
    // The check then says which input is missing: the resin's volume, not its capacity.
    try
    {
        check->CalculateDesign();
        ADD_FAILURE() << "a check without the anion resin ran";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "The installed volume of the resin \"\" must be above zero for a check.");
    }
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

// End points left open (0) take the catalogue's values: those of a regenerated bed (process "-")
// for a new bed, those the rental unit is supplied for (process "RTUMB") for a ready-to-use unit,
// where the one resin charge also stands for the silica end point. Every flag used is cleared.
TEST_F(DesignAdaptor, EndPointsLeftOpenTakeTheCataloguesValuesOfTheDesignKind)
{
    struct Case
    {
        const char* kind;
        const char* process;
        const char* stepType;
        int silicaResin; // the component whose resin keys the silica default
    } const cases[] = {{"MB", "-", "MB", 2}, {"RTUMB", "RTUMB", "RTU-MB", 1}};
    const char* keys[] = {"step/wqws", "step/wqlf", "step/wqws.info", "step/wqlf.info", "step/wqsio2",
                          "step/wqsio2.info"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto p = mbproj::NewProject(c.kind);
        mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
        for (const char* key : keys)
        {
            p->Detail(key, 1).SetValue(0.0);
            p->Detail(key, 1).SetNeedsInit(true);
        }
        const std::string cation = p->GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
        const std::string silicaResin = p->GetText("compcomp/resin.name", 1, 1, 1, c.silicaResin).ToStdString();
        const double ws = p->Setting("wqws.init", "-", cation, c.process);
        const double lf = p->Setting("wqlf.init", "-", "-", c.process);
        const double sio2 = p->Setting("wqsio2.init", "-", silicaResin, c.process);
        ASSERT_GT(ws, 0.0);
        ASSERT_GT(lf, 0.0);
        ASSERT_GT(sio2, 0.0);
        std::unique_ptr<IEXDesign> design = CreateMixedBedDesign(*p);
        const IEXStepConfig& s = FirstStep(*design).GetConfig();
        EXPECT_EQ(s.stepType, c.stepType);
        EXPECT_DOUBLE_EQ(s.resistivityReference, ws);
        EXPECT_DOUBLE_EQ(s.conductivityReference, 1.0 / ws);
        EXPECT_DOUBLE_EQ(s.conductivityEndPoint, lf);
        EXPECT_DOUBLE_EQ(s.resistivityEndPoint, 1.0 / lf);
        EXPECT_DOUBLE_EQ(s.silicaEndPoint, sio2);
        EXPECT_DOUBLE_EQ(s.silicaReference, sio2);
        for (const char* key : keys)
        {
            EXPECT_FALSE(p->Detail(key, 1).NeedsInit()) << key;
            // The substitute is what the design works with; the detail is not written here.
            EXPECT_DOUBLE_EQ(p->GetDouble(key, 1), 0.0) << key;
        }
    }
    // The unit's own rows differ from a regenerated bed's: the test above tells them apart.
    auto rtu = mbproj::NewProject("RTUMB");
    EXPECT_NE(rtu->Setting("wqlf.init", "-", "-", "RTUMB"), rtu->Setting("wqlf.init"));
}

// A resin without a resistivity row of its own gives a resistivity reference of 0 and then a
// conductivity reference of 0, not a division by zero.
TEST_F(DesignAdaptor, AResinWithoutAResistivityDefaultGivesNoConductivityReference)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    const std::string other = "MB ready mix 1";
    ASSERT_DOUBLE_EQ(p->Setting("wqws.init", "-", other), 0.0);
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(other));
    p->Detail("step/wqws.info", 1).SetValue(0.0);
    p->Detail("step/wqlf.info", 1).SetNeedsInit(true);
    std::unique_ptr<MBDesign> design = MBDesignAdaptor().CreateDesign(p.get());
    const MBStepConfig& s = design->BedStep().GetConfig();
    EXPECT_DOUBLE_EQ(s.resistivityReference, 0.0);
    EXPECT_DOUBLE_EQ(s.conductivityReference, 0.0);
}

// The permissible conductivity is the reciprocal of the resistivity reference, as the page shows
// it, even where an older file stores another one.
TEST_F(DesignAdaptor, AnOutOfStepStoredConductivityLimitIsNotTheOneRatedAgainst)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    p->Detail("step/wqws.info", 1).SetValue(8.0);
    p->Detail("step/wqlf.info", 1).SetValue(0.5); // 1 / 8 is 0.125
    std::unique_ptr<MBDesign> design = MBDesignAdaptor().CreateDesign(p.get());
    EXPECT_DOUBLE_EQ(design->BedStep().GetConfig().conductivityReference, 0.125);
}

// The ready-to-use unit without a resin named: its end points still default from the catalogue's
// cation resin of a mixed bed, its resin charge keeps every default.
TEST_F(DesignAdaptor, AReadyToUseUnitWithoutResinKeepsTheChargesDefaults)
{
    auto p = mbproj::NewProject("RTUMB");
    mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(""));
    p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(1.3);
    p->Detail("step/wqws.info", 1).SetValue(0.0);
    const std::string fallback = KeptMasterCatalogue::GetDefaultResin(p->GetModuleType(), "MB", "C", "SAC");
    ASSERT_FALSE(fallback.empty());
    std::unique_ptr<IEXDesign> design = CreateMixedBedDesign(*p);
    EXPECT_DOUBLE_EQ(FirstStep(*design).GetConfig().resistivityReference,
                     p->Setting("wqws.init", "-", fallback, "RTUMB"));
    const auto charge = ResinConfigs(*design);
    ASSERT_EQ(charge.size(), 1u);
    const IEXComponentConfig& k = *charge[0];
    EXPECT_TRUE(k.resinName.empty());
    EXPECT_TRUE(k.resinType.empty());
    EXPECT_DOUBLE_EQ(k.safetyFactor, 1.0);
    EXPECT_DOUBLE_EQ(k.swelling, 0.0);
    EXPECT_TRUE(k.capacityModel.GetParameters().empty());
    EXPECT_FALSE(k.bedExpansion);
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), wxString(""));
}

// A rental vessel is unlined and its wall is the table's for its size, whatever wall or lining
// the details hold; one regenerant entry, empty; no freeboard and one resin.
TEST_F(DesignAdaptor, AReadyToUseVesselTakesNoWallOrLiningFromTheDetails)
{
    auto p = mbproj::NewProject("RTUMB");
    mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
    p->Detail("filter/d", 1, 1).SetValue(600.0);
    p->Detail("filter/ds", 1, 1).SetValue(40.0);
    p->Detail("filter/ds.gum", 1, 1).SetValue(10.0);
    p->Detail("compartment/h.fb.ratio.in", 1, 1, 1).SetValue(0.8);
    std::unique_ptr<IEXDesign> design = CreateMixedBedDesign(*p);
    IEXStep& step = FirstStep(*design);
    const IEXFilterConfig& f = *step.GetFilter(1).GetConfig();
    EXPECT_DOUBLE_EQ(f.diameter, 600.0);
    EXPECT_DOUBLE_EQ(f.liningThickness, 0.0);
    EXPECT_DOUBLE_EQ(f.wallThickness, f.wallThicknessTable.GetValue(600.0));
    EXPECT_NE(f.wallThickness, 40.0);
    // The diameter rules of the regenerated bed (process "-"), not the rental rows.
    EXPECT_DOUBLE_EQ(f.initialVelocity, p->Setting("v.max.init"));
    EXPECT_DOUBLE_EQ(f.diameterRange.minimum, p->GetSetting("d.limit").GetMinValue());
    EXPECT_DOUBLE_EQ(f.diameterRange.maximum, p->GetSetting("d.limit").GetMaxValue());
    ASSERT_EQ(step.GetStepComponentCount(), 1u);
    EXPECT_TRUE(step.GetStepComponent(1).GetConfig()->regenerant.empty());
    const MBCompartmentConfig& cc = FirstCompartmentConfig(*design);
    EXPECT_DOUBLE_EQ(cc.freeboardRatio, 0.0);
    EXPECT_DOUBLE_EQ(cc.ratioSacSba, 0.0);
    EXPECT_DOUBLE_EQ(cc.bedHeightMax, p->Setting("sh.max.limit"));
}

// The ready-to-use unit writes its end points, vessel, bed and resin charge only: freeboard,
// inert resin, theoretical capacity, swelling, costs and the polisher's record of a sized vessel
// keep what they held; the conductivity
// end point is no longer marked as typed once the design has taken it.
TEST_F(DesignAdaptor, AReadyToUseUnitWritesOnlyItsOwnResults)
{
    auto p = mbproj::NewProject("RTUMB");
    mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
    struct Kept
    {
        const char* key;
        int s, f, c, k;
        double value;
    } const kept[] = {{"compartment/h.fb", 1, 1, 1, -1, 123.0},       {"compartment/h.fb.ratio", 1, 1, 1, -1, 0.45},
                      {"compartment/vol.inert", 1, 1, 1, -1, 7.0},    {"compcomp/nk.theoretical", 1, 1, 1, 1, 9.0},
                      {"compcomp/sr", 1, 1, 1, 1, 3.0},               {"cost/cost.npv", -1, -1, -1, -1, 11.0},
                      {"cost/system.watercost", -1, -1, -1, -1, 0.25}, {"filter/d.calculated", 1, 1, -1, -1, 5.0}};
    for (const Kept& k : kept)
    {
        ASSERT_NE(p->FindDetail(k.key, k.s, k.f, k.c, k.k), nullptr) << k.key;
        p->Detail(k.key, k.s, k.f, k.c, k.k).SetValue(k.value);
    }
    p->Detail("step/wqlf", 1).SetValue(0.1);
    p->Detail("step/wqlf", 1).SetChanged(true);
    p->CalculateDesign();
    ASSERT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
    ASSERT_GT(p->GetDouble("compartment/h.cyl", 1, 1, 1), 0.0);
    for (const Kept& k : kept)
        EXPECT_DOUBLE_EQ(p->GetDouble(k.key, k.s, k.f, k.c, k.k), k.value) << k.key;
    EXPECT_FALSE(p->Detail("step/wqlf", 1).HasChanged());
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", 1), 0.1);
    // The unit has no checks after its calculation, not even the standing hint of a new bed.
    EXPECT_EQ(p->GetMessagesBitFlags().at(0) >> MBM_DIMENSIONING_19 & 1L, 0L);
}

// The writers fill the details the project has and create none: a project without a message-flag
// detail still takes the design's results, whatever the kind; with one flag word the second
// detail is left alone. The missing detail is logged, and it is the only one: every other detail
// the design reads or writes is in the module's detail set.
TEST_F(DesignAdaptor, ResultsGoIntoTheDetailsTheProjectHasOnly)
{
    struct Lines : ILogger
    {
        void Log(const std::string& message, const LogSource&) override { lines.push_back(message); }
        std::vector<std::string> lines;
    };
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        Lines log;
        auto p = mbproj::NewProject(kind, LoggerRef(&log));
        mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
        if (std::string(kind) == "MBCHECK")
            for (int k = 1; k <= 2; ++k)
                p->Detail("compcomp/vol", 1, 1, 1, k).SetValue(500.0);
        ASSERT_TRUE(p->GetProjectData()->GetDetails().RemoveDetail("project/msg.flags.1"));
        p->Detail("project/msg.flags.2").SetValue(77L);
        p->Detail("step/wqlf", 1).SetChanged(true);
        log.lines.clear();
        ASSERT_NO_THROW(p->CalculateDesign());
        // Looked up where another module's detail set has them: the summary water on the project,
        // the fourth and fifth regenerant prices, the polisher's regenerant as delivered.
        const char* elsewhere[] = {"Detail: liquid/", "Detail: cost/op.name.regen", "Detail: cost/op.cost.regen",
                                   "Detail: stepcomp/rb.delivered "};
        std::vector<std::string> missing;
        for (const std::string& line : log.lines)
            if (line.find("doesn't exist") != std::string::npos &&
                std::none_of(std::begin(elsewhere), std::end(elsewhere),
                             [&](const char* start) { return line.rfind(start, 0) == 0; }))
                missing.push_back(line);
        EXPECT_EQ(missing, std::vector<std::string>{"Detail: project/msg.flags.1 doesn't exist."});
        log.lines.clear();
        EXPECT_EQ(p->FindDetail("project/msg.flags.1"), nullptr);
        // The module's messages fill one word: the second keeps what it held.
        ASSERT_EQ(p->GetMessagesBitFlags().size(), 1u);
        EXPECT_EQ(p->Detail("project/msg.flags.2").GetLongValue(), 77L);
        EXPECT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_GT(p->GetDouble("filter/d", 1, 1), 0.0);
        EXPECT_FALSE(p->Detail("step/wqlf", 1).HasChanged());
    }
}

// The bed's cylinder and the resin volumes are rounded in the project's system of units; the
// vessel diameter always in the metric steps, for a new bed as for a ready-to-use unit.
TEST_F(DesignAdaptor, OnlyTheBedAndResinRoundingFollowTheProjectsSystem)
{
    for (const char* kind : {"MB", "RTUMB"})
        for (const char* system : {"iso", "us"})
        {
            SCOPED_TRACE(std::string(kind) + " " + system);
            auto p = mbproj::NewProject(kind);
            mbproj::EnterTwoBedWater(*p, 20.0, 168.0);
            p->ChangeRoundSystem(system);
            const double cylinder = p->Setting(std::string("h.cyl.round.") + system);
            const double volume = p->Setting(std::string("vol.round.") + system);
            ASSERT_GT(cylinder, 0.0);
            ASSERT_GT(volume, 0.0);
            std::unique_ptr<IEXDesign> design = CreateMixedBedDesign(*p);
            EXPECT_DOUBLE_EQ(FirstCompartmentConfig(*design).cylinderRoundingStep, cylinder);
            for (const IEXComponentConfig* k : ResinConfigs(*design))
                EXPECT_DOUBLE_EQ(k->volumeRoundingStep, volume);
            const IEXFilterConfig& f = *FirstStep(*design).GetFilter(1).GetConfig();
            EXPECT_DOUBLE_EQ(f.diameterRoundingStep, p->Setting("d.round.iso"));
            EXPECT_DOUBLE_EQ(f.diameterRoundingStep2, p->Setting("d.round2.iso"));
        }
}

} // namespace

// The vessel's wall thickness is read between the points of the catalogue's table "d.wall" (0 mm:
// 5 mm, 1000 mm: 8 mm, 2000 mm: 10 mm, 3000 mm: 12 mm) and held at its ends: a 1500 mm vessel has a
// 9 mm wall, a design's sized vessel and a rental unit's given one alike.
TEST_F(DesignAdaptor, TheWallThicknessIsInterpolatedBetweenTheTablesDiameters)
{
    for (const char* kind : {"MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        auto p = mbproj::NewProject(kind);
        mbproj::EnterTwoBedWater(*p, 5.0, 240.0);
        p->Detail("filter/d", 1, 1).SetValue(1500.0);
        std::unique_ptr<IEXDesign> design = CreateMixedBedDesign(*p);
        const IEXFilterConfig& f = *FirstStep(*design).GetFilter(1).GetConfig();
        const std::pair<double, double> walls[] = {{1500.0, 9.0}, {500.0, 6.5}, {2000.0, 10.0}, {3500.0, 12.0}, {-1.0, 5.0}};
        for (const auto& [diameter, wall] : walls)
            EXPECT_DOUBLE_EQ(f.wallThicknessTable.GetValue(diameter), wall) << diameter;
        if (std::string(kind) == "RTUMB")
        {
            EXPECT_DOUBLE_EQ(f.wallThickness, 9.0);
        }
    }
}
