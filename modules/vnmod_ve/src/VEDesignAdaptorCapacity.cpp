/*
 * Gathers the inputs of the operating capacity calculation for the cation line, the anion line and
 * the polisher. A common step fills what depends on the step and its regenerant, and a cation or
 * anion step adds process, layering and volume load limits. A last step copies that base part into
 * the object handed out and adds the allowed overrun for a line, or the polisher's own limits and
 * starting load. Nothing is kept between calls: the values come from the project and the settings
 * catalogue.
 */
#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncore/OperatingCapacity.h>

#include "VEDesignAdaptorInternal.h"

namespace iex::ve
{

using namespace internal;

// Fills only what both lines share; side, process, layering and volume load limits keep their
// initial values until the cation or anion builder sets them. The regenerant name is settled first
// because the molar mass and the level settings are looked up by it.
std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCapacityParametersCommon(VEBaseProject* project, const Indices& index)
{
    const int s = index.step;
    auto P = std::make_shared<VECapacityCalculationParameter>();
    // A step without a regenerant of its own is regenerated with its side's default one.
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", s), DefaultRegenerant(project, s == 2 ? 2 : 1)).ToStdString();
    const Range sh = SettingRange(project, "sh.limit");
    P->bedHeightMin = sh.minimum;
    P->bedHeightMax = sh.maximum;
    P->regenerantMolarMass = RegenerantMolarMass(project, rm);
    P->regenerantDemandStart = project->GetDouble("step/rb.th.init", s);
    P->regenerantLevelStart = ProjectSetting(project, "rmb.start", rm);
    P->regenerantLevelLimit = ProjectSetting(project, "rmb.limit", rm);
    // The high limit depends on the step's process as well as on the regenerant, so two steps with
    // the same regenerant can get different values here.
    P->regenerantLevelHigh =
        ProjectSetting(project, "rmb.limit.high", rm, "-", project->GetText("step/process", s).utf8_string());
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCationParameters(VEBaseProject* project, const Indices& index, const std::string& process)
{
    auto P = CreateCapacityParametersCommon(project, index);
    P->side = "C";
    P->process = process;
    P->layered = project->IsLayeredC();
    P->volumeLoadLimitWeak = SettingRange(project, "svb.limit.wac").maximum;
    P->volumeLoadLimitStrong = SettingRange(project, "svb.limit.sac").maximum;
    P->isCation = true;
    P->silicaSpecFactor = ProjectSetting(project, "sio2spec.factor");
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateAnionParameters(VEBaseProject* project, const Indices& index)
{
    auto P = CreateCapacityParametersCommon(project, index);
    P->side = "A";
    P->process = project->GetProcessA().utf8_string();
    P->layered = project->IsLayeredA();
    P->volumeLoadLimitWeak = SettingRange(project, "svb.limit.wba").maximum;
    P->volumeLoadLimitStrong = SettingRange(project, "svb.limit.sba").maximum;
    P->isCation = false;
    P->silicaSpecFactor = ProjectSetting(project, "sio2spec.factor");
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCapacityCalculationBasePolisher(VEBaseProject* project, bool weakPolisherResin, bool,
                                                           const Indices& index, bool, double) const
{
    // The polisher starts from the cation set under its own process. A polisher step without a
    // stored regenerant also gets the default of side 1, since only step 2 selects side 2.
    const auto cation = CreateCationParameters(project, index, project->GetProcessP().utf8_string());
    auto P = std::make_shared<CapacityCalculationParamtersPolisher>();
    // The cast assigns the base part alone, so anything the polisher type declares itself keeps
    // its initial value unless it is set below.
    static_cast<CapacityCalculationParametersBase&>(*P) = *cation;
    // A polisher configured as "WAC" reads "svb.limit.pol.wac", any other one "svb.limit.pol.sac".
    // The one value goes into both the weak and the strong limit and replaces the cation line's
    // pair copied above.
    const std::string limit = project->GetConfigP() == "WAC" ? "wac" : "sac";
    P->volumeLoadLimitWeak = P->volumeLoadLimitStrong =
        SettingRange(project, "svb.limit.pol." + limit).maximum;
    P->volumeLoadStart = ProjectSetting(project, std::string("svb.init.pol.") + (weakPolisherResin ? "wac" : "sac"));
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase> VEBaseDesignAdaptor::MakeLineCapacityParameters(
    const std::shared_ptr<CapacityCalculationParametersBase>& built, VEBaseProject* project,
    const Indices& index, bool cation)
{
    auto P = std::make_shared<VECapacityCalculationParameter>();
    // Only the base fields are carried over. The source must not be null; both callers pass an
    // object they have just built.
    static_cast<CapacityCalculationParametersBase&>(*P) = *built;
    // The overrun is stored by step and component, with filter and compartment left at -1. Only
    // its presence is tested, so a stored 0 is used as 0 and does not fall back to the
    // arrangement's value.
    const DetailData* overrun = project->FindDetail("stepcomp/overrun.init", index.step, -1, -1, index.component1);
    P->allowedOverrun =
        overrun ? overrun->GetDoubleValue()
                : project->GetDouble(cation ? "arrangement/cap.overrun.c" : "arrangement/cap.overrun.a");
    if (cation)
        P->isCation = true;
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakeCationCapacityParameters(VEBaseProject* project, bool, bool,
                                                  const Indices& index) const
{
    return MakeLineCapacityParameters(
        CreateCationParameters(project, index, project->GetProcessC().utf8_string()), project, index, true);
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakeAnionCapacityParameters(VEBaseProject* project, bool, bool,
                                                 const Indices& index) const
{
    return MakeLineCapacityParameters(CreateAnionParameters(project, index), project, index, false);
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakePolisherCapacityParameters(VEBaseProject* project, bool weakPolisherResin,
                                                    bool hasStrong, const Indices& index, bool designFlag) const
{
    // The anion line's safety factor (its first resin position) over the polisher's capacity
    // factor; a factor still to be initialised, or 0, is the catalogue's.
    const double anionSafety = ValueOrDefault(project->FindDetail("compcomp/sf", 2, 1, 1, 1),
                                              SettingValue("VE", "sf.init.a", "-", "-", project->GetProcess(2)));
    const double factor = SafeDivide(anionSafety, ProjectSetting(project, "nk.pol.factor"));
    return CreateCapacityCalculationBasePolisher(project, weakPolisherResin, hasStrong, index, designFlag, factor);
}

} // namespace iex::ve
