// An engineer composes the post-treatment of a closed-circuit plant: a CO2 removal and a caustic
// dose chosen in the step list, the dose set on its slider, the default treatment applied, a step moved and
// removed, the product water copied; saved, reopened with the sequence kept.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include "VOZIPostTreatment.h"
#include "VOZIPostTreatmentText.h"

#include <vngui/app/Events.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/ROProjectData.h>
#include <vngui/detail/TransferDetail.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>


namespace {

using pagetest::TypeAndEnter;

// Selecting a row of a list control as a click does.
void SelectRow(wxListCtrl* list, long row)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.SetEventObject(list);
    event.SetIndex(row);
    list->GetEventHandler()->ProcessEvent(event);
    pagetest::Idle();
}

long RowOf(wxListCtrl* list, const wxString& text)
{
    for (long r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r) == text)
            return r;
    return -1;
}

// Moves the dose or share slider of a step's page as its thumb does, to a value in the slider's
// steps (tenths of a dose, whole percent of a share).
VtDoubleSlider* Slider(wxWindow* stepPage)
{
    return dynamic_cast<VtDoubleSlider*>(pagetest::FindById(stepPage, 10382));
}

void MoveTo(wxWindow* stepPage, double value, double perPosition)
{
    VtDoubleSlider* slider = Slider(stepPage);
    ASSERT_NE(slider, nullptr);
    pagetest::MoveSlider(slider->GetSlider(), static_cast<int>(std::lround(value / perPosition)));
}

double Shown(wxWindow* root, const char* name)
{
    wxWindow* field = pagetest::FindByName(root, name);
    double v = NAN;
    if (field)
        pagetest::Shown(field).ToCDouble(&v);
    return v;
}

// The stored sequence: the type and amount of each step after the permeate.
std::vector<std::pair<std::string, double>> Stored(VOZIProject* p)
{
    std::vector<std::pair<std::string, double>> steps;
    for (const PostTreatmentStep& s : p->LoadTreatmentSteps())
        steps.emplace_back(s.type, s.amount);
    return steps;
}

// Stores a sequence of the permeate, reported, and one step after it.
void StoreAfterPermeate(VOZIProject* p, const PostTreatmentStep& step)
{
    PostTreatmentStep permeate;
    permeate.type = "PTS_PERMEATE";
    permeate.report = true;
    std::vector<PostTreatmentStep> steps = {permeate, step};
    p->ApplyTreatmentSequence(steps, 0);
}

wxListCtrl* List(wxWindow* page, int id)
{
    return dynamic_cast<wxListCtrl*>(pagetest::FindById(page, id));
}

// Counts the commands with one id that reach a window, letting each go on to the page.
struct CommandCounter {
    CommandCounter(wxWindow* window, int id) : window(window), id(id)
    {
        window->Bind(wxEVT_BUTTON, &CommandCounter::OnCommand, this, id);
    }
    ~CommandCounter() { window->Unbind(wxEVT_BUTTON, &CommandCounter::OnCommand, this, id); }
    void OnCommand(wxCommandEvent& event)
    {
        ++count;
        payload = event.GetExtraLong();
        event.Skip();
    }
    wxWindow* window;
    int id;
    int count = 0;
    long payload = 0;
};

class VoziPostTreatment : public pagetest::PageScenario
{
protected:
    VoziPostTreatment() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // A brackish well designed on the design page.
    void Design()
    {
        NewProject("VOZI", "Closed-circuit post-treatment");
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        const std::pair<const char*, const char*> ions[] = {{"Na:", "460"},  {"Ca:", "80"},   {"Mg:", "24"},
                                                            {"Cl:", "560"},  {"SO4:", "240"}, {"HCO3:", "305"},
                                                            {"CO2:", "12"}};
        for (const auto& [ion, value] : ions)
            if (wxWindow* field = pagetest::FieldAfterLabel(analysis, ion))
                TypeAndEnter(field, value);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysis, 12111), "Brackish water, SDI < 5"));
        VtPanel* design = ChoosePage("Design");
        ASSERT_NE(design, nullptr);
        TypeAndEnter(pagetest::FieldAfterLabel(design, "Permeate flow"), "20");
        ASSERT_TRUE(Vozi()->IsDesignValid()) << Vozi()->GetDesignFailureReason();
        // Pages open in their order: the power consumption comes first.
        ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    }
};

TEST_F(VoziPostTreatment, ComposeTheSequenceThroughThePage)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(applied, nullptr);
    ASSERT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(applied->GetItemText(0), "Permeate");
    // The page's least size is its sizer's (the scrolled window's): the project window may give
    // it less room than the whole editor, which then scrolls.
    EXPECT_EQ(page->GetMinSize(), page->GetSizer()->GetMinSize());
    EXPECT_LT(page->GetMinSize().x, applied->GetSize().x + select->GetSize().x);
    // The permeate alone: before, after and the product water are the permeate.
    const double permeateTds = Shown(page, "after.tds");
    EXPECT_GT(permeateTds, 1.0);
    EXPECT_NEAR(Shown(page, "before.tds"), permeateTds, 1e-3);
    EXPECT_FALSE(pagetest::FindById(page, 10306)->IsEnabled()); // remove
    EXPECT_FALSE(pagetest::FindById(page, 10309)->IsEnabled()); // reset

    // The default post-treatment: this soft permeate (little calcium) reaches the LSI target
    // neither with caustic alone nor with calcite, so the page says so and keeps the permeate.
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(page, 10311));
    bool said = false;
    for (const wxString& m : pagetest::Record().messages)
        said = said || m.Contains("pH reduction is recommended");
    EXPECT_TRUE(said);
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // A separator row never enables the add button.
    const long separator = RowOf(select, "-------------------------");
    ASSERT_GE(separator, 0);
    SelectRow(select, separator);
    EXPECT_FALSE(pagetest::FindById(page, 10304)->IsEnabled());

    // Remove CO2, then add NaOH below it and set its dose.
    SelectRow(select, RowOf(select, "Remove CO2"));
    ASSERT_TRUE(pagetest::FindById(page, 10304)->IsEnabled());
    pagetest::Click(pagetest::FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(Stored(p).at(1).first, "PTS_REMOVE_CO2");
    const double co2Before = Shown(page, "before.co2.mgl");
    EXPECT_LT(Shown(page, "after.co2.mgl"), co2Before);

    SelectRow(select, RowOf(select, "Add NaOH"));
    pagetest::Click(pagetest::FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 3);
    wxWindow* naoh = pagetest::FindById(page, 10328);
    ASSERT_NE(naoh, nullptr);
    ASSERT_TRUE(naoh->IsShown());
    VtDoubleSlider* dose = Slider(naoh);
    auto* report = dynamic_cast<wxCheckBox*>(pagetest::FindById(naoh, 10384));
    ASSERT_NE(dose, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(pagetest::FindById(naoh, 10383), nullptr) << "the dose is set with the slider alone";
    MoveTo(naoh, 5.0, 0.1);
    EXPECT_NEAR(Stored(p).at(2).second, 5.0, 1e-9);
    EXPECT_EQ(dose->GetValueLabel()->GetLabel(), "5.0");
    const double phAfter = Shown(page, "after.ph");
    EXPECT_GT(phAfter, Shown(page, "before.ph"));
    // Each stored step names its chemical, the CO2 removal too after a later recalculation.
    {
        const std::vector<PostTreatmentStep> steps = p->LoadTreatmentSteps();
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[1].chemical, "co2");
        EXPECT_EQ(steps[2].chemical, "naoh");
    }
    // The slider ends at the dose limit, which its maximum label names: no dose passes it.
    const double limit = dose->GetSlider()->GetMax() / 10.0;
    EXPECT_EQ(dose->GetMaxLabel()->GetLabel(), wxString::Format("%.1f", limit));
    pagetest::MoveSlider(dose->GetSlider(), dose->GetSlider()->GetMax() + 1000);
    EXPECT_NEAR(Stored(p).at(2).second, limit, 1e-9);
    MoveTo(naoh, 5.0, 0.1);
    EXPECT_NEAR(Stored(p).at(2).second, 5.0, 1e-9);
    EXPECT_EQ(p->GetLong("arrangement/treat.count"), 2);
    EXPECT_NEAR(p->GetProjectData()->GetLiquid(20)->GetDetails().TryGetDetail("liquid/ph")->GetDoubleValue(),
                p->LoadTreatmentWater(-2).ph, 1e-9);
    // The last step is always reported: its box is checked and cannot be cleared.
    EXPECT_TRUE(report->GetValue());
    EXPECT_FALSE(report->IsEnabled());
    Screenshot("post-treatment");

    // Move the caustic dose above the CO2 removal and back; the sequence follows.
    pagetest::Click(pagetest::FindById(page, 10307));
    EXPECT_EQ(Stored(p).at(1).first, "PTS_ADD_NAOH");
    pagetest::Click(pagetest::FindById(page, 10308));
    EXPECT_EQ(Stored(p).at(2).first, "PTS_ADD_NAOH");

    // Remove the last step; the copy button puts the final water on the clipboard.
    const std::size_t before = Stored(p).size();
    pagetest::Click(pagetest::FindById(page, 10306));
    EXPECT_EQ(Stored(p).size(), before - 1);
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(page, 10358));
    EXPECT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // US units: the blocks and the sequence follow.
    SwitchUnits("us");
    page = CurrentPage();
    ASSERT_NE(page, nullptr);
    Screenshot("post-treatment-us");
    SwitchUnits("iso");
    SwitchLanguage("de_DE");
    page = CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(pagetest::FindByLabel(page, wxString::FromUTF8("Wasserbehandlung")), nullptr);
    Screenshot("post-treatment-de");
    SwitchLanguage("en_GB");

    // Saved and reopened: the sequence is kept and applied to the permeate again.
    const auto kept = Stored(p);
    const int rows = List(page, 10305)->GetItemCount();
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    VtPanel* again = ChoosePage("Post-treatment");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(List(again, 10305)->GetItemCount(), rows);
    const auto reloaded = Stored(Vozi());
    ASSERT_EQ(reloaded.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(reloaded[i].first, kept[i].first);
        EXPECT_NEAR(reloaded[i].second, kept[i].second, 1e-6);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A project that still needs its initialisation (as one reopened before its first calculation)
// keeps the steps it holds: the page applies them to the new permeate instead of dropping them.
TEST_F(VoziPostTreatment, AProjectNeedingInitialisationKeepsItsSteps)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    SelectRow(select, RowOf(select, "Add NaOH"));
    pagetest::Click(pagetest::FindById(page, 10304));
    MoveTo(pagetest::FindById(page, 10328), 3.0, 0.1);
    ASSERT_EQ(Stored(p).size(), 2u);
    const double treatedPh = Shown(page, "after.ph");

    p->Detail("project/status.high").SetValue(0L);
    p->SetStatus(3);
    ASSERT_TRUE(p->NeedsInitialization());
    ChooseInformation();
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    EXPECT_GE(p->GetStatus(), 4) << "opening the page takes the project to its step";
    EXPECT_EQ(p->GetLong("arrangement/treat.count"), 1);
    ASSERT_EQ(Stored(p).size(), 2u);
    EXPECT_EQ(Stored(p)[1].first, "PTS_ADD_NAOH");
    EXPECT_NEAR(Stored(p)[1].second, 3.0, 1e-9);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Add NaOH");
    EXPECT_NEAR(Shown(page, "after.ph"), treatedPh, 1e-3);
    EXPECT_NEAR(p->GetProjectData()->GetLiquid(20)->GetDetails().TryGetDetail("liquid/ph")->GetDoubleValue(),
                p->LoadTreatmentWater(-2).ph, 1e-9);
    // The reset button is there for the kept sequence.
    EXPECT_TRUE(pagetest::FindById(page, 10309)->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// An acid step stored without an acid the choice offers (a damaged or older file) is calculated
// with hydrochloric acid: selected, its page shows HCl, not the acid a step shown before chose.
TEST_F(VoziPostTreatment, AnAcidStepWithoutAKnownAcidShowsHydrochloricAcid)
{
    Design();
    VOZIProject* p = Vozi();
    PostTreatmentStep permeate;
    permeate.type = "PTS_PERMEATE";
    permeate.report = true;
    const PostTreatmentStep sulfuric = {"PTS_ADD_ACID", "h2so4", "mg/l", 2.0, true};
    const PostTreatmentStep unnamed = {"PTS_ADD_ACID", "", "mg/l", 2.0, true};
    std::vector<PostTreatmentStep> steps = {permeate, sulfuric, unnamed};
    p->ApplyTreatmentSequence(steps, 0);
    ChooseInformation();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_EQ(applied->GetItemCount(), 3);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(pagetest::FindById(page, 10327), 10381));
    ASSERT_NE(choice, nullptr);
    SelectRow(applied, 1);
    EXPECT_EQ(choice->GetStringSelection(), "H2SO4");
    SelectRow(applied, 2);
    EXPECT_EQ(choice->GetStringSelection(), "HCl");
    SelectRow(applied, 1);
    EXPECT_EQ(choice->GetStringSelection(), "H2SO4");
    EXPECT_EQ(Stored(p).size(), 3u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored step of a kind this program does not know (a newer file) keeps its place in the
// sequence: it has no row, is logged whenever the rows are rebuilt, changes no water, is kept
// through moves, removals and a language change, and the rows choose the steps around it.
TEST_F(VoziPostTreatment, AStoredStepOfAnUnknownKindIsKeptWithoutARow)
{
    Design();
    VOZIProject* p = Vozi();
    PostTreatmentStep permeate, caustic, future, chloride;
    permeate.type = "PTS_PERMEATE";
    permeate.report = true;
    caustic = {"PTS_ADD_NAOH", "naoh", "mg/l", 2.0, true};
    future = {"PTS_FUTURE_STEP", "", "mg/l", 7.0, false};
    chloride = {"PTS_ADD_CACL2", "cacl2", "mg/l", 5.0, true};
    std::vector<PostTreatmentStep> steps = {permeate, caustic, future, chloride};
    p->ApplyTreatmentSequence(steps, 0);
    ChooseInformation();
    pagetest::Record().Clear();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    const auto logged = [] {
        int n = 0;
        for (const wxString& m : pagetest::Record().messages)
            n += m.Contains("Unknown treatment type detected: PTS_FUTURE_STEP.") ? 1 : 0;
        return n;
    };
    EXPECT_GE(logged(), 1);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(applied->GetItemText(1), "Add NaOH");
    EXPECT_EQ(applied->GetItemText(2), "Add CaCl2");
    ASSERT_EQ(Stored(p).size(), 4u);
    EXPECT_EQ(Stored(p)[2].first, "PTS_FUTURE_STEP");
    EXPECT_NEAR(Stored(p)[2].second, 7.0, 1e-12);
    // It changes no water: the water after it is the water before it.
    EXPECT_NEAR(p->LoadTreatmentWater(2).ph, p->LoadTreatmentWater(1).ph, 1e-12);

    // The third row is the calcium chloride, step 3; moved up it takes the caustic's place.
    SelectRow(applied, 2);
    EXPECT_EQ(page->GetSelectedStep(), 3);
    EXPECT_TRUE(pagetest::FindById(page, 10331)->IsShown());
    EXPECT_FALSE(pagetest::FindById(page, 10308)->IsEnabled()) << "the last row cannot move down";
    pagetest::Click(pagetest::FindById(page, 10307));
    ASSERT_EQ(Stored(p).size(), 4u);
    EXPECT_EQ(Stored(p)[1].first, "PTS_ADD_CACL2");
    EXPECT_EQ(Stored(p)[2].first, "PTS_FUTURE_STEP");
    EXPECT_EQ(Stored(p)[3].first, "PTS_ADD_NAOH");
    EXPECT_EQ(applied->GetItemText(1), "Add CaCl2");
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    EXPECT_EQ(page->GetSelectedStep(), 1);

    // A language change rebuilds the rows from the stored sequence and logs the step again.
    pagetest::Record().Clear();
    page->Localize();
    EXPECT_GE(logged(), 1);
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);

    // Removing the last row leaves the unknown step in place.
    SelectRow(applied, 2);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(Stored(p).size(), 3u);
    EXPECT_EQ(Stored(p)[2].first, "PTS_FUTURE_STEP");
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(page->GetSelectedStep(), 1);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Errors of the page's operations keep the operation's name in their log record, with the
// page's own log target standing in for the program's for as long as it lives.
class OperationLog : public wxLog {
public:
    OperationLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~OperationLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::pair<wxString, wxString>> errors; // message, operation

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
    {
        if (level == wxLOG_Error)
            errors.emplace_back(message, wxString(info.func));
    }

private:
    wxLog* m_previous;
};

// A step key outside the kind table is logged under the operation that met it: the rebuild of
// the applied list for a stored step, the add button for a separator row of the offers.
TEST_F(VoziPostTreatment, AnUnknownKindIsLoggedUnderTheOperationThatMetIt)
{
    Design();
    VOZIProject* p = Vozi();
    StoreAfterPermeate(p, {"PTS_FUTURE_STEP", "", "mg/l", 7.0, false});
    ChooseInformation();
    const struct {
        const char* what;
        const char* message;
        const char* operation;
    } cases[] = {{"open", "Unknown treatment type detected: PTS_FUTURE_STEP.", "FillTreatmentApplyList"},
                 {"add", "Unknown treatment type detected: PTS_NONE.", "OnAddTreatmentClick"}};
    OperationLog log;
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        if (std::string(c.what) == "add") {
            log.errors.clear();
            wxListCtrl* select = List(page, 10303);
            const long separator = RowOf(select, "-------------------------");
            ASSERT_GE(separator, 0);
            SelectRow(select, separator);
            // The disabled button cannot be clicked: its command is sent as a click would send it.
            wxCommandEvent click(wxEVT_BUTTON, 10304);
            click.SetEventObject(pagetest::FindById(page, 10304));
            page->GetEventHandler()->ProcessEvent(click);
        }
        const auto hit = std::find_if(log.errors.begin(), log.errors.end(),
                                      [&](const auto& e) { return e.first == c.message; });
        ASSERT_NE(hit, log.errors.end()) << c.what;
        EXPECT_EQ(hit->second.utf8_string(), std::string(c.operation)) << c.what;
    }
    EXPECT_EQ(page->GetSequence().size(), 2u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The step list offers a blend with the feed water only; a blend with the other water comes with
// a stored or imported sequence, and the page mixes in the project's other water for it.
TEST_F(VoziPostTreatment, AStoredBlendWithOtherWaterMixesInTheOtherWater)
{
    Design();
    VOZIProject* p = Vozi();
    ASSERT_NE(p->GetProjectData()->GetLiquid(10), nullptr);
    DetailList& other = p->GetProjectData()->GetLiquid(10)->GetDetails();
    for (const auto& [key, value] : std::vector<std::pair<const char*, double>>{
             {"liquid/na.meql", 10.0}, {"liquid/na.mgl", 229.9}, {"liquid/cl.meql", 10.0}, {"liquid/cl.mgl", 354.5}})
        other.GetDetail(key)->SetValue(value);
    StoreAfterPermeate(p, {"PTS_BLEND_OTHER", "", "m3/h", 5.0, true});
    ChooseInformation();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    EXPECT_LT(RowOf(List(page, 10303), "Blend with other water"), 0);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Blend with other water");
    SelectRow(applied, 1);
    wxWindow* stepPage = pagetest::FindById(page, 10324);
    ASSERT_NE(stepPage, nullptr);
    EXPECT_TRUE(stepPage->IsShown());
    EXPECT_NE(pagetest::FindById(stepPage, 10385), nullptr);
    TypeAndEnter(pagetest::FindByName(stepPage, "treatment.amount"), "6");
    const Liquid start = p->LoadTreatmentWater(0);
    const Liquid product = p->LoadTreatmentWater(-2);
    EXPECT_NEAR(product.flowRate, start.flowRate + 6.0, 1e-6);
    const double sodium = (start.flowRate * start.mgl.na.value + 6.0 * 229.9) / (start.flowRate + 6.0);
    EXPECT_NEAR(product.mgl.na.value, sodium, 0.02 * sodium);
    // No calcium in the other water: the blend thins the permeate's.
    EXPECT_LT(product.mgl.ca.value, start.mgl.ca.value);
    EXPECT_TRUE(p->GetBool("arrangement/treat.blend.other"));
    EXPECT_TRUE(Screenshot("post-treatment-blend-other-water"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The applied list: its unit column keeps the width a new column gets, through every rebuild
// (a step added, other units); the label and amount columns follow their contents.
TEST_F(VoziPostTreatment, TheUnitColumnOfTheAppliedListKeepsItsWidth)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(applied, nullptr);
    int fresh = 0;
    {
        wxListCtrl probe(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        probe.InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
        fresh = probe.GetColumnWidth(0);
    }
    ASSERT_EQ(applied->GetColumnCount(), 3);
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    SelectRow(applied, 0);
    SelectRow(select, RowOf(select, "Add NaOH"));
    pagetest::Click(pagetest::FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 2);
    wxListItem unit;
    unit.SetId(1);
    unit.SetColumn(2);
    unit.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(applied->GetItem(unit));
    EXPECT_EQ(unit.GetText(), "[mg/l]");
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page's own event table takes each control's event by its id wherever below the page it
// comes from: the two list selections and the two commands a parameter page sends up, as well as
// the buttons.
TEST_F(VoziPostTreatment, ThePageTableTakesTheEventsOfItsIds)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(applied, nullptr);
    // Events that reach the page itself, as from a control it holds.
    const auto listEvent = [&](int id, long row) {
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, id);
        event.SetEventObject(page);
        event.SetIndex(row);
        return page->GetEventHandler()->ProcessEvent(event);
    };
    const auto command = [&](int id, long extra) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(page);
        event.SetExtraLong(extra);
        return page->GetEventHandler()->ProcessEvent(event);
    };
    wxWindow* add = pagetest::FindById(page, 10304);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(listEvent(10303, RowOf(select, "Add NaOH")));
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(command(10304, 0));
    pagetest::Idle();
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_TRUE(listEvent(10305, 1));
    pagetest::Idle();
    auto* treatment = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(page);
    ASSERT_NE(treatment, nullptr);
    EXPECT_EQ(treatment->GetSelectedStep(), 1);
    // The report mark of the chosen step, cleared and set again as its page's check box sends it.
    const bool reported = p->LoadTreatmentSteps().at(1).report;
    EXPECT_TRUE(command(10398, reported ? -1 : 1));
    EXPECT_EQ(p->LoadTreatmentSteps().at(1).report, !reported);
    EXPECT_TRUE(command(10398, reported ? 1 : -1));
    EXPECT_EQ(p->LoadTreatmentSteps().at(1).report, reported);
    EXPECT_TRUE(command(10399, 0));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The water entering the selected step is the stored water of the step before it: a value the
// design could not form there (a scaling index of a water without hardness, a conductivity) stays
// unformed in that water and shows empty in the before block, as it does in the after block, not
// as 0.
TEST_F(VoziPostTreatment, AValueNotFormedStaysUnformedInTheWaterEnteringTheStep)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(applied, nullptr);
    ROProjectData* data = Vozi()->GetProjectData();
    for (const char* key : {"lsi.perm", "ri.perm", "ccpp.perm", "cond"}) {
        const wxString name = wxString("stream/") + key;
        DetailData* permeate = data->FindTreatmentDetail(name, 0);
        ASSERT_NE(permeate, nullptr) << key;
        permeate->SetNotComputable();
        SelectRow(applied, 0);
        const DetailData* entering = data->FindTreatmentDetail(name, -1);
        ASSERT_NE(entering, nullptr) << key;
        EXPECT_TRUE(entering->IsNotComputable()) << key;
        wxWindow* field = pagetest::FindByName(page, wxString("before.") + key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(pagetest::Shown(field), wxString()) << key;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The two lists stretch down their columns; the parameter book keeps its own height at the top of
// its column, expanding sideways only. The copy button stands at the left of the TDS cell of the
// after block, at least 5 pixels from the TDS label.
TEST_F(VoziPostTreatment, TheEditorAndTheCopyButtonTakeTheirRoom)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        int proportion;
    } cases[] = {{10303, 1}, {10305, 1}, {10310, 0}};
    for (const auto& c : cases) {
        wxWindow* window = pagetest::FindById(page, c.id);
        ASSERT_NE(window, nullptr) << c.id;
        wxSizer* sizer = window->GetContainingSizer();
        ASSERT_NE(sizer, nullptr) << c.id;
        const wxSizerItem* item = sizer->GetItem(window);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetProportion(), c.proportion) << c.id;
        EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL) << c.id;
        EXPECT_EQ(item->GetBorder(), 3) << c.id;
    }
    wxWindow* copy = pagetest::FindById(page, 10358);
    ASSERT_NE(copy, nullptr);
    wxSizer* line = copy->GetContainingSizer();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetItemCount(), 3u);
    EXPECT_EQ(line->GetItem(static_cast<size_t>(0))->GetWindow(), copy);
    const wxSizerItem* gap = line->GetItem(1);
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(gap->GetProportion(), 1);
    EXPECT_EQ(line->GetItem(2)->GetWindow()->GetLabel(), "TDS:");
}

// A button whose selection is not valid changes nothing and leaves its event to the windows
// above the page; a valid one is handled by the page alone.
TEST_F(VoziPostTreatment, ButtonsWithoutAValidSelectionLeaveTheirEventToTheWindowsAbove)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* top = wxGetTopLevelParent(page);
    ASSERT_NE(top, nullptr);
    std::vector<int> passedOn;
    const auto note = [&](wxCommandEvent& e) {
        passedOn.push_back(e.GetId());
        e.Skip();
    };
    top->Bind(wxEVT_BUTTON, note);
    const auto press = [&](int id) {
        wxWindow* button = pagetest::FindById(page, id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    };
    // The permeate alone, selected: nothing to add from, remove, move or reset.
    SelectRow(applied, 0);
    p->SetChanged(false);
    for (int id : {10304, 10306, 10307, 10308, 10309})
        press(id);
    EXPECT_EQ(passedOn, (std::vector<int>{10304, 10306, 10307, 10308, 10309}));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_FALSE(p->GetChanged());

    // One step: moving it up (the row below the permeate) or down (the last row) is not valid
    // either; adding and removing are, and stay on the page.
    passedOn.clear();
    SelectRow(select, RowOf(select, "Add NaOH"));
    press(10304);
    ASSERT_EQ(applied->GetItemCount(), 2);
    SelectRow(applied, 1);
    press(10307);
    press(10308);
    EXPECT_EQ(passedOn, (std::vector<int>{10307, 10308}));
    // The default sequence declined over a sequence of its own: nothing changes, and the
    // event goes on to the windows above.
    passedOn.clear();
    p->SetChanged(false);
    pagetest::Record().answer = wxNO;
    press(10311);
    pagetest::Record().answer = wxYES;
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_FALSE(p->GetChanged());
    EXPECT_EQ(passedOn, (std::vector<int>{10311}));
    passedOn.clear();
    press(10306);
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_TRUE(passedOn.empty());
    top->Unbind(wxEVT_BUTTON, note);

    // A selection of a row that neither list holds goes on to the windows above as well.
    std::vector<int> listsPassedOn;
    const auto noteList = [&](wxListEvent& e) {
        listsPassedOn.push_back(e.GetId());
        e.Skip();
    };
    top->Bind(wxEVT_LIST_ITEM_SELECTED, noteList);
    for (wxListCtrl* list : {select, applied}) {
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(list->GetItemCount() + 3);
        list->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    }
    top->Unbind(wxEVT_LIST_ITEM_SELECTED, noteList);
    EXPECT_EQ(listsPassedOn, (std::vector<int>{10303, 10305}));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Removing a step selects the step above it; removing the split removes its combination too.
TEST_F(VoziPostTreatment, RemovingAStepSelectsTheStepAbove)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    const auto add = [&](long below, const char* step) {
        SelectRow(applied, below);
        SelectRow(select, RowOf(select, step));
        pagetest::Click(pagetest::FindById(page, 10304));
    };
    add(0, "Add NaOH");
    add(0, "Remove CO2");
    ASSERT_EQ(Stored(p).size(), 3u);
    EXPECT_EQ(Stored(p)[1].first, "PTS_REMOVE_CO2") << "a step goes directly below the selected one";
    // Choosing a step stores the water entering it (the parameter page's start): the project is
    // marked changed.
    p->SetChanged(false);
    SelectRow(applied, 2);
    SelectRow(applied, 1);
    EXPECT_TRUE(p->GetChanged());
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(Stored(p).size(), 2u);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    EXPECT_FALSE(pagetest::FindById(page, 10306)->IsEnabled()) << "the permeate cannot be removed";

    // Removing the last reported step says nothing (the warning belongs to clearing the last
    // mark, not to removing a step) and changes the project.
    SelectRow(applied, 0);
    for (auto* mark : pagetest::FindAll<wxCheckBox>(page))
        if (mark->GetId() == 10384 && mark->IsShownOnScreen() && mark->IsEnabled() && mark->GetValue())
            pagetest::SetChecked(mark, false);
    ASSERT_FALSE(Stored(p).empty());
    p->SetChanged(false);
    SelectRow(applied, 1);
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(Stored(p).size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages.empty())
        << (pagetest::Record().messages.empty() ? wxString() : pagetest::Record().messages.front());
    EXPECT_TRUE(p->GetChanged());
    add(0, "Add NaOH");
    ASSERT_EQ(Stored(p).size(), 2u);

    // A split below the caustic dose encloses it up to the end; removing the combination takes both.
    add(1, "Split / Combine permeate");
    ASSERT_EQ(Stored(p).size(), 4u);
    EXPECT_EQ(Stored(p)[2].first, "PTS_SPLIT_PERM");
    EXPECT_EQ(Stored(p)[3].first, "PTS_COMBINE_PERM");
    EXPECT_FALSE(pagetest::FindById(page, 10304)->IsEnabled());
    SelectRow(applied, 3);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(Stored(p).size(), 2u);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Removing a step changes the water every step below it treats: as after any change above them,
// their doses and CO2 targets start again from 0, while a split keeps its share.
TEST_F(VoziPostTreatment, RemovingAStepStartsTheDosesBelowItFromZero)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    const auto add = [&](long below, const char* step) {
        SelectRow(applied, below);
        SelectRow(select, RowOf(select, step));
        pagetest::Click(pagetest::FindById(page, 10304));
    };
    add(0, "Add CaCl2");
    add(1, "Split / Combine permeate");
    add(2, "Add NaOH");
    ASSERT_EQ(Stored(p).size(), 5u);
    ASSERT_EQ(Stored(p)[3].first, "PTS_ADD_NAOH");
    MoveTo(pagetest::FindById(page, 10328), 5.0, 0.1);
    ASSERT_NEAR(Stored(p)[3].second, 5.0, 1e-9);
    const double share = Stored(p)[2].second;
    ASSERT_GT(share, 0.0);

    SelectRow(applied, 1);
    pagetest::Click(pagetest::FindById(page, 10306));
    const auto steps = Stored(p);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].first, "PTS_SPLIT_PERM");
    EXPECT_DOUBLE_EQ(steps[1].second, share) << "a split keeps its share";
    EXPECT_EQ(steps[2].first, "PTS_ADD_NAOH");
    EXPECT_EQ(steps[2].second, 0.0) << "a dose below the removed step starts from 0";
    EXPECT_EQ(applied->GetItemText(2, 1), "0.00");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A split shares out whole percent of the permeate, more than none and less than all: its page
// keeps the slider's range of 1 to 99 when the step is added and when it is chosen again.
TEST_F(VoziPostTreatment, TheSplitPageKeepsItsShareRangeWhenItsStepIsShown)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    SelectRow(applied, 0);
    SelectRow(select, RowOf(select, "Split / Combine permeate"));
    pagetest::Click(pagetest::FindById(page, 10304));
    // The permeate, the split and its combination.
    ASSERT_EQ(Stored(p).size(), 3u);
    ASSERT_EQ(Stored(p)[1].first, "PTS_SPLIT_PERM");
    wxWindow* split = pagetest::FindById(page, 10321);
    ASSERT_NE(split, nullptr);
    VtDoubleSlider* slider = Slider(split);
    ASSERT_NE(slider, nullptr);
    for (const char* when : {"added", "chosen again"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(split->IsShownOnScreen());
        EXPECT_EQ(slider->GetSlider()->GetMin(), 1);
        EXPECT_EQ(slider->GetSlider()->GetMax(), 99);
        EXPECT_EQ(slider->GetMinLabel()->GetLabel(), "1");
        EXPECT_EQ(slider->GetMaxLabel()->GetLabel(), "99");
        SelectRow(applied, 0);
        SelectRow(applied, 1);
    }
    // The thumb pushed past its end stores the largest share the slider offers.
    pagetest::MoveSlider(slider->GetSlider(), 150);
    EXPECT_DOUBLE_EQ(Stored(p)[1].second, 99.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The add button follows one rule whatever changed the sequence: a split or a blend while none is
// open, a separator never, any other kind while the sequence holds fewer than 21 entries (the
// permeate counted), after a removal, a reset, the default treatment and a change of language
// as after a choice in the list.
TEST_F(VoziPostTreatment, TheAddButtonFollowsOneRuleAfterEveryChange)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* add = pagetest::FindById(page, 10304);
    const auto entries = [&] { return page->GetSequence().size(); };
    // The controls of both composition blocks and of the editor are the inner panel's, none a
    // static box's.
    for (wxWindow* w : {add, static_cast<wxWindow*>(select), static_cast<wxWindow*>(applied),
                        pagetest::FindByName(page, "after.tds"), pagetest::FindByName(page, "before.ph"),
                        pagetest::FindById(page, 10358)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dynamic_cast<wxStaticBox*>(w->GetParent()), nullptr) << w->GetName();
        EXPECT_EQ(w->GetParent(), add->GetParent()) << w->GetName();
    }
    // The permeate and 19 doses: 20 entries, and Add still usable for one more.
    SelectRow(select, RowOf(select, "Add CaCl2"));
    while (entries() < 20 && add->IsEnabled())
        pagetest::Click(add);
    ASSERT_EQ(entries(), 20u);
    EXPECT_TRUE(add->IsEnabled());
    // A split below the permeate and its combination: 22 entries.
    SelectRow(applied, 0);
    SelectRow(select, RowOf(select, "Split / Combine permeate"));
    pagetest::Click(add);
    ASSERT_EQ(entries(), 22u);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    EXPECT_FALSE(add->IsEnabled());
    // Removing a dose leaves 21 entries: still no room for a dose.
    SelectRow(applied, applied->GetItemCount() - 2);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 21u);
    EXPECT_FALSE(add->IsEnabled()) << "a 22nd entry";
    // One more removal: 20 entries, a dose may follow again.
    SelectRow(applied, applied->GetItemCount() - 2);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 20u);
    EXPECT_TRUE(add->IsEnabled());
    // Removing the combination takes the split: a blend may come again, also at 21 entries and
    // after a change of language.
    SelectRow(applied, applied->GetItemCount() - 1);
    ASSERT_EQ(page->GetSequence().back().type, "PTS_COMBINE_PERM");
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 18u);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    while (entries() < 21 && add->IsEnabled())
        pagetest::Click(add);
    ASSERT_EQ(entries(), 21u);
    EXPECT_FALSE(add->IsEnabled());
    SelectRow(select, RowOf(select, "Blend with feed water"));
    EXPECT_TRUE(add->IsEnabled());
    page->Localize();
    pagetest::Idle();
    EXPECT_TRUE(add->IsEnabled()) << "a blend at 21 entries after a change of language";
    SelectRow(select, RowOf(select, "Add CaCl2"));
    page->Localize();
    pagetest::Idle();
    EXPECT_FALSE(add->IsEnabled());

    // Reset and the default treatment with a separator row chosen: Add stays disabled (pressed,
    // it would report the separator as an unknown kind of step).
    const long separator = RowOf(select, "-------------------------");
    ASSERT_GE(separator, 0);
    SelectRow(select, separator);
    EXPECT_FALSE(add->IsEnabled());
    pagetest::Click(pagetest::FindById(page, 10309));
    ASSERT_EQ(entries(), 1u);
    EXPECT_FALSE(add->IsEnabled()) << "reset on a separator row";
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(page, 10311));
    EXPECT_FALSE(add->IsEnabled()) << "default treatment on a separator row";
    // Reset with a dose chosen: Add usable at once.
    SelectRow(select, RowOf(select, "Add CaCl2"));
    pagetest::Click(add);
    pagetest::Click(pagetest::FindById(page, 10309));
    ASSERT_EQ(entries(), 1u);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The dosing panels hand their changes to the page: a released slider, a changed chemical and a
// report mark; nothing while the slider still moves or when the choice offers one chemical only.
TEST_F(VoziPostTreatment, DosingPanelsReportTheirChangesToThePostTreatmentPage)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();

    // A caustic dose followed by an acid dose: the caustic step is not the last one, so its
    // report mark is free.
    auto* offered = dynamic_cast<wxListCtrl*>(pagetest::FindById(page, 10303));
    auto* sequence = dynamic_cast<wxListCtrl*>(pagetest::FindById(page, 10305));
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(sequence, nullptr);
    for (const char* kind : {"Add NaOH", "Add HCl or H2SO4"}) {
        SelectRow(offered, RowOf(offered, kind));
        pagetest::Click(pagetest::FindById(page, 10304));
    }
    const int acidRow = sequence->GetItemCount() - 1;
    const int causticRow = acidRow - 1;

    wxWindow* book = pagetest::FindById(page, 10310);
    ASSERT_NE(book, nullptr);
    wxWindow* acid = pagetest::FindById(page, 10327);
    ASSERT_NE(acid, nullptr);
    {
        // Two acids to choose from: a change of the choice is reported and stored.
        SelectRow(sequence, acidRow);
        CommandCounter changed(book, 10399);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(acid, 10381), "H2SO4"));
        EXPECT_EQ(changed.count, 1);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(acidRow)).chemical, "h2so4");

        // A chemical the choice does not offer keeps the one shown, and its key.
        auto* panel = dynamic_cast<vozi_pages::VOZIChemicalTreatmentPanel*>(acid);
        ASSERT_NE(panel, nullptr);
        panel->SetChemical("HNO3");
        EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindById(acid, 10381))->GetStringSelection(), "H2SO4");
        EXPECT_EQ(panel->GetChemical(), "h2so4");
        EXPECT_EQ(changed.count, 1);

        // A new panel shows its first chemical but holds no key until one is set or chosen.
        using vozi_pages::VOZIChemicalTreatmentPanel;
        auto* fresh = new VOZIChemicalTreatmentPanel(VOZIChemicalTreatmentPanel::Chemical, "Add lime",
                                                     vozi_pages::post_treatment_text::TextList({"Ca(OH)2", "CaO"}),
                                                     "mg/l", p, page, wxID_ANY);
        EXPECT_EQ(fresh->GetChemical(), "");
        fresh->SetChemical("HNO3");
        EXPECT_EQ(fresh->GetChemical(), "caoh2");
        fresh->Destroy();
    }

    SelectRow(sequence, causticRow);
    wxWindow* caustic = pagetest::FindById(page, 10328);
    ASSERT_NE(caustic, nullptr);
    auto* doseSlider = dynamic_cast<VtDoubleSlider*>(pagetest::FindById(caustic, 10382));
    ASSERT_NE(doseSlider, nullptr);
    wxSlider* slider = doseSlider->GetSlider();
    auto* report = dynamic_cast<wxCheckBox*>(pagetest::FindById(caustic, 10384));
    ASSERT_NE(slider, nullptr);
    // Tenths of a dose, with the limits and the value as doses.
    EXPECT_EQ(doseSlider->GetMinLabel()->GetLabel(), doseSlider->ToFormattedDoubleString(slider->GetMin()));
    EXPECT_EQ(doseSlider->GetMaxLabel()->GetLabel(), doseSlider->ToFormattedDoubleString(slider->GetMax()));
    EXPECT_EQ(slider->GetPageSize(), 250);
    ASSERT_NE(report, nullptr);
    {
        // One chemical only: choosing it again reports nothing.
        CommandCounter changed(book, 10399);
        pagetest::Choose(pagetest::FindById(caustic, 10381), 0);
        EXPECT_EQ(changed.count, 0);

        // While the slider moves only its value label follows; its release recalculates once.
        const double stored = p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount;
        const int position = std::min(slider->GetMax(), slider->GetValue() + 57);
        ASSERT_NE(position, slider->GetValue());
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetEventObject(slider);
        moved.SetInt(position);
        slider->GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(changed.count, 0);
        EXPECT_NEAR(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount, stored, 1e-9);
        EXPECT_EQ(doseSlider->GetValueLabel()->GetLabel(), wxString::Format("%.1f", position / 10.0));
        wxScrollEvent released(wxEVT_SCROLL_CHANGED, slider->GetId(), position, wxHORIZONTAL);
        released.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(released);
        pagetest::Idle();
        EXPECT_EQ(changed.count, 1);
        EXPECT_NEAR(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).amount, position / 10.0, 1e-9);
    }
    {
        // The report mark travels with its sign and is stored on the step; another step stays
        // marked, so no warning.
        CommandCounter marked(book, 10398);
        ASSERT_TRUE(report->IsEnabled());
        pagetest::Record().Clear();
        const bool before = report->GetValue();
        pagetest::SetChecked(report, !before);
        EXPECT_EQ(marked.count, 1);
        EXPECT_EQ(marked.payload, before ? -1 : 1);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).report, !before);
        pagetest::SetChecked(report, before);
        EXPECT_EQ(marked.count, 2);
        EXPECT_EQ(p->LoadTreatmentSteps().at(static_cast<size_t>(causticRow)).report, before);
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_FALSE(m.Contains("No post-treatment water analysis")) << m;
    }
    EXPECT_TRUE(p->GetChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A blend with feed water shows the permeate, the feed blended in and the blend as flows and
// shares; every step's page names the water after it and offers its report mark, the split's
// disabled; Add stays usable after an ordinary step, and Reset asks nothing.
TEST_F(VoziPostTreatment, BlendTableReportMarksAndTheAddButton)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* add = pagetest::FindById(page, 10304);

    // Every parameter page ends with the water after the step and its report mark.
    for (int kind = 0; kind < 13; ++kind) {
        wxWindow* panel = pagetest::FindById(page, 10320 + kind);
        ASSERT_NE(panel, nullptr) << kind;
        EXPECT_NE(pagetest::FindByLabel(panel, "Water composition after this treatment step:"), nullptr) << kind;
        auto* mark = dynamic_cast<wxCheckBox*>(pagetest::FindById(panel, 10384));
        ASSERT_NE(mark, nullptr) << kind;
        EXPECT_EQ(mark->GetLabel(), "Include in report");
        if (kind == 1)
        {
            EXPECT_FALSE(mark->IsEnabled()) << "the split is reported through its combination";
        }
    }
    EXPECT_NE(pagetest::FindByLabel(pagetest::FindById(page, 10324), "Enter other water analysis"), nullptr);
    EXPECT_EQ(pagetest::FindById(pagetest::FindById(page, 10324), 10385)->GetLabel(), "Enter other water analysis");

    // The permeate's own mark: with the permeate alone, clearing it warns and is kept.
    auto* permeateMark = dynamic_cast<wxCheckBox*>(pagetest::FindById(pagetest::FindById(page, 10320), 10384));
    ASSERT_TRUE(permeateMark->IsEnabled());
    pagetest::Record().Clear();
    pagetest::SetChecked(permeateMark, false);
    bool warned = false;
    for (const wxString& m : pagetest::Record().messages)
        warned = warned || m.Contains("No post-treatment water analysis selected for report.");
    EXPECT_TRUE(warned);
    EXPECT_FALSE(p->LoadTreatmentWater(0).flowRate <= 0.0);
    pagetest::SetChecked(permeateMark, true);

    // An ordinary step leaves Add usable for the next one of its kind.
    SelectRow(select, RowOf(select, "Add CaCl2"));
    pagetest::Click(add);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_TRUE(add->IsEnabled());
    pagetest::Click(add);
    EXPECT_EQ(applied->GetItemCount(), 3);

    // Reset: back to the permeate at once, Add usable, the permeate's page shown.
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(page, 10309));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(pagetest::FindById(page, 10320)->IsShown());
    auto* book = dynamic_cast<vozi_pages::VOZITreatmentBook*>(pagetest::FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->GetController(), nullptr);
    EXPECT_FALSE(book->GetController()->IsEditable());
    EXPECT_EQ(book->GetController()->GetValue(), "Permeate");

    // The blend: 2 m3/h of feed with the permeate.
    SelectRow(select, RowOf(select, "Blend with feed water"));
    pagetest::Click(add);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_FALSE(add->IsEnabled()) << "one blend per sequence";
    wxWindow* blend = pagetest::FindById(page, 10323);
    ASSERT_TRUE(blend->IsShown());
    EXPECT_EQ(book->GetController()->GetValue(), "Blend with feed water");
    for (const char* label : {"Flow rate", "Fraction", "[m3/h]", "[%]", "Permeate:", "Feed:", "Blend:"})
        EXPECT_NE(pagetest::FindByLabel(blend, label), nullptr) << label;
    // The bold "Blend:" is shown whole.
    if (wxWindow* bold = pagetest::FindByLabel(blend, "Blend:"))
    {
        EXPECT_GE(bold->GetSize().x, bold->GetTextExtent("Blend:").x);
    }
    wxWindow* feed = pagetest::FindById(blend, 10383);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->GetBackgroundColour(), wxColour(255, 248, 208));
    TypeAndEnter(feed, "2");
    const double permeate = p->LoadTreatmentWater(0).flowRate;
    ASSERT_GT(permeate, 0.0);
    EXPECT_NEAR(Stored(p).at(1).second, 2.0, 1e-9);
    EXPECT_NEAR(Shown(blend, "blend.flow.perm"), permeate, 0.006);
    EXPECT_NEAR(Shown(blend, "treatment.amount"), 2.0, 1e-9);
    EXPECT_NEAR(Shown(blend, "blend.flow"), permeate + 2.0, 0.006);
    EXPECT_NEAR(Shown(blend, "blend.fraction.perm"), 100.0 * permeate / (permeate + 2.0), 0.006);
    EXPECT_NEAR(Shown(blend, "blend.fraction.feed"), 100.0 * 2.0 / (permeate + 2.0), 0.006);
    EXPECT_NEAR(Shown(blend, "blend.fraction"), 100.0, 1e-9);
    EXPECT_NEAR(p->LoadTreatmentWater(-2).flowRate, permeate + 2.0, 1e-6);
    // Every value of the table is shown whole beside the entry's padding (about 8 pixels a side),
    // the blend's "100.00" too: 50 pixels would cut it.
    for (const char* name : {"blend.flow.perm", "treatment.amount", "blend.flow", "blend.fraction.perm",
                             "blend.fraction.feed", "blend.fraction"}) {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(blend, name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_GE(field->GetSize().x, field->GetTextExtent(field->GetValue()).x + 16)
            << name << " " << field->GetValue();
        EXPECT_GT(field->GetTextExtent("100.00").x + 16, 50);
    }
    // A negative flow is refused with its range; the flow has no upper limit; an emptied field
    // blends no feed, the shares staying those of the permeate alone.
    pagetest::Record().Clear();
    TypeAndEnter(feed, "-1");
    EXPECT_NEAR(Stored(p).at(1).second, 2.0, 1e-9);
    EXPECT_NEAR(Shown(blend, "treatment.amount"), 2.0, 1e-9);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Feed water: ")) << pagetest::Record().messages[0];
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("of at least 0")) << pagetest::Record().messages[0];
    const struct {
        const char* typed;
        double feed;
    } entries[] = {{"250", 250.0}, {"", 0.0}, {"2", 2.0}};
    for (const auto& e : entries) {
        pagetest::Record().Clear();
        TypeAndEnter(feed, e.typed);
        EXPECT_TRUE(pagetest::Record().messages.empty()) << e.typed;
        EXPECT_NEAR(Stored(p).at(1).second, e.feed, 1e-9) << e.typed;
        EXPECT_NEAR(Shown(blend, "blend.flow"), permeate + e.feed, 0.006) << e.typed;
        EXPECT_NEAR(Shown(blend, "blend.fraction.feed"), 100.0 * e.feed / (permeate + e.feed), 0.006) << e.typed;
        EXPECT_NEAR(p->LoadTreatmentWater(-2).flowRate, permeate + e.feed, 1e-6) << e.typed;
    }
    // The page scrolled as a user would to see the whole table.
    for (wxWindow* w = blend->GetParent(); w; w = w->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            const wxPoint at = scrolled->CalcUnscrolledPosition(scrolled->ScreenToClient(blend->GetScreenPosition()));
            scrolled->Scroll(std::max(0, at.x + blend->GetSize().x - scrolled->GetClientSize().x + 6),
                             std::max(0, at.y - 120));
            break;
        }
    pagetest::Idle();
    Screenshot("post-treatment-blend-step");

    // Removing the blend offers the blend again for the row still chosen.
    SelectRow(select, RowOf(select, "Blend with feed water"));
    EXPECT_FALSE(add->IsEnabled());
    SelectRow(applied, 1);
    pagetest::Click(pagetest::FindById(page, 10306));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each kind of step panel on its own, built as the page builds it: what it shows, how its
// slider rounds the values it is given, and how the blend table follows the unit system.
TEST_F(VoziPostTreatment, EachKindOfStepPanelShowsItsControlsAndRoundsAsItsSliderSteps)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    using vozi_pages::VOZIChemicalTreatmentPanel;
    const auto make = [&](VOZIChemicalTreatmentPanel::Kind kind, const char* hint, std::vector<const char*> items,
                          const char* unit) {
        return new VOZIChemicalTreatmentPanel(kind, hint, vozi_pages::post_treatment_text::TextList(items), unit, p, page, wxID_ANY);
    };
    // The report mark starts cleared (enabled or not) and shows what SetIncludeInReport gives it.
    const auto ReportMarkFollows = [](VOZIChemicalTreatmentPanel* panel, bool enabledAtFirst,
                                      std::pair<bool, bool> given, std::pair<bool, bool> shown) {
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(panel, 10384));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->GetValue());
        EXPECT_EQ(box->IsEnabled(), enabledAtFirst);
        panel->SetIncludeInReport(given.first, given.second);
        EXPECT_EQ(box->GetValue(), shown.first);
        EXPECT_EQ(box->IsEnabled(), shown.second);
    };
    const auto labels = [](wxWindow* root) {
        std::vector<wxString> texts;
        for (auto* l : pagetest::FindAll<wxStaticText>(root))
            texts.push_back(l->GetLabel());
        return texts;
    };

    // The permeate's panel: the water after the step and its report mark, nothing else.
    {
        VOZIChemicalTreatmentPanel* none = make(VOZIChemicalTreatmentPanel::None, "", {}, "");
        EXPECT_EQ(labels(none), std::vector<wxString>{"Water composition after this treatment step:"});
        EXPECT_EQ(pagetest::FindAll<wxTextCtrl>(none).size(), 0u);
        EXPECT_EQ(pagetest::FindAll<wxChoice>(none).size(), 0u);
        EXPECT_EQ(pagetest::FindAll<VtDoubleSlider>(none).size(), 0u);
        ReportMarkFollows(none, true, {true, false}, {true, false});
        none->Destroy();
    }

    // The split: a share in whole percent from 1 to 99, shown at 25 until it is set; its report
    // mark is disabled and stays so.
    {
        VOZIChemicalTreatmentPanel* split =
            make(VOZIChemicalTreatmentPanel::Fraction, "Specify fraction of permeate to be treated!", {"Fraction"}, "%");
        EXPECT_NE(pagetest::FindByLabel(split, "Fraction:"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(split, "[%]"), nullptr);
        VtDoubleSlider* slider = Slider(split);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetSlider()->GetMin(), 1);
        EXPECT_EQ(slider->GetSlider()->GetMax(), 99);
        EXPECT_EQ(slider->GetSlider()->GetValue(), 25);
        EXPECT_TRUE(slider->GetMinLabel()->IsShown());
        EXPECT_DOUBLE_EQ(split->GetFraction(), 0.0) << "the share is 0 until it is set";
        ReportMarkFollows(split, false, {true, true}, {false, false});
        const struct {
            double given;
            double held;
        } shares[] = {{24.5, 25.0}, {24.49, 24.0}, {60.0, 60.0}};
        for (const auto& s : shares) {
            split->SetFraction(s.given);
            EXPECT_DOUBLE_EQ(split->GetFraction(), s.held) << s.given;
            EXPECT_EQ(slider->GetSlider()->GetValue(), static_cast<int>(s.held)) << s.given;
        }
        split->Destroy();
    }

    // A dose: in tenths, the first chemical shown, the unit of a concentration; the range's
    // ends rounded to the slider's steps.
    {
        VOZIChemicalTreatmentPanel* dose =
            make(VOZIChemicalTreatmentPanel::Chemical, "Select acid and specify amount to be added!", {"HCl", "H2SO4"},
                 "mg/l");
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(dose, 10381));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetStringSelection(), "HCl");
        const wxString concentration =
            wxString::FromUTF8(UnitSystemManager::GetUnit("mg/l", p->GetUnitSystemDisplay().utf8_string(), true));
        ASSERT_FALSE(concentration.empty());
        EXPECT_NE(pagetest::FindByLabel(dose, concentration), nullptr) << concentration;
        VtDoubleSlider* slider = Slider(dose);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetSlider()->GetMin(), 0);
        EXPECT_EQ(slider->GetSlider()->GetMax(), 10000);
        EXPECT_EQ(slider->GetSlider()->GetPageSize(), 250);
        dose->SetDoseRange(0.05, 99.96);
        EXPECT_EQ(slider->GetSlider()->GetMin(), 0);
        EXPECT_EQ(slider->GetSlider()->GetMax(), 1000);
        dose->SetDose(12.34);
        EXPECT_DOUBLE_EQ(dose->GetDose(), 12.3);
        EXPECT_EQ(slider->GetSlider()->GetValue(), 123);
        EXPECT_EQ(slider->GetValueLabel()->GetLabel(), "12.3");
        EXPECT_EQ(dose->SelectFirstChemical(), "hcl");
        dose->Destroy();
    }

    // The feed blend: without any flow the shares stay as they were; another unit system
    // shows the same flows in its units.
    {
        VOZIChemicalTreatmentPanel* blend =
            make(VOZIChemicalTreatmentPanel::BlendFeed, "Specify flow rate of the water to be blended with the permeate!",
                 {"Feed water"}, "m3/h");
        EXPECT_EQ(pagetest::FindById(blend, 10385), nullptr) << "only the other water has its analysis button";
        blend->SetFlows(3.0, 1.0);
        EXPECT_NEAR(Shown(blend, "blend.flow.perm"), 3.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "treatment.amount"), 1.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "blend.fraction.perm"), 75.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "blend.fraction.feed"), 25.0, 1e-9);
        blend->SetFlows(0.0, 0.0);
        EXPECT_NEAR(Shown(blend, "blend.flow"), 0.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "blend.fraction.perm"), 75.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "blend.fraction.feed"), 25.0, 1e-9);
        EXPECT_NEAR(Shown(blend, "blend.fraction"), 100.0, 1e-9);

        blend->SetFlows(3.0, 1.0);
        SwitchUnits("us");
        blend->UpdateUnits();
        const std::string us = p->GetUnitSystemDisplay().utf8_string();
        const wxString flowUnit = wxString::FromUTF8(UnitSystemManager::GetUnit("m3/h", us, true));
        ASSERT_NE(flowUnit, "[m3/h]");
        EXPECT_NE(pagetest::FindByLabel(blend, flowUnit), nullptr) << flowUnit;
        EXPECT_NEAR(Shown(blend, "blend.flow.perm"), UnitSystemManager::FromISO("m3/h", us, 3.0), 0.006);
        EXPECT_NEAR(Shown(blend, "treatment.amount"), UnitSystemManager::FromISO("m3/h", us, 1.0), 1e-4);
        EXPECT_NEAR(Shown(blend, "blend.fraction.feed"), 25.0, 0.006);
        EXPECT_NEAR(blend->GetFeedFlow(), 1.0, 1e-12) << "the flow itself is kept in internal units";
        SwitchUnits("iso");
        blend->Destroy();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

namespace {

// Another language and another unit system re-show the page: the before box takes its short
// title, the chosen offer stays chosen with Add usable, and only a refreshing unit change tells
// the other pages (the project stays unchanged).
TEST_F(VoziPostTreatment, LanguageAndUnitChangesKeepTheSequenceEditable)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* add = pagetest::FindById(page, 10304);
    EXPECT_NE(pagetest::FindByLabel(page, "Water composition before selected treatment step"), nullptr);
    SelectRow(applied, 0);
    // The permeate alone, its report mark cleared: another language keeps it cleared.
    auto* permeateMark = dynamic_cast<wxCheckBox*>(pagetest::FindById(pagetest::FindById(page, 10320), 10384));
    ASSERT_NE(permeateMark, nullptr);
    pagetest::SetChecked(permeateMark, false);
    // The page keeps the room its parent gave it through a change of language or units: only
    // its scrolled content is measured again (a page fitted to its least size shrinks inside
    // its notebook until the parent lays it out once more).
    const wxSize given = page->GetSize();
    std::vector<wxSize> sizes;
    const auto sized = [&](wxSizeEvent& e) {
        sizes.push_back(e.GetSize());
        e.Skip();
    };
    page->Bind(wxEVT_SIZE, sized);
    page->Localize();
    page->UpdateUnits(false);
    pagetest::Idle();
    page->Unbind(wxEVT_SIZE, sized);
    EXPECT_EQ(page->GetSize(), given);
    for (const wxSize& s : sizes)
        EXPECT_EQ(s, given) << "the page was resized to " << s.x << " x " << s.y;
    EXPECT_FALSE(permeateMark->GetValue());
    EXPECT_FALSE(page->GetSequence().front().report);
    pagetest::SetChecked(permeateMark, true);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    pagetest::Click(add);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_TRUE(add->IsEnabled()) << "an ordinary step leaves Add usable";

    page->Localize();
    pagetest::Idle();
    EXPECT_NE(pagetest::FindByLabel(page, "Water composition before treatment step"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Water composition before selected treatment step"), nullptr);
    EXPECT_EQ(select->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), RowOf(select, "Add CaCl2"));
    EXPECT_TRUE(add->IsEnabled());
    pagetest::Click(add);
    EXPECT_EQ(applied->GetItemCount(), 3) << "Add works right after the language change";

    // Other units without a refresh re-label the page and keep the step chosen, while the waters
    // keep what they show until the page shows its values again.
    wxWindow* temperature = pagetest::FindByName(page, "after.temp");
    ASSERT_NE(temperature, nullptr);
    const wxString celsius = pagetest::Shown(temperature);
    const long chosen = applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(chosen, 0);
    p->ChangeUnitSystemDisplay("us");
    page->UpdateUnits(false);
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(temperature), celsius);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), chosen);
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_NE(pagetest::Shown(temperature), celsius);
    p->ChangeUnitSystemDisplay("iso");
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(temperature), celsius);

    int told = 0;
    // The page tells the window that holds the module's pages (id 5).
    wxWindow* top = page;
    for (wxWindow* w = page->GetParent(); w; w = w->GetParent())
        if (w->GetId() == 5) {
            top = w;
            break;
        }
    const auto count = [&](wxCommandEvent& e) {
        ++told;
        e.Skip();
    };
    top->Bind(vtCHANGE_EVENT, count);
    p->SetChanged(false);
    page->UpdateUnits(false);
    pagetest::Idle();
    EXPECT_EQ(told, 0) << "a unit change without refresh tells nobody";
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(p->GetChanged()) << "other units change nothing in the project";
    top->Unbind(vtCHANGE_EVENT, count);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// In another language the editing buttons tell what they do in that language, and the water
// blocks name their quantities in it, while the chemical symbols and the indices stay as they are.
TEST_F(VoziPostTreatment, AnotherLanguageRetitlesTheButtonsAndKeepsTheSymbols)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    const std::pair<int, const char*> buttons[] = {{10311, "Apply default post-treatment"},
                                                   {10304, "Add selected treatment step to treatment sequence"},
                                                   {10306, "Remove selected treatment"},
                                                   {10307, "Move selected treatment up"},
                                                   {10308, "Move selected treatment down"},
                                                   {10309, "Reset treatment sequence"},
                                                   {10358, "Copy water analysis of final product"}};
    const auto tip = [&](int id) {
        wxWindow* button = pagetest::FindById(page, id);
        return button && button->GetToolTip() ? button->GetToolTip()->GetTip() : wxString("(none)");
    };
    const auto symbols = [&] {
        // Each symbol labels its row in the water before and the water after.
        for (const char* symbol : {"pH:", "CO2:", "LSI:", "RI:", "CCPP:", "Na:", "HCO3:"}) {
            int labels = 0;
            for (auto* text : pagetest::FindAll<wxStaticText>(page))
                labels += text->GetLabel() == symbol ? 1 : 0;
            EXPECT_EQ(labels, 2) << symbol;
        }
    };
    symbols();
    for (const std::string language : {"de_DE", "en_GB"}) {
        SwitchLanguage(language);
        page->Localize();
        pagetest::Idle();
        for (const auto& [id, english] : buttons) {
            const wxString expected = wxGetTranslation(wxString::FromUTF8(english));
            EXPECT_EQ(tip(id), expected) << language << ", button " << id;
        }
        EXPECT_NE(pagetest::FindByLabel(page, wxGetTranslation("Temperature") + ":"), nullptr) << language;
        symbols();
    }
    EXPECT_EQ(tip(10306), "Remove selected treatment");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

namespace {

// The step book on its own: its title field across the top, the selection kept through inserts
// and removals in front of it, titles shown on the next selection, no page images.
TEST(VoziTreatmentBook, SelectionAndTitleFollowInsertsRemovalsAndSelections)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
    auto* book = new vozi_pages::VOZITreatmentBook(frame, wxID_ANY);
    EXPECT_TRUE(book->HasFlag(wxBK_TOP));
    EXPECT_EQ(book->GetBorder(), wxBORDER_NONE);
    const auto page = [&] { return new wxPanel(book); };
    wxWindow* first = page();
    ASSERT_TRUE(book->AddPage(first, "First"));
    EXPECT_EQ(book->GetSelection(), 0) << "the first page is selected without asking";
    EXPECT_EQ(book->GetController()->GetValue(), "First");
    wxWindow* second = page();
    book->AddPage(second, "Second");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_FALSE(second->IsShown());
    frame->Show();
    frame->SendSizeEvent();
    pagetest::Idle();
    EXPECT_EQ(book->GetController()->GetPosition().y, 0);
    EXPECT_EQ(book->GetController()->GetSize().x, book->GetClientSize().x) << "the title field spans the book";
    EXPECT_GE(first->GetPosition().y, book->GetController()->GetSize().y);

    wxWindow* front = page();
    book->InsertPage(0, front, "Front");
    EXPECT_EQ(book->GetSelection(), 1) << "the same page, one further on";
    EXPECT_EQ(book->GetCurrentPage(), first);
    EXPECT_FALSE(front->IsShown());

    book->SetPageText(1, "Renamed");
    EXPECT_EQ(book->GetPageText(1), "Renamed");
    EXPECT_EQ(book->GetController()->GetValue(), "First") << "shown on the next selection";
    book->ChangeSelection(2);
    book->ChangeSelection(1);
    EXPECT_EQ(book->GetController()->GetValue(), "Renamed");

    book->DeletePage(1);
    EXPECT_EQ(book->GetSelection(), 0) << "the page before the removed selection";
    EXPECT_EQ(book->GetCurrentPage(), front);
    EXPECT_EQ(book->GetController()->GetValue(), "Front");
    EXPECT_EQ(book->GetPageText(1), "Second");

    // Page images are not kept: asking fails the check and answers nothing.
    static std::vector<wxString> failed;
    failed.clear();
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString& message) {
            failed.push_back(message);
        });
    EXPECT_EQ(book->GetPageImage(0), wxNOT_FOUND);
    EXPECT_FALSE(book->SetPageImage(0, 1));
    wxSetAssertHandler(previous);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0], "VOZITreatmentBook::GetPageImage() not implemented");
    EXPECT_EQ(failed[1], "VOZITreatmentBook::SetPageImage() not implemented");

    book->DeleteAllPages();
    EXPECT_EQ(book->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(book->GetPageCount(), 0u);
    EXPECT_TRUE(book->GetController()->GetValue().empty());
    ASSERT_TRUE(book->AddPage(page(), "Only"));
    book->DeletePage(0);
    EXPECT_EQ(book->GetSelection(), wxNOT_FOUND) << "the only page removed leaves nothing selected";
    frame->Destroy();
}

// A selection with events announces itself to the book's parents with the book's own event
// types and class; a handler may refuse the change. A change without events tells nobody.
TEST(VoziTreatmentBook, SelectingWithEventsTellsTheParentAndMayBeRefused)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
    auto* book = new vozi_pages::VOZITreatmentBook(frame, 4711);
    book->AddPage(new wxPanel(book), "First");
    book->AddPage(new wxPanel(book), "Second");
    book->AddPage(new wxPanel(book), "Third");
    struct Told
    {
        wxEventType type;
        int id, selection, old;
        bool ownClass;
    };
    std::vector<Told> told;
    bool refuse = false;
    const auto note = [&](wxBookCtrlEvent& e) {
        told.push_back({e.GetEventType(), e.GetId(), e.GetSelection(), e.GetOldSelection(),
                        dynamic_cast<vozi_pages::VOZITreatmentBookEvent*>(&e) != nullptr});
        if (refuse && e.GetEventType() == vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING)
            e.Veto();
    };
    frame->Bind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING), note);
    frame->Bind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED), note);
    ASSERT_NE(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);

    EXPECT_EQ(book->SetSelection(2), 0) << "the old selection is answered";
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(told[1].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);
    for (const Told& t : told) {
        EXPECT_EQ(t.id, 4711);
        EXPECT_EQ(t.selection, 2);
        EXPECT_EQ(t.old, 0);
        EXPECT_TRUE(t.ownClass);
    }
    EXPECT_EQ(book->GetController()->GetValue(), "Third");

    told.clear();
    refuse = true;
    book->SetSelection(1);
    ASSERT_EQ(told.size(), 1u) << "a refused change is not announced as made";
    EXPECT_EQ(told[0].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_EQ(book->GetController()->GetValue(), "Third");

    told.clear();
    book->ChangeSelection(0);
    EXPECT_TRUE(told.empty()) << "the program's own choice of page sends nothing";
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetController()->GetValue(), "First");
    // The frame goes with the next idle time, after this test: its handlers, which write into this
    // test's locals, go now.
    EXPECT_TRUE(frame->Unbind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING), note));
    EXPECT_TRUE(frame->Unbind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED), note));
    frame->Destroy();
}

// A window that holds a book hears its page changes through entries of its static event table
// under the book's window id: a change of another book passes by, a veto stops the change.
class BookWatcher : public wxFrame
{
public:
    BookWatcher() : wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300)) {}
    std::vector<wxEventType> told;
    bool refuse = false;

private:
    void OnChanging(wxBookCtrlEvent& e)
    {
        told.push_back(e.GetEventType());
        if (refuse)
            e.Veto();
    }
    void OnChanged(wxBookCtrlEvent& e) { told.push_back(e.GetEventType()); }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(BookWatcher, wxFrame)
    EVT_ROCCTREATMENTBOOK_PAGE_CHANGING(4712, BookWatcher::OnChanging)
    EVT_ROCCTREATMENTBOOK_PAGE_CHANGED(4712, BookWatcher::OnChanged)
wxEND_EVENT_TABLE()

TEST(VoziTreatmentBook, AnEnclosingEventTableHearsItsBooksPageChanges)
{
    auto* frame = new BookWatcher;
    auto* watched = new vozi_pages::VOZITreatmentBook(frame, 4712);
    auto* other = new vozi_pages::VOZITreatmentBook(frame, 4713);
    for (vozi_pages::VOZITreatmentBook* book : {watched, other}) {
        book->AddPage(new wxPanel(book), "First");
        book->AddPage(new wxPanel(book), "Second");
    }
    // Only the changes below are looked at (the first page added selects itself).
    frame->told.clear();

    other->SetSelection(1);
    EXPECT_TRUE(frame->told.empty()) << "another book's change is not this entry's";

    watched->SetSelection(1);
    ASSERT_EQ(frame->told.size(), 2u);
    EXPECT_EQ(frame->told[0], vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(frame->told[1], vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);

    frame->told.clear();
    frame->refuse = true;
    watched->SetSelection(0);
    ASSERT_EQ(frame->told.size(), 1u) << "a vetoed change is not announced as made";
    EXPECT_EQ(watched->GetSelection(), 1);
    frame->Destroy();
}

} // namespace

namespace {

// The two compositions are the bound stream details of the water entering the selected step
// (treatment -1) and of the water after the last step (treatment -2), 31 each, bound for display
// in the order tds ... ccpp.perm, then the cations and the anions; a value the design could not
// form shows as an empty field, as every bound field does, and a negative one is marked except
// for the three indices.
TEST_F(VoziPostTreatment, TheCompositionsAreBoundToTheTwoTreatmentWaters)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    ROProjectData* data = Vozi()->GetProjectData();
    const char* const keys[] = {"tds",     "cond",    "cond25",  "temp",    "ph",      "co2.mgl", "lsi.perm", "ri.perm",
                                "ccpp.perm", "na.mgl", "ca.mgl",  "mg.mgl",  "k.mgl",   "sr.mgl",  "ba.mgl",  "nh4.mgl",
                                "fe2.mgl", "mn.mgl",  "al.mgl",  "cl.mgl",  "so4.mgl", "co3.mgl", "hco3.mgl", "no3.mgl",
                                "f.mgl",   "sio2.mgl", "b.mgl",  "po4.mgl", "br.mgl",  "as3.mgl", "as5.mgl"};
    const TransferDetail::List& bindings = page->GetBindings();
    EXPECT_EQ(bindings.size(), 62u);
    std::size_t i = 0;
    for (const auto& [treatment, prefix] : {std::pair<long, const char*>{-1, "before."}, {-2, "after."}})
        for (const char* key : keys) {
            if (i >= bindings.size())
                break;
            const TransferDetail& b = *bindings[i++];
            EXPECT_EQ(b.GetFlags(), 0) << prefix << key;
            EXPECT_EQ(b.GetDetail(), data->FindTreatmentDetail(wxString("stream/") + key, treatment)) << prefix << key;
            EXPECT_EQ(b.GetWindow(), pagetest::FindByName(page, wxString(prefix) + key)) << prefix << key;
        }

    const struct {
        const char* field;
        long treatment;
        const char* key;
        double value; // NAN: the design could not form it
        const char* shown;
        int rangeFlag;
    } cases[] = {{"after.lsi.perm", -2, "stream/lsi.perm", NAN, "", 0},
                 {"before.ph", -1, "stream/ph", NAN, "", 0},
                 {"after.lsi.perm", -2, "stream/lsi.perm", -1.25, "-1.250", 0},
                 {"after.ccpp.perm", -2, "stream/ccpp.perm", -3.5, "-3.500", 0},
                 {"after.na.mgl", -2, "stream/na.mgl", -2.0, "-2.000", -1},
                 {"before.temp", -1, "stream/temp", 12.345, "12.35", 0}};
    for (const auto& c : cases) {
        DetailData* d = data->FindTreatmentDetail(c.key, c.treatment);
        ASSERT_NE(d, nullptr) << c.key;
        if (std::isnan(c.value)) {
            d->SetValue(0.0);
            d->SetNotComputable();
        } else {
            d->SetValue(c.value);
        }
        page->TransferDetailsToWindow();
        wxWindow* field = pagetest::FindByName(page, c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(pagetest::Shown(field), wxString(c.shown)) << c.field;
        EXPECT_EQ(d->GetRangeFlag(), c.rangeFlag) << c.field;
    }
}

// The module's pages as its factory builds them: their window styles.
TEST_F(VoziPostTreatment, TheFactoryBuildsEachPageWithItsStyle)
{
    Design();
    struct Case {
        const char* page;
        long style;
    };
    const long framed = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    const Case cases[] = {{"Water analysis", framed},
                          {"Design", framed},
                          {"Power consumption", wxTAB_TRAVERSAL},
                          {"Post-treatment", wxTAB_TRAVERSAL | wxRESIZE_BORDER},
                          {"Cost calculations", wxTAB_TRAVERSAL | wxRESIZE_BORDER}};
    for (const Case& c : cases) {
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page->GetWindowStyleFlag() & c.style, c.style) << c.page;
        EXPECT_EQ(page->HasFlag(wxRESIZE_BORDER), (c.style & wxRESIZE_BORDER) != 0) << c.page;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
