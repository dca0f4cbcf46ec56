// The texts and layout of the ultrafiltration water analysis page's feeds and blend: the country
// boxes, bold labels and headers, tool tips and texts in the language of the moment, the comments
// buttons, and a feed's analysis within the tab of a 1280 pixel window.

#include "UfFeedsFixture.h"

using namespace uf_feeds;

namespace
{

// The country boxes of a feed and of the blend hold every country of the catalogue under its name
// in the language of the moment, sorted as the toolkit sorts those names, each carrying its code,
// with the water's country chosen and one menu item per entry: when the page is made, after a
// country is chosen, in German and back in English.
TEST_F(UfFeeds, CountryBoxesListEveryCountryWithItsCodeInTheLanguageOfTheMoment)
{
    NewProject("UF", "Countries");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    const auto stored = [this](int liquid) {
        return ModuleProject()->FindLiquidDetail("liquid/country", liquid)->GetStringValue();
    };
    const auto feedBox = [page] {
        return dynamic_cast<wxComboBox*>(page->GetFeedPanels().front()->FindWindow(6031));
    };
    pagetest::ExpectCountryBox(feedBox(), pagetest::CountryShownFor(stored(1)), true);
    ASSERT_TRUE(pagetest::Choose(feedBox(), wxGetTranslation("Austria")));
    EXPECT_EQ(stored(1), "AT");
    pagetest::ExpectCountryBox(feedBox(), "AT", true);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    const auto blendBox = [page] { return static_cast<wxComboBox*>(page->GetBlendPanel()->GetCountryField()); };
    const wxString blendCountry = pagetest::CountryShownFor(stored(0));
    pagetest::ExpectCountryBox(blendBox(), blendCountry, true);
    for (const char* language : {"de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::ExpectCountryBox(feedBox(), "AT", true);
        pagetest::ExpectCountryBox(blendBox(), blendCountry, true);
    }
    EXPECT_EQ(stored(1), "AT");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// After a switch to German the feed tab shows no English tool tip and the blend's water-type
// list reads in German; back in English both are English again.
// The feed tab of a 1280 pixel window is about 760 pixels wide. With one feed the analysis types
// are offered, and side by side they needed about 1 000 pixels: the page scrolled sideways.
TEST_F(UfFeeds, OneFeedsAnalysisFitsTheTabOfA1280PixelWindowInBothLanguages)
{
    NewProject("UF", "Narrow");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    WaterAnalysisPanel* analysis = page->GetFeedPanels().front()->GetAnalysisPanel();
    ASSERT_NE(analysis, nullptr);
    EXPECT_LE(analysis->GetBestSize().x, 760);
    SwitchLanguage("de_DE");
    EXPECT_LE(analysis->GetBestSize().x, 760) << "German";
    SwitchLanguage("en_GB");
}

// The feed tab names its add and remove buttons in bold: the font a plain label made on the tab
// shows, in bold, in either language, each label as wide as its text in that font.
TEST_F(UfFeeds, TheAddAndRemoveLabelsStandInBold)
{
    NewProject("UF", "Bold labels");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    auto* probe = new wxStaticText(feed, wxID_ANY, "probe");
    const wxFont expected = probe->GetFont().Bold();
    probe->Destroy();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        int found = 0;
        for (VtStaticText* label : pagetest::FindAll<VtStaticText>(feed))
        {
            const wxString english = label->GetUntranslatedLabel();
            if (english != "Add feed" && english != "Remove feed")
                continue;
            ++found;
            EXPECT_EQ(label->GetFont().GetNativeFontInfoDesc(), expected.GetNativeFontInfoDesc()) << english;
            EXPECT_EQ(label->GetLabel(), wxGetTranslation(english)) << english;
            int width = 0;
            feed->GetTextExtent(label->GetLabel(), &width, nullptr, nullptr, nullptr, &expected);
            EXPECT_GE(label->GetSize().x, width) << english;
        }
        EXPECT_EQ(found, 2);
    }
    SwitchLanguage("en_GB");
}

// The blend table's two headers stand in the bold form of the font a plain label made beside
// them shows, as wide as their texts in it; the table's other labels stay plain.
TEST_F(UfFeeds, TheBlendTableHeadersStandInBold)
{
    NewProject("UF", "Blend headers");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    wxStaticText* feedNo = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(blend, "Feed No."));
    ASSERT_NE(feedNo, nullptr);
    auto* probe = new wxStaticText(feedNo->GetParent(), wxID_ANY, "probe");
    const wxFont plain = probe->GetFont();
    probe->Destroy();
    const wxFont bold = plain.Bold();
    for (const char* header : {"Feed No.", "Blend"})
    {
        wxStaticText* label = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(feedNo->GetParent(), header));
        ASSERT_NE(label, nullptr) << header;
        EXPECT_EQ(label->GetFont(), bold) << header;
        int width = 0;
        label->GetTextExtent(header, &width, nullptr, nullptr, nullptr, &bold);
        EXPECT_GE(label->GetSize().x, width) << header;
    }
    for (const char* other : {"Flow rate", "Fraction"})
    {
        wxStaticText* label = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(feedNo->GetParent(), other));
        ASSERT_NE(label, nullptr) << other;
        EXPECT_EQ(label->GetFont(), plain) << other;
    }
}

TEST_F(UfFeeds, LanguageSwitchReachesToolTipsAndTheBlendWaterTypes)
{
    NewProject("UF", "Languages");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    auto* blendType = dynamic_cast<wxChoice*>(pagetest::FindById(blend, 6053));
    ASSERT_NE(blendType, nullptr);
    ASSERT_GT(blendType->GetCount(), 1u);
    std::vector<wxString> english;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        english.push_back(blendType->GetString(i));
    const int selected = blendType->GetSelection();
    const auto toolTips = [](wxWindow* panel) {
        std::vector<wxString> tips;
        for (wxBitmapButton* b : pagetest::FindAll<wxBitmapButton>(panel))
            if (b->GetParent() == panel && !b->GetToolTipText().empty())
                tips.push_back(b->GetToolTipText());
        return tips;
    };
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const std::vector<wxString> englishTips = toolTips(feed);
    ASSERT_EQ(englishTips.size(), 7u);

    // Every tab has the notebook's page size, before and after the switch.
    const wxSize tabSize = blend->GetSize();
    SwitchLanguage("de_DE");
    EXPECT_EQ(blend->GetSize(), tabSize);
    EXPECT_EQ(page->GetFeedPanels().front()->GetSize(), tabSize);
    // The tips of paste, copy and comments keep the language they were made in.
    const std::set<wxString> kept = {"Paste water analysis", "Copy water analysis", "Edit comments"};
    const std::vector<wxString> germanTips = toolTips(feed);
    ASSERT_EQ(germanTips.size(), englishTips.size());
    for (std::size_t i = 0; i < englishTips.size(); ++i)
        EXPECT_EQ(germanTips[i] == englishTips[i], kept.count(englishTips[i]) == 1) << englishTips[i];
    EXPECT_EQ(blendType->GetCount(), english.size());
    EXPECT_EQ(blendType->GetSelection(), selected);
    std::size_t translated = 0;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        translated += blendType->GetString(i) != english[i] ? 1 : 0;
    EXPECT_EQ(translated, english.size()) << "water types left in English";
    // The blend tab is laid out again for the texts it now shows: no label is cut, and its
    // scrolled area holds every control.
    std::size_t labelsSeen = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(blend))
        if (label->IsShownOnScreen() && !label->GetLabel().empty())
        {
            ++labelsSeen;
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << label->GetLabel();
        }
    EXPECT_GT(labelsSeen, 5u);
    EXPECT_TRUE(Screenshot("water-analysis-blend-german"));
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(blend->GetChildren().GetFirst()->GetData());
    ASSERT_NE(scrolled, nullptr);
    ASSERT_NE(scrolled->GetSizer(), nullptr);
    EXPECT_GE(scrolled->GetVirtualSize().x, scrolled->GetSizer()->GetMinSize().x);
    EXPECT_GE(scrolled->GetVirtualSize().y, scrolled->GetSizer()->GetMinSize().y);
    // No English label on the feed tab either.
    for (const char* label : {"Add feed", "Remove feed", "Source flow rate", "Water source:", "Water type:",
                              "Country:", "Date of sampling:", "Water library:"})
        EXPECT_EQ(pagetest::FindByLabel(feed, label), nullptr) << label;
    SelectTab(page->GetNotebook(), 0);
    // Sized again to the German texts, the feed tab still fills its page like the blend tab, and
    // its scrolled area holds every control.
    EXPECT_EQ(feed->GetSize(), blend->GetSize());
    EXPECT_GE(feed->GetVirtualSize().x, feed->GetSizer()->GetMinSize().x);
    EXPECT_GE(feed->GetVirtualSize().y, feed->GetSizer()->GetMinSize().y);
    EXPECT_TRUE(Screenshot("water-analysis-feed-german"));

    SwitchLanguage("en_GB");
    EXPECT_EQ(toolTips(feed), englishTips);
    // Back in English every general label ends in its colon, the water library's too.
    for (const char* label : {"Water source:", "Water type:", "Country:", "Date of sampling:", "Water library:"})
        EXPECT_NE(pagetest::FindByLabel(feed, label), nullptr) << label;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        EXPECT_EQ(blendType->GetString(i), english[i]);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The blend panel's own labels and tool tips are the same in every language: its Localize sets
// each of them again, whatever they showed before.
TEST_F(UfFeeds, BlendLocalizeSetsItsOwnTextsAgain)
{
    NewProject("UF", "Blend texts");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    // The flow label reads "Flow rate" until the panel is first localized.
    blend->Localize();
    const std::vector<const char*> labels = {"Feed No.", "Water source:", "Water type:", "Country:",
                                             "Date of sampling:", "Maximal flow rate"};
    std::vector<wxWindow*> labelWindows;
    for (const char* label : labels)
    {
        labelWindows.push_back(pagetest::FindByLabel(blend, label));
        ASSERT_NE(labelWindows.back(), nullptr) << label;
    }
    struct Tip
    {
        int id;
        const char* text;
    };
    const Tip tips[] = {{6060, "Recalculate Blend"},
                        {6056, "Select water analysis from water library"},
                        {6057, "Store current analysis to water library"}};
    for (wxWindow* window : labelWindows)
        window->SetLabel("changed");
    for (const Tip& tip : tips)
    {
        wxWindow* button = pagetest::FindById(blend, tip.id);
        ASSERT_NE(button, nullptr) << tip.text;
        button->SetToolTip("changed");
    }
    SwitchLanguage("de_DE");
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labelWindows[i]->GetLabel(), labels[i]);
    for (const Tip& tip : tips)
        EXPECT_EQ(pagetest::FindById(blend, tip.id)->GetToolTipText(), tip.text);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The general data of a feed: "Water source", "Water type", "Country", "Place" and "Date of
// sampling" carry their colon from the start; "Water library" is made without one and takes it
// when the page is translated, as all six then have it.
TEST_F(UfFeeds, TheWaterLibraryLabelTakesItsColonWithTheTranslation)
{
    NewProject("UF", "Labels");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const auto shown = [feed](const wxString& text) {
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(feed))
            if (label->GetParent() == feed && label->GetLabel().StartsWith(text))
                return label->GetLabel();
        return wxString("(none)");
    };
    const char* withColon[] = {"Water source", "Water type", "Country", "Place", "Date of sampling"};
    for (const char* text : withColon)
        EXPECT_EQ(shown(text), wxString(text) + ":");
    EXPECT_EQ(shown("Water library"), "Water library");
    feed->Localize();
    for (const char* text : withColon)
        EXPECT_EQ(shown(text), wxString(text) + ":");
    EXPECT_EQ(shown("Water library"), "Water library:");
}

// The comments buttons of a feed and of the blend are 32 pixels wide, narrower than the
// toolkit's own size for a button with a 16-pixel picture. Their comment dialog hangs under them:
// 225 by 100 pixels, its top right corner on the button's bottom right corner, whatever its
// contents would fit into.
TEST_F(UfFeeds, TheCommentsButtonsOfFeedAndBlendAre32PixelsWideWithTheirDialogUnderThem)
{
    NewProject("UF", "Comment buttons");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    pagetest::Click(feed->GetAddButton());
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    const struct {
        const char* name;
        wxWindow* panel;
        int id;
    } cases[] = {{"feed", feed, 6035}, {"blend", page->GetBlendPanel(), 6058}};
    for (const auto& c : cases) {
        wxBitmapButton* button = Button(c.panel, c.id);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->GetSize().x, 32) << c.name;
        wxRect shown;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog))
                shown = wxRect(entry->GetRequestedPosition(), dialog.GetSize());
            return static_cast<int>(wxID_CANCEL);
        });
        pagetest::Click(button);
        pagetest::OnModalDialogs({});
        const wxPoint corner = button->GetScreenPosition() + button->GetSize();
        EXPECT_EQ(shown.GetPosition(), wxPoint(corner.x - 225, corner.y)) << c.name;
        EXPECT_EQ(shown.GetWidth(), 225) << c.name;
        EXPECT_GE(shown.GetHeight(), 100) << c.name;
    }
}

// Under the flow row stands room three times the Remove button's height while the general data
// stand beside it, so that the feed's rows end level with theirs; where the general data go below
// the flow the room is left out and they follow the flow row at once.
TEST_F(UfFeeds, TheFlowRowHasRoomUnderItOnlyBesideTheGeneralData)
{
    NewProject("UF", "Flow room");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    wxWindow* source = pagetest::FindById(feed, 6029);
    ASSERT_NE(source, nullptr);
    wxStaticLine* line = nullptr;
    for (wxStaticLine* l : pagetest::FindAll<wxStaticLine>(feed))
        if (l->GetParent() == feed)
            line = l;
    ASSERT_NE(line, nullptr);
    // The window as the tests open it shows the tab too narrow for both blocks on one line; a
    // wide window has room for them side by side.
    wxWindow* frame = wxGetTopLevelParent(feed);
    const wxSize opened = frame->GetSize();
    std::set<std::string> seen;
    for (const wxSize size : {opened, wxSize(1580, opened.y)})
        for (const char* language : {"en_GB", "de_DE"})
        {
            frame->SetSize(size);
            SwitchLanguage(language);
            pagetest::Idle();
            const int remove = feed->GetRemoveButton()->GetSize().y;
            const wxRect flow = feed->GetFlowRateField()->GetRect();
            const wxSizer* flowRow = feed->GetFlowRateField()->GetContainingSizer();
            const bool beside = source->GetPosition().y < flow.GetBottom();
            SCOPED_TRACE(std::string(language) + (beside ? " beside" : " below"));
            seen.insert(beside ? "beside" : "below");
            // The item after the flow row in the column that holds it.
            const wxSizerItem* room = nullptr;
            const std::function<void(wxSizer*)> look = [&](wxSizer* sizer) {
                const wxSizerItemList& items = sizer->GetChildren();
                for (auto it = items.begin(); it != items.end(); ++it)
                {
                    if ((*it)->GetSizer() == flowRow && std::next(it) != items.end())
                        room = *std::next(it);
                    else if ((*it)->GetSizer())
                        look((*it)->GetSizer());
                }
            };
            look(feed->GetSizer());
            ASSERT_NE(room, nullptr);
            EXPECT_TRUE(room->IsSpacer());
            EXPECT_EQ(room->GetMinSize().y, 3 * remove);
            EXPECT_EQ(room->IsShown(), beside);
            if (beside)
                EXPECT_GE(line->GetPosition().y - flow.GetBottom(), 3 * remove);
            else
                EXPECT_LT(source->GetPosition().y - flow.GetBottom(), remove);
        }
    EXPECT_EQ(seen.size(), 2u) << "both layouts are looked at";
    frame->SetSize(opened);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
