#pragma once
// Sequence parameters of a closed-circuit pass (volumes, cycle count, phase time fractions,
// flows of both phases) and the power of its two pumps. Flows m3/h, volumes m3, lengths m,
// times in minutes; recoveries, shares and efficiencies as fractions.

#include <string>
#include <vector>

struct VOZICycleInputs
{
    double permeateFlow = 0.0;     // Qp
    double recovery = 0.0;         // R, overall
    double ccRecovery = 0.0;       // per closed-circuit cycle
    double ccRecoveryInit = 0.0;   // start value when whole cycles are forced
    double pfRecovery = 0.0;       // plug-flow phase
    double pfFlowIncrease = 0.0;   // F
    double extraPipingVolume = 0.0; // X, share of the vessel volume
    bool integerCycles = false;
    int vesselSize = 0;   // element positions per vessel
    int vesselCount = 0;  // vessels
    int elementCount = 0; // elements per vessel
    double elementLength = 0.0;
    double portDelta4 = 0.0;
    double portDelta8 = 0.0;
    double elementSize = 0.0; // element diameter, mm
};

struct VOZICycleParameters
{
    double volumeUnassigned = 0.0;
    double volumeSystem = 0.0;
    double ccRecovery = 0.0; // used, recomputed for whole cycles
    double cycleCount = 0.0;
    int cycleCountRounded = 0;
    int lastElement = 0;
    double ccTimeFraction = 0.0;
    double pfTimeFraction = 0.0;
    double recirculationFlow = 0.0;
    double ccPermeateFlow = 0.0; // equals the raw feed during the closed-circuit phase
    double pfPermeateFlow = 0.0;
    double pfFeedFlow = 0.0;
    double ccFeedFlow = 0.0; // vessel feed during the closed-circuit phase
    double pfFeedFlowPerVessel = 0.0;
    double ccFeedFlowPerVessel = 0.0;
    double pfConcentrateFlowPerVessel = 0.0;
    double ccConcentrateFlowPerVessel = 0.0;
    double ccTime = 0.0;
    double pfTime = 0.0;
    double totalTime = 0.0;
    double permeateVolumePerSequence = 0.0;
};

// Why inputs cannot give a sequence (a recovery of 100 % or none, no vessels or elements, no
// closed-circuit cycle); empty when they can.
std::string ValidateCycleInputs(const VOZICycleInputs& in);
// Computes the parameters; throws std::invalid_argument with the reason of ValidateCycleInputs.
VOZICycleParameters CalculateCycleParameters(const VOZICycleInputs& in);

struct VOZIPumpInputs
{
    double pumpEfficiency = 0.0, motorEfficiency = 0.0, vfdEfficiency = 0.0;
    bool vfdUsed = false;
    double ccFlow = 0.0, pfFlow = 0.0;
    double suctionPressure = 0.0;
    double ccDischargePressure = 0.0, pfDischargePressure = 0.0;
    double maxFeedPressure = 0.0;
    double additionalPressure = 0.0;
    double ccTimeFraction = 0.0, pfTimeFraction = 0.0;
    double boosterEfficiency = 0.0, boosterMotorEfficiency = 0.0, boosterVfdEfficiency = 0.0;
    bool boosterVfdUsed = false;
    double boosterFlow = 0.0;
    double boosterPressure = 0.0;
};

struct VOZIPumpPower
{
    double hppMotorLoad = 0.0;      // kW
    double hppSpecificEnergy = 0.0; // kWh/m3 pumped
    double boosterMotorLoad = 0.0;
    double boosterSpecificEnergy = 0.0;
    double motorLoad = 0.0;  // both pumps
    double powerDrawn = 0.0; // time-weighted electrical power of both pumps, kW
    // What could not be formed (a zero efficiency or flow); such values are 0.
    std::vector<std::string> notes;
};

VOZIPumpPower CalculatePumpPower(const VOZIPumpInputs& in);
