// A softening project printed from its project window as a user does: a softener and a
// dealkaliser ahead of it, each walked through its pages by a new engineer, the report compared
// figure by figure with the pages.
#include <pagesupport/PageScenario.h>

#include <vnbase/environment/UiHooks.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/Project.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class SdPrint : public pagetest::PageScenario
{
protected:
    SdPrint() : PageScenario("vnmod_sd") {}

    // A new engineer's way to a design: the ions typed on the water analysis page, dealkalization
    // ticked on the arrangement page where asked, the flow and run time in the resins page's feed
    // water block.
    void DesignThroughThePages(const std::vector<std::pair<const char*, const char*>>& ions, bool dealkalize,
                               const char* flow, const char* hours)
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        pagetest::TypeAnalysis(page, ions);
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        if (dealkalize)
        {
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10311), true);
            pagetest::Idle();
        }
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        ASSERT_EQ(blocks.size(), 1u);
        auto fields = pagetest::FindAll<VtTextCtrl>(blocks.front());
        ASSERT_GE(fields.size(), 2u);
        pagetest::TypeAndEnter(fields[0], flow);
        pagetest::TypeAndEnter(fields[1], hours);
        pagetest::Idle();
    }
};

// A new engineer's softener, and a dealkaliser with it: a hard well water typed on the water
// analysis page, dealkalization ticked on the arrangement page for the second, the flow and run
// time in the resins page's feed water block, every page shown in order, then the report printed:
// it names the combined project and prints each figure as its page shows it, step by step.
TEST_F(SdPrint, SoftenerAndDealkaliserThroughTheirPagesPrintWhatThePagesShow)
{
    using pagetest::Printed;
    for (bool dealkalize : {false, true})
    {
        SCOPED_TRACE(dealkalize);
        std::vector<Printed> rows = {
            {"Plant parameter", "project/qbrutto", 0, "Project information", "Gross flow", 0},
            {"Plant parameter", "project/lz", 0, "Project information", "Run time", 0},
            {"Plant parameter", "project/wbrutto", 0, "Project information", "Gross throughput", 0},
            {"Cost calculations", "Total system cost", 0, "Cost", "Capital cost of the system", 0},
            {"Cost calculations", "Annual operating cost", 0, "Cost", "Annual operating cost", 0},
            {"Cost calculations", "Net present value", 0, "Cost", "Net present value", 0},
        };
        if (!dealkalize)
            rows.insert(rows.end(),
                        {{"Resins and regenerants", "project/residual.hardness", 0, "Project information",
                          "Residual hardness", 0},
                         {"Resins and regenerants", "step/th.leakage", 0, "Regeneration: Softening", "Hardness leakage", 0},
                         {"Regeneration sequence", "step/rb1", 0, "Regeneration: Softening", "Regenerant per regeneration", 0}});
        const std::vector<const char*> steps =
            dealkalize ? std::vector<const char*>{"Dealkalization", "Softening"} : std::vector<const char*>{"Softening"};
        // The sections' names outlive the loop: the rows point at them.
        std::vector<std::string> sections;
        for (const char* step : steps)
            for (const char* what : {"Filter design: ", "Regeneration: "})
                sections.push_back(what + std::string(step));
        for (int k = 0; k < static_cast<int>(steps.size()); ++k)
        {
            const char* design = sections[2 * k].c_str();
            for (const auto& [page, key, label] : std::vector<std::tuple<const char*, const char*, const char*>>{
                     {"Plant parameter", "compcomp/vol.total", "Resin volume"},
                     {"Plant parameter", "compcomp/nk", "Operating capacity"},
                     {"Plant parameter", "filter/d", "Filter diameter"},
                     {"Plant parameter", "filter/v", "Filter velocity"},
                     {"Plant parameter", "compcomp/svb", "Specific flow rate"},
                     {"Filter dimensioning", "filter/h.cyl", "Cylindrical height"},
                     {"Filter dimensioning", "compartment/h.fb", "Freeboard height"},
                     {"Plant parameter", "compartment/sh.max", "Bed depth, maximum"},
                     {"Filter dimensioning", "filter/dpmax", "Total pressure loss"}})
                rows.push_back({page, key, k, design, label, 0});
            // The resins page shows one step at a time: the softener's level is compared (the
            // dealkaliser's follows from its load and stands on its own step's page).
            if (!dealkalize)
                rows.push_back({"Resins and regenerants", "step/rmb", k, sections[2 * k + 1].c_str(), "Regeneration level", 0});
        }
        const wxString title = dealkalize ? "Walked dealkaliser" : "Walked softener";
        const int id = NewProject("SD", title);
        ASSERT_NO_FATAL_FAILURE(DesignThroughThePages(
            {{"ca", "2"}, {"mg", "1"}, {"na", "1"}, {"cl", "1"}, {"so4", "0.5"}, {"hco3", "2.5"}}, dealkalize, "20", "8"));
        const std::string kind = dealkalize ? "walked-dealkaliser" : "walked-softener";
        for (const char* label : {"Plant parameter", "Filter dimensioning", "Regeneration sequence", "Cost calculations",
                                  "Plant overview", "Resins and regenerants"})
        {
            ASSERT_NE(ChoosePage(label), nullptr) << label;
            pagetest::Idle();
            Screenshot(kind + "-" + pagetest::FileNameOf(label));
        }
        ASSERT_TRUE(Save());
        const std::string report = pagetest::ReadPdfText(PrintReport(kind));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        pagetest::ExpectReportNamesProject(report, title, id);
        pagetest::ExpectPrintedAsShown(*this, report, rows);
        Close(wxNO);
    }
}

} // namespace

namespace
{
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The report prints the project's active messages with the catalogue's limit in place of its
// name, and a text two messages share once: a line of two filters (residual conductivity, told
// on the arrangement and the resins page) run for 120 h on a water of 6 meq/l hardness, so that
// the softener's bed is deeper than allowed.
TEST_F(SdPrint, ReportPrintsTheActiveMessagesFilledInAndOnce)
{
    const int id = NewProject("SD", "Deep beds printed");
    ASSERT_NO_FATAL_FAILURE(DesignThroughThePages(
        {{"ca", "5"}, {"mg", "1"}, {"na", "1.5"}, {"cl", "4.5"}, {"so4", "0.5"}, {"hco3", "2.5"}}, true, "20", "120"));
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    pagetest::Idle();
    ASSERT_TRUE(Save());
    const std::string report = pagetest::ReadPdfText(PrintReport("deep-beds"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    pagetest::ExpectReportNamesProject(report, "Deep beds printed", id);
    EXPECT_EQ(Occurrences(report, "maximum permitted bed depth of 2500"), 1) << report;
    EXPECT_EQ(Occurrences(report, "Residual conductivity relates to Na leakage."), 1);
    EXPECT_EQ(Occurrences(report, "The OEM is responsible for the construction parameters"), 1);
    EXPECT_EQ(report.find("$("), std::string::npos);
    EXPECT_EQ(report.find("?!?"), std::string::npos);
    Close(wxNO);
}

} // namespace
