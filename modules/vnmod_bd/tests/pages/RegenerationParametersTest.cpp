// The basic design's regeneration parameters, shown read only on the sequence page: each row's
// label, unit and value follow the language and unit system, and the chemical's name follows
// the project.
#include "FeedEntry.h"

#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"

#include <vngui/controls/VtPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/window.h>

#include <iterator>
#include <vector>

namespace
{

class BdRegenerationParameters : public pagetest::PageScenario
{
protected:
    BdRegenerationParameters() : PageScenario("vnmod_bd") {}

    wxWindow* Field(const char* detail) const { return bdpage::FieldOf(CurrentPage(), detail); }
    DetailData* Step(const char* key) const { return ModuleProject()->FindDetail(key, 1); }
};

// The sequence page's notebook and its list of used media, a shared sub-panel, are windows without
// a name, as the page and its other sub-panels.
TEST_F(BdRegenerationParameters, NotebookAndUsedMediumsListHaveNoName)
{
    NewProject("BD", "Used mediums");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto mediums = pagetest::FindAll<VTRegenerationMediumsSubpanel>(CurrentPage());
    ASSERT_EQ(mediums.size(), 1u);
    EXPECT_EQ(mediums[0]->GetName(), wxString());
    const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
    ASSERT_EQ(notebooks.size(), 1u);
    EXPECT_EQ(notebooks[0]->GetName(), wxString()) << "the page's notebook";
}

TEST_F(BdRegenerationParameters, RowsFollowLanguageUnitsAndTheProject)
{
    NewProject("BD", "Regeneration parameters");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
    ASSERT_TRUE(Step("step/use.regeneration")->GetBoolValue());
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
    ASSERT_EQ(notebooks.size(), 1u);
    wxNotebook* notebook = notebooks[0];
    notebook->SetSelection(0);
    pagetest::Idle();

    // Every label of the rows translates itself; the chemical's name is a bound field.
    wxWindow* parameters = notebook->GetPage(0);
    int labels = 0;
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(parameters))
        if (!text->GetLabel().empty() && !text->GetLabel().StartsWith("["))
        {
            ++labels;
            EXPECT_NE(dynamic_cast<VtStaticText*>(text), nullptr) << text->GetLabel();
        }
    EXPECT_GE(labels, 7);
    auto* regenerant = dynamic_cast<VtTextCtrl*>(Field("step/rm"));
    ASSERT_NE(regenerant, nullptr);
    EXPECT_EQ(regenerant->GetValue(), Step("step/rm")->GetStringValue());
    EXPECT_NE(dynamic_cast<VtStaticText*>(pagetest::FindByLabel(parameters, "Regenerant")), nullptr);

    SwitchLanguage("de_DE");
    EXPECT_NE(dynamic_cast<VtStaticText*>(pagetest::FindByLabel(parameters, "Regeneriermittel")), nullptr);
    SwitchLanguage("en_GB");
    EXPECT_NE(dynamic_cast<VtStaticText*>(pagetest::FindByLabel(parameters, "Regenerant")), nullptr);

    // The amount in pounds under US units, in kilograms again after.
    wxWindow* amount = Field("step/reg.rb");
    ASSERT_NE(amount, nullptr);
    const double kg = Step("step/reg.rb")->GetDoubleValue();
    ASSERT_GT(kg, 0.0);
    SwitchUnits("us");
    EXPECT_NEAR(pagetest::ShownNumber(amount), kg * 2.2046226218, 1e-4 * kg * 2.2);
    EXPECT_TRUE(pagetest::FindByLabel(parameters, "[lb]") != nullptr);
    SwitchUnits("iso");
    EXPECT_NEAR(pagetest::ShownNumber(amount), kg, 1e-4 * kg);
    EXPECT_TRUE(pagetest::FindByLabel(parameters, "[kg]") != nullptr);

    // The name the project holds is shown at the next transfer.
    const wxString other = Step("step/rm")->GetStringValue() == "NaCl" ? "HCl" : "NaCl";
    Step("step/rm")->SetValue(other);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_EQ(pagetest::Shown(Field("step/rm")), other);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sequence page's tabs and the read-only parameters follow what the plant uses and how the
// feed is given: no parameter tab without regeneration or conditioning; the conditioning alone
// has its seven rows; the full input has the regenerant's rows and a block of four rows per
// dilution (each titled only where there are several, each bound to its own dilution's
// details); the organics input has one block with the mixed concentration as text with the unit
// "-"; a feed input mode of neither kind takes the full input.
TEST_F(BdRegenerationParameters, TabsAndRowsFollowTheUseFlagsDilutionsAndInputMode)
{
    NewProject("BD", "Parameter rows");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
    // An organic load to design for when the feed is given by it.
    ModuleProject()->FindDetail("feedcomposition/organics.value")->SetValue(4.0);
    struct Case
    {
        const char* name;
        const char* mode;
        bool regeneration, conditioning;
        long dilutions;
        std::vector<const char*> boxes;    // the parameter tab's sections; none: no such tab
        std::vector<const char*> shown;    // fields and labels on the parameter tab
        std::vector<const char*> notShown;
        const char* unitOfMixed = nullptr; // the unit beside the mixed concentration
    };
    const std::vector<Case> cases = {
        {"neither", "INPUT_FULL", false, false, 1, {}, {}, {}},
        {"conditioning alone", "INPUT_FULL", false, true, 1, {"Conditioning"},
         {"step/cond.chemical", "step/cond.consumption", "step/cond.konz.d", "step/cond.konz.a", "step/cond.rb",
          "step/vol.cond.d", "step/vol.cond.a"},
         {"step/rm", "step/konz.a"}},
        {"one dilution", "INPUT_FULL", true, false, 1, {"Regeneration"},
         {"step/rm", "step/rmb", "step/konz.d", "step/konz.a", "step/reg.rb", "step/vol.reg.d", "step/vol.reg.a"},
         {"1. Dilution", "step/konz.a2", "step/cond.chemical"}},
        {"three dilutions", "INPUT_FULL", true, false, 3, {"Regeneration"},
         {"1. Dilution", "2. Dilution", "3. Dilution", "step/konz.a", "step/konz.a2", "step/konz.a3", "step/reg.rb3",
          "step/vol.reg.d3", "step/vol.reg.a3"},
         {}},
        {"no dilution", "INPUT_FULL", true, false, 0, {"Regeneration"}, {}, {"step/rm", "step/konz.d", "step/konz.a"}},
        {"organics", "INPUT_ORGANICS", true, false, 2, {"Regeneration"},
         {"step/rm", "step/rmb", "step/mixedregconc", "step/reg.rb", "step/vol.reg.a"},
         {"step/konz.d", "step/konz.a", "step/vol.reg.d", "2. Dilution", "step/reg.rb2"}, "[-]"},
        {"unknown mode", "NO SUCH MODE", true, false, 1, {"Regeneration"}, {"step/konz.d", "step/vol.reg.d"},
         {"step/mixedregconc"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set while another page is shown: the sequence page is built anew when chosen.
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        ModuleProject()->FindDetail("project/feed.input.mode")->SetValue(wxString(c.mode));
        Step("step/use.regeneration")->SetValue(c.regeneration);
        Step("step/use.conditioning")->SetValue(c.conditioning);
        Step("step/regen.dilution.count")->SetValue(c.dilutions);
        // The plant page, built again, offers the regenerants of the feed's input mode.
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
        ASSERT_EQ(notebooks.size(), 1u);
        wxNotebook* notebook = notebooks[0];
        std::vector<wxString> tabs;
        for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
            tabs.push_back(notebook->GetPageText(i));
        std::vector<wxString> expectedTabs = {"Regeneration sequence", "Used mediums"};
        if (!c.boxes.empty())
            expectedTabs.insert(expectedTabs.begin(), "Regeneration parameter");
        EXPECT_EQ(tabs, expectedTabs);
        if (c.boxes.empty())
            continue;
        wxWindow* parameters = notebook->GetPage(0);
        std::vector<wxString> boxes;
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(parameters))
            boxes.push_back(box->GetLabel());
        EXPECT_EQ(boxes, std::vector<wxString>(c.boxes.begin(), c.boxes.end()));
        const auto present = [&](const char* what) {
            return bdpage::FieldOf(parameters, what) != nullptr || pagetest::FindByLabel(parameters, what) != nullptr;
        };
        for (const char* what : c.shown)
            EXPECT_TRUE(present(what)) << what;
        for (const char* what : c.notShown)
            EXPECT_FALSE(present(what)) << what;
        if (c.unitOfMixed)
        {
            auto* mixed = bdpage::FieldOf(parameters, "step/mixedregconc");
            ASSERT_NE(mixed, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(mixed->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            wxWindow* unit = nullptr;
            const auto& cells = grid->GetChildren();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                if ((*it)->GetWindow() == mixed && it != cells.begin())
                    unit = (*std::prev(it))->GetWindow();
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->GetLabel(), c.unitOfMixed);
        }
        for (const wxString& error : pagetest::Record().handlerErrors)
            ADD_FAILURE() << error;
        pagetest::Record().Clear();
    }
}

} // namespace

// The title above each dilution's rows follows a language switch as the row labels do: made in
// English, it reads German after the switch and English again after the switch back.
TEST_F(BdRegenerationParameters, DilutionTitlesFollowTheLanguage)
{
    NewProject("BD", "Dilution titles");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
    Step("step/use.regeneration")->SetValue(true);
    Step("step/regen.dilution.count")->SetValue(3L);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
    ASSERT_EQ(notebooks.size(), 1u);
    wxWindow* parameters = notebooks[0]->GetPage(0);
    struct Case
    {
        const char* language;
        const char* first;
        const char* third;
        const char* other; // the other language's title, shown nowhere
    };
    for (const Case& c : {Case{"en_GB", "1. Dilution", "3. Dilution", "1. Verdünnung"},
                          Case{"de_DE", "1. Verdünnung", "3. Verdünnung", "1. Dilution"},
                          Case{"en_GB", "1. Dilution", "3. Dilution", "1. Verdünnung"}})
    {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        EXPECT_NE(pagetest::FindByLabel(parameters, wxString::FromUTF8(c.first)), nullptr);
        EXPECT_NE(pagetest::FindByLabel(parameters, wxString::FromUTF8(c.third)), nullptr);
        EXPECT_EQ(pagetest::FindByLabel(parameters, wxString::FromUTF8(c.other)), nullptr);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A figure outside what the read-only fields show is shown as the nearer limit: above 999999 as
// 999999, below 0 as 0; one inside stays as it is. The project keeps what it holds.
TEST_F(BdRegenerationParameters, FiguresOutsideTheShownRangeAreShownAsTheLimit)
{
    NewProject("BD", "Shown range");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
    Step("step/use.conditioning")->SetValue(true);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    pagetest::Idle();
    struct Case
    {
        const char* detail;
        double held, shown;
    };
    const Case cases[] = {{"step/reg.rb", 1234567.0, 999999.0},
                          {"step/vol.reg.a", -5.0, 0.0},
                          {"step/cond.rb", 999999.0, 999999.0},
                          {"step/vol.cond.a", 12.5, 12.5}};
    for (const Case& c : cases)
        Step(c.detail)->SetValue(c.held);
    // The next showing of the page's figures, without a calculation in between.
    SwitchUnits("us");
    SwitchUnits("iso");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.detail);
        wxWindow* field = Field(c.detail);
        ASSERT_NE(field, nullptr);
        EXPECT_NEAR(pagetest::ShownNumber(field), c.shown, 1e-9);
        EXPECT_EQ(Step(c.detail)->GetDoubleValue(), c.held);
    }
    // The limit is the shown figure's: 500000 kg fit, but not as pounds.
    Step("step/reg.rb")->SetValue(500000.0);
    SwitchUnits("us");
    EXPECT_NEAR(pagetest::ShownNumber(Field("step/reg.rb")), 999999.0, 1e-9);
    SwitchUnits("iso");
    EXPECT_NEAR(pagetest::ShownNumber(Field("step/reg.rb")), 500000.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
