// The pass parameters' limits, precision, ids and layout, in English and German.

#include "ROPageScenarioFixture.h"

#include <vngui/controls/FieldText.h>

#include <wx/spinctrl.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace pagetest;
using namespace rotest;

// The pass parameters take only what the catalogue allows: the isobaric device's unit size,
// leakage and overflow and the membrane age within their settings' ranges, the flux decline and
// the salt passage increase as shares of 0 to 100 %; a value outside is refused and the stored
// one stays, on both passes.
TEST_F(RoPages, PassParametersAreHeldToTheCatalogueRanges)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    // The dose is that of the pure chemical, as its label says on both passes.
    for (int pass = 1; pass <= 2; ++pass)
        EXPECT_NE(FindByLabel(PassPage(pass), "Dosing (100%):"), nullptr) << pass;
    struct Case {
        const char* key;
        const char* refused;
        const char* taken;
        double maximum; // as shown (international units)
    };
    const Case cases[] = {{"pass/erd.ib.leakage", "500", "5", 10.0},     {"pass/erd.ib.overflow", "12", "3", 10.0},
                          {"pass/erd.ib.size.in", "150", "60", 100.0},   {"pass/membrane.age", "11", "4", 10.0},
                          {"pass/flux.decline.ratio", "101", "7", 100.0}, {"pass/salt.passage.increase", "-1", "9", 100.0}};
    for (int pass = 1; pass <= 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " pass " + std::to_string(pass));
            wxWindow* field = PassField(pass, c.key);
            ASSERT_NE(field, nullptr);
            EXPECT_NEAR(MaximumOf(field), c.maximum, 1e-9);
            const double before = Value(c.key, pass);
            TypeAndEnter(field, c.refused);
            EXPECT_EQ(Value(c.key, pass), before);
            TypeAndEnter(field, c.taken);
            double taken = 0.0;
            ASSERT_TRUE(wxString(c.taken).ToCDouble(&taken));
            EXPECT_NEAR(Value(c.key, pass), taken, 1e-9);
        }
    Record().handlerErrors.clear();
}

// Each pass parameter shows what was typed in its own precision: six significant digits for a
// share, four for the membrane age, and no trailing zeros on the temperature.
TEST_F(RoPages, PassParametersShowTheirOwnPrecision)
{
    ASSERT_NE(NewDesign(), nullptr);
    struct Case {
        const char* key;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"pass/flux.decline.ratio", "7.125", "7.125"},
                          {"pass/membrane.age", "2.5", "2.5"},
                          {"pass/temperature", "21", "21"},
                          {"pass/erd.ib.leakage", "1.375", "1.375"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        wxWindow* field = PassField(1, c.key);
        ASSERT_NE(field, nullptr);
        TypeAndEnter(field, c.typed);
        EXPECT_EQ(Shown(field), c.shown);
    }
    ExpectNoHandlerErrors();
}

// The pressures of the devices have a least value only: a large entry is taken as typed, where
// a share stops at its named maximum.
TEST_F(RoPages, DevicePressuresHaveALeastValueOnly)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    struct Case {
        const char* page; // the device page the field stands on
        const char* key;
        const char* typed;
        double stored;
    };
    const Case cases[] = {{"Hydraulic turbocharger", "pass/erd.ht.discharge", "1234567", 1234567.0},
                          {"Booster pump", "pass/erd.bp.pressure", "2000000", 2000000.0},
                          {"Booster pump", "pass/erd.bp.pressure", "999999.5", 999999.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), c.page));
        TypeAndEnter(PassField(1, c.key), c.typed);
        EXPECT_NEAR(Value(c.key, 1), c.stored, 1e-6);
    }
    // A share is held to its named maximum: 150 % never reaches the design.
    TypeAndEnter(PassField(1, "pass/flux.decline.ratio"), "150");
    EXPECT_LE(Value("pass/flux.decline.ratio", 1), 100.0);
    ExpectNoHandlerErrors();
}

// The concentrate recirculated on pass 1 may exceed the net concentrate (feed less permeate): its
// flow has a least value only.
TEST_F(RoPages, PassOneConcentrateRecirculationHasALeastValueOnly)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13303), true);
    wxWindow* field = PassField(1, "pass/recirculation.conc.flow");
    ASSERT_TRUE(field->IsEnabled());
    const double net = Value("pass/flow.feed", 1) - Value("pass/flow.perm", 1);
    const double above = std::ceil(net) + 15.0;
    // (Below the least value an entry is refused and the flow stays.)
    const struct {
        double typed, stored;
    } cases[] = {{above, above}, {-5.0, above}, {net / 2, net / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndEnter(field, wxString::Format("%g", c.typed));
        EXPECT_NEAR(Value("pass/recirculation.conc.flow", 1), c.stored, 1e-4);
    }
    ExpectNoHandlerErrors();
}

// Pass 2 shows its membrane age to six digits and its permeate, bypass and concentrate
// recirculation flows with two fixed decimals, where pass 1 shows its membrane age to four
// digits; its recovery and recirculation fields carry their own ids; its Mg(OH)2 saturation
// and its bypass flow stop at 0.
TEST_F(RoPages, PassTwoParametersShowTheirOwnPrecisionAndIds)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    TakeOffLocalRecirculationOfPassTwo();
    struct Case {
        int pass;
        const char* key;
        const char* typed; // empty: the shown value as calculated
        const char* shown;
    };
    const Case cases[] = {{2, "pass/membrane.age", "2.12345", "2.12345"},
                          {1, "pass/membrane.age", "2.12345", "2.123"},
                          {2, "pass/blending.perm.flow", "", "0.00"},
                          {2, "pass/recirculation.conc.flow", "", "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of pass " + std::to_string(c.pass));
        wxWindow* field = PassField(c.pass, c.key);
        ASSERT_NE(field, nullptr);
        if (c.typed[0])
            TypeAndEnter(field, c.typed);
        EXPECT_EQ(Shown(field), c.shown);
    }
    // The permeate flow of pass 2 keeps its trailing zeros.
    wxWindow* permeate = PassField(2, "pass/flow.perm");
    ASSERT_NE(permeate, nullptr);
    EXPECT_EQ(Shown(permeate), wxString::Format("%.2f", Value("pass/flow.perm", 2)));
    EXPECT_EQ(PassField(2, "pass/recovery.rate")->GetId(), 13340);
    EXPECT_EQ(PassField(2, "pass/recovery.hydraulic")->GetId(), 13340);
    EXPECT_EQ(PassField(2, "pass/recirculation.conc.flow")->GetId(), 13359);
    EXPECT_EQ(PassField(2, "pass/flow.perm")->GetId(), 13341);
    EXPECT_EQ(PassField(2, "pass/flow.total")->GetId(), 13342);
    EXPECT_EQ(PassField(2, "pass/ph.adjusted")->GetId(), 13333);
    // Pass 1 has its own ids; the recovery and the hydraulic recovery share one.
    const std::pair<const char*, int> pass1Ids[] = {{"pass/ph.adjusted", 13313},
                                                    {"pass/flow.feed", 13315},
                                                    {"pass/flow.perm", 13316},
                                                    {"pass/recovery.rate", 13317},
                                                    {"pass/recovery.hydraulic", 13317}};
    for (const auto& [key, id] : pass1Ids)
        EXPECT_EQ(PassField(1, key)->GetId(), id) << key;
    // The Mg(OH)2 saturation of stream 3 of pass 2 and the bypass flow of a partial pass: two
    // decimals, never shown below 0; the stored figure is only shown, not changed.
    const struct {
        const char* key;
        int stream;
        double value;
        const char* shown;
    } shownFigures[] = {{"stream/mgoh2", 3, 12.5, "12.50"},           {"stream/mgoh2", 3, 0.0, "0.00"},
                        {"stream/mgoh2", 3, -3.0, "0.00"},            {"pass/blending.perm.flow", -1, 1.25, "1.25"},
                        {"pass/blending.perm.flow", -1, -2.0, "0.00"}};
    for (const auto& c : shownFigures) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        wxWindow* field = PassField(2, c.key);
        ASSERT_NE(field, nullptr);
        auto* panel = dynamic_cast<VtPanel*>(field->GetParent());
        ASSERT_NE(panel, nullptr);
        DetailData* stored = Detail(c.key, 2, -1, -1, c.stream);
        ASSERT_NE(stored, nullptr);
        const double before = stored->GetDoubleValue();
        stored->SetValue(c.value);
        panel->TransferDetailsToWindow();
        EXPECT_EQ(Shown(field), c.shown);
        EXPECT_EQ(stored->GetDoubleValue(), c.value);
        stored->SetValue(before);
    }
    ExpectNoHandlerErrors();
}

// An average flux above the lead flux of the water type is shown as calculated and marked, on
// either pass; one within it is not marked.
TEST_F(RoPages, AverageFluxAboveTheLeadFluxIsMarkedOnBothPasses)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const wxColour marked(255, 160, 144);
    struct Case {
        int pass;
        double overLead; // added to the lead flux
        bool marked;
    };
    const Case cases[] = {{1, 5.0, true}, {1, -5.0, false}, {2, 5.0, true}, {2, -5.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pass " + std::to_string(c.pass) + ", " + std::to_string(c.overLead) + " over the lead flux");
        wxWindow* flux = PassField(c.pass, "pass/flux.perm.avg");
        ASSERT_NE(flux, nullptr);
        const double lead = MaximumOf(flux);
        ASSERT_GT(lead, 10.0);
        ASSERT_LT(lead, 999999.0);
        Detail("pass/flux.perm.avg", c.pass)->SetValue(lead + c.overLead);
        auto* panel = dynamic_cast<VtPanel*>(flux->GetParent());
        ASSERT_NE(panel, nullptr);
        panel->TransferDetailsToWindow();
        EXPECT_EQ(Shown(flux), wxString::Format("%.2f", lead + c.overLead));
        EXPECT_EQ(flux->GetBackgroundColour() == marked, c.marked);
        EXPECT_EQ(Detail("pass/flux.perm.avg", c.pass)->GetRangeFlag(), c.marked ? 1 : 0);
    }
    ExpectNoHandlerErrors();
}

// The configuration of either pass ends with a line above the device book; the recirculation
// targets of pass 2 stand behind a 10 px indent.
TEST_F(RoPages, DeviceBookStandsBelowALineAndTheTargetsAreIndented)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    for (int pass : {1, 2}) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        wxWindow* book = FindByName(PassPage(pass), "erd");
        ASSERT_NE(book, nullptr);
        wxWindow* panel = book->GetParent();
        wxWindow* above = FindById(panel, pass == 1 ? 13303 : 13352); // last row of the configuration
        ASSERT_NE(above, nullptr);
        bool line = false;
        for (wxWindow* child : panel->GetChildren())
            if (auto* l = dynamic_cast<wxStaticLine*>(child))
                line = line || (l->GetPosition().y >= above->GetRect().GetBottom() &&
                                l->GetRect().GetBottom() <= book->GetPosition().y && l->GetSize().x >= book->GetSize().x / 2);
        EXPECT_TRUE(line);
    }
    // The targets row starts at the grid's first column, as the title of the configuration
    // does, and is indented by its 10 px spacer.
    wxWindow* panel = FindByName(PassPage(2), "erd")->GetParent();
    wxWindow* toPass = FindByLabel(panel, wxGetTranslation("to pass"));
    wxWindow* title = FindByLabel(panel, wxGetTranslation("System configuration"));
    ASSERT_NE(toPass, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(toPass->GetPosition().x, title->GetPosition().x + 10);
    for (wxWindow* w = panel; w; w = w->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            // The device book in the lower half of the view.
            const wxWindow* book = FindByName(PassPage(2), "erd");
            const int y = scrolled->CalcUnscrolledPosition(scrolled->ScreenToClient(book->GetScreenPosition())).y;
            int unitX = 1, unitY = 1;
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            scrolled->Scroll(0, std::max(0, y - 300) / std::max(1, unitY));
            break;
        }
    EXPECT_TRUE(Screenshot("design-pass-2-configuration"));
    ExpectNoHandlerErrors();
}

// Each pass's parameters stand in one grid of label, field and unit columns, row by row; the
// titles, the lines, the option rows and the device book span the three columns, the chemical
// choice the field and the unit column.
TEST_F(RoPages, ParameterPanelsStandInOneGridRowByRow)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    struct Cell {
        const char* what; // "#id", "=label" or a field's detail key
        int row;
        int column;
        int columns;
    };
    const std::vector<Cell> pass1 = {
        {"=System parameters", 0, 0, 3}, {"#13310", 1, 0, 3},
        {"=Temperature:", 2, 0, 1}, {"pass/temperature", 2, 1, 1}, {"=[%]", 3, 2, 1},
        {"pass/recovery.rate", 3, 1, 1}, {"pass/recovery.hydraulic", 4, 1, 1},
        {"#13312", 5, 0, 1}, {"pass/flow.feed", 5, 1, 1}, {"pass/flow.feed.raw", 6, 1, 1},
        {"pass/flow.feed.stage1", 7, 1, 1}, {"#13311", 8, 0, 1}, {"pass/flow.perm", 8, 1, 1},
        {"pass/flow.total", 9, 1, 1}, {"#13318", 11, 0, 1}, {"pass/ph.adjusted", 11, 1, 1},
        {"=Chemical:", 12, 0, 1}, {"#13314", 12, 1, 2}, {"=Dosing (100%):", 13, 0, 1}, {"pass/dosing", 13, 1, 1},
        {"=Membrane parameters", 15, 0, 3}, {"pass/membrane.age", 16, 1, 1}, {"pass/flux.decline.ratio", 17, 1, 1},
        {"pass/salt.passage.increase", 18, 1, 1}, {"pass/flux.perm.avg", 19, 1, 1},
        {"=System configuration", 21, 0, 1}, {"#13301", 21, 1, 1}, {"=stages", 21, 2, 1},
        {"#13305", 22, 0, 3}, {"#13309", 22, 0, 3}, {"#13302", 23, 0, 1}, {"pass/blending.perm.flow", 23, 1, 1},
        {"#13304", 24, 0, 1}, {"pass/recirculation.perm.flow", 24, 1, 1}, {"#13303", 25, 0, 1},
        {"pass/recirculation.conc.flow", 25, 1, 1}, {"#13306", 27, 0, 3}};
    const std::vector<Cell> pass2 = {
        {"=System parameters", 0, 0, 3}, {"=Water type:", 1, 0, 3}, {"pass/temperature", 2, 1, 1},
        {"pass/recovery.rate", 3, 1, 1}, {"pass/recovery.hydraulic", 4, 1, 1}, {"=Feed flow pass 2:", 5, 0, 1},
        {"pass/flow.feed", 5, 1, 1}, {"pass/flow.feed.stage1", 6, 1, 1}, {"#13336", 7, 0, 1},
        {"pass/flow.perm", 7, 1, 1}, {"#13337", 8, 0, 1}, {"pass/flow.total", 8, 1, 1}, {"#13344", 10, 0, 1},
        {"pass/ph.adjusted", 10, 1, 1}, {"#13334", 11, 1, 2}, {"pass/dosing", 12, 1, 1}, {"=Mg(OH)2:", 13, 0, 1},
        {"stream/mgoh2", 13, 1, 1}, {"=[% Sat.]", 13, 2, 1}, {"=Membrane parameters", 15, 0, 3},
        {"pass/membrane.age", 16, 1, 1}, {"pass/flux.decline.ratio", 17, 1, 1},
        {"pass/salt.passage.increase", 18, 1, 1}, {"pass/flux.perm.avg", 19, 1, 1},
        {"=System configuration", 21, 0, 1}, {"#13326", 21, 1, 1}, {"=stages", 21, 2, 1}, {"#13332", 22, 0, 3},
        {"#13338", 22, 0, 3}, {"#13343", 23, 0, 1}, {"pass/blending.perm.flow", 23, 1, 1}, {"#13327", 24, 0, 1},
        {"#13328", 25, 0, 1}, {"pass/recirculation.conc.flow", 25, 1, 1}, {"#13350", 26, 0, 3},
        {"#13352", 26, 0, 3}, {"#13329", 28, 0, 3}};
    const std::set<int> lines[] = {{10, 14, 20, 26}, {9, 14, 20, 27}};
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        wxWindow* panel = PassField(pass, "pass/temperature")->GetParent();
        ASSERT_NE(panel->GetSizer(), nullptr);
        ASSERT_EQ(panel->GetSizer()->GetItemCount(), 1u);
        auto* grid = dynamic_cast<wxGridBagSizer*>(panel->GetSizer()->GetItem(std::size_t{0})->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEmptyCellSize(), wxSize(10, 20));
        EXPECT_EQ(grid->GetVGap(), 0);
        EXPECT_EQ(grid->GetHGap(), 0);
        for (const Cell& c : pass == 1 ? pass1 : pass2) {
            SCOPED_TRACE(c.what);
            wxWindow* w = c.what[0] == '#'   ? FindById(panel, std::atoi(c.what + 1))
                          : c.what[0] == '=' ? FindByLabel(panel, c.what + 1)
                                             : FindByName(panel, c.what);
            ASSERT_NE(w, nullptr);
            // A window of a box row: the box is the grid's item.
            wxGBSizerItem* item = grid->FindItem(w);
            if (!item && w->GetContainingSizer())
                item = grid->FindItem(w->GetContainingSizer());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetPos(), wxGBPosition(c.row, c.column));
            EXPECT_EQ(item->GetSpan(), wxGBSpan(1, c.columns));
        }
        std::set<int> lineRows;
        for (wxWindow* child : panel->GetChildren())
            if (dynamic_cast<wxStaticLine*>(child))
                if (wxGBSizerItem* item = grid->FindItem(child)) {
                    lineRows.insert(item->GetPos().GetRow());
                    EXPECT_EQ(item->GetSpan(), wxGBSpan(1, 3));
                }
        EXPECT_EQ(lineRows, lines[pass - 1]);
        // The option of the other pass stands at the right end of the throttling row, and no
        // control of the grid reaches beyond the panel.
        wxWindow* throttling = FindById(panel, pass == 1 ? 13305 : 13332);
        wxWindow* other = FindById(panel, pass == 1 ? 13309 : 13338);
        EXPECT_GT(other->GetPosition().x, throttling->GetRect().GetRight());
        EXPECT_GE(other->GetRect().GetRight() + 10, FindByName(panel, "erd")->GetRect().GetRight());
        // The stage count is at least as wide as the value fields and ends before its unit.
        wxWindow* spin = FindById(panel, pass == 1 ? 13301 : 13326);
        EXPECT_GE(spin->GetSize().x, PassField(pass, "pass/temperature")->GetSize().x);
        EXPECT_LT(spin->GetRect().GetRight(), FindByLabel(panel, "stages")->GetPosition().x);
        for (wxWindow* child : panel->GetChildren())
            if (child->IsShown()) {
                EXPECT_LE(child->GetRect().GetRight(), panel->GetClientSize().x) << child->GetName();
            }
    }
    // Both passes in both languages, the top of the panel and its configuration; in German too no
    // control of the grid reaches beyond the panel.
    for (const char* language : {"en_GB", "de_DE"}) {
        if (std::string(language) != "en_GB")
            SwitchLanguage(language);
        for (int pass = 1; pass <= 2; ++pass) {
            DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(PassPage(pass))));
            wxWindow* panel = PassField(pass, "pass/temperature")->GetParent();
            for (wxWindow* child : panel->GetChildren())
                if (child->IsShown()) {
                    EXPECT_LE(child->GetRect().GetRight(), panel->GetClientSize().x)
                        << language << " pass " << pass << " " << child->GetName();
                }
            // The captions in the page's language, the targets' one without a colon.
            const bool german = std::string(language) == "de_DE";
            EXPECT_NE(FindByLabel(panel, german ? "Stufen" : "stages"), nullptr) << language << " pass " << pass;
            if (pass == 2) {
                EXPECT_NE(FindByLabel(panel, german ? "zu Durchgang" : "to pass"), nullptr) << language;
                EXPECT_EQ(FindById(panel, 13350)->GetLabel(), german ? "1 (Ersatz)" : "1 (substitute)");
                EXPECT_EQ(FindById(panel, 13351)->GetToolTipText(),
                          german ? "Dem Zulauf von Durchgang 1 zugeben" : "Add to feed of pass 1");
            }
            // The stage table's bold headers are as wide as their text in this language.
            for (const char* header : {"Stage", "Element type", "Edit"}) {
                wxWindow* label = FindByLabel(PassPage(pass), wxGetTranslation(header));
                ASSERT_NE(label, nullptr) << language << " " << header;
                EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x)
                    << language << " pass " << pass << " " << label->GetLabel();
            }
            const std::string name = std::string("design-grid-pass-") + std::to_string(pass) + "-" + language;
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(panel->GetParent()->GetParent());
            ASSERT_NE(scrolled, nullptr);
            scrolled->Scroll(0, 0);
            EXPECT_TRUE(SaveScreenshot(PassPage(pass), "vnmod_ro", name));
            scrolled->Scroll(0, scrolled->CalcUnscrolledPosition(FindById(panel, pass == 1 ? 13301 : 13326)
                                                                     ->GetScreenPosition() -
                                                                 scrolled->GetScreenPosition())
                                    .y);
            EXPECT_TRUE(SaveScreenshot(PassPage(pass), "vnmod_ro", name + "-configuration"));
            scrolled->Scroll(0, 0);
        }
    }
    SwitchLanguage("en_GB");
    EXPECT_NE(FindByLabel(PassField(2, "pass/temperature")->GetParent(), "to pass"), nullptr);
    EXPECT_EQ(FindById(PassPage(2), 13350)->GetLabel(), "1 (substitute)");
    EXPECT_EQ(FindById(PassPage(2), 13352)->GetToolTipText(), "Add to feed of pass 2");
    ExpectNoHandlerErrors();
}

// The parameter panels of both passes: every value field is as wide as the widest chemical
// name shown in a drop-down, the pass-2 feed caption takes the room of the pass-1 water type,
// each booster is one row of stage and pressure, and the controls of pass 2 carry ids of their
// own (its booster radios are not mistaken for its permeate-flow field).
TEST_F(RoPages, ParameterPanelsShareTheirWidthsAndLayTheBoostersOutInRows)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    auto* probe = new wxChoice(PassPage(1), wxID_ANY);
    int chemicalWidth = 0;
    for (const char* name : {"HCl", "H2SO4", "NaOH"}) {
        probe->Clear();
        probe->Append(name);
        probe->InvalidateBestSize();
        chemicalWidth = std::max(chemicalWidth, probe->GetBestSize().x);
    }
    // A choice holding all three names is as wide as the widest of them alone.
    probe->Clear();
    probe->Append(wxArrayString(3, std::array<const char*, 3>{"HCl", "H2SO4", "NaOH"}.data()));
    probe->InvalidateBestSize();
    EXPECT_EQ(probe->GetBestSize().x, chemicalWidth);
    probe->Destroy();
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        wxWindow* chemical = FindById(PassPage(pass), pass == 1 ? 13314 : 13334);
        ASSERT_NE(chemical, nullptr);
        EXPECT_GE(chemical->GetSize().x, chemicalWidth);
        for (const char* key : {"pass/temperature", "pass/dosing", "pass/erd.bp.pressure", "pass/erd.ib.leakage"})
            EXPECT_EQ(PassField(pass, key)->GetSize().x, chemical->GetSize().x) << key;
        // That width is the wider of a number of eight decimals and the widest name; both spin
        // controls of the pass (the stage count, the turbocharger's stage) take it where the
        // toolkit draws a spin control in it, or else the width the toolkit measures for one.
        wxWindow* panel = PassField(pass, "pass/temperature")->GetParent();
        const int common = std::max(field_text::TextWidth(panel, "0.12345678"), chemicalWidth);
        EXPECT_EQ(chemical->GetSize().x, common);
        auto* spinProbe = new wxSpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 1, 4, 1);
        const int spinWidth = std::max(common, spinProbe->GetBestSize().x);
        spinProbe->Destroy();
        for (const int id : pass == 1 ? std::vector<int>{13301, 13308} : std::vector<int>{13326, 13331})
            EXPECT_EQ(FindById(PassPage(pass), id)->GetSize().x, spinWidth) << id;
    }

    // Row 1 of pass 2 is at least as large as the water-type choice of pass 1.
    wxWindow* waterType = FindById(PassPage(1), 13310);
    wxWindow* caption = FindByLabel(PassPage(2), "RO permeate Pass 1");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetContainingSizer(), nullptr);
    EXPECT_GE(caption->GetContainingSizer()->GetSize().x, waterType->GetSize().x);
    EXPECT_GE(caption->GetContainingSizer()->GetSize().y, waterType->GetSize().y);

    // The booster page: a header row, then one row per booster; its captions have no ":".
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(pass), "erd"));
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Booster pump"));
        wxWindow* booster = book->GetCurrentPage();
        for (const char* text : {"In front of stage", "Booster pressure", "1st booster"})
            EXPECT_NE(FindByLabel(booster, text), nullptr) << text;
        EXPECT_EQ(FindByLabel(booster, "Booster pressure:"), nullptr);
        auto middle = [](wxWindow* w) { return w->GetScreenPosition().y + w->GetSize().y / 2; };
        EXPECT_NEAR(middle(FindByLabel(booster, "1st booster")), middle(PassField(pass, "pass/erd.bp.pressure")), 4);
        EXPECT_NEAR(middle(FindById(booster, pass == 1 ? 13344 : 13364)),
                    middle(PassField(pass, "pass/erd.bp2.pressure")), 4);
        EXPECT_LT(middle(FindByLabel(booster, "Booster pressure")), middle(PassField(pass, "pass/erd.bp.pressure")));
    }

    // Pass 2's own ids: stage radios 13361-13363, the turbocharger stage 13331.
    wxWindow* page = PassPage(2);
    EXPECT_EQ(FindById(page, 13341)->GetName(), "pass/flow.perm");
    EXPECT_NE(dynamic_cast<wxCheckBox*>(FindById(page, 13343)), nullptr);
    EXPECT_NE(dynamic_cast<wxSpinCtrl*>(FindById(page, 13331)), nullptr);
    EXPECT_EQ(FindById(page, 13308), nullptr);
    SetSpin(FindById(page, 13326), 3);
    ASSERT_EQ(Detail("pass/stage.count", 2)->GetLongValue(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* radio = dynamic_cast<wxRadioButton*>(FindById(page, 13361 + i));
        ASSERT_NE(radio, nullptr) << i;
        EXPECT_EQ(radio->GetLabel(), wxString::Format("%d", i + 2));
    }
    SetChecked(FindById(page, 13362), true);
    EXPECT_EQ(Detail("pass/erd.bp.stage", 2)->GetLongValue(), 3);
    EXPECT_EQ(Detail("pass/erd.bp.stage", 1)->GetLongValue(), 2);
    ExpectNoHandlerErrors();
}

// The water-type choice lists the catalogue's types in the page's language and keeps the
// selected type through a language switch; the device pages and their captions are renamed
// with the language.
TEST_F(RoPages, WaterTypeChoiceAndDevicePagesFollowTheLanguage)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    const wxString type = Text("pass/water.type", 1);
    const wxString shown = choice->GetStringSelection();
    const unsigned count = choice->GetCount();
    ASSERT_GT(count, 2u);
    // The device book shows the isobaric device; the language switch measures the book again
    // without choosing another device.
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Isobaric ERD"));
    const std::size_t historyRows = HistoryRows().size();
    SwitchLanguage("de_DE");
    choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    EXPECT_EQ(choice->GetCount(), count);
    EXPECT_EQ(choice->GetStringSelection(), wxGetTranslation(shown));
    book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSelection(), 3);
    EXPECT_EQ(Text("pass/erd.type", 1), "IB");
    EXPECT_EQ(HistoryRows().size(), historyRows);
    EXPECT_EQ(book->GetMinSize(), wxDefaultSize);
    for (std::size_t i = 0; i < book->GetPageCount(); ++i)
        EXPECT_GE(book->GetSize().x, book->GetPage(i)->GetBestSize().x) << i;
    EXPECT_EQ(book->GetPageText(1), wxGetTranslation("Booster pump"));
    EXPECT_NE(FindByLabel(PassPage(1), wxGetTranslation("In front of stage")), nullptr);
    SwitchLanguage("en_GB");
    choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    EXPECT_EQ(choice->GetStringSelection(), shown);
    EXPECT_EQ(Text("pass/water.type", 1), type);
    // The option boxes of pass 1 that name a flow end in ":", the others do not.
    EXPECT_EQ(FindById(PassPage(1), 13302)->GetLabel(), "Permeate blending:");
    EXPECT_EQ(FindById(PassPage(1), 13303)->GetLabel(), "Concentrate recirculation:");
    EXPECT_EQ(FindById(PassPage(1), 13304)->GetLabel(), "Permeate recirculation:");
    EXPECT_EQ(FindById(PassPage(1), 13305)->GetLabel(), "Permeate throttling");
    EXPECT_EQ(FindById(PassPage(1), 13309)->GetLabel(), "Add 2nd pass");

    ExpectNoHandlerErrors();
}

} // namespace

namespace {

using namespace pagetest;
using namespace rotest;

void BooksInside(wxWindow* window, wxWindow* outer, std::vector<wxBookCtrlBase*>& books)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child); book && child != outer)
            books.push_back(book);
        BooksInside(child, outer, books);
    }
}

// Turning the pages of a book inside the design notebook's pages is not taken for a turn of the
// design notebook: its page numbers are its own, and one past the design notebook's last page
// led the design notebook to look up a page it does not have.
TEST_F(RoPages, TurningABookInsideADesignPageLeavesTheDesignNotebookAlone)
{
    ASSERT_NE(NewDesign(), nullptr);
    wxNotebook* design = DesignBook();
    ASSERT_NE(design, nullptr);
    std::vector<wxBookCtrlBase*> books;
    BooksInside(design, design, books);
    ASSERT_FALSE(books.empty());
    int asserts = 0;
    static int* counted = nullptr;
    counted = &asserts;
    const wxAssertHandler_t before = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++*counted; });
    const int shown = design->GetSelection();
    std::size_t turned = 0;
    for (wxBookCtrlBase* book : books)
        for (std::size_t page = book->GetPageCount(); page-- > 0;) {
            SCOPED_TRACE(book->GetName().utf8_string() + " page " + std::to_string(page));
            book->SetSelection(page);
            Idle();
            EXPECT_EQ(design->GetSelection(), shown);
            ++turned;
        }
    wxSetAssertHandler(before);
    EXPECT_GT(turned, design->GetPageCount()) << "a book inside with more pages than the design notebook";
    EXPECT_EQ(asserts, 0);
    ExpectNoHandlerErrors();
}

} // namespace

namespace {
// The separators standing directly in `parent`, vertical or horizontal.
std::vector<wxStaticLine*> LinesIn(wxWindow* parent, bool vertical)
{
    std::vector<wxStaticLine*> lines;
    for (wxWindow* child : parent->GetChildren())
        if (auto* line = wxDynamicCast(child, wxStaticLine); line && line->IsVertical() == vertical)
            lines.push_back(line);
    return lines;
}
} // namespace

// On each pass page a vertical line parts the parameters from the stage table while they stand
// side by side, and a horizontal line parts the stage table from the stream composition below;
// in a narrow window the table wraps below the parameters and the vertical line goes.
TEST_F(RoPages, PassPageSeparatesParametersResultsAndComposition)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    const int widths[] = {1000, 1600};
    std::array<bool, 2> seen = {false, false}; // wrapped, side by side
    for (int width : widths) {
        wxGetTopLevelParent(PassPage(1))->SetSize(width, 1000);
        if (width > 1000)
            Command(Window(), 6150); // without the plant pane the table finds room beside the parameters
        SettleWindowSize();
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " at width " + std::to_string(width));
            wxWindow* page = PassPage(pass);
            ASSERT_NE(page, nullptr);
            const auto scrolledWindows = FindAll<wxScrolledWindow>(page);
            ASSERT_FALSE(scrolledWindows.empty());
            wxWindow* scrolled = scrolledWindows.front();
            // The inner panel holds the stage table, then the parameters (in creation order); the
            // composition follows the inner panel in the scrolled area.
            std::vector<wxWindow*> below, panels;
            for (wxWindow* child : scrolled->GetChildren())
                if (!wxDynamicCast(child, wxStaticLine))
                    below.push_back(child);
            ASSERT_EQ(below.size(), 2u);
            wxWindow* inner = below[0];
            wxWindow* composition = below[1];
            for (wxWindow* child : inner->GetChildren())
                if (!wxDynamicCast(child, wxStaticLine))
                    panels.push_back(child);
            ASSERT_EQ(panels.size(), 2u);
            wxWindow* results = panels[0];
            wxWindow* params = panels[1];

            const auto vertical = LinesIn(inner, true);
            ASSERT_EQ(vertical.size(), 1u);
            const auto horizontal = LinesIn(scrolled, false);
            ASSERT_EQ(horizontal.size(), 1u);
            const wxRect line = horizontal.front()->GetRect();
            EXPECT_GE(line.GetTop(), inner->GetRect().GetBottom());
            EXPECT_LE(line.GetBottom(), composition->GetRect().GetTop());
            EXPECT_GE(line.GetWidth(), composition->GetRect().GetWidth() / 2);
            const bool sideBySide = results->GetPosition().x > params->GetRect().GetRight();
            seen[sideBySide ? 1 : 0] = true;
            EXPECT_EQ(vertical.front()->IsShown(), sideBySide);
            if (sideBySide) {
                const wxRect column = vertical.front()->GetRect();
                EXPECT_GE(column.GetLeft(), params->GetRect().GetRight());
                EXPECT_LE(column.GetRight(), results->GetRect().GetLeft());
                EXPECT_GE(column.GetHeight(), results->GetRect().GetHeight() / 2);
            }
        }
    }
    EXPECT_TRUE(seen[0]) << "no width wrapped the stage table below the parameters";
    EXPECT_TRUE(seen[1]) << "no width showed the stage table beside the parameters";
    ExpectNoHandlerErrors();
}

// Narrowing the window across the width at which the stage table wraps below the parameters, and
// widening it again, the vertical line stands exactly while the two stand side by side, on both
// pass pages and at every width, also within a line's width of the wrap; the vertical line carries
// the static id, the horizontal one an id of its own.
TEST_F(RoPages, PassPageColumnLineFollowsTheWrapBothWays)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    Command(Window(), 6150);                         // without the plant pane
    wxWindow* frame = wxGetTopLevelParent(PassPage(1));
    struct Parts {
        wxWindow* params;
        wxWindow* results;
        wxStaticLine* column;
    };
    std::array<Parts, 2> parts{};
    for (int pass = 1; pass <= 2; ++pass) {
        wxWindow* scrolled = FindAll<wxScrolledWindow>(PassPage(pass)).front();
        wxWindow* inner = nullptr;
        for (wxWindow* child : scrolled->GetChildren())
            if (!wxDynamicCast(child, wxStaticLine) && !inner)
                inner = child;
        ASSERT_NE(inner, nullptr);
        std::vector<wxWindow*> panels;
        for (wxWindow* child : inner->GetChildren())
            if (!wxDynamicCast(child, wxStaticLine))
                panels.push_back(child);
        ASSERT_EQ(panels.size(), 2u);
        const auto vertical = LinesIn(inner, true);
        const auto horizontal = LinesIn(scrolled, false);
        ASSERT_EQ(vertical.size(), 1u);
        ASSERT_EQ(horizontal.size(), 1u);
        EXPECT_EQ(vertical.front()->GetId(), wxID_STATIC) << pass;
        EXPECT_NE(horizontal.front()->GetId(), wxID_STATIC) << pass;
        parts[pass - 1] = {panels[1], panels[0], vertical.front()};
    }
    const auto sideBySide = [](const Parts& p) {
        return p.results->GetPosition().x > p.params->GetRect().GetRight();
    };
    // Where pass 1 wraps, found in coarse steps from wide to narrow.
    int wrapAt = 0;
    for (int width = 1600; width >= 900 && !wrapAt; width -= 10) {
        frame->SetSize(width, 1000);
        SettleWindowSize();
        if (!sideBySide(parts[0]))
            wrapAt = width;
    }
    ASSERT_GT(wrapAt, 0) << "no width wrapped the stage table";
    ASSERT_LT(wrapAt, 1600) << "no width showed the stage table beside the parameters";
    // Every pixel across the wrap, narrowing and widening, then far on either side.
    std::vector<int> widths;
    for (int width = wrapAt + 16; width >= wrapAt - 6; --width)
        widths.push_back(width);
    for (int width = wrapAt - 6; width <= wrapAt + 16; ++width)
        widths.push_back(width);
    widths.insert(widths.end(), {1600, 1000, 1600});
    std::array<std::array<bool, 2>, 2> seen{}; // pass, wrapped / side by side
    for (int width : widths) {
        frame->SetSize(width, 1000);
        SettleWindowSize();
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " at width " + std::to_string(width));
            const Parts& p = parts[pass - 1];
            const bool beside = sideBySide(p);
            seen[pass - 1][beside ? 1 : 0] = true;
            EXPECT_EQ(p.column->IsShown(), beside);
        }
    }
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_TRUE(seen[pass - 1][0]) << pass;
        EXPECT_TRUE(seen[pass - 1][1]) << pass;
    }
    // Side by side and in the smallest frame the toolkit gives.
    for (const wxSize size : {wxSize(1600, 1000), wxSize(1, 1)}) {
        frame->SetSize(size);
        SettleWindowSize();
        for (int pass = 1; pass <= 2; ++pass) {
            DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(PassPage(pass))));
            SettleWindowSize();
            EXPECT_EQ(parts[pass - 1].column->IsShown(), sideBySide(parts[pass - 1])) << pass << " " << size.x;
            EXPECT_TRUE(SaveScreenshot(frame, "vnmod_ro",
                                       "pass-" + std::to_string(pass) + "-lines-" + std::to_string(size.x)));
        }
    }
    ExpectNoHandlerErrors();
}
