// The softening pages in a real project window, driven through their controls: a softener and a
// dealkalizer designed from a new project, unit system and language switches, wrong input,
// save and reopen, screenshots of every page, and the softened water handed to a following
// reverse-osmosis step.
#include <regex>
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>
#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/panels/ModulePanelBase.h>

#include <vnbase/projectwindow/ModuleCombineWidget.h>

#include <wx/radiobut.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/dialog.h>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;

namespace
{

std::string PdfText(const fs::path& file)
{
    const std::string command = "pdftotext -layout '" + file.string() + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return text;
}

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                      "Cost calculations",   "Plant overview"};

class SdPages : public pagetest::PageScenario
{
protected:
    SdPages() : PageScenario("vnmod_sd") {}

    Project* Sd() const { return ModuleProject(); }
    // The first settling-time field of the shown sequence page, its tab chosen (null when none).
    VtTextCtrl* SettlingTimeOnTheSequencePage() const
    {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1u)
            return nullptr;
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            books.front()->SetSelection(tab);
            pagetest::Idle();
            if (auto* f = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(books.front()->GetPage(tab), "stepcomp/t.set")))
                return f;
        }
        return nullptr;
    }
    bool HasStep(int n) const
    {
        try
        {
            return Sd()->FindDetail("step/type", n) != nullptr;
        }
        catch (const std::out_of_range&)
        {
            return false;
        }
    }
    wxString Text(const char* key, int step = -1) const
    {
        const DetailData* d = Sd()->FindDetail(key, step);
        return d ? d->GetStringValue() : wxString();
    }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = Sd()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    double Water(const char* key, int liquid) const
    {
        const DetailData* d = Sd()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : NAN;
    }

    // The labelled number field of the shown page.
    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }
    // A line of the project window's message list holds this text (once the events are through).
    bool Listed(const wxString& part)
    {
        pagetest::Idle();
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains(part))
                return true;
        return false;
    }

    // The n-th field after a label, counted among the label's siblings (0: the first one).
    static wxWindow* FieldAfter(wxWindow* root, const wxString& label, int n = 0)
    {
        wxWindow* text = pagetest::FindByLabel(root, label);
        if (!text || !text->GetParent())
            return nullptr;
        bool after = false;
        for (wxWindow* sibling : text->GetParent()->GetChildren())
        {
            if (sibling == text)
                after = true;
            else if (after && !dynamic_cast<wxStaticText*>(sibling) && sibling->IsShown() && n-- == 0)
                return sibling;
        }
        return nullptr;
    }

    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.Replace("'", "");
        text.Replace(" ", "");
        text.ToCDouble(&v);
        return v;
    }

    // A hard well water in meq/l: 2 calcium, 1 magnesium, 1 sodium; 1 chloride, 0.5 sulphate,
    // 2.5 hydrogen carbonate.
    void EnterFeed()
    {
        EnterFeed({{"ca", "2"}, {"mg", "1"}, {"na", "1"}, {"cl", "1"}, {"so4", "0.5"}, {"hco3", "2.5"}});
    }
    // The ions of feed 1, typed in meq/l.
    void EnterFeed(const std::vector<std::pair<const char*, const char*>>& ions)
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

    // A new project's pages open in their order: each one becomes reachable once the one before
    // it was shown.
    VtPanel* WalkTo(const wxString& label)
    {
        VtPanel* page = nullptr;
        for (const wxString& p : kPages)
        {
            page = ChoosePage(p);
            if (p == label)
                break;
            // The resins page is left only with the feed water specified: 20 m3/h for 8 h.
            if (page && p == "Resins and regenerants" && !(Value("project/wbrutto") > 0.0))
                SpecifyFeedWater(page, "20", "8");
        }
        return page;
    }

    // The feed water block of the resins page: source flow rate and running time.
    static void SpecifyFeedWater(wxWindow* page, const wxString& flow, const wxString& hours)
    {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(page);
        ASSERT_EQ(blocks.size(), 1u);
        auto fields = pagetest::FindAll<VtTextCtrl>(blocks.front());
        ASSERT_GE(fields.size(), 2u);
        pagetest::TypeAndEnter(fields[0], flow);
        pagetest::TypeAndEnter(fields[1], hours);
    }

    // Every page chosen in its order, then the resins page again: the project is set up beyond
    // that page's status.
    void ResinsPageOfAProjectSetUpToItsLastPage()
    {
        for (const wxString& page : kPages)
            ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_GT(Sd()->GetStatus(), 3);
    }

    void ShootEveryPage()
    {
        for (const wxString& page : kPages)
        {
            ASSERT_NE(ChoosePage(page), nullptr) << page;
            EXPECT_TRUE(Screenshot()) << page;
        }
    }
};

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
    // Without flow there is nothing to size: the user is told so, naming the field, in the
    // language of the program.
    const auto zeroFlowReported = [](const wxString& text)
    {
        const auto& errors = pagetest::Record().handlerErrors;
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const wxString& e) { return e.Contains(text); });
        pagetest::Record().handlerErrors.clear();
        return found;
    };
    EXPECT_TRUE(zeroFlowReported("The gross flow must be above zero: the softening plant is sized for the water it treats."));
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    SwitchLanguage("de_DE");
    pagetest::TypeAndEnter(Field("Bruttodurchfluss"), "0");
    EXPECT_TRUE(zeroFlowReported(wxString::FromUTF8("Der Bruttodurchfluss muss größer als null sein")));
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
    const fs::path folder = pagetest::ArtifactFolder("vnmod_sd");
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
    const std::string text = PdfText(target);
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
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render =
        "pdftoppm -r 70 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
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
    for (const wxString& label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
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
    for (const wxString& label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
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

TEST_F(SdPages, SecondFeedIsAddedBlendedAndRemoved)
{
    NewProject("SD", "Two wells");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // add a feed
    pagetest::Idle();
    EXPECT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 3u); // two feeds and the blend
    // The second well: soft water, 1 meq/l of sodium hydrogen carbonate.
    for (const auto& [ion, value] : {std::pair<const char*, const char*>{"na", "1"}, {"hco3", "1"}})
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    // Equal flows of both wells, entered in the blend page's table.
    for (const char* field : {"flow.rate.1", "flow.rate.2"})
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), field), "10");
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102)); // calculate the blend
    pagetest::Idle();
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 1.0, 0.02); // half of the first well's calcium
    EXPECT_TRUE(Screenshot("water-analysis-two-feeds"));

    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(CurrentPage(), 12101)); // remove the second feed
    pagetest::Idle();
    EXPECT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 1L);
    EXPECT_EQ(pagetest::FindAll<WaterAnalysisPanel>(CurrentPage()).size(), 1u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The flows typed for the feeds are what the plant treats: the resins page's source flow rate is
// the blend's flow and follows a change of it. A flow changed without the blend mixed anew is
// said in the message list until "Recalculate Blend" is pressed.
TEST_F(SdPages, SourceFlowIsTheBlendsAndAStaleBlendIsSaid)
{
    NewProject("SD", "Two wells, one plant");
    EnterFeed();
    pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
    pagetest::Idle();
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& [ion, value] : {std::pair<const char*, const char*>{"na", "1"}, {"hco3", "1"}})
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    const auto listed = [this] {
        pagetest::Idle();
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains("no longer matches the flow rates"))
                return true;
        return false;
    };
    const auto openBlend = [this] {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_FALSE(books.empty());
        books.front()->SetSelection(books.front()->GetPageCount() - 1);
        pagetest::Idle();
    };
    // The feeds' own flow fields stay open until the blend is looked at; from there on the flows
    // are entered on the blend page alone.
    const auto flowOpen = [this](int feedPage) {
        wxWindow* flow = pagetest::FindByName(pagetest::FindById(CurrentPage(), feedPage), "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    openBlend();
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102)); // mix the blend
    pagetest::Idle();
    EXPECT_FALSE(listed());
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate.2"), "80");
    EXPECT_TRUE(listed()) << "the blend was mixed for other flows";
    EXPECT_TRUE(Screenshot("water-analysis-stale-blend"));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102));
    pagetest::Idle();
    EXPECT_FALSE(listed());
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 0.4, 0.01); // a fifth of the first well's calcium

    const auto shownFlow = [this](VtPanel* page) {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(page);
        return blocks.empty() ? NAN : Number(pagetest::FindAll<VtTextCtrl>(blocks.front()).front());
    };
    VtPanel* resins = WalkTo("Resins and regenerants");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(resins, nullptr);
    EXPECT_NEAR(Value("project/qbrutto"), 100.0, 1e-9);
    EXPECT_NEAR(shownFlow(resins), 100.0, 1e-9);

    // A third more from the second well: the plant follows.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    openBlend();
    wxWindow* flow2 = pagetest::FindByName(CurrentPage(), "flow.rate.2");
    ASSERT_NE(flow2, nullptr);
    pagetest::TypeAndEnter(flow2, "100");
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102));
    pagetest::Idle();
    resins = WalkTo("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    EXPECT_NEAR(shownFlow(resins), 120.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 120.0 * Value("project/lz"), 1e-6);
    // A gross flow given on the plant afterwards is what the plant treats.
    SpecifyFeedWater(resins, "90", "8");
    EXPECT_NEAR(Value("project/qbrutto"), 90.0, 1e-9);
    EXPECT_NEAR(shownFlow(resins), 90.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Opening the plant page marks the plant as dimensioned ("project/ds.check"), however it was
// stored; the mark is no change the window would ask to save.
TEST_F(SdPages, OpeningThePlantPageMarksThePlantDimensioned)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ExpectChoosingMarks("Plant parameter", "project/ds.check", true);
}

// Country, place, date of sampling and comment of a feed, and its water copied into a second feed
// through the water clipboard; all of it kept by the stored project.
TEST_F(SdPages, SampleDetailsAndClipboardWaterSurviveReopen)
{
    NewProject("SD", "Sampled wells");
    EnterFeed();
    auto feedFrame = [this](int feed) {
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
        return static_cast<size_t>(feed) <= panels.size() ? panels[static_cast<size_t>(feed) - 1]->GetParent()
                                                         : nullptr;
    };
    wxWindow* first = feedFrame(1);
    ASSERT_NE(first, nullptr);
    // The summary under the analysis: 3 meq/l hardness, 2.5 alkalinity, ALK/TH 83 %.
    const std::pair<const char*, const char*> summary[] = {
        {"Total hardness (TH):", "3.00"}, {"Alkalinity (ALK):", "2.50"}, {"ALK/TH:", "83.33"},
        {"Free mineralic acids (A1):", "1.50"}};
    for (const auto& [label, shown] : summary)
    {
        wxWindow* field = pagetest::FieldAfterLabel(first, label);
        ASSERT_NE(field, nullptr) << label;
        EXPECT_EQ(pagetest::Shown(field), shown) << label;
    }
    // ALK/TSc is 62 %: the analysis check must not call the alkalinity low.
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(text->GetLabel().Contains("Low Carbonic")) << text->GetLabel();

    auto* country = dynamic_cast<wxComboBox*>(pagetest::FindById(first, 12112));
    ASSERT_NE(country, nullptr);
    ASSERT_GT(country->GetCount(), 2u);
    const wxString before = Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue();
    const wxString chosen = country->GetString(country->GetString(2) == country->GetValue() ? 3 : 2);
    ASSERT_TRUE(pagetest::Choose(country, chosen));
    const wxString code = Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue();
    EXPECT_FALSE(code.empty());
    EXPECT_NE(code, before);

    pagetest::TypeAndEnter(pagetest::FindById(first, 12124), "Well 3, north field");
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/place", 1)->GetStringValue(), "Well 3, north field");

    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(first, 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(picked);
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    // A date in the future is not a sampling date: it becomes today.
    const wxDateTime future = wxDateTime::Today() + wxDateSpan::Days(30);
    date->SetValue(future);
    wxDateEvent later(date, future, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(later);
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(wxDateTime::Today()));
    date->SetValue(sampled);
    date->GetEventHandler()->ProcessEvent(picked);

    // The comment dialog: cancelled first (nothing kept), then written and saved.
    pagetest::OnModalDialogs({});
    pagetest::Click(pagetest::FindById(first, 12117));
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue().empty());
    pagetest::OnModalDialogs([](wxDialog& dialog) {
        auto* comment = dynamic_cast<CommentEntryDialog*>(&dialog);
        if (!comment)
            return static_cast<int>(wxID_CANCEL);
        comment->GetTextField()->SetValue("Sampled after heavy rain");
        pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
        return static_cast<int>(wxID_SAVE);
    });
    pagetest::Click(pagetest::FindById(first, 12117));
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled after heavy rain");

    // The first well's water into a second feed: the whole water replaces the feed's, its flow too.
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(first, 12105));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
    pagetest::Idle();
    Sd()->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(7.0);
    wxWindow* second = feedFrame(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 0.0, 1e-9);
    pagetest::Click(pagetest::FindById(second, 12106));
    pagetest::Idle();
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 2.0, 0.01);
    EXPECT_NEAR(Water("liquid/hco3.meql", 2), 2.5, 0.01);
    EXPECT_NEAR(Water("liquid/flow.rate", 2), Water("liquid/flow.rate", 1), 1e-9);
    EXPECT_GT(std::abs(Water("liquid/flow.rate", 2) - 7.0), 1.0);
    EXPECT_TRUE(Screenshot("water-analysis-sample-details"));

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    first = feedFrame(1);
    second = feedFrame(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue(), code);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(first, 12124)), "Well 3, north field");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(first, 12112)), chosen);
    EXPECT_TRUE(dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(first, 12113))->GetValue().IsSameDate(sampled));
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled after heavy rain");
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 2.0, 0.01);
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

TEST_F(SdPages, CostPageTotalsFollowTheShownItemsInEveryCurrencyAndUnit)
{
    NewProject("SD", "Softener costs");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    auto* page = dynamic_cast<IRXCostsPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_GE(Sd()->GetStatus(), 7);
    const wxString resin = Sd()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    EXPECT_EQ(Text("cost/cc.name.resin1"), resin);
    EXPECT_EQ(Text("cost/op.name.regen1"), "NaCl (100.00%)");

    // The capital is the resin line (the equipment items have no fields and stay 0); the
    // operating cost per m3 is the regenerant and water of one cycle over its net throughput.
    auto check = [&](const char* when, bool iso = true) {
        SCOPED_TRACE(when);
        auto grouped = [](wxWindow* field) {
            wxString text = pagetest::Shown(field);
            text.Replace(",", "");
            double v = NAN;
            text.ToCDouble(&v);
            return v;
        };
        double capital = Number(FieldAfter(page, resin, 0)) * Number(FieldAfter(page, resin, 1));
        EXPECT_GT(capital, 0.0);
        if (pagetest::FindByLabel(page, "QT61"))
            capital += Number(FieldAfter(page, "QT61", 0)) * Number(FieldAfter(page, "QT61", 1));
        const double total = grouped(Field("Total system cost"));
        EXPECT_NEAR(total, capital, 0.002 * total + 1.0);
        if (!iso)
            return;
        // Quantities of one cycle as the project holds them, prices as shown.
        EXPECT_NEAR(Value("cost/op.amount.regen1"), Value("step/rb.ges", 1) / 1000.0, 1e-9);
        const double perCycle = Value("cost/op.amount.regen1") * Number(FieldAfter(page, "NaCl (100.00%)", 1)) +
                                Value("project/vol.serv.all") * Number(FieldAfter(page, "Supply and service water", 1)) +
                                Value("project/vol.waste.all") * Number(FieldAfter(page, "Waste water", 1));
        const double operating = Number(FieldAfter(page, "Operating cost"));
        EXPECT_GT(operating, 0.0);
        EXPECT_NEAR(operating, perCycle / Value("project/wnetto"), 0.0006 + 0.005 * operating);
        EXPECT_NEAR(Number(Field("Total water cost")), Number(Field("Capital cost")) + operating, 0.0011);
    };
    check("EUR");
    EXPECT_TRUE(Screenshot("cost-calculations"));

    // A dearer salt raises the operating cost; the price is kept per t of the delivered salt.
    const double before = Value("cost/op.watercost");
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "240");
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    EXPECT_GT(Value("cost/op.watercost"), before);
    check("dearer salt");
    // A negative price is refused (below the field's lower limit): the price stays.
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "-5");
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    pagetest::Idle();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "240");

    // Another currency shows every amount at the project's rate; the stored values stay in EUR.
    const int usd = page->GetCurrencyCodes().Index("USD");
    ASSERT_NE(usd, wxNOT_FOUND);
    auto totalShown = [&] {
        wxString text = pagetest::Shown(Field("Total system cost"));
        text.Replace(",", "");
        double v = NAN;
        text.ToCDouble(&v);
        return v;
    };
    const double totalEur = totalShown();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, IRXCostsPanel::ID_CURRENCY), usd));
    const double rate = Value("cost/currency.rate");
    EXPECT_EQ(Text("cost/currency"), "USD");
    EXPECT_GT(rate, 0.0);
    EXPECT_NEAR(totalShown(), totalEur * rate, 0.002 * totalEur * rate + 1.0);
    check("USD");
    EXPECT_TRUE(Screenshot("cost-calculations-usd"));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, IRXCostsPanel::ID_CURRENCY),
                                 page->GetCurrencyCodes().Index("EUR")));
    EXPECT_NEAR(totalShown(), totalEur, 0.002 * totalEur + 1.0);

    // US units: resin priced per gallon, the totals unchanged.
    const double perLitre = Value("cost/cc.cost.resin1");
    SwitchUnits("us");
    page = dynamic_cast<IRXCostsPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(Number(FieldAfter(page, resin, 1)), perLitre * 3.785411784, 0.01);
    check("US units", false);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Value("cost/cc.cost.resin1"), perLitre, 1e-9);

    // Saved from another page (a field that keeps the focus commits once more when the window
    // takes the focus to save).
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    EXPECT_NEAR(Number(FieldAfter(CurrentPage(), "NaCl (100.00%)", 1)), 240.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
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
            EXPECT_NE(ChoosePage("Water analysis"), nullptr);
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

// Every summary of the analysis page shows the alkalinity as what its label says: the hydrogen
// carbonate of its water in meq/l, also for the blend the feed calculation has just written.
TEST_F(SdPages, AlkalinityOfEverySummaryIsTheHydrogenCarbonate)
{
    ASSERT_NE(OpenSample("SD"), 0);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // add a feed
    page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12102)); // recalculate the blend
    std::vector<wxWindow*> summaries;
    pagetest::detail::Walk(page, [&](wxWindow* w) {
        if (wxString(w->GetClassInfo()->GetClassName()) == "SDWaterAnalysisSummaryPanel")
            summaries.push_back(w);
    });
    // Feed 1, the new and still empty feed 2, then the blend (half of feed 1 in it).
    ASSERT_EQ(summaries.size(), 3u);
    for (const auto& [summary, liquid] : {std::pair{summaries[0], 1}, std::pair{summaries[2], 0}})
    {
        SCOPED_TRACE(liquid);
        const double hco3 = Water("liquid/hco3.meql", liquid);
        const double hardness = Water("summary/gh", liquid);
        ASSERT_GT(hco3, 0.0);
        // A water whose hardness differs from its hydrogen carbonate tells the two apart.
        ASSERT_GT(std::fabs(hardness / hco3 - hco3), 0.01);
        wxWindow* alk = pagetest::FieldAfterLabel(summary, "Alkalinity (ALK):");
        ASSERT_NE(alk, nullptr);
        EXPECT_EQ(pagetest::Shown(alk), wxString::Format("%.2f", hco3));
    }
    // The blend's tab, scrolled down to its summary, as a user looks at it.
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(2);
    if (auto* frame = dynamic_cast<wxScrolledWindow*>(books.front()->GetPage(2)))
        frame->Scroll(0, frame->GetVirtualSize().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("water-analysis-blend-summary"));
}

TEST_F(SdPages, RegenerationInputsSetWhatFollowsFromThem)
{
    NewProject("SD", "Softener");
    // The window's list of the shown page's messages.
    auto listed = [this](const wxString& part) { return Listed(part); };
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Progressive regeneration: 60 % of the salt in the first injection leaves 40 % for the
    // second, at its own concentration.
    wxWindow* progressive = pagetest::FindByLabel(CurrentPage(), "Progressive");
    ASSERT_NE(progressive, nullptr);
    pagetest::SetChecked(progressive, true);
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    wxWindow* portion = FieldAfter(CurrentPage(), "1. Dilution", 1);
    ASSERT_NE(portion, nullptr);
    ASSERT_TRUE(portion->IsEnabled());
    pagetest::TypeAndEnter(portion, "60");
    pagetest::TypeAndEnter(FieldAfter(CurrentPage(), "2. Dilution", 0), "15");
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 60.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 40.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 15.0);
    const double total = Value("step/rb.ges", 1);
    ASSERT_GT(total, 0.0);
    EXPECT_NEAR(Value("step/rb1", 1), 0.6 * total, 1e-9 * total);
    EXPECT_NEAR(Value("step/rb2", 1), 0.4 * total, 1e-9 * total);

    // Raw water for dilution and rinsing raises its hint on this page; treated water clears it.
    const wxString hint = "Using raw water for dilution and rinsing";
    wxWindow* treated = pagetest::FindById(CurrentPage(), 10420);
    ASSERT_NE(treated, nullptr);
    pagetest::SetChecked(treated, false);
    EXPECT_FALSE(Sd()->FindDetail("step/dilution.treated", 1)->GetBoolValue());
    EXPECT_TRUE(listed(hint));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-raw-dilution-water"));
    pagetest::SetChecked(treated, true);
    EXPECT_FALSE(listed(hint));

    // A neutralisation switch's event reaching the page sets the plant's neutralisation and the
    // page status, and goes on to the window.
    {
        wxWindow* page = treated;
        while (page && !dynamic_cast<DetailPage*>(page))
            page = page->GetParent();
        ASSERT_NE(page, nullptr);
        auto passedOn = std::make_shared<bool>(false);
        Window()->Bind(wxEVT_CHECKBOX, [passedOn](wxCommandEvent& e) {
            *passedOn = *passedOn || e.GetId() == 10403;
            e.Skip();
        });
        for (const bool on : {true, false})
        {
            Sd()->SetStatus(5);
            wxCommandEvent neutralisation(wxEVT_CHECKBOX, 10403);
            neutralisation.SetInt(on ? 1 : 0);
            neutralisation.SetEventObject(page);
            page->GetEventHandler()->ProcessEvent(neutralisation);
            EXPECT_EQ(Sd()->FindDetail("step/neutral", 1)->GetBoolValue(), on);
            EXPECT_EQ(Sd()->GetStatus(), 3);
        }
        EXPECT_TRUE(*passedOn);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }

    // The cycle rinse shows the fast rinse's default for the new way ("bv.fast.cycle.init" 2 BV
    // with, "bv.fast.init" 4 BV without), which the step takes with the page's next transfer; a
    // fast rinse entered afterwards stays.
    wxWindow* cycle = pagetest::FindByLabel(CurrentPage(), "Cycle rinse");
    ASSERT_NE(cycle, nullptr);
    pagetest::TypeAndEnter(Field("Fast rinse"), "6");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    pagetest::SetChecked(cycle, true);
    EXPECT_TRUE(Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Number(Field("Fast rinse")), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    pagetest::TypeAndEnter(Field("Fast rinse"), "3");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 3.0);
    pagetest::SetChecked(cycle, false);
    EXPECT_DOUBLE_EQ(Number(Field("Fast rinse")), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 3.0);

    // Leaving the page for the next one stores what it shows.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 4.0);

    // The sequence with its two injections.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    ASSERT_EQ(books.front()->GetPageCount(), 4u);
    EXPECT_EQ(books.front()->GetPageText(0), "Regeneration parameter");
    EXPECT_EQ(books.front()->GetPageText(1), "Regeneration Softening");
    EXPECT_EQ(books.front()->GetPageText(2), "Net production and waste water");
    EXPECT_EQ(books.front()->GetPageText(3), "Final water analysis");
    books.front()->SetSelection(1);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection (1. dilution)"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection (2. dilution)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Injection"), nullptr);
    // The shortest injection time bounds the injection times alone, not the rates, volumes and
    // bed volumes beside them (after the label: regenerant, concentration, velocity, rate, time,
    // volume, bed volumes; the second row has no regenerant).
    const double tInMin = Settings::GetSetting("SD", "t.in.min", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(tInMin, 0.0);
    for (const auto& [row, first] : {std::pair{"Injection (1. dilution)", 3}, std::pair{"Injection (2. dilution)", 2}})
        for (int n = first; n < first + 4; ++n)
        {
            SCOPED_TRACE(testing::Message() << row << " cell " << n);
            wxWindow* cell = FieldAfter(CurrentPage(), row, n);
            ASSERT_NE(cell, nullptr);
            auto* v = dynamic_cast<DoubleValidator*>(cell->GetValidator());
            ASSERT_NE(v, nullptr);
            EXPECT_DOUBLE_EQ(v->GetMinValue(), n == first + 1 ? tInMin : 0.0);
        }

    // Enter in a sequence input calculates again. The regeneration takes backwash, settling,
    // both injections, displacing and fast rinse one after the other; at half the injection
    // velocity the injections take the same brine twice as long, and the displacing, which
    // follows at the injection's velocity, too; the fast rinse runs at a velocity of its own.
    auto t = [this](const char* key) { return Value(key, 1, -1, -1, 1); };
    const double fixed = t("stepcomp/t.bw") + t("stepcomp/t.set") + t("stepcomp/t.fast");
    const double following = t("stepcomp/t.in1") + t("stepcomp/t.in2") + t("stepcomp/t.ww");
    ASSERT_GT(t("stepcomp/t.fast"), 0.0);
    ASSERT_GT(t("stepcomp/t.in1"), 0.0);
    ASSERT_NEAR(t("stepcomp/v.in1"), 5.0, 1e-9);
    EXPECT_NEAR(Value("step/t.serv", 1), fixed + following, 1e-6);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:")), fixed + following, 0.5);
    wxWindow* velocity = FieldAfter(CurrentPage(), "Injection (1. dilution)", 2);
    ASSERT_NE(velocity, nullptr);
    // An input shows the decimals of its column, trailing zeros included.
    EXPECT_EQ(pagetest::Shown(velocity), "5.00");
    pagetest::TypeAndEnter(velocity, "2.5");
    EXPECT_EQ(pagetest::Shown(velocity), "2.50");
    EXPECT_DOUBLE_EQ(t("stepcomp/v.in1"), 2.5);
    EXPECT_NEAR(t("stepcomp/t.in1") + t("stepcomp/t.in2") + t("stepcomp/t.ww"), 2.0 * following, 1e-6 * following);
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(CurrentPage(), "Total service water:")), fixed + 2.0 * following, 0.5);
    // Below the catalogue's smallest injection velocity (2 m/h) the input is taken as it, without
    // a box; so is a backwash velocity below 0, as 0.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(velocity, "1");
    EXPECT_DOUBLE_EQ(t("stepcomp/v.in1"), 2.0);
    EXPECT_EQ(pagetest::Shown(velocity), "2.00");
    EXPECT_TRUE(pagetest::Record().messages.empty());
    if (auto* backwash = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "stepcomp/v.bw"));
        backwash && backwash->IsEditable())
    {
        pagetest::TypeAndEnter(backwash, "-3");
        EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_GE(t("stepcomp/v.bw"), 0.0);
    }

    books.front()->SetSelection(2);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("net-production"));
    books.front()->SetSelection(3);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("final-water"));
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "As(III):"), nullptr);

    // Progressive regeneration off: one injection row, the second dilution's fields disabled.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    progressive = pagetest::FindByLabel(CurrentPage(), "Progressive");
    ASSERT_NE(progressive, nullptr);
    pagetest::SetChecked(progressive, false);
    EXPECT_FALSE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 0.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 0.0);
    EXPECT_FALSE(FieldAfter(CurrentPage(), "1. Dilution", 1)->IsEnabled());
    // Scrolled down to the regeneration parameters, as a user looks at them.
    for (auto* scrolled : pagetest::FindAll<ModulePanelBase>(CurrentPage()))
        scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants"));
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Injection"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Injection (2. dilution)"), nullptr);
    EXPECT_NEAR(Value("step/rb2", 1), 0.0, 1e-12);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page asks for the feed water before it is left, switches between a given salt dose
// and a given leakage, and asks before opening the product information; the sequence page takes
// a backwash velocity over the calculated one and the cycle rinse only where it runs.
TEST_F(SdPages, ResinsPageOptionsAndSequenceInputs)
{
    NewProject("SD", "Softener options");
    EnterFeed();
    VtPanel* page = nullptr;
    for (const wxString& p : {"Water analysis", "Arrangement", "Resins and regenerants"})
        page = ChoosePage(p);
    ASSERT_NE(page, nullptr);
    ASSERT_DOUBLE_EQ(Value("project/wbrutto"), 0.0);
    // Without a running time there is no volume to treat: the page is not left.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Feed water specification is missing"));
    SpecifyFeedWater(CurrentPage(), "20", "8");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 160.0);

    // The leakage wanted instead of the salt dose: its field takes input, the dose's not.
    wxWindow* byLeakage = pagetest::FindById(CurrentPage(), 10405);
    ASSERT_NE(byLeakage, nullptr);
    pagetest::SetChecked(byLeakage, true);
    EXPECT_FALSE(Sd()->FindDetail("step/use.rmb", 1)->GetBoolValue());
    EXPECT_TRUE(pagetest::FindById(CurrentPage(), 10406)->IsEnabled());
    EXPECT_FALSE(Field("Specific consumption")->IsEnabled());
    // The leakage the softener can reach follows the water: after the feed's sodium has changed
    // behind the open page, a unit switch takes the range that water gives, in the new unit.
    {
        auto leakageRange = [&]
        {
            auto* v = dynamic_cast<DoubleValidator*>(pagetest::FindById(CurrentPage(), 10406)->GetValidator());
            return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair{0.0, 0.0};
        };
        const auto gel = leakageRange();
        ASSERT_LT(gel.first, gel.second);
        std::map<std::pair<long, std::string>, double> kept;
        for (long liquid : {0L, 1L})
            for (const char* name : {"liquid/na", "liquid/na.meql", "liquid/na.orig"})
                if (DetailData* d = Sd()->FindLiquidDetail(name, liquid))
                {
                    kept[{liquid, name}] = d->GetDoubleValue();
                    d->SetValue(4.0 * d->GetDoubleValue());
                }
        ASSERT_FALSE(kept.empty());
        SwitchUnits("us");
        const auto us = leakageRange();
        SwitchUnits("iso");
        const auto salty = leakageRange();
        EXPECT_NE(salty, gel);
        EXPECT_LT(salty.first, salty.second);
        EXPECT_NEAR(us.first, UnitSystemManager::FromISO("meq/l", "us", salty.first), 1e-9);
        EXPECT_NEAR(us.second, UnitSystemManager::FromISO("meq/l", "us", salty.second), 1e-9);
        for (const auto& [at, value] : kept)
            Sd()->FindLiquidDetail(at.second, at.first)->SetValue(value);
        SwitchUnits("us");
        SwitchUnits("iso");
        EXPECT_EQ(leakageRange(), gel);
    }
    // A leakage is shown in five significant digits, however small.
    {
        auto* v = dynamic_cast<DoubleValidator*>(pagetest::FindById(CurrentPage(), 10406)->GetValidator());
        ASSERT_NE(v, nullptr);
        const double typed = v->GetMinValue() + 0.3141592653 * (v->GetMaxValue() - v->GetMinValue());
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10406), wxString::Format("%.10f", typed));
        pagetest::Idle();
        wxString digits = pagetest::Shown(pagetest::FindById(CurrentPage(), 10406));
        digits.Replace(".", "");
        digits.Replace(",", "");
        while (digits.StartsWith("0"))
            digits.Remove(0, 1);
        EXPECT_EQ(digits.length(), 5u) << pagetest::Shown(pagetest::FindById(CurrentPage(), 10406)) << " for " << typed;
    }
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10404), true);
    EXPECT_TRUE(Sd()->FindDetail("step/use.rmb", 1)->GetBoolValue());
    EXPECT_TRUE(Field("Specific consumption")->IsEnabled());

    // At either end of the salt dose the calculated leakage, shown rounded, does not hold the
    // page (the counter-current catalogue range is 60 to 250 g/l).
    for (const char* dose : {"250", "60"})
    {
        pagetest::TypeAndEnter(Field("Specific consumption"), dose);
        EXPECT_TRUE(CurrentPage()->Validate()) << dose;
    }
    pagetest::TypeAndEnter(Field("Specific consumption"), "120");

    // The safety factor is the resin's own input here too.
    pagetest::TypeAndEnter(Field("Safety factor"), "1.3");
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.3);

    // The regenerant's temperature is no input of this page: no row names it, and the
    // calculation keeps the catalogue's figure for the salt.
    {
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant temperature"), nullptr);
        const DetailData warmth = Settings::GetSetting("SD", "reg.temp.init", "NaCl", "-", "-");
        ASSERT_TRUE(warmth.IsOk());
        ASSERT_EQ(Text("step/rm", 1), "NaCl");
        EXPECT_DOUBLE_EQ(Value("step/reg.temp", 1), warmth.GetDoubleValue());
    }

    // Product information: asked first; "No" keeps the project window.
    wxWindow* resin = pagetest::FindById(CurrentPage(), 10401);
    ASSERT_NE(resin, nullptr);
    wxWindow* info = nullptr;
    bool after = false;
    for (wxWindow* sibling : resin->GetParent()->GetChildren())
    {
        if (sibling == resin)
            after = true;
        else if (after && dynamic_cast<wxBitmapButton*>(sibling))
        {
            info = sibling;
            break;
        }
    }
    ASSERT_NE(info, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(info);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Prodivo"));

    // The sequence: a backwash velocity typed over the calculated one is kept as the input.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(1);
    pagetest::Idle();
    wxWindow* backwash = FieldAfter(CurrentPage(), "Backwash", 0);
    ASSERT_NE(backwash, nullptr);
    const double wasteBefore = Value("step/vol.waste", 1);
    const double bwVolume = Value("stepcomp/vol.bw", 1, -1, -1, 1);
    pagetest::TypeAndEnter(backwash, "8");
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw.in", 1, -1, -1, 1), 8.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 8.0);
    // The same backwash time at 8 instead of about 13.7 m/h: less backwash water, less waste.
    EXPECT_LT(Value("stepcomp/vol.bw", 1, -1, -1, 1), bwVolume);
    EXPECT_NEAR(Value("step/vol.waste", 1), wasteBefore - (bwVolume - Value("stepcomp/vol.bw", 1, -1, -1, 1)), 1e-6);

    // The cycle rinse is entered only where it runs.
    wxWindow* cycleFlow = FieldAfter(CurrentPage(), "Cycle rinse", 1);
    ASSERT_NE(cycleFlow, nullptr);
    EXPECT_FALSE(cycleFlow->IsEnabled());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10430), true);
    EXPECT_TRUE(Sd()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    books = pagetest::FindAll<wxNotebook>(CurrentPage());
    books.front()->SetSelection(1);
    pagetest::Idle();
    EXPECT_TRUE(FieldAfter(CurrentPage(), "Cycle rinse", 1)->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, OperatingCapacityByModelOrEnteredByHand)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    // The catalogue's model at 120 g/l salt and 15 degC: 1.45 (1 - exp(-120/95)) = 1.0399 eq/l.
    const double model = 1.45 * (1.0 - std::exp(-120.0 / 95.0));
    auto* capacity = dynamic_cast<wxTextCtrl*>(Field("Operating capacity"));
    ASSERT_NE(capacity, nullptr);
    ASSERT_FALSE(capacity->IsEditable());
    // The safety factor, entered on the resins page, divides the model's capacity.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Field("Safety factor"), "1.25");
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.25);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    capacity = dynamic_cast<wxTextCtrl*>(Field("Operating capacity"));
    ASSERT_NE(capacity, nullptr);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model / 1.25, 1e-3);
    EXPECT_NEAR(Number(capacity), model / 1.25, 1e-3);
    // The plant page holds the rows of its steps and the plant's throughput, nothing more.
    EXPECT_EQ(Field("Safety factor"), nullptr);

    // Manual input: the safety factor no longer applies (1), the capacity entered is used as it
    // is, taken over when the field is left.
    wxWindow* manual = pagetest::FindByLabel(CurrentPage(), "Manual input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    ASSERT_TRUE(capacity->IsEditable());
    pagetest::Type(capacity, "0.8");
    pagetest::Leave(capacity);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.8);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk", 1, 1, 1, 1), 0.8);
    EXPECT_NEAR(Number(capacity), 0.8, 1e-9);
    // Text that is no number is refused; the capacity entered stays.
    pagetest::Type(capacity, "abc");
    pagetest::Leave(capacity);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.8);
    EXPECT_NEAR(Number(capacity), 0.8, 1e-9);
    EXPECT_TRUE(Screenshot("plant-parameter-manual-capacity"));

    // Back to the model: the entered capacity is forgotten.
    pagetest::SetChecked(manual, false);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model, 1e-3);
    EXPECT_FALSE(capacity->IsEditable());
}

// A new project's analysis holds no ions yet: leaving it is refused with the reason and the page
// stays; once a water is entered the plant pages open, and no handler fails on the way.
TEST_F(SdPages, PlantPagesOpenOnANewProjectWithoutAnAnalysis)
{
    NewProject("SD", "No analysis yet");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("No ion concentrations were entered."));
    EnterFeed();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

TEST_F(SdPages, CompactedBedTakesAnInertLayerOnTheFilterPage)
{
    NewProject("SD", "Compacted bed");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
    EXPECT_EQ(Text("arrangement/ds.process.s"), "UC");
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    // A compacted bed alone: the inert total of its kind only, a freeboard height, an inert layer.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), " QT69"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), " QT61"), nullptr);
    EXPECT_EQ(Field("Freeboard ratio"), nullptr);
    ASSERT_NE(Field("Freeboard"), nullptr);
    wxWindow* inert = Field("Bed depth (inert)");
    ASSERT_NE(inert, nullptr);
    pagetest::TypeAndEnter(inert, "150");
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_NEAR(Number(inert), 150.0, 1e-9);
    EXPECT_NE(Field("Resin volume (inert)"), nullptr);
    EXPECT_TRUE(Screenshot("filter-dimensioning-compacted-bed"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each inert resin's total stands after its bold name in a field of at least 80 pixels; with both

// What the engineer typed for the filter and the regeneration sequence stays when the line is
// laid out again over its steps: leaving the arrangement page unchanged must not put the
// catalogue's inert bed, freeboard and settling time back behind the user's back, nor into the
// saved project.
TEST_F(SdPages, PassingTheArrangementPageKeepsTheFilterAndSequenceEntries)
{
    NewProject("SD", "Entries kept");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(Field("Bed depth (inert)"), nullptr);
    ASSERT_NE(Field("Freeboard"), nullptr);
    pagetest::TypeAndEnter(Field("Bed depth (inert)"), "150");
    pagetest::TypeAndEnter(Field("Freeboard"), "650");
    ASSERT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    ASSERT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    pagetest::TypeAndEnter(settling, "7");
    ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    const double volume = Value("compcomp/vol", 1, 1, 1, 1);

    // Through the arrangement page and back: leaving it lays the line out over its steps.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    EXPECT_NEAR(Number(Field("Bed depth (inert)")), 150.0, 1e-9);
    EXPECT_NEAR(Number(Field("Freeboard")), 650.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), volume, volume * 1e-9);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 650.0);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The feed page tells the project window of every value it takes, and only then: an Enter on a
// value as shown leaves the window unmarked, a changed flow, source or place and a picked
// sampling date mark it, and each reaches the saved project.
TEST_F(SdPages, FeedPageMarksTheWindowForEveryValueItTakes)
{
    NewProject("SD", "Feed values told");
    EnterFeed();
    auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(CurrentPage());
    ASSERT_FALSE(feeds.empty());
    WaterAnalysisFeedPage* feed = feeds.front();
    wxWindow* flow = feed->GetFlowField();
    wxWindow* source = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_WATER_SOURCE);
    wxWindow* place = pagetest::FindById(feed, 12124);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(feed, WaterAnalysisFeedPage::ID_SAMPLING_DATE));
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(place, nullptr);
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(9, wxDateTime::Feb, 2026);
    struct Case
    {
        const char* what;
        wxWindow* field; // Enter in it with `typed` (null: the date is picked)
        const char* typed; // null: as it shows
        bool marked;
    };
    const Case cases[] = {{"flow as shown", flow, nullptr, false},     {"source as shown", source, nullptr, false},
                          {"place as shown", place, nullptr, false},   {"flow changed", flow, "12", true},
                          {"source changed", source, "Well 7", true},  {"place changed", place, "North field", true},
                          {"sampling date picked", nullptr, nullptr, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
            if (!c.field)
            {
                date->SetValue(sampled);
                wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
                date->GetEventHandler()->ProcessEvent(picked);
                return;
            }
            pagetest::TypeAndEnter(c.field, c.typed ? wxString::FromUTF8(c.typed) : pagetest::Shown(c.field));
        });
        EXPECT_EQ(beyond.marked, c.marked);
    }
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.0);
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Well 7");
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/place", 1)->GetStringValue(), "North field");
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// resins the second total has a row of its own below the first.
TEST_F(SdPages, InertTotalsStandUnderTheirResinNames)
{
    // Two filters and a layered bed (both steps in one filter): the totals follow the processes
    // of both steps either way.
    for (const bool layered : {false, true})
    {
        SCOPED_TRACE(layered ? "layered bed" : "two filters");
        NewProject("SD", layered ? "Inert totals, layered bed" : "Inert totals");
        EnterFeed();
        VtPanel* page = WalkTo("Arrangement");
        ASSERT_NE(page, nullptr);
        pagetest::SetChecked(pagetest::FindById(page, 10311), true);
        ASSERT_EQ(Text("arrangement/ds.type"), "DS");
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
        pagetest::TypeAndEnter(Field("Cycle time"), "8");
        if (layered)
        {
            // A layered bed as stored by a project: it takes effect when the project is read.
            Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
            Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
            Sd()->FindDetail("arrangement/ds.downstream.decarb")->SetValue(false);
            ASSERT_TRUE(Save());
            ASSERT_NE(Reopen(), nullptr);
            ASSERT_NE(WalkTo("Plant parameter"), nullptr);
            ASSERT_TRUE(Sd()->FindDetail("arrangement/ds.layered.bed")->GetBoolValue());
        }
        // A stored dealkalization step washed in its own vessel, which the catalogue no longer
        // offers: the first step takes the one inert resin, the compacted bed the other.
        Sd()->FindDetail("arrangement/ds.process.d")->SetValue(wxString("WS"));
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        wxWindow* first = pagetest::FindByLabel(CurrentPage(), " QT61");
        wxWindow* second = pagetest::FindByLabel(CurrentPage(), " QT69");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (wxWindow* name : {first, second})
        {
            SCOPED_TRACE(name->GetLabel().utf8_string());
            EXPECT_EQ(name->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            wxWindow* total = FieldAfter(CurrentPage(), name->GetLabel());
            ASSERT_NE(total, nullptr);
            EXPECT_GE(total->GetSize().x, total->FromDIP(80));
        }
        EXPECT_NE(FieldAfter(CurrentPage(), " QT61")->GetName(), FieldAfter(CurrentPage(), " QT69")->GetName());
        EXPECT_GE(second->GetPosition().y, first->GetPosition().y + first->GetSize().y);
        if (!layered)
            EXPECT_TRUE(Screenshot("filter-dimensioning-inert-totals"));
    }
}

TEST_F(SdPages, CarbonDioxideAfterTheDecarbonatorHasNoFixedCeiling)
{
    NewProject("SD", "Decarbonator");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true);  // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // and no softening
    EXPECT_EQ(Text("arrangement/ds.type"), "DG");
    pagetest::SetChecked(pagetest::FindById(page, 10314), true); // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    // 12 meq/l lies above the old fixed ceiling of 10 and is taken as typed; a negative value is
    // taken as 0; six significant digits are kept.
    pagetest::TypeAndEnter(co2, "12");
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
    pagetest::TypeAndEnter(co2, "-1");
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 0.0);
    pagetest::TypeAndEnter(co2, "0.123456");
    EXPECT_EQ(pagetest::Shown(co2), "0.123456");
    EXPECT_NEAR(Value("arrangement/ds.co2after"), 0.123456, 1e-12);
}

// The dealkalization step, the decarbonator and the softening step stand in one row where the
// window is wide enough, the softening step below the other two where it is not (1280 pixels),
// and back again; nothing is cut off, overlaps or runs off the page. Each step's resin is named
// in its frame beside its picture, and greys with the step; the CO2 row follows the decarbonator
// switch.
TEST_F(SdPages, ArrangementColumnsStandInOneRowAndWrapWhereThePageIsNarrow)
{
    NewProject("SD", "Arrangement layout");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Text("arrangement/ds.type"), "SG");
    auto at = [page](int id) { return pagetest::FindById(page, id); };
    for (int id : {10311, 10312, 10313, 10314, 10315, 10316, 10317, 10318, 10319})
        ASSERT_NE(at(id), nullptr) << id;
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    wxWindow* co2Label = pagetest::FindByLabel(page, "CO2 after decarbonator");
    ASSERT_NE(co2Label, nullptr);
    wxWindow* co2Unit = pagetest::FindByLabel(page, "[meq/l]");
    ASSERT_NE(co2Unit, nullptr);

    // The controls of each column, in the page's order, with the frames around them.
    const std::vector<wxWindow*> columns[] = {
        {at(10311), at(10312), at(10313), pagetest::FindByName(page, "picture wac32")},
        {at(10314), at(10315), co2Label, co2, co2Unit, at(10316)},
        {at(10317), at(10318), at(10319), pagetest::FindByName(page, "picture sac32")}};
    const auto extent = [page](const std::vector<wxWindow*>& controls) {
        wxRect all;
        for (wxWindow* control : controls)
        {
            wxRect r = control->GetScreenRect();
            for (wxStaticBox* frame : pagetest::FindAll<wxStaticBox>(page))
                if (frame->GetScreenRect().Contains(control->GetScreenRect()))
                    r.Union(frame->GetScreenRect());
            all = all.IsEmpty() ? r : all.Union(r);
        }
        return all;
    };
    struct WindowSize
    {
        int width, height;
        bool oneRow;
    };
    for (const WindowSize& w :
         {WindowSize{1920, 1080, true}, WindowSize{1280, 800, false}, WindowSize{1920, 1080, true}})
    {
        SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
        Window()->SetSize(0, 0, w.width, w.height);
        pagetest::Idle();
        ASSERT_EQ(CurrentPage(), page);
        std::vector<wxRect> rects;
        for (const auto& column : columns)
        {
            for (wxWindow* control : column)
            {
                ASSERT_NE(control, nullptr);
                // Whole: as large as its text asks (a number field has a width of its own), and
                // inside the page's width.
                if (!dynamic_cast<wxTextCtrl*>(control))
                {
                    EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
                    EXPECT_GE(control->GetSize().y, control->GetBestSize().y) << control->GetLabel();
                }
                EXPECT_LE(page->ScreenToClient(control->GetScreenRect().GetBottomRight()).x, page->GetClientSize().x)
                    << control->GetLabel();
            }
            rects.push_back(extent(column));
        }
        EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Intersects(rects[j])) << i << " overlaps " << j;
        // Dealkalization, decarbonator, softening from left to right, their switches on one line.
        const wxRect &dealk = rects[0], &decarb = rects[1], &soft = rects[2];
        EXPECT_EQ(at(10311)->GetScreenPosition().y, at(10314)->GetScreenPosition().y);
        EXPECT_LT(dealk.GetRight(), decarb.GetLeft());
        if (w.oneRow)
        {
            EXPECT_EQ(at(10314)->GetScreenPosition().y, at(10317)->GetScreenPosition().y);
            EXPECT_LT(decarb.GetRight(), soft.GetLeft());
        }
        else
        {
            // The softening step under the dealkalization step, at the row's start.
            EXPECT_GT(soft.GetTop(), std::max(dealk.GetBottom(), decarb.GetBottom()));
            EXPECT_EQ(soft.GetLeft(), dealk.GetLeft());
        }
        EXPECT_TRUE(Screenshot(w.oneRow ? "arrangement-wide" : "arrangement-1280x800"));
    }
    Window()->SetSize(0, 0, 1280, 800);
    pagetest::Idle();

    struct Resin
    {
        int radio;
        const char* label;
        const char* picture;
    };
    for (const Resin& r : {Resin{10312, "WAC", "picture wac32"}, Resin{10318, "SAC", "picture sac32"}})
    {
        auto* radio = dynamic_cast<wxRadioButton*>(at(r.radio));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->GetLabel(), r.label);
        EXPECT_TRUE(radio->GetValue());
        wxWindow* picture = pagetest::FindByName(page, r.picture);
        ASSERT_NE(picture, nullptr) << r.picture;
        EXPECT_EQ(picture->IsEnabled(), radio->IsEnabled()) << r.label;
    }
    // Softening alone: the weak-acid frame is grey, the decarbonator and its CO2 too.
    EXPECT_FALSE(at(10312)->IsEnabled());
    EXPECT_FALSE(at(10313)->IsEnabled());
    EXPECT_TRUE(at(10318)->IsEnabled());
    EXPECT_FALSE(co2->IsEnabled());
    EXPECT_FALSE(co2Label->IsEnabled());
    // Dealkalization alone, with its decarbonator.
    pagetest::SetChecked(at(10311), true);
    pagetest::SetChecked(at(10317), false);
    ASSERT_EQ(Text("arrangement/ds.type"), "DG");
    pagetest::SetChecked(at(10314), true);
    EXPECT_TRUE(at(10312)->IsEnabled());
    EXPECT_FALSE(at(10318)->IsEnabled());
    EXPECT_TRUE(co2->IsEnabled());
    EXPECT_TRUE(co2Label->IsEnabled());
    EXPECT_TRUE(Screenshot("arrangement-steps-and-decarbonator"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The arrangement chosen is laid out when the page is left for the next one: anew (the steps
// start from the catalogue's defaults again) where the steps or a process changed since the
// page was opened, over the steps as they are otherwise. A change left by going back is laid out
// anew when the page is next left for the next one.
TEST_F(SdPages, ArrangementIsLaidOutWhenThePageIsLeft)
{
    struct Case
    {
        const char* what;
        std::function<void(wxWindow* page)> change;
        bool backFirst; // the user goes back to the water analysis and returns before moving on
        bool anew;
        bool twoSteps;
    };
    const Case cases[] = {
        {"dealkalization ticked", [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10311), true); },
         false, true, true},
        {"other softening process", [](wxWindow* page) { ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), 1)); },
         false, true, false},
        {"nothing", [](wxWindow*) {}, false, false, false},
        {"dealkalization ticked, then back", [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10311), true); },
         true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewProject("SD", c.what);
        EnterFeed();
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // A safety factor of the engineer's: a step laid out anew takes the catalogue's again.
        const double catalogue = Value("compcomp/sf", 1, 1, 1, 1);
        ASSERT_GT(catalogue, 0.0);
        pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(catalogue + 0.05, 2));
        ASSERT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        const wxString process = Text("step/process", 1);

        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr);
        c.change(page);
        pagetest::Idle();
        // Not laid out yet: the steps are as they were.
        EXPECT_FALSE(HasStep(2));
        EXPECT_EQ(Text("step/process", 1), process);
        EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        if (c.backFirst)
        {
            ASSERT_NE(ChoosePage("Water analysis"), nullptr);
            EXPECT_FALSE(HasStep(2));
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        }
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        EXPECT_EQ(HasStep(2), c.twoSteps);
        if (c.anew)
            EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue, 1e-9);
        else
            EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), catalogue + 0.05, 1e-9);
        EXPECT_EQ(Text("step/process", 1) == process, !c.anew);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The CO2 after the decarbonator is part of the arrangement: Enter takes it without a
// calculation, and an Enter that changes nothing leaves the project as it was.
TEST_F(SdPages, CarbonDioxideEnterOnTheArrangementCalculatesNothing)
{
    NewProject("SD", "Decarbonator entry");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true);  // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // and no softening
    pagetest::SetChecked(pagetest::FindById(page, 10314), true);  // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    ExpectOnlyAChangedEnterCounts(co2, wxString::FromCDouble(Value("arrangement/ds.co2after") + 1.0, 2), *result,
                                  false);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The catalogue as a test changes it: other diameter limits, a large lowest bed depth, and
// no wall-thickness limits at all.
class ChangedLimits : public moduletest::ForwardingAccess
{
public:
    explicit ChangedLimits(DatabaseAccess& base) : ForwardingAccess(base) { DatabaseAccess::Install(this); }
    ~ChangedLimits() override { DatabaseAccess::Install(nullptr); }
    Setting GetSetting(const std::string& module, const std::string& process, const std::string& resin,
                       const std::string& regenerant, const std::string& name) override
    {
        Setting row = ForwardingAccess::GetSetting(module, process, resin, regenerant, name);
        if (module != "SD")
            return row;
        if (name == "d.limit")
        {
            row.vminval = 500.0;
            row.vmaxval = 1000.0;
        }
        else if (name == "sh.min.limit")
            row.vdefault = "3000";
        else if (name == "ds.limit")
            row = Setting{};
        return row;
    }
};

wxString AllTexts(wxWindow* root)
{
    wxString all;
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            all += text->GetLabel() + "\n";
        all += AllTexts(child);
    }
    return all;
}

TEST_F(SdPages, PlantRowsTakeTheFilterAndThroughputAndShowTheStep)
{
    NewProject("SD", "Plant rows");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    // Gross capacity = gross flow rate x cycle time: 10 m3/h for 8 h = 80 m3.
    pagetest::TypeAndEnter(Field("Gross flow rate"), "10");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 80.0);
    EXPECT_NEAR(Number(Field("Gross capacity")), 80.0, 1e-9);
    // A cycle time of 8.5 h keeps its one decimal.
    pagetest::TypeAndEnter(Field("Cycle time"), "8.5");
    EXPECT_EQ(pagetest::Shown(Field("Cycle time")), "8.5");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 85.0);
    pagetest::TypeAndEnter(Field("Cycle time"), "8");

    // The filter as given: 1200 mm outside, 8 mm wall, 4 mm lining leave 1176 mm inside,
    // pi/4 x 1.176^2 = 1.08619 m2, so 10 m3/h flow at 9.2065 m/h.
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    pagetest::TypeAndEnter(Field("Wall thickness"), "8");
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 8.0);
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
    EXPECT_NEAR(Value("filter/fa", 1, 1), 1.08619, 1e-4);
    EXPECT_NEAR(Value("filter/v", 1, 1), 9.2065, 1e-3);
    EXPECT_EQ(pagetest::Shown(Field("Cross flow velocity")), "9.21");
    // The diameter stays as given when the flow changes: 20 m3/h through the same filter.
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_NEAR(Value("filter/v", 1, 1), 18.413, 1e-2);
    // Outside the catalogue's diameters (300 to 4000 mm) a typed diameter is taken as the limit
    // it passes, and so is a lining above 10 mm, without a message; at the limits they are taken.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("Filter diameter"), "5000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), "4000");
    // Below the range it is taken as 300 mm (which the design may then widen for the flow).
    pagetest::TypeAndEnter(Field("Filter diameter"), "100");
    EXPECT_GE(Value("filter/d", 1, 1), 300.0);
    EXPECT_LT(Value("filter/d", 1, 1), 1200.0);
    pagetest::TypeAndEnter(Field("Filter diameter"), "4000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "25");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 10.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "10");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 10.0);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");

    // The step's resin, capacity and loads as the design gives them.
    EXPECT_EQ(pagetest::Shown(Field("Resin type")), "SAC softening gel 1");
    EXPECT_EQ(pagetest::Shown(Field("Step")), "Softening");
    EXPECT_NEAR(Number(Field("Active resin volume (as delivered)")), Value("compcomp/vol.total", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Installed capacity")), Value("compcomp/ik", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Operating capacity")), Value("compcomp/nk", 1, 1, 1, 1), 1e-3);
    // The fields keep their fixed window numbers: diameter 10505, manual input 10507, capacity 10508.
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10505), Field("Filter diameter"));
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10507), pagetest::FindByLabel(CurrentPage(), "Manual input"));
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10508), Field("Operating capacity"));
    EXPECT_TRUE(Screenshot("plant-parameters"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant and the filter page: an Enter in a field as it shows stores nothing, marks nothing
// and calculates nothing; an Enter after a changed value does all three.
// A mistyped safety factor (ten times too high) asks for a bed so deep that the design widens
// the filter; once the factor is corrected the filter is the one the user typed again, not the
// widened one.
TEST_F(SdPages, TypedDiameterReturnsOnceAMistypedFactorIsCorrected)
{
    NewProject("SD", "Typo");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const wxString factor = pagetest::Shown(Field("Safety factor"));
    pagetest::TypeAndEnter(Field("Safety factor"), "11");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    const double widened = Value("filter/d", 1, 1);
    ASSERT_GT(widened, 1200.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), wxString::Format("%.0f", widened));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Field("Safety factor"), factor);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), "1200");
    // An entry elsewhere on the page does not make the widened filter the given one either.
    pagetest::TypeAndEnter(Field("Cycle time"), "9");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
}

// A flow mistyped a thousandfold and corrected on the plant page: the vessel the design sized for
// the wrong flow goes with it, on the page, in the net water of a cycle and after the save; the
// diameter is never taken for one the engineer gave.
TEST_F(SdPages, VesselSizedForAMistypedFlowGoesWhenTheFlowIsCorrected)
{
    NewProject("SD", "Flow typo");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "3");
    pagetest::TypeAndEnter(Field("Cycle time"), "24");
    const double sized = Value("filter/d", 1, 1);
    const double net = Value("project/wnetto");
    ASSERT_GT(sized, 0.0);
    ASSERT_GT(net, 0.0);
    // The net is the gross less the treated water the regeneration takes back.
    EXPECT_NEAR(net, Value("project/wbrutto") - Value("project/vol.serv.all"), 1e-9);
    const wxString shown = pagetest::Shown(Field("Filter diameter"));

    pagetest::TypeAndEnter(Field("Gross flow rate"), "1000");
    ASSERT_GT(Value("filter/d", 1, 1), 2.0 * sized);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "3");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), sized);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), shown);
    EXPECT_DOUBLE_EQ(Value("filter/d.init", 1, 1), 0.0);
    EXPECT_NEAR(Value("project/wnetto"), net, 1e-9);

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), sized);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), shown);
    EXPECT_NEAR(Value("project/wnetto"), net, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, DimensioningPagesCalculateOnlyWhatAnEnterChanged)
{
    NewProject("SD", "Unchanged Enter");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    struct Case
    {
        const char* page;
        std::vector<const char*> fields; // the first one the page has
        double added;                    // to the shown value, for the changed Enter
    };
    const Case cases[] = {
        {"Plant parameter", {"project/lz"}, 1.0},
        {"Plant parameter", {"project/qbrutto"}, 2.0},
        {"Plant parameter", {"filter/ds"}, 1.0},
        {"Filter dimensioning", {"compartment/h.fb.in", "compartment/h.fb.ratio.in"}, 10.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.fields.front());
        ASSERT_NE(ChoosePage(c.page), nullptr);
        wxWindow* field = nullptr;
        for (const char* name : c.fields)
            if (!field)
                field = pagetest::FindByName(CurrentPage(), name);
        ASSERT_NE(field, nullptr);
        DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, FilterPageTakesFreeboardWithinTheCatalogueLimits)
{
    NewProject("SD", "Filter rows");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const wxString process = Text("step/process", 1);
    if (process == "GS")
    {
        // The catalogue allows freeboard ratios of 40 to 120 %: 10 % is taken as 40 %, 300 % as
        // 120 %.
        ASSERT_EQ(Field("Freeboard"), nullptr);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "10");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 40.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "300");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "40");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 40.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "120");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
    }
    else
    {
        // The catalogue allows 100 to 1000 mm above a strong-acid bed: 10 is taken as 100 and
        // 5000 as 1000.
        ASSERT_EQ(Field("Freeboard ratio"), nullptr);
        pagetest::TypeAndEnter(Field("Freeboard"), "500");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 500.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "10");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 100.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "5000");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 1000.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "500");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 500.0);
    }
    // Area of the 1200 mm filter with the wall and lining the design gave it.
    const double inner = (1200.0 - 2.0 * (Value("filter/ds", 1, 1) + Value("filter/ds.gum", 1, 1))) / 1000.0;
    EXPECT_NEAR(Number(Field("Filter area")), 0.785398 * inner * inner, 0.006);
    EXPECT_NEAR(Number(Field("Resin volume (as delivered)")), Value("compcomp/vol.deliver", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Bed depth (resin as delivered)")), Value("compcomp/sh.deliver", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Freeboard (after rounding)")), Value("compartment/h.fb", 1, 1, 1), 0.5);
    EXPECT_TRUE(Screenshot("filter-dimensioning"));
    // Each input's limits stand whole in the status bar while it has the focus.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(CurrentPage()));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    int longest = 0;
    wxWindow* widest = nullptr;
    for (VtTextCtrl* input : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
    {
        if (!input->IsEditable() || !input->IsShownOnScreen())
            continue;
        wxFocusEvent got(wxEVT_SET_FOCUS, input->GetId());
        got.SetEventObject(input);
        input->GetEventHandler()->ProcessEvent(got);
        for (int i : {0, 1})
        {
            const wxString text = bar->GetStatusText(i);
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(i, rect));
            EXPECT_GE(rect.width, bar->GetTextExtent(text).x + 8) << text;
            if (i == 1 && bar->GetTextExtent(text).x > longest)
            {
                longest = bar->GetTextExtent(text).x;
                widest = input;
            }
        }
    }
    ASSERT_NE(widest, nullptr);
    widest->SetFocus();
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("filter-dimensioning-status-bar"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, LimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("SD", "Changed limits");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ChangedLimits catalogue(DatabaseAccess::Get());

    // The plant page opened again reads the changed diameters, 500 to 1000 mm.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    auto* diameter = dynamic_cast<VtTextCtrl*>(Field("Filter diameter"));
    ASSERT_NE(diameter, nullptr);
    // The stored 1200 mm lies above the new limits: shown as stored, in the above-maximum
    // colour and flagged, and kept when another field is edited.
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Sd()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    auto* limits = dynamic_cast<DoubleValidator*>(diameter->GetValidator());
    ASSERT_NE(limits, nullptr);
    EXPECT_DOUBLE_EQ(limits->GetMinValue(), 500.0);
    EXPECT_DOUBLE_EQ(limits->GetMaxValue(), 1000.0);
    // Typed outside the new limits, a diameter is taken as the limit it passes (the design may
    // widen a narrow one for the flow).
    pagetest::TypeAndEnter(diameter, "2000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "1200");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "400");
    EXPECT_GE(Value("filter/d", 1, 1), 500.0);
    EXPECT_LT(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "800");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 800.0);
    // In US units the same limits are shown in inches: 500 mm = 19.685 in, 1000 mm = 39.370 in.
    SwitchUnits("us");
    limits = dynamic_cast<DoubleValidator*>(Field("Filter diameter")->GetValidator());
    ASSERT_NE(limits, nullptr);
    EXPECT_NEAR(limits->GetMinValue(), 19.685, 1e-3);
    EXPECT_NEAR(limits->GetMaxValue(), 39.370, 1e-3);
    SwitchUnits("iso");
    // A limit setting the catalogue lacks is named; the wall thickness is then taken as typed.
    EXPECT_NE(AllTexts(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(Field("Wall thickness"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    pagetest::TypeAndEnter(Field("Wall thickness"), "8");

    // Bed depths below the 3000 mm now required are shown in the below-minimum colour and
    // flagged, on the plant page and on the filter page.
    wxWindow* highest = Field("Max. bed depth");
    ASSERT_NE(highest, nullptr);
    ASSERT_LT(Value("compartment/sh.max", 1, 1, 1), 3000.0);
    EXPECT_EQ(highest->GetBackgroundColour(), wxColour(128, 192, 255));
    EXPECT_EQ(Sd()->FindDetail("compartment/sh.max", 1, 1, 1)->GetRangeFlag(), -1);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    wxWindow* depth = Field("Bed depth (resin as delivered)");
    ASSERT_NE(depth, nullptr);
    ASSERT_LT(Value("compcomp/sh.deliver", 1, 1, 1, 1), 3000.0);
    EXPECT_EQ(depth->GetBackgroundColour(), wxColour(128, 192, 255));
    EXPECT_EQ(Sd()->FindDetail("compcomp/sh.deliver", 1, 1, 1, 1)->GetRangeFlag(), -1);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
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

// A new softener opening its arrangement for the first time takes the catalogue's carbon dioxide
// after the decarbonator; opened again, the arrangement keeps the engineer's figure.
TEST_F(SdPages, FirstOpeningOfTheArrangementTakesTheCataloguesCarbonDioxide)
{
    NewProject("SD", "Arrangement first opening");
    EnterFeed();
    ASSERT_LT(ModuleProject()->GetHighStatus(), 2);
    const DetailData setting = Settings::GetSetting("SD", "co2nr.init", "-", "-", "-");
    ASSERT_TRUE(setting.IsOk());
    ModuleProject()->FindDetail("arrangement/ds.co2after")->SetValue(setting.GetDoubleValue() + 7.0);
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), setting.GetDoubleValue());
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization
    pagetest::SetChecked(pagetest::FindById(page, 10314), true); // decarbonator
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    pagetest::TypeAndEnter(co2, "12");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_DOUBLE_EQ(Value("arrangement/ds.co2after"), 12.0);
}

// A new softener opening its arrangement for the first time starts the later pages' messages
// afresh (message groups 1 to 5: resins, regeneration parameters, plant, filter, sequence) and
// keeps what the water analysis said; a later opening leaves every message as it stands.
TEST_F(SdPages, FirstOpeningOfTheArrangementClearsTheLaterPagesMessages)
{
    // Bits of the catalogue's messages, one per record: 0-3, 17 and 18 belong to the water
    // analysis, all the others to the pages after it.
    static constexpr long kAll = (1L << 22) - 1;
    static constexpr long kAnalysis = 0xF | (1L << 17) | (1L << 18);
    const auto setAll = [this] {
        ModuleProject()->FindDetail("project/msg.flags.1")->SetValue(kAll);
        ModuleProject()->LoadMessageFlags();
        ASSERT_EQ(ModuleProject()->GetMsgsFlags().at(0), kAll);
    };
    NewProject("SD", "Arrangement first opening messages");
    EnterFeed();
    ASSERT_LT(ModuleProject()->GetHighStatus(), 2);
    setAll();
    ASSERT_NE(WalkTo("Arrangement"), nullptr);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & ~kAnalysis, 0L) << std::hex << ModuleProject()->GetMsgsFlags().at(0);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & kAnalysis, kAnalysis);

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    setAll();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0), kAll);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A settling time typed on the sequence against the switches of the resins page: the
// progressive and cycle-rinse switches change the shape of the regeneration, so the sequence is
// set up afresh on its next opening through the plant pages; a plain switch or an entry (the
// safety factor, case -1) keeps it.

// A step switched on the arrangement page shows the arrangement's messages at once: both steps
// bring the remark on the residual conductivity, one step takes it away.
TEST_F(SdPages, StepSwitchShowsTheArrangementsMessagesAtOnce)
{
    NewProject("SD", "Arrangement messages");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    auto listed = [this](const wxString& part) { return Listed(part); };
    const wxString remark = "Residual conductivity relates to Na leakage";
    EXPECT_FALSE(listed(remark));
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization before the softening
    EXPECT_TRUE(listed(remark));
    pagetest::SetChecked(pagetest::FindById(page, 10311), false);
    EXPECT_FALSE(listed(remark));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The arrangement, plant and filter pages keep their controls' events to themselves; what the pages
// send the project window still arrives: their messages and the change of the project.
TEST_F(SdPages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    NewProject("SD", "Pages blocking their events");
    EnterFeed();
    auto listed = [this](const wxString& part) { return Listed(part); };
    for (const char* name : {"Arrangement", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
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

// A layered bed stored with one step only (a project of another version) is no layered bed: the
// page shows none, and the next change on the page stores none, so that a switch to both steps
// gives them the decarbonator after the softener as any two steps get it.
TEST_F(SdPages, LayeredBedOfOneStepIsClearedByTheNextChange)
{
    NewProject("SD", "Layered bed of one step");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // both steps
    pagetest::Idle();
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10317), false); // dealkalization only
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/ds.type"), "DG");
    Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
    Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
    page = CurrentPage();
    pagetest::SetChecked(pagetest::FindById(page, 10317), true); // both steps again
    pagetest::Idle();
    EXPECT_EQ(Text("arrangement/ds.type"), "DS");
    EXPECT_FALSE(Sd()->FindDetail("arrangement/ds.layered.bed")->GetBoolValue());
    EXPECT_TRUE(Sd()->FindDetail("arrangement/ds.use.decarbonator")->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10316))->GetValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// What the later pages were set up with stays when an entry on an earlier page only sets the
// status back: the CO2 after the decarbonator typed on the arrangement page, a price typed on the
// cost page. The settling time typed on the sequence page survives both, and a cost entry leaves
// the project's status where it was.
TEST_F(SdPages, EntriesOnTheArrangementAndCostPagesKeepWhatLaterPagesWereSetUpWith)
{
    NewProject("SD", "Decarbonator after the sequence");
    EnterFeed();
    VtPanel* arrangement = WalkTo("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10311), true); // dealkalization before the softening
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/ds.use.decarbonator")->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    const double typed = std::max(Value("stepcomp/t.set", 1, -1, -1, 1), Value("stepcomp/t.set", 2, -1, -1, 1)) + 7.0;
    pagetest::TypeAndEnter(settling, wxString::FromCDouble(typed));
    pagetest::Idle();
    // The step whose settling time the tab shows.
    const int step = Value("stepcomp/t.set", 1, -1, -1, 1) == typed ? 1 : 2;
    ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);
    for (const char* page : {"Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    const long high = Sd()->GetHighStatus();
    ASSERT_GE(high, 7);

    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    const double carbonDioxide = Value("arrangement/ds.co2after") + 0.25;
    pagetest::TypeAndEnter(co2, wxString::FromCDouble(carbonDioxide, 2));
    pagetest::Idle();
    ASSERT_NEAR(Value("arrangement/ds.co2after"), carbonDioxide, 1e-9);
    EXPECT_EQ(Sd()->GetStatus(), 2);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
    for (const char* page : {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);

    for (const char* page : {"Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    const long reached = Sd()->GetStatus();
    ASSERT_GT(reached, 7);
    auto* costs = dynamic_cast<IRXCostsPanel*>(ChoosePage("Cost calculations"));
    ASSERT_NE(costs, nullptr);
    wxWindow* price = FieldAfter(costs, "Waste water", 1);
    ASSERT_NE(price, nullptr);
    pagetest::TypeAndEnter(price, wxString::FromCDouble(Number(price) + 0.5, 2));
    pagetest::Idle();
    EXPECT_EQ(Sd()->GetStatus(), reached);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int step = 1, component = 1;
    int tried = 0;
    for (const Case& c : {Case{10430, "cycle rinse", true}, Case{10415, "progressive", true},
                          Case{10403, "neutralisation", false}, Case{10420, "dilution with treated water", false},
                          Case{10425, "backwash with treated water", false}, Case{-1, "safety factor", false}})
    {
        SCOPED_TRACE(c.what);
        NewProject("SD", c.what);
        EnterFeed();
        ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        auto* settling = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(books.front()->GetPage(1), "stepcomp/t.set"));
        ASSERT_NE(settling, nullptr);
        const double typed = Value("stepcomp/t.set", step, -1, -1, component) + 7.0;
        pagetest::TypeAndEnter(settling, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, component), typed);

        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr);
        if (c.id < 0)
        {
            const double factor = Value("compcomp/sf", 1, 1, 1, 1) + 0.1;
            pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(factor));
            pagetest::Idle();
            ASSERT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), factor, 1e-9);
        }
        else
        {
            auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(resins, c.id));
            if (!box || !box->IsEnabled()) // not every line has every switch
                continue;
            pagetest::SetChecked(box, !box->GetValue());
            pagetest::Idle();
        }
        ++tried;
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        if (c.setUpAgain)
            EXPECT_NE(Value("stepcomp/t.set", step, -1, -1, component), typed);
        else
            EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, component), typed);
    }
    EXPECT_GE(tried, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

// Enter in a sequence input as it shows calculates and shows the tabs again, but marks nothing
// and keeps the status and the highest status the project reached; a changed value marks the
// project changed and keeps the highest status.
TEST_F(SdPages, SequenceEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const long high = Sd()->GetHighStatus();
    ASSERT_GT(high, 6);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    ExpectAnUnchangedEnterOnlyCalculates(settling, *result);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
    // The page has just calculated: an Enter that changed nothing leaves no calculation pending,
    // whatever was pending before, and the window stays as it was.
    const long status = Sd()->GetStatus();
    Sd()->SetChanged(true);
    Panel()->GetMetaProject().SetIsChanged(false);
    pagetest::PressEnter(settling);
    pagetest::Idle();
    EXPECT_FALSE(Sd()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_EQ(Sd()->GetStatus(), status);
    const EnterEffect changed = EnterIn(settling, wxString::Format("%g", Number(settling) + 5.0), *result);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(changed.calculated);
    EXPECT_EQ(Sd()->GetStatus(), 6);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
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

// The choices and switches of the resins page change inputs only: each marks the window and sets
// the status back to the page's level, and the design runs with the next Enter (or the next page
// opened), not with the choice or the switch.
TEST_F(SdPages, ResinsPageSwitchesChangeInputsAndLeaveTheDesignToTheNextEnter)
{
    struct Case
    {
        int id;
        const char* what;
    };
    ASSERT_NE(OpenSample("SD"), 0);
    for (const Case& c : {Case{10401, "resin"}, Case{10415, "progressive"}, Case{10420, "dilution with treated water"},
                          Case{10425, "backwash with treated water"}, Case{10430, "cycle rinse"}})
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* control = pagetest::FindById(CurrentPage(), c.id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        auto* box = dynamic_cast<wxCheckBox*>(control);
        auto* choice = dynamic_cast<wxChoice*>(control);
        ASSERT_TRUE(box || (choice && choice->GetCount() > 1));
        // A result no design gives: a design run writes it again.
        DetailData* volume = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(volume, nullptr);
        volume->SetValue(-1.0);
        Sd()->SetStatus(5);
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
            if (box)
                pagetest::SetChecked(box, !box->GetValue());
            else
                ASSERT_TRUE(pagetest::Choose(choice, choice->GetSelection() == 0 ? 1 : 0));
        });
        EXPECT_TRUE(beyond.marked);
        EXPECT_EQ(Sd()->GetStatus(), 3);
        EXPECT_DOUBLE_EQ(volume->GetDoubleValue(), -1.0);
        // The next Enter designs.
        ASSERT_NE(Field("Safety factor"), nullptr);
        pagetest::TypeAndEnter(Field("Safety factor"), wxString::FromCDouble(Value("compcomp/sf", 1, 1, 1, 1) + 0.1));
        pagetest::Idle();
        EXPECT_GT(volume->GetDoubleValue(), 0.0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Which of the resins page's controls hand their event on to the windows around the page once
// the page has taken it: the switches of treated water for dilution and for the backwash, and a
// neutralisation switch's event reaching the page, do; the resins, the regenerants, the ways of
// giving the quantity, the progressive boxes, the cycle rinse and Enter in a first-dilution
// portion or in the hardness leakage end at the page.
TEST_F(SdPages, ResinsPageControlsHandOnTheEventsTheirHandlersPassOn)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* page = pagetest::FindById(CurrentPage(), 10401);
    while (page && !dynamic_cast<DetailPage*>(page))
        page = page->GetParent();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetParent(), nullptr);
    // What reached the page's parent, by the window that raised it.
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    for (const wxEventType kind : {wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_TEXT_ENTER})
        page->GetParent()->Bind(wxEventTypeTag<wxCommandEvent>(kind), [arrived](wxCommandEvent& e) {
            arrived->push_back(e.GetEventObject());
            e.Skip();
        });
    // A choice takes another entry and its own again; a check box is switched and switched back,
    // or set on or off; a radio button is selected; a field takes Enter with what it shows; the
    // neutralisation's event is sent to the page, on and then off.
    enum class Act { Choose, Toggle, On, Off, Select, Enter, Neutralisation };
    struct Case
    {
        int id;
        Act act;
        bool passesOn;
        bool secondStep; // absent from a plant of one step
    };
    const Case cases[] = {
        {10401, Act::Choose, false, false}, {10402, Act::Choose, false, true},
        {10410, Act::Choose, false, false}, {10411, Act::Choose, false, true},
        {10403, Act::Neutralisation, true, false},
        {10405, Act::Select, false, false}, {10406, Act::Enter, false, false}, {10404, Act::Select, false, false},
        {10415, Act::On, false, false},     {10417, Act::Enter, false, false}, {10415, Act::Off, false, false},
        {10416, Act::On, false, true},      {10418, Act::Enter, false, true},  {10416, Act::Off, false, true},
        {10420, Act::Toggle, true, false},  {10425, Act::Toggle, true, false}, {10430, Act::Toggle, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        wxWindow* control = c.act == Act::Neutralisation ? page : pagetest::FindById(page, c.id);
        if (!control && c.secondStep)
            continue;
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        arrived->clear();
        std::size_t events = 1;
        switch (c.act)
        {
        case Act::Choose: {
            auto* choice = dynamic_cast<wxChoice*>(control);
            ASSERT_NE(choice, nullptr);
            const int own = choice->GetSelection();
            ASSERT_GE(own, 0);
            if (choice->GetCount() > 1)
            {
                ASSERT_TRUE(pagetest::Choose(choice, own == 0 ? 1 : 0));
                ++events;
            }
            ASSERT_TRUE(pagetest::Choose(choice, own));
            break;
        }
        case Act::Toggle: {
            auto* box = dynamic_cast<wxCheckBox*>(control);
            ASSERT_NE(box, nullptr);
            const bool was = box->GetValue();
            pagetest::SetChecked(box, !was);
            pagetest::SetChecked(box, was);
            events = 2;
            break;
        }
        case Act::On:
        case Act::Off:
        case Act::Select:
            pagetest::SetChecked(control, c.act != Act::Off);
            break;
        case Act::Enter:
            pagetest::TypeAndEnter(control, pagetest::Shown(control));
            break;
        case Act::Neutralisation:
            for (const bool on : {true, false})
            {
                wxCommandEvent neutralisation(wxEVT_CHECKBOX, c.id);
                neutralisation.SetInt(on ? 1 : 0);
                neutralisation.SetEventObject(page);
                page->GetEventHandler()->ProcessEvent(neutralisation);
            }
            events = 2;
            break;
        }
        pagetest::Idle();
        const auto reached = static_cast<std::size_t>(std::count(arrived->begin(), arrived->end(), control));
        EXPECT_EQ(reached, c.passesOn ? events : 0u);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The resins page's shown-only fields: the end point the design gives stands in four decimals;
// the second-dilution portion and the brine's concentration as supplied drop trailing zeros, and
// a portion outside 0 to 100 % is marked.
TEST_F(SdPages, ResinsPageShownFieldsKeepTheirFormatsAndMarkWhatLiesOutside)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const wxColour below(128, 192, 255), above(255, 160, 144);
    struct Case
    {
        double portion;
        const char* portionText;
        int portionMark; // -1 below, 0 inside, 1 above
        double endPoint;
        const char* endPointText;
    };
    for (const Case& c : {Case{50.0, "50", 0, 0.02, "0.0200"}, Case{120.0, "120", 1, -0.01, "-0.0100"},
                          Case{-20.0, "-20", -1, 0.0146, "0.0146"}, Case{37.5, "37.5", 0, 1000.0, "1000.0000"}})
    {
        SCOPED_TRACE(c.portionText);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        DetailData* progressive = Sd()->FindDetail("step/progressive", 1);
        DetailData* first = Sd()->FindDetail("step/konz.a1.portion", 1);
        DetailData* second = Sd()->FindDetail("step/konz.a2.portion", 1);
        ASSERT_TRUE(progressive && first && second);
        progressive->SetValue(true);
        first->SetValue(100.0 - c.portion);
        second->SetValue(c.portion);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        // The end point is the design's: shown again as it stands after another design.
        DetailData* residual = Sd()->FindDetail("project/residual.hardness");
        ASSERT_NE(residual, nullptr);
        residual->SetValue(c.endPoint);
        CurrentPage()->TransferDetailsToWindow();
        auto* endPoint = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10458));
        ASSERT_NE(endPoint, nullptr);
        // Its four decimals stand, trailing zeros too; only an end point below 0 is marked.
        EXPECT_EQ(pagetest::Shown(endPoint), c.endPointText);
        EXPECT_EQ(endPoint->GetBackgroundColour() == below, c.endPoint < 0.0);
        EXPECT_NE(endPoint->GetBackgroundColour(), above);
        auto* portion = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion"));
        ASSERT_NE(portion, nullptr);
        EXPECT_EQ(pagetest::Shown(portion), c.portionText);
        EXPECT_EQ(portion->GetBackgroundColour() == below, c.portionMark < 0);
        EXPECT_EQ(portion->GetBackgroundColour() == above, c.portionMark > 0);
        auto* supply = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(CurrentPage(), "step/konz.d"));
        ASSERT_NE(supply, nullptr);
        // The salt's strength as supplied, 100 %, without its trailing zeros.
        EXPECT_EQ(pagetest::Shown(supply), "100");
    }
    // In US units the end point keeps its four decimals in the unit shown beside it.
    SwitchUnits("us");
    pagetest::Idle();
    auto* endPoint = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10458));
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(pagetest::Shown(endPoint),
              wxString::Format("%.4f", UnitSystemManager::FromISO("meq/l", "us", Value("project/residual.hardness"))));
    Screenshot("resins-and-regenerants-us");
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Enter in a field of the resins page designs again each time; only a changed value marks the
// project and sets its status back to the page's.
TEST_F(SdPages, ResinsPageEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    ASSERT_NE(OpenSample("SD"), 0);
    struct Case
    {
        const char* label;
        int n; // the n-th field after the label: a second step's stands after the first's
        bool twoSteps;
    };
    const Case cases[] = {
        {"Safety factor", 0, false},      {"Specific consumption", 0, false}, {"Hardness leakage", 0, false},
        {"Brine concentration", 0, false}, {"1. Dilution", 0, false},         {"Backwash water temperature", 0, false},
        {"Slow rinse", 0, false},          {"Fast rinse", 0, false},
        // Dealkalization before the softener: the fields of the second step.
        {"Safety factor", 1, true},        {"Specific consumption", 1, true}, {"Brine concentration", 0, true},
        {"1. Dilution", 2, true},          {"Slow rinse", 1, true},           {"Fast rinse", 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.label) + (c.twoSteps ? ", second step" : ""));
        if (c.twoSteps)
        {
            ASSERT_NE(ChoosePage("Arrangement"), nullptr);
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10311), true);
        }
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        ASSERT_EQ(HasStep(2), c.twoSteps);
        if (std::string(c.label) == "Hardness leakage")
        {
            // The leakage is taken only while the softener's regenerant follows from it.
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10405), true);
            pagetest::Idle();
            ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        }
        DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        wxWindow* field = FieldAfter(CurrentPage(), c.label, c.n);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->IsEnabled());
        ExpectAnUnchangedEnterOnlyCalculates(field, *result);
        const EnterEffect changed = EnterIn(field, wxString::Format("%g", Number(field) * 1.01), *result);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(changed.calculated);
        EXPECT_FALSE(changed.stored.empty());
        EXPECT_EQ(Sd()->GetStatus(), 3);
        ASSERT_NE(OpenSample("SD"), 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// After a language switch the sequence page reads as one made in the new language: the tab
// titles, the parameters, the net production with its waste water and the final water with its
// notes and the copy button's tip; the step tabs keep their own labels (not compared here).
TEST_F(SdPages, SequencePageSwitchedToGermanReadsAsOneMadeInGerman)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    struct Shown
    {
        std::vector<wxString> titles, labels, tips;
        // The step tabs' own texts, which keep the language the tab was built in.
        std::vector<wxString> stepLabels;
    };
    const auto shown = [this] {
        Shown s;
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() != 1u)
            return s;
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            wxWindow* page = books.front()->GetPage(tab);
            s.titles.push_back(books.front()->GetPageText(tab));
            const bool stepTab = page->GetId() == 10720 || page->GetId() == 10721;
            s.labels.push_back(stepTab ? wxString() : pagetest::AllLabels(page));
            if (stepTab)
                s.stepLabels.push_back(pagetest::AllLabels(page));
            wxString tips;
            for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
                if (!w->GetToolTipText().empty())
                    tips += w->GetToolTipText() + "\n";
            s.tips.push_back(tips);
        }
        return s;
    };
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const Shown english = shown();
    ASSERT_EQ(english.titles.size(), 4u);
    EXPECT_TRUE(english.labels[2].Contains("Cations\n"));
    EXPECT_TRUE(english.labels[2].Contains("Regenerants\n"));
    EXPECT_TRUE(english.labels[3].Contains("Note: \n"));
    EXPECT_EQ(english.tips[3], "Copy water analysis of final product\n");
    SwitchLanguage("de_DE");
    const Shown switched = shown();
    // As the engineer sees it at 1280 x 800, in German and in US units.
    Window()->SetSize(0, 0, 1280, 800);
    SwitchUnits("us");
    if (auto books = pagetest::FindAll<wxNotebook>(CurrentPage()); books.size() == 1u)
        for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        {
            books.front()->SetSelection(tab);
            pagetest::Idle();
            EXPECT_TRUE(Screenshot(wxString::Format("regeneration-sequence-switched-de-us-%zu", tab).ToStdString()));
        }
    SwitchUnits("iso");
    ASSERT_NE(ChoosePage(wxGetTranslation("Plant overview")), nullptr);
    ASSERT_NE(ChoosePage(wxGetTranslation("Regeneration sequence")), nullptr);
    const Shown made = shown();
    SwitchLanguage("en_GB");
    ASSERT_EQ(made.titles.size(), english.titles.size());
    EXPECT_EQ(switched.titles, made.titles);
    EXPECT_EQ(made.titles[2], "Nettoproduktion und Abwasser");
    for (size_t tab = 0; tab < made.labels.size(); ++tab)
    {
        EXPECT_EQ(switched.labels[tab], made.labels[tab]) << tab;
        EXPECT_EQ(switched.tips[tab], made.tips[tab]) << tab;
    }
    EXPECT_TRUE(made.labels[2].Contains("Kationen\n"));
    EXPECT_TRUE(made.labels[3].Contains("Hinweis: \n"));
    // The step tab reads as it was built until the page is built again in the new language.
    ASSERT_EQ(english.stepLabels.size(), 1u);
    EXPECT_EQ(switched.stepLabels, english.stepLabels);
    ASSERT_EQ(made.stepLabels.size(), 1u);
    EXPECT_TRUE(english.stepLabels[0].Contains("Backwash\n"));
    EXPECT_TRUE(english.stepLabels[0].Contains("Total waste water:\n"));
    EXPECT_TRUE(made.stepLabels[0].Contains("Abwasser gesamt:\n"));
    EXPECT_EQ(made.tips[3], "Wasseranalyse des Endprodukts kopieren\n");
    // Back in English the page reads as it did.
    EXPECT_EQ(shown().labels, english.labels);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's tabs follow the arrangement as the page is made: one step, both steps each
// on its tab, both steps of a layered bed on one tab, and the final water only for the kinds that
// have one; a page without it changes language and units as any other.
TEST_F(SdPages, SequenceTabsFollowTheArrangement)
{
    NewProject("SD", "Sequence tabs");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    const auto tabs = [this] {
        std::vector<std::pair<wxString, int>> shown;
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        if (books.size() == 1u)
            for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
                shown.emplace_back(books.front()->GetPageText(tab), books.front()->GetPage(tab)->GetId());
        return shown;
    };
    using Tabs = std::vector<std::pair<wxString, int>>;
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        Tabs expected;
        bool walk = true; // through the pages before (the arrangement page lays the kind out again)
    } cases[] = {
        {"one step", [] {},
         {{"Regeneration parameter", 10710}, {"Regeneration Softening", 10720},
          {"Net production and waste water", 10730}, {"Final water analysis", 10730}}},
        {"both steps",
         [this] {
             pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true);
             ChoosePage("Resins and regenerants");
         },
         {{"Regeneration parameter", 10710}, {"Regeneration Dealkalization", 10720},
          {"Regeneration Softening", 10721}, {"Net production and waste water", 10730},
          {"Final water analysis", 10730}}},
        {"layered bed, stored",
         [this] {
             Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
             Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
             Sd()->FindDetail("arrangement/ds.downstream.decarb")->SetValue(false);
             ASSERT_TRUE(Save());
             ASSERT_NE(Reopen(), nullptr);
         },
         {{"Regeneration parameter", 10710}, {"Regeneration sequence", 10720},
          {"Net production and waste water", 10730}, {"Final water analysis", 10730}}},
        // A kind stored in small letters is no kind with a final water.
        {"kind in small letters",
         [this] {
             ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
             Sd()->FindDetail("arrangement/ds.type")->SetValue(wxString("ds"));
         },
         {{"Regeneration parameter", 10710}, {"Regeneration sequence", 10720},
          {"Net production and waste water", 10730}},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.arrange());
        ASSERT_NE(c.walk ? WalkTo("Regeneration sequence") : ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(tabs(), c.expected);
    }
    SwitchLanguage("de_DE");
    SwitchUnits("us");
    EXPECT_EQ(tabs().back().first, "Nettoproduktion und Abwasser");
    SwitchUnits("iso");
    SwitchLanguage("en_GB");
    EXPECT_EQ(tabs().back().first, "Net production and waste water");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each step's injection velocity is held to the smallest the catalogue allows for the step's
// process, in the units shown: after a switch to US units the limit is the same velocity in the
// new unit.
TEST_F(SdPages, InjectionVelocitiesKeepTheCataloguesSmallestInEveryUnit)
{
    NewProject("SD", "Injection limits");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::SetChecked(pagetest::FindById(ChoosePage("Arrangement"), 10311), true); // both steps
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_EQ(books.size(), 1u);
    const auto smallest = [this](const char* processKey) {
        wxString process = Text(processKey);
        if (process.empty() || process == "-")
            process = "GS";
        // Every process a step can have holds its own row.
        const DetailData d = Settings::GetSetting("SD", "v.in.init", "-", "-", process.ToStdString());
        EXPECT_TRUE(d.IsOk() && d.HasMinValue()) << process;
        return d.IsOk() && d.HasMinValue() ? d.GetMinValue() : 0.0;
    };
    const struct
    {
        int tab;
        const char* process;
    } steps[] = {{1, "arrangement/ds.process.d"}, {2, "arrangement/ds.process.s"}};
    for (const char* system : {"iso", "us", "iso"})
    {
        SwitchUnits(system);
        for (const auto& s : steps)
        {
            SCOPED_TRACE(testing::Message() << system << " tab " << s.tab);
            ASSERT_EQ(books.front()->GetPage(s.tab)->GetId(), 10719 + s.tab);
            wxWindow* velocity = pagetest::FindByName(books.front()->GetPage(s.tab), "stepcomp/v.in1");
            ASSERT_NE(velocity, nullptr);
            const double iso = smallest(s.process);
            ASSERT_GT(iso, 0.0);
            EXPECT_NEAR(pagetest::MinimumOf(velocity), UnitSystemManager::FromISO("m/h", system, iso), 1e-9);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Opening the sequence page raises a lower status to the page's own and never lowers a higher
// one; how far the project was set up stays either way.
TEST_F(SdPages, OpeningTheSequencePageRaisesTheStatusToItsOwnOnly)
{
    ASSERT_NE(OpenSample("SD"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    const long high = Sd()->GetHighStatus();
    ASSERT_GT(high, 7);
    for (const auto& [before, after] : {std::pair{7L, 7L}, std::pair{3L, 6L}})
    {
        SCOPED_TRACE(before);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        Sd()->SetStatus(before);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(Sd()->GetStatus(), after);
        EXPECT_EQ(Sd()->GetHighStatus(), high);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins page's number fields take Enter only in a window with a status bar (where their
// limits are shown): without one an Enter in the safety factor stores and designs nothing, while
// the first-dilution portion and the hardness leakage take theirs through the page's handlers.
// The program's window has one, and there the safety factor is taken and designed.
TEST_F(SdPages, ResinsPageFieldsTakeEnterOnlyInAWindowWithAStatusBar)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    VtPanel* plain = PageInPlainWindow("Resins and regenerants");
    ASSERT_NE(plain, nullptr);
    DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(result, nullptr);
    const double safety = Value("compcomp/sf", 1, 1, 1, 1);
    const wxString raised = wxString::Format("%g", safety + 0.1);
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(pagetest::FindByName(plain, "compcomp/sf"), raised);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), safety);
    EXPECT_DOUBLE_EQ(result->GetDoubleValue(), -1.0);

    auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindByName(plain, "progressive1"));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10417), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 65.0);

    pagetest::SetChecked(pagetest::FindById(plain, 10405), true); // the quantity from the leakage
    wxWindow* leakage = pagetest::FindById(plain, 10406);
    ASSERT_NE(leakage, nullptr);
    ASSERT_TRUE(leakage->IsEnabled());
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(leakage, pagetest::Shown(leakage));
    pagetest::Idle();
    EXPECT_GT(result->GetDoubleValue(), 0.0);

    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    result->SetValue(-1.0);
    pagetest::TypeAndEnter(Field("Safety factor"), raised);
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), safety + 0.1, 1e-9);
    EXPECT_GT(result->GetDoubleValue(), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A value typed on the resins page without Enter is taken when the page is left for the next: a
// changed one marks the window and sets the status back to the page's, which also lets the
// backwash velocity follow the bed again; leaving the page as it shows keeps both.
TEST_F(SdPages, LeavingTheResinsPageWithAChangedValueSetsTheStatusBack)
{
    const int id = OpenSample("SD");
    ASSERT_NE(id, 0);
    for (const bool change : {false, true})
    {
        SCOPED_TRACE(change);
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        const long status = Sd()->GetStatus();
        DetailData* backwash = Sd()->FindDetail("stepcomp/v.bw.in", 1, -1, -1, 1);
        ASSERT_NE(backwash, nullptr);
        backwash->SetValue(12.0);
        Panel()->GetMetaProject().SetIsChanged(false);
        wxWindow* safety = Field("Safety factor");
        ASSERT_NE(safety, nullptr);
        const double before = Value("compcomp/sf", 1, 1, 1, 1);
        if (change)
            pagetest::Type(safety, wxString::Format("%g", before + 0.1));
        // The next page checks the resins page as it is left, and raises the status to its own.
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), change ? before + 0.1 : before, 1e-9);
        EXPECT_EQ(Panel()->IsProjectChanged(), change);
        EXPECT_EQ(Sd()->GetStatus(), change ? 4 : status);
        EXPECT_DOUBLE_EQ(backwash->GetDoubleValue(), change ? 0.0 : 12.0);
    }
    // Closing asks about the change; saved, the project opens again with it.
    const double taken = Value("compcomp/sf", 1, 1, 1, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    ASSERT_TRUE(Close(wxYES));
    ASSERT_NE(Open(id), nullptr);
    EXPECT_NEAR(Value("compcomp/sf", 1, 1, 1, 1), taken, 1e-9);
}

// A stored one-feed project marked for recalculation has its feed worked out again when the water
// analysis opens: the feed's own water is judged (an organic load raises its message), the
// design water follows the feed and the mark is cleared; unmarked, the page only shows.
TEST_F(SdPages, WaterAnalysisOpenedOnAMarkedFeedJudgesThatFeed)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    DetailData* mark = Sd()->FindDetail("arrangement/recalculate");
    ASSERT_NE(mark, nullptr);
    const wxString organic = "Non-polar organic substances";
    EXPECT_FALSE(Listed(organic));
    Sd()->FindLiquidDetail("liquid/toc", 1)->SetValue(4.0);
    Sd()->FindLiquidDetail("liquid/toc", 0)->SetValue(0.0);
    mark->SetValue(true);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_FALSE(mark->GetBoolValue());
    EXPECT_DOUBLE_EQ(Water("liquid/toc", 0), 4.0);
    EXPECT_TRUE(Listed(organic));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Enter in a first-dilution portion gives the second dilution of its step the rest and shows it;
// it takes the page's inputs but does not design (the later pages do): a changed portion marks
// the project and sets its status back to the page's, one entered as shown changes nothing, and
// text or a portion above 100 % is refused. Both steps of a dealkalization and softening line.
TEST_F(SdPages, ResinsPagePortionEnterSetsTheSecondPortionWithoutDesigning)
{
    ASSERT_NE(OpenSample("SD"), 0);
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10311), true); // dealkalization as well
    ASSERT_EQ(Text("arrangement/ds.type"), "DS");
    for (int step : {1, 2})
    {
        SCOPED_TRACE(step);
        const int other = 3 - step;
        ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        ASSERT_TRUE(HasStep(2));
        if (!Sd()->FindDetail("step/progressive", step)->GetBoolValue())
        {
            wxWindow* progressive = pagetest::FindByName(CurrentPage(), step == 1 ? "progressive1" : "progressive2");
            ASSERT_NE(progressive, nullptr);
            pagetest::SetChecked(progressive, true);
            // Another field's Enter designs the ticked box's dilutions; the later pages set the
            // status up again.
            pagetest::TypeAndEnter(Field("Safety factor"), wxString::Format("%g", Number(Field("Safety factor")) + 0.1));
            ASSERT_NO_FATAL_FAILURE(ResinsPageOfAProjectSetUpToItsLastPage());
        }
        ASSERT_TRUE(Sd()->FindDetail("step/progressive", step)->GetBoolValue());
        DetailData* result = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        wxWindow* first = pagetest::FindById(CurrentPage(), step == 1 ? 10417 : 10418);
        VtTextCtrl* second = nullptr;
        int found = 0;
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (f->GetName() == "step/konz.a2.portion" && ++found == step)
                second = f;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(first->IsEnabled());
        const double otherFirst = Value("step/konz.a1.portion", other);
        const double otherSecond = Value("step/konz.a2.portion", other);

        const EnterEffect same = EnterIn(first, wxString(), *result);
        EXPECT_FALSE(same.calculated) << "Enter as shown";
        EXPECT_FALSE(same.marked) << "Enter as shown";
        EXPECT_TRUE(same.statusKept) << "Enter as shown";
        EXPECT_TRUE(same.stored.empty()) << "Enter as shown" << same.stored;

        const EnterEffect changed = EnterIn(first, "70", *result);
        EXPECT_FALSE(changed.calculated);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_EQ(Sd()->GetStatus(), 3);
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", step), 70.0);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", step), 30.0);
        EXPECT_EQ(pagetest::Shown(second), "30");
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", other), otherFirst);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", other), otherSecond);
        // Text and a portion above 100 % are refused; the portions stay.
        for (const wxString& wrong : {wxString("abc"), wxString("150")})
        {
            const EnterEffect refused = EnterIn(first, wrong, *result);
            EXPECT_FALSE(refused.calculated) << wrong;
            EXPECT_TRUE(refused.stored.empty()) << wrong << refused.stored;
            EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", step), 70.0) << wrong;
            EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", step), 30.0) << wrong;
        }
        // The design the next page opens with takes the portions entered.
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        const double total = Value("step/rb.ges", step);
        ASSERT_GT(total, 0.0);
        EXPECT_NEAR(Value("step/rb2", step), 0.3 * total, 1e-9 * total);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

namespace
{
// The project window shows the bed-depth message with the catalogue's limit and its unit (as unit
// labels show it) in place of the limit's name: a line of two filters on a water of 6 meq/l hardness and 2.5 meq/l
// hydrogen carbonate, run for 120 h, needs a softener bed deeper than the 2500 mm allowed. A
// cycle of 10 h takes the message back.
TEST_F(SdPages, BedDepthMessageNamesTheLimitItExceeds)
{
    NewProject("SD", "Deep beds");
    EnterFeed({{"ca", "5"}, {"mg", "1"}, {"na", "1.5"}, {"cl", "4.5"}, {"so4", "0.5"}, {"hco3", "2.5"}});
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization before the softening
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    ASSERT_TRUE(HasStep(2));
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "120");
    const wxString message = "Dimensioning: The maximum permitted bed depth of 2500 [mm] is exceeded in a filter.";
    EXPECT_TRUE(Listed(message));
    EXPECT_TRUE(Screenshot("plant-parameter-bed-too-deep"));
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
    {
        EXPECT_FALSE(line.Contains("$(")) << line;
        EXPECT_FALSE(line.Contains("?!?")) << line;
    }
    // The filter page lists it too, in German as well, filled in the same way.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_TRUE(Listed(message));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Listed(wxString::FromUTF8("Betthöhe von 2500 [mm]")));
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
        EXPECT_FALSE(line.Contains("$(")) << line;
    SwitchLanguage("en_GB");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_FALSE(Listed("maximum permitted bed depth"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
} // namespace

namespace
{
// The feed's source flow is held to 0 - 999999 m3/h: a value beyond a limit is refused with a
// message naming the field's range, and the stored flow stays; one inside is taken and shown
// without trailing zeros.
TEST_F(SdPages, FeedFlowOutsideItsRangeIsRefused)
{
    NewProject("SD", "Feed flow range");
    EnterFeed();
    auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(CurrentPage());
    ASSERT_FALSE(feeds.empty());
    wxWindow* flow = feeds.front()->GetFlowField();
    pagetest::TypeAndEnter(flow, "12.50");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.5);
    EXPECT_EQ(pagetest::Shown(flow), "12.5");
    for (const char* typed : {"-5", "2000000"})
    {
        SCOPED_TRACE(typed);
        pagetest::Record().messages.clear();
        pagetest::TypeAndEnter(flow, typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.5);
        ASSERT_FALSE(pagetest::Record().messages.empty());
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("999999")) << pagetest::Record().messages.back();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
} // namespace

namespace
{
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
} // namespace

// The resins page as the engineer works it on the sample: the step holds the resin shown with the
// catalogue's setting for it, the safety factor starts at the catalogue's lowest; another resin
// marks the window; an Enter that changes nothing designs and leaves no change pending; progressive
// regeneration with a first portion of 70 % gives the second 30 %; US units and German show the
// same figures; all of it is saved and found again.
TEST_F(SdPages, ResinsPageChoicesAndEntriesSurviveUnitsLanguageAndReopen)
{
    ASSERT_NE(OpenSample("SD"), 0);
    // A resin setting the step holds from an older catalogue.
    DetailData* sr = Sd()->FindDetail("compcomp/sr", 1, 1, 1, 1);
    ASSERT_NE(sr, nullptr);
    sr->SetValue(0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto Resin = [this] {
        const DetailData* d = Sd()->FindDetail("compcomp/resin.name", 1, 1, 1, 1);
        return d ? d->GetStringValue() : wxString();
    };
    auto catalogueSr = [](const wxString& resin) {
        const DetailData d = Settings::GetSetting("SD", "sr", "-", resin.utf8_string(), "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    EXPECT_EQ(Resin(), "SAC softening gel 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening gel 1"));
    // The safety factor from the catalogue's lowest factor on.
    auto* safety = dynamic_cast<VtTextCtrl*>(Field("Safety factor"));
    ASSERT_NE(safety, nullptr);
    auto* safetyLimits = dynamic_cast<DoubleValidator*>(safety->GetValidator());
    ASSERT_NE(safetyLimits, nullptr);
    const DetailData lowest = Settings::GetSetting("SD", "sf.init", "-", "-", "-");
    ASSERT_TRUE(lowest.IsOk());
    EXPECT_DOUBLE_EQ(safetyLimits->GetMinValue(), lowest.GetMinValue());

    // Another resin: stored with its own setting, the window marked.
    Panel()->GetMetaProject().SetIsChanged(false);
    Sd()->SetChanged(false);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(CurrentPage(), 10401), "SAC softening macro 1"));
    pagetest::Idle();
    EXPECT_EQ(Resin(), "SAC softening macro 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening macro 1"));
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(Sd()->GetChanged());
    // An Enter that changes nothing designs for the new resin; nothing is left to calculate, and
    // the window stays marked for the resin.
    DetailData* volume = Sd()->FindDetail("compcomp/vol", 1, 1, 1, 1);
    ASSERT_NE(volume, nullptr);
    volume->SetValue(-1.0);
    pagetest::PressEnter(Field("Fast rinse"));
    pagetest::Idle();
    EXPECT_GT(volume->GetDoubleValue(), 0.0);
    EXPECT_FALSE(Sd()->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // Progressive regeneration: 70 % in the first dilution leaves 30 % to the second.
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10415), true);
    pagetest::Idle();
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10417), "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 70.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 30.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion")), "30");

    // US units: the salt dose in the unit shown beside it; back, the same figure.
    const double dose = Value("step/rmb", 1);
    SwitchUnits("us");
    pagetest::Idle();
    EXPECT_NEAR(Number(Field("Specific consumption")), UnitSystemManager::FromISO("g/l", "us", dose), 0.01);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive-us"));
    SwitchUnits("iso");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), dose);
    EXPECT_EQ(pagetest::Shown(Field("Specific consumption")), wxString::Format("%g", dose));
    // German: the rows in German, the figures as they were.
    SwitchLanguage("de_DE");
    for (const char* row : {"Resin", "Safety factor", "Kind of regeneration", "1. Dilution", "Fast rinse"})
    {
        EXPECT_NE(wxGetTranslation(row), wxString(row)) << row;
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(row)), nullptr) << row;
    }
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "step/konz.a2.portion")), "30");
    // The feed water block takes the width its German labels need: no unit is cut off.
    pagetest::Idle();
    auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    for (wxWindow* child : blocks.front()->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
        {
            EXPECT_LE(text->GetRect().GetRight(), blocks.front()->GetClientSize().x) << text->GetLabel();
            EXPECT_GE(text->GetSize().x, text->GetTextExtent(text->GetLabel()).x) << text->GetLabel();
        }
    EXPECT_TRUE(Screenshot("resins-and-regenerants-progressive-de"));
    SwitchLanguage("en_GB");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Kind of regeneration"), nullptr);

    // Saved and found again.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Resin(), "SAC softening macro 1");
    EXPECT_DOUBLE_EQ(Value("compcomp/sr", 1, 1, 1, 1), catalogueSr("SAC softening macro 1"));
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 70.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 30.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10401)), "SAC softening macro 1");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10415))->GetValue());
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10417)), "70");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-reopened"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The plant page designs an entered filter diameter or gross flow under the busy cursor: the
// catalogue is read while the cursor shows it, and it is back once the Enter is done.
TEST_F(SdPages, PlantPageDesignsAnEntryUnderTheBusyCursor)
{
    NewProject("SD", "Plant busy");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::Idle();
    for (wxWindow* field : {pagetest::FindById(CurrentPage(), 10505), Field("Gross flow rate")})
    {
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->GetName().utf8_string());
        const double typed = std::round(Number(field)) + 50.0;
        EXPECT_TRUE(pagetest::ReadsTheCatalogueUnderTheBusyCursor("SD", [&] {
            pagetest::TypeAndEnter(field, wxString::FromCDouble(typed));
            pagetest::Idle();
        }));
    }
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 70.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
