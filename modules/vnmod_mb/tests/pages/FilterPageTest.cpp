// The mixed bed's filter dimensioning pages of every kind in a real project window: their rows,
// the limits they judge and colour by, and the figures of the plant.
#include "MbPagesFixture.h"

#include <vncommon/messages/MBMessages.h>

#include <functional>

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
