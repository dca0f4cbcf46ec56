// The general data of a feed and of the blend: which field kinds they use, which handler a water
// library click runs, which texts a language switch sets again, when the window hears of a
// transfer, a comment or a paste, which water type the blend's choice shows, and how the blend's top
// is laid out.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterLibDialog.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <algorithm>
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

// Counts the change notifications that reach the project window, which marks the project changed
// on each of them.
struct Notifications
{
    explicit Notifications(wxWindow* window) : m_window(window)
    {
        m_window->Bind(vtCHANGE_EVENT, &Notifications::OnChange, this);
    }
    ~Notifications() { m_window->Unbind(vtCHANGE_EVENT, &Notifications::OnChange, this); }
    void OnChange(wxCommandEvent& event)
    {
        ++count;
        event.Skip();
    }
    wxWindow* m_window;
    int count = 0;
};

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

// A feed's flow is taken from 0 up to 1000000 m3/h, on its own tab and in the blend table alike;
// a typed flow beyond either limit is refused with a message and the feed keeps its flow.
TEST_F(UfFeedRows, TheFeedFlowsAreTakenWithinTheirLimitsOnly)
{
    NewProject("UF", "Flow limits");
    uf::UFAnalysisPanel* page = AnalysisPage();
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
    ASSERT_NE(blend, nullptr);
    struct Case
    {
        const char* where;
        int feed;
        const char* typed;
        double stored; // the feed's flow afterwards
        bool refused;
    };
    const Case cases[] = {
        {"blend table", 1, "1000000", 1000000.0, false}, {"blend table", 1, "1000001", 1000000.0, true},
        {"blend table", 2, "0", 0.0, false},             {"blend table", 2, "-1", 0.0, true},
        {"blend table", 2, "250", 250.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.where) + ", feed " + std::to_string(c.feed) + ": " + c.typed);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(blend->GetFeedFlowField(c.feed), c.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", c.feed)->GetDoubleValue(), c.stored);
        EXPECT_EQ(!pagetest::Record().messages.empty(), c.refused);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
    // One feed again: its own tab takes its flow.
    page->GetNotebook()->SetSelection(0);
    pagetest::Idle();
    pagetest::Record().answer = wxYES;
    pagetest::Click(page->GetFeedPanels()[1]->GetRemoveButton());
    pagetest::Idle();
    ASSERT_EQ(page->GetFeedPanels().size(), 1u);
    const Case own[] = {
        {"own tab", 1, "1000000", 1000000.0, false}, {"own tab", 1, "1000000.5", 1000000.0, true},
        {"own tab", 1, "0", 0.0, false},             {"own tab", 1, "-0.5", 0.0, true},
    };
    for (const Case& c : own)
    {
        SCOPED_TRACE(std::string(c.where) + ": " + c.typed);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(page->GetFeedPanels()[0]->GetFlowRateField(), c.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), c.stored);
        EXPECT_EQ(!pagetest::Record().messages.empty(), c.refused);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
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

// The blend's transfer tells the window every time, whether or not a value changed, and once more,
// with the design to be made again, when a feed's flow changed.
TEST_F(UfFeedRows, TheBlendsTransferAlwaysTellsTheWindow)
{
    struct Case
    {
        const char* what;
        const char* flow; // typed into feed 2's flow, or nullptr
        int notifications;
        bool designAgain;
    };
    const Case cases[] = {{"nothing changed", nullptr, 1, false}, {"a feed's flow changed", "25", 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("UF", "Blend transfer");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
        ASSERT_NE(blend, nullptr);
        if (c.flow)
            pagetest::Type(blend->GetFeedFlowField(2), c.flow);
        ModuleProject()->SetStatus(2);
        ClearMarks();
        Notifications heard(Panel());
        blend->TransferValuesFromWindow();
        pagetest::Idle();
        EXPECT_EQ(heard.count, c.notifications);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(ModuleProject()->GetChanged(), c.flow != nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), c.designAgain ? 1 : 2);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// A confirmed comment is compared with the one last entered through the same tab: the first
// confirmation of a stored comment tells the window, the same text confirmed again does not. The
// feed and the blend alike.
TEST_F(UfFeedRows, ACommentIsComparedWithTheOneLastEnteredThere)
{
    struct Case
    {
        const char* what;
        int liquid;
        int button;
    };
    const Case cases[] = {{"feed 1", 1, 6035}, {"blend", 0, 6058}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("UF", "Comments");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
        ASSERT_NE(blend, nullptr);
        wxWindow* tab = c.liquid == 0 ? static_cast<wxWindow*>(blend) : page->GetFeedPanels().front();
        ModuleProject()->FindLiquidDetail("liquid/comments", c.liquid)->SetValue(wxString("Sampled at dawn"));
        pagetest::OnModalDialogs([](wxDialog& dialog) {
            pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
            return wxID_CANCEL;
        });
        for (const bool heard : {true, false})
        {
            ClearMarks();
            pagetest::Click(Button(tab, c.button));
            pagetest::Idle();
            EXPECT_EQ(Panel()->IsProjectChanged(), heard) << (heard ? "first" : "second") << " confirmation";
            EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", c.liquid)->GetStringValue(),
                      "Sampled at dawn");
        }
        pagetest::OnModalDialogs({});
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The blend's water-type choice: a stored type selects its entry; a type the list lacks selects
// the first entry when the choice is filled and leaves the choice as it is when the blend is shown
// again. The blend keeps such a type until one is picked, the entry shown too.
TEST_F(UfFeedRows, TheBlendsWaterTypeChoiceFollowsItsStoredType)
{
    struct Case
    {
        const char* what;
        bool shownAgain; // the stored type changes after the blend is made
        bool known;      // the stored type is in the list
        bool pickStores; // picking the entry shown stores its type
    };
    const Case cases[] = {{"made, known type", false, true, false},
                          {"made, unknown type", false, false, true},
                          {"shown again, known type", true, true, false},
                          {"shown again, unknown type", true, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("UF", "Blend type");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        DetailData* type = ModuleProject()->FindLiquidDetail("liquid/water.type", 0);
        const wxString stored = c.known ? wxString("WT_UNDERGROUND") : wxString("WT_NOT_LISTED");
        // The blend starts as a copy of feed 1.
        if (!c.shownAgain)
            for (const int liquid : {0, 1})
                ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->SetValue(stored);
        pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
        uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
        ASSERT_NE(blend, nullptr);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(blend, 6053));
        ASSERT_NE(choice, nullptr);
        ASSERT_GT(choice->GetCount(), 3u);
        if (!c.shownAgain)
        {
            ASSERT_EQ(type->GetStringValue(), stored) << "adding a feed changed the blend's type";
        }
        int expected = c.known ? -1 : 0;
        if (c.shownAgain)
        {
            // Another entry shown first; then the blend's type changes and the tab is shown again.
            ASSERT_TRUE(pagetest::Choose(choice, 2));
            type->SetValue(stored);
            expected = c.known ? -1 : 2;
            blend->TransferDetailsToWindow();
        }
        if (expected < 0)
        {
            EXPECT_EQ(choice->GetStringSelection(), wxGetTranslation("Ground water"));
            continue;
        }
        EXPECT_EQ(choice->GetSelection(), expected);
        EXPECT_EQ(type->GetStringValue(), stored);
        ClearMarks();
        ASSERT_TRUE(pagetest::Choose(choice, expected));
        pagetest::Idle();
        EXPECT_EQ(type->GetStringValue() != stored, c.pickStores);
        EXPECT_EQ(Panel()->IsProjectChanged(), c.pickStores);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The blend's top: the blend table, the general data and a column of the comment button over the
// sampling date stand side by side in a wide window, the room left between the table and the
// general data; where the tab has no room for them (a 1280
// pixel window), a block goes below the others and nothing stands beyond the tab's width.
TEST_F(UfFeedRows, TheBlendTableGeneralDataAndDateStandInOneRowWhereThereIsRoom)
{
    NewProject("UF", "Blend layout");
    uf::UFAnalysisPanel* page = AnalysisPage();
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
    ASSERT_NE(blend, nullptr);
    wxWindow* frame = wxGetTopLevelParent(blend);
    const wxSize opened = frame->GetSize();
    wxWindow* source = pagetest::FindById(blend, 6052);
    wxWindow* label = pagetest::FindByLabel(blend, "Date of sampling:");
    ASSERT_TRUE(source && label);
    std::set<std::string> seen;
    for (const wxSize size : {opened, wxSize(2000, opened.y)})
    {
        frame->SetSize(size);
        // The page is laid out anew, as a language switch lays it out.
        SwitchLanguage("en_GB");
        pagetest::Idle();
        const wxRect table = blend->GetCopyButton()->GetScreenRect();
        const wxRect general = source->GetScreenRect();
        const wxRect comment = blend->GetCommentButton()->GetScreenRect();
        const wxRect date = blend->GetSamplingDateField()->GetScreenRect();
        const bool oneRow = general.GetTop() < blend->GetFractionField(1)->GetScreenRect().GetBottom();
        SCOPED_TRACE(oneRow ? "one row" : "wrapped");
        seen.insert(oneRow ? "one row" : "wrapped");
        EXPECT_TRUE(Screenshot(oneRow ? "water-analysis-blend-one-row" : "water-analysis-blend-wrapped"));
        // The comment button heads its column, the date label and the picker below it.
        EXPECT_LT(comment.GetBottom(), label->GetScreenRect().GetTop());
        EXPECT_LT(label->GetScreenRect().GetBottom(), date.GetTop());
        EXPECT_EQ(date.GetLeft(), comment.GetLeft());
        EXPECT_EQ(label->GetScreenRect().GetLeft(), comment.GetLeft());
        if (oneRow)
        {
            EXPECT_GT(general.GetLeft(), table.GetRight());
            EXPECT_GT(comment.GetLeft(), general.GetRight());
            EXPECT_LT(comment.GetTop(), blend->GetFractionField(1)->GetScreenRect().GetBottom());
            // The room the line leaves stands after the table: the general data and the date
            // column stand at the tab's right edge (its margin and scroll bar aside).
            const int columnRight = std::max({date.GetRight(), label->GetScreenRect().GetRight(), comment.GetRight()});
            EXPECT_LT(blend->GetScreenRect().GetRight() - columnRight, 40);
        }
        // Nothing of the three stands beyond the tab.
        for (const wxRect& r : {table, general, comment, date})
            EXPECT_LE(r.GetRight(), blend->GetScreenRect().GetRight());
    }
    EXPECT_EQ(seen.count("one row"), 1u) << "the wide window shows the row";
    frame->SetSize(opened);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A pasted water goes into the project past the fields' transfer; the window is told, so that
// closing it asks to save the water. A paste the user declines, or with nothing on the clipboard,
// marks nothing, and nor does a water library closed without taking a water.
TEST_F(UfFeedRows, APastedWaterMarksTheProjectWindowChanged)
{
    struct Case
    {
        const char* what;
        bool copied;
        int answer;
        bool marked;
        int button = 6028; // paste, or 6037: the water library
    };
    const Case cases[] = {{"pasted", true, wxYES, true},
                          {"declined", true, wxNO, false},
                          {"empty clipboard", false, wxYES, false},
                          {"library closed without a water", false, wxYES, false, 6037}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WaterClipboard::Clear();
        NewProject("UF", "Paste");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
        if (c.copied)
            pagetest::Click(Button(feed, 6027));
        pagetest::Idle();
        ClearMarks();
        pagetest::Record().answer = c.answer;
        if (c.button == 6037)
            pagetest::OnModalDialogs([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        pagetest::Click(Button(feed, c.button));
        pagetest::Idle();
        pagetest::OnModalDialogs({});
        pagetest::Record().answer = wxYES;
        EXPECT_EQ(Panel()->IsProjectChanged(), c.marked);
        EXPECT_EQ(ModuleProject()->GetChanged(), c.marked);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// Enter in the blend's water source takes the text entered: the blend is calculated and shown
// again with it, and the window hears of it. A source the blend already holds changes nothing
// but is shown on.
TEST_F(UfFeedRows, TheBlendsWaterSourceIsTakenOnEnter)
{
    struct Case
    {
        const char* what;
        const char* stored; // the blend's source before
        const char* typed;
        bool designAgain;
    };
    const Case cases[] = {{"a new source", "", "River Lune", true}, {"the same source", "Well 4", "Well 4", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("UF", "Blend source");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
        ASSERT_NE(blend, nullptr);
        DetailData* source = ModuleProject()->FindLiquidDetail("liquid/water.source", 0);
        source->SetValue(wxString(c.stored));
        blend->TransferDetailsToWindow();
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindById(blend, 6052));
        ASSERT_NE(field, nullptr);
        ModuleProject()->SetStatus(2);
        ClearMarks();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        EXPECT_EQ(field->GetValue(), wxString(c.typed));
        EXPECT_EQ(source->GetStringValue(), wxString(c.typed));
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), c.designAgain ? 1 : 2);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// Which feeds of the blend table are open is the page's to say, as it adds and removes feeds: the
// blend's transfer shows the stored values and leaves the fields of every feed as the page set
// them, whatever the count it could read from the details.
TEST_F(UfFeedRows, TheBlendsTransferLeavesTheFeedFieldsAsThePageSetThem)
{
    struct Case
    {
        const char* what;
        int count; // applied by the page before the transfer
    };
    const Case cases[] = {{"two feeds stored, three applied", 3}, {"two feeds stored, two applied", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("UF", "Blend feed count");
        uf::UFAnalysisPanel* page = AnalysisPage();
        ASSERT_NE(page, nullptr);
        uf::UFWaterAnalysisBlendPanel* blend = Blend(page);
        ASSERT_NE(blend, nullptr);
        blend->SetFeedCount(c.count);
        blend->TransferDetailsToWindow();
        for (int feed = 2; feed <= 3; ++feed)
        {
            SCOPED_TRACE(feed);
            EXPECT_EQ(blend->GetFeedFlowField(feed)->IsEnabled(), feed <= c.count);
            EXPECT_EQ(blend->GetFractionField(feed)->IsEnabled(), feed <= c.count);
        }
    }
}

} // namespace
