// An ultrafiltration step feeding a reverse-osmosis step in a combined project hands on its
// filtrate: the water with the type a filtered water has, and the net flow of the design.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFProject.h>

#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/ProjectFactory.h>

#include <gtest/gtest.h>

namespace
{

// A failed load is recorded with EXPECT, because ASSERT works only in functions returning void;
// the project is returned either way.
ProjectPtr Step(const wxString& type)
{
    const int master = MasterDatabase::GetMasterVersion();
    ProjectPtr project =
        ProjectFactory::AllocateProject(type, ProjectFactory::GetModuleVersion(type), master, master, 0, false, LoggerRef());
    EXPECT_TRUE(project && project->Load()) << type;
    return project;
}

TEST(UfHandover, FiltrateBecomesTheReverseOsmosisFeed)
{
    // A fatal failure inside Prepare() ends only Prepare() itself, so this wrapper is what stops
    // the test.
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    ASSERT_TRUE(ProjectFactory::IsInstalled("UF"));
    ASSERT_TRUE(ProjectFactory::IsInstalled("RO"));
    MetaProject combined{LoggerRef()};
    // Insertion order sets the chain: the first step is then found at the empty path, the second,
    // fed by it, at {0}.
    combined.InsertProductWaterProject(Step("UF"));
    combined.InsertProductWaterProject(Step("RO"));
    auto* uf = dynamic_cast<UFProject*>(combined.GetProject({}));
    ASSERT_NE(uf, nullptr);
    // Liquid 1 is the feed and 0 the blend; with a single feed both hold the same water.
    for (long id : {1L, 0L})
    {
        uf->FindLiquidDetail("liquid/flow.rate", id)->SetValue(150.0);
        uf->FindLiquidDetail("liquid/temp", id)->SetValue(18.0);
        uf->FindLiquidDetail("liquid/temp.orig", id)->SetValue(18.0);
        uf->FindLiquidDetail("liquid/turbidity", id)->SetValue(4.0);
        uf->FindLiquidDetail("liquid/tss", id)->SetValue(3.0);
        uf->FindLiquidDetail("liquid/toc", id)->SetValue(2.0);
        // Sodium chloride as entered on the page: 12 meq/l each, in mg/l.
        for (const auto& [ion, mgl] : {std::pair{"na", 12.0 * 22.98977}, std::pair{"cl", 12.0 * 35.453}})
        {
            // Both ions carry one charge, so meq/l times molar mass gives mg/l: about 275.9 for
            // sodium and 425.4 for chloride. Equal meq/l keep the water neutral.
            uf->FindLiquidDetail(wxString("liquid/") + ion + ".orig", id)->SetValue(mgl);
            uf->FindLiquidDetail(wxString("liquid/") + ion + ".unit", id)->SetValue(wxString("mg/l"));
            uf->FindLiquidDetail(wxString("liquid/") + ion + ".meql", id)->SetValue(12.0);
        }
        uf->FindLiquidDetail("liquid/water.type", id)->SetValue(wxString("WT_SURFACE_MEDIA"));
    }
    uf->CalculateDesign();
    const double net = uf->Value("system/flow.rate.net");
    ASSERT_GT(net, 100.0);
    // Staying below the 150 entered lets the flow check further down tell the net flow from the
    // raw one.
    ASSERT_LT(net, 150.0);

    // The path names the receiving step. This follows CalculateDesign() because the flow handed on
    // is the design's result.
    combined.SetInputWaterAnalysisFromParentOutput({0});
    Project* ro = combined.GetProject({0});
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStdStringValue(), "WT_SURFACE_MFUF");
    EXPECT_DOUBLE_EQ(ro->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), net);
    // Sodium may shift slightly on the way, so 11.5 to 12.5 meq/l passes, while the temperature
    // must arrive unchanged.
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue(), 12.0, 0.5);
    EXPECT_NEAR(ro->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 18.0, 1e-9);
    // The ultrafiltration step keeps its own water.
    EXPECT_EQ(uf->LiquidText("liquid/water.type", 0), "WT_SURFACE_MEDIA");
}

} // namespace
