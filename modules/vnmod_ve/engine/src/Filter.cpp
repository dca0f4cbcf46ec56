/*
 * Sizes an ion-exchange vessel: flow and design velocity give the outer diameter, wall,
 * cross-section and actual velocity, and the diameter is corrected when the resin bed would be too
 * high or too low. Free functions do the arithmetic on a configuration and a result; VEFilterData
 * and IEXFilter each hold such a pair and forward to them. Diameters and thicknesses are in
 * millimetres, areas in square metres. VEFilterUnit adds compartments and needs Dimension before
 * CalculateCompartments, which reads the area and diameter stored there.
 */
#include <vneengine/Filter.h>
#include <vneengine/Multistep.h>

#include <algorithm>
#include <cmath>

namespace
{
const double kQuarterPi = std::atan(1.0);
}

// Sizing runs while the stored diameter is 0, so an entered or already sized one is kept. The
// outer diameter, less wall and lining on both sides, then gives area and velocity; if it is still
// 0, as without a design velocity, those two stay as they were.
void DimensionFilter(const IEXFilterConfig& c, IEXFilterResult& r, double Q)
{
    if (r.diameter == 0.0 && Q > 0.0)
    {
        const double vi = c.initialVelocity;
        if (vi > 0.0)
        {
            // Q / vi is the area needed. A flow of 50 at velocity 25 needs 2 m², so di is about
            // 1596; with a wall of 6 and a lining of 3, o is 1614, and a step of 100 makes D 1700.
            const double di = 1000.0 * std::sqrt(Q / vi / kQuarterPi);
            r.wallThickness = c.wallThicknessTable.GetValue(di);
            const double o = di + 2.0 * (r.wallThickness + r.liningThickness);
            const double step = o < c.diameterRoundingLimit ? c.diameterRoundingStep2 : c.diameterRoundingStep;
            double D = CeilToMultiple(o, step);
            // A maximum of 0 means no upper limit. The clamp follows the rounding, so a diameter
            // at a limit need not be a multiple of the step.
            if (c.diameterRange.maximum == 0.0)
                D = std::max(D, c.diameterRange.minimum);
            else
                D = std::min(c.diameterRange.maximum, std::max(D, c.diameterRange.minimum));
            r.diameter = D;
            r.wallThickness = c.wallThicknessTable.GetValue(D);
        }
        r.diameterCalculated = true;
    }
    if (r.diameter > 0.0)
    {
        const double d = (r.diameter - 2.0 * (r.wallThickness + r.liningThickness)) / 1000.0;
        // A diameter not above twice the wall and lining leaves no cross-section.
        r.area = d > 0.0 ? kQuarterPi * d * d : 0.0;
        r.velocity = SafeDivide(Q, r.area);
    }
}

// V in litres over H in millimetres is an area in square metres; the diameter returned is in
// metres. Velocity takes precedence over bed height: 3000 l at 1500 mm give 2 m², where a flow of
// 100 runs at 50, so a vmax of 40 widens the diameter from 1.60 to 1.78. A vmax of 0 sets no
// limit, because SafeDivide returns 0 and std::max keeps d.
double DiameterFromVelocityLimits(double H, double vmin, double vmax, double V, double Q, bool& found)
{
    const double a = H > 0.0 ? V / H : 0.0;
    const double d = std::sqrt(a / kQuarterPi);
    const double v = SafeDivide(Q, kQuarterPi * d * d);
    found = true;
    if (v < vmin)
        return std::min(d, std::sqrt(SafeDivide(Q, vmin) / kQuarterPi));
    if (v > vmax)
        return std::max(d, std::sqrt(SafeDivide(Q, vmax) / kQuarterPi));
    return d;
}

// A bed below the minimum height needs a narrower vessel, so rounding goes down there and up
// otherwise: 1730 with step 100 becomes 1700 or 1800.
void RoundDiameterToStep(IEXFilterResult& r, double h, double Hmin, double t)
{
    const double D = r.diameter;
    if (t == 0.0)
        r.diameter = 0.0;
    else if (h < Hmin)
        r.diameter = std::floor(D / t) * t;
    else
        r.diameter = CeilToMultiple(D, t);
}

DiameterSearch DiameterForBedHeightLimits(const IEXFilterConfig& c, const IEXFilterResult& r, double h, double V,
                                          double Q, bool F)
{
    DiameterSearch s;
    // An entered diameter is left alone unless F asks for the search.
    if ((r.diameterCalculated || F) && (h > c.bedHeightRange.maximum || h < c.bedHeightRange.minimum))
    {
        const double H = h > c.bedHeightRange.maximum ? c.bedHeightRange.maximum : c.bedHeightRange.minimum;
        s.diameter = DiameterFromVelocityLimits(H, c.velocityRange.minimum, c.velocityRange.maximum, V, Q, s.found);
    }
    return s;
}

// On entry hmax holds the bed height before the change, which decides the rounding direction, so
// it must not be overwritten before RoundDiameterToStep. x is the inner diameter in millimetres;
// vmin and vmax are bed volumes, from which the new heights follow.
void ApplyDiameter(const IEXFilterConfig& c, IEXFilterResult& r, double x, double vmin, double vmax, double Q,
                   double& hmin, double& hmax)
{
    const double s = c.wallThicknessTable.GetValue(x);
    r.wallThickness = s;
    r.diameter = x + 2.0 * (s + r.liningThickness);
    const double step = r.diameter < c.diameterRoundingLimit ? c.diameterRoundingStep2 : c.diameterRoundingStep;
    RoundDiameterToStep(r, hmax, c.bedHeightRange.minimum, step);
    const double d = (r.diameter - 2.0 * (s + r.liningThickness)) * 0.001;
    r.area = d > 0.0 ? kQuarterPi * d * d : 0.0;
    r.velocity = SafeDivide(Q, r.area);
    hmin = SafeDivide(vmin, r.area);
    hmax = SafeDivide(vmax, r.area);
}

// Restores the configured diameter first, so a repeated call sizes again, whereas
// IEXFilter::DimensionFilter keeps the diameter of an earlier call.
void VEFilterData::Dimension(double Q)
{
    IEXFilterResult& r = result.filter;
    const IEXFilterConfig& c = config.filter;
    r.filterCount = c.filterCount;
    r.liningThickness = c.liningThickness;
    r.maximumVelocity = c.initialVelocity;
    r.diameter = c.diameter;
    r.wallThickness = c.wallThickness;
    DimensionFilter(c, r, Q);
}

DiameterSearch VEFilterData::DiameterForBedHeightLimits(double h, double V, double Q, bool F) const
{
    return ::DiameterForBedHeightLimits(config.filter, result.filter, h, V, Q, F);
}

void VEFilterData::ApplyDiameter(double x, double vmin, double vmax, double Q, double& hmin, double& hmax)
{
    ::ApplyDiameter(config.filter, result.filter, x, vmin, vmax, Q, hmin, hmax);
}

IEXFilter::IEXFilter(std::shared_ptr<IEXFilterConfig> config, std::shared_ptr<IEXFilterResult> result)
    : m_config(std::move(config)), m_result(std::move(result))
{
}

void IEXFilter::CopyConfigToResult()
{
    m_result->maximumVelocity = m_config->initialVelocity;
    m_result->liningThickness = m_config->liningThickness;
    m_result->diameter = m_config->diameter;
    m_result->wallThickness = m_config->wallThickness;
    m_result->filterCount = m_config->filterCount;
}

void IEXFilter::DimensionFilter(double flow)
{
    ::DimensionFilter(*m_config, *m_result, flow);
}

void IEXFilter::Calculate(double q, double w, const Liquid& liquid)
{
    if (!CompareValues(q, w))
        return;
    DimensionFilter(q);
    for (const auto& c : m_compartmentList)
        c->Calculate(w, q, m_result->area, m_result->velocity, liquid);
}

DiameterSearch IEXFilter::DiameterForBedHeightLimits(double h, double V, double Q, bool F) const
{
    return ::DiameterForBedHeightLimits(*m_config, *m_result, h, V, Q, F);
}

void IEXFilter::ApplyDiameter(double x, double vmin, double vmax, double Q, double& hmin, double& hmax)
{
    ::ApplyDiameter(*m_config, *m_result, x, vmin, vmax, Q, hmin, hmax);
}

bool IEXFilter::EnlargeForBedDepth(double bedDepth, double maxBedDepth)
{
    // A maximum of 0 would scale the area without bound.
    if (!(bedDepth > maxBedDepth) || !(maxBedDepth > 0.0))
        return false;
    const IEXFilterConfig& c = *m_config;
    IEXFilterResult& r = *m_result;
    const double flow = r.velocity * r.area;
    // Bed depth falls as the area grows: a depth of 1800 against a limit of 1500 turns 2 m² into
    // 2.4 m². The flow was saved above because the velocity is worked out again from it.
    r.area = r.area * bedDepth / maxBedDepth;
    const double di = std::sqrt(r.area / kQuarterPi) * 1000.0;
    r.wallThickness = c.wallThicknessTable.GetValue(di);
    const double o = di + 2.0 * (r.wallThickness + r.liningThickness);
    const double step = o < c.diameterRoundingLimit ? c.diameterRoundingStep2 : c.diameterRoundingStep;
    // CeilToMultiple returns 0 for a step of 0, which would lose the diameter.
    const double D = step > 0.0 ? CeilToMultiple(o, step) : o;
    r.diameter = D;
    // The next dimensioning derives area and velocity from the stored diameter; they follow it
    // here already, so that what is shown and reported until then matches the diameter.
    r.wallThickness = c.wallThicknessTable.GetValue(D);
    const double d = (D - 2.0 * (r.wallThickness + r.liningThickness)) / 1000.0;
    if (d > 0.0)
        r.area = kQuarterPi * d * d;
    r.velocity = SafeDivide(flow, r.area);
    return true;
}

VEFilterUnit::VEFilterUnit(const VEFilterConfig& config, bool summedVolumes)
    : m_filter(std::make_shared<IEXFilterConfig>(config.filter), std::make_shared<IEXFilterResult>()),
      m_config(config)
{
    m_filter.CopyConfigToResult();
    m_result.filter.filterCount = config.filter.filterCount;
    for (const auto& input : config.compartments)
        m_compartments.emplace_back(input, summedVolumes);
}

void VEFilterUnit::Dimension(double q)
{
    m_filter.DimensionFilter(q);
    // Replaces the whole filter result, including the sums made by CalculateCompartments, which
    // therefore has to run afterwards.
    m_result.filter = *m_filter.GetResult();
}

void VEFilterUnit::CalculateCompartments(double T, double v)
{
    m_result.compartments.clear();
    m_result.inertVolume = 0.0;
    m_result.filter.maximumPressureLoss = 0.0;
    m_result.filter.cylinderHeight = 0.0;
    const IEXFilterResult& f = *m_filter.GetResult();
    for (auto& c : m_compartments)
    {
        const VECompartmentResult r = c.Calculate(T, v, f.area, f.diameter);
        const double n = c.GetInput().count;
        // Inert volume is totalled over the number of filters, while pressure loss and cylinder
        // height are those of one vessel.
        m_result.inertVolume += m_config.filter.filterCount * n * r.inertVolume;
        m_result.filter.maximumPressureLoss += n * r.pressureDropMax;
        m_result.filter.cylinderHeight += n * r.cylinderHeight;
        m_result.compartments.push_back(r);
    }
}

VEFilterUnitResult VEFilterUnit::CollectResult()
{
    m_result.compartments.clear();
    for (const auto& c : m_compartments)
        m_result.compartments.push_back(c.GetResult());
    // The cross-section as finally sized (an enlargement for the bed height comes after the
    // first dimensioning); pressure loss and cylinder height stay those of the compartments.
    const IEXFilterResult& f = *m_filter.GetResult();
    m_result.filter.diameter = f.diameter;
    m_result.filter.wallThickness = f.wallThickness;
    m_result.filter.area = f.area;
    m_result.filter.velocity = f.velocity;
    return m_result;
}
