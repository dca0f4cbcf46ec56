#include "WaterTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterClipboard.h>

#include <vncore/IonTable.h>
#include <vnproject/ProjectDataGroup.h>
#include <vnproject/DetailData.h>
#include <vnproject/UnitSystemManager.h>

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/checkbox.h>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include <memory>
#include <vector>

using watertest::FrameTest;
using watertest::TypeAndEnter;
using watertest::WaterProject;

namespace {

// Every window below `root`, depth first.
void AllChildren(wxWindow* root, wxWindowList& into)
{
    for (wxWindow* child : root->GetChildren()) {
        into.push_back(child);
        AllChildren(child, into);
    }
}

class WaterAnalysisPanelTest : public FrameTest {
protected:
    WaterAnalysisPanel* MakePage(int options = 0)
    {
        page = new WaterAnalysisPanel(&project, 1, options, frame, help);
        return page;
    }
    const WaterAnalysisPanel::IonRow& Row(const char* key)
    {
        for (const auto* rows : {&page->GetCationRows(), &page->GetAnionRows()})
            for (const auto& r : *rows)
                if (r.key == key)
                    return r;
        throw std::runtime_error("no row");
    }
    template <typename T>
    T* Child(int id)
    {
        return wxDynamicCast(page->FindWindow(id), T);
    }
    void SelectUnit(const char* key, const wxString& unit)
    {
        wxChoice* choice = Row(key).unit;
        ASSERT_TRUE(choice->SetStringSelection(unit));
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void ClickRadio(int id)
    {
        auto* radio = Child<wxRadioButton>(id);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int id, bool value)
    {
        auto* box = Child<wxCheckBox>(id);
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }

    VTHelpFileProvider help{watertest::HelpFolder(), "en"};
    WaterProject project;
    WaterAnalysisPanel* page = nullptr;
};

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

TEST_F(WaterAnalysisPanelTest, AnalysisTypeEnablesTheRightInputs)
{
    struct Case {
        const char* type;
        int radio;
        bool tdsField;
        bool condField;
        bool ionInputs;
    };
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
        EXPECT_EQ(Row("so4").unit->IsEnabled(), c.ionInputs) << c.type;
        EXPECT_EQ(page->FindWindow(11206)->IsEnabled(), c.ionInputs) << c.type;
    }
}

TEST_F(WaterAnalysisPanelTest, ShortAnalysesAreOfferedOnlyForSodiumChlorideWaters)
{
    MakePage();
    TypeAndEnter(Row("na").input, "10");
    TypeAndEnter(Row("cl").input, "10");
    EXPECT_TRUE(page->FindWindow(11202)->IsEnabled());
    EXPECT_TRUE(page->FindWindow(11204)->IsEnabled());
    TypeAndEnter(Row("sio2").input, "0.01");
    EXPECT_FALSE(page->FindWindow(11202)->IsEnabled());
    TypeAndEnter(Row("sio2").input, "0");
    EXPECT_TRUE(page->FindWindow(11202)->IsEnabled());
    TypeAndEnter(Row("ca").input, "1");
    EXPECT_FALSE(page->FindWindow(11204)->IsEnabled());
}

TEST_F(WaterAnalysisPanelTest, SwitchingToAShortAnalysisCarriesTheSummaryIntoItsField)
{
    MakePage();
    TypeAndEnter(Row("na").input, "10");
    TypeAndEnter(Row("cl").input, "10");
    const double tds = project.Value("liquid/tds");
    ClickRadio(11202);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_TDS");
    EXPECT_DOUBLE_EQ(project.Value("liquid/tds.short"), tds);
    EXPECT_FALSE(page->IsFullAnalysis());
    EXPECT_FALSE(Row("na").input->IsEnabled());

    const double cond = project.Value("liquid/cond");
    ClickRadio(11204);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_COND");
    EXPECT_DOUBLE_EQ(project.Value("liquid/cond.short"), cond);

    project.SetIon("h.plus", 0.3);
    project.SetIon("oh.minus", 0.2);
    ClickRadio(11201);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "FULL");
    EXPECT_DOUBLE_EQ(project.Value("liquid/h.plus.meql"), 0.0);
    EXPECT_DOUBLE_EQ(project.Value("liquid/oh.minus.meql"), 0.0);
    EXPECT_DOUBLE_EQ(project.Value("liquid/oh.minus.orig"), 0.0);
    EXPECT_TRUE(Row("na").input->IsEnabled());
}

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
        page->EnableInputFields();
        EXPECT_EQ(Row("h.plus").input->IsEnabled(), c.hEnabled) << c.h << " " << c.oh;
        EXPECT_EQ(Row("oh.minus").unit->IsEnabled(), c.ohEnabled) << c.h << " " << c.oh;
    }
    project.FindLiquidDetail("liquid/calculate.co2", 1)->SetValue(true);
    page->EnableInputFields();
    EXPECT_TRUE(Child<wxCheckBox>(11226)->GetValue());
}

TEST_F(WaterAnalysisPanelTest, FreeIonRowsNeedANameAndTheDefaultUnitFollowsSodium)
{
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString());
    MakePage(WaterAnalysisPanel::ExtraIons);
    EXPECT_TRUE(Row("x1").name->IsEnabled());
    EXPECT_FALSE(Row("x1").input->IsEnabled());
    project.FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("li"));
    page->CheckAnalysisType();
    EXPECT_TRUE(Row("x1").input->IsEnabled());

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
    project.FindLiquidDetail("liquid/ca.unit", 1)->SetValue(wxString("mg/l"));
    MakePage();
    ASSERT_EQ(Row("na").unit->GetSelection(), wxNOT_FOUND);
    wxCommandEvent click(wxEVT_BUTTON, 11206);
    page->FindWindow(11206)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(project.Text("liquid/ca.unit"), "meq/l");
    EXPECT_EQ(Row("na").unit->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(project.Text("liquid/na.unit"), "mmol/l");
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
    const double h = cp.Value("liquid/h.plus.meql");
    cpPage->InitializeExtended();
    EXPECT_DOUBLE_EQ(cp.Value("liquid/h.plus.meql"), h);
    cpPage->Destroy();
}

// A polisher page showing another water than the first doses the water it shows: the water it
// does not show keeps its pH and its automatic balancing.
TEST_F(WaterAnalysisPanelTest, CondensatePolishingPageDosesTheWaterItShows)
{
    WaterProject cp("CP");
    for (long liquid : {0L, 1L}) {
        cp.FindLiquidDetail("liquid/balance.auto", liquid)->SetValue(true);
        cp.FindLiquidDetail("liquid/ph", liquid)->SetValue(7.0);
    }
    cp.FindDetail("liquid/alk.ph")->SetValue(9.2);
    auto* cpPage = new WaterAnalysisPanel(&cp, 0, 0, frame, help);
    EXPECT_FALSE(cp.FindLiquidDetail("liquid/balance.auto", 0)->GetBoolValue()) << "the shown water is dosed";
    EXPECT_TRUE(cp.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue()) << "the other water is left alone";
    EXPECT_DOUBLE_EQ(cp.Value("liquid/ph", 1), 7.0);
    cpPage->Destroy();
}

} // namespace

namespace {

// The short analyses and a free ion named and cleared, all reached through the page's own fields.
TEST_F(WaterAnalysisPanelTest, ShortAnalysesAndFreeIonsAreReachedThroughTheirFields)
{
    project.SetIon("na", 10.0);
    project.SetIon("cl", 10.0);
    MakePage(WaterAnalysisPanel::ExtraIons);
    page->UpdateAnalysis();
    ASSERT_TRUE(Child<wxRadioButton>(11202)->IsEnabled());

    ClickRadio(11202);
    EXPECT_EQ(project.Text("liquid/analysis.type"), "SHORT_TDS");
    EXPECT_NEAR(project.Value("liquid/tds.short"), project.Value("liquid/tds"), 1e-9);
    EXPECT_FALSE(Row("na").input->IsEnabled());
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
    TypeAndEnter(name, "NH4");
    TypeAndEnter(Row("x1").input, "18");
    const double meql = project.Value("liquid/x1.meql");
    EXPECT_GT(meql, 0.0);
    EXPECT_NEAR(project.Value("liquid/x1.mgl"), IonTable::Instance().MeqlToMgl(meql, "nh4"), 1e-9);
    // Clearing the name clears the ion.
    TypeAndEnter(name, "");
    for (const char* key : {"liquid/x1.orig", "liquid/x1.meql", "liquid/x1.mgl"})
        EXPECT_EQ(project.Value(key), 0.0) << key;
}

TEST(WaterAnalysisPolarization, ReversesTheConcentrationEffect)
{
    struct Case {
        double measured, expected;
    };
    for (const Case c : {Case{0.0, 0.0}, Case{1.0, 0.92521}, Case{10.0, 9.96601}, Case{100.0, 108.01605},
                         Case{1000.0, 1179.34697}}) {
        const double x = WaterAnalysisPanel::ReversePolarizationEffect(c.measured);
        EXPECT_NEAR(x, c.expected, 1e-5) << c.measured;
        EXPECT_NEAR(x * (c.measured > 0.0 ? 1.0783 - 0.075 * std::log10(x) : 0.0), c.measured, 1e-6);
    }
}

// Only the common liquid details travel, free ions included; a module's own detail stays.
TEST_F(WaterAnalysisPanelTest, ClipboardCarriesTheCommonLiquidDetailsAndFreeIons)
{
    WaterClipboard::RemoveLiquid();
    WaterProject target("SD");
    LiquidData* to = target.GetLiquid(1);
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

    WaterClipboard::PutLiquid(nullptr);
    EXPECT_FALSE(WaterClipboard::LiquidAvailable());
    EXPECT_FALSE(WaterClipboard::GetLiquid(to));
}

} // namespace

namespace {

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

namespace {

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

} // namespace

namespace {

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
