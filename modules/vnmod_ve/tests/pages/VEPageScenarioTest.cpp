// The demineralization pages in a real project window, driven through their controls: a weak
// and strong acid cation, decarbonator and strong base anion line set up on the arrangement
// page, resins and levels chosen, the plant and the regeneration sequence set, calculated and
// shown with filters, costs and the plant overview; unit and language switches, wrong input,
// save and reopen, and the printed project.
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vndb/MasterDatabase.h>
#include <vnbase/environment/UiHooks.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/Events.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/svg/SvgPanel.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <guitest/EntryTextArea.h>

#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <set>
#include <array>
#include <map>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                      "Cost calculations",   "Plant overview"};

// An arrangement chosen on its page: the configuration radios to check and the polisher.
struct Arrangement
{
    const char* name;
    std::vector<int> radios;
    bool polisher;
};

class VePages : public pagetest::PageScenario
{
protected:
    VePages() : PageScenario("vnmod_ve") {}

    Project* Ve() const { return ModuleProject(); }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        try
        {
            const DetailData* d = Ve()->FindDetail(key, step, filter, compartment, component);
            return d ? d->GetDoubleValue() : NAN;
        }
        catch (const std::out_of_range&)
        {
            return NAN;
        }
    }
    wxString Text(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = Ve()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetStringValue() : wxString();
    }

    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }

    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }

    // A new line on the brackish feed, the arrangement boxes `boxes` ticked, its plant run at
    // 50 m3/h for 10 h: its plant page (null where it does not open).
    VtPanel* NewLinePlantPage(const char* name, std::initializer_list<int> boxes)
    {
        NewProject("VE", name);
        EnterFeed();
        if (!ChoosePage("Arrangement"))
            return nullptr;
        for (int id : boxes)
            pagetest::SetChecked(ById(id), true);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        if (!resins)
            return nullptr;
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        return ChoosePage("Plant parameter");
    }

    // A new line of the default arrangement on the brackish feed, run at 50 m3/h for 10 h: its
    // resins page (null where it does not open).
    VtPanel* NewLineResinsPage(const char* name)
    {
        NewProject("VE", name);
        EnterFeed();
        if (!ChoosePage("Arrangement"))
            return nullptr;
        VtPanel* resins = ChoosePage("Resins and regenerants");
        if (!resins)
            return nullptr;
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        return resins;
    }

    // A new line with a polisher on the brackish feed, its cation configured by the radio
    // `cation` (weak and strong resin by default), its anion of weak and strong resin, left on its
    // arrangement page.
    void NewFullCompoundLine(const char* name, int cation = 10312)
    {
        NewProject("VE", name);
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        for (int id : {cation, 10332})
            pagetest::SetChecked(ById(id), true);
        if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
            pagetest::SetChecked(ById(10340), true);
        pagetest::Idle();
    }

    // A new multistep line on the brackish feed, run at 40 m3/h for 12 h, shown on its plant page.
    void NewMultistepLineOnItsPlantPage(const char* name)
    {
        NewProject("VE", name);
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        pagetest::SetChecked(ById(10302), true);
        pagetest::Idle();
        ASSERT_EQ(Text("arrangement/type"), "MS");
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    }

    // The polishing chamber's own "Cycle time" on the plant page shown (null without one).
    VtTextCtrl* PolishingChamberCycle() const
    {
        VtTextCtrl* cycle = nullptr;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (t->GetName() == "step/lz" && t->IsEditable())
                cycle = t;
        return cycle;
    }

    using Ions = std::vector<std::pair<const char*, const char*>>;

    // A brackish well water in meq/l: 2.5 calcium, 1 magnesium, 1.5 sodium; 1.5 chloride,
    // 1 sulphate, 2.5 hydrogen carbonate (or the ions given, typed into the feed's analysis).
    void EnterFeed(const Ions& ions = {{"ca", "2.5"}, {"mg", "1"}, {"na", "1.5"},
                                       {"cl", "1.5"}, {"so4", "1"}, {"hco3", "2.5"}})
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        pagetest::Idle();
    }

    // The sequence page's first tab, brought to the front (null without the page's notebook).
    wxWindow* RegenerationParameterTab()
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1)
            return nullptr;
        books.front()->SetSelection(0);
        pagetest::Idle();
        return books.front()->GetPage(0);
    }

    static std::string Errors()
    {
        std::string all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all += e.utf8_string() + "\n";
        for (const wxString& e : pagetest::Record().messages)
            all += e.utf8_string() + "\n";
        return all;
    }

    wxWindow* ById(int id) const { return pagetest::FindById(CurrentPage(), id); }

    // A new line of the default arrangement for 50 m3/h over 10 h, calculated page by page up
    // to its regeneration sequence; the page's notebook, or null.
    wxNotebook* SequenceOfANewLine(const wxString& name)
    {
        NewProject("VE", name);
        EnterFeed();
        if (!ChoosePage("Arrangement"))
            return nullptr;
        VtPanel* resins = ChoosePage("Resins and regenerants");
        if (!resins)
            return nullptr;
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            if (!ChoosePage(before))
                return nullptr;
        VtPanel* page = ChoosePage("Regeneration sequence");
        auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>{};
        return books.size() == 1 ? books.front() : nullptr;
    }
};

// A new line: the analysis typed field by field opens no box (the line cannot be calculated yet,
// which the page says in its message list); every input of the line starts from the catalogue's
// defaults, so that with the flow entered the line calculates without an error message.
TEST_F(VePages, NewLineTypedFieldByFieldCalculatesFromTheCatalogueDefaults)
{
    NewProject("VE", "New line");
    ASSERT_NE(Ve(), nullptr);
    pagetest::Record().Clear();
    EnterFeed();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    // The line cannot be designed yet (no flow): the analysis page stays usable without a failure.
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Inputs of the new line, before anything is calculated.
    const int cation = 1, anion = 2;
    for (int s : {cation, anion})
    {
        SCOPED_TRACE(s);
        const double sf = Value("compcomp/sf", s, 1, 1, 1);
        EXPECT_GE(sf, 1.0) << "safety factor";
        EXPECT_LE(sf, 1.5);
        EXPECT_GT(Value("step/wqsio2", s), 0.0) << "silica end point";
        EXPECT_GT(Value("step/wqlf", s), 0.0) << "conductivity end point";
        EXPECT_GT(Value("step/wqws", s), 0.0) << "resistivity end point";
        EXPECT_GT(Value("step/bv.fast.in", s), 0.0) << "fast rinse";
        EXPECT_GT(Value("stepcomp/t.comp", s, -1, -1, 1), 0.0) << "compaction time";
        EXPECT_GT(Value("stepcomp/v.in1", s, -1, -1, 1), 0.0) << "injection velocity";
        EXPECT_GT(Value("stepcomp/v.fast", s, -1, -1, 1), 0.0) << "fast rinse velocity";
    }
    // The resin prices per litre, as the catalogue holds them for a new line.
    const double prices[] = {2.5, 3.5, 3.0, 3.0, 3.0};
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(Value(wxString::Format("cost/cc.cost.resin%d", i).c_str()), prices[i - 1]) << i;

    // The flow, entered on the resins page: the line calculates, no box, no error message.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_NO_THROW(Ve()->CalculateDesign());
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(text->GetLabel().Contains("could not be calculated") || text->GetLabel().Contains("too short"))
            << text->GetLabel();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A new line whose analysis is typed before any flow shows the analysis hints and the standard
// notices in the project window at once (the line cannot be dimensioned yet), and no hint about
// filters it has not dimensioned.
TEST_F(VePages, NewLineShowsItsAnalysisHintsBeforeAFlowIsEntered)
{
    NewProject("VE", "Analysis first");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed(); // no silica, no flow
    pagetest::Idle();
    auto listed = [&](const char* part)
    {
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains(part))
                return true;
        return false;
    };
    EXPECT_TRUE(listed("Water analysis: No silica load specified.")) << Errors();
    for (const char* step : {"bed depth", "velocity", "specific flow rate"})
        EXPECT_FALSE(listed(step)) << step;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Typing a water designs nothing while it is being entered: the line keeps the resin of its last
// design until an Enter in the feed's flow rate (or a step to another page) designs it on the new
// water.
TEST_F(VePages, TypingAnAnalysisDesignsOnlyAtTheEnterInTheFlow)
{
    ASSERT_NE(NewLineResinsPage("Typing a water"), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    const double before = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(before, 0.0);
    EnterFeed({{"ca", "5"}, {"mg", "2"}, {"cl", "4.5"}, {"so4", "2"}});
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), before);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), before);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The flow the analysis page shows a new line, the one it starts with or one typed there, is the
// line's gross flow: the resins page shows it, and the line is designed at it once a run time is
// given.
TEST_F(VePages, FlowShownOnTheAnalysisIsTheNewLinesGrossFlow)
{
    for (const char* typed : {"", "50"})
    {
        SCOPED_TRACE(*typed ? "typed" : "as the new project starts");
        NewProject("VE", "Flow of a new line");
        ASSERT_NE(Ve(), nullptr);
        EnterFeed();
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        wxWindow* flow = pagetest::FindByName(CurrentPage(), "flow.rate");
        ASSERT_NE(flow, nullptr);
        if (*typed)
            pagetest::TypeAndEnter(flow, typed);
        pagetest::Idle();
        const double shown = Number(flow);
        EXPECT_GT(shown, 0.0);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), shown);
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), shown);
        EXPECT_NEAR(Value("project/wbrutto"), 10.0 * shown, 1e-6);
        EXPECT_NEAR(Number(Field("Gross flow rate")), shown, 0.005);
        EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close());
    }
}

// The shipped demineralization sample opens and calculates without a message: no box, and no
// page names a failed calculation or a contact time too short.
TEST_F(VePages, ShippedSampleCalculatesWithoutAnErrorMessage)
{
    const int id = OpenSample("VE");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    pagetest::Record().Clear();
    EXPECT_NO_THROW(Ve()->CalculateDesign());
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("cost/cc.cost.resin1"), 0.0) << "the sample carries the catalogue's resin prices";
    for (const wxString& page : PageNames())
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
            EXPECT_FALSE(text->GetLabel().Contains("could not be calculated") || text->GetLabel().Contains("too short"))
                << page << ": " << text->GetLabel();
    }
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The figures a process engineer checks, for the line and flows of the scenario.
TEST_F(VePages, LineDesignedThroughThePagesSurvivesUnitsLanguageReopenAndPrints)
{
    NewProject("VE", "Demineralization line");
    ASSERT_NE(Ve(), nullptr);
    EXPECT_EQ(PageNames(), kPages);

    EnterFeed();
    const DetailData* ca = Ve()->FindLiquidDetail("liquid/ca.meql", 1);
    ASSERT_NE(ca, nullptr);
    EXPECT_NEAR(ca->GetDoubleValue(), 2.5, 1e-9);

    // Arrangement: WAC - SAC, decarbonator, SBA, counter-current processes.
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ById(10312), nullptr);
    pagetest::SetChecked(ById(10312), true);
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    pagetest::SetChecked(ById(10331), true);
    EXPECT_EQ(Text("arrangement/cap.config.a"), "SBA");
    // Every configuration has its picture; the polisher's grey while no polisher is used.
    for (const char* code : {"SAC", "WAC-SAC", "WAC/SAC", "SBA", "WBA-SBA", "WBA/SBA", "WBA", "WAC"})
        EXPECT_NE(pagetest::FindByName(page, wxString("picture ") + code), nullptr) << code;
    if (wxWindow* polisherWac = pagetest::FindByName(page, "picture WAC"))
        EXPECT_FALSE(polisherWac->IsEnabled());
    // The pictures are the graphics archive's (the weak-base resin's blue bed), the multistep
    // vessel's among them, greyed while the line is not a multistep one.
    {
        auto* wba = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "picture WBA"));
        ASSERT_NE(wba, nullptr);
        const wxImage picture = wba->GetBitmapLabel().ConvertToImage();
        ASSERT_EQ(picture.GetWidth(), 32);
        EXPECT_GT(picture.GetBlue(15, 20), picture.GetRed(15, 20));
        wxWindow* ms = pagetest::FindByName(page, "picture MS");
        ASSERT_NE(ms, nullptr);
        EXPECT_FALSE(ms->IsEnabled());
    }
    auto* decarbonator = dynamic_cast<wxCheckBox*>(ById(10320));
    ASSERT_NE(decarbonator, nullptr);
    if (!decarbonator->GetValue())
        pagetest::SetChecked(decarbonator, true);
    EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    EXPECT_FALSE(ById(10321)->IsEnabled()); // "after WBA" needs a weak-base anion
    // The first process of a configuration is taken; a counter-current one is chosen.
    auto* processC = dynamic_cast<wxChoice*>(ById(10351));
    ASSERT_NE(processC, nullptr);
    ASSERT_GT(processC->GetCount(), 0u);
    EXPECT_FALSE(Text("arrangement/cap.process.c").empty());
    EXPECT_TRUE(Screenshot());

    // Plant: 50 m3/h for 10 h. The resins page asks for the line's water before the plant.
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Feed water specification is missing")) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(Field("Gross flow rate"), "50");
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/lz"), 10.0);
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);
    EXPECT_NEAR(Number(Field("Gross capacity")), 500.0, 0.05);
    // The gross capacity is the plant's result, not an input; the page has no net rows.
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("Gross capacity"))->IsEditable());
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Net flow rate"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Net capacity"), nullptr);
    pagetest::TypeAndEnter(Field("Cycle time"), "12");
    EXPECT_NEAR(Value("project/wbrutto"), 600.0, 1e-6);
    EXPECT_NEAR(Number(Field("Gross capacity")), 600.0, 0.05);
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);

    // Wrong input: text is refused with a message and the flow stays; a negative flow or cycle
    // time is taken as 0, which leaves the plant undesigned (the page says why) until a flow
    // and a cycle time are given again.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("Gross flow rate"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Gross flow rate")) << Errors();
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    auto* plant = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    ASSERT_NE(plant, nullptr);
    const wxString designed = plant->GetMessageText();
    for (const std::string field : {"Gross flow rate", "Cycle time"})
    {
        SCOPED_TRACE(field);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field(field), "-5");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value(field == "Cycle time" ? "project/lz" : "project/qbrutto"), 0.0);
        EXPECT_DOUBLE_EQ(Number(Field(field)), 0.0);
        EXPECT_NE(plant->GetMessageText(), designed);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        pagetest::TypeAndEnter(Field(field), field == "Cycle time" ? "10" : "50");
        EXPECT_EQ(plant->GetMessageText(), designed);
    }
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_NEAR(Value("project/wbrutto"), 500.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Resins: the macroporous strong acid cation in place of the gel; levels of both sides.
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    auto* sacResin = dynamic_cast<wxChoice*>(ById(10401 + 1));
    auto* wacResin = dynamic_cast<wxChoice*>(ById(10401 + 0));
    auto* sbaResin = dynamic_cast<wxChoice*>(ById(10401 + 3));
    ASSERT_NE(sacResin, nullptr);
    ASSERT_NE(wacResin, nullptr);
    ASSERT_NE(sbaResin, nullptr);
    EXPECT_EQ(ById(10401 + 2), nullptr); // no weak-base anion in this line
    EXPECT_EQ(pagetest::Shown(wacResin), "WAC macro 1");
    const double sacBefore = Value("compcomp/vol.total", 1, 2, 1, 1);
    ASSERT_TRUE(pagetest::Choose(sacResin, "SAC macro 1"));
    pagetest::Idle();
    (void)sacBefore;
    EXPECT_EQ(pagetest::Shown(sacResin), "SAC macro 1");
    auto* ratio = dynamic_cast<VtTextCtrl*>(pagetest::FieldAfterLabel(page, "Specific consumption:"));
    ASSERT_NE(ratio, nullptr);
    pagetest::TypeAndEnter(ratio, "115");
    pagetest::Idle();
    // Each end-point row: its label, the permissible limit, the button that adopts it, then the
    // requested value, under the headings in that order.
    for (const auto& [label, permissibleId, adoptId, requestedId] :
         {std::tuple{"Conductivity:", 10450, 10460, 10440}, std::tuple{"Resistivity:", 10451, 10461, 10441},
          std::tuple{"Silica:", 10454, 10464, int(wxID_ANY)}})
    {
        SCOPED_TRACE(label);
        wxWindow* permissible = pagetest::FieldAfterLabel(page, label);
        ASSERT_NE(permissible, nullptr);
        EXPECT_EQ(permissible->GetId(), permissibleId);
        EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(permissible)->IsEditable());
        std::vector<wxWindow*> order;
        for (wxSizerItem* item : permissible->GetContainingSizer()->GetChildren())
            order.push_back(item->GetWindow());
        auto at = std::find(order.begin(), order.end(), permissible);
        ASSERT_LT(std::distance(order.begin(), at) + 2, static_cast<long>(order.size()));
        EXPECT_EQ((*(at + 1))->GetId(), adoptId);
        ASSERT_NE(*(at + 2), nullptr);
        EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(*(at + 2))->IsEditable());
        if (requestedId != wxID_ANY)
            EXPECT_EQ((*(at + 2))->GetId(), requestedId);
        const wxWindow* permissibleHead = pagetest::FindByLabel(page, "Permissible limit");
        const wxWindow* requestedHead = pagetest::FindByLabel(page, "Requested");
        ASSERT_NE(permissibleHead, nullptr);
        ASSERT_NE(requestedHead, nullptr);
        EXPECT_LT(permissibleHead->GetScreenPosition().x, requestedHead->GetScreenPosition().x);
    }
    // With capacities given by hand the safety factors are not entered; then again they are.
    for (const bool manual : {true, false})
    {
        Ve()->FindDetail("project/nk.manual.overwrite")->SetValue(manual);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr);
        int factors = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
            if (field->GetName() == "compcomp/sf")
            {
                ++factors;
                EXPECT_EQ(field->IsEnabled(), !manual);
            }
        EXPECT_EQ(factors, 3); // weak and strong cation, strong anion
        for (const char* label : {"Resin:", "Safety factor:"})
            EXPECT_NE(pagetest::FindByLabel(page, label), nullptr) << label;
    }
    // The end point given as resistivity: the conductivity follows from it, not the other way;
    // both are the cation step's.
    pagetest::TypeAndEnter(ById(10441), "0.5");
    EXPECT_NEAR(Value("step/wqws", 1), 0.5, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), 2.0, 1e-6);
    pagetest::TypeAndEnter(ById(10440), "5");
    EXPECT_NEAR(Value("step/wqlf", 1), 5.0, 1e-9);
    EXPECT_NEAR(Value("step/wqws", 1), 0.2, 1e-6);
    EXPECT_TRUE(Screenshot());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Filters of every resin, sized (the pages after a changed one open in their order).
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    // Amounts per cycle in equivalents, the silica load per litre of resin.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[eq]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[g/l]"), nullptr);
    EXPECT_TRUE(Screenshot());
    page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr);
    for (const auto& [step, filter] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
    {
        EXPECT_GE(Value("filter/d", step, filter), 400.0) << step << "/" << filter;
        EXPECT_LE(Value("filter/d", step, filter), 4000.0) << step << "/" << filter;
        EXPECT_GT(Value("filter/h.cyl", step, filter), 1000.0) << step << "/" << filter;
    }
    // More freeboard for the weak acid resin (first cell of the row) makes its vessel taller.
    const double height = Value("filter/h.cyl", 1, 1);
    pagetest::TypeAndEnter(Field("Freeboard ratio"), "100");
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 100.0);
    EXPECT_GT(Value("filter/h.cyl", 1, 1), height);
    // Every resin of this line takes its freeboard as a share of its bed: the row for a
    // freeboard height is not built, nor a bed-depth row for a cover layer none of them has.
    EXPECT_EQ(pagetest::FindByLabel(page, "Freeboard"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, "Freeboard (after rounding)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Bed depth (cover)") == nullptr,
              pagetest::FindByLabel(page, "Max. total bed depth") == nullptr);
    EXPECT_TRUE(Screenshot());

    // Regeneration sequence: a slower acid injection on the strong acid resin takes longer.
    page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr);
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    EXPECT_TRUE(Screenshot());
    books.front()->SetSelection(1);
    pagetest::Idle();
    const double injection = Value("stepcomp/t.in1", 1, -1, -1, 2);
    EXPECT_GT(injection, 0.0);
    wxWindow* velocity = pagetest::FieldAfterLabel(books.front()->GetPage(1), "Acid Injection");
    ASSERT_NE(velocity, nullptr);
    pagetest::TypeAndEnter(velocity, "3");
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.in1", 1, -1, -1, 2), 3.0);
    EXPECT_GT(Value("stepcomp/t.in1", 1, -1, -1, 2), injection);
    for (size_t tab = 1; tab < books.front()->GetPageCount(); ++tab)
    {
        books.front()->SetSelection(tab);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf("regeneration sequence " + books.front()->GetPageText(tab))));
    }
    // The specific consumption of both regenerants (per cubic metre of water treated) is kept in
    // g/m3 and shown in kg/m3, in the US units in their unit, the stored figure untouched.
    {
        wxWindow* net = books.front()->GetPage(books.front()->GetPageCount() - 1);
        std::vector<VtTextCtrl*> specific;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(net))
            if (field->GetName() == "step/rb.spec")
                specific.push_back(field);
        ASSERT_EQ(specific.size(), 2u);
        EXPECT_NE(pagetest::FindByLabel(net, "[kg/m3]"), nullptr);
        const double acid = Value("step/rb.spec", 1), caustic = Value("step/rb.spec", 2);
        ASSERT_GT(acid, 0.0);
        ASSERT_GT(caustic, 0.0);
        EXPECT_NEAR(Number(specific[0]), acid / 1000.0, 1e-5 * acid / 1000.0);
        EXPECT_NEAR(Number(specific[1]), caustic / 1000.0, 1e-5 * caustic / 1000.0);
        SwitchUnits("us");
        EXPECT_NEAR(Number(specific[0]), UnitSystemManager::FromISO("kg/m3", "us", acid / 1000.0), 1e-4 * acid / 1000.0);
        EXPECT_EQ(pagetest::FindByLabel(net, "[kg/m3]"), nullptr);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(specific[0]), acid / 1000.0, 1e-5 * acid / 1000.0);
        EXPECT_DOUBLE_EQ(Value("step/rb.spec", 1), acid);
    }
    // The acid of the series line is the strong resin's level on its own volume.
    EXPECT_NEAR(Value("step/rb.ges", 1), Value("step/rmb", 1) * Value("compcomp/vol.total", 1, 2, 1, 2) / 1000.0,
                0.5);
    EXPECT_GT(Value("step/t.serv", 1), 30.0);

    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    EXPECT_TRUE(Screenshot());
    EXPECT_GT(Value("cost/op.watercost"), 0.0);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_TRUE(Screenshot());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Units: US and back; the values shown follow, nothing drifts.
    const double waste = Value("project/vol.waste.all");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    SwitchUnits("us");
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0 * 4.402868, 0.05); // gpm
    EXPECT_TRUE(Screenshot("plant-parameter-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);

    // Language: German and back; the labels follow, the values stay.
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("plant-parameter-de"));
    SwitchLanguage("en_GB");
    ASSERT_NE(Field("Gross flow rate"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);
    EXPECT_NEAR(Value("project/vol.waste.all"), waste, 1e-9);

    // Save, close, reopen: the same line.
    const double sac = Value("compcomp/vol.total", 1, 2, 1, 2);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Ve(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 2, 1, 2), sac);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "SAC macro 1");
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow rate")), 50.0, 1e-9);

    // The project printed from its window.
    const fs::path folder = pagetest::ArtifactFolder("vnmod_ve");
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
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("successfully printed")) << Errors();
    ASSERT_TRUE(fs::exists(target));
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render = "pdftoppm -r 60 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The comment dialog of a water starts from the stored comment and changes it only when saved;
// a resin the catalogue no longer offers stays stored and is shown as not available until the
// user picks another.
TEST_F(VePages, StoredCommentAndResinAreKept)
{
    NewProject("VE", "Kept values");
    EnterFeed();
    Ve()->FindLiquidDetail("liquid/comments", 1)->SetValue(wxString("Well 3"));
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    // The comments button of feed 1.
    wxWindow* comment = pagetest::FindById(page, 12117);
    ASSERT_NE(comment, nullptr);
    for (const bool save : {false, true})
    {
        wxString offered;
        pagetest::OnModalDialogs([&](wxDialog& d) {
            auto* dialog = dynamic_cast<CommentEntryDialog*>(&d);
            if (!dialog)
                return static_cast<int>(wxID_CANCEL);
            offered = dialog->GetComment();
            dialog->GetTextField()->ChangeValue("Well 3, winter sample");
            if (!save)
                return static_cast<int>(wxID_CANCEL);
            dialog->TransferDataFromWindow();
            return static_cast<int>(wxID_SAVE);
        });
        pagetest::Click(comment);
        pagetest::OnModalDialogs({});
        EXPECT_EQ(offered, "Well 3") << save;
        EXPECT_EQ(Ve()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(),
                  save ? "Well 3, winter sample" : "Well 3");
        if (save)
            break;
    }

    // A second feed brings the blend; removing it takes the blend away again.
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    pagetest::Click(pagetest::FindById(page, 12100));
    EXPECT_EQ(Ve()->FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    ASSERT_EQ(books.front()->GetPageCount(), 3u);
    EXPECT_EQ(books.front()->GetPageText(2), "Blend");
    // The feeds' own flow fields stay open until the blend is looked at; from there on the flows
    // are entered on the blend page alone.
    const auto flowOpen = [&](int feed) {
        wxWindow* tab = books.front()->GetPage(static_cast<std::size_t>(feed));
        wxWindow* flow = pagetest::FindByName(tab, "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(0));
    EXPECT_TRUE(flowOpen(1));
    books.front()->SetSelection(2);
    pagetest::Idle();
    EXPECT_FALSE(flowOpen(0));
    EXPECT_FALSE(flowOpen(1));
    EXPECT_TRUE(Screenshot("water-analysis-two-feeds"));
    // The remove button of feed 2, asked and answered yes.
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(books.front()->GetPage(1), 12101));
    EXPECT_EQ(Ve()->FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    EXPECT_EQ(books.front()->GetPageCount(), 1u);
    EXPECT_NEAR(Ve()->FindLiquidDetail("liquid/ca.meql", 1)->GetDoubleValue(), 2.5, 1e-9);

    page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(ById(10312), true);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    Ve()->FindDetail("compcomp/resin.name", 1, 2, 1, 2)->SetValue(wxString("Retired SAC"));
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    auto* sac = dynamic_cast<wxChoice*>(ById(10401 + 1));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(pagetest::Shown(sac).Contains("Retired SAC")) << pagetest::Shown(sac);
    EXPECT_TRUE(pagetest::Shown(sac).Contains("not available")) << pagetest::Shown(sac);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "Retired SAC");
    ASSERT_TRUE(pagetest::Choose(sac, "SAC gel 1"));
    EXPECT_EQ(Text("compcomp/resin.name", 1, 2, 1, 2), "SAC gel 1");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Every arrangement the page offers opens every page and calculates without a handler failure:
// one filter with two resins on each side, a polisher, and the multistep line.
TEST_F(VePages, EveryArrangementOpensEveryPage)
{
    NewProject("VE", "Arrangements");
    EnterFeed();
    const Arrangement arrangements[] = {
        {"layered", {10313, 10333}, false},
        {"polisher", {10311, 10332}, true},
        {"multistep", {10302}, false},
    };
    bool plantEntered = false;
    for (const Arrangement& a : arrangements)
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << a.name;
        for (int id : a.radios)
            pagetest::SetChecked(ById(id), true);
        if (std::string(a.name) == "layered")
        {
            // Two resins in one vessel with a blocked bed are a layered bed, fixed; "after WBA"
            // needs a weak-base filter of its own.
            auto* layered = dynamic_cast<wxCheckBox*>(ById(10319));
            ASSERT_NE(layered, nullptr);
            EXPECT_TRUE(layered->GetValue());
            EXPECT_FALSE(layered->IsEnabled());
            EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.layered.bed.c")->GetBoolValue());
            EXPECT_FALSE(ById(10321)->IsEnabled());
            EXPECT_FALSE(Ve()->FindDetail("arrangement/cap.after.wba")->GetBoolValue());
            // A negative CO2 is refused: the value stays.
            const double co2 = Value("arrangement/cap.co2after");
            pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:"), "-5");
            EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), co2);
            pagetest::Idle();
            pagetest::Record().Clear();
        }
        auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340));
        if (polisher && polisher->IsEnabled() && polisher->GetValue() != a.polisher)
            pagetest::SetChecked(polisher, a.polisher);
        for (const wxString& label : kPages)
        {
            ASSERT_NE(ChoosePage(label), nullptr) << a.name << ": " << label << "\n" << Errors();
            // The multistep vessel's chambers, each on its inert layer.
            if (label == "Filter dimensioning" && std::string(a.name) == "multistep")
            {
                for (int s = 1; s <= 3; ++s)
                    EXPECT_GT(Value("compartment/vol.inert", s, 1, s), 0.0) << s;
                // Its inert layer is entered for every chamber, and the line's inert resin shown.
                int depths = 0;
                for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                    if (t->GetName() == "compartment/sh.inert" && t->IsEditable())
                        ++depths;
                EXPECT_EQ(depths, 3);
                EXPECT_NE(pagetest::FindByLabel(CurrentPage(), " QT61"), nullptr);
                EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), " QT69"), nullptr);
                EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), "project/vol.inert.total")),
                            Value("project/vol.inert.total"), 0.5);
                EXPECT_TRUE(Screenshot("filter-dimensioning-multistep"));
            }
            // Two pages carry the window names other windows look them up by.
            if (label == "Water analysis" || label == "Plant parameter")
                EXPECT_NE(pagetest::FindByName(Window(), label == "Water analysis" ? "Water Analysis Main"
                                                                                   : "Plant Parameter"),
                          nullptr)
                    << label;
            if (label == "Resins and regenerants" && !plantEntered)
            {
                pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "40");
                pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "12");
            }
            if (label == "Plant parameter" && !plantEntered)
            {
                pagetest::TypeAndEnter(Field("Gross flow rate"), "40");
                pagetest::TypeAndEnter(Field("Cycle time"), "12");
                plantEntered = true;
            }
            // The sequence page has one tab per side, a polisher tab of its own, or one tab for
            // a multistep vessel, whose chambers it lists polisher, anion, cation.
            if (label == "Regeneration sequence")
            {
                auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
                ASSERT_EQ(books.size(), 1u) << a.name;
                std::vector<wxString> tabs;
                for (size_t i = 0; i < books.front()->GetPageCount(); ++i)
                    tabs.push_back(books.front()->GetPageText(i));
                const bool multistep = std::string(a.name) == "multistep";
                std::vector<wxString> expected = {"Regeneration parameter"};
                if (multistep)
                    expected.push_back("Reg. Seq. (Multistep)");
                else
                {
                    expected.insert(expected.end(), {"Reg. Seq. (Cation)", "Reg. Seq. (Anion)"});
                    if (a.polisher)
                        expected.push_back("Reg. Seq. (Polisher)");
                }
                expected.push_back("Net production and waste water");
                EXPECT_EQ(tabs, expected) << a.name;
                // Tabs by their window ids; amounts of regenerant as 100 % substance.
                wxNotebook* book = books.front();
                EXPECT_EQ(book->GetPage(0)->GetId(), 10710);
                EXPECT_EQ(book->GetPage(1)->GetId(), multistep ? 10724 : 10721);
                EXPECT_EQ(book->GetPage(book->GetPageCount() - 1)->GetId(), 10730);
                EXPECT_NE(pagetest::FindByLabel(book->GetPage(0), "[kg 100%]"), nullptr);
                if (a.polisher)
                {
                    EXPECT_EQ(book->GetPage(3)->GetId(), 10723);
                    // The polisher's acid (HCl) is applied at the catalogue's 5 %, shown as such.
                    const int polisherStep = 3; // cation, anion, polisher
                    EXPECT_DOUBLE_EQ(Value("step/konz.a1", polisherStep), 5.0);
                    std::vector<VtTextCtrl*> applied;
                    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(book->GetPage(0)))
                        if (field->GetName() == "step/konz.a1")
                            applied.push_back(field);
                    ASSERT_EQ(applied.size(), 3u);
                    EXPECT_NEAR(Number(applied[2]), 5.0, 1e-9);
                    book->SetSelection(0);
                    pagetest::Idle();
                    EXPECT_TRUE(Screenshot("regeneration-parameter-polisher"));
                }
                books.front()->SetSelection(1);
                pagetest::Idle();
                wxWindow* tab = books.front()->GetPage(1);
                if (multistep)
                {
                    // The anion chamber is held from below and from above; the cation from above.
                    for (const char* row : {"Acid Blocking water (up)", "Caustic Blocking water (up)",
                                            "Caustic Blocking water (down)", "Acid Blocking water (down)",
                                            "Cation / Anion"})
                        EXPECT_NE(pagetest::FindByLabel(tab, row), nullptr) << row;
                    EXPECT_EQ(pagetest::FindByName(tab, "project/t.serv") != nullptr, true);
                }
                EXPECT_TRUE(Screenshot(std::string("regeneration-sequence-") + a.name));
                if (a.polisher)
                {
                    books.front()->SetSelection(3);
                    pagetest::Idle();
                    EXPECT_EQ(pagetest::FindByLabel(books.front()->GetPage(3), "Cycle rinse"), nullptr);
                    EXPECT_TRUE(Screenshot(std::string("regeneration-sequence-polisher-tab")));
                }
            }
        }
        EXPECT_TRUE(Screenshot(std::string("plant-overview-") + a.name));
        EXPECT_GT(Value("project/qnetto"), 0.0) << a.name;
        // The cost page lists every regenerant with a finite amount (the third chamber of a
        // multistep vessel was listed with none of its concentration, as an infinite amount).
        for (int n = 1; n <= 5; ++n)
        {
            const std::string key = "cost/op.amount.regen" + std::to_string(n);
            if (Ve()->FindDetail(key) && !Text(("cost/op.name.regen" + std::to_string(n)).c_str()).empty())
                EXPECT_TRUE(std::isfinite(Value(key.c_str())) && Value(key.c_str()) > 0.0) << a.name << " " << key;
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << a.name << "\n" << Errors();
    }
    EXPECT_EQ(Text("arrangement/type"), "MS");
}

// Adopting the permissible end point takes over what was typed on the page and not yet entered:
// a cation regenerant level typed before the click is stored and still shown after it.
TEST_F(VePages, AdoptingAnEndPointKeepsWhatWasTypedOnThePage)
{
    NewProject("VE", "Adopt end point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const double limit = Value("step/wqlf.info", 1);
    ASSERT_GT(limit, 0.0) << Errors();
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(0.5 * limit, 4));
    auto* level = dynamic_cast<VtTextCtrl*>(pagetest::FieldAfterLabel(page, "Specific consumption:"));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetName(), "step/rmb");
    const double typed = std::round(Value("step/rmb", 1)) + 7.0;
    pagetest::Type(level, wxString::FromCDouble(typed));
    pagetest::Click(ById(10460));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), typed) << "the typed level was dropped";
    EXPECT_NEAR(pagetest::ShownNumber(level), typed, 1e-9);
    // Adopting sends the line back to be designed only when it changes an end point: one the
    // end point already holds, with nothing typed, leaves the status and the changed mark; one
    // it does not hold sets the status to 3 and marks the line changed.
    struct Case
    {
        int button;
        int field; // typed before the click; wxID_ANY: nothing typed
        bool changes;
    };
    // The silica is brought to its limit first.
    pagetest::Click(ById(10464));
    pagetest::Idle();
    const Case cases[] = {
        {10460, wxID_ANY, false},
        {10461, wxID_ANY, false},
        {10464, wxID_ANY, false},
        {10461, 10440, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        if (c.field != wxID_ANY)
            pagetest::TypeAndEnter(ById(c.field), wxString::FromCDouble(2.0 * limit, 4));
        Ve()->SetStatus(5);
        Ve()->SetChanged(false);
        pagetest::Click(ById(c.button));
        pagetest::Idle();
        EXPECT_EQ(Ve()->GetStatus(), c.changes ? 3 : 5);
        EXPECT_EQ(Ve()->GetChanged(), c.changes);
        EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end point against what the resins reach: each row's button shows its state and adopts the
// permissible limit; a requested end point the line cannot reach keeps the user on the page. The
// resin's information button hands its product to the product information.
TEST_F(VePages, EndPointStatusAdoptsTheLimitAndResinShowsItsProduct)
{
    NewProject("VE", "End point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    // Before any flow the page opens with its feed water block, where flow and running time
    // are entered; the line is calculated from them.
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = pagetest::FindByName(page, "project/qbrutto");
    wxWindow* time = pagetest::FindByName(page, "project/lz");
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(pagetest::FindByName(page, "project/nlines"), nullptr);
    pagetest::TypeAndEnter(flow, "50");
    pagetest::TypeAndEnter(time, "12");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_NEAR(Value("project/wbrutto"), 600.0, 1e-9);
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0) << Errors();
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    // The line's conductivity end point and its limit are held by the cation step.
    const double limit = Value("step/wqlf.info", 1);
    ASSERT_GT(limit, 0.0) << Errors();
    // End points to six significant digits: no trailing zeros of a fixed format.
    ASSERT_DOUBLE_EQ(limit, 5.0);
    EXPECT_EQ(pagetest::Shown(ById(10450)), "5");
    EXPECT_EQ(pagetest::Shown(ById(10451)), "0.2");
    auto state = [&](int id) { return ById(id) ? ById(id)->GetName().utf8_string() : std::string("none"); };

    // Half the conductivity the resins reach: an error, and the page is not left.
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(0.5 * limit, 4));
    EXPECT_EQ(state(10460), "error");
    EXPECT_NE(state(10464), "error");
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits"));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-end-point-error"));

    // Adopting the limit takes the permissible conductivity and resistivity: on the limit is a
    // state of attention, still allowed.
    pagetest::Click(ById(10460));
    EXPECT_NEAR(Value("step/wqlf", 1), limit, 1e-12);
    EXPECT_NEAR(Value("step/wqws", 1), Value("step/wqws.info", 1), 1e-12);
    EXPECT_EQ(state(10460), "attention");
    EXPECT_EQ(state(10461), "attention");
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(2.0 * limit, 4));
    EXPECT_EQ(state(10460), "ok");
    // The margin is 1 %: up to 1.01 times the permissible conductivity is attention, and for
    // the resistivity down to the permissible one over 1.01 (limits 5 uS/cm and 0.2 MOhm cm).
    {
        ASSERT_DOUBLE_EQ(Value("step/wqws.info", 1), 0.2);
        struct Case
        {
            int field, button;
            const char* typed;
            const char* state;
        };
        const Case cases[] = {
            {10440, 10460, "4.99", "error"},     {10440, 10460, "5", "attention"},
            {10440, 10460, "5.05", "attention"}, {10440, 10460, "5.06", "ok"},
            {10441, 10461, "0.201", "error"},    {10441, 10461, "0.2", "attention"},
            {10441, 10461, "0.19802", "attention"}, {10441, 10461, "0.198", "ok"},
        };
        for (const Case& c : cases)
        {
            pagetest::TypeAndEnter(ById(c.field), c.typed);
            EXPECT_EQ(state(c.button), c.state) << c.typed;
        }
        pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(2.0 * limit, 4));
        ASSERT_EQ(state(10460), "ok");
    }

    // The strong-acid resin's product, after the question is answered yes.
    wxString product;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        product = e.GetString();
        e.Skip();
    });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(ById(10465 + 1));
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_EQ(product, Text("compcomp/resin.name", 1, 1, 1, 1));
    EXPECT_FALSE(product.empty());
    EXPECT_TRUE(Screenshot("resins-and-regenerants-end-point"));
    // A column whose choice holds no resin still asks, and hands on an empty product name.
    {
        auto* sac = dynamic_cast<wxChoice*>(ById(10401 + 1));
        ASSERT_NE(sac, nullptr);
        const int kept = sac->GetSelection();
        sac->SetSelection(wxNOT_FOUND);
        product = "unchanged";
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        pagetest::Click(ById(10465 + 1));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(product.empty()) << product;
        sac->SetSelection(kept);
    }
    // The design's product buttons keep their English tool tip in every language (the check's
    // are translated).
    SwitchLanguage("de_DE");
    EXPECT_EQ(ById(10465 + 1)->GetToolTipText(), "Show product information in Prodivo");
    SwitchLanguage("en_GB");
    EXPECT_EQ(ById(10465 + 1)->GetToolTipText(), "Show product information in Prodivo");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The conductivity requested after the anion step is the cation step's end point: a tighter one
// lowers the strong-acid resin's operating capacity through the catalogue's curve (so the line
// needs more of it for the same run), and the product water handed to the next treatment step
// carries it.
TEST_F(VePages, RequestedConductivityReachesTheStrongAcidCapacityAndTheProductWater)
{
    VtPanel* page = NewLineResinsPage("Requested conductivity");
    ASSERT_NE(page, nullptr) << Errors();
    // The line designed page by page, so that it hands its product water on.
    for (const wxString& name : {wxString("Plant parameter"), wxString("Filter dimensioning"),
                                 wxString("Regeneration sequence"), wxString("Cost calculations"),
                                 wxString("Plant overview")})
        ASSERT_NE(ChoosePage(name), nullptr) << name << Errors();
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    // The default line: one strong-acid cation bed in step 1.
    const double capacity = Value("compcomp/nk", 1, 1, 1, 1);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(capacity, 0.0) << Errors();
    ASSERT_GT(Value("step/wqlf", 1), 1.0);

    pagetest::TypeAndEnter(ById(10440), "0.1");
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.1) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    EXPECT_LT(Value("compcomp/nk", 1, 1, 1, 1), 0.95 * capacity) << Errors();
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), volume);
    EXPECT_DOUBLE_EQ(Number(ById(10440)), 0.1);

    // The water the line hands on: sodium of the end-point conductivity (uS/cm over 247, half of
    // it behind a counter-current regenerated cation).
    LiquidData water = Ve()->GetProductWater();
    const DetailData* sodium = water.GetDetails().TryGetDetail("liquid/na.orig");
    ASSERT_NE(sodium, nullptr);
    EXPECT_NEAR(sodium->GetDoubleValue(), 0.1 * 0.5 / 247.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An end point typed outside its field's range is refused: neither it nor its partner's
// reciprocal is stored, and the partner keeps what it showed.
TEST_F(VePages, RefusedEndPointLeavesItsPartnerAsItWas)
{
    VtPanel* page = NewLineResinsPage("Refused end point");
    ASSERT_NE(page, nullptr) << Errors();
    struct Case
    {
        int typed;
        int partner;
        const char* text; // beyond the catalogue's 0.1 .. 20 uS/cm, 0.05 .. 10 MOhm cm
    };
    for (const Case& c : {Case{10440, 10441, "0.01"}, Case{10441, 10440, "50"}})
    {
        SCOPED_TRACE(c.text);
        const double conductivity = Value("step/wqlf", 1);
        const double resistivity = Value("step/wqws", 1);
        const wxString partnerShown = pagetest::Shown(ById(c.partner));
        pagetest::TypeAndEnter(ById(c.typed), c.text);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), conductivity);
        EXPECT_DOUBLE_EQ(Value("step/wqws", 1), resistivity);
        EXPECT_EQ(pagetest::Shown(ById(c.partner)), partnerShown);
        // Whatever the refusal left in the typed field, the next entry elsewhere stores nothing
        // of it either.
        pagetest::TypeAndEnter(ById(c.partner), pagetest::Shown(ById(c.partner)));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", 1), conductivity, 1e-6 * conductivity);
        EXPECT_NEAR(Value("step/wqws", 1), resistivity, 1e-6 * resistivity);
        pagetest::Record().Clear();
    }
}

// Choosing another regenerant sets its figures up and marks the line changed, but designs
// nothing: the line is designed with the regenerant at the next entry.
TEST_F(VePages, RegenerantChoiceDesignsOnlyWithTheNextEntry)
{
    VtPanel* page = NewLineResinsPage("Regenerant choice");
    ASSERT_NE(page, nullptr) << Errors();
    const double acid = Value("step/rb.ges", 1);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(acid, 0.0) << Errors();
    Ve()->SetChanged(false);

    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Text("step/rm", 1), "H2SO4") << Errors();
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), acid);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), volume);

    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "11");
    EXPECT_NE(Value("step/rb.ges", 1), acid) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Only an entered value and a changed resin design the line: the page's switches and a first
// portion are stored, mark the line changed and lower its status, and design nothing.
TEST_F(VePages, SwitchesAndPortionsAreStoredWithoutDesigning)
{
    VtPanel* page = NewLineResinsPage("Switches");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_GT(Value("step/rb.ges", 1), 0.0) << Errors();
    // A design would write the acid of a regeneration again.
    auto untouched = [this]
    {
        Ve()->FindDetail("step/rb.ges", 1)->SetValue(-1.0);
        Ve()->SetStatus(5);
        Ve()->SetChanged(false);
    };
    struct Case
    {
        int id;
        const char* detail;
        int step;
    };
    int tried = 0;
    for (const Case& c : {Case{10406, "step/neutral", 1}, Case{10430, "step/bwsep.demi", 1},
                          Case{10420, "step/cyclerinse", 1}, Case{10416, "step/progressive", 2}})
    {
        SCOPED_TRACE(c.detail);
        wxWindow* box = pagetest::FindById(page, c.id);
        if (!box || !box->IsEnabled()) // the backwash rows belong to counter-current lines only
            continue;
        ++tried;
        untouched();
        const bool before = Ve()->FindDetail(c.detail, c.step)->GetBoolValue();
        pagetest::SetChecked(box, !before);
        pagetest::Idle();
        EXPECT_EQ(Ve()->FindDetail(c.detail, c.step)->GetBoolValue(), !before) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), 3);
        EXPECT_TRUE(Ve()->GetChanged());
        EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), -1.0);
    }
    EXPECT_GE(tried, 3);
    // The anion's progressive regeneration on: a first portion of 30 % leaves 70 % for the
    // second, stored and shown at once, not designed.
    if (!Ve()->FindDetail("step/progressive", 2)->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(page, 10416), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", 2)->GetBoolValue());
    untouched();
    pagetest::TypeAndEnter(pagetest::FindById(page, 10414), "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 2), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 70.0);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("step/rb.ges", 1), -1.0);
    // The next entry designs the line.
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "11");
    pagetest::Idle();
    EXPECT_GT(Value("step/rb.ges", 1), 0.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The permissible end points belong to the resins: any resin choice, the one already held
// included, has the next design read them again from the catalogue, so a limit left from
// another resin does not stand.
TEST_F(VePages, ResinChoiceHasThePermissibleEndPointsReadAgain)
{
    VtPanel* page = NewLineResinsPage("Permissible end points");
    ASSERT_NE(page, nullptr) << Errors();
    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_GT(sac->GetCount(), 1u);
    const double resistivity = Value("step/wqws.info", 1);
    ASSERT_GT(resistivity, 0.0) << Errors();
    const wxString held = Text("compcomp/resin.name", 1, 1, 1, 1);

    // The resin already held: marked only, nothing designed.
    Ve()->FindDetail("step/wqws.info", 1)->SetValue(123.0);
    ASSERT_TRUE(pagetest::Choose(sac, held));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), 123.0);
    for (int step : {1, 2})
        for (const char* key : {"step/wqlf.info", "step/wqws.info", "step/wqsio2.info"})
            EXPECT_TRUE(Ve()->FindDetail(key, step)->NeedsInit()) << key << " " << step;

    // Another resin: designed at once, with the catalogue's limits.
    wxString other;
    for (unsigned i = 0; i < sac->GetCount() && other.empty(); ++i)
        if (sac->GetString(i) != held)
            other = sac->GetString(i);
    ASSERT_TRUE(pagetest::Choose(sac, other));
    pagetest::Idle();
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), other) << Errors();
    // (The shipped catalogue gives every resin the same limit: the one the first design found.)
    EXPECT_NEAR(Value("step/wqws.info", 1), resistivity, 1e-9);
    EXPECT_FALSE(Ve()->FindDetail("step/wqws.info", 1)->NeedsInit());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Every process of every step reads whole on the arrangement page, in English and German, and
// the row of steps still fits the window without scrolling sideways.
TEST_F(VePages, ArrangementProcessChoicesShowTheirLongestProcessWhole)
{
    NewProject("VE", "Process names");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    const Arrangement cases[] = {
        {"counter-current blocked", {10313, 10333}, false},
        {"with polisher", {10311, 10332}, true},
    };
    for (const char* language : {"en_GB", "de_DE"})
        for (const Arrangement& c : cases)
        {
            SCOPED_TRACE(std::string(language) + " " + c.name);
            SwitchLanguage(language);
            for (int id : c.radios)
                pagetest::SetChecked(ById(id), true);
            auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340));
            if (polisher && polisher->IsEnabled() && polisher->GetValue() != c.polisher)
                pagetest::SetChecked(polisher, c.polisher);
            pagetest::Idle();
            wxWindow* page = CurrentPage();
            int longest = 0;
            for (int id : {10351, 10352, 10353})
            {
                auto* choice = dynamic_cast<wxChoice*>(ById(id));
                ASSERT_NE(choice, nullptr) << id;
                ASSERT_GT(choice->GetCount(), 0u) << id;
                for (unsigned i = 0; i < choice->GetCount(); ++i)
                {
                    const int needed = choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x;
                    longest = std::max(longest, needed);
                    EXPECT_LE(needed, choice->GetSize().x) << choice->GetString(i);
                }
                EXPECT_LE(page->ScreenToClient(choice->GetScreenRect().GetBottomRight()).x, page->GetClientSize().x)
                    << id;
            }
            EXPECT_GT(longest, page->FromDIP(250)) << "a process name longer than the old width is offered";
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
        }
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("arrangement-process-names-de"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(Screenshot("arrangement-process-names"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A stored configuration the catalogue offers no process for (a project from another
// catalogue): the arrangement page opens, says so, and another configuration clears it.
TEST_F(VePages, ConfigurationWithoutProcessLeavesTheArrangementUsable)
{
    NewProject("VE", "Unknown configuration");
    EnterFeed();
    Ve()->FindDetail("arrangement/cap.config.c")->SetValue(wxString("WAC-SAC-X"));
    pagetest::Record().Clear();
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr) << Errors();
    auto note = [&] {
        wxString all;
        for (auto* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
            all += t->GetLabel() + "\n";
        return all;
    };
    EXPECT_TRUE(note().Contains("no process for the configuration \"WAC-SAC-X\"")) << note();
    EXPECT_TRUE(Screenshot("arrangement-unknown-configuration"));
    pagetest::SetChecked(ById(10311), true);
    EXPECT_EQ(Text("arrangement/cap.config.c"), "SAC");
    EXPECT_FALSE(note().Contains("no process for the configuration")) << note();
    auto* process = dynamic_cast<wxChoice*>(ById(10351));
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(process->IsEnabled());
    EXPECT_GT(process->GetCount(), 0u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The pages are known to the toolkit by the design's class names, each registered once although both
// demineralization plug-ins (design and check, built on the same pages) are loaded: every page
// shown carries its name, and the name makes an unattached page of the same class.
TEST_F(VePages, PagesAreKnownByTheirClassNamesRegisteredOnce)
{
    // The other plug-in is loaded as the program loads it, for a project of its kind.
    NewProject("VEC", "The check plug-in loaded");
    ASSERT_NE(SequenceOfANewLine("Class names"), nullptr) << Errors();
    struct Named
    {
        const char* page;
        const char* own;   // this plug-in's name
        const char* other; // the other plug-in's name for the same page
    };
    const Named pages[] = {{"Water analysis", "VEWaterAnalysisSummaryPanel", "VECWaterAnalysisSummaryPanel"},
                           {"Arrangement", "VEArrangePanel", "VECArrangePanel"},
                           {"Resins and regenerants", "VERegParmPanel", "VECRegParmPanel"},
                           {"Plant parameter", "VEPlantPanel", "VECPlantPanel"},
                           {"Filter dimensioning", "VEFilterPanel", "VECFilterPanel"},
                           {"Regeneration sequence", "VERegSeqPanel", "VECRegSeqPanel"}};
    auto registrations = [](const wxString& name) {
        int n = 0;
        for (const wxClassInfo* c = wxClassInfo::GetFirst(); c; c = c->GetNext())
            n += name == c->GetClassName() ? 1 : 0;
        return n;
    };
    for (const Named& n : pages)
    {
        SCOPED_TRACE(n.page);
        const wxClassInfo* info = wxClassInfo::FindClass(n.own);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(registrations(n.own), 1);
        const wxClassInfo* other = wxClassInfo::FindClass(n.other);
        ASSERT_NE(other, nullptr) << "the other plug-in is loaded";
        EXPECT_NE(other, info);
        EXPECT_EQ(registrations(n.other), 1);

        VtPanel* shown = ChoosePage(n.page);
        ASSERT_NE(shown, nullptr) << Errors();
        // The module pages, and the summary panel under each water of the analysis page.
        int carried = 0;
        pagetest::detail::Walk(shown, [&](wxWindow* w) { carried += w->GetClassInfo() == info ? 1 : 0; });
        EXPECT_GE(carried, 1);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(n.own));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), info);
        auto* unattached = dynamic_cast<wxWindow*>(made.get());
        ASSERT_NE(unattached, nullptr);
        EXPECT_FALSE(unattached->GetHandle()) << "no window";
    }
}

// A stored arrangement type that is neither "CAP" nor "MS" (a damaged or foreign project) shows
// neither type ticked and both parts greyed; choosing a type then stores it and enables its part.
TEST_F(VePages, UnknownArrangementTypeShowsNeitherTypeTicked)
{
    NewProject("VE", "Unknown arrangement type");
    EnterFeed();
    Ve()->FindDetail("arrangement/type")->SetValue(wxString("XY"));
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr) << Errors();
    auto* cap = dynamic_cast<wxRadioButton*>(ById(10301));
    auto* ms = dynamic_cast<wxRadioButton*>(ById(10302));
    ASSERT_TRUE(cap && ms);
    EXPECT_FALSE(cap->GetValue());
    EXPECT_FALSE(ms->GetValue());
    EXPECT_TRUE(cap->IsEnabled());
    EXPECT_TRUE(ms->IsEnabled());
    EXPECT_FALSE(ById(10311)->IsEnabled()) << "cation-anion part";
    EXPECT_FALSE(ById(10351)->IsEnabled()) << "cation-anion part";
    wxWindow* msPicture = pagetest::FindByName(page, "picture MS");
    ASSERT_NE(msPicture, nullptr);
    EXPECT_FALSE(msPicture->IsEnabled()) << "multistep part";
    EXPECT_TRUE(Screenshot("arrangement-unknown-type"));

    pagetest::SetChecked(cap, true);
    EXPECT_EQ(Text("arrangement/type"), "CAP");
    EXPECT_TRUE(cap->GetValue());
    EXPECT_FALSE(ms->GetValue());
    EXPECT_TRUE(ById(10311)->IsEnabled());
    EXPECT_FALSE(msPicture->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A stored feed count outside 1 to 3 (a damaged or foreign project) opens the analysis page with
// the feeds it can show, never more than three and never none.
TEST_F(VePages, FeedCountOutsideItsRangeOpensTheAnalysis)
{
    NewProject("VE", "Feed count");
    EnterFeed();
    for (const long count : {7L, 0L, -2L})
    {
        SCOPED_TRACE(count);
        Ve()->FindDetail("arrangement/feed.count")->SetValue(count);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr) << Errors();
        const auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        EXPECT_GE(panels.size(), 1u);
        EXPECT_LE(panels.size(), 4u);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The freeboard, inert-layer and cover-layer inputs of the filter page are held to the
// catalogue's ranges: a value outside is refused and the stored one stays; a value inside is
// taken. Opening the page changes none of them.
// A catalogue whose plant limits differ from the shipped one: diameters of 100 to 200 mm (every
// real vessel lies above), a silica load limit of 0.01 g/l, and no wall thickness range at all.
void ChangePlantLimits(const std::string& name, Setting& row)
{
    if (name == "d.limit")
    {
        row.vminval = 100.0;
        row.vmaxval = 200.0;
    }
    else if (name == "sio2spec.limit2")
        row.vdefault = "0.01";
    else if (name == "ds.limit")
        row = Setting{};
}

// A compound cation step (weak and strong acid cation regenerated in series) before a strong
// base anion: the plant page shows the processes, the initial and actual overrun and regenerant
// ratio, the silica, organic and fouling rows, and holds each to the catalogue setting it names;
// an initial overrun typed outside them is taken as the limit it passes, the cation step's
// initial ratio is taken as typed and marked, one inside them taken. The fields keep the window numbers other
// parts of the program know them by.
TEST_F(VePages, CompoundStepRowsAreHeldToTheCatalogueSettingsTheyName)
{
    VtPanel* page = NewLinePlantPage("Compound step", {10312, 10331});
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_NE(page, nullptr) << Errors();

    EXPECT_EQ(ById(10505), pagetest::FindByName(page, "filter/d"));
    EXPECT_EQ(ById(10515), pagetest::FindByName(page, "compcomp/nk"));
    EXPECT_EQ(ById(10514), pagetest::FindByLabel(page, "Manual input"));
    EXPECT_EQ(ById(10520), pagetest::FindByLabel(page, "Calculate diameter"));
    const std::string processC = Text("arrangement/cap.process.c").utf8_string();
    auto* process = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(page, "process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetValue(),
              wxGetTranslation(wxString::FromUTF8(MasterDatabase::GetProcessDescription("VE", processC))));
    const bool cover = processC == "GG" || processC == "RB" || Text("arrangement/cap.process.a") == "GG" ||
                       Text("arrangement/cap.process.a") == "RB";
    EXPECT_EQ(pagetest::FindByLabel(page, "Max. bed depth (excl. cover)") != nullptr, cover);

    // The catalogue's rows, each for the regenerant, resin and process it names (a process's row
    // before the one for every process).
    auto setting = [](const std::string& name, const std::string& regenerant = "-", const std::string& resin = "-",
                      const std::string& process = "-") {
        DetailData d = Settings::GetSetting("VE", name, regenerant, resin, process);
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, regenerant, resin, "-");
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, regenerant, "-", "-");
        EXPECT_TRUE(d.IsOk()) << name;
        return d;
    };
    const std::string rm = Text("step/rm", 1).utf8_string();
    const std::string level = processC == "GS" ? processC : "-";
    const std::string sba = Text("compcomp/resin.name", 2, 1, 1, 1).utf8_string();
    ASSERT_FALSE(sba.empty());
    struct Limits
    {
        const char* key;
        double minimum, maximum;
    };
    const Limits rows[] = {
        {"stepcomp/overrun.init", 0.0, setting("overrun.limit").GetMaxValue()},
        {"step/rmb", setting("rmb.init", rm, "-", level).GetMinValue(),
         setting("rmb.limit.high", rm, "-", processC).GetDoubleValue()},
        {"step/rb.th.init", setting("rmf.init", rm, "-", level).GetMinValue(),
         setting("rmf.init", rm, "-", level).GetMaxValue()},
        {"step/rb.th", setting("rmf.init", rm, "-", level).GetMinValue(),
         setting("rmf.init", rm, "-", level).GetMaxValue()},
        {"compcomp/sio2spec", 0.0, setting("sio2spec.limit2").GetDoubleValue()},
        {"compcomp/rmbsio2spec", setting("sio2spec.factor").GetDoubleValue(), 999999.0},
        {"compcomp/tocspec", 0.0, setting("toc.limit", "-", sba).GetDoubleValue()},
        {"compcomp/fouling.index", 0.0, setting("fouling.limit", "-", sba).GetDoubleValue()},
        {"compcomp/svb", 0.0, setting("svb.limit.wac").GetMaxValue()},
        {"filter/v", setting("v.max.init", "-", "-", processC).GetMinValue(),
         setting("v.max.init", "-", "-", processC).GetMaxValue()},
        {"filter/ds", setting("ds.limit").GetMinValue(), setting("ds.limit").GetMaxValue()},
        {"filter/ds.gum", setting("ds.gum.init").GetMinValue(), setting("ds.gum.init").GetMaxValue()},
        {"compartment/sh.max", setting("sh.limit").GetMinValue(), setting("sh.limit").GetMaxValue()},
    };
    for (const Limits& row : rows)
    {
        SCOPED_TRACE(row.key);
        wxWindow* field = pagetest::FindByName(page, row.key);
        ASSERT_NE(field, nullptr);
        auto* limits = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(limits, nullptr);
        EXPECT_GT(row.maximum, row.minimum);
        EXPECT_DOUBLE_EQ(limits->GetMinValue(), row.minimum);
        EXPECT_DOUBLE_EQ(limits->GetMaxValue(), row.maximum);
    }

    // The pressure loss of each of the cation side's two filters, of the anion resin's compartment.
    ASSERT_NE(pagetest::FindByName(page, "filter/dpmax"), nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(page, "filter/dpmax")), Value("filter/dpmax", 1, 1), 0.005);
    ASSERT_NE(pagetest::FindByName(page, "compartment/dpmax"), nullptr);
    EXPECT_NEAR(Number(pagetest::FindByName(page, "compartment/dpmax")), Value("compartment/dpmax", 2, 1, 1), 0.005);

    // The initial overrun of the weak resin: a typed value above its range is taken as the
    // range's upper end, silently. The cation step's initial regenerant ratio outside its range
    // is taken as typed, in the range colour and flagged in the project.
    auto overrunOf = [this](double wanted) {
        bool found = false;
        for (int k = 1; k <= 2; ++k)
            found = found || std::abs(Value("stepcomp/overrun.init", 1, -1, -1, k) - wanted) < 1e-9;
        return found;
    };
    const double overrunLimit = setting("overrun.limit").GetMaxValue();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "150");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(overrunOf(overrunLimit));
    EXPECT_DOUBLE_EQ(Number(pagetest::FindByName(page, "stepcomp/overrun.init")), overrunLimit);
    // Three figures in the row's cell: the two overrun fields are narrow and still show their
    // figures whole (the limit of 100 % as "100.00").
    ASSERT_EQ(pagetest::Shown(pagetest::FindByName(page, "stepcomp/overrun.init")), "100.00");
    for (const char* key : {"stepcomp/overrun.init", "compcomp/overrun"})
    {
        SCOPED_TRACE(key);
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(page, key));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSize().x, page->FromDIP(50));
        const int room = guitest::EntryTextAreaWidth(field);
        ASSERT_GT(room, 0);
        for (const wxString& text : {pagetest::Shown(field), wxString("100.00")})
            EXPECT_LE(field->GetTextExtent(text).x, room) << text;
    }
    pagetest::ScrollIntoView(pagetest::FindByName(page, "stepcomp/overrun.init"));
    EXPECT_TRUE(Screenshot("plant-parameter-overrun"));
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "-3");
    EXPECT_TRUE(overrunOf(0.0));
    pagetest::TypeAndEnter(pagetest::FindByName(page, "stepcomp/overrun.init"), "20");
    EXPECT_TRUE(overrunOf(20.0));
    {
        wxWindow* ratio = pagetest::FindByName(page, "step/rb.th.init");
        const double lowest = setting("rmf.init", rm, "-", level).GetMinValue();
        ASSERT_GT(lowest, 50.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(ratio, "50");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/rb.th.init", 1), 50.0);
        EXPECT_EQ(Number(ratio), 50.0);
        EXPECT_EQ(ratio->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
        EXPECT_EQ(Ve()->FindDetail("step/rb.th.init", 1, -1, -1, -1)->GetRangeFlag(), -1);
        pagetest::TypeAndEnter(ratio, "130");
        EXPECT_EQ(Number(ratio), 130.0);
        EXPECT_EQ(Ve()->FindDetail("step/rb.th.init", 1, -1, -1, -1)->GetRangeFlag(), 0);
    }
    EXPECT_DOUBLE_EQ(Value("step/rb.th.init", 1), 130.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::ScrollIntoView(pagetest::FindByName(page, "step/rb.th.init"));
    EXPECT_TRUE(Screenshot("plant-parameter-compound"));
}

// A compound anion step (weak and strong base anion regenerated in series): an initial
// regenerant ratio typed outside the regenerant's range is taken as the limit it passes, and the
// actual ratio is shown within that range, as the limit it passes, while the project keeps what
// the design found.
void NarrowRegenerantRatios(const std::string& name, Setting& row)
{
    if (name == "rmf.init")
    {
        row.vminval = 100.0;
        row.vmaxval = 101.0;
    }
}

TEST_F(VePages, AnionCompoundStepHoldsItsRatiosToTheRegenerantsRange)
{
    // The ratio's unit "% Th." reads the same in every unit system: no unit lookup misses it.
    pagetest::StandardErrorCapture standardError;
    VtPanel* page = NewLinePlantPage("Anion compound step", {10332});
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA-SBA");
    ASSERT_NE(page, nullptr) << Errors();
    const int anion = 2;
    wxWindow* initial = pagetest::FindByName(page, "step/rb.th.init");
    ASSERT_NE(initial, nullptr);
    auto* limits = dynamic_cast<DoubleValidator*>(initial->GetValidator());
    ASSERT_NE(limits, nullptr);
    const double lowest = limits->GetMinValue(), highest = limits->GetMaxValue();
    ASSERT_LT(lowest, highest);
    struct Typed
    {
        std::string text;
        double taken;
    };
    for (const Typed& t : {Typed{"1", lowest}, Typed{"9999", highest}})
    {
        SCOPED_TRACE(t.text);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(initial, t.text);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/rb.th.init", anion), t.taken);
        EXPECT_DOUBLE_EQ(Number(initial), t.taken);
    }
    const double actual = Value("step/rb.th", anion);
    ASSERT_GT(actual, 101.0);

    moduletest::EditedSettings catalogue("VE", NarrowRegenerantRatios);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* shown = pagetest::FindByName(page, "step/rb.th");
    ASSERT_NE(shown, nullptr);
    ASSERT_GT(Value("step/rb.th", anion), 101.0);
    EXPECT_DOUBLE_EQ(Number(shown), 101.0);
    EXPECT_EQ(Ve()->FindDetail("step/rb.th", anion, -1, -1, -1)->GetRangeFlag(), 0);
    // The stored initial ratio outside the new range is shown as stored, in the range colour.
    wxWindow* stored = pagetest::FindByName(page, "step/rb.th.init");
    EXPECT_DOUBLE_EQ(Number(stored), highest);
    EXPECT_EQ(stored->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    const std::string written = standardError.Take();
    EXPECT_EQ(written.find("Unit not found"), std::string::npos) << written;
}

// Enter on the plant page takes every field of the page; only a changed value dimensions the
// plant and marks the project. An Enter that changes nothing shows the page again and leaves the
// results, the status and the project's changed mark as they were.
TEST_F(VePages, PlantPageEnterThatChangesNothingDimensionsNothing)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    // Diameters and walls as the user gives them (the dimensioning would work them out).
    pagetest::SetChecked(pagetest::FindByLabel(page, "Calculate diameter"), false);
    const double load = Value("compcomp/il", 1, 1, 1, 1);
    ASSERT_GT(load, 0.0);
    DetailData* result = Ve()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    for (const char* key : {"filter/ds", "project/qbrutto", "project/lz"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(field, nullptr);
        // A result no dimensioning would give: it stays while nothing is dimensioned.
        result->SetValue(-1.0);
        Ve()->SetChanged(false);
        const long status = Ve()->GetStatus();
        pagetest::Record().Clear();
        pagetest::PressEnter(field);
        EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), status);
        // The page shows the project again.
        EXPECT_EQ(Number(pagetest::FindByName(CurrentPage(), "compcomp/il")), -1.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
    // A wall typed without Enter is taken by an Enter in another field, which then dimensions.
    const double wall = Value("filter/ds", 1, 1);
    pagetest::Type(pagetest::FindByName(CurrentPage(), "filter/ds"), wxString::Format("%g", wall + 1.0));
    pagetest::PressEnter(pagetest::FindByName(CurrentPage(), "filter/ds.gum"));
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall + 1.0);
    EXPECT_NEAR(result->GetDoubleValue(), load, 1e-6 * load);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Opening the plant page marks the plant as dimensioned ("project/ds.check"), however it was
// stored; the mark is no change the window would ask to save.
TEST_F(VePages, OpeningThePlantPageMarksThePlantDimensioned)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ExpectChoosingMarks("Plant parameter", "project/ds.check", true);
}

// The dimensioning pages: an Enter in a field as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(VePages, DimensioningPagesCalculateOnlyWhatAnEnterChanged)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    struct Case
    {
        const char* page;
        const char* field;
        double added; // to the shown value, for the changed Enter
        const char* result;
        int step, filter, compartment, component;
    };
    const Case cases[] = {
        {"Plant parameter", "project/lz", 1.0, "compcomp/il", 1, 1, 1, 1},
        {"Plant parameter", "project/qbrutto", 5.0, "compcomp/il", 1, 1, 1, 1},
        {"Filter dimensioning", "compartment/sh.cover", 10.0, "filter/h.cyl", 1, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.field);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        wxWindow* field = pagetest::FindByName(CurrentPage(), c.field);
        ASSERT_NE(field, nullptr);
        DetailData* result = Ve()->FindDetail(c.result, c.step, c.filter, c.compartment, c.component);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// The plant page takes every limit its rows name from the catalogue: the shipped ranges hold the
// typed filter inputs, a changed catalogue moves the limits (in the units shown), a stored value
// outside them is shown as stored in the range colour and flagged in the project, a result
// outside them likewise, and a limit setting the catalogue lacks is named on the page.
TEST_F(VePages, PlantLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    // The diameters are the user's from here on.
    pagetest::SetChecked(pagetest::FindByLabel(page, "Calculate diameter"), false);
    ASSERT_FALSE(Ve()->FindDetail("project/calculate.diameter")->GetBoolValue());
    auto validator = [this](const char* key) {
        wxWindow* field = pagetest::FindByName(CurrentPage(), key);
        return field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
    };
    // The shipped ranges: diameters 400 to 4000 mm, walls 2 to 50 mm, linings 0 to 10 mm, the
    // polisher's cross flow velocity 5 to 60 m/h, silica loads up to 4 g/l.
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 400.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 4000.0);
    ASSERT_NE(validator("compcomp/sio2spec"), nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/sio2spec")->GetMaxValue(), 4.0);
    // A typed diameter, wall or lining outside its range is taken as the end of the range it
    // passes; one inside as typed.
    struct Typed
    {
        const char* key;
        const char* outside;
        double limit;
        const char* inside;
        double stored;
    };
    for (const Typed& t : {Typed{"filter/ds", "70", 50.0, "8", 8.0}, Typed{"filter/ds.gum", "20", 10.0, "4", 4.0},
                           Typed{"filter/d", "5000", 4000.0, "1600", 1600.0}, Typed{"filter/d", "100", 400.0, "1600", 1600.0}})
    {
        SCOPED_TRACE(t.key);
        wxWindow* field = pagetest::FindByName(CurrentPage(), t.key);
        ASSERT_NE(field, nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, t.outside);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value(t.key, 1, 1), t.limit);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), t.key), t.inside);
        EXPECT_DOUBLE_EQ(Value(t.key, 1, 1), t.stored);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    moduletest::EditedSettings catalogue("VE", ChangePlantLimits);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The stored 1600 mm lies above the new 100 to 200 mm: shown as stored, in the above-maximum
    // colour, flagged in the project, and kept when another field is edited.
    auto* diameter = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "filter/d"));
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 100.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 200.0);
    EXPECT_EQ(pagetest::Shown(diameter), "1600");
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Ve()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds.gum"), "5");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1600.0);
    // The silica load the design gives lies above 0.01 g/l: a result in the above-maximum colour,
    // flagged in the project.
    auto* silica = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "compcomp/sio2spec"));
    ASSERT_NE(silica, nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/sio2spec")->GetMaxValue(), 0.01);
    EXPECT_GT(Number(silica), 0.01);
    EXPECT_EQ(silica->GetBackgroundColour(), wxColour(255, 160, 144));
    // The detail the field shows (the strong-base resin's).
    int flagged = 0;
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= 3; ++c)
                for (int k = 1; k <= 3; ++k)
                    if (std::abs(Value("compcomp/sio2spec", s, f, c, k) - Number(silica)) < 1e-3)
                    {
                        EXPECT_EQ(Ve()->FindDetail("compcomp/sio2spec", s, f, c, k)->GetRangeFlag(), 1);
                        ++flagged;
                    }
    EXPECT_GT(flagged, 0);
    // In US units the same limits stand in inches: 100 mm = 3.937 in, 200 mm = 7.874 in.
    SwitchUnits("us");
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_NEAR(validator("filter/d")->GetMinValue(), 3.937, 1e-3);
    EXPECT_NEAR(validator("filter/d")->GetMaxValue(), 7.874, 1e-3);
    SwitchUnits("iso");
    // The wall thickness setting is missing: the page names it and takes a wall as typed.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "filter/ds"), "8");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::ScrollIntoView(silica);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
}

// The plant page lays the line out as the steps it has: a column per step (cation, anion,
// polisher), the weak and the strong resin of a step side by side in its cell, the filter fields
// under the step's filters, the line's flow and cycle in the anion column and the polisher's own
// cycle and capacity in its column. Under manual input the operating capacities are typed in
// their own fields, kept as the resins' manual capacities in the calculation's units, and
// forgotten when manual input is switched off.
TEST_F(VePages, PlantPageHasAColumnPerStepWithItsResinsSideBySide)
{
    NewProject("VE", "Steps side by side");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    auto* polisherBox = dynamic_cast<wxCheckBox*>(ById(10340));
    ASSERT_NE(polisherBox, nullptr);
    ASSERT_TRUE(polisherBox->IsEnabled());
    pagetest::SetChecked(polisherBox, true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    const wxString cation = Text("arrangement/cap.config.c"), anionConfig = Text("arrangement/cap.config.a");
    ASSERT_TRUE(cation.Contains("WAC") && cation.Contains("SAC")) << cation;

    // Label, unit, cation, gap, anion, gap, polisher, last column.
    wxWindow* step = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 8);
    for (const char* title : {"Cation step", "Anion step", "Polisher step"})
        EXPECT_NE(pagetest::FindByLabel(page, title), nullptr) << title;

    // One cell per step: the ionic loads of the cation's two resins share one, the anion's
    // resins another, the polisher its own.
    std::vector<VtTextCtrl*> loads;
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compcomp/ia")
            loads.push_back(t);
    const std::size_t anion = (anionConfig.Contains("WBA") ? 1 : 0) + (anionConfig.Contains("SBA") ? 1 : 0);
    ASSERT_EQ(loads.size(), 2 + anion + 1);
    EXPECT_EQ(loads[0]->GetContainingSizer(), loads[1]->GetContainingSizer());
    EXPECT_NE(loads[1]->GetContainingSizer(), loads[2]->GetContainingSizer());
    EXPECT_EQ(loads[2]->GetContainingSizer(), loads[1 + anion]->GetContainingSizer());
    EXPECT_NE(loads[1 + anion]->GetContainingSizer(), loads.back()->GetContainingSizer());
    // The anion step's single figures stand under the resin they belong to: silica, caustic per
    // silica and fouling under the strong-base resin, the organic load under the weak-base
    // resin where the step has one.
    for (const auto& [key, position] : {std::pair{"compcomp/sio2spec", 1 + anion},
                                        std::pair{"compcomp/rmbsio2spec", 1 + anion},
                                        std::pair{"compcomp/fouling.index", 1 + anion},
                                        std::pair{"compcomp/tocspec", std::size_t{2}}})
    {
        wxWindow* figure = pagetest::FindByName(page, key);
        ASSERT_NE(figure, nullptr) << key;
        EXPECT_EQ(figure->GetScreenPosition().x, loads[position]->GetScreenPosition().x) << key;
    }
    // The line's cycle in the anion column, the polisher's own beside it.
    wxWindow* cycle = pagetest::FindByName(page, "project/lz");
    wxWindow* polisherCycle = pagetest::FindByName(page, "step/lz");
    ASSERT_NE(cycle, nullptr);
    ASSERT_NE(polisherCycle, nullptr);
    EXPECT_EQ(cycle->GetScreenPosition().x, loads[2]->GetScreenPosition().x);
    EXPECT_EQ(polisherCycle->GetScreenPosition().x, loads.back()->GetScreenPosition().x);
    // The filter diameters by their window numbers: the strong resins' filters and the
    // polisher's; the weak acid resin's own only where it has a filter of its own.
    for (int id : {10506, 10508, 10513})
        EXPECT_NE(ById(id), nullptr) << id;
    EXPECT_EQ(ById(10505) != nullptr, cation == "WAC-SAC");

    // Decimals as the rows give them: whole millimetres, velocities with two decimals, gross
    // capacities with three.
    auto decimals = [](wxWindow* field) {
        const wxString shown = pagetest::Shown(field);
        const int separator = std::max(shown.Find('.'), shown.Find(','));
        return separator == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - separator - 1;
    };
    EXPECT_EQ(decimals(ById(10506)), 0);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "filter/v")), 2);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "project/wbrutto")), 3);
    EXPECT_EQ(decimals(pagetest::FindByName(page, "compcomp/vol.total")), 0);

    // Manual input: the capacity fields become inputs; a capacity typed for the strong acid
    // resin is its manual capacity, in the calculation's units whatever the units shown.
    // The fields report Enter with and without manual input; only under it does a handler
    // take it.
    auto takesEnter = [](VtTextCtrl* field) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        enter.SetString(field->GetValue());
        return field->GetEventHandler()->ProcessEvent(enter);
    };
    auto* sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(takesEnter(sac));
    pagetest::SetChecked(ById(10514), true);
    sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    // The strong acid resin's component (the first step's second resin).
    pagetest::TypeAndEnter(sac, "1.3");
    int s = 0, f = 0, c = 0, k = 0;
    for (int is = 1; is <= 3 && !s; ++is)
        for (int jf = 1; jf <= 2 && !s; ++jf)
            for (int jc = 1; jc <= 3 && !s; ++jc)
                for (int jk = 1; jk <= 3 && !s; ++jk)
                    if (Value("compcomp/nk.init", is, jf, jc, jk) == 1.3)
                        std::tie(s, f, c, k) = std::tuple{is, jf, jc, jk};
    ASSERT_NE(s, 0) << Errors();
    EXPECT_EQ(Text("compcomp/resin.type", s, f, c, k), "SAC");
    EXPECT_NEAR(Value("compcomp/nk", s, f, c, k), 1.3, 1e-9);
    EXPECT_EQ(pagetest::Shown(ById(10516)), "1.3");
    SwitchUnits("us");
    pagetest::TypeAndEnter(ById(10516), "25");
    EXPECT_NEAR(Value("compcomp/nk.init", s, f, c, k), UnitSystemManager::ToISO("eq/l", "us", 25.0), 1e-9);
    SwitchUnits("iso");
    EXPECT_TRUE(Screenshot("plant-parameter-polisher"));
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", s, f, c, k), 1.0);
    pagetest::SetChecked(ById(10514), false);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", s, f, c, k), 0.0);
    // The margin the manual capacities took out stays out until the engineer gives it back.
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", s, f, c, k), 1.0);
    sac = dynamic_cast<VtTextCtrl*>(ById(10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    EXPECT_TRUE(sac->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_FALSE(takesEnter(sac));
    pagetest::TypeAndEnter(sac, "2");
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", s, f, c, k), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A compound line with a polisher: five fields a row, each at least 110 pixels and as wide as
// the longest resin name, and the switches in the grid's last column, do not fit beside the
// project tree at 1280 pixels; the page scrolls sideways to them, in English and in German.
TEST_F(VePages, ACompoundLineWithAPolisherKeepsItsColumnWidthsAndScrollsToItsSwitches)
{
    NewProject("VE", "Column widths");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    auto* polisherBox = dynamic_cast<wxCheckBox*>(ById(10340));
    ASSERT_NE(polisherBox, nullptr);
    pagetest::SetChecked(polisherBox, true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The fields of the step columns, one per resin, as wide as each other and at least 110
    // pixels; the switches after the polisher's column, beside no field; the page scrolls to
    // them.
    auto stepFields = [this] {
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (t->GetName() == "compcomp/ia")
                fields.push_back(t);
        return fields;
    };
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        VtPanel* page = CurrentPage();
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        const std::vector<VtTextCtrl*> fields = stepFields();
        ASSERT_EQ(fields.size(), 5u);
        // The grid's panel scrolls within the page's sunken frame.
        auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(fields.front()->GetParent()->GetParent());
        ASSERT_NE(scrolled, nullptr);
        for (int id : {10514, 10520})
        {
            scrolled->Scroll(0, 0);
            pagetest::Idle();
            int right = 0;
            for (VtTextCtrl* t : fields)
            {
                EXPECT_GE(t->GetSize().x, t->FromDIP(110));
                EXPECT_EQ(t->GetSize().x, fields.front()->GetSize().x);
                right = std::max(right, t->GetScreenPosition().x + t->GetSize().x);
            }
            wxWindow* check = ById(id);
            ASSERT_NE(check, nullptr);
            EXPECT_GT(check->GetScreenPosition().x, right) << id;
            // Scrolled to the right, the switch stands whole on the page.
            scrolled->Scroll(scrolled->GetVirtualSize().x, 0);
            pagetest::ScrollIntoView(check);
            int x = 0, y = 0, unitX = 0, unitY = 0;
            scrolled->GetViewStart(&x, &y);
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            scrolled->Scroll(scrolled->GetVirtualSize().x, y);
            pagetest::Idle();
            EXPECT_LE(check->GetScreenPosition().x + check->GetSize().x,
                      scrolled->GetScreenPosition().x + scrolled->GetClientSize().x)
                << id;
            EXPECT_GE(check->GetScreenPosition().x, scrolled->GetScreenPosition().x) << id;
        }
        const std::string suffix = std::string(language).substr(0, 2);
        scrolled->Scroll(0, 0);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("plant-parameter-compound-polisher-" + suffix));
        pagetest::ScrollIntoView(ById(10520));
        int x = 0, y = 0;
        scrolled->GetViewStart(&x, &y);
        scrolled->Scroll(scrolled->GetVirtualSize().x, y);
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("plant-parameter-compound-polisher-filters-" + suffix));
        scrolled->Scroll(0, 0);
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A product name longer than a field widens every field of the step columns alike, so that
    // it is shown on one line.
    int renamed = 0;
    wxString longest;
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= 3; ++c)
                for (int k = 1; k <= 3; ++k)
                try
                {
                    if (DetailData* name = Ve()->FindDetail("compcomp/resin.name", s, f, c, k);
                        name && !name->GetStringValue().empty())
                    {
                        name->SetValue(name->GetStringValue() + wxString(" uniform grade"));
                        if (name->GetStringValue().length() > longest.length())
                            longest = name->GetStringValue();
                        ++renamed;
                    }
                }
                catch (const std::exception&)
                {
                    // No such resin in this line.
                }
    EXPECT_EQ(renamed, 5);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::Idle();
    const std::vector<VtTextCtrl*> fields = stepFields();
    ASSERT_EQ(fields.size(), 5u);
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int needed = probe->GetSizeFromTextSize(probe->GetTextExtent(longest)).x;
    probe->Destroy();
    EXPECT_GT(needed, fields.front()->FromDIP(110)) << longest;
    for (VtTextCtrl* t : fields)
    {
        EXPECT_EQ(t->GetSize().x, fields.front()->GetSize().x);
        EXPECT_GE(t->GetSize().x, needed) << longest;
    }
    EXPECT_TRUE(Screenshot("plant-parameter-long-resin-names"));
}

// The filter page has a column per step, the fields of a step's two resins side by side in it:
// a side's one filter stands under its strong resin, each resin's figures under its name, and
// the polisher's total bed depth shows two decimals. A figure below zero is marked.
TEST_F(VePages, FilterPageHasAColumnPerStepWithItsResinsSideBySide)
{
    NewProject("VE", "Filter steps side by side");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    pagetest::SetChecked(ById(10340), true);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    const wxString cation = Text("arrangement/cap.config.c"), anionConfig = Text("arrangement/cap.config.a");
    ASSERT_TRUE(cation.Contains("WAC") && cation.Contains("SAC")) << cation;
    const bool twoCationFilters = cation == "WAC-SAC";
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();

    // Label, unit, cation, gap, anion, gap, polisher.
    wxWindow* step = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 7);
    for (const char* title : {"Cation step", "Anion step", "Polisher step"})
        EXPECT_NE(pagetest::FindByLabel(page, title), nullptr) << title;
    std::vector<wxTextCtrl*> processes;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
        if (t->GetName() == "process")
            processes.push_back(t);
    EXPECT_EQ(processes.size(), 3u);
    // The row labels stand right-aligned before their units; "Step" and the section headings
    // keep to the left of the label column.
    {
        std::vector<wxRect> rows, headings;
        for (const char* label : {"Process", "Component", "Total resin volume (as delivered)", "Filter area",
                                  "Bed depth (resin as delivered)", "Minimum cylindric height"})
        {
            wxWindow* w = pagetest::FindByLabel(page, label);
            ASSERT_NE(w, nullptr) << label;
            rows.push_back(w->GetScreenRect());
        }
        for (const char* heading : {"Step", "Filter geometry", "Filter compartment"})
        {
            wxWindow* w = pagetest::FindByLabel(page, heading);
            ASSERT_NE(w, nullptr) << heading;
            headings.push_back(w->GetScreenRect());
        }
        for (const wxRect& r : rows)
        {
            EXPECT_NEAR(r.GetRight(), rows.front().GetRight(), 1);
            EXPECT_GE(r.GetLeft(), headings.front().GetLeft());
        }
        for (const wxRect& r : headings)
            EXPECT_NEAR(r.GetLeft(), headings.front().GetLeft(), 1);
        // "Process" is short: it stands well right of the column's left edge.
        EXPECT_GT(rows.front().GetLeft(), headings.front().GetLeft() + 20);
    }

    auto named = [&](const char* key) {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key)
                found.push_back(t);
        return found;
    };
    // One cell per step: the cation's two resins share one, the anion's another, the polisher
    // its own.
    const std::vector<VtTextCtrl*> volumes = named("compcomp/vol.delivered");
    const std::size_t anion = (anionConfig.Contains("WBA") ? 1 : 0) + (anionConfig.Contains("SBA") ? 1 : 0);
    ASSERT_EQ(volumes.size(), 2 + anion + 1);
    EXPECT_EQ(volumes[0]->GetContainingSizer(), volumes[1]->GetContainingSizer());
    EXPECT_NE(volumes[1]->GetContainingSizer(), volumes[2]->GetContainingSizer());
    EXPECT_EQ(volumes[2]->GetContainingSizer(), volumes[1 + anion]->GetContainingSizer());
    EXPECT_NE(volumes[1 + anion]->GetContainingSizer(), volumes.back()->GetContainingSizer());
    // A side's filter under its strong resin, the weak resin's own filter under the weak resin;
    // the polisher's under the polisher.
    const std::vector<VtTextCtrl*> areas = named("filter/fa");
    const std::size_t cationFilters = twoCationFilters ? 2 : 1;
    ASSERT_EQ(areas.size(), cationFilters + (anionConfig == "WBA-SBA" ? 2u : 1u) + 1u);
    EXPECT_EQ(areas[cationFilters - 1]->GetScreenPosition().x, volumes[1]->GetScreenPosition().x);
    if (twoCationFilters)
        EXPECT_EQ(areas[0]->GetScreenPosition().x, volumes[0]->GetScreenPosition().x);
    EXPECT_EQ(areas.back()->GetScreenPosition().x, volumes.back()->GetScreenPosition().x);
    // Each resin's bed depth under its own resin.
    const std::vector<VtTextCtrl*> depths = named("compcomp/sh.deliver");
    ASSERT_EQ(depths.size(), volumes.size());
    for (std::size_t i = 0; i < depths.size(); ++i)
        EXPECT_EQ(depths[i]->GetScreenPosition().x, volumes[i]->GetScreenPosition().x) << i;

    // Where the polisher has a cover layer, its total bed depth shows two decimals, the other
    // steps' whole millimetres.
    for (VtTextCtrl* total : named("compartment/sh.max.total"))
    {
        const wxString shown = pagetest::Shown(total);
        const bool polisher = total->GetScreenPosition().x == volumes.back()->GetScreenPosition().x;
        EXPECT_EQ(shown.Find('.') != wxNOT_FOUND, polisher) << shown;
    }
    // A figure below zero is marked.
    Ve()->FindDetail("filter/fa", 1, 1)->SetValue(-1.0);
    page->TransferDetailsToWindow();
    EXPECT_EQ(areas.front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_TRUE(Screenshot("filter-dimensioning-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An anion side of a weak-base resin alone has one filter: its figures stand in the step's one
// place, under the resin, and show that filter.
TEST_F(VePages, FilterPageShowsAWeakResinAlonesFilterUnderIt)
{
    NewProject("VE", "Weak-base anion alone");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10334), true);
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();
    auto named = [&](const char* key) {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key)
                found.push_back(t);
        return found;
    };
    const std::vector<VtTextCtrl*> volumes = named("compcomp/vol.delivered");
    ASSERT_EQ(volumes.size(), 2u); // the cation's strong resin and the weak-base resin
    for (const char* key : {"filter/fa", "filter/h.cyl", "filter/dpmax", "filter/v"})
    {
        const std::vector<VtTextCtrl*> fields = named(key);
        ASSERT_EQ(fields.size(), 2u) << key;
        EXPECT_EQ(fields[1]->GetScreenPosition().x, volumes[1]->GetScreenPosition().x) << key;
        EXPECT_GT(Value(key, 2, 1), 0.0) << key;
        EXPECT_NEAR(Number(fields[1]), Value(key, 2, 1), key == std::string("filter/h.cyl") ? 0.5 : 0.005) << key;
    }
    EXPECT_TRUE(Screenshot("filter-dimensioning-weak-base-alone"));
}

TEST_F(VePages, FilterInputsAreHeldToTheCatalogueRanges)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    // Every compartment's inputs, to find the one a field is bound to.
    auto snapshot = [this](const char* key)
    {
        std::map<std::tuple<int, int, int>, double> values;
        for (int s = 1; s <= 3; ++s)
            for (int f = 1; f <= 2; ++f)
                for (int c = 1; c <= 3; ++c)
                    if (const double v = Value(key, s, f, c); !std::isnan(v))
                        values[{s, f, c}] = v;
        return values;
    };
    const auto inertBefore = snapshot("compartment/sh.inert");
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(snapshot("compartment/sh.inert"), inertBefore);
    auto fieldOf = [page](const char* key) -> wxWindow*
    {
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == key && t->IsEditable())
                return t;
        return nullptr;
    };
    auto range = [this](const std::string& name, const std::string& process)
    {
        DetailData d = Settings::GetSetting("VE", name, "-", "-", process);
        if (!d.IsOk())
            d = Settings::GetSetting("VE", name, "-", "-", "-");
        EXPECT_TRUE(d.IsOk() && d.HasMinValue() && d.HasMaxValue()) << name;
        // A range the catalogue gives (0 to 0 would force every value to 0).
        EXPECT_GT(d.GetMaxValue(), d.GetMinValue()) << name;
        EXPECT_GT(d.GetMinValue(), 0.0) << name;
        return std::pair{d.GetMinValue(), d.GetMaxValue()};
    };
    // Types a value and gives the stored value of the compartment the field is bound to.
    auto enter = [&](const char* key, const wxString& text)
    {
        wxWindow* field = fieldOf(key);
        const auto before = snapshot(key);
        pagetest::TypeAndEnter(field, text);
        const auto after = snapshot(key);
        for (const auto& [where, v] : after)
            if (before.at(where) != v)
                return std::pair{where, v};
        return std::pair{std::tuple{0, 0, 0}, std::nan("")};
    };
    const std::string processC = Text("arrangement/cap.process.c").utf8_string();
    SCOPED_TRACE(processC);

    // Types a value that lies outside the field's range: refused with a message, nothing stored
    // changes.
    auto refused = [&](const char* key, const wxString& text)
    {
        pagetest::Record().Clear();
        const auto before = snapshot(key);
        pagetest::TypeAndEnter(fieldOf(key), text);
        pagetest::Idle();
        EXPECT_EQ(snapshot(key), before) << key << " " << text;
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << key << " " << text << Errors();
    };

    // A column per resin, headed by its step, whose process stands there once.
    for (const char* head : {"Step", "Cation step", "Anion step"})
        EXPECT_NE(pagetest::FindByLabel(page, head), nullptr) << head;
    std::vector<wxString> processes;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
        if (t->GetName() == "process")
            processes.push_back(t->GetValue());
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0], processes[1]) << "both sides regenerate by the sample's one process";
    EXPECT_FALSE(processes[0].empty());
    // The sample's steps have no inert layer: neither its depth nor its volumes are offered, and
    // its inert-volume fields stand disabled.
    ASSERT_EQ(processC, "GG");
    EXPECT_EQ(fieldOf("compartment/sh.inert"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Bed depth (inert)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, " QT61"), nullptr);
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compartment/vol.inert")
            EXPECT_FALSE(t->IsEnabled());
        else if (t->GetName() == "compartment/vol.cover")
            EXPECT_TRUE(t->IsEnabled());

    // Freeboard (as a share of the bed or as a height) and cover layer: below and above the
    // range of each are refused.
    auto outside = [&](const char* key, std::pair<double, double> limits)
    {
        refused(key, wxString::Format("%g", limits.first / 2));
        refused(key, wxString::Format("%g", limits.second * 10 + 1));
    };
    if (fieldOf("compartment/h.fb.ratio.in"))
        outside("compartment/h.fb.ratio.in", range("h.fb.ratio.limit", processC));
    if (fieldOf("compartment/h.fb.in"))
        outside("compartment/h.fb.in", range("h.fb.ratio.limit.sac", processC));
    EXPECT_TRUE(fieldOf("compartment/h.fb.ratio.in") || fieldOf("compartment/h.fb.in"));
    if (fieldOf("compartment/sh.cover"))
        outside("compartment/sh.cover", range("sh.cover.limit", "-"));
    EXPECT_TRUE(Screenshot("filter-limits"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift bed's chambers hold one resin: the chosen resin fills both, and leaving the resins page
// fills the upper chamber of a stored project whose chambers differ; the strong cation's
// backwash velocity, a calculated one while the resins are chosen, is determined again by the
// next calculation, not by leaving.
TEST_F(VePages, LeavingTheResinsPageFillsBothChambersOfALiftBed)
{
    NewProject("VE", "Lift bed");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_TRUE(pagetest::Choose(ById(10351), "Lift bed"));
    ASSERT_TRUE(pagetest::Choose(ById(10352), "Lift bed"));
    ASSERT_EQ(Text("arrangement/cap.process.c"), "LB");
    ASSERT_EQ(Text("arrangement/cap.process.a"), "LB");
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    // Anion lift bed: the strong base resin chosen fills the upper chamber too.
    ASSERT_TRUE(pagetest::Choose(ById(10404), "SBA type 2 gel 1"));
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 2, 1), "SBA type 2 gel 1");
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 1, 1), "SBA type 2 gel 1");
    // A lift bed is not backwashed in its filter: it works out no backwash velocity.
    ASSERT_GT(Value("project/lz"), 0.0) << Errors();
    ASSERT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0) << Errors();

    // A project whose cation chambers differ, with a backwash velocity of the former resins.
    Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("SAC macro 1"));
    Ve()->FindDetail("stepcomp/v.bw", 1, -1, -1, 1)->SetValue(99.0);
    // Leaving the page fills the upper chamber with the resin shown, without asking, and sets
    // the former resins' backwash velocity back to 0 (a lift bed's stays 0 with the next
    // calculation).
    pagetest::Record().Clear();
    Ve()->SetChanged(false);
    ASSERT_LE(Ve()->GetStatus(), 3);
    EXPECT_TRUE(page->Validate()) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), Text("compcomp/resin.name", 1, 1, 2, 1));
    EXPECT_NE(Text("compcomp/resin.name", 1, 1, 1, 1), "SAC macro 1");
    EXPECT_TRUE(Ve()->GetChanged());
    // Chambers alike: nothing to ask.
    pagetest::Record().Clear();
    EXPECT_TRUE(page->Validate()) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // The strong resin's chamber of a lift bed takes its freeboard as the height the calculation
    // reads, held to the catalogue's range for its resin.
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    EXPECT_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    // The plant's per-compartment rows show both chambers of each lift bed in its step's cell,
    // the lower one in the weak resin's place.
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0]->GetContainingSizer(), fields[1]->GetContainingSizer());
        EXPECT_EQ(fields[2]->GetContainingSizer(), fields[3]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[0]->GetScreenPosition().x, fields[1]->GetScreenPosition().x);
        EXPECT_LT(fields[2]->GetScreenPosition().x, fields[3]->GetScreenPosition().x);
    }
    page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr) << Errors();
    // Both chambers of each lift bed stand in its step's cell, the lower one in the weak resin's
    // place: its resin, its freeboard as a share of its bed, its cylinder height.
    {
        std::vector<VtTextCtrl*> chambers, ratios;
        for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
            if (t->GetName() == "compcomp/vol.deliver")
                chambers.push_back(t);
            else if (t->GetName() == "compartment/h.fb.ratio.in")
                ratios.push_back(t);
        ASSERT_EQ(chambers.size(), 4u);
        EXPECT_EQ(chambers[0]->GetContainingSizer(), chambers[1]->GetContainingSizer());
        EXPECT_NE(chambers[1]->GetContainingSizer(), chambers[2]->GetContainingSizer());
        EXPECT_NEAR(pagetest::ShownNumber(chambers[0]) + pagetest::ShownNumber(chambers[1]),
                    Value("compcomp/vol.delivered", 1, 1, 2, 1), 1.0);
        ASSERT_EQ(ratios.size(), 2u);
        EXPECT_EQ(ratios[0]->GetScreenPosition().x, chambers[0]->GetScreenPosition().x);
        EXPECT_TRUE(ratios[0]->IsEditable());
    }
    wxWindow* height = nullptr;
    for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
        if (t->GetName() == "compartment/h.fb.in" && t->IsEditable() && !height)
            height = t;
    ASSERT_NE(height, nullptr);
    const double stored = Value("compartment/h.fb.in", 1, 1, 2);
    const DetailData range = Settings::GetSetting("VE", "h.fb.ratio.limit.sac", "-", "-", "-");
    ASSERT_TRUE(range.IsOk() && range.HasMinValue());
    EXPECT_GE(stored, range.GetMinValue());
    // Below the resin's range: refused, the height stays.
    pagetest::TypeAndEnter(height, "1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 2), stored);
    pagetest::Record().Clear();
    EXPECT_TRUE(Screenshot("filter-lift-bed"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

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

// The analysis summary shows the water the line is calculated for and the report prints: the
// salinity with the silica in it, and with "Calculate CO2" the carbon dioxide derived from pH
// and hydrogen carbonate.
TEST_F(VePages, AnalysisSummaryShowsTheSalinityAndCarbonDioxideThatAreCalculatedAndPrinted)
{
    NewProject("VE", "Demineralization summary");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    WaterAnalysisPanel* feed = pagetest::FindAll<WaterAnalysisPanel>(page).front();
    wxWindow* silica = nullptr;
    for (const auto& row : feed->GetAnionRows())
        if (row.key == "sio2")
            silica = row.input;
    ASSERT_NE(silica, nullptr);
    wxWindow* co2 = pagetest::FindById(page, 11226);
    ASSERT_NE(co2, nullptr);
    pagetest::SetChecked(co2, true);
    pagetest::TypeAndEnter(silica, "0.1665"); // 10 mg/l SiO2
    pagetest::Idle();
    // Na 34.49 + Ca 50.10 + Mg 12.15 + Cl 53.18 + SO4 48.03 + HCO3 152.54 + SiO2 10.00 mg/l.
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "TDS:")), 360.5, 0.05);

    // The line designed: the water it is designed for is the one the page shows.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const double printedTds = Ve()->FindLiquidDetail("liquid/tds", 0)->GetDoubleValue();
    const double printedCo2 = Ve()->FindLiquidDetail("liquid/co2.mgl", 0)->GetDoubleValue();
    const double printedCo2Meql = Ve()->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue();
    EXPECT_NEAR(printedTds, 360.5, 0.05);
    EXPECT_GT(printedCo2, 1.0); // 2.5 meq/l hydrogen carbonate at pH 7.5 carries some CO2
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "TDS:")), printedTds, 0.006);
    // The carbon dioxide row: the entered value (off while calculated), its unit, the mg/l.
    wxWindow* co2Entered = pagetest::FieldAfterLabel(page, "CO2:");
    ASSERT_NE(co2Entered, nullptr);
    EXPECT_FALSE(co2Entered->IsEnabled());
    const wxWindowList& row = co2Entered->GetParent()->GetChildren();
    auto at = std::find(row.begin(), row.end(), co2Entered);
    ASSERT_NE(at, row.end());
    ++at;
    ASSERT_NE(at, row.end());
    ++at;
    ASSERT_NE(at, row.end());
    EXPECT_NEAR(Number(*at), printedCo2, 0.006) << pagetest::Shown(*at);
    EXPECT_NEAR(printedCo2Meql * 44.01, printedCo2, 0.01);
    EXPECT_TRUE(Screenshot("water-analysis-summary"));

    // The printout's analysis page: the same salinity and carbon dioxide.
    const fs::path folder = pagetest::ArtifactFolder("vnmod_ve");
    fs::create_directories(folder);
    const fs::path target = folder / "report-summary.pdf";
    fs::remove(target);
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_OK; });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    ASSERT_TRUE(Save());
    pagetest::Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    pagetest::OnModalDialogs({});
    ASSERT_TRUE(fs::exists(target)) << Errors();
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + target.string() + "' -").c_str(), "r"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    EXPECT_NE(text.find(wxString::Format("%.1f", printedTds).utf8_string()), std::string::npos) << text;
    EXPECT_NE(text.find(wxString::Format("%.2f", printedCo2).utf8_string()), std::string::npos) << text;
}

// The regeneration sequence follows progressive regeneration, switched on the resins page: the
// anion side gets a second caustic injection row and its second-dilution figures, and loses them
// again when it is switched off. An injection velocity typed on the sequence page and Enter
// recalculate the side: half the velocity doubles the injection time of the fixed regenerant
// volume and of the displacing behind it, and the side's total time grows by what both took longer.
TEST_F(VePages, SequencePageFollowsProgressiveRegenerationAndEnterRecalculates)
{
    NewProject("VE", "Sequence line");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    const int anion = 2, sba = 1;
    ASSERT_EQ(Text("arrangement/cap.config.a"), "SBA");
    auto tabOf = [](wxNotebook* book, const wxString& text) -> wxWindow*
    {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == text)
            {
                book->SetSelection(i);
                pagetest::Idle();
                return book->GetPage(i);
            }
        return nullptr;
    };
    for (const bool progressive : {true, false, true})
    {
        SCOPED_TRACE(progressive);
        resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        ASSERT_NE(ById(10416), nullptr);
        pagetest::SetChecked(ById(10416), progressive);
        ASSERT_EQ(Ve()->FindDetail("step/progressive", anion)->GetBoolValue(), progressive);
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();

        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        std::vector<wxString> tabs;
        for (size_t i = 0; i < books.front()->GetPageCount(); ++i)
            tabs.push_back(books.front()->GetPageText(i));
        EXPECT_EQ(tabs, (std::vector<wxString>{"Regeneration parameter", "Reg. Seq. (Cation)", "Reg. Seq. (Anion)",
                                               "Net production and waste water"}));
        // Second dilution of the anion on the parameter tab: shown, open only when progressive.
        std::vector<VtTextCtrl*> second;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tabOf(books.front(), "Regeneration parameter")))
            if (field->GetName() == "step/konz.a2")
                second.push_back(field);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[1]->IsEnabled(), progressive);

        wxWindow* tab = tabOf(books.front(), "Reg. Seq. (Anion)");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (1. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (2. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection") != nullptr, !progressive);
        EXPECT_NE(pagetest::FindByLabel(tab, "Caustic Displacing"), nullptr);
        EXPECT_EQ(pagetest::FindByName(tab, "stepcomp/t.in2") != nullptr, progressive);
        if (progressive)
        {
            EXPECT_GT(Value("stepcomp/t.in2", anion, -1, -1, sba), 0.0);
            EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
            continue;
        }
        // Without progressive regeneration: Enter in the injection velocity recalculates.
        wxWindow* velocity = pagetest::FieldAfterLabel(tab, "Caustic Injection");
        ASSERT_NE(velocity, nullptr);
        ASSERT_EQ(velocity->GetName(), "stepcomp/v.in1");
        const double v = Value("stepcomp/v.in1", anion, -1, -1, sba);
        const double t = Value("stepcomp/t.in1", anion, -1, -1, sba);
        const double total = Value("step/t.serv", anion);
        const double displacing = Value("stepcomp/t.ww", anion, -1, -1, sba);
        ASSERT_GT(v, 1.0);
        ASSERT_GT(t, 0.0);
        // A changed input sets the project back to the page's status 6; the highest status
        // reached stays.
        Ve()->ResetStatus(8);
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(v / 2.0));
        EXPECT_EQ(Ve()->GetStatus(), 6);
        EXPECT_EQ(Ve()->GetHighStatus(), 8);
        EXPECT_NEAR(Value("stepcomp/v.in1", anion, -1, -1, sba), v / 2.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/t.in1", anion, -1, -1, sba), 2.0 * t, 1e-6 * t);
        // The displacing runs at the injection velocity: it too takes twice as long.
        EXPECT_NEAR(Value("stepcomp/t.ww", anion, -1, -1, sba), 2.0 * displacing, 1e-6 * displacing);
        const double expected = total + t + displacing;
        EXPECT_NEAR(Value("step/t.serv", anion), expected, 1e-6 * total);
        wxWindow* shownTotal = pagetest::FieldAfterLabel(tab, "Total service water:");
        ASSERT_NE(shownTotal, nullptr);
        EXPECT_EQ(shownTotal->GetName(), "step/t.serv");
        EXPECT_NEAR(Number(shownTotal), expected, 0.5);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The two injections of a progressive regeneration together last as long as the catalogue's
// "t.in.init" allows. A total below its least moves each time field's lower limit a minute above
// its own time (both marked); on the cation side, regenerated progressively with sulphuric acid
// only, a total above its most moves both limits a minute below the times (marked); the anion's
// total has no upper limit. A total in range marks neither time.
TEST_F(VePages, ProgressiveInjectionTimesAreHeldToTheirAllowedTotal)
{
    double least = 20.0, most = 60.0;
    moduletest::EditedSettings catalogue("VE",
                                         [&](const std::string& name, Setting& row)
                                         {
                                             if (name == "t.in.init")
                                             {
                                                 row.vminval = least;
                                                 row.vmaxval = most;
                                             }
                                         });
    NewProject("VE", "Injection times");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    pagetest::Idle();
    pagetest::SetChecked(ById(10416), true);
    const int cation = 1, anion = 2, strong = 1;
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    ASSERT_TRUE(Ve()->FindDetail("step/progressive", anion)->GetBoolValue());
    struct Case
    {
        int step, tab;
        double least, most;
        int shift;         // of the lower limits (0: the times are judged as a whole)
        bool upperFollows; // the upper limits move with them
        bool marked;
    };
    const Case cases[] = {
        {cation, 1, 1000.0, 2000.0, 1, true, true}, {cation, 1, 0.0, 1.0, -1, true, true},
        {cation, 1, 0.0, 5000.0, 0, false, false},  {anion, 2, 1000.0, 2000.0, 1, false, true},
        {anion, 2, 0.0, 1.0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.least << ".." << c.most);
        least = c.least;
        most = c.most;
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(c.tab);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(c.tab);
        const double t[2] = {Value("stepcomp/t.in1", c.step, -1, -1, strong),
                             Value("stepcomp/t.in2", c.step, -1, -1, strong)};
        ASSERT_GT(t[0], 1.0);
        ASSERT_GT(t[1], 1.0);
        const char* keys[2] = {"stepcomp/t.in1", "stepcomp/t.in2"};
        for (int n = 0; n < 2; ++n)
        {
            SCOPED_TRACE(keys[n]);
            auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, keys[n]));
            ASSERT_NE(field, nullptr);
            auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
            ASSERT_NE(validator, nullptr);
            EXPECT_DOUBLE_EQ(validator->GetMinValue(), c.shift == 0 ? 0.0 : t[n] + c.shift);
            EXPECT_DOUBLE_EQ(validator->GetMaxValue(), c.upperFollows ? t[n] + c.shift : 9999.0);
            EXPECT_EQ(validator->GetRangeFlag() != 0, c.marked);
        }
        if (c.step == cation && c.shift > 0)
            EXPECT_TRUE(Screenshot("regeneration-sequence-injection-times-short"));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A line whose regeneration was never set up: on the first opening of the resins page the
// backwash water is taken at the feed's temperature and every fast rinse starts from the
// catalogue's figure; once set up, the page keeps what the line holds.
TEST_F(VePages, FirstOpeningOfTheResinsPageStartsTheBackwashAtTheFeedTemperature)
{
    NewProject("VE", "Backwash temperature");
    EnterFeed();
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* temperature = pagetest::FieldAfterLabel(analysis, "Temperature:");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "22");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NEAR(Ve()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 22.0, 1e-9);
    const int cation = 1, anion = 2;
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(30.0);
    Ve()->FindDetail("step/bv.fast.in", cation)->SetValue(9.0);
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(9.0);
    ASSERT_LT(Ve()->GetHighStatus(), 3);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 22.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 4.0);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    // Set up and calculated page by page: what the line holds stays when the page opens again.
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(18.0);
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 18.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 5.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration parameters of a line with a polisher show all three steps beside the project
// tree at 1280 pixels, in English and in German, without scrolling: every field is as wide as the
// longest resin name, which reads whole on one line; long row labels take two lines.
TEST_F(VePages, RegenerationParameterTabShowsThePolisherBesideTheTree)
{
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Polisher parameters", 10311));
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        wxWindow* tab = RegenerationParameterTab();
        ASSERT_NE(tab, nullptr);
        const std::vector<VtTextCtrl*> applied = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a1");
        ASSERT_EQ(applied.size(), 3u);
        // The polisher's last field ends inside the tab, which does not scroll sideways.
        EXPECT_LE(applied[2]->GetScreenRect().GetRight(), tab->GetScreenRect().GetRight());
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        // Every resin name is shown whole on one line, in a field as wide as the figures below
        // it, which are as wide as the longest name needs.
        const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
        ASSERT_EQ(names.size(), 4u);
        wxString widest;
        for (wxTextCtrl* name : names)
            if (name->GetTextExtent(name->GetValue()).x > name->GetTextExtent(widest).x)
                widest = name->GetValue();
        for (wxTextCtrl* name : names)
        {
            EXPECT_FALSE(name->GetValue().empty());
            EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
            EXPECT_EQ(name->GetSize().x, applied[0]->GetSize().x) << name->GetValue();
            EXPECT_GT(name->GetSize().x, name->GetTextExtent(widest).x) << name->GetValue();
        }
        for (VtTextCtrl* figure : pagetest::FindAll<VtTextCtrl>(tab))
            EXPECT_EQ(figure->GetSize().x, names.front()->GetSize().x) << figure->GetName();
        // The cation's and the anion's regenerant reach over both dilutions of their column; the
        // polisher's, with one dilution, is as wide as its figures.
        const std::vector<wxTextCtrl*> regenerants = pagetest::FindAllNamed<wxTextCtrl>(tab, "step/rm");
        const std::vector<VtTextCtrl*> second = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a2");
        ASSERT_EQ(regenerants.size(), 3u);
        ASSERT_EQ(second.size(), 2u);
        for (int side = 0; side < 2; ++side)
        {
            EXPECT_EQ(regenerants[side]->GetScreenRect().GetLeft(), applied[side]->GetScreenRect().GetLeft()) << side;
            EXPECT_EQ(regenerants[side]->GetScreenRect().GetRight(), second[side]->GetScreenRect().GetRight()) << side;
        }
        EXPECT_EQ(regenerants[2]->GetSize().x, applied[2]->GetSize().x);
        EXPECT_TRUE(Screenshot(std::string("regeneration-parameter-polisher-") + language));
    }
    SwitchLanguage("en_GB");

    // The units stand in a column of their own wherever the tab has the room: at 1280 pixels
    // three steps with these names do not leave it, so the units stand beneath their labels; in
    // a wider window they take their column, and again move beneath when the window narrows.
    const auto unitsInTheirColumn = [](wxWindow* tab)
    {
        wxWindow* volume = pagetest::FindByLabel(tab, "Volume");
        wxWindow* litres = pagetest::FindByLabel(tab, "[l]");
        const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
        if (!volume || !litres || names.empty())
            return testing::AssertionFailure() << "no volume row";
        const wxRect label = volume->GetScreenRect(), unit = litres->GetScreenRect();
        if (unit.GetLeft() > label.GetRight() && unit.GetRight() < names.front()->GetScreenRect().GetLeft())
            return testing::AssertionSuccess();
        if (unit.GetTop() < label.GetBottom())
            return testing::AssertionFailure() << "the unit overlaps its label";
        return testing::AssertionFailure() << "the unit stands beneath its label";
    };
    struct Width
    {
        int frame;
        bool column;
    };
    for (const Width& w : {Width{1280, false}, Width{1600, true}, Width{1280, false}})
    {
        SCOPED_TRACE(w.frame);
        Window()->SetSize(0, 0, w.frame, 800);
        pagetest::Idle();
        wxWindow* tab = RegenerationParameterTab();
        ASSERT_NE(tab, nullptr);
        // The X server hands the new frame size over asynchronously; under load the page can be
        // laid out for the old width at the first idle.
        for (int i = 0; i < 100 && static_cast<bool>(unitsInTheirColumn(tab)) != w.column; ++i) {
            wxMilliSleep(10);
            pagetest::Idle();
        }
        EXPECT_EQ(static_cast<bool>(unitsInTheirColumn(tab)), w.column) << unitsInTheirColumn(tab).message();
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        if (w.column)
            EXPECT_TRUE(Screenshot("regeneration-parameter-polisher-wide"));
    }

    // Without the polisher two steps fit with the units in a column of their own, right of the
    // row labels; the names still read whole on one line.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    pagetest::SetChecked(ById(10340), false);
    pagetest::Idle();
    ASSERT_FALSE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    for (const char* before : {"Resins and regenerants", "Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    wxWindow* tab = RegenerationParameterTab();
    ASSERT_NE(tab, nullptr);
    const std::vector<wxTextCtrl*> names = pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name");
    ASSERT_EQ(names.size(), 3u);
    for (wxTextCtrl* name : names)
    {
        EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
        EXPECT_GT(name->GetSize().x, name->GetTextExtent(name->GetValue()).x) << name->GetValue();
    }
    EXPECT_TRUE(unitsInTheirColumn(tab));
    EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
    // A right-aligned row label broken onto two lines keeps both on the right.
    int broken = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(tab))
        if (wxSizerItem* cell = label->GetContainingSizer() ? label->GetContainingSizer()->GetItem(label) : nullptr;
            cell && (cell->GetFlag() & wxALIGN_RIGHT) && label->GetLabel().Contains("\n"))
        {
            ++broken;
            EXPECT_TRUE(label->GetWindowStyle() & wxALIGN_RIGHT) << label->GetLabel();
        }
    EXPECT_GT(broken, 0);
    EXPECT_TRUE(Screenshot("regeneration-parameter-two-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cycle rinse runs the line's water back over the exchangers before service: its flow rate
// and time are open on the cation tab only where the line rinses in cycles, and its volume is
// flow times time (30 m3/h for 20 min: 10 m3). The table's units follow the unit system.
TEST_F(VePages, CycleRinseIsSetOnTheCationTabWhereTheLineRinsesInCycles)
{
    NewProject("VE", "Cycle rinse line");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    const int cation = 1;
    for (const bool rinse : {false, true})
    {
        SCOPED_TRACE(rinse);
        resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        wxWindow* box = pagetest::FindByLabel(resins, "Cycle rinse");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, rinse);
        ASSERT_EQ(Ve()->FindDetail("step/cyclerinse", cation)->GetBoolValue(), rinse);
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(1);
        wxWindow* flow = pagetest::FindByName(tab, "step/q.cyc");
        wxWindow* time = pagetest::FindByName(tab, "step/t.cyc");
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(flow->IsEnabled(), rinse);
        EXPECT_EQ(time->IsEnabled(), rinse);
        // The anion tab shows the anion step's cycle rinse, never as an input.
        books.front()->SetSelection(2);
        pagetest::Idle();
        auto* anionFlow = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(books.front()->GetPage(2), "step/q.cyc"));
        ASSERT_NE(anionFlow, nullptr);
        EXPECT_FALSE(anionFlow->IsEditable());
        if (!rinse)
            continue;
        books.front()->SetSelection(1);
        pagetest::Idle();
        pagetest::TypeAndEnter(flow, "30");
        pagetest::TypeAndEnter(time, "20");
        EXPECT_DOUBLE_EQ(Value("step/q.cyc", cation), 30.0);
        EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
        EXPECT_NEAR(Value("step/vol.cyc", cation), 10.0, 1e-9);
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 10.0, 0.005);
        EXPECT_EQ(Ve()->GetStatus(), 6);

        // In US units the rates are in gpm, the volumes in gallons: 10 m3 = 2641.72 gal.
        EXPECT_NE(pagetest::FindByLabel(tab, "[m3/h]"), nullptr);
        SwitchUnits("us");
        EXPECT_EQ(pagetest::FindByLabel(tab, "[m3/h]"), nullptr);
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 2641.72, 0.01 * 2641.72);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(pagetest::FindByName(tab, "step/vol.cyc")), 10.0, 0.005);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}
namespace
{

// The regeneration parameters of a weak and strong cation, weak and strong anion line with a
// polisher: one column of values and one of portions per step, the polisher's own column, and
// the rules that keep regenerant, kind of regeneration, concentrations and portions together.
// The feed's calcium is 2.5 of 5 meq/l cations, a share of 50 %: sulfuric acid's first portion is
// the catalogue's 35 % (the step of 40 %; 60 % would give 50 %).
TEST_F(VePages, RegenerationParametersFollowTheRegenerantAndProgressiveRegeneration)
{
    NewProject("VE", "Regeneration parameters");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(ById(id), true);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    ASSERT_EQ(Text("arrangement/cap.config.a"), "WBA-SBA");
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    const int cation = 1, anion = 2, polisher = 3;
    // Whatever a polisher held, it takes all of its acid in one dilution.
    Ve()->FindDetail("step/konz.a1.portion", polisher)->SetValue(40.0);
    Ve()->FindDetail("step/konz.a2.portion", polisher)->SetValue(60.0);
    // Rinse inputs not set yet: building the page writes nothing into them (the calculation
    // takes the catalogue's 2 and 3 bed volumes in their place); a new line's first opening
    // starts its backwash at the feed's temperature.
    for (int s : {cation, anion, polisher})
        Ve()->FindDetail("step/bv.ww.in", s)->SetValue(0.0);
    Ve()->FindDetail("step/bw.temp", cation)->SetValue(0.0);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    for (int s : {cation, anion, polisher})
        EXPECT_DOUBLE_EQ(Value("step/bv.ww.in", s), 0.0) << s;
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", cation), 15.0);
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", polisher), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", polisher), 0.0);
    // Row labels end in a colon; the heading of the rinse rows does not.
    for (const char* text : {"Polisher step", "(as in Cation step)", "Concentration as applied:",
                             "Rinse water consumption", "Dilution in WAC:", "Neutralisation:", "Slow rinse:",
                             "Temperature (Regenerant):"})
        EXPECT_NE(pagetest::FindByLabel(page, text), nullptr) << text;
    auto cells = [&](const char* row, std::size_t count)
    {
        std::vector<wxWindow*> found;
        wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), row);
        bool after = false;
        for (wxWindow* sibling : first ? first->GetParent()->GetChildren() : wxWindowList())
        {
            after = after || sibling == first;
            if (after && !dynamic_cast<wxStaticText*>(sibling) && !dynamic_cast<wxStaticBitmap*>(sibling) &&
                found.size() < count)
                found.push_back(sibling);
        }
        return found;
    };
    // A weak and a strong resin are dosed by their ratio to the demand, the polisher by its level.
    const std::vector<wxWindow*> levels = cells("Specific consumption:", 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->GetName(), "step/rb.th.init");
    EXPECT_EQ(levels[1]->GetName(), "step/rb.th.init");
    EXPECT_EQ(levels[2]->GetName(), "step/rmb");
    for (wxWindow* level : levels)
        EXPECT_TRUE(level->IsEnabled()) << "a design's levels are entered";
    // Value and portion per step, then the polisher's one concentration.
    std::vector<wxWindow*> first = cells("1. Dilution:", 5);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1]->GetId(), 10413);
    EXPECT_EQ(first[3]->GetId(), 10414);
    EXPECT_EQ(first[4]->GetName(), "step/konz.a1");

    // Hydrochloric acid: one concentration, no progressive regeneration, no dilution in the
    // weak cation.
    ASSERT_EQ(Text("step/rm", cation), "HCl");
    auto* progressiveC = dynamic_cast<wxCheckBox*>(ById(10415));
    auto* progressiveA = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(progressiveC, nullptr);
    ASSERT_NE(progressiveA, nullptr);
    EXPECT_FALSE(progressiveC->IsEnabled());
    EXPECT_FALSE(progressiveC->GetValue());
    EXPECT_FALSE(first[1]->IsEnabled());
    std::vector<wxWindow*> weak = cells("Dilution in WAC:", 2);
    ASSERT_EQ(weak.size(), 2u);
    EXPECT_FALSE(weak[0]->IsEnabled());
    // A dilution in the weak cation not set yet starts from the catalogue's 0.7 %.
    EXPECT_EQ(pagetest::Shown(weak[0]), "0.70");

    // Sulfuric acid switches progressive regeneration on: 1.5 % then 4 %, 35 % of the acid in
    // the first; 96 % as supplied; the polisher takes it at 150 g/l.
    const double polisherSupplied = Value("step/konz.d", polisher);
    ASSERT_GT(polisherSupplied, 0.0);
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
    EXPECT_EQ(Text("step/rm", polisher), "H2SO4");
    EXPECT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_TRUE(progressiveC->IsEnabled());
    EXPECT_TRUE(progressiveC->GetValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 65.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 96.0);
    // The polisher's strength as supplied stays as entered; only its range is sulfuric acid's.
    EXPECT_DOUBLE_EQ(Value("step/konz.d", polisher), polisherSupplied);
    {
        const std::vector<wxWindow*> supplied = pagetest::FindAllNamed<wxWindow>(CurrentPage(), "step/konz.d");
        ASSERT_EQ(supplied.size(), 3u);
        const DetailData range =
            Settings::GetSetting("VE", "konzd.init", "H2SO4", "-", "-");
        EXPECT_NEAR(pagetest::MinimumOf(supplied[2]), range.GetMinValue(), 1e-9);
        EXPECT_NEAR(pagetest::MaximumOf(supplied[2]), range.GetMaxValue(), 1e-9);
    }
    EXPECT_DOUBLE_EQ(Value("step/rmb", polisher), 150.0);
    first = cells("1. Dilution:", 5);
    EXPECT_TRUE(first[1]->IsEnabled());
    weak = cells("Dilution in WAC:", 2);
    EXPECT_TRUE(weak[0]->IsEnabled());
    EXPECT_TRUE(weak[1]->IsEnabled());
    // The first concentration stays within sulfuric acid's 0.5 .. 4 %: 12 is refused, 3 taken.
    pagetest::TypeAndEnter(first[0], "12");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5) << Errors();
    pagetest::TypeAndEnter(cells("1. Dilution:", 1)[0], "3");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 3.0) << Errors();
    // The portion: 30 % leaves 70 % for the second dilution; below the least 20 % is refused.
    pagetest::TypeAndEnter(cells("1. Dilution:", 2)[1], "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    pagetest::TypeAndEnter(cells("1. Dilution:", 2)[1], "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    const std::vector<wxWindow*> second = cells("2. Dilution:", 2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(pagetest::Shown(second[1]), "70.00");

    // The caustic progressively: 2 % then 4 %, half and half.
    EXPECT_TRUE(progressiveA->IsEnabled());
    if (progressiveA->GetValue())
    {
        pagetest::SetChecked(progressiveA, false);
        pagetest::Idle();
    }
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", anion), 4.0); // one concentration of caustic
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 100.0);
    EXPECT_FALSE(cells("1. Dilution:", 4)[3]->IsEnabled());
    pagetest::SetChecked(progressiveA, true);
    pagetest::Idle();
    EXPECT_TRUE(Ve()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", anion), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", anion), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 50.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 50.0);
    EXPECT_TRUE(cells("1. Dilution:", 4)[3]->IsEnabled());
    // Five resin columns fit the page.
    EXPECT_TRUE(Screenshot("resins-and-regenerants-resin-selection"));
    // The page scrolls; the regeneration parameters at its foot are brought into view.
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
        scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter"));
    // Six columns at 1280 pixels: the polisher's fields and their units end inside the page.
    wxWindow* polisherUnit = nullptr;
    for (wxWindow* w : cells("Fast rinse:", 3)[2]->GetParent()->GetChildren())
        if (w->GetLabel() == "[BV]")
            polisherUnit = w; // the last row's last unit comes last
    ASSERT_NE(polisherUnit, nullptr);
    EXPECT_LE(polisherUnit->GetScreenRect().GetRight(), CurrentPage()->GetScreenRect().GetRight());
    // The regenerant temperature shows what was typed, to six significant digits.
    wxWindow* temperature = pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    pagetest::TypeAndEnter(temperature, "35.125");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 35.125) << Errors();
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):")), "35.125");
    // It shows six significant digits, whatever was typed beyond them.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):"), "35.1234567");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):")), "35.1235");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):"), "35.125");
    pagetest::Idle();
    // In German the row labels keep their colon, and back.
    SwitchLanguage("de_DE");
    const wxString german = wxGetTranslation("Specific consumption");
    EXPECT_NE(german, "Specific consumption");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), german + ":"), nullptr) << german;
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Neutralisation") + ":"), nullptr);
    // The German grid fits 1280 pixels too: its longer row labels take two lines.
    {
        wxWindow* unit = nullptr;
        for (wxWindow* w : cells((wxGetTranslation("Fast rinse") + ":").utf8_str(), 3)[2]->GetParent()->GetChildren())
            if (w->GetLabel() == "[BV]")
                unit = w;
        ASSERT_NE(unit, nullptr);
        EXPECT_LE(unit->GetScreenRect().GetRight(), CurrentPage()->GetScreenRect().GetRight());
        for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
            scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
        pagetest::Idle();
        EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter-de"));
    }
    SwitchLanguage("en_GB");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Specific consumption:"), nullptr);

    // Switched off, the sulfuric acid goes in one concentration of 2 %.
    pagetest::SetChecked(progressiveC, false);
    pagetest::Idle();
    EXPECT_FALSE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);

    // Back to hydrochloric acid: still one concentration, so the 2 % stays (hydrochloric acid
    // takes 1 .. 10 %); the dilution in the weak cation is closed again.
    ASSERT_TRUE(pagetest::Choose(ById(10411), "HCl"));
    pagetest::Idle();
    EXPECT_FALSE(progressiveC->IsEnabled());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0) << "a kept concentration stays";
    weak = cells("Dilution in WAC:", 2);
    EXPECT_FALSE(weak[0]->IsEnabled());

    // The end point behind the polisher: below what the polisher reaches the page is not left;
    // adopting the limit takes the polisher's permissible conductivity and resistivity.
    const double reach = Value("step/wqlf.info", polisher);
    ASSERT_GT(reach, 0.0) << Errors();
    VtTextCtrl* polisherConductivity = nullptr;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (field->GetName() == "step/wqlf")
            polisherConductivity = field; // the second box's field comes last
    ASSERT_NE(polisherConductivity, nullptr);
    const wxString typed = wxString::FromCDouble(0.5 * reach, 4);
    double half = 0.0;
    ASSERT_TRUE(typed.ToCDouble(&half));
    pagetest::TypeAndEnter(polisherConductivity, typed);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", polisher), half);
    // Resistivity is the reciprocal of conductivity: 1 / (uS/cm) in MOhm cm.
    EXPECT_NEAR(Value("step/wqws", polisher), 1.0 / half, 1e-9 / half);
    EXPECT_EQ(ById(10462)->GetName(), "error");
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits"));
    pagetest::Click(ById(10462));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", polisher), Value("step/wqlf.info", polisher), 1e-12);
    EXPECT_NEAR(Value("step/wqws", polisher), Value("step/wqws.info", polisher), 1e-12);
    EXPECT_EQ(ById(10462)->GetName(), "attention");
    EXPECT_EQ(ById(10463)->GetName(), "attention");
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// Opening the sequence page raises a lower status to its own and keeps the highest status reached.
// Enter on the sequence page: in a field the user did not change it recalculates and shows the
// page again but marks nothing (the saved line stays saved at its status); a cycle-rinse time
// typed as text is refused with a box naming the row, column, unit and range, and the field keeps
// its 20 min, while one typed below 0 is taken as 0. An input without an upper limit names only
// its minimum.
TEST_F(VePages, SequencePageEnterMarksOnlyAChangeRefusesTextAndTakesTheMinimumBelowIt)
{
    NewProject("VE", "Sequence Enter");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    pagetest::SetChecked(pagetest::FindByLabel(resins, "Cycle rinse"), true);
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    // Opening the page raises a lower status to the page's 6 and leaves a higher one; the highest
    // status reached stays either way.
    const struct
    {
        long before, after;
    } openings[] = {{4, 6}, {8, 8}};
    for (const auto& opening : openings)
    {
        SCOPED_TRACE(opening.before);
        Ve()->ResetStatus(8);
        Ve()->SetStatus(opening.before);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        EXPECT_EQ(Ve()->GetStatus(), opening.after);
        EXPECT_EQ(Ve()->GetHighStatus(), 8);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    }
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    books.front()->SetSelection(1);
    pagetest::Idle();
    auto* time = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(books.front()->GetPage(1), "step/t.cyc"));
    ASSERT_NE(time, nullptr);
    pagetest::TypeAndEnter(time, "20");
    const int cation = 1;
    ASSERT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
    ASSERT_TRUE(Save());
    Ve()->SetStatus(8);
    const double total = Value("step/t.serv", cation);

    // Enter without a change, then with the same value typed again: the page has calculated
    // (a result spoilt before the Enter is the design's again), so no calculation is left
    // pending for the cost page.
    pagetest::Record().Clear();
    Ve()->SetChanged(true);
    ASSERT_GT(total, 0.0);
    Ve()->FindDetail("step/t.serv", cation)->SetValue(-1.0);
    pagetest::PressEnter(time);
    EXPECT_DOUBLE_EQ(Value("step/t.serv", cation), total);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_EQ(Ve()->GetStatus(), 8);
    Ve()->SetChanged(true);
    pagetest::TypeAndEnter(time, "20");
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_EQ(Ve()->GetStatus(), 8);
    EXPECT_DOUBLE_EQ(Value("step/t.serv", cation), total);

    // No upper limit: the field checks and names only its minimum.
    auto* validator = dynamic_cast<DoubleValidator*>(time->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->DescribeRange(), "of at least 0");
    if (wxStatusBar* bar = Window()->GetStatusBar(); bar && bar->GetFieldsCount() > 1)
    {
        bar->SetStatusText(wxString(), 1);
        validator->UpdateStatusbar();
        EXPECT_EQ(bar->GetStatusText(1), wxString());
    }

    const struct
    {
        const char* typed;
        const char* message;
    } refused[] = {
        {"abc", "Input refused: Cycle rinse Time [min]: \"abc\" is not a number. Enter a number of at least 0; the field keeps 20."},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.typed);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(time, r.typed);
        pagetest::Idle();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_EQ(pagetest::Record().messages[0], r.message);
        EXPECT_EQ(time->GetValue(), "20");
        EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 20.0);
        EXPECT_FALSE(Panel()->IsProjectChanged());
        EXPECT_EQ(Ve()->GetStatus(), 8);
    }

    // Below its minimum the time is taken as the minimum, without a box.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(time, "-5");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 0.0);
    EXPECT_EQ(time->GetValue(), "0");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // A changed value is taken: the line is marked and back at the page's status, and the
    // window asks to save it when it is closed.
    ASSERT_TRUE(Save());
    pagetest::TypeAndEnter(time, "30");
    EXPECT_DOUBLE_EQ(Value("step/t.cyc", cation), 30.0);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(Ve()->GetStatus(), 6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The sequence inputs a regeneration cannot run below take a typed value under their minimum
// as the minimum, without a box: the first injection velocity its catalogue minimum, the
// backwash velocity and the settling time 0. The blocking velocities keep refusing.
TEST_F(VePages, SequenceVelocitiesAndTimesTypedBelowTheirMinimumAreTakenAsIt)
{
    wxNotebook* book = SequenceOfANewLine("Sequence minimum");
    ASSERT_NE(book, nullptr) << Errors();
    book->SetSelection(1);
    pagetest::Idle();
    wxWindow* tab = book->GetPage(1);
    int found = 0;
    for (const char* name : {"stepcomp/v.in1", "stepcomp/v.bw", "stepcomp/t.set", "stepcomp/v.comp"})
    {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, name));
        if (!field || !field->IsEditable())
            continue;
        SCOPED_TRACE(name);
        ++found;
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_TRUE(validator->HasFlag(Validator::ClampTyped));
        const double minimum = validator->GetMinValue();
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "-1");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_FALSE(validator->WasRefused());
        // A backwash velocity or settling time of 0 leaves it to the calculation, which shows its
        // own figure; the injection velocity stays at the minimum it was taken as.
        if (std::string(name) != "stepcomp/v.in1")
            continue;
        wxString shown = field->GetValue();
        shown.Replace(",", ".");
        double value = -1.0;
        ASSERT_TRUE(shown.ToCDouble(&value)) << shown;
        EXPECT_NEAR(value, minimum, 0.006) << shown;
        EXPECT_GT(minimum, 0.0);
    }
    EXPECT_GE(found, 1) << "no editable injection velocity on the cation tab";
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
        if (field->GetName().StartsWith("stepcomp/v.block"))
            if (auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator()))
                EXPECT_FALSE(validator->HasFlag(Validator::ClampTyped)) << field->GetName();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

namespace
{

// The sequence tables stay legible and honest: the narrow percentage fields of column 2 show
// a percentage with its two decimals in full, the resin name field is as wide as the name, and
// a shown figure that a calculation left below 0 is marked rather than passed off as a value
// (a calculated fast-rinse flow below 0 is shown as 0).
TEST_F(VePages, SequenceTablesShowTheirFiguresInFullAndMarkWhatFallsBelowZero)
{
    wxNotebook* book = SequenceOfANewLine("Sequence figures");
    ASSERT_NE(book, nullptr) << Errors();
    VtPanel* page = CurrentPage();
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* tab = book->GetPage(2);
    const int anion = 2, sba = 1;

    int narrow = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
        if (field->GetName() == "step/konz.a1" || field->GetName() == "stepcomp/block.in")
        {
            SCOPED_TRACE(field->GetName());
            ++narrow;
            EXPECT_GE(field->GetSize().x, field->GetTextExtent("100.00").x + field->FromDIP(16));
            EXPECT_LT(field->GetSize().x, field->FromDIP(80));
        }
    EXPECT_GE(narrow, 1);
    for (wxTextCtrl* name : pagetest::FindAll<wxTextCtrl>(tab))
        if (!dynamic_cast<VtTextCtrl*>(name) && !name->GetValue().empty())
            EXPECT_GE(name->GetSize().x, name->GetTextExtent(name->GetValue()).x + name->FromDIP(16)) << name->GetValue();

    // Every input shows the decimals of its column, trailing zeros included ("2.50 m/h",
    // "15 min", a cycle-rinse flow "0.000 m3/h").
    const std::map<wxString, int> decimals = {{"stepcomp/v.bw", 2},  {"stepcomp/t.bw", 0},  {"stepcomp/t.set", 0},
                                              {"stepcomp/block.in", 2}, {"stepcomp/v.in1", 2}, {"stepcomp/v.fast", 2},
                                              {"step/q.cyc", 3},     {"step/t.cyc", 0}};
    int inputs = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
    {
        const auto expected = decimals.find(field->GetName());
        if (expected == decimals.end() || !field->IsEditable())
            continue;
        ++inputs;
        const wxString shown = pagetest::Shown(field);
        const int separator = shown.find_first_of(".,");
        const int shownDecimals = separator == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - separator - 1;
        EXPECT_EQ(shownDecimals, expected->second) << field->GetName() << ": " << shown;
    }
    EXPECT_GE(inputs, 6);

    const auto rangeFlag = [&](const char* key)
    {
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, key));
        auto* validator = field ? dynamic_cast<NumericValidator*>(field->GetValidator()) : nullptr;
        return validator ? validator->GetRangeFlag() : -1;
    };
    for (const char* key : {"stepcomp/vol.ww", "stepcomp/q.fast", "step/vol.waste"})
        EXPECT_EQ(rangeFlag(key), 0) << key;
    const double volume = Value("stepcomp/vol.ww", anion, -1, -1, sba);
    const double rate = Value("stepcomp/q.fast", anion, -1, -1, sba);
    const double waste = Value("step/vol.waste", anion);
    Ve()->FindDetail("stepcomp/vol.ww", anion, -1, -1, sba)->SetValue(-volume);
    Ve()->FindDetail("stepcomp/q.fast", anion, -1, -1, sba)->SetValue(-rate);
    Ve()->FindDetail("step/vol.waste", anion)->SetValue(-waste);
    page->TransferDetailsToWindow();
    EXPECT_NE(rangeFlag("stepcomp/vol.ww"), 0);
    EXPECT_NE(rangeFlag("step/vol.waste"), 0);
    EXPECT_NEAR(Number(pagetest::FindByName(tab, "stepcomp/q.fast")), 0.0, 1e-9);
    Ve()->FindDetail("stepcomp/vol.ww", anion, -1, -1, sba)->SetValue(volume);
    Ve()->FindDetail("stepcomp/q.fast", anion, -1, -1, sba)->SetValue(rate);
    Ve()->FindDetail("step/vol.waste", anion)->SetValue(waste);
    page->TransferDetailsToWindow();
    for (const char* key : {"stepcomp/vol.ww", "stepcomp/q.fast", "step/vol.waste"})
        EXPECT_EQ(rangeFlag(key), 0) << key;
    EXPECT_NEAR(Number(pagetest::FindByName(tab, "stepcomp/q.fast")), rate, 0.0005 + 1e-9 * rate);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}


// A layered cation bed has one backwash: the strong acid resin's velocity is the input, and
// what is typed there is what the backwash flow is calculated with; the weak acid resin of the
// same filter shows the same velocity and flow, read-only.
TEST_F(VePages, LayeredBedBackwashFollowsTheTypedStrongResinVelocity)
{
    NewProject("VE", "Layered backwash");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (int id : {10313, 10333})
        pagetest::SetChecked(ById(id), true);
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.layered.bed.c")->GetBoolValue());
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    books.front()->SetSelection(1);
    pagetest::Idle();
    wxWindow* tab = books.front()->GetPage(1);
    ASSERT_EQ(books.front()->GetPageText(1), "Reg. Seq. (Cation)");

    // The stage tables in grid order: strong acid resin first, then the weak acid resin.
    const auto fields = [&](const char* key)
    {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
            if (field->GetName() == key)
                found.push_back(field);
        return found;
    };
    const auto velocity = fields("stepcomp/v.bw");
    const auto flow = fields("stepcomp/q.bw");
    ASSERT_EQ(velocity.size(), 2u);
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_TRUE(velocity[0]->IsEditable());
    EXPECT_FALSE(velocity[1]->IsEditable());
    // One cation filter; its two resins are the two step components of the cation step.
    const int cation = 1;
    const double area = Value("filter/fa", cation, 1);
    ASSERT_GT(area, 0.0);
    // Calculated before anything is typed: both resins show the one velocity of the bed.
    EXPECT_GT(Number(velocity[0]), 0.0);
    EXPECT_NEAR(Number(velocity[0]), Number(velocity[1]), 1e-9);

    pagetest::TypeAndEnter(velocity[0], "20");
    pagetest::Idle();
    for (int k : {1, 2})
    {
        EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", cation, -1, -1, k), 20.0) << k;
        EXPECT_NEAR(Value("stepcomp/q.bw", cation, -1, -1, k), 20.0 * area, 1e-9) << k;
    }
    EXPECT_NEAR(Number(velocity[0]), 20.0, 1e-9);
    EXPECT_NEAR(Number(velocity[1]), 20.0, 1e-9);
    for (VtTextCtrl* shown : flow)
        EXPECT_NEAR(Number(shown), 20.0 * area, 0.0005 + 1e-9 * area);
    EXPECT_TRUE(Screenshot("regeneration-sequence-layered-backwash"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
// A catalogue whose resins-page limits differ from the shipped one: safety factors from 1.25,
// requested conductivities of 8 to 12 uS/cm behind the anion and of 1 to 2 uS/cm behind the
// polisher, resistivities to match, and no silica limit at all.
static void ChangeResinLimits(const std::string& name, Setting& row)
{
    const std::map<std::string, std::pair<double, double>> ranges = {
        {"sf.init", {1.25, 2.0}},       {"wqlf.limit", {8.0, 12.0}},    {"wqws.limit", {0.08, 0.125}},
        {"wqlf.limit.pol", {1.0, 2.0}}, {"wqws.limit.pol", {0.5, 1.0}}};
    if (const auto r = ranges.find(name); r != ranges.end())
    {
        row.vminval = r->second.first;
        row.vmaxval = r->second.second;
    }
    else if (name == "wqsio2.limit")
        row = Setting{};
}

// The safety factors and the requested end points are held to the catalogue settings they name:
// the shipped ranges first; a changed catalogue moves them, a stored value outside is shown as
// stored in the range colour and flagged in the project, a typed one outside is refused with the
// field named, and a limit setting the catalogue lacks is named on the page.
TEST_F(VePages, ResinsPageLimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("VE", "Resin limits");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    const int anion = 2, polisher = 3;

    // The fields of one detail in page order (a polisher's end point after the line's).
    auto fields = [this](const char* key)
    {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->GetName() == key && field->IsEditable())
                found.push_back(field);
        return found;
    };
    auto range = [](VtTextCtrl* field)
    {
        auto* v = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
        return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair<double, double>{NAN, NAN};
    };
    struct Limit
    {
        const char* key;
        std::size_t at; // the field's place among those of its detail
        double minimum, maximum;
    };
    const Limit shipped[] = {{"compcomp/sf", 0, 1.0, 1e9},  {"step/wqlf", 0, 0.1, 20.0},
                             {"step/wqws", 0, 0.05, 10.0},   {"step/wqsio2", 0, 1.0, 1000.0},
                             {"step/wqlf", 1, 0.055, 10.0}, {"step/wqws", 1, 0.1, 18.2}};
    for (const Limit& l : shipped)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    // The caustic is not warmer than the line's anion resins stand (the lower of the weak and
    // the strong resin's limits, 60 degrees C here): a warmer one typed is refused, and so is one
    // below the catalogue's least.
    wxWindow* temperature = pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<DoubleValidator*>(temperature->GetValidator())->GetMaxValue(), 60.0);
    const double warmth = Value("step/reg.temp", anion);
    pagetest::TypeAndEnter(temperature, "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), warmth) << Errors();
    pagetest::TypeAndEnter(temperature, "0");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), warmth) << Errors();
    pagetest::TypeAndEnter(temperature, "55");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 55.0) << Errors();
    // A factor typed below the least one is refused; one above the former 1.5 is taken.
    const wxString kept = pagetest::Shown(fields("compcomp/sf").front());
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "0.9");
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Safety factor: 0.9 is outside the range")) << Errors();
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf").front()), kept);
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.8");
    pagetest::Idle();
    bool taken = false;
    for (int k = 1; k <= 2; ++k)
        taken = taken || Value("compcomp/sf", 1, 1, 1, k) == 1.8;
    EXPECT_TRUE(taken) << Errors();
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.1");
    pagetest::Idle();

    // A concentration stored outside the regenerant's range (hydrochloric acid is supplied at 10
    // to 37 %) is shown as stored, in the range colour and flagged, never as the limit; an edit
    // elsewhere keeps it.
    Ve()->FindDetail("step/konz.d", 1)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_EQ(Text("step/rm", 1), "HCl");
    VtTextCtrl* supplied = fields("step/konz.d").front();
    EXPECT_EQ(pagetest::Shown(supplied), "5.000");
    EXPECT_EQ(supplied->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_EQ(Ve()->FindDetail("step/konz.d", 1)->GetRangeFlag(), -1);
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.2");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 5.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/konz.d").front(), "40");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 5.0);
    pagetest::TypeAndEnter(fields("step/konz.d").front(), "30");
    pagetest::TypeAndEnter(fields("compcomp/sf").front(), "1.1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 30.0);

    moduletest::EditedSettings catalogue("VE", ChangeResinLimits);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const Limit changed[] = {{"compcomp/sf", 0, 1.25, 1e9}, {"step/wqlf", 0, 8.0, 12.0},
                             {"step/wqws", 0, 0.08, 0.125}, {"step/wqlf", 1, 1.0, 2.0},
                             {"step/wqws", 1, 0.5, 1.0}};
    for (const Limit& l : changed)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    const int cation = 1; // the step that holds the line's end point
    // The stored factor 1.1 and end point of 5 uS/cm lie below the new limits: shown as stored,
    // in the below-minimum colour, flagged in the project.
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf").front()), "1.1");
    EXPECT_EQ(fields("compcomp/sf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    const double stored = Value("step/wqlf", cation);
    ASSERT_LT(stored, 8.0);
    EXPECT_EQ(fields("step/wqlf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_NE(Ve()->FindDetail("step/wqlf", cation)->GetRangeFlag(), 0);
    // Behind the polisher the stored end point (the line's 5 uS/cm) lies above 2 uS/cm.
    ASSERT_GT(Value("step/wqlf", polisher), 2.0);
    EXPECT_EQ(fields("step/wqlf")[1]->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    EXPECT_NE(Ve()->FindDetail("step/wqlf", polisher)->GetRangeFlag(), 0);
    // A conductivity typed above the new maximum is refused, the row named; the stored one stays.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "15");
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Conductivity: 15 is outside the range")) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", cation), stored);
    // The silica limit is missing: the page names it and keeps the field usable.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("wqsio2.limit"), wxNOT_FOUND);
    EXPECT_TRUE(fields("step/wqsio2").front()->IsEnabled());
    EXPECT_TRUE(Screenshot("resins-and-regenerants-limits-out-of-range"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The permissible limits stand beside the requested end points and are taken back with the
// page's values: the line's as an entry, which sets the status back and marks the project; the
// polisher's without either, as an Enter that changes nothing else leaves the project.
TEST_F(VePages, PermissibleEndPointsAreTakenBackThePolishersWithoutAChange)
{
    NewProject("VE", "Permissible end points");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    struct Case
    {
        int permissible, requested; // field ids
        int step;
        bool reported;
    };
    for (const Case& c : {Case{10452, 10442, 3, false}, Case{10450, 10440, 1, true}})
    {
        SCOPED_TRACE(c.permissible);
        wxWindow* limit = ById(c.permissible);
        ASSERT_NE(limit, nullptr);
        const double shown = Value("step/wqlf.info", c.step);
        ASSERT_GT(shown, 0.0) << Errors();
        ASSERT_TRUE(Save());
        const long status = Ve()->GetStatus();
        pagetest::Record().Clear();
        const wxString typed = wxString::FromCDouble(2.0 * shown, 4);
        double expected = 0.0;
        ASSERT_TRUE(typed.ToCDouble(&expected));
        pagetest::Type(limit, typed);
        pagetest::PressEnter(ById(c.requested));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf.info", c.step), expected, 1e-6 * expected) << Errors();
        EXPECT_EQ(Panel()->IsProjectChanged(), c.reported);
        if (c.reported)
            EXPECT_LE(Ve()->GetStatus(), 3);
        else
            EXPECT_EQ(Ve()->GetStatus(), status);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// Switching cycle rinse on the resins page starts every step's fast rinse again from the
// catalogue's figure for the new way of rinsing (2 bed volumes with cycle rinse, 4 without),
// the polisher's included, shows them at once and posts the page's messages again.
TEST_F(VePages, CycleRinseSetsEveryFastRinseFromTheCatalogue)
{
    NewProject("VE", "Cycle rinse");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(ById(10340), true);
    pagetest::Idle();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
    pagetest::Idle();
    // A fast rinse typed by hand is replaced too: the way of rinsing changed.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Fast rinse:"), "6");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    // Each switch posts the page's messages to the window once.
    const auto modulePages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(modulePages.size(), 1u);
    wxWindow* window = modulePages.front()->GetParent();
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    // The switch stores itself at once; the fields propose the catalogue's fast rinse for the new
    // way of rinsing, which the details take with the next entry on the page.
    auto fastRinseFields = [this] { return pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), "step/bv.fast.in"); };
    ASSERT_EQ(fastRinseFields().size(), 3u);
    for (const auto& [on, rinse] : {std::pair{true, 2.0}, std::pair{false, 4.0}})
    {
        SCOPED_TRACE(on);
        std::vector<double> stored;
        for (int step : {1, 2, 3})
            stored.push_back(Value("step/bv.fast.in", step));
        // A switch set just before keeps its state through the rinse switch and the next entry.
        auto* neutral = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10406));
        ASSERT_NE(neutral, nullptr);
        const bool neutralised = !neutral->GetValue();
        pagetest::SetChecked(neutral, neutralised);
        pagetest::Idle();
        posted = 0;
        pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Cycle rinse"), on);
        pagetest::Idle();
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(Ve()->GetStatus(), 3);
        EXPECT_EQ(neutral->GetValue(), neutralised);
        for (int step : {1, 2, 3})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), stored[step - 1]) << step;
        for (wxTextCtrl* field : fastRinseFields())
            EXPECT_DOUBLE_EQ(Number(field), rinse) << field->GetName();
        // Enter in another field takes what the page shows, the proposed rinses among it.
        wxWindow* slow = pagetest::FindByName(CurrentPage(), "step/bv.ww.in");
        ASSERT_NE(slow, nullptr);
        pagetest::TypeAndEnter(slow, pagetest::Shown(slow));
        pagetest::Idle();
        for (int step : {1, 2, 3})
            EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), rinse) << step;
        EXPECT_EQ(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(Ve()->FindDetail("step/neutral", 1)->GetBoolValue(), neutralised);
        EXPECT_EQ(neutral->GetValue(), neutralised);
    }
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    // Switched and left forward without an entry: leaving takes the fields, so the stored
    // switch never stands beside the former way's rinses.
    pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Cycle rinse"), true);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 4.0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(Ve()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    for (int step : {1, 2, 3})
        EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", step), 2.0) << step;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A new line opening its arrangement for the first time takes the catalogue's carbon dioxide
// after the decarbonator, and a feed without carbon dioxide to speak of needs no decarbonator;
// opened again, the arrangement keeps what the engineer set.
TEST_F(VePages, FirstOpeningOfTheArrangementTakesTheCataloguesCarbonDioxide)
{
    NewProject("VE", "Arrangement first opening");
    EnterFeed();
    ASSERT_LT(Ve()->GetHighStatus(), 2);
    const DetailData setting = Settings::GetSetting("VE", "co2nr.init", "-", "-", "-");
    ASSERT_TRUE(setting.IsOk());
    Ve()->FindDetail("arrangement/cap.co2after")->SetValue(setting.GetDoubleValue() + 7.0);
    Ve()->FindDetail("arrangement/cap.use.decarbonater")->SetValue(true);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), setting.GetDoubleValue());
    const double co2 = Ve()->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue();
    EXPECT_EQ(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue(), !(co2 < 0.2)) << co2;
    // The engineer's figure and decarbonator stand when the page opens again.
    Ve()->FindDetail("arrangement/cap.use.decarbonater")->SetValue(true);
    // In meq/l, to six significant digits, as the field shows it.
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    EXPECT_EQ(pagetest::Shown(co2Field), "0.227273");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "[meq/l]"), nullptr);
    pagetest::TypeAndEnter(co2Field, "0.272727");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.272727);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.272727);
    EXPECT_TRUE(Ve()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement scrolls inside a sunken window, so that a small window still reaches every
// choice; a change of units shows the arrangement's messages again.
TEST_F(VePages, ArrangementScrollsInASunkenWindowAndPostsItsMessagesAfterAUnitChange)
{
    NewProject("VE", "Arrangement units");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::Idle();
    const auto modulePages = pagetest::FindAll<DetailPage>(CurrentPage());
    ASSERT_EQ(modulePages.size(), 1u);
    const auto scrolled = pagetest::FindAll<wxScrolledWindow>(modulePages.front());
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_TRUE(scrolled.front()->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(scrolled.front()->IsDescendant(pagetest::FindById(modulePages.front(), 10351)));
    // The window fills the page three pixels in, and its panel the window; the controls keep
    // five pixels, on the sides the layout gives them.
    wxSizerItem* fill = scrolled.front()->GetContainingSizer()
                            ? scrolled.front()->GetContainingSizer()->GetItem(scrolled.front())
                            : nullptr;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetBorder(), 3);
    EXPECT_EQ(fill->GetFlag() & wxALL, wxALL);
    const auto inner = scrolled.front()->GetChildren();
    ASSERT_EQ(inner.size(), 1u);
    wxSizerItem* panel = scrolled.front()->GetSizer() ? scrolled.front()->GetSizer()->GetItem(inner.front()) : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBorder(), 3);
    EXPECT_EQ(panel->GetFlag() & wxALL, wxALL);
    wxWindow* co2 = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2, nullptr);
    const struct
    {
        const char* name;
        wxWindow* control;
        int sides;
    } borders[] = {
        {"Cation-Anion-[Polisher] process", pagetest::FindById(modulePages.front(), 10301), wxALL},
        {"Multistep process", pagetest::FindById(modulePages.front(), 10302), wxALL},
        {"Decarbonator", pagetest::FindById(modulePages.front(), 10320), wxALL},
        {"after WBA", pagetest::FindById(modulePages.front(), 10321), wxLEFT | wxRIGHT | wxBOTTOM},
        {"CO2 label", pagetest::FindByLabel(CurrentPage(), "CO2 after Decarbonator:"), wxLEFT | wxRIGHT | wxTOP},
        {"CO2 field", co2, wxALL},
        {"CO2 unit", pagetest::FindByLabel(CurrentPage(), "[meq/l]"), wxRIGHT},
        {"Use Polisher", pagetest::FindById(modulePages.front(), 10340), wxALL},
        {"cation process", pagetest::FindById(modulePages.front(), 10351), wxALL},
        {"anion process", pagetest::FindById(modulePages.front(), 10352), wxALL},
        {"cation layered bed", pagetest::FindById(modulePages.front(), 10319), wxALL},
        {"anion layered bed", pagetest::FindById(modulePages.front(), 10329), wxALL},
        {"SAC", pagetest::FindById(modulePages.front(), 10311), wxALL},
    };
    for (const auto& b : borders)
    {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.control, nullptr);
        wxSizer* sizer = b.control->GetContainingSizer();
        ASSERT_NE(sizer, nullptr);
        wxSizerItem* item = sizer->GetItem(b.control);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_EQ(item->GetFlag() & wxALL, b.sides);
    }
    wxWindow* window = modulePages.front()->GetParent();
    int posted = 0;
    wxString units;
    auto count = [&posted, &units](VisualizeMessageEvent& e) {
        ++posted;
        units = e.GetUnitSystem();
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    SwitchUnits("us");
    pagetest::Idle();
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_GE(posted, 1);
    // ... in the new units.
    EXPECT_EQ(units, "us");
    SwitchUnits("iso");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A negative carbon dioxide typed after the decarbonator is refused with a message that names the
// field by the label above it and the unit beside it, in the unit system shown.
TEST_F(VePages, RefusedCarbonDioxideIsNamedWithItsUnit)
{
    NewProject("VE", "Carbon dioxide refused");
    EnterFeed();
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::Idle();
        wxWindow* co2 = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
        ASSERT_NE(co2, nullptr);
        if (!co2->IsEnabled())
        {
            pagetest::SetChecked(ById(10320), true);
            pagetest::Idle();
        }
        const double stored = Value("arrangement/cap.co2after");
        const wxString name = "CO2 after Decarbonator " +
                              wxString::FromUTF8(UnitSystemManager::GetUnit("meq/l", system, true));
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(co2, "-5");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("arrangement/cap.co2after"), stored);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages.front().Contains(name)) << pagetest::Record().messages.front();
    }
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The carbon dioxide left after the decarbonator, typed once the line is designed, lowers the
// project's status to the arrangement's and no more: the pages after it find the line set up and
// keep what the engineer entered on them.
TEST_F(VePages, CarbonDioxideTypedAfterTheDesignKeepsTheLaterPagesSetUp)
{
    NewProject("VE", "Carbon dioxide after the design");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Decarbonator"), true);
    pagetest::Idle();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
    const long high = Ve()->GetHighStatus();
    ASSERT_GT(high, 3);
    const int anion = 2;
    Ve()->FindDetail("step/bv.fast.in", anion)->SetValue(5.0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2Field, nullptr);
    ASSERT_TRUE(co2Field->IsEnabled());
    // Held from below only.
    auto* co2Validator = dynamic_cast<DoubleValidator*>(co2Field->GetValidator());
    ASSERT_NE(co2Validator, nullptr);
    EXPECT_EQ(co2Validator->DescribeRange(), "of at least 0");
    pagetest::TypeAndEnter(co2Field, "0.3");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.3);
    EXPECT_EQ(Ve()->GetStatus(), 2);
    EXPECT_EQ(Ve()->GetHighStatus(), high);
    // Enter again without a change: the line is calculated, nothing is left pending and
    // nothing marked for saving.
    // The arrangement's messages are posted again.
    ASSERT_TRUE(Save());
    Ve()->SetChanged(true);
    const double net = Value("project/wnetto");
    ASSERT_GT(net, 0.0);
    Ve()->FindDetail("project/wnetto")->SetValue(-1.0);
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    wxWindow* window = CurrentPage()->GetParent();
    window->Bind(vtVISUALIZE_MESSAGE, count);
    pagetest::PressEnter(co2Field);
    pagetest::Idle();
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_DOUBLE_EQ(Value("project/wnetto"), net);
    EXPECT_GE(posted, 1);
    EXPECT_FALSE(Ve()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Ve()->GetStatus(), 2);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", anion), 5.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A fast-rinse velocity typed on the sequence against the switches of the resins page: the
// progressive and cycle-rinse switches change the shape of the regeneration, so the sequence is
// set up afresh on its next opening through the plant pages; a plain switch keeps the entry.
TEST_F(VePages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int cation = 1, component = 1;
    int tried = 0;
    for (const Case& c : {Case{10416, "progressive anion", true}, Case{10420, "cycle rinse", true},
                          Case{10406, "neutralisation", false}, Case{10430, "backwash with DEMI water", false}})
    {
        SCOPED_TRACE(c.what);
        wxNotebook* book = SequenceOfANewLine(c.what);
        ASSERT_NE(book, nullptr) << Errors();
        book->SetSelection(1);
        pagetest::Idle();
        auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(book->GetPage(1), "stepcomp/v.fast"));
        ASSERT_NE(velocity, nullptr);
        const double typed = Value("stepcomp/v.fast", cation, -1, -1, component) + 1.5;
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, component), typed, 1e-9) << Errors();

        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(resins, c.id));
        if (!box || !box->IsEnabled()) // not every line has every switch
            continue;
        ++tried;
        pagetest::SetChecked(box, !box->GetValue());
        pagetest::Idle();
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
        EXPECT_FALSE(Ve()->NeedsInitialization());
        if (c.setUpAgain)
            EXPECT_GT(std::abs(Value("stepcomp/v.fast", cation, -1, -1, component) - typed), 1e-9);
        else
            EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, component), typed, 1e-9);
        if (c.id == 10406)
        {
            auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
            ASSERT_EQ(books.size(), 1u);
            books.front()->SetSelection(1);
            pagetest::Idle();
            EXPECT_TRUE(Screenshot("regeneration-sequence-entry-kept"));
        }
    }
    EXPECT_GE(tried, 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Sulphuric acid's first portion follows the calcium share the feed's analysis shows (Ca/TSc),
// stepped by the catalogue's portion table: shares of 0, 50 and 90 % give 20, 35 and 65 %. A
// share the water detail still holds from elsewhere plays no part.
TEST_F(VePages, SulphuricAcidFirstPortionFollowsTheAnalysisCalciumShare)
{
    const struct
    {
        const char* calcium;
        const char* sodium;
        double share, portion;
    } waters[] = {{"0", "10", 0.0, 20.0}, {"5", "5", 50.0, 35.0}, {"9", "1", 90.0, 65.0}};
    const int cation = 1;
    for (const auto& w : waters)
    {
        SCOPED_TRACE(w.calcium);
        NewProject("VE", "Calcium share");
        ASSERT_NE(Ve(), nullptr);
        EnterFeed({{"ca", w.calcium}, {"na", w.sodium}, {"cl", "10"}});
        const DetailData* share = Ve()->FindLiquidDetail("summary/ca_gsc", 0);
        ASSERT_NE(share, nullptr);
        EXPECT_NEAR(share->GetDoubleValue(), w.share, 1e-9);
        DetailData* stale = Ve()->FindLiquidDetail("liquid/ca_gsc", 0);
        ASSERT_NE(stale, nullptr);
        stale->SetValue(100.0);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
        pagetest::Idle();
        ASSERT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), w.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 100.0 - w.portion);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The plant and the filter page dimension the line each time they open: a result an edit
// elsewhere left behind is worked out again before the page shows it, and opening marks nothing.
TEST_F(VePages, DimensioningPagesDimensionTheLineWhenTheyOpen)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    struct Case
    {
        const char* page;
        const char* result;
        int step, filter, compartment, component;
    };
    const Case cases[] = {
        {"Plant parameter", "compcomp/il", 1, 1, 1, 1},
        {"Filter dimensioning", "filter/h.cyl", 1, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        DetailData* result = Ve()->FindDetail(c.result, c.step, c.filter, c.compartment, c.component);
        ASSERT_NE(result, nullptr);
        const double designed = result->GetDoubleValue();
        ASSERT_GT(designed, 0.0);
        // A figure no dimensioning gives.
        result->SetValue(-1.0);
        Ve()->SetChanged(false);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        EXPECT_NEAR(result->GetDoubleValue(), designed, 1e-6 * designed);
        EXPECT_NEAR(Number(pagetest::FindByName(CurrentPage(), c.result)), designed, 0.5);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

namespace {
iex::IEXPlantOverviewPanelImpl* FindOverview(wxWindow* w)
{
    if (auto* page = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(w))
        return page;
    for (wxWindow* child : w->GetChildren())
        if (auto* page = FindOverview(child))
            return page;
    return nullptr;
}
} // namespace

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
        ASSERT_FALSE(overview->GetSvgPanels().empty());
        auto* grid = dynamic_cast<wxFlexGridSizer*>(overview->GetSvgPanels().front()->GetParent()->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), c.columns);
        EXPECT_EQ(grid->GetVGap(), 0);
        EXPECT_EQ(grid->GetHGap(), 0);
        if (c.columns == 1)
            EXPECT_TRUE(Screenshot("plant-overview-two-filter-sides"));
    }
}

// Every module page is made with the window style its place in the page table gives it (the
// scroll bars and the border of a page are its own).
TEST_F(VePages, PagesCarryTheWindowStylesOfThePageTable)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    const long framed = wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
    const std::pair<const char*, long> cases[] = {{"Water analysis", 0x20081840},
                                                  {"Arrangement", framed},
                                                  {"Resins and regenerants", 0x80040},
                                                  {"Plant parameter", framed},
                                                  {"Filter dimensioning", framed},
                                                  {"Regeneration sequence", 0x640}};
    EXPECT_EQ(framed, 0x20081840);
    for (const auto& [label, style] : cases)
    {
        VtPanel* shown = ChoosePage(label);
        ASSERT_NE(shown, nullptr) << label << "\n" << Errors();
        wxWindow* page = shown;
        if (auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown))
            page = wrapper->GetPage();
        ASSERT_NE(page, nullptr) << label;
        EXPECT_EQ(page->GetWindowStyleFlag() & ~long(wxHSCROLL | wxVSCROLL | wxBORDER_MASK), style) << label;
    }
}

// "Resins and regenerants", in the design and in the check: one inner panel in a sunken
// scrolled window that scrolls by the pixel holds every control; the resin selection, the
// end points and the feed water stand in horizontal boxes that take the page's width; the type
// labels are static texts, right-aligned over the anion and polisher resins.
TEST_F(VePages, ResinsPageStandsOnOnePanelInASunkenScrolledWindow)
{
    // The static box sizer of a static box, searched for from a sizer down.
    std::function<wxStaticBoxSizer*(wxSizer*, const wxStaticBox*)> boxSizer =
        [&](wxSizer* sizer, const wxStaticBox* box) -> wxStaticBoxSizer* {
        if (!sizer)
            return nullptr;
        if (auto* s = dynamic_cast<wxStaticBoxSizer*>(sizer); s && s->GetStaticBox() == box)
            return s;
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxStaticBoxSizer* found = boxSizer(item->GetSizer(), box))
                return found;
        return nullptr;
    };
    // The item that holds a window or sizer, searched for from a sizer down.
    std::function<wxSizerItem*(wxSizer*, const wxObject*)> itemOf = [&](wxSizer* sizer,
                                                                        const wxObject* of) -> wxSizerItem* {
        for (wxSizerItem* item : sizer ? sizer->GetChildren() : wxSizerItemList())
        {
            if (item->GetWindow() == of || item->GetSizer() == of)
                return item;
            if (wxSizerItem* found = itemOf(item->GetSizer(), of))
                return found;
        }
        return nullptr;
    };
    for (const char* module : {"VE", "VEC"})
    {
        SCOPED_TRACE(module);
        NewProject(module, "Resins page layout");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::SetChecked(ById(10340), true); // with a polisher behind the line
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        auto* sac = ById(10402);
        ASSERT_NE(sac, nullptr);
        auto* inner = dynamic_cast<wxPanel*>(sac->GetParent());
        ASSERT_NE(inner, nullptr);
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent());
        ASSERT_NE(scrolled, nullptr);
        EXPECT_EQ(scrolled->GetChildren().GetCount(), 1u);
        EXPECT_TRUE(scrolled->HasFlag(wxBORDER_SUNKEN));
        int unitX = 0, unitY = 0;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_EQ(unitX, 1);
        EXPECT_EQ(unitY, 1);
        EXPECT_TRUE(inner->HasFlag(wxTAB_TRAVERSAL));
        EXPECT_EQ(inner->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS, 0);
        wxSizerItem* innerItem = itemOf(scrolled->GetSizer(), inner);
        ASSERT_NE(innerItem, nullptr);
        EXPECT_EQ(innerItem->GetProportion(), 0);
        EXPECT_EQ(innerItem->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
        EXPECT_EQ(innerItem->GetBorder(), 3);
        wxSizerItem* scrolledItem = itemOf(scrolled->GetParent()->GetSizer(), scrolled);
        ASSERT_NE(scrolledItem, nullptr);
        EXPECT_EQ(scrolledItem->GetProportion(), 1);
        EXPECT_EQ(scrolledItem->GetBorder(), 3);
        const wxString wide[] = {"Resin selection", "End point after Anion step", "End point after Polisher step",
                                 "Feed water specification"};
        for (const wxString& title : wide)
        {
            SCOPED_TRACE(title.utf8_string());
            wxStaticBox* box = nullptr;
            for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(inner))
                if (b->GetLabel() == wxGetTranslation(title))
                    box = b;
            ASSERT_NE(box, nullptr);
            wxStaticBoxSizer* sizer = boxSizer(inner->GetSizer(), box);
            ASSERT_NE(sizer, nullptr);
            EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
            wxSizerItem* item = itemOf(inner->GetSizer(), sizer);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_GE(box->GetSize().x, inner->GetClientSize().x / 3);
        }
        // The type labels, in column order SAC, SBA and the polisher's (a strong-acid one): in
        // the design right-aligned over the strong-base anion and the polisher; in the check
        // at the left of every column, centred vertically only.
        const bool check = std::string(module) == "VEC";
        std::vector<wxStaticText*> types;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(inner))
            if (t->GetLabel() == "SAC" || t->GetLabel() == "SBA")
                types.push_back(t);
        ASSERT_EQ(types.size(), 3u);
        const bool right[] = {false, !check, !check};
        for (size_t i = 0; i < types.size(); ++i)
        {
            EXPECT_EQ(types[i]->GetId(), wxID_STATIC) << i;
            wxSizerItem* item = itemOf(inner->GetSizer(), types[i]);
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, right[i]) << i;
            if (check)
                EXPECT_EQ(item->GetFlag() & (wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL),
                          wxALIGN_CENTER_VERTICAL)
                    << i;
        }
        // The resin grid has one label column and a column per resin: a row's unit stands in
        // its label's cell, right-aligned before the fields (the check's installed volumes in
        // litres), and the safety factor's label carries its colon.
        wxStaticText* resinLabel = nullptr;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(inner))
            if (t->GetLabel() == wxGetTranslation("Resin") + ":")
                resinLabel = t;
        ASSERT_NE(resinLabel, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(resinLabel->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        const int cols = grid->GetCols();
        EXPECT_EQ(cols, 1 + 3);
        ASSERT_EQ(grid->GetItemCount() % static_cast<size_t>(cols), 0u);
        struct RowHead
        {
            const char* label;  // null: an empty cell
            const char* unit;   // null: no unit
        };
        std::vector<RowHead> rows = {{nullptr, nullptr}, {nullptr, nullptr}, {"Resin:", nullptr}};
        if (module == std::string("VEC"))
            rows.push_back({"Active resin volume (as delivered)", "l"});
        rows.push_back({"Safety factor:", nullptr});
        ASSERT_EQ(grid->GetItemCount(), rows.size() * static_cast<size_t>(cols));
        // The check's grid has no gaps: each cell stands on a border of 3 beside and below it,
        // vertically centred, and in the resin row the choice and its product button do.
        if (module == std::string("VEC"))
        {
            EXPECT_EQ(grid->GetVGap(), 0);
            EXPECT_EQ(grid->GetHGap(), 0);
            const int sides = wxLEFT | wxRIGHT | wxBOTTOM;
            for (size_t i = 0; i < grid->GetItemCount(); ++i)
            {
                SCOPED_TRACE(i);
                wxSizerItem* item = grid->GetItem(i);
                const bool resinCell = i / static_cast<size_t>(cols) == 2 && i % static_cast<size_t>(cols) > 0;
                if (resinCell)
                {
                    // The cell itself on the border of every cell, centred, not stretched.
                    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), sides);
                    EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
                    EXPECT_EQ(item->GetBorder(), 3);
                    ASSERT_NE(item->GetSizer(), nullptr);
                    ASSERT_EQ(item->GetSizer()->GetItemCount(), 2u);
                    for (wxSizerItem* part : item->GetSizer()->GetChildren())
                    {
                        EXPECT_EQ(part->GetFlag() & (wxALL | wxEXPAND), sides | wxEXPAND);
                        EXPECT_EQ(part->GetBorder(), 3);
                    }
                    continue;
                }
                EXPECT_EQ(item->GetFlag() & wxALL, sides);
                EXPECT_EQ(item->GetBorder(), 3);
                EXPECT_TRUE(item->GetFlag() & (wxALIGN_CENTER_VERTICAL | wxEXPAND));
                // The heads are centred over their columns.
                if (i / static_cast<size_t>(cols) == 0 && i % static_cast<size_t>(cols) > 0)
                    EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL, 0);
            }
        }
        for (size_t r = 0; r < rows.size(); ++r)
        {
            SCOPED_TRACE(r);
            wxSizerItem* head = grid->GetItem(r * static_cast<size_t>(cols));
            const RowHead& want = rows[r];
            if (!want.label)
            {
                EXPECT_TRUE(head->IsSpacer());
                continue;
            }
            std::vector<wxString> texts;
            if (wxWindow* w = head->GetWindow())
                texts.push_back(static_cast<wxStaticText*>(w)->GetLabel());
            else
            {
                ASSERT_NE(head->GetSizer(), nullptr);
                for (wxSizerItem* item : head->GetSizer()->GetChildren())
                {
                    auto* text = dynamic_cast<wxStaticText*>(item->GetWindow());
                    ASSERT_NE(text, nullptr);
                    texts.push_back(text->GetLabel());
                }
            }
            EXPECT_TRUE(head->GetFlag() & wxALIGN_RIGHT);
            ASSERT_EQ(texts.size(), want.unit ? 2u : 1u);
            const wxString label = want.label;
            EXPECT_EQ(texts[0], label.EndsWith(":") ? wxGetTranslation(label.BeforeLast(':')) + ":"
                                                     : wxGetTranslation(label));
            if (want.unit)
                EXPECT_TRUE(texts[1].Contains(want.unit)) << texts[1];
            // The row's other cells are the resins' own.
            for (int c = 1; c < cols; ++c)
                EXPECT_FALSE(grid->GetItem(r * static_cast<size_t>(cols) + static_cast<size_t>(c))->IsSpacer()) << c;
            // An entry refused in any resin's field names the row, with its unit.
            wxString name = texts[0];
            if (name.EndsWith(":"))
                name.RemoveLast();
            if (want.unit)
                name += " " + texts[1];
            for (int c = 1; c < cols; ++c)
            {
                wxSizerItem* cell = grid->GetItem(r * static_cast<size_t>(cols) + static_cast<size_t>(c));
                wxWindow* field = cell->GetWindow();
                if (!field && cell->GetSizer() && !cell->GetSizer()->IsEmpty())
                    field = cell->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow();
                auto* validator = field && wxDynamicCast(field, wxTextCtrl)
                                      ? dynamic_cast<DoubleValidator*>(field->GetValidator())
                                      : nullptr;
                if (validator)
                    EXPECT_EQ(validator->GetFieldName(), name) << c;
            }
        }
        // The product buttons are the program's bitmap buttons.
        int productButtons = 0;
        for (int id = 0; id < 5; ++id)
            if (wxWindow* w = ById((module == std::string("VE") ? 10465 : 10473) + id))
            {
                ++productButtons;
                EXPECT_NE(dynamic_cast<VtBitmapButton*>(w), nullptr) << id;
            }
        EXPECT_EQ(productButtons, 3);
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-with-polisher-") + (module == std::string("VE") ? "design" : "check")));

        // Without a polisher the line's end-point box alone takes the row's width, as wide as
        // the resin selection above it.
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        pagetest::SetChecked(ById(10340), false);
        page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Idle();
        wxStaticBox *selection = nullptr, *endPoint = nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
        {
            if (b->GetLabel() == wxGetTranslation("Resin selection"))
                selection = b;
            if (b->GetLabel() == wxGetTranslation("End point after Anion step"))
                endPoint = b;
        }
        ASSERT_NE(selection, nullptr);
        ASSERT_NE(endPoint, nullptr);
        EXPECT_EQ(endPoint->GetSize().x, selection->GetSize().x);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A resin place without a resin takes the one its choice shows when the page opens, on every
// side of the line; a stored resin stays, and opening the page marks nothing changed.
TEST_F(VePages, ResinsPageWritesTheResinItsChoiceShowsWhereNoneIsStored)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The anion resin stored, not the catalogue's default one (a type 1 gel); the cation resin
    // not chosen.
    const wxString kept = "SBA type 1 macro 1";
    Ve()->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->SetValue(kept);
    Ve()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(wxString("  "));
    Ve()->SetChanged(false);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_NE(sac->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Text("compcomp/resin.name", 1, 1, 1, 1), sac->GetStringSelection());
    EXPECT_EQ(Text("compcomp/resin.name", 2, 1, 1, 1), kept);
    EXPECT_FALSE(Ve()->GetChanged());
}

// A permissible limit bounds its own field: the conductivity and the silica from below, the
// resistivity from above, each at the value it holds when the page opens and after a new
// resin; taken back with the page's values, it stays what the design found.
TEST_F(VePages, PermissibleEndPointsBoundTheirOwnFields)
{
    VtPanel* page = NewLineResinsPage("Permissible fields");
    ASSERT_NE(page, nullptr) << Errors();
    // The resin grid has the resin and its safety factor, no capacity row.
    EXPECT_EQ(pagetest::FindByLabel(page, "Operating capacity"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Operating capacity:"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, "Safety factor:"), nullptr);
    struct Case
    {
        int id;
        const char* key;
        int step;
        bool resistivity;
    };
    const Case cases[] = {{10450, "step/wqlf.info", 1, false},
                          {10451, "step/wqws.info", 1, true},
                          {10454, "step/wqsio2.info", 2, false}};
    auto expectBounded = [&](const char* when) {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << when << " " << c.key);
            auto* field = dynamic_cast<VtTextCtrl*>(ById(c.id));
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->IsEditable());
            auto* v = dynamic_cast<const DoubleValidator*>(field->GetValidator());
            ASSERT_NE(v, nullptr);
            const double own = Value(c.key, c.step);
            EXPECT_GT(own, 0.0);
            EXPECT_TRUE(v->HasFlag(c.resistivity ? Validator::MaxCheck : Validator::MinCheck));
            EXPECT_TRUE(v->HasFlag(Validator::Clamp));
            EXPECT_NEAR(c.resistivity ? v->GetMaxValue() : v->GetMinValue(), own, 1e-9 * own);
            EXPECT_DOUBLE_EQ(c.resistivity ? v->GetMinValue() : v->GetMaxValue(), c.resistivity ? 0.0 : 999999.0);
            EXPECT_NEAR(Number(field), own, 1e-5 * own);
        }
    };
    expectBounded("opened");
    const double resistivity = Value("step/wqws.info", 1);
    const double silica = Value("step/wqsio2.info", 2);
    pagetest::TypeAndEnter(ById(10440), "0.5");
    EXPECT_NEAR(Value("step/wqws.info", 1), resistivity, 1e-5 * resistivity);
    EXPECT_NEAR(Value("step/wqsio2.info", 2), silica, 1e-5 * silica);

    auto* sac = dynamic_cast<wxChoice*>(ById(10402));
    ASSERT_NE(sac, nullptr);
    ASSERT_GT(sac->GetCount(), 1u);
    const wxString held = Text("compcomp/resin.name", 1, 1, 1, 1);
    wxString other;
    for (unsigned i = 0; i < sac->GetCount() && other.empty(); ++i)
        if (sac->GetString(i) != held)
            other = sac->GetString(i);
    ASSERT_TRUE(pagetest::Choose(sac, other));
    pagetest::Idle();
    expectBounded("new resin");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A multistep line's polishing chamber takes the cycle time typed for it on the plant page: the
// time is kept (the vessel's cycle no longer overwrites it) and the chamber's net flow is formed
// with it, while the chamber carries the vessel's water as the other two do.
TEST_F(VePages, MultistepPolisherChamberRunsTheCycleTypedForIt)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep polisher cycle"));
    const int polisher = 3; // the vessel's third chamber
    VtTextCtrl* cycle = PolishingChamberCycle();
    ASSERT_NE(cycle, nullptr) << "the polishing chamber's cycle time is an input";
    // Not given, the chamber runs the vessel's cycle.
    EXPECT_NEAR(Value("step/lz", polisher), 12.0, 1e-9);
    EXPECT_NEAR(Value("step/wbrutto", polisher), 480.0, 1e-6);
    EXPECT_NEAR(Value("step/qnetto", polisher), Value("step/wnetto", polisher) / 12.0, 1e-9);

    pagetest::TypeAndEnter(cycle, "24");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/lz", polisher), 24.0, 1e-9) << Errors();
    EXPECT_EQ(pagetest::Shown(cycle), "24.00");
    // The chamber still carries the vessel's water; its net flow is that of its own cycle.
    EXPECT_NEAR(Value("step/wbrutto", polisher), 480.0, 1e-6);
    const double net = Value("step/wnetto", polisher);
    ASSERT_GT(net, 0.0);
    EXPECT_NEAR(Value("step/qnetto", polisher), net / 24.0, 1e-9 * net);
    // The vessel's own cycle stands.
    EXPECT_NEAR(Value("project/lz"), 12.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The vessel's polishing chamber is regenerated with the cation acid. Left without a
// concentration as supplied of its own (the run writes none into it), it is regenerated with the
// catalogue's strength: the cost page counts its acid at that strength with the first chamber's,
// not leaving it out.
TEST_F(VePages, MultistepCostsCountEveryChambersAcid)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep acid costs"));
    for (const char* before : {"Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    Ve()->FindDetail("step/konz.d", 3)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    ASSERT_EQ(Text("step/rm", 3), "HCl");
    ASSERT_DOUBLE_EQ(Value("step/konz.d", 3), 0.0);
    ASSERT_GT(Value("step/rb.ges", 3), 0.0);
    const double catalogue = Settings::GetSetting("VE", "konzd.init", "HCl", "-", "-").GetDoubleValue();
    ASSERT_GT(catalogue, 0.0);
    double tonnes = 0.0;
    for (int s = 1; s <= 3; ++s)
        if (Text("step/rm", s) == "HCl")
        {
            const double percent = Value("step/konz.d", s) > 0.0 ? Value("step/konz.d", s) : catalogue;
            ASSERT_DOUBLE_EQ(percent, catalogue) << s;
            tonnes += Value("step/rb.ges", s) / (percent * 10.0);
        }
    const wxString hcl = "HCl (" + wxString::Format("%.2f", catalogue) + "%)";
    bool listed = false;
    for (int n = 1; n <= 3; ++n)
    {
        const std::string suffix = std::to_string(n);
        if (Text(("cost/op.name.regen" + suffix).c_str()) != hcl)
            continue;
        listed = true;
        EXPECT_NEAR(Value(("cost/op.amount.regen" + suffix).c_str()), tonnes, 1e-9 * tonnes);
    }
    EXPECT_TRUE(listed) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "with DEMI water" beside the weak cation's dilution is a switch of the cation step: ticked, the
// cation's third dilution is made up with demineralized water, which the design then counts in
// the step's own water.
TEST_F(VePages, WeakCationDilutionWithDemiWaterReachesTheCationRegeneration)
{
    NewProject("VE", "Dilution with DEMI water");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10312), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
    const int cation = 1;
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    ASSERT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double without = Value("step/vol.serv", cation);
    ASSERT_GT(without, 0.0);

    resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    auto* demi = dynamic_cast<wxCheckBox*>(ById(10417));
    ASSERT_NE(demi, nullptr);
    ASSERT_TRUE(demi->IsEnabled());
    ASSERT_FALSE(demi->GetValue());
    pagetest::SetChecked(demi, true);
    pagetest::Idle();
    EXPECT_TRUE(Ve()->FindDetail("step/dilution.demi", cation)->GetBoolValue());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_GT(Value("step/vol.serv", cation), without + 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The plant page's own event table: the Enter of the filter diameters (by their window ids)
// goes to the page's text-enter handler, which takes the entry as every other field's Enter.
TEST_F(VePages, PlantPageTakesTheFilterDiametersThroughItsEventTable)
{
    NewProject("VE", "Plant page event table");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10312), true);
    pagetest::Idle();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();

    // The page itself, inside what the project window shows.
    wxWindow* plant = pagetest::FindByClassName(page, "VEPlantPanel");
    ASSERT_NO_FATAL_FAILURE(
        pagetest::ExpectEventTable(plant, {{wxEVT_TEXT_ENTER, {10505, 10506, 10507, 10508, 10513}, "OnTextEnter"}}));

    // Without "Calculate diameter" the diameters are entered; Enter in one reaches the handler.
    auto* calculate = dynamic_cast<wxCheckBox*>(ById(10520));
    ASSERT_NE(calculate, nullptr);
    if (calculate->GetValue())
        pagetest::SetChecked(calculate, false);
    pagetest::Idle();
    const int cation = 1;
    for (int id : {10505, 10506})
    {
        SCOPED_TRACE(id);
        auto* diameter = dynamic_cast<VtTextCtrl*>(ById(id));
        ASSERT_NE(diameter, nullptr);
        ASSERT_TRUE(diameter->IsEnabled());
        const int filter = id - 10504;
        const double typed = Value("filter/d", cation, filter) + 100.0;
        pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
        pagetest::Idle();
        EXPECT_NEAR(Value("filter/d", cation, filter), typed, 1e-6) << Errors();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement page's own event table: the radio buttons and check boxes by their window ids;
// a configuration radio and a check box reach the page through it.
TEST_F(VePages, ArrangementPageTakesItsRadiosAndCheckBoxesThroughItsEventTable)
{
    NewProject("VE", "Arrangement page event table");
    EnterFeed();
    VtPanel* shown = ChoosePage("Arrangement");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VEArrangePanel");
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(
        page, {{wxEVT_RADIOBUTTON, {10301, 10302}, "OnArrangementTypeSelected"},
               {wxEVT_RADIOBUTTON, {10311, 10312, 10313, 10331, 10332, 10333, 10334, 10341, 10342},
                "OnConfigurationSelected"},
               {wxEVT_CHECKBOX, {10320}, "OnDecarbonatorClicked"},
               {wxEVT_CHECKBOX, {10321}, "OnAfterWbaClicked"},
               {wxEVT_CHECKBOX, {10340}, "OnUsePolisherClicked"},
               {wxEVT_CHECKBOX, {10319, 10329}, "OnLayeredBedClicked"}}));
    // The process choices are bound at run time.
    for (int id : {10351, 10352, 10353})
        EXPECT_TRUE(pagetest::BoundAtRunTime(page, wxEVT_CHOICE, id)) << id;

    pagetest::SetChecked(ById(10312), true);
    const bool polisher = Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue();
    pagetest::SetChecked(ById(10340), !polisher);
    pagetest::Idle();
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC") << Errors();
    EXPECT_EQ(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue(), !polisher) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The resins page's own event table, in the order the page lists its handlers: the resin and
// regenerant choices, the product-information and adopt buttons, the switches and the first
// portions by their window ids. Each product button reaches the handler of its own column.
TEST_F(VePages, ResinsPageTakesItsChoicesButtonsAndSwitchesThroughItsEventTable)
{
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Resins page event table"));
    VtPanel* shown = ChoosePage("Resins and regenerants");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VERegParmPanel");
    const std::vector<pagetest::TableRow> rows = {
        {wxEVT_CHOICE, {10401, 10402, 10403, 10404, 10405}, "OnResinChoice"},
        {wxEVT_BUTTON, {10465}, "OnWacInfo"},
        {wxEVT_BUTTON, {10466}, "OnSacInfo"},
        {wxEVT_BUTTON, {10467}, "OnWbaInfo"},
        {wxEVT_BUTTON, {10468}, "OnSbaInfo"},
        {wxEVT_BUTTON, {10469}, "OnPolisherInfo"},
        {wxEVT_CHECKBOX, {10406}, "OnNeutralisationClicked"},
        {wxEVT_CHOICE, {10411, 10412}, "OnRegenerantChoice"},
        {wxEVT_CHECKBOX, {10415}, "OnCationProgressiveClicked"},
        {wxEVT_CHECKBOX, {10416}, "OnAnionProgressiveClicked"},
        {wxEVT_TEXT_ENTER, {10413, 10414}, "OnPortionEntered"},
        {wxEVT_CHECKBOX, {10417}, "OnDilutionDemiClicked"},
        {wxEVT_CHECKBOX, {10420}, "OnCycleRinseClicked"},
        {wxEVT_CHECKBOX, {10430}, "OnBackwashDemiClicked"},
        {wxEVT_BUTTON, {10460, 10461, 10464, 10462, 10463}, "OnAdoptPermissibleLimit"}};
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(page, rows));

    // Each column's product button asks, then names the resin its column shows.
    wxString product;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        product = e.GetString();
        e.Skip();
    });
    pagetest::Record().answer = wxYES;
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p);
        auto* choice = dynamic_cast<wxChoice*>(ById(10401 + p));
        ASSERT_NE(choice, nullptr);
        ASSERT_FALSE(choice->GetStringSelection().empty());
        product.clear();
        pagetest::Record().Clear();
        pagetest::Click(ById(10465 + p));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(product, choice->GetStringSelection());
    }

    // A first portion's Enter reaches the table's handler: the second takes the rest, unless the
    // typed text is refused.
    pagetest::Record().answer = wxOK;
    auto* progressive = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::Idle();
    const int anion = 2;
    pagetest::TypeAndEnter(ById(10414), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 65.0) << Errors();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(ById(10414), "abc");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement, resins, plant and filter pages keep their controls' events to themselves: a
// click, a choice or an Enter ends at the page. What the pages send the project window still
// arrives: after each edit the window marks the project changed, and the page's messages reach
// the window's list where the edit shows them. The resins page's switches let their clicks go on
// (to the page's further handlers), which still end at the page.
TEST_F(VePages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    // Every switch of the resins page exists on such a line.
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Pages blocking their events"));

    enum class Messages { Shown, NotShown, Either };
    struct Edit
    {
        const char* what;
        std::function<void(wxWindow*)> act;
        Messages shown;
    };
    auto typeMore = [](const char* detail, double more) {
        return [detail, more](wxWindow* page) {
            wxWindow* field = pagetest::FindByName(page, detail);
            ASSERT_NE(field, nullptr) << detail;
            const double shown = pagetest::ShownNumber(field);
            pagetest::TypeAndEnter(field, wxString::FromCDouble((std::isfinite(shown) ? shown : 0.0) + more));
        };
    };
    auto toggle = [](int id) {
        return [id](wxWindow* page) {
            auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(page, id));
            ASSERT_NE(box, nullptr) << id;
            ASSERT_TRUE(box->IsEnabled()) << id;
            pagetest::SetChecked(box, !box->GetValue());
        };
    };
    // Another entry of the first of the choices that offers one.
    auto chooseOther = [](std::vector<int> ids) {
        return [ids](wxWindow* page) {
            wxChoice* choice = nullptr;
            for (int id : ids)
                if (auto* c = dynamic_cast<wxChoice*>(pagetest::FindById(page, id)); c && !choice && c->GetCount() > 1)
                    choice = c;
            ASSERT_NE(choice, nullptr);
            ASSERT_TRUE(pagetest::Choose(choice, choice->GetSelection() == 0 ? 1 : 0));
        };
    };
    auto typeAt = [](int id, const char* text) {
        return [id, text](wxWindow* page) {
            wxWindow* field = pagetest::FindById(page, id);
            ASSERT_NE(field, nullptr) << id;
            pagetest::TypeAndEnter(field, text);
        };
    };
    const std::vector<std::pair<const char*, std::vector<Edit>>> pages = {
        {"Arrangement",
         {{"decarbonator", toggle(10320), Messages::Shown},
          {"a process", chooseOther({10351, 10352, 10353}), Messages::Shown},
          {"CO2 after the decarbonator", typeMore("arrangement/cap.co2after", 0.25), Messages::Shown}}},
        {"Resins and regenerants",
         {{"feed flow", typeMore("project/qbrutto", 5.0), Messages::Either},
          {"cation regenerant", [](wxWindow* page) { ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4")); },
           Messages::Either},
          {"a resin", chooseOther({10401, 10402, 10403, 10404, 10405}), Messages::Shown},
          {"neutralisation", toggle(10406), Messages::NotShown},
          {"dilution with DEMI water", toggle(10417), Messages::NotShown},
          {"cycle rinse", toggle(10420), Messages::Shown},
          {"anion progressive", toggle(10416), Messages::Either},
          {"anion first portion", typeAt(10414, "40"), Messages::Shown},
          {"requested conductivity", typeMore("step/wqlf", 0.05), Messages::Shown}}},
        {"Plant parameter",
         {{"gross flow rate", typeMore("project/qbrutto", 5.0), Messages::Shown},
          {"calculate diameter", toggle(10520), Messages::Shown}}},
        {"Filter dimensioning", {{"freeboard ratio", typeMore("compartment/h.fb.ratio.in", 5.0), Messages::Shown}}}};
    for (const auto& [name, edits] : pages)
    {
        SCOPED_TRACE(name);
        VtPanel* shown = ChoosePage(name);
        ASSERT_NE(shown, nullptr) << Errors();
        if (std::string(name) == "Resins and regenerants")
        {
            pagetest::TypeAndEnter(pagetest::FindByName(shown, "project/qbrutto"), "50");
            pagetest::TypeAndEnter(pagetest::FindByName(shown, "project/lz"), "10");
        }
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->GetPage(), nullptr);
        EXPECT_TRUE(wrapper->GetPage()->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        for (const Edit& edit : edits)
        {
            SCOPED_TRACE(edit.what);
            const BeyondThePage beyond = EditOnPage(edit.act);
            EXPECT_TRUE(beyond.marked) << Errors();
            EXPECT_EQ(beyond.commands, 0);
            if (edit.shown == Messages::Shown)
                EXPECT_GT(beyond.messages, 0);
            else if (edit.shown == Messages::NotShown)
                EXPECT_EQ(beyond.messages, 0);
        }
    }

    // The switches let their clicks go on; nothing beyond the page takes them.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    for (int id : {10406, 10417, 10420})
    {
        SCOPED_TRACE(id);
        auto* box = dynamic_cast<wxCheckBox*>(ById(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetInt(box->GetValue() ? 1 : 0);
        click.SetEventObject(box);
        EXPECT_FALSE(box->GetEventHandler()->ProcessEvent(click));
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A multistep line's polishing chamber runs the vessel's cycle until a cycle is typed for it: the
// cycle each run writes back into the chamber's field is not one typed, so a new cycle of the
// vessel reaches the chamber. A typed one stays through later changes of the vessel's cycle, on
// either page and after the project is reopened; a 0 typed hands the chamber back to the vessel.
TEST_F(VePages, MultistepPolisherChamberFollowsTheVesselUntilACycleIsTypedForIt)
{
    ASSERT_NO_FATAL_FAILURE(NewMultistepLineOnItsPlantPage("Multistep polisher follows the vessel"));
    const int polisher = 3; // the vessel's third chamber
    auto chamberField = [this] { return PolishingChamberCycle(); };
    auto expectCycles = [&](double vessel, double chamber) {
        EXPECT_NEAR(Value("project/lz"), vessel, 1e-9) << Errors();
        EXPECT_NEAR(Value("step/lz", polisher), chamber, 1e-9) << Errors();
        const double net = Value("step/wnetto", polisher);
        EXPECT_NEAR(Value("step/qnetto", polisher), net / chamber, 1e-9 * std::max(1.0, net));
    };
    ASSERT_NE(chamberField(), nullptr);
    expectCycles(12.0, 12.0);

    struct Step
    {
        const char* field; // "vessel" or "chamber", on the plant page
        const char* typed;
        double vessel, chamber;
    };
    const Step steps[] = {{"vessel", "20", 20.0, 20.0},
                          {"vessel", "16", 16.0, 16.0},
                          {"chamber", "30", 16.0, 30.0},
                          {"vessel", "10", 10.0, 30.0}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.field << " " << s.typed);
        wxWindow* field = std::string(s.field) == "vessel" ? pagetest::FindByName(CurrentPage(), "project/lz")
                                                           : chamberField();
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, s.typed);
        pagetest::Idle();
        expectCycles(s.vessel, s.chamber);
        ASSERT_NE(chamberField(), nullptr);
        EXPECT_NEAR(pagetest::ShownNumber(chamberField()), s.chamber, 1e-9);
    }

    // The vessel's running time on the resins page leaves the typed cycle as well.
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "14");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    expectCycles(14.0, 30.0);

    ASSERT_TRUE(Save()) << Errors();
    ASSERT_NE(Reopen(), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "18");
    pagetest::Idle();
    expectCycles(18.0, 30.0);

    // Typed 0, the chamber runs the vessel's cycle again, and follows it.
    ASSERT_NE(chamberField(), nullptr);
    pagetest::TypeAndEnter(chamberField(), "0");
    pagetest::Idle();
    expectCycles(18.0, 18.0);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "11");
    pagetest::Idle();
    expectCycles(11.0, 11.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The resins page's number fields take Enter only in a window with a status bar (where their
// limits are shown): without one, an Enter in the requested conductivity stores and designs
// nothing and leaves its resistivity as it shows; the first portions still take theirs through
// the page's table. The program's window has one, and there every field takes Enter.
TEST_F(VePages, ResinsPageFieldsTakeEnterOnlyInAWindowWithAStatusBar)
{
    ASSERT_NE(NewLineResinsPage("Enter without a status bar"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The page made in a window without a status bar.
    VtPanel* plain = PageInPlainWindow("Resins and regenerants");
    ASSERT_NE(plain, nullptr) << Errors();
    const int cation = 1, anion = 2;
    const double conductivity = Value("step/wqlf", cation);
    const double resistivity = Value("step/wqws", cation);
    const wxString resistivityShown = pagetest::Shown(pagetest::FindById(plain, 10441));
    Ve()->FindDetail("step/wqlf.info", cation)->SetValue(-1.0); // written again by a design
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10440), wxString::FromCDouble(conductivity + 0.1));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", cation), conductivity);
    EXPECT_DOUBLE_EQ(Value("step/wqws", cation), resistivity);
    EXPECT_DOUBLE_EQ(Value("step/wqlf.info", cation), -1.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(plain, 10441)), resistivityShown);
    auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindById(plain, 10416));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10414), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 65.0) << Errors();

    // In the project window, which has its status bar, the entry is taken and designed.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    Ve()->FindDetail("step/wqlf.info", cation)->SetValue(-1.0);
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(conductivity + 0.1));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", cation), conductivity + 0.1, 1e-4) << Errors();
    EXPECT_GT(Value("step/wqlf.info", cation), 0.0);
    EXPECT_NE(pagetest::Shown(ById(10441)), resistivityShown);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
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
            ASSERT_NE(ChoosePage(PageNames().at(6)), nullptr) << Errors();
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

// A multistep vessel's report prints the end point its resins page shows: the silica of the
// anion chamber, permissible and requested, beside the first chamber's conductivity.
TEST_F(VePages, MultistepReportPrintsTheSilicaOfTheAnionChamber)
{
    NewProject("VE", "Multistep end point");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10302), true);
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/type"), "MS");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "step/wqsio2"), "35");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/wqsio2", 2), 35.0) << Errors();
    const double permissible = Value("step/wqsio2.info", 2);
    ASSERT_GT(permissible, 0.0);
    ASSERT_TRUE(Save()) << Errors();
    const fs::path pdf = PrintReport("report-multistep-end-point");
    ASSERT_TRUE(fs::exists(pdf)) << Errors();
    const std::string text = pagetest::ReadPdfText(pdf);
    const std::vector<std::string> silica = pagetest::PrintedRow(text, "Product water quality", "Silica");
    ASSERT_EQ(silica.size(), 4u) << text;
    EXPECT_EQ(silica[1], wxString::FromCDouble(permissible).utf8_string());
    EXPECT_EQ(silica[2], "35");
    EXPECT_EQ(silica[3], "ppb");
    EXPECT_FALSE(pagetest::PrintedRow(text, "Product water quality", "Conductivity").empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A regenerant chosen on the resins page: its level, its strength as supplied and their ranges
// come from its catalogue settings, shown in the display units; the kind of regeneration follows
// the acid (sulfuric acid progressively, stronger at first for a water without calcium), and
// going back to hydrochloric acid gives its one concentration. Choosing the regenerant shown
// changes nothing.
TEST_F(VePages, ChosenRegenerantTakesItsSettingsInTheDisplayUnits)
{
    struct Case
    {
        const char* system;
        bool calcium;
        double firstConcentration; // sulfuric acid's, progressively
        const char* process;       // the cation's
        double hydrochloric;       // hydrochloric acid's level for that process (g/l)
    };
    // Counter-current regeneration has a level of its own for hydrochloric acid; sulfuric acid
    // has one level for every process.
    for (const Case& c : {Case{"iso", true, 1.5, "GG", 80.0}, Case{"us", true, 1.5, "GG", 80.0},
                          Case{"iso", false, 3.0, "GG", 80.0}, Case{"us", true, 1.5, "GS", 110.0}})
    {
        SCOPED_TRACE(std::string(c.system) + (c.calcium ? " with calcium " : " without calcium ") + c.process);
        NewProject("VE", "Regenerant settings");
        if (c.calcium)
            EnterFeed();
        else
            EnterFeed({{"mg", "3.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"so4", "1"}, {"hco3", "2.5"}});
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        auto* process = dynamic_cast<wxChoice*>(ById(10351));
        ASSERT_NE(process, nullptr);
        for (int i = 0; i < static_cast<int>(process->GetCount()) && Text("arrangement/cap.process.c") != c.process; ++i)
        {
            pagetest::Choose(process, i);
            pagetest::Idle();
        }
        ASSERT_EQ(Text("arrangement/cap.process.c"), c.process);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "10");
        SwitchUnits(c.system);
        pagetest::Idle();
        const std::string system = c.system;
        const int cation = 1;
        ASSERT_EQ(Text("step/rm", cation), "HCl");
        auto level = [&] { return Field("Specific consumption:"); };
        auto supplied = [&] { return Field("Concentration as supplied:"); };
        ASSERT_NE(level(), nullptr);
        ASSERT_EQ(level()->GetName(), "step/rmb");
        ASSERT_NE(supplied(), nullptr);
        // The level in g/l and its range as the display shows them.
        auto expectLevel = [&](double iso, double lowest, double highest)
        {
            EXPECT_DOUBLE_EQ(Value("step/rmb", cation), iso);
            EXPECT_NEAR(pagetest::ShownNumber(level()), UnitSystemManager::FromISO("g/l", system, iso), 0.006);
            EXPECT_NEAR(pagetest::MinimumOf(level()), UnitSystemManager::FromISO("g/l", system, lowest), 1e-6);
            EXPECT_NEAR(pagetest::MaximumOf(level()), UnitSystemManager::FromISO("g/l", system, highest), 1e-6);
        };
        auto expectSupplied = [&](double strength, double lowest, double highest)
        {
            EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), strength);
            EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supplied()), strength);
            EXPECT_DOUBLE_EQ(pagetest::MinimumOf(supplied()), lowest);
            EXPECT_DOUBLE_EQ(pagetest::MaximumOf(supplied()), highest);
        };

        // The regenerant is no colder than the catalogue's least temperature, and no warmer than
        // the line's anion resin stands (60 degrees C), in the units shown.
        wxWindow* temperature = Field("Temperature (Regenerant):");
        ASSERT_NE(temperature, nullptr);
        EXPECT_NEAR(pagetest::MinimumOf(temperature), UnitSystemManager::FromISO("°C", system, 5.0), 1e-9);
        EXPECT_NEAR(pagetest::MaximumOf(temperature), UnitSystemManager::FromISO("°C", system, 60.0), 1e-6);

        Ve()->SetChanged(false);
        ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
        pagetest::Idle();
        EXPECT_EQ(Text("step/rm", cation), "H2SO4") << Errors();
        EXPECT_TRUE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), 3);
        expectLevel(120.0, 50.0, 400.0);
        expectSupplied(96.0, 50.0, 98.0);
        EXPECT_TRUE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), c.firstConcentration);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
        EXPECT_GT(Value("step/konz.a1.portion", cation), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation) + Value("step/konz.a2.portion", cation), 100.0);

        // The regenerant already shown: no change reaches the window.
        Ve()->SetStatus(5);
        pagetest::Idle();
        Ve()->SetChanged(false);
        const BeyondThePage again = EditOnPage([&](wxWindow*) { pagetest::Choose(ById(10411), "H2SO4"); });
        EXPECT_FALSE(again.marked);
        EXPECT_FALSE(Ve()->GetChanged());
        EXPECT_EQ(Ve()->GetStatus(), 5);
        const BeyondThePage caustic = EditOnPage([&](wxWindow*) { pagetest::Choose(ById(10412), "NaOH"); });
        EXPECT_FALSE(caustic.marked);
        EXPECT_FALSE(Ve()->GetChanged());

        // Back to hydrochloric acid: one concentration, the catalogue's 5 %, all of it at once.
        ASSERT_TRUE(pagetest::Choose(ById(10411), "HCl"));
        pagetest::Idle();
        expectLevel(c.hydrochloric, 30.0, 300.0);
        expectSupplied(30.0, 10.0, 37.0);
        EXPECT_FALSE(Ve()->FindDetail("step/progressive", cation)->GetBoolValue());
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 5.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
        EXPECT_FALSE(ById(10415)->IsEnabled());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        if (system == "us" && std::string(c.process) == "GG")
        {
            for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
                scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
            pagetest::Idle();
            EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-parameter-us"));
        }
        // Saved straight away, the project holds the level and strength of the regenerant it
        // names, not those of the one before.
        SwitchUnits("iso");
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_EQ(Text("step/rm", cation), "HCl");
        EXPECT_DOUBLE_EQ(Value("step/rmb", cation), c.hydrochloric);
        EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 5.0);
        ASSERT_TRUE(Close(wxNO));
    }
}

// A regenerant whose catalogue lacks one of its settings: the page names the setting among its
// messages, the field keeps what it held within the general range, and the regenerant's other
// settings are taken.
TEST_F(VePages, RegenerantWithoutACatalogueSettingIsNamedOnThePage)
{
    VtPanel* page = NewLineResinsPage("Regenerant without a setting");
    ASSERT_NE(page, nullptr) << Errors();
    const int cation = 1;
    ASSERT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VE",
                                          [](const std::string& name, const std::string&, const std::string&,
                                             const std::string& regenerant, Setting& row)
                                          {
                                              if (name == "konzd.init" && regenerant == "H2SO4")
                                                  row = Setting{};
                                          });
    EXPECT_EQ(pagetest::AllLabels(CurrentPage()).Find("konzd.init"), wxNOT_FOUND);
    ASSERT_TRUE(pagetest::Choose(ById(10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_EQ(Text("step/rm", cation), "H2SO4");
    EXPECT_DOUBLE_EQ(Value("step/rmb", cation), 120.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", cation), 30.0);
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("konzd.init"), wxNOT_FOUND);
    wxWindow* supplied = Field("Concentration as supplied:");
    ASSERT_NE(supplied, nullptr);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(supplied), 0.5);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(supplied), 100.0);
}

// The "Regeneration parameter" grid follows the arrangement it was made for: a column per side
// and, with a polisher or a multistep vessel, one for the polisher step; the dilution in the
// weak cation only with one; the backwash rows only where a step is regenerated co- or
// counter-currently; the levels by the ratio to the demand where a weak and a strong resin are
// dosed together, a weak-base anion alone by its own level.
TEST_F(VePages, RegenerationParameterGridFollowsTheArrangement)
{
    struct Case
    {
        const char* name;
        std::vector<int> radios;
        bool polisher;
        int columns;
        bool weakDilution, backwash;
        const char* cationLevel;
        const char* anionLevel;
        const char* anionSetting; // the anion level's range
    };
    const Case cases[] = {
        {"strong resins", {10311, 10331}, false, 5, false, true, "step/rmb", "step/rmb", "rmb.init"},
        {"weak and strong resins with a polisher", {10312, 10332}, true, 6, true, true, "step/rb.th.init",
         "step/rb.th.init", "rmf.init"},
        {"weak-base anion alone", {10311, 10334}, false, 5, false, true, "step/rmb", "step/rmb", "rmb.init.wba"},
        {"multistep", {10302}, false, 6, false, false, "step/rmb", "step/rmb", "rmb.init"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewProject("VE", c.name);
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        for (int id : c.radios)
            pagetest::SetChecked(ById(id), true);
        if (auto* polisher = dynamic_cast<wxCheckBox*>(ById(10340)); polisher && polisher->GetValue() != c.polisher)
            pagetest::SetChecked(polisher, c.polisher);
        pagetest::Idle();
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        wxWindow* regenerant = pagetest::FindByLabel(page, "Regenerant:");
        ASSERT_NE(regenerant, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(regenerant->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), c.columns);
        EXPECT_EQ(pagetest::FindByLabel(page, "Polisher step") != nullptr, c.columns == 6);
        EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC:") != nullptr, c.weakDilution);
        EXPECT_EQ(pagetest::FindByLabel(page, "Backwash:") != nullptr, c.backwash);
        EXPECT_EQ(pagetest::FindByLabel(page, "Backwash water temperature:") != nullptr, c.backwash);
        const std::vector<wxWindow*> levels = pagetest::FindAllNamed<wxWindow>(page, c.cationLevel);
        ASSERT_FALSE(levels.empty());
        wxWindow* level = Field("Specific consumption:");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetName(), c.cationLevel);
        // The anion's level is the next one of its kind in the row.
        std::vector<VtTextCtrl*> row;
        bool after = false;
        for (wxWindow* sibling : level->GetParent()->GetChildren())
        {
            after = after || sibling == level;
            if (auto* field = dynamic_cast<VtTextCtrl*>(sibling); after && field && row.size() < 2)
                row.push_back(field);
        }
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[1]->GetName(), c.anionLevel);
        const DetailData range = Settings::GetSetting("VE", c.anionSetting, "NaOH", "-", "-");
        ASSERT_TRUE(range.IsOk()) << c.anionSetting;
        EXPECT_DOUBLE_EQ(pagetest::MinimumOf(row[1]), range.GetMinValue());
        EXPECT_DOUBLE_EQ(pagetest::MaximumOf(row[1]), range.GetMaxValue());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// Progressive regeneration of the cation belongs to sulfuric acid, named exactly so: a project
// that stores it with another acid loses it when the page opens, its concentrations start again
// from that acid's settings, and the project is marked changed with its status set back. The
// weak cation's own dilution is open to "H2SO4" only.
TEST_F(VePages, StoredProgressiveCationWithAnotherAcidIsSetRightOnOpening)
{
    struct Case
    {
        const char* stored;
        bool progressiveAfter;
        double first, portion; // the first concentration and portion after opening
        bool weakDilution;
        const char* missing; // the setting named as missing, if any
    };
    for (const Case& c : {Case{"H2SO4", true, 2.5, 30.0, true, nullptr}, Case{"HCl", false, 5.0, 100.0, false, nullptr},
                          Case{"h2so4", false, 2.5, 100.0, false, "konza.single.init"}})
    {
        SCOPED_TRACE(c.stored);
        NewProject("VE", "Stored progressive cation");
        EnterFeed();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        pagetest::SetChecked(ById(10312), true);
        pagetest::Idle();
        ASSERT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC");
        const int cation = 1;
        Ve()->FindDetail("step/rm", cation)->SetValue(wxString(c.stored));
        Ve()->FindDetail("step/progressive", cation)->SetValue(true);
        Ve()->FindDetail("step/konz.a1", cation)->SetValue(2.5);
        Ve()->FindDetail("step/konz.a2", cation)->SetValue(5.0);
        Ve()->FindDetail("step/konz.a1.portion", cation)->SetValue(30.0);
        Ve()->FindDetail("step/konz.a2.portion", cation)->SetValue(70.0);
        Ve()->SetStatus(5);
        pagetest::Idle();
        Ve()->SetChanged(false);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        EXPECT_EQ(Text("step/rm", cation), c.stored);
        EXPECT_EQ(Ve()->FindDetail("step/progressive", cation)->GetBoolValue(), c.progressiveAfter);
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(ById(10415))->GetValue(), c.progressiveAfter);
        EXPECT_EQ(ById(10415)->IsEnabled(), c.progressiveAfter);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), c.first);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), c.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 100.0 - c.portion);
        if (!c.progressiveAfter)
        {
            EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 0.0);
            EXPECT_TRUE(Ve()->GetChanged());
            EXPECT_LE(Ve()->GetStatus(), 3);
        }
        wxWindow* weak = Field("Dilution in WAC:");
        ASSERT_NE(weak, nullptr);
        EXPECT_EQ(weak->IsEnabled(), c.weakDilution);
        if (c.missing)
            EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find(c.missing), wxNOT_FOUND);
        // A stored acid the catalogue does not list selects no entry.
        EXPECT_EQ(dynamic_cast<wxChoice*>(ById(10411))->GetSelection() < 0, c.missing != nullptr);
        ASSERT_TRUE(Close(wxNO));
    }
}

// The project window's status bar names what a regeneration field accepts when the field takes
// the focus; the anion's first portion names nothing there (its Enter is taken all the same).
TEST_F(VePages, RegenerationFieldsNameTheirLimitsOnTheStatusBarButTheAnionFirstPortion)
{
    ASSERT_NE(NewLineResinsPage("Status bar hints"), nullptr) << Errors();
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->GetFieldsCount(), 1);
    auto* anionProgressive = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(anionProgressive, nullptr);
    if (!anionProgressive->GetValue())
        pagetest::SetChecked(anionProgressive, true);
    const struct
    {
        const char* name;
        wxWindow* field;
        bool hints;
    } cases[] = {
        {"cation first portion", ById(10413), true},
        {"anion first portion", ById(10414), false},
        {"cation first dilution", Field("1. Dilution:"), true},
        {"regenerant temperature", Field("Temperature (Regenerant):"), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.field, nullptr);
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            bar->SetStatusText(wxString(), i);
        wxFocusEvent focus(wxEVT_SET_FOCUS, c.field->GetId());
        focus.SetEventObject(c.field);
        c.field->GetEventHandler()->ProcessEvent(focus);
        if (c.hints)
            EXPECT_TRUE(bar->GetStatusText(0).StartsWith("Min: ")) << bar->GetStatusText(0);
        else
            EXPECT_EQ(bar->GetStatusText(0) + bar->GetStatusText(1), wxString());
    }
    // The portion is still taken on Enter, the second taking the rest.
    const int anion = 2;
    pagetest::TypeAndEnter(ById(10414), "40");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 40.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 60.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The flow typed on the analysis page is the line's gross flow from the next design on: the
// arrangement page, opened before a run time is typed, does not call the flow zero, the resins
// page shows it, and the line is designed for it; a later change of the flow follows the same way.
TEST_F(VePages, FlowTypedOnTheAnalysisIsTheLinesGrossFlow)
{
    NewProject("VE", "Flow on the analysis");
    EnterFeed();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    auto saysTheFlowIsZero = [&]
    {
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains("gross flow must be above zero"))
                return true;
        return pagetest::AllLabels(CurrentPage()).Contains("gross flow must be above zero");
    };
    EXPECT_FALSE(saysTheFlowIsZero());
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 50.0);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Number(Field("Gross flow rate")), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 500.0);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    EXPECT_GT(volume, 0.0);

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "60");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 60.0);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 60.0);
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), volume);
    EXPECT_FALSE(saysTheFlowIsZero());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The summary's ALK/TSc, a share in percent, is held to the catalogue's lowest share of
// carbonic hardness, the one below which the line says the water has too little: an ordinary
// water is not marked, a water without hydrogen carbonate is marked below it.
TEST_F(VePages, AlkalinityShareIsMarkedOnlyBelowTheCataloguesLowestShare)
{
    NewProject("VE", "Alkalinity share");
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* share = pagetest::FindByName(page, "summary/kh_gsc");
    ASSERT_NE(share, nullptr);
    EXPECT_NEAR(pagetest::ShownNumber(share), 50.0, 0.01); // 2.5 of 5 meq/l
    auto marked = [&]
    {
        std::vector<wxString> names;
        for (const wxString& f : pagetest::FieldsOutsideTheirLimits(page))
            if (f.Contains("summary/kh_gsc"))
                names.push_back(f);
        return names;
    };
    EXPECT_TRUE(marked().empty()) << pagetest::FieldsOutsideTheirLimits(page).front();
    EXPECT_EQ(Ve()->FindLiquidDetail("summary/kh_gsc", 1)->GetRangeFlag(), 0);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(share), 0.1);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(share), 100.0);

    EnterFeed({{"cl", "4"}, {"hco3", "0"}});
    pagetest::Idle();
    EXPECT_NEAR(pagetest::ShownNumber(share), 0.0, 1e-9);
    EXPECT_EQ(marked().size(), 1u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end points' units name what they measure: the silica end point is a concentration of
// silica, in both unit systems and after a switch.
TEST_F(VePages, SilicaEndPointShowsItsUnitAsSilica)
{
    ASSERT_NE(NewLineResinsPage("Silica unit"), nullptr);
    for (const char* system : {"iso", "us", "iso"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        std::map<wxString, wxString> units;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            if (f.field && f.field->IsShown() && units.count(f.name) == 0)
                units[f.name] = f.unit;
        EXPECT_EQ(units["step/wqsio2"], "[ppb SiO2]");
        EXPECT_EQ(units["step/wqlf"], "[uS/cm]");
        EXPECT_EQ(units["step/wqws"], "[MOhm cm]");
    }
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

// An Enter that changes nothing on a page takes nothing from the user: an edit not yet saved
// (a price on the cost page) is still asked for when the project is closed.
TEST_F(VePages, UnchangedEnterOnAPageKeepsTheSaveQuestion)
{
    for (const char* page : {"Arrangement", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
    {
        SCOPED_TRACE(page);
        ASSERT_NE(NewLineResinsPage("Save question"), nullptr);
        for (const char* p : {"Plant parameter", "Filter dimensioning", "Regeneration sequence", "Cost calculations"})
            ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
        ASSERT_TRUE(Save());
        wxWindow* price = nullptr;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            if (f.label == "Cost" && !price)
                price = f.field;
        ASSERT_NE(price, nullptr);
        pagetest::TypeAndEnter(price, "1.23");
        pagetest::Idle();
        ASSERT_TRUE(Panel()->IsProjectChanged());
        ASSERT_NE(ChoosePage(page), nullptr) << Errors();
        // An input the page takes Enter in (the arrangement's carbon dioxide is one only where the
        // line has a decarbonator, which it does not: its Enter is sent as the field would).
        VtTextCtrl* field = nullptr;
        for (bool enabledOnly : {true, false})
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (t->IsEditable() && (t->IsThisEnabled() || !enabledOnly) && !field)
                    field = t;
        ASSERT_NE(field, nullptr);
        pagetest::PressEnter(field);
        pagetest::Idle();
        EXPECT_TRUE(Panel()->IsProjectChanged()) << field->GetName();
        pagetest::Record().Clear();
        ASSERT_TRUE(Close(wxNO));
        bool asked = false;
        for (const wxString& m : pagetest::Record().messages)
            asked = asked || m.Contains("unsaved changes");
        EXPECT_TRUE(asked) << field->GetName();
    }
}
