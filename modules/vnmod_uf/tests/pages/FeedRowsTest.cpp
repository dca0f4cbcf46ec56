// The general data of a feed and of the blend: which field kinds they use, which handler a water
// library click runs and which texts a language switch sets again.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterLibDialog.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

class UfFeedRows : public pagetest::PageScenario
{
protected:
    UfFeedRows() : PageScenario("vnmod_uf") {}

    uf::UFAnalysisPanel* AnalysisPage()
    {
        return dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    }
    // A second feed and the blend tab, selected.
    uf::UFWaterAnalysisBlendPanel* Blend(uf::UFAnalysisPanel* page)
    {
        pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
        page->GetNotebook()->SetSelection(2);
        pagetest::Idle();
        return page->GetBlendPanel();
    }
    void ClearMarks()
    {
        ModuleProject()->SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
    }
};

// A button of a feed panel by its id (the panels' own ids lie in the same range).
wxWindow* Button(wxWindow* panel, int id)
{
    for (wxBitmapButton* b : pagetest::FindAll<wxBitmapButton>(panel))
        if (b->GetId() == id)
            return b;
    return nullptr;
}

// The flow fields of a feed and of the blend are the program's number fields, as every other
// number field of the page.
TEST_F(UfFeedRows, TheFlowFieldsAreTheProgramsNumberFields)
{
    NewProject("UF", "Flow fields");
    uf::UFAnalysisPanel* page = AnalysisPage();
    ASSERT_NE(page, nullptr);
    // A number field: a typed flow is taken on Enter.
    pagetest::TypeAndEnter(page->GetFeedPanels()[0]->GetFlowRateField(), "62.5");
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), 62.5);
    uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
    ASSERT_NE(blend, nullptr);
    const std::pair<const char*, wxTextCtrl*> fields[] = {
        {"feed 1", page->GetFeedPanels()[0]->GetFlowRateField()},
        {"feed 2", page->GetFeedPanels()[1]->GetFlowRateField()},
        {"blend table, feed 1", blend->GetFeedFlowField(1)},
        {"blend table, blend", blend->GetBlendFlowField()},
    };
    for (const auto& [what, field] : fields)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(dynamic_cast<VtTextCtrl*>(field), nullptr);
        if (field->IsEditable())
        {
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 248, 208));
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A failure while the water library is opened or written to is reported under the handler the
// button runs.
TEST_F(UfFeedRows, TheWaterLibraryButtonsRunTheirOwnHandlers)
{
    NewProject("UF", "Library handlers");
    uf::UFAnalysisPanel* page = AnalysisPage();
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    struct Case
    {
        int id;
        const char* handler;
        bool throughDialog; // the failure comes from the library dialog, else from its question
    };
    const Case cases[] = {{6037, "UFWaterAnalysisFeedPanel::OnSelectFromWaterLibrary", true},
                          {6038, "UFWaterAnalysisFeedPanel::OnStoreToWaterLibrary", false}};
    const auto fail = [] { return std::runtime_error("library out of reach"); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handler);
        pagetest::Record().Clear();
        gui_utils::ModalDialogFunction before;
        if (c.throughDialog)
            before = gui_utils::SetModalDialogFunction([&](wxDialog&) -> int { throw fail(); });
        else
            WaterLibDialog::SetMessageBoxFunction(
                [&](const wxString&, const wxString&, long, wxWindow*) -> int { throw fail(); });
        wxWindow* button = Button(feed, c.id);
        ASSERT_NE(button, nullptr);
        pagetest::Click(button);
        if (c.throughDialog)
            gui_utils::SetModalDialogFunction(before);
        else
            WaterLibDialog::SetMessageBoxFunction({});
        ASSERT_EQ(pagetest::Record().handlerErrors.size(), 1u);
        EXPECT_EQ(pagetest::Record().handlerErrors.front(), wxString(c.handler) + ": library out of reach");
    }
}

// A language switch sets the feed's labels and tool tips again in the new language, except the
// place label and the tips of paste, copy and comments, which keep the language they were made in.
TEST_F(UfFeedRows, ALanguageSwitchSetsTheFeedsOwnTextsAgain)
{
    NewProject("UF", "Feed texts");
    uf::UFAnalysisPanel* page = AnalysisPage();
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    struct Case
    {
        const char* text; // as shown in English
        int id;           // the button whose tool tip it is; 0 for a label
        bool again;       // set again in the new language
    };
    const Case cases[] = {
        {"Add feed", 0, true},
        {"Remove feed", 0, true},
        {"Source flow rate", 0, true},
        {"Water source:", 0, true},
        {"Water type:", 0, true},
        {"Country:", 0, true},
        {"Date of sampling:", 0, true},
        {"Water library:", 0, true},
        {"Place:", 0, false},
        {"Add feed", 6025, true},
        {"Remove feed", 6026, true},
        {"Select water analysis from water library", 6037, true},
        {"Store current analysis to water library", 6038, true},
        {"Paste water analysis", 6028, false},
        {"Copy water analysis", 6027, false},
        {"Edit comments", 6035, false},
    };
    // "Water library" takes its colon with its first translation.
    SwitchLanguage("en_GB");
    std::vector<wxWindow*> windows;
    for (const Case& c : cases)
    {
        windows.push_back(c.id ? Button(feed, c.id) : pagetest::FindByLabel(feed, c.text));
        ASSERT_NE(windows.back(), nullptr) << c.text;
    }
    SwitchLanguage("de_DE");
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        const wxString shown = c.id ? windows[i]->GetToolTipText() : windows[i]->GetLabel();
        wxString german(c.text);
        const bool colon = german.EndsWith(":", &german);
        german = wxGetTranslation(german) + (colon ? ":" : "");
        ASSERT_NE(german, c.text) << "the catalogue has no German text";
        EXPECT_EQ(shown, c.again ? german : wxString(c.text));
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
