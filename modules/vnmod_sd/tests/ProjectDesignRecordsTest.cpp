// The softening design's records: the writers that put each result into its step's details,
// the steps derived from the stored arrangement, the wall table and each step's defaults.
#include "SdProjectTestSupport.h"

namespace
{

// The result writers put each value of a calculated design into its detail, step by step with
// the indices of the step's own description, and nothing they were not given.
TEST(SdProject, DesignWritersPutEachResultIntoItsStepsDetails)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    SDDesign& design = *p->GetDesign();
    // Details overwritten after the design are set back from its results.
    for (int s : {1, 2})
    {
        p->Detail("step/rmb", s).SetValue(-1.0);
        p->Detail("filter/d", s, 1).SetValue(-1.0);
        p->Detail("compcomp/vol.total", s, 1, 1, p->GetStepInfo(static_cast<unsigned>(s)).componentNo).SetValue(-1.0);
    }
    p->Detail("project/qbrutto").SetValue(99.0);
    p->Detail("project/lz").SetValue(99.0);
    // The specific flow shown with the resin is the compartment's.
    design.GetSDStep(2).FirstCompartment().GetResult().svb = 12.5;
    // The message words as the design holds them: one word, the second detail left alone.
    design.GetMessageManager().SetActive(SDM_DIMENSIONING_13, true);
    p->Detail("project/msg.flags.2").SetValue(7L);

    SaveSDDesign(*p, design);
    for (int s : {1, 2})
    {
        SCOPED_TRACE(s);
        const int k = p->GetStepInfo(static_cast<unsigned>(s)).componentNo;
        SDStep& step = design.GetSDStep(static_cast<std::size_t>(s));
        EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", s), step.FirstStepComponent().GetResult().rmb);
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", s, 1), step.GetFilter(1).GetResult()->diameter);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", s, 1, 1, k), p->GetDouble("compcomp/vol.delivered", s, 1, 1, k));
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.delivered", s, 1, 1, k), step.FirstComponent().GetResult().volDelivered);
    }
    EXPECT_NE(p->GetDouble("step/rmb", 1), p->GetDouble("step/rmb", 2)); // acid and salt
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/svb", 2, 1, 1, p->GetStepInfo(2u).componentNo), 12.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/qbrutto"), 20.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), 8.0);
    EXPECT_NE(p->FindDetail("project/msg.flags.1")->GetLongValue() & (1L << SDM_DIMENSIONING_13), 0L);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
    // Two filters keep their own bed depths; the layered bed reports the whole depth of both
    // resins on the first step too.
    EXPECT_NE(p->GetDouble("compartment/sh.max", 1, 1, 1), p->GetDouble("compartment/sh.max", 2, 1, 1));
    Arrange(*p, "DS", true);
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->Detail("compartment/sh.max", 1, 1, 1).SetValue(-1.0);
    SaveSDDesign(*p, *p->GetDesign());
    EXPECT_GT(p->GetDouble("compartment/sh.max", 2, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.max", 1, 1, 1), p->GetDouble("compartment/sh.max", 2, 1, 1));
}

// The treated water is an extended analysis exactly when the designed water is, unless a
// dealkalization changed it; nothing else decides it.
TEST(SdProject, ProductWaterIsExtendedAsTheDesignedWaterIs)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    DetailData* projectLevel = p->FindDetail("liquid/analysis.extended");
    const auto productExtended = [&] {
        return p->FindLiquidDetail("liquid/analysis.extended", 20)->GetBoolValue();
    };
    for (const bool feedExtended : {false, true})
    {
        SCOPED_TRACE(feedExtended);
        if (projectLevel)
            projectLevel->SetValue(!feedExtended);
        p->FindLiquidDetail("liquid/analysis.extended", 0)->SetValue(feedExtended);
        p->WriteProductWater();
        EXPECT_EQ(productExtended(), feedExtended);
    }
    Arrange(*p, "DG");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->FindLiquidDetail("liquid/analysis.extended", 0)->SetValue(true);
    p->WriteProductWater();
    EXPECT_FALSE(productExtended());
}

// A stored project whose arrangement details were changed outside the arrangement page takes
// the steps' kind, process, resin class and resin type from them when it is loaded, and keeps
// every other step input as stored.
TEST(SdProject, LoadingDerivesTheStepsFromTheStoredArrangementOnly)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->Detail("arrangement/ds.process.s").SetValue(wxString("UC"));
    p->Detail("step/rmb", 1).SetValue(175.0);
    p->Detail("step/konz.brine", 1).SetValue(8.5);
    p->Detail("compcomp/resin.type", 1, 1, 1, 1).SetValue(wxString("WAC"));
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();

    SDProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("SD");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetText("step/process", 1), "UC");
    EXPECT_EQ(reloaded.GetText("step/type", 1), "SAC");
    EXPECT_EQ(reloaded.GetText("stepcomp/resin.class", 1, -1, -1, 1), "S");
    EXPECT_EQ(reloaded.GetText("compcomp/resin.type", 1, 1, 1, 1), "SAC");
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rmb", 1), 175.0);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/konz.brine", 1), 8.5);
}

// The softener's vessel reads its wall between the points of the catalogue's table "d.wall"
// (0 mm: 6 mm, 1000 mm: 8 mm, 2000 mm: 10 mm) and holds it at the ends.
TEST(SdProject, TheWallThicknessIsInterpolatedBetweenTheTablesDiameters)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    const LookupTable& wall = design->GetSDStep(1).GetFilter(1).GetConfig()->wallThicknessTable;
    for (const auto& [diameter, thickness] : {std::pair{1500.0, 9.0}, {500.0, 7.0}, {2000.0, 10.0}, {4000.0, 12.0}})
        EXPECT_DOUBLE_EQ(wall.GetValue(diameter), thickness) << diameter;
}

// The design record names the configuration and process of each kind of step; a kind the
// arrangement lacks is "-".
TEST(SdProject, TheDesignRecordNamesTheStepsOfItsArrangement)
{
    for (const char* kind : {"DS", "DG", "SG"})
    {
        SCOPED_TRACE(kind);
        auto p = sdproj::NewProject();
        Arrange(*p, kind);
        sdproj::EnterFeed(*p, 20.0, 8.0);
        std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
        ASSERT_TRUE(design);
        const SDConfig& c = design->GetConfig();
        const bool dealkalization = std::string(kind) != "SG", softening = std::string(kind) != "DG";
        const SDProject::SDStepInfo d = p->GetStepInfo(SDProject::STEP_DEALKALIZATION);
        const SDProject::SDStepInfo s = p->GetStepInfo(SDProject::STEP_SOFTENING);
        EXPECT_EQ(d.process != "-", dealkalization);
        EXPECT_EQ(s.process != "-", softening);
        EXPECT_EQ(c.configD, d.config.utf8_string());
        EXPECT_EQ(c.processD, d.process.utf8_string());
        EXPECT_EQ(c.configS, s.config.utf8_string());
        EXPECT_EQ(c.processS, s.process.utf8_string());
    }
}

// A step without a resin gets a component of its type alone: the safety factor 1, no capacity
// model and no capacity limit, whatever the step's details hold.
TEST(SdProject, AComponentWithoutAResinHoldsItsTypeAlone)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    const SDProject::SDStepInfo info = p->GetStepInfo(1u);
    p->Detail("compcomp/resin.name", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo)
        .SetValue(wxString());
    p->Detail("compcomp/sf", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo).SetValue(1.5);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    const SDComponentConfig& c = design->GetSDStep(1).FirstComponent().GetConfig();
    EXPECT_EQ(c.resinType, "SAC");
    EXPECT_TRUE(c.resinName.empty());
    EXPECT_DOUBLE_EQ(c.sf, 1.0);
    EXPECT_TRUE(c.capacity.GetFactors().empty());
    EXPECT_EQ(c.nkMax, std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(c.sr, 0.0);
}

// The catalogue's defaults of a laid-out step at their edges: the inert bed by the vessel's
// diameter (a limit itself belongs to the larger class), the freeboard of a counter-current
// softening step as a ratio in a layered bed and as a height in a filter of its own, the safety
// factor of manual capacities, the acid's amount of a dealkalization step, the salt's delivered
// strength and the cycle rinse, which the first step's switch decides for both steps.
TEST(SdProject, StepDefaultsAtTheirEdges)
{
    auto p = sdproj::NewProject();
    const SDProject::SDStepInfo softening = p->GetStepInfo(1u);
    struct Inert
    {
        double diameter;
        const char* setting;
    };
    const double limit1 = p->Setting("d.inert.limit.1"), limit2 = p->Setting("d.inert.limit.2");
    ASSERT_LT(limit1, limit2);
    const Inert inert[] = {{limit1 - 1.0, "sh.inert.init.1"},
                           {limit1, "sh.inert.init.2"},
                           {limit2 - 1.0, "sh.inert.init.2"},
                           {limit2, "sh.inert.init.3"}};
    for (const Inert& c : inert)
    {
        p->Detail("filter/d", 1, 1).SetValue(c.diameter);
        p->InitFilterDefaults(softening);
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.inert", 1, 1, 1),
                         p->Setting(c.setting, "-", "-", softening.process.ToStdString()))
            << c.diameter;
    }

    // Counter-current softening behind dealkalization: in one layered vessel its freeboard is a
    // share of the bed, in a vessel of its own a height by its resin.
    p->Detail("arrangement/ds.process.s").SetValue(wxString("UC"));
    struct Freeboard
    {
        bool layered;
        const char* ratioSetting;  // nullptr: given as a height
        const char* heightSetting; // nullptr: given as a ratio
    };
    const Freeboard freeboard[] = {{true, "h.fb.ratio.limit", nullptr}, {false, nullptr, "h.fb.ratio.limit."}};
    for (const Freeboard& c : freeboard)
    {
        Arrange(*p, "DS", c.layered);
        const SDProject::SDStepInfo s = p->GetStepInfo(SDProject::STEP_SOFTENING);
        ASSERT_EQ(s.process, "UC");
        p->InitFilterDefaults(s);
        const double height = p->GetDouble("compartment/h.fb.in", s.stepNo, s.filterNo, s.compartmentNo);
        const double ratio = p->GetDouble("compartment/h.fb.ratio.in", s.stepNo, s.filterNo, s.compartmentNo);
        if (c.ratioSetting)
        {
            EXPECT_DOUBLE_EQ(height, 0.0);
            EXPECT_DOUBLE_EQ(ratio, p->Setting(c.ratioSetting, "-", "-", "UC"));
        }
        else
        {
            EXPECT_DOUBLE_EQ(ratio, 0.0);
            EXPECT_DOUBLE_EQ(height, p->Setting(c.heightSetting + s.config.Lower().ToStdString(), "-", "-", "UC"));
            EXPECT_GT(height, 0.0);
        }
    }

    // Capacities stated by hand carry the margin: a reset gives the safety factor 1 exactly.
    Arrange(*p, "DS");
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    const SDProject::SDStepInfo dealkalization = p->GetStepInfo(SDProject::STEP_DEALKALIZATION);
    p->InitStepData(dealkalization, true, 1);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), 1.0);

    // No amount and no ratio given: the acid's both from "rmf.init".
    p->Detail("step/rb.th", 1).SetValue(0.0);
    p->Detail("step/rb.th.init", 1).SetValue(0.0);
    p->InitStepDefaults(dealkalization);
    EXPECT_GT(p->GetDouble("step/rb.th.init", 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th.init", 1), p->Setting("rmf.init", "HCl"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th", 1), p->GetDouble("step/rb.th.init", 1));

    // The salt is delivered at the catalogue's strength whatever the step holds; the acid at the
    // strength given.
    const SDProject::SDStepInfo salt = p->GetStepInfo(SDProject::STEP_SOFTENING);
    p->Detail("step/konz.d", salt.stepNo).SetValue(26.0);
    p->Detail("step/konz.d", dealkalization.stepNo).SetValue(26.0);
    EXPECT_DOUBLE_EQ(p->GetDilutionConcentration(salt), p->Setting("konzd.init", "NaCl"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.d", salt.stepNo), 26.0);
    EXPECT_DOUBLE_EQ(p->GetDilutionConcentration(dealkalization), 26.0);

    // The first step without cycle rinse, the second with it: neither step rinses in cycles,
    // the second's fast rinse takes the cycle-rinse volume.
    p->Detail("step/cyclerinse", 1).SetValue(false);
    p->Detail("step/cyclerinse", 2).SetValue(true);
    for (const SDProject::SDStepInfo& s : p->GetStepInfos())
    {
        p->InitStepDefaults(s);
        p->InitOperatingDefaults(s);
    }
    for (int step : {1, 2})
    {
        EXPECT_DOUBLE_EQ(p->GetDouble("step/q.cyc", step), 0.0) << step;
        EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", step), 0.0) << step;
    }
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", 1), p->Setting("bv.fast.init"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", 2), p->Setting("bv.fast.cycle.init"));
}

} // namespace
