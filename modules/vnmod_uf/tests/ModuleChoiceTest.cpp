// Design creation from the catalogue: chemicals and cleaning intervals by water type, the choice
// between the two module models by the required filter area, and the rejection of unsound input.

#include "UfTestSupport.h"

#include <vnmod_uf/UFModuleChoice.h>

#include <vndb/MasterDatabase.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace
{

// Builds designs with uf::CreateDesignFreshWater and uf::CreateDesignSeaWater from one shared
// input and compares them with fixed figures or with values looked up again in MasterDatabase. The
// fixture opens the databases before each test, and Init then supplies the water and plant data,
// which a test varies one argument at a time. Later tests change a finished design through
// SetWaterQuality or SetNetFlowRate and read the results back. Refusals are expected as
// std::invalid_argument with the exact text.
constexpr const char* kAcid = "Hydrochloric acid 30 %";
constexpr const char* kBase = "Caustic soda 50 %";
constexpr const char* kHypo = "Sodium hypochlorite 12.5 %";

class UfModuleChoice : public ::testing::Test
{
protected:
    // Must run before Init, which already looks up the hypochlorite in the master data.
    void SetUp() override { uftest::OpenDatabases(); }

    // Gives each caller its own copy, so a test can alter a field without touching the others.
    // Only the raw flow and the water type vary between callers.
    static uf::DesignInit Init(double rawFlow, const char* waterType = "WT_SURFACE_MFUF")
    {
        uf::DesignInit d;
        d.rawFlow = rawFlow;
        d.temperature = 25.0;
        d.turbidity = 2.0;
        d.tss = 1.0;
        d.toc = 3.0;
        d.productionDuration = 24.0;
        d.hypochlorite = MasterDatabase::UF_GetChemicalByDisplayName(kHypo);
        // Only the applied concentration is replaced; the delivered strength and the density stay
        // those of the catalogue.
        d.hypochlorite.concentrationAsApplied = 0.015;
        d.backwashLines = 1;
        d.valvesOperationDuration = 30.0;
        d.waterType = waterType;
        return d;
    }
};

TEST_F(UfModuleChoice, CatalogueHoldsBothModelsAndChemicals)
{
    for (const char* name : {uf::kLargeModuleName, uf::kSmallModuleName})
    {
        const auto m = MasterDatabase::UF_GetMembraneProperties(name);
        EXPECT_GT(m.area, 0) << name;
        EXPECT_GT(m.deadVolume, 0) << name;
        EXPECT_GT(m.backwashFlow, 0.0) << name;
        // 52 and 11 are also the ceilings that UFProject returns from GetMaxBackwashFlowPerModule
        // and GetMaxAirScourPerModule, so a catalogue model has to fit within them.
        EXPECT_LE(m.backwashFlow, 52.0) << name;
        EXPECT_LE(m.airScour, 11.0) << name;
    }
    const auto acid = MasterDatabase::UF_GetChemicalByDisplayName(kAcid);
    EXPECT_DOUBLE_EQ(acid.concentrationAsDeliveredProzent, 30.0);
    EXPECT_GT(acid.density, 1000.0);
    EXPECT_FALSE(MasterDatabase::UF_GetChemicalyByType("A").empty());
    EXPECT_FALSE(MasterDatabase::UF_GetChemicalyByType("B").empty());
    // Every water type of the module has cleaning intervals over the whole quality range.
    for (const auto& wt : MasterDatabase::GetWaterTypes("UF"))
    {
        // The lookup returns two intervals in days, the acid first and the base second.
        const auto [acidDays, baseDays] =
            MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic(wt.watertype, 3.0, 0.0);
        EXPECT_GT(acidDays, 0.0) << wt.watertype;
        EXPECT_GT(baseDays, 0.0) << wt.watertype;
        // The chlorine lookup is probed at 3000 instead of 3, so the topmost band must reach at
        // least that far.
        EXPECT_GT(MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine(wt.watertype, 3000.0, 0.0), 0.0)
            << wt.watertype;
    }
}

TEST_F(UfModuleChoice, TypicalFreshWaterDesign)
{
    // 100 m3/h net from surface water at 25 degC.
    auto design = uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, 2000);
    // The design was created for a raw flow of 100. From here the net flow is the given one and
    // the raw flow follows, which is why it must lie above 100 by the water spent on backwash and
    // cleaning.
    design->SetNetFlowRate(100.0);
    EXPECT_NEAR(design->GetNetFlowRate(), 100.0, 1e-9);
    EXPECT_GT(design->GetRawFlowRate(), 100.0);
    EXPECT_LT(design->GetRawFlowRate(), 110.0);
    EXPECT_GT(design->GetRecovery(), 0.90);
    EXPECT_LT(design->GetRecovery(), 0.99);
    EXPECT_GT(design->GetFlux(), 40.0);
    EXPECT_LT(design->GetFlux(), 80.0);
    EXPECT_GT(design->GetFluxNormalized(), 0.0);
    // Water at 25 degC is less viscous than at 20 degC, so the same membrane passes less when
    // converted to 20 degC.
    EXPECT_LT(design->GetFluxNormalized(), design->GetFlux()) << "normalized to 20 degC from 25 degC";
    // Surface water band 0-5: acid every 30 d, base every 14 d.
    EXPECT_NEAR(design->GetMCAcidFrequency(), 1.0 / 30.0, 1e-15);
    // A design holds cleanings per day, whereas the catalogue holds days between cleanings: 14
    // days become 1/14, about 0.0714. The tolerance leaves room for rounding only.
    EXPECT_NEAR(design->GetMCBasicFrequency(), 1.0 / 14.0, 1e-15);
    // Chemicals per day are small: litres to tens of litres of delivered chemical for such a plant.
    for (double perDay : {design->GetDailyAcid(), design->GetDailyBasic(), design->GetDailyHypo()})
    {
        EXPECT_GT(perDay, 0.0);
        EXPECT_LT(perDay, 0.1) << "m3 of delivered chemical per day";
    }
    EXPECT_GT(design->GetRejectedWaterBackwash(), 0.0);
    // Closes the daily water balance: raw volume less net volume less cleaning water must leave
    // the backwash reject. The 24.0 matches the production duration from Init, and the cleaning
    // water counts once per element. The dead volume is scaled by 0.001, as from litres to cubic
    // metres.
    EXPECT_NEAR(design->GetRejectedWaterBackwash(),
                design->GetRawFlowRate() * 24.0 - design->GetNetFlowRatePerDay() -
                    design->GetMembraneElements() * design->GetMaintenanceCleaningConst().GetCleaningWater(
                                                        design->GetMembrane().backwashFlow,
                                                        design->GetBackwashDurationPerLine(),
                                                        design->GetMembrane().deadVolume * 0.001),
                1e-6);
}

TEST_F(UfModuleChoice, AreaThresholdChoosesTheModel)
{
    // With a threshold of 0 a positive area lies above it, so the probe gets the large model and
    // shows the area on which the decision rests.
    const auto probe = uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, 0);
    ASSERT_EQ(probe->GetMembrane().name, uf::kLargeModuleName);
    const double area = probe->GetFilterAreaForTypeDecision();

    // The cast cuts off the fraction, and the step of 1 keeps the threshold clearly on one side.
    // An area of 1650.7 gives thresholds of 1649 here and 1651 below: the area exceeds the first,
    // so the large model stays, and misses the second, so the small one is taken.
    const auto below =
        uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, static_cast<long>(area) - 1);
    EXPECT_EQ(below->GetMembrane().name, uf::kLargeModuleName);
    const auto above =
        uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, static_cast<long>(area) + 1);
    EXPECT_EQ(above->GetMembrane().name, uf::kSmallModuleName);
    // The surface has to be counted with the element area of the model finally chosen.
    EXPECT_EQ(above->GetTotalFilterSurface(), above->GetMembraneElements() * above->GetMembrane().area);
}

TEST_F(UfModuleChoice, SeawaterDesignUsesChlorineInterval)
{
    auto sea = uf::CreateDesignSeaWater(Init(200.0, "WT_SEA_MFUF"), 60.0, 3, kHypo, 2, 2000);
    // 2.0 and 1.0 are the turbidity and TSS from Init. The days found are inverted, because the
    // design holds cleanings per day.
    EXPECT_NEAR(sea->GetMCHypoFrequency(),
                1.0 / MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine("WT_SEA_MFUF", 2.0, 1.0),
                1e-15);
    EXPECT_GT(sea->GetMCHypoFlow(), 0.0);
    EXPECT_GT(sea->GetRecovery(), 0.85);
    EXPECT_LT(sea->GetRecovery(), 1.0);

    // A worse water gives more frequent backwashes and cleanings and so a lower recovery.
    const double recovery = sea->GetRecovery();
    // The first three arguments are turbidity, TSS and TOC. The same call also fetches the new
    // cleaning interval, which is one day for this water and so a frequency of 1.0.
    sea->SetWaterQuality(30.0, 40.0, 3.0, uf::DesignBase::RAW_FLOW, "WT_SEA_MFUF");
    EXPECT_LT(sea->GetRecovery(), recovery);
    EXPECT_NEAR(sea->GetMCHypoFrequency(), 1.0, 1e-15);
}

TEST_F(UfModuleChoice, FreshWaterQualityChangeKeepsDesignFlux)
{
    auto design = uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, 2000);
    const double flux = design->GetDesignFlux();
    design->SetWaterQuality(25.0, 10.0, 5.0, uf::DesignBase::RAW_FLOW, "WT_SURFACE_MFUF");
    // Compared exactly: the flux is fixed when the design is created and is not derived anew from
    // the worse turbidity.
    EXPECT_EQ(design->GetDesignFlux(), flux);
    // The intervals do follow the new water: acid goes from 30 to 14 days and base from 14 to 7.
    EXPECT_NEAR(design->GetMCAcidFrequency(), 1.0 / 14.0, 1e-15);
    EXPECT_NEAR(design->GetMCBasicFrequency(), 1.0 / 7.0, 1e-15);
}

// A water quality the backwash refuses, or a water type the catalogue has no cleaning interval
// for, leaves either design as it was: backwash frequency, cycle, cleaning intervals and flows.
// The water quality is judged first.
TEST_F(UfModuleChoice, RefusedWaterQualityKeepsTheDesign)
{
    struct Case
    {
        bool seawater;
        double turbidity, toc;
        // Passed only with the change; the design itself is created with a type the catalogue
        // knows.
        const char* waterType;
        const char* text;
    } cases[] = {
        {false, 0.0, 3.0, "WT_SURFACE_MFUF", "Turbidity must be greater than zero"},
        {false, 25.0, -1.0, "WT_SURFACE_MFUF", "TOC must not be negative"},
        {false, 25.0, 5.0, "WT_NONE",
         "The master data holds no acid maintenance cleaning interval for water type WT_NONE at this turbidity "
         "and TSS"},
        {true, 0.0, 3.0, "WT_SEA_MFUF", "Turbidity must be greater than zero"},
        {true, 30.0, 3.0, "WT_NONE",
         "The master data holds no hypochlorite maintenance cleaning interval for water type WT_NONE at this "
         "turbidity and TSS"},
        // Where the catalogue fails too, the refused water quality is what the user is told.
        {false, 0.0, 3.0, "WT_NONE", "Turbidity must be greater than zero"},
        {true, 30.0, -1.0, "WT_NONE", "TOC must not be negative"},
    };
    for (const Case& c : cases)
    {
        // A new design for each case, so that a change left behind by one refusal cannot hide in
        // the next.
        std::unique_ptr<uf::DesignBase> design;
        if (c.seawater)
            design = uf::CreateDesignSeaWater(Init(200.0, "WT_SEA_MFUF"), 60.0, 3, kHypo, 2, 2000);
        else
            design = uf::CreateDesignFreshWater(Init(100.0), 60.0, 3, kAcid, kBase, kHypo, 1, 2000);
        // Reads the cleaning frequencies of either kind of design as one comparable pair; seawater
        // has only the hypochlorite, so the second place is 0. The reference cast throws
        // std::bad_cast if the design is neither kind.
        auto interval = [&] {
            if (auto* fresh = dynamic_cast<uf::Design*>(design.get()))
                return std::pair{fresh->GetMCAcidFrequency(), fresh->GetMCBasicFrequency()};
            return std::pair{dynamic_cast<uf::DesignSeaWater&>(*design).GetMCHypoFrequency(), 0.0};
        };
        const double frequency = design->GetBackwashFrequency();
        const double cycle = design->GetCycleDuration();
        const double net = design->GetNetFlowRate();
        const auto before = interval();
        try
        {
            // The backwash judges the larger of turbidity and TSS.
            design->SetWaterQuality(c.turbidity, c.turbidity > 0.0 ? 1.0 : 0.0, c.toc, uf::DesignBase::RAW_FLOW,
                                    c.waterType);
            ADD_FAILURE() << c.text;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), c.text);
        }
        // Exact comparison, since a refused change must not even recalculate these values.
        EXPECT_EQ(design->GetBackwashFrequency(), frequency) << c.text;
        EXPECT_EQ(design->GetCycleDuration(), cycle) << c.text;
        EXPECT_EQ(design->GetNetFlowRate(), net) << c.text;
        EXPECT_EQ(interval(), before) << c.text;
    }
}

TEST_F(UfModuleChoice, BadInputFailsWithReason)
{
    struct Case
    {
        const char* what;
        // Spoils one field of an otherwise valid input, so the text can be traced to that field. A
        // turbidity of 20000 passes the check for zero and fails only at the flux.
        void (*change)(uf::DesignInit&);
        const char* text;
    } cases[] = {
        {"zero flow", [](uf::DesignInit& d) { d.rawFlow = 0.0; }, "Raw flow must be greater than zero"},
        {"zero turbidity", [](uf::DesignInit& d) { d.turbidity = 0.0; },
         "Turbidity must be greater than zero"},
        {"no flux", [](uf::DesignInit& d) { d.turbidity = 20000.0; },
         "The turbidity leaves no design flux greater than zero"},
        {"no time", [](uf::DesignInit& d) { d.productionDuration = 0.0; },
         "Daily production duration must be greater than zero and at most 24 h"},
        {"no lines", [](uf::DesignInit& d) { d.backwashLines = 0; },
         "Number of lines must be greater than zero"},
        {"negative toc", [](uf::DesignInit& d) { d.toc = -1.0; }, "TOC must not be negative"},
    };
    for (const auto& c : cases)
    {
        auto init = Init(100.0);
        c.change(init);
        try
        {
            (void)uf::CreateDesignFreshWater(init, 60.0, 3, kAcid, kBase, kHypo, 1, 2000);
            ADD_FAILURE() << c.what;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), c.text) << c.what;
        }
    }
}

} // namespace
