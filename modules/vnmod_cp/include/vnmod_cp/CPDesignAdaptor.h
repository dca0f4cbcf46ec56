#pragma once
// The polisher's adaptor: the design of the condensate polishing plant from the project's
// details, on the mixed bed's adaptor. The bed is built by the mixed bed's readers in the mixed
// bed's order, with the polisher's step, compartment and resin classes in their places; the
// primary cation filter ahead of it is a step of its own, and the plant's cost data are filled
// before the design runs.
#include <vnmod_cp/CPDesign.h>
#include <vnmod_mb/MBDesignAdaptor.h>

#include <memory>

namespace iex::cp
{

class CPProject;

class __attribute__((visibility("default"))) CPDesignAdaptor : public MBDesignAdaptor
{
public:
    // The design, ready to run: the primary filter's step (step 1), the mixed bed's (step 2), the
    // feed and the cost data.
    std::unique_ptr<CPDesign> CreateDesign(CPProject* project);
    // The primary filter's step: sized only by a calculation that uses it (a design built on
    // loading keeps the filter's details as stored); with the filter in use the bed takes only
    // its permitted leakage and is credited with a share of its resin's capacity.
    void AddPrimaryCationStep(CPProject& project, CPDesign& design);
    // The mixed bed's step, with the plant's run time and gross flow.
    void AddMixedBedStep(CPProject& project, CPDesign& design);
    // The plant's figures as the details hold them from the calculation before, and the prices
    // of the cost page.
    static void SetCostData(CPProject& project, CPDesign& design);

    // The primary filter's step on its own records: its step component (the acid), its vessel
    // with the compartment and the resin, which carries its capacity model.
    static std::shared_ptr<CPPrimSacStep> CreatePrimaryCationStep(CPProject& project);
    // The primary filter's records, each from the details of step 2 (its filter 1, compartment
    // 1, resin 1 and step component 1) and the module's settings.
    static CPPrimSacStepConfig CreatePrimaryStepConfig(CPProject& project);
    // The acid at the strength the step holds as delivered, its dilutions as stored (the second
    // portion what the first leaves).
    static IEXStepComponentConfig CreatePrimaryStepComponentConfig(CPProject& project);
    // The vessel, rounded by the project's round system, within the catalogue's diameters.
    static CPPrimSacFilterConfig CreatePrimaryFilterConfig(CPProject& project);
    static IEXCompartmentConfig CreatePrimaryCompartmentConfig(CPProject& project);
    // The resin with the catalogue's capacity model of its acid, which the calculation evaluates;
    // a capacity typed by hand stands as given, the model's is divided by the safety factor.
    // Throws what the model's construction throws.
    static CPPrimSacComponentConfig CreatePrimarySacComponentConfig(CPProject& project);

protected:
    // The bed's cation resin coupled to the primary filter, its anion resin of the polisher's
    // classes.
    void CreateComponents(MBCompartment& compartment, iex::mb::MBProject& project, const MBStepConfig& step) override;
    // The bed's compartment, which knows whether a primary filter stands ahead of it.
    void CreateCompartment(MBFilter& filter, iex::mb::MBProject& project, const MBStepConfig& step) override;
};

} // namespace iex::cp
