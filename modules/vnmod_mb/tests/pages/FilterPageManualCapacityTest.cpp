// The mixed bed's filter dimensioning pages in a real project window: operating capacities
// typed by hand, kept, numbered and given up when manual input is cleared.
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
