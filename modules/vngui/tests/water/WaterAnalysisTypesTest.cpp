// The water-analysis panel's kinds of analysis: the inputs each type enables, the short analyses
// and free ions, hydrogen against hydroxide, the default unit, condensate polishing's
// alkalization and dosing, the clipboard and the polarization of a concentrate.
#include "WaterAnalysisPanelFixture.h"

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

using water_panel_test::AllChildren;
using water_panel_test::WaterAnalysisPanelTest;

// The type is written straight into the liquid's detail, which the page does not notice, so
// CheckAnalysisType is called to bring the radio buttons and the enabled state in line with it.
// One page goes through all the cases in order, so each case must also undo what the one before it
// enabled.
TEST_F(WaterAnalysisPanelTest, AnalysisTypeEnablesTheRightInputs)
{
    struct Case {
        const char* type;
        int radio;
        bool tdsField;
        bool condField;
        bool ionInputs;
    };
    // The type is matched with its case: "full" is not FULL. Like the empty text, it must leave
    // the page in the conductivity state, with 11204 ticked, only the conductivity field open and
    // the ion inputs closed.
    const Case cases[] = {{"FULL", 11201, false, false, true},
                          {"SHORT_TDS", 11202, true, false, false},
                          {"SHORT_COND", 11204, false, true, false},
                          {"full", 11204, false, true, false},
                          {"", 11204, false, true, false}};
    MakePage();
    for (const Case& c : cases) {
        project.FindLiquidDetail("liquid/analysis.type", 1)->SetValue(wxString(c.type));
        page->CheckAnalysisType();
        EXPECT_TRUE(Child<wxRadioButton>(c.radio)->GetValue()) << c.type;
        EXPECT_EQ(page->FindWindow(11203)->IsEnabled(), c.tdsField) << c.type;
        EXPECT_EQ(page->FindWindow(11205)->IsEnabled(), c.condField) << c.type;
        EXPECT_EQ(Row("na").input->IsEnabled(), c.ionInputs) << c.type;
        // A cation's input and an anion's unit choice are sampled, so both grids and both kinds of
        // control are covered; 11206, the default-unit button, has to follow them.
        EXPECT_EQ(Row("so4").unit->IsEnabled(), c.ionInputs) << c.type;
        EXPECT_EQ(page->FindWindow(11206)->IsEnabled(), c.ionInputs) << c.type;
    }
}

// The values go in through the fields, so the page itself must re-evaluate the offer after each
// entry. Sodium and chloride alone keep both short analyses open; any other ion tried here closes
// them.
TEST_F(WaterAnalysisPanelTest, ShortAnalysesAreOfferedOnlyForSodiumChlorideWaters)
{
    MakePage();
    TypeAndEnter(Row("na").input, "10");
    TypeAndEnter(Row("cl").input, "10");
    EXPECT_TRUE(page->FindWindow(11202)->IsEnabled());
    EXPECT_TRUE(page->FindWindow(11204)->IsEnabled());
    // Even a trace of 0.01 withdraws the offer, and going back to zero restores it. Silica is zero
    // again before calcium is entered, so calcium alone accounts for the second refusal.
    TypeAndEnter(Row("sio2").input, "0.01");
    EXPECT_FALSE(page->FindWindow(11202)->IsEnabled());
    TypeAndEnter(Row("sio2").input, "0");
    EXPECT_TRUE(page->FindWindow(11202)->IsEnabled());
    TypeAndEnter(Row("ca").input, "1");
    EXPECT_FALSE(page->FindWindow(11204)->IsEnabled());
}

// Walks one page from full to short TDS, to short conductivity and back, checking the stored type
// at each step together with the value that the switch carries over or clears.
TEST_F(WaterAnalysisPanelTest, SwitchingToAShortAnalysisCarriesTheSummaryIntoItsField)
{
    MakePage();
    TypeAndEnter(Row("na").input, "10");
    TypeAndEnter(Row("cl").input, "10");
    // Read before the click, because the expected short value is the summary as it stood under the
    // full analysis.
    const double tds = project.Value("liquid/tds");
    ClickRadio(11202);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_TDS");
    EXPECT_DOUBLE_EQ(project.Value("liquid/tds.short"), tds);
    EXPECT_FALSE(page->IsFullAnalysis());
    EXPECT_FALSE(Row("na").input->IsEnabled());

    // Taken anew here, since the summary now belongs to the short TDS analysis and that is what
    // the next switch has to carry.
    const double cond = project.Value("liquid/cond");
    ClickRadio(11204);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_COND");
    EXPECT_DOUBLE_EQ(project.Value("liquid/cond.short"), cond);

    // Both ions are given non-zero amounts behind the page's back, so the zeros below can only
    // come from the return to the full analysis.
    project.SetIon("h.plus", 0.3);
    project.SetIon("oh.minus", 0.2);
    ClickRadio(11201);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "FULL");
    EXPECT_DOUBLE_EQ(project.Value("liquid/h.plus.meql"), 0.0);
    EXPECT_DOUBLE_EQ(project.Value("liquid/oh.minus.meql"), 0.0);
    EXPECT_DOUBLE_EQ(project.Value("liquid/oh.minus.orig"), 0.0);
    EXPECT_TRUE(Row("na").input->IsEnabled());
}

// A water holding one of the two ions closes the row of the other; with neither present both stay
// open, so the user can start with either. For example, 0.5 of H+ and no OH- leaves only the
// hydrogen row enabled.
TEST_F(WaterAnalysisPanelTest, HydrogenAndHydroxideExcludeEachOther)
{
    MakePage();
    struct Case {
        double h;
        double oh;
        bool hEnabled;
        bool ohEnabled;
    };
    for (const Case& c : {Case{0.5, 0.0, true, false}, Case{0.0, 0.2, false, true}, Case{0.0, 0.0, true, true}}) {
        project.SetIon("h.plus", c.h);
        project.SetIon("oh.minus", c.oh);
        // SetIon changes only the project, so the page has to be told to look again.
        page->EnableInputFields();
        EXPECT_EQ(Row("h.plus").input->IsEnabled(), c.hEnabled) << c.h << " " << c.oh;
        EXPECT_EQ(Row("oh.minus").unit->IsEnabled(), c.ohEnabled) << c.h << " " << c.oh;
    }
    // The same refresh also brings the carbon dioxide check box in line with its stored detail.
    project.FindLiquidDetail("liquid/calculate.co2", 1)->SetValue(true);
    page->EnableInputFields();
    EXPECT_TRUE(Child<wxCheckBox>(11226)->GetValue());
}

TEST_F(WaterAnalysisPanelTest, FreeIonRowsNeedANameAndTheDefaultUnitFollowsSodium)
{
    // Cleared before the page is made, so that the row is built for an ion without a name.
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString());
    MakePage(WaterAnalysisPanel::ExtraIons);
    EXPECT_TRUE(Row("x1").name->IsEnabled());
    EXPECT_FALSE(Row("x1").input->IsEnabled());
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("li"));
    page->CheckAnalysisType();
    EXPECT_TRUE(Row("x1").input->IsEnabled());

    // Sodium's choice is the source for the button, so it is changed first; the click is then sent
    // by hand to the button's handler.
    SelectUnit("na", "mg/l");
    wxCommandEvent click(wxEVT_BUTTON, 11206);
    page->FindWindow(11206)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(project.Text("liquid/ca.unit"), "mg/l");
    EXPECT_EQ(project.Text("liquid/x1.unit"), "meq/l"); // equivalent list lacks mg/l
    EXPECT_EQ(project.Text("liquid/co3.unit"), "meq/l"); // keeps its own
}

// The button takes sodium's unit to the other ions; sodium's own choice is the source, never a
// target. A water whose sodium unit the list does not offer shows no selection there: the other
// ions get meq/l, and sodium keeps the unit the water gives it.
TEST_F(WaterAnalysisPanelTest, TheDefaultUnitLeavesSodiumAsTheWaterHasIt)
{
    project.FindLiquidDetail("liquid/na.unit", 1)->SetValue(wxString("mmol/l"));
    // Calcium starts in a unit other than meq/l, otherwise the fallback would leave no visible
    // change.
    project.FindLiquidDetail("liquid/ca.unit", 1)->SetValue(wxString("mg/l"));
    MakePage();
    ASSERT_EQ(Row("na").unit->GetSelection(), wxNOT_FOUND);
    wxCommandEvent click(wxEVT_BUTTON, 11206);
    page->FindWindow(11206)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(project.Text("liquid/ca.unit"), "meq/l");
    EXPECT_EQ(Row("na").unit->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(project.Text("liquid/na.unit"), "mmol/l");
}

// Uses a project and page of its own, as the fixture's project is not made for the CP module.
// Merely constructing the panel must already have alkalized the water.
TEST_F(WaterAnalysisPanelTest, CondensatePolishingPageAlkalizesWithoutChangingTheCalculationType)
{
    WaterProject cp("CP");
    cp.SetIon("na", 0.01);
    cp.SetIon("cl", 0.01);
    auto* cpPage = new WaterAnalysisPanel(&cp, 1, 0, frame, help);
    EXPECT_NE(cpPage->FindWindow(11207), nullptr);
    const auto& rows = cpPage->GetCationRows();
    for (const auto& r : rows)
        if (r.key == "nh4" || r.key == "h.plus")
        {
            EXPECT_FALSE(r.input->IsEnabled()) << r.key;
        }
    // Building the page normalised the water and recalculated the stored alkalization.
    EXPECT_EQ(cp.Text("liquid/alk.type"), "alk");
    EXPECT_FALSE(cp.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue());
    EXPECT_GT(cp.Value("liquid/alk.ph.ref"), 0.0);
    // Running the initialisation a second time must give the same hydrogen, so repeating it does
    // not add up doses.
    const double h = cp.Value("liquid/h.plus.meql");
    cpPage->InitializeExtended();
    EXPECT_DOUBLE_EQ(cp.Value("liquid/h.plus.meql"), h);
    // The page works on cp, a local of this test, while its parent frame belongs to the fixture,
    // so the page goes first.
    cpPage->Destroy();
}

// A polisher page showing another water than the first doses the water it shows: the water it
// does not show keeps its pH and its automatic balancing.
TEST_F(WaterAnalysisPanelTest, CondensatePolishingPageDosesTheWaterItShows)
{
    WaterProject cp("CP");
    // Both waters start out alike, so a difference afterwards comes from which one the page was
    // given: the constructor's second argument, 0 here.
    for (long liquid : {0L, 1L}) {
        cp.FindLiquidDetail("liquid/balance.auto", liquid)->SetValue(true);
        cp.FindLiquidDetail("liquid/ph", liquid)->SetValue(7.0);
    }
    // The target pH is a detail of the project, not of one liquid, so it does not by itself say
    // which water to dose.
    cp.FindDetail("liquid/alk.ph")->SetValue(9.2);
    auto* cpPage = new WaterAnalysisPanel(&cp, 0, 0, frame, help);
    EXPECT_FALSE(cp.FindLiquidDetail("liquid/balance.auto", 0)->GetBoolValue()) << "the shown water is dosed";
    EXPECT_TRUE(cp.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue()) << "the other water is left alone";
    EXPECT_DOUBLE_EQ(cp.Value("liquid/ph", 1), 7.0);
    cpPage->Destroy();
}

// The short analyses and a free ion named and cleared, all reached through the page's own fields.
TEST_F(WaterAnalysisPanelTest, ShortAnalysesAndFreeIonsAreReachedThroughTheirFields)
{
    project.SetIon("na", 10.0);
    project.SetIon("cl", 10.0);
    MakePage(WaterAnalysisPanel::ExtraIons);
    // The ions were set in the project before the page existed, with no field entry to trigger an
    // update, so it is requested here.
    page->UpdateAnalysis();
    ASSERT_TRUE(Child<wxRadioButton>(11202)->IsEnabled());

    ClickRadio(11202);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_TDS");
    EXPECT_NEAR(project.Value("liquid/tds.short"), project.Value("liquid/tds"), 1e-9);
    EXPECT_FALSE(Row("na").input->IsEnabled());
    // The count is compared before and after, since the typed value must also start a new design
    // calculation, not just be stored.
    const int runs = project.designRuns;
    TypeAndEnter(Child<wxTextCtrl>(11203), "500");
    EXPECT_DOUBLE_EQ(project.Value("liquid/tds.short"), 500.0);
    EXPECT_GT(project.designRuns, runs);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_TDS");

    ClickRadio(11204);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_COND");
    TypeAndEnter(Child<wxTextCtrl>(11205), "1000");
    EXPECT_DOUBLE_EQ(project.Value("liquid/cond.short"), 1000.0);
    EXPECT_TRUE(Child<wxTextCtrl>(11205)->IsEnabled());
    EXPECT_FALSE(Child<wxTextCtrl>(11203)->IsEnabled());

    // Back to the full analysis: a free cation named ammonium converts through its own weight.
    ClickRadio(11201);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "FULL");
    auto* name = Child<wxTextCtrl>(11260);
    ASSERT_NE(name, nullptr);
    // Typed in capitals but looked up below as "nh4", so the name has to be recognised whatever
    // its case.
    TypeAndEnter(name, "NH4");
    TypeAndEnter(Row("x1").input, "18");
    const double meql = project.Value("liquid/x1.meql");
    EXPECT_GT(meql, 0.0);
    // The two stored amounts are checked against each other through ammonium's table entry, so the
    // check does not depend on the unit in which the 18 was entered.
    EXPECT_NEAR(project.Value("liquid/x1.mgl"), IonTable::Instance().MeqlToMgl(meql, "nh4"), 1e-9);
    // Clearing the name clears the ion.
    TypeAndEnter(name, "");
    for (const char* key : {"liquid/x1.orig", "liquid/x1.meql", "liquid/x1.mgl"})
        EXPECT_EQ(project.Value(key), 0.0) << key;
}

// The function solves measured = x * (1.0783 - 0.075 * log10(x)) for x. For a measured 10 it gives
// 9.96601: the logarithm is 0.99852, the factor 1.00341, and their product with x is 10 again. The
// factor falls below one at an x of about 11, so small results lie under the measured value and
// large ones above it.
TEST(WaterAnalysisPolarization, ReversesTheConcentrationEffect)
{
    struct Case {
        double measured, expected;
    };
    for (const Case c : {Case{0.0, 0.0}, Case{1.0, 0.92521}, Case{10.0, 9.96601}, Case{100.0, 108.01605},
                         Case{1000.0, 1179.34697}}) {
        const double x = WaterAnalysisPanel::ReversePolarizationEffect(c.measured);
        EXPECT_NEAR(x, c.expected, 1e-5) << c.measured;
        // Putting the result back into the formula checks the inverse independently of the table.
        // Zero takes the other branch, because log10(0) is minus infinity and would turn the
        // product into NaN.
        EXPECT_NEAR(x * (c.measured > 0.0 ? 1.0783 - 0.075 * std::log10(x) : 0.0), c.measured, 1e-6);
    }
}

// Only the common liquid details travel, free ions included; a module's own detail stays.
TEST_F(WaterAnalysisPanelTest, ClipboardCarriesTheCommonLiquidDetailsAndFreeIons)
{
    // The clipboard is reached through static calls and outlives a test, so it is emptied before
    // the checks that nothing is available.
    WaterClipboard::RemoveLiquid();
    WaterProject target("SD");
    LiquidData* to = target.GetLiquid(1);
    // The same module detail exists in both liquids with different values, 7 here and 99 in the
    // source, so a copy that took it along would show.
    to->GetDetails().AddDetail("liquid/module.own", DetailData("liquid", "module.own", "double", ""));
    to->GetDetails().GetDetail("liquid/module.own")->SetValue(7.0);
    EXPECT_FALSE(WaterClipboard::LiquidAvailable());
    EXPECT_FALSE(WaterClipboard::GetLiquid(to));

    LiquidData* from = project.GetLiquid(1);
    from->GetDetails().AddDetail("liquid/module.own", DetailData("liquid", "module.own", "double", ""));
    from->GetDetails().GetDetail("liquid/module.own")->SetValue(99.0);
    project.SetIon("ca", 2.5);
    project.FindLiquidDetail("liquid/y1.name", 1)->SetValue(wxString("Acetate"));
    project.SetIon("y1", 0.4);
    WaterClipboard::PutLiquid(from);
    ASSERT_TRUE(WaterClipboard::GetLiquid(to));
    EXPECT_DOUBLE_EQ(target.Value("liquid/ca.meql"), 2.5);
    EXPECT_EQ(target.Text("liquid/y1.name"), "Acetate");
    EXPECT_DOUBLE_EQ(target.Value("liquid/y1.orig"), 0.4);
    EXPECT_DOUBLE_EQ(target.Value("liquid/module.own"), 7.0);

    // Putting a null liquid empties the clipboard, which also leaves nothing behind for later
    // tests.
    WaterClipboard::PutLiquid(nullptr);
    EXPECT_FALSE(WaterClipboard::LiquidAvailable());
    EXPECT_FALSE(WaterClipboard::GetLiquid(to));
}


} // namespace
