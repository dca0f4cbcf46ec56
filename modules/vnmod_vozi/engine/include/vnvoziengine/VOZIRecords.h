#pragma once
// Plain input and result records of a closed-circuit design run. The run reads no database:
// everything reaches it through these records. Units as in the reverse-osmosis engine: flows
// m3/h, pressures kPa, flux l/(m2 h); recoveries and time fractions are fractions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/RORecords.h>

// One element of one closed-circuit cycle.
struct VOZIElementCycleResult
{
    double recovery = 0.0;
    double beta = 0.0;
    double recoveryLimit = 0.0;
    double feedPressure = 0.0;
    double pressureDrop = 0.0;
    double flux = 0.0;
    int32_t status = 0;
    double feedFlow = 0.0; // per vessel
    double concentrateFlow = 0.0;
    double permeateFlow = 0.0;
    double feedTds = 0.0;
    double concentrateTds = 0.0;
    double permeateTds = 0.0;
};

// The state of the stage after one plug-flow or closed-circuit calculation. Record 0 is the
// start-up plug flow, records 1 to N-1 the closed-circuit sequences.
struct VOZICycleResult
{
    int32_t elementCount = 0;
    std::vector<VOZIElementCycleResult> elements;
    Liquid feed;        // stage feed (whole stage)
    Liquid concentrate; // stage concentrate
    Liquid permeate;    // stage permeate
    double recovery = 0.0;
    int32_t status = 0;
    std::array<bool, 4> limitFlags{}; // feed flow high, concentrate flow low, pressure high, flux high
    double leadFlux = 0.0;
    double boosterPressure = 0.0;
    double feedPressure = 0.0;
    double concentratePressure = 0.0;
    double permeatePressure = 0.0;
    double flux = 0.0;
    double feedFlowPerVessel = 0.0;
    double permeateFlowPerVessel = 0.0;
    double concentrateFlowPerVessel = 0.0;
};

// The pass record of the reverse-osmosis engine with the closed-circuit block, the stage,
// one element record per position of a vessel and the preset cycle records.
struct VOZIPassConfig : ROPassConfig
{
    double ccPermeateFlow = 0.0;
    double ccTimeFraction = 0.0;
    double ccRecovery = 0.0;
    double cycleCount = 0.0; // real number of cycles
    double pfPermeateFlow = 0.0;
    double recirculationFlow = 0.0;
    double pfFlushFactor = 0.0; // weight of the loop's salt rise in the flush feed
    double pfTimeFraction = 0.0;
    double pfRecovery = 0.0;
    int32_t cycleCountRounded = 0;
    ROStageConfig stage;
    std::vector<ROElementConfig> elements;
    std::vector<VOZICycleResult> cycles;
};

struct VOZIDesignConfig
{
    VOZIPassConfig pass;
    Liquid feed;
    double blendingFlow = 0.0;
    bool blending = false;
};

struct VOZIPassResult
{
    int32_t passNumber = 0;
    int32_t stageStatus = 0;
    int32_t elementCount = 0;
    double membraneArea = 0.0;
    double saltPassageFactorAvg = 0.0;
    double nominalFluxAvg = 0.0;
    double targetFlux = 0.0;
    double feedPressure = 0.0;
    double concentratePressure = 0.0;
    double fluxAvg = 0.0;
    bool failed = false;
    bool failedInfeasible = false;
    bool failedNotConverged = false;
    bool failedReserved = false;
    bool blending = false;
    double fluxLeadMax = 0.0;
    double feedFlow = 0.0;
    double targetPermeateFlow = 0.0;
    double productFlow = 0.0;
    double concentrateFlow = 0.0;
    double blendingFlow = 0.0;
    double membraneAgeAvg = 0.0;
    double dosing = 0.0;
    double permeateFlowPf = 0.0;
    double permeateFlowCc = 0.0;
    double cycleCount = 0.0;
    double recoveryPf = 0.0;
    double ccMaxFeedPressure = 0.0;
    double ccAvgFeedPressure = 0.0;
    double ccAvgConcentratePressure = 0.0;
    double ccAvgPermeatePressure = 0.0;
    double ccAvgFlux = 0.0;
    double ccAvgFeedFlowPerVessel = 0.0;
    double ccAvgConcentrateFlowPerVessel = 0.0;
    double recirculationFlow = 0.0;
    int32_t cycleCountRounded = 0;
    std::string failureReason; // why the run failed; empty otherwise
};

struct VOZIDesignResult
{
    VOZIPassResult pass;
    std::vector<ROStageResult> stages;     // stage slots 0 to 3
    std::vector<ROElementResult> elements; // elements of slot 0, then 1, 2, 3
    std::vector<VOZICycleResult> cycles;
    bool failed = false;
    double feedFlow = 0.0;
    double productFlow = 0.0;
    double concentrateFlow = 0.0;
    double recovery = 0.0; // percent
    std::string elementList;
    std::string failureReason;
};
