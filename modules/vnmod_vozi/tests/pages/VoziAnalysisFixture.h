#pragma once
// The closed-circuit water analysis page in a project window: the fixture its tests share.

#include <pagesupport/PageScenario.h>
#include "../../src/pages/VOZIAnalysisPages.h"
#include <vngui/app/VTHelpFileProvider.h>

#include <vnmod_vozi/VOZIProject.h>
#include <vnproject/DetailList.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/app/Events.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace vozi_analysis {

using namespace pagetest;

constexpr int kNotebook = 10111;
constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCopy = 12105;
constexpr int kPaste = 12106;
constexpr int kWaterType = 12111;
constexpr int kScalingCheck = 11301;
constexpr int kAdjustedPh = 11306;
constexpr int kChemical = 11307;

inline int FeedPageId(int feed)
{
    return 10120 + feed;
}

class VoziAnalysis : public PageScenario
{
protected:
    VoziAnalysis() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }
    double Liquid(const char* key, long liquid) const
    {
        const DetailData* d = Vozi()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : std::nan("");
    }
    wxNotebook* Book() const { return dynamic_cast<wxNotebook*>(FindById(CurrentPage(), kNotebook)); }
    wxWindow* FeedPage(int feed) const { return FindById(CurrentPage(), FeedPageId(feed)); }

    // Types a well water into a feed page: ions in mg/l (calcium as given), pH, flow and type.
    void EnterFeed(wxWindow* page, const char* calcium, const char* flow)
    {
        ASSERT_NE(page, nullptr);
        auto* analysis = FindAll<WaterAnalysisPanel>(page).front();
        const std::map<std::string, const char*> ions = {{"na", "460"},  {"ca", calcium}, {"mg", "24"},
                                                         {"k", "8"},     {"cl", "560"},   {"so4", "240"},
                                                         {"hco3", "305"}, {"sio2", "20"}};
        for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(analysis, 11222), "7.6");
        TypeAndEnter(FindByName(page, "flow.rate"), flow);
        ASSERT_TRUE(Choose(FindById(page, kWaterType), "Brackish water, SDI < 5"));
        Idle();
    }

    // A new project showing its water analysis page with feed 1 entered.
    void NewAnalysis(const wxString& title)
    {
        NewProject("VOZI", title);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        EnterFeed(FeedPage(1), "80", "10");
    }

    // A new project's water analysis with the scaling section of feed 1 ticked open.
    wxWindow* OpenScaling(const wxString& title)
    {
        NewAnalysis(title);
        wxWindow* scaling = FindById(FeedPage(1), 12119);
        if (scaling) {
            SetChecked(FindById(scaling, kScalingCheck), true);
            Idle();
        }
        return scaling;
    }

    // Counts the change notices a window hears while it lives.
    struct ChangeNotices {
        explicit ChangeNotices(wxWindow* w) : window(w) { window->Bind(vtCHANGE_EVENT, &ChangeNotices::Heard, this); }
        ~ChangeNotices() { window->Unbind(vtCHANGE_EVENT, &ChangeNotices::Heard, this); }
        ChangeNotices(const ChangeNotices&) = delete;
        ChangeNotices& operator=(const ChangeNotices&) = delete;
        void Heard(wxCommandEvent& event)
        {
            ++told;
            event.Skip();
        }
        wxWindow* window;
        int told = 0;
    };

    // The window that holds the module's pages (id 5): the sections tell it of their changes.
    wxWindow* ProjectWindow() const
    {
        for (wxWindow* w = CurrentPage()->GetParent(); w; w = w->GetParent())
            if (w->GetId() == 5)
                return w;
        return CurrentPage();
    }

    void AddFeed(int from)
    {
        Click(FindById(FeedPage(from), kAddFeed));
        Idle();
    }

    void OpenBlend()
    {
        wxNotebook* book = Book();
        book->SetSelection(book->GetPageCount() - 1); // sends the page-change events as a click does
        Idle();
    }

    // A new project with a second feed entered beside feed 1, showing their blend page.
    wxWindow* BlendOfTwoFeeds(const wxString& title)
    {
        NewAnalysis(title);
        AddFeed(1);
        EnterFeed(FeedPage(2), "160", "30");
        OpenBlend();
        return FindById(CurrentPage(), 10124);
    }

    // Scrolls a feed or blend page to its end, where the scaling estimate is.
    static void ScrollToEnd(wxWindow* page)
    {
        for (auto* scrolled : FindAll<wxScrolledWindow>(page))
            scrolled->Scroll(0, scrolled->GetVirtualSize().y);
        Idle();
    }

    std::vector<wxString> Tabs() const
    {
        std::vector<wxString> tabs;
        if (wxNotebook* book = Book())
            for (size_t i = 0; i < book->GetPageCount(); ++i)
                tabs.push_back(book->GetPageText(i));
        return tabs;
    }

    void ExpectNoFailures()
    {
        for (const wxString& e : Record().handlerErrors)
            ADD_FAILURE() << e;
    }
};

} // namespace vozi_analysis
