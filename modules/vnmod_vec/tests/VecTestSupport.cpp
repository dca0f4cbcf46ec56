/*
 * Builds the check projects that the tests rate, none of them rated on return. NewCheck supplies
 * the loaded project that the other builders fill; they allocate an arrangement where they change
 * it, enter the feed and then write resin volumes. Every project is handed to its caller, so tests
 * share no project through these helpers.
 */
#include "VecTestSupport.h"

#include "VeTestSupport.h"

#include <vncore/IonTable.h>

#include <stdexcept>
#include <tuple>

namespace vectest
{

std::unique_ptr<iex::vec::VECProject> NewCheck()
{
    // The databases are opened before the project is made and loaded; a failed load throws, so no
    // caller receives a half-loaded project.
    vetest::OpenDatabases();
    auto p = std::make_unique<iex::vec::VECProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("VEC");
    if (!p->Load())
        throw std::runtime_error("a new check project did not load");
    return p;
}

void ScaleFeed(iex::ve::VEBaseProject& p, double factor)
{
    for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "sio2", "no3"})
    {
        const wxString base = wxString("liquid/") + ion;
        const double mgl = p.FindLiquidDetail(base + ".mgl", 1)->GetDoubleValue() * factor;
        p.FindLiquidDetail(base + ".orig", 1)->SetValue(mgl);
        p.FindLiquidDetail(base + ".mgl", 1)->SetValue(mgl);
        // Derived from the scaled mg/l, so that both units describe the same water.
        p.FindLiquidDetail(base + ".meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    // Runs once, after all the ions are changed, so the feed is not calculated on a partly scaled
    // water.
    p.CalculateFeed();
}

std::unique_ptr<iex::vec::VECProject> NewSampleCheck()
{
    auto design = vetest::NewProject();
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->CalculateDesign();
    const double sac = design->GetDouble("compcomp/vol.total", 1, 1, 1, 1);
    const double sba = design->GetDouble("compcomp/vol.total", 2, 1, 1, 1);
    // Written as a negated comparison so that a NaN volume is refused as well as zero.
    if (!(sac > 0.0) || !(sba > 0.0))
        throw std::runtime_error("the line of the sample check was not designed");
    // The installed vessels are those the design sized.
    const double sacHeight = design->GetDouble("compartment/h.cyl", 1, 1, 1);
    const double sbaHeight = design->GetDouble("compartment/h.cyl", 2, 1, 1);
    const double sacDiameter = design->GetDouble("filter/d", 1, 1);
    const double sbaDiameter = design->GetDouble("filter/d", 2, 1);
    const double sacLining = design->GetDouble("filter/ds.gum", 1, 1);
    const double sbaLining = design->GetDouble("filter/ds.gum", 2, 1);
    const double sacInert = design->GetDouble("compartment/sh.inert", 1, 1, 1);
    const double sbaInert = design->GetDouble("compartment/sh.inert", 2, 1, 1);

    auto p = NewCheck();
    vetest::EnterFeed(*p, 50.0, 0.0, 1.5);
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(sac);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(sba);
    p->Detail("compartment/h.cyl", 1, 1, 1).SetValue(sacHeight);
    p->Detail("compartment/h.cyl", 2, 1, 1).SetValue(sbaHeight);
    // The diameters below are copied from the design, so the check is told not to calculate them.
    p->Detail("project/calculate.diameter").SetValue(false);
    p->Detail("filter/d", 1, 1).SetValue(sacDiameter);
    p->Detail("filter/d", 2, 1).SetValue(sbaDiameter);
    p->Detail("filter/ds.gum", 1, 1).SetValue(sacLining);
    p->Detail("filter/ds.gum", 2, 1).SetValue(sbaLining);
    p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(sacInert);
    p->Detail("compartment/sh.inert", 2, 1, 1).SetValue(sbaInert);
    return p;
}

std::unique_ptr<iex::vec::VECProject> NewInstalledLineWithPolisher(const char* cation, const char* anion)
{
    auto p = NewCheck();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    // An empty string keeps the arrangement's own entry; a null pointer is not allowed.
    if (*cation)
        p->Detail("arrangement/cap.config.c").SetValue(wxString(cation));
    if (*anion)
        p->Detail("arrangement/cap.config.a").SetValue(wxString(anion));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    p->SetPreCalculateConfigOptions();
    // An entry can name two beds, and a negative index marks one that is absent. Each bed present
    // gets 1000, so a step with two beds holds 2000.
    for (const auto& x : p->GetIndices())
        for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                      std::tuple{x.filter2, x.compartment2, x.component2}})
            if (f >= 0 && k >= 0 && n >= 0)
                p->Detail("compcomp/vol.total", x.step, f, k, n).SetValue(1000.0);
    return p;
}

void InstallVessel(iex::vec::VECProject& p)
{
    p.Detail("arrangement/type").SetValue(wxString("MS"));
    p.AllocateArrangement(true, false);
    vetest::EnterFeed(p, 40.0, 0.0);
    const double volumes[] = {5200.0, 7300.0, 900.0};
    // All three chambers lie in filter 1: s = 2 writes 7300 to step 2, filter 1, compartment 2,
    // component 2.
    for (int s = 1; s <= 3; ++s)
        p.Detail("compcomp/vol.total", s, 1, s, s).SetValue(volumes[s - 1]);
}

std::unique_ptr<iex::vec::VECProject> NewVessel()
{
    auto p = NewCheck();
    InstallVessel(*p);
    return p;
}

} // namespace vectest
