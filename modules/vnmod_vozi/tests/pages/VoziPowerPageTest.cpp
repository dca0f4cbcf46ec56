// An engineer looks at the power consumption of the closed-circuit sample plant: the pass page
// with the high-pressure and recirculation pumps, the plant's totals below; inputs typed beyond
// their limits, the drives switched, the defaults restored; in US units and in German.

#include <pagesupport/PageScenario.h>

#include "VOZIEnergyPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <cmath>

namespace {

using pagetest::TypeAndEnter;

double Shown(wxWindow* page, const char* name)
{
    wxWindow* field = pagetest::FindByName(page, name);
    EXPECT_NE(field, nullptr) << name;
    double v = NAN;
    if (field)
        pagetest::Shown(field).ToCDouble(&v);
    return v;
}

// Digits after the decimal point of what a field shows.
int Decimals(wxWindow* page, const char* name)
{
    wxWindow* field = pagetest::FindByName(page, name);
    if (!field)
        return -1;
    const wxString text = pagetest::Shown(field);
    const int dot = text.Find('.');
    return dot == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - dot - 1;
}

DetailData Setting(const char* name)
{
    return Settings::GetSetting("VOZI", name, "-", "-", "-");
}

// The title of the static box that holds a window.
wxString BoxTitleAround(wxWindow* page, const char* fieldName)
{
    wxWindow* field = pagetest::FindByName(page, fieldName);
    if (!field)
        return "?";
    const wxRect at = field->GetScreenRect();
    for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(page))
        if (box->IsShown() && box->GetScreenRect().Contains(at))
            return box->GetLabel();
    return "?";
}

class VoziPowerPage : public pagetest::PageScenario
{
protected:
    VoziPowerPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    void SetUp() override
    {
        ASSERT_GT(OpenSample("VOZI"), 0);
        ASSERT_NE(Vozi(), nullptr);
    }
    // The page built afresh, as after choosing another page and coming back.
    VtPanel* OpenPower()
    {
        ChooseInformation();
        VtPanel* page = ChoosePage("Power consumption");
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        return page;
    }
};

TEST_F(VoziPowerPage, SummaryAndPassPageShowTheCalculatedPlant)
{
    VOZIProject* p = Vozi();
    p->SetStatus(2);
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    // Opening the page takes the project to the power step, never back.
    EXPECT_EQ(p->GetStatus(), 3);

    auto* passes = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10401));
    ASSERT_NE(passes, nullptr);
    ASSERT_EQ(passes->GetPageCount(), 1u);
    EXPECT_EQ(passes->GetPageText(0), "Pass 1");
    EXPECT_EQ(passes->GetPage(0)->GetId(), 10402);
    // The pass page asks for the room its controls need.
    wxWindow* pass = passes->GetPage(0);
    EXPECT_EQ(pass->GetMinSize(), pass->GetSizer()->GetMinSize());

    // The plant: capacity a daily volume of the pass's flow, power and specific energy.
    const double flow = p->GetDouble("pass/flow.feed", 1);
    EXPECT_NEAR(Shown(page, "pass/flow.feed"), flow, 0.005);
    EXPECT_NEAR(Shown(page, "cost/system.capacity"), p->GetDouble("cost/system.capacity"), 0.05);
    EXPECT_NEAR(Shown(page, "project/power.total"), p->GetDouble("project/power.total"), 0.005);
    EXPECT_NEAR(Shown(page, "project/power.consumpt"), p->GetDouble("project/power.consumpt"), 0.005);
    EXPECT_GT(p->GetDouble("project/power.total"), 0.0);
    const struct {
        const char* name;
        int decimals;
        bool editable;
    } fields[] = {{"cost/system.capacity", 1, false},     {"cost/system.recovery", 1, false},
                  {"project/power.total", 2, false},      {"project/power.consumpt", 2, false},
                  {"pass/hpp.flow.pump", 2, false},       {"pass/hpp.motor.load", 2, false},
                  {"pass/erd.bp.flow.pump", 2, false},    {"pass/erd.bp.motor.load", 2, false},
                  {"pass/hpp.efficiency.pump", -1, true}, {"pass/erd.bp.efficiency.boost", -1, true},
                  {"pass/hpp.pressure.suction", -1, true}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(page, f.name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsEditable(), f.editable);
        if (f.decimals >= 0)
            EXPECT_EQ(Decimals(page, f.name), f.decimals);
        else
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 248, 208));
    }
    // Both pumps' motors draw power; the pump runs at the pass's feed flow.
    EXPECT_GT(Shown(page, "pass/hpp.motor.load"), 0.0);
    EXPECT_GT(Shown(page, "pass/erd.bp.motor.load"), 0.0);
    EXPECT_NEAR(Shown(page, "pass/hpp.flow.pump"), p->GetDouble("pass/hpp.flow.pump", 1), 0.005);

    // The drawing of the pass is seven fields wide beside the pump blocks.
    wxWindow* canvas = pagetest::FindByName(page, "canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSize().x, 7 * pagetest::FindByName(page, "pass/flow.feed")->GetSize().x);
    EXPECT_EQ(canvas->GetSize().y, 180);

    // The scrolled area fills the page without a border; each drive's check box stands in a box
    // of its own in its label cell, with a border on all sides.
    wxScrolledWindow* scrolled = pagetest::FindAll<wxScrolledWindow>(page).front();
    wxSizerItem* area = page->GetSizer()->GetItem(scrolled);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetBorder(), 0);
    EXPECT_TRUE(area->GetFlag() & wxEXPAND);
    for (int id : {10412, 10414}) {
        SCOPED_TRACE(id);
        wxWindow* drive = pagetest::FindById(page, id);
        ASSERT_NE(drive, nullptr);
        wxSizer* cell = drive->GetContainingSizer();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(cell), nullptr);
        wxSizerItem* item = cell->GetItem(drive);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetBorder(), 3);
    }
    Screenshot("power-sample");
}

TEST_F(VoziPowerPage, InputsAreHeldToTheirLimitsAndRecalculateThePlant)
{
    VOZIProject* p = Vozi();
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    const DetailData pump = Setting("efficiency.pump.init");
    const DetailData motor = Setting("efficiency.motor.init");
    const DetailData suction = Setting("pump.pressure.suction.init");
    ASSERT_TRUE(pump.IsOk() && motor.IsOk() && suction.IsOk());
    // Typed beyond a limit, a value is refused and the stored one stays; the additional pressure
    // has no upper limit.
    EXPECT_LT(pump.GetMaxValue(), 150.0);
    EXPECT_GT(pump.GetMinValue(), 1.0);
    EXPECT_LT(motor.GetMaxValue(), 250.0);
    EXPECT_LT(suction.GetMaxValue(), 99999.0);
    const struct {
        const char* name;
        const char* typed;
        double stored; // NAN: refused, the value before stays
    } cases[] = {
        {"pass/hpp.efficiency.pump", "150", NAN},
        {"pass/hpp.efficiency.pump", "1", NAN},
        {"pass/erd.bp.efficiency.motor", "250", NAN},
        {"pass/hpp.pressure.suction", "99999", NAN},
        {"pass/hpp.pressure.additional", "-20", NAN},
        {"pass/hpp.pressure.additional", "1500000", 1500000.0},
        {"pass/hpp.pressure.additional", "50", 50.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        const double before = p->GetDouble(c.name, 1);
        const double expected = std::isnan(c.stored) ? before : c.stored;
        TypeAndEnter(pagetest::FindByName(page, c.name), c.typed);
        pagetest::Idle();
        EXPECT_NEAR(p->GetDouble(c.name, 1), expected, 1e-9 * std::max(1.0, expected));
    }
    pagetest::Record().Clear();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // A lower pump efficiency raises the motor power and the plant's totals at once.
    TypeAndEnter(pagetest::FindByName(page, "pass/hpp.efficiency.pump"), "80");
    const double total = Shown(page, "project/power.total");
    const double motorPower = Shown(page, "pass/hpp.motor.load");
    TypeAndEnter(pagetest::FindByName(page, "pass/hpp.efficiency.pump"), "60");
    EXPECT_NEAR(Shown(page, "pass/hpp.motor.load"), motorPower * 80.0 / 60.0, 0.02);
    EXPECT_GT(Shown(page, "project/power.total"), total + 0.01);
    EXPECT_NEAR(Shown(page, "project/power.total"), p->GetDouble("project/power.total"), 0.005);
    // The extra pressure is added to the feed pressure the pump delivers.
    EXPECT_NEAR(Shown(page, "pass/hpp.pressure.discharge") - Shown(page, "pass/hpp.pressure.feed"), 50.0, 0.011);

    // Enter without a change marks nothing and keeps the status, yet shows the values again.
    ASSERT_TRUE(Save());
    // A project saved at this status: setting the status is itself a change to be saved.
    p->SetStatus(4);
    p->SetChanged(false);
    wxWindow* efficiency = pagetest::FindByName(page, "pass/hpp.efficiency.pump");
    TypeAndEnter(efficiency, pagetest::Shown(efficiency));
    EXPECT_FALSE(p->GetChanged());
    EXPECT_EQ(p->GetStatus(), 4);
    // Text that is no number is refused and the stored value shown again.
    TypeAndEnter(efficiency, "abc");
    EXPECT_NEAR(p->GetDouble("pass/hpp.efficiency.pump", 1), 60.0, 1e-9);
    EXPECT_EQ(pagetest::Shown(efficiency), "60");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziPowerPage, DrivesSwitchTheirEfficienciesAndDefaultsComeBack)
{
    VOZIProject* p = Vozi();
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    wxWindow* pumpDrive = pagetest::FindById(page, 10412);
    wxWindow* boosterDrive = pagetest::FindById(page, 10414);
    ASSERT_NE(pumpDrive, nullptr);
    ASSERT_NE(boosterDrive, nullptr);
    wxWindow* pumpVfd = pagetest::FindByName(page, "pass/hpp.efficiency.vfd");
    wxWindow* boosterVfd = pagetest::FindByName(page, "pass/erd.bp.efficiency.vfd");
    EXPECT_FALSE(pumpVfd->IsEnabled());
    EXPECT_FALSE(boosterVfd->IsEnabled());

    ASSERT_TRUE(Save());
    const double without = Shown(page, "project/power.total");
    pagetest::SetChecked(boosterDrive, true);
    EXPECT_TRUE(boosterVfd->IsEnabled());
    EXPECT_TRUE(p->GetBool("pass/erd.bp.vfd.use", 1));
    EXPECT_TRUE(p->GetChanged());
    EXPECT_GT(Shown(page, "project/power.total"), without);
    // Unticked, the field keeps its value but is not used.
    TypeAndEnter(boosterVfd, "90");
    pagetest::SetChecked(boosterDrive, false);
    EXPECT_FALSE(boosterVfd->IsEnabled());
    EXPECT_NEAR(p->GetDouble("pass/erd.bp.efficiency.vfd", 1), 90.0, 1e-9);
    EXPECT_NEAR(Shown(page, "project/power.total"), without, 0.005);

    // Defaults: the catalogue's efficiencies and pressures, no drives.
    pagetest::SetChecked(pumpDrive, true);
    pagetest::SetChecked(boosterDrive, true);
    TypeAndEnter(pagetest::FindByName(page, "pass/erd.bp.efficiency.boost"), "55");
    TypeAndEnter(pagetest::FindByName(page, "pass/hpp.pressure.additional"), "120");
    ASSERT_TRUE(Save());
    pagetest::Click(pagetest::FindById(page, 10411));
    EXPECT_TRUE(p->GetChanged());
    EXPECT_EQ(pagetest::Shown(pumpDrive), "0");
    EXPECT_EQ(pagetest::Shown(boosterDrive), "0");
    EXPECT_FALSE(pumpVfd->IsEnabled());
    EXPECT_FALSE(boosterVfd->IsEnabled());
    EXPECT_NEAR(Shown(page, "pass/erd.bp.efficiency.boost"), Setting("efficiency.pump.init").GetDoubleValue(), 1e-9);
    EXPECT_NEAR(Shown(page, "pass/erd.bp.efficiency.vfd"), Setting("efficiency.vfd.init").GetDoubleValue(), 1e-9);
    EXPECT_NEAR(Shown(page, "pass/hpp.pressure.suction"), Setting("pump.pressure.suction.init").GetDoubleValue(),
                1e-9);
    EXPECT_NEAR(Shown(page, "project/power.total"), p->GetDouble("project/power.total"), 0.005);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The pass page's own event table takes the restore button and each drive's check box by a
// handler of its own (the high-pressure pump's, the recirculation pump's); there is no second
// booster on a closed-circuit pass.
TEST_F(VoziPowerPage, ThePassPageHoldsItsOwnEventTable)
{
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    const auto passes = pagetest::FindAll<vozi_pages::VOZIEnergyPassPanel>(page);
    ASSERT_FALSE(passes.empty());
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(passes.front(),
                                                       {{wxEVT_BUTTON, {10411}, "OnRestoreDefaultsClick"},
                                                        {wxEVT_CHECKBOX, {10412}, "OnPumpVfdClick"},
                                                        {wxEVT_CHECKBOX, {10414}, "OnBoosterVfdClick"}}));
}

// The pass page takes its commands by their ids wherever on the page they arrive: the restore
// button, both drive check boxes and Enter of an input field.
TEST_F(VoziPowerPage, ThePassPageTakesItsCommandsByTheirIds)
{
    VOZIProject* p = Vozi();
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    const auto passes = pagetest::FindAll<vozi_pages::VOZIEnergyPassPanel>(page);
    ASSERT_FALSE(passes.empty());
    wxWindow* pass = passes.front();
    wxWindow* additional = pagetest::FindByName(pass, "pass/hpp.pressure.additional");
    ASSERT_NE(additional, nullptr);
    const struct {
        const char* what;
        wxEventType type;
        int id;
        std::function<void()> before;
        std::function<bool()> done;
    } cases[] = {
        {"pump drive", wxEVT_CHECKBOX, 10412, [] {}, [&] { return p->GetBool("pass/hpp.vfd.use", 1); }},
        {"booster drive", wxEVT_CHECKBOX, 10414, [] {}, [&] { return p->GetBool("pass/erd.bp.vfd.use", 1); }},
        {"restore", wxEVT_BUTTON, 10411, [] {},
         [&] { return !p->GetBool("pass/hpp.vfd.use", 1) && !p->GetBool("pass/erd.bp.vfd.use", 1); }},
        {"Enter", wxEVT_TEXT_ENTER, additional->GetId(), [&] { pagetest::Type(additional, "150"); },
         [&] { return std::fabs(p->GetDouble("pass/hpp.pressure.additional", 1) - 150.0) < 1e-9; }},
    };
    for (const auto& c : cases) {
        c.before();
        wxCommandEvent command(c.type, c.id);
        command.SetInt(1);
        command.SetEventObject(c.type == wxEVT_TEXT_ENTER ? additional : pass);
        pass->GetEventHandler()->ProcessEvent(command);
        pagetest::Idle();
        EXPECT_TRUE(c.done()) << c.what;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziPowerPage, StoredPumpDataAreKeptUnlessMissing)
{
    VOZIProject* p = Vozi();
    // A pump efficiency of 0 means the pass has no pump data yet: all defaults come in.
    p->SetNumber("pass/hpp.efficiency.pump", 0.0, 1);
    p->SetNumber("pass/hpp.pressure.additional", 77.0, 1);
    ASSERT_NE(OpenPower(), nullptr);
    EXPECT_NEAR(p->GetDouble("pass/hpp.efficiency.pump", 1), Setting("efficiency.pump.init").GetDoubleValue(), 1e-9);
    EXPECT_NEAR(p->GetDouble("pass/hpp.pressure.additional", 1),
                Setting("pump.pressure.additional.init").GetDoubleValue(), 1e-9);
    // Any positive efficiency is the user's.
    p->SetNumber("pass/hpp.efficiency.pump", 0.1, 1);
    p->SetNumber("pass/hpp.pressure.additional", 77.0, 1);
    ASSERT_FALSE(p->NeedsInitialization());
    ASSERT_NE(OpenPower(), nullptr);
    EXPECT_NEAR(p->GetDouble("pass/hpp.pressure.additional", 1), 77.0, 1e-9);
}

TEST_F(VoziPowerPage, RecirculationPumpBlockIsTitledByTheRecoveryType)
{
    VOZIProject* p = Vozi();
    // At creation only "RP" titles the block; the enabling rules title "NO" as well; a change of
    // language again titles only "RP".
    const struct {
        const char* type;
        const char* opened;
        const char* afterLanguage;
    } cases[] = {{"RP", "Recirculation pump", "Recirculation pump"},
                 {"NO", "Recirculation pump", ""},
                 {"rp", "", ""},
                 {"NONE", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        p->Detail("pass/erd.type", 1).SetValue(wxString(c.type));
        VtPanel* page = OpenPower();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(BoxTitleAround(page, "pass/erd.bp.flow.pump"), c.opened);
        // The block is there whatever its title.
        EXPECT_TRUE(pagetest::FindByName(page, "pass/erd.bp.motor.load")->IsShown());
        SwitchLanguage("de_DE");
        EXPECT_EQ(BoxTitleAround(CurrentPage(), "pass/erd.bp.flow.pump"),
                  *c.afterLanguage ? wxString::FromUTF8("Umwälzpumpe") : wxString());
        SwitchLanguage("en_GB");
    }
}

TEST_F(VoziPowerPage, UnitsAndLanguageRelabelThePage)
{
    VOZIProject* p = Vozi();
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    const double capacity = p->GetDouble("cost/system.capacity");
    const double suction = p->GetDouble("pass/hpp.pressure.suction", 1);

    SwitchUnits("us");
    page = CurrentPage();
    const std::string us = p->GetUnitSystemDisplay().utf8_string();
    EXPECT_NEAR(Shown(page, "cost/system.capacity"), UnitSystemManager::FromISO(std::string("m3/d"), us, capacity),
                0.05 + 1e-4 * capacity);
    EXPECT_NEAR(Shown(page, "pass/hpp.pressure.suction"), UnitSystemManager::FromISO(std::string("kPa"), us, suction),
                1e-3 * suction);
    EXPECT_NE(pagetest::FindByLabel(page, UnitSystemManager::GetUnit(std::string("m3/d"), us, true)), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, UnitSystemManager::GetUnit(std::string("kPa"), us, true)), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, "[%]"), nullptr);
    // The suction limits are the same pressures in the new unit.
    TypeAndEnter(pagetest::FindByName(page, "pass/hpp.pressure.suction"), "99999");
    EXPECT_NEAR(p->GetDouble("pass/hpp.pressure.suction", 1), suction, 1e-6 * suction) << "beyond the limit: refused";
    pagetest::Idle();
    pagetest::Record().Clear();
    Screenshot("power-us");

    SwitchLanguage("de_DE");
    page = CurrentPage();
    auto* passes = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10401));
    ASSERT_NE(passes, nullptr);
    EXPECT_EQ(passes->GetPageText(0), "Durchgang 1");
    for (const char* german : {"Hochdruckpumpe", "Anlagenparameter", "Standardwerte wiederherstellen",
                               "Wirkungsgrad FU", "Saugdruck der Pumpe", "Ausgelegte Anlage"})
        EXPECT_NE(pagetest::FindByLabel(page, wxString::FromUTF8(german)), nullptr) << german;
    Screenshot("power-us-de");
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The pass drawing of the power page is the plant the design page drew: permeate blending and a
// pH adjustment with its chemical, switched on the design page, stand in it too.
TEST_F(VoziPowerPage, PassDrawingShowsTheDesignsOptions)
{
    VOZIProject* p = Vozi();
    const auto drawn = [this]() -> const ROPassFeatures* {
        VtPanel* page = OpenPower();
        if (!page)
            return nullptr;
        const auto passes = pagetest::FindAll<vozi_pages::VOZIEnergyPassPanel>(page);
        return passes.empty() ? nullptr : &passes.front()->DrawnPass();
    };
    const ROPassFeatures* before = drawn();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->permeateBlending, p->GetBool("pass/blending.perm", 1));
    EXPECT_EQ(before->adjustPh, p->GetBool("pass/adjust.ph", 1));

    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    if (!p->GetBool("pass/blending.perm", 1))
        pagetest::SetChecked(pagetest::FindById(design, 13302), true);
    if (!p->GetBool("pass/adjust.ph", 1)) {
        pagetest::SetChecked(pagetest::FindById(design, 13357), true);
        const double feedPh = p->LiquidDetail("liquid/ph", 0).GetDoubleValue();
        TypeAndEnter(pagetest::FindById(design, 13313), wxString::Format("%.1f", feedPh - 0.5));
    }
    pagetest::Idle();
    ASSERT_TRUE(p->GetBool("pass/blending.perm", 1));
    ASSERT_TRUE(p->GetBool("pass/adjust.ph", 1));
    const wxString chemical = p->Detail("pass/chemical", 1).GetStringValue();
    ASSERT_FALSE(chemical.empty());

    const ROPassFeatures* after = drawn();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->permeateBlending);
    EXPECT_TRUE(after->adjustPh);
    EXPECT_EQ(after->chemical, chemical);
    Screenshot("power-blending-ph-adjusted");
}

// The pass page's refresh sets its drawing up again from the project's pass before it redraws:
// an option of the plant changed since the page was made reaches the drawing.
TEST_F(VoziPowerPage, ARefreshDrawsThePassAsTheProjectHoldsItNow)
{
    VOZIProject* p = Vozi();
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    const auto passes = pagetest::FindAll<vozi_pages::VOZIEnergyPassPanel>(page);
    ASSERT_FALSE(passes.empty());
    const bool blending = p->GetBool("pass/blending.perm", 1);
    ASSERT_EQ(passes.front()->DrawnPass().permeateBlending, blending);

    p->Detail("pass/blending.perm", 1).SetValue(!blending);
    passes.front()->UpdatePanel();
    pagetest::Idle();
    EXPECT_EQ(passes.front()->DrawnPass().permeateBlending, !blending);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    p->Detail("pass/blending.perm", 1).SetValue(blending);
}

} // namespace

// Every value field of the summary and the pass page is right-aligned; the results are plain
// read-only texts; the drawing takes part in tab traversal.
TEST_F(VoziPowerPage, ResultFieldsArePlainReadOnlyTexts)
{
    VtPanel* page = OpenPower();
    ASSERT_NE(page, nullptr);
    int results = 0;
    for (auto* field : pagetest::FindAll<wxTextCtrl>(page)) {
        EXPECT_TRUE(field->HasFlag(wxTE_RIGHT)) << field->GetName();
        EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << field->GetName();
        if (field->HasFlag(wxTE_READONLY))
            ++results;
    }
    EXPECT_GE(results, 4 + 8);
    // The pass drawing takes part in tab traversal and has no border.
    wxWindow* canvas = pagetest::FindByName(page, "canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(canvas->GetWindowStyleFlag() & wxBORDER_MASK, static_cast<long>(wxNO_BORDER));
}
