// The condensate polisher's water analysis pages in a real project window: feeds, blend and
// their limits.
#include "CpPagesFixture.h"

#include <pagesupport/AnalysisEnterDesign.h>

#include <vngui/dialogs/CommentEntryDialog.h>

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/log.h>

// Enter in the feed's flow designs the plant and posts the water's messages again: the list shows
// what still holds, not what the last posting left.
TEST_F(CpPages, FeedFlowEnterPostsTheWatersMessages)
{
    NewProject("CP", "Polisher flow entry");
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    for (const auto* rows : {&notebook->GetFeedPanel(1)->GetAnalysis()->GetCationRows(),
                             &notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows()})
        for (const auto& row : *rows)
            for (const auto& [ion, value] : {std::pair{"nh4", "0.028"}, std::pair{"hco3", "0.028"}})
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    pagetest::Idle();
    const char* noSilica = "Water analysis: No silica load specified.";
    ASSERT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    Panel()->GetMessageList()->Clear();
    pagetest::TypeAndEnter(notebook->GetFeedPanel(1)->GetFlowField(), "120");
    pagetest::Idle();
    EXPECT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A feed of the polisher: its clipboard buttons greyed show the graphics' own grey pictures, its
// flow's label stands without a colon beside the identification's labels with one, and Enter in
// its flow, water source or place designs the plant; only an Enter that changed a value marks the
// project.
TEST_F(CpPages, AFeedPageShowsItsPicturesAndLabelsAndDesignsOnEveryEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    WaterAnalysisFeedPage* feed = notebook->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    const std::pair<const char*, const char*> pictures[] = {{"paste.1", "/icons/i16/wa-paste-grey.png"},
                                                            {"copy.1", "/icons/i16/wa-copy-grey.png"}};
    for (const auto& [name, path] : pictures)
    {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(feed, name));
        ASSERT_NE(button, nullptr);
        const wxImage grey = ImageLoader::LoadPageBitmap(path).ConvertToImage();
        ASSERT_TRUE(grey.IsOk()) << "the graphics archive has no " << path;
        ASSERT_TRUE(button->GetBitmapDisabled().IsOk());
        const wxImage shown = button->GetBitmapDisabled().ConvertToImage();
        ASSERT_EQ(shown.GetSize(), grey.GetSize());
        int differing = 0;
        for (int y = 0; y < grey.GetHeight(); ++y)
            for (int x = 0; x < grey.GetWidth(); ++x)
            {
                const int alpha = grey.HasAlpha() ? grey.GetAlpha(x, y) : 255;
                const int shownAlpha = shown.HasAlpha() ? shown.GetAlpha(x, y) : 255;
                if (alpha != shownAlpha ||
                    (alpha != 0 && (grey.GetRed(x, y) != shown.GetRed(x, y) ||
                                    grey.GetGreen(x, y) != shown.GetGreen(x, y) || grey.GetBlue(x, y) != shown.GetBlue(x, y))))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        // A grey copy of the picture the enabled button shows.
        const wxImage label = button->GetBitmapLabel().ConvertToImage();
        ASSERT_EQ(label.GetSize(), grey.GetSize());
        int coloured = 0;
        for (int y = 0; y < label.GetHeight(); ++y)
            for (int x = 0; x < label.GetWidth(); ++x)
            {
                const bool opaque = !label.HasAlpha() || label.GetAlpha(x, y) != 0;
                EXPECT_EQ(opaque, !grey.HasAlpha() || grey.GetAlpha(x, y) != 0) << x << "," << y;
                if (opaque && (label.GetRed(x, y) != label.GetGreen(x, y) || label.GetGreen(x, y) != label.GetBlue(x, y)))
                    ++coloured;
                if (opaque)
                {
                    EXPECT_TRUE(grey.GetRed(x, y) == grey.GetGreen(x, y) && grey.GetGreen(x, y) == grey.GetBlue(x, y))
                        << x << "," << y;
                }
            }
        EXPECT_GT(coloured, 0);
    }
    std::vector<wxString> labels;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(feed))
        labels.push_back(label->GetLabel());
    for (const char* text : {"Source flow rate", "Water source:", "Water type:", "Country:", "Place:",
                             "Water library:", "Date of sampling:"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Source flow rate:"), labels.end());

    DetailData* net = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(net, nullptr);
    for (wxWindow* field : {static_cast<wxWindow*>(feed->GetFlowField()),
                            pagetest::FindById(feed, WaterAnalysisFeedPage::ID_WATER_SOURCE), pagetest::FindById(feed, 12124)})
    {
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->GetId());
        const EnterEffect same = EnterIn(field, wxString(), *net);
        EXPECT_TRUE(same.calculated);
        // The project's changed flag is set, changed or not; the window hears of no change, so
        // closing asks no save question.
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_FALSE(Panel()->IsProjectChanged());
    }
    const EnterEffect changed = EnterIn(pagetest::FindById(feed, 12124), "Turbine hall", *net);
    EXPECT_TRUE(changed.calculated);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(Screenshot("water-analysis-feed-entered"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A feed page's header: the comments button under a spacer of 15 pixels and its own border of 3,
// the label "Date of sampling" under a spacer of 14 and its own border of 3, the line under the
// header with a border of 5 pixels on the left, the right and above it but none below, and the
// analysis and its summary each in a border of 3 pixels.
TEST_F(CpPages, AFeedPageLaysOutItsHeaderLineAndAnalysis)
{
    ASSERT_NE(OpenSample("CP"), 0);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    WaterAnalysisFeedPage* feed = notebook->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    wxWindow* comments = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_COMMENTS);
    ASSERT_NE(comments, nullptr);
    ASSERT_NE(comments->GetContainingSizer(), nullptr);
    EXPECT_EQ(comments->GetPosition().y - comments->GetContainingSizer()->GetPosition().y, 15 + 3);
    wxWindow* dateLabel = pagetest::FindByLabel(feed, "Date of sampling:");
    ASSERT_NE(dateLabel, nullptr);
    EXPECT_EQ(dateLabel->GetPosition().y - comments->GetRect().GetBottom() - 1, 14 + 3);

    wxWindow* flow = feed->GetFlowField();
    ASSERT_NE(flow, nullptr);
    int lines = 0;
    for (wxStaticLine* line : pagetest::FindAll<wxStaticLine>(feed))
    {
        if (line->GetParent() != flow->GetParent() || line->IsVertical() || !line->GetContainingSizer())
            continue;
        wxSizerItem* item = line->GetContainingSizer()->GetItem(line);
        ASSERT_NE(item, nullptr);
        ++lines;
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    }
    EXPECT_EQ(lines, 1);

    wxWindow* analysis = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_ANALYSIS);
    ASSERT_NE(analysis, nullptr);
    wxSizer* column = analysis->GetContainingSizer();
    ASSERT_NE(column, nullptr);
    // The analysis and the summary under it.
    int framed = 0;
    bool below = false;
    for (wxSizerItem* item : column->GetChildren())
    {
        below = below || item->GetWindow() == analysis;
        if (!below || !item->GetWindow())
            continue;
        SCOPED_TRACE(item->GetWindow()->GetName().utf8_string());
        ++framed;
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    }
    EXPECT_EQ(framed, 2);
    EXPECT_TRUE(Screenshot("water-analysis-feed-header-and-analysis"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Leaving the polisher's water analysis: the condensate's temperature is held to the polisher's
// catalogue range ("CP" "temp.init", far above the mixed bed's), bounds included; the sodium and
// chloride that balancing added count as entered ions, and anions alone are refused with their own
// message. A feed cannot be added on the page; a water's messages follow each change of it, before
// the plant can be designed.
TEST_F(CpPages, TheWaterAnalysisIsThePolishersOwn)
{
    NewProject("CP", "Polisher water analysis");
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    auto* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    list->Clear();
    auto enter = [&](const char* ion, const char* value) {
        for (const auto* rows : {&notebook->GetFeedPanel(1)->GetAnalysis()->GetCationRows(),
                                 &notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
        pagetest::Idle();
    };
    for (const auto& [ion, value] : {std::pair{"nh4", "0.028"}, std::pair{"na", "0.0005"}, std::pair{"cl", "0.0005"},
                                     std::pair{"hco3", "0.028"}})
        enter(ion, value);
    // No plant flow yet, so no design: the messages come with the analysis.
    const char* noSilica = "Water analysis: No silica load specified.";
    EXPECT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    enter("sio2", "0.0003");
    EXPECT_EQ(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    wxWindow* add = pagetest::FindById(notebook->GetFeedPanel(1), WaterAnalysisFeedPage::ID_ADD_FEED);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());

    const DetailData polisher = Settings::GetSetting("CP", "temp.init", "-", "-", "-");
    const DetailData bed = Settings::GetSetting("MB", "temp.init", "-", "-", "-");
    ASSERT_GT(polisher.GetMaxValue(), bed.GetMaxValue());
    const double lo = polisher.GetMinValue(), hi = polisher.GetMaxValue();
    struct Case
    {
        double temperature, cations, sodiumAdded, anions, chlorideAdded;
        const char* said; // null: the page may be left
    };
    const char* hot = "Raw feed water temperature is out of range.";
    const char* noIons = "No ion concentrations were entered.";
    const char* noCations = "No cationic ion concentrations were entered.\n\nPlease specify cationic ion concentrations.";
    const std::vector<Case> cases = {
        {hi, 0.05, 0.0, 0.05, 0.0, nullptr},  {lo, 0.05, 0.0, 0.05, 0.0, nullptr}, {hi + 0.01, 0.05, 0.0, 0.05, 0.0, hot},
        {lo - 0.01, 0.0, 0.0, 0.0, 0.0, hot}, {hi, 0.0, 0.02, 0.05, 0.0, nullptr}, {hi, 0.0, 0.0, 0.05, 0.0, noCations},
        {hi, 0.0, 0.0, 0.0, 0.02, noCations}, {hi, 0.0, 0.0, 0.0, 0.0, noIons},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C, " << c.cations << "+" << c.sodiumAdded << " / "
                                          << c.anions << "+" << c.chlorideAdded << " meq/l");
        for (const auto& [key, value] :
             {std::pair{"liquid/temp", c.temperature}, std::pair{"liquid/sum.c.meql", c.cations},
              std::pair{"liquid/na.plus.meql", c.sodiumAdded}, std::pair{"liquid/sum.a.meql", c.anions},
              std::pair{"liquid/cl.plus.meql", c.chlorideAdded}})
            ModuleProject()->FindLiquidDetail(key, 1)->SetValue(value);
        // A refusal is an error whose log record names the polisher's analysis check.
        struct Capture : wxLog
        {
            std::string said, places;
            void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
            {
                said += message.utf8_string();
                places += std::to_string(level) + " " + (info.filename ? info.filename : "") + " " +
                          (info.func ? info.func : "") + ";";
            }
        };
        auto* capture = new Capture;
        wxLog* previous = wxLog::SetActiveTarget(capture);
        const bool passed = notebook->Check();
        wxLog::SetActiveTarget(previous);
        const std::string said = capture->said, places = capture->places;
        delete capture;
        EXPECT_EQ(passed, c.said == nullptr);
        if (c.said)
        {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(places, std::to_string(wxLOG_Error) + " cp_wanalysis DoValidate;");
        }
        else
            EXPECT_TRUE(said.empty()) << said;
    }
}

// A polisher stored with two feeds: neither feed page offers to add one; the blend shows no gross
// water volume, and Enter in its water source designs the plant, marking the project window only
// when the source changed.
TEST_F(CpPages, AStoredBlendOfTwoCondensates)
{
    StartPlant("Polisher two feeds");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetFeedCount(), 2);
    for (int feed : {1, 2})
        EXPECT_FALSE(pagetest::FindById(notebook->GetFeedPanel(feed), WaterAnalysisFeedPage::ID_ADD_FEED)->IsEnabled())
            << feed;
    notebook->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    WaterAnalysisBlendPage* blend = notebook->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(pagetest::FindByName(blend, "project/wbrutto"), nullptr);
    // A blend is mixed from the feeds: its page has no water-library box, not even a hidden one.
    EXPECT_EQ(blend->GetLibraryBox(), nullptr);
    for (int id : {WaterAnalysisBlendPage::ID_LIBRARY_LOAD, WaterAnalysisBlendPage::ID_LIBRARY_STORE})
        EXPECT_EQ(pagetest::FindById(blend, id), nullptr) << id;
    EXPECT_TRUE(Screenshot("water-analysis-blend"));
    // The third feed does not exist: its column stays empty, also once the window has shown its
    // fields again in another language.
    for (const char* language : {"", "de", "en"})
    {
        if (*language)
            SwitchLanguage(language);
        EXPECT_EQ(pagetest::Shown(blend->GetFlowField(3)), "") << language;
        EXPECT_EQ(pagetest::Shown(blend->GetShareField(3)), "") << language;
        EXPECT_FALSE(pagetest::Shown(blend->GetShareField(2)).empty()) << language;
    }
    DetailData* net = p.FindDetail("project/qnetto");
    ASSERT_NE(net, nullptr);
    wxWindow* source = pagetest::FindById(blend, WaterAnalysisBlendPage::ID_WATER_SOURCE);
    const EnterEffect effect = EnterIn(source, "Turbine condensate", *net);
    EXPECT_TRUE(effect.calculated);
    EXPECT_TRUE(effect.marked);
    EXPECT_EQ(p.FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), "Turbine condensate");
    // The same source entered again designs the plant with the blend as it stands, but is no
    // change: the project window is not marked.
    const EnterEffect again = EnterIn(source, wxString(), *net);
    EXPECT_TRUE(again.calculated);
    EXPECT_FALSE(again.marked);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A date picked on the blend page is stored at once, and alone: a water source typed there
// without Enter stays typed, to be taken (with the design it starts) by its Enter.
TEST_F(CpPages, ABlendDatePickedIsStoredAloneAndLeavesTypedFieldsWaiting)
{
    StartPlant("Polisher blend date");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    notebook->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    WaterAnalysisBlendPage* blend = notebook->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    const wxString source = p.FindLiquidDetail("liquid/water.source", 0)->GetStringValue();
    pagetest::Type(pagetest::FindById(blend, WaterAnalysisBlendPage::ID_WATER_SOURCE), "Typed, not entered");
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(blend, 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    p.SetChanged(false);
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    EXPECT_TRUE(p.FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(sampled));
    EXPECT_EQ(p.FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), source);
    EXPECT_TRUE(p.GetChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A date picked on a feed page is stored alone, and a date in the future becomes the moment it
// was picked: a flow typed on the feed without Enter is not taken with it, so it cannot reach the
// project without the design its Enter runs.
TEST_F(CpPages, AFeedDatePickedIsStoredAloneAndNeverInTheFuture)
{
    NewProject("CP", "Polisher feed date");
    Project& p = *ModuleProject();
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    WaterAnalysisFeedPage* feed = notebook->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(feed, 12113));
    ASSERT_NE(date, nullptr);
    const double flow = p.FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
    const wxDateTime future = wxDateTime::Now() + wxDateSpan::Days(20);
    struct Case
    {
        const char* what;
        wxDateTime picked;
        wxDateTime stored;
    };
    for (const Case& c : {Case{"a past date", wxDateTime(14, wxDateTime::Mar, 2026), wxDateTime(14, wxDateTime::Mar, 2026)},
                          Case{"a date in the future", future, wxDateTime::Today()}})
    {
        SCOPED_TRACE(c.what);
        pagetest::Type(feed->GetFlowField(), wxString::Format("%g", flow + 77.0));
        date->SetValue(c.picked);
        wxDateEvent picked(date, c.picked, wxEVT_DATE_CHANGED);
        p.SetChanged(false);
        date->GetEventHandler()->ProcessEvent(picked);
        pagetest::Idle();
        EXPECT_TRUE(p.FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(c.stored));
        EXPECT_TRUE(date->GetValue().IsSameDate(c.stored));
        EXPECT_DOUBLE_EQ(p.FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), flow);
        EXPECT_TRUE(p.GetChanged());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The blend's feed table: the feed numbers, "Blend" and the eight flow and fraction fields stand
// centred in their cells.
TEST_F(CpPages, ABlendsFeedNumbersAndFieldsStandCentredInTheirCells)
{
    StartPlant("Polisher blend table");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    notebook->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    WaterAnalysisBlendPage* blend = notebook->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    wxSizer* table = blend->GetFlowField(1)->GetContainingSizer();
    ASSERT_NE(table, nullptr);
    int fields = 0, numbers = 0;
    for (const wxSizerItem* cell : table->GetChildren())
    {
        wxWindow* window = cell->GetWindow();
        auto* text = dynamic_cast<wxStaticText*>(window);
        const bool field = dynamic_cast<VtTextCtrl*>(window) != nullptr;
        const bool number = text && (text->GetLabel() == "1" || text->GetLabel() == "2" || text->GetLabel() == "3" ||
                                     text->GetLabel() == "Blend");
        if (!field && !number)
            continue;
        fields += field;
        numbers += number;
        SCOPED_TRACE((field ? window->GetName() : text->GetLabel()).utf8_string());
        EXPECT_NE(cell->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
        EXPECT_NE(cell->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    }
    EXPECT_EQ(fields, 8);
    EXPECT_EQ(numbers, 4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Asked whether a feed is to be removed, the engineer answers No: the feed stays, but the request
// counts as an edit of the analysis, the project marked changed and its status set back to 1. The
// button only passes the feed number on: a place typed on the feed's page and not entered is not
// stored, it stays typed.
TEST_F(CpPages, ARefusedFeedRemovalStillCountsAsAnEdit)
{
    StartPlant("Polisher feed kept");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetFeedCount(), 2);
    notebook->GetNotebook()->SetSelection(1);
    pagetest::Idle();
    p.SetStatus(3);
    auto* place = dynamic_cast<wxTextCtrl*>(pagetest::FindById(notebook->GetFeedPanel(2), 12124));
    ASSERT_NE(place, nullptr);
    const wxString storedPlace = p.FindLiquidDetail("liquid/place", 2)->GetStringValue();
    ASSERT_NE(storedPlace, "Turbine hall");
    const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
        pagetest::Type(place, "Turbine hall");
        pagetest::Record().answer = wxNO;
        pagetest::Click(pagetest::FindById(notebook->GetFeedPanel(2), 12101));
        pagetest::Idle();
    });
    EXPECT_EQ(notebook->GetFeedCount(), 2);
    EXPECT_EQ(p.FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    EXPECT_TRUE(beyond.marked);
    EXPECT_EQ(p.GetStatus(), 1);
    EXPECT_EQ(p.FindLiquidDetail("liquid/place", 2)->GetStringValue(), storedPlace);
    EXPECT_EQ(place->GetValue(), "Turbine hall");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// With "Calculate CO2" on, the design an Enter in the analysis leaves the plant with (and its
// later pages and printout show) is made for the water with its calculated carbon dioxide, not
// for the carbon dioxide of the closed input field the analysis was normalised from.
TEST_F(CpPages, DesignAfterAnAnalysisEnterIsMadeForTheCalculatedCarbonDioxide)
{
    ASSERT_NE(OpenSample("CP"), 0);
    pagetest::ExpectEveryPhEnterLeavesTheStoredWatersDesign(*this, kPages, nullptr);
}

// A comment changed under a feed's or the blend's comment button is an edit of the project: it
// is stored, sets the project's changed flag and tells the project window. The same comment
// saved again is no edit, and a cancelled dialog keeps the stored comment.
TEST_F(CpPages, AChangedCommentMarksTheProjectAndAnUnchangedOneNothing)
{
    WaterAnalysisNotebook* notebook = StartPlantWithTwoCondensates("Polisher comments");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(notebook, nullptr);
    Project& p = *ModuleProject();
    ASSERT_NE(notebook->GetBlendPanel(), nullptr);
    struct Tab
    {
        const char* what;
        int index;
        wxWindow* page;
        int liquid;
    };
    struct Case
    {
        const char* what;
        wxString typed;
        int answer;
        bool edit;
    };
    for (const Tab& tab : {Tab{"feed 1", 0, notebook->GetFeedPanel(1), 1}, Tab{"blend", 2, notebook->GetBlendPanel(), 0}})
    {
        SCOPED_TRACE(tab.what);
        notebook->GetNotebook()->SetSelection(static_cast<std::size_t>(tab.index));
        pagetest::Idle();
        wxWindow* button = pagetest::FindById(tab.page, WaterAnalysisFeedPage::ID_COMMENTS);
        ASSERT_NE(button, nullptr);
        const wxString comment = wxString("Sampled after the ") + tab.what;
        for (const Case& c : {Case{"a new comment", comment, wxID_SAVE, true},
                              Case{"the same comment again", comment, wxID_SAVE, false},
                              Case{"a cancelled dialog", "Not kept", wxID_CANCEL, false}})
        {
            SCOPED_TRACE(c.what);
            p.SetChanged(false);
            bool shown = false;
            pagetest::OnModalDialogs([&](wxDialog& dialog) {
                auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog);
                if (!entry)
                    return static_cast<int>(wxID_CANCEL);
                shown = true;
                entry->GetTextField()->SetValue(c.typed);
                if (c.answer == wxID_SAVE)
                    pagetest::Click(pagetest::FindById(entry, wxID_SAVE));
                return c.answer;
            });
            const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
                pagetest::Click(button);
                pagetest::Idle();
            });
            pagetest::OnModalDialogs({});
            ASSERT_TRUE(shown);
            EXPECT_EQ(p.FindLiquidDetail("liquid/comments", tab.liquid)->GetStringValue(), comment);
            EXPECT_EQ(p.GetChanged(), c.edit);
            EXPECT_EQ(beyond.marked, c.edit);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
