/*
 * Tests build a panel with MakePage, then reach its controls by ion key or window id. The wx
 * setters used here change a control without sending an event, so the helpers set the value first
 * and then pass the matching command event to the control's handler, as a user's action would. The
 * outcome is read from the controls or from the project the page works on. MakePage must come
 * before the class's other helpers, which use page unchecked.
 */
#pragma once
// The water-analysis panel's fixture: a page made on a water project in a frame, its rows and
// controls found and driven as the user drives them.

#include "WaterTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterClipboard.h>

#include <vncore/IonTable.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/DetailData.h>
#include <vnproject/UnitSystemManager.h>

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/checkbox.h>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include <memory>
#include <vector>

namespace water_panel_test {

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

// Every window below `root`, depth first.
inline void AllChildren(wxWindow* root, wxWindowList& into)
{
    for (wxWindow* child : root->GetChildren()) {
        into.push_back(child);
        AllChildren(child, into);
    }
}

class WaterAnalysisPanelTest : public FrameTest {
protected:
    WaterAnalysisPanel* MakePage(int options = 0)
    {
        // The frame owns the panel as its parent; page is merely overwritten, so a test that
        // builds a second panel destroys the first itself.
        page = new WaterAnalysisPanel(&project, 1, options, frame, help);
        return page;
    }
    const WaterAnalysisPanel::IonRow& Row(const char* key)
    {
        for (const auto* rows : {&page->GetCationRows(), &page->GetAnionRows()})
            for (const auto& r : *rows)
                if (r.key == key)
                    return r;
        // A reference cannot stand for a missing row, so an unknown key throws.
        throw std::runtime_error("no row");
    }
    template <typename T>
    T* Child(int id)
    {
        // Null when the id is absent or the window is of another class.
        return wxDynamicCast(page->FindWindow(id), T);
    }
    void SelectUnit(const char* key, const wxString& unit)
    {
        wxChoice* choice = Row(key).unit;
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_TRUE(choice->SetStringSelection(unit));
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void ClickRadio(int id)
    {
        auto* radio = Child<wxRadioButton>(id);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int id, bool value)
    {
        auto* box = Child<wxCheckBox>(id);
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        // IsChecked() on the event reads this integer, not the box.
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }

    VTHelpFileProvider help{watertest::HelpFolder(), "en"};
    WaterProject project;
    WaterAnalysisPanel* page = nullptr;
};

} // namespace water_panel_test
