/*
 * Checks the water library dialog from both ends: what a save leaves in the user library, and what
 * the dialog then lists, holds and hands to a caller. A test fills liquid 1 of its project, saves
 * it through the dialog class, and reads the rows back through ProjectDatabase or picks the water
 * in a dialog's tree and list. Message boxes go to a recorder that replies with an answer set
 * beforehand. The user library lasts for the whole run, so tests that store waters use place names
 * of their own.
 */
#include "WaterTestSupport.h"

#include <vngui/feed/WaterLibDialog.h>

#include <vndb/ProjectDatabase.h>

#include <memory>

using watertest::FrameTest;
using watertest::WaterProject;

namespace {

// One message box the dialog asked for, recorded in place of being shown.
struct Shown {
    wxString text;
    wxString caption;
};

// Fixture that ties a frame, a project and the message box recorder together. The helpers reach
// the dialog through its controls, so they depend on its tree layout and column order.
class WaterLibraryTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The lambda reads `answer` when a box is asked for, so a test can switch from No to Yes
        // between two saves without installing it again.
        WaterLibDialog::SetMessageBoxFunction([this](const wxString& text, const wxString& caption, long, wxWindow*) {
            shown.push_back({text, caption});
            return answer;
        });
    }
    void TearDown() override
    {
        // The function is set on the class and not on one dialog, so it would outlive the fixture
        // with a dangling `this` if it were not cleared here.
        WaterLibDialog::SetMessageBoxFunction({});
        FrameTest::TearDown();
    }
    // A liquid of the project filled as a module page hands it over.
    LiquidData* Analysis(const char* place, const char* source, const char* country = "DE")
    {
        // This is the project's own liquid, not a copy: ions set earlier with SetIon stay in it,
        // and a second call overwrites the place, source and country of the first.
        LiquidData* liquid = project.GetLiquid(1);
        liquid->FindDetail("liquid/place")->SetValue(wxString::FromUTF8(place));
        liquid->FindDetail("liquid/water.source")->SetValue(wxString::FromUTF8(source));
        liquid->FindDetail("liquid/country")->SetValue(wxString(country));
        return liquid;
    }
    static std::vector<DBObjects::WaterLibWater> Waters(const char* place, const char* source)
    {
        // Country does not narrow the result: waters of the same place and source in DE and FR
        // come back together, which the duplicates test counts on.
        return ProjectDatabase::WaterLib_GetUserWatersByValues(-1, place, source, -1);
    }
    static std::string StoredValue(int water, const std::string& name, std::string* unit = nullptr,
                                   std::string* label = nullptr)
    {
        for (const auto& row : ProjectDatabase::WaterLib_GetUserAnalysisById(water))
            if (row.name == name) {
                if (unit)
                    *unit = row.unit;
                if (label)
                    *label = row.label;
                return row.value;
            }
        return "<none>";
    }

    // Shows the user waters of the country in the dialog and returns the row of the place, or -1.
    static long ShowUserWater(WaterLibDialog* dialog, const wxString& country, const wxString& place)
    {
        wxTreeCtrl* tree = dialog->GetTree();
        wxTreeItemId countryNode;
        // The two loops are nested, so each level needs its own cookie; sharing one would upset
        // the outer walk.
        wxTreeItemIdValue c1, c2;
        for (auto cat = tree->GetFirstChild(tree->GetRootItem(), c1); cat.IsOk();
             cat = tree->GetNextChild(tree->GetRootItem(), c1))
            for (auto node = tree->GetFirstChild(cat, c2); node.IsOk(); node = tree->GetNextChild(cat, c2)) {
                // A country can stand under several categories and in both libraries. The item
                // data tells the user's nodes apart, and the cast yields null for a node that
                // carries none or another kind.
                auto* data = dynamic_cast<WaterLibTreeItemData*>(tree->GetItemData(node));
                if (data && data->m_userEntry && tree->GetItemText(node) == country)
                    countryNode = node;
            }
        if (!countryNode.IsOk())
            return -1;
        // Selecting the node is what fills the list, so it has to come before the rows are read.
        dialog->SelectTreeNode(countryNode);
        wxListCtrl* list = dialog->GetWaterList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 1) == place)
                return i;
        return -1;
    }
    // Takes the held water into the target as the button "Use current selection as feed water"
    // does, confirmed with the fixture's answer.
    static bool TakeHeldWater(WaterLibDialog* dialog, LiquidData* target)
    {
        // SelectLiquidData returns only once the choice is made, so the click is queued first and
        // delivered while that call is running.
        dialog->CallAfter([dialog] {
            // The event goes straight to the button's handler with the button as its source, so no
            // pointer or focus is involved.
            wxCommandEvent click(wxEVT_BUTTON, 6003);
            click.SetEventObject(dialog->GetUseButton());
            dialog->GetUseButton()->GetEventHandler()->ProcessEvent(click);
        });
        return dialog->SelectLiquidData(target);
    }

    WaterProject project;
    std::vector<Shown> shown;
    // Yes by default, so a test sets this only where a refusal matters or after it has changed it.
    int answer = wxYES;
};

TEST_F(WaterLibraryTest, MissingPlaceAndSourceAreListedAndNothingIsStored)
{
    // The next free id serves as the witness that no water was inserted; it is compared again
    // after the refused save.
    const auto before = ProjectDatabase::GetNextWaterLibWatersId();
    EXPECT_FALSE(WaterLibDialog::SaveLiquidData(Analysis("", "")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Analysis could not be saved");
    // Only the end of the text is pinned. The country is filled with "DE", so the list of missing
    // entries must stop after these two.
    EXPECT_TRUE(shown[0].text.EndsWith("\n\nPlace\nWater source\n")) << shown[0].text;
    EXPECT_EQ(ProjectDatabase::GetNextWaterLibWatersId(), before);
}

TEST_F(WaterLibraryTest, StoresTheNonZeroValuesWithInputUnitsAndLabels)
{
    // Calcium is entered in mg/l and sodium in the default meq/l, so the check below can tell the
    // input unit from the one used for calculation.
    project.SetIon("ca", 40.08, "mg/l");
    project.SetIon("na", 1.0);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(7.6);
    ASSERT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Storeville", "Well 1")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Success");
    const auto waters = Waters("Storeville", "Well 1");
    ASSERT_EQ(waters.size(), 1u);
    const int id = waters[0].id;
    std::string unit, label;
    // The value comes back as typed, 40.08 with "mg/l", and not as the normalised amount.
    EXPECT_DOUBLE_EQ(std::stod(StoredValue(id, "liquid/ca.orig", &unit, &label)), 40.08);
    EXPECT_EQ(unit, "mg/l");
    EXPECT_FALSE(label.empty());
    EXPECT_DOUBLE_EQ(std::stod(StoredValue(id, "liquid/ph", nullptr, &label)), 7.6);
    EXPECT_EQ(label, "pH");
    EXPECT_EQ(StoredValue(id, "liquid/mg.orig"), "<none>"); // zero is not stored
    // A flag is stored as the word "true" or "false", and false is written too, unlike a numeric
    // zero.
    EXPECT_EQ(StoredValue(id, "liquid/balance.auto"), project.FindLiquidDetail("liquid/balance.auto", 1)->GetBoolValue() ? "true" : "false");
    EXPECT_EQ(StoredValue(id, "liquid/place"), "Storeville");

    // The key is given without its "liquid/" prefix, and an empty label means the detail has none
    // to show.
    EXPECT_EQ(WaterLibDialog::BuildDetailLabel("temp.orig"), "");
    EXPECT_EQ(WaterLibDialog::BuildDetailLabel("place"), "");
    EXPECT_EQ(WaterLibDialog::BuildDetailLabel("sdi"), "SDI");
    EXPECT_EQ(WaterLibDialog::BuildDetailLabel("fe.total"), "Fe (total)");
}

TEST_F(WaterLibraryTest, DuplicatesAskAndOverwriteTheSameWater)
{
    project.SetIon("na", 1.0);
    ASSERT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Dupton", "River")));
    // The id is kept so the later checks prove that the same water was overwritten; `at` throws if
    // the save stored nothing.
    const int id = Waters("Dupton", "River").at(0).id;

    // Drops the success message of the first save, so the count below covers the second save
    // alone.
    shown.clear();
    answer = wxNO;
    project.SetIon("na", 2.0);
    // Place and source differ only in case and still count as the same water, so the question
    // appears; No leaves sodium at 1.0.
    EXPECT_FALSE(WaterLibDialog::SaveLiquidData(Analysis("DUPTON", "river")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Duplicate");
    EXPECT_DOUBLE_EQ(std::stod(StoredValue(id, "liquid/na.orig")), 1.0);

    answer = wxYES;
    // Sodium is still 2.0 in the project from the refused attempt, so Yes must bring that value
    // under the old id.
    EXPECT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Dupton", "River")));
    EXPECT_EQ(Waters("Dupton", "River").size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(StoredValue(id, "liquid/na.orig")), 2.0);

    // Wildcards match only themselves; another country makes a new water.
    shown.clear();
    // Taken as a pattern, "Dup%" would match the stored "Dupton" and raise the duplicate question.
    EXPECT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Dup%", "River")));
    EXPECT_EQ(shown.size(), 1u); // only the success message
    // The answer is still Yes, so a mistaken match would overwrite the DE water and leave one row
    // instead of two.
    EXPECT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Dupton", "River", "FR")));
    EXPECT_EQ(Waters("Dupton", "River").size(), 2u);
}

// A value the database refuses ends the save with the error box and leaves the library as it was
// before the save: an overwritten water keeps its earlier analysis, a new water is not kept.
TEST_F(WaterLibraryTest, ARefusedValueLeavesTheLibraryAsItWas)
{
    // One pass overwrites a stored water, the other saves a new one; each has its own state to
    // return to.
    struct Case {
        const char* place;
        bool storedBefore;
    };
    for (const Case& c : {Case{"Keepton", true}, Case{"Newton", false}}) {
        SCOPED_TRACE(c.place);
        // Resets what the pass before left behind. With calcium at zero the first save writes no
        // calcium row, so only the later save meets the trigger.
        project.SetIon("na", 1.0);
        project.SetIon("ca", 0.0);
        if (c.storedBefore)
            ASSERT_TRUE(WaterLibDialog::SaveLiquidData(Analysis(c.place, "Spring")));
        const auto before = Waters(c.place, "Spring");
        const int nextWater = ProjectDatabase::GetNextWaterLibWatersId();

        // ABORT undoes just the refused insert, not the statements before it in the transaction.
        // Rows already written in the same save therefore vanish only if the save rolls back as a
        // whole.
        watertest::ExecOnUserLibrary("CREATE TRIGGER refuse_ca BEFORE INSERT ON user_waterlibattr "
                                     "WHEN NEW.name = 'liquid/ca.orig' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        shown.clear();
        project.SetIon("na", 2.0);
        project.SetIon("ca", 3.0);
        const bool saved = WaterLibDialog::SaveLiquidData(Analysis(c.place, "Spring"));
        // Dropped before any check, because a failing ASSERT leaves the test and the trigger would
        // then refuse calcium in later tests.
        watertest::ExecOnUserLibrary("DROP TRIGGER refuse_ca;");

        EXPECT_FALSE(saved);
        // Looks at the last box only, since overwriting "Keepton" asks the duplicate question
        // first while "Newton" does not.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, "The analysis could not be saved to the water library.");
        const auto after = Waters(c.place, "Spring");
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(ProjectDatabase::GetNextWaterLibWatersId(), nextWater);
        if (c.storedBefore) {
            // The attempt carried sodium 2.0; finding 1.0 shows that the earlier analysis came
            // back, not merely that the water still exists.
            EXPECT_DOUBLE_EQ(std::stod(StoredValue(after[0].id, "liquid/na.orig")), 1.0);
            EXPECT_EQ(StoredValue(after[0].id, "liquid/place"), c.place);
        }
    }
}

TEST_F(WaterLibraryTest, DialogListsLoadsAndDeletesUserWaters)
{
    project.SetIon("na", 123.45, "mg/l");
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(7.0);
    ASSERT_TRUE(WaterLibDialog::SaveLiquidData(Analysis("Listburg", "Spring", "AT")));

    for (const char* locale : {"en_GB.UTF-8", "de_DE.UTF-8"}) {
        // Holds the locale for one pass; its destructor restores the old one before the next pass
        // begins.
        watertest::NumericLocale numeric(locale);
        if (!numeric.Ok())
            GTEST_SKIP() << locale << " not installed";
        const bool german = std::string(locale) == "de_DE.UTF-8";
        auto* dialog = new WaterLibDialog(LoggerRef(), frame);
        const long row = ShowUserWater(dialog, "Austria", "Listburg");
        ASSERT_GE(row, 0);
        // Selecting a country alone holds no water, so the button stays disabled until a row is
        // picked.
        EXPECT_FALSE(dialog->GetUseButton()->IsEnabled());
        dialog->SelectWaterRow(row);
        EXPECT_TRUE(dialog->GetUseButton()->IsEnabled());
        EXPECT_EQ(dialog->GetInformationLabel(1), "Listburg");
        ASSERT_NE(dialog->GetHeldLiquid(), nullptr);
        EXPECT_DOUBLE_EQ(dialog->GetHeldLiquid()->FindDetail("liquid/na.orig")->GetDoubleValue(), 123.45);
        wxListCtrl* details = dialog->GetDetailList();
        bool found = false;
        // Sodium is the only value entered in mg/l, so the unit identifies its row without relying
        // on the order of the list.
        for (long i = 0; i < details->GetItemCount(); ++i)
            if (details->GetItemText(i, 2) == "mg/l") {
                // The displayed number follows the decimal sign of the C locale, whereas the held
                // value above is 123.45 in both passes.
                EXPECT_EQ(details->GetItemText(i, 1), german ? "123,45" : "123.45");
                found = true;
            }
        EXPECT_TRUE(found);

        // Taking the water copies its analysis over the caller's.
        LiquidData target{LoggerRef()};
        // Gives the target the details the copy is checked on; sodium starts at 0.0 and must still
        // be 0.0 after No.
        target.GetDetails().LoadGroup("BASE", "liquid");
        // The user confirms with Yes in one pass and declines with No in the other.
        answer = german ? wxYES : wxNO;
        EXPECT_EQ(TakeHeldWater(dialog, &target), german);
        EXPECT_DOUBLE_EQ(target.FindDetail("liquid/na.orig")->GetDoubleValue(), german ? 123.45 : 0.0);
        if (german) {
            answer = wxYES;
            // Deleting waits for the German pass, the last one, because both passes need the
            // stored water.
            dialog->DeleteWaterRow(row);
            EXPECT_EQ(Waters("Listburg", "Spring").size(), 0u);
            EXPECT_EQ(dialog->GetInformationLabel(1), "-");
        }
        dialog->Destroy();
    }
}

// A stored water's date of sampling is shown with the water and comes along when the water is
// taken, as one of the details every water holds.
TEST_F(WaterLibraryTest, AStoredWatersDateOfSamplingIsShownAndTaken)
{
    LiquidData* analysis = Analysis("Datingen", "Well 2", "AT");
    // A module's feed holds the date whatever groups it has.
    if (!analysis->GetDetails().TryGetDetail("liquid/sampling.date"))
        analysis->GetDetails().AddDetail("liquid/sampling.date", DetailData("liquid", "sampling.date", "date", ""));
    // Day and month differ clearly, so swapping them could not yield the expected 2019-06-14.
    const wxDateTime sampled(14, wxDateTime::Jun, 2019);
    analysis->FindDetail("liquid/sampling.date")->SetValue(sampled);
    ASSERT_TRUE(WaterLibDialog::SaveLiquidData(analysis));
    const auto waters = Waters("Datingen", "Well 2");
    ASSERT_EQ(waters.size(), 1u);
    EXPECT_EQ(StoredValue(waters[0].id, "liquid/sampling.date"), "2019-06-14");

    auto* dialog = new WaterLibDialog(LoggerRef(), frame);
    const long row = ShowUserWater(dialog, "Austria", "Datingen");
    ASSERT_GE(row, 0);
    dialog->SelectWaterRow(row);
    EXPECT_EQ(dialog->GetInformationLabel(5), "2019-06-14"); // "Date of sampling"
    for (long i = 0; i < dialog->GetDetailList()->GetItemCount(); ++i)
        EXPECT_NE(dialog->GetDetailList()->GetItemText(i, 1), "2019-06-14") << "the date is no row of the list";

    // Taken into another project's feed, sampled on another day.
    WaterProject other;
    LiquidData* target = other.GetLiquid(1);
    if (!target->GetDetails().TryGetDetail("liquid/sampling.date"))
        target->GetDetails().AddDetail("liquid/sampling.date", DetailData("liquid", "sampling.date", "date", ""));
    // The pointer is read again after the take, so the detail has to stay in place and receive
    // only a new value.
    DetailData* taken = target->FindDetail("liquid/sampling.date");
    taken->SetValue(wxDateTime(1, wxDateTime::Jan, 2001));
    answer = wxYES;
    ASSERT_TRUE(TakeHeldWater(dialog, target));
    EXPECT_TRUE(taken->GetDateValue().IsSameDate(sampled)) << taken->GetDateValue().FormatISODate();
    dialog->Destroy();
}

// A water of the master library brings its place, water source and country into the analysis
// it is taken into, as a water the user stored does: the caller's typed place is not left
// empty. They are taken without a row of the detail list.
TEST_F(WaterLibraryTest, AMasterWaterBringsItsPlaceSourceAndCountry)
{
    auto* dialog = new WaterLibDialog(LoggerRef(), frame);
    wxTreeCtrl* tree = dialog->GetTree();
    wxTreeItemId germany;
    wxTreeItemIdValue c1, c2;
    // Only "Surface water" is searched, since Germany may appear under other categories as well.
    for (auto cat = tree->GetFirstChild(tree->GetRootItem(), c1); cat.IsOk();
         cat = tree->GetNextChild(tree->GetRootItem(), c1))
        if (tree->GetItemText(cat) == "Surface water")
            for (auto node = tree->GetFirstChild(cat, c2); node.IsOk(); node = tree->GetNextChild(cat, c2))
                if (tree->GetItemText(node) == "Germany")
                    germany = node;
    ASSERT_TRUE(germany.IsOk());
    dialog->SelectTreeNode(germany);
    wxListCtrl* list = dialog->GetWaterList();
    // The checks below rely on row 0, so the catalogue must hold exactly one such water.
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(list->GetItemText(0, 2), "River water");
    dialog->SelectWaterRow(0);
    const LiquidData* held = dialog->GetHeldLiquid();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->FindDetail("liquid/place")->GetStringValue(), "Lower Rhine");
    EXPECT_EQ(held->FindDetail("liquid/water.source")->GetStringValue(), "River water");
    // The tree shows the country's name, while the liquid carries its code.
    EXPECT_EQ(held->FindDetail("liquid/country")->GetStringValue(), "DE");
    wxListCtrl* details = dialog->GetDetailList();
    for (long i = 0; i < details->GetItemCount(); ++i)
        for (const char* text : {"Lower Rhine", "River water", "DE"})
            EXPECT_NE(details->GetItemText(i, 1), text) << "row " << i;
    dialog->Destroy();
}

} // namespace
