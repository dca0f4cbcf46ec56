#pragma once
// Pressure vessels of a demineralization step: diameter from flow and velocity, rounded and
// bounded, and resized when a resin bed leaves its bed-height limits. Diameters in mm (the
// diameter search works in m), areas in m2, velocities in m/h, flows in m3/h.

#include <memory>
#include <utility>
#include <vector>

#include <vneengine/Components.h>
#include <vneengine/IEXHelpers.h>

class IEXCompartment;

struct Range
{
    double maximum = 0.0, minimum = 0.0;
};

// The filter records are the bases of the modules' own filter records: held and released through
// a base pointer and reached again by a checked downcast.
struct IEXFilterConfig
{
    IEXFilterConfig() = default;
    IEXFilterConfig(const IEXFilterConfig&) = default;
    IEXFilterConfig(IEXFilterConfig&&) = default;
    IEXFilterConfig& operator=(const IEXFilterConfig&) = default;
    IEXFilterConfig& operator=(IEXFilterConfig&&) = default;
    virtual ~IEXFilterConfig() = default;
    double initialVelocity = 0.0;
    double liningThickness = 0.0;
    double diameterRoundingLimit = 0.0;
    double diameterRoundingStep = 0.0;
    double diameterRoundingStep2 = 0.0;
    double diameter = 0.0;
    double wallThickness = 0.0;
    // Whether an inert layer lies under the resin, and how many compartments the filter holds: the
    // modules that build a filter of several compartments set them; the demineralization builders
    // leave false and 0.
    bool useInert = false;
    int compartmentCount = 0;
    LookupTable wallThicknessTable;
    Range diameterRange;
    Range bedHeightRange;   // for the diameter calculation
    Range velocityRange;    // for the diameter calculation
    Range processVelocity;  // of the project's process
    int filterCount = 0;
};

struct IEXFilterResult
{
    IEXFilterResult() = default;
    IEXFilterResult(const IEXFilterResult&) = default;
    IEXFilterResult(IEXFilterResult&&) = default;
    IEXFilterResult& operator=(const IEXFilterResult&) = default;
    IEXFilterResult& operator=(IEXFilterResult&&) = default;
    virtual ~IEXFilterResult() = default;
    double maximumVelocity = 0.0;
    double velocity = 0.0;
    double diameter = 0.0;
    double wallThickness = 0.0;
    double liningThickness = 0.0;
    double area = 0.0;
    double maximumPressureLoss = 0.0;
    double cylinderHeight = 0.0;
    // Resin volume (l) and contact time (min) of the filter, written by modules that sum their
    // compartments themselves; 0 in the demineralization.
    double resinVolume = 0.0, contactTime = 0.0, value11 = 0.0;
    int filterCount = 0;
    bool diameterCalculated = false;
};

struct VEFilterConfig
{
    std::vector<VECompartmentInput> compartments;
    IEXFilterConfig filter;
};

struct VEFilterUnitResult
{
    double inertVolume = 0.0;
    IEXFilterResult filter;
    std::vector<VECompartmentResult> compartments;
};

struct DiameterSearch
{
    bool found = false;
    double diameter = 0.0; // m
};

// Dimensions the result for the flow per filter (steps after copying the configuration).
void DimensionFilter(const IEXFilterConfig& config, IEXFilterResult& result, double flow);
double DiameterFromVelocityLimits(double referenceHeight, double vmin, double vmax, double volume, double flow,
                                  bool& found);
void RoundDiameterToStep(IEXFilterResult& result, double entryBedHeight, double minimumBedHeight, double step);
DiameterSearch DiameterForBedHeightLimits(const IEXFilterConfig& config, const IEXFilterResult& result, double h,
                                          double volume, double flow, bool force);
void ApplyDiameter(const IEXFilterConfig& config, IEXFilterResult& result, double x, double vmin, double vmax,
                   double flow, double& hmin, double& hmax);

struct VEFilterData
{
    VEFilterConfig config;
    VEFilterUnitResult result;
    void Dimension(double flow);
    DiameterSearch DiameterForBedHeightLimits(double h, double volume, double flow, bool force) const;
    void ApplyDiameter(double x, double vmin, double vmax, double flow, double& hmin, double& hmax);
};

// The filter calculation object; copies share configuration and result.
class IEXFilter
{
public:
    IEXFilter(std::shared_ptr<IEXFilterConfig> config, std::shared_ptr<IEXFilterResult> result);
    virtual ~IEXFilter() = default;
    // The shared records. A module's filter may answer them only where they are of its own
    // record types (null otherwise); the base's own operations use the records directly.
    virtual std::shared_ptr<IEXFilterResult> GetResult() const { return m_result; }
    virtual std::shared_ptr<IEXFilterConfig> GetConfig() const { return m_config; }
    void CopyConfigToResult();
    virtual void DimensionFilter(double flow);
    // At the gross flow q (m3/h) and gross throughput w (m3), when CompareValues admits them: the
    // filter is dimensioned for q, then each compartment runs with w, q, the filter's area and
    // velocity and the liquid.
    virtual void Calculate(double q, double w, const Liquid& liquid);
    // Whether the filter is dimensioned and its compartments run at the gross flow q (m3/h) and
    // the gross throughput w (m3): both must be given.
    virtual bool CompareValues(double q, double w) const { return q != 0.0 && w != 0.0; }
    DiameterSearch DiameterForBedHeightLimits(double h, double volume, double flow, bool force) const;
    void ApplyDiameter(double x, double vmin, double vmax, double flow, double& hmin, double& hmax);
    // Widens the filter so that a bed of depth bedDepth would stand maxBedDepth deep: the area
    // grows by bedDepth / maxBedDepth, the diameter is derived from it and rounded up, and wall,
    // area and velocity follow the rounded diameter. False, and nothing changed, when the bed is
    // not deeper than the maximum (or the maximum is not above 0).
    bool EnlargeForBedDepth(double bedDepth, double maxBedDepth);
    // Its compartments in order, for a design that runs the plain filter (a family's filter holds
    // its compartments as its own kind instead).
    void AddCompartment(std::shared_ptr<IEXCompartment> compartment) { m_compartmentList.push_back(std::move(compartment)); }
    std::size_t GetCompartmentCount() const { return m_compartmentList.size(); }
    // Compartment n (1-based; std::out_of_range past the last).
    IEXCompartment& GetCompartment(std::size_t n) { return *m_compartmentList.at(n - 1); }

private:
    std::shared_ptr<IEXFilterConfig> m_config;
    std::shared_ptr<IEXFilterResult> m_result;
    std::vector<std::shared_ptr<IEXCompartment>> m_compartmentList;
};

class VEFilterUnit
{
public:
    VEFilterUnit(const VEFilterConfig& config, bool summedVolumes);
    void Dimension(double flowPerFilter);
    void CalculateCompartments(double temperature, double velocity);
    VEFilterUnitResult CollectResult();
    IEXFilter& GetFilter() { return m_filter; }
    const IEXFilter& GetFilter() const { return m_filter; }
    std::vector<VECompartment>& GetCompartments() { return m_compartments; }
    const std::vector<VECompartment>& GetCompartments() const { return m_compartments; }
    const VEFilterConfig& GetConfig() const { return m_config; }
    const VEFilterUnitResult& GetUnitResult() const { return m_result; }
    // The figures of filter and compartments a module calculates in its own way.
    void SetUnitResult(VEFilterUnitResult result) { m_result = std::move(result); }

private:
    IEXFilter m_filter;
    std::vector<VECompartment> m_compartments;
    VEFilterConfig m_config;
    VEFilterUnitResult m_result;
};
