/*
 * Checks the panel for diluting a regeneration chemical and the table of medium volumes, both
 * built over a test project inside a test frame. The dilution tests share a fixture that creates
 * the details, builds the panel on them, then types or ticks and reads back both the controls and
 * the details. The table tests hand the grid a map from medium key to volume, disturb the grid,
 * show the volumes again and compare the result with a fit made from scratch on the same grid.
 * That comparison fit resizes the grid itself, so whatever has to be compared is read before it
 * runs. The cases in a table run one after another on one grid and one map, so their order
 * matters.
 */
#include "PanelTestSupport.h"

#include <vngui/iex/VTRegenerationMediumsSubpanel.h>
#include <vngui/controls/GridHeadings.h>
#include <vngui/controls/VtButton.h>
#include <vngui/iex/VtChemicalDiliutionPanel.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/Validator.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/groups/IEXProjectData.h>

#include <sqlite3.h>

#include <functional>
#include <vector>

using namespace paneltest;

namespace {

// SetUp has to fill the detail pointers before Make hands them to the panel. GoogleTest makes a
// new fixture object for each test, so a value or range changed in one test does not carry over to
// the next.
class DilutionTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The value is given as text whatever the type. The limits are applied to "double" details
        // only, so the zeros passed for the string and bool details have no effect.
        auto add = [&](const char* key, const char* type, const char* unit, const char* value, double lo, double hi) {
            DetailData* d = project.Add(key, type, unit, value);
            if (std::string(type) == "double") {
                d->SetMinValue(lo);
                d->SetMaxValue(hi);
            }
            return d;
        };
        chemical = add("regen/chemical", "string", "", "NaOH", 0, 0);
        consumption = add("regen/consumption", "double", "g/l", "60", 10, 300);
        supplied = add("regen/supplied", "double", "%", "30", 1, 50);
        progressive = add("regen/progressive", "bool", "", "false", 0, 0);
        // The entry tests rely on these figures: the first dilution starts at 4 and may run from
        // 0.5 to 10.
        first = add("regen/first", "double", "%", "4", 0.5, 10);
        firstPortion = add("regen/first.portion", "double", "", "50", 0, 100);
        second = add("regen/second", "double", "%", "2", 0.5, 10);
        secondPortion = add("regen/second.portion", "double", "", "50", 0, 100);
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // together, the C would be read as part of \xB0. The two bytes are the degree sign in
        // UTF-8.
        temperature = add("regen/temp", "double", "\xC2\xB0" "C", "20", 5, 60);
    }
    VtChemicalDiliutionPanel* Make(bool withProgressive)
    {
        // Only the progressive detail is left out when the flag is false. The second dilution and
        // both portions are still passed, so it is the null pointer that decides whether their
        // controls are made.
        auto* panel = MakeRegenerationPanel(chemical, consumption, supplied, withProgressive ? progressive : nullptr,
                                            first, firstPortion, second, secondPortion, temperature,
                                            {{1, "NaOH"}, {2, "HCl"}}, &project, frame);
        Pump();
        return panel;
    }
    // Looks at the panel's direct children only and keeps their order, so front() is the first
    // static text among them. Labels nested in a deeper window would not be found.
    std::vector<wxString> Labels(wxWindow* panel)
    {
        std::vector<wxString> labels;
        for (wxWindow* child : panel->GetChildren())
            if (auto* label = dynamic_cast<VtStaticText*>(child))
                labels.push_back(label->GetLabel());
        return labels;
    }

    TestProject project;
    DetailData *chemical, *consumption, *supplied, *progressive, *first, *firstPortion, *second, *secondPortion,
        *temperature;
};

TEST_F(DilutionTest, WithoutProgressiveDetailTheTwoStepControlsAreMissing)
{
    VtChemicalDiliutionPanel* panel = Make(false);
    EXPECT_EQ(panel->GetValueRows().size(), 4u);
    EXPECT_EQ(panel->GetProgressiveCheckBox(), nullptr);
    EXPECT_EQ(panel->GetFirstPortionField(), nullptr);
    const auto labels = Labels(panel);
    EXPECT_EQ(labels.front(), "Regenerant:");
    // The portion details were passed to the panel all the same; without the progressive detail no
    // label is made for them.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Portion [%]:"), 0);
    panel->EnableSecondDilution(true); // nothing to enable, no failure
}

TEST_F(DilutionTest, ProgressiveSwitchEnablesTheSecondDilution)
{
    VtChemicalDiliutionPanel* panel = Make(true);
    ASSERT_EQ(panel->GetValueRows().size(), 5u);
    const auto labels = Labels(panel);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Kind of regeneration:"), labels.end());
    EXPECT_EQ(panel->GetValueRows().back()->GetLabel()->GetLabel(), "Temperature (Regenerant):");
    // With the progressive detail there are five rows, 0 to 4: the second dilution is at 3, just
    // before the temperature at 4.
    InputCombination<double>* secondRow = panel->GetValueRows()[3];
    // The progressive detail starts as false, so the second dilution and both portions must be
    // disabled before anybody touches the check box.
    EXPECT_FALSE(secondRow->GetValueField()->IsEnabled());
    EXPECT_FALSE(panel->GetFirstPortionField()->IsEnabled());
    EXPECT_FALSE(panel->GetSecondPortionField()->IsEnabled());
    // The portions show their details' figures, also once the panel is translated again.
    for (bool translated : {false, true}) {
        if (translated)
            panel->Localize(std::string());
        for (wxWindow* field : {panel->GetFirstPortionField(), panel->GetSecondPortionField()}) {
            auto* text = dynamic_cast<wxTextCtrl*>(field);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetValue(), "50") << (translated ? "translated" : "made");
        }
    }

    VtCheckBox* box = panel->GetProgressiveCheckBox();
    // SetValue changes the tick without sending an event, so the click is imitated by hand: the
    // event carries the new state as its int. ProcessEvent runs the handlers before it returns,
    // which is why the checks can follow directly.
    box->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetEventObject(box);
    tick.SetInt(1);
    box->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(secondRow->GetValueField()->IsEnabled());
    EXPECT_TRUE(panel->GetFirstPortionField()->IsEnabled());
    EXPECT_TRUE(secondRow->GetLabel()->IsEnabled()) << "only the value field follows";
}

TEST_F(DilutionTest, EntryBelowTheMinimumIsRefusedAndAnEntryWithinRecalculated)
{
    VtChemicalDiliutionPanel* panel = Make(false);
    InputCombination<double>* firstRow = panel->GetValueRows()[2];
    const double before = first->GetDoubleValue();
    // The design may already have run while the panel was built, so the counter is compared with
    // its value at this point and not with zero.
    const int runs = project.designRuns;
    TypeAndEnter(firstRow->GetValueField(), "0.1");
    Pump();
    EXPECT_DOUBLE_EQ(first->GetDoubleValue(), before) << "below the minimum of 0.5: refused";
    EXPECT_EQ(project.designRuns, runs) << "nothing is calculated with a refused entry";
    // Exactly the minimum: the lower limit itself counts as a permitted entry.
    TypeAndEnter(firstRow->GetValueField(), "0.5");
    Pump();
    EXPECT_DOUBLE_EQ(first->GetDoubleValue(), 0.5);
    EXPECT_GT(project.designRuns, runs) << "an entry in a dilution row synchronises the panel";
}

// A detail's range moved after the panel was built (another chemical, other catalogue limits):
// the row's limits follow with the next synchronisation, and an entry is judged by them.
TEST_F(DilutionTest, ARowFollowsTheRangeItsDetailHasNow)
{
    VtChemicalDiliutionPanel* panel = Make(false);
    InputCombination<double>* firstRow = panel->GetValueRows()[2];
    // The pointer is fetched once and read again after the synchronisation, so the test expects
    // the row to move the limits of this same validator and not to put another in its place.
    auto* validator = dynamic_cast<DoubleValidator*>(firstRow->GetValueField()->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_DOUBLE_EQ(validator->GetMaxValue(), 10.0);
    first->SetMinValue(1.0);
    first->SetMaxValue(6.0);
    // 5 lies in the old range of 0.5 to 10 as well as in the new one of 1 to 6, so it is accepted
    // under either, and the synchronisation it sets off brings the new limits into the validator.
    TypeAndEnter(firstRow->GetValueField(), "5");
    Pump();
    EXPECT_DOUBLE_EQ(first->GetDoubleValue(), 5.0);
    EXPECT_DOUBLE_EQ(validator->GetMaxValue(), 6.0);
    EXPECT_DOUBLE_EQ(validator->GetMinValue(), 1.0);
    // 8 would have passed under the old maximum of 10, so its refusal shows that the new limits
    // are the ones in force.
    TypeAndEnter(firstRow->GetValueField(), "8");
    Pump();
    EXPECT_DOUBLE_EQ(first->GetDoubleValue(), 5.0) << "above the detail's new maximum of 6: refused";
}

TEST_F(FrameTest, MediumVolumesInKeyOrderAndUnits)
{
    TestProject project;
    auto* panel = new VTRegenerationMediumsSubpanel(&project, frame);
    EXPECT_EQ(panel->GetGrid()->GetNumberRows(), 0) << "no sequence yet";
    EXPECT_EQ(panel->GetGrid()->GetNumberCols(), 2);
    panel->GetGrid()->SetMediumVolumes({{"REGSEQ_TAP_WATER", 1.5}, {"REGSEQ_REGENERANT", 2.0}});
    ASSERT_EQ(panel->GetGrid()->GetNumberRows(), 2);
    // Rows follow the order of the keys, not the order in the braces: REGSEQ_REGENERANT sorts
    // before REGSEQ_TAP_WATER. The cell shows the medium's label instead of its key.
    EXPECT_EQ(panel->GetGrid()->GetCellValue(0, 0), "Regenerant");
    EXPECT_EQ(panel->GetGrid()->GetCellValue(0, 1), "2");
    EXPECT_EQ(panel->GetGrid()->GetCellValue(1, 1), "1.5");
    panel->GetGrid()->Localize("us");
    EXPECT_NE(panel->GetGrid()->GetColLabelValue(1).Find("[gal]"), wxNOT_FOUND);
    // The same 1.5 that was shown before, now in US gallons: 1.5 m³ times 264.172 is 396.258,
    // shown with two decimals.
    EXPECT_EQ(panel->GetGrid()->GetCellValue(1, 1), "396.26");
}

// A column's minimal width, which the grid's own kinds may ask.
struct MinimalWidth : wxGrid {
    // GetColMinimalWidth is protected in wxGrid. Naming it through the derived class gives access,
    // and the resulting member pointer has wxGrid's type, so it can be called on any grid without
    // a cast.
    static int Of(const wxGrid& grid, int col) { return (grid.*(&MinimalWidth::GetColMinimalWidth))(col); }
};

// The volumes given again (as the owning page does at each refresh) leave every column as wide as
// a fit from scratch of what it shows now: after nothing changed, a longer volume, another medium,
// a column the user narrowed or widened, a lowered minimum width, a heading row of another height,
// the headings set again and another unit system.
TEST_F(FrameTest, MediumVolumesGivenAgainStandFittedToWhatTheyShow)
{
    TestProject project;
    auto* panel = new VTRegenerationMediumsSubpanel(&project, frame);
    bd::VTRegSeqMediumsGrid* grid = panel->GetGrid();
    frame->Show();
    std::map<std::string, double> volumes{{"REGSEQ_TAP_WATER", 1.5}, {"REGSEQ_REGENERANT", 2.0}};
    grid->SetMediumVolumes(volumes);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on each other. The long volume stays in the map to the end, and the
    // long-named medium added by the third case is taken out by the last, so the table goes from
    // two rows to three and back to two.
    const std::vector<Case> cases{
        {"nothing changed", [] {}},
        {"a longer volume", [&] { volumes["REGSEQ_TAP_WATER"] = 123456789012.25; }},
        {"another medium", [&] { volumes["REGSEQ_DEMIN_WATER_OF_A_LONG_NAME"] = 3.0; }},
        {"a column narrowed", [&] { grid->SetColSize(1, 16); }},
        {"a column widened", [&] { grid->SetColSize(0, 400); }},
        {"a lower minimum", [&] { grid->SetColMinimalWidth(1, 1); }},
        {"a higher heading row", [&] { grid->SetColLabelSize(90); }},
        {"the headings set again", [&] { grid->UpdateColumnLabels(); }},
        {"another unit system", [&] { grid->Localize("us"); }},
        {"the first unit system again", [&] { grid->Localize("iso"); }},
        {"a medium less", [&] { volumes.erase("REGSEQ_DEMIN_WATER_OF_A_LONG_NAME"); }},
    };
    // What a fit from scratch gives, measured on the same grid.
    auto fullFit = [&] {
        // The contents are fitted first and the headings after that. AutoSizeColumns also makes
        // the fitted widths the columns' minimum by default, so this call changes the grid it
        // measures.
        grid->AutoSizeColumns();
        gui_utils::FitColumnHeadings(grid);
        std::vector<int> widths;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            widths.push_back(grid->GetColSize(col));
        return widths;
    };
    for (const Case& c : cases) {
        c.change();
        grid->SetMediumVolumes(volumes);
        // Widths and minimums are copied now because fullFit below overwrites both.
        std::vector<int> shown, minimal;
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            shown.push_back(grid->GetColSize(col));
            minimal.push_back(MinimalWidth::Of(*grid, col));
        }
        // Read before the fit and compared after it, so a heading row of the wrong height, such as
        // the 90 set by one case, shows up as a difference.
        const int label = grid->GetColLabelSize();
        // As shown (once the toolkit has placed what changed), the grid sized afresh for what
        // it holds now keeps its windows and scroll range.
        Pump();
        const wxSize window = grid->GetGridWindow()->GetSize();
        const int range = grid->GetScrollRange(wxHORIZONTAL);
        // Nothing is changed inside the batch. Ending the outermost batch makes wxGrid work out
        // its dimensions again, so a window size or scroll range left out of date would change
        // here.
        grid->BeginBatch();
        grid->EndBatch();
        EXPECT_EQ(window, grid->GetGridWindow()->GetSize()) << c.what;
        EXPECT_EQ(range, grid->GetScrollRange(wxHORIZONTAL)) << c.what;
        EXPECT_EQ(shown, fullFit()) << c.what;
        EXPECT_EQ(minimal, shown) << c.what << ": the fitted width is each column's minimum";
        EXPECT_EQ(label, grid->GetColLabelSize()) << c.what;
        EXPECT_EQ(grid->GetNumberRows(), static_cast<int>(volumes.size())) << c.what;
    }
    // The long volume is still in the map, so the column must be wider than its first twelve
    // digits. This guards against both fits agreeing on a width that is too small.
    EXPECT_GT(grid->GetColSize(1), grid->GetTextExtent("123456789012").GetWidth());
}

// The volumes given again and the units translated into the ones shown (as the owning page does
// at each refresh and when its notebook is translated) leave the table as a rebuild does: back at
// its first row with the cursor on the first cell, nothing selected, rows at the default height,
// columns fitted, every cell showing its medium and volume; and a medium renamed in the catalogue
// is shown by its new name once the catalogue is opened again.
TEST_F(FrameTest, MediumVolumesShownAgainStandAsARebuildLeavesThem)
{
    TestProject project;
    auto* panel = new VTRegenerationMediumsSubpanel(&project, frame);
    bd::VTRegSeqMediumsGrid* grid = panel->GetGrid();
    grid->SetMinSize(wxSize(200, 60));
    // Too low for the thirteen rows filled in below, so that the grid can really be scrolled down.
    grid->SetSize(200, 60);
    frame->Show();
    std::map<std::string, double> volumes;
    // The keys run from REGSEQ_MEDIUM_10 to REGSEQ_MEDIUM_21; two digits throughout keep text
    // order equal to number order. Row 1 is therefore medium 11 with 1.5 + 1 = 2.5, and
    // REGSEQ_TAP_WATER sorts after them all into row 12.
    for (int i = 0; i < 12; ++i)
        volumes["REGSEQ_MEDIUM_" + std::to_string(10 + i)] = 1.5 + i;
    volumes["REGSEQ_TAP_WATER"] = 2.0;
    // Writes the label through a connection of its own, closes it, then opens the catalogue again
    // so that the new name is picked up. The label goes into the SQL as it is and must not contain
    // a quote. A failed ASSERT leaves only this lambda, not the test.
    const auto rename = [&](const char* label) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterCataloguePath().c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE regseqmediums SET label='") + label +
                                "' WHERE mtype='TS' AND id='REGSEQ_TAP_WATER';";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        MasterDatabase::OpenDB(MasterCataloguePath(), DBType::SQLITE3);
    };
    struct Case {
        const char* what;
        std::function<void()> done;
        const char* tapWater = "Tap water"; // the last row's medium as shown
    };
    // The last case gives the medium its old name back, which leaves the label in the catalogue
    // file as the other cases expect it.
    const std::vector<Case> cases{
        {"nothing", [] {}},
        {"scrolled down", [&] { grid->Scroll(0, 6); }},
        {"the cursor moved", [&] { grid->SetGridCursor(5, 1); }},
        {"a row selected", [&] { grid->SelectRow(4); }},
        {"a row made higher", [&] { grid->SetRowSize(1, 60); }},
        {"a column widened", [&] { grid->SetColSize(0, 300); }},
        {"a cell's text replaced", [&] { grid->SetCellValue(1, 1, "99"); }},
        {"the medium renamed in the catalogue", [&] { rename("Rinse water"); }, "Rinse water"},
        {"and its name given back", [&] { rename("Tap water"); }},
    };
    auto fullFit = [&] {
        grid->AutoSizeColumns();
        gui_utils::FitColumnHeadings(grid);
        std::vector<int> widths;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            widths.push_back(grid->GetColSize(col));
        return widths;
    };
    grid->SetMediumVolumes(volumes);
    Pump();
    for (const Case& c : cases)
        for (const char* how : {"volumes given again", "translated"}) {
            // The disturbance is repeated for each way of showing the table, because the first way
            // has already put the grid in order again.
            c.done();
            if (std::string(how) == "translated")
                grid->Localize("iso");
            else
                grid->SetMediumVolumes(volumes);
            Pump();
            const std::string what = std::string(c.what) + ", " + how;
            // Taken before fullFit, so it describes what the refresh left behind and not what the
            // measuring did.
            const iex::gridfit::StandingView view = iex::gridfit::StandingOf(*grid);
            EXPECT_EQ(view.y, 0) << what;
            EXPECT_EQ(view.cursorRow, 0) << what;
            EXPECT_EQ(view.cursorCol, 0) << what;
            EXPECT_FALSE(view.selection) << what;
            EXPECT_EQ(view.rowHeights, std::vector<int>(volumes.size(), grid->GetDefaultRowSize())) << what;
            // Ends the test if rows are missing, since the checks below read row 12, which exists
            // only with all thirteen.
            ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(volumes.size())) << what;
            EXPECT_EQ(grid->GetCellValue(1, 1), "2.5") << what;
            EXPECT_EQ(grid->GetCellValue(12, 0), c.tapWater) << what;
            EXPECT_EQ(grid->GetCellValue(12, 1), "2") << what;
            std::vector<int> shown;
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                shown.push_back(grid->GetColSize(col));
            // Comes last in the round because it resizes the columns; the next round starts from
            // this fitted grid.
            EXPECT_EQ(shown, fullFit()) << what;
        }
}

} // namespace
