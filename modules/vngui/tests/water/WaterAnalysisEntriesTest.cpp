// What the water-analysis panel takes in: ions entered and read back in both locales, refused
// entries, balance and summary, the change notices and events a commit posts, a failing
// handler's log line, and calculated additions flagged rather than clamped.
#include "WaterAnalysisPanelFixture.h"

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

using water_panel_test::AllChildren;
using water_panel_test::WaterAnalysisPanelTest;

TEST_F(WaterAnalysisPanelTest, TemperatureUnitOutsideTheThreeBecomesCelsius)
{
    const wxString degC = wxString::FromUTF8("\xC2\xB0"
                                             "C");
    for (const wxString& stored : {wxString(), wxString("C"), wxString("K")}) {
        project.FindLiquidDetail("liquid/temp.unit", 1)->SetValue(stored);
        project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(stored == "K" ? 298.15 : 25.0);
        MakePage();
        EXPECT_EQ(project.Text("liquid/temp.unit"), stored == "K" ? wxString("K") : degC) << stored;
        page->Destroy();
    }
}

// An ion entered on the page lands in the liquid's details: the value as entered with its
// unit, and the equivalent concentration in the internal unit; the page shows it again.
TEST_F(WaterAnalysisPanelTest, EnteredIonsLandInTheDetailsAndReadBackInBothLocales)
{
    for (const char* locale : {"en_GB.UTF-8", "de_DE.UTF-8"}) {
        watertest::NumericLocale numeric(locale);
        if (!numeric.Ok())
            GTEST_SKIP() << locale << " not installed";
        const bool german = std::string(locale) == "de_DE.UTF-8";
        MakePage();
        SelectUnit("na", "mg/l");
        TypeAndEnter(Row("na").input, german ? "22,999" : "22.999");
        EXPECT_DOUBLE_EQ(project.Value("liquid/na.orig"), 22.999);
        EXPECT_EQ(project.Text("liquid/na.unit"), "mg/l");
        EXPECT_NEAR(project.Value("liquid/na.meql"), 22.999 / 22.99, 1e-9);
        EXPECT_NEAR(project.Value("liquid/na.mgl"), 22.999, 1e-6);
        // meq/l results show five decimals.
        EXPECT_EQ(Row("na").result->GetValue(), german ? "1,00039" : "1.00039")
            << Row("na").result->GetValue();
        EXPECT_TRUE(project.GetChanged());

        TypeAndEnter(Row("cl").input, german ? "2,5" : "2.5");
        EXPECT_DOUBLE_EQ(project.Value("liquid/cl.meql"), 2.5);
        EXPECT_EQ(Row("cl").input->GetValue(), german ? "2,5" : "2.5");
        page->Destroy();
        project.SetIon("na", 0.0);
        project.SetIon("cl", 0.0);
    }
}

TEST_F(WaterAnalysisPanelTest, NegativeAndNonNumericEntriesAreRefused)
{
    MakePage();
    struct Case {
        const char* text;
        double stored;
    };
    // Refused entries keep the value entered before.
    for (const Case& c : {Case{"3", 3.0}, Case{"-5", 3.0}, Case{"4", 4.0}, Case{"abc", 4.0}}) {
        TypeAndEnter(Row("ca").input, c.text);
        EXPECT_DOUBLE_EQ(project.Value("liquid/ca.orig"), c.stored) << c.text;
    }
    // A pH outside the module's pH range (1 to 13 for reverse osmosis) is refused.
    auto* ph = static_cast<wxTextCtrl*>(page->FindWindow(11222));
    ASSERT_NE(ph, nullptr);
    TypeAndEnter(ph, "8");
    EXPECT_DOUBLE_EQ(project.Value("liquid/ph"), 8.0);
    TypeAndEnter(ph, "20");
    EXPECT_DOUBLE_EQ(project.Value("liquid/ph"), 8.0);
    TypeAndEnter(ph, "0.5");
    EXPECT_DOUBLE_EQ(project.Value("liquid/ph"), 8.0);
    TypeAndEnter(ph, "13");
    EXPECT_DOUBLE_EQ(project.Value("liquid/ph"), 13.0);
}

// Letters (pasted: the key filter lets no letter but "e" through) or an emptied ion field are
// refused with the message every number field gives, on Enter and on leaving the field (Tab),
// and the ion keeps its stored value.
TEST_F(WaterAnalysisPanelTest, LettersAndAnEmptyIonFieldAreRefusedAndTheValueKept)
{
    std::vector<wxString> shown;
    gui_utils::SetMessageBoxFunction([&](const wxString& message, const wxString&, long, wxWindow*) {
        shown.push_back(message);
        return wxOK;
    });
    MakePage();
    TypeAndEnter(Row("ca").input, "3");
    ASSERT_DOUBLE_EQ(project.Value("liquid/ca.orig"), 3.0);
    const double meql = project.Value("liquid/ca.meql");
    ASSERT_GT(meql, 0.0);
    for (const char* text : {"abc", "", "  ", "e"}) {
        for (bool byTab : {false, true}) {
            SCOPED_TRACE(std::string("\"") + text + (byTab ? "\" Tab" : "\" Enter"));
            shown.clear();
            wxTextCtrl* field = Row("ca").input;
            if (byTab) {
                field->ChangeValue(text);
                field->MarkDirty();
                wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
                lost.SetEventObject(field);
                field->GetEventHandler()->ProcessEvent(lost);
            } else {
                TypeAndEnter(field, text);
            }
            watertest::Pump();
            EXPECT_DOUBLE_EQ(project.Value("liquid/ca.orig"), 3.0);
            EXPECT_DOUBLE_EQ(project.Value("liquid/ca.meql"), meql);
            EXPECT_EQ(field->GetValue(), "3");
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].Contains("is not a number")) << shown[0];
            EXPECT_TRUE(shown[0].Contains("the field keeps 3")) << shown[0];
        }
    }
    gui_utils::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });
}

TEST_F(WaterAnalysisPanelTest, BalanceAndSummaryFollowTheChemistry)
{
    project.FindLiquidDetail("liquid/balance.auto", 1)->SetValue(true);
    project.FindLiquidDetail("liquid/balance.ph", 1)->SetValue(false);
    MakePage();
    TypeAndEnter(Row("na").input, "10");
    TypeAndEnter(Row("cl").input, "4");
    // The automatic balance adds the missing 6 meq/l of chloride.
    EXPECT_NEAR(project.Value("liquid/cl.plus.meql"), 6.0, 1e-6);
    EXPECT_NEAR(project.Value("liquid/sum.c.meql") + project.Value("liquid/na.plus.meql"),
                project.Value("liquid/sum.a.meql") + project.Value("liquid/cl.plus.meql"), 1e-6);
    const double tds = project.Value("liquid/tds");
    EXPECT_NEAR(tds, 10 * 22.99 + 10 * 35.45, 5.0);
    EXPECT_GT(project.Value("liquid/cond"), 0.0);

    Click(11227, false);
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.ph", 1)->GetBoolValue());
    EXPECT_NEAR(project.Value("liquid/cl.plus.meql"), 0.0, 1e-9);
    EXPECT_LT(project.Value("liquid/tds"), tds);
    EXPECT_FALSE(Child<wxCheckBox>(11228)->IsEnabled());
}

// The page reports to its parent only what changed: a balance box acts on a new state alone and
// then reports the analysis change; Enter on an unchanged short-analysis value reports nothing.
TEST_F(WaterAnalysisPanelTest, OnlyAChangedStateOrValueIsReported)
{
    project.SetIon("na", 10.0);
    project.SetIon("cl", 10.0);
    project.FindLiquidDetail("liquid/balance.auto", 1)->SetValue(false);
    project.FindLiquidDetail("liquid/balance.ph", 1)->SetValue(false);
    MakePage();
    int notices = 0, changes = 0;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++notices; }, 11250);
    frame->Bind(vtCHANGE_EVENT, [&](wxCommandEvent&) { ++changes; });
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i)
            wxTheApp->ProcessPendingEvents();
    };
    const auto counted = [&](auto&& action) {
        settle();
        notices = changes = 0;
        project.SetChanged(false);
        action();
        settle();
        return std::pair{notices, changes};
    };
    using Counts = std::pair<int, int>;
    EXPECT_EQ(counted([&] { Click(11227, false); }), (Counts{0, 0}));
    EXPECT_FALSE(project.GetChanged());
    EXPECT_EQ(counted([&] { Click(11227, true); }), (Counts{1, 1}));
    EXPECT_TRUE(project.GetChanged());
    EXPECT_TRUE(project.FindLiquidDetail("liquid/balance.ph", 1)->GetBoolValue());
    EXPECT_EQ(counted([&] { Click(11228, true); }), (Counts{0, 0}));
    EXPECT_EQ(counted([&] { Click(11228, false); }), (Counts{1, 1}));
    EXPECT_TRUE(project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.ph", 1)->GetBoolValue());
    Click(11228, true);
    // Unticking automatic balancing clears both options, box and liquid alike.
    EXPECT_EQ(counted([&] { Click(11227, false); }), (Counts{1, 1}));
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_FALSE(project.FindLiquidDetail("liquid/balance.ph", 1)->GetBoolValue());
    EXPECT_FALSE(Child<wxCheckBox>(11228)->GetValue());
    // "Calculate CO2" in the state the liquid holds: nothing written, nothing reported.
    const bool co2 = project.FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue();
    EXPECT_EQ(counted([&] { Click(11226, co2); }), (Counts{0, 0}));
    EXPECT_FALSE(project.GetChanged());
    EXPECT_EQ(counted([&] { Click(11226, !co2); }), (Counts{0, 1})) << "changed, but no analysis notice";
    EXPECT_TRUE(project.GetChanged());
    Click(11226, co2);

    page->UpdateAnalysis();
    ClickRadio(11202);
    auto* tds = Child<wxTextCtrl>(11203);
    const wxString shown = tds->GetValue();
    EXPECT_EQ(counted([&] { TypeAndEnter(tds, shown); }), (Counts{0, 0}));
    EXPECT_FALSE(project.GetChanged());
    const auto typed = counted([&] { TypeAndEnter(tds, "500"); });
    EXPECT_EQ(typed.first, 1);
    EXPECT_GE(typed.second, 1);
    EXPECT_DOUBLE_EQ(project.Value("liquid/tds.short"), 500.0);
}

// The analysis-changed notice reaches the embedding window while the handler still runs, with
// the kind of analysis in its extra value. A feed's page marks the blend for mixing once it takes
// an entry; being built, it marks nothing and designs nothing.
TEST_F(WaterAnalysisPanelTest, TheChangeNoticeArrivesAtOnceAndAFeedEntryAsksForTheBlend)
{
    project.SetIon("na", 10.0);
    project.SetIon("cl", 10.0);
    DetailData* blend = project.FindDetail("arrangement/calculate.blend");
    int runs = project.designRuns;
    MakePage();
    EXPECT_FALSE(blend->GetBoolValue());
    EXPECT_EQ(project.designRuns, runs + 1) << "the design follows the analysis as soon as the page exists";
    EXPECT_FALSE(project.designBlended);
    runs = project.designRuns;
    wxTheApp->ProcessPendingEvents();
    std::vector<long> notices;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { notices.push_back(e.GetExtraLong()); }, 11250);

    Click(11227, !project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_EQ(notices, (std::vector<long>{1})) << "counted before any queued event ran";
    TypeAndEnter(Row("na").input, "12");
    EXPECT_EQ(notices, (std::vector<long>{1, 1}));
    EXPECT_TRUE(project.designBlended);
    EXPECT_GT(project.designRuns, runs);
    // Enter on the value as it stands asks for no new blend.
    TypeAndEnter(Row("na").input, Row("na").input->GetValue());
    EXPECT_FALSE(project.designBlended);
    ClickRadio(11202);
    EXPECT_EQ(notices.back(), 0);
    EXPECT_EQ(notices.size(), 3u);
}

// A handler that fails writes its own line to the project's log and is reported as a handler's
// failure; the CO2 calculator's line has a single blank after "in".
TEST_F(WaterAnalysisPanelTest, AFailingHandlerWritesItsLineToTheProjectLog)
{
    struct Recorder : ILogger {
        void Log(const std::string& message, const LogSource&) override { entries.push_back(message); }
        std::vector<std::string> entries;
    } recorder;
    WaterProject logged("RO", LoggerRef(&recorder));
    page = new WaterAnalysisPanel(&logged, 1, 0, frame, help);
    std::vector<wxString> reported;
    gui_utils::SetHandlerErrorReporter([&](const wxString& where, const wxString&) { reported.push_back(where); });
    WaterAnalysisPanel::SetCO2Calculator([](Project*, int, wxWindow*) -> bool { throw std::runtime_error("no CO2"); });
    DetailList& liquid = logged.GetProjectData()->GetLiquid(1)->GetDetails();
    ASSERT_TRUE(liquid.RemoveDetail("liquid/balance.ph"));
    ASSERT_TRUE(liquid.RemoveDetail("liquid/calculate.co2"));
    const auto has = [&](const std::string& prefix) {
        return std::any_of(recorder.entries.begin(), recorder.entries.end(),
                           [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    };
    Click(11228, !Child<wxCheckBox>(11228)->GetValue());
    EXPECT_TRUE(has("Exception in  WaterAnalysisPanel::OnBalancePHClick: "));
    Click(11226, true);
    EXPECT_TRUE(has("Exception in  WaterAnalysisPanel::OnCalculateCO2Click: "));
    wxCommandEvent calculator(wxEVT_BUTTON, 11229);
    page->GetEventHandler()->ProcessEvent(calculator);
    EXPECT_TRUE(has("Exception in WaterAnalysisPanel::OnCO2CalculatorClick: no CO2"));
    ASSERT_TRUE(liquid.RemoveDetail("liquid/ca.unit"));
    wxWindow* unitButton = page->FindWindow(11206);
    ASSERT_NE(unitButton, nullptr);
    wxCommandEvent defaultUnit(wxEVT_BUTTON, 11206);
    defaultUnit.SetEventObject(unitButton);
    unitButton->GetEventHandler()->ProcessEvent(defaultUnit);
    EXPECT_TRUE(has("Exception in  WaterAnalysisPanel::OnDefaultUnitClicked: "));
    EXPECT_EQ(reported.size(), 4u);
    gui_utils::SetHandlerErrorReporter({});
    WaterAnalysisPanel::SetCO2Calculator({});
    page->Destroy();
    page = nullptr;
}

// An ion the liquid lacks a detail of is not normalised as if nothing had happened: the failure
// is written to the project's log under the operation's name and reaches the caller.
TEST_F(WaterAnalysisPanelTest, NormalisingAnIonWithoutItsDetailsLogsAndPassesTheFailureOn)
{
    struct Recorder : ILogger {
        void Log(const std::string& message, const LogSource&) override { entries.push_back(message); }
        std::vector<std::string> entries;
    } recorder;
    WaterProject logged("RO", LoggerRef(&recorder));
    page = new WaterAnalysisPanel(&logged, 1, WaterAnalysisPanel::ExtraIons, frame, help);
    ASSERT_TRUE(logged.GetProjectData()->GetLiquid(1)->GetDetails().RemoveDetail("liquid/y2.unit"));
    recorder.entries.clear();
    EXPECT_THROW(page->NormalizeIon("y2", false), std::exception);
    // One line of the operation's, after the lookup's own.
    EXPECT_EQ(std::count_if(recorder.entries.begin(), recorder.entries.end(),
                            [](const std::string& e) {
                                return e == "Exception in  WaterAnalysisPanel::NormalizeIon: Detail not found: "
                                            "liquid/y2.unit";
                            }),
              1);
    page->Destroy();
    page = nullptr;
}

// A commit of the page posts one change event with id -1: every click of the default-unit
// button (also one that changes no unit), and a free ion's name cleared while the liquid still
// holds it (a commit that changes a value, which had posted a second one).
// A commit posts one change event and leaves the step's status alone: the project window
// resets the later pages, and the status a commit reached must not depend on how the water was
// changed (Enter in a field sets none either).
TEST_F(WaterAnalysisPanelTest, EachCommitPostsOneChangeEventAndKeepsTheStatus)
{
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("li"));
    project.FindLiquidDetail("liquid/x1.orig", 1)->SetValue(2.0);
    MakePage(WaterAnalysisPanel::ExtraIons);
    project.SetStatus(4);
    std::vector<int> ids;
    frame->Bind(vtCHANGE_EVENT, [&](wxCommandEvent& e) { ids.push_back(e.GetId()); });
    const auto commit = [&](auto&& action) {
        wxTheApp->ProcessPendingEvents();
        ids.clear();
        action();
        for (int i = 0; i < 3; ++i)
            wxTheApp->ProcessPendingEvents();
        return ids;
    };
    const auto clickDefaultUnit = [&] {
        wxCommandEvent click(wxEVT_BUTTON, 11206);
        page->FindWindow(11206)->GetEventHandler()->ProcessEvent(click);
    };
    SelectUnit("na", "mg/l");
    EXPECT_EQ(commit(clickDefaultUnit), std::vector<int>{-1}) << "units changed";
    EXPECT_EQ(project.GetStatus(), 4) << "units changed";
    EXPECT_EQ(commit(clickDefaultUnit), std::vector<int>{-1}) << "no unit changed";
    wxTextCtrl* name = Row("x1").name;
    EXPECT_EQ(commit([&] {
                  // Cleared while the liquid still holds the name: the row's next update
                  // takes it in at once.
                  name->ChangeValue(wxString());
                  name->MarkDirty();
                  wxUpdateUIEvent update(Row("x1").input->GetId());
                  update.SetEventObject(Row("x1").input);
                  page->GetEventHandler()->ProcessEvent(update);
              }),
              std::vector<int>{-1})
        << "cleared name";
    EXPECT_EQ(project.Text("liquid/x1.name"), "");
    EXPECT_EQ(project.GetStatus(), 4) << "cleared name";
}

// A name event of a free-ion row takes the name in only when the user cleared it: a name still
// there, or a field emptied by the program, leaves the liquid alone; a cleared one empties the
// stored name and sets the row's value to 0.
TEST_F(WaterAnalysisPanelTest, ANameEventTakesInOnlyANameTheUserCleared)
{
    struct Case {
        const char* typed;
        bool byUser;
        const char* storedName;
        double storedValue;
    } cases[] = {
        {"li", true, "li", 2.0},
        {"", false, "li", 2.0},
        {"  ", true, "", 0.0},
        {"", true, "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"" + (c.byUser ? " typed" : " set"));
        project.FindLiquidDetail("liquid/y2.name", 1)->SetValue(wxString("li"));
        project.FindLiquidDetail("liquid/y2.orig", 1)->SetValue(2.0);
        if (page)
            page->Destroy();
        MakePage(WaterAnalysisPanel::ExtraIons);
        wxTextCtrl* name = Row("y2").name;
        name->ChangeValue(c.typed);
        if (c.byUser)
            name->MarkDirty();
        wxCommandEvent event(wxEVT_TEXT, Row("y2").unit->GetId());
        page->OnNameChange(event);
        wxString stored = project.Text("liquid/y2.name");
        EXPECT_EQ(stored.Trim(), c.storedName);
        EXPECT_DOUBLE_EQ(project.Value("liquid/y2.orig"), c.storedValue);
    }
}

// Calculated values outside their limits keep their value and are flagged, never clamped.
TEST_F(WaterAnalysisPanelTest, BalanceAdditionsAreFlaggedNotClamped)
{
    project.SetIon("na", 1.0);
    project.SetIon("cl", 1.5);
    MakePage();
    page->UpdateAnalysis();
    const double added = project.Value("liquid/na.plus.meql");
    ASSERT_GT(added, 0.0);
    EXPECT_EQ(project.FindLiquidDetail("liquid/na.plus.meql", 1)->GetRangeFlag(), 1);
    EXPECT_EQ(project.FindLiquidDetail("liquid/cl.plus.meql", 1)->GetRangeFlag(), 0);
}


} // namespace
