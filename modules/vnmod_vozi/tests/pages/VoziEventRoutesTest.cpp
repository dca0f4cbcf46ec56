// Commands that sub-panels of the closed-circuit pages hand to the page that owns them: a run
// reverted on the comparison tab is recorded by the design page; the dosing panels of the
// post-treatment page report a released slider, a changed chemical and a report mark, and
// nothing while the slider still moves or when the choice offers one chemical only.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/VtPanel.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/textdlg.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pagetest::FindById;
using pagetest::TypeAndEnter;

class VoziRoutes : public pagetest::PageScenario
{
protected:
    VoziRoutes() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    static void ExpectNoHandlerErrors()
    {
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
    // The rows of the undo history as its dialog lists them; the dialog is cancelled.
    static std::vector<wxString> HistoryRows(wxWindow* design)
    {
        std::vector<wxString> rows;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            for (auto* list : pagetest::FindAll<wxListCtrl>(&dialog))
                for (int r = 0; r < list->GetItemCount(); ++r)
                    rows.push_back(list->GetItemText(r, 1));
            return static_cast<int>(wxID_CANCEL);
        });
        pagetest::Click(FindById(design, 13410));
        pagetest::OnModalDialogs({});
        return rows;
    }
    static void SelectRow(wxListCtrl* list, long row)
    {
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(row);
        list->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    }
    static long RowOf(wxListCtrl* list, const wxString& text)
    {
        for (long r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemText(r) == text)
                return r;
        return -1;
    }
};

// Counts the commands with one id that reach a window, letting each go on to the page.
struct CommandCounter {
    CommandCounter(wxWindow* window, int id) : window(window), id(id)
    {
        window->Bind(wxEVT_BUTTON, &CommandCounter::OnCommand, this, id);
    }
    ~CommandCounter() { window->Unbind(wxEVT_BUTTON, &CommandCounter::OnCommand, this, id); }
    void OnCommand(wxCommandEvent& event)
    {
        ++count;
        payload = event.GetExtraLong();
        event.Skip();
    }
    wxWindow* window;
    int id;
    int count = 0;
    long payload = 0;
};

TEST_F(VoziRoutes, ARunRevertedOnTheComparisonTabIsRecordedByTheDesignPage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    // A calculated design, whose every change is a step of the history.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Vozi()->Detail("arrangement/calculated").SetValue(true);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    const double recovery = p->GetDouble("pass/recovery.rate", 1);

    // The current run goes to the comparison under a description longer than the history shows.
    const wxString description = "Brackish well at design recovery, first membranes";
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue(description);
        return static_cast<int>(wxID_OK);
    });
    pagetest::Click(FindById(design, 13409));
    pagetest::OnModalDialogs({});

    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "85");
    ASSERT_NEAR(p->GetDouble("pass/recovery.rate", 1), 85.0, 1e-9);

    auto* notebook = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    ASSERT_NE(notebook, nullptr);
    notebook->SetSelection(2);
    pagetest::Idle();
    wxWindow* comparison = notebook->GetPage(2);
    auto grids = pagetest::FindAll<wxGrid>(comparison);
    ASSERT_FALSE(grids.empty());
    ASSERT_EQ(grids[0]->GetNumberRows(), 1);
    grids[0]->SelectRow(0);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(FindById(comparison, wxID_REVERT));
    pagetest::Idle();

    // The design is the run's again, the pass page shows it first, and the history names the run
    // by its first 30 characters.
    EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), recovery, 1e-9);
    EXPECT_EQ(notebook->GetSelection(), 0);
    const std::vector<wxString> rows = HistoryRows(design);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Reverted to comparison run: " + description.Left(30) + "...");

    // The revert is one step of the history: undo brings back the changed recovery.
    ASSERT_TRUE(FindById(design, wxID_UNDO)->IsEnabled());
    pagetest::Click(FindById(design, wxID_UNDO));
    pagetest::Idle();
    EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), 85.0, 1e-9);
    ExpectNoHandlerErrors();
}

TEST_F(VoziRoutes, DosingPanelsReportTheirChangesToThePostTreatmentPage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();

    // A caustic dose followed by an acid dose: the caustic step is not the last one, so its
    // report mark is free.
    auto* offered = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* sequence = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(sequence, nullptr);
    for (const char* kind : {"Add NaOH", "Add HCl or H2SO4"}) {
        SelectRow(offered, RowOf(offered, kind));
        pagetest::Click(FindById(page, 10304));
    }
    const int acidRow = sequence->GetItemCount() - 1;
    const int causticRow = acidRow - 1;

    wxWindow* book = FindById(page, 10310);
    ASSERT_NE(book, nullptr);
    wxWindow* acid = FindById(page, 10327);
    ASSERT_NE(acid, nullptr);
    {
        // Two acids to choose from: a change of the choice is reported and stored.
        SelectRow(sequence, acidRow);
        CommandCounter changed(book, 10399);
        ASSERT_TRUE(pagetest::Choose(FindById(acid, 10381), "H2SO4"));
        EXPECT_EQ(changed.count, 1);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(acidRow)).chemical, "h2so4");
    }

    SelectRow(sequence, causticRow);
    wxWindow* caustic = FindById(page, 10328);
    ASSERT_NE(caustic, nullptr);
    auto* slider = dynamic_cast<wxSlider*>(FindById(caustic, 10382));
    auto* report = dynamic_cast<wxCheckBox*>(FindById(caustic, 10384));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(report, nullptr);
    {
        // One chemical only: choosing it again reports nothing.
        CommandCounter changed(book, 10399);
        pagetest::Choose(FindById(caustic, 10381), 0);
        EXPECT_EQ(changed.count, 0);

        // While the slider moves only the field follows; its release recalculates once.
        const double stored = p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount;
        const int position = std::min(slider->GetMax(), slider->GetValue() + 57);
        ASSERT_NE(position, slider->GetValue());
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetEventObject(slider);
        moved.SetInt(position);
        slider->GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(changed.count, 0);
        EXPECT_NEAR(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount, stored, 1e-9);
        double shown = NAN;
        pagetest::Shown(FindById(caustic, 10383)).ToCDouble(&shown);
        EXPECT_NEAR(shown, position / 10.0, 1e-9);
        wxScrollEvent released(wxEVT_SCROLL_CHANGED, slider->GetId(), position, wxHORIZONTAL);
        released.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(released);
        pagetest::Idle();
        EXPECT_EQ(changed.count, 1);
        EXPECT_NEAR(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount, position / 10.0, 1e-9);
    }
    {
        // The report mark travels with its sign and is stored on the step; another step stays
        // marked, so no warning.
        CommandCounter marked(book, 10398);
        ASSERT_TRUE(report->IsEnabled());
        pagetest::Record().Clear();
        const bool before = report->GetValue();
        pagetest::SetChecked(report, !before);
        EXPECT_EQ(marked.count, 1);
        EXPECT_EQ(marked.payload, before ? -1 : 1);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).report, !before);
        pagetest::SetChecked(report, before);
        EXPECT_EQ(marked.count, 2);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).report, before);
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_FALSE(m.Contains("No post-treatment water analysis")) << m;
    }
    EXPECT_TRUE(p->GetChanged());
    ExpectNoHandlerErrors();
}

} // namespace
