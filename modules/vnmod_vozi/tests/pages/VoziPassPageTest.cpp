// The pass page of the closed-circuit "Design" page: the pass calculation with the commands it
// sends up to the design page and the concentrate of the selected cycle it puts where the
// composition shows it; the refresh from the project with the energy-recovery starting values;
// the undo descriptions of the closed-circuit fields of the pass parameters.

#include "../../src/pages/VOZIDesignComposition.h"
#include "../../src/pages/VOZIDesignPanel.h"
#include "../../src/pages/VOZIDesignParamsPass1.h"
#include "../../src/pages/VOZIDesignPass.h"
#include "../../src/pages/VOZIDesignResultsPanel.h"

#include <pagesupport/PageScenario.h>

#include <ModuleTestSupport.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pagetest::FindById;
using pagetest::TypeAndEnter;

class VoziPassPage : public pagetest::PageScenario
{
protected:
    VoziPassPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    void SetUp() override
    {
        ASSERT_GT(OpenSample("VOZI"), 0);
        ASSERT_NE(Vozi(), nullptr);
        m_design = dynamic_cast<VOZIDesignPanel*>(ChoosePage("Design"));
        ASSERT_NE(m_design, nullptr);
        m_pass = m_design->GetPassPage();
        ASSERT_NE(m_pass, nullptr);
        // Every command the pass page sends on its way up to the design page.
        m_pass->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            m_commands.push_back(event.GetId());
            event.Skip();
        });
    }
    static void ExpectNoHandlerErrors()
    {
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
    double Stream(const char* key, int stage) const { return Vozi()->GetDouble(key, 1, stage, -1, 3); }

    VOZIDesignPanel* m_design = nullptr;
    VOZIDesignPass* m_pass = nullptr;
    std::vector<int> m_commands;
};

// A run of pass 1 is announced (13110) before the page is refreshed (13109); the concentrate of
// the selected cycle stands where the composition shows it. Without a run only 13109 follows,
// the design counts as not calculated, the computing time is 0 and the composition goes back to
// its first tab.
TEST_F(VoziPassPage, TheCalculationSendsItsCommandsAndShowsTheSelectedCycle)
{
    VOZIProject& p = *Vozi();
    const std::vector<int> run{13110, 13109};
    const std::vector<int> refreshOnly{13109};

    m_pass->CalculatePass(true);
    ASSERT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
    EXPECT_EQ(m_commands, run);
    EXPECT_TRUE(p.GetBool("arrangement/calculated"));
    EXPECT_TRUE(m_design->IsCalculated());
    const long cycles = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    const long selected = p.GetLong("pass/ccd.cycle.selected", 1);
    ASSERT_GT(cycles, 1);
    EXPECT_EQ(selected, cycles) << "the last cycle is the one shown first";
    const int stage = 100 + static_cast<int>(selected);
    for (const char* key : {"stream/flow", "stream/tds", "stream/ph", "stream/na.mgl"}) {
        SCOPED_TRACE(key);
        ASSERT_GT(Stream(key, stage), 0.0);
        EXPECT_DOUBLE_EQ(Stream(key, 100), Stream(key, stage));
    }
    // The cycle spin counts from the plug flow (0): the last cycle is the count less one.
    ASSERT_NE(m_pass->GetCompositionPage()->GetCycleSpin(), nullptr);
    EXPECT_EQ(m_pass->GetCompositionPage()->GetCycleSpin()->GetValue(), selected - 1);

    // The user looks at another tab of the composition; a pass not calculated brings the first
    // tab back.
    m_pass->GetCompositionPage()->SelectPage(2);
    ASSERT_EQ(m_pass->GetCompositionPage()->GetSelectedPage(), 2);
    m_commands.clear();
    m_pass->CalculatePass(false);
    EXPECT_EQ(m_commands, refreshOnly);
    EXPECT_EQ(m_pass->GetCalculationTime(), 0);
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));
    EXPECT_FALSE(m_design->IsCalculated());
    EXPECT_EQ(m_pass->GetCompositionPage()->GetSelectedPage(), 0);
    EXPECT_EQ(p.GetLong("pass/ccd.cycle.selected", 1), cycles) << "the selection is made without a run too";
    // Selecting a tab gives back the tab shown before.
    EXPECT_EQ(m_pass->GetCompositionPage()->SelectPage(1), 0);
    EXPECT_EQ(m_pass->GetCompositionPage()->SelectPage(0), 1);
    ExpectNoHandlerErrors();
}

// The refresh from the project sets the energy-recovery starting values only for a project that
// still needs its initialisation, and hands the stored calculated mark to the design page in both
// cases.
TEST_F(VoziPassPage, TheRefreshSetsTheEnergyRecoveryStartOnlyForAProjectToInitialise)
{
    VOZIProject& p = *Vozi();
    const std::pair<const char*, const char*> erd[] = {{"pass/erd.bp.pressure", "erd.bp.pressure.init"},
                                                       {"pass/erd.ht.discharge", "erd.ht.discharge.init"},
                                                       {"pass/erd.ib.size.in", "erd.ib.size.init"},
                                                       {"pass/erd.ib.leakage", "erd.ib.leakage.init"},
                                                       {"pass/erd.ib.overflow", "erd.ib.overflow.init"}};
    const auto typed = [&] {
        double v = 3.25;
        for (const auto& [key, setting] : erd) {
            ASSERT_NE(VOZIProject::Setting(setting), v) << setting;
            p.SetNumber(key, v, 1);
            v += 1.0;
        }
    };
    ASSERT_FALSE(p.NeedsInitialization());
    typed();
    const bool calculated = p.GetBool("arrangement/calculated");
    m_design->SetCalculated(!calculated);
    p.Detail("arrangement/calculated").SetValue(calculated);
    m_pass->ResetErdParameters();
    EXPECT_EQ(m_design->IsCalculated(), calculated);
    double v = 3.25;
    for (const auto& [key, setting] : erd) {
        EXPECT_DOUBLE_EQ(p.GetDouble(key, 1), v) << key;
        v += 1.0;
    }

    // A project whose highest status was never reached needs its initialisation.
    DetailData& high = p.Detail("project/status.high");
    const long highStatus = high.GetLongValue();
    high.SetValue(0L);
    ASSERT_TRUE(p.NeedsInitialization());
    m_pass->ResetErdParameters();
    for (const auto& [key, setting] : erd)
        EXPECT_DOUBLE_EQ(p.GetDouble(key, 1), VOZIProject::Setting(setting)) << key;
    high.SetValue(highStatus);
    ExpectNoHandlerErrors();
}

// The closed-circuit fields name themselves in the undo history; the name lookup of the general
// fields knows them not. An entered closed-circuit recovery is also the adjusted one.
TEST_F(VoziPassPage, TheClosedCircuitFieldsNameTheirChanges)
{
    VOZIProject& p = *Vozi();
    VOZIDesignParamsPass1* parameters = m_pass->GetParametersPage();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->GetFieldLabel(13317), "Recovery");
    EXPECT_EQ(parameters->GetFieldLabel(13315), "Feed flow");
    EXPECT_EQ(parameters->GetFieldLabel(13316), "Permeate flow");
    for (int id : {13351, 13352, 13353, 13354, 13313, 4711})
        EXPECT_EQ(parameters->GetFieldLabel(id), wxString()) << id;

    pagetest::SetChecked(FindById(m_design, 13350), true);
    const double recovery = p.GetDouble("pass/recovery.rate", 1);
    const double entered = p.GetDouble("pass/ccd.recovery.cc.init", 1) == 30.0 ? 31.0 : 30.0;
    ASSERT_LT(entered, recovery);
    TypeAndEnter(FindById(m_design, 13351), wxString::Format("%g", entered));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/ccd.recovery.cc.init", 1), entered);
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/ccd.recovery.cc", 1), entered);
    const auto lastDescription = [&] {
        const wxString pending = m_design->GetPendingDescription();
        if (!pending.empty())
            return pending;
        const wxArrayString rows = m_design->GetUndoDescriptions();
        return rows.empty() ? wxString() : rows.Last();
    };
    EXPECT_TRUE(lastDescription().StartsWith("Pass 1: CC recovery changed")) << lastDescription();
    const double flowIncrease = p.GetDouble("pass/ccd.flow.increase.pf", 1) == 12.0 ? 13.0 : 12.0;
    TypeAndEnter(FindById(m_design, 13353), wxString::Format("%g", flowIncrease));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/ccd.flow.increase.pf", 1), flowIncrease);
    EXPECT_TRUE(lastDescription().StartsWith("Pass 1: PF flow increase changed")) << lastDescription();
    ExpectNoHandlerErrors();
}

// A refresh from the project (as after an undo) draws the permeate throttle by the permeate
// pressure the project holds, not by the one the table showed before: with throttling on, a
// stored pressure above 0 marks the stage throttled and a stored 0 marks it not.
TEST_F(VoziPassPage, TheRefreshThrottlesByTheStoredPermeatePressure)
{
    VOZIProject& p = *Vozi();
    p.Detail("pass/throttling.perm", 1).SetValue(true);
    const struct {
        double pressure;
        long throttled;
    } refreshes[] = {{50.0, 1}, {0.0, 0}, {50.0, 1}};
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.pressure);
        p.SetNumber("stage/pressure.perm", r.pressure, 1, 0);
        m_pass->ResetErdParameters();
        EXPECT_EQ(p.GetLong("pass/throttling.stages", 1), r.throttled);
    }
    ExpectNoHandlerErrors();
}

// A vessel configuration as a stored file may hold it, with a group of elements that names no
// element type: "Calculate design" shows the run as failed, with the group named in the line's
// tool tip, and the design cannot be added to the comparison.
TEST_F(VoziPassPage, AVesselGroupWithoutElementTypeShowsTheDesignAsFailed)
{
    VOZIProject& p = *Vozi();
    const std::string held = p.GetText("stage/element.type", 1, 0);
    p.Detail("arrangement/calculate.auto").SetValue(false);
    p.Detail("stage/vessel.config", 1, 0).SetValue(true);
    p.SetNumber("stage/vessel.element.types", 2, 1, 0);
    p.Detail("stage/vessel.element.type.1", 1, 0).SetValue(wxString::FromUTF8(held));
    p.SetNumber("stage/vessel.element.count.1", 4, 1, 0);
    p.Detail("stage/vessel.element.type.2", 1, 0).SetValue(wxString());
    p.SetNumber("stage/vessel.element.count.2", 2, 1, 0);
    wxWindow* calculate = FindById(m_design, 13412);
    ASSERT_NE(calculate, nullptr);
    calculate->Enable();
    pagetest::Click(calculate);
    pagetest::Idle();
    EXPECT_FALSE(p.IsDesignValid());
    wxWindow* line = pagetest::FindByLabel(m_design, "Design calculation failed!");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->GetToolTipText().Contains("group 2")) << line->GetToolTipText();
    wxWindow* add = FindById(m_design, 13409);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());
    ExpectNoHandlerErrors();
}

} // namespace

// The limits and defaults of the pass parameters and the array table come from the catalogue.
// A setting it lacks stops the operation with an error that names the setting, instead of a
// number of the program's own taking its place unseen.
TEST_F(VoziPassPage, ASettingTheCatalogueLacksIsNamedInTheFailure)
{
    VOZIProject& p = *Vozi();
    VOZIDesignParamsPass1* parameters = m_pass->GetParametersPage();
    VOZIDesignResultsPanel* table = m_pass->GetResultsPanel();
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(p.GetText("stage/element.type", 1, 0).empty());
    // A closed-circuit recovery above the overall one makes the page apply the defaults; the
    // feed TDS decides between the standard and the ".high" rows.
    const auto resetRecoveries = [&](double tds) {
        return [&, tds] {
            p.LiquidDetail("liquid/tds", 0).SetValue(tds);
            p.SetNumber("pass/ccd.recovery.cc.init", p.GetDouble("pass/recovery.rate", 1) + 1.0, 1);
            parameters->CheckClosedCircuitRecoveries();
        };
    };
    const std::function<void()> parameterLimits = [&] { parameters->UpdateUnits(false); };
    const std::function<void()> tableLimits = [&] { table->UpdateUnits(false); };
    // The energy-recovery starting values of a project that still needs its initialisation.
    const std::function<void()> erdStart = [&] {
        DetailData& high = p.Detail("project/status.high");
        const long highStatus = high.GetLongValue();
        high.SetValue(0L);
        try {
            m_pass->ResetErdParameters();
        } catch (...) {
            high.SetValue(highStatus);
            throw;
        }
        high.SetValue(highStatus);
    };
    // A second parameters page, built as the pass page builds its own.
    const std::function<void()> construction = [&] {
        (new VOZIDesignParamsPass1(&p, table, nullptr, 1, m_pass, m_pass))->Destroy();
    };
    const struct {
        const char* setting;
        std::function<void()> operation;
    } cases[] = {
        {"ccd.recovery.cc.init", construction},
        {"ccd.flow.increase.pf.init", construction},
        {"ccd.vol.extra.piping.init", construction},
        {"recovery.min", construction},
        {"recovery.max", construction},
        {"membrane.age.init", construction},
        {"ph.range", construction},
        {"erd.bp.pressure.init", erdStart},
        {"erd.ht.discharge.init", erdStart},
        {"erd.ib.size.init", erdStart},
        {"erd.ib.leakage.init", erdStart},
        {"erd.ib.overflow.init", erdStart},
        {"temp.init", parameterLimits},
        {"flow.perm.min", parameterLimits},
        {"flux.perm.max", parameterLimits},
        {"limit.feed.tds", resetRecoveries(100.0)},
        {"ccd.recovery.cc.init", resetRecoveries(100.0)},
        {"ccd.recovery.pf.init", resetRecoveries(100.0)},
        {"ccd.recovery.cc.init.high", resetRecoveries(1.0e6)},
        {"ccd.recovery.pf.init.high", resetRecoveries(1.0e6)},
        {"pressure.perm.max", tableLimits},
        {"pressure.max", tableLimits},
    };
    const auto rename = [](const std::string& from, const std::string& to) {
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + to + "' WHERE mtype = 'VOZI' AND vname = '" +
                                          from + "'");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const std::string hidden = std::string(c.setting) + ".hidden";
        rename(c.setting, hidden);
        std::string failure;
        try {
            c.operation();
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        rename(hidden, c.setting);
        EXPECT_NE(failure.find(std::string("\"") + c.setting + "\""), std::string::npos) << failure;
        // With the row back the same operation runs through.
        EXPECT_NO_THROW(c.operation());
    }
}

// A setting the catalogue lacks, met while the user enters a value: the user is told once, in
// words that name the setting, and the page keeps running.
TEST_F(VoziPassPage, AMissingSettingMetOnEntryIsToldOnce)
{
    VOZIDesignParamsPass1* parameters = m_pass->GetParametersPage();
    ASSERT_NE(parameters, nullptr);
    auto* recovery = FindById(parameters, 13317);
    ASSERT_NE(recovery, nullptr);
    const auto rename = [](const std::string& from, const std::string& to) {
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + to + "' WHERE mtype = 'VOZI' AND vname = '" +
                                          from + "'");
    };
    pagetest::Record().Clear();
    rename("flow.perm.min", "flow.perm.min.hidden");
    TypeAndEnter(recovery, "41");
    rename("flow.perm.min.hidden", "flow.perm.min");
    int told = 0;
    for (const wxString& m : pagetest::Record().messages)
        told += m.Contains("\"flow.perm.min\"") ? 1 : 0;
    for (const wxString& e : pagetest::Record().handlerErrors)
        told += e.Contains("\"flow.perm.min\"") ? 1 : 0;
    EXPECT_EQ(told, 1) << ::testing::PrintToString(pagetest::Record().messages);
    pagetest::Record().Clear();
    TypeAndEnter(recovery, "42");
    ExpectNoHandlerErrors();
}

// Made in a window without a status bar, the pass parameters' value fields take no Enter: an
// entry there, confirmed or left, stores nothing and records no change. The closed-circuit fields
// and the pH field answer Enter through their own handlers all the same.
TEST_F(VoziPassPage, ValueFieldsTakeNoEnterInAWindowWithoutAStatusBar)
{
    VOZIProject& p = *Vozi();
    VtPanel* plain = PageInPlainWindow("Design");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(dynamic_cast<wxFrame*>(wxGetTopLevelParent(plain))->GetStatusBar(), nullptr);
    pagetest::SetChecked(FindById(plain, 13357), true); // pH adjustment, so the pH field is open
    p.SetNumber("pass/ph.adjusted", 7.0, 1);
    const struct {
        const char* key;
        double typed;
        bool left;   // the focus leaves the field instead of Enter
        bool stored; // the field keeps its Enter without a status bar
    } entries[] = {{"pass/temperature", 21.0, false, false},
                   {"pass/recovery.rate", 71.0, false, false},
                   {"pass/membrane.age", 2.0, true, false},
                   {"pass/salt.passage.increase", 6.0, false, false},
                   {"pass/ccd.recovery.pf", 0.0, false, true},
                   {"pass/ph.adjusted", 6.8, false, true}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        wxWindow* field = pagetest::FindByName(plain, e.key);
        ASSERT_NE(field, nullptr);
        const auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), nullptr);
        const double before = p.GetDouble(e.key, 1);
        // A value the field takes as it is and that differs from the stored one.
        const double typed = e.typed != 0.0 ? e.typed : before - 1.0;
        ASSERT_NE(typed, before);
        pagetest::Type(field, wxString::FromCDouble(typed));
        if (e.left)
            pagetest::Leave(field);
        else
            pagetest::PressEnter(field);
        pagetest::Idle();
        if (e.stored)
            EXPECT_NEAR(p.GetDouble(e.key, 1), typed, 1e-9);
        else
            EXPECT_DOUBLE_EQ(p.GetDouble(e.key, 1), before);
    }
    ExpectNoHandlerErrors();
}
