// The demineralization cost page and plant overview: the water cost of the capital as an
// annuity, US units, the water rows' language, a line without net water, and the overview's
// drawings.
#include "VEPagesFixture.h"
#include <string>
#include <typeinfo>

namespace
{

// Resin prices of 2, 6 and 3 per litre and a plant life entered on the cost page: the capital
// cost per m3 is the annuity of the capital over a year's net water, so it falls in the ratio of
// the annuity factors (0.1295046 for 10 years, 0.0802426 for 20 years at 5 %) when the plant
// lives twice as long; the operating cost is per net m3.
TEST_F(VePages, CostPageGivesTheWaterCostOfTheCapitalAsAnAnnuity)
{
    NewProject("VE", "Demineralization costs");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    for (const char* before : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = pagetest::FindAll<wxNotebook>(page).front();
    book->SetSelection(0);
    std::vector<VtTextCtrl*> prices;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(book->GetPage(0)))
        if (field->IsEditable())
            prices.push_back(field);
    ASSERT_GE(prices.size(), 2u);
    const char* const typed[] = {"2", "6", "3"};
    for (size_t i = 0; i < prices.size() && i < 3; ++i)
        pagetest::TypeAndEnter(prices[i], typed[i]);
    EXPECT_DOUBLE_EQ(Value("cost/cc.cost.resin1"), 2.0);
    EXPECT_DOUBLE_EQ(Value("cost/cc.cost.resin2"), 6.0);
    pagetest::TypeAndEnter(Field("Interest rate"), "5");
    pagetest::TypeAndEnter(Field("Projected plant life"), "10");
    EXPECT_DOUBLE_EQ(Value("cost/cost.plant.life"), 10.0);

    const double gross = Value("project/wbrutto"), net = Value("project/wnetto");
    ASSERT_GT(net, 0.0);
    const double yearlyNet = 40.0 * 8760.0 / gross * net;
    const double capital = Value("cost/cost.system.total");
    ASSERT_GT(capital, 0.0);
    const double ten = capital * 0.1295045750 / yearlyNet;
    EXPECT_NEAR(Value("cost/cc.watercost"), ten, 1e-9 * (1.0 + ten));
    EXPECT_NEAR(Number(Field("Capital cost")), ten, 0.0006); // three decimals shown
    // The product water cost stands below the prices: scrolled into view for the picture.
    for (wxScrolledWindow* scrolled : pagetest::FindAll<wxScrolledWindow>(page))
        scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("cost-with-resin-prices"));

    pagetest::TypeAndEnter(Field("Projected plant life"), "20");
    EXPECT_NEAR(Value("cost/cc.watercost"), capital * 0.0802425872 / yearlyNet, 1e-9 * (1.0 + ten));
    EXPECT_NEAR(Value("cost/op.watercost"), Value("cost/cost.op.total") / net, 1e-12);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

iex::IEXPlantOverviewPanelImpl* FindOverview(wxWindow* w)
{
    if (auto* page = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(w))
        return page;
    for (wxWindow* child : w->GetChildren())
        if (auto* page = FindOverview(child))
            return page;
    return nullptr;
}

// The overview lays its drawings out by the line: two-filter cation and anion sides stand one
// below the other, every other line two side by side.
TEST_F(VePages, PlantOverviewStacksTheDrawingsOfATwoFilterLine)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    struct Case
    {
        int cation, anion;
        int columns;
    };
    const Case cases[] = {{10312, 10332, 1}, {10312, 10331, 2}, {10311, 10331, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cation << "/" << c.anion);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::SetChecked(ById(c.cation), true);
        pagetest::SetChecked(ById(c.anion), true);
        for (const wxString& label : kPages)
            ASSERT_NE(ChoosePage(label), nullptr) << label << "\n" << Errors();
        ASSERT_NE(ChoosePage("Plant overview"), nullptr) << Errors();
        iex::IEXPlantOverviewPanelImpl* overview = FindOverview(Window());
        ASSERT_NE(overview, nullptr);
        // The demineralization line's own overview class (the plug-in's, named by its type).
        EXPECT_NE(std::string(typeid(*overview).name()).find("N3iex2ve24VEPlantOverviewPanelImplE"),
                  std::string::npos)
            << typeid(*overview).name();
        EXPECT_GE(Ve()->GetStatus(), 8);
        ASSERT_FALSE(overview->GetSvgPanels().empty());
        auto* grid = dynamic_cast<wxFlexGridSizer*>(overview->GetSvgPanels().front()->GetParent()->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), c.columns);
        EXPECT_EQ(grid->GetVGap(), 0);
        EXPECT_EQ(grid->GetHGap(), 0);
        if (c.columns == 1)
        {
            EXPECT_TRUE(Screenshot("plant-overview-two-filter-sides"));
        }
    }
}

// An engineer working in US units designs a cation - degasser - anion line for 220.1 gpm, prices a
// resin per gallon and the water per 1 000 gal: the prices are stored per litre and per m3, and
// every cost the page shows is per 1 000 gal what the same line costs per m3 times 3.785. The US
// report prints no metric unit and holds the requested end point beside the product quality.
// The cost page names its two water rows in the language shown: switched with the page open and
// built anew in it.
TEST_F(VePages, CostPageNamesItsWaterRowsInTheLanguageShown)
{
    const int id = OpenSample("VE");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Supply and service water"), nullptr);
    SwitchLanguage("de_DE");
    for (int opened = 0; opened < 2; ++opened)
    {
        SCOPED_TRACE(opened ? "built in German" : "switched");
        if (opened)
        {
            ASSERT_NE(ChoosePage(PageNames().at(6)), nullptr) << Errors();
        }
        for (const char* english : {"Supply and service water", "Waste water"})
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), english), nullptr) << english;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Versorgungs- und Betriebswasser"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Abwasser"), nullptr);
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VePages, UsCostsArePricedAndShownPerTheUnitsTheyAreLabelledIn)
{
    NewProject("VE", "Line in US units");
    ASSERT_NE(Ve(), nullptr);
    SwitchDisplayAndPrintout("us", "");
    EnterFeed({{"na", "1.5"}, {"ca", "2.0"}, {"mg", "1.0"}, {"k", "0.1"},
               {"cl", "1.2"}, {"so4", "0.8"}, {"hco3", "2.5"}, {"no3", "0.1"}});
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        for (const auto& row : panels.front()->GetAnionRows())
            if (row.key == "sio2")
            {
                ASSERT_NE(row.unit, nullptr);
                ASSERT_TRUE(pagetest::Choose(row.unit, "mg/l"));
                pagetest::Idle();
                pagetest::TypeAndEnter(row.input, "12");
            }
        pagetest::TypeAndEnter(pagetest::FieldAfterLabel(panels.front(), "pH:"), "7.5");
        pagetest::Idle();
    }
    EXPECT_NEAR(Ve()->FindLiquidDetail("liquid/temp", 1)->GetDoubleValue(), 15.0, 1e-9);
    EXPECT_NEAR(Ve()->FindLiquidDetail("liquid/sio2.mgl", 1)->GetDoubleValue(), 12.0, 1e-6);

    // SAC, decarbonator, SBA; both sides regenerated counter-current.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10311), true);
    pagetest::SetChecked(ById(10331), true);
    auto* decarbonator = dynamic_cast<wxCheckBox*>(ById(10320));
    ASSERT_NE(decarbonator, nullptr);
    if (!decarbonator->GetValue())
        pagetest::SetChecked(decarbonator, true);
    pagetest::Idle();
    EXPECT_EQ(Text("arrangement/cap.config.c"), "SAC");
    EXPECT_EQ(Text("arrangement/cap.config.a"), "SBA");
    EXPECT_NE(Text("arrangement/cap.process.c"), "GS");
    EXPECT_NE(Text("arrangement/cap.process.a"), "GS");
    // The CO2 field after the decarbonator is 77 pixels wide.
    wxWindow* co2 = pagetest::FindByName(CurrentPage(), "arrangement/cap.co2after");
    ASSERT_NE(co2, nullptr);
    EXPECT_EQ(co2->GetSize().x, co2->FromDIP(77));

    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "220.1");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "16");
    EXPECT_NEAR(Value("project/qbrutto"), 220.1 * 0.22712470704, 1e-9);
    for (const char* before : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();

    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = pagetest::FindAll<wxNotebook>(page).front();
    wxWindow* capital = book->GetPage(0);
    wxWindow* operating = book->GetPage(1);
    // Prices per gallon of resin, per 1 000 gal of water and per short ton of regenerant; the
    // regenerant amounts in short tons.
    EXPECT_NE(pagetest::FindByLabel(capital, "[EUR/gal]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "[EUR/kgal]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "[EUR/ton]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "[ton]"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(operating, "[EUR/gal]"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(capital, "[EUR/l]"), nullptr);
    // The catalogue's resin price per litre is shown per gallon.
    std::vector<VtTextCtrl*> resinPrices;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(capital))
        if (field->IsEditable())
            resinPrices.push_back(field);
    ASSERT_GE(resinPrices.size(), 2u);
    EXPECT_NEAR(Number(resinPrices[0]), Value("cost/cc.cost.resin1") * 3.785411784, 0.006);

    // Typed per gallon, stored per litre; typed per 1 000 gal, stored per m3.
    pagetest::TypeAndEnter(resinPrices[0], "9.46");
    EXPECT_NEAR(Value("cost/cc.cost.resin1"), 9.46 / 3.785411784, 1e-9);
    std::vector<VtTextCtrl*> waterPrices;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(operating))
        if (field->IsEditable() && field->GetParent() == operating)
            waterPrices.push_back(field);
    ASSERT_EQ(waterPrices.size(), 2u); // supply and service water, waste water
    pagetest::TypeAndEnter(waterPrices[0], "2");
    EXPECT_NEAR(Value("cost/op.cost.servwater"), 2.0 / 3.785411784, 1e-9);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Each cost per 1 000 gal is the metric cost per m3 times 3.785; the totals are money alone.
    const char* const perVolume[] = {"Capital cost", "Operating cost", "Total water cost"};
    double us[3] = {};
    for (int i = 0; i < 3; ++i)
        us[i] = Number(pagetest::FieldAfterLabel(page, perVolume[i]));
    const double total = Number(pagetest::FieldAfterLabel(page, "Total system cost"));
    EXPECT_GT(us[2], 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    SwitchUnits("iso");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    page = CurrentPage();
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(perVolume[i]);
        const double metric = Number(pagetest::FieldAfterLabel(page, perVolume[i]));
        EXPECT_NEAR(us[i], metric * 3.785411784, 0.0005 + 0.002 * metric);
    }
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "Total water cost")), Value("cost/system.watercost"), 0.0006);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "Total system cost")), total, 0.5);

    // The report in US units: no metric unit, the end point beside the product quality.
    SwitchDisplayAndPrintout("us", "");
    ASSERT_TRUE(Save());
    const fs::path pdf = PrintReport("report-us-costs");
    ASSERT_TRUE(fs::exists(pdf)) << Errors();
    const std::string text = pagetest::ReadPdfText(pdf);
    ASSERT_FALSE(text.empty());
    for (const char* metric : {" m3/h", " m3", "EUR/m3", " m/h", " eq/l", " g/l", " kg\n", " kg ", " mm", " °C", " l\n",
                               " kPa", "Cross flow velocity", "per m3"})
        EXPECT_EQ(text.find(metric), std::string::npos) << metric;
    for (const char* shown : {" gpm", " gpm/ft2", "EUR/kgal", "Filter velocity", "Product water quality",
                              "Permissible limit", "Requested", "Conductivity", "Resistivity", "Silica"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    const std::vector<std::string> conductivity = pagetest::PrintedRow(text, "Product water quality", "Conductivity");
    ASSERT_GE(conductivity.size(), 3u);
    EXPECT_EQ(conductivity.back(), "uS/cm");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A line run so briefly that its own water takes all it receives delivers no net water: its
// cost page says so and leaves the costs per volume of water, the year's operating cost and the
// present value empty instead of showing 0 as if the water cost nothing; run long enough again,
// the line's water is priced.
TEST_F(VePages, CostPageOfALineWithoutNetWaterSaysSoAndPricesNothing)
{
    ASSERT_NE(NewLinePlantPage("No net water", {}), nullptr);
    pagetest::TypeAndEnter(Field("Cycle time"), "0.001");
    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
    ASSERT_LT(Value("project/wnetto"), 0.0);
    auto listed = [&]
    {
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains("System net capacity is negative"))
                return true;
        return false;
    };
    auto priced = [&]
    {
        std::map<wxString, wxString> shown;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            shown[f.label] = f.text;
        return shown;
    };
    const char* const prices[] = {"Capital cost", "Operating cost", "Total water cost", "Annual operating cost",
                                  "Net present value"};
    EXPECT_TRUE(listed());
    std::map<wxString, wxString> shown = priced();
    for (const char* label : prices)
        EXPECT_EQ(shown[label], "") << label;
    // The net capacity and flow show the shortfall, not 0.
    EXPECT_NEAR(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), "Net capacity")),
                Value("project/wnetto"), 0.05);
    EXPECT_LT(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), "Net flow rate")), 0.0);

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
    ASSERT_GT(Value("project/wnetto"), 0.0);
    EXPECT_FALSE(listed());
    shown = priced();
    for (const char* label : prices)
        EXPECT_GT(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), label)), 0.0) << label;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cost page prices each resin of the line once, in the order of the positions (the cation
// before the anion), on the summed volume of every position that holds it; names that differ in
// case are two resins. An inert layer gets its line for any volume but 0. Opening the page raises
// a lower status to 7 and leaves a higher one, which the first cost entry sets back to 7.
TEST_F(VePages, CostPagePricesEachResinOnceInPositionOrderWithItsInertLayers)
{
    ASSERT_NE(NewLineResinsPage("Cost resins"), nullptr) << Errors();
    for (const char* p : {"Plant parameter", "Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
    const int cation = 1, anion = 2;
    DetailData* cationName = Ve()->FindDetail("compcomp/resin.name", cation, 1, 1, 1);
    DetailData* anionName = Ve()->FindDetail("compcomp/resin.name", anion, 1, 1, 1);
    ASSERT_NE(cationName, nullptr);
    ASSERT_NE(anionName, nullptr);
    const wxString sac = cationName->GetStringValue(), sba = anionName->GetStringValue();
    ASSERT_FALSE(sac.empty());
    ASSERT_NE(sac, sba);
    const wxString otherCase = sac.Lower() != sac ? sac.Lower() : sac.Upper();
    ASSERT_NE(otherCase, sac);
    const auto volume = [&](int step) { return Value("compcomp/vol.total", step, 1, 1, 1); };
    const struct
    {
        const char* what;
        wxString anionResin;
        bool merged;
    } lines[] = {{"two resins", sba, false}, {"one resin in both", sac, true}, {"case differs", otherCase, false}};
    for (const auto& c : lines)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        anionName->SetValue(c.anionResin);
        // The lines take the volumes the positions hold when the page opens, before it designs
        // the line again.
        const double cationVolume = volume(cation), anionVolume = volume(anion);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
        EXPECT_EQ(Text("cost/cc.name.resin1"), sac);
        if (c.merged)
        {
            EXPECT_NEAR(Value("cost/cc.volume.resin1"), cationVolume + anionVolume, 1e-9);
            EXPECT_EQ(Text("cost/cc.name.resin2"), wxString());
        }
        else
        {
            EXPECT_NEAR(Value("cost/cc.volume.resin1"), cationVolume, 1e-9);
            EXPECT_EQ(Text("cost/cc.name.resin2"), c.anionResin);
            EXPECT_NEAR(Value("cost/cc.volume.resin2"), anionVolume, 1e-9);
        }
    }
    // A cation resin in the anion's place cannot be designed: the page says so and stays.
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    anionName->SetValue(sba);

    const struct
    {
        double volume;
        bool line;
    } inerts[] = {{0.0, false}, {-0.5, true}, {1.5, true}};
    for (const auto& inert : inerts)
        for (const char* key : {"project/vol.inert.total", "project/vol.inert.total.uc"})
        {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(inert.volume));
            ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
            Ve()->FindDetail("project/vol.inert.total")->SetValue(0.0);
            Ve()->FindDetail("project/vol.inert.total.uc")->SetValue(0.0);
            Ve()->FindDetail(key)->SetValue(inert.volume);
            ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
            const bool first = std::string(key) == "project/vol.inert.total";
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT61") != nullptr, inert.line && first);
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT69") != nullptr, inert.line && !first);
        }

    const struct
    {
        long before, opened;
    } openings[] = {{3, 7}, {8, 8}};
    for (const auto& o : openings)
    {
        SCOPED_TRACE(o.before);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
        Ve()->SetStatus(o.before);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), o.opened);
    }
    pagetest::TypeAndEnter(Field("Interest rate"), "4");
    EXPECT_DOUBLE_EQ(Value("cost/cost.interest.rate"), 4.0);
    EXPECT_EQ(Ve()->GetStatus(), 7);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
