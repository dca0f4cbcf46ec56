// An engineer designs a closed-circuit plant through the module's pages in a project window:
// feed water entered on the water analysis page, the design inputs typed on the design page and
// calculated, the cycle table shown, power and costs looked at, saved, closed and reopened.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/WaterAnalysisPanel.h>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pagetest::FieldAfterLabel;
using pagetest::TypeAndEnter;

class VoziPages : public pagetest::PageScenario
{
protected:
    VoziPages() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    static wxWindow* Field(wxWindow* page, const wxString& label)
    {
        wxWindow* field = FieldAfterLabel(page, label);
        EXPECT_NE(field, nullptr) << label;
        return field;
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        if (field)
            pagetest::Shown(field).ToCDouble(&v);
        return v;
    }
};

TEST_F(VoziPages, DesignThroughThePagesSaveAndReopen)
{
    NewProject("VOZI", "Closed-circuit brackish well");
    ASSERT_NE(Vozi(), nullptr);
    const std::vector<wxString> expected{"Water analysis", "Design", "Power consumption", "Post-treatment",
                                         "Cost calculations"};
    EXPECT_EQ(PageNames(), expected);

    // Feed water: the ions of a brackish well typed into the analysis.
    VtPanel* analysisPage = ChoosePage("Water analysis");
    ASSERT_NE(analysisPage, nullptr);
    const std::pair<const char*, const char*> ions[] = {{"Na:", "460"}, {"Ca:", "80"}, {"Mg:", "24"}, {"Cl:", "560"},
                                                        {"SO4:", "240"}, {"HCO3:", "305"}};
    for (const auto& [ion, value] : ions)
        TypeAndEnter(Field(analysisPage, ion), value);
    EXPECT_GT(Vozi()->LiquidDetail("liquid/na.meql", 1).GetDoubleValue(), 19.0);
    Screenshot("water-analysis");

    // Design: 20 m3/h at 90 % in four vessels of six elements.
    VtPanel* design = ChoosePage("Design");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(design, nullptr);
    TypeAndEnter(Field(design, "Permeate flow"), "20");
    TypeAndEnter(Field(design, "Recovery"), "90");
    TypeAndEnter(Field(design, "Closed-circuit recovery"), "35");
    TypeAndEnter(Field(design, "Pressure vessels"), "4");
    VOZIProject* p = Vozi();
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    EXPECT_NEAR(p->GetDouble("arrangement/recovery.rate"), 90.0, 1e-6);
    auto grids = pagetest::FindAll<wxGrid>(design);
    ASSERT_EQ(grids.size(), 1u);
    const long cycles = p->GetLong("pass/ccd.cycle.count.rounded", 1);
    EXPECT_EQ(grids[0]->GetNumberRows(), cycles);
    // The table shows the pressure rising through the sequence.
    double a = 0.0, b = 0.0;
    grids[0]->GetCellValue(1, 0).ToCDouble(&a);
    grids[0]->GetCellValue(static_cast<int>(cycles) - 1, 0).ToCDouble(&b);
    EXPECT_GT(b, a);
    const double maxPressure = Number(Field(design, "Highest feed pressure"));
    EXPECT_NEAR(maxPressure, p->GetDouble("pass/cc.max.pressure.feed", 1), 0.1);
    Screenshot("design");

    // A recovery of 100 % has no sequence: the field keeps the value within its range, and the
    // design still calculates.
    TypeAndEnter(Field(design, "Recovery"), "100");
    EXPECT_LT(p->GetDouble("pass/recovery.rate", 1), 100.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    TypeAndEnter(Field(design, "Recovery"), "90");
    EXPECT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();

    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    const double energy = Number(Field(power, "Specific energy consumption"));
    EXPECT_GT(energy, 0.1);
    TypeAndEnter(Field(power, "Pump efficiency"), "70");
    EXPECT_GT(Number(Field(power, "Specific energy consumption")), energy);
    Screenshot("power-consumption");

    // Pages open in order: the post-treatment step comes before the costs.
    ChoosePage("Post-treatment");
    VtPanel* cost = ChoosePage("Cost calculations");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(cost, nullptr);
    EXPECT_GT(Number(Field(cost, "Total cost per m3")), 0.0);
    Screenshot("cost-calculations");

    ASSERT_TRUE(Save());
    const double pressure = p->GetDouble("pass/cc.max.pressure.feed", 1);
    ASSERT_NE(Reopen(), nullptr);
    VtPanel* again = ChoosePage("Design");
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(Number(Field(again, "Highest feed pressure")), pressure, 0.1);
    EXPECT_EQ(pagetest::FindAll<wxGrid>(again).at(0)->GetNumberRows(), cycles);
}

} // namespace
