#pragma once
// The mixed bed of a condensate polisher: the mixed bed's own step and its regeneration, with what
// a primary cation filter ahead of it changes. Only the filter's permitted leakage of the
// condensate's cations reaches the bed's cation resin and, taken off it in the regeneration, the
// bed's waste. No GUI code.
#include <vnmod_mb/MBDesign.h>

#include <memory>

namespace iex::cp
{

struct CPMBStepConfig : MBStepConfig
{
    double runTime = 0.0;           // h, the bed's run time
    double primaryLeakageMax = 0.0; // %, the primary filter's permitted leakage (0: none ahead)
    double resinRatio = 0.0;        // "step/ratio.sac.sba" as the step holds it
};

struct CPMBStepResult : MBStepResult
{
    double throughputVolume = 0.0; // m3 treated in one run
};

struct CPMBSacComponentResult : MBComponentResult
{
};

// The bed's anion resin: the mixed bed's, with records of the polisher's own.
struct CPMBSbaComponentConfig : MBComponentConfig
{
};

struct CPMBSbaComponentResult : MBComponentResult
{
};

// The compartment that holds both resins of the bed.
struct CPMBCompartmentConfig : MBCompartmentConfig
{
    bool usePrimaryCation = false; // a primary cation filter runs ahead of the bed
};

// What the compartment hands its resins on each pass: the water, vessel, load and feed of the
// ion-exchange resin input, and what the polisher adds.
struct CPMbSacComponentCalculateInput : IEXComponent::IEXComponentCalculateInput
{
    double sbaVolume = 0.0;        // l of anion resin at this pass
    bool usePrimaryCation = false; // the load is the primary filter's slip
    double sacSbaRatio = 0.0;      // the compartment's volume ratio
    bool secondPass = false;
};

struct CPMbSbaComponentCalculateInput : IEXComponent::IEXComponentCalculateInput
{
    bool secondPass = false;
    double specificFlowRateDefault = 0.0;
    double sacSbaRatio = 0.0;
};

struct CPMBCompartmentResult : MBCompartmentResult
{
};

// The bed's cation resin behind a primary cation filter: it sees only the filter's leakage and is
// credited with a share of the filter resin's capacity.
struct CPMBSacComponentConfig : MBComponentConfig
{
    double primaryLeakageMax = 0.0;     // %, the primary filter's permitted leakage
    double primaryCapacity = 0.0;       // eq/l, the primary resin's operating capacity
    double primaryCapacityFactor = 0.8; // share of it the bed's cation resin is credited with
};

class CPMBSacComponent : public MBSacComponent
{
public:
    explicit CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config);
    CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config, std::shared_ptr<MBComponentResult> result);

    CPMBSacComponentConfig& GetCPConfig() { return *m_cpConfig; }
    // The primary filter's leakage (%) and its resin's capacity (eq/l): a loading of the bed's
    // resin below the credited share of that capacity is raised to it.
    void SetPrimary(double leakagePercent, double capacity);
    // After the volumes are balanced: the volume the balance left, rounded up to the volume
    // step, and its loading per litre.
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override;

private:
    std::shared_ptr<CPMBSacComponentConfig> m_cpConfig;
};

class CPMBSbaComponent : public MBSbaComponent
{
public:
    explicit CPMBSbaComponent(std::shared_ptr<CPMBSbaComponentConfig> config);
    CPMBSbaComponent(std::shared_ptr<CPMBSbaComponentConfig> config, std::shared_ptr<CPMBSbaComponentResult> result);
    // The mixed bed's sizing; a condensate that gives the resin nothing to take up (or a resin
    // without capacity) is given the anion share of the bed that the catalogue's default specific
    // flow asks for at the gross flow, when the input is the compartment's
    // CPMbSbaComponentCalculateInput (another input carries no default).
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    // After the volumes are balanced: the volume the balance left, rounded up to the volume
    // step; its operating capacity is the load it takes per litre (or the one typed by hand).
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override;
};

// The bed's anion resin sized by its silica capacity and its capacity for the other anions.
class CPMBSbaSiO2Component : public MBSbaComponentSiO2
{
public:
    CPMBSbaSiO2Component(std::shared_ptr<CPMBSbaComponentConfig> config,
                         std::shared_ptr<CPMBSbaComponentResult> result);
    // The mixed bed's sizing; a condensate that gives the resin nothing to take up (or a resin
    // without capacity) is given the anion share of the bed that the catalogue's default specific
    // flow asks for at the gross flow, as the plain anion resin is.
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    // After the volumes are balanced: the volume the balance left, rounded up to the volume
    // step. The capacity for the other anions is what they load on the resin that silica leaves
    // them; it and the silica capacity spread over the rounded volume, and the operating capacity
    // is the whole load per litre (each one typed by hand stands).
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override;

private:
    // eq/l for silica: typed by hand or the silica model's over the safety factor; 0 without silica.
    double SilicaCapacity();
    // The volume (l) rounded up to the volume step; the capacities for the other anions and for
    // silica spread over the rounded volume, the whole load per litre, and what follows from the
    // volume (each capacity typed by hand stands).
    void SpreadOver(double volume, double otherCapacity, double silicaCapacity);
};

// The bed's compartment: the resins are sized on the cations the primary filter lets through,
// and the cation resin is credited with its share of the primary resin's capacity, only while
// the plant has a primary filter; without one the bed takes the whole condensate.
class CPMBCompartment : public MBCompartment
{
public:
    explicit CPMBCompartment(std::shared_ptr<CPMBCompartmentConfig> config);
    CPMBCompartmentConfig& GetCPConfig() { return *m_cpConfig; }
    void CalculateComponents(double w, double q, double area, double velocity, const Liquid& liquid) override;

protected:
    // The anion resin first, then the cation resin with the anion volume of this pass.
    void RunComponents(bool secondPass, double w, double q, double area, double velocity,
                       const Liquid& liquid) override;

private:
    std::shared_ptr<CPMBCompartmentConfig> m_cpConfig;
};

class CPMBStep : public MBStep
{
public:
    CPMBStep(std::shared_ptr<CPMBStepConfig> config, std::shared_ptr<CPMBStepResult> result);

    CPMBStepConfig& GetCPConfig() { return *m_cpConfig; }
    CPMBStepResult& GetCPResult() { return *m_cpResult; }

    // The primary filter's permitted leakage (% of the condensate's cations): the share of them
    // that the bed's cation resin takes up and its regeneration sends to the waste.
    void SetPrimaryCationLeakage(double percent);
    // The permitted leakage as a share while the plant has a primary filter; all cations without.
    double CationShare() const override;
    // The water one run treats at the given flow (m3/h) over the bed's run time.
    void SetStepGrossWater(double flow);
    // Its net water per run (the treated water less its own) and net flow over its run time.
    void CalculateStepMargins();

private:
    std::shared_ptr<CPMBStepConfig> m_cpConfig;
    std::shared_ptr<CPMBStepResult> m_cpResult;
    bool m_primaryAhead = false; // a primary filter's leakage was handed over
};

} // namespace iex::cp
