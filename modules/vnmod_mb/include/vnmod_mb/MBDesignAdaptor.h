#pragma once
// The adaptors between a mixed-bed project's details and its design: they build the design's
// object tree from the details, the module's settings and the catalogue's capacity formulas, and
// write the results back. The adaptor of a new bed and that of the check of an installed one
// build the same tree in the same order; a module built on the mixed bed derives from the new
// bed's adaptor and puts its own objects in the places its virtual builders stand for.
#include <vnmod_mb/MBDesign.h>

#include <memory>

namespace iex::mb
{
class MBProject;
}

struct VECostInput;
struct VECostResult;

class __attribute__((visibility("default"))) MBDesignAdaptor
{
public:
    MBDesignAdaptor() = default;
    virtual ~MBDesignAdaptor();

    // The design of a new bed, ready to run (not run).
    std::unique_ptr<MBDesign> CreateDesign(iex::mb::MBProject* project);
    // The results of a run into the project's details.
    static void SaveDesign(iex::mb::MBProject* project, MBDesign* design);

    // The prices of the cost details, and the writer of a cost result into them: a design that
    // adds plant of its own to the mixed bed prices it with the same inputs.
    static VECostInput CreateCostInput(iex::mb::MBProject& project);
    static void SaveCostResults(iex::mb::MBProject& project, const VECostResult& cost);

protected:
    // A resin's configuration (component 1 the cation resin, 2 the anion resin); its capacity
    // models are evaluated at the step's end points.
    virtual MBComponentConfig CreateComponentConfig(iex::mb::MBProject& project, int component,
                                                    const MBStepConfig& step) const;
    // The two resins of the compartment, cation first.
    virtual void CreateComponents(MBCompartment& compartment, iex::mb::MBProject& project, const MBStepConfig& step);
    // The compartment of the filter, with its resins.
    virtual void CreateCompartment(MBFilter& filter, iex::mb::MBProject& project, const MBStepConfig& step);
    // The cation resin's then the anion resin's regeneration.
    virtual void CreateStepComponents(MBStep& step, iex::mb::MBProject& project);

    MBCompartmentConfig CreateCompartmentConfig(iex::mb::MBProject& project) const;
    IEXStepComponentConfig CreateStepComponentConfig(iex::mb::MBProject& project, int component) const;
    MBStepConfig CreateStepConfig(iex::mb::MBProject& project) const;
    // The bed's vessel; a module built on the mixed bed may take values the user gave it.
    virtual IEXFilterConfig CreateFilterConfig(iex::mb::MBProject& project) const;
    // The step of the bed (its step components, filter, compartment and resins) on the step's
    // configuration, appended to the design.
    void CreateStep(iex::mb::MBProject& project, MBDesign& design, std::shared_ptr<MBStep> step);
    void CreateFilter(MBStep& step, iex::mb::MBProject& project);
    // The design's configuration: the gross flow, throughput and run time as given or open.
    static MBConfig CreateDesignConfig(iex::mb::MBProject& project);
};

// The check of an installed bed: its vessel, cylinder and resin volumes are given, its run time is
// the result. The same tree as a new bed's, on the check's own records and classes.
class __attribute__((visibility("default"))) MBCheckDesignAdaptor
{
public:
    MBCheckDesignAdaptor() = default;
    virtual ~MBCheckDesignAdaptor();

    std::unique_ptr<MBCheckDesign> CreateDesign(iex::mb::MBProject* project);
    static void SaveDesign(iex::mb::MBProject* project, MBCheckDesign* design);

protected:
    virtual MBCheckComponentConfig CreateComponentConfig(iex::mb::MBProject& project, int component,
                                                         const MBStepConfig& step) const;
    virtual void CreateComponents(MBCheckCompartment& compartment, iex::mb::MBProject& project,
                                  const MBStepConfig& step);
    virtual void CreateCompartment(MBCheckFilter& filter, iex::mb::MBProject& project, const MBStepConfig& step);
    virtual void CreateStepComponents(MBStep& step, iex::mb::MBProject& project);

    MBCheckCompartmentConfig CreateCompartmentConfig(iex::mb::MBProject& project) const;
    IEXStepComponentConfig CreateStepComponentConfig(iex::mb::MBProject& project, int component) const;
    MBCheckStepConfig CreateStepConfig(iex::mb::MBProject& project) const;
    MBCheckFilterConfig CreateFilterConfig(iex::mb::MBProject& project) const;
    void CreateStep(iex::mb::MBProject& project, MBCheckDesign& design);
    void CreateFilter(MBCheckStep& step, iex::mb::MBProject& project);
};
