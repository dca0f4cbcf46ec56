// The closed-circuit water analysis page: a refused check, the scaling estimate's inputs and
// section, the blend page while there is one feed or more, the library buttons and the sampling
// date, water type and comment.

#include "VoziAnalysisFixture.h"

namespace {

using namespace vozi_analysis;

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
