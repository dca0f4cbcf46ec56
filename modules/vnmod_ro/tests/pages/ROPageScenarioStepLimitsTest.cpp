// The post-treatment page's parameter of a step: what a new step starts with and how far its dose
// may go, from the water entering the step and the module's settings.

#include "ROPageScenarioFixture.h"

#include <vncore/IonTable.h>

namespace {

using namespace pagetest;
using namespace rotest;

double Setting(const char* key)
{
    return Settings::GetSetting("RO", key, "-", "-", "-").GetDoubleValue();
}

double Stored(Project* project, long treatment, const char* key)
{
    auto* data = dynamic_cast<ROProjectData*>(project->GetProjectData());
    DetailData* detail = data ? data->FindTreatmentDetail(key, treatment) : nullptr;
    return detail ? detail->GetDoubleValue() : std::nan("");
}

double Molar(const char* ion)
{
    return IonTable::Instance().GetMolarMass(ion);
}

// Each kind added as the first step, so that the permeate enters it. The slider counts tenths of
// a mg/l.
TEST_F(RoPages, PostTreatmentNewStepsStartAndAreBoundedByTheWaterEnteringThem)
{
    struct Entering {
        double co2Mgl, co2, hPlus; // mg/l, and the equivalent concentrations
    };
    struct Case {
        const char* row;
        const char* chemical;
        std::function<double(const Entering&)> start, lowest, highest;
    };
    const auto zero = [](const Entering&) { return 0.0; };
    const auto setting = [](const char* key) { return [key](const Entering&) { return Setting(key); }; };
    const Case cases[] = {
        {"Add CO2", "co2", zero, zero, setting("treat.add.co2.max")},
        {"Add HCl or H2SO4", "hcl", zero, zero, setting("treat.add.hcl.max")},
        {"Add NaOH", "naoh", zero, zero, setting("treat.add.naoh.max")},
        {"Add CaCl2", "cacl2", zero, zero, setting("treat.add.cacl2.max")},
        {"Add NaHCO3", "nahco3", zero, zero, setting("treat.add.nahco3.max")},
        {"Add CaCO3", "caco3", zero, zero,
         [](const Entering& w) { return (0.9 * w.co2 + 0.95 * w.hPlus) * (Molar("ca") + Molar("co3")); }},
        {"Add Ca(OH)2", "caoh2", zero, zero,
         [](const Entering& w) { return (w.hPlus + w.co2) * 0.5 * (Molar("ca") + 2.0 * Molar("oh.minus")) + 1.5; }},
        // The residual left after stripping, in shares of the CO2 coming in.
        {"Remove CO2", "co2", [](const Entering& w) { return Setting("treat.remove.co2.std") / 100.0 * w.co2Mgl; },
         [](const Entering& w) { return Setting("treat.remove.co2.min") / 100.0 * w.co2Mgl; },
         [](const Entering& w) { return 0.99 * w.co2Mgl; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        VtPanel* page = NewPostTreatment();
        ASSERT_NE(page, nullptr);
        const Entering w{Stored(ModuleProject(), 0, "stream/co2.mgl"), Stored(ModuleProject(), 0, "stream/co2.meql"), Stored(ModuleProject(), 0, "stream/h.plus.meql")};
        ASSERT_GT(w.co2Mgl, 0.0);
        AddTreatmentStep(page, c.row);
        wxSlider* slider = StepSlider(page);
        ASSERT_NE(slider, nullptr);
        const double highest = c.highest(w);
        ASSERT_GT(highest, 0.0);
        EXPECT_NEAR(slider->GetMax(), highest * 10.0, 1.0);
        EXPECT_NEAR(slider->GetMin(), c.lowest(w) * 10.0, 1.0);
        EXPECT_NEAR(slider->GetValue(), c.start(w) * 10.0, 1.0);
        auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
        EXPECT_EQ(data->FindTreatmentDetail("treat/chemical", 1)->GetStringValue(), c.chemical);
        // The project holds the dose as the page shows it, in tenths.
        EXPECT_NEAR(Stored(ModuleProject(), 1, "treat/amount"), slider->GetValue() / 10.0, 1e-9);
        auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->GetItemText(1, 1), wxString::Format("%.2f", slider->GetValue() / 10.0));
        ExpectNoHandlerErrors();
    }
}

// A stored dose above the limit of its chemical is held to the limit when its step is shown.
TEST_F(RoPages, PostTreatmentStoredDoseAboveItsLimitIsHeldToIt)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add NaOH");
    const double limit = Setting("treat.add.naoh.max");
    ASSERT_GT(limit, 0.0);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    data->FindTreatmentDetail("treat/amount", 1)->SetValue(limit + 50.0);
    ChoosePage("Power consumption");
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Choose(FindById(page, 10305), 1));
    wxSlider* slider = StepSlider(page);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->GetValue(), limit * 10.0, 1.0);
    EXPECT_NEAR(slider->GetMax(), limit * 10.0, 1.0);
    // The next run of the sequence stores the dose as shown.
    MoveSlider(slider, slider->GetMax());
    EXPECT_NEAR(Stored(ModuleProject(), 1, "treat/amount"), limit, 0.06);
    ExpectNoHandlerErrors();
}

} // namespace

// A reset or the default leaves nothing that bars a step, so add is offered even while a separator
// row is selected; adding that row is refused and logged, and the sequence stays as it is.
TEST_F(RoPages, PostTreatmentResetAndDefaultOfferAddWhateverRowIsSelected)
{
    struct Case {
        const char* name;
        int button;
        int entriesAfter; // the permeate alone, or the default's steps after it
    };
    for (const Case& c : {Case{"reset", 10309, 1}, Case{"default", 10311, -1}}) {
        SCOPED_TRACE(c.name);
        VtPanel* page = NewPostTreatment();
        ASSERT_NE(page, nullptr);
        auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
        ASSERT_NE(applied, nullptr);
        wxWindow* add = FindById(page, 10304);
        AddTreatmentStep(page, "Add CaCl2");
        ASSERT_EQ(applied->GetItemCount(), 2);
        ASSERT_TRUE(Choose(FindById(page, 10303), wxString('-', 25)));
        ASSERT_FALSE(add->IsEnabled());
        ASSERT_TRUE(FindById(page, c.button)->IsEnabled());
        Record().answer = wxYES;
        Click(FindById(page, c.button));
        const int entries = applied->GetItemCount();
        if (c.entriesAfter > 0)
            EXPECT_EQ(entries, c.entriesAfter);
        else
            EXPECT_GT(entries, 1) << "the default's steps";
        EXPECT_TRUE(add->IsEnabled());

        Record().Clear();
        Click(add);
        EXPECT_EQ(applied->GetItemCount(), entries);
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), entries - 1);
        const auto logged = std::count(Record().messages.begin(), Record().messages.end(),
                                       wxString("log: Unknown treatment type detected: PTS_NONE."));
        EXPECT_EQ(logged, 1);
        ExpectNoHandlerErrors();
    }
}
