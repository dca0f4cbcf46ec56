// The "Water analysis" page of the ion-exchange modules with feeds (demineralization, its check,
// softening, mixed bed), driven through its controls: two feeds entered with their flows on the
// blend page blend by those flows; removing a feed asks first; leaving the page checks the
// blend, the temperature and that ions were entered.
#include <pagesupport/PageScenario.h>

#include <vngui/VtPanel.h>
#include <vngui/VtTextCtrl.h>
#include <vngui/membrane/WaterAnalysisPages.h>
#include <vngui/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <vnproject/Project.h>

#include <wx/notebook.h>
#include <wx/toplevel.h>

#include <string>

namespace {

struct Module {
    const char* type;
    const char* folder; // of the screenshots
};

class IonExchangeWaterAnalysis : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    IonExchangeWaterAnalysis() : PageScenario(GetParam().folder) {}

    Project& P() const { return *ModuleProject(); }
    double Water(const char* key, int liquid) const { return P().FindLiquidDetail(key, liquid)->GetDoubleValue(); }

    wxNotebook* Book() const
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        return books.empty() ? nullptr : books.front();
    }
    wxWindow* Tab(int index) const { return Book()->GetPage(static_cast<std::size_t>(index)); }

    // Types meq/l values into the analysis of a notebook tab.
    static void EnterIons(wxWindow* tab, const std::vector<std::pair<const char*, const char*>>& ions)
    {
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(tab);
        ASSERT_FALSE(panels.empty());
        for (const auto& [ion, value] : ions) {
            wxWindow* input = nullptr;
            for (const auto* rows : {&panels.front()->GetCationRows(), &panels.front()->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        pagetest::Idle();
    }

    // Feed 1: 2.5 Ca, 1.5 Na; 1.5 Cl, 2.5 HCO3 meq/l. Feed 2, added through feed 1's button:
    // 0.5 Ca, 5.5 Na; 4.0 Cl, 2.0 HCO3 meq/l.
    void EnterTwoFeeds()
    {
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        EnterIons(Tab(0), {{"ca", "2.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
        wxWindow* add = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_ADD_FEED);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->IsEnabled());
        pagetest::Click(add);
        pagetest::Idle();
        ASSERT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 2);
        ASSERT_EQ(Book()->GetPageCount(), 3u);
        EnterIons(Tab(1), {{"ca", "0.5"}, {"na", "5.5"}, {"cl", "4"}, {"hco3", "2"}});
    }

    // Opens the blend tab as a click on it does.
    void OpenBlend()
    {
        Book()->SetSelection(Book()->GetPageCount() - 1);
        pagetest::Idle();
    }

    std::string Messages() const
    {
        std::string all;
        for (const wxString& m : pagetest::Record().messages)
            all += m.utf8_string() + "\n";
        for (const wxString& m : pagetest::Record().handlerErrors)
            all += "handler: " + m.utf8_string() + "\n";
        return all;
    }
    bool Said(const char* text) const { return Messages().find(text) != std::string::npos; }
};

// Feeds of 20 and 60 m3/h: shares of 25 and 75 %, and every ion of the blend their flow-weighted
// mean, Ca (20 x 2.5 + 60 x 0.5) / 80 = 1.0 and Na (20 x 1.5 + 60 x 5.5) / 80 = 4.5 meq/l,
// Cl (20 x 1.5 + 60 x 4) / 80 = 3.375 meq/l. The summary below shows the blend's sums.
TEST_P(IonExchangeWaterAnalysis, TwoFeedsBlendByTheFlowsEnteredOnTheBlendPage)
{
    NewProject(GetParam().type, "Two feeds");
    pagetest::Record().Clear();
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    ASSERT_NE(dynamic_cast<WaterAnalysisBlendPage*>(blend), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.2"), "60");
    pagetest::Idle();

    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 20.0);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 2), 60.0);
    EXPECT_NEAR(Water("liquid/flow.fraction", 1), 25.0, 1e-9);
    EXPECT_NEAR(Water("liquid/flow.fraction", 2), 75.0, 1e-9);
    EXPECT_NEAR(Water("liquid/flow.rate", 0), 80.0, 1e-9);
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 1.0, 1e-6);
    EXPECT_NEAR(Water("liquid/na.meql", 0), 4.5, 1e-6);
    EXPECT_NEAR(Water("liquid/cl.meql", 0), 3.375, 1e-6);
    // The table shows the shares; the summary the blend's total hardness (Ca only here).
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(blend, "flow.rate.2")), "60");
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(blend);
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* hardness = pagetest::FindByName(summaries.front(), "summary/gh");
    ASSERT_NE(hardness, nullptr);
    double shown = 0.0;
    ASSERT_TRUE(pagetest::Shown(hardness).ToCDouble(&shown)) << pagetest::Shown(hardness);
    EXPECT_NEAR(shown, 1.0, 0.01);
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-blend"));

    // The blend was looked at: the user may move on, and the design takes the blend.
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Removing a feed asks first: "No" keeps it with its analysis, "Yes" removes it and the blend.
TEST_P(IonExchangeWaterAnalysis, RemovingAFeedAsksFirst)
{
    NewProject(GetParam().type, "Remove a feed");
    EnterTwoFeeds();
    wxWindow* remove = pagetest::FindById(Tab(1), WaterAnalysisFeedPage::ID_REMOVE_FEED);
    ASSERT_NE(remove, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(remove);
    pagetest::Idle();
    EXPECT_TRUE(Said("Do you really want to remove feed 2?")) << Messages();
    EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    EXPECT_EQ(Book()->GetPageCount(), 3u);
    EXPECT_NEAR(Water("liquid/na.meql", 2), 5.5, 1e-9);

    pagetest::Record().answer = wxYES;
    pagetest::Click(remove);
    pagetest::Idle();
    EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    EXPECT_NEAR(Water("liquid/ca.meql", 1), 2.5, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Leaving the page: refused while no ions are entered, while the design water is outside the
// catalogue's temperature range, and while the blend was not looked at after a feed changed.
TEST_P(IonExchangeWaterAnalysis, LeavingThePageChecksTheDesignWater)
{
    NewProject(GetParam().type, "Leaving checks");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("No ion concentrations were entered.")) << Messages();
    ASSERT_EQ(CurrentLabel(), "Water analysis");

    EnterTwoFeeds();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("The blend wasn't checked after changes were applied to one of the feeds.")) << Messages();

    OpenBlend();
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.2"), "60");
    // A stored blend far hotter than the catalogue allows.
    P().FindLiquidDetail("liquid/temp", 0)->SetValue(150.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("Raw feed water temperature is out of range.")) << Messages();
    P().FindLiquidDetail("liquid/temp", 0)->SetValue(Water("liquid/temp", 1));

    // A changed feed makes the blend unchecked again, until its tab is opened.
    Book()->SetSelection(0);
    EnterIons(Tab(0), {{"na", "2.5"}});
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("The blend wasn't checked")) << Messages();
    OpenBlend();
    // (20 x 2.5 + 60 x 5.5) / 80 = 4.75 meq/l sodium, at the feeds' temperature again.
    EXPECT_NEAR(Water("liquid/na.meql", 0), 4.75, 1e-6);
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangeWaterAnalysis,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
