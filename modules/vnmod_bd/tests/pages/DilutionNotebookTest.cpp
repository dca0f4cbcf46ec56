// The dilution notebook of the plant design page: laid out at the size the page gives it, and
// drawn in the theme's colours and font, also after the theme changed while the page is open (to
// its dark variant and back).
#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"

#include <guitest/DrawnPixels.h>
#include <guitest/Theme.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/Project.h>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/ctrlsub.h>
#include <wx/intl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#endif

namespace
{

// Where every window below `root` stands and how large it is, in creation order.
std::vector<wxRect> PlacesBelow(wxWindow* root)
{
    std::vector<wxRect> places;
    for (wxWindow* child : root->GetChildren())
    {
        places.push_back(child->GetRect());
        const std::vector<wxRect> below = PlacesBelow(child);
        places.insert(places.end(), below.begin(), below.end());
    }
    return places;
}

class BdDilutionTabs : public pagetest::PageScenario
{
protected:
    BdDilutionTabs() : PageScenario("vnmod_bd") {}
    void TearDown() override
    {
        SwitchLanguage("en_GB");
        PageScenario::TearDown();
    }
};

// The notebook and its tabs are made while the page is built, before the page has a size of its
// own. Once the page is shown, the notebook, each tab and the rinse panel on it stand where laying
// them out afresh at the size they have puts them: for every number of stored dilutions, in both
// languages, after the language or the units were switched while the page is open, and after a
// dilution was added on "+" and closed again.
TEST_F(BdDilutionTabs, StandWhereLayingThemOutAfreshPutsThem)
{
    NewProject("BD", "Dilution tabs");
    const auto laidOut = [](wxAuiNotebook* notebook, const char* when) {
        SCOPED_TRACE(when);
        wxWindow* plant = notebook->GetParent();
        const wxSize size = notebook->GetSize();
        const std::vector<wxRect> standing = PlacesBelow(notebook);
        const std::vector<wxRect> onThePage = PlacesBelow(plant);
        plant->Layout();
        notebook->Layout();
        for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
            notebook->GetPage(i)->Layout();
        EXPECT_EQ(notebook->GetSize(), size);
        EXPECT_TRUE(PlacesBelow(notebook) == standing)
            << "a window of the notebook stands where a fresh layout does not put it";
        EXPECT_TRUE(PlacesBelow(plant) == onThePage)
            << "a window of the page stands where a fresh layout of the page does not put it";
    };
    for (const std::string language : {"en_GB", "de_DE"})
        for (const long stored : {1L, 2L, 3L})
        {
            SCOPED_TRACE(language + ", " + std::to_string(stored) + " dilutions");
            SwitchLanguage(language);
            ASSERT_NE(ChoosePage(wxGetTranslation("Feed analysis")), nullptr);
            ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(stored);
            VtPanel* page = ChoosePage(wxGetTranslation("Plant design"));
            ASSERT_NE(page, nullptr);
            pagetest::Idle();
            auto* notebook = dynamic_cast<wxAuiNotebook*>(pagetest::FindByName(page, "dilutions"));
            ASSERT_NE(notebook, nullptr);
            ASSERT_EQ(notebook->GetPageCount(), static_cast<std::size_t>(stored + 1));
            laidOut(notebook, "as opened");
            // Switched while the page stays open, the page is laid out again, not made anew.
            SwitchLanguage(language == "en_GB" ? "de_DE" : "en_GB");
            pagetest::Idle();
            ASSERT_EQ(CurrentPage(), page);
            laidOut(notebook, "the language switched while open");
            SwitchLanguage(language);
            SwitchUnits("us");
            pagetest::Idle();
            ASSERT_EQ(CurrentPage(), page);
            laidOut(notebook, "the units switched while open");
            SwitchUnits("iso");
            pagetest::Idle();
            if (stored == 3)
                continue;
            notebook->SetSelection(notebook->GetPageCount() - 1);
            pagetest::Idle();
            ASSERT_EQ(notebook->GetPageCount(), static_cast<std::size_t>(stored + 2));
            laidOut(notebook, "a dilution added");
            const int last = static_cast<int>(stored);
            wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
            close.SetSelection(last);
            close.SetEventObject(notebook);
            notebook->GetEventHandler()->ProcessEvent(close);
            ASSERT_TRUE(close.IsAllowed());
            notebook->DeletePage(static_cast<std::size_t>(last));
            pagetest::Idle();
            laidOut(notebook, "the dilution closed");
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Adding a dilution on "+" and closing the last one each end by letting the notebook lay itself
// out again through a size event, then laying the page out, also where the notebook keeps its
// size (closing never narrows it).
TEST_F(BdDilutionTabs, AreSentASizeEventWhenADilutionIsAddedOrClosed)
{
    // Counts the size events the notebook is sent and passes them on.
    class SizeEvents : public wxEvtHandler
    {
    public:
        SizeEvents() { Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { ++count, event.Skip(); }); }
        int count = 0;
    };
    NewProject("BD", "Dilution tabs");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(1L);
    VtPanel* page = ChoosePage("Plant design");
    ASSERT_NE(page, nullptr);
    pagetest::Idle();
    auto* notebook = dynamic_cast<wxAuiNotebook*>(pagetest::FindByName(page, "dilutions"));
    ASSERT_NE(notebook, nullptr);
    SizeEvents sizes;
    notebook->PushEventHandler(&sizes);
    struct Step {
        const char* what;
        std::function<void()> run;
        std::size_t tabs;
    };
    const std::vector<Step> steps = {
        {"a dilution added", [&] { notebook->SetSelection(notebook->GetPageCount() - 1); }, 3},
        {"the dilution closed",
         [&] {
             wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
             close.SetSelection(1);
             close.SetEventObject(notebook);
             notebook->GetEventHandler()->ProcessEvent(close);
             ASSERT_TRUE(close.IsAllowed());
             notebook->DeletePage(1);
         },
         2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        sizes.count = 0;
        step.run();
        const int sent = sizes.count;
        pagetest::Idle();
        EXPECT_EQ(notebook->GetPageCount(), step.tabs);
        EXPECT_GT(sent, 0);
    }
    notebook->PopEventHandler();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

#ifdef __WXGTK3__
void SetDarkVariant(bool dark)
{
    ASSERT_TRUE(guitest::PreferDarkVariant(dark));
}

class BdDilutionNotebook : public pagetest::PageScenario
{
protected:
    // The theme's look of the moment is compared, not its fading in: the changes are shown at
    // once, whatever the clock did between two drawings.
    BdDilutionNotebook() : PageScenario("vnmod_bd") {}
    // The language the other tests of the program start in, also after a failed check.
    void TearDown() override
    {
        SwitchLanguage("en_GB");
        PageScenario::TearDown();
    }
    ~BdDilutionNotebook() override { SetDarkVariant(false); }

    const guitest::StyleChangesAtOnce m_atOnce;

    // The toolkit works a changed theme's styles out for its windows at its next frames.
    static void Frames()
    {
        for (int i = 0; i < 20; ++i)
        {
            pagetest::Idle(1);
            wxMilliSleep(5);
        }
    }

    // The window as drawn once repainting it draws it the same twice running (the page's late
    // layouts and paints done).
    static std::vector<unsigned char> Settled(wxWindow* window)
    {
        std::vector<unsigned char> last;
        for (int round = 0; round < 30; ++round)
        {
            window->Refresh();
            pagetest::Idle();
            std::vector<unsigned char> now = guitest::DrawnPixels(window);
            if (!now.empty() && now == last)
                return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the window never draws the same twice";
        return last;
    }

};

TEST_F(BdDilutionNotebook, TakesTheThemesColoursAndFontAlsoAfterTheThemeChanged)
{
    NewProject("BD", "Dilution notebook");
    for (const std::string language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        // Shown afresh in the language, coming from the feed as the user does.
        ASSERT_NE(ChoosePage(wxGetTranslation("Feed analysis")), nullptr);
        VtPanel* page = ChoosePage(wxGetTranslation("Plant design"));
        ASSERT_NE(page, nullptr);
        pagetest::Idle();
        auto* notebook = dynamic_cast<wxAuiNotebook*>(pagetest::FindByName(page, "dilutions"));
        ASSERT_NE(notebook, nullptr);
        // No blinking caret on the page between drawings: the focus stays in the tree.
        Panel()->GetTree()->SetFocus();
        const std::vector<unsigned char> first = Settled(notebook);
        ASSERT_FALSE(first.empty());
        const std::vector<wxRect> places = PlacesBelow(page);
        const wxSize least = notebook->GetMinSize();

        struct Step
        {
            const char* what;
            bool dark;
        };
        wxColour lightText;
        for (const Step& step : {Step{"the light theme", false}, Step{"its dark variant", true},
                                 Step{"the light theme again", false}})
        {
            SCOPED_TRACE(step.what);
            SetDarkVariant(step.dark);
            Frames();
            // What the toolkit gives a notebook now, asked afresh (the class's own question).
            const wxVisualAttributes theme = notebook->wxAuiNotebook::GetDefaultAttributes();
            if (!lightText.IsOk())
                lightText = theme.colFg;
            EXPECT_EQ(theme.colFg != lightText, step.dark) << "the dark variant has a text colour of its own";
            // What a drawing context on the notebook takes from it.
            EXPECT_EQ(notebook->GetBackgroundColour().GetRGBA(), theme.colBg.GetRGBA());
            EXPECT_EQ(notebook->GetForegroundColour().GetRGBA(), theme.colFg.GetRGBA());
            EXPECT_EQ(notebook->GetFont(), theme.font);
            // It draws as with the theme's look of the moment given as its own.
            const std::vector<unsigned char> kept = Settled(notebook);
            notebook->SetOwnBackgroundColour(theme.colBg);
            notebook->SetOwnForegroundColour(theme.colFg);
            const std::vector<unsigned char> given = Settled(notebook);
            notebook->SetOwnBackgroundColour(wxNullColour);
            notebook->SetOwnForegroundColour(wxNullColour);
            EXPECT_TRUE(kept == given) << "the notebook draws otherwise than in the theme's look";
        }
        // Back in the light theme: drawn, placed and sized as before the changes.
        EXPECT_TRUE(Settled(notebook) == first);
        EXPECT_EQ(PlacesBelow(page), places);
        EXPECT_EQ(notebook->GetMinSize(), least);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
#endif

// An edit on a dilution tab is an edit of the plant design page as well: the page takes what it
// shows into the project again before the design is calculated. A project stored with another
// resin in its second compartment than the one the page shows holds the shown resin in every
// compartment after a regenerant line or the regenerant choice of the first dilution changed.
TEST_F(BdDilutionTabs, AnEditOnADilutionTabIsAnEditOfThePage)
{
    NewProject("BD", "Rinse edit");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const auto field = [this](const char* name) { return bdpage::FieldOf(CurrentPage(), name); };
    auto* resins = dynamic_cast<wxItemContainer*>(field("compcomp/resin.name"));
    ASSERT_TRUE(resins && resins->GetCount() >= 2u);
    const wxString shown = resins->GetString(0);
    const wxString other = resins->GetString(1);
    ASSERT_TRUE(pagetest::Choose(field("compcomp/resin.name"), shown));
    pagetest::TypeAndEnter(field("filter/compartment.count"), "2");
    pagetest::Idle();
    DetailData* second = ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetStringValue(), shown);

    struct Edit
    {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Edit> edits = {
        {"a specific consumption typed",
         [&] {
             const double dose = pagetest::ShownNumber(field("step/rmb"));
             pagetest::TypeAndEnter(field("step/rmb"), wxString::Format("%g", dose + 10.0));
         }},
        {"another regenerant chosen",
         [&] {
             auto* regenerant = dynamic_cast<wxChoice*>(field("step/rm"));
             ASSERT_TRUE(regenerant && regenerant->GetCount() >= 2u);
             ASSERT_TRUE(pagetest::Choose(regenerant, (regenerant->GetSelection() + 1) % int(regenerant->GetCount())));
         }},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        // As such a stored project opens: the page shows the first compartment's resin.
        ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->SetValue(other);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        ASSERT_EQ(pagetest::Shown(field("compcomp/resin.name")), shown);
        ASSERT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStringValue(), other);
        edit.make();
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStringValue(), shown);
        EXPECT_EQ(pagetest::Shown(field("compcomp/resin.name")), shown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

namespace
{

// The tab titles of the dilutions, "+" left out.
std::vector<wxString> DilutionTitles(const wxAuiNotebook& notebook)
{
    std::vector<wxString> titles;
    for (std::size_t i = 0; i + 1 < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

} // namespace

// The dilution tabs are titled in the user's language when they are added, after one was closed
// and after a language switch.
TEST_F(BdDilutionTabs, TitlesStandInTheUsersLanguage)
{
    struct Case
    {
        const char* language;
        const char* first;
        const char* second;
        const char* third;
    };
    NewProject("BD", "Dilution titles");
    for (const Case& c : {Case{"en_GB", "1. Dilution", "2. Dilution", "3. Dilution"},
                          Case{"de_DE", "1. Verdünnung", "2. Verdünnung", "3. Verdünnung"}})
    {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        ASSERT_NE(ChoosePage(wxGetTranslation("Feed analysis")), nullptr);
        ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(1L);
        VtPanel* page = ChoosePage(wxGetTranslation("Plant design"));
        ASSERT_NE(page, nullptr);
        pagetest::Idle();
        auto* notebook = dynamic_cast<wxAuiNotebook*>(pagetest::FindByName(page, "dilutions"));
        ASSERT_NE(notebook, nullptr);
        const wxString first = wxString::FromUTF8(c.first), second = wxString::FromUTF8(c.second),
                       third = wxString::FromUTF8(c.third);
        // "+" twice: three dilutions.
        for (int i = 0; i < 2; ++i)
        {
            notebook->SetSelection(notebook->GetPageCount() - 1);
            pagetest::Idle();
        }
        EXPECT_EQ(DilutionTitles(*notebook), (std::vector<wxString>{first, second, third}));
        // The last dilution closed: the two left keep their titles.
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
        close.SetSelection(2);
        close.SetEventObject(notebook);
        notebook->GetEventHandler()->ProcessEvent(close);
        ASSERT_TRUE(close.IsAllowed());
        notebook->DeletePage(2);
        pagetest::Idle();
        EXPECT_EQ(DilutionTitles(*notebook), (std::vector<wxString>{first, second}));
        EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), 2L);
        // Switched to English while the page is open, the titles follow.
        SwitchLanguage("en_GB");
        pagetest::Idle();
        ASSERT_EQ(CurrentPage(), page);
        EXPECT_EQ(DilutionTitles(*notebook), (std::vector<wxString>{"1. Dilution", "2. Dilution"}));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
