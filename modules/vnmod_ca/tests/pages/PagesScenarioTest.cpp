// The chlor-alkali pages in a real project window, driven through their controls: a brine
// purification designed from a new project, wrong input, resin choice, unit system and
// language switches, save and reopen, and a screenshot of every page.
#include "CaPageFixture.h"

namespace
{


// The plant design page: an Enter in a field as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(CaPages, PlantDesignCalculatesOnlyWhatAnEnterChanged)
{
    ASSERT_NE(OpenSample("CA"), 0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Case
    {
        const char* label;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"Flow rate:", 2.0}, Case{"Inner filter diameter:", 50.0}})
    {
        SCOPED_TRACE(c.label);
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        DetailData* result = Ca()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The brine analysis: the cations on the left and the other figures on the right, parted by a
// vertical line below a horizontal one, under a bold "Others" heading; two significant digits in
// fields 63 pixels wide, each impurity with its enabling box; the cation sum a validated
// read-only field of four significant digits.
TEST_F(CaPages, BrineAnalysisRowsAndTheirForm)
{
    NewProject("CA", "Brine form");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    // A brine with a cation, so that the page can be left and shown again.
    Enter("Ca:", "4");
    wxWindow* page = CurrentPage();
    EXPECT_EQ(pagetest::FindByLabel(page, "Hardness and trace cations"), nullptr);
    auto lines = pagetest::FindAll<wxStaticLine>(page);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0]->IsVertical(), lines[1]->IsVertical());
    auto* others = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(page, "Others"));
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(others->GetId(), 5105);

    // The design works out density and viscosity itself: their shown digits are not looked at.
    struct Row
    {
        const char* label;
        const char* key;
        bool enabling;
        bool designed = false;
    };
    for (const Row& r : {Row{"pH:", "liquid/ph", false}, Row{"Density:", "liquid/density", false, true},
                         Row{"Viscosity:", "liquid/viscosity", false, true}, Row{"Hg:", "liquid/hg", true},
                         Row{"Fe(II)/Fe(III):", "liquid/fe2fe3", true}, Row{"Heavy metals:", "liquid/heavymetals", true},
                         Row{"TSS:", "liquid/tss", true}, Row{"Free chlorine:", "liquid/cl.free", true},
                         Row{"H2O2:", "liquid/h2o2", true}})
    {
        SCOPED_TRACE(r.label);
        auto* field = dynamic_cast<wxTextCtrl*>(Field(r.label));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSize().x, field->FromDIP(63));
        if (r.designed)
            continue;
        Ca()->FindLiquidDetail(r.key, 1)->SetValue(1.23456);
        if (r.enabling)
        {
            auto* box = dynamic_cast<VtEnablingGroup*>(pagetest::FindByName(page, wxString(r.key) + ".enabled"));
            ASSERT_NE(box, nullptr);
            pagetest::SetChecked(box, true);
            EXPECT_TRUE(field->IsEnabled());
            EXPECT_TRUE(Ca()->FindLiquidDetail(wxString(r.key) + ".enabled", 1)->GetBoolValue());
            pagetest::SetChecked(box, false);
            EXPECT_FALSE(field->IsEnabled());
            EXPECT_FALSE(Ca()->FindLiquidDetail(wxString(r.key) + ".enabled", 1)->GetBoolValue());
        }
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        page = CurrentPage();
        // Three significant digits on every row, so that 10.5 or 1.45 is shown as typed.
        EXPECT_EQ(pagetest::Shown(Field(r.label)), "1.23");
    }
    // A density below its floor is taken as the floor; a large one as typed.
    Enter("Density:", "-1");
    EXPECT_DOUBLE_EQ(Brine("liquid/density"), 0.0);
    Enter("Density:", "2000");
    EXPECT_DOUBLE_EQ(Brine("liquid/density"), 2000.0);
    Enter("Density:", "0");

    auto* sum = dynamic_cast<VtValidatedDoubleTextCtrl*>(pagetest::FindByName(page, "liquid/sum.c.meql"));
    ASSERT_NE(sum, nullptr);
    EXPECT_FALSE(sum->IsEditable());
    EXPECT_EQ(sum->GetSize().x, sum->FromDIP(63));
    pagetest::Idle();
    const double total = Brine("liquid/sum.c.meql");
    ASSERT_GT(total, 0.0);
    EXPECT_NEAR(pagetest::ShownNumber(sum), total, total * 5e-4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The brine analysis shows a normalised brine whenever it opens: a cation stored since the last
// calculation is in the sum at once, and opening changes nothing the user has to save.
TEST_F(CaPages, BrineAnalysisOpensOnANormalisedBrine)
{
    NewProject("CA", "Brine opened");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Enter("Ca:", "4");
    const double before = Brine("liquid/sum.c.meql");
    ASSERT_GT(before, 0.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // 12.153 mg/l of magnesium is 1 meq/l.
    Ca()->FindLiquidDetail("liquid/mg.unit", 1)->SetValue(wxString("mg/l"));
    Ca()->FindLiquidDetail("liquid/mg.orig", 1)->SetValue(12.153);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_NEAR(Brine("liquid/mg.meql"), 1.0, 1e-3);
    EXPECT_NEAR(Brine("liquid/sum.c.meql"), before + 1.0, 1e-3);
    auto* sum = dynamic_cast<VtValidatedDoubleTextCtrl*>(pagetest::FindByName(CurrentPage(), "liquid/sum.c.meql"));
    ASSERT_NE(sum, nullptr);
    EXPECT_NEAR(pagetest::ShownNumber(sum), Brine("liquid/sum.c.meql"), Brine("liquid/sum.c.meql") * 5e-4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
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
    // the allowed range (40 degC) is refused.
    ASSERT_GE(units.size(), 5u);
    ASSERT_TRUE(pagetest::Choose(units[4], wxString::FromUTF8("°F")));
    Enter("Temperature:", "140");
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    Enter("Temperature:", "50");
    EXPECT_NEAR(Brine("liquid/temp"), 60.0, 1e-9);
    EXPECT_NEAR(Brine("liquid/temp.orig"), 140.0, 1e-9);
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
    const fs::path folder = pagetest::ArtifactFolder("vnmod_ca");
    fs::create_directories(folder);
    const fs::path target = folder / "report.pdf";
    fs::remove(target);
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_OK; });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO; // do not open the PDF
    pagetest::Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    pagetest::OnModalDialogs({});
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    for (const char* expected : {"Chlor-alkali", "Brine analysis", "Filter design", "Chelate AMP 1", "Regeneration",
                                 "HCl", "NaOH", "Cycle time Ca+Mg"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // A brine without strontium and barium has no cycles or capacities of theirs to print.
    for (const char* absent : {"Cycle time Sr", "Cycle time Ba", "Operating capacity Sr", "Operating capacity Ba"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render =
        "pdftoppm -r 70 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
}

// A brine without cations keeps the user on the feed page. The feed's description (name, brine
// type, plant, comment) and the cation units set at once from calcium's: each is the user's
// change, is stored and comes back on reopening.
TEST_F(CaPages, FeedDescriptionAndUnitsAreKeptAndACationIsNeededToGoOn)
{
    NewProject("CA", "Brine description");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    // The description and the analysis stand on the page's single notebook tab "Feed".
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        ASSERT_EQ(books.front()->GetPageCount(), 1u);
        EXPECT_EQ(books.front()->GetPageText(0), "Feed");
        EXPECT_NE(pagetest::FindById(books.front()->GetPage(0), 6101), nullptr);
        EXPECT_NE(pagetest::FindByName(books.front()->GetPage(0), "liquid/hg"), nullptr);
    }
    // Without any cation the design has nothing to work on: the next page is refused with the
    // reason, said once for the one attempt.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Feed analysis");
    const auto told = std::count_if(pagetest::Record().messages.begin(), pagetest::Record().messages.end(),
                                    [](const wxString& m) { return m.Contains("No ion concentrations were entered."); });
    EXPECT_EQ(told, 1) << pagetest::Record().messages.size() << " messages";
    const auto text = [&](const char* key) { return Ca()->FindLiquidDetail(key, 1)->GetValueAsString(); };
    ASSERT_TRUE(Save());

    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 6101), "North cell room");
    pagetest::Idle();
    EXPECT_EQ(text("liquid/source"), "North cell room");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 6100), "Brine for diaphragm cells"));
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindLiquidDetail("liquid/type", 1)->GetLongValue(), 2);
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 6103), "Plant 2");
    pagetest::Idle();
    EXPECT_EQ(text("liquid/place"), "Plant 2");

    // A comment alone is a change the project must not forget on closing.
    ASSERT_TRUE(Save());
    pagetest::OnModalDialogs([](wxDialog& dialog) {
        auto* comments = dynamic_cast<CommentEntryDialog*>(&dialog);
        if (!comments)
            return static_cast<int>(wxID_CANCEL);
        comments->GetTextField()->ChangeValue("sampled after the resaturator");
        comments->TransferDataFromWindow();
        return static_cast<int>(wxID_OK);
    });
    pagetest::Click(pagetest::FindById(CurrentPage(), 6104));
    pagetest::OnModalDialogs({});
    pagetest::Idle();
    EXPECT_EQ(text("liquid/comments"), "sampled after the resaturator");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // The button beside "Unit" gives magnesium, strontium and barium the unit of calcium, while
    // the brine has no dissolved solids yet.
    auto units = pagetest::FindAll<vtUnitChoice>(CurrentPage());
    ASSERT_GE(units.size(), 4u);
    ASSERT_TRUE(pagetest::Choose(units[0], "ppb"));
    pagetest::Idle();
    auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "default unit"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Brine("liquid/tds"), 0.0);
    EXPECT_TRUE(button->IsEnabled());
    pagetest::Click(button);
    pagetest::Idle();
    for (const char* key : {"liquid/ca.unit", "liquid/mg.unit", "liquid/sr.unit", "liquid/ba.unit"})
        EXPECT_EQ(text(key), "ppb") << key;
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The calculation stores the completed brine with its solids: from then on the units stay as
    // set one by one. The typed value and its unit are kept.
    Enter("Ca:", "4000");
    // Saving moves the focus out of the field just entered; the entry is not handed in again.
    ASSERT_TRUE(Save());
    EXPECT_NEAR(Brine("liquid/ca.mgl"), 4.0, 1e-9);
    EXPECT_GT(Brine("liquid/tds"), 0.0);
    EXPECT_DOUBLE_EQ(Brine("liquid/ca.orig"), 4000.0);
    EXPECT_EQ(text("liquid/ca.unit"), "ppb");
    button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "default unit"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_TRUE(Screenshot("feed-analysis-description"));
    SwitchLanguage("de_DE");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Kationen"), nullptr);
    // The cation sum as the other fields show numbers, with the German decimal comma.
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "liquid/sum.c.meql")), "0,1996");
    EXPECT_TRUE(Screenshot("feed-analysis-de"));
    SwitchLanguage("en_GB");


    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Ca(), nullptr);
    EXPECT_EQ(text("liquid/source"), "North cell room");
    EXPECT_EQ(Ca()->FindLiquidDetail("liquid/type", 1)->GetLongValue(), 2);
    EXPECT_EQ(text("liquid/place"), "Plant 2");
    EXPECT_EQ(text("liquid/comments"), "sampled after the resaturator");
    EXPECT_EQ(text("liquid/mg.unit"), "ppb");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 6101)), "North cell room");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 6103)), "Plant 2");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Progressive regeneration switched on and off on the resins page: the portions and the second
// dilution follow, the second injection of the sequence opens and closes, and the regeneration
// parameters show the second dilution. The end points stand against their permissible limits,
// and a sequence entry recalculates the totals of the used media.
TEST_F(CaPages, ProgressiveRegenerationEndPointsAndSequenceTotalsFollowTheUser)
{
    NewProject("CA", "Progressive regeneration");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    Enter("Temperature:", "60");
    Enter("Sodium:", "118000");
    Enter("Chloride:", "182000");
    Enter("Ca:", "4");
    Enter("Mg:", "1");
    Enter("Sr:", "2");
    ASSERT_GT(Brine("liquid/sr.meql"), 0.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // The process of the step comes from the catalogue, the stored one selected; the one resin
    // type is shown selected.
    auto* process = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "step/process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetCount(), 1u);
    EXPECT_EQ(process->GetSelection(), 0);
    ASSERT_TRUE(pagetest::Choose(process, process->GetString(0)));
    EXPECT_EQ(Ca()->FindDetail("step/process", 1)->GetStringValue(), "CA");
    auto* wac = dynamic_cast<wxRadioButton*>(pagetest::FindById(CurrentPage(), 6101));
    ASSERT_NE(wac, nullptr);
    EXPECT_TRUE(wac->GetValue());
    EXPECT_EQ(wac->GetLabel(), "WAC");
    // A translatable button of the page, relabelled with the page's other texts.
    EXPECT_NE(dynamic_cast<VtRadioButton*>(wac), nullptr);
    // The process choice is bound to the step's process itself; the controls of both boxes
    // belong to the page, not to the boxes' frames.
    EXPECT_NE((dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(process)), nullptr);
    auto pages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(pages.size(), 1u);
    std::vector<wxWindow*> owned = {wac, process};
    for (auto* button : pagetest::FindAll<wxBitmapButton>(pages.front()))
        owned.push_back(button);
    for (auto* line : pagetest::FindAll<wxStaticLine>(pages.front()))
        owned.push_back(line);
    for (auto* radio : pagetest::FindAll<VtRadioButtonT<long>>(pages.front()))
        owned.push_back(radio);
    EXPECT_EQ(owned.size(), 6u);
    for (wxWindow* w : owned)
        EXPECT_EQ(w->GetParent(), pages.front()) << w->GetName();
    EXPECT_TRUE(Screenshot("arrangement"));
    // A stored process the catalogue does not offer shows no selection; picking the offered one
    // stores it and recalculates the project.
    Ca()->FindDetail("step/process", 1)->SetValue(wxString("XX"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    process = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "step/process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetSelection(), wxNOT_FOUND);
    Ca()->ResetChanged();
    ASSERT_TRUE(pagetest::Choose(process, 0));
    EXPECT_EQ(Ca()->FindDetail("step/process", 1)->GetStringValue(), "CA");
    EXPECT_TRUE(Ca()->GetChanged());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    // 40 m3/h at 20 BV/h: 2000 l of resin.
    Enter("Flow rate:", "40");
    Enter("Specific flow rate:", "20");
    ASSERT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 2000.0);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // End point of calcium plus magnesium: the catalogue allows 10 to 50 ppb and starts at 20.
    wxWindow* limit = pagetest::FindByName(CurrentPage(), "step/wqcamg.info");
    wxWindow* requested = pagetest::FindByName(CurrentPage(), "step/wqcamg");
    ASSERT_NE(limit, nullptr);
    ASSERT_NE(requested, nullptr);
    EXPECT_NEAR(Number(limit), 10.0, 1e-9);
    EXPECT_NEAR(Number(requested), 20.0, 1e-9);
    // Strontium in this brine, no barium: a row for strontium (10 to 500 ppb, starting at 50),
    // none for barium.
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "step/wqsr.info")), 10.0, 1e-9);
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "step/wqsr")), 50.0, 1e-9);
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "step/wqba"), nullptr);
    std::vector<VtBitmapButton*> adopt;
    for (VtBitmapButton* button : pagetest::FindAll<VtBitmapButton>(CurrentPage()))
        if (button->GetToolTipText() == "Adopt permissible limit")
            adopt.push_back(button);
    ASSERT_EQ(adopt.size(), 2u);
    EXPECT_EQ(adopt[0]->GetName(), "ok"); // 20 against 10
    EXPECT_EQ(adopt[1]->GetName(), "ok"); // 50 against 10
    // Within 1 % above the limit needs attention; further above is fine.
    pagetest::TypeAndEnter(requested, "10.05");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 10.05);
    EXPECT_EQ(adopt[0]->GetName(), "attention");
    pagetest::TypeAndEnter(requested, "10.2");
    pagetest::Idle();
    EXPECT_EQ(adopt[0]->GetName(), "ok");
    // Below the limit is not taken: the field holds the limit.
    pagetest::TypeAndEnter(requested, "3");
    pagetest::Idle();
    EXPECT_GE(Value("step/wqcamg", 1), 10.0);
    pagetest::TypeAndEnter(requested, "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 30.0);
    const double cycleAt30 = Value("project/lz.ca.mg");
    // "Adopt" takes the limit itself and designs again.
    pagetest::Click(adopt[0]);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqcamg", 1), 10.0);
    EXPECT_NEAR(Number(requested), 10.0, 1e-9);
    EXPECT_EQ(adopt[0]->GetName(), "attention");
    EXPECT_TRUE(std::isfinite(Value("project/lz.ca.mg")));
    EXPECT_TRUE(std::isfinite(cycleAt30));
    // Product information asks first; No sends the user nowhere.
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(pagetest::FindByName(CurrentPage(), "product information"));
    pagetest::Idle();
    bool asked = false;
    for (const wxString& message : pagetest::Record().messages)
        asked = asked || message.Contains("Do you want to open the Prodivo window?");
    EXPECT_TRUE(asked);
    pagetest::Record().answer = wxYES;

    // Progressive regeneration: 150 g/l of HCl on 2000 l is 300 kg; 60 % of it in the first
    // dilution (180 kg), 40 % in the second (120 kg) at 7 %.
    auto dilutions = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(dilutions.size(), 2u);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(dilutions[0], "Specific consumption:"), "150");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rb.ges", 1, -1, -1, 1), 300.0, 1e-9);
    const auto regenerationSteps = [&] { return dynamic_cast<IEXProjectData*>(Ca()->GetProjectData())->GetRegSeqSteps(); };
    ASSERT_EQ(regenerationSteps()[3].type, "REGSEQ_REGEN_2");
    EXPECT_FALSE(regenerationSteps()[3].active);
    // Progressive regeneration as a stored project holds it (no chlor-alkali page switches it):
    // the resins page keeps one dilution, the design splits the regenerant.
    Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(true);
    Ca()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 1)->SetValue(60.0);
    Ca()->FindDetail("stepcomp/konz.a2", 1, -1, -1, 1)->SetValue(7.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    dilutions = pagetest::FindAll<VtChemicalDiliutionPanel>(CurrentPage());
    ASSERT_EQ(dilutions.size(), 2u);
    EXPECT_EQ(dilutions[0]->GetProgressiveCheckBox(), nullptr);
    EXPECT_FALSE(ShowsLabel(dilutions[0], "2. Dilution"));
    EXPECT_TRUE(regenerationSteps()[3].active);
    EXPECT_DOUBLE_EQ(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 40.0);
    EXPECT_NEAR(Value("stepcomp/rb1", 1, -1, -1, 1), 180.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/rb2", 1, -1, -1, 1), 120.0, 1e-9);
    EXPECT_GT(Value("stepcomp/vol.a2", 1, -1, -1, 1), 0.0);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive"));
    ExpectDilutionBoxesSideBySide("Regeneration parameters", "Conditioning parameters");
    // The lower boxes, scrolled to.
    if (auto* frame = dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(CurrentPage(), "resins and regenerants")))
    {
        frame->Scroll(0, frame->GetVirtualSize().y);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("resins-and-regenerants-lower"));
        frame->Scroll(0, 0);
    }

    // The sequence: the second injection is open for entries and carries the second dilution's
    // volume; the regeneration parameters show both dilutions. An edit on the resins page asks
    // for the plant design to be seen again first.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(Ca()->GetStatus(), 4);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    // The sequence stands for the project's status 6, reached by opening it.
    EXPECT_EQ(Ca()->GetStatus(), 6);
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "1.Dilution"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "2.Dilution"));
    EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "stepcomp/rb2")), 120.0, 1e-9);
    auto grids = pagetest::FindAll<RegSeqStepGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    RegSeqStepGrid* grid = grids.front();
    int direction = -1;
    for (std::size_t col = 0; col < regseq::GetColumnTable().size(); ++col)
        if (regseq::GetColumnTable()[col].id == 9)
            direction = static_cast<int>(col);
    ASSERT_GE(direction, 0);
    EXPECT_FALSE(grid->IsReadOnly(3, direction));
    EXPECT_NEAR(regenerationSteps()[3].volume, Value("stepcomp/vol.a2", 1, -1, -1, 1) * 0.001, 1e-9);
    // A rinse entered as 10 m/h for 30 and then 60 minutes: the demineralised water of the
    // sequence grows by 10 m/h x the filter area x 0.5 h.
    ASSERT_EQ(regenerationSteps()[4].type, "RESEQ_WASH");
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 2, "10"));
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 6, "30"));
    auto mediums = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
    ASSERT_EQ(mediums.size(), 1u);
    const double demiBefore = mediums.front()->GetMediumVolumes().at("REGSEQ_DEMI_WATER");
    ASSERT_TRUE(pagetest::EditCell(grid, 4, 6, "60"));
    const double area = Value("filter/fa", 1, 1);
    EXPECT_NEAR(regenerationSteps()[4].volume, 10.0 * area, 1e-6);
    EXPECT_NEAR(mediums.front()->GetMediumVolumes().at("REGSEQ_DEMI_WATER") - demiBefore, 10.0 * area * 0.5, 1e-6);
    EXPECT_EQ(Ca()->GetStatus(), 6);
    if (auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook")))
    {
        notebook->SetSelection(0);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("regeneration-parameters-progressive"));
        notebook->SetSelection(2);
        pagetest::Idle();
    }
    EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
    // The sequence fits the window at 1280 pixels (its grid scrolls inside it) and every heading
    // shows its quantity and unit in full.
    EXPECT_LE(CurrentPage()->GetVirtualSize().GetWidth(), CurrentPage()->GetClientSize().GetWidth());
    {
        wxClientDC dc(grid->GetGridColLabelWindow());
        dc.SetFont(grid->GetLabelFont());
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            for (const wxString& line : wxSplit(grid->GetColLabelValue(col), '\n'))
                EXPECT_GT(grid->GetColSize(col), dc.GetTextExtent(line).GetWidth()) << line;
        EXPECT_GE(grid->GetColLabelSize(), 2 * dc.GetCharHeight());
    }

    // Switched off again: a single dilution, the second injection closed and empty.
    Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->SetValue(false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_FALSE(Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    EXPECT_NEAR(Value("stepcomp/rb1", 1, -1, -1, 1), 300.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/rb2", 1, -1, -1, 1), 0.0, 1e-9);
    EXPECT_FALSE(regenerationSteps()[3].active);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_FALSE(ShowsLabel(CurrentPage(), "2.Dilution"));
    grids = pagetest::FindAll<RegSeqStepGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_TRUE(grids.front()->IsReadOnly(3, direction));
    EXPECT_NEAR(regenerationSteps()[3].volume, 0.0, 1e-12);

    // In German the boxes, headers and the arrangement's buttons follow, and back.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    SwitchLanguage("de_DE");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Kationenstufe"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Karussell - Drei Filter"));
    EXPECT_TRUE(Screenshot("arrangement-de"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Merry-go-round - Three filter"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    SwitchLanguage("de_DE");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Harzauswahl"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Endpunkt"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), wxString::FromUTF8("Zulässiger Grenzwert")));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-de"));
    ExpectDilutionBoxesSideBySide("Regenerationsparameter", "Konditionierungsparameter");
    SwitchLanguage("en_GB");
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "Resin selection"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Without progressive dosing the regeneration and conditioning parameters are a grid of three
// columns, label, unit, value: every value stands beside its own label.
TEST_F(CaPages, ChemicalParametersWithoutProgressiveDosingStandBesideTheirLabels)
{
    DesignBrine("Single dilution");
    ASSERT_FALSE(Ca()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_FALSE(Ca()->FindDetail("stepcomp/cond.progressive", 1, -1, -1, 1)->GetBoolValue());
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto* notebook = dynamic_cast<wxNotebook*>(pagetest::FindByName(CurrentPage(), "sequence notebook"));
    ASSERT_NE(notebook, nullptr);
    // Label, regeneration key, conditioning key; the first row is the chemical's name.
    struct Row
    {
        const char* label;
        const char* keys[2];
    };
    const std::vector<Row> rows = {{"Regenerant", {"stepcomp/rm", "stepcomp/cond.chemical"}},
                                   {"Specific consumption", {"stepcomp/rmb", "stepcomp/cond.consumption"}},
                                   {"Concentration as supplied", {"stepcomp/konz.d", "stepcomp/cond.konz.d"}},
                                   {"Concentration as applied", {"stepcomp/konz.a1", "stepcomp/cond.konz.a1"}},
                                   {"Amount", {"stepcomp/rb1", "stepcomp/cond.rb1"}},
                                   {"Volume as supplied", {"stepcomp/vol.d1", "stepcomp/cond.vol.d1"}},
                                   {"Volume as applied", {"stepcomp/vol.a1", "stepcomp/cond.vol.a1"}}};
    // The values differ from row to row, so that a value a row off would show.
    EXPECT_NE(Value("stepcomp/rb1", 1, -1, -1, 1), Value("stepcomp/vol.d1", 1, -1, -1, 1));
    EXPECT_NE(Value("stepcomp/konz.d", 1, -1, -1, 1), Value("stepcomp/konz.a1", 1, -1, -1, 1));
    for (int tab : {0, 1})
    {
        SCOPED_TRACE(tab);
        notebook->SetSelection(static_cast<std::size_t>(tab));
        pagetest::Idle();
        if (tab == 0)
            EXPECT_TRUE(Screenshot("resins-chemicals-normal"));
        wxFlexGridSizer* grid = FirstGrid(notebook->GetPage(static_cast<std::size_t>(tab))->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 3);
        const auto cells = GridRows(grid);
        ASSERT_EQ(cells.size(), rows.size());
        for (std::size_t r = 0; r < cells.size(); ++r)
        {
            const char* expectedLabel = r == 0 && tab == 1 ? "Conditioner" : rows[r].label;
            SCOPED_TRACE(expectedLabel);
            ASSERT_EQ(cells[r].size(), 3u);
            auto* label = dynamic_cast<wxStaticText*>(cells[r][0]);
            auto* value = dynamic_cast<wxTextCtrl*>(cells[r][2]);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(label->GetLabel(), expectedLabel);
            const DetailData* detail = Ca()->FindDetail(rows[r].keys[tab], 1, -1, -1, 1);
            ASSERT_NE(detail, nullptr);
            if (r == 0)
            {
                EXPECT_EQ(value->GetValue(), detail->GetStringValue());
                EXPECT_FALSE(value->GetValue().empty());
                continue;
            }
            // Label, unit, value; the value to two decimals.
            EXPECT_NE(dynamic_cast<wxStaticText*>(cells[r][1]), nullptr);
            EXPECT_NEAR(Number(value), Rounded(detail->GetDoubleValue(), true, 2), 1e-9);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design page: one grid of five columns, the rows, labels and number formats in the
// page's order, an empty row above the capacities and above each heading; the rows of strontium
// and barium only where the brine holds them.
TEST_F(CaPages, PlantDesignShowsItsRowsInTheirFormatsAndOrder)
{
    DesignBrine("Plant rows");
    struct Row
    {
        const char* label;
        const char* key;
        int filter, compartment, component;
        bool fixedDecimals;
        int precision;
    };
    const Row kEmpty{"", nullptr, 0, 0, 0, false, 0};
    const std::vector<Row> expected = {
        kEmpty,
        {"Flow rate:", "project/qbrutto", -1, -1, -1, false, 6},
        {"Specific flow rate:", "project/qbrutto.bv", -1, -1, -1, false, 3},
        {"Cycle time (Ca + Mg):", "project/lz.ca.mg", -1, -1, -1, true, 2},
        {"Throughput per cycle (Ca + Mg):", "project/wbrutto.ca.mg", -1, -1, -1, true, 2},
        {"Throughput per cycle (Ca + Mg):", "project/wbrutto.bv.ca.mg", -1, -1, -1, true, 2},
        {"Load per cycle (Ca + Mg):", "compcomp/ilg.ca.mg", 1, 1, 1, false, 6},
        kEmpty,
        {"Operating capacity (Ca + Mg) :", "compcomp/nk.ca.mg", 1, 1, 1, false, 3},
        kEmpty,
        {"Filter", nullptr, 0, 0, 0, false, 0},
        {"Inner filter diameter:", "filter/d", 1, -1, -1, false, 6},
        {"Resin volume:", "compcomp/vol", 1, 1, 1, false, 6},
        {"Filter area:", "filter/fa", 1, -1, -1, false, 3},
        {"Minimum cylindrical filter height:", "filter/h.cyl", 1, -1, -1, false, 5},
        {"Pressure loss:", "filter/dp", 1, -1, -1, false, 3},
        {"Cross flow velocity:", "filter/v", 1, -1, -1, false, 3},
        kEmpty,
        {"Filter compartment", nullptr, 0, 0, 0, false, 0},
        {"Freeboard ratio:", "compartment/h.fb.ratio.in", 1, 1, -1, false, 6},
        {"Freeboard:", "compartment/h.fb", 1, 1, -1, false, 6},
        {"Bed depth (as delivered):", "compartment/sh.max.total", 1, 1, -1, false, 6}};
    wxFlexGridSizer* grid = FirstGridIn(CurrentPage());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetEffectiveColsCount(), 5);
    EXPECT_EQ(grid->GetItemCount() % 5, 0u);
    const auto shown = PlantRows();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        SCOPED_TRACE(testing::Message() << r << " " << expected[r].label);
        EXPECT_EQ(shown[r].first, expected[r].label);
        if (!expected[r].key)
            continue;
        const DetailData* detail = Ca()->FindDetail(expected[r].key, expected[r].key[0] == 'p' ? -1 : 1,
                                                    expected[r].filter, expected[r].compartment, expected[r].component);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(shown[r].second, nullptr);
        EXPECT_NEAR(Number(shown[r].second), Rounded(detail->GetDoubleValue(), expected[r].fixedDecimals, expected[r].precision),
                    1e-9 * std::max(1.0, std::fabs(detail->GetDoubleValue())));
    }
    // The two headings are translatable texts of their own, in bold.
    for (const char* heading : {"Filter", "Filter compartment"})
    {
        auto* text = dynamic_cast<VtStaticText*>(pagetest::FindByLabel(CurrentPage(), heading));
        ASSERT_NE(text, nullptr) << heading;
        EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << heading;
    }
    // The two throughput rows are told apart by their units.
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[m3]"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[BV]"));
    EXPECT_TRUE(Screenshot("plant-design-rows"));

    // "Calculate by cycle time" leaves the specific flow rate read-only: an Enter in it stores
    // nothing. The mode is read when the page is built and after each calculation.
    Ca()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_LZ"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* specific = dynamic_cast<wxTextCtrl*>(Field("Specific flow rate:"));
    ASSERT_NE(specific, nullptr);
    EXPECT_FALSE(specific->IsEditable());
    pagetest::TypeAndEnter(specific, "25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto.bv"), 20.0);
    Ca()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_FLOWRATE_BV"));
    Enter("Flow rate:", "41");
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("Specific flow rate:"))->IsEditable());
    // The flow has no upper limit of its own.
    Enter("Flow rate:", "20000");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A brine with strontium and no barium: the strontium rows of cycle, throughput, load and
// capacity, none of barium; the grid keeps its five columns.
TEST_F(CaPages, PlantDesignShowsStrontiumRowsOnlyForABrineWithStrontium)
{
    DesignBrine("Strontium rows", "2");
    const auto shown = PlantRows();
    const auto count = [&](const wxString& label) {
        return std::count_if(shown.begin(), shown.end(), [&](const auto& row) { return row.first == label; });
    };
    EXPECT_EQ(count("Cycle time (Sr):"), 1);
    EXPECT_EQ(count("Throughput per cycle (Sr):"), 2);
    EXPECT_EQ(count("Load per cycle (Sr):"), 1);
    EXPECT_EQ(count("Operating capacity (Sr) :"), 1);
    for (const char* barium : {"Cycle time (Ba):", "Throughput per cycle (Ba):", "Load per cycle (Ba):",
                               "Operating capacity (Ba) :"})
        EXPECT_EQ(count(barium), 0) << barium;
    ASSERT_NE(FirstGridIn(CurrentPage()), nullptr);
    EXPECT_EQ(FirstGridIn(CurrentPage())->GetItemCount() % 5, 0u);
    EXPECT_TRUE(Screenshot("plant-design-strontium"));
}

} // namespace

// The overview's labels stay within what they name, in English and in German: each filter's name
// within the filter's outline, each parameter's name left of the column its value stands in.
// Measured with the label's own font in the drawing's units.
// Where strontium ends the run before calcium and magnesium do, the overview drawing and the
// printed report lead with the governing cycle and name strontium as governing; the longer
// Ca+Mg cycle follows in the report only. The new project's sequence prints a flow on every step.
TEST_F(CaPages, OverviewAndReportLeadWithTheGoverningCycleAndPrintAFlowingSequence)
{
    DesignBrine("Strontium governs", "5");
    const double governing = Value("project/lz");
    ASSERT_GT(governing, 0.0);
    ASSERT_LT(governing, Value("project/lz.ca.mg"));
    EXPECT_DOUBLE_EQ(governing, Value("project/lz.sr"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    const auto panels = pagetest::FindAll<SvgPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 1u);
    const SvgRenderer<ArchiveLoadPolicy>* renderer = panels.front()->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetResult(), nullptr);
    const auto shown = [&](const char* id) {
        for (const auto& element : renderer->GetResult()->elements)
            if (element->id == id)
                if (const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(element.get()))
                    return renderer->DisplayText(*text);
        return wxString("<none>");
    };
    EXPECT_EQ(shown("T_L_LZ"), "Governing cycle time");
    EXPECT_EQ(shown("T_LZ_ION"), "Sr");
    double cycle = 0.0;
    ASSERT_TRUE(shown("T_LZ").BeforeFirst(' ').ToCDouble(&cycle)) << shown("T_LZ");
    EXPECT_NEAR(cycle, governing, 0.01 * governing);

    // The design report, printed from the window into a file.
    ASSERT_TRUE(Save());
    const fs::path folder = pagetest::ArtifactFolder("vnmod_ca");
    fs::create_directories(folder);
    const fs::path target = folder / "report-governing.pdf";
    fs::remove(target);
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_OK; });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO; // do not open the PDF
    pagetest::Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    pagetest::OnModalDialogs({});
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    // The module's first page, after the report's "General specification" page.
    const std::size_t start = text.find("Chlor-alkali brine purification");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string firstPage = text.substr(start, text.find('\f', start) - start);
    const std::size_t lead = firstPage.find("Governing cycle time");
    const std::size_t ion = firstPage.find("Governing ion group");
    const std::size_t caMg = firstPage.find("Cycle time Ca+Mg");
    ASSERT_NE(lead, std::string::npos) << firstPage;
    ASSERT_NE(ion, std::string::npos) << firstPage;
    ASSERT_NE(caMg, std::string::npos) << firstPage;
    EXPECT_LT(lead, caMg);
    EXPECT_LT(ion, caMg);
    const std::string ionLine = firstPage.substr(ion, firstPage.find('\n', ion) - ion);
    EXPECT_NE(ionLine.find("Sr"), std::string::npos) << ionLine;
    EXPECT_NE(firstPage.find("Cycle time Sr"), std::string::npos);
    // A new project's sequence is printed with a velocity, flow, time and volume on every step.
    const std::size_t sequence = text.find("Regeneration sequence");
    ASSERT_NE(sequence, std::string::npos);
    std::istringstream rows(text.substr(sequence));
    std::string row;
    std::getline(rows, row); // the title
    std::getline(rows, row); // the column heads
    std::getline(rows, row); // the units
    int steps = 0;
    while (std::getline(rows, row) && row.find_first_of("0123456789") != std::string::npos)
    {
        const std::size_t numbers = row.find_first_of("0123456789");
        std::istringstream values(row.substr(numbers));
        double value = 0.0;
        int count = 0;
        while (values >> value)
        {
            EXPECT_GT(value, 0.0) << row;
            ++count;
        }
        EXPECT_EQ(count, 4) << row;
        ++steps;
    }
    EXPECT_GE(steps, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(CaPages, OverviewLabelsStayWithinTheirPlacesInBothLanguages)
{
    const int id = OpenSample("CA");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    struct Place
    {
        const char* id;
        double right; // where the label must end, in the drawing's units
    };
    // The filters' outlines end at 155 and 295 (their border 2 wide); the values stand at 420.
    const Place places[] = {{"T_LEAD", 154}, {"T_LAG", 294},  {"T_L_D", 418},  {"T_L_HCYL", 418},
                            {"T_L_V", 418},  {"T_L_VOL", 418}, {"T_L_SH", 418}, {"T_L_DP", 418},
                            {"T_L_LZ", 418}, {"T_L_RB", 418},  {"T_L_COND", 418}};
    std::unique_ptr<wxGraphicsContext> measure(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    ASSERT_NE(measure, nullptr);
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(language == std::string("de_DE") ? wxString::FromUTF8("Anlagenübersicht")
                                                                : wxString("Plant overview")), nullptr);
        const auto panels = pagetest::FindAll<SvgPanel>(CurrentPage());
        ASSERT_EQ(panels.size(), 1u);
        const SvgRenderer<ArchiveLoadPolicy>* renderer = panels.front()->GetRenderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetResult(), nullptr);
        for (const Place& place : places)
        {
            SCOPED_TRACE(place.id);
            const SvgParserBase::TextElement* label = nullptr;
            for (const auto& element : renderer->GetResult()->elements)
                if (element->id == place.id)
                    label = dynamic_cast<const SvgParserBase::TextElement*>(element.get());
            ASSERT_NE(label, nullptr);
            const wxString text = renderer->DisplayText(*label);
            measure->SetFont(label->font, *wxBLACK);
            double width = 0, height = 0;
            measure->GetTextExtent(text, &width, &height);
            EXPECT_LE(label->x + width, place.right) << text.utf8_string() << " is " << width << " wide";
        }
    }
    SwitchLanguage("en_GB");
}

namespace
{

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

} // namespace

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
