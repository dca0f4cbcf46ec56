// A process engineer new to the module designs a closed-circuit plant for a brackish well: the
// water and its type on the analysis page, the permeate flow and 90 % recovery on the design
// page and nothing else, then every tab of the design page, the power, the post-treatment and
// the costs are looked at; the values must be those of a sound plant. Saved, reopened, printed;
// the pages are also looked at in German.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using pagetest::FindById;
using pagetest::TypeAndEnter;

class VoziNewUser : public pagetest::PageScenario
{
protected:
    VoziNewUser() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    static double Number(wxWindow* field)
    {
        double v = NAN;
        if (field)
            pagetest::Shown(field).ToCDouble(&v);
        return v;
    }
    // Every tab of a notebook chosen as a click does, each one photographed.
    void LookAtTabs(wxNotebook* book, const std::string& prefix)
    {
        ASSERT_NE(book, nullptr);
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            book->SetSelection(i);
            pagetest::Idle();
            EXPECT_EQ(book->GetSelection(), static_cast<int>(i)) << book->GetPageText(i);
            Screenshot(prefix + "-" + pagetest::FileNameOf(book->GetPageText(i)));
        }
        book->SetSelection(0);
        pagetest::Idle();
    }
    // Scrolls the page that holds the window so that the window's top left corner is in view.
    static void ScrollTo(wxWindow* window)
    {
        for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
                const wxPoint at =
                    scrolled->CalcUnscrolledPosition(scrolled->ScreenToClient(window->GetScreenPosition()));
                scrolled->Scroll(std::max(0, at.x - 6), std::max(0, at.y - 6));
                break;
            }
        pagetest::Idle();
    }
    static void ExpectNoHandlerErrors()
    {
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
};

TEST_F(VoziNewUser, BrackishWellAtNinetyPercentThroughEveryPage)
{
    NewProject("VOZI", "New closed-circuit plant");
    ASSERT_NE(Vozi(), nullptr);

    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    const std::pair<const char*, const char*> ions[] = {{"Na:", "520"}, {"Ca:", "96"},   {"Mg:", "30"},
                                                        {"Cl:", "640"}, {"SO4:", "280"}, {"HCO3:", "320"}};
    for (const auto& [ion, value] : ions)
        TypeAndEnter(pagetest::FieldAfterLabel(analysis, ion), value);
    ASSERT_TRUE(pagetest::Choose(FindById(analysis, 12111), "Brackish water, SDI < 5"));
    pagetest::Idle();
    Screenshot("newuser-water-analysis");

    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    pagetest::SetChecked(FindById(design, 13311), true);
    TypeAndEnter(pagetest::FindByName(design, "pass/flow.perm"), "25");
    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "90");
    VOZIProject* p = Vozi();
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    EXPECT_NEAR(p->GetDouble("arrangement/recovery.rate"), 90.0, 1e-6);
    // The array of a new project is that of the catalogue's first flow; the engineer sizes it
    // for the flow entered.
    TypeAndEnter(pagetest::FindByName(design, "stage/vessel.count"), "6");
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    EXPECT_GT(p->GetLong("stage/vessel.count", 1, 0), 1);

    // A sound brackish plant: feed pressure (shown in kPa) of a few to some twenty bar rising
    // through the cycle, a moderate average flux, a specific energy below one kilowatt-hour per
    // cubic metre.
    const double first = Number(pagetest::FindByName(design, "stage/pressure.feed.2"));
    const double last = Number(pagetest::FindByName(design, "stage/pressure.feed.3"));
    EXPECT_GT(first, 300.0);
    EXPECT_GT(last, first);
    EXPECT_LT(last, 3000.0);
    const double flux = p->GetDouble("pass/cc.avg.flux.perm", 1);
    EXPECT_GT(flux, 8.0);
    EXPECT_LT(flux, 35.0);
    const double specific = p->GetDouble("project/power.consumpt");
    EXPECT_GT(specific, 0.2);
    EXPECT_LT(specific, 1.5);

    auto* book = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    LookAtTabs(book, "newuser-design");
    // The array table at the right of the pass page.
    ScrollTo(pagetest::FindByName(design, "canvas"));
    Screenshot("newuser-design-array");
    // The composition tabs of the calculated pass: none of the tables is left empty.
    auto* composition = dynamic_cast<wxNotebook*>(FindById(design, 13501));
    ScrollTo(composition);
    LookAtTabs(composition, "newuser-pass1");
    for (wxGrid* grid : pagetest::FindAll<wxGrid>(composition)) {
        ASSERT_GT(grid->GetNumberRows(), 0);
        EXPECT_FALSE(grid->GetCellValue(0, 1).empty()) << grid->GetName();
    }
    // The comparison holds a run after it is added.
    pagetest::OnModalDialogs([](wxDialog&) { return static_cast<int>(wxID_OK); });
    pagetest::Click(FindById(design, 13409));
    pagetest::OnModalDialogs({});
    book->SetSelection(2);
    pagetest::Idle();
    for (wxGrid* grid : pagetest::FindAll<wxGrid>(book->GetPage(2)))
        if (grid->IsShown())
        {
            EXPECT_EQ(grid->GetNumberRows(), 1);
        }
    Screenshot("newuser-design-run-comparison-1run");
    book->SetSelection(0);

    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    Screenshot("newuser-power");
    EXPECT_GT(p->GetDouble("project/power.total"), 0.0);

    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    Screenshot("newuser-post-treatment");

    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    // Water of a brackish plant costs some tenths of a euro per cubic metre, capital and
    // operation both counting.
    const double total = p->GetDouble("cost/cost.product.total");
    EXPECT_GT(total, 0.05);
    EXPECT_LT(total, 3.0);
    EXPECT_GT(p->GetDouble("cost/cost.product.capital"), 0.0);
    EXPECT_GT(p->GetDouble("cost/cost.product.oper"), 0.0);
    LookAtTabs(dynamic_cast<wxNotebook*>(FindById(cost, 10606)), "newuser-cost");

    // The same pages in German.
    SwitchLanguage("de_DE");
    for (const char* page : {"Water analysis", "Design", "Power consumption", "Post-treatment", "Cost calculations"}) {
        const std::vector<wxString> names = PageNames();
        const size_t index = static_cast<size_t>(
            std::find(names.begin(), names.end(), wxGetTranslation(page)) - names.begin());
        ASSERT_LT(index, names.size()) << page;
        ASSERT_NE(ChoosePage(names[index]), nullptr) << page;
        Screenshot(std::string("newuser-de-") + pagetest::FileNameOf(page));
    }
    SwitchLanguage("en_GB");

    ASSERT_TRUE(Save());
    const double pressure = p->GetDouble("pass/cc.avg.pressure.feed", 1);
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_NEAR(Vozi()->GetDouble("pass/cc.avg.pressure.feed", 1), pressure, 1e-6 * pressure);
    EXPECT_FALSE(Panel()->IsProjectChanged());

    const MetaProject& combined = Panel()->GetMetaProject();
    const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                   std::filesystem::path(VN_DIST_DIR) / "locale");
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    std::ofstream(pagetest::ArtifactFolder("vnmod_vozi") / "newuser-report.pdf", std::ios::binary)
        .write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    ExpectNoHandlerErrors();
}

} // namespace
