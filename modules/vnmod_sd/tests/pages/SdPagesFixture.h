// What the page scenario tests of this module share: the fixture and its helpers.
#pragma once

#include <regex>
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/panels/ModulePanelBase.h>

#include <vnbase/projectwindow/ModuleCombineWidget.h>

#include <wx/radiobut.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/dialog.h>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                      "Cost calculations",   "Plant overview"};

class SdPages : public pagetest::PageScenario
{
protected:
    SdPages() : PageScenario("vnmod_sd") {}

    Project* Sd() const { return ModuleProject(); }
    // The page shown, as the detail page inside its wrapper (null for another page).
    DetailPage* ShownDetailPage() const
    {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    }
    // The first settling-time field of the shown sequence page, its tab chosen (null when none).
    VtTextCtrl* SettlingTimeOnTheSequencePage() const
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1u)
            return nullptr;
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            books.front()->SetSelection(tab);
            pagetest::Idle();
            if (auto* f = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(books.front()->GetPage(tab), "stepcomp/t.set")))
                return f;
        }
        return nullptr;
    }
    bool HasStep(int n) const
    {
        try
        {
            return Sd()->FindDetail("step/type", n) != nullptr;
        }
        catch (const std::out_of_range&)
        {
            return false;
        }
    }
    wxString Text(const char* key, int step = -1) const
    {
        const DetailData* d = Sd()->FindDetail(key, step);
        return d ? d->GetStringValue() : wxString();
    }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = Sd()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    double Water(const char* key, int liquid) const
    {
        const DetailData* d = Sd()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : NAN;
    }

    // The labelled number field of the shown page.
    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }
    // A line of the project window's message list holds this text (once the events are through).
    bool Listed(const wxString& part)
    {
        pagetest::Idle();
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains(part))
                return true;
        return false;
    }

    // The n-th field after a label, counted among the label's siblings (0: the first one).
    static wxWindow* FieldAfter(wxWindow* root, const wxString& label, int n = 0)
    {
        wxWindow* text = pagetest::FindByLabel(root, label);
        if (!text || !text->GetParent())
            return nullptr;
        bool after = false;
        for (wxWindow* sibling : text->GetParent()->GetChildren())
        {
            if (sibling == text)
                after = true;
            else if (after && !dynamic_cast<wxStaticText*>(sibling) && sibling->IsShown() && n-- == 0)
                return sibling;
        }
        return nullptr;
    }

    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.Replace("'", "");
        text.Replace(" ", "");
        text.ToCDouble(&v);
        return v;
    }

    // A hard well water in meq/l: 2 calcium, 1 magnesium, 1 sodium; 1 chloride, 0.5 sulphate,
    // 2.5 hydrogen carbonate.
    void EnterFeed()
    {
        EnterFeed({{"ca", "2"}, {"mg", "1"}, {"na", "1"}, {"cl", "1"}, {"so4", "0.5"}, {"hco3", "2.5"}});
    }
    // The ions of feed 1, typed in meq/l.
    void EnterFeed(const std::vector<std::pair<const char*, const char*>>& ions)
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        pagetest::Idle();
    }

    // A new project's pages open in their order: each one becomes reachable once the one before
    // it was shown.
    VtPanel* WalkTo(const wxString& label)
    {
        VtPanel* page = nullptr;
        for (const wxString& p : kPages)
        {
            page = ChoosePage(p);
            if (p == label)
                break;
            // The resins page is left only with the feed water specified: 20 m3/h for 8 h.
            if (page && p == "Resins and regenerants" && !(Value("project/wbrutto") > 0.0))
                SpecifyFeedWater(page, "20", "8");
        }
        return page;
    }

    // The feed water block of the resins page: source flow rate and running time.
    static void SpecifyFeedWater(wxWindow* page, const wxString& flow, const wxString& hours)
    {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(page);
        ASSERT_EQ(blocks.size(), 1u);
        auto fields = pagetest::FindAll<VtTextCtrl>(blocks.front());
        ASSERT_GE(fields.size(), 2u);
        pagetest::TypeAndEnter(fields[0], flow);
        pagetest::TypeAndEnter(fields[1], hours);
    }

    // Every page chosen in its order, then the resins page again: the project is set up beyond
    // that page's status.
    void ResinsPageOfAProjectSetUpToItsLastPage()
    {
        for (const wxString& page : kPages)
            ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_GT(Sd()->GetStatus(), 3);
    }

    // The sequence page of the sample, one step, then that of a new project of both steps: the
    // check runs on each, told whether it has both.
    void OnTheSequencePagesOfOneAndOfBothSteps(const wxString& project, const std::function<void(bool)>& check)
    {
        ASSERT_NE(OpenSample("SD"), 0);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        {
            SCOPED_TRACE("one step");
            check(false);
        }
        NewProject("SD", project);
        EnterFeed();
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
        pagetest::TypeAndEnter(Field("Cycle time"), "8");
        pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true);
        ChoosePage("Resins and regenerants");
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        {
            SCOPED_TRACE("both steps");
            check(true);
        }
    }

    void ShootEveryPage()
    {
        for (const wxString& page : kPages)
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            EXPECT_TRUE(Screenshot()) << page;
        }
    }
};

// Each inert resin's total stands after its bold name in a field of at least 80 pixels; with both

// The catalogue as a test changes it: other diameter limits, a large lowest bed depth, and
// no wall-thickness limits at all.
class ChangedLimits : public moduletest::ForwardingAccess
{
public:
    explicit ChangedLimits(DatabaseAccess& base) : ForwardingAccess(base) { DatabaseAccess::Install(this); }
    ~ChangedLimits() override { DatabaseAccess::Install(nullptr); }
    Setting GetSetting(const std::string& module, const std::string& process, const std::string& resin,
                       const std::string& regenerant, const std::string& name) override
    {
        Setting row = ForwardingAccess::GetSetting(module, process, resin, regenerant, name);
        if (module != "SD")
            return row;
        if (name == "d.limit")
        {
            row.vminval = 500.0;
            row.vmaxval = 1000.0;
        }
        else if (name == "sh.min.limit")
            row.vdefault = "3000";
        else if (name == "ds.limit")
            row = Setting{};
        return row;
    }
};

inline wxString AllTexts(wxWindow* root)
{
    wxString all;
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            all += text->GetLabel() + "\n";
        all += AllTexts(child);
    }
    return all;
}

// A settling time typed on the sequence against the switches of the resins page: the
// progressive and cycle-rinse switches change the shape of the regeneration, so the sequence is
// set up afresh on its next opening through the plant pages; a plain switch or an entry (the
// safety factor, case -1) keeps it.
