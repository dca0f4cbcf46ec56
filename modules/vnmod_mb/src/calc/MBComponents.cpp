// The resin components of a mixed bed: the cation and anion resin of a new design (sized in two
// stages around the compartment's volume balance), the check of installed resins (run time from
// the installed volume) and the one resin charge of a ready-to-use unit.
#include <vnmod_mb/MBDesign.h>

#include <vncore/IonTable.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
// The silica the standard anion capacity model is evaluated at when the feed carries none: a
// silica end point far above any feed keeps the model in its plain-anion range.
constexpr double kNoSilicaEndPoint = 113.399346;

// A given value of 0 counts as "not typed in", so a typed zero cannot be told from an empty field.
// Both arguments are evaluated before the call: where a model capacity is passed as the fallback,
// the model runs even when the typed value wins.
double Or(double given, double otherwise) { return given != 0.0 ? given : otherwise; }

// ---- steps every resin of the module shares, on the ion-exchange records ------------------------

// The resin's name, type and settings, and the capacities typed by hand, as the result carries them
// from the start.
void CopyResinSettings(const IEXComponentConfig& cfg, IEXComponentResult& res)
{
    res.resinName = cfg.resinName;
    res.resinType = cfg.resinType;
    res.safetyFactor = cfg.safetyFactor;
    res.swelling = cfg.swelling;
    res.pressureDropCoefficient = cfg.pressureDropCoefficient;
    // The typed capacities go into fields of their own because the operating capacities are
    // overwritten during the calculation. A 0 here means that the model supplies the value.
    res.givenCapacity = cfg.initialCapacity;
    res.givenSilicaCapacity = cfg.initialSilicaCapacity;
    res.givenA3Sio2Capacity = cfg.initialA3Sio2Capacity;
}

// The model's capacity over the safety factor; 0 without a positive safety factor.
double ModelCapacityOf(const IEXComponentConfig& cfg, iex::OperatingCapacity& model)
{
    // Written as a negation so that NaN is caught along with zero and negative factors. The safety
    // factor applies to the model alone: callers take a typed capacity as it stands, without
    // dividing it.
    if (!(cfg.safetyFactor > 0.0))
        return 0.0;
    return model.Calculate() / cfg.safetyFactor;
}

double RoundedVolumeOf(const IEXComponentConfig& cfg, double raw) { return CeilToMultiple(raw, cfg.volumeRoundingStep); }

void TotalCapacity(IEXComponentResult& r) { r.ionCapacity = r.volumeTotal * r.operatingCapacity; }

// The volume of the other form by the swelling.
void VolumeRange(const IEXComponentConfig& cfg, IEXComponentResult& r)
{
    // The swelling is a percentage and may have either sign, hence the min and max below. For 100
    // l, a swelling of 20 gives a range of 100 to 120 l, and -10 gives 90 to 100 l.
    const double s = (cfg.swelling / 100.0 + 1.0) * r.volumeTotal;
    r.volumeMin = std::min(r.volumeTotal, s);
    r.volumeMax = std::max(r.volumeTotal, s);
}

// Bed heights over the filter area (l/m2 = mm); guarded: none without an area.
void BedHeights(IEXComponentResult& r, double area, bool guarded)
{
    // On this early return both heights keep the values they had, and the pressure drop calculated
    // next reads the maximum height from the result.
    if (guarded && !(area > 0.0))
        return;
    r.heightMinUndivided = SafeDivide(r.volumeMin, area);
    r.heightMaxUndivided = SafeDivide(r.volumeMax, area);
}

// The bed's pressure drop at the filter velocity (m/h) and the water temperature (degC), plus extra.
void PressureDrop(const IEXComponentConfig& cfg, IEXComponentResult& r, double v, double T, double extra)
{
    // At v = 20 the bracket is 0.9 + 0.066 + 0.016 = 0.982, so f = 19.64. The temperature term
    // below is about 1 at 15 degC and falls as the water gets warmer. The bed height must already
    // be set; 0.001 turns its mm into m.
    const double f = v * (0.9 + 0.0033 * v + 4e-5 * v * v);
    r.pressureDrop = r.heightMaxUndivided * 0.001 * f * (1.364 * std::exp(-0.0207 * T)) * cfg.pressureDropCoefficient +
                     extra;
}

// Silica (mg/l) and TOC (toc) of the throughput per litre of resin; 0 without resin.
void SpecificLoads(IEXComponentResult& r, double throughput, double silicaMgl, double toc)
{
    if (r.volumeTotal > 0.0)
    {
        // mg/l times m3 gives grams, so the result is g per litre of resin: 0.2 mg/l over 500 m3
        // on 1000 l is 0.1 g/l.
        r.silicaSpecificLoad = silicaMgl * throughput / r.volumeTotal;
        r.tocSpecificLoad = toc * throughput / r.volumeTotal;
    }
    else
        r.silicaSpecificLoad = r.tocSpecificLoad = 0.0;
}
} // namespace

double SilicaMeql(const Liquid& liquid) { return liquid.meql.sio2.value; }

double SilicaMgl(const Liquid& liquid) { return IonTable::Instance().MeqlToMgl(SilicaMeql(liquid), "sio2"); }

// ---- shared steps -------------------------------------------------------------------------

MBComponent::MBComponent(std::shared_ptr<MBComponentConfig> c, std::shared_ptr<MBComponentResult> r)
    : m_config(std::move(c)), m_result(std::move(r))
{
    // Construction accepts a missing configuration or result, but the calculation steps
    // dereference both without a test, so both must be there before a stage runs.
    if (m_config && m_result)
        CopyResinSettings(*m_config, *m_result);
}

double MBComponent::ModelCapacity(iex::OperatingCapacity& model) const { return ModelCapacityOf(*m_config, model); }

double MBComponent::RoundedVolume(double raw) const { return RoundedVolumeOf(*m_config, raw); }

void MBComponent::CopyInputToResult()
{
    // Reads m_input, so the input of the current call has to be stored first. An ion load of 5 at
    // a throughput of 200 gives a cycle load of 1000.
    MBComponentResult& r = *m_result;
    r.ionLoad = m_input.ionLoad;
    r.cycleIonLoad = m_input.ionLoad * m_input.wBrutto;
    // Copied again although the constructor did so: the configuration is shared and may have
    // changed since then.
    r.swelling = m_config->swelling;
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

const std::vector<std::string>& MixedBedCapacityParameters()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = {"step/wqws", "step/wqsio2", "stepcomp/rmb", "liquid/so4_gsa",
                                                   "liquid/temp"};
    return names;
}

const std::vector<std::string>& MBComponent::CapacityParameters() const
{
    // A configured list replaces the default one completely; names missing from it are not added
    // from the default.
    return m_config->capacityParameters.empty() ? MixedBedCapacityParameters() : m_config->capacityParameters;
}

std::optional<double> ConfiguredCapacityParameter(const MBComponentConfig& c, const std::string& name)
{
    if (name == "step/wqws")
        return c.wqws;
    if (name == "step/wqsio2")
        return c.wqsio2;
    if (name == "stepcomp/rmb")
        return c.rmb;
    if (name == "stepcomp/reg.temp")
        return c.regTemp;
    if (name == "step/leakage.max")
        return c.leakageMax;
    // An empty result means the name is not a configured setting, which lets the caller go on to
    // the feed values. A setting of 0 is still a value and is passed on as 0.
    return std::nullopt;
}

double MBComponent::CapacityParameter(const std::string& name) const
{
    const MBComponentConfig& c = *m_config;
    if (const std::optional<double> v = ConfiguredCapacityParameter(c, name))
        return *v;
    if (name == "liquid/so4_gsa")
        return m_input.liquid.so4Gsa;
    if (name == "liquid/temp")
        return m_input.liquid.temperature.GetCelsius();
    // An unknown name stops the calculation here, so a model is not evaluated with a parameter
    // silently left unset.
    throw std::invalid_argument("The mixed bed's resin \"" + c.resinName + "\" has no value for the capacity parameter \"" +
                                name + "\".");
}

void MBComponent::SetCapacityParameters()
{
    // Has to run before the model is evaluated, since the feed values among the parameters belong
    // to the current input. If a name is unknown, the exception leaves the parameters before it
    // already set.
    for (const std::string& name : CapacityParameters())
        m_config->capacityModel.SetParameter(name, CapacityParameter(name));
}

void MBComponent::CalculateTotalCapacity() { TotalCapacity(*m_result); }

void MBComponent::CalculateVolumeRange() { VolumeRange(*m_config, *m_result); }

void MBComponent::CalculateBedHeights(bool guarded) { BedHeights(*m_result, m_input.filterArea, guarded); }

void MBComponent::CalculatePressureDrop(double extra)
{
    PressureDrop(*m_config, *m_result, m_input.filterVelocity, m_input.liquid.temperature.GetCelsius(), extra);
}

void MBComponent::CalculateSpecificLoads(double throughput, double silicaMgl)
{
    SpecificLoads(*m_result, throughput, silicaMgl, m_input.liquid.toc);
}

// ---- cation resin (new design) ------------------------------------------------------------

void MBComponent::CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.theoreticalCapacity = Or(c.initialCapacity, ModelCapacity(m_config->capacityModel));
    // volumeTotal still holds the previous pass's value here, so the test below must come before
    // the new volume is stored. With a cycle load of 100, a former volume of 400 and a threshold
    // of 0.5, the bed carries 0.25; nk becomes 0.5 and the raw volume 200. On a first pass with
    // volume 0 the test is skipped.
    double nk = r.theoreticalCapacity;
    // Behind a primary filter the resin only sees the primary's slip: once a bed of the previous
    // pass is loaded below the threshold, it is sized with the threshold capacity instead.
    if (c.primaryCapacityThreshold > 0.0 && r.volumeTotal > 0.0 &&
        r.cycleIonLoad / r.volumeTotal < c.primaryCapacityThreshold)
        nk = c.primaryCapacityThreshold;
    r.volumeTotal = RoundedVolume(SafeDivide(r.cycleIonLoad, nk));
    // Rounding the volume up lowers the load per litre, so the capacity is taken again from the
    // final volume. A load of 1000 at 0.9 needs 1111 l; rounded to 1125 l the resin works at
    // 0.889. A typed capacity is not adjusted.
    r.operatingCapacity = Or(c.initialCapacity, SafeDivide(r.cycleIonLoad, r.volumeTotal));
    CalculateTotalCapacity();
    // The order matters: the heights need the volume range, and the pressure drop needs the
    // maximum height.
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBComponent::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    MBComponentResult& r = *m_result;
    // The volume is not sized again: it is the one in the result, from the first stage or as the
    // compartment changed it since. The capacity follows from spreading the cycle load over it.
    r.operatingCapacity = Or(m_config->initialCapacity, SafeDivide(r.cycleIonLoad, r.volumeTotal));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

// ---- anion resin (new design) -------------------------------------------------------------

double MBSbaComponent::CapacityParameter(const std::string& name) const
{
    // Replaces the configured silica end point even if one is set, because the test comes before
    // the base class lookup.
    if (name == "step/wqsio2" && !(SilicaMeql(m_input.liquid) > 0.0))
        return kNoSilicaEndPoint;
    return MBComponent::CapacityParameter(name);
}

void MBSbaComponent::ScaleCapacityAndFinish()
{
    MBComponentResult& r = *m_result;
    // A load of 300 at a theoretical 0.6 needs 500 l; rounded to 525 l the factor is 1.05 and the
    // capacity 0.571, which is again 300 / 525. Without a positive factor the operating capacity
    // is left as it is.
    if (volumeFactor > 0.0)
        r.operatingCapacity =
            m_config->initialCapacity != 0.0 ? r.theoreticalCapacity : r.theoreticalCapacity / volumeFactor;
    CalculateSpecificLoads(m_input.wBrutto, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBSbaComponent::CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    MBComponentResult& r = *m_result;
    r.theoreticalCapacity = Or(m_config->initialCapacity, ModelCapacity(m_config->capacityModel));
    const double a = SafeDivide(r.cycleIonLoad, r.theoreticalCapacity);
    r.volumeTotal = RoundedVolume(a);
    // The factor records how much rounding enlarged the bed. The test avoids a division by zero
    // when there is no load.
    if (a > 0.0)
        volumeFactor = r.volumeTotal / a;
    ScaleCapacityAndFinish();
}

void MBSbaComponent::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    // The factor of the first stage stands: a volume the compartment raised for the ratio keeps
    // the capacity per litre and adds reserve capacity.
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    // The model is evaluated again for this stage's input, so the theoretical capacity can differ
    // from the first stage while the factor does not.
    m_result->theoreticalCapacity = Or(m_config->initialCapacity, ModelCapacity(m_config->capacityModel));
    ScaleCapacityAndFinish();
}

// ---- anion resin with silica capacity -----------------------------------------------------

void MBSbaComponentSiO2::CalculateCapacities()
{
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.operatingCapacity = Or(c.initialCapacity, ModelCapacity(m_config->capacityModel));
    const double sio2 = SilicaMeql(m_input.liquid);
    // Without silica the capacity is 0 even if one was typed in; the first stage then takes this
    // as no silica volume.
    if (!(sio2 > 0.0))
        r.operatingCapacitySio2 = 0.0;
    else if (c.initialSilicaCapacity != 0.0)
        r.operatingCapacitySio2 = c.initialSilicaCapacity;
    else
    {
        iex::OperatingCapacity& m = m_config->secondCapacityModel;
        m.SetParameter("liquid/temp", m_input.liquid.temperature.GetCelsius());
        m.SetParameter("liquid/sio2", sio2);
        m.SetParameter("step/wqsio2", c.wqsio2);
        m.SetParameter("stepcomp/rmb", c.rmb);
        m.SetParameter("stepcomp/reg.temp", c.regTemp);
        r.operatingCapacitySio2 = ModelCapacity(m);
    }
    // Must be taken before ScaleCapacities, which may replace the operating capacity with an
    // average over the whole bed.
    r.operatingCapacityA3Sio2 = Or(c.initialA3Sio2Capacity, r.operatingCapacity);
}

void MBSbaComponentSiO2::ScaleCapacities()
{
    if (!(volumeFactorSio2 > 0.0))
        return;
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    // This average covers the full anion load on the final volume, while the two partial
    // capacities below are divided by the factor. That division is not repeatable:
    // CalculateCapacities must restore the unscaled values before each call.
    if (c.initialCapacity == 0.0)
        r.operatingCapacity = SafeDivide(m_input.liquid.gsa * m_input.wBrutto, r.volumeTotal);
    if (c.initialA3Sio2Capacity == 0.0)
        r.operatingCapacityA3Sio2 /= volumeFactorSio2;
    if (c.initialSilicaCapacity == 0.0)
        r.operatingCapacitySio2 /= volumeFactorSio2;
}

void MBSbaComponentSiO2::Finish()
{
    CalculateSpecificLoads(m_input.wBrutto, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBSbaComponentSiO2::CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    CalculateCapacities();
    MBComponentResult& r = *m_result;
    const double sio2 = SilicaMeql(m_input.liquid);
    const double w = m_input.wBrutto;
    // The silica is part of a1 + a2 and is subtracted here because it gets its own volume below.
    // With a1 + a2 = 5, silica 0.5, w = 200 and capacities of 0.9 and 0.5, the volumes are 1000 l
    // and 200 l.
    if (r.operatingCapacityA3Sio2 > 0.0)
        r.volA3 = (m_input.liquid.a1 + m_input.liquid.a2 - sio2) * w / r.operatingCapacityA3Sio2;
    if (r.operatingCapacitySio2 > 0.0)
        r.volSio2 = sio2 * w / r.operatingCapacitySio2;
    else
        r.volSio2 = 0.0; // no silica, no silica volume: a value of an earlier feed must not stay
    const double a = r.volA3 + r.volSio2;
    r.volumeTotal = RoundedVolume(a);
    // Average capacity over the unrounded volume, so it stays free of the reserve that rounding
    // adds.
    r.theoreticalCapacity = SafeDivide(m_input.liquid.gsa * w, a);
    // With 1200 l rounded to 1250 l the factor is 1.042, and the capacities 0.9 and 0.5 become
    // 0.864 and 0.48. Dividing the two loads by these gives 1250 l again.
    if (a > 0.0)
        volumeFactorSio2 = r.volumeTotal / a;
    ScaleCapacities();
    Finish();
}

void MBSbaComponentSiO2::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    // The partial volumes, the total volume and the factor remain from the earlier stage; the
    // capacities are renewed and then scaled by that factor.
    CalculateCapacities();
    ScaleCapacities();
    Finish();
}

// ---- check of installed resins ------------------------------------------------------------

void MBCheckCationComponent::CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBCheckComponentResult& r = *m_checkResult;
    const MBComponentConfig& c = *m_config;
    r.operatingCapacity = Or(c.initialCapacity, ModelCapacity(m_config->capacityModel));
    // Installed 1000 l at 0.8 against an ion load of 4 and a flow of 20 last 800 / 80 = 10 h,
    // which is a throughput of 200 m3.
    r.lz = SafeDivide(c.installedVolume * r.operatingCapacity, r.ionLoad * in.qBrutto);
    r.wBrutto = r.lz * in.qBrutto;
    if (c.initialCapacity == 0.0)
        r.operatingCapacity = SafeDivide(r.ionLoad * r.wBrutto, r.volumeTotal);
}

void MBCheckCationComponent::Calculate(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    // The shared steps called below work on m_result, so m_checkResult has to refer to the same
    // object for them to see the volume set here.
    MBCheckComponentResult& r = *m_checkResult;
    r.ionLoad = in.ionLoad;
    r.swelling = m_config->swelling;
    r.volumeTotal = m_config->installedVolume;
    CalculateRunTime(in);
    // Takes the typed or model capacity directly, not the operating capacity, which the run time
    // step may have rewritten.
    r.ionCapacity = Or(m_config->initialCapacity, ModelCapacity(m_config->capacityModel)) * r.volumeTotal;
    CalculateVolumeRange();
    CalculateBedHeights(false);
    // A fixed 3.0 is added to the resin's own pressure drop, as for the checked anion resin and
    // the ready-to-use unit.
    CalculatePressureDrop(3.0);
    // The load of the resin's own run, as for the anion resin: the throughput handed in is the one
    // of the previous check and would make every recalculation differ.
    r.cycleIonLoad = r.wBrutto * in.ionLoad;
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

void MBCheckAnionComponent::CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBCheckComponentResult& r = *m_checkResult;
    r.operatingCapacity = Or(m_config->initialCapacity, ModelCapacity(m_config->capacityModel));
    r.lz = SafeDivide(r.volumeTotal * r.operatingCapacity, r.ionLoad * in.qBrutto);
    r.wBrutto = r.lz * in.qBrutto;
    CalculateSpecificLoads(r.wBrutto, SilicaMgl(in.liquid));
}

void MBCheckAnionComponent::Calculate(const IEXComponent::IEXComponentCalculateInput& in)
{
    SetCalculateInput(in);
    MBCheckComponentResult& r = *m_checkResult;
    r.ionLoad = in.ionLoad;
    r.swelling = m_config->swelling;
    r.volumeTotal = m_config->installedVolume;
    // Needs the ion load and volume set above, and supplies the throughput and operating capacity
    // used in the next two lines.
    CalculateRunTime(in);
    r.cycleIonLoad = r.wBrutto * in.ionLoad;
    r.ionCapacity = r.volumeTotal * r.operatingCapacity;
    CalculateVolumeRange();
    CalculateBedHeights(false);
    CalculatePressureDrop(3.0);
    // The anion resin is named in the results as the cation resin is: the costs price it by name.
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

void MBCheckAnionComponentSio2::CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBCheckComponentResult& r = *m_checkResult;
    const MBComponentConfig& c = *m_config;
    const double A = in.liquid.a1 + in.liquid.a2;
    const double sio2 = SilicaMeql(in.liquid);
    r.operatingCapacity = SafeDivide(A * in.wBrutto, r.volumeTotal);
    double d = 0.0;
    if (sio2 > 0.0)
    {
        if (c.initialSilicaCapacity != 0.0)
            r.operatingCapacitySio2 = c.initialSilicaCapacity;
        else
        {
            iex::OperatingCapacity& m = m_config->secondCapacityModel;
            m.SetParameter("liquid/temp", in.liquid.temperature.GetCelsius());
            m.SetParameter("liquid/sio2", sio2);
            r.operatingCapacitySio2 = ModelCapacity(m);
        }
        // Litres of resin that silica uses up per hour: 0.5 at a flow of 20 and a capacity of 0.5
        // takes 20 l/h.
        d = SafeDivide(sio2 * in.qBrutto, r.operatingCapacitySio2);
    }
    else
        r.operatingCapacitySio2 = 0.0;
    // Falls back in steps: the typed capacity for this part, then the typed general capacity, then
    // the model.
    r.operatingCapacityA3Sio2 =
        Or(c.initialA3Sio2Capacity, Or(c.initialCapacity, ModelCapacity(m_config->capacityModel)));
    const double cOther = SafeDivide((A - sio2) * in.qBrutto, r.operatingCapacityA3Sio2);
    // Both uses draw on the same bed, so their hourly volumes add up. With 20 l/h for silica and
    // 4.5 * 20 / 0.9 = 100 l/h for the rest, 1200 l last 10 h. If neither uses resin, the run time
    // is 0.
    r.lz = (cOther != 0.0 || d != 0.0) ? SafeDivide(r.volumeTotal, cOther + d) : 0.0;
    r.wBrutto = r.lz * in.qBrutto;
    // Reported as an average over both parts: 5 * 200 / 1200 = 0.833 in that example.
    r.operatingCapacity = Or(c.initialCapacity, SafeDivide(A * r.wBrutto, r.volumeTotal));
    CalculateSpecificLoads(r.wBrutto, SilicaMgl(in.liquid));
}

// ---- ready-to-use unit ----------------------------------------------------------------------

RTUMBComponent::RTUMBComponent(std::shared_ptr<RTUMBComponentConfig> c, std::shared_ptr<RTUMBComponentResult> r)
    : m_config(std::move(c)), m_result(std::move(r))
{
    if (m_config && m_result)
        CopyResinSettings(*m_config, *m_result);
}

void RTUMBComponent::Calculate(const IEXComponent::IEXComponentCalculateInput& in)
{
    RTUMBComponentResult& r = *m_result;
    RTUMBComponentConfig& c = *m_config;
    r.ionLoad = in.ionLoad;
    r.cycleIonLoad = in.wBrutto * in.ionLoad;
    // A provisional value for sizing the charge; it is replaced once the volume is rounded. A load
    // of 100 at 1.1 needs 90.9 l; at 95 l the capacity becomes 1.053.
    r.operatingCapacity = Or(c.initialCapacity, ModelCapacityOf(c, c.capacityModel));
    r.volumeTotal = RoundedVolumeOf(c, SafeDivide(r.cycleIonLoad, r.operatingCapacity));
    r.operatingCapacity = Or(c.initialCapacity, SafeDivide(r.cycleIonLoad, r.volumeTotal));
    // Comes after the capacity was adjusted to the rounded volume, so the fallback carries the
    // adjusted value.
    r.operatingCapacityA3Sio2 = Or(c.initialA3Sio2Capacity, r.operatingCapacity);
    SpecificLoads(r, in.wBrutto, SilicaMgl(in.liquid), in.liquid.toc);
    TotalCapacity(r);
    VolumeRange(c, r);
    // Unguarded: the heights are written even without a filter area, with whatever SafeDivide
    // returns for it.
    BedHeights(r, in.filterArea, false);
    PressureDrop(c, r, in.filterVelocity, in.liquid.temperature.GetCelsius(), 3.0);
    r.swelling = c.swelling;
    r.resinName = c.resinName;
    r.resinType = c.resinType;
}
