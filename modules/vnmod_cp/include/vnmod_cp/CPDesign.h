#pragma once
// The polisher's design: the mixed bed's design with the primary cation filter as a step of its
// own. The run sizes the filter on the design's condensate, gross flow and run time, hands its
// leakage and its resin's capacity to the bed, and then calculates the bed. No GUI code.
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_cp/CPPrimaryCation.h>

#include <vnmod_mb/MBDesign.h>
#include <vneengine/Regeneration.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace iex::cp
{

struct CPConfig : MBConfig
{
    bool usePrimaryCation = false; // a primary cation filter runs ahead of the mixed bed
};

// The primary filter's step is a step of the design's step list, ahead of the mixed bed, on the
// ion-exchange base step: none of the mixed bed's step operations runs on it. The step record
// holds the step's own values (type "GS", backwash temperature, velocity, time and safety factor,
// settling, fast rinse, cycle rinse, whether the backwash is done with demineralised water); the
// vessel, resin and acid are the filter's input the step is built with.
struct CPPrimSacStepConfig : IEXStepConfig
{
    double runTime = 0.0;    // h, the filter's own run time; 0: that of the bed
    double leakageMax = 0.0; // %, permitted cation leakage
    double resinRatio = 0.0; // "step/ratio.sac.sba" as the step holds it
};

// The step's water is the ion-exchange step record's: its backwash and settling, fast and cycle
// rinse, the regeneration's time, own and waste water (m3 and bed volumes), the ions of its waste
// (eq, meq/l), the backwash water's temperature and its net water (netVolume per run, netFlow over
// its run time). The filter's vessel, resin and acid regeneration are the filter's record.
struct CPPrimSacStepResult : IEXStepResult
{
    double throughputVolume = 0.0; // m3 treated in one of its runs
    CPPrimaryCationResult filter;
};

class CPPrimSacStep : public IEXStep
{
public:
    // The filter's vessel, resin and acid regeneration come with the input; its flow, run time,
    // cation loads and temperature are the design's and are filled in by the run, its backwash,
    // rinses and cycle rinse are the step record's.
    CPPrimSacStep(std::shared_ptr<CPPrimSacStepConfig> config, std::shared_ptr<CPPrimSacStepResult> result,
                  CPPrimaryCationInput filter = {});
    // The step on its object tree: the acid's step component and the vessel with its compartment
    // and resin, which the calculation sizes in place.
    CPPrimSacStep(std::shared_ptr<CPPrimSacStepConfig> config, std::shared_ptr<CPPrimSacStepResult> result,
                  std::shared_ptr<IEXStepComponent> acid, std::shared_ptr<CPPrimSacFilter> filter);

    CPPrimSacStepConfig& GetConfig() override { return *m_config; }
    const CPPrimSacStepConfig& GetConfig() const override { return *m_config; }
    CPPrimSacStepResult& GetResult() override { return *m_result; }
    const CPPrimSacStepResult& GetResult() const override { return *m_result; }
    // Its one vessel: the one it was built on, or else the one of its last calculation (none
    // before).
    CPPrimSacFilter& GetFilter(std::size_t n) override;
    // What the filter is calculated from: the input it was built with and the step's values.
    const CPPrimaryCationInput& GetFilterInput() const { return m_input; }
    // Its step components: the acid's of a step built on its tree (none otherwise).
    const std::vector<std::shared_ptr<IEXStepComponent>>& GetStepComponents() const { return m_stepComponents; }
    const IEXStepComponentConfig* GetAcidConfig() const
    {
        return m_stepComponents.empty() ? nullptr : m_stepComponents.front()->GetConfig().get();
    }

    // The cations of the condensate it treats (meq/l) and the condensate's temperature.
    void CalculateLoad(const Liquid& feed);
    // The same given as numbers: cations, hardness and the other cations in meq/l, temperature in
    // degC.
    void SetLoad(double cations, double hardness, double temperature, double otherCations = 0.0);
    // Sizes and regenerates the filter at the plant's gross flow (m3/h); bedRunTime (h) serves
    // when the filter has no run time of its own.
    void CalculateStep(double flow, double bedRunTime);
    // The same on the filter's own run time alone.
    void CalculateStep(double flow) { CalculateStep(flow, 0.0); }
    // Seen as any ion-exchange step, its calculation at the design's gross flow is this one, on
    // the bed's run time it was last given: a filter that runs as long as the bed is not sized
    // for a run of no length.
    void CombineComponentResults(double grossFlow) override { CalculateStep(grossFlow, m_bedRunTime); }
    // Its net water per run (the treated water less its own) and net flow over its run time.
    void CalculateStepMargins();
    // The vessel, its compartment and its resin of the last calculation (none before it).
    CPPrimSacFilter* GetPrimSacFilter() { return m_filter.get(); }
    CPPrimSacCompartment* GetPrimSacCompartment() { return m_filter ? m_filter->GetCompartment() : nullptr; }
    CPPrimSacComponent* GetPrimSacComponent()
    {
        CPPrimSacCompartment* c = GetPrimSacCompartment();
        return c ? &c->GetComponent() : nullptr;
    }

private:
    // The step's water and the ions of its waste into the step record, from the filter's
    // regeneration.
    void TakeStepWater();
    // The step's own values that drive the filter's backwash and rinses, into the input.
    void TakeStepValues();

    std::shared_ptr<CPPrimSacStepConfig> m_config;
    std::shared_ptr<CPPrimSacStepResult> m_result;
    double m_runTime = 0.0; // h, the run time the step was calculated for
    double m_bedRunTime = 0.0; // h, the bed's run time of its last calculation
    CPPrimaryCationInput m_input;
    std::vector<std::shared_ptr<IEXStepComponent>> m_stepComponents;
    std::shared_ptr<CPPrimSacFilter> m_filter;
    bool m_built = false; // the vessel came with the step's tree, not with the input
};

// What a step's operation costs in one of its cycles.
struct CPStepOperation
{
    double runTime = 0.0;                                   // h per cycle
    std::vector<std::pair<double, double>> items;           // (quantity, price) per cycle
    std::vector<std::pair<std::string, double>> regenerants; // (name, kg delivered) per cycle
    double serviceWaterVolume = 0.0;                        // m3 per cycle
    double wasteWaterVolume = 0.0;                          // m3 per cycle
};

// The plant's costs: money per m3 of net water and per year, amounts per year.
struct CPCostResult
{
    double capitalWaterCost = 0.0;   // capital total spread over the net water of the plant's life
    double operAnnual = 0.0;         // operating cost per year
    double npv = 0.0;                // present value of the operating costs over the plant's life
    double systemTotal = 0.0;        // capital total
    double operWaterCost = 0.0;      // operating cost per m3 of net water
    double systemWaterCost = 0.0;    // capital and operating cost per m3 of net water
    double serviceWaterAmount = 0.0; // m3 per year
    double wasteWaterAmount = 0.0;   // m3 per year
    double netDailyVolume = 0.0;     // m3 of net water per day
    double systemCapacity = 0.0;     // m3 of gross water per day
    double netFlow = 0.0;            // m3/h
    // The regenerants of the plant (kg per year), a regenerant used by both steps once.
    std::vector<std::pair<std::string, double>> regenerantAmounts;
    // The same per step, in the order of the steps' operations.
    std::vector<std::vector<std::pair<std::string, double>>> stepRegenerantAmounts;
};

// What the plant's costs are worked out from: the prices of the cost details and the plant's
// figures as the details hold them when the design is built (those of the calculation before).
struct CPCostData
{
    double netFlow = 0.0;           // m3/h of the plant
    double grossFlow = 0.0;         // m3/h
    double plantLife = 0.0;         // years
    double interestRate = 0.0;      // fraction per year
    double operEscalation = 0.0;    // fraction per year
    double serviceWaterPrice = 0.0; // per m3
    double wasteWaterPrice = 0.0;   // per m3
    // Further items priced per hour of operation, (quantity, price).
    std::vector<std::pair<double, double>> extraCapitalItems;
    // (regenerant, price per kg as delivered); a regenerant without an entry costs nothing.
    std::vector<std::pair<std::string, double>> regenerantPrices;
    // One list of (resin volume, price) per priced step.
    std::vector<std::vector<std::pair<double, double>>> resinCapital;
    // In the design's order of steps: the primary filter's operation first when it runs, then the
    // mixed bed's, so that the plant's regenerants are listed in the bed's order (as they are
    // priced), the filter's own acid after them.
    std::vector<CPStepOperation> stepOperation;
    CPCostResult result;
};

class CPDesign : public MBDesign
{
public:
    CPDesign(std::unique_ptr<CPConfig> config, std::unique_ptr<MBMessageManager> messages,
             std::unique_ptr<IIEXCostCalculator> costs);

    CPConfig& GetConfig() override { return static_cast<CPConfig&>(*m_config); }
    const CPConfig& GetConfig() const override { return static_cast<const CPConfig&>(*m_config); }
    CPConfig& GetCPConfig() { return GetConfig(); }
    // Step 1 is the primary filter's, step 2 the mixed bed. A design is built with a blank primary
    // step, which the primary filter's step replaces when the plant has one.
    std::size_t BedStepIndex() const override { return 2; }
    void SetPrimaryStep(std::shared_ptr<CPPrimSacStep> step);
    // The primary filter's step; none while the design has none.
    CPPrimSacStep* GetPrimaryStep() { return m_primary.get(); }

    // The primary filter (when the plant has one), then the bed behind it. Without water to treat
    // (a gross flow of 0) or without a run of the bed (its run time 0) nothing is calculated.
    void Calculate() override;
    // The polisher judges its design by its own catalogue after the run (the project's checks);
    // the design raises none of the mixed bed's messages.
    void Evaluate() override {}
    // The regenerant (as 100 % chemical) of the cation regenerations of one cycle: the bed's acid
    // and, with the primary filter, its acid.
    double CationRegenerantTotal() const { return m_cationRegenerantTotal; }
    // Net water of the primary filter and of the bed, then of the plant: its gross water less the
    // water both steps take for themselves.
    void CalculateStepMargins() override;
    // The bed's regenerant goes by the bed's own net water.
    double BedNetWater() override;
    // The primary filter's backwash and waste water go to the plant's drain with the bed's.
    void AddStepsAheadToTotals() override;
    // The plant's costs from the cost data, into its result; the design's last calculation.
    void CalculateCosts() override;
    CPCostData& GetCostData() { return m_costData; }
    const CPCostData& GetCostData() const { return m_costData; }

private:
    bool UsesPrimaryStep() const;
    // Sizes the primary filter and hands its leakage and its resin's capacity to the bed.
    void CalculatePrimaryCation();

    std::shared_ptr<CPPrimSacStep> m_primary;
    double m_cationRegenerantTotal = 0.0;
    CPCostData m_costData;
};

// The cations (meq/l) a strong-acid cation resin takes up from the water (all twelve), those of
// them that are hardness and metals (calcium, magnesium, strontium, barium, iron, manganese,
// aluminium) and the two other cations; the rest are sodium, potassium and ammonium.
double CationLoadOf(const Liquid& water);
double HardnessLoadOf(const Liquid& water);
double OtherCationLoadOf(const Liquid& water);

} // namespace iex::cp
