// The demineralization filter dimensioning page: its columns per step, a weak resin's own filter,
// and the inputs held to the catalogue's ranges.
#include "VEPagesFixture.h"

namespace
{

// The filter page has a column per step, the fields of a step's two resins side by side in it:
// a side's one filter stands under its strong resin, each resin's figures under its name, and
// the polisher's total bed depth shows two decimals. A figure below zero is marked.
TEST_F(VePages, FilterPageHasAColumnPerStepWithItsResinsSideBySide)
{
    NewProject("VE", "Filter steps side by side");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    pagetest::SetChecked(ById(10340), true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    const wxString cation = Text("arrangement/cap.config.c"), anionConfig = Text("arrangement/cap.config.a");
    ASSERT_TRUE(cation.Contains("WAC") && cation.Contains("SAC")) << cation;
    const bool twoCationFilters = cation == "WAC-SAC";
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();

    // Label, unit, cation, gap, anion, gap, polisher.
    wxWindow* step = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 7);
    for (const char* title : {"Cation step", "Anion step", "Polisher step"})
        EXPECT_NE(pagetest::FindByLabel(page, title), nullptr) << title;
    std::vector<wxTextCtrl*> processes;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
        if (t->GetName() == "process")
            processes.push_back(t);
    EXPECT_EQ(processes.size(), 3u);
    // The row labels stand right-aligned before their units; "Step" and the section headings
    // keep to the left of the label column.
    {
        std::vector<wxRect> rows, headings;
        for (const char* label : {"Process", "Component", "Total resin volume (as delivered)", "Filter area",
                                  "Bed depth (resin as delivered)", "Minimum cylindric height"})
        {
            wxWindow* w = pagetest::FindByLabel(page, label);
            ASSERT_NE(w, nullptr) << label;
            rows.push_back(w->GetScreenRect());
        }
        for (const char* heading : {"Step", "Filter geometry", "Filter compartment"})
        {
            wxWindow* w = pagetest::FindByLabel(page, heading);
            ASSERT_NE(w, nullptr) << heading;
            headings.push_back(w->GetScreenRect());
        }
        for (const wxRect& r : rows)
        {
            EXPECT_NEAR(r.GetRight(), rows.front().GetRight(), 1);
            EXPECT_GE(r.GetLeft(), headings.front().GetLeft());
        }
        for (const wxRect& r : headings)
            EXPECT_NEAR(r.GetLeft(), headings.front().GetLeft(), 1);
        // "Process" is short: it stands well right of the column's left edge.
        EXPECT_GT(rows.front().GetLeft(), headings.front().GetLeft() + 20);
    }

    auto named = [&](const char* key) {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key)
                found.push_back(t);
        return found;
    };
    // One cell per step: the cation's two resins share one, the anion's another, the polisher
    // its own.
    const std::vector<VtTextCtrl*> volumes = named("compcomp/vol.delivered");
    const std::size_t anion = (anionConfig.Contains("WBA") ? 1 : 0) + (anionConfig.Contains("SBA") ? 1 : 0);
    ASSERT_EQ(volumes.size(), 2 + anion + 1);
    EXPECT_EQ(volumes[0]->GetContainingSizer(), volumes[1]->GetContainingSizer());
    EXPECT_NE(volumes[1]->GetContainingSizer(), volumes[2]->GetContainingSizer());
    EXPECT_EQ(volumes[2]->GetContainingSizer(), volumes[1 + anion]->GetContainingSizer());
    EXPECT_NE(volumes[1 + anion]->GetContainingSizer(), volumes.back()->GetContainingSizer());
    // A side's filter under its strong resin, the weak resin's own filter under the weak resin;
    // the polisher's under the polisher.
    const std::vector<VtTextCtrl*> areas = named("filter/fa");
    const std::size_t cationFilters = twoCationFilters ? 2 : 1;
    ASSERT_EQ(areas.size(), cationFilters + (anionConfig == "WBA-SBA" ? 2u : 1u) + 1u);
    EXPECT_EQ(areas[cationFilters - 1]->GetScreenPosition().x, volumes[1]->GetScreenPosition().x);
    if (twoCationFilters)
    {
        EXPECT_EQ(areas[0]->GetScreenPosition().x, volumes[0]->GetScreenPosition().x);
    }
    EXPECT_EQ(areas.back()->GetScreenPosition().x, volumes.back()->GetScreenPosition().x);
    // Each resin's bed depth under its own resin.
    const std::vector<VtTextCtrl*> depths = named("compcomp/sh.deliver");
    ASSERT_EQ(depths.size(), volumes.size());
    for (std::size_t i = 0; i < depths.size(); ++i)
        EXPECT_EQ(depths[i]->GetScreenPosition().x, volumes[i]->GetScreenPosition().x) << i;

    // Where the polisher has a cover layer, its total bed depth shows two decimals, the other
    // steps' whole millimetres.
    for (VtTextCtrl* total : named("compartment/sh.max.total"))
    {
        const wxString shown = pagetest::Shown(total);
        const bool polisher = total->GetScreenPosition().x == volumes.back()->GetScreenPosition().x;
        EXPECT_EQ(shown.Find('.') != wxNOT_FOUND, polisher) << shown;
    }
    // A figure below zero is marked.
    Ve()->FindDetail("filter/fa", 1, 1)->SetValue(-1.0);
    page->TransferDetailsToWindow();
    EXPECT_EQ(areas.front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_TRUE(Screenshot("filter-dimensioning-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An anion side of a weak-base resin alone has one filter: its figures stand in the step's one
// place, under the resin, and show that filter.
TEST_F(VePages, FilterPageShowsAWeakResinAlonesFilterUnderIt)
{
    NewProject("VE", "Weak-base anion alone");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10334), true);
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();
    auto named = [&](const char* key) {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key)
                found.push_back(t);
        return found;
    };
    const std::vector<VtTextCtrl*> volumes = named("compcomp/vol.delivered");
    ASSERT_EQ(volumes.size(), 2u); // the cation's strong resin and the weak-base resin
    for (const char* key : {"filter/fa", "filter/h.cyl", "filter/dpmax", "filter/v"})
    {
        const std::vector<VtTextCtrl*> fields = named(key);
        ASSERT_EQ(fields.size(), 2u) << key;
        EXPECT_EQ(fields[1]->GetScreenPosition().x, volumes[1]->GetScreenPosition().x) << key;
        EXPECT_GT(Value(key, 2, 1), 0.0) << key;
        EXPECT_NEAR(Number(fields[1]), Value(key, 2, 1), key == std::string("filter/h.cyl") ? 0.5 : 0.005) << key;
    }
    EXPECT_TRUE(Screenshot("filter-dimensioning-weak-base-alone"));
}

// The freeboard, inert-layer and cover-layer inputs of the filter page are held to the
// catalogue's ranges: a value outside is refused and the stored one stays; a value inside is
// taken. Opening the page changes none of them.
TEST_F(VePages, FilterInputsAreHeldToTheCatalogueRanges)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    // Every compartment's inputs, to find the one a field is bound to.
    auto snapshot = [this](const char* key)
    {
        std::map<std::tuple<int, int, int>, double> values;
        for (int s = 1; s <= 3; ++s)
            for (int f = 1; f <= 2; ++f)
                for (int c = 1; c <= 3; ++c)
                    if (const double v = Value(key, s, f, c); !std::isnan(v))
                        values[{s, f, c}] = v;
        return values;
    };
    const auto inertBefore = snapshot("compartment/sh.inert");
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(snapshot("compartment/sh.inert"), inertBefore);
    auto fieldOf = [page](const char* key) -> wxWindow*
    {
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key && t->IsEditable())
                return t;
        return nullptr;
    };
    auto range = [this](const std::string& name, const std::string& process)
    {
        DetailData d = Settings::GetSetting("VE", name, "-", "-", process);
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, "-", "-", "-");
        EXPECT_TRUE(d.IsOk() && d.HasMinValue() && d.HasMaxValue()) << name;
        // A range the catalogue gives (0 to 0 would force every value to 0).
        EXPECT_GT(d.GetMaxValue(), d.GetMinValue()) << name;
        EXPECT_GT(d.GetMinValue(), 0.0) << name;
        return std::pair{d.GetMinValue(), d.GetMaxValue()};
    };
    // Types a value and gives the stored value of the compartment the field is bound to.
    auto enter = [&](const char* key, const wxString& text)
    {
        wxWindow* field = fieldOf(key);
        const auto before = snapshot(key);
        pagetest::TypeAndEnter(field, text);
        const auto after = snapshot(key);
        for (const auto& [where, v] : after)
            if (const auto was = before.find(where); was == before.end() || was->second != v)
                return std::pair{where, v};
        return std::pair{std::tuple{0, 0, 0}, std::nan("")};
    };
    const std::string processC = Text("arrangement/cap.process.c").utf8_string();
    SCOPED_TRACE(processC);

    // Types a value that lies outside the field's range: refused with a message, nothing stored
    // changes.
    auto refused = [&](const char* key, const wxString& text)
    {
        pagetest::Record().Clear();
        const auto before = snapshot(key);
        pagetest::TypeAndEnter(fieldOf(key), text);
        pagetest::Idle();
        EXPECT_EQ(snapshot(key), before) << key << " " << text;
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << key << " " << text << Errors();
    };

    // A column per resin, headed by its step, whose process stands there once.
    for (const char* head : {"Step", "Cation step", "Anion step"})
        EXPECT_NE(pagetest::FindByLabel(page, head), nullptr) << head;
    std::vector<wxString> processes;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
        if (t->GetName() == "process")
            processes.push_back(t->GetValue());
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0], processes[1]) << "both sides regenerate by the sample's one process";
    EXPECT_FALSE(processes[0].empty());
    // The sample's steps have no inert layer: neither its depth nor its volumes are offered, and
    // its inert-volume fields stand disabled.
    ASSERT_EQ(processC, "GG");
    EXPECT_EQ(fieldOf("compartment/sh.inert"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Bed depth (inert)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, " QT61"), nullptr);
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compartment/vol.inert")
        {
            EXPECT_FALSE(t->IsEnabled());
        }
        else if (t->GetName() == "compartment/vol.cover")
        {
            EXPECT_TRUE(t->IsEnabled());
        }

    // Freeboard (as a share of the bed or as a height) and cover layer: below and above the
    // range of each are refused; a value inside it is taken, without a message, by the
    // compartment the field stands for.
    auto held = [&](const char* key, std::pair<double, double> limits)
    {
        refused(key, wxString::Format("%g", limits.first / 2));
        refused(key, wxString::Format("%g", limits.second * 10 + 1));
        // The middle of the range, or the middle of its lower half where a compartment holds
        // the middle already (typing a stored value changes nothing to see).
        const auto stored = snapshot(key);
        const auto holds = [&](double v)
        {
            return std::any_of(stored.begin(), stored.end(), [v](const auto& s) { return s.second == v; });
        };
        double inside = std::round((limits.first + limits.second) / 2);
        if (holds(inside))
            inside = std::round((limits.first + inside) / 2);
        ASSERT_FALSE(holds(inside)) << key;
        pagetest::Record().Clear();
        const auto [where, taken] = enter(key, wxString::Format("%g", inside));
        pagetest::Idle();
        EXPECT_EQ(taken, inside) << key << " " << inside;
        EXPECT_TRUE(pagetest::Record().messages.empty()) << key << " " << inside << Errors();
        // Only that compartment's value changed.
        auto others = snapshot(key);
        others.erase(where);
        auto before = stored;
        before.erase(where);
        EXPECT_EQ(others, before) << key;
    };
    if (fieldOf("compartment/h.fb.ratio.in"))
        held("compartment/h.fb.ratio.in", range("h.fb.ratio.limit", processC));
    if (fieldOf("compartment/h.fb.in"))
        held("compartment/h.fb.in", range("h.fb.ratio.limit.sac", processC));
    EXPECT_TRUE(fieldOf("compartment/h.fb.ratio.in") || fieldOf("compartment/h.fb.in"));
    if (fieldOf("compartment/sh.cover"))
        held("compartment/sh.cover", range("sh.cover.limit", "-"));
    EXPECT_TRUE(Screenshot("filter-limits"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// On a designed line the figures the page shows stand right in a framed rich field, its texts
// framed too, and what is typed carries no alignment of its own. The figures shown from 0 are
// judged by their least value only, and an inert layer has no upper end: a figure above 999999
// is not coloured, an inert depth above 999999 mm is taken.
TEST_F(VePages, DesignedFilterFieldsAreFramedAndOpenUpwards)
{
    NewProject("VE", "Filter fields of a design");
    EnterFeed();
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::Choose(ById(10351), "Counter-current regeneration, compacted bed");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(ChoosePage("Filter dimensioning"), "VEFilterPanel"));
    ASSERT_NE(page, nullptr) << Errors();

    int texts = 0;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
    {
        SCOPED_TRACE(t->GetName().utf8_string());
        const long style = t->GetWindowStyleFlag();
        if (!dynamic_cast<VtTextCtrl*>(t))
        {
            ++texts;
            EXPECT_NE(style & wxBORDER_STATIC, 0);
        }
        else if (t->IsEditable())
        {
            EXPECT_EQ(style & wxTE_RIGHT, 0);
        }
        else
        {
            EXPECT_EQ(style & (wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC), wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC);
        }
    }
    EXPECT_GT(texts, 0);

    auto flagsOf = [](wxWindow* field) {
        auto* v = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
        return v ? v->GetFlags() : -1;
    };
    // Figures of a cation position (WAC, SAC) or of the plant, each judged from 0 up only.
    for (const char* key : {"compcomp/vol.delivered", "project/vol.inert.total", "filter/fa", "filter/h.cyl",
                            "filter/dpmax", "filter/v", "compartment/dpmax", "compartment/vol.inert",
                            "compcomp/vol.deliver", "compartment/h.fb", "compartment/h.cyl"})
    {
        SCOPED_TRACE(key);
        const int position = std::string(key).rfind("project/", 0) == 0 ? -1 : 1;
        VtTextCtrl* field = page->FindFieldAt(key, position);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(flagsOf(field) & Validator::MinCheck, 0);
        EXPECT_EQ(flagsOf(field) & Validator::MaxCheck, 0);
    }
    Ve()->FindDetail("filter/fa", 1, 1)->SetValue(2e6);
    page->TransferDetailsToWindow();
    EXPECT_NE(page->FindFieldAt("filter/fa", 1)->GetBackgroundColour(), NumericValidator::AboveMaximumColour());

    VtTextCtrl* inert = page->FindFieldAt("compartment/sh.inert", 1);
    ASSERT_NE(inert, nullptr);
    EXPECT_EQ(flagsOf(inert) & Validator::MaxCheck, 0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(inert, "1500000");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Number(inert), 1500000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift-bed anion whose lower chamber holds a weak base resin of its own takes that resin's
// freeboard both as a share (its lower chamber backwashes in the vessel) and as a height, the
// height bound to the weak base compartment and held to its catalogue range. A lift-bed cation
// has its height only in the strong resin's place.
TEST_F(VePages, LiftBedWeakBaseResinTakesAFreeboardHeightToo)
{
    NewProject("VE", "Lift bed with weak base");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_TRUE(pagetest::Choose(ById(10351), "Lift bed"));
    ASSERT_TRUE(pagetest::Choose(ById(10352), "Lift bed"));
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The catalogue offers a lift bed only with one resin; a stored line may hold a weak base
    // resin in the lower chamber.
    Ve()->FindDetail("arrangement/cap.config.a")->SetValue(wxString("WBA/SBA"));
    // The first opening calculates, which identifies the line anew; the page built after it
    // shows the weak base resin.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    Ve()->FindDetail("compartment/h.fb.in", 2, 1, 1)->SetValue(321.0);
    auto* page = dynamic_cast<DetailPage*>(pagetest::FindByClassName(ChoosePage("Filter dimensioning"), "VEFilterPanel"));
    ASSERT_NE(page, nullptr) << Errors();
    // Places: weak cation 0, strong cation 1, weak base 2, strong base 3.
    const struct
    {
        int position;
        bool ratio, height;
    } places[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, true}};
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.position);
        EXPECT_EQ(page->FindFieldAt("compartment/h.fb.ratio.in", place.position) != nullptr, place.ratio);
        EXPECT_EQ(page->FindFieldAt("compartment/h.fb.in", place.position) != nullptr, place.height);
    }
    VtTextCtrl* height = page->FindFieldAt("compartment/h.fb.in", 2);
    ASSERT_NE(height, nullptr);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(height), 321.0);
    Ve()->FindDetail("compartment/h.fb.in", 2, 1, 1)->SetValue(456.0);
    page->TransferDetailsToWindow();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(height), 456.0);
    // Held to the weak base resin's height range (20 to 1000 mm), not to the lift bed's share.
    auto* v = dynamic_cast<NumericValidator*>(height->GetValidator());
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->GetFlags() & Validator::MaxCheck, 0);
    pagetest::TypeAndEnter(height, "5000");
    pagetest::Idle();
    EXPECT_LE(Value("compartment/h.fb.in", 2, 1, 1), 1000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The page stands for the filter stage (5): opening it raises a lower status to it and leaves a
// higher one; a changed entry sets the status back to it, also from a later stage, and
// dimensions the filters again; an Enter that changes nothing clears the changed mark and
// leaves status and figures as they are.
TEST_F(VePages, FilterEntriesSetTheStatusBackToTheFilterStage)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    const struct
    {
        long before, opened;
    } openings[] = {{3, 5}, {7, 7}};
    for (const auto& o : openings)
    {
        SCOPED_TRACE(o.before);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
        Ve()->SetStatus(o.before);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), o.opened);
    }
    wxWindow* ratio = nullptr;
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (t->GetName() == "compartment/h.fb.ratio.in" && t->IsEditable() && !ratio)
            ratio = t;
    ASSERT_NE(ratio, nullptr) << "the sample's blocked beds take their freeboard as a share";
    const double typed = pagetest::ShownNumber(ratio) == 90.0 ? 95.0 : 90.0;
    // A result the calculation writes, spoilt, shows whether the filters were dimensioned.
    auto spoil = [this] { Ve()->FindDetail("project/vol.inert.total")->SetValue(-1.0); };
    spoil();
    Ve()->SetChanged(false);
    pagetest::TypeAndEnter(ratio, wxString::Format("%g", typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(ratio), typed);
    EXPECT_EQ(Ve()->GetStatus(), 5);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_GE(Value("project/vol.inert.total"), 0.0) << "the filters are dimensioned again";

    Ve()->SetStatus(7);
    spoil();
    Ve()->SetChanged(true);
    pagetest::PressEnter(ratio);
    pagetest::Idle();
    EXPECT_EQ(Ve()->GetStatus(), 7);
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("project/vol.inert.total"), -1.0) << "nothing to dimension anew";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
