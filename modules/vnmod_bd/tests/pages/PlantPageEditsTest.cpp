// What an edit on the plant design page of the basic design does: which Enter calculates, the
// dilutions, conditioning, sequence and what-if analysis, compartments and their resins, the
// messages and the log, and leaving the page.
#include "BdPagesFixture.h"

using namespace bd_pages;

namespace
{

// An Enter in a field of the plant design page as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(BdPages, PlantDesignCalculatesOnlyWhatAnEnterChanged)
{
    NewProject("BD", "Unchanged Enter");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Case
    {
        const char* field;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"project/qbrutto", 1.0}, Case{"filter/d", 50.0}, Case{"step/konz.a", 0.5}})
    {
        SCOPED_TRACE(c.field);
        wxWindow* field = Field(c.field);
        ASSERT_NE(field, nullptr);
        DetailData* result = ModuleProject()->FindDetail("filter/fa", 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Of specific flow rate and cycle time only the one the design mode gives is an input: an Enter
// after a new value in a read-only field stores, marks and calculates nothing, and that text is
// not taken with the next Enter elsewhere; the field is an input again once the mode gives it.
TEST_F(BdPages, AReadOnlyPlantFieldTakesNoEnter)
{
    NewProject("BD", "Read-only rows");
    Design(kCation, false);
    struct Case
    {
        const char* mode;
        std::vector<const char*> readOnly;
    };
    for (const Case& c : {Case{"CALC_BY_FLOWRATE_BV", {"project/lz", "project/lz.days"}},
                          Case{"CALC_BY_LZ", {"project/qbrutto.bv"}}})
    {
        SCOPED_TRACE(c.mode);
        ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString(c.mode));
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        DetailData* result = ModuleProject()->FindDetail("filter/fa", 1, 1);
        ASSERT_NE(result, nullptr);
        for (const char* key : c.readOnly)
        {
            SCOPED_TRACE(key);
            auto* field = dynamic_cast<wxTextCtrl*>(Field(key));
            ASSERT_NE(field, nullptr);
            ASSERT_FALSE(field->IsEditable());
            DetailData* detail = ModuleProject()->FindDetail(key);
            ASSERT_NE(detail, nullptr);
            const double before = detail->GetDoubleValue();
            const EnterEffect effect = EnterIn(field, "77", *result);
            EXPECT_FALSE(effect.calculated);
            EXPECT_FALSE(effect.marked);
            EXPECT_TRUE(effect.stored.empty()) << effect.stored;
            EXPECT_DOUBLE_EQ(detail->GetDoubleValue(), before);
            EXPECT_FALSE(detail->HasChanged());
        }
        // The next Enter elsewhere calculates from the inputs alone.
        Enter("project/qbrutto", Value("project/qbrutto") + 1.0);
        for (const char* key : c.readOnly)
            EXPECT_NE(Value(key), 77.0) << key;
    }
    // Back in the mode that gives it, the cycle time is an input again.
    ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_LZ"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("project/lz", 30.0);
    EXPECT_NEAR(Value("project/lz"), 30.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Dilutions added and closed on their tabs, conditioning switched on, the sequence extended in
// its editor, the media it uses, and the what-if analysis of the plant design page.
TEST_F(BdPages, DilutionsConditioningSequenceAndWhatIf)
{
    NewProject("BD", "Sequence");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* dilutions = dynamic_cast<wxAuiNotebook*>(Field("dilutions"));
    ASSERT_NE(dilutions, nullptr);
    ASSERT_EQ(dilutions->GetPageCount(), 2u); // "1. Dilution" and "+"
    EXPECT_EQ(dilutions->GetPageText(1), "+");

    // "+" adds the second and the third dilution, then only selects the third.
    for (long expected : {2L, 3L, 3L})
    {
        dilutions->SetSelection(dilutions->GetPageCount() - 1);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), expected);
        EXPECT_EQ(dilutions->GetPageCount(), static_cast<std::size_t>(expected + 1));
        EXPECT_EQ(dilutions->GetSelection(), static_cast<int>(expected - 1));
    }
    // The third dilution's applied concentration is its own detail.
    {
        wxWindow* applied3 = pagetest::FindByName(dilutions->GetPage(2), "step/konz.a3");
        ASSERT_NE(applied3, nullptr);
        EXPECT_TRUE(applied3->IsEnabled());
        EXPECT_EQ(pagetest::FindByName(dilutions->GetPage(2), "step/konz.a2"), nullptr);
    }
    const auto close = [&](int index) {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, dilutions->GetId());
        event.SetSelection(index);
        event.SetEventObject(dilutions);
        dilutions->GetEventHandler()->ProcessEvent(event);
        if (event.IsAllowed())
            dilutions->DeletePage(static_cast<std::size_t>(index));
        pagetest::Idle();
        return event.IsAllowed();
    };
    EXPECT_FALSE(close(0)); // the first dilution stays
    EXPECT_FALSE(close(1)); // only the last one closes
    EXPECT_FALSE(close(3)); // "+"
    EXPECT_TRUE(close(2));
    EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), 2L);
    ASSERT_EQ(dilutions->GetPageCount(), 3u);
    dilutions->SetSelection(1);
    pagetest::Idle();
    // A later dilution edits only its own applied concentration.
    wxWindow* applied2 = Field("step/konz.a2");
    ASSERT_NE(applied2, nullptr);
    EXPECT_TRUE(applied2->IsEnabled());
    Enter("step/konz.a2", 8.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", 1), 8.0);
    // Its chemical, supplied concentration, consumption and temperature are the first
    // dilution's, shown but not editable.
    for (const char* key : {"step/rm", "step/konz.d", "step/rmb", "step/rmb.unit", "step/reg.temp"})
    {
        wxWindow* shown = bdpage::FieldOf(dilutions->GetPage(1), key);
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_FALSE(shown->IsEnabled()) << key;
    }
    EXPECT_EQ(pagetest::FindByName(dilutions->GetPage(1), "step/konz.a"), nullptr);
    ASSERT_NE(pagetest::FindByName(dilutions->GetPage(0), "step/konz.a"), nullptr);
    EXPECT_TRUE(pagetest::FindByName(dilutions->GetPage(0), "step/rmb")->IsEnabled());

    // Conditioning with caustic soda after the acid.
    pagetest::SetChecked(Field("step/use.conditioning"), true);
    pagetest::Idle();
    ASSERT_TRUE(pagetest::Choose(Field("step/cond.chemical"), "NaOH"));
    Enter("step/cond.consumption", 40.0);
    Enter("step/cond.konz.d", 50.0);
    Enter("step/cond.konz.a", 4.0);
    // Out-of-range concentrations and temperatures are refused: the stored ones stay.
    pagetest::TypeAndEnter(Field("step/cond.konz.a"), "150");
    EXPECT_DOUBLE_EQ(Value("step/cond.konz.a", 1), 4.0);
    const double backwashTemperature = Value("step/bw.temp", 1);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "-5");
    EXPECT_DOUBLE_EQ(Value("step/bw.temp", 1), backwashTemperature);
    pagetest::Idle();
    pagetest::Record().Clear();
    Enter("step/bw.temp", 15.0);
    // An edit in the backwash panel keeps the plant design page's status: the later pages stay open.
    EXPECT_GE(ModuleProject()->GetStatus(), 2L);
    EXPECT_NEAR(Value("step/cond.rb", 1), 40.0 * Value("filter/vol.resin", 1, 1) / 1000.0, 1e-6);
    EXPECT_GT(Value("step/reg.rb2", 1), 0.0);
    EXPECT_TRUE(Screenshot("plant-design-dilutions"));

    // The sequence holds a step per dilution and the conditioning; the editor adds a step.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto notebooks = pagetest::FindAll<VtNotebook>(CurrentPage());
    ASSERT_EQ(notebooks.size(), 1u);
    wxNotebook* notebook = notebooks[0];
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    // The notebook translates its own tab titles with the page.
    EXPECT_NE(dynamic_cast<VtNotebook*>(notebook), nullptr);
    auto editors = pagetest::FindAll<VTRegSeqSubPanel>(CurrentPage());
    ASSERT_EQ(editors.size(), 1u);
    auto* project = dynamic_cast<iex::IEXProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    std::vector<std::string> types;
    for (const RegSeqStep& s : project->GetProjectData()->GetRegSeqSteps())
        types.push_back(s.type);
    EXPECT_EQ(types, (std::vector<std::string>{"REGSEQ_REGEN", "REGSEQ_REGEN_SECOND", "REGSEQ_COND"}));
    const std::size_t before = types.size();
    notebook->SetSelection(1);
    pagetest::Click(pagetest::FindById(editors[0], VTRegSeqSubPanel::ID_ADD));
    pagetest::Idle();
    EXPECT_EQ(project->GetProjectData()->GetRegSeqSteps().size(), before + 1);
    EXPECT_TRUE(Screenshot("regeneration-sequence-editor"));

    // The media list shows the volumes the calculation summed.
    std::map<std::string, double> sums;
    for (const MediumSumsData& m : project->GetRegSeqSums(1, 1, 1, 1))
        sums[m.medium.utf8_string()] = m.sum;
    EXPECT_NEAR(sums["HCl"], (Value("step/vol.reg.a", 1) + Value("step/vol.reg.a2", 1)) / 1000.0, 1e-9);
    EXPECT_NEAR(sums["NaOH"], Value("step/vol.cond.a", 1) / 1000.0, 1e-9);
    auto grids = pagetest::FindAll<bd::VTRegSeqMediumsGrid>(CurrentPage());
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->GetMediumVolumes(), sums);
    notebook->SetSelection(2);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-mediums"));
    notebook->SetSelection(0);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("regeneration-sequence-parameters"));
    EXPECT_NE(pagetest::FindByName(CurrentPage(), "step/vol.reg.a2"), nullptr);
    // The regeneration parameters to six significant digits; each row label, unit, value.
    for (const char* key : {"step/reg.rb", "step/vol.reg.d", "step/vol.reg.a", "step/vol.reg.a2"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = bdpage::FieldOf(CurrentPage(), key);
        ASSERT_NE(field, nullptr);
        const double value = Value(key, 1);
        ASSERT_GT(value, 1.0);
        const double scale = std::pow(10.0, 5 - std::floor(std::log10(value)));
        EXPECT_NEAR(Number(field), std::round(value * scale) / scale, 1e-9 * value);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(field->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 4);
        int index = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (item->GetWindow() == field)
                break;
            ++index;
        }
        EXPECT_EQ(index % 4, 2); // after the label and the unit
    }

    // Material parameters edited by hand: every compartment takes them and the resin counts as
    // edited (the calculation keeps the typed coefficient); picking a resin again undoes that.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const double volume = Value("filter/vol.resin", 1, 1);
    // Discarding the editor changes nothing.
    const auto editResin = [&](bool apply) {
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto grids = pagetest::FindAll<DetailEditorGrid>(&dialog);
            if (grids.size() != 1u)
                return wxID_CANCEL;
            EXPECT_TRUE(grids[0]->GetRowLabelValue(0).StartsWith("Pressure drop coefficient"));
            EXPECT_TRUE(grids[0]->GetRowLabelValue(1).StartsWith("Resin name"));
            pagetest::EditCell(grids[0], 0, 0, "1.7");
            pagetest::EditCell(grids[0], 1, 0, "Own chelate");
            Screenshot(&dialog, "resin-editor");
            pagetest::Click(pagetest::FindById(&dialog, apply ? DetailEditor::ID_APPLY : DetailEditor::ID_DISCARD));
            return wxID_CANCEL;
        });
        pagetest::Click(pagetest::FindByName(CurrentPage(), "edit material parameters"));
        pagetest::OnModalDialogs({});
        pagetest::Idle();
    };
    const double coefficient = Value("compcomp/dp.coef", 1, 1, 1, 1);
    editResin(false);
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), coefficient);
    EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    editResin(true);
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 1.7);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), "Own chelate");
    EXPECT_TRUE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("filter/vol.resin", 1, 1), volume);
    // The box shows the edited name although the list has no such resin, also after reopening.
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 1.7);
    ASSERT_TRUE(pagetest::Choose(Field("compcomp/resin.name"), "SAC macro 1"));
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 1, 1), 0.9);

    // What if: the plant design page offers the table of its input/result pairs.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_TRUE(CurrentPage()->HasWhatIf());
    int rows = -1;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        if (auto* grid = pagetest::FindAll<wxGrid>(&dialog).empty() ? nullptr : pagetest::FindAll<wxGrid>(&dialog).front())
            rows = grid->GetNumberRows();
        Screenshot(&dialog, "what-if");
        return wxID_CANCEL;
    });
    pagetest::Command(Window(), 6152);
    pagetest::OnModalDialogs({});
    EXPECT_EQ(rows, 5);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    ASSERT_TRUE(Close(wxNO));
}

// A what-if analysis that fails is logged in the language chosen when it fails: the language can
// change while the plant design page stays open, and the line must not keep the one the page was
// made in.
TEST_F(BdPages, AFailedWhatIfIsLoggedInTheLanguageOfTheMomentItFails)
{
    // A row of the page's what-if table that cannot be read, for this test alone.
    struct RestoreWhatIfRow
    {
        ~RestoreWhatIfRow()
        {
            try
            {
                moduletest::ChangeMasterCatalogue(
                    "UPDATE whatifdetails SET liquidid = -1 WHERE mtype = 'BD' AND id = 1;");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
        }
    } restoreWhatIfRow;
    // Whatever happens, the tests after this one start in English.
    struct BackToEnglish
    {
        BdPages& test;
        ~BackToEnglish() { test.SwitchLanguage("en_GB"); }
    } backToEnglish{*this};
    moduletest::ChangeMasterCatalogue("UPDATE whatifdetails SET liquidid = 'unreadable' WHERE mtype = 'BD' AND id = 1;");

    const struct
    {
        const char* madeIn;
        const char* failingIn;
        const char* logged;
    } cases[] = {
        {"en_GB", "de_DE", "log: Ein Ausnahmefehler ist aufgetreten: "},
        {"de_DE", "en_GB", "log: An exception occured: "},
    };
    NewProject("BD", "Failing what-if");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("made in ") + c.madeIn + ", failing in " + c.failingIn);
        SwitchLanguage(c.madeIn);
        // The page is made anew in that language (the tree names its pages in it).
        ASSERT_NE(ChoosePage(wxGetTranslation("Feed analysis")), nullptr);
        ASSERT_NE(ChoosePage(wxGetTranslation("Plant design")), nullptr);
        VtPanel* page = CurrentPage();
        SwitchLanguage(c.failingIn);
        ASSERT_EQ(CurrentPage(), page) << "the language change made the page anew";

        pagetest::Record().Clear();
        pagetest::OnModalDialogs({});
        pagetest::Command(Window(), 6152);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
        EXPECT_TRUE(pagetest::Record().messages[0].StartsWith(c.logged)) << pagetest::Record().messages[0];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        EXPECT_EQ(CurrentPage(), page);
    }
}

// The plant page opens with one tab per stored dilution, at most three, and the project then holds
// as many dilutions as the tabs show (a design of five dilutions behind three tabs would differ
// from what the page lets the user see and edit).
TEST_F(BdPages, StoredDilutionCountOpensAsTheTabsItShows)
{
    NewProject("BD", "Stored dilutions");
    Design(kCation, false);
    const struct
    {
        long stored;
        std::size_t tabs; // with the "+" tab
        long held;
    } cases[] = {{0, 0, 0}, {2, 3, 2}, {5, 4, 3}};
    for (const auto& c : cases)
    {
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(c.stored);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        auto* dilutions = dynamic_cast<wxAuiNotebook*>(Field("dilutions"));
        ASSERT_NE(dilutions, nullptr);
        EXPECT_EQ(dilutions->GetPageCount(), c.tabs) << c.stored;
        if (c.tabs > 0)
        {
            EXPECT_EQ(dilutions->GetPageText(c.tabs - 1), "+") << c.stored;
        }
        EXPECT_EQ(ModuleProject()->FindDetail("step/regen.dilution.count", 1)->GetLongValue(), c.held) << c.stored;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A compartment added to the filter holds the resin the page shows: the one picked from the list,
// or the resin whose name and pressure-drop coefficient the user edited (kept as edited).
TEST_F(BdPages, AnAddedCompartmentHoldsTheResinShown)
{
    NewProject("BD", "Added compartments");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const auto resin = [&](int c) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, c, 1)->GetStringValue(); };
    const auto edited = [&](int c) { return ModuleProject()->FindDetail("compcomp/edited", 1, 1, c, 1)->GetBoolValue(); };
    ASSERT_TRUE(pagetest::Choose(Field("compcomp/resin.name"), "SAC macro 1"));
    pagetest::Idle();
    ASSERT_EQ(resin(1), "SAC macro 1");
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "2");
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2);
    EXPECT_EQ(resin(2), "SAC macro 1");
    EXPECT_FALSE(edited(2));
    EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, 2, 1), Value("compcomp/dp.coef", 1, 1, 1, 1));

    // Edited material data reach every compartment and stay through the next entries.
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "1");
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto grids = pagetest::FindAll<DetailEditorGrid>(&dialog);
        if (grids.size() != 1u)
            return wxID_CANCEL;
        pagetest::EditCell(grids[0], 0, 0, "1.7");
        pagetest::EditCell(grids[0], 1, 0, "Own chelate");
        pagetest::Click(pagetest::FindById(&dialog, DetailEditor::ID_APPLY));
        return wxID_CANCEL;
    });
    pagetest::Click(pagetest::FindByName(CurrentPage(), "edit material parameters"));
    pagetest::OnModalDialogs({});
    pagetest::Idle();
    ASSERT_TRUE(edited(1));
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "3");
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 3);
    for (int c = 1; c <= 3; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(resin(c), "Own chelate");
        EXPECT_TRUE(edited(c));
        EXPECT_DOUBLE_EQ(Value("compcomp/dp.coef", 1, 1, c, 1), 1.7);
    }
    Enter("project/qbrutto", 60.0);
    EXPECT_TRUE(edited(1));
    EXPECT_EQ(resin(3), "Own chelate");
    EXPECT_EQ(pagetest::Shown(Field("compcomp/resin.name")), "Own chelate");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The backwash, conditioning and regeneration panels of the plant page have no messages of their
// own: an edit in one of them leaves the message list to the page, which posts the design's.
// (Any message list that reaches the page itself comes from one of them: the page posts its own
// to the window that holds it.)
TEST_F(BdPages, ThePlantPagesPanelsPostNoMessagesOfTheirOwn)
{
    NewProject("BD", "Panel messages");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetPage(), nullptr);
    pagetest::Idle();
    int fromPanels = 0;
    host->GetPage()->Bind(vtVISUALIZE_MESSAGE, [&](VisualizeMessageEvent& event) {
        ++fromPanels;
        event.Skip();
    });
    const std::pair<const char*, double> edits[] = {{"step/bw.temp", 25.0}, {"step/konz.a", 12.0}};
    for (const auto& [detail, value] : edits)
    {
        SCOPED_TRACE(detail);
        fromPanels = 0;
        Enter(detail, value);
        pagetest::Idle();
        EXPECT_NEAR(Value(detail, 1), value, 1e-9);
        EXPECT_EQ(fromPanels, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(BdPages, LeavingThePlantPageIsNeverRefused)
{
    NewProject("BD", "Leaving");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ModuleProject()->FindDetail("filter/d", 1, 1)->SetValue(-100.0);
    ModuleProject()->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1)->SetValue(-5.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
    // A typed entry the field refuses (outside its limits, or no number) is said so, and the
    // page is left all the same: the detail keeps its value.
    for (const char* typed : {"-5", "abc"})
    {
        SCOPED_TRACE(typed);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        const double before = Value("filter/d", 1, 1);
        wxWindow* diameter = Field("filter/d");
        ASSERT_NE(diameter, nullptr);
        pagetest::Record().Clear();
        pagetest::Type(diameter, typed);
        pagetest::Idle();
        EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
        EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
        EXPECT_EQ(Value("filter/d", 1, 1), before);
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant's inputs are held to 0 and above only: a large figure is the engineer's to give, and
// the page takes it as typed instead of refusing it against a ceiling of its own.
TEST_F(BdPages, PlantInputsHaveNoCeiling)
{
    NewProject("BD", "No ceiling");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const struct
    {
        const char* detail;
        int step, filter, compartment;
    } cases[] = {{"project/qbrutto", -1, -1, -1},
                 {"project/qbrutto.bv", -1, -1, -1},
                 {"filter/d", 1, 1, -1},
                 {"compartment/h.fb.ratio.in", 1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        const double before = Value(c.detail, c.step, c.filter, c.compartment);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field(c.detail), "1000000000000000");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty())
            << (pagetest::Record().messages.empty() ? wxString() : pagetest::Record().messages[0]);
        EXPECT_DOUBLE_EQ(Value(c.detail, c.step, c.filter, c.compartment), 1e15);
        Enter(c.detail, before);
    }
}

// More compartments, an inert layer, and the resin shown in the product information.
TEST_F(BdPages, CompartmentsInertLayerAndProductInformation)
{
    NewProject("BD", "Compartments");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const double single = Value("filter/vol.resin", 1, 1);
    // The average effluent is greyed unless the feed composition gives one.
    for (bool effluent : {false, true})
    {
        ModuleProject()->FindDetail("feedcomposition/use.effluent.input")->SetValue(effluent);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        EXPECT_EQ(Field("feedcomposition/conc.effluent.meql")->IsEnabled(), effluent);
        EXPECT_EQ(Field("feedcomposition/conc.effluent.mgl")->IsEnabled(), effluent);
    }

    // Two compartments: the second gets its data and the resin of the first.
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "2");
    EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2);
    ASSERT_NE(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1), nullptr);
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 2, 1)->GetStringValue(),
              ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
    EXPECT_NEAR(Value("filter/vol.resin", 1, 1),
                Value("compartment/vol.resin", 1, 1, 1) + Value("compartment/vol.resin", 1, 1, 2), 1e-6);
    EXPECT_GE(Value("filter/vol.resin", 1, 1), single);
    // Text and nothing are refused; a count below one or above what a filter can hold is
    // refused with a message, the count kept (not replaced by the nearest limit).
    for (const char* wrong : {"abc", ""})
    {
        pagetest::TypeAndEnter(Field("filter/compartment.count"), wrong);
        EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2) << wrong;
    }
    for (const char* wrong : {"0", "-3", "20"})
    {
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Field("filter/compartment.count"), wrong);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 2) << wrong;
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << wrong;
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("outside the range")) << pagetest::Record().messages[0];
    }
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("filter/compartment.count"), "1");
    EXPECT_EQ(ModuleProject()->FindDetail("filter/compartment.count", 1, 1)->GetLongValue(), 1);

    // The inert layer: its volume is an input only while the filter has one.
    EXPECT_FALSE(Field("compartment/vol.inert")->IsEnabled());
    ASSERT_TRUE(pagetest::Choose(Field("filter/use.inert"), 1));
    EXPECT_TRUE(ModuleProject()->FindDetail("filter/use.inert", 1, 1)->GetBoolValue());
    EXPECT_TRUE(Field("compartment/vol.inert")->IsEnabled());
    Enter("compartment/vol.inert", 100.0);
    EXPECT_GT(Value("compartment/sh.inert", 1, 1, 1), 0.0);
    ASSERT_TRUE(pagetest::Choose(Field("filter/use.inert"), 0));
    EXPECT_FALSE(ModuleProject()->FindDetail("filter/use.inert", 1, 1)->GetBoolValue());
    EXPECT_FALSE(Field("compartment/vol.inert")->IsEnabled());
    EXPECT_TRUE(Screenshot("plant-design-compartments"));

    // Product information: asked first; no sends nothing, yes the selected resin.
    std::vector<wxString> shown;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        shown.push_back(e.GetString());
        e.Skip();
    });
    for (int answer : {wxNO, wxYES})
    {
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(Field("product information"));
        pagetest::Idle();
        ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
    EXPECT_FALSE(shown[0].empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A new softener as an engineer starts it on the pages: 10 m3/h of water with 6 meq/l (3 mmol/l)
// of hardness over a 12 h cycle, everything else as a new project has it. Its resin lies in the
// default vessel as a proper bed, and no field of any page is coloured as outside its limits.
TEST_F(BdPages, AFreshSoftenerDesignShowsNoFieldOutsideItsLimits)
{
    NewProject("BD", "Fresh softener");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_FULL"), true);
    bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    Enter("project/qbrutto", 10.0);
    pagetest::SetChecked(Field("CALC_BY_LZ"), true);
    Enter("project/lz", 12.0);
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 725.0, 1e-6);
    const double bed = Value("compcomp/sh.deliver", 1, 1, 1, 1);
    EXPECT_GE(bed, 800.0);
    EXPECT_LE(bed, 1600.0);
    for (const wxString& page : kPages)
    {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        pagetest::Idle();
        for (const wxString& field : pagetest::FieldsOutsideTheirLimits(CurrentPage()))
            ADD_FAILURE() << page << ": " << field;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Mixed-regenerant concentrations for which no density is known, for one test alone.
struct UnknownMixtureDensities
{
    UnknownMixtureDensities()
    {
        moduletest::ChangeMasterCatalogue("UPDATE mixedregensconcentrations SET conc2 = 5 WHERE mtype = 'BD';");
    }
    ~UnknownMixtureDensities()
    {
        try
        {
            moduletest::ChangeMasterCatalogue(
                "UPDATE mixedregensconcentrations SET conc2 = CAST(substr(id, -1) AS REAL) WHERE mtype = 'BD';");
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
};

// A design that cannot be calculated after an edit on the plant page (here: a regenerant mixture
// whose density is unknown) is said in the project's log, not in a box that takes the focus; the
// page stays usable and takes the next entry.
TEST_F(BdPages, ACalculationThatFailsAfterAnEditIsLogged)
{
    NewProject("BD", "Failing design");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    VtPanel* page = CurrentPage();
    Enter("compcomp/nk", 20.0);
    ASSERT_TRUE(ModuleProject()->FindDetail("step/use.regeneration", 1)->GetBoolValue());
    {
        UnknownMixtureDensities unknown;
        pagetest::Record().Clear();
        pagetest::OnModalDialogs({});
        Enter("project/qbrutto", 30.0);
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 30.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_FALSE(pagetest::Record().messages.empty());
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_TRUE(m.StartsWith("log: An exception occured: No density calculation available")) << m;
        EXPECT_EQ(CurrentPage(), page);
    }
    // With the mixture known again, the next entry designs as before.
    pagetest::Record().Clear();
    Enter("project/qbrutto", 40.0);
    EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
    EXPECT_GT(Value("step/reg.rb", 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_TRUE(pagetest::Record().messages.empty());
}

} // namespace
