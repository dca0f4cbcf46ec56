// Every edit an engineer makes on a closed-circuit page marks the project changed, so that Save
// stores it and Close asks before dropping it: the array counts with automatic calculation off,
// the closed-circuit cycle settings, the post-treatment sequence and the costs.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using pagetest::TypeAndEnter;

class VoziEditsAreKept : public pagetest::PageScenario
{
protected:
    VoziEditsAreKept() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The sample opened on its design page, automatic calculation off, nothing unsaved.
    VtPanel* SampleDesignByHand()
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        VtPanel* design = ChoosePage("Design");
        if (!design)
            return nullptr;
        pagetest::SetChecked(pagetest::FindById(design, 13413), false);
        pagetest::Idle();
        if (!Save())
            return nullptr;
        return CurrentPage();
    }
    static bool Said(const char* text)
    {
        for (const wxString& m : pagetest::Record().messages)
            if (m.Contains(text))
                return true;
        return false;
    }
};

// The vessel count changed by hand and calculated: Close asks, Yes saves, and the reopened
// project has the new count.
TEST_F(VoziEditsAreKept, ChangedVesselCountIsAskedForSavedAndReopened)
{
    VtPanel* design = SampleDesignByHand();
    ASSERT_NE(design, nullptr);
    VOZIProject* p = Vozi();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    const long vessels = p->GetLong("stage/vessel.count", 1, 0);
    const long changed = vessels + 2;
    TypeAndEnter(pagetest::FindById(design, 13421), wxString::Format("%ld", changed));
    EXPECT_EQ(p->GetLong("stage/vessel.count", 1, 0), changed);
    ASSERT_TRUE(pagetest::FindById(design, 13412)->IsEnabled()) << "calculated by hand";
    pagetest::Click(pagetest::FindById(design, 13412));
    pagetest::Idle();
    EXPECT_TRUE(p->GetBool("arrangement/calculated"));
    EXPECT_TRUE(Panel()->IsProjectChanged());
    Screenshot("design-vessels-changed");

    pagetest::Record().Clear();
    ASSERT_TRUE(Close(wxYES));
    EXPECT_TRUE(Said("unsaved changes")) << "Close asks before dropping the change";
    ASSERT_NE(Open(ProjectId()), nullptr);
    ASSERT_NE(Vozi(), nullptr);
    EXPECT_EQ(Vozi()->GetLong("stage/vessel.count", 1, 0), changed);
    VtPanel* again = ChoosePage("Design");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(again, 13421)), wxString::Format("%ld", changed));
    EXPECT_FALSE(Panel()->IsProjectChanged());

    // The report of the reopened design: the cycle table's plug flow has the pressure the page
    // shows under "PF", the chosen scaling page is there, and the costs, once the cost page has
    // calculated them, are figures and not zeros.
    const wxString plugFlow = pagetest::Shown(pagetest::FindByName(again, "stage/pressure.feed.0"));
    ASSERT_FALSE(plugFlow.empty());
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    EXPECT_NE(pagetest::FindByName(power, "power.total.note"), nullptr) << "the page says what its total is";
    Screenshot("power-consumption-total");
    ChoosePage("Post-treatment");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const MetaProject& combined = Panel()->GetMetaProject();
    const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                   std::filesystem::path(VN_DIST_DIR) / "locale");
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const auto file = pagetest::ArtifactFolder("vnmod_vozi") / "report-vessels-changed.pdf";
    std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const std::string text = pagetest::ReadPdfText(file);
    const auto pf = pagetest::PrintedAfter(text, "PF");
    EXPECT_NE(pf.line.find(plugFlow.utf8_string()), std::string::npos) << pf.line << " / " << plugFlow;
    EXPECT_NE(text.find("Initial scaling calculation for the concentrate"), std::string::npos) << text;
    const std::size_t costs = text.find("Cost of product water");
    ASSERT_NE(costs, std::string::npos) << text;
    const auto total = pagetest::PrintedAfter(text, "Total", 0, costs);
    EXPECT_GT(total.value, 0.0) << total.line;
    EXPECT_EQ(text.find("The costs have not been calculated yet"), std::string::npos);
}

// Each edit of a closed-circuit page, made on the saved sample, marks the project changed.
TEST_F(VoziEditsAreKept, EveryEditMarksTheProjectChanged)
{
    ASSERT_NE(SampleDesignByHand(), nullptr);
    struct Edit {
        const char* page;
        const char* what;
        std::function<void(wxWindow*)> edit;
    };
    const auto enter = [](int id, const char* text) {
        return [id, text](wxWindow* page) { TypeAndEnter(pagetest::FindById(page, id), text); };
    };
    const auto toggle = [](int id) {
        return [id](wxWindow* page) {
            wxWindow* box = pagetest::FindById(page, id);
            ASSERT_NE(box, nullptr) << id;
            pagetest::SetChecked(box, pagetest::Shown(box) != "1");
        };
    };
    const Edit edits[] = {
        {"Design", "vessels per stage", enter(13421, "7")},
        {"Design", "elements per vessel", enter(13431, "5")},
        {"Design", "automatic calculation", toggle(13413)},
        {"Design", "force integer cycles",
         [](wxWindow* page) {
             pagetest::SetChecked(pagetest::FindById(page, 13350), true);
             wxWindow* box = pagetest::FindById(page, 13355);
             pagetest::SetChecked(box, pagetest::Shown(box) != "1");
         }},
        {"Design", "closed-circuit recovery",
         [](wxWindow* page) {
             pagetest::SetChecked(pagetest::FindById(page, 13350), true);
             wxWindow* field = pagetest::FindById(page, 13351);
             TypeAndEnter(field, wxString::Format("%g", pagetest::ShownNumber(field) + 1.0));
         }},
        {"Power consumption", "pump efficiency",
         [](wxWindow* page) { TypeAndEnter(pagetest::FieldAfterLabel(page, "Pump efficiency"), "75"); }},
        {"Post-treatment", "the default sequence applied",
         [](wxWindow* page) {
             pagetest::Record().answer = wxYES;
             pagetest::Click(pagetest::FindById(page, 10311));
         }},
        {"Cost calculations", "the operators",
         [](wxWindow* page) {
             auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10606));
             ASSERT_NE(book, nullptr);
             book->SetSelection(1);
             pagetest::Idle();
             TypeAndEnter(pagetest::FindByName(book->GetPage(1), "cost/op.operator.count"), "9");
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        pagetest::Record().Clear();
        if (std::string(e.page) != "Design")
            EXPECT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();
        VtPanel* page = ChoosePage(e.page);
        for (const wxString& m : pagetest::Record().messages)
            ADD_FAILURE() << e.page << ": " << m;
        ASSERT_NE(page, nullptr) << e.page;
        pagetest::Idle();
        ASSERT_TRUE(Save());
        const BeyondThePage beyond = EditOnPage(e.edit);
        EXPECT_TRUE(beyond.marked) << e.what << " on " << e.page;
        // A design edited by hand is calculated before another page is chosen.
        if (wxWindow* calculate = pagetest::FindById(CurrentPage(), 13412); calculate && calculate->IsEnabled())
            pagetest::Click(calculate);
    }
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

} // namespace
