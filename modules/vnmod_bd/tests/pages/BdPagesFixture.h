#pragma once
// What the basic design page tests share: the project window the pages open in, the filters an
// engineer designs through them in either unit system, and the readers of their fields.
#include "FeedEntry.h"

#include <pagesupport/FixedPaths.h>
#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"
#include <ModuleTestSupport.h>

#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/ProjectFactory.h>

#include <vnproject/Project.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtButton.h>
#include <vndb/MasterDatabase.h>

#include <vngui/controls/VtPanel.h>

#include <vnbase/environment/UiHooks.h>

#include <vngui/detail/DetailEditor.h>
#include <vngui/detail/DetailEditorGrid.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/FeedMediumBox.h>
#include <vngui/feed/MediumViscosityCalculator.h>
#include <vngui/feed/OrganicsInputPanel.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace bd_pages
{

// Every label text under a window, as shown.
inline void CollectLabels(const wxWindow* window, std::vector<wxString>& labels)
{
    if (const auto* text = dynamic_cast<const wxStaticText*>(window))
        labels.push_back(text->GetLabel());
    for (const wxWindow* child : window->GetChildren())
        CollectLabels(child, labels);
}

const std::vector<wxString> kPages = {"Feed analysis", "Plant design", "Regeneration sequence", "Plant overview"};

// One filter as an engineer specifies it, in international units; the values are round numbers
// in US units too (200 gpm, 55 in, 5 lb/ft3, 59 degF), so both users type the same plant.
struct Filter
{
    const char* name;
    double meql, effluentMeql;
    double flow, sv, nk, diameter, temperature;
    const char* regenerant;
    double dose, applied, supplied;
};

constexpr double kGpm = 0.22712470704, kLbPerFt3 = 16.01846337;
const Filter kCation{"cation", 2.0, 0.05, 200 * kGpm, 18.0, 1.2, 1397.0, 15.0, "HCl", 5 * kLbPerFt3, 5.0, 30.0};
const Filter kSoftener{"softener", 3.0, 0.02, 150 * kGpm, 25.0, 1.0, 1016.0, 12.0, "NaCl", 7.5 * kLbPerFt3, 10.0, 26.0};

class BdPages : public pagetest::PageScenario
{
protected:
    BdPages() : PageScenario("vnmod_bd") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    wxWindow* Field(const char* detail) const { return bdpage::FieldOf(CurrentPage(), detail); }
    // The unit label that follows the backwash temperature field in its grid.
    wxString BackwashUnit() const
    {
        wxWindow* field = Field("step/bw.temp");
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        if (!grid)
            return "(no field)";
        const wxSizerItemList& items = grid->GetChildren();
        for (auto it = items.begin(); it != items.end(); ++it)
            if ((*it)->GetWindow() == field && std::next(it) != items.end())
                if (auto* unit = dynamic_cast<wxStaticText*>((*std::next(it))->GetWindow()))
                    return unit->GetLabel();
        return "(no unit)";
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }
    void Enter(const char* detail, double value)
    {
        wxWindow* field = Field(detail);
        ASSERT_NE(field, nullptr) << detail;
        pagetest::TypeAndEnter(field, wxString::Format("%.6f", value));
    }

    // A lower or upper limit of a temperature field, in degC.
    static double CelsiusLimit(wxWindow* field, bool upper)
    {
        auto* limits = field ? dynamic_cast<TemperatureValidator*>(field->GetValidator()) : nullptr;
        return limits ? (upper ? limits->GetMaxValue() : limits->GetMinValue()).GetCelsius() : NAN;
    }

    // Designs the filter through the pages, typing every value in the unit it is shown in.
    void Design(const Filter& f, bool us)
    {
        const double flow = us ? f.flow / kGpm : f.flow;
        const double diameter = us ? f.diameter / 25.4 : f.diameter;
        // The operating capacity is given in the unit chosen beside it, in either unit system.
        const double nk = f.nk;
        // So is the regenerant's specific consumption.
        const double dose = f.dose;

        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field("INPUT_FULL"), true);
        // The feed and its effluent limit as compounds in the composition's grids, the
        // temperature in its medium box.
        bdfeed::EnterFeedMeql(CurrentPage(), f.meql);
        bdfeed::EnterEffluentMeql(CurrentPage(), f.effluentMeql);
        // The medium box shows the temperature in the unit chosen beside it.
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        ASSERT_NE(box, nullptr);
        const bool fahrenheit = pagetest::Shown(box->FindWindow(FeedMediumBox::ID_TEMPERATURE_UNIT)).Contains("F");
        const double temperature = fahrenheit ? f.temperature * 9.0 / 5.0 + 32.0 : f.temperature;
        bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, wxString::Format("%.6f", temperature));
        EXPECT_NEAR(Value("feedcomposition/conc.meql"), f.meql, 1e-6);
        EXPECT_NEAR(Value("feedcomposition/conc.effluent.meql"), f.effluentMeql, 1e-6);

        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        Enter("project/qbrutto", flow);
        Enter("project/qbrutto.bv", f.sv);
        Enter("compcomp/nk", nk);
        Enter("filter/d", diameter);

        // The regenerant of the first dilution, on its tab of the same page.
        ASSERT_TRUE(pagetest::Choose(Field("step/rm"), f.regenerant));
        ASSERT_TRUE(pagetest::Choose(Field("step/rmb.unit"), "g/l"));
        Enter("step/rmb", dose);
        Enter("step/konz.a", f.applied);
        Enter("step/konz.d", f.supplied);
        pagetest::Idle();
    }

    // Shows every page from the first to the last and back to the first, calling `after` with
    // each page's name once it is shown.
    template <typename After>
    void PageThereAndBack(After after)
    {
        std::vector<wxString> walk = PageNames();
        ASSERT_FALSE(walk.empty());
        walk.insert(walk.end(), walk.rbegin(), walk.rend());
        for (const wxString& page : walk)
        {
            ChoosePage(page);
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "after showing " << page;
            after(page);
        }
    }

    std::map<std::string, double> Results() const
    {
        std::map<std::string, double> r;
        for (const char* key : {"project/wbrutto", "project/lz", "project/wbrutto.bv"})
            r[key] = Value(key);
        for (const char* key : {"filter/fa", "filter/v", "filter/h.cyl", "filter/vol.resin", "filter/dp"})
            r[key] = Value(key, 1, 1);
        for (const char* key : {"step/reg.rb", "step/vol.reg.a", "step/vol.reg.d"})
            r[key] = Value(key, 1);
        r["feedcomposition/temp"] = Value("feedcomposition/temp");
        return r;
    }
};

using pagetest::MaximumOf;
using pagetest::MinimumOf;

} // namespace bd_pages
