// The closed-circuit water analysis page as an engineer uses it in a project window: feed waters
// entered, a second and third feed added and removed, their blend looked at, analyses copied
// between feeds, the scaling estimate's pH adjustment, other units and German, save and reopen.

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

namespace {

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

int FeedPageId(int feed)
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


namespace {

// The water the design takes is taken over before the analysis is judged: a refused move to the
// next page (a feed temperature outside the catalogue's range) keeps the copy of the feed as the
// design water and the pass's water type, and the user stays on the page with the reason.
TEST_F(VoziAnalysis, ARefusedCheckKeepsTheDesignWaterItTookOver)
{
    NewAnalysis("Refused check");
    VOZIProject* p = Vozi();
    p->SetStatus(1);
    p->Detail("pass/water.type", 1).SetValue(wxString());
    p->LiquidDetail("liquid/water.type", 0).SetValue(wxString());
    p->LiquidDetail("liquid/temp", 1).SetValue(99.0);
    Record().messages.clear();
    EXPECT_FALSE(CurrentPage()->Validate());
    bool told = false;
    for (const wxString& m : Record().messages)
        told = told || m.Contains("Raw feed water temperature is out of range.");
    EXPECT_TRUE(told);
    const wxString feedType = p->LiquidDetail("liquid/water.type", 1).GetStringValue();
    ASSERT_FALSE(feedType.empty());
    EXPECT_EQ(p->LiquidDetail("liquid/water.type", 0).GetStringValue(), feedType) << "the feed copied";
    EXPECT_EQ(p->Detail("pass/water.type", 1).GetStringValue(), feedType);
    EXPECT_DOUBLE_EQ(Liquid("liquid/temp", 0), 99.0);
    ExpectNoFailures();
}

// The initial scaling estimate: Enter in a changed input, or leaving it by the focus, stores and
// recalculates it, marks the project changed and tells the window of the change; an input left
// unchanged tells nothing and never clears the unsaved mark.
TEST_F(VoziAnalysis, LeavingAScalingInputStoresItAndTellsTheWindow)
{
    wxWindow* scaling = OpenScaling("Scaling focus");
    ASSERT_NE(scaling, nullptr);
    wxWindow* recovery = FindById(scaling, 11303);
    ASSERT_NE(recovery, nullptr);
    ChangeNotices notices(ProjectWindow());
    int& told = notices.told;
    struct Case {
        const char* how;
        const char* value;
        bool enter;
        int tells;
    };
    const Case cases[] = {{"Enter, changed", "70", true, 1},
                          {"left, changed", "60", false, 1},
                          {"left, unchanged", "60", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        told = 0;
        ModuleProject()->SetChanged(std::string(c.how) == "left, unchanged");
        Vozi()->LiquidDetail("scaling/lsi", 1).SetValue(99.0);
        if (c.enter)
            TypeAndEnter(recovery, c.value);
        else {
            Type(recovery, c.value);
            Leave(recovery);
        }
        Idle();
        EXPECT_EQ(told, c.tells);
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_NEAR(Liquid("scaling/recovery.rate", 1), std::atof(c.value), 1e-9);
        EXPECT_NE(Liquid("scaling/lsi", 1), 99.0) << "calculated again";
    }
    ExpectNoFailures();
}

// A scaling input left by the focus is stored with the project: the window is marked, so that Close
// asks before it is dropped.
TEST_F(VoziAnalysis, AScalingInputLeftByTheFocusMarksTheWindow)
{
    wxWindow* scaling = OpenScaling("Scaling left and closed");
    ASSERT_NE(scaling, nullptr);
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    wxWindow* recovery = FindById(scaling, 11303);
    ASSERT_NE(recovery, nullptr);
    Type(recovery, "60");
    Leave(recovery);
    Idle();
    EXPECT_NEAR(Liquid("scaling/recovery.rate", 1), 60.0, 1e-9);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ExpectNoFailures();
}

// While the chemical choice offers nothing (the box just ticked, or the adjusted pH at the water's
// own), the stored chemical stands: an Enter in another input of the section neither erases it nor
// counts as a change.
TEST_F(VoziAnalysis, AnEmptyChemicalChoiceKeepsTheStoredChemical)
{
    wxWindow* scaling = OpenScaling("Scaling chemical kept");
    ASSERT_NE(scaling, nullptr);
    wxWindow* recovery = FindById(scaling, 11303);
    ASSERT_NE(recovery, nullptr);
    const double ph = Liquid("liquid/ph", 1);
    ChangeNotices notices(ProjectWindow());
    // What was done before the Enter in the recovery.
    enum class Before { Ticked, AcidThenTheWatersPh, BaseThenTickedAgain };
    struct Case {
        const char* what;
        Before before;
        const char* recovery; // typed, or null to confirm the value shown
        const char* stored;
        int tells;
    };
    const Case cases[] = {
        {"box just ticked, recovery unchanged", Before::Ticked, nullptr, "HCl", 0},
        {"sulfuric acid, then the water's pH, recovery changed", Before::AcidThenTheWatersPh, "70", "H2SO4", 1},
        // Ticking starts again from HCl; the disabled choice still shows the base offered before.
        {"a base, then the box cleared and ticked, recovery unchanged", Before::BaseThenTickedAgain, nullptr, "HCl", 0},
    };
    auto* chemical = dynamic_cast<wxChoice*>(FindById(scaling, kChemical));
    ASSERT_NE(chemical, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before == Before::AcidThenTheWatersPh) {
            TypeAndEnter(FindById(scaling, kAdjustedPh), "6.5");
            ASSERT_TRUE(Choose(chemical, "H2SO4"));
            TypeAndEnter(FindById(scaling, kAdjustedPh), wxString::FromCDouble(ph));
            ASSERT_EQ(chemical->GetCount(), 0u);
        } else if (c.before == Before::BaseThenTickedAgain) {
            TypeAndEnter(FindById(scaling, kAdjustedPh), "8.5");
            SetChecked(FindById(scaling, kScalingCheck), false);
            SetChecked(FindById(scaling, kScalingCheck), true);
            ASSERT_EQ(chemical->GetStringSelection(), "NaOH");
            ASSERT_FALSE(chemical->IsEnabled());
        }
        Idle();
        notices.told = 0;
        TypeAndEnter(recovery, c.recovery ? wxString(c.recovery) : Shown(recovery));
        Idle();
        EXPECT_EQ(Vozi()->LiquidDetail("scaling/chemical", 1).GetStringValue(), wxString(c.stored));
        EXPECT_EQ(notices.told, c.tells);
    }
    ExpectNoFailures();
}

// The scaling section stands in a column of its own: the check box above the inner panel; the
// row of grids without a border of its own, each grid at its fixed least size, A to E with their
// borders left, top and bottom, F all round, and the line between the inputs and the results
// with 5 pixels at its sides.
TEST_F(VoziAnalysis, TheScalingSectionStandsInAColumnOfItsOwnWithItsGridsAtTheirLeastSize)
{
    NewAnalysis("Scaling layout");
    wxWindow* scaling = FindById(FeedPage(1), 12119);
    ASSERT_NE(scaling, nullptr);
    wxWindow* check = FindById(scaling, kScalingCheck);
    wxWindow* inner = FindById(scaling, 11302);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(inner, nullptr);
    wxSizer* page = scaling->GetSizer();
    ASSERT_EQ(page->GetItemCount(), 1u);
    wxSizerItem* column = page->GetItem(size_t(0));
    ASSERT_TRUE(column->IsSizer());
    EXPECT_EQ(column->GetFlag() & (wxEXPAND | wxALL), wxEXPAND);
    EXPECT_EQ(check->GetContainingSizer(), column->GetSizer());
    EXPECT_EQ(inner->GetContainingSizer(), column->GetSizer());

    wxSizerItem* rowItem = inner->GetSizer()->GetItem(size_t(0));
    ASSERT_TRUE(rowItem->IsSizer());
    EXPECT_EQ(rowItem->GetFlag() & (wxEXPAND | wxALL), wxEXPAND);
    std::vector<wxSizerItem*> grids;
    wxSizerItem* line = nullptr;
    for (wxSizerItem* item : rowItem->GetSizer()->GetChildren()) {
        if (item->IsSizer())
            grids.push_back(item);
        else if (item->IsWindow())
            line = item;
    }
    ASSERT_EQ(grids.size(), 6u);
    for (size_t g = 0; g < grids.size(); ++g) {
        const int sides = g + 1 < grids.size() ? wxLEFT | wxTOP | wxBOTTOM : wxALL;
        EXPECT_EQ(grids[g]->GetFlag() & (wxALL | wxFIXED_MINSIZE), sides | wxFIXED_MINSIZE) << g;
        EXPECT_EQ(grids[g]->GetBorder(), 3) << g;
    }
    // The chemical's row ends in a 1 x 4 spacer where the other rows of grid B have their unit.
    wxSizerItem* chemicalUnit = grids[1]->GetSizer()->GetItem(size_t(8));
    ASSERT_NE(chemicalUnit, nullptr);
    EXPECT_TRUE(chemicalUnit->IsSpacer());
    EXPECT_EQ(chemicalUnit->GetSize(), wxSize(1, 4));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFlag() & (wxALL | wxEXPAND), wxEXPAND | wxLEFT | wxRIGHT);
    EXPECT_EQ(line->GetBorder(), 5);
    ExpectNoFailures();
}

// The blend page is hidden while it builds itself (nothing half-built is drawn) and the
// notebook shows it filled when its tab is chosen.
TEST_F(VoziAnalysis, TheBlendPageBuildsItselfHiddenAndShowsWhenChosen)
{
    NewAnalysis("Blend hidden");
    wxWindow* parent = CurrentPage();
    {
        // The page asks its help book for nothing while it is built: a one-page book will do. It
        // lies in a folder of this run's own, gone at the end, so that runs side by side never
        // share or leave one.
        std::string made = (std::filesystem::temp_directory_path() / "vozi-blend-help-XXXXXX").string();
        ASSERT_NE(::mkdtemp(made.data()), nullptr);
        const std::filesystem::path folder = made;
        struct Removed {
            std::filesystem::path path;
            ~Removed()
            {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } removed{folder};
        {
            wxFFileOutputStream file(wxString((folder / VTHelpFileProvider::kBookName).string()));
            wxZipOutputStream zip(file);
            zip.PutNextEntry("book.hhp");
            const std::string project = "[OPTIONS]\nTitle=Help\nDefault topic=index.htm\n\n[FILES]\nindex.htm\n";
            zip.Write(project.data(), project.size());
            zip.PutNextEntry("index.htm");
            const std::string html = "<html><body>Help</body></html>";
            zip.Write(html.data(), html.size());
        }
        const VTHelpFileProvider help(folder.string(), "en");
        auto* page = new VOZIWaterAnalysisBlendPanel(ModuleProject(), parent, help, wxID_ANY);
        EXPECT_FALSE(page->IsShown());
        page->Destroy();
    }
    AddFeed(1);
    OpenBlend();
    wxWindow* blend = FindById(CurrentPage(), 10124);
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->IsShownOnScreen());
    ExpectNoFailures();
}

// With one feed the blend page is built already, off the tabs and hidden: the units and the
// language switched while it waits reach it, and the second feed puts that same page on its tab,
// mixed when it is first looked at.
TEST_F(VoziAnalysis, TheBlendPageWaitsOffTheTabsWhileThereIsOneFeed)
{
    NewAnalysis("One well for now");
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Feed 1"}));
    wxWindow* waiting = FindById(CurrentPage(), 10124);
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(dynamic_cast<VOZIWaterAnalysisBlendPanel*>(waiting), nullptr);
    EXPECT_FALSE(waiting->IsShown());
    EXPECT_EQ(Book()->FindPage(waiting), wxNOT_FOUND);

    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_EQ(FindById(CurrentPage(), 10124), waiting);
    SwitchLanguage("de_DE");
    AddFeed(1);
    EXPECT_EQ(Tabs(), (std::vector<wxString>{"Zulauf 1", "Zulauf 2", "Mischung"}));
    EXPECT_EQ(FindById(CurrentPage(), 10124), waiting);
    EXPECT_EQ(Book()->FindPage(waiting), 2);
    EXPECT_NE(FindByLabel(waiting, wxGetTranslation("Feed No.")), nullptr);
    EXPECT_NE(FindByLabel(waiting, wxString::FromUTF8(UnitSystemManager::GetUnit(std::string("m3/h"), "us", true))),
              nullptr);
    SwitchLanguage("en_GB");
    SwitchUnits("iso");

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EnterFeed(FeedPage(2), "160", "30");
    OpenBlend();
    EXPECT_TRUE(waiting->IsShownOnScreen());
    Screenshot("water-analysis-blend-built-with-one-feed");
    // 10 m3/h of 80 mg/l calcium and 30 m3/h of 160 mg/l.
    EXPECT_NEAR(Liquid("liquid/ca.mgl", 0), 140.0, 1.0);
    ExpectNoFailures();
}

// Coming back to the water analysis of a designed one-feed project changes nothing of it: the
// blend page that waits off the tabs is built, but the design's feed water stays exactly as it
// was, and the project stays unchanged at the stage it reached.
TEST_F(VoziAnalysis, TheWaitingBlendPageLeavesADesignedOneFeedProjectAsItWas)
{
    NewAnalysis("One well, designed");
    ASSERT_NE(ChoosePage("Design"), nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back());
    const auto feedWater = [&] {
        std::vector<std::pair<std::string, double>> numbers;
        const LiquidData* water = Vozi()->GetLiquid(0);
        if (water)
            for (const auto& [key, detail] : water->GetDetails())
                if (detail.IsDouble())
                    numbers.emplace_back(key.utf8_string(), detail.GetDoubleValue());
        return numbers;
    };
    const auto before = feedWater();
    ASSERT_FALSE(before.empty());
    const long status = Vozi()->GetStatus();
    ModuleProject()->SetChanged(false);

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Idle();
    ASSERT_NE(FindById(CurrentPage(), 10124), nullptr);
    EXPECT_EQ(feedWater(), before);
    EXPECT_EQ(Vozi()->GetStatus(), status);
    EXPECT_FALSE(ModuleProject()->GetChanged());
    ExpectNoFailures();
}

// The blend's water-library ids (12115, 12116) stand in the event table of the blend page and
// of every feed page, whose own library buttons have ids of their own; a click under them goes
// on to the page around the notebook.
TEST_F(VoziAnalysis, TheBlendsLibraryButtonIdsArePassedOnByEveryWaterPage)
{
    NewAnalysis("Library buttons");
    AddFeed(1);
    OpenBlend();
    // Reads a window's event table, which the toolkit keeps to the window's classes.
    struct Tables : wxWindow {
        static const wxEventTable* Of(const wxWindow* window)
        {
            const auto table = &Tables::GetEventTable;
            return (window->*table)();
        }
    };
    // The page's own table, not one it chains to, has the id for a button.
    const auto inTable = [](wxWindow* page, int id) {
        const wxEventTableEntry* entry = Tables::Of(page)->entries;
        for (; entry->m_fn; ++entry)
            if (entry->m_eventType == wxEVT_BUTTON && entry->m_id == id)
                return true;
        return false;
    };
    wxWindow* around = CurrentPage();
    int reached = 0;
    const auto count = [&](wxCommandEvent& event) {
        ++reached;
        event.Skip();
    };
    around->Bind(wxEVT_BUTTON, count, 12115, 12116);
    const struct {
        const char* page;
        int id;
    } pages[] = {{"feed 1", FeedPageId(1)}, {"feed 2", FeedPageId(2)}, {"blend", 10124}};
    for (const auto& p : pages)
        for (int id : {12115, 12116}) {
            SCOPED_TRACE(std::string(p.page) + " " + std::to_string(id));
            wxWindow* page = FindById(around, p.id);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(inTable(page, id));
            const int before = reached;
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(page);
            page->GetEventHandler()->ProcessEvent(click);
            EXPECT_EQ(reached, before + 1);
        }
    around->Unbind(wxEVT_BUTTON, count, 12115, 12116);
    ExpectNoFailures();
}

// The water's identity as the engineer sets it on a feed and on the blend: a sampling date in the
// future becomes the moment it was picked (date and time), choosing the water type already shown
// changes nothing, another one brings its standard recovery into the scaling estimate; an
// unchanged comment stores nothing and tells no one.
TEST_F(VoziAnalysis, SamplingDateWaterTypeAndCommentFollowTheUsersChoice)
{
    NewAnalysis("Identity");
    AddFeed(1);
    OpenBlend();
    wxWindow* blend = Book()->GetPage(Book()->GetPageCount() - 1);
    struct PageCase {
        const char* name;
        wxWindow* page;
        long liquid;
    };
    const PageCase pages[] = {{"feed 1", FeedPage(1), 1}, {"blend", blend, 0}};
    for (const PageCase& c : pages) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.page, nullptr);
        auto* picker = FindAll<wxDatePickerCtrl>(c.page).front();
        if (c.liquid != 0) {
            const wxDateTime before = wxDateTime::Now() - wxTimeSpan::Seconds(1);
            wxDateEvent picked(picker, wxDateTime::Today() + wxDateSpan::Day(), wxEVT_DATE_CHANGED);
            picker->GetEventHandler()->ProcessEvent(picked);
            Idle();
            const wxDateTime stored = Vozi()->FindLiquidDetail("liquid/sampling.date", c.liquid)->GetDateValue();
            EXPECT_FALSE(stored.IsLaterThan(wxDateTime::Now()));
            EXPECT_FALSE(stored.IsEarlierThan(before)) << stored.FormatISOCombined();
        }

        auto* type = dynamic_cast<wxChoice*>(FindById(c.page, kWaterType));
        ASSERT_NE(type, nullptr);
        ASSERT_GT(type->GetCount(), 1u);
        Vozi()->LiquidDetail("scaling/recovery.rate", c.liquid).SetValue(12.5);
        ModuleProject()->SetChanged(false);
        ASSERT_TRUE(Choose(type, type->GetSelection()));
        Idle();
        EXPECT_NEAR(Liquid("scaling/recovery.rate", c.liquid), 12.5, 1e-12) << "the type shown again";
        EXPECT_FALSE(ModuleProject()->GetChanged());
        const int other = type->GetSelection() == 0 ? 1 : 0;
        ASSERT_TRUE(Choose(type, other));
        Idle();
        const wxString key = Vozi()->FindLiquidDetail("liquid/water.type", c.liquid)->GetStringValue();
        const DetailData setting = Settings::GetSetting("VOZI", "recovery.rate.std", "-", "-", key.utf8_string());
        ASSERT_TRUE(setting.IsOk()) << key;
        EXPECT_NEAR(Liquid("scaling/recovery.rate", c.liquid), setting.GetDoubleValue(), 1e-9) << key;
        EXPECT_TRUE(ModuleProject()->GetChanged());
        // The choice's validator holds the entry shown: the page shown again in other units
        // keeps the water type just chosen.
        EXPECT_NE(dynamic_cast<wxGenericValidator*>(type->GetValidator()), nullptr);
        auto* shown = dynamic_cast<VtPanel*>(c.page);
        ASSERT_NE(shown, nullptr);
        shown->UpdateUnits(true);
        EXPECT_EQ(type->GetSelection(), other);

        int told = 0;
        const auto count = [&](wxCommandEvent& e) {
            ++told;
            e.Skip();
        };
        Book()->Bind(vtCHANGE_EVENT, count);
        OnModalDialogs([](wxDialog&) { return wxID_OK; }); // the comment as it stood
        Click(FindById(c.page, 12117));
        Idle();
        OnModalDialogs({});
        Book()->Unbind(vtCHANGE_EVENT, count);
        EXPECT_EQ(told, 0);
    }
    ExpectNoFailures();
}

} // namespace
