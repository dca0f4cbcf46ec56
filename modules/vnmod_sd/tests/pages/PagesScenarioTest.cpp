// The softening pages in a real project window, driven through their controls: a softener and a
// dealkalizer designed from a new project, unit system and language switches, wrong input,
// save and reopen, screenshots of every page, and the softened water handed to a following
// reverse-osmosis step.
#include "SdPagesFixture.h"

#include <pagesupport/FixedPaths.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/ProjectFactory.h>

#include <filesystem>
#include <unistd.h>

TEST_F(SdPages, SoftenerDesignedThroughThePagesSurvivesUnitsLanguageAndReopen)
{
    NewProject("SD", "Softener");
    ASSERT_NE(Sd(), nullptr);
    EXPECT_EQ(PageNames(), kPages);

    EnterFeed();
    EXPECT_NEAR(Water("liquid/ca.meql", 1), 2.0, 1e-9);

    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    EXPECT_NEAR(Value("project/wbrutto"), 160.0, 1e-9);
    // Calculated: a net flow a little below the gross flow.
    // Own water is only what treated water the regeneration takes: none by default.
    const double net = Value("project/qnetto");
    EXPECT_GT(net, 15.0);
    EXPECT_LE(net, 20.0);
    EXPECT_LT(Value("project/residual.hardness"), 0.05);

    // Wrong input: text is refused and the flow stays; a negative flow is taken as 0, a negative
    // cycle time refused.
    pagetest::TypeAndEnter(Field("Gross flow rate"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "-5");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 0.0);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 0.0, 1e-12);
    // Without flow there is nothing to size: the plant is judged as it stands, its velocity below
    // the permitted level, in the language of the program, and nothing is reported as an error.
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(Listed("Dimensioning: The velocity is below the permitted level in a filter."));
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_FALSE(Listed("Dimensioning: The velocity is below the permitted level in a filter."));
    SwitchLanguage("de_DE");
    pagetest::TypeAndEnter(Field("Bruttodurchfluss"), "0");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(Listed(wxString::FromUTF8("Die Filtergeschwindigkeit liegt in einem Filter unter dem zulässigen Wert.")));
    pagetest::TypeAndEnter(Field("Bruttodurchfluss"), "20");
    SwitchLanguage("en_GB");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    pagetest::TypeAndEnter(Field("Cycle time"), "-1");
    EXPECT_DOUBLE_EQ(Value("project/lz"), 8.0);
    EXPECT_NEAR(Value("project/wbrutto"), 160.0, 1e-9);

    EXPECT_GT(Number(Field("Filter diameter")), 500.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(Number(Field("Resin volume (as delivered)")), 100.0);

    // A higher salt dose lowers the leakage and raises the salt per regeneration.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double salt = Value("step/rb.ges", 1);
    pagetest::TypeAndEnter(Field("Specific consumption"), "150");
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 150.0);
    EXPECT_GT(Value("step/rb.ges", 1), salt);

    // Product water: hardness exchanged for sodium.
    EXPECT_LT(Water("liquid/ca.meql", 20) + Water("liquid/mg.meql", 20), 0.05);
    EXPECT_NEAR(Water("liquid/na.meql", 20), 4.0, 0.05);

    const double waste = Value("project/vol.waste.all");
    ShootEveryPage();
    EXPECT_NEAR(Value("project/vol.waste.all"), waste, 1e-9);
    // The regeneration sequence's own tabs, as a click on each tab selects it.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    for (size_t tab = 1; tab < books.front()->GetPageCount(); ++tab)
    {
        books.front()->SetSelection(tab);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf("regeneration sequence " + books.front()->GetPageText(tab))));
    }
    EXPECT_GT(Number(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:")), 30.0); // minutes
    // The salt per regeneration as the first injection takes it, in kg.
    books.front()->SetSelection(0);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Amount")), Value("step/rb1", 1), 1e-3);
    EXPECT_GT(Value("step/rb1", 1), salt);
    // In German the tabs are titled anew, the step tab with its step's title; in US units the
    // amount is shown in pounds (1 kg = 2.204623 lb).
    SwitchLanguage("de_DE");
    EXPECT_EQ(books.front()->GetPageText(0), "Regenerationsparameter");
    EXPECT_EQ(books.front()->GetPageText(1), "Regeneration Enthärtung");
    EXPECT_EQ(books.front()->GetPageText(3), "Reinwasseranalyse");
    // The step tab keeps the language it was built in, its totals with their colon; it reads
    // German once the page is built again.
    books.front()->SetSelection(1);
    pagetest::Idle();
    EXPECT_NE(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:"), nullptr);
    EXPECT_NE(pagetest::FieldAfterLabel(CurrentPage(), "Total waste water:"), nullptr);
    EXPECT_NE(wxGetTranslation("Total service water"), "Total service water");
    EXPECT_TRUE(Screenshot("regeneration-sequence-de"));
    books.front()->SetSelection(0);
    SwitchLanguage("en_GB");
    EXPECT_EQ(books.front()->GetPageText(1), "Regeneration Softening");
    SwitchUnits("us");
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Amount")), Value("step/rb1", 1) * 2.204623, 0.01);
    SwitchUnits("iso");

    // Units: US and back; values shown follow, nothing drifts.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    SwitchUnits("us");
    const double usFlow = Number(Field("Gross flow rate"));
    EXPECT_NEAR(usFlow, 20.0 * 4.402868, 0.05); // gpm
    EXPECT_TRUE(Screenshot("plant-parameter-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Gross flow rate")), 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);

    // Language: German and back; the labels follow, the values stay.
    SwitchLanguage("de_DE");
    EXPECT_NE(Field("Bruttodurchfluss"), nullptr); // the labels follow the language
    EXPECT_NEAR(Number(Field("Bruttodurchfluss")), 20.0, 1e-9);
    // The page shown while the language changes writes its numbers the new way too.
    EXPECT_TRUE(pagetest::Shown(Field("Filtergeschwindigkeit")).Contains(","));
    EXPECT_TRUE(Screenshot("plant-parameter-de"));
    SwitchLanguage("en_GB");
    ASSERT_NE(Field("Gross flow rate"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 20.0, 1e-9);
    EXPECT_TRUE(pagetest::Shown(Field("Cross flow velocity")).Contains("."));

    EXPECT_NEAR(Value("project/vol.waste.all"), waste, 1e-9);
    const double volume = Value("compcomp/vol", 1, 1, 1, 1);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Sd(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 150.0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 20.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Printed from the window as a user does: every page of the report, into a file.
    ASSERT_TRUE(Save());
    const fs::path target = PrintReport("report");
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    for (const char* expected : {"Softening", "Filter design", "SAC softening gel 1", "Regeneration", "NaCl",
                                 "Treated water"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The report shows the screen's figures: the ions by their symbols, the filter's total
    // pressure loss as the filter page gives it.
    for (const char* symbol : {"Na+", "Ca2+", "Mg2+", "HCO3-", "Cl-"})
        EXPECT_NE(text.find(symbol), std::string::npos) << symbol;
    {
        const double loss = Value("filter/dpmax", 1, 1);
        ASSERT_GT(loss, 0.0);
        const std::string shown = wxString::FromCDouble(loss, 2).utf8_string();
        EXPECT_NE(text.find("Total pressure loss"), std::string::npos);
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    }
    // The process by the name the arrangement page offers it under, not by its code.
    ASSERT_EQ(Text("step/process", 1), "GS");
    EXPECT_NE(text.find("Co-current regeneration"), std::string::npos);
    EXPECT_EQ(text.find("Process GS"), std::string::npos);
    // The treated water's conductivity and dissolved solids in whole units and one decimal, as
    // the water pages show them, never with four decimals.
    for (const char* label : {"Conductivity", "Total dissolved solids"})
    {
        std::smatch found;
        const std::regex fourDecimals(std::string(label) + R"(\s+[0-9]+\.[0-9]{4})");
        EXPECT_FALSE(std::regex_search(text, found, fourDecimals)) << found.str();
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
}

TEST_F(SdPages, DealkalizerChosenOnTheArrangementPageCalculates)
{
    NewProject("SD", "Dealkalizer");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");

    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization as well
    EXPECT_EQ(Text("arrangement/ds.type"), "DS");
    // The line is laid out when the page is left.
    EXPECT_FALSE(HasStep(2));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_TRUE(HasStep(2));
    // Both steps: weak acid for the carbonate hardness, salt for the rest.
    auto listed = [this](const wxString& part) { return Listed(part); };
    for (const wxString label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                 "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf(label) + "-two-steps")) << label;
        // The resins page tells what the conductivity of such a water follows.
        if (label == "Resins and regenerants")
        {
            EXPECT_TRUE(listed("Residual conductivity relates to Na leakage"));
            // Each step is offered the regenerants of its class: acid to dealkalize, salt to soften.
            for (const auto& [id, offered] : {std::pair{10410, wxArrayString(1, "HCl")},
                                              std::pair{10411, wxArrayString(1, "NaCl")}})
            {
                auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), id));
                ASSERT_NE(choice, nullptr) << id;
                EXPECT_EQ(choice->GetStrings(), offered) << id;
            }
        }
        if (label == "Regeneration sequence")
        {
            // Both steps' sequences, each on a tab of its own, and the second step's net production.
            auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
            ASSERT_FALSE(books.empty());
            ASSERT_EQ(books.front()->GetPageCount(), 5u);
            EXPECT_EQ(books.front()->GetPageText(1), "Regeneration Dealkalization");
            EXPECT_EQ(books.front()->GetPageText(2), "Regeneration Softening");
            // Each tab scrolls on its own, so the page fits its window and never scrolls as a whole.
            const int ids[] = {10710, 10720, 10721, 10730, 10730};
            for (std::size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
            {
                // The tab is a panel of its id; the window that scrolls is its only child.
                wxWindow* page = books.front()->GetPage(tab);
                EXPECT_EQ(wxString(page->GetClassInfo()->GetClassName()), "wxPanel") << tab;
                EXPECT_EQ(page->GetId(), ids[tab]) << tab;
                ASSERT_EQ(page->GetChildren().GetCount(), 1u) << tab;
                EXPECT_NE(dynamic_cast<wxScrolledWindow*>(page->GetChildren().GetFirst()->GetData()), nullptr) << tab;
            }
            EXPECT_LE(CurrentPage()->GetVirtualSize().GetHeight(), CurrentPage()->GetClientSize().GetHeight());
            EXPECT_LE(CurrentPage()->GetVirtualSize().GetWidth(), CurrentPage()->GetClientSize().GetWidth());
            // The softener's net water: the gross less the treated water its regeneration takes
            // back; the raw water it draws is no product water.
            {
                // Its component: the first of its own filter, the second of a layered bed.
                const int k = Sd()->FindDetail("stepcomp/vol.bw", 2, -1, -1, 1) ? 1 : 2;
                auto phase = [&](const char* key) { return Value(key, 2, -1, -1, k); };
                const double own = (Value("step/dil.water1", 2) + Value("step/dil.water2", 2)) / 1000.0 +
                                   phase("stepcomp/vol.bw") + phase("stepcomp/vol.comp") + phase("stepcomp/vol.ww") +
                                   phase("stepcomp/vol.fast");
                EXPECT_GT(own, Value("step/vol.serv", 2));
                EXPECT_NEAR(Value("step/wnetto", 2), Value("project/wbrutto") - Value("step/vol.serv", 2), 1e-9);
            }
            // The regenerant quantities: label, unit, step 1, a gap, step 2; brine only under the
            // salt of the softening step.
            wxWindow* resinType = pagetest::FindByLabel(books.front()->GetPage(0), "Resin type");
            ASSERT_NE(resinType, nullptr);
            auto* quantities = dynamic_cast<wxFlexGridSizer*>(resinType->GetContainingSizer());
            ASSERT_NE(quantities, nullptr);
            EXPECT_EQ(quantities->GetCols(), 5);
            wxWindow* brine = FieldAfter(books.front()->GetPage(0), "Brine volume");
            ASSERT_NE(brine, nullptr);
            EXPECT_GT(Value("step/vol.brine1", 2), 0.0);
            EXPECT_NEAR(Number(brine), Value("step/vol.brine1", 2), 0.5);
            books.front()->SetSelection(3);
            pagetest::Idle();
            EXPECT_TRUE(Screenshot("net-production-two-steps"));
        }
    }
    EXPECT_EQ(Text("step/rm", 1), "HCl");
    EXPECT_EQ(Text("step/rm", 2), "NaCl");
    // A regenerant the step's class does not offer (acid stored for the softener) gives way to
    // the class's own when the page is opened.
    Sd()->FindDetail("step/rm", 2)->SetValue(wxString("HCl"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Text("step/rm", 1), "HCl");
    EXPECT_EQ(Text("step/rm", 2), "NaCl");
    // The plant page has a column per step: the second step's fields beside the first's.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    wxWindow* second = FieldAfter(CurrentPage(), "Operating capacity", 1);
    ASSERT_NE(dynamic_cast<VtTextCtrl*>(second), nullptr);
    EXPECT_NEAR(Number(second), Value("compcomp/nk", 2, 1, 1, 1), 1e-3);
    EXPECT_NE(pagetest::Shown(FieldAfter(CurrentPage(), "Step", 0)), pagetest::Shown(FieldAfter(CurrentPage(), "Step", 1)));
    // The weak-acid filter takes a freeboard height, the strong-acid co-current one a ratio:
    // each within its catalogue limits (100 to 1000 mm, 40 to 120 %), so neither is coloured.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    wxWindow* height = Field("Freeboard");
    ASSERT_NE(height, nullptr);
    EXPECT_NEAR(Number(height), Value("compartment/h.fb.in", 1, 1, 1), 0.5);
    EXPECT_EQ(height->GetBackgroundColour(), wxColour(255, 248, 208));
    wxWindow* ratio = Field("Freeboard ratio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_NEAR(Number(ratio), Value("compartment/h.fb.ratio.in", 2, 1, 1), 0.5);
    EXPECT_EQ(ratio->GetBackgroundColour(), wxColour(255, 248, 208));
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("compcomp/vol", 2, 1, 1, 1), 0.0);
    EXPECT_LT(Water("liquid/ca.meql", 20) + Water("liquid/mg.meql", 20), 0.05);
    page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // no softening
    EXPECT_EQ(Text("arrangement/ds.type"), "DG");
    EXPECT_TRUE(Screenshot("arrangement-dealkalization"));
    // Each process choice is wide enough for every process it offers (the weak acid's long name
    // included) and stays inside the page.
    for (int id : {10313, 10319})
    {
        SCOPED_TRACE(id);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, id));
        ASSERT_NE(choice, nullptr);
        ASSERT_GT(choice->GetCount(), 0u);
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            EXPECT_LE(choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x,
                      choice->GetSize().x)
                << choice->GetString(i);
        EXPECT_LE(page->ScreenToClient(choice->GetScreenRect().GetBottomRight()).x, page->GetClientSize().x);
    }
    EXPECT_TRUE(HasStep(2));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_FALSE(HasStep(2));
    EXPECT_EQ(Text("step/rm", 1), "HCl");

    // The pages after the arrangement, in their order, for the one weak-acid step.
    for (const wxString label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                 "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf(label) + "-dealkalization")) << label;
    }
    // Hydrogen carbonate down to what the weak-acid resin leaves.
    EXPECT_NEAR(Water("liquid/hco3.meql", 20), 0.3, 0.05);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Both steps of a line dilute and backwash with the same water: the second step takes the first
// one's choice and backwash temperature when the resins page is stored, not while the box is being
// clicked nor at an Enter (which designs with each step's own).
TEST_F(SdPages, SecondStepTakesTheLineWaterWhenTheResinsPageIsStored)
{
    NewProject("SD", "Line water");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_TRUE(HasStep(2));
    auto treated = [this](int step) { return Sd()->FindDetail("step/dilution.treated", step)->GetBoolValue(); };
    ASSERT_EQ(treated(1), treated(2));
    const bool before = treated(2);
    wxWindow* box = pagetest::FindById(CurrentPage(), 10420);
    ASSERT_NE(box, nullptr);
    pagetest::SetChecked(box, !before);
    EXPECT_EQ(treated(1), !before);
    EXPECT_EQ(treated(2), before);
    wxWindow* temperature = pagetest::FindByName(CurrentPage(), "step/bw.temp");
    ASSERT_NE(temperature, nullptr);
    const double second = Value("step/bw.temp", 2), typed = second + 7.0;
    pagetest::TypeAndEnter(temperature, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", 1), typed);
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", 2), second);
    EXPECT_EQ(treated(2), before);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_EQ(treated(2), !before);
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", 2), typed);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, SoftenedWaterGoesToTheFollowingReverseOsmosis)
{
    NewProject("SD", "Softener and reverse osmosis");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    const double feedSodium = Water("liquid/na.meql", 0);
    const double product = Water("liquid/na.meql", 20);
    ASSERT_GT(product - feedSodium, 2.9);

    // The reverse osmosis dropped behind the softener, as the diagram reports it.
    ComponentLocation after{false, 1, "RO", "Reverse osmosis", 0};
    Panel()->GetEventHandler()->ProcessEvent(*std::make_unique<vtProjectEvent>(vtADDPROJECT_EVENT, after));
    pagetest::Idle();
    Project* ro = ModuleProject({0});
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->GetModuleType(), "RO");
    // The feed's water type travels with the softened water.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    auto choices = pagetest::FindAll<wxChoice>(CurrentPage());
    ASSERT_FALSE(choices.empty());
    ASSERT_TRUE(pagetest::Choose(choices.front(), 1));
    const wxString feedType = Sd()->FindLiquidDetail("liquid/water.type", 1)->GetStringValue();
    EXPECT_NE(feedType, "WT_UNKNOWN");
    pagetest::Record().answer = wxYES; // take the softened water
    ChoosePage("Water analysis", 1);
    const DetailData* ca = ro->FindLiquidDetail("liquid/ca.meql", 1);
    const DetailData* na = ro->FindLiquidDetail("liquid/na.meql", 1);
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(na, nullptr);
    EXPECT_LT(ca->GetDoubleValue(), 0.05);
    EXPECT_NEAR(na->GetDoubleValue(), product, 1e-6);
    EXPECT_NEAR(na->GetDoubleValue() - feedSodium, 3.0, 0.05);
    EXPECT_EQ(ro->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), feedType);
    EXPECT_TRUE(Screenshot("reverse-osmosis-feed-from-softener"));
}

TEST_F(SdPages, FinalWaterIsCopiedAndTheHiddenSpecialFamilyIsRefused)
{
    NewProject("SD", "Softener final water");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    // The copy button is the one entry of the page's own event table.
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(wrapper->GetPage(), {{wxEVT_BUTTON, {10790}, "OnCopyWaterAnalysis"}}));
    // The names of the other cations and anions stand in fields 49 pixels wide.
    for (const char* name : {"liquid/x1.name", "liquid/x2.name", "liquid/y1.name", "liquid/y2.name"})
    {
        wxWindow* field = pagetest::FindByName(CurrentPage(), name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->GetMinSize().x, field->FromDIP(49)) << name;
    }
    // Every figure of the final water stands at one width, that of "0.12345678" in a text
    // control's font with the control's frame around it.
    {
        auto* measure = new wxTextCtrl(CurrentPage(), wxID_ANY);
        const int width = measure->GetSizeFromTextSize(measure->GetTextExtent("0.12345678").x).x;
        measure->Destroy();
        for (const char* name : {"liquid/tds", "liquid/cond", "liquid/ph", "liquid/co2.mgl", "liquid/na.meql",
                                 "liquid/as5.meql", "liquid/x1.meql", "liquid/y2.meql"})
        {
            wxWindow* field = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(field, nullptr) << name;
            EXPECT_EQ(field->GetMinSize().x, width) << name;
        }
    }
    // Each copy takes the product water as it is then and says so; its pH is to be balanced.
    for (int copy = 0; copy < 2; ++copy)
    {
        SCOPED_TRACE(copy);
        WaterClipboard::Clear();
        pagetest::Record().Clear();
        Sd()->FindLiquidDetail("liquid/balance.ph", 20)->SetValue(false);
        pagetest::Click(pagetest::FindById(CurrentPage(), 10790));
        ASSERT_TRUE(WaterClipboard::LiquidAvailable());
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("Water analysis of final product copied"));
        EXPECT_EQ(pagetest::Record().styles.back() & (wxOK | wxICON_INFORMATION), wxOK | wxICON_INFORMATION);
        EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/balance.ph", 20)->GetBoolValue());
    }
    // Pasted into a second feed: the softened water arrives.
    pagetest::Record().answer = wxYES;
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    pagetest::Click(pagetest::FindById(analysis, 12100)); // add a feed
    pagetest::Idle();
    std::vector<wxWindow*> pastes;
    pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) {
        if (w->GetId() == 12106)
            pastes.push_back(w);
    });
    ASSERT_EQ(pastes.size(), 2u);
    pagetest::Click(pastes[1]);
    pagetest::Idle();
    EXPECT_LT(Water("liquid/ca.meql", 2), 0.05);
    EXPECT_NEAR(Water("liquid/na.meql", 2), Water("liquid/na.meql", 20), 0.05);
    // The blend of the changed feeds is looked at before the analysis is left.
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(books.front()->GetPageCount() - 1);
    pagetest::Idle();

    // The special-softening family is on the page but hidden; chosen anyway, leaving the page
    // is refused and nothing is laid out; the line family brings the project back.
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    wxWindow* special = pagetest::FindById(page, 10330);
    ASSERT_NE(special, nullptr);
    EXPECT_FALSE(special->IsShown());
    EXPECT_FALSE(special->IsEnabled());
    ASSERT_NE(pagetest::FindById(page, 10310), nullptr);
    EXPECT_TRUE(pagetest::FindById(page, 10310)->IsShown());
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, 10330);
    chosen.SetEventObject(special);
    chosen.SetInt(1);
    special->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Text("arrangement/type"), "SP");
    // The line family's steps and decarbonator are grey while the special family is chosen.
    for (int id : {10311, 10312, 10313, 10314, 10317, 10318, 10319})
        EXPECT_FALSE(pagetest::FindById(page, id)->IsEnabled()) << id;
    // A polisher only with a configuration of two steps.
    for (const auto& [id, config, polisher] :
         {std::tuple{10332, "SAC-SAC", true}, std::tuple{10331, "SAC", false}, std::tuple{10335, "SAC-WAC", true},
          std::tuple{10333, "WAC", false}})
    {
        wxWindow* button = pagetest::FindById(page, id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent configured(wxEVT_RADIOBUTTON, id);
        configured.SetEventObject(button);
        configured.SetInt(1);
        button->GetEventHandler()->ProcessEvent(configured);
        EXPECT_EQ(Text("arrangement/sp.config"), config);
        EXPECT_EQ(pagetest::FindById(page, 10337)->IsEnabled(), polisher) << config;
    }
    pagetest::Record().Clear();
    EXPECT_FALSE(page->Validate());
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Special Softening"));
    EXPECT_TRUE(HasStep(1));
    wxWindow* line = pagetest::FindById(page, 10310);
    wxCommandEvent back(wxEVT_RADIOBUTTON, 10310);
    back.SetEventObject(line);
    back.SetInt(1);
    line->GetEventHandler()->ProcessEvent(back);
    EXPECT_EQ(Text("arrangement/type"), "DS");
    EXPECT_TRUE(pagetest::FindById(page, 10319)->IsEnabled());
    EXPECT_TRUE(page->Validate());
    EXPECT_LT(Water("liquid/ca.meql", 20), 0.05);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The stored sample calculated again through two orders of its pages: the softened water is the
// same whether the analysis was looked at first or not.
TEST_F(SdPages, SoftenedWaterDoesNotDependOnTheOrderOfThePages)
{
    struct Product
    {
        double co2, hco3, ph;
    };
    const auto calculate = [this](bool analysisFirst) {
        if (analysisFirst)
        {
            EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        }
        EXPECT_NE(ChoosePage("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "18");
        return Product{Water("liquid/co2.meql", 20), Water("liquid/hco3.meql", 20), Water("liquid/ph", 20)};
    };
    const int id = OpenSample("SD");
    ASSERT_NE(id, 0);
    const double storedCo2 = Water("liquid/co2.meql", 1);
    ASSERT_GT(storedCo2, 0.0);
    const Product direct = calculate(false);
    ASSERT_NE(Open(id), nullptr);
    const Product looked = calculate(true);
    EXPECT_GT(direct.co2, 0.0);
    EXPECT_NEAR(looked.co2, direct.co2, 1e-9);
    EXPECT_NEAR(looked.hco3, direct.hco3, 1e-9);
    EXPECT_NEAR(looked.ph, direct.ph, 1e-9);
    // The feed keeps its carbon dioxide on being looked at.
    EXPECT_NEAR(Water("liquid/co2.meql", 1), storedCo2, 1e-9);

    // A lower pH typed on the analysis page: more carbon dioxide, in the softened water at once
    // (a softener leaves it as it is) and the same after the plant is calculated once more.
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
    ASSERT_FALSE(panels.empty());
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(panels.front(), "pH:"), "7");
    pagetest::Idle();
    const double feedCo2 = Water("liquid/co2.meql", 1);
    EXPECT_GT(feedCo2, 2.0 * storedCo2);
    const double softenedCo2 = Water("liquid/co2.meql", 20);
    EXPECT_NEAR(softenedCo2, feedCo2, 1e-9);
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    EXPECT_NEAR(Water("liquid/co2.meql", 20), softenedCo2, 1e-9);
}

TEST_F(SdPages, SixPagesAreCreatedByTheirClassNames)
{
    NewProject("SD", "Pages by name"); // loads the module
    for (const char* name : {"SDArrangePanel", "SDWaterAnalysisSummaryPanel", "SDFilterPanel", "SDPlantPanel",
                             "SDRegParmPanel", "SDRegSeqPanel"})
    {
        SCOPED_TRACE(name);
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
        std::unique_ptr<wxObject> page(wxCreateDynamicObject(name));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetClassInfo(), info);
    }
    EXPECT_EQ(wxClassInfo::FindClass("SDCostsPanel"), nullptr);
}

// Every page the factory makes carries the window style its place in the page table gives it
// (the scroll bars and the border of a page are its own).
TEST_F(SdPages, PagesCarryTheWindowStylesOfThePageTable)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const long framed = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    EXPECT_EQ(framed, 0x20081840);
    // Every page keeps the standard panel name, whatever name the page table passes.
    const std::pair<const char*, long> cases[] = {{"Water analysis", framed},
                                                  {"Arrangement", framed},
                                                  {"Resins and regenerants", wxTAB_TRAVERSAL | wxRESIZE_BORDER},
                                                  {"Plant parameter", framed},
                                                  {"Filter dimensioning", framed},
                                                  {"Regeneration sequence", wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER}};
    for (const auto& [label, style] : cases)
    {
        SCOPED_TRACE(label);
        VtPanel* shown = ChoosePage(label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(pagetest::FactoryStyle(shown), style);
        wxWindow* page = shown;
        if (auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown))
            page = wrapper->GetPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetName(), wxPanelNameStr);
    }
}

// The page factory makes a page only for one of its names, spelt exactly, and only for a
// softening project.
TEST_F(SdPages, FactoryMakesPagesOnlyForItsExactNamesAndASofteningProject)
{
    NewProject("SD", "Page factory");
    ProjectPtr other = ProjectFactory::AllocateProject("VE", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_NE(other, nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("SD");
    ASSERT_NE(factory, nullptr);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    struct Case
    {
        wxString page;
        Project* project;
        bool made;
    };
    std::vector<Case> cases = {{"water analysis", Sd(), false},
                               {"Water analysis ", Sd(), false},
                               {"Filter", Sd(), false},
                               {"Water analysis", nullptr, false},
                               {"Water analysis", Sd(), true},
                               {"Plant overview", Sd(), true}};
    for (const wxString& name : factory->getModulePanelNames())
        cases.push_back({name, other.get(), false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page + (c.project == Sd() ? " (softening)" : " (other)"));
        VtPanel* page = factory->createProjectPanel(c.page, c.project, paths, Window(), help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.made);
        if (page)
            page->Destroy();
        pagetest::Idle();
    }
}

// The plant overview has nothing to type: neither it nor its wrapper has tab traversal, and the
// wrapper takes its least size from the page it holds.
TEST_F(SdPages, PlantOverviewInItsWrapperHasNoTabTraversal)
{
    ASSERT_NE(OpenSample("SD"), 0);
    pagetest::ExpectViewInWrapper(ChoosePage("Plant overview"));
}

// The arrangement, resins, plant and filter pages keep their controls' events to themselves; what
// the pages send the project window still arrives: their messages and the change of the project.
TEST_F(SdPages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    NewProject("SD", "Pages blocking their events");
    EnterFeed();
    auto listed = [this](const wxString& part) { return Listed(part); };
    for (const char* name :
         {"Arrangement", "Resins and regenerants", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
    {
        SCOPED_TRACE(name);
        VtPanel* page = WalkTo(name);
        ASSERT_NE(page, nullptr);
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(page);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->GetPage(), nullptr);
        EXPECT_TRUE(wrapper->GetPage()->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    }
    // The dimensioning pages' reminder of the OEM's part reaches the window's message list.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_TRUE(listed("The OEM is responsible"));
    ModuleProject()->SetChanged(false);
    wxWindow* lining = Field("Thickness of rubber lining");
    ASSERT_NE(lining, nullptr);
    pagetest::TypeAndEnter(lining, "2");
    pagetest::Idle();
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_TRUE(listed("The OEM is responsible"));
    // A changed sequence entry marks the window.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    Panel()->GetMetaProject().SetIsChanged(false);
    pagetest::TypeAndEnter(settling, wxString::Format("%g", Number(settling) + 3.0));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The arrangement's remark on a step switch as well.
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10311), true);
    EXPECT_TRUE(listed("Residual conductivity relates to Na leakage"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Whatever a page's choices, ticks and buttons change is the project's: the project window is
// marked changed by each of them (Save stores only a marked project, Close asks only then). The
// water analysis and the arrangement have tests of their own.
TEST_F(SdPages, EveryControlOfTheSamplesPagesMarksTheWindow)
{
    ASSERT_NE(OpenSample("SD"), 0);
    pagetest::ExpectEveryControlMarksTheWindow(*this, kPages, {"Water analysis", "Arrangement"});
}

// Each page lists the messages of its own group, in the group's order and with the catalogue's
// texts: a softener on a water with iron, regenerated with softened water and run for six
// minutes between regenerations, raises messages of the analysis, the plant, the filter and the
// sequence at once; the cost page and the overview list none.
TEST_F(SdPages, EveryPageListsItsOwnGroupsMessages)
{
    NewProject("SD", "Messages by page");
    EnterFeed({{"ca", "2"}, {"mg", "1"}, {"na", "1.5"}, {"fe2", "0.1"}, {"cl", "1.6"}, {"so4", "0.5"}, {"hco3", "2.5"}});
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    for (const char* key : {"step/dilution.treated", "step/bwsep.treated"})
        Sd()->FindDetail(key, 1)->SetValue(true);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "0.1");
    const std::vector<std::pair<wxString, std::vector<wxString>>> pages = {
        {"Water analysis", {"Water analysis: Iron load specified. Cleaning the resin with acid might be required."}},
        {"Plant parameter",
         {"Dimensioning: The OEM is responsible for the construction parameters of the plant.",
          "Dimensioning: Please take note of the bed depth to filter diameter ratio.",
          "Dimensioning: The specific flow rate of one product is too high."}},
        {"Filter dimensioning", {"Dimensioning: Please take note of the bed depth to filter diameter ratio."}},
        {"Regeneration sequence",
         {"Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount."}},
        {"Cost calculations", {}},
        {"Plant overview", {}}};
    for (const auto& [label, expected] : pages)
    {
        SCOPED_TRACE(label);
        ASSERT_NE(ChoosePage(label), nullptr);
        pagetest::Idle();
        const wxArrayString shown = Panel()->GetMessageList()->GetStrings();
        EXPECT_EQ(std::vector<wxString>(shown.begin(), shown.end()), expected);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
