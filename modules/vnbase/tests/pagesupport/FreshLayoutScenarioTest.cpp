// Pages whose panels are laid out once they stand at their size, not while the page is built: a
// feed's water analysis with its summary and the ion-exchange cost page's tabs with the
// chemicals' panels (and, on an installed line's page, its performance tab). As opened, after a
// switch to German and to US units, in a smaller window, in a wide window switched to German and
// US units and (the cost page) in another currency, every window on them stands where laying every
// window out afresh, from the page (the cost page's notebook) down, puts it.
#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtPanel.h>

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* type;
    const char* folder;
    const char* page;
    bool tabs;        // the windows of the page's notebook, not of the whole page
    const char* name; // the test's name
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Every window below `root`, each with its rectangle, in the order of the window tree.
struct Place {
    wxWindow* window;
    wxRect rect;
    bool operator==(const Place& other) const { return window == other.window && rect == other.rect; }
};

std::vector<Place> Places(wxWindow* root)
{
    std::vector<Place> places;
    std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel())
                continue;
            places.push_back({child, child->GetRect()});
            walk(child);
        }
    };
    walk(root);
    return places;
}

// Lays `root` out and then each window below it, parents before their children, so that each
// is laid out at the size its parent's fresh layout gives it.
void LayOutAfresh(wxWindow* root)
{
    root->Layout();
    for (wxWindow* child : root->GetChildren())
        if (!child->IsTopLevel())
            LayOutAfresh(child);
}

// The first window that stands elsewhere than a fresh layout puts it, with both rectangles.
std::string Moved(const std::vector<Place>& before, const std::vector<Place>& after)
{
    if (before.size() != after.size())
        return "the page has " + std::to_string(after.size()) + " windows after a fresh layout, " +
               std::to_string(before.size()) + " before";
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(before[i] == after[i])) {
            const wxRect& a = before[i].rect;
            const wxRect& b = after[i].rect;
            return wxString(before[i].window->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                   before[i].window->GetName().utf8_string() + "\" stands at " + std::to_string(a.x) + "," +
                   std::to_string(a.y) + " " + std::to_string(a.width) + "x" + std::to_string(a.height) +
                   ", a fresh layout puts it at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                   std::to_string(b.width) + "x" + std::to_string(b.height);
        }
    return {};
}

class FreshLayout : public pagetest::PageScenario, public ::testing::WithParamInterface<Case> {
protected:
    FreshLayout() : PageScenario(GetParam().folder) {}

    // The page as it stands and as a fresh layout puts it.
    void ExpectItStandsWhereAFreshLayoutPutsIt(const std::string& step)
    {
        SCOPED_TRACE(step);
        SettleWindowSize();
        wxWindow* page = CurrentPage();
        ASSERT_NE(page, nullptr);
        if (GetParam().tabs) {
            const std::vector<wxNotebook*> books = pagetest::FindAll<wxNotebook>(page);
            ASSERT_FALSE(books.empty());
            page = books.front();
        }
        const std::vector<Place> standing = Places(page);
        LayOutAfresh(page);
        pagetest::Idle();
        const std::string moved = Moved(standing, Places(page));
        EXPECT_TRUE(moved.empty()) << moved;
    }

    void TearDown() override
    {
        if (Window())
            SwitchUnits("iso");
        SwitchLanguage("en");
        PageScenario::TearDown();
    }
};

TEST_P(FreshLayout, EveryWindowStandsWhereLayingThePageOutAfreshPutsIt)
{
    const Case& c = GetParam();
    SwitchLanguage("en");
    const int id = OpenSample(c.type);
    ASSERT_GT(id, 0);
    ASSERT_NE(Open(id), nullptr);
    // The pages before it are chosen first, as the engineer comes to it.
    for (const wxString& label : PageNames()) {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        if (label == c.page)
            break;
    }
    ASSERT_EQ(CurrentLabel(), wxString(c.page));
    ExpectItStandsWhereAFreshLayoutPutsIt("as opened");

    SwitchLanguage("de");
    ExpectItStandsWhereAFreshLayoutPutsIt("in German");
    SwitchLanguage("en");
    SwitchUnits("us");
    ExpectItStandsWhereAFreshLayoutPutsIt("in US units");
    SwitchUnits("iso");

    const wxSize size = Window()->GetSize();
    Window()->SetSize(size - wxSize(160, 120));
    ExpectItStandsWhereAFreshLayoutPutsIt("in a smaller window");
    Window()->SetSize(size);
    ExpectItStandsWhereAFreshLayoutPutsIt("back at its size");

    // In a window wide enough that a change of language or units leaves the page's size as it
    // was: what lays a panel out anew is then the change itself, not a new size.
    Window()->SetSize(wxSize(1600, 1200));
    ExpectItStandsWhereAFreshLayoutPutsIt("in a wide window");
    SwitchLanguage("de");
    ExpectItStandsWhereAFreshLayoutPutsIt("in a wide window, in German");
    SwitchUnits("us");
    ExpectItStandsWhereAFreshLayoutPutsIt("in a wide window, in German and US units");
    SwitchLanguage("en");
    ExpectItStandsWhereAFreshLayoutPutsIt("in a wide window, in US units");
    SwitchUnits("iso");
    ExpectItStandsWhereAFreshLayoutPutsIt("in a wide window, back in international units");
    Window()->SetSize(size);

    // The cost page: the last currency of the list, whose code is set in the chemicals' prices.
    if (wxWindow* currency = pagetest::FindById(CurrentPage(), 6102)) {
        auto* choice = dynamic_cast<wxChoice*>(currency);
        ASSERT_NE(choice, nullptr);
        ASSERT_GT(choice->GetCount(), 1u);
        const int other = choice->GetSelection() == 0 ? static_cast<int>(choice->GetCount()) - 1 : 0;
        ASSERT_TRUE(pagetest::Choose(choice, other));
        ExpectItStandsWhereAFreshLayoutPutsIt("in another currency");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << pagetest::Record().handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FreshLayout,
    ::testing::Values(Case{"VE", "vnmod_ve", "Water analysis", false, "VEWater"},
                      Case{"VEC", "vnmod_vec", "Water analysis", false, "VECWater"},
                      Case{"SD", "vnmod_sd", "Water analysis", false, "SDWater"},
                      Case{"MB", "vnmod_mb", "Water analysis", false, "MBWater"},
                      Case{"CP", "vnmod_cp", "Water analysis", false, "CPWater"},
                      Case{"VE", "vnmod_ve", "Cost calculations", true, "VECosts"},
                      Case{"VEC", "vnmod_vec", "Cost calculations", true, "VECCosts"},
                      Case{"SD", "vnmod_sd", "Cost calculations", true, "SDCosts"},
                      Case{"MB", "vnmod_mb", "Cost calculations", true, "MBCosts"},
                      Case{"CP", "vnmod_cp", "Cost calculations", true, "CPCosts"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
