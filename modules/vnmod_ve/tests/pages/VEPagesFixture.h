// The demineralization pages in a real project window: the fixture every page scenario of the
// module shares (a new project of the plug-in of this build, the line set up page by page, the
// details and fields it reads back).
#pragma once

#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vndb/MasterDatabase.h>
#include <vnbase/environment/UiHooks.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/Events.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/svg/SvgPanel.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <guitest/EntryTextArea.h>

#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <set>
#include <array>
#include <map>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

inline const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                             "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                             "Cost calculations",   "Plant overview"};

// An arrangement chosen on its page: the configuration radios to check and the polisher.
struct Arrangement
{
    const char* name;
    std::vector<int> radios;
    bool polisher;
};

class VePages : public pagetest::PageScenario
{
protected:
    VePages() : PageScenario("vnmod_ve") {}

    Project* Ve() const { return ModuleProject(); }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const;
    wxString Text(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = Ve()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetStringValue() : wxString();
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

    // A new line on the brackish feed, the arrangement boxes `boxes` ticked, its plant run at
    // 50 m3/h for 10 h: its plant page (null where it does not open).
    VtPanel* NewLinePlantPage(const char* name, std::initializer_list<int> boxes);

    // A new line of the default arrangement on the brackish feed, run at 50 m3/h for 10 h: its
    // resins page (null where it does not open).
    VtPanel* NewLineResinsPage(const char* name);

    // A new line with a polisher on the brackish feed, its cation configured by the radio
    // `cation` (weak and strong resin by default), its anion of weak and strong resin, left on its
    // arrangement page.
    void NewFullCompoundLine(const char* name, int cation = 10312);

    // A new multistep line on the brackish feed, run at 40 m3/h for 12 h, shown on its plant page.
    void NewMultistepLineOnItsPlantPage(const char* name);

    // The polishing chamber's own "Cycle time" on the plant page shown (null without one).
    VtTextCtrl* PolishingChamberCycle() const
    {
        VtTextCtrl* cycle = nullptr;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (t->GetName() == "step/lz" && t->IsEditable())
                cycle = t;
        return cycle;
    }

    using Ions = std::vector<std::pair<const char*, const char*>>;

    // A brackish well water in meq/l: 2.5 calcium, 1 magnesium, 1.5 sodium; 1.5 chloride,
    // 1 sulphate, 2.5 hydrogen carbonate (or the ions given, typed into the feed's analysis).
    void EnterFeed(const Ions& ions = {{"ca", "2.5"}, {"mg", "1"}, {"na", "1.5"},
                                       {"cl", "1.5"}, {"so4", "1"}, {"hco3", "2.5"}});

    // The sequence page's first tab, brought to the front (null without the page's notebook).
    wxWindow* RegenerationParameterTab()
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1)
            return nullptr;
        books.front()->SetSelection(0);
        pagetest::Idle();
        return books.front()->GetPage(0);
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

    wxWindow* ById(int id) const { return pagetest::FindById(CurrentPage(), id); }

    // A new line of the default arrangement for 50 m3/h over 10 h, calculated page by page up
    // to its regeneration sequence; the page's notebook, or null.
    wxNotebook* SequenceOfANewLine(const wxString& name);
};
