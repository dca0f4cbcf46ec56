// Every edit an engineer makes on a closed-circuit page marks the project changed, so that Save
// stores it and Close asks before dropping it: the array counts with automatic calculation off,
// the closed-circuit cycle settings, the post-treatment sequence and the costs.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vngui/iex/DetailPage.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Scrolls the page that holds the field (at any depth) so that the field stands in view.
    static void ShowInPicture(wxWindow* field)
    {
        for (wxWindow* w = field ? field->GetParent() : nullptr; w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
                int unitX = 0, unitY = 0, startX = 0, startY = 0;
                scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
                scrolled->GetViewStart(&startX, &startY);
                const int y = field->GetScreenPosition().y - scrolled->GetScreenPosition().y + startY * unitY;
                if (unitY > 0)
                    scrolled->Scroll(-1, std::max(0, y - 150) / unitY);
                pagetest::Idle();
                return;
            }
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
    // The picture shows the array table with the new count.
    ShowInPicture(pagetest::FindById(design, 13421));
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
    // The system power box holds its two figures only.
    EXPECT_EQ(pagetest::FindByName(power, "power.total.note"), nullptr);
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
    EXPECT_NE(text.find("Scaling of the concentrate"), std::string::npos) << text;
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
        if (std::string(e.page) != "Design") {
            EXPECT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();
        }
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

// Every control and every number field of the closed-circuit pages, used once as the engineer
// would, marks the project changed: the array and the closed-circuit cycle settings of the design
// page (the rows opened with "Enable configuration"), the pump figures of the power page, every
// tab of the cost page and the post-treatment sequence. Each field gets a figure next to the one
// it shows, within its limits, and Enter.
TEST_F(VoziEditsAreKept, EveryControlAndFieldOfThePagesMarksTheProject)
{
    ASSERT_NE(SampleDesignByHand(), nullptr);
    pagetest::OnModalDialogs({});
    pagetest::Record().answer = wxYES;
    // The module page inside the window's wrapper.
    const auto modulePage = [this]() -> wxWindow* {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper && wrapper->GetPage() ? static_cast<wxWindow*>(wrapper->GetPage()) : CurrentPage();
    };
    // A figure beside the shown one that the field's limits allow (a whole number stays whole).
    const auto nextFigure = [](wxWindow* field, double shown) {
        const double low = pagetest::MinimumOf(field), high = pagetest::MaximumOf(field);
        const bool whole = std::fabs(shown - std::round(shown)) < 1e-9 && std::fabs(shown) >= 1.0;
        for (const double step : {1.0, -1.0}) {
            double v = whole ? shown + step : (shown == 0.0 ? step * 0.5 : shown * (1.0 + 0.02 * step));
            if ((std::isnan(low) || v >= low) && (std::isnan(high) || v <= high))
                return whole ? wxString::Format("%ld", std::lround(v)) : wxString::Format("%.4g", v);
        }
        return wxString();
    };
    int typedIn = 0;
    const auto fieldsThatLeaveItUnmarked = [&](const std::vector<wxString>& skip) {
        std::vector<wxString> unmarked;
        std::vector<wxTextCtrl*> fields;
        for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(modulePage()))
            if (f->IsEditable() && f->IsEnabled() && f->IsShownOnScreen() &&
                std::find(skip.begin(), skip.end(), f->GetName()) == skip.end())
                fields.push_back(f);
        for (wxTextCtrl* field : fields) {
            const wxString before = field->GetValue();
            const double shown = pagetest::ShownNumber(field);
            if (std::isnan(shown))
                continue;
            const wxString typed = nextFigure(field, shown);
            if (typed.empty())
                continue;
            pagetest::Record().Clear();
            ++typedIn;
            const BeyondThePage beyond = EditOnPage([&](wxWindow*) { TypeAndEnter(field, typed); });
            if (!beyond.marked) {
                wxString why = field->GetName() + " (" + before + " -> " + typed + ")";
                for (const wxString& m : pagetest::Record().messages)
                    why += " / " + m;
                unmarked.push_back(why);
            }
            // A page built anew has other fields: the walk stops there.
            const std::vector<wxTextCtrl*> now = pagetest::FindAll<wxTextCtrl>(modulePage());
            if (std::find(now.begin(), now.end(), field) == now.end())
                break;
        }
        return unmarked;
    };
    const auto walk = [&](const wxString& where, const std::vector<wxString>& skip) {
        SCOPED_TRACE(where.utf8_string());
        pagetest::Idle();
        for (const wxString& name : ControlsThatLeaveTheWindowUnmarked(skip))
            ADD_FAILURE() << where << ": not marked after " << name;
        for (const wxString& field : fieldsThatLeaveItUnmarked(skip))
            ADD_FAILURE() << where << ": not marked after " << field;
    };

    // The design page, closed-circuit rows opened; "Enable configuration" itself only opens them.
    ASSERT_NE(ChoosePage("Design"), nullptr);
    wxWindow* enable = pagetest::FindById(modulePage(), 13350);
    ASSERT_NE(enable, nullptr);
    pagetest::SetChecked(enable, true);
    walk("Design", {enable->GetName()});
    ASSERT_TRUE(Save());

    for (const char* page : {"Power consumption", "Post-treatment"}) {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        walk(page, {});
        ASSERT_TRUE(Save());
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(modulePage(), 10606));
    ASSERT_NE(book, nullptr);
    for (size_t tab = 0; tab < book->GetPageCount(); ++tab) {
        book->SetSelection(tab);
        walk(wxString::Format("Cost calculations, tab %zu", tab), {});
        book = dynamic_cast<wxNotebook*>(pagetest::FindById(modulePage(), 10606));
        ASSERT_NE(book, nullptr);
    }
    // The walk reached the pages' fields (the design's, the pumps' and the costs').
    EXPECT_GT(typedIn, 20);
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

// The module always runs in closed circuit: "Enable configuration" only opens the closed-circuit
// rows for editing, unticked whenever the page is made. The rows show, greyed, the stored values
// the design ran with; ticking and unticking the box stores nothing and marks nothing; and the
// report prints the cycles the design page shows.
TEST_F(VoziEditsAreKept, EnableConfigurationOnlyOpensTheClosedCircuitRows)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    pagetest::Idle();
    ASSERT_TRUE(Save());
    wxWindow* enable = pagetest::FindById(design, 13350);
    wxWindow* ccRecovery = pagetest::FindById(design, 13351);
    ASSERT_NE(enable, nullptr);
    ASSERT_NE(ccRecovery, nullptr);
    EXPECT_EQ(pagetest::Shown(enable), "0");
    EXPECT_TRUE(enable->IsEnabled());
    EXPECT_FALSE(ccRecovery->IsEnabled());
    EXPECT_NEAR(pagetest::ShownNumber(ccRecovery), p->GetDouble("pass/ccd.recovery.cc.init", 1), 0.01);
    const double cycles = p->GetDouble("pass/ccd.cycle.count", 1);
    ASSERT_GT(p->GetLong("pass/ccd.cycle.count.rounded", 1), 1) << "the sample runs in closed circuit";
    Screenshot("closed-circuit-rows-closed");

    const std::vector<wxString> stored = pagetest::StoredForm(*p);
    for (const bool on : {true, false}) {
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) { pagetest::SetChecked(enable, on); });
        EXPECT_FALSE(beyond.marked) << on;
        EXPECT_EQ(ccRecovery->IsEnabled(), on);
        EXPECT_TRUE(pagetest::StoredDifferences(stored, pagetest::StoredForm(*p)).empty())
            << pagetest::StoredDifferences(stored, pagetest::StoredForm(*p));
    }

    const MetaProject& combined = Panel()->GetMetaProject();
    const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                   std::filesystem::path(VN_DIST_DIR) / "locale");
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const auto file = pagetest::ArtifactFolder("vnmod_vozi") / "report-closed-circuit.pdf";
    std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const std::string text = pagetest::ReadPdfText(file);
    const auto printed = pagetest::PrintedAfter(text, "Number of cycles");
    EXPECT_NEAR(printed.value, cycles, 0.5 * std::pow(10.0, -printed.decimals) + 1e-9) << printed.line;
    EXPECT_NE(text.find("Cycle details"), std::string::npos);
}

} // namespace
