// A design that cannot reach its recovery leaves no numbers of the failed attempt in the
// project: the results of the last successful design stay (or none), and the reason is given.
#include "RoTestSupport.h"

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <utility>

#include <wx/translation.h>

namespace {

struct Results
{
    double recovery, feedPressure, permeateFlow, permeateTds, concentrateFlow, energy;
};

Results Take(ROProject& p)
{
    return {p.GetDouble("arrangement/recovery.rate"), p.GetDouble("pass/pressure.feed", 1),
            p.GetDouble("pass/flow.perm", 1),          p.GetDouble("stream/tds", 1, -1, -1, 5),
            p.GetDouble("pass/flow.conc", 1),          p.GetDouble("project/power.consumpt")};
}

} // namespace

TEST(DesignFailure, KeepsThePreviousResultsAndGivesTheReason)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ASSERT_TRUE(project->GetDesignSucceeded());
    const Results before = Take(*project);
    ASSERT_GT(before.feedPressure, 0.0);

    // 99 % of a 2200 mg/l water: a concentrate of some 200 g/l, far beyond any element.
    project->Detail("pass/recovery.rate", 1).SetValue(99.0);
    project->CalculateDesign();
    EXPECT_FALSE(project->GetDesignSucceeded());
    EXPECT_FALSE(project->GetDesignFailureReason().empty());
    EXPECT_TRUE(project->HasCalculationFailedMessage());
    project->CalculatePower();
    const Results after = Take(*project);
    const struct
    {
        const char* name;
        double before, after;
    } values[] = {{"recovery", before.recovery, after.recovery},
                  {"feed pressure", before.feedPressure, after.feedPressure},
                  {"permeate flow", before.permeateFlow, after.permeateFlow},
                  {"permeate TDS", before.permeateTds, after.permeateTds},
                  {"concentrate flow", before.concentrateFlow, after.concentrateFlow},
                  {"specific energy", before.energy, after.energy}};
    for (const auto& v : values)
        EXPECT_DOUBLE_EQ(v.after, v.before) << v.name;
    EXPECT_LT(after.recovery, 99.0);

    // Back to a reachable recovery: a design again, and the failure is gone.
    project->Detail("pass/recovery.rate", 1).SetValue(75.0);
    project->CalculateDesign();
    EXPECT_TRUE(project->GetDesignSucceeded()) << project->GetDesignFailureReason();
    EXPECT_TRUE(project->GetDesignFailureReason().empty());
    EXPECT_NEAR(project->GetDouble("arrangement/recovery.rate"), 75.0, 0.5);
}

TEST(DesignFailure, FirstDesignThatFailsLeavesNoResults)
{
    // A well water salted to 45 g/l keeps its well water type and default recovery: a
    // concentrate of some 180 g/l that no brackish element reaches.
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    for (const auto& [ion, mgl] : {std::pair<const char*, double>{"na", 17000.0}, {"cl", 26500.0}}) {
        project->LiquidDetail(wxString("liquid/") + ion + ".orig", 1).SetValue(mgl);
        project->LiquidDetail(wxString("liquid/") + ion + ".mgl", 1).SetValue(mgl);
        project->LiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project->Detail("arrangement/calculate.blend").SetValue(true);
    project->CalculateFeed();
    project->SetStatus(2);
    project->InitializeDesign(true);
    ASSERT_FALSE(project->GetDesignSucceeded());
    EXPECT_FALSE(project->GetDesignFailureReason().empty());
    EXPECT_TRUE(project->HasCalculationFailedMessage());
    EXPECT_EQ(project->GetDesign(), nullptr);
    EXPECT_EQ(project->GetDouble("pass/pressure.feed", 1), 0.0);
    EXPECT_EQ(project->GetDouble("pass/flow.conc", 1), 0.0);
    EXPECT_EQ(project->GetDouble("stream/tds", 1, -1, -1, 5), 0.0);
    EXPECT_NE(project->GetDouble("arrangement/recovery.rate"), 100.0);
}

// A pass whose water type the catalogue lacks (a project from an older catalogue) is refused
// before any run: the design page shows why, in the program's language, and keeps the last design.
TEST(DesignFailure, UnknownWaterTypeIsRefusedWithItsReasonTranslated)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ASSERT_TRUE(project->GetDesignSucceeded());
    const double pressure = project->GetDouble("pass/pressure.feed", 1);
    project->Detail("pass/water.type", 1).SetValue(wxString("WT_NOT_IN_CATALOGUE"));

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    wxTranslations::Set(german);
    german->SetLanguage("de");
    const bool loaded = german->AddCatalog("zuvuvuz");
    project->CalculateDesign();
    // The reason is said in the language of the moment it is read.
    const std::string reason = project->GetDesignFailureReason();
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);

    EXPECT_FALSE(project->GetDesignSucceeded());
    EXPECT_TRUE(project->IsDesignRefused());
    EXPECT_TRUE(project->HasCalculationFailedMessage());
    EXPECT_EQ(reason,
              "Der Katalog enth\xC3\xA4lt keinen Wassertyp \"WT_NOT_IN_CATALOGUE\" (Durchgang 1): W\xC3\xA4hlen Sie "
              "einen Wassertyp f\xC3\xBCr den Durchgang.");
    EXPECT_EQ(project->GetDesignFailureReason(),
              "The catalogue holds no water type \"WT_NOT_IN_CATALOGUE\" (pass 1): choose a water type for the pass.");
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/pressure.feed", 1), pressure);
}

TEST(DesignLimits, AStageBackWithinItsLimitsLosesTheMarksOfAnEarlierDesign)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ASSERT_TRUE(project->GetDesignSucceeded());
    const struct
    {
        const char* name;
        int mark;
    } marks[] = {{"stage/flow.feed", 1}, {"stage/flow.conc", -1}, {"stage/pressure.feed", 1}};
    // The sample stays within every stage limit; its stages carry the marks an earlier design
    // with too much feed, too little concentrate and too high a pressure left on them.
    for (const auto& m : marks)
        project->Detail(m.name, 1, 1).SetRangeFlag(m.mark);
    project->CalculateDesign();
    ASSERT_TRUE(project->GetDesignSucceeded()) << project->GetDesignFailureReason();
    for (const auto& m : marks)
        EXPECT_EQ(0, project->Detail(m.name, 1, 1).GetRangeFlag()) << m.name;
}
