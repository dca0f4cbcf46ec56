// The water-analysis panel as it is built and shown: its rows, colours, styles, sizes and bold
// headings, the unit choices, each field bound once, and the temperature's limits and units as
// the unit system and the catalogue's settings have them.
#include "WaterAnalysisPanelFixture.h"

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

using water_panel_test::AllChildren;
using water_panel_test::WaterAnalysisPanelTest;

TEST_F(WaterAnalysisPanelTest, BuildingRaisesStatusAndLaysOutTheRowsOfTheOptions)
{
    MakePage();
    EXPECT_EQ(project.GetStatus(), 1);
    // Without extra rows: ten cations and H+, twelve anions and OH-.
    EXPECT_EQ(page->GetCationRows().size(), 11u);
    EXPECT_EQ(page->GetAnionRows().size(), 13u);
    EXPECT_EQ(Row("na").unit->GetStringSelection(), "meq/l");
    EXPECT_EQ(Row("h.plus").unit->GetCount(), 6u);
    EXPECT_EQ(Row("na").unit->GetCount(), 9u);
    EXPECT_EQ(page->FindWindow(11207), nullptr); // no alkalize button outside CP
    EXPECT_TRUE(Child<wxRadioButton>(11201)->IsShown());
    page->Destroy();

    project.SetStatus(2);
    MakePage(WaterAnalysisPanel::ExtraIons | WaterAnalysisPanel::MglDefaultUnit | WaterAnalysisPanel::HideAnalysisType);
    EXPECT_EQ(project.GetStatus(), 2);
    EXPECT_EQ(page->GetCationRows().size(), 13u);
    EXPECT_EQ(page->GetAnionRows().size(), 15u);
    EXPECT_EQ(Row("x1").unit->GetId(), 11280);
    EXPECT_EQ(Row("y2").name->GetId(), 11263);
    EXPECT_FALSE(Child<wxRadioButton>(11201)->IsShown());
    page->DisableShortAnalysis(false);
    EXPECT_TRUE(Child<wxRadioButton>(11201)->IsShown());
}

// A page just built shows its entries light yellow and its results white, whether or not the
// page around it shows its own values afterwards; the values within their limits keep the
// field's own colour (a field left in the validator's colour would read as a result).
TEST_F(WaterAnalysisPanelTest, EveryFieldShowsItsOwnColourOnceBuilt)
{
    MakePage(WaterAnalysisPanel::ExtraIons);
    const wxColour entry(255, 248, 208);
    const struct {
        const char* what;
        wxWindow* field;
        wxColour colour;
    } cases[] = {
        {"sodium entry", Row("na").input, entry},
        {"chloride entry", Row("cl").input, entry},
        {"aluminium entry (traces)", Row("al").input, entry},
        {"hydrogen entry", Row("h.plus").input, entry},
        {"free cation entry", Row("x1").input, entry},
        {"short TDS entry", Child<wxTextCtrl>(11203), entry},
        {"temperature entry", Child<wxTextCtrl>(11219), entry},
        {"pH entry", Child<wxTextCtrl>(11222), entry},
        {"sodium result", Row("na").result, *wxWHITE},
        {"hydroxide result", Row("oh.minus").result, *wxWHITE},
        {"temperature result", Child<wxTextCtrl>(11221), *wxWHITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.field, nullptr);
        EXPECT_EQ(c.field->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX),
                  c.colour.GetAsString(wxC2S_HTML_SYNTAX));
    }
}

// The kinds of field read differently: entries are right-aligned rich fields, the two
// short-analysis values plain left-aligned fields, results read-only right-aligned rich fields, the
// ion results with a border and the temperature result without. (Every field of the program takes
// Enter.)
TEST_F(WaterAnalysisPanelTest, EachKindOfFieldHasItsOwnStyle)
{
    MakePage(WaterAnalysisPanel::ExtraIons);
    const long entry = wxTE_RIGHT | wxTE_RICH2;
    const long result = wxTE_READONLY | wxTE_RIGHT | wxTE_RICH2;
    const long checked = wxTE_RIGHT | wxTE_RICH2 | wxTE_READONLY | wxBORDER_STATIC;
    const struct {
        const char* what;
        wxWindow* field;
        long style;
    } cases[] = {
        {"sodium entry", Row("na").input, entry},
        {"free cation entry", Row("x1").input, entry},
        {"temperature entry", Child<wxTextCtrl>(11219), entry},
        {"pH entry", Child<wxTextCtrl>(11222), entry},
        {"short TDS entry", Child<wxTextCtrl>(11203), 0},
        {"short conductivity entry", Child<wxTextCtrl>(11205), 0},
        {"sodium result", Row("na").result, result | wxBORDER_STATIC},
        {"hydroxide result", Row("oh.minus").result, result | wxBORDER_STATIC},
        {"temperature result", Child<wxTextCtrl>(11221), result},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.field, nullptr);
        EXPECT_EQ(c.field->GetWindowStyleFlag() & checked, c.style);
        EXPECT_TRUE(c.field->HasFlag(wxTE_PROCESS_ENTER));
    }
}

// Fields and unit choices of one kind are made at the size the first of them measured: each
// stands at what the toolkit measures for it (the hydrogen and hydroxide rows offer other units
// than the rest, the result fields have a border the inputs lack, the free ions a name field),
// in both row grids.
TEST_F(WaterAnalysisPanelTest, EveryIonFieldAndUnitChoiceStandsAtTheSizeItMeasures)
{
    MakePage(WaterAnalysisPanel::ExtraIons);
    auto measured = [](wxWindow* w) {
        w->InvalidateBestSize();
        return w->GetBestSize();
    };
    int rows = 0;
    for (const auto* grid : {&page->GetCationRows(), &page->GetAnionRows()})
        for (const auto& r : *grid) {
            SCOPED_TRACE(r.key.utf8_string());
            ++rows;
            EXPECT_EQ(r.unit->GetSize(), measured(r.unit));
            for (wxWindow* field : {static_cast<wxWindow*>(r.input), static_cast<wxWindow*>(r.result)})
                EXPECT_EQ(field->GetSize().y, measured(field).y);
        }
    EXPECT_EQ(rows, 28);
}

// The four headings and the full-analysis type stand in bold and are laid out as large as the same
// words made plain and set bold once made: no wider, no narrower; the full analysis ticked.
TEST_F(WaterAnalysisPanelTest, TheHeadingsAndTheFullAnalysisStandInBoldAsTheirBoldWordsNeed)
{
    for (const int options : {0, WaterAnalysisPanel::ExtraIons | WaterAnalysisPanel::MembraneSummary}) {
        SCOPED_TRACE(options);
        MakePage(options);
        wxWindowList children;
        AllChildren(page, children);
        wxFont headerFont = page->GetFont();
        headerFont.SetWeight(wxFONTWEIGHT_BOLD);
        int headings = 0;
        for (wxWindow* w : children) {
            auto* text = wxDynamicCast(w, wxStaticText);
            if (!text)
                continue;
            const wxString label = text->GetLabel();
            if (label != "Cations" && label != "Anions" && label != "Others" && label != "Summary")
                continue;
            SCOPED_TRACE(label.utf8_string());
            ++headings;
            // As the heading was made before: plain, then given the page's bold font.
            wxStaticText* before = field_text::StaticText(text->GetParent(), wxID_ANY, label);
            before->SetFont(headerFont);
            before->SetMinSize(wxSize(std::max(before->GetBestSize().x, before->GetTextExtent(label).x), -1));
            wxYield();
            text->InvalidateBestSize();
            before->InvalidateBestSize();
            EXPECT_EQ(text->GetFont(), headerFont);
            EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            // What the grid lays the heading out at.
            EXPECT_EQ(text->GetMinSize(), before->GetMinSize());
            EXPECT_EQ(text->GetEffectiveMinSize(), before->GetEffectiveMinSize());
            before->Destroy();
        }
        EXPECT_EQ(headings, 4);

        auto* full = Child<wxRadioButton>(11201);
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(full->GetValue());
        EXPECT_EQ(full->GetLabel(), "Full analysis");
        auto* before = new wxRadioButton(page, wxID_ANY, "Full analysis", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        field_text::MakeBold(before);
        EXPECT_EQ(full->GetFont(), before->GetFont());
        EXPECT_EQ(full->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        wxYield();
        full->InvalidateBestSize();
        before->InvalidateBestSize();
        EXPECT_EQ(full->GetMinSize(), before->GetMinSize());
        EXPECT_EQ(full->GetEffectiveMinSize(), before->GetEffectiveMinSize());
        before->Destroy();
        page->Destroy();
        page = nullptr;
    }
}

#ifdef __WXGTK3__
// A unit choice shows every entry it offers whole, whichever is chosen: the choices after the
// first of a list stand at the size the first measured and measure only the entry they show,
// so the place the toolkit gives each must still hold the widest entry of its list.
TEST_F(WaterAnalysisPanelTest, EveryUnitChoiceShowsEachOfItsEntriesWhole)
{
    using Child = void* (*)(void*);
    using Width = int (*)(void*);
    using Preferred = void (*)(void*, int*, int*);
    const auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    const auto allocated = reinterpret_cast<Width>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    const auto preferred = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    ASSERT_TRUE(child && allocated && preferred);

    MakePage(WaterAnalysisPanel::ExtraIons);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    std::vector<wxChoice*> choices;
    for (const auto* grid : {&page->GetCationRows(), &page->GetAnionRows()})
        for (const auto& r : *grid)
            choices.push_back(r.unit);
    ASSERT_EQ(choices.size(), 28u);
    const auto laidOut = [&] {
        return std::all_of(choices.begin(), choices.end(), [&](wxChoice* c) { return allocated(child(c->GetHandle())) > 1; });
    };
    for (int i = 0; i < 400 && !laidOut(); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_TRUE(laidOut()) << "the page was never laid out";

    for (wxChoice* choice : choices) {
        SCOPED_TRACE(choice->GetId());
        void* view = child(choice->GetHandle());
        const int shown = allocated(view);
        for (unsigned int i = 0; i < choice->GetCount(); ++i) {
            choice->SetSelection(static_cast<int>(i));
            int minimum = 0;
            int natural = 0;
            preferred(view, &minimum, &natural);
            EXPECT_LE(natural, shown) << choice->GetString(i);
        }
    }
}

// Every unit choice of the page, the ion rows' and the temperature's and carbon dioxide's, shows
// the entry colour in the toolkit's own look (the choice and the text it shows), exactly as a
// choice coloured once made does; the ion rows' choices measure as that one does.
TEST_F(WaterAnalysisPanelTest, EveryUnitChoiceShowsTheEntryColourAsAChoiceColouredOnceMadeDoes)
{
    using Context = void* (*)(void*);
    using State = int (*)(void*);
    using Get = void (*)(void*, int, const char*, ...);
    using Free = void (*)(void*);
    const auto context = reinterpret_cast<Context>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    const auto state = reinterpret_cast<State>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_state"));
    const auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "gtk_style_context_get"));
    const auto rgbaFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "gdk_rgba_free"));
    const auto child = reinterpret_cast<Context>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    ASSERT_TRUE(context && state && get && rgbaFree && child);
    struct Rgba {
        double red, green, blue, alpha;
    };
    // The background the toolkit draws a widget with, as 0-255 channels.
    const auto background = [&](void* widget) {
        void* style = context(widget);
        Rgba* rgba = nullptr;
        get(style, state(style), "background-color", &rgba, nullptr);
        if (!rgba)
            return wxString("none");
        const wxString text = wxColour(static_cast<unsigned char>(std::lround(rgba->red * 255)),
                                       static_cast<unsigned char>(std::lround(rgba->green * 255)),
                                       static_cast<unsigned char>(std::lround(rgba->blue * 255)),
                                       static_cast<unsigned char>(std::lround(rgba->alpha * 255)))
                                  .GetAsString(wxC2S_CSS_SYNTAX);
        rgbaFree(rgba);
        return text;
    };

    MakePage(WaterAnalysisPanel::ExtraIons);
    const wxColour entry(255, 248, 208);
    std::vector<wxChoice*> choices;
    for (const auto* grid : {&page->GetCationRows(), &page->GetAnionRows()})
        for (const auto& r : *grid)
            choices.push_back(r.unit);
    wxWindowList children;
    AllChildren(page, children);
    int others = 0;
    for (wxWindow* w : children)
        if (auto* choice = wxDynamicCast(w, wxChoice); choice && w->GetId() == 11220) {
            choices.push_back(choice);
            ++others;
        }
    ASSERT_EQ(others, 2); // temperature and carbon dioxide
    const wxString shown = wxColour(entry.Red(), entry.Green(), entry.Blue(), 255).GetAsString(wxC2S_CSS_SYNTAX);
    for (wxChoice* choice : choices) {
        SCOPED_TRACE(choice->GetId());
        wxArrayString items;
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            items.Add(choice->GetString(i));
        auto* coloured = new wxChoice(choice->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
        coloured->SetBackgroundColour(entry);
        coloured->SetSelection(choice->GetSelection());
        wxYield();
        EXPECT_EQ(background(choice->GetHandle()), shown);
        EXPECT_EQ(background(child(choice->GetHandle())), shown);
        EXPECT_EQ(background(choice->GetHandle()), background(coloured->GetHandle()));
        EXPECT_EQ(background(child(choice->GetHandle())), background(child(coloured->GetHandle())));
        // The ion rows' choices take the toolkit's measure; the two others are widened to their
        // entries by the page.
        if (choice->GetId() != 11220) {
            choice->InvalidateBestSize();
            coloured->InvalidateBestSize();
            EXPECT_EQ(choice->GetBestSize(), coloured->GetBestSize());
        }
        coloured->Destroy();
    }
}
#endif

// Each field is bound once to its liquid detail: 95 bindings, 16 more for the free ions and 2
// more for the membrane summary; the list holds exactly its bindings. A liquid without one of
// the bound details fails the page with the binding's own line in the project's log.
TEST_F(WaterAnalysisPanelTest, EveryFieldIsBoundOnceAndAMissingDetailIsLoggedByTheBinding)
{
    const struct {
        int options;
        size_t bindings;
    } cases[] = {{0, 95},
                 {WaterAnalysisPanel::ExtraIons, 111},
                 {WaterAnalysisPanel::MembraneSummary, 97},
                 {WaterAnalysisPanel::ExtraIons | WaterAnalysisPanel::MembraneSummary, 113},
                 {WaterAnalysisPanel::ExtraIons | WaterAnalysisPanel::MglDefaultUnit, 111}};
    for (const auto& c : cases) {
        MakePage(c.options);
        const auto& bindings = page->GetBindings();
        EXPECT_EQ(bindings.size(), c.bindings) << c.options;
        EXPECT_EQ(bindings.capacity(), bindings.size()) << c.options;
        page->Destroy();
        page = nullptr;
    }

    struct Recorder : ILogger {
        void Log(const std::string& message, const LogSource&) override { entries.push_back(message); }
        std::vector<std::string> entries;
    } recorder;
    WaterProject lacking("RO", LoggerRef(&recorder));
    ASSERT_TRUE(lacking.GetProjectData()->GetLiquid(1)->GetDetails().RemoveDetail("liquid/co2.mgl"));
    EXPECT_ANY_THROW(new WaterAnalysisPanel(&lacking, 1, 0, frame, help));
    const std::string prefix = "Exception in  WaterAnalysisPanel::SetTransferInfo: ";
    const auto line = std::find_if(recorder.entries.begin(), recorder.entries.end(),
                                   [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    ASSERT_NE(line, recorder.entries.end());
    EXPECT_NE(line->find("liquid/co2.mgl"), std::string::npos) << *line;
}

// The analysis temperature's limits are the catalogue's range in the units shown: after a switch
// of the unit system they stand in the new units (and back).
TEST_F(WaterAnalysisPanelTest, TemperatureLimitsFollowTheUnitSystem)
{
    MakePage();
    auto* temperature = wxDynamicCast(page->FindWindow(11221), wxTextCtrl);
    ASSERT_NE(temperature, nullptr);
    auto limits = [&] { return dynamic_cast<DoubleValidator*>(temperature->GetValidator()); };
    ASSERT_NE(limits(), nullptr);
    const double minimum = limits()->GetMinValue(), maximum = limits()->GetMaxValue();
    ASSERT_LT(minimum, maximum);
    project.ChangeUnitSystemDisplay("us");
    page->UpdateUnits(true);
    EXPECT_NEAR(limits()->GetMinValue(), UnitSystemManager::FromISO("°C", "us", minimum), 1e-9);
    EXPECT_NEAR(limits()->GetMaxValue(), UnitSystemManager::FromISO("°C", "us", maximum), 1e-9);
    EXPECT_GT(limits()->GetMaxValue(), maximum);
    project.ChangeUnitSystemDisplay("iso");
    page->UpdateUnits(true);
    EXPECT_NEAR(limits()->GetMinValue(), minimum, 1e-9);
    EXPECT_NEAR(limits()->GetMaxValue(), maximum, 1e-9);
}

// A project that names no display unit system shows the ISO units: the panel made for it and the
// panel shown again in it (after another system) carry the same unit labels and temperature limits
// as under "iso", none of them empty.
TEST_F(WaterAnalysisPanelTest, AProjectNamingNoUnitSystemShowsIsoUnits)
{
    struct Shown {
        std::vector<wxString> units;
        double minimum = 0.0, maximum = 0.0;
    };
    auto shown = [&] {
        Shown s;
        wxWindowList all;
        AllChildren(page, all);
        for (wxWindow* w : all)
            if (auto* label = wxDynamicCast(w, wxStaticText); label && label->GetLabel().StartsWith("["))
                s.units.push_back(label->GetLabel());
        if (auto* temperature = wxDynamicCast(page->FindWindow(11221), wxTextCtrl))
            if (auto* v = dynamic_cast<DoubleValidator*>(temperature->GetValidator())) {
                s.minimum = v->GetMinValue();
                s.maximum = v->GetMaxValue();
            }
        return s;
    };
    project.ChangeUnitSystemDisplay("iso");
    MakePage();
    const Shown iso = shown();
    page->Destroy();
    ASSERT_FALSE(iso.units.empty());
    EXPECT_LT(iso.minimum, iso.maximum);

    project.ChangeUnitSystemDisplay("");
    MakePage();
    for (const char* moment : {"made", "shown again"}) {
        SCOPED_TRACE(moment);
        const Shown now = shown();
        EXPECT_EQ(now.units, iso.units);
        EXPECT_DOUBLE_EQ(now.minimum, iso.minimum);
        EXPECT_DOUBLE_EQ(now.maximum, iso.maximum);
        project.ChangeUnitSystemDisplay("us");
        page->UpdateUnits(true);
        project.ChangeUnitSystemDisplay("");
        page->UpdateUnits(true);
    }
    project.ChangeUnitSystemDisplay("iso");
}

// The temperature entry's limits follow the unit the choice names: kelvin and Fahrenheit convert
// the Celsius range, an empty text leaves the limits as they are, and a text outside the three
// gives the Celsius limits with one log line each time.
TEST_F(WaterAnalysisPanelTest, TemperatureEntryLimitsFollowTheChosenUnit)
{
    struct Recorder : ILogger {
        void Log(const std::string& message, const LogSource&) override { entries.push_back(message); }
        std::vector<std::string> entries;
    } recorder;
    WaterProject logged("RO", LoggerRef(&recorder));
    page = new WaterAnalysisPanel(&logged, 1, 0, frame, help);
    auto* entry = wxDynamicCast(page->FindWindow(11219), wxTextCtrl);
    auto* unit = wxDynamicCast(page->FindWindow(11220), wxChoice);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(unit, nullptr);
    auto* limits = dynamic_cast<DoubleValidator*>(entry->GetValidator());
    ASSERT_NE(limits, nullptr);
    const double minC = limits->GetMinValue(), maxC = limits->GetMaxValue();
    ASSERT_LT(minC, maxC);
    const std::string line =
        "Silent exception in  WaterAnalysisPanel::UpdateTempOrigCtrlValidatorLimits, set limits from Celsius as default.";
    struct Case {
        wxString unit;
        double min, max;
        int lines; // log lines of the unit outside the three, in all so far
    } cases[] = {
        {"K", minC + 273.15, maxC + 273.15, 0},
        {"", minC + 273.15, maxC + 273.15, 0},
        {wxString::FromUTF8("\xC2\xB0" "F"), minC * 1.8 + 32.0, maxC * 1.8 + 32.0, 0},
        {"Celsius", minC, maxC, 1},
        {"Celsius", minC, maxC, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.utf8_string());
        wxCommandEvent chosen(wxEVT_CHOICE, 11220);
        chosen.SetEventObject(unit);
        chosen.SetString(c.unit);
        unit->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_NEAR(limits->GetMinValue(), c.min, 1e-9);
        EXPECT_NEAR(limits->GetMaxValue(), c.max, 1e-9);
        EXPECT_EQ(std::count(recorder.entries.begin(), recorder.entries.end(), line), c.lines);
    }
    page->Destroy();
    page = nullptr;
}

// A module whose catalogue has no "temp.init": the temperature fields keep the physical range and
// say which setting is missing, instead of passing the fallback off as the catalogue's.
TEST(WaterAnalysisPanelSettings, AMissingTemperatureRangeIsNamed)
{
    struct Case {
        const char* module;
        bool named;
    };
    for (const Case& c : {Case{"RO", false}, Case{"ZZ", true}}) {
        SCOPED_TRACE(c.module);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "settings");
        VTHelpFileProvider help{watertest::HelpFolder(), "en"};
        WaterProject project(c.module);
        auto* page = new WaterAnalysisPanel(&project, 1, 0, frame, help);
        for (int id : {11219, 11221}) { // the entered temperature and the one the design takes
            wxWindow* field = page->FindWindow(id);
            ASSERT_NE(field, nullptr) << id;
            EXPECT_EQ(field->GetToolTipText().Contains("\"temp.init\""), c.named) << id << ": " << field->GetToolTipText();
        }
        auto* limits = dynamic_cast<DoubleValidator*>(page->FindWindow(11221)->GetValidator());
        ASSERT_NE(limits, nullptr);
        if (c.named) {
            EXPECT_DOUBLE_EQ(limits->GetMinValue(), 0.0);
            EXPECT_DOUBLE_EQ(limits->GetMaxValue(), 100.0);
        }
        frame->Destroy();
        watertest::Pump();
    }
}

} // namespace
