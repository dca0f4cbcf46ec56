// The feed analysis page of the basic design: the feed's temperature and medium, older projects
// it opens, the two input modes and their panels, the remark, and what the plant page takes from
// a feed given by its organic load.
#include "BdPagesFixture.h"

using namespace bd_pages;

namespace
{

TEST_F(BdPages, FeedTemperatureFollowsItsMediumsCatalogueRangeAndIsColouredOutside)
{
    NewProject("BD", "Basic design changed limits");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    const auto temperature = [this]() -> wxWindow* {
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        return box ? box->FindWindow(FeedMediumBox::ID_TEMPERATURE) : nullptr;
    };
    // Water as the catalogue has it: 1 to 90 degC.
    ASSERT_NE(temperature(), nullptr);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), false), 1.0);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), true), 90.0);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "20");
    ASSERT_DOUBLE_EQ(Value("feedcomposition/temp"), 20.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);

    // Water between 30 and 60 degC only, for this test alone: the catalogue gets its range back
    // however the test ends, so the tests after it see water as the catalogue has it.
    struct RestoreWaterRange
    {
        ~RestoreWaterRange()
        {
            try
            {
                moduletest::ChangeMasterCatalogue(
                    "UPDATE feedmediums SET tempmin = 1, tempmax = 90 WHERE mtype = 'BD' AND id = 'FM_WATER';");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } restoreWaterRange;
    moduletest::ChangeMasterCatalogue(
        "UPDATE feedmediums SET tempmin = 30, tempmax = 60 WHERE mtype = 'BD' AND id = 'FM_WATER';");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), false), 30.0);
    EXPECT_DOUBLE_EQ(CelsiusLimit(temperature(), true), 60.0);
    // The stored 20 degC is shown as stored, in the below-minimum colour; an entry elsewhere in
    // the box leaves the feed's temperature as it is.
    EXPECT_NEAR(Number(temperature()), 20.0, 1e-9);
    EXPECT_EQ(temperature()->GetBackgroundColour(), wxColour(128, 192, 255));
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_DENSITY, "1.01");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.01);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 20.0);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_NEAR(Number(temperature()), 20.0, 1e-9);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // One typed inside is taken; one typed outside becomes the end it passes.
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "40");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 40.0);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "70");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/temp"), 60.0);
    ASSERT_NE(temperature(), nullptr);
    EXPECT_NEAR(Number(temperature()), 60.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A project saved while the catalogue named its water medium "WATER" opens on the feed page with
// water chosen and the viscosity of water at its temperature, not an unknown medium at 0 cP.
TEST_F(BdPages, AProjectWithTheOlderWaterIdShowsWaterAndItsViscosity)
{
    NewProject("BD", "Older water id");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "25");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_TRUE(Save());
    Project* stored = ModuleProject();
    ASSERT_NE(stored, nullptr);
    stored->FindDetail("feedcomposition/medium")->SetValue(wxString("WATER"));
    stored->FindDetail("feedcomposition/viscosity")->SetValue(0.0);
    ASSERT_TRUE(stored->Save());

    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(pagetest::Shown(box->FindWindow(FeedMediumBox::ID_MEDIUM)), "Water");
    const double water = MediumViscosityCalculator().CalculateMediumViscosity(
        {"FM_WATER", {1.0, Temperature::Celsius}, {90.0, Temperature::Celsius}, {25.0, Temperature::Celsius}});
    EXPECT_GT(water, 0.8);
    EXPECT_NEAR(Number(box->FindWindow(FeedMediumBox::ID_VISCOSITY)), water, 5e-4);
    EXPECT_NEAR(Number(box->FindWindow(FeedMediumBox::ID_TEMPERATURE)), 25.0, 1e-9);
    EXPECT_TRUE(Screenshot("feed-medium-older-water-id"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each input mode's panel has a medium box of its own: what is entered in one is what the other
// shows and keeps after a change of the mode, in both orders.
TEST_F(BdPages, AMediumEnteredInEitherPanelIsKeptByTheOther)
{
    NewProject("BD", "Medium in both panels");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    pagetest::Idle();
    const auto shown = [this](int id) {
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        return box && box->FindWindow(id) ? Number(box->FindWindow(id)) : NAN;
    };
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "25");
    ASSERT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    pagetest::Idle();
    ASSERT_NE(bdfeed::Shown<OrganicsInputPanel>(CurrentPage()), nullptr);
    EXPECT_NEAR(shown(FeedMediumBox::ID_TEMPERATURE), 25.0, 1e-9);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_DENSITY, "1.1");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    pagetest::Idle();
    ASSERT_NE(bdfeed::Shown<FeedCompositionPanel>(CurrentPage()), nullptr);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(shown(FeedMediumBox::ID_DENSITY), 1.1, 1e-9);
    EXPECT_NEAR(shown(FeedMediumBox::ID_TEMPERATURE), 25.0, 1e-9);
    bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TOC, "1");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/toc.informal"), 1.0);
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.1);
    EXPECT_NEAR(Value("feedcomposition/temp"), 25.0, 1e-9);
    EXPECT_TRUE(Screenshot("feed-medium-both-panels"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A project without the remark detail (an older or imported file) still opens its feed page,
// with the remark field shown; typing in it and leaving it stores nothing and fails nothing.
TEST_F(BdPages, AProjectWithoutTheRemarkDetailOpensItsFeedPage)
{
    NewProject("BD", "Feed without remark");
    ASSERT_TRUE(ModuleProject()->GetProjectData()->GetDetails().RemoveDetail("feedcomposition/remarks"));
    ASSERT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks"), nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("BD");
    ASSERT_NE(factory, nullptr);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    pagetest::Record().Clear();
    VtPanel* page = nullptr;
    EXPECT_NO_THROW(page = factory->createProjectPanel("Feed analysis", ModuleProject(), paths, Window(), help));
    ASSERT_NE(page, nullptr);
    pagetest::Idle();
    wxWindow* remarks = pagetest::FindByName(page, "feedcomposition/remarks");
    ASSERT_NE(remarks, nullptr);
    EXPECT_TRUE(remarks->IsShown());
    page->TransferDetailsToWindow();
    page->TransferDataFromWindow();
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks"), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    page->Destroy();
    pagetest::Idle();
}

// The feed described by its compounds or by its organic load, a remark kept with it, and the
// question before leaving a feed without any load.
TEST_F(BdPages, FeedInputModeRemarksAndTheEmptyFeedQuestion)
{
    NewProject("BD", "Feed");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    const auto mode = [&] { return ModuleProject()->FindDetail("project/feed.input.mode")->GetStringValue(); };
    wxWindow* organics = Field("INPUT_ORGANICS");
    ASSERT_NE(organics, nullptr);
    pagetest::SetChecked(organics, true);
    EXPECT_EQ(mode(), "INPUT_ORGANICS");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front()->IsShown());
    EXPECT_FALSE(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front()->IsShown());
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    EXPECT_EQ(mode(), "INPUT_FULL");
    EXPECT_TRUE(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front()->IsShown());
    EXPECT_FALSE(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front()->IsShown());

    // A new installation's compound list offers compounds to double-click, and the feed table
    // below it keeps room for its rows: the page scrolls to it rather than cutting it off.
    FeedCompositionPanel* composition = pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front();
    EXPECT_GT(composition->GetCompoundList()->GetItemCount(), 5);
    EXPECT_GE(composition->GetFeedGrid()->GetSize().y, 120);
    wxScrolled<wxPanel>* scrolled = nullptr;
    for (wxWindow* w = composition->GetParent(); w && !scrolled; w = w->GetParent())
        scrolled = dynamic_cast<wxScrolled<wxPanel>*>(w);
    ASSERT_NE(scrolled, nullptr);
    EXPECT_GT(scrolled->GetVirtualSize().y, scrolled->GetClientSize().y);
    scrolled->Scroll(0, composition->GetFeedGrid()->GetScreenPosition().y - scrolled->GetScreenPosition().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("feed-analysis-feed-table"));
    scrolled->Scroll(0, 0);

    wxWindow* remarks = Field("feedcomposition/remarks");
    ASSERT_NE(remarks, nullptr);
    EXPECT_GE(remarks->GetSize().y, 300);
    pagetest::Type(remarks, "Well 3, sampled in May");
    pagetest::Leave(remarks);
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks")->GetStringValue(), "Well 3, sampled in May");

    // No ions yet: leaving asks; no stays, yes goes on.
    struct Case
    {
        const char* mode;
        const char* question;
    };
    for (const Case& c : {Case{"INPUT_FULL", "ion concentration is zero"}, Case{"INPUT_ORGANICS", "TOC concentration is zero"}})
    {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(c.mode), true);
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        ChoosePage("Plant design");
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.question)) << pagetest::Record().messages[0];
        EXPECT_EQ(CurrentLabel(), "Feed analysis");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        EXPECT_NE(ChoosePage("Plant design"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Plant design");
    }
    // With a load nothing is asked.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 2.0);
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_TRUE(pagetest::Record().messages.empty());

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_EQ(pagetest::Shown(Field("feedcomposition/remarks")), "Well 3, sampled in May");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Field("INPUT_FULL"))->GetValue());
    EXPECT_TRUE(Screenshot("feed-analysis-remarks"));
    // The window's message list shows the hints: none of the three input pages carries a message
    // line of its own.
    for (const wxString& page : {wxString("Feed analysis"), wxString("Plant design"), wxString("Regeneration sequence")})
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        auto pages = pagetest::FindAll<DetailPage>(CurrentPage());
        if (auto* itself = dynamic_cast<DetailPage*>(CurrentPage()))
            pages.push_back(itself);
        ASSERT_FALSE(pages.empty()) << page;
        for (const DetailPage* shown : pages)
            EXPECT_FALSE(shown->HasMessageArea()) << page;
    }

    // A stored feed of either kind is only looked at: the project stays unchanged.
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL"})
    {
        SCOPED_TRACE(mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(mode), true);
        if (wxString(mode) == "INPUT_ORGANICS")
            Enter("organics value", 4.0);
        for (const wxString& page : kPages)
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        for (const wxString& page : kPages)
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored project opens its feed page with the panel of its input mode, laid out across the
// page's room for the inputs (the other panel hidden); the panel's own controls are laid out too.
TEST_F(BdPages, TheFeedPageOpensWithThePanelOfTheStoredModeLaidOut)
{
    NewProject("BD", "Stored mode");
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL", "INPUT_ORGANICS"})
    {
        SCOPED_TRACE(mode);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(mode), true);
        pagetest::Idle();
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::Idle();
        const bool organics = wxString(mode) == "INPUT_ORGANICS";
        ASSERT_EQ(pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).size(), 1u);
        ASSERT_EQ(pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).size(), 1u);
        FeedCompositionPanel* composition = pagetest::FindAll<FeedCompositionPanel>(CurrentPage()).front();
        OrganicsInputPanel* organicsPanel = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
        EXPECT_EQ(composition->IsShown(), !organics);
        EXPECT_EQ(organicsPanel->IsShown(), organics);
        wxWindow* shown = organics ? static_cast<wxWindow*>(organicsPanel) : composition;
        const wxSize room = shown->GetParent()->GetClientSize();
        EXPECT_EQ(shown->GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(shown->GetSize(), room);
        EXPECT_GE(shown->GetSize().x, shown->GetBestSize().x);
        // The composition keeps room for its compound list and the feed table below it (860
        // pixels): the page scrolls to the table rather than squeezing it.
        if (!organics)
        {
            EXPECT_GE(composition->GetSize().y, composition->FromDIP(860));
        }
        // Its own controls stand where laying it out at its size puts them.
        std::vector<std::pair<wxWindow*, wxRect>> placed;
        for (wxWindow* child : shown->GetChildren())
            if (child->IsShown())
                placed.emplace_back(child, child->GetRect());
        ASSERT_FALSE(placed.empty());
        shown->Layout();
        for (const auto& [child, rect] : placed)
            EXPECT_EQ(child->GetRect(), rect) << child->GetName();
        EXPECT_FALSE(Panel()->IsProjectChanged());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Water's viscosity at 20 degC, the temperature of a new project's feed.
double WaterViscosityAt20()
{
    return MediumViscosityCalculator().CalculateMediumViscosity(
        {"FM_WATER", {1.0, Temperature::Celsius}, {90.0, Temperature::Celsius}, {20.0, Temperature::Celsius}});
}

// A new project and the shipped sample hold a complete medium from their creation: opening them
// and paging through every page and back, in either input mode, changes neither their feed nor
// their results and leaves them unchanged, although each showing or hiding of the organics panel
// stores its medium.
TEST_F(BdPages, OpeningAndPagingThroughANewProjectOrTheSampleChangesNothing)
{
    const double water = WaterViscosityAt20();
    struct Case
    {
        const char* what;
        const char* mode; // a new project's input mode; null: the sample as shipped
    };
    for (const Case& c : {Case{"new project, compounds", "INPUT_FULL"}, Case{"new project, organic load", "INPUT_ORGANICS"},
                          Case{"the sample", nullptr}})
    {
        SCOPED_TRACE(c.what);
        const int id = c.mode ? NewProject({"BD"}, c.what,
                                           [&](Project& p) {
                                               p.FindDetail("project/feed.input.mode")->SetValue(wxString(c.mode));
                                           })
                              : OpenSample("BD");
        ASSERT_NE(id, 0);
        ASSERT_NE(Open(id), nullptr);
        EXPECT_NEAR(Value("feedcomposition/viscosity"), water, 1e-12 * water) << "as created";
        if (c.mode)
        {
            // Designed once on its pages and saved, so that it holds results to keep.
            for (const wxString& page : kPages)
                ASSERT_NE(ChoosePage(page), nullptr) << page;
            ASSERT_TRUE(Save());
            ASSERT_NE(Reopen(), nullptr);
        }
        EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
        // What the feed pages store: the feed and its medium.
        const auto feed = [this] {
            std::vector<wxString> kept;
            for (const wxString& entry : pagetest::StoredForm(*ModuleProject()))
                if (entry.Contains("class=\"feedcomposition\""))
                    kept.push_back(entry);
            return kept;
        };
        const std::vector<wxString> before = feed();
        const std::map<std::string, double> results = Results();
        PageThereAndBack([](const wxString&) {});
        const wxString differences = pagetest::StoredDifferences(before, feed());
        EXPECT_TRUE(differences.empty()) << differences;
        for (const auto& [key, value] : Results())
            EXPECT_NEAR(value, results.at(key), 1e-9 * std::fabs(results.at(key))) << key;
        EXPECT_NEAR(Value("feedcomposition/viscosity"), water, 1e-12 * water) << "after paging";
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Showing the organics panel and hiding it both end with the medium completed from the catalogue
// and stored in the project, whatever stood there before (here a viscosity that is not water's).
TEST_F(BdPages, ShowingOrHidingTheOrganicsPanelStoresItsCompletedMedium)
{
    const double water = WaterViscosityAt20();
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
    };
    for (const Case& c : {Case{"shown", "INPUT_FULL", "INPUT_ORGANICS"}, Case{"hidden", "INPUT_ORGANICS", "INPUT_FULL"}})
    {
        SCOPED_TRACE(c.what);
        NewProject("BD", c.what);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field(c.from), true);
        pagetest::Idle();
        ModuleProject()->FindDetail("feedcomposition/viscosity")->SetValue(5.0);
        pagetest::SetChecked(Field(c.to), true);
        pagetest::Idle();
        OrganicsInputPanel* organics = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
        EXPECT_EQ(organics->IsShown(), wxString(c.to) == "INPUT_ORGANICS");
        EXPECT_NEAR(Value("feedcomposition/viscosity"), water, 1e-12 * water);
        EXPECT_NEAR(organics->GetMedium().viscosity, water, 1e-12 * water);
        // The panel now shown shows the medium stored.
        FeedMediumBox* box = bdfeed::Shown<FeedMediumBox>(CurrentPage());
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(Number(box->FindWindow(FeedMediumBox::ID_VISCOSITY)), water, 5e-4);
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A change of the input mode shows the other panel and marks the project changed, but designs
// nothing: a result stays as it stood until a page that shows results calculates again.
TEST_F(BdPages, AChangeOfTheInputModeCalculatesNothing)
{
    NewProject("BD", "Mode change");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    DetailData* area = ModuleProject()->FindDetail("filter/fa", 1, 1);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->GetDoubleValue(), 0.0);
    constexpr double kUntouched = 12345.0;
    area->SetValue(kUntouched);
    for (const char* mode : {"INPUT_ORGANICS", "INPUT_FULL"})
    {
        SCOPED_TRACE(mode);
        pagetest::SetChecked(Field(mode), true);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("project/feed.input.mode")->GetStringValue(), mode);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(bdfeed::Shown<OrganicsInputPanel>(CurrentPage()) != nullptr, wxString(mode) == "INPUT_ORGANICS");
        EXPECT_EQ(bdfeed::Shown<FeedCompositionPanel>(CurrentPage()) != nullptr, wxString(mode) == "INPUT_FULL");
        EXPECT_DOUBLE_EQ(area->GetDoubleValue(), kUntouched);
    }
    // Nor does an entry in the feed itself: the pages that show the design calculate it.
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    pagetest::Idle();
    Enter("organics value", 7.0);
    EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("feedcomposition/organics.value")->GetDoubleValue(), 7.0);
    EXPECT_DOUBLE_EQ(area->GetDoubleValue(), kUntouched);
    // The plant page designs again when it opens.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NE(ModuleProject()->FindDetail("filter/fa", 1, 1)->GetDoubleValue(), kUntouched);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A feed given by its organic load: the plant page offers only mass capacities, no ionic load
// rows and no conditioning.
TEST_F(BdPages, OrganicsFeedLimitsThePlantPage)
{
    NewProject("BD", "Organics");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ModuleProject()->FindDetail("step/use.conditioning", 1)->SetValue(true);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* units = dynamic_cast<wxChoice*>(Field("compcomp/nk.unit"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetCount(), 2u);
    EXPECT_EQ(units->GetString(0), "g/l");
    EXPECT_EQ(units->GetString(1), "mg/l");
    // A unit the mode does not offer gives way to the first one offered, shown and stored alike.
    EXPECT_EQ(units->GetStringSelection(), "g/l");
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/nk.unit", 1, 1, 1, 1)->GetStringValue(), "g/l");
    EXPECT_EQ(pagetest::Shown(Field("step/rmb.unit")), "BV");
    EXPECT_EQ(ModuleProject()->FindDetail("step/rmb.unit", 1)->GetStringValue(), "BV");
    EXPECT_EQ(Field("compcomp/il"), nullptr);
    EXPECT_EQ(Field("feedcomposition/conc.effluent.meql"), nullptr);
    EXPECT_NE(Field("compcomp/ilg"), nullptr);
    EXPECT_FALSE(Field("step/use.conditioning")->IsEnabled());
    EXPECT_FALSE(ModuleProject()->FindDetail("step/use.conditioning", 1)->GetBoolValue());
    // The cation regenerant of the new project gave way to the first one for an organic load.
    auto* regenerant = dynamic_cast<wxChoice*>(Field("step/rm"));
    ASSERT_NE(regenerant, nullptr);
    ASSERT_GT(regenerant->GetCount(), 0u);
    EXPECT_EQ(regenerant->GetSelection(), 0);
    EXPECT_EQ(ModuleProject()->FindDetail("step/rm", 1)->GetStringValue(), regenerant->GetString(0));
    // The choice keeps its 90 pixels and widens to a name longer than that ("NaCl/NaOH"), so that
    // the chosen regenerant reads whole.
    EXPECT_GE(regenerant->GetSize().x, regenerant->FromDIP(90));
    EXPECT_GE(regenerant->GetSize().x, drop_down::EntriesWidth(regenerant)) << regenerant->GetStringSelection();
    Enter("compcomp/nk", 20.0);
    Enter("project/qbrutto", 20.0);
    EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    EXPECT_TRUE(Screenshot("plant-design-organics"));
    for (const wxString& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    for (const wxString& e : pagetest::Record().messages)
        ADD_FAILURE() << e;
}

} // namespace
