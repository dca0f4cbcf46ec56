// The condensate polisher's cost page in a real project window: its resin rows, the amounts of a
// year and a design that fails.
#include "CpPagesFixture.h"

#include <guitest/TestCatalogue.h>

#include <wx/gbsizer.h>
#include <wx/notebook.h>

TEST_F(CpPages, CostPageHasNoInertResinRows)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ModuleProject()->FindDetail("compartment/vol.inert", 1, 1, 1)->SetValue(50.0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT61"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT69"), nullptr);
    // The currency box's labels carry the static window id, as every other label of the page.
    int rateLabels = 0;
    pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) {
        auto* t = dynamic_cast<wxStaticText*>(w);
        if (!t)
            return;
        const wxString label = t->GetLabel();
        if (label == "List:" || label == "Project:" || label == "1 EUR =" ||
            (label == "EUR" && t->GetContainingSizer() && dynamic_cast<wxGridBagSizer*>(t->GetContainingSizer())))
        {
            ++rateLabels;
            EXPECT_EQ(t->GetId(), wxID_STATIC) << label;
        }
    });
    EXPECT_EQ(rateLabels, 6);
    // The page's scrolled window stands in a 3-pixel border.
    auto scrolled = pagetest::FindAll<wxScrolledWindow>(CurrentPage());
    ASSERT_FALSE(scrolled.empty());
    wxSizerItem* item = scrolled.front()->GetContainingSizer()->GetItem(scrolled.front());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlag() & wxALL, static_cast<int>(wxALL));
    EXPECT_EQ(item->GetBorder(), 3);
}

// The capital-cost tab lists the plant's resins by name; the price typed beside a resin is that
// resin's, and the plant's capital follows it.
TEST_F(CpPages, CostPageListsTheResinsByNameEachWithItsPrice)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    wxWindow* capital = pagetest::FindById(costs, IRXCostsPanel::ID_CAPITAL_PAGE);
    ASSERT_NE(capital, nullptr);
    const wxString primary = PrimaryDetail("compcomp/resin.name")->GetStringValue();
    std::vector<wxString> names = {ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(),
                                   ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue(),
                                   primary};
    std::vector<std::pair<int, wxString>> shown;
    for (const wxString& name : names)
        if (wxWindow* label = pagetest::FindByLabel(capital, name))
            shown.emplace_back(label->GetPosition().y, name);
    ASSERT_EQ(shown.size(), 3u);
    std::sort(shown.begin(), shown.end());
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(shown[k].second, names[k]) << k;
    // The price field of the primary resin's row: the first editable field below its name.
    const int y = pagetest::FindByLabel(capital, primary)->GetPosition().y;
    VtTextCtrl* price = nullptr;
    for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(capital))
        if (f->IsEditable() && f->GetPosition().y > y && (!price || f->GetPosition().y < price->GetPosition().y))
            price = f;
    ASSERT_NE(price, nullptr);
    // The primary resin is priced on the line after the bed's two.
    const double before = Value("cost/cc.cost.resin3"), total = Value("cost/cost.system.total");
    pagetest::TypeAndEnter(price, wxString::Format("%g", before + 1.5));
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/cc.cost.resin3"), before + 1.5, 1e-9);
    EXPECT_NEAR(Value("cost/cost.system.total"), total + 1.5 * Primary("compcomp/vol"), 1e-6 * total);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's costs give the water and regenerant amounts of a year: the operating-cost tab
// labels them per year, in the unit system shown, also after a switch with the page open.
TEST_F(CpPages, CostPageLabelsTheAmountsOfAYear)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    struct Case
    {
        const char* system;
        const char* water;
        const char* regenerant;
        std::vector<const char*> notShown; // the amounts of a cycle, and the other system's
    };
    const Case cases[] = {
        {"iso", "[m3/a]", "[t/a]", {"[m3]", "[t]", "[gal/a]", "[ton/a]"}},
        {"us", "[gal/a]", "[ton/a]", {"[gal]", "[ton]", "[m3/a]", "[t/a]"}},
        {"iso", "[m3/a]", "[t/a]", {"[m3]", "[t]", "[gal/a]", "[ton/a]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.system);
        SwitchUnits(c.system);
        pagetest::Idle();
        wxWindow* operating = pagetest::FindById(CurrentPage(), IRXCostsPanel::ID_OPERATING_PAGE);
        ASSERT_NE(operating, nullptr);
        int water = 0, regenerant = 0;
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            if (auto* t = dynamic_cast<wxStaticText*>(w))
            {
                water += t->GetLabel() == c.water ? 1 : 0;
                regenerant += t->GetLabel() == c.regenerant ? 1 : 0;
                for (const char* other : c.notShown)
                    EXPECT_NE(t->GetLabel(), other);
            }
        });
        EXPECT_EQ(water, 2); // supply and service water, waste water
        EXPECT_GE(regenerant, 1);
        if (auto* book = dynamic_cast<wxNotebook*>(operating->GetParent()))
        {
            book->SetSelection(1);
            pagetest::Idle();
            Screenshot(std::string("cost-calculations-operating-cost-") + c.system);
        }
        // The regenerants' box is as wide as its longest unit: no label is cut at its edge.
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            auto* t = dynamic_cast<wxStaticText*>(w);
            if (!t || !t->IsShownOnScreen() || t->GetLabel().empty())
                return;
            const wxSize area = t->GetParent()->GetClientSize();
            EXPECT_LE(t->GetPosition().x + t->GetBestSize().x, area.x) << t->GetLabel();
        });
    }
    // The polisher's regenerants stand in the box of its regeneration. Switched to German with
    // the page open, every box and row of the amounts reads in German, the regeneration's box and
    // its rows as well as the water's.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Regeneration"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerants"), nullptr);
    SwitchLanguage("de");
    pagetest::Idle();
    wxWindow* operating = pagetest::FindById(CurrentPage(), IRXCostsPanel::ID_OPERATING_PAGE);
    ASSERT_NE(operating, nullptr);
    const std::pair<const char*, const char*> german[] = {{"Supply and service water", "Versorgungs- und Betriebswasser"},
                                                          {"Waste water", "Abwasser"},
                                                          {"Cost", "Kosten"},
                                                          {"Water", "Wasser"},
                                                          {"Regeneration", "Regeneration"}};
    for (const auto& [english, translated] : german)
    {
        EXPECT_EQ(wxGetTranslation(english), wxString::FromUTF8(translated)) << english;
        EXPECT_NE(pagetest::FindByLabel(operating, wxString::FromUTF8(translated)), nullptr) << english;
        if (std::string(english) != translated)
        {
            EXPECT_EQ(pagetest::FindByLabel(operating, english), nullptr) << english;
        }
    }
    EXPECT_EQ(pagetest::FindByLabel(operating, wxGetTranslation("Regenerants")), nullptr);
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's amounts of a year stand as they are: a regenerant's tonnes to three decimals
// (its last zeros dropped), and no year's water or regenerant cut at a fixed upper limit.
TEST_F(CpPages, CostPageShowsTheAmountsOfAYearUnbounded)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    auto* costs = dynamic_cast<IRXCostsPanel*>(ChoosePage("Cost calculations"));
    ASSERT_NE(costs, nullptr);
    wxWindow* operating = pagetest::FindById(costs, IRXCostsPanel::ID_OPERATING_PAGE);
    ASSERT_NE(operating, nullptr);
    std::vector<VtTextCtrl*> regenerants, waters;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(operating))
        if (!field->IsEditable())
            (field->GetParent() == operating ? waters : regenerants).push_back(field);
    ASSERT_FALSE(regenerants.empty());
    ASSERT_EQ(waters.size(), 2u);
    const auto trimmed = [](double value) {
        wxString text = wxString::Format("%.3f", value);
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
        return text;
    };
    const double amount = Value("cost/op.amount.regen1");
    ASSERT_GT(amount, 0.0);
    EXPECT_EQ(regenerants[0]->GetValue(), trimmed(amount));
    for (VtTextCtrl* field : regenerants)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_FALSE(validator->HasFlag(Validator::MaxCheck));
    }
    // A plant whose year takes more than a million m3 of each water.
    ModuleProject()->FindDetail("cost/op.amount.servwater")->SetValue(2500000.0);
    ModuleProject()->FindDetail("cost/op.amount.wastewater")->SetValue(3100000.5);
    costs->TransferDetailsToWindow();
    EXPECT_NEAR(Number(waters[0]), 2500000.0, 0.051);
    EXPECT_NEAR(Number(waters[1]), 3100000.5, 0.051);
    EXPECT_NEAR(Value("cost/op.amount.servwater"), 2500000.0, 1e-6);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The cost page recalculates through the design calculation: a design that cannot be worked out
// (an acid for which the catalogue gives the primary resin no capacity) is reported as a message
// when the page opens and after an entry, and the page stays; with a capacity typed in, the page
// calculates again without a message.
TEST_F(CpPages, CostPageReportsADesignThatFails)
{
    StartPlant("Polisher whose design fails on the cost page");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* p : {"Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(p), nullptr) << p;
    Project* project = ModuleProject();
    project->FindDetail("stepcomp/rm", 2, -1, -1, 1)->SetValue(wxString("NaOH"));
    project->FindDetail("compcomp/nk.init", 2, 1, 1, 1)->SetValue(0.0);
    pagetest::Record().Clear();
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    auto reportedCapacity = [] {
        return std::count_if(pagetest::Record().handlerErrors.begin(), pagetest::Record().handlerErrors.end(),
                             [](const wxString& e) { return e.Contains("by hand"); });
    };
    EXPECT_EQ(reportedCapacity(), 1) << (pagetest::Record().handlerErrors.empty()
                                             ? wxString("nothing reported")
                                             : pagetest::Record().handlerErrors.front());
    auto fields = pagetest::FindAll<VtTextCtrl>(costs);
    ASSERT_FALSE(fields.empty());
    // A price typed in: the design is tried again and its failure reported again (once more
    // when the field also hands its value over on losing the focus).
    VtTextCtrl* price = nullptr;
    for (VtTextCtrl* f : fields)
        if (f->IsEditable() && f->IsEnabled())
            price = f;
    ASSERT_NE(price, nullptr);
    pagetest::TypeAndEnter(price, wxString::Format("%g", Number(price) + 1.0));
    pagetest::Idle();
    EXPECT_GE(reportedCapacity(), 2);
    // With a capacity of its own the primary resin is sized again on the next entry.
    project->FindDetail("compcomp/nk.init", 2, 1, 1, 1)->SetValue(1.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(price, wxString::Format("%g", Number(price) + 1.0));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_GT(Primary("compcomp/vol"), 0.0);
}

// A cost entry recalculates the costs; the project stays at the level the plant overview gave it.
TEST_F(CpPages, ACostEntryKeepsTheStatusTheOverviewReached)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ExpectACostEntryKeepsTheStatus(kPages, "Cost calculations");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A regenerant's price on the operating-cost tab is an entry of the cost page: an Enter as the
// price shows designs nothing and marks nothing; a changed price marks the project and designs it.
TEST_F(CpPages, ARegenerantPriceDesignsAndMarksOnlyWhenItChanged)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    std::vector<VtTextCtrl*> prices;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(panels.front()))
        if (field->IsEditable())
            prices.push_back(field);
    ASSERT_GE(prices.size(), 2u);
    DetailData* result = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(result, nullptr);
    for (VtTextCtrl* price : prices)
    {
        SCOPED_TRACE(price->GetName().utf8_string());
        ExpectOnlyAChangedEnterCounts(price, wxString::Format("%g", Number(price) + 10.0), *result);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A regenerant's row is named by its cost line's text as it stands: a catalogue that happens to
// hold that text changes the row's "Cost" label, never the regenerant's name and strength.
TEST_F(CpPages, CostPageNamesTheRegenerantRowsByTheirCostLinesAsTheyStand)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const wxString line = ModuleProject()->FindDetail("cost/op.name.regen1")->GetStringValue();
    ASSERT_FALSE(line.empty());
    ASSERT_TRUE(guitest::AddCatalogueInFront({{line.utf8_string(), "Acid of the catalogue"}, {"Cost", "Price"}}));
    // The page is made anew when it is chosen again.
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    EXPECT_NE(pagetest::FindByLabel(panels.front(), line), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(panels.front(), "Acid of the catalogue"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(panels.front(), "Price"), nullptr);
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// In a wide window the currency box stands at the right end of the top row, while the product
// water cost follows the cost projection directly: the polisher's cost projection ends with its
// stretching spacer inside its own box.
TEST_F(CpPages, CostPageRowsPlaceTheCurrencyRightAndTheWaterCostBesideTheProjection)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    Window()->SetSize(1600, 1150);
    SettleWindowSize();
    pagetest::Idle();
    wxWindow* designed = pagetest::FindByLabel(CurrentPage(), "Designed system (Single line)");
    wxWindow* currency = pagetest::FindByLabel(CurrentPage(), "Currency");
    wxWindow* projection = pagetest::FindByLabel(CurrentPage(), "Cost projection");
    wxWindow* water = pagetest::FindByLabel(CurrentPage(), "Product water cost");
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_TRUE(designed && currency && projection && water && !books.empty());
    EXPECT_EQ(currency->GetPosition().y, designed->GetPosition().y);
    EXPECT_EQ(currency->GetRect().GetRight(), books.front()->GetRect().GetRight() - 3);
    // Each box keeps a 3-pixel border: 6 pixels between the two.
    EXPECT_EQ(water->GetPosition().y, projection->GetPosition().y);
    EXPECT_EQ(water->GetPosition().x, projection->GetRect().GetRight() + 1 + 6);
}

// The regenerant rows of the operating-cost tab stand as the resin and water rows: each price is
// a cost entry of the page (id 6100), fields stand against the right of their cells and units
// against their left, and every block but the third is followed by an empty line. With the
// primary filter on another acid than the bed's, the plant has three regenerants.
TEST_F(CpPages, CostPageRegenerantRowsStandAsTheOtherCostRows)
{
    struct Case
    {
        const char* primaryAcid;
        std::size_t blocks;
    };
    ASSERT_NE(OpenSample("CP"), 0);
    for (const Case& c : {Case{"HCl", 2}, Case{"H2SO4", 3}})
    {
        SCOPED_TRACE(c.primaryAcid);
        for (const char* page :
             {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        DetailData* acid = ModuleProject()->FindDetail("stepcomp/rm", 2, -1, -1, 1);
        ASSERT_NE(acid, nullptr);
        acid->SetValue(wxString(c.primaryAcid));
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(CurrentPage());
        ASSERT_FALSE(panels.empty());
        std::vector<wxFlexGridSizer*> grids;
        pagetest::detail::Walk(panels.front(), [&](wxWindow* w) {
            if (auto* grid = w->GetContainingSizer() ? dynamic_cast<wxFlexGridSizer*>(w->GetContainingSizer()) : nullptr)
                if (std::find(grids.begin(), grids.end(), grid) == grids.end())
                    grids.push_back(grid);
        });
        ASSERT_EQ(grids.size(), 1u);
        wxFlexGridSizer* grid = grids.front();
        // The fields are as wide as those of the water rows beside them.
        int width = 0;
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(pagetest::FindById(CurrentPage(), IRXCostsPanel::ID_OPERATING_PAGE)))
            if (f->GetParent() != panels.front())
                width = f->GetSize().x;
        ASSERT_GT(width, 0);
        // Two lines of controls per block and a line of spacers after every block but the third.
        const std::size_t lines = 2 * c.blocks + std::min<std::size_t>(c.blocks, 2);
        ASSERT_EQ(grid->GetItemCount(), 3 * lines);
        std::size_t prices = 0;
        std::size_t item = 0;
        for (std::size_t block = 0; block < c.blocks; ++block)
        {
            for (int line = 0; line < 2; ++line)
            {
                wxSizerItem* label = grid->GetItem(item++);
                wxSizerItem* field = grid->GetItem(item++);
                wxSizerItem* unit = grid->GetItem(item++);
                ASSERT_TRUE(label->IsWindow() && field->IsWindow() && unit->IsWindow());
                EXPECT_EQ(label->GetFlag() & (wxLEFT | wxRIGHT | wxBOTTOM | wxTOP), wxLEFT | wxRIGHT | wxBOTTOM);
                EXPECT_TRUE(label->GetFlag() & wxALIGN_CENTER_HORIZONTAL);
                EXPECT_EQ(field->GetFlag() & (wxLEFT | wxRIGHT | wxBOTTOM | wxTOP), wxLEFT | wxBOTTOM);
                EXPECT_TRUE(field->GetFlag() & wxALIGN_RIGHT);
                EXPECT_EQ(unit->GetFlag() & (wxLEFT | wxRIGHT | wxBOTTOM | wxTOP), wxLEFT | wxBOTTOM);
                EXPECT_FALSE(unit->GetFlag() & wxALIGN_CENTER_HORIZONTAL);
                for (wxSizerItem* i : {label, field, unit})
                    EXPECT_EQ(i->GetBorder(), 3);
                auto* text = dynamic_cast<VtTextCtrl*>(field->GetWindow());
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->GetSize().x, width);
                EXPECT_EQ(text->IsEditable(), line == 1);
                if (line == 1)
                {
                    EXPECT_EQ(text->GetId(), static_cast<int>(IRXCostsPanel::ID_EDITABLE));
                    // An entry as the resin and water prices are: on the page's input colour.
                    EXPECT_EQ(text->GetBackgroundColour(), wxColour(255, 248, 208));
                    ++prices;
                }
            }
            if (block < 2)
            {
                for (int k = 0; k < 3; ++k)
                {
                    wxSizerItem* spacer = grid->GetItem(item++);
                    EXPECT_TRUE(spacer->IsSpacer()) << "block " << block + 1;
                    // The empty cell below the price is the price's size.
                    if (k == 1)
                        EXPECT_EQ(spacer->GetSize().x, width) << "block " << block + 1;
                }
            }
        }
        EXPECT_EQ(prices, c.blocks);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        // The next case starts from the stored sample again.
        ASSERT_NE(Reopen(), nullptr);
    }
}

// The cost projection's inputs hold what the page allows: the plant life at most 99 years, the
// interest rate and the cost escalation at least 0 and with no upper limit, so that a rate beyond
// 999999 is taken as typed. An entry beyond a limit is refused and the value stays.
TEST_F(CpPages, CostProjectionInputsKeepTheirLimits)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    struct Case
    {
        const char* label;
        const char* detail;
        double typed;
        bool taken;
    };
    const Case cases[] = {
        {"Projected plant life", "cost/cost.plant.life", 150.0, false},
        {"Projected plant life", "cost/cost.plant.life", 12.0, true},
        {"Interest rate", "cost/cost.interest.rate", -4.0, false},
        {"Interest rate", "cost/cost.interest.rate", 1250000.0, true},
        {"Operating cost escalation", "cost/cost.oper.escalation", -1.0, false},
        {"Operating cost escalation", "cost/cost.oper.escalation", 2500000.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.typed));
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        const double before = Value(c.detail);
        pagetest::TypeAndEnter(field, wxString::FromCDouble(c.typed));
        pagetest::Idle();
        const double expected = c.taken ? c.typed : before;
        EXPECT_DOUBLE_EQ(Value(c.detail), expected);
        EXPECT_DOUBLE_EQ(pagetest::ShownNumber(Field(c.label)), expected);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Every entry of the cost page tells its limits on the window's status bar: the projection's
// rates, the resin, regenerant and water prices and the project's conversion rate alike.
TEST_F(CpPages, CostPageEntriesTellTheirLimitsOnTheStatusBar)
{
    ASSERT_NE(OpenSample("CP"), 0);
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    std::size_t entries = 0, regenerantPrices = 0;
    const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(costs);
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(costs))
    {
        if (!field->IsEditable())
            continue;
        ++entries;
        for (IRXChemicalCostsPanel* panel : panels)
            if (panel->IsDescendant(field))
                ++regenerantPrices;
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr) << field->GetId();
        EXPECT_NE(validator->GetStatusBar(), nullptr) << field->GetId() << " " << field->GetValue();
    }
    // Plant life, interest, escalation, the project rate and at least one resin price, one
    // regenerant price and the two water prices.
    EXPECT_GE(entries, 8u);
    EXPECT_GE(regenerantPrices, 1u);
}

// Enter in a cost entry that leaves its value as it is shows the value again as the page shows
// it: in a regenerant's price as in the plant life, a resin's price and the water's price.
TEST_F(CpPages, AnUnchangedCostEntryIsShownAgainAsStored)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    VtTextCtrl* regenerant = nullptr;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(panels.front()))
        if (!regenerant && field->IsEditable())
            regenerant = field;
    std::vector<std::pair<const char*, wxWindow*>> entries = {{"regenerant price", regenerant},
                                                              {"plant life", Field("Projected plant life")}};
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (field->IsEditable() && field->GetId() == IRXCostsPanel::ID_EDITABLE && field != regenerant &&
            !panels.front()->IsDescendant(field) && entries.size() < 4)
            entries.emplace_back("cost entry", field);
    ASSERT_GE(entries.size(), 3u);
    for (const auto& [what, window] : entries)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(window);
        ASSERT_NE(field, nullptr) << what;
        SCOPED_TRACE(::testing::Message() << what << " " << field->GetValue());
        const wxString shown = field->GetValue();
        pagetest::TypeAndEnter(field, wxString::FromCDouble(pagetest::ShownNumber(field), 3));
        pagetest::Idle();
        EXPECT_EQ(field->GetValue(), shown);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
