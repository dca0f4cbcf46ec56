#pragma once
// Nominal data and limits of one membrane element as the element dialogs and the design driver
// exchange them. Salt rejection and recovery are in percent here.

#include <string>

struct ROElementSpecification
{
    std::string modelName;
    std::string elementType;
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
    double nominalPermeateFlow = 0.0;
    double feedFlowMax = 0.0;
    double concentrateFlowMin = 0.0;
    double concentrateFlowMin1 = 0.0;
    double concentrateFlowMin2 = 0.0;
    double pressureMax = 0.0;
    double tempCoef1A1 = 0.0, tempCoef1B1 = 0.0, tempCoef1A2 = 0.0, tempCoef1B2 = 0.0;
    double tempCoef2A1 = 0.0, tempCoef2B1 = 0.0, tempCoef2A2 = 0.0, tempCoef2B2 = 0.0;
    double saltFactor3 = 0.0;
    double nominalCorrectionFactor = 0.0;
    double saltFactor1C0 = 0.0;
    double pressureDropFactor = 0.0;
    double pressureDropPower = 0.0;
    double temperatureMax = 0.0;
    double feedSpacer = 0.0;
    bool edited = false;
};
