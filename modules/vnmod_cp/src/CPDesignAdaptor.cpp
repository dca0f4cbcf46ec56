#include <vnmod_cp/CPDesignAdaptor.h>

#include <vnmod_cp/CPDesign.h>
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_cp/CPProject.h>

#include <vnproject/groups/DetailUtility.h>

namespace iex::cp
{

std::unique_ptr<CPDesign> CPDesignAdaptor::CreateDesign(CPProject* project)
{
    CPProject& p = *project;
    auto config = std::make_unique<CPConfig>();
    static_cast<MBConfig&>(*config) = CreateDesignConfig(p);
    // The polisher prices its plant by its own cost data, not by the mixed bed's calculator.
    auto design = std::make_unique<CPDesign>(std::move(config), MakeMBMessageManager(), nullptr);
    AddMixedBedStep(p, *design);
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
    // The costs are worked out at the end of the run from what the details hold before it.
    SetCostData(p, *design);
    AddPrimaryCationStep(p, *design);
    return design;
}

void CPDesignAdaptor::AddMixedBedStep(CPProject& p, CPDesign& design)
{
    auto config = std::make_shared<CPMBStepConfig>();
    static_cast<MBStepConfig&>(*config) = CreateStepConfig(p);
    config->runTime = p.PlantRunTime();
    auto step = std::make_shared<CPMBStep>(config, std::make_shared<CPMBStepResult>());
    step->SetStepGrossWater(p.GetDouble("project/qbrutto"));
    CreateStep(p, design, step);
}

void CPDesignAdaptor::AddPrimaryCationStep(CPProject& p, CPDesign& design)
{
    // The design holds the primary filter's place from its construction on; a plant without the
    // filter leaves it empty.
    if (!p.UsesPrimaryCation() || !design.HasBed())
        return;
    const double leakage = p.PrimaryDouble("step/leakage.max");
    if (auto* step = dynamic_cast<CPMBStep*>(&design.BedStep()))
        step->SetPrimaryCationLeakage(leakage);
    auto& components = design.FirstCompartment().GetComponents();
    if (auto* cation = components.empty() ? nullptr : dynamic_cast<CPMBSacComponent*>(components.front().get()))
        cation->SetPrimary(leakage, p.PrimaryDouble("compcomp/nk"));
    if (p.m_designing)
    {
        design.GetCPConfig().usePrimaryCation = true;
        design.SetPrimaryStep(p.MakePrimaryStep(p.m_primaryCapacity));
    }
}

void CPDesignAdaptor::CreateCompartment(MBFilter& filter, iex::mb::MBProject& project, const MBStepConfig& step)
{
    auto config = std::make_shared<CPMBCompartmentConfig>();
    static_cast<MBCompartmentConfig&>(*config) = CreateCompartmentConfig(project);
    config->usePrimaryCation = project.GetBool("arrangement/use.primary.cation");
    config->specificFlowRateDefault = project.Setting("svb.default");
    auto compartment = std::make_shared<CPMBCompartment>(config);
    CreateComponents(*compartment, project, step);
    filter.GetCompartments().push_back(compartment);
}

void CPDesignAdaptor::CreateComponents(MBCompartment& compartment, iex::mb::MBProject& project, const MBStepConfig& step)
{
    auto cation = std::make_shared<CPMBSacComponentConfig>();
    static_cast<MBComponentConfig&>(*cation) = CreateComponentConfig(project, 1, step);
    const DetailData factor = project.GetSetting("primsac.nk.factor", "-", "-", "MB");
    if (factor.IsOk())
        cation->primaryCapacityFactor = factor.GetDoubleValue();
    compartment.GetComponents().push_back(std::make_shared<CPMBSacComponent>(cation));
    const bool silica = project.GetBool("project/nk.use.sio2capacity");
    auto anion = std::make_shared<CPMBSbaComponentConfig>();
    static_cast<MBComponentConfig&>(*anion) = CreateComponentConfig(project, 2, step);
    if (silica)
        compartment.GetComponents().push_back(
            std::make_shared<CPMBSbaSiO2Component>(anion, std::make_shared<CPMBSbaComponentResult>()));
    else
        compartment.GetComponents().push_back(std::make_shared<CPMBSbaComponent>(anion));
}

} // namespace iex::cp
