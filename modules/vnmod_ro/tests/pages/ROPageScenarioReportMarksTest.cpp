// The post-treatment page's report marks and the order of a split and its recombination: what the
// page counts and refuses follows every edit, as the marks and rows the user sees.

#include "ROPageScenarioFixture.h"

namespace {

using namespace pagetest;
using namespace rotest;

// The marks of the steps after the permeate as the project holds them, '1' for a marked step.
std::string StoredMarks(Project* project)
{
    auto* data = dynamic_cast<ROProjectData*>(project->GetProjectData());
    std::string out;
    const long count = project->FindDetail("arrangement/treat.count")->GetLongValue();
    for (long n = 1; n <= count; ++n)
        out += data->GetTreatment(n)->GetDetails().TryGetDetail("treat/report")->GetBoolValue() ? '1' : '0';
    return out;
}

// The "Include in report" box of the step shown on the step book.
wxWindow* ReportBox(VtPanel* page)
{
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    return book ? FindById(book->GetCurrentPage(), 10384) : nullptr;
}

// Five waters marked (the permeate and steps 2 to 5), step 1 without its mark: the count stands at
// five, so the box of step 1 may not be ticked until an edit takes a mark away.
TEST_F(RoPages, PostTreatmentReportCountFollowsTheMarksThroughEveryEdit)
{
    struct Case {
        const char* name;
        std::function<void(VtPanel*&)> edit;
        bool stepOneMayBeTicked; // the count after the edit is below five
        const char* marks;       // the marks of the steps after the permeate afterwards
    };
    const auto choose = [](VtPanel* page, long row) { ASSERT_TRUE(Choose(FindById(page, 10305), row)); };
    const auto includeEvent = [](VtPanel* page, long sign) {
        wxCommandEvent event(wxEVT_BUTTON, 10398);
        event.SetExtraLong(sign);
        page->GetEventHandler()->ProcessEvent(event);
    };
    const Case cases[] = {
        {"nothing", [](VtPanel*&) {}, false, "01111"},
        {"a marked step removed", [&](VtPanel*& page) { choose(page, 3); Click(FindById(page, 10306)); }, true, "0111"},
        // Still five marked: a step added first of all gives up its own mark.
        {"the unmarked step removed, then a step added first",
         [&](VtPanel*& page) {
             choose(page, 1);
             Click(FindById(page, 10306));
             AddTreatmentStep(page, "Add CaCl2");
         },
         false, "01111"},
        {"a mark taken off", [&](VtPanel*& page) { choose(page, 2); SetChecked(ReportBox(page), false); }, true, "00111"},
        // The count follows each +1 or -1 as it comes: a second "ticked" for a step already
        // marked counts once more, so taking the mark off afterwards still leaves five counted.
        {"a mark given twice, then taken off",
         [&](VtPanel*& page) {
             choose(page, 2);
             includeEvent(page, 1);
             SetChecked(ReportBox(page), false);
         },
         false, "00111"},
        // Through the box itself: off and on again leaves the five marks it started with.
        {"a mark taken off and given again",
         [&](VtPanel*& page) {
             choose(page, 2);
             SetChecked(ReportBox(page), false);
             SetChecked(ReportBox(page), true);
         },
         false, "01111"},
        {"two marks taken off, one given again",
         [&](VtPanel*& page) {
             choose(page, 2);
             SetChecked(ReportBox(page), false);
             choose(page, 3);
             SetChecked(ReportBox(page), false);
             SetChecked(ReportBox(page), true);
         },
         true, "00111"},
        {"the page opened again",
         [&](VtPanel*& page) {
             ChoosePage("Power consumption");
             page = ChoosePage("Post-treatment");
         },
         false, "01111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewPostTreatment();
        ASSERT_NE(page, nullptr);
        for (int n = 0; n < 5; ++n)
            AddTreatmentStep(page, "Add CaCl2");
        ASSERT_EQ(StoredMarks(ModuleProject()), "01111");
        c.edit(page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(StoredMarks(ModuleProject()), c.marks);
        if (c.marks[0] == '0') {
            choose(page, 1);
            ASSERT_NE(ReportBox(page), nullptr);
            EXPECT_EQ(ReportBox(page)->IsEnabled(), c.stepOneMayBeTicked);
        }
        ExpectNoHandlerErrors();
    }
}

// After a reset only the permeate is counted: four steps added are all marked, the fifth takes
// the mark off the first of them.
TEST_F(RoPages, PostTreatmentResetCountsThePermeateAlone)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    for (int n = 0; n < 5; ++n)
        AddTreatmentStep(page, "Add CaCl2");
    Click(FindById(page, 10309));
    ASSERT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), 0);
    for (const char* marks : {"1", "11", "111", "1111", "01111"}) {
        AddTreatmentStep(page, "Add CaCl2");
        EXPECT_EQ(StoredMarks(ModuleProject()), marks);
    }
    ExpectNoHandlerErrors();
}

// The combine step never passes the split step right above it, nor the split the combine right
// below it; with a step between them both may move.
TEST_F(RoPages, PostTreatmentSplitAndCombineKeepTheirOrder)
{
    struct Case {
        const char* name;
        bool stepBetween;
        long row;
        int button;
        bool moves;
    };
    const Case cases[] = {
        {"split down onto its combine", false, 1, 10308, false},
        {"combine up onto its split", false, 2, 10307, false},
        {"split down past a dose", true, 1, 10308, true},
        {"combine up past a dose", true, 3, 10307, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewPostTreatment();
        ASSERT_NE(page, nullptr);
        auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
        ASSERT_NE(applied, nullptr);
        AddTreatmentStep(page, "Split / Combine permeate");
        if (c.stepBetween)
            AddTreatmentStep(page, "Add CaCl2");
        ASSERT_TRUE(Choose(applied, c.row));
        std::vector<wxString> before;
        for (long n = 0; n < applied->GetItemCount(); ++n)
            before.push_back(applied->GetItemText(n));
        Click(FindById(page, c.button));
        const long to = c.button == 10307 ? c.row - 1 : c.row + 1;
        EXPECT_EQ(applied->GetItemText(c.moves ? to : c.row), before[static_cast<std::size_t>(c.row)]);
        EXPECT_EQ(applied->GetItemCount(), static_cast<int>(before.size()));
        ExpectNoHandlerErrors();
    }
}

} // namespace

// The warning comes whenever the count of marked waters falls to 0 or below, under its own title;
// a mark given again brings none.
TEST_F(RoPages, PostTreatmentWarnsOnceNoWaterIsMarked)
{
    const wxString warning = "Post-Treatment Warning: No post-treatment water analysis selected for report.";
    struct Case {
        const char* name;
        std::vector<long> signs; // +1 or -1 sent by the box, in turn; only the last one is judged
        bool warned;
    };
    const Case cases[] = {
        {"the permeate's mark taken off", {-1}, true},
        {"and given again", {-1, 1}, false},
        {"a further -1 below 0", {-1, -1}, true},
        {"back to 0 from below", {-1, -1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewPostTreatment();
        ASSERT_NE(page, nullptr);
        for (std::size_t n = 0; n < c.signs.size(); ++n) {
            Record().Clear();
            wxCommandEvent event(wxEVT_BUTTON, 10398);
            event.SetExtraLong(c.signs[n]);
            page->GetEventHandler()->ProcessEvent(event);
        }
        const auto shown = std::count(Record().messages.begin(), Record().messages.end(), warning);
        EXPECT_EQ(shown, c.warned ? 1 : 0);
        EXPECT_EQ(Record().messages.size(), c.warned ? 1u : 0u);
        ExpectNoHandlerErrors();
    }
}
