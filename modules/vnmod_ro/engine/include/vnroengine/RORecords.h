#pragma once
// Plain input and result records of the reverse-osmosis engine. The engine reads no
// database: every catalogue value, setting and coefficient reaches it through these records.
//
// Units: flows m3/h (nominal element permeate flow m3/d), pressures kPa, flux l/(m2 h),
// temperatures in degC inside Temperature, salinity and TDS mg/l, areas m2, membrane age in
// years; recoveries, rejections and rates are fractions.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vncore/InterpolatingTabular.h>
#include <vncore/Liquid.h>
#include <vncore/Temperature.h>
#include <vnroengine/IonPassageCoefficients.h>

// A correction table of an element record. The record is copied for every element position of
// a design, and its tables are only read: the copies share one table instead of copying its
// values. Assigning a table to a record replaces that record's table alone.
class ElementTable
{
public:
    ElementTable() : m_table(Empty()) {}
    // Copied, also where a record is moved: a record moved from keeps its table.
    ElementTable(const ElementTable&) = default;
    ElementTable& operator=(const ElementTable&) = default;
    ElementTable(InterpolatingTabular table) // NOLINT: records take their tables by assignment
        : m_table(std::make_shared<const InterpolatingTabular>(std::move(table)))
    {
    }

    const InterpolatingTabular& Table() const { return *m_table; }
    double Evaluate(double x) const { return m_table->Evaluate(x); }
    double Evaluate(double x1, double x2) const { return m_table->Evaluate(x1, x2); }

private:
    // The empty table of records given none, shared by all of them.
    static const std::shared_ptr<const InterpolatingTabular>& Empty()
    {
        static const std::shared_ptr<const InterpolatingTabular> empty =
            std::make_shared<const InterpolatingTabular>();
        return empty;
    }
    std::shared_ptr<const InterpolatingTabular> m_table; // never null
};

// One element position of a pressure vessel.
struct ROElementConfig
{
    int32_t element = 0; // position in the vessel, from 1
    int32_t stage = 0;   // from 1
    int32_t pass = 0;    // from 1
    double recoveryMax = 0.0;
    double fluxMax = 0.0;
    double betaMax = 0.0;
    std::string elementType; // element model name, key of the passage coefficients
    std::string elementKind; // catalogue kind; "SEAWATER" marks a seawater element
    double membraneAge = 0.0;
    std::string comment;
    double elementSize = 0.0;
    bool seawater = false;
    double nominalArea = 0.0;
    double nominalSaltRejection = 0.0;
    double nominalFeedPressure = 0.0;
    double nominalFeedSalinity = 0.0;
    double nominalRecovery = 0.0;
    double nominalTemperature = 0.0;
    double tempCoef1 = 0.0;
    double tempCoef2 = 0.0;
    double nominalPh = 0.0;
    double nominalPermeateFlow = 0.0; // m3/d
    double feedFlowMax = 0.0;
    double concentrateFlowMin = 0.0;
    double concentrateFlowMin1 = 0.0;
    double concentrateFlowMin2 = 0.0;
    double pressureMax = 0.0;
    double temperatureMax = 0.0;
    double waterTempA1 = 0.0, waterTempB1 = 0.0, waterTempA2 = 0.0, waterTempB2 = 0.0;
    double saltTempA1 = 0.0, saltTempB1 = 0.0, saltTempA2 = 0.0, saltTempB2 = 0.0;
    double saltFactor3 = 0.0;
    double nominalCorrectionFactor = 0.0;
    double saltFactor1C0 = 0.0;
    double pressureDropFactor = 0.0;
    double pressureDropPower = 0.0;
    double weakAcidBoron = 0.0;
    double weakAcidSilica = 0.0;
    double silicaDissociationWeight = 0.0;
    double weakAcidArsenite = 0.0;
    double weakAcidArsenate = 0.0;
    double seawaterSaltFactor = 0.0;
    double saltFactor1Limit = 0.0;
    double saltFactor1Power = 0.0;
    double feedSpacer = 0.0;
    IonPassageCoefficients ionPassage;
    // Model coefficients, computed by the element from the nominal data.
    double nominalOsmoticPressure = 0.0;
    double nominalMembraneOsmotic = 0.0;
    double nominalPressureDrop = 0.0;
    double nominalFlux = 0.0;
    double waterPermeability = 0.0;
    double foulingFactor = 0.0;
    double saltPassageFactor = 0.0;
    int32_t specialForm = 0; // above 0: nominalOverrides apply
    double fluxDeclineRatio = 0.0;
    double fluxDeclineAgeCoefficient = 0.0;
    double saltPassageIncrease = 0.0;
    std::string nominalOverrides; // "key=value;key=value"
    std::string waterType;
    double equivalentWeightNa = 0.0;
    double equivalentWeightCl = 0.0;
    ElementTable saltCorrection;
    ElementTable phCorrection;
    bool edited = false;
};

// One group of equal elements inside a pressure vessel.
struct ROVesselGroup
{
    std::string elementType;
    int32_t count = 0;
    double membraneAge = 0.0;
    int32_t specialForm = 0;
    std::string specialData;
};

struct ROStageConfig
{
    int32_t stage = 0;
    int32_t elementCount = 0; // elements per vessel
    int32_t vesselCount = 0;
    int32_t groupCount = 0;
    int32_t pass = 0;
    bool vesselConfig = false;
    bool boosterInstalled = false;
    bool secondBoosterUsed = false;
    bool permeateThrottled = false;
    double betaMax = 0.0;
    double fluxDeclineRatio = 0.0;
    double fluxDeclineAgeCoefficient = 0.0;
    double saltPassageIncrease = 0.0;
    double membraneAge = 0.0;
    double boosterPressure = 0.0;
    double secondBoosterPressure = 0.0;
    int32_t boosterStage = 0;
    int32_t secondBoosterStage = 0;
    std::string waterType;
    double fluxLimit = 0.0;
    double stageBoost = 0.0;       // pressure added at the stage inlet
    double permeatePressure = 0.0; // permeate back pressure
    double permeateFlowPerVessel = 0.0;
    std::string elementType;
    std::array<ROVesselGroup, 3> groups{};
};

struct ROPassConfig
{
    int32_t pass = 0;
    int32_t stageCount = 0;
    bool interpassRecirculation = false;
    bool interpassRecirculationAdded = false;
    bool sameElements = false;
    bool feedSelected = false;
    bool adjustPh = false;
    bool permeateThrottled = false;
    bool blending = false;
    bool concentrateRecirculation = false;
    bool concentrateRecirculationAdded = false;
    bool concentrateRecirculationLocal = false;
    bool permeateRecirculation = false;
    bool secondBoosterUsed = false;
    bool boosterInstalled = false;
    bool turbochargerInstalled = false;
    bool isobaricInstalled = false;
    bool partial = false;
    bool splitPartial = false;
    int32_t turbochargerStage = 0;
    int32_t secondBoosterStage = 0;
    int32_t boosterStage = 0;
    double saltFactor1Limit = 0.0;
    double saltFactor1Power = 0.0;
    double elementRecoveryMax = 0.0;
    double fluxLimit = 0.0;
    Temperature temperature{0.0, Temperature::Celsius};
    double recovery = 0.0;
    double feedFlow = 0.0;
    double requiredFeedFlow = 0.0;
    double permeateFlow = 0.0;
    double targetPh = 0.0;
    double fluxDeclineRatio = 0.0;
    double membraneAge = 0.0;
    double fluxDeclineAgeCoefficient = 0.0;
    double saltPassageIncrease = 0.0;
    double blendingFlow = 0.0;
    double permeateRecirculationFlow = 0.0;
    double concentrateRecirculationFlow = 0.0;
    double boosterPressure = 0.0;
    double secondBoosterPressure = 0.0;
    double turbochargerDischarge = 0.0;
    double isobaricCapacity = 0.0;
    double isobaricLeakage = 0.0;
    double isobaricOverflow = 0.0;
    double isobaricTemperature = 0.0;
    double isobaricSalinityFactor = 0.0;
    double betaMax = 0.0;
    double chemicalMolarMass = 0.0;
    IonPassageCoefficients ionPassage;
    std::string chemical; // dosing chemical of the pH adjustment, e.g. "h2so4"
    std::string waterType;
};

struct RODesignConfig
{
    std::vector<ROPassConfig> passes;     // pass 1 first
    std::vector<ROStageConfig> stages;    // pass by pass, stage by stage
    std::vector<ROElementConfig> elements; // pass by pass, stage by stage, element by element
    Liquid feed;
    double blendingFlow = 0.0; // permeate blending flow of pass 1
    bool blending = false;
    bool pass2ConcentrateRecirculation = false;
    bool pass2InterpassRecirculation = false;
    bool interpassRecirculation = false; // the concentrate of pass 2 returns to the feed of pass 1
    bool pass2RecirculationAdded = false;
};

struct ROElementResult
{
    int32_t element = 0;
    int32_t stage = 0;
    int32_t pass = 0;
    std::string elementType;
    int32_t state = 0; // -1 no permeate, 0 normal, 1 everything permeated
    double recovery = 0.0;
    double betaMax = 0.0;
    double beta = 0.0;
    double feedPressure = 0.0;
    double pressureDrop = 0.0;
    double flux = 0.0;
    double membraneAge = 0.0;
    double fluxMax = 0.0;
};

struct ROStageResult
{
    int32_t stage = 0;
    int32_t pass = 0;
    bool feedFlowHigh = false;
    bool concentrateFlowLow = false;
    bool pressureHigh = false;
    int32_t state = 0;
    int32_t elementCount = 0;
    double meanMembraneAge = 0.0;
    double feedFlowPerVessel = 0.0;
    double concentrateFlowPerVessel = 0.0;
    double feedPressure = 0.0;
    double concentratePressure = 0.0;
    double averageFlux = 0.0;
    double recovery = 0.0;
};

struct ROPassResult
{
    int32_t pass = 0;
    int32_t state = 0;
    int32_t elementCount = 0;
    int32_t turbochargerStage = 0;
    double membraneArea = 0.0;
    double meanSaltPassageFactor = 0.0;
    double meanNominalFlux = 0.0;
    double designFlux = 0.0;
    double feedPressure = 0.0;
    double concentratePressure = 0.0;
    double averageFlux = 0.0;
    bool failed = false;
    bool noPermeate = false;
    bool targetMissed = false;
    bool notConverged = false;
    bool turbochargerInstalled = false;
    bool isobaricInstalled = false;
    bool partial = false;
    bool blending = false;
    double fluxLimit = 0.0;
    double elementRecovery = 0.0;
    double membraneFeedFlow = 0.0;
    double requiredFeedFlow = 0.0;
    double stageOneFeedFlow = 0.0;
    double permeateFlow = 0.0;
    double productFlowWithBypass = 0.0;
    double productFlow = 0.0;
    double concentrateFlow = 0.0;
    double concentrateFlowFinal = 0.0;
    double feedFlow = 0.0;
    double turbochargerBoost = 0.0;
    double turbochargerEfficiency = 0.0;
    double turbochargerInletPressure = 0.0;
    int32_t isobaricCount = 0;
    double isobaricFlowPerDevice = 0.0;
    double isobaricInletPressure = 0.0;
    double blendingFlow = 0.0;
    double meanMembraneAge = 0.0;
    double dose = 0.0;
};

struct RODesignResult
{
    std::vector<ROPassResult> passResults;
    std::vector<ROStageResult> stageResults;
    std::vector<ROElementResult> elementResults;
    int32_t failed = 0;           // non-zero when any pass failed or the input was unusable
    double feedFlow = 0.0;        // feed to the membranes of pass 1
    double productFlow = 0.0;
    double concentrateFlow = 0.0;
    double recoveryPercent = 0.0;
    std::string elementList;      // "type:count;type:count"
    std::string failureReason;    // why the design failed, empty otherwise
};
