#pragma once
// Dosing of an alkalizing agent (a weak base) into a water: the dose for a target pH or
// conductivity, or the pH and conductivity of a given dose, with the pH at three temperatures.
// Used by the water-analysis panels and by the polisher's feed preparation.

#include <vncore/Ions.h>

#include <string>

class Alkalizer
{
public:
    struct Input
    {
        int calculationType = 0; // 1 target pH, 2 target conductivity, 3 given dose
        std::string doseIonId;
        std::string agentIonId;
        double dose = 0.0;
        double targetPh = 0.0;
        double targetConductivity = 0.0;
        double phTemperature = 0.0;        // K
        double referenceTemperature = 0.0; // K
        double plantTemperature = 0.0;     // K
        double kb = 0.0;
        Ions ions;
        bool balanceIons = false;
        bool balanceIncludesWaterIons = false;
        double cationSum = 0.0;
        double ionBalance = 0.0;
        double ammonium = 0.0;
        double phMax = 0.0;
        double phMin = 0.0;
    };

    struct Output
    {
        double dose = 0.0;
        double doseMeql = 0.0;
        double ionizedMgl = 0.0;
        double ionizedMeql = 0.0;
        double agentMgl = 0.0;
        double agentMeql = 0.0;
        double hydroxideMgl = 0.0;
        double hydroxideMeql = 0.0;
        double ph = 0.0;
        double phReference = 0.0;
        double phPlant = 0.0;
        double conductivity = 0.0;
        double balanceIonMgl = 0.0;
        double balanceIonConductivity = 0.0;
    };

    Output Calculate(const Input& input);
    void EvaluateAtPh(double ph, double& dose, double& conductivity, double& phUsed);

    // Ion product of water (pKw) at a temperature in K and a salinity in g/l.
    static double PKw(double temperatureKelvin, double salinity);

private:
    double Salinity();
    void BalanceIons(double agentMeql, double h, double oh);
    double CalculateConductivity(double h, double oh, double agentMeql);
    void EvaluateAtDose(double dose);
    void CalculateForTargetPh();
    void CalculateForTargetConductivity();

    Output m_out;
    Input m_in;
};
