// The polisher's design: the tree of its primary filter and mixed bed, their records, the bed's
// compartment and resins and what the primary filter hands the bed.
#include "PolisherTestSupport.h"

namespace
{

TEST(CpMixedBedStep, PrimaryLeakageSetsTheShareOfTheCationsTheBedSees)
{
    struct Case
    {
        double percent, share;
    };
    const Case cases[] = {{2.0, 0.02}, {0.0, 0.0}, {100.0, 1.0}, {150.0, 1.0}, {-5.0, 0.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        auto config = std::make_shared<iex::cp::CPMBStepConfig>();
        config->runTime = 168.0;
        iex::cp::CPMBStep step(config, std::make_shared<iex::cp::CPMBStepResult>());
        auto filter = std::make_shared<MBFilter>(std::make_shared<IEXFilterConfig>(), std::make_shared<IEXFilterResult>());
        filter->GetCompartments().push_back(
            std::make_shared<MBCompartment>(std::make_shared<MBCompartmentConfig>(), std::make_shared<MBCompartmentResult>()));
        auto resin = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        filter->FirstCompartment().GetComponents().push_back(std::make_shared<iex::cp::CPMBSacComponent>(resin));
        step.AddFilter(filter);
        step.SetPrimaryCationLeakage(c.percent);
        EXPECT_DOUBLE_EQ(resin->primaryLeakageMax, 100.0 * c.share); // the bed's cation resin keeps it too
        EXPECT_DOUBLE_EQ(step.CationShare(), c.share);
        EXPECT_DOUBLE_EQ(step.GetCPConfig().primaryLeakageMax, 100.0 * c.share);
        EXPECT_DOUBLE_EQ(filter->FirstCompartment().GetConfig().cationLoadFactor, c.share);
        step.SetStepGrossWater(300.0);
        EXPECT_DOUBLE_EQ(step.GetCPResult().throughputVolume, 50400.0);
    }
}

// The polisher's design carries the primary filter as a step of its own, sized at the bed's
// gross flow and over the bed's run time (300 m3/h x 168 h = 50 400 m3) unless it has its own,
// on the condensate the design prepared; without the filter the step stands there uncalculated.
TEST(CpDesign, RunsThePrimaryFilterAndTheCoupledMixedBed)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->GetCPConfig().usePrimaryCation);
    iex::cp::CPPrimSacStep* primary = design->GetPrimaryStep();
    ASSERT_NE(primary, nullptr);
    EXPECT_NEAR(primary->GetResult().throughputVolume, 50400.0, 1e-6);
    EXPECT_DOUBLE_EQ(primary->GetResult().filter.resinVolume, p->GetPrimaryResult().resinVolume);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol"), p->GetPrimaryResult().resinVolume);
    // The step keeps the vessel and the resin it was sized with.
    ASSERT_NE(primary->GetPrimSacComponent(), nullptr);
    ASSERT_NE(primary->GetPrimSacFilter(), nullptr);
    EXPECT_DOUBLE_EQ(primary->GetPrimSacComponent()->GetResult().volumeTotal,
                     p->PrimaryDouble("compcomp/vol"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacComponent()->GetResult().operatingCapacity, p->PrimaryDouble("compcomp/nk"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacFilter()->GetPrimSacResult().diameter, p->PrimaryDouble("filter/d"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacFilter()->GetPrimSacResult().cylinderHeight, p->PrimaryDouble("compartment/h.cyl"));
    // The condensate's cations as the design saw them (meq/l): those the project stored.
    EXPECT_DOUBLE_EQ(primary->GetFilterInput().cationLoad, p->CationLoad());
    EXPECT_GT(p->CationLoad(), 0.0);
    // Step 1 of the design's step list is the primary filter's, step 2 the bed.
    ASSERT_EQ(design->GetMBStepCount(), 2u);
    EXPECT_EQ(&design->GetStep(1), primary);
    // It is an ion-exchange step on its own records, not a mixed-bed step; its filter is the
    // vessel it was sized in.
    IEXStep& first = design->GetStep(1);
    EXPECT_NE(dynamic_cast<iex::cp::CPPrimSacStepConfig*>(&first.GetConfig()), nullptr);
    EXPECT_NE(dynamic_cast<const iex::cp::CPPrimSacStepResult*>(&std::as_const(first).GetResult()), nullptr);
    EXPECT_THROW(design->GetMBStep(1), std::bad_cast);
    ASSERT_EQ(first.GetFilterCount(), 1u);
    EXPECT_EQ(&first.GetFilter(1), primary->GetPrimSacFilter());
    EXPECT_THROW(first.GetFilter(2), std::out_of_range);
    EXPECT_EQ(design->GetStep(2).GetFilterCount(), 1u);
    auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetMBStep(2));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(&design->BedStep(), bed);
    EXPECT_NEAR(bed->GetCPResult().throughputVolume, 50400.0, 1e-6); // 300 m3/h x 168 h
    EXPECT_DOUBLE_EQ(bed->GetCPConfig().primaryLeakageMax, p->PrimaryDouble("step/leakage.max"));

    // Its own run time: 250 h.
    p->PrimaryDetail("step/lz")->SetValue(250.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    EXPECT_NEAR(design->GetPrimaryStep()->GetResult().throughputVolume, 75000.0, 1e-6);

    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(design->GetCPConfig().usePrimaryCation);
    // The filter's tree still stands ahead of the bed, and nothing calculated it.
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    ASSERT_EQ(design->GetMBStepCount(), 2u);
    EXPECT_EQ(&design->GetStep(1), design->GetPrimaryStep());
    EXPECT_EQ(design->GetPrimaryStep()->GetResult().throughputVolume, 0.0);
    ASSERT_EQ(design->GetStep(1).GetFilterCount(), 1u);
    ASSERT_NE(design->GetPrimaryStep()->GetPrimSacComponent(), nullptr);
    EXPECT_EQ(design->GetPrimaryStep()->GetPrimSacComponent()->GetResult().volumeTotal, 0.0);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBStep*>(&design->BedStep()), nullptr);
    EXPECT_DOUBLE_EQ(p->GetPrimaryResult().resinVolume, 0.0);
}

// The polisher's records extend the ion-exchange base records and the mixed bed's by their few
// values, start from the base's defaults, and copy every added value.
TEST(CpDesign, RecordsExtendTheirBaseRecordsAndCopyTheirValues)
{
    using namespace iex::cp;
    static_assert(std::is_base_of_v<MBConfig, CPConfig>);
    static_assert(std::is_base_of_v<IEXConfig, MBConfig>);
    static_assert(std::is_base_of_v<MBStepConfig, CPMBStepConfig>);
    static_assert(std::is_base_of_v<IEXStepConfig, MBStepConfig>);
    static_assert(std::is_base_of_v<MBStepResult, CPMBStepResult>);
    static_assert(std::is_base_of_v<IEXStepResult, MBStepResult>);
    static_assert(std::is_base_of_v<IEXStepConfig, CPPrimSacStepConfig>);
    static_assert(!std::is_base_of_v<MBStepConfig, CPPrimSacStepConfig>);
    static_assert(std::is_base_of_v<IEXStepResult, CPPrimSacStepResult>);
    static_assert(!std::is_base_of_v<MBStepResult, CPPrimSacStepResult>);
    static_assert(std::is_base_of_v<MBCompartmentConfig, CPMBCompartmentConfig>);
    static_assert(std::is_base_of_v<MBCompartmentResult, CPMBCompartmentResult>);
    static_assert(std::is_base_of_v<MBComponentConfig, CPMBSacComponentConfig>);
    static_assert(std::is_base_of_v<IEXComponentConfig, MBComponentConfig>);
    static_assert(std::is_base_of_v<MBComponentResult, CPMBSacComponentResult>);
    static_assert(std::is_base_of_v<MBComponentConfig, CPMBSbaComponentConfig>);
    static_assert(std::is_base_of_v<MBComponentResult, CPMBSbaComponentResult>);
    static_assert(std::is_base_of_v<IEXFilterConfig, CPPrimSacFilterConfig>);
    static_assert(std::is_base_of_v<IEXFilterResult, CPPrimSacFilterResult>);
    static_assert(std::is_base_of_v<IEXComponentConfig, CPPrimSacComponentConfig>);
    static_assert(std::is_base_of_v<IEXCompartmentConfig, MBCompartmentConfig>);
    static_assert(std::is_base_of_v<IEXCompartmentResult, MBCompartmentResult>);
    static_assert(std::is_base_of_v<IEXComponentResult, MBComponentResult>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, MbComponentCalculateInput>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, CPMbSacComponentCalculateInput>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, CPMbSbaComponentCalculateInput>);
    static_assert(!std::is_base_of_v<MbComponentCalculateInput, CPMbSacComponentCalculateInput>);
    static_assert(!std::is_base_of_v<MbComponentCalculateInput, CPMbSbaComponentCalculateInput>);
    static_assert(std::has_virtual_destructor_v<IEXCompartmentConfig> &&
                  std::has_virtual_destructor_v<IEXCompartmentResult> &&
                  std::has_virtual_destructor_v<IEXComponentResult> &&
                  std::has_virtual_destructor_v<IEXComponent::IEXComponentCalculateInput>);
    static_assert(std::has_virtual_destructor_v<CPPrimSacStepConfig> &&
                  std::has_virtual_destructor_v<CPPrimSacStepResult> &&
                  std::has_virtual_destructor_v<CPMBStepConfig> && std::has_virtual_destructor_v<CPMBStepResult> &&
                  std::has_virtual_destructor_v<CPMBCompartmentConfig> &&
                  std::has_virtual_destructor_v<CPMBSacComponentConfig>);

    const CPMBSacComponentConfig resin;
    EXPECT_DOUBLE_EQ(resin.primaryCapacityFactor, 0.8);
    EXPECT_DOUBLE_EQ(resin.primaryLeakageMax, 0.0);
    EXPECT_DOUBLE_EQ(resin.primaryCapacity, 0.0);
    const CPPrimSacStepConfig primary;
    EXPECT_DOUBLE_EQ(primary.runTime, 0.0);
    EXPECT_DOUBLE_EQ(primary.leakageMax, 0.0);
    EXPECT_DOUBLE_EQ(CPPrimSacStepResult{}.throughputVolume, 0.0);
    const CPMBStepConfig bed;
    EXPECT_DOUBLE_EQ(bed.runTime, 0.0);
    EXPECT_DOUBLE_EQ(bed.primaryLeakageMax, 0.0);
    EXPECT_EQ(bed.stepType, ""); // the adaptor names the step
    EXPECT_EQ(primary.backwashTemperature.GetCelsius(), 0.0);
    EXPECT_DOUBLE_EQ(CPMBStepResult{}.throughputVolume, 0.0);
    EXPECT_FALSE(CPConfig{}.usePrimaryCation);
    EXPECT_FALSE(CPMBCompartmentConfig{}.usePrimaryCation);
    // The base records start empty: nothing of the ion-exchange compartment or resin that the
    // mixed bed does not set reaches its calculation.
    const CPMBCompartmentConfig space;
    EXPECT_DOUBLE_EQ(space.freeboardRatio, 0.0);
    EXPECT_DOUBLE_EQ(space.cylinderRoundingStep, 0.0);
    EXPECT_DOUBLE_EQ(space.specificFlowRateDefault, 0.0);
    EXPECT_EQ(space.compartmentCount, 0);
    EXPECT_DOUBLE_EQ(MbComponentCalculateInput{}.extra, 0.0);
    // The mixed bed's resin values are the ion-exchange resin's: no second field of its own.
    const CPMBSbaComponentConfig sba;
    EXPECT_DOUBLE_EQ(sba.safetyFactor, 1.0);
    EXPECT_DOUBLE_EQ(sba.swelling, 0.0);
    EXPECT_DOUBLE_EQ(sba.pressureDropCoefficient, 0.0);
    EXPECT_FALSE(sba.bedExpansion);
    EXPECT_TRUE(sba.capacityModel.GetParameters().empty() && sba.secondCapacityModel.GetParameters().empty());
    const CPMBSacComponentResult cation;
    EXPECT_TRUE(cation.resinName.empty() && cation.resinType.empty());
    EXPECT_DOUBLE_EQ(cation.volumeMax, 0.0);
    const CPMbSacComponentCalculateInput pass;
    EXPECT_DOUBLE_EQ(pass.ionLoad, 0.0);
    EXPECT_DOUBLE_EQ(pass.wBrutto, 0.0);
    // The resin reads the load and water of the input as the ion-exchange input holds them.
    CPMbSbaComponentCalculateInput anion;
    anion.ionLoad = 0.35;
    anion.sacSbaRatio = 1.5;
    const IEXComponent::IEXComponentCalculateInput& seen = anion;
    EXPECT_DOUBLE_EQ(seen.ionLoad, 0.35);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CPMbSbaComponentCalculateInput&>(seen).sacSbaRatio, 1.5);

    CPMBSacComponentConfig given;
    given.primaryLeakageMax = 2.5;
    given.primaryCapacity = 1.1;
    given.primaryCapacityFactor = 0.6;
    struct Expansion : BedExpansionI
    {
        double GetExpansion(double, const Temperature&) const override { return 0.0; }
        std::string GetCoefficientText() const override { return {}; }
        bool IsValid() const override { return true; }
    };
    given.bedExpansion = std::make_shared<Expansion>();
    given.capacityModel = iex::OperatingCapacity({{"step/wqws", 10.0}}, {});
    const CPMBSacComponentConfig copied = given;
    EXPECT_DOUBLE_EQ(copied.primaryLeakageMax, 2.5);
    EXPECT_DOUBLE_EQ(copied.primaryCapacity, 1.1);
    EXPECT_DOUBLE_EQ(copied.primaryCapacityFactor, 0.6);
    // The bed expansion is shared, the capacity model is the copy's own.
    EXPECT_EQ(copied.bedExpansion, given.bedExpansion);
    given.capacityModel.SetParameter("step/wqws", 20.0);
    EXPECT_DOUBLE_EQ(copied.capacityModel.GetParameters().at("step/wqws"), 10.0);
    // Held and destroyed through the base type, and found again by its run-time type.
    std::shared_ptr<IEXStepConfig> base = std::make_shared<CPPrimSacStepConfig>(primary);
    EXPECT_NE(dynamic_cast<CPPrimSacStepConfig*>(base.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MBStepConfig*>(base.get()), nullptr);
}

// The bed's cation resin keeps what the primary filter hands it: its leakage (0..100 %) and its
// resin's capacity, of which the catalogue's 0.8 is credited (1.2 eq/l -> 0.96 eq/l).
TEST(CpDesign, BedsCationResinIsCreditedWithAShareOfThePrimaryCapacity)
{
    struct Case
    {
        double leakage, capacity, factor;
        double leakageKept, capacityKept, threshold;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2.0, 1.2, 0.8, 2.0, 1.2, 0.96},
        {150.0, 1.2, 0.8, 100.0, 1.2, 0.96},
        {2.0, 0.0, 0.8, 2.0, 0.0, 0.0},   // no capacity: nothing credited
        {2.0, nan, 0.8, 2.0, 0.0, 0.0},
        {2.0, 1.2, 0.0, 2.0, 1.2, 0.0},   // no share: nothing credited
        {nan, 1.0, 0.5, 0.0, 1.0, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.leakage) + " % " + std::to_string(c.capacity) + " eq/l x " +
                     std::to_string(c.factor));
        auto config = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        config->primaryCapacityFactor = c.factor;
        iex::cp::CPMBSacComponent resin(config, std::make_shared<MBComponentResult>());
        resin.SetPrimary(c.leakage, c.capacity);
        EXPECT_DOUBLE_EQ(config->primaryLeakageMax, c.leakageKept);
        EXPECT_DOUBLE_EQ(config->primaryCapacity, c.capacityKept);
        EXPECT_NEAR(resin.GetConfig().primaryCapacityThreshold, c.threshold, 1e-12);
    }
    // A default record carries the catalogue's usual share.
    EXPECT_DOUBLE_EQ(iex::cp::CPMBSacComponentConfig{}.primaryCapacityFactor, 0.8);

    // In the polisher's design the bed's cation resin is this class, coupled to the filter.
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* resin = dynamic_cast<iex::cp::CPMBSacComponent*>(p->GetDesign()->FirstCompartment().GetComponents().front().get());
    ASSERT_NE(resin, nullptr);
    EXPECT_DOUBLE_EQ(resin->GetCPConfig().primaryCapacity, p->PrimaryDouble("compcomp/nk"));
    EXPECT_DOUBLE_EQ(resin->GetCPConfig().primaryLeakageMax, p->PrimaryDouble("step/leakage.max"));
    EXPECT_NEAR(resin->GetConfig().primaryCapacityThreshold, 0.8 * p->PrimaryDouble("compcomp/nk"), 1e-12);
}

// What a strong-acid cation resin takes up from the water: every cation, hardness and metals
// counted apart; anions and negative entries count nothing.
TEST(CpDesign, CationAndHardnessLoadsOfAWater)
{
    Liquid water;
    water.meql.ca.value = 1.0;
    water.meql.mg.value = 0.5;
    water.meql.na.value = 0.2;
    water.meql.k.value = 0.1;
    water.meql.nh4.value = 2.0;
    water.meql.fe2.value = 0.05;
    water.meql.mn.value = -0.3;
    water.meql.cl.value = 3.0;
    EXPECT_NEAR(iex::cp::CationLoadOf(water), 3.85, 1e-12);
    EXPECT_NEAR(iex::cp::HardnessLoadOf(water), 1.55, 1e-12);
    EXPECT_DOUBLE_EQ(iex::cp::OtherCationLoadOf(water), 0.0);
    // Aluminium is a metal; the two other cations are taken up and counted on their own.
    water.meql.al.value = 0.04;
    water.meql.x1.value = 0.3;
    water.meql.x2.value = 0.01;
    EXPECT_NEAR(iex::cp::CationLoadOf(water), 4.2, 1e-12);
    EXPECT_NEAR(iex::cp::HardnessLoadOf(water), 1.59, 1e-12);
    EXPECT_NEAR(iex::cp::OtherCationLoadOf(water), 0.31, 1e-12);
}

// The polisher's design tree: its own compartment and resin classes on records of their own, the
// capacity models by process and conditioning agent, the primary filter calculated first.
TEST(CpDesign, BedIsBuiltOfThePolishersOwnCompartmentAndResins)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    MBCompartment& compartment = p->GetDesign()->FirstCompartment();
    auto* cp = dynamic_cast<iex::cp::CPMBCompartment*>(&compartment);
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->GetCPConfig().usePrimaryCation);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBCompartmentResult*>(&compartment.GetResult()), nullptr);
    ASSERT_EQ(compartment.GetComponents().size(), 2u);
    MBComponent& cation = *compartment.GetComponents()[0];
    MBComponent& anion = *compartment.GetComponents()[1];
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSacComponentResult*>(&cation.GetResult()), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponent*>(&anion), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponentConfig*>(&anion.GetConfig()), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponentResult*>(&anion.GetResult()), nullptr);
    // The bed's cation resin is sized on the primary filter's 2 % slip of the condensate's
    // cations, with the capacity the primary filter was sized with.
    EXPECT_NEAR(cp->GetConfig().cationLoadFactor, p->PrimaryDouble("step/leakage.max") / 100.0, 1e-15);
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    auto& sac = dynamic_cast<iex::cp::CPMBSacComponentConfig&>(cation.GetConfig());
    EXPECT_DOUBLE_EQ(sac.primaryCapacity, design->GetPrimaryStep()->GetResult().filter.capacity);
    EXPECT_NEAR(sac.primaryCapacityThreshold, sac.primaryCapacityFactor * sac.primaryCapacity, 1e-15);
    // The share credited is the bed's setting (process "MB"), not the primary filter's.
    EXPECT_TRUE(p->GetSetting("primsac.nk.factor", "-", "-", "MB").IsOk());
    EXPECT_DOUBLE_EQ(sac.primaryCapacityFactor, p->Setting("primsac.nk.factor", "-", "-", "MB"));
    // The primary filter's net water: what it treats less its own water, over its run time.
    const double net = D(*p, "step/wbrutto", 2) - D(*p, "step/vol.serv", 2);
    EXPECT_NEAR(D(*p, "step/wnetto", 2), net, 1e-9 * std::abs(net));
    EXPECT_NEAR(D(*p, "step/qnetto", 2), net / 168.0, 1e-9 * std::abs(net));

    // With the silica capacity the anion resin is the polisher's silica class.
    p->Detail("project/nk.use.sio2capacity").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaSiO2Component*>(
                  p->GetDesign()->FirstCompartment().GetComponents()[1].get()),
              nullptr);
    p->Detail("project/nk.use.sio2capacity").SetValue(false);

    // Without the primary filter the bed takes all the condensate's cations and no credit, even
    // where its cation resin still carries the filter's values.
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* alone = dynamic_cast<iex::cp::CPMBCompartment*>(&p->GetDesign()->FirstCompartment());
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->GetCPConfig().usePrimaryCation);
    auto& resin = dynamic_cast<iex::cp::CPMBSacComponentConfig&>(alone->GetComponent(1).GetConfig());
    resin.primaryLeakageMax = 2.0;
    resin.primaryCapacity = 1.2;
    const Liquid& water = p->GetDesign()->GetSummaryLiquid();
    alone->CalculateComponents(50400.0, 300.0, 3.0, 100.0, water);
    EXPECT_EQ(alone->GetConfig().cationLoadFactor, 1.0);
    EXPECT_EQ(resin.primaryCapacityThreshold, 0.0);
    EXPECT_NEAR(alone->GetComponent(1).GetResult().ionLoad, water.gsc, 1e-12);
}

// The polisher's adaptor on its own, outside a calculation: the primary filter's whole tree is
// step 1 whether or not the plant uses it, the bed step 2 with the plant's run time, and the cost
// data one record per step that runs.
TEST(CpDesign, AdaptorBuildsThePrimaryPlaceThenTheBedAndTheCostDataOfTheStepsThatRun)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        ASSERT_TRUE(design);
        EXPECT_NE(dynamic_cast<iex::cp::CPPrimSacStep*>(&design->GetStep(1)), nullptr);
        auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetStep(2));
        ASSERT_NE(bed, nullptr);
        EXPECT_DOUBLE_EQ(bed->GetCPConfig().runTime, 168.0);
        EXPECT_EQ(bed->GetStepComponents().size(), 2u);
        EXPECT_NE(dynamic_cast<iex::cp::CPMBCompartment*>(&design->FirstCompartment()), nullptr);
        EXPECT_NE(dynamic_cast<iex::cp::CPMBSacComponent*>(design->FirstCompartment().GetComponents()[0].get()),
                  nullptr);
        // The gross flow the user gave is the design's, once.
        EXPECT_FALSE(design->GetConfig().grossFlow.notGiven);
        EXPECT_DOUBLE_EQ(design->GetConfig().grossFlow.value, 300.0);
        EXPECT_EQ(design->GetCostData().stepOperation.size(), primary ? 2u : 1u);
        // The primary filter's whole tree is step 1 either way: the acid's step component, the
        // vessel, its compartment and its resin; the switch only says whether it is calculated.
        iex::cp::CPPrimSacStep* first = design->GetPrimaryStep();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(&design->GetStep(1), first);
        EXPECT_EQ(first->GetConfig().stepType, "GS");
        ASSERT_EQ(first->GetStepComponents().size(), 1u);
        EXPECT_EQ(first->GetAcidConfig()->regenerant, p->PrimaryAcid());
        ASSERT_EQ(first->GetFilterCount(), 1u);
        ASSERT_NE(first->GetPrimSacComponent(), nullptr);
        EXPECT_EQ(first->GetPrimSacComponent()->GetConfig().resinName,
                  p->PrimaryText("compcomp/resin.name").ToStdString());
        EXPECT_EQ(design->GetCPConfig().usePrimaryCation, primary);
        // What the primary filter hands the bed is the calculation's to fill.
        EXPECT_EQ(bed->GetCPConfig().primaryLeakageMax, 0.0);
        auto* cation = dynamic_cast<iex::cp::CPMBSacComponent*>(design->FirstCompartment().GetComponents()[0].get());
        EXPECT_EQ(cation->GetCPConfig().primaryLeakageMax, 0.0);
        EXPECT_EQ(cation->GetCPConfig().primaryCapacity, 0.0);
        auto again = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        EXPECT_TRUE(again->GetConfig().grossFlow.notGiven);
    }
}

// The records the adaptor fills for the bed and the primary filter from what the user entered:
// the bed's vessel at its own design velocity (the catalogue's where it holds none), both steps'
// resin ratio, the bed's fast-rinse velocity, and a cation resin whose silica capacity is never
// evaluated.
TEST(CpDesign, AdaptorTakesTheStepsOwnInputs)
{
    struct Case
    {
        const char* what;
        double vmax;         // "filter/vmax" of the bed
        double expectedVmax; // the vessel's design velocity
    };
    for (const Case& c : {Case{"a velocity of its own", 95.0, 95.0}, Case{"none", 0.0, 110.0}})
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("filter/vmax", 1, 1).SetValue(c.vmax);
        p->Detail("step/ratio.sac.sba", 1).SetValue(0.65);
        p->PrimaryDetail("step/ratio.sac.sba")->SetValue(0.4);
        p->Detail("step/v.fast", 1).SetValue(33.0);
        p->Detail("compcomp/nk.sio2.init", 1, 1, 1, 1).SetValue(0.5);
        p->Detail("compcomp/nk.sio2.init", 1, 1, 1, 2).SetValue(0.25);
        std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        auto& bed = dynamic_cast<iex::cp::CPMBStep&>(design->GetStep(2));
        EXPECT_DOUBLE_EQ(bed.GetFilter(1).GetConfig()->initialVelocity, c.expectedVmax);
        EXPECT_DOUBLE_EQ(bed.GetCPConfig().resinRatio, 0.65);
        EXPECT_DOUBLE_EQ(bed.GetCPConfig().fastRinseVelocity, 33.0);
        EXPECT_DOUBLE_EQ(design->GetPrimaryStep()->GetConfig().resinRatio, 0.4);

        auto& resins = design->FirstCompartment().GetComponents();
        auto& cation = dynamic_cast<iex::cp::CPMBSacComponent&>(*resins[0]);
        const MBComponentConfig& sac = cation.GetConfig();
        EXPECT_EQ(sac.initialSilicaCapacity, 0.0);
        EXPECT_EQ(sac.initialA3Sio2Capacity, 0.0);
        const iex::OperatingCapacity fresh = ::MakeOperatingCapacity(
            "CP", "nk.sio2", p->GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString(), sac.resinName, "MB");
        EXPECT_EQ(sac.secondCapacityModel.GetParameters(), fresh.GetParameters());
        // The anion resin keeps its own.
        EXPECT_DOUBLE_EQ(resins[1]->GetConfig().initialSilicaCapacity, 0.25);
        // The share of the primary capacity the bed's cation resin is credited with.
        const DetailData factor = p->GetSetting("primsac.nk.factor", "-", "-", "MB");
        EXPECT_DOUBLE_EQ(cation.GetCPConfig().primaryCapacityFactor, factor.IsOk() ? factor.GetDoubleValue() : 0.8);
        // The resins' builders on their own give the records the design holds.
        const iex::cp::CPMBSacComponentConfig alone = iex::cp::CPDesignAdaptor::CreateSacComponentConfig(*p);
        EXPECT_EQ(alone.resinName, sac.resinName);
        EXPECT_EQ(alone.initialSilicaCapacity, 0.0);
        EXPECT_DOUBLE_EQ(alone.primaryCapacityFactor, cation.GetCPConfig().primaryCapacityFactor);
        EXPECT_DOUBLE_EQ(iex::cp::CPDesignAdaptor::CreateSbaComponentConfig(*p).initialSilicaCapacity, 0.25);
    }
}

// Each of the three regenerants' records: its regenerant as stored; in two dilutions the second
// portion is what the first leaves, in one dilution the first takes it all whatever is stored.
TEST(CpDesign, StepComponentRecordsOfBothSteps)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    for (const bool progressive : {true, false})
        for (const auto& [step, component] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
        {
            SCOPED_TRACE(testing::Message() << "step " << step << ", regenerant " << component
                                            << (progressive ? ", two dilutions" : ", one dilution"));
            p->Detail("stepcomp/progressive", step, -1, -1, component).SetValue(progressive);
            p->Detail("stepcomp/konz.a1.portion", step, -1, -1, component).SetValue(30.0);
            p->Detail("stepcomp/konz.a2", step, -1, -1, component).SetValue(5.0);
            p->Detail("stepcomp/v.in1", step, -1, -1, component).SetValue(4.5 + component);
            const IEXStepComponentConfig c = iex::cp::CPDesignAdaptor::CreateStepComponentConfig(*p, step, component);
            EXPECT_EQ(c.regenerant, p->GetText("stepcomp/rm", step, -1, -1, component).ToStdString());
            EXPECT_GT(c.regenerantMolarMass, 0.0);
            EXPECT_DOUBLE_EQ(c.portion1, progressive ? 30.0 : 100.0);
            EXPECT_DOUBLE_EQ(c.portion2, progressive ? 70.0 : 0.0);
            EXPECT_DOUBLE_EQ(c.concentration2, progressive ? 5.0 : 0.0);
            EXPECT_DOUBLE_EQ(c.injectionVelocity1, 4.5 + component);
        }
}

// The primary filter's tree is built for every calculation; inputs of it that do not build (here
// a backwash time that holds no number) stop a plant that uses the filter, and not one without it.
TEST(CpDesign, UnbuildablePrimaryInputsStopOnlyAPlantThatUsesTheFilter)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        p->PrimaryDetail("step/t.bw")->SetValue(wxString("ten"));
        if (primary)
            EXPECT_ANY_THROW(p->CalculateDesign());
        else
        {
            ASSERT_NO_THROW(p->CalculateDesign());
            EXPECT_GT(D(*p, "compcomp/vol", 1, 1, 1, 1), 0.0);
        }
    }
}

// Each pass runs the anion resin first and hands the cation resin the anion volume of that pass;
// between the passes the smaller resin is raised to the ratio (1 : 1.5 -> 400 l of cation resin
// for 600 l of anion resin). Behind the primary filter the cation resin sees its 2 % slip of the
// 1.5 meq/l of cations.
TEST(CpDesign, CompartmentHandsItsResinsThePolishersInputsAnionFirst)
{
    auto config = std::make_shared<iex::cp::CPMBCompartmentConfig>();
    config->ratioSacSba = 1.5;
    config->usePrimaryCation = true;
    iex::cp::CPMBCompartment compartment(config);
    std::vector<std::string> notes;
    auto sacConfig = std::make_shared<iex::cp::CPMBSacComponentConfig>();
    sacConfig->primaryLeakageMax = 2.0;
    // The cation resin's records are the polisher's, so that the compartment finds the slip.
    compartment.GetComponents().push_back(std::make_shared<NotingResin>(notes, false, 100.0, sacConfig));
    compartment.GetComponents().push_back(std::make_shared<NotingResin>(notes, true, 600.0));
    Liquid water;
    water.gsc = 1.5;
    water.a1 = 1.0;
    water.a2 = 0.2;
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    const std::vector<std::string> expected = {
        "A1 load 1.200 second 0 ratio 1.50",
        "C1 load 0.030 second 0 ratio 1.50 anion 600 primary 1",
        "A2 load 1.200 second 1 ratio 1.50",
        "C2 load 0.030 second 1 ratio 1.50 anion 600 primary 1",
    };
    EXPECT_EQ(notes, expected);
    EXPECT_NEAR(compartment.GetComponent(1).GetResult().volumeTotal, 400.0, 1e-9);
    EXPECT_NEAR(compartment.GetComponent(2).GetResult().volumeTotal, 600.0, 1e-9);

    // With a share of the primary resin's capacity to credit, still one run of two passes: the
    // design runs the filter twice, the credit is judged on the volume the run before left.
    sacConfig->primaryCapacity = 1.2;
    sacConfig->primaryCapacityFactor = 0.8;
    notes.clear();
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    EXPECT_EQ(notes, expected);

    // Without the primary filter the cation resin takes all the cations.
    config->usePrimaryCation = false;
    notes.clear();
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1], "C1 load 1.500 second 0 ratio 1.50 anion 600 primary 0");
}

} // namespace

// An anion resin with nothing to take up (or without capacity) is sized by the catalogue's default
// specific flow at the gross flow, its share of the bed by the ratio: 300 m3/h at 100 bed volumes
// per hour are 3000 l of resin, 1.5 : 1 gives the anion resin 1800 l. With a load it is sized by it.
TEST(CpDesign, AnionResinWithoutLoadIsSizedByTheDefaultSpecificFlow)
{
    auto config = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
    config->volumeRoundingStep = 25.0;
    config->initialCapacity = 0.5;
    iex::cp::CPMBSbaComponent resin(config);
    iex::cp::CPMbSbaComponentCalculateInput in;
    in.wBrutto = 50400.0;
    in.qBrutto = 300.0;
    in.filterArea = 3.0;
    in.filterVelocity = 100.0;
    in.specificFlowRateDefault = 100.0;
    in.sacSbaRatio = 1.5;
    in.ionLoad = 0.0;
    resin.CalculateFirstStage(in);
    EXPECT_NEAR(resin.GetResult().volumeTotal, 1800.0, 1e-9);
    EXPECT_NEAR(resin.GetResult().heightMinUndivided, 1800.0 / 3.0, 1e-9);
    in.specificFlowRateDefault = 0.0; // no default: the volume the load gives, none
    resin.CalculateFirstStage(in);
    EXPECT_EQ(resin.GetResult().volumeTotal, 0.0);
    in.ionLoad = 0.01; // 504 eq at 0.5 eq/l: 1008 l -> 1025 l
    in.specificFlowRateDefault = 100.0;
    resin.CalculateFirstStage(in);
    EXPECT_NEAR(resin.GetResult().volumeTotal, 1025.0, 1e-9);
    // A plain mixed-bed input carries no default: the resin is sized by its load alone.
    MbComponentCalculateInput plain;
    static_cast<IEXComponent::IEXComponentCalculateInput&>(plain) = in;
    plain.ionLoad = 0.0;
    resin.CalculateFirstStage(plain);
    EXPECT_EQ(resin.GetResult().volumeTotal, 0.0);
}

// The volume the balance raises a resin to is rounded up to the volume step on the second pass:
// 625 l of cation and 600 l of anion resin in the ratio 1.5 give the anion resin 937.5 l, built
// as 950 l; in the ratio 0.7 the cation resin 857.1 l, built as 875 l. A capacity typed by hand
// stands on the bed built.
TEST(CpDesign, BalancedResinVolumesAreRoundedUpOnTheSecondPass)
{
    struct Case
    {
        double ratio, sac, sba;
    } const cases[] = {{1.5, 625.0, 950.0}, {0.7, 875.0, 600.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        auto config = std::make_shared<iex::cp::CPMBCompartmentConfig>();
        config->ratioSacSba = c.ratio;
        iex::cp::CPMBCompartment compartment(config);
        auto sac = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        sac->volumeRoundingStep = 25.0;
        sac->initialCapacity = 1.6;
        auto sba = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
        sba->volumeRoundingStep = 25.0;
        sba->initialCapacity = 2.0;
        compartment.GetComponents().push_back(std::make_shared<iex::cp::CPMBSacComponent>(sac));
        compartment.GetComponents().push_back(std::make_shared<iex::cp::CPMBSbaComponent>(sba));
        Liquid water;
        water.gsc = 1.0;
        water.a1 = 1.2;
        compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().volumeTotal, c.sac);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().volumeTotal, c.sba);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().ionCapacity, 2.0 * c.sba);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().ionCapacity, 1.6 * c.sac);
    }
}

// The anion resin with a silica capacity, on its second pass: 1000 m3 of 1.2 meq/l anions of
// which 0.1 meq/l silica. The first pass sizes 1.1 eq / 0.5 eq/l = 2200 l for the other anions and
// 0.1 eq / 0.25 eq/l = 400 l for silica, 2600 l; the balance then raises the resin to 2610 l. The
// second pass rounds that up to 2625 l; the other anions load 1100 eq on the 2210 l silica leaves
// them, spread over the rounded volume: 1100 / 2210 x 2610 / 2625 eq/l; silica 0.25 x 2610 / 2625;
// the resin as a whole 1200 eq / 2625 l. Capacities typed by hand stand; a feed without silica
// gives the other anions the whole held volume and the silica capacity 0.
TEST(CpDesign, SilicaCapacityAnionResinIsRoundedAgainOnTheSecondPass)
{
    struct Case
    {
        const char* name;
        double silica, givenOther, givenSilica;
        double volume, other, silicaCapacity, capacity;
    } const cases[] = {
        {"models", 0.1, 0.0, 0.0, 2625.0, 1100.0 / 2210.0 * 2610.0 / 2625.0, 0.25 * 2610.0 / 2625.0, 1200.0 / 2625.0},
        {"typed", 0.1, 0.6, 0.3, 2625.0, 0.6, 0.3, 1200.0 / 2625.0},
        {"no silica", 0.0, 0.0, 0.0, 2625.0, 1200.0 / 2610.0 * 2610.0 / 2625.0, 0.0, 1200.0 / 2625.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SilicaAnionResin fixture(0.5, 1.2, c.silica, 100.0, 2.0);
        fixture.config->swelling = 10.0;
        fixture.config->initialA3Sio2Capacity = c.givenOther;
        fixture.config->initialSilicaCapacity = c.givenSilica;
        iex::cp::CPMBSbaSiO2Component resin = fixture.Make();
        iex::cp::CPMbSbaComponentCalculateInput& in = fixture.in;
        resin.CalculateFirstStage(in);
        if (c.givenOther == 0.0)
        {
            EXPECT_DOUBLE_EQ(resin.GetResult().volumeTotal, 2600.0 - (c.silica > 0.0 ? 0.0 : 200.0));
        }
        resin.GetResult().volumeTotal = 2610.0; // as the compartment's balance leaves it
        in.secondPass = true;
        resin.CalculateSecondStage(in);
        const MBComponentResult& r = resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.volume);
        EXPECT_NEAR(r.operatingCapacityA3Sio2, c.other, 1e-12);
        EXPECT_NEAR(r.operatingCapacitySio2, c.silicaCapacity, 1e-12);
        EXPECT_NEAR(r.operatingCapacity, c.capacity, 1e-12);
        EXPECT_NEAR(r.ionCapacity, 1200.0, 1e-9);
        EXPECT_NEAR(r.volumeMax, 2625.0 * 1.1, 1e-9);
        EXPECT_NEAR(r.heightMaxUndivided, 2625.0 * 1.1 / 2.0, 1e-9);
    }
}

// The primary step's water is the ion-exchange step record's: its backwash, settling, rinses,
// regeneration time, own and waste water and the ions of its waste are those of the filter's
// regeneration, its net water is the treated water less its own, and the details of step 2 and
// the plant's totals are written from the step record. Sulphuric acid sends sulphate, not
// chloride, to the waste.
TEST(CpDesign, PrimaryStepKeepsItsWaterInTheStepRecord)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->FindDetail("step/cyclerinse", 1)->SetValue(true); // the primary filter follows the bed
    for (const char* acid : {"HCl", "H2SO4"})
    {
        SCOPED_TRACE(acid);
        p->SetPrimaryAcid(acid);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
        ASSERT_NE(design, nullptr);
        ASSERT_NE(design->GetPrimaryStep(), nullptr);
        const iex::cp::CPPrimSacStepResult& s = design->GetPrimaryStep()->GetResult();
        const iex::cp::CPPrimaryCationResult& f = s.filter;
        ASSERT_GT(f.wasteWater, 0.0);
        const bool chloride = std::string(acid) == "HCl";
        struct Field
        {
            const char* key;
            double step, filter;
        } const fields[] = {
            {"step/v.bw", s.backwashVelocity, f.backwashVelocity},
            {"step/q.bw", s.backwashFlow, f.backwashFlow},
            {"step/vol.bw", s.backwashVolume, f.backwashVolume},
            {"step/bv.bw", s.backwashBedVolumes, f.backwashBedVolumes},
            {"step/v.fast", s.fastRinseVelocity, f.fastRinseVelocity},
            {"step/q.fast", s.fastRinseFlow, f.fastRinseFlow},
            {"step/vol.fast", s.fastRinseVolume, f.fastRinseVolume},
            {"step/t.fast", s.fastRinseTime, f.fastRinseTime},
            {"step/bv.fast", s.fastRinseBedVolumes, f.fastRinseBedVolumes},
            {"step/q.cyc", s.cycleFlow, f.cycleRinseFlow},
            {"step/v.cyc", s.cycleVelocity, f.cycleRinseVelocity},
            {"step/t.cyc", s.cycleTime, f.cycleRinseTime},
            {"step/vol.cyc", s.cycleVolume, f.cycleRinseVolume},
            {"step/bv.cyc", s.cycleBedVolumes, f.cycleRinseBedVolumes},
            {"step/vol.serv", s.serviceVolume, f.serviceWater},
            {"step/bv.serv", s.serviceBedVolumes, f.serviceWaterBedVolumes},
            {"step/vol.waste", s.wasteVolume, f.wasteWater},
            {"step/bv.waste", s.wasteBedVolumes, f.wasteWaterBedVolumes},
            {"step/t.serv", s.serviceTime, f.regenerationTime},
            {"step/m.th", s.amountTh, f.wasteHardness},
            {"step/m.na_k_nh4", s.amountNaKNh4, f.wasteAlkali},
            {"step/m.other.c", s.amountOtherCations, f.wasteOtherCations},
            {"step/m.cl", s.amountCl, chloride ? f.wasteAcidAnion : 0.0},
            {"step/m.so4", s.amountSo4, chloride ? 0.0 : f.wasteAcidAnion},
            {"step/c.na_k_nh4", s.concentrationNaKNh4, f.wasteAlkaliConcentration},
            {"step/c.cl", s.concentrationCl, chloride ? f.wasteAcidAnionConcentration : 0.0},
            {"step/c.so4", s.concentrationSo4, chloride ? 0.0 : f.wasteAcidAnionConcentration},
            {"step/wnetto", s.netVolume, s.throughputVolume - f.serviceWater},
            {"step/qnetto", s.netFlow, (s.throughputVolume - f.serviceWater) / 168.0},
        };
        for (const Field& field : fields)
        {
            SCOPED_TRACE(field.key);
            EXPECT_NEAR(field.step, field.filter, 1e-9 * std::max(1.0, std::abs(field.filter)));
            EXPECT_NEAR(D(*p, field.key, 2), field.step, 1e-9 * std::max(1.0, std::abs(field.step)));
        }
        EXPECT_GT(s.cycleTime, 0.0);
        EXPECT_GT(chloride ? s.amountCl : s.amountSo4, 0.0);
        EXPECT_EQ(s.regenerant, acid);
        EXPECT_DOUBLE_EQ(s.backwashTime, p->PrimaryDouble("step/t.bw"));
        EXPECT_DOUBLE_EQ(s.settlingTime, p->PrimaryDouble("step/t.set"));
        EXPECT_DOUBLE_EQ(p->GetPrimaryStepResult().wasteVolume, s.wasteVolume);
        EXPECT_DOUBLE_EQ(p->GetPrimaryStepResult().netVolume, s.netVolume);
    }
}

// The silica-capacity anion resin with nothing to take up, or without a capacity, is sized as the
// plain one: 300 m3/h at 100 bed volumes per hour are 3000 l, the anion resin's 1.5 : 1 share
// 1800 l; its capacity for the other anions is its model's, the whole load per litre 0 without a
// load. With a load and a capacity it is sized by them (1.1 eq / 0.5 eq/l + 0.1 eq / 0.25 eq/l).
TEST(CpDesign, SilicaCapacityAnionResinWithoutLoadIsSizedByTheDefaultSpecificFlow)
{
    struct Case
    {
        const char* name;
        double load, capacity, volume, other, whole;
    } const cases[] = {
        {"no load", 0.0, 0.5, 1800.0, 0.5, 0.0},
        {"no capacity", 1.2, 0.0, 1800.0, 0.0, 1200.0 / 1800.0},
        {"sized by its load", 1.2, 0.5, 2600.0, 0.5, 1200.0 / 2600.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SilicaAnionResin fixture(c.capacity, c.load, c.load > 0.0 ? 0.1 : 0.0, 300.0, 3.0);
        fixture.in.specificFlowRateDefault = 100.0;
        fixture.in.sacSbaRatio = 1.5;
        iex::cp::CPMBSbaSiO2Component resin = fixture.Make();
        const iex::cp::CPMbSbaComponentCalculateInput& in = fixture.in;
        resin.CalculateFirstStage(in);
        const MBComponentResult& r = resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.volume);
        EXPECT_NEAR(r.operatingCapacityA3Sio2, c.other, 1e-12);
        EXPECT_NEAR(r.operatingCapacity, c.whole, 1e-12);
        EXPECT_NEAR(r.heightMinUndivided, c.volume / 3.0, 1e-9);
    }
}
