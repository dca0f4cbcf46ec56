// The rental units' filter dimensioning page in a real project window: what an entry
// calculates, the vessels it admits, and the figures it marks and frames.
#include "MbPagesFixture.h"

#include <vncommon/messages/MBMessages.h>

#include <functional>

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
