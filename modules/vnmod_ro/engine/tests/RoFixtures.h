/*
 * Builds complete design records in memory, so that the engine tests need no catalogue or project.
 * Element builders fill one record each, Pass and Stage give the plant data, and Water turns an
 * mg/l analysis into a balanced Liquid. AddStage and BrackishDesign join these into an
 * RODesignConfig whose feed flow follows from permeate flow and recovery. Everything is returned
 * by value or written to the caller's design, so a test can change its copy without touching
 * another test's data.
 */
#pragma once
// Builders of design records with element data typical of public engineering knowledge:
// an 8-inch brackish-water element (37 m2, about 40 m3/d at 1550 kPa and 2000 mg/l NaCl,
// 99.5 % rejection) and an 8-inch seawater element (37 m2, about 28 m3/d at 5520 kPa and
// 32000 mg/l, 99.75 % rejection).

#include <map>
#include <string>
#include <vector>

#include <vncore/IonTable.h>
#include <vncore/Liquid.h>
#include <vnroengine/RORecords.h>

namespace rofix
{

// Factors are keyed by the ion names that Water also uses, with sodium and chloride at 1.0. A
// larger factor stands for an ion that passes more readily, such as boron at 80 against sulfate at
// 0.2.
inline IonPassageCoefficients TypicalPassage()
{
    return IonPassageCoefficients(std::map<std::string, double>{
        {"na", 1.0},  {"ca", 0.3},   {"mg", 0.3},  {"k", 1.1},   {"sr", 0.3},  {"ba", 0.3},
        {"nh4", 1.5}, {"fe2", 0.3},  {"mn", 0.3},  {"al", 0.2},  {"cl", 1.0},  {"so4", 0.2},
        {"co3", 0.2}, {"hco3", 1.2}, {"no3", 2.0}, {"f", 0.8},   {"sio2", 3.0}, {"b", 80.0},
        {"po4", 0.1}, {"br", 1.1},   {"as3", 60.0}, {"as5", 0.5}});
}

// Two points of equal value make the interpolation constant between from and to, so a correction
// table built this way with 1.0 has no effect in that range.
inline InterpolatingTabular Flat(double value, double from, double to)
{
    return InterpolatingTabular({{from, value}, {to, value}});
}

inline ROElementConfig BrackishElement(int pass = 1, int stage = 1, int position = 1)
{
    ROElementConfig e;
    e.pass = pass;
    e.stage = stage;
    e.element = position;
    e.elementType = "BW element 8-400";
    e.elementKind = "BRACKISH";
    e.fluxMax = 30.0;
    e.betaMax = 1.2;
    e.nominalArea = 37.0;
    e.nominalSaltRejection = 0.995;
    e.nominalFeedPressure = 1550.0;
    e.nominalFeedSalinity = 2000.0;
    e.nominalRecovery = 0.15;
    e.nominalTemperature = 25.0;
    e.nominalPh = 8.0;
    e.nominalPermeateFlow = 40.0;
    e.feedFlowMax = 17.0;
    e.concentrateFlowMin = 3.0;
    e.pressureMax = 4100.0;
    e.temperatureMax = 45.0;
    e.waterTempA1 = 1.0;
    e.waterTempB1 = 0.03;
    e.waterTempA2 = 1.0;
    e.waterTempB2 = 0.025;
    e.saltTempA1 = 1.0;
    e.saltTempB1 = 0.03;
    e.saltTempA2 = 1.0;
    e.saltTempB2 = 0.03;
    e.saltFactor3 = 1.0;
    e.nominalCorrectionFactor = 1.0;
    // Plain 1.0 here; a test that needs the element to meet its rating sets its own factor on the
    // returned copy.
    e.saltFactor1C0 = 1.0;
    e.pressureDropFactor = 0.004;
    e.pressureDropPower = 1.7;
    e.weakAcidBoron = 2.0;
    e.weakAcidSilica = 1.0;
    e.silicaDissociationWeight = 1.0;
    e.weakAcidArsenite = 2.0;
    e.weakAcidArsenate = 0.5;
    e.seawaterSaltFactor = 1.0;
    e.saltFactor1Limit = 0.5;
    e.saltFactor1Power = 0.0;
    e.ionPassage = TypicalPassage();
    // These three ageing values repeat those in Pass; change both places together to keep element
    // and pass consistent.
    e.fluxDeclineRatio = 0.07;
    e.fluxDeclineAgeCoefficient = 0.05;
    e.saltPassageIncrease = 0.1;
    e.equivalentWeightNa = IonTable::Instance().GetEquivalentWeight("na");
    e.equivalentWeightCl = IonTable::Instance().GetEquivalentWeight("cl");
    e.saltCorrection = Flat(1.0, 0.0, 100000.0);
    e.phCorrection = Flat(1.0, 0.0, 14.0);
    return e;
}

// Starts from the brackish element and replaces only what differs, so a change to the area, flow
// limits, temperature coefficients or ion passage there carries over to this element too.
inline ROElementConfig SeawaterElement(int pass = 1, int stage = 1, int position = 1)
{
    ROElementConfig e = BrackishElement(pass, stage, position);
    e.elementType = "SW element 8-400";
    e.elementKind = "SEAWATER";
    e.seawater = true;
    e.nominalSaltRejection = 0.9975;
    e.nominalFeedPressure = 5520.0;
    e.nominalFeedSalinity = 32000.0;
    e.nominalRecovery = 0.08;
    e.nominalPermeateFlow = 28.0;
    e.pressureMax = 8300.0;
    e.seawaterSaltFactor = 1.0;
    return e;
}

inline ROStageConfig Stage(int pass, int stage, int vessels, int elementsPerVessel, const std::string& type)
{
    ROStageConfig s;
    s.pass = pass;
    s.stage = stage;
    s.vesselCount = vessels;
    s.elementCount = elementsPerVessel;
    s.elementType = type;
    // The whole vessel is a single group, so its type and count must match the stage's own, for
    // example 6 elements in the stage and 6 in group 0.
    s.groups[0].elementType = type;
    s.groups[0].count = elementsPerVessel;
    return s;
}

// Recovery is a fraction and must not be zero, because the feed flow is divided by it: 60 m3/h at
// 0.75 gives 80 m3/h. The stage count is left for the caller to set.
inline ROPassConfig Pass(int pass, double permeateFlow, double recovery, double temperature)
{
    ROPassConfig p;
    p.pass = pass;
    p.permeateFlow = permeateFlow;
    p.recovery = recovery;
    p.feedFlow = permeateFlow / recovery;
    p.requiredFeedFlow = p.feedFlow;
    p.temperature = Temperature(temperature, Temperature::Celsius);
    p.isobaricTemperature = temperature;
    p.saltFactor1Limit = 0.5;
    p.fluxLimit = 30.0;
    p.fluxDeclineRatio = 0.07;
    p.fluxDeclineAgeCoefficient = 0.05;
    p.saltPassageIncrease = 0.1;
    p.ionPassage = TypicalPassage();
    p.chemical = "h2so4";
    p.chemicalMolarMass = 49.04;
    return p;
}

// A water from mg/l values (co2 included); pH from CO2 and bicarbonate, ions balanced.
inline Liquid Water(const std::map<std::string, double>& mgl, double flow, double temperature)
{
    Liquid w;
    w.flowRate = flow;
    w.temperature = Temperature(temperature, Temperature::Celsius);
    const IonTable& table = IonTable::Instance();
    // Walks the ion table rather than the map, so a misspelt key in mgl is silently ignored and an
    // ion that is not listed keeps its initial value.
    for (int i = 0; i < Ions::Count; ++i)
    {
        const char* key = Ions::EntryKey(i);
        auto it = mgl.find(key);
        if (it != mgl.end())
            w.meql.Entry(i).value = table.ConvertToMeql(it->second, key, "mg/l");
    }
    // Balancing comes first because it changes the meq/l values from which the carbonate species,
    // mg/l, TDS and osmotic pressure are then derived.
    w.meql.BalanceProportionally();
    w.UpdateCarbonateSpecies(false, 0.0);
    w.UpdateMglIons();
    w.UpdateTds();
    w.UpdateIonicStrength();
    w.CalculateOsmoticPressure();
    w.CalculateConductivity();
    return w;
}

inline Liquid BrackishWater(double flow, double temperature = 25.0)
{
    // The listed ions sum to about 1700 mg/l without CO2, and cations and anions are already close
    // at about 26 meq/l each, so balancing shifts them little.
    return Water({{"ca", 80.0}, {"mg", 24.0}, {"na", 460.0}, {"k", 8.0}, {"sr", 1.0}, {"ba", 0.05},
                  {"cl", 560.0}, {"so4", 240.0}, {"hco3", 305.0}, {"no3", 10.0}, {"f", 0.5},
                  {"sio2", 20.0}, {"b", 0.5}, {"co2", 12.0}},
                 flow, temperature);
}

inline Liquid Seawater(double flow, double temperature = 25.0)
{
    return Water({{"ca", 410.0}, {"mg", 1290.0}, {"na", 10800.0}, {"k", 390.0}, {"sr", 8.0},
                  {"cl", 19400.0}, {"so4", 2710.0}, {"hco3", 142.0}, {"br", 67.0}, {"b", 4.5},
                  {"sio2", 1.0}, {"co2", 1.0}},
                 flow, temperature);
}

// Adds a stage of equal elements to a design.
inline void AddStage(RODesignConfig& d, const ROElementConfig& element, int pass, int stage, int vessels,
                     int elementsPerVessel)
{
    d.stages.push_back(Stage(pass, stage, vessels, elementsPerVessel, element.elementType));
    for (int k = 1; k <= elementsPerVessel; ++k)
    {
        // Each position gets its own copy with pass, stage and element overwritten, so whatever
        // position the template carried does not matter. Elements are numbered from 1 in feed
        // order.
        ROElementConfig e = element;
        e.pass = pass;
        e.stage = stage;
        e.element = k;
        d.elements.push_back(e);
    }
}

// Brackish one-pass design: stages given as vessel counts, 6 elements per vessel.
inline RODesignConfig BrackishDesign(const std::vector<int>& vessels, double permeateFlow, double recovery,
                                     double temperature = 25.0)
{
    RODesignConfig d;
    ROPassConfig p = Pass(1, permeateFlow, recovery, temperature);
    // Set before the pass is copied into the design; a later change to p would not reach d.passes.
    p.stageCount = static_cast<int>(vessels.size());
    d.passes.push_back(p);
    for (std::size_t s = 0; s < vessels.size(); ++s)
        AddStage(d, BrackishElement(), 1, static_cast<int>(s) + 1, vessels[s], 6);
    d.feed = BrackishWater(p.feedFlow, temperature);
    return d;
}

// Two-pass brackish design: pass 1 with 4:2:1 vessels of 6 elements, pass 2 with 2:1.
inline RODesignConfig TwoPassDesign(double temperature = 25.0)
{
    RODesignConfig d = BrackishDesign({4, 2, 1}, 60.0, 0.75, temperature);
    // Pass 2 needs 50 / 0.85 = 58.8 m3/h of feed, which the 60 m3/h of permeate from pass 1
    // covers.
    ROPassConfig p2 = Pass(2, 50.0, 0.85, temperature);
    p2.stageCount = 2;
    p2.betaMax = 1.2;
    d.passes.push_back(p2);
    AddStage(d, BrackishElement(), 2, 1, 2, 6);
    AddStage(d, BrackishElement(), 2, 2, 1, 6);
    return d;
}

} // namespace rofix
