// The reverse-osmosis result pages as an engineer reads them after designing: the power consumption
// of each pass with its high-pressure pump, checked against a hand calculation from the figures the
// page shows.

#include "ROResultPagesFixture.h"

namespace {

using namespace pagetest;
using rotest::RoResultPages;

TEST_F(RoResultPages, PowerOfThePumpIsFlowTimesHeadOverEfficiency)
{
    NewDesign();
    ModuleProject()->SetStatus(2);
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 1u);
    wxWindow* pass = FindById(page, 10402);
    ASSERT_NE(pass, nullptr);
    auto field = [&](const char* key) { return FindByName(pass, key); };

    // The motor power from the shown pump flow, pressures and efficiencies (kPa * m3/h / 3600 = kW).
    auto handPower = [&] {
        const double head = Number(field("pass/hpp.pressure.discharge")) - Number(field("pass/hpp.pressure.suction"));
        return Number(field("pass/hpp.flow.pump")) * head / 3600.0 /
               (Number(field("pass/hpp.efficiency.pump")) / 100.0) / (Number(field("pass/hpp.efficiency.motor")) / 100.0);
    };
    // Two decimals of the shown pressures and flow bound the difference.
    auto tolerance = [&](double power) { return 0.01 + 2e-3 * power; };
    EXPECT_GT(Number(field("pass/hpp.motor.load")), 0.0);
    EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower()));
    EXPECT_NEAR(Number(FindByName(page, "project/power.total")), Number(field("pass/hpp.motor.load")), 0.011);
    EXPECT_NEAR(Number(FindByName(page, "cost/system.capacity")), 24.0 * Value("pass/flow.total", 1), 0.051);
    EXPECT_NEAR(Number(FindByName(page, "project/power.consumpt")),
                Value("project/power.total") / Value("pass/flow.total", 1), 0.0051);
    EXPECT_TRUE(Screenshot("power"));

    // Edits through the fields: each recalculates the power and keeps the hand calculation.
    struct Edit {
        const char* key;
        const char* typed;
        double stored; // internal units
    };
    const Edit edits[] = {{"pass/hpp.efficiency.pump", "70", 70.0},
                          {"pass/hpp.efficiency.motor", "90", 90.0},
                          {"pass/hpp.pressure.additional", "150", 150.0},
                          {"pass/hpp.pressure.additional", "-20", 150.0}}; // below 0: refused, kept
    for (const Edit& e : edits) {
        TypeAndEnter(field(e.key), e.typed);
        EXPECT_NEAR(Value(e.key, 1), e.stored, 1e-9) << e.key << " " << e.typed;
        EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower())) << e.key;
        EXPECT_NEAR(Value("project/power.total"), Value("pass/hpp.motor.load", 1), 1e-9) << e.key;
    }

    // The frequency converter: its efficiency counts only while it is used.
    auto* vfd = dynamic_cast<wxCheckBox*>(FindById(pass, 10412));
    ASSERT_NE(vfd, nullptr);
    EXPECT_FALSE(vfd->GetValue());
    EXPECT_FALSE(field("pass/hpp.efficiency.vfd")->IsEnabled());
    const double withoutVfd = Value("project/power.total");
    SetChecked(vfd, true);
    EXPECT_TRUE(Detail("pass/hpp.vfd.use", 1)->GetBoolValue());
    EXPECT_TRUE(field("pass/hpp.efficiency.vfd")->IsEnabled());
    EXPECT_NEAR(Value("project/power.total"), withoutVfd / (Value("pass/hpp.efficiency.vfd", 1) / 100.0), 1e-9);

    // A suction pressure above its limit is replaced by the limit.
    TypeAndEnter(field("pass/hpp.pressure.suction"), "99999");
    EXPECT_LT(Value("pass/hpp.pressure.suction", 1), 99999.0);
    EXPECT_GT(Value("pass/hpp.pressure.suction", 1), 0.0);

    // Restoring the defaults: efficiencies back, no frequency converter.
    Click(FindById(pass, 10411));
    EXPECT_FALSE(vfd->GetValue());
    EXPECT_FALSE(Detail("pass/hpp.vfd.use", 1)->GetBoolValue());
    EXPECT_NE(Value("pass/hpp.efficiency.pump", 1), 70.0);
    EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower()));

    // US units: the fields follow, the stored power does not change.
    const double total = Value("project/power.total");
    SwitchUnits("us");
    page = CurrentPage();
    EXPECT_TRUE(Screenshot("power-us"));
    // Inputs shown with six digits may go back through the converted fields: a rounding, no more.
    EXPECT_NEAR(Value("project/power.total"), total, 1e-4 * total);
    SwitchUnits("iso");
    page = CurrentPage();
    EXPECT_NEAR(Number(FindByName(page, "project/power.total")), total, 0.0051);
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, SampleProjectShowsPowerAndCostAndRefusesText)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    EXPECT_GT(Number(FindByName(power, "project/power.total")), 0.0);
    EXPECT_TRUE(Screenshot("power-consumption-sample"));

    // Text in a number field is refused and the stored value shown again.
    wxWindow* efficiency = FindByName(FindById(power, 10402), "pass/hpp.efficiency.pump");
    const double pumpEfficiency = Value("pass/hpp.efficiency.pump", 1);
    Record().messages.clear();
    TypeAndEnter(efficiency, "eighty");
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 1), pumpEfficiency, 1e-12);
    EXPECT_NEAR(Number(efficiency), pumpEfficiency, 1e-6);
    EXPECT_FALSE(Record().messages.empty());
    TypeAndEnter(efficiency, "75");
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    EXPECT_GT(Number(FindByName(cost, "cost/cost.product.total")), 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-sample"));
    // The sample uses 8-inch elements only: the capital cost page shows no 4-inch fields and,
    // with one size alone, no column headings.
    ASSERT_EQ(Detail("cost/cc.element4.count")->GetLongValue(), 0);
    const std::pair<const char*, bool> sizes[] = {{"cost/cc.vessel4.count", false}, {"cost/cc.vessel4.cost", false},
                                                  {"cost/cc.element4.count", false}, {"cost/cc.element4.cost", false},
                                                  {"cost/cc.element8.count", true}, {"cost/cc.element8.cost", true}};
    for (const auto& [key, shown] : sizes) {
        wxWindow* field = FindByName(cost, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->IsShown(), shown) << key;
    }
    for (const char* heading : {"8\"", "4\""}) {
        wxWindow* text = FindByLabel(cost, heading);
        ASSERT_NE(text, nullptr) << heading;
        EXPECT_FALSE(text->IsShown()) << heading;
    }
    // The post-treatment dosings are what the sample's adding steps dose, chemical by chemical.
    std::map<std::string, double> added;
    Project* project = ModuleProject();
    auto* ro = dynamic_cast<ROProjectData*>(project->GetProjectData());
    ASSERT_NE(ro, nullptr);
    const long steps = project->FindDetail("arrangement/treat.count", -1, -1, -1, -1)->GetLongValue();
    for (long i = 1; i <= steps; ++i) {
        TreatmentData* step = ro->GetTreatment(i);
        ASSERT_NE(step, nullptr);
        if (step->GetDetails().GetDetail("treat/type")->GetStringValue().StartsWith("PTS_ADD"))
            added[step->GetDetails().GetDetail("treat/chemical")->GetStringValue().utf8_string()] +=
                step->GetDetails().GetDetail("treat/amount")->GetDoubleValue();
    }
    for (const char* key : {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"})
        EXPECT_NEAR(Value((std::string("cost/post.dosing.") + key).c_str()), added[key], 1e-9) << key;
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, PowerAndCostInputsAreKeptThroughSaveUnitsAndLanguage)
{
    NewDesign();
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    TypeAndEnter(FindByName(FindById(power, 10402), "pass/hpp.efficiency.pump"), "75");
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    TypeAndEnter(FindByName(cost, "cost/cost.interest.rate"), "7.5");
    const double water = Number(FindByName(cost, "cost/cost.product.total"));
    EXPECT_GT(water, 0.0);

    // Saved, closed and opened again: the same inputs and the same water cost.
    ASSERT_TRUE(Save()) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 1), 75.0, 1e-9);
    EXPECT_NEAR(Value("cost/cost.interest.rate"), 7.5, 1e-9);
    cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    EXPECT_NEAR(Number(FindByName(cost, "cost/cost.product.total")), water, 1e-4);

    // US units and German, and back: the values return unchanged.
    const double capacity = Value("cost/system.capacity");
    SwitchUnits("us");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    EXPECT_NE(Number(FindByName(cost, "cost/system.capacity")), 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("cost-calculations-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    cost = CurrentPage();
    EXPECT_NEAR(Value("cost/system.capacity"), capacity, 1e-9 * capacity);
    EXPECT_NEAR(Number(FindByName(cost, "cost/cost.product.total")), water, 1e-4);
    ExpectNoHandlerErrors();
}

// The energy recovery sections of a pass power page follow the device the design chose; a
// booster's drive switch and efficiencies are entered here.
TEST_F(RoResultPages, EnergyRecoverySectionsFollowTheDeviceType)
{
    NewDesign();
    struct Case {
        const char* type;
        bool secondBooster;
        long secondStage;
        bool booster, booster2, isobaric, turbocharger;
        const char* boosterTitle;
    };
    const Case cases[] = {{"NO", false, 0, false, false, false, false, nullptr},
                          {"XX", true, 2, false, false, false, false, nullptr},
                          {"BP", false, 2, true, false, false, false, "Booster pump"},
                          {"BP", true, 1, true, false, false, false, "Booster pump 1"},
                          {"BP", true, 2, true, true, false, false, "Booster pump 1"},
                          {"IB", true, 2, true, false, true, false, "Circulation pump"},
                          {"HT", false, 0, false, false, false, true, nullptr}};
    auto box = [](wxWindow* root, const wxString& start) -> wxStaticBox* {
        for (auto* b : FindAll<wxStaticBox>(root))
            if (b->GetLabel().StartsWith(start))
                return b;
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.secondBooster ? " with second booster" : ""));
        Detail("pass/erd.type", 1)->SetValue(wxString(c.type));
        Detail("pass/erd.bp2.use", 1)->SetValue(c.secondBooster);
        Detail("pass/erd.bp2.stage", 1)->SetValue(c.secondStage);
        // The design sizes the device it now has (as the design page does after its choice).
        ModuleProject()->CalculateDesign();
        ASSERT_NE(ChoosePage("Design"), nullptr);
        VtPanel* page = ChoosePage("Power consumption");
        ASSERT_NE(page, nullptr);
        wxWindow* pass = FindById(page, 10402);
        ASSERT_NE(pass, nullptr);
        const wxStaticBox* first = box(pass, c.type == std::string("IB") ? "Circulation pump" : "Booster pump");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->IsShown(), c.booster);
        if (c.boosterTitle) {
            EXPECT_EQ(first->GetLabel(), c.boosterTitle);
        }
        EXPECT_EQ(box(pass, "Booster pump 2")->IsShown(), c.booster2);
        EXPECT_EQ(box(pass, "Isobaric ERD")->IsShown(), c.isobaric);
        EXPECT_EQ(box(pass, "Hydraulic turbocharger")->IsShown(), c.turbocharger);
        // Every control of a section is a child of its box.
        for (const char* title : {"Isobaric ERD", "Hydraulic turbocharger", "Booster pump 2"}) {
            wxStaticBox* section = box(pass, title);
            ASSERT_NE(section, nullptr);
            EXPECT_FALSE(section->GetChildren().empty()) << title;
            const auto* sizer = dynamic_cast<wxStaticBoxSizer*>(section->GetContainingSizer());
            ASSERT_NE(sizer, nullptr);
            for (const wxSizerItem* item : sizer->GetChildren())
                if (const wxSizer* grid = item->GetSizer())
                    for (const wxSizerItem* cell : grid->GetChildren())
                        if (const wxWindow* w = cell->GetWindow()) {
                            EXPECT_EQ(w->GetParent(), section) << title << ": " << w->GetLabel();
                        }
        }
        // The sections scrolled into view as a user would.
        if (auto scrolled = FindAll<wxScrolledWindow>(page); !scrolled.empty() && first->IsShown()) {
            wxScrolledWindow* sc = scrolled.front();
            sc->Scroll(0, first->GetScreenPosition().y - sc->GetScreenPosition().y + sc->GetViewStart().y - 150);
            Idle();
        }
        if (std::string(c.type) == "BP" && c.booster2) {
            EXPECT_TRUE(Screenshot("power-boosters"));
        }
        if (std::string(c.type) == "IB") {
            EXPECT_TRUE(Screenshot("power-isobaric-erd"));
            // A small low-pressure device: no negative lubrication, no efficiency above 100 %.
            EXPECT_GE(Value("pass/erd.ib.lubrication", 1), 0.0);
            EXPECT_LE(Value("pass/erd.bp.flow.pump", 1), Value("pass/erd.ib.flow.conc", 1) + 1e-9);
            EXPECT_LE(Value("pass/erd.ib.efficiency", 1), 100.0);
        }
    }

    // A booster: its drive switch enables its VFD efficiency; an efficiency above the setting's
    // maximum is taken as the maximum; the motor power is pressure x flow over the efficiencies.
    Detail("pass/erd.type", 1)->SetValue(wxString("BP"));
    Detail("pass/erd.bp2.use", 1)->SetValue(false);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    wxWindow* pass = FindById(page, 10402);
    wxWindow* vfdField = FindByName(pass, "pass/erd.bp.efficiency.vfd");
    ASSERT_NE(vfdField, nullptr);
    EXPECT_FALSE(vfdField->IsEnabled());
    SetChecked(FindById(pass, 10414), true);
    EXPECT_TRUE(Detail("pass/erd.bp.vfd.use", 1)->GetBoolValue());
    EXPECT_TRUE(vfdField->IsEnabled());
    TypeAndEnter(FindByName(pass, "pass/erd.bp.efficiency.boost"), "150");
    const double efficiency = Value("pass/erd.bp.efficiency.boost", 1);
    EXPECT_LE(efficiency, 100.0);
    EXPECT_GT(efficiency, 0.0);
    EXPECT_NEAR(Number(FindByName(pass, "pass/erd.bp.efficiency.boost")), efficiency, 1e-6);
    const double flow = Value("pass/erd.bp.flow.pump", 1), pressure = Value("pass/erd.bp.pressure", 1);
    const double motor = Value("pass/erd.bp.efficiency.motor", 1);
    EXPECT_NEAR(Value("pass/erd.bp.motor.load", 1),
                flow > 0.0 ? pressure * flow / (3600.0 * efficiency / 100.0 * motor / 100.0) : 0.0, 1e-6);
    ExpectNoHandlerErrors();
}

// The number format a validator keeps to itself.
struct FormatOf : NumericValidator {
    static VtTextCtrlFormat Of(const NumericValidator& v) { return (v.*(&FormatOf::GetFormat))(); }
};

// On both pass pages of the power consumption a shown-only field is a plain right-aligned
// read-only text, and the isobaric device's number of units is shown as a whole number in the
// pages' integer format.
TEST_F(RoResultPages, PowerPassFieldsAreRightAlignedAndTheUnitCountIsWhole)
{
    NewDesign();
    Detail("arrangement/pass.count")->SetValue(2L);
    ModuleProject()->CalculateDesign();
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    for (int id : {10402, 10403}) {
        SCOPED_TRACE(id);
        wxWindow* pass = FindById(page, id);
        ASSERT_NE(pass, nullptr);
        int shown = 0;
        for (auto* field : FindAll<VtTextCtrl>(pass)) {
            const std::string name = field->GetName().utf8_string();
            EXPECT_TRUE(field->HasFlag(wxTE_RIGHT)) << name;
            if (!field->HasFlag(wxTE_READONLY))
                continue;
            ++shown;
            EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << name;
        }
        // Feed flow, recovery, four pump results, two of each booster, nine of the isobaric
        // device and six of the turbocharger.
        EXPECT_GE(shown, 23);
        auto* count = dynamic_cast<VtTextCtrl*>(FindByName(pass, "pass/erd.ib.count"));
        ASSERT_NE(count, nullptr);
        auto* whole = dynamic_cast<IntegerValidator*>(count->GetValidator());
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(static_cast<int>(FormatOf::Of(*whole)), 3);
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, FailedDesignKeepsThePowerAndCostOfTheKeptDesign)
{
    NewProject("RO", "Seawater");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
    const std::map<std::string, const char*> ions = {{"na", "10800"}, {"mg", "1290"}, {"ca", "410"},
                                                     {"k", "390"},    {"cl", "19400"}, {"so4", "2700"},
                                                     {"hco3", "140"}};
    for (const auto* rows : {&water->GetCationRows(), &water->GetAnionRows()})
        for (const auto& row : *rows)
            if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                Choose(row.unit, "mg/l");
                TypeAndEnter(row.input, it->second);
            }
    TypeAndEnter(FindById(water, 11219), "20");
    TypeAndEnter(FindById(water, 11222), "8");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "200");
    ASSERT_TRUE(Choose(FindById(analysis, 12111), "Seawater, MF/UF pretreatment"));
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    wxWindow* pass = FindById(design, 13102);
    ASSERT_NE(pass, nullptr);
    auto* erd = dynamic_cast<wxBookCtrlBase*>(FindByName(pass, "erd"));
    ASSERT_NE(erd, nullptr);
    auto* erdChoice = dynamic_cast<wxChoice*>(erd->GetChildren().GetFirst()->GetData());
    ASSERT_TRUE(Choose(erdChoice, "Isobaric ERD"));
    ASSERT_EQ(Detail("pass/erd.type", 1)->GetValueAsString(), "IB");
    TypeAndEnter(FindByName(pass, "pass/recovery.rate"), "45");
    ASSERT_NEAR(Value("arrangement/recovery.rate"), 45.0, 0.5);

    struct Figures {
        double pump, recovery, total, specific, operating, water;
    };
    auto figures = [&](const char* when) {
        Figures f{};
        VtPanel* power = ChoosePage("Power consumption");
        EXPECT_NE(power, nullptr) << when;
        if (!power)
            return f;
        f.pump = Number(FindByName(FindById(power, 10402), "pass/hpp.flow.pump"));
        f.recovery = Number(FindByName(FindById(power, 10402), "pass/recovery.achieved"));
        f.total = Number(FindByName(power, "project/power.total"));
        f.specific = Number(FindByName(power, "project/power.consumpt"));
        ChoosePage("Post-treatment");
        VtPanel* cost = ChoosePage("Cost calculations");
        EXPECT_NE(cost, nullptr) << when;
        if (!cost)
            return f;
        f.operating = Number(FindByName(cost, "cost/cost.product.oper"));
        f.water = Number(FindByName(cost, "cost/cost.product.total"));
        return f;
    };
    const Figures before = figures("after the design at 45 %");
    // The high-pressure pump of an isobaric device carries the feed less the concentrate that
    // passes the device: Qf - ((1 - 0.45) Qf - n L), with the kept feed flow Qf.
    const double qf = Value("pass/flow.feed", 1);
    const double qhp = (1.0 - 0.45) * qf - static_cast<double>(Detail("pass/erd.ib.count", 1)->GetLongValue()) *
                                                  Value("pass/erd.ib.lubrication", 1);
    EXPECT_NEAR(before.pump, qf - qhp, 0.011 + 1e-3 * qf);
    EXPECT_NEAR(before.recovery, 45.0, 0.05);
    EXPECT_GT(before.total, 0.0);

    design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    TypeAndEnter(FindByName(FindById(design, 13102), "pass/recovery.rate"), "85");
    // The design failed: the target stays entered, the plant keeps the recovery it reached.
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 85.0, 1e-9);
    EXPECT_NEAR(Value("arrangement/recovery.rate"), 45.0, 0.5);
    const Figures after = figures("after the failed design at 85 %");
    const struct {
        const char* name;
        double before, after;
    } shown[] = {{"high-pressure pump flow", before.pump, after.pump},
                 {"recovery of the pump's pass", before.recovery, after.recovery},
                 {"power", before.total, after.total},
                 {"specific energy", before.specific, after.specific},
                 {"operating cost", before.operating, after.operating},
                 {"water cost", before.water, after.water}};
    for (const auto& v : shown)
        EXPECT_DOUBLE_EQ(v.after, v.before) << v.name;
    // The overview's pass recovery is the kept design's 45 %, not the entered 85 %.
    design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    wxWindow* overview = FindById(design, 13104);
    ASSERT_NE(book, nullptr);
    ASSERT_NE(overview, nullptr);
    book->SetSelection(static_cast<std::size_t>(book->FindPage(overview)));
    Idle();
    EXPECT_NEAR(Number(FindByName(overview, "recovery:0")), 45.0, 0.05);
    EXPECT_NEAR(Number(FindByName(overview, "recovery:4")), 45.0, 0.5);
    Record().handlerErrors.clear(); // the failed design is reported, as it should be
}

} // namespace
