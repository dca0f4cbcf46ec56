// The mixed bed's filter dimensioning pages of every kind in a real project window: rows, limits,
// colours, manual capacities and the layout of the grid.
#include "MbPagesFixture.h"

#include <vncommon/messages/MBMessages.h>

#include <functional>

// Operating capacities stated by hand on the filter page: kept as the given capacities, kept
// when the page is opened again, given up only when "Manual input" is cleared.
TEST_F(MbPages, ManualOperatingCapacitiesAreKeptUntilCleared)
{
    NewProject("MB", "Mixed bed manual capacities");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    const double designed = Value("compcomp/nk", 1, 1, 1, 1);
    ASSERT_GT(designed, 0.0);
    EXPECT_FALSE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());
    wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 2), 1.0);
    VtTextCtrl* cation = Page()->FindField("compcomp/nk", 1, 1);
    ASSERT_NE(cation, nullptr);
    EXPECT_TRUE(cation->IsEnabled());
    EXPECT_TRUE(cation->IsEditable());
    pagetest::TypeAndEnter(cation, "0.9");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 0.9, 1e-9);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), 0.9, 1e-9);
    // The anion capacity, not typed, stays the design's.
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 2), 0.0);
    Screenshot("filter-dimensioning-manual-capacities");

    // The capacity is stated on the filter page alone; the resins page's safety factors are
    // not in play.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Page()->FindField("compcomp/nk.init", 1, 1), nullptr);
    EXPECT_FALSE(Page()->FindField("compcomp/sf", 1, 1)->IsEnabled());
    // Opening the filter page again keeps the engineer's capacity.
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 0.9, 1e-9);
    EXPECT_NEAR(Number(Page()->FindField("compcomp/nk", 1, 1)), 0.9, 1e-6);

    // Cleared: the design's capacities again, fields read-only.
    manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, false);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), designed, 1e-9);
    EXPECT_FALSE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());

    // A rental unit's one charge takes a stated capacity the same way. Its capacity field is a
    // result like the rest of the grid, read-only and in the results' colour, never greyed out;
    // it opens for typing while "Manual input" is ticked.
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // The unit's grid stands unframed; the plant's figures are the page's one box.
    for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(CurrentPage()))
        if (b->IsShown())
        {
            EXPECT_EQ(b->GetLabel(), "Project specification");
        }
    const wxColour resultColour = Page()->FindField("compcomp/ik", 1, 1)->GetBackgroundColour();
    auto expectResultLook = [&](const char* when) {
        VtTextCtrl* capacity = Page()->FindField("compcomp/nk", 1, 1);
        ASSERT_NE(capacity, nullptr) << when;
        EXPECT_TRUE(capacity->IsEnabled()) << when;
        EXPECT_FALSE(capacity->IsEditable()) << when;
        EXPECT_EQ(capacity->GetBackgroundColour(), resultColour) << when;
    };
    expectResultLook("unticked");
    manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    ASSERT_TRUE(Page()->FindField("compcomp/nk", 1, 1)->IsEnabled());
    EXPECT_TRUE(Page()->FindField("compcomp/nk", 1, 1)->IsEditable());
    pagetest::TypeAndEnter(Page()->FindField("compcomp/nk", 1, 1), "1.2");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 1.2, 1e-9);
    Screenshot("filter-dimensioning-rental-unit-manual-capacity");
    pagetest::SetChecked(manual, false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    expectResultLook("cleared again");
    Screenshot("filter-dimensioning-rental-unit-capacity-read-only");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Unticked, "Manual input" means the design's capacities: a capacity stated before (a project
// stored with one, or one left from manual mode) is given up when the filter page opens, on a
// design and on a rental unit alike, and the page shows what the design gives.
TEST_F(MbPages, ManualInputOffGivesTheCalculatedCapacityWhateverWasStatedBefore)
{
    for (const char* kind : {"MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        NewProject("MB", wxString("Capacity given before ") + kind);
        EnterFeed();
        pagetest::Record().answer = wxNO;
        if (wxString(kind) != "MB")
            ChooseKind(kind);
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        ASSERT_FALSE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
        const double designed = Value("compcomp/nk", 1, 1, 1, 1);
        ASSERT_GT(designed, 0.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ModuleProject()->FindDetail("compcomp/nk.init", 1, 1, 1, 1)->SetValue(designed * 1.7);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
        EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), designed, 1e-9);
        EXPECT_NEAR(Number(Page()->FindField("compcomp/nk", 1, 1)), designed, 1e-3 * designed);
        VtTextCtrl* capacity = Page()->FindField("compcomp/nk", 1, 1);
        EXPECT_FALSE(capacity->IsEnabled() && capacity->IsEditable()) << "nothing can be typed";
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter pages of the three kinds make "Manual input", the capacities that may be stated by
// hand and a rental unit's inner diameter with their window ids. Outside manual mode every
// capacity is a result like the others (read-only, in the results' colour, not greyed out);
// ticked, it opens for typing.
TEST_F(MbPages, FilterPagesNumberTheirManualCapacitiesAndShowThemAsResultsUntilTicked)
{
    NewProject("MB", "Mixed bed filter window ids");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    struct Numbered
    {
        int id;
        const char* key; // null: the "Manual input" box
        int component;
    };
    struct Kind
    {
        const char* kind;
        std::vector<Numbered> numbered;
        std::vector<int> absent;
    };
    const std::vector<Numbered> bed = {{10505, nullptr, -1},
                                       {10506, "compcomp/nk", 1},
                                       {10507, "compcomp/nk", 2},
                                       {10508, "compcomp/nk.a3sio2", 2},
                                       {10509, "compcomp/nk.sio2", 2}};
    const Kind kinds[] = {
        {"MB", bed, {10102}},
        {"MBCHECK", bed, {10102}},
        {"RTUMB", {{10505, nullptr, -1}, {10506, "compcomp/nk", 1}, {10102, "filter/d", -1}}, {10507, 10508, 10509}},
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        // A check has nothing to rate until its volumes are given (the kind's first design says so).
        pagetest::Record().Clear();
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        for (const Numbered& n : k.numbered)
        {
            wxWindow* expected = n.key ? static_cast<wxWindow*>(Page()->FindField(n.key, 1, n.component))
                                       : pagetest::FindByName(CurrentPage(), "manual.input");
            ASSERT_NE(expected, nullptr) << n.id;
            EXPECT_EQ(pagetest::FindById(CurrentPage(), n.id), expected) << n.id;
        }
        for (int id : k.absent)
            EXPECT_EQ(pagetest::FindById(CurrentPage(), id), nullptr) << id;
        const wxColour resultColour = Page()->FindField("compcomp/ik", 1, 1)->GetBackgroundColour();
        std::vector<VtTextCtrl*> capacities;
        for (const Numbered& n : k.numbered)
            if (n.key && wxString(n.key).StartsWith("compcomp/nk"))
                capacities.push_back(Page()->FindField(n.key, 1, n.component));
        for (VtTextCtrl* capacity : capacities)
        {
            SCOPED_TRACE(capacity->GetId());
            EXPECT_TRUE(capacity->IsEnabled());
            EXPECT_FALSE(capacity->IsEditable());
            EXPECT_EQ(capacity->GetBackgroundColour(), resultColour);
        }
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10505), true);
        pagetest::Idle();
        for (const Numbered& n : k.numbered)
            if (n.key && wxString(n.key).StartsWith("compcomp/nk"))
            {
                VtTextCtrl* capacity = Page()->FindField(n.key, 1, n.component);
                EXPECT_TRUE(capacity->IsEnabled() && capacity->IsEditable()) << n.id;
                EXPECT_NE(capacity->GetBackgroundColour(), resultColour) << n.id;
            }
        Screenshot(("filter-dimensioning-manual-ids-" + wxString(k.kind).Lower()).ToStdString());
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10505), false);
        pagetest::Idle();
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Out of manual mode the page gives up the stated capacity of every capacity field it has, when it
// opens and when "Manual input" is cleared; on opening, the silica capacities stated for an SBA
// resin are left alone while the page has no rows for them. Clearing "Manual input" gives up every
// stated capacity, those without rows too.
TEST_F(MbPages, ManualCapacitiesWithoutAFieldAreLeftAlone)
{
    NewProject("MB", "Mixed bed silica capacities");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const char* const silica[] = {"compcomp/nk.a3sio2.init", "compcomp/nk.sio2.init"};
    for (const bool rows : {false, true})
    {
        SCOPED_TRACE(rows ? "silica rows" : "no silica rows");
        ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
        ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(rows);
        ModuleProject()->FindDetail("compcomp/nk.init", 1, 1, 1, 1)->SetValue(0.9);
        for (const char* key : silica)
            ModuleProject()->FindDetail(key, 1, 1, 1, 2)->SetValue(0.5);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_EQ(Page()->FindField("compcomp/nk.sio2", 1, 2) != nullptr, rows);
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
        for (const char* key : silica)
            EXPECT_DOUBLE_EQ(Value(key, 1, 1, 1, 2), rows ? 0.0 : 0.5) << key << " on opening";

        // Ticked and cleared again: every stated capacity is given up.
        for (const char* key : silica)
            ModuleProject()->FindDetail(key, 1, 1, 1, 2)->SetValue(0.5);
        wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
        ASSERT_NE(manual, nullptr);
        pagetest::SetChecked(manual, true);
        pagetest::Idle();
        pagetest::SetChecked(manual, false);
        pagetest::Idle();
        for (const char* key : silica)
            EXPECT_DOUBLE_EQ(Value(key, 1, 1, 1, 2), 0.0) << key << " when cleared";
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Silica capacities typed in manual mode, whose rows are hidden by the time "Manual input" is
// cleared, must not come back into the design when the silica capacity is asked for again with
// manual input off: the design then uses its own capacities, for a new bed and for a check.
TEST_F(MbPages, SilicaCapacitiesTypedByHandAreGivenUpWhenManualInputIsCleared)
{
    NewProject("MB", "Mixed bed silica typed by hand");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    auto useSilica = [&](bool on) {
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* box = pagetest::FindByName(CurrentPage(), "use.sio2");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, on);
        pagetest::Idle();
    };
    auto manualInput = [&](bool on) {
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        wxWindow* box = pagetest::FindByName(CurrentPage(), "manual.input");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, on);
        pagetest::Idle();
    };
    struct Silica
    {
        const char* shown;
        const char* given;
        double calculated = 0.0;
    };
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    for (const char* kind : {"MB", "MBCHECK"})
    {
        SCOPED_TRACE(kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != kind)
            ASSERT_NE(ResinsPageOfKind(kind), nullptr);
        Silica silica[] = {{"compcomp/nk.a3sio2", "compcomp/nk.a3sio2.init"},
                           {"compcomp/nk.sio2", "compcomp/nk.sio2.init"}};
        useSilica(true);
        manualInput(true);
        // Ticked, nothing typed yet: the design's own silica capacities; then one typed per field.
        for (Silica& s : silica)
        {
            s.calculated = Value(s.shown, 1, 1, 1, 2);
            ASSERT_GT(s.calculated, 0.0) << s.shown;
        }
        for (const Silica& s : silica)
        {
            VtTextCtrl* field = Page()->FindField(s.shown, 1, 2);
            ASSERT_NE(field, nullptr) << s.shown;
            pagetest::TypeAndEnter(field, wxString::FromCDouble(s.calculated * 3.0, 6));
            pagetest::Idle();
            ASSERT_GT(Value(s.given, 1, 1, 1, 2), 0.0) << s.given;
        }
        useSilica(false);
        manualInput(false); // the page now has no silica rows
        ASSERT_EQ(Page()->FindField("compcomp/nk.sio2", 1, 2), nullptr);
        useSilica(true); // calculated on the resins page, the filter page not opened again

        for (const Silica& s : silica)
        {
            EXPECT_DOUBLE_EQ(Value(s.given, 1, 1, 1, 2), 0.0) << s.given;
            EXPECT_NEAR(Value(s.shown, 1, 1, 1, 2), s.calculated, 1e-9 * s.calculated) << s.shown;
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The rental unit's filter page is its result sheet: an Enter in a field as it shows stores
// nothing, marks nothing and calculates nothing; an Enter after a changed value does all three.
// A mixed bed designed here recalculates on every Enter.
TEST_F(MbPages, RentalUnitFilterPageCalculatesOnlyWhatAnEnterChanged)
{
    NewProject("MB", "Mixed bed unchanged Enter");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        const char* label;
        double added; // to the shown value, for the changed Enter
        bool unchangedCalculates;
    };
    const Case cases[] = {
        {"MB", "Gross flow rate:", 2.0, true},
        {"RTUMB", "Gross flow rate:", 2.0, false},
        {"RTUMB", "Cycle time:", 1.0, false},
        {"RTUMB", "Inner filter diameter", -100.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.label);
        if (!ModuleProject()->FindDetail("arrangement/type") ||
            ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != c.kind)
            ChooseKind(c.kind);
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        DetailData* result = ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        if (c.unchangedCalculates)
            EXPECT_TRUE(EnterIn(field, wxString(), *result).calculated);
        else
            ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Opening a ready-to-use unit's filter page marks the unit's filters as dimensioned
// ("project/ds.check"); the design's and the check's filter pages leave the mark alone. Setting
// the mark is no change of the project the window would ask to save.
TEST_F(MbPages, TheRentalUnitsFilterPageMarksTheFiltersDimensioned)
{
    NewProject("MB", "Mixed bed filters dimensioned");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const std::pair<const char*, bool> kinds[] = {{"MB", false}, {"MBCHECK", false}, {"RTUMB", true}};
    for (const auto& [kind, marks] : kinds)
    {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        if (std::string(kind) == "MBCHECK")
        {
            // The installed bed's resin volumes, without which it cannot be rated.
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
        }
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ExpectChoosingMarks("Filter dimensioning", "project/ds.check", marks);
    }
}

// A rental unit is sized as a bed is (the bed's vessel range and design velocity); its page
// judges the unit by the rental rows. Whatever vessel the design gives it, small or large, the
// page shows it as it stands: neither the diameter nor the velocity is coloured or flagged, and
// a typed diameter the design takes as given is kept as typed; one beyond the largest vessel is
// taken as that vessel.
TEST_F(MbPages, TheRentalUnitsPageAdmitsEveryVesselItsDesignSizes)
{
    NewProject("MB", "Rental unit vessel sizes");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    for (const double flow : {5.0, 50.0, 100.0, 300.0})
    {
        SCOPED_TRACE(flow);
        pagetest::TypeAndEnter(Field("Gross flow rate:"), wxString::Format("%g", flow));
        pagetest::Idle();
        pagetest::TypeAndEnter(Field("Inner filter diameter"), "");
        pagetest::Idle();
        const double vessel = Value("filter/d", 1, 1);
        ASSERT_GT(vessel, 0.0);
        EXPECT_NEAR(Number(Field("Inner filter diameter")), vessel, 1e-9);
        for (const char* key : {"filter/d", "filter/v"})
        {
            EXPECT_EQ(ModuleProject()->FindDetail(key, 1, 1)->GetRangeFlag(), 0) << key << " " << vessel;
            EXPECT_NE(Page()->FindField(key, 1)->GetBackgroundColour(), kAboveMaximum) << key << " " << vessel;
            EXPECT_NE(Page()->FindField(key, 1)->GetBackgroundColour(), kBelowMinimum) << key << " " << vessel;
        }
    }
    // The largest flow needs more than a metre and a quarter of vessel.
    EXPECT_GT(Value("filter/d", 1, 1), 1300.0);
    Screenshot("filter-dimensioning-rental-unit-large-vessel");
    pagetest::TypeAndEnter(Field("Inner filter diameter"), "1300");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1300.0);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 0);
    // A diameter typed beyond the unit's largest vessel is taken as that vessel: stored, designed
    // and shown as the design keeps it.
    const double largest = MaximumOf(Page()->FindField("filter/d", 1));
    ASSERT_GT(largest, 1300.0);
    DetailData* result = ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    const EnterEffect beyond = EnterIn(Field("Inner filter diameter"), wxString::Format("%g", 2.0 * largest), *result);
    EXPECT_TRUE(beyond.calculated);
    EXPECT_TRUE(beyond.marked);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), largest);
    EXPECT_NEAR(Number(Field("Inner filter diameter")), largest, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's result sheet marks a figure below 0 and hands the mark on to the report, the
// plant's gross capacity as the unit's own figures, the operating capacity that may be stated by
// hand among them; its swelling rate is not judged, its specific flow rate only above its maximum.
TEST_F(MbPages, TheRentalUnitsPageMarksAFigureBelowZero)
{
    NewProject("MB", "Rental unit figures below zero");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    struct Case
    {
        const char* key;
        int step, filter, compartment, component;
        int flag; // the range flag a value of -5 gets
    };
    const Case cases[] = {
        {"project/wbrutto", -1, -1, -1, -1, -1}, {"compcomp/ia", 1, 1, 1, 1, -1},
        {"compcomp/dp", 1, 1, 1, 1, -1},         {"filter/fa", 1, 1, -1, -1, -1},
        {"compartment/h.cyl", 1, 1, 1, -1, -1},  {"compcomp/sr", 1, 1, 1, 1, 0},
        {"compcomp/il", 1, 1, 1, 1, -1},         {"compcomp/ik", 1, 1, 1, 1, -1},
        {"compcomp/nk", 1, 1, 1, 1, -1},         {"compcomp/vol", 1, 1, 1, 1, -1},
        {"compcomp/vol.min", 1, 1, 1, 1, -1},    {"compcomp/vol.max", 1, 1, 1, 1, -1},
        {"compcomp/sh.min", 1, 1, 1, 1, -1},     {"compcomp/sh.max", 1, 1, 1, 1, -1},
        {"filter/v", 1, 1, -1, -1, -1},
        // The specific flow rate is judged against its maximum only.
        {"compartment/svb", 1, 1, 1, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        DetailData* d = ModuleProject()->FindDetail(c.key, c.step, c.filter, c.compartment, c.component);
        ASSERT_NE(d, nullptr);
        const double stored = d->GetDoubleValue();
        d->SetValue(-5.0);
        Page()->TransferDetailsToWindow();
        EXPECT_EQ(d->GetRangeFlag(), c.flag);
        VtTextCtrl* field = Page()->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetBackgroundColour() == kBelowMinimum, c.flag == -1);
        d->SetValue(stored);
        Page()->TransferDetailsToWindow();
        EXPECT_EQ(d->GetRangeFlag(), 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

TEST_F(MbPages, FilterLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("MB", "Mixed bed changed limits");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // The shipped catalogue: vessels of 400 to 4000 mm, freeboard 50 to 120 %, the anion resin's
    // organic load up to its own limit; no setting is missing.
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("filter/d", 1)), 400.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/d", 1)), 4000.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/ds.gum", 1)), 20.0);
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("compartment/h.fb.ratio.in", 1)), 50.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compartment/h.fb.ratio.in", 1)), 120.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compcomp/tocspec", 1, 2)), 1.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("compcomp/sio2spec", 1, 2)), 3.0);
    EXPECT_EQ(Page()->GetMessageText().Find("The catalogue has no setting"), wxNOT_FOUND) << Page()->GetMessageText();
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "1200");
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    {
    // Vessels of 500 to 1000 mm, beds of at most 300 mm, and no silica limit.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "MB",
                                          [](const std::string& name, const std::string& process, const std::string&,
                                             const std::string&, Setting& row) {
                                              if (name == "d.limit" && process == "-")
                                              {
                                                  row.vminval = 500.0;
                                                  row.vmaxval = 1000.0;
                                              }
                                              else if (name == "sh.max.limit")
                                                  row.vdefault = "300";
                                              else if (name == "sio2spec.limit2")
                                                  row = Setting{};
                                          });
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    VtTextCtrl* diameter = Page()->FindField("filter/d", 1);
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(diameter), 500.0);
    EXPECT_DOUBLE_EQ(MaximumOf(diameter), 1000.0);
    // The stored 1200 mm is shown as stored, in the above-maximum colour, flagged in the project,
    // and kept when another field is edited.
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    EXPECT_EQ(diameter->GetBackgroundColour(), kAboveMaximum);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(Page()->FindField("filter/ds.gum", 1), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(Page()->FindField("filter/d", 1)), "1200");
    // A typed diameter outside is taken as the limit it passes, without a message; one inside
    // as typed.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "2000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), "800");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 800.0);
    EXPECT_NE(Page()->FindField("filter/d", 1)->GetBackgroundColour(), kAboveMaximum);
    EXPECT_EQ(ModuleProject()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 0);
    // Beds deeper than the 300 mm now allowed: coloured and flagged.
    for (int k : {1, 2})
    {
        VtTextCtrl* depth = Page()->FindField("compcomp/sh.max", 1, k);
        ASSERT_NE(depth, nullptr);
        ASSERT_GT(Value("compcomp/sh.max", 1, 1, 1, k), 300.0);
        EXPECT_EQ(depth->GetBackgroundColour(), kAboveMaximum) << k;
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/sh.max", 1, 1, 1, k)->GetRangeFlag(), 1) << k;
    }
    // The missing setting is named; its load is then not judged.
    EXPECT_NE(Page()->GetMessageText().Find("sio2spec.limit2"), wxNOT_FOUND) << Page()->GetMessageText();
    Page()->FindField("filter/d", 1)->SetFocus();
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // In US units the same limits in inches: 500 mm = 19.685 in, 1000 mm = 39.370 in.
    SwitchUnits("us");
    EXPECT_NEAR(MinimumOf(Page()->FindField("filter/d", 1)), 19.685, 1e-3);
    EXPECT_NEAR(MaximumOf(Page()->FindField("filter/d", 1)), 39.370, 1e-3);
    SwitchUnits("iso");
    }

    // A ready-to-use unit takes its own process's limits (the catalogue's 270 to 4000 mm).
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(Page()->FindField("filter/d", 1)), 270.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Page()->FindField("filter/d", 1)), 4000.0);
    // The check of an installed bed judges its freeboard by the catalogue's range (its
    // calculation says that the installed volumes are still missing).
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    ChooseKind("MBCHECK");
    pagetest::Record().Clear();
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    VtTextCtrl* freeboard = Page()->FindField("compartment/h.fb.ratio", 1);
    ASSERT_NE(freeboard, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(freeboard), 50.0);
    EXPECT_DOUBLE_EQ(MaximumOf(freeboard), 120.0);
}

// The plant's flow and cycle on the design's filter page are held at 0 or more and to no
// maximum: the status bar names the minimum alone while such a field has the focus.
TEST_F(MbPages, FilterPagePlantFiguresNameNoMaximum)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(Page(), nullptr);
    wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(Page()));
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->GetFieldsCount(), 2);
    for (const char* key : {"project/qbrutto", "project/lz"})
    {
        SCOPED_TRACE(key);
        VtTextCtrl* field = Page()->FindField(key);
        ASSERT_NE(field, nullptr);
        bar->SetStatusText("stale", 1);
        wxFocusEvent got(wxEVT_SET_FOCUS, field->GetId());
        got.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(got);
        EXPECT_EQ(bar->GetStatusText(0), "Min: 0");
        EXPECT_EQ(bar->GetStatusText(1), "");
        // A large flow is taken as typed.
        pagetest::TypeAndEnter(field, "2000000");
        pagetest::Idle();
        EXPECT_NEAR(Value(key), 2000000.0, 1e-6);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
        pagetest::Record().Clear();
    }
}

// Every result of the filter page is judged against the range results of its kind have: below 0
// is out of range on every kind, above 999999 on a design and a check; a resin's swelling may be
// negative (a design's and a check's down to -9999 %, a rental unit's is not judged). The rows
// name their units as the bed's figures are stated, the rounded freeboard ratio by a remark.
TEST_F(MbPages, FilterResultsAreJudgedByTheRangeOfTheirKind)
{
    NewProject("MB", "Mixed bed result ranges");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Case
    {
        const char* kind;
        double maximum;       // of a result without limits of its own
        bool swellingJudged;  // from -9999 % up
        std::vector<const char*> units, absent; // unit labels shown and not shown
        const char* shrunk, *area; // a swelling of -18 % and a filter area of 1.5 m2 as shown
    };
    // A design's and a check's results drop the trailing zeros of their decimals, a rental
    // unit's sheet keeps them.
    const Case cases[] = {
        {"MB", 999999.0, true, {"[BV/h]", "[g/l SBA]", "(after rounding)"}, {"[1/h]", "Freeboard ratio (after rounding)"},
         "-18", "1.5"},
        {"RTUMB", 1e9, false, {"[BV/h]"}, {"[1/h]", "(after rounding)"}, "-18.00", "1.5000"},
        {"MBCHECK", 999999.0, true, {"[BV/h]", "[g/l SBA]"}, {"[1/h]", "(after rounding)"}, "-18", "1.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        if (std::string(c.kind) != "MB")
            ChooseKind(c.kind);
        if (std::string(c.kind) == "MBCHECK")
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
            // Until now the check said that the installed volumes were missing.
            pagetest::Record().Clear();
        }
        ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        const int resins = std::string(c.kind) == "RTUMB" ? 1 : 2;
        for (const char* key : {"compcomp/ia", "compcomp/il", "compcomp/vol", "compcomp/dp"})
            for (int k = 1; k <= resins; ++k)
            {
                VtTextCtrl* field = Page()->FindField(key, 1, k);
                ASSERT_NE(field, nullptr) << key;
                EXPECT_DOUBLE_EQ(MinimumOf(field), 0.0) << key;
                EXPECT_DOUBLE_EQ(MaximumOf(field), c.maximum) << key;
            }
        // A resin that shrinks when regenerated: shown as it is, never coloured.
        const int shrinking = resins;
        ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, shrinking)->SetValue(-18.0);
        ModuleProject()->FindDetail("filter/fa", 1, 1)->SetValue(1.5);
        CurrentPage()->TransferDetailsToWindow();
        VtTextCtrl* swelling = Page()->FindField("compcomp/sr", 1, shrinking);
        ASSERT_NE(swelling, nullptr);
        EXPECT_EQ(pagetest::Shown(swelling), c.shrunk);
        EXPECT_EQ(pagetest::Shown(Page()->FindField("filter/fa", 1)), c.area);
        EXPECT_NE(swelling->GetBackgroundColour(), kBelowMinimum);
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/sr", 1, 1, 1, shrinking)->GetRangeFlag(), 0);
        if (c.swellingJudged)
        {
            EXPECT_DOUBLE_EQ(MinimumOf(swelling), -9999.0);
        }
        // A figure far above every range: a design's and a check's results are coloured above
        // their maximum; a rental unit's, judged only below 0, stay uncoloured and unflagged
        // (its bed depths, velocity and specific flow rate have limits of their own).
        for (const char* key : {"compcomp/ia", "compcomp/il", "compcomp/ik", "compcomp/vol", "compcomp/vol.min",
                                "compcomp/vol.max", "compcomp/dp", "filter/fa", "compartment/h.cyl"})
        {
            const wxString name(key);
            const bool resin = name.StartsWith("compcomp/");
            DetailData* d = resin                          ? ModuleProject()->FindDetail(key, 1, 1, 1, 1)
                            : name.StartsWith("filter/") ? ModuleProject()->FindDetail(key, 1, 1)
                                                         : ModuleProject()->FindDetail(key, 1, 1, 1);
            ASSERT_NE(d, nullptr) << key;
            const double kept = d->GetDoubleValue();
            d->SetValue(2e9);
            CurrentPage()->TransferDetailsToWindow();
            VtTextCtrl* field = Page()->FindField(key, 1, resin ? 1 : -1);
            ASSERT_NE(field, nullptr) << key;
            const bool judged = std::string(c.kind) != "RTUMB";
            EXPECT_EQ(field->GetBackgroundColour() == kAboveMaximum, judged) << key;
            EXPECT_EQ(d->GetRangeFlag() != 0, judged) << key;
            d->SetValue(kept);
            CurrentPage()->TransferDetailsToWindow();
        }
        for (const char* unit : c.units)
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), unit), nullptr) << unit;
        for (const char* text : c.absent)
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), text), nullptr) << text;
        // "Manual input" ends the row of the operating capacities, the remark the row of the
        // rounded freeboard ratio: right of the row's fields, at their height.
        auto endsTheRowOf = [](wxWindow* last, wxWindow* field) {
            if (!last || !field)
                return false;
            const wxRect row = field->GetScreenRect(), cell = last->GetScreenRect();
            const int middle = cell.GetTop() + cell.GetHeight() / 2;
            return middle > row.GetTop() && middle < row.GetBottom() && cell.GetLeft() > row.GetRight();
        };
        // The resins' names stand whole in their fields, at least 100 pixels wide, and every value
        // field is as wide as they are.
        for (int k = 1; k <= resins; ++k)
        {
            auto* name = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), wxString::Format("resin.name.%d", k)));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->GetValue(), ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue());
            // Measured in a left-aligned twin of the field: a right-aligned one counts the room
            // its text leaves at the left as needed (an 88 pixels name would need 165).
            auto* twin = new wxTextCtrl(name->GetParent(), wxID_ANY, name->GetValue(), wxDefaultPosition,
                                        name->GetSize(), name->GetWindowStyleFlag() & ~wxTE_RIGHT);
            pagetest::Idle();
            const int needed = twin->GetSizeFromTextSize(twin->GetTextExtent(twin->GetValue()).x).x;
            twin->Destroy();
            EXPECT_GE(name->GetSize().x, std::max(100, needed));
            for (const char* key : {"compcomp/ia", "compcomp/nk", "compcomp/vol"})
                EXPECT_EQ(Page()->FindField(key, 1, k)->GetSize().x, name->GetSize().x) << key;
        }
        // A rental unit's plant figures keep fields of 80 pixels.
        if (std::string(c.kind) == "RTUMB")
            for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
            {
                ASSERT_NE(Page()->FindField(key), nullptr) << key;
                EXPECT_EQ(Page()->FindField(key)->GetSize().x, 80) << key;
            }
        EXPECT_TRUE(endsTheRowOf(pagetest::FindByName(CurrentPage(), "manual.input"),
                                 Page()->FindField("compcomp/nk", 1, resins)));
        if (std::string(c.kind) == "MB")
        {
            EXPECT_TRUE(endsTheRowOf(pagetest::FindByLabel(CurrentPage(), "(after rounding)"),
                                     Page()->FindField("compartment/h.fb.ratio", 1)));
        }
    }
    // An installed vessel too short for its beds leaves a negative freeboard: coloured below its
    // range and flagged in the project; a vessel tall enough clears both.
    VtTextCtrl* height = Page()->FindField("compartment/h.cyl", 1);
    ASSERT_NE(height, nullptr);
    pagetest::TypeAndEnter(height, "300");
    pagetest::Idle();
    ASSERT_LT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_EQ(Page()->FindField("compartment/h.fb", 1)->GetBackgroundColour(), kBelowMinimum);
    EXPECT_EQ(ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1)->GetRangeFlag(), -1);
    Screenshot("filter-dimensioning-check-negative-freeboard");
    pagetest::TypeAndEnter(Page()->FindField("compartment/h.cyl", 1), "20000");
    pagetest::Idle();
    ASSERT_GT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_NE(Page()->FindField("compartment/h.fb", 1)->GetBackgroundColour(), kBelowMinimum);
    EXPECT_EQ(ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1)->GetRangeFlag(), 0);
    // In US units the silica load is still counted against the anion resin.
    SwitchUnits("us");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[lb/ft3 SBA]"), nullptr);
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page of a design and of a check: their rows top to bottom, the texts of neither
// kind's other rows, and the inputs only the check takes.
TEST_F(MbPages, FilterPageRowsOfTheDesignAndTheCheck)
{
    NewProject("MB", "Mixed bed filter rows");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    // Each label stands below the one before it.
    auto inOrder = [&](const std::vector<const char*>& labels) {
        int above = -1;
        for (const char* label : labels)
        {
            wxWindow* text = pagetest::FindByLabel(CurrentPage(), label);
            if (!text)
                return wxString("missing: ") + label;
            const int y = text->GetScreenPosition().y;
            if (y <= above)
                return wxString("out of order: ") + label;
            above = y;
        }
        return wxString();
    };
    // How a field shows its number: in decimals or in significant digits, and how many; an
    // input's decimals, and a design's or a check's results, without trailing zeros.
    struct Format
    {
        const char* key;
        int component;
        VtTextCtrlFormat format;
        int precision;
        bool trimmed = false;
    };
    struct Kind
    {
        const char* kind;
        std::vector<const char*> rows, absent;
        std::vector<Format> formats;
    };
    // The plant's flow, cycle and capacity in six significant digits for every kind
    // (a rental unit's cycle in hundredths).
    const std::vector<Format> stated = {{"project/qbrutto", -1, Significant, 6},
                                        {"project/lz", -1, Significant, 6},
                                        {"project/wbrutto", -1, Significant, 6}};
    auto with = [](std::vector<Format> a, const std::vector<Format>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Kind kinds[] = {
        {"MB",
         {"Step", "Component", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity",
          "Operating capacity", "Theoretical capacity", "Specific flow rate", "Spec. silica load",
          "Spec. organic load", "Resin volume (as supplied)", "Swelling rate", "Min. resin volume",
          "Max. resin volume", "Linear velocity", "Filter diameter", "Wall thickness", "Thickness of rubber lining",
          "Filter area", "Min. bed depth", "Min. total bed depth", "Max. bed depth", "Max. total bed depth",
          "Freeboard ratio", "(after rounding)", "Freeboard", "Pressure loss", "Required min. cyl. height"},
         {"Bed depth, minimum", "Pressure drop", "Velocity", "Cylindrical height", "Freeboard height",
          "Total cylindrical height", "Running time", "Inner filter diameter"},
         with(stated, {{"filter/d", -1, Fixed, 2, true}, {"filter/ds", -1, Fixed, 2, true}, {"compcomp/vol", 2, Fixed, 0},
                       {"filter/fa", -1, Fixed, 2, true}, {"compcomp/ik", 2, Fixed, 3, true}})},
        {"RTUMB",
         {"Step", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity", "Operating capacity",
          "Specific flow rate", "Resin volume (as supplied)", "Swelling rate", "Min. resin volume",
          "Max. resin volume", "Linear velocity", "Inner filter diameter", "Filter area", "Min. bed depth",
          "Max. bed depth", "Pressure loss", "Required min. cyl. height"},
         {"Component", "Theoretical capacity", "Min. total bed depth", "Max. total bed depth", "Wall thickness",
          "Thickness of rubber lining", "Freeboard ratio", "Freeboard", "Filter diameter", "Running time"},
         {{"project/qbrutto", -1, Significant, 6}, {"project/lz", -1, Fixed, 2, true}, {"project/wbrutto", -1, Significant, 6},
          {"filter/d", -1, Significant, 4}, {"filter/fa", -1, Fixed, 4}, {"compcomp/sr", 1, Fixed, 2},
          {"compcomp/ik", 1, Fixed, 0}}},
        {"MBCHECK",
         {"Step", "Component", "Resin type", "Ionic load", "Ionic load per cycle", "Installed capacity",
          "Operating capacity", "Specific flow rate", "Spec. silica load", "Spec. organic load",
          "Resin volume (as supplied)", "Swelling rate", "Min. resin volume", "Max. resin volume",
          "Linear velocity", "Filter diameter", "Wall thickness", "Thickness of rubber lining", "Filter area",
          "Min. bed depth", "Min. total bed depth", "Max. bed depth", "Max. total bed depth", "Freeboard ratio",
          "Freeboard", "Pressure loss", "Total cylindrical height", "Running time"},
         {"Theoretical capacity", "Required min. cyl. height", "Cycle time", "Gross capacity",
          "Run time of the resin", "Inner filter diameter"},
         // An installed bed's vessel and volumes as built, its capacities in whole equivalents.
         {{"project/qbrutto", -1, Significant, 6}, {"filter/d", -1, Significant, 4}, {"filter/ds", -1, Significant, 2},
          {"compcomp/vol", 1, Significant, 6}, {"compcomp/vol", 2, Significant, 6}, {"compcomp/ik", 1, Fixed, 0},
          {"compcomp/ik", 2, Fixed, 0}, {"compcomp/lz", 1, Fixed, 2, true}, {"compcomp/lz", 2, Fixed, 2, true},
          {"filter/fa", -1, Fixed, 2, true}}},
    };
    const NumberConverter& numbers =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    for (const Kind& k : kinds)
    {
        const bool rental = std::string(k.kind) == "RTUMB";
        if (rental)
        {
            ChooseKind("RTUMB");
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        }
        if (std::string(k.kind) == "MBCHECK")
        {
            ChooseKind("MBCHECK");
            // The installed bed: its volumes with its resins, its backwash water within the
            // catalogue's 5 to 35 °C.
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            VtTextCtrl* temperature = Page()->FindField("step/bw.temp", 1);
            ASSERT_NE(temperature, nullptr);
            EXPECT_DOUBLE_EQ(MinimumOf(temperature), 5.0);
            EXPECT_DOUBLE_EQ(MaximumOf(temperature), 35.0);
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 1), "1000");
            pagetest::TypeAndEnter(Page()->FindField("compcomp/vol", 1, 2), "1500");
            pagetest::Idle();
            ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        }
        EXPECT_EQ(inOrder(k.rows), wxString()) << k.kind;
        // The plant's figures beside the grid, each label ending in a colon; an installed bed's
        // cycle is its resins', so it has the flow alone. None of them is held to a maximum.
        const bool checked = std::string(k.kind) == "MBCHECK";
        for (const char* label : {"Gross flow rate:", "Cycle time:", "Gross capacity:"})
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label) != nullptr,
                      !checked || std::string(label) == "Gross flow rate:")
                << k.kind << ": " << label;
        for (const char* key : {"project/qbrutto", checked ? "project/qbrutto" : "project/lz"})
        {
            VtTextCtrl* plant = Page()->FindField(key, -1);
            ASSERT_NE(plant, nullptr) << k.kind << ": " << key;
            EXPECT_GT(MaximumOf(plant), 999999.0) << k.kind << ": " << key;
        }
        for (const char* label : k.absent)
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << k.kind << ": " << label;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Mixbed step"), nullptr) << k.kind;
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), wxString::Format("resin.name.%d", rental ? 1 : 2))),
                  ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, rental ? 1 : 2)->GetStringValue())
            << k.kind;
        for (const Format& f : k.formats)
        {
            SCOPED_TRACE(std::string(k.kind) + ": " + f.key + " " + std::to_string(f.component));
            const wxString key(f.key);
            const bool project = key.StartsWith("project/");
            VtTextCtrl* field = Page()->FindField(key, project ? -1 : 1, f.component);
            ASSERT_NE(field, nullptr);
            const double value = project                       ? Value(f.key)
                                 : key.StartsWith("filter/")     ? Value(f.key, 1, 1)
                                 : key.StartsWith("compartment/") ? Value(f.key, 1, 1, 1)
                                                                  : Value(f.key, 1, 1, 1, f.component);
            EXPECT_FALSE(std::isnan(value));
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, f.trimmed)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
        if (rental)
            Screenshot("filter-dimensioning-rental-unit-rows");
    }
    // The installed vessel's height is entered, up to 999999 mm; a design's is a result.
    VtTextCtrl* height = Page()->FindField("compartment/h.cyl", 1);
    ASSERT_NE(height, nullptr);
    EXPECT_TRUE(height->IsEditable());
    EXPECT_DOUBLE_EQ(MaximumOf(height), 999999.0);
    pagetest::TypeAndEnter(height, "20000");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 20000.0);
    EXPECT_FALSE(Page()->FindField("compcomp/vol", 1, 1)->IsEditable());
    Screenshot("filter-dimensioning-check-rows");
    SwitchLanguage("de");
    for (const char* german : {"Min. Schütthöhe", "Lineargeschwindigkeit", "Druckverlust", "Zylindrische Gesamthöhe",
                               "Harzvolumen (Lieferform)", "Mischbettstufe"})
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8(german)), nullptr) << german;
    Screenshot("filter-dimensioning-check-de");
    SwitchLanguage("en");
    ChooseKind("MB");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    EXPECT_FALSE(Page()->FindField("compartment/h.cyl", 1)->IsEditable());
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString::FromUTF8("Erforderliche min. zyl. Höhe")), nullptr);
    // The resins' columns and the manual switch fit beside the project tree in German too.
    for (auto* scrolled : pagetest::FindAll<wxScrolled<wxPanel>>(CurrentPage()))
        EXPECT_LE(scrolled->GetVirtualSize().x, scrolled->GetClientSize().x);
    Screenshot("filter-dimensioning-de");
    SwitchLanguage("en");
}

// The filter page of every kind: its row labels stand at the right of their column, next to
// their units, a label broken onto two lines as well, in English and in German; the step's
// title stands over both resins (a rental unit's at the left of its one column) and the remark
// beside the rounded freeboard starts at the left of its cell.
TEST_F(MbPages, FilterPageRowLabelsStandAtTheRightOfTheirColumn)
{
    NewProject("MB", "Mixed bed filter labels");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        std::vector<const char*> labels;
    };
    // Short and long labels of each kind, the rubber lining's broken onto two lines.
    const Kind kinds[] = {
        {"MB", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Specific flow rate",
                "Resin volume (as supplied)", "Thickness of rubber lining", "Required min. cyl. height"}},
        {"RTUMB", {"Step", "Resin type", "Ionic load", "Filter area", "Inner filter diameter",
                   "Resin volume (as supplied)", "Required min. cyl. height"}},
        {"MBCHECK", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Running time",
                     "Resin volume (as supplied)", "Thickness of rubber lining", "Total cylindrical height"}},
    };
    auto rightEdges = [&](const std::vector<wxString>& labels, const std::string& where) {
        std::set<int> rights, lefts;
        for (const wxString& label : labels)
        {
            auto* text = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), label));
            if (!text)
            {
                ADD_FAILURE() << where << ": missing " << label;
                continue;
            }
            rights.insert(text->GetScreenRect().GetRight());
            lefts.insert(text->GetScreenRect().GetLeft());
            // Broken onto two lines, both keep to the right.
            EXPECT_TRUE(text->GetWindowStyleFlag() & wxALIGN_RIGHT) << where << ": " << label;
        }
        EXPECT_EQ(rights.size(), 1u) << where;
        EXPECT_GT(lefts.size(), 1u) << where;
    };
    for (const Kind& k : kinds)
    {
        if (std::string(k.kind) == "MB")
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        else
        {
            ChooseKind(k.kind);
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        }
        pagetest::Idle();
        std::vector<wxString> english(k.labels.begin(), k.labels.end());
        rightEdges(english, k.kind);
        // The step's title stands centred over both resins' figures, a rental unit's where its
        // one charge's figures start.
        wxWindow* title = pagetest::FindByLabel(CurrentPage(), "Mixbed step");
        VtTextCtrl* ionic = Page()->FindField("compcomp/ia", 1, 1);
        ASSERT_NE(title, nullptr) << k.kind;
        ASSERT_NE(ionic, nullptr) << k.kind;
        if (std::string(k.kind) == "RTUMB")
            EXPECT_NEAR(title->GetScreenRect().GetLeft(), ionic->GetScreenRect().GetLeft(), 3) << k.kind;
        else
        {
            VtTextCtrl* anion = Page()->FindField("compcomp/ia", 1, 2);
            ASSERT_NE(anion, nullptr) << k.kind;
            const wxRect t = title->GetScreenRect();
            EXPECT_NEAR(t.GetLeft() + t.GetRight(),
                        ionic->GetScreenRect().GetLeft() + anion->GetScreenRect().GetRight(), 4)
                << k.kind;
        }
        Screenshot(std::string("filter-dimensioning-labels-") + k.kind);
        SwitchLanguage("de");
        std::vector<wxString> german;
        for (const char* label : k.labels)
            german.push_back(wxGetTranslation(label));
        rightEdges(german, std::string(k.kind) + " de");
        SwitchLanguage("en");
    }
}

// The filter page of every kind in four columns: label, unit, figures, remark. The cation's and
// the anion's figures stand side by side under their resins' names; the anion's own figures under
// its name; a figure of the filter or the bed alone centred between both resins (an installed
// bed's total depths under the cation's); the manual switch and the remark right of the figures.
// So in English and German, in international and US units.
TEST_F(MbPages, FilterPageColumnsAreLabelUnitFiguresAndRemark)
{
    NewProject("MB", "Mixed bed filter columns");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    enum Place
    {
        PerResin,
        AnionOnly,
        Between,
        UnderCation,
        OneCharge
    };
    struct Cell
    {
        const char* label;
        const char* key;
        Place place;
    };
    struct Kind
    {
        const char* kind;
        std::vector<Cell> cells;
    };
    const std::vector<Cell> bed = {{"Ionic load", "compcomp/ia", PerResin},
                                   {"Installed capacity", "compcomp/ik", PerResin},
                                   {"Operating capacity", "compcomp/nk", PerResin},
                                   {"Operating capacity A3-SiO2", "compcomp/nk.a3sio2", AnionOnly},
                                   {"Operating capacity SiO2", "compcomp/nk.sio2", AnionOnly},
                                   {"Specific flow rate", "compartment/svb", Between},
                                   {"Spec. silica load", "compcomp/sio2spec", AnionOnly},
                                   {"Spec. organic load", "compcomp/tocspec", AnionOnly},
                                   {"Resin volume (as supplied)", "compcomp/vol", PerResin},
                                   {"Linear velocity", "filter/v", Between},
                                   {"Filter diameter", "filter/d", Between},
                                   {"Thickness of rubber lining", "filter/ds.gum", Between},
                                   {"Min. bed depth", "compcomp/sh.min", PerResin},
                                   {"Freeboard", "compartment/h.fb", Between},
                                   {"Pressure loss", "compcomp/dp", PerResin}};
    auto with = [](std::vector<Cell> a, const std::vector<Cell>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Kind kinds[] = {
        {"MB", with(bed, {{"Theoretical capacity", "compcomp/nk.theoretical", PerResin},
                          {"Min. total bed depth", "compartment/sh.min.total", Between},
                          {"Max. total bed depth", "compartment/sh.max.total", Between},
                          {"Required min. cyl. height", "compartment/h.cyl", Between}})},
        {"MBCHECK", with(bed, {{"Min. total bed depth", "compartment/sh.min.total", UnderCation},
                               {"Max. total bed depth", "compartment/sh.max.total", UnderCation},
                               {"Total cylindrical height", "compartment/h.cyl", Between},
                               {"Running time", "compcomp/lz", PerResin}})},
        {"RTUMB", {{"Ionic load", "compcomp/ia", OneCharge},
                   {"Operating capacity", "compcomp/nk", OneCharge},
                   {"Specific flow rate", "compartment/svb", OneCharge},
                   {"Inner filter diameter", "filter/d", OneCharge},
                   {"Pressure loss", "compcomp/dp", OneCharge},
                   {"Required min. cyl. height", "compartment/h.cyl", OneCharge}}},
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    // The window made right after a row's label: its unit.
    auto unitOf = [](wxWindow* label) -> wxStaticText* {
        const wxWindowList& siblings = label->GetParent()->GetChildren();
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (*it == label && ++it != siblings.end())
                return dynamic_cast<wxStaticText*>(*it);
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        const bool twoResins = std::string(k.kind) != "RTUMB";
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        for (const Display& d : displays)
        {
            const std::string where = std::string(k.kind) + " " + d.language + " " + d.units;
            SCOPED_TRACE(where);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            // The resins' names head their columns, the components' kinds above them.
            wxWindow* cation = pagetest::FindByName(CurrentPage(), "resin.name.1");
            wxWindow* anion = twoResins ? pagetest::FindByName(CurrentPage(), "resin.name.2") : cation;
            ASSERT_NE(cation, nullptr);
            ASSERT_NE(anion, nullptr);
            const wxRect c = cation->GetScreenRect(), a = anion->GetScreenRect();
            if (twoResins)
            {
                EXPECT_GT(a.GetLeft(), c.GetRight());
                for (wxTextCtrl* heading : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
                    if (heading->GetValue() == "SAC" || heading->GetValue() == "SBA")
                    {
                        EXPECT_NEAR(heading->GetScreenRect().GetLeft(),
                                    (heading->GetValue() == "SAC" ? c : a).GetLeft(), 1)
                            << heading->GetValue();
                    }
            }
            std::set<int> unitLefts;
            for (const Cell& cell : k.cells)
            {
                SCOPED_TRACE(cell.label);
                wxWindow* label = pagetest::FindByLabel(CurrentPage(), wxGetTranslation(cell.label));
                ASSERT_NE(label, nullptr);
                const bool perResin = wxString(cell.key).StartsWith("compcomp/");
                VtTextCtrl* first = Page()->FindField(cell.key, 1, perResin ? (cell.place == AnionOnly ? 2 : 1) : -1);
                VtTextCtrl* second = cell.place == PerResin ? Page()->FindField(cell.key, 1, 2) : nullptr;
                ASSERT_NE(first, nullptr);
                const wxRect f = first->GetScreenRect();
                // The unit after the label, before the figures.
                wxStaticText* unit = unitOf(label);
                ASSERT_NE(unit, nullptr);
                EXPECT_FALSE(unit->GetLabel().empty());
                const wxRect u = unit->GetScreenRect();
                EXPECT_GE(u.GetLeft(), label->GetScreenRect().GetRight());
                EXPECT_LT(u.GetRight(), std::min(f.GetLeft(), c.GetLeft()));
                unitLefts.insert(u.GetLeft());
                switch (cell.place)
                {
                case PerResin:
                    ASSERT_NE(second, nullptr);
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    EXPECT_NEAR(second->GetScreenRect().GetLeft(), a.GetLeft(), 1);
                    break;
                case AnionOnly:
                    EXPECT_EQ(Page()->FindField(cell.key, 1, 1), nullptr);
                    EXPECT_NEAR(f.GetLeft(), a.GetLeft(), 1);
                    break;
                case Between:
                    EXPECT_NEAR(f.GetLeft() + f.GetRight(), c.GetLeft() + a.GetRight(), 3);
                    break;
                case UnderCation:
                case OneCharge:
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    break;
                }
            }
            // The units stand in one column.
            EXPECT_EQ(unitLefts.size(), 1u);
            // The manual switch and the remark right of every figure.
            wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
            ASSERT_NE(manual, nullptr);
            EXPECT_GT(manual->GetScreenRect().GetLeft(), a.GetRight());
            if (std::string(k.kind) == "MB")
            {
                wxWindow* remark = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("(after rounding)"));
                ASSERT_NE(remark, nullptr);
                EXPECT_GT(remark->GetScreenRect().GetLeft(), a.GetRight());
            }
            // A page of two resins and its switch fit beside the project tree.
            EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-columns-") + wxString(k.kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter grid's cells: labels and units with a border of 3 on every side, the figures, the
// headings, the resins' names, the empty cells and the manual switch with 3 on the left, right and
// top, so that the rows close up under each other. A rental unit's result sheet borders every cell
// with 3 on every side, vertically centred, its plant figures too (their labels at the right).
TEST_F(MbPages, FilterPageGridCellsAreBorderedLeftRightAndTop)
{
    NewProject("MB", "Mixed bed filter borders");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    constexpr int kSides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    enum Expect
    {
        AllRound,  // labels, remarks and units
        OpenBelow, // figures, headings, names, empty cells, the switch
    };
    auto sidesOf = [&](const wxSizerItem* item) { return item->GetFlag() & kSides; };
    bool rental = false;
    auto check = [&](const wxSizerItem* item, Expect expect, const std::string& what) {
        EXPECT_EQ(sidesOf(item), expect == AllRound || rental ? kSides : (wxLEFT | wxRIGHT | wxTOP)) << what;
        EXPECT_EQ(item->GetBorder(), 3) << what;
        if (rental)
            EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL) << what;
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        rental = std::string(kind) == "RTUMB";
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != kind)
            ChooseKind(kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const Display& d : displays)
        {
            SCOPED_TRACE(std::string(d.language) + " " + d.units);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            wxWindow* ionic = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Ionic load"));
            ASSERT_NE(ionic, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(ionic->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->GetCols(), 4);
            int figures = 0, spacers = 0;
            const wxSizerItemList& items = grid->GetChildren();
            int index = 0;
            for (auto it = items.begin(); it != items.end(); ++it, ++index)
            {
                const wxSizerItem* item = *it;
                const int column = index % 4;
                const std::string where =
                    "row " + std::to_string(index / 4 + 1) + " column " + std::to_string(column + 1);
                if (item->IsSpacer())
                {
                    EXPECT_EQ(item->GetSpacer(), wxSize(5, 5)) << where;
                    check(item, OpenBelow, where);
                    ++spacers;
                }
                else if (item->IsSizer())
                {
                    // The resins' figures side by side: each bordered as a single figure is.
                    for (const wxSizerItem* cell : item->GetSizer()->GetChildren())
                    {
                        check(cell, OpenBelow, where + " (resin's cell)");
                        ++figures;
                    }
                }
                else if (wxWindow* w = item->GetWindow(); dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxCheckBox*>(w))
                {
                    check(item, OpenBelow, where + " " + w->GetName().ToStdString());
                    ++figures;
                }
                else
                    check(item, AllRound, where + " " + (w ? w->GetLabel().ToStdString() : std::string()));
            }
            EXPECT_GT(figures, 10);
            EXPECT_GT(spacers, 3);
            // The plant's rows in their box: 3 pixels apart side by side, closed up under each
            // other; a rental unit's apart on every side, label, figure and unit.
            VtTextCtrl* flow = Page()->FindField("project/qbrutto");
            ASSERT_NE(flow, nullptr);
            int plantIndex = 0;
            for (const wxSizerItem* item : flow->GetContainingSizer()->GetChildren())
            {
                const std::string where = "plant cell " + std::to_string(plantIndex + 1);
                EXPECT_EQ(sidesOf(item), rental ? kSides : wxLEFT | wxRIGHT) << where;
                EXPECT_EQ(item->GetBorder(), 3) << where;
                if (rental)
                {
                    EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL) << where;
                    if (plantIndex % 3 == 0)
                        EXPECT_TRUE(item->GetFlag() & wxALIGN_RIGHT) << where;
                }
                ++plantIndex;
            }
            // Gross flow, cycle time and capacity; a check's flow alone.
            EXPECT_EQ(plantIndex, std::string(kind) == "MBCHECK" ? 3 : 9);
            // With the wider borders a page of two resins and its switch still fit beside the tree;
            // a rental unit's sheet scrolls in a window of its own.
            if (rental)
            {
                auto* frame = dynamic_cast<wxScrolledWindow*>(flow->GetParent()->GetParent());
                ASSERT_NE(frame, nullptr);
                EXPECT_LE(frame->GetVirtualSize().x, frame->GetClientSize().x);
            }
            else
                EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-borders-") + wxString(kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page of each kind of bed: in a wide window the box of the plant's figures (gross flow,
// cycle time, capacity) stands right of the bed's grid, in the same row; in the 1280 x 800 window it goes below the grid,
// where the grid leaves no room, nothing cut off, nothing over anything else and nothing beyond the page's right edge, also
// after the window was wide and narrowed again.
TEST_F(MbPages, FilterPagePlantFiguresStandRightOfTheGridWhereThePageIsWide)
{
    NewProject("MB", "Mixed bed filter page row");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        const char* grid; // the title of the bed's box
        const char* shot; // screenshot prefix
        bool besideWhenNarrow; // one resin's grid leaves room for the box at 1280 x 800
    };
    const Kind kinds[] = {{"MB", nullptr, "filter-dimensioning", false},
                          {"MBCHECK", nullptr, "filter-dimensioning-check", false},
                          {"RTUMB", nullptr, "filter-dimensioning-rental-unit", true}};
    struct WindowSize
    {
        int width, height;
        const char* shot;
        bool wide;
    };
    const WindowSize windows[] = {{1280, 800, "1280", false}, {1920, 1080, "wide", true}, {1280, 800, "1280", false}};
    auto box = [](wxWindow* page, const char* title) -> wxStaticBox* {
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetLabel() == title)
                return b;
        return nullptr;
    };
    // The box around the plant's gross flow field.
    auto plantBox = [](wxWindow* page) -> wxStaticBox* {
        wxWindow* flow = pagetest::FindByName(page, "project/qbrutto");
        if (!flow)
            return nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetScreenRect().Contains(flow->GetScreenRect()))
                return b;
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        // An installed bed shows its page before its volumes are entered.
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const WindowSize& w : windows)
        {
            SCOPED_TRACE(w.width);
            Window()->SetSize(0, 0, w.width, w.height);
            SettleWindowSize();
            ASSERT_EQ(Window()->GetSize(), wxSize(w.width, w.height));
            DetailPage* page = Page();
            ASSERT_NE(page, nullptr);
            wxStaticBox* plant = plantBox(page);
            ASSERT_NE(plant, nullptr);
            const wxRect s = plant->GetScreenRect();
            // A framed grid is its box; an unframed one spans its first label to its last field
            // and the manual switch.
            wxRect g;
            if (k.grid)
            {
                wxStaticBox* grid = box(page, k.grid);
                ASSERT_NE(grid, nullptr);
                g = grid->GetScreenRect();
            }
            else
            {
                for (const char* title : {"Project specification", "Mixed bed", "Resin charge"})
                    if (wxStaticBox* other = box(page, title))
                    {
                        EXPECT_EQ(other, plant) << title;
                    }
                wxWindow* step = pagetest::FindByLabel(page, "Step");
                wxWindow* height = pagetest::FindByName(page, "compartment/h.cyl");
                wxWindow* manual = pagetest::FindByName(page, "manual.input");
                ASSERT_NE(step, nullptr);
                ASSERT_NE(height, nullptr);
                ASSERT_NE(manual, nullptr);
                g = step->GetScreenRect().Union(height->GetScreenRect()).Union(manual->GetScreenRect());
            }
            EXPECT_FALSE(g.Intersects(s));
            if (w.wide || k.besideWhenNarrow)
            {
                EXPECT_GT(s.GetLeft(), g.GetRight());
                if (k.grid)
                    EXPECT_EQ(s.GetTop(), g.GetTop());
                else
                    EXPECT_NEAR(s.GetTop(), g.GetTop(), 24) << "the box and the grid start one row";
            }
            else
            {
                EXPECT_GT(s.GetTop(), g.GetBottom());
            }
            // No sideways scrolling: the page scrolls over no more than its width.
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
            EXPECT_LE(s.GetRight(), page->GetScreenRect().GetRight());
            // Every control whole inside the area the page scrolls over and clear of the others,
            // but for those a box frames.
            const wxRect area(wxPoint(0, 0), page->GetVirtualSize());
            std::vector<std::pair<wxWindow*, wxRect>> shown;
            for (wxWindow* child : page->GetChildren())
            {
                if (!child->IsShown() || child->IsTopLevel())
                    continue;
                wxRect r = child->GetRect();
                r.SetPosition(page->CalcUnscrolledPosition(r.GetPosition()));
                EXPECT_TRUE(area.Contains(r)) << child->GetName() << " at " << r.x << ", " << r.y << " (" << r.width
                                              << " x " << r.height << ") outside " << area.width << " x "
                                              << area.height;
                auto frames = [](wxWindow* b, const wxRect& outer, const wxRect& inner) {
                    return dynamic_cast<wxStaticBox*>(b) && outer.Contains(inner);
                };
                for (const auto& [other, rect] : shown)
                    EXPECT_FALSE(rect.Intersects(r) && !frames(other, rect, r) && !frames(child, r, rect))
                        << child->GetName() << " over " << other->GetName();
                shown.emplace_back(child, r);
            }
            EXPECT_TRUE(Screenshot(std::string(k.shot) + "-" + w.shot));
        }
    }
}

// A rental unit's filter page designs an entered gross flow or cycle time under the busy cursor:
// the catalogue is read while the cursor shows it, and it is back once the Enter is done. The
// unit's other entries (its inner diameter, the manual capacity switched on and a capacity typed
// then) design it without the busy cursor.
TEST_F(MbPages, RentalUnitFilterPageDesignsAnEntryUnderTheBusyCursor)
{
    NewProject("MB", "Rental unit busy");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> enter;
        bool busy;
    };
    // A plant figure, or the unit's filter (step 1, filter 1).
    auto typed = [this](const char* key, double added, int step = -1, int filter = -1) {
        return [this, key, added, step, filter] {
            VtTextCtrl* field = Page()->FindField(key, step);
            ASSERT_NE(field, nullptr);
            const double value = std::round(Number(field)) + added;
            pagetest::TypeAndEnter(field, wxString::FromCDouble(value));
            pagetest::Idle();
            EXPECT_DOUBLE_EQ(Value(key, step, filter), value);
        };
    };
    const Case cases[] = {
        {"gross flow rate", typed("project/qbrutto", 5.0), true},
        {"cycle time", typed("project/lz", 5.0), true},
        {"inner filter diameter", typed("filter/d", -100.0, 1, 1), false},
        {"manual input on",
         [this] {
             pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "manual.input"), true);
             pagetest::Idle();
         },
         false},
        {"manual capacity",
         [this] {
             pagetest::TypeAndEnter(Page()->FindField("compcomp/nk", 1, 1), "1.2");
             pagetest::Idle();
             EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), 1.2, 1e-9);
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int reads = 0, busyReads = 0;
        {
            moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "MB",
                                                  [&](const std::string&, const std::string&, const std::string&,
                                                      const std::string&, Setting&) {
                                                      ++reads;
                                                      busyReads += wxIsBusy() ? 1 : 0;
                                                  });
            c.enter();
        }
        // The entry was designed: the design read the catalogue.
        EXPECT_GT(reads, 0);
        EXPECT_EQ(busyReads > 0, c.busy);
        EXPECT_FALSE(wxIsBusy());
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A rental unit's filter page is its result sheet: every figure it only shows, the resin's name
// and the capacity that may be stated by hand among them, stands framed in rich text; the plant's
// flow and cycle are rich-text entries, its inner diameter a plain one.
TEST_F(MbPages, RentalUnitFilterPageFramesTheFiguresItShows)
{
    NewProject("MB", "Rental unit frames");
    EnterFeed();
    ChooseKind("RTUMB");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    auto framed = [](wxWindow* w) { return (w->GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_STATIC; };
    struct Entry
    {
        const char* name;
        bool rich;
    };
    const Entry entries[] = {{"project/qbrutto", true}, {"project/lz", true}, {"filter/d", false}};
    int shown = 0;
    for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
    {
        if (!f->IsShown())
            continue;
        const std::string name = f->GetName().ToStdString();
        SCOPED_TRACE(name);
        const Entry* entry = nullptr;
        for (const Entry& e : entries)
            if (name == e.name)
                entry = &e;
        if (entry)
        {
            EXPECT_TRUE(f->IsEditable());
            EXPECT_FALSE(framed(f));
            EXPECT_EQ(f->HasFlag(wxTE_RICH2), entry->rich);
            continue;
        }
        ++shown;
        EXPECT_TRUE(framed(f));
        EXPECT_TRUE(f->HasFlag(wxTE_RICH2));
        EXPECT_TRUE(f->HasFlag(wxTE_READONLY) || name == "compcomp/nk");
    }
    // The resin's name, its fifteen figures and the plant's gross capacity.
    EXPECT_EQ(shown, 17);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The gross capacity of the design's filter page is the gross flow times the cycle time, after an
// Enter in either.
TEST_F(MbPages, FilterPageGrossCapacityIsTheFlowTimesTheCycle)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(Page(), nullptr);
    pagetest::TypeAndEnter(Page()->FindField("project/qbrutto"), "10");
    pagetest::Idle();
    pagetest::TypeAndEnter(Page()->FindField("project/lz"), "8");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/qbrutto"), 10.0, 1e-9);
    EXPECT_NEAR(Value("project/lz"), 8.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 80.0, 1e-9);
    EXPECT_NEAR(Number(Page()->FindField("project/wbrutto")), 80.0, 1e-9);
    pagetest::TypeAndEnter(Page()->FindField("project/qbrutto"), "12");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/wbrutto"), 96.0, 1e-9);
    EXPECT_NEAR(Value("project/lz"), 8.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The step's head stands in the bold form of the page's font and is drawn in it (the toolkit's
// width of the head is its text's width in bold), as made and after a language switch and back,
// on the design's page and on a rental unit's.
TEST_F(MbPages, FilterStepHeadShowsTheBoldFormOfThePageFont)
{
    NewProject("MB", "Mixed bed filter head");
    EnterFeed();
    for (const char* kind : {"MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "MB")
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        else
        {
            ChooseKind(kind);
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        }
        for (const char* language : {"en_GB", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(language);
            SwitchLanguage(language);
            pagetest::Idle();
            ASSERT_NE(Page(), nullptr);
            auto* head =
                dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Mixbed step")));
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->GetFont(), Page()->GetFont().Bold());
            EXPECT_NEAR(head->GetBestSize().x, head->GetTextExtent(head->GetLabel()).x, 3);
            wxWindow* step = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Step"));
            ASSERT_NE(step, nullptr);
            EXPECT_NE(step->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        }
    }
}

// In manual mode the filter page opens without designing, so it shows the design the project
// last made. Whatever page that design came from, it is made for the water as stored: with the
// carbon dioxide calculated from pH and hydrogen carbonate, which the anion resin takes up. A
// look at the water analysis (which works a changed analysis out again) or an Enter there
// changes nothing of it.
TEST_F(MbPages, ManualInputDesignIsTheSameWhicheverPageWasVisited)
{
    NewProject("MB", "Mixed bed manual design after the water analysis");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    ASSERT_TRUE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    ASSERT_GT(ModuleProject()->FindLiquidDetail("liquid/co2.meql", 1)->GetDoubleValue(), 0.0);
    const char* keys[] = {"compcomp/nk", "compcomp/vol", "compcomp/ik"};
    std::vector<double> shown;
    for (const char* key : keys)
        for (int k = 1; k <= 2; ++k)
            shown.push_back(Value(key, 1, 1, 1, k));
    ASSERT_GT(shown.front(), 0.0);

    struct Visit
    {
        const char* what;
        std::function<void()> act;
    };
    const Visit visits[] = {
        {"arrangement", [&] { ChoosePage("Arrangement"); }},
        {"water analysis", [&] { ChoosePage("Water analysis"); }},
        {"water analysis again", [&] { ChoosePage("Water analysis"); }},
        {"Enter in the pH",
         [&] {
             ChoosePage("Water analysis");
             wxWindow* ph = pagetest::FindById(CurrentPage(), 11222);
             ASSERT_NE(ph, nullptr);
             pagetest::TypeAndEnter(ph, "7");
             pagetest::Idle();
         }},
    };
    for (const Visit& v : visits)
    {
        SCOPED_TRACE(v.what);
        v.act();
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        pagetest::Idle();
        std::size_t i = 0;
        for (const char* key : keys)
            for (int k = 1; k <= 2; ++k, ++i)
                EXPECT_NEAR(Value(key, 1, 1, 1, k), shown[i], 1e-9 * std::max(1.0, shown[i])) << key << " " << k;
        EXPECT_NEAR(Number(Page()->FindField("compcomp/nk", 1, 1)), shown[0], 1e-3 * shown[0]);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A bed beyond what a vessel holds is shown so where it is sized: its specific flow above
// "svb.max" and its bed depths above "sh.max.limit" stand as calculated, in the above-maximum
// colour, and flagged in the project; the design itself raises no message for them. The check
// of an installed bed shares the page and the run: its installed volumes, run at a high flow or
// held in a narrow vessel, are shown so too.
TEST_F(MbPages, FilterPageColoursABedBeyondItsSpecificFlowOrDepth)
{
    struct Case
    {
        const char* kind;
        const char *flow, *runTime, *diameter; // runTime null: the check finds it
        std::vector<std::pair<const char*, int>> beyond; // field key and component (-1: the compartment's)
        const char* limit;
    };
    const Case cases[] = {
        {"MB", "50", "0.5", "0", {{"compartment/svb", -1}}, "svb.max"},
        {"MB", "50", "20000", "1000", {{"compcomp/sh.max", 1}, {"compcomp/sh.max", 2}}, "sh.max.limit"},
        // 1000 l and 1500 l installed: 500 m3/h is 200 bed volumes an hour; in a 600 mm vessel
        // either resin stands above 3 m.
        {"MBCHECK", "500", nullptr, "1000", {{"compartment/svb", -1}}, "svb.max"},
        {"MBCHECK", "50", nullptr, "600", {{"compcomp/sh.max", 1}, {"compcomp/sh.max", 2}}, "sh.max.limit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.limit);
        NewProject("MB", "Mixed bed beyond its vessel");
        EnterFeed();
        pagetest::Record().answer = wxNO;
        if (std::string(c.kind) != "MB")
            ChooseKind(c.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        pagetest::TypeAndEnter(Page()->FindField("filter/d", 1), c.diameter);
        pagetest::TypeAndEnter(Page()->FindField("project/qbrutto"), c.flow);
        if (c.runTime)
            pagetest::TypeAndEnter(Page()->FindField("project/lz"), c.runTime);
        pagetest::Idle();
        const double limit = Settings::GetSetting("MB", c.limit, "-", "-", "-").GetDoubleValue();
        ASSERT_GT(limit, 0.0);
        for (const auto& [key, k] : c.beyond)
        {
            SCOPED_TRACE(testing::Message() << key << " " << k);
            VtTextCtrl* field = k < 0 ? Page()->FindField(key, 1) : Page()->FindField(key, 1, k);
            ASSERT_NE(field, nullptr);
            const double value = k < 0 ? Value(key, 1, 1, 1) : Value(key, 1, 1, 1, k);
            EXPECT_GT(value, limit);
            EXPECT_NEAR(Number(field), value, std::abs(value) * 1e-3);
            EXPECT_EQ(field->GetBackgroundColour(), kAboveMaximum);
            const DetailData* d =
                k < 0 ? ModuleProject()->FindDetail(key, 1, 1, 1) : ModuleProject()->FindDetail(key, 1, 1, 1, k);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->GetRangeFlag(), 1);
        }
        const long flags = ModuleProject()->GetMsgsFlags().at(0);
        for (int id : {MBM_DIMENSIONING_7, MBM_DIMENSIONING_11})
            EXPECT_EQ(flags >> id & 1L, 0L) << "message " << id;
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
}

// An Enter in the check's gross flow rate sets the throughput per cycle to that flow times the
// run time before the check runs: it stands also when the check cannot rate the bed (a resin
// without its installed volume), and a check that rates it gives its own run time's throughput.
TEST_F(MbPages, CheckGrossFlowEnterSetsTheThroughputOfTheRunTime)
{
    struct Case
    {
        const char* what;
        double anionVolume; // litres; 0: the check stops on the missing volume
        double flow;
    };
    const Case cases[] = {{"a bed the check cannot rate", 0.0, 50.0}, {"a bed the check rates", 1500.0, 40.0}};
    NewProject("MB", "Check throughput");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ChooseKind("MBCHECK");
    ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 2)->SetValue(c.anionVolume);
        ModuleProject()->FindDetail("project/lz")->SetValue(20.0);
        ModuleProject()->FindDetail("project/wbrutto")->SetValue(7.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Page()->FindField("project/qbrutto"), wxString::Format("%g", c.flow));
        pagetest::Idle();
        EXPECT_NEAR(Value("project/qbrutto"), c.flow, 1e-9);
        if (c.anionVolume > 0.0)
        {
            EXPECT_GT(Value("project/lz"), 0.0);
            EXPECT_NE(Value("project/lz"), 20.0);
        }
        else
            EXPECT_NEAR(Value("project/lz"), 20.0, 1e-9);
        EXPECT_NEAR(Value("project/wbrutto"), c.flow * Value("project/lz"), 1e-6);
    }
}
