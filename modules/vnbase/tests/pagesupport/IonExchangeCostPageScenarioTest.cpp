// The cost page of the ion-exchange modules as an engineer works with it: opened on the sample,
// each price refused with a message that names its own row, a price typed and entered marks the
// project, is saved and is shown again after reopening, also typed in German.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/IRXChemicalCostsPanel.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/notebook.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Module {
    const char* type;
    const char* folder;
    bool keepsStatus; // a cost entry leaves the project's status where it stands
    long style;       // the page's window style, 0 where the module does not set it
    long costLevel;   // the status opening the page lifts a lower one to, 0 where not checked here
};

void PrintTo(const Module& module, std::ostream* out)
{
    *out << module.type;
}

class CostPage : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    CostPage() : PageScenario(GetParam().folder) {}

    double Value(const std::string& key)
    {
        DetailData* d = ModuleProject() ? ModuleProject()->FindDetail(key) : nullptr;
        return d ? d->GetDoubleValue() : std::nan("");
    }
    wxString Errors() const
    {
        wxString all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all << e << "\n";
        return all;
    }
    // The price fields of a tab, in the order they stand, with the name of the row each prices:
    // the text that stands before the row's quantity field.
    static std::vector<std::pair<VtTextCtrl*, wxString>> Prices(wxWindow* tab)
    {
        std::vector<std::pair<VtTextCtrl*, wxString>> prices;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab)) {
            if (!field->IsEditable() || !field->IsShownOnScreen())
                continue;
            // The row's name: the last text before the last read-only field before the price.
            wxString name;
            wxWindow* quantity = nullptr;
            for (wxWindow* w : field->GetParent()->GetChildren()) {
                if (w == field)
                    break;
                if (auto* f = dynamic_cast<VtTextCtrl*>(w); f && !f->IsEditable())
                    quantity = f;
            }
            for (wxWindow* w : field->GetParent()->GetChildren()) {
                if (w == quantity)
                    break;
                if (auto* t = dynamic_cast<wxStaticText*>(w); t && !t->GetLabel().StartsWith("["))
                    name = t->GetLabel();
            }
            prices.emplace_back(field, name);
        }
        return prices;
    }
};

TEST_P(CostPage, EachPriceIsRefusedUnderItsRowsNameAndAnEnteredOneIsSaved)
{
    SwitchLanguage("en");
    ASSERT_GT(OpenSample(GetParam().type), 0);
    // Walked through the pages as far as they open (to the last where the sample allows): the
    // costs are entered on a project set up beyond them.
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    const auto walk = [&] {
        std::size_t opened = 0;
        for (const wxString& page : PageNames()) {
            if (!ChoosePage(page))
                break;
            ++opened;
        }
        return opened;
    };
    const std::size_t opened = walk();
    const long reached = project->GetStatus(), high = project->GetHighStatus();
    // Opening the page lifts a lower status to the page's level and leaves a higher one, and
    // the highest status reached, as they are.
    if (GetParam().costLevel > 0) {
        ASSERT_GT(reached, GetParam().costLevel);
        for (const auto& [before, after] : {std::pair<long, long>{2, GetParam().costLevel}, {reached, reached}}) {
            SCOPED_TRACE(before);
            ASSERT_NE(ChoosePage(PageNames().front()), nullptr);
            project->SetStatus(before);
            ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
            EXPECT_EQ(project->GetStatus(), after);
            EXPECT_EQ(project->GetHighStatus(), high);
        }
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    pagetest::Idle();
    // The page as the module builds it: its window style, and no cost message of the module's.
    const std::vector<IRXCostsPanel*> pages = pagetest::FindAll<IRXCostsPanel>(CurrentPage());
    IRXCostsPanel* costs = pages.empty() ? dynamic_cast<IRXCostsPanel*>(CurrentPage()) : pages.front();
    ASSERT_NE(costs, nullptr);
    if (GetParam().style != 0) {
        EXPECT_EQ(costs->GetWindowStyleFlag() & (wxTAB_TRAVERSAL | wxRESIZE_BORDER), GetParam().style);
    }
    if (GetParam().keepsStatus) {
        EXPECT_TRUE(costs->GetActiveMessagesFromGroup().empty());
    }
    Panel()->GetMetaProject().SetIsChanged(false);
    const auto book = [&] {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        return books.empty() ? nullptr : books.front();
    };
    ASSERT_NE(book(), nullptr);

    // Text in a price field is refused with a message that names the field by its row and by
    // what it holds, in the language shown; nothing is taken.
    const wxString dash = wxString::FromUTF8(" \xE2\x80\x93 ");
    for (const char* language : {"en", "de"}) {
        SwitchLanguage(language);
        pagetest::Idle();
        int rows = 0;
        for (size_t tab = 0; tab < 2; ++tab) {
            book()->SetSelection(tab);
            pagetest::Idle();
            for (const auto& [field, row] : Prices(book()->GetPage(tab))) {
                SCOPED_TRACE((wxString(language) + " / " + row).utf8_string());
                ++rows;
                // "Cost" before the field (an inert resin's "Costs"), its unit after it.
                wxWindow* cost = field->GetPrevSibling();
                wxWindow* unit = field->GetNextSibling();
                ASSERT_NE(cost, nullptr);
                ASSERT_NE(unit, nullptr);
                if (std::string(language) == "de") {
                    EXPECT_EQ(cost->GetLabel(), "Kosten");
                }
                Panel()->GetMetaProject().SetIsChanged(false);
                pagetest::Record().Clear();
                pagetest::TypeAndEnter(field, "abc");
                pagetest::Idle();
                ASSERT_EQ(pagetest::Record().messages.size(), 1u);
                const wxString& message = pagetest::Record().messages[0];
                EXPECT_TRUE(message.Contains(row + dash + cost->GetLabel() + " " + unit->GetLabel() + ": ")) << message;
                EXPECT_FALSE(Panel()->IsProjectChanged());
            }
        }
        // A resin, a regenerant and the two waters at least.
        EXPECT_GE(rows, 4);
        if (std::string(language) == "de")
            for (size_t tab = 0; tab < 2; ++tab) {
                book()->SetSelection(tab);
                pagetest::Idle();
                Screenshot(tab == 0 ? "cost-calculations-capital-cost-de" : "cost-calculations-operating-cost-de");
            }
    }

    // Prices typed in German notation and entered: each reaches its cost line (in euro at the
    // project's rate), the window is marked, and the saved project shows them again.
    struct Price {
        size_t tab;
        bool last; // the tab's last price field, otherwise its first
        const char* typed;
        double value;
        const char* key;
    };
    const Price prices[] = {{0, false, "12,5", 12.5, "cost/cc.cost.resin1"},
                            {1, false, "310,25", 310.25, "cost/op.cost.regen1"},
                            {1, true, "1,75", 1.75, "cost/op.cost.wastewater"}};
    const double stored = Value("cost/currency.rate");
    const double rate = stored > 0.0 ? stored : 1.0;
    const auto fieldOf = [&](const Price& p) -> VtTextCtrl* {
        book()->SetSelection(p.tab);
        pagetest::Idle();
        const auto fields = Prices(book()->GetPage(p.tab));
        return fields.empty() ? nullptr : (p.last ? fields.back() : fields.front()).first;
    };
    for (const Price& p : prices) {
        SCOPED_TRACE(p.key);
        VtTextCtrl* field = fieldOf(p);
        ASSERT_NE(field, nullptr);
        Panel()->GetMetaProject().SetIsChanged(false);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, p.typed);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty());
        EXPECT_NEAR(Value(p.key), p.value / rate, 1e-9);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        // No price takes the project back behind the pages it has reached; the mixed bed and
        // the polisher keep the status where it stands.
        EXPECT_EQ(project->GetHighStatus(), high);
        if (GetParam().keepsStatus) {
            EXPECT_EQ(project->GetStatus(), reached);
        }
    }
    ASSERT_TRUE(Save());
    SwitchLanguage("en");
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    for (const char* language : {"en", "de"}) {
        SwitchLanguage(language);
        pagetest::Idle();
        for (const Price& p : prices) {
            SCOPED_TRACE(wxString(language) + " " + p.key);
            EXPECT_NEAR(Value(p.key), p.value / rate, 1e-9);
            VtTextCtrl* field = fieldOf(p);
            ASSERT_NE(field, nullptr);
            wxString typed = p.typed;
            if (std::string(language) == "en")
                typed.Replace(",", ".");
            EXPECT_EQ(field->GetValue(), typed);
        }
    }
    EXPECT_FALSE(Panel()->IsProjectChanged());
    // Reopened, the pages the project had reached can be chosen again.
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    EXPECT_EQ(walk(), opened);
    SwitchLanguage("en");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A price entered and not saved is asked for when the project is closed, whatever Enter that
// changes nothing was pressed on the module's other pages in between (an input field of each).
TEST_P(CostPage, AnEnterThatChangesNothingOnAnyPageKeepsTheSaveQuestion)
{
    SwitchLanguage("en");
    ASSERT_GT(OpenSample(GetParam().type), 0);
    std::vector<wxString> pages;
    for (const wxString& page : PageNames()) {
        if (!ChoosePage(page))
            break;
        pages.push_back(page);
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    const auto prices = Prices(books.front()->GetPage(0));
    ASSERT_FALSE(prices.empty());
    VtTextCtrl* price = prices.front().first;
    pagetest::TypeAndEnter(price, wxString::FromCDouble(pagetest::ShownNumber(price) + 1.0));
    pagetest::Idle();
    ASSERT_TRUE(Panel()->IsProjectChanged());
    std::vector<wxString> entered;
    for (const wxString& page : pages) {
        if (page == "Cost calculations" || !ChoosePage(page))
            continue;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->IsEditable() && field->IsThisEnabled()) {
                pagetest::PressEnter(field);
                pagetest::Idle();
                entered.push_back(page + ": " + field->GetName());
                break;
            }
        EXPECT_TRUE(Panel()->IsProjectChanged()) << page;
    }
    EXPECT_FALSE(entered.empty());
    pagetest::Record().Clear();
    ASSERT_TRUE(Close(wxNO));
    bool asked = false;
    for (const wxString& m : pagetest::Record().messages)
        asked = asked || m.Contains("unsaved changes");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Enter in a price field that still holds its value keeps the value and shows no message; a
// chemical's price field runs its panel's field update all the same, which marks the window, while
// the page's own price fields leave it unmarked (as the polisher's chemical prices do, entries of
// its cost page). A regenerant price raised and entered is costed at once: the yearly operating
// cost grows and the page shows the new figures without being opened again.
TEST_P(CostPage, AnUnchangedPriceKeepsItsValueAndARaisedRegenerantPriceIsCostedAtOnce)
{
    SwitchLanguage("en");
    ASSERT_GT(OpenSample(GetParam().type), 0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    std::vector<VtTextCtrl*> regenerantPrices;
    for (size_t tab = 0; tab < 2; ++tab) {
        book->SetSelection(tab);
        pagetest::Idle();
        for (const auto& [field, row] : Prices(book->GetPage(tab))) {
            SCOPED_TRACE(row.utf8_string());
            Panel()->GetMetaProject().SetIsChanged(false);
            pagetest::Record().Clear();
            const wxString shown = field->GetValue();
            pagetest::TypeAndEnter(field, shown);
            pagetest::Idle();
            EXPECT_TRUE(pagetest::Record().messages.empty());
            bool chemical = false;
            for (wxWindow* w = field->GetParent(); w && !chemical; w = w->GetParent())
                chemical = dynamic_cast<IRXChemicalCostsPanel*>(w) != nullptr;
            EXPECT_EQ(Panel()->IsProjectChanged(), chemical && std::string(GetParam().type) != "CP");
            EXPECT_EQ(field->GetValue(), shown);
            if (tab == 1 && row.Contains("%)"))
                regenerantPrices.push_back(field);
        }
    }
    ASSERT_FALSE(regenerantPrices.empty());

    // The figures the page shows outside the price rows: read-only fields of the page itself.
    const auto shownFigures = [&] {
        std::vector<wxString> figures;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (!field->IsEditable())
                figures.push_back(field->GetValue());
        return figures;
    };
    book->SetSelection(1);
    pagetest::Idle();
    const double annual = Value("cost/cost.oper.annual");
    const std::vector<wxString> before = shownFigures();
    Panel()->GetMetaProject().SetIsChanged(false);
    const double price = Value("cost/op.cost.regen1");
    pagetest::TypeAndEnter(regenerantPrices.front(), wxString::Format("%.2f", price * 2.0 + 500.0));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_GT(Value("cost/cost.oper.annual"), annual);
    EXPECT_NE(shownFigures(), before);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A language switch while the page is shown changes its texts only: the chemical lines the
// project holds keep their names, amounts and prices as the page and the cost calculation wrote
// them (the polisher's calculation writes its own yearly amounts over those the page collects).
TEST_P(CostPage, ALanguageSwitchLeavesTheChemicalLinesTheProjectHoldsAsTheyAre)
{
    SwitchLanguage("en_GB");
    ASSERT_GT(OpenSample(GetParam().type), 0);
    // The page by its place in the tree, which names it in the language shown.
    const std::vector<wxString> english = PageNames();
    const auto at = std::find(english.begin(), english.end(), wxString("Cost calculations"));
    ASSERT_NE(at, english.end());
    const std::size_t costPage = static_cast<std::size_t>(at - english.begin());
    const auto held = [&] {
        std::vector<std::string> lines;
        for (const char* kind : {"regen", "cond"})
            for (int k = 1; k <= 6; ++k)
                for (const char* what : {"name", "amount", "cost"})
                    if (DetailData* d =
                            ModuleProject()->FindDetail(wxString::Format("cost/op.%s.%s%d", what, kind, k)))
                        lines.push_back(wxString::Format("%s.%s%d = %s", what, kind, k,
                                                         std::string(what) == "name"
                                                             ? d->GetStringValue()
                                                             : wxString::FromCDouble(d->GetDoubleValue()))
                                            .utf8_string());
        return lines;
    };
    for (const auto& [from, to] : {std::pair{"en_GB", "de_DE"}, std::pair{"de_DE", "en_GB"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        SwitchLanguage(from);
        ASSERT_NE(ChoosePage(PageNames().front()), nullptr);
        ASSERT_NE(ChoosePage(PageNames()[costPage]), nullptr) << Errors();
        pagetest::Idle();
        const std::vector<std::string> before = held();
        ASSERT_FALSE(before.empty());
        SwitchLanguage(to);
        pagetest::Idle();
        EXPECT_EQ(held(), before);
    }
    SwitchLanguage("en");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

INSTANTIATE_TEST_SUITE_P(Modules, CostPage,
                         ::testing::Values(Module{"MB", "vnmod_mb", true, wxTAB_TRAVERSAL | wxRESIZE_BORDER, 6},
                                           Module{"CP", "vnmod_cp", true, wxTAB_TRAVERSAL, 5},
                                           Module{"SD", "vnmod_sd", false, 0, 0},
                                           Module{"VEC", "vnmod_vec", false, 0, 0}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
