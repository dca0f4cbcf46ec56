// The check's resins page: its limits and ranges from the check catalogue, the permissible and
// requested end points, and the installed resin volumes it keeps.
#include "VECPagesFixture.h"

namespace
{

// A check catalogue whose resins-page limits differ from the shipped one: safety factors from
// 1.25 and requested conductivities of 8 to 12 uS/cm behind the anion.
void ChangeCheckResinLimits(const std::string& name, Setting& row)
{
    if (name == "sf.init")
        row.vminval = 1.25;
    else if (name == "wqlf.limit")
    {
        row.vminval = 8.0;
        row.vmaxval = 12.0;
    }
}

// The check's resins page holds the safety factors and the requested end points to the check's
// own catalogue rows: the shipped ranges first; a changed catalogue moves them, a stored value
// outside is shown as stored in the range colour and flagged, and a value typed beyond a limit is
// taken as that limit without a message, on every input of the page: resin volumes, safety
// factors, end points and the regeneration fields. The resin row is the active volume.
TEST_F(VecPages, ResinsPageLimitsComeFromTheCheckCatalogue)
{
    NewProject("VEC", "Check limits");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10340), true);
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Active resin volume (as delivered)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Installed resin volume (as delivered)"), nullptr);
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
        std::size_t at;
        double minimum, maximum;
    };
    const Limit shipped[] = {{"compcomp/sf.init", 0, 1.0, 1e9}, {"step/wqlf", 0, 0.1, 20.0},
                             {"step/wqws", 0, 0.05, 10.0},        {"step/wqsio2", 0, 1.0, 1000.0},
                             {"step/wqlf", 1, 0.055, 10.0},      {"step/wqws", 1, 0.1, 18.2}};
    for (const Limit& l : shipped)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    // The anion step regenerated in two dilutions, so that its portion and second concentration
    // take entries.
    const int cation = 1, anion = 2, polisher = 3;
    if (!Check()->FindDetail("step/progressive", anion)->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10416), true);
    pagetest::Idle();
    ASSERT_TRUE(Check()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();

    // Typed beyond a limit: taken as that limit, stored and shown, no message. The fields of a
    // step row stand cation, anion, polisher.
    const struct
    {
        const char* key;
        std::size_t at;
        int step, filter, compartment, component;
        const char* typed;
        bool maximum; // the limit passed
    } taken[] = {{"compcomp/sf.init", 0, 1, 1, 1, 1, "0.5", false},
                 {"compcomp/vol.total", 2, polisher, 1, 1, 1, "-1", false},
                 {"step/wqsio2", 0, anion, -1, -1, -1, "5000", true},
                 {"step/wqws", 1, polisher, -1, -1, -1, "50", true},
                 {"step/rmb", 0, cation, -1, -1, -1, "-5", false},
                 {"step/konz.d", 1, anion, -1, -1, -1, "200", true},
                 {"step/konz.a1", 0, cation, -1, -1, -1, "0.01", false},
                 {"step/konz.a1", 2, polisher, -1, -1, -1, "90", true},
                 {"step/konz.a2", 1, anion, -1, -1, -1, "99", true},
                 {"step/reg.temp", 0, anion, -1, -1, -1, "0", false},
                 {"step/bv.ww.in", 1, anion, -1, -1, -1, "500", true},
                 {"step/bv.fast.in", 2, polisher, -1, -1, -1, "-2", false}};
    for (const auto& t : taken)
    {
        SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.at) + " typed " + t.typed);
        ASSERT_GT(fields(t.key).size(), t.at);
        VtTextCtrl* field = fields(t.key)[t.at];
        const auto [minimum, maximum] = range(field);
        const double limit = t.maximum ? maximum : minimum;
        ASSERT_LT(limit, 1e6);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, t.typed);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_NEAR(Value(t.key, t.step, t.filter, t.compartment, t.component), limit, 1e-9) << Errors();
        double shown = NAN;
        EXPECT_TRUE(pagetest::Shown(fields(t.key)[t.at]).ToCDouble(&shown)) << pagetest::Shown(fields(t.key)[t.at]);
        EXPECT_NEAR(shown, limit, 1e-9);
    }
    // A first portion below the catalogue's least is taken as it; the second takes the rest.
    {
        auto* portion = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10414));
        ASSERT_NE(portion, nullptr);
        const double least = range(portion).first;
        ASSERT_GT(least, 1.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(portion, "1");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), least);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 100.0 - least);
    }
    // Text that is no number is still refused.
    {
        const wxString kept = pagetest::Shown(fields("step/konz.d").front());
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(fields("step/konz.d").front(), "abc");
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(pagetest::Shown(fields("step/konz.d").front()), kept);
    }
    pagetest::TypeAndEnter(fields("compcomp/vol.total")[2], "100");
    // A factor above the 1.5 a design is held to is a rating's to take.
    pagetest::TypeAndEnter(fields("compcomp/sf.init").front(), "1.8");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.8) << Errors();
    // The factors keep both their decimals, as the regeneration figures do.
    for (VtTextCtrl* factor : fields("compcomp/sf.init"))
        EXPECT_EQ(pagetest::Shown(factor).length(), 4u) << pagetest::Shown(factor);
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf.init").front()), "1.80");
    pagetest::TypeAndEnter(fields("compcomp/sf.init").front(), "1.1");
    pagetest::Idle();
    const double conductivity = Value("step/wqlf", 2);
    ASSERT_LT(conductivity, 8.0);

    moduletest::EditedSettings catalogue("VEC", ChangeCheckResinLimits);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(range(fields("compcomp/sf.init").front()).first, 1.25);
    EXPECT_DOUBLE_EQ(range(fields("step/wqlf").front()).first, 8.0);
    EXPECT_DOUBLE_EQ(range(fields("step/wqlf").front()).second, 12.0);
    // The stored factor and end point lie below: shown as stored, coloured, flagged.
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf.init").front()), "1.10");
    EXPECT_EQ(fields("compcomp/sf.init").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_EQ(fields("step/wqlf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    // The line's end point is its cation step's.
    EXPECT_NE(Check()->FindDetail("step/wqlf", 1)->GetRangeFlag(), 0);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-limits-out-of-range"));
    // A conductivity typed above the new maximum is taken as the maximum, and the resistivity
    // is its reciprocal; one inside is taken as typed.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "15");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 12.0);
    EXPECT_NEAR(Value("step/wqws", 1), 1.0 / 12.0, 1e-6); // as shown, in six digits
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 10.0) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 0.1, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A check catalogue in which the weak-base resin stands caustic up to `weak` and the strong-base
// resin up to `strong` degrees C (0: the resin has no row of its own), the anion's slow rinse
// lies between 2 and 8 BV and the polisher's acid level between 40 and 250 g/l; the cation's
// slow rinse and level keep the shipped 1 .. 10 BV and 30 .. 300 g/l.
class CheckRangesCatalogue : public moduletest::ChangedSettings
{
public:
    CheckRangesCatalogue(double weak, double strong)
        : ChangedSettings(DatabaseAccess::Get(), "VEC",
                          [](const std::string& name, const std::string&, const std::string&, const std::string&,
                             Setting& row)
                          {
                              if (name == "bv.ww.a.init")
                              {
                                  row.vminval = 2.0;
                                  row.vmaxval = 8.0;
                              }
                              else if (name == "rmb.init.pol")
                              {
                                  row.vminval = 40.0;
                                  row.vmaxval = 250.0;
                              }
                          }),
          m_weak(weak), m_strong(strong)
    {
    }
    Setting GetResinSettingD(const std::string& module, const std::string& process, const std::string& resin,
                             const std::string& regenerant, const std::string& name) override
    {
        Setting row = ChangedSettings::GetResinSettingD(module, process, resin, regenerant, name);
        const bool weak = resin.find("WBA") != std::string::npos, strong = resin.find("SBA") != std::string::npos;
        if (module != "VEC" || name != "temp.reg.limit" || !(weak || strong))
            return row;
        const double own = weak ? m_weak : m_strong;
        if (!(own > 0.0))
            return Setting{};
        row.resin = resin;
        row.vmaxval = own;
        return row;
    }

private:
    double m_weak, m_strong;
};

// The ranges of the check's resins page row by row, in international and US units: the regenerant
// temperature from the catalogue's least up to what the line's anion resins stand (with both, the
// lower of the two; a resin without a limit of its own leaves the other's), the slow rinses from
// their sides' settings (the polisher's from the cation's), the end points and safety factors from
// theirs; each level mark names its allowed range in the units shown and in the user's language.
// A value typed beyond a limit in US units is taken as that limit and stored in the project's own
// units.
TEST_F(VecPages, ResinsPageRangesFollowTheCatalogueTheAnionResinsAndTheUnits)
{
    struct Variant
    {
        double weak, strong, warmest;
    };
    struct Range
    {
        const char* key;
        std::size_t at; // among the page's editable fields of that detail
        const char* unit;
        double minimum, maximum; // ISO
    };
    struct Typed
    {
        const char* key;
        std::size_t at;
        int step;
        const char* typed; // in US units
        double stored;     // ISO
        const char* shown;
    };
    for (const Variant& v : {Variant{45.0, 50.0, 45.0}, Variant{55.0, 50.0, 50.0}, Variant{0.0, 50.0, 50.0}})
    {
        SCOPED_TRACE(std::to_string(v.weak) + " / " + std::to_string(v.strong));
        CheckRangesCatalogue catalogue(v.weak, v.strong);
        VtPanel* page = NewFullLineWithPolisher("Check ranges", "100");
        ASSERT_NE(page, nullptr) << Errors();
        // The line's steps: both cation resins, both anion resins, the polisher.
        const int cation = 1, anion = 2, polisher = 3;
        auto fields = [this](const char* key)
        {
            std::vector<VtTextCtrl*> found;
            for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (field->GetName() == key && field->IsEditable())
                    found.push_back(field);
            return found;
        };
        const Range ranges[] = {{"step/reg.temp", 0, "°C", 5.0, v.warmest},
                                {"step/bv.ww.in", 0, "BV", 1.0, 10.0},
                                {"step/bv.ww.in", 1, "BV", 2.0, 8.0},
                                {"step/bv.ww.in", 2, "BV", 1.0, 10.0},
                                {"step/wqlf", 0, "uS/cm", 0.1, 20.0},
                                {"step/wqws", 0, "MOhm cm", 0.05, 10.0},
                                {"step/wqsio2", 0, "ppb SiO2", 1.0, 1000.0},
                                {"step/wqlf", 1, "uS/cm", 0.055, 10.0},
                                {"step/wqws", 1, "MOhm cm", 0.1, 18.2},
                                {"compcomp/sf.init", 4, "", 1.0, NAN}};
        // The level marks stand cation, anion, polisher.
        const std::pair<double, double> levels[] = {{30.0, 300.0}, {30.0, 300.0}, {40.0, 250.0}};
        for (const char* system : {"iso", "us", "iso"})
        {
            SCOPED_TRACE(system);
            SwitchUnits(system);
            for (const Range& r : ranges)
            {
                SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.at));
                ASSERT_GT(fields(r.key).size(), r.at);
                auto* validator = dynamic_cast<DoubleValidator*>(fields(r.key)[r.at]->GetValidator());
                ASSERT_NE(validator, nullptr);
                auto shown = [&](double iso)
                { return *r.unit ? UnitSystemManager::FromISO(r.unit, system, iso) : iso; };
                EXPECT_NEAR(validator->GetMinValue(), shown(r.minimum), 1e-9);
                if (!std::isnan(r.maximum))
                {
                    EXPECT_NEAR(validator->GetMaxValue(), shown(r.maximum), 1e-9);
                }
                EXPECT_NE(validator->GetFlags() & Validator::MinCheck, 0);
                EXPECT_EQ(validator->GetFlags() & Validator::MaxCheck, std::isnan(r.maximum) ? 0 : Validator::MaxCheck);
            }
            std::vector<wxStaticBitmap*> marks;
            for (wxStaticBitmap* mark : pagetest::FindAll<wxStaticBitmap>(CurrentPage()))
                if (mark->GetName() == "ok" || mark->GetName() == "error")
                    marks.push_back(mark);
            ASSERT_EQ(marks.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(marks[i]->GetToolTipText(),
                          wxString::Format("Allowed range: %.2f .. %.2f",
                                           UnitSystemManager::FromISO("g/l", system, levels[i].first),
                                           UnitSystemManager::FromISO("g/l", system, levels[i].second)))
                    << i;
        }
        if (v.weak != 45.0)
            continue;

        // Typed in US units beyond a limit: taken as the limit, stored in the project's units.
        SwitchUnits("us");
        const Typed typed[] = {{"step/reg.temp", 0, anion, "150", 45.0, "113"},
                               {"step/reg.temp", 0, anion, "30", 5.0, "41"},
                               {"step/reg.temp", 0, anion, "100", (100.0 - 32.0) / 1.8, "100"},
                               {"step/bv.ww.in", 0, cation, "0.5", 1.0, "1.00"},
                               {"step/bv.ww.in", 1, anion, "9", 8.0, "8.00"},
                               {"step/bv.ww.in", 1, anion, "1", 2.0, "2.00"},
                               {"step/bv.ww.in", 2, polisher, "12", 10.0, "10.00"}};
        for (const Typed& t : typed)
        {
            SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.at) + " typed " + t.typed);
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(fields(t.key)[t.at], t.typed);
            pagetest::Idle();
            EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
            EXPECT_NEAR(Value(t.key, t.step), t.stored, 1e-4);
            EXPECT_EQ(pagetest::Shown(fields(t.key)[t.at]), t.shown);
        }
        // The marks name their ranges in German, in the units shown.
        SwitchLanguage("de_DE");
        for (wxStaticBitmap* mark : pagetest::FindAll<wxStaticBitmap>(CurrentPage()))
            if (mark->GetName() == "ok" || mark->GetName() == "error")
            {
                EXPECT_TRUE(mark->GetToolTipText().StartsWith(wxString::FromUTF8("Zulässiger Bereich: ")))
                    << mark->GetToolTipText();
            }
        EXPECT_TRUE(Screenshot("resins-and-regenerants-us-de"));
        SwitchLanguage("en_GB");
        SwitchUnits("iso");
        EXPECT_NEAR(Value("step/reg.temp", anion), (100.0 - 32.0) / 1.8, 1e-4);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// What an installed line can reach follows its resins (the catalogue's resistivity behind a
// strong acid cation, 0.2 MOhm cm): behind a polisher and behind a multistep vessel the water is
// polished, ten times as pure (2 MOhm cm, 0.5 uS/cm). The line's own end point keeps the strong
// acid cation's figure; the limits are kept through a rating and judge the requested values.
TEST_F(VecPages, PermissibleEndPointsFollowTheResinsAndArePolishedBehindAPolisher)
{
    struct Case
    {
        const char* what;
        int arrangementBox;     // the arrangement page's switch that gives the line its shape
        int lineStep;           // the step whose conductivity and resistivity the first box shows
        double lineResistivity; // its permissible resistivity
        int polisherStep;       // the step of the polisher's own end point, -1 without one
    };
    for (const Case& c : {Case{"line with polisher", 10340, 1, 0.2, 3},
                          Case{"multistep vessel", 10302, 1, 2.0, -1}})
    {
        SCOPED_TRACE(c.what);
        NewProject("VEC", c.what);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        pagetest::SetChecked(pagetest::FindById(arrangement, c.arrangementBox), true);
        pagetest::Idle();
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        auto expectLimits = [&](const char* when)
        {
            SCOPED_TRACE(when);
            EXPECT_NEAR(Value("step/wqws.info", c.lineStep), c.lineResistivity, 1e-9);
            EXPECT_NEAR(Value("step/wqlf.info", c.lineStep), 1.0 / c.lineResistivity, 1e-9);
            EXPECT_NEAR(Value("step/wqsio2.info", 2), 20.0, 1e-9); // the anion step's silica
            if (c.polisherStep < 0)
                return;
            EXPECT_NEAR(Value("step/wqws.info", c.polisherStep), 2.0, 1e-9);
            EXPECT_NEAR(Value("step/wqlf.info", c.polisherStep), 0.5, 1e-9);
        };
        expectLimits("opened");
        if (c.polisherStep >= 0)
        {
            // Requested 0.2 MOhm cm and 5 uS/cm behind the polisher lie well short of what it
            // reaches: both marks ok, and the limits shown as the polisher's.
            for (int id : {10462, 10463})
            {
                wxWindow* button = pagetest::FindById(page, id);
                ASSERT_NE(button, nullptr) << id;
                EXPECT_EQ(button->GetName(), "ok") << id;
            }
            EXPECT_TRUE(Screenshot("resins-permissible-end-points-polisher"));
        }
        ASSERT_TRUE(TypeThreeResinsAndFlow());
        expectLimits("rated");
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        expectLimits("opened again");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An end point typed into either field of its box gives the other field the reciprocal, and the
// adopt button between them shows its state against the permissible limit: within 1 % of it
// attention, less demanding ok, more demanding an error that keeps the page from being left
// until the end point is set right. Behind the anion step the limits are 5 uS/cm and
// 0.2 MOhm cm, behind the polisher 0.5 uS/cm and 2 MOhm cm.
TEST_F(VecPages, EndPointTypedGivesItsPartnerTheReciprocalAndTheMarksJudgeBothAgainstTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("End-point states"));
    const int line = 1, polisher = 3;
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NEAR(Value("step/wqlf.info", line), 5.0, 1e-9);
    ASSERT_NEAR(Value("step/wqlf.info", polisher), 0.5, 1e-9);
    struct Case
    {
        int typedId, partnerId; // requested fields
        int step;
        const char* typed;
        bool conductivity; // the typed one
        const char* state;
        int conductivityButton, resistivityButton;
    };
    const Case cases[] = {{10440, 10441, line, "5.025", true, "attention", 10460, 10461},
                          {10440, 10441, line, "6", true, "ok", 10460, 10461},
                          {10441, 10440, line, "0.15", false, "ok", 10460, 10461},
                          {10441, 10440, line, "0.2", false, "attention", 10460, 10461},
                          {10440, 10441, line, "4", true, "error", 10460, 10461},
                          {10442, 10443, polisher, "0.5025", true, "attention", 10462, 10463},
                          {10442, 10443, polisher, "0.6", true, "ok", 10462, 10463},
                          {10443, 10442, polisher, "1.995", false, "attention", 10462, 10463},
                          {10443, 10442, polisher, "1.5", false, "ok", 10462, 10463},
                          {10443, 10442, polisher, "2.5", false, "error", 10462, 10463},
                          {10442, 10443, polisher, "0.45", true, "error", 10462, 10463}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.typedId) + " typed " + c.typed);
        page = CurrentPage();
        ASSERT_NE(pagetest::FindById(page, c.typedId), nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(pagetest::FindById(page, c.typedId), c.typed);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        double typed = 0.0;
        ASSERT_TRUE(wxString(c.typed).ToCDouble(&typed));
        // Both in full precision, the typed one as typed.
        const double conductivity = c.conductivity ? typed : 1.0 / typed;
        EXPECT_NEAR(Value("step/wqlf", c.step), conductivity, 1e-12 * conductivity);
        EXPECT_NEAR(Value("step/wqws", c.step), 1.0 / conductivity, 1e-12 / conductivity);
        EXPECT_NEAR(pagetest::ShownNumber(pagetest::FindById(page, c.partnerId)), 1.0 / typed,
                    1e-5 / typed);
        EXPECT_EQ(pagetest::FindById(page, c.conductivityButton)->GetName(), c.state);
        EXPECT_EQ(pagetest::FindById(page, c.resistivityButton)->GetName(), c.state);
        if (std::string(c.state) != "error")
            continue;
        // Not left: the end point is to be set right first, the focus on its conductivity.
        EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits")) << Errors();
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), c.typedId), c.conductivity ? "20" : "0.05");
        pagetest::Idle();
    }
    // In German with the decimal comma: the partner reads the same reciprocal.
    SwitchLanguage("de_DE");
    for (const auto& [typedId, step, text, conductivity] :
         {std::tuple{10441, line, "0,1", 10.0}, std::tuple{10442, polisher, "0,8", 0.8},
          std::tuple{10443, polisher, "1,6", 0.625}})
    {
        SCOPED_TRACE(text);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), typedId), text);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_NEAR(Value("step/wqlf", step), conductivity, 1e-12 * conductivity);
        EXPECT_NEAR(Value("step/wqws", step), 1.0 / conductivity, 1e-12 / conductivity);
    }
    SwitchLanguage("en_GB");
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The permissible silica of an installed line is bounded below by its anion resin's silica, which
// it shows, from the start, behind a strong-base resin as where a weak-base resin stands alone,
// and by the new resin's after a strong-base resin is chosen.
TEST_F(VecPages, PermissibleSilicaIsBoundedByTheAnionResinFromTheStart)
{
    struct Case
    {
        const char* name;
        int configuration; // 0: the arrangement as it comes (a strong-base anion)
    };
    for (const Case& c : {Case{"Strong-base anion", 0}, Case{"Weak-base anion alone", 10334}})
    {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewCationAnionLine(c.name, c.configuration);
        ASSERT_NE(page, nullptr) << Errors();
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindById(page, 10454));
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        const double shown = pagetest::ShownNumber(field);
        ASSERT_GT(shown, 0.0);
        EXPECT_DOUBLE_EQ(validator->GetMinValue(), shown);
        EXPECT_NE(validator->GetFlags() & Validator::MinCheck, 0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        if (c.configuration != 0)
            continue;
        // The catalogue offers more than one strong-base resin (the weak-base one stands alone).
        auto* anion = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10404));
        ASSERT_NE(anion, nullptr);
        ASSERT_GT(anion->GetCount(), 1u);
        ASSERT_TRUE(pagetest::Choose(anion, anion->GetSelection() == 0 ? 1 : 0));
        pagetest::Idle();
        validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_DOUBLE_EQ(validator->GetMinValue(), pagetest::ShownNumber(field)) << "after a new anion resin";
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A resin the catalogue gives no end-point limit for has none: opening the resins page shows the
// permissible limits as 0, not the figures the line held for the resins before, and an end point
// judged against no limit keeps the line from being rated no more than from being left.
TEST_F(VecPages, ResinWithoutAnEndPointLimitInTheCatalogueHasNoneInsteadOfTheFormerOne)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("No end-point limits"));
    const int line = 1, anion = 2, polisher = 3;
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NEAR(Value("step/wqws.info", line), 0.2, 1e-9);
    ASSERT_NEAR(Value("step/wqws.info", polisher), 2.0, 1e-9);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();

    moduletest::EditedSettings catalogue("VEC",
                                         [](const std::string& name, Setting& row)
                                         {
                                             if (name == "wqws.init" || name == "wqsio2.init")
                                                 row = Setting{};
                                         });
    pagetest::Record().Clear();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const struct
    {
        const char* key;
        int step;
        int field, button;
    } rows[] = {{"step/wqlf.info", line, 10450, 10460},     {"step/wqws.info", line, 10451, 10461},
                {"step/wqsio2.info", anion, 10454, 10464},  {"step/wqlf.info", polisher, 10452, 10462},
                {"step/wqws.info", polisher, 10453, 10463}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.step));
        EXPECT_DOUBLE_EQ(Value(r.key, r.step), 0.0);
        ASSERT_NE(pagetest::FindById(page, r.field), nullptr);
        EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, r.field)), "0");
        ASSERT_NE(pagetest::FindById(page, r.button), nullptr);
        EXPECT_NE(pagetest::FindById(page, r.button)->GetName(), "error");
    }
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A requested silica stored as 0 or below is no end point: opening the resins page gives it the
// catalogue's usual one, in the project and in the field; a silica of its own stays.
TEST_F(VecPages, RequestedSilicaNeverSetStartsFromTheCatalogueWhenTheResinsPageOpens)
{
    NewProject("VEC", "Silica end point");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    const double usual = Settings::GetSetting("VEC", "wqsio2.init", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(usual, 0.0);
    // A new line's anion step, whose end point the box shows.
    const int anion = 2;
    ASSERT_NE(Check()->FindDetail("step/wqsio2", anion), nullptr);
    struct Case
    {
        double stored;
        double opened;
    };
    for (const Case& c : {Case{0.0, usual}, Case{-4.0, usual}, Case{usual + 15.0, usual + 15.0}})
    {
        SCOPED_TRACE(c.stored);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        Check()->FindDetail("step/wqsio2", anion)->SetValue(c.stored);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        EXPECT_NEAR(Value("step/wqsio2", anion), c.opened, 1e-9);
        wxWindow* adopt = pagetest::FindById(page, 10464);
        ASSERT_NE(adopt, nullptr);
        // The requested silica stands in the cell after the adopt button.
        wxSizer* grid = adopt->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        wxTextCtrl* field = nullptr;
        bool after = false;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (after)
            {
                field = dynamic_cast<wxTextCtrl*>(item->GetWindow());
                break;
            }
            after = item->GetWindow() == adopt;
        }
        ASSERT_NE(field, nullptr);
        double shown = NAN;
        ASSERT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
        EXPECT_NEAR(shown, c.opened, 1e-6);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Adopting a permissible end point takes over what was typed on the page and not yet entered:
// a safety factor typed before the click is stored and still shown after it, beside the adopted
// conductivity and resistivity, and the project is back at the resins page's status.
TEST_F(VecPages, AdoptingAnEndPointKeepsWhatWasTypedOnThePage)
{
    NewProject("VEC", "Adopt end point");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const int cation = 1;
    const double permissible = Value("step/wqlf.info", cation);
    ASSERT_GT(permissible, 0.0);
    const auto factors = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/sf.init");
    ASSERT_FALSE(factors.empty());
    std::vector<std::array<int, 4>> resins;
    for (const char* type : {"SAC", "SBA"})
        resins.push_back(ComponentOf(Check(), type));
    auto held = [&](double factor)
    {
        return std::any_of(resins.begin(), resins.end(),
                           [&](const std::array<int, 4>& at)
                           { return std::abs(Value("compcomp/sf.init", at[0], at[1], at[2], at[3]) - factor) < 1e-9; });
    };
    ASSERT_FALSE(held(1.17));
    struct Case
    {
        int adopt;
        const char* key;
    };
    for (const Case& c : {Case{10460, "step/wqlf"}, Case{10461, "step/wqws"}})
    {
        SCOPED_TRACE(c.adopt);
        // A conductivity below the limit, entered, then a safety factor typed without Enter.
        pagetest::TypeAndEnter(pagetest::FindById(page, 10440), wxString::FromCDouble(0.5 * permissible, 4));
        pagetest::Idle();
        ASSERT_NEAR(Value("step/wqlf", cation), 0.5 * permissible, 1e-9) << Errors();
        const double before = factors.front()->GetValue().IsEmpty() ? 0.0 : pagetest::ShownNumber(factors.front());
        const double typed = before == 1.17 ? 1.19 : 1.17;
        pagetest::Type(factors.front(), wxString::FromCDouble(typed, 2));
        Check()->SetStatus(5);
        ASSERT_NE(pagetest::FindById(page, c.adopt), nullptr);
        pagetest::Click(pagetest::FindById(page, c.adopt));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", cation), permissible, 1e-9) << Errors();
        EXPECT_NEAR(Value("step/wqws", cation), Value("step/wqws.info", cation), 1e-9);
        EXPECT_TRUE(held(typed)) << "the typed safety factor was dropped";
        EXPECT_NEAR(pagetest::ShownNumber(factors.front()), typed, 1e-9);
        EXPECT_EQ(Check()->GetStatus(), 3);
        EXPECT_TRUE(Check()->GetChanged());
    }
    // The end point holds its limits now: adopting them again, with nothing typed, changes
    // nothing, so the project is neither marked for saving nor set back to be rated again.
    for (int adopt : {10460, 10461, 10464})
    {
        SCOPED_TRACE(adopt);
        // The first click brings the silica to its limit (and takes the focus off the field).
        pagetest::Click(pagetest::FindById(page, adopt));
        pagetest::Idle();
        Check()->SetStatus(5);
        Check()->SetChanged(false);
        const int status = Check()->GetStatus();
        pagetest::Click(pagetest::FindById(page, adopt));
        pagetest::Idle();
        EXPECT_FALSE(Check()->GetChanged());
        EXPECT_EQ(Check()->GetStatus(), status);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed resin volume is shown to six significant digits and survives an entry elsewhere
// on the resins page unrounded: the rating takes it as the engineer measured it.
TEST_F(VecPages, InstalledResinVolumesKeepTheirDigitsThroughAnEntryOnTheResinsPage)
{
    NewProject("VEC", "Resin volumes");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    struct Case
    {
        const char* type;
        double litres;
        const char* shown;
    };
    const Case cases[] = {{"SAC", 1234.56, "1234.56"}, {"SBA", 87.6543, "87.6543"}};
    for (const Case& c : cases)
    {
        const auto at = ComponentOf(Check(), c.type);
        ASSERT_GE(at[0], 0) << c.type;
        Check()->FindDetail("compcomp/vol.total", at[0], at[1], at[2], at[3])->SetValue(c.litres);
    }
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const auto volumes = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/vol.total");
    for (const Case& c : cases)
        EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(),
                                [&](VtTextCtrl* field) { return pagetest::Shown(field) == c.shown; }))
            << c.type;
    const auto factors = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/sf.init");
    ASSERT_FALSE(factors.empty());
    pagetest::TypeAndEnter(factors.front(), "1.1");
    for (const Case& c : cases)
    {
        const auto at = ComponentOf(Check(), c.type);
        EXPECT_NEAR(Value("compcomp/vol.total", at[0], at[1], at[2], at[3]), c.litres, 1e-9) << c.type;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The conductivity requested behind the anion step is the cation step's end point, which the
// rating reads: a tighter one lowers the strong-acid resin's operating capacity through the
// catalogue's curve, so the installed line runs a shorter cycle, and the polisher behind it is
// loaded by the purer water.
TEST_F(VecPages, RequestedConductivityShortensTheRunThroughTheStrongAcidCapacity)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Requested conductivity"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    const double capacity = Value("compcomp/nk", 1, 1, 1, 1);
    const double runTime = Value("project/lz");
    const double polisherLoad = Value("compcomp/ia", 3, 1, 1, 1);
    ASSERT_GT(capacity, 0.0) << Errors();
    ASSERT_GT(runTime, 0.0) << Errors();
    ASSERT_GT(Value("step/wqlf", 1), 1.0);

    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10440), "0.1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.1) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    EXPECT_LT(Value("compcomp/nk", 1, 1, 1, 1), 0.95 * capacity) << Errors();
    EXPECT_LT(Value("project/lz"), 0.99 * runTime) << Errors();
    EXPECT_NE(Value("compcomp/ia", 3, 1, 1, 1), polisherLoad);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end points of an installed line are shown to six significant digits, requested and
// permissible alike: a polished conductivity keeps its last digit, a round limit shows no zeros.
TEST_F(VecPages, EndPointsShowSixSignificantDigits)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("End point digits"));
    // The line's conductivity and resistivity lie in its cation step.
    const int line = 1;
    Check()->FindDetail("step/wqlf", line)->SetValue(0.0549);
    Check()->FindDetail("step/wqws", line)->SetValue(18.2149);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    struct Case
    {
        int id;
        const char* shown;
    };
    for (const Case& c : {Case{10440, "0.0549"}, Case{10441, "18.2149"}, Case{10452, "0.5"}, Case{10453, "2"}})
    {
        wxWindow* field = pagetest::FindById(page, c.id);
        ASSERT_NE(field, nullptr) << c.id;
        EXPECT_EQ(pagetest::Shown(field).utf8_string(), c.shown) << c.id;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A permissible limit is no entry (its field is read-only): it is the one the rating reached.
// The page shows what the project holds, and a limit that the stored project holds out of step
// with the run (a project saved before its last rating) is set right by the next rating, which
// the Enter of the requested value starts. Taking the page's values back changes nothing then:
// the line's Enter leaves the project as the polisher's does.
TEST_F(VecPages, PermissibleEndPointsAreTakenBackThePolishersWithoutAChange)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Permissible end points"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    struct Case
    {
        int permissible, requested; // field ids
        int step;
    };
    for (const Case& c : {Case{10452, 10442, 3}, Case{10450, 10440, 1}})
    {
        SCOPED_TRACE(c.permissible);
        wxWindow* limit = pagetest::FindById(CurrentPage(), c.permissible);
        ASSERT_NE(limit, nullptr);
        const double reached = Value("step/wqlf.info", c.step);
        ASSERT_GT(reached, 0.0) << Errors();
        EXPECT_NEAR(pagetest::ShownNumber(limit), reached, 1e-5 * reached);
        // The project holds twice the reached limit, as one saved before its last rating may.
        const double stored = 2.0 * reached;
        Check()->FindDetail("step/wqlf.info", c.step)->SetValue(stored);
        CurrentPage()->TransferDetailsToWindow();
        EXPECT_NEAR(pagetest::ShownNumber(limit), stored, 1e-5 * stored);
        ASSERT_TRUE(Save());
        const long status = Check()->GetStatus();
        pagetest::Record().Clear();
        pagetest::PressEnter(pagetest::FindById(CurrentPage(), c.requested));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf.info", c.step), reached, 1e-6 * reached) << Errors();
        EXPECT_NEAR(pagetest::ShownNumber(limit), reached, 1e-5 * reached);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        EXPECT_EQ(Check()->GetStatus(), status);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The check's end-point box is a grid without gaps whose cells stand on a border of 3, the adopt
// buttons on one of 5; its permissible limits are framed results, the requested values entries
// typed from the left. The same holds for every field of the check's pages with entries: the
// arrangement's (whose only field is an entry), the resins, plant, filter and sequence pages.
TEST_F(VecPages, EndPointBoxAndFieldsHaveTheLookOfEntriesAndResults)
{
    ASSERT_TRUE(OpenSampleCheck());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* limit = pagetest::FindById(page, 10450);
    ASSERT_NE(limit, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(limit->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 5);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_EQ(grid->GetHGap(), 0);
    for (wxSizerItem* item : grid->GetChildren())
    {
        const bool adopt = item->GetWindow() && wxDynamicCast(item->GetWindow(), wxBitmapButton);
        EXPECT_EQ(item->GetBorder(), adopt ? 5 : 3) << (item->GetWindow() ? item->GetWindow()->GetName() : "spacer");
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
    }
    const struct
    {
        const char* name;
        bool results;    // the page shows figures of its own
        bool feedBlock;  // the page holds the feed water block
    } pages[] = {{"Arrangement", false, false},
                 {"Resins and regenerants", true, true},
                 {"Plant parameter", true, false},
                 {"Filter dimensioning", true, false},
                 {"Regeneration sequence", true, false}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.name);
        page = ChoosePage(p.name);
        ASSERT_NE(page, nullptr) << Errors();
        int entries = 0, results = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        {
            // The feed water block is a control of its own, with the looks of its own.
            if (p.feedBlock && field->GetName().StartsWith("project/"))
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
        EXPECT_EQ(results > 0, p.results);
        // The plant and filter pages frame their texts (processes, components, resins) as their
        // figures.
        if (wxString(p.name) == "Plant parameter" || wxString(p.name) == "Filter dimensioning")
        {
            int texts = 0;
            for (wxTextCtrl* text : pagetest::FindAll<wxTextCtrl>(page))
                if (!dynamic_cast<VtTextCtrl*>(text) && !text->IsEditable() && text->IsShownOnScreen())
                {
                    ++texts;
                    EXPECT_NE(text->GetWindowStyleFlag() & wxBORDER_STATIC, 0) << text->GetValue();
                }
            EXPECT_GT(texts, 0);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Behind a multistep vessel the water is polished: the box is titled for the vessel, the
// requested end point is held to the polished water's limits, the permissible resistivity is ten
// times the strong cation's, and there is no box of its own for the polisher chamber.
TEST_F(VecPages, MultistepEndPointIsHeldToPolishedWatersLimits)
{
    ASSERT_NE(NewArrangedLine("Multistep end point",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10302), true); },
                              {"2400", "6000", "100"}, "40"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/type")->GetStringValue(), "MS");
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(page, "End point after Multistep"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "End point after Polisher step"), nullptr);
    EXPECT_EQ(pagetest::FindById(page, 10442), nullptr);
    EXPECT_EQ(pagetest::FindById(page, 10452), nullptr);
    const struct
    {
        int id;
        const char* setting; // of polished water, or of the strong cation's resistivity
        bool upper;          // the field's maximum, else its minimum
        double factor;
    } cases[] = {{10440, "wqlf.limit.pol", false, 1.0}, {10440, "wqlf.limit.pol", true, 1.0},
                 {10441, "wqws.limit.pol", false, 1.0}, {10441, "wqws.limit.pol", true, 1.0},
                 {10451, "wqws.init", true, 10.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.upper);
        wxWindow* field = pagetest::FindById(page, c.id);
        ASSERT_NE(field, nullptr);
        const DetailData setting = Settings::GetSetting("VEC", c.setting, "-", "-", "-");
        ASSERT_TRUE(setting.IsOk());
        const double expected =
            c.factor * (std::string(c.setting) == "wqws.init" ? setting.GetDoubleValue()
                                                               : c.upper ? setting.GetMaxValue() : setting.GetMinValue());
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(c.upper ? pagetest::MaximumOf(field) : pagetest::MinimumOf(field), expected, 1e-9 * expected);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Leaving the resins page takes its values back: a polisher's permissible limit read back as
// its field shows it (a third to six digits) is no entry the rating depends on and leaves the
// line's status; a requested end point typed and not entered sends the line back to be rated.
TEST_F(VecPages, LeavingTheResinsPageLowersTheStatusOnlyForAnEntryTheRatingReads)
{
    struct Case
    {
        const char* what;
        const char* key;
        bool typed; // typed into the field, else stored and shown
        long statusAfter;
    };
    for (const Case& c : {Case{"polisher's permissible limit", "step/wqlf.info", false, 4},
                          Case{"polisher's requested end point", "step/wqlf", true, 3}})
    {
        SCOPED_TRACE(c.what);
        NewLineWithPolisher(c.what);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        const int polisher = 3;
        if (c.typed)
        {
            const std::vector<VtTextCtrl*> fields = pagetest::FindAllNamed<VtTextCtrl>(page, c.key);
            ASSERT_EQ(fields.size(), 2u);
            pagetest::Type(fields[1], "0.4");
        }
        else
        {
            DetailData* d = Check()->FindDetail(c.key, polisher);
            ASSERT_NE(d, nullptr);
            d->SetValue(1.0 / 3.0);
            page->TransferDetailsToWindow();
        }
        Check()->SetStatus(4);
        page->Validate();
        EXPECT_EQ(Check()->GetStatus(), c.statusAfter);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        Close(wxNO);
    }
}

} // namespace

// Adopting an end point and entering a first portion take the page's values back as leaving it
// does: a polisher's permissible limit read back as its field shows it marks the project but
// leaves the line's status, where the click or the Enter changes nothing the rating reads; an
// adopted end point or a new portion sends the line back to be rated.
TEST_F(VecPages, AdoptingOrEnteringAPortionLowersTheStatusOnlyForAnEntryTheRatingReads)
{
    struct Case
    {
        const char* what;
        int id;             // the button clicked or the portion field entered
        const char* portion; // typed into the portion field; null for a click
        bool limitHeld;     // the end point already holds its limit
        long statusAfter;
    };
    for (const Case& c : {Case{"silica already at its limit", 10464, nullptr, true, 4},
                          Case{"silica adopted", 10464, nullptr, false, 3},
                          Case{"anion portion entered unchanged", 10414, "", true, 4},
                          Case{"anion portion changed", 10414, "40", true, 3}})
    {
        SCOPED_TRACE(c.what);
        NewLineWithPolisher(c.what);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        const int anion = 2;
        const int polisher = 3;
        // A first click brings the silica to its limit and every value to what its field shows,
        // so that afterwards only the polisher's limit moves.
        pagetest::Click(pagetest::FindById(page, 10464));
        pagetest::Idle();
        if (!c.limitHeld)
        {
            DetailData* silica = Check()->FindDetail("step/wqsio2", anion);
            ASSERT_NE(silica, nullptr);
            silica->SetValue(2.0 * Value("step/wqsio2.info", anion));
        }
        if (c.portion)
        {
            wxWindow* progressive = pagetest::FindById(page, 10416);
            ASSERT_NE(progressive, nullptr);
            if (!Check()->FindDetail("step/progressive", anion)->GetBoolValue())
            {
                pagetest::SetChecked(progressive, true);
                pagetest::Idle();
            }
        }
        DetailData* limit = Check()->FindDetail("step/wqlf.info", polisher);
        ASSERT_NE(limit, nullptr);
        limit->SetValue(1.0 / 3.0);
        page->TransferDetailsToWindow();
        wxWindow* control = pagetest::FindById(page, c.id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        Check()->SetStatus(4);
        Check()->SetChanged(false);
        if (!c.portion)
            pagetest::Click(control);
        else if (*c.portion)
            pagetest::TypeAndEnter(control, c.portion);
        else
            pagetest::PressEnter(control);
        pagetest::Idle();
        // The limit was taken back as its field holds it: a change, but none the rating reads.
        EXPECT_NE(limit->GetDoubleValue(), 1.0 / 3.0);
        EXPECT_TRUE(Check()->GetChanged());
        EXPECT_EQ(Check()->GetStatus(), c.statusAfter);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        Close(wxNO);
    }
}
