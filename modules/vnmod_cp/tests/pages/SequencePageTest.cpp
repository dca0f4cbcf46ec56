// The condensate polisher's regeneration-sequence page in a real project window.
#include "CpPagesFixture.h"
#include <wx/eventfilter.h>
#include <wx/numformatter.h>

// The mixed bed's tab of the sequence page, with and without the primary cation filter ahead: an
// Enter in an input as it shows stores nothing, marks nothing and keeps the status the cost page
// raised, but still calculates and shows the page again; a changed value is taken, marks the
// project and calculates.
TEST_F(CpPages, MixedBedSequenceEnterChangesOnlyWhatItChanged)
{
    StartPlant("Polisher sequence Enter");
    ASSERT_FALSE(HasFatalFailure());
    pagetest::Record().answer = wxNO;
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary cation filter" : "mixed bed alone");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* use = pagetest::FindByName(CurrentPage(), "use.lead");
        ASSERT_NE(use, nullptr);
        pagetest::SetChecked(use, primary);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue(), primary);
        // The cost page stands higher than the sequence: leaving it keeps its status.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        const long raised = ModuleProject()->GetStatus();
        ASSERT_GT(raised, 4);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        const std::size_t tab = primary ? 2 : 1;
        ASSERT_EQ(book->GetPageText(tab), "Reg. Seq. (Mixbed)");
        book->SetSelection(tab);
        pagetest::Idle();
        DetailPage* bed = Inner(book->GetPage(tab));
        ASSERT_NE(bed, nullptr);
        DetailData* result = ModuleProject()->FindDetail("step/t.serv", 1);
        ASSERT_NE(result, nullptr);
        struct Input
        {
            const char* key;
            int component;
        };
        const Input inputs[] = {{"step/v.bw", -1},     {"step/t.set", -1},     {"step/t.drain", -1},
                                {"step/v.mix", -1},    {"step/t.mix", -1},     {"step/q.fill", -1},
                                {"step/q.fast", -1},   {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
        // The stored message flags are those of the calculation before the last: one calculation
        // brings them up to the messages the pages raised before this one.
        ASSERT_NE(bed->FindField("step/v.bw", 1), nullptr);
        EnterIn(bed->FindField("step/v.bw", 1), wxString(), *result);
        for (const Input& in : inputs)
        {
            SCOPED_TRACE(std::string(in.key) + " " + std::to_string(in.component));
            VtTextCtrl* field = bed->FindField(in.key, 1, in.component);
            ASSERT_NE(field, nullptr);
            ExpectAnUnchangedEnterOnlyCalculates(field, *result);
            // The Enter calculates: a calculation pending from before is pending no more.
            ModuleProject()->SetChanged(true);
            pagetest::PressEnter(field);
            pagetest::Idle();
            EXPECT_FALSE(ModuleProject()->GetChanged());
        }
        // A new settling time is taken and lengthens the regeneration by as much.
        VtTextCtrl* settling = bed->FindField("step/t.set", 1);
        const double before = Value("step/t.set", 1), total = Value("step/t.serv", 1);
        const EnterEffect changed = EnterIn(settling, wxString::Format("%g", before + 10.0), *result);
        EXPECT_TRUE(changed.calculated);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_NEAR(Value("step/t.set", 1), before + 10.0, 1e-9);
        EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
        EXPECT_NEAR(Number(settling), before + 10.0, 1e-9);
        // A changed value puts the later pages back to the sequence.
        EXPECT_EQ(ModuleProject()->GetStatus(), 4);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page is made of several tabs: the mixed bed's tab, built after the first one has
// raised the project's status, still takes the defaults of the project's first opening (the
// cycle rinse at the gross flow for the catalogue's time, the catalogue's sequence times);
// opened again, the page keeps what the engineer changed.
TEST_F(CpPages, FirstOpeningOfTheSequencePageSetsTheMixedBedDefaults)
{
    NewProject("CP", "Polisher first opening");
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    wxWindow* cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
    ASSERT_NE(cycle, nullptr);
    pagetest::SetChecked(cycle, true);
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_TRUE(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    auto setting = [](const char* name) {
        const DetailData d = Settings::GetSetting("CP", name, "-", "-", "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    const double cycleTime = setting("t.cyc.init");
    ASSERT_GT(cycleTime, 0.0);
    ModuleProject()->FindDetail("step/q.cyc", 1)->SetValue(1.0);
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(1.0);
    const char* times[][2] = {{"step/t.drain", "t.drain.init"}, {"step/v.mix", "v.mix.init"},
                              {"step/t.mix", "t.mix.init"}};
    for (const auto& [key, name] : times)
        ModuleProject()->FindDetail(key, 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/q.cyc", 1), 200.0, 1e-9);
    EXPECT_NEAR(Value("step/t.cyc", 1), cycleTime, 1e-9);
    // A time the catalogue gives is taken; one it lacks leaves the stored value.
    for (const auto& [key, name] : times)
        EXPECT_NEAR(Value(key, 1), std::isnan(setting(name)) ? 0.0 : setting(name), 1e-9) << key;
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(12.0);
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(3.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/t.cyc", 1), 12.0, 1e-9);
    EXPECT_NEAR(Value("step/t.mix", 1), 3.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The first opening of the sequence page completes the primary filter's settling time: one not
// above 0 takes the catalogue's, a positive one stays; a later opening changes nothing.
TEST_F(CpPages, FirstOpeningOfTheSequencePageCompletesThePrimarySettlingTime)
{
    const DetailData setting = Settings::GetSetting("CP", "t.set.init", "-", "-", "-");
    ASSERT_TRUE(setting.IsOk());
    const double initial = setting.GetDoubleValue();
    ASSERT_GT(initial, 0.0);
    const struct
    {
        double stored, expected;
    } cases[] = {{0.0, initial}, {-2.0, initial}, {7.0, 7.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        NewProject("CP", "Polisher primary settling");
        EnterCondensate();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
        DetailData* settling = ModuleProject()->FindDetail("step/t.set", 2);
        ASSERT_NE(settling, nullptr);
        settling->SetValue(c.stored);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_NEAR(Value("step/t.set", 2), c.expected, 1e-9);
        settling->SetValue(0.0);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(Value("step/t.set", 2), 0.0);
        ASSERT_TRUE(Close(wxNO));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Opening the sequence page designs the plant with what the page completed and shows the result;
// the plant's service and waste water are those of both steps. So does every later opening.
TEST_F(CpPages, OpeningTheSequencePageDesignsThePlantAndShowsBothStepsWater)
{
    NewProject("CP", "Polisher sequence opening");
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    for (const bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first opening" : "later opening");
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        // Figures no design gives: what the page shows must be the design's. The first opening
        // also gives the bed its filling rate.
        if (first)
            ModuleProject()->FindDetail("step/q.fill", 1)->SetValue(0.0);
        for (const char* key : {"step/vol.serv", "step/vol.waste", "step/vol.fill"})
            ModuleProject()->FindDetail(key, 1)->SetValue(-77.0);
        for (const char* key : {"project/vol.serv.all", "project/vol.waste.all"})
            ModuleProject()->FindDetail(key)->SetValue(-99.0);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        EXPECT_GT(Value("step/q.fill", 1), 0.0);
        for (const char* key : {"step/vol.serv", "step/vol.waste", "step/vol.fill"})
            EXPECT_GT(Value(key, 1), 0.0) << key;
        EXPECT_NEAR(Value("project/vol.serv.all"), Value("step/vol.serv", 1) + Value("step/vol.serv", 2), 1e-9);
        EXPECT_NEAR(Value("project/vol.waste.all"), Value("step/vol.waste", 1) + Value("step/vol.waste", 2), 1e-9);
        const auto fill = pagetest::FindAllNamed<VtTextCtrl>(page, "step/vol.fill");
        ASSERT_EQ(fill.size(), 1u);
        VtTextCtrl* shown = fill.front();
        EXPECT_FALSE(pagetest::Shown(shown).StartsWith("-")) << pagetest::Shown(shown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The cycle-rinse switch takes the primary filter in use with the bed at once, before any design
// runs; a primary filter out of use keeps its own switch until a design follows.
TEST_F(CpPages, CycleRinseSwitchReachesThePrimaryFilterInUseAtOnce)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const struct
    {
        const char* what;
        bool primaryUsed;
    } cases[] = {{"primary filter in use", true}, {"primary filter out of use", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* use = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "use.lead"));
        ASSERT_NE(use, nullptr);
        if (use->GetValue() != c.primaryUsed)
            pagetest::SetChecked(use, c.primaryUsed);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue(), c.primaryUsed);
        auto* cycle = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "cyclerinse"));
        ASSERT_NE(cycle, nullptr);
        const bool before = PrimaryDetail("step/cyclerinse")->GetBoolValue();
        const bool on = !cycle->GetValue();
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(PrimaryDetail("step/cyclerinse")->GetBoolValue(), c.primaryUsed ? on : before);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page's tabs stand flush with its left edge. The primary filter's sequence inputs
// show the decimals of their table, trailing zeros included, as the results beside them do: 5 m/h
// typed reads "5.00".
TEST_F(CpPages, PrimarySequenceInputsKeepTheDecimalsOfTheirTable)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    // The tabs fill the page on a border of 3 pixels above, right and below.
    wxSizerItem* item = book->GetContainingSizer() ? book->GetContainingSizer()->GetItem(book) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 3);
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    struct Input
    {
        const char* key;
        int component;
        const char* typed;
        const char* shown;
    };
    for (const Input& in : {Input{"stepcomp/v.in1", 1, "5", "5.00"}, Input{"step/v.bw", -1, "9", "9.00"},
                            Input{"step/v.fast", -1, "12", "12.00"}})
    {
        SCOPED_TRACE(in.key);
        VtTextCtrl* field = sequence->FindField(in.key, 2, in.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, in.typed);
        pagetest::Idle();
        field = Inner(book->GetPage(1))->FindField(in.key, 2, in.component);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::Shown(field), in.shown);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The primary filter's sequence: an Enter in an input as it shows calculates and shows it again,
// but marks nothing and keeps the status and the highest status the project reached; a changed
// value marks the project, sets the status to the sequence's level and keeps the highest status.
TEST_F(CpPages, PrimarySequenceEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    VtTextCtrl* backwash = sequence->FindField("step/t.bw", 2);
    ASSERT_NE(backwash, nullptr);
    DetailData* result = ModuleProject()->FindDetail("step/vol.bw", 2);
    ASSERT_NE(result, nullptr);
    ExpectAnUnchangedEnterOnlyCalculates(backwash, *result);
    // The Enter calculates: a calculation pending from before is pending no more.
    ModuleProject()->SetChanged(true);
    pagetest::PressEnter(backwash);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->GetChanged());
    EXPECT_EQ(ModuleProject()->GetStatus(), status);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    const EnterEffect changed = EnterIn(backwash, wxString::Format("%g", Number(backwash) + 5.0), *result);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_TRUE(changed.calculated);
    EXPECT_LT(ModuleProject()->GetStatus(), status);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

namespace {

// The size events of every tab of a notebook that is a page wrapper, and of the page it holds,
// each with the size the page's contents would fit it to then.
class TabSizeEvents : public wxEventFilter
{
public:
    TabSizeEvents() { wxEvtHandler::AddFilter(this); }
    ~TabSizeEvents() override { wxEvtHandler::RemoveFilter(this); }
    TabSizeEvents(const TabSizeEvents&) = delete;
    TabSizeEvents& operator=(const TabSizeEvents&) = delete;

    struct Seen
    {
        const wxWindow* window;
        wxSize size, fitted;
    };
    std::vector<Seen> seen;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SIZE)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* tab = dynamic_cast<DetailPageWrapper*>(window);
        if (!tab && window)
            tab = dynamic_cast<DetailPageWrapper*>(window->GetParent());
        if (tab && dynamic_cast<wxNotebook*>(tab->GetParent()) && (window == tab || window == tab->GetPage()))
        {
            wxSizer* sizer = window->GetSizer();
            seen.push_back({window, static_cast<wxSizeEvent&>(event).GetSize(),
                            sizer && window != tab ? sizer->ComputeFittingWindowSize(window) : wxDefaultSize});
        }
        return Event_Skip;
    }
};

std::vector<wxRect> PlacesUnder(wxWindow* root)
{
    std::vector<wxRect> places;
    std::vector<wxWindow*> open(root->GetChildren().begin(), root->GetChildren().end());
    while (!open.empty())
    {
        wxWindow* window = open.back();
        open.pop_back();
        places.push_back(window->GetRect());
        open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
    return places;
}

} // namespace

// Every tab of the sequence page, with and without the primary cation filter: each tab fills the
// notebook's page area, the page it holds fills the tab, scrolls over what its contents ask for,
// shows a scroll bar exactly where they reach beyond what it shows, and every window on it stands
// where laying it out afresh puts it. From its making on, a tab and its page are given no size but
// the tab's area (or, for the page, the size its contents fit it to): no size it never shows.
TEST_F(CpPages, EveryTabOfTheSequencePageFillsItsAreaAndIsGivenNoOtherSize)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without");
        ASSERT_NE(OpenSample("CP"), 0);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        TabSizeEvents events;
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        wxNotebook* tabs = nullptr;
        pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) {
            if (!tabs)
                tabs = dynamic_cast<wxNotebook*>(w);
        });
        ASSERT_NE(tabs, nullptr);
        std::size_t wrappers = 0;
        for (std::size_t i = 0; i < tabs->GetPageCount(); ++i)
        {
            tabs->SetSelection(i);
            // The toolkit hands the chosen tab its area when it next lays the window out.
            ASSERT_TRUE(pagetest::LayOutUntilShownAtItsSize(tabs->GetPage(i)));
            SCOPED_TRACE(tabs->GetPageText(i).utf8_string());
            wxWindow* tab = tabs->GetPage(i);
            const wxSize area = tab->GetSize();
            for (std::size_t j = 0; j < tabs->GetPageCount(); ++j)
                EXPECT_EQ(tabs->GetPage(j)->GetSize(), area) << "tab " << j << " fills the same area";
            auto* wrapper = dynamic_cast<DetailPageWrapper*>(tab);
            if (!wrapper || !wrapper->GetPage())
                continue;
            ++wrappers;
            ModulePanelBase* page = wrapper->GetPage();
            EXPECT_EQ(page->GetSize(), wrapper->GetClientSize()) << "the page fills its tab";
            // The cation step's sequence scrolls in a window of its own standing 3 pixels in from
            // the page; every other page scrolls itself.
            wxWindow* scroller = page;
            if (tabs->GetPageText(i) == "Reg. Seq. (Cation step)")
            {
                wxScrolledWindow* inset = nullptr;
                for (wxWindow* child : page->GetChildren())
                    if (!inset)
                        inset = dynamic_cast<wxScrolledWindow*>(child);
                ASSERT_NE(inset, nullptr) << "the cation step's sequence scrolls in a window on its page";
                EXPECT_EQ(inset->GetPosition(), wxPoint(3, 3));
                EXPECT_EQ(inset->GetSize(), page->GetClientSize() - wxSize(6, 6));
                EXPECT_EQ(page->GetVirtualSize(), page->GetClientSize()) << "the page itself does not scroll";
                scroller = inset;
            }
            ASSERT_NE(scroller->GetSizer(), nullptr);
            const wxSize contents = scroller->GetSizer()->GetMinSize();
            const wxSize shown = scroller->GetSize(), client = scroller->GetClientSize();
            EXPECT_EQ(client.x < shown.x, contents.y > client.y) << "vertical scroll bar";
            EXPECT_EQ(client.y < shown.y, contents.x > client.x) << "horizontal scroll bar";
            const std::vector<wxRect> standing = PlacesUnder(page);
            const wxSize virtualSize = scroller->GetVirtualSize();
            scroller->FitInside();
            scroller->Layout();
            EXPECT_EQ(scroller->GetVirtualSize(), virtualSize);
            EXPECT_TRUE(PlacesUnder(page) == standing) << "a window stands where a fresh layout does not put it";
            for (const TabSizeEvents::Seen& seen : events.seen)
            {
                if (seen.window == tab)
                {
                    EXPECT_EQ(seen.size, area) << "the tab given a size it never shows";
                }
                if (seen.window == page)
                {
                    const wxSize at = page->GetSize();
                    EXPECT_TRUE(seen.size == at || seen.size == seen.fitted)
                        << "the page given " << seen.size.x << "x" << seen.size.y << ", shown at " << at.x << "x"
                        << at.y << ", its contents fitted to " << seen.fitted.x << "x" << seen.fitted.y;
                }
            }
        }
        EXPECT_EQ(wrappers, primary ? 3u : 2u);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The regeneration parameters' table gives every cell a border of 3 on the sides its kind has:
// row labels above and to the right (the three volume rows also to the left), units above and to
// the right, spacers all round; a value above, the primary resin's also at both sides and the
// anion resin's also to the left (both sides in the dilution rows, where it stands alone); the
// dilution boxes centred, each field above and to the right; the dilution heads sharing a box
// across their column, above and to the left; resin and regenerant texts filling their column.
TEST_F(CpPages, RegenerationParameterCellsHaveTheirBordersOnTheirOwnSides)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without");
        ASSERT_NE(OpenSample("CP"), 0);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        VtPanel* page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        DetailPage* tab = Inner(book->GetPage(0));
        ASSERT_NE(tab, nullptr);
        wxWindow* resinType = pagetest::FindByLabel(tab, "Resin type");
        ASSERT_NE(resinType, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(resinType->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->GetCols(), primary ? 5 : 4);
        const int sac = primary ? 3 : 2, sba = sac + 1;
        const auto cell = [&](int row, int column) { return grid->GetItem(static_cast<size_t>((row - 1) * grid->GetCols() + column)); };
        const struct
        {
            const char* name;
            int row, column; // column 2 is the primary resin's where the plant has it
            bool needsPrimary;
            int flags; // sides, expansion and alignment
        } cases[] = {
            {"label, resin type", 1, 0, false, wxTOP | wxRIGHT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL},
            {"label, volume", 2, 0, false, wxTOP | wxRIGHT | wxLEFT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL},
            {"label, amount", 9, 0, false, wxTOP | wxRIGHT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL},
            {"label, volume as applied", 11, 0, false,
             wxTOP | wxRIGHT | wxLEFT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL},
            {"unit, volume", 2, 1, false, wxTOP | wxRIGHT | wxALIGN_CENTER_VERTICAL},
            {"no unit, resin type", 1, 1, false, wxALL | wxALIGN_CENTER},
            {"spacer before the heads", 6, 0, false, wxALL | wxALIGN_CENTER},
            {"primary resin name", 1, 2, true, wxTOP | wxLEFT | wxRIGHT | wxEXPAND},
            {"primary volume", 2, 2, true, wxTOP | wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL},
            {"primary heads", 6, 2, true, wxLEFT | wxRIGHT | wxEXPAND},
            {"primary dilutions", 7, 2, true, wxLEFT | wxRIGHT | wxALIGN_CENTER},
            {"cation resin name", 1, sac, false, wxTOP | wxEXPAND},
            {"cation regenerant", 3, sac, false, wxTOP | wxEXPAND},
            {"cation volume", 2, sac, false, wxTOP | wxALIGN_CENTER_VERTICAL},
            {"cation heads", 6, sac, false, wxRIGHT | wxEXPAND},
            {"cation dilutions", 10, sac, false, wxRIGHT | wxALIGN_CENTER},
            {"anion resin name", 1, sba, false, wxTOP | wxLEFT | wxEXPAND},
            {"anion consumption", 4, sba, false, wxTOP | wxLEFT | wxALIGN_CENTER_VERTICAL},
            {"anion heads' place", 6, sba, false, wxALL | wxALIGN_CENTER},
            {"anion first dilution", 7, sba, false, wxTOP | wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL},
            {"anion volume applied", 11, sba, false, wxTOP | wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL},
        };
        for (const auto& c : cases)
        {
            if (c.needsPrimary && !primary)
                continue;
            SCOPED_TRACE(c.name);
            wxSizerItem* item = cell(c.row, c.column);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag(), c.flags);
            EXPECT_EQ(item->GetBorder(), 3);
        }
        // The anion resin's texts share the width of its name, at least 110 pixels; the others are
        // of the toolkit's width.
        for (const int row : {1, 3})
            for (int column = 2; column <= sba; ++column)
            {
                SCOPED_TRACE(testing::Message() << "text of row " << row << ", column " << column);
                wxWindow* text = cell(row, column)->GetWindow();
                ASSERT_NE(text, nullptr);
                if (column == sba)
                    EXPECT_GE(text->GetMinSize().x, text->FromDIP(110));
                else
                    EXPECT_EQ(text->GetMinSize().x, wxDefaultCoord);
            }
        // Inside a dilution box each field stands above and to the right; inside a heads box each
        // head takes its share, above and to the left.
        const struct
        {
            const char* name;
            int row, proportion, flags;
        } inner[] = {{"dilutions", 8, 0, wxTOP | wxRIGHT | wxALIGN_CENTER_VERTICAL},
                     {"heads", 6, 1, wxTOP | wxLEFT | wxALIGN_CENTER_VERTICAL}};
        for (const auto& i : inner)
        {
            SCOPED_TRACE(i.name);
            wxSizer* box = cell(i.row, sac)->GetSizer();
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->GetItemCount(), 2u);
            for (wxSizerItem* item : box->GetChildren())
            {
                EXPECT_EQ(item->GetProportion(), i.proportion);
                EXPECT_EQ(item->GetFlag(), i.flags);
                EXPECT_EQ(item->GetBorder(), 3);
            }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The regeneration-parameter table and the primary filter's sequence box stand 6 pixels in from
// their tab's scrolled area on every side: 3 for the panel they stand on, 3 of their own.
TEST_F(CpPages, ParameterAndPrimarySequenceTablesStandSixPixelsIn)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    for (std::size_t tab : {std::size_t{0}, std::size_t{1}})
    {
        SCOPED_TRACE(book->GetPageText(tab).utf8_string());
        DetailPage* page = Inner(book->GetPage(tab));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetSizer(), nullptr);
        // The scrolled area is the page's own, or (the primary filter's sequence) a window on it;
        // from there the first item of each sizer down to the table, panel and box alike.
        wxWindow* area = page;
        if (wxWindow* first = page->GetSizer()->GetItem(std::size_t{0})->GetWindow();
            dynamic_cast<wxScrolledWindow*>(first))
            area = first;
        int inset = 0;
        wxSizerItem* item = area->GetSizer()->GetItem(std::size_t{0});
        while (item)
        {
            EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
            inset += item->GetBorder();
            wxWindow* panel = item->GetWindow();
            if (!panel || !panel->GetSizer())
                break;
            item = panel->GetSizer()->GetItem(std::size_t{0});
        }
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsSizer()) << "the table's box";
        EXPECT_EQ(inset, 6);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// On the regeneration-parameter tab every figure and the resin and regenerant texts are rich text;
// on the primary filter's sequence tab every figure is right-aligned rich text.
TEST_F(CpPages, ParameterAndPrimarySequenceFieldsAreRichText)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    for (std::size_t tab : {std::size_t{0}, std::size_t{1}})
    {
        SCOPED_TRACE(book->GetPageText(tab).utf8_string());
        DetailPage* page = Inner(book->GetPage(tab));
        ASSERT_NE(page, nullptr);
        int texts = 0, figures = 0;
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(page))
        {
            const bool figure = dynamic_cast<VtTextCtrl*>(field) != nullptr;
            // The primary resin's name under its type is a plain field.
            if (!figure && (tab == 1 || field->GetName() == "primary.konz.d"))
                continue;
            SCOPED_TRACE(field->GetName().utf8_string());
            ++(figure ? figures : texts);
            EXPECT_TRUE(field->HasFlag(wxTE_RICH2));
            if (figure)
            {
                EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
            }
        }
        EXPECT_GT(figures, 20);
        EXPECT_EQ(texts > 0, tab == 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The primary filter's resin type heads its sequence as the project stores it; once the
// language changes it reads in the catalogue's words, and back again.
TEST_F(CpPages, PrimaryResinTypeStandsAsStoredAndReadsInTheLanguageChosen)
{
    ASSERT_NE(SamplesPrimarySequenceTab(), nullptr);
    DetailData* type = ModuleProject()->FindDetail("compcomp/resin.type", 2, 1, 1, 1);
    ASSERT_NE(type, nullptr);
    type->SetValue(wxString("Cation"));
    // The page is built anew with the stored type.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* language;
        const char* shown;
    };
    for (const Case& c : {Case{"", "Cation"}, Case{"de", "Kation"}, Case{"en", "Cation"}})
    {
        SCOPED_TRACE(*c.language ? c.language : "as built");
        if (*c.language)
            SwitchLanguage(c.language);
        const auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_FALSE(books.empty());
        ASSERT_GT(books.front()->GetPageCount(), 1u);
        std::vector<wxString> labels;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(books.front()->GetPage(1)))
            labels.push_back(label->GetLabel());
        const wxString other = wxString(c.shown) == "Cation" ? "Kation" : "Cation";
        EXPECT_EQ(std::count(labels.begin(), labels.end(), wxString(c.shown)), 1);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), other), 0);
    }
    EXPECT_EQ(type->GetStringValue(), "Cation");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The regeneration-parameter tab shows a resin volume to six significant digits in the primary
// filter's column and in whole litres in the bed's, with the decimal separator of the language
// chosen; after a switch of the unit system its unit labels read the new system's units and
// every figure is converted, and back again.
TEST_F(CpPages, RegenerationParameterTabFormatsAndUnitsFollowLanguageAndUnitSystem)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    book->SetSelection(0);
    pagetest::Idle();
    DetailPage* table = Inner(book->GetPage(0));
    ASSERT_NE(table, nullptr);
    struct Shown
    {
        const char* key;
        int step, component;
        double stored;
        const char* english;
    };
    const Shown shown[] = {{"compcomp/vol", 2, 1, 1234.56, "1234.56"},     {"compcomp/vol", 1, 1, 1234.56, "1235"},
                           {"compcomp/vol", 1, 2, 1234.44, "1234"},        {"stepcomp/rmb", 2, 1, 87.654321, "87.6543"},
                           {"stepcomp/konz.a1", 1, 2, 4.5, "4.5"},         {"stepcomp/vol.d1", 1, 1, 963.5, "964"},
                           {"stepcomp/vol.a2", 2, 1, 0.0, "0"},            {"stepcomp/rb1", 1, 1, 332.25, "332.25"}};
    for (const char* language : {"de", "en"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        for (const Shown& s : shown)
            ASSERT_TRUE(Store(s.key, s.step, s.component, s.stored)) << s.key;
        table->TransferDetailsToWindow();
        pagetest::Idle();
        const wxString separator = wxNumberFormatter::GetDecimalSeparator();
        for (const Shown& s : shown)
        {
            SCOPED_TRACE(std::string(s.key) + " step " + std::to_string(s.step) + " component " +
                         std::to_string(s.component));
            VtTextCtrl* field = table->FindField(s.key, s.step, s.component);
            ASSERT_NE(field, nullptr);
            wxString expected(s.english);
            expected.Replace(".", separator);
            EXPECT_EQ(pagetest::Shown(field), expected);
        }
    }

    // Each unit label of the table, by its unit, and how many rows carry it.
    const std::pair<const char*, int> units[] = {{"l", 3}, {"g/l", 1}, {"kg 100%", 1}};
    auto labelled = [&](const wxString& text) {
        int n = 0;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(book->GetPage(0)))
            n += label->GetLabel() == text ? 1 : 0;
        return n;
    };
    const double volume = Primary("compcomp/vol"), amount = Value("stepcomp/rb1", 1, -1, -1, 1);
    for (const char* system : {"us", "iso"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        pagetest::Idle();
        for (const auto& [unit, rows] : units)
        {
            const wxString text = wxString::FromUTF8(UnitSystemManager::GetUnit(std::string(unit), system, true));
            ASSERT_FALSE(text.empty()) << unit;
            EXPECT_EQ(labelled(text), rows) << unit << " shown as " << text;
        }
        const double shownVolume = UnitSystemManager::FromISO(std::string("l"), system, volume);
        const double shownAmount = UnitSystemManager::FromISO(std::string("kg 100%"), system, amount);
        EXPECT_NEAR(Number(table->FindField("compcomp/vol", 2, 1)), shownVolume, 1e-5 * shownVolume);
        EXPECT_NEAR(Number(table->FindField("stepcomp/rb1", 1, 1)), shownAmount, 1e-5 * shownAmount);
    }
    EXPECT_EQ(labelled(wxString::FromUTF8(UnitSystemManager::GetUnit(std::string("l"), "us", true))), 0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
