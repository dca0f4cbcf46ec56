// The basic design's regeneration parameters, shown read only on the sequence page: each row's
// label, unit and value follow the language and unit system, and the chemical's name follows
// the project.
#include "FeedEntry.h"

#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/notebook.h>
#include <wx/window.h>

namespace
{

class BdRegenerationParameters : public pagetest::PageScenario
{
protected:
    BdRegenerationParameters() : PageScenario("vnmod_bd") {}

    wxWindow* Field(const char* detail) const { return pagetest::FindByName(CurrentPage(), detail); }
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

} // namespace
