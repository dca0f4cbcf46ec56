// The closed-circuit water analysis page as an engineer uses it in a project window: feed waters
// entered, a second and third feed added and removed, their blend looked at, analyses copied
// between feeds, the scaling estimate's pH adjustment, other units and German, save and reopen.

#include "VoziAnalysisFixture.h"

namespace {

using namespace vozi_analysis;

// Two wells of different hardness: the blend holds the flow-weighted mean, the design cannot be
// reached while a feed changed after the blend was looked at, and both feeds come back after
// saving.
TEST_F(VoziAnalysis, TwoFeedsBlendToTheirFlowWeightedMeanAndAreKept)
{
    NewAnalysis("Two wells");
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1"}));
    AddFeed(1);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_EQ(Book()->GetSelection(), 1);
    EXPECT_EQ(Vozi()->GetLong("arrangement/feed.count"), 2);
    // Feed 1 may be removed now; the feeds' flows are set on the blend page once it has been
    // looked at, and stay open on the feed pages until then.
    EXPECT_TRUE(FindById(FeedPage(1), kRemoveFeed)->IsEnabled());
    EXPECT_TRUE(FindByName(FeedPage(1), "flow.rate")->IsEnabled());
    EnterFeed(FeedPage(2), "160", "30");
    Screenshot("water-analysis-feed-2");

    OpenBlend();
    for (int f : {1, 2})
        EXPECT_FALSE(FindByName(FeedPage(f), "flow.rate")->IsEnabled()) << "feed " << f;
    wxWindow* blend = FindById(CurrentPage(), 10124);
    ASSERT_NE(blend, nullptr);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    TypeAndEnter(FindByName(blend, "flow.rate.2"), "30");
    EXPECT_NEAR(Liquid("liquid/flow.rate", 0), 40.0, 1e-9);
    EXPECT_NEAR(Liquid("liquid/flow.fraction", 1), 25.0, 1e-6);
    // Calcium takes no part in the balance: the blend holds exactly the flow-weighted mean.
    const auto mean = [&] { return (10.0 * Liquid("liquid/ca.mgl", 1) + 30.0 * Liquid("liquid/ca.mgl", 2)) / 40.0; };
    EXPECT_NEAR(mean(), 140.0, 0.5);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), mean(), 1e-6 * mean());
    // The blend page shows the mixture, not an entered water.
    EXPECT_NEAR(std::stod(Shown(FieldAfterLabel(FindById(blend, 12118), "Ca:")).utf8_string()), mean(), 0.05);
    ASSERT_TRUE(Choose(FindById(blend, kWaterType), "Brackish water, SDI < 5"));
    Screenshot("water-analysis-blend");
    Record().Clear();
    ASSERT_NE(ChoosePage("Design"), nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back());

    // Back on the analysis, feed 2 gets harder: the old blend no longer holds.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Book()->SetSelection(1);
    Idle();
    EnterFeed(FeedPage(2), "200", "30");
    Record().Clear();
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.back().Contains("blend wasn't checked")) << Record().messages.back();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    OpenBlend();
    EXPECT_NEAR(mean(), 170.0, 0.5);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), mean(), 1e-6 * mean());
    ASSERT_NE(ChoosePage("Design"), nullptr);
    // The design takes the blend, not feed 1.
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), mean(), 1e-6 * mean());

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Idle();
    // Looking at the stored feeds and their blend changes nothing.
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 2), 200.0, 0.5);
    EXPECT_NEAR(Liquid("liquid/flow.rate", 2), 30.0, 1e-9);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), mean(), 1e-6 * mean());
    // An Enter in a blend flow that changes nothing leaves the project unchanged; a new flow
    // changes it.
    OpenBlend();
    wxWindow* stored = FindById(CurrentPage(), 10124);
    ASSERT_NE(stored, nullptr);
    TypeAndEnter(FindByName(stored, "flow.rate.1"), "10");
    EXPECT_FALSE(Panel()->IsProjectChanged());
    // The same for the water source: unchanged, the project stays at the stage it reached.
    auto* source = dynamic_cast<wxTextCtrl*>(FindById(stored, 12110));
    ASSERT_NE(source, nullptr);
    const long status = Vozi()->GetStatus();
    ASSERT_GT(status, 1);
    TypeAndEnter(source, source->GetValue());
    EXPECT_EQ(Vozi()->GetStatus(), status);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    TypeAndEnter(FindByName(stored, "flow.rate.1"), "12");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_NEAR(Liquid("liquid/flow.rate", 1), 12.0, 1e-9);
    ExpectNoFailures();
}

// What is entered for the blend beside its ions (SDI, iron, free chlorine, H2S) describes the mix
// of the feeds as they were: looked at again with no feed changed, the blend keeps it; after a
// feed changed, the blend is looked at anew without it.
TEST_F(VoziAnalysis, ABlendLookedAtAfterAFeedChangedStartsWithoutItsOtherValues)
{
    wxWindow* blend = BlendOfTwoFeeds("Blend information");
    ASSERT_NE(blend, nullptr);
    wxWindow* analysis = FindById(blend, 12118);
    ASSERT_NE(analysis, nullptr);
    struct Other
    {
        const char* label;
        const char* key;
    };
    const Other others[] = {{"SDI:", "liquid/sdi"},
                            {"Fe (total):", "liquid/fe.total"},
                            {"Free chlorine:", "liquid/cl.free"},
                            {"H2S:", "liquid/h2s"}};
    for (const Other& o : others)
        TypeAndEnter(FieldAfterLabel(analysis, o.label), "2");

    Book()->SetSelection(0);
    Idle();
    OpenBlend();
    for (const Other& o : others)
        EXPECT_NEAR(Liquid(o.key, 0), 2.0, 1e-9) << o.key << " with no feed changed";

    Book()->SetSelection(1);
    Idle();
    EnterFeed(FeedPage(2), "200", "30");
    OpenBlend();
    for (const Other& o : others) {
        EXPECT_EQ(Liquid(o.key, 0), 0.0) << o.key << " after a feed changed";
        EXPECT_EQ(ShownNumber(FieldAfterLabel(analysis, o.label)), 0.0) << o.key;
    }
    ExpectNoFailures();
}

// A feed flow typed on the blend page and left for a feed tab without Enter is taken as the
// field loses the focus, before the notebook reports the new tab: the blend page, which shows
// what is stored when it is chosen again, shows what was typed. A text refused on leaving keeps
// the flow stored before.
TEST_F(VoziAnalysis, ABlendFlowLeftForAFeedTabIsKeptWhenTheBlendIsChosenAgain)
{
    wxWindow* blend = BlendOfTwoFeeds("Blend flow left");
    ASSERT_NE(blend, nullptr);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    TypeAndEnter(FindByName(blend, "flow.rate.2"), "30");
    auto* flow = dynamic_cast<wxTextCtrl*>(FindByName(blend, "flow.rate.1"));
    ASSERT_NE(flow, nullptr);
    struct Case
    {
        const char* typed;
        double kept;
    };
    for (const Case& c : {Case{"15", 15.0}, Case{"abc", 15.0}, Case{"18", 18.0}}) {
        SCOPED_TRACE(c.typed);
        Type(flow, c.typed);
        Idle();
        Book()->SetSelection(0);
        Idle();
        EXPECT_NEAR(Liquid("liquid/flow.rate", 1), c.kept, 1e-9);
        EXPECT_NEAR(Liquid("liquid/flow.rate", 0), c.kept + 30.0, 1e-9);
        OpenBlend();
        EXPECT_NEAR(ShownNumber(flow), c.kept, 1e-9);
    }
    ExpectNoFailures();
}

// Removing a feed asks first; a third feed's water moves into the place of a removed second one,
// and back at one feed the blend tab goes.
TEST_F(VoziAnalysis, FeedsAreRemovedAfterTheQuestion)
{
    NewAnalysis("Three wells");
    AddFeed(1);
    EnterFeed(FeedPage(2), "160", "30");
    AddFeed(2);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1", "Feed 2", "Feed 3", "Blend"}));
    EnterFeed(FeedPage(3), "240", "20");
    // Three feeds are the most: no page offers another one.
    for (int feed = 1; feed <= 3; ++feed)
        EXPECT_FALSE(FindById(FeedPage(feed), kAddFeed)->IsEnabled()) << feed;

    Record().Clear();
    Record().answer = wxNO;
    Click(FindById(FeedPage(2), kRemoveFeed));
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.back().Contains("Do you really want to remove feed 2?"));
    EXPECT_EQ(Vozi()->GetLong("arrangement/feed.count"), 3);

    Record().answer = wxYES;
    Click(FindById(FeedPage(2), kRemoveFeed));
    Idle();
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_EQ(Book()->GetSelection(), 1);
    EXPECT_EQ(Vozi()->GetLong("arrangement/feed.count"), 2);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 2), 240.0, 0.5);
    EXPECT_NEAR(Liquid("liquid/flow.rate", 2), 20.0, 1e-9);

    Click(FindById(FeedPage(2), kRemoveFeed));
    Idle();
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1"}));
    EXPECT_EQ(Vozi()->GetLong("arrangement/feed.count"), 1);
    EXPECT_FALSE(FindById(FeedPage(1), kRemoveFeed)->IsEnabled());
    EXPECT_TRUE(FindByName(FeedPage(1), "flow.rate")->IsEnabled());
    // One feed again: the design takes feed 1 as it stands.
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), Liquid("liquid/ca.mgl", 1), 1e-9);
    ExpectNoFailures();
}

// Feed 1's analysis copied and pasted into feed 2 after the question.
TEST_F(VoziAnalysis, AnalysisIsCopiedFromOneFeedToAnother)
{
    NewAnalysis("Copied well");
    AddFeed(1);
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 2), 0.0, 1e-9);
    Record().Clear();
    Click(FindById(FeedPage(1), kCopy));
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.back().Contains("Water analysis copied")) << Record().messages.back();

    Record().answer = wxNO;
    Click(FindById(FeedPage(2), kPaste));
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 2), 0.0, 1e-9);
    Record().answer = wxYES;
    Click(FindById(FeedPage(2), kPaste));
    Idle();
    EXPECT_TRUE(Record().messages.back().Contains("replace your water analysis") ||
                Record().messages.back().Contains("balancing"))
        << Record().messages.back();
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 2), Liquid("liquid/ca.mgl", 1), 1e-6);
    EXPECT_NEAR(Liquid("liquid/so4.mgl", 2), Liquid("liquid/so4.mgl", 1), 1e-6);
    // The pasted analysis is shown on feed 2's page.
    auto* analysis = FindAll<WaterAnalysisPanel>(FeedPage(2)).front();
    EXPECT_EQ(Shown(FieldAfterLabel(analysis, "Ca:")), Shown(FieldAfterLabel(FindAll<WaterAnalysisPanel>(FeedPage(1)).front(), "Ca:")));
    ExpectNoFailures();
}

// A water pasted from a feed whose temperature is given in degrees Fahrenheit onto a page that
// shows degrees Celsius keeps its temperature: the field takes the Fahrenheit limits with the
// unit, rather than showing 77 F cut off at the Celsius maximum.
TEST_F(VoziAnalysis, APastedWaterKeepsATemperatureGivenInAnotherUnit)
{
    NewAnalysis("Fahrenheit well");
    AddFeed(1);
    EnterFeed(FeedPage(2), "160", "30");
    auto* second = FindAll<WaterAnalysisPanel>(FeedPage(2)).front();
    ASSERT_TRUE(Choose(FindById(second, 11220), wxString::FromUTF8("\xC2\xB0" "F")));
    TypeAndEnter(FindById(second, 11219), "77");
    ASSERT_NEAR(Liquid("liquid/temp", 2), 25.0, 1e-6);

    Click(FindById(FeedPage(2), kCopy));
    Record().answer = wxYES;
    Click(FindById(FeedPage(1), kPaste));
    Idle();
    auto* first = FindAll<WaterAnalysisPanel>(FeedPage(1)).front();
    EXPECT_EQ(Shown(FindById(first, 11219)), "77");
    EXPECT_EQ(Shown(FindById(first, 11220)), wxString::FromUTF8("\xC2\xB0" "F"));
    // The next entry on the page takes the temperature as shown.
    TypeAndEnter(FindById(first, 11222), "7.5");
    EXPECT_NEAR(Liquid("liquid/temp", 1), 25.0, 1e-6);
    ExpectNoFailures();
}

// A pasted water with its automatic balance off and two named free ions: the balance is turned
// on with the pH, the free cation goes into sodium and the free anion into chloride by their
// charge, and one message names both changes. Sodium given in meq/l rises by the charge itself.
TEST_F(VoziAnalysis, PastedFreeIonsBecomeSodiumAndChloride)
{
    struct Case {
        const char* sodiumUnit;
        double sodiumPerMeq; // own-unit value per meq/l of sodium
    };
    const Case cases[] = {{"mg/l", 22.98977}, {"meq/l", 1.0}};
    NewAnalysis("Free ions pasted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sodiumUnit);
        LiquidData* liquid = Vozi()->GetProjectData()->GetLiquid(1);
        ASSERT_NE(liquid, nullptr);
        DetailList& d = liquid->GetDetails();
        d.GetDetail("liquid/balance.auto")->SetValue(false);
        d.GetDetail("liquid/balance.ph")->SetValue(false);
        const double sodiumMeq = d.GetDetail("liquid/na.meql")->GetDoubleValue();
        d.GetDetail("liquid/na.unit")->SetValue(wxString(c.sodiumUnit));
        d.GetDetail("liquid/na.orig")->SetValue(sodiumMeq * c.sodiumPerMeq);
        d.GetDetail("liquid/x1.name")->SetValue(wxString("Li"));
        d.GetDetail("liquid/x1.meql")->SetValue(1.0);
        d.GetDetail("liquid/x1.orig")->SetValue(6.94);
        d.GetDetail("liquid/y2.name")->SetValue(wxString("Br"));
        d.GetDetail("liquid/y2.meql")->SetValue(1.0);
        d.GetDetail("liquid/y2.orig")->SetValue(79.9);
        const double chlorideMeq = d.GetDetail("liquid/cl.meql")->GetDoubleValue();
        const double chlorideOrig = d.GetDetail("liquid/cl.orig")->GetDoubleValue();
        Click(FindById(FeedPage(1), kCopy));
        Record().Clear();
        Record().answer = wxYES;
        Click(FindById(FeedPage(1), kPaste));
        Idle();

        liquid = Vozi()->GetProjectData()->GetLiquid(1);
        DetailList& after = liquid->GetDetails();
        EXPECT_TRUE(after.GetDetail("liquid/balance.auto")->GetBoolValue());
        EXPECT_TRUE(after.GetDetail("liquid/balance.ph")->GetBoolValue());
        // The balance turned on may trim the water by a trace; a lost or doubled ion is 1 meq/l.
        const double trim = 0.01;
        EXPECT_NEAR(after.GetDetail("liquid/na.meql")->GetDoubleValue(), sodiumMeq + 1.0, trim);
        EXPECT_NEAR(after.GetDetail("liquid/na.orig")->GetDoubleValue(), (sodiumMeq + 1.0) * c.sodiumPerMeq,
                    trim * c.sodiumPerMeq);
        EXPECT_NEAR(after.GetDetail("liquid/cl.meql")->GetDoubleValue(), chlorideMeq + 1.0, trim);
        EXPECT_NEAR(after.GetDetail("liquid/cl.orig")->GetDoubleValue(), chlorideOrig + 35.453, trim * 35.453);
        for (const char* ion : {"x1", "y2"}) {
            const std::string key = std::string("liquid/") + ion;
            EXPECT_EQ(after.GetDetail(key + ".name")->GetStringValue(), "") << ion;
            EXPECT_EQ(after.GetDetail(key + ".meql")->GetDoubleValue(), 0.0) << ion;
            EXPECT_EQ(after.GetDetail(key + ".orig")->GetDoubleValue(), 0.0) << ion;
        }
        const wxString expected = "Paste water analysis: Automatic balancing of the water analysis was turned on.\n\n"
                                  "The ion concentrations for\n\nLi, Br\n\nwere converted to the equivalent NaCl "
                                  "concentrations.";
        EXPECT_NE(std::find(Record().messages.begin(), Record().messages.end(), expected), Record().messages.end())
            << (Record().messages.empty() ? wxString() : Record().messages.back());
    }
    ExpectNoFailures();
}

// A free ion that still carries its placeholder name but holds an amount is moved like a named
// one (its charge would otherwise stay outside sodium and chloride); the empty placeholders are
// neither moved nor named in the message.
TEST_F(VoziAnalysis, PastedUnnamedFreeIonWithAnAmountBecomesSodium)
{
    NewAnalysis("Unnamed free ion pasted");
    LiquidData* liquid = Vozi()->GetProjectData()->GetLiquid(1);
    ASSERT_NE(liquid, nullptr);
    DetailList& d = liquid->GetDetails();
    d.GetDetail("liquid/balance.auto")->SetValue(true);
    for (const char* ion : {"x1", "x2", "y1", "y2"}) {
        const std::string key = std::string("liquid/") + ion;
        d.GetDetail(key + ".name")->SetValue(wxString(ion));
        d.GetDetail(key + ".meql")->SetValue(0.0);
        d.GetDetail(key + ".orig")->SetValue(0.0);
    }
    d.GetDetail("liquid/x1.meql")->SetValue(1.0);
    d.GetDetail("liquid/x1.orig")->SetValue(6.94);
    const double sodiumMeq = d.GetDetail("liquid/na.meql")->GetDoubleValue();
    Click(FindById(FeedPage(1), kCopy));
    Record().Clear();
    Record().answer = wxYES;
    Click(FindById(FeedPage(1), kPaste));
    Idle();

    DetailList& after = Vozi()->GetProjectData()->GetLiquid(1)->GetDetails();
    EXPECT_NEAR(after.GetDetail("liquid/na.meql")->GetDoubleValue(), sodiumMeq + 1.0, 0.01);
    EXPECT_EQ(after.GetDetail("liquid/x1.meql")->GetDoubleValue(), 0.0);
    EXPECT_EQ(after.GetDetail("liquid/x1.name")->GetStringValue(), "");
    for (const char* ion : {"x2", "y1", "y2"})
        EXPECT_EQ(after.GetDetail(std::string("liquid/") + ion + ".name")->GetStringValue(), ion) << ion;
    const wxString expected = "Paste water analysis: The ion concentrations for\n\nx1\n\nwere converted to the "
                              "equivalent NaCl concentrations.";
    EXPECT_NE(std::find(Record().messages.begin(), Record().messages.end(), expected), Record().messages.end())
        << (Record().messages.empty() ? wxString() : Record().messages.back());
    ExpectNoFailures();
}

// The adjusted pH of the scaling estimate decides the chemical: a base above the water's pH, an
// acid below it (sulfuric acid kept once chosen), none at the water's pH.
TEST_F(VoziAnalysis, TargetPhChoosesTheChemical)
{
    NewAnalysis("Scaling of one well");
    wxWindow* feed = FeedPage(1);
    wxWindow* check = FindById(feed, kScalingCheck);
    ASSERT_TRUE(check->IsEnabled());
    SetChecked(check, true);
    auto* chemical = dynamic_cast<wxChoice*>(FindById(feed, kChemical));
    ASSERT_NE(chemical, nullptr);
    EXPECT_FALSE(chemical->IsEnabled());
    // The dosing and the twelve results are read-only fields with a static border.
    int results = 0;
    for (auto* field : pagetest::FindAll<wxTextCtrl>(check->GetParent()))
        if (!field->IsEditable()) {
            ++results;
            EXPECT_TRUE(field->HasFlag(wxBORDER_STATIC)) << field->GetName();
        }
    EXPECT_EQ(results, 13);
    const double ph = Liquid("liquid/ph", 1);
    ASSERT_NEAR(ph, 7.6, 0.05);

    struct Case {
        const char* what;
        const char* target;
        const char* pick; // chosen after Enter, or null
        std::vector<wxString> offered;
        const char* stored;
        bool enabled;
    };
    const Case cases[] = {
        {"above the water's pH", "8.5", nullptr, {"NaOH"}, "NaOH", true},
        {"below it", "6.5", nullptr, {"HCl", "H2SO4"}, "HCl", true},
        {"sulfuric acid chosen", "6.5", "H2SO4", {"HCl", "H2SO4"}, "H2SO4", true},
        {"lower again keeps it", "6", nullptr, {"HCl", "H2SO4"}, "H2SO4", true},
        {"at the water's pH", nullptr, nullptr, {}, "H2SO4", false},
    };
    for (const Case& c : cases) {
        const wxString target = c.target ? wxString(c.target) : wxString::FromCDouble(ph);
        TypeAndEnter(FindById(feed, kAdjustedPh), target);
        if (c.pick) {
            ASSERT_TRUE(Choose(chemical, c.pick)) << c.what;
        }
        std::vector<wxString> offered;
        for (unsigned i = 0; i < chemical->GetCount(); ++i)
            offered.push_back(chemical->GetString(i));
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_EQ(chemical->IsEnabled(), c.enabled) << c.what;
        EXPECT_EQ(Vozi()->LiquidDetail("scaling/chemical", 1).GetStringValue(), c.stored) << c.what;
        if (c.enabled) {
            EXPECT_EQ(chemical->GetStringSelection(), c.stored) << c.what;
        }
    }
    // An acid lowers the concentrate's calcite index: the dose is positive.
    TypeAndEnter(FindById(feed, kAdjustedPh), "6");
    EXPECT_GT(Vozi()->LiquidDetail("scaling/dosing", 1).GetDoubleValue(), 0.0);
    ScrollToEnd(feed);
    Screenshot("water-analysis-scaling-ph");
    // The box's state is kept nowhere: the water does not hold it, and the page made anew starts
    // unticked.
    EXPECT_EQ(Vozi()->FindLiquidDetail("scaling/calculate", 1), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    auto* again = dynamic_cast<wxCheckBox*>(FindById(FeedPage(1), kScalingCheck));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->GetValue());
    ExpectNoFailures();
}

// US units convert the feed flows; German names the tabs and the questions.
TEST_F(VoziAnalysis, UsUnitsAndGerman)
{
    NewAnalysis("Wells in gallons");
    AddFeed(1);
    EnterFeed(FeedPage(2), "160", "30");
    SwitchUnits("us");
    Idle();
    // 10 m3/h are 44.03 US gallons per minute.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_NEAR(std::stod(Shown(FindByName(FeedPage(1), "flow.rate")).utf8_string()), 44.03, 0.01);
    TypeAndEnter(FindByName(FeedPage(2), "flow.rate"), "88.06");
    EXPECT_NEAR(Liquid("liquid/flow.rate", 2), 20.0, 0.01);
    // The pages shown again in the new units keep each feed's water type.
    for (int feed = 1; feed <= 2; ++feed)
        EXPECT_EQ(Shown(FindById(FeedPage(feed), kWaterType)), "Brackish water, SDI < 5") << feed;
    Screenshot("water-analysis-us");

    SwitchLanguage("de_DE");
    Idle();
    ASSERT_NE(CurrentPage(), nullptr);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Zulauf 1", "Zulauf 2", "Mischung"}));
    EXPECT_EQ(Shown(FindById(FeedPage(2), kWaterType)), wxGetTranslation("Brackish water, SDI < 5"));
    Record().Clear();
    Record().answer = wxNO;
    Click(FindById(FeedPage(2), kRemoveFeed));
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_FALSE(Record().messages.back().Contains("Do you really want")) << Record().messages.back();
    // The bold feed labels are as wide as their German texts.
    for (const char* text : {"Add feed", "Remove feed"}) {
        wxWindow* label = FindByLabel(FeedPage(2), wxGetTranslation(text));
        ASSERT_NE(label, nullptr) << text;
        EXPECT_GE(label->GetSize().x, label->GetTextExtent(wxGetTranslation(text)).x) << text;
    }
    Screenshot("water-analysis-german");
    // The flows are shown in German notation, and opening the blend (which takes feed 2's page
    // over) leaves them as they were.
    EXPECT_EQ(Shown(FindByName(FeedPage(2), "flow.rate")), "88,06");
    OpenBlend();
    EXPECT_NEAR(Liquid("liquid/flow.rate", 2), 20.0, 0.01);
    EXPECT_NEAR(Liquid("liquid/flow.fraction", 1), 33.33, 0.01);
    Screenshot("water-analysis-blend-german");
    SwitchLanguage("en_GB");
    ExpectNoFailures();
}

// The design cannot be reached from an incomplete water; each refusal names what is missing and
// keeps the user on the page.
TEST_F(VoziAnalysis, LeavingIsRefusedUntilTheWaterIsComplete)
{
    struct Case {
        const char* what;
        bool ions;
        bool waterType;
        const char* reason;
    };
    const Case cases[] = {
        {"water type left unknown", true, false, "water type 'Unknown'"},
        {"no ions", false, true, "No ion concentrations were entered"},
    };
    for (const Case& c : cases) {
        NewProject("VOZI", c.what);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr) << c.what;
        wxWindow* feed = FeedPage(1);
        auto* analysis = FindAll<WaterAnalysisPanel>(feed).front();
        if (c.ions)
            for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == "na" || row.key == "cl") {
                        Choose(row.unit, "mg/l");
                        TypeAndEnter(row.input, row.key == "na" ? "460" : "710");
                    }
        if (c.waterType) {
            ASSERT_TRUE(Choose(FindById(feed, kWaterType), "Brackish water, SDI < 5")) << c.what;
        }
        Idle();
        Record().Clear();
        EXPECT_EQ(ChoosePage("Design"), nullptr) << c.what;
        EXPECT_EQ(CurrentLabel(), "Water analysis") << c.what;
        ASSERT_FALSE(Record().messages.empty()) << c.what;
        EXPECT_TRUE(Record().messages.back().Contains(c.reason)) << c.what << ": " << Record().messages.back();
        ASSERT_TRUE(Close(wxNO)) << c.what;
    }
    ExpectNoFailures();
}

// The scaling panel is known to the toolkit by its name, as a panel, and can be created by it.
TEST(VoziScalingPanelByName, KnownAndCreatable)
{
    const wxClassInfo* info = wxClassInfo::FindClass("VOZIScalingPanel");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(CLASSINFO(wxPanel)));
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("VOZIScalingPanel"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassInfo(), info);
}

// The carbon dioxide the analysis page shows beside "Calculate CO2": the read-only mg/l result of
// the CO2 row (the entry beside it keeps what was typed, greyed while the value is calculated);
// NaN when the page has none.
double ShownCo2(wxWindow* feedPage)
{
    for (const ShownFigure& f : ShownFigures(feedPage)) {
        auto* text = dynamic_cast<wxTextCtrl*>(f.field);
        if (f.label.StartsWith("CO2") && f.unit.Contains("mg/l") && text && !text->IsEditable())
            return ShownNumber(f.field);
    }
    return std::nan("");
}

// "Calculate CO2" ticked: the analysis shows the carbon dioxide its pH and hydrogen carbonate
// give, the value the design takes for the feed (not 0.00 beside a design that uses more),
// whether the box is ticked before or after the water is typed, after a pH change and after the
// project was saved and opened again.
TEST_F(VoziAnalysis, CalculatedCo2IsTheDesignsCo2)
{
    const auto expectDesignsCo2 = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Vozi()->LiquidDetail("liquid/calculate.co2", 1).GetBoolValue());
        const double design = Vozi()->LoadLiquid(1).mgl.co2.value;
        ASSERT_GT(design, 1.0) << "a pH near 7 with 305 mg/l hydrogen carbonate holds carbon dioxide";
        EXPECT_NEAR(Liquid("liquid/co2.mgl", 1), design, 0.02 * design);
        EXPECT_NEAR(ShownCo2(FeedPage(1)), design, 0.02 * design) << "the page shows it at once";
    };
    for (const bool tickedFirst : {false, true}) {
        NewProject("VOZI", tickedFirst ? "CO2 ticked first" : "CO2 ticked last");
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        if (tickedFirst)
            SetChecked(FindById(FeedPage(1), 11226), true);
        EnterFeed(FeedPage(1), "80", "10");
        if (!tickedFirst)
            SetChecked(FindById(FeedPage(1), 11226), true);
        Idle();
        expectDesignsCo2("typed");
        TypeAndEnter(FindById(FeedPage(1), 11222), "7.2");
        Idle();
        expectDesignsCo2("pH 7.2");
        ASSERT_NE(ChoosePage("Design"), nullptr);
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        Idle();
        expectDesignsCo2("reopened");
        Close();
    }
    for (const wxString& e : Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The engineer's case: the same water as a reverse-osmosis design, once as the closed-circuit
// sample holds it and once copied from the reverse-osmosis sample's analysis page and pasted,
// "Calculate CO2" ticked. The closed-circuit page shows the carbon dioxide its design takes for
// that water, on the first showing, after the design page was shown, and after reopening. The
// pasted water comes with the box ticked; choosing its water type has the feed worked out again,
// and the page shows the carbon dioxide that gives at once (before, 0.00 until the page was
// shown again).
TEST_F(VoziAnalysis, CalculatedCo2IsShownForTheSampleWaterAndAPastedWater)
{
    const auto expectShown = [this](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(FeedPage(1), nullptr);
        EXPECT_EQ(Shown(FindById(FeedPage(1), 11226)), "1");
        const double design = Vozi()->LoadLiquid(1).mgl.co2.value;
        ASSERT_GT(design, 1.0);
        EXPECT_NEAR(ShownCo2(FeedPage(1)), design, 0.01 * design + 0.01);
        EXPECT_NEAR(Liquid("liquid/co2.mgl", 1), design, 0.01 * design + 0.01);
    };
    const auto tickAndLook = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        Idle();
        if (Shown(FindById(FeedPage(1), 11226)) != "1")
            SetChecked(FindById(FeedPage(1), 11226), true);
        Idle();
        Screenshot(std::string("water-analysis-co2-") + what);
        expectShown("ticked");
        ASSERT_NE(ChoosePage("Design"), nullptr);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        Idle();
        expectShown("shown again");
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        Idle();
        expectShown("reopened");
    };

    ASSERT_GT(OpenSample("VOZI"), 0);
    tickAndLook("sample");
    Close();

    // The reverse-osmosis sample's water, copied on its page, pasted on a new closed-circuit one.
    ASSERT_GT(OpenSample("RO"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Idle();
    wxWindow* roFeed = FeedPage(1);
    ASSERT_NE(roFeed, nullptr);
    if (Shown(FindById(roFeed, 11226)) != "1")
        SetChecked(FindById(roFeed, 11226), true);
    Idle();
    const double roShown = ShownCo2(roFeed);
    ASSERT_GT(roShown, 1.0) << "the reverse-osmosis page shows the water's carbon dioxide";
    Click(FindById(roFeed, kCopy));
    Close();
    NewProject("VOZI", "Same water as the two-stage plant");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Record().answer = wxYES;
    Click(FindById(FeedPage(1), kPaste));
    Idle();
    ASSERT_TRUE(Choose(FindById(FeedPage(1), kWaterType), "Brackish water, SDI < 5"));
    Idle();
    tickAndLook("pasted");
    EXPECT_NEAR(ShownCo2(FeedPage(1)), roShown, 0.02 * roShown) << "the same water, the same carbon dioxide";
    ExpectNoFailures();
}

// Feed and blend pages: the sampling date is an input in the input colour, and the comment
// dialog is a resizable window without caption.
TEST_F(VoziAnalysis, SamplingDateIsAnInputAndCommentsOpenWithoutCaption)
{
    NewAnalysis("Date and comments");
    AddFeed(1);
    OpenBlend();
    for (wxWindow* page : {FeedPage(1), FeedPage(2), Book()->GetPage(Book()->GetPageCount() - 1)}) {
        ASSERT_NE(page, nullptr);
        const auto dates = FindAll<wxDatePickerCtrl>(page);
        ASSERT_EQ(dates.size(), 1u);
        EXPECT_EQ(dates.front()->GetBackgroundColour(), wxColour(255, 248, 208));
    }
    long style = 0;
    OnModalDialogs([&style](wxDialog& dialog) {
        style = dialog.GetWindowStyleFlag();
        return wxID_CANCEL;
    });
    Click(FindById(FeedPage(1), 12117));
    Idle();
    OnModalDialogs({});
    EXPECT_NE(style, 0);
    EXPECT_EQ(style & wxCAPTION, 0);
    EXPECT_EQ(style & wxSYSTEM_MENU, 0);
    EXPECT_EQ(style & wxCLOSE_BOX, 0);
    EXPECT_NE(style & wxRESIZE_BORDER, 0);

    // The blend's comment and date block holds the comment button, the date's label and the
    // picker: no water-library box, hidden or not.
    wxWindow* blend = Book()->GetPage(Book()->GetPageCount() - 1);
    for (int id : {12115, 12116, 12120, 12121})
        EXPECT_EQ(FindById(blend, id), nullptr) << id;
    // An Enter in a feed's field ends on the feed page.
    int reached = 0;
    const auto count = [&](wxCommandEvent& e) {
        ++reached;
        e.Skip();
    };
    wxWindow* flow = FindByName(FeedPage(1), "flow.rate");
    ASSERT_NE(flow, nullptr);
    Book()->Bind(wxEVT_TEXT_ENTER, count);
    TypeAndEnter(flow, "11");
    Book()->Unbind(wxEVT_TEXT_ENTER, count);
    EXPECT_EQ(reached, 0);
    EXPECT_NEAR(Liquid("liquid/flow.rate", 1), 11.0, 1e-9);
    ExpectNoFailures();
}

} // namespace
