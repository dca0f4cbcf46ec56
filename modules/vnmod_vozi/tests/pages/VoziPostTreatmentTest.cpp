// An engineer composes the post-treatment of a closed-circuit plant: a CO2 removal and a caustic
// dose chosen in the step list, the dose set on its slider, the default treatment applied, a step moved and
// removed, the product water copied; saved, reopened with the sequence kept.
// The page's buttons and events, its step panels and the step book stand in tests of their own.

#include "VoziPostTreatmentFixture.h"

using namespace vozi_post_treatment;

namespace {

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

} // namespace
