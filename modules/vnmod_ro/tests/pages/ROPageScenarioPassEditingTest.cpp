// The pass parameters as they are edited: energy recovery, boosters, pH adjustment, concentrate
// recirculation and the partial second pass.

#include "ROPageScenarioFixture.h"

#include <guitest/TestCatalogue.h>

#include <wx/checkbox.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include <memory>
#include <vector>

namespace {

using namespace pagetest;
using namespace rotest;

TEST_F(RoPages, EnergyRecoveryIsChosenInItsBook)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSelection(), 0);
    struct Case {
        const char* page;
        const char* type;
        const char* label;
    };
    const Case cases[] = {{"Isobaric ERD", "IB", "Pass 1: Isobaric ERD"},
                          {"Hydraulic turbocharger", "HT", "Pass 1: Hydraulic turbocharger"},
                          {"Booster pump", "BP", "Pass 1: Booster"},
                          {"No booster or ERD", "NO", "Pass 1: No booster or ERD"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), c.page)) << c.page;
        EXPECT_EQ(Text("pass/erd.type", 1), c.type) << c.page;
        EXPECT_EQ(HistoryRows().back(), c.label);
        // Each pressure of a device enters the history under its own name.
        if (std::string(c.type) == "BP") {
            TypeAndEnter(PassField(1, "pass/erd.bp.pressure"), "150");
            EXPECT_EQ(HistoryRows().back(), "Pass 1: 1st booster pressure changed");
        }
    }
    // With one stage the booster page stands for a disabled one: choosing it changes nothing and
    // says nothing.
    SetSpin(FindById(PassPage(1), 13301), 1);
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 1);
    const std::vector<wxString> history = HistoryRows();
    Record().Clear();
    Choose(book->GetChoiceCtrl(), "Booster pump");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(Text("pass/erd.type", 1), "NO");
    EXPECT_EQ(HistoryRows(), history);
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, FirstBoosterStageOfPassOneMarksTheProjectChangedWithoutANotification)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    ChangeNotificationCounter notifications;
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Booster pump"));
    wxTheApp->ProcessPendingEvents();
    // Choosing the device does post one: the filter sees what the pages send.
    EXPECT_EQ(notifications.count, 1);
    SetSpin(FindById(PassPage(1), 13301), 3);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    wxYield();
    ModuleProject()->SetChanged(false);
    notifications.count = 0;
    SetChecked(FindById(PassPage(1), 13342), true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Detail("pass/erd.bp.stage", 1)->GetLongValue(), 3);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_EQ(notifications.count, 0);
    // (The history dialog's button posts one of its own.)
    EXPECT_EQ(HistoryRows().back(), "Pass 1: 1st booster stage changed");
    ExpectNoHandlerErrors();
}

// Switching the second pass on adds its tab, the overview and the run comparison, each selected
// as it comes, so that each is shown and brought up to date as on a change of tab (the overview
// fills its element list); the pass-2 tab is the one selected at the end.
TEST_F(RoPages, AddingTheSecondPassSelectsEachPageAsItIsAdded)
{
    ASSERT_NE(NewDesign(), nullptr);
    wxNotebook* book = DesignBook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 3u);
    wxWindow* overview = FindById(CurrentPage(), 13104);
    wxWindow* comparison = FindById(CurrentPage(), 13105);
    auto* elements = dynamic_cast<wxListCtrl*>(FindByName(overview, "element.list"));
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->GetColumnCount(), 0) << "the overview was not shown yet";
    const auto changed = std::make_shared<std::vector<wxWindow*>>();
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [book, changed](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == book && event.GetSelection() >= 0)
            changed->push_back(book->GetPage(static_cast<std::size_t>(event.GetSelection())));
        event.Skip();
    });
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    Idle();
    EXPECT_EQ(*changed, (std::vector<wxWindow*>{PassPage(2), overview, comparison}));
    ASSERT_EQ(book->GetPageCount(), 4u);
    EXPECT_EQ(book->GetPageText(1), "Pass 2");
    EXPECT_EQ(book->GetPage(2), overview);
    EXPECT_EQ(book->GetPage(3), comparison);
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_TRUE(PassPage(2)->IsShown());
    EXPECT_GT(elements->GetColumnCount(), 0) << "the overview was brought up to date as it was selected";
    changed->clear();
    ExpectNoHandlerErrors();
}

// Moving either booster changes at once which stages the other one may take, on both passes.
TEST_F(RoPages, MovingABoosterUpdatesWhereTheOtherBoosterMayStand)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    for (const BoosterIds& ids : kBoosterIds) {
        SCOPED_TRACE(ids.pass);
        wxWindow* page = FourStagesWithBoosters(ids);
        ASSERT_NE(page, nullptr);
        const auto enabled = [&](int id) { return FindById(page, id)->IsEnabled(); };

        // First booster in front of stage 4: no stage is left behind it for a second one.
        SetChecked(FindById(page, ids.first + 2), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 4);
        EXPECT_FALSE(enabled(ids.second));
        // In front of stage 2 a second booster may follow.
        SetChecked(FindById(page, ids.first), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 2);
        EXPECT_TRUE(enabled(ids.second));

        // A second booster in front of stage 3 keeps the first one at stage 2; moved to stage 4,
        // it frees stage 3 for the first one.
        SetChecked(FindById(page, ids.second), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp2.stage", ids.pass)->GetLongValue(), 3);
        EXPECT_FALSE(enabled(ids.first + 1));
        SetChecked(FindById(page, ids.secondStage + 1), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp2.stage", ids.pass)->GetLongValue(), 4);
        EXPECT_TRUE(enabled(ids.first + 1));
        EXPECT_FALSE(enabled(ids.first + 2));
        // The first booster at stage 3 leaves the second one only stage 4.
        SetChecked(FindById(page, ids.first + 1), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 3);
        EXPECT_FALSE(enabled(ids.secondStage));
        EXPECT_TRUE(enabled(ids.secondStage + 1));
    }
    ExpectNoHandlerErrors();
}

// A pH adjustment the user has just switched on (no target typed yet) stays on while the
// boosters, the stage count and the configuration options of the pass are changed: those
// handlers refresh their own controls only.
TEST_F(RoPages, ChangingTheConfigurationLeavesAPhAdjustmentJustSwitchedOn)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    // Pass 2 first: the last step of pass 1 removes it.
    for (const BoosterIds& ids : {kBoosterIds[1], kBoosterIds[0]}) {
        SCOPED_TRACE(ids.pass);
        wxWindow* page = FourStagesWithBoosters(ids);
        ASSERT_NE(page, nullptr);
        auto* ph = dynamic_cast<wxCheckBox*>(FindById(page, ids.ph));
        ASSERT_NE(ph, nullptr);
        SetChecked(ph, true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_TRUE(PassField(ids.pass, "pass/ph.adjusted")->IsEnabled());
        struct Step {
            const char* what;
            std::function<void()> act;
        };
        const auto tick = [&](int id, bool on) { return [&page, id, on] { SetChecked(FindById(page, id), on); }; };
        std::vector<Step> steps = {{"first booster moved", tick(ids.first + 1, true)},
                                   {"first booster moved back", tick(ids.first, true)},
                                   {"second booster added", tick(ids.second, true)},
                                   {"second booster moved", tick(ids.secondStage + 1, true)},
                                   {"stage count lowered", [&] { SetSpin(FindById(page, ids.stages), 3); }}};
        if (ids.pass == 2) {
            // The device page and the recirculation targets refresh the pass's controls; the
            // recirculation itself switches the adjustment off, so it is ticked again after it.
            auto* book = dynamic_cast<wxChoicebook*>(FindByName(page, "erd"));
            ASSERT_NE(book, nullptr);
            const auto device = [book](const char* name) { return [book, name] { Choose(book->GetChoiceCtrl(), name); }; };
            steps.push_back({"turbocharger chosen", device("Hydraulic turbocharger")});
            steps.push_back({"booster pump chosen again", device("Booster pump")});
            steps.push_back({"concentrate recirculation on, pH adjustment ticked again", [&, ph] {
                                 SetChecked(FindById(page, 13328), true);
                                 wxTheApp->ProcessPendingEvents();
                                 EXPECT_FALSE(ph->GetValue());
                                 EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
                                 SetChecked(ph, true);
                             }});
            steps.push_back({"recirculated to pass 2 as well", tick(13352, true)});
            steps.push_back({"added to the feed of pass 1", tick(13351, true)});
            steps.push_back({"no longer to pass 2", tick(13352, false)});
        }
        if (ids.pass == 1) {
            steps.push_back({"throttling", tick(13305, true)});
            steps.push_back({"concentrate recirculation on", tick(13303, true)});
            steps.push_back({"concentrate recirculation off", tick(13303, false)});
            steps.push_back({"second pass removed", tick(13309, false)});
        }
        for (const Step& step : steps) {
            step.act();
            wxTheApp->ProcessPendingEvents();
            EXPECT_TRUE(ph->GetValue()) << step.what;
            EXPECT_TRUE(PassField(ids.pass, "pass/ph.adjusted")->IsEnabled()) << step.what;
        }
        // The second booster went with the fourth stage.
        EXPECT_FALSE(Detail("pass/erd.bp2.use", ids.pass)->GetBoolValue());
    }
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    ExpectNoHandlerErrors();
}

// In the program's window, which has a status bar, the value fields take Enter and show their
// limits there; the pH field has its own Enter handler and the same status bar.
TEST_F(RoPages, ValueFieldsTakeEnterInAWindowWithAStatusBar)
{
    ASSERT_NE(NewDesign(), nullptr);
    const auto statusBarOf = [](wxWindow* field) {
        auto* v = dynamic_cast<Validator*>(field ? field->GetValidator() : nullptr);
        return v ? v->GetStatusBar() : nullptr;
    };
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    for (const char* key : {"pass/recovery.rate", "pass/flow.feed", "pass/ph.adjusted"})
        EXPECT_EQ(statusBarOf(PassField(1, key)), bar) << key;
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "71");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 71, 1e-9);
    EXPECT_EQ(HistoryRows(1).back(), "Pass 1: Recovery changed");
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 6.8, 1e-9);
    EXPECT_EQ(HistoryRows(1).back(), "Pass 1: pH adjusted");
    ExpectNoHandlerErrors();
}

// Made in a window without a status bar, the pass's value fields take no Enter and tell no
// limits: an entry there, confirmed or left, stores and calculates nothing. The pH field keeps
// its own Enter handler, without a status bar for its limits.
TEST_F(RoPages, ValueFieldsTakeNoEnterInAWindowWithoutAStatusBar)
{
    ASSERT_NE(NewDesign(), nullptr);
    VtPanel* plain = PageInPlainWindow("Design");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(dynamic_cast<wxFrame*>(wxGetTopLevelParent(plain))->GetStatusBar(), nullptr);
    wxWindow* pass = FindById(plain, 13102);
    ASSERT_NE(pass, nullptr);
    const auto statusBarOf = [](wxWindow* field) {
        auto* v = dynamic_cast<Validator*>(field ? field->GetValidator() : nullptr);
        return v ? v->GetStatusBar() : nullptr;
    };
    const double recovery = Value("pass/recovery.rate", 1);
    const double feed = Value("pass/flow.feed", 1);
    Detail("pass/flow.perm", 1)->SetValue(-1.0); // written again by a calculation
    struct Entry {
        const char* key;
        const char* typed;
        bool left; // the focus leaves the field instead of Enter
    };
    const Entry entries[] = {{"pass/recovery.rate", "71", false},
                             {"pass/flow.feed", "12.5", false},
                             {"pass/temperature", "21", true}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key);
        wxWindow* field = FindByName(pass, e.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(statusBarOf(field), nullptr);
        const double before = Value(e.key, 1);
        if (e.left) {
            Type(field, e.typed);
            Leave(field);
        } else {
            TypeAndEnter(field, e.typed);
        }
        Idle();
        EXPECT_DOUBLE_EQ(Value(e.key, 1), before);
    }
    EXPECT_DOUBLE_EQ(Value("pass/recovery.rate", 1), recovery);
    EXPECT_DOUBLE_EQ(Value("pass/flow.feed", 1), feed);
    EXPECT_DOUBLE_EQ(Value("pass/flow.perm", 1), -1.0);

    wxWindow* ph = FindByName(pass, "pass/ph.adjusted");
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(statusBarOf(ph), nullptr);
    SetChecked(FindById(pass, 13318), true);
    TypeAndEnter(ph, "6.8");
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 6.8, 1e-9);
    EXPECT_NE(Value("pass/flow.perm", 1), -1.0);
    ExpectNoHandlerErrors();
}

// The undo history names each pass with the catalogue's whole text of "Pass 1" or "Pass 2", for
// an entry on the pass parameters and on the array table alike.
TEST_F(RoPages, TheHistoryNamesEachPassWithItsWholeText)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    ASSERT_TRUE(guitest::AddCatalogueInFront(
        {{"Pass 1", "First line"}, {"Pass 2", "Second line"}, {"Pass %d", "Line %d"}}));
    const struct {
        int pass;
        const char* field; // a value field of the parameters, or a vessels field of the table
        const char* typed;
        const char* named;
    } entries[] = {{1, "pass/recovery.rate", "71", "First line: Recovery changed"},
                   {2, "pass/recovery.rate", "80", "Second line: Recovery changed"},
                   {1, "vessels.1", "3", "First line: Vessels per stage changed"},
                   {2, "vessels.1", "2", "Second line: Vessels per stage changed"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.field);
        wxWindow* field = e.field[0] == 'p' ? PassField(e.pass, e.field) : FindByName(PassPage(e.pass), e.field);
        ASSERT_NE(field, nullptr);
        TypeAndEnter(field, e.typed);
        EXPECT_EQ(HistoryRows(e.pass).back().utf8_string(), e.named);
    }
    SwitchLanguage("en_GB");
    ExpectNoHandlerErrors();
}

// The chemical choice offers what the pH target calls for, also for a target brought back by
// undo; the pH adjustment of pass 2 is on exactly while its box is ticked.
TEST_F(RoPages, PhTargetOffersItsChemicalsAfterUndoAndTheBoxSwitchesTheAdjustment)
{
    ASSERT_NE(NewDesign(), nullptr);
    wxWindow* page = PassPage(1);
    auto* chemical = dynamic_cast<wxChoice*>(FindById(page, 13314));
    ASSERT_NE(chemical, nullptr);
    const auto entries = [&] {
        wxString out;
        for (unsigned i = 0; i < chemical->GetCount(); ++i)
            out += chemical->GetString(i) + ";";
        return out + "[" + chemical->GetStringSelection() + "]";
    };
    SetChecked(FindById(page, 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "8.2"); // above the feed's 7.6
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    ASSERT_TRUE(Choose(chemical, "H2SO4"));
    EXPECT_EQ(Text("pass/chemical", 1), "H2SO4");
    EXPECT_EQ(entries(), "HCl;H2SO4;[H2SO4]");
    Click(FindById(page, wxID_UNDO)); // the chemical chosen
    Idle();
    EXPECT_EQ(entries(), "HCl;H2SO4;[HCl]");
    Click(FindById(page, wxID_UNDO)); // the target of 6.8
    Idle();
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 8.2, 1e-9);
    EXPECT_EQ(Text("pass/chemical", 1), "NaOH");
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    // The refreshes of the water type and of the device page leave the chemicals of a stored
    // adjustment on screen.
    ASSERT_TRUE(Choose(FindById(page, 13310), 1));
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(page, "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), 2));
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    EXPECT_TRUE(Detail("pass/adjust.ph", 1)->GetBoolValue());

    // Pass 2: ticking the box switches the adjustment on, clearing it off with the choice.
    SetChecked(FindById(page, 13309), true);
    ASSERT_NE(PassPage(2), nullptr);
    auto* box = FindById(PassPage(2), 13344);
    auto* chemical2 = dynamic_cast<wxChoice*>(FindById(PassPage(2), 13334));
    ASSERT_NE(chemical2, nullptr);
    SetChecked(box, true);
    EXPECT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_TRUE(PassField(2, "pass/ph.adjusted")->IsEnabled());
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_TRUE(chemical2->IsEnabled());
    SetChecked(box, false);
    EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_FALSE(chemical2->IsEnabled());
    EXPECT_EQ(chemical2->GetCount(), 0u);
    EXPECT_EQ(Value("pass/dosing", 2), 0.0);
    // Pass 2 keeps the target typed; pass 1 takes its target back to the feed's pH.
    EXPECT_NEAR(Value("pass/ph.adjusted", 2), 8.5, 1e-9);
    SetChecked(FindById(page, 13318), false);
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), LiquidValue("liquid/ph", 0), 1e-9);
    ExpectNoHandlerErrors();
}

// An emptied chemical choice stands for no choice, not for a chemical without a name: on both
// passes the stored chemical stays, and an Enter that changes nothing records nothing.
TEST_F(RoPages, EmptiedChemicalChoiceKeepsTheStoredChemical)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    struct Case {
        int pass;
        int box, choice;
        const char* target; // below the feed's pH: the acids are offered
    };
    const Case cases[] = {{1, 13318, 13314, "6.8"}, {2, 13344, 13334, "4.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        wxWindow* page = PassPage(c.pass);
        auto* chemical = dynamic_cast<wxChoice*>(FindById(page, c.choice));
        ASSERT_NE(chemical, nullptr);
        SetChecked(FindById(page, c.box), true);
        TypeAndEnter(PassField(c.pass, "pass/ph.adjusted"), c.target);
        ASSERT_TRUE(Choose(chemical, "H2SO4"));
        SetChecked(FindById(page, c.box), false);
        ASSERT_EQ(chemical->GetCount(), 0u);
        const std::vector<wxString> history = HistoryRows(c.pass);
        auto* temperature = dynamic_cast<wxTextCtrl*>(PassField(c.pass, "pass/temperature"));
        ASSERT_NE(temperature, nullptr);
        TypeAndEnter(temperature, temperature->GetValue());
        EXPECT_EQ(Text("pass/chemical", c.pass), "H2SO4");
        EXPECT_EQ(HistoryRows(c.pass), history);
    }
    ExpectNoHandlerErrors();
}

// The concentrate of pass 2 goes back to pass 1 whole; only the flow of a local recirculation is
// the user's. The flow field is opened for input (input colour) exactly then, and is read-only
// and white otherwise.
TEST_F(RoPages, ConcentrateOfPassTwoGoesBackAndOnlyALocalFlowIsEntered)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    auto* flow = dynamic_cast<wxTextCtrl*>(FindById(PassPage(2), 13359));
    ASSERT_EQ(flow, PassField(2, "pass/recirculation.conc.flow"));
    wxWindow* toPass = FindByLabel(PassPage(2), "to pass");
    ASSERT_NE(toPass, nullptr);
    const wxColour input(255, 248, 208);
    const auto whole = [&] {
        const double r = Value("pass/recovery.rate", 2) / 100.0;
        return (1.0 / r - 1.0) * Value("pass/flow.perm", 2);
    };
    struct State {
        bool enabled, editable;
    };
    const auto expectField = [&](const char* what, State s) {
        SCOPED_TRACE(what);
        EXPECT_EQ(flow->IsEnabled(), s.enabled);
        EXPECT_EQ(toPass->IsEnabled(), s.enabled);
        EXPECT_EQ(flow->IsEditable(), s.editable);
        EXPECT_EQ(flow->GetBackgroundColour() == input, s.editable);
    };
    TakeOffLocalRecirculationOfPassTwo();
    // Read-only with the default background, and closed while nothing is recirculated.
    expectField("no recirculation", {false, false});

    // Its pH adjustment is set anew with the recirculation.
    SetChecked(FindById(PassPage(2), 13344), true);
    EXPECT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    ASSERT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    SetChecked(FindById(PassPage(2), 13328), true);
    EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13344))->GetValue());
    EXPECT_FALSE(PassField(2, "pass/dosing")->IsEnabled());
    EXPECT_TRUE(Detail("pass/recirculation.conc", 2)->GetBoolValue());
    EXPECT_TRUE(Detail("pass/recirculation.interpass", 2)->GetBoolValue());
    Idle();
    EXPECT_TRUE(Detail("pass/recirculation.interpass", 1)->GetBoolValue()); // mirrored on pass 1
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    expectField("to pass 1", {true, false});
    EXPECT_EQ(flow->GetBackgroundColour(), *wxWHITE);
    // To pass 1 the flow follows the permeate of pass 2.
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "80");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);

    // Back to pass 2 as well: the user enters the flow, and it stays.
    SetChecked(FindById(PassPage(2), 13352), true);
    EXPECT_TRUE(Detail("pass/recirculation.conc.local", 2)->GetBoolValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Local concentrate recirculation");
    expectField("local", {true, true});
    TypeAndEnter(flow, "0.5");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), 0.5, 1e-9);
    // The pH rules of pass 2 take its feed's pH from the permeate of pass 1: with concentrate going
    // back to both passes that is still the pH stored for the feed of pass 2.
    const auto ph = [&](int pass, int stream) {
        return ModuleProject()->FindDetail("stream/ph", pass, -1, -1, stream)->GetDoubleValue();
    };
    EXPECT_GT(ph(1, 5), 0.0);
    EXPECT_EQ(ph(2, 0), ph(1, 5));
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "75");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), 0.5, 1e-9);
    // A flow of 0 is no flow to recirculate: the whole concentrate goes.
    TypeAndEnter(flow, "0");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    TypeAndEnter(flow, "0.5");

    // Pass 1 alone again: the whole concentrate, shown read-only.
    SetChecked(FindById(PassPage(2), 13352), false);
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    expectField("to pass 1 again", {true, false});
    SetChecked(FindById(PassPage(2), 13351), true);
    EXPECT_TRUE(Detail("pass/recirculation.conc.add", 2)->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13350))->GetValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Interpass concentrate recirculation");
    // An isobaric device takes the concentrate: the recirculation shows off and closed.
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(2), "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Isobaric ERD"));
    auto* recirculation = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13328));
    EXPECT_FALSE(recirculation->GetValue());
    EXPECT_FALSE(recirculation->IsEnabled());
    expectField("isobaric", {false, false});
    for (int id = 13350; id <= 13352; ++id) {
        EXPECT_FALSE(FindById(PassPage(2), id)->IsEnabled()) << id;
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), id))->GetValue()) << id;
    }
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "No booster or ERD"));
    EXPECT_TRUE(recirculation->IsEnabled());
    if (!recirculation->GetValue())
        SetChecked(recirculation, true);
    // Switched off: no flow, and pass 1 no longer receives it.
    SetChecked(FindById(PassPage(2), 13328), false);
    EXPECT_EQ(Value("pass/recirculation.conc.flow", 2), 0.0);
    Idle();
    EXPECT_FALSE(Detail("pass/recirculation.interpass", 1)->GetBoolValue());
    EXPECT_FALSE(flow->IsEnabled());
    // The target pass 2 keeps stays shown, closed, so that ticking the recirculation again
    // visibly brings it back.
    ASSERT_TRUE(Detail("pass/recirculation.interpass", 2)->GetBoolValue());
    const bool add = Detail("pass/recirculation.conc.add", 2)->GetBoolValue();
    const bool local = Detail("pass/recirculation.conc.local", 2)->GetBoolValue();
    const bool shown[] = {!add, add, local};
    for (int i = 0; i < 3; ++i) {
        auto* target = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13350 + i));
        ASSERT_NE(target, nullptr) << i;
        EXPECT_FALSE(target->IsEnabled()) << i;
        EXPECT_EQ(target->GetValue(), shown[i]) << i;
    }

    // Pass 1 likewise: its concentrate recirculation goes with the isobaric device.
    auto* recirculation1 = dynamic_cast<wxCheckBox*>(FindById(PassPage(1), 13303));
    ASSERT_NE(recirculation1, nullptr);
    SetChecked(recirculation1, true);
    ASSERT_TRUE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    auto* book1 = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_TRUE(Choose(book1->GetChoiceCtrl(), "Isobaric ERD"));
    EXPECT_FALSE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    EXPECT_FALSE(Detail("pass/recirculation.conc.local", 1)->GetBoolValue());
    EXPECT_FALSE(recirculation1->GetValue());
    EXPECT_FALSE(recirculation1->IsEnabled());
    EXPECT_FALSE(PassField(1, "pass/recirculation.conc.flow")->IsEnabled());
    ExpectNoHandlerErrors();
}

// Pass 2 gives either its own permeate flow or the system permeate flow; a bypass of the pass-1
// permeate above 0.01 m3/h makes it a partial pass with blending and lays its array out anew, and
// a permeate at R x S makes it a full pass again. The concentrate's Mg(OH)2 saturation is shown.
TEST_F(RoPages, PassTwoPermeateOrSystemFlowDecidesThePartialPass)
{
    ASSERT_NE(NewDesign(), nullptr);
    Command(Window(), 6150);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    wxWindow* page = PassPage(2);
    auto* permeateRadio = dynamic_cast<wxRadioButton*>(FindById(page, 13336));
    auto* systemRadio = dynamic_cast<wxRadioButton*>(FindById(page, 13337));
    ASSERT_NE(permeateRadio, nullptr);
    ASSERT_NE(systemRadio, nullptr);
    wxWindow* permeateField = FindById(page, 13341);
    wxWindow* systemField = FindById(page, 13342);
    ASSERT_EQ(permeateField, PassField(2, "pass/flow.perm"));
    ASSERT_EQ(systemField, PassField(2, "pass/flow.total"));
    // The permeate of pass 2 is the given flow at first.
    EXPECT_TRUE(permeateRadio->GetValue());
    EXPECT_TRUE(permeateField->IsEnabled());
    EXPECT_FALSE(systemField->IsEnabled());

    // The saturation row of the concentrate, shown with pH adjustment only.
    wxWindow* saturation = PassField(2, "stream/mgoh2");
    ASSERT_NE(saturation, nullptr);
    EXPECT_FALSE(saturation->IsEnabled());
    bool unitShown = false;
    for (auto* label : FindAll<wxStaticText>(page))
        unitShown = unitShown || label->GetLabel() == "[% Sat.]";
    EXPECT_TRUE(unitShown);
    SetChecked(FindById(page, 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_TRUE(saturation->IsEnabled());
    EXPECT_GE(ModuleProject()->FindDetail("stream/mgoh2", 2, -1, -1, 3)->GetDoubleValue(), 0.0);

    const double supply = ModuleProject()->FindDetail("stream/flow", 1, -1, -1, 5)->GetDoubleValue();
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    ASSERT_GT(supply, 2.0);
    ASSERT_GT(r, 0.0);
    struct Case {
        const char* what;
        bool systemGiven;
        double typed; // m3/h
        bool partial;
        double permeate, bypass; // m3/h, from the hand rule
        const char* history;
    };
    // Permeate P gives the bypass B = S - P / R; a system flow T gives P = T - (T - R S) / (1 - R).
    const double p1 = r * supply - 1.0;
    const auto system = [&](double bypass) { return r * (supply - bypass) + bypass; };
    const auto permeateOf = [&](double total) { return total - (total - r * supply) / (1.0 - r); };
    const double t1 = system(1.0), t2 = system(1.5);
    const Case cases[] = {
        {"permeate 1 m3/h below R x S", false, p1, true, p1, supply - p1 / r, "Pass 2: Restore default array"},
        {"permeate at R x S", false, r * supply, false, r * supply, 0.0, "Pass 2: Restore default array"},
        {"system flow for a bypass of 1 m3/h", true, t1, true, permeateOf(t1), 1.0, "Pass 2: Restore default array"},
        {"system flow for a bypass of 1.5 m3/h", true, t2, true, permeateOf(t2), 1.5,
         "Pass 2: System permeate flow changed"},
        {"system flow at R x S", true, r * supply, false, r * supply, 0.0, "Pass 2: Restore default array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.systemGiven && !systemRadio->GetValue())
            SetChecked(systemRadio, true);
        EXPECT_EQ(Detail("pass/feed.selected", 2)->GetBoolValue(), !c.systemGiven);
        EXPECT_EQ(permeateField->IsEnabled(), !c.systemGiven);
        EXPECT_EQ(systemField->IsEnabled(), c.systemGiven);
        // Four decimals rounded into the field's range (the permeate's upper limit and the system
        // flow's lower limit are R x S): a text beyond a limit by its last digit would be refused.
        const double typed = c.systemGiven ? std::ceil(c.typed * 1e4) / 1e4 : std::floor(c.typed * 1e4) / 1e4;
        TypeAndEnter(c.systemGiven ? systemField : permeateField, wxString::Format("%.4f", typed));
        EXPECT_EQ(Detail("pass/partial", 2)->GetBoolValue(), c.partial);
        EXPECT_EQ(Detail("pass/blending.perm", 2)->GetBoolValue(), c.partial);
        EXPECT_NEAR(Value("pass/blending.perm.flow", 2), c.bypass, 0.01);
        EXPECT_NEAR(Value("pass/flow.perm", 2), c.permeate, 0.01);
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(FindById(page, 13343))->GetValue(), c.partial);
        EXPECT_EQ(HistoryRows(2).back(), c.history);
        if (c.partial)
        {
            EXPECT_GT(Value("pass/flow.total", 2), Value("pass/flow.perm", 2));
        }
    }
    TypeAndEnter(systemField, wxString::Format("%.4f", t1));
    EXPECT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 1.0, 0.01);
    EXPECT_TRUE(Screenshot("design-pass-2-system-flow"));
    ExpectNoHandlerErrors();
}

// A partial pass 2 with or without its bypass mixed into the product: "Permeate blending" is a
// box of its own, usable while the pass is partial; clearing "Partial pass" makes the pass full
// again, fed with all the permeate of pass 1.
TEST_F(RoPages, PartialPassTwoBlendsItsBypassOnlyWhenAsked)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    wxWindow* page = PassPage(2);
    ASSERT_NE(page, nullptr);
    TakeOffLocalRecirculationOfPassTwo();
    auto* partial = dynamic_cast<wxCheckBox*>(FindById(page, 13343));
    auto* blending = dynamic_cast<wxCheckBox*>(FindById(page, 13327));
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(blending, nullptr);
    EXPECT_EQ(blending->GetLabel(), "Permeate blending");
    EXPECT_FALSE(blending->IsEnabled());
    EXPECT_FALSE(partial->IsEnabled());

    const double supply = ModuleProject()->FindDetail("stream/flow", 1, -1, -1, 5)->GetDoubleValue();
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    TypeAndEnter(PassField(2, "pass/flow.perm"), wxString::Format("%.4f", std::floor((r * supply - 1.0) * 1e4) / 1e4));
    ASSERT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    const double bypass = Value("pass/blending.perm.flow", 2);
    EXPECT_GT(bypass, 0.5);
    EXPECT_TRUE(partial->GetValue());
    EXPECT_TRUE(blending->IsEnabled());
    EXPECT_TRUE(blending->GetValue());

    // Without blending the pass stays partial and keeps its bypass.
    SetChecked(blending, false);
    EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
    EXPECT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), bypass, 1e-9);
    EXPECT_TRUE(partial->GetValue());
    EXPECT_FALSE(blending->GetValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Permeate blending");
    SetChecked(blending, true);
    EXPECT_TRUE(Detail("pass/blending.perm", 2)->GetBoolValue());

    // Clearing "Partial pass": a full pass of all the pass-1 permeate.
    SetChecked(partial, false);
    EXPECT_FALSE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
    EXPECT_EQ(Value("pass/blending.perm.flow", 2), 0.0);
    EXPECT_NEAR(Value("pass/flow.feed.stage1", 2), supply, 1e-6);
    EXPECT_NEAR(Value("pass/flow.perm", 2), r * supply, 1e-6);
    EXPECT_FALSE(blending->IsEnabled());
    EXPECT_FALSE(partial->IsEnabled());
    // The full pass is laid out anew for its larger feed.
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Restore default array");
    ExpectNoHandlerErrors();
}

// Pass 2 is held to the catalogue's least permeate flow and to the lead flux of a permeate feed,
// whatever water type pass 1 treats.
TEST_F(RoPages, PassTwoIsHeldToTheLeastPermeateFlowAndThePermeateFlux)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    ASSERT_GT(r, 0.0);
    EXPECT_NEAR(MinimumOf(PassField(2, "pass/flow.perm")), 0.1, 1e-9);
    EXPECT_NEAR(MinimumOf(PassField(2, "pass/flow.feed")), 0.1 / r, 1e-9);
    EXPECT_NEAR(MaximumOf(PassField(2, "pass/flux.perm.avg")), 45.0, 1e-9);
    EXPECT_NEAR(MaximumOf(PassField(1, "pass/flux.perm.avg")), 34.0, 1e-9); // well water
    const double before = Value("pass/flow.perm", 2);
    TypeAndEnter(PassField(2, "pass/flow.perm"), "0.05");
    EXPECT_EQ(Value("pass/flow.perm", 2), before);
    Record().handlerErrors.clear();
}

} // namespace

// The pH target of pass 2 is measured against the raw feed of pass 2 itself: with a split or
// recirculating pass 2 that water is not the permeate of pass 1.
TEST_F(RoPages, PassTwoChoosesItsChemicalAgainstItsOwnRawFeed)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    auto* chemical = dynamic_cast<wxChoice*>(FindById(PassPage(2), 13334));
    ASSERT_NE(chemical, nullptr);
    SetChecked(FindById(PassPage(2), 13344), true);
    // The target is entered before the design writes the streams again.
    Detail("stream/ph", 2, -1, -1, 0)->SetValue(7.0);
    Detail("stream/ph", 1, -1, -1, 5)->SetValue(6.0);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "6.5");
    ASSERT_GT(chemical->GetCount(), 0u);
    EXPECT_EQ(chemical->GetString(0), "HCl");
    EXPECT_EQ(Text("pass/chemical", 2), "HCl");
    EXPECT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    ExpectNoHandlerErrors();
}

// With one stage no booster can stand in front of a later stage: the page is disabled on both
// passes and enabled again with a second stage.
TEST_F(RoPages, TheBoosterPageIsDisabledWithOneStage)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const struct {
        int pass, spin;
    } passes[] = {{1, 13301}, {2, 13326}};
    for (const auto& c : passes) {
        SCOPED_TRACE(c.pass);
        auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(c.pass), "erd"));
        ASSERT_NE(book, nullptr);
        SetSpin(FindById(PassPage(c.pass), c.spin), 1);
        ASSERT_EQ(Detail("pass/stage.count", c.pass)->GetLongValue(), 1);
        EXPECT_FALSE(book->GetPage(1)->IsEnabled());
        EXPECT_TRUE(book->GetPage(2)->IsEnabled());
        SetSpin(FindById(PassPage(c.pass), c.spin), 2);
        EXPECT_TRUE(book->GetPage(1)->IsEnabled());
    }
    ExpectNoHandlerErrors();
}

// A new design gives the first booster, the turbocharger and the isobaric device their default
// values; the second booster keeps the value the data gives it until one is entered.
TEST_F(RoPages, ANewDesignDefaultsTheDeviceValuesButNotTheSecondBooster)
{
    ASSERT_NE(NewDesign(), nullptr);
    EXPECT_GT(Value("pass/erd.bp.pressure", 1), 0.0);
    EXPECT_GT(Value("pass/erd.ht.discharge", 1), 0.0);
    EXPECT_EQ(Value("pass/erd.bp2.pressure", 1), 0.0);
    ExpectNoHandlerErrors();
}

// A stage count changed behind the panel (a default array, an undo) reaches the booster page
// with the next refresh of the pass: with one stage it is disabled.
TEST_F(RoPages, TheBoosterPageFollowsAStageCountChangedBehindThePanel)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    SetSpin(FindById(PassPage(1), 13301), 2);
    ASSERT_TRUE(book->GetPage(1)->IsEnabled());
    Detail("pass/stage.count", 1)->SetValue(1L);
    TypeAndEnter(PassField(1, "pass/temperature"), "21");
    EXPECT_FALSE(book->GetPage(1)->IsEnabled());
    ExpectNoHandlerErrors();
}

// The turbocharger stands where its spin shows it when its page is chosen, also after a stage
// count that dropped it left its stored stage behind the last stage; the spin and the device
// book act only on what is theirs and pass every other event on, on both passes.
TEST_F(RoPages, TheTurbochargerTakesItsSpinsStageAndForeignEventsGoOn)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const struct {
        int pass, stages, turbo;
    } passes[] = {{1, 13301, 13308}, {2, 13326, 13331}};
    for (const auto& c : passes) {
        SCOPED_TRACE(c.pass);
        wxWindow* page = PassPage(c.pass);
        auto* book = dynamic_cast<wxChoicebook*>(FindByName(page, "erd"));
        auto* spin = dynamic_cast<wxSpinCtrl*>(FindById(page, c.turbo));
        ASSERT_NE(book, nullptr);
        ASSERT_NE(spin, nullptr);
        SetSpin(FindById(page, c.stages), 3);
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Hydraulic turbocharger"));
        SetSpin(spin, 3);
        ASSERT_EQ(Detail("pass/erd.ht.stage", c.pass)->GetLongValue(), 3);
        // Two stages leave no stage 3: the device goes, its stored stage stays behind.
        SetSpin(FindById(page, c.stages), 2);
        ASSERT_EQ(Text("pass/erd.type", c.pass), "NO");
        EXPECT_EQ(book->GetSelection(), 0);
        EXPECT_EQ(spin->GetValue(), 2);

        // Not shown, the spin's event is not the panel's: it goes on and changes nothing.
        const long stored = Detail("pass/erd.ht.stage", c.pass)->GetLongValue();
        wxSpinEvent foreign(wxEVT_SPINCTRL, spin->GetId());
        foreign.SetEventObject(spin);
        foreign.SetPosition(1);
        EXPECT_FALSE(spin->GetEventHandler()->ProcessEvent(foreign));
        EXPECT_EQ(Detail("pass/erd.ht.stage", c.pass)->GetLongValue(), stored);
        // Nor is a page the book does not have.
        wxBookCtrlEvent outside(wxEVT_CHOICEBOOK_PAGE_CHANGED, book->GetId(), 5, 0);
        outside.SetEventObject(book);
        EXPECT_FALSE(book->GetEventHandler()->ProcessEvent(outside));
        EXPECT_EQ(Text("pass/erd.type", c.pass), "NO");

        // Chosen again, the turbocharger takes the stage its spin shows, and the panel keeps the
        // page change it acted on.
        wxBookCtrlEvent chosen(wxEVT_CHOICEBOOK_PAGE_CHANGED, book->GetId(), 2, 0);
        chosen.SetEventObject(book);
        book->ChangeSelection(2);
        EXPECT_TRUE(book->GetEventHandler()->ProcessEvent(chosen));
        EXPECT_EQ(Text("pass/erd.type", c.pass), "HT");
        EXPECT_EQ(Detail("pass/erd.ht.stage", c.pass)->GetLongValue(), 2);
        EXPECT_EQ(spin->GetValue(), 2);
        // Shown, the spin's event is the panel's.
        wxSpinEvent own(wxEVT_SPINCTRL, spin->GetId());
        own.SetEventObject(spin);
        spin->SetValue(1);
        own.SetPosition(1);
        EXPECT_TRUE(spin->GetEventHandler()->ProcessEvent(own));
        EXPECT_EQ(Detail("pass/erd.ht.stage", c.pass)->GetLongValue(), 1);
    }
    ExpectNoHandlerErrors();
}

namespace {

using namespace pagetest;
using namespace rotest;

// With permeate throttling on, the stages whose permeate pressure is above 0 are the throttled
// ones and their bits make up the pass's throttled-stage mask; off, no stage is throttled and
// no permeate pressure can be typed.
TEST_F(RoPages, PermeateThrottlingMarksTheStagesWithAPermeatePressure)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetSpin(FindById(PassPage(1), 13301), 3);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    SetChecked(FindById(PassPage(1), 13305), true);
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(Detail("pass/throttling.perm", 1)->GetBoolValue());
    ASSERT_NE(Detail("pass/throttling.stages", 1), nullptr);
    struct Case {
        const char* pressures[3];
        long mask;
    };
    const Case cases[] = {{{"0", "50", "0"}, 2}, {{"50", "0", "50"}, 5}, {{"0", "0", "0"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressures[0]) + " " + c.pressures[1] + " " + c.pressures[2]);
        for (int s = 1; s <= 3; ++s) {
            wxWindow* field = FindById(PassPage(1), 13440 + s);
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->IsEnabled());
            TypeAndEnter(field, c.pressures[s - 1]);
            wxTheApp->ProcessPendingEvents();
        }
        EXPECT_EQ(Detail("pass/throttling.stages", 1)->GetLongValue(), c.mask);
        // The fourth stage is not part of the pass: its field stays closed.
        EXPECT_FALSE(FindById(PassPage(1), 13444)->IsEnabled());
    }
    TypeAndEnter(FindById(PassPage(1), 13442), "50");
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/throttling.stages", 1)->GetLongValue(), 2);
    SetChecked(FindById(PassPage(1), 13305), false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Detail("pass/throttling.stages", 1)->GetLongValue(), 0);
    for (int s = 1; s <= 4; ++s)
        EXPECT_FALSE(FindById(PassPage(1), 13440 + s)->IsEnabled()) << s;
    ExpectNoHandlerErrors();
}

// Enter in the stage-count field takes a whole number, held to the spin's four stages; text that
// is no number changes nothing.
TEST_F(RoPages, StageCountEnterIsHeldToFourStagesAndTextThatIsNoNumberIsIgnored)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* spin = dynamic_cast<wxSpinCtrl*>(FindById(PassPage(1), 13301));
    ASSERT_NE(spin, nullptr);
    const struct {
        const char* typed;
        long stages;
    } cases[] = {{"7", 4}, {"2", 2}, {"three", 2}, {"3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetId());
        enter.SetString(c.typed);
        enter.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(enter);
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), c.stages);
    }
    ExpectNoHandlerErrors();
}

// The second pass switched on and off, and the two element-type radios, each record one label
// whichever way they go.
TEST_F(RoPages, SecondPassAndElementTypeRadiosRecordTheirLabelBothWays)
{
    ASSERT_NE(NewDesign(), nullptr);
    const struct {
        int id;
        bool on;
        const char* label;
    } cases[] = {{13309, true, "Pass 1: Added 2nd pass"},
                 {13309, false, "Pass 1: Added 2nd pass"},
                 {13402, true, "Pass 1: Hybrid design"},
                 {13401, true, "Pass 1: Hybrid design"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = HistoryRows().size();
        SetChecked(FindById(PassPage(1), c.id), c.on);
        wxTheApp->ProcessPendingEvents();
        const std::vector<wxString> rows = HistoryRows();
        ASSERT_EQ(rows.size(), before + 1);
        EXPECT_EQ(rows.back(), c.label);
    }
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    ExpectNoHandlerErrors();
}

// An undo brings the user back to the pass page whose results panel asked for it; a design
// restored with one pass shows pass 1.
TEST_F(RoPages, AnUndoReturnsToThePassPageItWasAskedOn)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "80");
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "71");
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "82");
    const struct {
        int askedOn;      // the pass whose Undo button is clicked
        long passesAfter; // passes of the design restored
        int shownPass;    // the pass page shown afterwards
    } undos[] = {{2, 2, 2}, {1, 2, 1}, {2, 2, 2}, {2, 1, 1}};
    for (const auto& u : undos) {
        SCOPED_TRACE(u.askedOn);
        wxWindow* asking = PassPage(u.askedOn);
        DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(asking)));
        Idle();
        Click(FindById(asking, wxID_UNDO));
        Idle();
        EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), u.passesAfter);
        EXPECT_EQ(DesignBook()->GetSelection(), DesignBook()->FindPage(PassPage(u.shownPass)));
    }
    ExpectNoHandlerErrors();
}

// Each pass's parameter panel routes its controls' events through its own table, in the table's
// order, and binds none of them again at run time (a handler would run twice). The two panels
// give ids 13343 and 13344 to other controls: a booster stage and the second booster on pass 1,
// the partial pass and the pH adjustment on pass 2.
TEST_F(RoPages, ThePassParametersRouteTheirControlEventsThroughTheirOwnTables)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const int check = wxEVT_CHECKBOX, radio = wxEVT_RADIOBUTTON, spin = wxEVT_SPINCTRL, enter = wxEVT_TEXT_ENTER;
    const int book = wxEVT_CHOICEBOOK_PAGE_CHANGED;
    const struct {
        int pass;
        int control; // a control right on the panel
        const char* panelClass;
        std::vector<TableRow> rows;
    } cases[] = {
        {1,
         13309,
         "RODesignParamsPass1",
         {{wxEVT_CHOICE, {13310}, "OnWaterTypeChoice"},
          {spin, {13301}, "OnStageCountSpin"},
          {enter, {13301}, "OnStageCountTextEnter"},
          {radio, {13341, 13342, 13343}, "OnFirstBoosterStageRadio"},
          {check, {13344}, "OnSecondBoosterCheckBox"},
          {radio, {13345, 13346}, "OnSecondBoosterStageRadio"},
          {spin, {13308}, "OnTurbochargerStageSpin"},
          {check, {13302}, "OnPermeateBlendingCheckBox"},
          {check, {13303}, "OnConcentrateRecirculationCheckBox"},
          {check, {13304}, "OnPermeateRecirculationCheckBox"},
          {book, {13306}, "OnErdPageChanged"},
          {check, {13305}, "OnPermeateThrottlingCheckBox"},
          {check, {13309}, "OnAddSecondPassCheckBox"},
          {radio, {13311}, "OnPermeateFlowRadio"},
          {radio, {13312}, "OnFeedFlowRadio"},
          {enter, {13313}, "OnPhTextEnter"},
          {wxEVT_CHOICE, {13314}, "OnChemicalChoice"},
          {check, {13318}, "OnPhAdjustmentCheckBox"}}},
        {2,
         13338,
         "RODesignParamsPass2",
         {{spin, {13326}, "OnStageCountSpin"},
          {enter, {13326}, "OnStageCountTextEnter"},
          {radio, {13361, 13362, 13363}, "OnFirstBoosterStageRadio"},
          {check, {13364}, "OnSecondBoosterCheckBox"},
          {radio, {13365, 13366}, "OnSecondBoosterStageRadio"},
          {spin, {13331}, "OnTurbochargerStageSpin"},
          {check, {13343}, "OnPartialPassCheckBox"},
          {check, {13327}, "OnPermeateBlendingCheckBox"},
          {check, {13328}, "OnConcentrateRecirculationCheckBox"},
          {check, {13350}, "OnRecirculationSubstituteCheckBox"},
          {check, {13351}, "OnRecirculationToPass1CheckBox"},
          {check, {13352}, "OnRecirculationToPass2CheckBox"},
          {book, {13329}, "OnErdPageChanged"},
          {check, {13332}, "OnPermeateThrottlingCheckBox"},
          {check, {13338}, "OnSplitPartialCheckBox"},
          {radio, {13336}, "OnPermeateFlowRadio"},
          {radio, {13337}, "OnSystemPermeateFlowRadio"},
          {enter, {13333}, "OnPhTextEnter"},
          {wxEVT_CHOICE, {13334}, "OnChemicalChoice"},
          {check, {13344}, "OnPhAdjustmentCheckBox"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panelClass);
        wxWindow* control = FindById(PassPage(c.pass), c.control);
        ASSERT_NE(control, nullptr);
        wxWindow* panel = control->GetParent();
        EXPECT_EQ(panel->GetClassInfo()->GetClassName(), wxString(c.panelClass));
        ExpectEventTable(panel, c.rows);
        // Each id of the table names, on this panel, a control that raises the event routed: an
        // id that names another control, or none, leaves that control without its handler.
        for (const TableRow& row : c.rows)
            for (int id : row.ids) {
                SCOPED_TRACE(row.handler);
                wxWindow* target = FindById(panel, id);
                ASSERT_NE(target, nullptr) << id;
                bool raises = false;
                if (row.type == check)
                    raises = dynamic_cast<wxCheckBox*>(target) != nullptr;
                else if (row.type == radio)
                    raises = dynamic_cast<wxRadioButton*>(target) != nullptr;
                else if (row.type == spin)
                    raises = dynamic_cast<wxSpinCtrl*>(target) != nullptr;
                else if (row.type == enter)
                    raises = dynamic_cast<wxSpinCtrl*>(target) != nullptr || dynamic_cast<wxTextCtrl*>(target) != nullptr;
                else if (row.type == book)
                    raises = dynamic_cast<wxChoicebook*>(target) != nullptr;
                else if (row.type == wxEVT_CHOICE)
                    raises = dynamic_cast<wxChoice*>(target) != nullptr;
                EXPECT_TRUE(raises) << id << " is a " << target->GetClassInfo()->GetClassName();
            }
    }
    ExpectNoHandlerErrors();
}

} // namespace
