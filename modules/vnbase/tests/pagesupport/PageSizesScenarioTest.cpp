// Every page of the ion-exchange modules' samples, chosen in the project window as the engineer
// chooses it, is given no size once its wrapper holds it but the one it is shown at (or the one its
// contents are fitted to, where the page fits itself): never the small first size of the wrapper
// before the wrapper is put in the page area. Once shown, it and each part of a composite page
// (each in a wrapper of its own) fills its wrapper, each window on it stands where laying it out
// afresh puts it, it scrolls over what its contents ask for, and it shows a scroll bar exactly
// where its contents reach beyond what it shows.

#include <pagesupport/PageScenario.h>

#include <vngui/iex/DetailPage.h>
#include <vngui/panels/ModulePanelBase.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Module {
    const char* type;
    const char* folder;
};

// The size events of every module page from the moment its wrapper holds it, each with the size
// the page's contents would fit it to then.
class PageSizeEvents : public wxEventFilter {
public:
    PageSizeEvents() { wxEvtHandler::AddFilter(this); }
    ~PageSizeEvents() override { wxEvtHandler::RemoveFilter(this); }
    PageSizeEvents(const PageSizeEvents&) = delete;
    PageSizeEvents& operator=(const PageSizeEvents&) = delete;

    struct Seen {
        const wxWindow* page;
        wxSize size, fitted;
    };
    std::vector<Seen> seen;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SIZE)
            if (auto* page = dynamic_cast<ModulePanelBase*>(event.GetEventObject()))
                if (dynamic_cast<DetailPageWrapper*>(page->GetParent()) && page->GetContainingSizer()) {
                    wxSizer* sizer = page->GetSizer();
                    const wxSize fitted = sizer ? sizer->ComputeFittingWindowSize(page) : wxDefaultSize;
                    seen.push_back({page, static_cast<wxSizeEvent&>(event).GetSize(), fitted});
                }
        return Event_Skip;
    }
};

// The toolkit's frames (at most one every 16.7 ms) and the idle work after them.
void Frames()
{
    for (int i = 0; i < 12; ++i) {
        pagetest::Idle(1);
        wxMilliSleep(10);
    }
}

std::vector<wxRect> Places(wxWindow* root)
{
    std::vector<wxRect> places;
    std::vector<wxWindow*> open(root->GetChildren().begin(), root->GetChildren().end());
    while (!open.empty()) {
        wxWindow* window = open.back();
        open.pop_back();
        places.push_back(window->GetRect());
        open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
    return places;
}

class PageSizes : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    PageSizes() : PageScenario(GetParam().folder) {}
};

TEST_P(PageSizes, EachPageIsGivenOnlyTheSizeItIsFittedToAndTheSizeItIsShownAt)
{
    const int id = OpenSample(GetParam().type);
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    for (const wxString& label : pages) {
        SCOPED_TRACE(label.utf8_string());
        PageSizeEvents events;
        VtPanel* shown = ChoosePage(label);
        ASSERT_NE(shown, nullptr);
        Frames();
        // The page shown and the parts of a composite page, each in its own wrapper.
        std::vector<DetailPageWrapper*> wrappers;
        std::vector<wxWindow*> open{shown};
        while (!open.empty()) {
            wxWindow* window = open.back();
            open.pop_back();
            if (auto* wrapper = dynamic_cast<DetailPageWrapper*>(window); wrapper && wrapper->GetPage())
                wrappers.push_back(wrapper);
            open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
        for (DetailPageWrapper* wrapper : wrappers) {
            ModulePanelBase* page = wrapper->GetPage();
            SCOPED_TRACE(page->GetClassInfo()->GetClassName());
            const wxSize area = page->GetSize();
            EXPECT_EQ(area, wrapper->GetClientSize()) << "the page fills its wrapper";
            // The parts of a composite page are sized by the page that holds them; the page shown is
            // sized by the project window alone.
            for (const PageSizeEvents::Seen& seen : events.seen)
                if (seen.page == page && wrapper == shown) {
                    EXPECT_TRUE(seen.size == area || seen.size == seen.fitted)
                        << "given " << seen.size.x << "x" << seen.size.y << ", shown at " << area.x << "x" << area.y
                        << ", its contents fitted to " << seen.fitted.x << "x" << seen.fitted.y;
                }
            if (!page->GetSizer())
                continue;
            const wxSize contents = page->GetSizer()->GetMinSize();
            // A scroll bar exactly where the contents reach beyond what the page shows.
            const wxSize client = page->GetClientSize();
            EXPECT_EQ(client.x < area.x, contents.y > client.y) << "vertical scroll bar";
            EXPECT_EQ(client.y < area.y, contents.x > client.x) << "horizontal scroll bar";
            // Afresh: the page takes the virtual size its contents ask for and lays them out.
            const std::vector<wxRect> standing = Places(page);
            const wxSize virtualSize = page->GetVirtualSize();
            page->FitInside();
            page->Layout();
            EXPECT_EQ(page->GetVirtualSize(), virtualSize);
            EXPECT_TRUE(Places(page) == standing) << "a window stands where a fresh layout does not put it";
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << pagetest::Record().handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(Samples, PageSizes,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"},
                                           Module{"CP", "vnmod_cp"}, Module{"CA", "vnmod_ca"},
                                           Module{"BD", "vnmod_bd"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
