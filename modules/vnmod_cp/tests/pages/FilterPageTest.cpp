// The condensate polisher's filter dimensioning page in a real project window: the columns of
// both steps, their limits and what the primary cation filter adds.
#include "CpPagesFixture.h"
#include <map>

#include <wx/scrolwin.h>

// Each step's fields take their limits from the catalogue row the page names for them, in the
// shown unit system: the vessel, lining, velocity, specific flow, bed depths and freeboard ratio
// of both steps (the primary filter's velocity by the cation process), each resin's pressure loss
// by its own resin, the bed's anion loads by their settings. Without the filter ahead its hidden
// column keeps the limits every step starts with; both columns follow a change of units.
TEST_F(CpPages, FilterPageLimitsEachStepByItsCatalogueRows)
{
    StartPlant("Polisher limits per step");
    ASSERT_FALSE(HasFatalFailure());
    enum Take
    {
        Range,     // the setting's minimum and maximum
        FromValue, // the minimum's setting value and the maximum's setting value
        Lowest     // the setting's minimum alone (the maximum stays open)
    };
    struct Row
    {
        const char* key;
        int component; // -1: the step's filter or compartment
        Take take;
        const char* lowest;  // setting of the minimum ("" none: 0)
        const char* highest; // setting of the maximum ("" none: open)
        const char* quantity; // "" taken as it stands
        bool resinSetting;    // read for the field's resin
    };
    const Row vessel[] = {
        {"filter/d", -1, Range, "d.limit", "d.limit", "mm", false},
        {"filter/ds", -1, Range, "ds.limit", "ds.limit", "mm", false},
        {"filter/ds.gum", -1, Range, "ds.gum.init", "ds.gum.init", "mm", false},
        {"filter/v", -1, Range, "v.max.init", "v.max.init", "m/h", false},
        {"compartment/svb", -1, FromValue, "", "svb.max", "BV/h", false},
        {"compartment/sh.min.total", -1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compartment/sh.max.total", -1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compartment/h.fb.ratio.in", -1, Range, "h.fb.ratio.limit", "h.fb.ratio.limit", "", false},
    };
    const Row bed[] = {
        {"compcomp/sh.min", 1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.min", 2, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.max", 1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.max", 2, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/dp", 1, FromValue, "", "dp.max", "kPa", true},
        {"compcomp/dp", 2, FromValue, "", "dp.max", "kPa", true},
        {"compcomp/sio2spec", 2, FromValue, "", "sio2spec.limit2", "g/l", false},
        {"compcomp/tocspec", 2, FromValue, "", "toc.limit", "g/l", true},
    };
    const Row cationResin = {"compcomp/dp", 1, FromValue, "", "dp.max", "kPa", true};

    auto expectLimits = [&](DetailPage* filter, const Row& r, int step, const char* process,
                            const std::string& system) {
        SCOPED_TRACE(::testing::Message() << r.key << " step " << step << " resin " << r.component << " in "
                                          << system);
        VtTextCtrl* field = filter->FindField(r.key, step, r.component);
        ASSERT_NE(field, nullptr);
        const std::string resin =
            r.resinSetting ? ModuleProject()->FindDetail("compcomp/resin.name", step, 1, 1, r.component)
                                 ->GetStringValue()
                                 .utf8_string()
                           : "-";
        auto setting = [&](const char* name) {
            DetailData d = Settings::GetSetting("CP", name, "-", resin, process);
            if (!d.IsOk())
                d = Settings::GetSetting("CP", name, "-", resin, "-");
            EXPECT_TRUE(d.IsOk()) << name;
            return d;
        };
        auto shown = [&](double iso) {
            return *r.quantity ? UnitSystemManager::FromISO(std::string(r.quantity), system, iso) : iso;
        };
        double lowest = 0.0, highest = NAN;
        if (r.take == Range || r.take == Lowest)
        {
            DetailData d = setting(r.lowest);
            lowest = d.GetMinValue();
            if (r.take == Range)
                highest = d.GetMaxValue();
        }
        else
        {
            if (*r.lowest)
                lowest = setting(r.lowest).GetDoubleValue();
            highest = setting(r.highest).GetDoubleValue();
        }
        EXPECT_NEAR(MinimumOf(field), shown(lowest), 1e-9 * std::max(1.0, std::abs(shown(lowest))));
        if (std::isnan(highest))
            EXPECT_GE(MaximumOf(field), shown(1e8));
        else
            EXPECT_NEAR(MaximumOf(field), shown(highest), 1e-9 * std::max(1.0, std::abs(shown(highest))));
    };
    auto expectAll = [&](bool primary, const std::string& system) {
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        for (const Row& r : vessel)
        {
            expectLimits(filter, r, 1, "-", system);
            // The cation process's velocity for a filter that runs; the hidden column keeps the
            // limits of every process.
            expectLimits(filter, r, 2, primary ? "GS" : "-", system);
        }
        for (const Row& r : bed)
            expectLimits(filter, r, 1, "-", system);
        expectLimits(filter, cationResin, 2, "-", system);
    };
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        if (!primary)
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
            ASSERT_NE(use, nullptr);
            pagetest::SetChecked(use, false);
            pagetest::Idle();
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        expectAll(primary, "iso");
        SwitchUnits("us");
        expectAll(primary, "us");
        SwitchUnits("iso");
        expectAll(primary, "iso");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each figure of the page is checked, and named on the status bar and in a refusal, on the sides
// its row names alone: the vessel's diameter only from below (a larger vessel is taken as typed),
// the specific flow rate and the specific loads only against their maxima, velocity, bed depths
// and pressure losses on both sides, and the loads, capacities, volumes, areas, freeboards and
// heights only below 0. No field names a maximum the catalogue does not give.
TEST_F(CpPages, FilterPageChecksEachFigureOnTheSidesOfItsRow)
{
    StartPlant("Polisher checked sides");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    constexpr int kMin = Validator::MinCheck, kMax = Validator::MaxCheck, kBoth = kMin | kMax;
    struct Case
    {
        const char* key;
        int component; // -1: the step's filter or compartment
        int checks;
        bool cation;   // the cation step has the row too
    };
    const Case cases[] = {
        {"filter/d", -1, kMin, true},
        {"filter/ds", -1, kBoth, true},
        {"compcomp/ia", 1, kMin, true},
        {"compcomp/ia", 2, kMin, false},
        {"compcomp/il", 1, kMin, true},
        {"compcomp/ik", 2, kMin, false},
        {"compcomp/nk", 1, kMin, true},
        {"compcomp/nk", 2, kMin, false},
        {"compcomp/nk.theoretical", 1, kMin, true},
        {"compartment/svb", -1, kMax, true},
        {"compcomp/sio2spec", 2, kMax, false},
        {"compcomp/tocspec", 2, kMax, false},
        {"compcomp/vol", 1, kMin, true},
        {"compcomp/vol.max", 2, kMin, false},
        {"filter/v", -1, kBoth, true},
        {"filter/fa", -1, kMin, true},
        {"compcomp/sh.min", 1, kBoth, false},
        {"compartment/sh.max.total", -1, kBoth, true},
        {"compartment/h.fb.ratio", -1, kMin, true},
        {"compartment/h.fb", -1, kMin, false},
        {"compcomp/dp", 2, kBoth, true},
        {"compartment/h.cyl", -1, kMin, true},
    };
    for (const Case& c : cases)
        for (const int step : {1, 2})
        {
            if (step == 2 && !c.cation)
                continue;
            SCOPED_TRACE(::testing::Message() << c.key << " step " << step << " resin " << c.component);
            VtTextCtrl* field = filter->FindField(c.key, step, step == 2 && c.component > 0 ? 1 : c.component);
            ASSERT_NE(field, nullptr);
            auto* validator = dynamic_cast<NumericValidator*>(field->GetValidator());
            ASSERT_NE(validator, nullptr);
            EXPECT_EQ(validator->GetFlags() & kBoth, c.checks);
            const wxString range = validator->DescribeRange();
            EXPECT_EQ(range.StartsWith("of at least"), c.checks == kMin) << range;
            EXPECT_EQ(range.StartsWith("of at most"), c.checks == kMax) << range;
        }
    // A vessel larger than the catalogue's largest is taken as typed, one below its least, or a
    // cleared diameter, as the least; a cleared freeboard ratio takes the largest ratio.
    const DetailData diameter = Settings::GetSetting("CP", "d.limit", "-", "-", "-");
    const DetailData ratio = Settings::GetSetting("CP", "h.fb.ratio.limit", "-", "-", "-");
    ASSERT_TRUE(diameter.IsOk());
    ASSERT_TRUE(ratio.IsOk());
    ASSERT_GT(diameter.GetMinValue(), 100.0);
    const struct
    {
        const char* key;
        int compartment;
        double before; // within the limits and apart from the value taken
        wxString typed;
        double taken;
    } entries[] = {
        {"filter/d", -1, 1500.0, wxString::Format("%.0f", 2.0 * diameter.GetMaxValue()), 2.0 * diameter.GetMaxValue()},
        {"filter/d", -1, 1500.0, "100", diameter.GetMinValue()},
        {"filter/d", -1, 1500.0, "", diameter.GetMinValue()},
        {"compartment/h.fb.ratio.in", 1, (ratio.GetMinValue() + ratio.GetMaxValue()) / 2.0, "", ratio.GetMaxValue()},
    };
    for (const auto& e : entries)
    {
        SCOPED_TRACE(::testing::Message() << e.key << " typed \"" << e.typed << "\"");
        pagetest::TypeAndEnter(filter->FindField(e.key, 1), wxString::FromCDouble(e.before));
        pagetest::Idle();
        ASSERT_DOUBLE_EQ(e.compartment < 0 ? Value(e.key, 1, 1) : Value(e.key, 1, 1, e.compartment), e.before);
        pagetest::TypeAndEnter(filter->FindField(e.key, 1), e.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(e.compartment < 0 ? Value(e.key, 1, 1) : Value(e.key, 1, 1, e.compartment), e.taken);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Opening the filter page marks the polisher's filters as dimensioned ("project/ds.check"),
// with and without the primary cation filter ahead of the bed; the mark is no change the window
// would ask to save.
TEST_F(CpPages, OpeningTheFilterPageMarksTheFiltersDimensioned)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "the mixed bed alone");
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ExpectChoosingMarks("Filter dimensioning", "project/ds.check", true);
    }
}

// The backwash velocities the design derives follow the resins: after another bed resin, or
// another primary filter's resin, is chosen and the resins page is left, that step's backwash
// velocity is the new resin's, not the one the first resin gave.
TEST_F(CpPages, DerivedBackwashVelocityFollowsANewResin)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    pagetest::Record().answer = wxNO;
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    struct Case
    {
        const char* choice;
        int step; // whose backwash the resin sets: the bed (1) or the primary filter (2)
    };
    for (const Case& c : {Case{"resin2", 1}, Case{"primary.resin", 2}})
    {
        SCOPED_TRACE(c.choice);
        const double first = Value("step/v.bw", c.step);
        ASSERT_GT(first, 0.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* resin = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), c.choice));
        ASSERT_NE(resin, nullptr);
        ASSERT_GT(resin->GetCount(), 1u);
        const wxString before = resin->GetStringSelection();
        int other = -1;
        for (unsigned i = 0; i < resin->GetCount() && other < 0; ++i)
            if (resin->GetString(i) != before)
                other = static_cast<int>(i);
        ASSERT_TRUE(pagetest::Choose(resin, other));
        pagetest::Idle();
        for (const char* page : {"Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        ASSERT_EQ(CurrentLabel(), "Regeneration sequence");
        const double followed = Value("step/v.bw", c.step);
        // What the design derives for the new resin from scratch.
        project->FindDetail("step/v.bw", c.step)->SetValue(0.0);
        project->CalculateDesign();
        const double derived = Value("step/v.bw", c.step);
        ASSERT_GT(derived, 0.0);
        EXPECT_NE(derived, first); // the two resins expand differently
        EXPECT_NEAR(followed, derived, 1e-9 * derived);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's filter page keeps its rules whether or not the primary filter is in use: each bed
// resin's pressure loss by its own resin's limit, a cleared freeboard ratio taken as the largest
// allowed, the dimensioning messages with the reminder of the OEM's part, the rows named as the
// polisher's table names them. With the primary filter its column shows every result the filter
// has on the bed's rows.
TEST_F(CpPages, FilterPageRulesHoldWithAndWithoutThePrimaryFilter)
{
    StartPlant("Polisher filter rules");
    ASSERT_FALSE(HasFatalFailure());
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        if (!primary)
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
            ASSERT_NE(use, nullptr);
            pagetest::SetChecked(use, false);
            pagetest::Idle();
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        // The cation column stands while the plant has its filter: its heading and its fields.
        wxWindow* cationHead = pagetest::FindByLabel(CurrentPage(), "Cation step");
        ASSERT_NE(cationHead, nullptr);
        EXPECT_EQ(cationHead->IsShown(), primary);
        ASSERT_NE(filter->FindField("compcomp/vol", 2, 1), nullptr);
        EXPECT_EQ(filter->FindField("compcomp/vol", 2, 1)->IsShown(), primary);
        EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Resin volume (as supplied)")->IsShown());
        for (int k : {1, 2})
            EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, k)), 250.0) << k;
        pagetest::Idle();
        bool reminded = false;
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            reminded = reminded || line.Contains("The OEM is responsible for the construction parameters");
        EXPECT_TRUE(reminded);
        for (const char* label : {"Freeboard ratio (after rounding)", "Freeboard (after rounding)", "[BV/h]",
                                  "[g/l SBA]"})
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        for (const char* label : {"(after rounding)", "[1/h]"})
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        // Results below 0 are coloured; a polisher's swelling is not judged.
        EXPECT_DOUBLE_EQ(MinimumOf(filter->FindField("compcomp/ia", 1, 2)), 0.0);
        ASSERT_LT(Value("compcomp/sr", 1, 1, 1, 2), 0.0);
        EXPECT_NE(filter->FindField("compcomp/sr", 1, 2)->GetBackgroundColour(), wxColour(128, 192, 255));
        if (primary)
            for (const char* key : {"compcomp/nk.theoretical", "compcomp/sr", "compcomp/vol.min", "compcomp/vol.max",
                                    "compartment/h.fb.ratio"})
            {
                VtTextCtrl* cell = filter->FindField(key, 2);
                ASSERT_NE(cell, nullptr) << key;
                EXPECT_NEAR(Number(cell), Primary(key), std::max(0.01, 1e-3 * std::abs(Primary(key)))) << key;
            }
        VtTextCtrl* ratio = filter->FindField("compartment/h.fb.ratio.in", 1);
        ASSERT_NE(ratio, nullptr);
        pagetest::TypeAndEnter(ratio, "");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
        Screenshot(primary ? "filter-dimensioning-primary-results" : "filter-dimensioning-without-primary");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page stands for both steps row by row: each step's resin type and name, its cycle
// time as an input and the throughput of its cycle; the capacities may be stated for the three
// resins in manual mode (the cation step's too) and are the design's again once it is left; the
// silica capacities are results wherever the project keeps them.
TEST_F(CpPages, FilterPageGivesEachStepItsOwnColumn)
{
    StartPlant("Polisher filter columns");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    // The headings of the steps in bold, the row's label not.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Cation step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Mixbed step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pagetest::Shown(Field("Component")), "SAC");
    EXPECT_EQ(pagetest::Shown(Field("Resin type")), PrimaryDetail("compcomp/resin.name")->GetStringValue());
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "compcomp/resin.type#2")), "SBA");
    // Every text field as wide as the longest resin name needs.
    for (const char* key : {"compcomp/resin.name#1", "compcomp/resin.name#2"})
    {
        wxWindow* name = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(name, nullptr) << key;
        EXPECT_GE(name->GetSize().x, filter->FindField("compcomp/vol", 1, 1)->GetSize().x - 1) << key;
        EXPECT_GE(name->GetSize().x, name->GetTextExtent(pagetest::Shown(name)).x) << key;
    }
    // Each step's cycle time, and the water of its cycle.
    pagetest::TypeAndEnter(filter->FindField("step/lz", 2), "800");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 800.0);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 800.0, 1e-6);
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wbrutto", 2)), 160000.0, 1.0);
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "400");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 400.0);
    EXPECT_NEAR(Value("step/wbrutto", 1), 200.0 * 400.0, 1e-6);
    EXPECT_NEAR(Value("project/wbrutto"), 200.0 * 400.0, 1e-6);
    // Only the vessel's eight inputs are light yellow; the cycle times, typed in as well, keep
    // the window's own background, also after a design, a change of units or of language has
    // shown the page again.
    const wxColour inputColour(255, 248, 208);
    auto expectColours = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int step : {2, 1})
        {
            for (const char* key : {"filter/d", "filter/ds", "filter/ds.gum", "compartment/h.fb.ratio.in"})
            {
                VtTextCtrl* input = Inner(CurrentPage())->FindField(key, step);
                ASSERT_NE(input, nullptr) << key << " " << step;
                EXPECT_EQ(input->GetBackgroundColour(), inputColour) << key << " " << step;
            }
            VtTextCtrl* cycle = Inner(CurrentPage())->FindField("step/lz", step);
            ASSERT_NE(cycle, nullptr) << step;
            EXPECT_TRUE(cycle->IsEditable()) << step;
            EXPECT_EQ(cycle->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)) << step;
        }
    };
    // The rows whose labels translate themselves read their units with a colon: the cycle time,
    // the gross capacity and the two silica capacities, in every unit system and language.
    auto expectColonUnits = [&](const char* after, const char* volume) {
        SCOPED_TRACE(after);
        std::map<wxString, int> count;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(CurrentPage()))
            if (label->GetLabel().EndsWith(":") && label->GetLabel().StartsWith("["))
                ++count[label->GetLabel()];
        EXPECT_EQ(count["[h]:"], 1);
        EXPECT_EQ(count[wxString::Format("[%s]:", volume)], 1);
        EXPECT_EQ(count["[eq/l]:"], 2);
        EXPECT_EQ(count.size(), 3u);
    };
    // The table's cells stand apart by 3 pixels left, right and above; a pair's first field leaves
    // its right side to the second; the diameter's and wall's labels by 4, the first and last row's
    // labels on all sides; the bed's cycle time right and above.
    auto border = [&](wxWindow* w) -> std::pair<int, int> {
        wxSizerItem* item = w && w->GetContainingSizer() ? w->GetContainingSizer()->GetItem(w) : nullptr;
        return item ? std::pair{item->GetFlag() & wxALL, item->GetBorder()} : std::pair{-1, -1};
    };
    const int lrt = wxLEFT | wxRIGHT | wxTOP;
    EXPECT_EQ(border(filter->FindField("filter/d", 1)), std::pair(lrt, 3));
    EXPECT_EQ(border(filter->FindField("filter/d", 2)), std::pair(lrt, 3));
    EXPECT_EQ(border(filter->FindField("compcomp/vol", 1, 1)), std::pair(wxLEFT | wxTOP, 3));
    EXPECT_EQ(border(filter->FindField("compcomp/vol", 1, 2)), std::pair(lrt, 3));
    EXPECT_EQ(border(filter->FindField("step/lz", 1)), std::pair(wxRIGHT | wxTOP, 3));
    EXPECT_EQ(border(filter->FindField("step/lz", 2)), std::pair(lrt, 3));
    EXPECT_EQ(border(pagetest::FindByLabel(CurrentPage(), "Ionic load")), std::pair(lrt, 3));
    EXPECT_EQ(border(pagetest::FindByLabel(CurrentPage(), "Filter diameter")), std::pair(lrt, 4));
    EXPECT_EQ(border(pagetest::FindByLabel(CurrentPage(), "Wall thickness")), std::pair(lrt, 4));
    EXPECT_EQ(border(pagetest::FindByLabel(CurrentPage(), "Step")), std::pair(static_cast<int>(wxALL), 3));
    EXPECT_EQ(border(pagetest::FindByLabel(CurrentPage(), "Required min. cyl. height")),
              std::pair(static_cast<int>(wxALL), 3));
    EXPECT_EQ(border(pagetest::FindById(CurrentPage(), 10103)), std::pair(lrt, 3));
    // The freeboard after rounding tells its limits on the status bar, as the inputs do.
    for (int step : {1, 2})
    {
        VtTextCtrl* freeboard = filter->FindField("compartment/h.fb", step);
        ASSERT_NE(freeboard, nullptr) << step;
        auto* validator = dynamic_cast<Validator*>(freeboard->GetValidator());
        ASSERT_NE(validator, nullptr) << step;
        EXPECT_NE(validator->GetStatusBar(), nullptr) << step;
    }
    expectColours("a design");
    expectColonUnits("a design", "m3");
    SwitchUnits("us");
    expectColours("US units");
    SwitchUnits("iso");
    SwitchLanguage("de");
    expectColours("German");
    expectColonUnits("German", "m3");
    SwitchLanguage("en");
    expectColours("English again");
    expectColonUnits("English again", "m3");
    // The window numbers of the switch and the capacities.
    auto* manual = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10103));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetLabel(), "Manual input");
    const std::tuple<int, int, int> capacities[] = {{10104, 2, 1}, {10105, 1, 1}, {10106, 1, 2}};
    for (const auto& [id, step, component] : capacities)
    {
        wxWindow* field = pagetest::FindById(CurrentPage(), id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field, Inner(CurrentPage())->FindField("compcomp/nk", step, component)) << id;
        // Read-only and looking like the result fields beside it until manual input is ticked.
        auto* text = dynamic_cast<wxTextCtrl*>(field);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(text->IsEditable()) << id;
        EXPECT_EQ(text->GetBackgroundColour(),
                  Inner(CurrentPage())->FindField("compcomp/nk.theoretical", step, component)->GetBackgroundColour())
            << id;
    }
    ASSERT_NE(ModuleProject()->FindDetail("project/nk.use.sio2capacity"), nullptr);
    for (int id : {10107, 10108})
    {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_FALSE(field->IsEditable()) << id;
    }
    // In manual mode the cation step's capacity is stated as the bed's are.
    ModuleProject()->FindDetail("compcomp/sf", 2, 1, 1, 1)->SetValue(1.5);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Primary("compcomp/sf"), 1.0);
    ASSERT_TRUE(pagetest::FindById(CurrentPage(), 10104)->IsEnabled());
    for (const auto& [id, step, component] : capacities)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(text->IsEditable()) << id;
        EXPECT_EQ(text->GetBackgroundColour(), wxColour(255, 248, 208)) << id;
    }
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10104), "0.9");
    pagetest::Idle();
    EXPECT_NEAR(Primary("compcomp/nk.init"), 0.9, 1e-9);
    EXPECT_NEAR(Primary("compcomp/nk"), 0.9, 1e-9);
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10106), "0.4");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 2), 0.4, 1e-9);
    Screenshot("filter-dimensioning-manual-capacities");
    // Out of manual mode the design's capacities again, and so on the next opening.
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), false);
    pagetest::Idle();
    for (const auto& [id, step, component] : capacities)
    {
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0) << id;
        auto* text = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(text->IsEditable()) << id;
    }
    // Enter in a read-only capacity field changes nothing.
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10105), "0.7");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Primary("compcomp/nk"), Primary("compcomp/nk.theoretical"), 0.5);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A cation step without a cycle time of its own runs with the bed's: its field shows the bed's
// cycle time, follows a new one of the bed's, and holds the step's own once one is typed.
TEST_F(CpPages, FilterPageShowsTheCycleTimeTheCationStepRunsWith)
{
    StartPlant("Polisher cation cycle time");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    auto cationTime = [&] { return Inner(CurrentPage())->FindField("step/lz", 2); };
    ASSERT_NE(cationTime(), nullptr);
    EXPECT_NEAR(Number(cationTime()), 500.0, 1e-9);
    // An Enter elsewhere takes the shown value back as no entry of the step's.
    VtTextCtrl* ratio = Inner(CurrentPage())->FindField("compartment/h.fb.ratio.in", 1);
    ASSERT_NE(ratio, nullptr);
    pagetest::TypeAndEnter(ratio, pagetest::Shown(ratio));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    EXPECT_NEAR(Number(cationTime()), 500.0, 1e-9);
    // The bed's new cycle time is the step's too.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "300");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    EXPECT_NEAR(Number(cationTime()), 300.0, 1e-9);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 300.0, 1e-6);
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wbrutto", 2)), 60000.0, 1.0);
    Screenshot("filter-dimensioning-cation-step-runs-with-the-bed");
    // The resins page shows it so as well, and leaving it keeps the step with the bed.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(cationTime(), nullptr);
    EXPECT_NEAR(Number(cationTime()), 300.0, 1e-9);
    pagetest::TypeAndEnter(cationTime(), pagetest::Shown(cationTime()));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    // Its own cycle time.
    pagetest::TypeAndEnter(cationTime(), "150");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 150.0);
    EXPECT_NEAR(Number(cationTime()), 150.0, 1e-9);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 150.0, 1e-6);
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "400");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 150.0);
    EXPECT_NEAR(Number(cationTime()), 150.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A capacity typed in manual mode is in the display unit of "eq/l" (kgr/ft3 in US units) and
// stored in eq/l; the other capacities stay the design's.
TEST_F(CpPages, ManualCapacityIsTypedInTheDisplayUnit)
{
    StartPlant("Polisher capacity in display units");
    ASSERT_FALSE(HasFatalFailure());
    // The later pages reached, so that the status has somewhere to fall from.
    for (const char* page : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    struct Case
    {
        const char* system;
        int id, step, component;
        const char* typed;
    };
    const Case cases[] = {{"iso", 10105, 1, 1, "1.2"}, {"us", 10105, 1, 1, "20"}, {"us", 10106, 1, 2, "12"},
                          {"us", 10104, 2, 1, "25"},   {"iso", 10104, 2, 1, "0.9"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.system) + " " + c.typed);
        SwitchUnits(c.system);
        for (const auto& [step, component] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 2}})
            ModuleProject()->FindDetail("compcomp/nk.init", step, 1, 1, component)->SetValue(0.0);
        wxWindow* field = pagetest::FindById(CurrentPage(), c.id);
        ASSERT_NE(field, nullptr);
        // A capacity typed is kept with the project but is no new dimensioning: the project's
        // status, and the highest it reached, stay.
        ModuleProject()->SetChanged(false);
        const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), status);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
        double typed = 0.0;
        ASSERT_TRUE(wxString(c.typed).ToCDouble(&typed));
        const double iso = UnitSystemManager::ToISO("eq/l", c.system, typed);
        EXPECT_NEAR(Value("compcomp/nk.init", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        if (std::string(c.system) == "us")
        {
            EXPECT_NEAR(iso, typed * 0.045767, 1e-9 * iso);
        }
        EXPECT_NEAR(Number(field), typed, 1e-9 * typed);
        for (const auto& [step, component] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 2}})
            if (step != c.step || component != c.component)
            {
                EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0) << step << " " << component;
            }
    }
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// In manual mode an Enter in a capacity field states the capacity the field shows, typed anew or
// not: the design keeps it from then on. A capacity stated so marks the project (it is to be
// saved) but keeps the status; stated again it marks nothing. The other capacities stay the
// design's.
TEST_F(CpPages, EnterInAManualCapacityStatesTheCapacityShown)
{
    StartPlant("Polisher capacity stated by Enter");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* page : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    struct Case
    {
        const char* system;
        int id, step, component;
    };
    const Case cases[] = {{"iso", 10104, 2, 1}, {"iso", 10105, 1, 1}, {"us", 10106, 1, 2}, {"us", 10104, 2, 1}};
    const std::pair<int, int> resins[] = {{2, 1}, {1, 1}, {1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.system) + " " + std::to_string(c.id));
        SwitchUnits(c.system);
        for (const auto& [step, component] : resins)
            ModuleProject()->FindDetail("compcomp/nk.init", step, 1, 1, component)->SetValue(0.0);
        wxWindow* field = pagetest::FindById(CurrentPage(), c.id);
        ASSERT_NE(field, nullptr);
        const double shown = Number(field);
        ASSERT_GT(shown, 0.0);
        ModuleProject()->SetChanged(false);
        const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
        pagetest::PressEnter(field);
        pagetest::Idle();
        const double iso = UnitSystemManager::ToISO("eq/l", c.system, shown);
        EXPECT_NEAR(Value("compcomp/nk.init", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), status);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
        ModuleProject()->SetChanged(false);
        pagetest::PressEnter(field);
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/nk.init", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_FALSE(ModuleProject()->GetChanged());
        for (const auto& [step, component] : resins)
            if (step != c.step || component != c.component)
            {
                EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0) << step << " " << component;
            }
    }
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A new language translates the page's row labels and headings, the two rows after rounding
// included; the "Manual input" switch keeps the label it was made with.
TEST_F(CpPages, ALanguageSwitchTranslatesTheRowsAndKeepsTheManualSwitch)
{
    StartPlant("Polisher filter page in another language");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    SwitchLanguage("de");
    for (const char* english : {"Step", "Cation step", "Freeboard ratio (after rounding)", "Freeboard (after rounding)",
                                "Required min. cyl. height"})
    {
        const wxString german = wxGetTranslation(english);
        EXPECT_NE(german, english) << english;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), german), nullptr) << english;
    }
    auto* manual = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10103));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetLabel(), "Manual input");
    SwitchLanguage("en");
    EXPECT_EQ(manual->GetLabel(), "Manual input");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Freeboard (after rounding)"), nullptr);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The first opening of the filter page of a project that still needs its defaults starts
// without the filters' (group 3) and the regeneration's (group 4) messages; a later opening
// leaves them to the design. The design is made to fail here, so that it sets none itself.
TEST_F(CpPages, FilterPageFirstOpeningClearsTheFilterAndRegenerationMessages)
{
    StartPlant("Polisher messages at the first opening");
    ASSERT_FALSE(HasFatalFailure());
    Project* project = ModuleProject();
    // A primary filter without a resin: the design stops before anything, its checks included.
    // The project's message flags: one bit per message of the catalogue, in the order of their
    // numbers; 21 is a filter message (group 3), 15 one of the regeneration (group 4).
    constexpr long kFilter21 = 1L << 21, kRegeneration15 = 1L << 15;
    auto active = [&](long bit) { return (project->GetMsgsFlags().at(0) & bit) != 0; };
    for (const bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first opening" : "later opening");
        if (!first)
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        }
        project->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->SetValue(wxString());
        project->FindDetail("project/msg.flags.1")->SetValue(project->GetMsgsFlags().at(0) | kFilter21 | kRegeneration15);
        project->LoadMessageFlags();
        ASSERT_TRUE(active(kFilter21) && active(kRegeneration15));
        // Beyond the resins page's status (the highest one stays), so that leaving the resins
        // page calculates nothing that would set the messages anew.
        project->SetStatus(4);
        ASSERT_EQ(DetailPage::IsFirstOpening(project, 3), first);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << [] {
            wxString all;
            for (const wxString& m : pagetest::Record().messages)
                all += m + "\n";
            for (const wxString& m : pagetest::Record().handlerErrors)
                all += m + "\n";
            return all;
        }();
        // The design stopped: no check of its own set or cleared a message.
        bool stopped = false;
        for (const auto* list : {&pagetest::Record().handlerErrors, &pagetest::Record().messages})
            for (const wxString& m : *list)
                stopped = stopped || m.Contains("no resin is chosen");
        pagetest::Idle();
        for (const wxString& m : Panel()->GetMessageList()->GetStrings())
            stopped = stopped || m.Contains("no resin is chosen");
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
            stopped = stopped || t->GetLabel().Contains("no resin is chosen");
        ASSERT_TRUE(stopped);
        EXPECT_NE(active(kFilter21), first);
        EXPECT_NE(active(kRegeneration15), first);
    }
    pagetest::Record().Clear();
}

// The bed's acid strength typed on the resins page is the primary filter's too: the filter ahead
// delivers its acid at that strength, and the bed's acid line of the cost page carries both steps'
// acid, whichever strength the catalogue gives.
TEST_F(CpPages, BedAcidTypedAtAnotherStrengthReachesThePrimaryFilter)
{
    StartPlant("Polisher bed acid strength");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    VtTextCtrl* strength = resins->FindField("stepcomp/konz.d", 1, 1);
    ASSERT_NE(strength, nullptr);
    const double catalogue = Value("stepcomp/konz.d", 1, -1, -1, 1);
    ASSERT_GT(catalogue, 0.0);
    const double typed = catalogue / 2.0;
    pagetest::TypeAndEnter(strength, wxString::FromCDouble(typed));
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("stepcomp/konz.d", 1, -1, -1, 1), typed);
    for (const char* page : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    EXPECT_DOUBLE_EQ(Primary("stepcomp/konz.d"), typed);
    const double neutral = Primary("stepcomp/rb.neutral");
    ASSERT_GT(neutral, 0.0);
    EXPECT_NEAR(Primary("stepcomp/rb.delivered"), neutral / (typed / 100.0), 1e-9 * neutral);
    // One acid line for both steps, each step's acid as supplied at the typed strength.
    const double bedRunTime = Value("step/lz", 1);
    ASSERT_GT(bedRunTime, 0.0);
    const double primaryRunTime = Primary("step/lz") > 0.0 ? Primary("step/lz") : bedRunTime;
    const double perYear = Value("stepcomp/rb.delivered", 1, -1, -1, 1) / bedRunTime * 8760.0 +
                           Primary("stepcomp/rb.delivered") / primaryRunTime * 8760.0;
    EXPECT_NEAR(Value("cost/op.amount.regen1"), perYear / 1000.0, 1e-6 * perYear);
    EXPECT_DOUBLE_EQ(Value("cost/op.amount.regen3"), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A polisher stored while the plant held its run time opens with the run time at its steps: the
// plant's is 0, the results are those it had, and the resins page shows the run time (20 h) in
// the field where it is entered. Saved and opened again, it stays so.
TEST_F(CpPages, StoredPlantRunTimeOpensAtTheStepsAndIsShown)
{
    NewProject("CP", "Polisher stored with the plant's run time");
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "20");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const double bedVolume = Value("compcomp/vol", 1, 1, 1, 1), primaryVolume = Primary("compcomp/vol");
    const double throughput = Value("project/wbrutto");
    ASSERT_GT(bedVolume, 0.0);
    ASSERT_GT(primaryVolume, 0.0);
    // As stored before: the plant holds the run time, the steps none.
    Project* stored = ModuleProject();
    stored->FindDetail("project/lz")->SetValue(20.0);
    stored->FindDetail("step/lz", 1)->SetValue(0.0);
    stored->FindDetail("compcomp/vol", 1, 1, 1, 1)->SetValue(1.0);
    stored->SetChanged(true);
    ASSERT_TRUE(Save());
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_DOUBLE_EQ(Value("project/lz"), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(Primary("step/lz"), 20.0);
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(Primary("compcomp/vol"), primaryVolume);
        EXPECT_DOUBLE_EQ(Value("project/wbrutto"), throughput);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* runTime = pagetest::FindByName(CurrentPage(), "plant.lz");
        ASSERT_NE(runTime, nullptr);
        EXPECT_DOUBLE_EQ(Number(runTime), 20.0);
        if (opening == 0)
        {
            ScrollTo(runTime);
            Screenshot("resins-and-regenerants-run-time");
            ModuleProject()->SetChanged(true);
            ASSERT_TRUE(Save());
        }
    }
}

// The primary filter's swelling rate is that of the resin it holds, as the design takes it: the
// catalogue's default resin of a new plant brings its own, a capacity stated in manual mode
// leaves it, and another resin chosen brings that resin's.
TEST_F(CpPages, FilterPageShowsThePrimaryResinsSwelling)
{
    StartPlant("Polisher primary swelling");
    ASSERT_FALSE(HasFatalFailure());
    auto catalogue = [&](const wxString& resin) {
        const DetailData sr = Settings::GetSetting("CP", "sr", "-", resin.ToStdString(), "-");
        return sr.IsOk() ? sr.GetDoubleValue() : NAN;
    };
    auto expectShown = [&](const char* at) {
        SCOPED_TRACE(at);
        const wxString resin = PrimaryDetail("compcomp/resin.name")->GetStringValue();
        const double sr = catalogue(resin);
        ASSERT_GT(sr, 0.0) << resin;
        EXPECT_NEAR(Primary("compcomp/sr"), sr, 1e-12) << resin;
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(pagetest::Shown(filter->FindField("compcomp/sr", 2, 1)), wxString::Format("%.2f", sr)) << resin;
    };
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    expectShown("the new plant's resin");
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10104), "0.9");
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10106), "0.4");
    pagetest::Idle();
    ASSERT_NEAR(Primary("compcomp/nk.init"), 0.9, 1e-9);
    expectShown("capacities stated by hand");
    Screenshot("filter-dimensioning-primary-swelling-manual");
    // Another resin in the filter: its own swelling, and the stale one of a stored project goes.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const wxString other = "Polycat SAC 8 macro";
    ASSERT_NE(PrimaryDetail("compcomp/resin.name")->GetStringValue(), other);
    ASSERT_NE(catalogue(other), catalogue(PrimaryDetail("compcomp/resin.name")->GetStringValue()));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "primary.resin"), other));
    pagetest::Idle();
    const_cast<DetailData*>(PrimaryDetail("compcomp/sr"))->SetValue(0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    expectShown("another resin");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// An Enter in one of the vessel's inputs or a cycle time as it shows designs the plant again and
// shows the page, but marks nothing and keeps the status: the save question stays as it was.
TEST_F(CpPages, AnUnchangedEnterOnTheFilterPageMarksNothing)
{
    StartPlant("Polisher filter Enter");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    DetailData* result = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    const std::pair<const char*, int> inputs[] = {{"filter/d", 1},  {"filter/ds.gum", 1}, {"compartment/h.fb.ratio.in", 1},
                                                  {"step/lz", 1},   {"filter/d", 2},      {"step/lz", 2}};
    // The stored message flags are those of the calculation before the last: one calculation
    // brings them up to the messages the page raised.
    EnterIn(filter->FindField("filter/d", 1), wxString(), *result);
    for (const auto& [key, step] : inputs)
    {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(step));
        VtTextCtrl* field = filter->FindField(key, step);
        ASSERT_NE(field, nullptr);
        ExpectAnUnchangedEnterOnlyCalculates(field, *result);
    }
    // A changed lining marks the project.
    const EnterEffect changed = EnterIn(filter->FindField("filter/ds.gum", 1), "4", *result);
    EXPECT_TRUE(changed.calculated);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The steps' heads stand in the bold form of the font their row's label shows, and are drawn in
// it (the toolkit's width of a head is its text's width in bold), as made and after a language
// switch and back.
TEST_F(CpPages, FilterHeadsShowTheBoldFormOfTheLabelFont)
{
    StartPlant("Polisher filter heads");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* language : {"en_GB", "de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::Idle();
        auto* step = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Step")));
        ASSERT_NE(step, nullptr);
        EXPECT_NE(step->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        for (const char* english : {"Cation step", "Mixbed step"})
        {
            auto* head = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(english)));
            ASSERT_NE(head, nullptr) << english;
            EXPECT_EQ(head->GetFont(), step->GetFont().Bold()) << english;
            EXPECT_NEAR(head->GetBestSize().x, head->GetTextExtent(head->GetLabel()).x, 3) << english;
        }
    }
}

// The table scrolls in a sunken window of its own (both scroll bars, a pixel at a time) that
// fills the page above the messages; inside it one panel, 3 pixels from its edges, holds the
// table in a row 3 pixels from the panel's edges, and the window scrolls over all of it.
TEST_F(CpPages, FilterTableScrollsInASunkenWindowOfItsOwn)
{
    StartPlant("Polisher filter frame");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    VtTextCtrl* diameter = filter->FindField("filter/d", 1);
    ASSERT_NE(diameter, nullptr);
    wxWindow* panel = diameter->GetParent();
    pagetest::ExpectSunkenScrolledFrame(filter, panel);
    ASSERT_FALSE(HasFatalFailure());
    // The panel's column holds the row, the row the table.
    auto* column = dynamic_cast<wxBoxSizer*>(panel->GetSizer());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(column->GetItemCount(), 1u);
    auto* row = dynamic_cast<wxBoxSizer*>(column->GetItem(std::size_t{0})->GetSizer());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(column->GetItem(std::size_t{0})->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(column->GetItem(std::size_t{0})->GetBorder(), 3);
    ASSERT_EQ(row->GetItemCount(), 1u);
    EXPECT_NE(dynamic_cast<wxFlexGridSizer*>(row->GetItem(std::size_t{0})->GetSizer()), nullptr);
}

// Every text field of the table is rich text: the resins' kinds and names read-only, the figures
// right-aligned, the vessel's inputs, the cycle times and the capacities taking Enter, every
// other figure read-only. The hidden column of a plant without its filter ahead is made alike.
TEST_F(CpPages, FilterTableFieldsAreRichText)
{
    StartPlant("Polisher filter rich text");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    struct Kind
    {
        const char* name; // the field's name: its detail, "#1"/"#2" of the bed's pair
        long bits;        // the style bits it must have
    };
    const long rich = wxTE_RICH2;
    const Kind kinds[] = {
        {"text", rich | wxTE_READONLY},
        {"compcomp/resin.type#1", rich | wxTE_READONLY},
        {"compcomp/resin.type#2", rich | wxTE_READONLY},
        {"compcomp/resin.name#1", rich | wxTE_READONLY},
        {"compcomp/resin.name#2", rich | wxTE_READONLY},
        {"step/lz", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
        {"step/wbrutto", rich | wxTE_RIGHT | wxTE_READONLY},
        {"compcomp/nk", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
        {"filter/d", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
        {"filter/ds", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
        {"filter/ds.gum", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
        {"compartment/h.fb.ratio.in", rich | wxTE_RIGHT | wxTE_PROCESS_ENTER},
    };
    int figures = 0;
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
    {
        const wxString name = field->GetName();
        SCOPED_TRACE(name.ToStdString());
        long bits = rich | wxTE_RIGHT | wxTE_READONLY; // a figure the design gives
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return name == k.name; });
        if (kind != std::end(kinds))
            bits = kind->bits;
        else
            ++figures;
        EXPECT_EQ(field->GetWindowStyleFlag() & bits, bits);
    }
    EXPECT_GT(figures, 40);
}

// An edit on the filter page clears the regeneration's messages (group 4), which the sequence
// page shows for the design before it; the filters' own (group 3) are the design's to set. The
// design is made to fail here, so that it sets or clears none itself.
TEST_F(CpPages, FilterPageEditClearsTheRegenerationMessagesOnly)
{
    StartPlant("Polisher messages after an edit");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    Project* project = ModuleProject();
    constexpr long kFilter21 = 1L << 21, kRegeneration15 = 1L << 15;
    auto active = [&](long bit) { return (project->GetMsgsFlags().at(0) & bit) != 0; };
    project->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->SetValue(wxString());
    project->FindDetail("project/msg.flags.1")->SetValue(project->GetMsgsFlags().at(0) | kFilter21 | kRegeneration15);
    project->LoadMessageFlags();
    ASSERT_TRUE(active(kFilter21) && active(kRegeneration15));
    VtTextCtrl* diameter = Inner(CurrentPage())->FindField("filter/d", 1);
    ASSERT_NE(diameter, nullptr);
    pagetest::Record().Clear();
    const double typed = Value("filter/d", 1, 1) + 100.0;
    pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), typed);
    EXPECT_FALSE(active(kRegeneration15));
    EXPECT_TRUE(active(kFilter21));
    pagetest::Record().Clear();
}

// Out of manual mode Enter in an operating capacity does nothing: no design, no mark, the
// capacities given stay 0 and the regeneration's messages (which an edit of the page clears)
// stay, for each of the three capacities.
TEST_F(CpPages, OutOfManualModeEnterInACapacityDoesNothing)
{
    StartPlant("Polisher capacity Enter out of manual mode");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    Project* project = ModuleProject();
    ASSERT_FALSE(project->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    constexpr long kRegeneration15 = 1L << 15;
    auto active = [&](long bit) { return (project->GetMsgsFlags().at(0) & bit) != 0; };
    DetailData* result = project->FindDetail("filter/fa", 1, 1);
    ASSERT_NE(result, nullptr);
    for (const auto& [step, component] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 2}})
    {
        SCOPED_TRACE(::testing::Message() << "step " << step << " resin " << component);
        project->FindDetail("project/msg.flags.1")->SetValue(project->GetMsgsFlags().at(0) | kRegeneration15);
        project->LoadMessageFlags();
        ASSERT_TRUE(active(kRegeneration15));
        VtTextCtrl* capacity = Inner(CurrentPage())->FindField("compcomp/nk", step, component);
        ASSERT_NE(capacity, nullptr);
        EXPECT_FALSE(capacity->IsEditable());
        const EnterEffect effect = EnterIn(capacity, wxString(), *result);
        EXPECT_FALSE(effect.calculated);
        EXPECT_FALSE(effect.marked);
        EXPECT_TRUE(effect.statusKept);
        EXPECT_TRUE(active(kRegeneration15));
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
