// The edit path of the chlor-alkali pages: a new brine project, one input changed, the design
// recalculated and its results written back.
#include <vnmod_ca/CAProject.h>

#include <ModuleTestSupport.h>

#include <vncore/IonTable.h>

#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Times recalculating a chlor-alkali design after its flow changes. NewBrineProject loads a
// project and enters brine, temperature and flows; the benchmark then calculates once and keeps
// working on that same project.
std::unique_ptr<iex::ca::CAProject> NewBrineProject()
{
    // The benchmark library may call the benchmark function several times while settling the
    // iteration count, so the setup is kept to once per process.
    static bool prepared = false;
    if (!prepared)
    {
        wxInitialize();
        moduletest::OpenPlainDatabases("vnmod_ca_bench");
        prepared = true;
    }
    auto p = std::make_unique<iex::ca::CAProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("CA");
    p->Load();
    // Sodium and chloride nearly balance: 118000 / 22.99 and 182000 / 35.45 both come to about
    // 5133 meq/l.
    const std::pair<const char*, double> ions[] = {{"na", 118000.0}, {"cl", 182000.0}, {"ca", 4.0}, {"mg", 1.0}};
    for (const auto& [ion, mgl] : ions)
    {
        p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    p->FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    return p;
}

void BM_ChangeOneInputAndRecalculate(benchmark::State& state)
{
    auto project = NewBrineProject();
    project->CalculateDesign();
    double flow = 40.0;
    for (auto _ : state)
    {
        // Starts from the 40 already entered, so the first pass sets 45 and every pass makes a
        // real change.
        flow = flow == 40.0 ? 45.0 : 40.0;
        project->Detail("project/qbrutto").SetValue(flow);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("project/lz.ca.mg"));
    }
}
BENCHMARK(BM_ChangeOneInputAndRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

