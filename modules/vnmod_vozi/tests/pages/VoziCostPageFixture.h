#pragma once
// What the closed-circuit cost page tests share: a project window on the cost page, with the
// readers of its fields, boxes and details.
#include <ModuleTestSupport.h>
#include <NetTestSupport.h>
#include <pagesupport/PageScenario.h>
#include <vnmod_vozi/VOZIProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vndb/ProjectDatabase.h>
#include <vnnet/Network.h>
#include <vngui/membrane/CostsPanelBase.h>
#include <vnproject/Settings.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>

#include <map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/tooltip.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <cmath>
#include <string>

using pagetest::TypeAndEnter;

namespace vozi_cost {

class VoziCostPage : public pagetest::PageScenario
{
protected:
    VoziCostPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The number a field bound to a detail shows; NaN for an empty field.
    static double Shown(wxWindow* page, const char* key)
    {
        wxWindow* field = pagetest::FindByName(page, key);
        EXPECT_NE(field, nullptr) << key;
        double v = NAN;
        if (field) {
            wxString text = pagetest::Shown(field);
            text.Replace(",", "");
            text.ToCDouble(&v);
        }
        return v;
    }
    static double Setting(const std::string& name) { return VOZIProject::Setting(name); }
    // Whether a static text of the page contains the text.
    static bool SaysSomewhere(wxWindow* page, const wxString& text)
    {
        for (auto* label : pagetest::FindAll<wxStaticText>(page))
            if (label->IsShownOnScreen() && label->GetLabel().Contains(text))
                return true;
        return false;
    }
    // What a sizer item shows: a text's label, the texts of a row one after the other ("[",
    // "USD", "/", "m3/d", "]" read "[USD/m3/d]"); nothing for a spacer or a hidden text.
    static wxString Texts(wxSizerItem* item)
    {
        if (wxWindow* w = item->GetWindow())
            return w->IsShown() && dynamic_cast<wxStaticText*>(w) ? w->GetLabel() : wxString();
        wxString all;
        if (wxSizer* row = item->GetSizer())
            for (wxSizerItem* piece : row->GetChildren())
                all += Texts(piece);
        return all;
    }
    // The cell after a field in its grid: its unit as the row shows it; "(none)" at the grid's end.
    static wxSizerItem* CellAfter(wxWindow* field)
    {
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        for (std::size_t i = 0; grid && i + 1 < grid->GetItemCount(); ++i)
            if (grid->GetItem(i)->GetWindow() == field)
                return grid->GetItem(i + 1);
        return nullptr;
    }
    static wxString UnitBeside(wxWindow* field)
    {
        wxSizerItem* cell = CellAfter(field);
        return cell ? Texts(cell) : wxString("(none)");
    }
    wxNotebook* Notebook(wxWindow* page) const
    {
        return dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10606));
    }
    // The sample opened on its cost page, laid out.
    VtPanel* SampleCostPage()
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        VtPanel* cost = ChoosePage("Cost calculations");
        pagetest::Idle();
        return cost;
    }
};

} // namespace vozi_cost
