#pragma once
// What the chlor-alkali page tests share: a project window with a new brine typed on its feed page
// and designed, and the readers of rows, grids and boxes the tests look at.
#include <pagesupport/PageScenario.h>
#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/svg/SvgPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/vtResinChoice.h>
#include <vngui/iex/VtChemicalDiliutionPanel.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/iex/VTRegSeqGrid.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <map>
#include <sstream>
#include <vngui/panels/ModulePanelBase.h>

#include <vnproject/Project.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vngui/controls/VtPanel.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// Everything here has one definition for the whole test program: the files that include it add
// their tests to the one suite of the shared fixture, and the test framework takes a suite's tests
// to be of one fixture class only where that class is one type in every file.
// True when a window under the root shows exactly this label.
inline bool ShowsLabel(const wxWindow* root, const wxString& label)
{
    if (root->GetLabel() == label)
        return true;
    for (const wxWindow* child : root->GetChildren())
        if (ShowsLabel(child, label))
            return true;
    return false;
}

// The first grid of rows under a sizer.
inline wxFlexGridSizer* FirstGrid(wxSizer* sizer)
{
    if (!sizer)
        return nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxSizer* child = item->GetSizer())
        {
            if (auto* grid = dynamic_cast<wxFlexGridSizer*>(child))
                return grid;
            if (wxFlexGridSizer* found = FirstGrid(child))
                return found;
        }
    return nullptr;
}

// The first grid of rows of a window or of the windows under it.
inline wxFlexGridSizer* FirstGridIn(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (wxFlexGridSizer* grid = FirstGrid(window->GetSizer()))
        return grid;
    for (wxWindow* child : window->GetChildren())
        if (wxFlexGridSizer* grid = FirstGridIn(child))
            return grid;
    return nullptr;
}

// The cells of a grid row by row: the window of each cell, null for an empty one.
inline std::vector<std::vector<wxWindow*>> GridRows(wxFlexGridSizer* grid)
{
    std::vector<std::vector<wxWindow*>> rows;
    const int columns = grid->GetEffectiveColsCount();
    int i = 0;
    for (wxSizerItem* item : grid->GetChildren())
    {
        if (i++ % columns == 0)
            rows.emplace_back();
        rows.back().push_back(item->GetWindow());
    }
    return rows;
}

// A value as a row shows it: to `precision` decimals, or to `precision` significant digits.
inline double Rounded(double value, bool fixedDecimals, int precision)
{
    if (value == 0.0 || !std::isfinite(value))
        return value;
    const int decimals = fixedDecimals ? precision
                                       : precision - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

inline const std::vector<wxString> kPages = {"Feed analysis", "Arrangement", "Resins and regenerants",
                                             "Plant design",  "Regeneration sequence", "Plant overview"};

class CaPages : public pagetest::PageScenario
{
protected:
    CaPages() : PageScenario("vnmod_ca") {}

    Project* Ca() const { return ModuleProject(); }
    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = Ca()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    double Brine(const char* key) const
    {
        const DetailData* d = Ca()->FindLiquidDetail(key, 1);
        return d ? d->GetDoubleValue() : NAN;
    }
    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }
    void Enter(const wxString& label, const wxString& text)
    {
        wxWindow* field = Field(label);
        ASSERT_NE(field, nullptr) << label;
        pagetest::TypeAndEnter(field, text);
        pagetest::Idle();
    }

    // A new project of saturated brine at 60 degC with 4 mg/l calcium and 1 mg/l magnesium (and
    // strontium where given), designed for 40 m3/h at 20 BV/h.
    // A new project's membrane-cell brine typed on its feed page (60 degC, 118 g/l sodium,
    // 182 g/l chloride, 4 mg/l calcium, 1 mg/l magnesium, strontium if given).
    void EnterBrine(const char* title, const char* strontium = nullptr)
    {
        NewProject("CA", title);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        Enter("Temperature:", "60");
        Enter("Sodium:", "118000");
        Enter("Chloride:", "182000");
        Enter("Ca:", "4");
        Enter("Mg:", "1");
        if (strontium)
            Enter("Sr:", strontium);
    }

    void DesignBrine(const char* title, const char* strontium = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBrine(title, strontium));
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        Enter("Flow rate:", "40");
        Enter("Specific flow rate:", "20");
        ASSERT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);
    }

    // The rows of the plant design page's grid as (label, value field); an empty row as ("", null).
    std::vector<std::pair<wxString, wxWindow*>> PlantRows()
    {
        std::vector<std::pair<wxString, wxWindow*>> shown;
        wxFlexGridSizer* grid = FirstGridIn(CurrentPage());
        if (!grid)
            return shown;
        for (const auto& row : GridRows(grid))
        {
            std::pair<wxString, wxWindow*> entry{wxString(), nullptr};
            for (std::size_t i = 0; i < row.size(); ++i)
                if (auto* label = dynamic_cast<wxStaticText*>(row[i]))
                {
                    entry.first = label->GetLabel();
                    entry.second = i + 1 < row.size() ? row[i + 1] : nullptr;
                    break;
                }
            shown.push_back(entry);
        }
        return shown;
    }

    // The sizer item of the titled box with this title, anywhere under the sizer.
    static wxSizerItem* BoxItem(wxSizer* sizer, const wxString& title)
    {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* child = item->GetSizer())
            {
                if (auto* box = dynamic_cast<wxStaticBoxSizer*>(child); box && box->GetStaticBox()->GetLabel() == title)
                    return item;
                if (wxSizerItem* found = BoxItem(child, title))
                    return found;
            }
        return nullptr;
    }

    // The resins page's regeneration and conditioning boxes stand side by side, whole within the
    // page's width (nothing to scroll sideways to), and what width is to spare goes four parts
    // to the conditioning box for one to the regeneration box.
    void ExpectDilutionBoxesSideBySide(const wxString& regenerationTitle, const wxString& conditioningTitle)
    {
        auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants"));
        ASSERT_NE(frame, nullptr);
        frame->Layout();
        wxSizerItem* regeneration = BoxItem(frame->GetSizer(), regenerationTitle);
        wxSizerItem* conditioning = BoxItem(frame->GetSizer(), conditioningTitle);
        ASSERT_NE(regeneration, nullptr) << regenerationTitle;
        ASSERT_NE(conditioning, nullptr) << conditioningTitle;
        EXPECT_EQ(regeneration->GetRect().GetTop(), conditioning->GetRect().GetTop());
        EXPECT_LT(regeneration->GetRect().GetRight(), conditioning->GetRect().GetLeft());
        EXPECT_LE(conditioning->GetRect().GetRight(), frame->GetClientSize().x);
        EXPECT_LE(frame->GetVirtualSize().x, frame->GetClientSize().x);
        // The widths the boxes asked for when the page was laid out.
        const int spareRegeneration = regeneration->GetRect().GetWidth() - regeneration->GetMinSize().x;
        const int spareConditioning = conditioning->GetRect().GetWidth() - conditioning->GetMinSize().x;
        EXPECT_GT(spareConditioning, 0);
        EXPECT_NEAR(spareConditioning, 4 * spareRegeneration, 4);
        // A label on the right of its cell that takes two lines keeps both on the right.
        int broken = 0;
        for (VtChemicalDiliutionPanel* panel : pagetest::FindAll<VtChemicalDiliutionPanel>(frame))
            for (wxSizerItem* cell : panel->GetSizer()->GetItem(std::size_t{0})->GetSizer()->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(cell->GetWindow());
                    label && label->GetLabel().Contains("\n") && (cell->GetFlag() & wxALIGN_RIGHT))
                {
                    ++broken;
                    EXPECT_TRUE(label->GetWindowStyle() & wxALIGN_RIGHT) << label->GetLabel();
                }
        EXPECT_GT(broken, 0);
    }
};

using pagetest::MaximumOf;
using pagetest::MinimumOf;
