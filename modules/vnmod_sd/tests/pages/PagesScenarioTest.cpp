// The softening pages in a real project window, driven through their controls: a softener and a
// dealkalizer designed from a new project, unit system and language switches, wrong input,
// save and reopen, screenshots of every page, and the softened water handed to a following
// reverse-osmosis step.
#include <pagesupport/PageScenario.h>

#include <vnproject/Project.h>

#include <vnbase/MetaProjectPanel.h>
#include <vngui/CommentEntryDialog.h>
#include <vngui/IRXCostsPanel.h>
#include <vngui/WaterClipboard.h>
#include <vngui/VtPanel.h>
#include <vngui/VtTextCtrl.h>
#include <vngui/WaterAnalysisPanel.h>
#include <vngui/Events.h>

#include <vnbase/ModuleCombineWidget.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vnbase/UiHooks.h>

#include <wx/dialog.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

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
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        const std::pair<const char*, const char*> ions[] = {{"ca", "2"}, {"mg", "1"},   {"na", "1"},
                                                            {"cl", "1"}, {"so4", "0.5"}, {"hco3", "2.5"}};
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
        }
        return page;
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    EXPECT_NEAR(Value("project/wbrutto"), 160.0, 1e-9);
    // Calculated: a net flow a little below the gross flow, shown on the page.
    // Own water is only what treated water the regeneration takes: none by default.
    const double net = Number(Field("Net flow"));
    EXPECT_GT(net, 15.0);
    EXPECT_LE(net, 20.0);
    EXPECT_LT(Value("project/residual.hardness"), 0.05);

    // Wrong input: text is refused, a negative flow becomes the smallest flow allowed.
    pagetest::TypeAndEnter(Field("Gross flow"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);
    pagetest::TypeAndEnter(Field("Gross flow"), "-5");
    EXPECT_GT(Value("project/qbrutto"), 0.0);
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);

    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_GT(Number(Field("Filter diameter")), 500.0);
    EXPECT_GT(Number(Field("Resin volume")), 100.0);

    // A higher salt dose lowers the leakage and raises the salt per regeneration.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double salt = Value("step/rb.ges", 1);
    pagetest::TypeAndEnter(Field("Regeneration level"), "150");
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 150.0);
    EXPECT_GT(Value("step/rb.ges", 1), salt);
    EXPECT_GT(Number(Field("Regenerant per regeneration")), salt);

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
    EXPECT_GT(Number(pagetest::FieldAfterLabel(CurrentPage(), "Regeneration time")), 30.0); // minutes

    // Units: US and back; values shown follow, nothing drifts.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    SwitchUnits("us");
    const double usFlow = Number(Field("Gross flow"));
    EXPECT_NEAR(usFlow, 20.0 * 4.402868, 0.05); // gpm
    EXPECT_TRUE(Screenshot("plant-parameter-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Gross flow")), 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20.0);

    // Language: German and back; the labels follow, the values stay.
    SwitchLanguage("de_DE");
    EXPECT_NE(Field("Bruttodurchfluss"), nullptr); // the labels follow the language
    EXPECT_NEAR(Number(Field("Bruttodurchfluss")), 20.0, 1e-9);
    // The page shown while the language changes writes its numbers the new way too.
    EXPECT_EQ(pagetest::Shown(Field("Nettodurchfluss")), "20,00");
    EXPECT_TRUE(Screenshot("plant-parameter-de"));
    SwitchLanguage("en_GB");
    ASSERT_NE(Field("Gross flow"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow")), 20.0, 1e-9);
    EXPECT_EQ(pagetest::Shown(Field("Net flow")), "20.00");

    EXPECT_NEAR(Value("project/vol.waste.all"), waste, 1e-9);
    const double volume = Value("compcomp/vol", 1, 1, 1, 1);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(Sd(), nullptr);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 150.0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_NEAR(Number(Field("Gross flow")), 20.0, 1e-9);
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");

    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization as well
    EXPECT_EQ(Text("arrangement/ds.type"), "DS");
    EXPECT_TRUE(HasStep(2));
    // Both steps: weak acid for the carbonate hardness, salt for the rest.
    for (const wxString& label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                  "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf(label) + "-two-steps")) << label;
    }
    EXPECT_EQ(Text("step/rm", 1), "HCl");
    EXPECT_EQ(Text("step/rm", 2), "NaCl");
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(Value("compcomp/vol", 2, 1, 1, 1), 0.0);
    EXPECT_LT(Water("liquid/ca.meql", 20) + Water("liquid/mg.meql", 20), 0.05);
    page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10317), false); // no softening
    EXPECT_EQ(Text("arrangement/ds.type"), "DG");
    EXPECT_FALSE(HasStep(2));
    EXPECT_EQ(Text("step/rm", 1), "HCl");
    EXPECT_TRUE(Screenshot("arrangement-dealkalization"));

    // Hydrogen carbonate down to what the weak-acid resin leaves.
    EXPECT_NEAR(Water("liquid/hco3.meql", 20), 0.3, 0.05);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);
    // The pages after the arrangement, in their order, for the one weak-acid step.
    for (const wxString& label : {"Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                  "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(label), nullptr) << label;
        EXPECT_TRUE(Screenshot(pagetest::FileNameOf(label) + "-dealkalization")) << label;
    }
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

    pagetest::TypeAndEnter(pagetest::FindById(first, 12122), "Well 3, north field");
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

    // The first well's water into a second feed; the second feed keeps its own flow.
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
    EXPECT_NEAR(Water("liquid/flow.rate", 2), 7.0, 1e-9);
    EXPECT_TRUE(Screenshot("water-analysis-sample-details"));

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    first = feedFrame(1);
    second = feedFrame(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue(), code);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(first, 12122)), "Well 3, north field");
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    WaterClipboard::Clear();
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(CurrentPage(), 10790));
    ASSERT_TRUE(WaterClipboard::LiquidAvailable());
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Water analysis of final product copied"));
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/balance.ph", 20)->GetBoolValue());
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
        pagetest::TypeAndEnter(Field("Gross flow"), "18");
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
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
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
    auto listed = [this](const wxString& part) {
        pagetest::Idle();
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains(part))
                return true;
        return false;
    };
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Progressive regeneration: 60 % of the salt in the first injection leaves 40 % for the
    // second, at its own concentration.
    wxWindow* progressive = pagetest::FindByLabel(CurrentPage(), "Progressive");
    ASSERT_NE(progressive, nullptr);
    pagetest::SetChecked(progressive, true);
    EXPECT_TRUE(Sd()->FindDetail("step/progressive", 1)->GetBoolValue());
    ASSERT_TRUE(Field("Portion of the first injection")->IsEnabled());
    pagetest::TypeAndEnter(Field("Portion of the first injection"), "60");
    pagetest::TypeAndEnter(Field("Second injection concentration"), "15");
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), 60.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 40.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 15.0);
    const double total = Value("step/rb.ges", 1);
    ASSERT_GT(total, 0.0);
    EXPECT_NEAR(Value("step/rb1", 1), 0.6 * total, 1e-9 * total);
    EXPECT_NEAR(Value("step/rb2", 1), 0.4 * total, 1e-9 * total);

    // Raw water for dilution and rinsing raises its hint on this page; treated water clears it.
    const wxString hint = "Using raw water for dilution and rinsing";
    wxWindow* treated = pagetest::FindByLabel(CurrentPage(), "Dilution and rinsing with treated water");
    ASSERT_NE(treated, nullptr);
    pagetest::SetChecked(treated, false);
    EXPECT_FALSE(Sd()->FindDetail("step/dilution.treated", 1)->GetBoolValue());
    EXPECT_TRUE(listed(hint));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-raw-dilution-water"));
    pagetest::SetChecked(treated, true);
    EXPECT_FALSE(listed(hint));

    // The cycle rinse changes the fast rinse to its default for the new way ("bv.fast.cycle.init"
    // 2 BV with, "bv.fast.init" 4 BV without); a fast rinse entered afterwards stays.
    wxWindow* cycle = pagetest::FindByLabel(CurrentPage(), "Cycle rinse");
    ASSERT_NE(cycle, nullptr);
    pagetest::TypeAndEnter(Field("Fast rinse"), "6");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 6.0);
    pagetest::SetChecked(cycle, true);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 2.0);
    EXPECT_DOUBLE_EQ(Number(Field("Fast rinse")), 2.0);
    pagetest::TypeAndEnter(Field("Fast rinse"), "3");
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 3.0);
    pagetest::SetChecked(cycle, false);
    EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), 4.0);

    // The sequence with its two injections.
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    for (size_t tab = 0; tab < books.front()->GetPageCount(); ++tab)
        if (books.front()->GetPageText(tab) == "Regeneration steps")
            books.front()->SetSelection(tab);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
}

TEST_F(SdPages, OperatingCapacityByModelOrEnteredByHand)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow"), "20");
    pagetest::TypeAndEnter(Field("Run time"), "8");
    // The catalogue's model at 120 g/l salt and 15 degC: 1.45 (1 - exp(-120/95)) = 1.0399 eq/l.
    const double model = 1.45 * (1.0 - std::exp(-120.0 / 95.0));
    ASSERT_FALSE(Field("Operating capacity given")->IsEnabled());
    pagetest::TypeAndEnter(Field("Safety factor"), "1.25");
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.25);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model / 1.25, 1e-3);

    // Manual input: the safety factor no longer applies (1), the capacity entered is used as it is.
    wxWindow* manual = pagetest::FindByLabel(CurrentPage(), "Manual input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    ASSERT_TRUE(Field("Operating capacity given")->IsEnabled());
    EXPECT_FALSE(Field("Safety factor")->IsEnabled());
    pagetest::TypeAndEnter(Field("Operating capacity given"), "0.8");
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.8);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk", 1, 1, 1, 1), 0.8);
    EXPECT_NEAR(Number(Field("Operating capacity used")), 0.8, 1e-9);
    EXPECT_TRUE(Screenshot("plant-parameter-manual-capacity"));

    // Back to the model: the entered capacity is forgotten.
    pagetest::SetChecked(manual, false);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model, 1e-3);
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

} // namespace
