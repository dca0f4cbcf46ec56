// The softening cost page on its own: which resins of the line get a capital-cost line, when the
// two inert-resin lines appear, and the status the page leaves.
#include "SdProjectSupport.h"

#include "pages/SDPages.h"

#include <vngui/iex/IRXCostsPanel.h>

#include <guitest/Toolkit.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using iex::sd::SDProject;

void LayOut(SDProject& p, const char* kind, bool layered)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(layered);
    p.AllocateArrangement(true);
    sdproj::ChooseDefaultResins(p);
}

bool HasLabel(const wxWindow* window, const wxString& text)
{
    if (const auto* label = dynamic_cast<const wxStaticText*>(window); label && label->GetLabel() == text)
        return true;
    for (const wxWindow* child : window->GetChildren())
        if (HasLabel(child, text))
            return true;
    return false;
}

std::string Indices(const ResinFilterEntry& e)
{
    std::string s;
    for (int i : e.indices)
        s += (s.empty() ? "" : ",") + std::to_string(i);
    return s;
}

// One line for the first step's resin; a second for the softening resin where it stands in a
// filter of its own or as the second layer of a layered bed (its second component). Two steps
// with the same resin share one line.
TEST(SdCostPage, ResinLinesFollowTheArrangement)
{
    ASSERT_TRUE(guitest::ToolkitStarted());
    struct Case
    {
        const char* kind;
        bool layered, sameResin;
        std::vector<std::string> registered; // every resin registered, by its indices
        size_t lines;                        // the lines the page prices
    };
    const Case cases[] = {
        {"SG", false, false, {"1,1,1,1"}, 1},
        {"DG", false, false, {"1,1,1,1"}, 1},
        {"SG", true, false, {"1,1,1,1"}, 1}, // a layered bed needs both steps
        {"DS", false, false, {"1,1,1,1", "2,1,1,1"}, 2},
        {"DS", true, false, {"1,1,1,1", "2,1,1,2"}, 2},
        {"DS", false, true, {"1,1,1,1", "2,1,1,1"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << (c.layered ? " layered" : "") << (c.sameResin ? " same resin" : ""));
        auto project = sdproj::NewProject();
        LayOut(*project, c.kind, c.layered);
        const std::vector<SDProject::SDStepInfo> steps = project->GetStepInfos();
        if (c.sameResin)
        {
            ASSERT_EQ(steps.size(), 2u);
            const SDProject::SDStepInfo& s = steps[1];
            project->Detail("compcomp/resin.name", s.stepNo, s.filterNo, s.compartmentNo, s.componentNo)
                .SetValue(project->GetText("compcomp/resin.name", 1, 1, 1, 1));
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, "costs");
        IRXCostsPanel* page = nullptr;
        ASSERT_NO_THROW(page = dynamic_cast<IRXCostsPanel*>(iex::sd::CreateCostPage(project.get(), frame)));
        ASSERT_NE(page, nullptr);
        std::vector<std::string> registered;
        for (const ResinFilterEntry& e : page->GetResinFilterAll())
            registered.push_back(Indices(e));
        EXPECT_EQ(registered, c.registered);
        ASSERT_EQ(page->GetResinFilterAll().size(), c.registered.size());
        for (size_t n = 0; n < steps.size() && n < registered.size(); ++n)
        {
            const SDProject::SDStepInfo& s = steps[n];
            EXPECT_EQ(page->GetResinFilterAll()[n].name.utf8_string(),
                      project->GetText("compcomp/resin.name", s.stepNo, s.filterNo, s.compartmentNo, s.componentNo)
                          .utf8_string());
        }
        EXPECT_EQ(page->GetResinFilter().size(), c.lines);
        delete frame;
    }
}

// Each inert-resin line appears when its total is not 0, a negative one included; the page raises
// a lower status to its own and leaves a higher one.
TEST(SdCostPage, InertLinesFollowTheirTotalsAndTheStatusRisesToTheCostPage)
{
    ASSERT_TRUE(guitest::ToolkitStarted());
    struct Case
    {
        double total, totalUc;
        bool qt61, qt69;
        long statusBefore, statusAfter;
    };
    const Case cases[] = {
        {0.0, 0.0, false, false, 3, 7},
        {0.0, 120.0, false, true, 7, 7},
        {85.0, 0.0, true, false, 9, 9},
        {-2.0, 0.0, true, false, 1, 7},
        {40.0, 60.0, true, true, 6, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "inert " << c.total << " / " << c.totalUc << ", status " << c.statusBefore);
        auto project = sdproj::NewProject();
        project->Detail("project/vol.inert.total").SetValue(c.total);
        project->Detail("project/vol.inert.total.uc").SetValue(c.totalUc);
        project->SetStatus(c.statusBefore);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "costs");
        wxWindow* page = nullptr;
        ASSERT_NO_THROW(page = iex::sd::CreateCostPage(project.get(), frame));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(HasLabel(page, "QT61"), c.qt61);
        EXPECT_EQ(HasLabel(page, "QT69"), c.qt69);
        EXPECT_EQ(project->GetStatus(), c.statusAfter);
        delete frame;
    }
}

} // namespace
