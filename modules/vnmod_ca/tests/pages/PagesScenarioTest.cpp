// The chlor-alkali pages in a real project window, driven through their controls: a brine
// purification designed from a new project through resin choice, unit system and language
// switches, save and reopen, with a screenshot of every page; the catalogue's limits, typed
// decimals and refused text on every page.
#include "CaPageFixture.h"

namespace
{

TEST_F(CaPages, BrinePurificationDesignedThroughThePagesSurvivesUnitsLanguageAndReopen)
{
    NewProject("CA", "Brine purification");
    ASSERT_NE(Ca(), nullptr);
    EXPECT_EQ(PageNames(), kPages);

    // Saturated brine at 60 degC: 118 g/l sodium, 182 g/l chloride, 4 mg/l calcium, 1 mg/l magnesium.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Enter("Temperature:", "60");
    Enter("pH:", "9.5");
    Enter("Sodium:", "118000");
    Enter("Chloride:", "182000");
    // The cations in a unit of the user's choice: the limits follow the unit (100 mg/l of
    // calcium is 100 000 ppb; more is refused), and the entry is converted.
    auto units = pagetest::FindAll<vtUnitChoice>(CurrentPage());
    ASSERT_GE(units.size(), 4u);
    ASSERT_TRUE(pagetest::Choose(units[0], "ppb"));
    const double calcium = Brine("liquid/ca.mgl");
    Enter("Ca:", "150000");
    pagetest::Idle();
    EXPECT_NEAR(Brine("liquid/ca.mgl"), calcium, 1e-6) << "refused";
    Enter("Ca:", "90000");
    pagetest::Idle();
    EXPECT_NEAR(Brine("liquid/ca.orig"), 90000.0, 1e-6);
    EXPECT_NEAR(Brine("liquid/ca.mgl"), 90.0, 1e-6);
    pagetest::Record().Clear();
    ASSERT_TRUE(pagetest::Choose(units[0], "mg/l"));
    Enter("Ca:", "4");
    Enter("Mg:", "1");
    EXPECT_NEAR(Brine("liquid/ca.mgl"), 4.0, 1e-9);
    // The cation sum: sodium, calcium and magnesium in meq/l.
    EXPECT_NEAR(Brine("liquid/sum.c.meql"), Brine("liquid/na.meql") + 4.0 / 20.04 + 1.0 / 12.153, 1e-3);
    EXPECT_GT(Brine("liquid/na.meql"), 5000.0);
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    // The temperature in another unit: the design takes it in degrees Celsius; an entry below
    // the allowed range (40 degC) is taken and the design holds the brine at its lower end, in
    // the unit chosen.
    ASSERT_GE(units.size(), 5u);
    ASSERT_TRUE(pagetest::Choose(units[4], wxString::FromUTF8("°F")));
    Enter("Temperature:", "140");
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    Enter("Temperature:", "50");
    EXPECT_NEAR(Brine("liquid/temp"), 40.0, 1e-9);
    EXPECT_NEAR(Brine("liquid/temp.orig"), 104.0, 1e-9);
    Enter("Temperature:", "140");
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    Enter("Temperature:", "104");
    EXPECT_NEAR(Brine("liquid/temp"), 40.0, 1e-9);
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_TRUE(pagetest::Choose(units[4], wxString::FromUTF8("°C")));
    Enter("Temperature:", "60");
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    // Mercury counts only once its box is ticked; a value beyond the catalogue's range is taken as
    // the limit (10 mg/l).
    // Each of the six impurities has its box.
    for (const char* key : {"hg", "fe2fe3", "heavymetals", "tss", "cl.free", "h2o2"})
        EXPECT_NE(pagetest::FindByName(CurrentPage(), wxString("liquid/") + key + ".enabled"), nullptr) << key;
    wxWindow* mercury = pagetest::FindByName(CurrentPage(), "liquid/hg");
    ASSERT_NE(mercury, nullptr);
    EXPECT_FALSE(mercury->IsEnabled());
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "liquid/hg.enabled"), true);
    mercury = pagetest::FindByName(CurrentPage(), "liquid/hg");
    ASSERT_NE(mercury, nullptr);
    EXPECT_TRUE(mercury->IsEnabled());
    pagetest::TypeAndEnter(mercury, "25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Brine("liquid/hg"), 10.0);
    EXPECT_TRUE(Ca()->FindLiquidDetail("liquid/hg.enabled", 1)->GetBoolValue());
    pagetest::TypeAndEnter(mercury, "0.01");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Brine("liquid/hg"), 0.01);

    // The brine's viscosity follows from salt and temperature: stiffer than water.
    EXPECT_GT(Number(Field("Viscosity:")), 0.6);
    // A viscosity entered by hand is the one the design uses (the pressure drop scales with it)
    // until the temperature changes; then the brine's own viscosity counts again.
    const double computed = Brine("liquid/viscosity");
    const double drop = Value("filter/dp", 1, 1);
    ASSERT_GT(drop, 0.0);
    Enter("Viscosity:", "1.5");
    EXPECT_DOUBLE_EQ(Brine("liquid/viscosity"), 1.5);
    EXPECT_NEAR(Value("filter/dp", 1, 1), drop * 1.5 / computed, 1e-6 * drop);
    Enter("Temperature:", "61");
    EXPECT_LT(Brine("liquid/viscosity"), computed);
    Enter("Temperature:", "60");
    EXPECT_NEAR(Brine("liquid/viscosity"), computed, 1e-9);
    EXPECT_NEAR(Value("filter/dp", 1, 1), drop, 1e-9 * drop);

    // A measured density typed in is kept and shown; the hardness stays the brine's as analysed
    // (its mg/l), so the cycle does not move with it. 0 clears it again.
    // A blank density stays blank through the calculations.
    EXPECT_EQ(Brine("liquid/density"), 0.0);
    const double cycleCaMg = Value("project/lz.ca.mg");
    ASSERT_GT(cycleCaMg, 0.0);
    Enter("Density:", "1250");
    EXPECT_DOUBLE_EQ(Brine("liquid/density"), 1250.0);
    EXPECT_TRUE(Ca()->FindLiquidDetail("liquid/density.entered", 1)->GetBoolValue());
    EXPECT_NEAR(Value("project/lz.ca.mg"), cycleCaMg, 1e-9 * cycleCaMg);
    EXPECT_TRUE(Screenshot("feed-analysis-density-entered"));
    Enter("Density:", "0");
    EXPECT_FALSE(Ca()->FindLiquidDetail("liquid/density.entered", 1)->GetBoolValue());
    EXPECT_EQ(Brine("liquid/density"), 0.0);
    EXPECT_NEAR(Value("project/lz.ca.mg"), cycleCaMg, 1e-9 * cycleCaMg);

    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // The arrangement's radio buttons stand for the values of the detail; the stored lead/lag
    // shows the first selected, the merry-go-round stores 1 and recalculates.
    auto radios = pagetest::FindAll<VtRadioButtonT<long>>(CurrentPage());
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_TRUE(radios[0]->GetValue());
    EXPECT_FALSE(radios[1]->GetValue());
    pagetest::SetChecked(radios[1], true);
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindDetail("step/filter.config", 1)->GetLongValue(), 1);

    // A new project's pages open in their order.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("Flow rate:", "40");
    Enter("Specific flow rate:", "20");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 40.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);
    EXPECT_NEAR(Number(Field("Resin volume:")), 2000.0, 1e-6);
    const double cycle = Value("project/lz.ca.mg");
    EXPECT_GT(cycle, 50.0);
    EXPECT_NEAR(Number(Field("Cycle time (Ca + Mg):")), cycle, 0.01 * cycle);
    // Bed volumes: the m3 of brine of a cycle over the 2 m3 of resin.
    const double throughput = Value("project/wbrutto.ca.mg");
    EXPECT_NEAR(Value("project/wbrutto.bv.ca.mg"), throughput / 2.0, 1e-9 * throughput);
    // The first of the two throughput rows is the volume (the second, in bed volumes, is read
    // with the page's table of rows).
    EXPECT_NEAR(Number(Field("Throughput per cycle (Ca + Mg):")), throughput, 0.01 * throughput);
    // The load of a cycle in grams: the mg/kg of the brine times its m3.
    EXPECT_EQ(Ca()->FindDetail("compcomp/ilg.ca.mg", 1, 1, 1, 1)->GetUnit(), "g");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[g]"));
    // A result outside its range shows it: a narrow filter runs the brine faster than 30 m/h.
    const wxColour inRange = Field("Cross flow velocity:")->GetBackgroundColour();
    Enter("Inner filter diameter:", "1000");
    EXPECT_GT(Value("filter/v", 1, 1), 30.0);
    EXPECT_EQ(Field("Cross flow velocity:")->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    Enter("Inner filter diameter:", "1600");
    EXPECT_EQ(Field("Cross flow velocity:")->GetBackgroundColour(), inRange);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);
    // Load and capacity of one cycle balance.
    EXPECT_NEAR(Value("compcomp/ilg.ca.mg", 1, 1, 1, 1),
                Value("compcomp/nk.ca.mg", 1, 1, 1, 1) * 2000.0, 1e-3);

    // A capacity entered by hand: editable only while "Manual input" is ticked; the cycle follows it.
    auto* capacityField = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "compcomp/nk.ca.mg"));
    ASSERT_NE(capacityField, nullptr);
    EXPECT_FALSE(capacityField->IsEditable());
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "compcomp/nk.sr"), nullptr); // no strontium in this brine
    const double modelled = Value("compcomp/nk.ca.mg", 1, 1, 1, 1);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "project/nk.ca.mg.manual.overwrite"), true);
    capacityField = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "compcomp/nk.ca.mg"));
    ASSERT_NE(capacityField, nullptr);
    EXPECT_TRUE(capacityField->IsEditable());
    pagetest::TypeAndEnter(capacityField, wxString::Format("%.6f", modelled / 2.0));
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.ca.mg", 1, 1, 1, 1), modelled / 2.0, 1e-5);
    EXPECT_NEAR(Value("project/lz.ca.mg"), cycle / 2.0, 1e-3 * cycle);
    pagetest::TypeAndEnter(capacityField, "-3"); // refused
    EXPECT_NEAR(Value("compcomp/nk.ca.mg", 1, 1, 1, 1), modelled / 2.0, 1e-5);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "project/nk.ca.mg.manual.overwrite"), false);
    EXPECT_NEAR(Value("compcomp/nk.ca.mg", 1, 1, 1, 1), modelled, 1e-9);
    EXPECT_NEAR(Value("project/lz.ca.mg"), cycle, 1e-6 * cycle);

    // Wrong input: text or a negative flow is refused, the flow stays as it was, and the design
    // still calculates.
    for (const char* wrong : {"abc", "-5"})
    {
        pagetest::TypeAndEnter(Field("Flow rate:"), wrong);
        pagetest::Idle();
        EXPECT_GT(Value("project/qbrutto"), 0.0) << wrong;
        EXPECT_TRUE(std::isfinite(Value("project/lz.ca.mg"))) << wrong;
    }
    Enter("Flow rate:", "40");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 40.0);

    // Another resin: the capacities follow the catalogue's models of that resin.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto choices = pagetest::FindAll<wxChoice>(CurrentPage());
    ASSERT_GE(choices.size(), 3u);
    // The resin choice offers the catalogue's weak-acid chelating resins that stand the brine.
    ASSERT_NE(dynamic_cast<vtResinChoice*>(choices[0]), nullptr);
    EXPECT_EQ(choices[0]->GetStrings(), wxArrayString(4, std::array<wxString, 4>{"Chelate AMP 1", "Chelate AMP QKV 1",
                                                                                 "Chelate IDA 1",
                                                                                 "Chelate IDA Unigra 1"}
                                                              .data()));
    const double capacity = Value("compcomp/nk.ca.mg", 1, 1, 1, 1);
    ASSERT_TRUE(pagetest::Choose(choices[0], "Chelate AMP 1"));
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), "Chelate AMP 1");
    EXPECT_NE(Value("compcomp/nk.ca.mg", 1, 1, 1, 1), capacity);
    // The regenerant and the conditioning chemical in their dilution panels, each a single
    // dilution: no progressive switch, no portions and no second dilution on this page.
    auto dilutions = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(dilutions.size(), 2u);
    VtChemicalDiliutionPanel* regeneration = dilutions[0];
    VtChemicalDiliutionPanel* conditioning = dilutions[1];
    for (VtChemicalDiliutionPanel* panel : dilutions)
    {
        EXPECT_EQ(panel->GetProgressiveCheckBox(), nullptr);
        EXPECT_EQ(panel->GetFirstPortionField(), nullptr);
        EXPECT_EQ(panel->GetSecondPortionField(), nullptr);
        EXPECT_FALSE(ShowsLabel(panel, "2. Dilution"));
    }
    auto chemicalChoice = [](wxWindow* panel) {
        auto found = pagetest::FindAll<vtChoice>(panel);
        return found.empty() ? nullptr : found.front();
    };
    ASSERT_NE(chemicalChoice(regeneration), nullptr);
    ASSERT_NE(chemicalChoice(conditioning), nullptr);
    EXPECT_EQ(chemicalChoice(regeneration)->GetStrings(), wxArrayString(1, std::array<wxString, 1>{"HCl"}.data()));
    EXPECT_EQ(chemicalChoice(conditioning)->GetStrings(),
              wxArrayString(2, std::array<wxString, 2>{"KOH", "NaOH"}.data()));
    EXPECT_EQ(chemicalChoice(conditioning)->GetStringSelection(), "NaOH");
    const auto enterIn = [&](wxWindow* panel, const wxString& label, const wxString& text) {
        wxWindow* field = pagetest::FieldAfterLabel(panel, label);
        ASSERT_NE(field, nullptr) << label;
        pagetest::TypeAndEnter(field, text);
        pagetest::Idle();
    };
    // 150 g/l of HCl on 2000 l of resin: 300 kg per regeneration; 100 g/l of caustic: 200 kg.
    enterIn(regeneration, "Specific consumption:", "150");
    EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), 150.0);
    EXPECT_NEAR(Value("stepcomp/rb.ges", 1, -1, -1, 1), 300.0, 1e-9);
    enterIn(conditioning, "Specific consumption:", "100");
    EXPECT_NEAR(Value("stepcomp/cond.rb.ges", 1, -1, -1, 1), 200.0, 1e-9);
    // A weaker first dilution needs more diluted regenerant: Enter designs the plant again.
    const double appliedVolume = Value("stepcomp/vol.a1", 1, -1, -1, 1);
    enterIn(regeneration, "1. Dilution:", "4");
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a1", 1, -1, -1, 1), 4.0);
    EXPECT_GT(Value("stepcomp/vol.a1", 1, -1, -1, 1), appliedVolume);
    enterIn(conditioning, "Temperature (Conditioner):", "45");
    EXPECT_DOUBLE_EQ(Value("stepcomp/cond.temp", 1, -1, -1, 1), 45.0);
    // Another conditioning chemical, chosen in its panel.
    ASSERT_TRUE(pagetest::Choose(chemicalChoice(conditioning), "KOH"));
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindDetail("stepcomp/cond.chemical", 1, -1, -1, 1)->GetStringValue(), "KOH");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-dilution"));
    ASSERT_TRUE(pagetest::Choose(chemicalChoice(conditioning), "NaOH"));
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindDetail("stepcomp/cond.chemical", 1, -1, -1, 1)->GetStringValue(), "NaOH");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // An edit on an earlier page asks for the later ones to be seen again, in order.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    // The shared sequence editor: the project's nine steps; cells are edited, steps are neither
    // added nor removed here.
    auto editors = pagetest::FindAll<RegSeqStepGrid>(CurrentPage());
    ASSERT_EQ(editors.size(), 1u);
    RegSeqStepGrid* grid = editors.front();
    EXPECT_EQ(grid->GetNumberRows(), 9);
    // None of the editor's step buttons is offered, before the edits below and after them.
    const auto stepButtonsStayDisabled = [&] {
        for (int id : {VTRegSeqSubPanel::ID_ADD, VTRegSeqSubPanel::ID_REMOVE, VTRegSeqSubPanel::ID_MOVE_UP,
                       VTRegSeqSubPanel::ID_MOVE_DOWN})
        {
            wxWindow* button = pagetest::FindById(CurrentPage(), id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->IsEnabled()) << id;
        }
    };
    stepButtonsStayDisabled();
    // A rinse entered as velocity and time: its volume follows from the filter area.
    const auto rinse = [&] { return dynamic_cast<IEXProjectData*>(Ca()->GetProjectData())->GetRegSeqSteps()[4]; };
    ASSERT_EQ(rinse().type, "RESEQ_WASH");
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 2, "10"));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(rinse().velocity, 10.0);
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 6, "30"));
    pagetest::Idle();
    EXPECT_NEAR(rinse().volume, 10.0 * Value("filter/fa", 1, 1) * 0.5, 1e-6);
    // Text in a number cell is refused; the step keeps its values.
    pagetest::EditCell(grid, 4, 2, "fast");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(rinse().velocity, 10.0);
    // A row chosen and edited still offers no step to add, remove or move; the nine stay.
    if (auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook")))
        notebook->SetSelection(2);
    grid->SelectRow(4);
    pagetest::Idle();
    stepButtonsStayDisabled();
    EXPECT_EQ(grid->GetNumberRows(), 9);
    EXPECT_TRUE(Screenshot("regeneration-sequence-editor"));
    // The media list follows the sequence: the rinse water counts its new volume.
    auto mediums = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
    ASSERT_EQ(mediums.size(), 1u);
    std::map<std::string, double> sums;
    for (const MediumSumsData& m : dynamic_cast<iex::IEXProject*>(Ca())->GetRegSeqSums(1, 1, 1, 1))
        sums[m.medium.utf8_string()] = m.sum;
    EXPECT_EQ(mediums.front()->GetMediumVolumes(), sums);
    EXPECT_GE(sums["REGSEQ_DEMI_WATER"], rinse().volume);
    if (auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook")))
    {
        ASSERT_EQ(notebook->GetPageCount(), 4u);
        notebook->SetSelection(3);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("regeneration-sequence-mediums"));
        // What the design worked out for the regenerant, read only.
        notebook->SetSelection(0);
        pagetest::Idle();
        EXPECT_NEAR(Number(Field("Amount")), Value("stepcomp/rb1", 1, -1, -1, 1), 0.01);
        EXPECT_TRUE(Screenshot("regeneration-parameters"));
        notebook->SetSelection(2);
    }

    for (const wxString& page : kPages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        EXPECT_TRUE(Screenshot()) << page;
    }

    // The overview draws the lead and lag filters with the design's figures.
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_EQ(pagetest::FindAll<SvgPanel>(CurrentPage()).size(), 1u);
    // A synchronisation of the overview clears the messages of the arrangement, resins, plant
    // design, sequence and overview groups in the project; the feed analysis keeps its own.
    {
        const long stored[] = {Ca()->FindDetail("project/msg.flags.1")->GetLongValue(),
                               Ca()->FindDetail("project/msg.flags.2")->GetLongValue()};
        Ca()->FindDetail("project/msg.flags.1")->SetValue(0xffffffffL);
        Ca()->FindDetail("project/msg.flags.2")->SetValue(0xffffffffL);
        Ca()->LoadMessageFlags();
        const auto overview = pagetest::FindAll<ModulePanelBase>(CurrentPage());
        ASSERT_EQ(overview.size(), 1u);
        // The framework's synchronisation, as an edit on the page would start it.
        struct Synchronize : ModulePanelBase
        {
            static void Run(ModulePanelBase* page) { (page->*(&Synchronize::SynchronizeProject))(true); }
        };
        Synchronize::Run(overview.front());
        const std::vector<long> flags = Ca()->GetMsgsFlags();
        ASSERT_EQ(flags.size(), 2u);
        auto active = [&](int id) { return ((flags[id / 32] >> (id % 32)) & 1L) != 0; };
        // Brine analysis messages stay; 25 arrangement, 26-47 resins and regenerants, 4-6 and
        // 48-56 plant design go.
        for (int id : {0, 1, 2, 3, 7, 8, 15, 24})
            EXPECT_TRUE(active(id)) << id;
        for (int id : {4, 5, 6, 25, 26, 40, 47, 48, 52, 56})
            EXPECT_FALSE(active(id)) << id;
        Ca()->FindDetail("project/msg.flags.1")->SetValue(stored[0]);
        Ca()->FindDetail("project/msg.flags.2")->SetValue(stored[1]);
        Ca()->LoadMessageFlags();
    }

    // What if: the plant design page offers its table of input/result pairs; a cancelled
    // dialog leaves the design as it was.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_TRUE(CurrentPage()->HasWhatIf());
    const double resin = Value("compcomp/vol", 1, 1, 1, 1);
    int whatIfRows = -1;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        const auto grids = pagetest::FindAll<wxGrid>(&dialog);
        if (!grids.empty())
            whatIfRows = grids.front()->GetNumberRows();
        Screenshot(&dialog, "what-if");
        return wxID_CANCEL;
    });
    pagetest::Command(Window(), 6152);
    pagetest::OnModalDialogs({});
    EXPECT_EQ(whatIfRows, 5);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), resin);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_FALSE(CurrentPage()->HasWhatIf());

    // Units: US and back; nothing drifts.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    SwitchUnits("us");
    EXPECT_NEAR(Number(Field("Flow rate:")), 40.0 * 4.402868, 0.5); // gpm
    EXPECT_TRUE(Screenshot("plant-design-us"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[g]")); // the gram stays a gram
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Flow rate:")), 40.0, 1e-6);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 40.0);

    // Language: German and back.
    SwitchLanguage("de_DE");
    EXPECT_NE(Field("Durchfluss:"), nullptr);
    EXPECT_TRUE(Screenshot("plant-design-de"));
    SwitchLanguage("en_GB");
    ASSERT_NE(Field("Flow rate:"), nullptr);

    const double volume = Value("compcomp/vol", 1, 1, 1, 1);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Ca(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_DOUBLE_EQ(Value("stepcomp/rmb", 1, -1, -1, 1), 150.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NEAR(Number(Field("Flow rate:")), 40.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Printed from the window as a user does: the design report, into a file.
    ASSERT_TRUE(Save());
    const fs::path target = PrintReport("report");
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    for (const char* expected : {"Chlor-alkali", "Brine analysis", "Filter design", "Chelate AMP 1", "Regeneration",
                                 "HCl", "NaOH", "Cycle time Ca+Mg"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // A brine without strontium and barium has no cycles or capacities of theirs to print.
    for (const char* absent : {"Cycle time Sr", "Cycle time Ba", "Operating capacity Sr", "Operating capacity Ba"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
}

TEST_F(CaPages, LimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("CA", "Brine changed limits");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Enter("Temperature:", "60");
    Enter("pH:", "9.5");
    Enter("Sodium:", "118000");
    Enter("Chloride:", "182000");
    Enter("Ca:", "4");
    Enter("Mg:", "1");
    // The brine's pH within the catalogue's range, 2 to 12.
    EXPECT_DOUBLE_EQ(MinimumOf(Field("pH:")), 2.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Field("pH:")), 12.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("Flow rate:", "40");
    Enter("Specific flow rate:", "20");
    // Vessels of 400 to 4000 mm and a freeboard of 50 to 200 %, as the catalogue gives them.
    EXPECT_DOUBLE_EQ(MinimumOf(Field("Inner filter diameter:")), 400.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Field("Inner filter diameter:")), 4000.0);
    EXPECT_DOUBLE_EQ(MinimumOf(Field("Freeboard ratio:")), 50.0);
    EXPECT_DOUBLE_EQ(MaximumOf(Field("Freeboard ratio:")), 200.0);
    Enter("Inner filter diameter:", "1600");
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), 1600.0);
    ASSERT_GT(Value("filter/v", 1, 1), 1.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Vessels of 500 to 1000 mm, a cross flow of at most 1 m/h, a pH of at most 9.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "CA",
                                          [](const std::string& name, const std::string&, const std::string&,
                                             const std::string&, Setting& row) {
                                              if (name == "filter.d.init")
                                              {
                                                  row.vminval = 500.0;
                                                  row.vmaxval = 1000.0;
                                              }
                                              else if (name == "v.cross.standardrange")
                                                  row.vmaxval = 1.0;
                                              else if (name == "ph.range")
                                                  row.vmaxval = 9.0;
                                          });
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    // The next calculation takes the new ranges.
    Enter("Specific flow rate:", "21");
    wxWindow* diameter = Field("Inner filter diameter:");
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(diameter), 500.0);
    EXPECT_DOUBLE_EQ(MaximumOf(diameter), 1000.0);
    // The stored 1600 mm is shown as stored, in the above-maximum colour, and flagged.
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1600.0);
    EXPECT_NEAR(Number(diameter), 1600.0, 1e-9);
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Ca()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    // The velocity above its new range: coloured and flagged.
    wxWindow* velocity = Field("Cross flow velocity:");
    ASSERT_NE(velocity, nullptr);
    EXPECT_EQ(velocity->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Ca()->FindDetail("filter/v", 1, 1)->GetRangeFlag(), 1);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // A diameter typed outside is refused, one inside taken.
    pagetest::Record().Clear();
    Enter("Inner filter diameter:", "2000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1600.0);
    pagetest::Record().Clear();
    Enter("Inner filter diameter:", "800");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 800.0);
    EXPECT_EQ(Ca()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 0);
    // In US units the limits in inches: 500 mm = 19.685 in, 1000 mm = 39.370 in.
    SwitchUnits("us");
    EXPECT_NEAR(MinimumOf(Field("Inner filter diameter:")), 19.685, 1e-3);
    EXPECT_NEAR(MaximumOf(Field("Inner filter diameter:")), 39.370, 1e-3);
    SwitchUnits("iso");
    // The stored pH 9.5 lies above the brine's new range.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_DOUBLE_EQ(MaximumOf(Field("pH:")), 9.0);
    EXPECT_EQ(Field("pH:")->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_DOUBLE_EQ(Brine("liquid/ph"), 9.5);
}

// Every chlor-alkali page, and every sub-panel on it, shows its messages in the window's message
// list only: none has a message area of its own. A number typed with decimals is taken with all
// of them and shown so, on every page that takes one; text is refused and changes nothing.
TEST_F(CaPages, TypedDecimalsAreTakenWholeAndNoPageHasAMessageArea)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Decimals", "0.5"));
    for (const wxString& page : kPages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        for (DetailPage* shown : pagetest::FindAll<DetailPage>(CurrentPage()))
            EXPECT_FALSE(shown->HasMessageArea()) << page;
        if (page != "Regeneration sequence")
            continue;
        // The sequence page: its notebook 3 pixels off the left, the sequence editor in its frame
        // style.
        auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
        ASSERT_NE(notebook, nullptr);
        wxSizerItem* item = notebook->GetContainingSizer()->GetItem(notebook);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxEXPAND);
        EXPECT_EQ(item->GetBorder(), 3);
        const auto editors = pagetest::FindAll<VTRegSeqSubPanel>(CurrentPage());
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_TRUE(editors.front()->HasFlag(wxCAPTION));
        EXPECT_TRUE(editors.front()->HasFlag(wxRESIZE_BORDER));
    }

    struct Case
    {
        const char* page;
        const char* label;
        const char* typed;
        double stored;
        std::function<double()> value;
    };
    const Case cases[] = {
        {"Feed analysis", "pH:", "10.5", 10.5, [this] { return Brine("liquid/ph"); }},
        {"Feed analysis", "Temperature:", "60.5", 60.5, [this] { return Brine("liquid/temp.orig"); }},
        {"Feed analysis", "Ca:", "4.25", 4.25, [this] { return Brine("liquid/ca.orig"); }},
        {"Feed analysis", "Sr:", "0.75", 0.75, [this] { return Brine("liquid/sr.orig"); }},
        {"Feed analysis", "Sodium:", "118000.5", 118000.5, [this] { return Brine("liquid/na.orig"); }},
        {"Feed analysis", "Density:", "1195", 1195.0, [this] { return Brine("liquid/density"); }},
        {"Feed analysis", "Viscosity:", "1.45", 1.45, [this] { return Brine("liquid/viscosity"); }},
        {"Plant design", "Flow rate:", "40.5", 40.5, [this] { return Value("project/qbrutto"); }},
        {"Plant design", "Specific flow rate:", "18.5", 18.5, [this] { return Value("project/qbrutto.bv"); }},
        {"Plant design", "Inner filter diameter:", "1650.5", 1650.5, [this] { return Value("filter/d", 1, 1); }},
        {"Plant design", "Freeboard ratio:", "100.5", 100.5,
         [this] { return Value("compartment/h.fb.ratio.in", 1, 1, 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + " " + c.typed);
        // An edit asks for the later pages to be seen again in order.
        for (const wxString& page : kPages)
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            if (page == c.page)
                break;
        }
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(c.value(), c.stored);
        field = Field(c.label);
        ASSERT_NE(field, nullptr);
        EXPECT_DOUBLE_EQ(Number(field), c.stored) << pagetest::Shown(field);
        // Text is refused with a message and the stored value stays.
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "ten");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(c.value(), c.stored);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new brine purification as an engineer starts it: a membrane-cell brine typed on the feed
// page, everything else as a new project has it. The plant the catalogue's defaults give lies
// within the catalogue's own limits: no field of any page is coloured as outside them.
TEST_F(CaPages, AFreshBrineDesignShowsNoFieldOutsideItsLimits)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Fresh brine"));
    for (const wxString& page : kPages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        pagetest::Idle();
        for (const wxString& field : pagetest::FieldsOutsideTheirLimits(CurrentPage()))
            ADD_FAILURE() << page << ": " << field;
    }
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
