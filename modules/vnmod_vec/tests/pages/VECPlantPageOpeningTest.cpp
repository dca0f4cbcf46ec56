// Opening the check's plant page in a real project window dimensions the installed line: the
// first time the project reaches the page as being initialised (its filters take the catalogue's
// rubber lining), afterwards as it stands.
#include <pagesupport/PageScenario.h>
#include <vngui/controls/VtPanel.h>

#include <vnmod_vec/VECProject.h>

#include <vncore/IonTable.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class VecPlantPageOpening : public pagetest::PageScenario
{
protected:
    VecPlantPageOpening() : PageScenario("vnmod_vec") {}

    // The project the plug-in made (its class is the plug-in's: reached through its header only).
    iex::vec::VECProject* Check() const
    {
        Project* p = ModuleProject();
        return p && p->GetModuleType() == "VEC" ? static_cast<iex::vec::VECProject*>(p) : nullptr;
    }

    static DetailData& Detail(Project& p, const char* key, int step = -1, int filter = -1, int compartment = -1,
                              int component = -1)
    {
        DetailData* d = p.FindDetail(key, step, filter, compartment, component);
        if (!d)
            throw std::out_of_range(key);
        return *d;
    }

    // A well water with its flow, as the analysis page leaves it.
    void EnterLine(Project& p)
    {
        const std::pair<const char*, double> ions[] = {{"na", 69.0},    {"ca", 75.0},  {"mg", 18.0},
                                                       {"k", 6.0},      {"cl", 117.0}, {"so4", 72.0},
                                                       {"hco3", 210.0}, {"sio2", 13.5}, {"no3", 9.0}};
        for (const auto& [ion, mgl] : ions)
        {
            p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
            p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
            p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
        }
        p.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(50.0);
        p.FindLiquidDetail("liquid/temp", 1)->SetValue(15.0);
        p.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(15.0);
        p.FindLiquidDetail("liquid/ph", 1)->SetValue(7.4);
        p.CalculateFeed();
    }

    // The installed resin volumes and the flow, entered once the arrangement is applied.
    void EnterVolumes(Project& p)
    {
        Detail(p, "project/qbrutto").SetValue(50.0);
        Detail(p, "compcomp/vol.total", 1, 1, 1, 1).SetValue(4000.0);
        Detail(p, "compcomp/vol.total", 2, 1, 1, 1).SetValue(9000.0);
    }

    static std::string Errors()
    {
        std::string all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all += e.utf8_string() + "\n";
        for (const wxString& e : pagetest::Record().messages)
            all += e.utf8_string() + "\n";
        return all;
    }
};

TEST_F(VecPlantPageOpening, FirstOpeningDimensionsTheLineAsBeingInitialised)
{
    NewProject("VEC", "Plant page opening");
    ASSERT_NE(Check(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    iex::vec::VECProject& p = *Check();
    EnterLine(p);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The line's volumes are entered once its arrangement is applied, as the page is left.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EnterVolumes(p);
    // Shown on the page, which stores what it shows as it is left.
    CurrentPage()->TransferDetailsToWindow();
    const double catalogue = Settings::GetSetting("VEC", "ds.gum.init", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(catalogue, 0.0);
    const double entered = catalogue + 2.0;
    for (int s : {1, 2})
        Detail(p, "filter/ds.gum", s, 1).SetValue(entered);
    Detail(p, "project/ds.check").SetValue(false);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Detail(p, "project/ds.check").GetBoolValue());
    EXPECT_TRUE(p.GetInitFlag());
    EXPECT_GT(Detail(p, "project/lz").GetDoubleValue(), 0.0) << Errors();
    for (int s : {1, 2})
        EXPECT_DOUBLE_EQ(Detail(p, "filter/ds.gum", s, 1).GetDoubleValue(), catalogue) << s;
    EXPECT_TRUE(Screenshot("plant-parameter-first-opening"));

    // Back on the page later: the line is dimensioned as it stands, its lining kept.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    for (int s : {1, 2})
        Detail(p, "filter/ds.gum", s, 1).SetValue(entered);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_FALSE(p.GetInitFlag());
    for (int s : {1, 2})
        EXPECT_DOUBLE_EQ(Detail(p, "filter/ds.gum", s, 1).GetDoubleValue(), entered) << s;
}

} // namespace
