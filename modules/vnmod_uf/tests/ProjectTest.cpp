// The ultrafiltration project: loading a new project, the design run from the details with the
// results written back, design changes with their guideline messages, the seawater switch,
// the product water, save/reload/recalculate, and the plug-in entry.

#include "UfTestSupport.h"

#include <vnmod_uf/UFModule.h>

#include <vnmod_uf/UFModuleChoice.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/ProjectFactory.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>

namespace
{

using uf::DesignBase;

// Drives a UFProject the way its pages do: water values go into details addressed by key,
// CalculateDesign runs, Update calls change the design, and the results are read back through Num,
// Value or LiquidValue. The design object and the details hold the same quantities, partly in
// different units, so many checks convert one into the other. The storage tests raise the status
// to 2, save, and load the same id into a second project, which must rebuild the design from the
// details alone. The plug-in test goes through ProjectFactory instead.
double Num(const UFProject& p, const char* key)
{
    return p.Value(key);
}

TEST(UfProject, NewProjectIsSetUpWithoutDesign)
{
    auto p = uftest::NewProject();
    EXPECT_EQ(p->GetModuleType(), "UF");
    const std::string uuid = p->Text("project/prj.uuid");
    // The usual UUID text of 36 characters, grouped 8-4-4-4-12, which puts the hyphens at
    // positions 8, 13, 18 and 23.
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[8], '-');
    EXPECT_EQ(uuid[13], '-');
    EXPECT_EQ(uuid[18], '-');
    EXPECT_EQ(uuid[23], '-');
    // Hexadecimal letters have to be upper case, so no lower-case one may be found.
    EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(p->Text("project/mtype"), "UF");
    EXPECT_EQ(Num(*p, "project/mversion"), 100.0);
    EXPECT_FALSE(p->DesignInitialized());
    EXPECT_EQ(Num(*p, "cost/currency.rate"), 1.0);
    // Liquid 0 is the design water and 1 to 3 are the feeds.
    for (long id : {0L, 1L, 2L, 3L, 20L})
        EXPECT_NE(p->FindLiquidDetail("liquid/flow.rate", id), nullptr) << id;
    // An unknown liquid gives a null pointer instead of a new entry, so a caller with a variable
    // id has to check it.
    EXPECT_EQ(p->FindLiquidDetail("liquid/flow.rate", 7), nullptr);
    // Design changes without a design change nothing.
    EXPECT_NO_THROW(p->UpdateRawFlow(50.0));
    EXPECT_FALSE(p->DesignInitialized());
}

// A stored project that cannot be read fails to load, with its liquids and default details made
// and initialised all the same, and no design and none of the new project's identity.
TEST(UfProject, AnUnreadableStoredProjectFailsToLoadWithItsArrangementMade)
{
    uftest::OpenDatabases();
    // The fourth argument is the project id, here one that the database is not expected to hold.
    // Unlike 0 for a new project, it makes Load look for stored data.
    UFProject p(100, 1, 1, 987654321, false, LoggerRef());
    p.GetProjectData()->SetModuleType("UF");
    // Silences wxWidgets logging until the end of the test, because the failed load is intended.
    wxLogNull quiet;
    EXPECT_FALSE(p.Load());
    for (long id : {0L, 1L, 2L, 3L, 20L})
    {
        ASSERT_NE(p.FindLiquidDetail("liquid/na.unit", id), nullptr) << id;
        EXPECT_EQ(p.LiquidText("liquid/na.unit", id), "mg/l") << id;
        // The temperature of each liquid comes from the setting, which shows that the
        // initialisation ran and not just the creation of the details.
        EXPECT_EQ(p.LiquidValue("liquid/temp", id), p.GetTemperatureSetting().GetDoubleValue()) << id;
    }
    EXPECT_NE(p.FindDetail("system/module.type"), nullptr);
    // The identity is given to new projects only; an id made up here would disguise the failed
    // load.
    EXPECT_TRUE(p.Text("project/prj.uuid").empty());
    EXPECT_FALSE(p.DesignInitialized());
}

TEST(UfProject, DesignRunWritesResults)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 100.0);
    p->CalculateDesign();
    ASSERT_TRUE(p->DesignInitialized());
    // A reference into the project's own design, valid as long as the project keeps that object.
    const uf::DesignBase& d = *p->GetDesign();

    EXPECT_FALSE(p->IsSeawaterDesign());
    EXPECT_EQ(Num(*p, "system/module.count"), static_cast<double>(d.GetMembraneElements()));
    EXPECT_EQ(Num(*p, "system/area"), static_cast<double>(d.GetTotalFilterSurface()));
    // The design holds the recovery as a fraction and the detail as a percentage, so 0.95 appears
    // as 95.
    EXPECT_NEAR(Num(*p, "system/recovery"), 100.0 * d.GetRecovery(), 1e-9);
    EXPECT_GT(Num(*p, "system/recovery"), 90.0);
    EXPECT_LT(Num(*p, "system/recovery"), 99.0);
    // The entered raw flow stays on the design water; the net flow is the result.
    EXPECT_NEAR(p->LiquidValue("liquid/flow.rate", 0), 100.0, 1e-9);
    EXPECT_NEAR(Num(*p, "system/flow.rate.net"), d.GetNetFlowRate(), 1e-9);
    EXPECT_NEAR(p->GetProductWaterFlow(), d.GetNetFlowRate(), 1e-9);
    EXPECT_EQ(p->Text("system/module.type"), d.GetMembrane().name);
    EXPECT_EQ(Num(*p, "system/area.module"), static_cast<double>(d.GetMembrane().area));
    EXPECT_NEAR(Num(*p, "system/design.temperature"), 25.0, 1e-12);
    // Cleaning intervals are stored in days; the backwash hypochlorite at 5 mg/l.
    EXPECT_NEAR(Num(*p, "system/mc.acid.frequency"), 30.0, 1e-9);
    EXPECT_NEAR(Num(*p, "system/mc.base.frequency"), 14.0, 1e-9);
    EXPECT_NEAR(Num(*p, "system/mc.acid.concentration.required"), 0.365, 1e-12);
    const double days = Num(*p, "system/chemical.storage.interval");
    // The design gives cubic metres for the storage interval and the detail holds litres, hence
    // the factor 1000. The days are read from the project, so the check holds for whatever
    // interval is set.
    EXPECT_NEAR(Num(*p, "system/tank.hypo"), d.GetHypoPerInterval(days) * 1000.0, 1e-9);
    EXPECT_GT(Num(*p, "system/tank.acid"), 0.0);
    EXPECT_GT(Num(*p, "system/tank.base"), 0.0);
    // The total reject is made up of the backwash part and the maintenance cleaning part.
    EXPECT_NEAR(Num(*p, "system/water.rejected"),
                Num(*p, "system/water.rejected.bw") + Num(*p, "system/water.rejected.mc"), 1e-9);
    EXPECT_GT(Num(*p, "system/bw.flow.hypo"), 0.0);
}

// A project is moved with its design and message states; the source keeps no design, and the
// moved design goes on changing as the original would have.
TEST(UfProject, MoveHandsOverDesignAndMessages)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 100.0);
    p->CalculateDesign();
    // Five backwashes above the calculated frequency is far enough from the guideline to raise the
    // hint, which gives the move a message state to carry.
    p->UpdateBackwashFrequency(p->Value("system/bw.frequency") + 5.0, DesignBase::RAW_FLOW);
    ASSERT_TRUE(p->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
    const double net = Num(*p, "system/flow.rate.net");
    // Kept only to compare identity after the move: the same object must change hands, not a copy
    // of it. The pointer owns nothing.
    const uf::DesignBase* design = p->GetDesign();

    UFProject moved(std::move(*p));
    // The source is still queried after the move, so the move must leave it in a state that
    // reports no design.
    EXPECT_FALSE(p->DesignInitialized());
    ASSERT_TRUE(moved.DesignInitialized());
    EXPECT_EQ(moved.GetDesign(), design);
    EXPECT_TRUE(moved.IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
    // The texts are read from the records the project took over.
    std::size_t texts = 0;
    // Adding up the three groups shows that the backwash hint is the only one and that its text
    // can still be found.
    for (UFMessageGroups group : {UFMG_ANALYSIS, UFMG_RECORD, UFMG_DESIGN})
        texts += moved.GetActiveMessagesFromGroup(group).size();
    EXPECT_EQ(texts, 1u);
    EXPECT_NEAR(Num(moved, "system/flow.rate.net"), net, 1e-12);
    // A change after the move has to reach the details of the new owner. Results still written to
    // the source would leave the net flow here as it was.
    moved.UpdateRawFlow(200.0);
    EXPECT_GT(Num(moved, "system/flow.rate.net"), net);
    const double days = Num(moved, "system/chemical.storage.interval");
    // The tank must equal the daily use times the days, in litres, computed from the design as it
    // is now.
    EXPECT_NEAR(Num(moved, "system/tank.hypo"), moved.GetDesign()->GetDailyHypo() * days * 1000.0, 1e-9);
}

TEST(UfProject, ChangesKeepDetailsAndDesignInStep)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 100.0);
    p->CalculateDesign();

    // With the net flow given, the raw flow is the one recalculated and must exceed 100 to cover
    // the reject.
    p->UpdateNetFlow(100.0);
    EXPECT_NEAR(Num(*p, "system/flow.rate.net"), 100.0, 1e-9);
    EXPECT_GT(p->LiquidValue("liquid/flow.rate", 0), 100.0);

    const double modulesWarm = Num(*p, "system/module.count");
    // NET_FLOW holds the net flow at 100 while the temperature changes. Colder water is more
    // viscous and passes the membrane more slowly, so the same output takes more elements.
    p->UpdateDesignTemperature(5.0, DesignBase::NET_FLOW);
    EXPECT_GT(Num(*p, "system/module.count"), modulesWarm) << "cold water needs more modules";
    EXPECT_NEAR(Num(*p, "system/flow.rate.net"), 100.0, 1e-9);

    p->UpdateBackwashLines(2, DesignBase::NET_FLOW);
    EXPECT_EQ(Num(*p, "system/bw.lines"), 2.0);
    // The refusal has to come before the detail is written: the 2 from the previous call must
    // still stand afterwards.
    EXPECT_THROW(p->UpdateBackwashLines(0, DesignBase::NET_FLOW), std::invalid_argument);
    EXPECT_EQ(Num(*p, "system/bw.lines"), 2.0);

    p->UpdateMembraneType(uf::kLargeModuleName, DesignBase::NET_FLOW);
    EXPECT_EQ(p->Text("system/module.type"), uf::kLargeModuleName);
    // The area per element follows the type named above, without a full design run.
    EXPECT_EQ(Num(*p, "system/area.module"), 77.0);
}

TEST(UfProject, GuidelineMessages)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 100.0);
    p->CalculateDesign();
    // Worked out apart from the project, so the offsets below are measured from the guideline
    // itself and not from a stored value.
    const double guideline = uf::BackwashFrequency(2.0, 3.0).Frequency();

    // A small deviation is tolerated: 0.05 raises nothing while 0.2 does. The hint works in both
    // directions, as it also appears for a frequency that is too high.
    p->UpdateBackwashFrequency(guideline + 0.05, DesignBase::RAW_FLOW);
    EXPECT_FALSE(p->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
    p->UpdateBackwashFrequency(guideline - 0.2, DesignBase::RAW_FLOW);
    EXPECT_TRUE(p->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
    // The hint has id 0 and so occupies bit 0 of the flag word. The detail must carry it straight
    // after the change, because saving stores the detail.
    EXPECT_EQ(static_cast<long>(Num(*p, "project/msg.flags.1")) & 1, 1);

    // 30 days is the interval the design chose itself, so entering it again is no deviation; 20
    // days is one.
    p->UpdateMaintanenceCleaningAcidFrequency(30.0, DesignBase::RAW_FLOW);
    EXPECT_FALSE(p->IsMessageActive(UFM_DESIGN_MC_ACID_FREQUENCY));
    p->UpdateMaintanenceCleaningAcidFrequency(20.0, DesignBase::RAW_FLOW);
    EXPECT_TRUE(p->IsMessageActive(UFM_DESIGN_MC_ACID_FREQUENCY));
    EXPECT_NEAR(Num(*p, "system/mc.acid.frequency"), 20.0, 1e-9);

    // A full run keeps the design messages.
    p->CalculateDesign();
    // The run recalculates the design but must not clear a hint about a value the user chose.
    EXPECT_TRUE(p->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));

    // Analysis limits are strict.
    p->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(10000.0);
    // Just above the limit of 100, while the flow set before it sits exactly on its limit and must
    // stay silent.
    p->FindLiquidDetail("liquid/turbidity", 2)->SetValue(100.1);
    p->FindLiquidDetail("liquid/tss", 2)->SetValue(600.0);
    // The hints are evaluated by this call, not when a value is set, and only for the liquid
    // named.
    p->SetMessagesAnalysis(2);
    EXPECT_FALSE(p->IsMessageActive(UFM_ANALYSIS_SOURCE_FLOW));
    const auto texts = p->GetActiveMessagesFromGroup(UFMG_ANALYSIS);
    // The texts come in the order of the message ids, so TSS precedes turbidity although turbidity
    // was entered first.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Water analysis: TSS above the recommended limit of 500 ppm.");
    EXPECT_EQ(texts[1], "Water analysis: Turbidity above the recommended limit of 100 NTU");
    // The backwash hint is still active but belongs to the design group, so it must not turn up
    // here.
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(UFMG_RECORD).empty());
}

TEST(UfProject, SeawaterClassDecidesTheDesign)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 200.0, "WT_POTABLE");
    // Moving the feed from potable to sea water crosses the class border. That is reported at
    // once, while the design stays as it is until the next run.
    p->SetWaterTypeOfLiquid(1, "WT_SEA_WELL");
    EXPECT_TRUE(p->WaterTypeClassChanged());
    // The two liquids differ on purpose: the cleaning interval checked below is looked up with the
    // type of liquid 0.
    p->SetWaterTypeOfLiquid(0, "WT_BRACKISH");
    p->CalculateDesign();
    // The run has taken up the new class, so the change no longer counts as pending.
    EXPECT_FALSE(p->WaterTypeClassChanged());
    EXPECT_TRUE(p->IsSeawaterDesign());
    // The pointer cast gives null for another kind of design, so this checks the class actually
    // created and not just the flag.
    ASSERT_NE(dynamic_cast<const uf::DesignSeaWater*>(p->GetDesign()), nullptr);
    const double chlorineDays =
        MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine("WT_BRACKISH", 2.0, 1.0);
    // In a seawater design the detail for the base interval holds the hypochlorite interval, in
    // days.
    EXPECT_NEAR(Num(*p, "system/mc.base.frequency"), chlorineDays, 1e-9);
    EXPECT_GT(Num(*p, "system/mc.hypo.flow"), 0.0);
    // The acid of a fresh-water design is not touched.
    p->UpdateMaintanenceCleaningAcidFrequency(3.0, DesignBase::RAW_FLOW);
    // The call is accepted without an exception, and the 30 days stay instead of the 3 passed in.
    EXPECT_NEAR(Num(*p, "system/mc.acid.frequency"), 30.0, 1e-9);
}

TEST(UfProject, ProductWaterType)
{
    auto p = uftest::NewProject();
    struct Case
    {
        const char* in;
        // Decides the result only for WT_UNDERGROUND: 9999.9 still gives brackish water and
        // 10000.0 gives seawater, so the upper value belongs to the seawater side.
        double tds;
        const char* out;
    } cases[] = {
        {"WT_SEA_WELL", 0, "WT_SEA_MFUF"},          {"WT_POTABLE", 0, "WT_POTABLE_SDI_3"},
        {"WT_SURFACE_MEDIA", 0, "WT_SURFACE_MFUF"}, {"WT_EFF2ND_MEDIA", 0, "WT_EFF2ND_MFUF"},
        {"WT_BRACKISH", 0, "WT_BRACKISH_SDI_3"},    {"WT_UNDERGROUND", 9999.9, "WT_BRACKISH"},
        {"WT_UNDERGROUND", 10000.0, "WT_SEA_MFUF"}, {"WT_SURFACE_MFUF", 0, "WT_SURFACE_MFUF"},
    };
    for (const auto& c : cases)
    {
        p->FindLiquidDetail("liquid/water.type", 0)->SetValue(wxString(c.in));
        p->FindLiquidDetail("liquid/tds", 0)->SetValue(c.tds);
        // The product is a separate liquid; renaming its type must leave the type of liquid 0 as
        // entered, which the last check confirms.
        LiquidData product = p->GetProductWater();
        EXPECT_EQ(product.GetDetails().TryGetDetail("liquid/water.type")->GetStdStringValue(), c.out) << c.in;
        EXPECT_EQ(p->LiquidText("liquid/water.type", 0), c.in);
    }
}

TEST(UfProject, SaveReloadRecalculateIdentical)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 120.0);
    p->CalculateDesign();
    // A frequency off the guideline, so the reload has a user's choice and an active hint to bring
    // back.
    p->UpdateBackwashFrequency(25.0, DesignBase::RAW_FLOW);
    // A stored project without a finished design is loaded without a design run.
    ASSERT_TRUE(p->Save());
    {
        // Loaded from the same id while the status is still below 2; the block ends this project
        // before the next save.
        UFProject early(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        early.GetProjectData()->SetModuleType("UF");
        ASSERT_TRUE(early.Load());
        EXPECT_FALSE(early.DesignInitialized());
    }
    // Status 2 marks the design as finished. Without it the load further down would leave the
    // project without a design, as the early one shows.
    p->SetStatus(2);
    p->UpdateHighStatus();
    // Read before saving, so the comparison is with what the user saw and not with anything the
    // save may touch.
    const double net = Num(*p, "system/flow.rate.net");
    const double recovery = Num(*p, "system/recovery");
    const double acidTank = Num(*p, "system/tank.acid");
    const long flags = static_cast<long>(Num(*p, "project/msg.flags.1"));
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();
    // A saved project has a positive id; 0 stands for one not stored yet.
    ASSERT_GT(id, 0);

    UFProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("UF");
    ASSERT_TRUE(reloaded.Load());
    // Stored with status 2: the design is rebuilt while loading, with the backwash frequency the
    // user had chosen, so the results are those stored.
    ASSERT_TRUE(reloaded.DesignInitialized());
    // The flags are compared after the rebuild, which recalculates the design and could otherwise
    // lose or add hints.
    EXPECT_EQ(static_cast<long>(reloaded.Value("project/msg.flags.1")), flags);
    EXPECT_TRUE(reloaded.IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
    EXPECT_EQ(reloaded.GetMsgsFlags().front() >> 10, 0L); // ten messages, bits 0 to 9
    EXPECT_DOUBLE_EQ(reloaded.Value("system/bw.frequency"), 25.0);
    // The tolerance grows with the value, so it allows the same relative error for large and small
    // flows.
    EXPECT_NEAR(reloaded.Value("system/flow.rate.net"), net, 1e-9 * net);
    EXPECT_NEAR(reloaded.Value("system/recovery"), recovery, 1e-9);
    EXPECT_NEAR(reloaded.Value("system/tank.acid"), acidTank, 1e-9 * acidTank);
}

// Runs the same steps twice, once with a count that fits the stored results and once with three
// elements too many, and expects the report of changes only in the second pass.
TEST(UfProject, ReloadKeepsDesignChangesAndReportsWhatItCannotKeep)
{
    // Design inputs changed on the pages survive the recalculation on load. A stored module
    // count that does not agree with the stored results (here set behind the design's back) is
    // kept, the results follow it, and the reload says what changed and marks the project.
    for (const bool inconsistent : {false, true})
    {
        auto p = uftest::NewProject();
        uftest::EnterSurfaceWater(*p, 80.0);
        p->CalculateDesign();
        // The page's row writes the entered value into its detail, then the design follows.
        p->FindDetail("system/design.temperature")->SetValue(8.0);
        p->UpdateDesignTemperature(8.0, DesignBase::RAW_FLOW);
        p->UpdateBWValvesOperationDuration(25, DesignBase::RAW_FLOW);
        p->UpdateMaintanenceCleaningAcidFrequency(21.0, DesignBase::RAW_FLOW);
        // The count expected after the reload, for example 12 in the first pass and 15 in the
        // second.
        const double modules = p->Value("system/module.count") + (inconsistent ? 3.0 : 0.0);
        const double recovery = p->Value("system/recovery");
        // Written straight into the detail and not through UpdateModuleCount, so the other stored
        // results still belong to the old count.
        if (inconsistent)
            p->FindDetail("system/module.count")->SetValue(static_cast<long>(modules));
        p->SetStatus(2);
        // Follows the status change before saving, as in the reload test above; the loader
        // rebuilds only a design stored as finished.
        p->UpdateHighStatus();
        ASSERT_TRUE(p->Save());
        UFProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("UF");
        ASSERT_TRUE(reloaded.Load());
        ASSERT_TRUE(reloaded.DesignInitialized());
        // The module has ten messages: a reload raises none beyond them.
        ASSERT_EQ(reloaded.GetMsgsFlags().size(), 1u);
        // Bits 0 to 9 belong to the ten messages, so shifting them out must leave nothing.
        EXPECT_EQ(reloaded.GetMsgsFlags().front() >> 10, 0L);
        EXPECT_EQ(reloaded.Value("system/module.count"), modules);
        // The rebuilt design has to work with the stored count too, not merely display it.
        EXPECT_EQ(reloaded.GetDesign()->GetMembraneElements(), static_cast<long>(modules));
        EXPECT_DOUBLE_EQ(reloaded.Value("system/design.temperature"), 8.0);
        EXPECT_EQ(reloaded.Value("system/bw.valves.operation.duration"), 25.0);
        EXPECT_NEAR(reloaded.Value("system/mc.acid.frequency"), 21.0, 1e-9);
        // The project is marked as changed only if the results had to be corrected, so that
        // opening a consistent project does not ask the user to save.
        EXPECT_EQ(reloaded.GetChanged(), inconsistent);
        EXPECT_EQ(reloaded.GetStoredDesignChanges().empty(), !inconsistent);
        if (!inconsistent)
        {
            EXPECT_NEAR(reloaded.Value("system/recovery"), recovery, 1e-9);
        }
        else
        {
            // Cleaning water is spent per element, so three more elements cannot leave the
            // recovery as stored.
            EXPECT_NE(reloaded.Value("system/recovery"), recovery);
        }
        // The design messages are the four frequency hints only.
        for (const std::string& text : reloaded.GetActiveMessagesFromGroup(UFMG_DESIGN))
            EXPECT_NE(text.find("frequency differs from design guidelines"), std::string::npos) << text;
    }
}

TEST(UfProject, StoredDesignsReopenAsSaved)
{
    // Every stored value of the design, inputs and results, comes back unchanged: the shipped
    // sample as it is generated, a seawater design, and designs whose element type and count
    // were chosen by the user (nothing is chosen anew on opening).
    struct Case
    {
        const char* name;
        double flow;
        // Used for the design water entered before the first run, so it also decides between fresh
        // water and seawater.
        const char* waterType;
        const char* moduleType; // empty: as the design chose
        long modules;           // 0: as the design gave
        // 0 keeps the number of lines the design started with.
        long lines;
    };
    const Case cases[] = {
        {"sample UF-SAMPLE-1", 100.0, "WT_SURFACE_MFUF", "", 0, 0},
        {"seawater", 100.0, "WT_SEA_MFUF", "", 0, 0},
        {"40 x UF80G-S2F", 70.0, "WT_SURFACE_MFUF", "UF80G-S2F", 40, 0},
        {"type only", 300.0, "WT_SURFACE_MFUF", "UF80G-S2F", 0, 2},
        {"seawater count", 100.0, "WT_SEA_MFUF", "", 31, 3},
    };
    for (const Case& c : cases)
    {
        // Adds the case name to each failure below, which would otherwise not show which row it
        // came from.
        SCOPED_TRACE(c.name);
        auto p = uftest::NewProject();
        uftest::EnterSurfaceWater(*p, c.flow, c.waterType);
        p->CalculateDesign();
        // The order is lines, then type, then count. The count comes last, so the number the user
        // fixed is the one that gets saved.
        if (c.lines > 0)
        {
            // The detail is written first and the design told afterwards, the order a page uses.
            p->FindDetail("system/bw.lines")->SetValue(c.lines);
            p->UpdateBackwashLines(c.lines, DesignBase::RAW_FLOW);
        }
        // Tests the first character, so an empty name skips the change of type.
        if (*c.moduleType)
        {
            p->FindDetail("system/module.type")->SetValue(wxString(c.moduleType));
            p->UpdateMembraneType(c.moduleType, DesignBase::RAW_FLOW);
        }
        if (c.modules > 0)
        {
            p->FindDetail("system/module.count")->SetValue(c.modules);
            p->UpdateModuleCount(c.modules);
        }
        p->ResetStatus(2);
        ASSERT_TRUE(p->Save());
        p->SetChanged(false);

        UFProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("UF");
        ASSERT_TRUE(reloaded.Load());
        ASSERT_TRUE(reloaded.DesignInitialized());
        // Reports each unwanted change with its own text, which says more than a failed check for
        // an empty list.
        for (const std::string& change : reloaded.GetStoredDesignChanges())
            ADD_FAILURE() << change;
        EXPECT_FALSE(reloaded.GetChanged());
        if (*c.moduleType)
        {
            EXPECT_EQ(reloaded.Text("system/module.type"), c.moduleType);
        }
        if (c.modules > 0)
        {
            // The design object is asked as well, since the detail alone could match while the
            // design works with another count.
            EXPECT_EQ(reloaded.GetDesign()->GetMembraneElements(), c.modules);
        }
        // Counts the details compared, so a project that holds hardly any cannot pass the loop
        // unnoticed.
        std::size_t compared = 0;
        // Walks the details of the saved project, so a detail that the reload loses is found.
        for (const auto& [key, detail] : p->GetProjectData()->GetDetails())
        {
            const DetailData* back = reloaded.FindDetail(key);
            ASSERT_NE(back, nullptr) << key;
            // Numbers get a tolerance of 1e-9, relative above 1 and absolute below: 2400 may
            // differ by 2.4e-6, 0.015 by 1e-9. Other values must agree as text.
            if (detail.IsDouble())
            {
                EXPECT_NEAR(back->GetDoubleValue(), detail.GetDoubleValue(),
                            1e-9 * std::max(1.0, std::fabs(detail.GetDoubleValue())))
                    << key;
            }
            else
            {
                EXPECT_EQ(back->GetValueAsString(), detail.GetValueAsString()) << key;
            }
            ++compared;
        }
        EXPECT_GT(compared, 40u);
        // Liquids are kept apart from the project details, so the loop above does not reach their
        // flows.
        for (long id : {0L, 1L})
            EXPECT_NEAR(reloaded.LiquidValue("liquid/flow.rate", id), p->LiquidValue("liquid/flow.rate", id), 1e-9);
    }
}

TEST(UfProject, AccessorsSettingsAndFeeds)
{
    auto p = uftest::NewProject();
    // A const view of the same project, which selects the const accessors; they must return the
    // very details the others do.
    const UFProject& view = *p;
    ASSERT_NE(p->GetRawFlow(0), nullptr);
    EXPECT_EQ(view.GetRawFlow(0), p->GetRawFlow(0));
    p->GetRawFlow(0)->SetValue(42.0);
    EXPECT_EQ(view.GetRawFlow(0)->GetDoubleValue(), 42.0);
    EXPECT_EQ(p->GetRawFlow(7), nullptr);
    // Both names lead to one detail, in keeping with the seawater design, which stores its
    // hypochlorite interval under the base key.
    EXPECT_EQ(p->GetMCBaseChlorideFrequency(), view.GetMCBaseFrequency());
    EXPECT_EQ(view.GetAreaPerModule(), p->FindDetail("system/area.module"));
    EXPECT_EQ(view.CyclesPerDay(), p->FindDetail("system/cycles"));
    EXPECT_NE(view.CyclesPerDay(), nullptr);

    EXPECT_DOUBLE_EQ(p->GetAirScourSetting("UF80G-S2F").GetDoubleValue(), 6.0);
    EXPECT_EQ(p->GetBackwashLinesSetting().GetLongValue(), 1);
    // The same 2000 that the design creation tests pass as their area threshold.
    EXPECT_EQ(p->GetFilterAreThreshold().GetLongValue(), 2000);
    EXPECT_EQ(p->GetMaxAirScourPerModule(""), 11.0);
    // The ceiling is returned even for the model name x, so it does not depend on a catalogue
    // entry.
    EXPECT_EQ(p->GetMaxBackwashFlowPerModule("x"), 52.0);
    const auto acids = p->GetAvailaleAcids();
    EXPECT_NE(std::find(acids.begin(), acids.end(), "Hydrochloric acid 30 %"), acids.end());
    const auto bases = p->GetAvailaleBasics();
    EXPECT_NE(std::find(bases.begin(), bases.end(), "Caustic soda 50 %"), bases.end());

    // Feed 1 without a flow gives the design water the initial flow of the master data.
    p->GetRawFlow(1)->SetValue(0.0);
    p->GetTurbidity(1)->SetValue(7.0);
    // Only the missing flow is replaced by the setting; the turbidity is copied from the feed as
    // it is.
    p->CopyFeed1ToBlend();
    EXPECT_EQ(p->GetRawFlow(0)->GetDoubleValue(), p->GetFlowRateInitSetting().GetDoubleValue());
    EXPECT_EQ(p->GetTurbidity(0)->GetDoubleValue(), 7.0);
    p->GetRawFlow(1)->SetValue(33.0);
    // With a flow of its own the feed is copied in full, and 33 overwrites the initial value set
    // before.
    p->CopyFeed1ToBlend();
    EXPECT_EQ(p->GetRawFlow(0)->GetDoubleValue(), 33.0);

    for (int id = 1; id <= 3; ++id)
        p->GetTurbidity(id)->SetValue(10.0 * id);
    // Feeds 2 and 3 move down one place, so 10, 20, 30 becomes 20, 30, 0.
    p->ShiftLiquids(1);
    EXPECT_EQ(p->GetTurbidity(1)->GetDoubleValue(), 20.0);
    EXPECT_EQ(p->GetTurbidity(2)->GetDoubleValue(), 30.0);
    EXPECT_EQ(p->GetTurbidity(3)->GetDoubleValue(), 0.0);
}

TEST(UfModuleEntry, PluginIsDiscoveredLoadedAndCalculates)
{
    wxLogNull quiet;
    uftest::OpenDatabases();
    // Clears the installed access first, so the wrapper below is built on what Get returns without
    // one.
    DatabaseAccess::Install(nullptr);
    uftest::ModuleFileAccess access(DatabaseAccess::Get());
    // Tells the factory which file belongs to the module. The wrapper has to be installed before
    // Initialize, which looks the modules up.
    access.moduleFiles["UF"] = "vnmod_uf";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    ASSERT_TRUE(ProjectFactory::IsInstalled("UF"));

    {
        // The id 0 asks for a new project. The inner block ends the project and its pages before
        // the database access is taken away.
        ProjectPtr project = ProjectFactory::AllocateProject("UF", 100, 1, 1, 0, false, LoggerRef());
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetModuleType(), "UF");
        ASSERT_NE(project->FindLiquidDetail("liquid/flow.rate", 0), nullptr);
        // The design water and feed 1 get the same values, so the design does not depend on a copy
        // from the feed.
        for (long id : {0L, 1L})
        {
            project->FindLiquidDetail("liquid/flow.rate", id)->SetValue(100.0);
            project->FindLiquidDetail("liquid/temp", id)->SetValue(25.0);
            project->FindLiquidDetail("liquid/turbidity", id)->SetValue(2.0);
            project->FindLiquidDetail("liquid/water.type", id)->SetValue(wxString("WT_SURFACE_MFUF"));
        }
        // Runs through the general project interface, so the calculation comes from the loaded
        // module.
        project->CalculateDesign();
        EXPECT_GT(project->FindDetail("system/module.count")->GetLongValue(), 0);
        EXPECT_GT(project->GetProductWaterFlow(), 90.0);

        ProjectPanelFactoryPtr pages = ProjectFactory::createProjectPanelFactory("UF");
        ASSERT_TRUE(pages);
        const std::vector<wxString> names = {"Water analysis", "Design"};
        // Compares the order as well as the names of the pages.
        EXPECT_EQ(pages->getModulePanelNames(), names);
    }
    // The wrapper is a local object, so the installed pointer is withdrawn before the wrapper goes
    // out of scope.
    DatabaseAccess::Install(nullptr);
}

} // namespace

TEST(UfProject, BackwashHypochloriteShownIsTheOneDosed)
{
    // The dosing pump follows the concentration the backwash tab shows, for a new design and
    // after a reload, which applies the shown input again.
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, 120.0);
    p->CalculateDesign();
    // Works out the pump flow from the concentration shown: concentration times backwash flow,
    // divided by the active content of the delivered chemical. With 12.5 % and an example density
    // of 1200 the content is 150, so 0.015 at a flow of 100 gives 0.01. The values are read anew
    // at each call, so it can be used after every change.
    const auto dosed = [&] {
        const DBObjects::Chemical& hypo = p->GetDesign()->GetBackwash().GetHypochlorite();
        return Num(*p, "system/bw.hypo.concentration.required") * Num(*p, "system/bw.flow.total") /
               (hypo.concentrationAsDeliveredProzent * 0.01 * hypo.density);
    };
    EXPECT_NEAR(Num(*p, "system/bw.flow.hypo"), dosed(), 1e-9);
    // The pump and tank values of the untouched design, to which the fresh run at the end must
    // return.
    const double pump = Num(*p, "system/bw.flow.hypo");
    const double tank = Num(*p, "system/tank.hypo");

    // Passes on the flow type the design already uses, so that only the concentration changes.
    p->UpdateBWHypoConcentration(0.02, p->GetDesignFlowType());
    EXPECT_NEAR(Num(*p, "system/bw.flow.hypo"), dosed(), 1e-9);
    // The dose must really rise; otherwise the formula could hold merely because neither side had
    // moved.
    EXPECT_GT(Num(*p, "system/bw.flow.hypo"), pump);

    // A fresh design (new feed water) starts from the design's own value again and shows it.
    uftest::EnterSurfaceWater(*p, 120.0);
    p->CalculateDesign();
    // The 0.02 entered before must not survive a fresh design, neither in the detail nor in the
    // pump.
    EXPECT_NEAR(Num(*p, "system/bw.flow.hypo"), pump, 1e-12);
    EXPECT_NEAR(Num(*p, "system/bw.flow.hypo"), dosed(), 1e-9);
    EXPECT_NEAR(Num(*p, "system/tank.hypo"), tank, 1e-9);
}

namespace
{

// A design changed on its pages through any of its inputs reopens with every stored detail as
// it was saved: the flow the user designed for, the daily production and the cleaning inputs.
TEST(UfProject, DesignsChangedOnTheirPagesReopenAsSaved)
{
    struct Change
    {
        const char* name;
        const char* key;
        double value;
        // A std::function and not a plain function pointer, because some of the entries capture
        // the flow type.
        std::function<void(UFProject&, double)> apply;
    };
    const DesignBase::DesignFlow raw = DesignBase::RAW_FLOW;
    const Change changes[] = {
        {"net flow", "system/flow.rate.net", 60.0, [](UFProject& p, double v) { p.UpdateNetFlow(v); }},
        {"feed flow", "system/flow.rate.feed", 90.0, [](UFProject& p, double v) { p.UpdateFeedFlow(v); }},
        {"net daily volume", "system/flow.rate.net.daily", 1500.0,
         [](UFProject& p, double v) { p.UpdateDailyFLow(v); }},
        {"production duration", "system/production.duration", 20.0,
         [raw](UFProject& p, double v) { p.UpdateProductionDuration(v, raw); }},
        {"backwashes after a cleaning", "system/bw.quantity.cleaning", 5.0,
         [raw](UFProject& p, double v) { p.UpdateBackwashAfterMaintenanceCleaningQuantity(std::lround(v), raw); }},
        {"base interval", "system/mc.base.frequency", 10.0,
         [raw](UFProject& p, double v) { p.UpdateMaintanenceCleaningBasicFrequency(v, raw); }},
    };
    // One input is changed per project, so a detail that comes back different points to that
    // input.
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        auto p = uftest::NewProject();
        uftest::EnterSurfaceWater(*p, 80.0);
        p->CalculateDesign();
        DetailData* detail = p->FindDetail(c.key);
        ASSERT_NE(detail, nullptr);
        // Keeps the type the detail already has. A count such as the 5 backwashes stays a whole
        // number, and the comparison after the reload then treats it as text and not as a double.
        if (detail->IsLong())
            detail->SetValue(std::lround(c.value));
        else
            detail->SetValue(c.value);
        c.apply(*p, c.value);
        const double modules = p->Value("system/module.count");
        // The update recalculates the design and writes the results back; the value the user
        // entered must come through that unchanged.
        EXPECT_NEAR(p->Value(c.key), c.value, 1e-9 * c.value);
        p->ResetStatus(2);
        ASSERT_TRUE(p->Save());
        p->SetChanged(false);

        UFProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("UF");
        ASSERT_TRUE(reloaded.Load());
        for (const std::string& change : reloaded.GetStoredDesignChanges())
            ADD_FAILURE() << change;
        EXPECT_FALSE(reloaded.GetChanged());
        // Value returns a double, so the count is rounded back to a whole number before the exact
        // comparison.
        EXPECT_EQ(reloaded.GetDesign()->GetMembraneElements(), std::lround(modules));
        for (const auto& [key, d] : p->GetProjectData()->GetDetails())
        {
            const DetailData* back = reloaded.FindDetail(key);
            ASSERT_NE(back, nullptr) << key;
            // As above, numbers are compared with a tolerance and other values as exact text,
            // because the rebuild may round differently in the last digits.
            if (d.IsDouble())
                EXPECT_NEAR(back->GetDoubleValue(), d.GetDoubleValue(), 1e-9 * std::max(1.0, std::fabs(d.GetDoubleValue())))
                    << key;
            else
                EXPECT_EQ(back->GetValueAsString(), d.GetValueAsString()) << key;
        }
    }
}

} // namespace
