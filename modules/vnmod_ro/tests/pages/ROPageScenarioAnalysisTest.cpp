// The water-analysis page: feeds, blend, comments, sampling date, pasting and the scaling section.

#include "ROPageScenarioFixture.h"

#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/Settings.h>

namespace {

using namespace pagetest;
using namespace rotest;

// Each of the three water pages, and the scaling section, routes its control events through its own event table, in the
// table's order, and binds none of them again at run time (a handler would run twice).
TEST_F(RoPages, TheWaterPagesRouteTheirControlEventsThroughTheirOwnTables)
{
    NewProject("RO", "Event tables");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    ASSERT_NE(AddFeedAndOpenBlend(page), nullptr);
    const int button = wxEVT_BUTTON, enter = wxEVT_TEXT_ENTER;
    const struct {
        int id; // 0: the page itself
        std::vector<TableRow> rows;
    } cases[] = {
        {0,
         {{wxEVT_NOTEBOOK_PAGE_CHANGED, {10111}, "OnPageChanged"},
          {button, {12100}, "OnAddFeed"},
          {button, {12101}, "OnRemoveFeed"},
          {button, {11250}, "OnAnalysisChanged"}}},
        {10121,
         {{button, {12100, 12101}, "OnFeedButton"},
          {button, {12105}, "OnCopyAnalysis"},
          {button, {12106}, "OnPasteAnalysis"},
          {enter, {12110, 12122}, "OnTextEnter"},
          {button, {12117}, "OnEditComments"},
          {wxEVT_COMBOBOX, {12112}, "OnCountrySelected"},
          {wxEVT_DATE_CHANGED, {12113}, "OnDateChanged"},
          {button, {11250}, "OnAnalysisChanged"},
          {button, {12120}, "OnLoadFromLibrary"},
          {button, {12121}, "OnStoreToLibrary"},
          {button, {12115, 12116}, "OnWaterLibraryButton"}}},
        {10124,
         {{button, {12102}, "OnRecalculateBlend"},
          {button, {12105}, "OnCopyAnalysis"},
          {enter, {12110}, "OnWaterSourceEnter"},
          {button, {12117}, "OnEditComments"},
          {wxEVT_COMBOBOX, {12112}, "OnCountrySelected"},
          {wxEVT_DATE_CHANGED, {12113}, "OnDateChanged"},
          {button, {12115, 12116}, "OnWaterLibraryButton"},
          {button, {11250}, "OnAnalysisChanged"}}},
        // The scaling section under feed 1.
        {12119,
         {{wxEVT_CHECKBOX, {11301}, "OnScalingCheckBox"},
          {enter, {11303, 11304, 11305}, "OnInputEnter"},
          {enter, {11306}, "OnAdjustedPhEnter"},
          {wxEVT_CHOICE, {11307}, "OnChemicalChoice"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        wxWindow* on = c.id == 0 ? page : FindById(page, c.id);
        ASSERT_NE(on, nullptr);
        ExpectEventTable(on, c.rows);
    }
    // The blend's table leads straight to the plain window table: the shared page classes it
    // derives from through add no table of their own, so no entry of theirs comes between.
    struct Tables : wxWindow {
        static const wxEventTable* Of(const wxWindow* w) { return (w->*&Tables::GetEventTable)(); }
        static const wxEventTable* Window() { return &wxWindow::sm_eventTable; }
    };
    wxWindow* blend = FindById(page, 10124);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(Tables::Of(blend)->baseTable, Tables::Window());
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, LeavingTheWaterAnalysisIsRefusedAfterTheDesignWaterIsTakenOver)
{
    struct Case {
        const char* what;
        bool ions;
        const char* waterType;
    };
    const Case cases[] = {{"unknown water type", true, "Unknown water source"},
                          {"no ions entered", false, "Well water, SDI < 3"}};
    for (const Case& c : cases) {
        NewProject("RO", c.what);
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr) << c.what;
        if (c.ions)
            EnterFeedWater(analysis);
        TypeAndEnter(FindById(analysis, 11222), "7.9");
        ASSERT_TRUE(Choose(FindById(analysis, 12111), c.waterType)) << c.what;
        const wxString passType = Text("pass/water.type", 1);
        EXPECT_EQ(ChoosePage("Design"), nullptr) << c.what;
        EXPECT_EQ(CurrentLabel(), "Water analysis") << c.what;
        // The design water was taken over before the check refused: the blend is the feed's
        // copy; the pass takes the water type only when it is a known one.
        EXPECT_DOUBLE_EQ(LiquidValue("liquid/ph", 0), 7.9) << c.what;
        const auto waterType = [this](long liquid) {
            return ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->GetStringValue();
        };
        EXPECT_EQ(waterType(0), waterType(1)) << c.what;
        if (c.ions)
            EXPECT_EQ(Text("pass/water.type", 1), passType) << c.what;
        else
            EXPECT_EQ(Text("pass/water.type", 1), waterType(1)) << c.what;
        // The page stays usable: with a known water and ions the design opens.
        if (c.ions) {
            ASSERT_TRUE(Choose(FindById(CurrentPage(), 12111), "Well water, SDI < 3"));
            EXPECT_NE(ChoosePage("Design"), nullptr) << c.what;
        }
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, CommentOfAFeedIsEditedAndClearedThroughItsDialog)
{
    NewProject("RO", "Comments");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto edit = [&](const wxString& text, int button, const std::string& screenshot = std::string()) {
        wxString shownAtStart;
        OnModalDialogs([&](wxDialog& dialog) {
            auto* field = FindAll<wxTextCtrl>(&dialog).front();
            shownAtStart = field->GetValue();
            Type(field, text);
            if (!screenshot.empty())
                Screenshot(&dialog, screenshot);
            Click(FindById(&dialog, button));
            return wxID_CANCEL;
        });
        Click(FindById(analysis, 12117));
        OnModalDialogs({});
        return shownAtStart;
    };
    EXPECT_EQ(edit("Sampled at the well head", wxID_SAVE, "comments"), "");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled at the well head");
    // Cancel keeps the stored comment; the dialog always starts from it.
    EXPECT_EQ(edit("something else", wxID_CANCEL), "Sampled at the well head");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled at the well head");
    // Clearing the stored comment is stored too.
    EXPECT_EQ(edit("", wxID_SAVE), "Sampled at the well head");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "");
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, SecondFeedIsBlendedAndRemovedAgain)
{
    NewProject("RO", "Two wells");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    Click(FindById(FindById(page, 10121), 12100)); // "Add feed" on feed 1
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(2), "Blend");
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(Text("arrangement/feed.count"), "2");
    // Feed 2: a second well water, typed in as well.
    EnterFeedWater(dynamic_cast<VtPanel*>(FindById(page, 10122)));
    // The feeds' own flow fields stay open until the blend is looked at.
    const auto flowOpen = [&](int feedPage) { return FindByName(FindById(page, feedPage), "flow.rate")->IsEnabled(); };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    // Leaving before the blend was looked at is refused.
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    page = CurrentPage();
    book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    book->SetSelection(2); // the blend page (sends the page-change events)
    Idle();
    // From there on the flows are entered on the blend page alone.
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    wxWindow* blend = FindById(page, 10124);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    TypeAndEnter(FindByName(blend, "flow.rate.2"), "30");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 0), 40.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/flow.fraction", 2), 75.0, 1e-9);
    // Two equal waters blend to the same water, in the units it was entered in.
    EXPECT_NEAR(LiquidValue("liquid/na.meql", 0), LiquidValue("liquid/na.meql", 1), 1e-6);
    EXPECT_NEAR(LiquidValue("liquid/na.orig", 0), 550.0, 1e-6);
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/na.unit", 0)->GetStringValue(), "mg/l");
    // The water type of the blend is the one the design is based on.
    ASSERT_TRUE(Choose(FindById(blend, 12111), "Well water, SDI < 3"));
    EXPECT_TRUE(Screenshot("water-analysis-blend"));
    Record().Clear();
    ASSERT_NE(ChoosePage("Design"), nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    // Removing feed 2 (confirmed) leaves feed 1 alone without a blend page.
    page = CurrentPage();
    book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    Record().answer = wxYES;
    Click(FindById(FindById(page, 10122), 12101));
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(Text("arrangement/feed.count"), "1");
    EXPECT_TRUE(flowOpen(10121));
    ExpectNoHandlerErrors();
}

// A sampling date picked on the feed page marks the project changed and tells the project window
// once (it told it twice: its own handler and again the transfer of the page's values); a value
// the design depends on tells it and sets the project back to the analysis.
TEST_F(RoPages, PickedSamplingDateTellsTheProjectWindowOnce)
{
    NewProject("RO", "Sampling date");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(FindById(analysis, 12113));
    ASSERT_NE(date, nullptr);
    ModuleProject()->SetChanged(false);
    const long status = ModuleProject()->GetStatus();
    ChangeNotificationCounter counter;
    const wxDateTime picked = wxDateTime::Now() - wxDateSpan::Days(3);
    date->SetValue(picked);
    wxDateEvent event(date, picked, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(event);
    Idle();
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_EQ(ModuleProject()->GetStatus(), status);
    ExpectNoHandlerErrors();
}

// A water pasted into a feed is a change of that feed's analysis: the blend is mixed again and
// must be looked at before the page may be left (it had stayed "checked").
TEST_F(RoPages, PastingIntoAFeedAsksForTheBlendToBeLookedAtAgain)
{
    NewProject("RO", "Two wells, one pasted");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    wxWindow* blend = AddFeedAndOpenBlend(page, [this](VtPanel* feed2) { EnterFeedWater(feed2); });
    ASSERT_NE(blend, nullptr); // the blend, looked at
    ASSERT_TRUE(Choose(FindById(blend, 12111), "Well water, SDI < 3"));
    ASSERT_NE(ChoosePage("Design"), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    // Feed 2 copied, pasted into feed 1 (the question answered Yes).
    book->SetSelection(1);
    Idle();
    Record().answer = wxYES;
    Click(FindById(FindById(page, 10122), 12105));
    book->SetSelection(0);
    Idle();
    ModuleProject()->FindDetail("arrangement/calculate.blend")->SetValue(false);
    Record().Clear();
    Click(FindById(FindById(page, 10121), 12106));
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.front().Contains("Do you really want to replace your water analysis?"));
    EXPECT_TRUE(ModuleProject()->FindDetail("arrangement/calculate.blend")->GetBoolValue());
    Record().Clear();
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    bool refused = false;
    for (const wxString& m : Record().messages)
        refused = refused || m.Contains("The blend wasn't checked after changes were applied to one of the feeds.");
    EXPECT_TRUE(refused);
    Record().handlerErrors.clear();
}

// The scaling estimate under a feed: its first inputs take eight digits, every other field a
// decimal number; ticking the box starts from the analysis and keeps the chemicals offered.
TEST_F(RoPages, ScalingEstimateFieldsAndChemicalsFollowTheirRules)
{
    NewProject("RO", "Scaling");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    wxWindow* scaling = FindById(page, 12119);
    ASSERT_NE(scaling, nullptr);
    auto* check = dynamic_cast<wxCheckBox*>(FindById(scaling, 11301));
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->IsEnabled());
    SetChecked(check, true);
    wxWindow* recovery = FindById(scaling, 11303);
    wxWindow* ph = FindById(scaling, 11306);
    ASSERT_TRUE(recovery && ph);
    EXPECT_LT(recovery->GetSize().x, ph->GetSize().x);
    // A lower pH offers both acids; checking again from the analysis keeps them but disables
    // the choice until the next pH.
    TypeAndEnter(ph, "6.5");
    auto* chemical = dynamic_cast<wxChoice*>(FindById(scaling, 11307));
    ASSERT_NE(chemical, nullptr);
    EXPECT_EQ(chemical->GetCount(), 2u);
    EXPECT_TRUE(chemical->IsEnabled());
    SetChecked(check, false);
    SetChecked(check, true);
    EXPECT_EQ(chemical->GetCount(), 2u);
    EXPECT_FALSE(chemical->IsEnabled());
    EXPECT_NEAR(LiquidValue("scaling/ph.adjusted", 1), LiquidValue("liquid/ph", 1), 1e-9);
    // The section stands under the analysis: scrolled into view for the picture.
    for (wxScrolledWindow* scrolled : FindAll<wxScrolledWindow>(FindById(page, 10121)))
        scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    Idle();
    // Every result lies inside the section, and the page scrolls to all of it.
    wxWindow* inner = FindById(scaling, 11302);
    for (VtTextCtrl* field : FindAll<VtTextCtrl>(inner))
        EXPECT_LE(field->GetPosition().x + field->GetSize().x, inner->GetClientSize().x);
    // The dosing and the results are framed, the inputs are not.
    int framed = 0;
    for (VtTextCtrl* field : FindAll<VtTextCtrl>(inner)) {
        EXPECT_EQ(field->HasFlag(wxBORDER_STATIC), !field->IsEditable()) << field->GetId();
        framed += field->HasFlag(wxBORDER_STATIC) ? 1 : 0;
    }
    EXPECT_EQ(framed, 13);
    auto* scrolledPage = FindAll<wxScrolledWindow>(FindById(page, 10121)).front();
    EXPECT_GE(scrolledPage->GetVirtualSize().x, inner->GetSize().x);
    scrolledPage->Scroll(scrolledPage->GetVirtualSize().x, scrolledPage->GetVirtualSize().y);
    Idle();
    EXPECT_TRUE(Screenshot("water-analysis-scaling-results"));
    scrolledPage->Scroll(0, scrolledPage->GetVirtualSize().y);
    Idle();
    EXPECT_TRUE(Screenshot("water-analysis-scaling"));
    ExpectNoHandlerErrors();
}

// The scaling estimate opens collapsed on every visit, its box kept nowhere; leaving one of its
// first fields commits it as Enter does, changed or not, and never clears the project's unsaved
// mark. Clearing the box only closes the section: every detail stays as it was.
TEST_F(RoPages, ScalingSectionOpensCollapsedAndCommitsWhenAFieldIsLeft)
{
    NewProject("RO", "Scaling");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    SetChecked(FindById(FindById(page, 12119), 11301), true);
    wxWindow* recovery = FindById(FindById(page, 12119), 11303);
    ASSERT_NE(recovery, nullptr);
    Type(recovery, "70");
    Leave(recovery);
    EXPECT_NEAR(LiquidValue("scaling/recovery.rate", 1), 70.0, 1e-9);
    // Left as it shows: calculated again, the mark kept.
    ModuleProject()->FindLiquidDetail("scaling/lsi", 1)->SetValue(99.0);
    ModuleProject()->SetChanged(true);
    Leave(recovery);
    EXPECT_NE(LiquidValue("scaling/lsi", 1), 99.0);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    TypeAndEnter(recovery, "70");
    EXPECT_TRUE(ModuleProject()->GetChanged());

    ASSERT_NE(ChoosePage("Design"), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto* check = dynamic_cast<wxCheckBox*>(FindById(FindById(page, 12119), 11301));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_FALSE(FindById(FindById(page, 12119), 11302)->IsShown());
    EXPECT_FALSE(FindById(FindById(page, 12119), 11307)->IsEnabled());
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("scaling/calculate", 1), nullptr);
    EXPECT_NEAR(LiquidValue("scaling/recovery.rate", 1), 70.0, 1e-9);

    auto scaling = [&] {
        std::vector<std::string> values;
        for (const char* key : {"scaling/calculate", "scaling/recovery.rate", "scaling/salt.passage",
                                "scaling/temperature", "scaling/ph.adjusted", "scaling/chemical", "scaling/dosing",
                                "scaling/lsi", "scaling/ph"}) {
            const DetailData* d = ModuleProject()->FindLiquidDetail(key, 1);
            values.push_back(std::string(key) + "=" + (d ? d->GetValueAsString().utf8_string() : "-"));
        }
        return values;
    };
    SetChecked(check, true);
    const std::vector<std::string> ticked = scaling();
    SetChecked(check, false);
    EXPECT_FALSE(FindById(FindById(page, 12119), 11302)->IsShown());
    EXPECT_EQ(scaling(), ticked);
    ExpectNoHandlerErrors();
}

// With "Calculate CO2" on, the carbon dioxide of the feed and of the design water is what the feed
// calculation derives from pH, hydrogen carbonate and temperature. For an analysis typed and saved
// before the page is first left: leaving it, forward or back, and coming back keep that value, and
// an Enter that changes nothing writes nothing but the two requests to calculate again.
TEST_F(RoPages, UnchangedEnterAfterALeaveKeepsTheCalculatedCarbonDioxide)
{
    struct Leave {
        const char* name;
        std::function<void()> go;
    };
    struct Enter {
        const char* name;
        std::function<wxWindow*(wxWindow* page)> field;
    };
    const Leave leaves[] = {{"forward to the design", [this] { ASSERT_NE(ChoosePage("Design"), nullptr); }},
                            {"back to the information", [this] { ChooseInformation(); }}};
    const auto analysis = [](wxWindow* page) -> wxWindow* { return FindAll<WaterAnalysisPanel>(page).front(); };
    const Enter enters[] = {
        {"flow", [](wxWindow* page) { return FindByName(page, "flow.rate"); }},
        {"pH", [&](wxWindow* page) { return FindById(analysis(page), 11222); }},
        {"temperature", [&](wxWindow* page) { return FindById(analysis(page), 11219); }},
        {"sodium", [](wxWindow* page) { return FindAll<WaterAnalysisPanel>(page).front()->GetCationRows().front().input; }},
    };
    // The stored project without the requests an analysis Enter raises by design.
    const auto storedWithoutRequests = [this] {
        std::vector<wxString> kept;
        for (const wxString& line : StoredForm(*ModuleProject()))
            if (!line.Contains("name=\"calculate.blend\"") && !line.Contains("name=\"recalculate\""))
                kept.push_back(line);
        return kept;
    };
    const char* co2Keys[] = {"liquid/co2.meql", "liquid/co2.mgl", "liquid/co2.orig"};
    for (const Leave& leave : leaves)
        for (const Enter& enter : enters) {
            SCOPED_TRACE(std::string(leave.name) + ", " + enter.name);
            NewProject("RO", "Carbon dioxide");
            VtPanel* page = ChoosePage("Water analysis");
            ASSERT_NE(page, nullptr);
            EnterFeedWater(page);
            ASSERT_TRUE(ModuleProject()->FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
            ASSERT_TRUE(Save());
            leave.go();
            page = ChoosePage("Water analysis");
            ASSERT_NE(page, nullptr);
            Idle();
            // What the feed calculation gives for the feed, and the blend is its copy.
            const double feedCo2 = LiquidValue("liquid/co2.meql", 1);
            EXPECT_GT(feedCo2, 0.1);
            EXPECT_DOUBLE_EQ(LiquidValue("liquid/co2.meql", 0), feedCo2);
            ASSERT_TRUE(Save());
            const std::vector<wxString> stored = storedWithoutRequests();
            std::map<std::string, double> co2;
            for (long liquid : {0L, 1L})
                for (const char* key : co2Keys)
                    co2[std::string(key) + " " + std::to_string(liquid)] = LiquidValue(key, liquid);

            wxWindow* field = enter.field(page);
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(field->IsEnabled());
            PressEnter(field);
            Idle();
            for (long liquid : {0L, 1L})
                for (const char* key : co2Keys)
                    EXPECT_DOUBLE_EQ(LiquidValue(key, liquid), co2[std::string(key) + " " + std::to_string(liquid)])
                        << key << " of liquid " << liquid;
            EXPECT_EQ(StoredDifferences(stored, storedWithoutRequests()).utf8_string(), "");

            // The value stands as the feed calculation derives it.
            ModuleProject()->CalculateFeed();
            EXPECT_NEAR(LiquidValue("liquid/co2.meql", 1), feedCo2, 1e-12);
            ExpectNoHandlerErrors();
            ASSERT_TRUE(Close(wxNO));
        }
}

// The blend page of two feeds: the flows it takes and shows, the blend mixed when the page is
// opened, an analysis edited by hand kept through flow Enters and mixed anew by "Recalculate
// Blend", a water-source Enter taking the project back to the analysis, and the labels that
// follow a language switch.
TEST_F(RoPages, BlendPageMixesAnewOnlyWhenAskedTo)
{
    NewProject("RO", "Blend");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    wxWindow* blend = AddFeedAndOpenBlend(page, [this](VtPanel* feed2) {
        EnterWater(feed2, {{"na", "150"}, {"ca", "40"}, {"mg", "10"}, {"cl", "250"}, {"so4", "60"}, {"hco3", "120"}},
                   "20", "7.4");
    });
    ASSERT_NE(blend, nullptr);
    // Opened, the blend is mixed from the feeds' flows as they stand (20 m3/h each).
    const auto sodium = [this](long liquid) { return LiquidValue("liquid/na.orig", liquid); };
    EXPECT_NEAR(sodium(0), (sodium(1) + sodium(2)) / 2.0, 1e-6);
    for (const char* name : {"flow.rate.2", "flow.rate.1"})
        EXPECT_TRUE(FindByName(blend, name)->IsEnabled()) << name;
    EXPECT_FALSE(FindByName(blend, "flow.rate.3")->IsEnabled());
    wxWindow* flow1 = FindByName(blend, "flow.rate.1");
    wxWindow* flow2 = FindByName(blend, "flow.rate.2");
    TypeAndEnter(flow1, "10");
    TypeAndEnter(flow2, "30");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 0), 40.0, 1e-9);
    std::vector<wxString> shown;
    for (wxTextCtrl* field : FindAll<wxTextCtrl>(blend))
        shown.push_back(field->GetValue());
    for (const char* figure : {"40.00", "25.00", "75.00", "100.00"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), wxString(figure)), shown.end()) << figure;

    // Flows: one below 0 is refused with a message (the field keeps its flow), one above
    // 999999 is taken as typed.
    struct FlowCase {
        const char* typed;
        double stored;
        bool refused;
    };
    for (const FlowCase& c : {FlowCase{"-5", 30.0, true}, FlowCase{"1000000", 1000000.0, false},
                              FlowCase{"30", 30.0, false}}) {
        Record().Clear();
        TypeAndEnter(flow2, c.typed);
        EXPECT_DOUBLE_EQ(LiquidValue("liquid/flow.rate", 2), c.stored) << c.typed;
        EXPECT_EQ(Record().messages.size(), c.refused ? 1u : 0u) << c.typed;
    }

    // A blend analysis edited by hand survives a flow Enter; "Recalculate Blend" mixes it anew
    // from the flows as they stand.
    wxWindow* blendSodium = nullptr;
    for (const auto& row : FindAll<WaterAnalysisPanel>(blend).front()->GetCationRows())
        if (row.key == "na")
            blendSodium = row.input;
    ASSERT_NE(blendSodium, nullptr);
    TypeAndEnter(blendSodium, "333");
    EXPECT_DOUBLE_EQ(sodium(0), 333.0);
    EXPECT_FALSE(ModuleProject()->FindDetail("arrangement/calculate.blend")->GetBoolValue());
    EXPECT_TRUE(ModuleProject()->FindDetail("arrangement/recalculate")->GetBoolValue());
    TypeAndEnter(flow1, "20");
    EXPECT_DOUBLE_EQ(sodium(0), 333.0);
    Click(FindById(blend, 12102)); // "Recalculate Blend"
    EXPECT_NEAR(sodium(0), (20.0 * sodium(1) + 30.0 * sodium(2)) / 50.0, 1e-6);
    // The design the button runs mixes the blend once more and takes the request back, so a
    // hand edit right after it is kept by the next flow Enter as any other.
    EXPECT_FALSE(ModuleProject()->FindDetail("arrangement/calculate.blend")->GetBoolValue());
    TypeAndEnter(blendSodium, "444");
    EXPECT_DOUBLE_EQ(sodium(0), 444.0);
    TypeAndEnter(flow1, "25");
    EXPECT_DOUBLE_EQ(sodium(0), 444.0);
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 0), 55.0, 1e-9);

    // An Enter in the water source, changed or not, takes the project back to the analysis.
    ModuleProject()->SetStatus(3);
    PressEnter(FindById(blend, 12110));
    EXPECT_EQ(ModuleProject()->GetStatus(), 1);

    SwitchLanguage("de_DE");
    blend = FindById(CurrentPage(), 10124);
    ASSERT_NE(blend, nullptr);
    const std::vector<wxString> relabelled = ShownTexts(blend);
    for (const char* kept : {"Blend", "Fraction"})
        EXPECT_NE(std::find(relabelled.begin(), relabelled.end(), wxString(kept)), relabelled.end()) << kept;
    EXPECT_NE(std::find(relabelled.begin(), relabelled.end(), wxGetTranslation("Maximal flow rate")), relabelled.end());
    SwitchLanguage("en_GB");
    ExpectNoHandlerErrors();
}

// Two feeds of different pH, the blend mixed when its page is opened. A feed calculation not
// asked to mix keeps a blend that is still the mix of its feeds with the pH it was mixed to; a
// blend analysis typed by hand is kept as typed and takes the feeds' share-weighted mean pH.
TEST_F(RoPages, FeedCalculationKeepsAMixedBlendsPhAndGivesATypedBlendTheMeanPh)
{
    NewProject("RO", "Blend");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    wxWindow* blend = AddFeedAndOpenBlend(page, [this](VtPanel* feed2) {
        EnterWater(feed2, {{"na", "150"}, {"ca", "40"}, {"mg", "10"}, {"cl", "250"}, {"so4", "60"}, {"hco3", "30"}},
                   "20", "6.2");
    });
    ASSERT_NE(blend, nullptr);
    const double meanPh = (LiquidValue("liquid/ph", 1) + LiquidValue("liquid/ph", 2)) / 2.0;
    const double mixedPh = LiquidValue("liquid/ph", 0);
    ASSERT_GT(std::abs(mixedPh - meanPh), 0.01) << "the waters tell the two rules apart";
    const double mixedCo2 = LiquidValue("liquid/co2.meql", 0);

    ModuleProject()->CalculateFeed();
    EXPECT_NEAR(LiquidValue("liquid/ph", 0), mixedPh, 1e-9) << "a blend still the mix";
    EXPECT_NEAR(LiquidValue("liquid/co2.meql", 0), mixedCo2, 1e-12);

    // A feed's flow changed and set back, a feed calculation after each: the calculation in
    // between takes the blend, mixed at the old shares, as it stands; set back, the blend is the
    // mix again and has its pH again.
    DetailData* flow = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1);
    ASSERT_NE(flow, nullptr);
    const double keptFlow = flow->GetDoubleValue();
    flow->SetValue(3.0 * keptFlow);
    ModuleProject()->CalculateFeed();
    ASSERT_NEAR(LiquidValue("liquid/flow.fraction", 1), 75.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/ph", 0), 0.75 * 7.6 + 0.25 * 6.2, 1e-9) << "taken as it stands";
    flow->SetValue(keptFlow);
    ModuleProject()->CalculateFeed();
    EXPECT_NEAR(LiquidValue("liquid/ph", 0), mixedPh, 1e-9) << "the mix again";
    EXPECT_NEAR(LiquidValue("liquid/co2.meql", 0), mixedCo2, 1e-12);
    // By hand: equal flows mix 350 and 30 mg/l hydrogen carbonate (61.017 mg/meq) to
    // 190 / 61.017 = 3.1139 meq/l and the feeds' carbon dioxide to its mean; the pH is that of
    // this carbonate, pH = pK1 + log10(HCO3 / CO2), with the pK1 the feeds' own pH and carbonate
    // give (within their ionic strengths' difference), not the mean (7.6 + 6.2) / 2 = 6.9.
    EXPECT_NEAR(LiquidValue("liquid/hco3.meql", 0), 190.0 / 61.017, 1e-3);
    EXPECT_NEAR(LiquidValue("liquid/co2.meql", 0),
                (LiquidValue("liquid/co2.meql", 1) + LiquidValue("liquid/co2.meql", 2)) / 2.0, 1e-9);
    double pk1 = 0.0;
    for (long feed : {1L, 2L})
        pk1 += (LiquidValue("liquid/ph", feed) -
                std::log10(LiquidValue("liquid/hco3.meql", feed) / LiquidValue("liquid/co2.meql", feed))) / 2.0;
    EXPECT_NEAR(mixedPh, pk1 + std::log10(LiquidValue("liquid/hco3.meql", 0) / LiquidValue("liquid/co2.meql", 0)), 0.02);

    wxWindow* blendSodium = nullptr;
    for (const auto& row : FindAll<WaterAnalysisPanel>(blend).front()->GetCationRows())
        if (row.key == "na")
            blendSodium = row.input;
    ASSERT_NE(blendSodium, nullptr);
    TypeAndEnter(blendSodium, "333");
    ModuleProject()->CalculateFeed();
    EXPECT_DOUBLE_EQ(LiquidValue("liquid/na.orig", 0), 333.0);
    EXPECT_NEAR(LiquidValue("liquid/ph", 0), meanPh, 1e-9) << "a blend typed by hand";
    ExpectNoHandlerErrors();
}

// The blend's two water-library buttons (12115 "Select", 12116 "Store"), hidden on the blend,
// have their passing-on handler in the event table of the blend page and, under the same ids, of
// every feed page, whose own library buttons have other ids. A click on either goes on unhandled.
TEST_F(RoPages, TheBlendsLibraryButtonsHaveTheirHandlerOnEveryWaterPage)
{
    NewProject("RO", "Library buttons");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    ASSERT_NE(AddFeedAndOpenBlend(page), nullptr);
    auto* feed1 = dynamic_cast<WaterAnalysisFeedPage*>(FindById(page, 10121));
    auto* feed2 = dynamic_cast<WaterAnalysisFeedPage*>(FindById(page, 10122));
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(FindById(page, 10124));
    ASSERT_NE(feed1, nullptr);
    ASSERT_NE(feed2, nullptr);
    ASSERT_NE(blend, nullptr);
    const auto bound = [](wxWindow* on, int id) {
        for (const TableEntry& entry : OwnEventTable(on))
            if (entry.type == wxEVT_BUTTON && entry.id == id)
                return true;
        return false;
    };
    for (int id : {12115, 12116}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(bound(blend, id)) << "blend";
        EXPECT_TRUE(bound(feed1, id)) << "feed 1";
        EXPECT_TRUE(bound(feed2, id)) << "feed 2";
    }
    // The blend's buttons stand in its hidden library box; a click on one reaches the page
    // around the notebook.
    int reached = 0;
    const auto count = [&](wxCommandEvent& event) {
        ++reached;
        event.Skip();
    };
    page->Bind(wxEVT_BUTTON, count, 12115, 12116);
    for (int id : {12115, 12116}) {
        wxWindow* button = FindById(blend, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->IsShownOnScreen()) << id;
        Click(button);
    }
    page->Unbind(wxEVT_BUTTON, count, 12115, 12116);
    EXPECT_EQ(reached, 2);
    ExpectNoHandlerErrors();
}

// Leaving the page checks the design water against the catalogue's bounds for reverse osmosis:
// the limits of the raw-water temperature themselves pass; a water type of "Unknown" is refused
// only while the design has not gone further than the analysis; the ions are checked always.
TEST_F(RoPages, LeavingTheWaterAnalysisChecksTheDesignWaterAgainstTheCatalogue)
{
    NewProject("RO", "Checked water");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    ASSERT_TRUE(Choose(FindById(page, 12111), "Well water, SDI < 3"));
    ASSERT_NE(ChoosePage("Design"), nullptr);
    page = ChoosePage("Water analysis");
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(page);
    ASSERT_NE(notebook, nullptr);
    const wxString wellType = ModuleProject()->FindLiquidDetail("liquid/water.type", 0)->GetStringValue();
    const DetailData range = Settings::GetSetting("RO", "temp.init", "-", "-", "-");
    const double lo = range.GetMinValue(), hi = range.GetMaxValue();
    ASSERT_LT(lo, hi);
    const double cations = ModuleProject()->FindLiquidDetail("liquid/sum.c.meql", 1)->GetDoubleValue();
    const double anions = ModuleProject()->FindLiquidDetail("liquid/sum.a.meql", 1)->GetDoubleValue();
    ASSERT_GT(cations, 0.0);

    const char* hot = "Raw feed water temperature is out of range.\n\nPlease adjust the temperature.";
    const char* unknown = "Design based on water type 'Unknown' is not possible.\n\nPlease select a different water type.";
    const char* noIons = "No ion concentrations were entered.\n\nPlease specify ion concentrations.";
    struct Case {
        long status;
        const char* waterType; // null: the well water
        double temperature;
        bool ions;
        const char* said; // null: the page may be left
    };
    const Case cases[] = {
        {1, nullptr, lo, true, nullptr},       {1, nullptr, hi, true, nullptr},
        {1, nullptr, hi + 0.01, true, hot},    {1, nullptr, lo - 0.01, true, hot},
        {1, "WT_UNKNOWN", 25.0, true, unknown}, {2, "WT_UNKNOWN", 25.0, true, nullptr},
        {2, "WT_UNKNOWN", hi + 1.0, true, hot}, {2, nullptr, 25.0, false, noIons},
        {1, nullptr, 25.0, false, noIons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << c.status << ", " << (c.waterType ? c.waterType : "well")
                                          << ", " << c.temperature << " C, ions " << c.ions);
        // With one feed the blend is the feed's copy; a design gone further keeps its blend.
        for (long liquid : {0L, 1L}) {
            ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->SetValue(c.waterType ? wxString(c.waterType) : wellType);
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(c.temperature);
            ModuleProject()->FindLiquidDetail("liquid/sum.c.meql", liquid)->SetValue(c.ions ? cations : 0.0);
            ModuleProject()->FindLiquidDetail("liquid/sum.a.meql", liquid)->SetValue(c.ions ? anions : 0.0);
        }
        ModuleProject()->SetStatus(c.status);
        Record().Clear();
        const bool passed = notebook->Check();
        EXPECT_EQ(passed, c.said == nullptr);
        wxString said;
        for (const wxString& m : Record().messages)
            said += m;
        if (c.said)
            EXPECT_TRUE(said.Contains(c.said)) << said;
        else
            EXPECT_TRUE(said.empty()) << said;
    }

    // A water type other than the one the page opened with brings its own ageing values into
    // pass 1; the same water type leaves what the pass holds.
    struct Ageing {
        const char* waterType; // null: the type the page opened with
        bool loaded;
    };
    for (const Ageing& a : {Ageing{"WT_SEA_WELL", true}, Ageing{nullptr, false}}) {
        const wxString type = a.waterType ? wxString(a.waterType) : wellType;
        SCOPED_TRACE(type.utf8_string());
        for (long liquid : {0L, 1L}) {
            ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->SetValue(type);
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(25.0);
            ModuleProject()->FindLiquidDetail("liquid/sum.c.meql", liquid)->SetValue(cations);
            ModuleProject()->FindLiquidDetail("liquid/sum.a.meql", liquid)->SetValue(anions);
        }
        ModuleProject()->SetStatus(1);
        ModuleProject()->FindDetail("arrangement/recalculate")->SetValue(true);
        ModuleProject()->FindDetail("pass/flux.decline.ratio", 1)->SetValue(99.0);
        ModuleProject()->FindDetail("pass/salt.passage.increase", 1)->SetValue(98.0);
        Record().Clear();
        EXPECT_TRUE(notebook->Check());
        EXPECT_EQ(Text("pass/water.type", 1), type);
        const std::string process = type.utf8_string();
        const double flux = a.loaded ? Settings::GetSetting("RO", "flux.decline.ratio", "-", "-", process).GetDoubleValue() : 99.0;
        const double salt = a.loaded ? Settings::GetSetting("RO", "salt.passage.inc", "-", "-", process).GetDoubleValue() : 98.0;
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("pass/flux.decline.ratio", 1)->GetDoubleValue(), flux);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("pass/salt.passage.increase", 1)->GetDoubleValue(), salt);
    }
    Record().handlerErrors.clear();
}

} // namespace
