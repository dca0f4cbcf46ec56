// Where the focus stands as the membrane pages and the water analysis open. A test program of its
// own, run alone: the focus is the display's, and test windows opened beside it would take it.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class MembranePageFocus : public pagetest::PageScenario
{
protected:
    MembranePageFocus() : PageScenario("vnmod_ro") {}
};

// The name and id of a window, for the message of a failed check.
wxString Described(const wxWindow* window)
{
    return window ? wxString::Format("%s %s (id %d)", window->GetClassInfo()->GetClassName(), window->GetName(),
                                     window->GetId())
                  : wxString("(nothing)");
}

struct Case
{
    const char* page;
    int id;           // the control the focus stands in, by its id ...
    const char* name; // ... or, where its id is made at run time, by its name
};

struct ModuleCases
{
    const char* module;
    std::vector<Case> cases;
};

// Each page opens with the focus in the first control of its first tab, whether the focus was in
// a control of the page shown before or in the project's tree (where a click on the page's item
// leaves it).
TEST_F(MembranePageFocus, EachPageOpensWithTheFocusInTheFirstControlOfItsFirstTab)
{
    constexpr int kAddFeed = 12100;
    constexpr int kFirstPassButton = 10411;
    constexpr int kVesselCountChoice = 13310;
    const ModuleCases modules[] = {
        {"RO",
         {{"Water analysis", kAddFeed, nullptr},
          {"Power consumption", kFirstPassButton, nullptr},
          {"Post-treatment", wxID_ANY, "before.stream/tds"},
          {"Cost calculations", wxID_ANY, "cost/cc.vessel8.count"}}},
        {"VOZI",
         {{"Water analysis", kAddFeed, nullptr},
          {"Design", kVesselCountChoice, nullptr},
          {"Power consumption", kFirstPassButton, nullptr},
          {"Post-treatment", wxID_ANY, "before.tds"},
          {"Cost calculations", wxID_ANY, "cost/cc.vessel8.count"}}},
        {"VE", {{"Water analysis", kAddFeed, nullptr}}},
    };
    for (const ModuleCases& m : modules) {
        SCOPED_TRACE(m.module);
        const int id = OpenSample(m.module);
        ASSERT_NE(id, 0) << "the catalogue has no sample of " << m.module;
        ASSERT_NE(Open(id), nullptr);
        pagetest::Idle();
        const std::vector<wxString> names = PageNames();
        for (const bool fromTree : {false, true})
            for (const Case& c : m.cases) {
                SCOPED_TRACE(std::string(c.page) + (fromTree ? ", from the tree" : ", from a control"));
                // Another page first, so that the page is made anew.
                ASSERT_GE(names.size(), 2u);
                ASSERT_NE(ChoosePage(names[0] == c.page ? names[1] : names[0]), nullptr);
                if (fromTree) {
                    Panel()->GetTree()->SetFocus();
                    pagetest::Idle();
                }
                VtPanel* page = ChoosePage(c.page);
                ASSERT_NE(page, nullptr);
                wxWindow* first = c.name ? pagetest::FindByName(page, c.name) : pagetest::FindById(page, c.id);
                ASSERT_NE(first, nullptr);
                const wxWindow* focus = wxWindow::FindFocus();
                EXPECT_EQ(focus, first) << "the focus is on " << Described(focus);
            }
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
