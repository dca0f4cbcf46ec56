// The feed of a basic design composed from the user's compounds on the feed page, driven
// through its controls: two compounds made in the compound editor (a formula that cannot be
// read is refused), added to the feed, concentrations typed in the grids (text that is no
// number is refused), saved, reopened unchanged, and the library exported to a compound library
// file and imported back.
#include "FeedEntry.h"

#include <pagesupport/PageScenario.h>

#include <vnproject/Project.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/feed/CompoundEditorDialog.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/FeedMediumBox.h>
#include <vngui/feed/OrganicsInputPanel.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtPanel.h>

#include <vndb/ProjectDatabase.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicdlg.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

namespace
{

class BdFeedComposition : public pagetest::PageScenario
{
protected:
    // The user's compound library as the test found it: the tests empty it and fill it with
    // compounds of their own, and the tests run after them in the same process look for the
    // starter library's compounds in it.
    BdFeedComposition() : PageScenario("vnmod_bd"), m_library(ProjectDatabase::GetCompounds()) {}
    void TearDown() override
    {
        SwitchLanguage("en_GB");
        PageScenario::TearDown();
        RestoreLibrary(m_library);
    }
    static void RestoreLibrary(const std::vector<DBObjects::Compound>& library)
    {
        for (const auto& c : ProjectDatabase::GetCompounds())
            ProjectDatabase::DeleteCompound(c.rowid);
        for (const auto& c : library)
            ProjectDatabase::InsertOrReplaceCompound(c);
    }

    FeedCompositionPanel* Composition() const
    {
        const auto all = pagetest::FindAll<FeedCompositionPanel>(CurrentPage());
        return all.empty() ? nullptr : all.front();
    }
    double Value(const char* key) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key);
        return d ? d->GetDoubleValue() : NAN;
    }

    // "New" in the compound list, the editor filled in as the user does.
    void MakeCompound(const wxString& name, const wxString& formula, const wxString& valency)
    {
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto* editor = dynamic_cast<CompoundEditorDialog*>(&dialog);
            if (!editor)
                return wxID_CANCEL;
            pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_NAME), name);
            pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_FORMULA), formula);
            pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_VALENCY), valency);
            pagetest::Idle();
            pagetest::Click(pagetest::FindById(editor, CompoundEditorPanel::ID_SAVE));
            pagetest::Idle();
            return wxID_CANCEL;
        });
        pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_NEW));
        pagetest::Idle();
        pagetest::OnModalDialogs({});
    }

    void AddToFeed(const wxString& name) { bdfeed::AddToFeed(Composition(), name); }

    const std::vector<DBObjects::Compound> m_library;
    static void EditCell(wxGrid* grid, int row, int col, const wxString& text) { bdfeed::EditCell(grid, row, col, text); }
};

TEST_F(BdFeedComposition, UserCompoundsAreComposedSavedReloadedAndTravelThroughALibraryFile)
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    NewProject("BD", "Composed feed");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    pagetest::Record().Clear();

    // A formula that cannot be read is refused with a message; the compound keeps its formula.
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CompoundEditorDialog*>(&dialog);
        if (!editor)
            return wxID_CANCEL;
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_NAME), "Calcium chloride");
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_FORMULA), "CaCl2");
        pagetest::Idle();
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_FORMULA), "Qx2");
        pagetest::Idle();
        EXPECT_EQ(pagetest::Shown(pagetest::FindById(editor, CompoundEditorPanel::ID_FORMULA)), "CaCl2");
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_VALENCY), "2");
        pagetest::Idle();
        // The molar weight follows the formula.
        double molarWeight = 0.0;
        pagetest::Shown(pagetest::FindById(editor, CompoundEditorPanel::ID_MOLWEIGHT)).ToCDouble(&molarWeight);
        EXPECT_NEAR(molarWeight, 110.98, 0.05);
        EXPECT_TRUE(Screenshot(editor, "compound-editor"));
        pagetest::Click(pagetest::FindById(editor, CompoundEditorPanel::ID_SAVE));
        pagetest::Idle();
        return wxID_CANCEL;
    });
    pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_NEW));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    bool refused = false;
    for (const wxString& m : pagetest::Record().messages)
        refused = refused || m.Contains("Qx2");
    EXPECT_TRUE(refused) << "no message about the formula";

    MakeCompound("Sodium sulphate", "Na2SO4", "2");
    ASSERT_EQ(ProjectDatabase::GetCompounds().size(), 2u);
    // After a new compound the list shows the compounds of its base element.
    EXPECT_EQ(Composition()->GetSelectedElement(), "Na");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(Composition(), "element filter"), 0));
    pagetest::Idle();
    EXPECT_EQ(Composition()->GetCompoundList()->GetItemCount(), 2);

    AddToFeed("Calcium chloride");
    AddToFeed("Sodium sulphate");
    wxGrid* feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 2);

    // 111 mg/l of CaCl2 is 2 meq/l; 1.5 meq/l of Na2SO4 is 106.5 mg/l.
    EditCell(feed, 0, 5, "111");
    EditCell(feed, 1, 7, "1.5");
    EXPECT_NEAR(Value("feedcomposition/conc.meql"), 111.0 / 110.98 * 2.0 + 1.5, 1e-3);
    EXPECT_NEAR(Value("feedcomposition/conc.mgl"), 111.0 + 1.5 / 2.0 * 142.04, 0.05);

    // Text that is no number, and a negative number, are refused with a message.
    for (const char* bad : {"abc", "-1"})
    {
        pagetest::Record().Clear();
        EditCell(feed, 0, 5, bad);
        EXPECT_EQ(feed->GetCellValue(0, 5), "111") << bad;
        EXPECT_FALSE(pagetest::Record().messages.empty()) << bad;
    }
    EXPECT_NEAR(Value("feedcomposition/conc.mgl"), 111.0 + 1.5 / 2.0 * 142.04, 0.05);

    // The effluent of the first compound, limited to its feed.
    pagetest::SetChecked(pagetest::FindById(Composition(), FeedCompositionPanel::ID_USE_EFFLUENT), true);
    pagetest::Idle();
    EditCell(Composition()->GetEffluentGrid(), 0, 7, "0.2");
    EXPECT_NEAR(Value("feedcomposition/conc.effluent.meql"), 0.2, 1e-9);
    EditCell(Composition()->GetEffluentGrid(), 0, 7, "50");
    EXPECT_NEAR(Value("feedcomposition/conc.effluent.meql"), 111.0 / 110.98 * 2.0, 1e-3);
    EditCell(Composition()->GetEffluentGrid(), 0, 7, "0.2");
    EXPECT_TRUE(Screenshot("feed-composition"));
    // The grids and totals below the compound list.
    Composition()->Scroll(0, 10000);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("feed-composition-grids"));
    Composition()->Scroll(0, 0);

    std::vector<std::vector<wxString>> shown;
    for (int r = 0; r < feed->GetNumberRows(); ++r)
    {
        shown.emplace_back();
        for (int c = 0; c < 12; ++c)
            shown.back().push_back(feed->GetCellValue(r, c));
    }
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::Idle();
    feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(feed->GetCellValue(r, c), shown[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
    EXPECT_TRUE(Composition()->GetData().useEffluent);
    EXPECT_NEAR(Value("feedcomposition/conc.effluent.meql"), 0.2, 1e-9);
    EXPECT_EQ(Composition()->GetEffluentGrid()->GetCellValue(0, 7), "0.2");

    // Language and unit system switched and back: labels follow, no value drifts.
    SwitchLanguage("de_DE");
    pagetest::Idle();
    EXPECT_EQ(Composition()->GetFeedGrid()->GetColLabelValue(1), "Formel");
    bool german = false;
    for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(Composition()))
        german = german || box->GetLabel().Contains(wxString::FromUTF8("Zulaufzusammensetzung"));
    EXPECT_TRUE(german);
    EXPECT_TRUE(Screenshot("feed-composition-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("us");
    SwitchUnits("iso");
    pagetest::Idle();
    feed = Composition()->GetFeedGrid();
    EXPECT_EQ(feed->GetColLabelValue(1), "Formula");
    for (int r = 0; r < 2; ++r)
        for (int c = 5; c < 12; ++c)
            EXPECT_EQ(feed->GetCellValue(r, c), shown[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;

    // Export both compounds to a library file, empty the library, and import them back.
    const std::filesystem::path file = pagetest::OwnFile("compounds.vxcf");
    std::filesystem::remove(file);
    auto answerFiles = [&](wxDialog& dialog) -> int {
        if (auto* choose = dynamic_cast<wxMultiChoiceDialog*>(&dialog))
        {
            wxArrayInt both;
            both.Add(0);
            both.Add(1);
            choose->SetSelections(both);
            choose->TransferDataFromWindow();
            return wxID_OK;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            return pagetest::AnswerFileDialog(*files, wxString::FromUTF8(file.string()));
        return wxID_CANCEL;
    };
    pagetest::Record().Clear();
    pagetest::OnModalDialogs(answerFiles);
    pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_EXPORT));
    pagetest::Idle();
    ASSERT_TRUE(std::filesystem::exists(file));
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_IMPORT));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    const auto library = ProjectDatabase::GetCompounds();
    ASSERT_EQ(library.size(), 2u);
    EXPECT_EQ(library[0].name, "Calcium chloride");
    EXPECT_EQ(library[0].formula, "CaCl2");
    EXPECT_EQ(library[0].valency, 2);
    EXPECT_EQ(library[1].formula, "Na2SO4");
    EXPECT_EQ(Composition()->GetCompoundList()->GetItemCount(), 2);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Editing a library compound changes the library only: the compound already in the feed keeps the
// data it was added with (the composition holds its own copy), so after the Edit click the feed,
// its stored compound and the project's stored form are as they were, and the project is not
// marked changed.
// In German a concentration typed with a decimal comma or with a point is read as the number
// it is ("1,5" and "1.5" are one and a half), a grouped number as its thousands, and a text that
// is no number is refused with a message; nothing typed is ignored without a word.
TEST_F(BdFeedComposition, GermanConcentrationsAreReadWithEitherDecimalMarkOrRefused)
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    NewProject("BD", "German feed");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    MakeCompound("Sodium chloride", "NaCl", "1");
    AddToFeed("Sodium chloride");
    SwitchLanguage("de_DE");
    pagetest::Idle();
    wxGrid* feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 1);
    // The delete column has no label; it stays wide enough for its 16-pixel picture and cannot
    // be resized.
    EXPECT_EQ(feed->GetColLabelValue(13), "");
    EXPECT_GE(feed->GetColSize(13), 20);
    EXPECT_FALSE(feed->CanDragColSize(13));
    struct Case {
        const char* typed;
        double meql; // what the feed then holds in meq/l
    };
    for (const Case& c : {Case{"1.0", 1.0}, Case{"1,0", 1.0}, Case{"2.5", 2.5}, Case{"0,25", 0.25}, Case{"1.000", 1000.0}})
    {
        SCOPED_TRACE(c.typed);
        pagetest::Record().Clear();
        EditCell(feed, 0, 7, c.typed);
        EXPECT_NEAR(Value("feedcomposition/conc.meql"), c.meql, 1e-9 * c.meql);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << pagetest::Record().messages.front();
    }
    pagetest::Record().Clear();
    EditCell(feed, 0, 7, "1,0,0");
    EXPECT_NEAR(Value("feedcomposition/conc.meql"), 1000.0, 1e-6);
    EXPECT_FALSE(pagetest::Record().messages.empty()) << "a text that is no number is refused with a message";
    SwitchLanguage("en_GB");
    for (const wxString& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << "handler: " << e;
}

TEST_F(BdFeedComposition, EditingALibraryCompoundLeavesTheFeedAndTheProjectAsTheyWere)
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    NewProject("BD", "Edited compound");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    MakeCompound("Calcium chloride", "CaCl2", "2");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(Composition(), "element filter"), 0));
    pagetest::Idle();
    AddToFeed("Calcium chloride");
    wxGrid* feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 1);
    EditCell(feed, 0, 5, "111");
    ASSERT_TRUE(Save());
    std::vector<wxString> shown;
    for (int c = 0; c < feed->GetNumberCols(); ++c)
        shown.push_back(feed->GetCellValue(0, c));
    const std::vector<wxString> stored = pagetest::StoredForm(*ModuleProject());

    wxListView* list = Composition()->GetCompoundList();
    const long item = list->FindItem(-1, "Calcium chloride");
    ASSERT_NE(item, -1);
    list->Select(item);
    pagetest::Idle();
    bool edited = false;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto* editor = dynamic_cast<CompoundEditorDialog*>(&dialog);
        if (!editor)
            return wxID_CANCEL;
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_VALENCY), "3");
        pagetest::TypeAndEnter(pagetest::FindById(editor, CompoundEditorPanel::ID_PKA), "4.5");
        pagetest::Idle();
        pagetest::Click(pagetest::FindById(editor, CompoundEditorPanel::ID_SAVE));
        pagetest::Idle();
        edited = true;
        return wxID_CANCEL;
    });
    pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_EDIT));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    ASSERT_TRUE(edited) << "the Edit click opened no compound editor";
    const auto library = ProjectDatabase::GetCompounds();
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].valency, 3) << "the library compound is edited";
    EXPECT_DOUBLE_EQ(library[0].pka, 4.5);

    feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 1);
    for (int c = 0; c < feed->GetNumberCols(); ++c)
        EXPECT_EQ(feed->GetCellValue(0, c), shown[static_cast<std::size_t>(c)]) << "column " << c;
    EXPECT_EQ(pagetest::StoredDifferences(stored, pagetest::StoredForm(*ModuleProject())), wxString());
    EXPECT_FALSE(ModuleProject()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
}

// "Adjust pH" decides who gives the feed's pH: ticked, the total pH is typed and the grid's pH
// column is hidden; cleared, the pH is only shown and the column comes back. The box keeps its
// state through a typed pH and through the page being shown again.
TEST_F(BdFeedComposition, AdjustPhSwitchesTheTotalPhInputAndTheGridsPhColumn)
{
    NewProject("BD", "Adjusted pH");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(Composition(), FeedCompositionPanel::ID_ADJUST_PH));
    auto* ph = dynamic_cast<wxTextCtrl*>(pagetest::FindById(Composition(), FeedCompositionPanel::ID_TOTAL_PH));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(ph, nullptr);
    constexpr int phColumn = 12;
    struct Step {
        bool tick;
        bool editable;
        bool columnShown;
    };
    for (const Step& step : {Step{true, true, false}, Step{false, false, true}, Step{true, true, false}}) {
        pagetest::SetChecked(box, step.tick);
        pagetest::Idle();
        EXPECT_EQ(box->GetValue(), step.tick);
        EXPECT_EQ(Composition()->GetData().adjustPh, step.tick);
        EXPECT_EQ(ph->IsEditable(), step.editable) << step.tick;
        EXPECT_EQ(Composition()->GetFeedGrid()->GetColSize(phColumn) > 0, step.columnShown) << step.tick;
    }
    pagetest::TypeAndEnter(ph, "8.5");
    pagetest::Idle();
    EXPECT_TRUE(box->GetValue()) << "a typed pH leaves the box ticked";
    EXPECT_TRUE(Composition()->GetData().adjustPh);
    EXPECT_TRUE(ph->IsEditable());
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::Idle();
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(Composition()->GetData().adjustPh);
    EXPECT_EQ(Composition()->GetFeedGrid()->GetColSize(phColumn), 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// An error of the compound library work reaches the user through the program's log: an export
// of an empty library says so and writes no file.
TEST_F(BdFeedComposition, ExportingAnEmptyLibrarySaysSoThroughTheLog)
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    NewProject("BD", "Empty library");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::Record().Clear();
    int dialogs = 0;
    pagetest::OnModalDialogs([&](wxDialog&) {
        ++dialogs;
        return wxID_CANCEL;
    });
    pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_EXPORT));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    EXPECT_EQ(dialogs, 0) << "nothing to choose from";
    EXPECT_EQ(pagetest::Record().messages,
              std::vector<wxString>{"log: There are no compounds in your list which can be exported."});
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The feed given by its organic load: the organics panel replaces the composition, its kind and
// value and its medium land in the project.
// In the project window at 1280 x 800 the composition stands inside the page with the margin
// of the boxes beside it: its buttons and fields are not cut at the page's right border.
TEST_F(BdFeedComposition, CompositionFitsThePageAt1280By800)
{
    NewProject("BD", "Composition width");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "INPUT_FULL"), true);
    pagetest::Idle();
    ASSERT_EQ(Window()->GetSize(), wxSize(1280, 800));
    FeedCompositionPanel* composition = Composition();
    ASSERT_NE(composition, nullptr);
    ASSERT_TRUE(composition->IsShown());
    // The page's visible area and the panel's frame, in screen coordinates.
    const wxRect page(CurrentPage()->GetScreenPosition(), CurrentPage()->GetClientSize());
    wxStaticBox* frame = nullptr;
    for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(composition))
        if (box->GetParent() == composition && box->GetLabel() == "Feed composition")
            frame = box;
    ASSERT_NE(frame, nullptr);
    const wxRect inside = frame->GetScreenRect();
    EXPECT_GE(page.GetRight() - inside.GetRight(), 0);
    // Every control of the panel, the buttons beside the compound search included, stands
    // inside the frame with a margin.
    for (wxWindow* w : pagetest::FindAll<wxWindow>(composition))
    {
        if (w == frame || !w->IsShownOnScreen() || w->GetParent() != composition)
            continue;
        EXPECT_LE(w->GetScreenRect().GetRight(), inside.GetRight() - 3)
            << w->GetClassInfo()->GetClassName() << " '" << w->GetLabel() << "'";
    }
    EXPECT_TRUE(Screenshot("feed-analysis-composition"));
}

TEST_F(BdFeedComposition, OrganicLoadAndMediumAreEnteredOnTheOrganicsPanel)
{
    NewProject("BD", "Organic load");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    auto* organics = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
    EXPECT_FALSE(organics->IsShown());
    pagetest::Idle();
    // Opening the page changes nothing the user would be asked to save.
    EXPECT_FALSE(ModuleProject()->GetChanged());
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "INPUT_ORGANICS"), true);
    pagetest::Idle();
    EXPECT_TRUE(organics->IsShown());
    EXPECT_FALSE(Composition()->IsShown());

    // The kind is the program's own choice bound to the kind's detail, which it marks changed.
    DetailData* kindDetail = ModuleProject()->FindDetail("feedcomposition/organics.inputtype");
    auto* kind = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(organics->GetOrganicsChoice());
    ASSERT_NE(kind, nullptr) << "the organics kind is a plain choice";
    EXPECT_EQ(kind->GetDetail(), kindDetail);
    kindDetail->SetChanged(false);
    ASSERT_TRUE(pagetest::Choose(organics->GetOrganicsChoice(), "Total organic carbon (TOC)"));
    pagetest::Idle();
    EXPECT_EQ(kindDetail->GetStringValue(), "TOC");
    EXPECT_TRUE(kindDetail->HasChanged());
    pagetest::TypeAndEnter(pagetest::FindByName(organics, "organics value"), "5");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("feedcomposition/organics.value"), 5.0);

    // Brine from the master data: its density, the viscosity of its correlation at 20 degC.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(organics, FeedMediumBox::ID_MEDIUM), "Brine"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/medium")->GetStringValue(), "FM_BRINE");
    EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), 1.2);
    EXPECT_NEAR(Value("feedcomposition/viscosity"), 28.876 * std::pow(20.0, -0.8237), 1e-6);
    EXPECT_TRUE(Screenshot("feed-organics"));
}

// A density typed on the organics panel is kept by every later completion of the medium (here a
// new temperature), until another medium is chosen, which brings its catalogue density; the
// viscosity is the correlation's either way.
TEST_F(BdFeedComposition, ATypedDensityOnTheOrganicsPanelIsKeptUntilAMediumIsChosen)
{
    const auto viscosity = [](const char* medium, double celsius) {
        return MediumViscosityCalculator().CalculateMediumViscosity(
            {medium, {1.0, Temperature::Celsius}, {90.0, Temperature::Celsius}, {celsius, Temperature::Celsius}});
    };
    struct Case
    {
        const char* what;
        const char* brine; // the medium chosen after the typed density, null: a temperature typed instead
        const char* medium;
        double density, viscosity;
    };
    for (const Case& c : {Case{"temperature typed", nullptr, "FM_WATER", 1.05, viscosity("FM_WATER", 30.0)},
                          Case{"medium chosen", "Brine", "FM_BRINE", 1.2, viscosity("FM_BRINE", 20.0)}})
    {
        SCOPED_TRACE(c.what);
        NewProject("BD", c.what);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "INPUT_ORGANICS"), true);
        pagetest::Idle();
        auto* organics = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
        ASSERT_TRUE(organics->IsShown());
        bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_DENSITY, "1.05");
        ASSERT_DOUBLE_EQ(Value("feedcomposition/density"), 1.05);
        if (c.brine)
            ASSERT_TRUE(pagetest::Choose(pagetest::FindById(organics, FeedMediumBox::ID_MEDIUM), c.brine));
        else
            bdfeed::EnterMedium(CurrentPage(), FeedMediumBox::ID_TEMPERATURE, "30");
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/medium")->GetStringValue(), c.medium);
        EXPECT_DOUBLE_EQ(Value("feedcomposition/density"), c.density);
        EXPECT_DOUBLE_EQ(organics->GetMedium().density, c.density);
        EXPECT_NEAR(Value("feedcomposition/viscosity"), c.viscosity, 1e-9);
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The organics panel follows a language switch there and back: its two boxes, the medium box's
// labels and the kind names, with the chosen kind kept.
TEST_F(BdFeedComposition, OrganicsPanelFollowsALanguageSwitch)
{
    NewProject("BD", "Organics language");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "INPUT_ORGANICS"), true);
    pagetest::Idle();
    auto* organics = pagetest::FindAll<OrganicsInputPanel>(CurrentPage()).front();
    ASSERT_TRUE(pagetest::Choose(organics->GetOrganicsChoice(), "Total organic carbon (TOC)"));
    pagetest::Idle();
    auto boxTitles = [&] {
        std::set<wxString> titles;
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(organics))
            titles.insert(box->GetLabel());
        return titles;
    };
    auto labels = [&] {
        std::set<wxString> texts;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(organics))
            texts.insert(text->GetLabel());
        return texts;
    };
    struct Language {
        const char* code;
        const char* panelBox;
        const char* organicsBox;
        const char* density;
        const char* kind;
    };
    const Language languages[] = {
        {"de_DE", "Eingabe der Organik", "Organik", "Dichte", "Gesamter organischer Kohlenstoff (TOC)"},
        {"en_GB", "Organics input", "Organics", "Density", "Total organic carbon (TOC)"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        SwitchLanguage(l.code);
        pagetest::Idle();
        const std::set<wxString> titles = boxTitles();
        EXPECT_EQ(titles.count(wxString::FromUTF8(l.panelBox)), 1u);
        EXPECT_EQ(titles.count(wxString::FromUTF8(l.organicsBox)), 1u);
        bool density = false;
        for (const wxString& text : labels())
            density = density || text.StartsWith(wxString::FromUTF8(l.density));
        EXPECT_TRUE(density) << "the medium box's density label";
        EXPECT_EQ(organics->GetOrganicsChoice()->GetStringSelection(), wxString::FromUTF8(l.kind));
    }
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/organics.inputtype")->GetStringValue(), "TOC");
}

// Stored compound groups come back in id order; an effluent stored above its feed loads as the feed.
TEST_F(BdFeedComposition, StoredCompoundGroupsLoadInOrderWithTheEffluentLimitedToTheFeed)
{
    NewProject("BD", "Stored groups");
    auto* data = dynamic_cast<IEXProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    struct Row {
        const char* name;
        const char* formula;
        double meql, effluent;
    };
    const Row rows[] = {{"Sodium chloride", "NaCl", 1.0, 0.1}, {"Calcium chloride", "CaCl2", 2.0, 5.0},
                        {"Potassium nitrate", "KNO3", 0.5, 0.0}};
    long id = 0;
    for (const Row& r : rows) {
        DetailList& d = *data->InsertFeedCompound(id++)->GetDetails();
        d.LoadGroup("BD", "feedcompound");
        d.GetDetail("feedcompound/name")->SetValue(wxString(r.name));
        d.GetDetail("feedcompound/formula")->SetValue(wxString(r.formula));
        d.GetDetail("feedcompound/valency")->SetValue(r.formula[0] == 'C' ? 2L : 1L);
        d.GetDetail("feedcompound/conc.meql")->SetValue(r.meql);
        d.GetDetail("feedcompound/conc.effluent.meql")->SetValue(r.effluent);
    }
    ModuleProject()->FindDetail("feedcomposition/use.effluent.input")->SetValue(true);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::Idle();
    wxGrid* feed = Composition()->GetFeedGrid();
    ASSERT_EQ(feed->GetNumberRows(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(feed->GetCellValue(r, 1), rows[r].formula);
    EXPECT_EQ(feed->GetCellValue(1, 7), "2");
    EXPECT_EQ(Composition()->GetEffluentGrid()->GetCellValue(1, 7), "2");
    EXPECT_EQ(Composition()->GetEffluentGrid()->GetCellValue(0, 7), "0.1");
}

} // namespace

namespace
{
// The compound list's names in the order it shows them.
std::vector<wxString> ListedNames(wxListCtrl* list)
{
    std::vector<wxString> names;
    for (long i = 0; i < list->GetItemCount(); ++i)
        names.push_back(list->GetItemText(i));
    return names;
}

// A library of two compounds of two categories and two base elements: hydrochloric acid (Cl,
// "Acids") and sodium sulfate (Na, "Salts").
void LibraryOfAnAcidAndASalt()
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    DBObjects::Compound acid;
    acid.baseElement = "Cl";
    acid.name = "Hydrochloric acid";
    acid.formula = "HCl";
    acid.valency = 1;
    acid.category = "Acids";
    ProjectDatabase::InsertOrReplaceCompound(acid);
    DBObjects::Compound salt = acid;
    salt.baseElement = "Na";
    salt.name = "Sodium sulfate";
    salt.formula = "Na2SO4";
    salt.category = "Salts";
    ProjectDatabase::InsertOrReplaceCompound(salt);
}
} // namespace

// In German the compound list shows the German names and categories; its search and its category
// filter work on what it shows: "Salzsäure" finds hydrochloric acid, and "Säuren" keeps the acid.
// After a switch back to English the medium choice shows every medium once translated, in English.
TEST_F(BdFeedComposition, GermanCompoundListSearchesAndFiltersOnWhatItShows)
{
    LibraryOfAnAcidAndASalt();

    NewProject("BD", "German compounds");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    wxListCtrl* list = Composition()->GetCompoundList();
    auto* search = dynamic_cast<wxSearchCtrl*>(pagetest::FindById(Composition(), FeedCompositionPanel::ID_SEARCH));
    wxWindow* category = pagetest::FindByName(Composition(), "category filter");
    ASSERT_NE(search, nullptr);
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);

    const struct {
        const char* typed;
        std::vector<wxString> listed;
    } searches[] = {
        {"Salzsäure", {wxString::FromUTF8("Salzsäure")}},
        {"salzs", {wxString::FromUTF8("Salzsäure")}},
        {"HCl", {wxString::FromUTF8("Salzsäure")}},
        {"SO4", {"Sodium sulfate"}},
        {"Kein Stoff", {}},
        // The typed "_" and "%" are the library's wildcards: any one character, any run.
        {"Salz_äure", {wxString::FromUTF8("Salzsäure")}},
        {"Na2%4", {"Sodium sulfate"}},
        {"_", {wxString::FromUTF8("Salzsäure"), "Sodium sulfate"}},
        {"", {wxString::FromUTF8("Salzsäure"), "Sodium sulfate"}},
    };
    for (const auto& s : searches)
    {
        SCOPED_TRACE(s.typed);
        // Typed, then Enter: the search field sends its search event.
        search->ChangeValue(wxString::FromUTF8(s.typed));
        wxCommandEvent enter(wxEVT_SEARCH, search->GetId());
        enter.SetEventObject(search);
        enter.SetString(search->GetValue());
        search->GetEventHandler()->ProcessEvent(enter);
        pagetest::Idle();
        EXPECT_EQ(ListedNames(list), s.listed);
    }

    ASSERT_TRUE(pagetest::Choose(category, wxString::FromUTF8("Säuren")));
    pagetest::Idle();
    EXPECT_EQ(ListedNames(list), std::vector<wxString>{wxString::FromUTF8("Salzsäure")});
    ASSERT_TRUE(pagetest::Choose(category, 0));
    pagetest::Idle();
    EXPECT_EQ(list->GetItemCount(), 2);

    // The page built anew in German, then the language switched to English: the medium choices
    // of the composition and of the organics panel show their entries in English.
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Speiseanalyse"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    SwitchLanguage("en_GB");
    pagetest::Idle();
    const auto organics = pagetest::FindAll<OrganicsInputPanel>(CurrentPage());
    ASSERT_FALSE(organics.empty());
    for (wxWindow* holder : {static_cast<wxWindow*>(Composition()), static_cast<wxWindow*>(organics.front())})
    {
        SCOPED_TRACE(holder->GetClassInfo()->GetClassName());
        auto* medium = dynamic_cast<wxChoice*>(pagetest::FindById(holder, FeedMediumBox::ID_MEDIUM));
        ASSERT_NE(medium, nullptr);
        EXPECT_NE(medium->FindString("Water"), wxNOT_FOUND);
        EXPECT_EQ(medium->FindString("Wasser"), wxNOT_FOUND) << "the entry kept the language the page was built in";
    }
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
}

// The element filter shows the element symbols as they are in every language: a symbol is no
// word ("No", nobelium, is not the German "Nein"), and the filter looks for the symbol it shows.
// Only its first entry, for all elements, is translated.
TEST_F(BdFeedComposition, GermanElementFilterShowsAndFiltersByTheSymbols)
{
    LibraryOfAnAcidAndASalt();
    DBObjects::Compound nobelium;
    nobelium.baseElement = "No";
    nobelium.name = "Nobelium chloride";
    nobelium.formula = "NoCl2";
    nobelium.valency = 2;
    nobelium.category = "Salts";
    ProjectDatabase::InsertOrReplaceCompound(nobelium);

    NewProject("BD", "German elements");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    auto* element = dynamic_cast<vtChoice*>(pagetest::FindByName(Composition(), "element filter"));
    ASSERT_NE(element, nullptr);
    ASSERT_GT(element->GetCount(), 100u);
    EXPECT_EQ(element->GetString(0), "Alle Elemente");
    for (unsigned i = 1; i < element->GetCount(); ++i)
        EXPECT_EQ(element->GetString(i), element->GetEntries()[i].second) << "entry " << i;

    ASSERT_TRUE(pagetest::Choose(element, "No"));
    pagetest::Idle();
    EXPECT_EQ(ListedNames(Composition()->GetCompoundList()), std::vector<wxString>{"Nobelium chloride"});
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
}

// The element filter of the compound list keeps a compound whose formula holds the symbol as an
// element of its own, not as a part of a longer symbol: C lists carbon dioxide and hydrogen
// carbonate but not calcium chloride (CaCl2) or calcium carbonate (CaCO3, whose base element is C),
// and Cl drops sodium chloride (NaCl). The filter is the library's; the page shows what it keeps.
TEST_F(BdFeedComposition, ElementFilterListsCompoundsHoldingTheElementItself)
{
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    const struct {
        const char* name;
        const char* formula;
        const char* baseElement;
    } library[] = {{"Carbon dioxide", "CO2", "C"},        {"Hydrogen carbonate", "HCO3", "C"},
                   {"Calcium chloride", "CaCl2", "Ca"},   {"Calcium carbonate", "CaCO3", "C"},
                   {"Sodium chloride", "NaCl", "Na"},     {"Potassium chloride", "KCl", "K"}};
    for (const auto& entry : library) {
        DBObjects::Compound c;
        c.name = entry.name;
        c.formula = entry.formula;
        c.baseElement = entry.baseElement;
        c.valency = 1;
        ProjectDatabase::InsertOrReplaceCompound(c);
    }

    NewProject("BD", "Element filter");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    pagetest::Idle();
    wxWindow* element = pagetest::FindByName(Composition(), "element filter");
    ASSERT_NE(element, nullptr);
    const struct {
        const char* symbol;
        std::vector<wxString> listed; // ordered by name
    } filters[] = {
        {"C", {"Carbon dioxide", "Hydrogen carbonate"}},
        {"Ca", {"Calcium carbonate", "Calcium chloride"}},
        {"Cl", {"Potassium chloride"}},
        {"Na", {"Sodium chloride"}},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.symbol);
        ASSERT_TRUE(pagetest::Choose(element, f.symbol));
        pagetest::Idle();
        EXPECT_EQ(ListedNames(Composition()->GetCompoundList()), f.listed);
    }
    ASSERT_TRUE(pagetest::Choose(element, 0));
    pagetest::Idle();
    EXPECT_EQ(Composition()->GetCompoundList()->GetItemCount(), 6);
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
}

// Looking through the compound library changes nothing of the project: picking an element or a
// category, searching and choosing a compound in the list leave a saved project unchanged, so that
// closing it does not ask to save.
TEST_F(BdFeedComposition, BrowsingTheCompoundLibraryLeavesTheProjectUnchanged)
{
    LibraryOfAnAcidAndASalt();
    NewProject("BD", "Browsed library");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    pagetest::Idle();
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    auto* search = dynamic_cast<wxSearchCtrl*>(pagetest::FindById(Composition(), FeedCompositionPanel::ID_SEARCH));
    ASSERT_NE(search, nullptr);
    const auto sendSearch = [search](wxEventType type) {
        wxCommandEvent event(type, search->GetId());
        event.SetEventObject(search);
        event.SetString(search->GetValue());
        search->GetEventHandler()->ProcessEvent(event);
    };

    const struct {
        const char* action;
        std::function<bool()> run;
        std::vector<wxString> listed;
    } looks[] = {
        {"element Cl", [&] { return pagetest::Choose(pagetest::FindByName(Composition(), "element filter"), "Cl"); },
         {"Hydrochloric acid"}},
        {"all elements", [&] { return pagetest::Choose(pagetest::FindByName(Composition(), "element filter"), 0); },
         {"Hydrochloric acid", "Sodium sulfate"}},
        {"category Salts", [&] { return pagetest::Choose(pagetest::FindByName(Composition(), "category filter"), "Salts"); },
         {"Sodium sulfate"}},
        {"all categories", [&] { return pagetest::Choose(pagetest::FindByName(Composition(), "category filter"), 0); },
         {"Hydrochloric acid", "Sodium sulfate"}},
        {"search",
         [&] {
             search->ChangeValue("HCl");
             sendSearch(wxEVT_SEARCH);
             return true;
         },
         {"Hydrochloric acid"}},
        {"search cancelled",
         [&] {
             sendSearch(wxEVT_SEARCH_CANCEL);
             return true;
         },
         {"Hydrochloric acid", "Sodium sulfate"}},
        {"compound chosen", [&] { return pagetest::Choose(Composition()->GetCompoundList(), 1); },
         {"Hydrochloric acid", "Sodium sulfate"}},
    };
    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.action);
        ASSERT_TRUE(look.run());
        pagetest::Idle();
        EXPECT_EQ(ListedNames(Composition()->GetCompoundList()), look.listed);
        EXPECT_FALSE(Panel()->IsProjectChanged()) << "the project is marked changed";
        EXPECT_FALSE(ModuleProject()->GetChanged());
    }
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
}

// A change to the library resets the category filter to "All categories", and the list follows the
// filters it shows: after "New" with the editor closed unsaved (nothing stored, no element to jump
// to) as after "New" with a compound saved (the element filter jumps to its element).
TEST_F(BdFeedComposition, TheListFollowsTheCategoryFilterResetByALibraryChange)
{
    LibraryOfAnAcidAndASalt();

    NewProject("BD", "Category reset");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(Composition(), nullptr);
    pagetest::Idle();
    wxListCtrl* list = Composition()->GetCompoundList();
    auto* category = dynamic_cast<wxChoice*>(pagetest::FindByName(Composition(), "category filter"));
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);

    const struct {
        const char* action;
        std::function<void()> run;
        std::vector<wxString> listed; // all categories, by the element filter then shown
    } changes[] = {
        {"New, editor closed unsaved",
         [&] {
             bool opened = false;
             pagetest::OnModalDialogs([&](wxDialog& dialog) {
                 opened = opened || dynamic_cast<CompoundEditorDialog*>(&dialog) != nullptr;
                 return wxID_CANCEL;
             });
             pagetest::Click(pagetest::FindById(Composition(), FeedCompositionPanel::ID_NEW));
             pagetest::Idle();
             pagetest::OnModalDialogs({});
             EXPECT_TRUE(opened) << "no compound editor";
             EXPECT_EQ(ProjectDatabase::GetCompounds().size(), 2u) << "an unsaved new compound is stored";
         },
         {"Hydrochloric acid", "Sodium sulfate"}},
        // The element filter jumps to Ca, whose compounds are listed whatever their category.
        {"New, a compound saved", [&] { MakeCompound("Calcium chloride", "CaCl2", "2"); }, {"Calcium chloride"}},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.action);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(Composition(), "element filter"), 0));
        ASSERT_TRUE(pagetest::Choose(category, "Acids"));
        pagetest::Idle();
        ASSERT_EQ(ListedNames(list), std::vector<wxString>{"Hydrochloric acid"});
        change.run();
        EXPECT_EQ(category->GetSelection(), 0) << "the category filter is reset to \"All categories\"";
        EXPECT_EQ(ListedNames(list), change.listed);
    }
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
}

// "Import compound" of a feed row stores the row's compound in the library only when the library
// has no compound of that name and formula, the formulas compared as the feed reads them: a stored
// formula that gives no element is the empty formula of the row taken from it, so that compound
// is not stored a second time without its formula.
TEST_F(BdFeedComposition, ImportCompoundOfAFeedRowStoresOnlyWhatTheLibraryLacks)
{
    const struct {
        const char* what;
        const char* name;
        const char* formula;      // of the library compound the row is taken from
        const char* formulaAfter; // the library compound's formula when the row is imported
        std::vector<wxString> messages;
        std::set<std::string> library; // "name|formula" after the import
    } cases[] = {
        {"same name and formula", "Hydrochloric acid", "HCl", "HCl",
         {"Duplicate Compound: This compound already exists: Hydrochloric acid (HCl)"},
         {"Hydrochloric acid|HCl"}},
        {"same name, another formula", "Hydrochloric acid", "HCl", "H1Cl1", {},
         {"Hydrochloric acid|H1Cl1", "Hydrochloric acid|HCl"}},
        {"a stored formula that gives no element", "Ammonium", "NH4+", "NH4+",
         {"Duplicate Compound: This compound already exists: Ammonium ()"}, {"Ammonium|NH4+"}},
    };
    const auto library = [] {
        std::set<std::string> rows;
        for (const auto& c : ProjectDatabase::GetCompounds())
            rows.insert(c.name + "|" + c.formula);
        return rows;
    };
    const auto store = [](const char* name, const char* formula) {
        for (const auto& c : ProjectDatabase::GetCompounds())
            ProjectDatabase::DeleteCompound(c.rowid);
        DBObjects::Compound c;
        c.name = name;
        c.formula = formula;
        c.valency = 1;
        ProjectDatabase::InsertOrReplaceCompound(c);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        store(c.name, c.formula);
        NewProject("BD", wxString("Import ") + c.what);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::Idle();
        AddToFeed(c.name);
        wxGrid* feed = Composition()->GetFeedGrid();
        ASSERT_EQ(feed->GetNumberRows(), 1);
        if (std::string(c.formulaAfter) != c.formula)
            store(c.name, c.formulaAfter);

        pagetest::Record().Clear();
        wxGridEvent right(feed->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, feed, 0, 1);
        ASSERT_TRUE(pagetest::ChooseFromPopupMenu(feed, 6001, [&] { feed->GetEventHandler()->ProcessEvent(right); }));
        pagetest::Idle();

        EXPECT_EQ(pagetest::Record().messages, c.messages);
        EXPECT_EQ(library(), c.library);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// An entry removed from the feed, by its icon or by "Remove" of the row's menu, is removed from the
// project as well, which is marked changed: saved and reopened, the feed lacks it.
TEST_F(BdFeedComposition, AnEntryRemovedFromTheFeedIsRemovedFromTheProject)
{
    const struct {
        const char* way;
        bool byMenu;
    } ways[] = {{"icon", false}, {"row menu", true}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        NewProject("BD", wxString("Removed by ") + way.way);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        AddToFeed("Hydrochloric acid");
        AddToFeed("Sodium hydroxide");
        auto* feed = dynamic_cast<FeedCompositionGrid*>(Composition()->GetFeedGrid());
        ASSERT_NE(feed, nullptr);
        ASSERT_EQ(feed->GetNumberRows(), 2);
        ASSERT_TRUE(Save());
        const auto stored = [&] {
            auto* data = dynamic_cast<IEXProjectData*>(ModuleProject()->GetProjectData());
            return data ? data->GetFeedCompounds().size() : 0u;
        };
        ASSERT_EQ(stored(), 2u);

        pagetest::OnModalDialogs([](wxDialog&) { return wxID_YES; });
        if (way.byMenu)
        {
            // The right click remembers the row and shows its menu, which Escape closes; "Remove"
            // is then chosen.
            wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
            wxGridEvent right(feed->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, feed, 0, 1);
            feed->GetEventHandler()->ProcessEvent(right);
            wxCommandEvent remove(wxEVT_MENU, 6002);
            feed->GetEventHandler()->ProcessEvent(remove);
        }
        else
        {
            wxGridEvent click(feed->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, feed, 0, 13);
            feed->GetEventHandler()->ProcessEvent(click);
        }
        pagetest::Idle();
        pagetest::OnModalDialogs({});
        ASSERT_EQ(feed->GetNumberRows(), 1);
        EXPECT_EQ(stored(), 1u) << "the project keeps the entry";
        EXPECT_TRUE(Panel()->IsProjectChanged()) << "the project is not marked changed";
        ASSERT_TRUE(Save());
        ASSERT_NE(Reopen(), nullptr);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        ASSERT_NE(Composition(), nullptr);
        EXPECT_EQ(Composition()->GetFeedGrid()->GetNumberRows(), 1);
    }
}
