#pragma once
// What the closed-circuit post-treatment page tests share: a brackish well designed through the
// pages, and the hands that select list rows, move sliders and count commands.
#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include "VOZIPostTreatment.h"
#include "VOZIPostTreatmentText.h"

#include <vngui/app/Events.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/ROProjectData.h>
#include <vngui/detail/TransferDetail.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vozi_post_treatment {

using pagetest::TypeAndEnter;

// Selecting a row of a list control as a click does.
inline void SelectRow(wxListCtrl* list, long row)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.SetEventObject(list);
    event.SetIndex(row);
    list->GetEventHandler()->ProcessEvent(event);
    pagetest::Idle();
}

inline long RowOf(wxListCtrl* list, const wxString& text)
{
    for (long r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r) == text)
            return r;
    return -1;
}

// Moves the dose or share slider of a step's page as its thumb does, to a value in the slider's
// steps (tenths of a dose, whole percent of a share).
inline VtDoubleSlider* Slider(wxWindow* stepPage)
{
    return dynamic_cast<VtDoubleSlider*>(pagetest::FindById(stepPage, 10382));
}

inline void MoveTo(wxWindow* stepPage, double value, double perPosition)
{
    VtDoubleSlider* slider = Slider(stepPage);
    ASSERT_NE(slider, nullptr);
    pagetest::MoveSlider(slider->GetSlider(), static_cast<int>(std::lround(value / perPosition)));
}

inline double Shown(wxWindow* root, const char* name)
{
    wxWindow* field = pagetest::FindByName(root, name);
    double v = NAN;
    if (field)
        pagetest::Shown(field).ToCDouble(&v);
    return v;
}

// The stored sequence: the type and amount of each step after the permeate.
inline std::vector<std::pair<std::string, double>> Stored(VOZIProject* p)
{
    std::vector<std::pair<std::string, double>> steps;
    for (const PostTreatmentStep& s : p->LoadTreatmentSteps())
        steps.emplace_back(s.type, s.amount);
    return steps;
}

// Stores a sequence of the permeate, reported, and one step after it.
inline void StoreAfterPermeate(VOZIProject* p, const PostTreatmentStep& step)
{
    PostTreatmentStep permeate;
    permeate.type = "PTS_PERMEATE";
    permeate.report = true;
    std::vector<PostTreatmentStep> steps = {permeate, step};
    p->ApplyTreatmentSequence(steps, 0);
}

inline wxListCtrl* List(wxWindow* page, int id)
{
    return dynamic_cast<wxListCtrl*>(pagetest::FindById(page, id));
}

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

class VoziPostTreatment : public pagetest::PageScenario
{
protected:
    VoziPostTreatment() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // A brackish well designed on the design page.
    void Design()
    {
        NewProject("VOZI", "Closed-circuit post-treatment");
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        const std::pair<const char*, const char*> ions[] = {{"Na:", "460"},  {"Ca:", "80"},   {"Mg:", "24"},
                                                            {"Cl:", "560"},  {"SO4:", "240"}, {"HCO3:", "305"},
                                                            {"CO2:", "12"}};
        for (const auto& [ion, value] : ions)
            if (wxWindow* field = pagetest::FieldAfterLabel(analysis, ion))
                TypeAndEnter(field, value);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysis, 12111), "Brackish water, SDI < 5"));
        VtPanel* design = ChoosePage("Design");
        ASSERT_NE(design, nullptr);
        TypeAndEnter(pagetest::FieldAfterLabel(design, "Permeate flow"), "20");
        ASSERT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();
        // Pages open in their order: the power consumption comes first.
        ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    }
};

} // namespace vozi_post_treatment
