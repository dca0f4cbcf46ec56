// The composition page of a closed-circuit pass, in a frame of its own over the module's sample
// project calculated by the project: the cycle parameters, the permeate and the chosen cycle's
// concentrate, the element-by-cycle table, the power, copying a water into the clipboard, the
// tab guard before a calculation, and units and language.

#include "../../src/pages/VOZIDesignComposition.h"

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <ModuleTestSupport.h>
#include <SamplingChecks.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

class VoziComposition : public pagetest::PageScenario
{
protected:
    VoziComposition() : PageScenario("vnmod_vozi") {}

    void SetUp() override
    {
        ASSERT_NE(OpenSample("VOZI"), 0);
        ASSERT_NE(Vozi(), nullptr);
        // The design page initialises the design as a user opening it does; the project then
        // calculates the pass as the design page's command does.
        ASSERT_NE(ChoosePage("Design"), nullptr);
        ASSERT_TRUE(Vozi()->CalculatePass(1, true));
        ASSERT_TRUE(Vozi()->IsDesignValid());
        m_frame = new wxFrame(nullptr, wxID_ANY, "Composition", wxDefaultPosition, wxSize(1280, 700));
        m_page = new VOZIDesignComposition(Vozi(), 1, [this] { return m_calculated; }, m_frame);
        m_frame->Show();
        m_frame->Layout();
        pagetest::Idle();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        m_frame = nullptr;
        pagetest::Idle();
        PageScenario::TearDown();
    }

    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }
    wxNotebook* Book() const { return m_page->GetNotebook(); }
    wxGrid* Grid() const { return dynamic_cast<wxGrid*>(pagetest::FindById(m_page, 13507)); }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        if (field && !pagetest::Shown(field).ToCDouble(&v))
            v = NAN;
        return v;
    }
    double Value(const char* key, int pass = -1, int stage = -1, int element = -1, int stream = -1) const
    {
        return Vozi()->GetDouble(key, pass, stage, element, stream);
    }
    void Shot(int tab, const std::string& name)
    {
        m_page->SelectPage(tab);
        pagetest::Idle();
        Screenshot(m_frame, name);
    }

    wxFrame* m_frame = nullptr;
    VOZIDesignComposition* m_page = nullptr;
    bool m_calculated = true;
};

TEST_F(VoziComposition, CycleValuesTheChosenCyclesConcentrateAndTheElementTable)
{
    const std::vector<wxString> tabs{"Closed circuit", "Permeate", "Concentrate", "Element details",
                                     "Power consumption"};
    ASSERT_EQ(Book()->GetPageCount(), tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(Book()->GetPageText(i), tabs[i]);

    // The closed-circuit values, the permeate and the power are those the calculation wrote.
    EXPECT_NEAR(Number(m_page->CycleField("pass/ccd.cycle.count")), Value("pass/ccd.cycle.count", 1), 0.0051);
    EXPECT_NEAR(Number(m_page->CycleField("pass/ccd.flow.feed.cc.pv")), Value("pass/ccd.flow.feed.cc.pv", 1), 0.00051);
    EXPECT_NEAR(Number(m_page->Field(5, "stream/tds")), Value("stream/tds", 1, -1, -1, 5), 0.00051);
    EXPECT_GT(Number(m_page->PowerField(true)), 0.0);
    EXPECT_NEAR(Number(m_page->PowerField(true)), Value("project/power.total"), 0.0051);

    // The calculation selects the last cycle; the spin control shows it less one.
    const int cycles = static_cast<int>(Vozi()->GetLong("pass/ccd.cycle.count.rounded", 1));
    ASSERT_GE(cycles, 3);
    wxSpinCtrl* spin = m_page->GetCycleSpin();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), cycles - 1);
    EXPECT_EQ(spin->GetValue(), cycles - 1);
    Shot(0, "composition-closed-circuit");
    // The permeate's own indices, as the design formed them for its product water; never the
    // empty default of a value nothing wrote.
    const Liquid product = Vozi()->GetDesign()->GetResults().GetProduct();
    const std::pair<const char*, double> indices[] = {
        {"stream/lsi.perm", product.lsi}, {"stream/ri.perm", product.rsi}, {"stream/ccpp.perm", product.ccpp}};
    for (const auto& [key, expected] : indices) {
        ASSERT_TRUE(std::isfinite(expected)) << key;
        EXPECT_NE(expected, 0.0) << key;
        EXPECT_NEAR(Value(key, 1, -1, -1, 5), expected, 1e-9) << key;
        EXPECT_NEAR(Number(m_page->Field(5, key)), expected, 0.00051) << key;
    }
    Shot(1, "composition-permeate");

    // Choosing the plug flow shows its concentrate, far thinner than the last cycle's.
    const double lastTds = Number(m_page->Field(3, "stream/tds"));
    EXPECT_NEAR(lastTds, Vozi()->GetCycleConcentrate(cycles)->tds, 0.0051);
    pagetest::SetSpin(spin, 0);
    EXPECT_EQ(Vozi()->GetLong("pass/ccd.cycle.selected", 1), 1);
    const double firstTds = Number(m_page->Field(3, "stream/tds"));
    EXPECT_NEAR(firstTds, Vozi()->GetCycleConcentrate(1)->tds, 0.0051);
    EXPECT_LT(firstTds, lastTds);
    EXPECT_NEAR(Value("stream/tds", 1, 100, -1, 3), Vozi()->GetCycleConcentrate(1)->tds, 1e-6);
    pagetest::SetSpin(spin, 2);
    EXPECT_EQ(Vozi()->GetLong("pass/ccd.cycle.selected", 1), 3);
    EXPECT_NEAR(Number(m_page->Field(3, "stream/tds")), Vozi()->GetCycleConcentrate(3)->tds, 0.0051);
    Shot(2, "composition-concentrate");

    // A stored choice beyond the cycles is brought back to the last cycle and written back.
    Vozi()->SetNumber("pass/ccd.cycle.selected", cycles + 5, 1);
    m_page->TransferDetailsToWindow();
    EXPECT_EQ(Vozi()->GetLong("pass/ccd.cycle.selected", 1), cycles);
    EXPECT_EQ(spin->GetValue(), cycles - 1);

    // One row per cycle and element: the plug flow first, then CC1, CC2, ... (the table is filled
    // when its tab is shown).
    m_page->SelectPage(3);
    pagetest::Idle();
    wxGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const int elements = static_cast<int>(Vozi()->GetLong("stage/element.count", 1, 0));
    ASSERT_GE(elements, 1);
    ASSERT_EQ(grid->GetNumberRows(), cycles * elements);
    ASSERT_EQ(grid->GetNumberCols(), 12);
    const wxString type = Vozi()->Detail("element/element.type", 1, 0, 1).GetStringValue();
    struct Expected {
        int row;
        const char* cycle;
        int cycleNumber;
        int element;
    };
    const Expected rows[] = {{0, "PF", 1, 1},
                             {elements - 1, "PF", 1, elements},
                             {elements, "CC1", 2, 1},
                             {cycles * elements - 1, nullptr, cycles, elements}};
    for (const Expected& r : rows) {
        const wxString cycleText = r.cycle ? wxString(r.cycle) : wxString::Format("CC%d", cycles - 1);
        EXPECT_EQ(grid->GetCellValue(r.row, 0), cycleText) << r.row;
        EXPECT_EQ(grid->GetCellValue(r.row, 1), wxString::Format("%d", r.element)) << r.row;
        EXPECT_EQ(grid->GetCellValue(r.row, 2), type) << r.row;
        double recovery = NAN;
        ASSERT_TRUE(grid->GetCellValue(r.row, 3).ToCDouble(&recovery)) << r.row;
        EXPECT_NEAR(recovery, Value("elemcycle/recovery.rate", 1, 100 + r.cycleNumber, r.element), 0.0051) << r.row;
        double feed = NAN;
        ASSERT_TRUE(grid->GetCellValue(r.row, 10).ToCDouble(&feed)) << r.row;
        EXPECT_NEAR(feed, Value("elemcycle/flow.feed", 1, 100 + r.cycleNumber, r.element), 0.0051) << r.row;
    }
    EXPECT_EQ(grid->GetColLabelValue(0), "Cycle");
    EXPECT_TRUE(grid->GetColLabelValue(5).EndsWith("[l/m2/h]")) << grid->GetColLabelValue(5);
    Shot(3, "composition-element-details");
    Shot(4, "composition-power-consumption");
}

// The element table's columns fit their texts; a refresh while the table's tab is hidden leaves
// the measuring to the moment the tab is chosen.
TEST_F(VoziComposition, TheElementTableIsFilledAndFittedWhenItsTabIsChosen)
{
    m_page->SelectPage(1);
    pagetest::Idle();
    wxGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const int before = grid->GetColSize(2);
    const long elements = Vozi()->GetLong("stage/element.count", 1, 0);
    ASSERT_GE(elements, 1);
    const wxString longType = "BW element 8-400 of a much longer name than any in the catalogue";
    for (int e = 1; e <= elements; ++e)
        Vozi()->Detail("element/element.type", 1, 0, e).SetValue(longType);
    m_page->TransferDetailsToWindow();
    pagetest::Idle();
    // On its hidden tab the table waits: neither filled nor measured.
    EXPECT_NE(grid->GetCellValue(0, 2), longType);
    EXPECT_EQ(grid->GetColSize(2), before);
    m_page->SelectPage(3);
    pagetest::Idle();
    EXPECT_EQ(grid->GetCellValue(0, 2), longType);
    EXPECT_GT(grid->GetColSize(2), before);
    EXPECT_GE(grid->GetColSize(2), grid->GetTextExtent(longType).x);
}

TEST_F(VoziComposition, UnformedValuesFlowLimitsAndTheSettledRanges)
{
    // A flux the calculation could not form (no flow) is an empty cell with a note, never "inf".
    DetailData& flux = Vozi()->Detail("elemcycle/flux.perm", 1, 101, 1);
    flux.SetValue(std::numeric_limits<double>::infinity());
    DetailData& beta = Vozi()->Detail("elemcycle/beta", 1, 102, 1);
    beta.SetRangeFlag(1);
    m_page->SelectPage(3);
    pagetest::Idle();
    m_page->UpdateElementDetails(true);
    const int elements = static_cast<int>(Vozi()->GetLong("stage/element.count", 1, 0));
    EXPECT_EQ(Grid()->GetCellValue(0, 5), wxString());
    EXPECT_NE(Grid()->GetCellValue(0, 6), wxString());
    auto* note = dynamic_cast<wxStaticText*>(
        pagetest::FindByLabel(m_page, "Values that could not be formed are left empty."));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsShown());
    // A beta above its maximum marks only its own cell.
    const wxColour high(255, 160, 144);
    EXPECT_EQ(Grid()->GetCellBackgroundColour(elements, 4), high);
    EXPECT_NE(Grid()->GetCellBackgroundColour(elements, 5), high);
    EXPECT_NE(Grid()->GetCellBackgroundColour(0, 4), high);
    flux.SetValue(12.0);
    beta.SetRangeFlag(0);
    m_page->UpdateElementDetails(true);
    EXPECT_FALSE(note->IsShown());
    EXPECT_NE(Grid()->GetCellBackgroundColour(elements, 4), high);

    // The flows per vessel are checked against the element type's limits from the settings.
    const std::string model = Vozi()->GetText("stage/element.type", 1, 0);
    const std::string water = Vozi()->GetText("pass/water.type", 1);
    const double feedMax = VOZIProject::ModuleElementSetting("flow.feed.max", model, water);
    const double concMin = VOZIProject::ModuleElementSetting("flow.conc.min", model, water);
    struct Case {
        const char* key;
        double value;
        int flag;
    };
    const Case cases[] = {{"pass/ccd.flow.feed.cc.pv", feedMax * 1.05, 1},
                          {"pass/ccd.flow.feed.pf.pv", feedMax * 0.95, 0},
                          {"pass/ccd.flow.conc.cc.pv", concMin - 0.004, 0},
                          {"pass/ccd.flow.conc.pf.pv", concMin - 0.01, -1}};
    for (const Case& c : cases)
        Vozi()->SetNumber(c.key, c.value, 1);
    m_page->TransferDetailsToWindow();
    for (const Case& c : cases) {
        EXPECT_EQ(Vozi()->Detail(c.key, 1).GetRangeFlag(), c.flag) << c.key;
        const wxColour shown = m_page->CycleField(c.key)->GetBackgroundColour();
        if (c.flag > 0)
        {
            EXPECT_EQ(shown, NumericValidator::AboveMaximumColour()) << c.key;
        }
        else if (c.flag < 0)
        {
            EXPECT_EQ(shown, NumericValidator::BelowMinimumColour()) << c.key;
        }
    }
}

TEST_F(VoziComposition, FlowLimitsAreTheClosedCircuitModulesOwnElementRows)
{
    // The module's element rows start as copies of the reverse-osmosis rows; once they differ,
    // the page marks the flows per vessel against its own module's rows, as the design does.
    const std::string model = Vozi()->GetText("stage/element.type", 1, 0);
    const std::string water = Vozi()->GetText("pass/water.type", 1);
    const double roFeedMax = VOZIProject::ElementSetting("flow.feed.max", model, water);
    const double roConcMin = VOZIProject::ElementSetting("flow.conc.min", model, water);
    const std::string rows = "' WHERE mtype = 'VOZI' AND resin = '" + model + "' AND processid = '" + water + "'";
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + std::to_string(roFeedMax * 2.0) + rows +
                                      " AND vname = 'flow.feed.max'");
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + std::to_string(roConcMin / 2.0) + rows +
                                      " AND vname = 'flow.conc.min'");
    m_page->UpdateUnits(false);
    struct Case {
        const char* key;
        double value;
        int flag;
    };
    const Case cases[] = {{"pass/ccd.flow.feed.cc.pv", roFeedMax * 1.5, 0},
                          {"pass/ccd.flow.feed.pf.pv", roFeedMax * 2.5, 1},
                          {"pass/ccd.flow.conc.cc.pv", roConcMin * 0.75, 0},
                          {"pass/ccd.flow.conc.pf.pv", roConcMin * 0.25, -1}};
    for (const Case& c : cases)
        Vozi()->SetNumber(c.key, c.value, 1);
    m_page->TransferDetailsToWindow();
    for (const Case& c : cases)
        EXPECT_EQ(Vozi()->Detail(c.key, 1).GetRangeFlag(), c.flag) << c.key;
}

TEST_F(VoziComposition, APassTheProjectLacksGivesAPageThatNamesWhatIsMissing)
{
    pagetest::Record().Clear();
    VOZIDesignComposition* page = nullptr;
    EXPECT_NO_THROW(page = new VOZIDesignComposition(Vozi(), 2, [] { return true; }, m_frame));
    ASSERT_NE(page, nullptr);
    // It stands beside the fixture's page, outside the frame's sizer: it is given that page's room.
    page->SetSize(m_page->GetSize());
    EXPECT_EQ(page->GetNotebook()->GetPageCount(), 5u);
    ASSERT_FALSE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.front().Contains("pass/ccd.cycle.count (pass 2)"))
        << pagetest::Record().handlerErrors.front();
    EXPECT_EQ(page->Field(5, "stream/tds")->GetValue(), wxString());
    // Its controls still answer: the cycle spin and the tabs.
    pagetest::SetSpin(page->GetCycleSpin(), 0);
    page->SelectPage(3);
    EXPECT_EQ(page->GetSelectedPage(), 3);
    page->Destroy();
    pagetest::Record().Clear();
}

TEST_F(VoziComposition, TabsStayPutUntilTheDesignIsCalculated)
{
    m_calculated = false;
    m_page->SelectPage(0);
    // The notebook asks before it changes, as a click on a tab does.
    Book()->SetSelection(2);
    pagetest::Idle();
    EXPECT_EQ(m_page->GetSelectedPage(), 0);
    // The pass page itself may always choose a tab.
    m_page->SelectPage(3);
    EXPECT_EQ(m_page->GetSelectedPage(), 3);
    m_page->SelectPage(0);
    EXPECT_EQ(m_page->GetSelectedPage(), 0);
    m_calculated = true;
    Book()->SetSelection(2);
    pagetest::Idle();
    EXPECT_EQ(m_page->GetSelectedPage(), 2);
}

TEST_F(VoziComposition, CopyButtonsPutTheCalculatedWaterIntoTheClipboard)
{
    WaterClipboard::Clear();
    const wxString country = Vozi()->LiquidDetail("liquid/country", 0).GetStringValue();
    const Liquid product = Vozi()->GetDesign()->GetResults().GetProduct();
    pagetest::SetSpin(m_page->GetCycleSpin(), 1);
    const Liquid second = *Vozi()->GetCycleConcentrate(2);
    struct Case {
        int id;
        const char* type;
        const char* message;
        double tds;
        double sodium;
    };
    const Case cases[] = {{13508, "WT_PERMEATE", "Water analysis of permeate copied to Zuvuvuz clipboard.",
                           product.tds, product.mgl.na.value},
                          {13509, "WT_UNKNOWN", "Water analysis of concentrate copied to Zuvuvuz clipboard.",
                           second.tds, second.mgl.na.value}};
    for (const Case& c : cases) {
        pagetest::Record().Clear();
        auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindById(m_page, c.id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled());
        const wxDateTime before = moduletest::MomentBefore();
        pagetest::Click(button);
        const wxDateTime after = moduletest::MomentAfter();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_EQ(pagetest::Record().messages[0], wxString("Copy water analysis: ") + c.message);
        ASSERT_TRUE(WaterClipboard::LiquidAvailable());
        LiquidData copied(Vozi()->GetLogger());
        copied.GetDetails().LoadGroup("BASE", "liquid");
        ASSERT_TRUE(WaterClipboard::GetLiquid(&copied));
        const DetailList& d = copied.GetDetails();
        EXPECT_EQ(d.TryGetDetail("liquid/water.type")->GetStringValue(), c.type);
        EXPECT_EQ(d.TryGetDetail("liquid/country")->GetStringValue(), country);
        EXPECT_FALSE(d.TryGetDetail("liquid/balance.ph")->GetBoolValue());
        EXPECT_TRUE(moduletest::SampledBetween(d, before, after)) << c.type << ", sampled at the moment of the copy";
        EXPECT_NEAR(d.TryGetDetail("liquid/tds")->GetDoubleValue(), c.tds, 1e-6 * c.tds);
        EXPECT_NEAR(d.TryGetDetail("liquid/na.mgl")->GetDoubleValue(), c.sodium, 1e-9 + 1e-6 * c.sodium);
        EXPECT_NEAR(d.TryGetDetail("liquid/na.orig")->GetDoubleValue(), c.sodium, 1e-9 + 1e-6 * c.sodium);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(VoziComposition, UnitsAndLanguageFollowTheProjectWindow)
{
    const double feedPerVessel = Value("pass/ccd.flow.feed.cc.pv", 1);
    const double power = Value("project/power.total");
    SwitchUnits("us");
    m_page->UpdateUnits(true);
    const std::string us = Vozi()->GetUnitSystemDisplay().utf8_string();
    const wxString flowUnit = wxString::FromUTF8(UnitSystemManager::GetUnit("m3/h", us, true));
    ASSERT_NE(flowUnit, "[m3/h]");
    EXPECT_NEAR(Number(m_page->CycleField("pass/ccd.flow.feed.cc.pv")),
                UnitSystemManager::FromISO("m3/h", us, feedPerVessel), 0.00051);
    EXPECT_TRUE(Grid()->GetColLabelValue(6).EndsWith(flowUnit)) << Grid()->GetColLabelValue(6);
    EXPECT_NE(pagetest::FindByLabel(m_page, flowUnit), nullptr);
    // The limits follow the units: the feed flow per vessel the design gave is still within them.
    EXPECT_LE(Vozi()->Detail("pass/ccd.flow.feed.cc.pv", 1).GetRangeFlag(), 0);
    Shot(0, "composition-closed-circuit-us");
    SwitchUnits("iso");
    m_page->UpdateUnits(true);
    EXPECT_NEAR(Number(m_page->CycleField("pass/ccd.flow.feed.cc.pv")), feedPerVessel, 0.00051);
    EXPECT_NEAR(Number(m_page->PowerField(true)), power, 0.0051);

    SwitchLanguage("de_DE");
    m_page->Localize();
    // The first tab keeps the title it was built with; the others follow the language.
    EXPECT_EQ(Book()->GetPageText(0), "Closed circuit");
    EXPECT_EQ(Book()->GetPageText(2), "Konzentrat");
    EXPECT_NE(pagetest::FindByLabel(m_page, "Zyklen gesamt"), nullptr);
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Zyklus");
    Shot(2, "composition-concentrate-de");
    SwitchLanguage("en_GB");
    m_page->Localize();
    EXPECT_EQ(Book()->GetPageText(0), "Closed circuit");
    EXPECT_NE(pagetest::FindByLabel(m_page, "Total cycles"), nullptr);
    EXPECT_NEAR(Number(m_page->CycleField("pass/ccd.flow.feed.cc.pv")), feedPerVessel, 0.00051);
}

} // namespace
