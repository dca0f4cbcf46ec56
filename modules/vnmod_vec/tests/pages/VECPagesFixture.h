// The check's pages in a real project window: the fixture every page scenario of the module
// shares (a new or stored check project of the plug-in of this build, the installed line entered
// page by page, the details and fields it reads back).
#pragma once

#include <pagesupport/PageScenario.h>

#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vnmod_vec/VECProject.h>

#include <vngui/app/Events.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/svg/SvgPanel.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vnproject/Settings.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

inline const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                             "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                             "Cost calculations",   "Plant overview"};

// The stored choice of how a regenerant is given: by level, by solution volume or by total amount.
inline const char* const kRegenerantForm = "arrangement/rm.specification";

class VecPages : public pagetest::PageScenario
{
protected:
    VecPages() : PageScenario("vnmod_vec") {}

    Project* Check() const { return ModuleProject(); }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const;

    // The imported sample check project, opened; false where it cannot be.
    bool OpenSampleCheck()
    {
        const std::vector<int> ids = Import();
        return !ids.empty() && Open(ids.back()) != nullptr && Check() && Check()->GetModuleType() == "VEC";
    }

    // A new line with a polisher behind it, its feed entered, left on its arrangement page.
    void NewLineWithPolisher(const char* name);

    // The arrangement page's changes reach the line's steps as the page is left: the page after
    // it, then back.
    void ApplyArrangementAndComeBack()
    {
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    }

    static int FlagsOf(wxWindow* field)
    {
        auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
        return validator ? validator->GetFlags() : -1;
    }

    // One row of an end-point box: the permissible limit (read only), the adopt button and the
    // requested value (held within both its limits; a stored value outside is shown as stored,
    // never as the limit) in this order in the box's grid.
    static void ExpectEndPointRow(wxWindow* page, int permissibleId, int adoptId, int requestedId);

    // The cells of a row of the resin table: the controls after the row's label that are not
    // texts, one per resin position.
    std::vector<wxWindow*> RowCells(const wxString& label, std::size_t count) const;

    using Ions = std::vector<std::pair<const char*, const char*>>;

    // A hard well water in meq/l: 5 calcium, 2 magnesium, 3 sodium; 3 chloride, 2 sulphate,
    // 5 hydrogen carbonate (or the ions given, typed into the feed's analysis).
    void EnterFeed(const Ions& ions = {{"ca", "5"}, {"mg", "2"}, {"na", "3"}, {"cl", "3"}, {"so4", "2"}, {"hco3", "5"}});

    // Brings the cost page's notebook tab of that title to the front.
    bool ShowTab(const wxString& title);

    // The vessels of an installed line are given: leaving the filter page asks for their
    // cylinder heights; an entered height stays as typed through the rating, which only
    // derives the freeboard from it; a height too low for its bed is refused as well.
    void EnterVesselHeights(double runTime);

    // On the resins page of a line with three resin columns: 6000 l of cation, 15000 l of anion
    // and 100 l of polisher resin installed, 100 m3/h through the line.
    bool TypeThreeResinsAndFlow();

    // The regeneration sequence's notebook, opened from the resins page through the pages
    // between them; null where it cannot be reached.
    wxNotebook* SequenceAfterResins()
    {
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            if (!ChoosePage(before))
                return nullptr;
        VtPanel* page = ChoosePage("Regeneration sequence");
        auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>();
        return books.size() == 1 ? books.front() : nullptr;
    }

    // The sample line's regeneration sequence page itself, reached through the plant and filter
    // pages; null where it cannot be reached.
    DetailPage* SampleSequencePage()
    {
        if (!OpenSampleCheck())
            return nullptr;
        VtPanel* wrapper = nullptr;
        for (const char* before : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            wrapper = ChoosePage(before);
        return wrapper ? dynamic_cast<DetailPage*>(pagetest::FindByClassName(wrapper, "VECRegSeqPanel")) : nullptr;
    }

    // The sample line's regeneration sequence, opened through the pages before it, with the
    // notebook tab `tab` brought to the front; null where it cannot be reached.
    wxWindow* SampleSequenceTab(std::size_t tab);

    // A new check fed with the fixture's water, arranged on the arrangement page by `arrange`,
    // opened on its resins page; null where it cannot be reached.
    VtPanel* NewArrangedProject(const char* name, const std::function<void(wxWindow*)>& arrange);

    // ... with its resin volumes and gross flow typed on the resins page.
    VtPanel* NewArrangedLine(const char* name, const std::function<void(wxWindow*)>& arrange,
                             const std::vector<const char*>& volumes, const char* flow);

    // ... a line of one cation and one anion vessel (6000 and 8000 l, 100 m3/h), the
    // arrangement's configuration button `configuration` set first where it is not 0.
    VtPanel* NewCationAnionLine(const char* name, int configuration)
    {
        return NewArrangedLine(
            name,
            [configuration](wxWindow* arrangement)
            {
                if (configuration)
                    pagetest::SetChecked(pagetest::FindById(arrangement, configuration), true);
            },
            {"6000", "8000"}, "100");
    }

    // ... a line of both cation and both anion resins with a polisher behind them, the
    // polisher holding `polisherVolume` litres.
    VtPanel* NewFullLineWithPolisher(const char* name, const char* polisherVolume);

    // A new check of a line whose cation is a weak resin ahead of the strong one, fed with the
    // fixture's water, opened on its resins page; null where it cannot be reached.
    VtPanel* NewCompoundCationLine(const char* title)
    {
        return NewArrangedProject(title,
                                  [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10312), true); });
    }

    static std::string Errors()
    {
        std::string all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all += e.utf8_string() + "\n";
        for (const wxString& e : pagetest::Record().messages)
            all += e.utf8_string() + "\n";
        return all;
    }
};

// The check's filter page itself (inside the project window's wrapper), to reach its fields by
// detail and resin position.
inline DetailPage* FilterPageOf(wxWindow* shown)
{
    return dynamic_cast<DetailPage*>(pagetest::FindByClassName(shown, "VECFilterPanel"));
}

// The catalogue row of an installed line's setting, the process's own first.
inline DetailData CheckSetting(const char* name, const char* process = "-")
{
    DetailData d = Settings::GetSetting("VEC", name, "-", "-", process);
    return d.IsOk() ? d : Settings::GetSetting("VEC", name, "-", "-", "-");
}

// Where a line holds the resin of a type: step, filter, compartment and component of the first
// component whose resin type it is; all -1 without one.
std::array<int, 4> ComponentOf(Project* project, const wxString& type);
DetailData* ResinOf(Project* project, const wxString& type);
