#include <vnmod_ro/ROProject.h>

// Element data of one position: from the master data of its model while the position is still
// initial, from its own details afterwards.

void ROProject::LoadElementDataFromMasterData(ROElementConfig& r)
{
    const std::string& model = r.elementType;
    const auto setting = [&](const char* key) { return SettingDouble(key, "-", model); };
    r.elementKind = SettingText("element.type", "-", model);
    r.seawater = r.elementKind == "SEAWATER";
    r.waterType = GetText("pass/water.type", r.pass);
    r.elementSize = setting("element.size");
    r.nominalArea = setting("nom.membrane.area");
    r.comment = SettingText("element.comment", "-", model);
    r.nominalSaltRejection = setting("nom.salt.rejection") / 100.0;
    r.nominalFeedPressure = setting("nom.pressure.feed");
    r.nominalFeedSalinity = setting("nom.salinity.feed");
    r.nominalRecovery = setting("nom.recovery.rate") / 100.0;
    r.nominalTemperature = setting("nom.temperature");
    r.tempCoef1 = setting("temp.coef1");
    r.tempCoef2 = setting("temp.coef2");
    r.nominalPh = setting("nom.ph");
    r.nominalPermeateFlow = setting("nom.flow.perm");
    r.feedFlowMax = SettingDouble("flow.feed.max", r.waterType, model);
    r.concentrateFlowMin = SettingDouble("flow.conc.min", r.waterType, model);
    r.concentrateFlowMin1 = setting("flow.conc.min.1");
    r.concentrateFlowMin2 = setting("flow.conc.min.2");
    r.pressureMax = setting("pressure.max");
    r.temperatureMax = setting("temperature.max");
    r.waterTempA1 = setting("temp.coef1.a1");
    r.waterTempB1 = setting("temp.coef1.b1");
    r.waterTempA2 = setting("temp.coef1.a2");
    r.waterTempB2 = setting("temp.coef1.b2");
    r.saltTempA1 = setting("temp.coef2.a1");
    r.saltTempB1 = setting("temp.coef2.b1");
    r.saltTempA2 = setting("temp.coef2.a2");
    r.saltTempB2 = setting("temp.coef2.b2");
    r.saltFactor3 = setting("salt.factor.3");
    r.nominalCorrectionFactor = setting("nom.corr.factor");
    r.saltFactor1C0 = setting("salt.factor.1.c0");
    r.pressureDropFactor = setting("dp.factor");
    r.pressureDropPower = setting("dp.power");
    r.feedSpacer = setting("feed.spacer");
    if (r.pass > 1)
        r.saltFactor3 = 1.0;
}

void ROProject::LoadElementDataFromDetails(ROElementConfig& r)
{
    const auto value = [&](const char* name) { return GetDouble(name, r.pass, r.stage, r.element); };
    r.elementKind = GetText("element/type", r.pass, r.stage, r.element);
    r.seawater = r.elementKind == "SEAWATER";
    r.elementSize = value("element/element.size");
    r.nominalArea = value("element/nom.membrane.area");
    r.membraneAge = value("element/membrane.age");
    r.nominalSaltRejection = value("element/nom.salt.rejection") / 100.0;
    r.nominalFeedPressure = value("element/nom.pressure.feed");
    r.nominalFeedSalinity = value("element/nom.salinity.feed");
    r.nominalRecovery = value("element/nom.recovery.rate") / 100.0;
    r.nominalTemperature = value("element/nom.temperature");
    r.tempCoef1 = value("element/temp.coef1");
    r.tempCoef2 = value("element/temp.coef2");
    r.nominalPh = value("element/nom.ph");
    r.nominalPermeateFlow = value("element/nom.flow.perm");
    r.feedFlowMax = value("element/flow.feed.max");
    r.concentrateFlowMin = value("element/flow.conc.min");
    r.concentrateFlowMin1 = value("element/flow.conc.min.1");
    r.concentrateFlowMin2 = value("element/flow.conc.min.2");
    r.pressureMax = value("element/pressure.max");
    r.temperatureMax = value("element/temperature.max");
    r.waterTempA1 = value("element/temp.coef1.a1");
    r.waterTempB1 = value("element/temp.coef1.b1");
    r.waterTempA2 = value("element/temp.coef1.a2");
    r.waterTempB2 = value("element/temp.coef1.b2");
    r.saltTempA1 = value("element/temp.coef2.a1");
    r.saltTempB1 = value("element/temp.coef2.b1");
    r.saltTempA2 = value("element/temp.coef2.a2");
    r.saltTempB2 = value("element/temp.coef2.b2");
    r.saltFactor3 = value("element/salt.factor.3");
    r.nominalCorrectionFactor = value("element/nom.corr.factor");
    r.saltFactor1C0 = value("element/salt.factor.1.c0");
    r.pressureDropFactor = value("element/dp.factor");
    r.pressureDropPower = value("element/dp.power");
    r.feedSpacer = value("element/feed.spacer");
    r.edited = GetBool("element/edited", r.pass, r.stage, r.element);
}

void ROProject::ConvertToElementSpecification(ROElementSpecification& s, const ROElementConfig& r)
{
    s.modelName = r.elementType;
    s.elementType = r.elementKind;
    s.membraneAge = r.membraneAge;
    s.comment = r.comment;
    s.elementSize = r.elementSize;
    s.seawater = r.seawater;
    s.nominalArea = r.nominalArea;
    s.nominalSaltRejection = r.nominalSaltRejection * 100.0;
    s.nominalFeedPressure = r.nominalFeedPressure;
    s.nominalFeedSalinity = r.nominalFeedSalinity;
    s.nominalRecovery = r.nominalRecovery * 100.0;
    s.nominalTemperature = r.nominalTemperature;
    s.tempCoef1 = r.tempCoef1;
    s.tempCoef2 = r.tempCoef2;
    s.nominalPh = r.nominalPh;
    s.nominalPermeateFlow = r.nominalPermeateFlow;
    s.feedFlowMax = r.feedFlowMax;
    s.concentrateFlowMin = r.concentrateFlowMin;
    s.concentrateFlowMin1 = r.concentrateFlowMin1;
    s.concentrateFlowMin2 = r.concentrateFlowMin2;
    s.pressureMax = r.pressureMax;
    s.tempCoef1A1 = r.waterTempA1;
    s.tempCoef1B1 = r.waterTempB1;
    s.tempCoef1A2 = r.waterTempA2;
    s.tempCoef1B2 = r.waterTempB2;
    s.tempCoef2A1 = r.saltTempA1;
    s.tempCoef2B1 = r.saltTempB1;
    s.tempCoef2A2 = r.saltTempA2;
    s.tempCoef2B2 = r.saltTempB2;
    s.saltFactor3 = r.saltFactor3;
    s.nominalCorrectionFactor = r.nominalCorrectionFactor;
    s.saltFactor1C0 = r.saltFactor1C0;
    s.pressureDropFactor = r.pressureDropFactor;
    s.pressureDropPower = r.pressureDropPower;
    s.temperatureMax = r.temperatureMax;
    s.feedSpacer = r.feedSpacer;
    s.edited = r.edited;
}

namespace {
ROElementConfig EmptyRecord(const std::string& model, long pass, long stage, long position)
{
    ROElementConfig record;
    record.elementType = model;
    record.pass = static_cast<int32_t>(pass);
    record.stage = static_cast<int32_t>(stage);
    record.element = static_cast<int32_t>(position);
    return record;
}
} // namespace

void ROProject::GetElementSpecification(ROElementSpecification& elementSpec, long pass, long stage, long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    if (GetBool("element/initial", static_cast<int>(pass), static_cast<int>(stage), static_cast<int>(position)))
        LoadElementDataFromMasterData(record);
    else
        LoadElementDataFromDetails(record);
    ConvertToElementSpecification(elementSpec, record);
}

void ROProject::GetElementSpecificationFromDetails(ROElementSpecification& elementSpec, long pass, long stage,
                                                   long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    LoadElementDataFromDetails(record);
    ConvertToElementSpecification(elementSpec, record);
}

void ROProject::GetElementSpecificationFromMasterData(ROElementSpecification& elementSpec, long pass, long stage,
                                                      long position)
{
    ROElementConfig record = EmptyRecord(elementSpec.modelName, pass, stage, position);
    LoadElementDataFromMasterData(record);
    ConvertToElementSpecification(elementSpec, record);
}
