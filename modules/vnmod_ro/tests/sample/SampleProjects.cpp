#include "SampleProjects.h"

#include "MbProjectSupport.h"
#include "RoTestSupport.h"
#include "SdProjectSupport.h"
#include "UfTestSupport.h"
#include "VeTestSupport.h"
#include "VecTestSupport.h"
#include "VoziTestSupport.h"

#include <vnmod_bd/BDProject.h>
#include <vnmod_ca/CAProject.h>
#include <vnmod_cp/CPProject.h>
#include <vnmod_vec/VECProject.h>

#include <vncore/IonTable.h>

#include <ModuleTestSupport.h>

#include <stdexcept>

namespace samples
{

namespace
{

// Opens a stored project of a module as the project window does.
template <typename P> std::unique_ptr<Project> Open(const char* moduleType, int id)
{
    auto project = std::make_unique<P>(100, 1, 1, id, false, LoggerRef());
    project->GetProjectData()->SetModuleType(moduleType);
    if (!project->Load())
        throw std::runtime_error(std::string("a ") + moduleType + " project did not load");
    return project;
}

double Value(const Project& p, const char* name, int step = -1, int filter = -1, int compartment = -1,
             int component = -1)
{
    const DetailData* detail = p.FindDetail(name, step, filter, compartment, component);
    if (!detail)
        throw std::runtime_error(std::string("no detail ") + name);
    return detail->GetDoubleValue();
}

// The design of the ion-exchange modules reports bad input by throwing; a design that ran
// without sizing its resin has failed just the same.
std::string ExpectResin(const Project& p, const char* name, int component = 1)
{
    return Value(p, name, 1, 1, 1, component) > 0.0 ? std::string() : std::string("no resin volume was sized");
}

} // namespace

void OpenDatabases()
{
    // Every module's support opens its databases once; all of them are opened here first so that
    // the last, shared pair holds every sample.
    rotest::OpenDatabases();
    vozitest::OpenDatabases();
    moduletest::OpenPlainDatabases("vn_samples");
}

const std::vector<ModuleSample>& ModuleSamples()
{
    using iex::mb::MBProject;
    using iex::sd::SDProject;
    using iex::ve::VEProject;
    static const std::vector<ModuleSample> table{
        {"VE", "VE-SAMPLE-1", "SAC + SBA line, 50 m3/h", "Demineralization, counter-current regeneration",
         [] {
             auto p = vetest::NewProject();
             vetest::EnterFeed(*p, 50.0, 16.0);
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             static_cast<VEProject&>(p).CalculateDesign();
             // Stored as after a walk through its eight pages: all of them open, and looking at
             // one is not taken for a first visit that changes the project.
             p.ResetStatus(8);
             return ExpectResin(p, "compcomp/vol.total");
         },
         [](int id) { return Open<VEProject>("VE", id); }, "compcomp/vol.total",
         [](const Project& p) { return Value(p, "compcomp/vol.total", 1, 1, 1, 1); }},
        {"SD", "SD-SAMPLE-1", "Softener, 20 m3/h", "Softening, salt regeneration",
         [] {
             auto p = sdproj::NewProject();
             // A day's run: a bed deep enough for the brine to stay on the resin for the
             // contact time the catalogue asks, at its injection velocity.
             sdproj::EnterFeed(*p, 20.0, 24.0);
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             auto& softener = static_cast<SDProject&>(p);
             // The resins page applies each step's regenerant to its dilutions when it opens;
             // the sample holds them so, as after a walk through its pages.
             for (const SDProject::SDStepInfo& step : softener.GetStepInfos())
                 softener.ApplyRegenerantDilutions(step, false);
             softener.CalculateDesign();
             // Stored as after a walk through its eight pages: all of them open, none of them
             // new to the user (showing a page not yet reached counts as progress, a change).
             p.ResetStatus(8);
             return ExpectResin(p, "compcomp/vol");
         },
         [](int id) { return Open<SDProject>("SD", id); }, "compcomp/vol",
         [](const Project& p) { return Value(p, "compcomp/vol", 1, 1, 1, 1); }},
        {"UF", "UF-SAMPLE-1", "Surface water, 100 m3/h", "Ultrafiltration",
         [] {
             auto p = uftest::NewProject();
             uftest::EnterSurfaceWater(*p, 100.0);
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             auto& uf = static_cast<UFProject&>(p);
             uf.CalculateDesign();
             // Stored as after a walk through its two pages: both open and already reached.
             uf.ResetStatus(2);
             return uf.DesignInitialized() && uf.Value("system/module.count") > 0.0
                        ? std::string()
                        : std::string("no membrane modules were sized");
         },
         [](int id) { return Open<UFProject>("UF", id); }, "system/module.count",
         [](const Project& p) { return static_cast<const UFProject&>(p).Value("system/module.count"); }},
        {"MB", "MB-SAMPLE-1", "Mixed-bed polisher after a two-bed line, 50 m3/h", "Mixed bed",
         [] {
             auto p = mbproj::NewProject();
             mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
             // A consistent analysis: the chloride that balances the sodium slip with the
             // hydrogen carbonate (0.05 meq/l on either side), so that no balancing is reported.
             const double cl = p->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue() -
                               p->FindLiquidDetail("liquid/hco3.meql", 1)->GetDoubleValue();
             const double clMgl = IonTable::Instance().MeqlToMgl(cl, "cl");
             p->FindLiquidDetail("liquid/cl.orig", 1)->SetValue(clMgl);
             p->FindLiquidDetail("liquid/cl.mgl", 1)->SetValue(clMgl);
             p->FindLiquidDetail("liquid/cl.meql", 1)->SetValue(cl);
             p->CalculateFeed();
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             static_cast<MBProject&>(p).CalculateDesign();
             // Stored as after a walk through its seven pages: all of them open.
             p.ResetStatus(7);
             return ExpectResin(p, "compcomp/vol");
         },
         [](int id) { return Open<MBProject>("MB", id); }, "compcomp/vol",
         [](const Project& p) { return Value(p, "compcomp/vol", 1, 1, 1, 1); }},
        {"CP", "CP-SAMPLE-1", "Condensate polisher with primary cation filter, 300 m3/h", "Condensate polishing",
         [] {
             moduletest::OpenPlainDatabases("vn_samples");
             auto p = std::make_unique<iex::cp::CPProject>(100, 1, 1, 0, false, LoggerRef());
             p->GetProjectData()->SetModuleType("CP");
             if (!p->Load())
                 throw std::runtime_error("a new CP project did not load");
             // As the catalogue's sample was entered: the catalogue's default resins for the bed
             // and the filter ahead, and the rinses of both steps at 50 m3/h.
             moduletest::ChooseMixedBedResins(*p);
             for (int step : {1, 2})
                 for (const char* key : {"step/q.fast", "step/q.cyc", "step/q.fill"})
                     p->Detail(key, step).SetValue(50.0);
             // Returned condensate at 60 degC, ammonia-conditioned to about pH 9.2, with a little
             // sodium and chloride slip; a week's run of the mixed bed (mg/l).
             const std::pair<const char*, double> ions[] = {
                 {"nh4", 0.5}, {"na", 0.01}, {"cl", 0.015}, {"hco3", 1.6}, {"sio2", 0.02}};
             for (const auto& [ion, mgl] : ions)
             {
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                     ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
             }
             p->FindLiquidDetail("liquid/flow.rate", 1)->SetValue(300.0);
             p->FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
             p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(60.0);
             p->FindLiquidDetail("liquid/ph", 1)->SetValue(9.2);
             p->Detail("project/qbrutto").SetValue(300.0);
             p->Detail("project/qbrutto").SetChanged(true);
             // The run time is entered at the mixed bed's step, as the pages enter it.
             p->Detail("step/lz", 1).SetValue(168.0);
             p->Detail("step/lz", 1).SetChanged(true);
             p->CalculateFeed();
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             // The plant is priced from the figures of the calculation before: calculated again,
             // as the walk to the cost page does, its costs are those of its own design.
             static_cast<iex::cp::CPProject&>(p).CalculateDesign();
             static_cast<iex::cp::CPProject&>(p).CalculateDesign();
             // Stored as after a walk through its eight pages: all of them open.
             p.ResetStatus(8);
             if (!(Value(p, "compcomp/vol", 2, 1, 1, 1) > 0.0))
                 return std::string("no primary cation filter was sized");
             return ExpectResin(p, "compcomp/vol");
         },
         [](int id) { return Open<iex::cp::CPProject>("CP", id); }, "compcomp/vol",
         [](const Project& p) { return Value(p, "compcomp/vol", 2, 1, 1, 1); }},
        {"VOZI", "VOZI-SAMPLE-1", "Brackish water, 20 m3/h, 90 % recovery", "Closed-circuit reverse osmosis",
         [] {
             auto p = vozitest::NewProject();
             vozitest::EnterBrackishDesign(*p);
             // As the analysis page leaves one feed: its analysis completed (salinity,
             // conductivity, osmotic pressure) and taken over as the design's water.
             p->CalculateFeed();
             p->CopyFeed1ToBlend();
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             auto& cc = static_cast<VOZIProject&>(p);
             vozitest::CalculateAll(cc);
             // Stored as after a walk through its five pages (the post-treatment one included):
             // all of them open, so that looking at one changes nothing.
             if (cc.IsDesignValid()) {
                 cc.InitializePostTreatment();
                 cc.TakeCostQuantities();
                 cc.CalculateCost();
                 cc.ResetStatus(5);
             }
             return cc.IsDesignValid() ? std::string() : cc.GetDesignFailureReason();
         },
         [](int id) { return Open<VOZIProject>("VOZI", id); }, "pass/pressure.feed",
         [](const Project& p) {
             return const_cast<VOZIProject&>(static_cast<const VOZIProject&>(p)).GetDouble("pass/pressure.feed", 1);
         }},
        {"BD", "BD-SAMPLE-1", "Cation filter, 50 m3/h", "Basic design, strong-acid cation",
         [] {
             moduletest::OpenPlainDatabases("vn_samples");
             auto p = std::make_unique<bd::BDProject>(100, 1, 1, 0, false, LoggerRef());
             p->GetProjectData()->SetModuleType("BD");
             if (!p->Load())
                 throw std::runtime_error("a new BD project did not load");
             // 2 meq/l of cations (as 60 mg/l) over 50 m3/h at 20 BV/h on 1 eq/l, HCl 80 g/l.
             p->Detail("project/qbrutto").SetValue(50.0);
             p->Detail("project/qbrutto.bv").SetValue(20.0);
             p->Detail("feedcomposition/conc.meql").SetValue(2.0);
             p->Detail("feedcomposition/conc.mgl").SetValue(60.0);
             p->Detail("compcomp/nk", 1, 1, 1, 1).SetValue(1.0);
             p->Detail("filter/d", 1, 1).SetValue(1200.0);
             p->Detail("step/rm", 1).SetValue(wxString("HCl"));
             p->Detail("step/rmb", 1).SetValue(80.0);
             p->Detail("step/konz.a", 1).SetValue(5.0);
             p->Detail("step/konz.d", 1).SetValue(30.0);
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             static_cast<bd::BDProject&>(p).CalculateDesign();
             // Stored as after a walk through its four pages (the last one stands for status 6):
             // all of them open, so that looking at one is no step forward that changes the project.
             p.ResetStatus(6);
             return ExpectResin(p, "compcomp/vol");
         },
         [](int id) { return Open<bd::BDProject>("BD", id); }, "compcomp/vol",
         [](const Project& p) { return Value(p, "compcomp/vol", 1, 1, 1, 1); }},
        {"CA", "CA-SAMPLE-1", "Membrane-cell brine, 40 m3/h", "Chlor-alkali brine purification, lead and lag",
         [] {
             moduletest::OpenPlainDatabases("vn_samples");
             auto p = std::make_unique<iex::ca::CAProject>(100, 1, 1, 0, false, LoggerRef());
             p->GetProjectData()->SetModuleType("CA");
             if (!p->Load())
                 throw std::runtime_error("a new CA project did not load");
             // Saturated brine of 300 g/l NaCl at 60 degC with 4 mg/l Ca and 1 mg/l Mg, 40 m3/h at 20 BV/h.
             const double na = 300000.0 * 22.99 / 58.44, cl = 300000.0 * 35.45 / 58.44;
             const std::pair<const char*, double> ions[] = {{"na", na}, {"cl", cl}, {"ca", 4.0}, {"mg", 1.0}};
             for (const auto& [ion, mgl] : ions)
             {
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
                 p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                     ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
             }
             p->FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
             p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(60.0);
             p->FindLiquidDetail("liquid/ph", 1)->SetValue(9.5);
             p->Detail("project/qbrutto").SetValue(40.0);
             p->Detail("project/qbrutto.bv").SetValue(20.0);
             return std::unique_ptr<Project>(std::move(p));
         },
         [](Project& p) {
             auto& ca = static_cast<iex::ca::CAProject&>(p);
             ca.CalculateDesign();
             // Stored as after a walk through its six pages: all of them open.
             ca.ResetStatus(6);
             return ExpectResin(p, "compcomp/vol");
         },
         [](int id) { return Open<iex::ca::CAProject>("CA", id); }, "compcomp/vol",
         [](const Project& p) { return Value(p, "compcomp/vol", 1, 1, 1, 1); }},
        {"VEC", "VEC-SAMPLE-1", "Installed SAC + SBA line on a harder water, 50 m3/h",
         "Demineralization check, counter-current regeneration",
         [] { return std::unique_ptr<Project>(vectest::NewSampleCheck()); },
         [](Project& p) {
             auto& check = static_cast<iex::vec::VECProject&>(p);
             check.CalculateDesign();
             // Rated and stored as after a walk through its eight pages: all of them open.
             check.ResetStatus(8);
             return Value(p, "project/lz") > 0.0 ? std::string() : std::string("the line was not rated");
         },
         [](int id) { return Open<iex::vec::VECProject>("VEC", id); }, "project/lz",
         [](const Project& p) { return Value(p, "project/lz"); }},
    };
    return table;
}

} // namespace samples
