// The end points on the demineralization resins page: requested conductivity, resistivity and
// silica, their permissible limits from the catalogue, and what the design makes of them.
#include "VEPagesFixture.h"

namespace
{

// Adopting the permissible end point takes over what was typed on the page and not yet entered:
// a cation regenerant level typed before the click is stored and still shown after it.
TEST_F(VePages, AdoptingAnEndPointKeepsWhatWasTypedOnThePage)
{
    NewProject("VE", "Adopt end point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const double limit = Value("step/wqlf.info", 1);
    ASSERT_GT(limit, 0.0) << Errors();
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(0.5 * limit, 4));
    auto* level = dynamic_cast<VtTextCtrl*>(pagetest::FieldAfterLabel(page, "Specific consumption:"));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetName(), "step/rmb");
    const double typed = std::round(Value("step/rmb", 1)) + 7.0;
    pagetest::Type(level, wxString::FromCDouble(typed));
    pagetest::Click(ById(10460));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), typed) << "the typed level was dropped";
    EXPECT_NEAR(pagetest::ShownNumber(level), typed, 1e-9);
    // Adopting sends the line back to be designed only when it changes an end point: one the
    // end point already holds, with nothing typed, leaves the status and the changed mark; one
    // it does not hold sets the status to 3 and marks the line changed.
    struct Case
    {
        int button;
        int field; // typed before the click; wxID_ANY: nothing typed
        bool changes;
    };
    // The silica is brought to its limit first.
    pagetest::Click(ById(10464));
    pagetest::Idle();
    const Case cases[] = {
        {10460, wxID_ANY, false},
        {10461, wxID_ANY, false},
        {10464, wxID_ANY, false},
        {10461, 10440, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        if (c.field != wxID_ANY)
            pagetest::TypeAndEnter(ById(c.field), wxString::FromCDouble(2.0 * limit, 4));
        Ve()->SetStatus(5);
        Ve()->SetChanged(false);
        pagetest::Click(ById(c.button));
        pagetest::Idle();
        EXPECT_EQ(Ve()->GetStatus(), c.changes ? 3 : 5);
        EXPECT_EQ(Ve()->GetChanged(), c.changes);
        EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end point against what the resins reach: each row's button shows its state and adopts the
// permissible limit; a requested end point the line cannot reach keeps the user on the page. The
// resin's information button hands its product to the product information.
TEST_F(VePages, EndPointStatusAdoptsTheLimitAndResinShowsItsProduct)
{
    NewProject("VE", "End point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // Before any flow the page opens with its feed water block, where flow and running time
    // are entered; the line is calculated from them.
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = pagetest::FindByName(page, "project/qbrutto");
    wxWindow* time = pagetest::FindByName(page, "project/lz");
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(pagetest::FindByName(page, "project/nlines"), nullptr);
    pagetest::TypeAndEnter(flow, "50");
    pagetest::TypeAndEnter(time, "12");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_NEAR(Value("project/wbrutto"), 600.0, 1e-9);
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0) << Errors();
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    // The line's conductivity end point and its limit are held by the cation step.
    const double limit = Value("step/wqlf.info", 1);
    ASSERT_GT(limit, 0.0) << Errors();
    // End points to six significant digits: no trailing zeros of a fixed format.
    ASSERT_DOUBLE_EQ(limit, 5.0);
    EXPECT_EQ(pagetest::Shown(ById(10450)), "5");
    EXPECT_EQ(pagetest::Shown(ById(10451)), "0.2");
    auto state = [&](int id) { return ById(id) ? ById(id)->GetName().utf8_string() : std::string("none"); };

    // Half the conductivity the resins reach: an error, and the page is not left.
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(0.5 * limit, 4));
    EXPECT_EQ(state(10460), "error");
    EXPECT_NE(state(10464), "error");
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits"));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-end-point-error"));

    // Adopting the limit takes the permissible conductivity and resistivity: on the limit is a
    // state of attention, still allowed.
    pagetest::Click(ById(10460));
    EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), Value("step/wqws.info", 1), 1e-12);
    EXPECT_EQ(state(10460), "attention");
    EXPECT_EQ(state(10461), "attention");
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(2.0 * limit, 4));
    EXPECT_EQ(state(10460), "ok");
    // The margin is 1 %: up to 1.01 times the permissible conductivity is attention, and for
    // the resistivity down to the permissible one over 1.01 (limits 5 uS/cm and 0.2 MOhm cm).
    {
        ASSERT_DOUBLE_EQ(Value("step/wqws.info", 1), 0.2);
        struct Case
        {
            int field, button;
            const char* typed;
            const char* state;
        };
        const Case cases[] = {
            {10440, 10460, "4.99", "error"},     {10440, 10460, "5", "attention"},
            {10440, 10460, "5.05", "attention"}, {10440, 10460, "5.06", "ok"},
            {10441, 10461, "0.201", "error"},    {10441, 10461, "0.2", "attention"},
            {10441, 10461, "0.19802", "attention"}, {10441, 10461, "0.198", "ok"},
        };
        for (const Case& c : cases)
        {
            pagetest::TypeAndEnter(ById(c.field), c.typed);
            EXPECT_EQ(state(c.button), c.state) << c.typed;
        }
        pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(2.0 * limit, 4));
        ASSERT_EQ(state(10460), "ok");
    }

    // The strong-acid resin's product, after the question is answered yes.
    wxString product;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        product = e.GetString();
        e.Skip();
    });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(ById(10465 + 1));
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_EQ(product, Text("compcomp/resin.name", 1, 1, 1, 1));
    EXPECT_FALSE(product.empty());
    EXPECT_TRUE(Screenshot("resins-and-regenerants-end-point"));
    // A column whose choice holds no resin still asks, and hands on an empty product name.
    {
        auto* sac = dynamic_cast<wxChoice*>(ById(10401 + 1));
        ASSERT_NE(sac, nullptr);
        const int kept = sac->GetSelection();
        sac->SetSelection(wxNOT_FOUND);
        product = "unchanged";
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        pagetest::Click(ById(10465 + 1));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(product.empty()) << product;
        sac->SetSelection(kept);
    }
    // The design's product buttons keep their English tool tip in every language (the check's
    // are translated).
    SwitchLanguage("de_DE");
    EXPECT_EQ(ById(10465 + 1)->GetToolTipText(), "Show product information in Prodivo");
    SwitchLanguage("en_GB");
    EXPECT_EQ(ById(10465 + 1)->GetToolTipText(), "Show product information in Prodivo");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The conductivity requested after the anion step is the cation step's end point: a tighter one
// lowers the strong-acid resin's operating capacity through the catalogue's curve (so the line
// needs more of it for the same run), and the product water handed to the next treatment step
// carries it.
TEST_F(VePages, RequestedConductivityReachesTheStrongAcidCapacityAndTheProductWater)
{
    VtPanel* page = NewLineResinsPage("Requested conductivity");
    ASSERT_NE(page, nullptr) << Errors();
    // The line designed page by page, so that it hands its product water on.
    for (const wxString& name : {wxString("Plant parameter"), wxString("Filter dimensioning"),
                                 wxString("Regeneration sequence"), wxString("Cost calculations"),
                                 wxString("Plant overview")})
        ASSERT_NE(ChoosePage(name), nullptr) << name << Errors();
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    // The default line: one strong-acid cation bed in step 1.
    const double capacity = Value("compcomp/nk", 1, 1, 1, 1);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(capacity, 0.0) << Errors();
    ASSERT_GT(Value("step/wqlf", 1), 1.0);

    pagetest::TypeAndEnter(ById(10440), "0.1");
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.1) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    EXPECT_LT(Value("compcomp/nk", 1, 1, 1, 1), 0.95 * capacity) << Errors();
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), volume);
    EXPECT_DOUBLE_EQ(Number(ById(10440)), 0.1);

    // The water the line hands on: sodium of the end-point conductivity (uS/cm over 247, half of
    // it behind a counter-current regenerated cation).
    LiquidData water = Ve()->GetProductWater();
    const DetailData* sodium = water.GetDetails().TryGetDetail("liquid/na.orig");
    ASSERT_NE(sodium, nullptr);
    EXPECT_NEAR(sodium->GetDoubleValue(), 0.1 * 0.5 / 247.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An end point typed outside its field's range is refused: neither it nor its partner's
// reciprocal is stored, and the partner keeps what it showed.
TEST_F(VePages, RefusedEndPointLeavesItsPartnerAsItWas)
{
    VtPanel* page = NewLineResinsPage("Refused end point");
    ASSERT_NE(page, nullptr) << Errors();
    struct Case
    {
        int typed;
        int partner;
        const char* text; // beyond the catalogue's 0.1 .. 20 uS/cm, 0.05 .. 10 MOhm cm
    };
    for (const Case& c : {Case{10440, 10441, "0.01"}, Case{10441, 10440, "50"}})
    {
        SCOPED_TRACE(c.text);
        const double conductivity = Value("step/wqlf", 1);
        const double resistivity = Value("step/wqws", 1);
        const wxString partnerShown = pagetest::Shown(ById(c.partner));
        pagetest::TypeAndEnter(ById(c.typed), c.text);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), conductivity);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), resistivity);
        EXPECT_EQ(pagetest::Shown(ById(c.partner)), partnerShown);
        // Whatever the refusal left in the typed field, the next entry elsewhere stores nothing
        // of it either.
        pagetest::TypeAndEnter(ById(c.partner), pagetest::Shown(ById(c.partner)));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), conductivity, 1e-6 * conductivity);
        EXPECT_NEAR(Value("step/wqws", 1), resistivity, 1e-6 * resistivity);
        pagetest::Record().Clear();
    }
}

// The permissible end points belong to the resins: any resin choice, the one already held
// included, has the next design read them again from the catalogue, so a limit left from
// another resin does not stand.
TEST_F(VePages, ResinChoiceHasThePermissibleEndPointsReadAgain)
{
    VtPanel* page = NewLineResinsPage("Permissible end points");
    ASSERT_NE(page, nullptr) << Errors();
    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_GT(sac->GetCount(), 1u);
    const double resistivity = Value("step/wqws.info", 1);
    ASSERT_GT(resistivity, 0.0) << Errors();
    const wxString held = Text("compcomp/resin.name", 1, 1, 1, 1);

    // The resin already held: marked only, nothing designed.
    Ve()->FindDetail("step/wqws.info", 1)->SetValue(123.0);
    ASSERT_TRUE(pagetest::Choose(sac, held));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), 123.0);
    for (int step : {1, 2})
        for (const char* key : {"step/wqlf.info", "step/wqws.info", "step/wqsio2.info"})
            EXPECT_TRUE(Ve()->FindDetail(key, step)->NeedsInit()) << key << " " << step;

    // Another resin: designed at once, with the catalogue's limits.
    wxString other;
    for (unsigned i = 0; i < sac->GetCount() && other.empty(); ++i)
        if (sac->GetString(i) != held)
            other = sac->GetString(i);
    ASSERT_TRUE(pagetest::Choose(sac, other));
    pagetest::Idle();
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), other) << Errors();
    // (The shipped catalogue gives every resin the same limit: the one the first design found.)
    EXPECT_NEAR(Value("step/wqws.info", 1), resistivity, 1e-9);
    EXPECT_FALSE(Ve()->FindDetail("step/wqws.info", 1)->NeedsInit());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A catalogue whose resins-page limits differ from the shipped one: safety factors from 1.25,
// requested conductivities of 8 to 12 uS/cm behind the anion and of 1 to 2 uS/cm behind the
// polisher, resistivities to match, and no silica limit at all.
static void ChangeResinLimits(const std::string& name, Setting& row)
{
    const std::map<std::string, std::pair<double, double>> ranges = {
        {"sf.init", {1.25, 2.0}},       {"wqlf.limit", {8.0, 12.0}},    {"wqws.limit", {0.08, 0.125}},
        {"wqlf.limit.pol", {1.0, 2.0}}, {"wqws.limit.pol", {0.5, 1.0}}};
    if (const auto r = ranges.find(name); r != ranges.end())
    {
        row.vminval = r->second.first;
        row.vmaxval = r->second.second;
    }
    else if (name == "wqsio2.limit")
        row = Setting{};
}

// The safety factors and the requested end points are held to the catalogue settings they name:
// the shipped ranges first; a changed catalogue moves them, a stored value outside is shown as
// stored in the range colour and flagged in the project, a typed one outside is refused with the
// field named, and a limit setting the catalogue lacks is named on the page.
TEST_F(VePages, ResinsPageLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("VE", "Resin limits");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    const int anion = 2, polisher = 3;

    // The fields of one detail in page order (a polisher's end point after the line's).
    auto fields = [this](const char* key)
    {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->GetName() == key && field->IsEditable())
                found.push_back(field);
        return found;
    };
    auto range = [](VtTextCtrl* field)
    {
        auto* v = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
        return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair<double, double>{NAN, NAN};
    };
    struct Limit
    {
        const char* key;
        std::size_t at; // the field's place among those of its detail
        double minimum, maximum;
    };
    const Limit shipped[] = {{"compcomp/sf", 0, 1.0, 1e9},  {"step/wqlf", 0, 0.1, 20.0},
                             {"step/wqws", 0, 0.05, 10.0},   {"step/wqsio2", 0, 1.0, 1000.0},
                             {"step/wqlf", 1, 0.055, 10.0}, {"step/wqws", 1, 0.1, 18.2}};
    for (const Limit& l : shipped)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    // The caustic is not warmer than the line's anion resins stand (the lower of the weak and
    // the strong resin's limits, 60 degrees C here): a warmer one typed is refused, and so is one
    // below the catalogue's least.
    wxWindow* temperature = pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<DoubleValidator*>(temperature->GetValidator())->GetMaxValue(), 60.0);
    const double warmth = Value("step/reg.temp", anion);
    pagetest::TypeAndEnter(temperature, "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), warmth) << Errors();
    pagetest::TypeAndEnter(temperature, "0");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), warmth) << Errors();
    pagetest::TypeAndEnter(temperature, "55");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 55.0) << Errors();
    // A factor typed below the least one is refused; one above the former 1.5 is taken.
    const wxString kept = pagetest::Shown(fields("compcomp/sf").front());
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "0.9");
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Safety factor: 0.9 is outside the range")) << Errors();
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf").front()), kept);
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.8");
    pagetest::Idle();
    bool taken = false;
    for (int k = 1; k <= 2; ++k)
        taken = taken || Value("compcomp/sf", 1, 1, 1, k) == 1.8;
    EXPECT_TRUE(taken) << Errors();
    // Every factor keeps both its decimals, the one typed and those shown as stored.
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf").front()), "1.80");
    for (VtTextCtrl* factor : fields("compcomp/sf"))
    {
        const wxString shown = pagetest::Shown(factor);
        EXPECT_TRUE(shown.length() > 3 && shown[shown.length() - 3] == '.') << shown;
    }
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.1");
    pagetest::Idle();

    // A concentration stored outside the regenerant's range (hydrochloric acid is supplied at 10
    // to 37 %) is shown as stored, in the range colour and flagged, never as the limit; an edit
    // elsewhere keeps it.
    Ve()->FindDetail("step/konz.d", 1)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_EQ(Text("step/rm", 1), "HCl");
    VtTextCtrl* supplied = fields("step/konz.d").front();
    EXPECT_EQ(pagetest::Shown(supplied), "5.000");
    EXPECT_EQ(supplied->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_EQ(Ve()->FindDetail("step/konz.d", 1)->GetRangeFlag(), -1);
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.2");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 5.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/konz.d").front(), "40");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 5.0);
    pagetest::TypeAndEnter(fields("step/konz.d").front(), "30");
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 30.0);

    moduletest::EditedSettings catalogue("VE", ChangeResinLimits);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const Limit changed[] = {{"compcomp/sf", 0, 1.25, 1e9}, {"step/wqlf", 0, 8.0, 12.0},
                             {"step/wqws", 0, 0.08, 0.125}, {"step/wqlf", 1, 1.0, 2.0},
                             {"step/wqws", 1, 0.5, 1.0}};
    for (const Limit& l : changed)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    const int cation = 1; // the step that holds the line's end point
    // The stored factor 1.1 and end point of 5 uS/cm lie below the new limits: shown as stored,
    // in the below-minimum colour, flagged in the project.
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf").front()), "1.10");
    EXPECT_EQ(fields("compcomp/sf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    const double stored = Value("step/wqlf", cation);
    ASSERT_LT(stored, 8.0);
    EXPECT_EQ(fields("step/wqlf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_NE(Ve()->FindDetail("step/wqlf", cation)->GetRangeFlag(), 0);
    // Behind the polisher the stored end point (the line's 5 uS/cm) lies above 2 uS/cm.
    ASSERT_GT(Value("step/wqlf", polisher), 2.0);
    EXPECT_EQ(fields("step/wqlf")[1]->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    EXPECT_NE(Ve()->FindDetail("step/wqlf", polisher)->GetRangeFlag(), 0);
    // A conductivity typed above the new maximum is refused, the row named; the stored one stays.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "15");
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Conductivity: 15 is outside the range")) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", cation), stored);
    // The silica limit is missing: the page names it and keeps the field usable.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("wqsio2.limit"), wxNOT_FOUND);
    EXPECT_TRUE(fields("step/wqsio2").front()->IsEnabled());
    EXPECT_TRUE(Screenshot("resins-and-regenerants-limits-out-of-range"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A permissible limit is no entry (its field is read-only): it is the one the design reached.
// The page shows what the project holds, and a limit that the stored project holds out of step
// with the run (a project saved before its last design) is set right by the next design, which
// the Enter of the requested value starts. Taking the page's values back changes nothing then:
// the line's Enter leaves the project as the polisher's does.
TEST_F(VePages, PermissibleEndPointsAreTakenBackThePolishersWithoutAChange)
{
    NewProject("VE", "Permissible end points");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    struct Case
    {
        int permissible, requested; // field ids
        int step;
    };
    for (const Case& c : {Case{10452, 10442, 3}, Case{10450, 10440, 1}})
    {
        SCOPED_TRACE(c.permissible);
        wxWindow* limit = ById(c.permissible);
        ASSERT_NE(limit, nullptr);
        const double reached = Value("step/wqlf.info", c.step);
        ASSERT_GT(reached, 0.0) << Errors();
        EXPECT_NEAR(Number(limit), reached, 1e-5 * reached);
        // The project holds twice the reached limit, as one saved before its last run may.
        Ve()->FindDetail("step/wqlf.info", c.step)->SetValue(2.0 * reached);
        CurrentPage()->TransferDetailsToWindow();
        EXPECT_NEAR(Number(limit), 2.0 * reached, 1e-5 * reached);
        ASSERT_TRUE(Save());
        const long status = Ve()->GetStatus();
        pagetest::Record().Clear();
        pagetest::PressEnter(ById(c.requested));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf.info", c.step), reached, 1e-6 * reached) << Errors();
        EXPECT_NEAR(Number(limit), reached, 1e-5 * reached);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        EXPECT_EQ(Ve()->GetStatus(), status);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A permissible limit bounds its own field: the conductivity from below, the resistivity from
// above, each at the value it holds when the page opens and after a new resin; the silica behind
// a strong-base resin from 0 until a strong-base resin is chosen, then from its value; taken back
// with the page's values, each stays what the design found.
TEST_F(VePages, PermissibleEndPointsBoundTheirOwnFields)
{
    VtPanel* page = NewLineResinsPage("Permissible fields");
    ASSERT_NE(page, nullptr) << Errors();
    // The resin grid has the resin and its safety factor, no capacity row.
    EXPECT_EQ(pagetest::FindByLabel(page, "Operating capacity"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Operating capacity:"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, "Safety factor:"), nullptr);
    struct Case
    {
        int id;
        const char* key;
        int step;
        bool resistivity;
    };
    const Case cases[] = {{10450, "step/wqlf.info", 1, false},
                          {10451, "step/wqws.info", 1, true},
                          {10454, "step/wqsio2.info", 2, false}};
    bool silicaBound = false;
    auto expectBounded = [&](const char* when) {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << when << " " << c.key);
            auto* field = dynamic_cast<VtTextCtrl*>(ById(c.id));
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->IsEditable());
            auto* v = dynamic_cast<const DoubleValidator*>(field->GetValidator());
            ASSERT_NE(v, nullptr);
            const double own = Value(c.key, c.step);
            EXPECT_GT(own, 0.0);
            EXPECT_TRUE(v->HasFlag(c.resistivity ? Validator::MaxCheck : Validator::MinCheck));
            EXPECT_TRUE(v->HasFlag(Validator::Clamp));
            const double bound = c.id == 10454 && !silicaBound ? 0.0 : own;
            EXPECT_NEAR(c.resistivity ? v->GetMaxValue() : v->GetMinValue(), bound, 1e-9 * own);
            EXPECT_DOUBLE_EQ(c.resistivity ? v->GetMinValue() : v->GetMaxValue(), c.resistivity ? 0.0 : 999999.0);
            EXPECT_NEAR(Number(field), own, 1e-5 * own);
        }
    };
    expectBounded("opened");
    const double resistivity = Value("step/wqws.info", 1);
    const double silica = Value("step/wqsio2.info", 2);
    pagetest::TypeAndEnter(ById(10440), "0.5");
    EXPECT_NEAR(Value("step/wqws.info", 1), resistivity, 1e-5 * resistivity);
    EXPECT_NEAR(Value("step/wqsio2.info", 2), silica, 1e-5 * silica);

    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_GT(sac->GetCount(), 1u);
    const wxString held = Text("compcomp/resin.name", 1, 1, 1, 1);
    wxString other;
    for (unsigned i = 0; i < sac->GetCount() && other.empty(); ++i)
        if (sac->GetString(i) != held)
            other = sac->GetString(i);
    ASSERT_TRUE(pagetest::Choose(sac, other));
    pagetest::Idle();
    expectBounded("new resin");

    auto* sba = dynamic_cast<wxChoice*>(ById(10404));
    ASSERT_NE(sba, nullptr);
    ASSERT_GT(sba->GetCount(), 1u);
    ASSERT_TRUE(pagetest::Choose(sba, sba->GetSelection() == 0 ? 1 : 0));
    pagetest::Idle();
    silicaBound = true;
    expectBounded("new strong-base resin");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end points' units name what they measure: the silica end point is a concentration of
// silica, in both unit systems and after a switch.
TEST_F(VePages, SilicaEndPointShowsItsUnitAsSilica)
{
    ASSERT_NE(NewLineResinsPage("Silica unit"), nullptr);
    for (const char* system : {"iso", "us", "iso"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        std::map<wxString, wxString> units;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            if (f.field && f.field->IsShown() && units.count(f.name) == 0)
                units[f.name] = f.unit;
        EXPECT_EQ(units["step/wqsio2"], "[ppb SiO2]");
        EXPECT_EQ(units["step/wqlf"], "[uS/cm]");
        EXPECT_EQ(units["step/wqws"], "[MOhm cm]");
    }
}

// On the resins and sequence pages the entries are typed from the left and the figures worked
// out stand framed, to the right.
TEST_F(VePages, ResinsAndSequenceFieldsHaveTheLookOfEntriesAndResults)
{
    ASSERT_NE(NewLineResinsPage("Field looks"), nullptr) << Errors();
    for (const char* name : {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
    {
        VtPanel* page = ChoosePage(name);
        ASSERT_NE(page, nullptr) << name << Errors();
        if (std::string(name) != "Resins and regenerants" && std::string(name) != "Regeneration sequence")
            continue;
        SCOPED_TRACE(name);
        int entries = 0, results = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        {
            // The feed water block is a control of its own, with the looks of its own.
            if (field->GetName().StartsWith("project/"))
                continue;
            const long style = field->GetWindowStyleFlag();
            if (style & wxTE_READONLY)
            {
                ++results;
                EXPECT_EQ(style & (wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC), wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC)
                    << field->GetName();
            }
            else
            {
                ++entries;
                EXPECT_EQ(style & wxTE_RIGHT, 0) << field->GetName();
            }
        }
        EXPECT_GT(entries, 0);
        EXPECT_GT(results, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Leaving the resins page checks the end point first; the fields' own validators are asked only
// when it holds, so that a refused page names one reason.
TEST_F(VePages, TheResinsPageAsksItsFieldsOnlyAfterItsOwnCheck)
{
    VtPanel* shown = NewLineResinsPage("Check order");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VERegParmPanel");
    ASSERT_NE(page, nullptr);
    // A child whose validator counts how often it is asked.
    class Counting : public wxValidator
    {
    public:
        explicit Counting(int* calls) : m_calls(calls) {}
        wxObject* Clone() const override { return new Counting(m_calls); }
        bool Validate(wxWindow*) override { return ++*m_calls > 0; }
        bool TransferToWindow() override { return true; }
        bool TransferFromWindow() override { return true; }

    private:
        int* m_calls;
    };
    int asked = 0;
    auto* probe = new wxWindow(page, wxID_ANY);
    probe->SetValidator(Counting(&asked));
    pagetest::Record().Clear();
    EXPECT_TRUE(page->Validate()) << Errors();
    EXPECT_EQ(asked, 1);

    // A permissible conductivity above the requested one: the page refuses, its fields are not
    // asked.
    const double requested = Value("step/wqlf", 1);
    ASSERT_GT(requested, 0.0);
    pagetest::Type(ById(10450), wxString::FromCDouble(10.0 * requested, 4));
    pagetest::Record().Clear();
    EXPECT_FALSE(page->Validate());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages.front().Contains("end point")) << pagetest::Record().messages.front();
    probe->Destroy();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// A design whose weak-base anion stands alone opens its permissible silica unbounded (0), as one
// behind a strong-base resin does: only a resin chosen on the page bounds it.
TEST_F(VePages, PermissibleSilicaOfAWeakBaseAnionAloneOpensUnbounded)
{
    NewProject("VE", "Weak-base anion alone");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10311, 10334})
        pagetest::SetChecked(ById(id), true);
    pagetest::Idle();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_NE(ById(10403), nullptr);
    EXPECT_EQ(ById(10404), nullptr);
    auto* field = dynamic_cast<VtTextCtrl*>(ById(10454));
    ASSERT_NE(field, nullptr);
    auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
    ASSERT_NE(v, nullptr);
    EXPECT_GT(Number(field), 0.0);
    EXPECT_DOUBLE_EQ(v->GetMinValue(), 0.0);
    EXPECT_TRUE(v->HasFlag(Validator::MinCheck));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}
