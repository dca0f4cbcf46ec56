// The resin components of a mixed bed: the cation and anion resin of a new design (sized in two
// stages around the compartment's volume balance), the check of installed resins (run time from
// the installed volume) and the one resin charge of a ready-to-use unit.
#include <vnmod_mb/MBDesign.h>

#include <vncore/IonTable.h>

#include <algorithm>
#include <cmath>

namespace
{
// The silica the standard anion capacity model is evaluated at when the feed carries none: a
// silica end point far above any feed keeps the model in its plain-anion range.
constexpr double kNoSilicaEndPoint = 113.399346;

double Or(double given, double otherwise) { return given != 0.0 ? given : otherwise; }
} // namespace

double SilicaMeql(const Liquid& liquid) { return liquid.meql.sio2.value; }

double SilicaMgl(const Liquid& liquid) { return IonTable::Instance().MeqlToMgl(SilicaMeql(liquid), "sio2"); }

// ---- shared steps -------------------------------------------------------------------------

double MBComponent::ModelCapacity(iex::OperatingCapacity& model) const
{
    if (!(m_config->sf > 0.0))
        return 0.0;
    return model.Calculate() / m_config->sf;
}

void MBComponent::CopyInputToResult()
{
    MBComponentResult& r = *m_result;
    r.ia = m_input.ionLoad;
    r.il = m_input.ionLoad * m_input.wBrutto;
    r.sr = m_config->sr;
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

void MBComponent::SetCapacityParameters()
{
    iex::OperatingCapacity& m = m_config->operatingCapacity;
    m.SetParameter("step/wqws", m_config->wqws);
    m.SetParameter("step/wqsio2", m_config->wqsio2);
    m.SetParameter("stepcomp/rmb", m_config->rmb);
    m.SetParameter("liquid/so4_gsa", m_input.liquid.so4Gsa);
    m.SetParameter("liquid/temp", m_input.liquid.temperature.GetCelsius());
}

void MBComponent::CalculateTotalCapacity() { m_result->ik = m_result->vol * m_result->nk; }

void MBComponent::CalculateVolumeRange()
{
    MBComponentResult& r = *m_result;
    const double s = (m_config->sr / 100.0 + 1.0) * r.vol;
    r.volMin = std::min(r.vol, s);
    r.volMax = std::max(r.vol, s);
}

void MBComponent::CalculateBedHeights(bool guarded)
{
    const double A = m_input.filterArea;
    if (guarded && !(A > 0.0))
        return;
    m_result->shMin = SafeDivide(m_result->volMin, A);
    m_result->shMax = SafeDivide(m_result->volMax, A);
}

void MBComponent::CalculatePressureDrop(double extra)
{
    const double v = m_input.filterVelocity;
    const double T = m_input.liquid.temperature.GetCelsius();
    const double f = v * (0.9 + 0.0033 * v + 4e-5 * v * v);
    m_result->dp = m_result->shMax * 0.001 * f * (1.364 * std::exp(-0.0207 * T)) * m_config->dpCoef + extra;
}

void MBComponent::CalculateSpecificLoads(double throughput, double silicaMgl)
{
    MBComponentResult& r = *m_result;
    if (r.vol > 0.0)
    {
        r.sio2Spec = silicaMgl * throughput / r.vol;
        r.tocSpec = m_input.liquid.toc * throughput / r.vol;
    }
    else
        r.sio2Spec = r.tocSpec = 0.0;
}

// ---- cation resin (new design) ------------------------------------------------------------

void MBComponent::CalculateFirstStage(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.nkTheoretical = Or(c.nkInit, ModelCapacity(m_config->operatingCapacity));
    double nk = r.nkTheoretical;
    // Behind a primary filter the resin only sees the primary's slip: once a bed of the previous
    // pass is loaded below the threshold, it is sized with the threshold capacity instead.
    if (c.primaryCapacityThreshold > 0.0 && r.vol > 0.0 && r.il / r.vol < c.primaryCapacityThreshold)
        nk = c.primaryCapacityThreshold;
    r.vol = RoundedVolume(SafeDivide(r.il, nk));
    r.nk = Or(c.nkInit, SafeDivide(r.il, r.vol));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBComponent::CalculateSecondStage(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    MBComponentResult& r = *m_result;
    r.nk = Or(m_config->nkInit, SafeDivide(r.il, r.vol));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

// ---- anion resin (new design) -------------------------------------------------------------

void MBSbaComponent::SetCapacityParameters()
{
    MBComponent::SetCapacityParameters();
    if (!(SilicaMeql(m_input.liquid) > 0.0))
        m_config->operatingCapacity.SetParameter("step/wqsio2", kNoSilicaEndPoint);
}

void MBSbaComponent::ScaleCapacityAndFinish()
{
    MBComponentResult& r = *m_result;
    if (volumeFactor > 0.0)
        r.nk = m_config->nkInit != 0.0 ? r.nkTheoretical : r.nkTheoretical / volumeFactor;
    CalculateSpecificLoads(m_input.wBrutto, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBSbaComponent::CalculateFirstStage(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    MBComponentResult& r = *m_result;
    r.nkTheoretical = Or(m_config->nkInit, ModelCapacity(m_config->operatingCapacity));
    const double a = SafeDivide(r.il, r.nkTheoretical);
    r.vol = RoundedVolume(a);
    if (a > 0.0)
        volumeFactor = r.vol / a;
    ScaleCapacityAndFinish();
}

void MBSbaComponent::CalculateSecondStage(const MbComponentCalculateInput& in)
{
    // The factor of the first stage stands: a volume the compartment raised for the ratio keeps
    // the capacity per litre and adds reserve capacity.
    SetCalculateInput(in);
    CopyInputToResult();
    SetCapacityParameters();
    m_result->nkTheoretical = Or(m_config->nkInit, ModelCapacity(m_config->operatingCapacity));
    ScaleCapacityAndFinish();
}

// ---- anion resin with silica capacity -----------------------------------------------------

void MBSbaComponentSiO2::CalculateCapacities()
{
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.nk = Or(c.nkInit, ModelCapacity(m_config->operatingCapacity));
    const double sio2 = SilicaMeql(m_input.liquid);
    if (!(sio2 > 0.0))
        r.nkSio2 = 0.0;
    else if (c.nkSio2Init != 0.0)
        r.nkSio2 = c.nkSio2Init;
    else
    {
        iex::OperatingCapacity& m = m_config->operatingCapacitySio2;
        m.SetParameter("liquid/temp", m_input.liquid.temperature.GetCelsius());
        m.SetParameter("liquid/sio2", sio2);
        m.SetParameter("step/wqsio2", c.wqsio2);
        m.SetParameter("stepcomp/rmb", c.rmb);
        m.SetParameter("stepcomp/reg.temp", c.regTemp);
        r.nkSio2 = ModelCapacity(m);
    }
    r.nkA3Sio2 = Or(c.nkA3Sio2Init, r.nk);
}

void MBSbaComponentSiO2::ScaleCapacities()
{
    if (!(volumeFactorSio2 > 0.0))
        return;
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    if (c.nkInit == 0.0)
        r.nk = SafeDivide(m_input.liquid.gsa * m_input.wBrutto, r.vol);
    if (c.nkA3Sio2Init == 0.0)
        r.nkA3Sio2 /= volumeFactorSio2;
    if (c.nkSio2Init == 0.0)
        r.nkSio2 /= volumeFactorSio2;
}

void MBSbaComponentSiO2::Finish()
{
    CalculateSpecificLoads(m_input.wBrutto, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void MBSbaComponentSiO2::CalculateFirstStage(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    CalculateCapacities();
    MBComponentResult& r = *m_result;
    const double sio2 = SilicaMeql(m_input.liquid);
    const double w = m_input.wBrutto;
    if (r.nkA3Sio2 > 0.0)
        r.volA3 = (m_input.liquid.a1 + m_input.liquid.a2 - sio2) * w / r.nkA3Sio2;
    if (r.nkSio2 > 0.0)
        r.volSio2 = sio2 * w / r.nkSio2;
    else
        r.volSio2 = 0.0; // no silica, no silica volume: a value of an earlier feed must not stay
    const double a = r.volA3 + r.volSio2;
    r.vol = RoundedVolume(a);
    r.nkTheoretical = SafeDivide(m_input.liquid.gsa * w, a);
    if (a > 0.0)
        volumeFactorSio2 = r.vol / a;
    ScaleCapacities();
    Finish();
}

void MBSbaComponentSiO2::CalculateSecondStage(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    CopyInputToResult();
    CalculateCapacities();
    ScaleCapacities();
    Finish();
}

// ---- check of installed resins ------------------------------------------------------------

void MBCheckCationComponent::CalculateRunTime(const MbComponentCalculateInput& in)
{
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.nk = Or(c.nkInit, ModelCapacity(m_config->operatingCapacity));
    r.lz = SafeDivide(c.vol * r.nk, r.ia * in.qBrutto);
    r.wBrutto = r.lz * in.qBrutto;
    if (c.nkInit == 0.0)
        r.nk = SafeDivide(r.ia * r.wBrutto, r.vol);
}

void MBCheckCationComponent::Calculate(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    MBComponentResult& r = *m_result;
    r.ia = in.ionLoad;
    r.sr = m_config->sr;
    r.vol = m_config->vol;
    CalculateRunTime(in);
    r.ik = Or(m_config->nkInit, ModelCapacity(m_config->operatingCapacity)) * r.vol;
    CalculateVolumeRange();
    CalculateBedHeights(false);
    CalculatePressureDrop(3.0);
    // The load of the resin's own run, as for the anion resin: the throughput handed in is the one
    // of the previous check and would make every recalculation differ.
    r.il = r.wBrutto * in.ionLoad;
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

void MBCheckAnionComponent::CalculateRunTime(const MbComponentCalculateInput& in)
{
    MBComponentResult& r = *m_result;
    r.nk = Or(m_config->nkInit, ModelCapacity(m_config->operatingCapacity));
    r.lz = SafeDivide(r.vol * r.nk, r.ia * in.qBrutto);
    r.wBrutto = r.lz * in.qBrutto;
    CalculateSpecificLoads(r.wBrutto, SilicaMgl(in.liquid));
}

void MBCheckAnionComponent::Calculate(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    MBComponentResult& r = *m_result;
    r.ia = in.ionLoad;
    r.sr = m_config->sr;
    r.vol = m_config->vol;
    CalculateRunTime(in);
    r.il = r.wBrutto * in.ionLoad;
    r.ik = r.vol * r.nk;
    CalculateVolumeRange();
    CalculateBedHeights(false);
    CalculatePressureDrop(3.0);
    // The anion resin is named in the results as the cation resin is: the costs price it by name.
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
}

void MBCheckAnionComponentSio2::CalculateRunTime(const MbComponentCalculateInput& in)
{
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    const double A = in.liquid.a1 + in.liquid.a2;
    const double sio2 = SilicaMeql(in.liquid);
    r.nk = SafeDivide(A * in.wBrutto, r.vol);
    double d = 0.0;
    if (sio2 > 0.0)
    {
        if (c.nkSio2Init != 0.0)
            r.nkSio2 = c.nkSio2Init;
        else
        {
            iex::OperatingCapacity& m = m_config->operatingCapacitySio2;
            m.SetParameter("liquid/temp", in.liquid.temperature.GetCelsius());
            m.SetParameter("liquid/sio2", sio2);
            r.nkSio2 = ModelCapacity(m);
        }
        d = SafeDivide(sio2 * in.qBrutto, r.nkSio2);
    }
    else
        r.nkSio2 = 0.0;
    r.nkA3Sio2 = Or(c.nkA3Sio2Init, Or(c.nkInit, ModelCapacity(m_config->operatingCapacity)));
    const double cOther = SafeDivide((A - sio2) * in.qBrutto, r.nkA3Sio2);
    r.lz = (cOther != 0.0 || d != 0.0) ? SafeDivide(r.vol, cOther + d) : 0.0;
    r.wBrutto = r.lz * in.qBrutto;
    r.nk = Or(c.nkInit, SafeDivide(A * r.wBrutto, r.vol));
    CalculateSpecificLoads(r.wBrutto, SilicaMgl(in.liquid));
}

// ---- ready-to-use unit ----------------------------------------------------------------------

void RTUMBComponent::Calculate(const MbComponentCalculateInput& in)
{
    SetCalculateInput(in);
    MBComponentResult& r = *m_result;
    const MBComponentConfig& c = *m_config;
    r.ia = in.ionLoad;
    r.il = in.wBrutto * in.ionLoad;
    r.nk = Or(c.nkInit, ModelCapacity(m_config->operatingCapacity));
    r.vol = RoundedVolume(SafeDivide(r.il, r.nk));
    r.nk = Or(c.nkInit, SafeDivide(r.il, r.vol));
    r.nkA3Sio2 = Or(c.nkA3Sio2Init, r.nk);
    CalculateSpecificLoads(in.wBrutto, SilicaMgl(in.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(false);
    CalculatePressureDrop(3.0);
    r.sr = c.sr;
    r.resinName = c.resinName;
    r.resinType = c.resinType;
}
