// The post-treatment page: its steps, their parameter pages, the sequence rules and what a
// change leaves to be calculated again.

#include "ROPageScenarioFixture.h"

namespace {

using namespace pagetest;
using namespace rotest;

// The page's lists and buttons, and the commands its step pages post, reach its handlers through
// the page's own event table, in the table's order; none is bound again at run time.
TEST_F(RoPages, PostTreatmentControlsReachThePageThroughItsOwnTable)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    const int button = wxEVT_BUTTON, selected = wxEVT_LIST_ITEM_SELECTED;
    ExpectEventTable(page, {{selected, {10303}, "OnTreatmentStepSelected"},
                            {button, {10311}, "OnApplyDefaultTreatmentClick"},
                            {button, {10304}, "OnAddTreatmentClick"},
                            {selected, {10305}, "OnAppliedTreatmentSelected"},
                            {button, {10306}, "OnRemoveTreatmentClick"},
                            {button, {10307}, "OnMoveTreatmentUpClick"},
                            {button, {10308}, "OnMoveTreatmentDownClick"},
                            {button, {10309}, "OnResetTreatmentClick"},
                            {button, {10358}, "OnCopyFinalProductClick"},
                            {button, {10398}, "OnIncludeInReportChanged"},
                            {button, {10399}, "OnTreatmentParameterChanged"}});
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentBoxesShowTheWholeCompositionOfTheirWaters)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Choose(FindById(page, 10303), "Add NaOH"));
    Click(FindById(page, 10304));
    MoveSlider(StepSlider(page), 40);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const char* keys[] = {"stream/tds",     "stream/cond",     "stream/cond25",   "stream/temp",    "stream/ph",
                          "stream/co2.mgl", "stream/lsi.perm", "stream/ri.perm",  "stream/ccpp.perm",
                          "stream/na.mgl",  "stream/ca.mgl",   "stream/mg.mgl",   "stream/k.mgl",   "stream/sr.mgl",
                          "stream/ba.mgl",  "stream/nh4.mgl",  "stream/fe2.mgl",  "stream/mn.mgl",  "stream/al.mgl",
                          "stream/cl.mgl",  "stream/so4.mgl",  "stream/co3.mgl",  "stream/hco3.mgl", "stream/no3.mgl",
                          "stream/f.mgl",   "stream/sio2.mgl", "stream/b.mgl",    "stream/po4.mgl", "stream/br.mgl",
                          "stream/as3.mgl", "stream/as5.mgl"};
    // Each box shows its own water: the one entering the selected step (the permeate, before
    // the caustic soda) and the final product; pH with one decimal, temperature with two, every
    // other value with three.
    for (const auto& [prefix, treatment] : {std::pair<const char*, long>{"before.", -1}, {"after.", -2}})
        for (const char* key : keys) {
            wxWindow* field = FindByName(page, wxString(prefix) + key);
            ASSERT_NE(field, nullptr) << prefix << key;
            const double stored = data->FindTreatmentDetail(key, treatment)->GetDoubleValue();
            const std::string k(key);
            const int decimals = k == "stream/ph" ? 1 : k == "stream/temp" ? 2 : 3;
            const wxString text = Shown(field);
            double shown = 0.0;
            ASSERT_TRUE(text.ToCDouble(&shown)) << prefix << key << ": " << text;
            EXPECT_NEAR(shown, stored, 0.5 * std::pow(10.0, -decimals) + 1e-9) << prefix << key;
            EXPECT_EQ(text.size() - text.find('.') - 1, static_cast<std::size_t>(decimals)) << prefix << key;
            EXPECT_EQ(field->IsShown(), k != "stream/cond25") << prefix << key;
        }
    const double phBefore = data->FindTreatmentDetail("stream/ph", -1)->GetDoubleValue();
    const double phAfter = data->FindTreatmentDetail("stream/ph", -2)->GetDoubleValue();
    EXPECT_GT(phAfter, phBefore);
    EXPECT_NEAR(phAfter, LiquidValue("liquid/ph", 20), 1e-9);
    // A negative saturation index is a result, not an input fault: it is not marked.
    wxWindow* lsi = FindByName(page, "before.stream/lsi.perm");
    EXPECT_LT(data->FindTreatmentDetail("stream/lsi.perm", -1)->GetDoubleValue(), 0.0);
    EXPECT_EQ(lsi->GetBackgroundColour(), FindByName(page, "before.stream/tds")->GetBackgroundColour());
    EXPECT_TRUE(Screenshot("post-treatment-composition-boxes"));
    // Taking the last mark off the report is allowed, and the user is warned.
    ASSERT_TRUE(Choose(FindById(page, 10305), 0));
    wxBookCtrlBase* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    Record().Clear();
    SetChecked(FindById(book->GetCurrentPage(), 10384), false);
    EXPECT_TRUE(Record().messages.empty());
    ASSERT_TRUE(Choose(FindById(page, 10305), 1));
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled()); // the last step stays marked
    EXPECT_TRUE(data->GetTreatment(1)->GetDetails().TryGetDetail("treat/report")->GetBoolValue());
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentStepPagesTakeTheParametersOfTheirKind)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    auto shownPage = [&] { return FindAll<wxTextCtrl>(book).front()->GetValue(); };
    auto stored = [&](long n, const char* key) { return data->GetTreatment(n)->GetDetails().TryGetDetail(key); };
    auto* steps = FindById(page, 10303);
    wxWindow* addButton = FindById(page, 10304);
    // Adds the step of a row of the step list; the book then shows the page of that kind.
    auto add = [&](const char* row, const char* kind) {
        ASSERT_TRUE(Choose(steps, row)) << row;
        ASSERT_TRUE(addButton->IsEnabled()) << row;
        Click(addButton);
        EXPECT_EQ(shownPage(), kind);
    };
    // The permeate alone taken off the report: allowed, with a warning.
    Record().Clear();
    SetChecked(FindById(book->GetCurrentPage(), 10384), false);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages.front().Contains("No post-treatment water analysis selected for report."));
    EXPECT_FALSE(stored(0, "treat/report")->GetBoolValue());
    SetChecked(FindById(book->GetCurrentPage(), 10384), true);
    // A separator row cannot be added.
    ASSERT_TRUE(Choose(steps, wxString('-', 25)));
    EXPECT_FALSE(addButton->IsEnabled());

    // Blending with feed water: the feed flow typed, the blend and the shares follow.
    add("Blend with feed water", "Blend with feed water");
    wxWindow* feed = FindByName(book->GetCurrentPage(), "blend.feed.flow");
    ASSERT_NE(feed, nullptr);
    // The six fields of the flow grid are right-aligned rich-text fields; only the feed flow
    // takes what is typed.
    for (const auto& [name, editable] : std::vector<std::pair<const char*, bool>>{{"blend.permeate.flow", false},
                                                                                 {"blend.permeate.fraction", false},
                                                                                 {"blend.feed.flow", true},
                                                                                 {"blend.feed.fraction", false},
                                                                                 {"blend.flow", false},
                                                                                 {"blend.fraction", false}}) {
        SCOPED_TRACE(name);
        auto* field = dynamic_cast<wxTextCtrl*>(FindByName(book->GetCurrentPage(), name));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->HasFlag(wxTE_RICH) && field->HasFlag(wxTE_RICH2));
        EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
        EXPECT_EQ(field->IsEditable(), editable);
    }
    TypeAndEnter(feed, "2");
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    double permeateShare = 0.0, feedShare = 0.0;
    ASSERT_TRUE(Shown(FindByName(book->GetCurrentPage(), "blend.permeate.fraction")).ToCDouble(&permeateShare));
    ASSERT_TRUE(Shown(FindByName(book->GetCurrentPage(), "blend.feed.fraction")).ToCDouble(&feedShare));
    EXPECT_NEAR(permeateShare + feedShare, 100.0, 0.011);
    EXPECT_GT(feedShare, 0.0);
    EXPECT_EQ(Shown(FindByName(book->GetCurrentPage(), "blend.fraction")), "100.00");
    // With a blend in the sequence no split can be added.
    ASSERT_TRUE(Choose(steps, "Split / Combine permeate"));
    EXPECT_FALSE(addButton->IsEnabled());
    // US units and German, and back: the flows follow the unit system, the names the language,
    // and the stored blend flow stays as it is.
    const wxString temperature = Shown(FindByName(page, "after.stream/temp"));
    // The step page's own labels carry the flow unit: the unit change reaches them.
    const auto labels = [&] {
        wxString out;
        for (wxStaticText* label : FindAll<wxStaticText>(book->GetCurrentPage()))
            out += label->GetLabel() + "|";
        return out;
    };
    const wxString isoLabels = labels();
    // The conductivity at 25 degrees is kept current but never shown, whatever the units and
    // the language: neither its field nor, in English, its label.
    const auto conductivityAt25Hidden = [&](bool english) {
        for (const char* prefix : {"before.", "after."}) {
            wxWindow* field = FindByName(page, wxString(prefix) + "stream/cond25");
            ASSERT_NE(field, nullptr) << prefix;
            EXPECT_FALSE(field->IsShown()) << prefix;
        }
        if (!english)
            return;
        std::vector<wxStaticText*> labels25;
        for (wxStaticText* label : FindAll<wxStaticText>(page))
            if (label->GetLabel() == wxString::FromUTF8("Conductivity @ 25 \u00B0C:"))
                labels25.push_back(label);
        EXPECT_EQ(labels25.size(), 2u);
        for (wxStaticText* label : labels25)
            EXPECT_FALSE(label->IsShown());
    };
    conductivityAt25Hidden(true);
    SwitchUnits("us");
    ASSERT_EQ(CurrentPage(), page);
    EXPECT_NE(Shown(feed), "2");
    EXPECT_NE(labels(), isoLabels);
    EXPECT_NE(Shown(FindByName(page, "after.stream/temp")), temperature);
    SwitchLanguage("de_DE");
    EXPECT_EQ(shownPage(), wxGetTranslation("Blend with feed water"));
    EXPECT_NE(shownPage(), "Blend with feed water");
    EXPECT_TRUE(Shown(FindByName(page, "after.stream/tds")).Contains(",")); // German decimal comma
    conductivityAt25Hidden(false);
    EXPECT_TRUE(Screenshot("post-treatment-blend-step-us-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_EQ(shownPage(), "Blend with feed water");
    EXPECT_EQ(Shown(feed), "2");
    EXPECT_EQ(Shown(FindByName(page, "after.stream/temp")), temperature);
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    conductivityAt25Hidden(true);
    // A negative flow is refused: the blend flow stays.
    TypeAndEnter(feed, "-5");
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    Idle();
    Record().Clear();
    Click(FindById(page, 10306)); // the blend goes again

    // A split: the treated share in whole percent; its water is never marked for the report.
    add("Split / Combine permeate", "Split permeate");
    const double share = Settings::GetSetting("RO", "treat.split.perm.std", "-", "-", "-").GetDoubleValue();
    EXPECT_EQ(StepSlider(page)->GetValue(), static_cast<int>(share + 0.5));
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled());
    MoveSlider(StepSlider(page), 60);
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 60.0, 1e-9);
    ASSERT_TRUE(Choose(steps, "Blend with feed water"));
    EXPECT_FALSE(addButton->IsEnabled());

    // The acid page: a new step doses hydrochloric acid; the choice switches to sulphuric acid.
    add("Add HCl or H2SO4", "Add HCl or H2SO4");
    EXPECT_EQ(stored(2, "treat/chemical")->GetStringValue(), "hcl");
    // The chemical stands on the line of its dose and unit.
    wxSizer* doseRow = StepSlider(page)->GetParent()->GetContainingSizer();
    ASSERT_NE(doseRow, nullptr);
    EXPECT_EQ(FindById(book->GetCurrentPage(), 10381)->GetContainingSizer(), doseRow);
    ASSERT_TRUE(Choose(FindById(book->GetCurrentPage(), 10381), "H2SO4"));
    EXPECT_EQ(stored(2, "treat/chemical")->GetStringValue(), "h2so4");
    // The last step (the split permeate combined again) is always reported; an earlier one may
    // be taken off the report.
    ASSERT_TRUE(Choose(FindById(page, 10305), 3));
    EXPECT_EQ(shownPage(), "Combine permeate");
    EXPECT_EQ(Shown(FindById(book->GetCurrentPage(), 10384)), "1");
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled());
    ASSERT_TRUE(Choose(FindById(page, 10305), 2));
    EXPECT_EQ(shownPage(), "Add HCl or H2SO4");
    wxWindow* report = FindById(book->GetCurrentPage(), 10384);
    ASSERT_TRUE(report->IsEnabled());
    SetChecked(report, false);
    EXPECT_FALSE(stored(2, "treat/report")->GetBoolValue());
    SetChecked(report, true);
    EXPECT_TRUE(stored(2, "treat/report")->GetBoolValue());
    // The combining step moves up to the split but not above it.
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(Choose(applied, 3));
    Click(FindById(page, 10307));
    EXPECT_EQ(applied->GetItemText(2), "Combine permeate");
    Click(FindById(page, 10307));
    EXPECT_EQ(applied->GetItemText(1), "Split permeate");
    EXPECT_EQ(applied->GetItemText(2), "Combine permeate");
    EXPECT_TRUE(Screenshot("post-treatment-acid-step"));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentSequenceTreatsThePermeateAndKeepsOnlyItsOwnResults)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    // Both lists: report view, one selection, no header, and no border of their own.
    for (wxListCtrl* list : {steps, applied})
    {
        const long style = list->GetWindowStyleFlag();
        EXPECT_EQ(style & (wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL),
                  wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
        EXPECT_EQ(style & (wxBORDER_SUNKEN | wxBORDER_RAISED | wxBORDER_SIMPLE), 0);
    }
    EXPECT_EQ(applied->GetItemCount(), 1);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const double permeatePh = LiquidValue("liquid/ph", 20);

    // Strip CO2, then dose caustic soda: the product water's pH rises step by step.
    ASSERT_TRUE(Choose(steps, "Remove CO2"));
    Click(FindById(page, 10304));
    ASSERT_TRUE(Choose(steps, "Add NaOH"));
    Click(FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(Text("arrangement/treat.count"), "2");
    // The caustic soda's page is shown, its dose set with the slider in steps of 0.1 mg/l.
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(FindAll<wxTextCtrl>(book).front())->GetValue(), "Add NaOH");
    ASSERT_NE(StepSlider(page), nullptr);
    EXPECT_EQ(StepSlider(page)->GetValue(), 0); // a new dose starts at 0
    MoveSlider(StepSlider(page), 40);
    EXPECT_NEAR(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), 4.0, 1e-9);
    const double treatedPh = LiquidValue("liquid/ph", 20);
    EXPECT_GT(treatedPh, permeatePh);
    // The slider ends at the chemical's limit, so no larger dose can be set.
    const double limit = StepSlider(page)->GetMax() / 10.0;
    MoveSlider(StepSlider(page), 1000000);
    EXPECT_NEAR(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), limit, 1e-9);
    EXPECT_LT(limit, 100000.0);
    MoveSlider(StepSlider(page), 40);
    // The sequence lists each step with its amount and unit; the permeate has none.
    EXPECT_EQ(applied->GetItemText(2, 1), "4.00");
    EXPECT_EQ(applied->GetItemText(2, 2), "mg/l");
    EXPECT_EQ(applied->GetItemText(0, 1), "");
    // The stripping step shows its own page: the residual CO2, between its limits.
    ASSERT_TRUE(Choose(applied, 1));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(FindAll<wxTextCtrl>(book).front())->GetValue(), "Remove CO2");
    EXPECT_GT(StepSlider(page)->GetValue(), StepSlider(page)->GetMin());
    EXPECT_LT(StepSlider(page)->GetValue(), StepSlider(page)->GetMax());
    // Less CO2 left: the caustic soda after it was set for another water and starts from 0.
    MoveSlider(StepSlider(page), StepSlider(page)->GetValue() - 10);
    EXPECT_EQ(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), 0.0);
    EXPECT_EQ(applied->GetItemText(2, 1), "0.00");
    ASSERT_TRUE(Choose(applied, 2));
    MoveSlider(StepSlider(page), 40);
    EXPECT_TRUE(Screenshot("post-treatment"));

    // Removing a step shortens the sequence; what the longer one wrote stays untouched but is
    // no longer part of it (and is not saved, see below).
    ASSERT_TRUE(Choose(applied, 2));
    Click(FindById(page, 10306));
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(Text("arrangement/treat.count"), "1");
    ASSERT_NE(data->GetTreatment(2), nullptr);
    EXPECT_EQ(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/type")->GetStringValue(), "PTS_ADD_NAOH");
    EXPECT_LT(LiquidValue("liquid/ph", 20), treatedPh);

    // The default post-treatment replaces a sequence of the user's only when asked to: "No"
    // keeps it.
    Record().Clear();
    Record().answer = wxNO;
    Click(FindById(page, 10311));
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages.front().Contains(
        "Do you really want to reset the custom treatment and to apply the default treatment?"));
    EXPECT_EQ(applied->GetItemCount(), 2);
    // This very soft, acid permeate cannot reach the LSI target below the pH limit with either
    // recipe. Its pH lies below the potable range: the user is told so, and the proposal is
    // the degassing and as much caustic soda as keeps the pH below the limit.
    ASSERT_LT(permeatePh, Settings::GetSetting("RO", "treat.def.ph.min", "-", "-", "-").GetDoubleValue());
    Record().Clear();
    Record().answer = wxYES;
    Click(FindById(page, 10311));
    ASSERT_EQ(Record().messages.size(), 2u);
    EXPECT_TRUE(Record().messages.back().Contains("Permeate pH below the potable water range"));
    EXPECT_FALSE(Record().messages.back().Contains("pH reduction"));
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(Text("arrangement/treat.count"), "2");
    EXPECT_EQ(applied->GetItemText(1, 0), "Remove CO2");
    EXPECT_EQ(applied->GetItemText(2, 0), "Add NaOH");
    const double phLimit = Settings::GetSetting("RO", "treat.def.ph.limit", "-", "-", "-").GetDoubleValue();
    const double raised = LiquidValue("liquid/ph", 20);
    EXPECT_LT(raised, phLimit);
    EXPECT_GT(raised, phLimit - 0.1);
    // Back to the permeate alone for what follows.
    Click(FindById(page, 10309));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(Text("arrangement/treat.count"), "0");
    ASSERT_TRUE(Choose(steps, "Remove CO2"));
    Click(FindById(page, 10304));

    // The sequence is kept with the project.
    // Leaving the amount field on saving must not store its rounded figure as a change.
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(Save()) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(Reopen(), nullptr);
    auto* reopened = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(reopened->GetTreatment(1), nullptr);
    EXPECT_EQ(reopened->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->GetStringValue(), "PTS_REMOVE_CO2");
    EXPECT_EQ(reopened->GetTreatment(2), nullptr);
    ExpectNoHandlerErrors();
}

// The step list offers a blend with the feed water only; a blend with the other water comes
// with a stored or imported sequence. Reopened, such a step mixes in the project's other water
// (an empty one where the project never held it), not the feed water.
TEST_F(RoPages, AStoredBlendWithOtherWaterMixesInTheOtherWaterWhenReopened)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Choose(FindById(page, 10303), "Blend with other water"));
    AddTreatmentStep(page, "Blend with feed water");
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    TypeAndEnter(FindByName(book->GetCurrentPage(), "blend.feed.flow"), "5");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const DetailList& permeate = data->GetTreatment(0)->GetDetails();
    const double permeateFlow = permeate.TryGetDetail("stream/flow")->GetDoubleValue();
    const double permeateTds = permeate.TryGetDetail("stream/tds")->GetDoubleValue();
    const double calciumWithFeed = LiquidValue("liquid/ca.mgl", 20);
    EXPECT_GT(LiquidValue("liquid/tds", 20), permeateTds);
    ASSERT_EQ(data->GetLiquid(10), nullptr);

    // The step stored as a blend with the other water, in a project without that water.
    data->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->SetValue(wxString("PTS_BLEND_OTHER"));
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data->GetLiquid(10), nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Blend with other water");
    EXPECT_TRUE(Detail("arrangement/treat.blend.other")->GetBoolValue());
    // The empty other water thins the permeate: more flow, less of everything.
    const DetailList& final = data->GetTreatment(-2)->GetDetails();
    EXPECT_NEAR(final.TryGetDetail("stream/flow")->GetDoubleValue(), permeateFlow + 5.0, 1e-6);
    EXPECT_LT(LiquidValue("liquid/tds", 20), permeateTds);
    EXPECT_LT(LiquidValue("liquid/ca.mgl", 20), calciumWithFeed);

    // The other water given a salt content, and another flow of it: the blend takes its sodium.
    const double permeateSodium = data->GetTreatment(0)->GetDetails().TryGetDetail("stream/na.mgl")->GetDoubleValue();
    DetailList& other = data->GetLiquid(10)->GetDetails();
    for (const auto& [key, value] : std::vector<std::pair<const char*, double>>{
             {"liquid/na.meql", 10.0}, {"liquid/na.mgl", 229.9}, {"liquid/cl.meql", 10.0}, {"liquid/cl.mgl", 354.5}})
        other.TryGetDetail(key)->SetValue(value);
    ASSERT_TRUE(Choose(applied, 1));
    book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(FindById(book->GetCurrentPage(), 10385), nullptr) << "the page of the other water is shown";
    TypeAndEnter(FindByName(book->GetCurrentPage(), "blend.feed.flow"), "6");
    EXPECT_NEAR(final.TryGetDetail("stream/flow")->GetDoubleValue(), permeateFlow + 6.0, 1e-6);
    const double mixed = (permeateFlow * permeateSodium + 6.0 * 229.9) / (permeateFlow + 6.0);
    EXPECT_NEAR(LiquidValue("liquid/na.mgl", 20), mixed, 0.02 * mixed);
    EXPECT_TRUE(Screenshot("post-treatment-blend-other-water"));
    ExpectNoHandlerErrors();
}

// Remove, up, down and reset offer only what they can do on the current step: the permeate
// stays first, the last step cannot move down, and reset clears a sequence at once.
TEST_F(RoPages, PostTreatmentButtonsFollowTheCurrentStep)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    const auto states = [&] {
        std::string out;
        for (int id : {10306, 10307, 10308, 10309})
            out += FindById(page, id)->IsEnabled() ? '1' : '0';
        return out; // remove, up, down, reset
    };
    EXPECT_EQ(states(), "0000") << "the permeate alone";
    const auto add = [&](const char* step) { AddTreatmentStep(page, step); };
    add("Remove CO2");
    EXPECT_EQ(states(), "1001");
    add("Add NaOH");
    EXPECT_EQ(states(), "1101");
    struct Case {
        int row;
        const char* expected;
    };
    for (const Case& c : {Case{1, "1011"}, Case{0, "0001"}, Case{2, "1101"}}) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Choose(applied, c.row));
        EXPECT_EQ(states(), c.expected);
    }
    ASSERT_TRUE(Choose(applied, 1));
    Click(FindById(page, 10308)); // down: the stripping goes last
    EXPECT_EQ(applied->GetItemText(2), "Remove CO2");
    EXPECT_EQ(states(), "1101");
    Click(FindById(page, 10306));
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(states(), "1001");
    Record().Clear();
    Click(FindById(page, 10309));
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(states(), "0000");
    ExpectNoHandlerErrors();
}

// The treated product handed on to a following step is a permeate of the plant's country,
// sampled when the page opened (it had kept the catalogue's unknown type).
TEST_F(RoPages, PostTreatedProductIsAPermeateOfThePlantsCountry)
{
    ASSERT_NE(NewDesign(), nullptr);
    ModuleProject()->FindLiquidDetail("liquid/country", 0)->SetValue(wxString("NO"));
    ChoosePage("Power consumption");
    const wxDateTime opened = wxDateTime::Now();
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    const LiquidData product = ModuleProject()->GetProductWater();
    const auto text = [&](const char* key) {
        const DetailData* d = product.GetDetails().TryGetDetail(key);
        return d ? d->GetStdStringValue() : std::string("(missing)");
    };
    EXPECT_EQ(text("liquid/water.type"), "WT_PERMEATE");
    EXPECT_EQ(text("liquid/country"), "NO");
    const DetailData* sampled = product.GetDetails().TryGetDetail("liquid/sampling.date");
    ASSERT_NE(sampled, nullptr);
    const wxDateTime date = sampled->GetDateValue();
    ASSERT_TRUE(date.IsValid());
    EXPECT_LE(std::fabs((date - opened).GetSeconds().ToDouble()), 120.0);
    ExpectNoHandlerErrors();
}

// After a change of language the post-treatment page's first box names the step it shows the
// water before, without "selected".
TEST_F(RoPages, PostTreatmentBoxTitleFollowsTheLanguage)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    const auto titles = [&] {
        std::vector<wxString> out;
        for (wxStaticBox* box : FindAll<wxStaticBox>(CurrentPage()))
            out.push_back(box->GetLabel());
        return out;
    };
    const auto has = [](const std::vector<wxString>& all, const wxString& title) {
        return std::find(all.begin(), all.end(), title) != all.end();
    };
    EXPECT_TRUE(has(titles(), "Water composition before selected treatment step"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(has(titles(), wxString::FromUTF8("Wasserzusammensetzung vor dem Behandlungsschritt")));
    // The picture buttons' tips follow the language too.
    ASSERT_NE(FindById(CurrentPage(), 10309)->GetToolTip(), nullptr);
    EXPECT_EQ(FindById(CurrentPage(), 10309)->GetToolTip()->GetTip(), wxString::FromUTF8("Behandlungsfolge zurücksetzen"));
    EXPECT_EQ(FindById(CurrentPage(), 10358)->GetToolTip()->GetTip(),
              wxString::FromUTF8("Wasseranalyse des Endprodukts kopieren"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(has(titles(), "Water composition before treatment step"));
    ExpectNoHandlerErrors();
}

// Steps are marked for the report as they are added (never the split-off share), at most five
// waters are; removing a step makes the one before it current, a pair the one before its split.
TEST_F(RoPages, PostTreatmentStepsAreMarkedAndRemovedAsTheSequenceRulesSay)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    // Both lists are as wide as their longest entries.
    EXPECT_GE(steps->GetMinSize().x, steps->GetTextExtent("Split / Combine permeate").x + 20);
    EXPECT_GE(applied->GetMinSize().x, applied->GetTextExtent("Blend with feed water").x +
                                           2 * applied->GetTextExtent("12345.12").x);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const auto reported = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("treat/report")->GetBoolValue();
    };
    const auto marks = [&] {
        std::string out;
        for (long n = 1; n <= ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(); ++n)
            out += reported(n) ? '1' : '0';
        return out;
    };
    const auto add = [&](const char* step) { AddTreatmentStep(page, step); };
    const auto current = [&] { return applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };

    add("Split / Combine permeate");
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(marks(), "01") << "the split-off share is not printed, the recombined water is";
    EXPECT_FALSE(FindById(page, 10304)->IsEnabled());
    add("Add CaCl2"); // treats the split-off share
    ASSERT_EQ(applied->GetItemCount(), 4);
    EXPECT_EQ(applied->GetItemText(2), "Add CaCl2");
    EXPECT_EQ(marks(), "011");
    Click(FindById(page, 10306));
    EXPECT_EQ(current(), 1) << "the step before the removed one is current";
    EXPECT_EQ(applied->GetItemText(1), "Split permeate");
    ASSERT_TRUE(Choose(applied, 2));
    Click(FindById(page, 10306)); // the combine step takes its split along
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(current(), 0);
    EXPECT_FALSE(ModuleProject()->FindDetail("arrangement/treat.blend.other")->GetBoolValue());

    // Five waters at most: the fifth step takes the mark off the first; a step added first of
    // all gives up its own mark.
    for (int n = 0; n < 5; ++n)
        add("Add CaCl2");
    EXPECT_EQ(marks(), "01111");
    ASSERT_TRUE(Choose(applied, 0));
    add("Add CaCl2");
    EXPECT_EQ(marks(), "001111");

    // A blend takes the flow the user sets, even above the plant's raw water.
    ASSERT_TRUE(Choose(applied, 0));
    add("Blend with feed water");
    const double raw = LiquidValue("liquid/flow.rate", 0);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    VtTextCtrl* flow = nullptr;
    for (VtTextCtrl* field : FindAll<VtTextCtrl>(book->GetCurrentPage()))
        if (field->IsEditable() && !flow)
            flow = field;
    ASSERT_NE(flow, nullptr);
    TypeAndEnter(flow, wxString::Format("%g", raw + 5.0));
    EXPECT_NEAR(data->GetTreatment(1)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), raw + 5.0, 1e-6);
    ExpectNoHandlerErrors();
}

// What the page knows of its sequence follows every move and removal: a split moved further down
// still bars a second split or a blend, and once the pair is gone both may be added again.
TEST_F(RoPages, PostTreatmentSplitRuleFollowsTheSequenceThroughMovesAndRemovals)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    wxWindow* addButton = FindById(page, 10304);
    const auto mayAdd = [&](const char* step) {
        EXPECT_TRUE(Choose(FindById(page, 10303), step)) << step;
        return addButton->IsEnabled();
    };
    AddTreatmentStep(page, "Split / Combine permeate");
    AddTreatmentStep(page, "Add CaCl2");
    ASSERT_EQ(applied->GetItemCount(), 4);
    ASSERT_TRUE(Choose(applied, 1));
    Click(FindById(page, 10308)); // the split moves below the dose
    ASSERT_EQ(applied->GetItemText(1), "Add CaCl2");
    ASSERT_EQ(applied->GetItemText(2), "Split permeate");
    for (const char* step : {"Split / Combine permeate", "Blend with feed water"})
        EXPECT_FALSE(mayAdd(step)) << step << " beside a moved split";
    ASSERT_TRUE(Choose(applied, 3));
    Click(FindById(page, 10306)); // the combine step takes the moved split along
    ASSERT_EQ(applied->GetItemCount(), 2);
    for (const char* step : {"Split / Combine permeate", "Blend with feed water"})
        EXPECT_TRUE(mayAdd(step)) << step << " once the split is gone";
    AddTreatmentStep(page, "Blend with feed water");
    EXPECT_FALSE(mayAdd("Split / Combine permeate")) << "beside a blend";
    ExpectNoHandlerErrors();
}

// A changed step starts every later chemical step again from 0: the doses and the stripping
// step alike, which then leaves a tenth of the CO2 it receives.
TEST_F(RoPages, PostTreatmentChangeClearsTheDosesAndStrippingTargetsAfterIt)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const auto amount = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue();
    };
    const auto co2 = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("stream/co2.mgl")->GetDoubleValue();
    };
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    AddTreatmentStep(page, "Remove CO2");
    AddTreatmentStep(page, "Add NaOH");
    MoveSlider(StepSlider(page), 30);
    ASSERT_EQ(applied->GetItemCount(), 4);
    ASSERT_GT(co2(1), 0.0);
    // A new stripping step keeps its standard share of the CO2 it receives.
    const double standard = amount(2);
    EXPECT_GT(standard, 0.5 * co2(1));
    EXPECT_NEAR(amount(3), 3.0, 1e-9);

    // The dose of the first step changes: both steps after it start again.
    ASSERT_TRUE(Choose(applied, 1));
    MoveSlider(StepSlider(page), 80);
    EXPECT_NEAR(amount(1), 8.0, 1e-9);
    EXPECT_EQ(amount(3), 0.0);
    EXPECT_NEAR(amount(2), 0.1 * co2(1), 1e-6 * std::max(1.0, co2(1)));
    EXPECT_LT(amount(2), standard);
    EXPECT_EQ(applied->GetItemText(3, 1), "0.00");
    ExpectNoHandlerErrors();
}

// The cost page holds the chemicals of the post-treatment it was calculated with: a change of
// the post-treatment after the cost page was opened takes the project back to the post-treatment
// status, so that a report printed now marks the costs as not calculated rather than printing
// those of the earlier sequence; the cost page, opened again, calculates them anew. Opening the
// post-treatment page alone changes nothing.
TEST_F(RoPages, APostTreatmentChangeLeavesTheCostsToBeCalculatedAgain)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    ASSERT_EQ(ModuleProject()->GetStatus(), 5);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    EXPECT_EQ(ModuleProject()->GetStatus(), 4);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    ExpectNoHandlerErrors();
}

// A report printed after a change of the post-treatment holds no costs of the sequence before it:
// the cost page is marked as not calculated (it printed post-treatment chemicals of 0.000 for a
// sequence that doses calcium chloride) until the cost page has calculated the costs again, and
// then it prints the page's figure.
TEST_F(RoPages, AReportAfterAPostTreatmentChangePrintsNoCostsOfTheSequenceBefore)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const double before = Value("cost/op.posttreat.cost");
    const char* stale = "The costs have not been calculated for the current design.";
    {
        const std::string text = PrintedReport("costs-calculated");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find(stale), std::string::npos);
        EXPECT_NE(PrintedLine(text, "Post-treatment chemicals").find(wxString::Format("%.3f", before).utf8_string()),
                  std::string::npos);
    }
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    {
        const std::string text = PrintedReport("post-treatment-changed");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(PrintedLine(text, "Post-treatment chemicals"), "") << PrintedLine(text, "Post-treatment chemicals");
        EXPECT_NE(text.find(stale), std::string::npos);
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const double after = Value("cost/op.posttreat.cost");
    EXPECT_GT(after, before);
    {
        const std::string text = PrintedReport("costs-calculated-again");
        EXPECT_EQ(text.find(stale), std::string::npos);
        const std::string line = PrintedLine(text, "Post-treatment chemicals");
        EXPECT_NE(line.find(wxString::Format("%.3f", after).utf8_string()), std::string::npos) << line;
    }
    ExpectNoHandlerErrors();
}

// Each edit of the sequence rebuilds the applied list while the page is frozen, so that the lists
// and the water boxes repaint once; the recalculation shows a busy cursor. The default
// post-treatment says what it proposes before it rebuilds anything, with no busy cursor over its
// message box.
TEST_F(RoPages, PostTreatmentEditsRebuildTheSequenceFrozen)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    struct Rebuild {
        int count = 0;
        bool frozen = true;
        bool busy = true;
    };
    // What the handlers below see lives as long as the test; the page outlives it.
    auto rebuild = std::make_shared<std::optional<Rebuild>>(Rebuild{});
    applied->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [rebuild, page](wxListEvent& event) {
        event.Skip();
        if (!rebuild->has_value())
            return;
        Rebuild& r = **rebuild;
        ++r.count;
        r.frozen = r.frozen && page->IsFrozen();
        r.busy = r.busy && wxIsBusy();
    });
    auto busyAtMessage = std::make_shared<std::vector<bool>>();
    struct Answers {
        gui_utils::MessageBoxFunction previous;
        std::shared_ptr<std::optional<Rebuild>> rebuild;
        ~Answers()
        {
            gui_utils::SetMessageBoxFunction(previous);
            rebuild->reset();
        }
    } answers{gui_utils::SetMessageBoxFunction([busyAtMessage](const wxString& text, const wxString& caption, long,
                                                                wxWindow*) {
                  busyAtMessage->push_back(wxIsBusy());
                  Record().messages.push_back(caption + ": " + text);
                  return Record().answer;
              }),
              rebuild};
    struct Case {
        const char* edit;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"add", [&] { AddTreatmentStep(page, "Remove CO2"); }},
        {"add another", [&] { AddTreatmentStep(page, "Add NaOH"); }},
        {"dose", [&] { MoveSlider(StepSlider(page), 40); }},
        {"move up", [&] { Click(FindById(page, 10307)); }},
        {"remove", [&] { Click(FindById(page, 10306)); }},
        {"reset", [&] { Click(FindById(page, 10309)); }},
        {"default", [&] { Click(FindById(page, 10311)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        *rebuild = Rebuild{};
        c.run();
        EXPECT_GT((*rebuild)->count, 0);
        EXPECT_TRUE((*rebuild)->frozen);
        EXPECT_TRUE((*rebuild)->busy);
    }
    // The default of this acid permeate is told in a message box.
    ASSERT_FALSE(busyAtMessage->empty());
    for (const bool busy : *busyAtMessage)
        EXPECT_FALSE(busy);
    EXPECT_FALSE(wxIsBusy());
    ExpectNoHandlerErrors();
}

// Ticking or clearing a step's "Include in report" writes its mark and nothing else: the waters do
// not depend on it, so the sequence is not run again for it.
TEST_F(RoPages, PostTreatmentReportMarkWritesTheMarkAlone)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    // The last step is always reported: the mark is set on the one before it.
    AddTreatmentStep(page, "Add CaCl2");
    ASSERT_TRUE(Choose(FindById(page, 10305), 1));
    auto stored = [&](long n, const char* key) { return data->GetTreatment(n)->GetDetails().TryGetDetail(key); };
    const double tds = stored(1, "stream/tds")->GetDoubleValue();
    ASSERT_GT(tds, 0.0);
    // A water no run of the sequence would give: it stays as long as the sequence is not run.
    stored(1, "stream/tds")->SetValue(-1.0);
    ModuleProject()->SetChanged(false);
    wxWindow* report = FindById(book->GetCurrentPage(), 10384);
    ASSERT_TRUE(report->IsEnabled());
    SetChecked(report, false);
    EXPECT_FALSE(stored(1, "treat/report")->GetBoolValue());
    EXPECT_EQ(stored(1, "stream/tds")->GetDoubleValue(), -1.0);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    SetChecked(report, true);
    EXPECT_TRUE(stored(1, "treat/report")->GetBoolValue());
    EXPECT_EQ(stored(1, "stream/tds")->GetDoubleValue(), -1.0);
    // A change of the dose runs it.
    MoveSlider(StepSlider(page), 50);
    EXPECT_NEAR(stored(1, "stream/tds")->GetDoubleValue(), tds, 1e-9 * tds);
    ExpectNoHandlerErrors();
}

// A stored step of a kind the page does not know is logged and left out; a project that is
// still being set up opens the page with the permeate alone.
TEST_F(RoPages, PostTreatmentOpensFromWhatTheProjectHolds)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    AddTreatmentStep(page, "Add CaCl2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), 2);
    data->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->SetValue(wxString("PTS_UNHEARD_OF"));
    ChoosePage("Power consumption");
    Record().Clear();
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    const auto logged = std::count(Record().messages.begin(), Record().messages.end(),
                                   wxString("log: Unknown treatment type detected: PTS_UNHEARD_OF."));
    EXPECT_EQ(logged, 1);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Add CaCl2");

    // A project whose highest status lies below its status is set up anew.
    ChoosePage("Power consumption");
    ModuleProject()->FindDetail("project/status.high")->SetValue(3L);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(FindById(page, 10305))->GetItemCount(), 1);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), 0);
    Record().handlerErrors.clear();
}

// A product that reaches the LSI target already needs no default post-treatment: a hard,
// alkaline well water of which most bypasses the membranes leaves the default button disabled.
TEST_F(RoPages, DefaultPostTreatmentIsOfferedOnlyBelowTheLsiTarget)
{
    NewProject("RO", "Hard well");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterWater(analysis, {{"na", "60"}, {"ca", "220"}, {"mg", "30"}, {"cl", "120"}, {"so4", "150"}, {"hco3", "610"}},
               "25", "8.2");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    SetChecked(FindById(PassPage(1), 13302), true);
    TypeAndEnter(PassField(1, "pass/blending.perm.flow"), "12");
    ASSERT_TRUE(Detail("pass/blending.perm", 1)->GetBoolValue());
    ChoosePage("Power consumption");
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    const double productLsi = data->FindTreatmentDetail("stream/lsi.perm", 0)->GetDoubleValue();
    ASSERT_GE(productLsi, 0.2) << "the blended product must reach the target for this test";
    EXPECT_FALSE(FindById(page, 10311)->IsEnabled());
    // Feed water is already blended in by pass 1: the page does not offer it again.
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(FindById(page, 10303))->FindItem(-1, "Blend with feed water"), wxNOT_FOUND);
    EXPECT_TRUE(Screenshot("post-treatment-hard-water"));
    ExpectNoHandlerErrors();
}

// The error record of a stored step of unknown kind names the page's source and the operation
// that met it.
TEST_F(RoPages, AnUnknownStoredStepIsLoggedUnderThePagesSourceAndOperation)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    data->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->SetValue(wxString("PTS_UNHEARD_OF"));
    ChoosePage("Power consumption");
    struct Places : wxLog {
        std::vector<std::string> seen;
        void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo& info) override
        {
            if (text.StartsWith("Unknown treatment type"))
                seen.push_back(std::string(info.filename) + " " + info.func);
        }
    };
    Places places;
    wxLog* before = wxLog::SetActiveTarget(&places);
    page = ChoosePage("Post-treatment");
    wxLog::FlushActive();
    wxLog::SetActiveTarget(before);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(places.seen.size(), 1u);
    EXPECT_EQ(places.seen.front(), "modules/vnmod_ro/ro_wposttreatment FillTreatmentApplyList");
}

// The project holds the sequence the page shows after every edit: a step that becomes the last
// one by a removal is reported, and a dose that a move holds to the limit of the water now
// entering its step is the dose the waters are calculated with.
TEST_F(RoPages, PostTreatmentStoresTheStepAsShownAfterARemovalOrMove)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(book && applied);
    auto stored = [&](long n, const char* key) { return data->GetTreatment(n)->GetDetails().TryGetDetail(key); };

    // Removal: the step left last is printed, in the project as on the page.
    AddTreatmentStep(page, "Add CaCl2");
    AddTreatmentStep(page, "Add CaCl2");
    ASSERT_TRUE(Choose(applied, 1));
    SetChecked(FindById(book->GetCurrentPage(), 10384), false);
    ASSERT_FALSE(stored(1, "treat/report")->GetBoolValue());
    ASSERT_TRUE(Choose(applied, 2));
    Click(FindById(page, 10306));
    ASSERT_EQ(applied->GetItemCount(), 2);
    auto* report = dynamic_cast<wxCheckBox*>(FindById(book->GetCurrentPage(), 10384));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->GetValue());
    EXPECT_TRUE(stored(1, "treat/report")->GetBoolValue());
    Click(FindById(page, 10306));
    ASSERT_EQ(applied->GetItemCount(), 1);

    // Move: calcium carbonate dissolves by the CO2 it meets; moved in front of the CO2 dose, its
    // dose is held to the little CO2 of the permeate.
    AddTreatmentStep(page, "Add CO2");
    wxSlider* co2 = StepSlider(page);
    ASSERT_NE(co2, nullptr);
    MoveSlider(co2, co2->GetMax());
    AddTreatmentStep(page, "Add CaCO3");
    wxSlider* lime = StepSlider(page);
    ASSERT_NE(lime, nullptr);
    MoveSlider(lime, lime->GetMax());
    const double dosed = stored(2, "treat/amount")->GetDoubleValue();
    ASSERT_GT(dosed, 0.0);
    Click(FindById(page, 10307)); // up
    ASSERT_EQ(applied->GetItemText(1), "Add CaCO3");
    const double calculated = stored(1, "treat/amount")->GetDoubleValue();
    EXPECT_LT(calculated, dosed) << "held to the CO2 of the permeate";
    EXPECT_EQ(applied->GetItemText(1, 1), wxString::Format("%.2f", calculated));
    ExpectNoHandlerErrors();
}

// A command the page cannot carry out on the sequence as it stands (nothing to reset or remove,
// no step to move, a row outside the list) changes nothing and goes on to the windows around it.
TEST_F(RoPages, PostTreatmentPassesOnCommandsItCannotCarryOut)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    ASSERT_TRUE(applied && steps);
    ASSERT_EQ(applied->GetItemCount(), 1);
    ModuleProject()->SetChanged(false);
    // The permeate alone: nothing to remove, move or reset.
    for (int id : {10306, 10307, 10308, 10309}) {
        SCOPED_TRACE(id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(FindById(page, id));
        EXPECT_FALSE(page->GetEventHandler()->ProcessEvent(click));
    }
    for (wxListCtrl* list : {applied, steps}) {
        wxListEvent outside(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        outside.SetEventObject(list);
        outside.m_itemIndex = list->GetItemCount() + 3;
        EXPECT_FALSE(list->GetEventHandler()->ProcessEvent(outside));
    }
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_FALSE(ModuleProject()->GetChanged());
    // A step the page can act on is its own.
    AddTreatmentStep(page, "Add CaCl2");
    ASSERT_EQ(applied->GetItemCount(), 2);
    wxCommandEvent reset(wxEVT_BUTTON, 10309);
    reset.SetEventObject(FindById(page, 10309));
    EXPECT_TRUE(page->GetEventHandler()->ProcessEvent(reset));
    EXPECT_EQ(applied->GetItemCount(), 1);
    ExpectNoHandlerErrors();
}

// A stored step whose treatment lacks values of the water after it (a file of an older release
// held only the step) opens all the same: applying the sequence gives the treatment the values it
// lacks and fills them with the water after the step.
TEST_F(RoPages, AStoredStepWithoutItsWaterValuesOpensAndGetsThem)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    const double tds = data->FindTreatmentDetail("stream/tds", 1)->GetDoubleValue();
    ASSERT_GT(tds, 0.0);
    ChoosePage("Power consumption");
    for (const char* key : {"stream/tds", "stream/ca.mgl", "stream/lsi.perm"})
        ASSERT_TRUE(data->GetTreatment(1)->GetDetails().RemoveDetail(key)) << key;
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    ExpectNoHandlerErrors();
    ASSERT_NE(data->FindTreatmentDetail("stream/tds", 1), nullptr);
    EXPECT_NEAR(data->FindTreatmentDetail("stream/tds", 1)->GetDoubleValue(), tds, 1e-9 * tds);
    EXPECT_GT(data->FindTreatmentDetail("stream/ca.mgl", 1)->GetDoubleValue(), 0.0);
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(FindById(page, 10305))->GetItemCount(), 2);
}

} // namespace

// The box "before" shows the water that reaches the current step: the water after the step in
// front of it, whether the step became current by being added, chosen or changed.
TEST_F(RoPages, TheWaterBeforeTheCurrentStepIsTheWaterAfterTheOneInFrontOfIt)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    const auto expectBeforeIsAfter = [&](long previous, const char* when) {
        for (const char* key : {"stream/ph", "stream/tds", "stream/co2.mgl", "stream/na.mgl", "stream/hco3.mgl"})
            EXPECT_NEAR(data->FindTreatmentDetail(key, -1)->GetDoubleValue(),
                        data->FindTreatmentDetail(key, previous)->GetDoubleValue(), 1e-9)
                << when << ": " << key;
    };
    AddTreatmentStep(page, "Add CO2");
    MoveSlider(StepSlider(page), 20);
    AddTreatmentStep(page, "Add NaOH");
    expectBeforeIsAfter(1, "added");
    MoveSlider(StepSlider(page), 40);
    expectBeforeIsAfter(1, "changed");
    ASSERT_TRUE(Choose(applied, 1));
    expectBeforeIsAfter(0, "chosen");
    const double phAfterCo2 = data->FindTreatmentDetail("stream/ph", 1)->GetDoubleValue();
    MoveSlider(StepSlider(page), 60);
    EXPECT_LT(data->FindTreatmentDetail("stream/ph", 1)->GetDoubleValue(), phAfterCo2);
    expectBeforeIsAfter(0, "changed in front");
    ASSERT_TRUE(Choose(applied, 2));
    expectBeforeIsAfter(1, "chosen last");
    ExpectNoHandlerErrors();
}

// Opening the page takes a project below the post-treatment's status up to it; a project whose
// costs were calculated keeps its status.
TEST_F(RoPages, OpeningThePostTreatmentRaisesALowerStatusOnly)
{
    ASSERT_NE(NewPostTreatment(), nullptr);
    for (const auto& [before, after] : {std::pair{2, 4}, std::pair{3, 4}, std::pair{4, 4}, std::pair{5, 5}}) {
        SCOPED_TRACE(before);
        ASSERT_NE(ChoosePage("Power consumption"), nullptr);
        ModuleProject()->SetStatus(before);
        ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
        EXPECT_EQ(ModuleProject()->GetStatus(), after);
    }
    ExpectNoHandlerErrors();
}

namespace {

using namespace pagetest;
using namespace rotest;

// A project whose post-treatment page was reached, stored as a release wrote it whose waters held
// no sampling date of their own (only the feeds got one, from the module's details), and opened
// again.
class RoStoredWithoutDates : public RoPages {
protected:
    static constexpr long kWaters[] = {0, 1, 2, 3, 20};

    bool StoreWithoutDatesAndReopen()
    {
        if (!NewPostTreatment())
            return false;
        for (long id : kWaters)
            if (LiquidData* water = ModuleProject()->GetProjectData()->GetLiquid(id))
                water->GetDetails().RemoveDetail("liquid/sampling.date");
        return Save() && Reopen() != nullptr;
    }
};

// Opened, every water holds its date of sampling (a date); showing the post-treatment page, which
// dates the product, adds nothing to the project and marks nothing; saved and opened again, the
// project is as it was opened.
TEST_F(RoStoredWithoutDates, TheProjectOpensShowsItsProductAndSavesUnchanged)
{
    ASSERT_TRUE(StoreWithoutDatesAndReopen());
    EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
    for (long id : kWaters) {
        const DetailData* date = ModuleProject()->FindLiquidDetail("liquid/sampling.date", id);
        EXPECT_TRUE(date && date->IsDate()) << "liquid " << id << " has no date of sampling";
    }
    const std::vector<wxString> opened = StoredForm(*ModuleProject());
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    Idle();
    EXPECT_FALSE(Panel()->IsProjectChanged()) << "after showing the post-treatment page";
    EXPECT_TRUE(StoredDifferences(opened, StoredForm(*ModuleProject())).empty())
        << StoredDifferences(opened, StoredForm(*ModuleProject()));
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_TRUE(StoredDifferences(opened, StoredForm(*ModuleProject())).empty())
        << StoredDifferences(opened, StoredForm(*ModuleProject()));
    ExpectNoHandlerErrors();
}

// The treated product such a project hands on, before its post-treatment page is shown again,
// carries a date of sampling, as the next step's feed page reads it.
TEST_F(RoStoredWithoutDates, TheTreatedProductIsHandedOnWithADate)
{
    ASSERT_TRUE(StoreWithoutDatesAndReopen());
    ASSERT_GE(ModuleProject()->GetStatus(), 4);
    const LiquidData product = ModuleProject()->GetProductWater();
    const DetailData* date = product.GetDetails().TryGetDetail("liquid/sampling.date");
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(date->IsDate());
    EXPECT_TRUE(date->GetDateValue().IsValid());
    ExpectNoHandlerErrors();
}

} // namespace
