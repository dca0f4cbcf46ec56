// The step panels of the closed-circuit post-treatment: the split page's share range, the dosing
// panels and the blend table reporting their changes, and each kind of panel's controls and rounding.

#include "VoziPostTreatmentFixture.h"

using namespace vozi_post_treatment;

namespace {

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
