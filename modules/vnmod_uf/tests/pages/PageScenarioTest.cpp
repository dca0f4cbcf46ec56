// An engineer designs ultrafiltration plants through the module's pages in a project window:
// feed water entered on the water analysis page, the design page calculated on entry, inputs
// changed on its tabs with the results following, units and language switched, saved, closed
// and reopened.
// How the design page's tabs are laid out and titled stands in a test of its own.

#include "UfPagesFixture.h"

using namespace uf_pages;

namespace
{

TEST_P(UfPages, DesignThroughThePages)
{
    const Plant& plant = GetParam();
    const std::string tag = plant.seawater ? "-seawater" : "";
    NewProject("UF", plant.name);
    ASSERT_NE(Uf(), nullptr);
    EXPECT_EQ(PageNames(), (std::vector<wxString>{"Water analysis", "Design"}));
    EnterFeed(plant.water);
    UFProject* project = Uf();
    // The feed's labels follow the language.
    SwitchLanguage("de_DE");
    for (const char* text : {"Quellvolumenstrom", "Wasserquelle", "Probenahmedatum"})
        EXPECT_TRUE(ShowsLabel(Panel(), wxString::FromUTF8(text))) << text;
    EXPECT_TRUE(Screenshot("water-analysis-german" + tag));
    SwitchLanguage("en_GB");
    EXPECT_NE(pagetest::FindByLabel(Panel(), "Source flow rate"), nullptr);

    // Entering the design page makes the first design without a question.
    pagetest::Record().Clear();
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetNotebook(), nullptr)
        << (pagetest::Record().messages.empty() ? wxString() : pagetest::Record().messages.back());
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_EQ(project->GetStatus(), 2);
    // Leaving the page after the language round trip read the feed back unchanged (a field
    // still in the German format would have turned 1,5 into 15).
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/turbidity", 1), plant.water.turbidity);
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/tss", 1), plant.water.tss);
    uf::UFDesignNotebook* book = design->GetNotebook();
    ASSERT_EQ(book->GetPageCount(), 4u);
    EXPECT_EQ(book->IsSeawaterSet(), plant.seawater);
    const char* titles[] = {"Design", "Backwash", "Maintenance cleaning", "Overview"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(book->GetPageText(i), titles[i]);
    auto* screen = dynamic_cast<uf::UFDesignScreenPanelBase*>(book->GetPages()[0]);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dynamic_cast<uf::UFDesignScreenPanelSeaWater*>(screen) != nullptr, plant.seawater);
    EXPECT_EQ(Field(screen, uf::ID_ACID_TANK)->IsShown(), !plant.seawater);

    // The screen shows what the calculation wrote.
    const double modules0 = Shown(screen, uf::ID_MODULE_COUNT);
    const double recovery0 = Shown(screen, uf::ID_RECOVERY);
    EXPECT_EQ(modules0, project->Value("system/module.count"));
    EXPECT_NEAR(recovery0, project->Value("system/recovery"), 0.005);
    EXPECT_GT(modules0, 1.0);
    EXPECT_GT(recovery0, 80.0);
    EXPECT_LT(recovery0, 100.0);
    EXPECT_NEAR(Shown(screen, uf::ID_RAW_FLOW), plant.water.flow, 1e-9);
    EXPECT_TRUE(Screenshot("design" + tag));
    // The calculated backwash frequency reads in minutes with four decimals ("40.2275").
    EXPECT_EQ(Field(screen, uf::ID_BACKWASH_FREQUENCY)->GetValue(),
              wxString::Format("%.4f", project->Value("system/bw.frequency")));

    // A longer backwash interval washes less often: the recovery rises.
    const double interval = std::round(project->Value("system/bw.frequency") * 2.0);
    TypeAndEnter(Field(screen, uf::ID_BACKWASH_FREQUENCY), wxString::FromCDouble(interval));
    EXPECT_DOUBLE_EQ(project->Value("system/bw.frequency"), interval);
    const double recovery1 = Shown(screen, uf::ID_RECOVERY);
    EXPECT_GT(recovery1, recovery0);
    EXPECT_NEAR(recovery1, project->Value("system/recovery"), 0.005);
    EXPECT_TRUE(project->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));

    // A colder design water lowers the flux each module gives: more modules for the same flow.
    TypeAndEnter(Field(screen, uf::ID_DESIGN_TEMPERATURE), "5");
    const double modules1 = Shown(screen, uf::ID_MODULE_COUNT);
    EXPECT_GT(modules1, modules0);
    EXPECT_EQ(modules1, project->Value("system/module.count"));
    EXPECT_NEAR(Shown(screen, uf::ID_FLUX), project->Value("system/flux"), 0.005);

    // Holding the net flow fixed: a new net flow gives the module count for it.
    pagetest::SetChecked(screen->GetWaterInputPanel()->GetRadioButton(2), true);
    EXPECT_EQ(project->GetDesignFlowType(), uf::DesignBase::NET_FLOW);
    EXPECT_FALSE(Field(screen, uf::ID_RAW_FLOW)->IsEnabled());
    ASSERT_TRUE(Field(screen, uf::ID_NET_FLOW)->IsEnabled());
    const double net = std::round(project->Value("system/flow.rate.net") * 1.5);
    TypeAndEnter(Field(screen, uf::ID_NET_FLOW), wxString::FromCDouble(net));
    EXPECT_NEAR(project->Value("system/flow.rate.net"), net, 1e-6);
    EXPECT_GT(Shown(screen, uf::ID_MODULE_COUNT), modules1);

    // Wrong input: every key reaches the field, and a text that is no number as a whole is
    // refused (the field keeps its value); values outside the limits are clamped.
    {
        wxTextCtrl* field = Field(screen, uf::ID_BACKWASH_FREQUENCY);
        for (const int key : {int('a'), int('7')})
        {
            wxKeyEvent typed(wxEVT_CHAR);
            typed.m_keyCode = key;
            typed.m_uniChar = static_cast<wxChar>(key);
            typed.SetEventObject(field);
            field->GetEventHandler()->ProcessEvent(typed);
            EXPECT_TRUE(typed.GetSkipped()) << char(key); // skipped: the field takes the key
        }
        const wxString kept = field->GetValue();
        TypeAndEnter(field, "a7");
        EXPECT_EQ(field->GetValue(), kept) << "text that is no number is refused";
    }
    // Outside the field's range: refused, the interval stays.
    const double storage = project->Value("system/chemical.storage.interval");
    TypeAndEnter(Field(screen, uf::ID_CHEMICAL_STORAGE_INTERVAL), "0");
    EXPECT_DOUBLE_EQ(project->Value("system/chemical.storage.interval"), storage);
    TypeAndEnter(Field(screen, uf::ID_PRODUCTION_DURATION), "30");
    EXPECT_DOUBLE_EQ(project->Value("system/production.duration"), 24.0);
    EXPECT_TRUE(std::isfinite(project->Value("system/recovery")));

    // The backwash tab: the valve operation is part of every filtration cycle.
    book->SetSelection(1);
    pagetest::Idle();
    auto* backwash = dynamic_cast<uf::UFBackwashScreenPanel*>(book->GetPages()[1]);
    ASSERT_NE(backwash, nullptr);
    const double cycle = project->GetDesign()->GetCycleDuration();
    const double valves = project->Value("system/bw.valves.operation.duration");
    TypeAndEnter(Field(backwash, uf::ID_VALVES_DURATION), "-5");
    EXPECT_EQ(project->Value("system/bw.valves.operation.duration"), valves) << "refused";
    EXPECT_DOUBLE_EQ(project->GetDesign()->GetCycleDuration(), cycle);
    TypeAndEnter(Field(backwash, uf::ID_VALVES_DURATION), "30");
    EXPECT_EQ(project->Value("system/bw.valves.operation.duration"), 30.0);
    EXPECT_GT(project->GetDesign()->GetCycleDuration(), cycle);
    // A doubled hypochlorite concentration for backwash cleaning doubles its dosing pump.
    const double hypoFlow = project->Value("system/bw.flow.hypo");
    const double hypoRequired = project->Value("system/bw.hypo.concentration.required");
    ASSERT_GT(hypoFlow, 0.0);
    TypeAndEnter(Field(backwash, uf::ID_BW_HYPO_REQUIRED), wxString::FromCDouble(2.0 * hypoRequired, 3));
    EXPECT_NEAR(project->Value("system/bw.hypo.concentration.required"), 2.0 * hypoRequired, 1e-3);
    EXPECT_NEAR(project->Value("system/bw.flow.hypo"), 2.0 * hypoFlow, 0.01 * hypoFlow);
    EXPECT_EQ(Field(backwash, uf::ID_BW_HYPO_PUMP)->GetValue().AfterFirst('.').length(), 5u);
    EXPECT_FALSE(Field(backwash, uf::ID_BACKWASH_PUMP)->IsEditable());
    // A concentration that gives no finite dosing flow is refused under the row's own caption:
    // the change goes no further than the page (the notebook hears nothing and the other tabs
    // keep their figures), and the field keeps what the user typed.
    {
        // Counted through a shared counter: the handler may outlive this block.
        auto counter = std::make_shared<int>(0);
        const int& heard = *counter;
        const auto count = [counter](wxCommandEvent& e) {
            ++*counter;
            e.Skip();
        };
        book->Bind(vtCHANGE_EVENT, count);
        const wxString pump = Field(backwash, uf::ID_BW_HYPO_PUMP)->GetValue();
        pagetest::Record().Clear();
        TypeAndEnter(Field(backwash, uf::ID_BW_HYPO_REQUIRED), "1e308");
        pagetest::Idle();
        const auto& messages = pagetest::Record().messages;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().StartsWith("Error while changing the applied hypochlorite concentratoin: "))
            << messages.front();
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(Field(backwash, uf::ID_BW_HYPO_PUMP)->GetValue(), pump);
        EXPECT_EQ(project->Value("system/bw.hypo.concentration.required"), 1e308);
        // A concentration the design takes goes on to the notebook again.
        TypeAndEnter(Field(backwash, uf::ID_BW_HYPO_REQUIRED), wxString::FromCDouble(2.0 * hypoRequired, 3));
        pagetest::Idle();
        EXPECT_EQ(heard, 1);
        EXPECT_NEAR(project->Value("system/bw.flow.hypo"), 2.0 * hypoFlow, 0.01 * hypoFlow);
        book->Unbind(vtCHANGE_EVENT, count);
        pagetest::Record().Clear();
    }
    // The other tabs show the new results at once.
    EXPECT_NEAR(Shown(screen, uf::ID_RECOVERY), project->Value("system/recovery"), 0.005);
    EXPECT_TRUE(Screenshot("design-backwash" + tag));

    // The maintenance cleaning tab: an interval away from the guideline is a design message.
    book->SetSelection(2);
    pagetest::Idle();
    VtPanel* cleaning = book->GetPages()[2];
    TypeAndEnter(Field(cleaning, 6353), "2");
    EXPECT_TRUE(project->IsMessageActive(plant.seawater ? UFM_DESIGN_MC_HYPO_FREQUENCY : UFM_DESIGN_MC_ACID_FREQUENCY));
    TypeAndEnter(Field(cleaning, 6353), "1000000");
    EXPECT_DOUBLE_EQ(project->Value(plant.seawater ? "system/mc.base.frequency" : "system/mc.acid.frequency"), 2.0)
        << "above the range: refused";
    TypeAndEnter(Field(cleaning, 6353), "7");
    EXPECT_TRUE(Screenshot("design-maintenance-cleaning" + tag));

    // The overview draws the whole plant with the current flows.
    book->SetSelection(3);
    pagetest::Idle();
    auto* overview = dynamic_cast<uf::GraphPanelBase*>(book->GetPages()[3]);
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(Screenshot("design-overview" + tag));
    ASSERT_NE(overview->GetGraph(), nullptr);
    {
        // The permeate in significant digits, as the overview's other figures.
        const wxString permeate = overview->GetTexts()[2];
        EXPECT_TRUE(permeate.StartsWith("Permeate: ")) << permeate;
        double figure = NAN;
        EXPECT_TRUE(permeate.AfterFirst(' ').BeforeFirst(' ').ToCDouble(&figure)) << permeate;
        EXPECT_NEAR(figure, project->Value("system/flow.rate.net"), 0.005 * project->Value("system/flow.rate.net"))
            << permeate;
    }
    GraphImage(overview, plant.seawater ? "graph-overview-seawater" : "graph-overview");
    if (!plant.seawater)
    {
        GraphImage(screen->GetGraphPanel(), "graph-design");
        GraphImage(backwash->GetGraphPanel(), "graph-backwash");
    }

    // US units and back through the window's choice: numbers follow, nothing drifts.
    book->SetSelection(0);
    pagetest::Idle();
    const wxString rawShown = Field(screen, uf::ID_RAW_FLOW)->GetValue();
    const double rawStored = project->LiquidValue("liquid/flow.rate", 0);
    SwitchUnits("us");
    EXPECT_EQ(project->GetUnitSystemDisplay(), "us");
    EXPECT_NEAR(Shown(screen, uf::ID_RAW_FLOW), rawStored * 4.402868, rawStored * 0.01);
    {
        // A daily volume in gallons has seven digits before its three decimals, and the largest
        // the field takes (999999 m3) nine: the field shows every one of them, as it does in
        // cubic metres. The other rows keep their 80 pixels.
        wxTextCtrl* daily = Field(screen, uf::ID_NET_DAILY_VOLUME);
        ASSERT_NE(daily, nullptr);
        EXPECT_GE(daily->GetValue().BeforeFirst('.').size(), 7u) << daily->GetValue();
        EXPECT_EQ(daily->GetValue().AfterFirst('.').size(), 3u) << daily->GetValue();
        // The toolkit's text area of the field, inside its frame and padding.
        struct Area
        {
            int x, y, width, height;
        };
        using TextArea = void (*)(void*, Area*);
        const auto textArea = reinterpret_cast<TextArea>(dlsym(RTLD_DEFAULT, "gtk_entry_get_text_area"));
        ASSERT_NE(textArea, nullptr) << "the toolkit these pages are drawn with";
        Area area{};
        textArea(daily->GetHandle(), &area);
        for (const wxString& text : {daily->GetValue(), wxString("264171788.187")})
            EXPECT_LE(daily->GetTextExtent(text).x, area.width) << text << " in " << daily->GetSize().x;
        EXPECT_EQ(Field(screen, uf::ID_PRODUCTION_DURATION)->GetSize().x, 80);
        EXPECT_EQ(Field(screen, uf::ID_BACKWASH_FREQUENCY)->GetSize().x, 80);
    }
    EXPECT_TRUE(Screenshot("design-us" + tag));
    SwitchUnits("iso");
    EXPECT_EQ(Field(screen, uf::ID_RAW_FLOW)->GetValue(), rawShown);
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 0), rawStored);
    // German and back: the tab titles follow, the numbers stay.
    SwitchLanguage("de_DE");
    EXPECT_EQ(Field(screen, uf::ID_RAW_FLOW)->GetValue().Freq(','), rawShown.Freq('.'));
    EXPECT_EQ(book->GetPageText(1), wxString::FromUTF8("Rückspülung"));
    for (const char* text : {"Wassermenge", "Anlagenparameter", "Rohwasser", "Auslegungstemperatur", "Normierter Flux bei 20"})
        EXPECT_TRUE(ShowsLabel(screen, wxString::FromUTF8(text))) << text;
    {
        // The longer German labels widen the flow rows: their fields and units are not cut off.
        wxWindow* flows = screen->GetWaterInputPanel();
        flows->InvalidateBestSize();
        EXPECT_GE(flows->GetSize().x, flows->GetBestSize().x);
    }
    {
        // The window's messages are those of the design, now in German.
        pagetest::Idle();
        const wxArrayString shown = Panel()->GetMessageList()->GetStrings();
        EXPECT_NE(wxJoin(shown, '\n').Find(wxString::FromUTF8("Rückspülhäufigkeit")), wxNOT_FOUND) << wxJoin(shown, '\n');
    }
    EXPECT_TRUE(Screenshot("design-german" + tag));
    // Every other tab in German too, to be looked at.
    {
        auto* german = dynamic_cast<uf::UFDesignPanel*>(CurrentPage());
        ASSERT_NE(german, nullptr);
        uf::UFDesignNotebook* germanBook = german->GetNotebook();
        ASSERT_NE(germanBook, nullptr);
        const char* tabs[] = {"design-backwash-german", "design-maintenance-cleaning-german", "design-overview-german"};
        for (int i = 1; i <= 3; ++i)
        {
            germanBook->SetSelection(static_cast<size_t>(i));
            pagetest::Idle();
            EXPECT_TRUE(Screenshot(tabs[i - 1] + tag));
        }
        // The cleaning chemicals are offered as the catalogue names them, in every language: the
        // entries are the values the project stores; only the row's label is translated.
        if (auto* acid = dynamic_cast<wxChoice*>(FindById(germanBook->GetPages()[2], 6350)))
        {
            EXPECT_EQ(acid->GetStringSelection(), "Hydrochloric acid 30 %");
            EXPECT_EQ(project->GetMCAcidName()->GetStringValue(), "Hydrochloric acid 30 %");
            for (unsigned i = 0; i < acid->GetCount(); ++i)
                EXPECT_EQ(acid->GetString(i), wxString::FromUTF8(project->GetAvailaleAcids()[i])) << i;
            auto* base = dynamic_cast<wxChoice*>(FindById(germanBook->GetPages()[2], 6356));
            ASSERT_NE(base, nullptr);
            for (unsigned i = 0; i < base->GetCount(); ++i)
                EXPECT_EQ(base->GetString(i), wxString::FromUTF8(project->GetAvailaleBasics()[i])) << i;
        }
        else
            EXPECT_TRUE(plant.seawater) << "the fresh-water page has its acid choice";
        germanBook->SetSelection(0);
        pagetest::Idle();
    }
    SwitchLanguage("en_GB");
    EXPECT_EQ(Field(screen, uf::ID_RAW_FLOW)->GetValue(), rawShown);
    EXPECT_EQ(book->GetPageText(1), "Backwash");

    // The printed report: its pages, the pictures and the design figures.
    {
        const MetaProject& combined = Panel()->GetMetaProject();
        const std::string pdf = printing::RenderReport(combined, printing::AllPagesOfFirstReports(combined),
                                                       std::filesystem::path(VN_DIST_DIR) / "locale");
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
        const auto file = pagetest::ArtifactFolder(Module()) / ("report" + tag + ".pdf");
        std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
        const std::string text = PdfText(file);
        const std::string recovery = wxString::Format("%.1f", project->Value("system/recovery")).utf8_string();
        const std::string modules = wxString::Format("%.0f", project->Value("system/module.count")).utf8_string();
        for (const std::string& expected : {std::string("Ultrafiltration"), std::string("Design water"), recovery,
                                            modules, std::string("Backwash"), std::string("Maintenance cleaning"),
                                            std::string("Overview"),
                                            std::string("differs from design guidelines")})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_EQ(text.find("Acid injection parameters") == std::string::npos, plant.seawater);
    }

    // Save, close, reopen: the page shows the same results without asking anything.
    const double modulesSaved = Shown(screen, uf::ID_MODULE_COUNT);
    const wxString recoverySaved = Field(screen, uf::ID_RECOVERY)->GetValue();
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    pagetest::Record().Clear();
    auto* again = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetNotebook(), nullptr);
    EXPECT_TRUE(pagetest::Record().messages.empty());
    VtPanel* screenAgain = again->GetNotebook()->GetPages()[0];
    EXPECT_EQ(Shown(screenAgain, uf::ID_MODULE_COUNT), modulesSaved);
    EXPECT_EQ(Field(screenAgain, uf::ID_RECOVERY)->GetValue(), recoverySaved);
    EXPECT_EQ(Uf()->GetMsgsFlags().front() >> 10, 0L);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored design that cannot be reopened as it was stored (here a module count saved behind the
// design's back) is reopened with that count and the user is told what changed. Opening it marks
// nothing changed: the stored project stays as it was and is corrected again at its next opening.
TEST_P(UfPages, ADesignChangedOnOpeningSaysSo)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    const long modules = static_cast<long>(Uf()->Value("system/module.count")) + 3;
    Uf()->FindDetail("system/module.count")->SetValue(modules);
    ASSERT_TRUE(Save());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    pagetest::Record().Clear();
    ASSERT_NE(Reopen(), nullptr);
    pagetest::Idle();
    bool told = false;
    for (const wxString& message : pagetest::Record().messages)
        told = told || (message.Contains("could not be reopened unchanged") && message.Contains("system/"));
    EXPECT_TRUE(told) << wxJoin(wxArrayString(pagetest::Record().messages.size(), pagetest::Record().messages.data()), '\n');
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(static_cast<long>(Uf()->Value("system/module.count")), modules);
    EXPECT_EQ(Uf()->GetDesign()->GetMembraneElements(), modules);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The design page shows the unit system it is opened in at once, and follows every switch
// after that, back and forth, whichever system it was opened in: the flows and the element
// list's filter areas.
TEST_P(UfPages, TheDesignShowsTheUnitSystemItIsOpenedInAndEverySwitch)
{
    struct System
    {
        const char* name;
        double flowFactor; // shown flow per stored m3/h
        double areaFactor; // shown filter area per m2
    };
    const System iso{"iso", 1.0, 1.0}, us{"us", 4.402868, 1.0 / 0.09290304};
    const struct
    {
        System opened, other;
    } cases[] = {{iso, us}, {us, iso}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.opened.name);
        NewProject("UF", GetParam().name);
        EnterFeed(GetParam().water);
        SwitchUnits(c.opened.name);
        auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
        ASSERT_NE(design, nullptr);
        ASSERT_NE(design->GetNotebook(), nullptr);
        auto* screen = design->GetNotebook()->GetPages()[0];
        const double stored = Uf()->LiquidValue("liquid/flow.rate", 0);
        ASSERT_GT(stored, 0.0);
        for (const System& now : {c.opened, c.other, c.opened, c.other})
        {
            SwitchUnits(now.name);
            EXPECT_EQ(Uf()->GetUnitSystemDisplay(), now.name);
            EXPECT_NEAR(Shown(screen, uf::ID_RAW_FLOW), stored * now.flowFactor, stored * now.flowFactor * 0.001)
                << now.name;
            auto* designScreen = dynamic_cast<uf::UFDesignScreenPanelBase*>(screen);
            ASSERT_NE(designScreen, nullptr);
            ComboCombination* elements = designScreen->GetElementTypeCtrl();
            ASSERT_GT(elements->GetItemCount(), 0);
            const double area = MasterDatabase::UF_GetMembraneProperties(elements->GetItemText(0, 0).utf8_string()).area;
            double shownArea = NAN;
            EXPECT_TRUE(elements->GetItemText(0, 1).ToCDouble(&shownArea)) << elements->GetItemText(0, 1);
            EXPECT_NEAR(shownArea, area * now.areaFactor, area * now.areaFactor * 0.001) << now.name;
        }
        SwitchUnits("iso");
    }
}

// The schematic graphs: the backwash and design graphs set no scroll rate, the overview
// scrolls pixel by pixel and labels its air scour, tanks and dosing flows in significant digits.
TEST_P(UfPages, GraphScrollRatesAndOverviewFigures)
{
    NewProject("UF", GetParam().name);
    EnterFeed(GetParam().water);
    auto* design = dynamic_cast<uf::UFDesignPanel*>(ChoosePage("Design"));
    ASSERT_NE(design, nullptr);
    uf::UFDesignNotebook* book = design->GetNotebook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 4u);
    auto* screen = dynamic_cast<uf::UFDesignScreenPanelBase*>(book->GetPages()[0]);
    auto* backwash = dynamic_cast<uf::UFBackwashScreenPanel*>(book->GetPages()[1]);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(backwash, nullptr);
    int x = -1, y = -1;
    for (uf::GraphPanelBase* graph : {static_cast<uf::GraphPanelBase*>(screen->GetGraphPanel()),
                                      static_cast<uf::GraphPanelBase*>(backwash->GetGraphPanel())})
    {
        ASSERT_NE(graph, nullptr);
        graph->GetScrollPixelsPerUnit(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
    const auto overviews = pagetest::FindAll<uf::GraphPanelBase>(book->GetPages()[3]);
    ASSERT_EQ(overviews.size(), 1u);
    overviews.front()->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // The overview's figures as the page's fields write numbers, never in exponent form: feed,
    // permeate and air scour with the two decimals of the design and backwash pictures, a tank
    // size and a dosing flow to five significant digits, fewer where the label would pass six.
    book->SetSelection(3);
    pagetest::Idle();
    GraphImage(overviews.front(), "graph-overview-figures" + std::string(GetParam().seawater ? "-seawater" : ""));
    const std::vector<wxString>& texts = overviews.front()->GetTexts();
    ASSERT_GE(texts.size(), 6u);
    const auto number = [](const wxString& text) { return text.AfterLast('\n').AfterLast(':').Trim(false).BeforeFirst(' '); };
    const auto figure = [&](const wxString& text) {
        double value = NAN;
        EXPECT_TRUE(number(text).ToCDouble(&value)) << text;
        return value;
    };
    UFProject& project = *Uf();
    {
        const double feedFlow = GetParam().seawater ? project.LiquidValue("liquid/flow.rate", 0)
                                                    : project.Value("system/flow.rate.feed");
        for (const auto& [text, value] : {std::pair<wxString, double>{texts[0], feedFlow},
                                          {texts[2], project.Value("system/flow.rate.net")},
                                          {texts[3], project.Value("system/airscour")}})
        {
            SCOPED_TRACE(text.utf8_string());
            ASSERT_GT(value, 100.0);
            const wxString shown = number(text);
            EXPECT_FALSE(shown.Contains("e")) << text;
            EXPECT_EQ(shown.AfterFirst('.').length(), 2u) << text;
            EXPECT_NEAR(figure(text), value, 0.005 + 1e-9 * value) << text;
        }
    }
    const char* tank = GetParam().seawater ? "system/tank.hypo" : "system/tank.acid";
    const char* dosing = GetParam().seawater ? "system/mc.hypo.flow" : "system/mc.acid.flow";
    for (const auto& [text, key] : {std::pair<wxString, const char*>{texts[4], tank}, {texts[5], dosing}})
    {
        SCOPED_TRACE(key);
        const double value = project.Value(key);
        ASSERT_GT(value, 0.0);
        // Four to six digits, correct to the last one shown.
        const wxString shown = number(text);
        ASSERT_FALSE(shown.Contains("e")) << text;
        const int digits = static_cast<int>(shown.length()) - (shown.Contains(".") ? 1 : 0);
        EXPECT_GE(digits, 4) << text;
        EXPECT_LE(digits, 6) << text;
        const int decimals = shown.Contains(".") ? static_cast<int>(shown.AfterFirst('.').length()) : 0;
        EXPECT_NEAR(figure(text), value, 0.5 * std::pow(10.0, -decimals) + 1e-12) << text;
    }

    // In German the pictures' figures stand as in English with the German decimal comma, as the
    // page's fields show them, their units as before; the captions are translated. The design
    // and backwash pictures likewise, with their two decimals.
    const auto germanFigures = [](wxString text) {
        text.Replace(".", ",");
        return text;
    };
    const std::vector<wxString> english = texts;
    GraphImage(screen->GetGraphPanel(), "graph-design-figures");
    GraphImage(backwash->GetGraphPanel(), "graph-backwash-figures");
    const wxString englishFeed = screen->GetGraphPanel()->GetTexts().at(0);
    const wxString englishBackwash = backwash->GetGraphPanel()->GetTexts().at(1);
    ASSERT_TRUE(englishFeed.AfterFirst(':').Contains(".")) << englishFeed;
    SwitchLanguage("de_DE");
    auto* germanDesign = dynamic_cast<uf::UFDesignPanel*>(CurrentPage());
    ASSERT_NE(germanDesign, nullptr);
    uf::UFDesignNotebook* germanBook = germanDesign->GetNotebook();
    ASSERT_NE(germanBook, nullptr);
    germanBook->SetSelection(3);
    pagetest::Idle();
    const auto german = pagetest::FindAll<uf::GraphPanelBase>(germanBook->GetPages()[3]);
    ASSERT_EQ(german.size(), 1u);
    GraphImage(german.front(), "graph-overview-figures-de" + std::string(GetParam().seawater ? "-seawater" : ""));
    const std::vector<wxString>& germanTexts = german.front()->GetTexts();
    ASSERT_EQ(germanTexts.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i)
    {
        SCOPED_TRACE(germanTexts[i].utf8_string());
        if (english[i].Contains(":"))
        {
            EXPECT_EQ(germanTexts[i].AfterFirst(':'), germanFigures(english[i].AfterFirst(':')))
                << "the figure and its unit";
        }
        else if (english[i].Contains(" "))
        {
            EXPECT_EQ(germanTexts[i], germanFigures(english[i])) << "a dosing flow";
        }
    }
    auto* germanScreen = dynamic_cast<uf::UFDesignScreenPanelBase*>(germanBook->GetPages()[0]);
    auto* germanBackwash = dynamic_cast<uf::UFBackwashScreenPanel*>(germanBook->GetPages()[1]);
    ASSERT_NE(germanScreen, nullptr);
    ASSERT_NE(germanBackwash, nullptr);
    GraphImage(germanScreen->GetGraphPanel(), "graph-design-figures-de");
    GraphImage(germanBackwash->GetGraphPanel(), "graph-backwash-figures-de");
    EXPECT_EQ(germanScreen->GetGraphPanel()->GetTexts().at(0).AfterFirst(':'), germanFigures(englishFeed.AfterFirst(':')));
    EXPECT_EQ(germanBackwash->GetGraphPanel()->GetTexts().at(1).AfterFirst(':'),
              germanFigures(englishBackwash.AfterFirst(':')));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The print choice in German: each report and each of its pages under its German title, and
// each page once in its report (the design water stands in both reports, once in each).
TEST_P(UfPages, PrintEntriesStandOnceAndInGerman)
{
    NewProject("UF", GetParam().name);
    SwitchLanguage("de_DE");
    auto* selection = new SelectionPanel("UF", 2, Panel());
    for (const Report& report : MasterDatabase::GetReports("UF"))
    {
        SCOPED_TRACE(report.reportname);
        const auto entry = std::find_if(selection->GetEntries().begin(), selection->GetEntries().end(),
                                        [&](const SelectionPanel::Entry& e) { return e.reportId == report.reportid; });
        ASSERT_NE(entry, selection->GetEntries().end());
        EXPECT_NE(entry->button->GetLabel(), wxString::FromUTF8(report.reportname));
        std::vector<wxString> shown;
        for (wxCheckBox* box : pagetest::FindAll<wxCheckBox>(entry->pages))
            shown.push_back(box->GetLabel());
        // The report's pages, then the disclaimer.
        ASSERT_EQ(shown.size(), report.pages.size() + 1) << wxJoin(wxArrayString(shown.size(), shown.data()), '|');
        for (std::size_t i = 0; i < report.pages.size(); ++i)
        {
            EXPECT_NE(shown[i], wxString::FromUTF8(report.pages[i].pagetitle)) << "not in German";
            EXPECT_EQ(std::count(shown.begin(), shown.end(), shown[i]), 1) << shown[i];
        }
    }
    selection->Destroy();
    SwitchLanguage("en_GB");
}

// The plants every scenario here and beside it designs.
INSTANTIATE_TEST_SUITE_P(
    Plants, UfPages,
    ::testing::Values(Plant{"Surface water", {"Surface water, conventional media pretreatment", 120.0, 15.0, 3.0, 2.0, 4.0}, false},
                      Plant{"Seawater", {"Seawater, conventional media pretreatment", 400.0, 22.0, 1.5, 3.0, 1.0}, true}),
    [](const auto& info) { return std::string(info.param.seawater ? "Seawater" : "SurfaceWater"); });

} // namespace
